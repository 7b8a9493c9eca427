// The self-rendered manager's small meeting dialogs: rename, extend and the face check-in prompts.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_desktop_p.h"

#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckindlg.h"
#include "views/cards/cconfextenddlg.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/meeting/selfdrawn/cfloatingcellrenderer.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

namespace {
// The engine needs a moment after the sharing stopped before the check-in can take the camera.
constexpr int kFaceCheckInDelayMs = 50;
} // namespace

// The plain prompt, made by slotOnAttendenceFaceCheckIn when this user shares neither content nor
// a whiteboard; callers must be ready for null.
AlertDlg *CLayoutManageDlg::faceCheckInDlg() const
{
    return m_pFaceCheckInDlg;
}

// Counterpart of faceCheckInDlg() for a request that arrives while this user is sharing. One
// request fills one of the two pointers, so a caller looking for the open prompt has to ask both.
CCheckInDlg *CLayoutManageDlg::faceCheckInSCDlg() const
{
    return m_pFaceCheckInSCDlg;
}

// Takes the new call status and the one before it. Going from Connected to P2pConnecting, for
// example, leaves a check-in prompt open but hides the rename and extend dialogs; going from
// Connected to any other status does both.
void CLayoutManageDlg::updateMeetingDialogs(int status, int previous)
{
    if (status != enums::Connected && status != enums::P2pConnecting)
        closeFaceCheckInPrompts();
    // The previous status matters here: the two dialogs are hidden once, on the step out of
    // Connected, and not again on later changes between unconnected states.
    if (previous == enums::Connected && status != enums::Connected) {
        if (m_pChangeNameWidget)
            m_pChangeNameWidget->hide();
        if (m_pConfExtendDlg)
            m_pConfExtendDlg->hide();
    }
}

// Creates nothing: a dialog the user has not opened yet is still null and is skipped. Pairs with
// hideMeetingDialogsWithManager().
void CLayoutManageDlg::showMeetingDialogsWithManager()
{
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->showForParent();
    if (m_pConfExtendDlg)
        m_pConfExtendDlg->showForParent();
}

void CLayoutManageDlg::hideMeetingDialogsWithManager()
{
    if (m_pChangeNameWidget)
        m_pChangeNameWidget->hideForParent();
    if (m_pConfExtendDlg)
        m_pConfExtendDlg->hideForParent();
}

// Builds the form on first use and wires it up; later calls return at the guard. That guard also
// keeps the connections below single, since a second round would run each slot twice per signal.
void CLayoutManageDlg::createSettingForm()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::createSettingForm";
    if (m_pSettingForm)
        return;
    m_pSettingForm = new CContainerSettingsFormWidget(nullptr);
    m_pSettingForm->setObjectName(QStringLiteral("m_pSettingForm"));
    // With no current parent passed and no force, updateDlgParent() attaches the form to whatever
    // getDlgsParent() names for the layout mode; if that is null, the form stays a top-level
    // window.
    if (isUosDesktop())
        updateDlgParent(m_pSettingForm, nullptr, false);
    else if (isWindowsDesktop())
        m_pSettingForm->setParent(m_pToolbarDlg, Qt::SplashScreen | Qt::FramelessWindowHint);
    else
        // A dialog kept above the manager, not a splash window: window managers give no keyboard focus to a
        // splash window, and the form has text fields.
        m_pSettingForm->setParent(this, Qt::Dialog | Qt::FramelessWindowHint);
    // The previews of the form are fed from this manager's frame routing from now on.
    m_pSettingForm->disconnectDeliverFrame();
    // The renderers are bound here as they exist at this moment. The floating window must already
    // exist, while the remote content window is optional.
    bindSiteNameStyleSignals(m_pRenderDlg);
    connect(m_pSettingForm, &CContainerSettingsFormWidget::closeWindow, this,
            &CLayoutManageDlg::slotSettingWidgetClose);
    // The floating window may hold another kind of renderer; the cast then gives null and nothing
    // is bound.
    if (auto *floating = dynamic_cast<CFloatingCellRenderer *>(m_pFloatingDlg->getRender()))
        bindSiteNameStyleSignals(floating->renderer());
    if (m_pRemoteContentDisplayDlg)
        bindSiteNameStyleSignals(m_pRemoteContentDisplayDlg->getRenderDlg());
}

