#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace zv_app {
namespace models {

// Turns the embedding host's commands, delivered by the conference engine's embedding channel, into calls of
// the login model, the call controller and the window manager. Passwords in commands are used and dropped,
// never logged.
class CMeetingFrameWorkCallBackManager : public QObject
{
    Q_OBJECT
public:
    // The services the commands drive; by default the program's own (login model, call controller, window
    // manager). Tests set their own; an empty function restores the default.
    struct Actions
    {
        std::function<void(const QString &user, const QString &password)> login;
        std::function<void()> logout;
        std::function<void(bool micOn, bool cameraOn, const QString &number, const QString &displayName,
                           const QString &password)>
            joinMeeting;
        std::function<QString()> signedInDisplayName;
        std::function<void(bool endMeeting)> leaveMeeting;
        std::function<void()> showSettingWindow;
        std::function<void()> bringInMeetingWindowTop;
        std::function<void()> unInitialize;
    };

    static CMeetingFrameWorkCallBackManager *instance();
    // Connects the conference engine manager's host messages to this object and puts the program's own
    // services behind the commands.
    void initInstance();
    bool parse(const QString &msg);
    void setActions(const Actions &actions) { m_actions = actions; }

    // The one reply the client sends the host (the password prompt was cancelled).
    static QByteArray passwordCancelledReply();

public slots:
    void slotMFWMsg(std::string msg);

private:
    CMeetingFrameWorkCallBackManager();
    ~CMeetingFrameWorkCallBackManager() override;
    static Actions defaultActions();
    static Actions defaults();

    Actions m_actions;
    // Set by initInstance: the program's services.
    static Actions (*s_pfnDefaultActions)();
};

} // namespace models
} // namespace zv_app
