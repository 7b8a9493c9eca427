// The call requests: joining (by number or through a location server), starting, leaving or ending a
// conference on their worker threads, answering a call, and the conference password prompt.
#include "models/call/ccallcontroller.h"
#include "models/call/ccallcontroller_p.h"

#include "helpers/cargumentredactor.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

namespace zv_app {
namespace models {

using namespace callcontroller_detail;

// ---------------------------------------------------------------------------------------------------------------
// Requests

bool CCallController::updateGateStops()
{
    // In embedded mode the window manager is not asked at all, so no update can hold up a join
    // there.
    if (isEmbedded())
        return false;
    IWindowManagerHooks *windows = IWindowManagerHooks::installed();
    // Without installed hooks the answer is false and the request goes ahead.
    return windows && windows->mandatoryUpdateStopsJoin();
}

// Joining, starting and submitting a password all call this first, so a prompt left from an
// earlier attempt does not stay over the new one. The flag is cleared before the signal, so a slot
// that calls back in here finds nothing left to hide.
void CCallController::hidePasswordPromptIfShown()
{
    if (!m_bPasswordPromptShown)
        return;
    m_bPasswordPromptShown = false;
    emit sigHidePasswordPrompt();
}

// Takes a password typed after the number: "8001*42" returns "8001" and sets the password to "42".
// Without a star the caller's password stays as it was. "8001*" replaces it with an empty one, and
// in "8001*42*7" the last part is dropped. value() gives an empty string for a missing part.
QString CCallController::splitNumberAndPassword(const QString &qstrNumber, QString &qstrPassword)
{
    if (!qstrNumber.contains(QLatin1Char('*')))
        return qstrNumber;
    const QStringList parts = qstrNumber.split(QLatin1Char('*'));
    qstrPassword = parts.value(1);
    return parts.value(0);
}

// The thread pointer doubles as the busy flag: the join and start requests set it and
// onJoinConfEnd clears it. True means the caller must return at once.
bool CCallController::refuseWhileJoinRuns(const char *request)
{
    if (!m_pLaunchConfThread)
        return false;
    // The running request's result belongs to it alone: a second one would be answered by the first's engine
    // call, so it is refused before it changes anything.
    qWarning() << request << "refused: a join or start request is still running";
    return true;
}

void CCallController::joinConf(const QString &qstrConfNumber, const QString &qstrDisplayName,
                               const QString &qstrPassword, int callType, int confNameType)
{
    // Only the part before the first star is logged, because a password may follow it.
    qInfo() << "qstrConfNumber:" << qstrConfNumber.section(QLatin1Char('*'), 0, 0)
            << ", qstrDisplayName:" << qstrDisplayName << ", callType:" << callType
            << ", confNameType:" << confNameType;
    if (refuseWhileJoinRuns("joinConf"))
        return;
    if (updateGateStops())
        return;
    hidePasswordPromptIfShown();
    setLoggedInUserImage();
    // The split below may overwrite this copy, so a password inside the number wins over the
    // separate argument.
    QString password = qstrPassword;
    m_qstrJoinConfNumber = splitNumberAndPassword(qstrConfNumber, password);
    // Zero means "leave the call type as it is", which lets acceptCommingCall keep the type the
    // incoming call came with.
    if (callType != 0)
        setCallType(callType);
    qInfo() << "joinConf confNumber:" << m_qstrJoinConfNumber
            << " password:" << helpers::CArgumentRedactor::mask(password);
    // When a call is answered, qstrConfNumber refers to this very field, so the argument must not
    // be read after this assignment.
    m_qstrConfNumber = m_qstrJoinConfNumber;
    m_qstrConfTitle.clear();
    m_qstrDisplayName = qstrDisplayName;
    // An incoming call or invitation keeps its status while it is being answered. Otherwise
    // callType 1 shows as Calling and every other value as Joining.
    if (m_callStatus != enums::IncomingCall && m_callStatus != enums::IncomingInvitation)
        setCallStatus(callType == 1 ? enums::Calling : enums::Joining);
    startJoinThread(m_qstrJoinConfNumber.toUtf8(), confNameType, qstrDisplayName, password.toUtf8(), callType);
}

// Runs the blocking engine call on a worker thread and brings its result back to onJoinConfEnd.
// The caller must have checked refuseWhileJoinRuns, since the thread pointer is overwritten here.
// The arguments are captured by value because the caller has returned long before the engine stops
// reading them.
void CCallController::startJoinThread(const QByteArray &number, int nameType, const QString &displayName,
                                      const QByteArray &password, int callType)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        qWarning() << "the engine is not initialised";
        // No thread exists yet, so this direct call just sets the status to Ended and returns.
        onJoinConfEnd(false);
        return;
    }
    QPointer<CCallController> self(this);
    QByteArray secret = password;
    m_pLaunchConfThread = QThread::create([self, zv, number, nameType, displayName, secret, callType]() mutable {
        qInfo() << "joinConference in thread:" << QThread::currentThreadId();
        const bool ok = zv->joinConference(number.constData(), nameType, displayName, secret.constData(), callType);
        wipe(secret);
        // A thread that was let go must not report: its late result would be taken for that of
        // whichever request m_pLaunchConfThread holds by then.
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "joinConference done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) // let go by its owner, which deletes it once it has finished
            return;
        // The call has to be queued. onJoinConfEnd waits for this thread to finish, so calling it
        // directly from here would make the thread wait for itself.
        QMetaObject::invokeMethod(self, "onJoinConfEnd", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pLaunchConfThread->start(QThread::InheritPriority);
}

// Works like startJoinThread but names the server and port to join through. Both keep their worker
// in m_pLaunchConfThread, so a join of one kind also blocks the other.
void CCallController::startLocationJoinThread(const QByteArray &server, int port, const QByteArray &number,
                                              int nameType, const QString &displayName, const QByteArray &password)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        qWarning() << "the engine is not initialised";
        onJoinConfEnd(false);
        return;
    }
    QPointer<CCallController> self(this);
    QByteArray secret = password;
    m_pLaunchConfThread = QThread::create([self, zv, server, port, number, nameType, displayName, secret]() mutable {
        qInfo() << "joinConferenceWithLocation in thread:" << QThread::currentThreadId();
        const bool ok = zv->joinConferenceWithLocation(server.constData(), static_cast<unsigned int>(port),
                                                       number.constData(), nameType, displayName, secret.constData());
        wipe(secret);
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "joinConferenceWithLocation done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) // let go by its owner, which deletes it once it has finished
            return;
        QMetaObject::invokeMethod(self, "onJoinConfEnd", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pLaunchConfThread->start(QThread::InheritPriority);
}

// Joins through a location server. The server, port, number and display name are kept in members
// because slotOnpdSureBtn repeats the join from them once the user has typed a password.
void CCallController::joinConfWithLocation(const QString &qstrLocationServer, int iPort, const QString &qstrConfNumber,
                                           const QString &qstrDisplayName, const QString &qstrPassword,
                                           int confNameType)
{
    qInfo() << "qstrLocationServer:" << qstrLocationServer << ", iPort:" << iPort
            << ", qstrConfNumber:" << qstrConfNumber.section(QLatin1Char('*'), 0, 0)
            << ", qstrDisplayName:" << qstrDisplayName << ", confNameType:" << confNameType;
    if (refuseWhileJoinRuns("joinConfWithLocation"))
        return;
    if (updateGateStops()) {
        // No join follows, so an anonymous login, finished or still under way, is set back to
        // NotLogin. A user with a real login keeps that status.
        CLoginManager *login = CLoginManager::instance();
        if (login->getLoginStatus() == enums::AnonymousLoggedIn || login->getLoginStatus() == enums::AnonymousLoggingIn)
            login->setLoginStatus(enums::NotLogin);
        return;
    }
    hidePasswordPromptIfShown();
    QString password = qstrPassword;
    m_qstrJoinConfNumber = splitNumberAndPassword(qstrConfNumber, password);
    qInfo() << "joinConfWithLocation confNumber:" << m_qstrJoinConfNumber
            << " password:" << helpers::CArgumentRedactor::mask(password);
    m_qstrLocationServer = qstrLocationServer;
    m_iLocationPort = iPort;
    m_qstrDisplayName = qstrDisplayName;
    setConfNumber(m_qstrJoinConfNumber);
    // Unlike joinConf, this sets Joining whatever the status was, and call type 0 replaces the
    // earlier type.
    setCallStatus(enums::Joining);
    setCallType(0);
    startLocationJoinThread(qstrLocationServer.toUtf8(), iPort, m_qstrJoinConfNumber.toUtf8(), confNameType,
                            qstrDisplayName, password.toUtf8());
}

void CCallController::launchConf(const QString &qstrConfNumber, const QString &qstrDisplayName, int callType,
                                 int confNameType)
{
    qInfo() << "qstrConfNumber:" << qstrConfNumber << ", qstrDisplayName:" << qstrDisplayName
            << ", callType:" << callType << ", confNameType:" << confNameType;
    if (refuseWhileJoinRuns("launchConf"))
        return;
    if (updateGateStops())
        return;
    // The title is translated and built from the display name: "Desk 4" gives "Desk 4's instant
    // meeting" in English.
    const QString title = tr("%1's instant meeting").arg(qstrDisplayName);
    hidePasswordPromptIfShown();
    setLoggedInUserImage();
    m_qstrConfNumber = qstrConfNumber;
    m_qstrConfTitle = title;
    m_qstrDisplayName = qstrDisplayName;
    // Here zero is a call type like the others and is set, whereas joinConf skips it.
    setCallType(callType);
    if (m_callStatus != enums::IncomingCall && m_callStatus != enums::IncomingInvitation)
        setCallStatus(enums::Joining);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        onJoinConfEnd(false);
        return;
    }
    QPointer<CCallController> self(this);
    // The UTF-8 copies are made before the thread starts and travel inside the lambda, so the
    // pointers handed to the engine stay valid for the whole call.
    const QByteArray name = qstrDisplayName.toUtf8();
    const QByteArray titleBytes = title.toUtf8();
    m_pLaunchConfThread = QThread::create([self, zv, confNameType, name, callType, titleBytes]() {
        qInfo() << "launchConference in thread:" << QThread::currentThreadId();
        // The conference gets its number from the server: the given one serves the views and the history.
        const bool ok =
            zv->launchConference("", confNameType, name.constData(), "", "", callType, titleBytes.constData());
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "launchConference done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) // let go by its owner, which deletes it once it has finished
            return;
        QMetaObject::invokeMethod(self, "onJoinConfEnd", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pLaunchConfThread->start(QThread::InheritPriority);
}

// Ends a join or start request. It arrives queued from the worker, or directly when there is no
// engine and hence no thread to clean up. Success changes no call status here; failure sets it to
// Ended.
void CCallController::onJoinConfEnd(bool bJoinConfOk)
{
    qInfo() << "bJoinConfOk:" << bJoinConfOk;
    // The thread pointer is still set at this point, so a new join made from within the status
    // change is refused.
    if (!bJoinConfOk)
        onJoinConfFailed();
    if (!m_pLaunchConfThread)
        return;
    qInfo() << "Begin to delete thread";
    QThread *thread = m_pLaunchConfThread;
    // Clearing the member is what allows the next join or start request.
    m_pLaunchConfThread = nullptr;
    // Deletion is left to the event loop, which does not run during the wait below, so the thread
    // object outlives that wait. The wait is short, as posting this call was the worker's last
    // step.
    thread->deleteLater();
    thread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    qInfo() << "End to delete thread";
}

void CCallController::onJoinConfFailed()
{
    qInfo() << "Failed to join conf and change call status to Ended";
    setCallStatus(enums::Ended);
}

void CCallController::leaveConf()
{
    qInfo() << "zv_app::models::CCallController::leaveConf";
    startLeaveThread(false);
}

void CCallController::terminateConference()
{
    qInfo() << "zv_app::models::CCallController::terminateConference";
    startLeaveThread(true);
}

// Leaves or ends the conference on a worker of its own, so it can run while a join is still in
// progress. A second request during a running one is ignored, as is a request without an engine,
// and neither shows the waiting sign.
void CCallController::startLeaveThread(bool bTerminate)
{
    if (m_pLeaveConfThread)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    // Paired with sigHideWaiting in onLeaveConfEnd. It goes out before the worker starts, so the
    // sign cannot be hidden before it was shown.
    emit sigShowWaiting();
    QPointer<CCallController> self(this);
    m_pLeaveConfThread = QThread::create([self, zv, bTerminate]() {
        qInfo() << "leaveConference in thread:" << QThread::currentThreadId();
        if (bTerminate)
            zv->terminateConference();
        else
            zv->leaveConference();
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "leaveConference done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) // let go by its owner, which deletes it once it has finished
            return;
        QMetaObject::invokeMethod(self, "onLeaveConfEnd", Qt::QueuedConnection);
    });
    m_pLeaveConfThread->start(QThread::InheritPriority);
}

// Cleans up the leave worker in the same order as onJoinConfEnd. The worker passes no result, so
// the waiting sign goes away however the engine call turned out, and the call status is not
// touched here.
void CCallController::onLeaveConfEnd()
{
    qInfo() << "zv_app::models::CCallController::onLeaveConfEnd";
    if (m_pLeaveConfThread) {
        QThread *thread = m_pLeaveConfThread;
        m_pLeaveConfThread = nullptr;
        thread->deleteLater();
        thread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    qInfo() << "begin hide waiting";
    emit sigHideWaiting();
}

// Blocks until both workers are done, with no time limit, then runs onJoinConfEnd and
// onLeaveConfEnd, which clear the thread pointers. Call it on the controller's own thread, because
// posted events can only be delivered there.
void CCallController::waitForRequestThreads()
{
    // The threads end with a queued call back here; waiting for them means their engine call has returned.
    if (m_pLaunchConfThread) {
        qInfo() << "wait for the join thread";
        m_pLaunchConfThread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    if (m_pLeaveConfThread) {
        qInfo() << "wait for the leave thread";
        m_pLeaveConfThread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    // Deliver their results now, while the engine still exists.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CCallController::acceptCommingCall()
{
    qInfo() << "zv_app::models::CCallController::acceptCommingCall";
    // Type 0 and the kept incoming status make joinConf treat this as an answer rather than a new
    // call. The stored number is passed by reference and is overwritten inside joinConf.
    joinConf(m_qstrConfNumber, CLoginManager::instance()->getDisplayName(), m_qstrConfPassword, 0, 1);
}

// Only tells the engine; the call status stays as it is. The temporary UTF-8 copy lives until the
// engine call returns.
void CCallController::declineIncommingCall(const QString &qstrCallId)
{
    qInfo() << "declineIncommingCall:" << qstrCallId;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->declineIncommingCall(qstrCallId.toUtf8().constData());
}

// Repeats the last join with the password the user typed, using the number, name and server
// remembered from that attempt. If another request is running, the refusal comes first and the
// prompt stays open.
void CCallController::slotOnpdSureBtn(QString qstrPassword)
{
    qInfo() << "zv_app::models::CCallController::slotOnpdSureBtn";
    if (refuseWhileJoinRuns("slotOnpdSureBtn"))
        return;
    hidePasswordPromptIfShown();
    setCallStatus(enums::Joining);
    setCallType(0);
    QByteArray password = qstrPassword.toUtf8();
    // Only a full login joins by number. Every other status, an anonymous login included, goes
    // through the remembered location server.
    if (CLoginManager::instance()->getLoginStatus() == enums::LoggedIn)
        startJoinThread(m_qstrJoinConfNumber.toUtf8(), 1, m_qstrDisplayName, password, 0);
    else
        startLocationJoinThread(m_qstrLocationServer.toUtf8(), m_iLocationPort, m_qstrJoinConfNumber.toUtf8(), 1,
                                m_qstrDisplayName, password);
    wipe(password);
}

// Gives up the join when the user closes the prompt. The hide signal is sent without looking at
// the flag, unlike in hidePasswordPromptIfShown.
void CCallController::slotOnPdCloseBtn()
{
    qInfo() << "zv_app::models::CCallController::slotOnPdCloseBtn";
    setCallStatus(enums::Ended);
    m_bPasswordPromptShown = false;
    emit sigHidePasswordPrompt();
    // The embedding program gets its reply before the logout below.
    if (isEmbedded()) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->mfwSendMsg(CMeetingFrameWorkCallBackManager::passwordCancelledReply().constData());
    }
    // A finished anonymous login is given up along with the join; a full login stays.
    if (CLoginManager::instance()->getLoginStatus() == enums::AnonymousLoggedIn)
        CLoginManager::instance()->logout();
}

} // namespace models
} // namespace zv_app
