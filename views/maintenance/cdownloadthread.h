#pragma once

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>

class QTimer;

namespace zv_app {
namespace views {

class CDownloadManager;
class CUpdateMessageWidget;

// The update controller: checks the update server on a thread of its own, announces a newer version through
// the update prompt, downloads the package on request and hands it, once its signature verifies, to the
// desktop's installer. Only what the server signed decides: an offer counts when its statement (version,
// SHA-256, file name; CUpdateStatement) verifies against the deployment's key and its version is newer than the
// running client, and a package is installed only when its bytes have the signed SHA-256. Before a meeting is joined or
// started the call controller asks it with runModal() and retModal() whether the join must stop. One object in the
// process (instance()), owned by the GUI thread.
class CDownloadThread : public QThread
{
    Q_OBJECT
public:
    // Mode bits: 1 checks the server, 2 announces and offers the download.
    enum Mode { CheckOnly = 1, AnnounceOnly = 2, CheckAndAnnounce = 3 };

    explicit CDownloadThread(QObject *parent = nullptr);
    ~CDownloadThread() override;

    // The one controller, created (without parent) on first use; releaseInstance() deletes it.
    static CDownloadThread *instance();
    static bool hasInstance();
    static void releaseInstance();

    void Tstart(int mode);
    void Tquit();
    // The blocking announcement before a meeting: shows the prompt modally when an update is known.
    void runModal();
    // True only when the last blocking announcement ended with the user choosing to install.
    bool retModal();

    // The client's own version.
    static QString clientVersion();
    // Whether the server's version is newer than the client's (parts compared as numbers, a part that is no
    // number counting as 0; with equal common parts the longer version is newer).
    static bool isNewerVersion(const QString &serverVersion, const QString &ownVersion);
    // The update address built from the five application-configuration keys.
    static QString updateUrl();

    // What tests and the About page read.
    bool needUpdate() const { return m_needUpdate.load(); }
    QString version() const;
    QString downloadUrl() const;
    CUpdateMessageWidget *messageWidget() const;
    CDownloadManager *downloadManager() const;
    bool isModal() const { return m_modal; }

    static constexpr int kCheckIntervalMs = 300000;

signals:
    void signal_updateMessage(bool toUpdate);

public slots:
    void slot_updateMessage(bool toUpdate);
    void slot_checkForUpdateLoop();
    void slot_DownLoad();
    void slot_Cancel();
    void slot_Yes();
    void slot_No();
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal, int time);
    void downloadFinished(bool succeed);

protected:
    void run() override;

private:
    void checkForUpdate();
    void downloadPhase();
    CDownloadManager *createManager();
    // Hands the offered package's address, signature address and signed SHA-256 to the manager and starts it.
    void startDownload(CDownloadManager *manager);
    void releaseManager();
    void releasePrompt();
    void closePromptLater();

    mutable QMutex m_resultMutex; // guards m_version, m_downurl, m_sigurl and m_sha256, written by the update thread
    QString m_version;            // the signed statement's version
    QString m_downurl;
    QString m_sigurl;
    QString m_sha256; // the signed statement's SHA-256 of the package
    QMutex m_mutex;   // guards m_download
    std::atomic<bool> m_needUpdate{false};
    bool m_download = false;
    std::atomic<bool> m_quit{false};
    QTimer *m_checkTimer = nullptr;
    int m_mode = CheckAndAnnounce;
    bool m_modal = false;
    bool m_modalResult = false;
    QPointer<CDownloadManager> m_downloadManager;
    QPointer<CUpdateMessageWidget> m_updateMessageWidget;
};

} // namespace views
} // namespace zv_app
