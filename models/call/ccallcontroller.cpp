/*
 * Moves the call from state to state and keeps the configuration, the ringtone and the listeners
 * in step with it. Engine events enter through the connections made in initConnect().
 * setCallStatus() is the central step: it records the state, clears facts of a finished call,
 * updates the configuration, rings or falls silent, and then tells the listeners. It reads the
 * call type and conference number, so these have to be set before the status. The peer picture has
 * its own path, from setP2pImage() to onSlotP2pImageReplyFinished(), linked by the pointer to the
 * current reply.
 */
#include "models/call/ccallcontroller.h"

#include "helpers/cargumentredactor.h"
#include "helpers/cuserconfigutils.h"
#include "helpers/cworkerthreads.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QThread>
#include <QUrl>

namespace zv_app {
namespace models {

using helpers::CUserConfigUtils;

CCallController *CCallController::instance()
{
    static CCallController s_instance;
    return &s_instance;
}

CCallController::CCallController()
{
    // Queued connections copy their arguments and need these types registered under the names used
    // in the signals.
    qRegisterMetaType<enums::CallStatus>("enums::CallStatus");
    qRegisterMetaType<structs::CContentStreamInfo>("structs::CContentStreamInfo");
    m_contentSourceInfo = zv::engine::ZVContentSourceInfo();
    m_audioVolumeInfo.is_remote = false;
    m_audioVolumeInfo.volume = -20;
    // One thread turns the pool into a queue; with two, a stop could overtake the start requested
    // before it.
    m_faceCheckQueue.setMaxThreadCount(1);
    // Connected once to the manager instead of to each reply, so replaced and aborted requests
    // also reach the slot, which deletes them.
    connect(&m_networkAccessManager, &QNetworkAccessManager::finished, this,
            &CCallController::onSlotP2pImageReplyFinished);
}

CCallController::~CCallController()
{
    helpers::CWorkerThreads::releaseWithOwner(m_pLaunchConfThread);
    helpers::CWorkerThreads::releaseWithOwner(m_pLeaveConfThread);
    qInfo() << "done";
}

void CCallController::finishEngineTasks()
{
    // Blocks without a time limit until the queued and running face-check tasks have finished.
    m_faceCheckQueue.waitForDone();
}

void CCallController::initConnect()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Without a manager nothing is set up, not even the login model's join handler below, so a
    // later call has to do it.
    if (!zv)
        return;
    // Lets initConnect() run again without doubling the connections, which would make each slot
    // run twice per event. Qt supports this only for member functions, not for lambdas.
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
            // The images are handed over before the join begins, so a picture set for a logged-in
            // user is replaced first.
            setAnonymousUserImage();
            joinConfWithLocation(qstrServer, iPort, qstrConfNumber, qstrDisplayName, qstrPassword, iNameType);
        });
}

// ---------------------------------------------------------------------------------------------------------------
// Call status

bool CCallController::isInConferenceStatus(int status)
{
    // Leaves out Joining (1) and Calling (2), where the request is still under way, as well as
    // Idle and Ended.
    return (status >= 3 && status <= 7) || (status >= 9 && status <= 11);
}

bool CCallController::isConfRunningStatus(int status)
{
    // Differs from isInConferenceStatus() at both ends: Joining and Calling count here,
    // WaitingQueue (10) does not. Entering the waiting queue therefore clears the running mark in
    // the configuration although isInConference() is true.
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
    // After a repeated status the previous and current values are equal: Connected set twice
    // leaves both at 5.
    m_callStatus = status;
    if (status == enums::Idle || status == enums::Ended) {
        // setCallType() moves the old type to m_preCallType, so listeners can still ask what kind
        // of call ended. A type 1 call that goes to Ended leaves 1 there; going on to Idle
        // overwrites it with 0.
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
            // The running id is the conference number, not m_qstrConfId, so setConfNumber() has to
            // come before the status change for the right one to be stored.
            config->setRunningConfId(m_qstrConfNumber);
        } else {
            config->setIsConfRunning(false);
            config->setRunningConfId(QString());
        }
    }
    // P2pConnecting rings only for call type 1. The ringing states return early because the common
    // path below would stop the sound just started.
    const bool rings = status == enums::IncomingCall || status == enums::IncomingInvitation ||
                       (status == enums::P2pConnecting && m_callType == 1);
    if (rings) {
        playSound();
        saveCurrentConfNumber2Config();
        emit sigCallStatusChanged(status);
        return;
    }
    // Leaving a ringing state for any other, Ended included, silences the ringtone here.
    stopSound();
    // Saved when the attempt begins, so the number is in the history even if the join fails later.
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
    // Built on the first call and reused afterwards, so the application object must exist by then.
    // The two image paths below work the same way.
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
    // Stopping first makes a repeated ringing status start the ringtone afresh.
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

