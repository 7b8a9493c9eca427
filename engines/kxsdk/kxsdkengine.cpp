/*
 * Simulates a chat engine inside the process. Public calls are journalled, checked and applied to
 * state guarded by m_mutex, and results reach the handlers as events queued on a dispatcher.
 * KXWorld links the engines: it carries messages and membership, and calls back through
 * peerReceive and peerMemberChanged with its own lock held. Those callbacks take m_mutex, so the
 * code here releases m_mutex before it calls the world. A client has to initialize, log in and
 * join a conversation, in that order, before it can send.
 */
#include "engines/kxsdk/kxsdkengine.h"

#include "engines/kxsdk/sltengine.h"
#include "engines/sim/enginesetup.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <ctime>

namespace zvsim {

using namespace kx::engine;

namespace {

// Turns a null C string into an empty one, since building a std::string from null is undefined.
// This lets the public calls journal their arguments before checking them.
std::string text(const char *value)
{
    return value ? std::string(value) : std::string();
}

std::string lower(std::string s)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which UTF-8
    // bytes become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

// The scenario is loaded first because the dispatcher is started from it. The kxId made here stays
// the same for the engine's life, which is why other methods read it without the lock; zvId stays
// "0" until a login supplies one. The peer pointer is the world's way back to this engine.
KXSdkEngine::KXSdkEngine()
{
    m_scenario = EngineSetup::loadScenario();
    m_dispatcher = EngineSetup::startDispatcher(m_scenario);
    if (const char *word = std::getenv("KXSIM_REFUSED_WORD"))
        m_refusedWord = word;
    m_self.kxId = KXWorld::instance().newId("kxu-");
    m_self.zvId = "0";
    m_self.peer = this;
}

KXSdkEngine::~KXSdkEngine()
{
    // Comes first because queued tasks hold a plain pointer to this engine; release leaves the
    // world and stops the dispatcher while the members still exist.
    release();
    std::set<SLTEngine *> boards;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapping the set out lets ownerGone run without m_mutex held. detach takes the same
        // mutex, so a board that detached from inside ownerGone would otherwise lock it twice.
        boards.swap(m_whiteBoards);
    }
    for (SLTEngine *b : boards)
        b->ownerGone();
}

int KXSdkEngine::unused(int position)
{
    m_journal.record(position, "reserved");
    return 0;
}

// Queues the event for the dispatcher instead of calling the handlers on the spot, which is why
// peerReceive and peerMemberChanged can use it while they hold m_mutex. The lambda is mutable so
// that it can pass on its own copy of the event as non-const.
void KXSdkEngine::deliver(Event event, int64_t delayMs)
{
    m_dispatcher->post([this, event = std::move(event)]() mutable { m_events.run(event); }, delayMs);
}

// Refuses work once release has begun. A result of 0 from the dispatcher also counts as refused,
// so true means that the task was accepted, not that it has run.
bool KXSdkEngine::postTask(std::function<void()> task, int64_t delayMs)
{
    if (m_released)
        return false;
    return m_dispatcher->post(std::move(task), delayMs) != 0;
}

std::string KXSdkEngine::isoTime()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // Taken from the same instant as the seconds, so the two parts cannot disagree around a second
    // boundary. The field is padded to three digits: 7 ms prints as .007.
    const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buffer;
}

// ------------------------------------------------------------------------------------------------------------
// Start-up and login

int KXSdkEngine::initialize(const char *config_path, const char *config_file_name)
{
    m_journal.record(0, "initialize", {text(config_path), text(config_file_name)});
    // A failure armed through failNext wins over the argument checks below, so a test gets its
    // code whatever the arguments are.
    if (const int code = m_failures.take("initialize"))
        return code;
    if (!config_path || !*config_path || !config_file_name || !*config_file_name)
        return kKXBadArgument;
    // mkpath also succeeds when the directory already exists, so initializing again with the same
    // path works. m_initialized is set only after this step, and login depends on it.
    if (!QDir().mkpath(QString::fromUtf8(config_path)))
        return kKXFailed;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_initialized = true;
    return 0;
}

int KXSdkEngine::release()
{
    // The atomic exchange lets one caller through, even when two threads release at once. The
    // destructor calls release again, and this makes that second call harmless.
    if (m_released.exchange(true))
        return 0;
    m_journal.record(1, "release");
    std::string conversation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reads and clears the id in one step under the lock. The world is told afterwards,
        // without the lock, because its callbacks take m_mutex while holding the world's own lock;
        // the opposite order here could deadlock.
        conversation.swap(m_conversation);
        m_loggedIn = false;
    }
    if (!conversation.empty())
        KXWorld::instance().leave(conversation, m_self.kxId);
    // Stopped before the handler list is cleared, because queued events run against that list.
    m_dispatcher->stop();
    m_events.clear();
    return 0;
}

