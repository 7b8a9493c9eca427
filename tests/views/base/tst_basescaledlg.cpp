/*
 * Exercises the scaling, frameless base dialog through a small subclass that counts the virtual
 * calls it receives and opens up protected state. Tests feed it DPI values, screen signals or
 * hand-made mouse events and then read back scale, geometry, cursors and counters. Border
 * hit-testing and the proper window size are also checked as plain arithmetic over rows of fixed
 * numbers. Dialogs are local to their test, so counters start at zero, but the first show itself
 * sets the scale and centres the window, which later steps of a test must allow for.
 */
#include "support/logcapture.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cframelesshittest.h"
#include "views/base/cwaitingdlg.h"
#include "views/base/cjoinconfloadingdlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

using zv_app::views::CBaseScaleDlg;
using zv_app::views::CFramelessHitTest;

namespace {
// Stands in for a real derived dialog. Its overrides do nothing but count, so a test can tell how
// often the base called them, and the two size getters return whatever the constructor was given.
class ProbeDlg : public CBaseScaleDlg
{
public:
    // The title argument is only the number reported to the base for its size arithmetic. The
    // label that serves as drag handle is always 30 high, even when that number is 0.
    explicit ProbeDlg(int title = 0, int border = 0)
        : m_title(title),
          m_border(border)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        titleBar = new QLabel(QStringLiteral("title"), this);
        titleBar->setFixedHeight(30);
        layout->addWidget(titleBar);
        layout->addStretch();
        resize(400, 300);
    }
    int screenChanges = 0;
    int otherScreenReleases = 0;
    int maximisedDrags = 0;
    QLabel *titleBar = nullptr;
    // The cursor's place in a maximised window, in percent; the base keeps it during a drag, and
    // the tests check that it is cleared in time.
    int xPercent() const { return m_iCursorXPercentOnMax; }
    int yPercent() const { return m_iCursorYPercentOnMax; }
    // Fakes the state a drag leaves behind, so that clearing it can be tested without a real
    // restore.
    void setPercents(int x, int y)
    {
        m_iCursorXPercentOnMax = x;
        m_iCursorYPercentOnMax = y;
    }

protected:
    void onScreenChanged() override { ++screenChanges; }
    void onMouseReleaseOnOtherScreenOfMoveEnd() override { ++otherScreenReleases; }
    void onMouseDragOnWinMaximized() override { ++maximisedDrags; }
    int getTitleBarHeight() override { return m_title; }
    int getBorderMargin() override { return m_border; }

private:
    int m_title;
    int m_border;
};

// Delivers a mouse event straight to the widget and returns when it has been handled, so results
// can be checked on the next line. The first button argument is the one that changed, the second
// the set held afterwards: a left release passes LeftButton and NoButton, a move during a drag
// NoButton and LeftButton.
void sendMouse(QWidget *target, QEvent::Type type, const QPoint &globalPos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    // The local position is worked out anew at each call, because the window moves under the
    // cursor during a drag while global positions stay valid.
    QMouseEvent event(type, target->mapFromGlobal(globalPos), globalPos, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
} // namespace

class TstBaseScaleDlg : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void dpiUpdates();
    void firstShowSetsScaleOnce();
    void followsItsScreensDpiSignal();
    void hitTest_data();
    void hitTest();
    void hitCodesToEdgesAndCursors();
    void minimumSizeFollowsScale();
    void borderCursorsOverContent();
    void properWinSize_data();
    void properWinSize();
    void oversizedWindowFitsItsScreen();
    void escapeNeverCloses();
    void dragByHandleReportsSteps();
    void maximisedDragLeavesNoStalePercents();
    void overlaysAreCreatedOnceAndCoverTheirArea();
    void buttonsNoDefault();
    void framelessFlags();
};

