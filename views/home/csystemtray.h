#pragma once

#include "models/call/callstatus.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class QMenu;

namespace zv_app {
namespace views {

// The notification-area icon with its two-entry menu. It exists only where the desktop offers a tray; the
// window manager handles its entries and clicks.
class CSystemTray : public QSystemTrayIcon
{
    Q_OBJECT
public:
    // The one tray icon, created without parent on first use; null where the desktop has no tray.
    static CSystemTray *instance();
    // The tray icon also where no tray host runs yet but one may start later (an X11 desktop whose panel comes up
    // after the program): the icon waits and shows once a host takes the tray. Null where none can come.
    static CSystemTray *instanceAwaitingHost();
    // The tray icon if it was created, else null.
    static CSystemTray *existingInstance();
    // Deletes the tray icon and clears the pointer (the exit does this).
    static void releaseInstance();
    // Replaces the desktop's answer to "is there a tray" (tests); an empty function restores it.
    static void setTrayAvailableProbe(std::function<bool()> probe);
    static bool isTrayAvailable();

    bool isInConference() const { return m_bInConference; }
    QMenu *menu() const { return m_pMenu; }
    QAction *showWindowAction() const { return m_pActionShowWindow; }
    QAction *quitAction() const { return m_pActionQuit; }

signals:
    void signal_showWindow();
    void signal_quitApp();

public slots:
    void slotOnCallStatusChanged(enums::CallStatus callStatus);
    void slotOnLanguageChanged();

private:
    CSystemTray();
    ~CSystemTray() override;
    void retranslate();

    QIcon m_icon;
    QMenu *m_pMenu = nullptr;
    QAction *m_pActionShowWindow = nullptr;
    QAction *m_pActionQuit = nullptr;
    bool m_bInConference = false;
    static CSystemTray *s_pInstance;
};

} // namespace views
} // namespace zv_app
