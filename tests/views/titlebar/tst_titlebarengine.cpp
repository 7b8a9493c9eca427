// The title bar, status strip, warning banner, statistics window and More menu in a meeting of the stand-in
// engine, inside the self-rendered layout manager of the meeting window: what the meeting scripts, they show.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/titlebar/cmenumorewidget.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;
using views::CMediaStatisticsDlg;
using views::CMenuMoreWidget;

namespace {

// Joins one scripted meeting and checks that the title bar, status strip, warning banner,
// statistics window and More menu show what the engine reports. A test sends an event through
// control()->script(), and the QTRY checks run the event loop until the widgets have followed. The
// slots share the same call, meeting window and layout manager, so state left by one test is there
// for the next. initTestCase has to join first, and callEndPutsEverythingAway has to stay last
// because it leaves the call the others need.
const char *kScenario = R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [{"number": "3003", "host": "alice", "title": "Weekly review",
     "participants": [{"name": "Ada", "deviceId": 11}, {"name": "Bruno", "deviceId": 12}]}]})";

// Gives one entry for each row, top to bottom. A cell without an item becomes an empty string, so
// a missing cell fails the caller's comparison instead of being dereferenced or skipped.
QStringList column(QTableWidget *t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

} // namespace

class TstTitlebarEngine : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void networkQualityFollowsTheEngine();
    void meetingInfoFollowsTheSharingInformation();
    void recordingAndLiveMarksFollowTheMeeting();
    void registrationLossShowsTheBanner();
    void statisticsShowTheEnginesStreams();
    void statisticsRefreshOnlyWhileShown();
    void moreMenuAsksTheEngineBeforeTheOwnerHears();
    void callEndPutsEverythingAway();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    // Null when there is no meeting window or when its layout manager is of another type.
    // initTestCase checks this once, and the tests then use the result without asking again.
    CLayoutManageDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutManageDlg *>(dlg->layoutManager()) : nullptr;
    }
    // Needs manager() to be non-null. Qt Test runs no test slot after a failed initTestCase, so
    // the check there covers the callers.
    views::CLayoutTitlebarDlg *bar() const { return manager()->titlebarDlg(); }
    CMediaStatisticsDlg *openStatistics();
    // Runs the timer's slot directly, so a test need not wait for a tick. The call is made by name
    // in the same thread, so the table is up to date on return, and a renamed slot shows up as a
    // failed QVERIFY. That failure returns from this helper only; the calling test carries on.
    void refresh(CMediaStatisticsDlg *dlg)
    {
        QVERIFY(QMetaObject::invokeMethod(dlg, "slotOnTimerRefreshStatisticsStats"));
    }

    // Declared before m_meeting, so it is destroyed after it and the directory outlasts the
    // fixture that was given its path.
    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
};

void TstTitlebarEngine::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // As the program's start-up decides: it ends through its exit sequence, never because a window closed.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Set before join(), so that it already holds when the meeting brings up its window.
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = kScenario;
    setup.appConfig = "ShowConfInformation=true\n";
    // Must be the number of a meeting in kScenario.
    setup.meetingNumber = QStringLiteral("3003");
    setup.windowManager = true;
    // join() returns an error text, empty on success. Comparing it, rather than testing it, prints
    // the reason when joining fails.
    QCOMPARE(m_meeting.join(m_dir.path(), setup), QString());
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    dlg->setGeometry(dlg->screen()->geometry());
    QVERIFY(manager());
    QTRY_VERIFY(manager()->isVisible());
    manager()->showToolbarAndTitlebar();
}

void TstTitlebarEngine::cleanupTestCase()
{
    // The result is kept and compared last: a failing QCOMPARE returns at once and would skip the
    // delete.
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    QCOMPARE(left, QString());
}

void TstTitlebarEngine::networkQualityFollowsTheEngine()
{
    QVERIFY(!bar()->leftWidget()->isHidden());
    QVERIFY(control()->script("", "networkQuality", "2"));
    QTRY_COMPARE(bar()->networkQuality(), 2);
    // The fraction is cut off, not rounded: 4.7 shows level 4, not 5.
    QVERIFY(control()->script("", "networkQuality", "4.7"));
    QTRY_COMPARE(bar()->networkQuality(), 4);
    // Level 1 is the lowest shown, so a reported 0 becomes 1 and gets the level 1 icon.
    QVERIFY(control()->script("", "networkQuality", "0"));
    QTRY_COMPARE(bar()->networkQuality(), 1);
    QCOMPARE(bar()->networkQualityButton()->styleSheet(),
             QStringLiteral("image: url(:/resources/images/icon_call_quality_level1.svg)"));
}

