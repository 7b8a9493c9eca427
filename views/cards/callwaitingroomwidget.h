#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPixmap>

class QLabel;
class QPushButton;
class QTimer;

namespace zv_app {
namespace views {

// The dark card over the video area while the host has not admitted the user yet. Its background is a picture
// filling the card: the built-in one at first, cross-faded in about a second into the picture the server
// supplies. In transfer mode it only announces the meeting the call moves to, with no pictures and no hang-up
// button. Its owner creates it once and only shows and hides it; closing it hides it.
class CallWaitingRoomWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CallWaitingRoomWidget(QWidget *parent = nullptr);
    ~CallWaitingRoomWidget() override;

    static constexpr int kBaseWidth = 929;
    static constexpr int kBaseHeight = 643;
    static constexpr int kFadeIntervalMs = 16;

    void updateQss(double scale);
    void setGroupMeetingModel(QString number);

    // The part of a picture that covers a W x H card: scaled up or down to fill it, aspect kept, cropped equally
    // on both sides of the overflowing direction.
    static QPixmap coverPixmap(const QPixmap &picture, const QSize &card);

    bool isGroupMeetingModel() const { return m_bGroupMeetingModel; }
    QString groupMeetingNumber() const { return m_strGroupMeetingNumber; }
    double fadeProgress() const { return m_dFadeProgress; }
    double fadeStep() const { return m_dFadeStep; }
    bool isFading() const;
    bool hasServerBackground() const { return !m_serverBackground.isNull(); }
    double appliedScale() const { return m_dScale; }
    QLabel *textLabel() const { return m_pLabelText; }
    QLabel *iconLabel() const { return m_pLabelIcon; }
    QWidget *hangUpArea() const { return m_pWidgetHangUp; }
    QPushButton *hangUpButton() const { return m_pBtnHangup; }

signals:
    void sigHangUp();

public slots:
    void slotOnHangUpAction();
    void slotUpdateFadeProgress();
    void slotOnWaitingRoomBackgrounds();
    void slotOnLanguageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUi();
    void startFadeAnimation();

    CScaleLayoutRecorder m_scaleRecorder;
    QString m_strGroupMeetingNumber;
    bool m_bGroupMeetingModel = false;
    QPixmap m_defaultBackground;
    QPixmap m_serverBackground;
    QTimer *m_pFadeTimer = nullptr;
    double m_dFadeProgress = 0.0;
    double m_dFadeFps = 0.0;
    double m_dFadeStep = 0.0;
    double m_dScale = 1.0;

    QWidget *m_pWidget = nullptr;
    QLabel *m_pLabelIcon = nullptr;
    QLabel *m_pLabelText = nullptr;
    QWidget *m_pWidgetHangUp = nullptr;
    QPushButton *m_pBtnHangup = nullptr;
};

} // namespace views
} // namespace zv_app