int KXSdkEngine::setRootCA(const char *root_ca_path)
{
    m_journal.record(2, "setRootCA", {text(root_ca_path)});
    if (const int code = m_failures.take("setRootCA"))
        return code;
    if (!root_ca_path || !*root_ca_path)
        return kKXBadArgument;
    // Checks only that the path names an existing file; a directory or a missing path gives
    // kKXFailed. The content is not read and the path is not kept.
    return QFileInfo(QString::fromUtf8(root_ca_path)).isFile() ? 0 : kKXFailed;
}

void KXSdkEngine::setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size)
{
    m_journal.record(3, "setLog",
                     {std::to_string(level), text(log_path), text(log_file_name), std::to_string(max_file_size)});
}

void KXSdkEngine::enableLog(bool enable)
{
    m_journal.record(5, "enableLog", {enable ? "true" : "false"});
}

int KXSdkEngine::enableSecure(bool enable)
{
    m_journal.record(7, "enableSecure", {enable ? "true" : "false"});
    if (const int code = m_failures.take("enableSecure"))
        return code;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_secure = enable;
    return 0;
}

void KXSdkEngine::registerEventHandler(IKXEventHandler *handler)
{
    m_journal.record(9, "registerEventHandler");
    m_events.attach(handler);
}

void KXSdkEngine::unregisterEventHandler(IKXEventHandler *handler)
{
    m_journal.record(10, "unregisterEventHandler");
    m_events.detach(handler);
}

// Common part of both logins. op is the public method's name, so a failure armed for one of them
// does not hit the other. No connection is made: success means that the identity is stored and the
// events are queued.
int KXSdkEngine::login(const char *op, const char *host, int port, const char *displayname, const char *external_info,
                       int type, const char *topic, int role, const char *path)
{
    if (const int code = m_failures.take(op))
        return code;
    // Accepts ports from -1 to 65535. This runs before the m_initialized test, so an empty host
    // gives kKXBadArgument even on an engine that was never initialized.
    if (!host || !*host || port < -1 || port > 65535)
        return kKXBadArgument;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_initialized)
            return kKXNotInitialized;
        m_loggedIn = true;
        m_self.name = text(displayname);
        // A null or empty external_info falls back to "0", the same value the constructor sets, so
        // a second login without it does not keep the id of the first.
        m_self.zvId = external_info && *external_info ? external_info : "0";
        m_self.role = role;
        m_loginType = type;
        m_topic = text(topic);
        m_path = text(path);
    }
    // Both calls sit in one task, so a handler sees onLoginSucceed before onRegister and no other
    // queued event falls between them.
    deliver([](IKXEventHandler &h) {
        h.onLoginSucceed();
        h.onRegister(true);
    });
    return 0;
}

int KXSdkEngine::anonymousLogin(const char *host, int port, const char *displayname, const char *external_info)
{
    m_journal.record(15, "anonymousLogin", {text(host), std::to_string(port), text(displayname), text(external_info)});
    // The short form logs in with type 0, role 1 and no topic or path.
    return login("anonymousLogin", host, port, displayname, external_info, 0, nullptr, 1, nullptr);
}

int KXSdkEngine::anonymousLoginWithRoleAndPath(const char *host, int port, const char *displayname,
                                               const char *external_info, int type, const char *topic, int role,
                                               const char *path)
{
    m_journal.record(18, "anonymousLoginWithRoleAndPath",
                     {text(host), std::to_string(port), text(displayname), text(external_info), std::to_string(type),
                      text(topic), std::to_string(role), text(path)});
    // Tested before login looks at armed failures, so a role outside 0 to 2 gives kKXBadArgument
    // even when a failure is waiting.
    if (role < 0 || role > 2)
        return kKXBadArgument;
    return login("anonymousLoginWithRoleAndPath", host, port, displayname, external_info, type, topic, role, path);
}

// Unlike release, this keeps the dispatcher, the handlers and m_initialized, so the same engine
// can log in again. Clearing m_local means the next session starts without stored messages or read
// marks.
void KXSdkEngine::logout()
{
    m_journal.record(19, "logout");
    std::string conversation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With m_conversation emptied here, peerReceive no longer finds a match and drops what
        // still arrives for the old conversation.
        conversation.swap(m_conversation);
        m_loggedIn = false;
        m_local.clear();
    }
    if (!conversation.empty())
        KXWorld::instance().leave(conversation, m_self.kxId);
}

void KXSdkEngine::getUserInfo(KXUserInfo &info)
{
    m_journal.record(22, "getUserInfo");
    std::lock_guard<std::mutex> lock(m_mutex);
    // Gives an empty id while logged out, whereas selfId returns the fixed id at any time.
    info.userId = m_loggedIn ? m_self.kxId : std::string();
}

