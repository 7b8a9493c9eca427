/*
 * Takes the conference engine's callbacks and re-emits them as Qt signals, so the rest of the
 * program can connect without implementing the engine's interface. The usual path is to log the
 * fields, emit, then log "done"; the frame and volume indication callbacks skip logging because of
 * their rate. Fixed text arrays are read through length-bounded helpers. Texts that arrive as bare
 * pointers are copied into owned strings or byte arrays before the emit, because a queued receiver
 * runs after the callback has returned. The methods keep nothing between calls, so each event
 * stands alone.
 */
#include "models/engine/czvsdkeventobserver.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <cstring>
#include <sstream>

// The method name becomes text at compile time and joins the literal before it, so ZVO_FN(onWarn)
// is one string constant that can also be handed to textOf. The ZVO_INFO loop below runs its body
// once or not at all, and the whole stream expression after it is that body. Calls written inside
// it, such as formatCallInfo, are therefore skipped when info logging is off, so nothing the event
// depends on may be computed there.
#define ZVO_FN(name) "zv_app::models::CZVSdkEventObserver::" #name
// Every line writes texts as they are, without quotes. A line the configured level drops is not even built: the
// engine can raise thousands of events a second.
#define ZVO_INFO                                                                                                       \
    for (bool zvo_enabled = QLoggingCategory::defaultCategory()->isInfoEnabled(); zvo_enabled; zvo_enabled = false)    \
    qInfo().noquote()

