/*
 * Takes an update from the check to the installer across two threads. run() executes on the update
 * thread, while the slots run on the GUI thread that owns this object, so signals emitted in run()
 * reach them through the event queue. In the ordinary flow run() checks, announces, polls
 * m_download until the user asks for the package, then serves the transfer in an event loop. In
 * the blocking flow runModal() starts no run: prompt and transfer share the caller's thread. In
 * both, Tquit() comes before releaseManager(), because only a finished run has handed the manager
 * back.
 */
#include "views/maintenance/cdownloadthread.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "views/services/cdownloadmanager.h"
#include "views/services/cupdategetjson.h"
#include "views/services/cupdatelauncher.h"
#include "views/maintenance/cupdatemessagewidget.h"
#include "views/services/cupdatesignature.h"
#include "views/services/cupdatestatement.h"
#include "views/base/alertdlg.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QTimer>

namespace zv_app {
namespace views {

namespace {
// Set by instance() and cleared by the destructor as well, so a direct delete leaves no dangling
// pointer. No lock guards it.
CDownloadThread *g_downloadThread = nullptr;
} // namespace

CDownloadThread::CDownloadThread(QObject *parent)
    : QThread(parent)
{
    // Has no parent, so the destructor must dispose of it. The first Tstart() starts it; creating
    // the controller alone triggers no check.
    m_checkTimer = new QTimer();
    m_checkTimer->setInterval(kCheckIntervalMs);
    m_checkTimer->setSingleShot(false);
    connect(m_checkTimer, &QTimer::timeout, this, &CDownloadThread::slot_checkForUpdateLoop);
    // run() emits this signal on the update thread, so Qt queues the call and the prompt is
    // created on the GUI thread, where widgets must live.
    connect(this, &CDownloadThread::signal_updateMessage, this, &CDownloadThread::slot_updateMessage);
}

CDownloadThread::~CDownloadThread()
{
    qDebug() << "~CDownloadThread";
    m_checkTimer->stop();
    m_checkTimer->deleteLater();
    // run() works on members of this object, and a QThread must not be destroyed while it runs, so
    // the run is waited for before the rest is released.
    Tquit();
    releaseManager();
    releasePrompt();
    if (g_downloadThread == this)
        g_downloadThread = nullptr;
    qDebug() << "done";
}

CDownloadThread *CDownloadThread::instance()
{
    if (!g_downloadThread)
        g_downloadThread = new CDownloadThread(nullptr);
    return g_downloadThread;
}

bool CDownloadThread::hasInstance()
{
    return g_downloadThread != nullptr;
}

void CDownloadThread::releaseInstance()
{
    delete g_downloadThread;
    g_downloadThread = nullptr;
}

QString CDownloadThread::clientVersion()
{
    return QStringLiteral(QV_VERSION);
}

CUpdateMessageWidget *CDownloadThread::messageWidget() const
{
    return m_updateMessageWidget;
}

CDownloadManager *CDownloadThread::downloadManager() const
{
    return m_downloadManager;
}

QString CDownloadThread::version() const
{
    // The copy is made under the lock because checkForUpdate() may be writing on the update
    // thread. A failed check leaves the earlier text in place, so a filled version does not by
    // itself mean that an update is on offer.
    QMutexLocker lock(&m_resultMutex);
    return m_version;
}

QString CDownloadThread::downloadUrl() const
{
    QMutexLocker lock(&m_resultMutex);
    return m_downurl;
}

bool CDownloadThread::isNewerVersion(const QString &serverVersion, const QString &ownVersion)
{
    if (serverVersion.isEmpty() || ownVersion.isEmpty() || serverVersion == ownVersion)
        return false;
    const QStringList server = serverVersion.split(QLatin1Char('.'));
    const QStringList own = ownVersion.split(QLatin1Char('.'));
    // The first differing part decides: 5.10.0 against 5.9.3 compares 10 with 9 and is newer,
    // where a text comparison would say the opposite. If the common parts agree, only extra parts
    // on the server's side count: 5.1.0 is newer than 5.1, but 5.1 is not newer than 5.1.0.
    const int n = qMin(server.size(), own.size());
    for (int i = 0; i < n; ++i) {
        const qlonglong s = server.at(i).toLongLong(); // not a number: 0
        const qlonglong o = own.at(i).toLongLong();
        if (s != o)
            return s > o;
    }
    return server.size() > n;
}

QString CDownloadThread::updateUrl()
{
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (!app)
        return QStringLiteral("///");
    QString last = app->getSoftwareUpdateAppInfo();
    // With prefix "a" and info "b" the last segment becomes "a.b"; without a prefix it is "b",
    // with no leading dot.
    if (!app->getSoftwareUpdateAppInfoPrefix().isEmpty())
        last = app->getSoftwareUpdateAppInfoPrefix() + QLatin1Char('.') + last;
    return app->getSoftwareUpdateAddress() + QLatin1Char('/') + app->getSoftwareUpdateFlag() + QLatin1Char('/') +
           app->getSoftwareUpdateBundleId() + QLatin1Char('/') + last;
}

void CDownloadThread::Tstart(int mode)
{
    qDebug() << "mode: " << mode;
    // A run that waits for the user's click or carries a download also counts as running, so the
    // periodic check gives way to it. The announcing modes go on and replace the current run.
    if (mode == CheckOnly && isRunning()) {
        qDebug() << "thread is running, do not check";
        return;
    }
    // Starting an active QTimer would begin its interval of 300000 ms (5 minutes) anew, so
    // frequent calls could keep putting off the next check.
    if (!m_checkTimer->isActive()) {
        qDebug() << "check-update timer start";
        m_checkTimer->start();
    }
    Tquit();
    m_mode = mode;
    m_modal = false;
    m_modalResult = false;
    // Cleared here, while no run is active, so a stop request made during the run is never lost.
    m_quit = false;
    start(QThread::InheritPriority);
}

// Returns once the run is over. It takes two signals: m_quit ends the polling loop in run(), and
// quit() ends the event loop in downloadPhase(). checkForUpdate() looks at neither, so a stop
// during the request waits for it to return. Must not be called on the update thread, which cannot
// wait for itself.
void CDownloadThread::Tquit()
{
    qDebug() << "m_quit:" << m_quit.load() << ", isRunning" << isRunning();
    m_quit = true;
    if (isRunning()) {
        quit();
        wait();
    }
    qDebug() << "done. m_quit:" << m_quit.load() << ", isRunning" << isRunning();
}

// Blocks while the prompt is open and returns at once if the last check found nothing newer. The
// old prompt is released, not reused, because showMessage() turns modal only from the non-modal
// state a new window has.
void CDownloadThread::runModal()
{
    Tquit();
    releaseManager();
    releasePrompt();
    m_mode = AnnounceOnly;
    m_modal = true;
    m_modalResult = false;
    slot_updateMessage(m_needUpdate.load());
}

bool CDownloadThread::retModal()
{
    qDebug() << "ret: " << m_modalResult;
    return m_modalResult;
}

void CDownloadThread::slot_checkForUpdateLoop()
{
    qDebug() << "check for update";
    // A check now would end the announcement on screen (and a blocking one would lose its answer).
    if (m_updateMessageWidget && m_updateMessageWidget->isVisible()) {
        qDebug() << "an announcement is open, do not check";
        return;
    }
    Tstart(CheckOnly);
}

void CDownloadThread::checkForUpdate()
{
    // Withdraws an earlier offer until this check has succeeded. On a failure serverVersion stays
    // empty, which isNewerVersion() answers with false.
    m_needUpdate = false;
    const QString url = updateUrl();
    qDebug() << "Update Url: " << url;
    CUpdateGetJson request;
    bool ok = request.sendRequest(url);
    qDebug() << "request app info:" << ok;
    QString serverVersion;
    if (ok) {
        // The answer's own VERSION and SHA256 are unsigned: an offer is what the deployment's key signed.
        const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
        CUpdateStatement statement;
        QString why;
        ok = CUpdateStatement::verify(request.getStatement(), request.getStatementSignature(),
                                      app ? app->getSoftwareUpdatePublicKey() : QString(), &statement, &why);
        if (ok && !statement.namesPackageAt(QUrl(request.getDownloadUrl(), QUrl::TolerantMode))) {
            ok = false;
            why = QStringLiteral("the download address does not name the signed package");
        }
        if (ok) {
            // The four fields change under one lock, so startDownload() cannot pair the address of
            // one offer with the checksum of another.
            QMutexLocker lock(&m_resultMutex);
            m_version = statement.version;
            m_downurl = request.getDownloadUrl();
            m_sigurl = request.getSignatureUrl();
            m_sha256 = statement.sha256;
            serverVersion = m_version;
            qDebug() << "m_version:" << m_version << ", m_downurl:" << m_downurl;
        } else {
            qWarning() << "no update offered:" << why;
        }
    }
    m_needUpdate = isNewerVersion(serverVersion, clientVersion());
}

void CDownloadThread::run()
{
    // With mode 3 both bit tests pass. Mode 1 ends after the check, and mode 2 skips it and
    // announces what an earlier run left in m_needUpdate.
    if (m_mode & CheckOnly)
        checkForUpdate();
    if (!(m_mode & AnnounceOnly))
        return;
    {
        QMutexLocker lock(&m_mutex);
        // Must precede the announcement: cleared later, it could wipe out a click on the new
        // prompt; left set, it would start a download without a click.
        m_download = false;
    }
    emit signal_updateMessage(m_needUpdate.load());
    if (!m_needUpdate.load() || m_quit.load())
        return;
    // The run stays here while the offer is open and looks at the flag about every 10 ms. The lock
    // covers the read but not the sleep, so slot_DownLoad() is not held up.
    while (!m_quit.load()) {
        bool download = false;
        {
            QMutexLocker lock(&m_mutex);
            download = m_download;
        }
        if (download) {
            downloadPhase();
            break;
        }
        QThread::msleep(10);
    }
}

CDownloadManager *CDownloadThread::createManager()
{
    // Created without a parent because this object lives on the GUI thread and Qt allows no parent
    // from another thread. The manager belongs to the thread that calls here: the update thread in
    // downloadPhase(), the GUI thread in the blocking flow.
    auto *manager = new CDownloadManager(nullptr);
    connect(manager, &CDownloadManager::signal_downloadProgress, this, &CDownloadThread::downloadProgress);
    connect(manager, &CDownloadManager::signal_finished, this, &CDownloadThread::downloadFinished);
    return manager;
}

void CDownloadThread::startDownload(CDownloadManager *manager)
{
    QString url, sig, sha256;
    {
        QMutexLocker lock(&m_resultMutex);
        url = m_downurl;
        sig = m_sigurl;
        sha256 = m_sha256;
    }
    // Signature address and checksum are set before append() queues the package, so the manager
    // already holds them when the transfer begins.
    manager->setSignatureUrl(QUrl(sig, QUrl::TolerantMode));
    manager->setExpectedSha256(sha256);
    manager->append(QUrl(url, QUrl::TolerantMode));
}

void CDownloadThread::downloadPhase()
{
    CDownloadManager *manager = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_downloadManager)
            m_downloadManager = createManager();
        manager = m_downloadManager;
    }
    startDownload(manager);
    // Gives objects on this thread an event loop, which also delivers the abort queued by
    // slot_Cancel(). Tquit() ends it.
    exec();
    // The run ends: a transfer still running is dropped, and the manager goes to the GUI thread, where the
    // controller releases it (deferred deletes on a finished thread would never run).
    if (manager->thread() == QThread::currentThread()) {
        manager->releaseNetwork();
        manager->moveToThread(qApp->thread());
    }
}

