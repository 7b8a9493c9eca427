// The main road with the real program on a real X display, as a person would travel it: Quorvane starts against
// the stand-in server and engines with the demo scenario, the user signs in through the login window with the
// keyboard and mouse, the home window shows; "Join" on the meetings page opens the meeting window, leaving brings
// the home window back; "Start now" starts an instant meeting from the start dialog; "Join by number" takes a
// number with its password in the join dialog, which keeps the number in its recent list; and a meeting link given
// to a second copy of the program is handed to the first one, which joins that meeting. The program is watched
// through its log and its windows; buttons are found on the screen by their colours, as a person finds them.
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The middle of the login window's "Log in" button, from the window's top edge, at scale 1.0: under the title bar
// (1 + 30), the back row (24), the picture (294 + 24) and "Join" (40 + 16). The window is kLoginHeight high at
// scale 1.0 and grows with the screen's scale, which the window's height shows.
const int kLoginButtonY = 449;
const int kLoginHeight = 669;

bool waitUntil(const std::function<bool()> &condition)
{
    return E2eProgram::waitUntil(condition);
}

QVector<QRect> areasOf(const QImage &image, QRgb colour, int minWidth, int minHeight)
{
    return E2eProgram::areasOf(image, colour, minWidth, minHeight);
}

QString xdotool(const QStringList &args)
{
    return E2eProgram::xdotool(args);
}

// The colours a person looks for: the blue of the pages' and dialogs' main buttons, the red of the toolbar's
// "Hang Up" and the red of "Leave" in the question that follows.
const QRgb kAccentBlue = qRgb(0x43, 0x81, 0xff);
const QRgb kHangUpRed = qRgb(0xf3, 0x4d, 0x4d);
const QRgb kLeaveRed = qRgb(0xff, 0x2f, 0x44);
// The join dialog at scale 1.0: 379 wide, its number field's middle 112 under its top edge (borders 2, close row
// 32, title 30, gap 32, half the 32-high field).
const int kJoinDialogWidth = 379;
const int kJoinNumberY = 112;

} // namespace

class TstMainRoadE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signsInAndShowsHome();
    void joinFromTheMeetingsPageAndComeBack();
    void joinByNumberWithPasswordKeepsTheNumber();
    void linkToSecondInstanceJoinsInTheFirst();
    // After the other meetings, as the bars of the meeting window are then the ones of the meetings before.
    void startAnInstantMeeting();

private:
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
    Window home() const;
    bool dialogShown(Window *dialog) const;
    // Waits until the window shows a button of the colour and gives its middle (window coordinates).
    bool findButton(const Window &w, QRgb colour, int index, QPoint *middle, int minWidth = 40, int minHeight = 20);
    // The meetings page's "Join by number": the white button left of "Start now" in the page's heading.
    bool findJoinByNumber(const Window &w, const QRect &startNow, QPoint *middle) const;
    // Leaves the meeting through its toolbar and the question that follows, and waits for the home window.
    void leaveAndComeHome();
    // Counts the log's occurrences of a line.
    int logCount(const QString &text) const { return log().count(text); }
    // What both instances logged of a link's hand-over, for a failure's message.
    QString handOffTrail() const;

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

Window TstMainRoadE2eX11::home() const
{
    const QVector<Window> shown = windows();
    return shown.isEmpty() ? Window() : shown.first();
}

bool TstMainRoadE2eX11::dialogShown(Window *dialog) const
{
    const QVector<Window> shown = windows();
    if (shown.size() != 2)
        return false;
    *dialog = shown.last();
    return true;
}

bool TstMainRoadE2eX11::findButton(const Window &w, QRgb colour, int index, QPoint *middle, int minWidth, int minHeight)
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

