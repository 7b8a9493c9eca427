// The in-meeting messaging session with the real managers over the stand-in messaging engine. The chat
// group arrives as the conference engine manager's event, as it does in a meeting.

#include "engines/kxsdk/kxsimcontrol.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "support/logcapture.h"

#include <QtConcurrent>
#include <QtTest>

#include <cstring>
#include <future>

using namespace zv_app::models;
using namespace kx::engine;

namespace {

// Zeroing the struct first and copying at most size - 1 characters leaves the last byte of each
// field 0, so an overlong string is cut short but still terminated. All three pointers must be
// non-null, because strncpy reads them unchecked.
zv::engine::ZVChatGroupInfo chatGroup(const char *addr, const char *group, const char *path = "/chat")
{
    zv::engine::ZVChatGroupInfo info;
    std::memset(&info, 0, sizeof(info));
    std::strncpy(info.chat_addr, addr, sizeof(info.chat_addr) - 1);
    std::strncpy(info.chat_grp_id, group, sizeof(info.chat_grp_id) - 1);
    std::strncpy(info.chat_path, path, sizeof(info.chat_path) - 1);
    return info;
}

// Keeps a copy of every emission of a signal whose argument is a reference (QSignalSpy cannot).
template <typename T>
struct Seen
{
    // The connection is tied to context, so it ends when this object is destroyed and the captured
    // this is not used afterwards. Create the object before the action under test, because earlier
    // emissions are not counted.
    template <typename Signal>
    Seen(CELoginManager *s, Signal signal)
    {
        QObject::connect(s, signal, &context, [this](T &value) { values.push_back(value); });
    }
    // Converted to int because QCOMPARE needs both sides to have the same type, and the tests
    // compare with int literals.
    int count() const { return int(values.size()); }
    QObject context;
    std::vector<T> values;
};

} // namespace

// The tests share one global session manager, set up once in initTestCase(). Isolation between
// them comes from init(), which resets inputs and recorded calls, and from cleanup(), which drains
// events and logs out. A new test that changes further session state must restore it itself.
class TstELoginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void meetingSessionEndToEnd();
    void sameGroupAgainChangesNothing();
    void anotherGroupLogsOutOfTheFirst();
    void groupWhileLoginPendingLogsInAgain();
    void secureTransportFromScheme_data();
    void secureTransportFromScheme();
    void loginFormAndRole_data();
    void loginFormAndRole();
    void invalidAddressOrGroupDoesNothing();
    void displayNameSetBeforeLoginIsKept();
    void loginTaskUsesCopiesTakenAtStart();
    void joinFailureRetriesWithGrowingDelays();
    void secondLoginSuccessAfterJoinIsOnlyLogged();
    void joinCompletingAfterLogoutIsIgnored();

private:
    CELoginManager &s = g_eLoginManager;
    // Looked up on each call because the engine belongs to CKXSdkManager, which exists only
    // between initialize() in initTestCase() and releaseinstance() in cleanupTestCase(). Calling
    // it outside that span would go through a null instance.
    zvsim::IKXControl *ctl() const { return kxsdkTestControl(CKXSdkManager::instance()->kxEngine()); }
    // The session manager handles the event before the emit returns, so tests may check the
    // relayed signal, a logout or cleared flags right after notify(). The login itself runs as a
    // task and needs waitLogin().
    void notify(const char *addr, const char *group) const
    {
        auto info = chatGroup(addr, group);
        emit CZVSdkManager::instance()->eventNotifyChatInfo(info);
    }
    // The order matters: the login task must finish first, since an engine that has not yet
    // received the login call may already count as idle. Signals may still be queued for the GUI
    // thread on return, which is why callers follow with QTRY_COMPARE or sendPostedEvents().
    bool waitLogin() const
    {
        s.loginTask().waitForFinished();
        return ctl()->waitIdle();
    }
    void joinedIn(const char *group);
    // The facts provider returns a copy of this at each query, so a test sets the fields before it
    // calls notify().
    CELoginManager::SessionFacts m_facts;
    // Answers the host query. It is kept apart from m_facts because the session manager asks for
    // it through a separate callback.
    bool m_isHost = false;
};