void CDownloadThread::releaseManager()
{
    QMutexLocker lock(&m_mutex);
    if (m_downloadManager) {
        // Stops further signals, but calls already queued are still delivered; downloadFinished()
        // recognises those by their sender.
        m_downloadManager->disconnect(this);
        m_downloadManager->deleteLater();
        m_downloadManager = nullptr;
    }
}

void CDownloadThread::releasePrompt()
{
    if (m_updateMessageWidget) {
        CUpdateMessageWidget *prompt = m_updateMessageWidget;
        // Cleared before the window closes, so code running during the close finds no prompt. The
        // delete is deferred because the caller may be inside one of the prompt's click handlers.
        m_updateMessageWidget = nullptr;
        prompt->disconnect(this);
        prompt->closeWindow();
        prompt->deleteLater();
    }
}

void CDownloadThread::closePromptLater()
{
    // Called from the prompt's own click handlers: it is released once the handler has returned.
    releasePrompt();
}

void CDownloadThread::slot_updateMessage(bool toUpdate)
{
    qDebug() << "toUpdate:" << toUpdate;
    if (!toUpdate)
        return;
    // An existing prompt is reused and showMessage() resets it. Connecting only on creation keeps
    // each slot from running twice per click.
    if (!m_updateMessageWidget) {
        m_updateMessageWidget = new CUpdateMessageWidget(nullptr);
        connect(m_updateMessageWidget, &CUpdateMessageWidget::signal_DownLoad, this, &CDownloadThread::slot_DownLoad);
        connect(m_updateMessageWidget, &CUpdateMessageWidget::signal_Cancel, this, &CDownloadThread::slot_Cancel);
        connect(m_updateMessageWidget, &CUpdateMessageWidget::signal_Yes, this, &CDownloadThread::slot_Yes);
        connect(m_updateMessageWidget, &CUpdateMessageWidget::signal_No, this, &CDownloadThread::slot_No);
    }
    const QString text =
        m_modal ? tr("The current version is too low, please click Download button to install the latest version.")
                : tr("The latest software is found (%1)").arg(version());
    // Keep the prompt alive through a blocking show even when a handler inside it releases the pointer.
    QPointer<CUpdateMessageWidget> prompt = m_updateMessageWidget;
    prompt->showMessage(text, m_modal);
}

