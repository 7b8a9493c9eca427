#pragma once

namespace enums {

// How meeting video is shown: by the conference engine into native windows (SDK), or drawn by the client as
// software images, with desktop OpenGL, OpenGL ES or Direct3D 12. QIMAGE is the fallback everywhere.
enum RenderModeType {
    RenderMode_SDK = 0,
    RenderMode_QImage = 1,
    RenderMode_OpenGL = 2,
    RenderMode_OpenGLES = 3,
    RenderMode_D3D12 = 4,
};

} // namespace enums
