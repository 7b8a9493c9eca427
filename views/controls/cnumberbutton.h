#pragma once

#include <QWidget>

class QLabel;

// The participants button of the meeting toolbar and the sharing and whiteboard bars: a people icon (a lock while
// the meeting is locked) over a caption with the local role and the participant count, and a red badge with the
// number of participants waiting for admission. A left press emits clicked(); the owner opens the management.
class CNumberButton : public QWidget
{
    Q_OBJECT
public:
    explicit CNumberButton(QWidget *parent = nullptr);

    void setNumber(const QString &count);
    void setHoldNumber(const QString &count);
    void setLocked(bool locked);
    void setScale(double scale);
    // The look of the buttons beside it in the sharing and whiteboard bars instead of the meeting toolbar's: a
    // 24 icon `iconTop` from the top, the caption in the band from `captionTop` to `captionBottom` above the foot,
    // at the band's top or vertical centre as `captionAlignment` says (lengths at scale 1). Their captions are then
    // on one line with its own.
    void setBarLook(int iconTop, int captionTop, int captionBottom, Qt::Alignment captionAlignment);
    void updateCaption();
    // The caption's role word: the host manages, a webinar (conference kind 7) has attendees, others are members.
    static QString roleWord(bool host, int conferenceKind);

    QString number() const { return m_strNumber; }
    QString holdNumber() const { return m_strHoldNumber; }
    bool isLocked() const { return m_bLocked; }
    bool isHovered() const { return m_bHover; }
    double scale() const { return m_dScale; }
    QWidget *imageWidget() const { return m_image; }
    QLabel *nameLabel() const { return m_name; }
    // Where the waiting badge is drawn; empty when there is none.
    QRect badgeRect() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyIconStyle();

    QWidget *m_image = nullptr;
    QLabel *m_name = nullptr;
    QString m_strNumber = QStringLiteral("0");
    QString m_strHoldNumber = QStringLiteral("0");
    bool m_bHover = false;
    bool m_bLocked = false;
    double m_dScale = 1.0;
    bool m_bBarLook = false;
    int m_iIconTop = 0;
    int m_iCaptionTop = 0;
    int m_iCaptionBottom = 0;
};
