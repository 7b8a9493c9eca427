/*
 * Shows the conference-control page under the page's title and does not connect to language
 * changes itself.
 */
#include "views/web/cconfmngtdlg.h"

namespace zv_app {
namespace views {

CConfMngtDlg::CConfMngtDlg(QWidget *parent)
    : CConfWebBaseDlg(enums::WebBrowserUrlType::ConfControl, "CConfMngtDlg", true, false, parent)
{
    setUp();
}

QString CConfMngtDlg::ownTitle() const
{
    return tr("Attendees");
}

} // namespace views
} // namespace zv_app
