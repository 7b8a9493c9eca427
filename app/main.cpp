#include "app/cfontsetup.h"
#include "app/chandoffdecision.h"
#include "app/copengldecision.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/cbreakpadhandler.h"
#include "helpers/cearlylogcache.h"
#include "helpers/cglprobe.h"
#include "models/settings/clinguist.h"
#include "helpers/clogsetup.h"
#include "models/settings/cnetworkproxymanager.h"
#include "helpers/coperatingsystem.h"
#include "helpers/csecretstore.h"
#include "helpers/csingleprocess.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/loginstatus.h"
#include "platform/cinstancelock.h"
#include "platform/cterminationsignals.h"
#include "views/maintenance/cdownloadthread.h"
#include "views/services/clogpackager.h"
#include "views/services/cuploadthread.h"
#include "views/maintenance/feedbackdlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/login/clogindlg.h"
#include "views/settings/csettingsform.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMetaEnum>
#include <QNetworkProxyFactory>
#include <QSslSocket>
#include <QSurfaceFormat>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <cstdio>
#include <cstring>
#include <string>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CEarlyLogCache;
using helpers::CUserConfigUtils;

namespace {

const char kUniqueKey[] = "32A285E4-8645-49F2-8744-8AE1B2CC931F";
const int kProbeRefreshDelayMs = 1500;

// What Qt's OpenGL attributes need on xcb to take effect.
void applyOpenGLAttribute(int attribute)
{
    QCoreApplication::setAttribute(Qt::ApplicationAttribute(attribute), true);
    if (attribute == Qt::AA_UseOpenGLES) {
        if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
            qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setRenderableType(QSurfaceFormat::OpenGLES);
        QSurfaceFormat::setDefaultFormat(format);
    } else if (attribute == Qt::AA_UseSoftwareOpenGL) {
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
}

// What start-up learns before the application object exists, for the phases after it.
struct StartupFacts
{
    // The per-user instance lock; null when it could not be created (or once the single-process channel owns it).
    platform::CInstanceLock *instanceLock = nullptr;
    bool appRunning = false;
    int createEventErr = 0;
    int uniqueHandle = -1;
    int glMajor = 0;
    int glMinor = 0;
    bool isIntelIris = false;
    bool isAMDRadeon = false;
    bool desktopGLUnusable = true;
    bool enableOpenGLES = false;
};

// A meeting link may come as one argument, "--url=<link>", or as two, "--url" "<link>": desktop entries hand
// the link over as an argument of its own (their field codes stand alone), so the entry starts the program
// with "--url %u". The rest of the start-up reads the one-argument form.
void joinLinkArguments(int &argc, char *argv[])
{
    static std::string joined;
    if (argc < 3 || std::strcmp(argv[1], "--url") != 0)
        return;
    joined = std::string("--url=") + argv[2];
    argv[1] = &joined[0];
    for (int i = 2; i + 1 < argc; ++i)
        argv[i] = argv[i + 1];
    --argc;
    argv[argc] = nullptr;
}

// Logging: the back-end comes first and outlives every other long-lived object.
void prepareLogging()
{
    helpers::CLogSetup::prepare();
}

// Early set-up: engine-drawn video needs X11 windows, so under Wayland the program asks for XWayland.
void preferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

// Single instance: is another instance of this user running?
void probeRunningInstance(StartupFacts &facts)
{
    auto *instanceLock = new platform::CInstanceLock;
    if (!instanceLock->create(QString::fromLatin1(kUniqueKey))) {
        facts.createEventErr = instanceLock->lastError();
        delete instanceLock;
        instanceLock = nullptr;
    } else {
        facts.appRunning = instanceLock->alreadyExists();
    }
    facts.instanceLock = instanceLock;
    facts.uniqueHandle = instanceLock ? instanceLock->handle() : -1;
}

// Early set-up: where the program runs from, the embedding arguments and the two configurations. Lines logged
// before the log exists wait in the early cache.
void readCommandLineAndConfiguration(int argc, char *argv[])
{
    std::printf("argv[0]: %s\n", argv[0]);
    CEarlyLogCache::append(QStringLiteral("argv[0]: %1").arg(QString::fromLocal8Bit(argv[0])));
    std::printf("dir path: %s\n", QDir::currentPath().toLocal8Bit().constData());
    CEarlyLogCache::append(QStringLiteral("dir path: %1").arg(QDir::currentPath()));

    if (argc > 1) {
        qInfo() << "argv"
                << "[1]:" << helpers::CArgumentRedactor::redact(QString::fromLocal8Bit(argv[1]));
        // Embedded, the host's data folder holds the user's files: known before the first look at that folder.
        models::CMeetingFrameWorkArgsParser *mfw = models::CMeetingFrameWorkArgsParser::instance();
        if (mfw->parse(argv[1]))
            CUserConfigUtils::setEmbeddingDataPath(mfw->getDataPath());
    }

    CUserConfigUtils::initInstance(argv[0]);
    CAppConfigUtils::initInstance(CUserConfigUtils::m_qstrAppPath);
    std::printf("CUserConfigUtils and CAppConfigUtils instanced\n");
    CEarlyLogCache::append(QStringLiteral("CUserConfigUtils and CAppConfigUtils instanced"));
    CUserConfigUtils::instance()->initValues();
}

// Graphics: hardware facts and the OpenGL probe (in a helper process), then the OpenGL attribute, the render
// mode and the fonts, all of which must be settled before the application object exists.
void chooseGraphics(StartupFacts &facts)
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    helpers::PrintSystemInfo();
    helpers::PrintGLVersion(facts.glMajor, facts.glMinor, facts.isIntelIris, facts.isAMDRadeon,
                            facts.desktopGLUnusable);
    CEarlyLogCache::append(QStringLiteral("opengl major:%1, minor:%2, is intel iris:%3, is AMD Radeon:%4, desktop "
                                          "opengl unusable:%5")
                               .arg(facts.glMajor)
                               .arg(facts.glMinor)
                               .arg(int(facts.isIntelIris))
                               .arg(int(facts.isAMDRadeon))
                               .arg(int(facts.desktopGLUnusable)));

    COpenGLDecision::Input decisionInput;
    decisionInput.effectiveRenderMode = enums::renderModeFromIndex(config->getEffectiveRenderMode());
    decisionInput.desktopGLUnusable = facts.desktopGLUnusable;
    decisionInput.major = facts.glMajor;
    decisionInput.minor = facts.glMinor;
    decisionInput.supportDesktopOpengl = []() {
        const bool ok = helpers::supportDesktopOpengl();
        if (ok) {
            qInfo() << "support openGL, set to AA_UseOpenGLES(ANGEL)";
            std::printf("support openGL, set to AA_UseOpenGLES(ANGEL)\n");
        } else {
            std::printf("Not support openGL, use default\n");
            qInfo() << "Not support openGL, use default";
        }
        return ok;
    };
    decisionInput.appOpenGLMode = []() { return CAppConfigUtils::instance()->getDefaultValueAppOpenGLMode(); };
    const COpenGLDecision::Result decision = COpenGLDecision::decide(decisionInput);
    config->m_bDesktopOpenGLUnusable = decision.desktopGLUnusable;
    if (decision.renderModeChanged)
        config->m_iEffectiveRenderMode = enums::renderModeIndex(decision.effectiveRenderMode);
    CEarlyLogCache::append(decision.cache);
    if (decision.attribute != 0)
        applyOpenGLAttribute(decision.attribute);
    config->m_bIsIntelIris = facts.isIntelIris;
    config->m_bIsAMDRadeon = facts.isAMDRadeon;
    facts.enableOpenGLES = decision.enableOpenGLES;

    // The web engine shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    CFontSetup::install(CUserConfigUtils::m_qstrAppPath);
}

// Logging: the log goes to the user configuration folder, which is in the embedding host's data folder when the
// host gives a private one. A refused folder is reported through problem once the log exists.
QString chooseLogFolder(QString *problem)
{
    *problem = CUserConfigUtils::embeddingDataPathProblem();
    return CUserConfigUtils::getUserConfigPath();
}

// Logging: the facts gathered so far, the cached early lines, then the environment the program runs in.
void logStartupFacts(const StartupFacts &facts)
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    qInfo() << "Opengl version major:" << facts.glMajor << ", minor:" << facts.glMinor
            << ", enable 20:" << facts.enableOpenGLES << ", is intel iris:" << facts.isIntelIris << ", is AMD Radeon "
            << facts.isAMDRadeon << ", desktop opengl unusable:" << facts.desktopGLUnusable;
    {
        int a = 0, b = 0;
        bool c = false, d = false, e = false;
        helpers::PrintGLVersion(a, b, c, d, e);
    }
    qInfo() << "create event info related for unique handle ---- is app running:" << facts.appRunning
            << ", unique handle:" << facts.uniqueHandle << ", create event err:" << facts.createEventErr;