bool TstMainRoadE2eX11::findJoinByNumber(const Window &w, const QRect &startNow, QPoint *middle) const
{
    // The page's buttons stand in one row, 32 high, white inside a grey border on the light grey ground. A line
    // through the top of their inside, above the label, meets "Join by number" as a run of white.
    const QImage image = picture(w);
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

void TstMainRoadE2eX11::leaveAndComeHome()
{
    QCOMPARE(shownMainWindow(), QStringLiteral("meeting"));
    const Window meeting = home();
    // The toolbar shows while the pointer moves over the meeting (also away from its middle: the meeting's own
    // windows, a vote or a check-in, may stand there) and hides again a little later; its red button hangs up.
    // On a loaded machine the toolbar may hide between seeing the button and the click: then again.
    const auto pressHangUp = [&]() {
        xdotool({QStringLiteral("windowfocus"), meeting.id});
        for (const QPoint &at : {QPoint(meeting.geometry.width() / 2, meeting.geometry.height() / 2),
                                 QPoint(60, meeting.geometry.height() - 60),
                                 QPoint(meeting.geometry.width() / 3, meeting.geometry.height() - 90)}) {
            xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), meeting.id, QString::number(at.x()),
                     QString::number(at.y())});
            xdotool(
                {QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("8"), QStringLiteral("4")});
        }
        const QVector<QRect> areas = areasOf(picture(meeting), kHangUpRed, 16, 16);
        if (!areas.isEmpty())
            click(meeting, areas.first().center().x(), areas.first().center().y());
    };
    const int asked = logCount(QStringLiteral("slotOnBtnHangupClicked"));
    const bool hungUp = waitUntil([&]() {
        if (logCount(QStringLiteral("slotOnBtnHangupClicked")) > asked)
            return true;
        pressHangUp();
        return false;
    });
    QVERIFY2(hungUp, qPrintable(keepScreen(QStringLiteral("meeting"))));
    // "Are you sure to leave the meeting?" with its red "Leave". A window that opens after it (the captions, a
    // vote) can cover it; the red button brings it back on top, which is what a person would press.
    const int left = logCount(QStringLiteral("slotOnLeaveConf"));
    int unseen = 0;
    const bool leaving = waitUntil([&]() {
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
    });
    QVERIFY2(leaving, qPrintable(keepScreen(QStringLiteral("leave-question"))));
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("home"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("home"));
    // The home window is the one window again.
    QVERIFY2(waitUntil([&]() { return windows().size() == 1; }), qPrintable(describeWindows()));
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
    QPoint startNow;
    QVERIFY(findButton(page, kAccentBlue, 0, &startNow));
    QRect heading;
    for (const QRect &area : areasOf(picture(page), kAccentBlue, 40, 20)) {
        if (area.contains(startNow))
            heading = area;
    }
    QPoint joinByNumber;
    QVERIFY2(findJoinByNumber(page, heading, &joinByNumber), qPrintable(keepScreen(QStringLiteral("meetings-page"))));
    click(page, joinByNumber.x(), joinByNumber.y());
    // The join dialog opens empty: the number field takes "number*password", Enter joins.
    Window dialog;
    QVERIFY2(waitUntil([&]() { return dialogShown(&dialog); }), qPrintable(describeWindows()));
    const int scaledNumberY = kJoinNumberY * dialog.geometry.width() / kJoinDialogWidth;
    click(dialog, dialog.geometry.width() / 2, scaledNumberY);
    type(dialog, QStringLiteral("9001002*4321"));
    key(dialog, QStringLiteral("Return"));
    QVERIFY(waitUntil(
        [&]() { return log().contains(QRegularExpression(QStringLiteral("setRunningConfId: \"?9001002"))); }));
    QVERIFY(waitUntil([&]() { return shownMainWindow() == QStringLiteral("meeting"); }));
    QCOMPARE(shownMainWindow(), QStringLiteral("meeting"));
    leaveAndComeHome();
    if (QTest::currentTestFailed())
        return;

    // The next join dialog offers the number first in its list of recent numbers, which F4 opens.
    QVERIFY(findJoinByNumber(page, heading, &joinByNumber));
    click(page, joinByNumber.x(), joinByNumber.y());
    QVERIFY2(waitUntil([&]() { return dialogShown(&dialog); }), qPrintable(describeWindows()));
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
    QVERIFY2(
        m_program.runCopy({QStringLiteral("--url=quorvane://127.0.0.1/join?confid=9001002&password=4321")}, &exitCode),
        "the second instance did not end");
    QCOMPARE(exitCode, 0);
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
