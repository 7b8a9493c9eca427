// The start, join and display-name dialogs against the stand-in conference engine: what each hands to the engine,
// what it refuses, what it keeps in the configuration, and how its rows and heights follow the account.
#include "alertresponder.h"
#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/scenariofixture.h"
#include "views/home/cinitiateconfdlg.h"
#include "views/home/cjoinconfcombo.h"
#include "views/home/cjoinconfdisplaynamedlg.h"
#include "views/home/cjoinconfdlg.h"
#include "views/home/cmaindlgmanager.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using models::CZVSdkManager;
using views::CInitiateConfDlg;
using views::CJoinConfDisplayNameDlg;
using views::CJoinConfDlg;

namespace {

// Meeting 1001 has a password and is joined as "1001*Room-Pass-9"; meeting 2002 has none and can
// also be reached by its alias "team-room". The account's display name "Alice" is what the
// signed-in tests expect wherever no usable name was typed.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "1001", "password": "Room-Pass-9", "host": "someone", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "2002", "alias": "team-room", "host": "someone", "title": "Open",
     "participants": [{"name": "P2", "deviceId": 21}]}]})";

// The engine last made by the factory. The tests reach its control interface through this pointer,
// while the SDK manager gets the same object as the factory's result.
zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

using IdList = QList<QPair<QString, QString>>;

} // namespace

// Qt Test runs the private slots in the order of their declaration. The signed-out tests must stay
// ahead of the signed-in ones: the first signIn() lasts for the rest of the run, and the
// closed-dialog test expects the status NotLogin.
class TstHomeDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Run by Qt Test after each test function, and after each data row of one, so calls and
    // account changes do not leak into the next row.
    void cleanup();
    // signed out
    void displayNameDialogJoinsTheLinkAnonymously_data();
    void displayNameDialogJoinsTheLinkAnonymously();
    void displayNameDialogClosedJoinsNothingAndForgetsTheLink();
    // signed in
    void joinDialogChecksTheMeetingText_data();
    void joinDialogChecksTheMeetingText();
    void joinDialogNameFieldAndStoredName_data();
    void joinDialogNameFieldAndStoredName();
    void joinDialogWithPageNumberIsFixed();
    void joinDialogListsTheHistoryAndButtonsFollowTheText();
    void joinDialogAudioJoinsAudioOnly();
    void joinDialogRowsFollowTheAccount_data();
    void joinDialogRowsFollowTheAccount();
    void startDialogStartsWithTheLoginName();
    void startDialogRowsAndCamera_data();
    void startDialogRowsAndCamera();

private:
    CCallController *call() const { return CCallController::instance(); }
    // Looks the control up from g_engine on each use, so it may be called only once initTestCase()
    // has had the engine created.
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void signIn();
    void leaveIfInCall();
    static void setFeatures(bool sitename, bool audioSwitch, bool camera);
    QTemporaryDir m_dir;
    // The account as it was right after login. setFeatures() changes the live copy, and cleanup()
    // puts this one back.
    zv::engine::ZVUserInfo m_signedInUser;
};

// Sets up in dependency order: the scenario and application configuration are on disk, and the
// engine factory is registered, before the login manager initialises the SDK.
void TstHomeDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // installScenario() returns something empty when it fails, which would leave the tests without
    // their account and meetings.
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\nEnableAudioCall=true\n");
    // Closed before the configuration helper is pointed at the directory, so the buffered text has
    // reached the file.
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    // Must precede the SDK initialisation below: createAndKeep() is what fills g_engine, and ctl()
    // depends on it.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    // Prompts are swallowed by a handler that does nothing, so no window waits for a user during
    // the run.
    views::CMainDlgManager::setPromptHandler([](const QString &, const QString &) {});
    views::CMainDlgManager::instance();
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    CLoginManager::instance()->setSdkInitialized(true);
    // Shows that the initialisation really went through createAndKeep().
    QVERIFY(g_engine);
}

