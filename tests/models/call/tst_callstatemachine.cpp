// The call state machine row by row against the stand-in conference engine, with the window manager showing
// the windows, its error prompts, the refusals that keep a call consistent, and an exit in a running call.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"
#include "support/testmaininloop.h"
#include "support/scenariofixture.h"
#include "custom_controls/cclearline.h"
#include "views/chat/cchatdlg.h"
#include "views/home/cinputpasswordwidget.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/overlays/ocrtextdlg.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using models::CZVSdkManager;
using views::CMainDlgManager;

namespace {

// The expected values in the tests come from this scenario, so a changed number, title or user ID
// has to be changed there too. Meeting 1001 asks for a password, 2002 is hosted by the account
// that signIn() uses, and 3003 makes the caller wait, with a queue of 2 that
// waitingRoomQueuesThenConnects() reads back.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501},
               {"username": "bob", "password": "Bob-Secret-8", "displayName": "Bob", "userId": 502}],
  "meetings": [
    {"number": "1001", "password": "Room-Pass-9", "host": "someone", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "2002", "host": "alice", "title": "Town hall", "participants": [{"name": "P2", "deviceId": 21}]},
    {"number": "3003", "host": "someone", "title": "Lobby", "waitingRoom": true, "waitQueue": 2,
     "participants": [{"name": "P3", "deviceId": 31}]}]})";

// Points at the engine only between createAndKeep() and deleteAndCount(). ctl() looks the control
// up from it on each call, so no test may use ctl() once the exit has deleted the engine.
zv::engine::IZVEngine *g_engine = nullptr;
// Starts at -1 so that the exit test's comparison with 0 fails if deleteAndCount() never ran or
// found no control.
int g_outstandingAtRelease = -1;

// Keeps a copy of the pointer handed to the SDK manager, so the tests script and inspect the same
// engine that the application is using.
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

// The frame count has to be read before deleteZVEngine(), because the control is reached through
// the engine that is about to go.
void deleteAndCount(zv::engine::IZVEngine *engine)
{
    if (zvsim::IZVControl *control = zvsdkTestControl(engine))
        g_outstandingAtRelease = control->framesOutstanding();
    deleteZVEngine(engine);
    g_engine = nullptr;
}

// Filled by the prompt handler set in initTestCase() and emptied in cleanup(), so value(0) is the
// first prompt of the current test or data row.
QStringList g_prompts;

} // namespace

// Qt Test runs the private slots in the order they are declared, and the tests here share one
// engine, one sign-in and the application's singletons. A test may therefore leave its call
// running for cleanup() to end, but one that signs out has to sign in again. The exit test must
// stay last, since it takes down the SDK manager and the engine.
class TstCallStateMachine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void joinConnectsAndShowsTheMeetingWindow();
    void wrongPasswordPromptsAndReentryJoins();
    void instantMeetingTakesItsTitle();
    void endForAllAndHostEnds_data();
    void endForAllAndHostEnds();
    void outgoingPersonToPersonCall();
    void incomingCallRingsAndIsAnswered();
    void invitationRingsAndIsWithdrawn();
    void holdFollowsTheEvent();
    void transferMovesTheCall();
    void waitingRoomQueuesThenConnects();
    void faceCheckInFollowsTheEngine();
    void secondJoinIsRefused();
    void personToPersonCallNeedsANumericUserId_data();
    void personToPersonCallNeedsANumericUserId();
    void errorTablesShowTheirTexts_data();
    void errorTablesShowTheirTexts();
    void reloginDemandLeavesThenSignsOut();
    void exitInACallLeavesWaitsAndReleases();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    void signIn();
    void joinAndConnect(const QString &number, const QString &password = QString());
    void leaveAndWait();
    QList<int> statusesOf(const QSignalSpy &spy) const;
    // A window that was never created, or is already deleted, counts as not visible, so the helper
    // can also be used after a call has ended.
    bool meetingWindowVisible() const
    {
        views::CLayoutBackgroundDlg *meeting = views::CLayoutBackgroundDlg::existingInstance();
        return meeting && meeting->isVisible();
    }
    // The directory is removed when this object is destroyed, so as a member it keeps the scenario
    // and the configuration file in place through all the tests.
    QTemporaryDir m_dir;
};

