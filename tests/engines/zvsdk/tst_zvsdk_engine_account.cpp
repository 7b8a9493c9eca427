#include "tst_zvsdk_engine.h"

#include <QTcpServer>

#include <cstring>
#include <vector>

using namespace zv::engine;

// Accounts: the login methods, the second factor, passwords and the account operations.

void TstZvsdkEngine::loginMethods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("expected");
    const QStringList ok{"loginSucceed", "register:1", "userInfo"};
    QTest::newRow("account") << "location"
                             << "alice"
                             << "a-Pass-1"
                             << "" << ok;
    QTest::newRow("account, wrong password") << "location"
                                             << "alice"
                                             << "nope"
                                             << "" << QStringList{"error:2:loginWithLocation:10007"};
    QTest::newRow("account, unknown user") << "location"
                                           << "zed"
                                           << "a-Pass-1"
                                           << "" << QStringList{"error:2:loginWithLocation:10007"};
    QTest::newRow("account, password in the clear") << "plain"
                                                    << "alice"
                                                    << "a-Pass-1"
                                                    << "" << QStringList{"error:2:loginWithLocation:10007"};
    QTest::newRow("domain") << "domain"
                            << "alice"
                            << "a-Pass-1"
                            << "corp" << ok;
    QTest::newRow("domain, other domain") << "domain"
                                          << "alice"
                                          << "a-Pass-1"
                                          << "other" << QStringList{"error:1:loginWithDomain:1124"};
    QTest::newRow("phone") << "phone"
                           << "100"
                           << "1234"
                           << "" << ok;
    QTest::newRow("phone, wrong code") << "phone"
                                       << "100"
                                       << "9999"
                                       << "" << QStringList{"error:1:loginWithPhoneNumber:1121"};
    QTest::newRow("session") << "session"
                             << "alice"
                             << "sess-1"
                             << "" << ok;
    QTest::newRow("session, stale") << "session"
                                    << "alice"
                                    << "sess-0"
                                    << "" << QStringList{"error:2:loginWithSession:10007"};
    QTest::newRow("third party") << "thirdParty"
                                 << "iam"
                                 << "iam-tok"
                                 << "" << ok;
    QTest::newRow("wechat, not bound") << "thirdParty"
                                       << "wechat"
                                       << "w-code"
                                       << "" << QStringList{"error:2:login:13103"};
    QTest::newRow("third-party account") << "thirdPartyAccount"
                                         << "alice"
                                         << "a-Pass-1"
                                         << "0123456789abcdef" << ok;
    QTest::newRow("third-party account, other key")
        << "thirdPartyAccount"
        << "alice"
        << "a-Pass-1"
        << "fedcba9876543210" << QStringList{"error:2:loginWithThirdPartyAccount:10007"};
}

