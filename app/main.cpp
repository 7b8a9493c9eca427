#include "helpers/cdatapathcheck.h"
#include "helpers/csecretstore.h"
#include "app/cfontsetup.h"
#include "app/chandoffdecision.h"
#include "app/copengldecision.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/cbreakpadhandler.h"
#include "helpers/cearlylogcache.h"
#include "helpers/cglprobe.h"
#include "helpers/clinguist.h"
#include "helpers/clogsetup.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/cnetworkproxymanager.h"
#include "helpers/coperatingsystem.h"
#include "helpers/csingleprocess.h"
#include "helpers/curljoinconfargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "views/home/cmaindlgmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "zvsdk/zvsdkfactory.h"
#include "models/login/loginstatus.h"
#include "platform/cinstancelock.h"
#include "views/login/clogindlg.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMetaEnum>
#include <QNetworkProxyFactory>
#include <QOperatingSystemVersion>
#include <QSslSocket>
#include <QSurfaceFormat>
#include <QTextStream>
#include <QThread>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include <cstdio>
#include <sstream>
#include <thread>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CDataPathCheck;
using helpers::CEarlyLogCache;
using helpers::CUserConfigUtils;

namespace {

const char kUniqueKey[] = "32A285E4-8645-49F2-8744-8AE1B2CC931F";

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

} // namespace

