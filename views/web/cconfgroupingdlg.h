#pragma once

#include "views/web/cconfwebbasedlg.h"

namespace zv_app {
namespace views {

// The in-meeting window of the server's "Grouping" page.
class CConfGroupingDlg : public CConfWebBaseDlg
{
    Q_OBJECT
public:
    explicit CConfGroupingDlg(QWidget *parent = nullptr);

protected:
    QString ownTitle() const override;
};

} // namespace views
} // namespace zv_app
