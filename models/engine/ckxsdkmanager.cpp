/*
 * Owns the messaging engine and, on request, a whiteboard engine bound to it, and forwards the
 * client's calls to them. Setup connects an observer's signals first and creates the engine after
 * that, so events run from engine to observer to this object's signals. Teardown goes the other
 * way: whiteboard before messaging, each engine before its observer. A message sent with the
 * caller's own number leaves an entry in m_sendLinks, which the relay methods use up when its
 * result arrives. initInstance() has to run before instance() returns an object.
 */
#include "models/engine/ckxsdkmanager.h"

#include "models/engine/ckxsdkeventobserver.h"
#include "models/engine/csltsdkeventobserver.h"
#include "kxsdk/kxsdkfactory.h"

#include <QDebug>

// The # operator turns the argument into text and the compiler joins adjacent literals, so
// KX_FN(logout) is the single string "zv_app::models::CKXSdkManager::logout". It can therefore be
// passed to noEngine() as a plain const char pointer.
#define KX_FN(name) "zv_app::models::CKXSdkManager::" #name
// Without noquote() QDebug would put quotes around QString values and escape special characters in
// them.
#define KX_INFO qInfo().noquote()

namespace zv_app {
namespace models {

using namespace kx::engine;

CKXSdkManager *CKXSdkManager::s_pInstance = nullptr;

namespace {

// Result code of a wrapper when the library gave no engine.
constexpr int kNoEngine = -1;

// Returns true on every call so that it can stand in a condition: in "!m_pKXEngine &&
// noEngine(...)" the right side runs only when the engine is missing, which logs the warning and
// enters the early return in one expression.
bool noEngine(const char *fn)
{
    qWarning().noquote() << fn << "no messaging engine";
    return true;
}

// For log lines only: a null pointer prints as empty text. The wrappers still hand the original
// pointer, null included, to the engine.
const char *text(const char *s)
{
    return s ? s : "";
}

// Reads the bytes as UTF-8, which is what fromStdString() expects.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

} // namespace

// ------------------------------------------------------------------------------------------------------------
// Life cycle

void CKXSdkManager::initInstance()
{
    KX_INFO << KX_FN(initInstance);
    // A second call keeps the existing manager. The check takes no lock, and a QObject belongs to
    // the thread that creates it, so the thread running this line is the one that queued engine
    // events are delivered to. It has to be the GUI thread.
    if (!s_pInstance)
        s_pInstance = new CKXSdkManager();
    KX_INFO << KX_FN(initInstance) << "done";
}

// Null before initInstance() and again after releaseInstance(); a caller that may run outside that
// span has to check.
CKXSdkManager *CKXSdkManager::instance()
{
    return s_pInstance;
}

void CKXSdkManager::releaseInstance()
{
    KX_INFO << KX_FN(releaseInstance);
    if (s_pInstance) {
        // The destructor is private, so a manager can only be ended from inside the class. The
        // pointer is cleared after the destructor has finished, and a later initInstance() then
        // builds a fresh manager with new engines.
        delete s_pInstance;
        s_pInstance = nullptr;
    }
    KX_INFO << KX_FN(releaseInstance) << "done";
}

CKXSdkManager::CKXSdkManager()
    : QObject(nullptr)
{
    KX_INFO << KX_FN(CKXSdkManager);
    createKXEngine();
}

CKXSdkManager::~CKXSdkManager()
{
    KX_INFO << KX_FN(~CKXSdkManager);
    // A whiteboard engine still alive is bound to the messaging engine and calls the whiteboard observer:
    // it goes first, while both still exist.
    if (m_pSLEngine || m_pSLTEventObserver) {
        // Returns at once when only the observer exists, which is the state createSLEngine()
        // leaves behind if the factory gave no engine.
        deleteSLEngine();
        delete m_pSLTEventObserver;
        m_pSLTEventObserver = nullptr;
    }
    if (m_pKXEngine) {
        KX_INFO << "m_pKXEngine invoke release and unregisterEventHandler";
        m_pKXEngine->release();
        m_pKXEngine->unregisterEventHandler(m_pEventObserver);
        ::deleteKXEngine(m_pKXEngine);
        m_pKXEngine = nullptr;
    }
    // Comes after the engine block because the engine holds this pointer until it is unregistered
    // there. The observer exists even when no engine could be created, so the delete stands
    // outside that block.
    delete m_pEventObserver;
    m_pEventObserver = nullptr;
    KX_INFO << KX_FN(~CKXSdkManager) << "done";
}

// A queued signal stores copies of its arguments, and Qt can do that only for types known to its
// meta-type system. An unregistered type would make Qt drop the queued call with a warning, so
// createKXEngine() runs this before it makes any connection.
void CKXSdkManager::registerMetaTypes()
{
    registerMessagingMetaTypes();
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<sl::SLT_CONNECTION_STATUS>("sl::SLT_CONNECTION_STATUS");
}

// Runs from the constructor and builds the event path from its far end: types, observer,
// connections, then the engine. With no engine the manager still exists, and the messaging
// wrappers answer with their failure values.
void CKXSdkManager::createKXEngine()
{
    KX_INFO << KX_FN(createKXEngine);
    registerMetaTypes();
    m_pEventObserver = new CKXSdkEventObserver();
    using O = CKXSdkEventObserver;
    using M = CKXSdkManager;
    const O *o = m_pEventObserver;
    // Automatic connections: queued to the GUI thread when the engine emits on its own thread.
    connect(o, &O::eventKXError, this, &M::relayError);
    // Signal connected straight to signal: the manager emits its own signal of the same name with
    // the arguments unchanged.
    connect(o, &O::eventLoginSucceed, this, &M::eventLoginSucceed);
    connect(o, &O::eventRegister, this, &M::eventRegister);
    connect(o, &O::eventMessageReciveData, this, &M::eventMessageReciveData);
    connect(o, &O::eventAllMessagesReceived, this, &M::eventAllMessagesReceived);
    // Goes through a method, as errors do, because the caller's own number has to be put into the
    // record before it is passed on.
    connect(o, &O::eventMessageSendSucceed, this, &M::relaySendSucceed);
    connect(o, &O::eventGroupMemberInfo, this, &M::eventGroupMemberInfo);
    connect(o, &O::eventConversationMemberUpdateSuccessed, this, &M::eventConversationMemberUpdateSuccessed);
    connect(o, &O::eventJoinConversationSucceed, this, &M::eventJoinConversationSucceed);
    connect(o, &O::eventGroupMemberNameUpdated, this, &M::eventGroupMemberNameUpdated);
    connect(o, &O::eventOcrMessageReceiveData, this, &M::eventOcrMessageReceiveData);
    // The leading :: selects the library's factory function; without it the name would mean this
    // method and call itself. The handler is registered only after the connections above exist, so
    // no event can arrive without a receiver.
    m_pKXEngine = ::createKXEngine();
    if (m_pKXEngine)
        m_pKXEngine->registerEventHandler(m_pEventObserver);
    else
        qCritical().noquote() << KX_FN(createKXEngine) << "createKXEngine returned no engine";
    KX_INFO << KX_FN(createKXEngine) << "done";
}

void CKXSdkManager::createSLEngine(const char *conversation_Id)
{
    KX_INFO << KX_FN(createSLEngine);
    // An existing whiteboard engine is kept and conversation_Id is then ignored. Moving to another
    // conversation needs logout() first, which removes the engine.
    if (m_pSLEngine) {
        KX_INFO << KX_FN(createSLEngine) << "done";
        return;
    }
    // The observer can already be there if an earlier call got no engine from the factory.
    // Creating and connecting it only once keeps each whiteboard event from being emitted twice.
    if (!m_pSLTEventObserver) {
        m_pSLTEventObserver = new CSLTSdkEventObserver();
        using O = CSLTSdkEventObserver;
        using M = CKXSdkManager;
        connect(m_pSLTEventObserver, &O::eventSLTError, this, &M::eventSLTError);
        connect(m_pSLTEventObserver, &O::eventWBConnectionStatus, this, &M::eventWBConnectionStatus);
        connect(m_pSLTEventObserver, &O::eventWBAllMessagesReceived, this, &M::eventWBAllMessagesReceived);
        connect(m_pSLTEventObserver, &O::eventWBMessageSendSucceed, this, &M::eventWBMessageSendSucceed);
    }
    // The whiteboard engine is built on the messaging engine, so it must be deleted before that
    // one is released.
    m_pSLEngine = ::createSLTEngine(m_pKXEngine, conversation_Id);
    if (m_pSLEngine) {
        m_pSLEngine->registerEventCallBack(m_pSLTEventObserver);
        // Starting values for every new whiteboard engine: shape type 8, opaque black, width 2.
        // The manager does not remember what the user chose, so settings made on an earlier engine
        // are not carried over.
        m_pSLEngine->setShapeType(8);
        m_pSLEngine->setPenColor(0.0f, 0.0f, 0.0f, 1.0f);
        m_pSLEngine->setLineWidth(2);
    }
    KX_INFO << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    KX_INFO << KX_FN(createSLEngine) << "done";
}

// Leaves the whiteboard observer alive; logout() and the destructor delete it afterwards. Calling
// this again without an engine has no effect.
void CKXSdkManager::deleteSLEngine()
{
    if (!m_pSLEngine)
        return;
    // Has to come before the engine is deleted, and while the observer still exists, since both
    // are used in this call.
    m_pSLEngine->unregisterEventCallBack(m_pSLTEventObserver);
    KX_INFO << KX_FN(deleteSLEngine) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    ::deleteSLTEngine(m_pSLEngine);
    // The whiteboard wrappers test this pointer, so from here on they do nothing instead of using
    // a deleted engine.
    m_pSLEngine = nullptr;
    KX_INFO << KX_FN(deleteSLEngine) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
}

void CKXSdkManager::logout()
{
    KX_INFO << KX_FN(logout);
    // The whiteboard engine goes before the messaging logout because it is bound to that engine.
    // The messaging engine itself and its observer stay, so the event connections made in
    // createKXEngine() remain in place.
    deleteSLEngine();
    if (m_pSLTEventObserver) {
        delete m_pSLTEventObserver;
        // Null makes the next createSLEngine() build a new observer and connect it again; deleting
        // the old one removed its connections.
        m_pSLTEventObserver = nullptr;
    }
    if (m_pKXEngine)
        m_pKXEngine->logout();
    {
        // Results of messages still open will not come any more.
        std::lock_guard<std::mutex> lock(m_sendLinksMutex);
        // If a result that was already queued is still delivered after this, it finds no entry and
        // passes on with the engine's own number.
        m_sendLinks.clear();
    }
    KX_INFO << KX_FN(logout) << "done";
}

// ------------------------------------------------------------------------------------------------------------
// Send results

void CKXSdkManager::relaySendSucceed(KXMessageSendBlock messageBlock)
{
    {
        // The inner block releases the lock before the signal is emitted. A receiver called
        // directly may send another message or ask for pendingSendResults(); both lock this mutex,
        // which is not recursive, and would hang if it were still held.
        std::lock_guard<std::mutex> lock(m_sendLinksMutex);
        auto it = m_sendLinks.find(messageBlock.msgId);
        if (it != m_sendLinks.end()) {
            // Example: sendMessage(7, ...) returned "m1", so the map holds m1 -> 7. The
            // confirmation with msgId "m1" gets uuId 7 here, since messageBlock is this method's
            // own copy and may be changed.
            messageBlock.uuId = it->second;
            // One result uses up one entry, so a second result for the same id would pass on with
            // the number the engine gave it.
            m_sendLinks.erase(it);
        }
    }
    emit eventMessageSendSucceed(messageBlock);
}

// Counterpart of relaySendSucceed() for failed sends. Errors that belong to no message have an
// empty msgId and pass through without the lock or a lookup.
void CKXSdkManager::relayError(KXError err)
{
    if (!err.msgId.empty()) {
        std::lock_guard<std::mutex> lock(m_sendLinksMutex);
        auto it = m_sendLinks.find(err.msgId);
        if (it != m_sendLinks.end()) {
            err.uuId = it->second;
            m_sendLinks.erase(it);
        }
    }
    emit eventKXError(err);
}

// Counts only messages sent with a number above 0 whose confirmation or error has not been relayed
// yet. Messages sent without such a number and OCR messages leave no entry and are not included.
int CKXSdkManager::pendingSendResults() const
{
    std::lock_guard<std::mutex> lock(m_sendLinksMutex);
    return int(m_sendLinks.size());
}

// ------------------------------------------------------------------------------------------------------------
// Messaging wrappers

int CKXSdkManager::initialize(const char *config_path, const char *config_file_name)
{
    KX_INFO << KX_FN(initialize) << "config_path:" << text(config_path)
            << ", config_file_name:" << text(config_file_name);
    // The pattern of all messaging wrappers: log the call, stop with a fixed value if there is no
    // engine, otherwise forward the arguments and hand back the engine's answer.
    if (!m_pKXEngine && noEngine(KX_FN(initialize)))
        return kNoEngine;
    // Zero is success. Any other code is logged and returned unchanged, so the caller sees either
    // the engine's code or kNoEngine.
    const int rst = m_pKXEngine->initialize(config_path, config_file_name);
    if (rst != 0)
        qWarning("Failed to initialize, rst: %d", rst);
    KX_INFO << KX_FN(initialize) << "done";
    return rst;
}

bool CKXSdkManager::setRootCA(const char *root_ca_path)
{
    KX_INFO << KX_FN(setRootCA) << "root_ca_path:" << text(root_ca_path);
    if (!m_pKXEngine && noEngine(KX_FN(setRootCA)))
        return false;
    const int rst = m_pKXEngine->setRootCA(root_ca_path);
    if (rst != 0)
        qWarning("Failed to setRootCA, rst: %d", rst);
    KX_INFO << KX_FN(setRootCA) << "done";
    // The engine's code becomes a bool here, so the exact failure code is found only in the log.
    return rst == 0;
}

void CKXSdkManager::setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size)
{
    KX_INFO << KX_FN(setLog) << "level:" << level << ", log_path:" << text(log_path)
            << ", log_file_name:" << text(log_file_name) << ", :max_file_size" << max_file_size;
    if (!m_pKXEngine && noEngine(KX_FN(setLog)))
        return;
    m_pKXEngine->setLog(level, log_path, log_file_name, max_file_size);
    KX_INFO << KX_FN(setLog) << "done";
}

void CKXSdkManager::enableLog(bool enable)
{
    KX_INFO << KX_FN(enableLog) << "enable:" << enable;
    if (!m_pKXEngine && noEngine(KX_FN(enableLog)))
        return;
    m_pKXEngine->enableLog(enable);
    KX_INFO << KX_FN(enableLog) << "done";
}

// The result tells whether the engine accepted the setting, not whether the secure mode is on:
// enableSecure(false) returns true when the engine answers 0.
bool CKXSdkManager::enableSecure(bool enable)
{
    KX_INFO << KX_FN(enableSecure) << enable;
    if (!m_pKXEngine && noEngine(KX_FN(enableSecure)))
        return false;
    const int rst = m_pKXEngine->enableSecure(enable);
    if (rst != 0)
        qWarning("Failed to enableSecure, rst: %d", rst);
    KX_INFO << KX_FN(enableSecure) << "done";
    return rst == 0;
}

// May run outside the GUI thread. It uses m_pKXEngine without a lock, so releaseInstance() must
// not run until the call has returned. The code is the engine's answer to the call; the login
// event comes separately as eventLoginSucceed.
int CKXSdkManager::anonymousLogin(const char *host, int port, const char *displayname, const char *external_info)
{
    KX_INFO << KX_FN(anonymousLogin) << "host:" << text(host) << " port:" << port
            << " displayname:" << text(displayname) << " external_info:" << text(external_info);
    if (!m_pKXEngine && noEngine(KX_FN(anonymousLogin)))
        return kNoEngine;
    const int rst = m_pKXEngine->anonymousLogin(host, port, displayname, external_info);
    if (rst != 0)
        qWarning("Failed to anonymousLogin, rst: %d", rst);
    KX_INFO << KX_FN(anonymousLogin) << "done";
    return rst;
}

// The same thread rule holds as for anonymousLogin(). Type, topic, role and path go to the engine
// unchecked by this wrapper.
int CKXSdkManager::anonymousLoginWithRoleAndPath(const char *host, int port, const char *displayname,
                                                 const char *external_info, int type, const char *topic, int role,
                                                 const char *path)
{
    KX_INFO << KX_FN(anonymousLoginWithRoleAndPath) << "host:" << text(host) << " port:" << port
            << " displayname:" << text(displayname) << " external_info:" << text(external_info) << " type:" << type
            << " topic: " << text(topic) << " role: " << role << " path: " << text(path);
    if (!m_pKXEngine && noEngine(KX_FN(anonymousLoginWithRoleAndPath)))
        return kNoEngine;
    const int rst =
        m_pKXEngine->anonymousLoginWithRoleAndPath(host, port, displayname, external_info, type, topic, role, path);
    if (rst != 0)
        qWarning("Failed to anonymousLogin, rst: %d", rst);
    KX_INFO << KX_FN(anonymousLoginWithRoleAndPath) << "done";
    return rst;
}

KXUserInfo CKXSdkManager::getUserInfo()
{
    KX_INFO << KX_FN(getUserInfo);
    if (!m_pKXEngine && noEngine(KX_FN(getUserInfo)))
        return KXUserInfo();
    // The engine fills a local record that is returned by value, so the caller's copy does not
    // depend on the engine's lifetime.
    KXUserInfo info;
    m_pKXEngine->getUserInfo(info);
    KX_INFO << KX_FN(getUserInfo) << "done";
    return info;
}

// Returns the message id given by the engine, or an empty string on failure, whether the engine
// was missing or refused the message. The id is also the key under which the caller's number waits
// for the result.
std::string CKXSdkManager::sendMessage(int uuId, int kind, std::string conversation_Id, std::string content)
{
    KX_INFO << KX_FN(sendMessage) << "conversation_Id:" << q(conversation_Id) << " content:" << q(content);
    if (!m_pKXEngine && noEngine(KX_FN(sendMessage)))
        return std::string();
    // c_str() hands over zero-terminated text, so content with an embedded zero byte would end
    // there for a receiver that reads it as a C string.
    const std::string rst = m_pKXEngine->sendMessage(kind, conversation_Id.c_str(), content.c_str());
    if (rst.empty()) {
        qWarning().noquote() << "Failed to sendMessage, rst:" << q(rst);
    } else if (uuId > 0) {
        // Results are queued to this thread, so the link is in place before the result can be relayed.
        std::lock_guard<std::mutex> lock(m_sendLinksMutex);
        // Stored only for a non-empty id and a number above 0. With uuId 0 no entry is made, and
        // the relay methods leave the engine's number in the record.
        m_sendLinks[rst] = uuId;
    }
    KX_INFO << KX_FN(sendMessage) << "done";
    return rst;
}

std::string CKXSdkManager::sendMessage(int kind, std::string conversation_Id, std::string content)
{
    // The 0 means no number of the caller's own, so nothing is linked. The strings are moved on
    // because they are this method's own copies.
    return sendMessage(0, kind, std::move(conversation_Id), std::move(content));
}

// Keeps no entry in m_sendLinks, so a result for this message is relayed with the number the
// engine put in it.
std::string CKXSdkManager::sendOCRMessage(const char *conversation_Id, const char *content, bool isFinal)
{
    KX_INFO << KX_FN(sendOCRMessage) << "conversation_Id:" << text(conversation_Id) << " isFinal:" << isFinal
            << ", content:" << text(content);
    if (!m_pKXEngine && noEngine(KX_FN(sendOCRMessage)))
        return std::string();
    const std::string rst = m_pKXEngine->sendOCRMessage(conversation_Id, content, isFinal);
    if (rst.empty())
        qWarning().noquote() << "Failed to sendOCRMessage, rst:" << q(rst);
    KX_INFO << KX_FN(sendOCRMessage) << "done";
    return rst;
}

// The order of the last two arguments picks the overload: a bool does not convert to a const char
// pointer, so a call written for one form cannot land in the other.
std::string CKXSdkManager::sendOCRMessage(const std::string &conversation_Id, bool isFinal, const char *content)
{
    return sendOCRMessage(conversation_Id.c_str(), content, isFinal);
}

void CKXSdkManager::changeUserDisplayName(std::string display_name)
{
    KX_INFO << KX_FN(changeUserDisplayName) << "display_name:" << q(display_name);
    if (!m_pKXEngine && noEngine(KX_FN(changeUserDisplayName)))
        return;
    m_pKXEngine->changeUserDisplayName(display_name.c_str());
    KX_INFO << KX_FN(changeUserDisplayName) << "done";
}

void CKXSdkManager::changeUserRole(int role)
{
    KX_INFO << KX_FN(changeUserRole) << "role:" << role;
    if (!m_pKXEngine && noEngine(KX_FN(changeUserRole)))
        return;
    m_pKXEngine->changeUserRole(role);
    KX_INFO << KX_FN(changeUserRole) << "done";
}

// Returns nothing; a successful join is reported as eventJoinConversationSucceed.
void CKXSdkManager::joinNewConversation(std::string conversation_Id)
{
    KX_INFO << KX_FN(joinNewConversation) << "conversation_Id:" << q(conversation_Id);
    if (!m_pKXEngine && noEngine(KX_FN(joinNewConversation)))
        return;
    m_pKXEngine->joinNewConversation(conversation_Id.c_str());
    KX_INFO << KX_FN(joinNewConversation) << "done";
}

int CKXSdkManager::setPageLength(int length)
{
    KX_INFO << KX_FN(setPageLength) << "length:" << length;
    if (!m_pKXEngine && noEngine(KX_FN(setPageLength)))
        return kNoEngine;
    // A code other than 0 is not logged here, unlike in initialize(), so the caller has to look at
    // the result.
    const int rst = m_pKXEngine->setPageLength(length);
    KX_INFO << KX_FN(setPageLength) << "done";
    return rst;
}

int CKXSdkManager::getConversationMessage(const char *conversation_Id, int num, int length,
                                          std::vector<KXMessageBody> &messages)
{
    KX_INFO << KX_FN(getConversationMessage) << "conversation_Id:" << text(conversation_Id) << ", num" << num
            << ", length" << length;
    if (!m_pKXEngine && noEngine(KX_FN(getConversationMessage)))
        return kNoEngine;
    // The engine writes into the caller's vector. Without an engine the vector is left as it was
    // and the result is kNoEngine, so check the result before reading the messages.
    const int rst = m_pKXEngine->getConversationMessage(conversation_Id, num, length, messages);
    KX_INFO << KX_FN(getConversationMessage) << "done, size:";
    return rst;
}

void CKXSdkManager::destroyVectorKXMessageBody(std::vector<KXMessageBody> *messages)
{
    KX_INFO << KX_FN(destroyVectorKXMessageBody);
    if (!m_pKXEngine && noEngine(KX_FN(destroyVectorKXMessageBody)))
        return;
    m_pKXEngine->destroyVectorKXMessageBody(messages);
    KX_INFO << KX_FN(destroyVectorKXMessageBody) << "done";
}

// The three count wrappers return 0 when there is no engine. The caller cannot tell that from a
// count of zero; the warning in the log is the only difference.
int CKXSdkManager::getConversationUnreadMessageCount(const char *conversation_Id)
{
    KX_INFO << KX_FN(getConversationUnreadMessageCount) << "conversation_Id:" << text(conversation_Id);
    if (!m_pKXEngine && noEngine(KX_FN(getConversationUnreadMessageCount)))
        return 0;
    const int rst = m_pKXEngine->getConversationUnreadMessageCount(conversation_Id);
    KX_INFO << KX_FN(getConversationUnreadMessageCount) << "done";
    return rst;
}

int CKXSdkManager::getConversationMessageCount(const char *conversation_Id)
{
    KX_INFO << KX_FN(getConversationMessageCount) << "conversation_Id:" << text(conversation_Id);
    if (!m_pKXEngine && noEngine(KX_FN(getConversationMessageCount)))
        return 0;
    const int rst = m_pKXEngine->getConversationMessageCount(conversation_Id);
    KX_INFO << KX_FN(getConversationMessageCount) << "done";
    return rst;
}

int CKXSdkManager::getConversationMemberCount(const char *conversation_Id)
{
    KX_INFO << KX_FN(getConversationMemberCount) << "conversation_Id:" << text(conversation_Id);
    if (!m_pKXEngine && noEngine(KX_FN(getConversationMemberCount)))
        return 0;
    const int rst = m_pKXEngine->getConversationMemberCount(conversation_Id);
    KX_INFO << KX_FN(getConversationMemberCount) << "done";
    return rst;
}

int CKXSdkManager::refreshConversationMemberList()
{
    KX_INFO << KX_FN(refreshConversationMemberList);
    if (!m_pKXEngine && noEngine(KX_FN(refreshConversationMemberList)))
        return kNoEngine;
    const int rst = m_pKXEngine->refreshConversationMemberList();
    KX_INFO << KX_FN(refreshConversationMemberList) << "done";
    return rst;
}

int CKXSdkManager::getConversationMemberList(const char *conversation_Id, std::vector<KXGroupMemberInfo> &members)
{
    KX_INFO << KX_FN(getConversationMemberList) << "conversation_Id:" << text(conversation_Id);
    if (!m_pKXEngine && noEngine(KX_FN(getConversationMemberList)))
        return kNoEngine;
    // Fills the caller's vector in the same way as getConversationMessage(); without an engine it
    // stays untouched.
    const int rst = m_pKXEngine->getConversationMemberList(conversation_Id, members);
    KX_INFO << KX_FN(getConversationMemberList) << "done";
    return rst;
}

// ------------------------------------------------------------------------------------------------------------
// Whiteboard wrappers

void CKXSdkManager::setMouseBegin(int x, int y)
{
    // The whiteboard wrappers return quietly where the messaging wrappers warn: having no
    // whiteboard is a normal state before createSLEngine() and after logout(), and mouse input
    // would flood the log.
    if (!m_pSLEngine)
        return;
    KX_INFO << KX_FN(setMouseBegin) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    m_pSLEngine->setMouseBegin(x, y);
}

void CKXSdkManager::setMouseMove(int x, int y)
{
    if (!m_pSLEngine)
        return;
    KX_INFO << KX_FN(setMouseMove) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    m_pSLEngine->setMouseMove(x, y);
}

void CKXSdkManager::setMouseEnd(int x, int y)
{
    if (!m_pSLEngine)
        return;
    KX_INFO << KX_FN(setMouseEnd) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    m_pSLEngine->setMouseEnd(x, y);
}

int CKXSdkManager::setShapeType(int type)
{
    // 0 is also the answer when there is no whiteboard engine, so it does not prove that the type
    // was set.
    return m_pSLEngine ? m_pSLEngine->setShapeType(type) : 0;
}

void CKXSdkManager::setPenColor(float red, float green, float blue, float alpha)
{
    // A colour set while there is no engine is not kept for later; a new engine starts with the
    // values from createSLEngine(). The same goes for the line width.
    if (m_pSLEngine)
        m_pSLEngine->setPenColor(red, green, blue, alpha);
}

void CKXSdkManager::setLineWidth(int width)
{
    if (m_pSLEngine)
        m_pSLEngine->setLineWidth(width);
}

int CKXSdkManager::clearCanvas()
{
    if (!m_pSLEngine)
        return 0;
    KX_INFO << KX_FN(clearCanvas) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    return m_pSLEngine->clearCanvas();
}

void CKXSdkManager::resizeCanvas(int width, int height)
{
    if (!m_pSLEngine)
        return;
    KX_INFO << KX_FN(resizeCanvas) << "m_pSLEngine p:" << static_cast<void *>(m_pSLEngine);
    m_pSLEngine->resizeCanvas(width, height);
}

// The list has to go back through releaseWhiteBoardDataListQt() while the whiteboard engine still
// exists, so before logout(). The result is null without an engine and may be null with one.
sl::SLTWhiteBoardDataList *CKXSdkManager::getWhiteBoardDataListQt()
{
    KX_INFO << KX_FN(getWhiteBoardDataListQt) << "getWhiteBoardDataList";
    sl::SLTWhiteBoardDataList *list = nullptr;
    if (m_pSLEngine) {
        list = m_pSLEngine->getWhiteBoardDataList();
        KX_INFO << "size: " << (list ? int(list->size()) : 0);
    }
    KX_INFO << KX_FN(getWhiteBoardDataListQt) << "done";
    return list;
}

void CKXSdkManager::releaseWhiteBoardDataListQt(sl::SLTWhiteBoardDataList *list)
{
    // Nothing to hand back for a null list; a list whose engine is gone cannot be handed back either.
    if (!list)
        return;
    // The size is read before the list is handed back, since the list must not be touched after
    // that.
    KX_INFO << KX_FN(releaseWhiteBoardDataListQt) << "size:" << int(list->size());
    if (m_pSLEngine)
        m_pSLEngine->releaseWhiteBoardDataList(list);
    else
        qWarning().noquote() << KX_FN(releaseWhiteBoardDataListQt) << "no whiteboard engine to hand the list back to";
    KX_INFO << KX_FN(releaseWhiteBoardDataListQt) << "done";
}

bool CKXSdkManager::undo(int local_seq)
{
    KX_INFO << KX_FN(undo) << "local_seq:" << local_seq;
    // False means either that the engine declined or that there is no whiteboard engine.
    const bool rst = m_pSLEngine ? m_pSLEngine->undo(local_seq) : false;
    KX_INFO << KX_FN(undo) << "done: " << rst;
    return rst;
}

void CKXSdkManager::setUndoType(int type)
{
    KX_INFO << KX_FN(setUndoType) << "setUndoType type:" << type;
    if (m_pSLEngine)
        m_pSLEngine->setUndoType(type);
    KX_INFO << KX_FN(setUndoType) << "done";
}

} // namespace models
} // namespace zv_app
