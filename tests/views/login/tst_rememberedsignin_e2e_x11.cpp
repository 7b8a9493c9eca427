// A remembered sign-in ("Keep me logged in") at the next start of the built program, as a person sees it under a
// window manager: the home window is the first and only main window that comes on screen, the login window never
// shows, not even for a moment; when the remembered sign-in fails (the account's password changed on the server
// meanwhile) the login window comes with the error over it and the home window never shows. Every window the X
// server maps is watched from the launch on, so a window that shows between two captures is seen all the same.
#include "support/e2e/e2eprogram.h"
#include "support/e2e/windowmapwatcher.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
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

// The login window at scale 1.0 (377 wide): its title bar's settings, minimise and close buttons (28 x 28 each) stand
// at its top-right corner, under the 1 px frame; the home window (1028 wide) has the avatar in the middle of its
// 96 px side bar, 88 px from its top.
const int kLoginWidth = 377;
const int kTitleButton = 28;
// "Log in" on the options page, from the window's top.
const int kLogInButtonY = 449;
const int kHomeWidth = 1028;
const int kAvatarX = 48;
const int kAvatarY = 88;
// The red of "Log Out" in the profile.
const QRgb kLogOutRed = qRgb(0xff, 0x2f, 0x44);

// The share of the area's pixels that are not the white of the window.
int drawnShare(const QImage &image, const QRect &area)
{
    return E2eProgram::shareOf(
        image, area, [](QRgb c) { return qRed(c) < 0xe0 || qGreen(c) < 0xe0 || qBlue(c) < 0xe0; }, 1);
}

} // namespace

class TstRememberedSignInE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rememberedSignInShowsOnlyHome();
    // Log Out from the profile, again and again: the login window comes with its title bar's buttons each time.
    void logOutShowsTheLoginWindowWithItsButtons();
    // A sign-in with a second factor: the page names the number the code goes to, and the code is the one the
    // server's control interface says it sent there.
    void secondFactorSignInWithTheServersCode();
    void failedRememberedSignInShowsLoginWithItsError();

private:
    // From the home window: the avatar, then "Log Out" in the profile; waits for the login window with its title
    // bar's buttons.
    void logOutFromHome(const QString &tag, Window *login);
    // From the login window's options page ("Log in") or its account page: the account and password typed over
    // what the account page holds, and Return.
    void typeSignIn(const Window &login, const QString &account, const QString &password);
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
    // The second factor's code is read from the server's control interface.
    setup.serverControlKey = QByteArrayLiteral("walk-control-key");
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

void TstRememberedSignInE2eX11::logOutFromHome(const QString &tag, Window *login)
{
    Window home;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> shown = m_program.windows();
                 if (shown.size() != 1 || !homeShaped(shown.first().geometry))
                     return false;
                 home = shown.first();
                 return true;
             }),
             qPrintable(m_program.describeWindows()));
    // The avatar opens the profile, whose red "Log Out" signs out.
    const double hs = double(home.geometry.width()) / kHomeWidth;
    m_program.click(home, int(kAvatarX * hs), int(kAvatarY * hs));
    QRect logOut;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> shown = m_program.windows();
                 if (shown.size() != 2)
                     return false;
                 const Window &profile = shown.last();
                 const QImage image = m_program.picture(profile);
                 QRect red;
                 for (int y = 0; y < image.height(); ++y)
                     for (int x = 0; x < image.width(); ++x)
                         if (E2eProgram::near(image.pixel(x, y), kLogOutRed, 24))
                             red |= QRect(x, y, 1, 1);
                 logOut = red.translated(profile.geometry.topLeft());
                 return red.width() >= 20;
             }),
             qPrintable(m_program.describeWindows() + QLatin1Char(' ') +
                        m_program.keepScreen(QStringLiteral("profile") + tag)));
    const int signOuts = m_program.logCount(QStringLiteral("logout in thread:"));
    m_program.clickAt(logOut.center());
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("logout in thread:")) > signOuts; }),
        qPrintable(m_program.keepScreen(QStringLiteral("log-out") + tag)));
    // The login window comes, with its settings, minimise and close buttons drawn in the title bar.
    auto buttonsDrawn = [&]() {
        const QVector<Window> shown = m_program.windows();
        if (shown.size() != 1 || !loginShaped(shown.first().geometry))
            return false;
        *login = shown.first();
        const double s = double(login->geometry.width()) / kLoginWidth;
        const int side = int(kTitleButton * s);
        const QImage bar = m_program.picture(*login);
        for (int i = 1; i <= 3; ++i) {
            const QRect button(bar.width() - 2 - i * side, 1, side, side);
            if (drawnShare(bar, button) < 3)
                return false;
        }
        return true;
    };
    QVERIFY2(E2eProgram::waitUntil(buttonsDrawn),
             qPrintable(m_program.describeWindows() + QLatin1Char(' ') +
                        m_program.keepScreen(QStringLiteral("login-after-log-out") + tag)));
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("login"));
}

