// The stream buffer's shrinking draw: the columns it picks before converting must be the pixels the plain
// convert-then-scale (libyuv, nearest pixel) gives, at every width (whole shuffle blocks, tails, the byte-wise path
// for steep shrinks), and nothing outside the target may be written. The owned frame map's copies, which outlive the
// engine's buffers.
#include "rendertesthelpers.h"
#include "views/render/cownedframemap.h"
#include "views/render/crenderstreambuffer.h"

#include <QRandomGenerator>
#include <QtTest>

#include <libyuv/convert_argb.h>
#include <libyuv/scale_argb.h>

using zv_app::views::COwnedFrameMap;
using zv_app::views::CRenderStreamBuffer;

namespace {

// Fills the whole target before a draw, so a byte that no longer holds this value outside the
// shown area means a stray write.
constexpr uint8_t kGuard = 0x5a;
// Width of the margin to the right of each row. It also makes the stride differ from the row
// length, so a draw that assumed packed rows would put every row after the first in the wrong
// place.
constexpr int kGuardPixels = 5;

// Random columns, every row the same: which rows a shrink keeps cannot change the picture, only the columns can.
std::unique_ptr<render_test::OwnedFrame> columnFrame(int width, int height, quint32 seed)
{
    // Only the buffer and the frame's fields matter here: the loops below overwrite all three
    // planes.
    auto owned = render_test::i420Frame(width, height, 0, 0, 0);
    QRandomGenerator random(seed);
    std::vector<uint8_t> rowY(static_cast<size_t>(width));
    // The halves are not rounded up, so width and height must be even, as in all the data rows.
    std::vector<uint8_t> rowU(static_cast<size_t>(width / 2));
    std::vector<uint8_t> rowV(static_cast<size_t>(width / 2));
    for (auto *row : {&rowY, &rowU, &rowV}) {
        for (uint8_t &b : *row) {
            // bounded() excludes its limit, so the values run from 16 to 235 and stay within the
            // limited video range for luma and chroma.
            b = static_cast<uint8_t>(16 + random.bounded(220));
        }
    }
    uint8_t *y = owned->pixels.data();
    // The planes are packed without padding: at 640x360, U starts at byte 230400 and V 57600 bytes
    // later, at 288000.
    uint8_t *u = y + static_cast<size_t>(width) * height;
    uint8_t *v = u + static_cast<size_t>(width / 2) * (height / 2);
    for (int r = 0; r < height; ++r) {
        std::copy(rowY.begin(), rowY.end(), y + static_cast<size_t>(r) * width);
    }
    for (int r = 0; r < height / 2; ++r) {
        std::copy(rowU.begin(), rowU.end(), u + static_cast<size_t>(r) * (width / 2));
        std::copy(rowV.begin(), rowV.end(), v + static_cast<size_t>(r) * (width / 2));
    }
    return owned;
}

} // namespace

