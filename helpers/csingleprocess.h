#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

namespace zv_app {
namespace platform {
class CInstanceLock;
}
namespace helpers {

// Keeps one running instance per user and carries a text message from a later instance to the first.
// On the way it sets up logging: the first instance writes "app.log", any other "app-conflict.log", through
// CPrivateLogAppender (files of the user alone, never opened through a link).
// The first instance listens on a per-user local socket; a peer of another user is refused.
class CSingleProcess : public QObject
{
    Q_OBJECT
public:
    // hEvent: the instance lock that main created (owned from now on; may be null when creating it
    // failed, then a lock file decides); bRunning: main found the lock held by another instance.
    CSingleProcess(int argc, char **argv, const char *uniqueKey, const QString &appPath,
                   platform::CInstanceLock *hEvent, bool bRunning, const QString &logPath, QObject *parent = nullptr);
    ~CSingleProcess() override;

    bool isRunning() const { return m_bRunning; }
    bool sendMessage(const QString &message);

    // Whether a received text may be handed on: "Activate", or "--url=" with a link of one of the
    // given schemes (case-sensitive, as the link parser matches them).
    static bool isAcceptableMessage(const QString &message, const QStringList &schemes);
    // The socket path a first instance listens on (per user).
    QString serverName() const;
    bool isListening() const;

    static void initLog(bool bConflicted, const QString &appPath, const QString &logPath);
    static void initLogProperties(const QString &propertiesPath, QList<QPair<QString, QString>> *properties,
                                  bool bConflicted, const QString &logPath);

    // Time a receiver waits for the sender to finish, and a sender for each step (ms).
    static int s_iIoTimeoutMs;
    static const int kMaxMessageBytes = 64 * 1024;

signals:
    void messageAvailable(QString message);

public slots:
    void receiveMessage();

private:
    void useSharedMemoryAsUniqueKey(const QString &logPath);
    void startServer();
    void finishReceiving(QLocalSocket *socket, bool timedOut);
    QStringList acceptedSchemes() const;

    bool m_bRunning = false;
    QString m_qstrUniqueKey;
    std::unique_ptr<QLockFile> m_pFallbackLock;
    QLocalServer *m_pLocalServer = nullptr;
    QString m_qstrAppPath;
    std::unique_ptr<platform::CInstanceLock> m_hEvent;
    const QString m_qstrNormalLogFileName = QStringLiteral("app.log");
    const QString m_qstrConflictLogFileName = QStringLiteral("app-conflict.log");
};

} // namespace helpers
} // namespace zv_app
