// The sharing bar's operations for its owner: microphone, camera, shared sound, volume, participants, the
// picture, and pausing and resuming the share.
#include "views/share/cbackgroundwidget.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "platform/x11/iframegrabber.h"
#include "views/base/alertdlg.h"
#include "models/call/ccallcontroller.h"
#include "views/controls/cnumberbutton.h"
#include "views/sharebar/csharingbarpopups.h"
#include "views/share/cregionboard.h"
#include "views/share/csharebarbutton.h"
#include "views/sharebar/csharingcallcontrol.h"
#include "views/share/shareresources.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/paintwidget.h"
#include "views/whiteboard/selectbgcolorwidget.h"
#include "helpers/cpalette.h"

#include <QCursor>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

using models::CZVSdkManager;

// Works through the button: its checked state is the request that slotSwitchMic reads, so it must
// be set before the call. Muting from code therefore takes the same path as a user's click,
// including the final re-read of the real state.
void CbackgroundWidget::muteAudio()
{
    m_pMute->setChecked(false);
    slotSwitchMic();
}

void CbackgroundWidget::unmuteAudio()
{
    m_pMute->setChecked(true);
    slotSwitchMic();
}

// Forwards to the slot, so the owner's direct call and a signal connected to the slot update the
// same number on the participants button.
void CbackgroundWidget::setParticipantNumber(int number)
{
    slotOnParticipant(number);
}

void CbackgroundWidget::setParticipantHoldNumber(int number)
{
    slotOnParticipantHold(number);
}

// Keeps the flag only; nothing on the bar is redrawn by this call.
void CbackgroundWidget::setChatHotVisible(bool visible)
{
    m_bChatHotVisible = visible;
}

void CbackgroundWidget::updateShowPicture(bool show)
{
    m_pWidgetShowPic->setVisible(show);
}

void CbackgroundWidget::setScreenThreadGrabberForTest(std::unique_ptr<platform::IFrameGrabber> grabber,
                                                      std::function<bool(const zv::engine::ZVContentSourceInfo &)> sink)
{
    // Both objects are moved in, so the grabber belongs to the screen thread afterwards and the
    // caller's pointer is empty. m_screenThread must already exist, as it is used without a check.
    m_screenThread->setGrabber(std::move(grabber));
    m_screenThread->setSink(std::move(sink));
}

// --- devices and state ---

void CbackgroundWidget::slotSwitchMic()
{
    // The button's state is only a request. The refresh that follows reads back what the call
    // control reports, so if the microphone could not be switched on, the button returns to
    // unchecked.
    m_pControl->enableMic(m_pMute->isChecked());
    refreshEnableMicBtnStatus();
}

void CbackgroundWidget::refreshEnableMicBtnStatus()
{
    const bool enabled = m_pControl->micEnabled();
    // Overwrites whatever the click left on the button. sigRefreshStatus follows even when the
    // state is unchanged, so listeners must tolerate repeated signals.
    m_pMute->setChecked(enabled);
    qInfo() << "enabled:" << enabled;
    emit sigRefreshStatus();
}

void CbackgroundWidget::slotOnMicMutedShow(bool)
{
    // The signal's argument is ignored on purpose of having one source of truth: the state is read
    // again from the call control.
    refreshEnableMicBtnStatus();
}

void CbackgroundWidget::slotSwitchCamera()
{
    // Same request and read-back as for the microphone, with the camera's own button and state.
    m_pControl->enableCamera(m_pCamera->isChecked());
    refreshEnableCameraBtnStatus();
}

void CbackgroundWidget::refreshEnableCameraBtnStatus()
{
    const bool enabled = m_pControl->cameraEnabled();
    m_pCamera->setChecked(enabled);
    qInfo() << "enabled:" << enabled;
    emit sigRefreshStatus();
}

void CbackgroundWidget::slotSwitchVoice()
{
    // Shared sound goes straight to the engine manager, not through m_pControl, and its refresh
    // emits no sigRefreshStatus.
    CZVSdkManager::instance()->enableContentAudio(m_pVoice->isChecked());
    refreshShareVoiceStatus();
}

void CbackgroundWidget::refreshShareVoiceStatus()
{
    m_pVoice->setChecked(CZVSdkManager::instance()->contentAudioEnabled());
}

void CbackgroundWidget::slotOnBtnVolumClicked()
{
    // The button shows the speaker's state; the popup changes it.
    m_pPopups->setScale(scale());
    // openVolume's result replaces the checked state that the click itself may have toggled.
    m_pVolume->setChecked(m_pPopups->openVolume(m_pVolume));
}

void CbackgroundWidget::slotOnBtnSelectMicClicked()
{
    // The scale is handed over before each opening, so the menu is built for the overlay's current
    // scale factor; scale() gives 1.0 while that factor is not positive.
    m_pPopups->setScale(scale());
    m_pPopups->openAudioMenu(m_pBtnSelectMicUp);
}

