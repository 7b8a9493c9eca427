// The meeting's own windows under a real window manager (openbox), as a person meets them and judged from captures
// of the whole screen: alone in a meeting started with "Start now" the self view shows and can be put away and
// brought back, and stopping the camera stills it; a layout the host imposed is refused with a prompt over the
// meeting; the participants' names, muted microphones and the speaker's frame show over their video; a vote opens
// over the video, its close button in sight, stays there when the meeting is clicked and closes; the share picker
// offers another program's window and none of the meeting's own. QV_E2E_RENDER_MODE names the render mode ("qimage" by
// default); QV_E2E_WALK=people walks only the join with names, frames and the vote (the other render modes, and the 1.5
// scale with QT_FONT_DPI=144).
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The speaker's frame and a muted microphone, over the video in every self-drawn render mode.
const QRgb kSpeakerAmber = qRgb(0xff, 0xae, 0x00);
const QRgb kMutedRed = qRgb(0xff, 0x2f, 0x44);
// The attendee page's microphone states: off in red, on in green.
const QRgb kPageMicOff = qRgb(0xd6, 0x45, 0x45);
const QRgb kPageMicOn = qRgb(0x1f, 0x9d, 0x55);

double scale()
{
    return QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0;
}

int px(double atOne)
{
    return qRound(atOne * scale());
}

// How many sampled pixels (every 2 px) of the area are near the colour.
int countNear(const QImage &image, const QRect &area, QRgb colour, int tolerance = 24)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); y += 2) {
        for (int x = inside.left(); x <= inside.right(); x += 2)
            count += E2eProgram::near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

// The percentage of the area's pixels whose channels are all below the limit (sampled every 3 px).
int darkShare(const QImage &image, const QRect &area, int limit)
{
    return E2eProgram::shareOf(
        image, area, [limit](QRgb c) { return qRed(c) < limit && qGreen(c) < limit && qBlue(c) < limit; }, 3);
}

// The percentage of the area's light pixels (every channel above 200).
int lightShare(const QImage &image, const QRect &area)
{
    return E2eProgram::shareOf(image, area, [](QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; });
}

// The tiles in a row of the share picker: runs of columns holding anything but the picker's white ground,
// apart by 8 px of white or more.
int tilesIn(const QImage &row)
{
    int tiles = 0;
    int lastInk = -100;
    for (int x = 0; x < row.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < row.height() && !ink; ++y) {
            const QRgb c = row.pixel(x, y);
            ink = qRed(c) < 230 || qGreen(c) < 230 || qBlue(c) < 230;
        }
        if (!ink)
            continue;
        if (x - lastInk > 8)
            ++tiles;
        lastInk = x;
    }
    return tiles;
}

} // namespace

class TstMeetingWindowsE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aloneTheSelfViewShowsAndStills();
    void imposedLayoutRefusedOverTheMeeting();
    void namesFramesAndTheVoteOverTheVideo();
    void aStoppedCameraAndAMicrophoneOnEveryScreen();
    void sharePickerOffersOtherProgramsWindows();

private:
    bool peopleOnly() const { return qEnvironmentVariable("QV_E2E_WALK") == QLatin1String("people"); }
    Window meeting() const { return m_program.mainWindow(); }
    QString keep(const QString &name) const { return m_program.keepScreen(name); }
    // The floating window with the self view: a small window of ours near the meeting.
    bool floatingWindow(Window *found) const;
    // Whether the area's picture changes within a second (moving video) or stays as it is.
    bool moving(const QRect &area) const;
    // Brings the bars up and clicks the tool bar's button at the given offset from the meeting's foot: from its
    // left edge (positive) or from its middle (fromMiddle).
    void clickBar(int x, bool fromMiddle) const;
    // A window of ours that was not in the list before (the largest), if one opens within a few seconds.
    bool newWindow(const QVector<Window> &before, Window *opened) const;
    // Clicks the tool bar's button (from the meeting's left edge) until the program logs the text anew.
    bool clickBarUntilLogged(int x, const QString &text) const;
    QString startMeetingAlone();

    E2eProgram m_program;
};

