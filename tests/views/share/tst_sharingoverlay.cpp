// The sharing overlay in a meeting of the stand-in engine: pause and resume, the shared window's status events,
// the input shape (none while drawing), stopping with its question, the screenshot, the meeting invitation and
// the grabbing path for systems whose engine cannot capture while the user draws.
#include "../base/alerttesthelpers.h"
#include "../whiteboard/drawinghelpers.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "platform/x11/iframegrabber.h"
#include "sharetestsupport.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/controls/cnumberbutton.h"
#include "models/engine/czvsdkmanager.h"
#include "views/share/cbackgroundwidget.h"
#include "views/sharebar/csharingbarpopups.h"
#include "views/share/cregionboard.h"
#include "views/share/csharebarbutton.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/colorbutton.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/paintwidget.h"
#include "views/whiteboard/selectbgcolorwidget.h"

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using zv_app::helpers::COperatingSystem;
using zv_app::views::CbackgroundWidget;

namespace {

// Builds a status record with a fixed size of 300 by 200, so that a test varies just the position
// and the three flags. The frame rectangle expected further down is worked out from this size.
zv::engine::ZVContentSourceStatus status(int x, int y, bool overlaid, bool minimized, bool alive)
{
    zv::engine::ZVContentSourceStatus s;
    s.x = x;
    s.y = y;
    s.size.width = 300;
    s.size.height = 200;
    s.isOverlaid = overlaid;
    s.isMinimized = minimized;
    s.isAlive = alive;
    return s;
}

// Fills one line of the invitation record. qstrncpy cuts text that is too long for the buffer and
// still ends it with a zero; sizeof gives the right limit because the members are arrays and not
// pointers.
void setItem(zv::engine::ZVConferenceSharingItem &item, const char *label, const char *value, bool shown = true)
{
    qstrncpy(item.reservedText1, label, sizeof item.reservedText1);
    qstrncpy(item.value, value, sizeof item.value);
    item.reservedFlag1 = shown;
}

} // namespace

// QtTest runs init() and cleanup() around each test slot, and around each data row, so every run
// gets a fresh overlay. The meeting, the SDK manager and the user configuration are shared by the
// whole run, so a test that changes them affects those that follow.
class TstSharingOverlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // The helper reports trouble as text, so comparing with an empty QString prints the reason
    // when leaving fails.
    void cleanupTestCase() { QCOMPARE(share_test::leaveMeeting(), QString()); }
    void init();
    void cleanup();
    void pauseAndResumeFollowTheEngine();
    void statusEventsDriveTheFrameAndEndTheShare();
    void inputPassesOutsideTheBarExceptWhileDrawing();
    void drawingToolsDriveTheCanvasOverTheSharedScreen();
    void canvasGivenByTheOwnerTakesThePlace();
    void stoppingAsksFirstAndSurvivesTheOverlayGoingAway();
    void drawingWindowsGoWithTheOverlay();
    void screenshotGoesIntoAFolderThatIsMadeFirst();
    void barCollapsesUnlessHoveredOrAPopupIsOpen();
    void barPopupsAreTheToolbarsOwn();
    void moreEntries_data();
    void moreEntries();
    void meetingInvitation_data();
    void meetingInvitation();
    void grabbingPathOnlyThroughItsCheck();

private:
    // Must live as long as the meeting, which was joined with this path. The directory and
    // whatever was saved in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    // The overlay gets the address of this member, so it must outlive the overlay. Tests change
    // its fields after construction to play another role.
    share_test::FakeCallControl m_control;
    // A guarded pointer because several tests delete the overlay themselves. It turns null then,
    // and cleanup() deletes nothing a second time.
    QPointer<CbackgroundWidget> m_overlay;
};

void TstSharingOverlay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(share_test::joinMeeting(m_dir.path()), QString());
    // Set once for all tests and not per overlay, so each overlay is constructed under the same
    // system type.
    COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin);
}

void TstSharingOverlay::init()
{
    // Assigning a new value resets host, kind and the chosen source from the previous test while
    // the object's address stays the same.
    m_control = share_test::FakeCallControl();
    // There is no parent, so the test owns the overlay and has to delete it.
    m_overlay = new CbackgroundWidget(nullptr, &m_control);
    // The points used in the tests rely on this size: (640, 400) lies in the open middle and (2,
    // 400) on the left edge.
    m_overlay->setGeometry(0, 0, 1280, 720);
    m_overlay->show();
    // Comes after construction and show(), so that call counts in a test contain just what the
    // test itself causes.
    share_test::control()->clearCalls();
}

void TstSharingOverlay::cleanup()
{
    // The check is a static hook that outlives the overlay. Without this reset, the answer true
    // from the grabbing test would carry over to overlays created later.
    CbackgroundWidget::setWindows7SP1CheckForTest([] { return false; });
    delete m_overlay;
}

