// The stand-in messaging and whiteboard engine, driven through the contract the client uses.

#include "engines/kxsdk/kxsimcontrol.h"
#include "support/scenariofixture.h"
#include "kxsdk/kxsdkfactory.h"

#include <QtTest>

#include <mutex>
#include <thread>

using namespace kx::engine;

namespace {

// Records every event the messaging engine delivers, with the thread it came on.
class Recorder : public IKXEventHandler
{
public:
    void onKXError(KXError &err) override
    {
        // The argument belongs to the caller, so a copy is stored. The lambda may capture by
        // reference because add() runs it before returning.
        add([&] { errors.push_back(err); });
    }
    void onLoginSucceed() override
    {
        add([&] { ++logins; });
    }
    void onRegister(bool registered) override
    {
        add([&] { registers.push_back(registered); });
    }
    void onMessageReciveData(KXMessageBody &m) override
    {
        add([&] { received.push_back(m); });
    }
    void onAllMessagesReceived(KXMessagesReceived &r) override
    {
        add([&] { allReceived.push_back(r); });
    }
    void onMessageSendSucceed(KXMessageSendBlock &b) override
    {
        add([&] { sent.push_back(b); });
    }
    void onGroupMemberInfo(KXGroupMemberInfo &m) override
    {
        add([&] { memberInfos.push_back(m); });
    }
    void onConversationMemberUpdateSuccessed() override
    {
        add([&] { ++memberUpdates; });
    }
    void onGroupMemberNameUpdated(KXGroupMemberInfo &m) override
    {
        add([&] { renames.push_back(m); });
    }
    void onJoinConversationSucceed(KXConversationInfo &c) override
    {
        add([&] { joins.push_back(c); });
    }
    void onOcrMessageReceiveData(KXMessageBody &m) override
    {
        add([&] { captions.push_back(m); });
    }

    // Runs f under the lock, so the thread id and the recorded event go in as one step. The mutex
    // is not recursive: f must not call add() itself.
    template <typename F>
    void add(F f)
    {
        std::lock_guard<std::mutex> lock(mutex);
        threads.push_back(std::this_thread::get_id());
        f();
    }

    // Only the writers take this lock. The tests read the fields directly, so they must first wait
    // until the engine is idle.
    std::mutex mutex;
    std::vector<std::thread::id> threads;
    std::vector<KXError> errors;
    int logins = 0;
    std::vector<bool> registers;
    std::vector<KXMessageBody> received;
    std::vector<KXMessagesReceived> allReceived;
    std::vector<KXMessageSendBlock> sent;
    std::vector<KXGroupMemberInfo> memberInfos;
    int memberUpdates = 0;
    std::vector<KXGroupMemberInfo> renames;
    std::vector<KXConversationInfo> joins;
    std::vector<KXMessageBody> captions;
};

// Records whiteboard events without a lock or thread ids. Apart from the atomic error counter the
// fields are plain, so they are read only after idle() or once the messaging engine is gone.
class WBRecorder : public sl::ISLTEventCallBack
{
public:
    void onKXError(KXError &) override { ++errors; }
    // Keeps only the reported count, so a history of {0} means one event that announced an empty
    // board.
    void onAllMessagesReceived(KXMessagesReceived &r) override { history.push_back(r.count); }
    void onMessageSendSucceed(KXMessageSendBlock &b) override { sent.push_back(b.uuId); }
    void onConnectionStatus(sl::SLT_CONNECTION_STATUS s) override { states.push_back(int(s)); }
    std::atomic<int> errors{0};
    std::vector<int> history;
    std::vector<int> sent;
    std::vector<int> states;
};

// One client: an engine with its handler, logged in and (optionally) joined.
struct Client
{
    // Must stay declared before ctl, since members are initialised in order of declaration and ctl
    // is obtained from this pointer.
    IKXEngine *engine = createKXEngine();
    zvsim::IKXControl *ctl = kxsdkTestControl(engine);
    Recorder rec;

