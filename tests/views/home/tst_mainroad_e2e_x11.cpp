// The main road with the real program on a real X display, as a person would travel it: Quorvane starts against
// the stand-in server and engines with the demo scenario, the user signs in through the login window with the
// keyboard and mouse, the home window shows; "Join" on the meetings page opens the meeting window, leaving brings
// the home window back; "Start now" starts an instant meeting from the start dialog; "Join by number" takes a
// number with its password in the join dialog, which keeps the number in its recent list; and a meeting link given
// to a second copy of the program is handed to the first one, which joins that meeting. The host is offered to
// extend a meeting only once its end nears, not at the join of one that has long to run. The program is watched
// through its log and its windows; buttons are found on the screen by their colours, as a person finds them.
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

bool waitUntil(const std::function<bool()> &condition)
{
    return E2eProgram::waitUntil(condition);
}

const QRgb kAccentBlue = E2eProgram::kAccentBlue;
// The join dialog at scale 1.0: 379 wide, its number field's middle 112 under its top edge.
const int kJoinDialogWidth = 379;
const int kJoinNumberY = 112;
// The login window at scale 1.0: its head (title left, mode switch right) under the title bar and the back row.
const int kLoginWidth = 377;
const int kLoginHeadTop = 55;
const int kLoginHeadHeight = 50;
const int kLoginTitleLeft = 27;
const int kLoginBackX = 28;
const int kLoginBackY = 43;

// Text of the head among white: the dark grey of the title and the mode switch, or the blue of the switch under
// the pointer.
bool darkText(QRgb c)
{
    return qRed(c) < 0x70 && (qGreen(c) < 0x70 || qBlue(c) > 0xe0);
}

// The columns of the area that hold dark text, as runs of columns with gaps narrower than a word gap.
QVector<QPair<int, int>> textRuns(const QImage &image, const QRect &area, int gap)
{
    QVector<QPair<int, int>> runs;
    for (int x = area.left(); x <= area.right(); ++x) {
        bool dark = false;
        for (int y = area.top(); y <= area.bottom() && !dark; ++y)
            dark = darkText(image.pixel(x, y));
        if (!dark)
            continue;
        if (!runs.isEmpty() && x - runs.last().second <= gap)
            runs.last().second = x;
        else
            runs.append(qMakePair(x, x));
    }
    return runs;
}

// The locked-down meeting, given an end ten minutes away; the weekly review keeps its two hours.
const QByteArray kLockedDownNumber = QByteArrayLiteral(R"("number": "9001002",)");
const QByteArray kLockedDownNearItsEnd = QByteArrayLiteral(R"("number": "9001002", "remainMinutes": 10,)");
// The log's line for the engine telling the minutes left.
const QString kRemainTold = QStringLiteral("onConferenceRemainMinutes remain:");

} // namespace

class TstMainRoadE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Before signing in: what the login window shows of itself.
    void loginWindowIsNamedAfterTheProgram();
    void accountPageSwitchesToPhoneCode();
    void refusedDomainTellsTheAttemptsLeft();
    void signsInAndShowsHome();
    void joinFromTheMeetingsPageAndComeBack();
    void extendTipComesAsTheEndNears();
    void joinByNumberWithPasswordKeepsTheNumber();
    void linkToSecondInstanceJoinsInTheFirst();
    // After the other meetings, as the bars of the meeting window are then the ones of the meetings before.
    void startAnInstantMeeting();

