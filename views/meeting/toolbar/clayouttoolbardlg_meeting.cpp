// The toolbar's meeting actions: sharing and annotation, the layout picker, audio mode, raising a hand, renaming
// and host requests, the More menu, the counters, tips and new-message bubble, and what the call, the host
// information and the role change on the bar.
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg_p.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/controls/ccontrolvolumewidget.h"
#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/controls/cnumberbutton.h"
#include "views/controls/cselectviewmodewidget.h"
#include "views/controls/cspeechrequesttipswidget.h"
#include "views/controls/menuaudiowidget.h"
#include "views/controls/menuvideowidget.h"

#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/base/alertdlg.h"
#include "views/base/cwidgetutils.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"
#include "views/share/cselectsharecontent.h"
#include "views/web/cconfgroupingdlg.h"
#include "views/web/cconfinvitedlg.h"
#include "views/web/cconfmngtdlg.h"
#include "views/web/cconfrecorddlg.h"
#include "views/web/votewidget.h"
#include "models/engine/enginetext.h"

#include <QDebug>
#include <QMetaMethod>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;
using zv_app::models::CLoginManager;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layouttoolbardlg_detail;

namespace {

// Pixels left free between the lower edge of the drawing toolbar and the upper edge of the
// annotation button.
constexpr int kDrawingGap = 10;

} // namespace

// ---- sharing and annotation ----

void CLayoutToolbarDlg::slotOnShareClicked()
{
    CCallController *call = CCallController::instance();
    // Status 3 is treated as content already being sent from here, so no second share is started.
    if (call->getContentStreamStatus() == 3) {
        qInfo() << "Can not share for SendingContentStarted";
        return;
    }
    // The flag says that the picker is meant to be open, even if it is hidden at the moment. It is
    // then brought back with the list and options it had, and no new source list is fetched.
    if (m_pSelectShareContentForm && m_bShowShareContentWin) {
        if (!m_pSelectShareContentForm->isVisible())
            m_pSelectShareContentForm->show();
        m_pSelectShareContentForm->raise();
        qInfo() << "reshow m_pSelectShareContentForm, return";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    // The button's signals are held back while the picker is prepared. The earlier blocking state
    // is kept and restored on both ways out below, so a block set by a caller survives.
    const bool blocked = m_pBtnShare->blockSignals(true);
    std::vector<zv::engine::ZVContentSourceInfo *> *list = zv->getContentSourceList();
    // Nothing to share is no picker at all: an empty one would only offer a Share button that cannot work.
    if (!list || list->empty()) {
        qWarning() << "no content source to share";
        zv->releaseContentSourceList(list);
        m_pBtnShare->blockSignals(blocked);
        return;
    }
    // The picker is created once and reused, so its connections are made here and not at each
    // opening; repeating them would deliver every choice several times.
    if (!m_pSelectShareContentForm) {
        m_pSelectShareContentForm = new CSelectShareContent(nullptr);
        adoptChildWindow(m_pSelectShareContentForm);
        trackChildWindow(m_pSelectShareContentForm);
        connect(m_pSelectShareContentForm, &CSelectShareContent::sigClose, this,
                &CLayoutToolbarDlg::slotOnSelectShareContentDlgClosed);
        connect(m_pSelectShareContentForm, &CSelectShareContent::sigSelectedScreen4LocalContent, this,
                &CLayoutToolbarDlg::sigSelectedScreen4LocalContent);
    }
    m_pSelectShareContentForm->setContentSourceList(*list);
    m_pSelectShareContentForm->updateContentsScale();
    // The window is reused, so both options are cleared or they would carry over from the previous
    // share.
    m_pSelectShareContentForm->setShareSoundChecked(false);
    m_pSelectShareContentForm->setContentHighFPSChecked(false);
    // A picker that is still on screen stays where the user has put it.
    if (!m_pSelectShareContentForm->isVisible())
        moveToCursorScreen(m_pSelectShareContentForm);
    m_pSelectShareContentForm->show();
    m_bShowShareContentWin = true;
    // On a Linux desktop the picker is noted as the last activated window instead of being
    // activated here.
    if (isLinuxDesktop())
        m_nLastActivatedDlg = ShareWin;
    else
        m_pSelectShareContentForm->activateWindow();
    // The list came from the SDK manager and goes back to it, as it does on the path with nothing
    // to share. It must not be released before the picker has been filled from it.
    zv->releaseContentSourceList(list);
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pSelectShareContentForm));
    m_pBtnShare->blockSignals(blocked);
}

