// The X11 layer against a real X server with a window manager (openbox): another program's window is listed with
// its title and icon, grabbed with its own pixels from a worker thread, followed as it moves, is covered,
// minimised and closed; our own windows stay out of the list, let input through and can be put behind it.
#include "platform/x11/cx11desktop.h"
#include "platform/x11/cx11display.h"
#include "platform/x11/cx11framegrabber.h"
#include "platform/x11/cx11windowtracker.h"
#include "platform/x11/iframegrabber.h"
#include "platform/x11/iwindowstacker.h"
#include "samplewindow.h"

#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <xcb/shape.h>
#include <xcb/xcb.h>

using namespace zv_app::platform;

// The sample window is another process and the window manager acts in its own time: on a loaded machine a
// minimise or restore can take longer than QTRY's default five seconds to reach the tracker.
constexpr int kTrackWaitMs = 30000;

// The slots run in the order of declaration and share one window manager and one sample window.
// The test that moves, minimises and closes a window starts a child of its own, so the shared
// window keeps its size and colour for the others.
class TstX11Layer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void screensAreNamedAsQtNamesThem();
    void xineramaScreensAreNamedAsQtNamesThem_data();
    void xineramaScreensAreNamedAsQtNamesThem();
    void otherProgramsWindowsWithTitleAndIcon();
    void grabsTheWindowsPixelsOnAnyThread();
    void tracksMovesCoverMinimiseAndClose();
    void ownWindowsLetInputThroughAndGoBehind();

private:
    QProcess m_wm;
    QProcess m_child;
    // The id the child printed when its window was shown; 0 until then.
    quint32 m_window = 0;
};

// The window manager comes first, so that the sample window is managed from the moment it is
// shown. If either fails here, Qt Test runs none of the test slots.
void TstX11Layer::initTestCase()
{
    QVERIFY2(sample_window::startWindowManager(m_wm), "openbox did not start");
    m_window = sample_window::start(m_child, QStringLiteral("Sample Document"), QStringLiteral("c82828"));
    QVERIFY(m_window);
}

void TstX11Layer::cleanupTestCase()
{
    sample_window::stop(m_child);
    sample_window::stopWindowManager(m_wm);
}

void TstX11Layer::screensAreNamedAsQtNamesThem()
{
    CX11Display display;
    QVERIFY(display.isOpen());
    CX11Desktop desktop(display);
    const std::vector<X11Screen> screens = desktop.screens();
    QCOMPARE(int(screens.size()), QGuiApplication::screens().size());
    QCOMPARE(QString::fromStdString(screens.front().name), QGuiApplication::screens().first()->name().trimmed());
    // geometry() is in Qt's device-independent pixels, so the two rectangles agree only at a scale
    // factor of 1.
    QCOMPARE(
        QRect(screens.front().rect.x, screens.front().rect.y, screens.front().rect.width, screens.front().rect.height),
        QGuiApplication::screens().first()->geometry());
}

void TstX11Layer::xineramaScreensAreNamedAsQtNamesThem_data()
{
    // Qt names a Xinerama screen "<display>.<X screen>-<offset of its record in the reply>".
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // The offset is 32 bytes of reply header plus 8 bytes for each record before this one: index 0
    // gives 32, index 1 gives 40, index 2 gives 48. A display without a screen number gets ".0"
    // added.
    QTest::newRow("bare display, first") << ":1" << 0 << ":1.0-32";
    QTest::newRow("with screen, second") << ":1.0" << 1 << ":1.0-40";
    QTest::newRow("host and screen") << "localhost:12.0" << 2 << "localhost:12.0-48";
}

void TstX11Layer::xineramaScreensAreNamedAsQtNamesThem()
{
    QFETCH(QString, display);
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(CX11Desktop::xineramaScreenName(display.toStdString(), index)), name);
}

