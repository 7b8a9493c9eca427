// The tray icon of the real program under a real tray host, as a person uses it: Quorvane starts against the stand-in
// server on a desktop with openbox and trayer, and its icon shows in the tray. Closing the login window hides it
// into the tray, and the icon's menu (Show Window) or a click on the icon brings it back; signed in, closing the
// home window hides it the same way. In a meeting the menu's second entry leaves the meeting (after the usual
// question) instead of quitting; outside one it quits, through the program's exit sequence. One start of the
// program walks every path; the icon and the windows are judged from captures of the whole screen. A second start
// without a tray host shows that a host that comes up later still gets the icon.
#include "support/e2e/e2eprogram.h"

#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The logo's blue square, the tray icon's ground.
const QRgb kLogoBlue = qRgb(0x43, 0x81, 0xff);
// The middle of the close button (28 x 28, the title bar's last) from the window's top-right corner.
const int kCloseButtonRight = 17;
const int kCloseButtonTop = 16;

bool waitUntil(const std::function<bool()> &condition)
{
    return E2eProgram::waitUntil(condition);
}

QString xdotool(const QStringList &args)
{
    return E2eProgram::xdotool(args);
}

QRect geometryOf(const QString &id)
{
    QRect g;
    for (const QString &line :
         xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}).split(QLatin1Char('\n'))) {
        const int value = line.section(QLatin1Char('='), 1).toInt();
        if (line.startsWith(QLatin1String("X=")))
            g.moveLeft(value);
        else if (line.startsWith(QLatin1String("Y=")))
            g.moveTop(value);
        else if (line.startsWith(QLatin1String("WIDTH=")))
            g.setWidth(value);
        else if (line.startsWith(QLatin1String("HEIGHT=")))
            g.setHeight(value);
    }
    return g;
}

} // namespace

class TstTrayE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void iconShowsInTheTrayHost();
    void closingTheLoginWindowHidesItIntoTheTray();
    void closingTheHomeWindowHidesItIntoTheTray();
    void inAMeetingTheMenuLeavesTheMeeting();
    void quitEndsTheProgramThroughItsExit();
    // Last, as it starts the program again: a tray host that comes up after the program still gets its icon.
    void iconComesWithALateTrayHost();

private:
    // Where the tray host's panel stands on the screen (empty before it shows).
    QRect trayPanel() const;
    // The icon as the screen shows it: the logo's blue inside the tray host's panel.
    bool iconShown(QRect *icon = nullptr) const;
    // Right-clicks the icon and picks the menu's entry (0 "Show Window", 1 "Quit" or "Leave Meeting").
    void pickFromTrayMenu(int entry);
    // The one visible window of the program, once there is exactly one.
    bool oneWindow(Window *window) const;
    // Closes the window with its own close button.
    void closeWindow(const Window &w) const;

    E2eProgram m_program;
    QRect m_icon;
};

void TstTrayE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.tray = true;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("true"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    // The host's banner runs along the foot of the meeting window; it has tests of its own.
    setup.scenarioEdits.append(qMakePair(
        QByteArray(R"({"at": 5000, "do": "overlay", "value": "Welcome to the weekly review"},)"), QByteArray()));
    // The weekly review's check-in and vote take the focus, and a menu of the tray closes when the focus goes:
    // they would close the menu the walk is reading. They have tests of their own too.
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 30000, "do": "checkIn")"), QByteArray(R"({"at": 9000000, "do": "checkIn")")));
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 15000, "do": "vote")"), QByteArray(R"({"at": 9000000, "do": "vote")")));
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Before the program runs, the tray holds no icon of it.
    QVERIFY2(!iconShown(), qPrintable(m_program.keepScreen(QStringLiteral("tray-before-start"))));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
}

void TstTrayE2eX11::cleanupTestCase()
{
    // The program's log beside the test's pictures, for a failed walk.
    QFile log(QDir::home().filePath(QStringLiteral("program.log")));
    if (log.open(QIODevice::WriteOnly))
        log.write(m_program.log().toUtf8());
    m_program.stop();
}

QRect TstTrayE2eX11::trayPanel() const
{
    QRect panel;
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                                 QStringLiteral("trayer")});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        panel |= geometryOf(id);
    return panel;
}

bool TstTrayE2eX11::iconShown(QRect *icon) const
{
    const QRect panel = trayPanel();
    if (panel.isEmpty())
        return false;
    const QVector<QRect> areas = E2eProgram::areasOf(m_program.picture(panel), kLogoBlue, 8, 8, panel.height());
    if (areas.isEmpty())
        return false;
    if (icon)
        *icon = areas.first().translated(panel.topLeft());
    return true;
}

