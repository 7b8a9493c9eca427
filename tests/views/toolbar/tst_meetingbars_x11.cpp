// The bars of the self-rendered layout manager in a real meeting against the stand-in conference engine, on an X
// server with a window manager (openbox): the title, warning and tool bars are windows of their own, laid
// over the video area in screen coordinates. They follow the meeting window when it moves or is resized, go away
// with it when it is minimised or hidden, and come up by themselves when the next meeting shows.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "platform/x11/samplewindow.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/chat/cchatdlg.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::COperatingSystem;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;

namespace {

// A guest, not the host: nothing of the host's (invitation tip and the like) asks for the bars on its own.
QByteArray scenario()
{
    return R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501},
               {"username": "olga", "password": "Olga-Secret-7", "displayName": "Olga", "userId": 502}],
  "meetings": [{"number": "4004", "host": "olga", "title": "Review",
                "participants": [{"name": "Bruno", "deviceId": "201"}, {"name": "Chen", "deviceId": "202"}]}]})";
}

// Counts the show events a widget receives: the bars may hide again by themselves before a check looks at them.
class ShowSpy : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

class TstMeetingBarsX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void barsAreWindowsOfTheirOwn();
    void barsFollowTheMeetingWindow_data();
    void barsFollowTheMeetingWindow();
    void barsGoAwayWithTheMeetingWindow();
    void barsComeUpWhenTheNextMeetingShows();

private:
    CLayoutBackgroundDlg *window() const { return CLayoutBackgroundDlg::existingInstance(); }
    CLayoutManageDlg *manager() const
    {
        return window() ? dynamic_cast<CLayoutManageDlg *>(window()->layoutManager()) : nullptr;
    }
    QList<QWidget *> bars() const
    {
        return {manager()->titlebarDlg(), manager()->warningDlg(), manager()->toolbarDlg(), manager()->statusDlg()};
    }
    // Where the video area lies on the screen, from the meeting window's own geometry: below its title strip and
    // inside its border.
    QRect expectedVideoArea() const
    {
        const QRect w = window()->geometry();
        const int border = window()->borderWidth();
        const int title = window()->titleBarWidget()->height();
        const int right = window()->rightPage()->isVisible() ? window()->rightPage()->width() : 0;
        return QRect(w.x() + border, w.y() + title, w.width() - 2 * border - right, w.height() - title - border);
    }
    // The bars where the X server has them (what the window system confirmed, not what was asked).
    void verifyBarsOver(const QRect &video);

    QTemporaryDir m_dir;
    QProcess m_wm;
    qv_test::MeetingFixture m_meeting;
};

void TstMeetingBarsX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(sample_window::startWindowManager(m_wm), "openbox did not start");
    COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin);
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    setup.meetingNumber = QStringLiteral("4004");
    setup.windowManager = true;
    QCOMPARE(m_meeting.join(m_dir.path(), setup), QString());
    QTRY_VERIFY(window() && window()->isVisible());
    QVERIFY(manager());
    QTRY_VERIFY(manager()->isVisible());
}

void TstMeetingBarsX11::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    views::CChatDlg::releaseInstance();
    sample_window::stopWindowManager(m_wm);
    QCOMPARE(left, QString());
}

void TstMeetingBarsX11::verifyBarsOver(const QRect &video)
{
    QWidget *title = manager()->titlebarDlg();
    QWidget *tool = manager()->toolbarDlg();
    QTRY_COMPARE(QRect(manager()->mapToGlobal(QPoint(0, 0)), manager()->size()), video);
    QTRY_COMPARE(title->mapToGlobal(QPoint(0, 0)), video.topLeft());
    QCOMPARE(title->width(), video.width());
    QTRY_COMPARE(tool->mapToGlobal(QPoint(0, 0)), QPoint(video.left(), video.bottom() + 1 - tool->height()));
    QCOMPARE(tool->width(), video.width());
}

void TstMeetingBarsX11::barsAreWindowsOfTheirOwn()
{
    for (QWidget *bar : bars()) {
        QVERIFY(bar->isWindow());
        QCOMPARE(bar->windowType(), Qt::SplashScreen);
        QVERIFY(bar->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(bar->parentWidget(), manager());
    }
    manager()->showToolbarAndTitlebar();
    QVERIFY(manager()->toolbarDlg()->isVisible());
    verifyBarsOver(expectedVideoArea());
}

void TstMeetingBarsX11::barsFollowTheMeetingWindow_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("placed") << QRect(40, 30, 1280, 760);
    QTest::newRow("moved") << QRect(420, 260, 1280, 760);
    QTest::newRow("resized larger") << QRect(420, 260, 1460, 800);
    QTest::newRow("moved and resized back") << QRect(10, 20, 1280, 760);
}

