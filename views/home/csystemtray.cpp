/*
 * Keeps a single tray icon behind static functions that share one pointer. Availability is
 * answered by a replaceable probe or by Qt, and the two creating accessors differ in what they do
 * when the answer is no. Menu clicks leave as signals, while call status and language changes both
 * end in retranslate(), which sets the texts from the current state. The object has no parent, so
 * releaseInstance() is what destroys it.
 */
#include "views/home/csystemtray.h"

#include "models/settings/clinguist.h"
#include "models/call/ccallcontroller.h"

#include <QAction>
#include <QDebug>
#include <QGuiApplication>
#include <QMenu>

namespace zv_app {
namespace views {

namespace {
std::function<bool()> &trayProbe()
{
    static std::function<bool()> probe;
    return probe;
}
} // namespace

CSystemTray *CSystemTray::s_pInstance = nullptr;

bool CSystemTray::isTrayAvailable()
{
    if (trayProbe())
        return trayProbe()();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CSystemTray::setTrayAvailableProbe(std::function<bool()> probe)
{
    trayProbe() = std::move(probe);
}

CSystemTray *CSystemTray::instance()
{
    // Availability is asked before the pointer is looked at, so an icon that already exists is
    // still not returned while no tray is there; existingInstance() returns it regardless.
    if (!isTrayAvailable())
        return nullptr;
    if (!s_pInstance)
        s_pInstance = new CSystemTray();
    return s_pInstance;
}

CSystemTray *CSystemTray::instanceAwaitingHost()
{
    if (isTrayAvailable())
        return instance();
    // Qt's X11 icon docks itself when a tray host announces itself later; elsewhere (and with a replaced answer,
    // in tests) no tray comes.
    if (trayProbe() || QGuiApplication::platformName().compare(QLatin1String("xcb"), Qt::CaseInsensitive) != 0)
        return nullptr;
    if (!s_pInstance) {
        qInfo() << "no tray host yet: the tray icon waits for one";
        s_pInstance = new CSystemTray();
    }
    return s_pInstance;
}

CSystemTray *CSystemTray::existingInstance()
{
    return s_pInstance;
}

void CSystemTray::releaseInstance()
{
    delete s_pInstance;
    // Clearing the pointer lets a later instance() create a fresh icon instead of returning a
    // deleted one.
    s_pInstance = nullptr;
}

CSystemTray::CSystemTray()
    : QSystemTrayIcon(nullptr)
{
    m_icon = QIcon(QStringLiteral(":resources/images/logo.ico"));
    if (m_icon.availableSizes().isEmpty())
        m_icon = QIcon(QStringLiteral(":/resources/images/logo_about.svg"));
    setIcon(m_icon);
    m_pActionShowWindow = new QAction(this);
    m_pActionQuit = new QAction(this);
    // A tray icon is no widget and cannot be the menu's parent, and setContextMenu() takes no
    // ownership, so the destructor deletes the menu.
    m_pMenu = new QMenu();
    m_pMenu->addAction(m_pActionShowWindow);
    m_pMenu->addAction(m_pActionQuit);
    setContextMenu(m_pMenu);
    connect(m_pActionShowWindow, &QAction::triggered, this, &CSystemTray::signal_showWindow);
    connect(m_pActionQuit, &QAction::triggered, this, &CSystemTray::signal_quitApp);
    connect(models::CCallController::instance(), &models::CCallController::sigCallStatusChanged, this,
            &CSystemTray::slotOnCallStatusChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CSystemTray::slotOnLanguageChanged);
    retranslate();
}

CSystemTray::~CSystemTray()
{
    delete m_pMenu;
    m_pMenu = nullptr;
}

void CSystemTray::retranslate()
{
    setToolTip(tr("PROD_NAME"));
    m_pActionShowWindow->setText(tr("Show Window"));
    // Read from the controller, not from the signal's argument, so a language change also picks
    // the right label. Both labels trigger the same signal_quitApp().
    m_bInConference = models::CCallController::instance()->isInConference();
    m_pActionQuit->setText(m_bInConference ? tr("Leave Meeting") : tr("Quit"));
}

void CSystemTray::slotOnCallStatusChanged(enums::CallStatus callStatus)
{
    Q_UNUSED(callStatus)
    retranslate();
}

void CSystemTray::slotOnLanguageChanged()
{
    retranslate();
}

} // namespace views
} // namespace zv_app