bool TstTrayE2eX11::oneWindow(Window *window) const
{
    const QVector<Window> shown = m_program.windows();
    if (shown.size() != 1)
        return false;
    *window = shown.first();
    return true;
}

void TstTrayE2eX11::closeWindow(const Window &w) const
{
    // The close button in the top-right corner of the login and home windows' title bars.
    m_program.click(w, w.geometry.width() - kCloseButtonRight, kCloseButtonTop);
}

void TstTrayE2eX11::pickFromTrayMenu(int entry)
{
    QSet<QString> before;
    for (const Window &w : m_program.windows())
        before.insert(w.id);
    // The menu is the window that opens where the icon was clicked (the meeting's own windows may open meanwhile,
    // elsewhere); its two entries share its height.
    // One click, then time for the menu: a second click while a slow menu is still opening lands outside it
    // and closes it again, and the entry is then clicked on nothing. Only a click that opened nothing is repeated.
    Window menu;
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
        m_program.clickAt(m_icon.center(), 3);
        opened = E2eProgram::waitUntil(
            [&]() {
                for (const Window &w : m_program.windows()) {
                    if (!before.contains(w.id) && w.geometry.adjusted(-40, -40, 40, 40).contains(m_icon.center())) {
                        menu = w;
                        return true;
                    }
                }
                return false;
            },
            20000);
    }
    QVERIFY2(opened, qPrintable(m_program.keepScreen(QStringLiteral("tray-menu"))));
    const QRect &g = menu.geometry;
    m_program.clickAt(QPoint(g.center().x(), g.top() + g.height() * (1 + 2 * entry) / 4));
}

void TstTrayE2eX11::iconShowsInTheTrayHost()
{
    QVERIFY(waitUntil([&]() { return m_program.log().contains(QStringLiteral("init sdk result:")); }));
    Window login;
    QVERIFY2(waitUntil([&]() { return oneWindow(&login); }), qPrintable(m_program.describeWindows()));
    QVERIFY2(waitUntil([&]() { return iconShown(&m_icon); }),
             qPrintable(m_program.keepScreen(QStringLiteral("tray-icon"))));
    // An icon, not a stray pixel: the logo's square at the size of the tray's slots.
    QVERIFY2(m_icon.width() >= 12 && m_icon.height() >= 12,
             qPrintable(m_program.keepScreen(QStringLiteral("tray-icon"))));
}

void TstTrayE2eX11::closingTheLoginWindowHidesItIntoTheTray()
{
    Window login;
    QVERIFY(oneWindow(&login));
    // Closed, the login window goes off the screen; the program keeps running and its icon stays.
    closeWindow(login);
    QVERIFY2(waitUntil([&]() { return m_program.windows().isEmpty(); }), qPrintable(m_program.describeWindows()));
    QVERIFY(iconShown());
    QCOMPARE(m_program.first().state(), QProcess::Running);
    QVERIFY(!m_program.log().contains(QStringLiteral("CMainDlgManager::exitApp")));
    // "Show Window" brings it back.
    pickFromTrayMenu(0);
    QVERIFY2(waitUntil([&]() { return oneWindow(&login); }),
             qPrintable(m_program.keepScreen(QStringLiteral("show-window"))));
    // Closed again, a click on the icon brings it back too.
    closeWindow(login);
    QVERIFY2(waitUntil([&]() { return m_program.windows().isEmpty(); }), qPrintable(m_program.describeWindows()));
    m_program.clickAt(m_icon.center());
    QVERIFY2(waitUntil([&]() { return oneWindow(&login); }),
             qPrintable(m_program.keepScreen(QStringLiteral("icon-click"))));
}

void TstTrayE2eX11::closingTheHomeWindowHidesItIntoTheTray()
{
    Window login;
    QVERIFY(oneWindow(&login));
    const QString signedIn = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
    Window home;
    QVERIFY2(waitUntil([&]() { return oneWindow(&home) && home.geometry.width() > login.geometry.width(); }),
             qPrintable(m_program.describeWindows()));
    // Closed while the icon shows, the home window hides without asking whether to quit.
    closeWindow(home);
    QVERIFY2(waitUntil([&]() { return m_program.windows().isEmpty(); }),
             qPrintable(m_program.keepScreen(QStringLiteral("home-closed"))));
    QVERIFY(iconShown());
    QCOMPARE(m_program.first().state(), QProcess::Running);
    pickFromTrayMenu(0);
    Window back;
    // The same window comes back.
    QVERIFY2(waitUntil([&]() { return oneWindow(&back) && back.id == home.id; }),
             qPrintable(m_program.keepScreen(QStringLiteral("home-back")) + QLatin1Char(' ') +
                        m_program.describeWindows() + QStringLiteral(", the home window was ") + home.id));
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("home"));
}

