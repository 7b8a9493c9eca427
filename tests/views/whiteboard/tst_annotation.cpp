// Annotation over received content: the layer that sends strokes to the whiteboard engine and fades them
// locally, the see-through board over a shared screen, and the two received-content windows.

#include "drawinghelpers.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "kxsdk/isltengine.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/annotation/cwatermarkdlg.h"
#include "views/annotation/isharedscreengeometry.h"
#include "views/annotation/remotecontentdrawing.h"
#include "views/annotation/whiteboard.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/base/crendercellinfo.h"
#include "views/whiteboard/remotepaintwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Lets a QVariant hold the pointer. QSignalSpy stores signal arguments as QVariant, so it needs
// this for signals that carry a mouse event.
Q_DECLARE_METATYPE(QMouseEvent *)

using namespace qv_test;
using namespace zv_app::views;
using zv_app::helpers::COperatingSystem;
using zv_app::models::CELoginManager;
using zv_app::models::CKXSdkManager;

namespace {

// Login, joining and engine creation all have to name the same conversation, so they share this
// constant.
const char *const kConversation = "grp-annotation-board";

// Takes a snapshot of the engine's board by decoding each raw entry into an object of its own,
// then hands the list back to the manager. A null list gives an empty result, so the caller cannot
// tell it from a board without objects.
std::vector<sl::SLTObject> boardObjects()
{
    std::vector<sl::SLTObject> out;
    sl::SLTWhiteBoardDataList *list = CKXSdkManager::instance()->getWhiteBoardDataListQt();
    if (!list)
        return out;
    for (const unsigned char *data : *list)
        out.push_back(sl::readWhiteBoardObject(data));
    // Released after the loop, because the entries decoded above belong to this list.
    CKXSdkManager::instance()->releaseWhiteBoardDataListQt(list);
    return out;
}

// Screen geometry under the test's control. Until rect is set it is a null rectangle, which stands
// for having no shared screen to cover.
struct FixedScreen : ISharedScreenGeometry
{
    QRect rect;
    QRect sharedScreenGeometry() const override { return rect; }
};

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase() once before them and
// cleanup() after each test function and data row. The SDK manager, its engine and the joined flag
// are shared by all tests, so a test that counts board objects clears the canvas first, and
// cleanup() puts the flag and the system type back.
class TstAnnotation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void nudgeNearTheCentre_data();
    void nudgeNearTheCentre();
    void engineTranslations();
    void strokesReachTheEngineAndFadeLocally();
    void withoutEngineDrawingSaysSoAndStaysLocal();
    void drawingOffPassesTheMouseOn();
    void attachedLayerLiesOverTheContentAndTakesItsStrokes();
    void layerFollowsItsContentToANewLayout();
    void stopDrawingResetsEngineAndCanvas();
    void seeThroughBoardColours();
    void receivedContentTitleButtons();
    void watermarkCover();
    void selfRenderedContentFillsTheArea();

private:
    // Not a slot, so Qt Test does not run it as a test.
    void join(bool joined);
};

// Brings up the one SDK session the tests share: configuration, manager, login, conversation,
// engine, in that order. A failed check returns at once, and Qt Test then skips the test
// functions.
void TstAnnotation::initTestCase()
{
    zv_app::helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    qRegisterMetaType<QMouseEvent *>();
    CKXSdkManager::initInstance();
    CKXSdkManager *m = CKXSdkManager::instance();
    // The spy has to exist before joining starts, or an early signal would be missed.
    QSignalSpy joined(m, &CKXSdkManager::eventJoinConversationSucceed);
    QTemporaryDir dir;
    QCOMPARE(m->initialize(dir.path().toUtf8().constData(), "annkxrc"), 0);
    QCOMPARE(m->anonymousLoginWithRoleAndPath("127.0.0.1", 9601, "Me", "20001", 2, kConversation, 1, "/chat"), 0);
    m->joinNewConversation(kConversation);
    // Joining completes through a signal, so this runs the event loop until it arrives or the
    // retry time is over.
    QTRY_COMPARE(joined.count(), 1);
    m->createSLEngine(kConversation);
    // Later tests use slEngine() without a null check of their own and rely on this one.
    QVERIFY(m->slEngine());
}

