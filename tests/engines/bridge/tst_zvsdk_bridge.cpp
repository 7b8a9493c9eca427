// The stand-in engine behind the client's own bridge: events reach the GUI thread through the manager.
#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/czvsdkmanager.h"
#include "models/engine/zvmetatypes.h"
#include "support/scenariofixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zv::engine;
using zv_app::models::CZVSdkManager;

namespace {

// The clock runs by itself, so the tests wait for events instead of advancing engine time. The
// account and meeting values must match those passed in login() and join().
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "a-Pass-1", "displayName": "Alice", "userId": 501}],
  "meetings": [{"number": "1001", "password": "pw", "host": "someone", "title": "Daily",
                "participants": [{"name": "P1", "deviceId": 11}, {"name": "P2", "deviceId": 12},
                                 {"name": "P3", "deviceId": 13}]}]})";

// A second pointer to the engine the manager works with, kept so that ctl() can reach its test
// controls. It owns nothing: deleteZVEngine is handed to the manager along with the factory.
IZVEngine *g_engine = nullptr;
IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

} // namespace

// All tests share the one manager and engine set up in initTestCase. Each test therefore logs out
// at its end, so that the next one can begin with its own login.
class TstZvsdkBridge : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginEventsOnGuiThread();
    void joinWithWrongThenRightPassword();
    void framesComeAndAllGoBack_data();
    void framesComeAndAllGoBack();

private:
    CZVSdkManager *mgr() const { return CZVSdkManager::instance(); }
    // Usable only once initInstance has run the factory, since g_engine is null before that.
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void login();
    void join();
    QTemporaryDir m_dir;
};

void TstZvsdkBridge::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    // The factory must be set before initInstance, which calls it; the check on g_engine below
    // confirms that it ran.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    CZVSdkManager::initInstance();
    QVERIFY(mgr());
    QVERIFY(g_engine);
    QCOMPARE(mgr()->initialize(m_dir.filePath("cfg").toUtf8().constData(), "halcyrarc"), 0);
}

