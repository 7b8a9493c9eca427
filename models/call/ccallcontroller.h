#pragma once

#include "models/call/callstatus.h"
#include "models/call/ccontentstreaminfo.h"
#include "models/call/cfacedetectinfo.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvenums.h"
#include "zvsdk/zvmediarecords.h"
#include "models/engine/enginetext.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QReadWriteLock>
#include <QThreadPool>
#include <QString>
#include <QVector>

#include <string>

class QNetworkReply;
class QThread;

namespace zv_app {
namespace models {

// The face-sign task a server announces for a check-in.
struct CFaceSignInfo
{
    QString secretId;
    QString signature;
    QString serverAddress;
    QString serverPort;
    QString taskId;
    QString taskMode;
    QString orgId;
    QString externalId;
    QString createAt;
    QString name;
};

// The call state machine: turns join, start, answer and leave requests and the engine's conference events into
// the call status, which the windows follow, and keeps the facts of the current conference.
class CCallController : public QObject
{
    Q_OBJECT
public:
    static CCallController *instance();

    // Connects to the engine manager's conference events; GUI thread, once the manager exists.
    void initConnect();

    // ---- call status ----
    enums::CallStatus getCallStatus() const { return m_callStatus; }
    enums::CallStatus getPreCallStatus() const { return m_preCallStatus; }
    void setCallStatus(enums::CallStatus status);
    // In a conference: statuses 3 to 7 and 9 to 11.
    bool isInConference() const;
    static bool isInConferenceStatus(int status);
    // Whether the status marks the conference as running in the user configuration: 1 to 7, 9 and 11.
    static bool isConfRunningStatus(int status);
    int getCallType() const { return m_callType; }
    int getPreCallType() const { return m_preCallType; }
    void setCallType(int callType);

    // ---- facts of the current call ----
    QString getDisplayName() const { return m_qstrDisplayName; }
    QString getConfNumber() const { return m_qstrConfNumber; }
    void setConfNumber(const QString &qstrConfNumber);
    QString getConfTitle() const { return m_qstrConfTitle; }
    QString getConfPassword() const { return m_qstrConfPassword; }
    QString getJoinConfNumber() const { return m_qstrJoinConfNumber; }
    QString getP2pName() const { return m_qstrP2pName; }
    void setP2pName(const QString &qstrName);
    QString getP2pImgPath() const { return m_p2pImgPath; }
    QString getParticipantNumber() const { return m_qstrParticipantNumber; }
    QString getParticipantHoldNumber() const { return m_qstrParticipantHoldNumber; }
    QString getVoteId() const { return m_qstrVoteId; }
    void setVoteId(const QString &voteId) { m_qstrVoteId = voteId; }
    zv::engine::ZVCallInfo getCallInfo() const { return m_callInfo; }
    QString getConfId() const { return m_qstrConfId; }
    void setConfId(const QString &confId) { m_qstrConfId = confId; }
    bool getWhiteList() const { return m_bWhiteList; }
    bool getAudioModeFlag() const { return m_bAudioModeFlag; }
    void setAudioModeFlag(bool bAudioMode);
    zv::engine::ZVContentSourceInfo getContentSourceInfo() const { return m_contentSourceInfo; }
    void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &info) { m_contentSourceInfo = info; }
    int getConfRole() const { return int(m_confRole); }
    int getConferenceRole() const { return int(m_confRole); }
    // The engine's call kind of the current call (kWebinarConferenceKind for a webinar).
    int getConferenceKind() const
    {
        return m_callStatus == enums::Idle || m_callStatus == enums::Ended ? 0 : m_callInfo.conferenceKind;
    }
    // The conference kind of a webinar, and the role there of an attendee (a panellist's is 0).
    static constexpr int kWebinarConferenceKind = 7;
    static constexpr int kWebinarAttendeeRole = 1;
    bool isWebinar() const { return getConferenceKind() == kWebinarConferenceKind; }
    bool isWebinarAttendee() const { return isWebinar() && getConferenceRole() == kWebinarAttendeeRole; }
    zv::engine::ZVSiteNameStyle getSiteNameStyle() const { return m_siteNameStyle; }
    zv::engine::ZVConferenceSharingInfo getConferenceSharingInfo() const { return m_conferenceSharingInfo; }
    // The meeting's time range ("2023-07-17 15:26 - 23:26") as the engine's latest sharing information gives it.
    QString getConfTimeRangeText() const { return models::engineText(m_conferenceSharingInfo.confTime.value); }
    bool isConferenceLocked() const { return m_bConferenceLocked; }
    int getRemainMinutes() const { return m_iRemainMinutes; }
    zv::engine::ZVAudioVolumeInfo getAudioVolumeInfo() const { return m_audioVolumeInfo; }
    QString getUploadLogFromUser() const { return m_qstrUploadLogFromUser; }
    QString getWaitingRoomBackground() const { return m_qstrWaitingRoomBackground; }
    QString getLocationServer() const { return m_qstrLocationServer; }
    int getLocationPort() const { return m_iLocationPort; }

