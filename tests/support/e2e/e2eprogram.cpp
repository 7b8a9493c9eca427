#include "support/e2e/e2eprogram.h"
#include "support/e2e/xcbatom.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QX11Info>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <csignal>
#include <unistd.h>
#include <xcb/xcb.h>

namespace qv_e2e {

namespace {

QString binDir()
{
    return qEnvironmentVariable("QV_BIN_DIR");
}

QString sourceDir()
{
    return qEnvironmentVariable("QV_SOURCE_DIR");
}

// The middle of the login window's "Log in" button, from the window's top edge, at scale 1.0: under the title bar
// (1 + 30), the back row (24), the picture (294 + 24) and "Join" (40 + 16). The window is kLoginHeight high at
// scale 1.0 and grows with the screen's scale, which the window's height shows.
const int kLoginButtonY = 449;
// "Join" (the upper of the two buttons), at scale 1.0.
const int kLoginJoinY = 393;
const int kLoginHeight = 669;
// The join dialog at scale 1.0: 379 wide, its number field's middle 112 under its top edge (borders 2, close row
// 32, title 30, gap 32, half the 32-high field).
const int kJoinDialogWidth = 379;
const int kJoinNumberY = 112;

// The meetings page's "Join by number": the white button left of "Start now" in the page's heading. The page's
// buttons stand in one row, 32 high, white inside a grey border on the light grey ground; a line through the top
// of their inside, above the label, meets "Join by number" as a run of white.
bool joinByNumberLeftOf(const QImage &image, const QRect &startNow, QPoint *middle)
{
    const int y = startNow.top() + 4;
    int right = -1;
    for (int x = startNow.left() - 1; x >= 0; --x) {
        const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
        if (white && right < 0)
            right = x;
        else if (!white && right >= 0) {
            if (right - x > 40) {
                *middle = QPoint((x + right) / 2, startNow.center().y());
                return true;
            }
            right = -1;
        }
    }
    return false;
}

// The demo's server address, which the scenario and the shipped settings name.
const QByteArray kDemoServer = "http://127.0.0.1:8080";
const QByteArray kDemoSecureServer = "https://127.0.0.1:8443";

bool startHelper(QProcess &process, const QString &program, const QStringList &args, QString *error)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        *error = program + QStringLiteral(" is needed for the desktop (scripts/setup installs it)");
        return false;
    }
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForStarted(10000)) {
        *error = program + QStringLiteral(" did not start");
        return false;
    }
    return true;
}

} // namespace

E2eProgram::E2eProgram()
    : m_dir(QDir(binDir()).filePath(QStringLiteral("../e2e-XXXXXX")))
{
}

E2eProgram::~E2eProgram()
{
    terminateOpenedProgram();
    endProcess(m_first);
    endProcess(m_tray);
    endProcess(m_compositor);
    if (m_windowManager.state() != QProcess::NotRunning) {
        const auto group = static_cast<pid_t>(m_windowManager.processId());
        ::kill(-group, SIGTERM);
        if (!m_windowManager.waitForFinished(10000))
            ::kill(-group, SIGKILL);
        m_windowManager.waitForFinished(10000);
        ::kill(-group, SIGKILL);
    }
}

namespace {

// The processes whose parent is the given one, found in /proc.
QVector<qint64> childrenOf(qint64 parent)
{
    QVector<qint64> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and brackets, the fields after its last ")" do not.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent)
            children.push_back(pid);
    }
    return children;
}

} // namespace

qint64 E2eProgram::programProcessId() const
{
    if (m_first.state() == QProcess::NotRunning)
        return 0;
    if (!m_bFirstIsOpener)
        return m_first.processId();
    // xdg-open runs the program as its child (or grandchild, through a shell) and waits for it; it may run other
    // helpers beside it. The program is the descendant whose executable is this folder's program.
    const QString program = QFileInfo(programPath()).canonicalFilePath();
    QVector<qint64> pending = childrenOf(m_first.processId());
    while (!pending.isEmpty()) {
        const qint64 pid = pending.takeFirst();
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() == program)
            return pid;
        pending += childrenOf(pid);
    }
    return 0;
}

void E2eProgram::terminateOpenedProgram()
{
    if (!m_bFirstIsOpener || m_first.state() == QProcess::NotRunning)
        return;
    for (const qint64 pid : childrenOf(m_first.processId()))
        ::kill(pid_t(pid), SIGTERM);
}

void E2eProgram::endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(10000);
    }
}

QString E2eProgram::start(const Setup &setup)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        return QStringLiteral("xdotool is needed to act as the user (scripts/setup installs it)");
    if (!m_dir.isValid())
        return QStringLiteral("no program folder: ") + m_dir.errorString();
    const QString desktop = startDesktop(setup);
    if (!desktop.isEmpty())
        return desktop;
    return writeProgramFolder(setup);
}

