#include "eventrecorder.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

using namespace zv::engine;

namespace {

const char *kScenario = R"({
  "clock": "manual", "blockingLatencyMs": 0, "localDeviceId": 1, "uploadFolder": "@UPLOAD@",
  "accounts": [
    {"username": "alice", "password": "a-Pass-1", "displayName": "Alice", "userId": 501, "deviceId": 601,
     "domain": "corp", "phone": "100", "phoneCode": "1234", "session": "sess-1",
     "thirdParty": [{"type": "iam", "code": "iam-tok"}], "thirdPartyAccountKey": "0123456789abcdef",
     "email": "alice@example.test", "daysBeforePasswordExpiration": 5, "morvathGeneration": 2,
     "features": {"chatInConference": true}},
    {"username": "bob", "password": "b-Pass-2", "twoFactor": {"kind": "cellphone", "code": "777", "phones": "1**1"}},
    {"username": "gina", "password": "g-Pass-3", "twoFactor": {"kind": "graphic", "code": "4242"}}
  ],
  "meetings": [
    {"number": "1001", "alias": "daily", "title": "Daily", "host": "alice", "remainMinutes": 30,
     "participants": [
       {"name": "P1", "deviceId": 11, "script": [{"at": 1000, "do": "speak"}]},
       {"name": "P2", "deviceId": 12}, {"name": "P3", "deviceId": 13}, {"name": "P4", "deviceId": 14},
       {"name": "P5", "deviceId": 15}, {"name": "P6", "deviceId": 16}]},
    {"number": "1002", "password": "pw", "host": "someone", "participants": [{"name": "Q", "deviceId": 21}]},
    {"number": "1003", "started": false},
    {"number": "1004", "host": "someone", "waitingRoom": true, "waitQueue": 3},
    {"number": "1005", "host": "someone", "earlyLayout": true, "participants": [{"name": "R", "deviceId": 31}]}
  ]})";

} // namespace

class TstZvsdkEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginMethods_data();
    void loginMethods();
    void twoFactorBySms();
    void twoFactorByPicture();
    void passwordMethods();
    void accountOperations();
    void joinOutcomes_data();
    void joinOutcomes();
    void joinSequenceOrder();
    void waitingRoomThenAdmitted();
    void layoutPagesAndPins();
    void framesInBothFormats_data();
    void framesInBothFormats();
    void scriptedParticipants();
    void engineDrawnWindows();
    void meetingExtras();
    void engineLogFile();
    void captionsTransferAndRelogin();
    void anonymousJoin();
    void personToPersonCalls();
    void devicesAndVolumes();
    void diagnosticsAndFeedback();
    void embeddingChannel();
    void noEventAfterRelease();
    void concurrentCallers();

private:
    bool loginAlice();
    std::string transport(const char *plain);

    QTemporaryDir m_dir;
    IZVEngine *m_engine = nullptr;
    zvsim::IZVControl *m_ctl = nullptr;
    std::unique_ptr<EventRecorder> m_rec;
};

void TstZvsdkEngine::init()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("scenario.json"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(kScenario).replace("@UPLOAD@", m_dir.filePath(QStringLiteral("uploads")).toUtf8()));
    f.close();
    qputenv("ZVSIM_SCENARIO", path.toLocal8Bit());
    m_engine = createZVEngine();
    QVERIFY(m_engine);
    m_ctl = zvsdkTestControl(m_engine);
    QVERIFY(m_ctl && m_ctl->manualClock());
    m_rec.reset(new EventRecorder);
    m_rec->engine = m_engine;
    QCOMPARE(m_engine->registerEventHandler(m_rec.get()), 0);
    QCOMPARE(m_engine->initialize(m_dir.filePath(QStringLiteral("cfg")).toUtf8().constData(), "halcyrarc"), 0);
}

void TstZvsdkEngine::cleanup()
{
    if (m_engine) {
        m_engine->release();
        m_engine->unregisterEventHandler(m_rec.get());
        deleteZVEngine(m_engine);
    }
    m_engine = nullptr;
    m_ctl = nullptr;
    m_rec.reset();
}

std::string TstZvsdkEngine::transport(const char *plain)
{
    char out[512] = {};
    if (m_engine->encryptPassword(0, plain, nullptr, out) != 0)
        return std::string();
    return out;
}

bool TstZvsdkEngine::loginAlice()
{
    if (m_engine->loginWithLocation("127.0.0.1", 443, "alice", transport("a-Pass-1").c_str()) != 0)
        return false;
    m_ctl->waitIdle();
    return m_rec->count("loginSucceed") == 1;
}