    // ---- media and images ----
    void setMicAndCameraStatus();
    bool enableMic(bool bEnable);
    bool enableCamera(bool bEnable);
    bool micEnabled();
    bool cameraEnabled();
    bool isConferenceHoster();
    void repaintVideo();
    static QString getDefaultBackgroundPath();
    static QString getDefaultUserAvatarPath();
    static QString getRingtonePath();
    void setLoggedInUserImage();
    void setAnonymousUserImage();
    void saveCurrentConfNumber2Config();
    void saveCurrentConfTitle2Config();

    // ---- requests ----
    void joinConf(const QString &qstrConfNumber, const QString &qstrDisplayName, const QString &qstrPassword,
                  int callType, int confNameType);
    void joinConfWithLocation(const QString &qstrLocationServer, int iPort, const QString &qstrConfNumber,
                              const QString &qstrDisplayName, const QString &qstrPassword, int confNameType);
    void launchConf(const QString &qstrConfNumber, const QString &qstrDisplayName, int callType, int confNameType);
    void leaveConf();
    void terminateConference();
    void acceptCommingCall();
    void declineIncommingCall(const QString &qstrCallId);
    // The running join/start and leave/end threads, or null.
    QThread *launchConfThread() const { return m_pLaunchConfThread; }
    QThread *leaveConfThread() const { return m_pLeaveConfThread; }
    // Waits until no join, start, leave or end thread runs; the exit calls it before the engine goes away.
    void waitForRequestThreads();
    // Whether the meeting-password prompt is up (the window manager shows it on sigShowPasswordPrompt).
    bool isPasswordPromptShown() const { return m_bPasswordPromptShown; }

    // ---- video windows, content streams, face check-in ----
    bool setLocalVideoWindow(void *window);
    bool setRemoteContentWindow(void *window);
    bool setRemoteVideoWindow(const QVector<void *> &windows);
    void setMaxRecvVideo(unsigned int num);
    unsigned int getGalleryMaxStreams() const { return m_iGalleryMaxStreams; }
    unsigned int getSpeakerMaxStreams() const { return m_iSpeakerMaxStreams; }
    void setContentStreamStatus(int status, const QByteArray &senderName, uint64_t senderDeviceId);
    int getContentStreamStatus() const { return m_contentStreamInfo.getCurrentStatus(); }
    structs::CContentStreamInfo getContentStreamInfo() const { return m_contentStreamInfo; }
    void stopCurrentContent(bool resetStatus);
    int getContentMode() const { return m_iContentMode; }
    int getContentSupportedMode() const { return m_iContentSupportedMode; }
    void configureFaceCheck(bool bStart);
    QList<CFaceDetectInfo> getFaceDetectResults() const;
    QByteArray getCheckListData() const;
    bool getStartFaceSign() const { return m_bStartFaceSign; }
    CFaceSignInfo getFaceSignInfo() const { return m_faceSignInfo; }
    void setP2pImage(const QString &qstrUrl);
    // Peer pictures larger than this are refused.
    static constexpr qint64 kMaxP2pImageBytes = 8 * 1024 * 1024;

signals:
    void sigCallStatusChanged(enums::CallStatus callStatus);
    void sigConfNumberChanged(QString &qstrConfNumber);
    void sigContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo);
    void sigJoinConferenceIndication(zv::engine::ZVCallInfo info);
    void sigWaitQueue(int queueSize);
    void sigCallPeerConnected();
    void sigHosterInfo(zv::engine::ZVHosterInfo info);
    void sig_TransferAudioMode();
    void signal_downloadFinished();
    void sigContentSenderNameChanged(QString qstrSenderName);
    void sigConferenceRoleChanged();
    void sigAudioVolumeInfoChanged();
    void sigOnConferenceSharingInfo();
    void sigShowWaiting();
    void sigHideWaiting();
    void sigSiteNameStyleChanged();
    void sigConferenceLockChanged();
    void sigConferenceRemainMinutes();
    void sigBringInputPdWidgetTop();
    void sigOnAttendenceFaceCheckIn(bool bStart);
    void sigFaceCheckInDeivceList();
    void sigOnConfListChanged();
    void sigOnWaitingRoomBackgrounds();
    // The meeting-password prompt is to be shown or hidden.
    void sigShowPasswordPrompt();
    void sigHidePasswordPrompt();

public slots:
    void slotOnCallConnected(zv::engine::ZVCallInfo info);
    void slotOnCallPeerConnected(zv::engine::ZVCallInfo info);
    void slotOnCallEnd(zv::engine::ZVCallInfo info);
    void slotOnContent(zv::engine::ZVContentInfo info);
    void slotOnJoinConferenceIndication(zv::engine::ZVCallInfo info);
    void slotOnWaitQueue(int queueSize);
    void slotOnParticipant(int number);
    void slotOnParticipantHold(int number);
    void slotOnVoteInvitation(QString voteId);
    void slotOnTransferInfo(zv::engine::ZVTransferInfo info);
    void slotWhiteListConfig(zv::engine::ZVWhiteListConfig config);
    void slotHosterInfo(zv::engine::ZVHosterInfo info);
    void slotConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE role);
    void slotAudioVolumeIndication(zv::engine::ZVAudioVolumeInfo info);
    void slotOnConferenceSharingInfo(zv::engine::ZVConferenceSharingInfo confInfo);
    void slotSiteNameStyle(zv::engine::ZVSiteNameStyle style);
    void slotConferenceLocked(bool locked);
    void slotConferenceRemainMinutes(int remain);
    void slotOnCommonInfo(zv::engine::ZVCommonInfo info);
    void slotFaceDetectData(std::string data, int len);
    void slotFaceCheckInDeivceList(std::string data, int len);
    void slotWaitingRoomBackgrounds(std::string landscape, std::string portrait);
    void slotOnTransferConference(std::string conference_number);
    // The meeting-password prompt's buttons.
    void slotOnPdCloseBtn();
    void slotOnpdSureBtn(QString qstrPassword);
    void onSlotP2pImageReplyFinished(QNetworkReply *reply);

