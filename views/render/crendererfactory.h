#pragma once

#include "helpers/rendermodetype.h"

class QWidget;

namespace zv_app {
namespace views {

class CLayoutSelfRenderDlg;

// The one place that turns a render mode into the client's video renderer: OpenGL for desktop OpenGL and
// OpenGL ES, Direct3D 12 for its mode, software images for everything else (the engine-drawn mode included,
// where a self-drawn area is still needed, for example for the settings preview).
class CRendererFactory
{
public:
    // Where the software-image renderer goes: into the area like the others, or as a window of its own (the
    // settings preview moves it over the area itself).
    enum class ImageParent { Area, None };

    static CLayoutSelfRenderDlg *create(enums::RenderModeType mode, QWidget *area,
                                        ImageParent imageParent = ImageParent::Area);
};

} // namespace views
} // namespace zv_app