void TstZvsdkEngine::loginMethods_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QStringList>("expected");
    const QStringList ok{"loginSucceed", "register:1", "userInfo"};
    QTest::newRow("account") << "location" << "alice" << "a-Pass-1" << "" << ok;
    QTest::newRow("account, wrong password") << "location" << "alice" << "nope" << ""
                                             << QStringList{"error:2:loginWithLocation:10007"};
    QTest::newRow("account, unknown user") << "location" << "zed" << "a-Pass-1" << ""
                                           << QStringList{"error:2:loginWithLocation:10007"};
    QTest::newRow("account, password in the clear") << "plain" << "alice" << "a-Pass-1" << ""
                                                    << QStringList{"error:2:loginWithLocation:10007"};
    QTest::newRow("domain") << "domain" << "alice" << "a-Pass-1" << "corp" << ok;
    QTest::newRow("domain, other domain") << "domain" << "alice" << "a-Pass-1" << "other"
                                          << QStringList{"error:1:loginWithDomain:1124"};
    QTest::newRow("phone") << "phone" << "100" << "1234" << "" << ok;
    QTest::newRow("phone, wrong code") << "phone" << "100" << "9999" << ""
                                       << QStringList{"error:1:loginWithPhoneNumber:1121"};
    QTest::newRow("session") << "session" << "alice" << "sess-1" << "" << ok;
    QTest::newRow("session, stale") << "session" << "alice" << "sess-0" << ""
                                    << QStringList{"error:2:loginWithSession:10007"};
    QTest::newRow("third party") << "thirdParty" << "iam" << "iam-tok" << "" << ok;
    QTest::newRow("wechat, not bound") << "thirdParty" << "wechat" << "w-code" << ""
                                       << QStringList{"error:2:login:13103"};
    QTest::newRow("third-party account") << "thirdPartyAccount" << "alice" << "a-Pass-1" << "0123456789abcdef" << ok;
    QTest::newRow("third-party account, other key") << "thirdPartyAccount" << "alice" << "a-Pass-1"
                                                    << "fedcba9876543210"
                                                    << QStringList{"error:2:loginWithThirdPartyAccount:10007"};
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
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"error:1:loginWithLocation:1127",
                                                       "error:1:getTwoFactorAuthCode:1115",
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
    char url[512] = {};
    QCOMPARE(m_engine->getThirdPartyAuthorizationUrl("127.0.0.1", 8443, "wechat", url), 0);
    QCOMPARE(QString(url), QStringLiteral("https://127.0.0.1:8443/oauth/wechat/authorize"));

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

void TstZvsdkEngine::joinOutcomes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("nameType");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("by number") << "1001" << 1 << "" << "callConnected:1001";
    QTest::newRow("by alias") << "daily" << 2 << "" << "callConnected:1001";
    QTest::newRow("alias given as number") << "daily" << 1 << "" << "callEnd:3:2005";
    QTest::newRow("unknown number") << "9999" << 1 << "" << "callEnd:3:2005";
    QTest::newRow("not started") << "1003" << 1 << "" << "callEnd:3:2005";
    QTest::newRow("password missing") << "1002" << 1 << "" << "callEnd:3:2015";
    QTest::newRow("password wrong") << "1002" << 1 << "px" << "callEnd:3:2015";
    QTest::newRow("password right") << "1002" << 1 << "pw" << "callConnected:1002";
    QTest::newRow("layout before connection") << "1005" << 1 << "" << "callConnected:1005";
}

void TstZvsdkEngine::joinOutcomes()
{
    QFETCH(QString, name);
    QFETCH(int, nameType);
    QFETCH(QString, password);
    QFETCH(QString, outcome);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 4); // not logged in
    QVERIFY(loginAlice());
    m_rec->clear();
    QCOMPARE(m_engine->joinConference(name.toUtf8().constData(), nameType, "Me", nullptr,
                                      password.toUtf8().constData(), 0),
             0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    const bool connected = outcome.startsWith(QLatin1String("callConnected"));
    QCOMPARE(m_rec->count("callConnected"), connected ? 1 : 0);
    QCOMPARE(m_rec->count("callEnd"), connected ? 0 : 1);
    QVERIFY(std::find(ev.begin(), ev.end(), outcome.toStdString()) != ev.end());
    if (outcome == "callEnd:3:2005")
        QCOMPARE(ev.front(), std::string("error:3:joinConference:2005")); // the error, then the end
    if (outcome == "callEnd:3:2015")
        QCOMPARE(ev.size(), size_t(1)); // only the end: the client prompts for the password
    if (name == "1005") {
        QCOMPARE(ev.at(0), std::string("layout:2:1"));
        QCOMPARE(ev.at(2), outcome.toStdString());
    }
    if (connected) {
        QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 4); // one call at a time
        QCOMPARE(m_engine->leaveConference(), 0);
        QVERIFY(m_ctl->waitIdle());
        QCOMPARE(m_rec->events().back(), std::string("callEnd:0:0"));
    }
    QCOMPARE(m_engine->leaveConference(), 4);
}

void TstZvsdkEngine::joinSequenceOrder()
{
    QVERIFY(loginAlice());
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> expected{
        "callConnected:1001", "hosterInfo:1",     "conferenceInfo", "sharingInfo:Daily", "participantInfo:7:0",
        "participant:7",      "siteNameStyle",    "whiteList",      "locked:0",          "remain:30",
        "chatOptions",        "watermark",        "layout:2:6",     "page:1/1",          "chatInfo:ws://127.0.0.1:9601/chat"};
    QCOMPARE(m_rec->events(), expected);
    QVERIFY(m_engine->isConferenceHoster());
    // The host ends the meeting for all: the end indication, then the end.
    m_rec->clear();
    QCOMPARE(m_engine->terminateConference(), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"endIndication:0", "callEnd:0:0"}));
}