    // The handler is in place before any login, so the first events are recorded too.
    Client() { engine->registerEventHandler(&rec); }
    ~Client()
    {
        // The release comes first so that no event is on its way when the handler is removed. The
        // recorder is still alive throughout, as members are destroyed only after this body has
        // run.
        if (engine) {
            engine->release();
            engine->unregisterEventHandler(&rec);
            deleteKXEngine(engine);
        }
    }
    // True means only that the request was accepted. The outcome arrives later as an event on the
    // engine thread, so a test that checks it has to wait first.
    bool login(const QByteArray &dir, const char *name, const char *zvId, int role = 1)
    {
        if (engine->initialize(dir.constData(), "halcyrakxrc") != 0)
            return false;
        return engine->anonymousLoginWithRoleAndPath("127.0.0.1", 9601, name, zvId, 2, "topic", role, "/chat") == 0;
    }
    // Returns nothing about success: a refusal shows up in rec.errors and a success in rec.joins.
    // The wait covers this client's engine alone; what other clients see of the join needs idle()
    // with them listed.
    void join(const std::string &conversation)
    {
        engine->joinNewConversation(conversation.c_str());
        ctl->waitIdle();
    }
    // Returns up to length messages ending at number num, oldest first. Reading is not neutral:
    // the messages listed count as read afterwards, which changes the unread count.
    std::vector<KXMessageBody> read(const std::string &conversation, int num, int length)
    {
        std::vector<KXMessageBody> list;
        engine->getConversationMessage(conversation.c_str(), num, length, list);
        // The copy is taken before the list is handed back to the engine, so the result does not
        // depend on what becomes of the original.
        std::vector<KXMessageBody> copy = list;
        engine->destroyVectorKXMessageBody(&list);
        return copy;
    }
};

// Waits for the clients in turn and repeats, because one waited for early can be given new work by
// a later one. Every client taking part in an exchange has to be listed, or its events may still
// be pending.
void idle(std::initializer_list<Client *> clients)
{
    // A message may hop between engine threads; two rounds cover send -> deliver -> confirm.
    for (int round = 0; round < 3; ++round)
        for (Client *c : clients)
            c->ctl->waitIdle();
}

} // namespace

// Each test that joins a conversation uses an id of its own, so message numbers and counts do not
// depend on which tests ran before.
class TstKxsdkEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginAndJoin();
    void refusalsBeforeLoginAndJoin();
    void publicMessagesNumberedPerClient();
    void privateMessagesSeenOnlyBySenderAndReceiver();
    void panelistMessagesSkipAttendees();
    void sendResults_data();
    void sendResults();
    void historyPagesEndAtNumber();
    void captionsAreDeliveredNotStored();
    void membersAndRenames();
    void whiteboardSharedBetweenClients();
    void whiteboardUndoClearAndHistory();
    void deletingEngineDetachesWhiteboard();
    void noCallbackAfterRelease();

private:
    QTemporaryDir m_dir;
    // All clients are given this same directory. It lies inside the temporary one, which is
    // removed with the test object.
    QByteArray dataDir() const { return m_dir.path().toUtf8() + "/kx"; }
};

void TstKxsdkEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Has to happen before the first client is created. Conversation ids containing 7001 get this
    // meeting's title and members, as loginAndJoin() checks.
    QVERIFY(!qv_test::installScenario(m_dir.path(), R"({"clock": "manual", "meetings": [
        {"number": "7001", "title": "Design review", "participants": [
            {"name": "Alice", "deviceId": 3001}, {"name": "Bob", "deviceId": 3002},
            {"name": "Late", "deviceId": 3009, "present": false}]}]})")
                 .isEmpty());
    // Values inherited from the surrounding environment are dropped, so that each run starts from
    // the same settings.
    qunsetenv("ZVSIM_CLOCK");
    qunsetenv("KXSIM_REFUSED_WORD");
}

void TstKxsdkEngine::loginAndJoin()
{
    Client a;
    // Confirms that the installed scenario is in force: timed events then wait for advance() and
    // not for real time.
    QVERIFY(a.ctl->manualClock());
    QVERIFY(a.login(dataDir(), "Me", "20001"));
    a.ctl->waitIdle();
    QCOMPARE(a.rec.logins, 1);
    QCOMPARE(a.rec.registers, std::vector<bool>{true});
    KXUserInfo info;
    a.engine->getUserInfo(info);
    QVERIFY(!info.userId.empty());

    a.join("grp-conf-7001-1");
    QCOMPARE(int(a.rec.joins.size()), 1);
    QCOMPARE(a.rec.joins[0].converSationId, std::string("grp-conf-7001-1"));
    QCOMPARE(a.rec.joins[0].converSationName, std::string("Design review"));
    QVERIFY(a.rec.joins[0].on_line);
    // The meeting's present participants are the other members; the absent one is not.
    QCOMPARE(int(a.rec.memberInfos.size()), 2);
    QCOMPARE(a.rec.memberInfos[0].name, std::string("Alice"));
    QCOMPARE(a.rec.memberInfos[0].zvuserId, std::string("3001"));
    // The join reports the history even when there is none, as one event with a count of 0.
    QCOMPARE(int(a.rec.allReceived.size()), 1);
    QCOMPARE(a.rec.allReceived[0].count, 0);
    // Three is Alice, Bob and the client itself, while the member events above announced only the
    // two others.
    QCOMPARE(a.engine->getConversationMemberCount("grp-conf-7001-1"), 3);
    // Every event came on the engine thread.
    for (const auto &id : a.rec.threads)
        QVERIFY(id != std::this_thread::get_id());

    QCOMPARE(a.ctl->callCount("anonymousLoginWithRoleAndPath"), 1);
    const auto login = a.ctl->calls("anonymousLoginWithRoleAndPath").front();
    // The same slot the contract test expects for this operation.
    QCOMPARE(login.position, 18);
    // Arguments are counted from 0: address, port, name, id and the number 2 come before the
    // topic.
    QCOMPARE(login.args.at(5), std::string("topic"));
}

