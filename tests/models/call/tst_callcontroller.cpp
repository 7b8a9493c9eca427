// The call controller and the window manager against the stand-in conference engine: joining, call facts,
// leaving and ending, and the frames the window manager keeps for the renderers.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "views/home/cmaindlgmanager.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"
#include "views/base/alertdlg.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using models::CZVSdkManager;
using views::CMainDlgManager;

namespace {

const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "1001", "password": "Room-Pass-9", "host": "alice", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}, {"name": "P2", "deviceId": 12}]},
    {"number": "2002", "host": "someone", "title": "Town hall", "webinar": true,
     "events": [{"at": 2000, "do": "role", "value": "0"}],
     "participants": [{"name": "Speaker", "deviceId": 21}]}]})";

// The visible message box with this title, if one is open.
views::AlertDlg *openBox(const QString &title)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<views::AlertDlg *>(widget);
        auto *label = box ? box->findChild<QLabel *>(QStringLiteral("m_title")) : nullptr;
        if (box && box->isVisible() && label && label->text() == title)
            return box;
    }
    return nullptr;
}

zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

} // namespace

class TstCallController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void joinWithStarPasswordConnects();
    void leaveEndsTheCallAndTheMessagingSession();
    void webinarKindAndRoleChange();
    void refusedJoinEnds();
    void terminateEndsForEveryone();
    void forwardedLinkJoinsWhenSignedIn();
    void framesGoBackExactlyOnce_data();
    void framesGoBackExactlyOnce();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void leaveAndWait();
    QTemporaryDir m_dir;
};

void TstCallController::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\n");
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    // The window manager installs itself for the models on creation, as the program's start-up does.
    CMainDlgManager::instance();
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    QVERIFY(g_engine);
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
}

void TstCallController::cleanupTestCase()
{
    CMainDlgManager::instance()->releaseEngines();
    QVERIFY(!CZVSdkManager::instance());
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstCallController::cleanup()
{
    // A failed case leaves no call behind for the next one.
    if (call()->getCallStatus() == enums::Connected)
        leaveAndWait();
}

void TstCallController::leaveAndWait()
{
    QSignalSpy ended(CZVSdkManager::instance(), &CZVSdkManager::eventCallEnd);
    call()->leaveConf();
    QTRY_COMPARE(ended.count(), 1);
    QTRY_VERIFY(!call()->leaveConfThread());
    QCOMPARE(call()->getCallStatus(), enums::Ended);
}

void TstCallController::joinWithStarPasswordConnects()
{
    qv_test::LogCapture log;
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    call()->joinConf("1001*Room-Pass-9", "Alice", QString(), 0, 1);
    QCOMPARE(statuses.value(0).value(0).toInt(), int(enums::Joining));
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(ctl()->callCount("joinConference"), 1);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("1001"));
    QCOMPARE(call()->getConfNumber(), QStringLiteral("1001"));
    // The conference id is the engine's, not the number.
    QVERIFY(call()->getConfId().startsWith(QStringLiteral("conf-1001")));
    QVERIFY(CUserConfigUtils::instance()->getIsConfRunning());
    QCOMPARE(CUserConfigUtils::instance()->getRunningConfId(), QStringLiteral("1001"));
    QCOMPARE(call()->getConferenceKind(), 0);
    QVERIFY(call()->isConferenceHoster());
    QVERIFY(call()->isInConference());
    // The meeting password travels to the engine, never to the log.
    QVERIFY(!log.contains("Room-Pass-9"));
}

