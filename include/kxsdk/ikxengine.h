#pragma once

// The messaging engine's operation interface.
//
// The engine is called by virtual-table position: the order and argument lists of the 55 positions below
// are the contract with the library. Positions the client never calls keep a reserved_NNN placeholder so
// every later position stays where it is. No virtual destructor (it would add slots): the library creates
// and destroys the engine (createKXEngine / deleteKXEngine in kxsdkfactory.h).
//
// Texts are zero-terminated UTF-8, owned by the caller for the duration of the call. Results named "code"
// are 0 on success. Every event is delivered on an engine thread, never inside the caller's own call.
//
// Messages of the meeting conversation
// ------------------------------------
// The meeting's conversation (an id beginning with "grp") holds one numbered sequence, 1..N, in the order
// the engine stored the messages. The local user's private messages, sent and received, are stored in that
// same sequence (their groupId is the other party's messaging user id, receiveId / reservedText1 name the
// receiver) and are listed only to their sender and receiver. Live captions are not stored and not counted.
// getConversationMessage(id, num, length, out) lists up to `length` messages ending at number `num`, oldest
// first; a message counts as read once it has been listed, so getConversationUnreadMessageCount tells how
// many stored messages were never listed. The list is handed back with destroyVectorKXMessageBody, which
// empties it (the vector itself stays the caller's).
//
// KXMessageBody fields beyond the named ones: reservedText1 is the private receiver's display name,
// reservedText2 the sender's conference-engine user id as decimal text. KXGroupMemberInfo::reservedInt1 is
// the member's role (0 host, 1 member or webinar panelist, 2 webinar attendee).
//
// Linking a send result to the client's own message
// ------------------------------------------------
// sendMessage stores the message at once (status 2, sending) under the next number of the meeting
// conversation and returns its message id; no event about that message is delivered before the call has
// returned. Exactly one result follows, carrying the same msgId:
//   - onMessageSendSucceed(KXMessageSendBlock) when the message was delivered (stored status becomes 0);
//   - onKXError with type 7 when sending failed (stored status 3), with code 405 in addition when the
//     server refused the content (stored status 4).
// The engine fills uuId in both records with the message's number in the conversation sequence, which is
// what the client's message list uses as its own number (it reads the new message back right after
// sending). The client does not rely on that alone: CKXSdkManager::sendMessage takes the client's own
// number as its first argument and keeps msgId -> that number; when the result arrives, the manager writes
// the kept number into uuId before the record leaves it, and forgets the entry. A caller that passes no
// number (0 or less) gets the engine's number through unchanged. An empty message id means nothing was
// stored and no result will follow.

#include "kxsdk/ikxeventcallback.h"
#include "kxsdk/kxrecords.h"

#include <string>
#include <vector>

namespace kx::engine {

class IKXEngine
{
public:
    IKXEngine() = default;
    IKXEngine(const IKXEngine &) = default;
    IKXEngine &operator=(const IKXEngine &) = default;