// The call is left first, then the engines are released, and only then is the factory reset, so
// that deleteZVEngine is still registered while the engines go away.
void TstHomeDialogs::cleanupTestCase()
{
    leaveIfInCall();
    views::CMainDlgManager::instance()->releaseEngines();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

// Brings the call controller back to rest. It may be called with no call running: the leave is
// then skipped, but the wait for the worker threads and the flag reset still happen.
void TstHomeDialogs::leaveIfInCall()
{
    if (call()->isInConference()) {
        call()->leaveConf();
        // Leaving finishes asynchronously, so the status is polled while events keep being
        // processed.
        QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    }
    // Waited for outside the condition above, because a test can end with its join or launch still
    // under way, before the controller counts as in a conference.
    QTRY_VERIFY(!call()->leaveConfThread() && !call()->launchConfThread());
    // Without this an audio-only join would carry its mode over into the next call.
    call()->setAudioModeFlag(false);
}

void TstHomeDialogs::cleanup()
{
    leaveIfInCall();
    // An anonymous guest is signed out when the call ends.
    if (CLoginManager::instance()->getLoginStatus() == enums::AnonymousLoggedIn)
        QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
    // Undoes setFeatures(). The status check matters because m_signedInUser is still
    // default-constructed until signIn() has run.
    if (CLoginManager::instance()->getLoginStatus() == enums::LoggedIn)
        CLoginManager::instance()->setLoginUserInfo(m_signedInUser);
}

// Logs in on the first call and returns at once on later ones, so each signed-in test can call it
// and remain runnable by itself.
void TstHomeDialogs::signIn()
{
    CLoginManager *login = CLoginManager::instance();
    if (login->getLoginStatus() == enums::LoggedIn)
        return;
    QVERIFY(login->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    // login() returning true only means the attempt was accepted here; the signed-in state is
    // awaited separately.
    QTRY_COMPARE(login->getLoginStatus(), enums::LoggedIn);
    // Taken before any test calls setFeatures(), so the copy holds the account's unmodified
    // features.
    m_signedInUser = login->getLoginUserInfo();
}

// Reads the current account, changes three features and writes it back, which keeps the display
// name and the rest. Call it after signIn() and before building the dialog whose rows are to be
// checked.
void TstHomeDialogs::setFeatures(bool sitename, bool audioSwitch, bool camera)
{
    zv::engine::ZVUserInfo user = CLoginManager::instance()->getLoginUserInfo();
    user.featureSupport.sitenameIsChangeable = sitename;
    user.featureSupport.switchingToAudioConference = audioSwitch;
    user.featureSupport.cameraEnabled = camera;
    CLoginManager::instance()->setLoginUserInfo(user);
}

// ---------------------------------------------------------------------------------------------------------------

void TstHomeDialogs::displayNameDialogJoinsTheLinkAnonymously_data()
{
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<bool>("byAlias");
    QTest::addColumn<QString>("protocol");
    // Expected in the name field, in the join call and, afterwards, in the configuration.
    QTest::addColumn<QString>("shownName");
    // Expected in the number field and again as the identifier in the join call, so it holds the
    // alias when the link has one.
    QTest::addColumn<QString>("shownNumber");
    QTest::addColumn<bool>("secure");
    QTest::newRow("no name in the link") << "" << false << "https"
                                         << "Stored Guest"
                                         << "2002" << true;
    QTest::newRow("name in the link") << "Link Guest" << false << "https"
                                      << "Link Guest"
                                      << "2002" << true;
    // Only the exact lower-case scheme counts as https.
    QTest::newRow("alias, upper-case HTTPS") << "" << true << "HTTPS"
                                             << "Stored Guest"
                                             << "team-room" << false;
}

// Fills the link parser by hand, joins with a click on the video button and then compares the
// engine's recorded arguments. The alias row, for example, must give "team-room", type "2", the
// name "Stored Guest" and secure off.
void TstHomeDialogs::displayNameDialogJoinsTheLinkAnonymously()
{
    QFETCH(QString, linkName);
    QFETCH(bool, byAlias);
    QFETCH(QString, protocol);
    QFETCH(QString, shownName);
    QFETCH(QString, shownNumber);
    QFETCH(bool, secure);
    // Set anew for each row because joining overwrites it: the second row leaves "Link Guest"
    // behind, while the third expects "Stored Guest".
    CUserConfigUtils::instance()->setDisplayName("Stored Guest");
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    // The parser is a shared instance. Clearing it keeps a meeting number from an earlier row from
    // standing beside the alias of this one.
    parser->clear();
    parser->m_qstrServerAddress = "127.0.0.1";
    parser->m_iServerPort = 443;
    parser->m_qstrServerProtocol = protocol;
    (byAlias ? parser->m_qstrConfAlias : parser->m_qstrConfId) = byAlias ? "team-room" : "2002";
    // Drops the records of earlier rows, so that exactly one join can be demanded below.
    ctl()->clearCalls();

    // Built after the parser is filled, since the number field has to show the link's meeting as
    // soon as the dialog is up.
    CJoinConfDisplayNameDlg dialog(linkName, nullptr);
    QSignalSpy closed(&dialog, &CJoinConfDisplayNameDlg::sigClose);
    dialog.show();
    QCOMPARE(dialog.nameEdit()->text(), shownName);
    QCOMPARE(dialog.numberEdit()->text(), shownNumber);
    // The meeting comes from the link, so the guest may change the name but not the number.
    QVERIFY(!dialog.numberEdit()->isEnabled());
    QTest::mouseClick(dialog.videoButton(), Qt::LeftButton);
    // Compared without waiting: the signal has to be emitted before the click returns.
    QCOMPARE(closed.count(), 1);
    // The link is already used up at this point, although the join itself is only awaited on the
    // next line.
    QCOMPARE(parser->getUrlJoinConfType(), 0);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConferenceWithLocation");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), shownNumber);
    // The identifier's type goes to the engine as text: "1" for a meeting number, "2" for an
    // alias.
    QCOMPARE(QString::fromStdString(joins[0].args.at(3)), QString(byAlias ? "2" : "1"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(4)), shownName);
    const std::vector<zvsim::CallRecord> secures = ctl()->calls("enableSecure");
    // Guards the back() call below, which is undefined on an empty vector.
    QVERIFY(!secures.empty());
    // The last setting is the one in force for this join, so earlier enableSecure calls are
    // ignored. Both "1" and "true" count as on.
    const QString flag = QString::fromStdString(secures.back().args.at(0));
    QCOMPARE(flag == "1" || flag == "true", secure);
    // The name used for the join becomes the stored one, even when it came from the link.
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), shownName);
}

