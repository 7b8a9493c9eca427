/*
 * Feeds small synthetic I420 frames to the Direct3D 12 compositor and checks the pixels it
 * presents, its placement matrix, its fill conversion and the way it fails. A typical test builds
 * a renderer with make(), describes cells with frame() and entry(), passes them to
 * d3d12_121_set_cells, which also draws and presents, and reads the result back through shown().
 * The control in m_layer plays the graphics libraries: it keeps presented images, fails chosen
 * calls and records misuse. init() has to create it before a renderer exists; the renderers are
 * locals of the tests, so they are gone when cleanup() asks for misuse.
 */
#include "platform/d3d12/d3d12layercontrol.h"
#include "views/render/cgrscomexception.h"
#include "views/render/d3d12_121_cell.h"
#include "views/render/d3d12_121_render.h"

#include "support/logcapture.h"

#include <QtTest>

#include <vector>

using namespace zv_app::views;
using qv_test::D3D12LayerControl;
using qv_test::nearColor;
using qv_test::rgbText;

namespace {

// An I420 frame of one colour, or with a second colour in its lower half.
std::vector<uint8_t> frame(uint32_t w, uint32_t h, uint8_t y, uint8_t u, uint8_t v)
{
    // The Y plane comes first, then U and V at half width and half height: 16x12 gives 192 + 48 +
    // 48 = 288 bytes. The halves truncate, so callers pass even sizes.
    std::vector<uint8_t> data(size_t(w) * h + 2 * size_t(w / 2) * (h / 2));
    std::fill(data.begin(), data.begin() + long(w) * h, y);
    std::fill(data.begin() + long(w) * h, data.begin() + long(w) * h + long(w / 2) * (h / 2), u);
    std::fill(data.begin() + long(w) * h + long(w / 2) * (h / 2), data.end(), v);
    return data;
}

// Stores only the pointer to the bytes, so the vector must outlive each d3d12_121_set_cells call
// that uses the entry; a temporary passed here would dangle. The frame size (fw, fh) must match
// the size data was built with, while the texture size (tw, th) may differ: a smaller frame is
// centred in the texture, a larger one cut.
d3d12_121_cell_info entry(uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t tw, uint32_t th, uint32_t fw,
                          uint32_t fh, const std::vector<uint8_t> &data)
{
    d3d12_121_cell_info e;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.texture_width = tw;
    e.texture_height = th;
    e.frame_width = fw;
    e.frame_height = fh;
    e.frame_data = data.data();
    return e;
}

// Has to agree with the colours make() sets. The background comes back as given, but the fill 0x31
// (49) is stored as video range bytes first and returns as 50, 49, 50.
const QRgb kBackground = qRgb(0x21, 0x21, 0x21);
const QRgb kFill = qRgb(50, 49, 50); // Y 58, U 128, V 128 through the BT.709 program
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// QtTest runs init(), one test or data row and cleanup() in turn on a single object, so m_layer is
// new for each run while m_window keeps counting up across them.
class TstD3D12Render : public QObject
{
    Q_OBJECT
private:
    // Must exist before a renderer is built and outlive it, since the renderer's calls, those of
    // its teardown included, end up in this layer.
    std::unique_ptr<D3D12LayerControl> m_layer;
    // Handle of the window made last. make() increments it before use, so the first renderer gets
    // 0x5001 and no two renderers from make() share presented images or present counts.
    d3d12lite::HWND m_window = 0x5000;

    // Initialises first and sets both colours before any cells arrive. The caller owns the
    // renderer and has to let it go before the test returns.
    std::unique_ptr<d3d12_121_render> make(uint32_t w, uint32_t h)
    {
        auto render = std::make_unique<d3d12_121_render>();
        render->d3d12_121_init(++m_window, w, h);
        render->d3d12_121_set_background_color(0x21, 0x21, 0x21);
        render->d3d12_121_set_fill_color(0x31, 0x31, 0x31);
        return render;
    }

    // Reads the window of the latest make() call, so a test that built two renderers could no
    // longer see the first one's output. If count is given it receives the number of presents for
    // that window.
    QImage shown(quint64 *count = nullptr) const { return m_layer->presented(m_window, count); }

private slots:
    void init() { m_layer = std::make_unique<D3D12LayerControl>(); }

    void cleanup()
    {
        // Whatever a test did, the compositor used the layer correctly.
        const QString misuse = m_layer->takeMisuse();
        // The report is taken while the control still exists, and the control is released before
        // the check: a failing QVERIFY2 returns at once and would leave the old layer alive while
        // the next init() builds its successor.
        m_layer.reset();
        QVERIFY2(misuse.isEmpty(), qPrintable(misuse));
    }

