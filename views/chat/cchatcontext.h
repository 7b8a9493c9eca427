#pragma once

#include <functional>

namespace zv_app {
namespace views {

// What the chat reads of the current call and account: one place, so the chat follows the call controller
// and the login model without keeping copies, and tests can set the facts they need.
class CChatContext
{
public:
    struct Facts
    {
        bool webinar = false;        // conference kind 7
        bool host = false;           // the local user hosts the meeting
        int webinarAttendeeFlag = 0; // in a webinar: 0 panelist, 1 attendee
        bool inConference = false;
        bool loggedIn = false;          // signed in with an account (login status 1)
        bool chatInConference = false;  // the account's feature support allows chat in meetings
        bool enablePrivateChat = false; // "EnablePrivateChat" of the application configuration
    };
    using Provider = std::function<Facts()>;

    static Facts facts();
    // An empty provider restores the default (call controller, login model, application configuration).
    static void setProvider(Provider provider);

    // The content-stream status of the call (3 sending content, 4 sending a whiteboard), as the window
    // manager last reported it.
    static int contentStreamStatus();
    static void setContentStreamStatus(int status);

private:
    static Facts defaultFacts();
};

} // namespace views
} // namespace zv_app
