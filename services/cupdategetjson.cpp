/*
 * Fetches a small JSON answer over HTTP and keeps its platform, version, download and signature
 * addresses in members. The call looks synchronous to its caller but spins a nested event loop
 * until the reply finishes, grows too large or times out. The members are written only after each
 * check has passed, so a failed request leaves the earlier values in place.
 */
#include "services/cupdategetjson.h"

#include "platform/ctlstrust.h"

#include <QDebug>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <atomic>

namespace zv_app {
namespace views {

namespace {
constexpr int kDefaultTimeoutMs = 10000;
// Zero or less means no override, so timeoutMs() falls back to the default.
std::atomic<int> g_timeoutMs{0};
} // namespace

CUpdateGetJson::CUpdateGetJson(QObject *parent)
    : QObject(parent)
{
}

int CUpdateGetJson::timeoutMs()
{
    const int t = g_timeoutMs.load();
    return t > 0 ? t : kDefaultTimeoutMs;
}

void CUpdateGetJson::setTimeoutMsForTest(int ms)
{
    g_timeoutMs.store(ms);
}

bool CUpdateGetJson::sendRequest(const QString &url)
{
    platform::CTlsTrust::installConfiguredRootCA();
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, true);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QNetworkReply *reply = m_manager.get(request);

    QByteArray body;
    bool tooLarge = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // The loop is the context object, so this connection ends with it and the lambda cannot run
    // later on locals that are gone. The size is checked on each arrival, which stops a huge
    // answer before it is complete.
    connect(reply, &QNetworkReply::readyRead, &loop, [&]() {
        body += reply->readAll();
        if (body.size() > kMaxAnswerBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    qDebug() << "loop begin";
    timer.start(timeoutMs());
    // A reply that is already finished will not signal again, and the loop would then sit until
    // the timeout.
    if (!reply->isFinished())
        loop.exec();
    qDebug() << "loop end";
    const bool finished = reply->isFinished();
    if (finished && !tooLarge)
        body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    // Status and error are copied before this, since aborting an unfinished reply sets its error
    // to a cancelled operation.
    reply->abort();
    reply->deleteLater();

    qDebug() << "Url return : " << QString::fromUtf8(body.left(4096));
    if (!finished || tooLarge) {
        qWarning() << (tooLarge ? "answer larger than" : "no complete answer within")
                   << (tooLarge ? kMaxAnswerBytes : timeoutMs());
        return false;
    }
    if (error != QNetworkReply::NoError || status != 200) {
        qWarning() << "update check failed, status:" << status << ", error:" << error << errorText;
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        qWarning() << "answer is no JSON:" << parseError.errorString();
        return false;
    }
    // JSON that is not an object gives an empty object here, and missing keys give empty strings.
    // True therefore means the answer was parsed, not that it names an update.
    const QJsonObject object = doc.object();
    m_platform = object.value(QLatin1String("PLATFORM")).toString();
    m_version = object.value(QLatin1String("VERSION")).toString();
    m_downloadUrl = object.value(QLatin1String("DOWNLOAD_URL")).toString();
    m_signatureUrl = object.value(QLatin1String("SIGNATURE_URL")).toString();
    // Without a signature address one is derived: a download address ending in "client.run" gives
    // one ending in "client.run.sig".
    if (m_signatureUrl.isEmpty() && !m_downloadUrl.isEmpty())
        m_signatureUrl = m_downloadUrl + QStringLiteral(".sig");
    return true;
}

} // namespace views
} // namespace zv_app
