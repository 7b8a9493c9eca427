// The self-rendered layout manager's page controls and the received whiteboard over the canvas, in a meeting of
// the stand-in conference engine on an X server: the left and right buttons for people in rows, the upper and
// lower ones for people in a column at the right of the content, both as windows of their own over the people,
// and the whiteboard's window lying on its cell and following the meeting window when it moves.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/selfdrawn/cfloatingcellrenderer.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "helpers/cvideolayoutconfig.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;

namespace {

const char *kScenario = R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "2601", "host": "alice", "title": "Page review",
     "participants": [{"name": "Ben", "deviceId": 201}, {"name": "Cara", "deviceId": 202},
                      {"name": "Dov", "deviceId": 203}]}]})";

void injectPageInfo(zvsim::IZVControl *control, int current, int pages)
{
    control->inject([current, pages](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVPageInfo info;
        info.current_page = current;
        info.pages_number = pages;
        h.onPageInfo(info);
    });
}

QRect screenRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

} // namespace

class TstLayoutPageCtrlsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageButtonsAreWindowsOfTheToolbar();
    void rowsTakeTheLeftAndRightButtons();
    void columnTakesTheUpperAndLowerButtons();
    void onePageHidesEveryPageControl();
    void whiteBoardLiesOnItsCellAndFollowsTheWindow();
    void renamedParticipantIsRenamedInTheFloatingWindow();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    CLayoutManageDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutManageDlg *>(dlg->layoutManager()) : nullptr;
    }
    QWidget *button(const char *name) const { return manager()->toolbarDlg()->findChild<QWidget *>(name); }
    // Shows the bars and waits for the counter to read text.
    bool pageControlsShow(const QString &text);
    // Switches to a content mode, with content received, and waits for it.
    bool contentMode(enums::LayoutModeType mode);

    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
};

bool TstLayoutPageCtrlsX11::pageControlsShow(const QString &text)
{
    manager()->showToolbarAndTitlebar();
    manager()->showPageCtrls(true);
    return QTest::qWaitFor(
        [&] {
            QWidget *counter = button("m_pWgtPageInfoDisplay");
            return counter && counter->isVisible() && manager()->pageInfoLabel()->text() == text;
        },
        10000);
}

bool TstLayoutPageCtrlsX11::contentMode(enums::LayoutModeType mode)
{
    manager()->slotChangeLayoutMode(mode);
    return QTest::qWaitFor([&] { return manager()->layoutMode() == mode; }, 10000);
}

void TstLayoutPageCtrlsX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = kScenario;
    setup.configure = [] { CUserConfigUtils::instance()->setOpenNewWinInContentStream(false); };
    setup.windowManager = true;
    QCOMPARE(m_meeting.signIn(m_dir.path(), setup), QString());
    call()->joinConf(QStringLiteral("2601"), QStringLiteral("Alice"), QString(), 0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getCallStatus(), enums::Connected, 30000);
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY_WITH_TIMEOUT(dlg->isVisible(), 30000);
    const QRect screen = dlg->screen()->geometry();
    dlg->setGeometry(screen.adjusted(40, 30, -200, -120));
    QTRY_VERIFY_WITH_TIMEOUT(manager() && manager()->isVisible(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(manager()->layoutIndication().sites_size > 0, 30000);
}

void TstLayoutPageCtrlsX11::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    QCOMPARE(left, QString());
}

void TstLayoutPageCtrlsX11::pageButtonsAreWindowsOfTheToolbar()
{
    // Over a renderer that may draw into its own surface only windows stay visible.
    for (const char *name : {"m_pWgtPreviousPage", "m_pWgtNextPage", "m_pWgtPreviousRightPage", "m_pWgtNextRightPage",
                             "m_pWgtPageInfoDisplay"}) {
        QWidget *w = button(name);
        QVERIFY2(w, name);
        QVERIFY(w->isWindow());
        QCOMPARE(w->windowType(), Qt::SplashScreen);
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    }
    QCOMPARE(manager()->previousRightPageButton()->parentWidget(), button("m_pWgtPreviousRightPage"));
    QCOMPARE(manager()->nextRightPageButton()->parentWidget(), button("m_pWgtNextRightPage"));
}