void TstAnnotation::cleanupTestCase()
{
    join(false);
    CKXSdkManager::releaseInstance();
}

// A failed check leaves its test function early, so state is restored here and not at the end of
// the tests. Otherwise a system type override or a cleared joined flag would leak into the next
// test.
void TstAnnotation::cleanup()
{
    COperatingSystem::setOSTypeOverride(COperatingSystem::Unknown);
    join(true);
}

// Sets the flag directly and does not leave the conversation. The engine therefore still exists
// after join(false), and a test can look into it to show that nothing arrived.
void TstAnnotation::join(bool joined)
{
    CELoginManager::instance()->m_bJoinedConversation = joined;
}

void TstAnnotation::nudgeNearTheCentre_data()
{
    QTest::addColumn<QSize>("layer");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QPoint>("sent");
    const QSize narrow(999, 600);
    // The two widths lie on either side of the step from a shift of 2 to a shift of 3.
    const QSize wide(1000, 600);
    QTest::newRow("upper left") << narrow << QPoint(100, 100) << QPoint(100, 100);
    // Each axis is shifted on its own: x 700 is right of the centre and becomes 702, while y 100
    // is above it and stays.
    QTest::newRow("upper right") << narrow << QPoint(700, 100) << QPoint(702, 100);
    QTest::newRow("lower left") << narrow << QPoint(100, 400) << QPoint(100, 402);
    QTest::newRow("lower right") << narrow << QPoint(700, 400) << QPoint(702, 402);
    // 999 / 2 is 499 in whole numbers, so this x is exactly on the centre line. Then y stays as
    // well, although 400 is below the middle at 300.
    QTest::newRow("lower half on the vertical centre line") << narrow << QPoint(499, 400) << QPoint(499, 400);
    QTest::newRow("1000 wide nudges by 3") << wide << QPoint(700, 400) << QPoint(703, 403);
}

void TstAnnotation::nudgeNearTheCentre()
{
    QFETCH(QSize, layer);
    QFETCH(QPoint, pos);
    QFETCH(QPoint, sent);
    QCOMPARE(RemoteContentDrawing::nudge(pos, layer.width(), layer.height()), sent);
}

// Checks the tables between the local pen settings and the engine's values. The later tests rely
// on these numbers: pen widths 3, 5 and 7 become 2, 5 and 8, and the tools are 8 for the pen, 2
// for the circle and 4 for the rectangle.
void TstAnnotation::engineTranslations()
{
    QCOMPARE(RemoteContentDrawing::engineLineWidth(3.0), 2);
    QCOMPARE(RemoteContentDrawing::engineLineWidth(5.0), 5);
    QCOMPARE(RemoteContentDrawing::engineLineWidth(7.0), 8);
    float rgba[4] = {};
    QVERIFY(RemoteContentDrawing::engineColor(QColor(255, 252, 0), rgba));
    // Dividing 252 by 255 would give about 0.988 and a sum below 3, so the exact 3 shows that this
    // yellow is mapped to full components and not scaled.
    QCOMPARE(rgba[0] + rgba[1] + rgba[2] + rgba[3], 3.0f);
    QVERIFY(RemoteContentDrawing::engineColor(QColor(0, 0, 255), rgba));
    QCOMPARE(rgba[2], 1.0f);
    // One step away in green is already refused: colours are matched exactly, not to the nearest
    // one.
    QVERIFY(!RemoteContentDrawing::engineColor(QColor(255, 253, 0), rgba));
    int tool = 0;
    // With the pen the shape argument has no effect on the result; it matters for PW::Ploygon.
    QVERIFY(RemoteContentDrawing::engineTool(PW::Pen, PW::Circle, &tool));
    QCOMPARE(tool, 8);
    QVERIFY(RemoteContentDrawing::engineTool(PW::Ploygon, PW::Circle, &tool));
    QCOMPARE(tool, 2);
    QVERIFY(RemoteContentDrawing::engineTool(PW::Ploygon, PW::Rect, &tool));
    QCOMPARE(tool, 4);
    // A shape value without an engine counterpart is reported by the return value, as is a tool
    // such as PW::NitePen.
    QVERIFY(!RemoteContentDrawing::engineTool(PW::Ploygon, PW::PLOYGONTYPE(7), &tool));
    QVERIFY(!RemoteContentDrawing::engineTool(PW::NitePen, PW::Rect, &tool));
}

