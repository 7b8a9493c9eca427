/*
 * Adapts a self-drawing renderer widget to the cell renderer interface that the floating window
 * talks to. The static factory picks the renderer for a render mode and wraps it, and after that
 * each interface call goes straight to the wrapped object. The adapter keeps no cells, frames or
 * scale of its own, so the renderer's state is the only state there is.
 */
#include "views/meeting/selfdrawn/cfloatingcellrenderer.h"

#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/crendererfactory.h"

#include <QDebug>

namespace zv_app {
namespace views {

IVideoCellRenderer *CFloatingCellRenderer::create(enums::RenderModeType renderMode, QWidget *videoArea)
{
    CLayoutSelfRenderDlg *renderer = CRendererFactory::create(renderMode, videoArea);
    qInfo() << "floating renderer for render mode:" << enums::renderModeIndex(renderMode) << ", renderer:" << renderer;
    return new CFloatingCellRenderer(renderer);
}

// The renderer must not be null: it becomes the QObject parent, and the forwarding methods use it
// without a check. Deleting the renderer deletes this adapter too, so an interface pointer must
// not be used after that.
CFloatingCellRenderer::CFloatingCellRenderer(CLayoutSelfRenderDlg *renderer)
    : QObject(renderer),
      m_pRenderer(renderer)
{
}

QWidget *CFloatingCellRenderer::rendererWidget()
{
    // Hands out the renderer itself, not the adapter, because this is the widget that gets laid
    // out, sized and connected for mouse signals.
    return m_pRenderer;
}

void CFloatingCellRenderer::setRenderSize(int width, int height)
{
    m_pRenderer->setRenderSize(width, height);
}

void CFloatingCellRenderer::setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells)
{
    m_pRenderer->setIndexToVideoInfoMap(cells);
}

void CFloatingCellRenderer::setCellName(int key, const QString &name)
{
    m_pRenderer->setCellName(key, name);
}

void CFloatingCellRenderer::setCellMicMuted(int key, bool muted)
{
    m_pRenderer->setCellMicMuted(key, muted);
}

void CFloatingCellRenderer::setSpeakerIndex(int index)
{
    m_pRenderer->setSpeakerIndex(index);
}

void CFloatingCellRenderer::setShowLocalCellBorder(bool show)
{
    m_pRenderer->setShowLocalCellBorder(show);
}

void CFloatingCellRenderer::startVideoRender()
{
    m_pRenderer->startVideoRender();
}

void CFloatingCellRenderer::stopVideoRender()
{
    m_pRenderer->stopVideoRender();
}

void CFloatingCellRenderer::deliverFrame(int key, zv::engine::ZVFrame &frame)
{
    m_pRenderer->deliverFrame(key, frame);
}

void CFloatingCellRenderer::deliverImage(int key, const QImage &image)
{
    m_pRenderer->deliverImage(key, image);
}

void CFloatingCellRenderer::setScaleFactor(double scale)
{
    m_pRenderer->setScaleFactor(scale);
}

void CFloatingCellRenderer::moveCoverDlg(const QPoint &globalPos)
{
    m_pRenderer->moveCoverDlg(globalPos);
}

bool CFloatingCellRenderer::needsExtraPixelAtScaleOne() const
{
    // True just for the Direct3D 12 renderer. The floating window asks this when it fixes its
    // width at scale 1.0.
    return qobject_cast<const CLayoutD3D12RenderDlg *>(m_pRenderer) != nullptr;
}

} // namespace views
} // namespace zv_app
