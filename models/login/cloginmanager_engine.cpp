// The login model's engine: creating the engine manager and following its events, the engine's configuration
// at start-up, and the workers that carry the login entries' requests into the engine.
#include "models/login/cloginmanager.h"
#include "models/login/cloginmanager_p.h"

#include "platform/ctlstrust.h"

#include "models/settings/clinguist.h"
#include "helpers/rendermodetype.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/czvsdkmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QHostInfo>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace models {

using namespace loginmanager_detail;

namespace {

// The version the engine announces to the server in its user agent.
const char kUserAgentVersion[] = "2.0.0.53";

// Pictures beside the program the engine shows in place of video, by the engine's picture type, in the order
// the engine is given them.
const struct
{
    int type;
    const char *file;
} kCustomizedImages[] = {
    {1, "/resources/images/audio_mode_pic.jpg"},       {0, "/resources/images/content_paused.jpg"},
    {2, "/resources/images/default_user_avatar2.jpg"}, {3, "/resources/images/videomute_background0x31.jpg"},
    {6, "/resources/images/app_preview.jpg"},
};

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// engine start-up

void CLoginManager::initZVSdkManagerInstance()
{
    qInfo() << "zv_app::models::CLoginManager::initZVSdkManagerInstance";
    CZVSdkManager::initInstance();
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const QByteArray logPath = utf8(CUserConfigUtils::getUserConfigPath());
    zv->setLog(1, logPath.constData(), "zvsdk", 31457280u);
    zv->enableLog(true);
    qInfo() << "done";
}

void CLoginManager::initConnectionsOfZVSdkManagerRelated()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    connect(zv, &CZVSdkManager::eventWarn, this, &CLoginManager::onWarn, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventLoginSucceed, this, &CLoginManager::onLoginSucceed, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventRegister, this, &CLoginManager::onRegister, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventDownloadUserImageComplete, this, &CLoginManager::onDownloadUserImageComplete,
            Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventUserInfo, this, &CLoginManager::slotOnUserInfoIndication, Qt::UniqueConnection);
    // With a window manager its error handler ends failed logins; a program without windows ends them here.
    if (!IWindowManagerHooks::installed())
        connect(zv, &CZVSdkManager::eventError, this, &CLoginManager::slotOnLoginError, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventError, this, &CLoginManager::slotOnWechatNotBound, Qt::UniqueConnection);
    CCallController::instance()->initConnect();
    if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
        windows->onEngineManagerReady();
}

