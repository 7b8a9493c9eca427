#pragma once

#include "kxsdk/kxrecords.h"
#include "zvsdk/zvaccountrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvstatsrecords.h"

#include <QString>

#include <string>

namespace zv_app {
namespace models {

// The engines' records carry much of what the client shows in fields named only by their type and number
// (reservedText6, reservedItem2 and the like). This is the one place that knows what each of them holds: the
// windows ask here by meaning and never touch a numbered field themselves. Texts are read up to the end of
// their array even when a full-length value leaves no terminating zero.
class CEngineRecordFields
{
public:
    // Meeting facts to share (the invitation, the information card, the waiting card).
    // An item's own caption, empty when the client's default caption is wanted.
    static QString itemTitle(const zv::engine::ZVConferenceSharingItem &item);
    // Whether the meeting wants the item shown at all.
    static bool isItemShown(const zv::engine::ZVConferenceSharingItem &item);
    static const zv::engine::ZVConferenceSharingItem &passwordItem(const zv::engine::ZVConferenceSharingInfo &info);
    static QString description(const zv::engine::ZVConferenceSharingInfo &info);
    // The panelists' link of a webinar; the app link item holds the attendees' one.
    static QString webinarLink(const zv::engine::ZVConferenceSharingInfo &info);
    static bool isLiveStreamShown(const zv::engine::ZVConferenceSharingLivingItem &live);
    static QString liveStreamTitle(const zv::engine::ZVConferenceSharingLivingItem &live);
    static QString liveStreamLink(const zv::engine::ZVConferenceSharingLivingItem &live);
    static QString liveStreamPassword(const zv::engine::ZVConferenceSharingLivingItem &live);
    static const zv::engine::ZVConferenceSharingItem &endpointItem(
        const zv::engine::ZVConferenceSharingHardEndpoint &hard);
    static const zv::engine::ZVConferenceSharingItem &h323Item(const zv::engine::ZVConferenceSharingHardEndpoint &hard);

    // The watermark subtitle over the local video: its text and the font file to draw it with. Text longer than
    // the record holds is cut at a whole character.
    static void setSubtitleText(zv::engine::ZVSubtitle &subtitle, const QString &text);
    static void setSubtitleFontFile(zv::engine::ZVSubtitle &subtitle, const QString &path);

    // The meeting's banner text: its colours as the conference wrote them (names or #rgb), possibly empty.
    static QString overlayTextColor(const zv::engine::ZVMessageOverlay &overlay);
    static QString overlayBackgroundColor(const zv::engine::ZVMessageOverlay &overlay);

    // Sharing sources: the engine's number of a source's thumbnail, and handing it to a thumbnail record.
    static int thumbnailIndex(const zv::engine::ZVContentSourceInfo &source);
    static void setThumbnailIndex(zv::engine::ZVThumbnail &thumbnail, int index);

    // Chat: who sent a message in the conference engine's ids, who it was sent to, a member's role (0 an attendee).
    static std::string senderConferenceId(const kx::engine::KXMessageBody &message);
    static std::string receiverName(const kx::engine::KXMessageBody &message);
    static int memberRole(const kx::engine::KXGroupMemberInfo &member);

    // The characters a password's "special character" rule accepts.
    static QString specialCharacters(const zv::engine::ZVPasswordPolicy &policy);

    // Network diagnosis report. Every item has a level (0: not measured) and a text value.
    static int itemLevel(const zv::engine::ZVDiagItem &item);
    static QString itemValue(const zv::engine::ZVDiagItem &item);
    static const zv::engine::ZVDiagItem &loginItem(const zv::engine::ZVDiag &diag);
    static const zv::engine::ZVDiagItem &registerItem(const zv::engine::ZVDiag &diag);
    static const zv::engine::ZVDiagCall &call(const zv::engine::ZVDiag &diag);
    static const zv::engine::ZVDiagItem &callStatusItem(const zv::engine::ZVDiagCall &call);
    static QString callDuration(const zv::engine::ZVDiagCall &call);
    static const zv::engine::ZVDiagItem &downloadRateItem(const zv::engine::ZVDiagCall &call);
    static const zv::engine::ZVDiagItem &uploadRateItem(const zv::engine::ZVDiagCall &call);
    // The call's streams: 0 audio, 1 video, 2 content.
    static const zv::engine::ZVDiagStream &stream(const zv::engine::ZVDiagCall &call, int kind);
    static const zv::engine::ZVDiagMedia &download(const zv::engine::ZVDiagStream &stream);
    static const zv::engine::ZVDiagMedia &upload(const zv::engine::ZVDiagStream &stream);
    static const zv::engine::ZVDiagItem &delayItem(const zv::engine::ZVDiagStream &stream);
    // One direction of a stream: its quality with a short summary, packet loss and jitter.
    static const zv::engine::ZVDiagItem &qualityItem(const zv::engine::ZVDiagMedia &media);
    static QString summary(const zv::engine::ZVDiagMedia &media);
    static const zv::engine::ZVDiagItem &packetLossItem(const zv::engine::ZVDiagMedia &media);
    static const zv::engine::ZVDiagItem &jitterItem(const zv::engine::ZVDiagMedia &media);
};

} // namespace models
} // namespace zv_app