void CDownloadThread::slot_DownLoad()
{
    qDebug() << "download";
    // In the blocking flow no run is there to see m_download, so the transfer starts here and
    // lives on the event loop of the prompt's exec().
    if (m_modal) {
        CDownloadManager *manager = nullptr;
        {
            QMutexLocker lock(&m_mutex);
            if (!m_downloadManager)
                m_downloadManager = createManager();
            manager = m_downloadManager;
        }
        startDownload(manager);
        return;
    }
    QMutexLocker lock(&m_mutex);
    m_download = true;
}

void CDownloadThread::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal, int time)
{
    if (m_updateMessageWidget)
        m_updateMessageWidget->downloadProgress(bytesReceived, bytesTotal, time);
}

void CDownloadThread::downloadFinished(bool succeed)
{
    qDebug() << "succeed" << succeed;
    // A report from a manager already released (a restarted or ended announcement) changes nothing.
    if (sender() && sender() != m_downloadManager.data()) {
        qDebug() << "report of a released download, ignored";
        return;
    }
    if (m_updateMessageWidget)
        m_updateMessageWidget->downfinish(succeed);
    if (m_downloadManager && !succeed) {
        // Offers the package again without another check, since m_needUpdate still holds. The old
        // manager goes first, so the next attempt gets a new one.
        Tquit();
        releaseManager();
        Tstart(AnnounceOnly);
    }
}

