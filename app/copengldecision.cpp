/*
 * Decides in two stages: the probed version and render mode settle whether OpenGL ES is wanted,
 * then the support check and configured attribute settle what to set. chooseGraphics() in main.cpp
 * applies the result before QApplication exists, because Qt needs these attributes by then.
 */
#include "app/copengldecision.h"

#include <QMetaEnum>

namespace zv_app {

QString COpenGLDecision::attributeName(int attribute)
{
    const char *key = QMetaEnum::fromType<Qt::ApplicationAttribute>().valueToKey(attribute);
    // valueToKey() gives null for a value outside the enumeration, so the number is shown instead.
    return key ? QString::fromLatin1(key) : QString::number(attribute);
}

COpenGLDecision::Result COpenGLDecision::decide(const Input &input)
{
    Result r;
    r.effectiveRenderMode = input.effectiveRenderMode;
    using enums::RenderModeType;
    const RenderModeType mode = input.effectiveRenderMode;
    r.cache << QStringLiteral("effective render mode: %1").arg(enums::renderModeIndex(mode));

    // Packing the version into one number lets a single comparison order it: 4.6 gives 4 * 256 + 6
    // = 1030, which is 0x406 and passes; 4.5 gives 1029 and counts as unusable, as does the
    // default 0.0.
    if (input.desktopGLUnusable || input.major * 256 + input.minor < 0x406) {
        r.cache << QStringLiteral("checked opengl version, enable_opengles_20: 1");
        r.desktopGLUnusable = true;
        r.enableOpenGLES = true;
        // Other modes keep their value here, even though OpenGL ES is enabled for them too.
        if (mode == RenderModeType::OpenGL) {
            r.effectiveRenderMode = RenderModeType::OpenGLES;
            r.renderModeChanged = true;
            r.cache << QStringLiteral("desktop opengl is unusable, update effective render mode to: %1")
                           .arg(enums::renderModeIndex(RenderModeType::OpenGLES));
        }
    } else {
        r.cache << QStringLiteral("checked opengl version, enable_opengles_20: 0");
        r.desktopGLUnusable = false;
        r.enableOpenGLES = mode == RenderModeType::OpenGLES;
        r.cache << QStringLiteral("checked user config, enable_opengles_20: %1").arg(r.enableOpenGLES ? 1 : 0);
    }
    r.cache << QStringLiteral("desktop opengl unusable: %1").arg(r.desktopGLUnusable ? 1 : 0);
    r.cache << QStringLiteral("checked app config, enable_opengles_20: %1").arg(r.enableOpenGLES ? 1 : 0);

    if (r.enableOpenGLES) {
        r.supportChecked = true;
        // A missing callback counts as unsupported. The one in main.cpp also logs, so it is called
        // once and its answer kept.
        r.supported = input.supportDesktopOpengl ? input.supportDesktopOpengl() : false;
        if (r.supported) {
            r.cache << QStringLiteral("openGL supported, set to AA_UseOpenGLES(ANGEL)");
            const int attr = input.appOpenGLMode ? input.appOpenGLMode() : 16;
            r.cache << QStringLiteral("app opengl mode default value: %1").arg(attr);
            if (attr != 0) {
                r.cache << QStringLiteral("set opengl setting to: %1").arg(attributeName(attr));
                r.attribute = attr;
            } else {
                // The attribute stays 0, so the caller sets none, while enableOpenGLES remains
                // true.
                r.cache << QStringLiteral("Use opengl default setting and do not set opengl setting");
            }
        } else {
            r.cache << QStringLiteral("Not support openGL, use default");
        }
    }
    return r;
}

} // namespace zv_app
