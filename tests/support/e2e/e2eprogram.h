#pragma once

// The built program as a person meets it, for end-to-end tests: the stand-in server, a real window manager (openbox,
// and on request the xcompmgr compositor and a tray host) on the test's private X display, and Quorvane started from
// a program folder of its own the way scripts/run starts it. The test acts only as a person or another program
// does (xdotool's pointer and keys, command-line links, second copies) and judges from captures of the whole screen
// and from the program's log, never by calling into the program.
#include "serverprocess.h"

#include <QImage>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <functional>

namespace qv_e2e {

// A visible top-level window of the program, in screen coordinates (without the window manager's frame).
struct Window
{
    QString id;
    QRect geometry;
};

// What a run's world and desktop hold.
struct Setup
{
    // The world of the engines and the server; empty takes the demo scenario. The demo's server address
    // (http://127.0.0.1:8080) is replaced by this run's server wherever it appears.
    QByteArray scenario;
    // Text replaced in the scenario, in order, before the server and the engines read it (before the server
    // address is put in).
    QVector<QPair<QByteArray, QByteArray>> scenarioEdits;
    // app-config.ini keys set on top of what scripts/run sets (a key not in the file is added).
    QMap<QString, QString> appConfig;
    bool windowManager = true; // openbox, or the one QV_E2E_WINDOW_MANAGER names
    // The window manager by its program's name: "openbox", "xfwm4" (with its compositor), "metacity", "mutter"
    // (on X11) or "kwin_x11"; the last three and xfwm4 under a private D-Bus session, as a desktop gives them one.
    // Empty takes QV_E2E_WINDOW_MANAGER, and openbox without it.
    QString windowManagerName;
    bool compositor = false; // xcompmgr, after the window manager
    bool tray = false;       // a tray host (trayer) that holds the system tray selection
    // The server's control key, as a person sets QV_SERVER_CONTROL_KEY for scripts/run; empty leaves its control
    // interface off.
    QByteArray serverControlKey;

    // Leaves the weekly review's banner, vote and check-in out of the demo scenario (they have tests of their own;
    // elsewhere they only stand over the tool bar); the recording starts where the check-in was.
    void withoutMeetingInterruptions();
};

class E2eProgram
{
public:
    // How long a wait for what the program does may take: a loaded CI machine starts Qt WebEngine and the engines
    // slowly, an instrumented build several times slower still.
    static const int kWaitMs = 90000;

    using Setup = qv_e2e::Setup;

    E2eProgram();
    ~E2eProgram();
    E2eProgram(const E2eProgram &) = delete;
    E2eProgram &operator=(const E2eProgram &) = delete;

    // The server, the desktop and the program folder; gives an error text, empty when all is ready. The program
    // itself starts with launch().
    QString start(const Setup &setup = Setup());
    // Starts the first copy of the program with the arguments; gives an error text, empty when it started.
    QString launch(const QStringList &args = {});
    // Starts the first copy as a browser or a terminal does with a link while the program does not run: xdg-open,
    // which finds the program through the desktop entry installed for the test's user and runs it until it ends.
    // stop() ends the program xdg-open started, and xdg-open with it. Gives an error text, empty when it started.
    QString launchByXdgOpen(const QString &link);
    // Ends the first copy as the desktop's logout would (SIGTERM, which runs the program's exit sequence) and waits;
    // true when it ended by itself.
    bool stop();
    // Starts another copy with the arguments and waits until it ends; gives false when it did not end in time.
    bool runCopy(const QStringList &args, int *exitCode = nullptr, QString *output = nullptr);
    // Opens a link the way a browser or a terminal does: xdg-open, which finds the program through its desktop
    // entry. Waits for xdg-open itself to end; gives false when it failed.
    bool xdgOpen(const QString &link, QString *output = nullptr);

    QProcess &first() { return m_first; }
    // The first copy's process id (the program's, also when xdg-open started it); 0 when it does not run.
    qint64 programProcessId() const;
    ServerProcess &server() { return m_server; }
    // Ends the stand-in server as an outage would (the program keeps running); true when it ended.
    bool stopServer();
    // Starts the stand-in server again where it was: the same ports, test CA and scenario. Gives an error text,
    // empty when it answers again.
    QString restartServer();
    // The program's folder (the program, its settings and links to the build's program files).
    QString folder() const { return m_dir.path(); }
    QString programPath() const;
    QString scenarioPath() const;
    QProcessEnvironment environment() const;

