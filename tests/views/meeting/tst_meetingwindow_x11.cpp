// The meeting window against the stand-in conference engine on a real X server with a window manager
// (openbox): joining shows it with the meeting's title, a running duration and the meeting information;
// the window manager maximises, restores, minimises and shows it full screen; leaving closes it.
#include "custom_controls/cconferencelabel.h"
#include "models/call/ccallcontroller.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QX11Info>
#include <QTime>
#include <QtTest>

#include <xcb/xcb.h>

using namespace zv_app;
using models::CCallController;
using views::CLayoutBackgroundDlg;

namespace {

// The walk below relies on these values: it joins number 1001 and expects the title Daily both in
// the title bar and on the information card, so a change here must be made there too.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "1001", "host": "alice", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}, {"name": "P2", "deviceId": 12}]}]})";

// True once a window manager has announced itself on the root window.
bool windowManagerRunning()
{
    xcb_connection_t *c = QX11Info::connection();
    if (!c)
        return false;
    const char *name = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks only for an atom that already exists, so a name no client has used yet comes back
    // as XCB_ATOM_NONE and is not created by the question. The caller owns the reply, hence the
    // copy of the atom before the free.
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(strlen(name)), name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t a = atom->atom;
    free(atom);
    if (a == XCB_ATOM_NONE)
        return false;
    // One 32-bit unit is enough, as only the presence of a value counts. A root window without the
    // property still gives a reply, with length 0; a failed request gives null, which the test
    // below and free both accept.
    xcb_get_property_reply_t *prop =
        xcb_get_property_reply(c, xcb_get_property(c, 0, QX11Info::appRootWindow(), a, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool present = prop && xcb_get_property_value_length(prop) > 0;
    free(prop);
    return present;
}

} // namespace

class TstMeetingWindowX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void joinShowsTheWindowAndLeavingClosesIt();

private:
    CCallController *call() const { return CCallController::instance(); }
    // Members are destroyed in reverse order, so the directory handed to the fixture at sign-in
    // outlives both the fixture and the window manager's process.
    QTemporaryDir m_dir;
    QProcess m_wm;
    qv_test::MeetingFixture m_meeting;
};

void TstMeetingWindowX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_wm.setProgram(QStringLiteral("openbox"));
    m_wm.setArguments({QStringLiteral("--sm-disable")});
    m_wm.start();
    QVERIFY2(m_wm.waitForStarted(5000), "openbox did not start");
    // A started process does not manage windows yet; the steps after this need one that does, so
    // the root window is polled until it has announced itself.
    QTRY_VERIFY_WITH_TIMEOUT(windowManagerRunning(), 10000);

    // The render mode and the factory are set before the sign-in, so they are in place before any
    // join can bring up the window.
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    // The window's own behaviour is checked with the least manager; the self-rendered one has its own tests.
    CLayoutBackgroundDlg::setLayoutManagerFactory(
        [](enums::RenderModeType, CLayoutBackgroundDlg *) -> views::ILayoutManager * {
            return new views::CLayoutBasicManageDlg(nullptr);
        });
    qv_test::MeetingSetup setup;
    setup.scenario = kScenario;
    setup.windowManager = true;
    setup.windowManagerEvents = false;
    QCOMPARE(m_meeting.signIn(m_dir.path(), setup), QString());
}

void TstMeetingWindowX11::cleanupTestCase()
{
    // The result is kept and compared last: a failing QCOMPARE returns at once and would skip
    // deleting the window and stopping openbox.
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    m_wm.terminate();
    if (!m_wm.waitForFinished(5000))
        m_wm.kill();
    QCOMPARE(left, QString());
}