void TstBaseScaleDlg::dpiUpdates()
{
    ProbeDlg dlg;
    // A factor of -1 means that no DPI has been set yet.
    QCOMPARE(dlg.getScaleFactor(), -1.0);
    dlg.updateDpi(96);
    QCOMPARE(dlg.getScaleFactor(), 1.0);
    QCOMPARE(dlg.screenChanges, 1);
    QCOMPARE(dlg.getPreviousDpi(), 96u);
    {
        qv_test::LogCapture log;
        // Repeating the current DPI is logged and otherwise ignored: the hook count is 1 before
        // this and 2 after the next real change.
        dlg.updateDpi(96);
        QVERIFY(log.contains(QStringLiteral("Dpi not changed")));
    }
    dlg.updateDpi(144);
    // The factor is dpi / 96, here 144 / 96 = 1.5.
    QCOMPARE(dlg.getScaleFactor(), 1.5);
    QCOMPARE(dlg.getPreviousDpi(), 96u);
    QCOMPARE(dlg.getCurrentDpi(), 144u);
    QCOMPARE(dlg.screenChanges, 2);
    dlg.updateDpi(120);
    QCOMPARE(dlg.getScaleFactor(), 1.25);
    dlg.updateDpi(192);
    QCOMPARE(dlg.getScaleFactor(), 2.0);
    // Four real changes (96, 144, 120, 192) gave four hook calls; the repeated 96 added none.
    QCOMPARE(dlg.screenChanges, 4);
}

void TstBaseScaleDlg::firstShowSetsScaleOnce()
{
    ProbeDlg dlg;
    qv_test::LogCapture log;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Taken from the screen and not written as a number, so the test holds on any display.
    const unsigned int dpi = static_cast<unsigned int>(dlg.screen()->logicalDotsPerInchX());
    QCOMPARE(dlg.getScaleFactor(), dpi / 96.0);
    QCOMPARE(dlg.screenChanges, 1);
    QVERIFY(log.contains(QStringLiteral("Dialog firstly show and center it:")));
    // Centred on the available area.
    const QRect a = dlg.screen()->availableGeometry();
    QCOMPARE(dlg.pos(), QPoint(a.left() + (a.width() - dlg.width()) / 2, a.top() + (a.height() - dlg.height()) / 2));
    dlg.hide();
    // Emptied so that the line looked for next can only come from the second show.
    log.clear();
    dlg.show();
    QVERIFY(log.contains(QStringLiteral("Dpi not changed")));
    QCOMPARE(dlg.screenChanges, 1);
    // The DPI is still the same, so even an explicit screen change does not call the hook.
    dlg.setScreenChanged();
    QCOMPARE(dlg.screenChanges, 1);
}

void TstBaseScaleDlg::followsItsScreensDpiSignal()
{
    ProbeDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QScreen *screen = dlg.windowHandle()->screen();
    // The first show has already called the hook, so later counts are taken relative to this one.
    const int before = dlg.screenChanges;
    // Qt signals are public, so the test can emit the screen's signal itself. The screen's real
    // DPI stays as it was; only the dialog is told 144.
    emit screen->logicalDotsPerInchChanged(144.0);
    QCOMPARE(dlg.getScaleFactor(), 1.5);
    QCOMPARE(dlg.screenChanges, before + 1);
    // Moving to a screen re-reads that screen's own DPI.
    emit dlg.windowHandle()->screenChanged(screen);
    QCOMPARE(dlg.getCurrentDpi(), static_cast<unsigned int>(screen->logicalDotsPerInchX()));
    // Counts a second change because the DPI goes from the announced 144 back to the screen's own.
    // On a screen that really has 144 DPI nothing would change and the hook would not run.
    QCOMPARE(dlg.screenChanges, before + 2);
}