    // Everything the program has logged so far (its log files and the first copy's output).
    QString log() const;
    int logCount(const QString &text) const { return log().count(text); }
    int logCount(const QRegularExpression &re) const { return log().count(re); }
    // The window manager's last decision of which main window shows: "login", "home", "meeting", "none", or empty
    // before the first one.
    QString shownMainWindow() const;

    // The first copy's visible top-level windows larger than 50 x 50 (or than the given side), largest first.
    QVector<Window> windows(int smallerSide = 50) const;
    QString describeWindows() const;
    // The program's shown windows that the window manager lists (in task bars, switchers, window lists) under a
    // name that says nothing of them: none, a form builder's default ("Dialog", "Form") or a class name
    // ("CChatDlg"). Each as "id: \"name\""; empty when every listed window carries a real name. When the list
    // holds none of the program's shown windows, says so instead, as then no name was judged.
    QString windowsNamedByPlaceholders() const;

    // The whole screen as a person sees it, and a part of it.
    QImage screen() const;
    QImage picture(const QRect &area) const;
    QImage picture(const Window &w) const { return picture(w.geometry); }
    // The whole desktop over every screen (the virtual desktop's area), and its part over one screen.
    QImage desktop() const;
    static QRect desktopArea();
    // Saves the screen in the test's home folder and gives the file's path, for a failure's message.
    QString keepScreen(const QString &name) const;

    // The pointer and the keyboard. Window coordinates are relative to the window's top-left corner.
    void click(const Window &w, int x, int y, int button = 1) const;
    void clickAt(const QPoint &screenPoint, int button = 1) const;
    void moveTo(const QPoint &screenPoint) const;
    // The pointer glides over the window from one point to another as a hand moves it: many small steps a few
    // hundredths of a second apart, not one jump.
    void glide(const Window &w, const QPoint &from, const QPoint &to) const;
    // A stroke of the left button along the points (screen coordinates): pressed at the first, released at the last.
    void drag(const QVector<QPoint> &path) const;
    void type(const Window &w, const QString &text) const;
    void key(const Window &w, const QString &keys) const;

    // The roads most tests travel first or last, as a person travels them. Each gives an error text (with a kept
    // screen's path where the screen tells more), empty when it went well.
    // Signs in on the login window's account page with the keyboard, and waits for the home window's meetings page.
    QString signIn(const QString &account, const QString &password);
    // The same where the login window starts on its account page (a deployment whose settings skip the options
    // page, e.g. SpecificToolbar4Tarn).
    QString signInOnAccountPage(const QString &account, const QString &password);
    // start(), launch() and signIn() in a row, with the demo account unless another is given.
    QString startSignedIn(const Setup &setup, const QString &account = QStringLiteral("demo.user"),
                          const QString &password = QStringLiteral("demo-only-pass-1"));
    // From the login window's options page: "Join", the number, Tab, the name, Enter: joins without signing in and
    // waits for the meeting window.
    QString joinAsGuest(const QString &number, const QString &name);
    // From the home window's meetings page: "Join by number", the number (with "*password"), Enter; waits for the
    // meeting window.
    QString joinByNumber(const QString &numberAndPassword);
    // Moves the pointer over the meeting as a hand does, which brings its tool bar and title bar up for a while.
    void showMeetingBars(const Window &meeting) const;
    // Hangs up through the meeting's tool bar and the question that follows, and waits for the main window that
    // comes back: "home" signed in, "login" for a guest who joined without signing in.
    QString leaveMeeting(const QString &backTo = QStringLiteral("home"));
    // The meetings page's "Join by number" button (its middle in window coordinates), once the page shows it.
    bool findJoinByNumber(const Window &page, QPoint *middle) const;
    // A visible window of the program that is not in the list taken before (the largest such), if any.
    bool newWindow(const QVector<Window> &before, Window *opened) const;
    // Every window that opened since the list before was taken, largest first.
    QVector<Window> newWindows(const QVector<Window> &before) const;
    // The largest visible window of the program: the main window that shows.
    Window mainWindow() const;
    // Waits until the window shows a button of the colour and gives its middle (window coordinates), the index-th
    // of such buttons top to bottom.
    bool findButton(const Window &w, QRgb colour, int index, QPoint *middle, int minWidth = 40,
                    int minHeight = 20) const;

