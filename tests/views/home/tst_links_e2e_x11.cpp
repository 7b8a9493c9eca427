// Meeting links as a user meets them: the built program is registered as the handler of its link schemes with
// the desktop entry scripts/run installs, and every link is opened with xdg-open, as a browser or a terminal
// opens it, while the program runs (a second copy hands the link over) or before it runs (the link starts it).
// Each row ends in the meeting window or in the question the link asks: signed out, signed in, with a remembered
// sign-in; on the stored server and on another one; a token link and a webinar panelist's link. A link never acts
// before the user has seen where it leads: the questions are answered with the mouse, and a declined link does
// nothing. "Keep logged in" off leaves no password after a restart. Judged from captures of the whole screen and
// from the program's log.
#include "support/e2e/e2eprogram.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The demo scenario's account and meetings: "Weekly review" 9001001, 9001002 with the password 4321.
const QString kAccount = QStringLiteral("demo.user");
const QString kPassword = QStringLiteral("demo-only-pass-1");
// The login window's "Log in" on its options page, at scale 1.0 (see the driver's signIn).
const int kLoginButtonY = 449;
const int kLoginHeight = 669;
// The window manager's line for a completed sign-in with an account.
const QRegularExpression kSignedIn(QStringLiteral("CMainDlgManager::slotOnLoginStatusChanged:\\d+ loginStatus: 1\\b"));

} // namespace

class TstLinksE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signedOutLinks();
    void rememberedSignInOnTheLinksServer();
    void rememberedSignInKeptOffAnotherServer();
    void keepLoggedInOffLeavesNoPassword();
    void embeddingHostNamesTheServer();

private:
    // A link of this run's server (or of another name for the same machine, which the program takes for another
    // server), "quorvane:" or "quorvanes:".
    QString link(const QString &query, const QString &host = QStringLiteral("127.0.0.1"),
                 const QString &scheme = QStringLiteral("quorvane")) const;
    // Opens the link with xdg-open while the program runs: a second copy hands it to the first.
    void open(const QString &link);
    // Starts the program with the link through xdg-open and waits for its engine start-up.
    void startWith(const QString &link);
    void stopProgram();
    // A window standing on the main window, at most maxPercent of its height, that shows a blue button; and that
    // button's area.
    bool findDialog(Window *dialog, QRect *blue, int maxPercent) const;
    // Waits for the next link question (a question box naming the server and the meeting) and answers it with the
    // mouse: the blue button goes on, "Cancel" to its left declines.
    QString answerLinkQuestion(bool yes, const QString &answeredLine = QStringLiteral("link question answered:"));
    // The display-name dialog a signed-out prompted link opens: its blue "Video" joins.
    QString joinFromNameDialog();
    // Closes the message box standing on the main window with its blue button and waits until it is gone.
    QString dismissBox();
    QString waitForMeeting();
    // The login window's account page (from its options page when that shows).
    QString toAccountPage(Window *login);
    static int darkPixels(const QImage &image);
    static int averageGray(const QImage &image);

    E2eProgram m_program;
    QString m_port;
    int m_starts = 0;
};

QString TstLinksE2eX11::link(const QString &query, const QString &host, const QString &scheme) const
{
    return QStringLiteral("%1://%2/join?%3&port=%4").arg(scheme, host, query, m_port);
}

void TstLinksE2eX11::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        QFAIL("xdg-open is needed to open links as a browser does (scripts/setup installs xdg-utils)");
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    // The host's banner runs along the meeting window's foot over the tool bar, whose red button leaves.
    setup.withoutMeetingInterruptions();
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    m_port = QString::number(m_program.server().http(QString()).port());

    // The user's desktop entry, installed as scripts/run installs it, into the test's own XDG folders.
    QProcess install;
    install.setProcessEnvironment(m_program.environment());
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/scripts/install-desktop-entry"),
                  {m_program.programPath()});
    QVERIFY(install.waitForFinished(60000));
    const QString said = QString::fromUtf8(install.readAll());
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, qPrintable(said));
    QFile entry(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications/quorvane.desktop"));
    QVERIFY2(entry.open(QIODevice::ReadOnly), qPrintable(said));
    const QString text = QString::fromUtf8(entry.readAll());
    QVERIFY2(text.contains("MimeType=x-scheme-handler/quorvane;x-scheme-handler/quorvanes;"), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Exec=%1 --url %u").arg(m_program.programPath())), qPrintable(text));
}

void TstLinksE2eX11::cleanupTestCase()
{
    m_program.stop();
}

void TstLinksE2eX11::startWith(const QString &linkText)
{
    // A row that failed may have left its run behind.
    m_program.stop();
    const int started = m_program.logCount(QStringLiteral("slotOnInitSdkFinished"));
    const QString error = m_program.launchByXdgOpen(linkText);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    ++m_starts;
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("slotOnInitSdkFinished")) > started; }),
        qPrintable(m_program.keepScreen(QStringLiteral("start-%1").arg(m_starts))));
}