void CDownloadThread::slot_Yes()
{
    qDebug() << "yes";
    Tquit();
    QString path;
    QByteArray signature;
    QString expectedSha256;
    {
        QMutexLocker lock(&m_mutex);
        // Read after Tquit(), when no run is using the manager, and copied before its release. The
        // checksum is the one this manager was given at the start, so it belongs to this file.
        if (m_downloadManager) {
            path = m_downloadManager->getFileName();
            signature = m_downloadManager->signature();
            expectedSha256 = m_downloadManager->expectedSha256();
        }
    }
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    QString why;
    bool verified = !path.isEmpty() && CUpdateSignature::verifyFile(
                                           path, signature, app ? app->getSoftwareUpdatePublicKey() : QString(), &why);
    // The bytes must be the package the signed statement describes, not merely some package the key signed.
    if (verified && (expectedSha256.isEmpty() || CUpdateStatement::sha256OfFile(path) != expectedSha256)) {
        verified = false;
        why = QStringLiteral("the package's SHA-256 is not the signed one");
    }
    bool started = false;
    bool noInstaller = false;
    if (verified) {
        const CUpdateLauncher::Command command =
            CUpdateLauncher::installerCommand(helpers::COperatingSystem::instance()->getOSType(), path);
        noInstaller = command.program.isEmpty();
        if (noInstaller) {
            qWarning() << "no package installer found, the package stays at" << path;
        } else {
            qDebug() << "startDetached:" << command.program << command.arguments;
            started = CUpdateLauncher::launch(command);
        }
        // The installer reads the package later; without one, the user installs it by hand.
        if (started || noInstaller) {
            QMutexLocker lock(&m_mutex);
            if (m_downloadManager)
                m_downloadManager->keepPackage();
        }
    } else {
        qWarning() << "update package refused:" << why;
    }
    releaseManager();
    closePromptLater();
    // Records the user's choice, not the outcome: a refused package also yields true. Setting it
    // after closing the prompt is in time, because the prompt's exec() cannot return before this
    // handler does.
    if (m_modal)
        m_modalResult = true;
    // Shown once the prompt's click handler has returned: the prompt is released by then.
    if (!verified) {
        QTimer::singleShot(0, this, [] {
            AlertDlg::showOkAlert(QApplication::activeWindow(), tr("Prompt"),
                                  tr("The update package could not be verified and was not installed."));
        });
    } else if (noInstaller) {
        const QString where = QDir::toNativeSeparators(path);
        // The lambda runs after this slot has returned, so it keeps its own copy of the path. With
        // this as context, Qt drops the call if the controller is deleted first.
        QTimer::singleShot(0, this, [where] {
            AlertDlg::showOkAlert(
                QApplication::activeWindow(), tr("Prompt"),
                tr("No package installer was found on this system. The update package is at %1").arg(where));
        });
    } else if (!started) {
        qWarning() << "Failed to startDetached";
        QTimer::singleShot(0, this, [] {
            AlertDlg::showOkAlert(QApplication::activeWindow(), tr("Prompt"), tr("Failed to execute upgrade."));
        });
    }
}

