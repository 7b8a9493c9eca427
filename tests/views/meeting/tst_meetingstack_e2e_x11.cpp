// The meeting window under a real window manager (openbox; with xcompmgr when QV_E2E_COMPOSITOR is set), as a
// person meets it: signed in, a meeting joined by number shows its participants' video at once, the tool bar comes
// up on a mouse move and its first click acts, and through minimise and restore, maximise, full screen, the host's
// banner, a vote and a second meeting the video stays in sight and Hang Up within reach. Judged from captures of
// the whole screen only. QV_E2E_RENDER_MODE names the render mode ("qimage" by default); QV_E2E_JOURNEY=short
// walks only the join, the bars and a second join (the other render modes).
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTime>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The meeting window's own title strip at scale 1.0 (the screen is 1920 x 1080): its minimise and
// maximise/restore buttons stand 50 and 22 px left of its right edge, 20 px under its top.
const int kStripHeight = 41;
const QPoint kMinimiseFromTopRight(-50, 20);
const QPoint kMaximiseFromTopRight(-22, 20);
// The meeting's title bar under the strip: its full-screen button 47 px left of its right edge.
const QPoint kFullScreenFromTopRight(-47, kStripHeight + 20);

const int kVideoColours = E2eProgram::kVideoColours;
// Well above a first frame's time in the slowest build, well below the covered video's seconds.
const int kVideoAfterWindowMs = 5000;

int distinctColours(const QImage &image, const QRect &area)
{
    return E2eProgram::distinctColours(image, area);
}

// The percentage of light pixels (every channel above 200) in the area, sampled every 5 px.
int lightShare(const QImage &image, const QRect &area)
{
    int light = 0;
    int samples = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y < inside.bottom(); y += 5) {
        for (int x = inside.left(); x < inside.right(); x += 5) {
            const QRgb c = image.pixel(x, y);
            light += qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200 ? 1 : 0;
            ++samples;
        }
    }
    return samples ? light * 100 / samples : 0;
}

} // namespace

class TstMeetingStackE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void joinShowsVideoAtOnce();
    void barsComeUpAndTheirFirstClickActs();
    void bannerLeavesHangUpInReach();
    void minimiseAndRestore();
    void maximiseAndRestore();
    void fullScreenAndBack();
    void voteOpensAboveTheVideo();
    void secondMeetingShowsVideoAndBars();

private:
    bool shortJourney() const { return qEnvironmentVariable("QV_E2E_JOURNEY") == QLatin1String("short"); }
    Window meeting() const { return m_program.mainWindow(); }
    QRect videoArea(const Window &w) const { return E2eProgram::meetingVideoArea(w); }
    bool videoInSight() const
    {
        const Window w = meeting();
        return distinctColours(m_program.screen(), videoArea(w)) >= kVideoColours;
    }
    QString joinAndSeeVideo(const QString &number);
    // The host's banner of the meeting joined last has come.
    bool bannerCame();
    // Brings the bars up with a mouse move and gives the middle of Hang Up on the screen.
    bool hangUpInSight(QPoint *middle);
    // Presses Hang Up once, sees the question and takes it back with Cancel.
    QString hangUpAsksAndCancel(bool firstClick);
    // The same from the click on Hang Up, in sight at hangUp on the screen.
    QString clickAsksAndCancel(const QPoint &hangUp, int timeoutMs);
    // Brings the bars up and clicks the title bar's full-screen button: the meeting fills the screen.
    QString enterFullScreen(const QString &shot);
    QPoint topRight(const Window &w, const QPoint &offset) const
    {
        return QPoint(w.geometry.right() + offset.x(), w.geometry.top() + offset.y());
    }
    QString keep(const QString &name) const { return m_program.keepScreen(name); }
    // The program's windows that stand outside the meeting window (its own buttons and strips left where the
    // meeting was before it moved), described; empty when there are none.
    QString strayWindows() const
    {
        const Window w = meeting();
        QString stray;
        for (const Window &other : m_program.windows(0)) {
            if (!w.geometry.contains(other.geometry))
                stray += QStringLiteral("%1x%2 at %3,%4; ")
                             .arg(other.geometry.width())
                             .arg(other.geometry.height())
                             .arg(other.geometry.x())
                             .arg(other.geometry.y());
        }
        return stray;
    }

    E2eProgram m_program;
    // The banners the program had heard of before the last join.
    int m_bannersBeforeJoin = 0;
};

