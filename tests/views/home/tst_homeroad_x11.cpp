// The main road, with the objects the program builds at start (window manager, login window, stand-in engines)
// against the stand-in server as its own process and the demo scenario, on a real X server: sign in, see the
// meetings page, join a meeting from it, leave and come back home; start an instant meeting; join by number and
// password from the join dialog with the number kept in the history; join from a meeting link a second copy of
// the program forwards, signed in and signed out.
#include "serverprocess.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/cwaitingbutton.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/scenariofixture.h"
#include "views/home/chomedlg.h"
#include "views/home/cinitiateconfdlg.h"
#include "views/home/cjoinconfcombo.h"
#include "views/home/cjoinconfdisplaynamedlg.h"
#include "views/home/cjoinconfdlg.h"
#include "views/base/cjoinconfloadingdlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/login/clogindlg.h"
#include "views/login/clogininfoform.h"
#include "views/login/cloginoptionsform.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/web/cwebbrowserwrapperform.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <functional>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using views::CHomeDlg;
using views::CLayoutBackgroundDlg;
using views::CMainDlgManager;

namespace {

// Set by the factory below and read by ctl(). It stays null until CZVSdkManager has asked the
// factory for an engine. The test doesn't own the engine: deleteZVEngine is registered beside the
// factory for giving it back.
zv::engine::IZVEngine *g_engine = nullptr;
// Engine factory for CZVSdkManager. It keeps the pointer it hands out, so that the tests read the
// call records of the very engine the program uses.
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

// Acts on the first visible top-level window of class T as soon as it shows (dialogs run their own loop).
template <typename T>
void whenShown(std::function<void(T *)> act)
{
    // The timer lives on the heap because whenShown returns before the window exists. Arm it
    // before the action that opens the dialog: a dialog with its own loop still lets the timer
    // tick, while the code after that action has to wait.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            T *window = qobject_cast<T *>(w);
            if (window && window->isVisible()) {
                // Stopped before act runs, since act may itself spin an event loop, and another
                // tick there would act on the window a second time. The deletion is deferred
                // because this lambda belongs to the timer and is still running.
                timer->stop();
                timer->deleteLater();
                act(window);
                return;
            }
        }
    });
    timer->start();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and here that order matters: they share
// one program session. The first test signs in for those after it, the join from the page leaves
// the number a later test looks for in the history, and the last one signs out.
class TstHomeRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signInShowsTheMeetingsPage();
    void joinFromThePageAndComeBack();
    void startAnInstantMeeting();
    void joinByNumberAndPasswordKeepsTheNumber();
    void linkFromASecondCopyJoins();
    void signedOutLinkAsksForTheName();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    // Null until the home window has been made, so meetingsView() and cleanupTestCase() check it.
    CHomeDlg *home() const { return CHomeDlg::existingInstance(); }
    // Null while there is no home window, or when its meetings page is not the
    // CWebBrowserWrapperForm kind.
    QWebEngineView *meetingsView() const;
    // Runs a script in the meetings page and waits for its answer.
    QVariant js(const QString &script) const;
    void clickInPage(const QString &selector);
    void leaveAndComeHome();
    void shot(const QString &name);

    // Holds the scenario and app-config.ini for the run; QTemporaryDir removes the folder when the
    // test object is destroyed.
    QTemporaryDir m_dir;
    ServerProcess m_server;
    // Made in initTestCase and deleted in cleanupTestCase. It is only hidden while the user is
    // signed in, so the sign-out test sees the same window come back.
    views::CLoginDlg *m_login = nullptr;
};

QWebEngineView *TstHomeRoad::meetingsView() const
{
    // qobject_cast passes a null pointer through, so one check below covers a missing home window,
    // a missing page and a page of another kind.
    auto *host = qobject_cast<views::CWebBrowserWrapperForm *>(home() ? home()->conferencePage() : nullptr);
    return host ? host->webView() : nullptr;
}

QVariant TstHomeRoad::js(const QString &script) const
{
    // Without a page the answer is an invalid QVariant, whose toBool() is false. Callers can
    // therefore poll with QTRY macros from before the page exists until the script returns true.
    QWebEngineView *view = meetingsView();
    if (!view || !view->page())
        return QVariant();
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    // runJavaScript only queues the script and its answer comes through the event loop, so the
    // wait has to keep that loop running. After 10 seconds without an answer the result is
    // invalid, as for a missing page.
    if (!QTest::qWaitFor([&]() { return done; }, 10000))
        return QVariant();
    return result;
}

void TstHomeRoad::clickInPage(const QString &selector)
{
    // The selector is placed between double quotes in the script, so it must use single quotes
    // itself, as in li[data-number='9001001']. The wait is needed because the page may still be
    // adding its elements.
    QTRY_VERIFY_WITH_TIMEOUT(js(QStringLiteral("document.querySelector(\"%1\") !== null").arg(selector)).toBool(),
                             20000);
    // Fired without waiting: the click may open a dialog that runs until the test answers it.
    meetingsView()->page()->runJavaScript(QStringLiteral("document.querySelector(\"%1\").click()").arg(selector));
}