QString E2eProgram::startDesktop(const Setup &setup)
{
    QString error;
    if (setup.windowManager) {
        QString name = setup.windowManagerName;
        if (name.isEmpty())
            name = qEnvironmentVariable("QV_E2E_WINDOW_MANAGER", QStringLiteral("openbox"));
        // Each as its desktop starts it; the managers of the large desktops talk to their session bus.
        const QMap<QString, QStringList> commands = {
            {QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}},
            {QStringLiteral("xfwm4"), {QStringLiteral("--compositor=on")}},
            {QStringLiteral("metacity"), {QStringLiteral("--sm-disable")}},
            {QStringLiteral("mutter"), {QStringLiteral("--x11"), QStringLiteral("--sm-disable")}},
            {QStringLiteral("kwin_x11"), {}},
        };
        if (!commands.contains(name))
            return QStringLiteral("no window manager called ") + name;
        QStringList args = commands.value(name);
        if (QStandardPaths::findExecutable(name).isEmpty())
            return name + QStringLiteral(" is needed for the desktop (scripts/setup installs it)");
        args.prepend(name);
        if (name != QLatin1String("openbox") && name != QLatin1String("metacity"))
            args = QStringList{QStringLiteral("dbus-run-session"), QStringLiteral("--")} + args;
        // In a session of its own (setsid keeps the process id), so that the bus and the helpers the manager
        // starts end with it: nothing of the desktop outlives the test.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        m_windowManager.setProcessEnvironment(env);
        if (!startHelper(m_windowManager, QStringLiteral("setsid"), args, &error))
            return error;
        if (!waitUntil(&E2eProgram::windowManagerRunning, 60000))
            return name + QStringLiteral(" did not take the screen");
    }
    if (setup.compositor && !startHelper(m_compositor, QStringLiteral("xcompmgr"), {QStringLiteral("-n")}, &error))
        return error;
    if (setup.tray)
        return startTrayHost();
    return QString();
}

QString E2eProgram::startTrayHost()
{
    QString error;
    // A panel along the screen's foot that holds only the tray, as a desktop's panel would.
    if (!startHelper(m_tray, QStringLiteral("trayer"),
                     {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                      QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                      QStringLiteral("--height"), QStringLiteral("32"), QStringLiteral("--tint"),
                      QStringLiteral("0x333333"), QStringLiteral("--transparent"), QStringLiteral("true"),
                      QStringLiteral("--alpha"), QStringLiteral("0"), QStringLiteral("--SetDockType"),
                      QStringLiteral("true")},
                     &error))
        return error;
    if (!waitUntil(&E2eProgram::trayHostRunning, 20000))
        return QStringLiteral("the tray host did not take the system tray");
    return QString();
}

bool E2eProgram::stopTrayHost()
{
    endProcess(m_tray);
    return waitUntil([]() { return !trayHostRunning(); }, 20000);
}

QString E2eProgram::writeProgramFolder(const Setup &setup)
{
    QByteArray scenario = setup.scenario;
    if (scenario.isEmpty()) {
        QFile demo(sourceDir() + QStringLiteral("/engines/scenarios/demo.json"));
        if (!demo.open(QIODevice::ReadOnly))
            return QStringLiteral("no demo scenario in ") + sourceDir();
        scenario = demo.readAll();
    }
    // The server and the engines share one world: the edits come first.
    for (const auto &edit : setup.scenarioEdits) {
        if (!scenario.contains(edit.first))
            return QStringLiteral("the scenario has no \"%1\" to replace").arg(QString::fromUtf8(edit.first));
        scenario.replace(edit.first, edit.second);
    }
    if (!m_server.start(scenario, setup.serverControlKey))
        return QStringLiteral("the stand-in server did not start: ") + m_server.errorText();
    const QByteArray server = m_server.http(QString()).toString(QUrl::StripTrailingSlash).toUtf8();
    scenario.replace(kDemoServer, server);
    m_scenario = m_dir.filePath(QStringLiteral("scenario.json"));
    QFile world(m_scenario);
    if (!world.open(QIODevice::WriteOnly) || world.write(scenario) != scenario.size())
        return QStringLiteral("cannot write the scenario");
    world.close();

    // The program finds its settings, engine library, helpers and resources beside itself: a hard link to the
    // built program (or a copy) and links to everything else of the build's program folder.
    const QByteArray source = QFile::encodeName(binDir() + QStringLiteral("/Quorvane"));
    if (::link(source.constData(), QFile::encodeName(programPath()).constData()) != 0 &&
        !QFile::copy(binDir() + QStringLiteral("/Quorvane"), programPath()))
        return QStringLiteral("cannot place the program in ") + folder();
    const QDir bin(binDir());
    for (const QString &entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry == QLatin1String("Quorvane") || entry == QLatin1String("app-config.ini") ||
            entry == QLatin1String("rootca.pem"))
            continue;
        if (!QFile::link(bin.absoluteFilePath(entry), m_dir.filePath(entry)))
            return QStringLiteral("cannot link ") + entry;
    }

    // The settings as scripts/run leaves them: this run's server, its CA as the configured root CA, its update
    // signing key, and the page addresses built from the signed-in user's page prefix.
    if (!QFile::copy(m_server.tlsDir() + QStringLiteral("/ca.pem"), m_dir.filePath(QStringLiteral("rootca.pem"))))
        return QStringLiteral("cannot copy the server's CA");
    QFile signing(m_server.tlsDir() + QStringLiteral("/update-signing.pem"));
    QString updateKey;
    if (signing.open(QIODevice::ReadOnly)) {
        for (const QString &line : QString::fromLatin1(signing.readAll()).split(QLatin1Char('\n'))) {
            if (!line.startsWith(QLatin1String("-----")))
                updateKey += line.trimmed();
        }
    }
    QFile shipped(sourceDir() + QStringLiteral("/app/files/app-config.ini"));
    if (!shipped.open(QIODevice::ReadOnly))
        return QStringLiteral("no shipped app-config.ini");
    QByteArray shippedText = shipped.readAll();
    shippedText.replace(kDemoServer, server);
    shippedText.replace(kDemoSecureServer, m_server.https(QString()).toString(QUrl::StripTrailingSlash).toUtf8());
    QMap<QString, QString> values;
    values.insert(QStringLiteral("SoftwareUpdatePublicKey"), updateKey);
    for (const char *page : {"ConfInfoAddress", "ContactsAddress", "ConfManagementAddress", "ConfInviteAddress",
                             "SubConfAddress", "RecordControlAddress"})
        values.insert(QString::fromLatin1(page), QString());
    for (auto it = setup.appConfig.cbegin(); it != setup.appConfig.cend(); ++it)
        values.insert(it.key(), it.value());
    QStringList lines = QString::fromUtf8(shippedText).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (line.contains(QLatin1Char('=')) && values.contains(key))
            line = key + QLatin1Char('=') + values.take(key);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value();
    QFile appConfig(m_dir.filePath(QStringLiteral("app-config.ini")));
    if (!appConfig.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write app-config.ini");
    appConfig.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return QString();
}