    QApplication::setFont(QFont(QString::fromLatin1(CFontSetup::kFamily), 9));
    qInfo() << "application font:" << CFontSetup::kFamily << ", resolved to:" << CFontSetup::resolvedFamily();

    qInfo() << "Cached log:";
    for (const QString &line : CEarlyLogCache::take())
        qInfo().noquote() << line;
    qInfo() << "Cached log done";

    qInfo() << "app path:" << CUserConfigUtils::m_qstrAppPath << "app name:" << CUserConfigUtils::m_qstrAppName
            << ", current path:" << QDir::currentPath();
    qInfo() << "user config path:" << CUserConfigUtils::getUserConfigPath();
    qInfo().noquote() << QStringLiteral("build in linux%1").arg(QSysInfo::WordSize);

    breadpad_wrapper::CBreakpadHandler::instance()->setDumpPath(CUserConfigUtils::getUserConfigPath());

    qInfo() << "Running on os id:"
            << QMetaEnum::fromType<helpers::COperatingSystem::OSType>().valueToKey(
                   helpers::COperatingSystem::instance()->getOSType());

    qInfo() << "QSslSocket::sslLibraryBuildVersionNumber:" << QSslSocket::sslLibraryBuildVersionNumber()
            << "sslLibraryBuildVersionString:" << QSslSocket::sslLibraryBuildVersionString();
    qInfo() << "QSslSocket::sslLibraryVersionNumber:" << QSslSocket::sslLibraryVersionNumber()
            << "sslLibraryVersionString:" << QSslSocket::sslLibraryVersionString();
    qInfo() << "OpenSSL support:" << QSslSocket::supportsSsl();
    qInfo() << "Application initialized, pid:" << QCoreApplication::applicationPid();
    qInfo() << "effective render mode:" << config->getEffectiveRenderMode();
    qInfo() << "desktop opengl unusable:" << config->m_bDesktopOpenGLUnusable;
    {
        std::ostringstream tid;
        tid << std::this_thread::get_id();
        qInfo() << "QT version:" << QT_VERSION_MAJOR << QT_VERSION_MINOR << QT_VERSION_PATCH
                << "Thread id:" << tid.str().c_str() << ", currentThread:" << QThread::currentThread()
                << ", currentThreadId:" << QThread::currentThreadId();
    }
    qInfo() << "Application initialized";
}