void TstSharingOverlay::pauseAndResumeFollowTheEngine()
{
    // The engine accepts pausing only while content is sent.
    QVERIFY(zv_app::models::CZVSdkManager::instance()->sendContent());
    // The button's checked state stands for "paused by the user" throughout this test.
    auto *pause = m_overlay->button(QStringLiteral("m_pBtnShareControl"));
    // The text starts with the sharer's name, so the ending is compared here and the name is
    // looked for separately below.
    QVERIFY(m_overlay->stripText().endsWith(QStringLiteral(" is sharing screen")));
    pause->click();
    QVERIFY(pause->isChecked());
    QVERIFY(m_overlay->isPausedByUser());
    QVERIFY(m_overlay->stripText().endsWith(QStringLiteral(" has paused screenshare")));
    QVERIFY(m_overlay->stripText().contains(QStringLiteral("Alice")));
    // A failed resume leaves it paused.
    share_test::control()->failNext("resumeContent", 5);
    // The engine has been told to refuse the next resume, so this click must leave the button
    // checked and the text unchanged. The click after it meets no prepared failure and goes
    // through.
    pause->click();
    QVERIFY(pause->isChecked());
    QVERIFY(m_overlay->stripText().endsWith(QStringLiteral(" has paused screenshare")));
    pause->click();
    QVERIFY(!pause->isChecked());
    QVERIFY(m_overlay->stripText().endsWith(QStringLiteral(" is sharing screen")));
    // The refused resume is recorded as well: one pause, then one failed and one successful resume
    // make three calls.
    QCOMPARE(share_test::callsAmong({"pauseContent", "resumeContent"}),
             (QStringList{"pauseContent", "resumeContent", "resumeContent"}));
    // Sending belongs to the shared SDK manager and does not end with the overlay, so it is
    // stopped here before the next test.
    zv_app::models::CZVSdkManager::instance()->stopContent();
}

void TstSharingOverlay::statusEventsDriveTheFrameAndEndTheShare()
{
    QSignalSpy closed(m_overlay.data(), &CbackgroundWidget::sigClose);
    // The region board does not exist until the first status event arrives, so code that uses it
    // must expect null before that.
    QVERIFY(!m_overlay->regionBoard());
    m_overlay->slotContentSourceStatusChange(status(100, 200, false, false, true));
    QVERIFY(m_overlay->regionBoard());
    // The frame lies 4 pixels outside the window on every side: 100 - 4 = 96, 200 - 4 = 196, 300 +
    // 8 = 308 and 200 + 8 = 208.
    QCOMPARE(m_overlay->regionBoard()->frameRect(), QRect(96, 196, 308, 208));
    QVERIFY(!m_overlay->regionBoard()->isPaused());
    // Covered or minimised reads as paused; the user's own pause state is kept apart.
    m_overlay->slotContentSourceStatusChange(status(100, 200, false, true, true));
    QVERIFY(m_overlay->regionBoard()->isPaused());
    QVERIFY(m_overlay->stripText().endsWith(QStringLiteral(" has paused screenshare")));
    // If the two states were merged, restoring the window would also undo a pause the user had
    // asked for.
    QVERIFY(!m_overlay->isPausedByUser());
    m_overlay->slotContentSourceStatusChange(status(100, 200, false, false, true));
    QVERIFY(!m_overlay->regionBoard()->isPaused());
    // Minimising and restoring must not count as the end of the share.
    QCOMPARE(closed.size(), 0);
    // Position and the other flags are the same as before, so the cleared alive flag alone has to
    // cause the close signal, and exactly once.
    m_overlay->slotContentSourceStatusChange(status(100, 200, false, false, false));
    QCOMPARE(closed.size(), 1);
}

void TstSharingOverlay::inputPassesOutsideTheBarExceptWhileDrawing()
{
    QSignalSpy stopped(m_overlay.data(), &CbackgroundWidget::stopDraw);
    // Taken before any drawing, as the reference for the idle state: the overlay takes input on
    // its edge strip and its bar and lets the rest through to the desktop.
    const QRegion idle = m_overlay->inputRegion();
    QVERIFY(idle.contains(QPoint(2, 400)));                              // edge strip
    QVERIFY(!idle.contains(QPoint(640, 400)));                           // the shared desktop below
    QVERIFY(idle.contains(m_overlay->barWidget()->geometry().center())); // the bar
    // The window mask is what puts the region into effect, so the two must be equal. A region that
    // was computed but never set as mask would block the desktop.
    QCOMPARE(m_overlay->mask(), idle);

    m_overlay->button(QStringLiteral("Button_Draw"))->click();
    QCOMPARE(m_overlay->drawTool(), 1);
    // An empty region here means "no restriction" and not "no input": a QWidget without a mask
    // receives the mouse over its whole area.
    QVERIFY(m_overlay->inputRegion().isEmpty());
    QVERIFY(m_overlay->mask().isEmpty()); // the whole overlay takes the pen, and nothing clips the strokes
    QVERIFY(m_overlay->canvasContainer()->styleSheet().contains(QStringLiteral("190, 190, 190, 0.01")));

    // The same button switches drawing off again, which sends stopDraw once and puts the mask
    // back.
    m_overlay->button(QStringLiteral("Button_Draw"))->click();
    QCOMPARE(m_overlay->drawTool(), 0);
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!m_overlay->mask().isEmpty());
    QVERIFY(!m_overlay->mask().contains(QPoint(640, 400)));
    // Leaving drawing when not drawing does nothing.
    m_overlay->onBtnExitClicked();
    QCOMPARE(stopped.size(), 1);
}

