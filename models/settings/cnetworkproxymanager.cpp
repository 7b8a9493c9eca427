/*
 * Turns the stored proxy settings into the application-wide QNetworkProxy. updateProxy sets the
 * proxy directly, except for SOCKS5 with a user name, which goes to setSocks5Proxy. That method
 * tries local ports in turn until startPrivoxySocks5Process has a child process answering on one,
 * then points Qt at it as an HTTP proxy. There is one child at a time, and each start first stops
 * the previous one. The wait for the child runs a nested event loop, so other code can call into
 * the manager during a start; m_bStarting and the repeated tests of m_pPrivoxyProcess deal with
 * that.
 */
#include "models/settings/cnetworkproxymanager.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkProxy>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace zv_app {
namespace models {

using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;

// All three limits are in milliseconds and apply to each port tried, so a search over several
// failing ports can take a multiple of them.
int CNetworkProxyManager::s_iStartTimeoutMs = 30000;
int CNetworkProxyManager::s_iCheckTimeoutMs = 1000;
int CNetworkProxyManager::s_iKillTimeoutMs = 30000;
QString CNetworkProxyManager::s_qstrProgramOverride;

namespace {

template <typename E>
const char *enumName(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    // valueToKey gives null for a value without a key, and the log stream needs a real string.
    return key ? key : "?";
}

// Lets the event loop run for a short while, so the GUI stays responsive during the check.
void pumpEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // Clicks and key presses wait, but timers and sockets are still served, so a slot may call
    // this manager before exec returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool portAccepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), quint16(port));
    // Waits up to 100 ms for the connection. The probe sends no data and is dropped at once.
    const bool ok = socket.waitForConnected(100);
    socket.abort();
    return ok;
}

bool portIsFree(int port)
{
    // The port counts as free if we can listen on it ourselves. The server closes on return, which
    // releases the port for the bridge.
    QTcpServer server;
    return server.listen(QHostAddress(QHostAddress::LocalHost), quint16(port));
}

} // namespace

CNetworkProxyManager *CNetworkProxyManager::instance()
{
    static CNetworkProxyManager s_instance;
    return &s_instance;
}

CNetworkProxyManager::CNetworkProxyManager(QObject *parent)
    : QObject(parent)
{
}

CNetworkProxyManager::~CNetworkProxyManager()
{
    qInfo() << "zv_app::models::CNetworkProxyManager::~CNetworkProxyManager";
    // Stops the bridge at program exit and so also deletes the configuration file with the
    // password.
    killPrivoxyProcess();
    qInfo() << "done";
}

QString CNetworkProxyManager::configFilePath()
{
    return CUserConfigUtils::getUserConfigPath() + QStringLiteral("/privoxy-config.txt");
}

QString CNetworkProxyManager::templateFilePath()
{
    return CUserConfigUtils::m_qstrAppPath + QStringLiteral("/privoxy/privoxy-config-template");
}

QString CNetworkProxyManager::privoxyProgram()
{
    if (!s_qstrProgramOverride.isEmpty())
        return s_qstrProgramOverride;
    const QString shipped = CUserConfigUtils::m_qstrAppPath + QStringLiteral("/privoxy/privoxy");
    // A missing file is not executable either, so this one test covers both cases. The system path
    // below is returned unchecked; if nothing is there, the start itself fails.
    if (QFileInfo(shipped).isExecutable())
        return shipped;
    return QStringLiteral("/usr/sbin/privoxy");
}

bool CNetworkProxyManager::isBridgeRunning() const
{
    // A process that is still starting counts as not running.
    return m_pPrivoxyProcess && m_pPrivoxyProcess->state() == QProcess::Running;
}