void TstLinksE2eX11::stopProgram()
{
    QVERIFY(m_program.stop());
}

void TstLinksE2eX11::open(const QString &linkText)
{
    QString output;
    QVERIFY2(m_program.xdgOpen(linkText, &output), qPrintable(output));
}

bool TstLinksE2eX11::findDialog(Window *dialog, QRect *blue, int maxPercent) const
{
    const QVector<Window> shown = m_program.windows();
    // The largest window is the main window; a question or a dialog stands on it, smaller.
    for (int i = 1; i < shown.size(); ++i) {
        const Window &w = shown.at(i);
        if (w.geometry.height() > maxPercent * shown.first().geometry.height() / 100)
            continue;
        const QVector<QRect> buttons = E2eProgram::areasOf(m_program.picture(w), E2eProgram::kAccentBlue, 60, 20);
        if (buttons.isEmpty())
            continue;
        *dialog = w;
        *blue = buttons.first();
        return true;
    }
    return false;
}

QString TstLinksE2eX11::answerLinkQuestion(bool yes, const QString &answeredLine)
{
    const int answered = m_program.logCount(answeredLine);
    Window box;
    QRect blue;
    if (!E2eProgram::waitUntil([&]() { return findDialog(&box, &blue, 60); }))
        return QStringLiteral("no question showed: ") + m_program.keepScreen(QStringLiteral("no-question"));
    // "Cancel" stands left of the blue button, as wide, 16 apart (scaled with the box).
    const QPoint at = yes ? blue.center() : blue.center() - QPoint(blue.width() + blue.width() * 16 / 108, 0);
    if (!E2eProgram::waitUntil([&]() {
            if (m_program.logCount(answeredLine) > answered)
                return true;
            m_program.click(box, at.x(), at.y());
            return false;
        }))
        return QStringLiteral("the question was not answered: ") + m_program.keepScreen(QStringLiteral("question"));
    return QString();
}

QString TstLinksE2eX11::joinFromNameDialog()
{
    Window dialog;
    QRect video;
    if (!E2eProgram::waitUntil([&]() { return findDialog(&dialog, &video, 90); }))
        return QStringLiteral("no display-name dialog: ") + m_program.keepScreen(QStringLiteral("name-dialog"));
    m_program.click(dialog, video.center().x(), video.center().y());
    return waitForMeeting();
}

QString TstLinksE2eX11::dismissBox()
{
    Window box;
    QRect ok;
    if (!E2eProgram::waitUntil([&]() { return findDialog(&box, &ok, 60); }))
        return QStringLiteral("no message box: ") + m_program.keepScreen(QStringLiteral("no-box"));
    if (!E2eProgram::waitUntil([&]() {
            if (m_program.windows().size() == 1)
                return true;
            m_program.click(box, ok.center().x(), ok.center().y());
            return false;
        }))
        return QStringLiteral("the message box stayed: ") + m_program.describeWindows() + QLatin1Char(' ') +
               m_program.keepScreen(QStringLiteral("box-stayed"));
    return QString();
}

QString TstLinksE2eX11::waitForMeeting()
{
    if (!E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("meeting"); }))
        return QStringLiteral("the meeting window did not show: ") + m_program.keepScreen(QStringLiteral("meeting"));
    // A person sees it: the largest window is the meeting window, dark with its videos, where the login and the
    // home windows it replaces are light.
    if (!E2eProgram::waitUntil([&]() { return averageGray(m_program.picture(m_program.mainWindow())) < 150; }))
        return m_program.describeWindows() + QLatin1Char(' ') + m_program.keepScreen(QStringLiteral("not-meeting"));
    return QString();
}

