#include "views/base/cownedwindowstacking.h"

#include "platform/x11/cx11display.h"
#include "platform/x11/cx11stacker.h"

#include <QDebug>
#include <QEvent>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xproto.h>

namespace zv_app {
namespace views {

void COwnedWindowStacking::install()
{
    static COwnedWindowStacking *installed = nullptr;
    if (installed || !qApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    installed = new COwnedWindowStacking;
    if (!installed->m_display->isOpen())
        return;
    installed->setParent(qApp);
    qApp->installEventFilter(installed);
}

COwnedWindowStacking::COwnedWindowStacking()
    : m_display(std::make_unique<platform::CX11Display>())
{
}

COwnedWindowStacking::~COwnedWindowStacking() = default;

bool COwnedWindowStacking::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Expose || !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (window->parent() != nullptr)
        return false;
    const bool exposed = !static_cast<QExposeEvent *>(event)->region().isEmpty();
    if (!exposed) {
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
    if (owned.isEmpty())
        return;
    // Without a window manager the windows stack as they were mapped and owners are nobody's business.
    const uint32_t wmCheck = m_display->atom("_NET_SUPPORTING_WM_CHECK");
    if (wmCheck == 0 || m_display->cardinals(m_display->root(), wmCheck, XCB_ATOM_WINDOW, 1).empty())
        return;
    platform::CX11Stacker stacker(*m_display);
    const auto ownerId = static_cast<uint32_t>(owner->winId());
    for (QWindow *window : owned)
        stacker.setTransientFor(static_cast<uint32_t>(window->winId()), ownerId);
    // On the same connection after the names, so the window manager has them when it restacks the owner with
    // all it owns.
    stacker.raise(ownerId);
    qInfo() << "owner mapped:" << owner << "owned windows shown before it:" << owned.size();
}

} // namespace views
} // namespace zv_app