void TstSharingOverlay::drawingToolsDriveTheCanvasOverTheSharedScreen()
{
    using zv_app::views::PaintListWidget;
    // Canvas and toolbar already exist before the first drawing but stay hidden, so the pointers
    // can be fetched once and used through the whole test.
    PaintWidget *canvas = m_overlay->paintCanvas();
    PaintListWidget *bar = m_overlay->drawingToolbar();
    QVERIFY(canvas && bar);
    QVERIFY(m_overlay->canvasContainer()->isAncestorOf(canvas));
    QVERIFY(!canvas->isVisible());
    QVERIFY(!bar->isVisible());

    m_overlay->button(QStringLiteral("Button_Draw"))->click();
    QVERIFY(bar->isVisible());
    QVERIFY(canvas->isVisible());
    QVERIFY(canvas->isDrawEnabled());
    // Drawing starts with the pen selected. That is why a single click on the pen further down
    // already counts as the second one and opens the picker.
    QVERIFY(bar->button(QStringLiteral("button_pen"))->isChecked());
    // The canvas fills the overlay below the bar; the toolbar sits centred, 160 pixels (at the overlay's scale)
    // below the screen's top.
    QCOMPARE(canvas->width(), m_overlay->width());
    // A lower bound and not an exact height: besides the bar's own height, up to 100 pixels may be
    // missing.
    QVERIFY(canvas->height() >= m_overlay->height() - m_overlay->barWidget()->height() - 100);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Falls back to 1.0 when the overlay reports no positive scale. With a scale of 1.25 the
    // toolbar's offset would be 160 * 1.25 = 200 pixels.
    const double scale = m_overlay->getScaleFactor() > 0 ? m_overlay->getScaleFactor() : 1.0;
    QCOMPARE(bar->y(), screen.y() + static_cast<int>(160 * scale));
    // One pixel of tolerance for integer rounding. On a screen 1280 wide, QRect::center() gives x
    // = 639, while a bar 400 wide placed at 440 has its middle at 640.
    QVERIFY(qAbs(bar->x() + bar->width() / 2 - screen.center().x()) <= 1);

    // Red from the pen's picker, then a stroke across the shared screen shows on the overlay itself.
    bar->button(QStringLiteral("button_pen"))->click(); // a second click opens the picker
    QVERIFY(m_overlay->colorPicker()->isVisible());
    // The later pixel checks need this swatch to give pure red; another one would make them fail
    // although drawing works.
    m_overlay->colorPicker()->swatch(6)->click();
    QCOMPARE(canvas->getPen().color(), QColor(255, 0, 0));
    QCOMPARE(canvas->modelType(), PW::Pen);
    // Strokes are sent in canvas coordinates but the pictures are read in overlay coordinates.
    // After this mapping the line runs from x = 300 to x = 500 at y = 400 of the overlay, so (400,
    // 400) is its middle.
    const QPoint from = canvas->mapFrom(m_overlay, QPoint(300, 400));
    qv_test::stroke(canvas, {from, from + QPoint(100, 0), from + QPoint(200, 0)});
    QCOMPARE(canvas->strokeCount(), 1);
    // The overlay is rendered and not the canvas alone, so a canvas hidden behind another child
    // would be noticed.
    QImage shot = qv_test::renderOver(m_overlay, Qt::white);
    QCOMPARE(QColor(shot.pixel(400, 400)), QColor(255, 0, 0));

    // Highlighter: the picker's highlighter colour, see-through; then the eraser clears to see-through.
    bar->button(QStringLiteral("button_niteWriterPen"))->click();
    QCOMPARE(m_overlay->drawTool(), 2);
    QCOMPARE(canvas->modelType(), PW::NitePen);
    QCOMPARE(canvas->getPen().color().alpha(), 80);
    // QColor::rgb() leaves the alpha out and reports an opaque colour, so this compares the colour
    // itself while the line above checks the transparency.
    QCOMPARE(canvas->getPen().color().rgb(), m_overlay->colorPicker()->getColor().rgb());
    bar->button(QStringLiteral("button_eraser"))->click();
    QCOMPARE(m_overlay->drawTool(), 3);
    QCOMPARE(canvas->modelType(), PW::Eraser);
    QCOMPARE(canvas->getPen().width(), 9);
    // The eraser runs from x = 350 to x = 450 in overlay coordinates: it crosses (400, 400) and
    // stays well clear of (302, 400).
    qv_test::stroke(canvas, {from + QPoint(50, 0), from + QPoint(150, 0)});
    // An erasure is kept as a stroke of its own instead of altering the red line. This is what
    // lets undo bring the line back.
    QCOMPARE(canvas->strokeCount(), 2);
    shot = qv_test::renderOver(m_overlay, Qt::white);
    // Alpha is tested rather than colour, because painting over the line in some background colour
    // would hide the shared screen. A remainder of 1 out of 255 is accepted.
    QVERIFY(shot.pixelColor(400, 400).alpha() <= 1);           // erased to see-through: the shared screen shows
    QCOMPARE(QColor(shot.pixel(302, 400)), QColor(255, 0, 0)); // the rest of the line stays

    // Undo takes the eraser back; Clear takes everything.
    bar->button(QStringLiteral("button_revocation"))->click();
    // Undo removes the newest entry, the eraser's, so the count goes from 2 to 1 and the middle of
    // the line is red again.
    QCOMPARE(canvas->strokeCount(), 1);
    QCOMPARE(QColor(qv_test::renderOver(m_overlay, Qt::white).pixel(400, 400)), QColor(255, 0, 0));
    bar->button(QStringLiteral("button_paintClear"))->click();
    QCOMPARE(canvas->strokeCount(), 0);

    // A background from its picker reaches the owner; the pen comes back with it.
    QSignalSpy background(m_overlay.data(), &CbackgroundWidget::changeBgColor);
    bar->button(QStringLiteral("button_paintBackground"))->click();
    QVERIFY(m_overlay->backgroundPicker()->isVisible());
    m_overlay->backgroundPicker()->selectWhiteBg();
    QCOMPARE(background.size(), 1);
    QCOMPARE(m_overlay->drawBackground(), m_overlay->backgroundPicker()->getCurrentBg());
    // The eraser, tool 3, was active before the background was chosen. Either the pen (1) or the
    // highlighter (2) is accepted as the tool that comes back.
    QVERIFY(m_overlay->drawTool() == 1 || m_overlay->drawTool() == 2);

    // Mouse: the shared screen takes the clicks again, the toolbar stays; Exit closes it.
    QSignalSpy stopped(m_overlay.data(), &CbackgroundWidget::stopDraw);
    // Leaves drawing without closing the toolbar: the tool goes to 0 and the mask returns, so that
    // the user can work on the desktop and then pick a tool again.
    bar->button(QStringLiteral("button_mouse"))->click();
    QCOMPARE(m_overlay->drawTool(), 0);
    QVERIFY(!canvas->isDrawEnabled());
    QVERIFY(!m_overlay->mask().contains(QPoint(640, 400)));
    QVERIFY(bar->isVisible());
    // The stroke is sent straight to the canvas, past the mask, so this proves that a disabled
    // canvas itself ignores the mouse. The count was 0 after Clear and must stay there.
    qv_test::stroke(canvas, {from, from + QPoint(100, 0)});
    QCOMPARE(canvas->strokeCount(), 0);
    bar->button(QStringLiteral("button_exit"))->click();
    QVERIFY(!bar->isVisible());
    // The spy was set up before Mouse was clicked, so Mouse and Exit together may announce the end
    // of drawing once, not twice.
    QCOMPARE(stopped.size(), 1);
}

