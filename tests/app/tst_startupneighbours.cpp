// The least of the login, call and settings classes that start-up relies on.
#include "models/settings/cnetworkproxymanager.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "views/home/cmaindlgmanager.h"
#include "models/login/cloginmanager.h"
#include "helpers/cresourceusagemonitor.h"
#include "helpers/cscreensaver.h"
#include "support/logcapture.h"
#include "views/login/clogindlg.h"
#include "views/settings/csettingsform.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;

namespace {
// Checks within one process how login, call, proxy and window classes pass their state on to each
// other. The tests call the classes directly, then read the result from the shared configuration
// object, from signals or from captured log text. Most of these objects are single instances that
// live through the whole run, so a state set by one test is still there for the next. The
// configuration object must be created before anything else, which initTestCase does. Prompts of
// the settings form end up in this list.
QStringList g_prompts;
// Stands in for the form's prompt and joins title and text with a bar, so that one string
// comparison covers both.
void recordPrompt(QWidget *, const QString &title, const QString &text)
{
    g_prompts << title + "|" + text;
}
} // namespace

class TstStartupNeighbours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void loginStatusIsPublished();
    void callStatusPublishesRunningConference_data();
    void callStatusPublishesRunningConference();
    void duplicatedMessageBeforeAndAfterInit();
    void screenSaverFollowsTheCall();
    void proxySwitch();
    void loginWindowLoadsOnce();
};

void TstStartupNeighbours::initTestCase()
{
    // The byte array behind this pointer is a temporary that lives only until the end of the
    // statement.
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    QVERIFY(CUserConfigUtils::instance());
    views::CSettingsForm::setPromptFunction(&recordPrompt);
}

// Each change must reach the configuration object at once. Setting the same status again must not
// be signalled: two calls with LoggingIn leave the count at 1.
void TstStartupNeighbours::loginStatusIsPublished()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    QSignalSpy spy(login, &models::CLoginManager::loginStatusChanged);
    login->setLoginStatus(enums::LoggingIn);
    QCOMPARE(CUserConfigUtils::instance()->getLoginStatus(), int(enums::LoggingIn));
    login->setLoginStatus(enums::LoggingIn);
    QCOMPARE(spy.count(), 1);
    // Puts the status back for the tests that follow.
    login->setLoginStatus(enums::NotLogin);
    QCOMPARE(CUserConfigUtils::instance()->getLoginStatus(), int(enums::NotLogin));
}

void TstStartupNeighbours::callStatusPublishesRunningConference_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("inConference");
    // Running and in conference overlap but differ: 1 and 2 are running without being in, 10 is in
    // without running, 0 and 8 are neither, and 3 to 7, 9 and 11 are both.
    for (int s = 0; s <= 11; ++s) {
        const bool running = (s >= 1 && s <= 7) || s == 9 || s == 11;
        const bool in = (s >= 3 && s <= 7) || s >= 9;
        QTest::addRow("status %d", s) << s << running << in;
    }
}

void TstStartupNeighbours::callStatusPublishesRunningConference()
{
    QFETCH(int, status);
    QFETCH(bool, running);
    QFETCH(bool, inConference);
    models::CCallController *call = models::CCallController::instance();
    // Set before the status, so the number is already there when the status change publishes it.
    call->setConfNumber("8001");
    call->setCallStatus(enums::CallStatus(status));
    QCOMPARE(CUserConfigUtils::instance()->getIsConfRunning(), running);
    // A status that is not running must clear the published number, although the controller was
    // given one.
    QCOMPARE(CUserConfigUtils::instance()->getRunningConfId(), running ? QStringLiteral("8001") : QString());
    QCOMPARE(call->isInConference(), inConference);
    // Every row thus ends at the same status, and none inherits that of the row before.
    call->setCallStatus(enums::Idle);
}

void TstStartupNeighbours::duplicatedMessageBeforeAndAfterInit()
{
    views::CMainDlgManager *manager = views::CMainDlgManager::instance();
    // Set explicitly, since the manager's answer to the same message depends on this flag.
    models::CLoginManager::instance()->setSdkInitialized(false);
    qv_test::LogCapture log;
    QSignalSpy activated(manager, &views::CMainDlgManager::sigActivated);
    manager->slotOnReceiveDuplicatedAppMessage("Activate");
    QVERIFY(log.contains("sdk init is not finished, so only need to activate login window"));
    QVERIFY(!log.contains("Only activate the app"));
    QCOMPARE(activated.count(), 1);

    models::CLoginManager::instance()->setSdkInitialized(true);
    // Emptied before each message, so that a match can only come from the message just sent.
    log.clear();
    manager->slotOnReceiveDuplicatedAppMessage("Activate");
    QVERIFY(log.contains("Only activate the app"));
    log.clear();
    // A link that can't be used is refused, and the password in it must stay out of the log even
    // then.
    manager->slotOnReceiveDuplicatedAppMessage("--url=nolink?password=pw123");
    QVERIFY(log.contains("Invalid url join conf"));
    QVERIFY(!log.contains("pw123"));
}

