// The home window against the stand-in conference engine: its menu and pages follow the account and the page
// host kind, the pages' requests reach the engine directly or through the dialogs, the password reminder and
// the close question ask what they should, and the joining overlay follows the call.
#include "alertresponder.h"
#include "custom_controls/chomemenulistview.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/scenariofixture.h"
#include "views/home/chomedlg.h"
#include "views/home/cinitiateconfdlg.h"
#include "views/home/cjoinconfdlg.h"
#include "views/base/cjoinconfloadingdlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/home/csystemtray.h"
#include "views/login/cchangepassworddlg.h"
#include "views/settings/csettingsform.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"

#include <QApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using views::CHomeDlg;

namespace {

// The tests lean on these values: the display name "Alice" is what a join must carry,
// contactWebPage puts Contacts in the menu, meeting 123 takes the password p, and meeting 888 has
// none, so it can be joined with an empty one.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501,
                "features": {"contactWebPage": true, "cameraEnabled": true}}],
  "meetings": [
    {"number": "123", "password": "p", "host": "someone", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "888", "host": "alice", "title": "Mine", "participants": [{"name": "P2", "deviceId": 21}]}]})";

// The engine the factory made last; ctl() goes through it, so it must be set before a test asks
// for call records. initTestCase checks that.
zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

// Whether a visible top-level window of class T shows within a short while; it is closed (rejected) if so.
template <typename T>
bool dialogShowsAndIsClosed(const std::function<void()> &trigger)
{
    // The timer and the flag are locals captured by reference. That works because the timer dies
    // with this function, so no tick can come after it returns.
    bool seen = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<T *>(w)) {
                if (dialog->isVisible()) {
                    seen = true;
                    // reject() ends the dialog's own loop, which lets a trigger blocked in it
                    // return. The timer goes on, so a second window of the class would be closed
                    // too.
                    dialog->reject();
                }
            }
        }
    });
    // Started before the trigger, because a modal dialog keeps the trigger from returning, and
    // only a timer already running can close it.
    timer.start();
    trigger();
    // Leaves time for a window that opens just after the trigger returns: at 20 ms a tick, 50 ms
    // covers about two looks.
    QTest::qWait(50);
    return seen;
}

} // namespace

// One signed-in home window serves the whole class, so a test that changes the account, the page
// host or the settings must put them back. cleanup() restores the settings and ends a call after
// each test and each data row.
class TstHomeWindowX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void menuFollowsTheAccount();
    void menuSurvivesTheHostKindSwitch();
    void homePictureModeHasNoWebPage();
    void pageJoinGoesThroughTheDialogOrStraight_data();
    void pageJoinGoesThroughTheDialogOrStraight();
    void pageStartRequests_data();
    void pageStartRequests();
    void contactCallNeedsANumericUserId_data();
    void contactCallNeedsANumericUserId();
    void expiringPasswordReminder_data();
    void expiringPasswordReminder();
    void closeAsksUnlessTheTrayShows();
    void joiningOverlayFollowsTheCall();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void useAppConfig(const QByteArray &lines);
    void leaveIfInCall();

    QTemporaryDir m_dir;
    CHomeDlg *m_home = nullptr;
    // Counts the settings folders made so far, which gives each its own name.
    int m_configs = 0;
};

