// The call cards in a running client against the stand-in conference engine on an X server: the waiting room
// holds the call and fades in the server's picture until the host admits it, a queued join shows its place, an
// incoming call rings and is answered or declined (once), an invitation is accepted, the user's own call rings
// back until the peer answers, and the audio-only panel takes the video area and gives it back.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/scenariofixture.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/cards/callinvitewidget.h"
#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/cards/callwaitingwidget.h"
#include "views/cards/caudiomodebutton.h"
#include "views/cards/caudiomodewidget.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CLoginManager;
using models::CZVSdkManager;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;

namespace {

// The meetings cover four ways in: 3001 holds the call and admits it after 4000 ms, 3002 queues it
// at place 3 and admits it after 3000 ms, 3003 holds it with an admit delay of -1 so that only
// hanging up ends it, and 4001 has no waiting room. The background's file name must match the
// picture that initTestCase saves in the temporary directory.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501},
               {"username": "bob", "password": "Bob-Secret-7", "displayName": "Bob Stone", "userId": 502,
                "deviceId": 77}],
  "meetings": [
    {"number": "3001", "host": "bob", "title": "Held", "waitingRoom": true, "holdInWaitingRoom": true,
     "waitingRoomBackground": "@DIR@/server-background.png", "admitAfterMs": 4000,
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "3002", "host": "bob", "title": "Queued", "waitingRoom": true, "waitQueue": 3, "admitAfterMs": 3000,
     "participants": [{"name": "P1", "deviceId": 11}]},
    {"number": "3003", "host": "bob", "title": "Never admitted", "waitingRoom": true, "holdInWaitingRoom": true,
     "admitAfterMs": -1},
    {"number": "4001", "host": "bob", "title": "Review",
     "participants": [{"name": "P1", "deviceId": 11}, {"name": "P2", "deviceId": 12}]}]})";

// Set by the factory below when the client creates its engine, and null until then. The client
// also gets this pointer and destroys the engine through deleteZVEngine, so nothing here deletes
// it.
zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

// Reaches the control side of the same engine instance that the client runs on, so a test can
// inject calls and failures and read back which engine functions the client called. Use it only
// after initTestCase has checked g_engine.
zvsim::IZVControl *ctl()
{
    return zvsdkTestControl(g_engine);
}

// Needs an exact match of position and size, not mere overlap, so a card that kept an old geometry
// after a resize fails. A null card gives false, which lets QTRY_VERIFY poll it without a crash.
bool visibleOver(QWidget *card, const QRect &area)
{
    return card && card->isVisible() && card->geometry() == area;
}

} // namespace

// The tests share one engine, one login and one meeting window, and QtTest runs the slots in the
// order they are declared. Each test therefore starts from what cleanup() leaves behind: no call
// running and the engine idle.
class TstCallCardsEngineX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void waitingRoomHoldsThenAdmits();
    void waitingRoomHangsUp();
    void queuedJoinShowsItsPlace();
    void incomingCallIsAnswered();
    void incomingCallIsDeclinedOnce();
    void invitationIsAccepted();
    void ownCallRingsBackUntilAnswered();
    void audioPanelTakesTheVideoAndGivesItBack();

private:
    CCallController *call() const { return CCallController::instance(); }
    CLayoutBackgroundDlg *window() const { return CLayoutBackgroundDlg::existingInstance(); }
    // Null when the window doesn't exist or its layout manager is of another type. initTestCase
    // checks it once, and the tests then dereference it without a check.
    CLayoutManageDlg *manager() const
    {
        return window() ? dynamic_cast<CLayoutManageDlg *>(window()->layoutManager()) : nullptr;
    }
    void leaveIfInCall();
    QTemporaryDir m_dir;
};

