// The local drawing canvas and the fading annotation canvas: what a stroke becomes in pixels, how strokes are
// recorded, undone and expire.

#include "drawinghelpers.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "support/logcapture.h"
#include "views/whiteboard/paintwidget.h"
#include "views/whiteboard/remotepaintwidget.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace qv_test;
using zv_app::helpers::CUserConfigUtils;

class TstStrokeCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    }
    void toolsPaintTheirPixels_data();
    void toolsPaintTheirPixels();
    void eraserClearsEverySegmentWithItsOwnWidth();
    void capIsFlat();
    void shapesFollowTheMouseUnnormalisedAndHide();
    void recordingAndUndo_data();
    void recordingAndUndo();
    void pressesPropagateAndReportEveryButton();
    void fadingStrokesScaleToTheCanvas();
    void emptyCanvasRecordIsSkipped();
    void shapesLieAboveLines();
    void strokesExpireByTheSetting_data();
    void strokesExpireByTheSetting();
    void expiryRemovesOneStrokePerTickAndLogsOnlyRemovals();
    void clearingStopsTheCheckUntilTheNextPress();
};

namespace {

const QColor kRed(255, 0, 0);

PaintWidget *canvas(QWidget *holder, const QSize &size = QSize(200, 120))
{
    auto *w = new PaintWidget(holder);
    w->resize(size);
    w->setDrawEnabled(true);
    return w;
}

} // namespace

void TstStrokeCanvas::toolsPaintTheirPixels_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("expected"); // pixel on the line's axis, over opaque red

    QTest::newRow("pen blends over") << int(PW::Pen) << QColor(0, 0, 255) << QColor(0, 0, 255);
    QTest::newRow("normal eraser is black whatever the pen")
        << int(PW::NormalEraser) << QColor(0, 255, 0) << QColor(0, 0, 0);
    // The highlighter replaces the pixels with its own colour and alpha instead of blending.
    QTest::newRow("highlighter keeps its alpha")
        << int(PW::NitePen) << QColor(255, 252, 0, 80) << QColor(255, 252, 0, 80);
}

void TstStrokeCanvas::toolsPaintTheirPixels()
{
    QFETCH(int, tool);
    QFETCH(QColor, pen);
    QFETCH(QColor, expected);
    QWidget holder;
    PaintWidget *w = canvas(&holder);
    w->setModelType(PW::ModelType(tool));
    w->setPen(QPen(pen, 10));
    stroke(w, {QPoint(20, 60), QPoint(100, 60), QPoint(180, 60)});
    const QImage image = renderOver(w, kRed);
    for (const QPoint p : {QPoint(60, 60), QPoint(140, 60)}) {
        const QColor got = image.pixelColor(p);
        QVERIFY2(qAbs(got.red() - expected.red()) <= 2 && qAbs(got.green() - expected.green()) <= 2 &&
                     qAbs(got.blue() - expected.blue()) <= 2 && qAbs(got.alpha() - expected.alpha()) <= 2,
                 qPrintable(got.name(QColor::HexArgb)));
    }
    // Away from the line nothing changed.
    QCOMPARE(image.pixelColor(60, 20), kRed);
}

void TstStrokeCanvas::eraserClearsEverySegmentWithItsOwnWidth()
{
    QWidget holder;
    PaintWidget *w = canvas(&holder);
    w->setModelType(PW::Eraser);
    w->setPen(QPen(Qt::black, 30));
    stroke(w, {QPoint(20, 60), QPoint(100, 60), QPoint(180, 60)});
    const QImage image = renderOver(w, kRed);
    // On the axis the clearing leaves only the faint trace (alpha 1), in both segments.
    QVERIFY(image.pixelColor(60, 60).alpha() <= 1);
    QVERIFY(image.pixelColor(140, 60).alpha() <= 1);
    // Ten pixels off the axis lies outside the 12-pixel trace but inside the 30-pixel eraser: cleared in the
    // second segment just as in the first.
    QCOMPARE(image.pixelColor(60, 70).alpha(), 0);
    QCOMPARE(image.pixelColor(140, 70).alpha(), 0);
    QCOMPARE(image.pixelColor(140, 90), kRed);
}

