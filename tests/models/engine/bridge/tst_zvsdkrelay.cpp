// The manager's life cycle and the event relay: engine events raised on an engine thread reach the manager's
// signals on the GUI thread as values that own their memory.
#include <QtTest>
#include <atomic>

#include "enginefixture.h"
#include "models/engine/czvsdkeventobserver.h"
#include "support/logcapture.h"

using namespace zv::engine;
using namespace qv_test;
using zv_app::models::CZVSdkEventObserver;
using zv_app::models::CZVSdkManager;

namespace {

// Put into password and token fields by the tests and then searched for in the captured log. A
// long, unusual text makes a chance match unlikely.
const char kSecret[] = "S3CRET-SENTINEL";

// Counts every signal an object emits, whatever its arguments.
class SignalCounter : public QObject
{
    Q_OBJECT
public:
    // Connects by reflection, so a signal added to the source's class is counted without a change
    // here.
    explicit SignalCounter(QObject *source)
    {
        // metaObject() is virtual, so this describes the object's real class even though source is
        // a plain QObject pointer.
        const QMetaObject *mo = source->metaObject();
        // Qt allows a slot to take fewer arguments than the signal sends. As hit() takes none,
        // this one slot fits signals of any signature.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("hit()"));
        // Starting at methodOffset() leaves out inherited signals such as QObject::destroyed,
        // which would spoil the totals.
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Signal)
                connect(source, m, this, slot, Qt::DirectConnection);
        }
    }
    // A plain int is enough while the signals are emitted on one thread: the connections are
    // direct, so hit() runs on the emitting thread. The tests that use this counter call the
    // handler from the GUI thread.
    int hits = 0;
public slots:
    void hit() { ++hits; }
};

} // namespace

class TstZVSdkRelay : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and around each data row, so every
    // one starts with fresh counters and no manager.
    void init();
    void cleanup();

    void createsEngineAndRegistersObserverInOrder();
    void initInstanceTwiceKeepsOneEngine();
    void releaseTearsDownInOrder();
    void releaseWithoutInstanceDeletesNothing();
    void nullEngineIsLoggedAndNeverCalled();

    void eventFromEngineThreadArrivesOnGuiThreadAsCopy();
    void eventsFromSeveralEngineThreadsAllArrive();
    void peerImageUrlTravelsAsCopy();
    void serverListIsCopiedAndReleasedOnce_data();
    void serverListIsCopiedAndReleasedOnce();
    void textsAndBytesTravelAsCopies();
    void frameCopyKeepsEnginePixelsAndLogsNothing();
    void allSixtyThreeSignalsAreRelayed();
    void observerConversionsAndLogLines();
    void observerSurvivesNullTexts();
};

void TstZVSdkRelay::init()
{
    // Has to come before initInstance, because the manager asks the factory for its engine while
    // it is being constructed.
    RecordingFactory::install();
}