void TstZvsdkEngine::waitingRoomThenAdmitted()
{
    QVERIFY(loginAlice());
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("1004", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("waitQueue:3"), 1);
    QCOMPARE(m_rec->count("callConnected"), 0);
    QVERIFY(m_ctl->advance(2000));
    QCOMPARE(m_rec->count("callConnected"), 1);
    QCOMPARE(m_engine->terminateConference(), 4); // not the host
}

void TstZvsdkEngine::layoutPagesAndPins()
{
    QVERIFY(loginAlice());
    const int gallery[] = {101, 201, 401, 604, 901};
    QCOMPARE(m_engine->setLayoutCapacity(1, gallery, 5), 0);
    QCOMPARE(m_engine->setLayoutCapacity(1, nullptr, 2), 3);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    ZVLayoutRequest request;
    request.mode = 1;
    request.max_type = 401;
    request.page = 1;
    QCOMPARE(m_engine->setLayout(request), 0);
    QVERIFY(m_ctl->waitIdle());
    ZVLayoutIndication layout = m_rec->lastLayout();
    QCOMPARE(layout.mode, 1);
    QCOMPARE(layout.type, 401);
    QCOMPARE(layout.sites_size, 4);
    QCOMPARE(layout.sites[0].device_id, uint64_t(11));
    for (int i = 0; i < layout.sites_size; ++i)
        QVERIFY(!layout.sites[i].is_local);
    QCOMPARE(m_rec->lastPage().pages_number, 2);
    QCOMPARE(m_rec->lastPage().next_page_number, 2);

    QCOMPARE(m_engine->setPage(2), 0);
    QVERIFY(m_ctl->waitIdle());
    layout = m_rec->lastLayout();
    QCOMPARE(layout.sites_size, 2);
    QCOMPARE(layout.type, 201);
    QCOMPARE(layout.sites[0].device_id, uint64_t(15));
    ZVPageInfo page;
    QCOMPARE(m_engine->getPageInfo(page), 0);
    QCOMPARE(page.current_page, 2);
    QCOMPARE(page.prev_page_number, 1);
    QCOMPARE(m_engine->setPage(0), 3);

    // A pin brings the participant to the first site, here from page 2 to page 1.
    QCOMPARE(m_engine->setPage(1), 0);
    ZVPageSetting pin;
    pin.type = 1;
    pin.deviceIds[0] = 16;
    QCOMPARE(m_engine->setPageSetting(pin), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->lastLayout().sites[0].device_id, uint64_t(16));
    // The speaker layout the client asks for is marked as its own choice.
    request.mode = 2;
    request.max_type = 0;
    QCOMPARE(m_engine->setLayout(request), 0);
    QVERIFY(m_ctl->waitIdle());
    layout = m_rec->lastLayout();
    QCOMPARE(layout.mode, 2);
    QCOMPARE(layout.setting_mode, 2);
    QCOMPARE(layout.sites[0].device_id, uint64_t(11)); // the new mode ended the pin
    // The host imposes a layout.
    QVERIFY(m_ctl->imposeLayout(1, 401));
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(!m_rec->lastLayout().mode_settable);
    QCOMPARE(m_rec->lastLayout().type, 401);
}

void TstZvsdkEngine::framesInBothFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("bytesPerPixelx2");
    QTest::newRow("I420") << int(ZV_PIX_FMT_YUV420P) << 3;
    QTest::newRow("BGRA") << int(ZV_PIX_FMT_BGRA32) << 8;
}

