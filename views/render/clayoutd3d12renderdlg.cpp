/*
 * Draws the kept video frames with a Direct3D 12 compositor that presents into this widget's X
 * window, and changes over to a software renderer when that cannot work. A timer runs
 * paintVideoPicture(), which rebuilds the compositor if needed, matches frames to cells by key and
 * hands over the resulting list. Captions and borders sit in a separate cover window that has to
 * follow this one. Compositor failures meet in onCompositorFailure(), which either schedules a
 * retry or calls fallBackToSoftware(). Once m_pFallback is set, nothing here clears it, and the
 * ticks only feed it.
 */
#include "views/render/clayoutd3d12renderdlg.h"

#include "views/render/cgrscomexception.h"
#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/render/d3d12_121_render.h"
#include "helpers/cpalette.h"
#include "views/render/cframefeed.h"

#include <QDebug>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

using zv_app::helpers::CPalette;

using zv::engine::ZVFrame;

namespace zv_app {
namespace views {

namespace {

constexpr uint32_t kMaxTextureSide = 16384;
constexpr qint64 kFirstRetryMs = 250;
constexpr qint64 kLongestRetryMs = 4000;

// Guards the compositor, which gets a bare data pointer without a length, against frames of
// another format, without data or with a buffer too short for their size.
bool usableFrame(const ZVFrame &frame)
{
    if (frame.pixFmt != zv::engine::ZV_PIX_FMT_YUV420P || !frame.data || frame.size.width <= 0 ||
        frame.size.height <= 0)
        return false;
    const qint64 w = frame.size.width;
    const qint64 h = frame.size.height;
    // A YUV420P frame is a full-size luma plane and two chroma planes halved both ways: 640x360
    // needs 230400 + 2 * 320 * 180 = 345600 bytes. The 64-bit operands keep the products from
    // overflowing int.
    return frame.dataLength >= w * h + 2 * (w / 2) * (h / 2);
}

} // namespace

CLayoutD3D12RenderDlg::CLayoutD3D12RenderDlg(QWidget *parent)
    : CLayoutSelfRenderDlg(parent)
{
    // The compositor presents straight into this widget's own X window, made at the first show: asked for here,
    // every ancestor and sibling of a window that may never show (a settings preview on a page not opened) would
    // get an X window of its own as well.
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_NoSystemBackground);
    restartRender(m_winHandle, m_nCurWidth, m_nCurHeight);

    // The cover is made without a parent so that its translucency is set before it has a native
    // window. The window flags given to setParent() then keep it a top-level window, owned by this
    // widget but placed in screen coordinates.
    m_pCover = new CLayoutOpenGLRenderCoverDlg(nullptr);
    qInfo() << "new m_pCover:" << m_pCover;
    m_pCover->setAttribute(Qt::WA_TranslucentBackground);
    m_pCover->setAttribute(Qt::WA_ShowWithoutActivating);
    m_pCover->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pCover->setShapedToPaint(true);
    m_pCover->m_colorSpeaker = CPalette::color(CPalette::Amber500);
    m_pCover->m_colorLocalBorder = CPalette::color(CPalette::Blue600);
    m_pCover->m_colorCellBorder = CPalette::color(CPalette::Grey900);

