#include "views/base/cownedwindowstacking.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QExposeEvent>
#include <QHash>
#include <QPair>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace zv_app {
namespace views {

namespace {
const char kStackRank[] = "qvStackRank";
const char kStackFront[] = "qvStackFront";
// When each window was last shown or activated, in turns counted from one.
QHash<const QWindow *, quint64> s_frontTurns;
quint64 s_lastTurn = 0;

void takeTurn(const QWindow *window)
{
    s_frontTurns.insert(window, ++s_lastTurn);
}
} // namespace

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
    // A window manager that moves a window into another layer (full screen and back) restacks the windows it owns
    // in an order of its own, bars under a banner; once it told the new state, the ranked ones are raised again.
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
        QPointer<QWindow> changed = static_cast<QWidget *>(watched)->windowHandle();
        if (changed)
            QTimer::singleShot(0, this, [this, changed]() {
                if (changed)
                    raiseRanked([&changed](const QWindow *owner) {
                        for (; owner; owner = owner->transientParent()) {
                            if (owner == changed)
                                return true;
                        }
                        return false;
                    });
            });
        return false;
    }
    // The window manager raises the window it activates (a click on a floating window, a cell): what is ranked
    // above it under the same owner goes back over it.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->isWindow()) {
        if (const QWindow *activated = static_cast<QWidget *>(watched)->windowHandle())
            takeTurn(activated);
        raiseRanksAbove(static_cast<QWidget *>(watched));
        return false;
    }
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
    takeTurn(window);
    if (!m_watched.contains(window)) {
        m_watched.insert(window);
        connect(window, &QObject::destroyed, this, [this, window]() {
            m_mapped.remove(window);
            m_watched.remove(window);
            s_frontTurns.remove(window);
        });
    }
    onMapped(window);
    raiseRankedSiblings(window);
    return false;
}

void COwnedWindowStacking::keepAboveSiblings(QWidget *widget, int rank)
{
    if (widget)
        widget->setProperty(kStackRank, rank);
}

void COwnedWindowStacking::keepInFront(QWidget *widget)
{
    if (widget)
        widget->setProperty(kStackFront, true);
}

void COwnedWindowStacking::raiseRankedSiblings(QWindow *mapped)
{
    // A window mapped anew goes on top of its owner's windows, or (a window manager keeping the focused window in
    // front) just above the owner: either way not where the ranked ones must stand.
    const QWindow *owner = mapped->transientParent();
    if (owner)
        raiseRanked([owner](const QWindow *o) { return o == owner; });
}

void COwnedWindowStacking::raiseRanksAbove(QWidget *widget)
{
    if (!widget || !QX11Info::isPlatformX11() || !QX11Info::connection())
        return;
    // The window manager raises a window's owners with it: at each level up, what is ranked over the window (or
    // its owner) under the same owner goes back over it.
    const QList<QWidget *> all = QApplication::topLevelWidgets();
    const auto rankOf = [&all](const QWindow *window) {
        for (const QWidget *w : all) {
            if (w->windowHandle() == window)
                return w->property(kStackRank).toInt();
        }
        return 0;
    };
    for (const QWindow *window = widget->windowHandle(); window && window->transientParent();
         window = window->transientParent()) {
        const QWindow *owner = window->transientParent();
        raiseRanked([owner](const QWindow *o) { return o == owner; }, rankOf(window));
    }
}

namespace {

// A window the user works in over the meeting (a dialog, a tool window, a menu of a bar), as against the surfaces
// laid over the video (bars, covers, name plates, floating video), which are splash windows.
bool isFrontWindow(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Dialog || type == Qt::Tool || (type == Qt::Window && widget->parentWidget());
}

} // namespace

