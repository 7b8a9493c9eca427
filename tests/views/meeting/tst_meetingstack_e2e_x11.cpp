// The meeting window under a real window manager (openbox; with xcompmgr when QV_E2E_COMPOSITOR is set), as a
// person meets it: signed in, a meeting joined by number shows its participants' video at once, the tool bar comes
// up on a mouse move and its first click acts, and through minimise and restore, maximise, full screen, the host's
// banner, a share of the screen and its stop, a vote and a second meeting the video stays in sight and Hang Up within
// reach. Judged from captures of the whole screen only. QV_E2E_RENDER_MODE names the render mode ("qimage" by
// default), QV_E2E_WINDOW_MANAGER the window manager (openbox by default); QV_E2E_JOURNEY=short walks only the join,
// the bars and a second join (the other render modes).
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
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

// The sharing picker at scale 1.0, its overlay's frame along the shared screen and the sharing bar's Stop.
const QSize kPickerSize(760, 610);
const QRgb kShareGreen = qRgb(0x47, 0xff, 0x65);
const QRgb kFrameBlue = qRgb(67, 129, 255);
const QRgb kStopRed = qRgb(0xff, 0x4d, 0x4f);

// The weekly review as the walk's world has it, and a copy of it whose host opens a vote soon after the join.
const char kMeeting[] = "9001001";
const char kVoteMeeting[] = "9001009";
const int kVoteAfterJoinMs = 8000;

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
    void shareAndStop();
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
    // The demo's world with the weekly review's events made the walk's (see initTestCase) and its vote copy added.
    static QByteArray world(QString *error);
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
};

QByteArray TstMeetingStackE2eX11::world(QString *error)
{
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    if (!demo.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no demo scenario: ") + demo.fileName();
        return QByteArray();
    }
    QJsonObject root = QJsonDocument::fromJson(demo.readAll()).object();
    QJsonArray meetings = root.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject weekly = meetings.at(i).toObject();
        if (weekly.value(QStringLiteral("number")).toString() != QLatin1String(kMeeting))
            continue;
        // The banner runs on through every window state the walk goes through (a long text scrolls for minutes);
        // the check-in would stand over the video for the rest of the walk, and the vote comes in its own meeting.
        QJsonArray kept;
        QJsonObject vote;
        for (const QJsonValue &value : weekly.value(QStringLiteral("events")).toArray()) {
            QJsonObject event = value.toObject();
            const QString action = event.value(QStringLiteral("do")).toString();
            if (action == QLatin1String("vote")) {
                vote = event;
            } else if (action == QLatin1String("overlay")) {
                event.insert(QStringLiteral("at"), 4000);
                event.insert(QStringLiteral("value"), QStringLiteral("Welcome to the weekly review. ").repeated(12));
                kept.append(event);
            } else if (action != QLatin1String("checkIn")) {
                kept.append(event);
            }
        }
        if (vote.isEmpty()) {
            *error = QStringLiteral("the weekly review has no vote");
            return QByteArray();
        }
        weekly.insert(QStringLiteral("events"), kept);
        meetings.replace(i, weekly);
        // The same people; the host's vote a few seconds after the join, whatever the walk does by then.
        QJsonObject voting = weekly;
        voting.insert(QStringLiteral("number"), QLatin1String(kVoteMeeting));
        voting.remove(QStringLiteral("alias"));
        vote.insert(QStringLiteral("at"), kVoteAfterJoinMs);
        voting.insert(QStringLiteral("events"), QJsonArray{vote});
        meetings.append(voting);
        root.insert(QStringLiteral("meetings"), meetings);
        return QJsonDocument(root).toJson();
    }
    *error = QStringLiteral("the demo has no weekly review");
    return QByteArray();
}