// The order matters: the scenario, the configuration, the render mode and the engine factory are
// all in place before the SDK is initialised, and the window is built only after login. A failed
// check here makes QtTest skip every test.
void TstCallCardsEngineX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QImage background(640, 360, QImage::Format_RGB32);
    // The waiting room test looks for this colour in the grabbed card, so change the two together.
    background.fill(QColor(0, 160, 80));
    QVERIFY(background.save(m_dir.filePath("server-background.png")));
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\n");
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    // The factory must be registered before the manager initialises the SDK, or createAndKeep
    // would not run and g_engine would stay null.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    CLoginManager::instance()->initZVSdkManagerInstance();
    CLoginManager::instance()->initConnectionsOfZVSdkManagerRelated();
    CLoginManager::instance()->initSdk();
    QVERIFY(g_engine);
    // The return value only tells that the login was started; the logged-in status is polled for
    // afterwards.
    QVERIFY(CLoginManager::instance()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(CLoginManager::instance()->getLoginStatus(), enums::LoggedIn);
    views::CMainDlgManager::instance()->initConnect();
    // The meeting window is built once; the tests share it as the program does.
    CLayoutBackgroundDlg::instance();
    QVERIFY(manager());
}

// Any status other than Idle and Ended counts as a call, so a ringing, queued or held call is left
// as well. A failed wait returns from this helper only, and the caller carries on.
void TstCallCardsEngineX11::leaveIfInCall()
{
    const int status = call()->getCallStatus();
    if (status != enums::Idle && status != enums::Ended) {
        call()->leaveConf();
        QTRY_VERIFY_WITH_TIMEOUT(call()->getCallStatus() == enums::Ended || call()->getCallStatus() == enums::Idle,
                                 10000);
    }
    // Checked even when no call was left here, because a test may have ended its own call while
    // the leave thread is still at work. The next join must not overlap with it.
    QTRY_VERIFY(!call()->leaveConfThread());
}

void TstCallCardsEngineX11::cleanup()
{
    leaveIfInCall();
    // The audio panel test arms a failure with code 5. If it stops before using that up, setting 0
    // here keeps the failure from reaching a later test.
    ctl()->failNext("setVideoActive", 0);
    QVERIFY(ctl()->waitIdle());
}

void TstCallCardsEngineX11::cleanupTestCase()
{
    // The call has to be over before the engines are released. The window goes last, through
    // existingInstance(), so that none is created just to be deleted; deleting null is harmless if
    // setup stopped early.
    leaveIfInCall();
    views::CMainDlgManager::instance()->releaseEngines();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    delete CLayoutBackgroundDlg::existingInstance();
}

void TstCallCardsEngineX11::waitingRoomHoldsThenAdmits()
{
    call()->joinConf("3001", "Alice", QString(), 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::OnHold, 10000);
    views::CallWaitingRoomWidget *room = manager()->callWaitingRoomWidget();
    QTRY_VERIFY(visibleOver(room, manager()->videoAreaGeometry()));
    QCOMPARE(room->textLabel()->text(), QStringLiteral("Please hold on, the host is about to permit you to join."));
    QVERIFY(room->hangUpArea()->isVisible());
    // The server's picture arrives and fades in over the built-in one until only it shows.
    QTRY_VERIFY(room->hasServerBackground());
    QTRY_COMPARE_WITH_TIMEOUT(room->fadeProgress(), 100.0, 10000);
    QVERIFY(!room->isFading());
    const QImage shown = room->grab().toImage();
    const QColor centre = shown.pixelColor(6, 6);
    // The sampled pixel lies near the top left corner, away from the label and button. The
    // tolerance accepts green from 149 to 171 and red up to 11, which allows for scaling and
    // rendering differences from the saved (0, 160, 80).
    QVERIFY2(qAbs(centre.green() - 160) < 12 && centre.red() < 12, qPrintable(centre.name()));
    // The host admits the call: the card goes and the meeting runs.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 15000);
    QVERIFY(!room->isVisible());
    // The end of the call takes the server's picture away for the next waiting room.
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(!room->hasServerBackground());
    // Progress runs from 0 to 100, and it must drop from 100 back to 0 so that the next server
    // picture fades in from the start.
    QCOMPARE(room->fadeProgress(), 0.0);
}