    // Inputs are video range: Y 16 is black, Y 235 is white, and 128 means no chroma. Y 58 gives
    // (58 - 16) * 255 / 219, about 49. For red, 1.164 * (63 - 16) + 1.793 * (240 - 128) is about
    // 255 in the red channel.
    void bt709Vectors_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("video black") << 16 << 128 << 128 << qRgb(0, 0, 0);
        QTest::newRow("video white") << 235 << 128 << 128 << qRgb(255, 255, 255);
        QTest::newRow("red") << 63 << 102 << 240 << qRgb(255, 0, 1);
        QTest::newRow("fill colour") << 58 << 128 << 128 << kFill;
    }

    void bt709Vectors()
    {
        // A flat frame is enlarged over the whole canvas, so each sampled pixel must show the
        // converted colour whatever texel it falls on.
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QRgb, rgb);
        auto render = make(64, 48);
        const auto data = frame(16, 12, uint8_t(y), uint8_t(u), uint8_t(v));
        d3d12_121_cells_info info;
        info.count = 1;
        info.cells[0] = entry(0, 0, 64, 48, 16, 12, 16, 12, data);
        render->d3d12_121_set_cells(info);
        const QImage image = shown();
        QCOMPARE(image.size(), QSize(64, 48));
        // Magnified four times, the outermost pixels sample beyond the outer texel centres: sampling clamps there,
        // so no border colour bleeds in.
        for (const QPoint p : {QPoint(32, 24), QPoint(0, 0), QPoint(62, 46), QPoint(0, 46), QPoint(62, 0)})
            QVERIFY2(nearColor(image.pixel(p), rgb), qPrintable(rgbText(image.pixel(p))));
    }

    // Cells are placed by their matrix: inside the rectangle the frame, outside the background.
    void cellsLandOnTheirRectangles()
    {
        // The first cell covers columns 10-39 and rows 20-59, the second columns 100-199 and rows
        // 50-99. Samples lie two or three pixels to either side of an edge, which leaves room for
        // the half pixel shift yet still catches a cell that is a few pixels off.
        auto render = make(200, 100);
        const auto white = frame(16, 16, 235, 128, 128);
        const auto black = frame(16, 16, 16, 128, 128);
        d3d12_121_cells_info info;
        info.count = 2;
        info.cells[0] = entry(10, 20, 30, 40, 16, 16, 16, 16, white);
        info.cells[1] = entry(100, 50, 100, 50, 16, 16, 16, 16, black);
        render->d3d12_121_set_cells(info);
        const QImage image = shown();
        QVERIFY(nearColor(image.pixel(12, 22), kWhite));
        QVERIFY(nearColor(image.pixel(37, 57), kWhite));
        QVERIFY(nearColor(image.pixel(7, 40), kBackground));
        QVERIFY(nearColor(image.pixel(25, 62), kBackground));
        QVERIFY(nearColor(image.pixel(150, 75), qRgb(0, 0, 0)));
        QVERIFY(nearColor(image.pixel(197, 97), qRgb(0, 0, 0)));
        QVERIFY(nearColor(image.pixel(150, 47), kBackground));
    }

    // The rows are in row vector order, with the translation in elements 12 and 13, and map a unit
    // quad from its top left corner. For x 640, width 640 on a 1920 canvas the scale is 2 * 640 /
    // 1920 = 2/3 and the translation -1 + 2 * 640 / 1920 - 1/1920. The last term is half a pixel;
    // y is flipped, so its half pixel is added.
    void matrixRows_data()
    {
        QTest::addColumn<QList<uint>>("rect"); // x, y, w, h, canvas W, canvas H
        QTest::addColumn<QList<float>>("matrix");
        QTest::newRow("whole canvas") << QList<uint>{0, 0, 200, 100, 200, 100}
                                      << QList<float>{2, 0, 0, 0, 0, -2, 0, 0, 0, 0, 1, 0, -1.005f, 1.01f, 0, 1};
        QTest::newRow("lower right quarter") << QList<uint>{100, 50, 100, 50, 200, 100}
                                             << QList<float>{1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, -0.005f, 0.01f, 0, 1};
        QTest::newRow("1080p cell of 640x360 at 640,360")
            << QList<uint>{640, 360, 640, 360, 1920, 1080}
            << QList<float>{
                   2.f / 3, 0, 0, 0, 0, -2.f / 3, 0, 0, 0, 0, 1, 0, -1.f / 3 - 1.f / 1920, 1.f / 3 + 1.f / 1080, 0, 1};
    }

    void matrixRows()
    {
        QFETCH(QList<uint>, rect);
        QFETCH(QList<float>, matrix);
        const auto m = d3d12_121_render::cellMatrix(rect[0], rect[1], rect[2], rect[3], rect[4], rect[5]);
        // The tolerance absorbs float rounding of thirds but is far below the smallest half pixel
        // term here, 1/1920 or about 0.0005, so a missing shift still fails.
        for (int i = 0; i < 16; ++i)
            QVERIFY2(qAbs(m[size_t(i)] - matrix[i]) < 1e-5f,
                     qPrintable(QStringLiteral("element %1: %2, expected %3").arg(i).arg(m[size_t(i)]).arg(matrix[i])));
    }

    void countClampsToThirty()
    {
        // The canvas has room for 31 cells of 10 pixels, so a 31st cell would show up at columns
        // 300-309.
        auto render = make(310, 20);
        const auto white = frame(8, 8, 235, 128, 128);
        d3d12_121_cells_info info;
        for (uint32_t i = 0; i < 30; ++i)
            info.cells[i] = entry(i * 10, 0, 10, 10, 8, 8, 8, 8, white);
        // Set after the loop, which fills 30 entries only; entry 30 is never written and must not
        // be read. The call corrects the count in the caller's struct, as the next check shows.
        info.count = 31;
        render->d3d12_121_set_cells(info);
        QCOMPARE(info.count, 30u);
        QCOMPARE(render->activeCount(), 30u);
        const QImage image = shown();
        // Column 295 belongs to the last accepted cell, index 29, and column 305 to the place of
        // the one refused.
        QVERIFY(nearColor(image.pixel(295, 5), kWhite));
        QVERIFY(nearColor(image.pixel(305, 5), kBackground));
        for (int i = 0; i < 30; ++i)
            QVERIFY(render->cell(i));
    }

    // Fewer cells drop the textures of the positions left over; coming back creates them anew with the fill.
    void slotsDeletedAndRecreatedWithFill()
    {
        auto render = make(500, 100);
        const auto white = frame(100, 100, 235, 128, 128);
        const auto narrow = frame(50, 100, 235, 128, 128);
        d3d12_121_cells_info info;
        info.count = 5;
        for (uint32_t i = 0; i < 5; ++i)
            info.cells[i] = entry(i * 100, 0, 100, 100, 100, 100, 100, 100, white);
        render->d3d12_121_set_cells(info);
        // Valid only until the count drops below 4, since the cell is then destroyed. The later
        // checks ask cell(3) again instead of using this pointer.
        const d3d12_121_cell *fourth = render->cell(3);
        QVERIFY(fourth);

        info.count = 3;
        render->d3d12_121_set_cells(info);
        QVERIFY(render->cell(2));
        QVERIFY(!render->cell(3));
        QVERIFY(!render->cell(4));
        QVERIFY(nearColor(shown().pixel(350, 50), kBackground));

        // Back to 5: positions 3 and 4 get new textures; a narrower frame leaves the fill beside it.
        info.count = 5;
        // The 50 wide frame is centred in the 100 wide texture, so it starts 25 columns in. On the
        // canvas the cell shows fill at 300-324, white at 325-374 and fill at 375-399. Entry 4
        // still holds its description from the first call.
        info.cells[3] = entry(300, 0, 100, 100, 100, 100, 50, 100, narrow);
        render->d3d12_121_set_cells(info);
        QVERIFY(render->cell(3));
        QCOMPARE(render->cell(3)->fillY(), uint8_t(58));
        QCOMPARE(render->cell(3)->fillU(), uint8_t(128));
        QCOMPARE(render->cell(3)->fillV(), uint8_t(128));
        const QImage image = shown();
        QVERIFY2(nearColor(image.pixel(305, 50), kFill), qPrintable(rgbText(image.pixel(305, 50))));
        QVERIFY(nearColor(image.pixel(350, 50), kWhite));
        QVERIFY(nearColor(image.pixel(395, 50), kFill));
        QVERIFY(nearColor(image.pixel(450, 50), kWhite));
    }

    // Only Y moves for greys: 0x31 is 49, and 16 + 49 * 219 / 255 is about 58. Red is the one row
    // whose U and V leave 128, so it alone checks the chroma terms.
    void fillBytes_data()
    {
        QTest::addColumn<QRgb>("rgb");
        QTest::addColumn<QList<int>>("yuv");
        QTest::newRow("default fill #313131") << qRgb(0x31, 0x31, 0x31) << QList<int>{58, 128, 128};
        QTest::newRow("black") << qRgb(0, 0, 0) << QList<int>{16, 128, 128};
        QTest::newRow("white") << qRgb(255, 255, 255) << QList<int>{235, 128, 128};
        QTest::newRow("red") << qRgb(255, 0, 0) << QList<int>{81, 90, 239};
    }

    void fillBytes()
    {
        QFETCH(QRgb, rgb);
        QFETCH(QList<int>, yuv);
        uint8_t y = 0, u = 0, v = 0;
        d3d12_121_cell::fillBytes(uint8_t(qRed(rgb)), uint8_t(qGreen(rgb)), uint8_t(qBlue(rgb)), &y, &u, &v);
        QCOMPARE((QList<int>{y, u, v}), yuv);
    }

    // A 1280x720 frame in a 1280x960 texture lands 120 rows down; the rows above and below show the fill, also
    // after a larger frame had filled them.
    void uploadOffsetsAndRefill()
    {
        auto render = make(640, 480);
        // A black frame covers the whole texture first. If the second upload did not refill the
        // rows around its shorter frame, they would still be black instead of the fill colour.
        const auto full = frame(1280, 960, 16, 128, 128);
        const auto wide = frame(1280, 720, 235, 128, 128);
        d3d12_121_cells_info info;
        info.count = 1;
        info.cells[0] = entry(0, 0, 640, 480, 1280, 960, 1280, 960, full);
        render->d3d12_121_set_cells(info);
        QVERIFY(nearColor(shown().pixel(320, 20), qRgb(0, 0, 0)));

        info.cells[0] = entry(0, 0, 640, 480, 1280, 960, 1280, 720, wide);
        render->d3d12_121_set_cells(info);
        const QImage image = shown();
        // Canvas rows are half the texture's: the frame spans texture rows 120-839, canvas rows 60-419.
        QVERIFY2(nearColor(image.pixel(320, 20), kFill), qPrintable(rgbText(image.pixel(320, 20))));
        QVERIFY(nearColor(image.pixel(320, 57), kFill));
        QVERIFY(nearColor(image.pixel(320, 63), kWhite));
        QVERIFY(nearColor(image.pixel(320, 416), kWhite));
        QVERIFY(nearColor(image.pixel(320, 423), kFill));
        QVERIFY(nearColor(image.pixel(320, 470), kFill));

        // Horizontal: a 640x480 frame in a 1280x480 texture starts 320 columns in.
        const auto small = frame(640, 480, 235, 128, 128);
        info.cells[0] = entry(0, 0, 640, 480, 1280, 480, 640, 480, small);
        render->d3d12_121_set_cells(info);
        const QImage bars = shown();
        // The canvas is half the texture's width, so texture columns 320-959 become canvas columns
        // 160-479. The samples sit about ten pixels to either side of those edges. The texture
        // height also changes from 960 to 480 for the same cell, so the position has to take a new
        // size.
        QVERIFY(nearColor(bars.pixel(150, 240), kFill));
        QVERIFY(nearColor(bars.pixel(170, 240), kWhite));
        QVERIFY(nearColor(bars.pixel(470, 240), kWhite));
        QVERIFY(nearColor(bars.pixel(490, 240), kFill));
    }

    // Entries that cannot be drawn are skipped, a frame larger than its texture is cut to it, and a count of 0
    // presents nothing.
    void unusableEntriesAndEmptyCount()
    {
        auto render = make(300, 100);
        const auto white = frame(64, 64, 235, 128, 128);
        d3d12_121_cells_info info;
        info.count = 3;
        info.cells[0] = entry(0, 0, 100, 100, 64, 64, 64, 0, white);    // frame of height 0
        info.cells[1] = entry(100, 0, 0, 100, 64, 64, 64, 64, white);   // cell of width 0
        info.cells[2] = entry(200, 0, 100, 100, 32, 32, 64, 64, white); // frame larger than its texture
        render->d3d12_121_set_cells(info);
        quint64 presents = 0;
        QImage image = shown(&presents);
        // The two unusable entries do not stop the third: the call still presents once, and
        // position 0 has no cell object.
        QCOMPARE(presents, quint64(1));
        QVERIFY(nearColor(image.pixel(50, 50), kBackground));
        QVERIFY(nearColor(image.pixel(150, 50), kBackground));
        QVERIFY(nearColor(image.pixel(250, 50), kWhite));
        QVERIFY(!render->cell(0));

        info.count = 0;
        render->d3d12_121_set_cells(info);
        shown(&presents);
        // The total stays at 1, so the empty call added no present, yet it did release the cell at
        // position 2.
        QCOMPARE(presents, quint64(1));
        QVERIFY(!render->cell(2));
    }

    // Every failing call throws CGRSCOMException with its result after the log line naming the function.
    void failurePointsThrow_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("atDraw");
        QTest::addColumn<QString>("function");
        QTest::newRow("factory") << QByteArray("CreateDXGIFactory2") << 0 << false << "d3d12_121_create_device";
        QTest::newRow("adapter") << QByteArray("IDXGIFactory6::EnumAdapterByGpuPreference") << 0 << false
                                 << "d3d12_121_create_device";
        QTest::newRow("device") << QByteArray("D3D12CreateDevice") << 0 << false << "d3d12_121_create_device";
        QTest::newRow("queue") << QByteArray("ID3D12Device::CreateCommandQueue") << 0 << false
                               << "d3d12_121_create_command";
        QTest::newRow("list") << QByteArray("ID3D12Device::CreateCommandList") << 0 << false
                              << "d3d12_121_create_command";
        QTest::newRow("swap chain") << QByteArray("IDXGIFactory::CreateSwapChainForHwnd") << 0 << false
                                    << "d3d12_121_create_swapChain";
        QTest::newRow("back buffer") << QByteArray("IDXGISwapChain::GetBuffer") << 1 << false
                                     << "d3d12_121_create_swapChain";
        QTest::newRow("depth") << QByteArray("ID3D12Device::CreateCommittedResource") << 0 << false
                               << "d3d12_121_create_DepthStencilView";
        QTest::newRow("compile") << QByteArray("D3DCompile") << 1 << false << "compile";
        QTest::newRow("root signature version") << QByteArray("ID3D12Device::CheckFeatureSupport") << 0 << false
                                                << "d3d12_121_check_root_signature_version";
        QTest::newRow("serialise") << QByteArray("D3D12SerializeVersionedRootSignature") << 3 << false
                                   << "serializeRootSignature";
        QTest::newRow("pipeline") << QByteArray("ID3D12Device::CreateGraphicsPipelineState") << 5 << false
                                  << "createPipeline";
        QTest::newRow("slot heap") << QByteArray("ID3D12Device::CreateDescriptorHeap") << 7 << false
                                   << "d3d12_121_create_sub_quad";
        QTest::newRow("map") << QByteArray("ID3D12Resource::Map") << 0 << false << "d3d12_121_create_sub_quad";
        QTest::newRow("fence") << QByteArray("ID3D12Device::CreateFence") << 0 << false << "d3d12_121_create_fence";
        QTest::newRow("close") << QByteArray("ID3D12GraphicsCommandList::Close") << 0 << false << "d3d12_121_init";
        QTest::newRow("signal") << QByteArray("ID3D12CommandQueue::Signal") << 0 << false << "WaitForGpu";
        QTest::newRow("texture") << QByteArray("ID3D12Device::CreateCommittedResource") << 0 << true << "createPlane";
        QTest::newRow("allocator reset") << QByteArray("ID3D12CommandAllocator::Reset") << 1 << true
                                         << "d3d12_121_draw";
        QTest::newRow("present") << QByteArray("IDXGISwapChain::Present") << 0 << true << "d3d12_121_draw";
    }

    void failurePointsThrow()
    {
        QFETCH(QByteArray, method);
        QFETCH(int, skip);
        QFETCH(bool, atDraw);
        QFETCH(QString, function);
        const auto white = frame(16, 16, 235, 128, 128);
        d3d12_121_cells_info info;
        info.count = 1;
        info.cells[0] = entry(0, 0, 32, 32, 16, 16, 16, 16, white);
        const d3d12lite::HRESULT injected = static_cast<d3d12lite::HRESULT>(0x887A0020u);
        d3d12_121_render render;
        // Rows that fail during init are armed before it; the others wait until init has
        // succeeded, so that its own calls do not use up the skip count.
        if (!atDraw)
            m_layer->failCall(method.constData(), unsigned(skip), 1, injected);
        qv_test::LogCapture log;
        bool thrown = false;
        try {
            render.d3d12_121_init(0x7000, 32, 32);
            if (atDraw)
                m_layer->failCall(method.constData(), unsigned(skip), 1, injected);
            // Reached only by the atDraw rows, as the others have already thrown from init.
            render.d3d12_121_set_cells(info);
        } catch (const CGRSCOMException &e) {
            thrown = true;
            // A failed feature query is the exception among the rows: the renderer throws
            // E_NOTIMPL there, not the result the layer returned.
            const bool featureCheck = method == "ID3D12Device::CheckFeatureSupport";
            QCOMPARE(e.Error(), featureCheck ? d3d12lite::E_NOTIMPL : injected);
            const QString line = QStringLiteral("D3D12_Render: func:%1, line ").arg(function);
            QVERIFY2(log.contains(line), qPrintable(log.lines().join('\n')));
            QVERIFY(log.contains(QStringLiteral(", Failed and throw CGRSCOMException, hr:%1, last error:")
                                     .arg(featureCheck ? d3d12lite::E_NOTIMPL : injected)));
            if (method == "D3D12CreateDevice")
                QVERIFY(log.contains(QStringLiteral("D3D12_Render: Failed to create D3D12 device!")));
        }
        // The checks in the handler run only if something was thrown, so without this flag a call
        // that wrongly succeeded would pass unnoticed.
        QVERIFY(thrown);
    }

    // A missing library or entry point is a failure at init, not a compositor that carries on without them.
    void missingLibraryOrEntryPoint_data()
    {
        QTest::addColumn<QString>("d3d12");
        QTest::addColumn<QString>("dxgi");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("hr");
        const QString layer = D3D12LayerControl::layerPath();
        const QString missing = D3D12LayerControl::binPath(QStringLiteral("missing.so"));
        const QString empty = D3D12LayerControl::binPath(QStringLiteral("libd3d12lite_stub_empty.so"));
        const QString device = D3D12LayerControl::binPath(QStringLiteral("libd3d12lite_stub_device.so"));
        QTest::newRow("no d3d12") << missing << layer << "D3D12_Render: Failed to load d3d12.dll!" << int(0x8007007E);
        QTest::newRow("no dxgi") << layer << missing << "D3D12_Render: Failed to load dxgi.dll!" << int(0x8007007E);
        QTest::newRow("no D3D12CreateDevice")
            << empty << layer << "D3D12_Render: Failed to get D3D12CreateDevice function!" << int(0x8007007F);
        QTest::newRow("no root signature serialiser")
            << device << layer << "D3D12_Render: Failed to get D3D12SerializeVersionedRootSignature function!"
            << int(0x8007007F);
        QTest::newRow("no CreateDXGIFactory2")
            << layer << device << "D3D12_Render: Failed to get CreateDXGIFactory2 function!" << int(0x8007007F);
    }

    void missingLibraryOrEntryPoint()
    {
        QFETCH(QString, d3d12);
        QFETCH(QString, dxgi);
        QFETCH(QString, line);
        QFETCH(int, hr);
        // The paths must be set and the log capture started before the renderer is constructed:
        // the constructor does the loading and already logs the reason, while the exception comes
        // only from init.
        zv_app::platform::setD3D12LibraryPathsForTesting({d3d12, dxgi});
        qv_test::LogCapture log;
        d3d12_121_render render;
        QVERIFY2(log.contains(line), qPrintable(log.lines().join('\n')));
        try {
            render.d3d12_121_init(0x7100, 32, 32);
            QFAIL("init went on without the library");
        } catch (const CGRSCOMException &e) {
            QCOMPARE(e.Error(), hr);
        }
        QVERIFY(log.contains(QStringLiteral("D3D12_Render: func:d3d12_121_init, line ")));
        // What failed to initialise refuses to draw instead of using what it does not have.
        d3d12_121_cells_info info;
        info.count = 1;
        QVERIFY_EXCEPTION_THROWN(render.d3d12_121_set_cells(info), CGRSCOMException);
    }

    void teardownFreesBothLibraries()
    {
        qv_test::LogCapture log;
        {
            auto render = make(32, 32);
            render->setExitingApp(true);
        }
        QVERIFY(log.contains(QStringLiteral("D3D12_Render: Success to free library dxgi")));
        QVERIFY(log.contains(QStringLiteral("D3D12_Render: Success to free library d3d12")));
        QVERIFY(log.contains(QStringLiteral(", exiting app: true")));
    }
};

// The compositor and QImage need no GUI application, so a core application is enough and the test
// runs without a display.
QTEST_GUILESS_MAIN(TstD3D12Render)
#include "tst_d3d12render.moc"
