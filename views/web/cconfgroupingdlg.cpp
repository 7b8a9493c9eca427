/*
 * Shows the sub-conference page, taking over the page's title and setting its own texts anew on a
 * language change.
 */
#include "views/web/cconfgroupingdlg.h"

namespace zv_app {
namespace views {

CConfGroupingDlg::CConfGroupingDlg(QWidget *parent)
    : CConfWebBaseDlg(enums::WebBrowserUrlType::SubConf, "CConfGroupingDlg", true, true, parent)
{
    setUp();
}

QString CConfGroupingDlg::ownTitle() const
{
    return tr("Grouping");
}

} // namespace views
} // namespace zv_app