void TstLayoutPageCtrlsX11::rowsTakeTheLeftAndRightButtons()
{
    manager()->slotChangeLayoutMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    injectPageInfo(control(), 1, 3);
    QVERIFY(pageControlsShow(QStringLiteral("1/3")));
    QTRY_VERIFY(manager()->nextPageButton()->isVisible());
    QVERIFY(!manager()->previousPageButton()->isVisible());
    QVERIFY(!button("m_pWgtPreviousRightPage")->isVisible());
    QVERIFY(!button("m_pWgtNextRightPage")->isVisible());
    // At the left and right edges of the video, halfway down; the counter above the tool bar.
    const QRect video = screenRect(manager());
    const QRect next = screenRect(button("m_pWgtNextPage"));
    QCOMPARE(next.right(), video.right() - 20);
    QCOMPARE(next.top(), video.top() + (video.height() - next.height()) / 2);
    const QRect counter = screenRect(button("m_pWgtPageInfoDisplay"));
    QCOMPARE(counter.bottom() + 1 + 5, screenRect(manager()->toolbarDlg()).top());

    injectPageInfo(control(), 3, 3);
    QVERIFY(pageControlsShow(QStringLiteral("3/3")));
    QTRY_VERIFY(manager()->previousPageButton()->isVisible());
    QVERIFY(!manager()->nextPageButton()->isVisible());
    const QRect previous = screenRect(button("m_pWgtPreviousPage"));
    QCOMPARE(previous.left(), video.left() + 20);
    QCOMPARE(previous.top(), next.top());

    // The next button asks the engine for the next page and leaves the counter to the engine's answer.
    injectPageInfo(control(), 2, 3);
    QVERIFY(pageControlsShow(QStringLiteral("2/3")));
    const size_t before = control()->calls("setPage").size();
    manager()->nextPageButton()->click();
    QTRY_COMPARE(control()->calls("setPage").size(), before + 1);
    QCOMPARE(control()->calls("setPage").back().args.at(0), std::string("3"));
}

