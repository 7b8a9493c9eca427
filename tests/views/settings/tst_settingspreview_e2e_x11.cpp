// The settings' Video preview in every render mode, with the real program under a window manager: signed in, the
// user opens Settings, then Video, with the pointer, and the preview shows the stand-in camera's moving picture. The
// OpenGL and Direct3D 12 previews draw from a frame map, which outside a meeting nothing filled: they stayed grey.
// Judged from captures of the whole screen. The render mode comes from QV_TEST_RENDER_MODE.
#include "support/e2e/e2eprogram.h"

#include <QGuiApplication>
#include <QHash>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// At scale 1.0 the home window is 1027 wide; the middles of its menu's Settings entry and of the settings' Video
// entry, and the preview (544 x 306) on the Video page, from the window's corner.
const int kHomeWidth = 1027;
const QPoint kSettingsEntry(49, 353);
const QPoint kVideoEntry(200, 121);
const QRect kPreview(432, 126, 544, 306);

// The share of the picture's most frequent colour (a flat grey preview is one colour).
double flatShare(const QImage &image)
{
    QHash<QRgb, int> counts;
    int top = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            top = qMax(top, ++counts[image.pixel(x, y) & 0xf8f8f8]);
    }
    return image.isNull() ? 1.0 : double(top) / (image.width() * image.height());
}

int changedPixels(const QImage &a, const QImage &b)
{
    int changed = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x)
            changed += E2eProgram::near(a.pixel(x, y), b.pixel(x, y), 24) ? 0 : 1;
    }
    return changed;
}

} // namespace

class TstSettingsPreviewE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void videoPreviewShowsTheCamera();
};

void TstSettingsPreviewE2eX11::videoPreviewShowsTheCamera()
{
    // One mode a run (each run is registered once per mode), as the program's remembered sign-in lives in the
    // test's home.
    const QString renderMode = qEnvironmentVariable("QV_TEST_RENDER_MODE", QStringLiteral("opengl"));
    E2eProgram program;
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("RenderMode"), renderMode);
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    // The Direct3D 12 renderer lays its captions over the video in a translucent window of its own, which shows
    // black where nothing composites it.
    setup.compositor = renderMode == QLatin1String("d3d12");
    const QString error = program.startSignedIn(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const Window home = program.mainWindow();
    const double s = home.geometry.width() / double(kHomeWidth);
    auto at = [s](const QPoint &p) { return QPoint(int(p.x() * s), int(p.y() * s)); };
    const int pages = program.logCount(QStringLiteral("changing setting page to"));
    program.click(home, at(kSettingsEntry).x(), at(kSettingsEntry).y());
    QVERIFY2(E2eProgram::waitUntil([&]() { return program.logCount(QStringLiteral("menu item clicked:")) > 0; }),
             qPrintable(program.keepScreen(renderMode + QStringLiteral("-settings"))));
    QTest::qWait(500);
    program.click(home, at(kVideoEntry).x(), at(kVideoEntry).y());
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 return program.log().contains(QStringLiteral("changing setting page to 1")) &&
                        program.logCount(QStringLiteral("changing setting page to")) > pages;
             }),
             qPrintable(program.keepScreen(renderMode + QStringLiteral("-video-page"))));

    const QRect preview(home.geometry.topLeft() + at(kPreview.topLeft()), kPreview.size() * s);
    // The camera's picture, not the renderer's flat background, and moving: two looks a moment apart differ.
    QImage first;
    const bool shown = E2eProgram::waitUntil(
        [&]() {
            first = program.picture(preview);
            return flatShare(first) < 0.6;
        },
        20000);
    const QString kept = program.keepScreen(renderMode + QStringLiteral("-preview"));
    QVERIFY2(shown, qPrintable(QStringLiteral("the preview shows no picture (%1 %2 flat): %3")
                                   .arg(renderMode)
                                   .arg(flatShare(first))
                                   .arg(kept)));
    QImage later;
    QVERIFY2(E2eProgram::waitUntil(
                 [&]() {
                     later = program.picture(preview);
                     return changedPixels(first, later) > 200;
                 },
                 10000),
             qPrintable(QStringLiteral("the preview does not move: ") + kept));
    // The desktop's logout (SIGTERM) with the settings open ends the program through its exit sequence, previews and
    // all, without a crash.
    QVERIFY(program.stop());
    QCOMPARE(program.first().exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.first().exitCode(), 0);
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstSettingsPreviewE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingspreview_e2e_x11.moc"
