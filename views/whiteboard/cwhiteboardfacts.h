#pragma once

#include <QString>

#include <functional>

namespace zv_app {
namespace views {

// The facts of the current call the whiteboard and drawing windows decide by. By default they come from
// the call controller (the content modes from the engine's last content announcement); tests may install
// their own source.
class CWhiteBoardFacts
{
public:
    static constexpr int kInteractiveWhiteBoardBit = 2;

    struct Facts
    {
        int contentMode = 0;          // the meeting's content-mode bits, as a receiver sees them
        int contentSupportedMode = 0; // the content-mode bits this client may send with
        int conferenceKind = 0;       // 7 webinar
        int conferenceRole = 0;       // 1 webinar attendee
    };
    using Provider = std::function<Facts()>;

    static Facts current();
    static void setProvider(Provider provider);

    static bool receiveIsInteractive() { return current().contentMode & kInteractiveWhiteBoardBit; }
    static bool sendIsInteractive() { return current().contentSupportedMode & kInteractiveWhiteBoardBit; }
    static bool isWebinarAttendee()
    {
        const Facts f = current();
        return f.conferenceKind == 7 && f.conferenceRole == 1;
    }
};

} // namespace views
} // namespace zv_app