// Application: the meeting link, the web engine's environment and the language.
void prepareApplication(int argc, char *argv[], bool anotherInstanceRuns)
{
    models::CUrlJoinConfArgsParser *urlParser = models::CUrlJoinConfArgsParser::instance();
    qInfo() << "construct CUrlJoinConfArgsParser";
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            qInfo() << "argv"
                    << "[" << i << "]:" << helpers::CArgumentRedactor::redact(QString::fromLocal8Bit(argv[i]));
        urlParser->parse(argv[1]);
    }

    if (CAppConfigUtils::instance()->getEnableWebengineRemoteDebug())
        qputenv("QTWEBENGINE_REMOTE_DEBUGGING", "30001");
    if (!anotherInstanceRuns) {
        qInfo() << "begin to set DnsPrefetchEnabled";
        QWebEngineProfile::defaultProfile()->settings()->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, true);
        qInfo() << "set DnsPrefetchEnabled done";
    }

    models::CMeetingFrameWorkArgsParser *mfw = models::CMeetingFrameWorkArgsParser::instance();
    if (mfw->isValid()) {
        const char *key = QMetaEnum::fromType<models::CLinguist::Language>().valueToKey(mfw->getLanguage());
        if (key)
            CUserConfigUtils::instance()->setLanguage(QString::fromLatin1(key));
    }
    models::CLinguist::instance()->loadConfigLanguage();
    // The program ends only through its own exit sequence (which leaves the call and releases the engines), never
    // because the last window on screen closed: a box closing while the meeting window is hidden must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