void TstZvsdkEngine::loginMethods()
{
    QFETCH(QString, method);
    QFETCH(QString, who);
    QFETCH(QString, secret);
    QFETCH(QString, extra);
    QFETCH(QStringList, expected);
    const std::string w = who.toStdString(), s = secret.toStdString(), x = extra.toStdString();
    char buf[512] = {};
    int rc = -1;
    if (method == "location") {
        rc = m_engine->loginWithLocation("127.0.0.1", 443, w.c_str(), transport(s.c_str()).c_str());
    } else if (method == "plain") {
        rc = m_engine->loginWithLocation("127.0.0.1", 443, w.c_str(), s.c_str());
    } else if (method == "domain") {
        QCOMPARE(m_engine->encryptPassword(1, s.c_str(), nullptr, buf), 0);
        rc = m_engine->loginWithDomain("127.0.0.1", 443, w.c_str(), x.c_str(), buf);
    } else if (method == "phone") {
        char requestId[256] = {};
        QCOMPARE(m_engine->getVerificationCode("127.0.0.1", 443, w.c_str(), requestId), 0);
        QVERIFY(std::strlen(requestId) > 0);
        rc = m_engine->loginWithPhoneNumber("127.0.0.1", 443, w.c_str(), s.c_str(), requestId);
    } else if (method == "session") {
        rc = m_engine->loginWithSession("127.0.0.1", 443, w.c_str(), s.c_str());
    } else if (method == "thirdParty") {
        rc = m_engine->loginWithThirdParty("127.0.0.1", 443, w.c_str(), "", s.c_str());
    } else if (method == "thirdPartyAccount") {
        QCOMPARE(m_engine->encryptPassword(1, s.c_str(), x.c_str(), buf), 0);
        rc = m_engine->loginWithThirdPartyAccount("127.0.0.1", 443, "iam", "", w.c_str(), buf);
    }
    QCOMPARE(rc, 0); // accepted; the outcome comes as events
    QVERIFY(m_ctl->waitIdle());
    QStringList got;
    for (const std::string &e : m_rec->events())
        got << QString::fromStdString(e);
    QCOMPARE(got, expected);
    QVERIFY(m_rec->allOffThread(std::this_thread::get_id()));
    if (expected.first() == "loginSucceed") {
        const ZVUserInfo u = m_rec->lastUser();
        QCOMPARE(u.userId, uint64_t(501));
        QCOMPARE(QString(u.email), QStringLiteral("alice@example.test"));
        QCOMPARE(u.daysBeforePasswordExpiration, 5);
        QCOMPARE(u.featureSupport.morvathGeneration, 2);
        QVERIFY(u.featureSupport.chatInConference);
        QVERIFY(std::strlen(u.token) > 0);
    }
    // No secret reaches the journal.
    for (const zvsim::CallRecord &c : m_ctl->calls())
        for (const std::string &a : c.args)
            QVERIFY2(a.find(s) == std::string::npos || s.size() < 4, c.name.c_str());
}

void TstZvsdkEngine::domainRefusalTellsAttemptsLeft()
{
    char buf[512] = {};
    QCOMPARE(m_engine->encryptPassword(1, "a-Pass-1", nullptr, buf), 0);
    auto signIn = [&](const char *domain) {
        m_rec->clear();
        QCOMPARE(m_engine->loginWithDomain("127.0.0.1", 443, "alice", domain, buf), 0);
        QVERIFY(m_ctl->waitIdle());
    };
    // A wrong domain is answered with the attempts left before the lock, never with the domain typed.
    for (const char *left : {"4", "3"}) {
        signIn("acme.example");
        QCOMPARE(m_rec->events(), std::vector<std::string>{"error:1:loginWithDomain:1124"});
        QCOMPARE(QString(m_rec->lastError().args[0]), QString::fromLatin1(left));
    }
    // A sign-in that succeeds starts the count again.
    signIn("corp");
    QCOMPARE(m_rec->events().front(), std::string("loginSucceed"));
    signIn("acme.example");
    QCOMPARE(QString(m_rec->lastError().args[0]), QStringLiteral("4"));
}

