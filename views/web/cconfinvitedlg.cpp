/*
 * Shows the invitation page under the window's own title, which is set anew when the language
 * changes.
 */
#include "views/web/cconfinvitedlg.h"

namespace zv_app {
namespace views {

CConfInviteDlg::CConfInviteDlg(QWidget *parent)
    : CConfWebBaseDlg(enums::WebBrowserUrlType::ConfInvite, "CConfInviteDlg", false, true, parent)
{
    setUp();
}

QString CConfInviteDlg::ownTitle() const
{
    return tr("Invite");
}

} // namespace views
} // namespace zv_app