// Follows pen settings and a stroke along both ways they take, into the engine and onto the local
// canvas, and compares the two after each change.
void TstAnnotation::strokesReachTheEngineAndFadeLocally()
{
    // The engine outlives each test, so objects left by an earlier one would spoil the counts
    // below.
    CKXSdkManager::instance()->clearCanvas();
    RemoteContentDrawing layer;
    // Below 1000 wide the nudge is 2 pixels, which the end point checked further down depends on.
    layer.resize(999, 600);
    layer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    // Calls the slot by name, which works whatever its access level. In the same thread the call
    // is direct, so its effects can be checked on the next line. The type names in Q_ARG have to
    // match the slot's signature.
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QVERIFY(layer.isDrawing());
    QVERIFY(layer.notSharedNote()->isHidden());
    QMetaObject::invokeMethod(&layer, "slotOnPenMode", Q_ARG(QColor, QColor(255, 0, 0)), Q_ARG(double, 5.0));
    sl::ISLTEngine *engine = CKXSdkManager::instance()->slEngine();
    QCOMPARE(engine->getLineWidth(), 5);
    float r = 0, g = 0, b = 0, a = 0;
    engine->getPenColor(r, g, b, a);
    QCOMPARE(r, 1.0f);
    // An unknown colour leaves the engine's colour; the local pen takes it anyway.
    QMetaObject::invokeMethod(&layer, "slotOnPenMode", Q_ARG(QColor, QColor(255, 253, 0)), Q_ARG(double, 3.0));
    engine->getPenColor(r, g, b, a);
    // Green would be 1 had the engine taken the yellow; 0 shows that it still has the red set
    // before.
    QCOMPARE(g, 0.0f);
    QCOMPARE(layer.paintWidget()->getPen().color(), QColor(255, 253, 0));
    // The width is passed on even though the colour was refused: 3.0 becomes 2.
    QCOMPARE(engine->getLineWidth(), 2);

    // The press lands on the fading canvas and goes on to the layer, which hands it to the engine.
    RemotePaintWidget *canvas = layer.paintWidget();
    stroke(canvas, {QPoint(100, 100), QPoint(300, 100), QPoint(700, 400)});
    QCOMPARE(canvas->strokes().size(), 1);
    // Retried while events run, so the test does not depend on the object being on the board when
    // the release returns.
    QTRY_COMPARE(int(boardObjects().size()), 1);
    const sl::SLTObject line = boardObjects().front();
    QCOMPARE(line.kind, 8);
    QCOMPARE(int(line.points.front().first), 100);
    // The last point was (700, 400) on a 999 by 600 layer. It lies right of and below the centre,
    // so it arrives as (702, 402), while the first point in the upper left arrives unchanged.
    QCOMPARE(int(line.points.back().first), 702);
    QCOMPARE(int(line.points.back().second), 402);

    QMetaObject::invokeMethod(&layer, "slotOnShapeMode", Q_ARG(PW::ModelType, PW::Ploygon),
                              Q_ARG(PW::PLOYGONTYPE, PW::Circle));
    // 2 is the engine's circle, and the canvas has to switch along with it so that both draw the
    // same shape.
    QCOMPARE(int(engine->getShapeType()), 2);
    QCOMPARE(canvas->ploygonType(), PW::Circle);
    // The eraser clears both.
    QMetaObject::invokeMethod(&layer, "slotOnBtnEraserClicked");
    QVERIFY(canvas->strokes().isEmpty());
    QCOMPARE(int(boardObjects().size()), 0);

    // Twice on changes nothing the second time; off hides the canvas and keeps its strokes.
    stroke(canvas, {QPoint(100, 100), QPoint(300, 100)});
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QVERIFY(canvas->isVisible());
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, false));
    // A repeated off has to be as harmless as a repeated on.
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, false));
    QVERIFY(!canvas->isVisible());
    QVERIFY(!canvas->isDrawEnabled());
    // This is where switching off differs from stopDrawing(), which empties the canvas.
    QCOMPARE(canvas->strokes().size(), 1);
}