void TstTitlebarEngine::meetingInfoFollowsTheSharingInformation()
{
    // The engine sent the meeting's sharing information when the call connected.
    QTRY_VERIFY(!bar()->conferenceButton()->isHidden());
    QVERIFY(!bar()->conferenceTextButton()->isHidden());
    // The part after the bar decides about the conference button alone: with false it hides while
    // the text button stays, with true it comes back.
    QVERIFY(control()->script("", "sharingInfo", "Weekly review|false"));
    QTRY_VERIFY(bar()->conferenceButton()->isHidden());
    QVERIFY(!bar()->conferenceTextButton()->isHidden());
    QVERIFY(control()->script("", "sharingInfo", "Weekly review|true"));
    QTRY_VERIFY(!bar()->conferenceButton()->isHidden());
}

// The strip carries one mark at a time. Going live replaces the recording mark, and the end of
// recording clears the live mark as well.
void TstTitlebarEngine::recordingAndLiveMarksFollowTheMeeting()
{
    views::CLayoutStatusDlg *strip = manager()->statusDlg();
    QVERIFY(control()->script("", "recording", "1"));
    QTRY_VERIFY(strip->isRecording());
    QVERIFY(!strip->isLiveOn());
    QTRY_VERIFY(strip->isVisible());
    QVERIFY(strip->recordArea()->isVisible());

    QVERIFY(control()->script("", "live", "1"));
    QTRY_VERIFY(strip->isLiveOn());
    QVERIFY(!strip->isRecording());
    QVERIFY(strip->liveArea()->isVisible());
    QVERIFY(strip->recordArea()->isHidden());

    QVERIFY(control()->script("", "recording", "0"));
    QTRY_VERIFY(!strip->isLiveOn());
    QVERIFY(!strip->isRecording());
    // Other content may keep the strip up, so the rule checked is that it is visible exactly when
    // it has something to show.
    QCOMPARE(strip->isVisible(), strip->hasContent());
}

void TstTitlebarEngine::registrationLossShowsTheBanner()
{
    views::CLayoutWarningDlg *banner = manager()->warningDlg();
    QVERIFY(banner->isHidden());
    QVERIFY(control()->script("", "unregister"));
    QTRY_VERIFY(banner->isVisible());
    // A window of its own under the title bar, from the meeting window's left edge and as wide as the video area.
    QVERIFY(banner->isWindow());
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    // With the manager's top at 30 and a visible title bar 48 high, the banner belongs at 78; with
    // the bar hidden, at 30.
    const int top = manager()->geometry().top() + (bar()->isVisible() ? bar()->height() : 0);
    QCOMPARE(banner->geometry().topLeft(), QPoint(dlg->geometry().left(), top));
    QCOMPARE(banner->width(), manager()->width());

    banner->closeButton()->click();
    QVERIFY(banner->isHidden());
    manager()->showToolbarAndTitlebar();
    QVERIFY(banner->isHidden()); // closed by the user: stays away

    // A new loss of registration overrides the user's earlier closing of the banner.
    QVERIFY(control()->script("", "unregister"));
    QTRY_VERIFY(banner->isVisible());
    QVERIFY(control()->script("", "register"));
    QTRY_VERIFY(banner->isHidden());
    // Bringing the bars up must not revive a banner that the regained registration has put away.
    manager()->showToolbarAndTitlebar();
    QVERIFY(banner->isHidden());
}

// Opens the window the way a user does, through the network quality button. click() delivers its
// signal before it returns, so the manager can be asked straight away; callers check the result
// for null.
CMediaStatisticsDlg *TstTitlebarEngine::openStatistics()
{
    manager()->showToolbarAndTitlebar();
    bar()->networkQualityButton()->click();
    return manager()->mediaStatisticsDlg();
}