bool E2eProgram::stopServer()
{
    QProcess &server = m_server.process();
    if (server.state() == QProcess::NotRunning)
        return true;
    server.terminate();
    if (server.waitForFinished(20000))
        return true;
    server.kill();
    return server.waitForFinished(10000);
}

QString E2eProgram::restartServer()
{
    const int http = m_server.httpPort();
    const int https = m_server.httpsPort();
    // The scenario as the server read it at the start (its upload folder filled in), from the server's own folder.
    QFile scenario(m_server.folder() + QStringLiteral("/scenario.json"));
    if (!scenario.open(QIODevice::ReadOnly))
        return QStringLiteral("the stand-in server's scenario is gone");
    const QByteArray text = scenario.readAll();
    scenario.close();
    const QByteArray controlKey = m_server.controlKey();
    if (!m_server.start(text, controlKey,
                        {QStringLiteral("--http-port"), QString::number(http), QStringLiteral("--https-port"),
                         QString::number(https)}))
        return QStringLiteral("the stand-in server did not start again: ") + m_server.errorText();
    if (m_server.httpPort() != http || m_server.httpsPort() != https)
        return QStringLiteral("the stand-in server came back on other ports");
    return QString();
}

QString E2eProgram::programPath() const
{
    return m_dir.filePath(QStringLiteral("Quorvane"));
}

QString E2eProgram::scenarioPath() const
{
    return m_scenario;
}

QProcessEnvironment E2eProgram::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVSIM_SCENARIO"), m_scenario);
    env.insert(QStringLiteral("ZVSIM_CLOCK"), QStringLiteral("realtime"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), binDir());
    return env;
}

QString E2eProgram::launch(const QStringList &args)
{
    m_bFirstIsOpener = false;
    m_first.setProcessEnvironment(environment());
    m_first.setWorkingDirectory(folder());
    m_first.setProcessChannelMode(QProcess::MergedChannels);
    m_first.setStandardOutputFile(m_dir.filePath(QStringLiteral("first.out")));
    m_first.start(programPath(), args);
    if (!m_first.waitForStarted(20000))
        return QStringLiteral("the program did not start: ") + m_first.errorString();
    return QString();
}

QString E2eProgram::launchByXdgOpen(const QString &link)
{
    m_bFirstIsOpener = true;
    m_first.setProcessEnvironment(environment());
    m_first.setWorkingDirectory(folder());
    m_first.setProcessChannelMode(QProcess::MergedChannels);
    m_first.setStandardOutputFile(m_dir.filePath(QStringLiteral("first.out")));
    m_first.start(QStringLiteral("xdg-open"), {link});
    if (!m_first.waitForStarted(20000))
        return QStringLiteral("xdg-open did not start: ") + m_first.errorString();
    return QString();
}

bool E2eProgram::stop()
{
    if (m_first.state() == QProcess::NotRunning)
        return true;
    if (m_bFirstIsOpener) {
        // The program ends through its exit sequence; xdg-open, which waited for it, ends after it.
        terminateOpenedProgram();
        if (m_first.waitForFinished(kWaitMs))
            return true;
        m_first.kill();
        m_first.waitForFinished(10000);
        return false;
    }
    m_first.terminate();
    if (m_first.waitForFinished(kWaitMs))
        return true;
    m_first.kill();
    m_first.waitForFinished(10000);
    return false;
}

bool E2eProgram::runCopy(const QStringList &args, int *exitCode, QString *output)
{
    QProcess copy;
    copy.setProcessEnvironment(environment());
    copy.setWorkingDirectory(folder());
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(programPath(), args);
    if (!copy.waitForStarted(20000))
        return false;
    const bool ended = copy.waitForFinished(kWaitMs);
    if (!ended) {
        copy.kill();
        copy.waitForFinished(10000);
    }
    if (output)
        *output = QString::fromUtf8(copy.readAll());
    if (exitCode)
        *exitCode = copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
    return ended;
}

