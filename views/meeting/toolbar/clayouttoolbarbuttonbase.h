#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// What the painted bar buttons share: an icon and a caption that follow a stored checked flag, a click that only
// flips that flag and emits clicked() (the owner asks the engine and then sets the state it really got), the
// bar's dark background with a lighter rounded plate while hovered, and a red dot for unread chat messages or a
// pending action. Subclasses lay out the icon and the caption and size them for a scale.
class CLayoutToolBarButtonBase : public QWidget
{
    Q_OBJECT
public:
    void setCheckable(bool checkable) { m_bCheckable = checkable; }
    bool isCheckable() const { return m_bCheckable; }
    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setTexts(const QString &normal, const QString &checked);
    void setImages(const QString &normalStyle, const QString &checkedStyle);
    // 0 or less counts as 1.
    void setScale(double scale);
    double scale() const { return m_dScale; }
    void setUnreadCount(int count);
    int unreadCount() const { return m_iUnreadCount; }
    void setRedDotVisible(bool visible);
    bool isRedDotVisible() const { return m_bRedDot; }
    // Whether the dot is painted now (unread messages while the chat window is hidden, or the flag).
    bool showsRedDot() const;
    bool isHovered() const { return m_bHovered; }

    QString text() const;
    QString imageStyle() const;
    QWidget *imageWidget() const { return m_image; }
    QLabel *textLabel() const { return m_text; }

signals:
    void clicked();
    void sigMouseMove();

protected:
    explicit CLayoutToolBarButtonBase(QWidget *parent);

    // Sizes the icon, margins and spacing of the subclass's layout for the scale.
    virtual void applyLayoutScale(double scale) = 0;
    // Runs after a caption, icon or scale change (a button that sizes itself to its content adjusts here).
    virtual void contentChanged() { }
    // The layouts call this once they hold the icon and the caption.
    void initScale() { setScale(1.0); }

    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    QWidget *m_image = nullptr;
    QLabel *m_text = nullptr;

private:
    void applyState();

    QString m_normalText;
    QString m_checkedText;
    QString m_normalImage;
    QString m_checkedImage;
    bool m_bCheckable = false;
    bool m_bChecked = false;
    bool m_bHovered = false;
    double m_dScale = 1.0;
    int m_iUnreadCount = 0;
    bool m_bRedDot = false;
};
