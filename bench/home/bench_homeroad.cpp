// Two waits of the main road, each beside a bare Qt WebEngine window loading the same meetings page from the same
// stand-in server, both measured in fresh processes from the moment they are started, in the same run:
//   start  - from starting the process (the client's classes set up in the program's order: the engine library,
//            the window manager, the login window, the engine start and the sign-in) to the home window showing
//            the meetings page with its list; the reference is a bare window process loading that page;
//   join   - from "Join" on that page to the first remote video frame the engine delivers.
// Each run gets fresh HOME and XDG folders (no kept state or caches on either side); one unmeasured run of each
// first brings the files both read into the page cache. Run under X:
//   xvfb-run -a env QV_SOURCE_DIR=. taskset -c 4-7 build/bench-bin/bench_homeroad
// QV_BENCH_ROUNDS sets the number of interleaved rounds (default 5); medians are printed.
#include "bench/support/mainroad.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zv_app;

// The client's side, in this process: prints "url <page>" and "shown" once the home window shows the page's list,
// then "join <ms>".
int client(int argc, char **argv)
{
    // With QV_BENCH_PHASES set, the client tells on its standard error when it reached each step.
    QElapsedTimer sinceMain;
    sinceMain.start();
    const bool phases = qEnvironmentVariableIsSet("QV_BENCH_PHASES");
    const auto phase = [&](const char *name) {
        if (phases)
            std::fprintf(stderr, "phase %-28s %6.0f ms after main\n", name, sinceMain.nsecsElapsed() / 1e6);
    };
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.info=false");
    QApplication app(argc, argv);
    phase("application object");
    // As the program does at its start: the engine comes from the stand-in engine library linked in.
    mainroad::configure(qEnvironmentVariable("QV_BENCH_DIR"), &createZVEngine);
    QWebEngineView *page = mainroad::signInToHome(phase);
    if (!page)
        return 1;
    std::printf("url %s\nshown\n", page->page()->url().toEncoded().constData());
    std::fflush(stdout);

    // ---- "Join" to the first remote frame ----
    bool remoteFrame = false;
    QObject::connect(models::CZVSdkManager::instance(), &models::CZVSdkManager::eventDeliverFrame,
                     [&remoteFrame](zv::engine::ZVFrame frame) { remoteFrame = remoteFrame || frame.isRemote; });
    QElapsedTimer timer;
    timer.start();
    page->page()->runJavaScript(QString::fromLatin1(mainroad::kJoinClick));
    if (!mainroad::waitFor([&]() { return remoteFrame; }, 60000)) {
        std::fprintf(stderr, "no remote frame arrived\n");
        return 1;
    }
    std::printf("join %.1f\n", timer.nsecsElapsed() / 1e6);
    std::fflush(stdout);
    mainroad::tearDown();
    return 0;
}

namespace {

struct Run
{
    double shownMs = -1;
    double joinMs = -1;
    QString url;
};

// Starts a program in fresh folders and times the "shown" line it prints from the moment it was started.
Run timeProcess(const QString &program, const QStringList &args, const QProcessEnvironment &base)
{
    QTemporaryDir home;
    const QProcessEnvironment env = mainroad::freshFolders(base, home.path());
    QProcess process;
    process.setProcessEnvironment(env);
    if (!qEnvironmentVariableIsSet("QV_BENCH_PHASES"))
        process.setStandardErrorFile(QProcess::nullDevice());
    else
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Run run;
    QByteArray pending;
    QElapsedTimer clock;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, [&]() {
        pending += process.readAllStandardOutput();
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl);
            pending.remove(0, nl + 1);
            if (line == "shown" && run.shownMs < 0)
                run.shownMs = clock.nsecsElapsed() / 1e6;
            else if (line.startsWith("url "))
                run.url = QString::fromUtf8(line.mid(4));
            else if (line.startsWith("join "))
                run.joinMs = line.mid(5).toDouble();
        }
    });
    clock.start();
    process.start(program, args);
    const bool isClient = args.value(0) == QLatin1String("--client");
    mainroad::waitFor(
        [&]() { return process.state() == QProcess::NotRunning || (isClient ? run.joinMs >= 0 : run.shownMs >= 0); },
        180000);
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return run;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--client")
        return client(argc, argv);
    QCoreApplication app(argc, argv);
    const int rounds =
        qEnvironmentVariableIsSet("QV_BENCH_ROUNDS") ? qMax(1, qEnvironmentVariableIntValue("QV_BENCH_ROUNDS")) : 5;
    QTemporaryDir dir;
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    if (!dir.isValid() || !demo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "set QV_SOURCE_DIR to the source folder\n");
        return 1;
    }
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_webengine_window");
    ServerProcess server;
    if (!mainroad::startWorld(server, demo.readAll(), dir.path()))
        return 1;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVSIM_SCENARIO"), qEnvironmentVariable("ZVSIM_SCENARIO"));
    env.insert(QStringLiteral("QV_BENCH_DIR"), dir.path());
    if (!env.contains(QStringLiteral("ZVSIM_CLOCK")))
        env.insert(QStringLiteral("ZVSIM_CLOCK"), QStringLiteral("realtime"));
    const QString self = QCoreApplication::applicationFilePath();
    const QString list = QStringLiteral("li[data-number='9001001']");

    // Unmeasured: the files both read come into the page cache, and the client tells the page's address.
    const Run first = timeProcess(self, {QStringLiteral("--client")}, env);
    if (first.url.isEmpty()) {
        std::fprintf(stderr, "the client did not show the meetings page\n");
        return 1;
    }
    timeProcess(bare, {first.url, list}, env);
    std::vector<double> clientMs, bareMs, joinMs;
    for (int i = 0; i < rounds; ++i) {
        const Run c = timeProcess(self, {QStringLiteral("--client")}, env);
        const Run b = timeProcess(bare, {c.url.isEmpty() ? first.url : c.url, list}, env);
        if (c.shownMs < 0 || b.shownMs < 0) {
            std::fprintf(stderr, "round %d did not finish\n", i + 1);
            return 1;
        }
        clientMs.push_back(c.shownMs);
        bareMs.push_back(b.shownMs);
        joinMs.push_back(c.joinMs);
        std::printf(
            "round %d: start to home with the page %.0f ms | bare window with the page %.0f ms | join %.0f ms\n", i + 1,
            c.shownMs, b.shownMs, c.joinMs);
        std::fflush(stdout);
    }
    const double c = median(clientMs), b = median(bareMs), j = median(joinMs);
    // Each figure beside its reference: the bare window process loading the same page in this run.
    std::printf("start to signed-in home window with the page: %6.0f ms | bare Qt WebEngine window with the page: "
                "%6.0f ms | ratio %.2f (goal 1.3), medians of %d\n",
                c, b, c / b, rounds);
    std::printf("\"Join\" to the first remote frame:             %6.0f ms | bare Qt WebEngine window with the page: "
                "%6.0f ms | ratio %.2f\n",
                j, b, j / b);
    return 0;
}
