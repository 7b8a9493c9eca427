/*
 * Turns one asynchronous GET into a blocking call: sendRequest() spins a local event loop until
 * the reply finishes, the timer fires or the body outgrows the cap. The result is then judged in
 * order: completeness and size, network error and status, JSON. The stored texts are replaced only
 * after these checks pass, so a failed check keeps the earlier ones. The time limit is
 * process-wide and atomic, so it can be set from another thread.
 */
#include "views/services/cupdategetjson.h"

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
std::atomic<int> g_timeoutMs{0};
} // namespace

CUpdateGetJson::CUpdateGetJson(QObject *parent)
    : QObject(parent)
{
}

int CUpdateGetJson::timeoutMs()
{
    // Zero or less means no override: 0 gives 10000, 250 gives 250.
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
    // Draining the reply as data arrives lets the cap stop a long answer early: 65536 bytes still
    // pass, 65537 end the loop.
    connect(reply, &QNetworkReply::readyRead, &loop, [&]() {
        body += reply->readAll();
        if (body.size() > kMaxAnswerBytes) {
            tooLarge = true;
            loop.quit();
        }
    });
    qDebug() << "loop begin";
    timer.start(timeoutMs());
    // A reply that is already finished may have no signal left to end the loop, which would then
    // wait for the timer.
    if (!reply->isFinished())
        loop.exec();
    qDebug() << "loop end";
    // The outcome is read before abort(), which would turn a pending reply into a finished one
    // with a cancellation error.
    const bool finished = reply->isFinished();
    if (finished && !tooLarge)
        body += reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QNetworkReply::NetworkError error = reply->error();
    const QString errorText = reply->errorString();
    reply->abort();
    reply->deleteLater();

    qDebug() << "Url return : " << QString::fromUtf8(body.left(4096));
    if (!finished || tooLarge) {
        qWarning() << (tooLarge ? "answer larger than" : "no complete answer within")
                   << (tooLarge ? kMaxAnswerBytes : timeoutMs());
        return false;
    }
    // Other success codes fail too: a 204 brings no network error but is still refused.
    if (error != QNetworkReply::NoError || status != 200) {
        qWarning() << "update check failed, status:" << status << ", error:" << error << errorText;
        return false;
    }
    Answer answer;
    QString why;
    if (!parseAnswer(body, &answer, &why)) {
        qWarning() << "answer is no JSON:" << why;
        return false;
    }
    m_platform = answer.platform;
    m_version = answer.version;
    m_downloadUrl = answer.downloadUrl;
    m_signatureUrl = answer.signatureUrl;
    m_statement = answer.statement;
    m_statementSignature = answer.statementSignature;
    return true;
}

bool CUpdateGetJson::parseAnswer(const QByteArray &body, Answer *out, QString *why)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (why)
            *why = parseError.errorString();
        return false;
    }
    // Valid JSON that is no object, such as [], gives an empty object here, so the texts read as
    // empty and the result is still true.
    const QJsonObject object = doc.object();
    Answer answer;
    answer.platform = object.value(QLatin1String("PLATFORM")).toString();
    answer.version = object.value(QLatin1String("VERSION")).toString();
    answer.downloadUrl = object.value(QLatin1String("DOWNLOAD_URL")).toString();
    answer.signatureUrl = object.value(QLatin1String("SIGNATURE_URL")).toString();
    if (answer.signatureUrl.isEmpty() && !answer.downloadUrl.isEmpty())
        answer.signatureUrl = answer.downloadUrl + QStringLiteral(".sig");
    // The signature is checked over these UTF-8 bytes, taken after JSON unescaping, so the text
    // must not be trimmed or reformatted on the way.
    answer.statement = object.value(QLatin1String("STATEMENT")).toString().toUtf8();
    answer.statementSignature = object.value(QLatin1String("STATEMENT_SIGNATURE")).toString().toLatin1();
    if (out)
        *out = answer;
    return true;
}

} // namespace views
} // namespace zv_app