// Runs once before the first init(), so the calls recorded while the engine was being created have
// not been cleared yet and can be checked here. The conference engine manager has to exist before
// notify() can emit from it.
void TstELoginManager::initTestCase()
{
    CZVSdkManager::initInstance();
    QVERIFY(CZVSdkManager::instance());
    // Both lambdas capture this test object, so cleanupTestCase() replaces them with empty
    // functions before the object goes away.
    CELoginManager::setFactsProvider([this] { return m_facts; });
    CELoginManager::setHostQuery([this] { return m_isHost; });
    s.initialize();
    QVERIFY(CKXSdkManager::instance());
    QCOMPARE(ctl()->callCount("initialize"), 1);
    const auto setLog = ctl()->calls("setLog").at(0);
    // The control records every argument as text, so numbers are compared as strings here and in
    // the tests below.
    QCOMPARE(setLog.args.at(0), std::string("1"));
    QCOMPARE(setLog.args.at(2), std::string("kxsdk"));
    QCOMPARE(setLog.args.at(3), std::string("31457280"));
    QCOMPARE(ctl()->calls("initialize").at(0).args.at(1), std::string("halcyrakxrc"));
}

// Sets the baseline: an account login with user id 10001, device id 20001 and the name "Demo
// User". With generation 2 this leads to anonymousLoginWithRoleAndPath, the call most tests look
// for.
void TstELoginManager::init()
{
    m_facts = CELoginManager::SessionFacts();
    m_facts.loginStatus = 1;
    m_facts.userId = 10001;
    m_facts.deviceId = 20001;
    m_facts.morvathGeneration = 2;
    m_facts.displayName = QStringLiteral("Demo User");
    m_isHost = false;
    // A name left by an earlier test would take precedence over the display name in the facts.
    s.m_kxDisplayName.clear();
    // logout() keeps the group id, and a repeated group is ignored, so without this a test reusing
    // the previous group would never log in.
    s.m_chatGroupId.clear();
    // Drops the logout recorded by the previous cleanup(), so call counts in each test start at 0.
    ctl()->clearCalls();
}

// Drains twice: once for what the test started, then again for what the logout causes. It also
// runs after tests that never logged in or have already logged out, so logout() has to cope with
// both.
void TstELoginManager::cleanup()
{
    // Events still on their way belong to this test, not the next one.
    QVERIFY(waitLogin());
    // Delivers signals queued from other threads while the receivers still exist, before logout()
    // changes the state they would act on.
    QCoreApplication::sendPostedEvents();
    s.logout();
    QVERIFY(waitLogin());
    QCoreApplication::sendPostedEvents();
}

// Releasing the session manager must also release the messaging engine manager, which is checked
// before the conference engine manager is let go.
void TstELoginManager::cleanupTestCase()
{
    CELoginManager::releaseinstance();
    QVERIFY(!CKXSdkManager::instance());
    CZVSdkManager::releaseInstance();
    CELoginManager::setFactsProvider({});
    CELoginManager::setHostQuery({});
}

// Brings the session to the joined state for tests that start from there. It is a private method
// but not a slot, so QtTest does not run it as a test. A failed check returns only from this
// helper; the calling test carries on.
void TstELoginManager::joinedIn(const char *group)
{
    Seen<KXConversationInfo> joined(&s, &CELoginManager::signaleventJoinConversationSucceed);
    notify("ws://127.0.0.1:9601/chat", group);
    QVERIFY(waitLogin());
    QTRY_COMPARE(joined.count(), 1);
}

