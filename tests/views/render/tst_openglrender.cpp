// The OpenGL renderer's pictures read back from its framebuffer: colours, fit and letterbox, sampling by scale, the
// flipped viewport, tightly packed planes, skipped frames, textures updated in place, the overlay hand-over and
// start/stop. Built twice: QV_TEST_GLES asks for an OpenGL ES context (through EGL), as the "openglES" render mode
// does.
#include "rendertesthelpers.h"
#include "support/logcapture.h"
#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/clayoutopenglrenderdlg.h"

#include <QOpenGLWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QSurfaceFormat>
#include <QtTest>

using namespace zv_app::views;
using render_test::cell;
using render_test::near;

namespace {

const QRgb kBackground = qRgb(0x21, 0x21, 0x21);
const QRgb kLetterbox = qRgb(0x31, 0x31, 0x31);

// A YUV frame whose left half is black and right half red.
std::unique_ptr<render_test::OwnedFrame> splitFrame(int width, int height)
{
    auto owned = render_test::i420Frame(width, height, 16, 128, 128);
    uint8_t *y = owned->pixels.data();
    // The planes follow each other without gaps. For 1366 x 768 the U plane starts at byte 1049088
    // and V another 683 * 384 = 262272 bytes later.
    uint8_t *u = y + width * height;
    uint8_t *v = u + (width / 2) * (height / 2);
    for (int row = 0; row < height; ++row) {
        for (int x = width / 2; x < width; ++x) {
            y[row * width + x] = 63;
        }
    }
    for (int row = 0; row < height / 2; ++row) {
        // Chroma has half the columns, so the split is at a quarter of the width. For 1366 that is
        // column 341, which covers luma columns 682 and 683 while the luma split is at 683; checks
        // therefore sample well away from the seam.
        for (int x = width / 4; x < width / 2; ++x) {
            u[row * (width / 2) + x] = 102;
            v[row * (width / 2) + x] = 240;
        }
    }
    return owned;
}

// A renderer shown at a size, drawing from the test's own frame map.
struct Scene
{
    CLayoutSelfRenderDlg::FrameMap frames;
    std::vector<std::unique_ptr<render_test::OwnedFrame>> owned;
    // Declared last and so destroyed first: the renderer is gone before the frame map and the
    // pixels it draws from.
    std::unique_ptr<CLayoutOpenGLRenderDlg> dlg;

    explicit Scene(const QSize &size)
        : dlg(std::make_unique<CLayoutOpenGLRenderDlg>())
    {
        // The source captures this and hands out a pointer to the member, so a Scene has to stay
        // where it was built; a moved one would leave the renderer reading the old object's map.
        dlg->setFrameMapSource([this]() { return &frames; });
        dlg->resize(size);
        dlg->show();
    }
    void put(int key, std::unique_ptr<render_test::OwnedFrame> frame)
    {
        // The map's record points into the frame's buffer, so the owner is kept in the scene.
        // Moving the unique_ptr does not move the pixels. Replaced frames stay in owned until the
        // scene ends.
        frames.insert(key, frame->frame);
        owned.push_back(std::move(frame));
    }
    void cells(const QMap<int, CRenderCellInfo> &cells) { dlg->setIndexToVideoInfoMap(cells); }
    // In RGB32 a pixel reads back with alpha 0xff, as qRgb makes it, which lets the tests compare
    // with kBackground and kLetterbox exactly.
    QImage grab() { return dlg->grabVideo().convertToFormat(QImage::Format_RGB32); }
};

QMap<int, CRenderCellInfo> oneCell(int key, const QRectF &rect)
{
    QMap<int, CRenderCellInfo> cells;
    cells.insert(key, cell(key, rect, 0));
    return cells;
}

} // namespace

class TstOpenGLRender : public QObject
{
    Q_OBJECT

private slots:
    // The temporary scene lives until the check is done. If no window can be exposed here, QtTest
    // does not go on to the test functions, which all need a working context.
    void initTestCase() { QVERIFY(QTest::qWaitForWindowExposed(Scene(QSize(64, 36)).dlg.get())); }

    void contextFlavour()
    {
        // Capturing starts before the renderer exists, so the lines logged while its context and
        // shader program are set up are not missed.
        qv_test::LogCapture log;
        Scene scene(QSize(64, 36));
        QVERIFY(QTest::qWaitForWindowExposed(scene.dlg.get()));
        scene.grab();
        // The variable that makes main ask for OpenGL ES also tells which flavour to expect here,
        // so one function serves both kinds of run.
        QCOMPARE(scene.dlg->usesOpenGLES(), qEnvironmentVariableIsSet("QV_TEST_GLES"));
        QVERIFY(log.contains(QStringLiteral("renderdlg: OpenGL Version Major:")));
        QVERIFY(log.contains(QStringLiteral("program link: true")));
    }

