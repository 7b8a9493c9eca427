#pragma once

#include "helpers/webbrowserurltype.h"

class QLayout;

namespace zv_app {
namespace views {

class CWebBrowserBaseWgt;

// Makes the page host that the login model currently asks for (WebView2 or Qt WebEngine) and swaps a window's
// host when that choice changes, so every window that shows a page follows it the same way.
class CWebHostFactory
{
public:
    // Keeps `host` when it is already of the wanted kind; otherwise deletes it (later) and puts a new host of the
    // wanted kind for `type` into `layout`, scaled to `scale` when that is set. Returns true when it made a host.
    static bool ensureWantedKind(CWebBrowserBaseWgt *&host, enums::WebBrowserUrlType type, QLayout *layout,
                                 double scale);
};

} // namespace views
} // namespace zv_app
