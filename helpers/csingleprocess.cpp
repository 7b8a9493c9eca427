/*
 * Decides whether this process is the first instance and passes text from a later instance to the
 * first over a local socket. The constructor takes the verdict from the instance lock, or from a
 * lock file if that lock is unusable, sets up logging to match and, in a first instance, starts
 * the server. A later instance calls sendMessage(), which writes the text and closes the
 * connection; the close marks the end of the message. On the other side receiveMessage() gathers
 * the pieces per socket, and finishReceiving() checks the whole text before messageAvailable is
 * emitted. Both ends refuse a peer that runs as another user.
 */
#include "helpers/csingleprocess.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/clogsetup.h"
#include "helpers/cprivatelogappender.h"
#include "platform/cinstancelock.h"
#include "platform/clocalpeer.h"

#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>

#include <unistd.h>

namespace zv_app {
namespace helpers {

namespace {
const char kVersion[] = QV_VERSION;
// The state of a connection is kept in dynamic properties of its socket, so that simultaneous
// senders do not mix and the state disappears with the socket.
const char kBufferProperty[] = "qv_message_buffer";
const char kDoneProperty[] = "qv_message_done";
} // namespace

int CSingleProcess::s_iIoTimeoutMs = 1000;

CSingleProcess::CSingleProcess(int argc, char **argv, const char *uniqueKey, const QString &appPath,
                               platform::CInstanceLock *hEvent, bool bRunning, const QString &logPath, QObject *parent)
    : QObject(parent),
      m_qstrUniqueKey(QString::fromLatin1(uniqueKey)),
      m_qstrAppPath(appPath),
      m_hEvent(hEvent)
{
    const int handle = m_hEvent ? m_hEvent->handle() : -1;
    qInfo() << "zv_app::helpers::CSingleProcess::CSingleProcess"
            << "unique key:" << m_qstrUniqueKey << ", app path:" << m_qstrAppPath << ", app running:" << bRunning
            << ", unique handle:" << handle;

    // bRunning counts only with a valid lock. Without one the lock file decides, and it may give a
    // different answer than the caller did.
    if (!m_hEvent || !m_hEvent->isValid()) {
        useSharedMemoryAsUniqueKey(logPath);
    } else if (bRunning) {
        m_bRunning = true;
        initLog(true, m_qstrAppPath, logPath);
        qInfo() << "===================== Conflicted App is starting, version:" << kVersion << "=====================";
    } else {
        initLog(false, m_qstrAppPath, logPath);
        qInfo() << "===================== App is starting, version:" << kVersion << "=====================";
        m_bRunning = false;
        startServer();
    }

    // Again, now into the configured log.
    qInfo() << "zv_app::helpers::CSingleProcess::CSingleProcess"
            << "unique key:" << m_qstrUniqueKey << ", app path:" << m_qstrAppPath << ", app running:" << bRunning
            << ", unique handle:" << handle;
    // Logged after initLog(), so the arguments reach the configured log. Each passes through the
    // redactor first, since a command line can carry a link with credentials.
    qInfo() << "argc:" << argc;
    for (int i = 0; i < argc; ++i)
        qInfo() << "argv"
                << "[" << i << "]:" << CArgumentRedactor::redact(QString::fromLocal8Bit(argv[i]));
}

CSingleProcess::~CSingleProcess()
{
    qInfo() << "zv_app::helpers::CSingleProcess::~CSingleProcess";
    if (m_hEvent) {
        qInfo() << "close unique handle:" << m_hEvent->handle();
        m_hEvent.reset();
    } else {
        qInfo() << "detach shared memory";
        if (m_pFallbackLock && m_pFallbackLock->isLocked()) {
            m_pFallbackLock->unlock();
            qInfo() << "shared memory detached";
        } else if (m_pFallbackLock) {
            qInfo() << "Failed to detach shared memory";
        }
        m_pFallbackLock.reset();
    }
    if (!m_bRunning && m_pLocalServer) {
        qInfo() << "stop listen";
        m_pLocalServer->close();
    }
    qInfo() << "done";
}

// Sender and listener find each other through this path alone, so both instances must be started
// with the same unique key.
QString CSingleProcess::serverName() const
{
    return platform::CInstanceLock::socketPath(m_qstrUniqueKey);
}

bool CSingleProcess::isListening() const
{
    return m_pLocalServer && m_pLocalServer->isListening();
}

void CSingleProcess::useSharedMemoryAsUniqueKey(const QString &logPath)
{
    // Without the instance lock, a lock file with stale-owner detection decides. (A System V segment
    // would survive a crash and turn every later start into a second instance.)
    const QString lockPath =
        QDir::tempPath() + QStringLiteral("/%1-%2.fallback.lock").arg(m_qstrUniqueKey).arg(::getuid());
    m_pFallbackLock.reset(new QLockFile(lockPath));
    // Zero switches off expiry by age, so a long-running first instance keeps its lock. QLockFile
    // still takes over a lock whose owning process is gone.
    m_pFallbackLock->setStaleLockTime(0);
    // LockFailedError means that another process holds the lock. Other errors, such as a folder
    // that cannot be written, say nothing about a second instance and lead to the branch below.
    if (!m_pFallbackLock->tryLock(0) && m_pFallbackLock->error() == QLockFile::LockFailedError) {
        m_bRunning = true;
        initLog(true, m_qstrAppPath, logPath);
        qInfo() << "===================== Conflicted App is starting, version:" << kVersion << "=====================";
        return;
    }
    initLog(false, m_qstrAppPath, logPath);
    qInfo() << "===================== App is starting, version:" << kVersion << "=====================";
    m_bRunning = false;
    // The lock file could not be made at all. The program goes on as a first instance but without
    // a server, so later instances cannot reach it.
    if (!m_pFallbackLock->isLocked()) {
        qInfo() << "Unable to create single instance.";
        return;
    }
    startServer();
}

void CSingleProcess::startServer()
{
    m_pLocalServer = new QLocalServer(this);
    // Only this user may connect; the socket lies in the user's private runtime folder as well.
    m_pLocalServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pLocalServer, &QLocalServer::newConnection, this, &CSingleProcess::receiveMessage);
    // A crashed first instance leaves its socket file behind; we hold the instance lock, so no live
    // instance can own it.
    QLocalServer::removeServer(serverName());
    // A failure here is not fatal: the instance runs on, isListening() stays false, and later
    // instances fail to connect.
    if (!m_pLocalServer->listen(serverName()))
        qWarning() << "Failed to listen on local server:" << m_pLocalServer->errorString();
}

// Blocks the caller. Connecting, writing and disconnecting may each take up to s_iIoTimeoutMs,
// about 3 seconds together at the default of 1000. A first instance gets false at once, as it has
// nobody to send to.
bool CSingleProcess::sendMessage(const QString &message)
{
    if (!m_bRunning)
        return false;
    QLocalSocket socket(this);
    socket.connectToServer(serverName(), QIODevice::WriteOnly);
    if (!socket.waitForConnected(s_iIoTimeoutMs)) {
        qWarning() << "waitForConnected error:" << socket.errorString().toLatin1();
        return false;
    }
    // The message may carry a meeting link with its password or token: only our own first instance gets it.
    if (!platform::CLocalPeer::isSameUser(socket.socketDescriptor())) {
        qWarning() << "Refused to send to a listener of another user, uid:"
                   << platform::CLocalPeer::peerUid(socket.socketDescriptor());
        socket.abort();
        return false;
    }
    socket.write(message.toUtf8());
    // The wait also returns false if the data has already gone out, so it is a failure only while
    // bytes are still left.
    if (!socket.waitForBytesWritten(s_iIoTimeoutMs) && socket.bytesToWrite() > 0) {
        qWarning() << "waitForBytesWritten error:" << socket.errorString().toLatin1();
        return false;
    }
    // The receiver treats the disconnect as the end of the text. True means that the bytes were
    // handed over; whether the first instance accepted them is not reported back.
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(s_iIoTimeoutMs);
    return true;
}

void CSingleProcess::receiveMessage()
{
    if (!m_pLocalServer)
        return;
    // One newConnection signal may stand for several waiting connections, hence the loop.
    while (QLocalSocket *socket = m_pLocalServer->nextPendingConnection()) {
        if (!platform::CLocalPeer::isSameUser(socket->socketDescriptor())) {
            qWarning() << "Refused a message from another user, uid:"
                       << platform::CLocalPeer::peerUid(socket->socketDescriptor());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Read until the sender disconnects: a long text may arrive in several pieces.
        QPointer<QLocalSocket> guard(socket);
        // Appends whatever has arrived to the buffer on the socket. The guard turns null once the
        // socket is deleted, and the done mark stops late signals from adding to a closed case.
        auto collect = [this, guard]() {
            if (!guard || guard->property(kDoneProperty).toBool())
                return;
            QByteArray buffer = guard->property(kBufferProperty).toByteArray();
            buffer += guard->readAll();
            // Exactly 65536 bytes still pass; one more drops the whole message.
            if (buffer.size() > kMaxMessageBytes) {
                qWarning() << "Single instance message too long, dropped";
                // Set before abort(), which can emit disconnected and so lead straight back into
                // this code.
                guard->setProperty(kDoneProperty, true);
                guard->abort();
                guard->deleteLater();
                return;
            }
            guard->setProperty(kBufferProperty, buffer);
        };
        connect(socket, &QLocalSocket::readyRead, this, collect);
        connect(socket, &QLocalSocket::disconnected, this, [this, guard, collect]() {
            // Picks up bytes that arrived together with the close before the message is judged.
            collect();
            if (guard)
                finishReceiving(guard, false);
        });
        // One deadline for the whole message, counted from here and not restarted by new data. As
        // a child of the socket the timer goes away with it.
        auto *timer = new QTimer(socket);
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this, guard]() {
            if (guard)
                finishReceiving(guard, true);
        });
        timer->start(s_iIoTimeoutMs);
        // Data, and even the disconnect, may have arrived before the signals were connected. No
        // further signal would come for them, so both are checked by hand.
        collect();
        if (socket->state() == QLocalSocket::UnconnectedState)
            finishReceiving(socket, false);
    }
}

