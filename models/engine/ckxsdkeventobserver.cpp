/*
 * Turns the messaging SDK's callbacks into Qt signals. Each callback writes its main fields to the
 * log, copies the record if it was given one, emits the matching signal with that copy and logs
 * "done". The observer makes no decisions and keeps nothing between calls; reacting to an event is
 * left to whatever is connected to the signals.
 */
#include "models/engine/ckxsdkeventobserver.h"

#include <QDebug>

// Joins the class prefix and the stringized argument into one literal, so KXO_FN(onRegister) gives
// "zv_app::models::CKXSdkEventObserver::onRegister". The compiler does not check the name, so
// renaming a method means changing its log lines too.
#define KXO_FN(name) "zv_app::models::CKXSdkEventObserver::" #name
// noquote() prints QString values without quotation marks and escapes. Each use starts a new
// message, which is written when the statement ends.
#define KXO_INFO qInfo().noquote()

namespace zv_app {
namespace models {

using namespace kx::engine;

namespace {

// Reads the bytes as UTF-8 and yields a QString, the type noquote() acts on.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

void CKXSdkEventObserver::onKXError(KXError &err)
{
    KXO_INFO << KXO_FN(onKXError) << "type:" << err.type << ", action:" << q(err.action) << ", msgId:" << q(err.msgId)
             << ", code:" << err.code << ", msg:" << q(err.msg);
    // The SDK hands over a modifiable reference. Emitting a const copy keeps receivers from
    // writing into the SDK's own record.
    const KXError copy(err);
    emit eventKXError(copy);
    // Reached once directly connected slots have returned. With a queued connection the slot may
    // still be waiting at this point, so "done" means emitted, not handled.
    KXO_INFO << KXO_FN(onKXError) << "done";
}

void CKXSdkEventObserver::onLoginSucceed()
{
    KXO_INFO << KXO_FN(onLoginSucceed);
    emit eventLoginSucceed();
    KXO_INFO << KXO_FN(onLoginSucceed) << "done";
}

// Also passes on false, so receivers must check the value and not take the signal itself as
// success.
void CKXSdkEventObserver::onRegister(bool registered)
{
    KXO_INFO << KXO_FN(onRegister) << "registered:" << registered;
    emit eventRegister(registered);
    KXO_INFO << KXO_FN(onRegister) << "done";
}

void CKXSdkEventObserver::onMessageReciveData(KXMessageBody &message)
{
    KXO_INFO << KXO_FN(onMessageReciveData) << "num:" << message.num << ", groupId:" << q(message.groupId)
             << ", seq:" << message.seq << ", content:" << q(message.content) << ", from:" << q(message.from)
             << ", time:" << q(message.time) << ", receiveId:" << q(message.receiveId) << ", status:" << message.status
             << ", type:" << message.type << ", name:" << q(message.name) << ", msgId:" << q(message.msgId);
    // A queued connection stores its own copy of the argument, and for that Qt must know the
    // record as a metatype.
    const KXMessageBody copy(message);
    emit eventMessageReciveData(copy);
    KXO_INFO << KXO_FN(onMessageReciveData) << "done";
}

// The log gets only the group, count and sequence number, while the signal carries the whole
// record.
void CKXSdkEventObserver::onAllMessagesReceived(KXMessagesReceived &messagesReceived)
{
    KXO_INFO << KXO_FN(onAllMessagesReceived) << "groupId:" << q(messagesReceived.groupId)
             << ", count:" << messagesReceived.count << ", seq:" << messagesReceived.seq;
    const KXMessagesReceived copy(messagesReceived);
    emit eventAllMessagesReceived(copy);
    KXO_INFO << KXO_FN(onAllMessagesReceived) << "done";
}

void CKXSdkEventObserver::onMessageSendSucceed(KXMessageSendBlock &messageBlock)
{
    KXO_INFO << KXO_FN(onMessageSendSucceed) << "msgId:" << q(messageBlock.msgId) << ", seq:" << messageBlock.seq;
    const KXMessageSendBlock copy(messageBlock);
    emit eventMessageSendSucceed(copy);
    KXO_INFO << KXO_FN(onMessageSendSucceed) << "done";
}

// Shares its record type with onGroupMemberNameUpdated; only the signal tells a receiver whether
// it got member information or a changed name.
void CKXSdkEventObserver::onGroupMemberInfo(KXGroupMemberInfo &memberInfo)
{
    KXO_INFO << KXO_FN(onGroupMemberInfo) << "groupId:" << q(memberInfo.groupId) << ", name:" << q(memberInfo.name)
             << ", kxuserId:" << q(memberInfo.kxuserId) << ", zvuserId:" << q(memberInfo.zvuserId)
             << ", imageUrl:" << q(memberInfo.imageUrl) << ", on_line:" << memberInfo.on_line;
    const KXGroupMemberInfo copy(memberInfo);
    emit eventGroupMemberInfo(copy);
    KXO_INFO << KXO_FN(onGroupMemberInfo) << "done";
}

// Carries no data, so a receiver learns that the members changed but not which ones.
void CKXSdkEventObserver::onConversationMemberUpdateSuccessed()
{
    KXO_INFO << KXO_FN(onConversationMemberUpdateSuccessed);
    emit eventConversationMemberUpdateSuccessed();
    KXO_INFO << KXO_FN(onConversationMemberUpdateSuccessed) << "done";
}

void CKXSdkEventObserver::onGroupMemberNameUpdated(KXGroupMemberInfo &memberInfo)
{
    KXO_INFO << KXO_FN(onGroupMemberNameUpdated) << "groupId:" << q(memberInfo.groupId)
             << ", name:" << q(memberInfo.name) << ", kxuserId:" << q(memberInfo.kxuserId)
             << ", zvuserId:" << q(memberInfo.zvuserId) << ", imageUrl:" << q(memberInfo.imageUrl)
             << ", on_line:" << memberInfo.on_line;
    const KXGroupMemberInfo copy(memberInfo);
    emit eventGroupMemberNameUpdated(copy);
    KXO_INFO << KXO_FN(onGroupMemberNameUpdated) << "done";
}

void CKXSdkEventObserver::onJoinConversationSucceed(KXConversationInfo &grpInfo)
{
    KXO_INFO << KXO_FN(onJoinConversationSucceed) << "converSationName:" << q(grpInfo.converSationName)
             << ", converSationId:" << q(grpInfo.converSationId) << ", on_line:" << grpInfo.on_line;
    const KXConversationInfo copy(grpInfo);
    emit eventJoinConversationSucceed(copy);
    KXO_INFO << KXO_FN(onJoinConversationSucceed) << "done";
}

// Uses the same record type as a chat message but a signal of its own, so OCR results do not reach
// slots connected only to eventMessageReciveData.
void CKXSdkEventObserver::onOcrMessageReceiveData(KXMessageBody &message)
{
    KXO_INFO << KXO_FN(onOcrMessageReceiveData) << "num:" << message.num << ", groupId:" << q(message.groupId)
             << ", content:" << q(message.content);
    const KXMessageBody copy(message);
    emit eventOcrMessageReceiveData(copy);
    KXO_INFO << KXO_FN(onOcrMessageReceiveData) << "done";
}

} // namespace models
} // namespace zv_app
