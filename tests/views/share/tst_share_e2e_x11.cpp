// Sharing in the real program on a desktop of two screens side by side, as a person does it: join a meeting,
// press Share, choose the second screen in the picker, and find the sharing bar at the top of that screen; use the
// bar's microphone, device menu, volume and More entries. Two screens: a nested X server (Xephyr) inside the
// test's display, with two screens joined by Xinerama and no RandR, which is how Qt's xcb platform sees two
// screens on one virtual X server (a plain Xvfb offers a single RandR output per X screen).
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QtTest>

#include <csignal>
#include <unistd.h>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// Each screen's size: 1280 x 800, or what the test is registered with (larger for the 1.5 scale).
QSize screenSize()
{
    const QStringList wh = qEnvironmentVariable("QV_SHARE_SCREEN", QStringLiteral("1280x800")).split(QLatin1Char('x'));
    return wh.size() == 2 ? QSize(wh.at(0).toInt(), wh.at(1).toInt()) : QSize(1280, 800);
}
// The sharing bar's ground and the blue of its edge frame.
const QRgb kBarGround = qRgb(0x31, 0x31, 0x31);
const QRgb kFrameBlue = qRgb(67, 129, 255);
// The sharing bar's red: a muted microphone and Stop.
const QRgb kBarRed = qRgb(0xff, 0x4d, 0x4f);
// Erin's rectangle on the whiteboard, in a colour nothing else there has.
const QRgb kErinsStroke = qRgb(150, 40, 200);
// The tool bar's Share arrow, and the share picker at scale 1.0.
const QRgb kShareGreen = qRgb(0x47, 0xff, 0x65);
const QSize kPickerSize(760, 610);

QProcess *g_nested = nullptr;

// The program's scale on these screens (their density / 96), for distances the test measures in its windows.
int px(double atOne)
{
    return qRound(atOne * qEnvironmentVariable("QV_SHARE_DPI", QStringLiteral("96")).toDouble() / 96.0);
}

// A mark of the bars: light or coloured ink on their dark ground.
bool isMark(QRgb c)
{
    return qMax(qRed(c), qMax(qGreen(c), qBlue(c))) > 150;
}

// The runs of columns holding a mark across a band of the picture, with gaps of more than 8 (scaled) between them,
// each as tall as the band.
QVector<QRect> markRuns(const QImage &picture, const QRect &band)
{
    QVector<QRect> runs;
    const QRect inside = band & picture.rect();
    int start = -1;
    int last = -100;
    for (int x = inside.left(); x <= inside.right(); ++x) {
        bool mark = false;
        for (int y = inside.top(); y <= inside.bottom() && !mark; ++y)
            mark = isMark(picture.pixel(x, y));
        if (!mark)
            continue;
        if (x - last > px(8)) {
            if (start >= 0)
                runs.push_back(QRect(start, inside.top(), last - start + 1, inside.height()));
            start = x;
        }
        last = x;
    }
    if (start >= 0)
        runs.push_back(QRect(start, inside.top(), last - start + 1, inside.height()));
    return runs;
}

// How far (in pixels, up or down) the caption under the icon at x lies from the line of the bar's other captions:
// the top of each caption's ink in the captions' band, against the middle one of them (an arrow or a button of
// another kind reaching into the band leaves the middle where the captions are). -1 when there is no caption at x.
int captionOffset(const QImage &picture, const QRect &captions, int x)
{
    QVector<int> tops;
    int at = -1;
    for (const QRect &run : markRuns(picture, captions)) {
        int top = run.bottom();
        for (int y = run.top(); y <= run.bottom() && top == run.bottom(); ++y)
            for (int cx = run.left(); cx <= run.right(); ++cx)
                if (isMark(picture.pixel(cx, y))) {
                    top = y;
                    break;
                }
        tops.push_back(top);
        if (run.left() <= x && x <= run.right())
            at = top;
    }
    if (at < 0 || tops.size() < 5)
        return -1;
    std::sort(tops.begin(), tops.end());
    return qAbs(at - tops.at(tops.size() / 2));
}

// Starts the nested two-screen X server on the display the test was given and makes it the test's display.
QString startTwoScreens()
{
    const int number = 200 + int(::getpid() % 500);
    const QString display = QStringLiteral(":%1").arg(number);
    const QSize kScreen = screenSize();
    g_nested = new QProcess;
    g_nested->setProcessChannelMode(QProcess::ForwardedChannels);
    g_nested->start(QStringLiteral("Xephyr"),
                    {display, QStringLiteral("-screen"),
                     QStringLiteral("%1x%2+0+0").arg(kScreen.width()).arg(kScreen.height()), QStringLiteral("-screen"),
                     QStringLiteral("%1x%2+%1+0").arg(kScreen.width()).arg(kScreen.height()),
                     QStringLiteral("+xinerama"), QStringLiteral("-extension"), QStringLiteral("RANDR"),
                     // The screens' density: 96 by default, 144 for the 1.5 scale.
                     QStringLiteral("-dpi"), qEnvironmentVariable("QV_SHARE_DPI", QStringLiteral("96")),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-ac")});
    if (!g_nested->waitForStarted(10000))
        return QStringLiteral("Xephyr did not start (scripts/setup installs xserver-xephyr)");
    const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
    for (int i = 0; i < 200 && !QFile::exists(socket); ++i)
        QThread::msleep(50);
    if (!QFile::exists(socket))
        return QStringLiteral("Xephyr made no display");
    qputenv("DISPLAY", display.toUtf8());
    return QString();
}

void stopTwoScreens()
{
    if (!g_nested)
        return;
    g_nested->terminate();
    if (!g_nested->waitForFinished(10000))
        g_nested->kill();
    delete g_nested;
    g_nested = nullptr;
}

} // namespace

class TstShareE2eX11 : public QObject
{
    Q_OBJECT
public:
    explicit TstShareE2eX11(const QString &renderMode)
        : m_renderMode(renderMode)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shareTheSecondScreen();

private:
    // Saves the whole desktop in the test's home and gives a failure message naming it.
    QString kept(const QString &what, const QString &name) const
    {
        const QString path = QDir::home().filePath(QStringLiteral("%1-%2.png").arg(name, m_renderMode));
        m_program.desktop().save(path);
        return what + QStringLiteral(" (") + path + QLatin1Char(')');
    }
    // Stop through the bar and Yes to its question; the overlay leaves the screen.
    void stopSharing(const QRect &screen);
    // Another program's window on the shared screen shows and takes a click while the screen is shared; Drawing
    // brings its tools, and a stroke shows over that window, which stays in sight under it. Ends drawing.
    void otherProgramUnderTheShare(const QRect &screen);
    // The bar's Drawing button (it reads "Exit Drawing" while drawing), after the pointer brought the bar up; null
    // when the bar did not come.
    QPoint drawingButton(const QRect &screen);
    // The floating video hidden with its own button, then brought back by the tool bar's More, "Show PIP".
    void showPictureFromMore(const QRect &shareButton);
    // The sharing bar over the screen: microphone, device menu, volume and every More entry.
    void barControls(const QRect &screen);
    // The whiteboard's bar at the top of the screen: microphone, camera, device menus, number button, record,
    // volume, More, the board's tools and Stop, which ends the sharing of the board.
    void whiteboardBar(const QRect &screen, const Window &board);
    // On the board: Erin's scripted rectangle shows where she drew it, and a line drawn with the pen shows.
    void boardStrokes(const Window &board);
    // The bar's controls left to right (screen coordinates), after the pointer brought the row up; empty when
    // the row did not come.
    QVector<QRect> whiteboardBarControls(const QRect &screen);
    // Closes a window the program opened as a person does: its own close button, else its Cancel, else Alt+F4
    // through the window manager; true once it went.
    bool closeThroughWindowManager(const Window &opened) const;
    // The window that opened since the list before was taken (the largest new one), if any.
    bool newWindow(const QVector<Window> &before, Window *opened) const;
    // What a menu entry opened, once it settled: a web page opens under its loading overlay (a splash screen
    // window of its own), so a page that began loading since the counts were taken is waited for until it
    // finished and is the one new window. Keeps what was found when it does not settle.
    struct Loads
    {
        int started;
        int ended;
    };
    Loads loads() const;
    void settle(const QVector<Window> &before, const Loads &since, Window *opened) const;
    // Whether a window has the floating video's size.
    static bool isFloatingVideo(const QRect &geometry);

    QString m_renderMode;
    E2eProgram m_program;
};

void TstShareE2eX11::initTestCase()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    if (!m_renderMode.isEmpty())
        setup.appConfig.insert(QStringLiteral("RenderMode"), m_renderMode);
    // Erin draws a rectangle on the whiteboard a second after it opens (1100,250 to 1500,500 of 1920 x 1080).
    setup.scenarioEdits.append(
        qMakePair(QByteArray(R"({"name": "Erin", "deviceId": 3005})"),
                  QByteArray(R"({"name": "Erin", "deviceId": 3005, "script": [{"at": 1000, "do": "draw", )"
                             R"("value": "4 150,40,200,255 6 1100,250 1500,500"}]})")));
    const QString signedIn = m_program.startSignedIn(setup);
    QVERIFY2(signedIn.isEmpty(), qPrintable(signedIn));
}