void TstELoginManager::meetingSessionEndToEnd()
{
    // All listeners are attached before notify(), because the chat info is relayed during that
    // call and the other events may follow at any time.
    Seen<zv::engine::ZVChatGroupInfo> chatInfo(&s, &CELoginManager::signaleventNotifyChatInfo);
    QSignalSpy login(&s, &CELoginManager::signaleventLoginSucceed);
    Seen<KXConversationInfo> joined(&s, &CELoginManager::signaleventJoinConversationSucceed);
    Seen<KXMessageBody> message(&s, &CELoginManager::signaleventMessageReciveData);
    Seen<KXMessageBody> caption(&s, &CELoginManager::signaleventOcrMessageReceiveData);
    Seen<KXMessagesReceived> history(&s, &CELoginManager::signaleventWBAllMessagesReceived);
    Seen<KXMessageSendBlock> stroke(&s, &CELoginManager::signaleventWBMessageSendSucceed);
    QSignalSpy wbStatus(&s, &CELoginManager::signaleventWBConnectionStatus);
    Seen<KXMessageSendBlock> sent(&s, &CELoginManager::signaleventMessageSendSucceed);

    notify("ws://127.0.0.1:9601/chat", "grp-conf-9001001-1");
    // Checked without waiting because the relay happens inside notify().
    QCOMPARE(chatInfo.count(), 1);
    QVERIFY(waitLogin());
    QTRY_COMPARE(joined.count(), 1);
    QCOMPARE(login.count(), 1);
    QVERIFY(s.m_bKXLoggedIn);
    QVERIFY(s.m_bJoinedConversation);
    QVERIFY(s.m_eConnectFlag);
    QCOMPARE(s.m_chatGroupId, std::string("grp-conf-9001001-1"));
    QCOMPARE(s.m_kxUserId, ctl()->userId());
    QCOMPARE(ctl()->conversationId(), std::string("grp-conf-9001001-1"));
    // The whiteboard engine exists once joined, with its history reported.
    QVERIFY(CKXSdkManager::instance()->slEngine());
    // The history arrives as a later event, so it is awaited before the flag it sets is checked.
    QTRY_COMPARE(history.count(), 1);
    QVERIFY(s.m_bWBHistoryReceived);
    QVERIFY(wbStatus.count() >= 1);

    // A participant's message, a caption and a whiteboard stroke come out as the session's signals.
    QVERIFY(ctl()->addMember("Alice", "3001"));
    QVERIFY(ctl()->say("Alice", "hello from Alice", {}, 0, 10));
    QVERIFY(ctl()->caption("Alice", "{\"text\": \"hi\", \"type\": \"original\", \"is_final\": 1}", 10));
    // Advances the simulation by the same 10 that was passed to say() and caption(), before either
    // signal is awaited.
    ctl()->advance(10);
    QTRY_COMPARE(message.count(), 1);
    QTRY_COMPARE(caption.count(), 1);
    auto *kx = CKXSdkManager::instance();
    // The canvas gets its size before the stroke. Begin, move and end together make one stroke,
    // hence one send signal.
    kx->resizeCanvas(800, 600);
    kx->setMouseBegin(1, 1);
    kx->setMouseMove(5, 5);
    kx->setMouseEnd(9, 9);
    QTRY_COMPARE(stroke.count(), 1);
    QVERIFY(ctl()->draw("Alice", 4, 0, 0, 255, 255, 2, {{0, 0}, {100, 100}}));
    ctl()->waitIdle();
    sl::SLTWhiteBoardDataList *list = kx->getWhiteBoardDataListQt();
    QVERIFY(list);
    // Two entries: the stroke made with the mouse above and the one drawn by Alice.
    QCOMPARE(int(list->size()), 2);
    // The list goes back through the manager that handed it out; the test does not delete it.
    kx->releaseWhiteBoardDataListQt(list);

    // The chat's own message: its send result names the number the chat gave it.
    const std::string id = kx->sendMessage(41, 0, s.m_chatGroupId, "my message");
    QVERIFY(!id.empty());
    QTRY_COMPARE(sent.count(), 1);
    // The signal carries a reference; the spy stores the value it saw.
    QCOMPARE(sent.values.at(0).uuId, 41);

    // End of the call.
    s.logout();
    QVERIFY(!s.m_bKXLoggedIn);
    QVERIFY(!s.m_bJoinedConversation);
    QVERIFY(!s.m_bWBHistoryReceived);
    QVERIFY(!CKXSdkManager::instance()->slEngine());
    QCOMPARE(ctl()->whiteBoardEngines(), 0);
    QCOMPARE(ctl()->callCount("logout"), 1);
    QCOMPARE(s.m_chatGroupId, std::string("grp-conf-9001001-1")); // the group data stays
}