// The order matters: the scenario and the configuration file are written before the code that
// takes this directory starts, and the engine factory and prompt handler are set before the
// managers are created. If a check fails here, Qt Test runs none of the tests.
void TstCallStateMachine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\nShowDialingNumber=true\n");
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    // Has to come before initSdk(), or the application would get an engine that g_engine does not
    // know. The check of g_engine further down shows that the factory was used.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteAndCount);
    CMainDlgManager::setPromptHandler([](const QString &, const QString &text) { g_prompts << text; });
    CMainDlgManager::instance();
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    QVERIFY(g_engine);
    signIn();
}

// login() only reports whether the attempt was started; the result arrives later as a status, so
// the second check keeps the event loop running until it is LoggedIn. Also called by the relogin
// test to restore the session.
void TstCallStateMachine::signIn()
{
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
}

// Runs after each test and after each data row. It ends a call that the test left running, except
// after the exit test, when the SDK manager is gone and there is nothing left to leave.
void TstCallStateMachine::cleanup()
{
    if (call()->isInConference() && CZVSdkManager::instance())
        leaveAndWait();
    // A join is refused while an earlier request is still running, so the next test may not start
    // before the launch thread is gone.
    QTRY_VERIFY(!call()->launchConfThread());
    g_prompts.clear();
}

// Keeps order and repeats, so a test can compare the whole course of a call at once, such as
// Joining then Connected for a plain join. The spy has to exist before the action, because the
// first status can be set inside the call itself.
QList<int> TstCallStateMachine::statusesOf(const QSignalSpy &spy) const
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).value<enums::CallStatus>();
    return out;
}