std::string KXSdkEngine::selfId() const
{
    return m_self.kxId; // fixed at construction
}

// ------------------------------------------------------------------------------------------------------------
// Conversations

std::vector<KXMemberRecord> KXSdkEngine::seedMembers(const std::string &conversation, std::string *title) const
{
    // "grp-conf-<number>-<call>" or "grp-<number>": the meeting whose participants are in the conversation.
    std::string rest = conversation.rfind("grp-", 0) == 0 ? conversation.substr(4) : conversation;
    if (rest.rfind("conf-", 0) == 0) {
        rest = rest.substr(5);
        // Cuts at the last dash, so only the call part goes: "grp-conf-123-4" becomes "123-4" and
        // then "123". A plain "grp-555" skips this block and stays "555".
        const size_t dash = rest.rfind('-');
        if (dash != std::string::npos)
            rest = rest.substr(0, dash);
    }
    std::vector<KXMemberRecord> seed;
    *title = conversation;
    const Meeting *meeting = m_scenario.findMeeting(rest, 1);
    // An unknown meeting is no error: the seed is empty and the title remains the conversation id
    // set above.
    if (!meeting)
        return seed;
    if (!meeting->title.empty())
        *title = meeting->title;
    for (const Participant &p : meeting->participants) {
        // Participants not marked present are left out of the seed; they can still be added later
        // through addMember.
        if (!p.present)
            continue;
        KXMemberRecord m;
        // addMember and answerLocalMessage build ids in the same form, device 7 being "kxp-7". If
        // one of them changes, the others must follow, or lookups by id stop matching.
        m.kxId = "kxp-" + std::to_string(p.deviceId);
        m.zvId = std::to_string(p.deviceId);
        m.name = p.name;
        m.role = 1;
        seed.push_back(m);
    }
    return seed;
}

// The role travels in reservedInt1 and the online flag as 1 or 0; a handler has to read them from
// there.
KXGroupMemberInfo KXSdkEngine::memberInfo(const std::string &conversation, const KXMemberRecord &m)
{
    KXGroupMemberInfo info;
    info.groupId = conversation;
    info.name = m.name;
    info.kxuserId = m.kxId;
    info.zvuserId = m.zvId;
    info.reservedInt1 = m.role;
    info.on_line = m.online ? 1 : 0;
    return info;
}

// Returns nothing, so both outcomes come as events: onKXError on refusal, otherwise
// onJoinConversationSucceed followed by the members and the message totals.
void KXSdkEngine::joinNewConversation(const char *conversation_Id)
{
    m_journal.record(31, "joinNewConversation", {text(conversation_Id)});
    const std::string id = text(conversation_Id);
    int code = m_failures.take("joinNewConversation");
    KXMemberRecord self;
    std::string previous;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Unlike in initialize, the state checks here overwrite an armed failure code. Being
        // logged out also takes precedence over an empty id.
        if (!m_loggedIn)
            code = kKXWrongState;
        else if (id.empty())
            code = kKXBadArgument;
        // Copied under the lock so that the calls into the world below can work without it.
        self = m_self;
        previous = m_conversation;
    }
    if (code != 0) {
        KXError err;
        err.type = kKXErrorJoin;
        err.action = "joinNewConversation";
        err.code = code;
        err.msg = "join conversation failed";
        deliver([err](IKXEventHandler &h) mutable { h.onKXError(err); });
        return;
    }
    // Joining another conversation leaves the old one first. Joining the current one again skips
    // this, so the other members do not see a departure.
    if (!previous.empty() && previous != id)
        KXWorld::instance().leave(previous, self.kxId);

    std::string title;
    const std::vector<KXMemberRecord> seed = seedMembers(id, &title);
    std::vector<KXMemberRecord> members;
    std::vector<KXWireMessage> history;
    std::string name;
    KXWorld::instance().join(id, title, seed, self, &members, &history, &name);

    int count = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_conversation = id;
        LocalConversation &local = m_local[id];
        // History fills only an empty local list. On a return to a conversation, the stored
        // messages keep their numbers and read marks and are not added a second time.
        if (local.messages.empty()) {
            for (const KXWireMessage &w : history) {
                LocalMessage m;
                // Message numbers are positions counted from 1: the first entry gets 0 + 1 = 1.
                // getConversationMessage relies on this when it turns a number into an index.
                m.body = bodyFrom(w, int(local.messages.size()) + 1, 0);
                local.messages.push_back(m);
            }
        }
        count = int(local.messages.size());
    }
    KXConversationInfo info;
    info.converSationName = name;
    info.converSationId = id;
    info.on_line = true;
    std::vector<KXGroupMemberInfo> infos;
    // The local user is left out of the announced members, although getConversationMemberList does
    // not filter that entry.
    for (const KXMemberRecord &m : members)
        if (m.kxId != self.kxId)
            infos.push_back(memberInfo(id, m));
    KXMessagesReceived all;
    all.groupId = id;
    all.count = count;
    // The count comes from the local list but seq from the world's history, so after a rejoin the
    // two can describe different sets of messages.
    all.seq = history.empty() ? 0 : history.back().seq;
    // One task keeps the sequence fixed: the conversation first, then its members, then the
    // totals.
    deliver([info, infos, all](IKXEventHandler &h) mutable {
        h.onJoinConversationSucceed(info);
        for (KXGroupMemberInfo &m : infos)
            h.onGroupMemberInfo(m);
        h.onAllMessagesReceived(all);
    });
}