// Lets a renderer follow the site name settings of the form. Does nothing while either side is
// missing, so call it when both exist, and once per renderer: these connections are not unique,
// and a repeat would double every update.
void CLayoutManageDlg::bindSiteNameStyleSignals(CLayoutSelfRenderDlg *renderer)
{
    if (!m_pSettingForm || !renderer)
        return;
    using Form = CContainerSettingsFormWidget;
    connect(m_pSettingForm, &Form::signalSiteNameModeChange, renderer,
            &CLayoutSelfRenderDlg::slotUpdateSiteNameDisplayMode);
    connect(m_pSettingForm, &Form::signalSiteNameSizeChange, renderer,
            &CLayoutSelfRenderDlg::slotUpdateSiteNameFontSize);
    connect(m_pSettingForm, &Form::signalSiteNamePositionChange, renderer,
            &CLayoutSelfRenderDlg::slotUpdateSiteNamePosition);
    connect(m_pSettingForm, &Form::signalSiteNameColorChange, renderer, &CLayoutSelfRenderDlg::slotUpdateSiteNameColor);
    connect(m_pSettingForm, &Form::signalSiteNameTransparentChange, renderer,
            &CLayoutSelfRenderDlg::slotUpdateSiteNameTransparent);
    // A second signal for the font size, handled by the same slot as signalSiteNameSizeChange.
    connect(m_pSettingForm, &Form::signal_sitenamefontsize_changed, renderer,
            &CLayoutSelfRenderDlg::slotUpdateSiteNameFontSize);
}

// Common path of the settings slots. The form has to be created before the page is chosen, and
// m_bSettingShown stays set until slotSettingWidgetClose() clears it.
void CLayoutManageDlg::showSettingForm(int page)
{
    createSettingForm();
    m_pSettingForm->showPage(page);
    m_bSettingShown = true;
    // The raise waits for the next pass of the event loop, so it comes after the events already
    // queued by showing the form. The QPointer covers a form destroyed in between.
    if (isKylinDesktop()) {
        QPointer<CContainerSettingsFormWidget> form = m_pSettingForm;
        QTimer::singleShot(0, this, [form]() {
            if (form)
                form->raise();
        });
    }
    // The form is this manager's own: it is not named by address, and nothing keeps it on top but the raise.
    updateDlgsParent(nullptr);
}

void CLayoutManageDlg::slotShowSetting(bool bIsAudioSetting)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotShowSetting, bIsAudioSetting:" << bIsAudioSetting;
    showSettingForm(bIsAudioSetting ? CSettingsForm::Audio : CSettingsForm::Video);
}

void CLayoutManageDlg::slotShowBackgroundSetting()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotShowBackgroundSetting";
    showSettingForm(CSettingsForm::Background);
}

// Runs on the form's closeWindow signal. It resets state but keeps the form object, which the next
// showSettingForm() reuses.
void CLayoutManageDlg::slotSettingWidgetClose()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotSettingWidgetClose";
    m_pToolbarDlg->setShowPromptFlag(true);
    m_bSettingShown = false;
}

void CLayoutManageDlg::slotChangeDisPlayName()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotChangeDisPlayName";
    if (!m_pChangeNameWidget) {
        m_pChangeNameWidget = new CChangeNameWidget(nullptr);
        // The flags go in together with the parent: setParent() without them would turn the dialog
        // into a child embedded in the manager instead of a window of its own.
        m_pChangeNameWidget->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }
    // Read again at each opening, so a reused dialog does not show an outdated name; without the
    // SDK manager the field starts empty.
    QString name;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        name = QString::fromStdString(zv->getDisplayName());
    m_pChangeNameWidget->setDisplayName(name);
    m_pChangeNameWidget->show();
    m_pChangeNameWidget->raise();
}

