#pragma once

#include <QRect>

namespace zv_app {
namespace views {

// Where the screen this client shares lies, in global coordinates; the sharing side provides it.
class ISharedScreenGeometry
{
public:
    virtual ~ISharedScreenGeometry() = default;
    virtual QRect sharedScreenGeometry() const = 0;
};

} // namespace views
} // namespace zv_app
