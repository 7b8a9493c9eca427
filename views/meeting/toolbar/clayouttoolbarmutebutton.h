#pragma once

#include <QString>
#include <QWidget>

class CLayoutMuteImage;
class QHBoxLayout;
class QLabel;

// The microphone button of the bars: the live-level microphone icon above its caption. Checked means the
// microphone is live. Like the other bar buttons, a click only flips the stored flag and emits clicked().
class CLayoutToolBarMuteButton : public QWidget
{
    Q_OBJECT
public:
    explicit CLayoutToolBarMuteButton(QWidget *parent = nullptr);

    void setCheckable(bool checkable) { m_bCheckable = checkable; }
    bool isCheckable() const { return m_bCheckable; }
    void setChecked(bool checked);
    bool isChecked() const { return m_bChecked; }
    void setTexts(const QString &normal, const QString &checked);
    // muted, unmuted and full-level icon paths.
    void setImages(const QString &muted, const QString &unmuted, const QString &full);
    void setScale(double scale);
    double scale() const { return m_dScale; }
    bool isHovered() const { return m_bHovered; }

    QString text() const;
    CLayoutMuteImage *muteImage() const { return m_image; }
    QLabel *textLabel() const { return m_text; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyState();

    CLayoutMuteImage *m_image = nullptr;
    QLabel *m_text = nullptr;
    QHBoxLayout *m_imageLayout = nullptr;
    QString m_normalText;
    QString m_checkedText;
    QString m_muted;
    QString m_unmuted;
    QString m_full;
    bool m_bCheckable = false;
    bool m_bChecked = false;
    bool m_bHovered = false;
    double m_dScale = 1.0;
};
