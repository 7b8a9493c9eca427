#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

// The stand-in server started as its own process on free ports, with a scenario, TLS folder and upload folder
// of its own under a temporary folder. It is ended when this object goes.
class ServerProcess
{
public:
    ServerProcess();
    ~ServerProcess();

    // "@UPLOAD@" in the scenario stands for the upload folder. An empty control key starts the server without one.
    bool start(const QByteArray &scenario, const QByteArray &controlKey = "test-control-key",
               const QStringList &extraArgs = {});
    QString errorText() const { return m_error; }

    int httpPort() const { return m_httpPort; }
    int httpsPort() const { return m_httpsPort; }
    QUrl http(const QString &pathAndQuery) const;
    QUrl https(const QString &pathAndQuery) const;
    QString tlsDir() const { return m_dir.path() + QStringLiteral("/tls"); }
    QString uploadDir() const { return m_dir.path() + QStringLiteral("/uploads"); }
    QString folder() const { return m_dir.path(); }
    QByteArray controlKey() const { return m_controlKey; }
    QProcess &process() { return m_process; }

    static QString program();

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_error;
    QByteArray m_controlKey;
    int m_httpPort = 0;
    int m_httpsPort = 0;
};

// Blocking HTTP for tests, trusting the server's test CA on top of the system's.
class TestHttp
{
public:
    struct Reply
    {
        int status = 0;
        QByteArray body;
        QByteArray contentType;
        QString error; // network or TLS failure; empty when an HTTP answer came
    };

    explicit TestHttp(const QString &caPath = QString());

    Reply get(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers = {});
    Reply post(const QUrl &url, const QByteArray &body, const QByteArray &contentType = "application/json",
               const QList<QPair<QByteArray, QByteArray>> &headers = {});
    // multipart/form-data with text fields and one file part named "file".
    Reply upload(const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &fields, const QString &fileName,
                 const QByteArray &content);
    QSslConfiguration sslConfiguration() const { return m_ssl; }

private:
    Reply run(class QNetworkReply *reply);

    QNetworkAccessManager m_nam;
    QSslConfiguration m_ssl;
};