// Drawing without a joined conversation has to work on the canvas, tell the user that nobody else
// sees it, and send nothing to the engine.
void TstAnnotation::withoutEngineDrawingSaysSoAndStaysLocal()
{
    CKXSdkManager::instance()->clearCanvas();
    // Has to come before drawing is switched on, as that is when the missing connection is
    // announced.
    join(false);
    RemoteContentDrawing layer;
    layer.resize(800, 500);
    layer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&layer));
    QSignalSpy press(&layer, &RemoteContentDrawing::sigMousePress);
    QSignalSpy notShared(&layer, &RemoteContentDrawing::sigDrawingNotShared);
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QCOMPARE(notShared.count(), 1);
    QVERIFY(layer.notSharedNote()->isVisible());
    QVERIFY(!layer.notSharedNote()->text().isEmpty());
    stroke(layer.paintWidget(), {QPoint(100, 100), QPoint(300, 100)});
    QCOMPARE(layer.paintWidget()->strokes().size(), 1);
    // The press is not passed on as an ordinary click either; it belongs to the drawing.
    QCOMPARE(press.count(), 0);
    // Gives a late delivery time to show up, since a count of zero taken at once would prove
    // little.
    QTest::qWait(50);
    // Asks the engine itself, because boardObjects() would also be empty if there were no list.
    QCOMPARE(int(CKXSdkManager::instance()->slEngine()->getObjects().size()), 0);
    // Once joined and drawing again, the note goes.
    join(true);
    // Drawing is already on, and a second on changes nothing, so it goes off first to have the
    // joined state looked at again.
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, false));
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QVERIFY(!layer.notSharedNote()->isVisible());
}