void TstKxsdkEngine::refusalsBeforeLoginAndJoin()
{
    Client a;
    // Not initialised: the login is refused at once and nothing is reported.
    QVERIFY(a.engine->anonymousLogin("127.0.0.1", 9601, "Me", "1") != 0);
    QVERIFY(a.engine->initialize(dataDir().constData(), "halcyrakxrc") == 0);
    // Even once initialised, an empty server address is refused through the return value alone.
    // The count of errors further down shows that this added no event.
    QVERIFY(a.engine->anonymousLogin("", 9601, "Me", "1") != 0);
    QVERIFY(a.engine->sendMessage(0, "grp-x", "hello").empty());
    // Joining before the login fails with the error the client answers by asking again.
    a.join("grp-refused");
    QCOMPARE(int(a.rec.errors.size()), 1);
    QCOMPARE(a.rec.errors[0].type, 6);
    QCOMPARE(a.rec.logins, 0);

    QVERIFY(a.engine->anonymousLogin("127.0.0.1", -1, "Me", "1") == 0);
    // The failure is meant for one call only: the same join two lines on succeeds without any
    // reset. The code given here comes back unchanged in the error event.
    a.ctl->failNext("joinNewConversation", 11);
    a.join("grp-refused");
    QCOMPARE(int(a.rec.errors.size()), 2);
    QCOMPARE(a.rec.errors[1].type, 6);
    QCOMPARE(a.rec.errors[1].code, 11);
    QVERIFY(a.rec.joins.empty());
    a.join("grp-refused");
    QCOMPARE(int(a.rec.joins.size()), 1);
}

void TstKxsdkEngine::publicMessagesNumberedPerClient()
{
    const std::string conv = "grp-conf-7001-public";
    Client a, b;
    QVERIFY(a.login(dataDir(), "Ann", "11"));
    QVERIFY(b.login(dataDir(), "Ben", "12"));
    // The order matters: a has to be in the conversation already for b's join to reach it as an
    // arrival.
    a.join(conv);
    b.join(conv);
    // b's arrival reaches a.
    idle({&a, &b});
    QVERIFY(std::any_of(a.rec.memberInfos.begin(), a.rec.memberInfos.end(),
                        [](const KXGroupMemberInfo &m) { return m.name == "Ben" && m.zvuserId == "12"; }));

    // Takes number 1 in the conversation, so that the client's own message below becomes number 2.
    QVERIFY(a.ctl->say("Alice", "from Alice"));
    idle({&a, &b});
    const std::string id = a.engine->sendMessage(0, conv.c_str(), "hello \xe4\xbd\xa0\xe5\xa5\xbd");
    QVERIFY(!id.empty());
    // Stored at once as sending, under the next number.
    QCOMPARE(a.engine->getConversationMessageCount(conv.c_str()), 2);
    idle({&a, &b});

    // The confirmation carries both the id that sendMessage() returned and the message's number,
    // which lets a client find the stored entry either way.
    QCOMPARE(int(a.rec.sent.size()), 1);
    QCOMPARE(a.rec.sent[0].msgId, id);
    QCOMPARE(a.rec.sent[0].uuId, 2);
    auto mine = a.read(conv, 2, 1);
    QCOMPARE(int(mine.size()), 1);
    QCOMPARE(mine[0].status, 0);
    QCOMPARE(mine[0].msgId, id);
    QCOMPARE(mine[0].name, std::string("Ann"));

    QCOMPARE(int(b.rec.received.size()), 2);
    // Index 0 is Alice's message, index 1 the one a sent.
    const KXMessageBody &got = b.rec.received[1];
    QCOMPARE(got.num, 2);
    QCOMPARE(got.groupId, conv);
    QCOMPARE(got.content, std::string("hello \xe4\xbd\xa0\xe5\xa5\xbd"));
    QCOMPARE(got.name, std::string("Ann"));
    // The sender is identified twice: here by the id given at login, and in from by the engine's
    // own user id.
    QCOMPARE(got.reservedText2, std::string("11"));
    QCOMPARE(got.from, a.ctl->userId());
    // An empty receiver is what marks a message as public; the private message test finds the
    // receiver's id here.
    QVERIFY(got.receiveId.empty());
    QVERIFY(QDateTime::fromString(QString::fromStdString(got.time), Qt::ISODateWithMs).isValid());
    // Checked separately because a time without a zone would also parse as valid. The Z marks it
    // as UTC.
    QVERIFY(got.time.back() == 'Z');

    // Unread: what was never listed; listing marks read.
    QCOMPARE(b.engine->getConversationUnreadMessageCount(conv.c_str()), 2);
    // Lists message 2 only, so of the two unread messages one remains.
    QCOMPARE(int(b.read(conv, 2, 1).size()), 1);
    QCOMPARE(b.engine->getConversationUnreadMessageCount(conv.c_str()), 1);
    QCOMPARE(a.engine->getConversationUnreadMessageCount(conv.c_str()), 1); // Alice's only; one's own is read
}