void TstShareE2eX11::cleanupTestCase()
{
    // The program's log beside the pictures, for a failure's reader.
    QFile log(QDir::home().filePath(
        QStringLiteral("program-%1.log").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    if (log.open(QIODevice::WriteOnly))
        log.write(m_program.log().toUtf8());
    m_program.stop();
}

void TstShareE2eX11::shareTheSecondScreen()
{
    const QString joined = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    Window meeting;
    // The tool bar's Share button: its green arrow in the bar along the meeting's foot.
    QRect share;
    const bool barShown = E2eProgram::waitUntil([&]() {
        meeting = m_program.mainWindow();
        m_program.showMeetingBars(meeting);
        const QRect foot(meeting.geometry.left(), meeting.geometry.bottom() - px(80), meeting.geometry.width() / 2,
                         px(80));
        share = E2eProgram::boxOf(m_program.desktop(), kShareGreen, foot);
        return share.width() >= 8 && share.height() >= 8;
    });
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("meeting-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    QVERIFY2(barShown, qPrintable(m_program.describeWindows()));
    showPictureFromMore(share);

    Window picker;
    const auto findPicker = [&]() {
        for (const Window &w : m_program.windows()) {
            // The picker at the screen's scale: its size in proportion.
            const double ratio = double(w.geometry.width()) / kPickerSize.width();
            if (ratio >= 0.9 && ratio <= 2.5 && qAbs(w.geometry.height() - kPickerSize.height() * ratio) < 40 * ratio) {
                picker = w;
                return true;
            }
        }
        return false;
    };
    // A first click just after the bar came up may be dropped (a known fault of the bar's activation): then again.
    const auto openPicker = [&]() {
        return E2eProgram::waitUntil([&]() {
            m_program.showMeetingBars(m_program.mainWindow());
            m_program.clickAt(share.center());
            return E2eProgram::waitUntil(findPicker, 4000);
        });
    };
    const bool pickerShown = openPicker();
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("picker-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    QVERIFY2(pickerShown, qPrintable(m_program.describeWindows()));

    // The Desktop page: a tile per screen, the first one chosen (blue). The second screen's tile is the next one.
    QRect first;
    // The chosen tile: the blue in the Desktop page (the picker's upper half, below its title). The whiteboard
    // tile's icon is blue too, drawn in strokes: the chosen tile is where the longest row of blue runs.
    const auto chosenTile = [&]() {
        const QImage p = m_program.picture(picker);
        const QRect page(0, 40, p.width(), p.height() / 2 - 40);
        QRect widest;
        for (int y = page.top(); y <= page.bottom() && y < p.height(); ++y) {
            int start = -1;
            for (int x = 0; x <= p.width(); ++x) {
                const bool blue = x < p.width() && E2eProgram::near(p.pixel(x, y), E2eProgram::kAccentBlue, 8);
                if (blue && start < 0)
                    start = x;
                if (!blue && start >= 0) {
                    if (x - start > widest.width())
                        widest = QRect(start, y, x - start, 1);
                    start = -1;
                }
            }
        }
        if (widest.isEmpty())
            return QRect();
        return E2eProgram::boxOf(p, E2eProgram::kAccentBlue,
                                 QRect(widest.left(), page.top(), widest.width(), page.height()), 8);
    };
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 first = chosenTile();
                 return first.width() > 60 && first.height() > 60;
             }),
             qPrintable(QStringLiteral("no chosen screen tile ") + m_program.keepScreen(QStringLiteral("picker"))));
    const QPoint second = picker.geometry.topLeft() + first.center() + QPoint(first.width() + px(16), 0);
    // (A first click into a window just shown may be dropped in the engine-drawn mode: then again.)
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 m_program.clickAt(second);
                 return E2eProgram::waitUntil([&]() { return chosenTile().left() > first.right(); }, 2000);
             }),
             qPrintable(QStringLiteral("the second screen's tile was not chosen ") +
                        m_program.keepScreen(QStringLiteral("picker-choice"))));
    // "Share", the blue button at the picker's foot.
    const QImage pickerPicture = m_program.picture(picker);
    const QRect shareButton = E2eProgram::boxOf(
        pickerPicture, E2eProgram::kAccentBlue,
        QRect(0, pickerPicture.height() * 3 / 4, pickerPicture.width(), pickerPicture.height() / 4), 8);
    QVERIFY(shareButton.width() > 40);
    m_program.clickAt(picker.geometry.topLeft() + shareButton.center());

    // The sharing overlay covers the second screen: its blue edge runs along that screen, not the first.
    const QRect right = QGuiApplication::screens().at(1)->geometry();
    QImage desk;
    const bool overlayThere = E2eProgram::waitUntil([&]() {
        desk = m_program.desktop();
        return E2eProgram::near(desk.pixel(right.left() + 2, right.center().y()), kFrameBlue, 20) &&
               E2eProgram::near(desk.pixel(right.right() - 2, right.center().y()), kFrameBlue, 20) &&
               E2eProgram::near(desk.pixel(right.center().x() + 200, right.bottom() - 2), kFrameBlue, 20);
    });
    desk.save(QDir::home().filePath(
        QStringLiteral("overlay-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    QVERIFY2(overlayThere, "no sharing overlay on the second screen");
    QVERIFY(!E2eProgram::near(desk.pixel(2, right.center().y()), kFrameBlue, 20));

    barControls(right);
    // Another program on the shared screen, used and drawn over; Stop is then asked while drawing.
    otherProgramUnderTheShare(right);

    // Stop, and Yes to the question: the overlay goes.
    stopSharing(right);
    // The meeting offers the whiteboard: its tile comes after the screens.
    QVERIFY2(openPicker(), qPrintable(m_program.describeWindows()));
    const QPoint board = picker.geometry.topLeft() + first.center() + QPoint(2 * (first.width() + px(16)), 0);
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 m_program.clickAt(board);
                 // Off the tile: under the pointer it shows its hover colour.
                 m_program.moveTo(picker.geometry.topLeft() + QPoint(px(20), picker.geometry.height() / 2));
                 // Chosen: the third tile is blue (the screens' pictures may hold blue of their own).
                 return E2eProgram::waitUntil(
                     [&]() {
                         const QImage p = m_program.picture(picker);
                         const int from = first.right() + first.width() + px(8);
                         return E2eProgram::boxOf(p, E2eProgram::kAccentBlue,
                                                  QRect(from, 40, p.width() - from, p.height() / 2 - 40), 8)
                                    .width() > first.width() / 2;
                     },
                     2000);
             }),
             qPrintable(kept(QStringLiteral("no whiteboard tile: chosen %1,%2 %3x%4, first %5,%6 %7x%8")
                                 .arg(chosenTile().x())
                                 .arg(chosenTile().y())
                                 .arg(chosenTile().width())
                                 .arg(chosenTile().height())
                                 .arg(first.x())
                                 .arg(first.y())
                                 .arg(first.width())
                                 .arg(first.height()),
                             QStringLiteral("picker-board"))));
    // Sharing the whiteboard opens its window, with its drawing tools and its bar's strip.
    const QVector<Window> beforeBoard = m_program.windows();
    m_program.clickAt(picker.geometry.topLeft() + shareButton.center());
    Window boardWindow;
    QVERIFY2(E2eProgram::waitUntil([&]() { return newWindow(beforeBoard, &boardWindow); }),
             qPrintable(kept(m_program.describeWindows(), QStringLiteral("no-board"))));
    QTest::qWait(2000);
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("whiteboard-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    boardStrokes(boardWindow);
    whiteboardBar(QGuiApplication::screens().at(0)->geometry(), boardWindow);
    // The board and its bar say what they are in the task bar and the window list.
    const QString placeholders = m_program.windowsNamedByPlaceholders();
    QVERIFY2(placeholders.isEmpty(), qPrintable(placeholders));
}