private:
    // From the options page to the account page through its "Log in" button; the login window in *login.
    void openAccountPage(Window *login);
    QString log() const { return m_program.log(); }
    QVector<Window> windows() const { return m_program.windows(); }
    QString shownMainWindow() const { return m_program.shownMainWindow(); }
    void click(const Window &w, int x, int y) const { m_program.click(w, x, y); }
    void type(const Window &w, const QString &text) const { m_program.type(w, text); }
    void key(const Window &w, const QString &keys) const { m_program.key(w, keys); }
    QString describeWindows() const { return m_program.describeWindows(); }
    QImage picture(const Window &w) const { return m_program.picture(w); }
    QString keepScreen(const QString &name) const { return m_program.keepScreen(name); }
    // The home window and, once it opens, the one window over it (a dialog).
    Window home() const { return m_program.mainWindow(); }
    bool dialogShown(Window *dialog) const;
    bool findButton(const Window &w, QRgb colour, int index, QPoint *middle)
    {
        return m_program.findButton(w, colour, index, middle);
    }
    // Leaves the meeting through its toolbar and the question that follows, and waits for the home window.
    void leaveAndComeHome()
    {
        const QString error = m_program.leaveMeeting();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    // Counts the log's occurrences of a line.
    int logCount(const QString &text) const { return log().count(text); }
    // What both instances logged of a link's hand-over, for a failure's message.
    QString handOffTrail() const;
    // The tip offering the host to extend the meeting, as it shows: a blue bubble 280 wide at the bar's scale.
    bool extendTipShown(Window *tip = nullptr) const;

    E2eProgram m_program;
};

void TstMainRoadE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    // The host's banner runs along the foot of the meeting window, over the toolbar whose red button this test
    // looks for, until its repetitions end: a minute and more on a slow (instrumented) build. The banner has tests
    // of its own; here it only hid the button.
    setup.scenarioEdits.append(qMakePair(
        QByteArray(R"({"at": 5000, "do": "overlay", "value": "Welcome to the weekly review"},)"), QByteArray()));
    setup.scenarioEdits.append(qMakePair(kLockedDownNumber, kLockedDownNearItsEnd));
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("DisableResourceMonitor"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
}

void TstMainRoadE2eX11::cleanupTestCase()
{
    m_program.stop();
}

QString TstMainRoadE2eX11::handOffTrail() const
{
    static const QRegularExpression step(QStringLiteral(
        "handOffToRunningInstance|waitFor|single instance message|[Rr]efused|DuplicatedAppMessage|UrlJoinConf|"
        "CCallController::joinConf"));
    QStringList lines;
    QDirIterator it(QDir::homePath(), {QStringLiteral("app.log"), QStringLiteral("app-conflict.log")},
                    QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            if (line.contains(step))
                lines << line.left(300);
        }
    }
    // In time order (each line starts with its time), the latest ones: those of the last hand-over.
    lines.sort();
    return lines.mid(qMax(0, lines.size() - 40)).join(QLatin1Char('\n'));
}

bool TstMainRoadE2eX11::extendTipShown(Window *tip) const
{
    for (const Window &w : windows()) {
        const QSize size = w.geometry.size();
        // 280 wide at the bar's scale, and at least 136 high: taller where its text takes a third line.
        if (size.width() < 280 || size.width() > 2 * 280 || size.height() * 280 < size.width() * 136 - 3 * 280 ||
            size.height() * 280 > size.width() * 200)
            continue;
        const QImage image = picture(w);
        int blue = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                blue += E2eProgram::near(image.pixel(x, y), kAccentBlue, 12) ? 1 : 0;
        if (blue * 16 * 3 < image.width() * image.height())
            continue; // not a third of it blue
        if (tip)
            *tip = w;
        return true;
    }
    return false;
}

bool TstMainRoadE2eX11::dialogShown(Window *dialog) const
{
    const QVector<Window> shown = windows();
    if (shown.size() != 2)
        return false;
    *dialog = shown.last();
    return true;
}