void TstMeetingStackE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("RenderMode"),
                           qEnvironmentVariable("QV_E2E_RENDER_MODE", QStringLiteral("qimage")));
    setup.compositor = qEnvironmentVariableIsSet("QV_E2E_COMPOSITOR");
    // The weekly review's check-in would stand over the video for the rest of the walk; the banner comes while
    // the bars are looked at, the vote once the window states have been walked through.
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 30000, "do": "checkIn")"), QByteArray(R"({"at": 9000000, "do": "checkIn")")));
    // The banner runs on through every window state the walk goes through (a long text scrolls for minutes).
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 5000, "do": "overlay", "value": "Welcome to the weekly review"})"),
                  QByteArray(R"({"at": 4000, "do": "overlay", "value": ")") +
                      QByteArray("Welcome to the weekly review. ").repeated(12) + QByteArray(R"("})")));
    // The vote comes once the other window states have been walked through, in the slowest build too, while the
    // walk holds the meeting in full screen.
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 15000, "do": "vote")"), QByteArray(R"({"at": 120000, "do": "vote")")));
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
    const QString signedIn = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstMeetingStackE2eX11::cleanupTestCase()
{
    m_program.stop();
}

bool TstMeetingStackE2eX11::bannerCame()
{
    return E2eProgram::waitUntil(
        [&]() { return m_program.logCount(QStringLiteral("onMessageOverlay enable: true")) > m_bannersBeforeJoin; });
}

QString TstMeetingStackE2eX11::joinAndSeeVideo(const QString &number)
{
    m_bannersBeforeJoin = m_program.logCount(QStringLiteral("onMessageOverlay enable: true"));
    const QString joined = m_program.joinByNumber(number);
    if (!joined.isEmpty())
        return joined;
    // The meeting window appears, and with it its video. How soon is the join benchmark's to say (it depends on
    // the build and the machine); here the video must come while the window shows, not the seconds later a window
    // stacked over it would leave it (the frame once covered its own video for 10 to 22 s).
    QElapsedTimer shown;
    bool seen = false;
    E2eProgram::waitUntil([&]() {
        const Window w = meeting();
        if (w.geometry.width() < 1000)
            return false;
        if (!shown.isValid())
            shown.start();
        const QImage screen = m_program.screen();
        seen = distinctColours(screen, videoArea(w)) >= kVideoColours;
        return seen || shown.elapsed() > kVideoAfterWindowMs;
    });
    if (!seen)
        return QStringLiteral("no video %1 ms after the meeting window showed: %2")
            .arg(kVideoAfterWindowMs)
            .arg(keep(QStringLiteral("join-no-video")));
    return QString();
}

bool TstMeetingStackE2eX11::hangUpInSight(QPoint *middle)
{
    return E2eProgram::waitUntil(
        [&]() {
            const Window w = meeting();
            m_program.showMeetingBars(w);
            const QVector<QRect> areas =
                E2eProgram::areasOf(m_program.picture(w), E2eProgram::kHangUpRed, E2eProgram::kHangUpMinWidth, 16);
            if (areas.isEmpty())
                return false;
            *middle = w.geometry.topLeft() + areas.first().center();
            return true;
        },
        20000);
}

QString TstMeetingStackE2eX11::hangUpAsksAndCancel(bool firstClick)
{
    QPoint hangUp;
    if (!hangUpInSight(&hangUp))
        return QStringLiteral("Hang Up is not in sight: ") + keep(QStringLiteral("no-hang-up"));
    return clickAsksAndCancel(hangUp, firstClick ? 10000 : 20000);
}

QString TstMeetingStackE2eX11::clickAsksAndCancel(const QPoint &hangUp, int timeoutMs)
{
    const int asked = m_program.logCount(QStringLiteral("slotOnBtnHangupClicked"));
    // Its time finds the click in the program's log.
    const QString clickedAt = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    m_program.clickAt(hangUp);
    if (!E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("slotOnBtnHangupClicked")) > asked; },
                               timeoutMs))
        return QStringLiteral("the click on Hang Up at %1 (%2,%3) did nothing: ")
                   .arg(clickedAt)
                   .arg(hangUp.x())
                   .arg(hangUp.y()) +
               keep(QStringLiteral("hang-up-lost"));
    // "Are you sure to leave the meeting?" with its red "Leave", over the meeting; its first button, "Cancel",
    // takes it back.
    const Window w = meeting();
    QRect leave;
    if (!E2eProgram::waitUntil(
            [&]() {
                const QVector<QRect> areas = E2eProgram::areasOf(m_program.screen(), E2eProgram::kLeaveRed, 16, 16);
                if (areas.isEmpty())
                    return false;
                leave = areas.first();
                return true;
            },
            20000))
        return QStringLiteral("the question is not in sight: ") + keep(QStringLiteral("no-question"));
    // The question's buttons stand in one row on its white ground: the first one's grey border is the first
    // pixel of the row, from the question's left, that is not white.
    QRect question;
    for (const Window &shown : m_program.windows()) {
        if (shown.geometry.contains(leave.center()) && (question.isNull() || shown.geometry.width() < question.width()))
            question = shown.geometry;
    }
    const QImage screen = m_program.screen();
    const int y = leave.center().y();
    int left = -1;
    for (int x = question.left() + 4; x < leave.left() && left < 0; ++x) {
        if (screen.pixel(x, y) != qRgb(255, 255, 255))
            left = x;
    }
    if (left < 0)
        return QStringLiteral("no Cancel on the question: ") + keep(QStringLiteral("no-cancel"));
    m_program.clickAt(QPoint(left + 20, y));
    if (!E2eProgram::waitUntil(
            [&]() { return E2eProgram::areasOf(m_program.picture(w), E2eProgram::kLeaveRed, 16, 16).isEmpty(); },
            20000))
        return QStringLiteral("Cancel left the question: ") + keep(QStringLiteral("question-stays"));
    return QString();
}

