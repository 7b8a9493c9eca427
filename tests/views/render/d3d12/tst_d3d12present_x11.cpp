// The compositor presenting into a real X11 window: what the window shows on the screen is what was composed.

#include "platform/d3d12/d3d12layercontrol.h"
#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/d3d12_121_render.h"

#include <QtTest>
#include <QtWidgets>

#include <vector>

using namespace zv_app::views;
using qv_test::D3D12LayerControl;
using qv_test::nearColor;
using qv_test::rgbText;

namespace {

// A native window that Qt never paints: the compositor owns its pixels.
class NativeSurface : public QWidget
{
public:
    NativeSurface()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }
};

// A 16:9 or 4:3 test card: a luma ramp across, a colour of its own per cell.
std::vector<uint8_t> card(uint32_t w, uint32_t h, int i)
{
    std::vector<uint8_t> data(size_t(w) * h * 3 / 2);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            data[size_t(y) * w + x] = uint8_t(16 + (219 * x) / w);
    const uint8_t u = uint8_t(64 + (i * 37) % 128);
    const uint8_t v = uint8_t(192 - (i * 53) % 128);
    std::fill(data.begin() + long(w) * h, data.begin() + long(w) * h * 5 / 4, u);
    std::fill(data.begin() + long(w) * h * 5 / 4, data.end(), v);
    return data;
}

} // namespace

class TstD3D12PresentX11 : public QObject
{
    Q_OBJECT
private slots:
    void composedGalleryReachesTheWindow()
    {
        D3D12LayerControl layer;
        NativeSurface surface;
        surface.resize(960, 540);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        const auto window = d3d12lite::HWND(surface.winId());

        // A 5x5 gallery: 16:9 frames fill their cells; every fifth is a 4:3 frame with bars left and right.
        std::vector<std::vector<uint8_t>> frames;
        d3d12_121_cells_info info;
        info.count = 25;
        for (int i = 0; i < 25; ++i) {
            const bool narrow = i % 5 == 2;
            const uint32_t fw = narrow ? 240 : 320, fh = 180;
            frames.push_back(card(fw, fh, i));
            d3d12_121_cell_info &e = info.cells[i];
            e.x = uint32_t(i % 5) * 192;
            e.y = uint32_t(i / 5) * 108;
            e.width = 192;
            e.height = 108;
            e.texture_width = 320; // the frame's height times the cell's aspect
            e.texture_height = 180;
            e.frame_width = fw;
            e.frame_height = fh;
            e.frame_data = frames.back().data();
        }
        d3d12_121_render render;
        render.d3d12_121_init(window, 960, 540);
        render.d3d12_121_set_background_color(0x21, 0x21, 0x21);
        render.d3d12_121_set_fill_color(0x31, 0x31, 0x31);
        render.d3d12_121_set_cells(info);
        const QImage composed = layer.presented(window).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(composed.size(), QSize(960, 540));

        QImage onScreen;
        QTRY_VERIFY_WITH_TIMEOUT(
            (onScreen = surface.screen()->grabWindow(surface.winId()).toImage().convertToFormat(QImage::Format_RGB32),
             nearColor(onScreen.pixel(100, 50), composed.pixel(100, 50), 0)),
            5000);
        for (const QPoint p : {QPoint(5, 5), QPoint(100, 50), QPoint(480, 270), QPoint(390, 300), QPoint(955, 535)})
            QVERIFY2(nearColor(onScreen.pixel(p), composed.pixel(p), 0),
                     qPrintable(rgbText(onScreen.pixel(p)) + " vs " + rgbText(composed.pixel(p))));
        // The 4:3 cell shows the fill beside its picture; the ramp runs dark to light across a cell.
        QVERIFY(nearColor(composed.pixel(384 + 5, 54), qRgb(50, 49, 50), 2));
        QVERIFY(qGray(composed.pixel(10, 54)) < qGray(composed.pixel(180, 54)));

        const QString dir = qEnvironmentVariable("QV_D3D12_SNAPSHOT_DIR");
        if (!dir.isEmpty())
            QVERIFY(onScreen.save(dir + QStringLiteral("/d3d12-gallery.png")));
        QCOMPARE(layer.takeMisuse(), QString());
    }

