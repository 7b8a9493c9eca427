#pragma once

#include <QMetaType>

#include <string>

namespace zv_app {
namespace views {

// One member of the meeting's conversation as the recipient pickers list it.
struct CChatMemberInfo
{
    std::string groupId;
    std::string name;
    std::string kxUserId;
    std::string zvUserId;
    int role = 0; // 0 host, 1 panelist (or ordinary member), 2 attendee
    int onLine = 0;
};

// Who a webinar message goes to.
enum Select_Type { SelectAll = 0, SelectAllPanelists = 1, SelectPerson = 2 };

} // namespace views
} // namespace zv_app

Q_DECLARE_METATYPE(zv_app::views::Select_Type)
