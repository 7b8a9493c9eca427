/*
 * Keeps the conversations shared by the engines of a process, each with its members, message log
 * and whiteboard, behind one mutex. A first join creates a conversation from a seed list; later
 * joins add to it and receive the history they may see. Changes to members and published messages
 * are passed on at once to members that have a peer, while the mutex is still held, so a peer must
 * not call back into a locking method here. Helpers whose names end in Locked expect the caller to
 * hold the mutex.
 */
#include "engines/kxsdk/kxworld.h"

#include <algorithm>

namespace zvsim {

KXWorld &KXWorld::instance()
{
    // A local static is built on first use, and the language guarantees that this happens once
    // even if several threads arrive together.
    static KXWorld world;
    return world;
}

// The order of the tests matters. Senders see their own messages whatever the addressee, and a
// private addressee outranks the kind: kind 3 with a non-empty to reaches only that member.
// Without an addressee, kind 3 from someone else is seen by roles 0 and 1 but not by role 2.
bool KXWorld::visibleTo(const KXWireMessage &message, const KXMemberRecord &member)
{
    if (message.fromKx == member.kxId)
        return true;
    if (!message.to.empty())
        return message.to == member.kxId;
    if (message.kind == 3)
        return member.role == 0 || member.role == 1;
    return true;
}

// All ids are tried before any name, so a member whose name equals another's id cannot hide that
// other one. With equal names the first in the list wins. The pointer goes into the members vector
// and is only good until that vector changes or the lock is released.
KXMemberRecord *KXWorld::findLocked(Conversation &c, const std::string &nameOrId)
{
    for (KXMemberRecord &m : c.members)
        if (m.kxId == nameOrId)
            return &m;
    for (KXMemberRecord &m : c.members)
        if (m.name == nameOrId)
            return &m;
    return nullptr;
}

// Skips the member the change is about and those without a peer, who have nobody to call.
void KXWorld::notifyLocked(const std::string &conversation, Conversation &c, const KXMemberRecord &member, int change)
{
    for (const KXMemberRecord &m : c.members)
        if (m.peer && m.kxId != member.kxId)
            m.peer->peerMemberChanged(conversation, member, change);
}

void KXWorld::join(const std::string &conversation, const std::string &name, const std::vector<KXMemberRecord> &seed,
                   const KXMemberRecord &self, std::vector<KXMemberRecord> *members,
                   std::vector<KXWireMessage> *history, std::string *conversationName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end()) {
        Conversation c;
        c.name = name;
        c.members = seed;
        found = m_conversations.emplace(conversation, std::move(c)).first;
    }
    Conversation &c = found->second;
    // Joining again with a known id replaces the record in place, including its peer, so the
    // member is not listed twice.
    if (KXMemberRecord *existing = findLocked(c, self.kxId))
        *existing = self;
    else
        c.members.push_back(self);
    notifyLocked(conversation, c, self, KXMemberArrived);
    if (members)
        *members = c.members;
    // The log is filtered for the joining member, so private messages between others are left out.
    // Since the lock is held from the join to this copy, no message can slip between the history
    // and the first live delivery.
    if (history) {
        history->clear();
        for (const KXWireMessage &m : c.log)
            if (visibleTo(m, self))
                history->push_back(m);
    }
    if (conversationName)
        *conversationName = c.name;
}

void KXWorld::leave(const std::string &conversation, const std::string &kxId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end())
        return;
    Conversation &c = found->second;
    auto it = std::find_if(c.members.begin(), c.members.end(), [&](const KXMemberRecord &m) { return m.kxId == kxId; });
    if (it == c.members.end())
        return;
    // The record is copied before the erase, which would invalidate a reference into the vector,
    // and the copy is marked offline without a peer for the notification.
    KXMemberRecord gone = *it;
    gone.online = false;
    gone.peer = nullptr;
    c.members.erase(it);
    notifyLocked(conversation, c, gone, KXMemberLeft);
}

bool KXWorld::isJoined(const std::string &conversation, const std::string &kxId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end())
        return false;
    for (const KXMemberRecord &m : found->second.members)
        if (m.kxId == kxId)
            return true;
    return false;
}

std::vector<KXMemberRecord> KXWorld::members(const std::string &conversation) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    return found == m_conversations.end() ? std::vector<KXMemberRecord>() : found->second.members;
}

