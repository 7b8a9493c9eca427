// The server's pages and the names a new user meets outside the meeting, with the real program on a real X display,
// started as scripts/run starts it against a stand-in server on ports other than the shipped settings name: a join
// as a guest from the login window, then a signed-in join, which goes under the account's name and not the
// guest's; the meetings and contacts pages of the server the run started; the language switched in the settings
// while the server is away, after which both pages show the failure page in the new language, and Reload brings
// each back once the server answers again. Acts only through xdotool and judges from the screen and the log.
#include "support/e2e/e2eprogram.h"

#include <QRegularExpression>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

bool waitUntil(const std::function<bool()> &condition)
{
    return E2eProgram::waitUntil(condition);
}

// The home window at scale 1.0 is 1027 wide; its menu (Meetings, Contacts, Settings) stands in the blue column at
// its left, 98 wide. The middles of the menu's entries and of the settings' language box, from the window's corner.
const int kHomeWidth = 1027;
const QPoint kMeetingsEntry(49, 174);
const QPoint kContactsEntry(49, 263);
const QPoint kSettingsEntry(49, 353);
const QPoint kLanguageBox(754, 112);
const int kMenuWidth = 98;
// The login window's "Join a Meeting", above "Log in", at scale 1.0 (the window is 669 high then).
const int kLoginJoinY = 393;
const int kLoginHeight = 669;
// The failure page's Reload button.
const QRgb kReloadRed = qRgb(0xf5, 0x45, 0x2e);

} // namespace

class TstPagesE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signedInJoinAfterGuestJoinTakesTheAccountName();
    void pagesComeFromTheServerTheRunStarted();
    void languageSwitchDuringAnOutageThenReload();

private:
    Window home() const { return m_program.mainWindow(); }
    double homeScale() const { return home().geometry.width() / double(kHomeWidth); }
    void clickHome(const QPoint &atScaleOne) const
    {
        const Window w = home();
        const double s = w.geometry.width() / double(kHomeWidth);
        m_program.click(w, int(atScaleOne.x() * s), int(atScaleOne.y() * s));
    }
    // The page area of the home window: right of the menu.
    QImage pageArea() const
    {
        const Window w = home();
        const int menu = int(kMenuWidth * homeScale()) + 2;
        return m_program.picture(w.geometry.adjusted(menu, 0, 0, 0));
    }
    // The failure page's Reload, in window coordinates, once it shows.
    bool findReload(QPoint *middle) const;
    // A page of the server shows: blue buttons, no Reload.
    bool serverPageShows() const;
    int loadsOfKind(int kind) const
    {
        return m_program.logCount(QStringLiteral("load finished, ok: true , m_webBrowserUrlType: %1").arg(kind));
    }

    E2eProgram m_program;
};

void TstPagesE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    // The meeting's banner runs over the tool bar whose Hang Up the leave looks for.
    setup.scenarioEdits.append(qMakePair(
        QByteArray(R"({"at": 5000, "do": "overlay", "value": "Welcome to the weekly review"},)"), QByteArray()));
    // The weekly review's vote and check-in open windows of their own over the meeting; they have tests of their
    // own, here they come long after the test has left.
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 15000, "do": "vote")"), QByteArray(R"({"at": 1500000, "do": "vote")")));
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 30000, "do": "checkIn")"), QByteArray(R"({"at": 3000000, "do": "checkIn")")));
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The server took free ports, which the shipped settings (8080, 8443) do not name.
    QVERIFY(m_program.server().httpPort() != 8080);
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
}

void TstPagesE2eX11::cleanupTestCase()
{
    m_program.stop();
}

bool TstPagesE2eX11::findReload(QPoint *middle) const
{
    return waitUntil([&]() {
        const QVector<QRect> areas = E2eProgram::areasOf(m_program.picture(home()), kReloadRed, 30, 14);
        if (areas.isEmpty())
            return false;
        *middle = areas.first().center();
        return true;
    });
}

bool TstPagesE2eX11::serverPageShows() const
{
    return waitUntil([&]() {
        const QImage page = pageArea();
        return E2eProgram::areasOf(page, kReloadRed, 30, 14).isEmpty() &&
               E2eProgram::areasOf(page, E2eProgram::kAccentBlue, 30, 16).size() >= 3;
    });
}

