#pragma once

#include "helpers/rendermodetype.h"

#include <QStringList>

#include <functional>

namespace zv_app {

// Whether the program asks Qt for OpenGL ES, and how the effective render mode changes, from what the
// graphics probe found. Pure: the effects are left to the caller.
class COpenGLDecision
{
public:
    struct Input
    {
        enums::RenderModeType effectiveRenderMode = enums::RenderModeType::QImage; // before the decision
        bool desktopGLUnusable = true;
        int major = 0;
        int minor = 0;
        // Asked only when OpenGL ES is wanted.
        std::function<bool()> supportDesktopOpengl;
        // The application configuration's attribute: 15, 16, 17 or 0 (none); asked only when needed.
        std::function<int()> appOpenGLMode;
    };

    struct Result
    {
        bool enableOpenGLES = false;
        bool desktopGLUnusable = false;
        enums::RenderModeType effectiveRenderMode = enums::RenderModeType::QImage;
        bool renderModeChanged = false;
        bool supportChecked = false;
        bool supported = false;
        int attribute = 0; // Qt::ApplicationAttribute to set, 0 none
        QStringList cache; // lines for the early-log cache, in order
    };

    static Result decide(const Input &input);
    // The attribute's key name in Qt's ApplicationAttribute enumeration.
    static QString attributeName(int attribute);
};

} // namespace zv_app