void TstStrokeCanvas::capIsFlat()
{
    QWidget holder;
    PaintWidget *w = canvas(&holder);
    w->setPen(QPen(QBrush(Qt::blue), 10, Qt::SolidLine, Qt::SquareCap));
    QCOMPARE(w->getPen().capStyle(), Qt::FlatCap);
    stroke(w, {QPoint(40, 60), QPoint(120, 60)});
    const QImage image = renderOver(w, kRed);
    QCOMPARE(image.pixelColor(80, 60), QColor(Qt::blue));
    // A square cap would reach 5 pixels past the ends.
    QCOMPARE(image.pixelColor(36, 60), kRed);
    QCOMPARE(image.pixelColor(124, 60), kRed);
}

void TstStrokeCanvas::shapesFollowTheMouseUnnormalisedAndHide()
{
    QWidget holder;
    PaintWidget *w = canvas(&holder);
    w->setPen(QPen(Qt::blue, 4));
    w->setModelType(PW::Ploygon); // the canvas draws rectangles
    // Drawn from the lower right to the upper left.
    stroke(w, {QPoint(150, 100), QPoint(120, 80), QPoint(50, 20)});
    QCOMPARE(w->strokes().size(), 1);
    QCOMPARE(w->strokes().first().startPoint, QPoint(150, 100));
    QCOMPARE(w->strokes().first().endPoint, QPoint(50, 20));
    w->setModelType(PW::Pen);
    stroke(w, {QPoint(10, 110), QPoint(190, 110)});
    QImage image = renderOver(w, kRed);
    QCOMPARE(image.pixelColor(50, 60), QColor(Qt::blue));   // left edge of the rectangle
    QCOMPARE(image.pixelColor(100, 60), kRed);              // no fill
    QCOMPARE(image.pixelColor(100, 110), QColor(Qt::blue)); // the line

    w->deletePloygon(0);
    w->deletePloygon(1); // a line ignores it
    image = renderOver(w, kRed);
    QCOMPARE(image.pixelColor(50, 60), kRed);
    QCOMPARE(image.pixelColor(100, 110), QColor(Qt::blue));
}

void TstStrokeCanvas::recordingAndUndo_data()
{
    // Steps: "s" a drawn stroke, "c" a click without moving, "d" a drag with drawing off, "l" a stroke that
    // ends on its press point, "u" an undo. Then the keys left and the key the next stroke takes.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("next");

    QTest::newRow("three strokes") << "sss" << QList<int>{0, 1, 2} << 3;
    QTest::newRow("undo after three removes the third") << "sssu" << QList<int>{0, 1} << 2;
    QTest::newRow("undo on an empty canvas") << "u" << QList<int>{} << 0;
    QTest::newRow("a click records nothing") << "scs" << QList<int>{0, 1} << 2;
    QTest::newRow("a drag with drawing off leaves no gap") << "sdsu" << QList<int>{0} << 1;
    QTest::newRow("a stroke back at its press point stays") << "sls" << QList<int>{0, 1, 2} << 3;
    QTest::newRow("undo removes the newest each time") << "slsuu" << QList<int>{0} << 1;
    QTest::newRow("more undos than strokes") << "ssuuu" << QList<int>{} << 0;
}

void TstStrokeCanvas::recordingAndUndo()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, keys);
    QFETCH(int, next);
    QWidget holder;
    PaintWidget *w = canvas(&holder);
    int y = 10;
    for (const QChar step : steps) {
        y += 10;
        switch (step.toLatin1()) {
        case 's':
            stroke(w, {QPoint(10, y), QPoint(50, y), QPoint(90, y)});
            break;
        case 'c':
            stroke(w, {QPoint(10, y)});
            break;
        case 'd':
            w->setDrawEnabled(false);
            stroke(w, {QPoint(10, y), QPoint(90, y)});
            w->setDrawEnabled(true);
            break;
        case 'l':
            stroke(w, {QPoint(10, y), QPoint(60, y + 5), QPoint(10, y)});
            break;
        case 'u':
            w->revokeStroke();
            break;
        }
    }
    QCOMPARE(w->strokes().keys(), keys);
    QCOMPARE(w->strokeCount(), next);
    // The next stroke replaces nothing.
    const int before = w->strokes().size();
    stroke(w, {QPoint(100, 5), QPoint(150, 5)});
    QCOMPARE(w->strokes().size(), before + 1);
    QCOMPARE(w->strokes().lastKey(), next);
}

