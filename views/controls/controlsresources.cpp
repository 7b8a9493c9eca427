/*
 * Registers the controls resource on the first call and does nothing on later ones.
 */
#include "views/controls/controlsresources.h"

#include <QtGlobal>

// Stays at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void registerControlsResources()
{
    Q_INIT_RESOURCE(controls);
}

namespace zv_app {
namespace views {

void initControlsResources()
{
    static const bool done = (registerControlsResources(), true);
    Q_UNUSED(done);
}

} // namespace views
} // namespace zv_app
