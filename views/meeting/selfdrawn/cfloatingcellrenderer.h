#pragma once

#include "helpers/rendermodetype.h"
#include "views/meeting/layouts/ivideocellrenderer.h"

#include <QObject>

namespace zv_app {
namespace views {

class CLayoutSelfRenderDlg;

// Lets the floating display window draw with the same renderers as the main video area: the image renderer, the
// OpenGL one or the Direct3D 12 one, by render mode. The adapter is a child of the renderer and goes with it.
// Frames are only passed on: the window manager keeps and returns them, the renderer copies or reads them as it
// does for the main area.
class CFloatingCellRenderer : public QObject, public IVideoCellRenderer
{
    Q_OBJECT
public:
    // A renderer for the render mode inside the given area.
    static IVideoCellRenderer *create(enums::RenderModeType renderMode, QWidget *videoArea);

    explicit CFloatingCellRenderer(CLayoutSelfRenderDlg *renderer);

    CLayoutSelfRenderDlg *renderer() const { return m_pRenderer; }

    QWidget *rendererWidget() override;
    void setRenderSize(int width, int height) override;
    void setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells) override;
    void setCellName(int key, const QString &name) override;
    void setCellMicMuted(int key, bool muted) override;
    void setSpeakerIndex(int index) override;
    void setShowLocalCellBorder(bool show) override;
    void startVideoRender() override;
    void stopVideoRender() override;
    void deliverFrame(int key, zv::engine::ZVFrame &frame) override;
    void deliverImage(int key, const QImage &image) override;
    void setScaleFactor(double scale) override;
    void moveCoverDlg(const QPoint &globalPos) override;
    bool needsExtraPixelAtScaleOne() const override;

private:
    CLayoutSelfRenderDlg *m_pRenderer = nullptr;
};

} // namespace views
} // namespace zv_app