// A repeated group is dropped before the relay: no chat info signal, no login, no logout. This
// differs from an invalid address, which is relayed but not used.
void TstELoginManager::sameGroupAgainChangesNothing()
{
    joinedIn("grp-same");
    Seen<zv::engine::ZVChatGroupInfo> chatInfo(&s, &CELoginManager::signaleventNotifyChatInfo);
    // The count is taken after the first join, so the comparison below sees only what the second
    // event adds.
    const int logins = ctl()->callCount("anonymousLoginWithRoleAndPath");
    notify("ws://127.0.0.1:9601/chat", "grp-same");
    QVERIFY(waitLogin());
    QCOMPARE(chatInfo.count(), 0);
    QCOMPARE(ctl()->callCount("anonymousLoginWithRoleAndPath"), logins);
    QCOMPARE(ctl()->callCount("logout"), 0);
    QVERIFY(s.m_bJoinedConversation);
}

void TstELoginManager::anotherGroupLogsOutOfTheFirst()
{
    joinedIn("grp-first");
    // Makes sure there is a whiteboard engine to lose; otherwise its absence after the switch
    // would prove nothing.
    QVERIFY(CKXSdkManager::instance()->slEngine());
    Seen<KXConversationInfo> joined(&s, &CELoginManager::signaleventJoinConversationSucceed);
    qv_test::LogCapture log;
    // The checks up to waitLogin() hold at once because the old session is torn down inside
    // notify(). The second join can only be reported later, through an event.
    notify("ws://127.0.0.1:9601/chat", "grp-second");
    // Logged out of the first (whiteboard engine gone), flags cleared, logging in to the second.
    QVERIFY(log.contains("zv_app::models::CELoginManager::logout"));
    QCOMPARE(ctl()->callCount("logout"), 1);
    QVERIFY(!s.m_bJoinedConversation);
    QVERIFY(!s.m_bWBHistoryReceived);
    QVERIFY(!CKXSdkManager::instance()->slEngine());
    QVERIFY(waitLogin());
    QTRY_COMPARE(joined.count(), 1);
    QCOMPARE(ctl()->conversationId(), std::string("grp-second"));
    QVERIFY(CKXSdkManager::instance()->slEngine());
}

// Without a reported login success there is nothing to log out of, so the second group simply
// starts another login: two login calls, no logout, and the later group is the one joined.
void TstELoginManager::groupWhileLoginPendingLogsInAgain()
{
    // The first login is still on its way (no success reported yet).
    ctl()->failNext("anonymousLoginWithRoleAndPath", 3);
    notify("ws://127.0.0.1:9601/chat", "grp-pending-1");
    QVERIFY(waitLogin());
    QVERIFY(!s.m_bKXLoggedIn);
    notify("ws://127.0.0.1:9601/chat", "grp-pending-2");
    QVERIFY(waitLogin());
    QCOMPARE(ctl()->callCount("anonymousLoginWithRoleAndPath"), 2);
    QCOMPARE(ctl()->callCount("logout"), 0);
    QTRY_VERIFY(s.m_bJoinedConversation);
    QCOMPARE(ctl()->conversationId(), std::string("grp-pending-2"));
}

// Only the scheme decides, whatever its letter case. The last two rows put "wss" in the path and
// in the host, which a plain text search would wrongly take as secure.
void TstELoginManager::secureTransportFromScheme_data()
{
    QTest::addColumn<QString>("addr");
    QTest::addColumn<bool>("secure");
    QTest::newRow("wss") << "wss://127.0.0.1:9601/chat" << true;
    QTest::newRow("upper-case scheme") << "WSS://127.0.0.1:9601/chat" << true;
    QTest::newRow("ws") << "ws://127.0.0.1:9601/chat" << false;
    QTest::newRow("wss only in the path") << "ws://127.0.0.1:9601/wss" << false;
    QTest::newRow("wss only in the host") << "ws://wss.example.test:9601/chat" << false;
}

