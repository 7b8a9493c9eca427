// Engine-drawn video on a real X server: the stand-in engine paints into the X11 windows of the client's cells.
#include "engines/zvsdk/zvsimcontrol.h"
#include "support/scenariofixture.h"
#include "zvsdk/zvsdkfactory.h"

#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cstdio>
#include <memory>

using namespace zv::engine;

namespace {
// Marks the second process of sharesScreenAndWindows. main() looks only at whether the variable is
// set, so its value does not matter.
const char kChildMode[] = "QV_TEST_SHARED_WINDOW_CHILD";
// Parent and child both decode this text as UTF-8. The accented letter makes the title comparison
// fail if the engine loses non-ASCII characters on the way from the X window to its source list.
const char kSharedTitle[] = "Shared Window \u00e9";
} // namespace

class TstZvsdkX11 : public QObject
{
    Q_OBJECT

private slots:
    void paintsIntoCellWindows();
    void sharesScreenAndWindows();
};

void TstZvsdkX11::paintsIntoCellWindows()
{
    // On another platform plugin winId() is no X11 window id, so the engine would have nothing to
    // draw into. The case is then skipped, not failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(!qv_test::installScenario(dir.path(), R"({"clock": "manual", "blockingLatencyMs": 0,
      "accounts": [{"username": "u", "password": "p-1"}],
      "meetings": [{"number": "1", "participants": [{"name": "Ann", "deviceId": 7}, {"name": "Ben", "deviceId": 8}]}]})")
                 .isEmpty());

    // Two cells; the engine draws, so Qt must not paint over them.
    std::vector<std::unique_ptr<QWidget>> cells;
    std::vector<void *> handles;
    for (int i = 0; i < 2; ++i) {
        cells.emplace_back(new QWidget);
        QWidget *w = cells.back().get();
        w->setAttribute(Qt::WA_NativeWindow);
        w->setAttribute(Qt::WA_PaintOnScreen);
        w->setAttribute(Qt::WA_NoSystemBackground);
        w->setAttribute(Qt::WA_OpaquePaintEvent);
        // The first cell spans x 20 to 339 and the second starts at 360, so at these positions a
        // grab of one does not show the other.
        w->setGeometry(20 + i * 340, 20, 320, 180);
        w->show();
        // An X server keeps nothing drawn into a window that is not mapped yet, so each cell has
        // to be on screen before the engine gets its id.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        handles.push_back(reinterpret_cast<void *>(w->winId()));
    }

    IZVEngine *engine = createZVEngine();
    QVERIFY(engine);
    zvsim::IZVControl *ctl = zvsdkTestControl(engine);
    QCOMPARE(engine->initialize(dir.filePath("cfg").toUtf8().constData(), "rc"), 0);
    // The order of the handles decides who appears where: the checks below expect Ann, the first
    // participant, in the first window and Ben in the second.
    QCOMPARE(engine->setRemoteVideoWindow(handles.data(), unsigned(handles.size())), 0);
    char pwd[512] = {};
    QCOMPARE(engine->encryptPassword(0, "p-1", nullptr, pwd), 0);
    QCOMPARE(engine->loginWithLocation("127.0.0.1", 443, "u", pwd), 0);
    QVERIFY(ctl->waitIdle());
    QCOMPARE(engine->joinConference("1", 1, "Me", nullptr, "", 0), 0);
    // The scenario's clock is manual, so the test moves the time on itself. These 100 ms have to
    // bring the first pictures.
    QVERIFY(ctl->advance(100));

    for (size_t i = 0; i < handles.size(); ++i) {
        zvsim::DrawnPicture drawn;
        QVERIFY(ctl->lastDrawn(handles[i], drawn));
        QVERIFY(drawn.onScreen);
        QCOMPARE(drawn.width, 320); // painted at the window's own size
        QCOMPARE(drawn.height, 180);
        QCOMPARE(drawn.name, std::string(i == 0 ? "Ann" : "Ben"));
        // The window shows a picture, not a plain background.
        const QImage shot = QGuiApplication::primaryScreen()->grabWindow(WId(handles[i])).toImage();
        QCOMPARE(shot.size(), QSize(320, 180));
        QSet<QRgb> colours;
        // Every seventh pixel is enough: 46 columns by 26 rows give 1196 samples. A cell filled
        // with one colour would yield a single entry in the set.
        for (int y = 0; y < shot.height(); y += 7)
            for (int x = 0; x < shot.width(); x += 7)
                colours.insert(shot.pixel(x, y));
        QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
    }

    // A window that is gone is skipped without harm.
    const void *gone = handles[1];
    cells[1].reset(); // destroyed once Qt flushes its requests to the server, in the event loop
    zvsim::DrawnPicture drawn;
    // Each try first moves the clock so that the engine draws again, then asks for its last record
    // of the window; between tries the macro runs the event loop, which lets the destruction reach
    // the server. The old id serves as a key only and is not dereferenced. The condition needs a
    // record that says off screen, so a missing record does not pass.
    QTRY_VERIFY((ctl->advance(100), ctl->lastDrawn(const_cast<void *>(gone), drawn) && !drawn.onScreen));
    // Losing one window must not stop the drawing into the other.
    QVERIFY(ctl->lastDrawn(handles[0], drawn));
    QVERIFY(drawn.onScreen);

    engine->release();
    deleteZVEngine(engine);
}