// Codes used by the rows: 0 is no border, 10 left, 11 right, 12 top, 13 top-left, 14 top-right, 15
// bottom, 16 bottom-left, 17 bottom-right.
void TstBaseScaleDlg::hitTest_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<bool>("widthFixed");
    QTest::addColumn<bool>("heightFixed");
    QTest::addColumn<int>("expected");
    // Window at (100, 100), 400 x 300: right edge 500, bottom edge 400.
    QTest::newRow("inside") << QPoint(300, 250) << false << false << 0;
    // The left band is 5 pixels wide: x from 100 to 104 hits, 105 no longer does.
    QTest::newRow("left band first px") << QPoint(100, 250) << false << false << 10;
    QTest::newRow("left band last px") << QPoint(104, 250) << false << false << 10;
    QTest::newRow("past left band") << QPoint(105, 250) << false << false << 0;
    QTest::newRow("right") << QPoint(497, 250) << false << false << 11;
    // The window covers x from 100 to 499, so 500 is the first column outside it.
    QTest::newRow("right edge itself is outside") << QPoint(500, 250) << false << false << 0;
    QTest::newRow("top") << QPoint(300, 101) << false << false << 12;
    QTest::newRow("bottom") << QPoint(300, 398) << false << false << 15;
    QTest::newRow("bottom-left 2px inside") << QPoint(102, 398) << false << false << 16;
    QTest::newRow("bottom-right") << QPoint(498, 398) << false << false << 17;
    QTest::newRow("top-left") << QPoint(101, 101) << false << false << 13;
    QTest::newRow("top-right") << QPoint(499, 100) << false << false << 14;
    QTest::newRow("fixed width: no left") << QPoint(101, 250) << true << false << 0;
    QTest::newRow("fixed width: bottom stays") << QPoint(300, 398) << true << false << 15;
    // A corner loses the direction that cannot be resized: bottom-left 16 becomes plain bottom 15
    // with a fixed width, left 10 with a fixed height, and 0 with both.
    QTest::newRow("fixed width: corner is bottom") << QPoint(102, 398) << true << false << 15;
    QTest::newRow("fixed height: corner is left") << QPoint(102, 398) << false << true << 10;
    QTest::newRow("fixed both: nothing") << QPoint(102, 398) << true << true << 0;
}

void TstBaseScaleDlg::hitTest()
{
    QFETCH(QPoint, point);
    QFETCH(bool, widthFixed);
    QFETCH(bool, heightFixed);
    QFETCH(int, expected);
    // A direction is fixed when its maximum equals its minimum, here 400 and 400. QWIDGETSIZE_MAX
    // is Qt's value for no upper limit.
    const int maxW = widthFixed ? 400 : QWIDGETSIZE_MAX;
    const int maxH = heightFixed ? 300 : QWIDGETSIZE_MAX;
    QCOMPARE(CFramelessHitTest::hitTest(QRect(100, 100, 400, 300), point, 400, maxW, 300, maxH), expected);
}

void TstBaseScaleDlg::hitCodesToEdgesAndCursors()
{
    QCOMPARE(CFramelessHitTest::edges(16), Qt::BottomEdge | Qt::LeftEdge);
    QCOMPARE(CFramelessHitTest::edges(14), Qt::TopEdge | Qt::RightEdge);
    QCOMPARE(CFramelessHitTest::edges(0), Qt::Edges());
    QCOMPARE(CFramelessHitTest::cursorShape(10), Qt::SizeHorCursor);
    QCOMPARE(CFramelessHitTest::cursorShape(15), Qt::SizeVerCursor);
    // The forward diagonal runs from top-left to bottom-right, the backward one from bottom-left
    // to top-right.
    QCOMPARE(CFramelessHitTest::cursorShape(13), Qt::SizeFDiagCursor);
    QCOMPARE(CFramelessHitTest::cursorShape(16), Qt::SizeBDiagCursor);

    ProbeDlg dlg;
    dlg.setGeometry(100, 100, 400, 300);
    QCOMPARE(dlg.borderHitAt(QPoint(101, 250)), 0); // not resizable
    dlg.setResizable(true);
    // Taken from the real frame position, in global coordinates. The point is 1 pixel in and half
    // way down the 300 high window, so it hits the left band far from both corners.
    QCOMPARE(dlg.borderHitAt(dlg.frameGeometry().topLeft() + QPoint(1, 150)), 10);
}