// Runs after a failed test too, so a manager left behind by an early return does not reach the
// next test.
void TstZVSdkRelay::cleanup()
{
    // Released while the factory is still installed, so that an engine made by create goes back to
    // the matching destroy. Tests that have already released the manager may come through here
    // again.
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstZVSdkRelay::createsEngineAndRegistersObserverInOrder()
{
    // Starts before initInstance, so that its first line is captured as well.
    LogCapture log;
    CZVSdkManager::initInstance();
    QVERIFY(CZVSdkManager::instance());
    QCOMPARE(RecordingFactory::created, 1);
    RecordingEngine *engine = RecordingFactory::current;
    QVERIFY(engine);
    // The only engine call of construction is the handler registration, with the observer's handler face.
    QCOMPARE(engine->positions(), QList<int>{279});
    QVERIFY(engine->handler());
    // The handler is known only by its interface here; the cast proves that the registered object
    // is the observer itself and not some other handler.
    auto *observer = dynamic_cast<CZVSdkEventObserver *>(engine->handler());
    QVERIFY(observer);

    const QStringList lines = log.lines();
    // The whole log is compared, so an extra line or a changed order fails as well as a missing
    // one.
    const QStringList expected{
        "zv_app::models::CZVSdkManager::initInstance",
        "zv_app::models::CZVSdkManager::CZVSdkManager",
        "zv_app::models::CZVSdkManager::createZVEngine",
        "zv_app::models::CZVSdkManager::createZVEngine done",
    };
    QCOMPARE(lines, expected);
    // The relay's argument types are known to the meta-type system before any event can come.
    for (const char *name : {"std::string", "zv::engine::ZVCallInfo", "zv::engine::ZVLayoutIndication",
                             "zv::engine::ZV_CONFERENCE_ROLE", "std::vector<zv::engine::ZVServerInfo>"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
}

void TstZVSdkRelay::initInstanceTwiceKeepsOneEngine()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *first = CZVSdkManager::instance();
    CZVSdkManager::initInstance();
    QCOMPARE(CZVSdkManager::instance(), first);
    QCOMPARE(RecordingFactory::created, 1);
    // A second registration could make each event arrive twice, so the test checks the recorded
    // calls and not just the manager's address.
    QCOMPARE(RecordingFactory::current->callsAt(279).size(), 1);
}

void TstZVSdkRelay::releaseTearsDownInOrder()
{
    CZVSdkManager::initInstance();

    // Starts after the manager exists, so the lines compared below belong to the teardown alone.
    LogCapture log;
    CZVSdkManager::releaseInstance();
    QVERIFY(!CZVSdkManager::instance());
    QCOMPARE(RecordingFactory::deleted, 1);
    // The engine is already gone here, so its calls can't be asked for any more.
    // RecordingFactory::destroy saved this copy just before deleting it.
    const QList<EngineCall> callsAtDelete = RecordingFactory::lastCalls;
    // One call from construction and two from teardown: nothing else reaches the engine in a
    // manager's life unless a wrapper is used.
    QCOMPARE(callsAtDelete.size(), 3);
    QCOMPARE(callsAtDelete[0].position, 279);
    QCOMPARE(callsAtDelete[1].position, 12);  // release first: no callback after it
    QCOMPARE(callsAtDelete[2].position, 280); // then the handler goes, the same one that was registered
    // Handler pointers are recorded as plain numbers, so they can still be compared after the
    // observer has been deleted.
    QCOMPARE(callsAtDelete[2].args, callsAtDelete[0].args);

    // The order of these lines matters as much as their text. The engine holds a pointer to the
    // observer, so the observer has to outlive it: release, unregister, delete the engine, and
    // only then delete the observer.
    const QStringList expected{
        "zv_app::models::CZVSdkManager::releaseInstance",
        "zv_app::models::CZVSdkManager::~CZVSdkManager",
        "zv_app::models::CZVSdkManager::~CZVSdkManager m_pZVEngine invoke release and unregisterEventHandler",
        "zv_app::models::CZVSdkManager::~CZVSdkManager release done",
        "zv_app::models::CZVSdkManager::~CZVSdkManager unregister done",
        "zv_app::models::CZVSdkManager::~CZVSdkManager delete zv engine done",
        "zv_app::models::CZVSdkManager::~CZVSdkManager begin to delete observer",
        "zv_app::models::CZVSdkEventObserver::~CZVSdkEventObserver",
        "zv_app::models::CZVSdkManager::~CZVSdkManager delete observer done",
        "zv_app::models::CZVSdkManager::~CZVSdkManager done",
        "zv_app::models::CZVSdkManager::releaseInstance done",
    };
    QCOMPARE(log.lines(), expected);

    // A later initInstance builds everything afresh.
    CZVSdkManager::initInstance();
    QVERIFY(CZVSdkManager::instance());
    // The factory's counters run on over a release; only install() resets them. So the second
    // engine makes this 2.
    QCOMPARE(RecordingFactory::created, 2);
}

void TstZVSdkRelay::releaseWithoutInstanceDeletesNothing()
{
    LogCapture log;
    CZVSdkManager::releaseInstance();
    QVERIFY(!CZVSdkManager::instance());
    QCOMPARE(RecordingFactory::deleted, 0);
    // Both lines appear even when there is nothing to release, and no destructor line stands
    // between them.
    QCOMPARE(log.lines(), (QStringList{"zv_app::models::CZVSdkManager::releaseInstance",
                                       "zv_app::models::CZVSdkManager::releaseInstance done"}));
}

void TstZVSdkRelay::nullEngineIsLoggedAndNeverCalled()
{
    // Set after init(), whose install() puts it back to false, and before initInstance, which
    // calls the factory.
    RecordingFactory::giveNone = true;
    LogCapture log;
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    QVERIFY(m);
    // create() counts the request before it looks at giveNone, so this shows the factory was asked
    // although it returned null.
    QCOMPARE(RecordingFactory::created, 1);
    QVERIFY(log.contains("createZVEngine returned no engine"));

    // Every kind of wrapper fails cleanly instead of calling through a null engine.
    log.clear();
    QCOMPARE(m->enablePreview(true), false);
    QCOMPARE(m->enableMic(true), false);
    // Wrappers report a missing engine in the way their return type allows: false for a bool, -1
    // for a code, and an empty text, list or default record for the rest.
    QCOMPARE(m->initialize("/tmp", "x.ini"), -1);
    QCOMPARE(m->getDisplayName(), std::string());
    QCOMPARE(m->getDevice(ZV_DEVICE_CAMERA).id, -1);
    QVERIFY(m->getDevices(ZV_DEVICE_CAMERA).empty());
    // The fallback record is not all zeros: its range is 1, and callers without an engine see that
    // value.
    QCOMPARE(m->getInConfChatOptions().range, 1);
    // A list object comes back even without an engine, so callers can read it unchecked, but they
    // still have to hand it to releaseContentSourceList.
    auto *list = m->getContentSourceList();
    QVERIFY(list && list->empty());
    m->releaseContentSourceList(list);
    ZVFrame frame;
    QCOMPARE(m->releaseFrame(frame), false);
    m->setLog(1, "/tmp", "zvsdk", 10);
    QCOMPARE(m->enableHardDecoder(true), false);
    // Eleven wrappers were called and each logged once: nine of them return a plain value or
    // record, one the list, and setLog returns nothing to check. releaseContentSourceList adds no
    // line, as otherwise the count would be 12.
    QCOMPARE(log.count("m_pZVEngine is nullptr"), 11);
    QVERIFY(log.contains("zv_app::models::CZVSdkManager::enablePreview m_pZVEngine is nullptr"));

    // Shutdown has nothing to release and deletes nothing it did not get.
    log.clear();
    CZVSdkManager::releaseInstance();
    QCOMPARE(RecordingFactory::deleted, 0);
    // Only the destructor's line about the engine holds this text; "releaseInstance done" does not
    // contain "release done", so it can't cause a false failure.
    QVERIFY(!log.contains("release done"));
    QVERIFY(log.contains("delete observer done"));
}

void TstZVSdkRelay::eventFromEngineThreadArrivesOnGuiThreadAsCopy()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    RecordingEngine *engine = RecordingFactory::current;

    // The receiver's thread and texts are kept apart from the count, so the checks below can tell
    // a wrong thread or a late copy from an event that never came.
    QThread *receivedOn = nullptr;
    std::string receivedNumber;
    std::string receivedConfId;
    int received = 0;
    // Passing this as the context ties the lambda to the test object's thread, so it runs there
    // and may touch the local variables without a lock.
    connect(m, &CZVSdkManager::eventCallConnected, this, [&](ZVCallInfo info) {
        receivedOn = QThread::currentThread();
        receivedNumber = std::string(textView(info.conference_number));
        receivedConfId = std::string(textView(info.confId));
        ++received;
    });

    ZVCallInfo source;
    copyText(source.conference_number, "123456");
    copyText(source.confId, "conf-1");
    std::thread::id engineThread;
    // raise() joins its thread before it returns, so the locals captured by reference outlive the
    // callback and can be read afterwards without a race.
    engine->raise([&](IZVEventHandler *h) {
        engineThread = std::this_thread::get_id();
        h->onCallConnected(source);
        // The engine reuses its record as soon as the callback returns.
        copyText(source.conference_number, "999999");
        // Overwritten after the callback but before any delivery. A relay that kept a reference to
        // the record would hand on "999999" and "changed".
        copyText(source.confId, "changed");
    });
    QVERIFY(engineThread != std::this_thread::get_id());
    // Queued: nothing has reached the GUI thread until its event loop runs.
    QCOMPARE(received, 0);
    // Runs the event loop until the value matches or the wait times out; this is where the queued
    // event gets delivered.
    QTRY_COMPARE(received, 1);
    QCOMPARE(receivedOn, QThread::currentThread());
    QCOMPARE(receivedNumber, std::string("123456"));
    QCOMPARE(receivedConfId, std::string("conf-1"));
}

void TstZVSdkRelay::eventsFromSeveralEngineThreadsAllArrive()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    // Called directly from several threads below. raise() would not do here, because it waits for
    // its one thread to end and the callbacks could never overlap.
    IZVEventHandler *h = RecordingFactory::current->handler();
    QSet<int> seen;
    int offGuiThread = 0;
    connect(m, &CZVSdkManager::eventParticipant, this, [&](int number) {
        seen.insert(number);
        // Adds 1 for each delivery on a thread other than the test object's own, so 0 at the end
        // covers all the deliveries and not just the last.
        offGuiThread += QThread::currentThread() != thread();
    });
    // The engine may call from several threads at once; the observer holds no state to protect.
    std::vector<std::thread> threads;
    // Thread t sends the numbers t * 1000 to t * 1000 + 49. The ranges do not overlap, so each
    // event can be told apart in the set.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([h, t] {
            for (int i = 0; i < 50; ++i)
                h->onParticipant(t * 1000 + i);
        });
    // All senders have finished before the event loop runs. The join is also required: destroying
    // a thread that is still joinable ends the program.
    for (std::thread &t : threads)
        t.join();
    // 4 threads times 50 numbers make 200 distinct values; a lost event would keep the set smaller
    // until the wait times out.
    QTRY_COMPARE(seen.size(), 200);
    QCOMPARE(offGuiThread, 0);
    // The last number of the last thread, 3 * 1000 + 49.
    QVERIFY(seen.contains(3049));
}

