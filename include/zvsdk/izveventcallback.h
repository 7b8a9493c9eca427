#pragma once

// The conference engine's event interfaces.
//
// The engine calls its one registered handler by virtual-table position, so the order, count and
// argument lists below are a binary contract: IZVEventCallBack holds slots 0 to 64, IZVEventHandler
// adds 65 to 95. Neither class has data or a virtual destructor (one would add slots). Every
// callback has an empty body, so a handler overrides only what it needs.
//
// Arguments: records by reference belong to the engine and are valid only during the call; texts are
// engine-owned zero-terminated strings valid only during the call; a list stays valid until its
// receiver calls release().

#include <cstdint>

#include "zvsdk/zvrecords.h"

namespace zv::engine {

class IZVEventCallBack
{
public:
    IZVEventCallBack() = default;
    IZVEventCallBack(const IZVEventCallBack &) = default;
    IZVEventCallBack(IZVEventCallBack &&) = default;
    IZVEventCallBack &operator=(const IZVEventCallBack &) = default;
    IZVEventCallBack &operator=(IZVEventCallBack &&) = default;

    /*  0 */ virtual void onError(ZVError & /*err*/) { }
    /*  1 */ virtual void onWarn(ZVWarn & /*warn*/) { }
    /*  2 */ virtual void onLoginSucceed(ZVUserInfo & /*user*/) { }
    /*  3 */ virtual void onContentPreviewFrame(const unsigned char * /*data*/, int /*len*/) { }
    /*  4 */ virtual void onCallLogUpdated(ZVCallLog & /*log*/) { }
    /*  5 */ virtual void onDownloadUserImageComplete(const char * /*path*/) { }
    /*  6 */ virtual void onUploadUserImageComplete(const char * /*path*/) { }
    /*  7 */ virtual void onUserInfo(ZVUserInfo & /*userinfo*/) { }
    /*  8 */ virtual void onNetworkState(bool /*reachable*/) { }
    /*  9 */ virtual void onCallState(ZVCallInfo & /*info*/) { }
    /* 10 */ virtual void onNetworkQuality(float /*quality_rating*/) { }
    /* 11 */ virtual void onConferenceNotification(ZVConferenceNotification & /*notification*/) { }
    /* 12 */ virtual void onCallConnected(ZVCallInfo & /*info*/) { }
    /* 13 */ virtual void onConntentSourceUpdated(ZVContentSourceInfo & /*info*/) { }
    /* 14 */ virtual void onCallPeerConnected(ZVCallInfo & /*info*/) { }
    /* 15 */ virtual void onCallEnd(ZVCallInfo & /*info*/) { }
    /* 16 */ virtual void onContent(ZVContentInfo & /*info*/) { }
    /* 17 */ virtual void onContentEncodeUpdated(ZVContentEncodeInfo & /*info*/) { }
    /* 18 */ virtual void onLocalNetworkAddress(IZVNetworkAddressCollection * /*addresses*/) { }
    /* 19 */ virtual void onContentRequestKeyFrame() { }
    /* 20 */ virtual void onMuteSpeakingDetected() { }
    /* 21 */ virtual void onPairContentState(ZV_PAIR_CONTENT_STATE /*state*/) { }
    /* 22 */ virtual void onAudioData(int /*type*/, const unsigned char * /*data*/, int /*len*/) { }
    /* 23 */ virtual void onFaceInfo(const char * /*info*/, const char * /*extra*/) { }
    /* 24 */ virtual void onFirstLocalContentFrame(ZVVideoSize /*size*/) { }
    /* 25 */ virtual void onDeliverFrame(ZVFrame & /*frame*/) { }
    /* 26 */ virtual void onMicMuted(int /*mic_muted*/, int /*local_muted*/, int /*remote_muted*/) { }
    /* 27 */ virtual void onMicMutedShow(int /*mic_muted*/) { }
    /* 28 */ virtual void onWaitQueue(int /*queue_size*/) { }
    /* 29 */ virtual void onVidInputStateChanged(int, int, int, int, int) { }
    /* 30 */ virtual void onUploadFeedback(int /*number*/) { }
    /* 31 */ virtual void onContentSourceStatusChange(ZVContentSourceStatus & /*status*/) { }
    /* 32 */ virtual void onVoteInvitation(ZVVoteInfo & /*info*/) { }
    /* 33 */ virtual void onVolume(ZV_DEVICE_TYPE /*type*/, ZVVolume & /*vol*/) { }
    /* 34 */ virtual void onDeviceAdded(ZVDevice & /*device*/) { }
    /* 35 */ virtual void onDeviceRemoved(ZVDevice & /*device*/) { }
    /* 36 */ virtual void onCurrentDeviceChanged(ZVDevice & /*device*/) { }
    /* 37 */ virtual void onVideoMutedShow(int /*video_muted*/) { }
    /* 38 */ virtual void onFirstLocalVideoFrame(ZVVideoSize /*size*/) { }
    /* 39 */ virtual void onFirstRemoteContentFrame(ZVVideoSize /*size*/) { }
    /* 40 */ virtual void onFirstRemoteVideoFrame(const char * /*site*/, ZVVideoSize /*size*/) { }
    /* 41 */ virtual void onRegisterState(ZV_CALL_TYPE /*type*/, ZV_REGISTER_STATE /*state*/) { }
    /* 42 */ virtual void onUKeyChanged(int /*state*/, const char * /*info*/) { }
    /* 43 */ virtual void onConferenceInfo(ZVConferenceInfo & /*info*/) { }
    /* 44 */ virtual void onConferenceSharingInfo(ZVConferenceSharingInfo & /*info*/) { }
    /* 45 */ virtual void onWhiteListConfig(ZVWhiteListConfig & /*config*/) { }
    /* 46 */ virtual void onHosterInfo(ZVHosterInfo & /*info*/) { }
    /* 47 */ virtual void onCommonInfo(ZVCommonInfo & /*info*/) { }
    /* 48 */ virtual void onProvision(bool /*provisioned*/) { }
    /* 49 */ virtual void onAudioOcrText(const char * /*text*/, int /*len*/, bool /*bLS*/, bool /*is_remote*/) { }
    /* 50 */ virtual void onAudioOcrTrans(const char * /*text*/, int /*len*/, bool /*is_remote*/) { }
    /* 51 */ virtual void onConferenceRoleChanged(ZV_CONFERENCE_ROLE /*role*/) { }
    /* 52 */ virtual void onAudioVolumeIndication(ZVAudioVolumeInfo & /*info*/) { }
    /* 53 */ virtual void onServerList(IZVServerInfoCollection * /*servers*/) { }
    /* 54 */ virtual void onSiteNameStyle(ZVSiteNameStyle & /*style*/) { }
    /* 55 */ virtual void onConferenceLocked(bool /*locked*/) { }
    /* 56 */ virtual void onConferenceRemainMinutes(int /*remain*/) { }
    /* 57 */ virtual void onVideoPreviewFrame(const unsigned char * /*data*/, int /*len*/) { }
    /* 58 */ virtual void onMFWMsg(const char * /*msg*/) { }
    /* 59 */ virtual void onFaceDetectData(const char * /*data*/, int /*len*/) { }
    /* 60 */ virtual void onNetworkReport(int /*error_code*/, const char * /*report*/) { }
    /* 61 */ virtual void onFaceCheckInDeivceList(const char * /*list*/, int /*len*/) { }
    /* 62 */ virtual void onWaitingRoomBackgrounds(const char * /*landscape*/, const char * /*portrait*/) { }
    /* 63 */ virtual void onLocalRecord(ZV_LOCAL_RECORD_STATE /*state*/, const char * /*path*/, ZVError & /*err*/) { }
    /* 64 */ virtual void onRegisterInfo(ZVRegisterInfo & /*info*/) { }
};

class IZVEventHandler : public IZVEventCallBack
{
public:
    IZVEventHandler() = default;
    IZVEventHandler(const IZVEventHandler &) = default;
    IZVEventHandler(IZVEventHandler &&) = default;
    IZVEventHandler &operator=(const IZVEventHandler &) = default;
    IZVEventHandler &operator=(IZVEventHandler &&) = default;

