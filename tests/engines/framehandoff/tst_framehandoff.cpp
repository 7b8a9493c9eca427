// Frames cross from the engine thread to the GUI thread with at most one waiting per stream: a newer frame replaces
// the waiting one, which goes back to the engine at once; the GUI thread sees only the latest, and every frame goes
// back exactly once. The stand-in engine runs on a manual clock, so frames are produced only when the test moves
// the clock on, while the GUI thread is busy in that same call.
#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/czvsdkframemailbox.h"
#include "models/engine/czvsdkmanager.h"
#include "models/engine/zvmetatypes.h"
#include "support/scenariofixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <map>
#include <thread>

using namespace zv::engine;
using zv_app::models::CZVSdkFrameMailbox;
using zv_app::models::CZVSdkManager;

namespace {

const char *kScenario = R"({
  "clock": "manual", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "a-Pass-1", "displayName": "Alice", "userId": 501}],
  "meetings": [{"number": "1001", "password": "pw", "host": "someone", "title": "Daily",
                "participants": [{"name": "P1", "deviceId": 11}, {"name": "P2", "deviceId": 12},
                                 {"name": "P3", "deviceId": 13}, {"name": "P4", "deviceId": 14}]}]})";

constexpr int kFramePeriodMs = 33;
constexpr int kWidth = 640;
// The stand-in's sweeping bar moves this far per frame at 640 pixels and wraps within this span.
constexpr int kBarStep = kWidth / 90;
constexpr int kBarSpan = kWidth - kWidth / 24 + 1;

IZVEngine *g_engine = nullptr;
IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

int streamKey(const ZVFrame &f)
{
    return (f.streamType == ZV_STREAM_CONTENT ? 1000 : 0) + (f.isRemote ? 100 : 0) + f.streamIndex;
}

// Where the bar starts in the top row of a remote I420 frame: which frame of the stream this is.
int barPosition(const ZVFrame &f)
{
    if (f.pixFmt != ZV_PIX_FMT_YUV420P || f.size.width != kWidth || !f.data)
        return -1;
    for (int x = 0; x < kWidth; ++x)
        if (f.data[x] == 235)
            return x;
    return -1;
}

// The receiver as the GPU renderers use frames: it keeps the latest frame of each stream until a newer one
// comes, then hands the older back.
struct Holder
{
    std::map<int, ZVFrame> held;
    QList<ZVFrame> received;
    int releaseFailures = 0;

    void take(const ZVFrame &f)
    {
        received << f;
        auto it = held.find(streamKey(f));
        if (it != held.end()) {
            ZVFrame old = it->second;
            if (!CZVSdkManager::instance()->releaseFrame(old))
                ++releaseFailures;
            it->second = f;
        } else {
            held.emplace(streamKey(f), f);
        }
    }
    void releaseAll()
    {
        for (auto &entry : held)
            if (!CZVSdkManager::instance()->releaseFrame(entry.second))
                ++releaseFailures;
        held.clear();
    }
};

} // namespace

class TstFrameHandoff : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mailboxKeepsTheLatestPerStream_data();
    void mailboxKeepsTheLatestPerStream();
    void mailboxOnItsOwnThreadDeliversAtOnce();
    void guiSeesOnlyTheLatestFrameOfEachStream();
    void everyFrameGoesBackOnceThroughJoinsLeavesAndEnd();

private:
    CZVSdkManager *mgr() const { return CZVSdkManager::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    // Moves engine time on in small steps, letting the GUI thread run between them, until done() holds.
    bool runUntil(const std::function<bool()> &done, int maxSteps = 400);
    void loginAndJoin();
    QTemporaryDir m_dir;
};

void TstFrameHandoff::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    CZVSdkManager::initInstance();
    QVERIFY(mgr());
    QVERIFY(g_engine);
    QCOMPARE(mgr()->initialize(m_dir.filePath("cfg").toUtf8().constData(), "halcyrarc"), 0);
    QVERIFY(ctl()->manualClock());
}

