/*
 * Forwards four whiteboard engine callbacks as Qt signals. Each one logs a few fields, emits a
 * copy of the record or the plain state value, and logs "done" once emit has returned. Directly
 * connected receivers therefore run between the two log lines, on the thread that made the
 * callback. Nothing is kept between calls.
 */
#include "models/engine/csltsdkeventobserver.h"

#include <QDebug>

#define SLO_FN(name) "zv_app::models::CSLTSdkEventObserver::" #name
#define SLO_INFO qInfo().noquote()

namespace zv_app {
namespace models {

using namespace kx::engine;

namespace {

// Decodes as UTF-8, for the log lines only.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

void CSLTSdkEventObserver::onKXError(KXError &err)
{
    SLO_INFO << SLO_FN(onKXError) << "type:" << err.type << ", action:" << q(err.action) << ", msgId:" << q(err.msgId)
             << ", code:" << err.code << ", msg:" << q(err.msg);
    // The engine passes a mutable reference; emitting from a const copy keeps receivers from
    // changing the engine's own record.
    const KXError copy(err);
    emit eventSLTError(copy);
    SLO_INFO << SLO_FN(onKXError) << "done";
}

void CSLTSdkEventObserver::onAllMessagesReceived(KXMessagesReceived &messagesReceived)
{
    SLO_INFO << SLO_FN(onAllMessagesReceived) << "groupId:" << q(messagesReceived.groupId)
             << ", count:" << messagesReceived.count << ", seq:" << messagesReceived.seq;
    const KXMessagesReceived copy(messagesReceived);
    emit eventWBAllMessagesReceived(copy);
    SLO_INFO << SLO_FN(onAllMessagesReceived) << "done";
}

void CSLTSdkEventObserver::onMessageSendSucceed(KXMessageSendBlock &messageBlock)
{
    SLO_INFO << SLO_FN(onMessageSendSucceed) << "msgId:" << q(messageBlock.msgId) << ", seq:" << messageBlock.seq;
    const KXMessageSendBlock copy(messageBlock);
    emit eventWBMessageSendSucceed(copy);
    SLO_INFO << SLO_FN(onMessageSendSucceed) << "done";
}

void CSLTSdkEventObserver::onConnectionStatus(sl::SLT_CONNECTION_STATUS state)
{
    SLO_INFO << SLO_FN(onConnectionStatus) << "state:" << int(state);
    emit eventWBConnectionStatus(state);
    SLO_INFO << SLO_FN(onConnectionStatus) << "done";
}

} // namespace models
} // namespace zv_app