void TstZvsdkEngine::twoFactorBySms()
{
    QCOMPARE(m_engine->loginWithTwoFactorAuthCode("777", "cellphone", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events().back(), std::string("error:1:loginWithTwoFactorAuthCode:1002")); // nothing pending
    m_rec->clear();

    QCOMPARE(m_engine->loginWithLocation("127.0.0.1", 443, "bob", transport("b-Pass-2").c_str()), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), std::vector<std::string>{"error:1:loginWithLocation:1127"});
    QCOMPARE(QString(m_rec->lastError().args[1]), QStringLiteral("1**1"));
    QCOMPARE(m_engine->getTwoFactorAuthCode("cellphone", 1), 0);
    QCOMPARE(m_engine->getTwoFactorAuthCode("cellphone", 1), 0); // too soon: refused by event
    QCOMPARE(m_engine->loginWithTwoFactorAuthCode("000", "cellphone", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(),
             (std::vector<std::string>{"error:1:loginWithLocation:1127", "error:1:getTwoFactorAuthCode:1115",
                                       "error:1:loginWithTwoFactorAuthCode:1121"}));
    QCOMPARE(m_engine->loginWithTwoFactorAuthCode("777", "cellphone", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("loginSucceed"), 1);
}

void TstZvsdkEngine::twoFactorByPicture()
{
    std::vector<char> buffer(3145728, '\0');
    QVERIFY(m_engine->getTwoFactorGraphicAuthCode("graphic", buffer.data(), unsigned(buffer.size())) != 0);
    QCOMPARE(m_engine->loginWithLocation("127.0.0.1", 443, "gina", transport("g-Pass-3").c_str()), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), std::vector<std::string>{"error:1:loginWithLocation:1133"});
    QCOMPARE(m_engine->getTwoFactorGraphicAuthCode("graphic", buffer.data(), unsigned(buffer.size())), 0);
    const QByteArray png = QByteArray::fromBase64(QByteArray(buffer.data()));
    QVERIFY(png.startsWith("\x89PNG"));
    char tiny[16] = {};
    QVERIFY(m_engine->getTwoFactorGraphicAuthCode("graphic", tiny, sizeof tiny) != 0);
    QCOMPARE(tiny[0], '\0');
    QCOMPARE(m_engine->loginWithTwoFactorAuthCode("4242", "graphic", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("loginSucceed"), 1);
}

void TstZvsdkEngine::passwordMethods()
{
    char a[512] = {}, b[512] = {}, plain[512] = {};
    // Methods 1 and 2 are reversible with their key, and every encryption differs (random IV).
    for (int method : {1, 2}) {
        const char *key = method == 1 ? "0123456789abcdef" : "8charkey";
        QCOMPARE(m_engine->encryptPassword(method, "s3cret!", key, a), 0);
        QCOMPARE(m_engine->encryptPassword(method, "s3cret!", key, b), 0);
        QVERIFY(std::strcmp(a, b) != 0);
        QCOMPARE(m_engine->descryptPassword(method, a, key, nullptr, plain), 0);
        QCOMPARE(QString(plain), QStringLiteral("s3cret!"));
        QVERIFY(m_engine->descryptPassword(method, a, "another-key-here", nullptr, plain) != 0);
        QCOMPARE(plain[0], '\0');
    }
    // A wrong key fails every time: without a check, about one garbage text in 256 ends in valid padding.
    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(m_engine->encryptPassword(2, "s3cret!", "the-right-key", a), 0);
        if (m_engine->descryptPassword(2, a, "a-wrong-key", nullptr, plain) == 0)
            QFAIL(qPrintable(QStringLiteral("a wrong key decrypted try %1 to \"%2\"").arg(i).arg(plain)));
    }
    // A changed character of the text fails too, rather than giving a changed password.
    QCOMPARE(m_engine->encryptPassword(2, "s3cret!", "0123456789abcdef", a), 0);
    const size_t mid = std::strlen(a) / 2;
    a[mid] = a[mid] == 'A' ? 'B' : 'A';
    QVERIFY(m_engine->descryptPassword(2, a, "0123456789abcdef", nullptr, plain) != 0);
    // A text without the mark is refused, however it was made: with the mark and the check stripped and the IV
    // edited (which, read unchecked, turns the first block into a password of the editor's choice), with only the
    // mark stripped, or stored before the check existed (IV and cipher text in Base64).
    QCOMPARE(m_engine->encryptPassword(2, "s3cret!", "0123456789abcdef", a), 0);
    QByteArray raw = QByteArray::fromBase64(QByteArray(a).mid(3));
    raw.chop(16);
    raw[0] = char(raw[0] ^ ('s' ^ 'S'));
    const QByteArray edited = raw.toBase64();
    const char *const legacy = "AAECAwQFBgcICQoLDA0ODy1oYED/FpX9bf3aPqGgWSw=";
    const char *const unmarked[] = {edited.constData(), a + 3, legacy};
    for (const char *text : unmarked) {
        for (const char *noIv : {static_cast<const char *>(nullptr), ""}) {
            std::strcpy(plain, "left over");
            QVERIFY2(m_engine->descryptPassword(2, text, "0123456789abcdef", noIv, plain) != 0, text);
            QCOMPARE(plain[0], '\0');
        }
    }
    // The old text is read once by whoever stored it, with its IV given beside it (16 bytes, or their Base64), to be
    // stored anew in the checked form.
    const QByteArray old = QByteArray::fromBase64(legacy);
    QCOMPARE(m_engine->descryptPassword(2, old.mid(16).toBase64().constData(), "0123456789abcdef",
                                        old.left(16).toBase64().constData(), plain),
             0);
    QCOMPARE(QString(plain), QStringLiteral("s3cret!"));
    // Without a key the engine's own key serves, inside this engine only.
    QCOMPARE(m_engine->encryptPassword(1, "x", nullptr, a), 0);
    QCOMPARE(m_engine->descryptPassword(1, a, nullptr, nullptr, plain), 0);
    QCOMPARE(QString(plain), QStringLiteral("x"));
    // Method 0 is one-way and stable.
    QCOMPARE(m_engine->encryptPassword(0, "s3cret!", nullptr, a), 0);
    QCOMPARE(m_engine->encryptPassword(0, "s3cret!", nullptr, b), 0);
    QCOMPARE(QString(a), QString(b));
    QVERIFY(!QString(a).contains(QStringLiteral("s3cret")));
    QVERIFY(m_engine->descryptPassword(0, a, nullptr, nullptr, plain) != 0);
    // The output never overflows the 512-byte buffer.
    const std::string longText(400, 'p');
    QVERIFY(m_engine->encryptPassword(1, longText.c_str(), "0123456789abcdef", a) != 0);
    QCOMPARE(a[0], '\0');
    QVERIFY(m_engine->encryptPassword(7, "x", nullptr, a) != 0);
}

void TstZvsdkEngine::accountOperations()
{
    ZVUserInfo user;
    QCOMPARE(m_engine->getUserInfo(user), 4); // signed out
    QCOMPARE(m_engine->changePassword(transport("a-Pass-1").c_str(), transport("n-Pass-2").c_str()), 4);
    QVERIFY(loginAlice());

    // The token stays until the server expires it; then the next read brings a new one.
    QCOMPARE(m_engine->getUserInfo(user), 0);
    const QString first = QString(user.token);
    QVERIFY(!first.isEmpty());
    QCOMPARE(m_engine->getUserInfo(user), 0);
    QCOMPARE(QString(user.token), first);
    m_ctl->expireToken();
    QCOMPARE(m_engine->getUserInfo(user), 0);
    QVERIFY(QString(user.token) != first);

    // Passwords change only with the right old one, in either of the client's forms.
    QVERIFY(m_engine->changePassword(transport("wrong").c_str(), transport("n-Pass-2").c_str()) != 0);
    QCOMPARE(m_engine->changePassword(transport("a-Pass-1").c_str(), transport("n-Pass-2").c_str()), 0);
    char oldAes[512] = {}, newAes[512] = {};
    QCOMPARE(m_engine->encryptPassword(1, "n-Pass-2", nullptr, oldAes), 0);
    QCOMPARE(m_engine->encryptPassword(1, "t-Pass-3", nullptr, newAes), 0);
    QCOMPARE(m_engine->changePassword(oldAes, newAes), 0);
    QVERIFY(m_engine->changePassword(oldAes, newAes) != 0); // the old one is gone

    ZVPasswordPolicy policy;
    QCOMPARE(m_engine->getPasswordPolicy(policy), 0);
    QCOMPARE(policy.minLength, 8);
    QCOMPARE(m_engine->validatePassword("short1"), 1);
    QCOMPARE(m_engine->validatePassword("longenough"), 3);
    QCOMPARE(m_engine->validatePassword("longenough7"), 0);

    // Linking another service's account.
    QVERIFY(!m_engine->isThirdPartyAccountRelevanced("wechat"));
    QCOMPARE(m_engine->thirdPartyAccountRelevance("wechat", "app", "code-1"), 0);
    QVERIFY(m_engine->isThirdPartyAccountRelevanced("wechat"));
    // The authorisation page is reached as the server is: its scheme follows enableSecure, its port the one
    // given (none for 0).
    const struct
    {
        bool secure;
        const char *server;
        unsigned int port;
        const char *url;
    } pages[] = {
        {true, "127.0.0.1", 8443, "https://127.0.0.1:8443/oauth/wechat/authorize"},
        {false, "127.0.0.1", 8080, "http://127.0.0.1:8080/oauth/wechat/authorize"},
        {false, "meet.example", 0, "http://meet.example/oauth/wechat/authorize"},
        {true, "::1", 8443, "https://[::1]:8443/oauth/wechat/authorize"},
    };
    for (const auto &page : pages) {
        char url[512] = {};
        QCOMPARE(m_engine->enableSecure(page.secure), 0);
        QCOMPARE(m_engine->getThirdPartyAuthorizationUrl(page.server, page.port, "wechat", url), 0);
        QCOMPARE(QString(url), QString::fromLatin1(page.url));
    }

    // Renaming pushes the new record; logging out ends the session.
    m_rec->clear();
    QCOMPARE(m_engine->changeDisplayName("Alice B."), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), std::vector<std::string>{"userInfo"});
    char name[512] = {};
    QCOMPARE(m_engine->getDisplayName(name), 0);
    QCOMPARE(QString(name), QStringLiteral("Alice B."));
    QCOMPARE(m_engine->logout(), 0);
    QCOMPARE(m_engine->getUserInfo(user), 4);
    QVERIFY(!m_engine->isThirdPartyAccountRelevanced("wechat"));
}