void TstShareE2eX11::stopSharing(const QRect &screen)
{
    const QRect rightHalf(screen.center().x(), 0, screen.width() / 2, px(100));
    QRect stop;
    const QVector<Window> before = m_program.windows();
    Window question;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 m_program.moveTo(QPoint(screen.center().x(), px(12)));
                 m_program.moveTo(QPoint(screen.center().x(), px(40)));
                 stop = E2eProgram::boxOf(m_program.desktop(), kBarRed, rightHalf, 30);
                 if (stop.width() < 8)
                     return false;
                 m_program.clickAt(stop.center());
                 return E2eProgram::waitUntil([&]() { return newWindow(before, &question); }, 3000);
             }),
             qPrintable(kept(m_program.describeWindows(), QStringLiteral("no-stop-question"))));
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("stop-question-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    // Yes: the question's blue button.
    const QRect yes = E2eProgram::boxOf(m_program.picture(question), E2eProgram::kAccentBlue,
                                        QRect(QPoint(0, 0), question.geometry.size()), 8);
    QVERIFY2(yes.width() > 20, qPrintable(kept(QStringLiteral("no Yes"), QStringLiteral("stop-question"))));
    m_program.clickAt(question.geometry.topLeft() + yes.center());
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QImage desk = m_program.desktop();
                 return !E2eProgram::near(desk.pixel(screen.left() + 2, screen.center().y()), kFrameBlue, 20);
             }),
             qPrintable(kept(QStringLiteral("the overlay stayed after Stop"), QStringLiteral("still-sharing"))));
}

QPoint TstShareE2eX11::drawingButton(const QRect &screen)
{
    // Leftwards from Stop (the red in the bar's right half): Pause, More, then Drawing.
    QPoint drawing;
    E2eProgram::waitUntil([&]() {
        m_program.moveTo(QPoint(screen.center().x(), px(12)));
        m_program.moveTo(QPoint(screen.center().x() + 20, px(40)));
        const QImage desk = m_program.desktop();
        const QRect ground =
            E2eProgram::boxOf(desk, kBarGround, QRect(screen.left(), px(20), screen.width(), px(10)), 3);
        const QRect stop =
            E2eProgram::boxOf(desk, kBarRed, QRect(screen.center().x(), 0, screen.width() / 2, px(100)), 30);
        if (ground.width() < px(300) || stop.width() < 8)
            return false;
        const QVector<QRect> icons = markRuns(desk, QRect(ground.left(), px(36), ground.width(), px(18)));
        for (int i = 3; i < icons.size(); ++i) {
            if (icons.at(i).left() <= stop.center().x() && stop.center().x() <= icons.at(i).right()) {
                drawing = icons.at(i - 3).center();
                return true;
            }
        }
        return false;
    });
    return drawing;
}