void TstKxsdkEngine::privateMessagesSeenOnlyBySenderAndReceiver()
{
    const std::string conv = "grp-private";
    Client a, b, c;
    QVERIFY(a.login(dataDir(), "Ann", "21"));
    QVERIFY(b.login(dataDir(), "Ben", "22"));
    QVERIFY(c.login(dataDir(), "Cid", "23"));
    a.join(conv);
    b.join(conv);
    c.join(conv);
    const std::string bId = b.ctl->userId();
    QVERIFY(!a.engine->sendMessage(0, conv.c_str(), "all").empty());
    // The target is a user id and not a conversation, which makes the message private.
    QVERIFY(!a.engine->sendMessage(0, bId.c_str(), "just you").empty());
    // An unknown receiver is refused at once with an empty id, and the message takes no number, as
    // the counts below show.
    QVERIFY(a.engine->sendMessage(0, "kxu-nobody", "lost").empty());
    idle({&a, &b, &c});

    // The private message sits in the meeting conversation's one sequence for both parties.
    QCOMPARE(a.engine->getConversationMessageCount(conv.c_str()), 2);
    QCOMPARE(b.engine->getConversationMessageCount(conv.c_str()), 2);
    // The third client does not even see a gap: its own count stops at the public message.
    QCOMPARE(c.engine->getConversationMessageCount(conv.c_str()), 1);
    // Two messages ending at number 2 are numbers 1 and 2, so index 1 is the private one.
    const auto atB = b.read(conv, 2, 2);
    QCOMPARE(atB[1].content, std::string("just you"));
    QCOMPARE(atB[1].receiveId, bId);
    QCOMPARE(atB[1].reservedText1, std::string("Ben"));
    QCOMPARE(atB[1].groupId, a.ctl->userId()); // not a "grp" id: the other party
    const auto atA = a.read(conv, 2, 1);
    QCOMPARE(atA[0].groupId, bId);
    QCOMPARE(int(c.rec.received.size()), 1);
}

void TstKxsdkEngine::panelistMessagesSkipAttendees()
{
    const std::string conv = "grp-webinar";
    Client host, attendee;
    QVERIFY(host.login(dataDir(), "Host", "31", 0));
    QVERIFY(attendee.login(dataDir(), "Guest", "32", 2));
    host.join(conv);
    attendee.join(conv);
    // The speaker for the next steps, with role 1, between the host's 0 and the guest's 2.
    QVERIFY(host.ctl->addMember("Panel", "3100", 1));
    idle({&host, &attendee});
    // The last argument, 3, limits the audience: the host receives this message and the attendee
    // does not. The next call leaves it out and reaches both.
    QVERIFY(host.ctl->say("Panel", "panelists only", {}, 3));
    QVERIFY(host.ctl->say("Panel", "everyone"));
    idle({&host, &attendee});
    QCOMPARE(int(host.rec.received.size()), 2);
    QCOMPARE(int(attendee.rec.received.size()), 1);
    QCOMPARE(attendee.rec.received[0].content, std::string("everyone"));

    // With the server enforcing the webinar rule, an attendee's public message is refused.
    attendee.ctl->setServerEnforcesPermissions(true);
    // The call itself still returns an id. The refusal comes later as an error event, so a
    // non-empty id is no proof of delivery.
    QVERIFY(!attendee.engine->sendMessage(0, conv.c_str(), "hi all").empty());
    idle({&host, &attendee});
    QCOMPARE(int(attendee.rec.errors.size()), 1);
    QCOMPARE(attendee.rec.errors[0].type, 7);
    QCOMPARE(attendee.rec.errors[0].code, 403);
    QCOMPARE(int(host.rec.received.size()), 2);
}