void TstBaseScaleDlg::borderCursorsOverContent()
{
    ProbeDlg dlg;
    dlg.setResizable(true);
    dlg.setWinMinSize(200, 150);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The native window handle exists only once the dialog has been shown. Mouse moves go to it,
    // not to a widget, so they take the usual route through whatever child lies under the cursor.
    QWindow *window = dlg.windowHandle();
    // The title label covers the top band, yet the window still offers the resize cursors.
    QTest::mouseMove(window, QPoint(1, 15));
    QCOMPARE(window->cursor().shape(), Qt::SizeHorCursor);
    QTest::mouseMove(window, QPoint(dlg.width() - 2, dlg.height() - 2));
    QCOMPARE(window->cursor().shape(), Qt::SizeFDiagCursor);
    QTest::mouseMove(window, QPoint(dlg.width() / 2, 2));
    QCOMPARE(window->cursor().shape(), Qt::SizeVerCursor);
    QTest::mouseMove(window, QPoint(dlg.width() / 2, dlg.height() / 2));
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(window, QPoint(1, 15));
    dlg.setResizable(false); // no resize cursor is left behind
    // Read with no mouse move in between, so switching resizing off must itself reset the cursor.
    // The next move over the same border then must not bring it back.
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(window, QPoint(1, 15));
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TstBaseScaleDlg::minimumSizeFollowsScale()
{
    ProbeDlg dlg;
    dlg.setWinMinSize(1210, 670);
    QCOMPARE(dlg.minimumSize(), QSize(0, 0)); // only resizable windows enforce it
    dlg.setResizable(true);
    dlg.updateDpi(144);
    // The minimum is given unscaled and multiplied by the factor: 1210 x 1.5 = 1815 and 670 x 1.5
    // = 1005.
    QCOMPARE(dlg.minimumSize(), QSize(1815, 1005));
    dlg.resize(100, 100);
    QVERIFY(dlg.width() >= 1815 && dlg.height() >= 1005);
    dlg.updateDpi(72); // below 1 counts as 1
    QCOMPARE(dlg.minimumSize(), QSize(1210, 670));
}

void TstBaseScaleDlg::properWinSize_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("title");
    QTest::addColumn<QSize>("request");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("16:9 fits") << 96 << 0 << QSize(1280, 720) << QSize(1280, 720);
    // The 16:9 shape applies to the area below the title bar: 720 - 40 = 680, and 680 x 16 / 9 =
    // 1208.9, cut to 1208.
    QTest::newRow("title bar: width follows height") << 96 << 40 << QSize(1280, 720) << QSize(1208, 720);
    QTest::newRow("title bar: exact 16:9 video") << 96 << 40 << QSize(1280, 760) << QSize(1280, 760);
    // Scaled, the request is 1920 x 1140, but only 1040 of height is available. That leaves 1040 -
    // 40 = 1000 for the video and 1777 for the width. The title height is used as given, not
    // scaled again.
    QTest::newRow("scale 1.5 limited by screen") << 144 << 40 << QSize(1280, 760) << QSize(1777, 1040);
    // With too much height the width is kept and the height follows: 800 x 9 / 16 = 450.
    QTest::newRow("taller than 16:9") << 96 << 0 << QSize(800, 800) << QSize(800, 450);
    QTest::newRow("scale 2") << 192 << 0 << QSize(640, 360) << QSize(1280, 720);
}

void TstBaseScaleDlg::properWinSize()
{
    QFETCH(int, dpi);
    QFETCH(int, title);
    QFETCH(QSize, request);
    QFETCH(QSize, expected);
    ProbeDlg dlg(title);
    dlg.updateDpi(static_cast<unsigned int>(dpi));
    // The last two arguments are the available screen area. The request is in unscaled units, so
    // the DPI must be set before this call.
    QCOMPARE(dlg.getProperWinSize(request.width(), request.height(), 1920, 1040), expected);
}