bool CNetworkProxyManager::updateProxy()
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (!config) {
        qWarning() << "No user configuration, proxy not applied";
        return false;
    }
    const int type = config->getProxyType();
    const QString host = config->getProxyHostName();
    const unsigned int port = config->getProxyPort();
    const QString user = config->getProxyUser();
    const QString password = config->getProxyPassword();
    qInfo() << "type:" << type << ", hostName:" << host << ", port:" << port << ", username:" << user;

    // Without a user name, SOCKS5 needs no bridge and is set directly below like the other types.
    if (type == QNetworkProxy::Socks5Proxy && !user.isEmpty())
        return setSocks5Proxy(host, int(port), user, password);

    // A bridge left from an earlier setting has no use once Qt connects directly.
    killPrivoxyProcess();
    QNetworkProxy proxy(QNetworkProxy::ProxyType(type), host, quint16(port), user, password);
    QNetworkProxy::setApplicationProxy(proxy);
    qInfo() << "QNetworkProxy::setApplicationProxy:" << type;
    return true;
}

bool CNetworkProxyManager::setSocks5Proxy(const QString &qstrProxyHost, int iProxyPort,
                                          const QString &qstrProxyUsername, const QString &qstrProxyPassword)
{
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // With the defaults the ports 61000 to 61009 are tried.
    const int start = app ? app->getPrivoxyPortStart() : 61000;
    const int count = app ? app->getPrivoxyPortCount() : 10;
    qInfo() << "iPrivoxyPortStart:" << start << ", iPrivoxyPortCount:" << count;

    QString reason;
    // Checked once before the loop, because a refused value would fail on every port in the same
    // way.
    const bool safe = isSafeBridgeSetting(qstrProxyHost, qstrProxyUsername, qstrProxyPassword, &reason);
    if (!safe)
        qWarning() << "Refused proxy setting for privoxy:" << reason;

    for (int i = 0; safe && i < count; ++i) {
        const int port = start + i;
        // Higher ports cannot become valid again: with start 65530 and count 10, the loop tries
        // 65530 to 65535 and stops.
        if (port <= 0 || port > 65535)
            break;
        if (startPrivoxySocks5Process(port, qstrProxyHost, iProxyPort, qstrProxyUsername, qstrProxyPassword)) {
            // Set after the bridge answers, so Qt is not sent to a dead port. No credentials are
            // given here, since the bridge adds them from its own configuration.
            QNetworkProxy::setApplicationProxy(
                QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(port)));
            qInfo() << "Privoxy started";
            qInfo() << "QNetworkProxy::setApplicationProxy: HttpProxy, listen host: 127.0.0.1, port:" << port;
            return true;
        }
    }
    killPrivoxyProcess();
    qInfo() << "Failed to start privoxy";
    // Replaces any earlier application proxy, which may point at the bridge just stopped.
    // Connections then go out directly, and the false result tells the caller that the setting is
    // not in force.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    qInfo() << "QNetworkProxy::setApplicationProxy: NoProxy";
    return false;
}