// failCode is the failure to inject, 0 for none. errorCode is the code expected in the error
// event, where 0 means a confirmation is expected instead. status is what the stored message must
// show at the end.
void TstKxsdkEngine::sendResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("failCode");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("status");
    QTest::newRow("delivered") << "fine words" << 0 << 0 << 0;
    QTest::newRow("refused word, any case") << "some BADWORD here" << 0 << 405 << 4;
    QTest::newRow("network failure") << "fine" << 9 << 9 << 3;
}

void TstKxsdkEngine::sendResults()
{
    QFETCH(QString, text);
    QFETCH(int, failCode);
    QFETCH(int, errorCode);
    QFETCH(int, status);
    // The test runs once per row, and the tag gives each run a fresh conversation in which the
    // message under test is again number 2.
    const std::string conv = "grp-results-" + std::string(QTest::currentDataTag());
    Client a, b;
    QVERIFY(a.login(dataDir(), "Ann", "41"));
    QVERIFY(b.login(dataDir(), "Ben", "42"));
    a.join(conv);
    b.join(conv);
    // Given in lower case, while the row's text has it in capitals, so the match has to ignore
    // case.
    a.ctl->setRefusedWord("badword");
    QVERIFY(!a.engine->sendMessage(0, conv.c_str(), "first").empty()); // numbers the next one 2
    // The first message must be through before a failure is armed, or it could be the one to fail.
    idle({&a, &b});
    if (failCode)
        a.ctl->failNext("sendMessage", failCode);
    const std::string id = a.engine->sendMessage(0, conv.c_str(), text.toStdString().c_str());
    QVERIFY(!id.empty());
    idle({&a, &b});

    // A message that could not be delivered is still stored under its number; only its status
    // tells it apart.
    const auto stored = a.read(conv, 2, 1);
    QCOMPARE(stored.at(0).status, status);
    if (errorCode == 0) {
        QCOMPARE(int(a.rec.sent.size()), 2);
        QCOMPARE(a.rec.sent[1].msgId, id);
        QCOMPARE(a.rec.sent[1].uuId, 2);
        QVERIFY(a.rec.errors.empty());
        QCOMPARE(int(b.rec.received.size()), 2);
    } else {
        // The one confirmation belongs to the first message; the failed one gets an error event in
        // its place.
        QCOMPARE(int(a.rec.sent.size()), 1);
        QCOMPARE(int(a.rec.errors.size()), 1);
        const KXError &e = a.rec.errors[0];
        QCOMPARE(e.type, 7);
        QCOMPARE(e.code, errorCode);
        QCOMPARE(e.msgId, id);
        QCOMPARE(e.uuId, 2);
        QCOMPARE(int(b.rec.received.size()), 1); // only the first one reached the other client
    }
}