void TstSharingOverlay::canvasGivenByTheOwnerTakesThePlace()
{
    // Guarded, because the overlay's own canvas is destroyed while this test still watches it.
    QPointer<PaintWidget> own = m_overlay->paintCanvas();
    // Created without a parent; setPaintCanvas() hands it over to the overlay, so the test must
    // not delete it.
    auto *given = new PaintWidget;
    m_overlay->setPaintCanvas(given);
    QCOMPARE(m_overlay->paintCanvas(), given);
    // Waits while running the event loop, so the replaced canvas may also go through deleteLater()
    // and need not be gone at once.
    QTRY_VERIFY(!own); // the one it replaced goes
    m_overlay->showPaintWindow();
    QVERIFY(given->isVisible());
    QVERIFY(given->isDrawEnabled());
    const QPoint at = given->mapFrom(m_overlay, QPoint(500, 500));
    qv_test::stroke(given, {at, at + QPoint(60, 0)});
    QCOMPARE(given->strokeCount(), 1);
    QPointer<PaintWidget> watch(given);
    delete m_overlay; // and the overlay takes the one it was given along
    QVERIFY(!watch);
}

void TstSharingOverlay::stoppingAsksFirstAndSurvivesTheOverlayGoingAway()
{
    QSignalSpy closed(m_overlay.data(), &CbackgroundWidget::sigClose);
    // The answer has to be arranged before the click, since the dialog opens and is answered
    // within it. The count on the line after the click relies on that.
    answerNextAlert([](zv_app::views::AlertDlg *dlg) { dlg->findChild<QPushButton *>("CancelNoButton")->click(); });
    m_overlay->button(QStringLiteral("Button_Close"))->click();
    QCOMPARE(closed.size(), 0);

    answerNextAlert([](zv_app::views::AlertDlg *dlg) { dlg->findChild<QPushButton *>("OkYesButton")->click(); });
    m_overlay->button(QStringLiteral("Button_Close"))->click();
    QCOMPARE(closed.size(), 1);

    // While the question is open the sharing ends elsewhere and the overlay is deleted; answering Yes afterwards
    // must not touch it.
    QPointer<CbackgroundWidget> overlay = m_overlay;
    // The guarded pointer is captured by value, so it turns null together with the overlay. The
    // dialog is still used after the deletion and therefore must not be a child that the overlay
    // destroys.
    answerNextAlert([overlay](zv_app::views::AlertDlg *dlg) {
        delete overlay.data();
        dlg->findChild<QPushButton *>("OkYesButton")->click();
    });
    // Calls the slot directly, so no button of the overlay is in the middle of its click while the
    // overlay is deleted. The last step of the screenshot test covers that harder case.
    m_overlay->slotOnStopShare();
    QVERIFY(!overlay);
}

