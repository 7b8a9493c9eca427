// The client's own processor time in a 25-person meeting (24 remote participants and the local camera), per render
// mode, apart from what the stand-in engine spends painting its synthetic frames (a real engine decodes instead).
// Each mode runs in a fresh process of this program (the OpenGL flavour is settled before the application object
// exists), signs in against the stand-in server, joins the meeting from the home window's page, lets the meeting
// settle and measures for QV_BENCH_SECONDS (default 10). Printed per mode, in one run: the process's cores, the
// engine's painting, the client's own cores, and the client's cores beside the software renderer's ("qimage"),
// the reference measured in the same run.
//   xvfb-run -a -s "-screen 0 1920x1080x24" env QV_SOURCE_DIR=. taskset -c 4-7 build/bench-bin/bench_meetingcpu
//   with the modes to run as arguments (qimage opengl openglES sdk; all by default).
#include "bench/support/mainroad.h"

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/rendermodetype.h"
#include "helpers/layoutmodetype.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sched.h>
#include <sys/resource.h>

using namespace zv_app;

namespace {

zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

void spin(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// The demo world with the weekly meeting made a quiet gallery of 24 remote participants.
QByteArray meetingScenario(const QByteArray &demo)
{
    QJsonObject world = QJsonDocument::fromJson(demo).object();
    QJsonArray meetings = world.value(QStringLiteral("meetings")).toArray();
    for (int i = 0; i < meetings.size(); ++i) {
        QJsonObject m = meetings.at(i).toObject();
        if (m.value(QStringLiteral("number")).toString() != QLatin1String("9001001"))
            continue;
        QJsonArray people;
        for (int p = 1; p <= 24; ++p) {
            QJsonObject person;
            person.insert(QStringLiteral("name"), QStringLiteral("Participant %1").arg(p));
            person.insert(QStringLiteral("deviceId"), 3100 + p);
            people.append(person);
        }
        m.insert(QStringLiteral("participants"), people);
        m.remove(QStringLiteral("events"));
        meetings.replace(i, m);
    }
    world.insert(QStringLiteral("meetings"), meetings);
    // The engines play the conference server at the stored address, where nothing listens (see mainroad.h).
    world.insert(QStringLiteral("reachServer"), false);
    return QJsonDocument(world).toJson(QJsonDocument::Compact);
}

enums::RenderModeType modeByName(const QString &name)
{
    if (name == QLatin1String("sdk"))
        return enums::RenderModeType::Sdk;
    if (name == QLatin1String("opengl"))
        return enums::RenderModeType::OpenGL;
    if (name == QLatin1String("openglES"))
        return enums::RenderModeType::OpenGLES;
    return enums::RenderModeType::QImage;
}

// One mode, in this process: prints "figures <process ms> <engine painting ms> <wall ms> <remote frames>".
int child(const QString &modeName, int argc, char **argv)
{
    const enums::RenderModeType mode = modeByName(modeName);
    if (mode == enums::RenderModeType::OpenGLES) {
        // As the program does for this mode before its application object exists.
        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES, true);
        if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
            qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setRenderableType(QSurfaceFormat::OpenGLES);
        QSurfaceFormat::setDefaultFormat(format);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QApplication app(argc, argv);
    const double seconds = qEnvironmentVariableIsSet("QV_BENCH_SECONDS")
                               ? qMax(0.5, qEnvironmentVariable("QV_BENCH_SECONDS").toDouble())
                               : 10.0;
    QTemporaryDir dir;
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    if (!dir.isValid() || !demo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "set QV_SOURCE_DIR to the source folder\n");
        return 1;
    }
    ServerProcess server;
    if (!mainroad::startWorld(server, meetingScenario(demo.readAll()), dir.path()))
        return 1;
    mainroad::configure(dir.path(), &createAndKeep);
    helpers::CUserConfigUtils *user = helpers::CUserConfigUtils::instance();
    user->setCustomRenderMode(enums::renderModeIndex(mode));
    user->setMaxDisplayedParticipantsInGalleryMode(25); // the settings' largest gallery: everyone on one page
    user->reloadEffectiveRenderMode();
    QWebEngineView *page = mainroad::signInToHome([](const char *) {});
    if (!page)
        return 1;
    qint64 remoteFrames = 0;
    QObject::connect(models::CZVSdkManager::instance(), &models::CZVSdkManager::eventDeliverFrame,
                     [&remoteFrames](zv::engine::ZVFrame frame) { remoteFrames += frame.isRemote ? 1 : 0; });
    page->page()->runJavaScript(QString::fromLatin1(mainroad::kJoinClick));
    if (!mainroad::waitFor([&]() { return remoteFrames > 0 || mode == enums::RenderModeType::Sdk; }, 60000) ||
        !mainroad::waitFor([]() { return models::CCallController::instance()->getCallStatus() == enums::Connected; },
                           60000)) {
        std::fprintf(stderr, "the meeting did not start\n");
        return 1;
    }
    // The meeting's windows come up; then the gallery, as a person picks it from the layout menu, so that all
    // 25 people are shown; the layout settles and the web pages of the home window go quiet.
    spin(1500);
    int galleries = 0;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QList<QWidget *> widgets = top->findChildren<QWidget *>();
        widgets.prepend(top);
        for (QWidget *w : widgets) {
            if (w->metaObject()->indexOfMethod("slotChangeLayoutMode(enums::LayoutModeType)") >= 0 &&
                QMetaObject::invokeMethod(w, "slotChangeLayoutMode", Qt::DirectConnection,
                                          Q_ARG(enums::LayoutModeType, enums::GALLERY_MODE)))
                ++galleries;
        }
    }
    if (galleries == 0)
        std::fprintf(stderr, "no layout manager took the gallery\n");
    spin(3000);
    zvsim::IZVControl *control = zvsdkTestControl(g_engine);
    const QString shot = qEnvironmentVariable("QV_BENCH_PNG");
    if (!shot.isEmpty())
        QGuiApplication::primaryScreen()->grabWindow(0).save(shot.arg(modeName));
    const double cpu0 = processCpuMs();
    const double paint0 = control ? control->paintingCpuNs() / 1e6 : 0;
    const qint64 frames0 = remoteFrames;
    QElapsedTimer wall;
    wall.start();
    spin(static_cast<int>(seconds * 1000));
    const double wallMs = wall.nsecsElapsed() / 1e6;
    const double cpu = processCpuMs() - cpu0;
    const double paint = control ? control->paintingCpuNs() / 1e6 - paint0 : 0;
    std::printf("figures %.1f %.1f %.1f %lld\n", cpu, paint, wallMs, static_cast<long long>(remoteFrames - frames0));
    std::fflush(stdout);