void TstZVSdkRelay::peerImageUrlTravelsAsCopy()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    std::string url;
    int received = 0;
    connect(m, &CZVSdkManager::eventPeerImageUrl, this, [&](std::string imageUrl) {
        url = imageUrl;
        ++received;
    });
    RecordingFactory::current->raise([](IZVEventHandler *h) {
        char engineText[64];
        std::strcpy(engineText, "https://example.invalid/peer.png");
        h->onPeerImageUrl(engineText);
        // The engine's text is gone after the callback.
        std::memset(engineText, 'X', sizeof(engineText) - 1);
    });
    QTRY_COMPARE(received, 1);
    QCOMPARE(url, std::string("https://example.invalid/peer.png"));

    // A null text from the engine is logged and goes on as an empty text.
    LogCapture log;
    // The same receiver is used again, so the empty text has to replace the address from the first
    // event.
    RecordingFactory::current->raise([](IZVEventHandler *h) { h->onPeerImageUrl(nullptr); });
    QTRY_COMPARE(received, 2);
    QCOMPARE(url, std::string());
    QVERIFY(log.contains("onPeerImageUrl null text from the engine"));
}

void TstZVSdkRelay::serverListIsCopiedAndReleasedOnce_data()
{
    QTest::addColumn<int>("servers");
    // Two entries show that order and content are kept; the empty list shows that the signal is
    // sent, and the list released, even with nothing in it.
    QTest::newRow("two servers") << 2;
    QTest::newRow("empty list") << 0;
}

