#pragma once

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// A bar button with its icon left of the caption (the sharing and whiteboard bars' wide buttons). It behaves as
// CLayoutToolBarButton: a click flips the stored flag and emits clicked(), the owner sets the real state.
class CLayoutToolBarHButton : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutToolBarHButton(QWidget *parent = nullptr);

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
    QHBoxLayout *m_outer = nullptr;
    QString m_normalText;
    QString m_checkedText;
    QString m_normalImage;
    QString m_checkedImage;
    bool m_bCheckable = false;
    bool m_bChecked = false;
    bool m_bHovered = false;
    double m_dScale = 1.0;
    int m_iUnreadCount = 0;
};