void TstZvsdkEngine::framesInBothFormats()
{
    QFETCH(int, format);
    QFETCH(int, bytesPerPixelx2);
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, format), 0);
    QCOMPARE(m_engine->enableVideoRender(1, 0, 1, 1, 1, format), 0);
    QCOMPARE(m_engine->enableVideoRender(2, 1, 1, 1, 1, format), 0);
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, 7), 3);
    ZVVideoCapacity capacity;
    capacity.max_streams = 3;
    capacity.max_vsize.width = 640;
    capacity.max_vsize.height = 360;
    QCOMPARE(m_engine->setRecvVideoCapacity(capacity), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(1000));

    std::vector<ZVFrame> frames = m_rec->takeFrames();
    std::map<int, int> perStream; // 600 local, 601 content, else stream index
    for (const ZVFrame &f : frames) {
        QCOMPARE(int(f.pixFmt), format);
        QVERIFY(f.data != nullptr);
        QCOMPARE(f.dataLength, f.size.width * f.size.height * bytesPerPixelx2 / 2);
        const int key = !f.isRemote ? 600 : f.streamType == ZV_STREAM_CONTENT ? 601 : f.streamIndex;
        if (key != 600) {
            QCOMPARE(f.size.width, 640);
            QCOMPARE(f.size.height, 360);
        }
        ++perStream[key];
    }
    QCOMPARE(perStream.size(), size_t(4)); // local and the three streams the capacity allows
    for (const auto &s : perStream)
        QVERIFY2(s.second >= 28 && s.second <= 31, qPrintable(QString::number(s.second))); // about 30 a second
    QCOMPARE(m_ctl->framesOutstanding(), int(frames.size()));

    // Content from a participant comes on its own stream.
    QVERIFY(m_ctl->script("P2", "share"));
    QVERIFY(m_ctl->advance(100));
    std::vector<ZVFrame> more = m_rec->takeFrames();
    QVERIFY(std::any_of(more.begin(), more.end(), [](const ZVFrame &f) {
        return f.streamType == ZV_STREAM_CONTENT && f.size.width == 1920 && f.size.height == 1080;
    }));
    frames.insert(frames.end(), more.begin(), more.end());

    // Every frame goes back once; a second hand-back and a foreign frame are errors.
    QCOMPARE(m_engine->leaveConference(), 0);
    QVERIFY(m_ctl->advance(1000));
    QVERIFY(m_rec->takeFrames().empty()); // none after the call
    for (ZVFrame &f : frames)
        QCOMPARE(m_engine->releaseFrame(f), 0);
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    QCOMPARE(m_engine->releaseFrame(frames.front()), 6);
    // A buffer lent out again no longer answers to an old copy of its frame.
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(100));
    std::vector<ZVFrame> again = m_rec->takeFrames();
    const auto reused = std::find_if(again.begin(), again.end(), [&](const ZVFrame &f) {
        return std::any_of(frames.begin(), frames.end(), [&](const ZVFrame &old) { return old.data == f.data; });
    });
    QVERIFY(reused != again.end());
    for (const ZVFrame &old : frames)
        if (old.data == reused->data) {
            ZVFrame stale = old;
            QCOMPARE(m_engine->releaseFrame(stale), 7);
            break;
        }
    for (ZVFrame &f : again)
        QCOMPARE(m_engine->releaseFrame(f), 0);
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    ZVFrame foreign;
    QCOMPARE(m_engine->releaseFrame(foreign), 6);
}

void TstZvsdkEngine::scriptedParticipants()
{
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    m_rec->clear();
    QVERIFY(m_ctl->advance(1000)); // P1 speaks by the scenario
    QCOMPARE(m_rec->count("speaker:P1:0"), 1);
    QVERIFY(m_ctl->script("P2", "mute"));
    QVERIFY(m_ctl->script("P3", "rename", "Third"));
    QVERIFY(m_ctl->script("P4", "raiseHand"));
    QVERIFY(m_ctl->script("Late", "join", {}, 500, 99));
    QVERIFY(m_ctl->script("P5", "leave", {}, 600));
    QVERIFY(m_ctl->script("Nobody", "mute"));
    QVERIFY(m_ctl->advance(600));
    const std::vector<std::string> ev = m_rec->events();
    QCOMPARE(m_rec->count("site:P2:muted"), 1);
    QCOMPARE(m_rec->count("site:Third:open"), 1);
    QCOMPARE(m_rec->count("participantInfo:7:1"), 2); // the hand, then the leave (the hand stays up)
    QCOMPARE(m_rec->count("participantInfo:8:1"), 1); // the newcomer
    QCOMPARE(m_rec->count("participant:8"), 1);
    QCOMPARE(m_rec->count("participant:7"), 2); // the hand, then the leave
    QCOMPARE(m_rec->lastLayout().sites_size, 6);

    // Host actions on the meeting: extend, chat options to everyone, then the host ends it.
    QCOMPARE(m_engine->prolongConference(30), 0);
    ZVConfChatOptions chat;
    chat.range = 4;
    QCOMPARE(m_engine->setInConfChatOptions(chat), 0);
    QVERIFY(m_ctl->endByHost());
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("remain:60"), 1);
    QCOMPARE(m_rec->count("chatOptions"), 1);
    QCOMPARE(m_rec->events().back(), std::string("error:3:onCallEnd:100"));
    QCOMPARE(m_rec->lastCallEnd().err.code, 100);
    QVERIFY(!m_ctl->script("P2", "unmute")); // no meeting
}

void TstZvsdkEngine::anonymousJoin()
{
    QCOMPARE(m_engine->joinConferenceWithLocation("127.0.0.1", 443, "9999", 1, "Guest", nullptr, ""), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"error:2:joinConferenceWithLocation:10009", "callEnd:3:10009"}));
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

