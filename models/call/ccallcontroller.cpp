#include "models/call/ccallcontroller.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace models {

using helpers::CUserConfigUtils;

namespace {

// Keeps a secret out of memory once the worker no longer needs it.
void wipe(QByteArray &secret)
{
    secret.fill('\0');
}

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

bool isEmbedded()
{
    return CMeetingFrameWorkArgsParser::instance()->isValid();
}

} // namespace

CCallController *CCallController::instance()
{
    static CCallController s_instance;
    return &s_instance;
}

CCallController::CCallController()
{
    qRegisterMetaType<enums::CallStatus>("enums::CallStatus");
    qRegisterMetaType<structs::CContentStreamInfo>("structs::CContentStreamInfo");
    m_contentSourceInfo = zv::engine::ZVContentSourceInfo();
    m_audioVolumeInfo.is_remote = false;
    m_audioVolumeInfo.volume = -20;
    m_faceCheckQueue.setMaxThreadCount(1);
    connect(&m_networkAccessManager, &QNetworkAccessManager::finished, this,
            &CCallController::onSlotP2pImageReplyFinished);
}

CCallController::~CCallController()
{
    // A worker that finds its interruption requested deletes its own thread and delivers nothing.
    if (m_pLaunchConfThread) {
        qInfo() << "m_pLaunchConfThread isInterruptionRequested: " << m_pLaunchConfThread->isInterruptionRequested();
        m_pLaunchConfThread->requestInterruption();
        m_pLaunchConfThread = nullptr;
    }
    if (m_pLeaveConfThread) {
        qInfo() << "m_pLeaveConfThread isInterruptionRequested: " << m_pLeaveConfThread->isInterruptionRequested();
        m_pLeaveConfThread->requestInterruption();
        m_pLeaveConfThread = nullptr;
    }
    qInfo() << "done";
}

void CCallController::finishEngineTasks()
{
    m_faceCheckQueue.waitForDone();
}

void CCallController::initConnect()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    const auto unique = Qt::UniqueConnection;
    connect(zv, &CZVSdkManager::eventCallConnected, this, &CCallController::slotOnCallConnected, unique);
    connect(zv, &CZVSdkManager::eventCallPeerConnected, this, &CCallController::slotOnCallPeerConnected, unique);
    connect(zv, &CZVSdkManager::eventCallEnd, this, &CCallController::slotOnCallEnd, unique);
    connect(zv, &CZVSdkManager::eventContent, this, &CCallController::slotOnContent, unique);
    connect(zv, &CZVSdkManager::eventJoinConferenceIndication, this, &CCallController::slotOnJoinConferenceIndication,
            unique);
    connect(zv, &CZVSdkManager::eventWaitQueue, this, &CCallController::slotOnWaitQueue, unique);
    connect(zv, &CZVSdkManager::eventParticipant, this, &CCallController::slotOnParticipant, unique);
    connect(zv, &CZVSdkManager::eventParticipantHold, this, &CCallController::slotOnParticipantHold, unique);
    connect(zv, &CZVSdkManager::eventVoteInvitation, this, &CCallController::slotOnVoteInvitation, unique);
    connect(zv, &CZVSdkManager::eventTransferInfo, this, &CCallController::slotOnTransferInfo, unique);
    connect(zv, &CZVSdkManager::eventWhiteListConfig, this, &CCallController::slotWhiteListConfig, unique);
    connect(zv, &CZVSdkManager::eventHosterInfo, this, &CCallController::slotHosterInfo, unique);
    connect(zv, &CZVSdkManager::eventConferenceRoleChanged, this, &CCallController::slotConferenceRoleChanged, unique);
    connect(zv, &CZVSdkManager::eventAudioVolumeIndication, this, &CCallController::slotAudioVolumeIndication, unique);
    connect(zv, &CZVSdkManager::eventConferenceSharingInfo, this, &CCallController::slotOnConferenceSharingInfo,
            unique);
    connect(zv, &CZVSdkManager::eventSiteNameStyle, this, &CCallController::slotSiteNameStyle, unique);
    connect(zv, &CZVSdkManager::eventConferenceLocked, this, &CCallController::slotConferenceLocked, unique);
    connect(zv, &CZVSdkManager::eventConferenceRemainMinutes, this, &CCallController::slotConferenceRemainMinutes,
            unique);
    connect(zv, &CZVSdkManager::eventCommonInfo, this, &CCallController::slotOnCommonInfo, unique);
    connect(zv, &CZVSdkManager::eventFaceDetectData, this, &CCallController::slotFaceDetectData, unique);
    connect(zv, &CZVSdkManager::eventFaceCheckInDeivceList, this, &CCallController::slotFaceCheckInDeivceList, unique);
    connect(zv, &CZVSdkManager::eventWaitingRoomBackgrounds, this, &CCallController::slotWaitingRoomBackgrounds,
            unique);
    // An anonymous join from the login model goes through the location server with the default images.
    CLoginManager::instance()->setAnonymousJoinHandler(
        [this](const QString &qstrServer, int iPort, const QString &qstrConfNumber, const QString &qstrDisplayName,
               const QString &qstrPassword, int iNameType) {
            setAnonymousUserImage();
            joinConfWithLocation(qstrServer, iPort, qstrConfNumber, qstrDisplayName, qstrPassword, iNameType);
        });
}

// ---------------------------------------------------------------------------------------------------------------
// Call status

bool CCallController::isInConferenceStatus(int status)
{
    return (status >= 3 && status <= 7) || (status >= 9 && status <= 11);
}

bool CCallController::isConfRunningStatus(int status)
{
    return (status >= 1 && status <= 7) || status == 9 || status == 11;
}

bool CCallController::isInConference() const
{
    return isInConferenceStatus(m_callStatus);
}

