#include "views/base/cownedwindowstacking.h"

#include <QDebug>
#include <QEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

namespace zv_app {
namespace views {

void COwnedWindowStacking::install()
{
    static COwnedWindowStacking *installed = nullptr;
    if (installed || !qApp || !QX11Info::isPlatformX11() || !QX11Info::connection())
        return;
    installed = new COwnedWindowStacking;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

bool COwnedWindowStacking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose || !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (window->parent() != nullptr)
        return false;
    // The window system sends an empty exposure when a window is unmapped, and a first non-empty one once it is
    // mapped and managed again.
    if (static_cast<QExposeEvent *>(event)->region().isEmpty()) {
        m_mapped.remove(window);
        return false;
    }
    if (m_mapped.contains(window))
        return false;
    m_mapped.insert(window);
    if (!m_watched.contains(window)) {
        m_watched.insert(window);
        connect(window, &QObject::destroyed, this, [this, window]() {
            m_mapped.remove(window);
            m_watched.remove(window);
        });
    }
    onMapped(window);
    return false;
}

void COwnedWindowStacking::onMapped(QWindow *owner)
{
    QList<QWindow *> owned;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window != owner && window->transientParent() == owner && window->isVisible() && window->handle())
            owned << window;
    }
    // Without a window manager the windows stack as they were mapped: mapping them again puts them above the
    // owner there too.
    if (owned.isEmpty())
        return;
    // On the toolkit's own connection, so the window manager sees the withdrawals after the owner's mapping and
    // before anything the toolkit does next to these windows.
    xcb_connection_t *c = QX11Info::connection();
    for (QWindow *window : qAsConst(owned)) {
        const auto id = static_cast<xcb_window_t>(window->winId());
        xcb_unmap_window(c, id);
        xcb_map_window(c, id);
        // Its exposure comes again once it is managed anew; its own owned windows follow then.
        m_mapped.remove(window);
    }
    xcb_flush(c);
    qInfo() << "owner mapped:" << owner << "owned windows shown before it, mapped again:" << owned.size();
}

} // namespace views
} // namespace zv_app