bool CNetworkProxyManager::startPrivoxySocks5Process(int iLocalListenPort, const QString &qstrProxyHost, int iProxyPort,
                                                     const QString &qstrProxyUsername, const QString &qstrProxyPassword)
{
    qInfo() << "iLocalListenPort:" << iLocalListenPort << ", qstrProxyHost:" << qstrProxyHost
            << ", iProxyPort:" << iProxyPort << ", qstrProxyUsername:" << qstrProxyUsername;
    // Comes before the checks, so a call that is then refused also leaves no bridge running.
    killPrivoxyProcess();

    QString reason;
    // Repeated here because this method is public and can be called without setSocks5Proxy.
    if (!isSafeBridgeSetting(qstrProxyHost, qstrProxyUsername, qstrProxyPassword, &reason)) {
        qWarning() << "Refused proxy setting for privoxy:" << reason;
        return false;
    }
    // Reached when a slot calls in during the event loop of an outer start. The kill above has
    // then already removed the outer call's process, which that call notices by the null pointer,
    // and both return false.
    if (m_bStarting) {
        qWarning() << "A privoxy start is already in progress";
        return false;
    }
    // Another listener on the port would answer our check in place of our own bridge.
    if (!portIsFree(iLocalListenPort)) {
        qInfo() << "Local port in use, skipped:" << iLocalListenPort;
        return false;
    }

    QFile templateFile(templateFilePath());
    if (!templateFile.open(QIODevice::ReadOnly)) {
        qInfo() << "Failed to open privoxy template";
        return false;
    }
    qInfo() << "Opened privoxy template";
    QByteArray raw = templateFile.readAll();
    // The template counts as text up to its first zero byte; what follows is dropped.
    const int zero = raw.indexOf('\0');
    if (zero >= 0)
        raw.truncate(zero);
    const QString logFile = CUserConfigUtils::getUserConfigPath() + QStringLiteral("/privoxy.log");
    const QString text = buildPrivoxyConfig(QString::fromLatin1(raw), logFile, iLocalListenPort, qstrProxyHost,
                                            iProxyPort, qstrProxyUsername, qstrProxyPassword);

    // The file holds the proxy password: private to the user, and removed when the bridge stops.
    QFile configFile(configFilePath());
    // Access is narrowed to the owner while the file is still empty, before the password is
    // written.
    if (!configFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !configFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        qInfo() << "failed to open privoxy config file";
        return false;
    }
    qInfo() << "write privoxy config file";
    configFile.write(text.toLocal8Bit());
    // Closing flushes the text to disk, so the child reads a complete file.
    configFile.close();

    m_bStarting = true;
    m_pPrivoxyProcess = new QProcess(this);
    const QString program = privoxyProgram();
    m_pPrivoxyProcess->setWorkingDirectory(CUserConfigUtils::m_qstrAppPath + QStringLiteral("/privoxy"));
    // The folder is absent when the system's privoxy is used, and the child needs a working
    // directory that exists.
    if (!QFileInfo(m_pPrivoxyProcess->workingDirectory()).isDir())
        m_pPrivoxyProcess->setWorkingDirectory(CUserConfigUtils::getUserConfigPath());
    // In the foreground privoxy logs to standard error: keep it in the bridge log.
    m_pPrivoxyProcess->setStandardErrorFile(logFile, QIODevice::Append);
    m_pPrivoxyProcess->setStandardOutputFile(QProcess::nullDevice());
    // With "--no-daemon" privoxy stays our direct child. If it detached itself, the process object
    // would report an exit and could no longer watch or kill it.
    m_pPrivoxyProcess->start(program, {QStringLiteral("--no-daemon"), configFilePath()}, QIODevice::ReadWrite);
    const bool started = m_pPrivoxyProcess->waitForStarted(s_iStartTimeoutMs);
    qInfo() << "privoxy:" << program << ", isStarted:" << started;
    if (!started) {
        m_bStarting = false;
        // Deletes the process object and the configuration file, so the next port starts afresh.
        killPrivoxyProcess();
        return false;
    }

    qInfo() << "begin to check privoxy process";
    // Ours counts as running when our own child is still alive and its port accepts a connection.
    QDeadlineTimer deadline(s_iCheckTimeoutMs);
    bool running = false;
    // The pointer is tested on each pass because events handled in pumpEvents may have led to
    // killPrivoxyProcess.
    while (m_pPrivoxyProcess && m_pPrivoxyProcess->state() == QProcess::Running) {
        if (portAccepts(iLocalListenPort)) {
            // The state is read again because the child may have ended while the connection was
            // being made.
            running = m_pPrivoxyProcess->state() == QProcess::Running;
            break;
        }
        // Tested after the probe, so the port is tried at least once even with a limit of 0.
        if (deadline.hasExpired())
            break;
        // Besides keeping the program responsive, the event loop lets QProcess notice that the
        // child has exited.
        pumpEvents(50);
    }
    m_bStarting = false;
    // A kill during the wait has already cleaned up, so there is nothing left to read or stop.
    if (!m_pPrivoxyProcess)
        return false;
    qInfo() << "found privoxy process:" << running << ", state:" << enumName(m_pPrivoxyProcess->state())
            << ", error:" << enumName(m_pPrivoxyProcess->error());
    if (running) {
        // The port is recorded on success alone; it stays 0 while no bridge has been confirmed.
        m_iLocalListenPort = iLocalListenPort;
        return true;
    }
    qWarning() << "Failed to start privoxy";
    killPrivoxyProcess();
    return false;
}