    // The colours a person looks for: the blue of the pages' and dialogs' main buttons, the red of the tool bar's
    // "Hang Up" and the red of "Leave" in the question that follows.
    static const QRgb kAccentBlue;
    static const QRgb kHangUpRed;
    // The least width of the red Hang Up button: a muted microphone's mark in a participant's name plate has the
    // same red and would otherwise be taken for it (the plates stand above the bar once the layout has a strip).
    static const int kHangUpMinWidth = 48;
    static const QRgb kLeaveRed;

    static QString xdotool(const QStringList &args);
    // xdotool with what it printed on each channel; true when it succeeded.
    static bool runXdotool(const QStringList &args, QString *output, QString *error = nullptr);
    static bool waitUntil(const std::function<bool()> &condition, int timeoutMs = kWaitMs);
    static bool near(QRgb a, QRgb b, int tolerance = 6);
    // The solid areas of one colour in the picture, at least minWidth x minHeight and at most maxHeight high
    // (buttons; text and thin lines of the same colour are left out), top to bottom, then left to right.
    static QVector<QRect> areasOf(const QImage &image, QRgb colour, int minWidth, int minHeight, int maxHeight = 100);
    // The bounding box of the pixels near a colour inside an area of the picture (empty when there are none): a
    // mark of thin lines, such as an icon, as one box.
    static QRect boxOf(const QImage &picture, QRgb colour, const QRect &area, int tolerance = 40);

    // How many colours cover at least half a percent of the area (sampled every 7 px, low bits ignored). The
    // engines' video shows each participant as stripes of two colours of their own: an area showing video holds
    // several (kVideoColours), a blank window one to three.
    static int distinctColours(const QImage &image, const QRect &area);
    // The percentage of the area's pixels (sampled every step px) for which the test holds.
    static int shareOf(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test, int step = 5);
    static const int kVideoColours = 5;
    // The meeting window's video area on the screen: under its own title strip, above its foot (all of it in
    // full screen).
    static QRect meetingVideoArea(const Window &meeting);

    // Starts the tray host (trayer) on the running desktop, as a panel that comes up late does; gives an error
    // text, empty once it holds the system tray.
    QString startTrayHost();
    // Ends the tray host; true once nothing holds the system tray.
    bool stopTrayHost();
    // Whether something holds the system tray selection of the display (a tray host is running).
    static bool trayHostRunning();
    static bool windowManagerRunning();
    // Whether the window manager has taken the window on (it gave it its WM_STATE).
    static bool managed(const Window &w);

private:
    // Waits, after a join was asked, for the meeting to be joined and its window chosen; an error text (with the
    // screen kept under the name), empty when it was.
    QString joinedMeeting(const QRegularExpression &joined, int before, const QString &shot) const;
    QString startDesktop(const Setup &setup);
    // Waits for the engine and the login window on the page of the given login progress (1 options, 2 account).
    QString waitForLoginPage(int progress, const QString &page, Window *login) const;
    // Types the account and password into the login window's account page and waits for the meetings page.
    QString typeCredentials(const Window &login, const QString &account, const QString &password);
    QString writeProgramFolder(const Setup &setup);
    void endProcess(QProcess &process);
    // The first copy's program when xdg-open started it: SIGTERM to xdg-open's children.
    void terminateOpenedProgram();

    ServerProcess m_server;
    QTemporaryDir m_dir;
    QString m_scenario;
    QProcess m_first;
    bool m_bFirstIsOpener = false; // m_first is xdg-open, the program its child
    QProcess m_windowManager;
    QProcess m_compositor;
    QProcess m_tray;
};

} // namespace qv_e2e