QString TstLinksE2eX11::toAccountPage(Window *login)
{
    if (!E2eProgram::waitUntil([&]() {
            const QVector<Window> shown = m_program.windows();
            return shown.size() == 1 && m_program.shownMainWindow() == QLatin1String("login");
        }))
        return m_program.describeWindows();
    *login = m_program.windows().first();
    static const QRegularExpression progress(QStringLiteral("loginProgress: (\\d+)"));
    QString last;
    for (QRegularExpressionMatchIterator it = progress.globalMatch(m_program.log()); it.hasNext();)
        last = it.next().captured(1);
    if (last != QLatin1String("2")) {
        const int before = m_program.logCount(QStringLiteral("loginProgress: 2"));
        m_program.click(*login, login->geometry.width() / 2, kLoginButtonY * login->geometry.height() / kLoginHeight);
        if (!E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("loginProgress: 2")) > before; }))
            return QStringLiteral("the account page did not show: ") + m_program.keepScreen(QStringLiteral("options"));
    }
    QTest::qWait(300); // the page's fields are filled as it shows; the capture waits for the paint
    return QString();
}

int TstLinksE2eX11::averageGray(const QImage &image)
{
    if (image.isNull())
        return 255;
    qint64 sum = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            sum += qGray(image.pixel(x, y));
    const qint64 count = qint64((image.height() + 3) / 4) * ((image.width() + 3) / 4);
    return int(sum / qMax<qint64>(1, count));
}

int TstLinksE2eX11::darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 110;
    return n;
}

void TstLinksE2eX11::signedOutLinks()
{
    // Signed out, the program not running: a link that asks to join at once starts it and asks first, naming the
    // meeting and the server; Join joins the meeting without signing in.
    startWith(link(QStringLiteral("confid=9001001&quickmode=1")));
    QString error = answerLinkQuestion(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QVERIFY(m_program.log().contains(QStringLiteral("anonymousJoinConference, server: \"127.0.0.1\"")));
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));

    // The same server's quick links were agreed to: the next one joins at once, on the second scheme too.
    const int questions = m_program.logCount(QStringLiteral("link question:"));
    open(link(QStringLiteral("confid=9001002&password=4321&quickmode=1"), QStringLiteral("127.0.0.1"),
              QStringLiteral("quorvanes")));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QCOMPARE(m_program.logCount(QStringLiteral("link question:")), questions);
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));

    // The port written after the host is that server's port, not part of its name: the quick link is of the
    // server agreed to and joins at once, there.
    open(QStringLiteral("quorvane://127.0.0.1:%1/join?confid=9001001&quickmode=1").arg(m_port));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QCOMPARE(m_program.logCount(QStringLiteral("link question:")), questions);
    QVERIFY(m_program.log().contains(
        QStringLiteral("anonymousJoinConference, server: \"127.0.0.1\" , port: %1 ,").arg(m_port)));
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));

    // A server that does not answer: the engine's own error over the login window, and no meeting. Asked first,
    // as a server whose quick links were never agreed to.
    quint16 silent = 0;
    {
        QTcpServer gone;
        QVERIFY(gone.listen(QHostAddress::LocalHost));
        silent = gone.serverPort();
    }
    const int unreachable = m_program.logCount(QStringLiteral("Show message for SDK error, type: 0 8"));
    const int meetings = m_program.logCount(QStringLiteral("bShowPeopleLayoutDlg: true"));
    open(QStringLiteral("quorvane://127.0.0.1/join?confid=9001001&quickmode=1&port=%1").arg(silent));
    QVERIFY2((error = answerLinkQuestion(true)).isEmpty(), qPrintable(error));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return m_program.logCount(QStringLiteral("Show message for SDK error, type: 0 8")) > unreachable;
             }),
             qPrintable(m_program.keepScreen(QStringLiteral("no-unreachable-error"))));
    QVERIFY2((error = dismissBox()).isEmpty(), qPrintable(error));
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("login"));
    QCOMPARE(m_program.logCount(QStringLiteral("bShowPeopleLayoutDlg: true")), meetings);

    // A link that asks for the name first: the display-name dialog, which shows the server; Video joins.
    open(link(QStringLiteral("confid=9001001&displayname=Link%20Guest")));
    QVERIFY2((error = joinFromNameDialog()).isEmpty(), qPrintable(error));
    QVERIFY(m_program.log().contains(QStringLiteral("m_pJoinConfDisplayNameDlg shown")));
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));

    // A token link signs in on its server only after the user agreed: declined, nothing signs in.
    open(link(QStringLiteral("confid=9001001&token=link-token-1")));
    QVERIFY2((error = answerLinkQuestion(false)).isEmpty(), qPrintable(error));
    QTest::qWait(500);
    QVERIFY(!m_program.log().contains(QStringLiteral("CLoginManager::loginByExternalToken")));
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("login"));

    // A webinar panelist's link for another server asks the "Panelist" question; Cancel keeps the stored server.
    open(link(QStringLiteral("confid=9001001&confType=7&authType=1"), QStringLiteral("localhost")));
    QVERIFY2((error = answerLinkQuestion(false, QStringLiteral("information dialog result:"))).isEmpty(),
             qPrintable(error));
    QVERIFY(m_program.log().contains(QStringLiteral("webinar address is not same with config address")));
    QVERIFY(!m_program.log().contains(QStringLiteral("confirm to join webinar")));

    // Signed in (and remembered for the next starts): a link for this server asks, then joins under the account.
    QVERIFY2((error = m_program.signIn(kAccount, kPassword)).isEmpty(), qPrintable(error));
    open(link(QStringLiteral("confid=9001001")));
    QVERIFY2((error = answerLinkQuestion(true)).isEmpty(), qPrintable(error));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QVERIFY2((error = m_program.leaveMeeting()).isEmpty(), qPrintable(error));

    // The same server with its port written after the host: the join question, which names the server with its
    // port once; no sign-out.
    const QString joinQuestion = QStringLiteral("link question: 1 , server: \"http://127.0.0.1:%1\"").arg(m_port);
    const int joinQuestions = m_program.logCount(joinQuestion);
    open(QStringLiteral("quorvane://127.0.0.1:%1/join?confid=9001001").arg(m_port));
    QVERIFY2((error = answerLinkQuestion(true)).isEmpty(), qPrintable(error));
    QCOMPARE(m_program.logCount(joinQuestion), joinQuestions + 1);
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QVERIFY2((error = m_program.leaveMeeting()).isEmpty(), qPrintable(error));

    // Signed in, a link for another server asks before it signs out: declined, the sign-in stays.
    open(link(QStringLiteral("confid=9001002&password=4321"), QStringLiteral("localhost")));
    QVERIFY2((error = answerLinkQuestion(false)).isEmpty(), qPrintable(error));
    QTest::qWait(500);
    QCOMPARE(m_program.shownMainWindow(), QStringLiteral("home"));
    QVERIFY(!m_program.log().contains(QStringLiteral("Logout and prepare to call with url server address")));
    stopProgram();
}