// Exercises the name field's limits and then closes the dialog, which must clear the link without
// signing in or joining.
void TstHomeDialogs::displayNameDialogClosedJoinsNothingAndForgetsTheLink()
{
    models::CUrlJoinConfArgsParser *parser = models::CUrlJoinConfArgsParser::instance();
    parser->clear();
    parser->m_qstrServerAddress = "127.0.0.1";
    parser->m_qstrConfId = "2002";
    ctl()->clearCalls();
    CJoinConfDisplayNameDlg dialog("Somebody", nullptr);
    QSignalSpy closed(&dialog, &CJoinConfDisplayNameDlg::sigClose);
    dialog.show();
    // The name field takes 1 to 32 characters and none of " < > %.
    QTest::keyClicks(dialog.nameEdit(), "<b>%\"");
    // Of the five typed characters < b > % " only the b is accepted, and it lands after the
    // existing text.
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Somebodyb"));
    dialog.nameEdit()->clear();
    QTest::keyClicks(dialog.nameEdit(), QString(40, QLatin1Char('n')));
    // Forty characters were typed into the emptied field; the last eight are refused.
    QCOMPARE(dialog.nameEdit()->text().size(), 32);
    QTest::mouseClick(dialog.closeButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(parser->getUrlJoinConfType(), 0);
    // Gives a join started late the time to show up. Polling for a count of 0 would succeed at
    // once and prove nothing.
    QTest::qWait(100);
    QCOMPARE(ctl()->callCount("joinConferenceWithLocation"), 0);
    QCOMPARE(CLoginManager::instance()->getLoginStatus(), enums::NotLogin);
}

// ---------------------------------------------------------------------------------------------------------------

void TstHomeDialogs::joinDialogChecksTheMeetingText_data()
{
    // What is typed into the number field, either a number alone or number*password.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("joined"); // the number the engine is asked to join; empty: no join
    QTest::addColumn<QString>("alert");  // the message shown; empty: none
    // Spaces at the ends are trimmed, whereas the row "space inside" shows that one between digits
    // is refused.
    QTest::newRow("digits with spaces around") << "  2002 "
                                               << "2002"
                                               << "";
    QTest::newRow("number and password") << "1001*Room-Pass-9"
                                         << "1001"
                                         << "";
    QTest::newRow("letter") << "12a"
                            << ""
                            << "Invalid meeting ID.";
    QTest::newRow("space inside") << "12 34"
                                  << ""
                                  << "Invalid meeting ID.";
    // A password alone names no meeting.
    QTest::newRow("password only") << "*9"
                                   << ""
                                   << "Invalid meeting ID.";
    QTest::newRow("star alone") << "*"
                                << ""
                                << "Invalid meeting ID.";
    // Blank input is ignored silently, unlike malformed input, which brings up the message.
    QTest::newRow("blank") << "   "
                           << ""
                           << "";
}

// A row with an empty "joined" checks the refusal and returns early; the other rows check the join
// and the history.
void TstHomeDialogs::joinDialogChecksTheMeetingText()
{
    QFETCH(QString, text);
    QFETCH(QString, joined);
    QFETCH(QString, alert);
    signIn();
    // Created before the click, so that an alert which blocks inside the click handler is still
    // answered and mouseClick() can return.
    AlertResponder answerer;
    ctl()->clearCalls();
    CJoinConfDlg dialog(QString(), QString(), nullptr);
    dialog.show();
    dialog.numberBox()->setEditText(text);
    QTest::mouseClick(dialog.videoButton(), Qt::LeftButton);
    if (joined.isEmpty()) {
        // A refused text leaves the dialog open for another try.
        QVERIFY(dialog.isVisible());
        QCOMPARE(ctl()->callCount("joinConference"), 0);
        if (alert.isEmpty())
            QVERIFY(answerer.texts().isEmpty());
        else
            QTRY_VERIFY(!answerer.texts().isEmpty() && answerer.texts().first().contains(alert));
        return;
    }
    // The dialog closes within the click, before the connection is made.
    QVERIFY(!dialog.isVisible());
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    // The first argument is the bare number: "1001*Room-Pass-9" must arrive as "1001", with the
    // password split off.
    QCOMPARE(QString::fromStdString(joins[0].args.at(0)), joined);
    QVERIFY(answerer.texts().isEmpty());
    // Every number joined goes to the top of the history.
    QCOMPARE(CUserConfigUtils::instance()->getConferenceIds().value(0).first, joined);
}

void TstHomeDialogs::joinDialogNameFieldAndStoredName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored"); // the configuration's name afterwards
    QTest::addColumn<QString>("inCall"); // the name the engine is given
    // The name is trimmed before it is both stored and sent.
    QTest::newRow("typed name") << "  Bob  "
                                << "Bob"
                                << "Bob";
    // An empty field keeps the stored name and joins under the signed-in name.
    QTest::newRow("empty field") << ""
                                 << "Stored Name"
                                 << "Alice";
}

