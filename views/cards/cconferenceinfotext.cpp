/*
 * Assembles the invitation as plain text with CRLF line ends, from a sharing record or, while
 * there is none, from bare labels. build first composes a head that both texts share, then appends
 * the link sections to the full text and, for a webinar, a single app link to the attendee text.
 * Optional items such as the password or the endpoint links go in when their shown test passes.
 */
#include "views/cards/cconferenceinfotext.h"
#include "models/engine/cenginerecordfields.h"
#include "models/engine/enginetext.h"

namespace zv_app {
namespace views {

namespace {

using F = models::CEngineRecordFields;

const QString kCrlf = QStringLiteral("\r\n");

// The default labels end in a colon without a space, while a title gets one, so the result reads
// "Meeting ID:123" or "Number: 123".
QString line(const zv::engine::ZVConferenceSharingItem &item, const QString &defaultLabel)
{
    return CConferenceInfoText::itemLabel(item, defaultLabel) + models::engineText(item.value) + kCrlf;
}

} // namespace

QString CConferenceInfoText::itemLabel(const zv::engine::ZVConferenceSharingItem &item, const QString &defaultLabel)
{
    const QString title = F::itemTitle(item);
    return title.isEmpty() ? defaultLabel : title + QStringLiteral(": ");
}

// The attendee text stays empty unless webinar is true.
CConferenceInfoText::Texts CConferenceInfoText::build(const zv::engine::ZVConferenceSharingInfo &info, bool webinar,
                                                      bool noLinks)
{
    QString head =
        line(info.confName, tr("Name:")) + line(info.confTime, tr("Time:")) + line(info.numericId, tr("Meeting ID:"));
    // The password item's visible flag hides it from the text.
    if (F::isItemShown(F::passwordItem(info)))
        head += line(F::passwordItem(info), tr("Password:"));
    // The description is a bare string without a title, so its label is fixed.
    const QString description = F::description(info);
    if (!description.isEmpty())
        head += tr("Description:") + description + kCrlf;

    Texts texts;
    texts.full = head;
    // Both texts use this label, though in a webinar the link after it differs between them.
    const QString appLabel = itemLabel(info.appJoinUrl, tr("Meeting URL for App:"));
    if (!noLinks) {
        // In a webinar the full text takes the webinar link, and the plain app link goes to the
        // attendee text further down.
        texts.full += kCrlf + appLabel + (webinar ? F::webinarLink(info) : models::engineText(info.appJoinUrl.value));
        const zv::engine::ZVConferenceSharingLivingItem &live = info.livingItem;
        if (F::isLiveStreamShown(live)) {
            const QString liveTitle = F::liveStreamTitle(live);
            texts.full += kCrlf + (liveTitle.isEmpty() ? tr("Live stream link:") : liveTitle + QStringLiteral(": ")) +
                          F::liveStreamLink(live) + kCrlf;
            // The live password is considered only inside a live stream section that is shown.
            const QString livePassword = F::liveStreamPassword(live);
            if (!livePassword.isEmpty())
                texts.full += tr("Live stream password:") + livePassword + kCrlf;
        }
        // The first line end closes the app link and the second leaves one blank line. After a
        // live stream section, which has closed its own line, this makes two blank lines.
        texts.full += kCrlf + kCrlf;
        const zv::engine::ZVConferenceSharingHardEndpoint &hard = info.hardEndpoint;
        if (F::isItemShown(F::endpointItem(hard)))
            texts.full += line(F::endpointItem(hard), tr("For Endpoints:")) + kCrlf;
        if (F::isItemShown(F::h323Item(hard)))
            texts.full += line(F::h323Item(hard), tr("For H.323 Endpoints:"));
        if (F::isItemShown(hard.sipEndpointJoinUrl))
            texts.full += line(hard.sipEndpointJoinUrl, tr("For SIP Endpoints:"));
        // Unlike the endpoint items, the web links also depend on the mode: a webinar leaves them
        // out even when they are flagged as shown.
        if (!webinar && F::isItemShown(info.webJoinUrls))
            texts.full += kCrlf + line(info.webJoinUrls, tr("For Web Links:"));
    }
    if (webinar) {
        // Attendees get the head and the app link, without the live stream, endpoint or web
        // sections.
        texts.attendee = head;
        if (!noLinks)
            texts.attendee += kCrlf + appLabel + models::engineText(info.appJoinUrl.value);
    }
    return texts;
}

// Fills both texts, since the mode is not passed in. With noLinks they are the same three label
// lines.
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