// Translates a message from the world's form into the one handlers and the local list use. num is
// this engine's own position for it, while seq comes from the world. The receiver's name goes into
// reservedText1 and the sender's zvId into reservedText2.
KXMessageBody KXSdkEngine::bodyFrom(const KXWireMessage &w, int num, int status) const
{
    KXMessageBody b;
    b.num = num;
    // A message to everyone is filed under the conversation, a private one under the other person.
    // If A writes to B, A's copy has B as groupId and B's copy has A.
    if (w.to.empty())
        b.groupId = w.conversation;
    else
        b.groupId = w.fromKx == m_self.kxId ? w.to : w.fromKx; // the other party
    b.seq = w.seq;
    b.content = w.content;
    b.from = w.fromKx;
    b.time = w.time;
    b.receiveId = w.to;
    b.reservedText1 = w.toName;
    b.status = status;
    b.type = w.kind;
    b.name = w.fromName;
    b.msgId = w.msgId;
    b.reservedInt1 = 0;
    b.reservedText2 = w.fromZv;
    return b;
}

// Returns a message id at once, or an empty string if the call is refused. The real outcome
// follows from finishSend as onMessageSendSucceed or onKXError carrying that id. The target is
// either the current conversation, meaning everyone, or the kxId of one member.
std::string KXSdkEngine::sendMessage(int kind, const char *conversation_Id, const char *content)
{
    m_journal.record(26, "sendMessage", {std::to_string(kind), text(conversation_Id), text(content)});
    const std::string target = text(conversation_Id);
    if (target.empty() || !content || (kind != 0 && kind != 3))
        return {};
    KXMemberRecord self;
    std::string conversation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loggedIn || m_conversation.empty())
            return {};
        self = m_self;
        conversation = m_conversation;
    }
    KXWireMessage wire;
    wire.conversation = conversation;
    wire.kind = kind;
    wire.fromKx = self.kxId;
    wire.fromZv = self.zvId;
    wire.fromName = self.name;
    wire.content = content;
    wire.time = isoTime();
    if (target != conversation) {
        KXMemberRecord receiver;
        // The comparison insists that the target is the member's kxId itself, whatever else
        // findMember may match on.
        if (!KXWorld::instance().findMember(conversation, target, &receiver) || receiver.kxId != target)
            return {};
        wire.to = receiver.kxId;
        wire.toName = receiver.name;
    }
    wire.msgId = KXWorld::instance().newId("kxm-");
    int64_t latency = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The lock was released for the member lookup, so the user may have left or switched
        // meanwhile; the message must not be filed under a conversation that is no longer current.
        if (m_conversation != conversation)
            return {};
        LocalConversation &local = m_local[conversation];
        LocalMessage m;
        // Status 2 marks a message still on its way. finishSend turns it into 0 when sent, 4 for
        // code 405 and 3 for other failures.
        m.body = bodyFrom(wire, int(local.messages.size()) + 1, 2);
        m.read = true; // one's own message is never unread
        local.messages.push_back(m);
        latency = m_sendLatency;
    }
    const std::string msgId = wire.msgId;
    // The task carries its own copies because it runs after this call has returned, possibly much
    // later when a latency is set.
    m_dispatcher->post([this, conversation, msgId, wire]() { finishSend(conversation, msgId, wire); }, latency);
    return msgId;
}

// The caller must hold m_mutex. It searches all conversations, since the user may have moved on
// between sending and finishing. If logout has cleared the list, nothing matches and *num keeps
// the caller's value.
void KXSdkEngine::setStatusLocked(const std::string &msgId, int status, int *num)
{
    for (auto &entry : m_local) {
        for (LocalMessage &m : entry.second.messages) {
            if (m.body.msgId == msgId) {
                m.body.status = status;
                *num = m.body.num;
                return;
            }
        }
    }
}