void TstZVSdkRelay::serverListIsCopiedAndReleasedOnce()
{
    QFETCH(int, servers);
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    // Each receiver keeps its own copy, so the two can be compared with each other after the
    // source is gone.
    std::vector<ZVServerInfo> first;
    std::vector<ZVServerInfo> second;
    int received = 0;
    // Two receivers: neither owns anything, each gets the list.
    connect(m, &CZVSdkManager::eventServerList, this, [&](std::vector<ZVServerInfo> list) {
        first = list;
        ++received;
    });
    connect(m, &CZVSdkManager::eventServerList, this, [&](std::vector<ZVServerInfo> list) {
        second = list;
        ++received;
    });

    // Lives on the test's stack. Its release() only counts, so the test can still look at it after
    // the relay has let go of it.
    FakeServerCollection collection;
    for (int i = 0; i < servers; ++i) {
        ZVServerInfo s;
        copyText(s.address, QByteArray("srv" + QByteArray::number(i) + ".example.invalid").constData());
        // Gives 443 and 444 for two servers, so swapped or repeated entries would show up.
        s.port = 443 + i;
        collection.elements.push_back(s);
    }
    LogCapture log;
    RecordingFactory::current->raise([&](IZVEventHandler *h) { h->onServerList(&collection); });
    // Released at once on the engine thread, before any receiver ran.
    QCOMPARE(collection.releaseCalls.load(), 1);
    // Emptied before the event loop runs. The receivers can only get the servers if they were
    // copied out during the callback.
    collection.elements.clear();
    // One delivery to each of the two receivers, for the empty list as well.
    QTRY_COMPARE(received, 2);
    QCOMPARE(int(first.size()), servers);
    QCOMPARE(int(second.size()), servers);
    for (int i = 0; i < servers; ++i) {
        QCOMPARE(QByteArray(first[size_t(i)].address), QByteArray("srv" + QByteArray::number(i) + ".example.invalid"));
        QCOMPARE(first[size_t(i)].port, 443 + i);
        QCOMPARE(QByteArray(second[size_t(i)].address), QByteArray(first[size_t(i)].address));
    }
    // Each server is logged once, in the callback, however many receivers there are.
    QCOMPARE(log.count("zv_app::models::CZVSdkEventObserver::onServerList address: "), servers);
    // Checked again after both receivers have run, since a second release would hit a list the
    // engine may already have freed.
    QCOMPARE(collection.releaseCalls.load(), 1);

    // A null list: entry and done lines, no signal.
    log.clear();
    RecordingFactory::current->raise([](IZVEventHandler *h) { h->onServerList(nullptr); });
    // The raising thread has ended, so a signal sent by mistake would be delivered here and raise
    // the count above 2.
    QCoreApplication::processEvents();
    QCOMPARE(received, 2);
    QCOMPARE(log.lines(), (QStringList{"zv_app::models::CZVSdkEventObserver::onServerList",
                                       "zv_app::models::CZVSdkEventObserver::onServerList done"}));
}

