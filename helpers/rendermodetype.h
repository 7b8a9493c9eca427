#pragma once

namespace enums {

// How meeting video is shown: by the conference engine into native windows (Sdk), or drawn by the client as
// software images, with desktop OpenGL, OpenGL ES or Direct3D 12. QImage is the fallback everywhere.
// The numbers are the stored index of each mode (configuration files keep the names, the settings page keeps the
// numbers as button ids), so they never change.
enum class RenderModeType : int {
    Sdk = 0,
    QImage = 1,
    OpenGL = 2,
    OpenGLES = 3,
    D3D12 = 4,
};

constexpr int kRenderModeCount = 5;

constexpr int renderModeIndex(RenderModeType mode)
{
    return static_cast<int>(mode);
}

// The mode with this index; an index out of range is the fallback, QImage.
constexpr RenderModeType renderModeFromIndex(int index)
{
    return index >= 0 && index < kRenderModeCount ? static_cast<RenderModeType>(index) : RenderModeType::QImage;
}

// The engine paints into native windows of the client's cells.
constexpr bool isEngineDrawn(RenderModeType mode)
{
    return mode == RenderModeType::Sdk;
}

// The client paints with a graphics API (OpenGL, OpenGL ES or Direct3D 12) rather than as software images.
constexpr bool isGpuDrawn(RenderModeType mode)
{
    return mode == RenderModeType::OpenGL || mode == RenderModeType::OpenGLES || mode == RenderModeType::D3D12;
}

// Desktop OpenGL or OpenGL ES: both go through the same OpenGL renderer.
constexpr bool usesOpenGL(RenderModeType mode)
{
    return mode == RenderModeType::OpenGL || mode == RenderModeType::OpenGLES;
}

} // namespace enums