// The fourth argument of joinConf() is the call type, 0 for a meeting and 1 for a person. Being
// connected does not yet mean that the launch thread has finished, so both are awaited before the
// caller goes on.
void TstCallStateMachine::joinAndConnect(const QString &number, const QString &password)
{
    call()->joinConf(number, "Alice", password, 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QTRY_VERIFY(!call()->launchConfThread());
}

// Waits for the status and then for the leave thread, so nothing of the old call is still running
// when the caller checks the window or starts another call.
void TstCallStateMachine::leaveAndWait()
{
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(!call()->leaveConfThread());
}

void TstCallStateMachine::joinConnectsAndShowsTheMeetingWindow()
{
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    joinAndConnect("2002");
    QCOMPARE(statusesOf(statuses), (QList<int>{enums::Joining, enums::Connected}));
    QVERIFY(meetingWindowVisible());
    QCOMPARE(call()->getConfNumber(), QStringLiteral("2002"));
    // The sharing information names the meeting and the history keeps it first.
    QTRY_COMPARE(call()->getConfTitle(), QStringLiteral("Town hall"));
    // The newest number stands at the front. On an empty history value(0) gives an empty pair, so
    // the comparison fails instead of reading out of range.
    QCOMPARE(CUserConfigUtils::instance()->getConferenceIds().value(0).first, QStringLiteral("2002"));
    // Leaves here and not in cleanup(), because the hidden window and the cleared running flag can
    // only be checked after the call has ended.
    leaveAndWait();
    QVERIFY(!meetingWindowVisible());
    QVERIFY(!CUserConfigUtils::instance()->getIsConfRunning());
}

void TstCallStateMachine::wrongPasswordPromptsAndReentryJoins()
{
    QSignalSpy shown(call(), &CCallController::sigShowPasswordPrompt);
    call()->joinConf("1001", "Alice", "wrong", 0, 1);
    QTRY_COMPARE(shown.count(), 1);
    // The attempt waits for the user: the status stays where the join put it.
    QCOMPARE(call()->getCallStatus(), enums::Joining);
    views::CInputPasswordWidget *prompt = CMainDlgManager::instance()->passwordPrompt();
    QVERIFY(prompt->isVisible());
    // A close by the window frame cancels, and the prompt is still there for the next wrong password.
    prompt->close();
    // Compared without waiting: closing the prompt has to end the attempt within close() itself.
    QCOMPARE(call()->getCallStatus(), enums::Ended);
    QVERIFY(!prompt->isVisible());
    QVERIFY(CMainDlgManager::instance()->passwordPrompt() == prompt);

    call()->joinConf("1001", "Alice", "wrong", 0, 1);
    QTRY_COMPARE(shown.count(), 2);
    // The launch thread of the refused attempt must be gone first, or the join started by the
    // button would be refused as a second request.
    QTRY_VERIFY(!call()->launchConfThread());
    QTest::keyClicks(prompt->passwordEdit(), "Room-Pass-9");
    // Drops the joins with the wrong password from the record, so the count of one below stands
    // for the re-entry alone.
    ctl()->clearCalls();
    prompt->sureButton()->click();
    QVERIFY(!prompt->isVisible());
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConference");
    QCOMPARE(int(joins.size()), 1);
    // Re-entry joins by number with name type 1 and call type 0.
    QCOMPARE(QString::fromStdString(joins[0].args.at(1)), QStringLiteral("1"));
    QCOMPARE(QString::fromStdString(joins[0].args.at(5)), QStringLiteral("0"));
    QVERIFY(prompt->passwordEdit()->text().isEmpty());
}

// Starts a meeting without a number. The empty number goes to the engine as it is, the title is
// built from the display name, and the call then takes the number the engine assigned, of which
// only the beginning is compared.
void TstCallStateMachine::instantMeetingTakesItsTitle()
{
    ctl()->clearCalls();
    call()->launchConf(QString(), "Alice", 0, 1);
    QCOMPARE(call()->getCallStatus(), enums::Joining);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    const std::vector<zvsim::CallRecord> launches = ctl()->calls("launchConference");
    QCOMPARE(int(launches.size()), 1);
    QCOMPARE(QString::fromStdString(launches[0].args.at(0)), QString());
    QCOMPARE(QString::fromStdString(launches[0].args.at(6)), QStringLiteral("Alice's instant meeting"));
    QCOMPARE(call()->getConfTitle(), QStringLiteral("Alice's instant meeting"));
    QVERIFY(call()->getConfNumber().startsWith(QStringLiteral("77")));
}

// The first column picks the branch in the test body; an empty second column means that no prompt
// may appear at all.
void TstCallStateMachine::endForAllAndHostEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("leave") << "leave" << QString();
    QTest::newRow("end for all") << "terminate" << QString();
    // ShowDialingNumber is on: the meeting's number leads the host's message.
    QTest::newRow("host ends") << "host"
                               << "1001\nMeeting ended or terminated by meeting host(100).";
}

void TstCallStateMachine::endForAllAndHostEnds()
{
    QFETCH(QString, how);
    QFETCH(QString, prompt);
    // Ending for all uses 2002, which the signed-in account hosts. The other rows use 1001, which
    // belongs to someone else.
    joinAndConnect(how == "terminate" ? "2002" : "1001", "Room-Pass-9");
    QSignalSpy waiting(call(), &CCallController::sigShowWaiting);
    if (how == "leave") {
        call()->leaveConf();
        // The second request comes while the first is still being carried out. It must not show
        // the waiting display again, hence the count of one.
        call()->leaveConf();
        QCOMPARE(waiting.count(), 1);
    } else if (how == "terminate") {
        call()->terminateConference();
    } else {
        QVERIFY(ctl()->endByHost());
    }
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(!call()->leaveConfThread());
    QVERIFY(!meetingWindowVisible());
    if (prompt.isEmpty())
        QVERIFY(g_prompts.isEmpty());
    else
        QTRY_COMPARE(g_prompts.value(0), prompt);
}

