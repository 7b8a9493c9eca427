#pragma once

// The messaging server of the simulated world, shared by every messaging engine of the process:
// conversations with their members, the message log each member is allowed to see, and one whiteboard per
// conversation. Thread-safe. It calls into engines (KXPeer) with its own lock held, so an engine must never
// call the world while holding a lock of its own that its KXPeer functions take.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace zvsim {

struct KXWireMessage
{
    std::string conversation;
    std::string msgId;
    int kind = 0; // 0 normal, 3 to host and panelists
    std::string fromKx;
    std::string fromZv;
    std::string fromName;
    std::string to; // receiver's messaging user id for a private message, else empty
    std::string toName;
    std::string content;
    std::string time;     // "yyyy-MM-ddThh:mm:ss.zzzZ", UTC
    int seq = 0;          // server order in the conversation
    bool caption = false; // live caption: delivered, never stored
};

class KXPeer;

struct KXMemberRecord
{
    std::string kxId;
    std::string zvId;
    std::string name;
    int role = 1; // 0 host, 1 member or panelist, 2 attendee
    bool online = true;
    KXPeer *peer = nullptr; // the engine of a local client; null for a simulated participant
};

// What an engine learns from the world, called with the world's lock held.
class KXPeer
{
public:
    virtual void peerReceive(const KXWireMessage &message) = 0;
    virtual void peerMemberChanged(const std::string &conversation, const KXMemberRecord &member, int change) = 0;

protected:
    ~KXPeer() = default;
};

enum KXMemberChange { KXMemberArrived = 0, KXMemberRenamed = 1, KXMemberLeft = 2, KXMemberRole = 3 };

// One whiteboard object in board coordinates (a 1920 x 1080 board).
struct KXBoardObject
{
    std::string owner; // messaging user id (or participant name) of who drew it
    int localSeq = 0;  // the drawing engine's own number of the object
    int kind = 8;
    int red = 0, green = 0, blue = 0, alpha = 255;
    unsigned width = 2;
    std::vector<std::pair<double, double>> points;
};

constexpr double kBoardWidth = 1920.0;
constexpr double kBoardHeight = 1080.0;

class KXWorld
{
public:
    static KXWorld &instance();

    // Joins a member to a conversation, creating the conversation with the given participants and name when
    // it does not exist. Returns the members (self included) and the stored messages self may see.
    void join(const std::string &conversation, const std::string &name, const std::vector<KXMemberRecord> &seed,
              const KXMemberRecord &self, std::vector<KXMemberRecord> *members, std::vector<KXWireMessage> *history,
              std::string *conversationName);
    void leave(const std::string &conversation, const std::string &kxId);
    bool isJoined(const std::string &conversation, const std::string &kxId) const;

    std::vector<KXMemberRecord> members(const std::string &conversation) const;
    bool findMember(const std::string &conversation, const std::string &nameOrId, KXMemberRecord *out) const;
    // Adds, removes, renames or re-roles a member (by name or id) and tells every engine of the conversation.
    bool addMember(const std::string &conversation, const KXMemberRecord &member);
    bool removeMember(const std::string &conversation, const std::string &nameOrId);
    bool renameMember(const std::string &conversation, const std::string &nameOrId, const std::string &newName);
    bool setRole(const std::string &conversation, const std::string &kxId, int role);

    // Stores (unless a caption) and delivers a message to every engine of the conversation allowed to see
    // it, except the sender's. Returns the message's server sequence.
    int publish(KXWireMessage message);

    // Whiteboard.
    void boardAdd(const std::string &conversation, KXBoardObject object);
    std::vector<KXBoardObject> board(const std::string &conversation) const;
    // Removes the owner's object with that local number (-1: the owner's last one); false when none.
    bool boardUndo(const std::string &conversation, const std::string &owner, int localSeq);
    void boardClear(const std::string &conversation);

    std::string newId(const char *prefix);

    // Visibility rule shared with the history a joining member gets.
    static bool visibleTo(const KXWireMessage &message, const KXMemberRecord &member);

private:
    struct Conversation
    {
        std::string name;
        std::vector<KXMemberRecord> members;
        std::vector<KXWireMessage> log;
        std::vector<KXBoardObject> board;
        int seq = 0;
    };
    void notifyLocked(const std::string &conversation, Conversation &c, const KXMemberRecord &member, int change);
    KXMemberRecord *findLocked(Conversation &c, const std::string &nameOrId);

    mutable std::mutex m_mutex;
    std::map<std::string, Conversation> m_conversations;
    uint64_t m_nextId = 1;
};

} // namespace zvsim
