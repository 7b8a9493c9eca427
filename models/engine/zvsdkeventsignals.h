#pragma once

// Every conference engine event the client relays, once: the observer declares them as its signals, the manager
// declares the same signals and connects each of the observer's to its own, all from this one list. An event the
// client starts to use is one more line here (and its handler in the observer).
//
// X(signal name, parameter list)

#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

#include "zvsdk/zvrecords.h"

// clang-format off
#define QV_ZV_ENGINE_EVENTS(X) \
    X(eventError, (zv::engine::ZVError err)) \
    X(eventWarn, (zv::engine::ZVWarn warn)) \
    X(eventLoginSucceed, (zv::engine::ZVUserInfo user)) \
    X(eventDownloadUserImageComplete, (std::string szPath)) \
    X(eventUploadUserImageComplete, (std::string szPath)) \
    X(eventUserInfo, (zv::engine::ZVUserInfo userinfo)) \
    X(eventNetworkState, (bool reachable)) \
    X(eventNetworkQuality, (float quality_rating)) \
    X(eventCallConnected, (zv::engine::ZVCallInfo info)) \
    X(eventCallPeerConnected, (zv::engine::ZVCallInfo info)) \
    X(eventCallEnd, (zv::engine::ZVCallInfo info)) \
    X(eventContent, (zv::engine::ZVContentInfo info)) \
    X(eventMuteSpeakingDetected, ()) \
    X(eventMicMuted, (int mic_muted, int local_muted, int remote_muted)) \
    X(eventMicMutedShow, (bool mic_muted)) \
    X(eventRegister, (bool registered)) \
    X(eventWhiteBoardIndication, (zv::engine::ZVWhiteBoardInfo info)) \
    X(eventLayoutIndication, (zv::engine::ZVLayoutIndication layout)) \
    X(eventLayoutSiteIndication, (zv::engine::ZVSite site)) \
    X(eventLayoutSpeakerIndication, (zv::engine::ZVLayoutSpeakerIndication speaker)) \
    X(eventJoinConferenceIndication, (zv::engine::ZVCallInfo info)) \
    X(eventConferenceEndIndication, (int seconds)) \
    X(eventRecordingIndication, (zv::engine::ZVRecordingInfo state)) \
    X(eventMessageOverlay, (zv::engine::ZVMessageOverlay msg)) \
    X(eventParticipant, (int number)) \
    X(eventParticipantHold, (int number)) \
    X(eventParticipantInfo, (zv::engine::ZVParticipantInfo info)) \
    /* A copy of the engine's text: the engine's pointer is valid only during its callback. */ \
    X(eventPeerImageUrl, (std::string imageUrl)) \
    X(eventNotifyChatInfo, (zv::engine::ZVChatGroupInfo chatInfo)) \
    X(eventWaitQueue, (int queue_size)) \
    X(eventUploadFeedback, (int number)) \
    X(eventContentSourceStatusChange, (zv::engine::ZVContentSourceStatus status)) \
    X(eventVoteInvitation, (QString voteId)) \
    X(eventVolume, (zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol)) \
    X(eventPageInfo, (zv::engine::ZVPageInfo info)) \
    X(eventDeviceAdded, (zv::engine::ZVDevice device)) \
    X(eventDeviceRemoved, (zv::engine::ZVDevice device)) \
    X(eventCurrentDeviceChanged, (zv::engine::ZVDevice device)) \
    X(eventVideoMutedShow, (int video_muted)) \
    X(eventPeopleWatermarkOptions, (zv::engine::ZVWatermarkOptions options)) \
    X(eventInConfChatOptions, (zv::engine::ZVConfChatOptions options)) \
    X(eventAttendenceCheckIn, (zv::engine::ZVAttendanceCheckOptions options)) \
    X(eventTransferConference, (std::string conference_number)) \
    X(eventTransferInfo, (zv::engine::ZVTransferInfo transfer_info)) \
    X(eventConferenceInfo, (zv::engine::ZVConferenceInfo confInfo)) \
    X(eventConferenceSharingInfo, (zv::engine::ZVConferenceSharingInfo confInfo)) \
    X(eventWhiteListConfig, (zv::engine::ZVWhiteListConfig config)) \
    X(eventHosterInfo, (zv::engine::ZVHosterInfo info)) \
    X(eventDeliverFrame, (zv::engine::ZVFrame frame)) \
    X(eventCommonInfo, (zv::engine::ZVCommonInfo info)) \
    X(eventConferenceRoleChanged, (zv::engine::ZV_CONFERENCE_ROLE role)) \
    /* The server list, copied: the observer has already released the engine's collection. */ \
    X(eventServerList, (std::vector<zv::engine::ZVServerInfo> servers)) \
    X(eventAudioVolumeIndication, (zv::engine::ZVAudioVolumeInfo info)) \
    X(eventSiteNameStyle, (zv::engine::ZVSiteNameStyle style)) \
    X(eventConferenceLocked, (bool locked)) \
    X(eventConferenceRemainMinutes, (int remain)) \
    X(eventMFWMsg, (std::string msg)) \
    X(eventNetworkReport, (int error_code, std::string report)) \
    X(eventFaceDetectData, (std::string data, int len)) \
    X(eventFaceCheckInDeivceList, (std::string device_face_check_in_list, int len)) \
    X(eventAudioOcrText, (QByteArray byteData, bool bLS, bool is_remote)) \
    X(eventAudioOcrTrans, (QByteArray byteData, bool is_remote)) \
    X(eventWaitingRoomBackgrounds, (std::string landscape, std::string portrait))
// clang-format on

// Declares one event as a signal (inside a signals: section).
#define QV_ZV_DECLARE_EVENT_SIGNAL(name, params) void name params;