// Single instance: another instance runs, so this one tells it what to do (activate, or open this meeting link)
// and ends.
int handOffToRunningInstance(char *argv[], helpers::CSingleProcess &singleProcess)
{
    qInfo() << "There is another app running.";
    CUserConfigUtils *config = CUserConfigUtils::instance();
    models::CUrlJoinConfArgsParser *urlParser = models::CUrlJoinConfArgsParser::instance();
    CHandOffDecision::Input in;
    in.joinConfType = urlParser->getUrlJoinConfType();
    qInfo() << "joinConfType:" << in.joinConfType;
    if (in.joinConfType != 0) {
        in.storedLoginStatus = config->getLoginStatus();
        qInfo() << "loginStatus:" << in.storedLoginStatus;
        in.storedServerAddress = config->getServerAddress();
        in.linkServerAddress = urlParser->m_qstrServerAddress;
        in.confRunning = config->getIsConfRunning();
        in.runningConfId = config->getRunningConfId();
        in.linkConfId = urlParser->m_qstrConfId;
        in.linkConfAlias = urlParser->m_qstrConfAlias;
    }
    const CHandOffDecision::Result handOff = CHandOffDecision::decide(in);
    for (const QString &line : handOff.logLines)
        qInfo().noquote() << line;
    if (handOff.showLoggingInBox)
        QMessageBox::about(nullptr, QCoreApplication::translate("main", "Prompt"),
                           QCoreApplication::translate("main", "Another process of the application is logging in."));
    singleProcess.sendMessage(handOff.sendActivate ? QStringLiteral("Activate") : QString::fromLocal8Bit(argv[1]));
    return 0;
}

void logOpenGLAttributes()
{
    qInfo() << "QGuiApplication::AA_UseDesktopOpenGL:" << QGuiApplication::testAttribute(Qt::AA_UseDesktopOpenGL)
            << ", QCoreApplication::AA_UseDesktopOpenGL:" << QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL)
            << ", QApplication::AA_UseDesktopOpenGL:" << QApplication::testAttribute(Qt::AA_UseDesktopOpenGL);
    qInfo() << "QGuiApplication::AA_UseOpenGLES:" << QGuiApplication::testAttribute(Qt::AA_UseOpenGLES)
            << ", QCoreApplication::AA_UseOpenGLES:" << QCoreApplication::testAttribute(Qt::AA_UseOpenGLES)
            << ", QApplication::AA_UseOpenGLES:" << QApplication::testAttribute(Qt::AA_UseOpenGLES);
    qInfo() << "QGuiApplication::AA_UseSoftwareOpenGL:" << QGuiApplication::testAttribute(Qt::AA_UseSoftwareOpenGL)
            << ", QCoreApplication::AA_UseSoftwareOpenGL:" << QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL)
            << ", QApplication::AA_UseSoftwareOpenGL:" << QApplication::testAttribute(Qt::AA_UseSoftwareOpenGL);
    // The log readers look for this line; there is no COM to initialise here.
    qInfo() << "CoInitialize result:" << 0;
}