void TstSharingOverlay::drawingWindowsGoWithTheOverlay()
{
    // The drawing bar and its pickers are windows of their own; they must not outlive the overlay.
    const QList<QPointer<QWidget>> windows{m_overlay->drawingToolbar(), m_overlay->colorPicker(),
                                           m_overlay->backgroundPicker()};
    for (const QPointer<QWidget> &window : windows) {
        QVERIFY(window);
        // A top-level window does not disappear just because another window closes, so its end has
        // to come from being owned by the overlay.
        QVERIFY(window->isWindow());
    }
    delete m_overlay.data();
    for (const QPointer<QWidget> &window : windows)
        QVERIFY(!window);
}

void TstSharingOverlay::screenshotGoesIntoAFolderThatIsMadeFirst()
{
    // The configured folder does not exist yet. (Whether the screen can be grabbed at all depends on the
    // platform; the X11 test saves a real picture.)
    const QString folder = m_dir.filePath(QStringLiteral("shots/new"));
    // Two levels, "shots" and "new", are to be made, so creating just the last folder would not be
    // enough. The setting stays in the shared configuration after this test.
    zv_app::helpers::CUserConfigUtils::instance()->setScreenPicPath(folder);
    QSignalSpy saved(m_overlay.data(), &CbackgroundWidget::sigScreenshotSaved);
    QString note;
    // Capturing the local by reference is possible because the dialog is answered inside
    // slotBtnSaveClicked(), while this function is still running.
    answerNextAlert([&note](zv_app::views::AlertDlg *dlg) {
        note = dlg->findChild<QLabel *>(QStringLiteral("m_alertContent"))->text();
        dlg->findChild<QPushButton *>("OkYesButton")->click();
    });
    m_overlay->slotBtnSaveClicked();
    // The signal comes once whether or not saving worked. Its first argument is the result and its
    // second the path that was tried.
    QCOMPARE(saved.size(), 1);
    QVERIFY(QFileInfo(folder).isDir());
    const bool ok = saved.first().at(0).toBool();
    const QString path = saved.first().at(1).toString();
    // Works in both directions: success needs the file to be there, and failure must not leave one
    // behind at the reported path.
    QCOMPARE(QFileInfo::exists(path), ok);
    QCOMPARE(note, ok ? QStringLiteral("Save successfully") : QStringLiteral("Save failed"));
    QVERIFY(QRegularExpression(
                QStringLiteral("/shots/new/Screenshot_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.\\d{3}\\.jpg$"))
                .match(path)
                .hasMatch());
    // A fixed time makes the padding visible: 3:04:05 and 6 ms become 03-04-05.006. The
    // milliseconds keep two pictures taken within one second from getting the same name.
    QCOMPARE(CbackgroundWidget::screenshotPath(QStringLiteral("/x"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6))),
             QStringLiteral("/x/Screenshot_2026-01-02_03-04-05.006.jpg"));

    // Saving from the drawing toolbar while the sharing ends under the open note: the overlay, its toolbar and
    // the button that was clicked all go, and nothing touches them afterwards.
    m_overlay->showPaintWindow();
    QPointer<CbackgroundWidget> overlay = m_overlay;
    answerNextAlert([overlay](zv_app::views::AlertDlg *dlg) {
        delete overlay.data();
        dlg->findChild<QPushButton *>("OkYesButton")->click();
    });
    // The deletion happens inside the button's own click, so neither the toolbar nor the save code
    // may use a member after the note returns without checking that the overlay still exists.
    m_overlay->drawingToolbar()->button(QStringLiteral("button_save"))->click();
    QVERIFY(!overlay);
}

