/*
 * Runs the messaging session that goes with a conference. A chat group notice from the conference
 * engine stores the address and group and starts a login on the thread pool; login success asks to
 * join the group's conversation, and join success creates the whiteboard engine. Failed joins are
 * repeated by a timer with growing pauses. The login and join flags, the group id and the timer
 * tie these steps together, so a new group or a logout resets them before anything else starts.
 * Most other engine events are passed on as signals.
 */
#include "models/engine/celoginmanager.h"

#include "helpers/cuserconfigutils.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent>

#include <algorithm>
#include <cstring>

// Joins string literals at compile time, so EL_FN(logout) becomes the full method name in one
// piece.
#define EL_FN(name) "zv_app::models::CELoginManager::" #name
#define EL_INFO qInfo().noquote()

namespace zv_app {
namespace models {

using namespace kx::engine;

CELoginManager g_eLoginManager;

namespace {

// A function-local static is created on first use, so a provider can be set even while other
// global objects are still being constructed. The host query below is held the same way.
CELoginManager::FactsProvider &factsProvider()
{
    static CELoginManager::FactsProvider provider;
    return provider;
}

CELoginManager::HostQuery &hostQuery()
{
    static CELoginManager::HostQuery query;
    return query;
}

// Reads a fixed-size field that may be filled to its last byte without a terminator. In a char[4],
// "ab" gives two characters and four letters give all four; strnlen does not look past N.
template <std::size_t N>
std::string arrayText(const char (&text)[N])
{
    return std::string(text, ::strnlen(text, N));
}

} // namespace

CELoginManager::CELoginManager()
    : QObject(nullptr)
{
    // One pause leads to one join request; a further request needs another error to start the
    // timer again.
    m_joinRetryTimer.setSingleShot(true);
    connect(&m_joinRetryTimer, &QTimer::timeout, this, &CELoginManager::slot_joinNewConversation);
}

CELoginManager::~CELoginManager() = default;

CELoginManager *CELoginManager::instance()
{
    return &g_eLoginManager;
}

// Set this before the login that should use it, as the provider is read at each login. An empty
// function brings back defaultFacts.
void CELoginManager::setFactsProvider(FactsProvider provider)
{
    factsProvider() = std::move(provider);
}

// Consulted only by logins of generation 2; an empty function brings back defaultIsHost.
void CELoginManager::setHostQuery(HostQuery query)
{
    hostQuery() = std::move(query);
}

void CELoginManager::initialize()
{
    EL_INFO << EL_FN(initialize);
    // The manager has to exist before initConnect, which connects to its signals.
    initKXSdkManagerInstance();
    initConnect();
    EL_INFO << EL_FN(initialize) << "done";
}

void CELoginManager::initKXSdkManagerInstance()
{
    EL_INFO << EL_FN(initKXSdkManagerInstance);
    CKXSdkManager::initInstance();
    CKXSdkManager *kx = CKXSdkManager::instance();
    const QByteArray dataPath = helpers::CUserConfigUtils::getKXDataPath().toUtf8();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // Without a configuration object the built-in names and size apply.
    const char *logName = config ? config->m_pszKXSdkLogFileName : "kxsdk";
    const int logSize = config ? config->m_iKXSdkLogFileMaxSize : 31457280;
    const char *configName = config ? config->m_pszKXSdkConfigFileName : "halcyrakxrc";
    // Logging is set up before initialize, so that it is in place when the engine starts. Log and
    // engine data share one directory.
    kx->setLog(1, dataPath.constData(), logName, static_cast<unsigned int>(logSize));
    kx->enableLog(true);
    kx->initialize(dataPath.constData(), configName);
    EL_INFO << EL_FN(initKXSdkManagerInstance) << "done";
}

// Call it once: these are plain connections, and a second round on the same managers would deliver
// each event twice.
void CELoginManager::initConnect()
{
    using M = CKXSdkManager;
    using E = CELoginManager;
    M *kx = M::instance();
    if (kx) {
        connect(kx, &M::eventKXError, this, &E::sloteventKXError);
        connect(kx, &M::eventLoginSucceed, this, &E::sloteventLoginSucceed);
        connect(kx, &M::eventRegister, this, &E::sloteventRegister);
        connect(kx, &M::eventMessageReciveData, this, &E::sloteventMessageReciveData);
        connect(kx, &M::eventAllMessagesReceived, this, &E::sloteventAllMessagesReceived);
        connect(kx, &M::eventMessageSendSucceed, this, &E::sloteventMessageSendSucceed);
        connect(kx, &M::eventGroupMemberInfo, this, &E::sloteventGroupMemberInfo);
        connect(kx, &M::eventConversationMemberUpdateSuccessed, this, &E::sloteventConversationMemberUpdateSuccessed);
        connect(kx, &M::eventJoinConversationSucceed, this, &E::sloteventJoinConversationSucceed);
    }
    // The chat group notice is the only event taken from the conference engine, and it is what
    // starts a login.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventNotifyChatInfo, this, &E::sloteventNotifyChatInfo);
    else
        qWarning().noquote() << EL_FN(initConnect) << "no conference engine manager, chat groups will not arrive";
    if (kx) {
        connect(kx, &M::eventGroupMemberNameUpdated, this, &E::sloteventGroupMemberNameUpdated);
        connect(kx, &M::eventSLTError, this, &E::sloteventSLTError);
        connect(kx, &M::eventWBConnectionStatus, this, &E::sloteventWBConnectionStatus);
        connect(kx, &M::eventWBAllMessagesReceived, this, &E::sloteventWBAllMessagesReceived);
        connect(kx, &M::eventWBMessageSendSucceed, this, &E::sloteventWBMessageSendSucceed);
        connect(kx, &M::eventOcrMessageReceiveData, this, &E::sloteventOcrMessageReceiveData);
    }
}

// Also puts the pause back to its first value, so the next group does not inherit the long pauses
// of the last one.
void CELoginManager::stopJoinRetry()
{
    m_joinRetryTimer.stop();
    m_iJoinRetryDelayMs = kFirstJoinRetryMs;
}

void CELoginManager::logout()
{
    EL_INFO << EL_FN(logout);
    // The timer goes first, or it could ask to join a conversation for a session that has ended.
    // With the login flag cleared below, a join success still on its way is ignored.
    stopJoinRetry();
    if (CKXSdkManager *kx = CKXSdkManager::instance())
        kx->logout();
    m_bKXLoggedIn = false;
    m_bJoinedConversation = false;
    m_bWBHistoryReceived = false;
}

void CELoginManager::releaseinstance()
{
    EL_INFO << EL_FN(releaseinstance);
    // A login still running on the thread pool uses the manager: let it finish first.
    g_eLoginManager.m_loginTask.waitForFinished();
    // The timer's slot uses the manager released next. The global login object itself stays.
    g_eLoginManager.stopJoinRetry();
    CKXSdkManager::releaseInstance();
}

// The name is stored even without an engine, and the next login then uses it instead of the one
// from the session facts. An unchanged name is not sent again.
void CELoginManager::changeKXDisplayName(std::string name)
{
    EL_INFO << EL_FN(changeKXDisplayName);
    if (name == m_kxDisplayName)
        return;
    EL_INFO << QString::fromStdString(name);
    m_kxDisplayName = name;
    if (CKXSdkManager *kx = CKXSdkManager::instance())
        kx->changeUserDisplayName(name);
}

void CELoginManager::changeKXUserRole(int role)
{
    EL_INFO << EL_FN(changeKXUserRole);
    if (CKXSdkManager *kx = CKXSdkManager::instance())
        kx->changeUserRole(role);
    // A generation 2 login may replace this value with the role it works out itself.
    m_kxUserRole = role;
}

// ------------------------------------------------------------------------------------------------------------
// Chat group and login

void CELoginManager::sloteventNotifyChatInfo(zv::engine::ZVChatGroupInfo chatInfo)
{
    EL_INFO << EL_FN(sloteventNotifyChatInfo) << "kx login status:" << m_bKXLoggedIn;
    const std::string groupId = arrayText(chatInfo.chat_grp_id);
    if (m_bKXLoggedIn) {
        // A repeated notice for the group already logged in changes nothing. Without a login the
        // same notice starts a new attempt, and a different group first closes the old session.
        if (!m_chatGroupId.empty() && m_chatGroupId == groupId)
            return;
        EL_INFO << "zv_app::models::CELoginManager::logout";
        if (CKXSdkManager *kx = CKXSdkManager::instance())
            kx->logout();
        m_bKXLoggedIn = false;
    }
    // The old group's retry and flags are cleared before the new group id is stored, so nothing of
    // the old session counts for the new one.
    stopJoinRetry();
    m_bJoinedConversation = false;
    m_bWBHistoryReceived = false;
    m_chatAddr = QString::fromStdString(arrayText(chatInfo.chat_addr));
    m_chatPath = QString::fromStdString(arrayText(chatInfo.chat_path));
    m_chatGroupId = groupId;
    // Receivers run after the address, path and group are stored and before the login starts.
    emit signaleventNotifyChatInfo(chatInfo);
    anonymousLoginKX();
}

void CELoginManager::anonymousLoginKX()
{
    // An empty or malformed address, or an empty group id, ends the attempt silently; the next
    // notice may bring usable values.
    const QUrl url(m_chatAddr, QUrl::TolerantMode);
    if (!url.isValid() || m_chatGroupId.empty())
        return;
    CKXSdkManager *kx = CKXSdkManager::instance();
    if (!kx) {
        qWarning().noquote() << EL_FN(anonymousLoginKX) << "no messaging engine manager";
        return;
    }
    // Secure transport follows the address's scheme (QUrl keeps schemes in lower case), not a substring of it.
    if (url.scheme() == QLatin1String("wss")) {
        kx->enableSecure(true);
        const QByteArray rootCA = (QCoreApplication::applicationDirPath() + QStringLiteral("/rootca.pem")).toUtf8();
        kx->setRootCA(rootCA.constData());
    } else {
        kx->enableSecure(false);
    }

    const FactsProvider &provider = factsProvider();
    // Everything about the user and conference comes from this one snapshot, so the choices below
    // agree with each other.
    const SessionFacts facts = provider ? provider() : defaultFacts();
    const bool loggedIn = facts.loginStatus == 1;
    // Without a full login there is no user id to use, so the device id stands in for it.
    m_zvUserId = std::to_string(loggedIn ? facts.userId : facts.deviceId);
    // The name is taken over only once; later logins keep it until changeKXDisplayName replaces
    // it.
    if (m_kxDisplayName.empty())
        m_kxDisplayName = facts.displayName.toStdString();

    // Everything the task needs is copied now: the GUI thread may change the members while it runs.
    const QByteArray host = url.host(QUrl::FullyDecoded).toUtf8();
    // An address without a port gives -1, which is passed on as it is.
    const int port = url.port(-1);
    const std::string displayName = m_kxDisplayName;
    const std::string zvUserId = m_zvUserId;

    if (facts.morvathGeneration == 2) {
        const int type = loggedIn ? 1 : 2;
        const HostQuery &query = hostQuery();
        const bool isHost = query ? query() : defaultIsHost();
        // Outside conference kind 7 the role is 1. Within it a host gets 0, and otherwise
        // conference role 0 becomes 1 and role 1 becomes 2, so a non-host with conference role 1
        // logs in with role 2. Any other conference role leaves the stored role unchanged.
        if (facts.conferenceKind != 7)
            m_kxUserRole = 1;
        else if (isHost)
            m_kxUserRole = 0;
        else if (facts.conferenceRole == 0)
            m_kxUserRole = 1;
        else if (facts.conferenceRole == 1)
            m_kxUserRole = 2;
        const std::string topic = m_chatGroupId;
        const int role = m_kxUserRole;
        const QByteArray path = m_chatPath.toUtf8();
        // The future is kept so that releaseinstance can wait for it. The outcome does not come
        // back through it but as the engine manager's events.
        m_loginTask = QtConcurrent::run(
            QThreadPool::globalInstance(), [kx, host, port, displayName, zvUserId, type, topic, role, path]() {
                kx->anonymousLoginWithRoleAndPath(host.constData(), port, displayName.c_str(), zvUserId.c_str(), type,
                                                  topic.c_str(), role, path.constData());
            });
    } else {
        // Other generations log in without type, group, role or path; the group is first named
        // when the conversation is joined.
        m_loginTask = QtConcurrent::run(QThreadPool::globalInstance(), [kx, host, port, displayName, zvUserId]() {
            kx->anonymousLogin(host.constData(), port, displayName.c_str(), zvUserId.c_str());
        });
    }
}

void CELoginManager::sloteventLoginSucceed()
{
    EL_INFO << EL_FN(sloteventLoginSucceed);
    // A success reported again after the conversation was joined must not join it a second time.
    if (m_bJoinedConversation) {
        EL_INFO << "had JoinConversationSucceed";
        return;
    }
    // Set before the join request, because sloteventJoinConversationSucceed drops a join that
    // arrives while this is false.
    m_bKXLoggedIn = true;
    if (CKXSdkManager *kx = CKXSdkManager::instance())
        kx->joinNewConversation(m_chatGroupId);
    emit signaleventLoginSucceed();
}

void CELoginManager::sloteventJoinConversationSucceed(KXConversationInfo grpInfo)
{
    EL_INFO << EL_FN(sloteventJoinConversationSucceed);
    // A join that completes after the session logged out, or for a group it has left, must not create a
    // whiteboard engine: it would stay bound to the old conversation through the next meeting.
    if (!m_bKXLoggedIn || grpInfo.converSationId != m_chatGroupId) {
        EL_INFO << "stale JoinConversationSucceed, ignored:" << QString::fromStdString(grpInfo.converSationId);
        return;
    }
    m_bJoinedConversation = true;
    // The conversation is reached, so a pending retry would only ask for it again.
    stopJoinRetry();
    if (CKXSdkManager *kx = CKXSdkManager::instance()) {
        m_kxUserId = kx->getUserInfo().userId;
        EL_INFO << "create sl window";
        kx->createSLEngine(grpInfo.converSationId.c_str());
    }
    emit signaleventJoinConversationSucceed(grpInfo);
}

void CELoginManager::sloteventKXError(KXError err)
{
    EL_INFO << EL_FN(sloteventKXError);
    // Only error type 6 leads to a new join request, and errors arriving while the timer runs do
    // not lengthen the pause. From a first pause d the pauses grow as d, 2d, 4d and so on, up to
    // kMaxJoinRetryMs. Every error is also passed on below.
    if (err.type == 6 && !m_joinRetryTimer.isActive()) {
        // Ask again with growing pauses, so an unreachable conversation is not asked for every second forever.
        m_joinRetryTimer.start(m_iJoinRetryDelayMs);
        m_iJoinRetryDelayMs = std::min(m_iJoinRetryDelayMs * 2, kMaxJoinRetryMs);
    }
    emit signaleventKXError(err);
}

// Reads the group id when the timer fires, so the request goes to the group that is current then.
void CELoginManager::slot_joinNewConversation()
{
    const std::string conversation = m_chatGroupId;
    if (CKXSdkManager *kx = CKXSdkManager::instance())
        kx->joinNewConversation(conversation);
}

void CELoginManager::sloteventWBAllMessagesReceived(KXMessagesReceived messagesReceived)
{
    EL_INFO << EL_FN(sloteventWBAllMessagesReceived);
    // Stays set until a logout or a notice that starts a new session clears it.
    m_bWBHistoryReceived = true;
    emit signaleventWBAllMessagesReceived(messagesReceived);
}

// ------------------------------------------------------------------------------------------------------------
// Plain relays

void CELoginManager::sloteventRegister(bool registered)
{
    // This relay and those after it change no state of the session; they log the event and pass it
    // on with the same values.
    EL_INFO << EL_FN(sloteventRegister);
    emit signaleventRegister(registered);
}

void CELoginManager::sloteventMessageReciveData(KXMessageBody message)
{
    EL_INFO << EL_FN(sloteventMessageReciveData);
    emit signaleventMessageReciveData(message);
}

void CELoginManager::sloteventAllMessagesReceived(KXMessagesReceived messagesReceived)
{
    EL_INFO << EL_FN(sloteventAllMessagesReceived);
    emit signaleventAllMessagesReceived(messagesReceived);
}

void CELoginManager::sloteventMessageSendSucceed(KXMessageSendBlock messageBlock)
{
    EL_INFO << EL_FN(sloteventMessageSendSucceed);
    emit signaleventMessageSendSucceed(messageBlock);
}

void CELoginManager::sloteventGroupMemberInfo(KXGroupMemberInfo memberInfo)
{
    EL_INFO << EL_FN(sloteventGroupMemberInfo);
    emit signaleventGroupMemberInfo(memberInfo);
}

void CELoginManager::sloteventConversationMemberUpdateSuccessed()
{
    EL_INFO << EL_FN(sloteventConversationMemberUpdateSuccessed);
    emit signaleventConversationMemberUpdateSuccessed();
}

void CELoginManager::sloteventGroupMemberNameUpdated(KXGroupMemberInfo memberInfo)
{
    EL_INFO << EL_FN(sloteventGroupMemberNameUpdated);
    emit signaleventGroupMemberNameUpdated(memberInfo);
}

// Unlike sloteventKXError, this starts no retry, whatever the error type.
void CELoginManager::sloteventSLTError(KXError err)
{
    EL_INFO << EL_FN(sloteventSLTError);
    emit signaleventSLTError(err);
}

// A lost connection is only reported: the history flag keeps its value.
void CELoginManager::sloteventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status)
{
    EL_INFO << EL_FN(sloteventWBConnectionStatus);
    emit signaleventWBConnectionStatus(status);
}

void CELoginManager::sloteventWBMessageSendSucceed(KXMessageSendBlock messageBlock)
{
    EL_INFO << EL_FN(sloteventWBMessageSendSucceed);
    emit signaleventWBMessageSendSucceed(messageBlock);
}

// Has its own signal, so receivers can tell these messages from those of
// sloteventMessageReciveData although both carry the same type.
void CELoginManager::sloteventOcrMessageReceiveData(KXMessageBody message)
{
    EL_INFO << EL_FN(sloteventOcrMessageReceiveData);
    emit signaleventOcrMessageReceiveData(message);
}

} // namespace models
} // namespace zv_app
