#pragma once

#include "views/render/clayoutselfrenderdlg.h"

#include <QImage>
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QVector>
#include <QWaitCondition>

#include <atomic>
#include <memory>
#include <vector>

class QThreadPool;

namespace zv_app {
namespace views {

class CRenderStreamBuffer;

// Draws the video without a graphics API. Delivered pictures are copied per stream (reused buffers); one thread of
// a private pool composes every cell, caption, frame and the watermark into one 32-bit picture of the render size
// at the render interval, and the paint only shows the last finished picture. Once the layout and the picture
// sizes are stable nothing is allocated per frame.
//
// Threads: delivery, paint, start, stop and settings on the GUI thread; composition on the pool's thread, which
// reads cells and settings only as copies taken under their locks. Stopping waits for the draw in progress.
class CLayoutQImageRenderDlg : public CLayoutSelfRenderDlg
{
    Q_OBJECT
public:
    explicit CLayoutQImageRenderDlg(QWidget *parent = nullptr);
    ~CLayoutQImageRenderDlg() override;

    void deliverImage(int key, const QImage &image) override;
    // Planar YUV 4:2:0 or 32-bit BGRA frames; the pixels are copied before this returns.
    void deliverFrame(int key, zv::engine::ZVFrame &frame) override;
    void startVideoRender() override;
    void stopVideoRender() override;

    // A shared copy of the last finished picture (null before the first); any thread.
    QImage frontImage() const;
    // Pictures composed since the start, and those published; GUI thread after a stop, or for figures.
    int drawCount() const { return m_nDrawCount.load(); }
    int storedStreamCount() const;

    static const QColor &backgroundColor();
    static const QColor &letterboxColor();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

    // Allocates a picture the thread draws into; a null picture counts as an allocation failure.
    virtual QImage allocatePicture(const QSize &size, QImage::Format format);

    void drawImage();
    void drawCaptionLayerImage(const QMap<int, CRenderCellInfo> &cells, const RenderSettings &settings);
    void stopRenderThread();

private:
    void renderLoop();
    void composeCells(uchar *bits, int stride, const QMap<int, CRenderCellInfo> &cells, const QSize &canvas);
    void updateGaps(const QMap<int, CRenderCellInfo> &cells, const QSize &canvas);
    void findCaptionTiles();
    void blendCaptionLayer(uchar *bits, int stride);
    void drawFaceBoxes(QImage &picture, const QMap<int, CRenderCellInfo> &cells, const RenderSettings &settings);
    std::shared_ptr<CRenderStreamBuffer> streamBuffer(int key, bool create);
    // Whether the key has a cell; shown: the size a frame of that size takes in it.
    bool shownSize(int key, const QSize &frame, QSize *shown) const;

    QMap<int, std::shared_ptr<CRenderStreamBuffer>> m_mapImages;
    mutable QMutex m_mutexImages;
    mutable QMutex m_mutexFrontBuffer;
    QImage m_imageFront;
    QImage m_imageCaptionLayer;
    QImage m_imageBack[2];
    std::atomic<int> m_nBackIndex{0};
    QImage m_imageCaptionWork;
    std::atomic<bool> m_bStopRequested{false};
    std::atomic<int> m_nDrawCount{0};
    int m_nAllocFailures = 0;
    bool m_allEdges[4] = {true, true, true, true};
    // Pointer position and widget size, written on the GUI thread under m_mutexSettings.
    QPoint m_ptMouse;
    QSize m_sizeWidget;
    QThreadPool *m_pThreadPool = nullptr;
    QSize m_sizeFaceFrame;
    QSizeF m_sizeFaceCell;
    int m_nFaceOffsetX = 0;
    int m_nFaceOffsetY = 0;
    float m_fFaceScaleX = 1.0f;
    float m_fFaceScaleY = 1.0f;

    // Wakes the thread's wait between draws when rendering stops.
    QMutex m_mutexWake;
    QWaitCondition m_conditionWake;
    std::atomic<bool> m_bUpdatePosted{false};

    // Composing thread only: what the last draw was based on, so unchanged layouts cost nothing to re-derive.
    QMap<int, CRenderCellInfo> m_lastCells;
    QSize m_lastCanvas;
    QVector<QRect> m_gapRects;
    // Runs of the caption layer that hold something: a row each, or a column of equal runs.
    QVector<QRect> m_captionTiles;
    // While finding them: the tiles that reach the row above, and those that reach this row.
    std::vector<int> m_captionOpenAbove;
    std::vector<int> m_captionOpenHere;
    quint64 m_nCaptionGeneration = ~0ULL;
    std::vector<int> m_keysWithPicture;
    std::vector<int> m_lastKeysWithPicture;
    // Rows converted before their columns are scaled into the picture.
    std::vector<uchar> m_scratch;
};

} // namespace views
} // namespace zv_app
