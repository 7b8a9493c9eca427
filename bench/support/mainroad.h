#pragma once

// The main road for benchmarks that need a signed-in client: the world written for the stand-in server and engine,
// fresh folders for a child process, and the client started in the program's order up to the home window showing
// the meetings page. Header only; the benchmark links quorvane_core, the stand-in engine and Qt WebEngine.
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

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcessEnvironment>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <cstdio>
#include <functional>

namespace mainroad {

// The meeting the benchmarks join, and the page's test for its list.
constexpr char kMeetingNumber[] = "9001001";
constexpr char kListShown[] = "document.querySelector(\"li[data-number='9001001']\") !== null";
constexpr char kJoinClick[] = "document.querySelector(\"li[data-number='9001001'] button.primary\").click()";

// Spins the event loop until the condition holds; false after the time limit.
inline bool waitFor(const std::function<bool()> &done, int ms)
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

inline QVariant runJs(QWebEnginePage *page, const QString &script)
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

// HOME and the XDG folders inside `home`, for a child process that must find nothing of an earlier run.
inline QProcessEnvironment freshFolders(QProcessEnvironment env, const QString &home)
{
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + "/.config");
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + "/.cache");
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + "/.local/share");
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + "/run");
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    QDir().mkpath(home + "/run");
    return env;
}

// The stand-in server next to this benchmark unless QV_BIN_DIR says where.
inline void defaultBinDir()
{
    if (qEnvironmentVariableIsEmpty("QV_BIN_DIR"))
        qputenv("QV_BIN_DIR", QDir(QCoreApplication::applicationDirPath() + "/../bin").absolutePath().toLocal8Bit());
}

// Starts the server on `scenario` and writes into `dir` the scenario pointing at it (ZVSIM_SCENARIO is set to it)
// and the app-config.ini the client reads: joining from the page goes straight to the engine, so the figures are
// the client's, not a person's clicks. False with a message on failure.
inline bool startWorld(ServerProcess &server, QByteArray scenario, const QString &dir)
{
    defaultBinDir();
    if (!server.start(scenario, QByteArray())) {
        std::fprintf(stderr, "the stand-in server did not start: %s\n", qPrintable(server.errorText()));
        return false;
    }
    scenario.replace("http://127.0.0.1:8080", server.http(QString()).toString(QUrl::StripTrailingSlash).toUtf8());
    // The engines play the conference server at the stored address (127.0.0.1:443, see configure), where nothing
    // listens: their world answers for it instead of reaching it.
    scenario.replace("\"reachServer\": true", "\"reachServer\": false");
    QFile world(QDir(dir).filePath(QStringLiteral("scenario.json")));
    QFile appConfig(QDir(dir).filePath(QStringLiteral("app-config.ini")));
    if (!world.open(QIODevice::WriteOnly) || !appConfig.open(QIODevice::WriteOnly))
        return false;
    world.write(scenario);
    appConfig.write("[Config]\nURLProtocol=quorvane\nShowLoginWarning=false\nSkipJoinConfDialog=true\n"
                    "EmbeddedWebBrowserType=qtwebengine\nDisableResourceMonitor=true\n");
    qputenv("ZVSIM_SCENARIO", world.fileName().toLocal8Bit());
    return true;
}

// The configuration in `dir` (see startWorld) and the engine factory, as the program sets them up at its start.
inline void configure(const QString &dir, zv::engine::IZVEngine *(*create)())
{
    zv_app::helpers::CAppConfigUtils::initInstance(dir);
    zv_app::helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    zv_app::helpers::CUserConfigUtils::instance()->setServerInfo(QStringLiteral("127.0.0.1"), 443, true);
    zv_app::models::CZVSdkManager::setEngineFactory(create, &deleteZVEngine);
}

// The home window's meetings page, once the home window is visible.
inline QWebEngineView *conferenceView()
{
    zv_app::views::CHomeDlg *home = zv_app::views::CHomeDlg::existingInstance();
    auto *host = qobject_cast<zv_app::views::CWebBrowserWrapperForm *>(home ? home->conferencePage() : nullptr);
    return host && home->isVisible() ? host->webView() : nullptr;
}

// The window manager and the login window in the program's order, the engine start, the demo user's sign-in once
// the login window has finished its start (a sign-in sent earlier races with that set-up), until the home window
// shows the meetings list. `phase` is told each step. The meetings page, or null with a message.
inline QWebEngineView *signInToHome(const std::function<void(const char *)> &phase)
{
    zv_app::views::CMainDlgManager::instance();
    auto *login = new zv_app::views::CLoginDlg(nullptr);
    zv_app::views::CLoginDlg::s_pInstance = login;
    bool started = false;
    QObject::connect(login, &zv_app::views::CLoginDlg::sigInitSdkFinished, [&started]() { started = true; });
    login->show();
    phase("login window shown");
    if (!waitFor([&]() { return started; }, 60000)) {
        std::fprintf(stderr, "the engine did not start\n");
        return nullptr;
    }
    phase("engine started");
    zv_app::models::CLoginManager::instance()->login(QStringLiteral("127.0.0.1"), QStringLiteral("demo.user"),
                                                     QStringLiteral("demo-only-pass-1"), false, false);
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
        return nullptr;
    }
    phase("meetings list shown");
    return conferenceView();
}

// Leaves the call and takes down what signInToHome built.
inline void tearDown()
{
    zv_app::models::CCallController::instance()->leaveConf();
    waitFor([]() { return zv_app::models::CCallController::instance()->getCallStatus() == enums::Ended; }, 20000);
    zv_app::views::CHomeDlg *home = zv_app::views::CHomeDlg::existingInstance();
    if (home)
        home->releaseResource();
    delete home;
    delete zv_app::views::CLoginDlg::s_pInstance;
    zv_app::views::CLoginDlg::s_pInstance = nullptr;
    zv_app::views::CMainDlgManager::instance()->releaseEngines();
    zv_app::models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

} // namespace mainroad
