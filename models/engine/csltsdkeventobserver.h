#pragma once

#include "kxsdk/isltengine.h"
#include "models/engine/sltmetatypes.h"
#include "models/engine/zvmetatypes.h"

#include <QObject>

namespace zv_app {
namespace models {

// Receives the whiteboard engine's events on the engine's threads, copies each record and emits it as a
// signal. Its error stays apart from the messaging engine's (eventSLTError, never eventKXError).
class CSLTSdkEventObserver : public QObject, public sl::ISLTEventCallBack
{
    Q_OBJECT
public:
    CSLTSdkEventObserver() = default;
    ~CSLTSdkEventObserver() override = default;

    void onKXError(kx::engine::KXError &err) override;
    void onAllMessagesReceived(kx::engine::KXMessagesReceived &messagesReceived) override;
    void onMessageSendSucceed(kx::engine::KXMessageSendBlock &messageBlock) override;
    void onConnectionStatus(sl::SLT_CONNECTION_STATUS state) override;

signals:
    void eventSLTError(kx::engine::KXError err);
    void eventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status);
    void eventWBAllMessagesReceived(kx::engine::KXMessagesReceived messagesReceived);
    void eventWBMessageSendSucceed(kx::engine::KXMessageSendBlock messageBlock);
};

} // namespace models
} // namespace zv_app
