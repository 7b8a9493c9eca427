#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "zvsdk/izveventcallback.h"
#include "models/engine/zvsdkeventsignals.h"
#include "zvsdk/zvrecords.h"

namespace zv_app {
namespace models {

// The client's one handler of conference engine events. The engine calls it on its own threads; for each event
// the client uses, it logs, copies the event's data into values that own their memory and emits a signal. The
// manager relays every signal to the GUI thread. It keeps no state and decides nothing; it never calls the
// engine. Two events differ from the plain copy: the peer image address is copied out of the engine's text, and
// the server list is copied out of the engine's collection, which is released at once.
class CZVSdkEventObserver : public QObject, public zv::engine::IZVEventHandler
{
    Q_OBJECT

public:
    CZVSdkEventObserver();
    ~CZVSdkEventObserver() override;
    Q_DISABLE_COPY(CZVSdkEventObserver)

    // The call record as one log text.
    static std::string formatCallInfo(const zv::engine::ZVCallInfo &info);
    // Writes the user line; the token is logged as present or absent only.
    static void outputLog4User(const zv::engine::ZVUserInfo &user);

    void onError(zv::engine::ZVError &err) override;
    void onWarn(zv::engine::ZVWarn &warn) override;
    void onLoginSucceed(zv::engine::ZVUserInfo &user) override;
    void onDownloadUserImageComplete(const char *path) override;
    void onUploadUserImageComplete(const char *path) override;
    void onUserInfo(zv::engine::ZVUserInfo &userinfo) override;
    void onNetworkState(bool reachable) override;
    void onNetworkQuality(float quality_rating) override;
    void onCallConnected(zv::engine::ZVCallInfo &info) override;
    void onCallPeerConnected(zv::engine::ZVCallInfo &info) override;
    void onCallEnd(zv::engine::ZVCallInfo &info) override;
    void onContent(zv::engine::ZVContentInfo &info) override;
    void onMuteSpeakingDetected() override;
    void onDeliverFrame(zv::engine::ZVFrame &frame) override;
    void onMicMuted(int mic_muted, int local_muted, int remote_muted) override;
    void onMicMutedShow(int mic_muted) override;
    void onWaitQueue(int queue_size) override;
    void onUploadFeedback(int number) override;
    void onContentSourceStatusChange(zv::engine::ZVContentSourceStatus &status) override;
    void onVoteInvitation(zv::engine::ZVVoteInfo &info) override;
    void onVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume &vol) override;
    void onDeviceAdded(zv::engine::ZVDevice &device) override;
    void onDeviceRemoved(zv::engine::ZVDevice &device) override;
    void onCurrentDeviceChanged(zv::engine::ZVDevice &device) override;
    void onVideoMutedShow(int video_muted) override;
    void onConferenceInfo(zv::engine::ZVConferenceInfo &info) override;
    void onConferenceSharingInfo(zv::engine::ZVConferenceSharingInfo &info) override;
    void onWhiteListConfig(zv::engine::ZVWhiteListConfig &config) override;
    void onHosterInfo(zv::engine::ZVHosterInfo &info) override;
    void onCommonInfo(zv::engine::ZVCommonInfo &info) override;
    void onAudioOcrText(const char *text, int len, bool bLS, bool is_remote) override;
    void onAudioOcrTrans(const char *text, int len, bool is_remote) override;
    void onConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE role) override;
    void onAudioVolumeIndication(zv::engine::ZVAudioVolumeInfo &info) override;
    void onServerList(zv::engine::IZVServerInfoCollection *servers) override;
    void onSiteNameStyle(zv::engine::ZVSiteNameStyle &style) override;
    void onConferenceLocked(bool locked) override;
    void onConferenceRemainMinutes(int remain) override;
    void onMFWMsg(const char *msg) override;
    void onFaceDetectData(const char *data, int len) override;
    void onNetworkReport(int error_code, const char *report) override;
    void onFaceCheckInDeivceList(const char *list, int len) override;
    void onWaitingRoomBackgrounds(const char *landscape, const char *portrait) override;
    void onRegister(bool registered) override;
    void onWhiteBoardIndication(zv::engine::ZVWhiteBoardInfo &info) override;
    void onLayoutIndication(zv::engine::ZVLayoutIndication &layout) override;
    void onLayoutSiteIndication(zv::engine::ZVSite &site) override;
    void onLayoutSpeakerIndication(zv::engine::ZVLayoutSpeakerIndication &speaker) override;
    void onJoinConferenceIndication(zv::engine::ZVCallInfo &info) override;
    void onConferenceEndIndication(int seconds) override;
    void onRecordingIndication(zv::engine::ZVRecordingInfo &state) override;
    void onMessageOverlay(zv::engine::ZVMessageOverlay &msg) override;
    void onParticipant(int number) override;
    void onParticipantHold(int number) override;
    void onParticipantInfo(zv::engine::ZVParticipantInfo &info) override;
    void onPeerImageUrl(const char *imageUrl) override;
    void onNotifyChatInfo(zv::engine::ZVChatGroupInfo &chatInfo) override;
    void onPageInfo(zv::engine::ZVPageInfo &info) override;
    void onPeopleWatermarkOptions(zv::engine::ZVWatermarkOptions &options) override;
    void onInConfChatOptions(zv::engine::ZVConfChatOptions &options) override;
    void onAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions &options) override;
    void onTransferConference(const char *conference_number) override;
    void onTransferInfo(zv::engine::ZVTransferInfo &transfer_info) override;

signals:
    QV_ZV_ENGINE_EVENTS(QV_ZV_DECLARE_EVENT_SIGNAL)
};

} // namespace models
} // namespace zv_app
