/*
 * Holds off the screen saver through an inhibitor object and keeps in one flag whether the saver
 * is allowed. Disabling requests the inhibition and clears the flag, enabling releases it and sets
 * the flag, and a repeated call in the same state only logs.
 */
#include "helpers/cscreensaver.h"

#include "platform/cdbusscreensaverinhibitor.h"

#include <QDebug>

namespace zv_app {
namespace helpers {

// Without an inhibitor passed in, the D-Bus one is created.
CScreenSaver::CScreenSaver(platform::IScreenSaverInhibitor *inhibitor, QObject *parent)
    : QObject(parent),
      m_pInhibitor(inhibitor ? inhibitor : new platform::CDBusScreenSaverInhibitor)
{
}

CScreenSaver::~CScreenSaver()
{
    // The flag is still false when disableScreenSaver had no later enableScreenSaver, so the
    // inhibition is released here.
    if (!m_bIsScreenSaverActive && m_pInhibitor)
        m_pInhibitor->uninhibit(nullptr);
}

void CScreenSaver::disableScreenSaver()
{
    qInfo() << "zv_app::helpers::CScreenSaver::disableScreenSaver";
    if (m_bIsScreenSaverActive) {
        QString error;
        if (!m_pInhibitor->inhibit(QStringLiteral("In a conference"), &error))
            qWarning() << "Failed to inhibit the screen saver:" << error;
        // Cleared even when the request failed, so a further call does not ask again until
        // enableScreenSaver has run.
        m_bIsScreenSaverActive = false;
        qInfo() << "m_bIsScreenSaverActive is set:" << m_bIsScreenSaverActive;
    } else {
        qInfo() << "m_bIsScreenSaverActive has been false";
    }
}

void CScreenSaver::enableScreenSaver()
{
    qInfo() << "zv_app::helpers::CScreenSaver::enableScreenSaver";
    if (m_bIsScreenSaverActive) {
        qInfo() << "m_bIsScreenSaverActive has been true";
    } else {
        QString error;
        if (!m_pInhibitor->uninhibit(&error))
            qWarning() << "Failed to release the screen saver inhibition:" << error;
        m_bIsScreenSaverActive = true;
        qInfo() << "m_bIsScreenSaverActive is set:" << m_bIsScreenSaverActive;
    }
}

bool CScreenSaver::nativeEventFilter(const QByteArray &, void *, long *)
{
    // X11 has no screen-saver command messages to swallow; the inhibition above does the work.
    return false;
}

void CScreenSaver::slotOnInhibitScreenSaver() { }

} // namespace helpers
} // namespace zv_app
