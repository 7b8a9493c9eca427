#pragma once

// Records exchanged with the messaging engine. Unlike the conference records they hold standard
// library strings, vectors, shared pointers and function wrappers, so the client and the engine must
// be built against the same standard library. Copies are deep for strings and vectors and share the
// objects behind shared pointers; moves take the contents over and leave the source's strings empty.
// Plain C++17 without Qt.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kx::engine {

enum KX_MESSAGE_CATEGORY : int32_t {
    KX_MESSAGE_CATEGORY_TEXT = 0,
    KX_MESSAGE_CATEGORY_OCR = 4, // live caption
    KX_MESSAGE_CATEGORY_FILE = 5,
    KX_MESSAGE_CATEGORY_IMAGE = 6,
};

enum KXGroupType : int32_t {
    KX_GROUP_TYPE_CONFERENCE = 0,
    KX_GROUP_TYPE_PRIVATE = 1,
    KX_GROUP_TYPE_WHITEBOARD = 2,
};

class KXObject
{
public:
    KXObject() = default;
    KXObject(const KXObject &) = default;
    KXObject(KXObject &&) = default;
    KXObject &operator=(const KXObject &) = default;
    KXObject &operator=(KXObject &&) = default;
    virtual ~KXObject() = default;
};

// An error from the messaging or whiteboard engine. uuId is the client's own number of the message
// the error concerns.
class KXError : public KXObject
{
public:
    int32_t type = 0;
    std::string action;
    std::string msgId;
    int32_t code = 0;
    int32_t uuId = 0;
    std::string msg;
    std::string reservedText1;
    std::vector<std::string> reservedTextList1;

    KXError() = default;
    KXError(const KXError &) = default;
    KXError(KXError &&) = default;
    KXError &operator=(const KXError &) = default;
    KXError &operator=(KXError &&) = default;
    ~KXError() override = default;

    // Empties everything; the list keeps its storage.
    void clear()
    {
        type = 0;
        action.clear();
        msgId.clear();
        code = 0;
        uuId = 0;
        msg.clear();
        reservedText1.clear();
        reservedTextList1.clear();
    }
};

// One chat message. Numbers start at 0 here (the engine fills them).
struct KXMessageBody
{
    int32_t num = 0;
    std::string groupId;
    int32_t seq = 0;
    std::string content;
    std::string from;
    std::string time;
    std::string receiveId;
    std::string reservedText1;
    int32_t status = 0;
    int32_t type = 0;
    std::string name;
    std::string msgId;
    int32_t reservedInt1 = 0;
    std::string reservedText2;
};

struct KXMessagesReceived
{
    std::string groupId;
    int32_t count = 0;
    int32_t seq = 0;
};

struct KXMessageSendBlock
{
    std::string msgId;
    std::string reservedText1;
    std::string reservedText2;
    int32_t uuId = 0; // the client's own number of the message now sent
    int32_t seq = 0;
};

struct KXConversationInfo
{
    std::string converSationName;
    std::string converSationId;
    int32_t reservedInt1 = 0;
    bool on_line = false;
};

struct KXAllGroupInfo
{
    std::vector<KXConversationInfo> groupList;
};

struct KXGroupMemberInfo
{
    std::string groupId;
    std::string name;
    std::string kxuserId; // the member's messaging user id
    std::string zvuserId; // the member's conference engine user id
    std::string imageUrl;
    int32_t reservedInt1 = 0;
    int32_t on_line = 0;
    int32_t reservedInt2 = 0;
};

struct KXUserInfo
{
    std::string reservedText1;
    std::string userId; // the client's own messaging user id
    std::string reservedText2;
    bool reservedFlag1 = false;
};

struct KXMessageListOption
{
    int32_t reservedInt1 = 0;
    std::string reservedText1;
    int32_t reservedInt2 = 0;
    int32_t reservedInt3 = 0;
};

struct KXUploadFileParams
{
    std::string reservedText1;
    std::string reservedText2;
    std::string reservedText3;
    std::string reservedText4;
    int32_t reservedInt1 = 0;
};

struct KXUploadFileTask
{
    std::string reservedText1;
    KXUploadFileParams params;
};

// Three engine-defined completion handlers; the client never calls them.
struct KXCallback
{
    std::function<void()> reservedFunction1;
    std::function<void()> reservedFunction2;
    std::function<void()> reservedFunction3;