bool E2eProgram::xdgOpen(const QString &link, QString *output)
{
    QProcess open;
    open.setProcessEnvironment(environment());
    open.setProcessChannelMode(QProcess::MergedChannels);
    open.start(QStringLiteral("xdg-open"), {link});
    if (!open.waitForStarted(20000))
        return false;
    const bool ended = open.waitForFinished(kWaitMs);
    if (output)
        *output = QString::fromUtf8(open.readAll());
    return ended && open.exitStatus() == QProcess::NormalExit && open.exitCode() == 0;
}

QString E2eProgram::log() const
{
    QString text;
    // The program logs under its data folder, inside the hidden ~/.local: hidden folders are searched too. Only the
    // program's own logs are read (Qt WebEngine's storage keeps binary files named *.log).
    QDirIterator it(QDir::homePath(), {QStringLiteral("app.log"), QStringLiteral("app-conflict.log")},
                    QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    QFile out(m_dir.filePath(QStringLiteral("first.out")));
    if (out.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(out.readAll());
    return text;
}

QString E2eProgram::shownMainWindow() const
{
    static const QRegularExpression decision(QStringLiteral(
        "bShowLoginDlg: (true|false) , bShowHomeDlg: (true|false) , bShowPeopleLayoutDlg: (true|false)"));
    QString shown;
    QRegularExpressionMatchIterator it = decision.globalMatch(log());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        shown = m.captured(3) == QLatin1String("true")   ? QStringLiteral("meeting")
                : m.captured(2) == QLatin1String("true") ? QStringLiteral("home")
                : m.captured(1) == QLatin1String("true") ? QStringLiteral("login")
                                                         : QStringLiteral("none");
    }
    return shown;
}

QVector<Window> E2eProgram::windows(int smallerSide) const
{
    QVector<Window> found;
    const qint64 pid = programProcessId();
    if (pid == 0)
        return found;
    // A window that goes away while the search looks at it (a loading overlay that hides, a popup that closes)
    // makes xdotool fail with nothing listed: that search is asked again, it says nothing of the windows.
    const QStringList search = {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                QString::number(pid)};
    QString ids;
    for (int attempt = 0; attempt < 10; ++attempt) {
        // No match at all is a failure with nothing on the error channel; an X error says so there.
        QString error;
        if (runXdotool(search, &ids, &error) || error.isEmpty())
            break;
    }
    const QStringList listed = ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QSet<xcb_window_t> program;
    for (const QString &id : listed)
        program.insert(static_cast<xcb_window_t>(id.toULongLong()));
    xcb_connection_t *c = QX11Info::connection();
    const auto named = [c](xcb_window_t window) {
        QByteArray name;
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr);
        if (reply)
            name = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                              xcb_get_property_value_length(reply));
        std::free(reply);
        return name;
    };
    for (const QString &id : listed) {
        // A window is what stands on the screen of its own: a native child drawn inside another window of the
        // program (a widget made native, a video surface) is part of that window, as a person sees it. The meeting
        // window holds its bars, plates, menus and cards in a stage (itself no window to look at): each of those
        // stands on the screen as a window of its own.
        if (c) {
            const auto window = static_cast<xcb_window_t>(id.toULongLong());
            xcb_query_tree_reply_t *tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
            const bool child = tree && program.contains(tree->parent);
            const xcb_window_t parent = tree ? tree->parent : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
            std::free(tree);
            if (child && named(parent) != "meeting stage")
                continue;
        }
        // Where the window's inside stands on the screen, and its size (a window that went meanwhile has none).
        QRect g;
        if (c) {
            const auto window = static_cast<xcb_window_t>(id.toULongLong());
            xcb_get_geometry_reply_t *size = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
            xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
                c, xcb_translate_coordinates(c, window, static_cast<xcb_window_t>(QX11Info::appRootWindow()), 0, 0),
                nullptr);
            if (size && at)
                g = QRect(at->dst_x, at->dst_y, size->width, size->height);
            std::free(size);
            std::free(at);
        }
        if (g.width() > smallerSide && g.height() > smallerSide)
            found.push_back({id, g});
    }
    std::sort(found.begin(), found.end(), [](const Window &a, const Window &b) {
        return a.geometry.width() * a.geometry.height() > b.geometry.width() * b.geometry.height();
    });
    return found;
}

QString E2eProgram::describeWindows() const
{
    QStringList shown;
    for (const Window &w : windows()) {
        const QRect &g = w.geometry;
        shown << QStringLiteral("%1: %2x%3 at %4,%5").arg(w.id).arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
    }
    return QStringLiteral("visible windows: ") + shown.join(QStringLiteral("; "));
}

QString E2eProgram::windowsNamedByPlaceholders() const
{
    // The window manager's list of the windows it manages, in hexadecimal.
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    xprop.waitForFinished(10000);
    QSet<quint64> listed;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    QRegularExpressionMatchIterator it = hex.globalMatch(QString::fromUtf8(xprop.readAllStandardOutput()));
    while (it.hasNext())
        listed.insert(it.next().captured().toULongLong(nullptr, 16));
    static const QRegularExpression placeholder(QStringLiteral("^(|Dialog|Form|Widget|MainWindow|C[A-Z]\\w*)$"));
    QStringList named;
    int seen = 0;
    for (const Window &w : windows(0)) {
        if (!listed.contains(w.id.toULongLong()))
            continue;
        ++seen;
        const QString name = xdotool({QStringLiteral("getwindowname"), w.id}).trimmed();
        if (placeholder.match(name).hasMatch())
            named << QStringLiteral("%1: \"%2\"").arg(w.id, name);
    }
    // A list that could not be read, or that holds none of the program's windows, would let any name pass.
    if (seen == 0)
        return QStringLiteral("none of the program's windows is in the window manager's list (%1 listed; %2)")
            .arg(listed.size())
            .arg(describeWindows());
    return named.join(QStringLiteral(", "));
}