void CCallController::setCallStatus(enums::CallStatus status)
{
    qInfo() << "from" << int(m_callStatus) << "to" << int(status) << ", call type:" << m_callType;
    // No equality test: the listeners run again for a repeated status.
    m_preCallStatus = m_callStatus;
    m_callStatus = status;
    if (status == enums::Idle || status == enums::Ended) {
        setCallType(0);
        m_qstrParticipantNumber.clear();
        m_qstrParticipantHoldNumber.clear();
        m_qstrVoteId.clear();
        m_qstrConfId.clear();
        emit sigOnAttendenceFaceCheckIn(false);
    }
    if (CUserConfigUtils *config = CUserConfigUtils::instance()) {
        if (isConfRunningStatus(status)) {
            config->setIsConfRunning(true);
            qInfo() << "setRunningConfId:" << m_qstrConfNumber;
            config->setRunningConfId(m_qstrConfNumber);
        } else {
            config->setIsConfRunning(false);
            config->setRunningConfId(QString());
        }
    }
    const bool rings = status == enums::IncomingCall || status == enums::IncomingInvitation ||
                       (status == enums::P2pConnecting && m_callType == 1);
    if (rings) {
        playSound();
        saveCurrentConfNumber2Config();
        emit sigCallStatusChanged(status);
        return;
    }
    stopSound();
    if (status == enums::Joining || status == enums::Calling)
        saveCurrentConfNumber2Config();
    emit sigCallStatusChanged(status);
}

void CCallController::setCallType(int callType)
{
    qInfo() << "from:" << m_callType << ", to:" << callType;
    m_preCallType = m_callType;
    m_callType = callType;
}

void CCallController::setConfNumber(const QString &qstrConfNumber)
{
    qInfo() << "conf number:" << qstrConfNumber;
    m_qstrConfNumber = qstrConfNumber;
    emit sigConfNumberChanged(m_qstrConfNumber);
}

void CCallController::setP2pName(const QString &qstrName)
{
    qInfo() << "p2p name:" << qstrName;
    m_qstrP2pName = qstrName;
}

void CCallController::setAudioModeFlag(bool bAudioMode)
{
    qInfo() << "audio mode:" << bAudioMode;
    m_bAudioModeFlag = bAudioMode;
}

QString CCallController::getRingtonePath()
{
    static const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/resources/sounds/ringtone.wav");
    return path;
}

QString CCallController::getDefaultBackgroundPath()
{
    static const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/resources/images/background.jpg");
    return path;
}

QString CCallController::getDefaultUserAvatarPath()
{
    static const QString path =
        QCoreApplication::applicationDirPath() + QStringLiteral("/resources/images/default_user_header.jpg");
    return path;
}

void CCallController::playSound()
{
    qInfo() << "zv_app::models::CCallController::playSound";
    stopSound();
    if (CZVSdkManager *zv = CZVSdkManager::instance()) {
        zv->setAudioFile(getRingtonePath());
        zv->startAudioPlay(1);
    }
    qInfo() << "done";
}

void CCallController::stopSound()
{
    qInfo() << "zv_app::models::CCallController::stopSound";
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv && zv->isAudioPlaying())
        zv->stopAudioPlay();
}

void CCallController::saveCurrentConfNumber2Config()
{
    if (m_callType == 1) {
        qInfo() << "P2p call, do not save conf number to history list:" << m_qstrConfNumber;
        return;
    }
    if (m_qstrConfNumber.trimmed().isEmpty()) {
        qInfo() << "conf number is empty";
        return;
    }
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (!config)
        return;
    qInfo() << "Save conf number to history list:" << m_qstrConfNumber;
    QList<QPair<QString, QString>> ids = config->getConferenceIds();
    for (int i = ids.size() - 1; i >= 0; --i) {
        if (ids.at(i).first == m_qstrConfNumber)
            ids.removeAt(i);
    }
    ids.prepend(qMakePair(m_qstrConfNumber, QString()));
    while (ids.size() > 5)
        ids.removeLast();
    config->setConferenceIds(ids);
}

void CCallController::saveCurrentConfTitle2Config()
{
    if (m_callType == 1) {
        qInfo() << "P2p call, do not save conf number to history list:" << m_qstrConfNumber;
        return;
    }
    if (m_qstrConfNumber.trimmed().isEmpty()) {
        qInfo() << "conf number is empty";
        return;
    }
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (!config)
        return;
    QList<QPair<QString, QString>> ids = config->getConferenceIds();
    if (!ids.isEmpty() && ids.first().first == m_qstrConfNumber) {
        ids.first().second = m_qstrConfTitle;
        config->setConferenceIds(ids);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Media and images

void CCallController::setMicAndCameraStatus()
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (!config)
        return;
    enableMic(!config->getDisableMicOnJoinConfInGeneral());
    const bool cameraAllowed = CLoginManager::instance()->getLoginUserInfo().featureSupport.cameraEnabled;
    enableCamera(!config->getDisableCameraOnJoinConfInGeneral() && cameraAllowed);
}

bool CCallController::enableMic(bool bEnable)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->enableMic(bEnable);
}

bool CCallController::enableCamera(bool bEnable)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->enableCamera(bEnable);
}

bool CCallController::micEnabled()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->micEnabled();
}

bool CCallController::cameraEnabled()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->cameraEnabled();
}

bool CCallController::isConferenceHoster()
{
    qInfo() << "zv_app::models::CCallController::isConferenceHoster";
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->isConferenceHoster();
}

void CCallController::repaintVideo()
{
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->repaintVideo();
}

void CCallController::setLoggedInUserImage()
{
    const bool downloaded = CLoginManager::instance()->isAvatarDownloadedOk();
    qInfo() << "AvatarDownloadedOk:" << downloaded;
    CUserConfigUtils *config = CUserConfigUtils::instance();
    const QString avatar = downloaded && config ? config->getHeaderImagePath() : getDefaultUserAvatarPath();
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setUserImage(getDefaultBackgroundPath().toUtf8().constData(), avatar.toUtf8().constData());
}

