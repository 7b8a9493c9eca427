#include "views/base/cmeetingstage.h"

#include "views/base/cownedwindowstacking.h"
#include "views/base/cpointerpassthrough.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>

namespace zv_app {
namespace views {

namespace {

const char kStageOwnWindow[] = "qvStageOwnWindow";
const char kStageSurface[] = "qvStageSurface";
const char kStageInside[] = "qvStageInside";

QVector<CMeetingStage *> &stages()
{
    static QVector<CMeetingStage *> all;
    return all;
}

// Tool and splash windows lie inside; a window of another kind (a toast that is a tool tip, a tip bubble that is
// a dialog) only when marked so. A question that is a tool tip stays above every window, the vote's too.
bool isStageKind(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return type == Qt::Tool || type == Qt::SplashScreen || window->property(kStageInside).toBool();
}

xcb_atom_t frameExtentsAtom()
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_connection_t *c = QX11Info::connection();
        xcb_intern_atom_reply_t *reply =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof(name) - 1, name), nullptr);
        if (reply)
            atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

quintptr nativeId(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && handle->handle() ? static_cast<quintptr>(handle->winId()) : 0;
}

// Tells the stages when a window inside changed its shape: a window cut to its areas (a status strip, a bar's
// plate) sets a new shape without any event of the toolkit's.
class ShapeNotifyFilter : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t" || m_firstEvent == 0)
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != m_firstEvent + XCB_SHAPE_NOTIFY)
            return false;
        const auto *notify = reinterpret_cast<const xcb_shape_notify_event_t *>(event);
        if (notify->shape_kind != XCB_SHAPE_SK_BOUNDING)
            return false;
        for (CMeetingStage *stage : stages()) {
            for (const QWidget *w : stage->windowsInside()) {
                if (nativeId(w) == notify->affected_window) {
                    QMetaObject::invokeMethod(stage, "updateShape", Qt::QueuedConnection);
                    return false;
                }
            }
        }
        return false;
    }

    static ShapeNotifyFilter *instance()
    {
        static ShapeNotifyFilter *filter = nullptr;
        if (!filter) {
            filter = new ShapeNotifyFilter;
            if (xcb_connection_t *c = QX11Info::connection()) {
                const xcb_query_extension_reply_t *shape = xcb_get_extension_data(c, &xcb_shape_id);
                if (shape && shape->present)
                    filter->m_firstEvent = shape->first_event;
            }
            if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
                dispatcher->installNativeEventFilter(filter);
        }
        return filter;
    }

    void watch(quintptr window) const
    {
        if (m_firstEvent == 0 || window == 0)
            return;
        xcb_shape_select_input(QX11Info::connection(), static_cast<xcb_window_t>(window), 1);
    }

private:
    uint8_t m_firstEvent = 0;
};

} // namespace