void TstMainRoadE2eX11::loginWindowIsNamedAfterTheProgram()
{
    // From the launch on, while the engine starts under the loading overlay and after: the window list, the task
    // bar and the switcher of the desktop name each window of the login window by the program's name.
    QSet<QString> names;
    auto nameWindows = [&]() {
        for (const Window &w : windows())
            names.insert(E2eProgram::xdotool({QStringLiteral("getwindowname"), w.id}).trimmed());
    };
    QVERIFY(waitUntil([&]() {
        nameWindows();
        return log().contains(QStringLiteral("init sdk result:"));
    }));
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: 1")); }));
    QVERIFY2(waitUntil([&]() { return windows().size() == 1; }), qPrintable(describeWindows()));
    nameWindows();
    names.remove(QString());
    QStringList seen = names.values();
    seen.sort();
    QVERIFY2(seen == QStringList{QStringLiteral("Quorvane")},
             qPrintable(QStringLiteral("the windows were named ") + seen.join(QStringLiteral(", "))));
}

void TstMainRoadE2eX11::openAccountPage(Window *login)
{
    QVERIFY2(waitUntil([&]() { return windows().size() == 1; }), qPrintable(describeWindows()));
    *login = windows().first();
    // "Log in" on the options page opens the account page (the same button signIn() uses).
    const int accountPages = logCount(QStringLiteral("loginProgress: 2"));
    click(*login, login->geometry.width() / 2, int(449 * double(login->geometry.width()) / kLoginWidth));
    QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("loginProgress: 2")) > accountPages; }));
}

void TstMainRoadE2eX11::accountPageSwitchesToPhoneCode()
{
    Window login;
    openAccountPage(&login);
    if (QTest::currentTestFailed())
        return;
    const double s = double(login.geometry.width()) / kLoginWidth;
    auto at = [s](int v) { return int(v * s); };
    // The head: the page's title on the left, the switch to the other way of signing in on the right.
    const QRect head(at(kLoginTitleLeft), at(kLoginHeadTop), login.geometry.width() - at(kLoginTitleLeft) - 2,
                     at(kLoginHeadHeight));
    const int wordGap = at(14);
    QVector<QPair<int, int>> runs;
    auto headRuns = [&]() {
        runs = textRuns(picture(login), head, wordGap);
        return runs.size() == 2;
    };
    auto described = [&](const QString &shot) {
        QStringList r;
        for (const auto &run : runs)
            r << QStringLiteral("%1-%2").arg(run.first).arg(run.second);
        return QStringLiteral("text in the head at x ") + r.join(QStringLiteral(", ")) + QLatin1Char(' ') +
               keepScreen(shot);
    };
    QVERIFY2(waitUntil(headRuns), qPrintable(described(QStringLiteral("account-page-head"))));
    // "Password", and the whole of "Verification Code" beside it, not a letter of it.
    const int passwordTitle = runs.first().second - runs.first().first;
    const QPair<int, int> toPhone = runs.last();
    QVERIFY2(toPhone.second - toPhone.first >= at(90), qPrintable(described(QStringLiteral("clipped-switch"))));
    // A click on the switch shows the phone sign-in: the title reads "Verification Code", the switch "Password".
    click(login, (toPhone.first + toPhone.second) / 2, at(kLoginHeadTop) + (head.height() / 2));
    QVERIFY2(
        waitUntil([&]() { return headRuns() && runs.first().second - runs.first().first > passwordTitle * 3 / 2; }),
        qPrintable(described(QStringLiteral("phone-sign-in"))));
    // And back: the switch, now "Password", returns to the account and password.
    const QPair<int, int> toPassword = runs.last();
    click(login, (toPassword.first + toPassword.second) / 2, at(kLoginHeadTop) + (head.height() / 2));
    QVERIFY2(waitUntil([&]() {
                 return headRuns() && qAbs(runs.first().second - runs.first().first - passwordTitle) <= at(4);
             }),
             qPrintable(described(QStringLiteral("password-sign-in"))));
    // Back to the options page, where signing in starts.
    const int optionPages = logCount(QStringLiteral("loginProgress: 1"));
    click(login, at(kLoginBackX), at(kLoginBackY));
    QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("loginProgress: 1")) > optionPages; }));
}