private:
    CCallController();
    ~CCallController() override;

    Q_INVOKABLE void onJoinConfEnd(bool bJoinConfOk);
    Q_INVOKABLE void onJoinConfFailed();
    Q_INVOKABLE void onLeaveConfEnd();

    void playSound();
    void stopSound();
    // True when the update check stops the request (never in embedding mode).
    bool updateGateStops();
    void hidePasswordPromptIfShown();
    // Splits "number*password"; returns the number and sets qstrPassword when there is a star.
    static QString splitNumberAndPassword(const QString &qstrNumber, QString &qstrPassword);
    bool refuseWhileJoinRuns(const char *request);
    void startJoinThread(const QByteArray &number, int nameType, const QString &displayName, const QByteArray &password,
                         int callType);
    void startLocationJoinThread(const QByteArray &server, int port, const QByteArray &number, int nameType,
                                 const QString &displayName, const QByteArray &password);
    void startLeaveThread(bool bTerminate);
    void clearWaitingRoomBackground();
    // The engine's answer to a started face check-in; `serial` names the request it answers.
    void onFaceCheckConfigured(bool bAccepted, quint64 serial);
    // Face-check requests run on their own queue and call the engine manager: it waits for them before it goes.
    void finishEngineTasks();

    enums::CallStatus m_callStatus = enums::Idle;
    enums::CallStatus m_preCallStatus = enums::Idle;
    int m_callType = 0;
    int m_preCallType = 0;
    QString m_qstrDisplayName;
    QString m_qstrConfNumber;
    QString m_qstrConfTitle;
    QString m_qstrConfPassword;
    QString m_qstrP2pName;
    QString m_p2pImgPath;
    QString m_qstrParticipantNumber;
    QString m_qstrParticipantHoldNumber;
    QString m_qstrJoinConfNumber;
    QString m_qstrVoteId;
    zv::engine::ZVCallInfo m_callInfo;
    structs::CContentStreamInfo m_contentStreamInfo;
    QString m_qstrLocationServer;
    int m_iLocationPort = 0;
    QString m_qstrConfId;
    bool m_bWhiteList = false;
    bool m_bAudioModeFlag = false;
    int m_Transferstatus = 0;
    int m_TransfermodeType = 0;
    zv::engine::ZVContentSourceInfo m_contentSourceInfo;
    int m_iContentSupportedMode = 0;
    int m_iContentMode = 0;
    zv::engine::ZV_CONFERENCE_ROLE m_confRole = static_cast<zv::engine::ZV_CONFERENCE_ROLE>(0);
    zv::engine::ZVSiteNameStyle m_siteNameStyle;
    zv::engine::ZVConferenceSharingInfo m_conferenceSharingInfo;
    bool m_bConferenceLocked = false;
    int m_iRemainMinutes = 0;
    zv::engine::ZVAudioVolumeInfo m_audioVolumeInfo;
    bool m_bStartFaceSign = false;
    CFaceSignInfo m_faceSignInfo;
    QList<CFaceDetectInfo> m_faceDetectResults;
    mutable QReadWriteLock m_faceDetectLock;
    // Face check-in starts and stops reach the engine one at a time and in the order asked; only the answer to
    // the latest request changes the call's status.
    QThreadPool m_faceCheckQueue;
    quint64 m_faceCheckSerial = 0;
    QByteArray m_checkListData;
    QString m_qstrUploadLogFromUser;
    QString m_qstrWaitingRoomBackground;
    QThread *m_pLaunchConfThread = nullptr;
    QThread *m_pLeaveConfThread = nullptr;
    unsigned int m_iGalleryMaxStreams = 0;
    unsigned int m_iSpeakerMaxStreams = 0;
    QNetworkAccessManager m_networkAccessManager;
    QNetworkReply *m_pP2pImageReply = nullptr;
    bool m_bPasswordPromptShown = false;
};

} // namespace models
} // namespace zv_app
