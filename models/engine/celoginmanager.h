#pragma once

#include "kxsdk/isltengine.h"
#include "kxsdk/kxrecords.h"
#include "zvsdk/zvrecords.h"
#include "models/engine/sltmetatypes.h"
#include "models/engine/zvmetatypes.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>

namespace zv_app {
namespace models {

// The client's one session with the meeting's messaging server: logs in when the conference engine reports
// the meeting's chat group, joins its conversation, creates the whiteboard engine, relays every messaging
// and whiteboard event as its own signal, and logs out at the end of the call. One static object; every
// slot and operation runs on the GUI thread, only the login call runs on the global thread pool.
class CELoginManager : public QObject
{
    Q_OBJECT
public:
    // What the session reads of the login model and the call controller when it logs in.
    struct SessionFacts
    {
        int loginStatus = 0;       // enums::LoginStatus; 1 = signed in with an account
        quint64 userId = 0;        // the signed-in user's conference user id
        quint64 deviceId = 0;      // this client's conference device id
        int morvathGeneration = 0; // 2: the server's new generation (login with role and path)
        QString displayName;       // the name the user joins meetings with
        int conferenceKind = 0;    // of the current call; 7 = webinar
        int conferenceRole = 0;    // in a webinar 0 panelist, 1 attendee
    };
    using FactsProvider = std::function<SessionFacts()>;
    using HostQuery = std::function<bool()>;

    CELoginManager();
    ~CELoginManager() override;
    static CELoginManager *instance();

    void initialize();
    void initKXSdkManagerInstance();
    void initConnect();
    void logout();
    static void releaseinstance();
    void changeKXDisplayName(std::string name);
    void changeKXUserRole(int role);
    void anonymousLoginKX();

    // Where the session's facts come from; by default the login model and the call controller. Tests set
    // their own; an empty function restores the default.
    static void setFactsProvider(FactsProvider provider);
    static void setHostQuery(HostQuery query);
    // The retry of a failed join, for tests: the timer and the delay the next retry will use.
    QTimer *joinRetryTimer() { return &m_joinRetryTimer; }
    int nextJoinRetryDelayMs() const { return m_iJoinRetryDelayMs; }
    // The login task started last (finished when none runs).
    QFuture<void> loginTask() const { return m_loginTask; }

    bool m_bKXLoggedIn = false;
    bool m_bJoinedConversation = false;
    // The chat's name for the joined flag: the same value, never set apart from it.
    bool &m_eConnectFlag = m_bJoinedConversation;
    bool m_bWBHistoryReceived = false;
    QString m_chatAddr;
    QString m_chatPath;
    std::string m_chatGroupId;
    std::string m_kxDisplayName;
    std::string m_zvUserId = "0";
    std::string m_kxUserId;
    int m_kxUserRole = 0;

    static constexpr int kFirstJoinRetryMs = 1000;
    static constexpr int kMaxJoinRetryMs = 30000;

signals:
    void signaleventKXError(kx::engine::KXError &err);
    void signaleventLoginSucceed();
    void signaleventRegister(bool registered);
    void signaleventMessageReciveData(kx::engine::KXMessageBody &message);
    void signaleventAllMessagesReceived(kx::engine::KXMessagesReceived &messagesReceived);
    void signaleventMessageSendSucceed(kx::engine::KXMessageSendBlock &messageBlock);
    void signaleventGroupMemberInfo(kx::engine::KXGroupMemberInfo &memberInfo);
    void signaleventConversationMemberUpdateSuccessed();
    void signaleventJoinConversationSucceed(kx::engine::KXConversationInfo &grpInfo);
    void signaleventNotifyChatInfo(zv::engine::ZVChatGroupInfo &chatInfo);
    void signaleventGroupMemberNameUpdated(kx::engine::KXGroupMemberInfo &memberInfo);
    void signaleventSLTError(kx::engine::KXError &err);
    void signaleventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status);
    void signaleventWBAllMessagesReceived(kx::engine::KXMessagesReceived &messagesReceived);
    void signaleventWBMessageSendSucceed(kx::engine::KXMessageSendBlock &messageBlock);
    void signaleventOcrMessageReceiveData(kx::engine::KXMessageBody &message);

public slots:
    void sloteventKXError(kx::engine::KXError err);
    void sloteventLoginSucceed();
    void sloteventRegister(bool registered);
    void sloteventMessageReciveData(kx::engine::KXMessageBody message);
    void sloteventAllMessagesReceived(kx::engine::KXMessagesReceived messagesReceived);
    void sloteventMessageSendSucceed(kx::engine::KXMessageSendBlock messageBlock);
    void sloteventGroupMemberInfo(kx::engine::KXGroupMemberInfo memberInfo);
    void sloteventConversationMemberUpdateSuccessed();
    void sloteventJoinConversationSucceed(kx::engine::KXConversationInfo grpInfo);
    void sloteventNotifyChatInfo(zv::engine::ZVChatGroupInfo chatInfo);
    void sloteventGroupMemberNameUpdated(kx::engine::KXGroupMemberInfo memberInfo);
    void slot_joinNewConversation();
    void sloteventSLTError(kx::engine::KXError err);
    void sloteventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status);
    void sloteventWBAllMessagesReceived(kx::engine::KXMessagesReceived messagesReceived);
    void sloteventWBMessageSendSucceed(kx::engine::KXMessageSendBlock messageBlock);
    void sloteventOcrMessageReceiveData(kx::engine::KXMessageBody message);

private:
    static SessionFacts defaultFacts();
    static bool defaultIsHost();
    void stopJoinRetry();

    QTimer m_joinRetryTimer;
    int m_iJoinRetryDelayMs = kFirstJoinRetryMs;
    QFuture<void> m_loginTask;
};

// The program's single messaging session, constructed before main.
extern CELoginManager g_eLoginManager;

} // namespace models
} // namespace zv_app
