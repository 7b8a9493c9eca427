/*
 * Builds and tears down the engine each test function runs against, and holds the helpers the
 * tests share. Before a test function, init makes an engine over the JSON world below, with a
 * manual clock and a recorder registered for its events; afterwards cleanup takes them apart. A
 * test sends requests through m_engine, steers the world through m_ctl and reads the outcome from
 * m_rec.
 */
#include "tst_zvsdk_engine.h"

#include "support/scenariofixture.h"

using namespace zv::engine;

namespace {

// Tests count on these values: 1001 has six participants, so a join makes seven, and alice hosts
// it with 30 minutes to run.
const char *kScenario = R"({
  "clock": "manual", "blockingLatencyMs": 0, "localDeviceId": 1, "uploadFolder": "@DIR@/uploads",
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
    {"number": "1005", "host": "someone", "earlyLayout": true, "participants": [{"name": "R", "deviceId": 31}]},
    {"number": "1006", "host": "someone", "title": "Town hall", "webinar": true},
    {"number": "1007", "host": "alice", "remainMinutes": 10}
  ]})";

} // namespace

void TstZvsdkEngine::init()
{
    makeEngine();
}

void TstZvsdkEngine::makeEngine(const QByteArray &firstKeys)
{
    // A test may call this again after init, so the engine already there goes first.
    cleanup();
    QVERIFY(m_dir.isValid());
    QByteArray world(kScenario);
    // The text lands right after the opening brace, so it must be empty or end in a comma.
    world.insert(world.indexOf('{') + 1, firstKeys);
    QVERIFY(!qv_test::installScenario(m_dir.path(), world).isEmpty());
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
        // The engine was given a plain pointer to the recorder, so the recorder is destroyed last.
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
    // Counts since the recorder was last cleared, so a second sign-in without a clear returns
    // false.
    return m_rec->count("loginSucceed") == 1;
}

QTEST_GUILESS_MAIN(TstZvsdkEngine)
