#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;

namespace zv_app {
namespace views {

// Fetches an update package, then its detached signature, into a private temporary folder of its own.
// Lives on the thread that made it; its two signals report to the update controller.
class CDownloadManager : public QObject
{
    Q_OBJECT
public:
    explicit CDownloadManager(QObject *parent = nullptr);
    ~CDownloadManager() override;

    // Queues a package address; the first one starts 10 ms later on the manager's thread.
    void append(const QUrl &url);
    // Where the signature of the next package is; empty: the package address + ".sig".
    void setSignatureUrl(const QUrl &url) { m_signatureUrl = url; }
    // The SHA-256 (hex) the next package must have, from the update answer's signed statement.
    void setExpectedSha256(const QString &sha256) { m_expectedSha256 = sha256; }
    QString expectedSha256() const { return m_expectedSha256; }
    void abort();
    // Drops a transfer in progress without reporting it and frees the network objects; on the manager's thread.
    void releaseNetwork();

    // The full path of the package file (empty before a transfer started).
    QString getFileName() const { return m_filePath; }
    QByteArray signature() const { return m_signature; }
    // The package stays on disk after the manager is gone (an installer was started with it).
    void keepPackage();

    // The package file's name for an address: "quorvane-update." + the address's extension, which must be one
    // the desktop installers take; empty when it is not.
    static QString saveFileName(const QUrl &url);

    static constexpr qint64 kMaxPackageBytes = 512LL * 1024 * 1024;
    static constexpr qint64 kMaxSignatureBytes = 64 * 1024;
    static constexpr int kMaxRedirects = 3;
    // A transfer that receives nothing for this long fails.
    static int transferTimeoutMs();
    static void setTransferTimeoutMsForTest(int ms); // 0: back to the default

signals:
    void signal_downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal, int time);
    void signal_finished(bool succeed);

private slots:
    void startNextDownload();
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinished();
    void downloadReadyRead();
    void signatureFinished();

private:
    QNetworkReply *get(const QUrl &url);
    void finish(bool succeed);

    QNetworkAccessManager *m_manager = nullptr;
    QList<QUrl> m_queue;
    QNetworkReply *m_current = nullptr;
    QFile m_output;
    QElapsedTimer m_elapsed;
    QString m_filePath;
    std::unique_ptr<QTemporaryDir> m_folder;
    QUrl m_packageUrl;
    QUrl m_signatureUrl;
    QString m_expectedSha256;
    QByteArray m_signature;
    bool m_tooLarge = false;
};

} // namespace views
} // namespace zv_app