void TstShareE2eX11::otherProgramUnderTheShare(const QRect &screen)
{
    // A message window of another program, on the shared screen under the sharing bar.
    const QRect place(screen.left() + px(120), screen.top() + screen.height() / 2, px(420), px(140));
    QProcess other;
    other.start(QStringLiteral("xmessage"),
                {QStringLiteral("-geometry"),
                 QStringLiteral("%1x%2+%3+%4").arg(place.width()).arg(place.height()).arg(place.x()).arg(place.y()),
                 QStringLiteral("-buttons"), QStringLiteral("Done:0"), QStringLiteral("Another program")});
    QVERIFY2(other.waitForStarted(), "xmessage did not start (scripts/setup installs x11-utils)");
    QString window;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 // (It names no process of its own, but its class.)
                 QString found;
                 E2eProgram::runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--class"), QStringLiteral("Xmessage")},
                                        &found);
                 window = found.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0);
                 return !window.isEmpty();
             }),
             "the other program's window was not mapped");
    // It shows through the sharing: its white ground, not black over the screen.
    const QRect around = place.adjusted(-px(40), -px(60), px(40), px(60));
    QRect white;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 white = E2eProgram::boxOf(m_program.desktop(), qRgb(255, 255, 255), around, 8);
                 return white.width() > place.width() / 2 && white.height() > place.height() / 3;
             }),
             qPrintable(kept(QStringLiteral("the other program's window is not in sight"), QStringLiteral("other"))));

    // Drawing: its tools come up in a dark row below the bar, and the pen's stroke shows over the other
    // program's window, which stays in sight under it.
    const QPoint drawing = drawingButton(screen);
    QVERIFY2(!drawing.isNull(), qPrintable(kept(QStringLiteral("no Drawing on the bar"), QStringLiteral("bar-draw"))));
    m_program.clickAt(drawing);
    const QRect toolsBand(screen.left(), px(120), screen.width(), px(140));
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return E2eProgram::boxOf(m_program.desktop(), kBarGround, toolsBand, 12).width() > px(300); }),
             qPrintable(kept(QStringLiteral("no drawing tools"), QStringLiteral("draw-tools"))));
    // Backgr. (the sixth of the row's icons: mouse, pen, marker, eraser, revoke, background, clear, save, exit)
    // opens the background picker; the stroke that follows closes it, as a click elsewhere would.
    const QRect tools = E2eProgram::boxOf(m_program.desktop(), kBarGround, toolsBand, 12);
    const QVector<QRect> toolIcons =
        markRuns(m_program.desktop(), QRect(tools.left() + 1, tools.top() + px(6), tools.width() - 2, px(18)));
    QVERIFY2(toolIcons.size() == 9, qPrintable(kept(QStringLiteral("%1 drawing tools").arg(toolIcons.size()),
                                                    QStringLiteral("draw-tool-icons"))));
    Window picker;
    const QVector<Window> beforePicker = m_program.windows();
    m_program.clickAt(toolIcons.at(5).center());
    QVERIFY2(E2eProgram::waitUntil([&]() { return newWindow(beforePicker, &picker); }, 10000),
             qPrintable(kept(QStringLiteral("Backgr. opened no picker"), QStringLiteral("bg-picker"))));
    const int y = white.center().y();
    const QPoint from(white.left() + white.width() / 5, y);
    const QPoint to(white.right() - white.width() / 5, y + px(10));
    m_program.drag({from, (from + to) / 2, to});
    const auto pickerShown = [&]() {
        for (const Window &w : m_program.windows())
            if (w.id == picker.id)
                return true;
        return false;
    };
    QVERIFY2(E2eProgram::waitUntil([&]() { return !pickerShown(); }, 5000),
             qPrintable(kept(QStringLiteral("the background picker stayed open over the stroke"),
                             QStringLiteral("bg-picker-stayed"))));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QImage desk = m_program.desktop();
                 const QRect stroke = QRect(from, to).normalized().adjusted(0, -px(6), 0, px(6));
                 const int inked = E2eProgram::shareOf(
                     desk, stroke, [](QRgb c) { return qMax(qRed(c), qMax(qGreen(c), qBlue(c))) < 90; }, 1);
                 const int light = E2eProgram::shareOf(desk, white.adjusted(px(4), px(4), -px(4), -px(4)), [](QRgb c) {
                     return qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 200;
                 });
                 return inked >= 3 && light >= 50;
             }),
             qPrintable(kept(QStringLiteral("no stroke over the other program's window"), QStringLiteral("stroke"))));

    // Drawing ends with the same button; the other program then takes the user's click on its button.
    m_program.clickAt(drawingButton(screen));
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return E2eProgram::boxOf(m_program.desktop(), kBarGround, toolsBand, 12).width() <= px(300);
             }),
             qPrintable(kept(QStringLiteral("the drawing tools stayed"), QStringLiteral("draw-end"))));
    // Its button: the smallest of its window's parts that is wider than tall (its scroll bar is not).
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-tree"), QStringLiteral("-id"), window});
    QVERIFY(tree.waitForFinished(10000));
    static const QRegularExpression child(QStringLiteral("(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"));
    QRect button;
    auto parts = child.globalMatch(QString::fromUtf8(tree.readAllStandardOutput()));
    while (parts.hasNext()) {
        const QRegularExpressionMatch m = parts.next();
        const QRect part(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        if (part.height() > 10 && part.width() > part.height() && part.width() < place.width() / 2 &&
            (button.isNull() || part.width() * part.height() < button.width() * button.height()))
            button = part;
    }
    QVERIFY2(!button.isNull(), "the other program's window has no button");
    m_program.clickAt(button.center());
    QVERIFY2(
        other.waitForFinished(10000),
        qPrintable(kept(QStringLiteral("the other program took no click while sharing"), QStringLiteral("click"))));

    // Drawing again, for the stop that follows: its question opens over the drawing.
    m_program.clickAt(drawingButton(screen));
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return E2eProgram::boxOf(m_program.desktop(), kBarGround, toolsBand, 12).width() > px(300); }),
             qPrintable(kept(QStringLiteral("no drawing tools again"), QStringLiteral("draw-again"))));
}

bool TstShareE2eX11::isFloatingVideo(const QRect &geometry)
{
    // About 260 x 174 at the 1.0 scale, up to twice that.
    return geometry.width() >= 200 && geometry.width() <= 560 && geometry.height() >= 120 && geometry.height() <= 640 &&
           geometry.width() < geometry.height() * 2;
}

void TstShareE2eX11::showPictureFromMore(const QRect &shareButton)
{
    // The floating video: the small window over the meeting's right side.
    const auto floating = [&](Window *found) {
        for (const Window &w : m_program.windows()) {
            if (isFloatingVideo(w.geometry)) {
                *found = w;
                return true;
            }
        }
        return false;
    };
    Window pip;
    QVERIFY2(E2eProgram::waitUntil([&]() { return floating(&pip); }), qPrintable(m_program.describeWindows()));
    // Its own title strip's hide button, at the strip's right end, hides it (pressed again if the first press
    // came before the window took clicks).
    const auto hidePip = [&]() {
        return E2eProgram::waitUntil(
            [&]() {
                m_program.clickAt(QPoint(pip.geometry.right() - px(14), pip.geometry.top() + px(12)));
                return E2eProgram::waitUntil(
                    [&]() {
                        Window w;
                        return !floating(&w);
                    },
                    3000);
            },
            30000);
    };
    QVERIFY2(hidePip(), qPrintable(kept(m_program.describeWindows(), QStringLiteral("pip-not-hidden"))));
    // More, five buttons right of Share; "Show PIP" is its first row now that the video is hidden. In the
    // engine-drawn mode the first click into a window just shown may be dropped (a known fault of the meeting
    // windows' activation): then again.
    const QPoint more = shareButton.center() + QPoint(px(323), 0);
    int attempt = 0;
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     Window menu;
                     const QVector<Window> before = m_program.windows();
                     m_program.showMeetingBars(m_program.mainWindow());
                     m_program.clickAt(more);
                     if (!E2eProgram::waitUntil([&]() { return newWindow(before, &menu); }, 3000))
                         return false;
                     if (attempt++ == 0)
                         m_program.desktop().save(
                             QDir::home().filePath(QStringLiteral("toolbar-more-%1.png")
                                                       .arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
                     m_program.clickAt(menu.geometry.topLeft() + QPoint(menu.geometry.width() / 2, px(4 + 16)));
                     return E2eProgram::waitUntil([&]() { return floating(&pip); }, 3000);
                 },
                 60000),
             qPrintable(kept(QStringLiteral("Show PIP brought no video back"), QStringLiteral("no-pip"))));
    // Hidden again: the picker that opens next is not to lie under it.
    QVERIFY2(hidePip(), qPrintable(kept(m_program.describeWindows(), QStringLiteral("pip-not-hidden-again"))));
}

bool TstShareE2eX11::closeThroughWindowManager(const Window &opened) const
{
    const auto gone = [&]() {
        for (const Window &w : m_program.windows())
            if (w.id == opened.id)
                return false;
        return true;
    };
    // A window that went by itself (a card that closes when another window takes the focus) needs no closing.
    if (gone())
        return true;
    // Its own close button, the mark in its top right corner (the program's boxes have one; a window manager
    // closes none of those shown as splash screens, and Escape closes none of them).
    // (Inside the window's border.)
    const QRect corner(opened.geometry.width() - px(44), 3, px(44) - 3, px(40));
    const QImage picture = m_program.picture(opened);
    const int ground = qGray(picture.pixel(picture.width() - 2, 2));
    QRect mark;
    for (int y = corner.top(); y <= corner.bottom(); ++y)
        for (int x = corner.left(); x <= corner.right(); ++x)
            if (qAbs(qGray(picture.pixel(x, y)) - ground) > 60)
                mark |= QRect(x, y, 1, 1);
    if (!mark.isEmpty() && mark.width() <= px(24) && mark.height() <= px(24)) {
        m_program.clickAt(opened.geometry.topLeft() + mark.center());
        if (E2eProgram::waitUntil(gone, 5000))
            return true;
    }
    // A box without one: its Cancel, the button left of its blue one.
    const QVector<QRect> blue = E2eProgram::areasOf(m_program.picture(opened), E2eProgram::kAccentBlue, px(40), px(20));
    if (!blue.isEmpty()) {
        const QRect &main = blue.last();
        m_program.clickAt(opened.geometry.topLeft() +
                          QPoint(main.left() - main.width() / 2 - px(14), main.center().y()));
        if (E2eProgram::waitUntil(gone, 5000))
            return true;
    }
    // A window without either: closed through the window manager.
    m_program.key(opened, QStringLiteral("alt+F4"));
    return E2eProgram::waitUntil(gone, 10000);
}

