#pragma once

// The messaging engine's event interfaces.
//
// The engine calls its registered handler by virtual-table position, so the order, count and argument
// lists below are a binary contract: IKXEventCallBack holds positions 0 to 20. No class here has data or a
// virtual destructor (one would add slots). Every callback has an empty body, so a handler overrides only
// what it needs.
//
// Arguments: records by non-const reference belong to the engine and are valid only during the call; a
// message object comes as a shared pointer by value (the empty bodies only drop that reference); texts as
// constant references to std::string.

#include "kxsdk/kxrecords.h"

#include <memory>
#include <string>

namespace kx::engine {

class IKXEventCallBack
{
public:
    IKXEventCallBack() = default;
    IKXEventCallBack(const IKXEventCallBack &) = default;
    IKXEventCallBack(IKXEventCallBack &&) = default;
    IKXEventCallBack &operator=(const IKXEventCallBack &) = default;
    IKXEventCallBack &operator=(IKXEventCallBack &&) = default;

    /*  0 */ virtual void onKXError(KXError & /*err*/) { }
    /*  1 */ virtual void onLoginSucceed() { }
    /*  2 */ virtual void onRegister(bool /*registered*/) { }
    /*  3 */ virtual void onMessageReciveData(KXMessageBody & /*message*/) { }
    /*  4 */ virtual void onConversationIndication(KXConversationInfo & /*info*/) { }
    /*  5 */ virtual void onAllMessagesReceived(KXMessagesReceived & /*messagesReceived*/) { }
    /*  6 */ virtual void onMessageSendSucceed(KXMessageSendBlock & /*messageBlock*/) { }
    /*  7 */ virtual void onGroupMemberInfo(KXGroupMemberInfo & /*memberInfo*/) { }
    /*  8 */ virtual void onConversationPresIndication(KXGroupMemberInfo & /*memberInfo*/) { }
    /*  9 */ virtual void onConversationSubsInfo(KXGroupMemberInfo & /*memberInfo*/) { }
    /* 10 */ virtual void onMessageNotSupported(KXMessageBody & /*message*/) { }
    /* 11 */ virtual void onConversationMemberUpdateSuccessed() { }
    /* 12 */ virtual void onGroupMemberNameUpdated(KXGroupMemberInfo & /*memberInfo*/) { }
    /* 13 */ virtual void onJoinConversationSucceed(KXConversationInfo & /*grpInfo*/) { }
    /* 14 */ virtual void onOcrMessageReceiveData(KXMessageBody & /*message*/) { }
    /* 15 */ virtual void onNotSupportedMessage(std::shared_ptr<KXMessage> /*message*/) { }
    /* 16 */ virtual void onReceiveMessage(std::shared_ptr<KXMessage> /*message*/) { }
    /* 17 */ virtual void onReceiveOcrMessage(std::shared_ptr<KXMessage> /*message*/) { }
    /* 18 */ virtual void onMessageContentStatusChanged(std::shared_ptr<KXMessage> /*message*/, KXError & /*err*/) { }
    /* 19 */ virtual void onMessageStatusChanged(std::shared_ptr<KXMessage> /*message*/, KXError & /*err*/) { }
    /* 20 */ virtual void onRevokeMessage(std::shared_ptr<KXMessage> /*message*/) { }

protected:
    ~IKXEventCallBack() = default;
};

// The handler type the messaging engine takes.
class IKXEventHandler : public IKXEventCallBack
{
public:
    IKXEventHandler() = default;
    IKXEventHandler(const IKXEventHandler &) = default;
    IKXEventHandler(IKXEventHandler &&) = default;
    IKXEventHandler &operator=(const IKXEventHandler &) = default;
    IKXEventHandler &operator=(IKXEventHandler &&) = default;

protected:
    ~IKXEventHandler() = default;
};

// The base of the whiteboard engine's handler type.
class IKXWBEventHandler : public IKXEventCallBack
{
public:
    IKXWBEventHandler() = default;
    IKXWBEventHandler(const IKXWBEventHandler &) = default;
    IKXWBEventHandler(IKXWBEventHandler &&) = default;
    IKXWBEventHandler &operator=(const IKXWBEventHandler &) = default;
    IKXWBEventHandler &operator=(IKXWBEventHandler &&) = default;

protected:
    ~IKXWBEventHandler() = default;
};

} // namespace kx::engine
