/*
 * Registers the compiled-in titlebar resources on the first call and does nothing on later ones.
 */
#include "views/meeting/titlebar/titlebarresources.h"

#include <QtGlobal>

// Kept outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
static void registerTitlebarResources()
{
    Q_INIT_RESOURCE(titlebar);
}

namespace zv_app {
namespace views {

void initTitlebarResources()
{
    static const bool done = (registerTitlebarResources(), true);
    Q_UNUSED(done);
}

} // namespace views
} // namespace zv_app