// One sequence in which each step starts from the state the last one left. The window and manager
// pointers taken after the join are used to the end, so both objects must survive every change of
// state.
void TstMeetingWindowX11::joinShowsTheWindowAndLeavingClosesIt()
{
    QVERIFY(!CLayoutBackgroundDlg::existingInstance() || !CLayoutBackgroundDlg::existingInstance()->isVisible());
    call()->joinConf("1001", "Alice", QString(), 0, 1);
    QTRY_COMPARE(call()->getCallStatus(), enums::Connected);
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QTRY_COMPARE(dlg->titleLabel()->titleLabel()->text(), QStringLiteral("Daily"));
    QVERIFY(dlg->titleLabel()->titleLabel()->isVisible());
    QVERIFY(!dlg->windowTitle().isEmpty());

    // The cast holds only while the factory set in initTestCase supplies this type of manager.
    auto *manager = dynamic_cast<views::CLayoutBasicManageDlg *>(dlg->layoutManager());
    QVERIFY(manager);
    QTRY_VERIFY(manager->isVisible());
    QTRY_COMPARE(manager->pos(), dlg->managerPosition());
    views::CLayoutBasicTitlebar *bar = manager->basicTitleBar();
    // The clock starts from zero at the join (a loaded machine may already show a second or two) and runs on.
    const QTime start = QTime::fromString(bar->callDuration(), QStringLiteral("hh:mm:ss"));
    // Text that does not parse gives an invalid time and fails here. With "00:00:02" the check
    // passes, and the next line then waits up to 5 s for "00:00:03" or later.
    QVERIFY2(start.isValid() && start < QTime(0, 0, 10), qPrintable(bar->callDuration()));
    QTRY_VERIFY_WITH_TIMEOUT(QTime::fromString(bar->callDuration(), QStringLiteral("hh:mm:ss")) > start, 5000);

    // The information card asks the engine and shows the meeting's facts.
    bar->confInfoButton()->click();
    views::CConferenceInfoWidget *card = dlg->conferenceInfoWidget();
    QVERIFY(card);
    QTRY_VERIFY(card->isVisible());
    // These facts are compared without waiting, so the card must be filled in by the time it is
    // visible.
    QCOMPARE(card->titleLabel()->text(), QStringLiteral("Daily"));
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("label_ConNumber_value"))->text(), QStringLiteral("1001"));
    QVERIFY(card->message().contains(QStringLiteral("Meeting URL for App:https://127.0.0.1/join/1001")));
    QVERIFY(!card->isWaitingDlgVisible());
    card->close();

    // The window manager carries out the states.
    const QRect available = dlg->screen()->availableGeometry();
    dlg->maxButton()->click();
    QTRY_VERIFY(dlg->isMaximized());
    QTRY_COMPARE(dlg->frameGeometry().size(), available.size());
    QTRY_COMPARE(manager->pos(), dlg->managerPosition());
    dlg->restoreButton()->click();
    QTRY_VERIFY(!dlg->isMaximized());
    QTRY_VERIFY(dlg->width() < available.width());
    bar->fullScreenButton()->click();
    QTRY_VERIFY(dlg->isFullScreen());
    // Full screen is measured against the whole screen, where maximising was measured against the
    // area the window manager leaves available.
    QTRY_COMPARE(dlg->geometry(), dlg->screen()->geometry());
    QTRY_COMPARE(manager->geometry(), dlg->geometry());
    bar->fullScreenExitButton()->click();
    QTRY_VERIFY(!dlg->isFullScreen());
    QTRY_VERIFY(dlg->titleBarWidget()->isVisible());
    dlg->minButton()->click();
    QTRY_VERIFY(dlg->isMinimized());
    // Checked without a retry: the manager must already be hidden once the window reports itself
    // minimised.
    QVERIFY(!manager->isVisible());
    dlg->showNormal();
    QTRY_VERIFY(!dlg->isMinimized());
    QTRY_VERIFY(manager->isVisible());

    // Leaving closes the window.
    manager->leaveButton()->click();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(!dlg->isVisible());
    QVERIFY(!manager->isVisible());
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstMeetingWindowX11)
#include "tst_meetingwindow_x11.moc"
