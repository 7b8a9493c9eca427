#pragma once

namespace zv_app {
namespace views {

// The two settings both layout managers read when a call starts, to decide where received content is drawn.
class CContentWindowSettings
{
public:
    // Reads the deployment's balance mode and the user's choice of a separate content window into the given
    // flags, and logs them. A flag whose configuration is not there keeps its value.
    static void read(bool &balanceMode4PeoplePlusContent, bool &seperateWindow4RemoteContent);
};

} // namespace views
} // namespace zv_app