// Switches annotation on or off to match the button. The drawing toolbar is built at the first
// switch-on, and later it is just shown and hidden, so it keeps its state between uses.
void CLayoutToolbarDlg::slotOnBtnContentDrawingClicked()
{
    const bool requested = m_pBtnContentDrawing->isChecked();
    qInfo() << "isChecked:" << requested;
    if (CELoginManager::instance()->m_eConnectFlag) {
        // The setting counts from 1 and the undo type from 0: 1 to 4 become 0 to 3. Without a user
        // configuration the value is 2, which gives undo type 1. Anything outside 1 to 4 leaves
        // the undo type as it is.
        const int code = CUserConfigUtils::instance() ? CUserConfigUtils::instance()->getDisableTime() : 2;
        if (code >= 1 && code <= 4 && CKXSdkManager::instance())
            CKXSdkManager::instance()->setUndoType(code - 1);
    }
    m_pBtnContentDrawing->setChecked(requested);
    emit sigEnableContentDrawing(requested);
    if (requested) {
        if (!m_pDrawingToolbarDlg) {
            m_pDrawingToolbarDlg = new CLayoutDrawingToolbarDlg(nullptr);
            // Qt::Tool keeps the drawing toolbar a window of its own although the bar is its
            // parent. It is therefore placed in screen coordinates, and it is destroyed together
            // with the bar.
            m_pDrawingToolbarDlg->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
            connect(m_pDrawingToolbarDlg, &CLayoutDrawingToolbarDlg::sigPenMode, this, &CLayoutToolbarDlg::sigPenMode);
            connect(m_pDrawingToolbarDlg, &CLayoutDrawingToolbarDlg::sigShapeMode, this,
                    &CLayoutToolbarDlg::sigShapeMode);
            connect(m_pDrawingToolbarDlg, &CLayoutDrawingToolbarDlg::sigErase, this, &CLayoutToolbarDlg::sigErase);
            m_pDrawingToolbarDlg->setDefaultStatus();
        }
        m_pDrawingToolbarDlg->show();
        // Placed after show(), because the position depends on the toolbar's width and height, and
        // a window without an explicit size gets one when it is shown.
        placeDrawingToolbar();
    } else if (m_pDrawingToolbarDlg) {
        m_pDrawingToolbarDlg->hide();
    }
}

// Centres the drawing toolbar on the whole bar but takes the height from the annotation button.
// With the bar at x 100 and 800 wide, a toolbar of 300 by 40 and the button's top at y 700, it
// goes to x 350 and y 650.
void CLayoutToolbarDlg::placeDrawingToolbar()
{
    if (!m_pDrawingToolbarDlg)
        return;
    const QPoint bar = mapToGlobal(QPoint(0, 0));
    const QPoint button = m_pBtnContentDrawing->mapToGlobal(QPoint(0, 0));
    m_pDrawingToolbarDlg->move(bar.x() + (width() - m_pDrawingToolbarDlg->width()) / 2,
                               button.y() - m_pDrawingToolbarDlg->height() - kDrawingGap);
}

void CLayoutToolbarDlg::slotOnContentStreamStatusChanged(structs::CContentStreamInfo info)
{
    qInfo() << "callStatus:" << CCallController::instance()->getCallStatus()
            << ", content status:" << info.getCurrentStatus();
    // Only the reduced bar ties its annotation button to the content stream; on the full bar this
    // slot just logs.
    if (!specificToolbar())
        return;
    // Status 1 is treated as content being received, and annotation is offered for that state
    // alone.
    const bool receiving = info.getCurrentStatus() == 1;
    m_pBtnContentDrawing->setVisible(receiving);
    // Unchecked as well as hidden, so that the button does not come back checked with the next
    // content.
    if (!receiving)
        m_pBtnContentDrawing->setChecked(false);
    updateInviteTipsPos();
    updateExtendTipsPos();
}