void CCallController::setAnonymousUserImage()
{
    qInfo() << "zv_app::models::CCallController::setAnonymousUserImage";
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->setUserImage(getDefaultBackgroundPath().toUtf8().constData(),
                         getDefaultUserAvatarPath().toUtf8().constData());
}

// ---------------------------------------------------------------------------------------------------------------
// Requests

bool CCallController::updateGateStops()
{
    if (isEmbedded())
        return false;
    IWindowManagerHooks *windows = IWindowManagerHooks::installed();
    return windows && windows->mandatoryUpdateStopsJoin();
}

void CCallController::hidePasswordPromptIfShown()
{
    if (!m_bPasswordPromptShown)
        return;
    m_bPasswordPromptShown = false;
    emit sigHidePasswordPrompt();
}

QString CCallController::splitNumberAndPassword(const QString &qstrNumber, QString &qstrPassword)
{
    if (!qstrNumber.contains(QLatin1Char('*')))
        return qstrNumber;
    const QStringList parts = qstrNumber.split(QLatin1Char('*'));
    qstrPassword = parts.value(1);
    return parts.value(0);
}

bool CCallController::refuseWhileJoinRuns(const char *request)
{
    if (!m_pLaunchConfThread)
        return false;
    // The running request's result belongs to it alone: a second one would be answered by the first's engine
    // call, so it is refused before it changes anything.
    qWarning() << request << "refused: a join or start request is still running";
    return true;
}

void CCallController::joinConf(const QString &qstrConfNumber, const QString &qstrDisplayName,
                               const QString &qstrPassword, int callType, int confNameType)
{
    qInfo() << "qstrConfNumber:" << qstrConfNumber.section(QLatin1Char('*'), 0, 0)
            << ", qstrDisplayName:" << qstrDisplayName << ", callType:" << callType
            << ", confNameType:" << confNameType;
    if (refuseWhileJoinRuns("joinConf"))
        return;
    if (updateGateStops())
        return;
    hidePasswordPromptIfShown();
    setLoggedInUserImage();
    QString password = qstrPassword;
    m_qstrJoinConfNumber = splitNumberAndPassword(qstrConfNumber, password);
    if (callType != 0)
        setCallType(callType);
    qInfo() << "joinConf confNumber:" << m_qstrJoinConfNumber
            << " password:" << helpers::CArgumentRedactor::mask(password);
    m_qstrConfNumber = m_qstrJoinConfNumber;
    m_qstrConfTitle.clear();
    m_qstrDisplayName = qstrDisplayName;
    if (m_callStatus != enums::IncomingCall && m_callStatus != enums::IncomingInvitation)
        setCallStatus(callType == 1 ? enums::Calling : enums::Joining);
    startJoinThread(m_qstrJoinConfNumber.toUtf8(), confNameType, qstrDisplayName, password.toUtf8(), callType);
}

