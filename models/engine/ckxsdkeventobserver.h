/*
 * Bridges a callback interface to Qt signals: the on... overrides are called by the engine, and
 * the event... signals carry the same data onwards. The callbacks take references, while the
 * signals take values, so a receiver in another thread works on its own copy after the callback
 * has returned. The class keeps no state, so nothing here needs a lock.
 */
#pragma once

#include "kxsdk/ikxeventcallback.h"
#include "models/engine/zvmetatypes.h"

#include <QObject>

namespace zv_app {
namespace models {

// Receives the messaging engine's events on the engine's threads, copies each record and emits it as a
// signal; CKXSdkManager relays every signal to the GUI thread.
class CKXSdkEventObserver : public QObject, public kx::engine::IKXEventHandler
{
    Q_OBJECT
public:
    CKXSdkEventObserver() = default;
    ~CKXSdkEventObserver() override = default;

    void onKXError(kx::engine::KXError &err) override;
    void onLoginSucceed() override;
    void onRegister(bool registered) override;
    void onMessageReciveData(kx::engine::KXMessageBody &message) override;
    void onAllMessagesReceived(kx::engine::KXMessagesReceived &messagesReceived) override;
    void onMessageSendSucceed(kx::engine::KXMessageSendBlock &messageBlock) override;
    void onGroupMemberInfo(kx::engine::KXGroupMemberInfo &memberInfo) override;
    void onConversationMemberUpdateSuccessed() override;
    void onGroupMemberNameUpdated(kx::engine::KXGroupMemberInfo &memberInfo) override;
    void onJoinConversationSucceed(kx::engine::KXConversationInfo &grpInfo) override;
    void onOcrMessageReceiveData(kx::engine::KXMessageBody &message) override;

signals:
    // The parameter types are written with their full namespace because moc records them as text,
    // and a queued delivery looks the type up by that name. The spelling has to match the
    // registered name.
    void eventKXError(kx::engine::KXError err);
    void eventLoginSucceed();
    void eventRegister(bool registered);
    void eventMessageReciveData(kx::engine::KXMessageBody message);
    void eventAllMessagesReceived(kx::engine::KXMessagesReceived messagesReceived);
    void eventMessageSendSucceed(kx::engine::KXMessageSendBlock messageBlock);
    void eventGroupMemberInfo(kx::engine::KXGroupMemberInfo memberInfo);
    void eventConversationMemberUpdateSuccessed();
    void eventJoinConversationSucceed(kx::engine::KXConversationInfo grpInfo);
    void eventGroupMemberNameUpdated(kx::engine::KXGroupMemberInfo memberInfo);
    void eventOcrMessageReceiveData(kx::engine::KXMessageBody message);
};

} // namespace models
} // namespace zv_app