void TstSharingOverlay::barCollapsesUnlessHoveredOrAPopupIsOpen()
{
    QVERIFY(m_overlay->toolbarRow()->isVisible());
    QVERIFY(m_overlay->titleTimer()->isActive());
    QCOMPARE(m_overlay->titleTimer()->interval(), 3000);
    // The events are made by hand, so the result does not depend on where the real pointer is.
    // sendEvent() delivers them before it returns.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_overlay->barWidget(), &enter);
    // Calls the timeout directly instead of waiting the three seconds. The bar is hovered, so the
    // timeout must not collapse it.
    m_overlay->slot_titleTimeOut();
    QVERIFY(m_overlay->toolbarRow()->isVisible()); // hovered
    QEvent leave(QEvent::Leave);
    // No further timeout is triggered before the check, so leaving the bar has to carry out the
    // collapse that hovering had held back.
    QApplication::sendEvent(m_overlay->barWidget(), &leave);
    QVERIFY(m_overlay->toolbarRow()->isHidden());
    // The container shrinks as well as the row being hidden. The product is cut to a whole number,
    // for example 28 * 1.5 = 42.
    QCOMPARE(m_overlay->barWidget()->parentWidget()->height(), int(28 * m_overlay->getScaleFactor()));

    // click() also works on a button in a collapsed row. Opening a popup has to expand the bar
    // again and hold it open.
    m_overlay->button(QStringLiteral("Button_More"))->click();
    QVERIFY(m_overlay->isPopupOpen());
    QVERIFY(m_overlay->toolbarRow()->isVisible());
    // Closing the popup collapses the bar straight away, as the pointer is not on it and nothing
    // else holds it open.
    m_overlay->popups()->close(zv_app::views::CSharingBarPopups::MoreMenu);
    QVERIFY(!m_overlay->isPopupOpen());
    QVERIFY(m_overlay->toolbarRow()->isHidden());
    // Someone waiting expands the bar.
    m_overlay->slotOnParticipantHold(1);
    QVERIFY(m_overlay->toolbarRow()->isVisible());
}

void TstSharingOverlay::barPopupsAreTheToolbarsOwn()
{
    using zv_app::views::CSharingBarPopups;
    auto *arrow = m_overlay->findChild<QPushButton *>(QStringLiteral("m_pBtnSelectMicUp"));
    QVERIFY(arrow);
    arrow->click();
    arrow->click(); // a second click opens no second menu
    QWidget *menu = m_overlay->popups()->popup(CSharingBarPopups::AudioMenu);
    // inherits() compares class names in the meta-object, so the test does not need the header of
    // the menu class.
    QVERIFY(menu && menu->inherits("zv_app::views::menuAudioWidget"));
    // findChildren() searches the overlay's descendants, so this also shows that the menu belongs
    // to the overlay and is destroyed with it.
    QCOMPARE(m_overlay->findChildren<QWidget *>().count(menu), 1);
    QVERIFY(m_overlay->isPopupOpen());
    // It opens under its button and keeps the bar up until it closes.
    QVERIFY(menu->geometry().top() >= arrow->mapToGlobal(QPoint(0, arrow->height())).y());
    m_overlay->popups()->close(CSharingBarPopups::AudioMenu);
    QVERIFY(!m_overlay->isPopupOpen());

    m_overlay->findChild<QPushButton *>(QStringLiteral("m_pBtnSelectCameraUp"))->click();
    QVERIFY(m_overlay->popups()->popup(CSharingBarPopups::CameraMenu)->inherits("zv_app::views::menuVideoWidget"));
    // Volume opens the volume popup and no longer flips the speaker's mute.
    const auto before = zv_app::models::CZVSdkManager::instance()->getVolume(zv::engine::ZV_DEVICE_SPEAKER);
    m_overlay->button(QStringLiteral("m_pBtnVolume"))->click();
    QVERIFY(
        m_overlay->popups()->popup(CSharingBarPopups::VolumePopup)->inherits("zv_app::views::CControlVolumeWidget"));
    QCOMPARE(zv_app::models::CZVSdkManager::instance()->getVolume(zv::engine::ZV_DEVICE_SPEAKER).mute, before.mute);
    QCOMPARE(m_overlay->button(QStringLiteral("m_pBtnVolume"))->isChecked(), before.mute != 0);
    // The participants button is the tool bar's number button.
    m_overlay->setParticipantHoldNumber(2);
    QCOMPARE(m_overlay->participantsButton()->holdNumber(), QStringLiteral("2"));
}

// A row gives the role and the permissions, and as letters the entries that must appear. Letters
// are joined in the order s, e, r, v, so expected strings have to keep that order.
void TstSharingOverlay::moreEntries_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("grouping");
    QTest::addColumn<bool>("rename");
    QTest::addColumn<bool>("vote");
    QTest::addColumn<QString>("expected"); // s subconf, e extend, r rename, v vote
    // Grouping is allowed here and still no entry appears, so the permission alone is not enough
    // for someone who is not the host.
    QTest::newRow("attendee") << false << 0 << true << false << false << "";
    QTest::newRow("host, grouping allowed") << true << 0 << true << true << false << "ser";
    QTest::newRow("host without grouping") << true << 0 << false << false << true << "ev";
    // The only difference in input from the second row is kind 7 and the missing rename: grouping
    // is allowed, yet the "s" entry is gone.
    QTest::newRow("host of a webinar") << true << 7 << true << false << false << "e";
}