// Swaps the program's settings during the run: it writes a new file and builds the settings object
// anew from it. Each extra line must end with a newline, as in "SkipJoinConfDialog=true\n".
void TstHomeWindowX11::useAppConfig(const QByteArray &lines)
{
    // The counter is raised first, so the folders are app1, app2 and so on, and no file is written
    // twice.
    const QString folder = m_dir.filePath(QStringLiteral("app%1").arg(++m_configs));
    QDir().mkpath(folder);
    QFile app(folder + QStringLiteral("/app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\nEmbeddedWebBrowserType=qtwebengine\n" + lines);
    app.close();
    // The old object has to go first, so that the next one is built from the new folder.
    helpers::CAppConfigUtils::releaseInstance();
    helpers::CAppConfigUtils::initInstance(folder);
}

void TstHomeWindowX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    useAppConfig("");
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    // Set before the manager is made below, so that the engine it asks for is the one g_engine
    // remembers.
    models::CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    // With no tray reported, closing the home window has to ask first; closeAsksUnlessTheTrayShows
    // relies on this.
    views::CSystemTray::setTrayAvailableProbe([]() { return false; });
    // Swallows the manager's prompts, which would otherwise wait for a user.
    views::CMainDlgManager::setPromptHandler([](const QString &, const QString &) {});
    views::CMainDlgManager::instance();
    // No login window exists here to start the engine, so the test takes the steps itself:
    // manager, connections, initialisation, then the flag that it is done.
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    CLoginManager::instance()->setSdkInitialized(true);
    QVERIFY(g_engine);
    // The return value only says that the request was taken; the signed-in status arrives later
    // and is waited for on the next line.
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    // Made after the sign-in, because the menu depends on the features of the account.
    m_home = CHomeDlg::instance();
    // Builds the menu and pages from the account and settings. The tests call it again after each
    // change to either.
    m_home->updateBrowserRelated();
    m_home->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_home));
    // Shortly after its first show the window turns to its first page once; the tests start after that.
    QTRY_VERIFY(m_home->contentShown());
}

void TstHomeWindowX11::cleanupTestCase()
{
    // The teardown goes from the outside in: first the call and its threads, then the window, and
    // the engines last.
    leaveIfInCall();
    m_home->releaseResource();
    delete m_home;
    views::CMainDlgManager::instance()->releaseEngines();
    models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstHomeWindowX11::leaveIfInCall()
{
    if (call()->isInConference()) {
        call()->leaveConf();
        QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    }
    // Waited for even when no call is open, since a worker thread can outlast the change of
    // status, and the next request needs the line free.
    QTRY_VERIFY(!call()->leaveConfThread() && !call()->launchConfThread());
}

void TstHomeWindowX11::cleanup()
{
    leaveIfInCall();
    // Returns to the plain settings, so that a line such as SkipJoinConfDialog does not carry over
    // into the next test or row.
    useAppConfig("");
}

void TstHomeWindowX11::menuFollowsTheAccount()
{
    QCOMPARE(m_home->menuTexts(), QStringList({"Meetings", "Contacts", "Settings"}));
    QStackedWidget *stack = m_home->pageStack();
    // The order in the stack must equal the order in the menu, because a click on a row selects
    // the page by its index.
    QCOMPARE(stack->widget(0), static_cast<QWidget *>(m_home->conferencePage()));
    QCOMPARE(stack->widget(1), static_cast<QWidget *>(m_home->contactsPage()));
    QCOMPARE(stack->widget(2), static_cast<QWidget *>(m_home->settingsPage()));
    // A click on a row shows the page at the same place in the stack.
    m_home->menu()->clicked(m_home->menu()->model()->index(2, 0));
    // The signal was emitted by hand for row 2, Settings. It also sets up the check further down
    // that losing a page turns the window back to the first one.
    QCOMPARE(stack->currentIndex(), 2);

    zv::engine::ZVUserInfo user = CLoginManager::instance()->getLoginUserInfo();
    // This changes a copy; the account sees it only through setLoginUserInfo, and the window only
    // after updateBrowserRelated.
    user.featureSupport.contactWebPage = false;
    CLoginManager::instance()->setLoginUserInfo(user);
    m_home->updateBrowserRelated();
    QCOMPARE(m_home->menuTexts(), QStringList({"Meetings", "Settings"}));
    // The page itself must go, not just its menu entry; otherwise the rows and the stack would no
    // longer line up, and row 1 would open Contacts instead of Settings.
    QVERIFY(!m_home->contactsPage());
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->currentIndex(), 0);

    // Also puts the account back for the tests that follow.
    user.featureSupport.contactWebPage = true;
    CLoginManager::instance()->setLoginUserInfo(user);
    m_home->updateBrowserRelated();
    QCOMPARE(m_home->menuTexts(), QStringList({"Meetings", "Contacts", "Settings"}));
    // The new page has to go in between the other two. Added at the end, it would have index 2
    // while its menu row is 1.
    QCOMPARE(stack->indexOf(m_home->contactsPage()), 1);
}