// Setting the call status is followed by updateMainDlgVisibility each time, and the screen saver
// is read only after that. It must be off while connected and on again once the call has ended.
void TstStartupNeighbours::screenSaverFollowsTheCall()
{
    views::CMainDlgManager *manager = views::CMainDlgManager::instance();
    models::CCallController::instance()->setCallStatus(enums::Connected);
    manager->updateMainDlgVisibility();
    QVERIFY(!manager->screenSaver()->isScreenSaverActive());
    models::CCallController::instance()->setCallStatus(enums::Ended);
    manager->updateMainDlgVisibility();
    QVERIFY(manager->screenSaver()->isScreenSaverActive());
}

// Fills in one field at a time: without an address the first prompt comes, without a port the
// second, and with both the proxy goes on.
void TstStartupNeighbours::proxySwitch()
{
    views::CSettingsForm form;
    g_prompts.clear();
    form.proxySwitch()->setChecked(true);
    QCOMPARE(g_prompts, QStringList{"Prompt|Please input IP address."});
    // The switch has to fall back by itself. If it stayed on, the next setChecked(true) would
    // change nothing and send no toggled signal.
    QVERIFY(!form.proxySwitch()->isChecked());
    QCOMPARE(form.proxySwitch()->text(), QStringLiteral("Enable Proxy"));

    // The blanks around the address must be gone in the stored host name, which is compared below.
    form.proxyAddressEdit()->setText(" 10.0.0.9 ");
    form.proxySwitch()->setChecked(true);
    QCOMPARE(g_prompts.last(), QStringLiteral("Prompt|Please input port."));
    QVERIFY(!form.proxySwitch()->isChecked());

    // Without a user name the SOCKS5 proxy is used by Qt directly.
    form.proxyPortEdit()->setText("1080");
    form.proxySwitch()->setChecked(true);
    QCOMPARE(form.proxySwitch()->text(), QStringLiteral("Activated"));
    CUserConfigUtils *c = CUserConfigUtils::instance();
    QCOMPARE(c->getProxyType(), int(QNetworkProxy::Socks5Proxy));
    QCOMPARE(c->getProxyHostName(), QStringLiteral("10.0.0.9"));
    QCOMPARE(c->getProxyPort(), 1080u);
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::Socks5Proxy);

    // Switching off has to clear both the stored type and Qt's application proxy, which holds for
    // the whole process.
    form.proxySwitch()->setChecked(false);
    QCOMPARE(c->getProxyType(), int(QNetworkProxy::NoProxy));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

// Loads the window twice without showing it; the second call must not start the SDK again.
void TstStartupNeighbours::loginWindowLoadsOnce()
{
    views::CLoginDlg dlg;
    QSignalSpy finished(&dlg, &views::CLoginDlg::sigInitSdkFinished);
    qv_test::LogCapture log;
    dlg.loadInvisible();
    dlg.loadInvisible();
    QVERIFY(dlg.isLoaded());
    QVERIFY(!dlg.isVisible());
    // The end of the initialisation is waited for, as the signal may come after loadInvisible has
    // returned.
    QTRY_COMPARE(finished.count(), 1);
    // Two calls leave one line with the flag false and one with it true, and a single initSdk.
    QCOMPARE(log.count("m_bLoaded: false"), 1);
    QCOMPARE(log.count("m_bLoaded: true"), 1);
    QCOMPARE(log.count("zv_app::models::CLoginManager::initSdk"), 1);
    QVERIFY(views::CLoginDlg::resourceMonitor() && views::CLoginDlg::resourceMonitor()->isMonitoring());
    // The monitor is reached through static methods, not through dlg, and must be gone after this
    // call while the window still exists.
    views::CLoginDlg::releaseOnExit();
    QVERIFY(!views::CLoginDlg::resourceMonitor());
}

QTEST_MAIN(TstStartupNeighbours)
#include "tst_startupneighbours.moc"
