/*
 * Registers the callcards resource once, on the first call, through a function-local static.
 */
#include "views/cards/callcardresources.h"

#include <QtGlobal>

// Stays outside the namespaces, because Q_INIT_RESOURCE declares a global function.
static void registerCallCardResources()
{
    Q_INIT_RESOURCE(callcards);
}

namespace zv_app {
namespace views {

void initCallCardResources()
{
    static const bool done = (registerCallCardResources(), true);
    Q_UNUSED(done);
}

} // namespace views
} // namespace zv_app