void TstHomeWindowX11::menuSurvivesTheHostKindSwitch()
{
    CLoginManager *login = CLoginManager::instance();
    // Switching the kind replaces the page objects, so page pointers taken before
    // updateBrowserRelated are no longer current.
    login->setWebView2Enabled(true);
    m_home->updateBrowserRelated();
    QVERIFY(qobject_cast<views::CWebView2WrapperForm *>(m_home->conferencePage()));
    QVERIFY(qobject_cast<views::CWebView2WrapperForm *>(m_home->contactsPage()));
    login->setWebView2Enabled(false);
    m_home->updateBrowserRelated();
    QVERIFY(qobject_cast<views::CWebBrowserWrapperForm *>(m_home->conferencePage()));
    QVERIFY(qobject_cast<views::CWebBrowserWrapperForm *>(m_home->contactsPage()));
    QCOMPARE(m_home->menuTexts(), QStringList({"Meetings", "Contacts", "Settings"}));
    QStackedWidget *stack = m_home->pageStack();
    // Three pages after two switches show that the replaced ones were taken out of the stack and
    // not left beside the new ones.
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->widget(0), static_cast<QWidget *>(m_home->conferencePage()));
    QCOMPARE(stack->widget(1), static_cast<QWidget *>(m_home->contactsPage()));
    // The new meetings page still hands its requests over.
    ctl()->clearCalls();
    // With the dialog skipped, the signal emitted below must lead straight to a call. The test
    // needs no answer to a dialog and sees just whether the new page is connected.
    useAppConfig("SkipJoinConfDialog=true\n");
    emit m_home->conferencePage()->sigJoinConf("888", QString());
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
}

void TstHomeWindowX11::homePictureModeHasNoWebPage()
{
    useAppConfig("HomeImage4ConferencePage=true\n");
    // A second window of its own, so the pages of the shared one stay as they are. The settings
    // are changed before it is built.
    CHomeDlg home;
    home.updateBrowserRelated();
    // Contacts is missing although the account has the feature: the picture mode overrides it.
    QCOMPARE(home.menuTexts(), QStringList({"Home", "Settings"}));
    QVERIFY(!home.conferencePage() && !home.contactsPage());
    QCOMPARE(home.pageStack()->count(), 2);
    // A language change sets the menu texts again, and the first entry must stay "Home" and not
    // fall back to "Meetings".
    emit models::CLinguist::instance()->sigLanguageChanged();
    QCOMPARE(home.menuTexts().value(0), QStringLiteral("Home"));
}

void TstHomeWindowX11::pageJoinGoesThroughTheDialogOrStraight_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("dialog");
    // The one row that joins at once: the setting skips the dialog and "123" is a number to join,
    // so no dialog may show and the engine gets one join.
    QTest::newRow("skip, number") << QByteArray("SkipJoinConfDialog=true\n") << "123" << false;
    // Without a number there is nothing to join straight away.
    QTest::newRow("skip, no number") << QByteArray("SkipJoinConfDialog=true\n") << "" << true;
    QTest::newRow("no skip, number") << QByteArray() << "123" << true;
}

void TstHomeWindowX11::pageJoinGoesThroughTheDialogOrStraight()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, number);
    QFETCH(bool, dialog);
    useAppConfig(config);
    ctl()->clearCalls();
    // The slot is called directly, as if the page had asked. If a dialog comes up it is rejected,
    // which lets the slot return.
    const bool shown = dialogShowsAndIsClosed<views::CJoinConfDlg>([&]() { m_home->slotJoinConf(number, "p"); });
    QCOMPARE(shown, dialog);
    if (dialog) {
        // A rejected dialog must not have joined anything.
        QCOMPARE(ctl()->callCount("joinConference"), 0);
        return;
    }
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("123"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(1)), QStringLiteral("1"));
    // The display name is sent, not the account name "alice".
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("Alice"));
}