void TstZVSdkRelay::textsAndBytesTravelAsCopies()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    QByteArray ocr;
    bool ocrLS = false;
    std::string faceData;
    int faceLen = 0;
    QString vote;
    std::string mfw;
    std::string landscape, portrait;
    // Counts over all five receivers, so that one wait covers all the events before any of the
    // values is checked.
    std::atomic<int> received{0};
    connect(m, &CZVSdkManager::eventAudioOcrText, this, [&](QByteArray b, bool bLS, bool) {
        ocr = b;
        ocrLS = bLS;
        ++received;
    });
    connect(m, &CZVSdkManager::eventFaceDetectData, this, [&](std::string d, int len) {
        faceData = d;
        faceLen = len;
        ++received;
    });
    connect(m, &CZVSdkManager::eventVoteInvitation, this, [&](QString v) {
        vote = v;
        ++received;
    });
    connect(m, &CZVSdkManager::eventMFWMsg, this, [&](std::string s) {
        mfw = s;
        ++received;
    });
    connect(m, &CZVSdkManager::eventWaitingRoomBackgrounds, this, [&](std::string l, std::string p) {
        landscape = l;
        portrait = p;
        ++received;
    });

    // Shaped like a login message, so the method name should appear in the log and the password
    // should not.
    const std::string hostLogin = std::string("{\"method\":\"login\",\"password\":\"") + kSecret + "\"}";
    LogCapture log;
    RecordingFactory::current->raise([&](IZVEventHandler *h) {
        char text[32] = "hello world";
        h->onAudioOcrText(text, 5, true, false); // only the given bytes
        // Wiped straight after the callback, so the receiver gets "hello" only from a copy. The
        // given length of 5 cuts "hello world" before the space.
        std::memset(text, 0, sizeof(text));
        h->onFaceDetectData("abc", 10); // the number does not bound the copy
        ZVVoteInfo voteInfo;
        copyText(voteInfo.voteId, "投票-1");
        h->onVoteInvitation(voteInfo);
        // Changed once the callback has returned. The first id also holds characters outside
        // ASCII, which only come through if the bytes are read as UTF-8.
        copyText(voteInfo.voteId, "other");
        h->onMFWMsg(hostLogin.c_str());
        h->onWaitingRoomBackgrounds("land.png", "port.png");
    });
    // Five different events, one delivery each.
    QTRY_COMPARE(received.load(), 5);
    QCOMPARE(ocr, QByteArray("hello"));
    QVERIFY(ocrLS);
    QCOMPARE(faceData, std::string("abc"));
    // The number travels as the engine gave it, though the text has only 3 characters; receivers
    // can't use it as the length of the text.
    QCOMPARE(faceLen, 10);
    QCOMPARE(vote, QString::fromUtf8("投票-1"));
    QCOMPARE(mfw, hostLogin); // the receiver gets the whole message
    QCOMPARE(landscape, std::string("land.png"));
    QCOMPARE(portrait, std::string("port.png"));
    // The log names the host's method, never its contents.
    QVERIFY(log.contains("zv_app::models::CZVSdkEventObserver::onMFWMsg msg: method: login"));
    // On a failure the matching log lines are printed, which shows at once where the text got out.
    QVERIFY2(!log.contains(kSecret), qPrintable(log.matching(kSecret).join('\n')));
    QVERIFY(log.contains("zv_app::models::CZVSdkEventObserver::onAudioOcrText len: 5 , bLS: true , is_remote: false"));
    // This callback logs its entry but has no closing line, unlike onServerList or
    // onConferenceEndIndication.
    QVERIFY(!log.contains("onAudioOcrText done"));
}