    // Same signature as slot 23: overrides it, adds no slot.
    void onFaceInfo(const char * /*info*/, const char * /*extra*/) override { }

    /* 65 */ virtual void onRegister(bool /*registered*/) { }
    /* 66 */ virtual void onWhiteBoardIndication(ZVWhiteBoardInfo & /*info*/) { }
    /* 67 */ virtual void onLayoutIndication(ZVLayoutIndication & /*layout*/) { }
    /* 68 */ virtual void onContentWatermarkOptions(ZVWatermarkOptions & /*options*/) { }
    /* 69 */ virtual void onInteractiveAnnotationOptions(ZVInteractiveAnnotationOptions & /*options*/) { }
    /* 70 */ virtual void onLayoutSiteIndication(ZVSite & /*site*/) { }
    /* 71 */ virtual void onLayoutSpeakerIndication(ZVLayoutSpeakerIndication & /*speaker*/) { }
    /* 72 */ virtual void onJoinConferenceIndication(ZVCallInfo & /*info*/) { }
    /* 73 */ virtual void onConferenceEndIndication(int /*seconds*/) { }
    /* 74 */ virtual void onRecordingIndication(ZVRecordingInfo & /*state*/) { }
    /* 75 */ virtual void onMessageOverlay(ZVMessageOverlay & /*msg*/) { }
    /* 76 */ virtual void onParticipant(int /*number*/) { }
    /* 77 */ virtual void onParticipantHold(int /*number*/) { }
    /* 78 */ virtual void onParticipantInfo(ZVParticipantInfo & /*info*/) { }
    /* 79 */ virtual void onPeerImageUrl(const char * /*imageUrl*/) { }
    /* 80 */ virtual void onUserImage(unsigned long long /*userId*/, const char * /*imageUrl*/) { }
    /* 81 */ virtual void onNotifyChatInfo(ZVChatGroupInfo & /*chatInfo*/) { }
    /* 82 */ virtual void onPageInfo(ZVPageInfo & /*info*/) { }
    /* 83 */ virtual void onNumberOfStandingIndication(ZVNumberOfStandingIndication & /*info*/) { }
    /* 84 */ virtual void onSiteCellInfoIndication(ZVCellSiteInfoIndication & /*info*/) { }
    /* 85 */ virtual void onSiteJoined(ZVSite & /*site*/) { }
    /* 86 */ virtual void onSiteLeft(ZVSite & /*site*/) { }
    /* 87 */ virtual void onSiteNameChanged(ZVSite & /*site*/) { }
    /* 88 */ virtual void onSiteResolutionChanged(ZVSite & /*site*/) { }
    /* 89 */ virtual void onSiteVideoActiveChanged(ZVSite & /*site*/) { }
    /* 90 */ virtual void onPeopleWatermarkOptions(ZVWatermarkOptions & /*options*/) { }
    /* 91 */ virtual void onSiteVideoMuteChanged(ZVSite & /*site*/) { }
    /* 92 */ virtual void onInConfChatOptions(ZVConfChatOptions & /*options*/) { }
    /* 93 */ virtual void onAttendenceCheckIn(ZVAttendanceCheckOptions & /*options*/) { }
    /* 94 */ virtual void onTransferConference(const char * /*conference_number*/) { }
    /* 95 */ virtual void onTransferInfo(ZVTransferInfo & /*transfer_info*/) { }
};

// Number of virtual-table slots the engine calls through.
constexpr int ZV_EVENT_CALLBACK_SLOTS = 65;
constexpr int ZV_EVENT_HANDLER_SLOTS = 96;

} // namespace zv::engine
