// The software renderer's composed pictures (colours, fit, letterbox, frames, skipped input) and its lifecycle:
// start and stop, allocation failures, and rapid start, stop and destroy while the composing thread runs.
#include "helpers/cuserconfigutils.h"
#include "rendertesthelpers.h"
#include "support/logcapture.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/render/crendercallfacts.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace zv_app::views;
using render_test::cell;
using render_test::near;

namespace {

const QRgb kBackground = qRgb(0x21, 0x21, 0x21);
const QRgb kLetterbox = qRgb(0x31, 0x31, 0x31);

// A renderer of one canvas with the given cells, started.
std::unique_ptr<CLayoutQImageRenderDlg> startedRenderer(const QSize &canvas, const QMap<int, CRenderCellInfo> &cells)
{
    auto dlg = std::make_unique<CLayoutQImageRenderDlg>();
    // Size and cells are in place before the start, so the first draw already has something to
    // compose.
    dlg->setRenderSize(canvas);
    dlg->setIndexToVideoInfoMap(cells);
    dlg->startVideoRender();
    return dlg;
}

// The picture of a draw that began after this call.
QImage composed(CLayoutQImageRenderDlg &dlg)
{
    const int start = dlg.drawCount();
    QElapsedTimer timer;
    timer.start();
    // Two more draws are needed because the next one to finish may have begun before the call.
    // Called at count 7, it waits for 9: draw 8 may be under way with old cells, draw 9 began
    // later. After five seconds the latest picture is returned as it is, so a renderer that stands
    // still cannot hang the test.
    while (dlg.drawCount() < start + 2 && timer.elapsed() < 5000) {
        QTest::qWait(5);
    }
    return dlg.frontImage();
}

QMap<int, CRenderCellInfo> oneCell(int key, const QRect &rect)
{
    QMap<int, CRenderCellInfo> cells;
    cells.insert(key, cell(key, rect, 0));
    return cells;
}

// A YUV frame whose left half is black and right half red, for strides and alignment.
std::unique_ptr<render_test::OwnedFrame> splitFrame(int width, int height)
{
    auto owned = render_test::i420Frame(width, height, 16, 128, 128);
    uint8_t *y = owned->pixels.data();
    // Skips the luma plane and one chroma plane; for 640 x 360 that is 230400 + 57600 bytes.
    uint8_t *v = y + width * height + (width / 2) * (height / 2);
    for (int row = 0; row < height; ++row) {
        for (int x = width / 2; x < width; ++x) {
            y[row * width + x] = 63;
        }
    }
    for (int row = 0; row < height / 2; ++row) {
        // At 640 wide, chroma column 160 starts exactly under luma column 320, so the halves meet
        // cleanly. At 1366 the luma split, 683, is odd and one column mixes black luma with red
        // chroma, which the sampled columns avoid.
        for (int x = width / 4; x < width / 2; ++x) {
            v[row * (width / 2) + x] = 240;
            (y + width * height)[row * (width / 2) + x] = 102;
        }
    }
    return owned;
}

// Fails the allocation of pictures of one format; optionally stalls the caption layer's allocation.
class FailingRenderDlg : public CLayoutQImageRenderDlg
{
public:
    // Atomic because the test's thread and the composing thread both use these flags while draws
    // run.
    std::atomic<bool> failPictures{false};
    std::atomic<int> stallMs{0};
    std::atomic<bool> stalling{false};
    std::atomic<bool> stallOver{false};

protected:
    QImage allocatePicture(const QSize &size, QImage::Format format) override
    {
        // The format tells the two kinds of buffer apart: RGB32 is the picture, any other format
        // the caption layer. A null image stands for a failed allocation.
        if (format == QImage::Format_RGB32 && failPictures.load()) {
            return QImage();
        }
        if (format != QImage::Format_RGB32 && stallMs.load() > 0) {
            // Raised before the sleep, with stallOver after it, so stalling set and stallOver
            // clear means that a draw is in progress right now.
            stalling.store(true);
            QThread::msleep(static_cast<unsigned long>(stallMs.load()));
            stallOver.store(true);
        }
        return CLayoutQImageRenderDlg::allocatePicture(size, format);
    }
};

} // namespace