void TstSharingOverlay::moreEntries()
{
    QFETCH(bool, host);
    QFETCH(int, kind);
    QFETCH(bool, grouping);
    QFETCH(bool, rename);
    QFETCH(bool, vote);
    QFETCH(QString, expected);
    using zv_app::views::CSharingBarPopups;
    // The first and last arguments are false in every row, so the expected letters hold for that
    // case.
    const auto items = CSharingBarPopups::moreItems(false, host, kind, grouping, rename, vote, false);
    QString got;
    if (items.subConf)
        got += QLatin1Char('s');
    if (items.extend)
        got += QLatin1Char('e');
    if (items.rename)
        got += QLatin1Char('r');
    if (items.vote)
        got += QLatin1Char('v');
    QCOMPARE(got, expected);

    // Through the bar: statistics is always there, and choosing an entry closes the menu and tells the owner.
    m_control.host = host;
    // The control has to be changed before the More button is clicked. The overlay was built
    // earlier and reads role and kind through its pointer.
    m_control.kind = kind;
    QSignalSpy statistics(m_overlay.data(), &CbackgroundWidget::signal_clicked_showMediaStatistics);
    m_overlay->button(QStringLiteral("Button_More"))->click();
    auto *menu =
        qobject_cast<zv_app::views::CMenuMoreWidget *>(m_overlay->popups()->popup(CSharingBarPopups::MoreMenu));
    QVERIFY(menu);
    QVERIFY(menu->item(zv_app::views::CMenuMoreWidget::Statistics));
    QVERIFY(!menu->item(zv_app::views::CMenuMoreWidget::ShowPic));
    // In all four rows "e" is expected exactly when host is true, so the real menu can be checked
    // against that one column.
    QCOMPARE(bool(menu->item(zv_app::views::CMenuMoreWidget::Extend)), host);
    // Calls the menu's slot directly in place of a mouse click on the entry.
    menu->slot_clicked_showMediaStatistics();
    QCOMPARE(statistics.size(), 1);
    // After closing, popup() gives null, so the menu pointer fetched above must not be used any
    // more.
    QVERIFY(!m_overlay->popups()->popup(CSharingBarPopups::MoreMenu));
    QVERIFY(!m_overlay->isPopupOpen());
}

// The expected texts are compared character by character, including the CR LF line ends and the
// blank lines between the blocks.
void TstSharingOverlay::meetingInvitation_data()
{
    QTest::addColumn<QString>("allow");
    QTest::addColumn<bool>("webinar");
    QTest::addColumn<bool>("noLinks");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("attendee");
    // The four lines shared by the rows that offer an invitation. The meeting's password is
    // missing on purpose, since its item is marked as not shown.
    const QString head = QStringLiteral("Topic: Weekly\r\nTime:Mon 10:00\r\nMeeting ID:9001\r\nDescription:Plan\r\n");
    QTest::newRow("meeting") << "true" << false << false
                             << head + "\r\nMeeting URL for App:https://h/app\r\nLive stream link:https://h/live\r\n"
                                       "Live stream password:55\r\n\r\n\r\nFor SIP Endpoints:sip:9001@h\r\n"
                                       "\r\nFor Web Links:https://h/web\r\n"
                             << QString();
    // For a webinar the full text carries the panel link and drops the web link block, while
    // attendees get a short text of their own with the normal app link.
    QTest::newRow("webinar") << "true" << true << false
                             << head + "\r\nMeeting URL for App:https://h/panel\r\nLive stream link:https://h/live\r\n"
                                       "Live stream password:55\r\n\r\n\r\nFor SIP Endpoints:sip:9001@h\r\n"
                             << head + "\r\nMeeting URL for App:https://h/app";
    QTest::newRow("brand without links") << "true" << false << true << head << QString();
    // With the switch off, both texts are empty although the record is filled in completely.
    QTest::newRow("switch off") << "false" << false << false << QString() << QString();
}