    void limitedRangeColours_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("black") << 16 << 128 << 128 << qRgb(0, 0, 0);
        QTest::newRow("white") << 235 << 128 << 128 << qRgb(255, 255, 255);
        // The expected colours are limited range with BT.709 weights: red is (63 - 16) * 1.164 +
        // 1.793 * (240 - 128), about 255. BT.601 weights would give about 233, far outside the
        // tolerance. For the grey below, (126 - 16) * 255 / 219 is 128.
        QTest::newRow("red") << 63 << 102 << 240 << qRgb(255, 0, 1);
        QTest::newRow("mid grey") << 126 << 128 << 128 << qRgb(128, 128, 128);
    }
    void limitedRangeColours()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QRgb, rgb);
        Scene scene(QSize(64, 36));
        scene.put(3, render_test::i420Frame(64, 36, uint8_t(y), uint8_t(u), uint8_t(v)));
        scene.cells(oneCell(3, QRectF(0, 0, 64, 36)));
        const QImage image = scene.grab();
        QVERIFY2(near(image.pixel(32, 18), rgb, 2), qPrintable(QString::number(image.pixel(32, 18), 16)));
    }

    void fitAndLetterbox_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRectF>("cell");
        QTest::addColumn<QRect>("picture");
        // A 16:9 frame is expected to fill its cell even when that distorts it; keeping the ratio
        // would give 400 x 225 here.
        QTest::newRow("16:9 stretched") << QSize(1280, 720) << QRectF(0, 0, 400, 300) << QRect(0, 0, 400, 300);
        QTest::newRow("4:3 fills 4:3") << QSize(640, 480) << QRectF(0, 0, 400, 300) << QRect(0, 0, 400, 300);
        // A 4:3 picture 200 high is 266.67 wide, which leaves (400 - 266.67) / 2 = 66.67 on either
        // side, hence 67 and 266. In the next row 400 / 2.4 = 166.67 is the height, and the top is
        // 100 + 16.67.
        QTest::newRow("4:3 pillarboxed") << QSize(640, 480) << QRectF(0, 0, 400, 200) << QRect(67, 0, 266, 200);
        QTest::newRow("wide letterboxed") << QSize(1920, 800) << QRectF(0, 100, 400, 200) << QRect(0, 117, 400, 166);
    }
    void fitAndLetterbox()
    {
        QFETCH(QSize, frame);
        QFETCH(QRectF, cell);
        QFETCH(QRect, picture);
        Scene scene(QSize(400, 300));
        scene.put(1, render_test::i420Frame(frame.width(), frame.height(), 235, 128, 128));
        scene.cells(oneCell(1, cell));
        const QImage image = scene.grab();
        // The corners catch a picture that is shifted or too small; the margin checks below catch
        // one that is too large. QRect's bottomRight is the last pixel inside, (332, 199) for the
        // pillarboxed row.
        for (const QPoint &p : {picture.topLeft(), picture.bottomRight(), picture.center()}) {
            QVERIFY2(near(image.pixel(p), qRgb(255, 255, 255)),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
        const QRect cellRect = cell.toRect();
        if (picture.left() > cellRect.left()) {
            // Two pixels out rather than one, because the true edge lies between pixels (66.67)
            // and may round either way.
            QCOMPARE(image.pixel(picture.left() - 2, picture.center().y()), kLetterbox);
            QCOMPARE(image.pixel(picture.right() + 2, picture.center().y()), kLetterbox);
        }
        if (picture.top() > cellRect.top()) {
            QCOMPARE(image.pixel(picture.center().x(), picture.top() - 2), kLetterbox);
        }
        if (cellRect.bottom() < 299) {
            QCOMPARE(image.pixel(200, 299), kBackground);
        }
    }

    void samplingFollowsTheScale_data()
    {
        QTest::addColumn<QSize>("cellSize");
        QTest::addColumn<bool>("blends");
        // Shown smaller or at its size, a picture takes the nearest texel (as the software renderer picks columns):
        // one-pixel stripes come out black or white. Enlarged, it is filtered: grey appears between the stripes.
        QTest::newRow("shrunk by half") << QSize(32, 18) << false;
        QTest::newRow("at its size") << QSize(64, 36) << false;
        QTest::newRow("enlarged four times") << QSize(256, 144) << true;
    }

    void samplingFollowsTheScale()
    {
        QFETCH(QSize, cellSize);
        QFETCH(bool, blends);
        Scene scene(QSize(256, 144));
        auto frame = render_test::i420Frame(64, 36, 16, 128, 128);
        for (int row = 0; row < 36; ++row) {
            // Odd columns of the luma plane turn white. The chroma stays neutral, so the red,
            // green and blue of a pixel are equal and reading green is enough below.
            for (int x = 1; x < 64; x += 2) {
                frame->pixels[static_cast<size_t>(row * 64 + x)] = 235;
            }
        }
        scene.put(1, std::move(frame));
        scene.cells(oneCell(1, QRectF(QPointF(0, 0), QSizeF(cellSize))));
        const QImage image = scene.grab();
        int greys = 0;
        for (int x = 0; x < cellSize.width(); ++x) {
            const int g = qGreen(image.pixel(x, cellSize.height() / 2));
            // Unblended stripes read near 0 or 255, outside this band. With linear filtering at
            // four times the size, samples fall at 1/8, 3/8, 5/8 and 7/8 between two texels, and
            // 3/8 gives about 96, which counts as grey.
            greys += (g > 40 && g < 215) ? 1 : 0;
        }
        QCOMPARE(greys > 0, blends);
    }

    void viewportIsFlipped()
    {
        // A cell at the top of a 720-high widget: OpenGL's viewport y is 420, the picture shows at the top.
        Scene scene(QSize(400, 720));
        auto frame = render_test::i420Frame(400, 300, 16, 128, 128);
        std::fill(frame->pixels.begin(), frame->pixels.begin() + 400 * 100, uint8_t(235)); // top third white
        scene.put(2, std::move(frame));
        scene.cells(oneCell(2, QRectF(0, 0, 400, 300)));
        const QImage image = scene.grab();
        // Row 10 white and row 150 black settle which way up the picture is. The two background
        // checks settle where the cell is: without the flip it would cover rows 420 to 719, and
        // row 710 would show the picture.
        QVERIFY(near(image.pixel(200, 10), qRgb(255, 255, 255)));
        QVERIFY(near(image.pixel(200, 150), qRgb(0, 0, 0)));
        QCOMPARE(image.pixel(200, 310), kBackground);
        QCOMPARE(image.pixel(200, 710), kBackground);
    }

    void content1366WideKeepsItsRows()
    {
        Scene scene(QSize(683, 384));
        // Rows of 1366 and 683 bytes are not multiples of 4. At OpenGL's default unpack alignment
        // they would be read as 1368 and 684 bytes, so each row would slip further than the one
        // above.
        scene.put(601, splitFrame(1366, 768));
        scene.cells(oneCell(601, QRectF(0, 0, 683, 384)));
        const QImage image = scene.grab();
        // A slip grows from row to row, hence a row near the top, the middle and the bottom.
        // Columns 320 and 362 lie on either side of the split, shown at about 341.
        for (int row : {2, 190, 381}) {
            QVERIFY2(near(image.pixel(320, row), qRgb(0, 0, 0), 3), qPrintable(QString::number(row)));
            QVERIFY2(near(image.pixel(362, row), qRgb(255, 0, 1), 3), qPrintable(QString::number(row)));
            QVERIFY2(near(image.pixel(680, row), qRgb(255, 0, 1), 3), qPrintable(QString::number(row)));
        }
    }

    void unusableFramesAreSkipped_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("message");
        QTest::newRow("zero") << 0 << 0 << QStringLiteral("Invalid texture size: 0 x 0");
        QTest::newRow("zero width") << 0 << 36 << QStringLiteral("Invalid texture size: 0 x 36");
        // The frame really has its 6000000 bytes, so its height alone can rule it out. The row
        // relies on the driver's texture limit being below 20000.
        QTest::newRow("taller than the texture limit") << 200 << 20000 << QStringLiteral("exceeds maximum");
    }
    void unusableFramesAreSkipped()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, message);
        Scene scene(QSize(64, 36));
        QVERIFY(QTest::qWaitForWindowExposed(scene.dlg.get()));
        // The buffer is made at least 2 x 2 and the size overwritten afterwards, so the record has
        // a real data pointer and the refusal comes from the size.
        auto frame = render_test::i420Frame(qMax(width, 2), qMax(height, 2), 235, 128, 128);
        frame->frame.size.width = width;
        frame->frame.size.height = height;
        scene.put(1, std::move(frame));
        scene.put(2, render_test::i420Frame(32, 36, 235, 128, 128));
        QMap<int, CRenderCellInfo> cells = oneCell(1, QRectF(0, 0, 32, 36));
        // A good frame in a second cell shows that skipping the first does not end the paint.
        cells.insert(2, cell(2, QRectF(32, 0, 32, 36), 0));
        scene.cells(cells);
        qv_test::LogCapture log;
        const QImage image = scene.grab();
        QVERIFY2(log.contains(message), qPrintable(log.lines().join('\n')));
        QVERIFY(log.contains(
            QStringLiteral("Skipping video render due to invalid texture size: %1 x %2").arg(width).arg(height)));
        // Either colour passes: whether a skipped cell still gets its letterbox fill is left open.
        QVERIFY(image.pixel(16, 18) == kBackground || image.pixel(16, 18) == kLetterbox);
        QVERIFY(near(image.pixel(48, 18), qRgb(255, 255, 255))); // the other cell is drawn
    }

    void texturesFollowNewFrames()
    {
        // Same size: updated in place; a new size: re-specified. Each paint shows the newest frame.
        Scene scene(QSize(64, 36));
        scene.cells(oneCell(5, QRectF(0, 0, 64, 36)));
        // The order matters: new content at the same size, a larger size, new content at that
        // size, then back to the smaller one. A texture left at an old size or with old content
        // would show the previous step's grey level.
        const struct
        {
            int w, h, y;
            QRgb rgb;
        } steps[] = {{64, 36, 235, qRgb(255, 255, 255)},
                     {64, 36, 16, qRgb(0, 0, 0)},
                     {128, 72, 126, qRgb(128, 128, 128)},
                     {128, 72, 235, qRgb(255, 255, 255)},
                     {64, 36, 16, qRgb(0, 0, 0)}};
        for (const auto &step : steps) {
            // The map then holds just the newest record, while the earlier buffers stay alive in
            // scene.owned.
            scene.frames.clear();
            scene.put(5, render_test::i420Frame(step.w, step.h, uint8_t(step.y), 128, 128));
            const QImage image = scene.grab();
            QVERIFY2(near(image.pixel(32, 18), step.rgb),
                     qPrintable(QStringLiteral("%1x%2 y %3").arg(step.w).arg(step.h).arg(step.y)));
        }
        // A stream without a cell is not drawn.
        scene.cells(oneCell(6, QRectF(0, 0, 64, 36)));
        // The frame of key 5 is still in the map, but the cells now name key 6 alone.
        QCOMPARE(scene.grab().pixel(32, 18), kBackground);
    }

    void overlayGetsCellsAfterAPaint()
    {
        Scene scene(QSize(320, 180));
        QVERIFY(QTest::qWaitForWindowExposed(scene.dlg.get()));
        QMap<int, CRenderCellInfo> cells = oneCell(600, QRectF(0, 0, 160, 90));
        cells.insert(1, cell(1, QRectF(160, 0, 160, 90), 4, QStringLiteral("Ann")));
        scene.dlg->setScaleFactor(1.5);
        scene.cells(cells);
        CLayoutOpenGLRenderCoverDlg *cover = scene.dlg->cover();
        // Setting the scale and the cells does not touch the overlay by itself; the paint that
        // grab causes hands both over, together with the size.
        QVERIFY(cover->cells().isEmpty());
        scene.grab();
        QCOMPARE(cover->cells().keys(), cells.keys());
        QCOMPARE(cover->scale(), 1.5);
        QCOMPARE(cover->size(), scene.dlg->videoWindow()->size());
        QCOMPARE(scene.dlg->videoWindow()->size(), QSize(320, 180));
        scene.dlg->setCellName(1, QStringLiteral("Bea"));
        QCOMPARE(cover->cells().value(1).name(), QStringLiteral("Ann")); // until the next paint
        scene.grab();
        QCOMPARE(cover->cells().value(1).name(), QStringLiteral("Bea"));
    }

    void overlayOverTheVideoOnScreen()
    {
        // The video window is native, so the overlay is drawn in it: the screen shows the local cell's blue frame
        // over the picture's edge and the picture inside, and nothing of the overlay where it has nothing.
        Scene scene(QSize(160, 90));
        QVERIFY(QTest::qWaitForWindowExposed(scene.dlg.get()));
        scene.dlg->setShowLocalCellBorder(true);
        scene.put(600, render_test::i420Frame(160, 90, 126, 128, 128));
        scene.put(1, render_test::i420Frame(160, 90, 235, 128, 128));
        QMap<int, CRenderCellInfo> cells = oneCell(600, QRectF(0, 0, 80, 90));
        cells.insert(1, cell(1, QRectF(80, 0, 80, 90), 2));
        scene.cells(cells);
        scene.dlg->startVideoRender();
        const int before = scene.dlg->paintCount();
        // Waits for three further paints and then a little longer, since a finished paint may
        // reach the screen later than its count.
        QTRY_VERIFY(scene.dlg->paintCount() >= before + 3);
        QTest::qWait(100);
        // Taken from the screen rather than the framebuffer that grab reads, so the overlay is in
        // the picture as well.
        const QImage shot = scene.dlg->windowHandle()->screen()->grabWindow(scene.dlg->winId()).toImage();
        QCOMPARE(shot.size(), QSize(160, 90));
        const QRgb blue = qRgb(0x43, 0x81, 0xff);
        // The middle of each side of the local cell, which covers columns 0 to 79 and rows 0 to
        // 89.
        for (const QPoint &edge : {QPoint(0, 45), QPoint(40, 0), QPoint(79, 45), QPoint(40, 89)})
            QVERIFY2(near(shot.pixel(edge), blue, 8),
                     qPrintable(QStringLiteral("%1,%2: %3").arg(edge.x()).arg(edge.y()).arg(shot.pixel(edge), 0, 16)));
        QVERIFY2(near(shot.pixel(40, 45), qRgb(128, 128, 128), 3), qPrintable(QString::number(shot.pixel(40, 45), 16)));
        QVERIFY2(near(shot.pixel(120, 45), qRgb(255, 255, 255), 3),
                 qPrintable(QString::number(shot.pixel(120, 45), 16)));
        scene.dlg->stopVideoRender();
    }

    void startAndStop()
    {
        Scene scene(QSize(64, 36));
        QVERIFY(QTest::qWaitForWindowExposed(scene.dlg.get()));
        QVERIFY(QTest::qWaitForWindowExposed(scene.dlg->videoWindow()));
        // The test finds the repaint timer as the renderer's one direct QTimer child; a second
        // such timer would fail the count check instead of letting the wrong one be picked.
        const auto timers = scene.dlg->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
        QCOMPARE(timers.size(), 1);
        QTimer *repaintTimer = timers.first();
        qv_test::LogCapture log;
        scene.dlg->startVideoRender();
        scene.dlg->startVideoRender();
        // The second start has to return early, without logging or starting again.
        QCOMPARE(log.count(QStringLiteral("CLayoutOpenGLRenderDlg::startVideoRender")), 1);
        QTRY_VERIFY(scene.dlg->paintCount() >= 3); // the timer repaints
        // Stopped right after a tick, as an owner may stop it at any time: the repaint that tick asked for is
        // delivered by Qt a few milliseconds later, after the stop, and must not paint then.
        const QMetaObject::Connection stopAfterTick =
            connect(repaintTimer, &QTimer::timeout, scene.dlg.get(), [&scene]() { scene.dlg->stopVideoRender(); });
        // Waiting runs the event loop, so a tick can arrive. Slots run in the order they were
        // connected, so the renderer's own timeout handling comes before this stop.
        QTRY_VERIFY(!scene.dlg->isRendering());
        // Left connected, it would stop the restarted renderer below at its first tick.
        disconnect(stopAfterTick);
        QCOMPARE(scene.dlg->paintCount(), 0);
        // The stop made by the tick was a real one and logs nothing of the kind; the redundant
        // stop that follows does.
        QCOMPARE(log.count(QStringLiteral("not rendering")), 0);
        scene.dlg->stopVideoRender();
        QCOMPARE(log.count(QStringLiteral("not rendering")), 1);
        // Three intervals give a timer that was still running time to tick more than once.
        QTest::qWait(3 * scene.dlg->renderInterval());
        QCOMPARE(scene.dlg->paintCount(), 0); // nothing paints while stopped and exposed as before
        log.clear();
        scene.dlg->startVideoRender();
        // The count starts again at 1 after a stop. The trailing space keeps 10 or 11 from
        // matching.
        QTRY_VERIFY(log.contains(QStringLiteral("paint count: 1 ")));
        QTRY_VERIFY(scene.dlg->paintCount() >= 3);
        scene.dlg->stopVideoRender();
    }
};

int main(int argc, char **argv)
{
    // All of this has to come before the QApplication, which loads the platform plugin and settles
    // the OpenGL flavour as it is built.
    if (qEnvironmentVariableIsSet("QV_TEST_GLES")) {
        // As the program does for the "openglES" mode on X11: an EGL context of the OpenGL ES kind.
        qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setRenderableType(QSurfaceFormat::OpenGLES);
        QSurfaceFormat::setDefaultFormat(format);
    }
    QApplication app(argc, argv);
    TstOpenGLRender test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_openglrender.moc"
