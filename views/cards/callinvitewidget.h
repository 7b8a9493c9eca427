#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;
class SinAnimationWidget;

namespace zv_app {
namespace views {

// The ringing card over the video area when somebody calls the user or invites the user into a meeting: the
// caller's picture and name, what the call is, the moving waves and two round buttons, hang up and answer. Each
// button acts once per ring (armed again by toShow), so a double click neither answers nor declines twice. Its
// owner creates it once and only shows and hides it; closing it hides it.
class CallInviteWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CallInviteWidget(QWidget *parent = nullptr);
    ~CallInviteWidget() override;

    static constexpr int kBaseWidth = 1280;
    static constexpr int kBaseHeight = 740;

    void toShow();
    void setInviteInfo(bool isP2p, QString inviter, QString meetingNumber);
    void updateHeadImage();

    bool isP2p() const { return m_bIsP2p; }
    bool canAnswer() const { return m_bCanAnswer; }
    bool canHangUp() const { return m_bCanHangUp; }
    QString headImagePath() const { return m_strHeadImagePath; }
    // The picture the card shows now: the caller's downloaded one for a person-to-person call, else the
    // built-in one.
    QString shownImagePath() const;
    QLabel *headImageLabel() const { return m_pHeadImg; }
    QLabel *inviterLabel() const { return m_pInviter; }
    QLabel *inviteInfoLabel() const { return m_pInviteInfo; }
    QPushButton *answerButton() const { return m_pAnswerButton; }
    QPushButton *hangUpButton() const { return m_pHangUpButton; }
    SinAnimationWidget *waveWidget() const { return m_pWave; }
    double appliedScale() const;

signals:
    void sigHangUp();
    void sigAnswer();

public slots:
    void slotOnAnswerAction();
    void slotOnHangUpAction();
    void slot_downloadFinished();

protected:
    void onScreenChanged() override;
    void moveEvent(QMoveEvent *event) override;

private:
    void setupUi();
    double scale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }

    bool m_bIsP2p = false;
    QString m_strHeadImagePath;
    CScaleLayoutRecorder m_scaleRecorder;
    bool m_bCanAnswer = false;
    bool m_bCanHangUp = false;

    QWidget *m_pCallBg = nullptr;
    QLabel *m_pHeadImg = nullptr;
    QLabel *m_pInviter = nullptr;
    QLabel *m_pInviteInfo = nullptr;
    SinAnimationWidget *m_pWave = nullptr;
    QPushButton *m_pHangUpButton = nullptr;
    QPushButton *m_pAnswerButton = nullptr;
};

} // namespace views
} // namespace zv_app
