/*
 * Narrows the hand-off step by step: a valid link first, then the running instance's login status,
 * its server address and whether it is in a conference. Each path adds its log lines and settles
 * whether the link or a plain activation goes out. handOffToRunningInstance() in main.cpp fills
 * the input and acts on the result.
 */
#include "app/chandoffdecision.h"

namespace zv_app {

CHandOffDecision::Result CHandOffDecision::decide(const Input &in)
{
    Result r;
    // Must come first: with type 0 main.cpp leaves the other input fields at their defaults, so
    // they say nothing about the running instance.
    if (in.joinConfType == 0) {
        r.logLines << QStringLiteral("Invalid url");
        r.sendActivate = true;
        return r;
    }
    switch (in.storedLoginStatus) {
    case 2: // LoggingIn
    case 5: // AnonymousLoggingIn
        r.logLines << QStringLiteral("Another process of the application is logging in.");
        r.showLoggingInBox = true;
        r.sendActivate = true;
        break;
    case 1: // LoggedIn
    case 4: // AnonymousLoggedIn
        if (in.storedServerAddress == in.linkServerAddress) {
            if (in.confRunning) {
                // A link can name its conference by id or by alias, so it counts as another one
                // only when both differ. This affects the log alone; activation follows either
                // way.
                if (in.runningConfId != in.linkConfId && in.runningConfId != in.linkConfAlias) {
                    r.logLines << QStringLiteral(
                                      "Another conference is running on the application. Running conf id: %1, current "
                                      "conf id: %2, conf alias: %3")
                                      .arg(in.runningConfId, in.linkConfId, in.linkConfAlias);
                }
                r.logLines << QStringLiteral("Another app with same address running started and conf running");
                r.sendActivate = true;
            } else {
                r.logLines << QStringLiteral("Another app with same address running started and no conf running");
                r.sendActivate = false;
            }
        } else {
            r.logLines << QStringLiteral(
                              "The application has been logged in with another address. Logged server address: %1, "
                              "current address: %2")
                              .arg(in.storedServerAddress, in.linkServerAddress);
            if (in.confRunning) {
                r.logLines << QStringLiteral("There is a conference running on the other server.");
                // As with a matching address, a running conference keeps the link from being sent.
                r.sendActivate = true;
            } else {
                r.logLines << QStringLiteral("Another app logined and inform it");
                r.sendActivate = false;
            }
        }
        break;
    // Status 0, 3 and values outside the cases above end here, and the link is passed on.
    default:
        r.logLines << QStringLiteral("Another app not logined and inform it");
        r.sendActivate = false;
        break;
    }
    return r;
}

} // namespace zv_app
