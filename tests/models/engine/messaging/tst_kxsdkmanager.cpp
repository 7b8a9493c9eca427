// The messaging engine manager and its two observers over the stand-in libkxsdk.so.

#include "engines/kxsdk/kxsimcontrol.h"
#include "models/engine/ckxsdkeventobserver.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/csltsdkeventobserver.h"
#include "support/logcapture.h"

#include <QtTest>

using namespace zv_app::models;
using namespace kx::engine;

// Every test, and every data row, gets its own manager and engine from init() and cleanup(), so
// recorded calls and engine numbering start afresh and the tests do not depend on their order.
class TstKxsdkManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructionRegistersAndConnects();
    void eventsArriveOnGuiThreadAsCopies();
    void observersCopyBeforeReturning();
    void whiteboardEngineLifeCycle();
    void whiteboardWrappersWithoutEngine();
    void sendResultsCarryTheCallersNumber_data();
    void sendResultsCarryTheCallersNumber();
    void releaseWithLiveWhiteboardDeletesItFirst();

private:
    // Both pointers are valid only between init() and cleanup(). ctl is obtained from the engine
    // inside m, so it must be dropped together with it.
    CKXSdkManager *m = nullptr;
    zvsim::IKXControl *ctl = nullptr;
    // The directory handed to the engine's initialize. It lives as long as the test object and is
    // deleted with it, so it outlasts each manager.
    QTemporaryDir m_dir;
    void loginAndJoin(const std::string &conversation);
};

void TstKxsdkManager::init()
{
    CKXSdkManager::initInstance();
    m = CKXSdkManager::instance();
    QVERIFY(m && m->kxEngine());
    ctl = kxsdkTestControl(m->kxEngine());
    QVERIFY(ctl);
}

void TstKxsdkManager::cleanup()
{
    // Must work even when a test has already released the manager itself, provided that test
    // created another one.
    CKXSdkManager::releaseInstance();
    QVERIFY(!CKXSdkManager::instance());
    m = nullptr;
    ctl = nullptr;
}

// Calls initialize, login and join in that order and waits only for the join event, so the caller
// finds a joined session. Use it once per manager. If a check fails, only this helper returns, not
// the calling test.
void TstKxsdkManager::loginAndJoin(const std::string &conversation)
{
    // Attached before the calls so that the join event cannot be missed.
    QSignalSpy joined(m, &CKXSdkManager::eventJoinConversationSucceed);
    QCOMPARE(m->initialize(m_dir.path().toUtf8().constData(), "halcyrakxrc"), 0);
    QCOMPARE(m->anonymousLoginWithRoleAndPath("127.0.0.1", 9601, "Me", "20001", 2, conversation.c_str(), 1, "/chat"),
             0);
    m->joinNewConversation(conversation);
    QTRY_COMPARE(joined.count(), 1);
}

