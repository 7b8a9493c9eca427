/*
 * Tests the dialog around the Direct3D 12 compositor: how it sizes textures, composes frames into
 * cells, rebuilds after a resize or restart, and gives way to the software renderer. Frames go
 * from addFrame() into m_frames, which the dialog reads through the source set by makeShown(); the
 * cell map decides where each one lands, and paintVideoPicture() runs one drawing tick without
 * waiting for the timer. Library paths and init failures have to be arranged before makeShown(),
 * as showing the dialog already builds the compositor.
 */
#include "platform/d3d12/d3d12layercontrol.h"
#include "views/home/cmaindlgmanager.h"
#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/render/d3d12_121_render.h"

#include "support/logcapture.h"

#include <QtTest>
#include <QtWidgets>

#include <vector>

using namespace zv_app::views;
using qv_test::D3D12LayerControl;
using qv_test::nearColor;
using qv_test::rgbText;
using zv::engine::ZVFrame;

namespace {

// A grey I420 frame together with its bytes. frame.data points into bytes, so the object has to
// stay alive as long as a copy of frame is in use, and a copied TestFrame would still point at the
// original's buffer.
struct TestFrame
{
    std::vector<uint8_t> bytes;
    ZVFrame frame;
    TestFrame(int w, int h, uint8_t y, int key)
    {
        // Sets all three planes to 128, which is neutral for U and V, and then overwrites just the
        // Y plane.
        bytes.assign(size_t(w) * h + 2 * size_t(w / 2) * (h / 2), 128);
        std::fill(bytes.begin(), bytes.begin() + long(w) * h, y);
        frame.pixFmt = zv::engine::ZV_PIX_FMT_YUV420P;
        frame.size.width = w;
        frame.size.height = h;
        frame.data = bytes.data();
        frame.dataLength = int32_t(bytes.size());
        // Key 600 is the only one marked as not remote; the key also serves as stream index.
        frame.isRemote = key != 600;
        frame.streamIndex = key;
    }
};

CRenderCellInfo cell(int index, const QRectF &rect)
{
    CRenderCellInfo info;
    info.setIndex(index);
    info.setRect(rect);
    return info;
}

const QRgb kBackground = qRgb(0x21, 0x21, 0x21);
const QRgb kFill = qRgb(50, 49, 50);
const QRgb kWhite = qRgb(255, 255, 255);

} // namespace

// Dialogs are locals of the tests, so they are destroyed before cleanup() empties the frames and
// the layer they draw from.
class TstD3D12RenderDlg : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<D3D12LayerControl> m_layer;
    CLayoutSelfRenderDlg::FrameMap m_frames;
    // Owns the pixel bytes that the entries of m_frames point to. Each TestFrame is held by
    // pointer, so it keeps its address when the vector grows.
    std::vector<std::unique_ptr<TestFrame>> m_keep;

    void addFrame(int key, int w, int h, uint8_t y)
    {
        m_keep.push_back(std::make_unique<TestFrame>(w, h, y, key));
        m_frames.insert(key, m_keep.back()->frame);
    }

    std::unique_ptr<CLayoutD3D12RenderDlg> makeShown(int w, int h)
    {
        auto dlg = std::make_unique<CLayoutD3D12RenderDlg>();
        // Hands out the address of the live map, so frames added after the dialog is shown are
        // seen at the next tick.
        dlg->setFrameMapSource([this] { return &m_frames; });
        dlg->resize(w, h);
        dlg->show();
        return dlg;
    }