// Whether the program was started by a meeting link that leads straight into a meeting (or a call): its join asks
// the update controller itself, before the meeting, so a start-up announcement would only stand in its way.
bool startedIntoMeeting()
{
    const models::CUrlJoinConfArgsParser *link = models::CUrlJoinConfArgsParser::instance();
    if (link->m_qstrServerAddress.isEmpty())
        return false; // no link
    if (link->m_confType == 7 && link->m_authType == 1)
        return true; // a webinar link
    return link->getUrlJoinConfType() != 0 && !link->targetText().isEmpty();
}

// The maintenance services behind the windows that start them: the update check once the engine runs (not when
// embedded, where the host keeps its component up to date, nor on the way into a meeting from a link), and the
// About page's check and feedback window.
void connectServices()
{
    views::CLoginDlg::setAfterInitHook([](bool embedded) {
        if (embedded || startedIntoMeeting()) {
            qInfo() << "no update check at start-up, embedded:" << embedded;
            return;
        }
        views::CDownloadThread::instance()->Tstart(views::CDownloadThread::CheckAndAnnounce);
    });
    views::CSettingsForm::setUpdateCheck([](QObject *context, std::function<void(bool)> done) {
        views::CDownloadThread *updates = views::CDownloadThread::instance();
        if (updates->isRunning())
            return false;
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(updates, &views::CDownloadThread::signal_updateMessage, context,
                                       [connection, done](bool toUpdate) {
                                           QObject::disconnect(*connection);
                                           done(toUpdate);
                                       });
        updates->Tstart(views::CDownloadThread::CheckAndAnnounce);
        return true;
    });
    views::CSettingsForm::setFeedbackFactory([]() -> QWidget * {
        auto *feedback = new views::FeedBackDlg(nullptr);
        feedback->setAttribute(Qt::WA_DeleteOnClose);
        return feedback;
    });
}

// Application: the window manager (which the models reach through their hooks, so it exists before any
// window asks for the engines), then the login window: visible; loaded hidden when embedded; loaded off screen
// while a remembered sign-in runs, so that the home window is the first one on screen.
views::CMainDlgManager *openFirstWindows(helpers::CSingleProcess &singleProcess)
{
    CUserConfigUtils::instance()->setLoginStatus(int(enums::NotLogin));
    logOpenGLAttributes();

    views::CMainDlgManager *mainDlgManager = views::CMainDlgManager::instance();
    QObject::connect(&singleProcess, &helpers::CSingleProcess::messageAvailable, mainDlgManager,
                     &views::CMainDlgManager::slotOnReceiveDuplicatedAppMessage);

    connectServices();
    if (!views::CLoginDlg::s_pInstance)
        views::CLoginDlg::s_pInstance = new views::CLoginDlg(nullptr);
    if (models::CMeetingFrameWorkArgsParser::instance()->isValid())
        views::CLoginDlg::s_pInstance->loadInvisible();
    else if (views::CLoginDlg::rememberedSignInExpected())
        views::CLoginDlg::s_pInstance->loadHeldBack();
    else
        views::CLoginDlg::s_pInstance->show();
    return mainDlgManager;
}

// Logging: the deployment's app-config.ini, line by line, for whoever reads the log.
void logAppConfig()
{
    qInfo() << "---- app-config begin ----";
    QFile appConfig(QCoreApplication::applicationDirPath() + QStringLiteral("/app-config.ini"));
    if (appConfig.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&appConfig);
        in.setCodec("UTF-8");
        // The file holds the deployment's keys: the log shows them as the uploaded package does, redacted.
        while (!in.atEnd())
            qInfo().noquote() << QString::fromUtf8(views::CLogPackager::redact(in.readLine().toUtf8()));
    }
    qInfo() << "---- app-config end ----";
}

// Event loop: runs until the last window closes or the program is told to exit.
int runEventLoop(QApplication &app)
{
    qInfo() << "begin app exec:" << &app;
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    const int exitCode = app.exec();
    qInfo() << "CoUninitialize done";
    return exitCode;
}

