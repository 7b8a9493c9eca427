#pragma once

#include <QString>

namespace zv_app {
namespace helpers {

// What a meeting link may do without asking. A link is outside input (a browser, a chat message, another
// program): before it joins a meeting, places a call, signs the user out or signs in on another server, the
// user sees the server and the meeting and may decline. A link that asks to join at once ("quickmode=1" or
// "showPromptDialog=false") does so only on a server for which the user agreed to that once.
class CLinkConsent
{
public:
    // Where the link is acted on.
    enum Situation {
        SignedOutJoin, // not signed in: an anonymous join (link types 1, 2)
        SignedInJoin,  // signed in on the link's server: a join or a call
        SignOutFirst,  // signed in on another server: a sign-out, then the link acts from the login window
        LinkSignIn     // not signed in: a sign-in on the link's server with the link's token (types 5 to 7)
    };
    enum Question {
        NoQuestion,   // act at once
        AskJoin,      // "join meeting M on server S?"
        AskQuickJoin, // the same, and agreeing lets this server's quick links join at once from then on
        AskCall,      // "call contact C on server S?"
        AskSignOut,   // "signed in to S1; sign out and open the link on S2?"
        AskSignIn     // "sign in to S with the link's account?"
    };
    struct Input
    {
        Situation situation = SignedOutJoin;
        int linkType = 0;            // CUrlJoinConfArgsParser::getUrlJoinConfType
        bool linkAsksAtOnce = false; // quick mode set, or the prompt switched off
        bool quickAgreed = false;    // the user agreed to quick joins on the link's server
        bool linkAgreed = false;     // the user already agreed to this very link (before a sign-out or sign-in)
    };
    // NoQuestion for SignedOutJoin without "at once" means: the display-name dialog (which shows the server)
    // is the question.
    static Question decide(const Input &input);

    // A server the way it is reached, as a link or the stored settings name it.
    struct Server
    {
        bool https = false;
        QString host;
        int port = 0;
    };
    // The server of an address that may carry its port after the host ("host:8080", "[::1]:8080"): that port
    // wins over the one given apart (a link's "port" key, the stored port; 0 for none), and without either the
    // scheme's default applies.
    static Server server(bool https, const QString &address, int port);
    // One server: the same scheme, the same host (letter case aside) and the same port.
    static bool sameServer(const Server &a, const Server &b);

    // Whether to speak https to the link's server: as the link says, except that a server stored with https
    // is never switched to http by a link for its host.
    static bool useHttps(const QString &linkProtocol, const QString &linkAddress, const QString &storedAddress,
                         bool storedHttps);
    // The server as the user reads it and as agreements are kept: "https://host:port", the port once.
    static QString serverText(bool https, const QString &address, int port);
    static QString serverText(const Server &server);
};

} // namespace helpers
} // namespace zv_app
