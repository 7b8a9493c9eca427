// The meeting window follows the call: its duration, the meeting information and the sharing information.
#include "views/meeting/clayoutbackgrounddlg.h"
#include "models/engine/cenginerecordfields.h"

#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "custom_controls/cconferencelabel.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cgeneralutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/callstatus.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cconferenceinfotext.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/ceventfilter.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "views/meeting/titlebar/ilayouttitlebar.h"
#include "models/engine/enginetext.h"

#include "views/chat/cchatdlg.h"
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

// Central reaction to a status change. The call cards are updated first, then the title text,
// duration, title bar and layout manager according to the status. The title bar and the manager's
// widget may both be missing, so each branch checks them before use.
void CLayoutBackgroundDlg::slotOnCallStatusChanged(int status)
{
    qInfo() << "callStatus:" << status;
    // Rejected before anything is stored, so m_iLastCallStatus only ever takes values from 0 to
    // FaceCheckIn.
    if (status < 0 || status > enums::FaceCheckIn)
        return;
    // Kept because the Connected case depends on where the call came from. Calling followed by
    // Connected starts the duration at zero, whereas a repeated Connected, or one coming straight
    // from Transferring or FaceCheckIn, leaves a running count alone.
    const int previous = m_iLastCallStatus;
    m_iLastCallStatus = status;
    updateCallCards(status);
    ILayoutTitleBar *bar = m_pLayoutManager ? m_pLayoutManager->titleBar() : nullptr;
    QWidget *manager = m_pLayoutManager ? m_pLayoutManager->managerWidget() : nullptr;
    switch (status) {
    case enums::Idle:
    case enums::Ended:
        m_pLblConfNumber->setPlainText(QString());
        if (m_pCallDurationTimer)
            m_pCallDurationTimer->stop();
        // The chat of a meeting that ended goes away, merged or not; hiding it tells its owner to let it go.
        if (status == enums::Ended && m_pChatWindow) {
            // A CChatDlg is told to hide in either place. Any other widget is hidden only when it
            // is its own window, so a merged one stays in the right page.
            if (auto *chat = qobject_cast<CChatDlg *>(m_pChatWindow.data()))
                chat->tohide();
            else if (!isChatMerged())
                m_pChatWindow->hide();
        }
        // Dropped so that the window state remembered during this call cannot carry over into the
        // next one.
        m_savedWindowState = Qt::WindowNoState;
        if (m_pEventFilter)
            m_pEventFilter->clearActiveWindows();
        break;
    case enums::Joining:
    case enums::Calling: {
        const QString number = models::CCallController::instance()->getConfNumber();
        QString title = number;
        // The number is suppressed only when the configuration is available and says so; without a
        // configuration it is shown. Only Joining uses this title, since Calling clears the label
        // in any case.
        if (!number.isEmpty() && helpers::CAppConfigUtils::instance() &&
            !helpers::CAppConfigUtils::instance()->getShowDialingNumber())
            title.clear();
        m_qstrCallDuration = formatCallDuration(0);
        // Puts the bar back to "00:00:00" and a fixed quality value, so readings from the previous
        // call do not linger while the new one is set up.
        if (bar) {
            bar->setCallDuration(m_qstrCallDuration);
            bar->setNetworkQuality(5);
        }
        m_pLblConfNumber->setPlainText(status == enums::Calling ? QString() : title);
        if (status == enums::Calling) {
            // Positioned without being raised, because the manager is hidden a few lines further
            // on.
            updateManagerGeometry(false);
            slotFullScreenButtonVisible(false);
        }
        // The meeting window itself is not minimised here. The manager gets the same notice
        // because its widget has just been taken off the screen. A non-null widget implies a
        // non-null m_pLayoutManager.
        if (manager) {
            manager->hide();
            m_pLayoutManager->onParentMinimized();
        }
        break;
    }
    case enums::IncomingCall:
    case enums::IncomingInvitation:
        m_qstrCallDuration = formatCallDuration(0);
        if (bar) {
            bar->setCallDuration(m_qstrCallDuration);
            bar->setNetworkQuality(5);
        }
        // Only an invitation clears the title and hides the full-screen button; an incoming call
        // leaves both as they were.
        if (status == enums::IncomingInvitation) {
            m_pLblConfNumber->setPlainText(QString());
            slotFullScreenButtonVisible(false);
        }
        break;
    case enums::Transferring:
        // updateCallCards has just put the waiting-room card over the content area, so the manager
        // has to make way for it. The duration timer is not stopped, so the time keeps counting
        // through a transfer.
        if (manager) {
            manager->hide();
            m_pLayoutManager->onParentMinimized();
        }
        break;
    case enums::WaitingQueue:
        break;
    default: {
        // Connected, on hold, person-to-person connecting, face check-in.
        if (status == enums::Connected && previous != enums::Connected && previous != enums::Transferring &&
            previous != enums::FaceCheckIn)
            startCallDurationTimer();
        // The flag comes from the first stream only, and the size is tested before the array is
        // read. If the statistics cannot be fetched, the title bar keeps its previous setting.
        zv::engine::ZVStats stats;
        models::CZVSdkManager *zv = models::CZVSdkManager::instance();
        if (zv && bar && zv->getStats(stats))
            bar->setEncryptionVisible(stats.streams_size > 0 && stats.streams[0].encrypted);
        helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
        // A missing configuration counts as the option being off, so the button is shown.
        if (!(config && config->getFullScreenOnCallConnected()))
            slotFullScreenButtonVisible(true);
        // The geometry is brought up to date before initFloatingDlgPos, so the floating dialogs
        // are positioned after the manager has its place. On hold and face check-in leave those
        // dialogs where they are.
        updateManagerGeometry(true);
        if (m_pLayoutManager && (status == enums::Connected || status == enums::P2pConnecting))
            m_pLayoutManager->initFloatingDlgPos();
        m_pLblConfNumber->enableDisplay();
        break;
    }
    }
}

