/*
 * Packs the client's logs on a worker thread and gives the zip to the engine to upload. Tstart()
 * gathers the description and contact texts on the calling thread, then starts the worker; run()
 * claims the shared upload slot, packs, connects to the engine's progress signal and sends. The
 * worker ends once the engine accepts the call, and slotUploadFeedback() later deletes the files
 * and frees the slot. Failure paths in run() after the claim free it themselves, or later uploads
 * would keep being refused.
 */
#include "views/services/cuploadthread.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/services/clogpackager.h"

#include <QDebug>

namespace zv_app {
namespace views {

namespace {
// Not guarded by a lock, so creating and releasing the instance belong on one thread.
CUploadThread *g_uploadThread = nullptr;

// strnlen stops at the field's size, so a record filled to the last byte without a terminating
// zero is not read past its end.
QString fromRecord(const char *text, size_t size)
{
    return QString::fromUtf8(text, static_cast<int>(::strnlen(text, size)));
}
} // namespace

CUploadThread::CUploadThread(QObject *parent)
    : QThread(parent)
{
    qDebug() << "CUploadThread";
}

CUploadThread::~CUploadThread()
{
    qDebug() << "~CUploadThread";
    // A QThread must not be destroyed while it runs, so the destructor first waits for the worker.
    Tquit();
    if (g_uploadThread == this)
        g_uploadThread = nullptr;
    qDebug() << "done";
}

CUploadThread *CUploadThread::instance()
{
    if (!g_uploadThread)
        g_uploadThread = new CUploadThread(nullptr);
    return g_uploadThread;
}

bool CUploadThread::hasInstance()
{
    return g_uploadThread != nullptr;
}

void CUploadThread::releaseInstance()
{
    delete g_uploadThread;
    g_uploadThread = nullptr;
}

void CUploadThread::initialize()
{
    qDebug() << "initialize";
}

QString CUploadThread::composeDescription(bool inConference, const QString &confNumber, const QString &requester)
{
    // Conference 1234 and requester bob give "<upload_log><1234><from=bob>"; outside a conference
    // the middle part is dropped.
    QString text = QStringLiteral("<upload_log>");
    if (inConference)
        text += QLatin1Char('<') + confNumber + QLatin1Char('>');
    return text + QStringLiteral("<from=") + requester + QLatin1Char('>');
}

QString CUploadThread::composeContact(bool inConference, const QString &displayName, const QString &userName,
                                      bool loggedIn, const QString &email)
{
    // A logged-in user with an email gives "name#email"; otherwise the name stands alone, without
    // a trailing '#'.
    QString text = inConference ? displayName : userName;
    if (loggedIn && !email.isEmpty())
        text += QLatin1Char('#') + email;
    return text;
}

void CUploadThread::Tstart()
{
    qDebug() << "Tstart";
    // Besides dropping the second request, this keeps m_content and m_contacts from being
    // rewritten while run() reads them.
    if (isRunning()) {
        qDebug() << "is running";
        return;
    }
    // Read here on the GUI thread, where these values change.
    models::CCallController *call = models::CCallController::instance();
    const bool inConference = call->isInConference();
    // The call controller keeps who asked for the logs when it knows it.
    const QString requester = call->getUploadLogFromUser();
    QString displayName;
    if (inConference && models::CZVSdkManager::instance())
        displayName = QString::fromStdString(models::CZVSdkManager::instance()->getDisplayName());
    const models::CLoginManager *login = models::CLoginManager::instance();
    const zv::engine::ZVUserInfo &user = login->getLoginUserInfo();
    m_content = composeDescription(inConference, call->getConfNumber(), requester);
    m_contacts = composeContact(inConference, displayName, fromRecord(user.username, sizeof user.username),
                                login->getLoginStatus() == enums::LoggedIn, fromRecord(user.email, sizeof user.email));
    start(QThread::InheritPriority);
}

void CUploadThread::Tquit()
{
    qDebug() << "Tquit";
    if (isRunning()) {
        // run() has no event loop for quit() to end, so wait() blocks until packing and the upload
        // call have returned.
        quit();
        wait();
    }
}

void CUploadThread::backupNeededLogFiles()
{
    CLogPackager(helpers::CUserConfigUtils::getUserConfigPath()).backupNeededLogFiles({});
}

void CUploadThread::removeTempFiles()
{
    // The zip name brings its own leading slash, so none is added. Both names come from the last
    // run().
    CLogPackager::removeTempFiles(helpers::CUserConfigUtils::getUserConfigPath() + m_zipFileName, m_tempDirPath);
}

void CUploadThread::run()
{
    qDebug() << "run";
    const int owner = CLogPackager::tryBeginUpload();
    if (owner == 0) {
        qDebug() << "another log upload has not finished, request dropped";
        return;
    }
    const CLogPackager::Result packed = CLogPackager(helpers::CUserConfigUtils::getUserConfigPath()).pack({});
    m_zipFileName = packed.zipFileName;
    m_tempDirPath = packed.tempDirPath;
    if (!packed.ok) {
        CLogPackager::endUpload(owner);
        return;
    }
    models::CZVSdkManager *engine = models::CZVSdkManager::instance();
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (!engine) {
        qWarning() << "no engine to upload with";
        removeTempFiles();
        CLogPackager::endUpload(owner);
        return;
    }
    // Set before connecting and sending, because the slot compares it to tell this upload's
    // outcome from the dialog's.
    m_owner = owner;
    // This object lives in the thread that created it, not in the worker, so the slot is run there
    // and still works after run() has returned.
    connect(engine, &models::CZVSdkManager::eventUploadFeedback, this, &CUploadThread::slotUploadFeedback,
            Qt::UniqueConnection);
    qDebug() << "description: " + m_content + ", contact: " + m_contacts;
    if (!engine->uploadFeedbackFiles(packed.zipPath, m_content, m_contacts, app ? app->getFeedbackAddress() : QString(),
                                     QStringLiteral(QV_VERSION))) {
        // No outcome will come for a refused call: free the upload for the next request.
        disconnect(engine, &models::CZVSdkManager::eventUploadFeedback, this, &CUploadThread::slotUploadFeedback);
        removeTempFiles();
        m_owner = 0;
        CLogPackager::endUpload(owner);
    }
}

void CUploadThread::slotUploadFeedback(int number)
{
    qDebug() << "progress:" << number;
    if (!CLogPackager::isUploadOwner(m_owner))
        return; // the feedback dialog's upload
    // 40 is mere progress and returns; 100 (success) and any negative number (failure) go on to
    // the cleanup.
    if (number >= 0 && number != 100)
        return;
    // The files go before the slot is freed: the next upload stages into the same folder, and a
    // late deletion could take its files.
    removeTempFiles();
    qDebug() << (number < 0 ? "Uploaded failed" : "Uploaded successfully");
    if (models::CZVSdkManager::instance())
        disconnect(models::CZVSdkManager::instance(), &models::CZVSdkManager::eventUploadFeedback, this,
                   &CUploadThread::slotUploadFeedback);
    CLogPackager::endUpload(m_owner);
    m_owner = 0;
}

} // namespace views
} // namespace zv_app