private slots:
    void init() { m_layer = std::make_unique<D3D12LayerControl>(); }
    void cleanup()
    {
        // The map goes before the bytes its entries point to, and the layer goes last.
        m_frames.clear();
        m_keep.clear();
        m_layer.reset();
    }

    // The texture is the frame extended in one direction to the cell's ratio. 1280x720 in a
    // 640x480 cell becomes 1280 * 480 / 640 = 960 high; in a 1600x400 cell it becomes 720 * 1600 /
    // 400 = 2880 wide. 1080 * 1600 / 100 = 17280 exceeds Direct3D 12's limit of 16384 and is cut
    // to it. The last row is refused without any zero: at half width, one pixel leaves no chroma
    // column.
    void textureSizes_data()
    {
        QTest::addColumn<QList<uint>>("sizes"); // frame w, h, cell w, h
        QTest::addColumn<QSize>("texture");     // empty: skipped
        QTest::newRow("16:9 frame, 4:3 cell: bars above and below")
            << QList<uint>{1280, 720, 640, 480} << QSize(1280, 960);
        QTest::newRow("wide cell: bars left and right") << QList<uint>{1280, 720, 1600, 400} << QSize(2880, 720);
        QTest::newRow("tall cell") << QList<uint>{1280, 720, 300, 600} << QSize(1280, 2560);
        QTest::newRow("same ratio: the frame's size") << QList<uint>{1280, 720, 640, 360} << QSize(1280, 720);
        QTest::newRow("4:3 frame, 16:9 cell: not stretched") << QList<uint>{640, 480, 1600, 900} << QSize(853, 480);
        QTest::newRow("capped at 16384") << QList<uint>{1920, 1080, 1600, 100} << QSize(16384, 1080);
        QTest::newRow("frame height 0") << QList<uint>{1280, 0, 640, 480} << QSize();
        QTest::newRow("frame width 0") << QList<uint>{0, 720, 640, 480} << QSize();
        QTest::newRow("cell width 0") << QList<uint>{1280, 720, 0, 480} << QSize();
        QTest::newRow("cell height 0") << QList<uint>{1280, 720, 640, 0} << QSize();
        QTest::newRow("one pixel wide") << QList<uint>{1, 720, 1, 480} << QSize();
    }

    void textureSizes()
    {
        QFETCH(QList<uint>, sizes);
        QFETCH(QSize, texture);
        uint32_t w = 0, h = 0;
        const bool drawn = CLayoutD3D12RenderDlg::textureSize(sizes[0], sizes[1], sizes[2], sizes[3], &w, &h);
        QCOMPARE(drawn, !texture.isEmpty());
        if (drawn)
            QCOMPARE(QSize(int(w), int(h)), texture);
    }

    // Frames with a cell are composed into the window; frames without one, cells without one, zero-sized cells
    // and zero-sized frames are left out.
    void composesFramesIntoTheirCells()
    {
        auto dlg = makeShown(400, 200);
        QVERIFY(dlg->hasCompositor());
        addFrame(0, 160, 120, 235); // 4:3 into a 16:9 cell: fill beside it
        addFrame(1, 160, 90, 16);   // cell of width 0
        addFrame(2, 160, 90, 235);  // no cell
        addFrame(600, 160, 0, 235); // height 0
        QMap<int, CRenderCellInfo> cells;
        cells.insert(0, cell(0, QRectF(0, 0, 320, 180)));
        cells.insert(1, cell(1, QRectF(320, 0, 0, 90)));
        cells.insert(600, cell(600, QRectF(320, 100, 80, 45)));
        cells.insert(7, cell(7, QRectF(320, 150, 80, 45))); // no frame
        dlg->setIndexToVideoInfoMap(cells);
        dlg->paintVideoPicture();
        // Of four frames and four cells only key 0 has both with usable sizes. Its frame is scaled
        // by 180 / 120 = 1.5 to 240 columns, so it covers about 40-279 of the 320 wide cell, with
        // fill on either side.
        QCOMPARE(dlg->cellsInfo().count, 1u);
        const QImage image = m_layer->presented(d3d12lite::HWND(dlg->windowHandle()));
        QCOMPARE(image.size(), QSize(400, 200));
        QVERIFY2(nearColor(image.pixel(20, 90), kFill), qPrintable(rgbText(image.pixel(20, 90))));
        QVERIFY(nearColor(image.pixel(160, 90), kWhite));
        QVERIFY(nearColor(image.pixel(300, 90), kFill));
        QVERIFY(nearColor(image.pixel(360, 120), kBackground));
        QCOMPARE(m_layer->takeMisuse(), QString());
    }

    // The window manager's exit signal (engines released, windows about to go) reaches the compositor, whose
    // teardown then knows the program is ending; a renderer torn down otherwise does not say so.
    void exitSignalReachesTheCompositor()
    {
        for (const bool exiting : {false, true}) {
            qv_test::LogCapture log;
            {
                auto dlg = makeShown(64, 64);
                QVERIFY(dlg->hasCompositor());
                if (exiting)
                    emit CMainDlgManager::instance()->sigExitingApp();
            }
            QVERIFY2(
                log.contains(exiting ? QStringLiteral(", exiting app: true") : QStringLiteral(", exiting app: false")),
                qPrintable(log.lines().join('\n')));
        }
    }

    void restartRules()
    {
        auto dlg = makeShown(300, 200);
        const d3d12_121_render *first = dlg->compositor();
        QVERIFY(first);
        // Capturing starts after the first build, so a count of 0 below means that no rebuild took
        // place.
        qv_test::LogCapture log;
        dlg->paintVideoPicture();
        QCOMPARE(log.count(QStringLiteral("D3D12_render: winId:")), 0);

        // A resize to nothing keeps the compositor; a positive new size rebuilds it on the next tick.
        dlg->resize(0, 0);
        dlg->paintVideoPicture();
        QCOMPARE(log.count(QStringLiteral("D3D12_render: winId:")), 0);
        QVERIFY(dlg->hasCompositor());
        dlg->resize(320, 180);
        dlg->paintVideoPicture();
        // The old size is that of the last build, 300x200; the resize to nothing in between left
        // no trace.
        QVERIFY(log.contains(QStringLiteral("paintWnd:320x180, old:300x200")));

        // Start twice runs one timer; stop, then start again, rebuilds at the same size.
        dlg->startVideoRender();
        dlg->startVideoRender();
        QVERIFY(dlg->isTimerActive());
        dlg->stopVideoRender();
        QVERIFY(!dlg->isTimerActive());
        QVERIFY(log.contains(QStringLiteral("D3D12_render: done")));
        // Cleared so that the lines checked next can only come from the second stop and the
        // restart.
        log.clear();
        dlg->stopVideoRender();
        QVERIFY(log.contains(QStringLiteral("not rendering")));
        dlg->startVideoRender();
        dlg->paintVideoPicture();
        QVERIFY(log.contains(QStringLiteral("paintWnd:320x180, old:320x180")));
        dlg->stopVideoRender();
    }

    // No Direct3D 12 (no library, no entry point, no device): the software renderer takes over and the log says
    // why; the window goes on drawing.
    void fallsBackWhenDirect3DIsMissing_data()
    {
        QTest::addColumn<QString>("d3d12");
        QTest::addColumn<QByteArray>("failCall");
        QTest::newRow("no library") << D3D12LayerControl::binPath(QStringLiteral("missing.so")) << QByteArray();
        QTest::newRow("no entry point") << D3D12LayerControl::binPath(QStringLiteral("libd3d12lite_stub_empty.so"))
                                        << QByteArray();
        QTest::newRow("no device") << QString() << QByteArray("D3D12CreateDevice");
    }

    void fallsBackWhenDirect3DIsMissing()
    {
        QFETCH(QString, d3d12);
        QFETCH(QByteArray, failCall);
        if (!d3d12.isEmpty())
            zv_app::platform::setD3D12LibraryPathsForTesting({d3d12, D3D12LayerControl::layerPath()});
        // A fail count of 0 means no limit, so every attempt to create a device fails, not just
        // the first.
        if (!failCall.isEmpty())
            m_layer->failCall(failCall.constData(), 0, 0, d3d12lite::E_FAIL);
        qv_test::LogCapture log;
        auto dlg = makeShown(320, 180);
        QVERIFY(!dlg->hasCompositor());
        QVERIFY(dlg->fallbackRenderer());
        QVERIFY2(
            log.contains(QStringLiteral("D3D12_render: falling back to the software renderer: d3d12_121_init failed")),
            qPrintable(log.lines().join('\n')));
        addFrame(0, 160, 90, 235);
        QMap<int, CRenderCellInfo> cells;
        cells.insert(0, cell(0, QRectF(0, 0, 320, 180)));
        dlg->setIndexToVideoInfoMap(cells);
        dlg->startVideoRender();
        // The software renderer's picture is not ready right after the start, so this keeps the
        // event loop running until it is. The null test comes first because pixel() needs a valid
        // image.
        QTRY_VERIFY_WITH_TIMEOUT(!dlg->fallbackRenderer()->frontImage().isNull() &&
                                     nearColor(dlg->fallbackRenderer()->frontImage().pixel(160, 90), kWhite, 3),
                                 5000);
        dlg->stopVideoRender();
    }

    // A failure while drawing drops the compositor and rebuilds it after a pause; repeated failures hand over to
    // the software renderer. Nothing is thrown out of the window.
    void drawFailuresRetryThenFallBack()
    {
        auto dlg = makeShown(320, 180);
        addFrame(0, 160, 90, 235);
        QMap<int, CRenderCellInfo> cells;
        cells.insert(0, cell(0, QRectF(0, 0, 320, 180)));
        dlg->setIndexToVideoInfoMap(cells);
        qv_test::LogCapture log;

        // Fails a single present. As a signed 32 bit number 0x887A0005 is -2005270523, the form
        // the log line uses.
        m_layer->failCall("IDXGISwapChain::Present", 0, 1, static_cast<d3d12lite::HRESULT>(0x887A0005u));
        dlg->paintVideoPicture();
        QVERIFY(!dlg->hasCompositor());
        QVERIFY(log.contains(QStringLiteral("D3D12_render: d3d12_121_set_cells failed, hr:-2005270523 , compositor "
                                            "dropped, rebuilt in 250 ms")));
        dlg->paintVideoPicture(); // too early: still waiting
        QVERIFY(!dlg->hasCompositor());
        // Longer than the 250 ms pause, so the next tick may rebuild; the single failure is used
        // up and this present succeeds.
        QTest::qWait(300);
        dlg->paintVideoPicture();
        QVERIFY(dlg->hasCompositor());
        QVERIFY(!dlg->fallbackRenderer());

        m_layer->failCall("IDXGISwapChain::Present", 0, 0, d3d12lite::E_FAIL);
        // A tick inside a pause does nothing, so the loop keeps trying for up to 40 * 50 ms = 2 s
        // and stops as soon as the software renderer has taken over.
        for (int attempt = 0; attempt < 40 && !dlg->fallbackRenderer(); ++attempt) {
            dlg->paintVideoPicture();
            QTest::qWait(50);
        }
        QVERIFY(dlg->fallbackRenderer());
        QVERIFY(log.contains(QStringLiteral("(3 failures in a row)")));
        m_layer->failCall(nullptr, 0, 0, 0);
    }
};

// The dialog is a widget and needs a QApplication, which this macro creates when QtWidgets is
// included.
QTEST_MAIN(TstD3D12RenderDlg)
#include "tst_d3d12renderdlg.moc"