void TstCallStateMachine::outgoingPersonToPersonCall()
{
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    qv_test::LogCapture log;
    // With call type 1 the status goes to Calling at once, where a meeting would go to Joining,
    // and it passes through P2pConnecting before Connected.
    call()->joinConf("502", "Bob", QString(), 1, 1);
    QCOMPARE(call()->getCallStatus(), enums::Calling);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(statusesOf(statuses), (QList<int>{enums::Calling, enums::P2pConnecting, enums::Connected}));
    // The called side rings back while connecting; a person-to-person call never enters the history.
    QVERIFY(log.contains("zv_app::models::CCallController::playSound"));
    QVERIFY(log.contains("P2p call, do not save conf number to history list:"));
    QCOMPARE(call()->getCallType(), 1);
    QVERIFY(meetingWindowVisible());
}

void TstCallStateMachine::incomingCallRingsAndIsAnswered()
{
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    // In this file true as the second argument leads to IncomingCall and false to
    // IncomingInvitation; a third argument of true withdraws the invitation.
    QVERIFY(ctl()->incoming("1001", true));
    QTRY_COMPARE(call()->getCallStatus(), enums::IncomingCall);
    QVERIFY(meetingWindowVisible());
    QCOMPARE(ctl()->callCount("startAudioPlay") >= 1, true);
    call()->acceptCommingCall();
    // Answering keeps the ringing status until the engine connects.
    QCOMPARE(call()->getCallStatus(), enums::IncomingCall);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(statusesOf(statuses), (QList<int>{enums::IncomingCall, enums::P2pConnecting, enums::Connected}));
}

void TstCallStateMachine::invitationRingsAndIsWithdrawn()
{
    QVERIFY(ctl()->incoming("2002", false));
    QTRY_COMPARE(call()->getCallStatus(), enums::IncomingInvitation);
    QCOMPARE(call()->getConfNumber(), QStringLiteral("2002"));
    QVERIFY(ctl()->incoming("2002", false, true));
    // A withdrawn invitation goes back to Idle and not to Ended, since no call ever took place.
    QTRY_COMPARE(call()->getCallStatus(), enums::Idle);
    QVERIFY(!meetingWindowVisible());
}

void TstCallStateMachine::holdFollowsTheEvent()
{
    joinAndConnect("2002");
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    // Repeated steps are deliberate: each event is reported even when the status stays the same,
    // so five steps must give five signals, with OnHold and Connected each appearing twice in a
    // row.
    for (const char *step : {"hold", "hold", "resume", "resume", "hold"})
        QVERIFY(ctl()->script(std::string(), step, std::string(), 0));
    QTRY_COMPARE(statuses.count(), 5);
    QCOMPARE(statusesOf(statuses),
             (QList<int>{enums::OnHold, enums::OnHold, enums::Connected, enums::Connected, enums::OnHold}));
    QVERIFY(meetingWindowVisible());
}

void TstCallStateMachine::transferMovesTheCall()
{
    joinAndConnect("2002");
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    QVERIFY(ctl()->script(std::string(), "transfer", "1001", 0));
    // More status changes may follow the transfer, so the test waits for at least two and compares
    // just the first two.
    QTRY_VERIFY(statuses.count() >= 2);
    QCOMPARE(statusesOf(statuses).mid(0, 2), (QList<int>{enums::Transferring, enums::Connected}));
    QCOMPARE(call()->getConfNumber(), QStringLiteral("1001"));
    QVERIFY(meetingWindowVisible());
}

void TstCallStateMachine::waitingRoomQueuesThenConnects()
{
    QSignalSpy queue(call(), &CCallController::sigWaitQueue);
    QSignalSpy backgrounds(call(), &CCallController::sigOnWaitingRoomBackgrounds);
    call()->joinConf("3003", "Alice", QString(), 0, 1);
    QTRY_COMPARE(queue.count(), 1);
    QCOMPARE(queue.at(0).at(0).toInt(), 2);
    // The meeting window puts the call in the queue's status when it shows the queue.
    call()->setCallStatus(enums::WaitingQueue);
    QVERIFY(meetingWindowVisible());
    QVERIFY(!CUserConfigUtils::instance()->getIsConfRunning());
    // Allows 10 seconds in place of Qt's default of 5, because the connection comes only after the
    // time spent in the queue.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 10000);
    QVERIFY(backgrounds.count() >= 1);
}