void TstZvsdkEngine::personToPersonCalls()
{
    QVERIFY(loginAlice());
    m_rec->clear();
    // Calling a user nobody knows: the end, then the error.
    QCOMPARE(m_engine->joinConference("nobody", 1, "", nullptr, "", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"callEnd:3:4051", "error:3:onCallEnd:4051"}));
    // Calling bob: connected as a person-to-person call, then bob answers.
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("bob", 1, "", nullptr, "", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->lastConnected().svcCallType, 1);
    QCOMPARE(m_rec->count("peerConnected"), 0);
    QVERIFY(m_ctl->advance(1000));
    QCOMPARE(m_rec->count("peerConnected:1"), 1);
    QCOMPARE(m_engine->leaveConference(), 0);
    QVERIFY(m_ctl->waitIdle());

    // An incoming call rings, is cancelled, rings again and is answered.
    m_rec->clear();
    QVERIFY(m_ctl->incoming("1002", true));
    QVERIFY(m_ctl->incoming("1002", true, true));
    QVERIFY(m_ctl->incoming("1002", true));
    QVERIFY(!m_ctl->incoming("0000", true));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"incoming:1002:1:1", "incoming:1002:1:2", "incoming:1002:1:1"}));
    QCOMPARE(m_engine->joinConference("1002", 1, "", nullptr, "pw", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    auto at = [&ev](const std::string &e) { return std::find(ev.begin(), ev.end(), e) - ev.begin(); };
    QVERIFY(at("callConnected:1002") < at("peerConnected:1"));
    QVERIFY(at("peerConnected:1") < long(ev.size()));
}

void TstZvsdkEngine::devicesAndVolumes()
{
    IZVDeviceCollection *mics = m_engine->getDevices(ZV_DEVICE_MICROPHONE);
    QVERIFY(mics);
    QCOMPARE(mics->count(), 2);
    ZVDevice first, second;
    QCOMPARE(mics->item(0, first), 0);
    QCOMPARE(mics->item(1, second), 0);
    QVERIFY(mics->item(2, second) != 0);
    mics->release();
    QCOMPARE(QString(first.name), QStringLiteral("System Default Microphone"));
    QVERIFY(std::strlen(first.desc) > 0); // the real device behind the alias
    QVERIFY(m_engine->getDevices(static_cast<ZV_DEVICE_TYPE>(9)) == nullptr);

    QCOMPARE(m_engine->setDevice(ZV_DEVICE_MICROPHONE, unsigned(second.id)), 0);
    QVERIFY(m_engine->setDevice(ZV_DEVICE_MICROPHONE, 0xFFFFFFFFu) != 0);
    ZVDevice current;
    QCOMPARE(m_engine->getDevice(ZV_DEVICE_MICROPHONE, current), 0);
    QCOMPARE(current.id, second.id);

    const int plugged = m_ctl->hotPlug(ZV_DEVICE_CAMERA, "USB Camera", true);
    QVERIFY(plugged > 0);
    QCOMPARE(m_ctl->hotPlug(ZV_DEVICE_MICROPHONE, "Virtual Microphone 1", false), second.id);
    ZVVolume volume;
    volume.mute = 1;
    volume.volume = 0.5f;
    QCOMPARE(m_engine->setVolume(ZV_DEVICE_SPEAKER, volume), 0);
    volume.volume = 2.0f;
    QVERIFY(m_engine->setVolume(ZV_DEVICE_SPEAKER, volume) != 0); // out of range: unchanged
    QCOMPARE(m_engine->getVolume(ZV_DEVICE_SPEAKER).mute, 1);
    QCOMPARE(m_engine->getVolume(ZV_DEVICE_SPEAKER).volume, 0.5f);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"currentDevice:Virtual Microphone 1", "deviceAdded:USB Camera",
                                                       "deviceRemoved:Virtual Microphone 1",
                                                       "currentDevice:System Default Microphone", "volume:1:1"}));

    // An audio file plays for its length.
    const QString wav = m_dir.filePath("tone.wav");
    QFile f(wav);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray header("RIFF\0\0\0\0WAVEfmt ", 16);
    header.append(QByteArray(16, '\0'));
    const quint32 byteRate = 16000, dataSize = 8000; // half a second
    header.replace(28, 4, reinterpret_cast<const char *>(&byteRate), 4);
    header.append("data", 4);
    header.append(reinterpret_cast<const char *>(&dataSize), 4);
    header.append(QByteArray(int(dataSize), '\0'));
    f.write(header);
    f.close();
    QVERIFY(m_engine->startAudioPlay(0) != 0); // no file yet
    QCOMPARE(m_engine->setAudioFile(wav.toUtf8().constData()), 0);
    QCOMPARE(m_engine->startAudioPlay(0), 0);
    QVERIFY(m_engine->isAudioPlaying());
    QVERIFY(m_ctl->advance(499));
    QVERIFY(m_engine->isAudioPlaying());
    QVERIFY(m_ctl->advance(1));
    QVERIFY(!m_engine->isAudioPlaying());

    // What the engine was asked, with its arguments, in order.
    const std::vector<zvsim::CallRecord> calls = m_ctl->calls("setDevice");
    QCOMPARE(calls.size(), size_t(2));
    QCOMPARE(calls[0].position, 45);
    QCOMPARE(calls[0].args[1], std::to_string(second.id));
}

