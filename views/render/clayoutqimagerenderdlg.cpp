/*
 * Composes a whole video layout on the CPU and paints the last finished result. A delivered
 * picture goes through shownSize to the buffer of its stream; renderLoop, on a pool with one
 * thread, calls drawImage, which fills gaps, scales the pictures into their cells, blends a cached
 * caption layer over them and adds face boxes. The result is published as m_imageFront and a
 * posted event makes the GUI thread repaint from it. The stream map, the front picture, the
 * settings and the wake-up each have a mutex of their own, while the rest of the composing state
 * belongs to the thread and may be reset only after stopRenderThread has waited for it.
 */
#include "views/render/clayoutqimagerenderdlg.h"

#include "helpers/cgeneralutils.h"
#include "views/base/cwidgetutils.h"
#include "views/render/cpicturefit.h"
#include "views/render/crendercallfacts.h"
#include "views/render/crenderstreambuffer.h"
#include "views/render/crenderupdateevent.h"
#include "views/render/threadhandoff.h"
#include "helpers/cpalette.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QRegion>
#include <QThreadPool>
#include <QtConcurrent>

#include <libyuv/planar_functions.h>
#include <libyuv/scale_argb.h>

using zv_app::helpers::CPalette;

using zv_app::helpers::CGeneralUtils;