void TstCallStateMachine::faceCheckInFollowsTheEngine()
{
    joinAndConnect("2002");
    // Started before any task was announced: the stop path, status unchanged.
    const int configuredBefore = ctl()->callCount("configureFaceCheck");
    call()->configureFaceCheck(true);
    QCOMPARE(call()->getCallStatus(), enums::Connected);
    // The refusal below is meant for the start, so the stop has to reach the engine first.
    QTRY_COMPARE(ctl()->callCount("configureFaceCheck"), configuredBefore + 1);
    // The notification is itself JSON inside a JSON string, hence the escaped quotes. Its values
    // test the reading: the spaces around the server address must be trimmed, and the name, given
    // as the number 1 and not as text, must be read as an empty string.
    const char *task =
        R"({"type":"start_face_sign","notification":"{\"serverAddress\":\" face.local \",)"
        R"(\"serverPort\":\"443\",\"secretId\":\"s\",\"signature\":\"g\",\"taskId\":\"t\",\"name\":1}"})";
    QVERIFY(ctl()->script(std::string(), "commonInfo", task, 0));
    QTRY_VERIFY(call()->getStartFaceSign());
    QCOMPARE(call()->getFaceSignInfo().serverAddress, QStringLiteral("face.local"));
    QCOMPARE(call()->getFaceSignInfo().name, QString());
    // The engine refuses the configuration: no check-in status.
    {
        qv_test::LogCapture log;
        ctl()->failNext("configureFaceCheck", 5);
        call()->configureFaceCheck(true);
        QTRY_VERIFY(log.contains("face check accepted: false"));
        QCOMPARE(call()->getCallStatus(), enums::Connected);
    }
    // A start followed at once by a stop: the start's late answer does not put the call back in check-in.
    {
        qv_test::LogCapture log;
        call()->configureFaceCheck(true);
        call()->configureFaceCheck(false);
        // The status is checked only after the start's answer has been logged. Checked earlier, it
        // would still be Connected merely because the answer had not arrived.
        QTRY_VERIFY(log.contains("face check accepted: true"));
        QCOMPARE(call()->getCallStatus(), enums::Connected);
    }
    call()->configureFaceCheck(true);
    QTRY_COMPARE(call()->getCallStatus(), enums::FaceCheckIn);
    // A start shows its status only once the engine has accepted it, but a stop takes effect at
    // once, so the next line compares without waiting.
    call()->configureFaceCheck(false);
    QCOMPARE(call()->getCallStatus(), enums::Connected);
}

void TstCallStateMachine::secondJoinIsRefused()
{
    qv_test::LogCapture log;
    ctl()->clearCalls();
    call()->joinConf("2002", "Alice", QString(), 0, 1);
    call()->joinConf("1001", "Alice", "Room-Pass-9", 0, 1);
    // The second request changes nothing: the number, the status and the engine's one join are the first's.
    QCOMPARE(call()->getConfNumber(), QStringLiteral("2002"));
    QVERIFY(log.contains("refused: a join or start request is still running"));
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    QCOMPARE(ctl()->callCount("joinConference"), 1);
    QCOMPARE(call()->getConfNumber(), QStringLiteral("2002"));
}

void TstCallStateMachine::personToPersonCallNeedsANumericUserId_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("calls");
    QTest::newRow("numeric") << "502" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "bob" << false;
    QTest::newRow("zero") << "0" << false;
}