// Second half of sendMessage, run on the dispatcher. An armed failure, the refused word and the
// permission rule are tried in that order, and the first to set a code decides. Word, rule and
// role are read here, so a change made during the latency still affects a waiting message.
void KXSdkEngine::finishSend(const std::string &conversation, const std::string &msgId, KXWireMessage wire)
{
    int code = m_failures.take("sendMessage");
    std::string reason = "send failed";
    std::string word;
    bool enforce = false;
    int role = 1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        word = m_refusedWord;
        enforce = m_enforce;
        role = m_self.role;
    }
    // Both sides are lowered, so the word "Foo" also stops "seafood". The empty test is needed
    // because find reports an empty word in any text, which would refuse every message.
    if (code == 0 && !word.empty() && lower(wire.content).find(lower(word)) != std::string::npos) {
        code = 405;
        reason = "sensitive words";
    }
    // While enforcement is on, a sender with role 2 may write only to a member with role 0.
    // Messages to everyone are refused too, because wire.to is empty; kind 3 is exempt.
    if (code == 0 && enforce && role == 2 && wire.kind != 3) {
        KXMemberRecord receiver;
        const bool toHost =
            !wire.to.empty() && KXWorld::instance().findMember(conversation, wire.to, &receiver) && receiver.role == 0;
        if (!toHost) {
            code = 403;
            reason = "not permitted";
        }
    }
    int num = 0;
    if (code != 0) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Sets the status and fetches the message number in one pass; the number goes into the
            // error's uuId so that a handler can find the entry.
            setStatusLocked(msgId, code == 405 ? 4 : 3, &num);
        }
        KXError err;
        err.type = kKXErrorSend;
        err.action = "sendMessage";
        err.msgId = msgId;
        err.code = code;
        err.uuId = num;
        err.msg = reason;
        deliver([err](IKXEventHandler &h) mutable { h.onKXError(err); });
        return;
    }
    // Publishing runs without m_mutex because the world may call back into peerReceive. The
    // scripted answer is requested afterwards, so it cannot come before the message it answers.
    const int seq = KXWorld::instance().publish(wire);
    answerLocalMessage(wire);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        setStatusLocked(msgId, 0, &num);
        // The seq is known only once the world has published, so the stored copy gets it now. As
        // in setStatusLocked, the message may sit in a conversation that is no longer current.
        for (auto &entry : m_local)
            for (LocalMessage &m : entry.second.messages)
                if (m.body.msgId == msgId)
                    m.body.seq = seq;
    }
    KXMessageSendBlock block;
    block.msgId = msgId;
    block.uuId = num;
    block.seq = seq;
    deliver([block](IKXEventHandler &h) mutable { h.onMessageSendSucceed(block); });
}

// Captions skip the normal send path: they are not stored locally, have no status and bring no
// success event. The target must be the current conversation, so private captions are refused.
// Null content is refused, while empty content passes. isFinal is journalled but not sent on.
std::string KXSdkEngine::sendOCRMessage(const char *conversation_Id, const char *content, bool isFinal)
{
    m_journal.record(27, "sendOCRMessage", {text(conversation_Id), text(content), isFinal ? "true" : "false"});
    const std::string target = text(conversation_Id);
    if (!content)
        return {};
    KXWireMessage wire;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_loggedIn || m_conversation.empty() || target != m_conversation)
            return {};
        wire.fromKx = m_self.kxId;
        wire.fromZv = m_self.zvId;
        wire.fromName = m_self.name;
    }
    wire.conversation = target;
    wire.caption = true;
    wire.content = content;
    wire.time = isoTime();
    wire.kind = KX_MESSAGE_CATEGORY_OCR;
    wire.msgId = KXWorld::instance().newId("kxo-");
    m_dispatcher->post([wire]() { KXWorld::instance().publish(wire); });
    return wire.msgId;
}

void KXSdkEngine::changeUserDisplayName(const char *display_name)
{
    m_journal.record(28, "changeUserDisplayName", {text(display_name)});
    const std::string name = text(display_name);
    if (name.empty())
        return;
    std::string conversation;
    KXMemberRecord self;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stored even outside a conversation, so that the next join carries the new name.
        m_self.name = name;
        conversation = m_conversation;
        self = m_self;
        // Stored messages hold copies of names, so the rename is written into each conversation,
        // both where the user is the sender and where the user is the receiver. peerMemberChanged
        // does the same for renames the world reports.
        for (auto &entry : m_local)
            for (LocalMessage &m : entry.second.messages) {
                if (m.body.from == self.kxId)
                    m.body.name = name;
                if (m.body.receiveId == self.kxId)
                    m.body.reservedText1 = name;
            }
    }
    if (conversation.empty())
        return;
    KXWorld::instance().renameMember(conversation, self.kxId, name);
    KXGroupMemberInfo info = memberInfo(conversation, self);
    deliver([info](IKXEventHandler &h) mutable { h.onGroupMemberNameUpdated(info); });
}