QString TstMeetingStackE2eX11::enterFullScreen(const QString &shot)
{
    const Window before = meeting();
    QPoint hangUp;
    if (!hangUpInSight(&hangUp))
        return QStringLiteral("Hang Up is not in sight: ") + keep(QStringLiteral("no-hang-up"));
    m_program.clickAt(topRight(before, kFullScreenFromTopRight));
    const QSize screen = QGuiApplication::primaryScreen()->size();
    if (!E2eProgram::waitUntil([&]() { return meeting().geometry.size() == screen; }, 20000))
        return m_program.describeWindows() + keep(shot);
    return QString();
}

void TstMeetingStackE2eX11::joinShowsVideoAtOnce()
{
    const QString error = joinAndSeeVideo(QStringLiteral("9001001"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::barsComeUpAndTheirFirstClickActs()
{
    // The host's banner comes a few seconds into the meeting, over the tool bar's place, just when the walk
    // reaches for Hang Up. A window mapped at the very moment of a click takes that click, whatever it lets through
    // once it is up: the walk reaches for the button once the banner has come, as a person sees it come.
    QVERIFY(bannerCame());
    // Every window of the meeting that a task bar or window list shows says what it is, the recording badge too.
    const QString placeholders = m_program.windowsNamedByPlaceholders();
    QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders));
    const QString error = hangUpAsksAndCancel(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(videoInSight(), qPrintable(keep(QStringLiteral("bars-no-video"))));
}

void TstMeetingStackE2eX11::bannerLeavesHangUpInReach()
{
    if (shortJourney())
        QSKIP("the short journey");
    // The host's banner runs along the foot of the video, where the tool bar stands.
    QVERIFY(bannerCame());
    const QString error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(videoInSight(), qPrintable(keep(QStringLiteral("banner-no-video"))));
    // Its run does not set the bars chasing each other.
    QVERIFY2(m_program.logCount(QStringLiteral("raiseRelativeChildren")) < 200,
             qPrintable(QString::number(m_program.logCount(QStringLiteral("raiseRelativeChildren")))));
    // Once the bars have gone, a hand reaching for Hang Up moves over the banner where the bar was: the bars come
    // up there, and the click acts.
    const Window w = meeting();
    QPoint hangUp;
    QVERIFY2(hangUpInSight(&hangUp), qPrintable(keep(QStringLiteral("no-hang-up"))));
    const QPoint onMeeting = hangUp - w.geometry.topLeft();
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     return E2eProgram::areasOf(m_program.picture(w), E2eProgram::kHangUpRed,
                                                E2eProgram::kHangUpMinWidth, 16)
                         .isEmpty();
                 },
                 30000),
             qPrintable(keep(QStringLiteral("bars-stay"))));
    QVERIFY2(m_program.logCount(QStringLiteral("slotOnMessageOverlay enable false")) == 0,
             "the banner ended before the bars hid");
    // The glide ends beside Hang Up: under the pointer the button takes another red.
    m_program.glide(w, onMeeting + QPoint(-210, 0), onMeeting + QPoint(-90, 0));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return !E2eProgram::areasOf(m_program.picture(w), E2eProgram::kHangUpRed, E2eProgram::kHangUpMinWidth,
                                             16)
                             .isEmpty();
             }),
             qPrintable(keep(QStringLiteral("no-bars-over-banner"))));
    const QString reached = clickAsksAndCancel(hangUp, 10000);
    QVERIFY2(reached.isEmpty(), qPrintable(reached));
}

