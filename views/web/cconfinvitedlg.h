#pragma once

#include "views/web/cconfwebbasedlg.h"

namespace zv_app {
namespace views {

// The in-meeting window of the server's "Invite" page.
class CConfInviteDlg : public CConfWebBaseDlg
{
    Q_OBJECT
public:
    explicit CConfInviteDlg(QWidget *parent = nullptr);

protected:
    QString ownTitle() const override;
};

} // namespace views
} // namespace zv_app