class TstQImageRender : public QObject
{
    Q_OBJECT

    std::unique_ptr<render_test::AppConfig> m_config;

private slots:
    void initTestCase()
    {
        // The fastest rate keeps the tests short; nothing here depends on it.
        m_config = std::make_unique<render_test::AppConfig>("FrameRate=60\n");
        zv_app::helpers::CUserConfigUtils::initInstance(QCoreApplication::arguments().value(0).toUtf8().constData());
    }
    void cleanupTestCase() { m_config.reset(); }
    // QtTest calls this before each test function and data row. The call facts are one shared
    // instance, so without the reset the faces and the running flag of one test would show up in
    // the next.
    void init() { CRenderCallFacts::instance()->reset(); }

    void limitedRangeColours_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("black") << 16 << 128 << 128 << qRgb(0, 0, 0);
        QTest::newRow("white") << 235 << 128 << 128 << qRgb(255, 255, 255);
        QTest::newRow("red") << 63 << 102 << 240 << qRgb(255, 0, 1);
        QTest::newRow("mid grey") << 126 << 128 << 128 << qRgb(128, 128, 128);
    }
    void limitedRangeColours()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QRgb, rgb);
        auto dlg = startedRenderer(QSize(64, 36), oneCell(3, QRect(0, 0, 64, 36)));
        auto frame = render_test::i420Frame(64, 36, uint8_t(y), uint8_t(u), uint8_t(v));
        // The key has to be that of a cell already set, as a frame without a cell is ignored.
        dlg->deliverFrame(3, frame->frame);
        frame.reset(); // the pixels were copied on delivery
        const QImage image = composed(*dlg);
        QVERIFY2(near(image.pixel(32, 18), rgb, 3), qPrintable(QString::number(image.pixel(32, 18), 16)));
    }

    void bgraFramesAndImages()
    {
        QMap<int, CRenderCellInfo> cells = oneCell(1, QRect(0, 0, 32, 32));
        cells.insert(2, cell(2, QRectF(32, 0, 32, 32), 0));
        auto dlg = startedRenderer(QSize(64, 32), cells);
        auto frame = render_test::bgraFrame(32, 32, qRgb(10, 200, 30));
        // Frame and cell are both 32 x 32 and need neither scaling nor YUV conversion, so the
        // checks below can be exact. The three channels differ, so swapped bytes would be noticed.
        dlg->deliverFrame(1, frame->frame);
        QImage image(32, 32, QImage::Format_RGB32);
        image.fill(qRgb(200, 20, 40));
        dlg->deliverImage(2, image);
        const QImage out = composed(*dlg);
        QCOMPARE(out.pixel(16, 16), qRgb(10, 200, 30));
        QCOMPARE(out.pixel(48, 16), qRgb(200, 20, 40));
    }

    void fitAndLetterbox_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("picture"); // where the frame lands in a 960x540 cell at (40, 20)
        QTest::newRow("1080p shrunk, no fill") << QSize(1920, 1080) << QRect(40, 20, 960, 540);
        // 540 * 4 / 3 is 720 wide, and 40 + (960 - 720) / 2 is 160. The tall frame gives 540 * 540
        // / 960 = 303.75, kept as 303, with its left edge at 40 + 328.1, so 368. The 2.4 frame is
        // 960 / 2.4 = 400 high and starts at 20 + 70.
        QTest::newRow("4:3 pillarboxed") << QSize(640, 480) << QRect(160, 20, 720, 540);
        QTest::newRow("tall kept") << QSize(540, 960) << QRect(368, 20, 303, 540);
        QTest::newRow("wide 2.4 letterboxed") << QSize(1920, 800) << QRect(40, 90, 960, 400);
        QTest::newRow("same size") << QSize(960, 540) << QRect(40, 20, 960, 540);
    }
    void fitAndLetterbox()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, picture);
        auto dlg = startedRenderer(QSize(1040, 600), oneCell(5, QRect(40, 20, 960, 540)));
        auto white = render_test::i420Frame(frame.width(), frame.height(), 235, 128, 128);
        dlg->deliverFrame(5, white->frame);
        const QImage image = composed(*dlg);
        const QRect cellRect(40, 20, 960, 540);
        // The inclusive corners fail for a picture that is too small or displaced, and the margin
        // checks fail for one that is too large.
        for (const QPoint &p : {picture.topLeft(), picture.bottomRight(), picture.center()}) {
            QVERIFY2(near(image.pixel(p), qRgb(255, 255, 255)),
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
        const QRgb margin = picture == cellRect ? qRgb(255, 255, 255) : kLetterbox;
        if (picture.left() > cellRect.left()) {
            QCOMPARE(image.pixel(picture.left() - 1, picture.center().y()), margin);
            // The cell's own corner shows the letterbox colour too, so the fill reaches the edge
            // of the cell and not just the surroundings of the picture.
            QCOMPARE(image.pixel(cellRect.left(), cellRect.top()), margin);
        }
        if (picture.top() > cellRect.top()) {
            QCOMPARE(image.pixel(picture.center().x(), picture.top() - 1), margin);
        }
        // The cell covers columns 40 to 999 and rows 20 to 559, so both points lie outside it,
        // where neither picture nor letterbox may reach.
        QCOMPARE(image.pixel(10, 10), kBackground); // outside every cell
        QCOMPARE(image.pixel(1020, 590), kBackground);
    }

    void content1366WideKeepsItsRows()
    {
        // Half width 683 is odd: wrong strides would shear the split line from row to row.
        auto dlg = startedRenderer(QSize(683, 384), oneCell(601, QRect(0, 0, 683, 384)));
        auto frame = splitFrame(1366, 768);
        dlg->deliverFrame(601, frame->frame);
        const QImage image = composed(*dlg);
        // The shear grows with the row, so the last row shows it most. The split lands near column
        // 341, about 21 pixels from both 320 and 362.
        for (int row : {2, 190, 381}) {
            QVERIFY2(near(image.pixel(320, row), qRgb(0, 0, 0), 3), qPrintable(QString::number(row)));
            QVERIFY2(near(image.pixel(362, row), qRgb(255, 0, 1), 3), qPrintable(QString::number(row)));
            QVERIFY2(near(image.pixel(680, row), qRgb(255, 0, 1), 3), qPrintable(QString::number(row)));
        }
    }

    // Frames are kept at the size their cell shows them; a cell that changes before the next frame still gets the
    // whole picture, in its new place and size.
    void framesFollowACellThatChanged_data()
    {
        QTest::addColumn<bool>("bgra");
        QTest::addColumn<QRect>("moved");
        QTest::newRow("yuv, larger") << false << QRect(0, 0, 320, 180);
        QTest::newRow("yuv, smaller elsewhere") << false << QRect(200, 100, 80, 45);
        QTest::newRow("yuv, same size elsewhere") << false << QRect(150, 80, 160, 90);
        QTest::newRow("bgra, larger") << true << QRect(0, 0, 320, 180);
        QTest::newRow("bgra, smaller elsewhere") << true << QRect(200, 100, 80, 45);
    }
    void framesFollowACellThatChanged()
    {
        QFETCH(bool, bgra);
        QFETCH(QRect, moved);
        const QRgb red = qRgb(255, 0, 1);
        auto dlg = startedRenderer(QSize(320, 180), oneCell(4, QRect(0, 0, 160, 90)));
        std::unique_ptr<render_test::OwnedFrame> frame;
        if (bgra) {
            // Left half black, right half red, as the split YUV frame.
            frame = render_test::bgraFrame(640, 360, qRgb(0, 0, 0));
            for (int row = 0; row < 360; ++row) {
                for (int x = 320; x < 640; ++x) {
                    uint8_t *p = frame->pixels.data() + (row * 640 + x) * 4;
                    // The bytes are in the order blue, green, red, alpha. Blue 1 and red 255 give
                    // the same (255, 0, 1) that the YUV red converts to, so one expected colour
                    // serves both formats.
                    p[0] = 1;
                    p[2] = 255;
                }
            }
        } else {
            frame = splitFrame(640, 360);
        }
        dlg->deliverFrame(4, frame->frame);
        QImage image = composed(*dlg);
        // In the first cell the split is at column 80. These points confirm the stored picture
        // before the cell moves, so a later failure can be put down to the change.
        QVERIFY(near(image.pixel(40, 45), qRgb(0, 0, 0), 3));
        QVERIFY(near(image.pixel(120, 45), red, 3));
        QVERIFY(near(image.pixel(158, 88), red, 3));

        // No frame is delivered after the change, so the new cell has to be filled from what was
        // stored for the 160 x 90 one.
        dlg->setIndexToVideoInfoMap(oneCell(4, moved));
        image = composed(*dlg);
        // For the 80 x 45 cell at (200, 100) a quarter is 20 and the middle row 122. The black
        // probes are at columns 201 and 220, the red ones at 259 and 278, around a split at 240. A
        // picture cut off or left at its old size would miss one of them.
        const int quarter = moved.width() / 4;
        const int middle = moved.center().y();
        QVERIFY2(near(image.pixel(moved.left() + 1, middle), qRgb(0, 0, 0), 3), "left edge");
        QVERIFY2(near(image.pixel(moved.left() + quarter, moved.top() + 1), qRgb(0, 0, 0), 3), "top left");
        QVERIFY2(near(image.pixel(moved.right() - quarter, moved.bottom() - 1), red, 3), "bottom right");
        QVERIFY2(near(image.pixel(moved.right() - 1, middle), red, 3), "right edge");
        // Checked where there is room beside the cell: the 320 x 180 one covers the canvas from
        // column 0 to 319 and has no neighbours.
        if (moved.left() > 0) {
            QCOMPARE(image.pixel(moved.left() - 1, middle), kBackground);
        }
        if (moved.right() < 319) {
            QCOMPARE(image.pixel(moved.right() + 1, middle), kBackground);
        }
    }

    void unusableFramesAreSkipped_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shortBy");
        QTest::addColumn<bool>("noData");
        QTest::newRow("zero size") << 0 << 0 << 0 << false;
        QTest::newRow("zero height") << 64 << 0 << 0 << false;
        // 16386 is the first even size past the limit, and the buffer is really that large, so the
        // size is the one thing wrong with the frame.
        QTest::newRow("wider than 16384") << 16386 << 2 << 0 << false;
        QTest::newRow("taller than 16384") << 2 << 16386 << 0 << false;
        QTest::newRow("no pixels") << 64 << 36 << 0 << true;
        QTest::newRow("shorter than its size") << 64 << 36 << 10 << false;
    }
    void unusableFramesAreSkipped()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, shortBy);
        QFETCH(bool, noData);
        auto dlg = startedRenderer(QSize(64, 36), oneCell(2, QRect(0, 0, 64, 36)));
        auto frame = render_test::i420Frame(qMax(width, 2), qMax(height, 2), 235, 128, 128);
        frame->frame.size.width = width;
        frame->frame.size.height = height;
        // Only the stated length shrinks, from 3456 to 3446 for 64 x 36; the buffer itself stays
        // whole.
        frame->frame.dataLength -= shortBy;
        if (noData) {
            frame->frame.data = nullptr;
        }
        qv_test::LogCapture log;
        dlg->deliverFrame(2, frame->frame);
        // Read straight after the call, so the refusal has to happen on delivery, and once, rather
        // than at each draw.
        QCOMPARE(log.count(QStringLiteral("Skipping frame of key 2")), 1);
        // With nothing stored the cell shows the plain background, not the letterbox colour.
        QCOMPARE(composed(*dlg).pixel(32, 18), kBackground);
    }

    void imagesFollowTheCells()
    {
        auto dlg = startedRenderer(QSize(64, 32), oneCell(1, QRect(0, 0, 32, 32)));
        auto frame = render_test::i420Frame(32, 32, 235, 128, 128);
        dlg->deliverFrame(7, frame->frame); // no cell: ignored
        QCOMPARE(dlg->storedStreamCount(), 0);
        dlg->deliverFrame(1, frame->frame);
        QCOMPARE(dlg->storedStreamCount(), 1);
        // The deliveries above are counted at once; the picture itself needs a later draw, which
        // composed waits for.
        QVERIFY(near(composed(*dlg).pixel(16, 16), qRgb(255, 255, 255)));
        // The cell goes: its picture is dropped at the next draw and the area is background.
        dlg->setIndexToVideoInfoMap(oneCell(7, QRect(32, 0, 32, 32)));
        const QImage image = composed(*dlg);
        QCOMPARE(dlg->storedStreamCount(), 0);
        QCOMPARE(image.pixel(16, 16), kBackground);
        // The frame delivered earlier for key 7 was not kept, so the new cell starts empty.
        QCOMPARE(image.pixel(48, 16), kBackground);
    }

    void localFrameCoversSpeakerFrame()
    {
        QMap<int, CRenderCellInfo> cells = oneCell(600, QRect(0, 0, 100, 100));
        cells.insert(4, cell(4, QRectF(100, 0, 100, 100), 0));
        auto dlg = startedRenderer(QSize(200, 100), cells);
        auto frame = render_test::i420Frame(100, 100, 235, 128, 128);
        dlg->deliverFrame(600, frame->frame);
        dlg->deliverFrame(4, frame->frame);
        // The blue frame goes to the cell of key 600, the amber one to whichever key is set as
        // speaker.
        dlg->setShowLocalCellBorder(true);
        dlg->setSpeakerIndex(4);
        QImage image = composed(*dlg);
        QCOMPARE(image.pixel(0, 50), QColor(QStringLiteral("#4381ff")).rgb());   // local frame, not inset
        // Cell 4 starts at column 100, and its speaker frame is looked for one pixel further in.
        QCOMPARE(image.pixel(101, 50), QColor(QStringLiteral("#ffae00")).rgb()); // speaker frame, inset
        QVERIFY(near(image.pixel(150, 50), qRgb(255, 255, 255)));
        dlg->setSpeakerIndex(600);
        // One cell now has both frames. Column 0 stays blue, which shows that the local frame is
        // drawn last, and column 1 still has the amber that it does not cover.
        image = composed(*dlg);
        QCOMPARE(image.pixel(0, 50), QColor(QStringLiteral("#4381ff")).rgb());
        QCOMPARE(image.pixel(1, 50), QColor(QStringLiteral("#ffae00")).rgb()); // the inset half shows
        // Cell 4 is white again, so the speaker's frame has moved rather than been added.
        QVERIFY(near(image.pixel(101, 50), qRgb(255, 255, 255)));
    }

    void captionsAndWatermarkFollowSettings()
    {
        // Level 1 draws a caption; level 3, set further down, is expected to draw none. The
        // instance is shared, so the test sets the level it needs instead of relying on a default.
        zv_app::helpers::CUserConfigUtils::instance()->setSitenameFontSizeLevel(1);
        QMap<int, CRenderCellInfo> cells;
        cells.insert(1, cell(1, QRectF(0, 0, 320, 180), 5, QStringLiteral("Participant")));
        auto dlg = startedRenderer(QSize(320, 180), cells);
        dlg->setScaleFactor(1.0);
        auto frame = render_test::i420Frame(320, 180, 235, 128, 128);
        dlg->deliverFrame(1, frame->frame);
        // The lower left corner, where the caption is expected. The frame is white, so dark pixels
        // there can come from the caption alone.
        const QRect caption(0, 140, 160, 40);
        const auto darkPixels = [](const QImage &image, const QRect &area) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return n;
        };
        // A loose minimum, so that the test does not depend on the font that happens to be
        // installed.
        QVERIFY(darkPixels(composed(*dlg), caption) > 200);
        zv_app::helpers::CUserConfigUtils::instance()->setSitenameFontSizeLevel(3);
        // The level is changed in the configuration first and then announced, as the slot is what
        // makes a running renderer take it up.
        dlg->slotUpdateSiteNameFontSize();
        QCOMPARE(darkPixels(composed(*dlg), caption), 0);
        // The watermark needs both its text and the switch.
        const QRect middle(100, 60, 120, 60);
        dlg->setWatermarkText(QStringLiteral("WATERMARK"));
        // The text is set but the switch is still off, so the middle of the picture has to stay
        // clear.
        QCOMPARE(darkPixels(composed(*dlg), middle), 0);
        dlg->setWatermarkEnabled(true);
        const QImage marked = composed(*dlg);
        int changed = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            for (int x = middle.left(); x <= middle.right(); ++x) {
                // Counts every departure from pure white, because a faint mark might never get
                // dark enough for darkPixels.
                changed += marked.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
            }
        }
        QVERIFY(changed > 100);
    }

    void faceBoxesInTheLocalCell()
    {
        QMap<int, CRenderCellInfo> cells;
        cells.insert(3, cell(3, QRectF(0, 0, 640, 360), 0));
        cells.insert(600, cell(600, QRectF(640, 0, 640, 360), 0));
        auto dlg = startedRenderer(QSize(1280, 360), cells);
        auto frame = render_test::i420Frame(640, 360, 16, 128, 128);
        dlg->deliverFrame(600, frame->frame);
        QVector<CFaceDetectInfo> faces(2);
        faces[0].left = 40;
        faces[0].top = 200;
        faces[0].width = 100;
        faces[0].height = 100;
        faces[0].userId = QStringLiteral("x7");
        // The second face copies the position and size of the first, so the two boxes differ just
        // in left, id and name.
        faces[1] = faces[0];
        faces[1].left = 400;
        faces[1].userId = QStringLiteral("7");
        faces[1].name = QStringLiteral("Ann");
        // The results are set while the renderer runs. They go through the shared facts and not
        // through the renderer, and composed waits for a draw that began afterwards.
        CRenderCallFacts::instance()->setFaceDetectResults(faces);
        CRenderCallFacts::instance()->setFaceCheckInRunning(true);
        const QImage image = composed(*dlg);
        // Mirrored within the local cell: x = 640 + 640 - (left + width).
        QCOMPARE(image.pixel(1140, 150), qRgb(0xff, 0xff, 0x00));
        QCOMPARE(image.pixel(780, 150), qRgb(0x2d, 0xff, 0x35));
        QCOMPARE(image.pixel(100, 150), kBackground); // nothing in the other cell
    }

    void renderSizeZeroIdles()
    {
        auto dlg = startedRenderer(QSize(0, 0), oneCell(1, QRect(0, 0, 32, 32)));
        // At 60 draws a second this is about six periods, enough for a draw to be counted if the
        // empty size did not hold it back.
        QTest::qWait(100);
        QCOMPARE(dlg->drawCount(), 0);
        QVERIFY(dlg->frontImage().isNull());
        // Giving a size is enough to get pictures; the renderer was started above and is not
        // started again.
        dlg->setRenderSize(32, 32);
        QTRY_VERIFY(!dlg->frontImage().isNull());
        QCOMPARE(dlg->frontImage().size(), QSize(32, 32));
    }

    void startAndStopAreIdempotent()
    {
        qv_test::LogCapture log;
        auto dlg = startedRenderer(QSize(32, 32), oneCell(1, QRect(0, 0, 32, 32)));
        dlg->startVideoRender();
        // startedRenderer has already started it, so a second line would mean a second composing
        // loop.
        QCOMPARE(log.count(QStringLiteral("Image will be drawn in a dedicated thread pool")), 1);
        QTRY_VERIFY(log.contains(QStringLiteral("draw count: 1 ")));
        dlg->stopVideoRender();
        QVERIFY(log.contains(QStringLiteral("end to wait render thread quit")));
        QVERIFY(log.contains(QStringLiteral("exit dedicated render thread pool")));
        // Stopping drops the published picture and the count, so nothing from this run can be
        // taken for a result of the next.
        QVERIFY(dlg->frontImage().isNull());
        QCOMPARE(dlg->drawCount(), 0);
        // The first stop ended a running renderer and must not log this; the second finds nothing
        // to stop and does.
        QCOMPARE(log.count(QStringLiteral("not rendering")), 0);
        dlg->stopVideoRender();
        QCOMPARE(log.count(QStringLiteral("not rendering")), 1);
        // A new start counts from 1 again, with the cells and size given anew.
        log.clear();
        dlg->setRenderSize(32, 32);
        dlg->setIndexToVideoInfoMap(oneCell(1, QRect(0, 0, 32, 32)));
        dlg->startVideoRender();
        QTRY_VERIFY(log.contains(QStringLiteral("draw count: 1 ")));
    }

    void allocationFailuresAreCounted()
    {
        qv_test::LogCapture log;
        FailingRenderDlg dlg;
        // Set before the start, so that the very first draw already fails and the run of failures
        // counts from 1.
        dlg.failPictures = true;
        dlg.setRenderSize(48, 32);
        dlg.setIndexToVideoInfoMap(oneCell(1, QRect(0, 0, 48, 32)));
        dlg.startVideoRender();
        // Eleven failures are needed because the checks below look for both the tenth and the
        // eleventh message.
        QTRY_VERIFY(log.count(QStringLiteral("Failed to allocate render buffer (48x32)")) >= 11);
        dlg.failPictures = false;
        QTRY_VERIFY(!dlg.frontImage().isNull());
        // Stopped before the log is judged, so no further draw can add lines during the checks.
        dlg.stopVideoRender();
        // Each failure logs the first message, but the consecutive count is reported from the
        // tenth on.
        QVERIFY(!log.contains(QStringLiteral("allocation failed 9 times")));
        QVERIFY(log.contains(QStringLiteral("Render buffer allocation failed 10 times consecutively")));
        QVERIFY(log.contains(QStringLiteral("Render buffer allocation failed 11 times consecutively")));
        // Failed draws publish nothing; the count restarts after a success.
        QCOMPARE(log.count(QStringLiteral("allocation failed 10 times")), 1);
    }

    void stopWaitsForTheDrawInProgress()
    {
        FailingRenderDlg dlg;
        // The stall has to be long enough for the wait below to notice it before it ends.
        dlg.stallMs = 300;
        dlg.setRenderSize(32, 32);
        dlg.setIndexToVideoInfoMap(oneCell(1, QRect(0, 0, 32, 32)));
        dlg.startVideoRender();
        QTRY_VERIFY(dlg.stalling.load());
        // Confirms that the draw is still inside its allocation when the stop is made; otherwise
        // the test would prove nothing.
        QVERIFY(!dlg.stallOver.load());
        dlg.stopVideoRender();
        QVERIFY(dlg.stallOver.load()); // the draw was over before stopping freed its buffers
        QVERIFY(dlg.frontImage().isNull());
    }

    void rapidStartStopAndDestroy_data()
    {
        QTest::addColumn<bool>("otherThreadDelivers");
        QTest::newRow("frames from the GUI thread") << false;
        QTest::newRow("frames from the GUI thread and another") << true;
    }
    void rapidStartStopAndDestroy()
    {
        // Every lifecycle edge while the composing thread runs: settings and frames change under it, stops land
        // inside draws, renderers die while rendering with updates still posted. Run under the thread and address
        // sanitizers this is what finds unlocked reads and buffers freed under a draw.
        QFETCH(bool, otherThreadDelivers);
        // The engine's threads deliver too: a second thread keeps frames coming through every start and stop of a
        // round, until just before the renderer goes.
        auto otherFrame = render_test::i420Frame(160, 90, 16, 128, 128);
        // The second thread gets frames of its own. They outlive all the rounds and are just read,
        // so that thread shares no pixels with the GUI thread's deliveries.
        auto otherContent = render_test::i420Frame(1366, 768, 81, 90, 240);
        std::atomic<int> otherDeliveries{0};
        auto frame = render_test::i420Frame(160, 90, 235, 128, 128);
        auto content = render_test::i420Frame(1366, 768, 81, 90, 240);
        QMap<int, CRenderCellInfo> cells;
        for (int i = 0; i < 4; ++i) {
            // Four cells in two rows: cell 3 goes to (160, 90). The shared content of key 601
            // fills the lower half of the 320 x 360 canvas.
            cells.insert(i, cell(i, QRectF((i % 2) * 160, (i / 2) * 90, 160, 90), i + 1, QStringLiteral("P%1").arg(i)));
        }
        cells.insert(601, cell(601, QRectF(0, 180, 320, 180), 9, QStringLiteral("Sharer")));
        int published = 0;
        for (int round = 0; round < 60; ++round) {
            auto dlg = std::make_unique<CLayoutQImageRenderDlg>();
            dlg->resize(320, 360);
            // One round in three has a visible widget, so paint events read the published picture
            // while new ones are composed; the others run without being shown.
            if (round % 3 == 0) {
                dlg->show();
            }
            std::atomic<bool> roundOver{false};
            std::thread deliverer;
            if (otherThreadDelivers) {
                CLayoutQImageRenderDlg *target = dlg.get();
                deliverer = std::thread([&, target]() {
                    while (!roundOver.load()) {
                        // The key follows the delivery count, 0 to 3 and round again, so both
                        // threads write to the same streams and not to separate ones.
                        target->deliverFrame(otherDeliveries.load() % 4, otherFrame->frame);
                        target->deliverFrame(601, otherContent->frame);
                        ++otherDeliveries;
                        std::this_thread::yield();
                    }
                });
            }
            // Leaving the round (a failed check as well) stops that thread before the renderer goes.
            const auto stopDeliverer = qScopeGuard([&]() {
                // Declared after the renderer, the flag and the thread, so the guard runs first on
                // leaving. A std::thread destroyed while joinable would end the program, and a
                // delivery after the renderer's end would use a dead object.
                roundOver.store(true);
                if (deliverer.joinable()) {
                    deliverer.join();
                }
            });
            for (int cycle = 0; cycle < 3; ++cycle) {
                // The size is set anew for each cycle because step 3 of the previous one shrank
                // it.
                dlg->setRenderSize(320, 360);
                dlg->setIndexToVideoInfoMap(cells);
                dlg->startVideoRender();
                for (int step = 0; step < 6; ++step) {
                    for (int key = 0; key < 4; ++key) {
                        dlg->deliverFrame(key, frame->frame);
                    }
                    dlg->deliverFrame(601, content->frame);
                    dlg->setSpeakerIndex(step % 4);
                    dlg->setWatermarkText(QStringLiteral("mark %1").arg(step));
                    dlg->setWatermarkEnabled(step % 2 == 0);
                    dlg->setScaleFactor(1.0 + step * 0.25);
                    dlg->setCellName(step % 4, QStringLiteral("Renamed %1").arg(step));
                    dlg->updateSiteNameStyle();
                    CRenderCallFacts::instance()->setFaceCheckInRunning(step % 3 == 0);
                    if (step == 3) {
                        // Shrinks the canvas in the middle of a run, to a height of 180, 181 or
                        // 182 depending on the cycle, while the cells keep their places and partly
                        // fall outside.
                        dlg->setRenderSize(160, 180 + cycle);
                    }
                    // Lets posted updates and paints run between the changes instead of piling up
                    // to the end of the round.
                    QCoreApplication::processEvents();
                    // The pause moves with the round: after steps 0 and 4 in round 0, after step 3
                    // in round 1. Draws thus meet the changes at different points.
                    if ((round + step) % 4 == 0) {
                        QThread::msleep(2);
                    }
                }
                if (!dlg->frontImage().isNull()) {
                    ++published;
                }
                // The first two cycles end with a stop in every round. The third does so in even
                // rounds alone, which leaves the odd ones to be destroyed while rendering.
                if (cycle < 2 || round % 2 == 0) {
                    dlg->stopVideoRender();
                    QVERIFY(!dlg->isRendering());
                    if (!otherThreadDelivers) {
                        // Only here: the other thread may store a frame again right after the stop.
                        QCOMPARE(dlg->storedStreamCount(), 0);
                    }
                    QVERIFY(dlg->frontImage().isNull());
                }
            }
            // Odd rounds destroy the renderer while it renders (after the delivering thread, at the round's end).
        }
        // The second thread has to have delivered something when it was asked for, or the row
        // would pass without testing it.
        QCOMPARE(otherDeliveries.load() > 0, otherThreadDelivers);
        // Rounds may end before their first picture (slow under the sanitizers); a renderer left to run publishes.
        Q_UNUSED(published);
        auto last = std::make_unique<CLayoutQImageRenderDlg>();
        last->setRenderSize(320, 360);
        last->setIndexToVideoInfoMap(cells);
        last->startVideoRender();
        // Delivered after the start and with the cells already set. This renderer is not stopped
        // either, so its destructor ends a running one once more.
        last->deliverFrame(601, content->frame);
        QTRY_VERIFY_WITH_TIMEOUT(!last->frontImage().isNull(), 20000);
    }
};

QTEST_MAIN(TstQImageRender)
#include "tst_qimagerender.moc"