// Shutdown, while the application object still exists: the statics that own Qt objects let go of them, the
// engines before the windows, whichever way the loop ended; secrets queued for the keyring are written.
void releaseBeforeApplicationEnds(views::CMainDlgManager *mainDlgManager)
{
    // The exit sequence has ended the update and log-upload threads already; when the loop ended another way
    // (last window closed) they end here, before the engines and windows they report to.
    views::CDownloadThread::releaseInstance();
    views::CUploadThread::releaseInstance();
    mainDlgManager->releaseEngines();
    mainDlgManager->releaseOnExit();
    models::CNetworkProxyManager::instance()->killPrivoxyProcess();
    views::CLoginDlg::releaseOnExit();
    delete views::CLoginDlg::s_pInstance;
    if (CUserConfigUtils *config = CUserConfigUtils::instance()) {
        if (config->secretStore())
            config->secretStore()->waitForPendingWrites(3000);
    }
}

// Shutdown, after the application object: the instance lock (if no one took it), the configuration, the log.
void releaseAfterApplicationEnds(StartupFacts &facts)
{
    delete facts.instanceLock;
    facts.instanceLock = nullptr;
    helpers::CGLProbe::waitForRefresh(); // it may still write the kept answer and log
    CUserConfigUtils::releaseInstance();
    helpers::CLogSetup::shutdown();
}

} // namespace

int main(int argc, char *argv[])
{
    // The driver probe runs in its helper while the start-up goes on; its answer is awaited where the graphics are
    // chosen. An answer kept from an earlier start with the same driver, display and helper is ready at once.
    joinLinkArguments(argc, argv);
    helpers::CGLProbe::startEarly();
    prepareLogging();
    preferX11();

    StartupFacts facts;
    probeRunningInstance(facts);
    readCommandLineAndConfiguration(argc, argv);
    chooseGraphics(facts);

    std::printf("Before create app\n");
    std::fflush(stdout);
    int exitCode = 0;
    {
        QApplication app(argc, argv);
        std::printf("After create app\n");
        std::fflush(stdout);

        QString dataPathProblem;
        const QString logFolder = chooseLogFolder(&dataPathProblem);
        // The single-process channel starts the log in logFolder and takes the instance lock over.
        helpers::CSingleProcess singleProcess(argc, argv, kUniqueKey, CUserConfigUtils::m_qstrAppPath,
                                              facts.instanceLock, facts.appRunning, logFolder);
        facts.instanceLock = nullptr;
        qInfo() << "after create single process, log path:" << logFolder;
        qInfo() << "platform:" << QGuiApplication::platformName();
        if (!dataPathProblem.isEmpty())
            qWarning() << "Refused the embedding data path:" << dataPathProblem;

        logStartupFacts(facts);
        prepareApplication(argc, argv, singleProcess.isRunning());

        if (singleProcess.isRunning()) {
            exitCode = handOffToRunningInstance(argv, singleProcess);
        } else {
            qInfo() << "There is no app running. Go ahead.";
            views::CMainDlgManager *mainDlgManager = openFirstWindows(singleProcess);
            // The conference engine library is not linked in (it and its libraries would load before main): it
            // loads beside the first window, for the login window's engine start.
            models::CZVSdkManager::preloadEngineLibrary();
            logAppConfig();
            // A start that used the kept OpenGL answer checks it once the first window is up, off its way.
            QTimer::singleShot(kProbeRefreshDelayMs, &app, [] { helpers::CGLProbe::refreshCachedAnswer(); });
            // SIGTERM, SIGINT and SIGHUP end the program the way its own exit does.
            platform::CTerminationSignals terminationSignals;
            terminationSignals.install();
            QObject::connect(&terminationSignals, &platform::CTerminationSignals::sigTerminationRequested,
                             mainDlgManager, [mainDlgManager](int) { mainDlgManager->exitApp(); });
            exitCode = runEventLoop(app);
            releaseBeforeApplicationEnds(mainDlgManager);
        }
    }
    releaseAfterApplicationEnds(facts);
    return exitCode;
}
