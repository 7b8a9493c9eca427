#pragma once

#include <QString>

namespace zv_app {
namespace platform {

// Keeps the display and the system awake while held.
class IScreenSaverInhibitor
{
public:
    virtual ~IScreenSaverInhibitor() = default;
    // Returns false (with a reason) when the desktop offers no way to inhibit.
    virtual bool inhibit(const QString &reason, QString *error) = 0;
    virtual bool uninhibit(QString *error) = 0;
};

} // namespace platform
} // namespace zv_app