void CCallController::startJoinThread(const QByteArray &number, int nameType, const QString &displayName,
                                      const QByteArray &password, int callType)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        qWarning() << "the engine is not initialised";
        onJoinConfEnd(false);
        return;
    }
    QPointer<CCallController> self(this);
    QByteArray secret = password;
    m_pLaunchConfThread = QThread::create([self, zv, number, nameType, displayName, secret, callType]() mutable {
        qInfo() << "joinConference in thread:" << QThread::currentThreadId();
        const bool ok = zv->joinConference(number.constData(), nameType, displayName, secret.constData(), callType);
        wipe(secret);
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "joinConference done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) {
            QThread::currentThread()->deleteLater();
            return;
        }
        QMetaObject::invokeMethod(self, "onJoinConfEnd", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pLaunchConfThread->start(QThread::InheritPriority);
}

void CCallController::startLocationJoinThread(const QByteArray &server, int port, const QByteArray &number,
                                              int nameType, const QString &displayName, const QByteArray &password)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        qWarning() << "the engine is not initialised";
        onJoinConfEnd(false);
        return;
    }
    QPointer<CCallController> self(this);
    QByteArray secret = password;
    m_pLaunchConfThread = QThread::create([self, zv, server, port, number, nameType, displayName, secret]() mutable {
        qInfo() << "joinConferenceWithLocation in thread:" << QThread::currentThreadId();
        const bool ok = zv->joinConferenceWithLocation(server.constData(), static_cast<unsigned int>(port),
                                                       number.constData(), nameType, displayName, secret.constData());
        wipe(secret);
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "joinConferenceWithLocation done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) {
            QThread::currentThread()->deleteLater();
            return;
        }
        QMetaObject::invokeMethod(self, "onJoinConfEnd", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pLaunchConfThread->start(QThread::InheritPriority);
}

void CCallController::joinConfWithLocation(const QString &qstrLocationServer, int iPort, const QString &qstrConfNumber,
                                           const QString &qstrDisplayName, const QString &qstrPassword,
                                           int confNameType)
{
    qInfo() << "qstrLocationServer:" << qstrLocationServer << ", iPort:" << iPort
            << ", qstrConfNumber:" << qstrConfNumber.section(QLatin1Char('*'), 0, 0)
            << ", qstrDisplayName:" << qstrDisplayName << ", confNameType:" << confNameType;
    if (refuseWhileJoinRuns("joinConfWithLocation"))
        return;
    if (updateGateStops()) {
        CLoginManager *login = CLoginManager::instance();
        if (login->getLoginStatus() == enums::AnonymousLoggedIn || login->getLoginStatus() == enums::AnonymousLoggingIn)
            login->setLoginStatus(enums::NotLogin);
        return;
    }
    hidePasswordPromptIfShown();
    QString password = qstrPassword;
    m_qstrJoinConfNumber = splitNumberAndPassword(qstrConfNumber, password);
    qInfo() << "joinConfWithLocation confNumber:" << m_qstrJoinConfNumber
            << " password:" << helpers::CArgumentRedactor::mask(password);
    m_qstrLocationServer = qstrLocationServer;
    m_iLocationPort = iPort;
    m_qstrDisplayName = qstrDisplayName;
    setConfNumber(m_qstrJoinConfNumber);
    setCallStatus(enums::Joining);
    setCallType(0);
    startLocationJoinThread(qstrLocationServer.toUtf8(), iPort, m_qstrJoinConfNumber.toUtf8(), confNameType,
                            qstrDisplayName, password.toUtf8());
}

void CCallController::launchConf(const QString &qstrConfNumber, const QString &qstrDisplayName, int callType,
                                 int confNameType)
{
    qInfo() << "qstrConfNumber:" << qstrConfNumber << ", qstrDisplayName:" << qstrDisplayName
            << ", callType:" << callType << ", confNameType:" << confNameType;
    if (refuseWhileJoinRuns("launchConf"))
        return;
    if (updateGateStops())
        return;
    const QString title = tr("%1's instant meeting").arg(qstrDisplayName);
    hidePasswordPromptIfShown();
    setLoggedInUserImage();
    m_qstrConfNumber = qstrConfNumber;
    m_qstrConfTitle = title;
    m_qstrDisplayName = qstrDisplayName;
    setCallType(callType);
    if (m_callStatus != enums::IncomingCall && m_callStatus != enums::IncomingInvitation)
        setCallStatus(enums::Joining);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        onJoinConfEnd(false);
        return;
    }
    QPointer<CCallController> self(this);
    const QByteArray name = qstrDisplayName.toUtf8();
    const QByteArray titleBytes = title.toUtf8();
    m_pLaunchConfThread = QThread::create([self, zv, confNameType, name, callType, titleBytes]() {
        qInfo() << "launchConference in thread:" << QThread::currentThreadId();
        // The conference gets its number from the server: the given one serves the views and the history.
        const bool ok =
            zv->launchConference("", confNameType, name.constData(), "", "", callType, titleBytes.constData());
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "launchConference done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) {
            QThread::currentThread()->deleteLater();
            return;
        }
        QMetaObject::invokeMethod(self, "onJoinConfEnd", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pLaunchConfThread->start(QThread::InheritPriority);
}

void CCallController::onJoinConfEnd(bool bJoinConfOk)
{
    qInfo() << "bJoinConfOk:" << bJoinConfOk;
    if (!bJoinConfOk)
        onJoinConfFailed();
    if (!m_pLaunchConfThread)
        return;
    qInfo() << "Begin to delete thread";
    QThread *thread = m_pLaunchConfThread;
    m_pLaunchConfThread = nullptr;
    thread->deleteLater();
    thread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    qInfo() << "End to delete thread";
}

void CCallController::onJoinConfFailed()
{
    qInfo() << "Failed to join conf and change call status to Ended";
    setCallStatus(enums::Ended);
}

void CCallController::leaveConf()
{
    qInfo() << "zv_app::models::CCallController::leaveConf";
    startLeaveThread(false);
}

void CCallController::terminateConference()
{
    qInfo() << "zv_app::models::CCallController::terminateConference";
    startLeaveThread(true);
}

void CCallController::startLeaveThread(bool bTerminate)
{
    if (m_pLeaveConfThread)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    emit sigShowWaiting();
    QPointer<CCallController> self(this);
    m_pLeaveConfThread = QThread::create([self, zv, bTerminate]() {
        qInfo() << "leaveConference in thread:" << QThread::currentThreadId();
        if (bTerminate)
            zv->terminateConference();
        else
            zv->leaveConference();
        const bool interrupted = QThread::currentThread()->isInterruptionRequested();
        qInfo() << "leaveConference done, isInterruptionRequested:" << interrupted
                << ", thread id:" << QThread::currentThreadId();
        if (interrupted || !self) {
            QThread::currentThread()->deleteLater();
            return;
        }
        QMetaObject::invokeMethod(self, "onLeaveConfEnd", Qt::QueuedConnection);
    });
    m_pLeaveConfThread->start(QThread::InheritPriority);
}

void CCallController::onLeaveConfEnd()
{
    qInfo() << "zv_app::models::CCallController::onLeaveConfEnd";
    if (m_pLeaveConfThread) {
        QThread *thread = m_pLeaveConfThread;
        m_pLeaveConfThread = nullptr;
        thread->deleteLater();
        thread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    qInfo() << "begin hide waiting";
    emit sigHideWaiting();
}

void CCallController::waitForRequestThreads()
{
    // The threads end with a queued call back here; waiting for them means their engine call has returned.
    if (m_pLaunchConfThread) {
        qInfo() << "wait for the join thread";
        m_pLaunchConfThread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    if (m_pLeaveConfThread) {
        qInfo() << "wait for the leave thread";
        m_pLeaveConfThread->wait(QDeadlineTimer(QDeadlineTimer::Forever));
    }
    // Deliver their results now, while the engine still exists.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CCallController::acceptCommingCall()
{
    qInfo() << "zv_app::models::CCallController::acceptCommingCall";
    joinConf(m_qstrConfNumber, CLoginManager::instance()->getDisplayName(), m_qstrConfPassword, 0, 1);
}

void CCallController::declineIncommingCall(const QString &qstrCallId)
{
    qInfo() << "declineIncommingCall:" << qstrCallId;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->declineIncommingCall(qstrCallId.toUtf8().constData());
}

void CCallController::slotOnpdSureBtn(QString qstrPassword)
{
    qInfo() << "zv_app::models::CCallController::slotOnpdSureBtn";
    if (refuseWhileJoinRuns("slotOnpdSureBtn"))
        return;
    hidePasswordPromptIfShown();
    setCallStatus(enums::Joining);
    setCallType(0);
    QByteArray password = qstrPassword.toUtf8();
    if (CLoginManager::instance()->getLoginStatus() == enums::LoggedIn)
        startJoinThread(m_qstrJoinConfNumber.toUtf8(), 1, m_qstrDisplayName, password, 0);
    else
        startLocationJoinThread(m_qstrLocationServer.toUtf8(), m_iLocationPort, m_qstrJoinConfNumber.toUtf8(), 1,
                                m_qstrDisplayName, password);
    wipe(password);
}

void CCallController::slotOnPdCloseBtn()
{
    qInfo() << "zv_app::models::CCallController::slotOnPdCloseBtn";
    setCallStatus(enums::Ended);
    m_bPasswordPromptShown = false;
    emit sigHidePasswordPrompt();
    if (isEmbedded()) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->mfwSendMsg(CMeetingFrameWorkCallBackManager::passwordCancelledReply().constData());
    }
    if (CLoginManager::instance()->getLoginStatus() == enums::AnonymousLoggedIn)
        CLoginManager::instance()->logout();
}

// ---------------------------------------------------------------------------------------------------------------
// Conference events

void CCallController::slotOnCallConnected(zv::engine::ZVCallInfo info)
{
    qInfo() << "confId:" << text(info.confId);
    m_callInfo = info;
    m_confRole = info.conferenceRole;
    m_siteNameStyle = info.siteNameStyle;
    m_qstrConfId = text(info.confId);
    setConfNumber(text(info.conference_number));
    setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    if (info.svcCallType == 2) {
        setCallType(2);
        return;
    }
    if (info.svcCallType == 1) {
        setCallStatus(enums::P2pConnecting);
        return;
    }
    // The hold state is the event's own: every held event holds, every other one resumes.
    setCallStatus(info.isOnHold ? enums::OnHold : enums::Connected);
}

void CCallController::slotOnCallPeerConnected(zv::engine::ZVCallInfo info)
{
    qInfo() << "zv_app::models::CCallController::slotOnCallPeerConnected";
    m_callInfo = info;
    m_confRole = info.conferenceRole;
    setConfNumber(text(info.conference_number));
    setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    setCallStatus(enums::Connected);
    emit sigCallPeerConnected();
}

void CCallController::slotOnCallEnd(zv::engine::ZVCallInfo info)
{
    qInfo() << "zv_app::models::CCallController::slotOnCallEnd, err type:" << info.err.type
            << ", code:" << info.err.code;
    if (info.err.type == 3 && info.err.code == 2015) {
        qInfo() << "Invalid password";
        m_bPasswordPromptShown = true;
        emit sigShowPasswordPrompt();
        if (isEmbedded())
            emit sigBringInputPdWidgetTop();
    } else {
        setCallStatus(enums::Ended);
        CLoginManager *login = CLoginManager::instance();
        if (login->getLoginStatus() == enums::AnonymousLoggedIn || login->getLoginStatus() == enums::AnonymousLoggingIn)
            login->setLoginStatus(enums::NotLogin);
    }
    setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    // The messaging session leaves with the call (and drops its whiteboard engine).
    CELoginManager::instance()->logout();
    m_bStartFaceSign = false;
    configureFaceCheck(false);
    clearWaitingRoomBackground();
}

void CCallController::slotOnJoinConferenceIndication(zv::engine::ZVCallInfo info)
{
    qInfo() << "zv_app::models::CCallController::slotOnJoinConferenceIndication, action:" << info.svcCallAction
            << ", type:" << info.svcCallType;
    if (m_callStatus != enums::Idle && m_callStatus != enums::Ended && m_callStatus != enums::IncomingCall &&
        m_callStatus != enums::IncomingInvitation) {
        qInfo() << "Received JoinConferenceIndication, but CallStatus is invalid:" << int(m_callStatus);
        return;
    }
    hidePasswordPromptIfShown();
    m_callInfo = info;
    m_confRole = info.conferenceRole;
    if (info.svcCallAction == 1) {
        if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
            windows->closeAllModalDialogs();
        setMicAndCameraStatus();
        setConfNumber(text(info.conference_number));
        qInfo() << "setConfPassword" << helpers::CArgumentRedactor::mask(text(info.password));
        m_qstrConfPassword = text(info.password);
        if (info.svcCallType == 1)
            setCallType(1);
        CUserConfigUtils *config = CUserConfigUtils::instance();
        if (config && config->getAutoAnswer()) {
            qInfo() << "Auto answer the dial in conf";
            joinConf(text(info.conference_number), CLoginManager::instance()->getDisplayName(), m_qstrConfPassword, 0,
                     1);
            return;
        }
        setCallStatus(info.svcCallType == 1 ? enums::IncomingCall : enums::IncomingInvitation);
        emit sigJoinConferenceIndication(info);
        return;
    }
    if (info.svcCallAction == 2) {
        if (m_callStatus == enums::IncomingCall || m_callStatus == enums::IncomingInvitation) {
            qInfo() << "Incoming call cancel, err.type:" << info.err.type << ", err.code:" << info.err.code;
            setCallStatus(enums::Idle);
        } else {
            qInfo() << "Recevied ZV_SVC_INCOMING_CALL_CANCEL, but CallStatus is:" << int(m_callStatus);
        }
        return;
    }
    qInfo() << "Received unhandling action:" << info.svcCallAction;
}

void CCallController::slotOnWaitQueue(int queueSize)
{
    qInfo() << "queue size:" << queueSize;
    emit sigWaitQueue(queueSize);
}

void CCallController::slotOnParticipant(int number)
{
    qInfo() << "participant number:" << number;
    m_qstrParticipantNumber = QString::number(number);
}

void CCallController::slotOnParticipantHold(int number)
{
    qInfo() << "participant hold number:" << number;
    m_qstrParticipantHoldNumber = QString::number(number);
}

void CCallController::slotOnVoteInvitation(QString voteId)
{
    qInfo() << "voteId:" << voteId;
    m_qstrVoteId = voteId;
}

void CCallController::slotOnTransferInfo(zv::engine::ZVTransferInfo info)
{
    setConfNumber(text(info.conference_number));
    if (info.states == 0) {
        m_Transferstatus = getContentStreamStatus();
        CZVSdkManager *zv = CZVSdkManager::instance();
        m_TransfermodeType = zv ? zv->videoActive() : 0;
        if (info.type == 0)
            setCallStatus(enums::Transferring);
        return;
    }
    if (info.states != 1)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (info.type == 1) {
        qInfo() << "m_Transferstatus: " << m_Transferstatus;
        if (m_Transferstatus == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
            qInfo() << "reSendWhiteBoard";
            stopCurrentContent(false);
            if (m_iContentSupportedMode & 2) {
                if (zv)
                    zv->sendWhiteBoard(2);
            } else {
                qWarning() << "do not send white board for non interactive mode";
            }
        } else if (m_Transferstatus == structs::ContentStreamStatus_SendingContentStarted) {
            qInfo() << "reSendContent";
            stopCurrentContent(false);
            if (zv) {
                zv->setLocalContentSource(m_contentSourceInfo);
                zv->sendContent();
            }
        }
    }
    qInfo() << "m_TransfermodeType: " << m_TransfermodeType;
    if (m_TransfermodeType == 0) {
        qInfo() << "resetAudioMode";
        emit sig_TransferAudioMode();
    }
}

void CCallController::slotOnTransferConference(std::string conference_number)
{
    setConfNumber(QString::fromStdString(conference_number));
    setCallStatus(enums::Transferring);
}

void CCallController::slotWhiteListConfig(zv::engine::ZVWhiteListConfig config)
{
    qInfo() << "white list:" << config.whiteList;
    m_bWhiteList = config.whiteList;
}

void CCallController::slotHosterInfo(zv::engine::ZVHosterInfo info)
{
    qInfo() << "confId:" << text(info.confId) << ", isHoster:" << info.isHoster;
    m_qstrConfId = text(info.confId);
    emit sigHosterInfo(info);
}

void CCallController::slotConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE role)
{
    qInfo() << "role:" << int(role);
    m_confRole = role;
    emit sigConferenceRoleChanged();
}

void CCallController::slotAudioVolumeIndication(zv::engine::ZVAudioVolumeInfo info)
{
    m_audioVolumeInfo = info;
    emit sigAudioVolumeInfoChanged();
}

void CCallController::slotOnConferenceSharingInfo(zv::engine::ZVConferenceSharingInfo confInfo)
{
    qInfo() << "zv_app::models::CCallController::slotOnConferenceSharingInfo, call type:" << m_callType;
    m_conferenceSharingInfo = confInfo;
    bool titleJustSet = false;
    if (m_qstrConfTitle.trimmed().isEmpty()) {
        m_qstrConfTitle = text(confInfo.confName.value);
        titleJustSet = true;
    }
    const QString numericId = text(confInfo.numericId.value);
    bool known = false;
    if (CUserConfigUtils *config = CUserConfigUtils::instance()) {
        for (const auto &entry : config->getConferenceIds())
            known = known || entry.first == numericId;
    }
    if (!known && m_callType != 2) {
        m_qstrConfNumber = numericId;
        saveCurrentConfNumber2Config();
        saveCurrentConfTitle2Config();
    } else if (titleJustSet) {
        saveCurrentConfTitle2Config();
    }
    emit sigOnConferenceSharingInfo();
}

void CCallController::slotSiteNameStyle(zv::engine::ZVSiteNameStyle style)
{
    m_siteNameStyle = style;
    emit sigSiteNameStyleChanged();
}

void CCallController::slotConferenceLocked(bool locked)
{
    m_bConferenceLocked = locked;
    emit sigConferenceLockChanged();
}

void CCallController::slotConferenceRemainMinutes(int remain)
{
    m_iRemainMinutes = remain;
    if (remain > 0)
        emit sigConferenceRemainMinutes();
}

void CCallController::slotOnCommonInfo(zv::engine::ZVCommonInfo info)
{
    const QString infoText = text(info.info);
    if (infoText.contains(QLatin1String("confListChanged"))) {
        qInfo() << "confListChanged";
        emit sigOnConfListChanged();
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(infoText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qInfo() << "Failed to parse info json";
        return;
    }
    const QJsonObject object = doc.object();
    const QString type = object.value(QStringLiteral("type")).toString().trimmed();
    auto notification = [&object](bool &ok) {
        QJsonParseError notificationError;
        const QJsonDocument inner = QJsonDocument::fromJson(
            object.value(QStringLiteral("notification")).toString().trimmed().toUtf8(), &notificationError);
        ok = notificationError.error == QJsonParseError::NoError && inner.isObject();
        if (!ok)
            qInfo() << "Failed to parse notification info json";
        return inner.object();
    };
    if (type.contains(QLatin1String("start_face_sign"))) {
        m_bStartFaceSign = true;
        bool ok = false;
        const QJsonObject task = notification(ok);
        if (ok) {
            auto member = [&task](const char *name) { return task.value(QLatin1String(name)).toString().trimmed(); };
            m_faceSignInfo.secretId = member("secretId");
            m_faceSignInfo.signature = member("signature");
            m_faceSignInfo.serverAddress = member("serverAddress");
            m_faceSignInfo.serverPort = member("serverPort");
            m_faceSignInfo.taskId = member("taskId");
            m_faceSignInfo.taskMode = member("taskMode");
            m_faceSignInfo.orgId = member("orgId");
            m_faceSignInfo.externalId = member("externalId");
            m_faceSignInfo.createAt = member("createAt");
            m_faceSignInfo.name = member("name");
        }
        emit sigOnAttendenceFaceCheckIn(true);
    } else if (type.contains(QLatin1String("stop_face_sign"))) {
        m_bStartFaceSign = false;
        configureFaceCheck(false);
        emit sigOnAttendenceFaceCheckIn(false);
    } else if (type.contains(QLatin1String("upload_log"))) {
        m_qstrUploadLogFromUser.clear();
        bool ok = false;
        const QJsonObject request = notification(ok);
        if (ok)
            m_qstrUploadLogFromUser = request.value(QStringLiteral("fromUsername")).toString().trimmed();
        if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
            windows->startLogUpload();
    }
}

void CCallController::slotWaitingRoomBackgrounds(std::string landscape, std::string portrait)
{
    Q_UNUSED(portrait)
    qInfo() << "zv_app::models::CCallController::slotWaitingRoomBackgrounds";
    const QString image = QString::fromStdString(landscape);
    if (image.isEmpty() || image != m_qstrWaitingRoomBackground) {
        m_qstrWaitingRoomBackground = image;
        emit sigOnWaitingRoomBackgrounds();
    }
}

void CCallController::clearWaitingRoomBackground()
{
    slotWaitingRoomBackgrounds(std::string(), std::string());
}

// ---------------------------------------------------------------------------------------------------------------
// Video windows, content streams

bool CCallController::setLocalVideoWindow(void *window)
{
    qInfo() << "window:" << window;
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->setLocalVideoWindow(window);
}

bool CCallController::setRemoteContentWindow(void *window)
{
    qInfo() << "window:" << window;
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->setRemoteContentWindow(window);
}

bool CCallController::setRemoteVideoWindow(const QVector<void *> &windows)
{
    qInfo() << "size:" << windows.size();
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    std::vector<void *> copy(windows.begin(), windows.end());
    return zv->setRemoteVideoWindow(copy.data(), static_cast<unsigned int>(copy.size()));
}

void CCallController::setMaxRecvVideo(unsigned int num)
{
    qInfo() << "num:" << num;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv)
        zv->setMaxRecvVideo(num);
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool single = app && app->getBalanceMode4PeoplePlusContent();
    LayoutCapacityAnswer answer;
    IWindowManagerHooks *windows = IWindowManagerHooks::installed();
    if (!windows || !windows->layoutCapacity(num, single, answer)) {
        qInfo() << "no layout tables to ask";
        return;
    }
    m_iGalleryMaxStreams = answer.galleryMaxStreams;
    m_iSpeakerMaxStreams = answer.speakerMaxStreams;
    qInfo() << "max recv video:" << num << ", gallery layout capacity count:" << answer.galleryTypes.size()
            << ", speaker layout capacity count:" << answer.speakerTypes.size()
            << ", gallery max streams:" << m_iGalleryMaxStreams << ", speaker max streams:" << m_iSpeakerMaxStreams;
    if (!zv)
        return;
    zv->setLayoutCapacity(1, answer.galleryTypes.data(), static_cast<unsigned int>(answer.galleryTypes.size()));
    zv->setLayoutCapacity(2, answer.speakerTypes.data(), static_cast<unsigned int>(answer.speakerTypes.size()));
}

void CCallController::setContentStreamStatus(int status, const QByteArray &senderName, uint64_t senderDeviceId)
{
    const int current = m_contentStreamInfo.getCurrentStatus();
    qInfo() << "current status:" << current << ", change to:" << status;
    if (status != current) {
        qInfo() << "sender name:" << senderName;
        m_contentStreamInfo = structs::CContentStreamInfo(current, status, senderName, senderDeviceId);
        emit sigContentStreamStatusChanged(m_contentStreamInfo);
        return;
    }
    const bool receiving = status == structs::ContentStreamStatus_ReceivingContentStarted ||
                           status == structs::ContentStreamStatus_ReceivingWhiteBoardStarted;
    if (receiving && senderName != m_contentStreamInfo.getSenderName()) {
        qInfo() << "content stream status not changed, but sender name changed";
        m_contentStreamInfo.setSenderName(senderName);
        emit sigContentSenderNameChanged(QString::fromUtf8(senderName));
    }
}

void CCallController::slotOnContent(zv::engine::ZVContentInfo info)
{
    qInfo() << "supportedMode:" << info.supportedMode << "mode:" << info.mode;
    m_iContentSupportedMode = info.supportedMode;
    m_iContentMode = info.mode;
    qInfo() << "enabled:" << info.enabled;
    if (!info.enabled) {
        setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
        return;
    }
    if (info.status == 3)
        return;
    const QByteArray sender(info.senderName);
    const bool self = info.dir == 0;
    if (info.type == 2)
        setContentStreamStatus(self ? structs::ContentStreamStatus_SendingContentStarted
                                    : structs::ContentStreamStatus_ReceivingContentStarted,
                               sender, info.senderDeviceId);
    else if (info.type == 3)
        setContentStreamStatus(self ? structs::ContentStreamStatus_SendingWhiteBoardStarted
                                    : structs::ContentStreamStatus_ReceivingWhiteBoardStarted,
                               sender, info.senderDeviceId);
}

void CCallController::stopCurrentContent(bool resetStatus)
{
    const int status = getContentStreamStatus();
    qInfo() << "getContentStreamStatus:" << status;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (status == structs::ContentStreamStatus_SendingContentStarted ||
        status == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        if (zv)
            zv->stopContent();
        if (resetStatus)
            setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    }
    if (zv)
        zv->setLocalContentWindow(nullptr, 0);
}

// ---------------------------------------------------------------------------------------------------------------
// Face check-in

void CCallController::configureFaceCheck(bool bStart)
{
    qInfo() << "bStart:" << bStart << ", m_bStartFaceSign:" << m_bStartFaceSign;
    {
        QWriteLocker locker(&m_faceDetectLock);
        m_faceDetectResults.clear();
    }
    m_checkListData.clear();
    CZVSdkManager *zv = CZVSdkManager::instance();
    const QByteArray host = m_faceSignInfo.serverAddress.toUtf8();
    const int port = m_faceSignInfo.serverPort.toInt(nullptr, 10);
    const QByteArray secretId = m_faceSignInfo.secretId.toUtf8();
    const QByteArray signature = m_faceSignInfo.signature.toUtf8();
    const QByteArray taskId = m_faceSignInfo.taskId.toUtf8();
    const QByteArray orgId = m_faceSignInfo.orgId.toUtf8();
    const quint64 serial = ++m_faceCheckSerial;
    if (zv)
        connect(zv, &CZVSdkManager::sigAboutToRelease, this, &CCallController::finishEngineTasks,
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
    if (bStart && m_bStartFaceSign) {
        if (!zv)
            return;
        // The check-in status follows the engine's answer, not the request: a refused configuration leaves
        // the call where it was.
        QPointer<CCallController> self(this);
        QtConcurrent::run(&m_faceCheckQueue, [=]() {
            const bool accepted =
                zv->configureFaceCheck(host.constData(), port, secretId.constData(), signature.constData(),
                                       taskId.constData(), orgId.constData(), true);
            QMetaObject::invokeMethod(
                self.data(),
                [self, accepted, serial]() {
                    if (self)
                        self->onFaceCheckConfigured(accepted, serial);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    if (zv) {
        QtConcurrent::run(&m_faceCheckQueue, [=]() {
            zv->configureFaceCheck(host.constData(), port, secretId.constData(), signature.constData(),
                                   taskId.constData(), orgId.constData(), false);
        });
    }
    if (m_callStatus == enums::FaceCheckIn) {
        setCallStatus(m_preCallStatus);
        if (zv)
            zv->notifyLayoutIndication();
        emit sigOnAttendenceFaceCheckIn(false);
    }
}

void CCallController::onFaceCheckConfigured(bool bAccepted, quint64 serial)
{
    qInfo() << "face check accepted:" << bAccepted;
    // A start answered after a later stop or start no longer speaks for the engine's state.
    if (serial != m_faceCheckSerial || !bAccepted || !m_bStartFaceSign)
        return;
    setCallStatus(enums::FaceCheckIn);
}

QList<CFaceDetectInfo> CCallController::getFaceDetectResults() const
{
    QReadLocker locker(&m_faceDetectLock);
    return m_faceDetectResults;
}

QByteArray CCallController::getCheckListData() const
{
    qInfo() << "zv_app::models::CCallController::getCheckListData";
    return m_checkListData;
}

void CCallController::slotFaceDetectData(std::string data, int len)
{
    Q_UNUSED(len)
    {
        QWriteLocker locker(&m_faceDetectLock);
        m_faceDetectResults.clear();
    }
    if (!m_bStartFaceSign) {
        qInfo() << "return when m_bStartFaceSign == false";
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(data.c_str()), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qInfo() << "Failed to parse info json";
        return;
    }
    const QJsonArray users = doc.object().value(QStringLiteral("user_list")).toArray();
    for (const QJsonValue &value : users) {
        if (!value.isObject())
            continue;
        const QJsonObject user = value.toObject();
        auto textOf = [&user](const char *name) { return user.value(QLatin1String(name)).toString().trimmed(); };
        CFaceDetectInfo face;
        face.left = user.value(QStringLiteral("left")).toInt();
        face.top = user.value(QStringLiteral("top")).toInt();
        face.width = user.value(QStringLiteral("width")).toInt();
        face.height = user.value(QStringLiteral("height")).toInt();
        face.name = textOf("name");
        face.userId = textOf("userId");
        face.dept = textOf("dept");
        face.email = textOf("email");
        face.tel = textOf("tel");
        face.position = textOf("position");
        face.deviceId = textOf("deviceId");
        face.orgId = textOf("orgId");
        face.signInDevice = textOf("signInDevice");
        QWriteLocker locker(&m_faceDetectLock);
        m_faceDetectResults.append(CFaceDetectInfo(face));
    }
}

void CCallController::slotFaceCheckInDeivceList(std::string data, int len)
{
    Q_UNUSED(len)
    qInfo() << "zv_app::models::CCallController::slotFaceCheckInDeivceList";
    m_checkListData.clear();
    if (!m_bStartFaceSign) {
        qInfo() << "return when m_bStartFaceSign == false";
        return;
    }
    m_checkListData = QByteArray(data.c_str());
    emit sigFaceCheckInDeivceList();
}

// ---------------------------------------------------------------------------------------------------------------
// Peer image

void CCallController::setP2pImage(const QString &qstrUrl)
{
    qInfo() << "url:" << helpers::CArgumentRedactor::redact(qstrUrl);
    m_p2pImgPath.clear();
    emit signal_downloadFinished();
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (config && QFile::exists(config->getP2PHeadImagePath()))
        QFile::remove(config->getP2PHeadImagePath());
    if (m_pP2pImageReply) {
        // Only the newest request may write the picture.
        QNetworkReply *old = m_pP2pImageReply;
        m_pP2pImageReply = nullptr;
        old->abort();
    }
    const QUrl url(qstrUrl);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning() << "Refused peer image url scheme:" << scheme;
        emit signal_downloadFinished();
        return;
    }
    QNetworkRequest request(url);
    request.setMaximumRedirectsAllowed(0);
    m_pP2pImageReply = m_networkAccessManager.get(request);
    QNetworkReply *reply = m_pP2pImageReply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxP2pImageBytes || total > kMaxP2pImageBytes) {
            qWarning() << "peer image too large";
            reply->abort();
        }
    });
}

void CCallController::onSlotP2pImageReplyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_pP2pImageReply) {
        // Superseded by a newer request, or aborted: nothing to write.
        return;
    }
    m_pP2pImageReply = nullptr;
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (reply->error() != QNetworkReply::NoError) {
        qInfo() << "Error:" << reply->errorString();
    } else if (config) {
        const QByteArray body = reply->read(kMaxP2pImageBytes + 1);
        if (body.size() > kMaxP2pImageBytes) {
            qWarning() << "peer image too large";
        } else {
            // Written whole, replacing any earlier picture.
            QSaveFile file(config->getP2PHeadImagePath());
            if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit() && !body.isEmpty())
                m_p2pImgPath = config->getP2PHeadImagePath();
        }
    }
    qInfo() << "m_p2pImgPath:" << m_p2pImgPath;
    emit signal_downloadFinished();
}

} // namespace models
} // namespace zv_app