    mainroad::tearDown();
    return 0;
}

struct ModeFigures
{
    double processCores = -1;
    double paintCores = 0;
    double clientCores = 0;
    double framesPerSecond = 0;
};

ModeFigures runMode(const QString &mode)
{
    QTemporaryDir home;
    QProcessEnvironment env = mainroad::freshFolders(QProcessEnvironment::systemEnvironment(), home.path());
    env.insert(QStringLiteral("ZVSIM_CLOCK"), QStringLiteral("realtime"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), mode});
    ModeFigures f;
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(5000);
        return f;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() != 5 || parts.at(0) != "figures")
            continue;
        const double cpu = parts.at(1).toDouble(), paint = parts.at(2).toDouble(), wall = parts.at(3).toDouble();
        f.processCores = cpu / wall;
        f.paintCores = paint / wall;
        f.clientCores = (cpu - paint) / wall;
        f.framesPerSecond = parts.at(4).toDouble() * 1000 / wall;
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(QString::fromLocal8Bit(argv[2]), argc, argv);
    QCoreApplication app(argc, argv);
    QStringList modes;
    for (int i = 1; i < argc; ++i)
        modes << QString::fromLocal8Bit(argv[i]);
    if (modes.isEmpty())
        modes = QStringList{QStringLiteral("qimage"), QStringLiteral("opengl"), QStringLiteral("openglES"),
                            QStringLiteral("sdk")};
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int cpuCount = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 0;
    // The reference first: the software renderer, measured in this run.
    ModeFigures reference;
    if (!modes.contains(QStringLiteral("qimage")) || modes.first() != QLatin1String("qimage")) {
        modes.removeAll(QStringLiteral("qimage"));
        modes.prepend(QStringLiteral("qimage"));
    }
    std::printf("25-person meeting, %d cpus, LP_NUM_THREADS=%s; cores = processor seconds per second\n", cpuCount,
                qEnvironmentVariableIsSet("LP_NUM_THREADS") ? qPrintable(qEnvironmentVariable("LP_NUM_THREADS"))
                                                            : "default");
    int failed = 0;
    for (const QString &mode : modes) {
        const ModeFigures f = runMode(mode);
        if (f.processCores < 0) {
            std::printf("%-9s did not run\n", qPrintable(mode));
            ++failed;
            continue;
        }
        if (mode == QLatin1String("qimage"))
            reference = f;
        std::printf("%-9s client %.2f cores | software renderer (reference): %.2f cores, ratio %.2f | process %.2f, "
                    "engine painting %.2f | remote frames %.0f/s\n",
                    qPrintable(mode), f.clientCores, reference.clientCores,
                    reference.clientCores > 0 ? f.clientCores / reference.clientCores : 0.0, f.processCores,
                    f.paintCores, f.framesPerSecond);
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}