void TstRememberedSignInE2eX11::typeSignIn(const Window &login, const QString &account, const QString &password)
{
    // "Log in" on the options page; the account page holds the account already, which the typed one replaces. A
    // sign-in that went through the two-factor page comes back to the account page itself.
    const QString progress = m_program.log().section(QStringLiteral("loginProgress:"), -1).section('\n', 0, 0);
    if (progress.trimmed() != QLatin1String("2")) {
        const double s = double(login.geometry.width()) / kLoginWidth;
        const int accountPages = m_program.logCount(QStringLiteral("loginProgress: 2"));
        m_program.click(login, login.geometry.width() / 2, int(kLogInButtonY * s));
        QVERIFY2(E2eProgram::waitUntil(
                     [&]() { return m_program.logCount(QStringLiteral("loginProgress: 2")) > accountPages; }),
                 qPrintable(m_program.keepScreen(QStringLiteral("no-account-page"))));
    }
    m_program.key(login, QStringLiteral("ctrl+a"));
    m_program.type(login, account);
    m_program.key(login, QStringLiteral("Tab"));
    m_program.key(login, QStringLiteral("ctrl+a"));
    m_program.type(login, password);
    m_program.key(login, QStringLiteral("Return"));
}

void TstRememberedSignInE2eX11::logOutShowsTheLoginWindowWithItsButtons()
{
    for (int round = 1; round <= 3; ++round) {
        const QString tag = QStringLiteral("-%1").arg(round);
        Window login;
        logOutFromHome(tag, &login);
        if (QTest::currentTestFailed())
            return;
        // Signed in again ("Keep me logged in" stays on), the home window comes back for the next round.
        typeSignIn(login, QStringLiteral("demo.user"), QString::fromLatin1(kPassword));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QStringLiteral("home"); }),
                 qPrintable(m_program.keepScreen(QStringLiteral("sign-in-again") + tag)));
    }
}

void TstRememberedSignInE2eX11::secondFactorSignInWithTheServersCode()
{
    Window login;
    logOutFromHome(QStringLiteral("-second-factor"), &login);
    if (QTest::currentTestFailed())
        return;
    const int factorPages = m_program.logCount(QStringLiteral("loginProgress: 12"));
    typeSignIn(login, QStringLiteral("demo.twofactor"), QStringLiteral("demo-only-pass-2"));
    if (QTest::currentTestFailed())
        return;
    // The two-factor page, which names the one number the code goes to: the account's only number.
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("loginProgress: 12")) > factorPages; }),
        qPrintable(m_program.keepScreen(QStringLiteral("no-second-factor-page"))));
    const QRegularExpression named(QStringLiteral("two-factor code goes to \"([^\"]*)\""));
    QRegularExpressionMatch number;
    QVERIFY2(E2eProgram::waitUntil([&]() { return (number = named.match(m_program.log())).hasMatch(); }),
             qPrintable(m_program.keepScreen(QStringLiteral("second-factor-page"))));
    QCOMPARE(number.captured(1), QStringLiteral("139****0002"));

    // "Send Code", the blue link at the right end of the code field: its text alone, inside the field's blue
    // frame when the field has the focus.
    QRect link;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> shown = m_program.windows();
                 if (shown.size() != 1 || !loginShaped(shown.first().geometry))
                     return false;
                 login = shown.first();
                 const QImage page = m_program.picture(login);
                 const QRect right(page.width() / 2, page.height() / 6, page.width() / 2 - 4, page.height() * 2 / 3);
                 const QRect blue = E2eProgram::boxOf(page, E2eProgram::kAccentBlue, right, 40);
                 link = E2eProgram::boxOf(page, E2eProgram::kAccentBlue, blue.adjusted(3, 3, -3, -3), 40);
                 return link.width() >= 20 && link.height() >= 6 && link.height() <= 30;
             }),
             qPrintable(m_program.describeWindows() + QLatin1Char(' ') +
                        m_program.keepScreen(QStringLiteral("no-send-code"))));
    const int sent = m_program.logCount(QStringLiteral("send two-factor code"));
    m_program.click(login, link.center().x(), link.center().y());
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("send two-factor code")) > sent; }),
             qPrintable(m_program.keepScreen(QStringLiteral("send-code"))));

    // As the README tells a user: the server's last code sent to the number the page names.
    TestHttp http;
    QJsonObject code;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 QUrlQuery query;
                 query.addQueryItem(QStringLiteral("phone"), number.captured(1));
                 const TestHttp::Reply r =
                     http.get(m_program.server().http(QStringLiteral("/stub/control/last-code?") +
                                                      query.toString(QUrl::FullyEncoded)),
                              {{QByteArrayLiteral("X-Control-Key"), m_program.server().controlKey()}});
                 code = QJsonDocument::fromJson(r.body).object();
                 return r.status == 200 && !code.value(QStringLiteral("code")).toString().isEmpty();
             }),
             qPrintable(QStringLiteral("the server names no code sent to ") + number.captured(1)));
    QCOMPARE(code.value(QStringLiteral("account")).toString(), QStringLiteral("demo.twofactor"));

    // The code typed into the field (left of the link) and Return: signed in.
    m_program.click(login, login.geometry.width() / 4, link.center().y());
    m_program.type(login, code.value(QStringLiteral("code")).toString());
    m_program.key(login, QStringLiteral("Return"));
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QStringLiteral("home"); }),
             qPrintable(m_program.keepScreen(QStringLiteral("second-factor-sign-in"))));

    // The demo account is the remembered one again for the step after this.
    logOutFromHome(QStringLiteral("-after-second-factor"), &login);
    if (QTest::currentTestFailed())
        return;
    typeSignIn(login, QStringLiteral("demo.user"), QString::fromLatin1(kPassword));
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QStringLiteral("home"); }),
             qPrintable(m_program.keepScreen(QStringLiteral("sign-in-after-second-factor"))));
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
