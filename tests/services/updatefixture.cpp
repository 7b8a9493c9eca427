/*
 * Runs a local server and writes the client settings that lead to it, so tests can choose what an
 * update check meets. start() has to come first, because the settings take their ports and signing
 * key from the running server. After that setAnswer() changes the server's side over HTTP, while
 * writeConfig() changes the client's side and reloads it.
 */
#include "updatefixture.h"

#include "helpers/cappconfigutils.h"

#include <QFile>
#include <QJsonDocument>

bool UpdateFixture::start(QString *why)
{
    if (!m_server.start(R"({"accounts": [], "uploadFolder": "@UPLOAD@"})")) {
        *why = m_server.errorText();
        return false;
    }
    // The settings file must exist before initInstance below is given its folder.
    if (!writeConfig(false)) {
        *why = QStringLiteral("cannot write app-config.ini");
        return false;
    }
    zv_app::helpers::CAppConfigUtils::initInstance(m_app.path());
    return true;
}

bool UpdateFixture::setAnswer(const QString &answer)
{
    // The control request carries the server's control key in a header, and any status but 200
    // counts as failure.
    TestHttp http(caPath());
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("answer"), answer}}).toJson();
    return http.post(m_server.http(QStringLiteral("/stub/control/update")), body, "application/json",
                     {{"X-Control-Key", m_server.controlKey()}})
               .status == 200;
}

QString UpdateFixture::publicKeyBase64() const
{
    QFile pem(m_server.tlsDir() + QStringLiteral("/update-signing.pem"));
    if (!pem.open(QIODevice::ReadOnly))
        return QString();
    QString key;
    // Dropping the "-----" lines and joining the rest leaves the bare base64 on one line, as an
    // ini value needs; an unreadable file gives a null string.
    for (const QByteArray &line : pem.readAll().split('\n'))
        if (!line.startsWith("-----"))
            key += QString::fromLatin1(line.trimmed());
    return key;
}

bool UpdateFixture::writeConfig(bool https, const QString &publicKey, const QString &prefix)
{
    QFile file(m_app.filePath(QStringLiteral("app-config.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QString origin = https ? QStringLiteral("https://127.0.0.1:%1").arg(m_server.httpsPort())
                                 : QStringLiteral("http://127.0.0.1:%1").arg(m_server.httpPort());
    // A null key means the server's own, while an empty but non-null one is written as it is. The
    // first arg() fills %1 to %3 and the second %4, so feedback stays on plain HTTP even when
    // https is set.
    const QString text = QStringLiteral("[Config]\n"
                                        "SoftwareUpdateAddress=%1/update\n"
                                        "SoftwareUpdateFlag=quorvane\n"
                                        "SoftwareUpdateBundleId=com.quorvane.client\n"
                                        "SoftwareUpdateAppInfo=quorvane-linux\n"
                                        "SoftwareUpdateAppInfoPrefix=%2\n"
                                        "SoftwareUpdatePublicKey=%3\n"
                                        "FeedbackAddress=http://127.0.0.1:%4/feedback\n")
                             .arg(origin, prefix, publicKey.isNull() ? publicKeyBase64() : publicKey)
                             .arg(m_server.httpPort());
    if (file.write(text.toUtf8()) <= 0)
        return false;
    // Closing flushes the buffered text, so the reload below finds the whole file.
    file.close();
    // The configuration is read once; a test that changes it starts it anew.
    if (zv_app::helpers::CAppConfigUtils::instance()) {
        zv_app::helpers::CAppConfigUtils::releaseInstance();
        zv_app::helpers::CAppConfigUtils::initInstance(m_app.path());
    }
    return true;
}