// One data-driven test compares each drawn pixel with a picture made by libyuv alone, then looks
// at the guard bytes around it. The other follows one map entry through storing, refused frames, a
// change of size and clearing.
class TestRenderStreamBuffer : public QObject
{
    Q_OBJECT

private slots:
    void shrunkColumnsMatchConvertThenScale_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("gallery 640x360 -> 384x216") << QSize(640, 360) << QSize(384, 216);
        QTest::newRow("content 1366x768 -> 1000x562") << QSize(1366, 768) << QSize(1000, 562);
        QTest::newRow("1080p -> 1919x1079, one column less") << QSize(1920, 1080) << QSize(1919, 1079);
        QTest::newRow("odd width, tail of a block") << QSize(642, 362) << QSize(501, 281);
        QTest::newRow("narrower than one block") << QSize(22, 18) << QSize(15, 11);
        // Width shrinks 2.5 times but height only about 1.7 times, so the column step alone is the
        // steep one.
        QTest::newRow("steep in width only (byte-wise)") << QSize(1000, 100) << QSize(400, 60);
        // 998 / 501 is about 1.99, just under two source columns for each one shown.
        QTest::newRow("nearly 2:1 in width") << QSize(998, 100) << QSize(501, 98);
    }

    void shrunkColumnsMatchConvertThenScale()
    {
        QFETCH(QSize, frame);
        QFETCH(QSize, shown);
        // The seed comes from the two widths, so a failing row fails with the same pixels on the
        // next run.
        auto source =
            columnFrame(frame.width(), frame.height(), static_cast<quint32>(frame.width() * 31 + shown.width()));
        CRenderStreamBuffer buffer;
        QVERIFY(buffer.storeFrame(source->frame, shown));

        // Expected: the whole frame converted, then scaled to the shown size by the nearest pixel.
        const int w = frame.width();
        const int h = frame.height();
        std::vector<uint8_t> whole(static_cast<size_t>(w) * h * 4);
        const uint8_t *y = source->pixels.data();
        const uint8_t *u = y + static_cast<size_t>(w) * h;
        const uint8_t *v = u + static_cast<size_t>(w / 2) * (h / 2);
        // The matrix must be the one the buffer converts with, or every coloured pixel would
        // differ even with the right columns picked.
        libyuv::I420ToARGBMatrix(y, w, u, w / 2, v, w / 2, whole.data(), w * 4, &libyuv::kYuvH709Constants, w, h);
        QImage expected(shown, QImage::Format_RGB32);
        libyuv::ARGBScale(whole.data(), w * 4, w, h, expected.bits(), static_cast<int>(expected.bytesPerLine()),
                          shown.width(), shown.height(), libyuv::kFilterNone);

        // Drawn into a wider picture whose other pixels must stay untouched.
        const int stride = (shown.width() + kGuardPixels) * 4;
        // One row more than shown, left as guard to catch writes below the picture.
        std::vector<uchar> picture(static_cast<size_t>(stride) * (shown.height() + 1), kGuard);
        std::vector<uchar> scratch;
        QVERIFY(buffer.drawInto(picture.data(), stride, shown, scratch));
        for (int row = 0; row < shown.height(); ++row) {
            const QRgb *want = reinterpret_cast<const QRgb *>(expected.constScanLine(row));
            const QRgb *got = reinterpret_cast<const QRgb *>(picture.data() + static_cast<size_t>(row) * stride);
            for (int x = 0; x < shown.width(); ++x) {
                // Alpha is forced to opaque on both sides, so only the colour is compared.
                if ((got[x] | 0xff000000u) != (want[x] | 0xff000000u)) {
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, expected %4")
                                         .arg(x)
                                         .arg(row)
                                         .arg(got[x], 8, 16)
                                         .arg(want[x], 8, 16)));
                }
            }
            const uchar *guard = picture.data() + static_cast<size_t>(row) * stride + shown.width() * 4;
            QVERIFY2(std::all_of(guard, guard + kGuardPixels * 4, [](uchar b) { return b == kGuard; }),
                     qPrintable(QStringLiteral("written past the row end, row %1").arg(row)));
        }
        const uchar *below = picture.data() + static_cast<size_t>(stride) * shown.height();
        QVERIFY2(std::all_of(below, below + stride, [](uchar b) { return b == kGuard; }), "written below the target");
    }

    void ownedFrameMapKeepsACopy()
    {
        COwnedFrameMap map;
        {
            auto frame = render_test::i420Frame(64, 36, 200, 90, 160);
            QVERIFY(map.store(600, frame->frame));
            // The engine takes its buffer back and reuses it.
            std::fill(frame->pixels.begin(), frame->pixels.end(), uint8_t(0));
        }
        const zv::engine::ZVFrame kept = map.frames()->value(600);
        QCOMPARE(kept.size.width, 64);
        QCOMPARE(kept.dataLength, 64 * 36 + 2 * 32 * 18);
        QCOMPARE(int(kept.data[0]), 200);
        // Byte 2304 is the first after the 64x36 luma plane, so it belongs to U. The last byte,
        // 3455, ends V, so the three checks touch every plane.
        QCOMPARE(int(kept.data[64 * 36]), 90);
        QCOMPARE(int(kept.data[kept.dataLength - 1]), 160);

        // Frames it cannot draw from leave the last copy as it was.
        auto shortFrame = render_test::i420Frame(64, 36, 16, 128, 128);
        // One byte short of the 3456 that the planes need.
        shortFrame->frame.dataLength -= 1;
        auto bgra = render_test::i420Frame(64, 36, 16, 128, 128);
        bgra->frame.pixFmt = zv::engine::ZV_PIX_FMT_BGRA32;
        auto empty = render_test::i420Frame(64, 36, 16, 128, 128);
        empty->frame.size.width = 0;
        for (const auto *refused : {shortFrame.get(), bgra.get(), empty.get()})
            QVERIFY(!map.store(600, refused->frame));
        // The refused frames carry luma 16, so 200 shows that none of them reached the stored
        // copy.
        QCOMPARE(int(map.frames()->value(600).data[0]), 200);

        // A new size is copied whole.
        QVERIFY(map.store(600, render_test::i420Frame(128, 72, 50, 128, 128)->frame));
        QCOMPARE(map.frames()->value(600).size.height, 72);
        // Byte 9215 ends the new luma plane and lies beyond the 3456 bytes of the earlier copy, so
        // a copy cut to the old size would not hold it.
        QCOMPARE(int(map.frames()->value(600).data[128 * 72 - 1]), 50);
        map.clear();
        QVERIFY(map.frames()->isEmpty());
    }
};

// QImage works without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestRenderStreamBuffer)
#include "tst_renderstreambuffer.moc"