void TstKxsdkManager::constructionRegistersAndConnects()
{
    // A second initInstance keeps the first manager.
    CKXSdkManager::initInstance();
    QCOMPARE(CKXSdkManager::instance(), m);
    // The lookup goes by the exact name, namespace included, because queued signals find their
    // argument types by that name. A type missing here could not be delivered across threads.
    for (const char *name :
         {"std::string", "kx::engine::KXError", "kx::engine::KXUserInfo", "kx::engine::KXMessageBody",
          "kx::engine::KXConversationInfo", "kx::engine::KXGroupType", "kx::engine::KXMessagesReceived",
          "kx::engine::KXMessageSendBlock", "kx::engine::KXAllGroupInfo", "kx::engine::KXGroupMemberInfo",
          "sl::SLT_CONNECTION_STATUS"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    QCOMPARE(ctl->callCount("registerEventHandler"), 1);
    // Fifteen signals, nothing else in the meta-object.
    QCOMPARE(m->metaObject()->methodCount() - QObject::staticMetaObject.methodCount(), 15);
}

void TstKxsdkManager::eventsArriveOnGuiThreadAsCopies()
{
    QSignalSpy login(m, &CKXSdkManager::eventLoginSucceed);
    QSignalSpy reg(m, &CKXSdkManager::eventRegister);
    QThread *seen = nullptr;
    connect(m, &CKXSdkManager::eventLoginSucceed, this, [&] { seen = QThread::currentThread(); });
    loginAndJoin("grp-mgr-events");
    QCOMPARE(login.count(), 1);
    QCOMPARE(reg.count(), 1);
    QCOMPARE(reg.at(0).at(0).toBool(), true);
    QCOMPARE(seen, QCoreApplication::instance()->thread());

    QSignalSpy received(m, &CKXSdkManager::eventMessageReciveData);
    QSignalSpy members(m, &CKXSdkManager::eventConversationMemberUpdateSuccessed);
    QSignalSpy captions(m, &CKXSdkManager::eventOcrMessageReceiveData);
    QVERIFY(ctl->addMember("Alice", "3001"));
    ctl->waitIdle();
    QVERIFY(ctl->say("Alice", "hello"));
    QVERIFY(ctl->caption("Alice", "{\"text\": \"hi\"}"));
    // The 0 only says the request was accepted; the member list comes later as the update signal
    // awaited below.
    QCOMPARE(m->refreshConversationMemberList(), 0);
    QTRY_COMPARE(received.count(), 1);
    QTRY_COMPARE(captions.count(), 1);
    QTRY_COMPARE(members.count(), 1);
    const auto body = received.at(0).at(0).value<KXMessageBody>();
    QCOMPARE(body.content, std::string("hello"));
    QCOMPARE(body.name, std::string("Alice"));
    QCOMPARE(captions.at(0).at(0).value<KXMessageBody>().content, std::string("{\"text\": \"hi\"}"));
    // Captions: both argument orders reach the engine as conversation, content, final flag.
    QVERIFY(!m->sendOCRMessage("grp-mgr-events", "{\"text\": \"a\"}", false).empty());
    // This overload takes the flag before the content. The recorded arguments below show that it
    // is put back into the engine's order, with the flag recorded as "true".
    QVERIFY(!m->sendOCRMessage(std::string("grp-mgr-events"), true, "{\"text\": \"b\"}").empty());
    const auto ocr = ctl->calls("sendOCRMessage");
    QCOMPARE(int(ocr.size()), 2);
    QCOMPARE(ocr[1].args, (std::vector<std::string>{"grp-mgr-events", "{\"text\": \"b\"}", "true"}));
    std::vector<KXGroupMemberInfo> list;
    QCOMPARE(m->getConversationMemberList("grp-mgr-events", list), 0);
    // Two members: the session's own user and Alice.
    QCOMPARE(int(list.size()), 2);
    QCOMPARE(m->getConversationMemberCount("grp-mgr-events"), 2);
}

void TstKxsdkManager::observersCopyBeforeReturning()
{
    CKXSdkEventObserver kxObserver;
    QSignalSpy kxError(&kxObserver, &CKXSdkEventObserver::eventKXError);
    KXError err;
    err.type = 7;
    err.msgId = "m-1";
    kxObserver.onKXError(err);
    // The engine's object may change once the callback has returned. The value in the signal must
    // still be "m-1", so the observer may not pass on a reference that is read later.
    err.msgId = "changed by the engine afterwards";
    QCOMPARE(kxError.at(0).at(0).value<KXError>().msgId, std::string("m-1"));

    // The whiteboard's error is its own signal, never the messaging error.
    CSLTSdkEventObserver wbObserver;
    QSignalSpy sltError(&wbObserver, &CSLTSdkEventObserver::eventSLTError);
    QSignalSpy status(&wbObserver, &CSLTSdkEventObserver::eventWBConnectionStatus);
    // The calls go through the interface type, as the engine makes them, so the test reaches the
    // overrides and not just the observer's own methods.
    sl::ISLTEventCallBack &asEngineSeesIt = wbObserver;
    asEngineSeesIt.onKXError(err);
    asEngineSeesIt.onConnectionStatus(sl::SLT_CONNECTED);
    KXMessageBody ignored;
    // The whiteboard interface also has messaging callbacks. This one must leave both spies at one
    // signal each.
    asEngineSeesIt.onMessageReciveData(ignored); // not a whiteboard callback: nothing
    QCOMPARE(sltError.count(), 1);
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(0).value<sl::SLT_CONNECTION_STATUS>(), sl::SLT_CONNECTED);

    qv_test::LogCapture log;
    kx::engine::IKXEventHandler &handler = kxObserver;
    handler.onRevokeMessage(std::make_shared<KXMessage>()); // an event the client does not take
    // Capturing began after the earlier calls, so any line at all here would come from the
    // unhandled event.
    QVERIFY(log.lines().isEmpty());
}

void TstKxsdkManager::whiteboardEngineLifeCycle()
{
    loginAndJoin("grp-mgr-board");
    QSignalSpy connected(m, &CKXSdkManager::eventWBConnectionStatus);
    QSignalSpy history(m, &CKXSdkManager::eventWBAllMessagesReceived);
    QSignalSpy stroke(m, &CKXSdkManager::eventWBMessageSendSucceed);
    m->createSLEngine("grp-mgr-board");
    sl::ISLTEngine *first = m->slEngine();
    QVERIFY(first);
    // A second request while an engine is alive keeps the first one: same pointer, and still one
    // engine on the control's side.
    m->createSLEngine("grp-mgr-board");
    QCOMPARE(m->slEngine(), first);
    QCOMPARE(ctl->whiteBoardEngines(), 1);
    QTRY_COMPARE(history.count(), 1);
    // Compared without waiting: both status changes are expected to have arrived by the time the
    // history has.
    QCOMPARE(connected.count(), 2);
    // The initial tool: free line, opaque black, width 2.
    float r = 1, g = 1, b = 1, a = 0;
    first->getPenColor(r, g, b, a);
    QCOMPARE(r + g + b, 0.0f);
    QCOMPARE(a, 1.0f);
    QCOMPARE(int(first->getShapeType()), 8);
    QCOMPARE(first->getLineWidth(), 2);

    m->resizeCanvas(1920, 1080);
    m->setMouseBegin(10, 10);
    m->setMouseMove(20, 20);
    m->setMouseEnd(30, 30);
    QTRY_COMPARE(stroke.count(), 1);
    sl::SLTWhiteBoardDataList *list = m->getWhiteBoardDataListQt();
    QVERIFY(list);
    QCOMPARE(int(list->size()), 1);
    m->releaseWhiteBoardDataListQt(list);
    // There is exactly one stroke, so the first undo succeeds and the second finds nothing left to
    // take back.
    QVERIFY(m->undo(-1));
    QVERIFY(!m->undo(-1));

    // The whiteboard engine is deleted within logout() itself, as the checks that follow do not
    // wait.
    m->logout();
    QVERIFY(!m->slEngine());
    QCOMPARE(ctl->whiteBoardEngines(), 0);
    // After a logout a new observer and engine are made, and events flow again.
    QCOMPARE(m->anonymousLogin("127.0.0.1", 9601, "Me", "20001"), 0);
    QSignalSpy joined(m, &CKXSdkManager::eventJoinConversationSucceed);
    m->joinNewConversation("grp-mgr-board");
    QTRY_COMPARE(joined.count(), 1);
    m->createSLEngine("grp-mgr-board");
    QVERIFY(m->slEngine());
    // The history spy was attached before the first board, so 2 means one history from each of the
    // two engines.
    QTRY_COMPARE(history.count(), 2);
}

// Before createSLEngine() and after a logout there is no whiteboard engine, yet the interface may
// still send mouse and tool input. Each wrapper must then return quietly with 0, false or null,
// without logging as if it had worked.
void TstKxsdkManager::whiteboardWrappersWithoutEngine()
{
    QVERIFY(!m->slEngine());
    qv_test::LogCapture log;
    m->setMouseBegin(1, 1);
    m->setMouseMove(2, 2);
    m->setMouseEnd(3, 3);
    m->resizeCanvas(10, 10);
    m->setPenColor(1, 0, 0, 1);
    m->setLineWidth(3);
    m->setUndoType(1);
    QCOMPARE(m->setShapeType(4), 0);
    QCOMPARE(m->clearCanvas(), 0);
    QCOMPARE(m->undo(-1), false);
    QVERIFY(m->getWhiteBoardDataListQt() == nullptr);
    m->releaseWhiteBoardDataListQt(nullptr); // nothing to hand back, nothing happens
    QVERIFY(!log.contains("m_pSLEngine p:"));
    QVERIFY(!log.contains("releaseWhiteBoardDataListQt"));
    QCOMPARE(ctl->callCount("reserved"), 0);
}

void TstKxsdkManager::sendResultsCarryTheCallersNumber_data()
{
    QTest::addColumn<int>("ownNumber");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("expectedNumber");
    QTest::newRow("own number, delivered") << 77 << "fine" << true << 77;
    QTest::newRow("own number, refused") << 78 << "a forbidden word" << false << 78;
    // An own number of 0 selects the overload without a number. The result then carries the
    // engine's count, which is 1 because this row's new engine has sent nothing before.
    QTest::newRow("no own number: the engine's") << 0 << "fine" << true << 1;
}

void TstKxsdkManager::sendResultsCarryTheCallersNumber()
{
    QFETCH(int, ownNumber);
    QFETCH(QString, text);
    QFETCH(bool, delivered);
    QFETCH(int, expectedNumber);
    // The row name gives each conversation its own id.
    const std::string conv = std::string("grp-mgr-send-") + QTest::currentDataTag();
    loginAndJoin(conv);
    // Set before sending. It makes the second row's text "a forbidden word" fail while "fine" goes
    // through.
    ctl->setRefusedWord("forbidden");
    QSignalSpy sent(m, &CKXSdkManager::eventMessageSendSucceed);
    QSignalSpy errors(m, &CKXSdkManager::eventKXError);
    // The two overloads differ only by the leading number. In the first, 77 or 78 stays with the
    // manager and the following 0 is the kind.
    const std::string id = ownNumber > 0 ? m->sendMessage(ownNumber, 0, conv, text.toStdString())
                                         : m->sendMessage(0, conv, text.toStdString());
    QVERIFY(!id.empty());
    // Only the kind reaches the engine, never the caller's number.
    const auto call = ctl->calls("sendMessage").back();
    QCOMPARE(call.args.at(0), std::string("0"));
    QCOMPARE(call.args.at(1), conv);
    if (delivered) {
        QTRY_COMPARE(sent.count(), 1);
        const auto block = sent.at(0).at(0).value<KXMessageSendBlock>();
        // The returned id is what links the later result to the send, so the caller can match on
        // either the id or its own number.
        QCOMPARE(block.msgId, id);
        QCOMPARE(block.uuId, expectedNumber);
    } else {
        QTRY_COMPARE(errors.count(), 1);
        const auto err = errors.at(0).at(0).value<KXError>();
        QCOMPARE(err.type, 7);
        QCOMPARE(err.code, 405);
        QCOMPARE(err.msgId, id);
        QCOMPARE(err.uuId, expectedNumber);
    }
    // Both a delivery and a refusal must remove the stored link from message id to number;
    // otherwise the table would grow with every message.
    QCOMPARE(m->pendingSendResults(), 0);

    // A message id the engine never returns (not joined) links nothing.
    QVERIFY(m->sendMessage(5, 0, "grp-elsewhere", "x").empty());
    QCOMPARE(m->pendingSendResults(), 0);
}

void TstKxsdkManager::releaseWithLiveWhiteboardDeletesItFirst()
{
    loginAndJoin("grp-mgr-release");
    m->createSLEngine("grp-mgr-release");
    QVERIFY(m->slEngine());
    // Capture starts only after the whiteboard engine has been created, so the lines searched
    // below come from the release.
    qv_test::LogCapture log;
    CKXSdkManager::releaseInstance();
    // The release has destroyed what both pointers referred to, so they are cleared before
    // anything can use them.
    m = nullptr;
    ctl = nullptr;
    const QStringList lines = log.lines();
    // -1 means not found yet, and the loop keeps the first match of each line.
    int deleted = -1, released = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (deleted < 0 && lines[i].contains("deleteSLEngine"))
            deleted = i;
        if (released < 0 && lines[i].contains("m_pKXEngine invoke release and unregisterEventHandler"))
            released = i;
    }
    // If the release line is missing, released stays -1 and cannot exceed deleted, so this one
    // condition covers both presence and order. On failure the whole log is printed.
    QVERIFY2(deleted >= 0 && released > deleted, qPrintable(lines.join('\n')));
    CKXSdkManager::releaseInstance(); // none left: only logs
    CKXSdkManager::initInstance();    // for cleanup()
}

// Starts a QCoreApplication without a GUI, whose event loop brings the engine's queued signals to
// this thread.
QTEST_GUILESS_MAIN(TstKxsdkManager)
#include "tst_kxsdkmanager.moc"
