#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace zv_app {
namespace views {

// One chat message as the chat views keep it; built from an engine message by the chat window, so no view ever
// holds an engine record.
struct CChatMessageInfo
{
    QString name;               // sender's display name
    QString time;               // send time, ISO 8601 UTC
    QString text;               // message text, emoji as characters
    uint8_t side = 0;           // 1 sent by the local user, 2 received
    int uuId = 0;               // the message's number in the conversation; send results name it
    std::string conversationId; // "grp..." for the meeting's group chat, anything else for a private message
    std::string senderKxId;
    std::string senderZvId;
    int status = 0; // 2 sending, 3 failed, 4 refused for its words
    int msgType = 0;
    std::string msgId;
    std::string receiveId;
    std::string receiverName;

    bool isPrivate() const { return conversationId.rfind("grp", 0) != 0; }
};

} // namespace views
} // namespace zv_app