void TstELoginManager::secureTransportFromScheme()
{
    QFETCH(QString, addr);
    QFETCH(bool, secure);
    // The row name makes each group different. The temporary strings live until the end of this
    // statement, which is long enough because notify() copies them.
    notify(addr.toUtf8().constData(), (std::string("grp-tls-") + QTest::currentDataTag()).c_str());
    QVERIFY(waitLogin());
    const auto enable = ctl()->calls("enableSecure");
    // enableSecure is called once for either scheme, so a plain ws login states "false" explicitly
    // rather than leaving the setting alone. The root certificate is set only for wss.
    QCOMPARE(int(enable.size()), 1);
    QCOMPARE(enable[0].args.at(0), std::string(secure ? "true" : "false"));
    const auto rootCA = ctl()->calls("setRootCA");
    QCOMPARE(int(rootCA.size()), secure ? 1 : 0);
    if (secure)
        QCOMPARE(QString::fromStdString(rootCA[0].args.at(0)), QCoreApplication::applicationDirPath() + "/rootca.pem");
    // The port and host go to the login as they are in the address.
    const auto login = ctl()->calls("anonymousLoginWithRoleAndPath").at(0);
    QCOMPARE(login.args.at(1), std::string("9601"));
}

// The role is 1 for every row with conference kind 0, host or not. For kind 7 a host gets 0 even
// when the conference role is 1; otherwise conference role 0 gives 1 and conference role 1 gives
// 2.
void TstELoginManager::loginFormAndRole_data()
{
    QTest::addColumn<int>("loginStatus");
    QTest::addColumn<int>("generation");
    QTest::addColumn<int>("conferenceKind");
    QTest::addColumn<bool>("isHost");
    QTest::addColumn<int>("conferenceRole");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("externalInfo");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role");
    QTest::newRow("account, meeting host") << 1 << 2 << 0 << true << 0 << "anonymousLoginWithRoleAndPath"
                                           << "10001" << 1 << 1;
    // Login status 5 switches the external info from the user id 10001 to the device id 20001, and
    // the type from 1 to 2.
    QTest::newRow("anonymous: device id, type 2") << 5 << 2 << 0 << false << 0 << "anonymousLoginWithRoleAndPath"
                                                  << "20001" << 2 << 1;
    QTest::newRow("webinar host") << 1 << 2 << 7 << true << 1 << "anonymousLoginWithRoleAndPath"
                                  << "10001" << 1 << 0;
    QTest::newRow("webinar panelist") << 1 << 2 << 7 << false << 0 << "anonymousLoginWithRoleAndPath"
                                      << "10001" << 1 << 1;
    QTest::newRow("webinar attendee") << 1 << 2 << 7 << false << 1 << "anonymousLoginWithRoleAndPath"
                                      << "10001" << 1 << 2;
    // Generation 1 uses the shorter login call. The two -1 values mean that type and role are not
    // checked for this row.
    QTest::newRow("older server generation") << 1 << 1 << 7 << true << 0 << "anonymousLogin"
                                             << "10001" << -1 << -1;
}

