/*
 * Declares one object that is at once the messaging engine a client uses, its test control and a
 * member that the shared world can call back. The login, the joined conversation and local copies
 * of messages are held here, while the member lists and the shared message log live in KXWorld,
 * which hands over other members' messages and changes through peerReceive and peerMemberChanged.
 * Client handlers are kept in m_events, and work for the engine thread goes through m_dispatcher.
 * Whiteboard engines attach to this object and post their own tasks to the same thread.
 */
#pragma once

#include "engines/kxsdk/kxsimcontrol.h"
#include "engines/kxsdk/kxworld.h"
#include "engines/sim/calljournal.h"
#include "engines/sim/dispatcher.h"
#include "engines/sim/eventsink.h"
#include "engines/sim/failureinjector.h"
#include "engines/sim/scenario.h"
#include "kxsdk/ikxengine.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zvsim {

// A forward declaration is enough because this header only handles pointers to SLTEngine; code
// that calls into it or deletes it needs sltengine.h.
class SLTEngine;

// Result codes of the stand-in messaging engine besides 0 (success).
enum KXResult {
    // The enum is unscoped, so its values convert by themselves to the int that many IKXEngine
    // methods return. A new code must not be 0, or a failure would read as success.
    kKXFailed = 1,
    kKXNotInitialized = 2,
    kKXBadArgument = 3,
    kKXWrongState = 4,
};

// Error types the engine reports through onKXError.
enum KXErrorType {
    kKXErrorLogin = 1, // the login was refused
    kKXErrorJoin = 6,  // joining the conversation failed; the client asks again
    kKXErrorSend = 7,  // a message could not be sent (code 405: refused for its content)
};

// The stand-in messaging engine over the simulated world. Every operation is safe to call from any thread;
// every event is delivered on the engine thread, never inside the operation that caused it.
class KXSdkEngine final : public kx::engine::IKXEngine, public IKXControl, public KXPeer
{
public:
    KXSdkEngine();
    ~KXSdkEngine();

