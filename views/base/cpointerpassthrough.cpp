#include "views/base/cpointerpassthrough.h"

#include "helpers/coperatingsystem.h"
#include "platform/x11/iwindowstacker.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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
    if (watched == m_pWindow && event->type() == QEvent::Show) {
        apply();
        m_bPending = true;
        // The native window may be new since the last show (a change of parent or flags makes a new one).
        if (QWindow *handle = m_pWindow->windowHandle())
            handle->installEventFilter(this);
    } else if (m_bPending && event->type() == QEvent::Expose && m_pWindow && watched == m_pWindow->windowHandle() &&
               m_pWindow->windowHandle()->isExposed()) {
        // Exposed means mapped, and a managed window is mapped only once the window manager framed it and
        // listens for its shape: now the frame hears of the shape. The first paint came too early for that
        // when the window manager was slow: Qt may paint a shown window before it is mapped.
        m_bPending = false;
        apply();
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
