#pragma once

#include "kxsdk/ikxengine.h"
#include "kxsdk/isltengine.h"
#include "models/engine/sltmetatypes.h"
#include "models/engine/zvmetatypes.h"

#include <QObject>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace zv_app {
namespace models {

class CKXSdkEventObserver;
class CSLTSdkEventObserver;

// The client's gateway to the messaging engine and its whiteboard engine: creates and releases them, relays
// their events to the GUI thread as signals carrying copies, and wraps each operation the client uses in a
// logged call. The wrappers take no lock; all but the two logins run on the GUI thread.
class CKXSdkManager : public QObject
{
    Q_OBJECT
public:
    static void initInstance();
    static CKXSdkManager *instance();
    static void releaseInstance();

    // Messaging wrappers.
    int initialize(const char *config_path, const char *config_file_name);
    bool setRootCA(const char *root_ca_path);
    void setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size);
    void enableLog(bool enable);
    bool enableSecure(bool enable);
    int anonymousLogin(const char *host, int port, const char *displayname, const char *external_info);
    int anonymousLoginWithRoleAndPath(const char *host, int port, const char *displayname, const char *external_info,
                                      int type, const char *topic, int role, const char *path);
    void logout();
    kx::engine::KXUserInfo getUserInfo();
    // uuId: the caller's own number of the message. The engine is not given it; the manager keeps
    // message id -> uuId and writes it into the send confirmation or send error of that message (see
    // ikxengine.h). 0 or less: the engine's number is passed on unchanged.
    std::string sendMessage(int uuId, int kind, std::string conversation_Id, std::string content);
    std::string sendMessage(int kind, std::string conversation_Id, std::string content);
    std::string sendOCRMessage(const char *conversation_Id, const char *content, bool isFinal);
    // The same with the flag before the text, as the caption window passes them.
    std::string sendOCRMessage(const std::string &conversation_Id, bool isFinal, const char *content);
    void changeUserDisplayName(std::string display_name);
    void changeUserRole(int role);
    void joinNewConversation(std::string conversation_Id);
    int setPageLength(int length);
    int getConversationMessage(const char *conversation_Id, int num, int length,
                               std::vector<kx::engine::KXMessageBody> &messages);
    void destroyVectorKXMessageBody(std::vector<kx::engine::KXMessageBody> *messages);
    int getConversationUnreadMessageCount(const char *conversation_Id);
    int getConversationMessageCount(const char *conversation_Id);
    int getConversationMemberCount(const char *conversation_Id);
    int refreshConversationMemberList();
    int getConversationMemberList(const char *conversation_Id, std::vector<kx::engine::KXGroupMemberInfo> &members);

    // Whiteboard wrappers: without a whiteboard engine they do nothing and return 0, false or null.
    void setMouseBegin(int x, int y);
    void setMouseMove(int x, int y);
    void setMouseEnd(int x, int y);
    int setShapeType(int type);
    void setPenColor(float red, float green, float blue, float alpha);
    void setLineWidth(int width);
    int clearCanvas();
    void resizeCanvas(int width, int height);
    sl::SLTWhiteBoardDataList *getWhiteBoardDataListQt();
    void releaseWhiteBoardDataListQt(sl::SLTWhiteBoardDataList *list);
    bool undo(int local_seq);
    void setUndoType(int type);

    // Engine management.
    void createKXEngine();
    void createSLEngine(const char *conversation_Id);

    // For diagnostics and tests: the engines as they stand.
    kx::engine::IKXEngine *kxEngine() const { return m_pKXEngine; }
    sl::ISLTEngine *slEngine() const { return m_pSLEngine; }
    int pendingSendResults() const;

signals:
    void eventKXError(kx::engine::KXError err);
    void eventLoginSucceed();
    void eventRegister(bool registered);
    void eventMessageReciveData(kx::engine::KXMessageBody message);
    void eventAllMessagesReceived(kx::engine::KXMessagesReceived messagesReceived);
    void eventMessageSendSucceed(kx::engine::KXMessageSendBlock messageBlock);
    void eventGroupMemberInfo(kx::engine::KXGroupMemberInfo memberInfo);
    void eventConversationMemberUpdateSuccessed();
    void eventJoinConversationSucceed(kx::engine::KXConversationInfo grpInfo);
    void eventGroupMemberNameUpdated(kx::engine::KXGroupMemberInfo memberInfo);
    void eventSLTError(kx::engine::KXError err);
    void eventWBConnectionStatus(sl::SLT_CONNECTION_STATUS status);
    void eventWBAllMessagesReceived(kx::engine::KXMessagesReceived messagesReceived);
    void eventWBMessageSendSucceed(kx::engine::KXMessageSendBlock messageBlock);
    void eventOcrMessageReceiveData(kx::engine::KXMessageBody message);

private:
    CKXSdkManager();
    ~CKXSdkManager() override;
    static void registerMetaTypes();
    void deleteSLEngine();
    // Send results on their way to the GUI thread: the caller's own number goes back into the record.
    void relaySendSucceed(kx::engine::KXMessageSendBlock messageBlock);
    void relayError(kx::engine::KXError err);

    kx::engine::IKXEngine *m_pKXEngine = nullptr;
    sl::ISLTEngine *m_pSLEngine = nullptr;
    CKXSdkEventObserver *m_pEventObserver = nullptr;
    CSLTSdkEventObserver *m_pSLTEventObserver = nullptr;

    mutable std::mutex m_sendLinksMutex;
    std::map<std::string, int> m_sendLinks; // message id -> the caller's own number

    static CKXSdkManager *s_pInstance;
};

} // namespace models
} // namespace zv_app
