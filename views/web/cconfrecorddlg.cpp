/*
 * Shows the recording page; the page's title is ignored, so the bar keeps the window's own one.
 */
#include "views/web/cconfrecorddlg.h"

namespace zv_app {
namespace views {

CConfRecordDlg::CConfRecordDlg(QWidget *parent)
    : CConfWebBaseDlg(enums::WebBrowserUrlType::Recording, "CConfRecordDlg", false, true, parent)
{
    setUp();
}

QString CConfRecordDlg::ownTitle() const
{
    return tr("Recording");
}

} // namespace views
} // namespace zv_app