void CNetworkProxyManager::killPrivoxyProcess()
{
    if (!m_pPrivoxyProcess) {
        qInfo() << "m_pPrivoxyProcess is null";
        return;
    }
    qInfo() << "zv_app::models::CNetworkProxyManager::killPrivoxyProcess";
    QProcess *process = m_pPrivoxyProcess;
    // Cleared before the wait, since waitForFinished can emit signals. A slot that calls back in
    // then finds no process and returns instead of deleting it twice.
    m_pPrivoxyProcess = nullptr;
    process->kill();
    process->waitForFinished(s_iKillTimeoutMs);
    // Deleted now, not later: at shutdown no event loop may be left to do it.
    delete process;
    m_iLocalListenPort = 0;
    // Removed after the wait for the child, which takes the password off the disk.
    QFile::remove(configFilePath());
    qInfo() << "done";
}

bool CNetworkProxyManager::isSafeBridgeSetting(const QString &host, const QString &userName, const QString &password,
                                               QString *reason)
{
    // Returns the first problem found, or an empty string. These characters have a meaning in the
    // "user:password@host:port" line: a blank ends a field, "#" starts a comment, "@" ends the
    // credentials and ":" ends the user name. So "a:b" is refused as a user name but accepted as a
    // password.
    auto bad = [](const QString &value, bool colonAllowed) -> QString {
        for (const QChar c : value) {
            if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f)
                return QStringLiteral("blank or line break");
            if (c == QLatin1Char('@'))
                return QStringLiteral("\"@\"");
            if (c == QLatin1Char('#'))
                return QStringLiteral("\"#\"");
            if (!colonAllowed && c == QLatin1Char(':'))
                return QStringLiteral("\":\"");
        }
        return QString();
    };
    QString why;
    if (host.isEmpty())
        why = QStringLiteral("empty proxy host");
    else if (!bad(host, true).isEmpty() || host.contains(QLatin1Char('/')))
        why = QStringLiteral("proxy host contains a character that is not allowed");
    else if (!bad(userName, false).isEmpty())
        why = QStringLiteral("user name contains ") + bad(userName, false);
    else if (!bad(password, true).isEmpty())
        why = QStringLiteral("password contains ") + bad(password, true);
    // Also written on success, where it becomes empty.
    if (reason)
        *reason = why;
    return why.isEmpty();
}

QString CNetworkProxyManager::buildPrivoxyConfig(const QString &templateText, const QString &logFile,
                                                 int iLocalListenPort, const QString &proxyHost, int proxyPort,
                                                 const QString &userName, const QString &password)
{
    QString forward = QStringLiteral("forward-socks5   /               ");
    if (!userName.isEmpty())
        forward += userName + QLatin1Char(':') + password + QLatin1Char('@');
    // User "u", password "p", host "h" and port 1080 give "u:p@h:1080  ." after the "/" pattern,
    // which matches every URL. The final dot means that no further HTTP proxy follows.
    forward += proxyHost + QLatin1Char(':') + QString::number(proxyPort) + QStringLiteral("  .");
    QString text = templateText;
    text.replace(QStringLiteral("__LOG_FILE__"), QStringLiteral("logfile ") + logFile);
    // Listening on the loopback address keeps the bridge out of reach of other machines.
    text.replace(QStringLiteral("__LISTEN_ADDRESS__"),
                 QStringLiteral("listen-address  127.0.0.1:") + QString::number(iLocalListenPort));
    // Replaced last, so a placeholder name inside the user name or password is not expanded by the
    // other two replacements.
    text.replace(QStringLiteral("__FORWARD-SOCKS5__"), forward);
    return text;
}

} // namespace models
} // namespace zv_app