CMeetingStage *CMeetingStage::install(QWidget *meetingWindow)
{
    if (!meetingWindow || !QX11Info::isPlatformX11() || !QX11Info::connection())
        return nullptr;
    if (CMeetingStage *existing = meetingWindow->findChild<CMeetingStage *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new CMeetingStage(meetingWindow);
}

CMeetingStage::CMeetingStage(QWidget *meetingWindow)
    : QObject(meetingWindow),
      m_pWindow(meetingWindow)
{
    meetingWindow->winId();
    // The holder lies over the meeting window's inside, cut to the windows shown inside; the stage in it keeps the
    // screen's origin. The toolkit takes the window under the top-level one that holds a window inside for that
    // window's frame when the window manager names none: the holder, at the meeting window's own origin, is that
    // frame, and it adds nothing to where the windows inside stand.
    m_pHolder = new QWindow(meetingWindow->windowHandle());
    m_pHolder->setObjectName(QStringLiteral("meetingStageHolder"));
    // Named, so that a look at the window tree (xwininfo, a test's) tells them apart.
    m_pHolder->setTitle(QStringLiteral("meeting inside"));
    m_pHolder->setFlags(Qt::Widget);
    m_pHolder->setGeometry(QRect(QPoint(0, 0), meetingWindow->size().expandedTo(QSize(1, 1))));
    m_pHolder->create();
    m_pStage = new QWindow(m_pHolder);
    m_pStage->setObjectName(QStringLiteral("meetingStage"));
    m_pStage->setTitle(QStringLiteral("meeting stage"));
    m_pStage->setFlags(Qt::Widget);
    m_origin = meetingWindow->geometry().topLeft();
    m_pStage->setPosition(-m_origin);
    updateSize();
    m_pStage->create();
    m_pStage->show();
    ShapeNotifyFilter::instance();
    stages().append(this);
    if (QGuiApplication::primaryScreen())
        connect(QGuiApplication::primaryScreen(), &QScreen::virtualGeometryChanged, this, &CMeetingStage::updateSize);
    qApp->installEventFilter(this);
    qInfo() << "meeting stage for" << meetingWindow << "window" << m_pStage->winId();
}

CMeetingStage::~CMeetingStage()
{
    stages().removeAll(this);
    // The holder and the stage stay until the meeting window's own window goes, after the widgets inside it: each
    // window inside is the native window of one of its descendants.
}

CMeetingStage *CMeetingStage::stageOf(const QWidget *widget)
{
    if (!widget)
        return nullptr;
    const QWindow *handle = widget->window()->windowHandle();
    for (CMeetingStage *stage : stages()) {
        if (handle && handle->parent() == stage->m_pStage)
            return stage;
    }
    return nullptr;
}

bool CMeetingStage::isInside(const QWidget *widget)
{
    return stageOf(widget) != nullptr;
}

void CMeetingStage::keepOwnWindow(QWidget *widget)
{
    if (widget)
        widget->setProperty(kStageOwnWindow, true);
}

void CMeetingStage::keepInside(QWidget *widget)
{
    if (widget)
        widget->setProperty(kStageInside, true);
}

void CMeetingStage::keepAsSurface(QWidget *widget)
{
    if (widget)
        widget->setProperty(kStageSurface, true);
}

QVector<QWidget *> CMeetingStage::windowsInside() const
{
    QVector<QWidget *> inside;
    for (const QPointer<QWidget> &w : m_order) {
        if (w && w->windowHandle() && w->windowHandle()->parent() == m_pStage)
            inside.append(w.data());
    }
    return inside;
}

void CMeetingStage::updateSize()
{
    // In the root window's coordinates, which start at 0, 0: the stage must reach every point of every screen.
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    const QSize size(qBound(1, desktop.right() + 1, 32767), qBound(1, desktop.bottom() + 1, 32767));
    m_pStage->resize(size);
}

void CMeetingStage::followWindow()
{
    if (!m_pWindow)
        return;
    // Where the toolkit holds the meeting window's inside to be: the windows inside are placed from that (its
    // position plus where each belongs), so the stage lies where the screen's origin is by the same account.
    const QSize size = m_pWindow->size().expandedTo(QSize(1, 1));
    if (m_pHolder->size() != size)
        m_pHolder->resize(size);
    const QPoint origin = m_pWindow->geometry().topLeft();
    if (origin == m_origin)
        return;
    m_origin = origin;
    m_pStage->setPosition(-origin);
    updateShape();
}

bool CMeetingStage::belongsInside(const QWidget *window) const
{
    if (!window->isWindow() || window == m_pWindow || !isStageKind(window) ||
        window->property(kStageOwnWindow).toBool())
        return false;
    // Owned through windows that lie inside too: what a window of its own owns goes with it.
    for (const QWidget *owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == m_pWindow)
            return true;
        if (owner->isWindow() && (!isStageKind(owner) || owner->property(kStageOwnWindow).toBool()))
            return false;
    }
    return false;
}

bool CMeetingStage::ownedFromInside(const QWidget *window) const
{
    for (const QWidget *owner = window->parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner == m_pWindow)
            return true;
    }
    return false;
}

QWidget *CMeetingStage::insideOwner(const QWidget *window) const
{
    for (QWidget *owner = window->parentWidget(); owner && owner != m_pWindow; owner = owner->parentWidget()) {
        if (owner->isWindow() && owner->windowHandle() && owner->windowHandle()->parent() == m_pStage)
            return owner;
    }
    return nullptr;
}

int CMeetingStage::layerOf(const QWidget *window) const
{
    int layer = 0;
    bool surface = window->windowType() == Qt::SplashScreen || window->property(kStageSurface).toBool();
    if (!surface) {
        // A window that owns others inside (a video window under its bars) is a surface, whatever its kind.
        for (const QPointer<QWidget> &other : m_order) {
            if (other && other != window && insideOwner(other) == window) {
                surface = true;
                break;
            }
        }
    }
    if (COwnedWindowStacking::isKeptInFront(window) || !surface)
        layer = kFrontLayer;
    else
        layer = COwnedWindowStacking::rankOf(window);
    if (const QWidget *owner = insideOwner(window))
        layer = qMax(layer, layerOf(owner));
    return layer;
}