void TstCallCardsEngineX11::waitingRoomHangsUp()
{
    call()->joinConf("3003", "Alice", QString(), 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::OnHold, 10000);
    views::CallWaitingRoomWidget *room = manager()->callWaitingRoomWidget();
    QTRY_VERIFY(room->isVisible());
    // Closed by the window manager, the card hides and comes back with the manager's next show.
    QPointer<views::CallWaitingRoomWidget> guard(room);
    QVERIFY(room->close());
    // Deferred deletes are delivered here explicitly. If closing had scheduled the card for
    // deletion, it would be destroyed now and the guard would turn null, instead of the fault
    // showing up at some later point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    manager()->hide();
    manager()->show();
    QTRY_VERIFY(room->isVisible());
    QTest::mouseClick(room->hangUpButton(), Qt::LeftButton);
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QVERIFY(!room->isVisible());
}

void TstCallCardsEngineX11::queuedJoinShowsItsPlace()
{
    call()->joinConf("3002", "Alice", QString(), 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::WaitingQueue, 10000);
    views::CallWaitingWidget *card = window()->callWaitingWidget();
    QTRY_VERIFY(visibleOver(card, window()->callCardGeometry()));
    // The 3 comes from waitQueue of meeting 3002.
    QCOMPARE(card->peopleNumberLabel()->text(), QStringLiteral("Waiting...# 3 now"));
    QVERIFY(card->peopleNumberLabel()->isVisible());
    QVERIFY(!card->meetingNumberLabel()->isVisible());
    // The card follows the window.
    window()->resize(window()->width() - 40, window()->height() - 30);
    QTRY_VERIFY(visibleOver(card, window()->callCardGeometry()));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 15000);
    QVERIFY(!card->isVisible());
    QCOMPARE(card->peopleNumberLabel()->text(), QString());
}

void TstCallCardsEngineX11::incomingCallIsAnswered()
{
    // The second argument picks the kind of ring: true leads to IncomingCall and a card with
    // isP2p() set, false to IncomingInvitation.
    QVERIFY(ctl()->incoming("4001", true));
    QTRY_COMPARE(call()->getCallStatus(), enums::IncomingCall);
    views::CallInviteWidget *card = window()->callInviteWidget();
    QTRY_VERIFY(visibleOver(card, window()->callCardGeometry()));
    QVERIFY(!window()->callWaitingWidget()->isVisible());
    QCOMPARE(card->inviterLabel()->text(), QStringLiteral("bob"));
    QCOMPARE(card->inviteInfoLabel()->text(), QStringLiteral("is inviting you"));
    QVERIFY(card->isP2p());
    QTest::mouseClick(card->answerButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 10000);
    QVERIFY(!card->isVisible());
    // The call log isn't cleared in this test, so the count also covers the tests before it. A
    // test that declines a call must run later or clear the log.
    QCOMPARE(ctl()->callCount("declineIncommingCall"), 0);
}

void TstCallCardsEngineX11::incomingCallIsDeclinedOnce()
{
    views::CallInviteWidget *card = window()->callInviteWidget();
    QPointer<views::CallInviteWidget> guard(card);
    // A window-manager close during one ring only hides the card; the next ring shows the same card.
    QVERIFY(ctl()->incoming("4001", true));
    QTRY_VERIFY(card->isVisible());
    QVERIFY(card->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard);
    // With the third argument true the ring is withdrawn, and the status falls back to Idle
    // without a click.
    QVERIFY(ctl()->incoming("4001", true, true));
    QTRY_COMPARE(call()->getCallStatus(), enums::Idle);

    // Drops what earlier tests and the first ring recorded, so the counts below belong to the
    // second ring alone.
    ctl()->clearCalls();
    QVERIFY(ctl()->incoming("4001", true));
    QTRY_VERIFY(visibleOver(card, window()->callCardGeometry()));
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    // The second click comes before the status is waited for, as a double click would. It must not
    // send a second decline.
    QTest::mouseClick(card->hangUpButton(), Qt::LeftButton);
    QTRY_COMPARE(call()->getCallStatus(), enums::Idle);
    QVERIFY(!card->isVisible());
    // The decline may still be on its way to the engine when the status is already Idle, so the
    // log is read only once the engine has nothing left to do.
    QVERIFY(ctl()->waitIdle());
    const auto declines = ctl()->calls("declineIncommingCall");
    QCOMPARE(int(declines.size()), 1);
    QCOMPARE(declines.front().args.at(0), std::string("4001"));
    QCOMPARE(ctl()->callCount("joinConference"), 0);
}