// The timer is created on the first call and then reused, so its timeout is connected once;
// connecting again for each call would run the slot several times per second.
void CLayoutBackgroundDlg::startCallDurationTimer()
{
    qInfo() << "zv_app::views::CLayoutBackgroundDlg::startCallDurationTimer";
    if (!m_pCallDurationTimer) {
        m_pCallDurationTimer = new QTimer;
        m_pCallDurationTimer->setInterval(1000);
        connect(m_pCallDurationTimer, &QTimer::timeout, this, &CLayoutBackgroundDlg::slotOnTimerRefreshCallDuration);
    }
    // Both starts also act as restarts, so a new call begins again from zero. The slot is then
    // called directly to show the time at once, not only after the first one-second tick.
    m_pCallDurationTimer->start();
    m_callClock.start();
    ++m_iCallClockStarts;
    slotOnTimerRefreshCallDuration();
}

// The timer only triggers a refresh. The value comes from the clock, so late or lost ticks cause
// no drift: 65400 ms give 65 seconds, shown as "00:01:05". Before the clock has first been started
// it counts as 0.
void CLayoutBackgroundDlg::slotOnTimerRefreshCallDuration()
{
    const qint64 seconds = m_callClock.isValid() ? m_callClock.elapsed() / 1000 : 0;
    m_qstrCallDuration = formatCallDuration(seconds);
    if (m_pLayoutManager && m_pLayoutManager->titleBar())
        m_pLayoutManager->titleBar()->setCallDuration(m_qstrCallDuration);
}

// The brand argument is looked at only when the program runs embedded, and it has to match
// exactly, including case. The placeholder and the final card text both take this result, so they
// agree on whether links appear.
bool CLayoutBackgroundDlg::noLinksBranding()
{
    return CUiEnvironment::isEmbedded() &&
           models::CMeetingFrameWorkArgsParser::instance()->getBrand() == QLatin1String("orbelane");
}

// Works from the stored record and fetches nothing. A name made only of blanks leaves the current
// title untouched.
void CLayoutBackgroundDlg::slotOnConferenceSharingInfo()
{
    const QString name = models::engineText(m_conferenceSharingInfo.confName.value);
    qInfo() << "conference name:" << name;
    if (!name.trimmed().isEmpty())
        m_pLblConfNumber->setTitleText(name);
    // Only a visible card is refilled; a hidden one gets fresh data at the next click.
    if ((m_pConferenceInfoWidget && m_pConferenceInfoWidget->isVisible()) ||
        (m_pConferenceWebinarInfoWidget && m_pConferenceWebinarInfoWidget->isVisible()))
        onGetConferenceInfo(m_conferenceSharingInfo);
}

