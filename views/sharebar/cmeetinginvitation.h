#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QCoreApplication>
#include <QString>

namespace zv_app {
namespace views {

// The meeting invitation the sharing bars offer under "Meeting Info": the full text and, in a webinar, the
// attendee text, with the values the information card shows beside them.
class CMeetingInvitation
{
    Q_DECLARE_TR_FUNCTIONS(CMeetingInvitation)
public:
    struct Card
    {
        bool offered = false; // the meeting allows showing its information
        bool webinar = false;
        QString name, numberLabel, number, passwordLabel, password, webinarLink, linkLabel, link;
        QString full;     // T1
        QString attendee; // T2, webinar only
    };

    // Whether the record's switch allows the feature at all ("true" exactly).
    static bool isOffered(const zv::engine::ZVConferenceSharingInfo &info);
    // brandWithoutLinks: the embedding brand that forbids the links part.
    static Card compose(const zv::engine::ZVConferenceSharingInfo &info, bool webinar, bool brandWithoutLinks);
    // The brand switch of the current run (an embedding parameter block whose brand is "orbelane").
    static bool currentBrandWithoutLinks();
};

} // namespace views
} // namespace zv_app