void TstMainRoadE2eX11::refusedDomainTellsTheAttemptsLeft()
{
    Window login;
    openAccountPage(&login);
    if (QTest::currentTestFailed())
        return;
    const double s = double(login.geometry.width()) / kLoginWidth;
    auto at = [s](int v) { return int(v * s); };
    // The grey SSO icon under "Log In" opens the page of the company's domain; the domain is typed and saved.
    auto setDomain = [&](const QString &domain) {
        QVector<QRect> icons;
        QVERIFY2(waitUntil([&]() {
                     icons = E2eProgram::areasOf(picture(login), qRgb(0x8c, 0x9b, 0xb5), at(20), at(20), at(60));
                     return !icons.isEmpty();
                 }),
                 qPrintable(keepScreen(QStringLiteral("no-sso-icon"))));
        const int domainPages = logCount(QStringLiteral("loginProgress: 4"));
        click(login, icons.last().center().x(), icons.last().center().y());
        QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("loginProgress: 4")) > domainPages; }));
        // The field stands above the blue "Save", 16 px apart.
        QPoint save;
        QVERIFY2(findButton(login, kAccentBlue, 0, &save), qPrintable(keepScreen(QStringLiteral("sso-page"))));
        click(login, save.x(), save.y() - at(20 + 16 + 16));
        key(login, QStringLiteral("ctrl+a"));
        key(login, QStringLiteral("BackSpace"));
        if (!domain.isEmpty())
            type(login, domain);
        const int back = logCount(QStringLiteral("loginProgress: 2"));
        key(login, QStringLiteral("Return"));
        QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("loginProgress: 2")) > back; }));
    };
    setDomain(QStringLiteral("acme.example"));
    if (QTest::currentTestFailed())
        return;
    // The account is of another domain: the server refuses, and the box says how many attempts are left.
    const int refusals = logCount(QStringLiteral("Show message for SDK error, type: 1 1124"));
    // The account field has the keyboard again, as before the domain's page.
    key(login, QStringLiteral("ctrl+a"));
    type(login, QStringLiteral("demo.user"));
    key(login, QStringLiteral("Tab"));
    key(login, QStringLiteral("ctrl+a"));
    type(login, QStringLiteral("demo-only-pass-1"));
    key(login, QStringLiteral("Return"));
    QVERIFY2(
        waitUntil([&]() { return logCount(QStringLiteral("Show message for SDK error, type: 1 1124")) > refusals; }),
        qPrintable(keepScreen(QStringLiteral("domain-sign-in"))));
    Window box;
    QVERIFY2(waitUntil([&]() { return dialogShown(&box); }), qPrintable(describeWindows()));
    const QString shown = log().section(QStringLiteral("AlertDlg::AlertDlg"), -1).section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(shown.contains(QStringLiteral("you have 4 more opportunities")), qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("acme.example")), qPrintable(shown));
    QPoint ok;
    QVERIFY2(findButton(box, kAccentBlue, 0, &ok), qPrintable(keepScreen(QStringLiteral("domain-refused"))));
    click(box, ok.x(), ok.y());
    QVERIFY2(waitUntil([&]() { return windows().size() == 1; }), qPrintable(describeWindows()));
    // The domain is cleared again, and the account page gives way to the options page, where signing in starts.
    setDomain(QString());
    if (QTest::currentTestFailed())
        return;
    const int optionPages = logCount(QStringLiteral("loginProgress: 1"));
    click(login, at(kLoginBackX), at(kLoginBackY));
    QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("loginProgress: 1")) > optionPages; }));
}

void TstMainRoadE2eX11::signsInAndShowsHome()
{
    // The login window comes up on its options page once the engine has started.
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("init sdk result:")); }));
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("loginProgress: 1")); }));
    // Nothing has been decided since the start: the login window is the one that shows.
    QVERIFY(shownMainWindow().isEmpty() || shownMainWindow() == QLatin1String("login"));
    // Signing in with the keyboard gives way to the home window, whose meetings page comes from this run's server.
    const QString error = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
}