void TstZvsdkEngine::anonymousJoin()
{
    QCOMPARE(m_engine->joinConferenceWithLocation("127.0.0.1", 443, "9999", 1, "Guest", nullptr, ""), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(),
             (std::vector<std::string>{"error:2:joinConferenceWithLocation:10009", "callEnd:3:10009"}));
    m_rec->clear();
    QCOMPARE(m_engine->joinConferenceWithLocation("127.0.0.1", 443, "1002", 1, "Guest", nullptr, "pw"), 0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    QVERIFY(ev.size() > 2);
    // The anonymous user record comes before the connection, so the client is signed in when it connects.
    QCOMPARE(ev[0], std::string("loginSucceed"));
    QCOMPARE(ev[1], std::string("callConnected:1002"));
    QCOMPARE(QString(m_rec->lastUser().displayName), QStringLiteral("Guest"));
    QVERIFY(!m_engine->isConferenceHoster());
}

void TstZvsdkEngine::serverThatDoesNotAnswer()
{
    // A world that reaches its servers: one listens on loopback, the other port was just given up.
    makeEngine(R"("reachServer": true,)");
    QTcpServer answering;
    QVERIFY(answering.listen(QHostAddress::LocalHost));
    quint16 silent = 0;
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        silent = gone.serverPort();
    }
    const std::string password = transport("a-Pass-1");

    // Signing in and joining as a guest fail with the engine's "server unreachable", before the world is asked.
    QCOMPARE(m_engine->loginWithLocation("127.0.0.1", silent, "alice", password.c_str()), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), std::vector<std::string>{"error:0:loginWithLocation:8"});
    ZVUserInfo user;
    QCOMPARE(m_engine->getUserInfo(user), 4);
    m_rec->clear();
    QCOMPARE(m_engine->joinConferenceWithLocation("127.0.0.1", silent, "1001", 1, "Guest", nullptr, ""), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"error:0:joinConferenceWithLocation:8", "callEnd:0:8"}));

    // The server that answers signs in; a join after it reaches the same server, and fails once it is gone.
    m_rec->clear();
    QCOMPARE(m_engine->loginWithLocation("localhost", answering.serverPort(), "alice", password.c_str()), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("loginSucceed"), 1);
    answering.close();
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("1001", 1, "Alice", nullptr, nullptr, 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"error:0:joinConference:8", "callEnd:0:8"}));
    // A refused join is refused before the server is reached: nothing is delivered for it.
    QCOMPARE(m_engine->joinConference("", 1, "Alice", nullptr, nullptr, 0), 3);
}
