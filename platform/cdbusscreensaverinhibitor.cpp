/*
 * Asks the desktop's screen saver service over the session bus to hold off, and later lets it run
 * again. inhibit() keeps the cookie the service returns and uninhibit() hands it back, so the two
 * pair up through m_cookie and m_bHeld. Both block the calling thread until the reply or the
 * timeout, and error may be null.
 */
#include "platform/cdbusscreensaverinhibitor.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

namespace zv_app {
namespace platform {

namespace {
const char kService[] = "org.freedesktop.ScreenSaver";
const char kPath[] = "/org/freedesktop/ScreenSaver";
const char kInterface[] = "org.freedesktop.ScreenSaver";
const int kTimeoutMs = 2000;
} // namespace

bool CDBusScreenSaverInhibitor::inhibit(const QString &reason, QString *error)
{
    // One cookie at a time: a second request while held sends nothing, so a single uninhibit()
    // ends it.
    if (m_bHeld)
        return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("no session bus");
        return false;
    }
    const QString app = QCoreApplication::applicationName().isEmpty() ? QStringLiteral("Quorvane")
                                                                      : QCoreApplication::applicationName();
    QDBusMessage msg = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                      QLatin1String(kInterface), QStringLiteral("Inhibit"));
    msg << app << reason;
    QDBusReply<quint32> reply = bus.call(msg, QDBus::Block, kTimeoutMs);
    // Also invalid when the reply carries no quint32; m_bHeld stays false, so a later call tries
    // again.
    if (!reply.isValid()) {
        if (error)
            *error = reply.error().message();
        return false;
    }
    m_cookie = reply.value();
    m_bHeld = true;
    return true;
}

bool CDBusScreenSaverInhibitor::uninhibit(QString *error)
{
    if (!m_bHeld)
        return true;
    // Cleared before the call, so a failed release is not repeated: the next uninhibit() returns
    // true at once and the next inhibit() asks for a new cookie.
    m_bHeld = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        if (error)
            *error = QStringLiteral("no session bus");
        return false;
    }
    QDBusMessage msg = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                                      QLatin1String(kInterface), QStringLiteral("UnInhibit"));
    msg << m_cookie;
    QDBusReply<void> reply = bus.call(msg, QDBus::Block, kTimeoutMs);
    if (!reply.isValid()) {
        if (error)
            *error = reply.error().message();
        return false;
    }
    return true;
}

} // namespace platform
} // namespace zv_app