void TstZvsdkEngine::diagnosticsAndFeedback()
{
    // The network test runs against this machine only.
    QVERIFY(m_engine->nettoolInit("192.0.2.1", 5000) != 0);
    QVERIFY(m_engine->nettoolTestStart() != 0);
    QCOMPARE(m_engine->nettoolInit("127.0.0.1", 5000), 0);
    QCOMPARE(m_engine->nettoolTestStart(), 0);
    char report[2048] = {};
    QVERIFY(m_engine->nettoolGetReport(report) != 0); // not finished yet
    QVERIFY(m_ctl->advance(1000));
    QCOMPARE(m_rec->count("networkReport:0:text"), 1);
    QCOMPARE(m_engine->nettoolGetReport(report), 0);
    QVERIFY(QJsonDocument::fromJson(report).isObject());
    QCOMPARE(m_engine->nettoolunInit(), 0);

    // Statistics only in a call.
    ZVStats stats;
    QCOMPARE(m_engine->getStats(stats), 0);
    QCOMPARE(stats.streams_size, 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_engine->getStats(stats), 0);
    QCOMPARE(stats.streams_size, 2 + 1 + 6); // audio both ways, our video, six received
    QCOMPARE(stats.streams[8].dir, 1);
    m_ctl->failNext("getStats", 77);
    QCOMPARE(m_engine->getStats(stats), 77);
    QCOMPARE(m_engine->getStats(stats), 0);

    // Feedback files land in the scenario's upload folder under their own names, then the event.
    ZVFeedbackInfo info;
    QVERIFY(m_engine->uploadFeedbackFiles(&info) != 0); // nothing to send
    QVERIFY(m_engine->uploadFeedbackFiles(nullptr) != 0);
    copyText(info.path[0], m_dir.filePath("missing.zip").toUtf8().constData());
    QVERIFY(m_engine->uploadFeedbackFiles(&info) != 0);
    QVERIFY(QDir(m_dir.path()).mkpath("logs"));
    QFile package(m_dir.filePath("logs/feedback.zip"));
    QVERIFY(package.open(QIODevice::WriteOnly));
    package.write("zip");
    package.close();
    copyText(info.path[0], m_dir.filePath("logs/../logs/feedback.zip").toUtf8().constData());
    QCOMPARE(m_engine->uploadFeedbackFiles(&info), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("uploadFeedback:1"), 1);
    QVERIFY(QFile::exists(m_dir.filePath("uploads/feedback.zip")));
}

void TstZvsdkEngine::engineDrawnWindows()
{
    // Made-up handles, as an offscreen platform gives: nothing reaches a screen, every paint is recorded.
    std::vector<void *> cells;
    for (uintptr_t i = 0; i < 25; ++i)
        cells.push_back(reinterpret_cast<void *>(0x5000 + i));
    void *local = reinterpret_cast<void *>(0x6000);
    QCOMPARE(m_engine->setRemoteVideoWindow(cells.data(), unsigned(cells.size())), 0);
    QCOMPARE(m_engine->setRemoteVideoWindow(nullptr, 3), 3);
    QCOMPARE(m_engine->setLocalVideoWindow(local), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(100));
    const ZVLayoutIndication layout = m_rec->lastLayout();
    QCOMPARE(layout.sites_size, 6);
    for (int i = 0; i < layout.sites_size; ++i) {
        QCOMPARE(layout.sites[i].window, cells[size_t(i)]); // each site names the cell it is drawn into
        zvsim::DrawnPicture drawn;
        QVERIFY(m_ctl->lastDrawn(cells[size_t(i)], drawn));
        QCOMPARE(drawn.deviceId, layout.sites[i].device_id);
        QCOMPARE(QString::fromStdString(drawn.name), QString(layout.sites[i].name));
        QVERIFY(drawn.draws >= 1);
    }
    zvsim::DrawnPicture drawn;
    QVERIFY(!m_ctl->lastDrawn(cells[10], drawn)); // no site there
    QVERIFY(m_ctl->lastDrawn(local, drawn));
    QCOMPARE(drawn.name, std::string("Me"));
    QVERIFY(m_rec->takeFrames().empty()); // engine-drawn: no frames delivered

    // A pin changes what cell 0 shows; a repaint draws at once, without time passing.
    ZVPageSetting pin;
    pin.type = 1;
    pin.deviceIds[0] = 14;
    QCOMPARE(m_engine->setPageSetting(pin), 0);
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(m_ctl->lastDrawn(cells[0], drawn));
    const int before = drawn.draws;
    QCOMPARE(m_engine->repaintVideo(), 0);
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(m_ctl->lastDrawn(cells[0], drawn));
    QCOMPARE(drawn.draws, before + 1);
    QCOMPARE(drawn.deviceId, uint64_t(14));

    // Share thumbnails are drawn into their container while registered, about once a second.
    IZVContentSourceInfoCollection *sources = m_engine->getContentSourceList();
    QVERIFY(sources && sources->count() >= 1);
    ZVContentSourceInfo screen;
    QCOMPARE(sources->item(0, screen), 0);
    sources->release();
    void *box = reinterpret_cast<void *>(0x7000);
    ZVThumbnail thumbnail;
    QVERIFY(m_engine->registerContentSourceThumbnailContainer(screen, box, 0, 0, 0, 90, &thumbnail) != 0);
    QCOMPARE(m_engine->registerContentSourceThumbnailContainer(screen, box, 4, 4, 160, 90, &thumbnail), 0);
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(m_ctl->lastDrawn(box, drawn));
    QCOMPARE(drawn.width, 160);
    QCOMPARE(drawn.height, 90);
    QVERIFY(m_ctl->advance(2000));
    QVERIFY(m_ctl->lastDrawn(box, drawn));
    QCOMPARE(drawn.draws, 3);
    QCOMPARE(m_engine->unregisterContentSourceThumbnailContainer(&thumbnail), 0);
    QVERIFY(m_ctl->advance(2000));
    QVERIFY(m_ctl->lastDrawn(box, drawn));
    QCOMPARE(drawn.draws, 3);
}

