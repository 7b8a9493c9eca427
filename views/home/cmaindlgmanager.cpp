/*
 * Connects the call, login and engine signals to the application's window control, keeps the
 * latest frame of each stream for GPU drawing and ends the program in order. Frames arrive in
 * slotOnDeliverFrame, which either hands them back at once or holds them in m_mapFrames until they
 * are replaced or released. Exit runs from exitApp, through a logout on a worker thread when the
 * user is signed in, to releaseResourceAfterLogoutAndExit, which releases the engines before the
 * windows. m_bReleased marks that last stage and keeps it from running twice.
 */
#include "views/home/cmaindlgmanager.h"
#include "views/home/cmaindlgmanager_p.h"

#include "helpers/cworkerthreads.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/cscreensaver.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/maintenance/cdownloadthread.h"
#include "views/services/cuploadthread.h"
#include "views/chat/cchatdlg.h"
#include "views/home/chomedlg.h"
#include "views/home/cinputpasswordwidget.h"
#include "views/home/csystemtray.h"
#include "views/render/cframefeed.h"
#include "views/login/clogindlg.h"
#include "views/base/cmodualdlgsmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/overlays/ocrtextdlg.h"
#include "helpers/cvideolayoutconfig.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QThread>
#include <QTimer>

namespace zv_app {
namespace views {

using models::CCallController;
using models::CELoginManager;
using models::CLoginManager;
using models::CZVSdkManager;

using namespace maindlgmanager_detail;

CMainDlgManager *CMainDlgManager::instance()
{
    // A function-local static is destroyed only as the program ends, which is why releaseOnExit
    // gives up the timer and the screen saver earlier.
    static CMainDlgManager s_instance;
    return &s_instance;
}

CMainDlgManager::CMainDlgManager()
    : m_pScreenSaver(new helpers::CScreenSaver)
{
    qInfo() << "zv_app::views::CMainDlgManager::CMainDlgManager";
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        m_nRenderMode = enums::renderModeFromIndex(config->getEffectiveRenderMode());
    updateErrorMessages();
    CCallController *call = CCallController::instance();
    // The call status and the prompt follow the controller from the start; the other connections wait for the
    // engine (initNormalConnections).
    connect(call, &CCallController::sigCallStatusChanged, this, &CMainDlgManager::slotOnCallStatusChanged);
    connect(call, &CCallController::sigWaitQueue, this, &CMainDlgManager::slotOnWaitQueue);
    connect(call, &CCallController::sigShowPasswordPrompt, this, &CMainDlgManager::showPasswordPrompt);
    connect(call, &CCallController::sigHidePasswordPrompt, this, &CMainDlgManager::hidePasswordPrompt);
    models::IWindowManagerHooks::install(this);
    // The windows beneath the manager take the frames and the exit from the feed; direct, so that each of
    // their own connections decides how it is delivered, as it did when they listened here.
    CFrameFeed *feed = CFrameFeed::instance();
    // The feed keeps the address of this map, not a copy, so the destructor has to take it back.
    feed->setKeptFrames(&m_mapFrames);
    connect(this, &CMainDlgManager::sigDeliverFrame, feed, &CFrameFeed::sigDeliverFrame, Qt::DirectConnection);
    connect(this, &CMainDlgManager::sigExitingApp, feed, &CFrameFeed::sigExitingApp, Qt::DirectConnection);
}

CMainDlgManager::~CMainDlgManager()
{
    // Withdrawn first, so the models no longer reach this object through the hooks while it is
    // torn down.
    models::IWindowManagerHooks::uninstall(this);
    // The feed is left alone if it has been given another map in the meantime.
    if (&CFrameFeed::instance()->frames() == &m_mapFrames)
        CFrameFeed::instance()->setKeptFrames(nullptr);
    helpers::CWorkerThreads::releaseWithOwner(m_pLogoutThread);
    // The engine is gone by now: the kept records are only forgotten.
    m_mapFrames.clear();
}

void CMainDlgManager::initConnect()
{
    initErrorConnection();
    initNormalConnections();
}

void CMainDlgManager::initErrorConnection()
{
    // initConnect makes this call again after an earlier initErrorConnection; the unique flag
    // stops a second connection, which would run slotOnError twice for one error.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventError, this, &CMainDlgManager::slotOnError, Qt::UniqueConnection);
}

void CMainDlgManager::initNormalConnections()
{
    const auto unique = Qt::UniqueConnection;
    CLoginManager *login = CLoginManager::instance();
    connect(login, &CLoginManager::loginStatusChanged, this, &CMainDlgManager::slotOnLoginStatusChanged, unique);
    connect(login, &CLoginManager::sigShowWaiting, this, &CMainDlgManager::slotOnShowWaiting, unique);
    connect(login, &CLoginManager::sigHideWaiting, this, &CMainDlgManager::slotOnHideWaiting, unique);
    connect(login, &CLoginManager::sigWebView2Disabled, this, &CMainDlgManager::slotOnWebView2Disabled, unique);
    CCallController *call = CCallController::instance();
    connect(call, &CCallController::sigShowWaiting, this, &CMainDlgManager::slotOnShowWaiting, unique);
    connect(call, &CCallController::sigHideWaiting, this, &CMainDlgManager::slotOnHideWaiting, unique);
    connect(call, &CCallController::sigBringInputPdWidgetTop, this, &CMainDlgManager::slotBringInputPdWidgetTop,
            unique);
    connect(call, &CCallController::sigContentStreamStatusChanged, this,
            &CMainDlgManager::slotOnContentStreamStatusChanged, unique);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CMainDlgManager::slotOnLanguageChanged, unique);
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventDeliverFrame, this, &CMainDlgManager::slotOnDeliverFrame, unique);
    connectTray();
}