void TstELoginManager::loginFormAndRole()
{
    QFETCH(int, loginStatus);
    QFETCH(int, generation);
    QFETCH(int, conferenceKind);
    QFETCH(bool, isHost);
    QFETCH(int, conferenceRole);
    QFETCH(QString, operation);
    QFETCH(QString, externalInfo);
    QFETCH(int, type);
    QFETCH(int, role);
    // The facts must be in place before notify(), because the login values are taken during that
    // call.
    m_facts.loginStatus = loginStatus;
    m_facts.morvathGeneration = generation;
    m_facts.conferenceKind = conferenceKind;
    m_facts.conferenceRole = conferenceRole;
    m_isHost = isHost;
    const std::string group = std::string("grp-role-") + QTest::currentDataTag();
    notify("ws://127.0.0.1:9601/chat", group.c_str());
    QVERIFY(waitLogin());
    const auto calls = ctl()->calls(operation.toStdString());
    QCOMPARE(int(calls.size()), 1);
    const auto &args = calls[0].args;
    QCOMPARE(args.at(0), std::string("127.0.0.1"));
    QCOMPARE(args.at(2), std::string("Demo User"));
    QCOMPARE(QString::fromStdString(args.at(3)), externalInfo);
    // The session keeps the same id that it sent as external info.
    QCOMPARE(QString::fromStdString(s.m_zvUserId), externalInfo);
    // The arguments from index 4 on exist only in the login form with role and path, so they are
    // read only when the row expects a type.
    if (type >= 0) {
        QCOMPARE(args.at(4), std::to_string(type));
        QCOMPARE(args.at(5), group);
        QCOMPARE(args.at(6), std::to_string(role));
        QCOMPARE(args.at(7), std::string("/chat"));
        QCOMPARE(s.m_kxUserRole, role);
    }
}

void TstELoginManager::invalidAddressOrGroupDoesNothing()
{
    Seen<zv::engine::ZVChatGroupInfo> chatInfo(&s, &CELoginManager::signaleventNotifyChatInfo);
    notify("ws://127.0.0.1:99999999/chat", "grp-invalid"); // not a valid URL
    notify("ws://127.0.0.1:9601/chat", "");
    QVERIFY(waitLogin());
    QCOMPARE(chatInfo.count(), 2); // relayed, but no login
    // Both login forms are added up, so neither may have been used.
    QCOMPARE(ctl()->callCount("anonymousLoginWithRoleAndPath") + ctl()->callCount("anonymousLogin"), 0);
    QVERIFY(!s.m_bKXLoggedIn);
}

// The name is passed to the engine even before a login and is remembered. It then wins over "Demo
// User" from the facts. init() cleared the old name, so the first call counts as a change.
void TstELoginManager::displayNameSetBeforeLoginIsKept()
{
    s.changeKXDisplayName("Chosen Name");
    QCOMPARE(ctl()->callCount("changeUserDisplayName"), 1);
    s.changeKXDisplayName("Chosen Name"); // unchanged: nothing more
    QCOMPARE(ctl()->callCount("changeUserDisplayName"), 1);
    notify("ws://127.0.0.1:9601/chat", "grp-named");
    QVERIFY(waitLogin());
    QCOMPARE(ctl()->calls("anonymousLoginWithRoleAndPath").at(0).args.at(2), std::string("Chosen Name"));
}

void TstELoginManager::loginTaskUsesCopiesTakenAtStart()
{
    // Hold the pool so the login task is queued but not yet running while the GUI thread changes the members.
    QThreadPool *pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    // With a single thread, the blocker below occupies the whole pool and the login task has to
    // queue behind it.
    pool->setMaxThreadCount(1);
    std::promise<void> release;
    // A shared_future can be copied into the lambda, whereas a plain future can only be moved.
    std::shared_future<void> gate = release.get_future().share();
    QFuture<void> blocker = QtConcurrent::run(pool, [gate] { gate.wait(); });
    notify("ws://127.0.0.1:9601/chat", "grp-copies");
    // These three writes come after notify() but before the login task can run. A task that read
    // the members directly would send these values.
    s.m_kxDisplayName = "Renamed Meanwhile";
    s.m_chatGroupId = "grp-changed";
    s.m_kxUserRole = 2;
    // Must come before any wait: the login task cannot start until the blocker ends, so waiting
    // first would hang.
    release.set_value();
    blocker.waitForFinished();
    QVERIFY(waitLogin());
    // The pool is global, so its former size is put back for the tests that follow.
    pool->setMaxThreadCount(threads);
    const auto args = ctl()->calls("anonymousLoginWithRoleAndPath").at(0).args;
    QCOMPARE(args.at(2), std::string("Demo User"));
    QCOMPARE(args.at(5), std::string("grp-copies"));
    QCOMPARE(args.at(6), std::string("1"));
}

