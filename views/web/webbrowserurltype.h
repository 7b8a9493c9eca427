#pragma once

#include <QMetaType>

namespace enums {

// The server page a web host shows; fixed when the host is built.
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

} // namespace enums

Q_DECLARE_METATYPE(enums::WebBrowserUrlType)