void TstKxsdkEngine::historyPagesEndAtNumber()
{
    const std::string conv = "grp-conf-7001-history";
    Client first;
    QVERIFY(first.login(dataDir(), "First", "51"));
    first.join(conv);
    for (int i = 1; i <= 25; ++i)
        QVERIFY(first.ctl->say("Bob", "m" + std::to_string(i)));
    idle({&first});
    QCOMPARE(first.engine->getConversationMessageCount(conv.c_str()), 25);
    // Larger than any page asked for below, and the length passed to each read still decides how
    // many come back.
    QCOMPARE(first.engine->setPageLength(30), 0);
    auto page = first.read(conv, 25, 10);
    QCOMPARE(int(page.size()), 10);
    // Ten messages ending at 25 begin at 25 - 10 + 1 = 16.
    QCOMPARE(page.front().num, 16);
    QCOMPARE(page.front().content, std::string("m16"));
    QCOMPARE(page.back().num, 25);
    page = first.read(conv, 5, 10);
    // Only five exist up to number 5, so the page is cut short at number 1 and not filled from
    // later messages.
    QCOMPARE(int(page.size()), 5);
    QCOMPARE(page.front().num, 1);
    // Numbers start at 1, so a page ending at 0 is empty.
    QVERIFY(first.read(conv, 0, 10).empty());
    // A number past the end counts as the last message.
    QCOMPARE(int(first.read(conv, 99, 2).back().num), 25);

    // A late joiner gets the conversation's history, reported as all-messages-received.
    Client late;
    QVERIFY(late.login(dataDir(), "Late", "52"));
    late.join(conv);
    QCOMPARE(late.rec.allReceived.at(0).count, 25);
    // History loaded on joining counts as unread until it is listed.
    QCOMPARE(late.engine->getConversationUnreadMessageCount(conv.c_str()), 25);
    QCOMPARE(late.read(conv, 25, 1).at(0).content, std::string("m25"));
}

void TstKxsdkEngine::captionsAreDeliveredNotStored()
{
    const std::string conv = "grp-captions";
    Client a, b;
    QVERIFY(a.login(dataDir(), "Ann", "61"));
    QVERIFY(b.login(dataDir(), "Ben", "62"));
    a.join(conv);
    b.join(conv);
    // The line breaks and indentation are part of the check: the text must arrive byte for byte as
    // sent.
    const char *json = "{\n    \"is_final\": 1,\n    \"text\": \"hi\",\n    \"text_language\": \"cn\",\n    \"type\": "
                       "\"original\"\n}\n";
    QVERIFY(!a.engine->sendOCRMessage(conv.c_str(), json, true).empty());
    // The client has not joined this conversation, so the caption is refused at once with an empty
    // id.
    QVERIFY(a.engine->sendOCRMessage("grp-elsewhere", json, true).empty());
    idle({&a, &b});
    QCOMPARE(int(b.rec.captions.size()), 1);
    QCOMPARE(b.rec.captions[0].name, std::string("Ann"));
    QCOMPARE(b.rec.captions[0].content, std::string(json));
    QCOMPARE(b.rec.captions[0].groupId, conv);
    // The sender does not get its own caption back.
    QVERIFY(a.rec.captions.empty());
    QVERIFY(b.rec.received.empty());
    QCOMPARE(b.engine->getConversationMessageCount(conv.c_str()), 0);
}

void TstKxsdkEngine::membersAndRenames()
{
    const std::string conv = "grp-conf-7001-members";
    Client a;
    QVERIFY(a.login(dataDir(), "Ann", "71"));
    a.join(conv);
    QVERIFY(a.ctl->say("Alice", "before the rename"));
    QVERIFY(a.ctl->renameMember("Alice", "Alicia", 100));
    // Due 200 ms from now on the manual clock, after the rename at 100. Neither happens until the
    // clock is moved on 200, which makes both due in that order.
    QVERIFY(a.ctl->addMember("Late", "3009", 1, 200));
    a.ctl->advance(200);
    idle({&a});
    QCOMPARE(int(a.rec.renames.size()), 1);
    QCOMPARE(a.rec.renames[0].name, std::string("Alicia"));
    // The id is built from the scenario's device id 3001 and stays the same when the name changes.
    QCOMPARE(a.rec.renames[0].kxuserId, std::string("kxp-3001"));
    // Stored messages carry the new name, so a reload shows it.
    QCOMPARE(a.read(conv, 1, 1).at(0).name, std::string("Alicia"));
    QCOMPARE(a.rec.memberInfos.back().name, std::string("Late"));

    // The 0 only says that the request was taken; the refreshed list is announced by an event,
    // hence the wait.
    QCOMPARE(a.engine->refreshConversationMemberList(), 0);
    idle({&a});
    QCOMPARE(a.rec.memberUpdates, 1);
    std::vector<KXGroupMemberInfo> members;
    QCOMPARE(a.engine->getConversationMemberList(conv.c_str(), members), 0);
    // Ann herself, Alicia, Bob and the newly arrived Late.
    QCOMPARE(int(members.size()), 4);
    QVERIFY(std::any_of(members.begin(), members.end(), [](const KXGroupMemberInfo &m) { return m.name == "Alicia"; }));

    a.engine->changeUserDisplayName("Annie");
    idle({&a});
    // A client is told of its own rename as well.
    QCOMPARE(a.rec.renames.back().name, std::string("Annie"));
}