void TstMeetingStackE2eX11::minimiseAndRestore()
{
    if (shortJourney())
        QSKIP("the short journey");
    const Window before = meeting();
    m_program.clickAt(topRight(before, kMinimiseFromTopRight));
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.windows().isEmpty(); }, 20000),
             qPrintable(m_program.describeWindows()));
    // The window manager's window switch brings it back, as a person would.
    E2eProgram::xdotool({QStringLiteral("key"), QStringLiteral("alt+Tab")});
    QVERIFY2(E2eProgram::waitUntil([&]() { return meeting().geometry.width() >= before.geometry.width(); }, 20000),
             qPrintable(keep(QStringLiteral("not-restored"))));
    QVERIFY2(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000),
             qPrintable(keep(QStringLiteral("restored-no-video"))));
    QString error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The minimise does not carry over: the meeting joined next opens in sight, not minimised.
    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = joinAndSeeVideo(QStringLiteral("9001001"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::maximiseAndRestore()
{
    if (shortJourney())
        QSKIP("the short journey");
    const Window before = meeting();
    m_program.clickAt(topRight(before, kMaximiseFromTopRight));
    QVERIFY2(E2eProgram::waitUntil([&]() { return meeting().geometry.width() > before.geometry.width(); }, 20000),
             qPrintable(m_program.describeWindows()));
    QVERIFY2(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000),
             qPrintable(keep(QStringLiteral("maximised-no-video"))));
    QString error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The same button, now "restore".
    const Window maximised = meeting();
    m_program.clickAt(topRight(maximised, kMaximiseFromTopRight));
    QVERIFY2(E2eProgram::waitUntil([&]() { return meeting().geometry.width() < maximised.geometry.width(); }, 20000),
             qPrintable(m_program.describeWindows()));
    QVERIFY2(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000),
             qPrintable(keep(QStringLiteral("restored-no-video"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::fullScreenAndBack()
{
    if (shortJourney())
        QSKIP("the short journey");
    const Window before = meeting();
    QString error = enterFullScreen(QStringLiteral("not-full-screen"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000),
             qPrintable(keep(QStringLiteral("full-screen-no-video"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Escape leaves full screen.
    E2eProgram::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(E2eProgram::waitUntil([&]() { return meeting().geometry.size() == before.geometry.size(); }, 20000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("still-full-screen"))));
    QVERIFY2(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000),
             qPrintable(keep(QStringLiteral("back-no-video"))));
    // Nothing of the meeting stays where the full screen had it.
    QVERIFY2(E2eProgram::waitUntil([&]() { return strayWindows().isEmpty(); }),
             qPrintable(strayWindows() + keep(QStringLiteral("back-stray-windows"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::voteOpensAboveTheVideo()
{
    if (shortJourney())
        QSKIP("the short journey");
    // The host's vote comes while the meeting fills the screen.
    QVERIFY2(!m_program.log().contains(QStringLiteral("slotOnVoteInvitation")),
             "the vote came before the walk reached full screen");
    const Window before = meeting();
    QString error = enterFullScreen(QStringLiteral("vote-walk-not-full-screen"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(E2eProgram::waitUntil([&]() { return m_program.log().contains(QStringLiteral("slotOnVoteInvitation")); },
                                  120000));
    // Its window opens over the meeting, its page above the video: the page's light ground, not the video's
    // darker stripes, in its middle; its close mark, at its top right, in sight.
    const QRect video = videoArea(meeting());
    Window vote;
    QRect closeMark;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QImage shown = m_program.screen();
                 for (const Window &w : m_program.windows()) {
                     if (w.geometry.width() > 400 && w.geometry.height() > 400 && video.contains(w.geometry.center()) &&
                         w.geometry.width() < video.width() &&
                         lightShare(shown, w.geometry.adjusted(40, 60, -40, -40)) >= 60) {
                         vote = w;
                         closeMark = QRect(w.geometry.right() - 36, w.geometry.top() + 6, 28, 28);
                         return lightShare(shown, closeMark) >= 50;
                     }
                 }
                 return false;
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-under-video"))));
    // The bars come up over the full-screen meeting with the vote open, and Hang Up acts.
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Its close mark closes it.
    m_program.clickAt(closeMark.center());
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 for (const Window &w : m_program.windows()) {
                     if (w.geometry == vote.geometry)
                         return false;
                 }
                 return true;
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-stays"))));
    QVERIFY2(videoInSight(), qPrintable(keep(QStringLiteral("vote-closed-no-video"))));
    // Escape leaves full screen, the video and Hang Up in sight.
    E2eProgram::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QVERIFY2(E2eProgram::waitUntil([&]() { return meeting().geometry.size() == before.geometry.size(); }, 20000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-walk-still-full-screen"))));
    QVERIFY2(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000),
             qPrintable(keep(QStringLiteral("vote-walk-back-no-video"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::secondMeetingShowsVideoAndBars()
{
    QString error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = joinAndSeeVideo(QStringLiteral("9001001"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(bannerCame());
    error = hangUpAsksAndCancel(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstMeetingStackE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_meetingstack_e2e_x11.moc"
