// The main road with the real program on a real X display, as a person would travel it: Quorvane starts against
// the stand-in server and engines with the demo scenario, the user signs in through the login window with the
// keyboard and mouse, the home window shows, and a meeting link given to a second copy of the program is handed
// to the first one, which joins that meeting. The program is watched through its log and its windows.
#include "serverprocess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <unistd.h>

namespace {

const int kWaitMs = 90000; // a loaded CI machine starts Qt WebEngine and the engines slowly
// The middle of the login window's "Log in" button, from the window's top edge, at scale 1.0: under the title bar
// (1 + 30), the back row (24), the picture (294 + 24) and "Join" (40 + 16). The window is kLoginHeight high at
// scale 1.0 and grows with the screen's scale, which the window's height shows.
const int kLoginButtonY = 449;
const int kLoginHeight = 669;

// Waits, by the clock, until the condition holds (each check runs programs and reads files, so the waits are not
// counted in checks).
bool waitUntil(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, kWaitMs);
}

QString binDir()
{
    return qEnvironmentVariable("QV_BIN_DIR");
}

// Runs xdotool and gives its output; empty when it failed.
QString xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

struct Window
{
    QString id;
    QRect geometry;
};

} // namespace

class TstMainRoadE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signsInAndShowsHome();
    void linkToSecondInstanceJoinsInTheFirst();

private:
    // Everything the first instance has logged so far.
    QString log() const;
    // The visible top-level windows of the first instance, largest first.
    QVector<Window> windows() const;
    // The window manager's last decision: which main window shows ("login", "home", "meeting").
    QString shownMainWindow() const;
    void click(const Window &w, int x, int y) const;
    void type(const Window &w, const QString &text) const;
    void key(const Window &w, const QString &keys) const;
    QProcessEnvironment programEnvironment() const;
    // The first instance's visible windows, for a failure's message.
    QString describeWindows() const;

    ServerProcess m_server;
    QTemporaryDir m_appDir{QDir(binDir()).filePath(QStringLiteral("../e2e-XXXXXX"))};
    QString m_scenario;
    QProcess m_first;
};

QProcessEnvironment TstMainRoadE2eX11::programEnvironment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVSIM_SCENARIO"), m_scenario);
    env.insert(QStringLiteral("ZVSIM_CLOCK"), QStringLiteral("realtime"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LD_LIBRARY_PATH"), binDir());
    return env;
}

void TstMainRoadE2eX11::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QFAIL("xdotool is needed to act as the user (scripts/setup installs it)");
    QVERIFY(m_appDir.isValid());
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    QByteArray scenario = demo.readAll();
    QVERIFY2(m_server.start(scenario, QByteArray()), qPrintable(m_server.errorText()));
    const QByteArray server = m_server.http(QString()).toString(QUrl::StripTrailingSlash).toUtf8();
    scenario.replace("http://127.0.0.1:8080", server);
    m_scenario = m_appDir.filePath(QStringLiteral("scenario.json"));
    QFile world(m_scenario);
    QVERIFY(world.open(QIODevice::WriteOnly));
    world.write(scenario);
    world.close();

    // The program reads its deployment settings and finds its engine library, helpers and resources beside
    // itself: it runs from a folder of its own (a hard link to the built program, or a copy) holding links to
    // everything else of the build's program folder, and the demo settings pointed at this run's server.
    const QString program = m_appDir.filePath(QStringLiteral("Quorvane"));
    const QByteArray source = QFile::encodeName(binDir() + QStringLiteral("/Quorvane"));
    if (::link(source.constData(), QFile::encodeName(program).constData()) != 0)
        QVERIFY(QFile::copy(binDir() + QStringLiteral("/Quorvane"), program));
    const QDir bin(binDir());
    for (const QString &entry : bin.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry != QLatin1String("Quorvane") && entry != QLatin1String("app-config.ini"))
            QVERIFY(QFile::link(bin.absoluteFilePath(entry), m_appDir.filePath(entry)));
    }
    QFile shipped(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/app/files/app-config.ini"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    QByteArray config = shipped.readAll();
    config.replace("http://127.0.0.1:8080", server);
    // The pages' addresses come from the signed-in user's page prefix, as the run script sets them.
    config = QString::fromUtf8(config)
                 .replace(QRegularExpression(QStringLiteral(
                              "(?m)^(ConfInfoAddress|ContactsAddress|ConfManagementAddress|ConfInviteAddress|"
                              "SubConfAddress|RecordControlAddress)=.*$")),
                          QStringLiteral("\\1="))
                 .replace(QRegularExpression(QStringLiteral("(?m)^(EnableSystemTrayIcon|DisableResourceMonitor)=.*$")),
                          QStringLiteral("\\1=false"))
                 .toUtf8();
    config += "ShowLoginWarning=false\n";
    QFile appConfig(m_appDir.filePath(QStringLiteral("app-config.ini")));
    QVERIFY(appConfig.open(QIODevice::WriteOnly));
    appConfig.write(config);
    appConfig.close();

    m_first.setProcessEnvironment(programEnvironment());
    m_first.setProcessChannelMode(QProcess::MergedChannels);
    m_first.setStandardOutputFile(m_appDir.filePath(QStringLiteral("first.out")));
    m_first.start(program, QStringList());
    QVERIFY(m_first.waitForStarted(20000));
}