void COwnedWindowStacking::raiseRanked(const std::function<bool(const QWindow *owner)> &ownedBy, int floor)
{
    QVector<QPair<int, QWindow *>> ranked;
    QVector<QWidget *> front;
    const QList<QWidget *> all = QApplication::topLevelWidgets();
    for (QWidget *widget : all) {
        QWindow *window = widget->windowHandle();
        if (!window || !window->handle() || !widget->isVisible())
            continue;
        const int rank = widget->property(kStackRank).toInt();
        if (rank > floor && ownedBy(window->transientParent()))
            ranked.append({rank, window});
    }
    // The windows the user works in go back over the ranked ones and over whatever raised itself among the
    // windows of the same owner (a floating video, a cover): those owned with the ranked ones, and the menus and
    // windows of the ranked ones themselves (a bar's menu). A window that owns others (a video window under its
    // bars) is a surface, whatever its type.
    QSet<const QWindow *> owners;
    for (const QWidget *widget : all) {
        if (widget->isVisible() && widget->windowHandle() && widget->windowHandle()->transientParent())
            owners.insert(widget->windowHandle()->transientParent());
    }
    for (QWidget *widget : all) {
        QWindow *window = widget->windowHandle();
        if (!window || !window->handle() || !widget->isVisible())
            continue;
        if (!widget->property(kStackFront).toBool() && (!isFrontWindow(widget) || owners.contains(window)))
            continue;
        const QWindow *owner = window->transientParent();
        const bool ofRanked = std::any_of(ranked.cbegin(), ranked.cend(),
                                          [owner](const QPair<int, QWindow *> &r) { return r.second == owner; });
        if (ofRanked || ownedBy(owner))
            front.append(widget);
    }
    if (ranked.isEmpty() && front.isEmpty())
        return;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const QPair<int, QWindow *> &a, const QPair<int, QWindow *> &b) { return a.first < b.first; });
    xcb_connection_t *c = QX11Info::connection();
    // Among themselves the front windows stand as the user met them: the one shown or clicked last on top. (The
    // window manager's own order says less: it may map a new window just above its owner, under older ones.)
    std::stable_sort(front.begin(), front.end(), [](const QWidget *a, const QWidget *b) {
        return s_frontTurns.value(a->windowHandle()) < s_frontTurns.value(b->windowHandle());
    });
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    for (const auto &entry : qAsConst(ranked))
        xcb_configure_window(c, static_cast<xcb_window_t>(entry.second->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    for (const QWidget *widget : qAsConst(front))
        xcb_configure_window(c, static_cast<xcb_window_t>(widget->windowHandle()->winId()),
                             XCB_CONFIG_WINDOW_STACK_MODE, &above);
    xcb_flush(c);
}

void COwnedWindowStacking::onMapped(QWindow *owner)
{
    // The windows the newly mapped one owns, and theirs, owners before what they own. Owned means made a window of
    // its own under a parent widget of that window: a dialog without a parent names whichever window was active
    // when it was shown, and is no window's for good.
    const QList<QWidget *> all = QApplication::topLevelWidgets();
    QList<QWindow *> tree{owner};
    for (int i = 0; i < tree.size(); ++i) {
        for (QWidget *widget : all) {
            QWindow *window = widget->windowHandle();
            if (!window || !window->handle() || !widget->isVisible() || !widget->parentWidget() ||
                widget->parentWidget()->window()->windowHandle() != tree.at(i) ||
                window->transientParent() != tree.at(i) || tree.contains(window))
                continue;
            tree << window;
        }
    }
    if (tree.size() == 1)
        return;
    // On the toolkit's own connection, in order with what it does to these windows. Each owned window names its
    // owner again, from the top down (the window manager drops a window's owned windows when that window names a
    // new owner itself); then each owner is raised, from the top down, and the window manager stacks what it owns
    // above it.
    xcb_connection_t *c = QX11Info::connection();
    for (int i = 1; i < tree.size(); ++i) {
        const auto ownerId = static_cast<xcb_window_t>(tree.at(i)->transientParent()->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(tree.at(i)->winId()),
                            XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerId);
    }
    // Under a window manager an owner's raise carries what it owns; without one each window is raised itself.
    const bool carried = windowManagerRuns();
    for (QWindow *window : qAsConst(tree)) {
        const bool owns = std::any_of(tree.cbegin(), tree.cend(),
                                      [window](const QWindow *w) { return w->transientParent() == window; });
        if (carried && !owns)
            continue;
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, static_cast<xcb_window_t>(window->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(c);
    qInfo() << "owner mapped:" << owner << "windows it owns, named and raised again:" << tree.size() - 1;
}

bool COwnedWindowStacking::windowManagerRuns()
{
    xcb_connection_t *c = QX11Info::isPlatformX11() ? QX11Info::connection() : nullptr;
    if (!c)
        return false;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t check = atom ? atom->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(atom);
    if (check == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(QX11Info::appRootWindow()), check, XCB_ATOM_WINDOW, 0, 1),
        nullptr);
    const bool runs = reply && xcb_get_property_value_length(reply) >= 4;
    std::free(reply);
    return runs;
}

} // namespace views
} // namespace zv_app