namespace zv_app {
namespace models {

using namespace zv::engine;

namespace {

// A text held in a record's array, never read past the array.
template <std::size_t N>
QString arr(const char (&text)[N])
{
    // strnlen returns N when there is no terminator: an array of 8 bytes filled to the end gives
    // 8, one holding "ab" and a zero gives 2. A UTF-8 character cut off at the end of the array
    // decodes to a replacement character instead of failing.
    return QString::fromUtf8(text, static_cast<int>(::strnlen(text, N)));
}

// Same bound as arr, but the bytes are kept undecoded, which suits the std::ostringstream in
// formatCallInfo.
template <std::size_t N>
std::string arrStd(const char (&text)[N])
{
    return std::string(text, ::strnlen(text, N));
}

// The engine promises never to pass a null text; should it do so anyway, the event goes on with an empty text.
std::string textOf(const char *text, const char *where)
{
    // The warning carries the caller's method name, since this helper serves many callbacks.
    if (!text) {
        qWarning().noquote() << where << "null text from the engine";
        return std::string();
    }
    // The copy stops at the first zero byte and no longer depends on the engine's buffer, so it
    // can travel through a queued signal.
    return std::string(text);
}

// Used for log lines only; the signals carry the undecoded std::string.
QString qtext(const std::string &s)
{
    return QString::fromStdString(s);
}

// The embedding host's messages can carry credentials (its "login" carries a password): only the method goes
// to the log.
QString mfwMethodOf(const std::string &msg)
{
    // Parsing works on a copy of the message and serves the log alone; the emitted text does not
    // depend on whether it succeeds.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(msg), &error);
    // Valid JSON that is not an object, such as [1], ends here too. The placeholder is a fixed
    // text, so no part of an unparsable message is logged.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return QStringLiteral("(not a JSON object)");
    // A missing key yields an undefined value, which is not a string, so {"a":1} and {"method":5}
    // both give "(none)", while {"method":"login","password":"x"} gives "login".
    const QJsonValue method = doc.object().value(QStringLiteral("method"));
    return method.isString() ? method.toString() : QStringLiteral("(none)");
}

} // namespace

// Starts without a parent, so no object tree deletes it and its lifetime is up to whoever creates
// it.
CZVSdkEventObserver::CZVSdkEventObserver()
    : QObject(nullptr)
{
}

CZVSdkEventObserver::~CZVSdkEventObserver()
{
    // Plain qInfo is enough here: QDebug writes a const char literal without quotes anyway.
    qInfo() << ZVO_FN(~CZVSdkEventObserver);
}

// Puts a call record on one line for the four callbacks that receive a ZVCallInfo. Flags are
// written as 1 or 0, so an audio-only call without content starts "isAudioOnly: 1, contentEnabled:
// 0". Of the nested error only type, action and code appear.
std::string CZVSdkEventObserver::formatCallInfo(const ZVCallInfo &info)
{
    std::ostringstream s;
    s << "isAudioOnly: " << (info.isAudioOnly ? 1 : 0) << ", contentEnabled: " << (info.contentEnabled ? 1 : 0)
      << ", isBigConference: " << (info.isBigConference ? 1 : 0) << ", isRemoteMuted: " << (info.isRemoteMuted ? 1 : 0)
      << ", peer: " << arrStd(info.peer) << ", conference_number: " << arrStd(info.conference_number)
      << ", err.type: " << info.err.type << ", err.action: " << arrStd(info.err.action)
      << ", err.code: " << info.err.code << ", svcCallType: " << info.svcCallType
      << ", svcCallAction: " << info.svcCallAction << ", isOnHold: " << (info.isOnHold ? 1 : 0)
      << ", confId:" << arrStd(info.confId);
    return s.str();
}

// Logs a user record as one entry on behalf of onLoginSucceed and onUserInfo. The entry carries
// this method's name, not the caller's, so the neighbouring lines tell which event it belongs to.
// A field added here is written for both events; one that holds a credential should be reduced to
// present or empty, as the token is. That test looks at the first byte only, so it needs no
// terminator.
void CZVSdkEventObserver::outputLog4User(const ZVUserInfo &u)
{
    const ZVFeatureSupport &f = u.featureSupport;
    ZVO_INFO << ZVO_FN(outputLog4User) << "userId:" << quint64(u.userId) << ", username:" << arr(u.username)
             << ", displayName" << arr(u.displayName) << ", org:" << arr(u.org)
             << ", orgPortAllocMode:" << arr(u.orgPortAllocMode) << ", orgPortCount:" << quint64(u.orgPortCount)
             << ", email:" << arr(u.email) << ", cellphone:" << arr(u.cellphone) << ", telephone:" << arr(u.telephone)
             << ", sipAccounts:" << arr(u.sipAccounts) << ", deviceId:" << quint64(u.deviceId)
             << ", dept:" << arr(u.dept) << ", everChangedPasswd:" << u.everChangedPasswd
             << ", passwordChangeRequired:" << u.passwordChangeRequired << ", customizedH5UrlPrefix:"
             << arr(u.customizedH5UrlPrefix)
             // The token is a credential: only whether one came.
             << ", token:" << (u.token[0] ? "(present)" : "(empty)") << ", velkinVersion:" << arr(u.velkinVersion)
             << ", specifiedUpgradingServerAddress:" << arr(u.specifiedUpgradingServerAddress)
             << ", serverTime:" << quint64(u.serverTime) << ", callNumber:" << arr(u.callNumber)
             << ", appServerType:" << arr(u.appServerType) << ", urlSuffixForMobile:" << arr(u.urlSuffixForMobile)
             << ", urlSuffixForPC:" << arr(u.urlSuffixForPC) << ", vmr:" << arr(u.vmr)
             << ", sipUserName:" << arr(u.sipUserName)
             << ", passwordStrengthCheckEnabled:" << u.passwordStrengthCheckEnabled
             << ", daysBeforePasswordExpiration:" << u.daysBeforePasswordExpiration << ", role:" << arr(u.role)
             << ", featureSupport.contactWebPage:" << f.contactWebPage << ", featureSupport.p2pCall:" << f.p2pCall
             << ", featureSupport.chatInConference:" << f.chatInConference
             << ", featureSupport.switchingToAudioConference:" << f.switchingToAudioConference
             << ", featureSupport.sitenameIsChangeable" << f.sitenameIsChangeable
             << ", featureSupport.inviteInConference" << f.inviteInConference
             << ", featureSupport.cellphoneAuthCodeLogin" << f.cellphoneAuthCodeLogin << ", featureSupport.vds" << f.vds
             << ", featureSupport.passwordChangeEnabled" << f.passwordChangeEnabled
             << ", featureSupport.morvathGeneration" << f.morvathGeneration << ", featureSupport.enabledGrouping"
             << f.enabledGrouping << ", featureSupport.screenShareEnabled" << f.screenShareEnabled
             << ", featureSupport.confManagementWeb" << f.confManagementWeb << ", featureSupport.cameraEnabled"
             << f.cameraEnabled << ", featureSupport.visitSelfServicePortal" << f.visitSelfServicePortal;
}

void CZVSdkEventObserver::onError(ZVError &err)
{
    // The record's texts are fixed arrays, so they go through arr; streaming them directly would
    // read on until some zero byte turned up.
    ZVO_INFO << ZVO_FN(onError) << "type:" << err.type << ", action:" << arr(err.action) << ", code:" << err.code
             << ", msg:" << arr(err.msg);
    // Directly connected receivers run inside this call, before the engine gets control back. For
    // queued ones Qt stores a copy of the argument, which requires the record type to be known to
    // Qt's meta-type system. The same holds for the other record signals in this class.
    emit eventError(err);
    // Written after the direct receivers have returned, so a long gap between the two lines of an
    // event points to a slow receiver.
    ZVO_INFO << ZVO_FN(onError) << "done";
}

void CZVSdkEventObserver::onWarn(ZVWarn &warn)
{
    ZVO_INFO << ZVO_FN(onWarn) << "code:" << warn.code << ", msg:" << arr(warn.msg);
    emit eventWarn(warn);
    ZVO_INFO << ZVO_FN(onWarn) << "done";
}

void CZVSdkEventObserver::onLoginSucceed(ZVUserInfo &user)
{
    // Writes no line under the name onLoginSucceed; only the "done" line below names this
    // callback, whereas onUserInfo names itself before the dump as well.
    outputLog4User(user);
    emit eventLoginSucceed(user);
    ZVO_INFO << ZVO_FN(onLoginSucceed) << "done";
}

void CZVSdkEventObserver::onDownloadUserImageComplete(const char *path)
{
    // Made outside the log statement because the signal needs it even when info logging is off. A
    // null path arrives at the receivers as an empty string, so they must be ready for one. The
    // upload callback below works the same way.
    const std::string szPath = textOf(path, ZVO_FN(onDownloadUserImageComplete));
    ZVO_INFO << ZVO_FN(onDownloadUserImageComplete) << qtext(szPath);
    emit eventDownloadUserImageComplete(szPath);
    ZVO_INFO << ZVO_FN(onDownloadUserImageComplete) << "done";
}

void CZVSdkEventObserver::onUploadUserImageComplete(const char *path)
{
    const std::string szPath = textOf(path, ZVO_FN(onUploadUserImageComplete));
    ZVO_INFO << ZVO_FN(onUploadUserImageComplete) << qtext(szPath);
    emit eventUploadUserImageComplete(szPath);
    ZVO_INFO << ZVO_FN(onUploadUserImageComplete) << "done";
}

void CZVSdkEventObserver::onUserInfo(ZVUserInfo &userinfo)
{
    ZVO_INFO << ZVO_FN(onUserInfo);
    outputLog4User(userinfo);
    emit eventUserInfo(userinfo);
    ZVO_INFO << ZVO_FN(onUserInfo) << "done";
}

void CZVSdkEventObserver::onNetworkState(bool reachable)
{
    ZVO_INFO << ZVO_FN(onNetworkState) << reachable;
    emit eventNetworkState(reachable);
    ZVO_INFO << ZVO_FN(onNetworkState) << "done";
}

void CZVSdkEventObserver::onNetworkQuality(float quality_rating)
{
    ZVO_INFO << ZVO_FN(onNetworkQuality) << quality_rating;
    emit eventNetworkQuality(quality_rating);
    ZVO_INFO << ZVO_FN(onNetworkQuality) << "done";
}

void CZVSdkEventObserver::onCallConnected(ZVCallInfo &info)
{
    // formatCallInfo is called inside the log statement, so the line is not assembled when info
    // logging is off. The signal carries the record itself, not this text.
    ZVO_INFO << ZVO_FN(onCallConnected) << qtext(formatCallInfo(info));
    emit eventCallConnected(info);
    ZVO_INFO << ZVO_FN(onCallConnected) << "done";
}

void CZVSdkEventObserver::onCallPeerConnected(ZVCallInfo &info)
{
    ZVO_INFO << ZVO_FN(onCallPeerConnected) << qtext(formatCallInfo(info));
    emit eventCallPeerConnected(info);
    ZVO_INFO << ZVO_FN(onCallPeerConnected) << "done";
}

void CZVSdkEventObserver::onCallEnd(ZVCallInfo &info)
{
    ZVO_INFO << ZVO_FN(onCallEnd) << qtext(formatCallInfo(info));
    emit eventCallEnd(info);
    ZVO_INFO << ZVO_FN(onCallEnd) << "done";
}

void CZVSdkEventObserver::onContent(ZVContentInfo &info)
{
    ZVO_INFO << ZVO_FN(onContent) << "enabled:" << info.enabled << ", dir:" << info.dir << ", type:" << info.type
             << ", status:" << info.status << ", isBigConference:" << info.isBigConference
             << ", isRemoteMuted:" << info.isRemoteMuted << ", senderName:" << arr(info.senderName)
             << ", senderDeviceId:" << quint64(info.senderDeviceId);
    emit eventContent(info);
    ZVO_INFO << ZVO_FN(onContent) << "done";
}

void CZVSdkEventObserver::onMuteSpeakingDetected()
{
    ZVO_INFO << ZVO_FN(onMuteSpeakingDetected);
    emit eventMuteSpeakingDetected();
    ZVO_INFO << ZVO_FN(onMuteSpeakingDetected) << "done";
}

// A direct receiver does its work inside this call, so anything slow there holds up the engine's
// frame delivery.
void CZVSdkEventObserver::onDeliverFrame(ZVFrame &frame)
{
    // Once per frame: no log line. The copy shares the engine's pixels until the frame is released.
    emit eventDeliverFrame(frame);
}

// The three states are passed on separately and unchanged; nothing here combines them into one, so
// a receiver has to decide which of them it shows.
void CZVSdkEventObserver::onMicMuted(int mic_muted, int local_muted, int remote_muted)
{
    ZVO_INFO << ZVO_FN(onMicMuted) << "mic_muted:" << mic_muted << ", local_muted:" << local_muted
             << ", remote_muted:" << remote_muted;
    emit eventMicMuted(mic_muted, local_muted, remote_muted);
    ZVO_INFO << ZVO_FN(onMicMuted) << "done";
}

void CZVSdkEventObserver::onMicMutedShow(int mic_muted)
{
    ZVO_INFO << ZVO_FN(onMicMutedShow) << "mic_muted:" << mic_muted;
    // Any non-zero value becomes true: 1 and 2 both mean muted, 0 does not. onVideoMutedShow hands
    // over its int without this test.
    emit eventMicMutedShow(mic_muted != 0);
    ZVO_INFO << ZVO_FN(onMicMutedShow) << "done";
}

void CZVSdkEventObserver::onWaitQueue(int queue_size)
{
    ZVO_INFO << ZVO_FN(onWaitQueue) << queue_size;
    emit eventWaitQueue(queue_size);
    ZVO_INFO << ZVO_FN(onWaitQueue) << "done";
}

void CZVSdkEventObserver::onUploadFeedback(int number)
{
    ZVO_INFO << ZVO_FN(onUploadFeedback) << number;
    emit eventUploadFeedback(number);
    ZVO_INFO << ZVO_FN(onUploadFeedback) << "done";
}

void CZVSdkEventObserver::onContentSourceStatusChange(ZVContentSourceStatus &status)
{
    // QDebug puts a space between items, so a source of 640 by 480 is logged as "size: 640 480".
    ZVO_INFO << ZVO_FN(onContentSourceStatusChange) << "size:" << status.size.width << status.size.height
             << ", x:" << status.x << ", y:" << status.y << ", isOverlaid:" << status.isOverlaid
             << ", isMinimized:" << status.isMinimized << ", isAlive:" << status.isAlive;
    emit eventContentSourceStatusChange(status);
    ZVO_INFO << ZVO_FN(onContentSourceStatusChange) << "done";
}

void CZVSdkEventObserver::onVoteInvitation(ZVVoteInfo &info)
{
    // Decoded outside the log statement because the signal carries this same QString. Receivers
    // get only the id; the rest of the vote record stops here.
    const QString voteId = arr(info.voteId);
    ZVO_INFO << ZVO_FN(onVoteInvitation) << voteId;
    emit eventVoteInvitation(voteId);
    ZVO_INFO << ZVO_FN(onVoteInvitation) << "done";
}

void CZVSdkEventObserver::onVolume(ZV_DEVICE_TYPE type, ZVVolume &vol)
{
    // The cast logs the type as its plain number, whatever the enumerators are called. The device
    // callbacks below do the same.
    ZVO_INFO << ZVO_FN(onVolume) << "type:" << int(type) << ", mute:" << vol.mute << ", volume:" << vol.volume;
    emit eventVolume(type, vol);
    ZVO_INFO << ZVO_FN(onVolume) << "done";
}

void CZVSdkEventObserver::onDeviceAdded(ZVDevice &device)
{
    ZVO_INFO << ZVO_FN(onDeviceAdded) << "type:" << int(device.type) << ", id:" << device.id
             << ", name:" << arr(device.name);
    emit eventDeviceAdded(device);
    ZVO_INFO << ZVO_FN(onDeviceAdded) << "done";
}

void CZVSdkEventObserver::onDeviceRemoved(ZVDevice &device)
{
    ZVO_INFO << ZVO_FN(onDeviceRemoved) << "type:" << int(device.type) << ", id:" << device.id
             << ", name:" << arr(device.name);
    emit eventDeviceRemoved(device);
    ZVO_INFO << ZVO_FN(onDeviceRemoved) << "done";
}

void CZVSdkEventObserver::onCurrentDeviceChanged(ZVDevice &device)
{
    // Logs the description too, which the added and removed callbacks leave out; all three emit
    // the whole record.
    ZVO_INFO << ZVO_FN(onCurrentDeviceChanged) << "type:" << int(device.type) << ", id:" << device.id
             << ", name:" << arr(device.name) << ", desc:" << arr(device.desc);
    emit eventCurrentDeviceChanged(device);
    ZVO_INFO << ZVO_FN(onCurrentDeviceChanged) << "done";
}

void CZVSdkEventObserver::onVideoMutedShow(int video_muted)
{
    ZVO_INFO << ZVO_FN(onVideoMutedShow) << "video_muted:" << video_muted;
    emit eventVideoMutedShow(video_muted);
    ZVO_INFO << ZVO_FN(onVideoMutedShow) << "done";
}

void CZVSdkEventObserver::onConferenceInfo(ZVConferenceInfo &info)
{
    ZVO_INFO << ZVO_FN(onConferenceInfo) << "confName:" << arr(info.confName) << ", joinLink:" << arr(info.joinLink)
             << ", allowToShareConfInfo:" << arr(info.allowToShareConfInfo) << ", numericId:" << arr(info.numericId)
             << ", softEndpointJoinUrl:" << arr(info.softEndpointJoinUrl)
             << ", sipEndpointJoinUrls:" << arr(info.sipEndpointJoinUrls) << ", webJoinUrls:" << arr(info.webJoinUrls);
    emit eventConferenceInfo(info);
    ZVO_INFO << ZVO_FN(onConferenceInfo) << "done";
}

void CZVSdkEventObserver::onConferenceSharingInfo(ZVConferenceSharingInfo &info)
{
    // Unlike the flat record in onConferenceInfo, the fields here are mostly small structures
    // whose text sits in a value array, and the SIP link lies one level deeper, in hardEndpoint.
    // allowToShareConfInfo is the exception, a bare array. Only these texts are logged, while the
    // receivers get the full structures.
    ZVO_INFO << ZVO_FN(onConferenceSharingInfo) << "confName:" << arr(info.confName.value)
             << ", confTime:" << arr(info.confTime.value) << ", allowToShareConfInfo:" << arr(info.allowToShareConfInfo)
             << ", numericId:" << arr(info.numericId.value) << ", appJoinUrl:" << arr(info.appJoinUrl.value)
             << ", sipEndpointJoinUrl:" << arr(info.hardEndpoint.sipEndpointJoinUrl.value)
             << ", webJoinUrls:" << arr(info.webJoinUrls.value);
    emit eventConferenceSharingInfo(info);
    ZVO_INFO << ZVO_FN(onConferenceSharingInfo) << "done";
}

void CZVSdkEventObserver::onWhiteListConfig(ZVWhiteListConfig &config)
{
    ZVO_INFO << ZVO_FN(onWhiteListConfig) << "whiteList:" << config.whiteList;
    emit eventWhiteListConfig(config);
    ZVO_INFO << ZVO_FN(onWhiteListConfig) << "done";
}

void CZVSdkEventObserver::onHosterInfo(ZVHosterInfo &info)
{
    ZVO_INFO << ZVO_FN(onHosterInfo) << "isHoster:" << info.isHoster << " ,confId:" << arr(info.confId);
    emit eventHosterInfo(info);
    ZVO_INFO << ZVO_FN(onHosterInfo) << "done";
}

void CZVSdkEventObserver::onCommonInfo(ZVCommonInfo &info)
{
    ZVO_INFO << ZVO_FN(onCommonInfo) << "info: " << arr(info.info);
    emit eventCommonInfo(info);
    ZVO_INFO << ZVO_FN(onCommonInfo) << "done";
}

// Copies the text into a byte array of its own, so a queued receiver does not depend on the
// engine's buffer. For the text "hello" a len of 3 gives "hel", 0 gives an empty array and -1
// gives "hello". A non-negative len must not exceed the bytes behind text, and a negative one
// needs a terminator. The log gets the length and the flags, not the text.
void CZVSdkEventObserver::onAudioOcrText(const char *text, int len, bool bLS, bool is_remote)
{
    ZVO_INFO << ZVO_FN(onAudioOcrText) << "len:" << len << ", bLS:" << bLS << ", is_remote:" << is_remote;
    // A negative length means "up to the terminating zero", as for QByteArray itself.
    const QByteArray bytes = text ? QByteArray(text, len) : QByteArray();
    // The event still goes out with a null text, carrying an empty array, so the flags are not
    // lost.
    if (!text)
        qWarning().noquote() << ZVO_FN(onAudioOcrText) << "null text from the engine";
    emit eventAudioOcrText(bytes, bLS, is_remote);
}

void CZVSdkEventObserver::onAudioOcrTrans(const char *text, int len, bool is_remote)
{
    ZVO_INFO << ZVO_FN(onAudioOcrTrans) << "len:" << len << ", remote:" << is_remote;
    // Same rules for length and null as in onAudioOcrText.
    const QByteArray bytes = text ? QByteArray(text, len) : QByteArray();
    if (!text)
        qWarning().noquote() << ZVO_FN(onAudioOcrTrans) << "null text from the engine";
    emit eventAudioOcrTrans(bytes, is_remote);
}

void CZVSdkEventObserver::onConferenceRoleChanged(ZV_CONFERENCE_ROLE role)
{
    ZVO_INFO << ZVO_FN(onConferenceRoleChanged) << "info: " << int(role);
    emit eventConferenceRoleChanged(role);
    ZVO_INFO << ZVO_FN(onConferenceRoleChanged) << "done";
}

void CZVSdkEventObserver::onAudioVolumeIndication(ZVAudioVolumeInfo &info)
{
    // Periodic: no log line.
    emit eventAudioVolumeIndication(info);
}

void CZVSdkEventObserver::onServerList(IZVServerInfoCollection *servers)
{
    ZVO_INFO << ZVO_FN(onServerList);
    // A null collection produces no signal at all, whereas an empty one produces a signal with an
    // empty list. Receivers can therefore take an empty list as the engine's answer.
    if (servers) {
        // The list is copied here and the engine's collection released at once: a pointer handed through a
        // signal would leak with no receiver and be released twice with two.
        std::vector<ZVServerInfo> list;
        // Each entry gets its own log line, but the receivers get a single signal: two servers
        // mean two address lines and one list of two.
        for (int32_t i = 0; i < servers->count(); ++i) {
            ZVServerInfo server;
            servers->item(i, server);
            ZVO_INFO << ZVO_FN(onServerList) << "address: " << arr(server.address) << ", port: " << server.port;
            list.push_back(server);
        }
        // The collection must not be touched after this. The list holds records by value, so the
        // emit that follows does not need it.
        servers->release();
        emit eventServerList(list);
    }
    // Reached for a null collection as well, so this line does not show that a list was sent.
    ZVO_INFO << ZVO_FN(onServerList) << "done";
}

void CZVSdkEventObserver::onSiteNameStyle(ZVSiteNameStyle &style)
{
    ZVO_INFO << ZVO_FN(onSiteNameStyle) << "displayMode: " << arr(style.displayMode)
             << ", displayPosition: " << arr(style.displayPosition) << ", fontSize: " << style.fontSize
             << ", transparency: " << style.transparency << ", foregroundColor: " << arr(style.foregroundColor)
             << ", backgroundColor: " << arr(style.backgroundColor);
    emit eventSiteNameStyle(style);
    ZVO_INFO << ZVO_FN(onSiteNameStyle) << "done";
}

void CZVSdkEventObserver::onConferenceLocked(bool locked)
{
    ZVO_INFO << ZVO_FN(onConferenceLocked) << "locked: " << locked;
    emit eventConferenceLocked(locked);
    ZVO_INFO << ZVO_FN(onConferenceLocked) << "done";
}

void CZVSdkEventObserver::onConferenceRemainMinutes(int remain)
{
    // The unit is given by the callback's name only: minutes here, while onConferenceEndIndication
    // names its parameter seconds. Neither value is converted, so a receiver that shows both has
    // to bring them to one unit, 2 here matching 120 there.
    ZVO_INFO << ZVO_FN(onConferenceRemainMinutes) << "remain: " << remain;
    emit eventConferenceRemainMinutes(remain);
    ZVO_INFO << ZVO_FN(onConferenceRemainMinutes) << "done";
}

void CZVSdkEventObserver::onMFWMsg(const char *msg)
{
    // The receivers get the whole message, including any password in it, so they must keep it out
    // of their own logs.
    const std::string text = textOf(msg, ZVO_FN(onMFWMsg));
    // For {"method":"login","password":"x"} the line ends in "login". The parse happens inside the
    // log statement, so it costs nothing when info logging is off.
    ZVO_INFO << ZVO_FN(onMFWMsg) << "msg: method:" << mfwMethodOf(text);
    emit eventMFWMsg(text);
    ZVO_INFO << ZVO_FN(onMFWMsg) << "done";
}

void CZVSdkEventObserver::onFaceDetectData(const char *data, int len)
{
    // Copied up to the first zero byte, not by len, while len is passed on as it came. Data of
    // "abc", a zero and "de" with len 6 gives the text "abc" and still 6, and null data gives an
    // empty text beside an unchanged len. Receivers must take the bounds from the string, not from
    // len.
    const std::string text = textOf(data, ZVO_FN(onFaceDetectData));
    ZVO_INFO << ZVO_FN(onFaceDetectData) << "data: " << qtext(text) << ", len: " << len;
    emit eventFaceDetectData(text, len);
    ZVO_INFO << ZVO_FN(onFaceDetectData) << "done";
}

void CZVSdkEventObserver::onNetworkReport(int error_code, const char *report)
{
    // The error code is passed on even when the report is null; the text is then empty.
    const std::string text = textOf(report, ZVO_FN(onNetworkReport));
    ZVO_INFO << ZVO_FN(onNetworkReport) << "error_code: " << error_code << ", report: " << qtext(text);
    emit eventNetworkReport(error_code, text);
    ZVO_INFO << ZVO_FN(onNetworkReport) << "done";
}

void CZVSdkEventObserver::onFaceCheckInDeivceList(const char *list, int len)
{
    // The text and len relate as in onFaceDetectData: the copy ends at the first zero byte and len
    // is not adjusted to it.
    const std::string text = textOf(list, ZVO_FN(onFaceCheckInDeivceList));
    ZVO_INFO << ZVO_FN(onFaceCheckInDeivceList) << "device_face_check_in_list: " << qtext(text) << ", len: " << len;
    emit eventFaceCheckInDeivceList(text, len);
    ZVO_INFO << ZVO_FN(onFaceCheckInDeivceList) << "done";
}

void CZVSdkEventObserver::onWaitingRoomBackgrounds(const char *landscape, const char *portrait)
{
    // Each text is checked by itself, so a null landscape does not hold back the portrait. The
    // warning names the method, not which of the two was null.
    const std::string l = textOf(landscape, ZVO_FN(onWaitingRoomBackgrounds));
    const std::string p = textOf(portrait, ZVO_FN(onWaitingRoomBackgrounds));
    ZVO_INFO << ZVO_FN(onWaitingRoomBackgrounds) << "landscape: " << qtext(l) << ", portrait: " << qtext(p);
    emit eventWaitingRoomBackgrounds(l, p);
    ZVO_INFO << ZVO_FN(onWaitingRoomBackgrounds) << "done";
}

void CZVSdkEventObserver::onRegister(bool registered)
{
    ZVO_INFO << ZVO_FN(onRegister) << "registered:" << registered;
    emit eventRegister(registered);
    ZVO_INFO << ZVO_FN(onRegister) << "done";
}

void CZVSdkEventObserver::onWhiteBoardIndication(ZVWhiteBoardInfo &info)
{
    ZVO_INFO << ZVO_FN(onWhiteBoardIndication) << "type:" << info.type << ", authServer:" << arr(info.authServer)
             << ", server:" << arr(info.server);
    emit eventWhiteBoardIndication(info);
    ZVO_INFO << ZVO_FN(onWhiteBoardIndication) << "done";
}

void CZVSdkEventObserver::onLayoutIndication(ZVLayoutIndication &layout)
{
    // The mode and setting_mode values are logged and forwarded as separate numbers; nothing here
    // checks that they agree.
    ZVO_INFO << ZVO_FN(onLayoutIndication) << "mode:" << layout.mode << ", setting_mode:" << layout.setting_mode
             << ", type:" << layout.type << ", mode_settable:" << layout.mode_settable
             << ", speaker_name:" << arr(layout.speaker_name) << ", speaker_index:" << layout.speaker_index
             << ", warm_up_type:" << layout.warm_up_type;
    emit eventLayoutIndication(layout);
    ZVO_INFO << ZVO_FN(onLayoutIndication) << "done";
}

void CZVSdkEventObserver::onLayoutSiteIndication(ZVSite &site)
{
    ZVO_INFO << ZVO_FN(onLayoutSiteIndication) << "window:" << site.window << ", is_local:" << site.is_local
             << ", name:" << arr(site.name) << ", device_id:" << quint64(site.device_id)
             << ", mic_muted:" << site.mic_muted << ", remote_muted:" << site.remote_muted;
    emit eventLayoutSiteIndication(site);
    ZVO_INFO << ZVO_FN(onLayoutSiteIndication) << "done";
}

void CZVSdkEventObserver::onLayoutSpeakerIndication(ZVLayoutSpeakerIndication &speaker)
{
    // The same two speaker fields are also part of the record in onLayoutIndication, so a receiver
    // that tracks the speaker has two sources to follow, and the later event should win.
    ZVO_INFO << ZVO_FN(onLayoutSpeakerIndication) << "speaker_name:" << arr(speaker.speaker_name)
             << ", speaker_index:" << speaker.speaker_index;
    emit eventLayoutSpeakerIndication(speaker);
    ZVO_INFO << ZVO_FN(onLayoutSpeakerIndication) << "done";
}

void CZVSdkEventObserver::onJoinConferenceIndication(ZVCallInfo &info)
{
    // Same record and same log format as the call callbacks above; only the method name in the log
    // and the signal tell them apart.
    ZVO_INFO << ZVO_FN(onJoinConferenceIndication) << qtext(formatCallInfo(info));
    emit eventJoinConferenceIndication(info);
    ZVO_INFO << ZVO_FN(onJoinConferenceIndication) << "done";
}

void CZVSdkEventObserver::onConferenceEndIndication(int seconds)
{
    ZVO_INFO << ZVO_FN(onConferenceEndIndication) << seconds;
    emit eventConferenceEndIndication(seconds);
    ZVO_INFO << ZVO_FN(onConferenceEndIndication) << "done";
}

void CZVSdkEventObserver::onRecordingIndication(ZVRecordingInfo &state)
{
    ZVO_INFO << ZVO_FN(onRecordingIndication) << "state:" << state.state << ", live:" << state.live;
    emit eventRecordingIndication(state);
    ZVO_INFO << ZVO_FN(onRecordingIndication) << "done";
}

void CZVSdkEventObserver::onMessageOverlay(ZVMessageOverlay &msg)
{
    ZVO_INFO << ZVO_FN(onMessageOverlay) << "enable:" << msg.enable << ", content:" << arr(msg.content)
             << ", displayRepetitions:" << msg.displayRepetitions << ", displaySpeed: " << msg.displaySpeed
             << ", verticalBorder:" << msg.verticalBorder << ", transparency:" << msg.transparency
             << ", fontSize:" << msg.fontSize;
    emit eventMessageOverlay(msg);
    ZVO_INFO << ZVO_FN(onMessageOverlay) << "done";
}

void CZVSdkEventObserver::onParticipant(int number)
{
    ZVO_INFO << ZVO_FN(onParticipant) << number;
    emit eventParticipant(number);
    ZVO_INFO << ZVO_FN(onParticipant) << "done";
}

void CZVSdkEventObserver::onParticipantHold(int number)
{
    ZVO_INFO << ZVO_FN(onParticipantHold) << number;
    emit eventParticipantHold(number);
    ZVO_INFO << ZVO_FN(onParticipantHold) << "done";
}

void CZVSdkEventObserver::onParticipantInfo(ZVParticipantInfo &info)
{
    // These counts come as one record, apart from the single numbers of onParticipant and
    // onParticipantHold. Nothing here compares or merges them, so receivers that use both sources
    // may briefly see different values.
    ZVO_INFO << ZVO_FN(onParticipantInfo) << "participantNumber:" << info.participantNumber
             << ", onholdNumber:" << info.onholdNumber << ", panelistNumber:" << info.panelistNumber
             << ", attendeeNumber:" << info.attendeeNumber
             << ", accumulatedAttendeeNumber:" << info.accumulatedAttendeeNumber
             << ", handsupNumber:" << info.handsupNumber;
    emit eventParticipantInfo(info);
    ZVO_INFO << ZVO_FN(onParticipantInfo) << "done";
}

void CZVSdkEventObserver::onPeerImageUrl(const char *imageUrl)
{
    // The engine's text lives only during this call; the receivers get a copy.
    const std::string url = textOf(imageUrl, ZVO_FN(onPeerImageUrl));
    ZVO_INFO << ZVO_FN(onPeerImageUrl) << qtext(url);
    emit eventPeerImageUrl(url);
    ZVO_INFO << ZVO_FN(onPeerImageUrl) << "done";
}

void CZVSdkEventObserver::onNotifyChatInfo(ZVChatGroupInfo &chatInfo)
{
    ZVO_INFO << ZVO_FN(onNotifyChatInfo) << "chat_addr:" << arr(chatInfo.chat_addr)
             << ", chat_grp_id:" << arr(chatInfo.chat_grp_id) << ", chat_path:" << arr(chatInfo.chat_path);
    emit eventNotifyChatInfo(chatInfo);
    ZVO_INFO << ZVO_FN(onNotifyChatInfo) << "done";
}

void CZVSdkEventObserver::onPageInfo(ZVPageInfo &info)
{
    // The page numbers are passed on as the engine gives them, without a range check, so a
    // receiver should compare them with pages_number before using them as a position.
    ZVO_INFO << ZVO_FN(onPageInfo) << "current_page:" << info.current_page << ", pages_number:" << info.pages_number
             << ", prev_page_number:" << info.prev_page_number << ", next_page_number:" << info.next_page_number;
    emit eventPageInfo(info);
    ZVO_INFO << ZVO_FN(onPageInfo) << "done";
}

void CZVSdkEventObserver::onPeopleWatermarkOptions(ZVWatermarkOptions &options)
{
    // Only the switch is logged; the other watermark settings reach the receivers in the record.
    ZVO_INFO << ZVO_FN(onPeopleWatermarkOptions) << "enable:" << options.enable;
    emit eventPeopleWatermarkOptions(options);
    ZVO_INFO << ZVO_FN(onPeopleWatermarkOptions) << "done";
}

void CZVSdkEventObserver::onInConfChatOptions(ZVConfChatOptions &options)
{
    // The log label reads "type", but the value is the record's range field.
    ZVO_INFO << ZVO_FN(onInConfChatOptions) << "type: " << options.range;
    emit eventInConfChatOptions(options);
    ZVO_INFO << ZVO_FN(onInConfChatOptions) << "done";
}

void CZVSdkEventObserver::onAttendenceCheckIn(ZVAttendanceCheckOptions &options)
{
    ZVO_INFO << ZVO_FN(onAttendenceCheckIn) << "attendanceCheckTitle: " << arr(options.attendanceCheckTitle)
             << ", attendanceCheckId: " << arr(options.attendanceCheckId);
    emit eventAttendenceCheckIn(options);
    ZVO_INFO << ZVO_FN(onAttendenceCheckIn) << "done";
}

void CZVSdkEventObserver::onTransferConference(const char *conference_number)
{
    // A null number becomes an empty string and is still emitted, so a receiver should test for an
    // empty number before it dials.
    const std::string number = textOf(conference_number, ZVO_FN(onTransferConference));
    ZVO_INFO << ZVO_FN(onTransferConference) << "conference_number: " << qtext(number);
    emit eventTransferConference(number);
    ZVO_INFO << ZVO_FN(onTransferConference) << "done";
}

void CZVSdkEventObserver::onTransferInfo(ZVTransferInfo &transfer_info)
{
    // Also carries a conference number, like onTransferConference, but inside a record together
    // with states and type. The number is an array here, so there is no pointer to test for null.
    ZVO_INFO << ZVO_FN(onTransferInfo) << "states: " << transfer_info.states << ", type:" << transfer_info.type
             << ", conference_number:" << arr(transfer_info.conference_number);
    emit eventTransferInfo(transfer_info);
    ZVO_INFO << ZVO_FN(onTransferInfo) << "done";
}

} // namespace models
} // namespace zv_app