void TstStrokeCanvas::pressesPropagateAndReportEveryButton()
{
    QWidget holder;
    PaintWidget *w = canvas(&holder);
    QSignalSpy pressed(w, &PaintWidget::LeftButtonPressed);
    QVERIFY(!sendMouse(w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton));
    QVERIFY(!sendMouse(w, QEvent::MouseMove, QPoint(40, 10), Qt::NoButton, Qt::RightButton));
    QVERIFY(!sendMouse(w, QEvent::MouseButtonRelease, QPoint(40, 10), Qt::RightButton));
    QCOMPARE(pressed.count(), 1);
    QVERIFY(w->strokes().isEmpty());
    // With drawing off the press is still reported and nothing is recorded.
    w->setDrawEnabled(false);
    stroke(w, {QPoint(10, 10), QPoint(40, 10)});
    QCOMPARE(pressed.count(), 2);
    QVERIFY(w->strokes().isEmpty());
}

void TstStrokeCanvas::fadingStrokesScaleToTheCanvas()
{
    QWidget holder;
    RemotePaintWidget w(&holder);
    w.setClock([] { return qint64(1000); });
    w.resize(200, 100);
    w.setDrawEnabled(true);
    w.setPen(QPen(Qt::blue, 6));
    stroke(&w, {QPoint(100, 20), QPoint(100, 80)});
    QCOMPARE(w.strokes().first().canvasRect, QRect(0, 0, 200, 100));
    QCOMPARE(w.strokes().first().timeSecs, 1000);
    w.resize(400, 100);
    const QImage image = renderOver(&w, kRed);
    QCOMPARE(image.pixelColor(200, 50), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(100, 50), kRed);
}

void TstStrokeCanvas::emptyCanvasRecordIsSkipped()
{
    QWidget holder;
    RemotePaintWidget w(&holder);
    w.resize(0, 0);
    w.setDrawEnabled(true);
    w.setPen(QPen(Qt::blue, 6));
    stroke(&w, {QPoint(0, 0), QPoint(0, 0)});
    QCOMPARE(w.strokes().size(), 1);
    QVERIFY(w.strokes().first().canvasRect.isEmpty());
    w.resize(100, 100);
    stroke(&w, {QPoint(10, 50), QPoint(90, 50)});
    const QImage image = renderOver(&w, kRed);
    // The stroke of the empty canvas cannot be mapped and is left out; the other one is drawn.
    QCOMPARE(image.pixelColor(0, 0), kRed);
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::blue));
}

void TstStrokeCanvas::shapesLieAboveLines()
{
    QWidget holder;
    RemotePaintWidget w(&holder);
    w.resize(200, 100);
    w.setDrawEnabled(true);
    w.setModelType(PW::Ploygon);
    w.setPloygonType(PW::Rect);
    w.setPen(QPen(Qt::green, 6));
    stroke(&w, {QPoint(50, 20), QPoint(150, 80)});
    // A thick line drawn later across the rectangle's left edge.
    w.setModelType(PW::Pen);
    w.setPen(QPen(Qt::blue, 20));
    stroke(&w, {QPoint(10, 50), QPoint(190, 50)});
    const QImage image = renderOver(&w, kRed);
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::green));
    QCOMPARE(image.pixelColor(100, 50), QColor(Qt::blue));
}

void TstStrokeCanvas::strokesExpireByTheSetting_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("lastKept");  // seconds after the last move the stroke is still there
    QTest::addColumn<int>("firstGone"); // and when it has gone, -1 for never

    QTest::newRow("missing setting: more than 3 s") << 0 << 3 << 4;
    QTest::newRow("three seconds") << int(zv_app::models::CLinguist::THREESECONDS) << 3 << 4;
    QTest::newRow("five seconds") << int(zv_app::models::CLinguist::FIVESECONDS) << 5 << 6;
    QTest::newRow("ten seconds") << int(zv_app::models::CLinguist::TENSECONDS) << 10 << 11;
    QTest::newRow("never") << int(zv_app::models::CLinguist::UNDISABLE) << 1000 << -1;
    QTest::newRow("unknown code keeps strokes") << 9 << 1000 << -1;
}

