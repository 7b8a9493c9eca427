#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QLabel;
class QPushButton;
class SinAnimationWidget;

namespace zv_app {
namespace views {

// The white card over the video area while the user waits to get into a meeting: either the number being
// dialled or the user's place in the meeting's queue, the moving waves and a round hang-up button. It never talks
// to the engine; its owner decides what hanging up means. The owner creates it once and only shows and hides it,
// so closing it (also from the window manager) hides it and never deletes it.
class CallWaitingWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CallWaitingWidget(QWidget *parent = nullptr);
    ~CallWaitingWidget() override;

    static constexpr int kBaseWidth = 1280;
    static constexpr int kBaseHeight = 740;

    QLabel *meetingNumberLabel() const { return m_pMeetingNumber; }
    QLabel *peopleNumberLabel() const { return m_pPeopleNumber; }
    QPushButton *hangUpButton() const { return m_pBtnHangup; }
    SinAnimationWidget *waveWidget() const { return m_pWave; }
    // The scale the form was last laid out at (1.0 until a screen says otherwise).
    double appliedScale() const;

signals:
    void sigHangUp();

public slots:
    void onSetMeetingNumber(QString s);
    void onSetPeopleNumber(QString s);
    void slotOnHangUpAction();

protected:
    void onScreenChanged() override;
    void moveEvent(QMoveEvent *event) override;

private:
    void setupUi();
    double scale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }

    CScaleLayoutRecorder m_scaleRecorder;
    QWidget *m_pBg = nullptr;
    QLabel *m_pMeetingNumber = nullptr;
    QLabel *m_pPeopleNumber = nullptr;
    SinAnimationWidget *m_pWave = nullptr;
    QPushButton *m_pBtnHangup = nullptr;
};

} // namespace views
} // namespace zv_app