QImage E2eProgram::screen() const
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

QImage E2eProgram::picture(const QRect &area) const
{
    return QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

QRect E2eProgram::desktopArea()
{
    QRect area;
    for (QScreen *screen : QGuiApplication::screens())
        area |= screen->geometry();
    return area;
}

QImage E2eProgram::desktop() const
{
    const QRect area = desktopArea();
    QImage whole(area.size(), QImage::Format_RGB32);
    whole.fill(Qt::black);
    QPainter painter(&whole);
    // Each screen grabs its own part of the root window.
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        painter.drawImage(g.topLeft() - area.topLeft(), screen->grabWindow(0, 0, 0, g.width(), g.height()).toImage());
    }
    return whole;
}

QString E2eProgram::keepScreen(const QString &name) const
{
    const QString path = QDir::home().filePath(name + QStringLiteral(".png"));
    screen().save(path);
    return path;
}

void E2eProgram::click(const Window &w, int x, int y, int button) const
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QString::number(x), QString::number(y),
             QStringLiteral("click"), QString::number(button)});
}

void E2eProgram::clickAt(const QPoint &screenPoint, int button) const
{
    xdotool({QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y()),
             QStringLiteral("click"), QString::number(button)});
}

void E2eProgram::moveTo(const QPoint &screenPoint) const
{
    xdotool({QStringLiteral("mousemove"), QString::number(screenPoint.x()), QString::number(screenPoint.y())});
}

void E2eProgram::glide(const Window &w, const QPoint &from, const QPoint &to) const
{
    // A program that shows something when the pointer moves tells a move from the reports the window system sends
    // while the hand moves; a busy program gets several of them merged into one. A glide of some tenths of a
    // second still leaves it several apart, as a hand does.
    constexpr int kSteps = 10;
    QStringList args;
    for (int step = 0; step <= kSteps; ++step) {
        const QPoint at = from + (to - from) * step / kSteps;
        if (step > 0)
            args << QStringLiteral("sleep") << QStringLiteral("0.04");
        args << QStringLiteral("mousemove") << QStringLiteral("--window") << w.id << QString::number(at.x())
             << QString::number(at.y());
    }
    xdotool(args);
}

void E2eProgram::drag(const QVector<QPoint> &path) const
{
    if (path.isEmpty())
        return;
    QStringList args = {QStringLiteral("mousemove"), QString::number(path.first().x()),
                        QString::number(path.first().y()), QStringLiteral("mousedown"), QStringLiteral("1")};
    // Several moves between the points, as a hand makes them, each a moment after the last.
    QPoint from = path.first();
    for (const QPoint &to : path.mid(1)) {
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + (to - from) * step / 4;
            args << QStringLiteral("sleep") << QStringLiteral("0.02") << QStringLiteral("mousemove")
                 << QString::number(at.x()) << QString::number(at.y());
        }
        from = to;
    }
    args << QStringLiteral("mouseup") << QStringLiteral("1");
    xdotool(args);
}

// Keys go where a person's would: to the focused widget of the window that has the keyboard.
void E2eProgram::type(const Window &w, const QString &text) const
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w.id});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void E2eProgram::key(const Window &w, const QString &keys) const
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w.id});
    xdotool({QStringLiteral("key"), keys});
}

const QRgb E2eProgram::kAccentBlue = qRgb(0x43, 0x81, 0xff);
const QRgb E2eProgram::kHangUpRed = qRgb(0xf3, 0x4d, 0x4d);
const QRgb E2eProgram::kLeaveRed = qRgb(0xff, 0x2f, 0x44);

Window E2eProgram::mainWindow() const
{
    const QVector<Window> shown = windows();
    return shown.isEmpty() ? Window() : shown.first();
}

bool E2eProgram::findButton(const Window &w, QRgb colour, int index, QPoint *middle, int minWidth, int minHeight) const
{
    // The pointer rests in the window's corner, off every button: a button under it shows another colour.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QStringLiteral("3"), QStringLiteral("3")});
    return waitUntil([&]() {
        const QVector<QRect> areas = areasOf(picture(w), colour, minWidth, minHeight);
        if (areas.size() <= index)
            return false;
        *middle = areas.at(index).center();
        return true;
    });
}

bool E2eProgram::findJoinByNumber(const Window &page, QPoint *middle) const
{
    // "Start now" is the first blue button of the page's heading; "Join by number" stands left of it. The page
    // may still be drawing its heading when "Start now" shows.
    xdotool(
        {QStringLiteral("mousemove"), QStringLiteral("--window"), page.id, QStringLiteral("3"), QStringLiteral("3")});
    return waitUntil([&]() {
        const QImage image = picture(page);
        const QVector<QRect> areas = areasOf(image, kAccentBlue, 40, 20);
        return !areas.isEmpty() && joinByNumberLeftOf(image, areas.first(), middle);
    });
}

