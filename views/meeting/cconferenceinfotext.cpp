/*
 * Turns the engine's sharing data into the plain text of a meeting invitation. build() first
 * collects the lines common to both texts, then adds the links and endpoints to the full text; a
 * webinar also gets a shorter attendee text, which otherwise stays empty. Labels come from the
 * engine's own titles where it sends them and from translations where it does not.
 */
#include "views/meeting/cconferenceinfotext.h"
#include "models/engine/enginetext.h"

namespace zv_app {
namespace views {

namespace {

const QString kCrlf = QStringLiteral("\r\n");

// With the title "Topic" and the value "Weekly" this gives "Topic: Weekly" and a line break;
// without a title the default label is put before the value as it is, with no space added.
QString line(const zv::engine::ZVConferenceSharingItem &item, const QString &defaultLabel)
{
    return CConferenceInfoText::itemLabel(item, defaultLabel) + models::engineText(item.value) + kCrlf;
}

} // namespace

QString CConferenceInfoText::itemLabel(const zv::engine::ZVConferenceSharingItem &item, const QString &defaultLabel)
{
    const QString title = models::engineText(item.reservedText1);
    return title.isEmpty() ? defaultLabel : title + QStringLiteral(": ");
}

CConferenceInfoText::Texts CConferenceInfoText::build(const zv::engine::ZVConferenceSharingInfo &info, bool webinar,
                                                      bool noLinks)
{
    // The part that both texts start with; it holds no links, so noLinks does not affect it.
    QString head =
        line(info.confName, tr("Name:")) + line(info.confTime, tr("Time:")) + line(info.numericId, tr("Meeting ID:"));
    // The password item's visible flag hides it from the text.
    if (info.reservedItem2.reservedFlag1)
        head += line(info.reservedItem2, tr("Password:"));
    const QString description = models::engineText(info.reservedText1);
    if (!description.isEmpty())
        head += tr("Description:") + description + kCrlf;

    Texts texts;
    texts.full = head;
    const QString appLabel = itemLabel(info.appJoinUrl, tr("Meeting URL for App:"));
    if (!noLinks) {
        // A webinar's full text takes its link from a separate field; the ordinary join link goes
        // into the attendee text further down.
        texts.full += kCrlf + appLabel +
                      (webinar ? models::engineText(info.reservedText6) : models::engineText(info.appJoinUrl.value));
        const zv::engine::ZVConferenceSharingLivingItem &live = info.livingItem;
        if (live.reservedFlag1) {
            const QString liveTitle = models::engineText(live.reservedText1);
            texts.full += kCrlf + (liveTitle.isEmpty() ? tr("Live stream link:") : liveTitle + QStringLiteral(": ")) +
                          models::engineText(live.reservedText2) + kCrlf;
            // Looked at only when the live item's flag is set, so no password appears without its
            // link.
            const QString livePassword = models::engineText(live.reservedText3);
            if (!livePassword.isEmpty())
                texts.full += tr("Live stream password:") + livePassword + kCrlf;
        }
        texts.full += kCrlf + kCrlf;
        const zv::engine::ZVConferenceSharingHardEndpoint &hard = info.hardEndpoint;
        if (hard.reservedItem1.reservedFlag1)
            texts.full += line(hard.reservedItem1, tr("For Endpoints:")) + kCrlf;
        if (hard.reservedItem2.reservedFlag1)
            texts.full += line(hard.reservedItem2, tr("For H.323 Endpoints:"));
        if (hard.sipEndpointJoinUrl.reservedFlag1)
            texts.full += line(hard.sipEndpointJoinUrl, tr("For SIP Endpoints:"));
        if (!webinar && info.webJoinUrls.reservedFlag1)
            texts.full += kCrlf + line(info.webJoinUrls, tr("For Web Links:"));
    }
    if (webinar) {
        texts.attendee = head;
        if (!noLinks)
            texts.attendee += kCrlf + appLabel + models::engineText(info.appJoinUrl.value);
    }
    return texts;
}

// Gives the labels without values. Unlike build() it knows nothing of webinars and fills both
// texts; only the full one gets the endpoint label.
CConferenceInfoText::Texts CConferenceInfoText::placeholder(bool noLinks)
{
    Texts texts;
    texts.attendee = tr("Name:") + kCrlf + tr("Time:") + kCrlf + tr("Meeting ID:") + kCrlf;
    texts.full = texts.attendee;
    if (!noLinks) {
        texts.full += kCrlf + tr("Meeting URL for App:") + kCrlf + tr("For Endpoints:") + kCrlf;
        texts.attendee += kCrlf + tr("Meeting URL for App:");
    }
    return texts;
}

} // namespace views
} // namespace zv_app