void TstBaseScaleDlg::oversizedWindowFitsItsScreen()
{
    // A window wider than its screen at the 1.5 scale is fitted into the available area with its video 16:9
    // and no higher than it was: its size, already scaled, was once scaled a second time, and the window grew
    // (up to the whole available area, which a window manager takes for full screen).
    const int title = 40;
    ProbeDlg dlg(title);
    dlg.updateDpi(144);
    const QRect available = dlg.getDisplayScreen()->availableGeometry();
    const int height = available.height() / 2;
    // Too wide but only half as high as the area, so the height decides the result. With 1920 x
    // 1040 available the window starts at 1950 x 520, and a video part 480 high calls for a width
    // of about 853.
    dlg.resize(available.width() + 30, height);
    dlg.setProperSizeOnCurrentScreen();
    QVERIFY2(dlg.width() <= available.width() && dlg.height() <= height,
             qPrintable(QStringLiteral("%1x%2").arg(dlg.width()).arg(dlg.height())));
    const double video = double(dlg.width()) / (dlg.height() - title);
    // The tolerance covers the rounding to whole pixels.
    QVERIFY2(qAbs(video - 16.0 / 9.0) < 0.02, qPrintable(QString::number(video)));
}

void TstBaseScaleDlg::escapeNeverCloses()
{
    ProbeDlg dlg;
    // Watches for the dialog being ended, which is checked separately from its being visible.
    QSignalSpy finished(&dlg, &QDialog::finished);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());
    QCOMPARE(finished.count(), 0);
    QTest::keyClick(&dlg, Qt::Key_A); // other keys still reach the dialog
    QVERIFY(dlg.isVisible());
}