void TstMeetingWindowsE2eX11::initTestCase()
{
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("RenderMode"),
                           qEnvironmentVariable("QV_E2E_RENDER_MODE", QStringLiteral("qimage")));
    // The weekly review: its banner, live caption and check-in would stand over what is looked at, Dan's passing
    // visit would move the row of people under the vote, and the tip offering to extend the meeting keeps the tool
    // bar over that row for up to 20 s after the join (each over the muted microphones for longer than a loaded
    // machine may take to show them); its vote comes soon.
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 5000, "do": "overlay")"), QByteArray(R"({"at": 9000000, "do": "overlay")")));
    setup.scenarioEdits.append(qMakePair(QByteArray(R"({"at": 9000, "do": "remoteCaption")"),
                                         QByteArray(R"({"at": 9000000, "do": "remoteCaption")")));
    setup.scenarioEdits.append(qMakePair(QByteArray(R"("script": [{"at": 6000, "do": "join"})"),
                                         QByteArray(R"("script": [{"at": 9000000, "do": "join"})")));
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"("remainMinutes": 120,)"), QByteArray(R"("remainMinutes": -1,)")));
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 30000, "do": "checkIn")"), QByteArray(R"({"at": 9000000, "do": "checkIn")")));
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"at": 15000, "do": "vote")"), QByteArray(R"({"at": 7000, "do": "vote")")));
    // The locked-down meeting: its host imposes the speaker layout a moment after the join.
    setup.scenarioEdits.append(qMakePair(QByteArray(R"("participants": [{"name": "Erin", "deviceId": 3005}])"),
                                         QByteArray(R"("participants": [{"name": "Erin", "deviceId": 3005}],)"
                                                    R"( "events": [{"at": 1500, "do": "layout", "value": "1:1"}])")));
    // A meeting of one other person, who stops their camera and turns their microphone off a moment after the join.
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"("number": "9001003",)"),
                  QByteArray(R"("number": "9001009", "title": "Camera check", "host": "demo.user", "participants": [)"
                             R"({"name": "Frank", "deviceId": 3009, "script": [{"at": 8000, "do": "videoMute"},)"
                             R"( {"at": 8000, "do": "mute"}]}]}, {"number": "9001003",)")));
    const QString error = m_program.startSignedIn(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingWindowsE2eX11::cleanupTestCase()
{
    QFile log(QDir::home().filePath(QStringLiteral("program.log")));
    if (log.open(QIODevice::WriteOnly))
        log.write(m_program.log().toUtf8());
    m_program.stop();
}

void TstMeetingWindowsE2eX11::cleanup()
{
    // A walk that failed half way leaves its meeting for the next one.
    if (m_program.shownMainWindow() == QLatin1String("meeting"))
        m_program.leaveMeeting();
}

bool TstMeetingWindowsE2eX11::floatingWindow(Window *found) const
{
    const QRect around = meeting().geometry.adjusted(-px(300), -px(300), px(300), px(300));
    for (const Window &w : m_program.windows()) {
        if (w.geometry.width() > px(150) && w.geometry.width() < px(500) && w.geometry.height() > px(100) &&
            w.geometry.height() < px(400) && around.contains(w.geometry)) {
            *found = w;
            return true;
        }
    }
    return false;
}

bool TstMeetingWindowsE2eX11::moving(const QRect &area) const
{
    const QImage first = m_program.picture(area);
    QTest::qWait(1000);
    return m_program.picture(area) != first;
}

void TstMeetingWindowsE2eX11::clickBar(int x, bool fromMiddle) const
{
    const Window w = meeting();
    m_program.showMeetingBars(w);
    QTest::qWait(300);
    const int left = fromMiddle ? w.geometry.center().x() : w.geometry.left();
    m_program.clickAt(QPoint(left + x, w.geometry.bottom() - px(36)));
}

bool TstMeetingWindowsE2eX11::newWindow(const QVector<Window> &before, Window *opened) const
{
    return E2eProgram::waitUntil([&]() { return m_program.newWindow(before, opened); }, 5000);
}

bool TstMeetingWindowsE2eX11::clickBarUntilLogged(int x, const QString &text) const
{
    const int before = m_program.logCount(text);
    return E2eProgram::waitUntil([&]() {
        clickBar(x, false);
        return E2eProgram::waitUntil([&]() { return m_program.logCount(text) > before; }, 3000);
    });
}

QString TstMeetingWindowsE2eX11::startMeetingAlone()
{
    // "Start now", the first blue button of the meetings page, asks for the meeting's options; its blue "Start"
    // starts it.
    const Window page = m_program.mainWindow();
    QPoint startNow;
    if (!m_program.findButton(page, E2eProgram::kAccentBlue, 0, &startNow))
        return QStringLiteral("no \"Start now\": ") + keep(QStringLiteral("no-start-now"));
    const QVector<Window> before = m_program.windows();
    m_program.click(page, startNow.x(), startNow.y());
    Window dialog;
    if (!newWindow(before, &dialog))
        return QStringLiteral("\"Start now\" asked nothing: ") + keep(QStringLiteral("no-start-dialog"));
    QPoint start;
    if (!m_program.findButton(dialog, E2eProgram::kAccentBlue, 0, &start))
        return QStringLiteral("no \"Start\": ") + keep(QStringLiteral("no-start"));
    m_program.click(dialog, start.x(), start.y());
    if (!E2eProgram::waitUntil([&]() { return m_program.shownMainWindow() == QLatin1String("meeting"); }))
        return QStringLiteral("no meeting: ") + keep(QStringLiteral("no-instant-meeting"));
    return QString();
}

void TstMeetingWindowsE2eX11::aloneTheSelfViewShowsAndStills()
{
    if (peopleOnly())
        QSKIP("the people walk");
    QString error = startMeetingAlone();
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Nobody else is there: the floating window shows the local camera's moving picture.
    Window self;
    QVERIFY2(E2eProgram::waitUntil([&]() { return floatingWindow(&self); }, 20000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("alone-no-self-view"))));
    // It stands over the meeting's video, below the meeting's title strip, not over the meeting's edge. Both are
    // taken again on each look: the window manager places the meeting after it shows, and the self view follows it
    // one move later (it was seen at its place relative to the meeting's first position for a moment).
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     return floatingWindow(&self) &&
                            meeting().geometry.adjusted(0, px(40), 0, 0).contains(self.geometry);
                 },
                 10000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("self-view-astray"))));
    const QRect picture = self.geometry.adjusted(px(4), px(20), -px(4), -px(4));
    QVERIFY2(moving(picture), qPrintable(keep(QStringLiteral("alone-self-view-still"))));

    // Its own button at its top right puts it away; More's first entry, "Show PIP", brings it back.
    m_program.clickAt(QPoint(self.geometry.right() - px(12), self.geometry.top() + px(8)));
    QVERIFY2(E2eProgram::waitUntil([&]() { return !floatingWindow(&self); }, 10000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("self-view-stays"))));
    Window more;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> before = m_program.windows();
                 clickBar(px(165), true);
                 return newWindow(before, &more);
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("no-more-menu"))));
    // The host of the meeting started here may extend it from More.
    QVERIFY(m_program.log().contains(QStringLiteral("More offers: extend true")));
    m_program.click(more, more.geometry.width() / 2, px(18));
    QVERIFY2(E2eProgram::waitUntil([&]() { return floatingWindow(&self); }, 10000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("show-pip-did-nothing"))));

    // Stop Video: the self view stills (the camera's own picture, not its last frame); Enable Video: it moves.
    QVERIFY2(clickBarUntilLogged(px(154), QStringLiteral("Video is stopped.")),
             qPrintable(keep(QStringLiteral("stop-video-did-nothing"))));
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return !moving(picture) && darkShare(m_program.screen(), picture, 60) > 80; }, 10000),
             qPrintable(keep(QStringLiteral("self-view-after-stop"))));
    QVERIFY2(clickBarUntilLogged(px(154), QStringLiteral("Video is enabled.")),
             qPrintable(keep(QStringLiteral("enable-video-did-nothing"))));
    QVERIFY2(E2eProgram::waitUntil([&]() { return moving(picture); }, 10000),
             qPrintable(keep(QStringLiteral("self-view-after-enable"))));

    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingWindowsE2eX11::imposedLayoutRefusedOverTheMeeting()
{
    if (peopleOnly())
        QSKIP("the people walk");
    QString error = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(E2eProgram::waitUntil([&]() { return m_program.log().contains(QStringLiteral("mode_settable: false")); },
                                  20000));
    const QRect corner(0, 0, px(400), px(80));
    QVERIFY2(darkShare(m_program.screen(), corner, 16) == 100, qPrintable(keep(QStringLiteral("corner-before"))));

    // Layout, then the gallery (the middle of the three layouts): the host's layout stands, and the prompt says
    // so over the meeting's lower part, not in a window of its own.
    Window layouts;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> before = m_program.windows();
                 clickBar(-px(30), true);
                 return newWindow(before, &layouts);
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("no-layout-popup"))));
    const int refusals = m_program.logCount(QStringLiteral("Disabled change layout"));
    m_program.clickAt(layouts.geometry.center());
    QVERIFY(E2eProgram::waitUntil(
        [&]() { return m_program.logCount(QStringLiteral("Disabled change layout")) > refusals; }, 10000));
    const Window w = meeting();
    const QRect prompt(w.geometry.center().x() - px(60), w.geometry.bottom() - px(190), px(120), px(60));
    QVERIFY2(E2eProgram::waitUntil([&]() { return darkShare(m_program.screen(), prompt, 24) > 70; }, 4000),
             qPrintable(keep(QStringLiteral("no-prompt-over-meeting"))));
    const QImage shown = m_program.screen();
    QVERIFY2(darkShare(shown, corner, 16) == 100, qPrintable(keep(QStringLiteral("prompt-in-corner"))));
    for (const Window &other : m_program.windows())
        QVERIFY2(other.geometry.top() > px(20) || other.geometry.left() > px(20),
                 qPrintable(m_program.describeWindows()));
    // It goes by itself.
    QVERIFY2(E2eProgram::waitUntil([&]() { return darkShare(m_program.screen(), prompt, 24) < 50; }, 10000),
             qPrintable(keep(QStringLiteral("prompt-stays"))));

    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingWindowsE2eX11::namesFramesAndTheVoteOverTheVideo()
{
    QString error = m_program.joinByNumber(QStringLiteral("9001001"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The video, the speaker's frame and the muted microphones of Alice and Carol (in the row of people at the
    // meeting's foot), all over the video.
    const QRect video = E2eProgram::meetingVideoArea(meeting());
    int colours = 0;
    int amber = 0;
    int red = 0;
    QImage seen;
    const bool shown = E2eProgram::waitUntil(
        [&]() {
            seen = m_program.screen();
            colours = E2eProgram::distinctColours(seen, video);
            amber = countNear(seen, meeting().geometry, kSpeakerAmber);
            red = countNear(seen, meeting().geometry, kMutedRed);
            return colours >= E2eProgram::kVideoColours && amber > px(200) && red > px(15);
        },
        20000);
    if (!shown) {
        const QString path = QDir::home().filePath(QStringLiteral("no-names-or-frames.png"));
        seen.save(path);
        QFAIL(
            qPrintable(QStringLiteral("last seen: %1 colours, %2 amber, %3 red px; ").arg(colours).arg(amber).arg(red) +
                       m_program.describeWindows() + QStringLiteral("; ") + path));
    }

    // The host's vote opens over the video: its page's light ground in its middle.
    QVERIFY(E2eProgram::waitUntil([&]() { return m_program.log().contains(QStringLiteral("slotOnVoteInvitation")); }));
    Window vote;
    const auto voteInSight = [&]() {
        // The smallest such window: in the engine-drawn mode a video cell under the vote passes the same test.
        const QVector<Window> shown = m_program.windows();
        for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
            const Window &w = *it;
            if (w.geometry.width() > px(400) && w.geometry.height() > px(400) && video.contains(w.geometry.center()) &&
                w.geometry.width() < video.width() &&
                // The upper half: a live caption may stand over the lower part, where it belongs.
                lightShare(m_program.screen(),
                           w.geometry.adjusted(px(40), px(60), -px(40), -w.geometry.height() / 2)) >= 60) {
                vote = w;
                return true;
            }
        }
        return false;
    };
    QVERIFY2(E2eProgram::waitUntil(voteInSight, 20000),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("vote-under-video"))));
    // Its close button, in its white title row at its top right, is in sight: nothing of the meeting covers it.
    const QRect closeButton(vote.geometry.right() - px(36), vote.geometry.top() + px(6), px(28), px(28));
    QVERIFY2(E2eProgram::waitUntil([&]() { return lightShare(m_program.screen(), closeButton) >= 50; }, 5000),
             qPrintable(keep(QStringLiteral("vote-close-covered"))));
    // A click on the video and the bars coming up leave it over the video. For a moment after the click the
    // meeting's windows are restacked (the window manager raises what was clicked), longer on a loaded machine.
    m_program.clickAt(QPoint(video.left() + px(40), video.center().y()));
    m_program.showMeetingBars(meeting());
    QVERIFY2(E2eProgram::waitUntil([&]() { return voteInSight() && lightShare(m_program.screen(), closeButton) >= 50; },
                                   5000),
             qPrintable(keep(QStringLiteral("vote-buried-by-meeting"))));
    // Leaving the meeting with the vote open closes it: the next meeting opens without it, until the host
    // asks again.
    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int asked = m_program.logCount(QStringLiteral("slotOnVoteInvitation"));
    error = m_program.joinByNumber(QStringLiteral("9001001"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return E2eProgram::distinctColours(m_program.screen(), E2eProgram::meetingVideoArea(meeting())) >=
                        E2eProgram::kVideoColours;
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("next-meeting-no-video"))));
    E2eProgram::waitUntil(
        [&]() { return voteInSight() || m_program.logCount(QStringLiteral("slotOnVoteInvitation")) > asked; }, 3000);
    QVERIFY2(!voteInSight() || m_program.logCount(QStringLiteral("slotOnVoteInvitation")) > asked,
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("old-vote-in-next-meeting"))));
    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingWindowsE2eX11::aStoppedCameraAndAMicrophoneOnEveryScreen()
{
    if (peopleOnly())
        QSKIP("the people walk");
    QString error = m_program.joinByNumber(QStringLiteral("9001009"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Frank's video fills the meeting; a part of it above his name, in the middle.
    const QRect video = E2eProgram::meetingVideoArea(meeting());
    const QRect frank(video.center().x() - video.width() / 6, video.top() + video.height() * 3 / 10, video.width() / 3,
                      video.height() / 8);
    // His caption, at the meeting's foot on the left while the bars are down.
    const QRect caption(meeting().geometry.left(), meeting().geometry.center().y(), meeting().geometry.width() / 2,
                        meeting().geometry.height() / 2);
    QVERIFY2(E2eProgram::waitUntil([&]() { return moving(frank); }, 20000),
             qPrintable(keep(QStringLiteral("camera-check-no-video"))));
    // He stops his camera: his tile shows his camera-off picture, not his last frame.
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return !moving(frank) && darkShare(m_program.screen(), frank, 60) > 90; }, 20000),
        qPrintable(keep(QStringLiteral("stopped-camera-frozen"))));
    // His microphone went off too: his tile marks it (seen with the bars down, the tool bar marks the user's own),
    // and so does the attendee page (Manage).
    const auto captionMuted = [&]() {
        const QImage screen = m_program.screen();
        const QRect foot(meeting().geometry.left(), meeting().geometry.bottom() - px(60), meeting().geometry.width(),
                         px(60));
        const bool barsDown =
            E2eProgram::areasOf(screen.copy(foot), E2eProgram::kHangUpRed, E2eProgram::kHangUpMinWidth, 20).isEmpty();
        return !barsDown ? -1 : countNear(screen, caption, kMutedRed) > px(8) ? 1 : 0;
    };
    m_program.moveTo(QPoint(5, 5));
    QVERIFY2(E2eProgram::waitUntil([&]() { return captionMuted() == 1; }),
             qPrintable(keep(QStringLiteral("muted-not-on-tile"))));
    Window page;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> before = m_program.windows();
                 clickBar(-px(97), true);
                 return newWindow(before, &page);
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("no-attendee-page"))));
    // His row says so in red; its button (at the row's right) unmutes him, and the page then says so in green.
    QRect micOff;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QImage shown = m_program.picture(page);
                 micOff = QRect();
                 for (int y = 0; y < shown.height(); ++y) {
                     for (int x = 0; x < shown.width(); ++x) {
                         if (E2eProgram::near(shown.pixel(x, y), kPageMicOff, 20))
                             micOff |= QRect(x, y, 1, 1);
                     }
                 }
                 return micOff.width() > px(20);
             }),
             qPrintable(keep(QStringLiteral("page-says-microphone-on"))));
    const QRect pageArea = page.geometry;
    m_program.click(page, page.geometry.width() - px(84), micOff.center().y() - px(12));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return countNear(m_program.screen(), pageArea, kPageMicOff, 20) == 0 &&
                        countNear(m_program.screen(), pageArea, kPageMicOn, 20) > px(10);
             }),
             qPrintable(keep(QStringLiteral("page-unmute-did-nothing"))));
    // The meeting did it: his tile's mark goes.
    m_program.key(page, QStringLiteral("alt+F4"));
    m_program.moveTo(QPoint(5, 5));
    QVERIFY2(E2eProgram::waitUntil([&]() { return captionMuted() == 0; }),
             qPrintable(keep(QStringLiteral("tile-still-muted"))));

    error = m_program.leaveMeeting();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstMeetingWindowsE2eX11::sharePickerOffersOtherProgramsWindows()
{
    if (peopleOnly())
        QSKIP("the people walk");
    // Another program's window on the desktop beside the meeting's own windows.
    QProcess other;
    other.start(QStringLiteral("xmessage"),
                {QStringLiteral("-title"), QStringLiteral("Notes"), QStringLiteral("-geometry"),
                 QStringLiteral("300x120+40+900"), QStringLiteral("Notes")});
    QVERIFY(other.waitForStarted());
    QString error = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    Window picker;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QVector<Window> before = m_program.windows();
                 clickBar(-px(161), true);
                 return newWindow(before, &picker) && picker.geometry.width() > px(500);
             }),
             qPrintable(m_program.describeWindows() + keep(QStringLiteral("no-share-picker"))));
    // Under "Desktop" the screen and, at this first opening, the whiteboard the meeting offers.
    const QRect desktopRow(picker.geometry.left() + px(10), picker.geometry.top() + px(85),
                           picker.geometry.width() - px(20), px(120));
    int desktopTiles = 0;
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     desktopTiles = tilesIn(m_program.picture(desktopRow));
                     return desktopTiles == 2;
                 },
                 10000),
             qPrintable(QStringLiteral("%1 desktop tiles: ").arg(desktopTiles) +
                        keep(QStringLiteral("share-picker-desktop"))));
    // Under "App window" one tile: the other program's. The meeting's own windows are not offered.
    const QRect appRow(picker.geometry.left() + px(10), picker.geometry.top() + px(250),
                       picker.geometry.width() - px(20), px(125));
    int tiles = 0;
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     tiles = tilesIn(m_program.picture(appRow));
                     return tiles == 1;
                 },
                 10000),
             qPrintable(QStringLiteral("%1 tiles: ").arg(tiles) + keep(QStringLiteral("share-picker"))));
    other.kill();
    other.waitForFinished();
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstMeetingWindowsE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_meetingwindows_e2e_x11.moc"