void TstTrayE2eX11::inAMeetingTheMenuLeavesTheMeeting()
{
    Window home;
    QVERIFY(oneWindow(&home));
    const QString joined = m_program.joinByNumber(QStringLiteral("9001001"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    QVERIFY2(waitUntil([&]() { return iconShown(); }),
             qPrintable(m_program.keepScreen(QStringLiteral("meeting-tray"))));
    // A menu closes when another window takes the focus, as the meeting's windows do while they come up: as a
    // person would, the walk goes to the tray once the meeting stands on the screen with the focus.
    QVERIFY2(waitUntil([&]() {
                 const Window meeting = m_program.mainWindow();
                 return meeting.geometry.width() >= 1000 &&
                        xdotool({QStringLiteral("getactivewindow")}).trimmed() == meeting.id;
             }),
             qPrintable(m_program.keepScreen(QStringLiteral("meeting-focus")) + QLatin1Char(' ') +
                        m_program.describeWindows()));

    // In the meeting the menu's second entry asks "Are you sure to leave the meeting?"; its red "Leave" leaves,
    // and the home window returns with the program still running.
    const int left = m_program.logCount(QStringLiteral("slotOnLeaveConf"));
    pickFromTrayMenu(1);
    const bool leaving = waitUntil([&]() {
        if (m_program.logCount(QStringLiteral("slotOnLeaveConf")) > left)
            return true;
        const QVector<QRect> areas = E2eProgram::areasOf(m_program.screen(), E2eProgram::kLeaveRed, 40, 20);
        if (!areas.isEmpty())
            m_program.clickAt(areas.first().center());
        return false;
    });
    QVERIFY2(leaving, qPrintable(m_program.keepScreen(QStringLiteral("leave-question"))));
    QVERIFY(waitUntil([&]() { return m_program.shownMainWindow() == QStringLiteral("home"); }));
    QVERIFY2(waitUntil([&]() { return oneWindow(&home); }), qPrintable(m_program.describeWindows()));
    QCOMPARE(m_program.first().state(), QProcess::Running);
    QVERIFY(!m_program.log().contains(QStringLiteral("CMainDlgManager::exitApp")));
}

void TstTrayE2eX11::quitEndsTheProgramThroughItsExit()
{
    // Outside a meeting the second entry is "Quit": the exit signs out, releases and ends the program by itself.
    pickFromTrayMenu(1);
    QVERIFY2(m_program.first().waitForFinished(E2eProgram::kWaitMs), qPrintable(m_program.describeWindows()));
    QCOMPARE(m_program.first().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.first().exitCode(), 0);
    const QString log = m_program.log();
    const int exit = log.indexOf(QStringLiteral("CMainDlgManager::exitApp"));
    const int logout = log.indexOf(QStringLiteral("logout in thread:"), exit);
    const int release = log.indexOf(QStringLiteral("begin to release resource"), logout);
    const int done = log.indexOf(QStringLiteral("Exit app"), release);
    QVERIFY2(exit >= 0 && logout > exit && release > logout && done > release, qPrintable(log.right(4000)));
    // The icon went with the program.
    QVERIFY2(waitUntil([&]() { return !iconShown(); }), qPrintable(m_program.keepScreen(QStringLiteral("gone"))));
}

void TstTrayE2eX11::iconComesWithALateTrayHost()
{
    // A session that starts its programs before its panel: no tray host runs while the program starts.
    QVERIFY(m_program.stopTrayHost());
    const int started = m_program.logCount(QStringLiteral("init sdk result:"));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
    QVERIFY(waitUntil([&]() { return m_program.logCount(QStringLiteral("init sdk result:")) > started; }));
    Window shown;
    QVERIFY2(waitUntil([&]() { return oneWindow(&shown); }), qPrintable(m_program.describeWindows()));
    QVERIFY(!iconShown());
    // The panel comes up: the icon shows in it without a new start of the program...
    const QString host = m_program.startTrayHost();
    QVERIFY2(host.isEmpty(), qPrintable(host));
    QVERIFY2(waitUntil([&]() { return iconShown(&m_icon); }),
             qPrintable(m_program.keepScreen(QStringLiteral("late-tray-icon"))));
    // ...and works as the icon of a panel that was there first: the window closes into it and comes back.
    closeWindow(shown);
    QVERIFY2(waitUntil([&]() { return m_program.windows().isEmpty(); }), qPrintable(m_program.describeWindows()));
    QCOMPARE(m_program.first().state(), QProcess::Running);
    m_program.clickAt(m_icon.center());
    Window back;
    QVERIFY2(waitUntil([&]() { return oneWindow(&back) && back.id == shown.id; }),
             qPrintable(m_program.keepScreen(QStringLiteral("late-icon-click"))));
}

QTEST_MAIN(TstTrayE2eX11)
#include "tst_tray_e2e_x11.moc"