void TstZvsdkEngine::meetingExtras()
{
    QCOMPARE(m_engine->getServerListEx("127.0.0.1", 443, 0), 0);
    QCOMPARE(m_engine->sendContent(), 4); // not in a call
    QCOMPARE(m_engine->enableAudioVolumeIndication(false, 200), 0);
    QVERIFY(loginAlice());
    const QString avatar = m_dir.filePath("me.jpg");
    QCOMPARE(m_engine->downloadUserImage(avatar.toUtf8().constData()), 0);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("serverList:1:127.0.0.1"), 1);
    QCOMPARE(m_rec->count("imageDownloaded:" + avatar.toStdString()), 1);
    m_rec->clear();

    QVERIFY(m_ctl->advance(1000)); // levels every 200 ms, ours and the room's
    QCOMPARE(m_rec->count("audioLevel:local"), 5);
    QCOMPARE(m_rec->count("audioLevel:remote"), 5);
    QCOMPARE(m_rec->count("audioLevel:out"), 0);
    m_rec->clear();

    // What the meeting itself does.
    QVERIFY(m_ctl->script("", "recording", "1"));
    QVERIFY(m_ctl->script("", "overlay", "Welcome"));
    QVERIFY(m_ctl->script("", "checkIn", "chk-1"));
    QVERIFY(m_ctl->script("", "vote", "vote-1"));
    QVERIFY(m_ctl->script("", "warn", "3"));
    QVERIFY(m_ctl->script("", "commonInfo", "confListChanged"));
    QVERIFY(m_ctl->script("", "layout", "1:201", 10));
    QVERIFY(m_ctl->advance(10));
    const std::vector<std::string> expected{"recording:1", "overlay:Welcome", "checkIn:chk-1", "vote:vote-1",
                                            "warn:3", "commonInfo:confListChanged"};
    std::vector<std::string> ev = m_rec->events();
    QVERIFY(ev.size() >= expected.size());
    QCOMPARE(std::vector<std::string>(ev.begin(), ev.begin() + long(expected.size())), expected);
    QVERIFY(!m_rec->lastLayout().mode_settable);
    QCOMPARE(m_rec->lastLayout().type, 201);

    // Sending content, a whiteboard, and stopping.
    m_rec->clear();
    QCOMPARE(m_engine->sendContent(), 0);
    QCOMPARE(m_engine->pauseContent(), 0);
    QCOMPARE(m_engine->stopContent(), 0);
    QCOMPARE(m_engine->stopContent(), 4);
    QCOMPARE(m_engine->pauseContent(), 4);
    QVERIFY(m_engine->sendWhiteBoard(1) != 0);
    QCOMPARE(m_engine->sendWhiteBoard(2), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"content:1:3", "content:0:0", "content:1:4", "whiteBoard:2"}));

    QFile jpeg(avatar);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    QVERIFY(jpeg.read(2) == QByteArray("\xFF\xD8", 2));
}

void TstZvsdkEngine::captionsTransferAndRelogin()
{
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    m_rec->clear();
    QVERIFY(m_ctl->script("", "remoteCaption", "good morning all"));
    QVERIFY(m_ctl->advance(600));
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"interim:good:remote", "interim:good morning:remote",
                                                       "caption:good morning all:remote"}));
    m_rec->clear();
    QVERIFY(m_ctl->script("", "hostMute"));
    QVERIFY(m_ctl->script("", "speakingWhileMuted"));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"micMuted:101", "speakingWhileMuted"}));
    QVERIFY(!m_engine->micEnabled());

    // The peer's picture: the engine's text stays readable after the event, as the client reads it later.
    QVERIFY(m_ctl->script("", "peerImage", "file:///tmp/peer.png"));
    QVERIFY(m_ctl->waitIdle());
    const char *url = m_rec->lastPeerUrl();
    QVERIFY(url);
    QVERIFY(m_ctl->script("", "peerImage", "file:///tmp/other.png"));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(QString(url), QStringLiteral("file:///tmp/peer.png"));

    // The meeting moves to another one: transferring, ready, then connected to the new meeting.
    m_rec->clear();
    QVERIFY(m_ctl->script("", "transfer", "1002"));
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    QVERIFY(ev.size() > 3);
    QCOMPARE(std::vector<std::string>(ev.begin(), ev.begin() + 3),
             (std::vector<std::string>{"transfer:0:1002", "transfer:1:1002", "callConnected:1002"}));
    QVERIFY(m_ctl->advance(2000)); // the old meeting's script is over: nobody speaks
    QCOMPARE(m_rec->count("speaker:"), 0);

    // Signed in elsewhere: the relogin demand.
    m_rec->clear();
    QVERIFY(m_ctl->script("", "relogin", "Desk-2"));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), std::vector<std::string>{"error:0:logout:18"});
    const QJsonObject why = QJsonDocument::fromJson(m_rec->lastError().msg).object();
    QCOMPARE(why.value("deviceName").toString(), QStringLiteral("Desk-2"));
    QCOMPARE(why.value("reasonCode").toInt(), 22);
}

