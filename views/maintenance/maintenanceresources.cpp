/*
 * Q_INIT_RESOURCE must not be used inside a namespace, so a global helper holds it and a static
 * runs it once.
 */
#include "views/maintenance/maintenanceresources.h"

#include <QtGlobal>

static void registerMaintenanceResources()
{
    Q_INIT_RESOURCE(maintenance);
}

namespace zv_app {
namespace views {

void initMaintenanceResources()
{
    static const bool done = (registerMaintenanceResources(), true);
    Q_UNUSED(done);
}

} // namespace views
} // namespace zv_app
