// A meeting link forwarded by a second copy of the program reaches the running one: signed in it joins the
// meeting, signed out it joins anonymously, and the safe forms hold (https kept, display names checked, an
// anonymous guest leaves its meeting before a link for another server signs it out).
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/curljoinconfargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"
#include "views/home/cmaindlgmanager.h"

#include <QTemporaryDir>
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
    {"number": "1001", "password": "Room-Pass-9", "host": "someone", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "2002", "host": "someone", "title": "Open", "participants": [{"name": "P2", "deviceId": 21}]}]})";

zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

} // namespace

class TstLinkJoining : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void signedInLinkJoins();
    void signedOutQuickLinkJoinsAnonymously_data();
    void signedOutQuickLinkJoinsAnonymously();
    void anonymousGuestLeavesBeforeAnotherServer();
    void typeZeroAndBusyStatesDoNothing();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void forward(const QString &link) { CMainDlgManager::instance()->slotOnReceiveDuplicatedAppMessage(link); }
    QTemporaryDir m_dir;
};

void TstLinkJoining::initTestCase()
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
    CMainDlgManager::setPromptHandler([](const QString &, const QString &) {});
    CMainDlgManager::instance();
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    CLoginManager::instance()->setSdkInitialized(true);
    QVERIFY(g_engine);
}

void TstLinkJoining::cleanupTestCase()
{
    CMainDlgManager::instance()->releaseEngines();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstLinkJoining::cleanup()
{
    if (call()->isInConference()) {
        call()->leaveConf();
        QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    }
    QTRY_VERIFY(!call()->leaveConfThread() && !call()->launchConfThread());
    CLoginManager *login = CLoginManager::instance();
    if (login->getLoginStatus() == enums::LoggedIn)
        login->logout();
    QTRY_COMPARE(login->getLoginStatus(), enums::NotLogin);
    QTRY_VERIFY(!login->logoutThread());
}

void TstLinkJoining::signedInLinkJoins()
{
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    qv_test::LogCapture log;
    ctl()->clearCalls();
    forward("--url=zelvio://127.0.0.1/join?confid=1001&password=Room-Pass-9");
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("1001"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("Alice"));
    QVERIFY(!log.contains("Room-Pass-9"));
    // A second link while the meeting runs only brings the window forward.
    ctl()->clearCalls();
    forward("--url=zelvio://127.0.0.1/join?confid=2002");
    QVERIFY(log.contains("Same address and there is a running conf"));
    QCOMPARE(ctl()->callCount("joinConference"), 0);
}

void TstLinkJoining::signedOutQuickLinkJoinsAnonymously_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<bool>("secure");
    QTest::newRow("https link, good name") << "protocol=https&displayname=Guest%20One"
                                           << "Guest One" << true;
    // The stored server speaks https: a link asking for http on it does not switch it off.
    QTest::newRow("http link on the https server") << "protocol=http&displayname=Guest%20Two"
                                                   << "Guest Two" << true;
    QTest::newRow("name with a bracket is not stored") << "protocol=https&displayname=%3Cb%3E"
                                                       << "Kept" << true;
}

void TstLinkJoining::signedOutQuickLinkJoinsAnonymously()
{
    QFETCH(QString, query);
    QFETCH(QString, storedName);
    QFETCH(bool, secure);
    CUserConfigUtils::instance()->setDisplayName("Kept");
    ctl()->clearCalls();
    forward("--url=zelvio://127.0.0.1/join?confid=2002&quickmode=1&port=443&" + query);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::AnonymousLoggedIn);
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), storedName);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConferenceWithLocation");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("2002"));
    const std::vector<zvsim::CallRecord> secures = ctl()->calls("enableSecure");
    QVERIFY(!secures.empty());
    const QString flag = QString::fromStdString(secures.back().args.at(0));
    QCOMPARE(flag == "1" || flag == "true", secure);
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    // The guest's call is over: signed out again.
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
}

void TstLinkJoining::anonymousGuestLeavesBeforeAnotherServer()
{
    forward("--url=zelvio://127.0.0.1/join?confid=2002&quickmode=1&protocol=https&port=443");
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::AnonymousLoggedIn);
    ctl()->clearCalls();
    forward("--url=zelvio://10.0.0.9/join?confid=555&quickmode=1&protocol=https&port=443");
    // The running meeting is left first, then the guest is signed out; the link waits for the login window.
    QTRY_COMPARE(ctl()->callCount("leaveConference"), 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(ctl()->callCount("joinConferenceWithLocation"), 0);
    models::CUrlJoinConfArgsParser::instance()->clear();
}

void TstLinkJoining::typeZeroAndBusyStatesDoNothing()
{
    qv_test::LogCapture log;
    ctl()->clearCalls();
    forward("--url=zelvio:///join?confid=2002");
    CLoginManager::instance()->setLoginStatus(enums::LoggingIn);
    forward("--url=zelvio://127.0.0.1/join?confid=2002&quickmode=1");
    QVERIFY(log.contains("Invalid login status:"));
    CLoginManager::instance()->setLoginStatus(enums::NotLogin);
    QTest::qWait(200);
    QCOMPARE(ctl()->callCount("joinConference") + ctl()->callCount("joinConferenceWithLocation"), 0);
    QCOMPARE(call()->getCallStatus() == enums::Connected, false);
}

QTEST_MAIN(TstLinkJoining)
#include "tst_linkjoining.moc"