namespace zv_app {
namespace views {

namespace {

// Opaque 0xAARRGGBB values written straight into pixel rows: kBackground for gaps and for cells
// without a picture, kLetterbox for the bars around a fitted picture.
constexpr quint32 kBackground = 0xff212121u;
constexpr quint32 kLetterbox = 0xff313131u;
// The widest stretch of transparent pixels, in one row, that findCaptionTiles still takes into a
// run.
constexpr int kCaptionJoin = 8;

// Cuts position and size separately towards zero, so a cell at x 10.6 with width 100.7 becomes x
// 10, width 100. Delivery, gaps and composition must all use this same rounding, or the size
// prepared on delivery would differ from the size drawn.
QRect cellPixels(const CRenderCellInfo &cell)
{
    const QRectF r = cell.rect();
    return QRect(static_cast<int>(r.x()), static_cast<int>(r.y()), static_cast<int>(r.width()),
                 static_cast<int>(r.height()));
}

// The rectangle must lie inside the picture: ARGBRect gets just a pointer, a stride and the
// rectangle, so it cannot clip to the picture's size. Callers pass gaps cut out of the canvas or
// cells intersected with it.
void fillRect(uchar *bits, int stride, const QRect &rect, quint32 color)
{
    if (!rect.isEmpty()) {
        libyuv::ARGBRect(bits, stride, rect.x(), rect.y(), rect.width(), rect.height(), color);
    }
}

} // namespace

CLayoutQImageRenderDlg::CLayoutQImageRenderDlg(QWidget *parent)
    : CLayoutSelfRenderDlg(parent)
{
    // Reserved up front so that draws with ordinary layouts fill these lists without growing them.
    m_keysWithPicture.reserve(64);
    m_lastKeysWithPicture.reserve(64);
    m_gapRects.reserve(64);
    m_captionTiles.reserve(16384);
    m_captionOpenAbove.reserve(1024);
    m_captionOpenHere.reserve(1024);
    qInfo() << "zv_app::views::CLayoutQImageRenderDlg::CLayoutQImageRenderDlg" << this;
}

// Ends just the thread; the resets of stopVideoRender are not needed for an object that is going
// away. A subclass that overrides allocatePicture has lost its own part by the time this runs, so
// it has to call stopRenderThread in its own destructor; the second call here then finds nothing
// rendering and returns.
CLayoutQImageRenderDlg::~CLayoutQImageRenderDlg()
{
    qInfo() << "zv_app::views::CLayoutQImageRenderDlg::~CLayoutQImageRenderDlg" << this;
    // The composing thread uses this object: it must be over before any member goes.
    stopRenderThread();
}

// Called by the GUI thread in paintEvent and by the composing thread; the first call builds the
// colour, and C++ guarantees that two threads meeting there build it once.
const QColor &CLayoutQImageRenderDlg::backgroundColor()
{
    static const QColor color(CPalette::hex(CPalette::Grey900));
    return color;
}

const QColor &CLayoutQImageRenderDlg::letterboxColor()
{
    static const QColor color(CPalette::hex(CPalette::Grey850));
    return color;
}

// Looks the cell up under the read lock, because layouts can change between deliveries. A false
// return makes the delivery methods drop the picture, so a stream without a cell gets no buffer.
bool CLayoutQImageRenderDlg::shownSize(int key, const QSize &frame, QSize *shown) const
{
    QReadLocker locker(&m_lock);
    const auto it = m_mapIndexToVideoInfo.constFind(key);
    if (it == m_mapIndexToVideoInfo.constEnd()) {
        return false;
    }
    // The size the composing thread will draw the picture at (see composeCells).
    const QSize cell = cellPixels(it.value()).size();
    *shown = frame == cell ? cell : CPictureFit::fittedSize(frame, cell);
    return true;
}

// Returns shared ownership, so a buffer taken here outlives the removal of its entry by drawImage
// or stopVideoRender while the caller is still using it without the lock. Delivery passes create
// as true; readers pass false, so that a lookup never adds an empty stream.
std::shared_ptr<CRenderStreamBuffer> CLayoutQImageRenderDlg::streamBuffer(int key, bool create)
{
    QMutexLocker locker(&m_mutexImages);
    const auto it = m_mapImages.constFind(key);
    if (it != m_mapImages.constEnd()) {
        return it.value();
    }
    if (!create) {
        return nullptr;
    }
    auto buffer = std::make_shared<CRenderStreamBuffer>();
    m_mapImages.insert(key, buffer);
    return buffer;
}

int CLayoutQImageRenderDlg::storedStreamCount() const
{
    QMutexLocker locker(&m_mutexImages);
    return m_mapImages.size();
}

// The size is rounded down to even numbers before the fit, so 641x361 counts as 640x360. The copy
// itself runs after streamBuffer has released m_mutexImages, which keeps a large picture from
// blocking the composing thread's lookups of other streams. Nothing is stored once a stop has been
// requested.
void CLayoutQImageRenderDlg::deliverImage(int key, const QImage &image)
{
    QSize shown;
    if (m_bStopRequested.load() || !shownSize(key, QSize(image.width() & ~1, image.height() & ~1), &shown)) {
        return;
    }
    if (!streamBuffer(key, true)->storeImage(image, shown)) {
        qWarning() << "Skipping image of key" << key << ", size:" << image.size();
    }
}

// Follows the same path as deliverImage with the even frame size; a frame the buffer refuses is
// logged and dropped.
void CLayoutQImageRenderDlg::deliverFrame(int key, zv::engine::ZVFrame &frame)
{
    QSize shown;
    if (m_bStopRequested.load() || !shownSize(key, QSize(frame.size.width & ~1, frame.size.height & ~1), &shown)) {
        return;
    }
    if (!streamBuffer(key, true)->storeFrame(frame, shown)) {
        qWarning() << "Skipping frame of key" << key << ", size:" << frame.size.width << "x" << frame.size.height
                   << ", format:" << frame.pixFmt;
    }
}

// The lock covers just the copy of the QImage handle; the pixels are shared. While a caller keeps
// the result, the composing thread detaches from those pixels before it writes to that buffer
// again, so the caller's picture does not change.
QImage CLayoutQImageRenderDlg::frontImage() const
{
    QMutexLocker locker(&m_mutexFrontBuffer);
    return m_imageFront;
}

QImage CLayoutQImageRenderDlg::allocatePicture(const QSize &size, QImage::Format format)
{
    return QImage(size, format);
}

// Starts one renderLoop task. The pool is created on the first start, belongs to this object and
// is used again by later starts.
void CLayoutQImageRenderDlg::startVideoRender()
{
    bool expected = false;
    // Only the caller that turns false into true goes on, so a start while rendering is under way
    // changes nothing.
    if (!m_bRendering.compare_exchange_strong(expected, true)) {
        return;
    }
    // Has to come before the task is queued: stopRenderThread leaves the flag set, and the loop
    // would end before its first draw.
    m_bStopRequested.store(false);
    qInfo() << "Image will be drawn in a dedicated thread pool. this:" << this;
    if (!m_pThreadPool) {
        m_pThreadPool = new QThreadPool(this);
        // One thread means two render loops can never run at once, which the members used without
        // a lock depend on.
        m_pThreadPool->setMaxThreadCount(1);
    }
    QtConcurrent::run(m_pThreadPool, [this]() { renderLoop(); });
}

// Paces the draws against a running clock instead of sleeping a fixed time. With an interval of 33
// ms, a first draw that takes 10 ms leaves a wait of 23 ms; one that takes 50 ms moves the due
// time from 33 to 50, so the next draw starts at once and missed draws are not caught up in a
// burst.
void CLayoutQImageRenderDlg::renderLoop()
{
    QElapsedTimer clock;
    clock.start();
    qint64 next = 0;
    while (m_bRendering.load() && !m_bStopRequested.load()) {
        drawImage();
        // Draws start one interval apart; a draw that overran starts the next one at once.
        next += m_nRenderInterval;
        const qint64 now = clock.elapsed();
        if (next < now) {
            next = now;
        }
        QMutexLocker locker(&m_mutexWake);
        // The flags are tested again with m_mutexWake held. stopRenderThread changes them before
        // it takes this mutex to wake the thread, so either the change is seen here or the thread
        // is already waiting and gets the signal. Without the second test a stop could fall in
        // between and go unnoticed for a whole interval.
        if (m_bRendering.load() && !m_bStopRequested.load() && next > now) {
            m_conditionWake.wait(&m_mutexWake, static_cast<unsigned long>(next - now));
        }
    }
    qInfo() << "End to draw image in a dedicated thread pool. clear last frame";
    // Read after the last draw; stopVideoRender resets the render size only once the thread has
    // ended, so the cleared picture still gets the size last in use.
    const QSize size = renderSettings().renderSize;
    if (size.width() > 0 && size.height() > 0) {
        QImage cleared(size, QImage::Format_RGB32);
        cleared.fill(backgroundColor());
        {
            QMutexLocker locker(&m_mutexFrontBuffer);
            m_imageFront = cleared;
        }
        // The exchange keeps at most one update event in the queue; event() clears the flag when
        // it arrives.
        if (!m_bUpdatePosted.exchange(true)) {
            QCoreApplication::postEvent(this, new CRenderUpdateEvent);
        }
    }
    qInfo() << "exit dedicated render thread pool";
    // The pool's wait for this task is invisible to ThreadSanitizer (see stopRenderThread).
    threadHandoffRelease(this);
}

// Ends the loop and blocks until its task is over, so it must not be called from the composing
// thread, which would wait for itself. m_bStopRequested stays set afterwards and makes deliveries
// return early until startVideoRender or stopVideoRender clears it.
void CLayoutQImageRenderDlg::stopRenderThread()
{
    qInfo() << "zv_app::views::CLayoutQImageRenderDlg::stopRenderThread" << this;
    if (!m_bRendering.load()) {
        qInfo() << "not rendering";
        return;
    }
    // Both flags change before the wake-up below; a thread woken first could find them unchanged
    // and go on drawing.
    m_bStopRequested.store(true);
    m_bRendering.store(false);
    {
        QMutexLocker locker(&m_mutexWake);
        m_conditionWake.wakeAll();
    }
    if (m_pThreadPool) {
        qInfo() << "begin to wait render thread quit";
        // A draw is bounded; waiting for it is what keeps its buffers alive until it is over.
        m_pThreadPool->waitForDone();
        // Everything the task did is over now; the thread pool's own hand-over happens where ThreadSanitizer
        // cannot see it.
        threadHandoffAcquire(this);
        qInfo() << "end to wait render thread quit";
    }
    qInfo() << "done";
}

// Ends the thread first, then lets the base class clear cells and settings, then drops the
// pictures. The order matters because most members reset below have no lock and are used by the
// thread. When nothing is rendering it returns at once, and cells and settings set beforehand stay
// as they are.
void CLayoutQImageRenderDlg::stopVideoRender()
{
    qInfo() << "zv_app::views::CLayoutQImageRenderDlg::stopVideoRender" << this;
    if (!m_bRendering.load()) {
        qInfo() << "not rendering";
        return;
    }
    stopRenderThread();
    CLayoutSelfRenderDlg::stopVideoRender();
    {
        QMutexLocker locker(&m_mutexImages);
        m_mapImages.clear();
    }
    {
        QMutexLocker locker(&m_mutexFrontBuffer);
        m_imageFront = QImage();
        m_imageCaptionLayer = QImage();
    }
    // The thread has ended: what it owned may be reset here.
    m_imageBack[0] = QImage();
    // With both back buffers and the caption work image empty, the memory is released now and
    // allocated again by the first draw after a restart.
    m_imageBack[1] = QImage();
    m_imageCaptionWork = QImage();
    // An empty frame size differs from any real one, so drawFaceBoxes derives offsets and scales
    // again on its next use.
    m_sizeFaceFrame = QSize();
    m_sizeFaceCell = QSizeF();
    m_nFaceOffsetX = 0;
    m_nFaceOffsetY = 0;
    m_fFaceScaleX = 1.0f;
    m_fFaceScaleY = 1.0f;
    m_nDrawCount.store(0);
    m_nAllocFailures = 0;
    m_lastCells = QMap<int, CRenderCellInfo>();
    // An invalid size never equals a drawable canvas, so the first draw after a restart counts as
    // a layout change and rebuilds the gap list emptied below.
    m_lastCanvas = QSize();
    m_gapRects.clear();
    m_captionTiles.clear();
    m_nCaptionGeneration = ~0ULL;
    m_keysWithPicture.clear();
    m_lastKeysWithPicture.clear();
    m_bStopRequested.store(false);
    qInfo() << "done";
}

// Builds one picture in a fixed order: drop orphaned streams, update the gaps, compose the cells,
// refresh the caption layer if needed, blend it, draw the face boxes, publish. Settings and cells
// are copied once near the start, so a change made meanwhile on the GUI thread shows up in the
// next draw and not halfway through this one.
void CLayoutQImageRenderDlg::drawImage()
{
    const RenderSettings settings = renderSettings();
    const QSize canvas = settings.renderSize;
    if (canvas.width() <= 0 || canvas.height() <= 0) {
        return;
    }
    const int count = ++m_nDrawCount;
    // Logs draws 1, 201, 401 and so on.
    if (count % 200 == 1) {
        qInfo() << "draw count:" << count << this;
    }
    const int backIndex = m_nBackIndex.load();
    QImage &back = m_imageBack[backIndex];
    // A changed render size replaces each of the two back buffers when its turn comes, so two
    // draws are needed before both have the new size.
    if (back.size() != canvas || back.format() != QImage::Format_RGB32) {
        back = allocatePicture(canvas, QImage::Format_RGB32);
    }
    if (back.isNull()) {
        qWarning().nospace() << "Failed to allocate render buffer (" << canvas.width() << "x" << canvas.height()
                             << "), memory exhausted. draw count:" << count;
        // Counts failures in a row: the first success sets it back to 0, and the stronger message
        // appears from the tenth on. The early return leaves the last published picture on show.
        ++m_nAllocFailures;
        if (m_nAllocFailures > 9) {
            qCritical().nospace() << "Render buffer allocation failed " << m_nAllocFailures
                                  << " times consecutively, consider switching to OpenGL/D3D12 render mode";
        }
        return;
    }
    m_nAllocFailures = 0;

    const QMap<int, CRenderCellInfo> cells = indexToVideoInfoMap();
    {
        // Pictures of streams that lost their cell are dropped.
        QMutexLocker locker(&m_mutexImages);
        // The first pass only looks and stops at the first orphan; the erasing pass runs just in
        // the draws that find one.
        bool orphans = false;
        for (auto it = m_mapImages.constBegin(); it != m_mapImages.constEnd() && !orphans; ++it) {
            orphans = !cells.contains(it.key());
        }
        if (orphans) {
            for (auto it = m_mapImages.begin(); it != m_mapImages.end();) {
                it = cells.contains(it.key()) ? std::next(it) : m_mapImages.erase(it);
            }
        }
    }
    // Compares whether both maps still share their data, not their contents. m_lastCells holds on
    // to the old data, so a new layout or a changed name gives the base class's map data of its
    // own and the test fails. Holding it also keeps that memory from being reused for a different
    // layout that would then look unchanged.
    const bool layoutChanged = !cells.isSharedWith(m_lastCells) || canvas != m_lastCanvas;
    if (layoutChanged) {
        updateGaps(cells, canvas);
        m_lastCells = cells;
        m_lastCanvas = canvas;
    }

    // After two swaps this buffer is normally no longer the front picture. If a paint or a caller
    // of frontImage still holds it, bits() detaches and copies first, so pixels being read
    // elsewhere are not overwritten.
    uchar *bits = back.bits();
    const int stride = static_cast<int>(back.bytesPerLine());
    composeCells(bits, stride, cells, canvas);

    // Takes the flag and marks the overlay as current before drawing it. A change that arrives
    // during the drawing sets it to 0 again and is picked up by the next draw; setting it
    // afterwards would lose that change.
    const bool stale = m_bOverlaySynced.fetchAndStoreOrdered(1) == 0;
    // The layer is drawn again only if something it depends on has changed. The list of keys
    // counts too, because separators go around cells with a picture: the first frame of a stream
    // changes the layer although the layout stays the same. composeCells must have run by now,
    // since it fills that list.
    if (stale || layoutChanged || settings.generation != m_nCaptionGeneration ||
        m_keysWithPicture != m_lastKeysWithPicture) {
        drawCaptionLayerImage(cells, settings);
        m_nCaptionGeneration = settings.generation;
        m_lastKeysWithPicture.assign(m_keysWithPicture.begin(), m_keysWithPicture.end());
    }
    // Needed for each picture, as composeCells has just painted over the pixels below the
    // captions.
    blendCaptionLayer(bits, stride);
    // Drawn straight into the picture and not into the cached layer, so moving faces do not force
    // the captions to be drawn again.
    drawFaceBoxes(back, cells, settings);

    {
        // Publishing shares the pixels instead of copying them, so a paint waits for little more
        // than a reference count.
        QMutexLocker locker(&m_mutexFrontBuffer);
        m_imageFront = back;
    }
    // From here the other buffer is the one to draw into; the published one stays untouched during
    // the next draw.
    m_nBackIndex.store(1 - backIndex);
    if (!m_bUpdatePosted.exchange(true)) {
        QCoreApplication::postEvent(this, new CRenderUpdateEvent);
    }
}

// Subtracts the cells from the canvas and keeps what is left as rectangles that do not overlap. A
// canvas of 1280x720 with one cell of 1280x620 at the top leaves a single gap of 1280x100 at y
// 620. Starting from the canvas keeps each gap inside it, as fillRect requires.
void CLayoutQImageRenderDlg::updateGaps(const QMap<int, CRenderCellInfo> &cells, const QSize &canvas)
{
    QRegion gaps(QRect(QPoint(0, 0), canvas));
    for (const CRenderCellInfo &cell : cells) {
        gaps -= cellPixels(cell);
    }
    m_gapRects.clear();
    for (const QRect &r : gaps) {
        m_gapRects.append(r);
    }
}

// The buffer still holds the picture of an earlier draw, so gaps and cells without a picture are
// filled anew each time. Cells are visited in ascending key order, which gives m_keysWithPicture a
// stable order that drawImage can compare directly with the previous list.
void CLayoutQImageRenderDlg::composeCells(uchar *bits, int stride, const QMap<int, CRenderCellInfo> &cells,
                                          const QSize &canvas)
{
    const QRect canvasRect(QPoint(0, 0), canvas);
    for (const QRect &gap : qAsConst(m_gapRects)) {
        fillRect(bits, stride, gap, kBackground);
    }
    m_keysWithPicture.clear();
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QRect cell = cellPixels(it.value());
        // A cell that lies wholly outside the canvas is skipped, and its key is not listed as
        // having a picture.
        const QRect visibleCell = cell & canvasRect;
        if (visibleCell.isEmpty()) {
            continue;
        }
        // Looks up without creating, so a cell whose stream has not delivered yet adds nothing to
        // the map.
        const std::shared_ptr<CRenderStreamBuffer> buffer = streamBuffer(it.key(), false);
        const QSize source = buffer ? buffer->sourceSize() : QSize();
        if (source.isEmpty()) {
            fillRect(bits, stride, visibleCell, kBackground);
            continue;
        }
        m_keysWithPicture.push_back(it.key());
        const QSize fit = source == cell.size() ? cell.size() : CPictureFit::fittedSize(source, cell.size());
        // Centres the picture: one of 400x225 in a cell of 400x300 gives ox 0 and oy 37, leaving
        // 37 rows above and 38 below.
        const int ox = (cell.width() - fit.width()) / 2;
        const int oy = (cell.height() - fit.height()) / 2;
        if (ox > 0 || oy > 0) {
            // Fills the whole visible cell before the picture is drawn over it, so the bars need
            // no rectangles of their own.
            fillRect(bits, stride, visibleCell, kLetterbox);
        }
        const QRect target(cell.x() + ox, cell.y() + oy, fit.width(), fit.height());
        if (target.isEmpty()) {
            continue;
        }
        // drawInto below gets just a start address and a stride and cannot clip to the canvas;
        // QPainter can.
        if (!canvasRect.contains(target)) {
            // A cell reaching past the canvas: rare enough for the general path.
            if (buffer->updatePicture()) {
                // Wraps the existing rows without copying or owning them, so it must not outlive
                // the back buffer.
                QImage view(bits, canvas.width(), canvas.height(), stride, QImage::Format_RGB32);
                QPainter painter(&view);
                painter.drawImage(target, buffer->picture());
            }
            continue;
        }
        // Four bytes per pixel: with a stride of 5120, a target at (100, 50) starts at byte 50 *
        // 5120 + 400 = 256400. The cast makes the product 64 bits wide on 64-bit builds before it
        // could overflow an int.
        buffer->drawInto(bits + static_cast<qsizetype>(target.y()) * stride + target.x() * 4, stride, fit, m_scratch);
    }
}

// Draws into a transparent picture of canvas size, which blendCaptionLayer then puts over each
// video picture until the next refresh. The order of drawing is the stacking order: separators,
// speaker frame, captions, local border, and the watermark on top.
void CLayoutQImageRenderDlg::drawCaptionLayerImage(const QMap<int, CRenderCellInfo> &cells,
                                                   const RenderSettings &settings)
{
    const QSize canvas = settings.renderSize;
    QPoint pointer;
    QSize widgetSize;
    {
        QMutexLocker locker(&m_mutexSettings);
        pointer = m_ptMouse;
        widgetSize = m_sizeWidget;
    }
    // With a widget 1300 pixels wide and a canvas of 1280, the picture starts at x 10, so a
    // pointer at x 110 is at x 100 in the picture.
    if (widgetSize != canvas) {
        // The paint centres the picture in the widget.
        pointer -= QPoint((widgetSize.width() - canvas.width()) / 2, (widgetSize.height() - canvas.height()) / 2);
    }
    if (m_imageCaptionWork.size() != canvas || m_imageCaptionWork.format() != QImage::Format_ARGB32_Premultiplied) {
        QImage work = allocatePicture(canvas, QImage::Format_ARGB32_Premultiplied);
        if (work.isNull()) {
            qWarning().nospace() << "Failed to allocate caption buffer (" << canvas.width() << "x" << canvas.height()
                                 << ")";
            return;
        }
        m_imageCaptionWork = work;
    }
    // Drop the shared reference first so that drawing does not copy the buffer.
    m_imageCaptionLayer = QImage();
    // Alpha 0 everywhere is what lets findCaptionTiles tell drawn pixels from untouched ones.
    m_imageCaptionWork.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is shared below; a QImage copied while
        // it is being painted on would be copied in full.
        QPainter painter(&m_imageCaptionWork);
        const QColor background = backgroundColor();
        // Separators only around pictures, then the speaker frame, both under the captions.
        for (int key : m_keysWithPicture) {
            // The keys were collected by composeCells from this same map, so the cell exists.
            const CRenderCellInfo cell = cells.value(key);
            CWidgetUtils::drawCellBorder(&painter, cell.rect(), background, settings.borderWidth, cell.leftEdge(),
                                         cell.topEdge(), cell.rightEdge(), cell.bottomEdge(), false);
        }
        // A speaker index that has no cell simply draws no frame.
        const auto speaker = cells.constFind(settings.speakerIndex);
        if (speaker != cells.constEnd()) {
            CWidgetUtils::drawCellBorder(&painter, speaker.value().rect(), CPalette::color(CPalette::Amber500),
                                         settings.borderWidth, true, true, true, true, true);
        }
        CRenderCallFacts *facts = CRenderCallFacts::instance();
        if (captionsWanted(settings.siteNameCustomization, CRenderCallFacts::isStyleEnabled(facts->siteNameStyle()),
                           settings.fontSizeLevel)) {
            const zv::engine::ZVAudioVolumeInfo volume = facts->audioVolumeInfo();
            CWidgetUtils::drawSiteNameCaptions(
                &painter, cells, pointer, settings.colorName, settings.colorNameBackground, settings.fontName,
                settings.nameDisplayMode != 0, settings.namePosition, settings.outerMargin, settings.iconLeftPadding,
                settings.textRightPadding, settings.iconTextSpacing, settings.scale, volume.is_remote, volume.volume,
                settings.speakerIndex);
        }
        const auto local = cells.constFind(kLocalVideoStreamKey);
        if (settings.showLocalCellBorder && local != cells.constEnd()) {
            CWidgetUtils::drawCellBorder(&painter, local.value().rect(), CPalette::color(CPalette::Blue600),
                                         settings.borderWidth, m_allEdges[0], m_allEdges[1], m_allEdges[2],
                                         m_allEdges[3], false);
        }
        if (settings.watermarkEnabled && !settings.watermark.isEmpty()) {
            CWidgetUtils::drawWaterMark(&painter, settings.watermark, canvas.width(), canvas.height(), settings.scale);
        }
    }
    m_imageCaptionLayer = m_imageCaptionWork;
    findCaptionTiles();
}