void TstX11Layer::otherProgramsWindowsWithTitleAndIcon()
{
    QWidget own;
    own.setWindowTitle(QStringLiteral("Our Own Window"));
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    CX11Display display;
    CX11Desktop desktop(display);
    X11Window found;
    // Asks the X server afresh on each try, because the window manager may take a moment to list a
    // new window. A match is copied to found, which the checks below then use.
    auto listed = [&] {
        for (const X11Window &w : desktop.shareableWindows(static_cast<uint32_t>(QCoreApplication::applicationPid())))
            if (w.id == m_window)
                found = w;
        return found.id != 0;
    };
    QTRY_VERIFY(listed());
    QCOMPARE(QString::fromStdString(found.title), QStringLiteral("Sample Document"));
    QCOMPARE(qint64(found.pid), m_child.processId());
    QCOMPARE(found.rect.width, 400);
    QCOMPARE(found.rect.height, 300);
    // Our own window was exposed before the list was read, so its absence comes from the process
    // id passed in and not from bad timing.
    for (const X11Window &w : desktop.shareableWindows(static_cast<uint32_t>(QCoreApplication::applicationPid())))
        QVERIFY(w.title != "Our Own Window");

    std::vector<uint32_t> argb;
    int width = 0, height = 0;
    // The child sets a 48x48 icon, so one that fits into 24 shows that the size limit is kept.
    QVERIFY(desktop.icon(m_window, 24, argb, width, height));
    QVERIFY(width <= 24 && height <= 24 && width > 0);
    // The pixels lie row after row, width to a row: in a 24x24 icon the middle one is at 12 * 24 +
    // 12 = 300.
    const uint32_t middle = argb[static_cast<size_t>(height / 2) * width + width / 2];
    // Opaque alpha, then green 0xc8 = 200, the colour the sample window fills its icon with.
    QCOMPARE(middle, 0xff00c800u);
    QVERIFY(!desktop.icon(static_cast<uint32_t>(own.winId()) + 0x1000000, 24, argb, width, height));
}

void TstX11Layer::grabsTheWindowsPixelsOnAnyThread()
{
    QImage image;
    bool shm = false;
    // The grabber opens its connection on the thread that uses it.
    QThread *worker = QThread::create([&] {
        CX11FrameGrabber grabber;
        std::vector<uint8_t> pixels;
        int w = 0, h = 0;
        if (grabber.grab(m_window, pixels, w, h)) {
            // This QImage only wraps the vector's memory, which goes when the lambda returns, so
            // copy() is needed to give the image its own pixels.
            image = QImage(pixels.data(), w, h, w * 4, QImage::Format_RGB32).copy();
            shm = grabber.usedShm();
        }
    });
    worker->start();
    // image and shm are written by the worker through references, so they may be read only after
    // it has ended.
    QVERIFY(worker->wait(10000));
    delete worker;
    QCOMPARE(image.size(), QSize(400, 300));
    // The middle of the 400x300 window; (200, 40, 40) is the c82828 passed in initTestCase.
    QCOMPARE(QColor(image.pixel(200, 150)), QColor(200, 40, 40));
    QVERIFY(shm); // Xvfb offers MIT-SHM

    CX11ImageGrabber screen;
    // Window 0 asks for the whole screen rather than for one window.
    const QImage root = screen.grab(0);
    QCOMPARE(root.size(), QGuiApplication::primaryScreen()->geometry().size());
    CX11FrameGrabber gone;
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    QVERIFY(!gone.grab(0x3fffffff, pixels, w, h));
}

