#pragma once

#include <QMetaType>

namespace enums {

// The server page a web host shows; fixed when the host is built. Its names are reached through the type
// (enums::WebBrowserUrlType::Voting), since other enumerations of the namespace use the same words.
namespace web_browser_url_type {
enum WebBrowserUrlType {
    Conferences = 0,
    ConfControl = 1,
    Contacts = 2,
    Voting = 3,
    ConfInvite = 4,
    SubConf = 5,
    Recording = 6,
    WechatLogin = 7,
    VarnokLogin = 8,
};
} // namespace web_browser_url_type
using WebBrowserUrlType = web_browser_url_type::WebBrowserUrlType;

} // namespace enums

Q_DECLARE_METATYPE(enums::WebBrowserUrlType)
