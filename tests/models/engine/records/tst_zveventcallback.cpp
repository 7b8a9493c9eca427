/*
 * Pins every callback of the handler interfaces to its virtual-table position. slotOrder_data
 * turns the list of expected names into one row per slot; slotOrder passes each row to callSlot,
 * which reads the function pointer at that position, calls it with the signature the position
 * should have, and leaves the handler to record which override ran. The recorded name is then
 * compared with the listed one. The name list, the switch in callSlot and the declaration order in
 * the interfaces have to change together, since each states the same order separately. Two further
 * tests cover the table's length and the empty default bodies.
 */
#include <QtTest>

#include <string>

#include "zvsdk/izveventcallback.h"

using namespace zv::engine;

// The engine calls its handler by virtual-table position. These tests call through the table the way
// the engine does (x86_64 Itanium layout: no virtual destructor, so slot n is entry n) and check
// which callback answers each position.

namespace {

// Slot order as the engine library was built with. Group members sit in their group's slots in
// the order chosen for this contract.
const char *const kExpectedSlots[ZV_EVENT_HANDLER_SLOTS] = {
    "onError",
    "onWarn",
    "onLoginSucceed",
    "onContentPreviewFrame",
    "onCallLogUpdated",
    "onDownloadUserImageComplete",
    "onUploadUserImageComplete",
    "onUserInfo",
    "onNetworkState",
    "onCallState",
    "onNetworkQuality",
    "onConferenceNotification",
    "onCallConnected",
    "onConntentSourceUpdated",
    "onCallPeerConnected",
    "onCallEnd",
    "onContent",
    "onContentEncodeUpdated",
    "onLocalNetworkAddress",
    "onContentRequestKeyFrame",
    "onMuteSpeakingDetected",
    "onPairContentState",
    "onAudioData",
    "onFaceInfo",
    "onFirstLocalContentFrame",
    "onDeliverFrame",
    "onMicMuted",
    "onMicMutedShow",
    "onWaitQueue",
    "onVidInputStateChanged",
    "onUploadFeedback",
    "onContentSourceStatusChange",
    "onVoteInvitation",
    "onVolume",
    "onDeviceAdded",
    "onDeviceRemoved",
    "onCurrentDeviceChanged",
    "onVideoMutedShow",
    "onFirstLocalVideoFrame",
    "onFirstRemoteContentFrame",
    "onFirstRemoteVideoFrame",
    "onRegisterState",
    "onUKeyChanged",
    "onConferenceInfo",
    "onConferenceSharingInfo",
    "onWhiteListConfig",
    "onHosterInfo",
    "onCommonInfo",
    "onProvision",
    "onAudioOcrText",
    "onAudioOcrTrans",
    "onConferenceRoleChanged",
    "onAudioVolumeIndication",
    "onServerList",
    "onSiteNameStyle",
    "onConferenceLocked",
    "onConferenceRemainMinutes",
    "onVideoPreviewFrame",
    "onMFWMsg",
    "onFaceDetectData",
    "onNetworkReport",
    "onFaceCheckInDeivceList",
    "onWaitingRoomBackgrounds",
    "onLocalRecord",
    "onRegisterInfo",
    // IZVEventHandler
    "onRegister",
    "onWhiteBoardIndication",
    "onLayoutIndication",
    "onContentWatermarkOptions",
    "onInteractiveAnnotationOptions",
    "onLayoutSiteIndication",
    "onLayoutSpeakerIndication",
    "onJoinConferenceIndication",
    "onConferenceEndIndication",
    "onRecordingIndication",
    "onMessageOverlay",
    "onParticipant",
    "onParticipantHold",
    "onParticipantInfo",
    "onPeerImageUrl",
    "onUserImage",
    "onNotifyChatInfo",
    "onPageInfo",
    "onNumberOfStandingIndication",
    "onSiteCellInfoIndication",
    "onSiteJoined",
    "onSiteLeft",
    "onSiteNameChanged",
    "onSiteResolutionChanged",
    "onSiteVideoActiveChanged",
    "onPeopleWatermarkOptions",
    "onSiteVideoMuteChanged",
    "onInConfChatOptions",
    "onAttendenceCheckIn",
    "onTransferConference",
    "onTransferInfo",
};

// Hands out one record per type for the callbacks that take a reference. T needs a default
// constructor. The same object comes back on each call, so slots 2 and 7 receive the same
// ZVUserInfo; that works here because the handlers in these tests never read or write their
// arguments.
template <typename T>
T &rec()
{
    // Static storage is zeroed before any constructor runs, so members that a constructor leaves
    // alone are still zero, and the record takes no stack space however large it is.
    static T record;
    return record;
}

// Overrides every callback of both interfaces and notes which one ran. The order of the overrides
// below has no effect on slots: an override takes the position its virtual got in the interface.
// The override keyword turns a changed name or parameter list in the interface into a compile
// error; without it the method could become a new virtual at the end of the table while the old
// slot ran the default body.
struct RecordingHandler : IZVEventHandler
{
    // Name of the latest callback; it has to be spelled exactly as in kExpectedSlots, since
    // slotOrder compares the two as text.
    std::string last;
    int calls = 0;
    // Not virtual, so it takes no table position of its own.
    void hit(const char *name)
    {
        last = name;
        ++calls;
    }
    void onError(ZVError &) override { hit("onError"); }
    void onWarn(ZVWarn &) override { hit("onWarn"); }
    void onLoginSucceed(ZVUserInfo &) override { hit("onLoginSucceed"); }
    void onContentPreviewFrame(const unsigned char *, int) override { hit("onContentPreviewFrame"); }
    void onCallLogUpdated(ZVCallLog &) override { hit("onCallLogUpdated"); }
    void onDownloadUserImageComplete(const char *) override { hit("onDownloadUserImageComplete"); }
    void onUploadUserImageComplete(const char *) override { hit("onUploadUserImageComplete"); }
    void onUserInfo(ZVUserInfo &) override { hit("onUserInfo"); }
    void onNetworkState(bool) override { hit("onNetworkState"); }
    void onCallState(ZVCallInfo &) override { hit("onCallState"); }
    void onNetworkQuality(float) override { hit("onNetworkQuality"); }
    void onConferenceNotification(ZVConferenceNotification &) override { hit("onConferenceNotification"); }
    void onCallConnected(ZVCallInfo &) override { hit("onCallConnected"); }
    // The spelling with the doubled n is the interface's own; override and the expected list both
    // depend on it.
    void onConntentSourceUpdated(ZVContentSourceInfo &) override { hit("onConntentSourceUpdated"); }
    void onCallPeerConnected(ZVCallInfo &) override { hit("onCallPeerConnected"); }
    void onCallEnd(ZVCallInfo &) override { hit("onCallEnd"); }
    void onContent(ZVContentInfo &) override { hit("onContent"); }
    void onContentEncodeUpdated(ZVContentEncodeInfo &) override { hit("onContentEncodeUpdated"); }
    void onLocalNetworkAddress(IZVNetworkAddressCollection *) override { hit("onLocalNetworkAddress"); }
    void onContentRequestKeyFrame() override { hit("onContentRequestKeyFrame"); }
    void onMuteSpeakingDetected() override { hit("onMuteSpeakingDetected"); }
    void onPairContentState(ZV_PAIR_CONTENT_STATE) override { hit("onPairContentState"); }
    void onAudioData(int, const unsigned char *, int) override { hit("onAudioData"); }
    void onFaceInfo(const char *, const char *) override { hit("onFaceInfo"); }
    void onFirstLocalContentFrame(ZVVideoSize) override { hit("onFirstLocalContentFrame"); }
    void onDeliverFrame(ZVFrame &) override { hit("onDeliverFrame"); }
    void onMicMuted(int, int, int) override { hit("onMicMuted"); }
    void onMicMutedShow(int) override { hit("onMicMutedShow"); }
    void onWaitQueue(int) override { hit("onWaitQueue"); }
    void onVidInputStateChanged(int, int, int, int, int) override { hit("onVidInputStateChanged"); }
    void onUploadFeedback(int) override { hit("onUploadFeedback"); }
    void onContentSourceStatusChange(ZVContentSourceStatus &) override { hit("onContentSourceStatusChange"); }
    void onVoteInvitation(ZVVoteInfo &) override { hit("onVoteInvitation"); }
    void onVolume(ZV_DEVICE_TYPE, ZVVolume &) override { hit("onVolume"); }
    void onDeviceAdded(ZVDevice &) override { hit("onDeviceAdded"); }
    void onDeviceRemoved(ZVDevice &) override { hit("onDeviceRemoved"); }
    void onCurrentDeviceChanged(ZVDevice &) override { hit("onCurrentDeviceChanged"); }
    void onVideoMutedShow(int) override { hit("onVideoMutedShow"); }
    void onFirstLocalVideoFrame(ZVVideoSize) override { hit("onFirstLocalVideoFrame"); }
    void onFirstRemoteContentFrame(ZVVideoSize) override { hit("onFirstRemoteContentFrame"); }
    void onFirstRemoteVideoFrame(const char *, ZVVideoSize) override { hit("onFirstRemoteVideoFrame"); }
    void onRegisterState(ZV_CALL_TYPE, ZV_REGISTER_STATE) override { hit("onRegisterState"); }
    void onUKeyChanged(int, const char *) override { hit("onUKeyChanged"); }
    void onConferenceInfo(ZVConferenceInfo &) override { hit("onConferenceInfo"); }
    void onConferenceSharingInfo(ZVConferenceSharingInfo &) override { hit("onConferenceSharingInfo"); }
    void onWhiteListConfig(ZVWhiteListConfig &) override { hit("onWhiteListConfig"); }
    void onHosterInfo(ZVHosterInfo &) override { hit("onHosterInfo"); }
    void onCommonInfo(ZVCommonInfo &) override { hit("onCommonInfo"); }
    void onProvision(bool) override { hit("onProvision"); }
    void onAudioOcrText(const char *, int, bool, bool) override { hit("onAudioOcrText"); }
    void onAudioOcrTrans(const char *, int, bool) override { hit("onAudioOcrTrans"); }
    void onConferenceRoleChanged(ZV_CONFERENCE_ROLE) override { hit("onConferenceRoleChanged"); }
    void onAudioVolumeIndication(ZVAudioVolumeInfo &) override { hit("onAudioVolumeIndication"); }
    void onServerList(IZVServerInfoCollection *) override { hit("onServerList"); }
    void onSiteNameStyle(ZVSiteNameStyle &) override { hit("onSiteNameStyle"); }
    void onConferenceLocked(bool) override { hit("onConferenceLocked"); }
    void onConferenceRemainMinutes(int) override { hit("onConferenceRemainMinutes"); }
    void onVideoPreviewFrame(const unsigned char *, int) override { hit("onVideoPreviewFrame"); }
    void onMFWMsg(const char *) override { hit("onMFWMsg"); }
    void onFaceDetectData(const char *, int) override { hit("onFaceDetectData"); }
    void onNetworkReport(int, const char *) override { hit("onNetworkReport"); }
    void onFaceCheckInDeivceList(const char *, int) override { hit("onFaceCheckInDeivceList"); }
    void onWaitingRoomBackgrounds(const char *, const char *) override { hit("onWaitingRoomBackgrounds"); }
    void onLocalRecord(ZV_LOCAL_RECORD_STATE, const char *, ZVError &) override { hit("onLocalRecord"); }
    void onRegisterInfo(ZVRegisterInfo &) override { hit("onRegisterInfo"); }
    void onRegister(bool) override { hit("onRegister"); }
    void onWhiteBoardIndication(ZVWhiteBoardInfo &) override { hit("onWhiteBoardIndication"); }
    void onLayoutIndication(ZVLayoutIndication &) override { hit("onLayoutIndication"); }
    void onContentWatermarkOptions(ZVWatermarkOptions &) override { hit("onContentWatermarkOptions"); }
    void onInteractiveAnnotationOptions(ZVInteractiveAnnotationOptions &) override
    {
        hit("onInteractiveAnnotationOptions");
    }
    void onLayoutSiteIndication(ZVSite &) override { hit("onLayoutSiteIndication"); }
    void onLayoutSpeakerIndication(ZVLayoutSpeakerIndication &) override { hit("onLayoutSpeakerIndication"); }
    void onJoinConferenceIndication(ZVCallInfo &) override { hit("onJoinConferenceIndication"); }
    void onConferenceEndIndication(int) override { hit("onConferenceEndIndication"); }
    void onRecordingIndication(ZVRecordingInfo &) override { hit("onRecordingIndication"); }
    void onMessageOverlay(ZVMessageOverlay &) override { hit("onMessageOverlay"); }
    void onParticipant(int) override { hit("onParticipant"); }
    void onParticipantHold(int) override { hit("onParticipantHold"); }
    void onParticipantInfo(ZVParticipantInfo &) override { hit("onParticipantInfo"); }
    void onPeerImageUrl(const char *) override { hit("onPeerImageUrl"); }
    void onUserImage(unsigned long long, const char *) override { hit("onUserImage"); }
    void onNotifyChatInfo(ZVChatGroupInfo &) override { hit("onNotifyChatInfo"); }
    void onPageInfo(ZVPageInfo &) override { hit("onPageInfo"); }
    void onNumberOfStandingIndication(ZVNumberOfStandingIndication &) override { hit("onNumberOfStandingIndication"); }
    void onSiteCellInfoIndication(ZVCellSiteInfoIndication &) override { hit("onSiteCellInfoIndication"); }
    void onSiteJoined(ZVSite &) override { hit("onSiteJoined"); }
    void onSiteLeft(ZVSite &) override { hit("onSiteLeft"); }
    void onSiteNameChanged(ZVSite &) override { hit("onSiteNameChanged"); }
    void onSiteResolutionChanged(ZVSite &) override { hit("onSiteResolutionChanged"); }
    void onSiteVideoActiveChanged(ZVSite &) override { hit("onSiteVideoActiveChanged"); }
    void onPeopleWatermarkOptions(ZVWatermarkOptions &) override { hit("onPeopleWatermarkOptions"); }
    void onSiteVideoMuteChanged(ZVSite &) override { hit("onSiteVideoMuteChanged"); }
    void onInConfChatOptions(ZVConfChatOptions &) override { hit("onInConfChatOptions"); }
    void onAttendenceCheckIn(ZVAttendanceCheckOptions &) override { hit("onAttendenceCheckIn"); }
    void onTransferConference(const char *) override { hit("onTransferConference"); }
    void onTransferInfo(ZVTransferInfo &) override { hit("onTransferInfo"); }
};

// The observer's shape: QObject first, the interface second, so the engine reaches the interface
// through an adjusted pointer.
struct QObjectHandler : QObject, RecordingHandler
{ };

// One virtual more than the interface: it must land right after the last callback.
struct ExtendedHandler : IZVEventHandler
{
    int extraCalls = 0;
    virtual void extra() { ++extraCalls; }
};

// Overrides a single callback, so that any other slot runs the interface's own body and leaves the
// count alone.
struct OnlyCallEnd : IZVEventHandler
{
    int ends = 0;
    void onCallEnd(ZVCallInfo &) override { ++ends; }
};

// Gets the table from the object's first word, where the Itanium layout puts the table pointer of
// such a class. h has to be a real IZVEventHandler pointer: for a QObjectHandler the start of the
// whole object would yield QObject's table instead. The stored pointer refers to the first
// function entry, past the offset and type information, so index 0 is the first virtual.
void **vtableOf(IZVEventHandler *h)
{
    return *reinterpret_cast<void ***>(h);
}

// Calls slot `slot` of h's table with arguments of that slot's signature, as the engine would.
void callSlot(IZVEventHandler *h, int slot)
{
    // The casts below use free-function pointers with the handler as first parameter. That matches
    // a member call, because on x86_64 the object pointer travels as an ordinary first argument.
    void **vt = vtableOf(h);
    // One case per slot, since the table holds untyped pointers and the parameter types exist only
    // in the casts. A cast that differs from the interface could pass arguments in the wrong
    // places. The index is written out in each case, so inserting a callback means renumbering the
    // cases after it as well as extending the list of names. Argument values are fillers: what is
    // checked is which function runs.
    switch (slot) {
    case 0:
        // A reference parameter is passed as an address, so the callback receives the address of
        // the shared ZVError.
        reinterpret_cast<void (*)(IZVEventHandler *, ZVError &)>(vt[0])(h, rec<ZVError>());
        break;
    case 1:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVWarn &)>(vt[1])(h, rec<ZVWarn>());
        break;
    case 2:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVUserInfo &)>(vt[2])(h, rec<ZVUserInfo>());
        break;
    case 3:
        // Null data with length 1 is acceptable only because the handlers here ignore their
        // parameters; an override that read the buffer would need a real one.
        reinterpret_cast<void (*)(IZVEventHandler *, const unsigned char *, int)>(vt[3])(h, nullptr, 1);
        break;
    case 4:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCallLog &)>(vt[4])(h, rec<ZVCallLog>());
        break;
    case 5:
        // Slots 5 and 6 share a signature, so exchanging them would still build and run; only the
        // recorded name tells them apart. The literal has static storage and outlives the call.
        reinterpret_cast<void (*)(IZVEventHandler *, const char *)>(vt[5])(h, "x");
        break;
    case 6:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *)>(vt[6])(h, "x");
        break;
    case 7:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVUserInfo &)>(vt[7])(h, rec<ZVUserInfo>());
        break;
    case 8:
        reinterpret_cast<void (*)(IZVEventHandler *, bool)>(vt[8])(h, true);
        break;
    case 9:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCallInfo &)>(vt[9])(h, rec<ZVCallInfo>());
        break;
    case 10:
        // A float argument travels in a vector register, apart from the integer ones, so the cast
        // has to say float for the callback to find the value.
        reinterpret_cast<void (*)(IZVEventHandler *, float)>(vt[10])(h, 1.0f);
        break;
    case 11:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVConferenceNotification &)>(vt[11])(
            h, rec<ZVConferenceNotification>());
        break;
    case 12:
        // Slots 12, 14 and 15 take the same record type, as do 9 and 72, while 13 between them
        // takes another. A shift by one in this stretch shows up as a wrong name rather than a
        // failed build.
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCallInfo &)>(vt[12])(h, rec<ZVCallInfo>());
        break;
    case 13:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVContentSourceInfo &)>(vt[13])(h, rec<ZVContentSourceInfo>());
        break;
    case 14:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCallInfo &)>(vt[14])(h, rec<ZVCallInfo>());
        break;
    case 15:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCallInfo &)>(vt[15])(h, rec<ZVCallInfo>());
        break;
    case 16:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVContentInfo &)>(vt[16])(h, rec<ZVContentInfo>());
        break;
    case 17:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVContentEncodeInfo &)>(vt[17])(h, rec<ZVContentEncodeInfo>());
        break;
    case 18:
        // The collection is passed by pointer, so null can stand for it and no implementation of
        // that interface is needed here.
        reinterpret_cast<void (*)(IZVEventHandler *, IZVNetworkAddressCollection *)>(vt[18])(h, nullptr);
        break;
    case 19:
        reinterpret_cast<void (*)(IZVEventHandler *)>(vt[19])(h);
        break;
    case 20:
        reinterpret_cast<void (*)(IZVEventHandler *)>(vt[20])(h);
        break;
    case 21:
        // The cast from int only produces an argument of the right enumeration type; the number
        // carries no meaning for the test.
        reinterpret_cast<void (*)(IZVEventHandler *, ZV_PAIR_CONTENT_STATE)>(vt[21])(
            h, static_cast<ZV_PAIR_CONTENT_STATE>(1));
        break;
    case 22:
        reinterpret_cast<void (*)(IZVEventHandler *, int, const unsigned char *, int)>(vt[22])(h, 1, nullptr, 1);
        break;
    case 23:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, const char *)>(vt[23])(h, "x", "x");
        break;
    case 24:
        // The size goes by value: a fresh temporary for the call, not a record from rec. How a
        // struct travels, in registers or on the stack, follows from its definition, so the cast
        // has to name the same type as the interface.
        reinterpret_cast<void (*)(IZVEventHandler *, ZVVideoSize)>(vt[24])(h, ZVVideoSize());
        break;
    case 25:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVFrame &)>(vt[25])(h, rec<ZVFrame>());
        break;
    case 26:
        reinterpret_cast<void (*)(IZVEventHandler *, int, int, int)>(vt[26])(h, 1, 1, 1);
        break;
    case 27:
        // Slots 27 and 28 both take a single int, as do 30, 37, 56, 73, 76 and 77, so their order
        // is guarded by name alone.
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[27])(h, 1);
        break;
    case 28:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[28])(h, 1);
        break;
    case 29:
        // With the handler pointer these are six integer arguments, exactly the number that the
        // System V convention for x86_64 passes in registers; a further one would go on the stack.
        reinterpret_cast<void (*)(IZVEventHandler *, int, int, int, int, int)>(vt[29])(h, 1, 1, 1, 1, 1);
        break;
    case 30:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[30])(h, 1);
        break;
    case 31:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVContentSourceStatus &)>(vt[31])(h, rec<ZVContentSourceStatus>());
        break;
    case 32:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVVoteInfo &)>(vt[32])(h, rec<ZVVoteInfo>());
        break;
    case 33:
        // Mixes an enumeration by value with a record by reference, in that order; exchanging them
        // in the cast would hand the callback a small integer as an address.
        reinterpret_cast<void (*)(IZVEventHandler *, ZV_DEVICE_TYPE, ZVVolume &)>(vt[33])(
            h, static_cast<ZV_DEVICE_TYPE>(1), rec<ZVVolume>());
        break;
    case 34:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVDevice &)>(vt[34])(h, rec<ZVDevice>());
        break;
    case 35:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVDevice &)>(vt[35])(h, rec<ZVDevice>());
        break;
    case 36:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVDevice &)>(vt[36])(h, rec<ZVDevice>());
        break;
    case 37:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[37])(h, 1);
        break;
    case 38:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVVideoSize)>(vt[38])(h, ZVVideoSize());
        break;
    case 39:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVVideoSize)>(vt[39])(h, ZVVideoSize());
        break;
    case 40:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, ZVVideoSize)>(vt[40])(h, "x", ZVVideoSize());
        break;
    case 41:
        reinterpret_cast<void (*)(IZVEventHandler *, ZV_CALL_TYPE, ZV_REGISTER_STATE)>(vt[41])(
            h, static_cast<ZV_CALL_TYPE>(1), static_cast<ZV_REGISTER_STATE>(1));
        break;
    case 42:
        reinterpret_cast<void (*)(IZVEventHandler *, int, const char *)>(vt[42])(h, 1, "x");
        break;
    case 43:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVConferenceInfo &)>(vt[43])(h, rec<ZVConferenceInfo>());
        break;
    case 44:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVConferenceSharingInfo &)>(vt[44])(
            h, rec<ZVConferenceSharingInfo>());
        break;
    case 45:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVWhiteListConfig &)>(vt[45])(h, rec<ZVWhiteListConfig>());
        break;
    case 46:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVHosterInfo &)>(vt[46])(h, rec<ZVHosterInfo>());
        break;
    case 47:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCommonInfo &)>(vt[47])(h, rec<ZVCommonInfo>());
        break;
    case 48:
        reinterpret_cast<void (*)(IZVEventHandler *, bool)>(vt[48])(h, true);
        break;
    case 49:
        // Takes two flags after the number, while slot 50 takes one, so the casts of these two
        // text callbacks are not interchangeable.
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, int, bool, bool)>(vt[49])(h, "x", 1, true, true);
        break;
    case 50:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, int, bool)>(vt[50])(h, "x", 1, true);
        break;
    case 51:
        reinterpret_cast<void (*)(IZVEventHandler *, ZV_CONFERENCE_ROLE)>(vt[51])(h,
                                                                                  static_cast<ZV_CONFERENCE_ROLE>(1));
        break;
    case 52:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVAudioVolumeInfo &)>(vt[52])(h, rec<ZVAudioVolumeInfo>());
        break;
    case 53:
        reinterpret_cast<void (*)(IZVEventHandler *, IZVServerInfoCollection *)>(vt[53])(h, nullptr);
        break;
    case 54:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSiteNameStyle &)>(vt[54])(h, rec<ZVSiteNameStyle>());
        break;
    case 55:
        reinterpret_cast<void (*)(IZVEventHandler *, bool)>(vt[55])(h, true);
        break;
    case 56:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[56])(h, 1);
        break;
    case 57:
        reinterpret_cast<void (*)(IZVEventHandler *, const unsigned char *, int)>(vt[57])(h, nullptr, 1);
        break;
    case 58:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *)>(vt[58])(h, "x");
        break;
    case 59:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, int)>(vt[59])(h, "x", 1);
        break;
    case 60:
        // The number comes before the text here, the reverse of slots 59 and 61 on either side.
        // Copying a neighbour's cast would make the callback take an int for a pointer.
        reinterpret_cast<void (*)(IZVEventHandler *, int, const char *)>(vt[60])(h, 1, "x");
        break;
    case 61:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, int)>(vt[61])(h, "x", 1);
        break;
    case 62:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *, const char *)>(vt[62])(h, "x", "x");
        break;
    case 63:
        // The one call that combines an enumeration, a string and a record; the ZVError is the
        // same object that slot 0 receives.
        reinterpret_cast<void (*)(IZVEventHandler *, ZV_LOCAL_RECORD_STATE, const char *, ZVError &)>(vt[63])(
            h, static_cast<ZV_LOCAL_RECORD_STATE>(1), "x", rec<ZVError>());
        break;
    case 64:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVRegisterInfo &)>(vt[64])(h, rec<ZVRegisterInfo>());
        break;
    // First slot of IZVEventHandler's own callbacks; the 65 of its base take 0 to 64. A virtual
    // added to IZVEventCallBack would therefore move this one and all that follow by one.
    case 65:
        reinterpret_cast<void (*)(IZVEventHandler *, bool)>(vt[65])(h, true);
        break;
    case 66:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVWhiteBoardInfo &)>(vt[66])(h, rec<ZVWhiteBoardInfo>());
        break;
    case 67:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVLayoutIndication &)>(vt[67])(h, rec<ZVLayoutIndication>());
        break;
    case 68:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVWatermarkOptions &)>(vt[68])(h, rec<ZVWatermarkOptions>());
        break;
    case 69:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVInteractiveAnnotationOptions &)>(vt[69])(
            h, rec<ZVInteractiveAnnotationOptions>());
        break;
    case 70:
        // ZVSite serves seven slots, 70, 85 to 89 and 91, and all of them get one shared object.
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[70])(h, rec<ZVSite>());
        break;
    case 71:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVLayoutSpeakerIndication &)>(vt[71])(
            h, rec<ZVLayoutSpeakerIndication>());
        break;
    case 72:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCallInfo &)>(vt[72])(h, rec<ZVCallInfo>());
        break;
    case 73:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[73])(h, 1);
        break;
    case 74:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVRecordingInfo &)>(vt[74])(h, rec<ZVRecordingInfo>());
        break;
    case 75:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVMessageOverlay &)>(vt[75])(h, rec<ZVMessageOverlay>());
        break;
    case 76:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[76])(h, 1);
        break;
    case 77:
        reinterpret_cast<void (*)(IZVEventHandler *, int)>(vt[77])(h, 1);
        break;
    case 78:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVParticipantInfo &)>(vt[78])(h, rec<ZVParticipantInfo>());
        break;
    case 79:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *)>(vt[79])(h, "x");
        break;
    case 80:
        // The cast names a 64-bit type and the suffix makes the literal match it; with int in the
        // cast the calling convention would say nothing about the upper half of the value.
        reinterpret_cast<void (*)(IZVEventHandler *, unsigned long long, const char *)>(vt[80])(h, 1ULL, "x");
        break;
    case 81:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVChatGroupInfo &)>(vt[81])(h, rec<ZVChatGroupInfo>());
        break;
    case 82:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVPageInfo &)>(vt[82])(h, rec<ZVPageInfo>());
        break;
    case 83:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVNumberOfStandingIndication &)>(vt[83])(
            h, rec<ZVNumberOfStandingIndication>());
        break;
    case 84:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVCellSiteInfoIndication &)>(vt[84])(
            h, rec<ZVCellSiteInfoIndication>());
        break;
    case 85:
        // Slots 85 to 89 are five site callbacks in a row with one signature. Neither the compiler
        // nor the call itself would notice an exchange among them, so the expected names are what
        // hold their order.
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[85])(h, rec<ZVSite>());
        break;
    case 86:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[86])(h, rec<ZVSite>());
        break;
    case 87:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[87])(h, rec<ZVSite>());
        break;
    case 88:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[88])(h, rec<ZVSite>());
        break;
    case 89:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[89])(h, rec<ZVSite>());
        break;
    case 90:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVWatermarkOptions &)>(vt[90])(h, rec<ZVWatermarkOptions>());
        break;
    case 91:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVSite &)>(vt[91])(h, rec<ZVSite>());
        break;
    case 92:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVConfChatOptions &)>(vt[92])(h, rec<ZVConfChatOptions>());
        break;
    case 93:
        reinterpret_cast<void (*)(IZVEventHandler *, ZVAttendanceCheckOptions &)>(vt[93])(
            h, rec<ZVAttendanceCheckOptions>());
        break;
    case 94:
        reinterpret_cast<void (*)(IZVEventHandler *, const char *)>(vt[94])(h, "x");
        break;
    case 95:
        // Last position: ZV_EVENT_HANDLER_SLOTS is 96, so the loops in the tests end at 95.
        reinterpret_cast<void (*)(IZVEventHandler *, ZVTransferInfo &)>(vt[95])(h, rec<ZVTransferInfo>());
        break;
    default:
        // Reached for a negative slot or for 96 and above. QFAIL records the failure and returns
        // from this function only; the calling test goes on, and in slotOrder the check for one
        // call then fails too, as nothing has run.
        QFAIL("no such slot");
    }
}

} // namespace