void KXSdkEngine::changeUserRole(int role)
{
    m_journal.record(29, "changeUserRole", {std::to_string(role)});
    // Roles outside 0 to 2 are dropped silently, since the method has no result. A valid role is
    // kept even without a conversation and goes along with the next join.
    if (role < 0 || role > 2)
        return;
    std::string conversation;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_self.role = role;
        conversation = m_conversation;
    }
    if (!conversation.empty())
        KXWorld::instance().setRole(conversation, m_self.kxId, role);
}

int KXSdkEngine::setPageLength(int length)
{
    m_journal.record(34, "setPageLength", {std::to_string(length)});
    if (length <= 0)
        return kKXBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pageLength = length;
    return 0;
}

// Returns up to length messages ending at number num, oldest first, and marks them read. An
// unknown conversation or a num or length below 1 gives an empty result, not an error.
int KXSdkEngine::getConversationMessage(const char *conversation_Id, int num, int length,
                                        std::vector<KXMessageBody> &messages)
{
    m_journal.record(37, "getConversationMessage",
                     {text(conversation_Id), std::to_string(num), std::to_string(length)});
    messages.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_local.find(text(conversation_Id));
    if (found == m_local.end() || length <= 0 || num <= 0)
        return 0;
    auto &list = found->second.messages;
    const int last = std::min<int>(num, int(list.size()));
    // With 10 messages, num 7 and length 3 give 5 to 7; num 50 is cut to 10 and gives 8 to 10.
    // With num 2 and length 5 the start would be -2, so it is raised to 1. For an empty list last
    // is 0 and the loop does not run.
    const int first = std::max(1, last - length + 1);
    for (int n = first; n <= last; ++n) {
        list[n - 1].read = true;
        messages.push_back(list[n - 1].body);
    }
    return int(messages.size());
}

void KXSdkEngine::destroyVectorKXMessageBody(std::vector<KXMessageBody> *messages)
{
    m_journal.record(38, "destroyVectorKXMessageBody");
    if (messages) {
        // Empties the vector and asks for its buffer to be given back; the vector object itself
        // still belongs to the caller.
        messages->clear();
        messages->shrink_to_fit();
    }
}

int KXSdkEngine::getConversationUnreadMessageCount(const char *conversation_Id)
{
    m_journal.record(42, "getConversationUnreadMessageCount", {text(conversation_Id)});
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_local.find(text(conversation_Id));
    if (found == m_local.end())
        return 0;
    // A message stops counting once getConversationMessage has returned it; the user's own
    // messages are stored as read from the start.
    return int(std::count_if(found->second.messages.begin(), found->second.messages.end(),
                             [](const LocalMessage &m) { return !m.read; }));
}

int KXSdkEngine::getConversationMessageCount(const char *conversation_Id)
{
    m_journal.record(43, "getConversationMessageCount", {text(conversation_Id)});
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_local.find(text(conversation_Id));
    // Works from the local list, so a conversation the user has left still has a count until
    // logout clears it.
    return found == m_local.end() ? 0 : int(found->second.messages.size());
}

int KXSdkEngine::getConversationMemberCount(const char *conversation_Id)
{
    m_journal.record(44, "getConversationMemberCount", {text(conversation_Id)});
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Members are known only for the current conversation; another id gives 0, where
        // getConversationMemberList reports kKXWrongState.
        if (m_conversation.empty() || m_conversation != text(conversation_Id))
            return 0;
    }
    return int(KXWorld::instance().members(text(conversation_Id)).size());
}

int KXSdkEngine::refreshConversationMemberList()
{
    m_journal.record(45, "refreshConversationMemberList");
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_conversation.empty())
            return kKXWrongState;
    }
    // Nothing is fetched, because the member calls ask the world afresh each time; the event only
    // tells handlers that they may read the list.
    deliver([](IKXEventHandler &h) { h.onConversationMemberUpdateSuccessed(); });
    return 0;
}

int KXSdkEngine::getConversationMemberList(const char *conversation_Id, std::vector<KXGroupMemberInfo> &members)
{
    m_journal.record(46, "getConversationMemberList", {text(conversation_Id)});
    members.clear();
    const std::string id = text(conversation_Id);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_conversation.empty() || m_conversation != id)
            return kKXWrongState;
    }
    for (const KXMemberRecord &m : KXWorld::instance().members(id))
        members.push_back(memberInfo(id, m));
    return 0;
}

// ------------------------------------------------------------------------------------------------------------
// What the world tells this engine (world lock held: never call the world from here)