int main(int argc, char *argv[])
{
    // The logging back-end outlives every other long-lived object.
    helpers::CLogSetup::prepare();

    // The conference engine library is linked in; naming its entry points here keeps it among the program's
    // libraries (the engine manager refers to them only weakly).
    models::CZVSdkManager::setEngineFactory(&createZVEngine, &deleteZVEngine);

    // Engine-drawn video needs X11 windows: under Wayland the program asks for XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // 1. Is another instance of this user running?
    auto *instanceLock = new platform::CInstanceLock;
    bool bIsAppRunning = false;
    int createEventErr = 0;
    if (!instanceLock->create(QString::fromLatin1(kUniqueKey))) {
        createEventErr = instanceLock->lastError();
        delete instanceLock;
        instanceLock = nullptr;
    } else {
        bIsAppRunning = instanceLock->alreadyExists();
    }
    const int uniqueHandle = instanceLock ? instanceLock->handle() : -1;

    // 2.
    std::printf("argv[0]: %s\n", argv[0]);
    CEarlyLogCache::append(QStringLiteral("argv[0]: %1").arg(QString::fromLocal8Bit(argv[0])));
    std::printf("dir path: %s\n", QDir::currentPath().toLocal8Bit().constData());
    CEarlyLogCache::append(QStringLiteral("dir path: %1").arg(QDir::currentPath()));

    // 3.
    if (argc > 1) {
        qInfo() << "argv" << "[1]:" << helpers::CArgumentRedactor::redact(QString::fromLocal8Bit(argv[1]));
        models::CMeetingFrameWorkArgsParser::instance()->parse(argv[1]);
    }

    // 4. Configuration.
    CUserConfigUtils::initInstance(argv[0]);
    CAppConfigUtils::initInstance(CUserConfigUtils::m_qstrAppPath);
    std::printf("CUserConfigUtils and CAppConfigUtils instanced\n");
    CEarlyLogCache::append(QStringLiteral("CUserConfigUtils and CAppConfigUtils instanced"));
    CUserConfigUtils *config = CUserConfigUtils::instance();
    config->initValues();

    // 5. Hardware facts and the OpenGL probe (in a helper process).
    int glMajor = 0, glMinor = 0;
    bool isIntelIris = false, isAMDRadeon = false, desktopGLUnusable = true;
    helpers::PrintSystemInfo();
    helpers::PrintGLVersion(glMajor, glMinor, isIntelIris, isAMDRadeon, desktopGLUnusable);
    CEarlyLogCache::append(QStringLiteral("opengl major:%1, minor:%2, is intel iris:%3, is AMD Radeon:%4, desktop "
                                          "opengl unusable:%5")
                               .arg(glMajor)
                               .arg(glMinor)
                               .arg(int(isIntelIris))
                               .arg(int(isAMDRadeon))
                               .arg(int(desktopGLUnusable)));

    // 6. OpenGL attribute and render mode.
    COpenGLDecision::Input decisionInput;
    decisionInput.effectiveRenderMode = config->getEffectiveRenderMode();
    decisionInput.desktopGLUnusable = desktopGLUnusable;
    decisionInput.major = glMajor;
    decisionInput.minor = glMinor;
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
        config->m_iEffectiveRenderMode = decision.effectiveRenderMode;
    CEarlyLogCache::append(decision.cache);
    if (decision.attribute != 0)
        applyOpenGLAttribute(decision.attribute);
    config->m_bIsIntelIris = isIntelIris;
    config->m_bIsAMDRadeon = isAMDRadeon;

    // The web engine shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, true);
    CFontSetup::install(CUserConfigUtils::m_qstrAppPath);

    // 7.
    std::printf("Before create app\n");
    std::fflush(stdout);
    int exitCode = 0;
    {
        QApplication app(argc, argv);
        std::printf("After create app\n");
        std::fflush(stdout);

        // 8. Log folder.
        QString logFolder = CUserConfigUtils::getUserConfigPath();
        models::CMeetingFrameWorkArgsParser *mfw = models::CMeetingFrameWorkArgsParser::instance();
        QString dataPathProblem;
        if (mfw->isValid() && !mfw->getDataPath().isEmpty()) {
            const QString safe = CDataPathCheck::safeDataPath(mfw->getDataPath(), &dataPathProblem);
            if (!safe.isEmpty()) {
                logFolder = safe + QLatin1Char('/') + CUserConfigUtils::m_qstrAppName;
                QDir().mkpath(logFolder);
            }
        }

        // 9. Single instance and logging.
        helpers::CSingleProcess singleProcess(argc, argv, kUniqueKey, CUserConfigUtils::m_qstrAppPath, instanceLock,
                                              bIsAppRunning, logFolder);
        instanceLock = nullptr; // owned by singleProcess
        qInfo() << "after create single process, log path:" << logFolder;
        qInfo() << "platform:" << QGuiApplication::platformName();
        if (!dataPathProblem.isEmpty())
            qWarning() << "Refused the embedding data path:" << dataPathProblem;

        // 10.
        qInfo() << "Opengl version major:" << glMajor << ", minor:" << glMinor
                << ", enable 20:" << decision.enableOpenGLES << ", is intel iris:" << isIntelIris
                << ", is AMD Radeon " << isAMDRadeon << ", desktop opengl unusable:" << desktopGLUnusable;
        {
            int a = 0, b = 0;
            bool c = false, d = false, e = false;
            helpers::PrintGLVersion(a, b, c, d, e);
        }
        qInfo() << "create event info related for unique handle ---- is app running:" << bIsAppRunning
                << ", unique handle:" << uniqueHandle << ", create event err:" << createEventErr;

        // 11.
        QApplication::setFont(QFont(QString::fromLatin1(CFontSetup::kFamily), 9));
        qInfo() << "application font:" << CFontSetup::kFamily << ", resolved to:" << CFontSetup::resolvedFamily();

        // 12.
        qInfo() << "Cached log:";
        for (const QString &line : CEarlyLogCache::take())
            qInfo().noquote() << line;
        qInfo() << "Cached log done";

        // 13.
        qInfo() << "app path:" << CUserConfigUtils::m_qstrAppPath << "app name:" << CUserConfigUtils::m_qstrAppName
                << ", current path:" << QDir::currentPath();
        qInfo() << "user config path:" << CUserConfigUtils::getUserConfigPath();
        qInfo().noquote() << QStringLiteral("build in linux%1").arg(QSysInfo::WordSize);

        // 14.
        breadpad_wrapper::CBreakpadHandler::instance()->setDumpPath(CUserConfigUtils::getUserConfigPath());

        // 15.
        qInfo() << "Running on os id:"
                << QMetaEnum::fromType<helpers::COperatingSystem::OSType>().valueToKey(
                       helpers::COperatingSystem::instance()->getOSType());

        // 16.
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

        // 17. Meeting link.
        models::CUrlJoinConfArgsParser *urlParser = models::CUrlJoinConfArgsParser::instance();
        qInfo() << "construct CUrlJoinConfArgsParser";
        if (argc > 1) {
            for (int i = 1; i < argc; ++i)
                qInfo() << "argv" << "[" << i << "]:"
                        << helpers::CArgumentRedactor::redact(QString::fromLocal8Bit(argv[i]));
            urlParser->parse(argv[1]);
        }

        // 18. Web engine environment.
        if (CAppConfigUtils::instance()->getEnableWebengineRemoteDebug())
            qputenv("QTWEBENGINE_REMOTE_DEBUGGING", "30001");
        // The Chromium flags for newer Windows do not apply here: the sandbox stays on.
        if (QOperatingSystemVersion::current().type() == QOperatingSystemVersion::Windows)
            qInfo() << "Do not set custom env QTWEBENGINE_CHROMIUM_FLAGS for disabled the flags";
        if (!singleProcess.isRunning()) {
            qInfo() << "begin to set DnsPrefetchEnabled";
            QWebEngineProfile::defaultProfile()->settings()->setAttribute(QWebEngineSettings::DnsPrefetchEnabled, true);
            qInfo() << "set DnsPrefetchEnabled done";
        }

        // 19. Language.
        if (mfw->isValid()) {
            const char *key = QMetaEnum::fromType<models::CLinguist::Language>().valueToKey(mfw->getLanguage());
            if (key)
                config->setLanguage(QString::fromLatin1(key));
        }
        models::CLinguist::instance()->loadConfigLanguage();

        if (singleProcess.isRunning()) {
            // 20. Hand off to the running instance.
            qInfo() << "There is another app running.";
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
            singleProcess.sendMessage(handOff.sendActivate ? QStringLiteral("Activate")
                                                           : QString::fromLocal8Bit(argv[1]));
            exitCode = 0;
        } else {
            // 21.
            qInfo() << "There is no app running. Go ahead.";
            config->setLoginStatus(int(enums::NotLogin));

            // 22.
            qInfo() << "QGuiApplication::AA_UseDesktopOpenGL:" << QGuiApplication::testAttribute(Qt::AA_UseDesktopOpenGL)
                    << ", QCoreApplication::AA_UseDesktopOpenGL:" << QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL)
                    << ", QApplication::AA_UseDesktopOpenGL:" << QApplication::testAttribute(Qt::AA_UseDesktopOpenGL);
            qInfo() << "QGuiApplication::AA_UseOpenGLES:" << QGuiApplication::testAttribute(Qt::AA_UseOpenGLES)
                    << ", QCoreApplication::AA_UseOpenGLES:" << QCoreApplication::testAttribute(Qt::AA_UseOpenGLES)
                    << ", QApplication::AA_UseOpenGLES:" << QApplication::testAttribute(Qt::AA_UseOpenGLES);
            qInfo() << "QGuiApplication::AA_UseSoftwareOpenGL:" << QGuiApplication::testAttribute(Qt::AA_UseSoftwareOpenGL)
                    << ", QCoreApplication::AA_UseSoftwareOpenGL:" << QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL)
                    << ", QApplication::AA_UseSoftwareOpenGL:" << QApplication::testAttribute(Qt::AA_UseSoftwareOpenGL);

            // 23. There is no COM here; the line stays for the log readers.
            qInfo() << "CoInitialize result:" << 0;

            // 25., 26. The window manager first: the models reach it through its hooks once the login window
            // asks for the engines.
            views::CMainDlgManager *mainDlgManager = views::CMainDlgManager::instance();
            QObject::connect(&singleProcess, &helpers::CSingleProcess::messageAvailable, mainDlgManager,
                             &views::CMainDlgManager::slotOnReceiveDuplicatedAppMessage);

            // 24. Login window.
            if (!views::CLoginDlg::s_pInstance)
                views::CLoginDlg::s_pInstance = new views::CLoginDlg(nullptr);
            if (mfw->isValid())
                views::CLoginDlg::s_pInstance->loadInvisible();
            else
                views::CLoginDlg::s_pInstance->show();

            // 27.
            qInfo() << "---- app-config begin ----";
            QFile appConfig(QCoreApplication::applicationDirPath() + QStringLiteral("/app-config.ini"));
            if (appConfig.open(QIODevice::ReadOnly | QIODevice::Text)) {
                QTextStream in(&appConfig);
                in.setCodec("UTF-8");
                while (!in.atEnd())
                    qInfo().noquote() << in.readLine();
            }
            qInfo() << "---- app-config end ----";

            // 28.
            qInfo() << "begin app exec:" << &app;
            QNetworkProxyFactory::setUseSystemConfiguration(false);
            exitCode = app.exec();

            // 29.
            qInfo() << "CoUninitialize done";

            // The statics that own Qt objects let go of them while the application object still exists.
            // The engines go before the windows and the application object, whichever way the loop ended.
            mainDlgManager->releaseEngines();
            mainDlgManager->releaseOnExit();
            models::CNetworkProxyManager::instance()->killPrivoxyProcess();
            views::CLoginDlg::releaseOnExit();
            delete views::CLoginDlg::s_pInstance;
            // Secrets queued for the keyring are written before the event loop goes away.
            if (CUserConfigUtils *config = CUserConfigUtils::instance()) {
                if (config->secretStore())
                    config->secretStore()->waitForPendingWrites(3000);
            }
        }
        // 30. singleProcess, then app, go out of scope here.
    }
    delete instanceLock;
    CUserConfigUtils::releaseInstance();
    helpers::CLogSetup::shutdown();
    return exitCode;
}
