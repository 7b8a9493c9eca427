/*
 * Runs the Qt initialisers of both resource sets on the first call only.
 */
#include "views/share/shareresources.h"

#include <QtGlobal>

// Stays outside the namespaces, because Q_INIT_RESOURCE declares a global function.
static void registerShareResources()
{
    Q_INIT_RESOURCE(share);
    Q_INIT_RESOURCE(meeting);
}

namespace zv_app {
namespace views {

void initShareResources()
{
    static const bool done = (registerShareResources(), true);
    Q_UNUSED(done);
}

} // namespace views
} // namespace zv_app