bool TstShareE2eX11::newWindow(const QVector<Window> &before, Window *opened) const
{
    return m_program.newWindow(before, opened);
}

namespace {
const QString kLoadStarted = QStringLiteral("to zv_app::views::CWebBrowserBaseWgt::Loading");
const QRegularExpression kLoadEnded(QStringLiteral("to zv_app::views::CWebBrowserBaseWgt::Load(Finished|Failed)"));
} // namespace

TstShareE2eX11::Loads TstShareE2eX11::loads() const
{
    return {m_program.logCount(kLoadStarted), m_program.logCount(kLoadEnded)};
}

void TstShareE2eX11::settle(const QVector<Window> &before, const Loads &since, Window *opened) const
{
    E2eProgram::waitUntil(
        [&]() {
            const Loads now = loads();
            if (now.started > since.started && now.ended < now.started - since.started + since.ended)
                return false;
            const QVector<Window> fresh = m_program.newWindows(before);
            if (fresh.size() != 1)
                return false;
            *opened = fresh.first();
            return true;
        },
        20000);
}

void TstShareE2eX11::barControls(const QRect &screen)
{
    const QRect bar(screen.left(), 0, screen.width(), px(100));
    const QRect rightHalf(bar.center().x(), bar.top(), bar.width() / 2, bar.height());
    // The bar stands expanded while the pointer is over it; the muted microphone is the red on its left.
    QRect stop;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 m_program.moveTo(QPoint(screen.center().x(), px(12)));
                 m_program.moveTo(QPoint(screen.center().x() + 20, px(40)));
                 const QImage desk = m_program.desktop();
                 stop = E2eProgram::boxOf(desk, kBarRed, rightHalf, 30);
                 return stop.width() >= 8;
             }),
             qPrintable(m_program.keepScreen(QStringLiteral("bar"))));
    // The bar's buttons move when it changes width (its captions change, the picture-in-picture button comes and
    // goes as the floating video hides and shows): places are taken from a settled bar, and relative to its left
    // end. The muted microphone is the only red in the bar's left half.
    const QRect leftHalf(bar.left(), px(20), bar.width() / 2, px(50));
    int groundLeft = 0;
    const auto settledBar = [&](QImage *desk) {
        return E2eProgram::waitUntil(
            [&]() {
                m_program.moveTo(QPoint(screen.center().x(), px(12)));
                m_program.moveTo(QPoint(screen.center().x() + 20, px(40)));
                const QRect row(screen.left(), px(20), screen.width(), px(10));
                const QRect before = E2eProgram::boxOf(m_program.desktop(), kBarGround, row, 3);
                QTest::qWait(400);
                *desk = m_program.desktop();
                const QRect ground = E2eProgram::boxOf(*desk, kBarGround, row, 3);
                groundLeft = ground.left();
                return !ground.isEmpty() && ground == before;
            },
            20000);
    };
    QImage desk;
    QVERIFY2(settledBar(&desk), qPrintable(kept(QStringLiteral("no settled bar"), QStringLiteral("bar"))));
    const QRect micIcon = E2eProgram::boxOf(desk, kBarRed, leftHalf, 30);
    QVERIFY2(micIcon.width() >= 8, qPrintable(kept(QStringLiteral("no muted microphone"), QStringLiteral("bar"))));
    // The number button's caption stands on the line of its neighbours' (it once sat 4 pixels low): across the
    // icons' band (the arrows lie lower) Share Sound, the microphone, the camera, then the number button's people.
    const QRect barGround =
        E2eProgram::boxOf(desk, kBarGround, QRect(screen.left(), px(20), screen.width(), px(10)), 3);
    const QVector<QRect> icons = markRuns(desk, QRect(barGround.left(), px(36), barGround.width(), px(18)));
    QVERIFY2(icons.size() >= 8,
             qPrintable(kept(QStringLiteral("%1 icons on the bar").arg(icons.size()), QStringLiteral("bar-icons"))));
    const int lowBy =
        captionOffset(desk, QRect(barGround.left(), px(62), barGround.width(), px(26)), icons.at(3).center().x());
    QVERIFY2(lowBy >= 0 && lowBy <= 1,
             qPrintable(kept(QStringLiteral("the number button's caption is %1 off its neighbours' line").arg(lowBy),
                             QStringLiteral("bar-captions"))));
    const int micFromLeft = micIcon.center().x() - groundLeft;
    const auto micAt = [&]() { return QPoint(groundLeft + micFromLeft, micIcon.center().y()); };
    const auto muted = [&](bool wanted) {
        return E2eProgram::waitUntil([&]() {
            QImage d;
            return settledBar(&d) && E2eProgram::boxOf(d, kBarRed, leftHalf, 30).isEmpty() != wanted;
        });
    };
    // Unmute: the red goes; mute again: it comes back.
    m_program.clickAt(micAt());
    QVERIFY2(muted(false),
             qPrintable(kept(QStringLiteral("the microphone did not go live"), QStringLiteral("unmute"))));
    m_program.clickAt(micAt());
    QVERIFY2(muted(true),
             qPrintable(kept(QStringLiteral("the microphone did not mute again"), QStringLiteral("mute"))));

    // The microphone's arrow opens the tool bar's device menu under the bar; choosing the second microphone sets it.
    QVector<Window> before = m_program.windows();
    Window menu;
    // Its arrow sits just right of the microphone's button.
    m_program.clickAt(micAt() + QPoint(px(46), 0));
    QVERIFY2(E2eProgram::waitUntil([&]() { return newWindow(before, &menu); }, 20000),
             qPrintable(kept(m_program.describeWindows(), QStringLiteral("no-devices"))));
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("devices-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    const int setDevice = m_program.logCount(QStringLiteral("CZVSdkManager::setDevice"));
    m_program.clickAt(menu.geometry.topLeft() + QPoint(menu.geometry.width() / 2, px(24 + 32 + 16)));
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return m_program.logCount(QStringLiteral("CZVSdkManager::setDevice")) > setDevice; }),
             "choosing a microphone set no device");
    // A click elsewhere closes the menu.
    m_program.clickAt(screen.center());
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 Window still;
                 return !newWindow(before, &still);
             }),
             qPrintable(m_program.describeWindows()));

    // Volume (four buttons left of Stop) opens the volume popup; a click on its slider changes the volume.
    // A button the given number of places left of Stop (64 px apart), with the bar brought up first: the pointer on
    // the collapsed strip expands it, and it stays while the pointer is over it.
    auto button = [&](int leftOfStop) {
        QPoint at;
        E2eProgram::waitUntil(
            [&]() {
                m_program.moveTo(QPoint(screen.center().x(), px(12)));
                m_program.moveTo(QPoint(screen.center().x(), px(40)));
                stop = E2eProgram::boxOf(m_program.desktop(), kBarRed, rightHalf, 30);
                at = QPoint(stop.center().x() - px(64) * leftOfStop, micIcon.center().y());
                m_program.moveTo(at);
                return stop.width() >= 8;
            },
            10000);
        return at;
    };
    before = m_program.windows();
    Window volume;
    m_program.clickAt(button(4));
    QVERIFY2(E2eProgram::waitUntil([&]() { return newWindow(before, &volume); }),
             qPrintable(m_program.describeWindows()));
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("volume-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    const int setVolume = m_program.logCount(QStringLiteral("CZVSdkManager::setVolume"));
    m_program.clickAt(volume.geometry.topLeft() + QPoint(volume.geometry.width() / 3, volume.geometry.height() / 2));
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() { return m_program.logCount(QStringLiteral("CZVSdkManager::setVolume")) > setVolume; }),
             "the slider changed no volume");
    m_program.clickAt(screen.center());

    // More (two left of Stop): every entry it offers, one after the other, each opening what it names.
    bool infoCard = false;
    QStringList openedSizes;
    for (int row = 0;; ++row) {
        before = m_program.windows();
        Window more;
        m_program.clickAt(button(2));
        QVERIFY2(E2eProgram::waitUntil([&]() { return newWindow(before, &more); }),
                 qPrintable(m_program.describeWindows()));
        const int rows = (more.geometry.height() - px(8)) / px(32);
        QVERIFY2(rows >= 1, qPrintable(m_program.describeWindows()));
        if (row == 0)
            m_program.desktop().save(QDir::home().filePath(
                QStringLiteral("more-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
        if (row >= rows) {
            m_program.clickAt(screen.center());
            break;
        }
        const QVector<Window> withMenu = m_program.windows();
        const Loads loadsBefore = loads();
        m_program.clickAt(more.geometry.topLeft() + QPoint(more.geometry.width() / 2, px(4 + 32 * row + 16)));
        Window opened;
        const bool shown = E2eProgram::waitUntil([&]() { return newWindow(withMenu, &opened); }, 15000);
        if (shown)
            settle(withMenu, loadsBefore, &opened);
        m_program.desktop().save(QDir::home().filePath(
            QStringLiteral("more-%1-%2.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK")).arg(row)));
        QVERIFY2(shown, qPrintable(QStringLiteral("More entry %1 opened nothing").arg(row)));
        openedSizes << QStringLiteral("%1x%2").arg(opened.geometry.width()).arg(opened.geometry.height());
        // The meeting information card: 420 x 200 at its own scale.
        const double cardScale = opened.geometry.width() / 420.0;
        if (cardScale >= 0.9 && qAbs(opened.geometry.height() - 200 * cardScale) <= 3) {
            infoCard = true;
            // The meeting ID under the title comes after its grey caption, so the row's start holds grey ink and
            // none of the value's dark.
            const QImage card = m_program.picture(opened);
            const QRect start(qRound(26 * cardScale), qRound(52 * cardScale), qRound(40 * cardScale),
                              qRound(20 * cardScale));
            int grey = 0;
            int dark = 0;
            for (int y = start.top(); y <= start.bottom(); ++y)
                for (int x = start.left(); x <= start.right(); ++x) {
                    grey += E2eProgram::near(card.pixel(x, y), qRgb(0x91, 0x91, 0x91), 12) ? 1 : 0;
                    dark += qGray(card.pixel(x, y)) < 0x50 ? 1 : 0;
                }
            QVERIFY2(grey >= 20 && dark == 0,
                     qPrintable(
                         kept(QStringLiteral("no caption before the meeting ID (%1 grey, %2 dark)").arg(grey).arg(dark),
                              QStringLiteral("info-card"))));
        }
        // Closed as a person does (Escape closes none of the program's boxes), then the menu with a click on the
        // shared screen.
        QVERIFY2(closeThroughWindowManager(opened),
                 qPrintable(kept(QStringLiteral("More entry %1 stayed open").arg(row), QStringLiteral("more-open"))));
        m_program.clickAt(screen.center());
        QVERIFY2(E2eProgram::waitUntil([&]() {
                     Window still;
                     return !newWindow(before, &still);
                 }),
                 qPrintable(kept(QStringLiteral("More entry %1 left a window: ").arg(row) + m_program.describeWindows(),
                                 QStringLiteral("more-left"))));
    }
    // The demo meeting offers its information: Meeting Info was among the entries.
    QVERIFY2(infoCard, qPrintable(QStringLiteral("no meeting information card among More's entries: ") +
                                  openedSizes.join(QLatin1Char(' '))));
}

QVector<QRect> TstShareE2eX11::whiteboardBarControls(const QRect &screen)
{
    QVector<QRect> controls;
    // The collapsed bar is its status strip at the screen's top; the pointer on it opens the row below.
    E2eProgram::waitUntil(
        [&]() {
            m_program.moveTo(QPoint(screen.center().x(), px(12)));
            m_program.moveTo(QPoint(screen.center().x() + 4, px(14)));
            // The icons' band: light or coloured marks on the bar's dark ground, gathered into runs of columns.
            // Across the bar's dark ground (the status strip's row spans it while the row is open; lower down the
            // whiteboard window's title bar is as dark), from the icons' tops to the arrows' feet, above the
            // captions.
            QRect ground =
                E2eProgram::boxOf(m_program.desktop(), kBarGround, QRect(screen.left(), px(6), screen.width(), 1), 3);
            if (ground.width() < px(600))
                return false;
            // Where the whiteboard window reaches the screen's top its title bar is as dark: then the bar's own
            // window (open: 92 high at the top) bounds it, and what shows beside its shape (the board's light
            // ground, wide) is no control.
            for (const Window &w : m_program.windows())
                if (w.geometry.top() == screen.top() && qAbs(w.geometry.height() - px(92)) <= 2)
                    ground &= w.geometry;
            const QRect band(ground.left(), px(28 + 6), ground.width(), px(32));
            controls.clear();
            for (const QRect &run : markRuns(m_program.desktop(), band))
                if (run.width() >= px(6) && run.width() <= px(80) && run.left() > band.left() &&
                    run.right() < band.right())
                    controls.push_back(run);
            // Microphone, its arrow, camera, its arrow, number button, (record,) volume, drawing, More, Stop.
            return controls.size() >= 9;
        },
        10000);
    return controls;
}

void TstShareE2eX11::whiteboardBar(const QRect &screen, const Window &board)
{
    QVector<QRect> controls = whiteboardBarControls(screen);
    m_program.desktop().save(QDir::home().filePath(
        QStringLiteral("whiteboard-bar-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
    QVERIFY2(controls.size() >= 9,
             qPrintable(kept(QStringLiteral("the whiteboard bar's row did not open: %1 controls").arg(controls.size()),
                             QStringLiteral("whiteboard-bar"))));
    // Stop is the last red mark (the muted microphone the first); More is just before it, Volume two before More.
    int stopAt = -1;
    const QImage desk = m_program.desktop();
    for (int i = 1; i < controls.size(); ++i)
        if (!E2eProgram::boxOf(desk, kBarRed, controls.at(i), 40).isEmpty())
            stopAt = i;
    QVERIFY2(stopAt >= 8, qPrintable(kept(QStringLiteral("no Stop on the whiteboard bar"), QStringLiteral("wb-stop"))));
    const QRect more = controls.at(stopAt - 1);
    const QRect volume = controls.at(stopAt - 3);
    // The number button's caption (after the microphone, the camera and their arrows) on its neighbours' line.
    const int captionsLeft = controls.first().left() - px(16);
    const int lowBy =
        captionOffset(desk, QRect(captionsLeft, px(64), controls.at(stopAt).right() + px(16) - captionsLeft, px(26)),
                      controls.at(4).center().x());
    QVERIFY2(lowBy >= 0 && lowBy <= 1,
             qPrintable(kept(QStringLiteral("the number button's caption is %1 off its neighbours' line").arg(lowBy),
                             QStringLiteral("wb-captions"))));
    // The muted microphone is red; a click makes it live, another mutes it again.
    const auto micRed = [&]() {
        const QVector<QRect> now = whiteboardBarControls(screen);
        return !now.isEmpty() &&
               !E2eProgram::boxOf(m_program.desktop(), kBarRed, now.first().adjusted(0, -4, 0, 4), 40).isEmpty();
    };
    QVERIFY2(micRed(), qPrintable(kept(QStringLiteral("the bar's microphone is not muted"), QStringLiteral("wb-mic"))));
    m_program.clickAt(controls.at(0).center());
    QVERIFY2(E2eProgram::waitUntil([&]() { return !micRed(); }, 10000),
             qPrintable(kept(QStringLiteral("the microphone did not go live"), QStringLiteral("wb-unmute"))));
    m_program.clickAt(whiteboardBarControls(screen).at(0).center());
    QVERIFY2(E2eProgram::waitUntil([&]() { return micRed(); }, 10000),
             qPrintable(kept(QStringLiteral("the microphone did not mute again"), QStringLiteral("wb-mute"))));

    // Each control that opens a window: the microphone's and the camera's device menus, the number button's
    // management window, the volume popup. Each opens, is kept in a picture, and closes with Escape and a click
    // on the whiteboard window's title bar.
    const QPoint away(screen.left() + px(120), px(28 + 92 + 30));
    struct Opener
    {
        const char *name;
        QPoint at;
    };
    const Opener openers[] = {{"wb-devices", controls.at(1).center()},
                              {"wb-cameras", controls.at(3).center()},
                              {"wb-manage", controls.at(4).center()},
                              {"wb-record", controls.at(5).center()},
                              {"wb-volume", volume.center()}};
    for (const Opener &o : openers) {
        // The bar's open row is a window of the program too: the list is taken with it open.
        whiteboardBarControls(screen);
        const QVector<Window> before = m_program.windows();
        const Loads loadsBefore = loads();
        Window opened;
        const bool shown = E2eProgram::waitUntil([&]() {
            whiteboardBarControls(screen);
            m_program.clickAt(o.at);
            return E2eProgram::waitUntil([&]() { return newWindow(before, &opened); }, 5000);
        });
        // The management and recording windows are web pages: a page's loading overlay, a window of its own, can
        // be mapped before the page's window is, and has no close button to click.
        if (shown && loads().started > loadsBefore.started)
            settle(before, loadsBefore, &opened);
        m_program.desktop().save(QDir::home().filePath(
            QStringLiteral("%1-%2.png")
                .arg(QString::fromLatin1(o.name), m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
        QVERIFY2(shown, qPrintable(kept(QString::fromLatin1(o.name) + QStringLiteral(" opened nothing"),
                                        QString::fromLatin1(o.name))));
        if (QLatin1String(o.name) == QLatin1String("wb-devices")) {
            // The sharing bar chose the second microphone: the first, the system's default, is chosen here.
            const int set = m_program.logCount(QStringLiteral("CZVSdkManager::setDevice"));
            m_program.clickAt(opened.geometry.topLeft() + QPoint(opened.geometry.width() / 2, px(24 + 16)));
            QVERIFY2(E2eProgram::waitUntil(
                         [&]() { return m_program.logCount(QStringLiteral("CZVSdkManager::setDevice")) > set; }),
                     "choosing a microphone on the whiteboard bar set no device");
        } else if (QLatin1String(o.name) == QLatin1String("wb-volume")) {
            // Two thirds along the slider (the sharing bar left it at a third).
            const int set = m_program.logCount(QStringLiteral("CZVSdkManager::setVolume"));
            m_program.clickAt(opened.geometry.topLeft() +
                              QPoint(opened.geometry.width() * 2 / 3, opened.geometry.height() / 2));
            QVERIFY2(E2eProgram::waitUntil(
                         [&]() { return m_program.logCount(QStringLiteral("CZVSdkManager::setVolume")) > set; }),
                     "the whiteboard bar's volume slider changed no volume");
        } else if (QLatin1String(o.name) == QLatin1String("wb-manage") ||
                   QLatin1String(o.name) == QLatin1String("wb-record")) {
            // A window of its own: closed with the close button at its title bar's right end.
            m_program.clickAt(opened.geometry.topLeft() + QPoint(opened.geometry.width() - px(22), px(18)));
        } else {
            m_program.key(opened, QStringLiteral("Escape"));
        }
        m_program.clickAt(away);
        QVERIFY2(E2eProgram::waitUntil([&]() {
                     Window still;
                     return !newWindow(before, &still);
                 }),
                 qPrintable(
                     kept(QString::fromLatin1(o.name) + QStringLiteral(" stayed open: ") + m_program.describeWindows(),
                          QString::fromLatin1(o.name) + QStringLiteral("-stayed"))));
    }

    // More: every entry it offers (Meeting Info among them), each opening what it names.
    for (int row = 0;; ++row) {
        whiteboardBarControls(screen);
        const QVector<Window> before = m_program.windows();
        Window menu;
        QVERIFY2(
            E2eProgram::waitUntil([&]() {
                whiteboardBarControls(screen);
                m_program.clickAt(more.center());
                return E2eProgram::waitUntil([&]() { return newWindow(before, &menu); }, 5000);
            }),
            qPrintable(kept(QStringLiteral("the whiteboard bar's More opened nothing"), QStringLiteral("wb-more"))));
        const int rows = (menu.geometry.height() - px(8)) / px(32);
        if (row == 0)
            m_program.desktop().save(QDir::home().filePath(
                QStringLiteral("wb-more-%1.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK"))));
        if (row >= rows) {
            m_program.clickAt(away);
            break;
        }
        const QVector<Window> withMenu = m_program.windows();
        // (The entry's window may open on either screen.)
        const QImage withMenuPicture = m_program.desktop();
        const Loads loadsBefore = loads();
        m_program.clickAt(menu.geometry.topLeft() + QPoint(menu.geometry.width() / 2, px(4 + 32 * row + 16)));
        Window opened;
        // A window that opens, or one left open before that comes to the front: the screen changes beyond the
        // menu and the bar.
        const QRect menuArea = menu.geometry.translated(-E2eProgram::desktopArea().topLeft()).adjusted(-4, -4, 4, 4);
        const bool shown = E2eProgram::waitUntil(
            [&]() {
                if (newWindow(withMenu, &opened))
                    return true;
                const QImage now = m_program.desktop();
                int changed = 0;
                for (int y = px(100); y < now.height(); y += 4)
                    for (int x = 0; x < now.width(); x += 4)
                        if (!menuArea.contains(x, y) &&
                            !E2eProgram::near(now.pixel(x, y), withMenuPicture.pixel(x, y), 30))
                            ++changed;
                return changed >= 200;
            },
            15000);
        if (!opened.id.isEmpty())
            settle(withMenu, loadsBefore, &opened);
        m_program.desktop().save(QDir::home().filePath(
            QStringLiteral("wb-more-%1-%2.png").arg(m_renderMode + qEnvironmentVariable("QV_SHARE_LOOK")).arg(row)));
        QVERIFY2(shown, qPrintable(QStringLiteral("the whiteboard bar's More entry %1 opened nothing").arg(row)));
        if (!opened.id.isEmpty())
            QVERIFY2(closeThroughWindowManager(opened),
                     qPrintable(kept(QStringLiteral("the whiteboard bar's More entry %1 stayed open").arg(row),
                                     QStringLiteral("wb-more-open"))));
        m_program.clickAt(away);
        QVERIFY2(E2eProgram::waitUntil([&]() {
                     Window still;
                     return !newWindow(before, &still);
                 }),
                 qPrintable(kept(QStringLiteral("the whiteboard bar's More entry %1 left a window: ").arg(row) +
                                     m_program.describeWindows(),
                                 QStringLiteral("wb-more-left"))));
    }

    // The camera is on (its caption blue, "Stop Video"): a click turns it off, another on again.
    const auto cameraOn = [&]() {
        const QVector<QRect> now = whiteboardBarControls(screen);
        if (now.size() < 9)
            return false;
        const QRect caption(now.at(2).center().x() - px(30), px(64), px(60), px(26));
        return !E2eProgram::boxOf(m_program.desktop(), E2eProgram::kAccentBlue, caption, 30).isEmpty();
    };
    QVERIFY2(cameraOn(), qPrintable(kept(QStringLiteral("the bar's camera is not on"), QStringLiteral("wb-camera"))));
    for (const bool wanted : {false, true}) {
        m_program.clickAt(whiteboardBarControls(screen).at(2).center());
        QVERIFY2(E2eProgram::waitUntil([&]() { return cameraOn() == wanted; }, 10000),
                 qPrintable(kept(QStringLiteral("the camera did not turn %1").arg(wanted ? "on" : "off"),
                                 QStringLiteral("wb-camera-%1").arg(wanted ? "on" : "off"))));
    }

    // The board's tools: the dark row under the bar. Drawing on the bar brings them (the windows opened above
    // may have put them away), Exit at the row's right end puts them away, Drawing brings them back.
    const auto toolsRow = [&]() {
        const QVector<QRect> now = whiteboardBarControls(screen);
        if (now.size() < 9)
            return QRect();
        const QRect row =
            E2eProgram::boxOf(m_program.desktop(), kBarGround,
                              QRect(now.first().left(), px(92 + 20), now.last().right() - now.first().left(), 1), 3);
        return row.width() > px(200) ? row : QRect();
    };
    const auto drawingBringsTools = [&]() {
        return E2eProgram::waitUntil([&]() {
            const QVector<QRect> now = whiteboardBarControls(screen);
            int stop = -1;
            const QImage d = m_program.desktop();
            for (int i = 1; i < now.size(); ++i)
                if (!E2eProgram::boxOf(d, kBarRed, now.at(i), 40).isEmpty())
                    stop = i;
            if (stop < 2)
                return false;
            m_program.clickAt(now.at(stop - 2).center());
            return E2eProgram::waitUntil([&]() { return !toolsRow().isEmpty(); }, 3000);
        });
    };
    QVERIFY2(drawingBringsTools(), qPrintable(kept(QStringLiteral("no drawing tools"), QStringLiteral("wb-tools"))));
    const QRect tools = toolsRow();
    const QVector<QRect> toolIcons =
        markRuns(m_program.desktop(), QRect(tools.left() + 1, px(92 + 6), tools.width() - 2, px(18)));
    QVERIFY(!toolIcons.isEmpty());
    m_program.clickAt(toolIcons.last().center());
    QVERIFY2(E2eProgram::waitUntil([&]() { return toolsRow().isEmpty(); }, 10000),
             qPrintable(kept(QStringLiteral("Exit left the tools"), QStringLiteral("wb-tools-exit"))));
    QVERIFY2(drawingBringsTools(),
             qPrintable(kept(QStringLiteral("Drawing brought no tools back"), QStringLiteral("wb-tools-back"))));

    // Show PIP, right of Stop where the bar offers it (the floating video hidden): the video comes back and
    // the button goes.
    const QVector<QRect> withTools = whiteboardBarControls(screen);
    if (withTools.size() == stopAt + 2) {
        const QVector<Window> before = m_program.windows();
        m_program.clickAt(withTools.last().center());
        Window video;
        QVERIFY2(E2eProgram::waitUntil([&]() { return newWindow(before, &video) && isFloatingVideo(video.geometry); },
                                       15000),
                 qPrintable(kept(QStringLiteral("Show PIP brought no video"), QStringLiteral("wb-pip-none"))));
        QVERIFY2(E2eProgram::waitUntil([&]() { return whiteboardBarControls(screen).size() == stopAt + 1; }, 10000),
                 qPrintable(kept(QStringLiteral("Show PIP stayed on the bar"), QStringLiteral("wb-pip-stayed"))));
    }

    // Stop: the board's sharing ends and its window goes.
    const auto boardShown = [&]() {
        for (const Window &w : m_program.windows())
            if (w.id == board.id)
                return true;
        return false;
    };
    QVERIFY(boardShown());
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 QVector<QRect> now = whiteboardBarControls(screen);
                 const QImage d = m_program.desktop();
                 for (int i = now.size() - 1; i > 0; --i)
                     if (!E2eProgram::boxOf(d, kBarRed, now.at(i), 40).isEmpty()) {
                         m_program.clickAt(now.at(i).center());
                         break;
                     }
                 return E2eProgram::waitUntil([&]() { return !boardShown(); }, 5000);
             }),
             qPrintable(kept(QStringLiteral("Stop left the board: ") + m_program.describeWindows(),
                             QStringLiteral("wb-stop-left"))));
}

void TstShareE2eX11::boardStrokes(const Window &board)
{
    const QSize size = board.geometry.size();
    const QRect all(QPoint(0, 0), size);
    // The board is the meeting's shared one: Erin's rectangle comes right of its middle, in its upper half.
    QRect erins;
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     erins = E2eProgram::boxOf(m_program.picture(board), kErinsStroke, all, 24);
                     return erins.width() > size.width() / 10 && erins.height() > size.height() / 10;
                 },
                 15000),
             qPrintable(kept(QStringLiteral("Erin's stroke did not show on the board"), QStringLiteral("wb-erin"))));
    QVERIFY2(erins.center().x() > size.width() / 2 && erins.center().y() < size.height() / 2 &&
                 erins.width() < size.width() / 2,
             qPrintable(kept(QStringLiteral("Erin's stroke stands at %1,%2 %3x%4 of %5x%6")
                                 .arg(erins.x())
                                 .arg(erins.y())
                                 .arg(erins.width())
                                 .arg(erins.height())
                                 .arg(size.width())
                                 .arg(size.height()),
                             QStringLiteral("wb-erin-place"))));
    // A line drawn across the board's lower left, away from Erin's: the pen's marks follow it.
    const QRect area(size.width() / 10, size.height() * 6 / 10, size.width() * 3 / 10, size.height() / 5);
    const QImage before = m_program.picture(board);
    const QPoint from = board.geometry.topLeft() + QPoint(area.left() + area.width() / 10, area.center().y());
    const QPoint to = board.geometry.topLeft() + QPoint(area.right() - area.width() / 10, area.center().y());
    const auto marked = [&]() {
        const QImage now = m_program.picture(board);
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                changed += E2eProgram::near(now.pixel(x, y), before.pixel(x, y), 60) ? 0 : 1;
        return changed;
    };
    m_program.drag({from, (from + to) / 2 + QPoint(0, px(10)), to});
    int changed = 0;
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     changed = marked();
                     return changed >= (to.x() - from.x()) / 2;
                 },
                 10000),
             qPrintable(kept(QStringLiteral("a line drawn on the board left %1 marks").arg(changed),
                             QStringLiteral("wb-own-stroke"))));
}

int main(int argc, char **argv)
{
    // The program's language follows the locale it starts in (the test may ask for Chinese).
    if (qEnvironmentVariableIsSet("QV_SHARE_LANG"))
        qputenv("LC_ALL", qgetenv("QV_SHARE_LANG"));
    const QString nested = startTwoScreens();
    if (!nested.isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(nested));
        return 1;
    }
    int result = 0;
    {
        QGuiApplication app(argc, argv);
        // The default (self-drawn) render mode, or the one the test is registered for.
        TstShareE2eX11 test(qEnvironmentVariable("QV_SHARE_RENDER_MODE"));
        result = QTest::qExec(&test, argc, argv);
    }
    stopTwoScreens();
    return result;
}

#include "tst_share_e2e_x11.moc"