bool KXWorld::findMember(const std::string &conversation, const std::string &nameOrId, KXMemberRecord *out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end())
        return false;
    // The casts are needed because findLocked takes a non-const conversation; nothing is modified,
    // and the caller gets a copy instead of a pointer that would outlive the lock.
    KXMemberRecord *m = const_cast<KXWorld *>(this)->findLocked(const_cast<Conversation &>(found->second), nameOrId);
    if (m && out)
        *out = *m;
    return m != nullptr;
}

bool KXWorld::addMember(const std::string &conversation, const KXMemberRecord &member)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end() || findLocked(found->second, member.kxId))
        return false;
    found->second.members.push_back(member);
    notifyLocked(conversation, found->second, member, KXMemberArrived);
    return true;
}

bool KXWorld::removeMember(const std::string &conversation, const std::string &nameOrId)
{
    // The id is copied out and the inner block ends before leave() is called, because leave()
    // locks the same non-recursive mutex and would otherwise deadlock.
    std::string id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_conversations.find(conversation);
        if (found == m_conversations.end())
            return false;
        KXMemberRecord *m = findLocked(found->second, nameOrId);
        if (!m || m->peer)
            return false; // a local client leaves by logging out
        id = m->kxId;
    }
    leave(conversation, id);
    return true;
}

bool KXWorld::renameMember(const std::string &conversation, const std::string &nameOrId, const std::string &newName)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end())
        return false;
    Conversation &c = found->second;
    KXMemberRecord *m = findLocked(c, nameOrId);
    if (!m)
        return false;
    m->name = newName;
    // The log is renamed too, so someone who joins later gets the history under the new name.
    for (KXWireMessage &w : c.log) {
        if (w.fromKx == m->kxId)
            w.fromName = newName;
        if (w.to == m->kxId)
            w.toName = newName;
    }
    const KXMemberRecord copy = *m;
    notifyLocked(conversation, c, copy, KXMemberRenamed);
    return true;
}

bool KXWorld::setRole(const std::string &conversation, const std::string &kxId, int role)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end())
        return false;
    KXMemberRecord *m = findLocked(found->second, kxId);
    if (!m)
        return false;
    m->role = role;
    const KXMemberRecord copy = *m;
    notifyLocked(conversation, found->second, copy, KXMemberRole);
    return true;
}

int KXWorld::publish(KXWireMessage message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(message.conversation);
    if (found == m_conversations.end())
        return 0;
    Conversation &c = found->second;
    // Captions use up a number but are not logged, so numbers in the log can have gaps: after
    // message 4, a caption takes 5 and the next message is stored as 6. The result 0 is returned
    // when the conversation does not exist.
    message.seq = ++c.seq;
    if (!message.caption)
        c.log.push_back(message);
    for (const KXMemberRecord &m : c.members)
        if (m.peer && m.kxId != message.fromKx && visibleTo(message, m))
            m.peer->peerReceive(message);
    return message.seq;
}

void KXWorld::boardAdd(const std::string &conversation, KXBoardObject object)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Indexing the map creates the conversation if it is absent, where the other board methods
    // leave the map unchanged.
    m_conversations[conversation].board.push_back(std::move(object));
}

std::vector<KXBoardObject> KXWorld::board(const std::string &conversation) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    return found == m_conversations.end() ? std::vector<KXBoardObject>() : found->second.board;
}

bool KXWorld::boardUndo(const std::string &conversation, const std::string &owner, int localSeq)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found == m_conversations.end())
        return false;
    auto &board = found->second.board;
    for (auto it = board.rbegin(); it != board.rend(); ++it) {
        // A negative localSeq accepts any object of this owner, and as the search runs from the
        // back, the newest one goes first.
        if (it->owner == owner && (localSeq < 0 || it->localSeq == localSeq)) {
            // A reverse iterator's base() lies one element further on, and erase needs a forward
            // iterator. For a match at index 1 of 3, it.base() is index 2, while
            // std::next(it).base() is index 1, the match itself.
            board.erase(std::next(it).base());
            return true;
        }
    }
    return false;
}

void KXWorld::boardClear(const std::string &conversation)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_conversations.find(conversation);
    if (found != m_conversations.end())
        found->second.board.clear();
}

std::string KXWorld::newId(const char *prefix)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // One counter serves every prefix, so the numbers differ even between ids of different kinds.
    return std::string(prefix) + std::to_string(m_nextId++);
}

} // namespace zvsim
