/*
 * Translates between the engines' numbered record fields and the meanings the windows ask for. The
 * functions keep no state: getters pick one field out of the record they are given, and the few
 * setters write one text or number into it. QString getters go through engineText, while getters
 * of nested records return references into their argument. A diagnosis value is therefore reached
 * by chaining calls, from the report to its call, then a stream, a direction and finally an item.
 */
#include "models/engine/cenginerecordfields.h"

#include "models/engine/enginetext.h"

#include <cstring>

namespace zv_app {
namespace models {

namespace {

// Text longer than the array holds is cut at a whole UTF-8 character, never inside one, and always terminated.
template <std::size_t N>
void copyUtf8(char (&target)[N], const QString &text)
{
    // The limit counts UTF-8 bytes, not characters. With N = 4 and the text "abé" the bytes are 61
    // 62 C3 A9, so length starts at 3; byte 3 (A9) continues a character, length drops to 2, byte
    // 2 (C3) starts one, and "ab" is stored.
    const QByteArray bytes = text.toUtf8();
    int length = qMin(bytes.size(), static_cast<int>(N) - 1);
    // Looks at the first byte left out: if it has the form 10xxxxxx, the cut would split a
    // character. The test against bytes.size() leaves text that fits completely as it is.
    while (length > 0 && length < bytes.size() && (static_cast<unsigned char>(bytes.at(length)) & 0xC0) == 0x80)
        --length;
    // Bytes behind the terminator keep their former content, so the array must be read as a
    // terminated string.
    std::memcpy(target, bytes.constData(), static_cast<std::size_t>(length));
    target[length] = '\0';
}

} // namespace

using namespace zv::engine;

QString CEngineRecordFields::itemTitle(const ZVConferenceSharingItem &item)
{
    return engineText(item.reservedText1);
}

bool CEngineRecordFields::isItemShown(const ZVConferenceSharingItem &item)
{
    return item.reservedFlag1;
}

// The reference points into info, so the record must outlive its use; passing a temporary would
// leave it dangling. The same holds for the other getters here that return a reference.
const ZVConferenceSharingItem &CEngineRecordFields::passwordItem(const ZVConferenceSharingInfo &info)
{
    return info.reservedItem2;
}

QString CEngineRecordFields::description(const ZVConferenceSharingInfo &info)
{
    return engineText(info.reservedText1);
}

QString CEngineRecordFields::webinarLink(const ZVConferenceSharingInfo &info)
{
    return engineText(info.reservedText6);
}

bool CEngineRecordFields::isLiveStreamShown(const ZVConferenceSharingLivingItem &live)
{
    return live.reservedFlag1;
}

QString CEngineRecordFields::liveStreamTitle(const ZVConferenceSharingLivingItem &live)
{
    return engineText(live.reservedText1);
}

QString CEngineRecordFields::liveStreamLink(const ZVConferenceSharingLivingItem &live)
{
    return engineText(live.reservedText2);
}

QString CEngineRecordFields::liveStreamPassword(const ZVConferenceSharingLivingItem &live)
{
    return engineText(live.reservedText3);
}

const ZVConferenceSharingItem &CEngineRecordFields::endpointItem(const ZVConferenceSharingHardEndpoint &hard)
{
    return hard.reservedItem1;
}

const ZVConferenceSharingItem &CEngineRecordFields::h323Item(const ZVConferenceSharingHardEndpoint &hard)
{
    return hard.reservedItem2;
}

// Sets flag and text together. An empty text still raises the flag, so this call cannot be used to
// lower it.
void CEngineRecordFields::setSubtitleText(ZVSubtitle &subtitle, const QString &text)
{
    // The engine draws the text only with the flag set.
    subtitle.reservedFlag1 = true;
    copyUtf8(subtitle.reservedText1, text);
}

// Leaves the drawing flag alone; setSubtitleText is what raises it.
void CEngineRecordFields::setSubtitleFontFile(ZVSubtitle &subtitle, const QString &path)
{
    copyUtf8(subtitle.reservedText2, path);
}

QString CEngineRecordFields::overlayTextColor(const ZVMessageOverlay &overlay)
{
    return engineText(overlay.reservedText1);
}

QString CEngineRecordFields::overlayBackgroundColor(const ZVMessageOverlay &overlay)
{
    return engineText(overlay.reservedText2);
}

int CEngineRecordFields::thumbnailIndex(const ZVContentSourceInfo &source)
{
    return source.reservedInt1;
}

// Takes the number that thumbnailIndex read from a sharing source, which ties the thumbnail record
// to that source.
void CEngineRecordFields::setThumbnailIndex(ZVThumbnail &thumbnail, int index)
{
    thumbnail.reservedInt1 = index;
}

// Returned by value, so the id stays valid after the message record is gone.
std::string CEngineRecordFields::senderConferenceId(const kx::engine::KXMessageBody &message)
{
    return message.reservedText2;
}

std::string CEngineRecordFields::receiverName(const kx::engine::KXMessageBody &message)
{
    return message.reservedText1;
}

int CEngineRecordFields::memberRole(const kx::engine::KXGroupMemberInfo &member)
{
    return member.reservedInt1;
}

QString CEngineRecordFields::specialCharacters(const ZVPasswordPolicy &policy)
{
    return engineText(policy.reservedText1);
}

int CEngineRecordFields::itemLevel(const ZVDiagItem &item)
{
    return item.reservedInt1;
}

QString CEngineRecordFields::itemValue(const ZVDiagItem &item)
{
    return engineText(item.reservedText1);
}

const ZVDiagItem &CEngineRecordFields::loginItem(const ZVDiag &diag)
{
    return diag.reservedItem1;
}

// The numbering has a gap here: login is item 1 but registration is item 5.
const ZVDiagItem &CEngineRecordFields::registerItem(const ZVDiag &diag)
{
    return diag.reservedItem5;
}

const ZVDiagCall &CEngineRecordFields::call(const ZVDiag &diag)
{
    return diag.reservedCall1;
}

const ZVDiagItem &CEngineRecordFields::callStatusItem(const ZVDiagCall &call)
{
    return call.reservedItem1;
}

QString CEngineRecordFields::callDuration(const ZVDiagCall &call)
{
    return engineText(call.reservedText3);
}

// Download and upload rate sit in the same item of two different role records, so only the role
// number tells them apart.
const ZVDiagItem &CEngineRecordFields::downloadRateItem(const ZVDiagCall &call)
{
    return call.reservedRole1.reservedItem1;
}

const ZVDiagItem &CEngineRecordFields::uploadRateItem(const ZVDiagCall &call)
{
    return call.reservedRole2.reservedItem1;
}

// A kind other than 0 or 1, negative ones included, yields the third stream, content. For example,
// the packet loss of received video is stream(call, 1), which is reservedStream2, then download(),
// reservedMedia1, then packetLossItem(), reservedItem2.
const ZVDiagStream &CEngineRecordFields::stream(const ZVDiagCall &call, int kind)
{
    return kind == 0 ? call.reservedStream1 : kind == 1 ? call.reservedStream2 : call.reservedStream3;
}

// Both directions have the same type, so swapping media 1 and 2 would compile and merely show the
// wrong figures.
const ZVDiagMedia &CEngineRecordFields::download(const ZVDiagStream &stream)
{
    return stream.reservedMedia1;
}

const ZVDiagMedia &CEngineRecordFields::upload(const ZVDiagStream &stream)
{
    return stream.reservedMedia2;
}

// Delay is kept once per stream, not per direction, unlike quality, loss and jitter.
const ZVDiagItem &CEngineRecordFields::delayItem(const ZVDiagStream &stream)
{
    return stream.reservedItem1;
}

// Quality, packet loss and jitter are items 1, 2 and 3 of one direction, all of one type; the
// compiler cannot notice a mix-up.
const ZVDiagItem &CEngineRecordFields::qualityItem(const ZVDiagMedia &media)
{
    return media.reservedItem1;
}

QString CEngineRecordFields::summary(const ZVDiagMedia &media)
{
    return engineText(media.reservedText1);
}

const ZVDiagItem &CEngineRecordFields::packetLossItem(const ZVDiagMedia &media)
{
    return media.reservedItem2;
}

const ZVDiagItem &CEngineRecordFields::jitterItem(const ZVDiagMedia &media)
{
    return media.reservedItem3;
}

} // namespace models
} // namespace zv_app
