// The stand-in server over real HTTP and HTTPS: started as its own process on free ports, asked the way the
// client, the pages and tests ask it.
#include "serverprocess.h"

#include "engines/sim/passwordcipher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>
#include <QUrlQuery>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>

namespace {

// Runs in m_server and, changed or keyless, in two servers that tests start for themselves. The
// tests take their expected numbers from here: v1 has options 0 to 2 and takes one answer, v2
// takes several, and maxBodyBytes lies below the 70000-byte body posted later. tokenLoginKey and
// tokenLoginIv are 16 characters each, the length the server insists on.
const QByteArray kScenario = R"({
  "clock": "manual",
  "uploadFolder": "@UPLOAD@",
  "accounts": [
    {"username": "ann", "password": "ann-pass", "displayName": "Ann", "userId": 501, "token": "tok-ann",
     "phone": "13900000001", "phoneCode": "112233", "velkinVersion": "2.2.1.0056"},
    {"username": "ben", "password": "ben-pass", "userId": 502, "token": "tok-ben",
     "twoFactor": {"kind": "cellphone", "code": "SF-4455", "phones": "137****0003, 136****0004"}}
  ],
  "meetings": [
    {"number": "700100", "title": "Meeting of Ann", "host": "ann",
     "participants": [{"name": "P1", "deviceId": 41}, {"name": "P2", "deviceId": 42, "muted": true}]},
    {"number": "700200", "title": "Meeting of Ben", "host": "ben", "attendees": ["ann"]},
    {"number": "700300", "title": "Ben alone", "host": "ben"},
    {"number": "700400", "title": "Town <hall> & friends", "host": "someone", "password": "5555", "webinar": true}
  ],
  "server": {
    "tokenLoginKey": "k-0123456789abcd", "tokenLoginIv": "iv-0123456789abc",
    "externalTokens": [
      {"token": "ext-ok", "username": "ann"},
      {"token": "ext-nopass", "username": "ann", "reply": "noPassword"},
      {"token": "ext-garbled", "username": "ann", "reply": "undecryptable"},
      {"token": "ext-notjson", "reply": "notJson"},
      {"token": "ext-fail", "reply": "httpError"}
    ],
    "votes": [{"id": "v1", "title": "Pick", "options": ["A", "B", "C"]},
              {"id": "v2", "options": ["X", "Y"], "multiple": true}],
    "maxBodyBytes": 65536,
    "headDeadlineMs": 1500
  }
})";

// Two accounts and three meetings of the first: one with a password in which the second takes part (as the
// participant named after its user name), one to which the second is invited, one the second has nothing to do with.
const QByteArray kRightsScenario = R"({
  "clock": "manual",
  "accounts": [
    {"username": "hana", "password": "hana-pass", "userId": 601, "token": "tok-hana"},
    {"username": "ivo", "password": "ivo-pass", "userId": 602, "token": "tok-ivo"}
  ],
  "meetings": [
    {"number": "800100", "title": "With a password", "host": "hana", "password": "4321",
     "participants": [{"name": "Q1", "deviceId": 61}, {"name": "ivo", "deviceId": 62}]},
    {"number": "800200", "title": "Ivo invited", "host": "hana", "attendees": ["ivo"],
     "participants": [{"name": "Q2", "deviceId": 71}]},
    {"number": "800300", "title": "Hana alone", "host": "hana", "password": "9999",
     "participants": [{"name": "Q3", "deviceId": 81}]},
    {"number": "conf-800200-1", "title": "Numbered like a conference id", "host": "hana",
     "participants": [{"name": "Q4", "deviceId": 91}]}
  ]
})";

// A body that is not JSON, or is JSON but not an object, gives an empty object. Values read from
// it are then undefined and turn into empty strings, so a comparison with an expected value fails
// instead of crashing.
QJsonObject object(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

// The header that opens the control interface, in the list form TestHttp takes.
QList<QPair<QByteArray, QByteArray>> key(const QByteArray &value)
{
    return {{"X-Control-Key", value}};
}

// The permission bits alone, without the file type. A path that cannot be read gives 0, which
// equals none of the modes the tests expect, so a missing file fails the comparison too.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// Checks a SHA-256 signature against a public key in a PEM file. False also means that the key
// could not be opened or parsed, so a test that expects false should first see true with the same
// key file.
bool verifySignature(const QString &publicKeyPath, const QByteArray &data, const QByteArray &signature)
{
    FILE *f = std::fopen(QFile::encodeName(publicKeyPath).constData(), "r");
    if (!f)
        return false;
    // Null when the file holds no readable public key; the chain below tests for it before the key
    // is used.
    EVP_PKEY *key = PEM_read_PUBKEY(f, nullptr, nullptr, nullptr);
    std::fclose(f);
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // The order matters: the && chain stops at the first null or failed step, so the verification
    // runs only on a context that was set up. Success is exactly 1; OpenSSL also has negative
    // results for errors, which a plain truth test would take for success.
    const bool ok = key && ctx && EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
                    EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature.constData()),
                                     static_cast<size_t>(signature.size()),
                                     reinterpret_cast<const unsigned char *>(data.constData()),
                                     static_cast<size_t>(data.size())) == 1;
    // Both free functions accept null, so a failure further up needs no path of its own.
    EVP_MD_CTX_free(ctx);
    EVP_PKEY_free(key);
    return ok;
}

// A plain TCP connection to the server, as a slow or hostile peer makes one; -1 on failure.
int rawConnect(int port)
{
    // Close-on-exec keeps the descriptor out of the server processes that later tests start. A
    // copy inherited there would hold the connection open after this side has closed it.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The descriptor is tested first, so connect is not called with -1.
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    // Twenty seconds for a single recv, not for a whole answer. It turns a server that stays
    // silent into a failed check instead of a test that hangs, and it is far above the 1500 ms
    // head deadline that the tests wait for.
    timeval tv{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    return fd;
}

// False when the peer has gone before the last byte was handed over. Tests that expect the server
// to close early ignore the result.
bool sendAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        // send may take part of the bytes, hence the loop from the offset reached. MSG_NOSIGNAL
        // makes a write to a closed connection return an error; without it SIGPIPE would end the
        // whole test program.
        const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Everything the server sends until it closes the connection (or a reset, or the receive time-out).
QByteArray readToEnd(int fd)
{
    QByteArray all;
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // 0 is an orderly end, a negative value a reset or the time-out. The caller cannot tell
        // which it was and has to judge by the bytes it got.
        if (n <= 0)
            return all;
        all.append(chunk, int(n));
    }
}

// One whole answer: its head, then as many bytes as its Content-Length names; empty when none comes whole.
QByteArray readAnswer(int fd)
{
    // Read a byte at a time so that nothing after the answer is consumed: endsNow, called next on
    // the same connection, has to see whatever follows.
    QByteArray all;
    char c;
    while (!all.endsWith("\r\n\r\n")) {
        // A head that breaks off is dropped, so an empty result means that no whole answer came.
        if (::recv(fd, &c, 1, 0) != 1)
            return QByteArray();
        all.append(c);
    }
    // The line break before the name ties the match to the start of a header line, and header
    // names have no fixed case.
    const QRegularExpressionMatch length =
        QRegularExpression(QStringLiteral("\r\nContent-Length: (\\d+)\r\n"), QRegularExpression::CaseInsensitiveOption)
            .match(QString::fromLatin1(all));
    // Without a Content-Length the count is 0 and the answer is its head alone. With
    // "Content-Length: 12" twelve more bytes are read, and an end before the twelfth gives an
    // empty result.
    for (int left = length.hasMatch() ? length.captured(1).toInt() : 0; left > 0; --left) {
        if (::recv(fd, &c, 1, 0) != 1)
            return QByteArray();
        all.append(c);
    }
    return all;
}

