// The external-token login: the client asks the conference server over HTTP for the account behind a one-time
// token, decrypts the answer with the configured key and initialisation vector, and signs in with it. The server
// here is a small HTTP responder on loopback that answers as the real one does; the engine is the stand-in.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <openssl/evp.h>

#include <memory>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using models::CUrlJoinConfArgsParser;
using models::CZVSdkManager;

namespace {

// Runs the external-token login against a scripted loopback server and a simulated engine. The
// server's answers carry an account encrypted with the same key and vector that initTestCase
// writes to app-config.ini. A test scripts the answers, starts the login and then compares the
// request targets, the engine's recorded calls, the login status and the log. The engine and the
// manager are shared by all tests, while init replaces the server and the log capture; cleanup
// signs out first and then searches the captured log for secrets.
const char kKey[] = "Tok-Test-Key-016";
// Key and vector are 16 characters each, the AES-128 key size and the CBC block size. EVP is given
// no length for them and reads that many bytes, so a shorter string would be read past its end.
const char kIv[] = "Tok-Test-IV-0016";
const char kPassword[] = "Ext-Secret-3";
const char kToken[] = "one&time#tok%en+1";

// The password must stay equal to kPassword, because account() derives the password in the
// server's answer from that constant.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "ext", "password": "Ext-Secret-3", "displayName": "Ext User", "userId": 31}],
  "meetings": []})";

zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    // The pointer is kept so that ctl() can reach the engine's test controls. Nothing resets it,
    // so it must not be used once the manager has been released.
    g_engine = createZVEngine();
    return g_engine;
}

// AES-128-CBC with PKCS#7 padding, Base64: what the server puts into "rvqmkey".
QByteArray encrypt(const QByteArray &plain, const char *key, const char *iv)
{
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    // PKCS#7 adds 1 to 16 bytes, so 32 spare bytes are enough: 20 bytes of input give 32 bytes of
    // output in a buffer of 52, and the resize below trims the rest.
    QByteArray out(plain.size() + 32, '\0');
    int len = 0, total = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key),
                       reinterpret_cast<const unsigned char *>(iv));
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char *>(out.data()), &len,
                      reinterpret_cast<const unsigned char *>(plain.constData()), plain.size());
    total = len;
    // The final call writes the padded last block behind what the update produced. For 16 bytes of
    // input the update gives 16 and this call another 16, a full block of padding.
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char *>(out.data()) + total, &len);
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    out.resize(total);
    return out.toBase64();
}

// The engine's transport form of a password: what the server hands out for this login kind.
QByteArray transportForm(const QByteArray &password)
{
    // The 32-byte digest becomes 44 Base64 characters, 47 with the prefix.
    return "h0:" + QCryptographicHash::hash(password, QCryptographicHash::Sha256).toBase64();
}

// Answers GET requests: one scripted answer per request, in order (the last one repeats). An answer may be held
// back until later requests have been answered.
class TokenServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        int delayMs = 0;
    };

    TokenServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            // Takes all connections that are waiting; nextPendingConnection returns null when
            // there are none left. The sockets are children of the server and go away with it.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onRead(socket); });
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    int port() const { return m_server.serverPort(); }

    QList<Answer> answers;
    QStringList targets; // request targets as received
    int tlsAttempts = 0;