void TstX11Layer::tracksMovesCoverMinimiseAndClose()
{
    QProcess child;
    const quint32 window = sample_window::start(child, QStringLiteral("Tracked"), QStringLiteral("2828c8"));
    QVERIFY(window);
    CX11WindowTracker tracker;
    tracker.track(window);
    bool changed = false;
    // The first poll after track() must report a change although nothing has moved yet; its result
    // is the baseline for the move below.
    X11WindowStatus s = tracker.poll(&changed);
    QVERIFY(changed);
    QVERIFY(s.alive);
    QVERIFY(!s.minimized);
    // changed is still true from the first poll, so poll() has to write false itself, not merely
    // leave the flag alone.
    QVERIFY(!tracker.poll(&changed).minimized);
    QVERIFY(!changed); // nothing moved

    sample_window::send(child, "move 500 400");
    // The move happens in another process, so poll until x leaves its old value, then take a fresh
    // status for the exact checks.
    QTRY_VERIFY(tracker.poll().rect.x != s.rect.x);
    s = tracker.poll();
    // QWidget::move places the window frame, so the tracked rectangle may begin right of and below
    // 500, 400 by the width of the decorations.
    QVERIFY(s.rect.x >= 500 && s.rect.y >= 400);
    QCOMPARE(s.rect.width, 400);

    // One of our windows over it covers it.
    QWidget cover;
    // Starts 50 pixels inside the tracked 400x300 window and measures 200x200, so it lies wholly
    // within it and covers only a part.
    cover.setGeometry(s.rect.x + 50, s.rect.y + 50, 200, 200);
    cover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&cover));
    QTRY_VERIFY_WITH_TIMEOUT(tracker.poll().overlaid, kTrackWaitMs);
    cover.hide();
    QTRY_VERIFY_WITH_TIMEOUT(!tracker.poll().overlaid, kTrackWaitMs);

    sample_window::send(child, "minimize");
    QTRY_VERIFY_WITH_TIMEOUT(tracker.poll().minimized, kTrackWaitMs);
    sample_window::send(child, "restore");
    QTRY_VERIFY_WITH_TIMEOUT(!tracker.poll().minimized, kTrackWaitMs);

    sample_window::stop(child);
    // The child has exited and its window went with it; the tracker must notice this by polling,
    // without an X error ending the test.
    QTRY_VERIFY_WITH_TIMEOUT(!tracker.poll().alive, kTrackWaitMs);
}

void TstX11Layer::ownWindowsLetInputThroughAndGoBehind()
{
    QWidget frame;
    frame.setWindowTitle(QStringLiteral("Frame"));
    frame.setGeometry(100, 100, 300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    CX11WindowStacker stacker;
    const quintptr id = frame.winId();
    QVERIFY(stacker.isWindow(id));
    QVERIFY(!stacker.isWindow(0));

    CX11Display display;
    // Reads the input shape over a second connection, so it shows what the X server holds and not
    // what the stacker remembers. A failed reply gives -1, which passes neither the "> 0" nor the
    // "== 0" checks.
    auto inputRectangles = [&display, id] {
        xcb_shape_get_rectangles_reply_t *r = xcb_shape_get_rectangles_reply(
            display.connection(), xcb_shape_get_rectangles(display.connection(), id, XCB_SHAPE_SK_INPUT), nullptr);
        const int n = r ? xcb_shape_get_rectangles_rectangles_length(r) : -1;
        free(r);
        return n;
    };
    QVERIFY(inputRectangles() > 0);
    QVERIFY(stacker.setInputPassThrough(id, true));
    // With no input rectangle left, the window stays visible but pointer events go to whatever
    // lies beneath it.
    QCOMPARE(inputRectangles(), 0);
    QVERIFY(stacker.setInputPassThrough(id, false));
    QVERIFY(inputRectangles() > 0);

    QVERIFY(stacker.placeAtBottom(id));
    QVERIFY(!stacker.placeBelow(id, 0x3fffffff)); // gone
}

// The child's branch must come before the QApplication below: runIfAsked makes its own, and a
// process may hold only one. The flag is needed because a return value of 0 can mean either "not
// asked" or a child that ended normally.
int main(int argc, char **argv)
{
    bool child = false;
    const int code = sample_window::runIfAsked(argc, argv, child);
    if (child)
        return code;
    QApplication app(argc, argv);
    TstX11Layer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11layer.moc"