void TstZvsdkX11::sharesScreenAndWindows()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server");
    // The window to share belongs to another program (the engine lists none of its own program's windows): this
    // test started again as a child that only shows it and says its id.
    QProcess child;
    // The child starts from the whole system environment because it needs the same display
    // settings as the parent; only the marker is added.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMode), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForStarted());
    QVERIFY(QTest::qWaitFor([&]() { return child.canReadLine() || child.waitForReadyRead(100); }, 20000));
    // toULongLong() gives 0 for an empty or unreadable line, and no X window has the id 0, so the
    // next check catches both.
    const WId sharedId = WId(child.readLine().trimmed().toULongLong());
    QVERIFY(sharedId != 0);
    // A failed check returns from this function at once. The guard still ends the child, whose
    // event loop would otherwise keep running.
    const auto endChild = qScopeGuard([&]() {
        child.kill();
        child.waitForFinished();
    });
    const QString sharedTitle = QString::fromUtf8(kSharedTitle);

    IZVEngine *engine = createZVEngine();
    QVERIFY(engine);
    IZVContentSourceInfoCollection *sources = engine->getContentSourceList();
    QVERIFY(sources);
    ZVContentSourceInfo screen, shared;
    bool found = false;
    QVERIFY(sources->count() >= 2);
    QCOMPARE(sources->item(0, screen), 0);
    // Item 0 is taken to be the screen, so the search starts at 1. It goes by title and leaves the
    // id to a later check, which shows that both belong to the same window.
    for (int i = 1; i < sources->count(); ++i) {
        ZVContentSourceInfo s;
        QCOMPARE(sources->item(i, s), 0);
        if (QString::fromUtf8(s.windowTitle) == sharedTitle) {
            shared = s;
            found = true;
        }
    }
    // The list is given back before the records taken from it are used, so they have to stay valid
    // without it.
    sources->release();
    QCOMPARE(screen.type, 0);
    QCOMPARE(screen.captureSize.width, QGuiApplication::primaryScreen()->size().width());
    QVERIFY(found);
    QCOMPARE(shared.type, 1);
    QCOMPARE(shared.windowId, reinterpret_cast<void *>(sharedId));
    QCOMPARE(shared.captureSize.width, 400);
    QCOMPARE(shared.captureSize.height, 200);

    // The window's picture, scaled into the box with its shape kept, in its own colour.
    ZVBitmap bitmap;
    // The 400 by 200 window is fitted into 100 by 100 by the smaller factor, 100 / 400 = 0.25,
    // which gives 100 by 50.
    QCOMPARE(engine->getContentSourceBitmap(shared, 0, 100, 100, &bitmap), 0);
    QCOMPARE(bitmap.width, 100);
    QCOMPARE(bitmap.height, 50);
    // Row 25, column 50, in rows of 100 pixels without padding: (25 * 100 + 50) * 4 = byte 10200
    // of 20000.
    const uint8_t *centre = bitmap.data + (25 * 100 + 50) * 4; // B, G, R, A
    QVERIFY2(centre[2] > 150 && centre[1] < 80 && centre[0] < 80,
             qPrintable(QStringLiteral("%1 %2 %3").arg(centre[2]).arg(centre[1]).arg(centre[0])));
    QCOMPARE(engine->releaseContentSourceBitmap(&bitmap), 0);
    QVERIFY(bitmap.data == nullptr);
    // The first release cleared the data pointer, so a second one has to be reported as an error.
    QVERIFY(engine->releaseContentSourceBitmap(&bitmap) != 0);

    // A thumbnail of the window drawn into the picker's container at the place given.
    QWidget container;
    container.setAttribute(Qt::WA_NativeWindow);
    container.setAttribute(Qt::WA_PaintOnScreen);
    container.setAttribute(Qt::WA_NoSystemBackground);
    container.setGeometry(500, 300, 200, 120);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    void *box = reinterpret_cast<void *>(container.winId());
    ZVThumbnail thumbnail;
    QCOMPARE(engine->registerContentSourceThumbnailContainer(shared, box, 10, 20, 100, 100, &thumbnail), 0);
    zvsim::IZVControl *ctl = zvsdkTestControl(engine);
    QVERIFY(ctl->waitIdle());
    zvsim::DrawnPicture drawn;
    QVERIFY(ctl->lastDrawn(box, drawn));
    QVERIFY(drawn.onScreen);
    QCOMPARE(QString::fromStdString(drawn.name), sharedTitle);
    QCOMPARE(drawn.width, 100);
    QCOMPARE(drawn.height, 50);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(WId(box)).toImage();
    // The box covers x 10 to 109. Its 50 picture rows contain y 45 whether they start at the top
    // (20 to 69) or are centred (45 to 94), so the first point is inside either way. The second
    // lies to the right of the box.
    const QColor inside = shot.pixelColor(60, 45), outside = shot.pixelColor(150, 100);
    QVERIFY2(inside.red() > 150 && inside.green() < 80, qPrintable(inside.name()));
    QVERIFY(outside != inside);
    QCOMPARE(engine->unregisterContentSourceThumbnailContainer(&thumbnail), 0);
    QVERIFY(engine->unregisterContentSourceThumbnailContainer(&thumbnail) != 0);

    engine->release();
    deleteZVEngine(engine);
}

// The child: one red window, its id on the standard output, until it is ended.
int showSharedWindow(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(kSharedTitle));
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(200, 30, 30));
    window.setPalette(palette);
    window.setGeometry(50, 60, 400, 200);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    // Handles what is still pending, painting included, before the id is printed, because the
    // parent may capture the window as soon as it reads the line.
    QCoreApplication::processEvents();
    std::printf("%llu\n", static_cast<unsigned long long>(window.winId()));
    // Standard output is a pipe here and therefore buffered. Without the flush the id would stay
    // in this process, as exec() does not return while the window is shown.
    std::fflush(stdout);
    return app.exec();
}

int main(int argc, char **argv)
{
    // This comes before any test is set up: the child is started without arguments and would
    // otherwise run the tests itself and start further children.
    if (qEnvironmentVariableIsSet(kChildMode))
        return showSharedWindow(argc, argv);
    QApplication app(argc, argv);
    TstZvsdkX11 test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zvsdk_x11.moc"
