// The corner frame around a shared window: where it goes, when its corners show, its colours and shape, and
// on the Windows variant its place in the stacking order.
#include "helpers/coperatingsystem.h"
#include "platform/x11/iwindowstacker.h"
#include "sharetestsupport.h"
#include "views/share/cregionboard.h"

#include <QtTest>

using zv_app::helpers::COperatingSystem;
using zv_app::views::CRegionBoard;

namespace {

// Builds engine status reports by hand and feeds them to a real CRegionBoard, then checks its
// frame, visibility, corners, mask and stacking requests. No engine or window manager decides the
// outcome: a FakeCallControl stands in for the call, a CFakeWindowStacker records each restacking
// request in its journal, and the tests call slot_timeOut() themselves instead of waiting for the
// timer. Order matters throughout, as a report's effect depends on the geometry the board already
// holds and on whether a tick has come since.
zv::engine::ZVContentSourceStatus status(int x, int y, int w, int h, bool overlaid = false, bool minimized = false,
                                         bool alive = true)
{
    zv::engine::ZVContentSourceStatus s;
    s.x = x;
    s.y = y;
    s.size.width = w;
    s.size.height = h;
    s.isOverlaid = overlaid;
    s.isMinimized = minimized;
    s.isAlive = alive;
    return s;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, with init() and cleanup() around
// each one and each data row.
class TstRegionBoard : public QObject
{
    Q_OBJECT
private slots:
    // The variant is process-wide state, so it is set afresh for each test; the Windows test
    // overrides it again in its own body.
    void init() { COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin); }
    // Qt Test calls this even after a failed check has returned early from a test, so the override
    // can't leak into the next one.
    void cleanup() { COperatingSystem::setOSTypeOverride(COperatingSystem::Unknown); }
    void followsTheWindowAndShowsCornersOnceStill_data();
    void followsTheWindowAndShowsCornersOnceStill();
    void coveredOrMinimisedHidesTheFrame();
    void pausedCornersAreOrangeAndTheShapeKeepsOnlyCorners();
    void windowsVariantStaysBehindTheSharedWindow();
};

void TstRegionBoard::followsTheWindowAndShowsCornersOnceStill_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("frame");
    // The frame reaches 4 beyond the window on each side: 100 - 4 = 96, 200 - 4 = 196, 800 + 8 =
    // 808, 600 + 8 = 608.
    QTest::newRow("ratio 1") << 1.0 << QRect(96, 196, 808, 608);
    // The report is divided by the ratio before the margin is added, so the margin stays 4: 100 /
    // 2 - 4 = 46 and 800 / 2 + 8 = 408.
    QTest::newRow("ratio 2") << 2.0 << QRect(46, 96, 408, 308);
    QTest::newRow("ratio 0 counts as 1") << 0.0 << QRect(96, 196, 808, 608);
}

void TstRegionBoard::followsTheWindowAndShowsCornersOnceStill()
{
    QFETCH(double, ratio);
    QFETCH(QRect, frame);
    // The board gets plain pointers to both fakes, so they are declared first and destroyed after
    // it.
    share_test::FakeCallControl control;
    zv_app::platform::CFakeWindowStacker stacker;
    CRegionBoard board(nullptr, &stacker, &control);
    board.show();
    board.applyContentSourceStatus(status(100, 200, 800, 600), ratio);
    QCOMPARE(board.frameRect(), frame);
    QCOMPARE(board.geometry(), frame);
    // A new geometry hides the corners until one tick sees it unchanged.
    QVERIFY(!board.cornersShown());
    QVERIFY(board.isTracking());
    board.slot_timeOut();
    QVERIFY(board.cornersShown());
    QVERIFY(!board.isTracking());
    // Each move hides them again until a tick finds the last geometry unchanged; the same geometry again only
    // repaints.
    board.applyContentSourceStatus(status(300, 200, 800, 600), ratio);
    QVERIFY(!board.cornersShown());
    board.applyContentSourceStatus(status(310, 200, 800, 600), ratio);
    QVERIFY(!board.cornersShown());
    board.slot_timeOut();
    QVERIFY(board.cornersShown());
    board.applyContentSourceStatus(status(310, 200, 800, 600), ratio);
    QVERIFY(board.cornersShown());
    QVERIFY(!board.isTracking());
    QVERIFY(stacker.journal.isEmpty()); // the stacking order is a matter of the Windows variant only
}

void TstRegionBoard::coveredOrMinimisedHidesTheFrame()
{
    share_test::FakeCallControl control;
    zv_app::platform::CFakeWindowStacker stacker;
    CRegionBoard board(nullptr, &stacker, &control);
    board.show();
    board.applyContentSourceStatus(status(10, 10, 400, 300), 1.0);
    board.slot_timeOut();
    QVERIFY(board.isVisible());
    // The two reports differ only in their flags: covered first, then minimised.
    for (auto hidden : {status(10, 10, 400, 300, true, false), status(10, 10, 400, 300, false, true)}) {
        board.applyContentSourceStatus(hidden, 1.0);
        QVERIFY(!board.isVisible());
        QVERIFY(!board.cornersShown());
        board.applyContentSourceStatus(status(10, 10, 400, 300), 1.0);
        QVERIFY(board.isVisible());
        // No tick is needed here: the geometry is the one already settled, so the corners return
        // with the frame. The next pass relies on this restored state.
        QVERIFY(board.cornersShown());
    }
    board.applyContentSourceStatus(status(10, 10, 400, 300, false, false, false), 1.0);
    QVERIFY(!board.isSharedWindowAlive());
    QVERIFY(!board.cornersShown());
}