void TstLinksE2eX11::rememberedSignInOnTheLinksServer()
{
    // The remembered sign-in is of the link's server: the program signs in by itself, then asks about the link
    // and joins under the account.
    const int signIns = m_program.logCount(kSignedIn);
    startWith(link(QStringLiteral("confid=9001001")));
    QString error = answerLinkQuestion(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QVERIFY(m_program.logCount(kSignedIn) > signIns);
    QVERIFY2((error = m_program.leaveMeeting()).isEmpty(), qPrintable(error));
    stopProgram();

    // The same with the server's port written after its host, as a browser's address has it: the same server, so
    // the remembered sign-in runs and the link joins under the account.
    const int accountSignIns = m_program.logCount(kSignedIn);
    const int nameDialogs = m_program.logCount(QStringLiteral("m_pJoinConfDisplayNameDlg shown"));
    startWith(QStringLiteral("quorvane://127.0.0.1:%1/join?confid=9001001").arg(m_port));
    QVERIFY2((error = answerLinkQuestion(true)).isEmpty(), qPrintable(error));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QVERIFY(m_program.logCount(kSignedIn) > accountSignIns);
    QCOMPARE(m_program.logCount(QStringLiteral("m_pJoinConfDisplayNameDlg shown")), nameDialogs);
    QVERIFY2((error = m_program.leaveMeeting()).isEmpty(), qPrintable(error));
    stopProgram();
}

void TstLinksE2eX11::rememberedSignInKeptOffAnotherServer()
{
    // A link for another server never signs in to the stored one: the guest joins on the link's server (asked
    // first: that server's quick links were never agreed to).
    const int signIns = m_program.logCount(kSignedIn);
    const int guests = m_program.logCount(QStringLiteral("anonymousJoinConference, server: \"localhost\""));
    startWith(link(QStringLiteral("confid=9001001&quickmode=1"), QStringLiteral("localhost")));
    QString error = answerLinkQuestion(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2((error = waitForMeeting()).isEmpty(), qPrintable(error));
    QCOMPARE(m_program.logCount(QStringLiteral("anonymousJoinConference, server: \"localhost\"")), guests + 1);
    QCOMPARE(m_program.logCount(kSignedIn), signIns);
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));
}