void TstCallStateMachine::personToPersonCallNeedsANumericUserId()
{
    QFETCH(QString, userId);
    QFETCH(bool, calls);
    ctl()->clearCalls();
    // The return value tells whether a call was started. Zero is numeric but is refused like the
    // empty and the lettered ID, and a refusal must show its prompt without reaching the engine.
    QCOMPARE(CMainDlgManager::instance()->p2pCall(userId, "Bob"), calls);
    if (calls) {
        QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
        QCOMPARE(QString::fromStdString(ctl()->calls("joinConference").at(0).args.at(0)), userId);
    } else {
        QCOMPARE(ctl()->callCount("joinConference"), 0);
        QCOMPARE(g_prompts.value(0), QStringLiteral("This contact can not be called: no user ID."));
    }
}

// The type selects the table: 0 engine, 1 server, 2 login, 3 call. Any other type gives the
// fallback text with type and code, so 7 and 12 become 7_12. An empty last column means that the
// error is dropped without a prompt.
void TstCallStateMachine::errorTablesShowTheirTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("arg0");
    QTest::addColumn<QString>("shown");
    QTest::newRow("engine, joinConference") << 0 << "joinConference" << 8 << ""
                                            << "Server unreachable, please try again later(8).";
    // Has the same code 8 as the row above, so only the action decides that this one is dropped.
    // The next row shows that code 17 is shown even for an action other than joinConference.
    QTest::newRow("engine, other action dropped") << 0 << "enableHD" << 8 << ""
                                                  << "";
    QTest::newRow("engine 17 passes the filter") << 0 << "setVideoActive" << 17 << ""
                                                 << "Switch to video mode failed.";
    QTest::newRow("server 1101 with count") << 1 << "x" << 1101 << "3"
                                            << "If login fails 5 times, your account will be locked, you have 3 "
                                               "opportunities(1101).";
    // The text for 1101 needs the number of attempts left. Without that argument the general
    // server text is shown, so the user never sees an unfilled placeholder.
    QTest::newRow("server 1101 without count") << 1 << "x" << 1101 << ""
                                               << "Server error, code: 1101";
    QTest::newRow("server unknown") << 1 << "x" << 9999 << ""
                                    << "Server error, code: 9999";
    QTest::newRow("login table") << 2 << "x" << 10007 << ""
                                 << "Invalid user name or password(10007).";
    QTest::newRow("login 10009 signed in") << 2 << "x" << 10009 << ""
                                           << "Failed to log in(10009).";
    QTest::newRow("call 2015 ignored") << 3 << "x" << 2015 << ""
                                       << "";
    QTest::newRow("call unknown") << 3 << "x" << 5000 << ""
                                  << "Call error, code: 5000";
    QTest::newRow("call without placeholder") << 3 << "x" << 4083 << ""
                                              << "1001\nPanelist room is full. Please contact the host.";
    QTest::newRow("call 4051 with the number") << 3 << "x" << 4051 << ""
                                               << "1001\nThe other party is not online(4051).";
    QTest::newRow("unknown type") << 7 << "x" << 12 << ""
                                  << "Unknown error(7_12)";
}

void TstCallStateMachine::errorTablesShowTheirTexts()
{
    QFETCH(int, type);
    QFETCH(QString, action);
    QFETCH(int, code);
    QFETCH(QString, arg0);
    QFETCH(QString, shown);
    // The call rows expect this number on the first line of their prompt, although no meeting is
    // joined here.
    call()->setConfNumber(QStringLiteral("1001"));
    // A meeting was being joined, not a person called.
    call()->setCallType(0);
    call()->setCallType(0);
    zv::engine::ZVError err;
    err.type = type;
    err.code = code;
    qstrncpy(err.action, action.toUtf8().constData(), sizeof err.action);
    qstrncpy(err.args[0], arg0.toUtf8().constData(), sizeof err.args[0]);
    // The slot is called directly, with no engine event in between, so the prompt can be compared
    // straight away.
    CMainDlgManager::instance()->slotOnError(err);
    if (shown.isEmpty())
        QVERIFY(g_prompts.isEmpty());
    else
        QCOMPARE(g_prompts, QStringList{shown});
    for (const QString &text : qAsConst(g_prompts))
        QVERIFY(!text.contains(QLatin1String("%2")));
    // The table sizes are fixed here so that a lost or doubled entry is noticed. Whoever adds or
    // removes an error text has to adjust the number.
    QCOMPARE(CMainDlgManager::instance()->sdkErrorMessages().size(), 18);
    QCOMPARE(CMainDlgManager::instance()->serverErrorMessages().size(), 120);
    QCOMPARE(CMainDlgManager::instance()->loginErrorMessages().size(), 4);
    QCOMPARE(CMainDlgManager::instance()->callErrorMessages().size(), 45);
}