void TstTitlebarEngine::statisticsShowTheEnginesStreams()
{
    CMediaStatisticsDlg *dlg = openStatistics();
    QVERIFY(dlg);
    QVERIFY(dlg->isVisible());
    QVERIFY(dlg->isRefreshTimerActive());
    zv::engine::ZVStats stats;
    // Taken before any scripting: this stream count is the baseline for the row counts below,
    // including the one after the reset.
    QVERIFY(CZVSdkManager::instance()->getStats(stats));
    // Rows 0 and 1 are read below, so two streams are the least this test can work with.
    QVERIFY(stats.streams_size >= 2);
    QTableWidget *t = dlg->table();
    QCOMPARE(t->rowCount(), int(stats.streams_size));
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("Audio Out"));
    QCOMPARE(t->item(0, 1)->text(), QStringLiteral("OPUS"));
    QCOMPARE(t->item(1, 0)->text(), QStringLiteral("Audio In"));
    // Fitted at the scale of the screen it is on.
    const auto fitted = [dlg](int rows) {
        return CMediaStatisticsDlg::fittedHeight(rows, dlg->titleBar()->height(), dlg->getScaleFactor());
    };
    QCOMPARE(dlg->height(), fitted(int(stats.streams_size)));
    // The fitted height holds every row.
    QTRY_VERIFY(!t->verticalScrollBar()->isVisible());

    // Each value returns as cell text: 12 lost at 0.83 reads "12(0.8%)", encrypted=0 reads "Not
    // encrypted" and a delay of 0.4 reads "0". content=1 adds one stream, which lands in the last
    // row.
    QVERIFY(control()->script("", "statistics", "lost=12,loss=0.83,encrypted=0,delay=0.4,content=1"));
    // The script has to be worked off first, since refresh() reads the statistics once and does
    // not retry.
    QVERIFY(control()->waitIdle());
    refresh(dlg);
    QCOMPARE(t->rowCount(), int(stats.streams_size) + 1);
    for (const QString &cell : column(t, 6))
        QCOMPARE(cell, QStringLiteral("12(0.8%)"));
    for (const QString &cell : column(t, 7))
        QCOMPARE(cell, QStringLiteral("Not encrypted"));
    for (const QString &cell : column(t, 8))
        QCOMPARE(cell, QStringLiteral("0"));
    const int last = t->rowCount() - 1;
    QCOMPARE(t->item(last, 0)->text(), QStringLiteral("Content In"));
    QCOMPARE(t->item(last, 4)->text(), QStringLiteral("1080p"));

    // An engine that states more entries than its record holds gets 32 rows, and the window its largest height.
    QVERIFY(control()->script("", "statistics", "count=40"));
    QVERIFY(control()->waitIdle());
    refresh(dlg);
    QCOMPARE(t->rowCount(), 32);
    QCOMPARE(dlg->height(), fitted(32));
    QCOMPARE(dlg->height(), fitted(12)); // more than twelve rows scroll
    QTRY_VERIFY(t->verticalScrollBar()->isVisible());
    QVERIFY(t->item(31, 0));

    // A failed read leaves the table as it was.
    QVERIFY(control()->script("", "statistics", "reset"));
    QVERIFY(control()->waitIdle());
    // The reset is already in force, so a successful read would shrink the table; 32 rows
    // afterwards show that the failed one changed nothing. The event loop does not run between
    // here and refresh(), so the window's timer cannot use up the failure.
    control()->failNext("getStats", 5);
    refresh(dlg);
    QCOMPARE(t->rowCount(), 32);
    QCOMPARE(dlg->height(), fitted(32));
    // The failure applied to one read only, so this one succeeds and returns to the baseline
    // count.
    refresh(dlg);
    QCOMPARE(t->rowCount(), int(stats.streams_size));
}

void TstTitlebarEngine::statisticsRefreshOnlyWhileShown()
{
    CMediaStatisticsDlg *dlg = openStatistics();
    QVERIFY(dlg);
    QTableWidget *t = dlg->table();
    QVERIFY(t->rowCount() > 0);
    dlg->hide();
    QVERIFY(!dlg->isRefreshTimerActive());
    QVERIFY(t->item(0, 0) == nullptr); // cells emptied
    // Empties the journal so that the count below covers show() alone.
    control()->clearCalls();
    dlg->show();
    // At once, not at the next tick.
    QVERIFY(control()->callCount("getStats") >= 1);
    QVERIFY(t->item(0, 0));
    QVERIFY(dlg->isRefreshTimerActive());

    // Closing on the Linux desktops deletes the window; the manager forgets it and opens a new one next time.
    QPointer<CMediaStatisticsDlg> closed(dlg);
    QSignalSpy closing(dlg, &CMediaStatisticsDlg::sigClose);
    // sigClose arrives during the click, but the window is deleted later, hence the plain count
    // and then the waiting check on the guarded pointer.
    dlg->closeButton()->click();
    QCOMPARE(closing.count(), 1);
    QTRY_VERIFY(!closed);
    QVERIFY(!manager()->mediaStatisticsDlg());
    // Closing it leaves the start-up's decision alone.
    QVERIFY(!QApplication::quitOnLastWindowClosed());
    QVERIFY(openStatistics());
}

