#pragma once

#include "views/render/clayoutselfrenderdlg.h"
#include "views/render/d3d12_121_types.h"

#include <QElapsedTimer>

#include <memory>

class QTimer;

namespace zv_app {
namespace views {

class d3d12_121_render;
class CLayoutQImageRenderDlg;

// Renderer of render mode "d3d12": its native window is the swap-chain target of a Direct3D 12 compositor that,
// on every tick, draws the latest frame of every stream with a cell. Captions and frames are drawn by the overlay,
// a separate translucent window kept over this one.
//
// A compositor failure never leaves this window: the compositor is dropped and rebuilt after a growing pause;
// when the layer or its device is missing, or the failures repeat, the software renderer takes over inside this
// window for the rest of its life, and the log says why.
class CLayoutD3D12RenderDlg : public CLayoutSelfRenderDlg
{
    Q_OBJECT
public:
    explicit CLayoutD3D12RenderDlg(QWidget *parent = nullptr);
    ~CLayoutD3D12RenderDlg() override;

    void startVideoRender() override;
    void stopVideoRender() override;
    void moveCoverDlg(const QPoint &globalPos) override;
    void applySpeakerIndex() override;
    void applyWatermark() override;
    void applyShowLocalCellBorder() override;

    // Builds a new compositor for the window at the given size (the old one first goes).
    void restartRender(WId handle, int width, int height);

    // The texture that gives a frame of fw x fh its cell's aspect ratio: the frame's own size when the ratios are
    // equal, else widened or heightened to the cell's ratio, each side capped at 16384 (the picture is stretched
    // beyond). False when the entry cannot be drawn (a zero size, or a texture side below 2).
    static bool textureSize(uint32_t frameWidth, uint32_t frameHeight, uint32_t cellWidth, uint32_t cellHeight,
                            uint32_t *textureWidth, uint32_t *textureHeight);

    // Consecutive compositor failures after which the software renderer takes over.
    static constexpr int kMaxFailures = 3;

    // The compositor owns the window's pixels; Qt paints nothing here unless the software renderer took over.
    QPaintEngine *paintEngine() const override;

    bool hasCompositor() const { return m_d3d12Render != nullptr; }
    const d3d12_121_render *compositor() const { return m_d3d12Render.get(); }
    CLayoutQImageRenderDlg *fallbackRenderer() const { return m_pFallback; }
    const d3d12_121_cells_info &cellsInfo() const { return m_cellsInfo; }
    bool isTimerActive() const;
    WId windowHandle() const { return m_winHandle; }

public slots:
    void paintVideoPicture();
    void slotOnExitingApp();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Runs a compositor call; a CGRSCOMException is handled here and never travels further.
    template <class Call>
    bool guarded(const char *what, Call call);
    void onCompositorFailure(const char *what, int32_t hr, bool beforeDevice);
    void handEmptyCells();
    void placeCover();
    void fallBackToSoftware(const QString &why);
    void feedFallback();
    void syncFallback();

    QTimer *m_pPaintTimer = nullptr;
    std::unique_ptr<d3d12_121_render> m_d3d12Render;
    d3d12_121_cells_info m_cellsInfo;
    WId m_winHandle = 0;
    int m_nLastWidth = 1920;
    int m_nLastHeight = 1080;
    int m_nCurWidth = 1920;
    int m_nCurHeight = 1080;
    int m_nRestart = 0;
    uint32_t m_nFrameWidth = 0;
    uint32_t m_nFrameHeight = 0;

    int m_nFailures = 0;
    QElapsedTimer m_retryClock;
    qint64 m_nRetryAfterMs = 0;
    CLayoutQImageRenderDlg *m_pFallback = nullptr;
};

} // namespace views
} // namespace zv_app