void TstMeetingBarsX11::barsFollowTheMeetingWindow()
{
    QFETCH(QRect, geometry);
    window()->setGeometry(geometry);
    QTRY_COMPARE(window()->geometry(), geometry);
    manager()->showToolbarAndTitlebar();
    QVERIFY(manager()->toolbarDlg()->isVisible());
    verifyBarsOver(expectedVideoArea());
    // The warning sits at the meeting window's left edge, under the title bar.
    views::CLayoutWarningDlg *warning = manager()->warningDlg();
    QVERIFY(qv_test::MeetingFixture::control()->script("", "unregister"));
    QTRY_VERIFY(warning->isVisible());
    const QRect video = expectedVideoArea();
    QTRY_COMPARE(warning->mapToGlobal(QPoint(0, 0)),
                 QPoint(geometry.x(), video.top() + manager()->titlebarDlg()->height()));
    QCOMPARE(warning->width(), video.width());
    QVERIFY(qv_test::MeetingFixture::control()->script("", "register"));
    QTRY_VERIFY(warning->isHidden());
    // Moving and resizing leave the bars up while the user goes on.
    QVERIFY(manager()->toolbarDlg()->isVisible());
    QVERIFY(manager()->titlebarDlg()->isVisible());
}

void TstMeetingBarsX11::barsGoAwayWithTheMeetingWindow()
{
    window()->setGeometry(QRect(60, 40, 1280, 760));
    QTRY_COMPARE(window()->geometry(), QRect(60, 40, 1280, 760));
    QVERIFY(qv_test::MeetingFixture::control()->script("", "recording", "1"));
    QTRY_VERIFY(manager()->statusDlg()->isVisible());
    manager()->showToolbarAndTitlebar();
    QVERIFY(manager()->toolbarDlg()->isVisible());

    window()->showMinimized();
    QTRY_VERIFY(window()->isMinimized());
    QTRY_VERIFY(!manager()->isVisible());
    for (QWidget *bar : bars())
        QVERIFY2(bar->isHidden(), bar->metaObject()->className());
    QVERIFY(!manager()->statusDlg()->isVisible());
    // A web window of the bar closing while the meeting is away does not bring the bar up on its own.
    manager()->toolbarDlg()->slotOnSelectShareContentDlgClosed();
    QVERIFY(manager()->toolbarDlg()->isHidden());

    window()->showNormal();
    QTRY_VERIFY(!window()->isMinimized() && manager()->isVisible());
    QTRY_VERIFY(manager()->toolbarDlg()->isVisible() && manager()->titlebarDlg()->isVisible());
    QTRY_VERIFY(manager()->statusDlg()->isVisible());
    verifyBarsOver(expectedVideoArea());
    // The status strip is a window too, laid over the top left of the video below the title bar.
    QWidget *status = manager()->statusDlg();
    const QRect video = expectedVideoArea();
    QTRY_VERIFY(video.contains(QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
    QVERIFY(status->mapToGlobal(QPoint(0, 0)).y() >= video.top() + manager()->titlebarDlg()->height());
    QVERIFY(status->mapToGlobal(QPoint(0, 0)).x() < video.center().x());

    // Hidden as a whole (the call leaves the screen), then shown again.
    window()->hide();
    QTRY_VERIFY(!manager()->isVisible());
    for (QWidget *bar : bars())
        QVERIFY2(bar->isHidden(), bar->metaObject()->className());
    window()->show();
    QTRY_VERIFY(manager()->isVisible());
    QTRY_VERIFY(manager()->toolbarDlg()->isVisible() && manager()->titlebarDlg()->isVisible());
    verifyBarsOver(expectedVideoArea());
    QVERIFY(qv_test::MeetingFixture::control()->script("", "recording", "0"));
}

void TstMeetingBarsX11::barsComeUpWhenTheNextMeetingShows()
{
    // The meeting window outlives the call: in the next meeting it shows before the host information arrives, and
    // nobody moves the mouse.
    models::CCallController *call = models::CCallController::instance();
    call->leaveConf();
    QTRY_COMPARE(call->getCallStatus(), enums::Ended);
    QTRY_VERIFY(manager()->toolbarDlg()->isHidden() && manager()->titlebarDlg()->isHidden());
    ShowSpy toolShows, titleShows;
    manager()->toolbarDlg()->installEventFilter(&toolShows);
    manager()->titlebarDlg()->installEventFilter(&titleShows);
    call->joinConf("4004", "Alice", QString(), 0, 1);
    QTRY_COMPARE(call->getCallStatus(), enums::Connected);
    QTRY_VERIFY(manager()->isVisible());
    QTRY_VERIFY(manager()->toolbarDlg()->isReadyToShow());
    QTRY_VERIFY(toolShows.shows > 0);
    QVERIFY(titleShows.shows > 0);
    manager()->toolbarDlg()->removeEventFilter(&toolShows);
    manager()->titlebarDlg()->removeEventFilter(&titleShows);
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstMeetingBarsX11)
#include "tst_meetingbars_x11.moc"
