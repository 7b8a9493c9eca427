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
#include "serverprocess.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/home/chomedlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/login/clogindlg.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "zvsdk/zvsdkfactory.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace zv_app;

namespace {

// Spins the event loop until the condition holds; false after the time limit.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

QVariant runJs(QWebEnginePage *page, const QString &script)
{
    QVariant result;
    bool answered = false;
    page->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        answered = true;
    });
    waitFor([&]() { return answered; }, 10000);
    return result;
}

const char kListShown[] = "document.querySelector(\"li[data-number='9001001']\") !== null";

} // namespace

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
    const QString dir = qEnvironmentVariable("QV_BENCH_DIR");
    helpers::CAppConfigUtils::initInstance(dir);
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    helpers::CUserConfigUtils::instance()->setServerInfo(QStringLiteral("127.0.0.1"), 443, true);
    // As the program does at its start: the engine comes from the stand-in engine library linked in.
    models::CZVSdkManager::setEngineFactory(&createZVEngine, &deleteZVEngine);

    views::CMainDlgManager::instance();
    auto *login = new views::CLoginDlg(nullptr);
    views::CLoginDlg::s_pInstance = login;
    // A person signs in once the login window has finished its start (its pages set, automatic login tried); a
    // sign-in sent while the engine is up but the window is still setting up races with that set-up.
    bool started = false;
    QObject::connect(login, &views::CLoginDlg::sigInitSdkFinished, [&started]() { started = true; });
    login->show();
    phase("login window shown");

    models::CLoginManager *model = models::CLoginManager::instance();
    if (!waitFor([&]() { return started; }, 60000)) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    phase("engine started");
    model->login(QStringLiteral("127.0.0.1"), QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"), false,
                 false);
    auto conferenceView = []() -> QWebEngineView * {
        views::CHomeDlg *home = views::CHomeDlg::existingInstance();
        auto *host = qobject_cast<views::CWebBrowserWrapperForm *>(home ? home->conferencePage() : nullptr);
        return host && home->isVisible() ? host->webView() : nullptr;
    };
    bool homeSeen = false;
    if (!waitFor(
            [&]() {
                QWebEngineView *view = conferenceView();
                if (view && !homeSeen) {
                    homeSeen = true;
                    phase("home window shown");
                }
                return view && runJs(view->page(), QString::fromLatin1(kListShown)).toBool();
            },
            90000)) {
        std::fprintf(stderr, "the home window did not show the meetings page\n");
        return 1;
    }
    phase("meetings list shown");
    std::printf("url %s\nshown\n", conferenceView()->page()->url().toEncoded().constData());
    std::fflush(stdout);
    QElapsedTimer timer;

    // ---- "Join" to the first remote frame ----
    bool remoteFrame = false;
    QObject::connect(models::CZVSdkManager::instance(), &models::CZVSdkManager::eventDeliverFrame,
                     [&remoteFrame](zv::engine::ZVFrame frame) { remoteFrame = remoteFrame || frame.isRemote; });
    timer.start();
    conferenceView()->page()->runJavaScript(
        QStringLiteral("document.querySelector(\"li[data-number='9001001'] button.primary\").click()"));
    if (!waitFor([&]() { return remoteFrame; }, 60000)) {
        std::fprintf(stderr, "no remote frame arrived\n");
        return 1;
    }
    const double joinMs = timer.nsecsElapsed() / 1e6;
    models::CCallController::instance()->leaveConf();
    waitFor([]() { return models::CCallController::instance()->getCallStatus() == enums::Ended; }, 20000);

    std::printf("join %.1f\n", joinMs);
    std::fflush(stdout);

    views::CHomeDlg *home = views::CHomeDlg::existingInstance();
    if (home)
        home->releaseResource();
    delete home;
    views::CLoginDlg::s_pInstance = nullptr;
    delete login;
    views::CMainDlgManager::instance()->releaseEngines();
    models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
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
    QProcessEnvironment env = base;
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + "/.config");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + "/.cache");
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + "/.local/share");
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + "/run");
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QDir().mkpath(home.path() + "/run");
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
    waitFor([&]() { return process.state() == QProcess::NotRunning || (isClient ? run.joinMs >= 0 : run.shownMs >= 0); },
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
    if (qEnvironmentVariableIsEmpty("QV_BIN_DIR"))
        qputenv("QV_BIN_DIR", QDir(QCoreApplication::applicationDirPath() + "/../bin").absolutePath().toLocal8Bit());
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_webengine_window");
    QByteArray scenario = demo.readAll();
    ServerProcess server;
    if (!server.start(scenario, QByteArray())) {
        std::fprintf(stderr, "the stand-in server did not start: %s\n", qPrintable(server.errorText()));
        return 1;
    }
    scenario.replace("http://127.0.0.1:8080", server.http(QString()).toString(QUrl::StripTrailingSlash).toUtf8());
    QFile world(dir.filePath(QStringLiteral("scenario.json")));
    world.open(QIODevice::WriteOnly);
    world.write(scenario);
    world.close();
    QFile appConfig(dir.filePath(QStringLiteral("app-config.ini")));
    appConfig.open(QIODevice::WriteOnly);
    // Joining from the page goes straight to the engine: the figure is the client's, not a person's clicks.
    appConfig.write("[Config]\nURLProtocol=quorvane\nShowLoginWarning=false\nSkipJoinConfDialog=true\n"
                    "EmbeddedWebBrowserType=qtwebengine\nDisableResourceMonitor=true\n");
    appConfig.close();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZVSIM_SCENARIO"), world.fileName());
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
        std::printf("round %d: start to home with the page %.0f ms | bare window with the page %.0f ms | join %.0f ms\n",
                    i + 1, c.shownMs, b.shownMs, c.joinMs);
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