void TstHomeRoad::shot(const QString &name)
{
    QTest::qWait(300); // let the windows paint before the picture is taken
    // Window id 0 means the whole screen, so the picture shows whatever is on the display at that
    // moment, not just the program's windows.
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QString path = QDir::homePath() + QStringLiteral("/%1.png").arg(name);
    image.save(path);
    qInfo() << "screenshot:" << path;
}

void TstHomeRoad::initTestCase()
{
    // A failed check in this function keeps Qt Test from running the test slots, so they may rely
    // on everything set up here.
    QVERIFY(m_dir.isValid());
    // QV_SOURCE_DIR must name the source tree; if it is unset, the path begins at /engines.
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QByteArray scenario = demo.readAll();
    // The server gets the scenario as it was read. The replacements below come afterwards because
    // the port is known only once the server runs, and they concern the engines' copy.
    QVERIFY2(m_server.start(scenario, QByteArray()), qPrintable(m_server.errorText()));
    // The engines give the signed-in user the pages of this server, on the port it took.
    scenario.replace("http://127.0.0.1:8080", m_server.http(QString()).toString(QUrl::StripTrailingSlash).toUtf8());
    // The engines play the conference server at the stored address (127.0.0.1:443), where nothing listens: their
    // world answers for it instead of reaching it.
    QVERIFY(scenario.contains("\"reachServer\": true"));
    // replace() does nothing when the text is absent. The check above turns a changed spelling in
    // demo.json into a failure here instead of a run with the wrong setting.
    scenario.replace("\"reachServer\": true", "\"reachServer\": false");
    QVERIFY(!qv_test::installScenario(m_dir.path(), scenario).isEmpty());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=quorvane\nShowDialingNumber=true\nEnableAudioCall=true\nShowLoginWarning=false\n"
              "EmbeddedWebBrowserType=qtwebengine\nDisableResourceMonitor=true\n");
    // Closing flushes the text to disk before CAppConfigUtils is given the folder.
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // The links in the last two tests name this same host.
    CUserConfigUtils::instance()->setServerInfo(QStringLiteral("127.0.0.1"), 443, true);
    CUserConfigUtils::instance()->setRememberMe(false);
    // Must come before anything that makes an engine; otherwise g_engine stays null and ctl() has
    // no engine to ask.
    models::CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    // As the program starts: the window manager first, then the login window.
    CMainDlgManager::instance();
    m_login = new views::CLoginDlg(nullptr);
    // This window is made with new rather than through the class, so its instance pointer is set
    // by hand for code that looks the login window up there.
    views::CLoginDlg::s_pInstance = m_login;
    m_login->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_login));
    // Initialisation goes on after the window is shown, while the event loop runs. The sign-in
    // test must not start before it is done.
    QTRY_VERIFY_WITH_TIMEOUT(CLoginManager::instance()->isSdkInitialized(), 30000);
}