void TstZVSdkRelay::frameCopyKeepsEnginePixelsAndLogsNothing()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    // Has to stay alive until the queued frame has been delivered, because only its address
    // travels.
    uint8_t pixels[16] = {1, 2, 3};
    uint8_t *received = nullptr;
    int streamIndex = -1;
    connect(m, &CZVSdkManager::eventDeliverFrame, this, [&](ZVFrame frame) {
        // The record is a copy, but its data pointer still refers to the sender's buffer. Whoever
        // receives a frame depends on that buffer staying valid.
        received = frame.data;
        streamIndex = frame.streamIndex;
    });
    LogCapture log;
    RecordingFactory::current->raise([&](IZVEventHandler *h) {
        ZVFrame frame;
        frame.data = pixels;
        // The size of the whole array, 16 bytes, including the 13 zeros after the three given
        // values.
        frame.dataLength = sizeof(pixels);
        frame.streamIndex = 7;
        h->onDeliverFrame(frame);
        ZVAudioVolumeInfo volume;
        h->onAudioVolumeIndication(volume);
    });
    QTRY_VERIFY(received);
    // Compares addresses and not contents, which proves that the pixels were not copied. The cast
    // turns the array into a pointer, so both sides have the same type.
    QCOMPARE(received, static_cast<uint8_t *>(pixels));
    QCOMPARE(streamIndex, 7);
    // Neither of the two callbacks logs anything, not even its entry.
    QCOMPARE(log.lines(), QStringList());
}

void TstZVSdkRelay::allSixtyThreeSignalsAreRelayed()
{
    CZVSdkManager::initInstance();
    CZVSdkManager *m = CZVSdkManager::instance();
    auto *observer = dynamic_cast<CZVSdkEventObserver *>(RecordingFactory::current->handler());
    QVERIFY(observer);
    int signalCount = 0;
    const QMetaObject *mo = m->metaObject();
    // Every signal but the manager's own release notice is an engine event.
    for (int i = mo->methodOffset(); i < mo->methodCount(); ++i)
        if (mo->method(i).methodType() == QMetaMethod::Signal && mo->method(i).name() != "sigAboutToRelease")
            ++signalCount;
    // Fails when a signal is added or removed, as a reminder to extend the calls below and the two
    // totals with it.
    QCOMPARE(signalCount, 63);

    // Counting at both ends separates two faults: a callback that emits nothing lowers both
    // totals, and a missing link between observer and manager lowers only this one.
    SignalCounter managerSignals(m);
    SignalCounter observerSignals(observer);
    // Calls go through the interface, as the engine's do, so a callback that fails to override its
    // slot would end up in the base version and not be counted.
    IZVEventHandler *h = observer;
    // One call through every overridden slot, on the GUI thread (direct relay).
    ZVError err;
    ZVWarn warn;
    ZVUserInfo user;
    ZVCallInfo call;
    ZVContentInfo content;
    ZVFrame frame;
    ZVContentSourceStatus status;
    ZVVoteInfo vote;
    ZVVolume vol;
    ZVDevice dev;
    ZVConferenceInfo conf;
    ZVConferenceSharingInfo sharing;
    ZVWhiteListConfig white;
    ZVHosterInfo hoster;
    ZVCommonInfo common;
    ZVAudioVolumeInfo level;
    ZVSiteNameStyle style;
    // The braces value-initialise the record. A type without initialisers of its own would
    // otherwise hold indeterminate values, and the relay copies them.
    ZVWhiteBoardInfo wb{};
    ZVLayoutIndication layout;
    ZVSite site;
    ZVLayoutSpeakerIndication speaker{};
    ZVRecordingInfo rec{};
    ZVMessageOverlay overlay{};
    ZVParticipantInfo part;
    ZVChatGroupInfo chat{};
    ZVPageInfo page;
    ZVWatermarkOptions wm;
    ZVConfChatOptions chatOptions;
    ZVAttendanceCheckOptions check;
    ZVTransferInfo transfer{};
    FakeServerCollection servers;
    h->onError(err);
    h->onWarn(warn);
    h->onLoginSucceed(user);
    h->onDownloadUserImageComplete("a");
    h->onUploadUserImageComplete("b");
    h->onUserInfo(user);
    h->onNetworkState(true);
    h->onNetworkQuality(0.5f);
    h->onCallConnected(call);
    h->onCallPeerConnected(call);
    h->onCallEnd(call);
    h->onContent(content);
    h->onMuteSpeakingDetected();
    h->onDeliverFrame(frame);
    h->onMicMuted(1, 0, 1);
    h->onMicMutedShow(2);
    h->onWaitQueue(3);
    h->onUploadFeedback(4);
    h->onContentSourceStatusChange(status);
    h->onVoteInvitation(vote);
    h->onVolume(ZV_DEVICE_SPEAKER, vol);
    h->onDeviceAdded(dev);
    h->onDeviceRemoved(dev);
    h->onCurrentDeviceChanged(dev);
    h->onVideoMutedShow(1);
    h->onConferenceInfo(conf);
    h->onConferenceSharingInfo(sharing);
    h->onWhiteListConfig(white);
    h->onHosterInfo(hoster);
    h->onCommonInfo(common);
    h->onAudioOcrText("x", 1, false, true);
    h->onAudioOcrTrans("y", 1, true);
    h->onConferenceRoleChanged(ZV_CONFERENCE_ROLE_ATTENDEE);
    h->onAudioVolumeIndication(level);
    // The list may stay on the stack, since FakeCollection does not free itself when the relay
    // releases it.
    h->onServerList(&servers);
    h->onSiteNameStyle(style);
    h->onConferenceLocked(true);
    h->onConferenceRemainMinutes(5);
    h->onMFWMsg("{}");
    h->onFaceDetectData("d", 1);
    h->onNetworkReport(0, "r");
    h->onFaceCheckInDeivceList("l", 1);
    h->onWaitingRoomBackgrounds("p", "q");
    h->onRegister(true);
    h->onWhiteBoardIndication(wb);
    h->onLayoutIndication(layout);
    h->onLayoutSiteIndication(site);
    h->onLayoutSpeakerIndication(speaker);
    h->onJoinConferenceIndication(call);
    h->onConferenceEndIndication(30);
    h->onRecordingIndication(rec);
    h->onMessageOverlay(overlay);
    h->onParticipant(2);
    h->onParticipantHold(1);
    h->onParticipantInfo(part);
    h->onPeerImageUrl("u");
    h->onNotifyChatInfo(chat);
    h->onPageInfo(page);
    h->onPeopleWatermarkOptions(wm);
    h->onInConfChatOptions(chatOptions);
    h->onAttendenceCheckIn(check);
    h->onTransferConference("t");
    h->onTransferInfo(transfer);
    // The calls above number 63 as well, one signal for each. Everything ran on this thread, so
    // the totals are complete without running the event loop.
    QCOMPARE(observerSignals.hits, 63);
    QCOMPARE(managerSignals.hits, 63);

    // The slots the client leaves alone emit nothing.
    ZVSite joined;
    ZVCallLog callLog;
    // These seven callbacks have real arguments, so it is not missing data that keeps them silent.
    h->onSiteJoined(joined);
    h->onSiteLeft(joined);
    h->onUserImage(42, "img");
    h->onVidInputStateChanged(1, 2, 3, 4, 5);
    h->onContentRequestKeyFrame();
    h->onCallLogUpdated(callLog);
    h->onFaceInfo("a", "b");
    QCOMPARE(observerSignals.hits, 63);
}

