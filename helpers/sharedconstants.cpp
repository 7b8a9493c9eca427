/*
 * Looks up a page address pattern by its number in a fixed table. Placeholder numbers differ
 * between patterns: the token is %2 for type 0 but %4 for type 1, so arguments must be filled in
 * for the type that was asked for.
 */
#include "helpers/sharedconstants.h"

namespace zv_app {
namespace constants {

namespace {

// Type 7 has no template.
const char *const kWebBrowserUrlTemplates[9] = {
    "%1/webapp/#/conferences?token=%2&lang=%3&os=%4&compatible=true",
    "%1/webapp/#/confControl?%2=%3&token=%4&deviceId=%5&userId=%6&lang=%7&velkinVersion=%8&os=%9",
    "%1/webapp/#/contacts?token=%2&lang=%3&velkinVersion=%4&os=%5",
    "%1/%6/#/voting/%2?token=%3&velkinVersion=%4&os=%5&lang=%7",
    "%1/webapp/#/sc?token=%2&lang=%3&confId=%4",
    "%1/webapp/#/subconf?token=%2&lang=%3&confId=%4&deviceId=%5",
    "%1/webapp/#/recording?token=%2&lang=%3&confId=%4",
    nullptr,
    "%1://%2:%3/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=varnok&operationType=pcLogin",
};

} // namespace

QString webBrowserUrlTemplate(int type)
{
    // The range tests come first, so the table is never indexed outside 0 to 8.
    if (type < 0 || type >= 9 || !kWebBrowserUrlTemplates[type])
        return QString();
    return QString::fromLatin1(kWebBrowserUrlTemplates[type]);
}

} // namespace constants
} // namespace zv_app