    void clear()
    {
        reservedFunction1 = nullptr;
        reservedFunction2 = nullptr;
        reservedFunction3 = nullptr;
    }
};

struct KXVideoSize
{
    int32_t width = 0;
    int32_t height = 0;
};

class KXMessageContent
{
public:
    KX_MESSAGE_CATEGORY category;
    int32_t reservedInt1 = 0;

    explicit KXMessageContent(KX_MESSAGE_CATEGORY messageCategory)
        : category(messageCategory)
    {
    }
    KXMessageContent(const KXMessageContent &) = default;
    KXMessageContent(KXMessageContent &&) = default;
    KXMessageContent &operator=(const KXMessageContent &) = default;
    KXMessageContent &operator=(KXMessageContent &&) = default;
    virtual ~KXMessageContent() = default;

    virtual void clear() { reservedInt1 = 0; }
};

class KXMessageTextContent : public KXMessageContent
{
public:
    std::string reservedText1;

    KXMessageTextContent()
        : KXMessageContent(KX_MESSAGE_CATEGORY_TEXT)
    {
    }

    void clear() override
    {
        KXMessageContent::clear();
        reservedText1.clear();
    }
};

class KXMessageOcrContent : public KXMessageContent
{
public:
    std::string reservedText1;
    std::string reservedText2;
    std::string reservedText3;
    bool reservedFlag1 = false;

    KXMessageOcrContent()
        : KXMessageContent(KX_MESSAGE_CATEGORY_OCR)
    {
    }

    void clear() override
    {
        KXMessageContent::clear();
        reservedText1.clear();
        reservedText2.clear();
        reservedText3.clear();
        reservedFlag1 = false;
    }
};

class KXMessageFileContent : public KXMessageContent
{
public:
    int64_t reservedLong1 = 0;
    std::string reservedText1;
    std::string reservedText2;
    std::string reservedText3;

    KXMessageFileContent()
        : KXMessageContent(KX_MESSAGE_CATEGORY_FILE)
    {
    }
    // reservedLong1 starts at 0 here as well; the engine assigns it.
    explicit KXMessageFileContent(KX_MESSAGE_CATEGORY messageCategory)
        : KXMessageContent(messageCategory)
    {
    }

    void clear() override
    {
        KXMessageContent::clear();
        reservedLong1 = 0;
        reservedText1.clear();
        reservedText2.clear();
        reservedText3.clear();
    }
};

class KXMessageImageContent : public KXMessageFileContent
{
public:
    int32_t reservedInt2 = 0;
    int32_t reservedInt3 = 0;
    std::string reservedText4;
    std::string reservedText5;
    std::string reservedText6;
    int64_t reservedLong2 = 0;
    std::string reservedText7;
    int64_t reservedLong3 = 0;

    KXMessageImageContent()
        : KXMessageFileContent(KX_MESSAGE_CATEGORY_IMAGE)
    {
    }

    void clear() override
    {
        KXMessageFileContent::clear();
        reservedInt2 = 0;
        reservedInt3 = 0;
        reservedText4.clear();
        reservedText5.clear();
        reservedText6.clear();
        reservedLong2 = 0;
        reservedText7.clear();
        reservedLong3 = 0;
    }
};

// A message object. Its only virtual operation is clear(); its destructor is not virtual, so it is
// never deleted through a base pointer (it has none).
class KXMessage
{
public:
    int32_t reservedInt1 = 0;
    std::string reservedText1;
    std::string reservedText2;
    std::string reservedText3;
    std::string reservedText4;
    std::string reservedText5;
    std::string reservedText6;
    std::shared_ptr<KXMessageContent> reservedShared1;
    int32_t reservedInt2 = 0;
    int32_t reservedInt3 = 0;
    std::string reservedText7;
    std::shared_ptr<void> reservedShared2;

    KXMessage() = default;
    KXMessage(const KXMessage &) = default;
    KXMessage(KXMessage &&) = default;
    KXMessage &operator=(const KXMessage &) = default;
    KXMessage &operator=(KXMessage &&) = default;
    ~KXMessage() = default;

    // Empties everything except reservedShared2.
    virtual void clear()
    {
        reservedInt1 = 0;
        reservedText1.clear();
        reservedText2.clear();
        reservedText3.clear();
        reservedText4.clear();
        reservedText5.clear();
        reservedText6.clear();
        reservedShared1.reset();
        reservedInt2 = 0;
        reservedInt3 = 0;
        reservedText7.clear();
    }
};

} // namespace kx::engine