enums::AppInitResult CLoginManager::initSdk()
{
    qInfo() << "zv_app::models::CLoginManager::initSdk";
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    CAppConfigUtils *app = appConfig();
    if (!zv || !config) {
        qWarning() << "zv_app::models::CLoginManager::initSdk"
                   << "the engine manager or the configuration is missing";
        m_bSdkInitialized.store(true);
        return enums::Initialized;
    }
    const QByteArray configPath = utf8(CUserConfigUtils::getUserConfigPath());
    for (int protocol = 0; protocol <= 2; ++protocol)
        zv->setSignalPort(1, protocol, 0);
    zv->initialize(configPath.constData(), "halcyrarc");
    zv->enablePreview(false);

    const QString appPath = QCoreApplication::applicationDirPath();
    zv->setRootCA(utf8(appPath + QLatin1Char('/') + m_qstrRootCAFileName).constData());
    // The web pages and the client's own HTTP calls trust the same root CA as the engine.
    platform::CTlsTrust::installConfiguredRootCA();
    for (const auto &image : kCustomizedImages)
        zv->setCustomizedImage(utf8(appPath + QLatin1String(image.file)).constData(), image.type);
    if (app && app->getPeopleSegmentSDK().trimmed().toLower() == QLatin1String("ali"))
        zv->loadAIModule(utf8(appPath + QLatin1Char('/') + m_qstrAiModuleFolderName).constData());

    zv->enableWhiteBoard(true);
    zv->enableWhiteBoardMode(2);
    zv->addAppCapability(1);
    zv->enableAudioVolumeIndication(false, 200);
    zv->enableAudioVolumeIndication(true, 200);

    int maxRecvVideo = config->getMaxDisplayedParticipantsInGalleryMode();
    if (app && app->getBalanceMode4PeoplePlusContent()) {
        qInfo() << "BalanceMode4PeoplePlusContent enabled and set max recv video to 1.";
        maxRecvVideo = 1;
    }
    // Through the call controller, which also gives the engine the layouts that fit this many videos.
    CCallController::instance()->setMaxRecvVideo(static_cast<unsigned int>(qMax(maxRecvVideo, 0)));

    const QByteArray company = app ? utf8(app->getUserAgentCompanyName()) : QByteArray();
    zv->setUserAgent(company.constData(), kUserAgentVersion);

    zv->enableHighFPS(config->getEnableHighFPS());
    zv->setBandwidth(static_cast<unsigned int>(qMax(config->getBandwidth(), 0)));
    zv->enableHD(config->getEnableHD());
    zv->enableSIP(false);
    zv->enableHardEncoder(app && app->getDefaultValueHardwareEncodeEnabled());
    zv->enableHardDecoder(app && app->getDefaultValueHardwareDecodeEnabled());
    zv->setLocalVideoRenderMode(0, config->getMirrorMyVideo() ? 1 : 0, 0);
    // The user's choice of where the audio device runs, kept in the user configuration.
    zv->enableDeviceAudioBuildInProcess(config->getDeviceAudioBuildInProcess());

    const bool virtualBackground = app && app->getEnableVirtualBackground();
    if (virtualBackground) {
        auto resource = [&appPath](const char *name) {
            return utf8(QStringLiteral("%1/resources/%2").arg(appPath, QLatin1String(name)));
        };
        zv->initVirtualBackground(resource("images/virtual-bg/vbg-01.jpg").constData(),
                                  resource("dnc_sinet.mnn").constData(), resource("ocv_fd_uint8.pb").constData(),
                                  resource("ocv_fd.pbtxt").constData());
        QString background = config->getVirtualBackground();
        if (background != QLatin1String("blur") && !QFile::exists(background)) {
            qInfo() << "config virtual backgroud file is not existed and set it to empty. file:" << background;
            background.clear();
        }
        zv->enableVirtualBackground(utf8(background).constData());
    }
    if (app && !app->getCDRServiceAddress().isEmpty())
        zv->enableCDRReport(app->getCDRServiceAddress());

    const enums::RenderModeType renderMode = enums::renderModeFromIndex(config->getEffectiveRenderMode());
    if (renderMode == enums::RenderModeType::QImage)
        zv->enableBGRA32VideoRender();
    else if (enums::isGpuDrawn(renderMode))
        zv->enableYUV420PVideoRender();

    if (!virtualBackground) {
        zv->setBeautifyFace(0);
        zv->setEnhanceBrightness(0);
    }
    if (app && app->getUseQuillmorLoginInterface()) {
        zv->setAudioEncoderDefaultRedundancy(5);
        zv->setPlatform("dfm");
    }
    zv->enableHowlingSuppression(config->getEnableHowlingSuppression());
    zv->setNoiseSuppressionLevel(config->getAINoiseSuppression() ? config->getAINoiseSuppressionLevel() : 0);

    // The embedding host talks to the client as soon as the engine runs.
    const CMeetingFrameWorkArgsParser *mfw = CMeetingFrameWorkArgsParser::instance();
    if (mfw && mfw->isValid() && !zv->mfwEnable(true, mfw->getListenPort(), 0)) {
        // Embedded, the client has no window of its own: without the channel the host can neither drive nor
        // end it, so running on would leave an invisible program. End it, so the host sees its component go.
        qCritical() << "the embedding channel cannot listen on port" << mfw->getListenPort()
                    << "- the host cannot reach this program, which now exits";
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
                    windows->exitApp();
                else
                    QCoreApplication::exit(1);
            },
            Qt::QueuedConnection);
    }

    m_bSdkInitialized.store(true);
    qInfo() << "done";
    return enums::Initialized;
}

void CLoginManager::configureAfterInit()
{
    qInfo() << "zv_app::models::CLoginManager::configureAfterInit";
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return;
    zv->setDeviceName(utf8(QHostInfo::localHostName()).constData());
    zv->enableSecure(config->getUseHttps());
    const QByteArray server = utf8(config->getServerAddress());
    if (!server.isEmpty())
        zv->setLocation(server.constData(), static_cast<unsigned int>(config->getServerPort()));
    // Engine texts: 0 Chinese, 1 English (also when no language is set).
    zv->setLocate(CLinguist::instance()->currentLanguage() == CLinguist::ZH_CN ? 0 : 1);
}

void CLoginManager::runWorker(std::function<void()> work)
{
    watchEngineRelease(CZVSdkManager::instance());
    // The future is not kept: the outcome comes back as engine events.
    QtConcurrent::run(&m_engineRequests, std::move(work));
}

void CLoginManager::watchEngineRelease(CZVSdkManager *zv)
{
    if (zv)
        connect(zv, &CZVSdkManager::sigAboutToRelease, this, &CLoginManager::finishEngineRequests,
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
}

void CLoginManager::finishEngineRequests()
{
    m_engineRequests.waitForDone();
    // The logout and binding threads hand their end back queued, so waiting here cannot meet them half-way.
    for (QThread *thread : {m_pLogoutThread, m_pThirdPartyAccountRelevanceThread}) {
        if (thread)
            thread->wait();
    }
}

} // namespace models
} // namespace zv_app