QString E2eProgram::startSignedIn(const Setup &setup, const QString &account, const QString &password)
{
    QString error = start(setup);
    if (error.isEmpty())
        error = launch();
    return error.isEmpty() ? signIn(account, password) : error;
}

void Setup::withoutMeetingInterruptions()
{
    scenarioEdits.append(
        {QByteArray(R"({"at": 5000, "do": "overlay", "value": "Welcome to the weekly review"},)"), QByteArray()});
    scenarioEdits.append({QByteArray(R"({"at": 15000, "do": "vote", "value": "vote-1"},)"), QByteArray()});
    scenarioEdits.append({QByteArray(R"({"at": 30000, "do": "checkIn", "value": "checkin-1"})"),
                          QByteArray(R"({"at": 30000, "do": "recording", "value": "1"})")});
}

QString E2eProgram::waitForLoginPage(int progress, const QString &page, Window *login) const
{
    // The login window comes up once the engine has started (until then a loading overlay covers it).
    if (!waitUntil([&]() { return log().contains(QStringLiteral("init sdk result:")); }))
        return QStringLiteral("the engine did not start");
    if (!waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: %1").arg(progress)); }))
        return QStringLiteral("the login window's %1 page did not show").arg(page);
    if (!waitUntil([&]() { return windows().size() == 1; }))
        return describeWindows();
    *login = windows().first();
    // A person clicks once the desktop shows the window; a window manager that starts slowly (kwin_x11 with its
    // compositor) takes on a window already mapped late, and a click before it did is lost in its frame's making.
    if (windowManagerRunning() && !waitUntil([&]() { return managed(*login); }))
        return QStringLiteral("the window manager did not take on the login window");
    // And once the screen shows it: a compositing manager shows a window some frames after it took it on. Each
    // page stands on a white ground.
    const auto shown = [&]() {
        const QImage p = picture(*login);
        int white = 0;
        int samples = 0;
        for (int y = 0; y < p.height(); y += 5) {
            for (int x = 0; x < p.width(); x += 5, ++samples)
                white += near(p.pixel(x, y), qRgb(255, 255, 255), 4) ? 1 : 0;
        }
        return samples > 0 && white * 2 > samples;
    };
    if (!waitUntil(shown))
        return QStringLiteral("the login window is not on the screen: ") + keepScreen(QStringLiteral("login-unseen"));
    return QString();
}

bool E2eProgram::managed(const Window &w)
{
    xcb_connection_t *c = QX11Info::connection();
    const xcb_atom_t state = xcbAtom(c, "WM_STATE");
    if (!c || state == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *prop = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w.id.toULong()), state, state, 0, 2), nullptr);
    const bool present = prop && xcb_get_property_value_length(prop) > 0;
    std::free(prop);
    return present;
}