// True when the next thing the connection gives is its end (or a reset): no further byte of an answer.
bool endsNow(int fd)
{
    // Unlike closedByServer this reads one byte and does not skip it: a second answer makes the
    // result false, and so does a receive time-out.
    char c;
    ssize_t n;
    // A signal can interrupt recv without saying anything about the connection, so that case asks
    // again.
    do {
        n = ::recv(fd, &c, 1, 0);
    } while (n < 0 && errno == EINTR);
    // A reset counts as an end because TCP sends one when a socket is closed with received bytes
    // still unread, which a line sent late can bring about.
    return n == 0 || (n < 0 && errno == ECONNRESET);
}

// True when the server closed the connection (end or reset), not when the receive timed out.
bool closedByServer(int fd)
{
    // Bytes that arrive before the end, such as an error answer, are read and thrown away. Use
    // endsNow where a further answer would be a failure.
    char c;
    for (;;) {
        const ssize_t n = ::recv(fd, &c, 1, 0);
        if (n == 0 || (n < 0 && errno == ECONNRESET))
            return true;
        // This includes the receive time-out: the server was still holding the connection after 20
        // seconds of silence.
        if (n < 0)
            return false;
    }
}

// Whether the connection is still open at this moment (nothing to read, no end).
bool stillOpen(int fd)
{
    // With a wait of 0, poll reports the state of this moment. An end from the other side makes
    // the socket readable, and hang-ups and errors are reported unasked, so a result of 0 means
    // that none of them has happened.
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) == 0;
}

} // namespace

// Qt Test runs the slots in the order they are declared, against the same two servers, so what one
// test changes is there for the next. The vote of ben, for example, uses the token issued in
// expiredTokenIsRefusedUntilANewOneIsIssued. Moving, adding or removing a test can therefore
// change what others find.
class TstServerHttp : public QObject
{
    Q_OBJECT

private:
    // Runs kScenario for the whole class. Tests that need other limits or no control key start a
    // server of their own.
    ServerProcess m_server;
    ServerProcess m_rights; // kRightsScenario
    // Made in initTestCase with the CA from m_server's TLS folder. m_rights is asked over plain
    // HTTP, so one client serves both.
    std::unique_ptr<TestHttp> m_http;

    // Sends a control command to m_server with the right key. What it changes stays changed for
    // the tests that follow, unless they put it back.
    TestHttp::Reply control(const QString &path, const QJsonObject &body)
    {
        return m_http->post(m_server.http(path), QJsonDocument(body).toJson(), "application/json",
                            key(m_server.controlKey()));
    }

private slots:
    // Qt Test calls this before the other slots and skips them when it fails, so they may take
    // both servers and m_http for granted.
    void initTestCase()
    {
        QVERIFY2(m_server.start(kScenario), qPrintable(m_server.errorText()));
        QVERIFY2(m_rights.start(kRightsScenario), qPrintable(m_rights.errorText()));
        m_http = std::make_unique<TestHttp>(m_server.tlsDir() + QStringLiteral("/ca.pem"));
    }

    void tlsMaterialIsPrivateAndTrustedOnlyThroughTheCa()
    {
        QVERIFY(m_server.httpPort() != m_server.httpsPort());
        // The private keys may be read by their owner alone. A key file that does not exist fails
        // here too, because modeOf then gives 0.
        for (const char *name : {"ca-key.pem", "server-key.pem", "update-signing-key.pem"})
            QCOMPARE(modeOf(m_server.tlsDir() + "/" + name), mode_t(0600));
        QCOMPARE(modeOf(m_server.tlsDir()), mode_t(0700));

        // The error is looked at before the status, so that a failed TLS handshake shows its own
        // message instead of a mere status 0.
        const TestHttp::Reply trusted = m_http->get(m_server.https("/stub/api/me?token=tok-ann"));
        QVERIFY2(trusted.error.isEmpty(), qPrintable(trusted.error));
        QCOMPARE(trusted.status, 200);
        QCOMPARE(object(trusted.body).value("username").toString(), QStringLiteral("ann"));

        // Without the CA the certificate is not trusted: nothing is accepted by default.
        TestHttp stranger;
        // Status 0 is the default of Reply and means that no HTTP answer came: the connection
        // ended at the certificate check.
        const TestHttp::Reply refused = stranger.get(m_server.https("/stub/api/me?token=tok-ann"));
        QCOMPARE(refused.status, 0);
        QVERIFY(!refused.error.isEmpty());
    }