void TstMainRoadE2eX11::joinFromTheMeetingsPageAndComeBack()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    const Window page = home();
    // The page's blue buttons: "Start now" in its heading, then "Join" on each meeting, "Weekly review" first.
    QPoint join;
    QVERIFY2(findButton(page, kAccentBlue, 1, &join), qPrintable(keepScreen(QStringLiteral("meetings-page"))));
    click(page, join.x(), join.y());
    // The join dialog shows the page's number, fixed; its blue "Video" joins.
    Window dialog;
    QVERIFY2(waitUntil([&]() { return dialogShown(&dialog); }), qPrintable(describeWindows()));
    QPoint video;
    QVERIFY2(findButton(dialog, kAccentBlue, 0, &video), qPrintable(keepScreen(QStringLiteral("join-dialog"))));
    click(dialog, video.x(), video.y());
    QVERIFY(waitUntil(
        [&]() { return log().contains(QRegularExpression(QStringLiteral("setRunningConfId: \"?9001001"))); }));
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("meeting"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("meeting"));
    // The meeting window replaces the home window: the largest window now fills more than the home window did.
    QVERIFY2(waitUntil([&]() { return home().geometry.width() > page.geometry.width(); }),
             qPrintable(describeWindows()));
    // Two hours to run: the meeting starts recording three seconds in, and by then nothing has offered to extend
    // it, neither the engine's word of the time left nor the tip on the screen.
    QVERIFY(waitUntil([&]() { return log().contains(QStringLiteral("onRecordingIndication state: 1")); }));
    QVERIFY2(!extendTipShown(), qPrintable(keepScreen(QStringLiteral("extend-tip-at-join"))));
    QCOMPARE(logCount(kRemainTold), 0);
    leaveAndComeHome();
}

void TstMainRoadE2eX11::extendTipComesAsTheEndNears()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    // Ten minutes left: the host hears it with the join and the tip offers to extend, standing over the meeting.
    const QString joined = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    // The tip goes by itself after ten seconds: it is looked for at once, the engine's word read after.
    Window tip;
    QVERIFY2(waitUntil([&]() { return extendTipShown(&tip); }),
             qPrintable(describeWindows() + keepScreen(QStringLiteral("no-extend-tip"))));
    QVERIFY(log().contains(QRegularExpression(kRemainTold + QStringLiteral(" +10\\b"))));
    QVERIFY2(home().geometry.contains(tip.geometry), qPrintable(describeWindows()));
    leaveAndComeHome();
}

void TstMainRoadE2eX11::startAnInstantMeeting()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    const Window page = home();
    const int launched = logCount(QStringLiteral("launchConference"));
    QPoint startNow;
    QVERIFY2(findButton(page, kAccentBlue, 0, &startNow), qPrintable(keepScreen(QStringLiteral("meetings-page"))));
    click(page, startNow.x(), startNow.y());
    // The start dialog: a random number, and its blue "Start".
    Window dialog;
    QVERIFY2(waitUntil([&]() { return dialogShown(&dialog); }), qPrintable(describeWindows()));
    QPoint start;
    QVERIFY2(findButton(dialog, kAccentBlue, 0, &start), qPrintable(keepScreen(QStringLiteral("start-dialog"))));
    click(dialog, start.x(), start.y());
    QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("launchConference")) > launched; }));
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("meeting"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("meeting"));
    QVERIFY2(waitUntil([&]() { return home().geometry.width() > page.geometry.width(); }),
             qPrintable(describeWindows()));
    QVERIFY(log().contains(QStringLiteral("conference name: \"Demo User's instant meeting\"")));
    // Its host leaves it through the toolbar like any other meeting.
    leaveAndComeHome();
}