// The same record is used for every row; just the switch text and the two flags change, so
// differences in the result come from these alone.
void TstSharingOverlay::meetingInvitation()
{
    QFETCH(QString, allow);
    QFETCH(bool, webinar);
    QFETCH(bool, noLinks);
    QFETCH(QString, full);
    QFETCH(QString, attendee);
    zv::engine::ZVConferenceSharingInfo info;
    setItem(info.confName, "Topic", "Weekly");
    setItem(info.confTime, "", "Mon 10:00");
    setItem(info.numericId, "", "9001");
    setItem(info.reservedItem2, "", "1234", false); // a password that is not shown
    qstrncpy(info.reservedText1, "Plan", sizeof info.reservedText1);
    setItem(info.appJoinUrl, "", "https://h/app");
    // The webinar's panel link sits in this field and not in appJoinUrl, which then serves the
    // attendee text.
    qstrncpy(info.reservedText6, "https://h/panel", sizeof info.reservedText6);
    info.livingItem.reservedFlag1 = true;
    qstrncpy(info.livingItem.reservedText2, "https://h/live", sizeof info.livingItem.reservedText2);
    qstrncpy(info.livingItem.reservedText3, "55", sizeof info.livingItem.reservedText3);
    // Both of these endpoint items are switched off, so the SIP address is the one endpoint that
    // reaches the text.
    info.hardEndpoint.reservedItem1.reservedFlag1 = false;
    info.hardEndpoint.reservedItem2.reservedFlag1 = false;
    setItem(info.hardEndpoint.sipEndpointJoinUrl, "", "sip:9001@h");
    setItem(info.webJoinUrls, "", "https://h/web");
    // The switch is text, "true" or "false", and not a bool. The temporary from toUtf8() lives
    // until the end of this statement, long enough for the copy.
    qstrncpy(info.allowToShareConfInfo, allow.toUtf8().constData(), sizeof info.allowToShareConfInfo);

    // compose() works from the record and the two flags alone, so the overlay made by init() plays
    // no part here.
    const auto card = zv_app::views::CMeetingInvitation::compose(info, webinar, noLinks);
    QCOMPARE(card.offered, allow == QLatin1String("true"));
    QCOMPARE(card.full, full);
    QCOMPARE(card.attendee, attendee);
    if (card.offered) {
        QCOMPARE(card.password, QStringLiteral("1234")); // passed to the card though the text leaves it out
        QCOMPARE(card.name, QStringLiteral("Weekly"));
    }
}

// Goes through three stages on one overlay: drawing with the check saying no, drawing with it
// saying yes, and deletion while the thread runs.
void TstSharingOverlay::grabbingPathOnlyThroughItsCheck()
{
    QSignalSpy stopped(m_overlay.data(), &CbackgroundWidget::stopDraw);
    zv::engine::ZVContentSourceInfo chosen;
    chosen.type = 1;
    qstrncpy(chosen.windowTitle, "Chosen", sizeof chosen.windowTitle);
    // The source the user chose must be known before drawing starts, because it is what the engine
    // has to get back afterwards.
    m_control.setContentSourceInfo(chosen);
    // The counter is atomic because the feed may be called from the grabbing thread, and shared so
    // that it stays alive with every copy of the feed.
    auto sent = std::make_shared<QAtomicInt>(0);
    auto feed = [sent](const zv::engine::ZVContentSourceInfo &record) {
        if (record.type == 3)
            sent->fetchAndAddOrdered(1);
        return true;
    };

    // Not that system (as on every Linux desktop): drawing starts no grabbing.
    m_overlay->setScreenThreadGrabberForTest(std::make_unique<zv_app::platform::CFakeFrameGrabber>(), feed);
    m_overlay->showPaintWindow();
    // The thread object is there even when it is not used, so isRunning() is the thing to ask and
    // not whether the pointer is null.
    QVERIFY(!m_overlay->screenThread()->isRunning());
    m_overlay->onBtnExitClicked();
    // The source was never replaced, so ending the drawing has nothing to give back.
    QCOMPARE(share_test::control()->callCount("setLocalContentSource"), 0);

    // The overlay already exists at this point, so the check has to be asked when drawing starts
    // and not once in the constructor.
    CbackgroundWidget::setWindows7SP1CheckForTest([] { return true; });
    m_overlay->showPaintWindow();
    QVERIFY(m_overlay->screenThread()->isRunning());
    // Running alone does not prove that pictures flow, so this waits until the thread has
    // delivered at least one record.
    QTRY_VERIFY(sent->loadAcquire() >= 1);
    // Ending the drawing gives the engine the chosen source back and stops the grabbing.
    m_overlay->onBtnExitClicked();
    // wait() returns true once the thread has finished, also if it had already done so, and false
    // after five seconds.
    QVERIFY(m_overlay->screenThread()->wait(5000));
    // Looks at the last such call, whose second argument is the title of the chosen source.
    QCOMPARE(share_test::control()->calls("setLocalContentSource").back().args.at(1), std::string("Chosen"));
    // One signal for the round without grabbing and one for the round with it.
    QCOMPARE(stopped.size(), 2);
    // Deleting the overlay while it grabs ends the thread first.
    m_overlay->showPaintWindow();
    QVERIFY(m_overlay->screenThread()->isRunning());
    // Qt aborts the program when a QThread object is destroyed while still running, so the
    // overlay's destructor has to stop the thread and wait for it.
    delete m_overlay;
    QVERIFY(!m_overlay);
}

// The include below is needed because the Q_OBJECT class is defined in this source file: its
// generated code must be compiled after the class.
QTEST_MAIN(TstSharingOverlay)
#include "tst_sharingoverlay.moc"