private:
    void onRead(QTcpSocket *socket)
    {
        // A request may arrive in several pieces, so the bytes are collected per socket until the
        // blank line that ends the headers has come.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // Plain HTTP only: a TLS handshake (record type 0x16) is turned away.
        if (buffer.startsWith('\x16')) {
            ++tlsAttempts;
            m_buffers.remove(socket);
            // Drops the connection at once without a reply, so the client's handshake fails
            // instead of waiting.
            socket->abort();
            return;
        }
        if (!buffer.contains("\r\n\r\n"))
            return;
        // "GET /path HTTP/1.1" splits into three parts with the target at index 1. value() gives
        // an empty target for a malformed line where at() would assert.
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        targets << QString::fromLatin1(requestLine.value(1));
        // The target was appended above, so the count is at least 1. With two answers the third
        // request takes index min(3, 2) - 1 = 1, the last one; with no answers it gets a 404.
        const Answer answer =
            answers.isEmpty() ? Answer{404, QByteArray(), 0} : answers.at(qMin(targets.size(), answers.size()) - 1);
        // This ends the life of the array that `buffer` refers to, so it must come after the
        // request line has been copied out.
        m_buffers.remove(socket);
        // The socket is the timer's context, so a held-back answer is dropped if the socket is
        // destroyed first. The answer is captured by value, so a test may change the list
        // meanwhile.
        QTimer::singleShot(answer.delayMs, socket, [socket, answer]() {
            socket->write("HTTP/1.1 " + QByteArray::number(answer.status) +
                          " X\r\nContent-Type: application/json"
                          "\r\nContent-Length: " +
                          QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n" + answer.body);
            // Unlike abort(), this lets the written bytes go out before the connection closes.
            socket->disconnectFromHost();
        });
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// The session token travels in clear and the account encrypted. `plain` need not be a valid
// account: the failure rows pass broken text through the correct encryption to reach the client's
// later checks.
TokenServer::Answer credentials(const QByteArray &plain, int delayMs = 0)
{
    const QByteArray body = QJsonDocument(QJsonObject{{"token", "session-from-server"},
                                                      {"rvqmkey", QString::fromLatin1(encrypt(plain, kKey, kIv))}})
                                .toJson(QJsonDocument::Compact);
    return {200, body, delayMs};
}

// Carries the password in its transport form, never in clear. An empty user still gives
// well-formed JSON, with an empty name.
QByteArray account(const QByteArray &user)
{
    return QJsonDocument(QJsonObject{{"username", QString::fromUtf8(user)},
                                     {"password", QString::fromLatin1(transportForm(kPassword))}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

class TstTokenLogin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tokenBecomesAccountLogin();
    void failuresStartNoLogin_data();
    void failuresStartNoLogin();
    void storedHttpsIsNotDowngradedByALink();
    void overlappingRequestsEachHandledOnce();
    void automaticLoginUsesTheStoredServer();

private:
    CLoginManager *login() const { return CLoginManager::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    CUserConfigUtils *config() const { return CUserConfigUtils::instance(); }
    void signOut();

    QTemporaryDir m_dir;
    std::unique_ptr<TokenServer> m_server;
    std::unique_ptr<qv_test::LogCapture> m_log;
};

void TstTokenLogin::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile f(m_dir.filePath("scenario.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kScenario);
    f.close();
    qputenv("ZVSIM_SCENARIO", f.fileName().toLocal8Bit());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    // Starting from a QByteArray makes each + a concatenation; two plain C strings cannot be
    // added.
    app.write(QByteArray("[Config]\nTokenLoginKey=") + kKey + "\nTokenLoginIV=" + kIv + "\n");
    app.close();
    CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // The factory has to be set before the manager is created, so that the engine comes from
    // createAndKeep and g_engine is filled.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    login()->initZVSdkManagerInstance();
    login()->initConnectionsOfZVSdkManagerRelated();
    login()->initSdk();
    QVERIFY(g_engine);
}

void TstTokenLogin::cleanupTestCase()
{
    // Work still in the thread pool may use the manager, so it is waited for before the release.
    // The factory is reset last, so that the delete function is still in place during the release.
    QThreadPool::globalInstance()->waitForDone();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstTokenLogin::init()
{
    m_server.reset(new TokenServer);
    QVERIFY(m_server->listen());
    // Starts from an https server that no test contacts, so a later match with the loopback
    // address, port and protocol shows that the login stored them.
    config()->setServerInfo("10.255.0.1", 443, true);
    m_log.reset(new qv_test::LogCapture);
    ctl()->clearCalls();
}

void TstTokenLogin::cleanup()
{
    // Signing out first puts its log lines under the search for secrets as well.
    signOut();
    // The piece "time#tok" also catches a token that was cut at its "&" before being logged.
    for (const QString &secret : {QString::fromLatin1(kPassword), QString::fromLatin1(transportForm(kPassword)),
                                  QString::fromLatin1(kToken), QStringLiteral("session-from-server"),
                                  QString::fromLatin1(kKey), QString::fromLatin1(kIv), QStringLiteral("time#tok")})
        QVERIFY2(!m_log->contains(secret), qPrintable(m_log->matching(secret).join('\n')));
    m_log.reset();
    m_server.reset();
}

void TstTokenLogin::signOut()
{
    // A login still under way is allowed to settle first, so that its late result cannot undo the
    // sign-out.
    if (login()->getLoginStatus() == enums::LoggingIn)
        QTRY_VERIFY(login()->getLoginStatus() != enums::LoggingIn);
    login()->logout();
    QTRY_COMPARE(login()->getLoginStatus(), enums::NotLogin);
    // The status can reach NotLogin while the logout thread still exists, so the thread is waited
    // for too, before the next test begins.
    QTRY_VERIFY(!login()->logoutThread());
}

void TstTokenLogin::tokenBecomesAccountLogin()
{
    m_server->answers = {credentials(account("ext"))};
    login()->loginByExternalToken("127.0.0.1", "http", m_server->port(), kToken);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);

    // The token arrives whole: percent-encoded, so its "&", "#", "%" and "+" change nothing in the request.
    QCOMPARE(m_server->targets.size(), 1);
    const QString target = m_server->targets.at(0);
    QVERIFY2(target.startsWith("/api/rest/v2.0/web/login?token="), qPrintable(target));
    QVERIFY(target.endsWith("&&rvqmkey=true"));
    // Takes what lies between the first "=" and the fixed ending: "...?token=abc&&rvqmkey=true"
    // gives "abc".
    const QString encoded = target.mid(target.indexOf('=') + 1).chopped(int(strlen("&&rvqmkey=true")));
    QCOMPARE(QUrl::fromPercentEncoding(encoded.toLatin1()), QString::fromLatin1(kToken));

    // An account login with the external server and the password as the server gave it.
    QCOMPARE(login()->getLoginMode(), int(CLoginManager::External));
    const std::vector<zvsim::CallRecord> calls = ctl()->calls("loginWithLocation");
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].args.at(0), std::string("127.0.0.1"));
    QCOMPARE(calls[0].args.at(1), std::to_string(m_server->port()));
    QCOMPARE(calls[0].args.at(2), std::string("ext"));
    // The password already arrives in transport form; encrypting it again would give the engine a
    // value that no longer matches the account.
    QCOMPARE(ctl()->callCount("encryptPassword"), 0);
    // The next start signs in again with the stored token on the stored server.
    QCOMPARE(config()->getLoginMode(), int(CLoginManager::External));
    QCOMPARE(config()->getLoginToken(), QString::fromLatin1(kToken));
    QCOMPARE(config()->getServerAddress(), QString("127.0.0.1"));
    QCOMPARE(config()->getServerPort(), m_server->port());
    QVERIFY(!config()->getUseHttps());
    QVERIFY(m_log->contains("get token login info url:"));
    QVERIFY(m_log->contains("externalLogin"));
}

void TstTokenLogin::failuresStartNoLogin_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("logLine");
    // Tells the two stages apart: a failed request or an unreadable outer answer clears the parsed
    // link, while a fault in the decrypted account leaves it as it was.
    QTest::addColumn<bool>("linkCleared");
    QTest::newRow("http error") << 500 << QByteArray("{}") << "Failed:" << true;
    QTest::newRow("not json") << 200 << QByteArray("<html>") << "Failed to parse token info json" << true;
    // The outer JSON is valid and the key has the right length, so the failure shows up only after
    // decryption with the configured key.
    QTest::newRow("wrong key") << 200
                               << QJsonDocument(QJsonObject{{"token", "t"},
                                                            {"rvqmkey", QString::fromLatin1(encrypt(
                                                                            account("ext"), "Another-Key-0016", kIv))}})
                                      .toJson(QJsonDocument::Compact)
                               << "Failed to parse login info json" << false;
    QTest::newRow("plain not json") << 200 << credentials("not json").body << "Failed to parse login info json"
                                    << false;
    QTest::newRow("no password") << 200 << credentials(R"({"username": "ext"})").body << "Empty username or password"
                                 << false;
    QTest::newRow("no user") << 200 << credentials(account("")).body << "Empty username or password" << false;
}

void TstTokenLogin::failuresStartNoLogin()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, logLine);
    QFETCH(bool, linkCleared);
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    // Fills the parser by hand as if a link had been opened; the server address then shows whether
    // the client cleared it.
    parser->m_qstrToken = "link-token";
    parser->m_qstrServerAddress = "127.0.0.1";
    m_server->answers = {{status, body, 0}};
    // The spy is connected before the request, so even a brief change to another status and back
    // would be counted.
    QSignalSpy changed(login(), &CLoginManager::loginStatusChanged);
    login()->loginByExternalToken("127.0.0.1", "http", m_server->port(), kToken);
    QVERIFY(m_log->waitFor(logLine));
    QVERIFY(m_log->waitFor("statusCode:"));
    // Delivers events queued behind the log lines, so a status change still on its way is seen
    // before the zero is checked.
    QCoreApplication::processEvents();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(ctl()->callCount("loginWithLocation"), 0);
    QCOMPARE(parser->m_qstrServerAddress.isEmpty(), linkCleared);
    // The parser is a singleton, so values left here would reach the next row.
    parser->clear();
}

void TstTokenLogin::storedHttpsIsNotDowngradedByALink()
{
    // The link names the stored server with http: the request stays on https and the stored port. The responder
    // speaks plain HTTP, so the TLS handshake fails and nothing else happens.
    config()->setServerInfo("127.0.0.1", m_server->port(), true);
    login()->loginByExternalToken("127.0.0.1", "http", 80, kToken);
    QVERIFY(m_log->contains(QStringLiteral("get token login info url: \"https://127.0.0.1:%1/").arg(m_server->port())));
    QVERIFY(m_log->waitFor("Failed:"));
    // One handshake and no readable request: the client did not fall back to plain HTTP.
    QCOMPARE(m_server->tlsAttempts, 1);
    QVERIFY(m_server->targets.isEmpty());
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    QVERIFY(config()->getUseHttps());
    // Another server keeps the link's protocol.
    m_log->clear();
    login()->loginByExternalToken("127.0.0.2", "http", 80, kToken);
    QVERIFY(m_log->contains("get token login info url: \"http://127.0.0.2:80/"));
    // The log was cleared after the first request had failed, so this line belongs to the second
    // one.
    QVERIFY(m_log->waitFor("Failed:"));
}

void TstTokenLogin::overlappingRequestsEachHandledOnce()
{
    // Two requests overlap; the older one finishes first while the newer one is still pending.
    m_server->answers = {credentials(account("ext"), 300), credentials(account("ext"), 1500)};
    login()->loginByExternalToken("127.0.0.1", "http", m_server->port(), "first");
    // Waiting for the first request to arrive fixes the order of the answers: "first" gets the 300
    // ms delay and "second" the 1500 ms one.
    QTRY_COMPARE(m_server->targets.size(), 1);
    login()->loginByExternalToken("127.0.0.1", "http", m_server->port(), "second");
    QTRY_COMPARE(m_server->targets.size(), 2);
    QVERIFY(m_log->waitFor("externalLogin"));
    // The second answer is held back for more than a second longer, so a count of 2 here would
    // mean that one reply was handled twice.
    QCOMPARE(m_log->count("Get token login info:"), 1);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // Handling the first reply did not release the pending second one: it still arrives and is handled once.
    QTRY_COMPARE(m_log->count("Get token login info:"), 2);
    QCOMPARE(m_log->count("statusCode:"), 2);
    QCOMPARE(m_log->count("externalLogin"), 2);
    // The second reply meets a client that is already signed in, so it is processed up to the
    // status check and refused there; the engine sees a single login.
    QVERIFY(m_log->contains("Can not login for m_loginStatus:"));
    QCOMPARE(ctl()->callCount("loginWithLocation"), 1);
}

void TstTokenLogin::automaticLoginUsesTheStoredServer()
{
    // No meeting link was parsed: protocol and port come from the stored server.
    CUrlJoinConfArgsParser::instance()->clear();
    config()->setServerInfo("127.0.0.1", m_server->port(), false);
    config()->setLoginMode(CLoginManager::External);
    config()->setLoginToken(kToken);
    config()->setRememberMe(true);
    m_server->answers = {credentials(account("ext"))};
    // False does not mean that nothing was started: the token request is under way, and the status
    // below changes once its answer has been handled.
    QVERIFY(!login()->tryAutoLogin(false));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(m_server->targets.size(), 1);
    // The configuration outlives this test, so the flag is put back.
    config()->setRememberMe(false);
}

QTEST_MAIN(TstTokenLogin)
#include "tst_tokenlogin.moc"
