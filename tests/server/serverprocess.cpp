/*
 * Starts the server program for a test and sends it HTTP requests. start() writes the scenario
 * file, launches the program and reads from its output which ports it listens on; http() and
 * https() build their URLs from these ports, so they are of use only after start() has returned
 * true. TestHttp is independent of the process: it sends a request and blocks in run() until the
 * reply ends or the time is up, so a test gets a plain Reply and handles no signals.
 */
#include "serverprocess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QTimer>

ServerProcess::ServerProcess() = default;

// Asks the server to end and gives it five seconds before killing it. The wait after kill() lets
// the process be gone before its QProcess is destroyed.
ServerProcess::~ServerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

QString ServerProcess::program()
{
    return qEnvironmentVariable("QV_BIN_DIR") + QStringLiteral("/quorvane-server");
}

bool ServerProcess::start(const QByteArray &scenario, const QByteArray &controlKey, const QStringList &extraArgs)
{
    m_controlKey = controlKey;
    QByteArray text = scenario;
    // Works on the raw text before any JSON is parsed, so every @UPLOAD@ is replaced wherever it
    // stands.
    text.replace("@UPLOAD@", uploadDir().toUtf8());
    const QString scenarioPath = m_dir.path() + QStringLiteral("/scenario.json");
    QFile f(scenarioPath);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
        m_error = QStringLiteral("cannot write the scenario");
        return false;
    }
    // Closing flushes the buffered text, so the server finds the whole scenario when it opens the
    // file.
    f.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A key inherited from the test's own environment must not leak in: with an empty controlKey
    // the server has to start without the variable.
    env.remove(QStringLiteral("QV_SERVER_CONTROL_KEY"));
    if (!controlKey.isEmpty())
        env.insert(QStringLiteral("QV_SERVER_CONTROL_KEY"), QString::fromUtf8(controlKey));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system pick a free port for each listener, so servers running side by side
    // do not collide.
    QStringList args{QStringLiteral("--scenario"),   scenarioPath,
                     QStringLiteral("--web"),        qEnvironmentVariable("QV_BIN_DIR") + QStringLiteral("/server-web"),
                     QStringLiteral("--tls-dir"),    tlsDir(),
                     QStringLiteral("--http-port"),  QStringLiteral("0"),
                     QStringLiteral("--https-port"), QStringLiteral("0")};
    args << extraArgs;
    m_process.start(program(), args);
    QByteArray out;
    QElapsedTimer timer;
    timer.start();
    while (!out.contains("ready\n") && timer.elapsed() < 20000) {
        // A silent 200 ms alone does not end the loop, as the server may just be slow; it ends
        // early only when the process has stopped too.
        if (!m_process.waitForReadyRead(200) && m_process.state() == QProcess::NotRunning)
            break;
        out += m_process.readAllStandardOutput();
    }
    const QRegularExpression http(QStringLiteral("^http 127\\.0\\.0\\.1:(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpression https(QStringLiteral("^https 127\\.0\\.0\\.1:(\\d+)$"),
                                   QRegularExpression::MultilineOption);
    const QString printed = QString::fromUtf8(out);
    // Without a match the captured text is empty and toInt() gives 0, which the check below treats
    // as a failed start.
    m_httpPort = http.match(printed).captured(1).toInt();
    m_httpsPort = https.match(printed).captured(1).toInt();
    if (!out.contains("ready\n") || m_httpPort <= 0 || m_httpsPort <= 0) {
        m_error =
            QStringLiteral("server did not start: ") + printed + QString::fromUtf8(m_process.readAllStandardError());
        return false;
    }
    return true;
}

QUrl ServerProcess::http(const QString &pathAndQuery) const
{
    // The path is filled in last, so that an escape in it such as %20 is not taken for the %2
    // place marker.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_httpPort).arg(pathAndQuery));
}

QUrl ServerProcess::https(const QString &pathAndQuery) const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(m_httpsPort).arg(pathAndQuery));
}

// Changes only this object's copy of the TLS settings, not the process default. With an empty
// caPath just the default roots count, which lets a test see how a client without the test CA
// fares.
TestHttp::TestHttp(const QString &caPath)
    : m_ssl(QSslConfiguration::defaultConfiguration())
{
    if (!caPath.isEmpty()) {
        auto certs = m_ssl.caCertificates();
        certs << QSslCertificate::fromPath(caPath);
        m_ssl.setCaCertificates(certs);
    }
}

TestHttp::Reply TestHttp::get(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(url);
    // The settings belong to a request, not to the access manager, so get(), post() and upload()
    // must each set them.
    request.setSslConfiguration(m_ssl);
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    return run(m_nam.get(request));
}

TestHttp::Reply TestHttp::post(const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                               const QList<QPair<QByteArray, QByteArray>> &headers)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);
    return run(m_nam.post(request, body));
}

TestHttp::Reply TestHttp::upload(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &fields,
                                 const QString &fileName, const QByteArray &content)
{
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &f : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, "form-data; name=\"" + f.first + "\"");
        part.setBody(f.second);
        multi->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   "form-data; name=\"file\"; filename=\"" + fileName.toUtf8() + "\"");
    file.setHeader(QNetworkRequest::ContentTypeHeader, "application/octet-stream");
    file.setBody(content);
    multi->append(file);
    // No content type is set here: posting a QHttpMultiPart makes Qt write the multipart header
    // with its boundary.
    QNetworkRequest request(url);
    request.setSslConfiguration(m_ssl);
    QNetworkReply *reply = m_nam.post(request, multi);
    // post() does not take ownership, and the parts must live until they are sent. As a child of
    // the reply, multi is deleted together with it.
    multi->setParent(reply);
    return run(reply);
}

TestHttp::Reply TestHttp::run(QNetworkReply *reply)
{
    QEventLoop loop;
    // Either the reply or the timer ends the loop, whichever comes first. The timer is bound to
    // the loop, so it does nothing once the loop is gone.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    Reply r;
    if (!reply->isFinished()) {
        reply->abort();
        r.error = QStringLiteral("timed out");
    }
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.body = reply->readAll();
    r.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // Status 0 means that no HTTP answer came, as with a refused connection or a failed TLS
    // handshake. An answer such as 404 keeps its status and leaves error empty.
    if (r.status == 0)
        r.error = reply->errorString();
    reply->deleteLater();
    return r;
}
