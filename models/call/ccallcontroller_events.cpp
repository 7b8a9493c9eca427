// The conference events the engine reports: the call's connection and end, the join indication, transfers,
// roles, sharing, the site name style, the common information messages and the waiting-room backgrounds.
#include "models/call/ccallcontroller.h"
#include "models/call/ccallcontroller_p.h"

#include "helpers/cargumentredactor.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv_app {
namespace models {

using helpers::CUserConfigUtils;
using namespace callcontroller_detail;

// ---------------------------------------------------------------------------------------------------------------
// Conference events

void CCallController::slotOnCallConnected(zv::engine::ZVCallInfo info)
{
    qInfo() << "confId:" << text(info.confId);
    // The whole event is kept, and the fields that other methods read or change on their own, such
    // as the role and the site name style, are copied out beside it.
    m_callInfo = info;
    m_confRole = info.conferenceRole;
    m_siteNameStyle = info.siteNameStyle;
    m_qstrConfId = text(info.confId);
    setConfNumber(text(info.conference_number));
    // A new connection starts without content, so whatever the previous call left in the stream
    // record is dropped before the call status changes.
    setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    // Type 2 sets only the call type and leaves the call status alone. Type 1 stops at
    // P2pConnecting, and slotOnCallPeerConnected moves it on to Connected once the other side is
    // there. Other types go straight to Connected or OnHold.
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

// Completes the P2pConnecting step begun in slotOnCallConnected. The conference ID and site name
// style set there are left as they are, and the hold flag plays no part here.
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
    // A refused password is not treated as the end of the call: the status is not set to Ended and
    // the login stays, so the user can be asked again. The flag records that a prompt is open, and
    // the next join indication goes through hidePasswordPromptIfShown.
    if (info.err.type == 3 && info.err.code == 2015) {
        qInfo() << "Invalid password";
        m_bPasswordPromptShown = true;
        emit sigShowPasswordPrompt();
        if (isEmbedded())
            emit sigBringInputPdWidgetTop();
    } else {
        setCallStatus(enums::Ended);
        CLoginManager *login = CLoginManager::instance();
        // An anonymous login, finished or still under way, is given up when the call ends. Other
        // login states are left alone.
        if (login->getLoginStatus() == enums::AnonymousLoggedIn || login->getLoginStatus() == enums::AnonymousLoggingIn)
            login->setLoginStatus(enums::NotLogin);
    }
    // From here on the cleanup runs for both branches, so a refused password also clears the
    // content, the messaging session, the face check and the background.
    setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    // The messaging session leaves with the call (and drops its whiteboard engine).
    CELoginManager::instance()->logout();
    // Clearing the flag first makes onFaceCheckConfigured drop a start whose answer is still on
    // its way. The call below then empties the stored results and queues the engine's stop.
    m_bStartFaceSign = false;
    configureFaceCheck(false);
    clearWaitingRoomBackground();
}

void CCallController::slotOnJoinConferenceIndication(zv::engine::ZVCallInfo info)
{
    qInfo() << "zv_app::models::CCallController::slotOnJoinConferenceIndication, action:" << info.svcCallAction
            << ", type:" << info.svcCallType;
    // Only an idle, ended or ringing controller takes an indication. In any other status,
    // Connected for instance, both invitations and cancellations are ignored before any member is
    // changed.
    if (m_callStatus != enums::Idle && m_callStatus != enums::Ended && m_callStatus != enums::IncomingCall &&
        m_callStatus != enums::IncomingInvitation) {
        qInfo() << "Received JoinConferenceIndication, but CallStatus is invalid:" << int(m_callStatus);
        return;
    }
    hidePasswordPromptIfShown();
    m_callInfo = info;
    m_confRole = info.conferenceRole;
    // Action 1 is an incoming invitation and action 2 withdraws one. Other actions are only
    // logged, though the call info and role above have already been taken over.
    if (info.svcCallAction == 1) {
        if (IWindowManagerHooks *windows = IWindowManagerHooks::installed())
            windows->closeAllModalDialogs();
        setMicAndCameraStatus();
        setConfNumber(text(info.conference_number));
        // The password goes through the redactor because the log must not hold it in plain text.
        qInfo() << "setConfPassword" << helpers::CArgumentRedactor::mask(text(info.password));
        m_qstrConfPassword = text(info.password);
        if (info.svcCallType == 1)
            setCallType(1);
        CUserConfigUtils *config = CUserConfigUtils::instance();
        // Auto answer returns before the status and signal below, so no incoming call is
        // announced. It relies on the password stored above, which is passed on to joinConf.
        if (config && config->getAutoAnswer()) {
            qInfo() << "Auto answer the dial in conf";
            joinConf(text(info.conference_number), CLoginManager::instance()->getDisplayName(), m_qstrConfPassword, 0,
                     1);
            return;
        }
        // Type 1 rings as IncomingCall, any other type as IncomingInvitation. A later cancellation
        // accepts either of them.
        setCallStatus(info.svcCallType == 1 ? enums::IncomingCall : enums::IncomingInvitation);
        emit sigJoinConferenceIndication(info);
        return;
    }
    if (info.svcCallAction == 2) {
        // The check at the top also lets Idle and Ended through, where there is no ringing call to
        // withdraw, so a cancellation is then only logged.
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

// Handles a transfer in two events that depend on each other: state 0 records what was being sent
// and whether video was active, and state 1 uses those records to bring the content and audio mode
// back. Other states only update the conference number.
void CCallController::slotOnTransferInfo(zv::engine::ZVTransferInfo info)
{
    setConfNumber(text(info.conference_number));
    if (info.states == 0) {
        // This has to be read at the start, because a connect event before the end of the transfer
        // resets the content status to None.
        m_Transferstatus = getContentStreamStatus();
        CZVSdkManager *zv = CZVSdkManager::instance();
        // Without an engine this counts as no video, so the closing event will ask for audio mode.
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
            // The old stream is stopped without resetting the status, since the same kind of
            // content is to be sent again.
            stopCurrentContent(false);
            // Tests the bit with value 2 in the modes reported by the last content event. A
            // supported mode of 3 passes, since 3 & 2 is 2, while a mode of 1 gives 0 and only the
            // warning is logged.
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
                // The source kept from the earlier sharing must be set before sendContent, which
                // is given no source of its own.
                zv->setLocalContentSource(m_contentSourceInfo);
                zv->sendContent();
            }
        }
    }
    qInfo() << "m_TransfermodeType: " << m_TransfermodeType;
    // Runs for every transfer type in state 1. A zero recorded at the start means the call had no
    // active video, and listeners are told to return to audio mode.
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
    // The reported name fills in only a title that is empty or all spaces, so a title already set
    // is kept.
    if (m_qstrConfTitle.trimmed().isEmpty()) {
        m_qstrConfTitle = text(confInfo.confName.value);
        titleJustSet = true;
    }
    const QString numericId = text(confInfo.numericId.value);
    bool known = false;
    // Looks for the number among the saved conferences. Without a user configuration nothing is
    // found and the number counts as new.
    if (CUserConfigUtils *config = CUserConfigUtils::instance()) {
        for (const auto &entry : config->getConferenceIds())
            known = known || entry.first == numericId;
    }
    // A new number outside call type 2 is saved together with the title. Otherwise the title is
    // saved only if it was just filled in: a listed number with a blank title saves the title
    // alone, and one with a title already set saves nothing.
    if (!known && m_callType != 2) {
        // The save methods take no arguments, so the member has to be set before they are called.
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
    // Zero and negative values are stored too, but listeners hear only of a positive remainder.
    m_iRemainMinutes = remain;
    if (remain > 0)
        emit sigConferenceRemainMinutes();
}

void CCallController::slotOnCommonInfo(zv::engine::ZVCommonInfo info)
{
    const QString infoText = text(info.info);
    // Searched for in the raw text before any parsing, so this notice works whether or not the
    // message is JSON.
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
    // The notification member is a string that itself holds JSON, so it needs a second parse. On
    // failure ok is false and the returned object is empty; callers must test ok before using the
    // members.
    auto notification = [&object](bool &ok) {
        QJsonParseError notificationError;
        const QJsonDocument inner = QJsonDocument::fromJson(
            object.value(QStringLiteral("notification")).toString().trimmed().toUtf8(), &notificationError);
        ok = notificationError.error == QJsonParseError::NoError && inner.isObject();
        if (!ok)
            qInfo() << "Failed to parse notification info json";
        return inner.object();
    };
    // The type is matched by containing the keyword, not by equality, and the first match wins.
    if (type.contains(QLatin1String("start_face_sign"))) {
        m_bStartFaceSign = true;
        bool ok = false;
        const QJsonObject task = notification(ok);
        if (ok) {
            auto member = [&task](const char *name) { return task.value(QLatin1String(name)).toString().trimmed(); };
            // configureFaceCheck later reads the server, secret ID, signature, task ID and
            // organisation ID from this record. The port stays text here and becomes a number
            // there.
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
        // This only announces the check-in. The engine starts with configureFaceCheck(true), which
        // also needs the flag set above.
        emit sigOnAttendenceFaceCheckIn(true);
    } else if (type.contains(QLatin1String("stop_face_sign"))) {
        m_bStartFaceSign = false;
        configureFaceCheck(false);
        emit sigOnAttendenceFaceCheckIn(false);
    } else if (type.contains(QLatin1String("upload_log"))) {
        // Cleared first so that a notification that cannot be parsed does not leave the name from
        // an earlier request. The upload starts in either case.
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
    // A repeated image is not announced again, but an empty one always is. Sending the same
    // picture twice emits one signal, while clearing twice emits two.
    if (image.isEmpty() || image != m_qstrWaitingRoomBackground) {
        m_qstrWaitingRoomBackground = image;
        emit sigOnWaitingRoomBackgrounds();
    }
}

void CCallController::clearWaitingRoomBackground()
{
    // Goes through the slot with empty images so that listeners are told of the removal in the
    // same way as of a new picture.
    slotWaitingRoomBackgrounds(std::string(), std::string());
}

} // namespace models
} // namespace zv_app
