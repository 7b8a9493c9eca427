#pragma once

#include "helpers/coperatingsystem.h"
#include "helpers/rendermodetype.h"

#include <QObject>
#include <QString>

namespace zv_app {
namespace views {

// The few facts the window bases, controls and general utilities need from the rest of the client (operating
// system kind, user folder, render mode, theme colour, embedding, touch keyboard, language signal, modal sweep),
// reached in one place. Tests can pin each fact, so every branch runs on any machine.
class CUiEnvironment
{
public:
    // One of helpers::COperatingSystem::OSType.
    static int osType();
    // True on the Linux desktop kinds whose window managers need masks instead of translucency.
    static bool isLinuxDesktopKind();
    // True only on the Linux desktops known by name (Kylin, UOS, NFS China); every other distribution takes their
    // window-behaviour branch (isLinuxDesktopKind) but is none of them.
    static bool isNamedLinuxDesktop();
    static QString userConfigPath();
    static enums::RenderModeType effectiveRenderMode();
    static QString themeColor();
    static bool isEmbedded();
    static QString embeddedAppIcon();
    // The product's name as window lists and task bars show it: the embedding host's name for it, else ours.
    static QString productName();
    static void showTouchKeyboard();
    static void hideTouchKeyboard();
    // The object that emits sigLanguageChanged(), or null while there is none.
    static QObject *linguist();
    static bool d3d12Supported();
    static void closeAllModualDlgs(bool onlyAlerts);

    // Overrides for tests; an override of -1 or a null string gives the real value back.
    static void setOsTypeOverride(int type);
    // 1 a named Linux desktop, 0 another distribution, -1 the real one.
    static void setNamedLinuxDesktopOverride(int named);
    static void setUserConfigPathOverride(const QString &path);
    static void setRenderModeOverride(enums::RenderModeType mode);
    static void clearRenderModeOverride();
    static void setThemeColorOverride(const QString &color);
};

} // namespace views
} // namespace zv_app