void TstHomeWindowX11::pageStartRequests_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expect"); // "start dialog", "join dialog", "join 888", "launch", "nothing"
    // The id consists of two spaces and counts as empty, so the request is for a new meeting and
    // not for a join.
    QTest::newRow("blank id, dialogs") << QByteArray() << R"({"numericId": "  "})"
                                       << "start dialog";
    QTest::newRow("id, dialogs") << QByteArray() << R"({"numericId": "888"})"
                                 << "join dialog";
    // With the dialogs skipped, the same id goes straight to joinConference.
    QTest::newRow("id, no dialogs") << QByteArray("SkipJoinConfDialog=true\n") << R"({"numericId": "888"})"
                                    << "join 888";
    // A number where a string belongs counts as no number.
    QTest::newRow("numeric id value, no dialogs") << QByteArray("SkipJoinConfDialog=true\n") << R"({"numericId": 888})"
                                                  << "launch";
    // Text that can't be parsed must open neither dialog and reach the engine with neither call.
    QTest::newRow("not JSON") << QByteArray() << "{numericId:"
                              << "nothing";
}

void TstHomeWindowX11::pageStartRequests()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, json);
    QFETCH(QString, expect);
    useAppConfig(config);
    ctl()->clearCalls();
    bool startShown = false;
    // Two watchers are nested around one request: the outer looks for the join dialog, the inner
    // for the start dialog. Whichever opens is closed, and a wrong one is noticed as well.
    const bool joinShown = dialogShowsAndIsClosed<views::CJoinConfDlg>([&]() {
        startShown = dialogShowsAndIsClosed<views::CInitiateConfDlg>([&]() { m_home->slotLaunchConf(json); });
    });
    QCOMPARE(startShown, expect == "start dialog");
    QCOMPARE(joinShown, expect == "join dialog");
    if (expect == "join 888" || expect == "launch") {
        QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
        // Exactly one of the two calls may be recorded, so the other must count 0: "join 888"
        // gives 1 and 0, "launch" gives 0 and 1.
        QCOMPARE(ctl()->callCount("joinConference"), expect == "join 888" ? 1 : 0);
        QCOMPARE(ctl()->callCount("launchConference"), expect == "launch" ? 1 : 0);
    } else {
        // Gives a wrongly sent request time to reach the records before they are counted.
        QTest::qWait(100);
        QCOMPARE(ctl()->callCount("joinConference") + ctl()->callCount("launchConference"), 0);
    }
}

void TstHomeWindowX11::contactCallNeedsANumericUserId_data()
{
    QTest::addColumn<QString>("json");
    // A third value, "-", stands for a request that is neither called nor answered with a message.
    QTest::addColumn<QString>("called"); // empty: nobody is called, and the user is told
    QTest::newRow("user 42") << R"({"userId": 42, "displayName": "Ben", "imageUrl": "http://x/b.jpg"})"
                             << "42";
    QTest::newRow("no user id") << R"({"displayName": "Ben"})"
                                << "";
    // The id must be a JSON number; "42" in quotes is refused just like a missing one.
    QTest::newRow("user id as text") << R"({"userId": "42", "displayName": "Ben"})"
                                     << "";
    // Zero counts as no user id, so the user is told, as in the two rows before.
    QTest::newRow("user id zero") << R"({"userId": 0})"
                                  << "";
    QTest::newRow("not JSON") << "userId=42"
                              << "-";
}

void TstHomeWindowX11::contactCallNeedsANumericUserId()
{
    QFETCH(QString, json);
    QFETCH(QString, called);
    // Answers message boxes and keeps their texts, so it has to exist before the request is made.
    AlertResponder alerts;
    ctl()->clearCalls();
    m_home->slotP2pCall(json);
    if (called == "42") {
        // The request is handed over at once; the engine's answer comes later.
        QCOMPARE(call()->getP2pName(), QStringLiteral("Ben"));
        QCOMPARE(call()->getCallType(), 1);
        // The count is awaited first, since reading the record before it exists would be out of
        // range.
        QTRY_VERIFY(ctl()->callCount("joinConference") == 1);
        const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
        QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("42"));
        QVERIFY(alerts.texts().isEmpty());
        // Nobody answers: hang up so that the next request finds the line free.
        call()->leaveConf();
        // Either status leaves the line free: the call may count as ended, or may never have got
        // beyond idle.
        QTRY_VERIFY_WITH_TIMEOUT(call()->getCallStatus() == enums::Ended || call()->getCallStatus() == enums::Idle,
                                 20000);
        return;
    }
    QTest::qWait(100); // a join would have been recorded by now; this only gives a wrong one the chance to show
    QCOMPARE(ctl()->callCount("joinConference"), 0);
    // Malformed text is dropped quietly; a call without a user id is refused with a word to the user.
    QCOMPARE(alerts.texts().size(), called.isEmpty() ? 1 : 0);
}