void CDownloadThread::slot_No()
{
    qDebug() << "no";
    // m_modalResult is left false, so retModal() reports that the user did not choose to install.
    Tquit();
    releaseManager();
    closePromptLater();
}

void CDownloadThread::slot_Cancel()
{
    qDebug() << "cancel";
    if (!m_modal) {
        {
            QMutexLocker lock(&m_mutex);
            m_download = false;
        }
        m_quit = true;
        CDownloadManager *manager = nullptr;
        {
            QMutexLocker lock(&m_mutex);
            manager = m_downloadManager;
        }
        // m_quit ends a run that is still polling, but one inside exec() does not look at it, so
        // there the manager itself is told to abort and the prompt stays open for now.
        if (isRunning() && manager) {
            qDebug() << "abort manager";
            // The manager lives on the update thread: the abort runs there.
            QMetaObject::invokeMethod(manager, &CDownloadManager::abort, Qt::QueuedConnection);
        } else if (m_updateMessageWidget) {
            qDebug() << "close message widget";
            closePromptLater();
        } else {
            qWarning() << "m_updateMessageWidget is null";
        }
    } else if (m_downloadManager) {
        qDebug() << "modal: re start";
        // Starts the offer over with a new prompt, nested inside the old prompt's click handler.
        // The outer runModal() changes nothing once its own prompt returns, so retModal() gives
        // the inner answer.
        runModal();
    } else if (m_updateMessageWidget) {
        qDebug() << "modal: close message widget";
        closePromptLater();
    } else {
        qWarning() << "modal: m_updateMessageWidget is null";
    }
    qDebug() << "done";
}

} // namespace views
} // namespace zv_app
