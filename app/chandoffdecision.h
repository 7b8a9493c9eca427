#pragma once

#include <QString>
#include <QStringList>

namespace zv_app {

// What a second instance sends to the running one, decided from the running instance's state in the
// shared user configuration and from its own meeting link. Pure: the caller logs, shows and sends.
class CHandOffDecision
{
public:
    struct Input
    {
        int joinConfType = 0;      // of this instance's link; 0: no valid link
        int storedLoginStatus = 0; // enums::LoginStatus of the running instance
        QString storedServerAddress;
        QString linkServerAddress;
        bool confRunning = false;
        QString runningConfId;
        QString linkConfId;
        QString linkConfAlias;
    };

    struct Result
    {
        bool sendActivate = true; // false: send the argument itself
        bool showLoggingInBox = false;
        QStringList logLines; // in order; "loginStatus:" and "joinConfType:" are the caller's
    };

    static Result decide(const Input &input);
};

} // namespace zv_app