void TstHomeRoad::cleanupTestCase()
{
    // A test that failed halfway can leave a call open, and the call has to end before the windows
    // and engines are taken down.
    if (call()->isInConference()) {
        call()->leaveConf();
        QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    }
    // The launch and leave threads must be finished before the engines are released below.
    QTRY_VERIFY(!call()->leaveConfThread() && !call()->launchConfThread());
    if (home())
        home()->releaseResource();
    delete home();
    // Cleared before the delete, so that nothing finds a dead window through the instance pointer
    // while it is being destroyed.
    views::CLoginDlg::s_pInstance = nullptr;
    delete m_login;
    // Work still in the global pool has to finish before the engines go away.
    QThreadPool::globalInstance()->waitForDone();
    CMainDlgManager::instance()->releaseEngines();
    models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstHomeRoad::signInShowsTheMeetingsPage()
{
    // The window opens on its options page, and the button there leads to the account form. The
    // compare after the click doesn't wait, so the switch must happen within the click itself.
    QTRY_COMPARE(m_login->pageStack()->currentWidget(), static_cast<QWidget *>(m_login->optionsPage()));
    m_login->optionsPage()->loginButton()->click();
    views::CLoginInfoForm *page = m_login->accountPage();
    QCOMPARE(m_login->pageStack()->currentWidget(), static_cast<QWidget *>(page));
    page->accountEdit()->setText(QStringLiteral("demo.user"));
    page->passwordEdit()->setText(QStringLiteral("demo-only-pass-1"));
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    // The click only starts the sign-in; the status changes later, as events are handled.
    QTRY_COMPARE_WITH_TIMEOUT(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn, 20000);
    // The login window hands over to the home window.
    QVERIFY(home());
    QTRY_VERIFY(home()->isVisible());
    QTRY_VERIFY(!m_login->isVisible());
    QCOMPARE(CMainDlgManager::instance()->getActiveMainDlg(), static_cast<QWidget *>(home()));
    QCOMPARE(home()->menuTexts(), QStringList({"Meetings", "Contacts", "Settings"}));
    QCOMPARE(home()->pageStack()->currentWidget(), static_cast<QWidget *>(home()->conferencePage()));
    // A finished load does not mean that the list is filled, because the page's scripts may add
    // rows later. That is why the next line polls for the row of meeting 9001001, which the
    // following test joins.
    QTRY_COMPARE_WITH_TIMEOUT(home()->conferencePage()->getLoadStatus(), views::CWebBrowserBaseWgt::LoadFinished,
                              30000);
    QTRY_VERIFY_WITH_TIMEOUT(js("document.querySelector(\"li[data-number='9001001']\") !== null").toBool(), 20000);
    shot(QStringLiteral("home-road-meetings"));
}

// Common end of the tests that join while signed in. It returns only when the call has ended, the
// leave thread is gone and the home window is back, so that the next call starts from a quiet
// state.
void TstHomeRoad::leaveAndComeHome()
{
    call()->leaveConf();
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Ended, 20000);
    QTRY_VERIFY(!call()->leaveConfThread());
    QTRY_VERIFY(home()->isVisible());
    // Both outcomes are accepted: the meeting background may be destroyed or merely hidden.
    QTRY_VERIFY(!CLayoutBackgroundDlg::existingInstance() || !CLayoutBackgroundDlg::existingInstance()->isVisible());
    QVERIFY(!home()->joinConfLoadingDlg() || !home()->joinConfLoadingDlg()->isVisible());
}