// ---- layout picker ----

void CLayoutToolbarDlg::slotOnBtnSwitchLayoutClicked()
{
    qInfo() << "m_layoutMode:" << m_layoutMode;
    // An open picker is left as it is. A new one lists the modes of the current mode's group, so a
    // content layout leads to other content layouts and not to the gallery.
    if (m_popups[ViewModePicker])
        return;
    const bool blocked = m_pBtnSwitchLayout->blockSignals(true);
    auto *picker = new CSelectViewModeWidget(nullptr);
    connect(picker, &CSelectViewModeWidget::signal_ChangeLayoutMode, this, &CLayoutToolbarDlg::slot_ChangeLayoutMode);
    QVector<int> modes;
    for (enums::LayoutModeType mode : offeredLayoutModes(m_layoutMode))
        modes << int(mode);
    picker->setViewModes(modes, int(m_layoutMode));
    // The bar's scale, not the screen's: the manager decides it for every window of the meeting.
    picker->setScale(m_dScale);
    showPopup(ViewModePicker, picker);
    m_pBtnSwitchLayout->blockSignals(blocked);
}

// The popups are kept under a general type, so the picker has to be cast back. The result is null
// when no picker is open, and callers must allow for that.
CSelectViewModeWidget *CLayoutToolbarDlg::viewModePicker() const
{
    return qobject_cast<CSelectViewModeWidget *>(m_popups[ViewModePicker].data());
}

// The choice goes out as a request and m_layoutMode stays as it is. The mode and the button's icon
// change when onLayoutModeChanged reports the new layout.
void CLayoutToolbarDlg::slot_ChangeLayoutMode(enums::LayoutModeType layoutMode)
{
    closePopup(ViewModePicker);
    emit sigChangeLayoutMode(layoutMode);
}

// ---- audio mode, raising a hand, renaming, host requests ----

