/*
 * Declares the video-less tile renderer, which is a widget and a cell renderer in one object. Cell
 * data comes in through the interface calls and is held in the members until the next paint, while
 * mouse input leaves through the signals.
 */
#pragma once

#include "views/meeting/layouts/ivideocellrenderer.h"

#include <QWidget>

namespace zv_app {
namespace views {

// The least renderer: draws each cell as a dark tile with the participant's name and mute mark, without
// video. It stands where no real renderer is installed.
class CLayoutCellsPreviewDlg : public QWidget, public IVideoCellRenderer
{
    Q_OBJECT
public:
    explicit CLayoutCellsPreviewDlg(QWidget *parent = nullptr);

    // The widget is the renderer itself, so deleting it also ends the interface pointer.
    QWidget *rendererWidget() override { return this; }
    void setRenderSize(int width, int height) override;
    void setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells) override;
    void setCellName(int key, const QString &name) override;
    void setCellMicMuted(int key, bool muted) override;
    void setSpeakerIndex(int index) override;
    void setShowLocalCellBorder(bool show) override;
    // Changes only what isRendering() reports; the tiles are painted either way.
    void startVideoRender() override { m_bRendering = true; }
    void stopVideoRender() override;
    void deliverFrame(int key, zv::engine::ZVFrame &frame) override;
    void deliverImage(int key, const QImage &image) override;
    void setScaleFactor(double scale) override;
    // There is no separate cover window to move along with the tiles.
    void moveCoverDlg(const QPoint &globalPos) override { Q_UNUSED(globalPos); }

    QMap<int, CRenderCellInfo> cells() const { return m_cells; }
    QSize renderSize() const { return m_renderSize; }
    bool isRendering() const { return m_bRendering; }

signals:
    // The floating window connects to these by signature text, so a changed name or parameter list
    // breaks the connection at run time, not at compile time.
    void signalMouseMove(QMouseEvent *event);
    void signalMousePress(QMouseEvent *event);
    void signalMouseRelease(QMouseEvent *event);
    // The id is -1 when no cell was hit.
    void signalMouseDoubleClick(QMouseEvent *event, int nDeviceId);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QMap<int, CRenderCellInfo> m_cells;
    QSize m_renderSize;
    // Key of the highlighted cell; -1 for none.
    int m_iSpeakerIndex = -1;
    bool m_bShowLocalBorder = false;
    bool m_bRendering = false;
    // Kept above zero by setScaleFactor.
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