void TstZvsdkBridge::cleanupTestCase()
{
    // The factory pair stays in place until the instance has been released, and is reset only
    // then.
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstZvsdkBridge::login()
{
    // The spy exists before the request goes out, so a quick answer is not missed. A true return
    // only means the request was accepted; the outcome arrives as an event.
    QSignalSpy ok(mgr(), &CZVSdkManager::eventLoginSucceed);
    QVERIFY(mgr()->loginWithLocation("127.0.0.1", 443, "alice", "a-Pass-1", false));
    QTRY_COMPARE(ok.count(), 1);
}

// Needs a logged-in manager. It waits for the connection only; the events that follow it may still
// be on their way when it returns.
void TstZvsdkBridge::join()
{
    QSignalSpy connected(mgr(), &CZVSdkManager::eventCallConnected);
    QVERIFY(mgr()->joinConference("1001", 1, QStringLiteral("Me"), "pw", 0));
    QTRY_COMPARE(connected.count(), 1);
}

void TstZvsdkBridge::loginEventsOnGuiThread()
{
    QThread *gui = QThread::currentThread();
    QList<QThread *> threads;
    QStringList order;
    int errorCode = 0;
    auto keep = [&](const char *name) {
        order << QString::fromLatin1(name);
        threads << QThread::currentThread();
    };
    QMetaObject::Connection c1 = connect(mgr(), &CZVSdkManager::eventLoginSucceed, this, [&] { keep("login"); });
    QMetaObject::Connection c2 = connect(mgr(), &CZVSdkManager::eventRegister, this, [&] { keep("register"); });
    QMetaObject::Connection c3 = connect(mgr(), &CZVSdkManager::eventError, this, [&](ZVError e) {
        keep("error");
        errorCode = e.code;
    });

    // A wrong password first: the failure as an error event.
    QVERIFY(mgr()->loginWithLocation("127.0.0.1", 443, "alice", "wrong", false));
    QTRY_COMPARE(order, QStringList{"error"});
    QCOMPARE(errorCode, 10007);
    // The failed attempt is closed with a logout before the next login.
    QVERIFY(mgr()->logout());
    // Then the right one.
    QVERIFY(mgr()->loginWithLocation("127.0.0.1", 443, "alice", "a-Pass-1", false));
    QTRY_COMPARE(order, (QStringList{"error", "login", "register"}));
    for (QThread *t : threads)
        QCOMPARE(t, gui);
    // The lambdas hold references to locals of this method, while the manager lives on. Left
    // connected, they would write to dead variables at the next login.
    disconnect(c1);
    disconnect(c2);
    disconnect(c3);
    QVERIFY(mgr()->logout());
}

void TstZvsdkBridge::joinWithWrongThenRightPassword()
{
    login();
    QSignalSpy ended(mgr(), &CZVSdkManager::eventCallEnd);
    // The wrong meeting password does not make the call return false: the refusal comes as a call
    // end whose info carries the error type and code.
    QVERIFY(mgr()->joinConference("1001", 1, QStringLiteral("Me"), "nope", 0));
    QTRY_COMPARE(ended.count(), 1);
    const ZVCallInfo info = ended.at(0).at(0).value<ZVCallInfo>();
    QCOMPARE(info.err.type, 3);
    QCOMPARE(info.err.code, 2015);

    // The meeting's information follows the connection in order.
    QStringList order;
    const QList<QMetaObject::Connection> links{
        connect(mgr(), &CZVSdkManager::eventCallConnected, this, [&] { order << "connected"; }),
        connect(mgr(), &CZVSdkManager::eventHosterInfo, this, [&] { order << "host"; }),
        connect(mgr(), &CZVSdkManager::eventConferenceInfo, this, [&] { order << "info"; }),
        connect(mgr(), &CZVSdkManager::eventConferenceSharingInfo, this, [&] { order << "sharing"; }),
        connect(mgr(), &CZVSdkManager::eventLayoutIndication, this, [&] { order << "layout"; }),
        connect(mgr(), &CZVSdkManager::eventPageInfo, this, [&] { order << "page"; }),
        connect(mgr(), &CZVSdkManager::eventNotifyChatInfo, this, [&] { order << "chat"; })};
    join();
    // Compares the whole list, so an event that arrives out of turn makes the wait time out.
    QTRY_COMPARE(order, (QStringList{"connected", "host", "info", "sharing", "layout", "page", "chat"}));
    for (const QMetaObject::Connection &c : links)
        disconnect(c);
    // A new spy, because the first one already counts the refused join.
    QSignalSpy left(mgr(), &CZVSdkManager::eventCallEnd);
    QVERIFY(mgr()->leaveConference());
    QTRY_COMPARE(left.count(), 1);
    QVERIFY(mgr()->logout());
}

void TstZvsdkBridge::framesComeAndAllGoBack_data()
{
    QTest::addColumn<bool>("bgra");
    QTest::newRow("I420") << false;
    QTest::newRow("BGRA") << true;
}

void TstZvsdkBridge::framesComeAndAllGoBack()
{
    QFETCH(bool, bgra);
    QVERIFY(bgra ? mgr()->enableBGRA32VideoRender() : mgr()->enableYUV420PVideoRender());
    // Failures are counted and checked at the end, because a QVERIFY inside the lambda would leave
    // only the lambda. Plain ints will do: with this as context object, the lambda runs in the
    // test's own thread.
    int frames = 0, wrong = 0;
    // As the image renderer does: use the frame, then hand it back at once.
    QMetaObject::Connection c = connect(mgr(), &CZVSdkManager::eventDeliverFrame, this, [&](ZVFrame f) {
        ++frames;
        // Bytes per two pixels, which keeps I420's 1.5 bytes per pixel whole. A 640 x 360 frame
        // would be 230400 x 3 / 2 = 345600 bytes in I420 and 230400 x 8 / 2 = 921600 in BGRA.
        const int bpp2 = bgra ? 8 : 3;
        if (f.pixFmt != (bgra ? ZV_PIX_FMT_BGRA32 : ZV_PIX_FMT_YUV420P) ||
            f.dataLength != f.size.width * f.size.height * bpp2 / 2)
            ++wrong;
        if (!mgr()->releaseFrame(f))
            ++wrong;
    });
    login();
    join();
    QTRY_VERIFY_WITH_TIMEOUT(frames >= 60, 10000);
    QSignalSpy left(mgr(), &CZVSdkManager::eventCallEnd);
    QVERIFY(mgr()->leaveConference());
    QTRY_COMPARE(left.count(), 1);
    // Frames delivered before the call ended may still be queued for this thread. The wait lets
    // the lambda receive them and hand them back, so it must stay connected until the count
    // reaches 0.
    QTRY_COMPARE(ctl()->framesOutstanding(), 0);
    QCOMPARE(wrong, 0);
    disconnect(c);
    QVERIFY(mgr()->logout());
}

// Events need only a QCoreApplication and its event loop, so no display is required.
QTEST_GUILESS_MAIN(TstZvsdkBridge)
#include "tst_zvsdk_bridge.moc"