void CLayoutToolbarDlg::slotOnAudioModeClicked()
{
    const bool requested = m_pBtnAudioMode->isChecked();
    qInfo() << "isChecked:" << requested;
    m_pBtnAudioMode->setChecked(requested);
    // The signal carries no value. The bar's own buttons are rearranged when setAudioMode is
    // called, not by this click.
    emit sigAudioMode();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

// The More menu's way to the same request as slotOnAudioModeClicked; here there is no button state
// to keep.
void CLayoutToolbarDlg::slotOnBtnAudioModeClicked()
{
    emit sigAudioMode();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnRequestClicked()
{
    // The bar's own button sends the request to the engine itself. A missing SDK manager is
    // treated like a refusal, so the user gets one of the two prompts in either case.
    CZVSdkManager *zv = CZVSdkManager::instance();
    // The prompt says the request went out; the engine's refusal gets its own prompt.
    if (zv && zv->requestRemoteUnmute(true))
        emit sigrequestSpeakPrompt();
    else
        slotOnRequestSpeakRefused();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

// Sends nothing to the engine, unlike slotOnRequestClicked. The More menu reports success and
// refusal through two separate signals, and this slot answers the first with the prompt.
void CLayoutToolbarDlg::slotOnBtnRequestSpeak()
{
    emit sigrequestSpeakPrompt();
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnRequestSpeakRefused()
{
    qWarning() << "the engine refused the speech request";
    emit sigRequestFailedPrompt(tr("The speech request could not be sent. Please try again."));
    setShowPromptFlag(true);
    closePopup(MoreMenu);
}

// As with the request to speak, this only answers the menu's report with a prompt; a refusal
// arrives at slotOnHostRequestRefused instead.
void CLayoutToolbarDlg::slotOnBtnHostRequest()
{
    setShowPromptFlag(true);
    emit sigHostRequestPrompt();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnHostRequestRefused()
{
    qWarning() << "the engine refused the host request";
    setShowPromptFlag(true);
    emit sigRequestFailedPrompt(tr("The host request could not be sent. Please try again."));
    closePopup(MoreMenu);
}

// The bar's button and the More menu's entry both end in the same signal; the new name is handled
// by whoever receives it.
void CLayoutToolbarDlg::slotOnChangeNameClicked()
{
    emit sigChangeDisPlayName();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnChangeDisPlayName()
{
    emit sigChangeDisPlayName();
    closePopup(MoreMenu);
}

// ---- More menu ----

CToolbarMoreItems CLayoutToolbarDlg::moreMenuItems()
{
    // Works out what the More menu may offer at this moment. Besides filling the result it
    // refreshes the bar's own audio, rename and vote flags, which is why it is not const.
    CCallController *call = CCallController::instance();
    const bool host = call->isConferenceHoster();
    // The account's switches, as they are now (the manager asks for the More button's visibility only when the
    // remote mute changes).
    refreshMoreFlags();
    // A vote is offered as long as the call has a vote id; an empty id means that there is none.
    m_bHasVote = !call->getVoteId().isEmpty();
    const bool attendee = isWebinarAttendee();
    CLoginManager *login = CLoginManager::instance();
    const bool hostRequest = !host && !isP2pCall() && !attendee &&
                             login->getLoginStatus() != enums::AnonymousLoggedIn &&
                             login->isVelkinVersionAtLeast(QStringLiteral("2.2.1.0"));
    CToolbarMoreItems items;
    items.showPicture = m_bShowPicture;
    // A webinar attendee has the request button on the bar for this, so the menu does not offer it
    // a second time.
    items.requestSpeak = attendee ? false : m_bIsRemoteMuted;
    items.audioMode = m_bShowAudioMode;
    items.chat = m_bShowChat;
    items.subConf = m_bShowSubConf;
    // Being the host is not enough: something must also be listening for the request, which
    // extendAnswered checks.
    items.extend = host && extendAnswered();
    items.changeDisplayName = m_bShowChangeDisplayName;
    items.vote = m_bHasVote;
    // These two entries are switched off for this bar whatever the state of the call.
    items.meetingInfo = false;
    items.statistics = false;
    items.hostRequest = hostRequest;
    // Only a manager with a check-in room answers the request (the engine-drawn one has none): offering the entry
    // elsewhere would start a check-in that leaves the meeting with nothing on screen.
    items.faceCheckIn =
        call->getStartFaceSign() && isSignalConnected(QMetaMethod::fromSignal(&CLayoutToolbarDlg::sigOnFaceCheckIn));
    items.unreadChatCount = m_nUnreadMsgCount;
    return items;
}

void CLayoutToolbarDlg::slotOnBtnMoreClicked()
{
    if (m_popups[MoreMenu])
        return;
    // Worked out again at each opening, so the menu shows the role, features and vote as they are
    // now and not as they were when the button appeared.
    const CToolbarMoreItems items = moreMenuItems();
    qInfo() << "More offers: extend" << items.extend << ", vote" << items.vote << ", rename" << items.changeDisplayName
            << ", check-in" << items.faceCheckIn;
    auto *menu = new CMenuMoreWidget(m_dScale);
    menu->setFaceCheckInVisible(items.faceCheckIn);
    menu->setUnreadChatCount(items.unreadChatCount);
    // The eleven values are plain bools told apart by position alone. Their order must follow the
    // parameters of setItemsVisible, because the compiler would accept two swapped entries.
    menu->setItemsVisible(items.showPicture, items.requestSpeak, items.audioMode, items.chat, items.subConf,
                          items.extend, items.changeDisplayName, items.vote, items.meetingInfo, items.statistics,
                          items.hostRequest);
    // Each opening builds a new menu, so all connections are made again here. Those of the
    // previous menu end when it is destroyed.
    connect(menu, &CMenuMoreWidget::signal_clicked_showPic, this, &CLayoutToolbarDlg::slotOnBtnShowPicture);
    connect(menu, &CMenuMoreWidget::signal_clicked_showAudioMode, this, &CLayoutToolbarDlg::slotOnBtnAudioModeClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_requestSpeak, this, &CLayoutToolbarDlg::slotOnBtnRequestSpeak);
    connect(menu, &CMenuMoreWidget::signal_requestSpeakRefused, this, &CLayoutToolbarDlg::slotOnRequestSpeakRefused);
    connect(menu, &CMenuMoreWidget::signal_clicked_showMessage, this, &CLayoutToolbarDlg::slotOnMessageClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_showSubConf, this, &CLayoutToolbarDlg::slotOnSubConfClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_showExtend, this, &CLayoutToolbarDlg::slotOnExtendClicked);
    connect(menu, &CMenuMoreWidget::signal_clicked_changeDisplayName, this,
            &CLayoutToolbarDlg::slotOnBtnChangeDisPlayName);
    connect(menu, &CMenuMoreWidget::signal_clicked_showVote, this, &CLayoutToolbarDlg::slotOnShowVoteWidget);
    connect(menu, &CMenuMoreWidget::signal_clicked_showHostRequest, this, &CLayoutToolbarDlg::slotOnBtnHostRequest);
    connect(menu, &CMenuMoreWidget::signal_hostRequestRefused, this, &CLayoutToolbarDlg::slotOnHostRequestRefused);
    connect(menu, &CMenuMoreWidget::signal_clicked_showFaceCheckIn, this, &CLayoutToolbarDlg::slotOnBtnFaceCheckIn);
    showPopup(MoreMenu, menu);
}

// Once the picture is requested, the entry that asks for it has no more use and is withdrawn until
// slotHidePicture offers it again.
void CLayoutToolbarDlg::slotOnBtnShowPicture()
{
    emit sigOnShowPicture();
    updateShowPicture(false);
    closePopup(MoreMenu);
}

// The argument stands for the menu entry, not the picture: with the picture hidden the entry is
// offered, and slotShowPicture does the opposite.
void CLayoutToolbarDlg::slotHidePicture()
{
    updateShowPicture(true);
}

void CLayoutToolbarDlg::slotShowPicture()
{
    updateShowPicture(false);
}

void CLayoutToolbarDlg::slotOnExtendClicked()
{
    emit sigConfExtend();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnBtnFaceCheckIn()
{
    emit sigOnFaceCheckIn();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnMessageClicked()
{
    openChatWindow();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnSubConfClicked()
{
    openSubConfWindow();
    closePopup(MoreMenu);
}

void CLayoutToolbarDlg::slotOnConfMngtClicked()
{
    openManagerWindow();
}

void CLayoutToolbarDlg::slotOnConfInviteClicked()
{
    openInviteWindow();
}

void CLayoutToolbarDlg::slotOnBtnRecordClicked()
{
    openRecordWindow();
}

// ---- counters, tips and the new-message bubble ----

void CLayoutToolbarDlg::slotOnParticipant(int number)
{
    // In a webinar the number depends on the role, so there it is left to slotOnParticipantInfo,
    // and this count must not overwrite it.
    if (CCallController::instance()->isWebinar())
        return;
    m_strParticipantNumber = QString::number(number);
    updateConfMngtCaption();
}

void CLayoutToolbarDlg::slotOnParticipantHold(int number)
{
    m_strParticipantHoldNumber = QString::number(number);
    updateConfMngtCaption();
    // A participant on hold brings the bar up so that the count is seen. When the number falls to
    // 0 the caption alone changes.
    if (number > 0)
        emit sigShowToolBar();
}

void CLayoutToolbarDlg::slotOnParticipantInfo(zv::engine::ZVParticipantInfo info)
{
    CCallController *call = CCallController::instance();
    const bool webinar = call->isWebinar();
    const bool host = call->isConferenceHoster();
    // The webinar's host learns of raised hands from the tip above the participants button.
    if (webinar && host && info.handsupNumber > 0) {
        // The count is set on every report, while the tip is started only if it is not yet
        // visible. A rise from 2 to 3 raised hands therefore updates the tip without starting it
        // again.
        m_pSpeechRequestTipsWidget->setCount(info.handsupNumber);
        if (!m_pSpeechRequestTipsWidget->isVisible())
            m_pSpeechRequestTipsWidget->showTip(true);
        m_pSpeechRequestTipsWidget->updateQss(m_dScale);
        updateSpeechRequestTipsPos();
    } else {
        // Reached when no hand is raised, and also when the user is not the host or the meeting is
        // no webinar, so a tip from an earlier role does not stay.
        m_pSpeechRequestTipsWidget->hide();
    }
    // In a webinar anyone but the host sees the number of panelists. With 5 panelists and 200
    // participants the host's caption counts 200 and the others' 5. Outside a webinar the
    // participant number is used for all.
    m_strParticipantNumber = QString::number(webinar && !host ? info.panelistNumber : info.participantNumber);
    updateConfMngtCaption();
}

// The notification brings no value, so the lock is read from the call before the caption is
// rebuilt.
void CLayoutToolbarDlg::slotConferenceLockChanged()
{
    m_bConferenceLocked = CCallController::instance()->isConferenceLocked();
    updateConfMngtCaption();
}

// Asked anew at each use and not remembered, because a receiver may be connected or disconnected
// after the bar has been built.
bool CLayoutToolbarDlg::extendAnswered() const
{
    // Only the self-rendered manager extends the meeting; the engine-rendered one leaves the request unconnected,
    // and an entry or a tip that leads nowhere is not offered.
    return isSignalConnected(QMetaMethod::fromSignal(&CLayoutToolbarDlg::sigConfExtend));
}

void CLayoutToolbarDlg::slotConfExtendInfo()
{
    // The reduced bar shows no such tip, so it returns before the call is even looked at.
    if (specificToolbar())
        return;
    if (isP2pCall()) {
        qInfo() << "do not show invite tips for call type:" << CCallController::instance()->getCallType();
        return;
    }
    CCallController *call = CCallController::instance();
    // The tip asks whether to extend: only where the meeting can be extended from here.
    if (call->isConferenceHoster() && extendAnswered()) {
        emit sigShowToolBar();
        if (!m_pExtendTipsWidget->isVisible())
            m_pExtendTipsWidget->showTip(true);
        // Set even when the tip is already visible, so a repeated notice brings the remaining
        // minutes up to date without restarting the tip.
        m_pExtendTipsWidget->setMinutes(call->getRemainMinutes());
        updateExtendTipsPos();
    } else {
        m_pExtendTipsWidget->hide();
    }
}

// Chat is an entry of the More menu, so this sets only the flag that moreMenuItems reads at the
// next opening.
void CLayoutToolbarDlg::slot_setChatButtonVisible(bool visible)
{
    m_bShowChat = visible;
    updateInviteTipsPos();
    updateExtendTipsPos();
}

void CLayoutToolbarDlg::slot_unreadMessageInfo(std::string username, std::string content, int num)
{
    // The count is stored before any of the early returns, so the More button and its menu have
    // the right number even when no bubble is shown.
    m_nUnreadMsgCount = num;
    m_pBtnMore->setUnreadCount(num);
    if (!m_pMessageArrowWidget)
        return;
    // An empty name means that there is no message to present; a bubble still showing an older one
    // is taken down.
    if (username.empty()) {
        m_pMessageArrowWidget->hide();
        return;
    }
    const CChatDlg *chat = CChatDlg::existing();
    // Without a chat window the strip counts as collapsed, so the bubble can still announce the
    // message.
    const bool stripCollapsed = !(chat && chat->getHotShowFlag());
    // The bubble is dropped when the chat already shows its strip or when the last layout
    // indication has warm_up_type 1.
    if (stripCollapsed && m_layoutIndication.warm_up_type != 1) {
        m_pMessageArrowWidget->setMessage(QString::fromStdString(username), QString::fromStdString(content));
        emit sigShowToolBar();
        // The signal only asks for the bar, and the request may be refused. The bubble is placed
        // over the More button, so it appears only if the bar is visible afterwards.
        if (isVisible()) {
            m_pMessageArrowWidget->show();
            // Placed after show(), because the position uses the bubble's own width and height.
            placeMessageBubble();
            m_pMessageArrowWidget->raise();
        }
    } else {
        m_pMessageArrowWidget->hide();
    }
}

// Centres the bubble over the More button with its lower edge on the button's top. With the button
// at x 600, y 700 and 60 wide, a bubble of 200 by 50 goes to x 530 and y 650; the negative half
// difference moves it left.
void CLayoutToolbarDlg::placeMessageBubble()
{
    if (!m_pMessageArrowWidget)
        return;
    const QPoint more = m_pBtnMore->mapToGlobal(QPoint(0, 0));
    m_pMessageArrowWidget->move(more.x() + (m_pBtnMore->width() - m_pMessageArrowWidget->width()) / 2,
                                more.y() - m_pMessageArrowWidget->height());
}

void CLayoutToolbarDlg::slotOnAttendenceFaceCheckIn(bool bstart)
{
    m_pBtnMore->setRedDotVisible(bstart);
}

// Kept for the next unread message, where warm_up_type is checked. A bubble already on screen is
// not touched here.
void CLayoutToolbarDlg::slotOnLayoutIndication(zv::engine::ZVLayoutIndication layoutIndication)
{
    m_layoutIndication = layoutIndication;
}

// ---- call, host and role ----

void CLayoutToolbarDlg::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    qInfo() << "callStatus" << callStatus;
    // Taken before anything changes, because announceReadyToShow needs the earlier answer to
    // recognise the step from not ready to ready.
    const bool wasReady = isReadyToShow();
    switch (callStatus) {
    case enums::Connected:
        m_bCallConnected = true;
        setShowPromptFlag(true);
        updateWebinarConfType();
        if (CAppConfigUtils *app = CAppConfigUtils::instance()) {
            // With preloading on, the management window is created and its page loaded as soon as
            // the call connects, before the user opens it.
            if (app->getEnableH5Preload()) {
                initConfMngtDlg();
                m_pConfMngtDlg->refreshWebPage();
            }
        }
        break;
    // The meeting goes on in these states, so windows, counters and flags are left alone and are
    // still there when the call returns to Connected.
    case enums::OnHold:
    case enums::Transferring:
    case enums::FaceCheckIn:
        break;
    // Any status not named above resets the bar. This can happen several times in a row and before
    // a first connection, so each step must cope with windows that do not exist and with values
    // already cleared.
    default:
        m_bCallConnected = false;
        m_iMicShownBeforeOvertaken = -1;
        // The next call has to deliver its own host information before the bar counts as ready
        // again.
        m_bHosterInfoReceived = false;
        // The casts give the four windows one common type, which the loop's list needs. Windows
        // that were never opened are null and are skipped; the others give up their page but are
        // kept for the next call.
        for (CConfWebBaseDlg *dlg :
             {static_cast<CConfWebBaseDlg *>(m_pConfMngtDlg), static_cast<CConfWebBaseDlg *>(m_pConfInviteDlg),
              static_cast<CConfWebBaseDlg *>(m_pConfGroupingDlg), static_cast<CConfWebBaseDlg *>(m_pConfRecordDlg)}) {
            if (dlg) {
                dlg->releaseWebPage();
                dlg->hide();
            }
        }
        if (m_pVoteWidget)
            m_pVoteWidget->close();
        destroyHangupAlertDlg();
        if (m_pSelectShareContentForm)
            m_pSelectShareContentForm->hide();
        // Closes every kind of popup by number, which relies on the kinds being numbered from 0
        // without gaps and on PopupKindCount standing last.
        for (int kind = 0; kind < PopupKindCount; ++kind)
            closePopup(static_cast<PopupKind>(kind));
        // Closing or hiding the windows is not enough: these flags say which of them are meant to
        // be open, and a flag left set would carry over into the next meeting.
        m_bShowConfMngtWin = false;
        m_bShowConfInviteWin = false;
        m_bShowConfGroupingWin = false;
        m_bShowConfRecordWin = false;
        // The vote closes with the call. Hidden with the meeting window before that, its own close left the flag
        // set, and the next meeting opened the old, empty vote with it.
        m_bShowVoteWin = false;
        m_bShowShareContentWin = false;
        m_bShowChat = false;
        m_nUnreadMsgCount = 0;
        m_pBtnMore->setUnreadCount(0);
        m_bShowSubConf = false;
        m_pBtnInvite->hide();
        // A tip of the meeting that ended must not come back with the next one.
        m_pInviteTipsWidget->slot_timeout();
        m_pExtendTipsWidget->slot_timeout();
        m_pSpeechRequestTipsWidget->slot_timeout();
        // Both numbers are cleared before the caption is rebuilt, otherwise it would still carry
        // the counts of the ended meeting.
        m_strParticipantNumber.clear();
        m_strParticipantHoldNumber.clear();
        updateConfMngtCaption();
        if (specificToolbar()) {
            // The annotation button of the reduced bar goes back to unchecked and hidden, and the
            // drawing toolbar to its default tools, so the next call starts without the old
            // choice.
            m_pBtnContentDrawing->setChecked(false);
            m_pBtnContentDrawing->hide();
            if (m_pDrawingToolbarDlg) {
                m_pDrawingToolbarDlg->hide();
                m_pDrawingToolbarDlg->setDefaultStatus();
            }
        }
        // Only the flag is reset. When the next call connects, updateWebinarConfType reads it to
        // decide on the camera and share buttons.
        m_bAudioMode = false;
        break;
    }
    announceReadyToShow(wasReady);
    qInfo() << "done";
}

// Each caller reads isReadyToShow before its change and passes the result in. If the call connects
// first, that step goes from not ready to not ready and stays silent; the host information then
// makes it ready and sends the signal once. A later repeat finds the bar ready already.
void CLayoutToolbarDlg::announceReadyToShow(bool wasReady)
{
    // The manager refuses the bar until the call is connected and the host information is known, and the
    // meeting window usually shows before the second arrives: the bar asks to be shown once it may be.
    if (!wasReady && isReadyToShow()) {
        qInfo() << "ready to show";
        emit sigShowToolBar();
    }
}

void CLayoutToolbarDlg::slotHosterInfo(zv::engine::ZVHosterInfo info)
{
    const QString confId = models::engineText(info.confId).trimmed();
    qInfo() << "confId:" << confId << ", isHoster:" << info.isHoster;
    // Must be read before the received flag is set in the next line, or the change to ready would
    // go unnoticed.
    const bool wasReady = isReadyToShow();
    m_bHosterInfoReceived = true;
    CCallController *call = CCallController::instance();
    // Without a conference id the grouping entry and the invitation stay as they are. The record
    // button, the web pages and the readiness of the bar are still dealt with below.
    if (!confId.isEmpty()) {
        if (!specificToolbar()) {
            const bool webinar = call->isWebinar();
            // Grouping needs the feature, the host role and an ordinary meeting. The host of a
            // webinar does not get it even with the feature enabled.
            m_bShowSubConf = features().enabledGrouping && info.isHoster && !webinar;
            qInfo() << "bVisible:" << m_bShowSubConf << ", ishost:" << info.isHoster << ", isWebinar:" << webinar;
        }
        checkInviteStatus(info.isHoster);
    }
    // Decided again on each report, so the button goes away when the host role is lost. Being the
    // host with a version below 1.8.2 is not enough.
    m_pBtnRecord->setVisible(info.isHoster &&
                             CLoginManager::instance()->isVelkinVersionAtLeast(QStringLiteral("1.8.2")));
    // The grouping page is reloaded even while hidden if its flag says that the window is meant to
    // be open, so it does not come back with the old host information.
    if (m_pConfGroupingDlg && (m_pConfGroupingDlg->isVisible() || m_bShowConfGroupingWin))
        m_pConfGroupingDlg->refreshWebPage();
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // With preloading the management page is created if need be and reloaded even when nobody sees
    // it. Without preloading only a visible page is reloaded, as with the invitation and record
    // pages below.
    if (app && app->getEnableH5Preload()) {
        initConfMngtDlg();
        m_pConfMngtDlg->refreshWebPage();
    } else if (m_pConfMngtDlg && m_pConfMngtDlg->isVisible()) {
        m_pConfMngtDlg->refreshWebPage();
    }
    if (m_pConfInviteDlg && m_pConfInviteDlg->isVisible())
        m_pConfInviteDlg->refreshWebPage();
    if (m_pConfRecordDlg && m_pConfRecordDlg->isVisible())
        m_pConfRecordDlg->refreshWebPage();
    announceReadyToShow(wasReady);
}

// A new role runs the whole button decision again. An attendee who becomes a panelist gets the
// microphone and camera buttons back, while the devices stay as the call reports them.
void CLayoutToolbarDlg::slotConferenceRoleChanged()
{
    updateWebinarConfType();
}

} // namespace views
} // namespace zv_app