void CMainDlgManager::connectTray()
{
    if (!hasWidgets())
        return;
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool wanted = app && app->getEnableSystemTrayIcon();
    // A wanted icon may wait for a tray host that starts later; it answers clicks once it shows.
    CSystemTray *tray = wanted                           ? CSystemTray::instanceAwaitingHost()
                        : CSystemTray::isTrayAvailable() ? CSystemTray::instance()
                                                         : nullptr;
    if (!tray)
        return;
    // Clears every link from the tray to this object, so a repeated call does not double the
    // handlers, and an icon that is no longer wanted stops answering clicks.
    disconnect(tray, nullptr, this, nullptr);
    if (wanted) {
        connect(tray, &CSystemTray::signal_showWindow, this, &CMainDlgManager::slot_showWindow);
        connect(tray, &CSystemTray::signal_quitApp, this, &CMainDlgManager::slot_quitApp);
        connect(tray, &QSystemTrayIcon::activated, this, &CMainDlgManager::slot_Activated);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Hooks

bool CMainDlgManager::mandatoryUpdateStopsJoin()
{
    CDownloadThread *update = CDownloadThread::instance();
    update->runModal();
    return update->retModal();
}

void CMainDlgManager::closeAllModalDialogs()
{
    if (hasWidgets())
        CModualDlgsManager::closeAllModualDlgs(false);
}

void CMainDlgManager::startLogUpload()
{
    qInfo() << "log upload requested by:" << CCallController::instance()->getUploadLogFromUser();
    CUploadThread::instance()->Tstart();
}

bool CMainDlgManager::layoutCapacity(unsigned int num, bool single, models::LayoutCapacityAnswer &answer)
{
    const helpers::CVideoLayoutConfig *tables = helpers::CVideoLayoutConfig::instance();
    const helpers::LayoutCapacity capacity = tables->getMaxCellsByCount(num, single);
    // Negative counts become 0 before the cast; -1 would otherwise turn into a huge unsigned
    // number.
    answer.speakerMaxStreams = static_cast<unsigned int>(qMax(0, capacity.speakerMaxCells));
    answer.galleryMaxStreams = static_cast<unsigned int>(qMax(0, capacity.galleryMaxCells));
    const auto &gallery = helpers::CVideoLayoutConfig::s_galleryLayoutTypes;
    const auto &speaker = helpers::CVideoLayoutConfig::s_speakerLayoutTypes;
    // Copies the first entries of the table, up to the count; the bound keeps the end iterator
    // inside it, so a count of 9 with 5 entries copies 5. The order of the table therefore decides
    // which types are offered.
    answer.galleryTypes.assign(gallery.begin(),
                               gallery.begin() + qBound(0, capacity.galleryTypeCount, int(gallery.size())));
    answer.speakerTypes.assign(speaker.begin(),
                               speaker.begin() + qBound(0, capacity.speakerTypeCount, int(speaker.size())));
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Frames

int CMainDlgManager::frameKey(const zv::engine::ZVFrame &frame)
{
    // Local video shares one key and remote content another, whatever their stream index. Other
    // remote streams use their own index, which must stay clear of 600 and 601 or two streams
    // would replace each other's frames.
    if (!frame.isRemote)
        return kLocalVideoKey;
    if (frame.streamType == zv::engine::ZV_STREAM_CONTENT)
        return kRemoteContentKey;
    return frame.streamIndex;
}

void CMainDlgManager::slotOnDeliverFrame(zv::engine::ZVFrame frame)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Read again for each frame, so a changed render mode takes effect with the next one. Without
    // a configuration the last known mode stays.
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        m_nRenderMode = enums::renderModeFromIndex(config->m_iEffectiveRenderMode);
    const bool gpu = enums::isGpuDrawn(m_nRenderMode);
    const enums::CallStatus status = CCallController::instance()->getCallStatus();
    // Frames queued before the call ended are not kept: nothing would hand them back.
    const bool callRunning = status != enums::Ended && status != enums::Idle;
    // Any one of the three conditions means the frame is not kept. m_bReleased matters because a
    // frame stored after releaseEngines has emptied the map would have no engine left to go back
    // to.
    if (!gpu || m_bReleased || !callRunning) {
        // The renderer converts the frame during the emission; it goes back right after.
        emit sigDeliverFrame(frame);
        if (zv)
            zv->releaseFrame(frame);
        return;
    }
    const int key = frameKey(frame);
    auto it = m_mapFrames.find(key);
    if (it == m_mapFrames.end()) {
        m_mapFrames.insert(key, frame);
    } else {
        // The new frame enters the map before the old one goes back, so the map never refers to
        // pixels already returned. For stream 3, the second frame takes the entry and the first is
        // released.
        zv::engine::ZVFrame old = it.value();
        it.value() = frame;
        if (zv)
            zv->releaseFrame(old);
    }
    // Sent after the map is updated, so a receiver that reads getFrames finds this same frame. It
    // is not released here: the map holds it until its successor arrives or the frames are
    // released.
    emit sigDeliverFrame(frame);
}

void CMainDlgManager::releaseKeptFrames()
{
    qInfo() << "Call ended, release frames, size:" << m_mapFrames.size();
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Takes the lowest key first, so ordinary streams go before local video (600) and remote
    // content (601). The record is copied out, because removing the entry destroys the one in the
    // map.
    while (!m_mapFrames.isEmpty()) {
        const int key = m_mapFrames.firstKey();
        zv::engine::ZVFrame frame = m_mapFrames.first();
        qInfo() << "release:" << key << ", remote:" << frame.isRemote;
        if (zv)
            zv->releaseFrame(frame);
        qInfo() << "release done";
        m_mapFrames.remove(key);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Exit

void CMainDlgManager::slotMainDlgClose()
{
    exitApp();
}

void CMainDlgManager::exitApp()
{
    qInfo() << "zv_app::views::CMainDlgManager::exitApp";
    if (m_bReleased)
        return;
    closeAllModalDialogs();
    // The rest waits for the event loop, so the handler that asked for the exit can return before
    // windows are deleted.
    QTimer::singleShot(0, this, [this]() {
        // Several exit requests may be queued before the first one runs; the later ones stop here
        // once the release has begun.
        if (m_bReleased)
            return;
        CCallController *call = CCallController::instance();
        // Read when the posted step runs, after the dialogs were told to close. On a repeated exit
        // request the block below is skipped while leaveConfThread still returns a thread, so no
        // second leave is started.
        const enums::CallStatus status = call->getCallStatus();
        // Any call the engine knows of ends before the engine goes: joining, calling and ringing included.
        if (status != enums::Idle && status != enums::Ended && !(m_bExitStarted && call->leaveConfThread())) {
            // A call still ringing is declined by its number first; leaveConf then follows for
            // every state that gets here.
            if (status == enums::IncomingCall || status == enums::IncomingInvitation)
                call->declineIncommingCall(call->getConfNumber());
            call->leaveConf();
        }
        m_bExitStarted = true;
        // With nobody signed in there is nothing to log out, so the release runs at once within
        // this step.
        if (CLoginManager::instance()->getLoginStatus() != enums::LoggedIn) {
            releaseResourceAfterLogoutAndExit();
            return;
        }
        // A logout is already under way and will trigger the release itself; a second thread would
        // overwrite the pointer to the first.
        if (m_pLogoutThread)
            return;
        slotOnShowWaiting();
        CZVSdkManager *zv = CZVSdkManager::instance();
        // The logout may outlast this object, so the worker holds a guarded pointer that turns
        // null when the manager is destroyed.
        QPointer<CMainDlgManager> self(this);
        m_pLogoutThread = QThread::create([self, zv]() {
            qInfo() << "logout in thread:" << QThread::currentThreadId();
            if (zv)
                zv->logout();
            const bool interrupted = QThread::currentThread()->isInterruptionRequested();
            qInfo() << "logout done, isInterruptionRequested:" << interrupted
                    << ", thread id:" << QThread::currentThreadId();
            if (interrupted || !self) // let go by its owner, which deletes it once it has finished
                return;
            // Queued, so the release runs on the manager's thread: it deletes windows, which a
            // worker must not do. The worker ends right after posting, so the wait for it in the
            // release is short.
            QMetaObject::invokeMethod(self, "releaseResourceAfterLogoutAndExit", Qt::QueuedConnection);
        });
        m_pLogoutThread->start(QThread::InheritPriority);
    });
}

void CMainDlgManager::releaseResourceAfterLogoutAndExit()
{
    if (m_bReleased)
        return;
    // Set before anything else: from here on no frame is kept, and a further exit request or a
    // second call of this method returns at once.
    m_bReleased = true;
    if (m_pLogoutThread) {
        qInfo() << "delete logout thread";
        QThread *thread = m_pLogoutThread;
        m_pLogoutThread = nullptr;
        // deleteLater only posts the deletion, so the object is still valid for the wait below. By
        // the time the event loop deletes it the thread has finished; destroying a running QThread
        // would abort the program.
        thread->deleteLater();
        thread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    // The leave (and any join) must have left the engine before the engine is released.
    CCallController::instance()->waitForRequestThreads();
    qInfo() << "begin to release resource";
    // The log upload hands its package to the engine: it ends before the engine goes.
    CUploadThread::releaseInstance();
    releaseEngines();
    // Goes out after the engines are released but before the windows are deleted, so receivers
    // must not count on an engine any more.
    emit sigExitingApp();
    CDownloadThread::releaseInstance();
    qInfo() << "Exit app";
    slotOnHideWaiting();
    // setHomeDlg accepts any widget, and the window may already be gone; the cast gives null in
    // both cases and the step is skipped.
    if (auto *home = qobject_cast<CHomeDlg *>(m_pHomeDlg.data()))
        home->releaseResource();
    if (hasWidgets()) {
        // These are guarded pointers, each tested just before its delete: if one window was a
        // child of another deleted earlier, its pointer is null by then and it is not deleted
        // twice.
        if (m_pInputPdWidget)
            delete m_pInputPdWidget.data();
        if (m_pSettingWindow)
            delete m_pSettingWindow.data();
        if (m_pHomeDlg)
            delete m_pHomeDlg.data();
        delete CLoginDlg::s_pInstance;
        CLoginDlg::s_pInstance = nullptr;
        delete CLayoutBackgroundDlg::existingInstance();
        // The chat and caption windows live without a parent for the whole program; whatever they were shown
        // beside, they go with the other windows.
        CChatDlg::releaseInstance();
        if (OCRTextDlg *captions = OCRTextDlg::existingInstance()) {
            captions->setParent(nullptr);
            delete captions;
        }
        CSystemTray::releaseInstance();
    }
    // The configuration goes after every window that reads it: main releases it once the loop has ended.
    QCoreApplication::quit();
    // quit has no effect on a loop that has not started yet, so the timer repeats it each second
    // until the loop ends. The timer has no parent; releaseOnExit deletes it.
    if (!m_pExitTimer) {
        m_pExitTimer = new QTimer();
        connect(m_pExitTimer, &QTimer::timeout, this, &CMainDlgManager::slotOnExitAppAgain);
        m_pExitTimer->start(1000);
    }
}

void CMainDlgManager::slotOnExitAppAgain()
{
    QCoreApplication::quit();
}

void CMainDlgManager::releaseEngines()
{
    // Nothing may hold an engine frame once the engine is gone.
    if (!m_mapFrames.isEmpty())
        releaseKeptFrames();
    // The messaging session goes first: it still talks to the conference engine's events.
    CELoginManager::releaseinstance();
    // The check lets a repeated call pass when there is no manager left to release.
    if (CZVSdkManager::instance())
        CZVSdkManager::releaseInstance();
}

void CMainDlgManager::releaseOnExit()
{
    // Deleting a null pointer does nothing, so this also works when the exit never got as far as
    // creating the timer. After the reset below, screenSaver() returns null.
    delete m_pExitTimer;
    m_pExitTimer = nullptr;
    m_pScreenSaver.reset();
}

} // namespace views
} // namespace zv_app