// The layer is never shown here. sendMouse() delivers straight to the widget, so no visible window
// is needed.
void TstAnnotation::drawingOffPassesTheMouseOn()
{
    RemoteContentDrawing layer;
    layer.resize(400, 300);
    QSignalSpy press(&layer, &RemoteContentDrawing::sigMousePress);
    QSignalSpy move(&layer, &RemoteContentDrawing::sigMouseMove);
    QSignalSpy doubleClick(&layer, &RemoteContentDrawing::sigMouseDoubleClick);
    sendMouse(&layer, QEvent::MouseButtonPress, QPoint(10, 10));
    // A move without a button held, so plain hovering is passed on as well.
    sendMouse(&layer, QEvent::MouseMove, QPoint(20, 10), Qt::NoButton, Qt::NoButton);
    sendMouse(&layer, QEvent::MouseButtonDblClick, QPoint(20, 10));
    QCOMPARE(press.count(), 1);
    QCOMPARE(move.count(), 1);
    QCOMPARE(doubleClick.count(), 1);
    // The first signal argument is the layer that was clicked.
    QCOMPARE(doubleClick.at(0).at(0).value<QWidget *>(), &layer);
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    sendMouse(&layer, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMouse(&layer, QEvent::MouseButtonDblClick, QPoint(20, 10));
    // The counts stay at 1: while drawing is on, presses and double clicks are kept from the
    // outside.
    QCOMPARE(press.count(), 1);
    QCOMPARE(doubleClick.count(), 1);
}

// Covers the layer as a window of its own above another widget. Its shape is cut down to what has
// been drawn, so presses beside the strokes land on the content and have to be brought back to the
// canvas.
void TstAnnotation::attachedLayerLiesOverTheContentAndTakesItsStrokes()
{
    COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin);
    QWidget content;
    content.setGeometry(100, 80, 640, 360);
    content.show();
    QVERIFY(QTest::qWaitForWindowExposed(&content));
    auto *layer = new RemoteContentDrawing(&content);
    // The window flags make the layer a separate top-level window that content still owns and
    // deletes. Its geometry is therefore in screen coordinates, which is why the checks go through
    // mapToGlobal().
    layer->setParent(&content, Qt::Tool | Qt::FramelessWindowHint);
    // The content cell is the right half of the target.
    layer->attachTo(&content, [] { return QRect(320, 0, 320, 360); });
    // Attaching alone does not show the layer; switching drawing on does.
    QVERIFY(!layer->isVisible());
    QMetaObject::invokeMethod(layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QVERIFY(layer->isVisible());
    QCOMPARE(layer->geometry(), QRect(content.mapToGlobal(QPoint(320, 0)), QSize(320, 360)));
    // Nothing drawn yet: the window is a single pixel, so the content shows through without a compositor.
    QCOMPARE(layer->mask(), QRegion(0, 0, 1, 1));

    // A stroke over the content outside the layer's shape reaches the canvas through the content's own window.
    const int before = layer->paintWidget()->strokeCount();
    sendMouse(&content, QEvent::MouseButtonPress, QPoint(360, 40));
    sendMouse(&content, QEvent::MouseMove, QPoint(420, 90), Qt::NoButton, Qt::LeftButton);
    sendMouse(&content, QEvent::MouseMove, QPoint(480, 140), Qt::NoButton, Qt::LeftButton);
    sendMouse(&content, QEvent::MouseButtonRelease, QPoint(480, 140));
    QCOMPARE(layer->paintWidget()->strokeCount(), before + 1);
    // The window takes the stroke's shape, in the layer's coordinates (content x 360..480 is layer x 40..160).
    QTRY_VERIFY(layer->mask().boundingRect().width() > 50);
    // In layer coordinates the stroke runs from (40, 40) to (160, 140). The rectangle leaves about
    // 10 pixels around it for the pen's width and fails if the offset of 320 is not taken off.
    QVERIFY(QRect(30, 30, 140, 120).contains(layer->mask().boundingRect()));
    // The left half is no content: a press there is the target's own.
    sendMouse(&content, QEvent::MouseButtonPress, QPoint(40, 40));
    sendMouse(&content, QEvent::MouseButtonRelease, QPoint(40, 40));
    QCOMPARE(layer->paintWidget()->strokeCount(), before + 1);

    // Switching drawing off takes the layer away; the content's presses are its own again.
    QMetaObject::invokeMethod(layer, "slotOnEnableContentDrawing", Q_ARG(bool, false));
    QVERIFY(!layer->isVisible());
    // This point is in the right half, where a press would have started a stroke a moment ago.
    sendMouse(&content, QEvent::MouseButtonPress, QPoint(400, 40));
    QCOMPARE(layer->paintWidget()->strokeCount(), before + 1);
}

// Tests two ways of keeping up with a layout: by itself when real widgets move, and through
// followTarget() when the cell is just an area its owner paints.
void TstAnnotation::layerFollowsItsContentToANewLayout()
{
    COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin);
    QWidget meeting;
    meeting.setGeometry(100, 80, 800, 480);
    // A cell of its own (engine-drawn video): the content's widget lies in a cell the layout moves.
    auto *cell = new QWidget(&meeting);
    cell->setGeometry(0, 0, 400, 240);
    auto *video = new QWidget(cell);
    video->setGeometry(0, 0, 400, 240);
    meeting.show();
    QVERIFY(QTest::qWaitForWindowExposed(&meeting));
    auto *layer = new RemoteContentDrawing(video);
    layer->setParent(video, Qt::Tool | Qt::FramelessWindowHint);
    // With an empty function there is no cell to ask for, and the layer covers the whole widget.
    layer->attachTo(video, {});
    QMetaObject::invokeMethod(layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QCOMPARE(layer->geometry(), QRect(video->mapToGlobal(QPoint(0, 0)), QSize(400, 240)));
    // The video keeps its place inside the cell and gets no move event of its own, so the layer
    // has to notice that a parent moved.
    cell->setGeometry(400, 240, 400, 240);
    QTRY_COMPARE(layer->geometry(), QRect(video->mapToGlobal(QPoint(0, 0)), QSize(400, 240)));
    cell->resize(300, 200);
    video->resize(300, 200);
    QTRY_COMPARE(layer->geometry(), QRect(video->mapToGlobal(QPoint(0, 0)), QSize(300, 200)));

    // A cell the target paints itself (self-drawn video): the owner says when the cells were laid out anew.
    QRect contentCell(0, 0, 400, 480);
    auto *drawn = new RemoteContentDrawing(&meeting);
    drawn->setParent(&meeting, Qt::Tool | Qt::FramelessWindowHint);
    // Captured by reference, so assigning contentCell changes what the layer gets at its next
    // question, without attaching again.
    drawn->attachTo(&meeting, [&contentCell] { return contentCell; });
    QMetaObject::invokeMethod(drawn, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QCOMPARE(drawn->geometry(), QRect(meeting.mapToGlobal(QPoint(0, 0)), QSize(400, 480)));
    contentCell = QRect(200, 120, 600, 360);
    // Changing a plain rectangle sends no event, so without this call the layer would stay at the
    // old place.
    drawn->followTarget();
    QCOMPARE(drawn->geometry(), QRect(meeting.mapToGlobal(QPoint(200, 120)), QSize(600, 360)));
    // Not drawing: the layer stays away whatever the layout does.
    QMetaObject::invokeMethod(drawn, "slotOnEnableContentDrawing", Q_ARG(bool, false));
    contentCell = QRect(0, 0, 400, 480);
    drawn->followTarget();
    QVERIFY(!drawn->isVisible());
}

// Sets everything to values other than the defaults first, so that each check after stopDrawing()
// shows a real reset.
void TstAnnotation::stopDrawingResetsEngineAndCanvas()
{
    RemoteContentDrawing layer;
    layer.resize(400, 300);
    QMetaObject::invokeMethod(&layer, "slotOnEnableContentDrawing", Q_ARG(bool, true));
    QMetaObject::invokeMethod(&layer, "slotOnPenMode", Q_ARG(QColor, QColor(0, 0, 255)), Q_ARG(double, 7.0));
    QMetaObject::invokeMethod(&layer, "slotOnShapeMode", Q_ARG(PW::ModelType, PW::Ploygon),
                              Q_ARG(PW::PLOYGONTYPE, PW::Rect));
    stroke(layer.paintWidget(), {QPoint(10, 10), QPoint(100, 100)});
    sl::ISLTEngine *engine = CKXSdkManager::instance()->slEngine();
    QCOMPARE(engine->getLineWidth(), 8);
    layer.stopDrawing();
    // 8 is the pen, so the rectangle set above is gone.
    QCOMPARE(int(engine->getShapeType()), 8);
    QCOMPARE(engine->getLineWidth(), 2);
    // The start values are the opposite of the opaque black expected, so the checks cannot pass
    // unless the engine fills them in.
    float r = 1, g = 1, b = 1, a = 0;
    engine->getPenColor(r, g, b, a);
    QCOMPARE(r + g + b, 0.0f);
    QCOMPARE(a, 1.0f);
    QVERIFY(!layer.isDrawing());
    QVERIFY(layer.paintWidget()->strokes().isEmpty());
    QCOMPARE(layer.paintWidget()->modelType(), PW::Pen);
    QCOMPARE(layer.paintWidget()->getPen().color(), QColor(0, 0, 0));
    // Local width 3.0 and engine width 2 are the same setting on the two sides.
    QCOMPARE(layer.paintWidget()->getPen().widthF(), 3.0);
    QVERIFY(!layer.paintWidget()->isDrawEnabled());
}

// Reads pixels of the board painted over red: red where it is see-through, black where the
// background colour covers it.
void TstAnnotation::seeThroughBoardColours()
{
    // On the heap because the board deletes itself when closed. It is not closed in this test, so
    // it is deleted by hand at the end.
    auto *board = new WhiteBoard;
    QVERIFY(board->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(board->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(board->windowFlags() & Qt::FramelessWindowHint);
    FixedScreen screen;
    // The rectangle is still null, so there is nothing to cover and placing is refused.
    QVERIFY(!board->placeOver(screen));
    screen.rect = QRect(100, 50, 320, 200);
    QVERIFY(board->placeOver(screen));
    QCOMPARE(board->size(), QSize(320, 200));
    QCOMPARE(board->pos(), QPoint(100, 50));
    QVERIFY(board->background()->styleSheet().isEmpty());
    const QColor red(255, 0, 0);
    // A fresh board shows what lies below it.
    QImage image = renderOver(board, red);
    QCOMPARE(image.pixelColor(160, 100), red);
    board->updateBgColor(QStringLiteral("rgb(0,0,0,255)"));
    QCOMPARE(board->background()->styleSheet(), QStringLiteral("#bg{background-color: rgb(0,0,0,255)}"));
    image = renderOver(board, red);
    QCOMPARE(image.pixelColor(160, 100), QColor(0, 0, 0));
    // The board is 200 high. Row 193 still has the colour and row 195 no longer does, which puts
    // the edge of the strip between them.
    QCOMPARE(image.pixelColor(160, 193), QColor(0, 0, 0));
    // The strip along the bottom stays see-through.
    QCOMPARE(image.pixelColor(160, 195), red);
    QCOMPARE(image.pixelColor(160, 199), red);
    board->updateBgTransparent();
    image = renderOver(board, red);
    QCOMPARE(image.pixelColor(160, 100), red);
    QVERIFY(board->testAttribute(Qt::WA_DeleteOnClose));
    delete board;
}

void TstAnnotation::receivedContentTitleButtons()
{
    CRemoteContentDlg dlg;
    const CContentTitleButtons &b = dlg.titleButtons();
    QVERIFY(dlg.findChild<QPushButton *>(QStringLiteral("m_pBtnMin"))->isHidden());
    // The window state and which of the four buttons should then be on show.
    struct Row
    {
        Qt::WindowStates state;
        bool max, restore, full, exitFull;
    };
    const Row rows[] = {{Qt::WindowNoState, true, false, true, false},
                        {Qt::WindowMaximized, false, true, true, false},
                        {Qt::WindowFullScreen, false, false, false, true}};
    for (const Row &r : rows) {
        // The state is passed in and not read from the window, so the dialog need not really be
        // maximised.
        b.refresh(r.state);
        // The dialog is never shown, so isVisible() would be false for all buttons. isHidden()
        // tells whether a button itself was hidden.
        QCOMPARE(!b.max->isHidden(), r.max);
        QCOMPARE(!b.restore->isHidden(), r.restore);
        QCOMPARE(!b.fullScreen->isHidden(), r.full);
        QCOMPARE(!b.exitFullScreen->isHidden(), r.exitFull);
    }
    // Minimised (and combined states) leave the buttons as they were.
    b.refresh(Qt::WindowMinimized);
    // The last row of the table was full screen, and its button has to be still there.
    QVERIFY(!b.exitFullScreen->isHidden());
    b.refresh(Qt::WindowMaximized | Qt::WindowFullScreen);
    // Maximised alone would show this button, so its absence proves that the combined state was
    // not taken for that.
    QVERIFY(b.restore->isHidden());
    QVERIFY(dlg.getContentWinId() != 0);
}

void TstAnnotation::watermarkCover()
{
    COperatingSystem::setOSTypeOverride(COperatingSystem::Kylin);
    CRemoteContentDlg dlg;
    dlg.resize(800, 500);
    dlg.move(40, 30);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    CWatermarkDlg *cover = dlg.watermarkDlg();
    // The cover is a window of its own and may appear after the dialog, hence the retry.
    QTRY_VERIFY(cover->isVisible());
    // On the Linux desktops the cover lies under the title bar.
    const int bar = dlg.titleBar()->height();
    QCOMPARE(cover->size(), QSize(dlg.width(), dlg.height() - bar));
    QCOMPARE(cover->pos().y(), dlg.pos().y() + bar);
    // The cover is on show even while the watermark is off.
    QVERIFY(!dlg.getWatermarkEnabled());

    // Enabled with a blank text it draws nothing; with a text it draws faint white.
    dlg.setWatermark(true, QStringLiteral("   "));
    QVERIFY(dlg.getWatermarkEnabled());
    QImage image = renderOver(cover, Qt::black);
    // Size and format equal those of renderOver(), so the two images can be compared as a whole.
    QImage blank(cover->size(), QImage::Format_ARGB32);
    blank.fill(Qt::black);
    QCOMPARE(image, blank);
    dlg.setWatermark(true, QStringLiteral("Ann 3001"));
    image = renderOver(cover, Qt::black);
    // Looks at every second pixel both ways, a quarter of the image, which is enough to find text.
    // Over black, faint white raises red above 0.
    int lit = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (image.pixelColor(x, y).red() > 0)
                ++lit;
    QVERIFY(lit > 0);
    QCOMPARE(CWatermarkDlg::textAlpha(), 25);
    // The strength follows the system type at the time of the call, so changing the override is
    // enough to get the other value.
    COperatingSystem::setOSTypeOverride(COperatingSystem::UOS);
    QCOMPARE(CWatermarkDlg::textAlpha(), 55);
    dlg.hide();
    QVERIFY(!cover->isVisible());
}

// The content here is drawn by the client in a single cell that has to fill the window below the
// title bar, and rendering has to run while the window is shown and stop when it is hidden.
void TstAnnotation::selfRenderedContentFillsTheArea()
{
    CRemoteDisplayDlg dlg;
    QVERIFY(dlg.getRenderDlg());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.resize(900, 540);
    const int bar = dlg.titleBar()->height();
    // The new size reaches the render area through the layout, so it is waited for. The cell
    // checks below rely on it having arrived.
    QTRY_COMPARE(dlg.getRenderDlg()->renderSize(), QSize(900, 540 - bar));
    const QMap<int, CRenderCellInfo> cells = dlg.getRenderDlg()->indexToVideoInfoMap();
    QCOMPARE(cells.keys(), QList<int>{601});
    QCOMPARE(cells.value(601).index(), 601);
    // The cell is measured from the render area's own corner, so it starts at 0 and the title bar
    // just shortens its height.
    QCOMPARE(cells.value(601).rect(), QRectF(0, 0, 900, 540 - bar));
    QVERIFY(dlg.getRenderDlg()->isRendering());
    // Restoring a normal window changes nothing.
    const QRect before = dlg.geometry();
    dlg.restoreWin();
    QCOMPARE(dlg.geometry(), before);
    dlg.enableWatermark(true);
    QVERIFY(dlg.getRenderDlg()->watermarkEnabled());
    dlg.hide();
    QVERIFY(!dlg.getRenderDlg()->isRendering());
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstAnnotation)
#include "tst_annotation.moc"
