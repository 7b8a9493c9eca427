#pragma once

#include "platform/iscreensaverinhibitor.h"

#include <QtGlobal>

namespace zv_app {
namespace platform {

// org.freedesktop.ScreenSaver Inhibit/UnInhibit on the session bus.
class CDBusScreenSaverInhibitor : public IScreenSaverInhibitor
{
public:
    bool inhibit(const QString &reason, QString *error) override;
    bool uninhibit(QString *error) override;
    bool isHeld() const { return m_bHeld; }

private:
    quint32 m_cookie = 0;
    bool m_bHeld = false;
};

} // namespace platform
} // namespace zv_app