void CbackgroundWidget::slotOnBtnSelectCameraClicked()
{
    m_pPopups->setScale(scale());
    m_pPopups->openCameraMenu(m_pBtnSelectCameraUp);
}

void CbackgroundWidget::slotShowAudioSetting()
{
    // The popup flag is cleared before the signal, so a slot that runs directly already sees
    // isPopupOpen() as false. The argument true asks for the audio page, false for the video page.
    m_bPopupOpen = false;
    emit sigShowSetting(true);
}

void CbackgroundWidget::slotShowVideoSetting()
{
    m_bPopupOpen = false;
    emit sigShowSetting(false);
}

void CbackgroundWidget::slotShowBackgroundSetting()
{
    m_bPopupOpen = false;
    emit sigShowBackgroundSetting();
}

void CbackgroundWidget::slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol)
{
    // Volume reports for other device types leave the button untouched. Checked means muted here,
    // the reverse of the microphone button, where checked means enabled.
    if (static_cast<int>(type) == 1)
        m_pVolume->setChecked(vol.mute != 0);
}

void CbackgroundWidget::slotOnParticipant(int number)
{
    m_pManager->setNumber(QString::number(number));
}

void CbackgroundWidget::slotOnParticipantHold(int number)
{
    m_pManager->setHoldNumber(QString::number(number));
    // Someone on hold needs attention, so the bar opens: a count of 2 shows "2" and expands it,
    // while 0 only updates the number.
    if (number >= 1)
        expandBar();
}

void CbackgroundWidget::slotHosterInfo(zv::engine::ZVHosterInfo info)
{
    // The info serves the log only; the participants button works out its caption without it.
    qInfo() << "confId:" << info.confId << ", isHoster:" << info.isHoster;
    m_pManager->updateCaption();
}

void CbackgroundWidget::slotConferenceLockChanged()
{
    // The notification carries no value, so the lock state is fetched from the call controller.
    m_pManager->setLocked(models::CCallController::instance()->isConferenceLocked());
}

void CbackgroundWidget::slotOnRecord()
{
    emit sigClickRecordButton();
}

void CbackgroundWidget::slotClickedManagerButton()
{
    qInfo() << "slotClickedManagerButton";
    emit sigClickManagerButton();
}

void CbackgroundWidget::slotOnBtnShowPicture()
{
    emit sigOnShowPicture();
    m_pWidgetShowPic->hide();
}

void CbackgroundWidget::slotShowPicture()
{
    // The widget holds the button that brings the picture back, so it is hidden while the picture
    // shows and shown by slotHidePicture.
    m_pWidgetShowPic->hide();
}

void CbackgroundWidget::slotHidePicture()
{
    m_pWidgetShowPic->show();
}

// --- pause and resume ---

QString CbackgroundWidget::stripText() const
{
    return m_pShareBtnView->text();
}

void CbackgroundWidget::slotShareControl()
{
    // Checked means that a pause is wanted. If the engine refuses, the opposite state is passed
    // on: a failed pause gives (false, true), which unchecks the button and records that the user
    // has not paused.
    const bool checked = m_pShareControl->isChecked();
    const bool ok = checked ? CZVSdkManager::instance()->pauseContent() : CZVSdkManager::instance()->resumeContent();
    refreshShareControlBtnStatus(ok ? checked : !checked, true);
}

void CbackgroundWidget::refreshShareControlBtnStatus(bool enabled, bool bforce)
{
    qInfo() << "enabled:" << enabled << ", bforce:" << bforce;
    if (bforce)
        m_bPausedByUser = enabled;
    // A forced call records the user's own choice; an unforced one can add a pause but not lift
    // the user's. With m_bPausedByUser true, a call with (false, false) still shows paused, and
    // only a forced false ends it.
    const bool paused = m_bPausedByUser || enabled;
    m_pShareControl->setChecked(paused);
    // Read at each refresh, so a changed display name reaches the strip the next time the state is
    // refreshed.
    const QString name = QString::fromStdString(CZVSdkManager::instance()->getDisplayName());
    m_pShareBtnView->setText(QStringLiteral("\u25CF ") + name +
                             (paused ? tr(" has paused screenshare") : tr(" is sharing screen")));
    m_pShareBtnView->setStyleSheet(paused ? CPalette::apply(QStringLiteral("QPushButton{color: @amber-500;}"))
                                          : CPalette::apply(QStringLiteral("QPushButton{color: @lime-500;}")));
    // The frame is optional here; when present, it gets the combined state, not the raw argument,
    // so that it agrees with the button and strip.
    if (m_pRegionBoard)
        m_pRegionBoard->setPaused(paused);
}

} // namespace views
} // namespace zv_app