void TstMeetingStackE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("RenderMode"),
                           qEnvironmentVariable("QV_E2E_RENDER_MODE", QStringLiteral("qimage")));
    setup.compositor = qEnvironmentVariableIsSet("QV_E2E_COMPOSITOR");
    QString worldError;
    setup.scenario = world(&worldError);
    QVERIFY2(!setup.scenario.isEmpty(), qPrintable(worldError));
    const QString error = m_program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString launched = m_program.launch();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
    const QString signedIn = m_program.signIn(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstMeetingStackE2eX11::cleanupTestCase()
{
    // The program's log beside the pictures, for a failure's reader.
    QFile log(QDir::home().filePath(QStringLiteral("program.log")));
    if (log.open(QIODevice::WriteOnly))
        log.write(m_program.log().toUtf8());
    m_program.stop();
}

QString TstMeetingStackE2eX11::joinAndSeeVideo(const QString &number)
{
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
    m_program.clickAt(hangUp);
    if (!E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("slotOnBtnHangupClicked")) > asked; },
                               timeoutMs))
        return QStringLiteral("the click on Hang Up did nothing: ") + keep(QStringLiteral("hang-up-lost"));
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
    // The question's buttons stand in one row on its white ground: its left edge is where the white above the row
    // ends, and the first button's grey border is the first pixel of the row, from there, that is not white.
    const QImage screen = m_program.screen();
    const QRgb white = qRgb(255, 255, 255);
    const int gapY = leave.top() - 6;
    int edge = leave.left();
    while (edge > 0 && screen.pixel(edge - 1, gapY) == white)
        --edge;
    const int y = leave.center().y();
    int left = -1;
    for (int x = edge + 4; x < leave.left() && left < 0; ++x) {
        if (screen.pixel(x, y) != white)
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
    const QString error = joinAndSeeVideo(QLatin1String(kMeeting));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::barsComeUpAndTheirFirstClickActs()
{
    const QString error = hangUpAsksAndCancel(true);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (!(videoInSight()))
        QFAIL(qPrintable(keep(QStringLiteral("bars-no-video"))));
}

void TstMeetingStackE2eX11::bannerLeavesHangUpInReach()
{
    if (shortJourney())
        QSKIP("the short journey");
    // The host's banner runs along the foot of the video, where the tool bar stands.
    QVERIFY(E2eProgram::waitUntil([&]() {
        return m_program.log().contains(QRegularExpression(QStringLiteral("slotOnMessageOverlay[^\\n]* enable true")));
    }));
    const QString error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (!(videoInSight()))
        QFAIL(qPrintable(keep(QStringLiteral("banner-no-video"))));
    // Its run does not set the bars chasing each other.
    QVERIFY2(m_program.logCount(QStringLiteral("raiseRelativeChildren")) < 200,
             qPrintable(QString::number(m_program.logCount(QStringLiteral("raiseRelativeChildren")))));
    // Once the bars have gone, a hand reaching for Hang Up moves over the banner where the bar was: the bars come
    // up there, and the click acts.
    const Window w = meeting();
    QPoint hangUp;
    if (!(hangUpInSight(&hangUp)))
        QFAIL(qPrintable(keep(QStringLiteral("no-hang-up"))));
    const QPoint onMeeting = hangUp - w.geometry.topLeft();
    if (!(E2eProgram::waitUntil(
            [&]() {
                return E2eProgram::areasOf(m_program.picture(w), E2eProgram::kHangUpRed, E2eProgram::kHangUpMinWidth,
                                           16)
                    .isEmpty();
            },
            30000)))
        QFAIL(qPrintable(keep(QStringLiteral("bars-stay"))));
    QVERIFY2(!m_program.log().contains(QRegularExpression(QStringLiteral("slotOnMessageOverlay[^\\n]* enable false"))),
             "the banner ended before the bars hid");
    // The glide ends beside Hang Up: under the pointer the button takes another red.
    m_program.glide(w, onMeeting + QPoint(-210, 0), onMeeting + QPoint(-90, 0));
    if (!(E2eProgram::waitUntil([&]() {
            return !E2eProgram::areasOf(m_program.picture(w), E2eProgram::kHangUpRed, E2eProgram::kHangUpMinWidth, 16)
                        .isEmpty();
        })))
        QFAIL(qPrintable(keep(QStringLiteral("no-bars-over-banner"))));
    const QString reached = clickAsksAndCancel(hangUp, 10000);
    QVERIFY2(reached.isEmpty(), qPrintable(reached));
}

void TstMeetingStackE2eX11::minimiseAndRestore()
{
    if (shortJourney())
        QSKIP("the short journey");
    const Window before = meeting();
    m_program.clickAt(topRight(before, kMinimiseFromTopRight));
    // Gone from the screen: neither its video nor its light title strip in sight where it stood. (A compositing
    // window manager keeps a minimised window mapped, so the screen tells, not the window's state.)
    if (!(E2eProgram::waitUntil(
            [&]() {
                const QImage shown = m_program.screen();
                return distinctColours(shown, videoArea(before)) < kVideoColours &&
                       lightShare(shown, QRect(before.geometry.topLeft(), QSize(before.geometry.width(), 30))) < 50;
            },
            20000)))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("not-minimised"))));
    // A task list brings it back, as a person would use it: it asks the window manager to activate the window.
    E2eProgram::xdotool({QStringLiteral("windowactivate"), before.id});
    if (!(E2eProgram::waitUntil([&]() { return meeting().geometry.width() >= before.geometry.width(); }, 20000)))
        QFAIL(qPrintable(keep(QStringLiteral("not-restored"))));
    if (!(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000)))
        QFAIL(qPrintable(keep(QStringLiteral("restored-no-video"))));
    const QString error = hangUpAsksAndCancel(false);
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
    if (!(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000)))
        QFAIL(qPrintable(keep(QStringLiteral("maximised-no-video"))));
    QString error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The same button, now "restore".
    const Window maximised = meeting();
    m_program.clickAt(topRight(maximised, kMaximiseFromTopRight));
    QVERIFY2(E2eProgram::waitUntil([&]() { return meeting().geometry.width() < maximised.geometry.width(); }, 20000),
             qPrintable(m_program.describeWindows()));
    if (!(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000)))
        QFAIL(qPrintable(keep(QStringLiteral("restored-no-video"))));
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
    if (!(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000)))
        QFAIL(qPrintable(keep(QStringLiteral("full-screen-no-video"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Escape leaves full screen.
    E2eProgram::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    if (!(E2eProgram::waitUntil([&]() { return meeting().geometry.size() == before.geometry.size(); }, 20000)))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("still-full-screen"))));
    if (!(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000)))
        QFAIL(qPrintable(keep(QStringLiteral("back-no-video"))));
    // Nothing of the meeting stays where the full screen had it.
    if (!(E2eProgram::waitUntil([&]() { return strayWindows().isEmpty(); })))
        QFAIL(qPrintable(strayWindows() + keep(QStringLiteral("back-stray-windows"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::shareAndStop()
{
    if (shortJourney())
        QSKIP("the short journey");
    // In the engine-drawn mode the engine's video cells stay black after a share ends (in this meeting and the
    // next), now and then on a loaded machine: a known fault of that mode. The cells' native video windows are
    // gone from the X server by then while Qt still reports their old ids, so the engine paints into nothing.
    if (qEnvironmentVariable("QV_E2E_RENDER_MODE") == QLatin1String("sdk"))
        QSKIP("the engine-drawn mode's cells after a share: a known fault");
    // The tool bar's Share button, its green arrow in the left half of the bar along the meeting's foot.
    const Window before = meeting();
    QRect share;
    if (!(E2eProgram::waitUntil([&]() {
            m_program.showMeetingBars(before);
            const QRect foot(0, before.geometry.height() - 80, before.geometry.width() / 2, 80);
            share =
                E2eProgram::boxOf(m_program.picture(before), kShareGreen, foot).translated(before.geometry.topLeft());
            return share.width() >= 8 && share.height() >= 8;
        })))
        QFAIL(qPrintable(keep(QStringLiteral("no-share-button"))));
    // Its picker: the screen's tile chosen already; its blue "Share" at the foot shares it.
    m_program.clickAt(share.center());
    Window picker;
    const auto pickerShown = [&]() {
        for (const Window &w : m_program.windows()) {
            // At the screen's scale: its size in proportion.
            const double ratio = double(w.geometry.width()) / kPickerSize.width();
            if (ratio >= 0.9 && ratio <= 2.5 && qAbs(w.geometry.height() - kPickerSize.height() * ratio) < 40 * ratio) {
                picker = w;
                return true;
            }
        }
        return false;
    };
    if (!E2eProgram::waitUntil(pickerShown, 20000))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("no-picker"))));
    QRect shareButton;
    if (!(E2eProgram::waitUntil([&]() {
            const QImage shown = m_program.picture(picker);
            const QRect foot(0, shown.height() * 3 / 4, shown.width(), shown.height() / 4);
            for (const QRect &area : E2eProgram::areasOf(shown, E2eProgram::kAccentBlue, 40, 16)) {
                if (foot.contains(area.center())) {
                    shareButton = area.translated(picker.geometry.topLeft());
                    return true;
                }
            }
            return false;
        })))
        QFAIL(qPrintable(keep(QStringLiteral("picker-no-share"))));
    m_program.clickAt(shareButton.center());
    // The overlay's blue frame runs along the screen's edges while the screen is shared, the meeting window gone.
    const QRect screen(QPoint(0, 0), QGuiApplication::primaryScreen()->size());
    const auto framed = [&]() {
        const QImage shown = m_program.screen();
        return E2eProgram::near(shown.pixel(screen.left() + 2, screen.center().y()), kFrameBlue, 20) &&
               E2eProgram::near(shown.pixel(screen.right() - 2, screen.center().y()), kFrameBlue, 20) &&
               E2eProgram::near(shown.pixel(screen.center().x() + 200, screen.bottom() - 2), kFrameBlue, 20);
    };
    if (!E2eProgram::waitUntil(framed, 20000))
        QFAIL(qPrintable(QStringLiteral("no sharing overlay: ") + keep(QStringLiteral("no-overlay"))));
    // The sharing bar comes down when the pointer reaches the screen's top: its red Stop asks, and Yes (the
    // question's blue button) ends the share.
    // The question stands in the screen's middle; its Yes is the one solid blue button there (the overlay's frame
    // and the chosen video's border are thin lines of that blue).
    const QRect middle(screen.width() / 4, screen.height() / 4, screen.width() / 2, screen.height() / 2);
    QRect yes;
    const auto yesInSight = [&]() {
        const QVector<QRect> buttons = E2eProgram::areasOf(m_program.picture(middle), E2eProgram::kAccentBlue, 40, 16);
        if (buttons.isEmpty())
            return false;
        yes = buttons.first().translated(middle.topLeft());
        return true;
    };
    const bool asked = E2eProgram::waitUntil([&]() {
        m_program.moveTo(QPoint(screen.center().x(), 12));
        m_program.moveTo(QPoint(screen.center().x(), 40));
        const QRect rightHalf(screen.center().x(), 0, screen.width() / 2, 100);
        const QRect stop =
            E2eProgram::boxOf(m_program.picture(rightHalf), kStopRed, rightHalf.translated(-rightHalf.topLeft()), 30);
        if (stop.width() < 8)
            return false;
        m_program.clickAt(rightHalf.topLeft() + stop.center());
        return E2eProgram::waitUntil(yesInSight, 3000);
    });
    if (!asked)
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("no-stop-question"))));
    m_program.clickAt(yes.center());
    // The overlay goes; the meeting comes back as it was, its video in sight and Hang Up within reach.
    if (!E2eProgram::waitUntil([&]() { return !framed(); }, 20000))
        QFAIL(qPrintable(QStringLiteral("the overlay stayed after Stop: ") + keep(QStringLiteral("still-sharing"))));
    if (!E2eProgram::waitUntil([&]() { return meeting().geometry == before.geometry && videoInSight(); }, 20000))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("shared-no-video"))));
    const QString error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::voteOpensAboveTheVideo()
{
    if (shortJourney())
        QSKIP("the short journey");
    // The host's vote in the next meeting, which the user turns to full screen as soon as it shows (the vote may
    // come before or after: either way it stands above the full-screen video). The minimise before does not carry
    // over: the meeting joined next opens in sight.
    QString error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int votes = m_program.logCount(QStringLiteral("slotOnVoteInvitation"));
    error = joinAndSeeVideo(QLatin1String(kVoteMeeting));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const Window before = meeting();
    error = enterFullScreen(QStringLiteral("vote-walk-not-full-screen"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(
        E2eProgram::waitUntil([&]() { return m_program.logCount(QStringLiteral("slotOnVoteInvitation")) > votes; }));
    // Its window opens over the meeting, its page above the video: the page's light ground, not the video's
    // darker stripes, in its middle; its close mark, at its top right, in sight.
    const QRect video = videoArea(meeting());
    Window vote;
    QRect closeMark;
    if (!(E2eProgram::waitUntil([&]() {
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
        })))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-under-video"))));
    // The bars come up over the full-screen meeting with the vote open, and Hang Up acts.
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Its close mark closes it.
    m_program.clickAt(closeMark.center());
    if (!(E2eProgram::waitUntil([&]() {
            for (const Window &w : m_program.windows()) {
                if (w.geometry == vote.geometry)
                    return false;
            }
            return true;
        })))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-stays"))));
    if (!(videoInSight()))
        QFAIL(qPrintable(keep(QStringLiteral("vote-closed-no-video"))));
    // Escape leaves full screen, the video and Hang Up in sight.
    E2eProgram::xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    if (!(E2eProgram::waitUntil([&]() { return meeting().geometry.size() == before.geometry.size(); }, 20000)))
        QFAIL(qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-walk-still-full-screen"))));
    if (!(E2eProgram::waitUntil([&]() { return videoInSight(); }, 10000)))
        QFAIL(qPrintable(keep(QStringLiteral("vote-walk-back-no-video"))));
    error = hangUpAsksAndCancel(false);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingStackE2eX11::secondMeetingShowsVideoAndBars()
{
    QString error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = joinAndSeeVideo(QLatin1String(kMeeting));
    QVERIFY2(error.isEmpty(), qPrintable(error));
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