void TstTitlebarEngine::moreMenuAsksTheEngineBeforeTheOwnerHears()
{
    auto *menu = new CMenuMoreWidget(1.0);
    QPointer<CMenuMoreWidget> alive(menu);
    // The flags go by position, so a changed parameter order would offer other entries without a
    // compile error.
    menu->setItemsVisible(false, true, true, false, false, false, false, false, false, true, true);
    // The stand-in's local video is active: the entry offers the audio mode.
    QVERIFY(menu->videoActiveAtRebuild() != 0);
    QCOMPARE(qobject_cast<QPushButton *>(menu->item(CMenuMoreWidget::AudioMode))->text(), QStringLiteral("Audio Mode"));

    control()->clearCalls();
    // -1 means the signal never came, 0 that the owner heard before the engine was asked, and 1
    // that the engine was asked first, which is the order wanted.
    int unmuteRequestsAtSignal = -1, hostRequestsAtSignal = -1;
    connect(menu, &CMenuMoreWidget::signal_clicked_requestSpeak, this,
            [&]() { unmuteRequestsAtSignal = control()->callCount("requestRemoteUnmute"); });
    connect(menu, &CMenuMoreWidget::signal_clicked_showHostRequest, this,
            [&]() { hostRequestsAtSignal = control()->callCount("requestConferenceHoster"); });
    menu->show();
    qobject_cast<QPushButton *>(menu->item(CMenuMoreWidget::RequestSpeak))->click();
    QTRY_COMPARE(unmuteRequestsAtSignal, 1);
    QCOMPARE(control()->calls("requestRemoteUnmute").front().args.front(), std::string("true"));
    menu->show();
    qobject_cast<QPushButton *>(menu->item(CMenuMoreWidget::HostRequest))->click();
    QCOMPARE(hostRequestsAtSignal, 1);

    // The statistics entry, wired as an owner wires it, opens the window.
    if (CMediaStatisticsDlg *open = manager()->mediaStatisticsDlg())
        open->hide();
    // A window left open by an earlier test was hidden just above, so finding it visible after the
    // click proves that the entry opened it.
    connect(menu, &CMenuMoreWidget::signal_clicked_showMediaStatistics, manager(),
            &CLayoutManageDlg::showMediaStatisticsDlg);
    menu->show();
    qobject_cast<QPushButton *>(menu->item(CMenuMoreWidget::Statistics))->click();
    QVERIFY(menu->isHidden());
    QVERIFY(manager()->mediaStatisticsDlg());
    QVERIFY(manager()->mediaStatisticsDlg()->isVisible());
    // Closing deletes the menu, though not at once, so the guarded pointer is polled.
    menu->close();
    QTRY_VERIFY(!alive);
}

void TstTitlebarEngine::callEndPutsEverythingAway()
{
    // Guarded, because the end of the call deletes the window and a plain pointer would dangle.
    QPointer<CMediaStatisticsDlg> dlg = openStatistics();
    QVERIFY(dlg);
    // Brings the banner up first; otherwise finding it hidden after the call would prove nothing.
    QVERIFY(control()->script("", "unregister"));
    QTRY_VERIFY(manager()->warningDlg()->isVisible());
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(!dlg);
    QVERIFY(manager()->warningDlg()->isHidden());
    // Being hidden is not enough: the banner's own wish to show must be gone too.
    QVERIFY(!manager()->warningDlg()->needShow());
    QVERIFY(bar()->conferenceButton()->isHidden());
    QVERIFY(bar()->conferenceTextButton()->isHidden());
    QVERIFY(bar()->leftWidget()->isHidden());
    QVERIFY(!manager()->statusDlg()->hasContent());
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstTitlebarEngine)
#include "tst_titlebarengine.moc"