void CLayoutQImageRenderDlg::findCaptionTiles()
{
    // Only the runs of pixels that hold something are blended into every picture: row by row, runs closer than a
    // few pixels joined, so thin separator lines cost a few pixels per row rather than whole blocks. A run with the
    // same columns as one in the row above extends that one downwards: a vertical separator is one blend call.
    m_captionTiles.clear();
    m_captionOpenAbove.clear();
    // Read through a const reference, because non-const access would detach the layer from
    // m_imageCaptionWork and copy it.
    const QImage &layer = m_imageCaptionLayer;
    for (int y = 0; y < layer.height(); ++y) {
        // The runs of this row are first appended behind the finished tiles and then compacted in
        // place. The write position kept never passes the read position i, so no run is
        // overwritten before it has been read.
        const int rowStart = m_captionTiles.size();
        const quint32 *row = reinterpret_cast<const quint32 *>(layer.constScanLine(y));
        int x = 0;
        while (x < layer.width()) {
            while (x < layer.width() && (row[x] >> 24) == 0) {
                ++x;
            }
            if (x >= layer.width()) {
                break;
            }
            // For drawn pixels at columns 10 to 12 and 18, end moves to 13 and then to 19, giving
            // one run with x 10 and width 9. The scan gives up once more than kCaptionJoin
            // transparent pixels follow end, so trailing ones are not part of the run.
            const int start = x;
            int end = x;
            while (x < layer.width() && x - end <= kCaptionJoin) {
                if (row[x] >> 24) {
                    end = x + 1;
                }
                ++x;
            }
            m_captionTiles.append(QRect(start, y, end - start, 1));
            x = end;
        }
        // Runs of both rows are in column order: one walk pairs those with equal columns.
        m_captionOpenHere.clear();
        size_t above = 0;
        int kept = rowStart;
        for (int i = rowStart; i < m_captionTiles.size(); ++i) {
            const QRect run = m_captionTiles.at(i);
            // Open tiles that start left of this run cannot match it or a later one, so the walk
            // never goes back.
            while (above < m_captionOpenAbove.size() && m_captionTiles.at(m_captionOpenAbove[above]).x() < run.x()) {
                ++above;
            }
            if (above < m_captionOpenAbove.size()) {
                QRect &tile = m_captionTiles[m_captionOpenAbove[above]];
                if (tile.x() == run.x() && tile.width() == run.width()) {
                    // The bottom edge of a QRect is inclusive: a tile at y 4 with height 1 gets
                    // height 2 when its bottom becomes 5.
                    tile.setBottom(y);
                    m_captionOpenHere.push_back(m_captionOpenAbove[above]);
                    ++above;
                    continue;
                }
            }
            // A run without a partner becomes a tile of its own. A tile above that found no
            // partner is not listed in m_captionOpenHere, so it ends there, and equal columns
            // further down start a new one.
            m_captionTiles[kept] = run;
            m_captionOpenHere.push_back(kept);
            ++kept;
        }
        // Cuts off the places of the runs that went into tiles above.
        m_captionTiles.resize(kept);
        m_captionOpenAbove.swap(m_captionOpenHere);
    }
}

