#pragma once

// Every conference engine event the client relays, once: the observer declares them as its signals, the manager
// declares the same signals and connects each of the observer's to its own, all from this one list. An event the
// client starts to use is one more line here (and its handler in the observer).
//
// X(signal name, parameter list, relay): the relay is Queued (a queued connection when the engine emits on its
// own thread) or Mailbox (frames: only the latest waiting frame of each stream crosses to the GUI thread).

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "zvsdk/zvrecords.h"

// clang-format off
#define QV_ZV_ENGINE_EVENTS(X) \
    X(eventError, (zv::engine::ZVError err), Queued) \
    X(eventWarn, (zv::engine::ZVWarn warn), Queued) \
    X(eventLoginSucceed, (zv::engine::ZVUserInfo user), Queued) \
    X(eventDownloadUserImageComplete, (std::string szPath), Queued) \
    X(eventUploadUserImageComplete, (std::string szPath), Queued) \
    X(eventUserInfo, (zv::engine::ZVUserInfo userinfo), Queued) \
    X(eventNetworkState, (bool reachable), Queued) \
    X(eventNetworkQuality, (float quality_rating), Queued) \
    X(eventCallConnected, (zv::engine::ZVCallInfo info), Queued) \
    X(eventCallPeerConnected, (zv::engine::ZVCallInfo info), Queued) \
    X(eventCallEnd, (zv::engine::ZVCallInfo info), Queued) \
    X(eventContent, (zv::engine::ZVContentInfo info), Queued) \
    X(eventMuteSpeakingDetected, (), Queued) \
    X(eventMicMuted, (int mic_muted, int local_muted, int remote_muted), Queued) \
    X(eventMicMutedShow, (bool mic_muted), Queued) \
    X(eventRegister, (bool registered), Queued) \
    X(eventWhiteBoardIndication, (zv::engine::ZVWhiteBoardInfo info), Queued) \
    X(eventLayoutIndication, (zv::engine::ZVLayoutIndication layout), Queued) \
    X(eventLayoutSiteIndication, (zv::engine::ZVSite site), Queued) \
    X(eventLayoutSpeakerIndication, (zv::engine::ZVLayoutSpeakerIndication speaker), Queued) \
    X(eventJoinConferenceIndication, (zv::engine::ZVCallInfo info), Queued) \
    X(eventConferenceEndIndication, (int seconds), Queued) \
    X(eventRecordingIndication, (zv::engine::ZVRecordingInfo state), Queued) \
    X(eventMessageOverlay, (zv::engine::ZVMessageOverlay msg), Queued) \
    X(eventParticipant, (int number), Queued) \
    X(eventParticipantHold, (int number), Queued) \
    X(eventParticipantInfo, (zv::engine::ZVParticipantInfo info), Queued) \
    /* A copy of the engine's text: the engine's pointer is valid only during its callback. */ \
    X(eventPeerImageUrl, (std::string imageUrl), Queued) \
    X(eventNotifyChatInfo, (zv::engine::ZVChatGroupInfo chatInfo), Queued) \
    X(eventWaitQueue, (int queue_size), Queued) \
    X(eventUploadFeedback, (int number), Queued) \
    X(eventContentSourceStatusChange, (zv::engine::ZVContentSourceStatus status), Queued) \
    X(eventVoteInvitation, (QString voteId), Queued) \
    X(eventVolume, (zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol), Queued) \
    X(eventPageInfo, (zv::engine::ZVPageInfo info), Queued) \
    X(eventDeviceAdded, (zv::engine::ZVDevice device), Queued) \
    X(eventDeviceRemoved, (zv::engine::ZVDevice device), Queued) \
    X(eventCurrentDeviceChanged, (zv::engine::ZVDevice device), Queued) \
    X(eventVideoMutedShow, (int video_muted), Queued) \
    X(eventPeopleWatermarkOptions, (zv::engine::ZVWatermarkOptions options), Queued) \
    X(eventInConfChatOptions, (zv::engine::ZVConfChatOptions options), Queued) \
    X(eventAttendenceCheckIn, (zv::engine::ZVAttendanceCheckOptions options), Queued) \
    X(eventTransferConference, (std::string conference_number), Queued) \
    X(eventTransferInfo, (zv::engine::ZVTransferInfo transfer_info), Queued) \
    X(eventConferenceInfo, (zv::engine::ZVConferenceInfo confInfo), Queued) \
    X(eventConferenceSharingInfo, (zv::engine::ZVConferenceSharingInfo confInfo), Queued) \
    X(eventWhiteListConfig, (zv::engine::ZVWhiteListConfig config), Queued) \
    X(eventHosterInfo, (zv::engine::ZVHosterInfo info), Queued) \
    X(eventDeliverFrame, (zv::engine::ZVFrame frame), Mailbox) \
    X(eventCommonInfo, (zv::engine::ZVCommonInfo info), Queued) \
    X(eventConferenceRoleChanged, (zv::engine::ZV_CONFERENCE_ROLE role), Queued) \
    /* The server list, copied: the observer has already released the engine's collection. */ \
    X(eventServerList, (std::vector<zv::engine::ZVServerInfo> servers), Queued) \
    X(eventAudioVolumeIndication, (zv::engine::ZVAudioVolumeInfo info), Queued) \
    X(eventSiteNameStyle, (zv::engine::ZVSiteNameStyle style), Queued) \
    X(eventConferenceLocked, (bool locked), Queued) \
    X(eventConferenceRemainMinutes, (int remain), Queued) \
    X(eventMFWMsg, (std::string msg), Queued) \
    X(eventNetworkReport, (int error_code, std::string report), Queued) \
    X(eventFaceDetectData, (std::string data, int len), Queued) \
    X(eventFaceCheckInDeivceList, (std::string device_face_check_in_list, int len), Queued) \
    X(eventAudioOcrText, (QByteArray byteData, bool bLS, bool is_remote), Queued) \
    X(eventAudioOcrTrans, (QByteArray byteData, bool is_remote), Queued) \
    X(eventWaitingRoomBackgrounds, (std::string landscape, std::string portrait), Queued)
// clang-format on

// Declares one event as a signal (inside a signals: section).
#define QV_ZV_DECLARE_EVENT_SIGNAL(name, params, relay) void name params;
