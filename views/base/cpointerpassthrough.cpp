#include "views/base/cpointerpassthrough.h"

#include "helpers/coperatingsystem.h"
#include "platform/x11/iwindowstacker.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace zv_app {
namespace views {

CPointerPassThrough::CPointerPassThrough(QWidget *window)
    : QObject(window),
      m_pWindow(window)
{
    if (window)
        window->installEventFilter(this);
    if (window && window->isVisible())
        apply();
}

bool CPointerPassThrough::isAvailable()
{
    return helpers::COperatingSystem::instance()->getOSType() != helpers::COperatingSystem::Windows &&
           QGuiApplication::platformName() == QLatin1String("xcb");
}

bool CPointerPassThrough::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pWindow) {
        if (event->type() == QEvent::Show) {
            apply();
            m_bPending = true;
        } else if (event->type() == QEvent::Paint && m_bPending) {
            m_bPending = false;
            apply();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CPointerPassThrough::apply()
{
    if (!m_pWindow || !isAvailable())
        return;
    static platform::CX11WindowStacker stacker;
    stacker.setInputPassThrough(m_pWindow->winId(), true);
}

} // namespace views
} // namespace zv_app
