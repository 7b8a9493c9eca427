#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QCoreApplication>
#include <QString>

namespace zv_app {
namespace views {

// Builds the meeting's copyable invitation texts from the engine's sharing record: the full text (with the
// panelist link in a webinar) and, in a webinar, the attendee text. An item's label is its own title followed
// by ": ", or a translated default label when the title is empty.
class CConferenceInfoText
{
    Q_DECLARE_TR_FUNCTIONS(CConferenceInfoText)
public:
    struct Texts
    {
        QString full;
        QString attendee;
    };

    // noLinks drops every link section (the branding that forbids them).
    static Texts build(const zv::engine::ZVConferenceSharingInfo &info, bool webinar, bool noLinks);
    // What the card shows while the record is being fetched.
    static Texts placeholder(bool noLinks);
    static QString itemLabel(const zv::engine::ZVConferenceSharingItem &item, const QString &defaultLabel);
};

} // namespace views
} // namespace zv_app
