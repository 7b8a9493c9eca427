/*
 * Tests the mode for OpenGL first, then for Direct3D 12, and lets whatever is left fall through to
 * software images, so an unlisted mode still yields a renderer.
 */
#include "views/render/crendererfactory.h"

#include "views/render/clayoutd3d12renderdlg.h"
#include "views/render/clayoutopenglrenderdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"

namespace zv_app {
namespace views {

CLayoutSelfRenderDlg *CRendererFactory::create(enums::RenderModeType mode, QWidget *area, ImageParent imageParent)
{
    if (enums::usesOpenGL(mode))
        return new CLayoutOpenGLRenderDlg(area);
    if (mode == enums::RenderModeType::D3D12)
        return new CLayoutD3D12RenderDlg(area);
    // Only this branch looks at imageParent.
    return new CLayoutQImageRenderDlg(imageParent == ImageParent::Area ? area : nullptr);
}

} // namespace views
} // namespace zv_app