QString E2eProgram::signIn(const QString &account, const QString &password)
{
    Window login;
    const QString error = waitForLoginPage(1, QStringLiteral("options"), &login);
    if (!error.isEmpty())
        return error;
    const int loginButtonY = kLoginButtonY * login.geometry.height() / kLoginHeight;
    // "Log in" (the lower of the two buttons under the picture) opens the account page; the focus leaves the
    // hidden button for the account field, Tab goes on to the password, whose Enter signs in.
    click(login, login.geometry.width() / 2, loginButtonY);
    if (!waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: 2")); }))
        return QStringLiteral("the account page did not show: ") + keepScreen(QStringLiteral("login-options"));
    return typeCredentials(login, account, password);
}

QString E2eProgram::signInOnAccountPage(const QString &account, const QString &password)
{
    Window login;
    const QString error = waitForLoginPage(2, QStringLiteral("account"), &login);
    if (!error.isEmpty())
        return error;
    // The account field has the keyboard: a person types at once.
    return typeCredentials(login, account, password);
}

QString E2eProgram::typeCredentials(const Window &login, const QString &account, const QString &password)
{
    type(login, account);
    key(login, QStringLiteral("Tab"));
    type(login, password);
    key(login, QStringLiteral("Return"));
    // The home window takes over, larger than the login window, and shows the meetings page.
    if (!waitUntil([&]() { return shownMainWindow() == QStringLiteral("home"); }))
        return QStringLiteral("the home window did not take over: ") + keepScreen(QStringLiteral("login"));
    if (!waitUntil(
            [&]() { return windows().size() == 1 && windows().first().geometry.width() > login.geometry.width(); }))
        return describeWindows();
    if (!waitUntil(
            [&]() { return log().contains(QStringLiteral("load finished, ok: true , m_webBrowserUrlType: 0")); }))
        return QStringLiteral("the meetings page did not load: ") + keepScreen(QStringLiteral("home"));
    return QString();
}

QString E2eProgram::joinedMeeting(const QRegularExpression &joined, int before, const QString &shot) const
{
    if (!waitUntil([&]() { return logCount(joined) > before; }))
        return QStringLiteral("the meeting was not joined: ") + keepScreen(shot);
    if (!waitUntil([&]() { return shownMainWindow() == QStringLiteral("meeting"); }))
        return QStringLiteral("the meeting window did not show: ") + keepScreen(shot);
    return QString();
}

QString E2eProgram::joinAsGuest(const QString &number, const QString &name)
{
    Window login;
    const QString shown = waitForLoginPage(1, QStringLiteral("options"), &login);
    if (!shown.isEmpty())
        return shown;
    const QRegularExpression joined(QStringLiteral("setRunningConfId: \"?") + QRegularExpression::escape(number));
    const int before = logCount(joined);
    click(login, login.geometry.width() / 2, kLoginJoinY * login.geometry.height() / kLoginHeight);
    if (!waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: 3")); }))
        return QStringLiteral("the join page did not show: ") + keepScreen(QStringLiteral("login-options"));
    // The number field has the focus; Tab goes on to the name, whose Enter joins.
    type(login, number);
    key(login, QStringLiteral("Tab"));
    type(login, name);
    key(login, QStringLiteral("Return"));
    const QString error = joinedMeeting(joined, before, QStringLiteral("guest-join"));
    if (!error.isEmpty())
        return error;
    // The program decides on the meeting window before the window manager maps it: until then the login window
    // is the largest one shown.
    if (!waitUntil([&]() { return mainWindow().geometry.width() > login.geometry.width(); }))
        return QStringLiteral("the meeting window was not mapped: ") + describeWindows();
    return QString();
}

QString E2eProgram::joinByNumber(const QString &numberAndPassword)
{
    if (shownMainWindow() != QLatin1String("home"))
        return QStringLiteral("not on the home window but ") + shownMainWindow();
    // Only a join after this one's Enter counts: the number may have been joined before.
    const QString number = numberAndPassword.section(QLatin1Char('*'), 0, 0);
    const QRegularExpression joined(QStringLiteral("setRunningConfId: \"?") + QRegularExpression::escape(number));
    const int before = logCount(joined);
    const Window page = mainWindow();
    QPoint joinByNumber;
    if (!findJoinByNumber(page, &joinByNumber))
        return QStringLiteral("no \"Join by number\": ") + keepScreen(QStringLiteral("meetings-page"));
    click(page, joinByNumber.x(), joinByNumber.y());
    // The join dialog opens empty: the number field takes "number*password", Enter joins.
    Window dialog;
    if (!waitUntil([&]() {
            const QVector<Window> shown = windows();
            if (shown.size() != 2)
                return false;
            dialog = shown.last();
            return true;
        }))
        return describeWindows();
    const int scaledNumberY = kJoinNumberY * dialog.geometry.width() / kJoinDialogWidth;
    click(dialog, dialog.geometry.width() / 2, scaledNumberY);
    type(dialog, numberAndPassword);
    key(dialog, QStringLiteral("Return"));
    return joinedMeeting(joined, before, QStringLiteral("join"));
}

void E2eProgram::showMeetingBars(const Window &meeting) const
{
    // Also away from the meeting's middle: the meeting's own windows, a vote or a check-in, may stand there.
    xdotool({QStringLiteral("windowfocus"), meeting.id});
    for (const QPoint &at : {QPoint(meeting.geometry.width() / 2, meeting.geometry.height() / 2),
                             QPoint(60, meeting.geometry.height() - 60),
                             QPoint(meeting.geometry.width() / 3, meeting.geometry.height() - 90)})
        glide(meeting, at, at + QPoint(40, 20));
}

QString E2eProgram::leaveMeeting(const QString &backTo)
{
    if (shownMainWindow() != QLatin1String("meeting"))
        return QStringLiteral("not in a meeting but ") + shownMainWindow();
    // The tool bar shows while the pointer moves over the meeting (also away from its middle: the meeting's own
    // windows, a vote or a check-in, may stand there) and hides again a little later; its red button hangs up.
    // On a loaded machine the tool bar may hide between seeing the button and the click: then again.
    // The meeting window is looked for at each try, as a person looks at the screen: the program decides on it
    // before the window manager maps it, and until then the window it replaces is the largest one shown.
    Window meeting;
    const auto pressHangUp = [&]() {
        meeting = mainWindow();
        showMeetingBars(meeting);
        const QVector<QRect> areas = areasOf(picture(meeting), kHangUpRed, kHangUpMinWidth, 16);
        if (!areas.isEmpty())
            click(meeting, areas.first().center().x(), areas.first().center().y());
    };
    const int asked = logCount(QStringLiteral("slotOnBtnHangupClicked"));
    if (!waitUntil([&]() {
            if (logCount(QStringLiteral("slotOnBtnHangupClicked")) > asked)
                return true;
            pressHangUp();
            return false;
        }))
        return QStringLiteral("Hang Up was not reached: ") + keepScreen(QStringLiteral("meeting"));
    // "Are you sure to leave the meeting?" with its red "Leave". A window that opens after it (the captions, a
    // vote) can cover it; the red button brings it back on top, which is what a person would press.
    const int left = logCount(QStringLiteral("slotOnLeaveConf"));
    int unseen = 0;
    if (!waitUntil([&]() {
            if (logCount(QStringLiteral("slotOnLeaveConf")) > left)
                return true;
            const QVector<QRect> areas = areasOf(picture(meeting), kLeaveRed, 16, 16);
            if (!areas.isEmpty()) {
                unseen = 0;
                click(meeting, areas.first().center().x(), areas.first().center().y());
            } else if (++unseen % 3 == 0) {
                pressHangUp();
            }
            return false;
        }))
        return QStringLiteral("Leave was not reached: ") + keepScreen(QStringLiteral("leave-question"));
    if (!waitUntil([&]() { return shownMainWindow() == backTo; }))
        return QStringLiteral("the %1 window did not come back").arg(backTo);
    // The main window is the one window again.
    if (!waitUntil([&]() { return windows().size() == 1; }))
        return describeWindows();
    return QString();
}

bool E2eProgram::runXdotool(const QStringList &args, QString *output, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    const bool ended = p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit;
    *output = ended ? QString::fromUtf8(p.readAllStandardOutput()).trimmed() : QString();
    if (error)
        *error = ended ? QString::fromUtf8(p.readAllStandardError()).trimmed() : QStringLiteral("xdotool did not end");
    return ended && p.exitCode() == 0;
}

QString E2eProgram::xdotool(const QStringList &args)
{
    QString output;
    return runXdotool(args, &output) ? output : QString();
}

int E2eProgram::distinctColours(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    int samples = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y < inside.bottom(); y += 7) {
        for (int x = inside.left(); x < inside.right(); x += 7) {
            ++counts[image.pixel(x, y) & 0xf0f0f0];
            ++samples;
        }
    }
    int common = 0;
    for (int n : qAsConst(counts)) {
        if (n * 200 >= samples)
            ++common;
    }
    return common;
}

QRect E2eProgram::meetingVideoArea(const Window &meeting)
{
    // The meeting window's own title strip is 41 px high at scale 1.0; the tool bar's foot row 70.
    const bool full = meeting.geometry.size() == QGuiApplication::primaryScreen()->size();
    return meeting.geometry.adjusted(8, full ? 8 : 81, -8, -70);
}

int E2eProgram::shareOf(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &test, int step)
{
    int hits = 0;
    int samples = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); y += step) {
        for (int x = inside.left(); x <= inside.right(); x += step) {
            hits += test(image.pixel(x, y)) ? 1 : 0;
            ++samples;
        }
    }
    return samples ? hits * 100 / samples : 0;
}