    m_pPaintTimer = new QTimer;
    m_pPaintTimer->setInterval(m_nRenderInterval);
    connect(m_pPaintTimer, &QTimer::timeout, this, &CLayoutD3D12RenderDlg::paintVideoPicture);
    // The exit has released the engines and is about to delete the windows: the compositor notes it, so that
    // its teardown knows the program is ending.
    connect(CFrameFeed::instance(), &CFrameFeed::sigExitingApp, this, &CLayoutD3D12RenderDlg::slotOnExitingApp);
    qInfo() << "done";
}

CLayoutD3D12RenderDlg::~CLayoutD3D12RenderDlg()
{
    qInfo() << "~CLayoutD3D12RenderDlg" << this;
    // The timer was made without a parent, so it is stopped and deleted by hand. The compositor is
    // released here too, while the X window it presents into still exists; the QWidget base
    // destroys that window only after this body.
    if (m_pPaintTimer->isActive())
        m_pPaintTimer->stop();
    m_pPaintTimer->setParent(nullptr);
    delete m_pPaintTimer;
    m_d3d12Render.reset();
    qInfo() << "D3D12_render: done";
}

QPaintEngine *CLayoutD3D12RenderDlg::paintEngine() const
{
    // A null paint engine goes with WA_PaintOnScreen: QPainter stays off a window the compositor
    // draws to. The fallback needs Qt's normal engine back.
    return m_pFallback ? CLayoutSelfRenderDlg::paintEngine() : nullptr;
}

bool CLayoutD3D12RenderDlg::isTimerActive() const
{
    return m_pPaintTimer->isActive();
}

// Runs one call on an existing compositor and turns its exception into a false return. After a
// false return m_d3d12Render is null and m_pFallback may have been set, so callers must look at
// both again before going on.
template <class Call>
bool CLayoutD3D12RenderDlg::guarded(const char *what, Call call)
{
    try {
        call();
        return true;
    } catch (const CGRSCOMException &e) {
        onCompositorFailure(what, e.Error(), false);
    }
    return false;
}

// The compositor is dropped on every failure, since a later tick builds a new one from nothing.
// The count covers failures in a row and is set back only by a tick whose cells were accepted, so
// a compositor that initialises but fails at each drawing still reaches the limit.
void CLayoutD3D12RenderDlg::onCompositorFailure(const char *what, int32_t hr, bool beforeDevice)
{
    m_d3d12Render.reset();
    ++m_nFailures;
    const QString reason = QStringLiteral("%1 failed, hr:%2").arg(QLatin1String(what)).arg(hr);
    if (beforeDevice) {
        // No library, no entry point or no device: trying again would only fail again.
        fallBackToSoftware(reason + QStringLiteral(" (Direct3D 12 is not available)"));
        return;
    }
    if (m_nFailures >= kMaxFailures) {
        fallBackToSoftware(reason + QStringLiteral(" (%1 failures in a row)").arg(m_nFailures));
        return;
    }
    // The wait doubles with each failure: 250 ms after the first, 500 after the second, 1000 after
    // the third, and never more than 4000. paintVideoPicture() compares it with m_retryClock.
    m_nRetryAfterMs = std::min(kLongestRetryMs, kFirstRetryMs << (m_nFailures - 1));
    m_retryClock.restart();
    qWarning().noquote() << "D3D12_render:" << reason << ", compositor dropped, rebuilt in" << m_nRetryAfterMs << "ms";
}

// Replaces the compositor with a new one for the given window and size. The old one is released
// before the new one is created, so the two never present into the same window together. With an
// empty size the old one is still released and none takes its place.
void CLayoutD3D12RenderDlg::restartRender(WId handle, int width, int height)
{
    if (handle == 0) {
        qInfo() << "D3D12_render: restartRender winhandle null, return ";
        return;
    }
    if (m_pFallback)
        return;
    if (m_d3d12Render) {
        qInfo() << "release d3d render to clear cache";
        m_d3d12Render.reset();
        qInfo() << "release d3d render done";
    }
    if (width <= 0 || height <= 0) {
        qInfo() << "D3D12_render: restartRender size" << width << "x" << height << ", return";
        return;
    }
    // The new compositor stays in a local until it is initialised and has its colours, so
    // m_d3d12Render is either null or ready for cells.
    auto render = std::make_unique<d3d12_121_render>();
    try {
        render->d3d12_121_init(d3d12lite::HWND(handle), uint32_t(width), uint32_t(height));
    } catch (const CGRSCOMException &e) {
        // Has to be read before the reset destroys the object. Without a device the failure leads
        // straight to the software renderer; with one, it is retried.
        const bool beforeDevice = !render->hasDevice();
        render.reset();
        onCompositorFailure("d3d12_121_init", e.Error(), beforeDevice);
        return;
    }
    const QColor background(CPalette::hex(CPalette::Grey900));
    const QColor fill(CPalette::hex(CPalette::Grey850));
    render->d3d12_121_set_background_color(uint8_t(background.red()), uint8_t(background.green()),
                                           uint8_t(background.blue()));
    render->d3d12_121_set_fill_color(uint8_t(fill.red()), uint8_t(fill.green()), uint8_t(fill.blue()));
    m_d3d12Render = std::move(render);
    qInfo() << "done";
}

// Finds the smallest texture with the cell's shape that holds the whole frame unscaled, leaving
// the rest as bars. A 640x480 frame in a 1600x900 cell compares 480 * 1600 = 768000 with 640 * 900
// = 576000, so the cell is wider and the texture becomes 768000 / 900 = 853 by 480.
bool CLayoutD3D12RenderDlg::textureSize(uint32_t fw, uint32_t fh, uint32_t cw, uint32_t ch, uint32_t *tw, uint32_t *th)
{
    if (fw == 0 || fh == 0 || cw == 0 || ch == 0)
        return false;
    // Ratios compared as exact products: integer ratios would stretch a 4:3 frame over a 16:9 cell.
    const uint64_t frameSide = uint64_t(fw) * ch;
    const uint64_t cellSide = uint64_t(fh) * cw;
    uint64_t w = fw;
    uint64_t h = fh;
    if (cellSide > frameSide)
        w = uint64_t(fh) * cw / ch; // the cell is wider: bars left and right
    else if (cellSide < frameSide)
        h = uint64_t(ch) * fw / cw; // the cell is taller: bars above and below
    *tw = uint32_t(std::min<uint64_t>(w, kMaxTextureSide));
    *th = uint32_t(std::min<uint64_t>(h, kMaxTextureSide));
    // A side of 1 would halve to no chroma sample at all, so such a texture is refused and the
    // caller skips the cell.
    return *tw >= 2 && *th >= 2;
}

// Hands over a list with no cells, which removes the pictures until the next tick fills it again.
// A failure here counts towards the fallback like one during a tick.
void CLayoutD3D12RenderDlg::handEmptyCells()
{
    if (!m_d3d12Render)
        return;
    m_cellsInfo.count = 0;
    guarded("d3d12_121_set_cells", [this] { m_d3d12Render->d3d12_121_set_cells(m_cellsInfo); });
}

void CLayoutD3D12RenderDlg::startVideoRender()
{
    bool expected = false;
    // The atomic exchange makes a second start do nothing; stopVideoRender() uses the opposite
    // exchange in the same way.
    if (!m_bRendering.compare_exchange_strong(expected, true))
        return;
    if (!m_pPaintTimer->isActive())
        m_pPaintTimer->start();
    if (m_pFallback)
        m_pFallback->startVideoRender();
}

void CLayoutD3D12RenderDlg::stopVideoRender()
{
    qInfo() << "stopVideoRender" << this;
    bool expected = true;
    if (!m_bRendering.compare_exchange_strong(expected, false)) {
        qInfo() << "not rendering";
        return;
    }
    if (m_pPaintTimer->isActive())
        m_pPaintTimer->stop();
    if (m_pFallback)
        m_pFallback->stopVideoRender();
    CLayoutSelfRenderDlg::stopVideoRender();
    handEmptyCells();
    // Makes the first tick after a new start rebuild the compositor even when the size has not
    // changed.
    m_nRestart = 1;
    qInfo() << "D3D12_render: done";
}

void CLayoutD3D12RenderDlg::moveCoverDlg(const QPoint &globalPos)
{
    if (m_pCover)
        m_pCover->move(globalPos);
}

// The cover is a window of its own, so Qt does not move or resize it along with this widget. It
// needs the widget's size and its origin in screen coordinates each time either changes.
void CLayoutD3D12RenderDlg::placeCover()
{
    if (!m_pCover || m_pFallback)
        return;
    m_pCover->setFixedSize(size());
    moveCoverDlg(mapToGlobal(QPoint(0, 0)));
}

void CLayoutD3D12RenderDlg::paintVideoPicture()
{
    if (m_pFallback) {
        feedFallback();
        return;
    }
    // An empty size does not count as a change, so a working compositor is kept while the widget
    // has no area.
    const bool sizeChanged =
        (m_nCurWidth != m_nLastWidth || m_nCurHeight != m_nLastHeight) && m_nCurWidth > 0 && m_nCurHeight > 0;
    if (sizeChanged || !m_d3d12Render || m_nRestart == 1) {
        // The wait applies only while there is no compositor. Returning before the m_nLast values
        // are updated keeps a size change noticeable for the attempt that follows.
        if (!m_d3d12Render && m_nRetryAfterMs > 0 && m_retryClock.isValid() && m_retryClock.elapsed() < m_nRetryAfterMs)
            return; // waiting before the next attempt
        qInfo().noquote() << QStringLiteral("D3D12_render: winId:%1, paintWnd:%2x%3, old:%4x%5")
                                 .arg(m_winHandle)
                                 .arg(m_nCurWidth)
                                 .arg(m_nCurHeight)
                                 .arg(m_nLastWidth)
                                 .arg(m_nLastHeight);
        m_nLastWidth = m_nCurWidth;
        m_nLastHeight = m_nCurHeight;
        restartRender(m_winHandle, m_nCurWidth, m_nCurHeight);
        m_nRestart = 0;
        // restartRender() can itself have switched to the software renderer, which then gets its
        // frames in this same tick.
        if (m_pFallback) {
            feedFallback();
            return;
        }
        if (!m_d3d12Render) {
            qInfo() << "m_d3d12Render is null";
            return;
        }
    }

    const FrameMap *frames = frameMap();
    const QMap<int, CRenderCellInfo> cells = indexToVideoInfoMap();
    if (m_bExtraDebugLog)
        qInfo() << "D3D12_render: ##### frames count:" << (frames ? frames->size() : 0)
                << ", mapIndexToVideoInfo count:" << cells.size();

    m_cellsInfo.count = 0;
    if (frames) {
        // The map runs in ascending key order, so when there are more usable frames than
        // kD3D12MaxCells, those with the highest keys are left out.
        for (auto it = frames->cbegin(); it != frames->cend() && m_cellsInfo.count < uint32_t(kD3D12MaxCells); ++it) {
            auto cell = cells.constFind(it.key());
            if (cell == cells.cend() || !usableFrame(it.value()))
                continue;
            const QRectF rect = cell->rect();
            if (rect.x() < 0 || rect.y() < 0 || rect.width() < 1 || rect.height() < 1)
                continue;
            // The slot is filled in place, but the count rises only at the end of the loop body. A
            // frame skipped halfway leaves its slot to be overwritten by the next one.
            d3d12_121_cell_info &entry = m_cellsInfo.cells[m_cellsInfo.count];
            entry.x = uint32_t(rect.x());
            entry.y = uint32_t(rect.y());
            entry.width = uint32_t(rect.width());
            entry.height = uint32_t(rect.height());
            m_nFrameWidth = uint32_t(it.value().size.width);
            m_nFrameHeight = uint32_t(it.value().size.height);
            if (!textureSize(m_nFrameWidth, m_nFrameHeight, entry.width, entry.height, &entry.texture_width,
                             &entry.texture_height))
                continue;
            entry.frame_width = m_nFrameWidth;
            entry.frame_height = m_nFrameHeight;
            entry.frame_data = it.value().data;
            ++m_cellsInfo.count;
        }
    }
    // Only a successful hand-over ends the row of failures. After a failure that leads to a retry,
    // the cover below is still updated; after a fallback it is hidden and needs nothing.
    if (guarded("d3d12_121_set_cells", [this] { m_d3d12Render->d3d12_121_set_cells(m_cellsInfo); }))
        m_nFailures = 0;
    else if (m_pFallback)
        return;

    if (m_pCover) {
        // Each flag is set to 1 as it is read, so a change marked while the cover is being updated
        // is picked up at the next tick. New cells include the audio state, which is why that flag
        // is set as well; otherwise a stale audio flag costs only a refresh.
        if (m_bOverlaySynced.fetchAndStoreOrdered(1) == 0) {
            m_pCover->setCells(cells, getScaleFactor());
            m_bAudioSynced.storeRelease(1);
        } else if (m_bAudioSynced.fetchAndStoreOrdered(1) == 0) {
            m_pCover->refresh();
        }
    }
    if (m_bExtraDebugLog)
        qInfo() << "D3D12_render: ##### done";
}

void CLayoutD3D12RenderDlg::slotOnExitingApp()
{
    qInfo() << "slotOnExitingApp" << this;
    if (m_d3d12Render)
        m_d3d12Render->setExitingApp(true);
}

void CLayoutD3D12RenderDlg::showEvent(QShowEvent *event)
{
    qInfo() << "parent:" << parentWidget();
    CLayoutSelfRenderDlg::showEvent(event);
    // Asking for winId() creates the native window if there is none yet, and the compositor cannot
    // be built without it.
    const WId id = winId();
    qInfo() << "winId:" << id;
    m_winHandle = id;
    qInfo().noquote() << QStringLiteral("D3D12_render: this->width:%1, this->height:%2").arg(width()).arg(height());
    // Both pairs get the same size, so the next tick does not take the size built for here as a
    // change.
    m_nCurWidth = m_nLastWidth = width();
    m_nCurHeight = m_nLastHeight = height();
    restartRender(m_winHandle, width(), height());
    handEmptyCells();
    if (m_pCover && !m_pFallback) {
        qInfo() << "show cover";
        m_pCover->show();
        placeCover();
    }
}

void CLayoutD3D12RenderDlg::resizeEvent(QResizeEvent *event)
{
    CLayoutSelfRenderDlg::resizeEvent(event);
    qInfo().noquote() << QStringLiteral("D3D12_render: this->width:%1, this->height:%2").arg(width()).arg(height());
    m_nCurWidth = width();
    m_nCurHeight = height();
    // The cells last handed over were laid out for the old size, so they are removed at once. The
    // m_nLast values are left alone, which lets the next tick see the difference and rebuild the
    // compositor.
    handEmptyCells();
    placeCover();
    if (m_pFallback)
        m_pFallback->setGeometry(rect());
}

void CLayoutD3D12RenderDlg::moveEvent(QMoveEvent *event)
{
    CLayoutSelfRenderDlg::moveEvent(event);
    if (m_pCover && !m_pFallback)
        moveCoverDlg(mapToGlobal(QPoint(0, 0)));
}

void CLayoutD3D12RenderDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "hideEvent" << this;
    CLayoutSelfRenderDlg::hideEvent(event);
    if (m_pCover)
        m_pCover->hide();
}

