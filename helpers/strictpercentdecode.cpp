/*
 * Decodes in one pass from left to right, copying whatever is not a complete escape.
 */
#include "helpers/strictpercentdecode.h"

namespace zv_app {
namespace helpers {

QByteArray strictPercentDecode(const QByteArray &in)
{
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    QByteArray out;
    out.reserve(in.size());
    for (int i = 0; i < in.size(); ++i) {
        // The length test comes before both digit reads, so a trailing "%4" is copied unchanged.
        if (in.at(i) == '%' && i + 2 < in.size() && hex(in.at(i + 1)) >= 0 && hex(in.at(i + 2)) >= 0) {
            out.append(char(hex(in.at(i + 1)) * 16 + hex(in.at(i + 2))));
            // With the loop's own step this passes three characters; decoded bytes are not
            // rescanned, so "%2541" gives "%41".
            i += 2;
        } else {
            out.append(in.at(i));
        }
    }
    return out;
}

} // namespace helpers
} // namespace zv_app