void TstMainRoadE2eX11::cleanupTestCase()
{
    if (m_first.state() != QProcess::NotRunning) {
        m_first.terminate();
        if (!m_first.waitForFinished(20000)) {
            m_first.kill();
            m_first.waitForFinished(10000);
        }
    }
}

QString TstMainRoadE2eX11::log() const
{
    QString text;
    // The program logs under its data folder, inside the hidden ~/.local: hidden folders are searched too. Only the
    // program's own log is read (Qt WebEngine's storage keeps binary files named *.log).
    QDirIterator it(QDir::homePath(), {QStringLiteral("app.log")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    QFile out(m_appDir.filePath(QStringLiteral("first.out")));
    if (out.open(QIODevice::ReadOnly))
        text += QString::fromUtf8(out.readAll());
    return text;
}

QString TstMainRoadE2eX11::shownMainWindow() const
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

QVector<Window> TstMainRoadE2eX11::windows() const
{
    QVector<Window> found;
    const QString ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(m_first.processId())});
    for (const QString &id : ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString shell = xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
        QRect g;
        for (const QString &line : shell.split(QLatin1Char('\n'))) {
            const QString value = line.section(QLatin1Char('='), 1);
            if (line.startsWith(QLatin1String("X=")))
                g.moveLeft(value.toInt());
            else if (line.startsWith(QLatin1String("Y=")))
                g.moveTop(value.toInt());
            else if (line.startsWith(QLatin1String("WIDTH=")))
                g.setWidth(value.toInt());
            else if (line.startsWith(QLatin1String("HEIGHT=")))
                g.setHeight(value.toInt());
        }
        if (g.width() > 50 && g.height() > 50)
            found.push_back({id, g});
    }
    std::sort(found.begin(), found.end(), [](const Window &a, const Window &b) {
        return a.geometry.width() * a.geometry.height() > b.geometry.width() * b.geometry.height();
    });
    return found;
}

QString TstMainRoadE2eX11::describeWindows() const
{
    QStringList shown;
    for (const Window &w : windows()) {
        const QRect &g = w.geometry;
        shown << QStringLiteral("%1: %2x%3 at %4,%5").arg(w.id).arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
    }
    return QStringLiteral("visible windows: ") + shown.join(QStringLiteral("; "));
}

void TstMainRoadE2eX11::click(const Window &w, int x, int y) const
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), w.id, QString::number(x), QString::number(y),
             QStringLiteral("click"), QStringLiteral("1")});
}

// Keys go where a person's would: to the focused widget of the window that has the keyboard.
void TstMainRoadE2eX11::type(const Window &w, const QString &text) const
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w.id});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void TstMainRoadE2eX11::key(const Window &w, const QString &keys) const
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), w.id});
    xdotool({QStringLiteral("key"), keys});
}

void TstMainRoadE2eX11::signsInAndShowsHome()
{
    // The login window comes up on its options page once the engine has started.
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("init sdk result:")); }));
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: 1")); }));
    // Nothing has been decided since the start: the login window is the one that shows.
    QVERIFY(shownMainWindow().isEmpty() || shownMainWindow() == QLatin1String("login"));
    QVERIFY(waitUntil([&]() { return windows().size() == 1; }));
    const Window login = windows().first();
    const int loginButtonY = kLoginButtonY * login.geometry.height() / kLoginHeight;
    // "Log in" (the lower of the two buttons under the picture) opens the account page; the focus leaves the
    // hidden button for the account field, Tab goes on to the password, whose Enter signs in.
    click(login, login.geometry.width() / 2, loginButtonY);
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: 2")); }));
    type(login, QStringLiteral("demo.user"));
    key(login, QStringLiteral("Tab"));
    type(login, QStringLiteral("demo-only-pass-1"));
    key(login, QStringLiteral("Return"));
    // The home window takes over, larger than the login window, and shows the meetings page.
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("home"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    QVERIFY2(waitUntil([&]() {
                 return windows().size() == 1 && windows().first().geometry.width() > login.geometry.width();
             }),
             qPrintable(describeWindows()));
    // Its meetings page comes from this run's server and finishes loading.
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("load finished, ok: true")); }));
    QVERIFY(log().contains(QStringLiteral("load finished, ok: true , m_webBrowserUrlType: 0")));
}

void TstMainRoadE2eX11::linkToSecondInstanceJoinsInTheFirst()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    QProcess second;
    second.setProcessEnvironment(programEnvironment());
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(m_appDir.filePath(QStringLiteral("Quorvane")),
                 {QStringLiteral("--url=quorvane://127.0.0.1/join?confid=9001002&password=4321")});
    QVERIFY(second.waitForStarted(20000));
    // The second copy hands the link over and ends by itself.
    QVERIFY2(second.waitForFinished(kWaitMs), "the second instance did not end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    // The first one joins the linked meeting with its password and its meeting window replaces the home window.
    QVERIFY(waitUntil(
        [&]() { return log().contains(QRegularExpression(QStringLiteral("setRunningConfId: \"?9001002"))); }));
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("meeting"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("meeting"));
    QVERIFY(m_first.state() == QProcess::Running);
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstMainRoadE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainroad_e2e_x11.moc"