void TstKxsdkEngine::whiteboardSharedBetweenClients()
{
    const std::string conv = "grp-board";
    Client a, b;
    QVERIFY(a.login(dataDir(), "Ann", "81"));
    QVERIFY(b.login(dataDir(), "Ben", "82"));
    a.join(conv);
    b.join(conv);
    sl::ISLTEngine *wa = createSLTEngine(a.engine, conv.c_str());
    sl::ISLTEngine *wb = createSLTEngine(b.engine, conv.c_str());
    QVERIFY(wa && wb);
    WBRecorder ra, rb;
    wa->registerEventCallBack(&ra);
    wb->registerEventCallBack(&rb);
    idle({&a, &b});
    // Both states and the history arrive although the handler was registered only after the
    // whiteboard engine was created.
    QCOMPARE(ra.states, (std::vector<int>{1, 2}));
    QCOMPARE(ra.history, std::vector<int>{0});

    // The second canvas is exactly twice as large in both directions, so coordinates drawn by a
    // must reach b doubled.
    wa->resizeCanvas(960, 540);
    wb->resizeCanvas(1920, 1080);
    QCOMPARE(wa->setShapeType(8), 0);
    QVERIFY(wa->setShapeType(5) != 0); // unknown shapes keep the current one
    wa->setPenColor(1.0f, 0.0f, 0.0f, 1.0f);
    wa->setLineWidth(4);
    wa->setMouseBegin(10, 20);
    wa->setMouseMove(30, 40);
    wa->setMouseEnd(50, 60);
    // Only the shape changes here. The second object needs a shape of its own because the two
    // kinds keep different numbers of points.
    wa->setShapeType(4);
    wa->setMouseBegin(100, 100);
    wa->setMouseMove(150, 150);
    wa->setMouseEnd(200, 120);
    idle({&a, &b});
    // Each begin-to-end stroke is confirmed once, numbered from 1 in the order drawn.
    QCOMPARE(ra.sent, (std::vector<int>{1, 2}));

    // The other client sees both objects, in its own canvas pixels.
    sl::SLTWhiteBoardDataList *list = wb->getWhiteBoardDataList();
    QVERIFY(list);
    QCOMPARE(int(list->size()), 2);
    const sl::SLTObject line = sl::readWhiteBoardObject(list->at(0));
    QCOMPARE(line.kind, 8);
    // Colours are set as fractions and stored as bytes, so 1.0 becomes 255.
    QCOMPARE(line.red, 255);
    QCOMPARE(line.green, 0);
    QCOMPARE(line.alpha, 255);
    // The line width is not scaled with the canvas: it stays 4 although the coordinates double.
    QCOMPARE(line.width, 4u);
    // Shape 8 keeps every point of the stroke: begin, move and end.
    QCOMPARE(int(line.points.size()), 3);
    // 10 on the 960-pixel canvas becomes 20 on the 1920-pixel one; likewise the last y of 60
    // becomes 120.
    QCOMPARE(int(line.points[0].first), 20);
    QCOMPARE(int(line.points[2].second), 120);
    const sl::SLTObject rect = sl::readWhiteBoardObject(list->at(1));
    QCOMPARE(rect.kind, 4);
    // Shape 4 keeps only where the stroke began and ended. The move to 150, 150 leaves no trace,
    // and the end at 200, 120 becomes 400, 240.
    QCOMPARE(int(rect.points.size()), 2);
    QCOMPARE(int(rect.points[1].first), 400);
    QCOMPARE(int(rect.points[1].second), 240);
    // The packed layout: kind at 0, width at 20, count at 24, points from 28.
    int32_t kind = 0;
    uint32_t count = 0;
    int16_t x0 = 0;
    // The fields are copied out byte by byte, since a record in the list need not be aligned for
    // them.
    std::memcpy(&kind, list->at(0), 4);
    std::memcpy(&count, list->at(0) + 24, 4);
    std::memcpy(&x0, list->at(0) + 28, 2);
    QCOMPARE(kind, 8);
    QCOMPARE(count, 3u);
    QCOMPARE(int(x0), 20);
    // The list goes back to the engine that gave it. The objects read from it above are separate
    // values, and a null list is accepted too.
    wb->releaseWhiteBoardDataList(list);
    wb->releaseWhiteBoardDataList(nullptr);

    // Handlers are removed and whiteboard engines deleted while the recorders and both clients
    // still exist; those go only at the end of the test.
    wa->unregisterEventCallBack(&ra);
    wb->unregisterEventCallBack(&rb);
    deleteSLTEngine(wa);
    deleteSLTEngine(wb);
}