    // The outcome column is either "user/password" as found in the decrypted credentials, or one
    // of the words "undecryptable" and "not json", or empty where the status is the whole answer.
    void externalTokenLogin_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        // The password is expected in the form that transportForm gives it, not as the scenario
        // spells it. Taking it from the same function keeps the row right if that form changes.
        QTest::newRow("credentials") << "ext-ok" << 200
                                     << "ann/" +
                                            QString::fromStdString(zvsim::PasswordCipher::transportForm("ann-pass"));
        // The part after the slash stays empty whether the password is missing from the
        // credentials or is an empty string; both read the same here.
        QTest::newRow("no password") << "ext-nopass" << 200 << "ann/";
        QTest::newRow("undecryptable") << "ext-garbled" << 200 << "undecryptable";
        QTest::newRow("body not JSON") << "ext-notjson" << 200 << "not json";
        QTest::newRow("service error") << "ext-fail" << 500 << "";
        QTest::newRow("unknown token") << "nobody" << 401 << "";
    }

    void externalTokenLogin()
    {
        QFETCH(QString, token);
        QFETCH(int, status);
        QFETCH(QString, outcome);
        // The client's own address form: token unencoded, then "&&".
        const TestHttp::Reply r =
            m_http->get(m_server.https(QStringLiteral("/api/rest/v2.0/web/login?token=%1&&rvqmkey=true").arg(token)));
        QCOMPARE(r.status, status);
        // The rows for a service error and an unknown token end here.
        if (outcome.isEmpty())
            return;
        // An unreadable body gives an empty object, just as an empty JSON object would. The parse
        // error is what tells the two apart for the "not json" row.
        QJsonParseError parseError{};
        const QJsonObject answer = QJsonDocument::fromJson(r.body, &parseError).object();
        if (outcome == "not json") {
            QVERIFY(parseError.error != QJsonParseError::NoError);
            return;
        }
        // The answer repeats the token it was asked about.
        QCOMPARE(answer.value("token").toString(), token);
        // Decrypted exactly as the client has the engine decrypt it.
        zvsim::PasswordCipher cipher;
        std::string plain;
        // Key and IV must be the tokenLoginKey and tokenLoginIv of kScenario; change them in both
        // places together.
        const int rc = cipher.decrypt(1, answer.value("rvqmkey").toString().toStdString(), "k-0123456789abcd",
                                      "iv-0123456789abc", plain);
        if (outcome == "undecryptable") {
            // Decryption of garbled text may fail outright or may end without an error and give
            // meaningless bytes, so a result that is not JSON counts as well.
            QVERIFY(rc != 0 || QJsonDocument::fromJson(QByteArray::fromStdString(plain)).isNull());
            return;
        }
        QCOMPARE(rc, 0);
        const QJsonObject credentials = object(QByteArray::fromStdString(plain));
        // Joined the way the data rows write it: user "ann" without a password gives "ann/".
        QCOMPARE(credentials.value("username").toString() + "/" + credentials.value("password").toString(), outcome);
    }

    // Must run while tok-ben is still valid, that is, before the test that lets it expire.
    void pagesSeeTheTokensUser()
    {
        // The meeting numbers in the order the server lists them, which the comparisons check too.
        // A refused call gives an empty list.
        auto numbers = [this](const char *token) {
            QStringList list;
            const TestHttp::Reply r = m_http->get(m_server.http(QStringLiteral("/stub/api/meetings?token=") + token));
            for (const QJsonValue &m : object(r.body).value("meetings").toArray())
                list << m.toObject().value("number").toString();
            return list;
        };
        // ann hosts 700100 and is an attendee of 700200, ben hosts 700200 and 700300. The webinar
        // 700400 belongs to someone else and appears in neither list.
        QCOMPARE(numbers("tok-ann"), QStringList({"700100", "700200"}));
        QCOMPARE(numbers("tok-ben"), QStringList({"700200", "700300"}));
        // Without a contact list, the other accounts are the contacts.
        const QJsonArray contacts =
            object(m_http->get(m_server.http("/stub/api/contacts?token=tok-ann")).body).value("contacts").toArray();
        // The scenario has two accounts, so ann sees one contact, ben with user id 502, and not
        // herself.
        QCOMPARE(contacts.size(), 1);
        QCOMPARE(contacts.at(0).toObject().value("userId").toInt(), 502);
        QCOMPARE(m_http->get(m_server.http("/stub/api/meetings?token=unknown")).status, 401);
        QCOMPARE(m_http->get(m_server.http("/stub/api/meetings")).status, 401);
        // The page titles and a meeting's record of actions are the signed-in user's too (the pages send the
        // token with every call).
        for (const char *path : {"/stub/api/page?name=contacts", "/stub/api/conference/actions?number=700100"}) {
            // Three ways to ask: without a token, with an unknown one and with a valid one. The
            // paths already hold a "?", so the token is joined on with "&".
            QCOMPARE(m_http->get(m_server.http(path)).status, 401);
            QCOMPARE(m_http->get(m_server.http(QString::fromLatin1(path) + "&token=unknown")).status, 401);
            QCOMPARE(m_http->get(m_server.http(QString::fromLatin1(path) + "&token=tok-ann")).status, 200);
        }
    }

    // Eight connections that trickle a request head, and eight that never start their TLS handshake, leave the
    // server answering everyone else; each is closed once its head deadline (headDeadlineMs) has passed.
    void slowConnectionsDoNotStopTheServer()
    {
        // Sixteen connections in the end, a plain one and a TLS one per round.
        std::vector<int> slow;
        for (int i = 0; i < 8; ++i) {
            const int plain = rawConnect(m_server.httpPort());
            const int tls = rawConnect(m_server.httpsPort());
            QVERIFY(plain >= 0 && tls >= 0);
            // The empty line that would end the head is left out, so the server goes on waiting
            // for the rest of the request.
            QVERIFY(sendAll(plain, "GET /stub/api/me?token=tok-ann HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
            slow.push_back(plain);
            slow.push_back(tls);
        }
        // Asked while the sixteen connections are still held, over both ports, because each port
        // has its own eight to cope with.
        QCOMPARE(m_http->get(m_server.http("/stub/api/me?token=tok-ann")).status, 200);
        QCOMPARE(m_http->get(m_server.https("/stub/api/me?token=tok-ann")).status, 200);
        for (int fd : slow) {
            // More of the head, too late: the deadline counts from the first byte of the request.
            sendAll(fd, "X-Slow: 1\r\n");
            // The server may send an error before it closes; closedByServer reads past it. With a
            // deadline of 1500 ms and a time-out of 20 seconds, false means that the connection
            // was kept.
            QVERIFY(closedByServer(fd));
            ::close(fd);
        }
        QCOMPARE(m_http->get(m_server.http("/stub/api/me?token=tok-ann")).status, 200);
    }

    // A connection that trickles its head, a line at a time, gets one 400 at the head deadline and is closed:
    // it does not stay on to be answered once per line. Others are answered while several such are held.
    void tricklingConnectionIsClosedAfterItsFirstError()
    {
        // Started before the first connection is opened, so it shows at least the age of the
        // oldest one, and the sending below stops early enough for all six.
        QElapsedTimer opened;
        opened.start();
        std::vector<int> slow;
        for (int i = 0; i < 6; ++i) {
            const int fd = rawConnect(m_server.httpPort());
            QVERIFY(fd >= 0);
            QVERIFY(sendAll(fd, "GET /stub/api/me?token=tok-ann HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
            slow.push_back(fd);
        }
        QCOMPARE(m_http->get(m_server.http("/stub/api/me?token=tok-ann")).status, 200);
        // A line each 200 ms, well inside the deadline (headDeadlineMs 1500), so that the server has read every
        // byte sent when it answers.
        for (int line = 0; opened.elapsed() < 700; ++line) {
            // Bytes still unread when the server closes would cause a reset, and a reset can throw
            // away the 400 before it is read here.
            for (int fd : slow)
                QVERIFY(sendAll(fd, "X-Trickle: " + QByteArray::number(line) + "\r\n"));
            // Rounds start at about 0, 200, 400 and 600 ms; the next look at the clock is past 700
            // and ends the loop, well short of the deadline at 1500 ms.
            QThread::msleep(200);
        }
        for (int fd : slow) {
            // Waits here until the head deadline brings the 400, then takes exactly that answer
            // off the connection.
            const QByteArray answer = readAnswer(fd);
            QVERIFY2(answer.startsWith("HTTP/1.1 400 "), answer.constData());
            // One more line: a connection kept open would answer it with another 400.
            sendAll(fd, "X-Trickle: late\r\n");
            // closedByServer would not do here: it would read past a second 400 and still return
            // true.
            QVERIFY(endsNow(fd));
            ::close(fd);
        }
        QCOMPARE(m_http->get(m_server.http("/stub/api/me?token=tok-ann")).status, 200);
    }

    // A chunked body names no length: it is cut off at the body cap (maxBodyBytes, with room for the chunks'
    // framing) instead of being read whole, and the server goes on serving.
    void chunkedBodyIsCapped_data()
    {
        // The size of the whole body before it is cut into chunks. The cap is 65536, so 4000 fits
        // and 300000 is more than four times too much.
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("taken");
        QTest::newRow("under the cap") << 4000 << true;
        QTest::newRow("far over the cap") << 300000 << false;
    }
    void chunkedBodyIsCapped()
    {
        QFETCH(int, bytes);
        QFETCH(bool, taken);
        const int fd = rawConnect(m_server.httpPort());
        QVERIFY(fd >= 0);
        // A valid vote, padded with spaces: taken whole, the server would count it.
        QByteArray body = R"({"choices":[0]})";
        // The vote itself is 15 bytes, so 4000 takes 3985 spaces. White space after a JSON value
        // is allowed and leaves the vote valid. The sizes in the data must not be below 15.
        body.append(QByteArray(bytes - body.size(), ' '));
        // "Connection: close" makes the server end the connection after its answer, so that
        // readToEnd returns then and not after the 20-second time-out.
        QByteArray request = "POST /stub/api/vote/v1?token=tok-ann HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
                             "Connection: close\r\n\r\n";
        // A chunk is its size in hexadecimal, a line break, the bytes and another line break: 1000
        // bytes go out under "3e8". The small body makes 4 chunks, the large one 300.
        for (int at = 0; at < body.size(); at += 1000) {
            const QByteArray piece = body.mid(at, 1000);
            request += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        }
        // A chunk of size 0 ends the body.
        request += "0\r\n\r\n";
        sendAll(fd, request); // the server may stop reading and close before all of it is sent
        const QByteArray answer = readToEnd(fd);
        ::close(fd);
        if (taken) {
            QVERIFY2(answer.startsWith("HTTP/1.1 200"), answer.left(200).constData());
        } else {
            // No answer at all is accepted too: the server closes with bytes still unread, and the
            // reset that follows can overtake its answer.
            QVERIFY2(answer.isEmpty() || answer.startsWith("HTTP/1.1 400") || answer.startsWith("HTTP/1.1 413"),
                     answer.left(200).constData());
        }
        QCOMPARE(m_http->get(m_server.https("/stub/api/me?token=tok-ann")).status, 200);
    }

    // One peer holds at most maxConnectionsPerPeer connections; the next is closed at once, and a place freed
    // is a place for the next.
    void connectionsPerPeerAreCapped()
    {
        // A server of its own, because the limit would otherwise hold for the connections of the
        // other tests too.
        ServerProcess capped;
        QByteArray scenario = kScenario;
        // The replacement goes by the exact text in kScenario; if that line is written
        // differently, nothing is replaced and no limit is set. The deadline is raised to 60
        // seconds so that the silent connections below are not closed for being slow.
        scenario.replace(R"("headDeadlineMs": 1500)", R"("headDeadlineMs": 60000, "maxConnectionsPerPeer": 4)");
        QVERIFY2(capped.start(scenario), qPrintable(capped.errorText()));
        // Five connections: the server takes them on in an order of its threads' choosing, so whichever comes
        // fifth is the one closed, once the other four hold their places.
        std::vector<pollfd> five;
        for (int i = 0; i < 5; ++i) {
            const int fd = rawConnect(capped.httpPort());
            QVERIFY(fd >= 0); // the kernel accepts; the server decides
            five.push_back(pollfd{fd, POLLIN, 0});
        }
        // Returns as soon as something happens on one of the five, or after 20 seconds. Nothing
        // has been sent, so the event to expect is the server closing the one it has no place for.
        QVERIFY(::poll(five.data(), five.size(), 20000) > 0);
        std::vector<int> held;
        int refused = 0;
        for (const pollfd &p : five) {
            // Events on a socket mark it as the refused one; closedByServer then makes sure that
            // it really is an end and not some data.
            if (p.revents) {
                QVERIFY(closedByServer(p.fd));
                ::close(p.fd);
                ++refused;
            } else {
                held.push_back(p.fd);
            }
        }
        // One, not at least one: a server that closed more would be keeping to a lower limit than
        // the 4 it was given.
        QCOMPARE(refused, 1);
        for (int fd : held)
            QVERIFY(stillOpen(fd));
        ::close(held.back());
        // Three places are now taken, which leaves one for the client below.
        held.pop_back();
        // This server has its own TLS folder and so its own CA file.
        TestHttp http(capped.tlsDir() + QStringLiteral("/ca.pem"));
        // Tried again for a while, because the server notices the closed connection in its own
        // time and until then may turn this one away as a fifth.
        QTRY_COMPARE(http.get(capped.http("/stub/api/me?token=tok-ann")).status, 200);
        for (int fd : held)
            ::close(fd);
    }

    void expiredTokenIsRefusedUntilANewOneIsIssued()
    {
        QCOMPARE(control("/stub/control/expire-token", {{"token", "tok-ben"}}).status, 200);
        const TestHttp::Reply expired = m_http->get(m_server.http("/stub/api/meetings?token=tok-ben"));
        QCOMPARE(expired.status, 401);
        // An expired token and an unknown one both give 401; the message is what tells them apart.
        QVERIFY(object(expired.body).value("error").toString().contains("expired"));
        QCOMPARE(control("/stub/control/token", {{"username", "ben"}, {"token", "tok-ben-2"}}).status, 200);
        QCOMPARE(m_http->get(m_server.http("/stub/api/meetings?token=tok-ben-2")).status, 200);
        // Issuing a new token does not bring the old one back. From here on ben is reached with
        // tok-ben-2.
        QCOMPARE(m_http->get(m_server.http("/stub/api/meetings?token=tok-ben")).status, 401);
        // A token cannot be given to an account the scenario does not have.
        QCOMPARE(control("/stub/control/token", {{"username", "nobody"}, {"token", "x"}}).status, 404);
    }

    // Takes the update answer through its settings in turn, none, newer, mandatory and none again,
    // and checks at each what the client would be told.
    void updateCheckAndPackage()
    {
        const QUrl check = m_server.https("/update/quorvane/com.quorvane.client/quorvane.quorvane-linux");
        QJsonObject answer = object(m_http->get(check).body);
        QCOMPARE(answer.value("VERSION").toString(), QStringLiteral("2.0.0.53"));
        QCOMPARE(answer.value("DOWNLOAD_URL").toString(), QString());

        QCOMPARE(control("/stub/control/update", {{"answer", "newer"}}).status, 200);
        answer = object(m_http->get(check).body);
        QCOMPARE(answer.value("VERSION").toString(), QStringLiteral("2.0.0.54"));
        QCOMPARE(answer.value("MANDATORY").toBool(), false);
        const QUrl package(answer.value("DOWNLOAD_URL").toString());
        QCOMPARE(package.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(package.port(), m_server.httpsPort()); // asked over HTTPS, answered with the HTTPS address
        const TestHttp::Reply bytes = m_http->get(package);
        QCOMPARE(bytes.status, 200);
        // Rules out an empty file or a short error text, and makes sure that the byte changed
        // below exists.
        QVERIFY(bytes.body.size() > 1024);
        QCOMPARE(QCryptographicHash::hash(bytes.body, QCryptographicHash::Sha256).toHex(),
                 answer.value("SHA256").toString().toLatin1());
        const TestHttp::Reply signature = m_http->get(QUrl(answer.value("SIGNATURE_URL").toString()));
        QCOMPARE(signature.status, 200);
        const QString publicKey = m_server.tlsDir() + "/update-signing.pem";
        QVERIFY(verifySignature(publicKey, bytes.body, signature.body));
        QByteArray tampered = bytes.body;
        // One flipped bit has to be enough to make the signature fail. The check with the
        // unchanged bytes came first, so the failure cannot come from an unreadable key.
        tampered[10] = tampered[10] ^ 1;
        QVERIFY(!verifySignature(publicKey, tampered, signature.body));
        // The statement the client decides on: version, SHA-256 and file name, signed together.
        const QByteArray statement = answer.value("STATEMENT").toString().toUtf8();
        // Verified over the text exactly as it came and parsed afterwards. Writing the parsed
        // object out again could change spacing or order and would no longer match the signature.
        QVERIFY(verifySignature(publicKey, statement,
                                QByteArray::fromBase64(answer.value("STATEMENT_SIGNATURE").toString().toLatin1())));
        const QJsonObject signedFacts = object(statement);
        // The signed facts have to agree with the unsigned answer around them: the same version,
        // the same hash and the file name at the end of the download address.
        QCOMPARE(signedFacts.value("VERSION").toString(), QStringLiteral("2.0.0.54"));
        QCOMPARE(signedFacts.value("SHA256").toString(), answer.value("SHA256").toString());
        QCOMPARE(signedFacts.value("NAME").toString(), package.fileName());

        QCOMPARE(control("/stub/control/update", {{"answer", "mandatory"}}).status, 200);
        answer = object(m_http->get(check).body);
        QCOMPARE(answer.value("VERSION").toString(), QStringLiteral("2.1.0.0"));
        QCOMPARE(answer.value("MANDATORY").toBool(), true);
        // Only the offered version's package is served.
        QCOMPARE(m_http->get(package).status, 404);

        // An answer the server does not know is refused. The setting then goes back to "none", so
        // that later tests find the server as it was at the start.
        QCOMPARE(control("/stub/control/update", {{"answer", "sometimes"}}).status, 400);
        QCOMPARE(control("/stub/control/update", {{"answer", "none"}}).status, 200);
        QCOMPARE(object(m_http->get(check).body).value("VERSION").toString(), QStringLiteral("2.0.0.53"));
    }

    void badRequestsGetAClearErrorAndServingGoesOn_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("status");
        // The one row whose status is 413: 70000 bytes against a maxBodyBytes of 65536, refused
        // for its size before its content matters.
        QTest::newRow("body over the cap")
            << "/stub/api/sms-code" << QByteArray(70000, 'x') << QByteArray("application/json") << 413;
        QTest::newRow("body not JSON") << "/stub/api/vote/v1?token=tok-ann" << QByteArray("{choices:")
                                       << QByteArray("application/json") << 400;
        // Valid JSON, but an array, where the call wants an object with named values.
        QTest::newRow("JSON not an object")
            << "/stub/api/sms-code" << QByteArray("[1]") << QByteArray("application/json") << 400;
        // The options of v1 have the indexes 0 to 2.
        QTest::newRow("no such option") << "/stub/api/vote/v1?token=tok-ann" << QByteArray(R"({"choices":[7]})")
                                        << QByteArray("application/json") << 400;
        // Both indexes exist, but v1 is not marked "multiple" in the scenario as v2 is.
        QTest::newRow("two answers to a single choice")
            << "/stub/api/vote/v1?token=tok-ann" << QByteArray(R"({"choices":[0,1]})") << QByteArray("application/json")
            << 400;
        QTest::newRow("no such vote") << "/stub/api/vote/v9?token=tok-ann" << QByteArray(R"({"choices":[0]})")
                                      << QByteArray("application/json") << 404;
        QTest::newRow("unknown action") << "/stub/api/conference/action?token=tok-ann"
                                        << QByteArray(R"({"do":"explode","number":"700100"})")
                                        << QByteArray("application/json") << 400;
        QTest::newRow("upload not multipart")
            << "/feedback" << QByteArray("zip bytes") << QByteArray("application/zip") << 400;
        // The type header says JPEG and the bytes do not; the bytes decide.
        QTest::newRow("picture not JPEG")
            << "/stub/api/avatar?token=tok-ann" << QByteArray("GIF89a....") << QByteArray("image/jpeg") << 400;
        QTest::newRow("nothing there") << "/stub/api/nothing" << QByteArray("{}") << QByteArray("application/json")
                                       << 404;
    }

    void badRequestsGetAClearErrorAndServingGoesOn()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(int, status);
        const TestHttp::Reply r = m_http->post(m_server.http(path), body, type);
        QCOMPARE(r.status, status);
        // A bare status is not enough: the body has to be a JSON object with an error text.
        QVERIFY2(!object(r.body).value("error").toString().isEmpty(), r.body.constData());
        QCOMPARE(m_http->get(m_server.https("/stub/api/me?token=tok-ann")).status, 200);
    }

    // "wrong" differs from the key in its last character and "prefix" is its first 12 of 16, so a
    // comparison that stops early or goes by the shorter length would let them in. "right" must
    // stay last: it changes the title, and the rows before it expect the original one.
    void controlInterfaceNeedsTheKey_data()
    {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<int>("status");
        QTest::newRow("none") << QByteArray() << 403;
        QTest::newRow("wrong") << QByteArray("test-control-kez") << 403;
        QTest::newRow("prefix") << QByteArray("test-control") << 403;
        QTest::newRow("right") << QByteArray("test-control-key") << 200;
    }

    void controlInterfaceNeedsTheKey()
    {
        QFETCH(QByteArray, sent);
        QFETCH(int, status);
        // The "none" row sends no key header at all, not an empty one.
        const auto headers = sent.isEmpty() ? QList<QPair<QByteArray, QByteArray>>() : key(sent);
        // Asked without a phone or an account, this call answers 200 with the right key although
        // no earlier test has had a code sent.
        QCOMPARE(m_http->get(m_server.http("/stub/control/last-code"), headers).status, status);
        const TestHttp::Reply title =
            m_http->post(m_server.http("/stub/control/title"), R"({"page":"contacts","title":"Changed"})",
                         "application/json", headers);
        QCOMPARE(title.status, status);
        // Read back through the page's own call, to show that a refused control request has not
        // changed the title.
        const QString shown = object(m_http->get(m_server.http("/stub/api/page?name=contacts&token=tok-ann")).body)
                                  .value("title")
                                  .toString();
        QCOMPARE(shown, status == 200 ? QStringLiteral("Changed") : QStringLiteral("Merivox"));
    }

    void controlInterfaceIsOffWithoutAKey()
    {
        // An empty key starts the server without a control key, so there is no value a request
        // could match.
        ServerProcess keyless;
        QVERIFY2(keyless.start(kScenario, QByteArray()), qPrintable(keyless.errorText()));
        TestHttp http;
        for (const QByteArray &sent : {QByteArray(), QByteArray("test-control-key")}) {
            const TestHttp::Reply r = http.get(keyless.http("/stub/control/last-code"), key(sent));
            QCOMPARE(r.status, 403);
            // The same status as for a wrong key, so the text has to say that the interface is
            // switched off.
            QVERIFY(object(r.body).value("error").toString().contains("off"));
        }
    }

    // The extension is the one thing taken from the sender's name: "zip" is kept, "LOG" becomes
    // "log", and a kind that is not allowed or a missing name becomes "bin".
    void uploadsAreStoredUnderServerMadeNames_data()
    {
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<QString>("extension");
        QTest::newRow("path climbing out") << "../../escape.zip"
                                           << "zip";
        QTest::newRow("absolute path") << "/tmp/quorvane-upload-test.LOG"
                                       << "log";
        QTest::newRow("kind not allowed") << "run-me.sh"
                                          << "bin";
        QTest::newRow("no name") << ""
                                 << "bin";
    }

    void uploadsAreStoredUnderServerMadeNames()
    {
        QFETCH(QString, senderName);
        QFETCH(QString, extension);
        // The sender's name is part of the content, so each row has bytes of its own and a file
        // left by another row cannot pass for this one.
        const QByteArray content = "PK\x03\x04 not quite a zip " + senderName.toUtf8();
        const QList<QPair<QByteArray, QByteArray>> fields{
            {"content", "it froze"}, {"contacts", "ann"}, {"version", "2.0.0.53"}};
        const TestHttp::Reply r = m_http->upload(m_server.https("/feedback"), fields, senderName, content);
        QCOMPARE(r.status, 200);
        const QString stored = object(r.body).value("stored").toString();
        // Anchored at both ends: the prefix, digits, a number and the extension are the whole
        // name, which leaves no room for a slash or for a piece of the sender's name.
        QVERIFY2(QRegularExpression("^feedback-\\d{8}-\\d{6}-\\d+\\." + extension + "$").match(stored).hasMatch(),
                 qPrintable(stored));
        QFile file(m_server.uploadDir() + "/" + stored);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        // What people send (logs, contacts, what they wrote) is the server account's alone, in a folder the
        // server made for it.
        QCOMPARE(modeOf(file.fileName()), mode_t(0600));
        // A second file beside the upload, with ".json" added to its name, holds the text fields
        // and the name the sender gave.
        QCOMPARE(modeOf(file.fileName() + ".json"), mode_t(0600));
        QCOMPARE(modeOf(m_server.uploadDir()), mode_t(0700));
        // A file that cannot be opened gives empty bytes and so an empty object, on which the next
        // comparison fails.
        const QJsonObject meta = object([&] {
            QFile m(file.fileName() + ".json");
            return m.open(QIODevice::ReadOnly) ? m.readAll() : QByteArray();
        }());
        QCOMPARE(meta.value("content").toString(), QStringLiteral("it froze"));
        // The sender's name is kept as it came, path and all, but as data and not as a place to
        // write to.
        QCOMPARE(meta.value("senderFileName").toString(), senderName);
        // Nothing lands outside the upload folder.
        QVERIFY(!QFileInfo::exists(m_server.folder() + "/escape.zip"));
        // Seen from the upload folder this is beside the temporary folder, one level above the
        // place checked in the line before.
        QVERIFY(!QFileInfo::exists(QDir(m_server.uploadDir()).absoluteFilePath("../../escape.zip")));
        QVERIFY(!QFileInfo::exists("/tmp/quorvane-upload-test.LOG"));
        const QJsonArray listed =
            object(m_http->get(m_server.http("/stub/control/uploads"), key(m_server.controlKey())).body)
                .value("uploads")
                .toArray();
        // The list is in the order of arrival, so the upload just made is its last entry.
        QCOMPARE(listed.last().toObject().value("file").toString(), stored);
    }

    void logUploadNeedsAFilePart()
    {
        const TestHttp::Reply stored = m_http->upload(m_server.http("/stub/api/logs"), {}, "app.log", "log line\n");
        QCOMPARE(stored.status, 200);
        QVERIFY(object(stored.body).value("stored").toString().startsWith("log-"));
        // A file part is there but has no bytes, which counts as no file.
        const TestHttp::Reply empty = m_http->upload(m_server.http("/stub/api/logs"), {}, "app.log", QByteArray());
        QCOMPARE(empty.status, 400);
    }

    void valuesFromTheAddressAreEscapedInPages()
    {
        // Holds both kinds of quote besides the tags, because the pages put the value into
        // attributes as well as into text.
        const QString attack = QStringLiteral("<script>alert(1)</script>\"'");
        const TestHttp::Reply wechat = m_http->get(m_server.https(
            "/oauth/wechat/authorize?appid=x&state=" + QString::fromLatin1(QUrl::toPercentEncoding(attack))));
        QCOMPARE(wechat.status, 200);
        QVERIFY(wechat.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;&quot;&#39;"));
        QVERIFY(!wechat.body.contains("<script>alert"));
        const TestHttp::Reply varnok = m_http->get(m_server.https(
            "/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=" + QString::fromLatin1(QUrl::toPercentEncoding(attack)) +
            "&operationType=pcLogin"));
        QCOMPARE(varnok.status, 200);
        QVERIFY(!varnok.body.contains("<script>alert"));
        // Inside a quoted attribute an unescaped quote would end the value, so the escaped form is
        // looked for right after the opening one.
        QVERIFY(varnok.body.contains("data-provider=\"&lt;script&gt;"));
        QCOMPARE(m_http->get(m_server.https("/api/rest/v2.0/thirdPartyEntrance")).status, 400);
    }

    // Titles and links are written as they stand in the HTML source, with "&amp;" for "&". Over
    // HTTPS the link also carries protocol=https, directly after the meeting number.
    void meetingLinksOpenAPageThatLaunchesTheClient_data()
    {
        QTest::addColumn<bool>("https");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("launch"); // the client's link the page offers; @PORT@ is the port asked
        const QString webinar = QStringLiteral("Town &lt;hall&gt; &amp; friends");
        QTest::newRow("meeting") << false << "/join/700100" << 200 << "Meeting of Ann"
                                 << "quorvane://127.0.0.1:@PORT@/join?confid=700100";
        // The join address of a webinar leads to the same link as its attendee address below; the
        // panelist address adds confType and authType.
        QTest::newRow("webinar's own join link")
            << false << "/join/700400" << 200 << webinar << "quorvane://127.0.0.1:@PORT@/join?confid=700400";
        QTest::newRow("attendee") << false << "/webinar/700400" << 200 << webinar
                                  << "quorvane://127.0.0.1:@PORT@/join?confid=700400";
        QTest::newRow("panelist") << false << "/webinar/700400/panelist" << 200 << webinar
                                  << "quorvane://127.0.0.1:@PORT@/join?confid=700400&amp;confType=7&amp;authType=1";
        QTest::newRow("panelist over https")
            << true << "/webinar/700400/panelist" << 200 << webinar
            << "quorvane://127.0.0.1:@PORT@/join?confid=700400&amp;protocol=https&amp;confType=7&amp;authType=1";
        QTest::newRow("unknown meeting") << false << "/join/700999" << 404 << ""
                                         << "";
        QTest::newRow("unknown webinar") << true << "/webinar/700999" << 404 << ""
                                         << "";
        QTest::newRow("unknown panelist") << false << "/webinar/700999/panelist" << 404 << ""
                                          << "";
        // The meeting exists, so this 404 and the next are about the kind of address, not about an
        // unknown number.
        QTest::newRow("meeting is no webinar") << false << "/webinar/700100" << 404 << ""
                                               << "";
        QTest::newRow("meeting has no panelists") << false << "/join/700100/panelist" << 404 << ""
                                                  << "";
    }

    void meetingLinksOpenAPageThatLaunchesTheClient()
    {
        QFETCH(bool, https);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, launch);
        const TestHttp::Reply r = m_http->get(https ? m_server.https(path) : m_server.http(path));
        QCOMPARE(r.status, status);
        if (status != 200)
            return;
        // Compared by its beginning, because a charset may follow the type.
        QVERIFY(r.contentType.startsWith("text/html"));
        const QString page = QString::fromUtf8(r.body);
        QVERIFY2(page.contains(QStringLiteral("<h1 id=\"title\">%1</h1>").arg(title)), qPrintable(page));
        // Splitting at the slashes puts an empty part first: "/webinar/700400/panelist" gives "",
        // "webinar", "700400" and "panelist", and part 2 is the number.
        QVERIFY(page.contains(QStringLiteral("<span id=\"number\">%1</span>").arg(path.section('/', 2, 2))));
        // The link must name the port that was asked, so the expected port follows the scheme of
        // the row.
        const QString href = launch.replace(QStringLiteral("@PORT@"),
                                            QString::number(https ? m_server.httpsPort() : m_server.httpPort()));
        QVERIFY2(page.contains(QStringLiteral("href=\"%1\"").arg(href)), qPrintable(page));
        // The page is for anyone with the link: the meeting's password stays off it.
        QVERIFY(!page.contains(QStringLiteral("5555")));
    }

    void pictures()
    {
        const TestHttp::Reply ann = m_http->get(m_server.http("/stub/avatar/501.jpg"));
        const TestHttp::Reply ben = m_http->get(m_server.http("/stub/avatar/502.jpg"));
        QCOMPARE(ann.status, 200);
        QCOMPARE(ann.contentType, QByteArray("image/jpeg"));
        const QImage picture = QImage::fromData(ann.body, "JPEG");
        QCOMPARE(picture.size(), QSize(128, 128));
        // Pictures drawn for two accounts differ, so that people can be told apart.
        QVERIFY(ann.body != ben.body);
        QCOMPARE(m_http->get(m_server.http("/stub/avatar/999.jpg")).status, 404);
        QCOMPARE(m_http->get(m_server.http("/stub/avatar/99999999999999999999.jpg")).status, 404); // beyond 64 bits

        // An uploaded picture replaces the drawn one.
        const QByteArray jpeg = ben.body;
        // The picture of ben serves as a ready JPEG. What comes back below is the same bytes, so
        // the server stores the upload without encoding it anew. ann keeps this picture for the
        // rest of the run.
        QCOMPARE(m_http->post(m_server.http("/stub/api/avatar?token=tok-ann"), jpeg, "image/jpeg").status, 200);
        QCOMPARE(m_http->get(m_server.http("/stub/avatar/501.jpg")).body, jpeg);
    }

    void conferenceActionsAreKeptForTheEngine()
    {
        const QUrl action = m_server.http("/stub/api/conference/action?token=tok-ann");
        const TestHttp::Reply mute =
            m_http->post(action, R"({"do":"mute","number":"700100","deviceId":41,"muted":true})");
        QCOMPARE(mute.status, 200);
        // The engine's conference id form finds the same meeting.
        const QJsonObject conf =
            object(m_http->get(m_server.http("/stub/api/conference?token=tok-ann&confId=conf-700100-3")).body);
        QCOMPARE(conf.value("number").toString(), QStringLiteral("700100"));
        const QJsonArray people = conf.value("participants").toArray();
        // The first participant was muted by the action above, the second is muted in the
        // scenario.
        QCOMPARE(people.at(0).toObject().value("muted").toBool(), true);
        QCOMPARE(people.at(1).toObject().value("muted").toBool(), true);
        const QJsonArray done =
            object(m_http->get(m_server.http("/stub/api/conference/actions?number=700100&token=tok-ann")).body)
                .value("actions")
                .toArray();
        // Exactly one entry, so no earlier test may leave an action in meeting 700100. The unknown
        // action "explode" tried before was refused and is not in the record.
        QCOMPARE(done.size(), 1);
        QCOMPARE(done.at(0).toObject().value("by").toString(), QStringLiteral("ann"));
        QCOMPARE(done.at(0).toObject().value("deviceId").toInt(), 41);

        // The meeting has the devices 41 and 42. This refused call adds no action either, as the
        // count further down shows.
        QCOMPARE(m_http->post(action, R"({"do":"mute","number":"700100","deviceId":99,"muted":true})").status, 404);

        // The meeting's own microphones, as the engine in the call tells them: the record follows, no action is
        // added (the engine does not follow its own reports).
        const QUrl mic = m_server.http("/stub/api/conference/mic?token=tok-ann");
        QCOMPARE(m_http->post(mic, R"({"number":"700100","deviceId":41,"muted":false})").status, 200);
        QCOMPARE(object(m_http->get(m_server.http("/stub/api/conference?token=tok-ann&numericId=700100")).body)
                     .value("participants")
                     .toArray()
                     .at(0)
                     .toObject()
                     .value("muted")
                     .toBool(),
                 false);
        QCOMPARE(object(m_http->get(m_server.http("/stub/api/conference/actions?number=700100&token=tok-ann")).body)
                     .value("actions")
                     .toArray()
                     .size(),
                 1);
        QCOMPARE(m_http->post(mic, R"({"number":"700100","deviceId":99,"muted":true})").status, 404);
        // The types are strict: a device id as a string or a 1 in place of true is a malformed
        // request (400), unlike a well-formed one for a device that is not there (404).
        QCOMPARE(m_http->post(mic, R"({"number":"700100","deviceId":"41","muted":true})").status, 400);
        QCOMPARE(m_http->post(mic, R"({"number":"700100","deviceId":41,"muted":1})").status, 400);
        QCOMPARE(m_http
                     ->post(m_server.http("/stub/api/conference/mic?token=unknown"),
                            R"({"number":"700100","deviceId":41,"muted":true})")
                     .status,
                 401);
        QCOMPARE(m_http->post(action, R"({"do":"recording","number":"123","on":true})").status, 404);
        QCOMPARE(m_http->get(m_server.http("/stub/api/conference?token=tok-ann&numericId=404")).status, 404);
    }

    // What a page asks of a meeting needs a right to it, not only a valid token: reading needs membership (the
    // host, an invited account, or a participant under the account's user name); the microphones and actions need
    // the host, or the participant whose microphone it is. A refused call changes nothing.
    void conferenceCallsNeedRightsToTheMeeting_data()
    {
        // ivo stands in a different relation to each meeting: no part in 800300, invited to
        // 800200, and participant with device 62 in 800100. hana is the host of them all. The
        // token is left out of the paths because the test adds it.
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body"); // empty: GET
        QTest::addColumn<int>("status");
        const QString conference = QStringLiteral("/stub/api/conference?");
        const QString actions = QStringLiteral("/stub/api/conference/actions?number=");
        const QString mic = QStringLiteral("/stub/api/conference/mic");
        const QString action = QStringLiteral("/stub/api/conference/action");
        QTest::newRow("outsider reads") << QByteArray("tok-ivo") << conference + "numericId=800300" << QByteArray()
                                        << 403;
        QTest::newRow("outsider reads by conference id")
            << QByteArray("tok-ivo") << conference + "confId=conf-800300-2" << QByteArray() << 403;
        QTest::newRow("outsider reads the actions")
            << QByteArray("tok-ivo") << actions + "800300" << QByteArray() << 403;
        QTest::newRow("outsider mutes") << QByteArray("tok-ivo") << mic
                                        << QByteArray(R"({"number":"800300","deviceId":81,"muted":true})") << 403;
        QTest::newRow("outsider records in the password meeting")
            << QByteArray("tok-ivo") << action << QByteArray(R"({"do":"recording","number":"800300","on":true})")
            << 403;
        QTest::newRow("outsider mutes on the page")
            << QByteArray("tok-ivo") << action
            << QByteArray(R"({"do":"mute","number":"800300","deviceId":81,"muted":true})") << 403;
        // Read by number, this meeting is the one named: not the meeting its number looks like the conference id of.
        QTest::newRow("outsider reads by a number like a conference id")
            << QByteArray("tok-ivo") << conference + "numericId=conf-800200-1" << QByteArray() << 403;
        // The host gets the meeting under the same number, so the 403 in the row before is about
        // rights and not about a number that was not found.
        QTest::newRow("host reads by a number like a conference id")
            << QByteArray("tok-hana") << conference + "numericId=conf-800200-1" << QByteArray() << 200;
        QTest::newRow("invited reads") << QByteArray("tok-ivo") << conference + "numericId=800200" << QByteArray()
                                       << 200;
        QTest::newRow("invited reads the actions")
            << QByteArray("tok-ivo") << actions + "800200" << QByteArray() << 200;
        // An invitation gives the right to read, not to act on other people.
        QTest::newRow("invited mutes another")
            << QByteArray("tok-ivo") << action
            << QByteArray(R"({"do":"mute","number":"800200","deviceId":71,"muted":true})") << 403;
        // The meeting has a password, but a participant reads it without giving one.
        QTest::newRow("participant reads")
            << QByteArray("tok-ivo") << conference + "confId=conf-800100-1" << QByteArray() << 200;
        QTest::newRow("participant sets another's microphone")
            << QByteArray("tok-ivo") << mic << QByteArray(R"({"number":"800100","deviceId":61,"muted":true})") << 403;
        QTest::newRow("participant records") << QByteArray("tok-ivo") << action
                                             << QByteArray(R"({"do":"recording","number":"800100","on":true})") << 403;
        QTest::newRow("participant invites")
            << QByteArray("tok-ivo") << action << QByteArray(R"({"do":"invite","number":"800100","people":["x"]})")
            << 403;
        QTest::newRow("participant's own microphone")
            << QByteArray("tok-ivo") << mic << QByteArray(R"({"number":"800100","deviceId":62,"muted":true})") << 200;
        QTest::newRow("participant unmutes self on the page")
            << QByteArray("tok-ivo") << action
            << QByteArray(R"({"do":"mute","number":"800100","deviceId":62,"muted":false})") << 200;
        QTest::newRow("host reads") << QByteArray("tok-hana") << conference + "numericId=800300" << QByteArray() << 200;
        QTest::newRow("host mutes") << QByteArray("tok-hana") << mic
                                    << QByteArray(R"({"number":"800300","deviceId":81,"muted":true})") << 200;
        QTest::newRow("host records") << QByteArray("tok-hana") << action
                                      << QByteArray(R"({"do":"recording","number":"800100","on":true})") << 200;
        // A meeting that does not exist gives 404, not 403, even to someone who hosts nothing.
        QTest::newRow("no such meeting") << QByteArray("tok-ivo") << mic
                                         << QByteArray(R"({"number":"800900","deviceId":62,"muted":true})") << 404;
    }

    void conferenceCallsNeedRightsToTheMeeting()
    {
        QFETCH(QByteArray, token);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // Everything the server keeps of the three meetings, as their host reads it.
        auto record = [this] {
            QByteArray all;
            // The meeting numbered conf-800200-1 is not part of the record; the rows that name it
            // just read.
            for (const char *number : {"800100", "800200", "800300"}) {
                all +=
                    m_http
                        ->get(m_rights.http(QStringLiteral("/stub/api/conference?token=tok-hana&numericId=") + number))
                        .body;
                all += m_http
                           ->get(m_rights.http(QStringLiteral("/stub/api/conference/actions?token=tok-hana&number=") +
                                               number))
                           .body;
            }
            return all;
        };
        // Taken anew for each row, because the accepted rows change the meetings and their changes
        // stay.
        const QByteArray before = record();
        QUrl url = m_rights.http(path);
        // Goes through QUrlQuery because some paths already have a query and others have none: the
        // token has to follow "&" in the first case and "?" in the second.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(token));
        url.setQuery(query);
        const TestHttp::Reply r = body.isEmpty() ? m_http->get(url) : m_http->post(url, body);
        QCOMPARE(r.status, status);
        if (status == 200) {
            QVERIFY(object(r.body).value("error").isUndefined());
            // A meeting read by number is the meeting of that number.
            const QString asked = query.queryItemValue(QStringLiteral("numericId"));
            // For numericId=conf-800200-1 the answer must carry that whole number. An answer with
            // 800200 would mean that it was taken for a conference id.
            if (!asked.isEmpty())
                QCOMPARE(object(r.body).value("number").toString(), asked);
            return;
        }
        QVERIFY2(!object(r.body).value("error").toString().isEmpty(), r.body.constData());
        // Byte for byte the same as before: a refused call has left neither a changed microphone
        // nor an entry among the actions.
        QCOMPARE(record(), before);
    }

    void votesAndCodesReachTheControlInterface()
    {
        // v2 allows several answers. The choices go out as the indexes 0 and 1 and come back below
        // as the option texts "X" and "Y". The token is the one issued to ben after his first had
        // expired.
        QCOMPARE(m_http->post(m_server.http("/stub/api/vote/v2?token=tok-ben-2"), R"({"choices":[0,1]})").status, 200);
        const QJsonArray ballots =
            object(m_http->get(m_server.http("/stub/control/ballots"), key(m_server.controlKey())).body)
                .value("ballots")
                .toArray();
        QCOMPARE(ballots.last().toObject().value("username").toString(), QStringLiteral("ben"));
        QCOMPARE(ballots.last().toObject().value("options").toArray(), QJsonArray({"X", "Y"}));

        QCOMPARE(m_http->post(m_server.http("/stub/api/sms-code"), R"({"phone":"13900000001"})").status, 200);
        const QJsonObject code =
            object(m_http->get(m_server.http("/stub/control/last-code"), key(m_server.controlKey())).body);
        QCOMPARE(code.value("phone").toString(), QStringLiteral("13900000001"));
        // The code is not random: it is the phoneCode that the scenario gives to the account with
        // this number.
        QCOMPARE(code.value("code").toString(), QStringLiteral("112233"));
    }

    // The last code is looked up by the number it went to or by the account: a phone sign-in's code and a second
    // factor's code sent to one of the account's numbers (the one asked for, not the first) each stay findable
    // after the other.
    void lastCodeOfThePhoneOrAccountAsked()
    {
        // An empty argument is left out of the query, so two empty ones ask for the last code of
        // all.
        auto lastCode = [this](const QString &phone, const QString &account) {
            QUrlQuery query;
            if (!phone.isEmpty())
                query.addQueryItem("phone", phone);
            if (!account.isEmpty())
                query.addQueryItem("account", account);
            return m_http->get(m_server.http("/stub/control/last-code?" + query.toString(QUrl::FullyEncoded)),
                               key(m_server.controlKey()));
        };
        // Holds because the one code sent by the tests before this went to ann's phone. An earlier
        // test that sends ben a code would break it.
        QCOMPARE(lastCode(QString(), "ben").status, 404);

        QCOMPARE(m_http->post(m_server.http("/stub/api/sms-code"), R"({"phone":"13900000001"})").status, 200);
        // The index counts from 1, so 2 is the second of ben's numbers, 136****0004. This code is
        // sent after ann's and is therefore the last of all.
        QCOMPARE(m_http->post(m_server.http("/stub/api/sms-code"), R"({"account":"ben","index":2})").status, 200);
        // Numbers the account does not have, and an account without a second factor, are refused.
        for (const QByteArray &refused :
             {QByteArray(R"({"account":"ben","index":3})"), QByteArray(R"({"account":"ben","index":0})"),
              QByteArray(R"({"account":"ben"})"), QByteArray(R"({"account":"ann","index":1})"),
              QByteArray(R"({"account":"nobody","index":1})")}) {
            const TestHttp::Reply r = m_http->post(m_server.http("/stub/api/sms-code"), refused);
            QVERIFY2(r.status == 400, refused.constData());
        }

        struct Case
        {
            QString phone, account;
            int status;
            QString sentTo, of, code;
        };
        // With both a phone and an account given, both have to fit: 136****0004 belongs to ben, so
        // asking for it with ann finds nothing. Nothing was sent to 137****0003, ben's first
        // number, so it is not found either.
        const QVector<Case> cases = {
            {QString(), QString(), 200, "136****0004", "ben", "SF-4455"},
            {"136****0004", QString(), 200, "136****0004", "ben", "SF-4455"},
            {QString(), "ben", 200, "136****0004", "ben", "SF-4455"},
            {"13900000001", QString(), 200, "13900000001", "ann", "112233"},
            {QString(), "ann", 200, "13900000001", "ann", "112233"},
            {"136****0004", "ann", 404, {}, {}, {}},
            {"137****0003", QString(), 404, {}, {}, {}},
        };
        for (const Case &c : cases) {
            const TestHttp::Reply r = lastCode(c.phone, c.account);
            const QString asked = c.phone + QLatin1Char('/') + c.account;
            QVERIFY2(r.status == c.status, qPrintable(asked + QStringLiteral(": ") + QString::fromUtf8(r.body)));
            if (c.status != 200)
                continue;
            const QJsonObject sent = object(r.body);
            QCOMPARE(sent.value("phone").toString(), c.sentTo);
            QCOMPARE(sent.value("account").toString(), c.of);
            QCOMPARE(sent.value("code").toString(), c.code);
        }
    }

    void busyPortIsReportedAndTheServerExits()
    {
        QProcess second;
        // Everything but the HTTP port is valid: the scenario and TLS folder are those of the
        // running server, and HTTPS port 0 asks for a free one. The taken HTTP port is thus the
        // one reason to fail. QV_BIN_DIR must name the folder that holds server-web.
        second.start(ServerProcess::program(),
                     {"--scenario", m_server.folder() + "/scenario.json", "--web",
                      qEnvironmentVariable("QV_BIN_DIR") + "/server-web", "--tls-dir", m_server.tlsDir(), "--http-port",
                      QString::number(m_server.httpPort()), "--https-port", "0"});
        // waitForFinished also returns false when the process has already ended, so the state is
        // asked as well.
        QVERIFY(second.waitForFinished(10000) || second.state() == QProcess::NotRunning);
        QCOMPARE(second.exitCode(), 1);
        QVERIFY(second.readAllStandardError().contains("cannot listen for HTTP"));
        // The server that had the port first is not disturbed by the second one.
        QCOMPARE(m_http->get(m_server.http("/stub/api/me?token=tok-ann")).status, 200);
    }

    // The message column is a piece of the text that has to appear, enough to show that the right
    // thing was complained about.
    void badScenarioIsRefused_data()
    {
        QTest::addColumn<QByteArray>("scenario");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("not JSON") << QByteArray("{accounts") << QByteArray("quorvane-server:");
        QTest::newRow("short key") << QByteArray(R"({"server":{"tokenLoginKey":"short","tokenLoginIv":"x"}})")
                                   << QByteArray("16 characters");
        // The JSON is sound; "maybe" is no reply the server knows, and it says so at the start
        // instead of when the token is used.
        QTest::newRow("bad reply") << QByteArray(R"({"server":{"externalTokens":[{"token":"t","reply":"maybe"}]}})")
                                   << QByteArray("externalTokens");
    }

    void badScenarioIsRefused()
    {
        QFETCH(QByteArray, scenario);
        QFETCH(QByteArray, message);
        ServerProcess bad;
        QVERIFY(!bad.start(scenario));
        // start can return while the process is still ending, and its exit code means something
        // only after that.
        QVERIFY(bad.process().state() == QProcess::NotRunning || bad.process().waitForFinished(5000));
        QCOMPARE(bad.process().exitCode(), 1);
        QVERIFY2(bad.errorText().toUtf8().contains(message), qPrintable(bad.errorText()));
    }
};

// Gives the tests a core application, which QNetworkAccessManager needs for its event loop,
// without a display. QImage, used for the avatar, works without a GUI application.
QTEST_GUILESS_MAIN(TstServerHttp)
#include "tst_server_http.moc"