void TstStrokeCanvas::strokesExpireByTheSetting()
{
    QFETCH(int, code);
    QFETCH(int, lastKept);
    QFETCH(int, firstGone);
    CUserConfigUtils::instance()->setDisableTime(code);
    qint64 now = 5000;
    QWidget holder;
    RemotePaintWidget w(&holder);
    w.refreshTimer()->stop(); // the test ticks by hand
    w.setClock([&now] { return now; });
    w.resize(100, 100);
    w.setDrawEnabled(true);
    // The button stays down: the stroke's time is that of its last move.
    sendMouse(&w, QEvent::MouseButtonPress, QPoint(10, 10));
    sendMouse(&w, QEvent::MouseMove, QPoint(50, 10), Qt::NoButton, Qt::LeftButton);
    now += 2;
    sendMouse(&w, QEvent::MouseMove, QPoint(90, 10), Qt::NoButton, Qt::LeftButton);
    const qint64 last = now;
    auto tick = [&w] { QMetaObject::invokeMethod(&w, "slotOnTimerRefreshWhiteBoardData"); };
    now = last + lastKept;
    tick();
    QCOMPARE(w.strokes().size(), 1);
    if (firstGone < 0)
        return;
    now = last + firstGone;
    tick();
    QVERIFY(w.strokes().isEmpty());
}

void TstStrokeCanvas::expiryRemovesOneStrokePerTickAndLogsOnlyRemovals()
{
    CUserConfigUtils::instance()->setDisableTime(zv_app::models::CLinguist::THREESECONDS);
    qint64 now = 100;
    QWidget holder;
    RemotePaintWidget w(&holder);
    w.refreshTimer()->stop();
    w.setClock([&now] { return now; });
    w.resize(100, 100);
    w.setDrawEnabled(true);
    stroke(&w, {QPoint(10, 10), QPoint(90, 10)});
    stroke(&w, {QPoint(10, 30), QPoint(90, 30)});
    now = 102;
    stroke(&w, {QPoint(10, 50), QPoint(90, 50)});
    auto tick = [&w] { QMetaObject::invokeMethod(&w, "slotOnTimerRefreshWhiteBoardData"); };

    LogCapture log;
    for (int i = 0; i < 50; ++i) // a second of ticks with nothing expired
        tick();
    QCOMPARE(log.count(QStringLiteral("slotOnTimerRefreshWhiteBoardData")), 0);
    now = 104;
    tick();
    QCOMPARE(w.strokes().keys(), QList<int>({1, 2}));
    tick();
    QCOMPARE(w.strokes().keys(), QList<int>({2}));
    tick();
    QCOMPARE(w.strokes().keys(), QList<int>({2}));
    QCOMPARE(log.count(QStringLiteral("slotOnTimerRefreshWhiteBoardData")), 2);
}

void TstStrokeCanvas::clearingStopsTheCheckUntilTheNextPress()
{
    QWidget holder;
    RemotePaintWidget w(&holder);
    w.resize(100, 100);
    w.setDrawEnabled(true);
    QVERIFY(w.refreshTimer()->isActive());
    QCOMPARE(w.refreshTimer()->interval(), 20);
    stroke(&w, {QPoint(10, 10), QPoint(90, 10)});
    w.clearStrokes();
    QVERIFY(w.strokes().isEmpty());
    QCOMPARE(w.strokeCount(), 0);
    QVERIFY(!w.refreshTimer()->isActive());
    sendMouse(&w, QEvent::MouseButtonPress, QPoint(10, 10), Qt::RightButton, Qt::RightButton);
    QVERIFY(!w.refreshTimer()->isActive());
    sendMouse(&w, QEvent::MouseButtonPress, QPoint(10, 10));
    QVERIFY(w.refreshTimer()->isActive());
}

QTEST_MAIN(TstStrokeCanvas)
#include "tst_strokecanvas.moc"
