// Start-up time to the first window mapped on the X server, the program beside a bare Qt WebEngine window, runs
// interleaved. Each run gets fresh HOME and XDG folders, so no earlier run's state or lock is reused, except the
// cache folder in the "later start" runs: there the program finds the OpenGL answer an earlier start kept, as it
// does on a user's machine from the second start on. The "first start" runs have an empty cache.
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench-bin/bench_startup [runs]
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from starting program to the first top-level window it maps; -1 when none comes in 30 s.
double timeToFirstWindow(xcb_connection_t *x, const QString &program, const QString &cacheDir = QString())
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + "/.config");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheDir.isEmpty() ? home.path() + "/.cache" : cacheDir);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/.local/share");
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + "/run");
    QDir().mkpath(home.path() + "/run");
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The web engine refuses to start as root inside its sandbox (a container, a CI runner).
    if (::geteuid() == 0 && !env.contains(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")))
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProgram(program);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // Events that came before this run (a window of the last one going away) do not count.
    while (xcb_generic_event_t *e = xcb_poll_for_event(x))
        free(e);
    const Clock::time_point start = Clock::now();
    process.start();
    double ms = -1;
    while (Clock::now() - start < std::chrono::seconds(30)) {
        xcb_generic_event_t *e = xcb_poll_for_event(x);
        if (!e) {
            if (process.state() == QProcess::NotRunning)
                break;
            process.waitForFinished(1);
            continue;
        }
        const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                            reinterpret_cast<xcb_map_notify_event_t *>(e)->override_redirect == 0;
        free(e);
        if (mapped) {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return ms;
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
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = QDir(dir + "/../bin").absoluteFilePath(QStringLiteral("Quorvane"));
    const QString reference = dir + "/bench_bare_webengine_window";
    for (const QString &p : {program, reference}) {
        if (!QFileInfo(p).isExecutable()) {
            std::fprintf(stderr, "%s is not built: cmake --build build --target bench_startup\n", qPrintable(p));
            return 2;
        }
    }
    int screenNumber = 0;
    xcb_connection_t *x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X server: run under xvfb-run\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // One unmeasured run of each first, so both find the files they read in the page cache (and the later starts
    // find the kept answer).
    QTemporaryDir cache;
    timeToFirstWindow(x, program, cache.path());
    timeToFirstWindow(x, reference);
    std::vector<double> later, first, bare;
    for (int i = 0; i < runs; ++i) {
        later.push_back(timeToFirstWindow(x, program, cache.path()));
        bare.push_back(timeToFirstWindow(x, reference));
        first.push_back(timeToFirstWindow(x, program));
        std::printf("run %d: program %.0f ms (first start %.0f ms), bare WebEngine window %.0f ms\n", i + 1,
                    later.back(), first.back(), bare.back());
        std::fflush(stdout);
    }
    const double a = median(later), f = median(first), b = median(bare);
    std::printf("start to first window mapped, median of %d: program %.0f ms, bare WebEngine window %.0f ms, "
                "ratio %.2f (goal 1.3); first start (nothing kept yet) %.0f ms, ratio %.2f\n",
                runs, a, b, b > 0 ? a / b : 0.0, f, b > 0 ? f / b : 0.0);
    xcb_disconnect(x);
    return 0;
}
