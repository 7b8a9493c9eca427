#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

namespace zv_app {
namespace views {

// One update check against the update server: a GET whose JSON answer names the newest version and where its
// package is. Lives on the thread that asks (the update thread) and is used only there.
class CUpdateGetJson : public QObject
{
    Q_OBJECT
public:
    explicit CUpdateGetJson(QObject *parent = nullptr);

    // One blocking request on the calling thread. True when a complete answer with status 200 parsed as JSON;
    // the texts are then replaced (a missing member or one that is not a string reads as empty). False
    // otherwise, the texts unchanged. Redirects are followed (at most a few hops, never from HTTPS to HTTP),
    // certificates are checked against the system store and the configured root CA, and an answer that has
    // not ended within the time limit, or is larger than the cap, fails.
    bool sendRequest(const QString &url);

    // The answer's members, as parseAnswer reads them from a body.
    struct Answer
    {
        QString platform;
        QString version; // unsigned: shown nowhere and decided on by nothing (the statement's version is)
        QString downloadUrl;
        QString signatureUrl;
        QByteArray statement;          // "STATEMENT", the exact bytes that were signed
        QByteArray statementSignature; // "STATEMENT_SIGNATURE", Base64
    };
    // True when the body is JSON; the members then read as above (a missing member, or one that is not a
    // string, reads as empty). Used by sendRequest; no network.
    static bool parseAnswer(const QByteArray &body, Answer *out, QString *why = nullptr);

    QString getPlatform() const { return m_platform; }
    QString getVersion() const { return m_version; }
    QString getDownloadUrl() const { return m_downloadUrl; }
    // Where the package's detached signature is: the answer's "SIGNATURE_URL", else the package address + ".sig".
    QString getSignatureUrl() const { return m_signatureUrl; }
    // The signed statement about the offered package and its Base64 signature (see CUpdateStatement).
    QByteArray getStatement() const { return m_statement; }
    QByteArray getStatementSignature() const { return m_statementSignature; }

    static constexpr int kMaxRedirects = 3;
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;
    // The whole answer must arrive within this many milliseconds.
    static int timeoutMs();
    static void setTimeoutMsForTest(int ms); // 0: back to the default

private:
    QNetworkAccessManager m_manager;
    QString m_platform;
    QString m_version;
    QString m_downloadUrl;
    QString m_signatureUrl;
    QByteArray m_statement;
    QByteArray m_statementSignature;
};

} // namespace views
} // namespace zv_app