void CMeetingStage::adopt(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle) {
        window->winId();
        handle = window->windowHandle();
    }
    if (!handle)
        return;
    if (handle->parent() != m_pStage) {
        // A window inside has no frame: the toolkit places its frame where it places the window.
        const uint32_t noFrame[4] = {0, 0, 0, 0};
        xcb_connection_t *c = QX11Info::connection();
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(nativeId(window)), frameExtentsAtom(),
                            XCB_ATOM_CARDINAL, 32, 4, noFrame);
        // Before the window is mapped: the window manager never sees it.
        handle->setParent(m_pStage);
        ShapeNotifyFilter::instance()->watch(nativeId(window));
        qInfo() << "inside the meeting window:" << window;
    }
    // A window shown goes on top of its layer, as a window manager maps a new window on top.
    m_order.removeAll(window);
    m_order.append(window);
    restack();
    updateShape();
}

void CMeetingStage::release(QWidget *window)
{
    m_order.removeAll(window);
    if (QWindow *handle = window->windowHandle()) {
        if (handle->parent() == m_pStage)
            handle->setParent(nullptr);
    }
    updateShape();
}

QVector<quintptr> CMeetingStage::displayOrder() const
{
    QVector<quintptr> order;
    xcb_connection_t *c = QX11Info::connection();
    xcb_query_tree_reply_t *tree =
        xcb_query_tree_reply(c, xcb_query_tree(c, static_cast<xcb_window_t>(m_pStage->winId())), nullptr);
    if (!tree)
        return order;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
        order.append(children[i]);
    std::free(tree);
    return order;
}

void CMeetingStage::takeOrderFromDisplay()
{
    const QVector<quintptr> shown = displayOrder();
    QVector<QPointer<QWidget>> ordered;
    for (quintptr id : shown) {
        for (const QPointer<QWidget> &w : qAsConst(m_order)) {
            if (w && nativeId(w) == id) {
                ordered.append(w);
                break;
            }
        }
    }
    m_order = ordered;
}