void TstMainRoadE2eX11::joinByNumberWithPasswordKeepsTheNumber()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    const Window page = home();
    // The join dialog opens empty from "Join by number": the number field takes "number*password", Enter joins.
    const QString joined = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    leaveAndComeHome();
    if (QTest::currentTestFailed())
        return;

    // The next join dialog offers the number first in its list of recent numbers, which F4 opens.
    QPoint joinByNumber;
    QVERIFY(m_program.findJoinByNumber(page, &joinByNumber));
    click(page, joinByNumber.x(), joinByNumber.y());
    Window dialog;
    QVERIFY2(waitUntil([&]() { return dialogShown(&dialog); }), qPrintable(describeWindows()));
    const int scaledNumberY = kJoinNumberY * dialog.geometry.width() / kJoinDialogWidth;
    const int opened = logCount(QStringLiteral("Recent conf numbers shown:"));
    click(dialog, dialog.geometry.width() / 2, scaledNumberY);
    key(dialog, QStringLiteral("F4"));
    QVERIFY(waitUntil([&]() { return logCount(QStringLiteral("Recent conf numbers shown:")) > opened; }));
    const QString shown = log().section(QStringLiteral("Recent conf numbers shown:"), -1).section('\n', 0, 0);
    QVERIFY2(shown.trimmed().startsWith(QStringLiteral("(\"9001002\"")), qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("\"9001001\"")), qPrintable(shown));
    // The list opens over the dialog as a window of its own.
    QVERIFY2(waitUntil([&]() { return windows().size() == 3; }), qPrintable(describeWindows()));
    keepScreen(QStringLiteral("recent-numbers"));
    key(dialog, QStringLiteral("Escape"));
    QVERIFY2(waitUntil([&]() { return windows().size() == 2; }), qPrintable(describeWindows()));
    // The dialog's close button, at its top right corner.
    const int s100 = 100 * dialog.geometry.width() / kJoinDialogWidth;
    click(dialog, dialog.geometry.width() - 18 * s100 / 100, 18 * s100 / 100);
    QVERIFY2(waitUntil([&]() { return windows().size() == 1; }), qPrintable(describeWindows()));
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
}

void TstMainRoadE2eX11::linkToSecondInstanceJoinsInTheFirst()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    // The number was joined before: only a join after the link counts.
    static const QRegularExpression linked(QStringLiteral("setRunningConfId: \"?9001002"));
    const int joinedBefore = log().count(linked);
    // The second copy hands the link over and ends by itself.
    int exitCode = -1;
    // The link names the server as the run has it: its port after the host.
    const QString url = QStringLiteral("--url=quorvane://127.0.0.1:%1/join?confid=9001002&password=4321")
                            .arg(m_program.server().http(QString()).port());
    QVERIFY2(m_program.runCopy({url}, &exitCode), "the second instance did not end");
    QCOMPARE(exitCode, 0);
    // The first one names the meeting and its server and asks before it joins; the user agrees with the blue
    // "Join" of the question over the home window.
    Window question;
    QVERIFY2(waitUntil([&]() { return dialogShown(&question); }), qPrintable(describeWindows()));
    QPoint join;
    QVERIFY2(findButton(question, qv_e2e::E2eProgram::kAccentBlue, 0, &join),
             qPrintable(keepScreen(QStringLiteral("link-question"))));
    click(question, join.x(), join.y());
    // The first one joins the linked meeting with its password and its meeting window replaces the home window.
    const bool joined = waitUntil([&]() { return log().count(linked) > joinedBefore; });
    if (!joined)
        qWarning().noquote() << "The link's hand-over, as the two instances logged it:\n" << handOffTrail();
    QVERIFY(joined);
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("meeting"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("meeting"));
    QVERIFY(m_program.first().state() == QProcess::Running);
    leaveAndComeHome();
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstMainRoadE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainroad_e2e_x11.moc"