// Blends in place, with the picture as both background and result. ARGBBlend expects colours
// already multiplied by their alpha, which is why the layer uses the premultiplied format. Tile
// positions serve both images unchanged, so layer and picture must have the same size.
void CLayoutQImageRenderDlg::blendCaptionLayer(uchar *bits, int stride)
{
    if (m_imageCaptionLayer.isNull()) {
        return;
    }
    const uchar *layer = m_imageCaptionLayer.constBits();
    const int layerStride = static_cast<int>(m_imageCaptionLayer.bytesPerLine());
    for (const QRect &run : qAsConst(m_captionTiles)) {
        const uchar *src = layer + static_cast<qsizetype>(run.y()) * layerStride + run.x() * 4;
        uchar *dst = bits + static_cast<qsizetype>(run.y()) * stride + run.x() * 4;
        libyuv::ARGBBlend(src, layerStride, dst, stride, dst, stride, run.width(), run.height());
    }
}

// Turns face rectangles from frame pixels into canvas pixels and mirrors them. Offsets and scales
// are kept until the frame or cell size changes; the cell position is read each time, so moving
// the cell alone needs no new scales.
void CLayoutQImageRenderDlg::drawFaceBoxes(QImage &picture, const QMap<int, CRenderCellInfo> &cells,
                                           const RenderSettings &settings)
{
    CRenderCallFacts *facts = CRenderCallFacts::instance();
    if (!facts->isFaceCheckInRunning()) {
        return;
    }
    const QVector<CFaceDetectInfo> faces = facts->faceDetectResults();
    const auto local = cells.constFind(kLocalVideoStreamKey);
    const std::shared_ptr<CRenderStreamBuffer> buffer = streamBuffer(kLocalVideoStreamKey, false);
    const QSize frame = buffer ? buffer->sourceSize() : QSize();
    if (faces.isEmpty() || local == cells.constEnd() || frame.isEmpty()) {
        return;
    }
    const QRectF cell = local.value().rect();
    const QSize cellSize(static_cast<int>(cell.width()), static_cast<int>(cell.height()));
    if (frame != m_sizeFaceFrame || !(qFuzzyCompare(cell.width(), m_sizeFaceCell.width()) &&
                                      qFuzzyCompare(cell.height(), m_sizeFaceCell.height()))) {
        const QSize fit = CPictureFit::fittedSize(frame, cellSize);
        // Returning before the divisions avoids a zero divisor and leaves the remembered sizes
        // alone, so the next draw tries again.
        if (fit.isEmpty()) {
            return;
        }
        m_nFaceOffsetX = (cellSize.width() - fit.width()) / 2;
        m_nFaceOffsetY = (cellSize.height() - fit.height()) / 2;
        m_fFaceScaleX = static_cast<float>(frame.width()) / fit.width();
        m_fFaceScaleY = static_cast<float>(frame.height()) / fit.height();
        m_sizeFaceFrame = frame;
        m_sizeFaceCell = cell.size();
    }
    // The scales are frame pixels per shown pixel. A 1280 wide frame shown 640 wide gives scale 2,
    // so a face at left 200 with width 100 covers 100 to 150 in the shown picture and its mirrored
    // box starts at 640 - 150 = 490 from the picture's left edge.
    const float fitWidth = frame.width() / m_fFaceScaleX;
    const float pictureLeft = static_cast<float>(static_cast<int>(cell.x()) + m_nFaceOffsetX);
    QPainter painter(&picture);
    for (const CFaceDetectInfo &face : faces) {
        const bool recognised = face.isRecognised();
        // Mirrored within the local picture, as the local video is shown mirrored.
        const int x =
            static_cast<int>(pictureLeft + fitWidth - (face.left / m_fFaceScaleX + face.width / m_fFaceScaleX));
        const int y = static_cast<int>(face.top / m_fFaceScaleY + (static_cast<int>(cell.y()) + m_nFaceOffsetY));
        CWidgetUtils::drawFaceCheckInBox(
            &painter, x, y, static_cast<int>(face.width / m_fFaceScaleX), static_cast<int>(face.height / m_fFaceScaleY),
            recognised ? face.name : tr("Unrecognized"), recognised ? 1 : 0, settings.scale);
    }
}