    // The render window as a user sees it: frames from the frame map composed into its own X window, names and
    // frames on the overlay above it.
    void renderWindowShowsItsCells()
    {
        D3D12LayerControl layer;
        std::vector<std::vector<uint8_t>> pixels;
        CLayoutSelfRenderDlg::FrameMap frames;
        QMap<int, CRenderCellInfo> cells;
        for (int i = 0; i < 25; ++i) {
            const bool narrow = i % 7 == 3;
            const int fw = narrow ? 240 : 320, fh = 180;
            pixels.push_back(card(uint32_t(fw), uint32_t(fh), i));
            zv::engine::ZVFrame frame;
            frame.pixFmt = zv::engine::ZV_PIX_FMT_YUV420P;
            frame.size.width = fw;
            frame.size.height = fh;
            frame.data = pixels.back().data();
            frame.dataLength = int32_t(pixels.back().size());
            frame.isRemote = true;
            frame.streamIndex = i;
            frames.insert(i, frame);
            CRenderCellInfo cell;
            cell.setIndex(i);
            cell.setRect(QRectF((i % 5) * 192, (i / 5) * 108, 192, 108));
            cell.setName(QStringLiteral("Participant %1").arg(i + 1));
            cell.setMicMuted(i % 4 == 0);
            cell.setEdges(true, true, true, true);
            cells.insert(i, cell);
        }
        CLayoutD3D12RenderDlg dlg;
        dlg.setFrameMapSource([&frames] { return &frames; });
        dlg.resize(960, 540);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.setIndexToVideoInfoMap(cells);
        dlg.setSpeakerIndex(6);
        // Xvfb runs no compositing manager, so the translucent overlay window would hide the video here.
        dlg.cover()->hide();
        dlg.paintVideoPicture();
        QVERIFY(dlg.hasCompositor());
        const QImage composed = layer.presented(d3d12lite::HWND(dlg.winId())).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(composed.size(), QSize(960, 540));
        QImage onScreen;
        QTRY_VERIFY_WITH_TIMEOUT(
            (onScreen = dlg.screen()->grabWindow(dlg.winId()).toImage().convertToFormat(QImage::Format_RGB32),
             nearColor(onScreen.pixel(100, 50), composed.pixel(100, 50), 0)),
            5000);
        QCOMPARE(layer.takeMisuse(), QString());

        const QString dir = qEnvironmentVariable("QV_D3D12_SNAPSHOT_DIR");
        if (!dir.isEmpty()) {
            // What a desktop with a compositing manager shows: the overlay blended over the video.
            QImage view = composed;
            QPainter painter(&view);
            painter.drawPixmap(0, 0, dlg.cover()->grab());
            painter.end();
            QVERIFY(view.save(dir + QStringLiteral("/d3d12-renderwindow.png")));
        }
    }

    // Each render window loads the layer and frees it again (as meeting after meeting does); the layer's private X
    // connection goes with it, so no socket is left open per window.
    void renderWindowsLeaveNoConnectionBehind()
    {
        const auto openFiles = [] {
            return QDir(QStringLiteral("/proc/self/fd"))
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                .size();
        };
        showOneRenderWindow(); // the first one may open what the process keeps (fonts, the display's own)
        if (QTest::currentTestFailed())
            return;
        const int before = openFiles();
        for (int i = 0; i < 3 && !QTest::currentTestFailed(); ++i)
            showOneRenderWindow();
        QCOMPARE(openFiles(), before);
    }

private:
    void showOneRenderWindow()
    {
        D3D12LayerControl layer;
        std::vector<uint8_t> pixels = card(320, 180, 0);
        CLayoutSelfRenderDlg::FrameMap frames;
        zv::engine::ZVFrame frame;
        frame.pixFmt = zv::engine::ZV_PIX_FMT_YUV420P;
        frame.size.width = 320;
        frame.size.height = 180;
        frame.data = pixels.data();
        frame.dataLength = int32_t(pixels.size());
        frame.isRemote = true;
        frame.streamIndex = 0;
        frames.insert(0, frame);
        CRenderCellInfo cell;
        cell.setIndex(0);
        cell.setRect(QRectF(0, 0, 320, 180));
        QMap<int, CRenderCellInfo> cells;
        cells.insert(0, cell);
        CLayoutD3D12RenderDlg dlg;
        dlg.setFrameMapSource([&frames] { return &frames; });
        dlg.resize(320, 180);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.setIndexToVideoInfoMap(cells);
        dlg.cover()->hide();
        dlg.paintVideoPicture();
        QVERIFY(dlg.hasCompositor());
        QCOMPARE(layer.presented(d3d12lite::HWND(dlg.winId())).size(), QSize(320, 180));
        QCOMPARE(layer.takeMisuse(), QString());
    }
};

QTEST_MAIN(TstD3D12PresentX11)
#include "tst_d3d12present_x11.moc"