void TstHomeWindowX11::expiringPasswordReminder_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    // The number of days appears in the text, and the reminder shows for a positive count; 0 and
    // -1 stay silent.
    QTest::newRow("3 days") << 3
                            << "Your password has 3 days to expire. Please consider changing it as soon as possible.";
    QTest::newRow("0 days") << 0 << "";
    QTest::newRow("no expiry") << -1 << "";
}

void TstHomeWindowX11::expiringPasswordReminder()
{
    QFETCH(int, days);
    QFETCH(QString, text);
    AlertResponder alerts(QStringLiteral("OK")); // the Cancel button reads "OK" here: change nothing
    zv::engine::ZVUserInfo user = CLoginManager::instance()->getLoginUserInfo();
    // The shared account is put back from this copy before the checks, so a failing check can't
    // leave the changed number of days behind.
    const zv::engine::ZVUserInfo kept = user;
    user.daysBeforePasswordExpiration = days;
    CLoginManager::instance()->setLoginUserInfo(user);
    // The account is signed in already, so the signal is emitted by hand to make the window react
    // as it does after a sign-in.
    emit CLoginManager::instance()->loginStatusChanged(enums::LoggedIn);
    // Time for the reminder to show and be answered; in the silent rows it gives a wrong reminder
    // the chance to appear.
    QTest::qWait(200);
    CLoginManager::instance()->setLoginUserInfo(kept);
    if (text.isEmpty()) {
        QVERIFY(alerts.texts().isEmpty());
        return;
    }
    QCOMPARE(alerts.texts().size(), 1);
    QVERIFY(alerts.texts().first().contains(text));
    // The collected text holds the title and the button captions besides the message, so "Prompt"
    // and "Change" can be looked for in it.
    QVERIFY(alerts.texts().first().contains("Change"));
    QVERIFY(alerts.texts().first().contains("Prompt"));
}

void TstHomeWindowX11::closeAsksUnlessTheTrayShows()
{
    QSignalSpy closing(m_home, &CHomeDlg::sigClose);
    // The first round answers Cancel: the question is asked, but sigClose stays silent and the
    // window stays open.
    AlertResponder alerts(QStringLiteral("Cancel"));
    QTest::mouseClick(m_home->closeButton(), Qt::LeftButton);
    QTRY_COMPARE(alerts.texts().size(), 1);
    QVERIFY(alerts.texts().first().contains("Note|Are you sure you want to quit the app?"));
    QCOMPARE(closing.count(), 0);
    QVERIFY(m_home->isVisible());
    // Changed before the second close, which asks the same question and this time must be
    // confirmed.
    alerts.setButton(QStringLiteral("OK"));
    // The close spy must not end the program: the manager is not listening in this test.
    m_home->close();
    QTRY_COMPARE(closing.count(), 1);
    // Even when confirmed, the window does not hide itself; it only announces the wish through
    // sigClose.
    QVERIFY(m_home->isVisible());
}

void TstHomeWindowX11::joiningOverlayFollowsTheCall()
{
    // Without the join dialog the call starts inside slotJoinConf, so just the overlay is left to
    // watch.
    useAppConfig("SkipJoinConfDialog=true\n");
    bool overlaySeen = false;
    // Joining is a passing status that polling could miss, so the overlay is looked at inside the
    // signal that reports it.
    QMetaObject::Connection watch =
        connect(call(), &CCallController::sigCallStatusChanged, this, [&](enums::CallStatus status) {
            if (status == enums::Joining)
                overlaySeen = m_home->joinConfLoadingDlg() && m_home->joinConfLoadingDlg()->isVisible();
        });
    m_home->slotJoinConf("888", QString());
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    // The lambda writes to a local variable, so the connection must not outlive this function.
    disconnect(watch);
    QVERIFY(overlaySeen);
    // Checked without waiting: the overlay must be gone by the time the call counts as connected.
    QVERIFY(!m_home->joinConfLoadingDlg()->isVisible());
}

int main(int argc, char **argv)
{
    // Has to be set before the application object is made; Qt WebEngine depends on it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TstHomeWindowX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_homewindow_x11.moc"
