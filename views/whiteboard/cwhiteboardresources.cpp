/*
 * Registers the whiteboard resources once, however often init is called.
 */
#include "views/whiteboard/cwhiteboardresources.h"

#include <QtGlobal>

// Stands outside the namespaces because Q_INIT_RESOURCE does not work inside one.
static void initWhiteBoardQrc()
{
    Q_INIT_RESOURCE(whiteboard);
}

namespace zv_app {
namespace views {

void CWhiteBoardResources::init()
{
    static const bool done = (initWhiteBoardQrc(), true);
    Q_UNUSED(done)
}

} // namespace views
} // namespace zv_app