    // --- IKXEngine ---
    int initialize(const char *config_path, const char *config_file_name) override;
    int release() override;
    int setRootCA(const char *root_ca_path) override;
    void setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size) override;
    void enableLog(bool enable) override;
    int enableSecure(bool enable) override;
    void registerEventHandler(kx::engine::IKXEventHandler *handler) override;
    void unregisterEventHandler(kx::engine::IKXEventHandler *handler) override;
    int anonymousLogin(const char *host, int port, const char *displayname, const char *external_info) override;
    int anonymousLoginWithRoleAndPath(const char *host, int port, const char *displayname, const char *external_info,
                                      int type, const char *topic, int role, const char *path) override;
    void logout() override;
    void getUserInfo(kx::engine::KXUserInfo &info) override;
    std::string sendMessage(int kind, const char *conversation_Id, const char *content) override;
    std::string sendOCRMessage(const char *conversation_Id, const char *content, bool isFinal) override;
    void changeUserDisplayName(const char *display_name) override;
    void changeUserRole(int role) override;
    void joinNewConversation(const char *conversation_Id) override;
    int setPageLength(int length) override;
    int getConversationMessage(const char *conversation_Id, int num, int length,
                               std::vector<kx::engine::KXMessageBody> &messages) override;
    void destroyVectorKXMessageBody(std::vector<kx::engine::KXMessageBody> *messages) override;
    int getConversationUnreadMessageCount(const char *conversation_Id) override;
    int getConversationMessageCount(const char *conversation_Id) override;
    int getConversationMemberCount(const char *conversation_Id) override;
    int refreshConversationMemberList() override;
    int getConversationMemberList(const char *conversation_Id,
                                  std::vector<kx::engine::KXGroupMemberInfo> &members) override;

    // Each of these hands the number in its own name to unused(), so one private method answers
    // for the whole group. The numbers have gaps, for example 4, 6, 8, 11, so a new entry needs
    // the number from its name and not the next in a count.
    int reserved_004() override { return unused(4); }
    int reserved_006() override { return unused(6); }
    int reserved_008() override { return unused(8); }
    int reserved_011() override { return unused(11); }
    int reserved_012() override { return unused(12); }
    int reserved_013() override { return unused(13); }
    int reserved_014() override { return unused(14); }
    int reserved_016() override { return unused(16); }
    int reserved_017() override { return unused(17); }
    int reserved_020() override { return unused(20); }
    int reserved_021() override { return unused(21); }
    int reserved_023() override { return unused(23); }
    int reserved_024() override { return unused(24); }
    int reserved_025() override { return unused(25); }
    int reserved_030() override { return unused(30); }
    int reserved_032() override { return unused(32); }
    int reserved_033() override { return unused(33); }
    int reserved_035() override { return unused(35); }
    int reserved_036() override { return unused(36); }
    int reserved_039() override { return unused(39); }
    int reserved_040() override { return unused(40); }
    int reserved_041() override { return unused(41); }
    int reserved_047() override { return unused(47); }
    int reserved_048() override { return unused(48); }
    int reserved_049() override { return unused(49); }
    int reserved_050() override { return unused(50); }
    int reserved_051() override { return unused(51); }
    int reserved_052() override { return unused(52); }
    int reserved_053() override { return unused(53); }
    int reserved_054() override { return unused(54); }

    // --- IControl / IKXControl ---
    bool advance(int64_t ms) override;
    int64_t now() const override;
    bool manualClock() const override;
    bool waitIdle(int timeoutMs = 10000) override;
    void post(std::function<void()> task, int64_t delayMs = 0) override;
    bool script(const std::string &participant, const std::string &action, const std::string &value = {},
                int64_t delayMs = 0, uint64_t deviceId = 0) override;
    // Both arguments are ignored and the answer is false whatever they are, which tells the caller
    // that no layout was imposed.
    bool imposeLayout(int, int) override { return false; }
    void failNext(const std::string &operation, int code, int count = 1) override;
    std::vector<CallRecord> calls() const override { return m_journal.calls(); }
    std::vector<CallRecord> calls(const std::string &name) const override { return m_journal.calls(name); }
    int callCount(const std::string &name) const override { return m_journal.count(name); }
    void clearCalls() override { m_journal.clear(); }
    // Frame counts and the embedding port are fixed at 0 here, so a test that waited for a frame
    // count to grow on this engine would never finish.
    int framesOutstanding() const override { return 0; }
    int framesDelivered() const override { return 0; }
    int embedPort() const override { return 0; }
    void inject(std::function<void(kx::engine::IKXEventHandler &)> event, int64_t delayMs = 0) override;
    std::string conversationId() const override;
    std::string userId() const override;
    bool say(const std::string &participant, const std::string &text, const std::string &to = {}, int kind = 0,
             int64_t delayMs = 0) override;
    bool caption(const std::string &participant, const std::string &content, int64_t delayMs = 0) override;
    bool draw(const std::string &participant, int kind, int red, int green, int blue, int alpha, int width,
              const std::vector<std::pair<int, int>> &points, int64_t delayMs = 0) override;
    bool addMember(const std::string &name, const std::string &zvUserId, int role = 1, int64_t delayMs = 0) override;
    bool removeMember(const std::string &name, int64_t delayMs = 0) override;
    bool renameMember(const std::string &name, const std::string &newName, int64_t delayMs = 0) override;
    void setRefusedWord(const std::string &word) override;
    void setServerEnforcesPermissions(bool enforce) override;
    void setSendLatency(int64_t ms) override;
    int whiteBoardEngines() const override;

    // --- KXPeer (called by the world with its lock held) ---
    void peerReceive(const KXWireMessage &message) override;
    // KXWorld holds its own std::mutex during this call and peerReceive, and that mutex is not
    // recursive: calling a locking KXWorld method from here on the same thread would deadlock, so
    // such work must be posted for later. If m_mutex is taken here, the order is world first, then
    // engine, and other methods must then not call KXWorld while they hold m_mutex.
    void peerMemberChanged(const std::string &conversation, const KXMemberRecord &member, int change) override;

    // --- for the whiteboard engines bound to this engine ---
    void attach(SLTEngine *engine);
    // The set of whiteboard engines holds plain pointers, so an engine has to be detached before
    // it is destroyed; otherwise the set would keep a pointer to freed memory.
    void detach(SLTEngine *engine);
    // Runs a task on the engine thread; false once the engine is released.
    bool postTask(std::function<void()> task, int64_t delayMs = 0);
    std::string selfId() const;
    // Dereferences m_dispatcher without a test, so it may only be used while this engine holds a
    // dispatcher, and the reference must not be kept beyond the dispatcher's life.
    Dispatcher &dispatcher() { return *m_dispatcher; }

    static std::string isoTime();