// Ends a connection exactly once, whether the disconnect or the timer comes first. A timed-out
// text is thrown away even if part of it arrived.
void CSingleProcess::finishReceiving(QLocalSocket *socket, bool timedOut)
{
    if (socket->property(kDoneProperty).toBool())
        return;
    socket->setProperty(kDoneProperty, true);
    if (timedOut) {
        qWarning() << "waitForReadyRead error:" << socket->errorString().toLatin1();
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Decoded only when complete, as a multi-byte UTF-8 character may have been split between two
    // pieces.
    const QString message = QString::fromUtf8(socket->property(kBufferProperty).toByteArray());
    socket->deleteLater();
    if (!isAcceptableMessage(message, acceptedSchemes())) {
        qWarning() << "Ignored single instance message:" << CArgumentRedactor::redact(message.left(256));
        return;
    }
    emit messageAvailable(message);
}

QStringList CSingleProcess::acceptedSchemes() const
{
    QStringList schemes;
    if (CAppConfigUtils *app = CAppConfigUtils::instance()) {
        schemes << app->getURLProtocol() << app->getURLProtocol2();
    }
    // Removes the entries of protocols that are not configured. If none remain, "Activate" is the
    // one message that still gets through.
    schemes.removeAll(QString());
    return schemes;
}

bool CSingleProcess::isAcceptableMessage(const QString &message, const QStringList &schemes)
{
    if (message == QLatin1String("Activate"))
        return true;
    const QString prefix = QStringLiteral("--url=");
    if (!message.startsWith(prefix) || message.contains(QLatin1Char('\n')) || message.contains(QLatin1Char('\r')) ||
        message.contains(QChar(0)))
        return false;
    for (const QString &scheme : schemes) {
        if (!scheme.isEmpty() && message.midRef(prefix.size()).startsWith(scheme + QLatin1String("://")))
            return true;
    }
    return false;
}

// If the property file cannot be read, the list stays empty and is passed to configure() like
// that.
void CSingleProcess::initLog(bool bConflicted, const QString &appPath, const QString &logPath)
{
    CLogSetup::configureBasic();
    const QString propertiesPath = appPath + QStringLiteral("/log4qt_win.properties");
    QList<QPair<QString, QString>> properties;
    initLogProperties(propertiesPath, &properties, bConflicted, logPath);
    CLogSetup::configure(properties);
    CLogSetup::installMessageHandler();
}

// The output list is assigned at the very end, so it is left untouched if the file cannot be
// opened or parsed.
void CSingleProcess::initLogProperties(const QString &propertiesPath, QList<QPair<QString, QString>> *properties,
                                       bool bConflicted, const QString &logPath)
{
    bool opened = false;
    QList<QPair<QString, QString>> read;
    const bool ok = CLogSetup::readPropertyFile(propertiesPath, &read, &opened);
    if (!opened) {
        qDebug() << "Failed to open log conf file";
        return;
    }
    if (!ok) {
        qDebug() << "Failed to load log conf file";
        return;
    }
    for (auto &p : read) {
        qDebug() << "Key: " << p.first << ", Value: " << p.second;
        // Expanded before the log file entry is replaced, so a placeholder-like text in logPath
        // itself stays as it is.
        p.second = CLogSetup::expandPlaceholders(p.second);
        // The file's own path is ignored. With logPath "/tmp/logs" a first instance gets
        // "/tmp/logs/app.log" and a later one "/tmp/logs/app-conflict.log", so the two do not
        // write into the same log.
        if (p.first == QLatin1String("log4j.appender.dest.file")) {
            p.second = logPath + QLatin1Char('/') +
                       (bConflicted ? QStringLiteral("app-conflict.log") : QStringLiteral("app.log"));
            CLogSetup::setLogFilePath(p.second);
        } else if (p.first == QLatin1String("log4j.appender.dest")) {
            // Whatever file appender the file names, the log is written privately and never through a link.
            p.second = QLatin1String(CPrivateLogAppender::kClassName);
        }
        qDebug() << "Key1: " << p.first << ", Value1: " << p.second;
    }
    *properties = read;
}

} // namespace helpers
} // namespace zv_app