void TstBaseScaleDlg::dragByHandleReportsSteps()
{
    ProbeDlg dlg;
    dlg.setDragWidget(dlg.titleBar);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Moved only after show(), since the first show centres the window and would undo an earlier
    // move. The positions expected below start from this 200, 150.
    dlg.move(200, 150);
    QSignalSpy steps(&dlg, &CBaseScaleDlg::sigDragPosChanged);

    // A press outside the handle starts nothing.
    const QPoint body = dlg.mapToGlobal(QPoint(50, 200));
    sendMouse(&dlg, QEvent::MouseButtonPress, body, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(!dlg.isMoving());
    sendMouse(&dlg, QEvent::MouseButtonRelease, body, Qt::LeftButton, Qt::NoButton);

    const QPoint start = dlg.titleBar->mapToGlobal(QPoint(20, 10));
    sendMouse(&dlg, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    QVERIFY(dlg.isMoving());
    sendMouse(&dlg, QEvent::MouseMove, start + QPoint(30, 12), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dlg.pos(), QPoint(230, 162));
    // The offset is still measured from the press point, so the window lands at 200 + 25, 150 + 20
    // and does not add to the first step.
    sendMouse(&dlg, QEvent::MouseMove, start + QPoint(25, 20), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dlg.pos(), QPoint(225, 170));
    QCOMPARE(steps.count(), 2);
    QCOMPARE(steps.at(0).at(1).toInt(), 30);
    QCOMPARE(steps.at(0).at(2).toInt(), 12);
    // The signal carries the step since the last move, not the distance from the press: 25 - 30 =
    // -5 across and 20 - 12 = 8 down.
    QCOMPARE(steps.at(1).at(1).toInt(), -5);
    QCOMPARE(steps.at(1).at(2).toInt(), 8);
    QCOMPARE(dlg.size(), QSize(400, 300));
    sendMouse(&dlg, QEvent::MouseButtonRelease, start + QPoint(25, 20), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!dlg.isMoving());
    QCOMPARE(dlg.otherScreenReleases, 0); // released on the same screen

    // A right press on the handle does not drag.
    sendMouse(&dlg, QEvent::MouseButtonPress, start, Qt::RightButton, Qt::RightButton);
    QVERIFY(!dlg.isMoving());
}

void TstBaseScaleDlg::maximisedDragLeavesNoStalePercents()
{
    ProbeDlg dlg;
    dlg.setDragWidget(dlg.titleBar);
    dlg.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // A window manager may report the maximised state some time after the window appears, so the
    // test waits for it.
    QTRY_VERIFY(dlg.isMaximized());
    const QPoint start = dlg.titleBar->mapToGlobal(QPoint(dlg.width() / 4, 10));
    sendMouse(&dlg, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&dlg, QEvent::MouseMove, start + QPoint(5, 5), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(dlg.maximisedDrags, 1);
    // The press is at a quarter of the width and the move adds 5 pixels. On a window 1920 wide
    // that is 480, then 485, or 25.0 to 25.3 percent, so either point passes.
    QVERIFY(dlg.xPercent() >= 25 && dlg.xPercent() <= 26);
    QVERIFY(dlg.yPercent() >= 1);
    // The drag ends before any restore happened: nothing may linger for a later resize.
    sendMouse(&dlg, QEvent::MouseButtonRelease, start + QPoint(5, 5), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(dlg.xPercent(), 0);
    QCOMPARE(dlg.yPercent(), 0);

    // A restore that fills the screen keeps its position and clears the percentages too.
    dlg.setPercents(30, 2);
    // One extra pixel each way is enough to cause a resize event, which is where the percentages
    // must be cleared.
    dlg.resize(dlg.size() + QSize(1, 1));
    QCOMPARE(dlg.xPercent(), 0);
}

void TstBaseScaleDlg::overlaysAreCreatedOnceAndCoverTheirArea()
{
    ProbeDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The overlays are made on first use, so callers must expect null until then.
    QVERIFY(!dlg.waitingDlg());
    dlg.hideWaitingDlg(); // nothing yet
    dlg.showWaitingDlg(210, 220, 120, 90);
    auto *waiting = dlg.waitingDlg();
    QVERIFY(waiting);
    QVERIFY(waiting->isVisible());
    QCOMPARE(waiting->parentWidget(), &dlg);
    QCOMPARE(waiting->size(), QSize(120, 90));
    QCOMPARE(waiting->pos(), QPoint(210, 220));
    dlg.hideWaitingDlg();
    QVERIFY(!waiting->isVisible());
    dlg.showWaitingDlg(0, 0, 50, 50);
    // The same object is shown again with a new area, so a pointer taken earlier stays valid.
    QCOMPARE(dlg.waitingDlg(), waiting);

    dlg.showJoinConfLoadingDlg();
    auto *joining = dlg.joinConfLoadingDlg();
    QVERIFY(joining);
    QVERIFY(joining->isVisible());
    QCOMPARE(joining->size(), dlg.size());
    // Compared with the dialog's own screen position, as this overlay has to lie exactly over the
    // whole window.
    QCOMPARE(joining->pos(), dlg.pos());
    QVERIFY(joining->windowFlags() & Qt::FramelessWindowHint);
    dlg.hideJoinConfLoadingDlg();
    QVERIFY(!joining->isVisible());
}

void TstBaseScaleDlg::buttonsNoDefault()
{
    ProbeDlg dlg;
    auto *inner = new QWidget(&dlg);
    auto *a = new QPushButton(&dlg);
    // Placed one level deeper, so the call must reach nested buttons and not just direct children.
    auto *b = new QPushButton(inner);
    a->setDefault(true);
    b->setAutoDefault(true);
    dlg.setButtonsNoDefault();
    // Both properties have to go: an auto-default button becomes the default when it gets the
    // focus, and Enter would then press it.
    QVERIFY(!a->isDefault() && !a->autoDefault());
    QVERIFY(!b->isDefault() && !b->autoDefault());
}

void TstBaseScaleDlg::framelessFlags()
{
    ProbeDlg dlg;
    const Qt::WindowFlags f = dlg.windowFlags();
    QVERIFY(f & Qt::FramelessWindowHint);
    QVERIFY(f & Qt::WindowMinimizeButtonHint);
    QVERIFY(f & Qt::WindowMaximizeButtonHint);
    // Without mouse tracking, moves arrive only while a button is held, and the resize cursors
    // could not follow a hovering mouse.
    QVERIFY(dlg.testAttribute(Qt::WA_MouseTracking));
    QVERIFY(!dlg.windowIcon().isNull());
}

QTEST_MAIN(TstBaseScaleDlg)
#include "tst_basescaledlg.moc"
