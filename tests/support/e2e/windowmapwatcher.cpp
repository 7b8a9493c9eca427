/*
 * Records top-level windows as they are mapped by listening to X events on a private connection.
 * start() selects child events on the root window and launches the thread, run() turns events into
 * entries, and stop() joins that thread before closing the connection. The list of mappings is
 * shared by both threads under the mutex, while the stop flag is atomic. Entries stay readable
 * after stop() and are cleared by the next successful start().
 */
#include "support/e2e/windowmapwatcher.h"
#include "support/e2e/xcbatom.h"

#include <QSet>
#include <QStringList>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <xcb/xcb.h>

namespace qv_e2e {

namespace {

// Gives an empty array when the window is already gone, the property is unset or its type differs.
// The length limit counts 32-bit units, so at most 4096 bytes come back.
QByteArray property(xcb_connection_t *c, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    QByteArray value;
    xcb_get_property_reply_t *reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, type, 0, 1024), nullptr);
    if (reply) {
        // The value's length in bytes, whatever the format.
        value =
            QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

} // namespace

WindowMapWatcher::~WindowMapWatcher()
{
    stop();
}

QString WindowMapWatcher::start()
{
    // Ends an earlier watch first: assigning to a std::thread that is still joinable would
    // terminate the process.
    stop();
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        // xcb hands back a connection object even when connecting failed, and that object must be
        // released too.
        if (c)
            xcb_disconnect(c);
        return QStringLiteral("no X display to watch");
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    // Every window made on the root comes with a CreateNotify, every map of one of its children with a MapNotify.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request waits for the server's answer, so the root is already being watched when
    // start() returns and a window made right after that is not missed.
    xcb_generic_error_t *error =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        std::free(error);
        xcb_disconnect(c);
        return QStringLiteral("the root window's events cannot be watched");
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mappings.clear();
    }
    m_connection = c;
    // Cleared before the thread exists; after an earlier stop() the flag is still true and run()
    // would leave its loop at once.
    m_stop = false;
    m_thread = std::thread([this]() { run(); });
    return QString();
}

void WindowMapWatcher::stop()
{
    if (!m_thread.joinable())
        return;
    // The thread notices the flag after its current poll, which lasts at most 50 ms, and the
    // events already waiting. It uses the connection until it ends, so the join has to come before
    // the disconnect.
    m_stop = true;
    m_thread.join();
    xcb_disconnect(static_cast<xcb_connection_t *>(m_connection));
    m_connection = nullptr;
}

void WindowMapWatcher::run()
{
    auto *c = static_cast<xcb_connection_t *>(m_connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The atoms are created if missing because they are looked up only once: a plain lookup could
    // give XCB_ATOM_NONE, and properties set later under these names would never be read.
    const xcb_atom_t pidAtom = xcbAtom(c, "_NET_WM_PID", true);
    const xcb_atom_t nameAtom = xcbAtom(c, "_NET_WM_NAME", true);
    const xcb_atom_t utf8Atom = xcbAtom(c, "UTF8_STRING", true);
    const auto begun = std::chrono::steady_clock::now();
    // The windows made since the start: each is watched itself, so that its maps are seen also after a window
    // manager has put it into a frame of its own.
    QSet<xcb_window_t> watched;

    auto record = [&](xcb_window_t window) {
        Mapping m;
        m.window = window;
        // The time is taken before the round trips below, so their delay is not counted in it.
        m.atMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begun).count();
        const QByteArray pid = property(c, window, pidAtom, XCB_ATOM_CARDINAL);
        // The property holds a 32-bit number, delivered as four bytes in host order. With fewer
        // bytes the pid stays 0.
        if (pid.size() >= 4) {
            quint32 value = 0;
            std::memcpy(&value, pid.constData(), sizeof value);
            m.pid = value;
        }
        m.title = QString::fromUtf8(property(c, window, nameAtom, utf8Atom));
        if (xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr)) {
            m.geometry = QRect(g->x, g->y, g->width, g->height);
            std::free(g);
        }
        // Locked only for the append, so a reader never waits for the server's replies.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_mappings.push_back(m);
    };

    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (!m_stop && !xcb_connection_has_error(c)) {
        ::poll(&fd, 1, 50);
        while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
            // The top bit marks an event sent by another client, so it is masked off: 0x93 becomes
            // 0x13, which is 19, a MapNotify. Errors arrive here as type 0 and are just freed,
            // such as one for a window destroyed before it could be watched.
            switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event);
                if (created->parent != root)
                    break;
                watched.insert(created->window);
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                // The watch is requested before the map state is asked for: a map that came
                // earlier shows in the state, and a later one arrives as an event.
                xcb_change_window_attributes(c, created->window, XCB_CW_EVENT_MASK, &mask);
                // A window mapped before its watch began is seen here.
                xcb_get_window_attributes_reply_t *attributes =
                    xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, created->window), nullptr);
                if (attributes) {
                    if (attributes->map_state != XCB_MAP_STATE_UNMAPPED)
                        record(created->window);
                    std::free(attributes);
                }
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto *mapped = reinterpret_cast<xcb_map_notify_event_t *>(event);
                // A watched window reports its own maps; the root reports those of the windows made before.
                if (mapped->event == mapped->window || (mapped->event == root && !watched.contains(mapped->window)))
                    record(mapped->window);
                break;
            }
            default:
                break;
            }
            std::free(event);
        }
        xcb_flush(c);
    }
}

QVector<WindowMapWatcher::Mapping> WindowMapWatcher::mappings() const
{
    // The copy shares its data until the thread next appends, so the caller keeps an unchanging
    // snapshot.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mappings;
}

QVector<WindowMapWatcher::Mapping> WindowMapWatcher::mappingsOf(qint64 pid) const
{
    QVector<Mapping> found;
    for (const Mapping &m : mappings()) {
        if (m.pid == pid)
            found.push_back(m);
    }
    return found;
}

QString WindowMapWatcher::describe(const QVector<Mapping> &mappings)
{
    // A window 42 of process 7, sized 300 by 200, titled Log and mapped after 15 ms gives: 0x2a
    // pid 7 300x200 "Log" at 15 ms. No mappings give an empty string.
    QStringList lines;
    for (const Mapping &m : mappings)
        lines << QStringLiteral("0x%1 pid %2 %3x%4 \"%5\" at %6 ms")
                     .arg(m.window, 0, 16)
                     .arg(m.pid)
                     .arg(m.geometry.width())
                     .arg(m.geometry.height())
                     .arg(m.title)
                     .arg(m.atMs);
    return lines.join(QStringLiteral("; "));
}

} // namespace qv_e2e
