#pragma once

#include "views/web/cconfwebbasedlg.h"

namespace zv_app {
namespace views {

// The in-meeting window of the server's "Attendees" page.
class CConfMngtDlg : public CConfWebBaseDlg
{
    Q_OBJECT
public:
    explicit CConfMngtDlg(QWidget *parent = nullptr);

protected:
    QString ownTitle() const override;
};

} // namespace views
} // namespace zv_app