void TstPagesE2eX11::signedInJoinAfterGuestJoinTakesTheAccountName()
{
    // The login window's options page, once the engine has started (until then a loading overlay covers it).
    QVERIFY(waitUntil([&]() { return m_program.log().contains(QStringLiteral("init sdk result:")); }));
    QVERIFY(waitUntil([&]() { return m_program.log().contains(QStringLiteral("loginProgress: 1")); }));
    QVERIFY2(waitUntil([&]() { return m_program.windows().size() == 1; }), qPrintable(m_program.describeWindows()));
    const Window login = m_program.windows().first();
    m_program.click(login, login.geometry.width() / 2, kLoginJoinY * login.geometry.height() / kLoginHeight);
    QVERIFY2(waitUntil([&]() { return m_program.log().contains(QStringLiteral("loginProgress: 3")); }),
             qPrintable(m_program.keepScreen(QStringLiteral("login-options"))));
    // The number field has the focus; Tab goes on to the name, whose Enter joins as a guest.
    m_program.type(login, QStringLiteral("9001001"));
    m_program.key(login, QStringLiteral("Tab"));
    m_program.type(login, QStringLiteral("Guest Tester"));
    m_program.key(login, QStringLiteral("Return"));
    QVERIFY2(waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("meeting"); }),
             qPrintable(m_program.keepScreen(QStringLiteral("guest-join"))));
    QVERIFY(m_program.log().contains(QStringLiteral("Join conf -- anonymous")));
    QVERIFY(m_program.log().contains(QStringLiteral("qstrDisplayName: \"Guest Tester\"")));
    QString error = m_program.leaveMeeting(QStringLiteral("login"));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Signed in, the join dialog offers the account's name: the join goes under it, not the guest's.
    const Window back = m_program.windows().first();
    // The back arrow in the login window's corner leads from the join page to the options page.
    m_program.click(back, 27 * back.geometry.width() / 377, 43 * back.geometry.height() / kLoginHeight);
    error = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    static const QRegularExpression signedInJoin(
        QStringLiteral("Join conf, loginStatus: \\d+ qstrConfId: \"9001002\" qstrDisplayName: \"([^\"]*)\""));
    const QRegularExpressionMatch joined = signedInJoin.match(m_program.log());
    QVERIFY2(joined.hasMatch(), qPrintable(m_program.log().right(3000)));
    QCOMPARE(joined.captured(1), QStringLiteral("Demo User"));
    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstPagesE2eX11::pagesComeFromTheServerTheRunStarted()
{
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("home"));
    const QString origin = QStringLiteral("http://127.0.0.1:%1/webapp/#/").arg(m_program.server().httpPort());
    // The meetings page, with its "Join by number".
    QVERIFY(m_program.log().contains(QStringLiteral("GetUrl: \"") + origin + QStringLiteral("conferences?")));
    QPoint joinByNumber;
    QVERIFY2(m_program.findJoinByNumber(home(), &joinByNumber),
             qPrintable(m_program.keepScreen(QStringLiteral("meetings"))));
    // The contacts page, with its Call buttons.
    const int contacts = loadsOfKind(2);
    clickHome(kContactsEntry);
    QVERIFY2(waitUntil([&]() { return loadsOfKind(2) > contacts; }),
             qPrintable(m_program.keepScreen(QStringLiteral("contacts"))));
    QVERIFY(m_program.log().contains(QStringLiteral("GetUrl: \"") + origin + QStringLiteral("contacts?")));
    QVERIFY2(serverPageShows(), qPrintable(m_program.keepScreen(QStringLiteral("contacts"))));
}

void TstPagesE2eX11::languageSwitchDuringAnOutageThenReload()
{
    QVERIFY(m_program.stopServer());
    // Settings, General: the language box, then Chinese (the entry above English).
    const int clicks = m_program.logCount(QStringLiteral("menu item clicked:"));
    clickHome(kSettingsEntry);
    QVERIFY(waitUntil([&]() { return m_program.logCount(QStringLiteral("menu item clicked:")) > clicks; }));
    const int chinese = m_program.logCount(QStringLiteral("lang: ZH_CN"));
    const int reloads = m_program.logCount(QStringLiteral("language changed, load the page again"));
    // The box's list opens under the pointer and has the keyboard: Up, Enter, as a person picks an entry.
    clickHome(kLanguageBox);
    QTest::qWait(500);
    E2eProgram::xdotool({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return")});
    QVERIFY2(waitUntil([&]() { return m_program.logCount(QStringLiteral("lang: ZH_CN")) > chinese; }),
             qPrintable(m_program.keepScreen(QStringLiteral("language"))));
    // Both pages load again in the new language, which fails while the server is away.
    QVERIFY(waitUntil(
        [&]() { return m_program.logCount(QStringLiteral("language changed, load the page again")) >= reloads + 2; }));
    QVERIFY(waitUntil([&]() {
        const QString log = m_program.log();
        return log.contains(QRegularExpression(QStringLiteral("GetUrl: \"[^\"]*conferences\\?[^\"]*lang=cn"))) &&
               log.contains(QRegularExpression(QStringLiteral("GetUrl: \"[^\"]*contacts\\?[^\"]*lang=cn")));
    }));
    QPoint reload;
    clickHome(kMeetingsEntry);
    QVERIFY2(findReload(&reload), qPrintable(m_program.keepScreen(QStringLiteral("meetings-outage"))));
    clickHome(kContactsEntry);
    QVERIFY2(findReload(&reload), qPrintable(m_program.keepScreen(QStringLiteral("contacts-outage"))));

    // The server answers again: Reload brings each page back.
    const QString restarted = m_program.restartServer();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));
    int contacts = loadsOfKind(2);
    m_program.click(home(), reload.x(), reload.y());
    QVERIFY2(waitUntil([&]() { return loadsOfKind(2) > contacts; }),
             qPrintable(m_program.keepScreen(QStringLiteral("contacts-reload"))));
    QVERIFY2(serverPageShows(), qPrintable(m_program.keepScreen(QStringLiteral("contacts-back"))));
    clickHome(kMeetingsEntry);
    QVERIFY2(findReload(&reload), qPrintable(m_program.keepScreen(QStringLiteral("meetings-still-failed"))));
    const int meetings = loadsOfKind(0);
    m_program.click(home(), reload.x(), reload.y());
    QVERIFY2(waitUntil([&]() { return loadsOfKind(0) > meetings; }),
             qPrintable(m_program.keepScreen(QStringLiteral("meetings-reload"))));
    QPoint joinByNumber;
    QVERIFY2(m_program.findJoinByNumber(home(), &joinByNumber),
             qPrintable(m_program.keepScreen(QStringLiteral("meetings-back"))));
    QVERIFY(m_program.log().contains(
        QRegularExpression(QStringLiteral("GetUrl: \"http://127\\.0\\.0\\.1:%1/webapp/#/conferences\\?[^\"]*lang=cn")
                               .arg(m_program.server().httpPort()))));
}

QTEST_MAIN(TstPagesE2eX11)
#include "tst_pages_e2e_x11.moc"