    /*  0 */ virtual int initialize(const char *config_path, const char *config_file_name) = 0;
    /*  1 */ virtual int release() = 0;
    /*  2 */ virtual int setRootCA(const char *root_ca_path) = 0;
    /*  3 */ virtual void setLog(int level, const char *log_path, const char *log_file_name,
                                 unsigned int max_file_size) = 0;
    /*  4 */ virtual int reserved_004() = 0;
    /*  5 */ virtual void enableLog(bool enable) = 0;
    /*  6 */ virtual int reserved_006() = 0;
    /*  7 */ virtual int enableSecure(bool enable) = 0;
    /*  8 */ virtual int reserved_008() = 0;
    /*  9 */ virtual void registerEventHandler(IKXEventHandler *handler) = 0;
    /* 10 */ virtual void unregisterEventHandler(IKXEventHandler *handler) = 0;
    /* 11 */ virtual int reserved_011() = 0;
    /* 12 */ virtual int reserved_012() = 0;
    /* 13 */ virtual int reserved_013() = 0;
    /* 14 */ virtual int reserved_014() = 0;
    /* 15 */ virtual int anonymousLogin(const char *host, int port, const char *displayname,
                                        const char *external_info) = 0;
    /* 16 */ virtual int reserved_016() = 0;
    /* 17 */ virtual int reserved_017() = 0;
    /* 18 */ virtual int anonymousLoginWithRoleAndPath(const char *host, int port, const char *displayname,
                                                       const char *external_info, int type, const char *topic, int role,
                                                       const char *path) = 0;
    /* 19 */ virtual void logout() = 0;
    /* 20 */ virtual int reserved_020() = 0;
    /* 21 */ virtual int reserved_021() = 0;
    /* 22 */ virtual void getUserInfo(KXUserInfo &info) = 0;
    /* 23 */ virtual int reserved_023() = 0;
    /* 24 */ virtual int reserved_024() = 0;
    /* 25 */ virtual int reserved_025() = 0;
    // kind 0: to everyone of the conversation (or privately, when the id is a member's messaging user id);
    // kind 3: to the host and the panelists of a webinar.
    /* 26 */ virtual std::string sendMessage(int kind, const char *conversation_Id, const char *content) = 0;
    /* 27 */ virtual std::string sendOCRMessage(const char *conversation_Id, const char *content, bool isFinal) = 0;
    /* 28 */ virtual void changeUserDisplayName(const char *display_name) = 0;
    /* 29 */ virtual void changeUserRole(int role) = 0;
    /* 30 */ virtual int reserved_030() = 0;
    /* 31 */ virtual void joinNewConversation(const char *conversation_Id) = 0;
    /* 32 */ virtual int reserved_032() = 0;
    /* 33 */ virtual int reserved_033() = 0;
    /* 34 */ virtual int setPageLength(int length) = 0;
    /* 35 */ virtual int reserved_035() = 0;
    /* 36 */ virtual int reserved_036() = 0;
    /* 37 */ virtual int getConversationMessage(const char *conversation_Id, int num, int length,
                                                std::vector<KXMessageBody> &messages) = 0;
    /* 38 */ virtual void destroyVectorKXMessageBody(std::vector<KXMessageBody> *messages) = 0;
    /* 39 */ virtual int reserved_039() = 0;
    /* 40 */ virtual int reserved_040() = 0;
    /* 41 */ virtual int reserved_041() = 0;
    /* 42 */ virtual int getConversationUnreadMessageCount(const char *conversation_Id) = 0;
    /* 43 */ virtual int getConversationMessageCount(const char *conversation_Id) = 0;
    /* 44 */ virtual int getConversationMemberCount(const char *conversation_Id) = 0;
    /* 45 */ virtual int refreshConversationMemberList() = 0;
    /* 46 */ virtual int getConversationMemberList(const char *conversation_Id,
                                                   std::vector<KXGroupMemberInfo> &members) = 0;
    /* 47 */ virtual int reserved_047() = 0;
    /* 48 */ virtual int reserved_048() = 0;
    /* 49 */ virtual int reserved_049() = 0;
    /* 50 */ virtual int reserved_050() = 0;
    /* 51 */ virtual int reserved_051() = 0;
    /* 52 */ virtual int reserved_052() = 0;
    /* 53 */ virtual int reserved_053() = 0;
    /* 54 */ virtual int reserved_054() = 0;

protected:
    ~IKXEngine() = default;
};

// A second interface of the library; the client never obtains or calls it.
class IKXStorageManager
{
public:
    /* 0 */ virtual int reserved_000() = 0;
    /* 1 */ virtual int reserved_001() = 0;
    /* 2 */ virtual int reserved_002() = 0;
    /* 3 */ virtual int reserved_003() = 0;
    /* 4 */ virtual int reserved_004() = 0;

protected:
    ~IKXStorageManager() = default;
};

} // namespace kx::engine