bool E2eProgram::newWindow(const QVector<Window> &before, Window *opened) const
{
    const QVector<Window> fresh = newWindows(before);
    if (fresh.isEmpty())
        return false;
    *opened = fresh.first();
    return true;
}

QVector<Window> E2eProgram::newWindows(const QVector<Window> &before) const
{
    // windows() lists the largest first.
    QVector<Window> fresh;
    for (const Window &w : windows()) {
        bool known = false;
        for (const Window &b : before)
            known = known || b.id == w.id;
        if (!known)
            fresh.push_back(w);
    }
    return fresh;
}

bool E2eProgram::waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool E2eProgram::near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QRect E2eProgram::boxOf(const QImage &picture, QRgb colour, const QRect &area, int tolerance)
{
    QRect box;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qAbs(qRed(p) - qRed(colour)) <= tolerance && qAbs(qGreen(p) - qGreen(colour)) <= tolerance &&
                qAbs(qBlue(p) - qBlue(colour)) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QVector<QRect> E2eProgram::areasOf(const QImage &image, QRgb colour, int minWidth, int minHeight, int maxHeight)
{
    const int w = image.width();
    const int h = image.height();
    QVector<char> seen(w * h, 0);
    QVector<QRect> found;
    QVector<QPoint> stack;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !near(image.pixel(x, y), colour))
                continue;
            QRect box(x, y, 1, 1);
            int count = 0;
            stack = {QPoint(x, y)};
            seen[y * w + x] = 1;
            while (!stack.isEmpty()) {
                const QPoint p = stack.takeLast();
                ++count;
                box |= QRect(p, QSize(1, 1));
                const QPoint next[] = {{p.x() + 1, p.y()}, {p.x() - 1, p.y()}, {p.x(), p.y() + 1}, {p.x(), p.y() - 1}};
                for (const QPoint &n : next) {
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h || seen[n.y() * w + n.x()])
                        continue;
                    if (near(image.pixel(n), colour)) {
                        seen[n.y() * w + n.x()] = 1;
                        stack.push_back(n);
                    }
                }
            }
            // A button is mostly its colour, its label takes the rest; a larger area (the home window's coloured
            // menu column) is no button.
            if (box.width() >= minWidth && box.height() >= minHeight && box.height() <= maxHeight &&
                count * 2 >= box.width() * box.height())
                found.push_back(box);
        }
    }
    std::sort(found.begin(), found.end(), [](const QRect &a, const QRect &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return found;
}

bool E2eProgram::windowManagerRunning()
{
    xcb_connection_t *c = QX11Info::connection();
    if (!c)
        return false;
    const xcb_atom_t a = xcbAtom(c, "_NET_SUPPORTING_WM_CHECK");
    if (a == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *prop =
        xcb_get_property_reply(c, xcb_get_property(c, 0, QX11Info::appRootWindow(), a, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool present = prop && xcb_get_property_value_length(prop) > 0;
    std::free(prop);
    return present;
}

bool E2eProgram::trayHostRunning()
{
    xcb_connection_t *c = QX11Info::connection();
    if (!c)
        return false;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(QX11Info::appScreen());
    const xcb_atom_t a = xcbAtom(c, name.constData());
    if (a == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    const bool present = owner && owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    return present;
}

} // namespace qv_e2e