void KXSdkEngine::peerReceive(const KXWireMessage &message)
{
    // Taken while the world's lock is already held. This fixes the order as world first, engine
    // second, and the rest of the engine must not reverse it.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Drops messages for a conversation other than the current one, and everything after release.
    if (message.conversation != m_conversation || m_released)
        return;
    if (message.caption) {
        // Captions get number 0 and are not stored, so they change neither the message numbers nor
        // the unread count.
        KXMessageBody body = bodyFrom(message, 0, 0);
        body.type = KX_MESSAGE_CATEGORY_OCR;
        deliver([body](IKXEventHandler &h) mutable { h.onOcrMessageReceiveData(body); });
        return;
    }
    LocalConversation &local = m_local[message.conversation];
    LocalMessage m;
    m.body = bodyFrom(message, int(local.messages.size()) + 1, 0);
    local.messages.push_back(m);
    // The event runs later, when the list may have grown and moved its elements, so it gets a copy
    // and not a reference.
    KXMessageBody body = m.body;
    deliver([body](IKXEventHandler &h) mutable { h.onMessageReciveData(body); });
}

void KXSdkEngine::peerMemberChanged(const std::string &conversation, const KXMemberRecord &member, int change)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (conversation != m_conversation || m_released)
        return;
    KXGroupMemberInfo info = memberInfo(conversation, member);
    // A rename also rewrites the names in stored messages, across conversations, before the event
    // is queued, so a handler that reloads messages finds the new name.
    if (change == KXMemberRenamed) {
        for (auto &entry : m_local)
            for (LocalMessage &m : entry.second.messages) {
                if (m.body.from == member.kxId)
                    m.body.name = member.name;
                if (m.body.receiveId == member.kxId)
                    m.body.reservedText1 = member.name;
            }
        deliver([info](IKXEventHandler &h) mutable { h.onGroupMemberNameUpdated(info); });
        return;
    }
    // Changes other than a rename share this event; handlers see from on_line whether the member
    // is online.
    deliver([info](IKXEventHandler &h) mutable { h.onGroupMemberInfo(info); });
}

// ------------------------------------------------------------------------------------------------------------
// Whiteboard engines bound to this engine

void KXSdkEngine::attach(SLTEngine *engine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Boards are kept as plain pointers, so a board must detach before it is destroyed. Attaching
    // the same board twice still counts as one.
    m_whiteBoards.insert(engine);
}

void KXSdkEngine::detach(SLTEngine *engine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_whiteBoards.erase(engine);
}

int KXSdkEngine::whiteBoardEngines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_whiteBoards.size());
}

// ------------------------------------------------------------------------------------------------------------
// Test control

bool KXSdkEngine::advance(int64_t ms)
{
    return m_dispatcher->advance(ms);
}

int64_t KXSdkEngine::now() const
{
    return m_dispatcher->nowMs();
}

bool KXSdkEngine::manualClock() const
{
    return m_dispatcher->clockMode() == Dispatcher::ClockMode::Manual;
}

bool KXSdkEngine::waitIdle(int timeoutMs)
{
    return m_dispatcher->waitIdle(timeoutMs);
}

void KXSdkEngine::post(std::function<void()> task, int64_t delayMs)
{
    // Unlike postTask, this neither checks m_released nor reports whether the dispatcher took the
    // task.
    m_dispatcher->post(std::move(task), delayMs);
}

void KXSdkEngine::failNext(const std::string &operation, int code, int count)
{
    // The operation must match the name given to m_failures.take exactly, such as
    // "joinNewConversation" or "sendMessage"; with another name the failure is not picked up by
    // the calls here.
    m_failures.failNext(operation, code, count);
}

void KXSdkEngine::inject(std::function<void(IKXEventHandler &)> event, int64_t delayMs)
{
    deliver(std::move(event), delayMs);
}

std::string KXSdkEngine::conversationId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_conversation;
}

std::string KXSdkEngine::userId() const
{
    return m_self.kxId;
}

// Lets another member speak in the current conversation, to everyone when to is empty. It goes
// straight to the world, so the refused word, the permission rule and the send latency do not
// apply. True means that the message is queued.
bool KXSdkEngine::say(const std::string &participant, const std::string &text, const std::string &to, int kind,
                      int64_t delayMs)
{
    const std::string conversation = conversationId();
    KXMemberRecord from;
    // Sender and receiver are looked up now, not when the delay ends, so the message carries the
    // names they had at this call.
    if (conversation.empty() || !KXWorld::instance().findMember(conversation, participant, &from))
        return false;
    KXWireMessage wire;
    wire.conversation = conversation;
    wire.kind = kind;
    wire.fromKx = from.kxId;
    wire.fromZv = from.zvId;
    wire.fromName = from.name;
    wire.content = text;
    if (!to.empty()) {
        KXMemberRecord receiver;
        if (!KXWorld::instance().findMember(conversation, to, &receiver))
            return false;
        wire.to = receiver.kxId;
        wire.toName = receiver.name;
    }
    m_dispatcher->post(
        [wire]() mutable {
            // Id and time are set when the task runs, so a delayed message shows the moment it is
            // published.
            wire.msgId = KXWorld::instance().newId("kxm-");
            wire.time = isoTime();
            KXWorld::instance().publish(wire);
        },
        delayMs);
    return true;
}