bool CLayoutQImageRenderDlg::event(QEvent *event)
{
    if (event->type() == CRenderUpdateEvent::eventType()) {
        // Cleared before update(), so that a picture finished from now on can post its own event.
        // Pictures finished while an event is still waiting are covered by that one, since the
        // paint takes the latest.
        m_bUpdatePosted.store(false);
        update();
        return true;
    }
    return CLayoutSelfRenderDlg::event(event);
}

// Works on its own handle of the front picture, so the composing thread may publish a new one
// during the paint. An equal size is drawn as it is; without a picture the widget just gets the
// background colour.
void CLayoutQImageRenderDlg::paintEvent(QPaintEvent *event)
{
    const QImage front = frontImage();
    QPainter painter(this);
    const QSize widget = size();
    if (front.isNull()) {
        painter.setPen(Qt::transparent);
        painter.fillRect(rect(), backgroundColor());
    } else if (front.size() == widget) {
        painter.drawImage(0, 0, front);
    } else {
        painter.fillRect(rect(), backgroundColor());
        // If one side matches and the other is not larger, the picture is centred without scaling:
        // 1280x720 in a widget of 1300x720 is drawn at x 10. Other sizes, as during a resize
        // before new pictures arrive, are scaled with their aspect ratio kept.
        const bool oneMatches = front.width() == widget.width() || front.height() == widget.height();
        if (oneMatches && front.width() <= widget.width() && front.height() <= widget.height()) {
            painter.drawImage((widget.width() - front.width()) / 2, (widget.height() - front.height()) / 2, front);
        } else {
            const QImage scaled = front.scaled(widget, Qt::KeepAspectRatio, Qt::FastTransformation);
            if (!scaled.isNull()) {
                painter.drawImage((widget.width() - scaled.width()) / 2, (widget.height() - scaled.height()) / 2,
                                  scaled);
            }
        }
    }
    painter.end();
    QWidget::paintEvent(event);
}

// The position is stored before the base class runs, because the base may mark the overlay as
// stale and the redraw must then find the new position.
void CLayoutQImageRenderDlg::mouseMoveEvent(QMouseEvent *event)
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_ptMouse = event->pos();
    }
    CLayoutSelfRenderDlg::mouseMoveEvent(event);
}

void CLayoutQImageRenderDlg::showEvent(QShowEvent *event)
{
    CLayoutSelfRenderDlg::showEvent(event);
    QMutexLocker locker(&m_mutexSettings);
    // Asks for the cursor directly, as no move event may have come yet to give the captions a
    // position.
    m_ptMouse = mapFromGlobal(QCursor::pos());
    m_sizeWidget = size();
}

// Records the size only for the pointer conversion in drawCaptionLayerImage; the size of the
// composed picture comes from setRenderSize.
void CLayoutQImageRenderDlg::resizeEvent(QResizeEvent *event)
{
    {
        QMutexLocker locker(&m_mutexSettings);
        m_sizeWidget = size();
    }
    CLayoutSelfRenderDlg::resizeEvent(event);
}

} // namespace views
} // namespace zv_app