// Keeps the history newest first, without duplicates and at most five long. With A, B, C, D, E
// stored, joining C gives C, A, B, D, E, and joining F gives F, A, B, C, D.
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
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (int i = ids.size() - 1; i >= 0; --i) {
        if (ids.at(i).first == m_qstrConfNumber)
            ids.removeAt(i);
    }
    // The title starts empty, even for a number that had one, until saveCurrentConfTitle2Config()
    // fills it in.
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
    // Only the front entry may take the title, so the number has to be saved first. If another
    // conference is at the front, nothing is changed.
    if (!ids.isEmpty() && ids.first().first == m_qstrConfNumber) {
        ids.first().second = m_qstrConfTitle;
        // ids is a local copy; the title reaches the configuration only through this call.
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
    // The microphone follows the user's setting alone, while the camera also needs the account's
    // permission: with cameraEnabled false it stays off whatever the setting says.
    const bool cameraAllowed = CLoginManager::instance()->getLoginUserInfo().featureSupport.cameraEnabled;
    enableCamera(!config->getDisableCameraOnJoinConfInGeneral() && cameraAllowed);
}

bool CCallController::enableMic(bool bEnable)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    // False means either that the engine manager reported failure or that there is no manager; the
    // wrappers below answer the same way.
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
    // The stored header image is used only when the download succeeded and a configuration exists;
    // otherwise the default picture stands in.
    const QString avatar = downloaded && config ? config->getHeaderImagePath() : getDefaultUserAvatarPath();
    // The temporary byte arrays live until the call returns, so the two pointers are valid only
    // that long.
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
// Peer image

void CCallController::setP2pImage(const QString &qstrUrl)
{
    qInfo() << "url:" << helpers::CArgumentRedactor::redact(qstrUrl);
    // The path is cleared before the signal, so a listener that reads getP2pImgPath() finds it
    // empty and can let go of the old picture before its file is removed.
    m_p2pImgPath.clear();
    emit signal_downloadFinished();
    CUserConfigUtils *config = CUserConfigUtils::instance();
    if (config && QFile::exists(config->getP2PHeadImagePath()))
        QFile::remove(config->getP2PHeadImagePath());
    if (m_pP2pImageReply) {
        // Only the newest request may write the picture.
        QNetworkReply *old = m_pP2pImageReply;
        // abort() can emit finished at once. With the pointer already null, the slot sees a reply
        // that is not the current one and only deletes it; otherwise it would report the old
        // request's failure as the new result.
        m_pP2pImageReply = nullptr;
        old->abort();
    }
    const QUrl url(qstrUrl);
    const QString scheme = url.scheme().toLower();
    // An empty address is refused here too, after the old picture has been dropped.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning() << "Refused peer image url scheme:" << scheme;
        emit signal_downloadFinished();
        return;
    }
    QNetworkRequest request(url);
    // No redirect is followed, so the scheme checked above is the one used for the fetch.
    request.setMaximumRedirectsAllowed(0);
    m_pP2pImageReply = m_networkAccessManager.get(request);
    QNetworkReply *reply = m_pP2pImageReply;
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 when the server gives no length, so the received count is checked as
        // well. Aborting leaves this the current reply, and the finished slot then takes its error
        // branch.
        if (received > kMaxP2pImageBytes || total > kMaxP2pImageBytes) {
            qWarning() << "peer image too large";
            reply->abort();
        }
    });
}

void CCallController::onSlotP2pImageReplyFinished(QNetworkReply *reply)
{
    // The slot runs inside a signal sent on behalf of the reply, so deletion waits for the event
    // loop.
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
        // Reading one byte past the limit tells a full-size body from an oversized one: 8388608
        // bytes are accepted, 8388609 are refused.
        const QByteArray body = reply->read(kMaxP2pImageBytes + 1);
        if (body.size() > kMaxP2pImageBytes) {
            qWarning() << "peer image too large";
        } else {
            // Written whole, replacing any earlier picture.
            QSaveFile file(config->getP2PHeadImagePath());
            // The path is set only after open, write and commit have succeeded and the body is not
            // empty. QSaveFile replaces the target at commit(), so a short write does not leave
            // half a picture under the final name.
            if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit() && !body.isEmpty())
                m_p2pImgPath = config->getP2PHeadImagePath();
        }
    }
    qInfo() << "m_p2pImgPath:" << m_p2pImgPath;
    // Sent after failures too; listeners tell the outcome by whether getP2pImgPath() is empty.
    emit signal_downloadFinished();
}

} // namespace models
} // namespace zv_app