void TstCallCardsEngineX11::invitationIsAccepted()
{
    QVERIFY(ctl()->incoming("4001", false));
    QTRY_COMPARE(call()->getCallStatus(), enums::IncomingInvitation);
    views::CallInviteWidget *card = window()->callInviteWidget();
    QTRY_VERIFY(visibleOver(card, window()->callCardGeometry()));
    // The waiting card that the ringing status showed gives way to the invitation.
    QVERIFY(!window()->callWaitingWidget()->isVisible());
    QCOMPARE(card->inviteInfoLabel()->text(), QStringLiteral("is inviting you to join the meeting 4001"));
    QVERIFY(!card->isP2p());
    QTest::mouseClick(card->answerButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 10000);
    QVERIFY(!card->isVisible());
    QCOMPARE(call()->getConfNumber(), QStringLiteral("4001"));
}

void TstCallCardsEngineX11::ownCallRingsBackUntilAnswered()
{
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    // The name is set before the join because the ring-back card shows it; the join itself passes
    // only the user name bob.
    call()->setP2pName(QStringLiteral("Bob Stone"));
    call()->joinConf("bob", QString(), QString(), 1, 1);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::P2pConnecting, 10000);
    views::CallP2pWidget *card = manager()->callP2pWidget();
    // This card covers the video area inside the layout manager, like the waiting room, while the
    // queue and invitation cards belong to the window and use its callCardGeometry().
    QTRY_VERIFY(visibleOver(card, manager()->videoAreaGeometry()));
    QCOMPARE(card->nameLabel()->text(), QStringLiteral("Bob Stone"));
    // The peer answers: the ring-back card goes.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 10000);
    QVERIFY(!card->isVisible());
}

void TstCallCardsEngineX11::audioPanelTakesTheVideoAndGivesItBack()
{
    call()->joinConf("4001", "Alice", QString(), 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 10000);
    QTRY_VERIFY(manager()->isVisible());
    const enums::LayoutModeType before = manager()->layoutMode();
    views::CAudioModeWidget *panel = manager()->audioModeWidget();
    ctl()->clearCalls();
    manager()->slotChangeAudioMode();
    // Compared without polling: the slot must switch the mode and show the panel before it
    // returns. Only the engine's log needs the wait that follows.
    QCOMPARE(manager()->layoutMode(), enums::AUDIO_ONLY_MODE);
    QVERIFY(visibleOver(panel, manager()->videoAreaGeometry()));
    QVERIFY(ctl()->waitIdle());
    QCOMPARE(ctl()->calls("setVideoActive").back().args.at(0), std::string("0"));

    // The engine refuses to resume video: the panel stays and the mode with it.
    ctl()->failNext("setVideoActive", 5);
    QTest::mouseClick(panel->exitButton(), Qt::LeftButton);
    QCOMPARE(manager()->layoutMode(), enums::AUDIO_ONLY_MODE);
    QVERIFY(panel->isVisible());
    // Accepted: the panel goes and the mode from before comes back.
    QTest::mouseClick(panel->exitButton(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(manager()->layoutMode(), before);
    QVERIFY(ctl()->waitIdle());
    // Entering audio mode sent "0" and leaving it sends "3". The last entry is the one that
    // counts, since the refused attempt may be in the log too.
    QCOMPARE(ctl()->calls("setVideoActive").back().args.at(0), std::string("3"));

    // The end of the call in audio mode takes the panel away and leaves video mode for the next call.
    manager()->slotChangeAudioMode();
    QVERIFY(panel->isVisible());
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QVERIFY(!panel->isVisible());
    QVERIFY(manager()->layoutMode() != enums::AUDIO_ONLY_MODE);
}

// The class is declared in a source file with Q_OBJECT, so the moc output has to be included
// below, after the full class definition.
QV_TEST_MAIN_IN_EVENT_LOOP(TstCallCardsEngineX11)
#include "tst_callcards_engine_x11.moc"
