/*
 * Turns the engine's conference record into the strings of the invitation card. compose() first
 * checks the record's switch, then takes the long texts from CConferenceInfoText and the single
 * labels and values from the record.
 */
#include "views/sharebar/cmeetinginvitation.h"
#include "models/engine/cenginerecordfields.h"

#include "models/arguments/cmeetingframeworkargsparser.h"
#include "views/cards/cconferenceinfotext.h"

namespace zv_app {
namespace views {

namespace {
// N is deduced from the array, so a field filled to its last byte without a terminator is not read
// past its end.
template <std::size_t N>
QString sharingText(const char (&value)[N])
{
    return QString::fromUtf8(value, static_cast<int>(::strnlen(value, N)));
}
} // namespace

bool CMeetingInvitation::isOffered(const zv::engine::ZVConferenceSharingInfo &info)
{
    // The comparison is exact: "True", "1" or an empty field means not offered.
    return sharingText(info.allowToShareConfInfo) == QLatin1String("true");
}

bool CMeetingInvitation::currentBrandWithoutLinks()
{
    models::CMeetingFrameWorkArgsParser *args = models::CMeetingFrameWorkArgsParser::instance();
    // Without a valid parameter block the links stay in.
    return args->isValid() && args->getBrand() == QLatin1String("orbelane");
}

CMeetingInvitation::Card CMeetingInvitation::compose(const zv::engine::ZVConferenceSharingInfo &info, bool webinar,
                                                     bool brandWithoutLinks)
{
    Card card;
    card.offered = isOffered(info);
    // The card's strings are all empty in this case, so callers check offered first.
    if (!card.offered)
        return card;
    card.webinar = webinar;
    const CConferenceInfoText::Texts texts = CConferenceInfoText::build(info, webinar, brandWithoutLinks);
    card.full = texts.full;
    card.attendee = texts.attendee;
    card.name = sharingText(info.confName.value);
    using F = models::CEngineRecordFields;
    card.numberLabel = F::itemTitle(info.numericId);
    card.number = sharingText(info.numericId.value);
    card.passwordLabel = F::itemTitle(F::passwordItem(info));
    card.password = sharingText(F::passwordItem(info).value); // passed even when the text leaves it out
    // Both links are filled in for any kind of meeting; the caller picks by webinar.
    card.webinarLink = F::webinarLink(info);
    card.linkLabel = F::itemTitle(info.appJoinUrl);
    card.link = sharingText(info.appJoinUrl.value);
    return card;
}

} // namespace views
} // namespace zv_app