void TstZVSdkRelay::observerConversionsAndLogLines()
{
    // Used without a manager or an engine, which shows that the conversions and log lines are the
    // observer's own work. Signals arrive directly, as everything runs on one thread.
    CZVSdkEventObserver observer;
    IZVEventHandler *h = &observer;
    QList<bool> micShown;
    connect(&observer, &CZVSdkEventObserver::eventMicMutedShow, this, [&](bool muted) { micShown << muted; });
    // The starting value tells an empty text that was received from a signal that never came.
    QByteArray ocr("unset");
    connect(&observer, &CZVSdkEventObserver::eventAudioOcrText, this, [&](QByteArray b, bool, bool) { ocr = b; });
    int seconds = 0;
    connect(&observer, &CZVSdkEventObserver::eventConferenceEndIndication, this, [&](int s) { seconds = s; });

    LogCapture log;
    // The engine sends a number and the signal carries a bool: 2 becomes true and 0 becomes false.
    h->onMicMutedShow(2);
    h->onMicMutedShow(0);
    QCOMPARE(micShown, (QList<bool>{true, false}));

    log.clear();
    // The length decides, not the terminator: with length 0 the text "abc" goes on as an empty
    // one.
    h->onAudioOcrText("abc", 0, false, false);
    QCOMPARE(ocr, QByteArray());
    QCOMPARE(log.lines(), QStringList{"zv_app::models::CZVSdkEventObserver::onAudioOcrText len: 0 , bLS: false , "
                                      "is_remote: false"});

    log.clear();
    h->onConferenceEndIndication(30);
    QCOMPARE(seconds, 30);
    QCOMPARE(log.lines(), (QStringList{"zv_app::models::CZVSdkEventObserver::onConferenceEndIndication 30",
                                       "zv_app::models::CZVSdkEventObserver::onConferenceEndIndication done"}));

    // The call text: flags as 0 or 1, nested error fields, a text that fills its whole array logged in full,
    // and nothing after the conference id.
    ZVCallInfo call;
    call.isAudioOnly = false;
    call.contentEnabled = true;
    // Fills all but the last byte, which the next line sets to zero, giving the longest text the
    // field can hold.
    std::memset(call.conference_number, '7', sizeof(call.conference_number) - 1);
    call.conference_number[sizeof(call.conference_number) - 1] = '\0';
    copyText(call.password, kSecret);
    call.err.type = 3;
    call.err.code = 2015;
    copyText(call.confId, "c-9");
    const std::string text = CZVSdkEventObserver::formatCallInfo(call);
    // Searching backwards from position 0 can match only at the very start, so this checks how the
    // text begins.
    QVERIFY(text.rfind("isAudioOnly: 0, contentEnabled: 1, isBigConference: 0", 0) == 0);
    // The run of sevens has to be followed directly by err.type, so a shortened number fails, and
    // so would a password field placed between them.
    QVERIFY(text.find(", conference_number: " + std::string(sizeof(call.conference_number) - 1, '7') +
                      ", err.type: 3") != std::string::npos);
    QVERIFY(text.find(", err.code: 2015") != std::string::npos);
    // The text looked for is 12 characters long, and this field has no space after its colon,
    // unlike the others checked here.
    QCOMPARE(QByteArray::fromStdString(text).right(12), QByteArray(", confId:c-9"));
    QVERIFY(text.find(kSecret) == std::string::npos);

    // The user line: the token only as present, flags as true or false.
    ZVUserInfo user;
    // The largest unsigned 64-bit number, 2 to the power of 64 less 1. Passing through a signed
    // type would print it as -1.
    user.userId = 18446744073709551615ull;
    copyText(user.token, kSecret);
    user.everChangedPasswd = false;
    user.featureSupport.sitenameIsChangeable = true;
    user.featureSupport.inviteInConference = false;
    user.featureSupport.morvathGeneration = 2;
    log.clear();
    h->onLoginSucceed(user);
    const QStringList lines = log.lines();
    // One line holding all the user's fields and one closing line; a field that broke onto a line
    // of its own would change the count.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("zv_app::models::CZVSdkEventObserver::outputLog4User userId: 18446744073709551615 ,"));
    QVERIFY(lines[0].contains(", everChangedPasswd: false ,"));
    QVERIFY(lines[0].contains(", token: (present) ,"));
    // These fields are logged without a colon, unlike those before them, so the spacing has to
    // match exactly.
    QVERIFY(lines[0].contains(", featureSupport.sitenameIsChangeable true , featureSupport.inviteInConference false"));
    QVERIFY(lines[0].contains(", featureSupport.morvathGeneration 2 ,"));
    QVERIFY(!log.contains(kSecret));
    QCOMPARE(lines[1], QString("zv_app::models::CZVSdkEventObserver::onLoginSucceed done"));
}

