#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QHBoxLayout;

// A button of the meeting toolbar and the sharing and whiteboard bars: an icon above a caption, painted on the
// bar's dark background with a lighter rounded square while hovered, and a red dot for unread chat messages or
// a pending action. A click only flips the stored checked flag and emits clicked(); the owner asks the engine
// and then sets the state it really got with setChecked.
class CLayoutToolBarButton : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutToolBarButton(QWidget *parent = nullptr);

    void setCheckable(bool checkable) { m_bCheckable = checkable; }
    bool isCheckable() const { return m_bCheckable; }
    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setTexts(const QString &normal, const QString &checked);
    void setImages(const QString &normalStyle, const QString &checkedStyle);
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
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyState();

    QWidget *m_image = nullptr;
    QLabel *m_text = nullptr;
    QHBoxLayout *m_imageLayout = nullptr;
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