void CMeetingStage::restack()
{
    QVector<QWidget *> order = windowsInside();
    QHash<const QWidget *, int> layers;
    for (const QWidget *w : qAsConst(order))
        layers.insert(w, layerOf(w));
    std::stable_sort(order.begin(), order.end(),
                     [&layers](const QWidget *a, const QWidget *b) { return layers.value(a) < layers.value(b); });
    // Within a layer an owned window stands above its owner.
    for (int pass = 0, moved = 1; moved && pass < order.size(); ++pass) {
        moved = 0;
        for (int i = 0; i < order.size(); ++i) {
            const QWidget *owner = insideOwner(order.at(i));
            const int at = owner ? order.indexOf(const_cast<QWidget *>(owner)) : -1;
            if (at > i) {
                order.move(i, at);
                ++moved;
            }
        }
    }
    m_order.clear();
    QVector<quintptr> wanted;
    for (QWidget *w : qAsConst(order)) {
        m_order.append(w);
        if (const quintptr id = nativeId(w))
            wanted.append(id);
    }
    // Only the windows out of place move, each just above the one it belongs over: a window raised to the top
    // and put back would move the pointer out of and into the windows under it, and a bar that raises itself on
    // the pointer's moves would answer that for ever.
    QVector<quintptr> current;
    for (quintptr id : displayOrder()) {
        if (wanted.contains(id))
            current.append(id);
    }
    if (current == wanted)
        return;
    xcb_connection_t *c = QX11Info::connection();
    for (int i = 0; i < wanted.size(); ++i) {
        if (i < current.size() && current.at(i) == wanted.at(i))
            continue;
        current.removeAll(wanted.at(i));
        current.insert(i, wanted.at(i));
        if (i == 0 && current.size() < 2)
            continue;
        const uint32_t values[2] = {static_cast<uint32_t>(i == 0 ? current.at(1) : wanted.at(i - 1)),
                                    static_cast<uint32_t>(i == 0 ? XCB_STACK_MODE_BELOW : XCB_STACK_MODE_ABOVE)};
        xcb_configure_window(c, static_cast<xcb_window_t>(wanted.at(i)),
                             XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
    }
    xcb_flush(c);
}

void CMeetingStage::scheduleShape()
{
    if (m_bShapePending)
        return;
    m_bShapePending = true;
    QTimer::singleShot(0, this, [this]() {
        m_bShapePending = false;
        updateShape();
    });
}

void CMeetingStage::updateShape()
{
    QRegion shape;
    // What takes the pointer: a window inside that lets it through (a banner) lets it through to the meeting
    // window's own video beneath the holder too, not to the holder.
    QRegion input;
    for (const QWidget *w : windowsInside()) {
        if (!w->isVisible())
            continue;
        const QRect area = w->geometry();
        const QRegion mask = w->mask();
        const QRegion part = mask.isEmpty() ? QRegion(area) : mask.translated(area.topLeft()).intersected(area);
        shape += part;
        if (!CPointerPassThrough::passesThrough(w))
            input += part;
    }
    // In the holder's coordinates, the meeting window's own.
    shape.translate(-m_origin);
    input.translate(-m_origin);
    if (input != m_input || !m_bInputSet) {
        m_input = input;
        m_bInputSet = true;
        QVector<xcb_rectangle_t> rects;
        for (const QRect &r : input)
            rects.append({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()), static_cast<uint16_t>(r.width()),
                          static_cast<uint16_t>(r.height())});
        xcb_shape_rectangles(QX11Info::connection(), XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED,
                             static_cast<xcb_window_t>(m_pHolder->winId()), 0, 0, static_cast<uint32_t>(rects.size()),
                             rects.constData());
    }
    // An empty mask would be no mask at all: with nothing to show the holder is not mapped.
    if (shape.isEmpty()) {
        if (m_bStageShown) {
            m_pHolder->hide();
            m_bStageShown = false;
        }
        m_shape = shape;
        return;
    }
    if (shape != m_shape) {
        m_shape = shape;
        m_pHolder->setMask(shape);
    }
    if (!m_bStageShown) {
        m_pHolder->show();
        m_bStageShown = true;
    }
}

bool CMeetingStage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A widget of the meeting window's own made native later (a renderer's window asks for its ancestors to be)
    // is a window over the holder: the holder goes back on top once it is there.
    if (type == QEvent::ChildAdded && m_pWindow && watched == m_pWindow->windowHandle()) {
        QTimer::singleShot(0, m_pHolder, [holder = m_pHolder]() { holder->raise(); });
        return false;
    }
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::Move && type != QEvent::Resize &&
        type != QEvent::ZOrderChange && type != QEvent::ParentChange)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == m_pWindow) {
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            followWindow();
        // Hidden by the program, not minimised: its parts are shown before it is, so never shown yet is not hidden.
        if (type == QEvent::Show)
            m_bWindowHidden = false;
        else if (type == QEvent::Hide && !event->spontaneous())
            m_bWindowHidden = true;
        return false;
    }
    if (!widget->isWindow())
        return false;
    const bool inside = widget->windowHandle() && widget->windowHandle()->parent() == m_pStage;
    switch (type) {
    case QEvent::Show:
        // While the meeting window is hidden (the user shares the screen) a window first shown from it stays a
        // window of its own, on screen; one inside already (a video cell the engine draws into) stays inside.
        if (belongsInside(widget) && (!m_bWindowHidden || inside)) {
            adopt(widget);
        } else {
            if (inside)
                release(widget);
            // A window of its own owned from inside names the meeting window as its owner: the window manager
            // knows no window inside.
            QWindow *handle = widget->windowHandle();
            if (handle && m_pWindow && ownedFromInside(widget)) {
                QWindow *owner = handle->transientParent();
                if (!owner || owner->parent())
                    handle->setTransientParent(m_pWindow->windowHandle());
            }
        }
        break;
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (inside)
            scheduleShape();
        break;
    case QEvent::ZOrderChange:
        if (inside) {
            takeOrderFromDisplay();
            restack();
        }
        break;
    case QEvent::ParentChange:
        // Made a window of its own again by the toolkit (a new owner or new flags); shown again, it is looked at
        // anew.
        if (!inside && m_order.contains(widget)) {
            m_order.removeAll(widget);
            scheduleShape();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace views
} // namespace zv_app