// Created once and then reused, like the rename dialog; being hidden on leaving Connected does not
// destroy it.
void CLayoutManageDlg::slotConfExtend()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotConfExtend";
    if (!m_pConfExtendDlg) {
        m_pConfExtendDlg = new CConfExtendDlg(nullptr);
        m_pConfExtendDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    }
    m_pConfExtendDlg->show();
    m_pConfExtendDlg->raise();
}

void CLayoutManageDlg::closeFaceCheckInPrompts()
{
    if (m_pFaceCheckInDlg)
        m_pFaceCheckInDlg->close();
    if (m_pFaceCheckInSCDlg)
        m_pFaceCheckInSCDlg->close();
}

// A start replaces any prompt still open, a stop just closes it. Both kinds of prompt lead to
// onFaceCheckInConfirmed() on OK; the sharing state decides which kind is shown.
void CLayoutManageDlg::slotOnAttendenceFaceCheckIn(bool bstart)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnAttendenceFaceCheckIn, bstart:" << bstart;
    closeFaceCheckInPrompts();
    if (!bstart)
        return;
    CCallController *call = CCallController::instance();
    // getPromptParent() can return null; the manager then owns the prompt.
    QWidget *parent = getPromptParent();
    if (!parent)
        parent = this;
    const QString text = call->getFaceSignInfo().name;
    const int content = call->getContentStreamStatus();
    if (content == structs::ContentStreamStatus_SendingContentStarted ||
        content == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        auto *prompt = new CCheckInDlg(parent, tr("Face check-in"), text);
        m_pFaceCheckInSCDlg = prompt;
        connect(prompt, &CCheckInDlg::sigClickOk, this, &CLayoutManageDlg::onFaceCheckInConfirmed);
        prompt->show();
        return;
    }
    auto *prompt = new AlertDlg(parent, tr("Face check-in"), text, true,
                                QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    prompt->setOkButtonText(tr("Check In"));
    m_pFaceCheckInDlg = prompt;
    connect(prompt, &AlertDlg::sigClickOk, this, &CLayoutManageDlg::onFaceCheckInConfirmed);
    prompt->show();
}

// Stops this user's sharing if there is any, then starts the check-in after the delay.
void CLayoutManageDlg::onFaceCheckInConfirmed()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::onFaceCheckInConfirmed";
    CCallController *call = CCallController::instance();
    // Asked again rather than remembered from the prompt: sharing may have started or ended while
    // the prompt was open.
    const int content = call->getContentStreamStatus();
    // The camera picture goes to the check-in, so what this user shares stops first.
    if (content == structs::ContentStreamStatus_SendingWhiteBoardStarted)
        slotOnHiddenWhiteBoard();
    else if (content == structs::ContentStreamStatus_SendingContentStarted)
        call->stopCurrentContent(true);
    // The 50 ms wait applies even when nothing was shared. With this as context, the call is
    // dropped if the manager is destroyed first.
    QTimer::singleShot(kFaceCheckInDelayMs, this, []() { CCallController::instance()->configureFaceCheck(true); });
}

// The direct way in: closes any prompt and starts the check-in at once, without stopping a share
// or waiting as onFaceCheckInConfirmed() does.
void CLayoutManageDlg::slotOnFaceCheckIn()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnFaceCheckIn";
    closeFaceCheckInPrompts();
    CCallController::instance()->configureFaceCheck(true);
}

void CLayoutManageDlg::slotExitCheckInRoom()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotExitCheckInRoom";
    // The room took the camera; a meeting that had no video before goes back to its audio panel.
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Without an SDK manager the panel is left as it is, but the check-in is still switched off
    // below.
    if (zv && zv->videoActive() == 0)
        showAudioModeWidgets();
    CCallController::instance()->configureFaceCheck(false);
}

} // namespace views
} // namespace zv_app
