/*
 * Downloads one package over HTTP into a temporary folder and then its signature into memory,
 * driven by Qt's event loop. startNextDownload() takes an address, checks it, opens the output
 * file and starts the transfer, whose data is written to disk as it arrives. A good package leads
 * to the signature request, and both stages hand their result to finish(), which emits the final
 * signal. m_current holds the one reply in flight, and the handlers clear it before anything else.
 */
#include "views/services/cdownloadmanager.h"

#include "platform/ctlstrust.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>

namespace zv_app {
namespace views {

namespace {
constexpr int kDefaultTransferTimeoutMs = 30000;
std::atomic<int> g_transferTimeoutMs{0};
const char kUserAgent[] = "Mozilla/5.0 (compatible; Zelvio)";
// What the desktop installers of the supported systems open.
const char *const kAllowedExtensions[] = {"deb"};
} // namespace

CDownloadManager::CDownloadManager(QObject *parent)
    : QObject(parent)
{
}

CDownloadManager::~CDownloadManager()
{
    qDebug() << "~CDownloadManager";
    releaseNetwork();
    // Closed here because members are destroyed in reverse order: m_folder, which deletes its
    // directory unless keepPackage() was called, goes before m_output.
    m_output.close();
}

int CDownloadManager::transferTimeoutMs()
{
    const int t = g_transferTimeoutMs.load();
    // Zero or a negative override means the default, 30000 ms.
    return t > 0 ? t : kDefaultTransferTimeoutMs;
}

void CDownloadManager::setTransferTimeoutMsForTest(int ms)
{
    g_transferTimeoutMs.store(ms);
}

void CDownloadManager::append(const QUrl &url)
{
    if (m_queue.isEmpty())
        QTimer::singleShot(10, this, &CDownloadManager::startNextDownload);
    m_queue.append(url);
}

void CDownloadManager::abort()
{
    // The reply emits finished() on abort, so a cancelled transfer goes through its usual handler
    // and is reported as a failure. With no reply in flight this does nothing.
    if (m_current)
        m_current->abort();
}

void CDownloadManager::releaseNetwork()
{
    if (m_current) {
        // Disconnecting comes first: abort() emits finished(), which would otherwise run a handler
        // and report the dropped transfer.
        m_current->disconnect(this);
        m_current->abort();
        m_current = nullptr;
    }
    delete m_manager;
    // get() creates a new manager when it finds null here.
    m_manager = nullptr;
}

void CDownloadManager::keepPackage()
{
    // Applies to the current folder only; the next download makes a new one that is removed
    // automatically again.
    if (m_folder)
        m_folder->setAutoRemove(false);
}

QString CDownloadManager::saveFileName(const QUrl &url)
{
    // The query plays no part and case is ignored: a path of /pkg/App.DEB gives
    // "quorvane-update.deb", while /pkg/app.tar.gz has the suffix "gz" and gives an empty name.
    const QString name = QFileInfo(url.path(QUrl::FullyDecoded)).fileName();
    const QString suffix = QFileInfo(name).suffix().toLower();
    for (const char *allowed : kAllowedExtensions)
        if (suffix == QLatin1String(allowed))
            return QStringLiteral("quorvane-update.") + suffix;
    return QString();
}

QNetworkReply *CDownloadManager::get(const QUrl &url)
{
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    // A redirect from https to http is refused and ends the request with an error.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setTransferTimeout(transferTimeoutMs());
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
    return m_manager->get(request);
}

void CDownloadManager::startNextDownload()
{
    if (m_queue.isEmpty())
        return;
    m_packageUrl = m_queue.takeFirst();
    m_signature.clear();
    m_tooLarge = false;
    platform::CTlsTrust::installConfiguredRootCA();

    const QString name = saveFileName(m_packageUrl);
    const QString scheme = m_packageUrl.scheme().toLower();
    if (name.isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        // User info and query are left out of the log, since they can carry credentials.
        qWarning() << "refused package address:" << m_packageUrl.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        // Reported from the event loop, like a transfer's end.
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    // A private folder (owner only) per download and a name of our own: nothing another user of the shared
    // temporary folder prepared can be overwritten or swapped in.
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/quorvane-update-XXXXXX"));
    // An invalid folder gives an empty path, which the check below turns into a failed download.
    m_filePath = m_folder->isValid() ? m_folder->filePath(name) : QString();
    qDebug() << "Save upgrade package to:" << m_filePath;
    m_output.setFileName(m_filePath);
    if (m_filePath.isEmpty() || !m_output.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning() << "Failed to open file" << m_filePath;
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    m_current = get(m_packageUrl);
    connect(m_current, &QNetworkReply::downloadProgress, this, &CDownloadManager::downloadProgress);
    connect(m_current, &QNetworkReply::finished, this, &CDownloadManager::downloadFinished);
    connect(m_current, &QNetworkReply::readyRead, this, &CDownloadManager::downloadReadyRead);
    m_elapsed.start();
}

void CDownloadManager::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    emit signal_downloadProgress(bytesReceived, bytesTotal, static_cast<int>(m_elapsed.elapsed()));
}

void CDownloadManager::downloadReadyRead()
{
    if (!m_current)
        return;
    const QByteArray data = m_current->readAll();
    if (m_output.size() + data.size() > kMaxPackageBytes) {
        // Set before abort(), because downloadFinished() runs inside that call and reads the flag.
        // A package of exactly kMaxPackageBytes still passes; the chunk that would cross the limit
        // is not written.
        m_tooLarge = true;
        m_current->abort();
        return;
    }
    m_output.write(data);
}

void CDownloadManager::downloadFinished()
{
    QNetworkReply *reply = m_current;
    m_current = nullptr;
    if (!reply)
        return;
    // Picks up bytes that arrived after the last readyRead.
    if (!m_tooLarge && reply->error() == QNetworkReply::NoError)
        m_output.write(reply->readAll());
    m_output.close();
    // A reply without an HTTP status gives 0 here and so fails the test for 200.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = true;
    // Tested first, because the abort also leaves an error on the reply and would be logged as a
    // cancelled transfer.
    if (m_tooLarge) {
        qWarning() << "Failed to download: the package is larger than" << kMaxPackageBytes << "bytes";
        ok = false;
    } else if (reply->error() != QNetworkReply::NoError) {
        qWarning() << "Failed to download, code: "
                   << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error())
                   << ", error: " << reply->errorString();
        ok = false;
    } else if (status != 200) {
        qWarning() << "Failed to download, status:" << status;
        ok = false;
    }
    // Deleted later, since the reply is still emitting the signal that called this slot.
    reply->deleteLater();
    if (!ok) {
        finish(false);
        return;
    }
    const QUrl signatureUrl =
        m_signatureUrl.isEmpty() ? QUrl(m_packageUrl.toString() + QStringLiteral(".sig")) : m_signatureUrl;
    m_current = get(signatureUrl);
    connect(m_current, &QNetworkReply::finished, this, &CDownloadManager::signatureFinished);
}

void CDownloadManager::signatureFinished()
{
    QNetworkReply *reply = m_current;
    m_current = nullptr;
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // One byte more than the limit is requested so that an oversized body shows: 65536 bytes are
    // accepted, 65537 are refused.
    const QByteArray body = reply->read(kMaxSignatureBytes + 1);
    const bool ok = reply->error() == QNetworkReply::NoError && status == 200 && !body.isEmpty() &&
                    body.size() <= kMaxSignatureBytes;
    if (!ok)
        qWarning() << "Failed to download the signature, status:" << status << ", error:" << reply->errorString();
    else
        m_signature = body;
    reply->deleteLater();
    finish(ok);
}

// Success means that both the package and its signature arrived; neither is checked against the
// other here. After a failure m_filePath still names the removed file, so the signal's flag
// decides whether it can be used.
void CDownloadManager::finish(bool succeed)
{
    if (!succeed && m_folder) {
        // Nothing half-received stays behind.
        m_output.close();
        m_folder.reset();
    }
    emit signal_finished(succeed);
}

} // namespace views
} // namespace zv_app
