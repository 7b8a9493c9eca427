// A remembered sign-in ("Keep me logged in") at the next start of the built program, as a person sees it under a
// window manager: the home window is the first and only main window that comes on screen, the login window never
// shows, not even for a moment; when the remembered sign-in fails (the account's password changed on the server
// meanwhile) the login window comes with the error over it and the home window never shows. Every window the X
// server maps is watched from the launch on, so a window that shows between two captures is seen all the same.
#include "support/e2e/e2eprogram.h"
#include "support/e2e/windowmapwatcher.h"

#include <QFile>
#include <algorithm>
#include <QGuiApplication>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;
using qv_e2e::WindowMapWatcher;

namespace {

const QByteArray kPassword = "demo-only-pass-1";

// The login window (and its loading overlay) stand upright, about 377 x 669 at scale 1.0; the home window lies
// wide, 1028 x 671; the boxes are smaller than either.
bool loginShaped(const QRect &r)
{
    return r.height() >= 500 && r.height() > r.width() * 14 / 10;
}

bool homeShaped(const QRect &r)
{
    return r.width() >= 900 && r.width() > r.height();
}

} // namespace

class TstRememberedSignInE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rememberedSignInShowsOnlyHome();
    void failedRememberedSignInShowsLoginWithItsError();

private:
    // Starts the program again with the watcher listening from before the launch.
    void relaunch();
    QVector<WindowMapWatcher::Mapping> programMappings() const
    {
        return m_watcher.mappingsOf(m_program.programProcessId());
    }

    E2eProgram m_program;
    WindowMapWatcher m_watcher;
};

void TstRememberedSignInE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    // The first start signs in through the login window with "Keep me logged in" as it comes (checked).
    const QString error = m_program.startSignedIn(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstRememberedSignInE2eX11::cleanupTestCase()
{
    m_watcher.stop();
    m_program.stop();
}

void TstRememberedSignInE2eX11::relaunch()
{
    QVERIFY(m_program.stop());
    const QString watching = m_watcher.start();
    QVERIFY2(watching.isEmpty(), qPrintable(watching));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
}

void TstRememberedSignInE2eX11::rememberedSignInShowsOnlyHome()
{
    const int pagesLoaded = m_program.logCount(QStringLiteral("load finished, ok: true , m_webBrowserUrlType: 0"));
    relaunch();
    // The home window comes with its meetings page.
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return m_program.logCount(QStringLiteral("load finished, ok: true , m_webBrowserUrlType: 0")) >
                        pagesLoaded;
             }),
             qPrintable(m_program.keepScreen(QStringLiteral("no-meetings-page"))));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> shown = m_program.windows();
                 return shown.size() == 1 && homeShaped(shown.first().geometry);
             }),
             qPrintable(m_program.describeWindows()));
    m_program.keepScreen(QStringLiteral("remembered-home"));
    const QVector<WindowMapWatcher::Mapping> mapped = programMappings();
    const QString seen = WindowMapWatcher::describe(mapped);
    // The watcher saw the program's home window come...
    QVERIFY2(std::any_of(mapped.cbegin(), mapped.cend(),
                         [](const WindowMapWatcher::Mapping &m) { return homeShaped(m.geometry); }),
             qPrintable(seen));
    // ...and nothing of the login window before it.
    for (const WindowMapWatcher::Mapping &m : mapped)
        QVERIFY2(!loginShaped(m.geometry), qPrintable(QStringLiteral("the login window showed: ") + seen));
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("home"));
}

void TstRememberedSignInE2eX11::failedRememberedSignInShowsLoginWithItsError()
{
    // The server's record of the account has another password now; the keychain still holds the old one.
    QVERIFY(m_program.stop());
    QFile scenario(m_program.scenarioPath());
    QVERIFY(scenario.open(QIODevice::ReadOnly));
    QByteArray world = scenario.readAll();
    scenario.close();
    QVERIFY(world.contains(kPassword));
    world.replace(kPassword, QByteArrayLiteral("changed-elsewhere-2"));
    QVERIFY(scenario.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(scenario.write(world), qint64(world.size()));
    scenario.close();

    const int errors = m_program.logCount(QStringLiteral("Show message for SDK error, type: 2"));
    relaunch();
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return m_program.logCount(QStringLiteral("Show message for SDK error, type: 2")) > errors; }),
             qPrintable(m_program.keepScreen(QStringLiteral("no-error"))));
    // The login window shows, and the error's box stands over it.
    Window login, box;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> shown = m_program.windows();
                 if (shown.size() != 2 || !loginShaped(shown.first().geometry))
                     return false;
                 login = shown.first();
                 box = shown.last();
                 return true;
             }),
             qPrintable(m_program.describeWindows() + QLatin1Char(' ') +
                        m_program.keepScreen(QStringLiteral("failed-sign-in"))));
    m_program.keepScreen(QStringLiteral("failed-sign-in"));
    QVERIFY2(login.geometry.contains(box.geometry.center()), qPrintable(m_program.describeWindows()));
    const QVector<WindowMapWatcher::Mapping> mapped = programMappings();
    const QString seen = WindowMapWatcher::describe(mapped);
    // The login window came on screen before the box, which needs it as the window it stands on.
    int loginAt = -1, boxAt = -1;
    for (int i = 0; i < mapped.size(); ++i) {
        if (loginAt < 0 && loginShaped(mapped.at(i).geometry))
            loginAt = i;
        if (boxAt < 0 && mapped.at(i).geometry.size() == box.geometry.size())
            boxAt = i;
    }
    QVERIFY2(loginAt >= 0 && boxAt >= 0 && loginAt < boxAt, qPrintable(seen));
    for (const WindowMapWatcher::Mapping &m : mapped)
        QVERIFY2(!homeShaped(m.geometry), qPrintable(QStringLiteral("the home window showed: ") + seen));
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("login"));
    // Under the box, the account page waits for the new password.
    const QString progress = m_program.log().section(QStringLiteral("loginProgress:"), -1).section('\n', 0, 0);
    QCOMPARE(progress.trimmed(), QStringLiteral("2"));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstRememberedSignInE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rememberedsignin_e2e_x11.moc"
