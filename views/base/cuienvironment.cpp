/*
 * Answers questions about the running environment by asking the helper singletons, unless a value
 * has been pinned in one of the file-level override variables. Each overridable getter checks its
 * override first and only then reaches the real source, so a pinned value takes effect on the next
 * call. The remaining methods forward straight to the embedding arguments, the keyboard helper,
 * the platform check or the dialog manager.
 */
#include "views/base/cuienvironment.h"

#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "views/base/cmodualdlgsmanager.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "helpers/touchkeyboard.h"
#include "platform/d3d12support.h"
#include "helpers/cpalette.h"
#include "models/arguments/cmeetingframeworkargsparser.h"

#include <QCoreApplication>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {
// Any negative value means no override, since real types are returned only from 0 up.
int g_osOverride = -1;
int g_namedDesktopOverride = -1;
bool g_hasRenderOverride = false;
enums::RenderModeType g_renderOverride = enums::RenderModeType::QImage;
// Null, not empty, marks the absence of an override here: an empty but non-null string is returned
// as the pinned value.
QString g_userPathOverride;
QString g_themeOverride;
} // namespace

int CUiEnvironment::osType()
{
    if (g_osOverride >= 0) {
        return g_osOverride;
    }
    return static_cast<int>(helpers::COperatingSystem::instance()->getOSType());
}

bool CUiEnvironment::isLinuxDesktopKind()
{
    const int os = osType();
    return os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
           os == helpers::COperatingSystem::NFS_China;
}

bool CUiEnvironment::isNamedLinuxDesktop()
{
    // The system kind is tested before the named override, so pinning 1 has no effect while
    // osType() reports a kind outside the three. Tests that need true must pin both.
    if (!isLinuxDesktopKind())
        return false;
    if (g_namedDesktopOverride >= 0)
        return g_namedDesktopOverride == 1;
    return helpers::COperatingSystem::instance()->isNamedLinuxDesktop();
}

QString CUiEnvironment::userConfigPath()
{
    if (!g_userPathOverride.isNull()) {
        return g_userPathOverride;
    }
    return helpers::CUserConfigUtils::getUserConfigPath();
}

enums::RenderModeType CUiEnvironment::effectiveRenderMode()
{
    if (g_hasRenderOverride) {
        return g_renderOverride;
    }
    // Without a configuration object the mode falls back to QImage.
    if (auto *config = helpers::CUserConfigUtils::instance()) {
        return enums::renderModeFromIndex(config->getEffectiveRenderMode());
    }
    return enums::RenderModeType::QImage;
}

QString CUiEnvironment::themeColor()
{
    if (!g_themeOverride.isNull()) {
        return g_themeOverride;
    }
    if (auto *config = helpers::CAppConfigUtils::instance()) {
        return config->getThemeColor();
    }
    return CPalette::hex(CPalette::Blue600);
}

bool CUiEnvironment::isEmbedded()
{
    return models::CMeetingFrameWorkArgsParser::instance()->isValid();
}

QString CUiEnvironment::embeddedAppIcon()
{
    return models::CMeetingFrameWorkArgsParser::instance()->getAppIcon();
}

QString CUiEnvironment::productName()
{
    const models::CMeetingFrameWorkArgsParser *args = models::CMeetingFrameWorkArgsParser::instance();
    // An embedding host may be valid yet give no name; the translated default then applies.
    if (args->isValid() && !args->getProdName().isEmpty())
        return args->getProdName();
    return QCoreApplication::translate("zv_app::views::CUiEnvironment", "PROD_NAME");
}

void CUiEnvironment::showTouchKeyboard()
{
    helpers::showTouchKeyboard();
}

void CUiEnvironment::hideTouchKeyboard()
{
    helpers::hideTouchKeyboard();
}

QObject *CUiEnvironment::linguist()
{
    return models::CLinguist::instance();
}

bool CUiEnvironment::d3d12Supported()
{
    return platform::isD3D12Supported();
}

void CUiEnvironment::closeAllModualDlgs(bool onlyAlerts)
{
    views::CModualDlgsManager::closeAllModualDlgs(onlyAlerts);
}

void CUiEnvironment::setOsTypeOverride(int type)
{
    g_osOverride = type;
}

void CUiEnvironment::setNamedLinuxDesktopOverride(int named)
{
    g_namedDesktopOverride = named;
}

void CUiEnvironment::setUserConfigPathOverride(const QString &path)
{
    g_userPathOverride = path;
}

void CUiEnvironment::setRenderModeOverride(enums::RenderModeType mode)
{
    // The flag decides, not the mode, so QImage can be pinned although it is also the initial
    // value.
    g_hasRenderOverride = true;
    g_renderOverride = mode;
}

void CUiEnvironment::clearRenderModeOverride()
{
    // The old mode stays stored but is ignored while the flag is false.
    g_hasRenderOverride = false;
}

void CUiEnvironment::setThemeColorOverride(const QString &color)
{
    g_themeOverride = color;
}

} // namespace views
} // namespace zv_app