void TstELoginManager::joinFailureRetriesWithGrowingDelays()
{
    Seen<KXError> errors(&s, &CELoginManager::signaleventKXError);
    Seen<KXConversationInfo> joined(&s, &CELoginManager::signaleventJoinConversationSucceed);
    // The next two joins fail and the third succeeds, which gives the three join calls counted
    // below.
    ctl()->failNext("joinNewConversation", 5, 2);
    notify("ws://127.0.0.1:9601/chat", "grp-retry");
    QVERIFY(waitLogin());
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.values.at(0).type, 6);
    QTimer *timer = s.joinRetryTimer();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // The first failure schedules 1000 ms and already doubles the next pause to 2000; the second
    // uses 2000 and sets 4000.
    QCOMPARE(s.nextJoinRetryDelayMs(), 2000);
    // Fire the retry now instead of waiting for it.
    timer->start(0);
    QTRY_COMPARE(errors.count(), 2);
    QCOMPARE(timer->interval(), 2000);
    QCOMPARE(s.nextJoinRetryDelayMs(), 4000);
    timer->start(0);
    QTRY_COMPARE(joined.count(), 1);
    QCOMPARE(ctl()->callCount("joinNewConversation"), 3);
    QVERIFY(!timer->isActive());
    // A successful join puts the pause back to its start value, so a later failure begins again at
    // one second.
    QCOMPARE(s.nextJoinRetryDelayMs(), 1000);

    // The pause stops growing at 30 s, and a logout ends a pending retry.
    KXError err;
    err.type = 6;
    // The pauses run 1000, 2000, 4000, 8000, 16000; the sixth would be 32000 and is held at 30000,
    // hence the check from i = 5.
    for (int i = 0; i < 8; ++i) {
        s.sloteventKXError(err);
        const int scheduled = timer->interval();
        // Leaves the timer stopped after each pass, so the active timer found after the loop comes
        // from the last error alone.
        timer->stop();
        QVERIFY(scheduled <= 30000);
        if (i >= 5)
            QCOMPARE(scheduled, 30000);
    }
    s.sloteventKXError(err);
    QVERIFY(timer->isActive());
    s.logout();
    QVERIFY(!timer->isActive());
}

void TstELoginManager::secondLoginSuccessAfterJoinIsOnlyLogged()
{
    joinedIn("grp-twice");
    QSignalSpy login(&s, &CELoginManager::signaleventLoginSucceed);
    qv_test::LogCapture log;
    // Feeds the event in as if the engine had reported it, after the session has already joined.
    ctl()->inject([](IKXEventHandler &h) { h.onLoginSucceed(); });
    // Waiting for this line proves the event was handled; a login count of 0 could otherwise just
    // mean it had not arrived.
    QVERIFY(log.waitFor("had JoinConversationSucceed"));
    QCOMPARE(login.count(), 0);
    // The single join is the one made by joinedIn(), so the repeated login success did not start
    // another.
    QCOMPARE(ctl()->callCount("joinNewConversation"), 1);
}

void TstELoginManager::joinCompletingAfterLogoutIsIgnored()
{
    joinedIn("grp-stale");
    s.logout();
    Seen<KXConversationInfo> joined(&s, &CELoginManager::signaleventJoinConversationSucceed);
    qv_test::LogCapture log;
    ctl()->inject([](IKXEventHandler &h) {
        KXConversationInfo info;
        // This is the group the session still remembers after logout(), so a matching id alone
        // must not make the late join count.
        info.converSationId = "grp-stale";
        h.onJoinConversationSucceed(info);
    });
    QVERIFY(log.waitFor("stale JoinConversationSucceed"));
    QCOMPARE(joined.count(), 0);
    QVERIFY(!s.m_bJoinedConversation);
    QVERIFY(!CKXSdkManager::instance()->slEngine());
}

// Provides a QCoreApplication without a GUI. Its event loop delivers the queued signals and runs
// the retry timer.
QTEST_GUILESS_MAIN(TstELoginManager)
#include "tst_eloginmanager.moc"