void TstKxsdkEngine::whiteboardUndoClearAndHistory()
{
    const std::string conv = "grp-conf-7001-board2";
    Client a;
    QVERIFY(a.login(dataDir(), "Ann", "91"));
    a.join(conv);
    sl::ISLTEngine *wa = createSLTEngine(a.engine, conv.c_str());
    WBRecorder ra;
    wa->registerEventCallBack(&ra);
    QVERIFY(a.ctl->draw("Bob", 2, 0, 0, 255, 255, 3, {{0, 0}, {192, 108}}));
    idle({&a});
    // A stroke without any move is still an object. These two and Bob's make three, and they can
    // be listed without waiting for the engine.
    wa->setMouseBegin(1, 1);
    wa->setMouseEnd(5, 5);
    wa->setMouseBegin(2, 2);
    wa->setMouseEnd(6, 6);
    auto objects = wa->getObjects();
    QCOMPARE(int(objects.size()), 3);
    QCOMPARE(objects[0].kind, 2);
    QCOMPARE(objects[0].blue, 255);
    // Undo removes this client's last object only, never another participant's.
    QVERIFY(wa->undo(-1));
    QVERIFY(wa->undo(-1));
    // Two of the three objects were this client's, so a third undo finds nothing of its own and
    // returns false, leaving Bob's in place.
    QVERIFY(!wa->undo(-1));
    QCOMPARE(int(wa->getObjects().size()), 1);

    // A late joiner's whiteboard reports the history it loaded.
    Client late;
    QVERIFY(late.login(dataDir(), "Late", "92"));
    late.join(conv);
    sl::ISLTEngine *wl = createSLTEngine(late.engine, conv.c_str());
    WBRecorder rl;
    wl->registerEventCallBack(&rl);
    idle({&late});
    // The two undone objects are not part of the history, which leaves Bob's as the one counted.
    QCOMPARE(rl.history, std::vector<int>{1});

    // Clearing empties the board for everybody.
    QCOMPARE(wa->clearCanvas(), 0);
    // Checked through the other client's whiteboard with no wait in between: the clearing must be
    // in effect when clearCanvas() returns.
    QCOMPARE(int(wl->getObjects().size()), 0);
    wl->unregisterEventCallBack(&rl);
    deleteSLTEngine(wl);
    wa->unregisterEventCallBack(&ra);
    deleteSLTEngine(wa);
}

void TstKxsdkEngine::deletingEngineDetachesWhiteboard()
{
    // Created on the heap so that it can be destroyed in the middle of the test, while the
    // whiteboard engine stays alive.
    auto *client = new Client;
    QVERIFY(client->login(dataDir(), "Ann", "101"));
    client->join("grp-detach");
    sl::ISLTEngine *w = createSLTEngine(client->engine, "grp-detach");
    QCOMPARE(client->ctl->whiteBoardEngines(), 1);
    WBRecorder r;
    w->registerEventCallBack(&r);
    delete client; // release + deleteKXEngine while the whiteboard engine lives
    // With its messaging engine gone, the whiteboard still has to accept calls. Strokes produce no
    // confirmation and undo reports that there is nothing to remove.
    w->setMouseBegin(1, 1);
    w->setMouseEnd(2, 2);
    QVERIFY(!w->undo(-1));
    QVERIFY(r.sent.empty());
    // The whiteboard engine is still the test's to delete, even after the engine it was made from.
    deleteSLTEngine(w);
    QVERIFY(createSLTEngine(nullptr, "grp-x") == nullptr);
}

void TstKxsdkEngine::noCallbackAfterRelease()
{
    Client a;
    QVERIFY(a.login(dataDir(), "Ann", "111"));
    a.join("grp-release");
    // Atomic because a callback would run on the engine thread while the test reads the counter.
    std::atomic<int> after{0};
    // Due at 1000 ms on the manual clock, so it is still pending when the engine is released.
    a.ctl->inject([&](IKXEventHandler &) { ++after; }, 1000);
    a.engine->release();
    // Moves well past the due time, so the event would fire here if the release had not dropped
    // it. The client's destructor calls release() once more afterwards, which the engine has to
    // tolerate.
    a.ctl->advance(2000);
    QCOMPARE(after.load(), 0);
}

QTEST_GUILESS_MAIN(TstKxsdkEngine)
#include "tst_kxsdk_engine.moc"