class TstZVEventCallback : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before slotOrder, which then executes once for each row, so a misplaced
    // callback fails under its own name and the others are still checked.
    void slotOrder_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("callback");
        // Row names read like 15 onCallEnd, and the index keeps them unique. The bound is the same
        // constant that sizes the list, so no entry is left out.
        for (int i = 0; i < ZV_EVENT_HANDLER_SLOTS; ++i)
            QTest::addRow("%d %s", i, kExpectedSlots[i]) << i << QString::fromLatin1(kExpectedSlots[i]);
    }
    void slotOrder()
    {
        QFETCH(int, slot);
        QFETCH(QString, callback);

        // A new handler for each row starts with a count of 0, so a count of 1 means that the slot
        // ran exactly one callback.
        RecordingHandler plain;
        callSlot(&plain, slot);
        QCOMPARE(plain.calls, 1);
        QCOMPARE(QString::fromStdString(plain.last), callback);

        QObjectHandler observerShaped;
        // The static_cast moves the pointer from the QObject at the start to the interface inside
        // the object. callSlot then finds the right table, and the callback gets an object pointer
        // from which last and calls are reached correctly. A reinterpret_cast would leave the
        // address as it is and read QObject's table.
        callSlot(static_cast<IZVEventHandler *>(&observerShaped), slot);
        QCOMPARE(observerShaped.calls, 1);
        QCOMPARE(QString::fromStdString(observerShaped.last), callback);
    }

    // 96 slots in all: the first virtual a derived class adds sits at position 96, so onFaceInfo,
    // declared in both interfaces, took a single slot and no destructor slipped in.
    void tableHasExactly96Slots()
    {
        // The size of one pointer leaves room for the table pointer alone. A data member or a
        // second table pointer would make the class larger, and the build would stop here.
        static_assert(sizeof(IZVEventCallBack) == sizeof(void *), "no data members");
        static_assert(sizeof(IZVEventHandler) == sizeof(void *), "no data members");
        ExtendedHandler h;
        using Extra = void (*)(IZVEventHandler *);
        // Reads index 96, one past the interface's last slot. With one virtual more in the
        // interface, that callback would sit here and extraCalls would stay 0; with one fewer,
        // extra would be at 95 and this read would go beyond it.
        reinterpret_cast<Extra>(vtableOf(&h)[ZV_EVENT_HANDLER_SLOTS])(&h);
        QCOMPARE(h.extraCalls, 1);
    }

    // Covers the callbacks that a handler leaves alone. Silent can be created at all only if no
    // callback is pure virtual, and the loop over it has no comparison: it passes by returning
    // from all 96 calls.
    void defaultBodiesDoNothing()
    {
        // A handler overriding nothing accepts every callback.
        struct Silent : IZVEventHandler
        {
        } silent;
        for (int i = 0; i < ZV_EVENT_HANDLER_SLOTS; ++i)
            callSlot(&silent, i);

        // Only slot 15 reaches an override of onCallEnd; its neighbours fall to the empty bodies.
        OnlyCallEnd h;
        // Neighbours first: an override one position off would already be counted here and break
        // the 0 below.
        callSlot(&h, 14);
        callSlot(&h, 16);
        QCOMPARE(h.ends, 0);
        callSlot(&h, 15);
        QCOMPARE(h.ends, 1);

        // Calling through the interface by name reaches the same override.
        IZVEventCallBack &base = h;
        ZVCallInfo info;
        // The count goes from 1 to 2. The named call uses the slot number the compiler worked out,
        // which has to agree with the hand-written 15.
        base.onCallEnd(info);
        QCOMPARE(h.ends, 2);
    }
};

// Runs with QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TstZVEventCallback)
#include "tst_zveventcallback.moc"
