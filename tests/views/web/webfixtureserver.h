#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

class QTcpSocket;

namespace qv_test {

// A small HTTP(S) server on 127.0.0.1 that serves the pages the web hosts are tested with: a page that uses
// the script bridge of whichever host shows it, the web channel script, a path that never answers and a path
// that redirects to another origin.
class WebFixtureServer : public QTcpServer
{
    Q_OBJECT
public:
    explicit WebFixtureServer(QObject *parent = nullptr);
    // HTTPS with a certificate for 127.0.0.1 signed by a CA made here with openssl; false when that fails.
    bool enableTls(QString *caFile);
    bool start();
    QString origin() const;
    QStringList requests() const { return m_requests; }
    int count(const QString &pathPrefix) const;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void handle(QTcpSocket *socket);
    QByteArray pageHtml() const;

    bool m_bTls = false;
    QSslCertificate m_cert;
    QSslKey m_key;
    QTemporaryDir m_dir;
    QStringList m_requests;
    QList<QPointer<QTcpSocket>> m_hanging;
};

} // namespace qv_test