void TstCallController::leaveEndsTheCallAndTheMessagingSession()
{
    call()->joinConf("1001*Room-Pass-9", "Alice", QString(), 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    // As if the messaging session had joined the meeting's chat.
    models::CELoginManager::instance()->m_bKXLoggedIn = true;
    models::CELoginManager::instance()->m_bJoinedConversation = true;
    ctl()->clearCalls();
    qv_test::LogCapture log;
    QSignalSpy waiting(call(), &CCallController::sigShowWaiting);
    QSignalSpy hidden(call(), &CCallController::sigHideWaiting);
    leaveAndWait();
    QCOMPARE(waiting.count(), 1);
    QTRY_COMPARE(hidden.count(), 1);
    QCOMPARE(ctl()->callCount("leaveConference"), 1);
    QVERIFY(log.contains("zv_app::models::CELoginManager::logout"));
    QVERIFY(!models::CELoginManager::instance()->m_bKXLoggedIn);
    QVERIFY(!models::CELoginManager::instance()->m_bJoinedConversation);
    QVERIFY(!CUserConfigUtils::instance()->getIsConfRunning());
    QCOMPARE(CUserConfigUtils::instance()->getRunningConfId(), QString());
}

void TstCallController::webinarKindAndRoleChange()
{
    QSignalSpy roles(call(), &CCallController::sigConferenceRoleChanged);
    call()->joinConf("2002", "Alice", QString(), 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(call()->getConferenceKind(), 7);
    // Not the host of a webinar: an attendee until the host promotes the user (2 s after joining, so that a loaded
    // machine still looks before the promotion).
    QCOMPARE(call()->getConferenceRole(), int(zv::engine::ZV_CONFERENCE_ROLE_ATTENDEE));
    QVERIFY(!call()->isConferenceHoster());
    // The host promotes the attendee to panelist.
    QTRY_COMPARE(call()->getConferenceRole(), int(zv::engine::ZV_CONFERENCE_ROLE_PANELIST));
    QVERIFY(roles.count() >= 1);
    QCOMPARE(call()->getConfRole(), int(zv::engine::ZV_CONFERENCE_ROLE_PANELIST));
    // The meeting window tells the user in a box that leaves the call's events running; the user closes it.
    QPointer<views::AlertDlg> box;
    QTRY_VERIFY((box = openBox(QStringLiteral("The host has made you a panelist"))));
    QVERIFY(box->windowModality() != Qt::NonModal);
    box->buttonBox()->button(QDialogButtonBox::Ok)->click();
    QTRY_VERIFY(!box);
    leaveAndWait();
    QCOMPARE(call()->getConferenceKind(), 0);
}

void TstCallController::refusedJoinEnds()
{
    ctl()->failNext("joinConference", 5);
    call()->joinConf("1001*Room-Pass-9", "Alice", QString(), 0, 1);
    QCOMPARE(call()->getCallStatus(), enums::Joining);
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QVERIFY(!CUserConfigUtils::instance()->getIsConfRunning());
}

void TstCallController::terminateEndsForEveryone()
{
    call()->joinConf("1001", "Alice", "Room-Pass-9", 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QSignalSpy ended(CZVSdkManager::instance(), &CZVSdkManager::eventCallEnd);
    ctl()->clearCalls();
    call()->terminateConference();
    QTRY_COMPARE(ended.count(), 1);
    QTRY_VERIFY(!call()->leaveConfThread());
    QCOMPARE(ctl()->callCount("terminateConference"), 1);
    QCOMPARE(ctl()->callCount("leaveConference"), 0);
    QCOMPARE(call()->getCallStatus(), enums::Ended);
}

void TstCallController::forwardedLinkJoinsWhenSignedIn()
{
    // A second copy forwarded a meeting link: signed in, the call controller joins it.
    CLoginManager::instance()->setSdkInitialized(true);
    qv_test::LogCapture log;
    ctl()->clearCalls();
    // The link asks first, naming the meeting; the user agrees.
    QStringList asked;
    CMainDlgManager::setQuestionHandler([&asked](const QString &, const QString &text) {
        asked << text;
        return true;
    });
    CMainDlgManager::instance()->slotOnReceiveDuplicatedAppMessage(
        "--url=zelvio://127.0.0.1/join?confid=1001&password=Room-Pass-9");
    CMainDlgManager::setQuestionHandler(nullptr);
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains(QStringLiteral("1001")));
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("1001"));
    // Without a name in the link: the signed-in user's.
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("Alice"));
    QVERIFY(!log.contains("Room-Pass-9"));
    leaveAndWait();
}

void TstCallController::framesGoBackExactlyOnce_data()
{
    QTest::addColumn<int>("renderMode");
    QTest::addColumn<bool>("keeps");
    QTest::newRow("qimage: at once") << 1 << false;
    QTest::newRow("opengl: kept per stream") << 2 << true;
    QTest::newRow("openglES: kept per stream") << 3 << true;
}

void TstCallController::framesGoBackExactlyOnce()
{
    QFETCH(int, renderMode);
    QFETCH(bool, keeps);
    CMainDlgManager *windows = CMainDlgManager::instance();
    CUserConfigUtils::instance()->m_iEffectiveRenderMode = renderMode;
    QVERIFY(CZVSdkManager::instance()->enableYUV420PVideoRender());
    const int deliveredBefore = ctl()->framesDelivered();
    qv_test::LogCapture log;
    int delivered = 0;
    int maxKept = 0;
    bool keptWithinStreams = true;
    QMetaObject::Connection c = connect(windows, &CMainDlgManager::sigDeliverFrame, this, [&](zv::engine::ZVFrame) {
        ++delivered;
        maxKept = qMax(maxKept, windows->keptFrameCount());
        // One kept frame per stream: the local video and the two remote participants.
        if (windows->keptFrameCount() > 3)
            keptWithinStreams = false;
    });
    // The counters above live on this stack: a failed check must not leave the connection to write into them.
    const auto disconnectAtEnd = qScopeGuard([&c] { disconnect(c); });
    call()->joinConf("1001", "Alice", "Room-Pass-9", 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QTRY_VERIFY_WITH_TIMEOUT(delivered >= 60, 15000);
    if (keeps) {
        QVERIFY(maxKept >= 1);
        QVERIFY(keptWithinStreams);
        // What the window manager keeps is still lent out by the engine.
        QVERIFY(ctl()->framesOutstanding() >= windows->keptFrameCount());
    } else {
        QCOMPARE(maxKept, 0);
    }
    leaveAndWait();
    QCOMPARE(windows->keptFrameCount(), 0);
    if (keeps)
        QVERIFY(log.contains("Call ended, release frames, size:"));
    QTRY_COMPARE(ctl()->framesOutstanding(), 0);
    // Every frame the engine lent went back: those the renderers saw, and those a newer frame of the same stream
    // replaced before the GUI thread took them. One handed back twice would be refused by the engine, and the
    // refusal logged.
    const int lent = ctl()->framesDelivered() - deliveredBefore;
    QVERIFY2(delivered <= lent, qPrintable(QStringLiteral("%1 shown, %2 lent").arg(delivered).arg(lent)));
    QVERIFY(!log.contains("Failed, rst:"));
}

QTEST_MAIN(TstCallController)
#include "tst_callcontroller.moc"