// Tells apart three names that are easily confused: the one in the field, the one stored in the
// configuration and the one given to the engine.
void TstHomeDialogs::joinDialogNameFieldAndStoredName()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, inCall);
    signIn();
    // The stored name is the one typed for the last join (a guest's, before signing in): the field offers the
    // account's name instead.
    CUserConfigUtils::instance()->setDisplayName("Stored Name");
    ctl()->clearCalls();
    CJoinConfDlg dialog(QString(), QString(), nullptr);
    dialog.show();
    // The account's name wins over "Stored Name" set above.
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Alice"));
    dialog.nameEdit()->setText(typed);
    dialog.numberBox()->setEditText("2002");
    // Return in the number field has to join just as the video button does.
    QTest::keyClick(dialog.numberBox()->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    // For the empty field this stays "Stored Name", while the engine is given "Alice" below.
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), stored);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(QString::fromStdString(joins[0].args.at(2)), inCall);
}

// Covers a dialog opened with its meeting number already given as the first constructor argument.
void TstHomeDialogs::joinDialogWithPageNumberIsFixed()
{
    signIn();
    // The history is filled on purpose: the empty list checked below then shows that a given
    // number keeps the history out, not that there was none.
    CUserConfigUtils::instance()->setConferenceIds({{"456", ""}, {"123", "Weekly"}});
    CJoinConfDlg dialog("2002", QString(), nullptr);
    dialog.show();
    QCOMPARE(dialog.numberBox()->currentText(), QStringLiteral("2002"));
    QVERIFY(!dialog.numberBox()->isEnabled());
    QCOMPARE(dialog.numberBox()->listWidget()->count(), 0);
    // The number cannot be edited, so the button has to be usable from the start.
    QVERIFY(dialog.videoButton()->isEnabled());
}

