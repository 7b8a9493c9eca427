// A meeting of the stand-in world, end to end: the conference engine reports the meeting's chat group, the
// messaging session logs in, joins, creates the whiteboard engine, relays what the participants do, and logs
// out at the end of the call.

#include "engines/kxsdk/kxsimcontrol.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "support/scenariofixture.h"

#include <QtTest>

#include <cstring>

using namespace zv_app::models;
using namespace kx::engine;

namespace {

// Set by createEngine and reset by deleteEngine, so it is non-null only while an engine made
// through this factory exists. The test needs it to reach the engine's control interface.
zv::engine::IZVEngine *g_engine = nullptr;

zv::engine::IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

// Takes the pointer back to null once the engine is gone, so that a later check of g_engine cannot
// pass on a stale address.
void deleteEngine(zv::engine::IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    g_engine = nullptr;
}

} // namespace

class TstMeetingChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sessionFollowsTheMeeting();

private:
    // Holds the scenario for the whole run. As a member it is removed only when the test object is
    // destroyed, after cleanupTestCase has released the managers.
    QTemporaryDir m_dir;
};

void TstMeetingChat::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // An empty result means the scenario was not installed. The names and device ids given here
    // come back in the checks further down, for example 3001 for Alice.
    QVERIFY(
        !qv_test::installScenario(m_dir.path(), R"({"clock": "realtime", "blockingLatencyMs": 0, "localDeviceId": 20001,
        "meetings": [{"number": "9001001", "title": "Weekly review", "participants": [
            {"name": "Alice", "deviceId": 3001}, {"name": "Bob", "deviceId": 3002}]}]})")
             .isEmpty());

    // The factory has to be in place before initInstance, because the check of g_engine right
    // after it expects the engine to have come from createEngine.
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QVERIFY(g_engine);
    QCOMPARE(CZVSdkManager::instance()->initialize(m_dir.path().toUtf8().constData(), "halcyrarc"), 0);

    // The device id equals localDeviceId in the scenario. It reappears as text, "20001", in
    // m_zvUserId and in the fourth argument of anonymousLogin.
    CELoginManager::setFactsProvider([] {
        CELoginManager::SessionFacts facts; // joined anonymously, older server generation
        facts.loginStatus = 0;
        facts.deviceId = 20001;
        facts.displayName = QStringLiteral("Guest");
        return facts;
    });
    g_eLoginManager.initialize();
    QVERIFY(CKXSdkManager::instance());
}

// Releases the messaging session before the conference manager, and clears the factory only after
// the manager that was given it has been released.
void TstMeetingChat::cleanupTestCase()
{
    CELoginManager::releaseinstance();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    CELoginManager::setFactsProvider({});
}

// Results that arrive through signals are awaited with the QTRY macros, which keep the event loop
// running until the condition holds or the time runs out. Plain QCOMPARE is used for state that
// must already be settled by then.
void TstMeetingChat::sessionFollowsTheMeeting()
{
    CELoginManager &s = g_eLoginManager;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CKXSdkManager *kx = CKXSdkManager::instance();
    zvsim::IKXControl *kxCtl = kxsdkTestControl(kx->kxEngine());
    std::vector<KXMessageBody> messages, captions;
    std::vector<KXConversationInfo> joins;
    int strokes = 0;
    // The signals hand over references, so push_back stores a copy that can be inspected after the
    // handler has returned.
    connect(&s, &CELoginManager::signaleventMessageReciveData, this, [&](KXMessageBody &m) { messages.push_back(m); });
    connect(&s, &CELoginManager::signaleventOcrMessageReceiveData, this,
            [&](KXMessageBody &m) { captions.push_back(m); });
    connect(&s, &CELoginManager::signaleventJoinConversationSucceed, this,
            [&](KXConversationInfo &c) { joins.push_back(c); });
    connect(&s, &CELoginManager::signaleventWBMessageSendSucceed, this, [&](KXMessageSendBlock &) { ++strokes; });
    // The call controller's part at the end of a call.
    connect(zv, &CZVSdkManager::eventCallEnd, &s, [&s] { s.logout(); });

    QVERIFY(zv->joinConferenceWithLocation("127.0.0.1", 443, "9001001", 1, QStringLiteral("Guest"), ""));
    QTRY_COMPARE(int(joins.size()), 1);
    const std::string group = s.m_chatGroupId;
    // rfind with start position 0 can match only at the very beginning, so this tests for the
    // prefix "grp". The actual id is printed on failure.
    QVERIFY2(group.rfind("grp", 0) == 0, group.c_str());
    QCOMPARE(joins[0].converSationId, group);
    QCOMPARE(joins[0].converSationName, std::string("Weekly review"));
    QVERIFY(s.m_bKXLoggedIn && s.m_bJoinedConversation);
    QCOMPARE(s.m_zvUserId, std::string("20001"));
    QVERIFY(kx->slEngine());
    // at() throws if no login was recorded or it had fewer than four arguments, instead of reading
    // out of range.
    QCOMPARE(kxCtl->calls("anonymousLogin").at(0).args.at(3), std::string("20001"));
    // The meeting's participants are the conversation's other members.
    QCOMPARE(kx->getConversationMemberCount(group.c_str()), 3);

    // Chat text and captions arrive through different signals: one of each is sent, and each list
    // must end up with exactly one entry.
    QVERIFY(kxCtl->say("Alice", "Welcome!"));
    QVERIFY(kxCtl->caption("Bob", "{\"text\": \"hello\", \"type\": \"original\", \"is_final\": 1}"));
    QTRY_COMPARE(int(messages.size()), 1);
    QTRY_COMPARE(int(captions.size()), 1);
    QCOMPARE(messages[0].name, std::string("Alice"));
    // The sender's device id from the scenario travels as text in reservedText2.
    QCOMPARE(messages[0].reservedText2, std::string("3001"));
    QCOMPARE(captions[0].name, std::string("Bob"));
    // Press at (10,10) and release at (40,40) make one drag, which must be reported as one sent
    // whiteboard message.
    kx->setMouseBegin(10, 10);
    kx->setMouseEnd(40, 40);
    QTRY_COMPARE(strokes, 1);

    // A second chat group while in the meeting: out of the first, into the second.
    zvsim::IZVControl *zvCtl = zvsdkTestControl(g_engine);
    // Calls the event handler as the engine would. The record is zeroed first so that the fields
    // not filled in here hold no garbage.
    zvCtl->inject([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVChatGroupInfo info;
        std::memset(&info, 0, sizeof(info));
        std::strcpy(info.chat_addr, "ws://127.0.0.1:9601/chat");
        std::strcpy(info.chat_grp_id, "grp-breakout");
        std::strcpy(info.chat_path, "/chat");
        h.onNotifyChatInfo(info);
    });
    QTRY_COMPARE(int(joins.size()), 2);
    QCOMPARE(joins[1].converSationId, std::string("grp-breakout"));
    // This one logout is the departure from the first group. The end of the call adds the second,
    // hence the count of 2 at the end.
    QCOMPARE(kxCtl->callCount("logout"), 1);

    // The end of the call logs the session out.
    QVERIFY(zv->leaveConference());
    // Leaving raises eventCallEnd, and the lambda connected above answers it with logout, so the
    // flag has to be waited for.
    QTRY_VERIFY(!s.m_bKXLoggedIn);
    QVERIFY(!s.m_bJoinedConversation);
    QVERIFY(!kx->slEngine());
    QCOMPARE(kxCtl->callCount("logout"), 2);
}

QTEST_MAIN(TstMeetingChat)
#include "tst_meetingchat.moc"