void TstZVSdkRelay::observerSurvivesNullTexts()
{
    CZVSdkEventObserver observer;
    SignalCounter counter(&observer);
    IZVEventHandler *h = &observer;
    std::string lastPath("unset");
    connect(&observer, &CZVSdkEventObserver::eventDownloadUserImageComplete, this,
            [&](std::string p) { lastPath = p; });
    LogCapture log;
    h->onDownloadUserImageComplete(nullptr);
    h->onUploadUserImageComplete(nullptr);
    // A length of 4 with no text behind it: the null check has to win over the length, or the copy
    // would read from a null pointer. The next call does the same with a length of -1.
    h->onAudioOcrText(nullptr, 4, false, false);
    h->onAudioOcrTrans(nullptr, -1, false);
    h->onMFWMsg(nullptr);
    h->onFaceDetectData(nullptr, 3);
    h->onNetworkReport(1, nullptr);
    h->onFaceCheckInDeivceList(nullptr, 0);
    // Both texts are null in this one event, so it logs twice but emits once.
    h->onWaitingRoomBackgrounds(nullptr, nullptr);
    h->onPeerImageUrl(nullptr);
    h->onTransferConference(nullptr);
    // Every event still goes on, with an empty text.
    QCOMPARE(counter.hits, 11);
    QCOMPARE(lastPath, std::string());
    // Ten callbacks with one null text each and one with two make 10 + 2 = 12 lines.
    QCOMPARE(log.count("null text from the engine"), 12);
}

// Creates a core application without a display; its event loop is what the waiting checks run to
// deliver queued signals.
QTEST_GUILESS_MAIN(TstZVSdkRelay)
#include "tst_zvsdkrelay.moc"