void TstHomeDialogs::joinDialogListsTheHistoryAndButtonsFollowTheText()
{
    signIn();
    // Pairs of number and title. Only the middle entry has a title, which lets the test notice a
    // title slipping into a row or into the field.
    const IdList history{{"456", ""}, {"123", "Weekly"}, {"789", ""}};
    CUserConfigUtils::instance()->setConferenceIds(history);
    CJoinConfDlg dialog(QString(), QString(), nullptr);
    dialog.show();
    QListWidget *list = dialog.numberBox()->listWidget();
    QCOMPARE(list->count(), 3);
    // Rows keep the stored order and show the number alone, so the second reads "123" without
    // "Weekly".
    for (int i = 0; i < history.size(); ++i)
        QCOMPARE(list->item(i)->text(), history.at(i).first);
    QCOMPARE(dialog.numberBox()->currentText(), QString());
    // The empty field's hint is drawn grey, a typed number dark: the field's text colour follows the text.
    QLineEdit *edit = dialog.numberBox()->lineEdit();
    // Taken while the field is still empty, for comparison with the colour after typing.
    const QColor hint = edit->palette().color(QPalette::Text);
    // Enabled until the text is first edited, then they follow it.
    QVERIFY(dialog.videoButton()->isEnabled() && dialog.audioButton()->isEnabled());
    // A single space counts as no number, so both buttons go off.
    QTest::keyClicks(dialog.numberBox()->lineEdit(), " ");
    QVERIFY(!dialog.videoButton()->isEnabled() && !dialog.audioButton()->isEnabled());
    // The field now holds " 7"; the leading space does not keep the buttons disabled.
    QTest::keyClicks(dialog.numberBox()->lineEdit(), "7");
    QVERIFY(dialog.videoButton()->isEnabled() && dialog.audioButton()->isEnabled());
    const QColor typed = edit->palette().color(QPalette::Text);
    // qGray() runs from 0 for black to 255 for white, and the hint must be more than 60 levels
    // lighter. A hint of 160 would pass against typed text of 99 but not of 100.
    QVERIFY2(qGray(hint.rgb()) > qGray(typed.rgb()) + 60, qPrintable(hint.name() + " " + typed.name()));
    // Picking a row puts its number, and only the number, into the field.
    dialog.numberBox()->setCurrentIndex(1);
    // Index 1 is the second history entry, the one with a title, and the earlier " 7" must be
    // replaced, not added to.
    QCOMPARE(dialog.numberBox()->currentText(), QStringLiteral("123"));
}

// Joins the same meeting twice, first by the video button and then by the audio button, and
// compares the controller's audio flag after each.
void TstHomeDialogs::joinDialogAudioJoinsAudioOnly()
{
    signIn();
    // The second argument turns on the feature that shows the audio row; without it the audio
    // button would be hidden.
    setFeatures(true, true, true);
    ctl()->clearCalls();
    {
        CJoinConfDlg dialog(QString(), QString(), nullptr);
        dialog.show();
        QVERIFY(dialog.audioButton()->isVisible());
        dialog.numberBox()->setEditText("2002");
        QTest::mouseClick(dialog.videoButton(), Qt::LeftButton);
        QVERIFY(!call()->getAudioModeFlag());
    }
    // Ends the video call and resets the audio flag, so a true value below can only come from the
    // second click.
    leaveIfInCall();
    CJoinConfDlg dialog(QString(), QString(), nullptr);
    dialog.show();
    dialog.numberBox()->setEditText("2002");
    QTest::mouseClick(dialog.audioButton(), Qt::LeftButton);
    QVERIFY(call()->getAudioModeFlag());
    // Counts both joins, since the call records were cleared once, before the first dialog.
    QTRY_COMPARE(ctl()->callCount("joinConference"), 2);
}

// The name row takes 48 and the audio row 56 of the full 422. Hiding one gives 374 or 366, hiding
// both 422 - 48 - 56 = 318.
void TstHomeDialogs::joinDialogRowsFollowTheAccount_data()
{
    QTest::addColumn<bool>("sitename");
    QTest::addColumn<bool>("audioSwitch");
    QTest::addColumn<int>("height");
    QTest::newRow("all rows") << true << true << 422;
    QTest::newRow("no name row") << false << true << 374;
    QTest::newRow("no audio row") << true << false << 366;
    QTest::newRow("neither") << false << false << 318;
}

void TstHomeDialogs::joinDialogRowsFollowTheAccount()
{
    QFETCH(bool, sitename);
    QFETCH(bool, audioSwitch);
    QFETCH(int, height);
    signIn();
    // Applied before the dialog is built. The camera feature stays on, as it plays no part in
    // these rows.
    setFeatures(sitename, audioSwitch, true);
    CJoinConfDlg dialog(QString(), QString(), nullptr);
    dialog.show();
    // baseHeight() is the height before scaling, so the table's numbers hold on any display.
    QCOMPARE(dialog.baseHeight(), height);
    QCOMPARE(dialog.nameEdit()->isVisible(), sitename);
    QCOMPARE(dialog.audioButton()->isVisible(), audioSwitch);
    const double scale = dialog.getScaleFactor();
    // The scaled height is cut to a whole number, not rounded: 366 at a factor of 1.25 is 457.5
    // and gives 457.
    QCOMPARE(dialog.height(), int(height * scale));
}