// This override and the two after it let the base store the value first and then pass it on.
// Values set before a fallback exists are not lost: fallBackToSoftware() and syncFallback() read
// them from the same fields.
void CLayoutD3D12RenderDlg::applySpeakerIndex()
{
    CLayoutSelfRenderDlg::applySpeakerIndex();
    if (m_pFallback)
        m_pFallback->setSpeakerIndex(m_nSpeakerIndex);
}

void CLayoutD3D12RenderDlg::applyWatermark()
{
    CLayoutSelfRenderDlg::applyWatermark();
    if (m_pFallback) {
        m_pFallback->setWatermarkText(m_strWatermark);
        m_pFallback->setWatermarkEnabled(m_bWatermarkEnabled);
    }
}

void CLayoutD3D12RenderDlg::applyShowLocalCellBorder()
{
    CLayoutSelfRenderDlg::applyShowLocalCellBorder();
    if (m_pFallback)
        m_pFallback->setShowLocalCellBorder(m_bShowLocalCellBorder);
}

void CLayoutD3D12RenderDlg::fallBackToSoftware(const QString &why)
{
    if (m_pFallback)
        return;
    qWarning().noquote() << "D3D12_render: falling back to the software renderer:" << why;
    // The compositor goes before Qt gets the window back, so the two do not draw into it together.
    m_d3d12Render.reset();
    // From here on Qt paints this window again, through the software renderer that fills it.
    setAttribute(Qt::WA_PaintOnScreen, false);
    if (m_pCover)
        m_pCover->hide(); // the software renderer draws its own captions and frames
    m_pFallback = new CLayoutQImageRenderDlg(this);
    m_pFallback->setGeometry(rect());
    // The fallback covers the whole widget and receives the mouse in its place, so its signals are
    // passed on as this widget's own.
    connect(m_pFallback, &CLayoutSelfRenderDlg::signalMouseMove, this, &CLayoutSelfRenderDlg::signalMouseMove);
    connect(m_pFallback, &CLayoutSelfRenderDlg::signalMousePress, this, &CLayoutSelfRenderDlg::signalMousePress);
    connect(m_pFallback, &CLayoutSelfRenderDlg::signalMouseRelease, this, &CLayoutSelfRenderDlg::signalMouseRelease);
    connect(m_pFallback, &CLayoutSelfRenderDlg::signalMouseDoubleClick, this,
            &CLayoutSelfRenderDlg::signalMouseDoubleClick);
    m_pFallback->setShowLocalCellBorder(m_bShowLocalCellBorder);
    m_pFallback->setWatermarkText(m_strWatermark);
    m_pFallback->setWatermarkEnabled(m_bWatermarkEnabled);
    m_bOverlaySynced.storeRelease(0); // hands the cells over at the next tick
    syncFallback();
    // A child created after its parent was shown stays hidden until it is shown itself. When the
    // parent is not visible yet, the child appears along with it.
    if (isVisible())
        m_pFallback->show();
    if (m_bRendering.load())
        m_pFallback->startVideoRender();
}

// Needs m_pFallback to be set. The canvas size is compared at each call, while the cells and the
// speaker index are handed over only when m_bOverlaySynced was 0.
void CLayoutD3D12RenderDlg::syncFallback()
{
    // The canvas the owner set, or else this window's size.
    const QSize wanted = renderSize().isEmpty() ? size() : renderSize();
    if (m_pFallback->renderSize() != wanted)
        m_pFallback->setRenderSize(wanted);
    if (m_bOverlaySynced.fetchAndStoreOrdered(1) == 0) {
        m_pFallback->setIndexToVideoInfoMap(indexToVideoInfoMap());
        m_pFallback->setSpeakerIndex(m_nSpeakerIndex);
    }
}

void CLayoutD3D12RenderDlg::feedFallback()
{
    syncFallback();
    const FrameMap *frames = frameMap();
    if (!frames)
        return;
    for (auto it = frames->cbegin(); it != frames->cend(); ++it) {
        // The map is read through const iterators, so each frame is copied into a local before it
        // is delivered.
        ZVFrame frame = it.value();
        m_pFallback->deliverFrame(it.key(), frame);
    }
}

} // namespace views
} // namespace zv_app