void TstLayoutPageCtrlsX11::columnTakesTheUpperAndLowerButtons()
{
    QVERIFY(control()->script("Ben", "share"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 1, 10000);
    QVERIFY(contentMode(enums::REMOTE_SELECT_CONTENT_MODE));
    injectPageInfo(control(), 1, 2);
    QVERIFY(pageControlsShow(QStringLiteral("1/2")));
    QTRY_VERIFY(manager()->nextRightPageButton()->isVisible());
    QVERIFY(!manager()->previousRightPageButton()->isVisible());
    QVERIFY(!button("m_pWgtPreviousPage")->isVisible());
    QVERIFY(!button("m_pWgtNextPage")->isVisible());
    // In the people's column at the right of the content, centred on it, below the title bar and above the tool
    // bar.
    const views::LayoutCanvas canvas = manager()->canvas();
    const QRect video = screenRect(manager());
    const QRect lower = screenRect(button("m_pWgtNextRightPage"));
    const int columnLeft = video.left() + canvas.relativeX + canvas.contentWidth;
    QVERIFY(canvas.contentWidth > 0 && canvas.peopleWidth > 0);
    QVERIFY2(qAbs(lower.center().x() - (columnLeft + canvas.peopleWidth / 2)) <= 2,
             qPrintable(QStringLiteral("%1 in %2+%3").arg(lower.center().x()).arg(columnLeft).arg(canvas.peopleWidth)));
    QCOMPARE(lower.bottom() + 1 + 20, screenRect(manager()->toolbarDlg()).top());

    const size_t before = control()->calls("setPage").size();
    manager()->nextRightPageButton()->click();
    QTRY_COMPARE(control()->calls("setPage").size(), before + 1);
    QCOMPARE(control()->calls("setPage").back().args.at(0), std::string("2"));

    injectPageInfo(control(), 2, 2);
    QVERIFY(pageControlsShow(QStringLiteral("2/2")));
    QTRY_VERIFY(manager()->previousRightPageButton()->isVisible());
    QVERIFY(!manager()->nextRightPageButton()->isVisible());
    const QRect upper = screenRect(button("m_pWgtPreviousRightPage"));
    QCOMPARE(upper.left(), lower.left());
    QVERIFY(upper.bottom() < lower.top());

    // Back to the strip below the content: the left and right pair again.
    QVERIFY(contentMode(enums::PREFERRED_CONTENT_MODE));
    QVERIFY(pageControlsShow(QStringLiteral("2/2")));
    QTRY_VERIFY(manager()->previousPageButton()->isVisible());
    QVERIFY(!button("m_pWgtPreviousRightPage")->isVisible());
    QVERIFY(!button("m_pWgtNextRightPage")->isVisible());
    // The row lies in the people's strip below the content, clear of the tool bar.
    const QRect previous = screenRect(button("m_pWgtPreviousPage"));
    const views::LayoutCanvas strip = manager()->canvas();
    QVERIFY(previous.top() >= video.top() + strip.relativeY + strip.contentHeight - previous.height());
    QVERIFY(previous.bottom() < screenRect(manager()->toolbarDlg()).top());

    QVERIFY(control()->script("Ben", "unshare"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, 10000);
}

void TstLayoutPageCtrlsX11::onePageHidesEveryPageControl()
{
    manager()->slotChangeLayoutMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    injectPageInfo(control(), 1, 2);
    QVERIFY(pageControlsShow(QStringLiteral("1/2")));
    injectPageInfo(control(), 1, 1);
    for (const char *name : {"m_pWgtPreviousPage", "m_pWgtNextPage", "m_pWgtPreviousRightPage", "m_pWgtNextRightPage",
                             "m_pWgtPageInfoDisplay"})
        QTRY_VERIFY2(!button(name)->isVisible(), name);
}

void TstLayoutPageCtrlsX11::whiteBoardLiesOnItsCellAndFollowsTheWindow()
{
    qv_test::MeetingFixture::injectRemoteWhiteBoard(true);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 2, 10000);
    QTRY_VERIFY(manager()->whiteBoardDlgForLayout() && manager()->whiteBoardDlgForLayout()->isVisible());
    QTRY_COMPARE(manager()->layoutMode(), enums::REMOTE_PREFERRED_WHITEBOARD_MODE);
    views::WhiteBoardDlg *board = manager()->whiteBoardDlgForLayout();
    // Over the large cell of the layout with the people in a strip below: three remote people and the local video.
    const QVector<helpers::CCellAttribute> *cells =
        helpers::CVideoLayoutConfig::instance()->get1Plus5BottomCellsAttributeByCount(5);
    QVERIFY(cells && !cells->isEmpty());
    const helpers::CCellAttribute &large = cells->at(0);
    const auto expected = [&] {
        const views::LayoutCanvas c = manager()->canvas();
        const QPoint origin = manager()->mapToGlobal(QPoint(0, 0));
        return QRect(origin.x() + c.relativeX + static_cast<int>(c.width * large.x),
                     origin.y() + c.relativeY + static_cast<int>(c.height * large.y),
                     static_cast<int>(c.width * large.width), static_cast<int>(c.height * large.height));
    };
    QTRY_COMPARE(screenRect(board), expected());

    // The meeting window moves: the whiteboard, a window of its own, goes with it.
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    dlg->move(dlg->pos() + QPoint(60, 40));
    QTRY_COMPARE(screenRect(board), expected());

    qv_test::MeetingFixture::injectRemoteWhiteBoard(false);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, 10000);
    QTRY_VERIFY(!board->isVisible());
}

void TstLayoutPageCtrlsX11::renamedParticipantIsRenamedInTheFloatingWindow()
{
    // In new-speaker mode the first participant has the canvas and the others are in the floating window.
    manager()->slotChangeLayoutMode(enums::NEW_SPEAKER_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);
    auto *floating = dynamic_cast<views::CFloatingCellRenderer *>(manager()->floatingDlg()->getRender());
    QVERIFY(floating);
    QTRY_VERIFY(floating->renderer()->indexToVideoInfoMap().contains(1));
    zv::engine::ZVSite site = manager()->layoutIndication().sites[1];
    const qint64 id = static_cast<qint64>(site.device_id);
    QCOMPARE(floating->renderer()->indexToVideoInfoMap().value(1).deviceId(), id);
    std::strcpy(site.name, "Renamed");
    site.mic_muted = true;
    control()->inject([site](zv::engine::IZVEventHandler &h) mutable { h.onLayoutSiteIndication(site); });
    QTRY_COMPARE(floating->renderer()->indexToVideoInfoMap().value(1).name(), QStringLiteral("Renamed"));
    QVERIFY(floating->renderer()->indexToVideoInfoMap().value(1).micMuted());
    // The kept indication carries the new name, without a redraw of the canvas.
    QCOMPARE(QString::fromUtf8(manager()->layoutIndication().sites[1].name), QStringLiteral("Renamed"));
    QVERIFY(manager()->renderDlg()->indexToVideoInfoMap().value(0).name() != QStringLiteral("Renamed"));
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstLayoutPageCtrlsX11)
#include "tst_layoutpagectrls_x11.moc"
