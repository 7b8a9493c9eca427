/*
 * Registers the engine records with Qt's meta-type system by name, so that queued signals can copy
 * them between threads. The conference types are listed twice, in a name table for callers to walk
 * and in the registration calls, and the two have to be kept in step by hand. The messaging types
 * have registration calls only. Registration has to come before queued connections that carry
 * these types, since Qt refuses to queue an argument whose type name it does not know.
 */
#include "models/engine/zvmetatypes.h"

namespace zv_app::models {

namespace {

// Position matters: each entry names the type of the call at the same place in
// registerConferenceMetaTypes(), so a new type needs a line at the same position in both.
const char *const kConferenceNames[] = {
    "std::string",
    "zv::engine::ZVError",
    "zv::engine::ZVWarn",
    "zv::engine::ZVUserInfo",
    "zv::engine::ZVCallInfo",
    "zv::engine::ZVContentInfo",
    "zv::engine::ZVWhiteBoardInfo",
    "zv::engine::ZVLayoutIndication",
    "zv::engine::ZVSite",
    "zv::engine::ZVLayoutSpeakerIndication",
    "zv::engine::ZVRecordingInfo",
    "zv::engine::ZVMessageOverlay",
    "zv::engine::ZV_DEVICE_TYPE",
    "zv::engine::ZVVolume",
    "zv::engine::ZVPageInfo",
    "zv::engine::ZVChatGroupInfo",
    "zv::engine::ZVDevice",
    "zv::engine::ZVVideoSize",
    "zv::engine::ZVWatermarkOptions",
    "zv::engine::ZVConfChatOptions",
    "zv::engine::ZVConferenceInfo",
    "zv::engine::ZVConferenceSharingInfo",
    "zv::engine::ZVWhiteListConfig",
    "zv::engine::ZVHosterInfo",
    "zv::engine::ZVTransferInfo",
    "zv::engine::ZVFrame",
    "zv::engine::ZVCommonInfo",
    "zv::engine::ZVContentSourceStatus",
    "zv::engine::ZVThirdPartyAccount",
    "zv::engine::ZV_CONFERENCE_ROLE",
    "zv::engine::ZVParticipantInfo",
    "zv::engine::ZVAttendanceCheckOptions",
    "zv::engine::ZVAudioVolumeInfo",
    "zv::engine::ZVSiteNameStyle",
};

} // namespace

// The table has static storage, so the caller must not free it. It has no null entry at its end,
// so a caller that walks it needs the count to know where to stop.
const char *const *conferenceMetaTypeNames(int *count)
{
    // A null count is allowed and skipped. Otherwise the number comes from the array itself and
    // follows when a name is added: with 8-byte pointers, 272 / 8 = 34.
    if (count)
        *count = int(sizeof(kConferenceNames) / sizeof(kConferenceNames[0]));
    return kConferenceNames;
}

void registerConferenceMetaTypes()
{
    using namespace zv::engine;
    // Same order as kConferenceNames.
    qRegisterMetaType<std::string>("std::string");
    // The using directive shortens only the template argument. The string stays fully qualified
    // because Qt looks the type up by the name spelled in the signal's declaration.
    qRegisterMetaType<ZVError>("zv::engine::ZVError");
    qRegisterMetaType<ZVWarn>("zv::engine::ZVWarn");
    qRegisterMetaType<ZVUserInfo>("zv::engine::ZVUserInfo");
    qRegisterMetaType<ZVCallInfo>("zv::engine::ZVCallInfo");
    qRegisterMetaType<ZVContentInfo>("zv::engine::ZVContentInfo");
    qRegisterMetaType<ZVWhiteBoardInfo>("zv::engine::ZVWhiteBoardInfo");
    qRegisterMetaType<ZVLayoutIndication>("zv::engine::ZVLayoutIndication");
    qRegisterMetaType<ZVSite>("zv::engine::ZVSite");
    qRegisterMetaType<ZVLayoutSpeakerIndication>("zv::engine::ZVLayoutSpeakerIndication");
    qRegisterMetaType<ZVRecordingInfo>("zv::engine::ZVRecordingInfo");
    qRegisterMetaType<ZVMessageOverlay>("zv::engine::ZVMessageOverlay");
    // An enumeration is registered like the records because it also travels by value in a signal,
    // here eventVolume.
    qRegisterMetaType<ZV_DEVICE_TYPE>("zv::engine::ZV_DEVICE_TYPE");
    qRegisterMetaType<ZVVolume>("zv::engine::ZVVolume");
    qRegisterMetaType<ZVPageInfo>("zv::engine::ZVPageInfo");
    qRegisterMetaType<ZVChatGroupInfo>("zv::engine::ZVChatGroupInfo");
    qRegisterMetaType<ZVDevice>("zv::engine::ZVDevice");
    qRegisterMetaType<ZVVideoSize>("zv::engine::ZVVideoSize");
    qRegisterMetaType<ZVWatermarkOptions>("zv::engine::ZVWatermarkOptions");
    qRegisterMetaType<ZVConfChatOptions>("zv::engine::ZVConfChatOptions");
    qRegisterMetaType<ZVConferenceInfo>("zv::engine::ZVConferenceInfo");
    qRegisterMetaType<ZVConferenceSharingInfo>("zv::engine::ZVConferenceSharingInfo");
    qRegisterMetaType<ZVWhiteListConfig>("zv::engine::ZVWhiteListConfig");
    qRegisterMetaType<ZVHosterInfo>("zv::engine::ZVHosterInfo");
    qRegisterMetaType<ZVTransferInfo>("zv::engine::ZVTransferInfo");
    qRegisterMetaType<ZVFrame>("zv::engine::ZVFrame");
    qRegisterMetaType<ZVCommonInfo>("zv::engine::ZVCommonInfo");
    qRegisterMetaType<ZVContentSourceStatus>("zv::engine::ZVContentSourceStatus");
    qRegisterMetaType<ZVThirdPartyAccount>("zv::engine::ZVThirdPartyAccount");
    qRegisterMetaType<ZV_CONFERENCE_ROLE>("zv::engine::ZV_CONFERENCE_ROLE");
    qRegisterMetaType<ZVParticipantInfo>("zv::engine::ZVParticipantInfo");
    qRegisterMetaType<ZVAttendanceCheckOptions>("zv::engine::ZVAttendanceCheckOptions");
    qRegisterMetaType<ZVAudioVolumeInfo>("zv::engine::ZVAudioVolumeInfo");
    qRegisterMetaType<ZVSiteNameStyle>("zv::engine::ZVSiteNameStyle");
}

// No name table mirrors this list, so no second place has to follow its order.
void registerMessagingMetaTypes()
{
    using namespace kx::engine;
    qRegisterMetaType<KXError>("kx::engine::KXError");
    qRegisterMetaType<KXUserInfo>("kx::engine::KXUserInfo");
    qRegisterMetaType<KXMessageBody>("kx::engine::KXMessageBody");
    qRegisterMetaType<KXConversationInfo>("kx::engine::KXConversationInfo");
    qRegisterMetaType<KXMessagesReceived>("kx::engine::KXMessagesReceived");
    qRegisterMetaType<KXMessageSendBlock>("kx::engine::KXMessageSendBlock");
    qRegisterMetaType<KXAllGroupInfo>("kx::engine::KXAllGroupInfo");
    qRegisterMetaType<KXGroupMemberInfo>("kx::engine::KXGroupMemberInfo");
    qRegisterMetaType<KXGroupType>("kx::engine::KXGroupType");
}

} // namespace zv_app::models