void TstRegionBoard::pausedCornersAreOrangeAndTheShapeKeepsOnlyCorners()
{
    share_test::FakeCallControl control;
    zv_app::platform::CFakeWindowStacker stacker;
    CRegionBoard board(nullptr, &stacker, &control);
    board.resize(400, 300);
    board.show();
    // With the margin of 4 this gives a frame of 400 x 300 at (100, 100), so the board keeps the
    // size set above and the pixel positions below hold.
    board.applyContentSourceStatus(status(104, 104, 392, 292), 1.0);
    board.slot_timeOut();
    QCOMPARE(board.cornerColor(), QColor(0, 214, 65));
    board.setPaused(true);
    QCOMPARE(board.cornerColor(), QColor(255, 174, 0));

    QImage picture(board.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    board.render(&picture);
    QCOMPARE(QColor(picture.pixel(2, 2)), QColor(255, 174, 0));
    // The centre of the 400 x 300 picture keeps the transparent fill, so the board paints no
    // background there.
    QCOMPARE(qAlpha(picture.pixel(200, 150)), 0);

    for (double scale : {1.0, 1.5}) {
        board.setScale(scale);
        const QRegion mask = board.mask();
        QCOMPARE(mask, CRegionBoard::cornerMask(board.size(), scale));
        // Thickness and length of a corner's arms: 8 and 80 at scale 1.0, 12 and 120 at 1.5. Even
        // the longer arm ends before the left edge's middle at 150, which the last check of the
        // loop needs.
        const int b = int(8 * scale), c = int(80 * scale);
        QVERIFY(mask.contains(QPoint(1, 1)));
        QVERIFY(mask.contains(QPoint(c - 1, 1)));
        QVERIFY(!mask.contains(QPoint(c + 1, 1)));     // middle of the top edge
        QVERIFY(!mask.contains(QPoint(b + 1, b + 1))); // inside
        QVERIFY(mask.contains(QPoint(board.width() - 1, board.height() - 1)));
        QVERIFY(!mask.contains(QPoint(1, board.height() / 2)));
    }
}

void TstRegionBoard::windowsVariantStaysBehindTheSharedWindow()
{
    // Set before the board is constructed, as its window flags are checked straight after.
    COperatingSystem::setOSTypeOverride(COperatingSystem::Windows);
    share_test::FakeCallControl control;
    zv::engine::ZVContentSourceInfo shared;
    shared.type = 1;
    // The id is only a number to the fakes; the journal writes it in decimal, so 0x600007 appears
    // as 6291463.
    shared.windowId = reinterpret_cast<void *>(quintptr(0x600007));
    control.setContentSourceInfo(shared);
    zv_app::platform::CFakeWindowStacker stacker;
    CRegionBoard board(nullptr, &stacker, &control);
    QVERIFY(board.windowFlags() & Qt::WindowTransparentForInput);
    board.show();
    const QString self = QString::number(quintptr(board.winId()));
    board.applyContentSourceStatus(status(100, 200, 800, 600), 2.0); // no ratio division here
    QCOMPARE(board.frameRect(), QRect(96, 196, 808, 608));
    // The first report already restacks the board, without waiting for a tick.
    QCOMPARE(stacker.journal, QStringList{QStringLiteral("below %1 %2").arg(self).arg(0x600007)});
    QVERIFY(board.isTracking());
    // Every stable tick puts it behind again, for as long as sharing lasts.
    board.slot_timeOut();
    QCOMPARE(stacker.journal.size(), 2);
    QVERIFY(board.isTracking());
    // Refused behind the window: it goes to the bottom.
    stacker.failPlaceBelow = true;
    board.slot_timeOut();
    // Skips the two entries from the report and the first tick. The refused attempt is journalled
    // too, ahead of the fallback.
    QCOMPARE(stacker.journal.mid(2), (QStringList{QStringLiteral("below %1 %2").arg(self).arg(0x600007),
                                                  QStringLiteral("bottom %1").arg(self)}));
    // The shared window gone: nothing is restacked and the timer stops.
    stacker.journal.clear();
    // The loss is given both ways, by the stacker here and by the report's alive flag below.
    stacker.goneWindow = 0x600007;
    board.applyContentSourceStatus(status(100, 200, 800, 600, false, false, false), 1.0);
    QVERIFY(stacker.journal.isEmpty());
    QVERIFY(!board.isTracking());
}

QTEST_MAIN(TstRegionBoard)
#include "tst_regionboard.moc"