void TstHomeRoad::joinFromThePageAndComeBack()
{
    // Drops the records of earlier tests, so that the counts below concern this join alone.
    ctl()->clearCalls();
    // The starting values are the failing ones: if the dialog never showed, the empty number and
    // the true flag would fail the checks below.
    QString shownNumber;
    bool numberEditable = true;
    whenShown<views::CJoinConfDlg>([&](views::CJoinConfDlg *dialog) {
        shownNumber = dialog->numberBox()->currentText();
        numberEditable = dialog->numberBox()->isEnabled();
        dialog->videoButton()->click();
    });
    // Picks the primary button inside the row of 9001001, so the number reaches the dialog from
    // the page and the test types nothing.
    clickInPage(QStringLiteral("li[data-number='9001001'] button.primary"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    QCOMPARE(shownNumber, QStringLiteral("9001001"));
    // A number that comes from the page can't be changed in the dialog.
    QVERIFY(!numberEditable);
    QVERIFY(CLayoutBackgroundDlg::existingInstance());
    QTRY_VERIFY(CLayoutBackgroundDlg::existingInstance()->isVisible());
    QTRY_VERIFY(!home()->isVisible());
    shot(QStringLiteral("home-road-meeting"));
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    // In the record of joinConference, argument 0 is the meeting number and argument 2 the name
    // shown to the others.
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("9001001"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), QStringLiteral("Demo User"));
    leaveAndComeHome();
}

void TstHomeRoad::startAnInstantMeeting()
{
    ctl()->clearCalls();
    // False until the dialog has been seen with its placeholder number, so a start that skips the
    // dialog fails as well.
    bool shownRandom = false;
    whenShown<views::CInitiateConfDlg>([&](views::CInitiateConfDlg *dialog) {
        shownRandom = dialog->numberEdit()->text() == QLatin1String("Random number");
        dialog->startButton()->click();
    });
    clickInPage(QStringLiteral(".heading button.primary"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    QVERIFY(shownRandom);
    // An instant meeting goes through launchConference, not joinConference.
    QCOMPARE(ctl()->callCount("launchConference"), 1);
    QTRY_VERIFY(CLayoutBackgroundDlg::existingInstance()->isVisible());
    leaveAndComeHome();
}

void TstHomeRoad::joinByNumberAndPasswordKeepsTheNumber()
{
    ctl()->clearCalls();
    whenShown<views::CJoinConfDlg>([](views::CJoinConfDlg *dialog) {
        // Number and password are typed in one go, split by a star: 9001002*4321 must reach the
        // engine as number 9001002, which the check on argument 0 proves. Return then joins
        // without a click on a button.
        QTest::keyClicks(dialog->numberBox()->lineEdit(), QStringLiteral("9001002*4321"));
        QTest::keyClick(dialog->numberBox()->lineEdit(), Qt::Key_Return);
    });
    // The page's button without a number opens the join dialog empty.
    clickInPage(QStringLiteral(".heading button.secondary"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), QStringLiteral("9001002"));
    leaveAndComeHome();
    // The next join dialog offers the number first.
    QStringList offered;
    whenShown<views::CJoinConfDlg>([&](views::CJoinConfDlg *dialog) {
        QListWidget *list = dialog->numberBox()->listWidget();
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        // Closing must not join; the last check confirms that the call status is still Ended.
        dialog->closeButton()->click();
    });
    // The slot returns only after the dialog has closed, so the list is complete when it is
    // checked on the next line.
    home()->slotOnBtnJoinConf();
    // The latest number comes first. On an empty list value(0) gives an empty string, and the
    // compare fails instead of reading out of range.
    QCOMPARE(offered.value(0), QStringLiteral("9001002"));
    // This number was joined by joinFromThePageAndComeBack, so this test needs that one to have
    // run before it.
    QVERIFY(offered.contains(QStringLiteral("9001001")));
    QCOMPARE(call()->getCallStatus(), enums::Ended);
}

void TstHomeRoad::linkFromASecondCopyJoins()
{
    ctl()->clearCalls();
    // The link names the meeting and the server and asks first; the user agrees.
    QStringList asked;
    // Replaces the question box, which would otherwise wait for a user. The handler refers to the
    // local list, so it is removed again before this function ends.
    CMainDlgManager::setQuestionHandler([&asked](const QString &, const QString &text) {
        asked << text;
        return true;
    });
    // What a second copy of the program forwards: its command line's link.
    CMainDlgManager::instance()->slotOnReceiveDuplicatedAppMessage(
        QStringLiteral("--url=quorvane://127.0.0.1/join?confid=9001002&password=4321"));
    CMainDlgManager::setQuestionHandler(nullptr);
    // Checked without waiting: the question has to be asked, and asked once, before the slot
    // returns.
    QCOMPARE(asked.size(), 1);
    QVERIFY(asked.first().contains(QStringLiteral("9001002")));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    QCOMPARE(ctl()->callCount("joinConference"), 1);
    QCOMPARE(CUserConfigUtils::instance()->getConferenceIds().value(0).first, QStringLiteral("9001002"));
    QTRY_VERIFY(CLayoutBackgroundDlg::existingInstance()->isVisible());
    leaveAndComeHome();
}

void TstHomeRoad::signedOutLinkAsksForTheName()
{
    // Signing out must bring the login window back and hide the home window. The link is sent only
    // after the logout thread has ended.
    CLoginManager::instance()->logout();
    QTRY_COMPARE_WITH_TIMEOUT(CLoginManager::instance()->getLoginStatus(), enums::NotLogin, 20000);
    QTRY_VERIFY(!CLoginManager::instance()->logoutThread());
    QTRY_VERIFY(m_login->isVisible());
    QTRY_VERIFY(!home()->isVisible());
    ctl()->clearCalls();
    CMainDlgManager::instance()->slotOnReceiveDuplicatedAppMessage(QStringLiteral(
        "--url=quorvane://127.0.0.1/join?confid=9001001&protocol=http&port=443&displayname=Link%20Guest"));
    // Here the slot returns while the dialog stays open, unlike the dialogs above, so it can be
    // fetched from the manager directly and whenShown is not needed.
    auto *dialog =
        qobject_cast<views::CJoinConfDisplayNameDlg *>(CMainDlgManager::instance()->joinConfDisplayNameDlg());
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // The name comes from the link with its escape decoded: Link%20Guest becomes "Link Guest".
    QCOMPARE(dialog->nameEdit()->text(), QStringLiteral("Link Guest"));
    QCOMPARE(dialog->numberEdit()->text(), QStringLiteral("9001001"));
    shot(QStringLiteral("home-road-link-name"));
    dialog->videoButton()->click();
    // The manager lets go of the dialog once it is answered, so the dialog pointer must not be
    // used from here on.
    QTRY_VERIFY(!CMainDlgManager::instance()->joinConfDisplayNameDlg());
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    // Joining while signed out makes an anonymous session, and the engine is reached through
    // joinConferenceWithLocation instead of joinConference.
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::AnonymousLoggedIn);
    QCOMPARE(ctl()->callCount("joinConferenceWithLocation"), 1);
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), QStringLiteral("Link Guest"));
    call()->leaveConf();
    // Leaving also ends the anonymous session and leads back to the login window.
    // leaveAndComeHome() would not do here, because it waits for the home window.
    QTRY_COMPARE_WITH_TIMEOUT(CLoginManager::instance()->getLoginStatus(), enums::NotLogin, 20000);
    QTRY_VERIFY(m_login->isVisible());
}

int main(int argc, char **argv)
{
    // Qt WebEngine needs shared OpenGL contexts, and the attribute takes effect only if it is set
    // before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Chromium refuses its sandbox as root (containers).
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first, while Qt is still up.
    TstHomeRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_homeroad_x11.moc"