void TstZvsdkEngine::engineLogFile()
{
    const QString logs = m_dir.filePath("logs");
    QVERIFY(m_engine->setLog(1, logs.toUtf8().constData(), "../escape", 300) != 0);
    QCOMPARE(m_engine->setLog(1, logs.toUtf8().constData(), "zvsdk", 300), 0);
    QCOMPARE(m_engine->enableLog(true), 0);
    QVERIFY(loginAlice());
    for (int i = 0; i < 5; ++i)
        m_engine->setLocation("127.0.0.1", 443);
    QFile log(logs + "/zvsdk.log");
    QVERIFY(log.exists());
    QVERIFY(QFile::exists(logs + "/zvsdk.log.1")); // rolled over at the size given
    QVERIFY(log.size() <= 300);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QFile rolled(logs + "/zvsdk.log.1");
    QVERIFY(rolled.open(QIODevice::ReadOnly));
    const QByteArray text = rolled.readAll() + log.readAll();
    QVERIFY(text.contains("setLocation(127.0.0.1, 443)"));
    QVERIFY(!text.contains("a-Pass-1"));
    QVERIFY(!text.contains(QByteArray::fromStdString(transport("a-Pass-1")).left(12)));
    QVERIFY(!QFile::exists(m_dir.filePath("escape.log")));
}

void TstZvsdkEngine::embeddingChannel()
{
    QCOMPARE(m_engine->mfwSendMsg("{\"method\":\"x\"}"), 4); // not listening
    QVERIFY(m_engine->mfwEnable(true, 0, 1) != 0);             // no TLS
    QCOMPARE(m_engine->mfwEnable(true, 0, 0), 0);
    const int port = m_ctl->embedPort();
    QVERIFY(port > 0);
    QCOMPARE(m_engine->mfwSendMsg("{\"method\":\"x\"}"), 8); // nobody connected

    QTcpSocket host;
    host.connectToHost(QHostAddress::LocalHost, quint16(port));
    QVERIFY(host.waitForConnected(5000));
    host.write("{\"method\": \"bringInMeetingWindowTop\"}\n");
    QVERIFY(host.waitForBytesWritten(5000));
    QTRY_COMPARE(m_rec->count("mfw:"), 1);
    QCOMPARE(m_rec->events().back(), std::string("mfw:{\"method\":\"bringInMeetingWindowTop\"}"));

    QTRY_COMPARE(m_engine->mfwSendMsg(R"({"method": "joinMeeting", "code": -6, "msg": "Input Password is cancelled"})"),
                 0);
    QTRY_VERIFY(host.canReadLine() || host.waitForReadyRead(50));
    const QJsonObject reply = QJsonDocument::fromJson(host.readLine()).object();
    QCOMPARE(reply.value("code").toInt(), -6);
    QCOMPARE(reply.value("msg").toString(), QStringLiteral("Input Password is cancelled"));
    QCOMPARE(m_engine->mfwSendMsg("not json"), 3);
    QCOMPARE(m_engine->mfwEnable(false, 0, 0), 0);
    QCOMPARE(m_ctl->embedPort(), 0);
}

void TstZvsdkEngine::noEventAfterRelease()
{
    QCOMPARE(m_engine->enableVideoRender(1, 0, 1, 1, 1, 1), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(100));
    QVERIFY(m_rec->takeFrames().size() > 0);
    QCOMPARE(m_engine->release(), 0);
    const size_t before = m_rec->events().size();
    m_ctl->inject([](IZVEventHandler &h) { h.onParticipant(42); });
    m_ctl->advance(1000);
    QCOMPARE(m_rec->events().size(), before);
    QVERIFY(m_rec->takeFrames().empty());
    QCOMPARE(m_ctl->framesOutstanding(), 0); // the engine took its buffers back
}

void TstZvsdkEngine::concurrentCallers()
{
    m_rec->releaseAtOnce = true;
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, 13), 0);
    QCOMPARE(m_engine->enableVideoRender(1, 0, 1, 1, 1, 13), 0);
    QCOMPARE(m_engine->enableAudioVolumeIndication(false, 200), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&, t] {
            while (!stop) {
                ZVDevice d;
                failures += m_engine->getDevice(ZV_DEVICE_CAMERA, d) != 0;
                failures += m_engine->enableMic(t % 2 == 0) != 0;
                failures += m_engine->setPage(1 + t % 2) != 0;
                ZVStats stats;
                failures += m_engine->getStats(stats) != 0;
                failures += stats.streams_size > ZV_MAX_STATS_STREAMS;
            }
        });
    }
    for (int i = 0; i < 20; ++i)
        QVERIFY(m_ctl->advance(50));
    stop = true;
    for (std::thread &w : workers)
        w.join();
    QCOMPARE(failures.load(), 0);
    QCOMPARE(m_rec->frameReleaseFailures.load(), 0);
    QVERIFY(m_ctl->framesDelivered() > 0);
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    QVERIFY(m_rec->count("page:") > 0);
}

QTEST_GUILESS_MAIN(TstZvsdkEngine)
#include "tst_zvsdk_engine.moc"
