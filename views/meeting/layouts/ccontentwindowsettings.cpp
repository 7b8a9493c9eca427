/*
 * Fills two caller-owned flags, one from the application configuration and one from the user's,
 * then logs both; the caller must give them values first, because a flag is logged even when its
 * configuration instance is null.
 */
#include "views/meeting/layouts/ccontentwindowsettings.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"

#include <QDebug>

namespace zv_app {
namespace views {

void CContentWindowSettings::read(bool &balanceMode4PeoplePlusContent, bool &seperateWindow4RemoteContent)
{
    if (helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance())
        balanceMode4PeoplePlusContent = app->getBalanceMode4PeoplePlusContent();
    if (helpers::CUserConfigUtils *user = helpers::CUserConfigUtils::instance())
        seperateWindow4RemoteContent = user->getOpenNewWinInContentStream();
    qInfo() << "m_bBalanceMode4PeoplePlusContent:" << balanceMode4PeoplePlusContent
            << ", m_bSeperateWindow4RemoteContent:" << seperateWindow4RemoteContent;
}

} // namespace views
} // namespace zv_app
