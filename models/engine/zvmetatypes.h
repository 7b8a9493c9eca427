#pragma once

// Qt meta-type declarations for the engine records, kept apart from the contract headers so that
// those stay free of Qt. Records with a constructor are movable (relocatable by memcpy); records
// without one are primitive; the messaging records need real construction and destruction and are
// not movable (they hold standard-library members), so they keep Qt's default type info.

#include <string>

#include <QMetaType>
#include <QtGlobal>

#include "kxsdk/kxrecords.h"
#include "zvsdk/zvrecords.h"

// Records delivered without a constructor.
Q_DECLARE_TYPEINFO(zv::engine::ZVWhiteBoardInfo, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVLayoutSpeakerIndication, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVRecordingInfo, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVMessageOverlay, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVChatGroupInfo, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVTransferInfo, Q_PRIMITIVE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVThirdPartyAccount, Q_PRIMITIVE_TYPE);

// Records with a constructor.
Q_DECLARE_TYPEINFO(zv::engine::ZVError, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVWarn, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVUserInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVCallInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVContentInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVLayoutIndication, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVSite, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVVolume, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVPageInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVDevice, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVVideoSize, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVWatermarkOptions, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVConfChatOptions, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVConferenceInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVConferenceSharingInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVWhiteListConfig, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVHosterInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVFrame, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVCommonInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVContentSourceStatus, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVParticipantInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVAttendanceCheckOptions, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVAudioVolumeInfo, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVSiteNameStyle, Q_MOVABLE_TYPE);
Q_DECLARE_TYPEINFO(zv::engine::ZVServerInfo, Q_MOVABLE_TYPE);

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(zv::engine::ZVError)
Q_DECLARE_METATYPE(zv::engine::ZVWarn)
Q_DECLARE_METATYPE(zv::engine::ZVUserInfo)
Q_DECLARE_METATYPE(zv::engine::ZVCallInfo)
Q_DECLARE_METATYPE(zv::engine::ZVContentInfo)
Q_DECLARE_METATYPE(zv::engine::ZVWhiteBoardInfo)
Q_DECLARE_METATYPE(zv::engine::ZVLayoutIndication)
Q_DECLARE_METATYPE(zv::engine::ZVSite)
Q_DECLARE_METATYPE(zv::engine::ZVLayoutSpeakerIndication)
Q_DECLARE_METATYPE(zv::engine::ZVRecordingInfo)
Q_DECLARE_METATYPE(zv::engine::ZVMessageOverlay)
Q_DECLARE_METATYPE(zv::engine::ZV_DEVICE_TYPE)
Q_DECLARE_METATYPE(zv::engine::ZVVolume)
Q_DECLARE_METATYPE(zv::engine::ZVPageInfo)
Q_DECLARE_METATYPE(zv::engine::ZVChatGroupInfo)
Q_DECLARE_METATYPE(zv::engine::ZVDevice)
Q_DECLARE_METATYPE(zv::engine::ZVVideoSize)
Q_DECLARE_METATYPE(zv::engine::ZVWatermarkOptions)
Q_DECLARE_METATYPE(zv::engine::ZVConfChatOptions)
Q_DECLARE_METATYPE(zv::engine::ZVConferenceInfo)
Q_DECLARE_METATYPE(zv::engine::ZVConferenceSharingInfo)
Q_DECLARE_METATYPE(zv::engine::ZVWhiteListConfig)
Q_DECLARE_METATYPE(zv::engine::ZVHosterInfo)
Q_DECLARE_METATYPE(zv::engine::ZVTransferInfo)
Q_DECLARE_METATYPE(zv::engine::ZVFrame)
Q_DECLARE_METATYPE(zv::engine::ZVCommonInfo)
Q_DECLARE_METATYPE(zv::engine::ZVContentSourceStatus)
Q_DECLARE_METATYPE(zv::engine::ZVThirdPartyAccount)
Q_DECLARE_METATYPE(zv::engine::ZV_CONFERENCE_ROLE)
Q_DECLARE_METATYPE(zv::engine::ZVParticipantInfo)
Q_DECLARE_METATYPE(zv::engine::ZVAttendanceCheckOptions)
Q_DECLARE_METATYPE(zv::engine::ZVAudioVolumeInfo)
Q_DECLARE_METATYPE(zv::engine::ZVSiteNameStyle)
// Not in the relay's registration list, but carried by value where a list is copied.
Q_DECLARE_METATYPE(zv::engine::ZVServerInfo)
Q_DECLARE_METATYPE(zv::engine::IZVServerInfoCollection *)

Q_DECLARE_METATYPE(kx::engine::KXError)
Q_DECLARE_METATYPE(kx::engine::KXUserInfo)
Q_DECLARE_METATYPE(kx::engine::KXMessageBody)
Q_DECLARE_METATYPE(kx::engine::KXConversationInfo)
Q_DECLARE_METATYPE(kx::engine::KXMessagesReceived)
Q_DECLARE_METATYPE(kx::engine::KXMessageSendBlock)
Q_DECLARE_METATYPE(kx::engine::KXAllGroupInfo)
Q_DECLARE_METATYPE(kx::engine::KXGroupMemberInfo)
Q_DECLARE_METATYPE(kx::engine::KXGroupType)

namespace zv_app::models {

// The names the conference relay registers, in registration order ("std::string" first, then the 33
// records and enumerations). Exposed so tests and logs can walk the same list.
const char *const *conferenceMetaTypeNames(int *count);

// Registers "std::string" and the conference records and enumerations under their qualified names,
// in the order of conferenceMetaTypeNames(). Safe to call more than once and from any thread.
void registerConferenceMetaTypes();

// Registers the messaging records and "kx::engine::KXGroupType".
void registerMessagingMetaTypes();

} // namespace zv_app::models