void TstLinksE2eX11::keepLoggedInOffLeavesNoPassword()
{
    // Still in the run of the last row, signed out, the account page holds the remembered password. The user
    // clears "Keep logged in" and signs in.
    Window login;
    QString error = toAccountPage(&login);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QImage remembered = m_program.picture(login);
    QVector<QRect> blue = E2eProgram::areasOf(remembered, E2eProgram::kAccentBlue, 60, 28);
    QVERIFY2(!blue.isEmpty(), qPrintable(m_program.keepScreen(QStringLiteral("account-page"))));
    const QRect logIn = blue.first();
    // The check box's blue mark is the small blue square below the "Log In" button.
    QRect mark;
    for (const QRect &r : E2eProgram::areasOf(remembered, E2eProgram::kAccentBlue, 8, 8, 24)) {
        if (r.top() > logIn.bottom() && r.width() < 30)
            mark = r;
    }
    QVERIFY2(!mark.isNull(), qPrintable(m_program.keepScreen(QStringLiteral("keep-logged-in"))));
    const int unchecked = m_program.logCount(QStringLiteral("remember me: false"));
    m_program.click(login, mark.center().x(), mark.center().y());
    QVERIFY(
        E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("remember me: false")) > unchecked; }));
    int signIns = m_program.logCount(kSignedIn);
    m_program.click(login, logIn.center().x(), logIn.center().y());
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.logCount(kSignedIn) > signIns; }),
             qPrintable(m_program.keepScreen(QStringLiteral("sign-in"))));
    stopProgram();

    // The next start: no automatic sign-in, and the account page shows the account without a password. A link
    // for the stored server takes the signed-out road: the display-name dialog.
    startWith(link(QStringLiteral("confid=9001001")));
    QVERIFY2((error = joinFromNameDialog()).isEmpty(), qPrintable(error));
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));
    QVERIFY2((error = toAccountPage(&login)).isEmpty(), qPrintable(error));
    const QImage restarted = m_program.picture(login);
    // The password's dots are gone: the page holds far fewer dark pixels than with the remembered password.
    QVERIFY2(darkPixels(restarted) + 40 < darkPixels(remembered),
             qPrintable(QStringLiteral("%1 dark pixels now, %2 with the password; %3")
                            .arg(darkPixels(restarted))
                            .arg(darkPixels(remembered))
                            .arg(m_program.keepScreen(QStringLiteral("no-password")))));
    QCOMPARE(m_program.logCount(kSignedIn), signIns + 1);

    // Signed in again by hand (the account is kept, the password typed), a link for another server asks, signs
    // out when agreed and then joins on the link's server from the login window.
    m_program.key(login, QStringLiteral("Tab"));
    m_program.type(login, kPassword);
    m_program.key(login, QStringLiteral("Return"));
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("home"); }),
             qPrintable(m_program.keepScreen(QStringLiteral("sign-in-again"))));
    open(link(QStringLiteral("confid=9001002&password=4321"), QStringLiteral("localhost")));
    QVERIFY2((error = answerLinkQuestion(true)).isEmpty(), qPrintable(error));
    QVERIFY2((error = joinFromNameDialog()).isEmpty(), qPrintable(error));
    QVERIFY(m_program.log().contains(QStringLiteral("Logout and prepare to call with url server address")));
    QCOMPARE(m_program.logCount(QStringLiteral("anonymousJoinConference, server: \"localhost\"")), 2);
    QVERIFY2((error = m_program.leaveMeeting(QStringLiteral("login"))).isEmpty(), qPrintable(error));
    stopProgram();
}

void TstLinksE2eX11::embeddingHostNamesTheServer()
{
    // Another application embeds the client: it starts it with its parameters and no link. The client shows
    // no window of its own, stores the host's server and points the engine at it.
    m_program.stop();
    const int started = m_program.logCount(QStringLiteral("slotOnInitSdkFinished"));
    const QString parameters =
        QStringLiteral(R"(-mfwparam={"server_host":"localhost","server_port":%1,"is_https":false,)"
                       R"("listen_port":0,"language":"en-us"})")
            .arg(m_port);
    const QString error = m_program.launch({parameters});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(
        E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("slotOnInitSdkFinished")) > started; }));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return m_program.log().contains(QStringLiteral("setLocation server: localhost , port: ") + m_port);
             }),
             qPrintable(m_program.keepScreen(QStringLiteral("embedded"))));
    QTest::qWait(500);
    QVERIFY2(m_program.windows().isEmpty(), qPrintable(m_program.describeWindows()));
    stopProgram();
}

QTEST_MAIN(TstLinksE2eX11)
#include "tst_links_e2e_x11.moc"