void TstCallStateMachine::reloginDemandLeavesThenSignsOut()
{
    joinAndConnect("2002");
    QVERIFY(ctl()->script(std::string(), "relogin", "Desk-2", 0));
    QTRY_COMPARE(g_prompts.value(0), QStringLiteral("You have logged in with another device (Desk-2), the current "
                                                    "device has been logged out."));
    // Leave first, then the sign-out; the relogin prompt comes with the login window.
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    // The forced sign-out ends in LoginFailed, not in NotLogin, and its prompt with code 18 comes
    // in addition to the one naming the other device.
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoginFailed);
    QTRY_VERIFY(g_prompts.contains(QStringLiteral("Invalid login, please login again(18).")));
    QVERIFY(!CMainDlgManager::instance()->isReloginNeeded());
    // The logout thread has to finish and the failed status has to be reset before signing in
    // again. The new sign-in is needed because the next test joins a meeting with this session.
    QTRY_VERIFY(!CLoginManager::instance()->logoutThread());
    CLoginManager::instance()->setLoginStatus(enums::NotLogin);
    signIn();
}

void TstCallStateMachine::exitInACallLeavesWaitsAndReleases()
{
    // OpenGL is chosen so that YUV420P rendering is on, as the next line checks, and the
    // application holds on to frames lent by the engine.
    CUserConfigUtils::instance()->m_iEffectiveRenderMode = enums::renderModeIndex(enums::RenderModeType::OpenGL);
    QVERIFY(CZVSdkManager::instance()->enableYUV420PVideoRender());
    joinAndConnect("2002");
    // At least one frame must be held when the exit begins, or the count of zero at the release
    // would prove nothing.
    QTRY_VERIFY(CMainDlgManager::instance()->keptFrameCount() >= 1);
    QSignalSpy exiting(CMainDlgManager::instance(), &CMainDlgManager::sigExitingApp);
    // The chat and caption windows exist from start-up on, without a parent: the exit deletes them too.
    QPointer<QWidget> chat = views::CChatDlg::instance();
    QPointer<QWidget> captions = views::OCRTextDlg::instance();
    qv_test::LogCapture log;
    CMainDlgManager::instance()->exitApp();
    // The second request falls into the running exit and must add nothing: one exit signal and one
    // logout are expected in all.
    CMainDlgManager::instance()->exitApp();
    QTRY_COMPARE(exiting.count(), 1);
    QVERIFY(!CZVSdkManager::instance());
    QCOMPARE(log.count("logout in thread:"), 1);
    QVERIFY(log.contains("leaveConference in thread:"));
    QVERIFY(!call()->leaveConfThread());
    QVERIFY(!call()->launchConfThread());
    QVERIFY(!CMainDlgManager::instance()->logoutThread());
    // Every frame the engine lent went back before it was released.
    QCOMPARE(g_outstandingAtRelease, 0);
    QCOMPARE(CMainDlgManager::instance()->keptFrameCount(), 0);
    QVERIFY(!views::CLayoutBackgroundDlg::existingInstance());
    QVERIFY(!chat && !views::CChatDlg::existing());
    QVERIFY(!captions && !views::OCRTextDlg::existingInstance());
    // Called when the exit has already taken everything down. Nothing is compared afterwards, so
    // this step only asks that the call returns.
    CMainDlgManager::instance()->releaseOnExit();
}

// The generated moc file is included below because the class with Q_OBJECT is declared in this
// source file and not in a header.
QV_TEST_MAIN_IN_EVENT_LOOP(TstCallStateMachine)
#include "tst_callstatemachine.moc"