bool KXSdkEngine::caption(const std::string &participant, const std::string &content, int64_t delayMs)
{
    const std::string conversation = conversationId();
    KXMemberRecord from;
    if (conversation.empty() || !KXWorld::instance().findMember(conversation, participant, &from))
        return false;
    KXWireMessage wire;
    wire.conversation = conversation;
    // This flag makes peerReceive raise onOcrMessageReceiveData and keep the text out of the
    // message list.
    wire.caption = true;
    wire.kind = KX_MESSAGE_CATEGORY_OCR;
    wire.fromKx = from.kxId;
    wire.fromZv = from.zvId;
    wire.fromName = from.name;
    wire.content = content;
    m_dispatcher->post(
        [wire]() mutable {
            wire.msgId = KXWorld::instance().newId("kxo-");
            wire.time = isoTime();
            KXWorld::instance().publish(wire);
        },
        delayMs);
    return true;
}

bool KXSdkEngine::draw(const std::string &participant, int kind, int red, int green, int blue, int alpha, int width,
                       const std::vector<std::pair<int, int>> &points, int64_t delayMs)
{
    const std::string conversation = conversationId();
    KXMemberRecord from;
    if (conversation.empty() || points.empty() || !KXWorld::instance().findMember(conversation, participant, &from))
        return false;
    KXBoardObject object;
    object.owner = from.kxId;
    object.kind = kind;
    object.red = red;
    object.green = green;
    object.blue = blue;
    object.alpha = alpha;
    // Raised to at least 1 before the cast: -3 becomes 1, whereas converting it directly to
    // unsigned would wrap to a huge width.
    object.width = unsigned(std::max(1, width));
    for (const auto &p : points)
        object.points.emplace_back(p.first, p.second);
    m_dispatcher->post([conversation, object]() { KXWorld::instance().boardAdd(conversation, object); }, delayMs);
    return true;
}

bool KXSdkEngine::addMember(const std::string &name, const std::string &zvUserId, int role, int64_t delayMs)
{
    const std::string conversation = conversationId();
    if (conversation.empty() || name.empty())
        return false;
    KXMemberRecord m;
    // A given id "42" yields "kxp-42", the form seedMembers uses for device 42. Without one, a
    // generated suffix keeps the kxId distinct and zvId becomes "0".
    m.kxId = "kxp-" + (zvUserId.empty() ? KXWorld::instance().newId("x") : zvUserId);
    m.zvId = zvUserId.empty() ? "0" : zvUserId;
    m.name = name;
    m.role = role;
    m_dispatcher->post([conversation, m]() { KXWorld::instance().addMember(conversation, m); }, delayMs);
    return true;
}

bool KXSdkEngine::removeMember(const std::string &name, int64_t delayMs)
{
    const std::string conversation = conversationId();
    if (conversation.empty())
        return false;
    // The name is not looked up here, so true only means that the removal is queued for the
    // conversation current at this call.
    m_dispatcher->post([conversation, name]() { KXWorld::instance().removeMember(conversation, name); }, delayMs);
    return true;
}

bool KXSdkEngine::renameMember(const std::string &name, const std::string &newName, int64_t delayMs)
{
    const std::string conversation = conversationId();
    // Only the new name is checked; whether a member has the old one is left to the world when the
    // task runs.
    if (conversation.empty() || newName.empty())
        return false;
    m_dispatcher->post(
        [conversation, name, newName]() { KXWorld::instance().renameMember(conversation, name, newName); }, delayMs);
    return true;
}

// Maps a scripted action word to one of the methods above and passes on its result; an unknown
// word gives false. "join" and "leave" ignore value, and a deviceId of 0 makes addMember generate
// an id.
bool KXSdkEngine::script(const std::string &participant, const std::string &action, const std::string &value,
                         int64_t delayMs, uint64_t deviceId)
{
    if (action == "say")
        return say(participant, value, {}, 0, delayMs);
    if (action == "caption")
        return caption(participant, value, delayMs);
    if (action == "join")
        return addMember(participant, deviceId ? std::to_string(deviceId) : std::string(), 1, delayMs);
    if (action == "leave")
        return removeMember(participant, delayMs);
    if (action == "rename")
        return renameMember(participant, value, delayMs);
    return false;
}

void KXSdkEngine::setRefusedWord(const std::string &word)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Also applies to messages already waiting in the dispatcher, because finishSend reads the
    // word when it runs. An empty word turns the check off.
    m_refusedWord = word;
}

void KXSdkEngine::setServerEnforcesPermissions(bool enforce)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_enforce = enforce;
}

void KXSdkEngine::setSendLatency(int64_t ms)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Negative values become 0. sendMessage reads the latency when it queues a message, so a
    // change affects later sends only.
    m_sendLatency = std::max<int64_t>(0, ms);
}

} // namespace zvsim