void TstFrameHandoff::cleanupTestCase()
{
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

bool TstFrameHandoff::runUntil(const std::function<bool()> &done, int maxSteps)
{
    for (int i = 0; i < maxSteps && !done(); ++i) {
        ctl()->advance(10);
        QCoreApplication::processEvents();
    }
    return done();
}

void TstFrameHandoff::loginAndJoin()
{
    QSignalSpy ok(mgr(), &CZVSdkManager::eventLoginSucceed);
    QVERIFY(mgr()->loginWithLocation("127.0.0.1", 443, "alice", "a-Pass-1", false));
    QVERIFY(runUntil([&] { return ok.count() == 1; }));
    QSignalSpy connected(mgr(), &CZVSdkManager::eventCallConnected);
    QVERIFY(mgr()->joinConference("1001", 1, QStringLiteral("Me"), "pw", 0));
    QVERIFY(runUntil([&] { return connected.count() == 1; }));
}

void TstFrameHandoff::mailboxKeepsTheLatestPerStream_data()
{
    // Frames are written as stream letter and token; the posts run on another thread before the GUI thread looks.
    QTest::addColumn<QString>("posts");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("handedBack");
    QTest::newRow("one frame") << "a1"
                               << "a1"
                               << "";
    QTest::newRow("newer replaces older") << "a1 a2 a3"
                                          << "a3"
                                          << "a1 a2";
    QTest::newRow("streams apart") << "a1 b2 a3 c4 b5"
                                   << "a3 b5 c4"
                                   << "a1 b2";
    QTest::newRow("content and local apart from remote 0") << "r1 l2 c3 r4"
                                                           << "c3 l2 r4"
                                                           << "r1";
}

void TstFrameHandoff::mailboxKeepsTheLatestPerStream()
{
    QFETCH(QString, posts);
    QFETCH(QString, shown);
    QFETCH(QString, handedBack);
    QStringList back;
    CZVSdkFrameMailbox box(
        [&](ZVFrame &f) { back << QString(QChar(f.reservedText1[0])) + QString::number(f.reservedInt8); });
    QStringList seen;
    connect(&box, &CZVSdkFrameMailbox::frameReady, this,
            [&](ZVFrame f) { seen << QString(QChar(f.reservedText1[0])) + QString::number(f.reservedInt8); });
    std::thread engine([&] {
        for (const QString &p : posts.split(' ')) {
            ZVFrame f;
            const char stream = p.at(0).toLatin1();
            // r: remote video 0, l: local video 0, c: remote content 0; other letters: remote video by letter.
            f.streamType = stream == 'c' ? ZV_STREAM_CONTENT : ZV_STREAM_VIDEO;
            f.isRemote = stream != 'l';
            f.streamIndex = (stream == 'r' || stream == 'l' || stream == 'c') ? 0 : stream - 'a' + 1;
            f.reservedText1[0] = stream;
            f.reservedInt8 = p.mid(1).toInt();
            box.post(f);
        }
    });
    engine.join();
    // Replaced frames went back on the posting thread, before the GUI thread ran.
    QCOMPARE(back.join(' '), handedBack);
    QCOMPARE(box.waiting(), shown.split(' ').size());
    QTRY_COMPARE(seen.size(), shown.split(' ').size());
    seen.sort();
    QCOMPARE(seen.join(' '), shown);
    QCOMPARE(box.waiting(), 0);
    QCOMPARE(box.discardAll(), 0);
    QCOMPARE(back.join(' '), handedBack); // nothing went back twice
}

void TstFrameHandoff::mailboxOnItsOwnThreadDeliversAtOnce()
{
    int released = 0;
    CZVSdkFrameMailbox box([&](ZVFrame &) { ++released; });
    QList<int> seen;
    connect(&box, &CZVSdkFrameMailbox::frameReady, this, [&](ZVFrame f) { seen << f.reservedInt8; });
    ZVFrame f;
    f.reservedInt8 = 7;
    box.post(f);
    QCOMPARE(seen, QList<int>{7});
    QCOMPARE(box.waiting(), 0);

    // Frames left waiting at shutdown go back once; an engine that took its buffers back only has them forgotten.
    QSignalSpy spy(&box, &CZVSdkFrameMailbox::frameReady);
    std::thread([&] {
        for (int i = 0; i < 3; ++i) {
            ZVFrame g;
            g.streamIndex = i;
            box.post(g);
        }
    }).join();
    QCOMPARE(box.discardAll(), 3);
    QCOMPARE(released, 3);
    std::thread([&] { box.post(f); }).join();
    QCOMPARE(box.discardAll(false), 1);
    QCOMPARE(released, 3);
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
}

void TstFrameHandoff::guiSeesOnlyTheLatestFrameOfEachStream()
{
    QVERIFY(mgr()->enableYUV420PVideoRender());
    loginAndJoin();
    Holder holder;
    QMetaObject::Connection c =
        connect(mgr(), &CZVSdkManager::eventDeliverFrame, this, [&](ZVFrame f) { holder.take(f); });
    // Every remote participant has a stream once the first frames are in.
    QVERIFY(runUntil([&] {
        int remote = 0;
        for (const auto &e : holder.held)
            remote += e.second.isRemote ? 1 : 0;
        return remote == 4;
    }));
    const int streams = static_cast<int>(holder.held.size());
    int lastBar = barPosition(holder.held.rbegin()->second);
    QVERIFY(lastBar >= 0);

    for (int ticks : {5, 1, 3, 8}) {
        QTRY_COMPARE(ctl()->framesOutstanding(), streams);
        holder.received.clear();
        // The GUI thread is inside this call while the engine produces `ticks` frames of every stream.
        QVERIFY(ctl()->advance(ticks * kFramePeriodMs));
        // Held by the receiver, plus one waiting per stream: every older frame is back already.
        QCOMPARE(ctl()->framesOutstanding(), 2 * streams);
        QTRY_COMPARE(holder.received.size(), streams);
        QSet<int> keys;
        for (const ZVFrame &f : holder.received) {
            keys << streamKey(f);
            if (f.isRemote)
                QCOMPARE(barPosition(f), (lastBar + ticks * kBarStep) % kBarSpan);
        }
        QCOMPARE(keys.size(), streams);
        lastBar = (lastBar + ticks * kBarStep) % kBarSpan;
    }
    QCOMPARE(holder.releaseFailures, 0);

    QSignalSpy left(mgr(), &CZVSdkManager::eventCallEnd);
    QVERIFY(mgr()->leaveConference());
    QVERIFY(runUntil([&] { return left.count() == 1; }));
    QCoreApplication::processEvents();
    disconnect(c);
    holder.releaseAll();
    QCOMPARE(holder.releaseFailures, 0);
    QCOMPARE(ctl()->framesOutstanding(), 0);
    QVERIFY(mgr()->logout());
}

void TstFrameHandoff::everyFrameGoesBackOnceThroughJoinsLeavesAndEnd()
{
    QVERIFY(mgr()->enableYUV420PVideoRender());
    loginAndJoin();
    Holder holder;
    QMetaObject::Connection c =
        connect(mgr(), &CZVSdkManager::eventDeliverFrame, this, [&](ZVFrame f) { holder.take(f); });
    const int deliveredBefore = ctl()->framesDelivered();
    // Joins and leaves land while frames wait in the mailbox; the GUI thread catches up only now and then.
    QVERIFY(ctl()->script("P5", "join", {}, 0, 15));
    QVERIFY(ctl()->advance(4 * kFramePeriodMs));
    QVERIFY(ctl()->script("P2", "leave"));
    QVERIFY(ctl()->advance(3 * kFramePeriodMs));
    QCoreApplication::processEvents();
    QVERIFY(ctl()->script("P6", "join", {}, 0, 16));
    QVERIFY(ctl()->script("P1", "leave"));
    QVERIFY(ctl()->advance(6 * kFramePeriodMs));
    QVERIFY(ctl()->script("P5", "videoMute"));
    QVERIFY(ctl()->advance(2 * kFramePeriodMs));
    QSignalSpy left(mgr(), &CZVSdkManager::eventCallEnd);
    QVERIFY(ctl()->endByHost());
    QVERIFY(runUntil([&] { return left.count() == 1; }));
    runUntil([] { return false; }, 20); // frames still waiting reach the receiver
    disconnect(c);
    holder.releaseAll();

    QCOMPARE(holder.releaseFailures, 0);
    QCOMPARE(ctl()->framesOutstanding(), 0);
    const int delivered = ctl()->framesDelivered() - deliveredBefore;
    // Far fewer frames reached the GUI thread than the engine delivered: the stale ones never did.
    QVERIFY2(holder.received.size() < delivered / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(holder.received.size()).arg(delivered)));
    QVERIFY(mgr()->logout());
}

QTEST_GUILESS_MAIN(TstFrameHandoff)
#include "tst_framehandoff.moc"