// Shows the card first, with placeholders and a waiting indicator, and only then asks the engine
// for the details, which onGetConferenceInfo fills in.
void CLayoutBackgroundDlg::slotConferenceInfoClicked(QPoint nPoint)
{
    const bool noLinks = noLinksBranding();
    const CConferenceInfoText::Texts placeholder = CConferenceInfoText::placeholder(noLinks);
    // A scale of zero or less is treated as 1, so the offsets below never vanish or change sign.
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    // Moves the card slightly left of and below the given point, in scaled pixels. At a scale of
    // 1.5 the point (200, 100) becomes (185, 160).
    const QPoint position(static_cast<int>(nPoint.x() - 10 * s), static_cast<int>(nPoint.y() + 40 * s));
    // A webinar has a card of its own: panelist and attendee links, each as a QR code, shown by role.
    if (models::CCallController::instance()->isWebinar()) {
        // The QPointer turns null if the card has been destroyed, in which case a new one is made.
        // The event filter must be installed on each new card, since it is what closes the card
        // when it loses activation.
        if (!m_pConferenceWebinarInfoWidget) {
            m_pConferenceWebinarInfoWidget = new CConferenceWebinarInfoWidget(nullptr);
            m_pConferenceWebinarInfoWidget->installEventFilter(this);
        }
        // Overwrites what the card held before, so details of an earlier meeting are not visible
        // while the new ones are fetched.
        m_pConferenceWebinarInfoWidget->setConferenceInfo(QString(), CConferenceInfoText::tr("Meeting ID:"), QString(),
                                                          CConferenceInfoText::tr("Password:"), QString(), QString(),
                                                          QString(), placeholder.full, placeholder.attendee);
        showConferenceInfoCard(m_pConferenceWebinarInfoWidget, position);
        m_pConferenceWebinarInfoWidget->showWaitingDlg();
    } else {
        if (!m_pConferenceInfoWidget) {
            m_pConferenceInfoWidget = new CConferenceInfoWidget(nullptr);
            m_pConferenceInfoWidget->installEventFilter(this);
        }
        m_pConferenceInfoWidget->setConferenceInfo(
            QString(), CConferenceInfoText::tr("Meeting ID:"), QString(), CConferenceInfoText::tr("Password:"),
            QString(), CConferenceInfoText::tr("Meeting URL for App:"), QString(), placeholder.full);
        showConferenceInfoCard(m_pConferenceInfoWidget, position);
        m_pConferenceInfoWidget->showWaitingDlg();
    }

    zv::engine::ZVConferenceSharingInfo info;
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // The record is stored only on success, so a failed request keeps the previous one for
    // slotOnConferenceSharingInfo.
    if (zv && zv->getConferenceSharingInfo(info)) {
        qInfo() << "confName:" << models::engineText(info.confName.value)
                << "numericId:" << models::engineText(info.numericId.value)
                << "softEndpointJoinUrl:" << models::engineText(info.appJoinUrl.value);
        m_conferenceSharingInfo = info;
        onGetConferenceInfo(info);
    } else {
        qInfo() << "Failed to getConferenceSharingInfo";
    }
}

void CLayoutBackgroundDlg::showConferenceInfoCard(QWidget *card, const QPoint &position)
{
    card->show();
    const int os = CUiEnvironment::osType();
    // On these two systems the card is hidden again, moved while hidden and shown 50 ms later;
    // elsewhere it is simply moved after being shown.
    if (os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) {
        card->hide();
        // The card may be destroyed during the delay, and a plain pointer would then dangle. With
        // this window as the timer's context, the callback is also dropped if the window goes
        // first.
        QPointer<QWidget> guard = card;
        QTimer::singleShot(50, this, [guard, position]() {
            if (guard) {
                guard->move(position);
                guard->show();
            }
        });
    } else {
        card->move(position);
    }
    card->activateWindow();
}

// Fills the card for both a click and a later update of the sharing information. It neither
// creates nor shows a card, and does nothing visible when none exists.
void CLayoutBackgroundDlg::onGetConferenceInfo(const zv::engine::ZVConferenceSharingInfo &info)
{
    const bool webinar = models::CCallController::instance()->isWebinar();
    const CConferenceInfoText::Texts texts = CConferenceInfoText::build(info, webinar, noLinksBranding());
    // A password the meeting keeps hidden is neither shown nor offered for copying.
    using F = models::CEngineRecordFields;
    const zv::engine::ZVConferenceSharingItem &passwordItem = F::passwordItem(info);
    const QString password = F::isItemShown(passwordItem) ? models::engineText(passwordItem.value) : QString();
    const QString name = models::engineText(info.confName.value);
    const QString numberLabel = F::itemTitle(info.numericId);
    const QString number = models::engineText(info.numericId.value);
    // The label is passed on even for a hidden password, so only the value is left empty.
    const QString passwordLabel = F::itemTitle(passwordItem);
    // The app link item carries the attendee link in a webinar; the panelist link has a field of its own.
    const QString appLink = models::engineText(info.appJoinUrl.value);
    if (m_pConferenceWebinarInfoWidget) {
        m_pConferenceWebinarInfoWidget->setConferenceInfo(name, numberLabel, number, passwordLabel, password,
                                                          F::webinarLink(info), appLink, texts.full, texts.attendee);
        // Ends the waiting indicator started by slotConferenceInfoClicked, once the real values
        // are in place.
        m_pConferenceWebinarInfoWidget->hideWaitingDlg();
    } else if (m_pConferenceInfoWidget) {
        m_pConferenceInfoWidget->setConferenceInfo(name, numberLabel, number, passwordLabel, password,
                                                   F::itemTitle(info.appJoinUrl), appLink, texts.full);
        m_pConferenceInfoWidget->hideWaitingDlg();
    }
}

} // namespace views
} // namespace zv_app
