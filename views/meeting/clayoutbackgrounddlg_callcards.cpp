// The meeting window's call cards: the waiting card (dialling or queued), the invitation card (a call or
// invitation ringing) and the waiting-room card (announcing a transfer). Each is created once as a separate
// top-level window owned by the meeting window and then only shown, placed over the content area and hidden as
// the call moves on.
#include "views/meeting/clayoutbackgrounddlg.h"

#include "models/call/callstatus.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/cards/callinvitewidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/cards/callwaitingwidget.h"
#include "views/meeting/ceventfilter.h"
#include "models/engine/enginetext.h"

#include <QDebug>

namespace zv_app {
namespace views {

namespace {

// Null and already hidden cards are accepted, so a status branch can call this for each card
// without tracking which one is up.
void hideCard(QWidget *card)
{
    if (card && card->isVisible())
        card->hide();
}

} // namespace

// The event filter goes on the waiting-room card only if m_pEventFilter already exists, so it has
// to be created before this runs.
void CLayoutBackgroundDlg::createCallCards()
{
    // Children of the window (never deleted on close): a window-manager close only hides a card, and the window
    // keeps its pointers for the next call. Tool windows rather than splash screens: showing a splash screen
    // before the event loop runs processes pending events, which would reorder the call's status changes.
    m_pCallWaitingWidget = new CallWaitingWidget(nullptr);
    // The flags passed with the parent keep the card a top-level window that the meeting window
    // owns. The one-argument setParent would clear them and embed the card as a child widget, and
    // the screen coordinates used by placeCallCard would then be wrong.
    m_pCallWaitingWidget->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    m_pCallWaitingWidget->hide();
    m_pCallInviteWidget = new CallInviteWidget(nullptr);
    m_pCallInviteWidget->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    m_pCallInviteWidget->hide();
    m_pCallWaitingRoomWidget = new CallWaitingRoomWidget(nullptr);
    m_pCallWaitingRoomWidget->setParent(this, Qt::Tool | Qt::FramelessWindowHint);
    // Styled from the start at the window's scale, so a transfer notice never shows unstyled.
    m_pCallWaitingRoomWidget->updateQss(m_dScaleFactor);
    m_pCallWaitingRoomWidget->hide();
    if (m_pEventFilter)
        m_pCallWaitingRoomWidget->installEventFilter(m_pEventFilter);
}

// Runs once, after createCallCards: the cards must exist to be connected, and a second run would
// deliver each signal twice.
void CLayoutBackgroundDlg::connectCallCards()
{
    models::CCallController *call = models::CCallController::instance();
    connect(call, &models::CCallController::sigJoinConferenceIndication, this,
            &CLayoutBackgroundDlg::slotOnJoinConferenceIndication);
    connect(call, &models::CCallController::sigWaitQueue, this, &CLayoutBackgroundDlg::slotOnWaitQueue);
    connect(m_pCallWaitingWidget, &CallWaitingWidget::sigHangUp, this,
            &CLayoutBackgroundDlg::slotOnCallWaitingWidgetHangUp);
    connect(m_pCallInviteWidget, &CallInviteWidget::sigAnswer, this, &CLayoutBackgroundDlg::slotOnCallInviteAnswer);
    connect(m_pCallInviteWidget, &CallInviteWidget::sigHangUp, this, &CLayoutBackgroundDlg::slotOncallInviteHangup);
}

QRect CLayoutBackgroundDlg::callCardGeometry() const
{
    // The border is taken off twice across the width but once from the height, because the title
    // strip takes the place of the top border. With a 1000 x 700 window, a border of 2 and an
    // effective strip of 40, the card is 996 x 658.
    const int w = width() - 2 * m_iBorderWidth;
    const int h = height() - effectiveTitleBarHeight() - m_iBorderWidth;
    // The lower bound of 1 keeps the size valid when the window is smaller than its strip and
    // borders.
    return QRect(managerPosition(), QSize(qMax(1, w), qMax(1, h)));
}

// Cards are separate windows and do not follow the meeting window by themselves, so this has to be
// repeated whenever the content area moves or changes size. The fixed size also stops the user
// from resizing a card on its own.
void CLayoutBackgroundDlg::placeCallCard(QWidget *card)
{
    if (!card)
        return;
    const QRect area = callCardGeometry();
    card->setFixedSize(area.size());
    card->move(area.topLeft());
    card->raise();
}

void CLayoutBackgroundDlg::placeVisibleCallCards()
{
    // The casts give the list a single element type, which the loop needs to deduce it. Each
    // placement raises its card, so if several are visible the later one in the list ends on top.
    for (QWidget *card : {static_cast<QWidget *>(m_pCallInviteWidget), static_cast<QWidget *>(m_pCallWaitingWidget),
                          static_cast<QWidget *>(m_pCallWaitingRoomWidget)}) {
        if (card && card->isVisible())
            placeCallCard(card);
    }
}

// The style is applied before the placement, so the size fixed by placeCallCard has the last word.
void CLayoutBackgroundDlg::updateCallCardsScale(double scale)
{
    if (m_pCallWaitingRoomWidget)
        m_pCallWaitingRoomWidget->updateQss(scale);
    placeVisibleCallCards();
}

// Maps a call status to the one card that may be up. It is called by slotOnCallStatusChanged
// before the title and the manager are handled. The null check on the waiting card stands for all
// three, since createCallCards makes them together.
void CLayoutBackgroundDlg::updateCallCards(int status)
{
    if (!m_pCallWaitingWidget)
        return;
    models::CCallController *call = models::CCallController::instance();
    switch (status) {
    case enums::Idle:
    case enums::Ended:
        // Resets the number that slotOnWaitQueue put on the card, so a later call does not open
        // with an old queue count.
        m_pCallWaitingWidget->onSetPeopleNumber(QString());
        hideCard(m_pCallWaitingWidget);
        hideCard(m_pCallInviteWidget);
        hideCard(m_pCallWaitingRoomWidget);
        break;
    case enums::Joining:
    case enums::Calling:
        hideCard(m_pCallInviteWidget);
        hideCard(m_pCallWaitingRoomWidget);
        // Joining leaves a waiting card that is already up in place, while Calling takes it down.
        if (status == enums::Calling)
            hideCard(m_pCallWaitingWidget);
        break;
    case enums::IncomingInvitation:
        hideCard(m_pCallInviteWidget);
        hideCard(m_pCallWaitingRoomWidget);
        // The card is reused from call to call, so the name is filled in again before it is shown.
        m_pCallWaitingWidget->onSetMeetingNumber(call->getP2pName());
        m_pCallWaitingWidget->show();
        placeCallCard(m_pCallWaitingWidget);
        // The button stays hidden while the card covers the content area; the connected branch of
        // slotOnCallStatusChanged can bring it back.
        slotFullScreenButtonVisible(false);
        break;
    case enums::Transferring:
        hideCard(m_pCallInviteWidget);
        m_pCallWaitingWidget->onSetPeopleNumber(QString());
        hideCard(m_pCallWaitingWidget);
        // Read from the controller on every transfer, since the same card announces each of them.
        m_pCallWaitingRoomWidget->setGroupMeetingModel(call->getConfNumber());
        m_pCallWaitingRoomWidget->show();
        placeCallCard(m_pCallWaitingRoomWidget);
        break;
    case enums::WaitingQueue:
        m_pCallWaitingWidget->show();
        placeCallCard(m_pCallWaitingWidget);
        break;
    case enums::Connected:
    case enums::OnHold:
    case enums::P2pConnecting:
    case enums::FaceCheckIn:
        hideCard(m_pCallInviteWidget);
        m_pCallWaitingWidget->onSetPeopleNumber(QString());
        hideCard(m_pCallWaitingWidget);
        hideCard(m_pCallWaitingRoomWidget);
        break;
    // IncomingCall ends up here and changes no card; the invitation card is raised by
    // slotOnJoinConferenceIndication instead.
    default:
        break;
    }
}

// Shows the invitation card directly, without setting a call status. When nobody is logged in it
// returns before touching any card, so whatever was visible stays.
void CLayoutBackgroundDlg::slotOnJoinConferenceIndication(zv::engine::ZVCallInfo info)
{
    qInfo() << "slotOnJoinConferenceIndication";
    const enums::LoginStatus login = models::CLoginManager::instance()->getLoginStatus();
    if (login != enums::LoggedIn) {
        qInfo() << "Not proper login status:" << int(login);
        return;
    }
    hideCard(m_pCallWaitingWidget);
    m_pCallInviteWidget->toShow();
    placeCallCard(m_pCallInviteWidget);
    m_pCallInviteWidget->setInviteInfo(info.svcCallType == 1, models::engineText(info.peer),
                                       models::engineText(info.conference_number));
    slotFullScreenButtonVisible(false);
}

// The number is written before the status changes, so the card already carries it when
// updateCallCards shows it for WaitingQueue. A queueSize of 3 is shown as "3".
void CLayoutBackgroundDlg::slotOnWaitQueue(int queueSize)
{
    qInfo() << "Queue:" << queueSize;
    m_pCallWaitingWidget->onSetPeopleNumber(QString::number(queueSize));
    models::CCallController::instance()->setCallStatus(enums::WaitingQueue);
}

// Hides nothing itself: the card goes away when a status that hides it, such as Ended, reaches
// updateCallCards.
void CLayoutBackgroundDlg::slotOnCallWaitingWidgetHangUp()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotOnCallWaitingWidgetHangUp";
    models::CCallController::instance()->leaveConf();
}

// The card stays up until a following status, such as Joining or Connected, hides it.
void CLayoutBackgroundDlg::slotOnCallInviteAnswer()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotOnCallInviteAnswer";
    models::CCallController::instance()->acceptCommingCall();
}

// The conference number is read and declined before leaveConf, while the controller still holds
// the call. Unlike the other two card slots, this one hides its card at once and does not wait for
// a status.
void CLayoutBackgroundDlg::slotOncallInviteHangup()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::slotOncallInviteHangup";
    models::CCallController *call = models::CCallController::instance();
    call->declineIncommingCall(call->getConfNumber());
    hideCard(m_pCallInviteWidget);
    call->leaveConf();
}

} // namespace views
} // namespace zv_app
