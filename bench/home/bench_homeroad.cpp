// Two waits of the main road, each printed as a ratio to a bare Qt WebEngine window loading the same meetings page
// in the same run:
//   start  - from building the window manager and the login window, through the engine start and the sign-in,
//            to the home window showing the meetings page with its list;
//   join   - from "Join" on that page to the first remote video frame the engine delivers.
// The client's figures come first, so the bare window finds Qt WebEngine already running: the ratios lean against
// the client. Run under X: xvfb-run -a env QV_BIN_DIR=build/bin QV_SOURCE_DIR=. build/bench-bin/bench_homeroad
// QV_BENCH_ROUNDS sets how many bare loads are averaged (default 3).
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
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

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

// A bare window that loads the page and waits for the same list the client waits for.
double bareLoadMs(const QUrl &url)
{
    QWebEngineProfile profile; // its own, off the record: no cache from an earlier load
    QWebEngineView view;
    QWebEnginePage *page = new QWebEnginePage(&profile, &view);
    view.setPage(page);
    view.resize(932, 639);
    QElapsedTimer timer;
    timer.start();
    view.show();
    view.load(url);
    if (!waitFor([&]() { return runJs(page, QString::fromLatin1(kListShown)).toBool(); }, 60000))
        return -1;
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    const int rounds =
        qEnvironmentVariableIsSet("QV_BENCH_ROUNDS") ? qMax(1, qEnvironmentVariableIntValue("QV_BENCH_ROUNDS")) : 3;
    QTemporaryDir dir;
    QFile demo(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/engines/scenarios/demo.json"));
    if (!dir.isValid() || !demo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "set QV_SOURCE_DIR to the source folder\n");
        return 1;
    }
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
    qputenv("ZVSIM_SCENARIO", world.fileName().toLocal8Bit());
    QFile appConfig(dir.filePath(QStringLiteral("app-config.ini")));
    appConfig.open(QIODevice::WriteOnly);
    // Joining from the page goes straight to the engine: the figure is the client's, not a person's clicks.
    appConfig.write("[Config]\nURLProtocol=quorvane\nShowLoginWarning=false\nSkipJoinConfDialog=true\n"
                    "EmbeddedWebBrowserType=qtwebengine\nDisableResourceMonitor=true\n");
    appConfig.close();
    helpers::CAppConfigUtils::initInstance(dir.path());
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    helpers::CUserConfigUtils::instance()->setServerInfo(QStringLiteral("127.0.0.1"), 443, true);
    // As the program does at its start: the engine comes from the stand-in engine library linked in.
    models::CZVSdkManager::setEngineFactory(&createZVEngine, &deleteZVEngine);

    // ---- start to the signed-in home window with its page ----
    QElapsedTimer timer;
    timer.start();
    views::CMainDlgManager::instance();
    auto *login = new views::CLoginDlg(nullptr);
    views::CLoginDlg::s_pInstance = login;
    // A person signs in once the login window has finished its start (its pages set, automatic login tried); a
    // sign-in sent while the engine is up but the window is still setting up races with that set-up.
    bool started = false;
    QObject::connect(login, &views::CLoginDlg::sigInitSdkFinished, [&started]() { started = true; });
    login->show();
    models::CLoginManager *model = models::CLoginManager::instance();
    if (!waitFor([&]() { return started; }, 60000)) {
        std::fprintf(stderr, "the engine did not start\n");
        return 1;
    }
    model->login(QStringLiteral("127.0.0.1"), QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"), false,
                 false);
    auto conferenceView = []() -> QWebEngineView * {
        views::CHomeDlg *home = views::CHomeDlg::existingInstance();
        auto *host = qobject_cast<views::CWebBrowserWrapperForm *>(home ? home->conferencePage() : nullptr);
        return host && home->isVisible() ? host->webView() : nullptr;
    };
    if (!waitFor(
            [&]() {
                QWebEngineView *view = conferenceView();
                return view && runJs(view->page(), QString::fromLatin1(kListShown)).toBool();
            },
            90000)) {
        std::fprintf(stderr, "the home window did not show the meetings page\n");
        return 1;
    }
    const double startMs = timer.nsecsElapsed() / 1e6;
    const QUrl pageUrl = conferenceView()->page()->url();

    // ---- "Join" to the first remote frame ----
    bool remoteFrame = false;
    QObject::connect(models::CZVSdkManager::instance(), &models::CZVSdkManager::eventDeliverFrame,
                     [&remoteFrame](zv::engine::ZVFrame frame) { remoteFrame = remoteFrame || frame.isRemote; });
    timer.restart();
    conferenceView()->page()->runJavaScript(
        QStringLiteral("document.querySelector(\"li[data-number='9001001'] button.primary\").click()"));
    if (!waitFor([&]() { return remoteFrame; }, 60000)) {
        std::fprintf(stderr, "no remote frame arrived\n");
        return 1;
    }
    const double joinMs = timer.nsecsElapsed() / 1e6;
    models::CCallController::instance()->leaveConf();
    waitFor([]() { return models::CCallController::instance()->getCallStatus() == enums::Ended; }, 20000);

    // ---- the reference: a bare window loading the same page ----
    double bareTotal = 0;
    for (int i = 0; i < rounds; ++i) {
        const double ms = bareLoadMs(pageUrl);
        if (ms < 0) {
            std::fprintf(stderr, "the bare window did not show the page\n");
            return 1;
        }
        bareTotal += ms;
    }
    const double bareMs = bareTotal / rounds;
    // Each figure beside its reference: the bare window loading the same page in this run.
    std::printf("start to signed-in home window with the page: %6.0f ms | bare Qt WebEngine window: %6.0f ms (mean of "
                "%d) | ratio %.2f\n",
                startMs, bareMs, rounds, startMs / bareMs);
    std::printf(
        "\"Join\" to the first remote frame:             %6.0f ms | bare Qt WebEngine window: %6.0f ms (mean of "
        "%d) | ratio %.2f\n",
        joinMs, bareMs, rounds, joinMs / bareMs);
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
