/*
 * Registers the layout's compiled-in Qt resources once per process, through the function-local
 * static in initSdkLayoutResources().
 */
#include "views/meeting/enginedrawn/sdklayoutresources.h"

#include <QtGlobal>

// Stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
static void registerSdkLayoutResources()
{
    Q_INIT_RESOURCE(sdklayout);
    Q_INIT_RESOURCE(meeting);
    Q_INIT_RESOURCE(base);
}

namespace zv_app {
namespace views {

void initSdkLayoutResources()
{
    static const bool done = (registerSdkLayoutResources(), true);
    Q_UNUSED(done);
}

} // namespace views
} // namespace zv_app