private:
    using Event = std::function<void(kx::engine::IKXEventHandler &)>;
    // The read flag belongs to this engine's own copy and starts false, so two engines in the same
    // conversation can differ in what they have read.
    struct LocalMessage
    {
        kx::engine::KXMessageBody body;
        bool read = false;
    };
    struct LocalConversation
    {
        std::vector<LocalMessage> messages;
    };

    int unused(int position);
    void deliver(Event event, int64_t delayMs = 0);
    int login(const char *op, const char *host, int port, const char *displayname, const char *external_info, int type,
              const char *topic, int role, const char *path);
    kx::engine::KXMessageBody bodyFrom(const KXWireMessage &message, int num, int status) const;
    // Being static, it works from its two arguments and needs no state of a particular engine.
    static kx::engine::KXGroupMemberInfo memberInfo(const std::string &conversation, const KXMemberRecord &m);
    void finishSend(const std::string &conversation, const std::string &msgId, KXWireMessage wire);
    void setStatusLocked(const std::string &msgId, int status, int *num);
    // KXWorld::join uses a seed list and a name only when it creates the conversation; for a later
    // joiner they have no effect, and the members already there stay.
    std::vector<KXMemberRecord> seedMembers(const std::string &conversation, std::string *title) const;
    // Scenario participants answering the local user's delivered message (kxchatreplies.cpp).
    void answerLocalMessage(const KXWireMessage &sent);

    // Mutable so that const getters such as conversationId() and userId() are able to lock it.
    mutable std::mutex m_mutex;
    // Must stay declared before m_events, which is constructed from it, because members are
    // initialised in declaration order. Being atomic, it can be read without holding m_mutex.
    std::atomic<bool> m_released{false};
    EventSink<kx::engine::IKXEventHandler> m_events{m_released};
    // The members declared below are destroyed before the dispatcher, because destruction runs
    // from the last member upwards. No task on the engine thread may therefore still be using the
    // journal, the scenario or the local messages once member destruction starts.
    std::unique_ptr<Dispatcher> m_dispatcher;
    CallJournal m_journal;
    Scenario m_scenario;

    bool m_initialized = false;
    bool m_secure = false;
    bool m_loggedIn = false;
    KXMemberRecord m_self;
    int m_loginType = 0;
    std::string m_topic;
    std::string m_path;
    std::string m_conversation; // the joined conversation
    // Adding a conversation to the map leaves references to the others valid, but appending to a
    // messages vector may move its elements. Look a message up again after an append instead of
    // keeping a pointer to it.
    std::map<std::string, LocalConversation> m_local;
    FailureInjector m_failures;
    std::string m_refusedWord;
    bool m_enforce = false;
    int64_t m_sendLatency = 0;
    int m_pageLength = 30;
    // Does not own the engines, which createSLTEngine makes and deleteSLTEngine deletes. As a set
    // it holds a pointer once, even when the same one is inserted twice.
    std::set<SLTEngine *> m_whiteBoards;
};

} // namespace zvsim