// ---------------------------------------------------------------------------------------------------------------

void TstHomeDialogs::startDialogStartsWithTheLoginName()
{
    signIn();
    CUserConfigUtils::instance()->setDisplayName("Stored Name");
    ctl()->clearCalls();
    CInitiateConfDlg dialog(nullptr);
    dialog.show();
    // The locked field shows a text in place of a number. That text must not reach the engine,
    // which is given an empty number below.
    QCOMPARE(dialog.numberEdit()->text(), QStringLiteral("Random number"));
    QVERIFY(!dialog.numberEdit()->isEnabled());
    dialog.nameEdit()->clear();
    // Return in the name field starts the meeting, with no click on the start button.
    QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    // The dialog is already hidden, but the launch reaches the engine later and has to be awaited.
    QTRY_COMPARE(ctl()->callCount("launchConference"), 1);
    // The empty field kept the stored name; the meeting started under the signed-in name.
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), QStringLiteral("Stored Name"));
    const std::vector<zvsim::CallRecord> launches = ctl()->calls("launchConference");
    QCOMPARE(int(launches.size()), 1);
    QCOMPARE(QString::fromStdString(launches[0].args.at(0)), QString());
    // The third argument is the name. It is the account's, although the configuration holds
    // "Stored Name".
    QCOMPARE(QString::fromStdString(launches[0].args.at(2)), QStringLiteral("Alice"));
}

void TstHomeDialogs::startDialogRowsAndCamera_data()
{
    QTest::addColumn<bool>("sitename");
    QTest::addColumn<bool>("cameraAllowed");
    QTest::addColumn<int>("height");
    // The name expected in the launch call. The test types "Carol" in both rows, and it may count
    // only where the name row is visible.
    QTest::addColumn<QString>("inCall");
    // The audio row never shows here: 56 less than the form in every case.
    QTest::newRow("name row, camera allowed") << true << true << 366 << "Carol";
    QTest::newRow("no name row, camera not allowed") << false << false << 318 << "Alice";
}

// Runs the start dialog with the name row and camera feature both on or both off, then checks the
// layout, the launch and the stored name.
void TstHomeDialogs::startDialogRowsAndCamera()
{
    QFETCH(bool, sitename);
    QFETCH(bool, cameraAllowed);
    QFETCH(int, height);
    QFETCH(QString, inCall);
    signIn();
    // Fixes the stored camera preference, so that the account's feature alone decides the camera
    // result below.
    CUserConfigUtils::instance()->setDisableCameraOnJoinConfInGeneral(false);
    CUserConfigUtils::instance()->setDisplayName("Stored Name");
    // The audio feature is turned on deliberately: this dialog must keep its audio row hidden even
    // then.
    setFeatures(sitename, true, cameraAllowed);
    ctl()->clearCalls();
    CInitiateConfDlg dialog(nullptr);
    dialog.show();
    QCOMPARE(dialog.baseHeight(), height);
    QCOMPARE(dialog.nameRow()->isVisible(), sitename);
    QVERIFY(!dialog.audioRow()->isVisible());
    // Follows from the preference set above, and holds whether or not the account allows a camera.
    QVERIFY(dialog.cameraBox()->checkState() == Qt::Unchecked);
    // Typed into a hidden field (as a stale value would be), the name must not count.
    dialog.nameEdit()->setText("Carol");
    QTest::mouseClick(dialog.startButton(), Qt::LeftButton);
    QTRY_COMPARE(ctl()->callCount("launchConference"), 1);
    // The box is unchecked in both rows, so the difference comes from the account: without the
    // feature the call starts with the camera off.
    QCOMPARE(call()->cameraEnabled(), cameraAllowed);
    // With the row hidden, the stored name stays untouched and the meeting starts as "Alice".
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), sitename ? QStringLiteral("Carol") : "Stored Name");
    const std::vector<zvsim::CallRecord> launches = ctl()->calls("launchConference");
    QCOMPARE(int(launches.size()), 1);
    QCOMPARE(QString::fromStdString(launches[0].args.at(2)), inCall);
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstHomeDialogs)
#include "tst_homedialogs.moc"
