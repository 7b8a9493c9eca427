#pragma once

#include <QObject>
#include <QString>

class QProcess;

namespace zv_app {
namespace models {

// Applies the user's proxy setting to the process's Qt networking. A SOCKS5 proxy with a user name
// is reached through a local Privoxy bridge (HTTP on 127.0.0.1) that this manager starts and stops.
class CNetworkProxyManager : public QObject
{
    Q_OBJECT
public:
    static CNetworkProxyManager *instance();

    bool updateProxy();
    bool setSocks5Proxy(const QString &qstrProxyHost, int iProxyPort, const QString &qstrProxyUsername,
                        const QString &qstrProxyPassword);
    bool startPrivoxySocks5Process(int iLocalListenPort, const QString &qstrProxyHost, int iProxyPort,
                                   const QString &qstrProxyUsername, const QString &qstrProxyPassword);
    void killPrivoxyProcess();

    bool isBridgeRunning() const;
    int localListenPort() const { return m_iLocalListenPort; }
    QProcess *privoxyProcess() const { return m_pPrivoxyProcess; }

    // The generated configuration: the template with its three placeholders replaced.
    static QString buildPrivoxyConfig(const QString &templateText, const QString &logFile, int iLocalListenPort,
                                      const QString &proxyHost, int proxyPort, const QString &userName,
                                      const QString &password);
    // False (with the reason) for values that would break or inject a configuration line.
    static bool isSafeBridgeSetting(const QString &host, const QString &userName, const QString &password,
                                    QString *reason);
    static QString configFilePath();
    static QString templateFilePath();
    // The bridge program: "<program folder>/privoxy/privoxy" when shipped, else the system's privoxy.
    static QString privoxyProgram();

    // Timing and program hooks for tests.
    static int s_iStartTimeoutMs;
    static int s_iCheckTimeoutMs;
    static int s_iKillTimeoutMs;
    static QString s_qstrProgramOverride;

private:
    explicit CNetworkProxyManager(QObject *parent = nullptr);
    ~CNetworkProxyManager() override;

    QProcess *m_pPrivoxyProcess = nullptr;
    int m_iLocalListenPort = 0;
    bool m_bStarting = false;
};

} // namespace models
} // namespace zv_app
