#pragma once

#include <QString>

// The server web pages' address templates, built once and only read afterwards. The other fixed values of the
// client (choice lists, colour presets, engine operation names, style-sheet templates) are constants of the code
// that reads them.
namespace zv_app {
namespace constants {

// The template of a server web page, indexed by enums::WebBrowserUrlType; the server base address is always %1.
// Empty for a type without one (7, and any value outside 0..8).
QString webBrowserUrlTemplate(int type);

} // namespace constants
} // namespace zv_app
