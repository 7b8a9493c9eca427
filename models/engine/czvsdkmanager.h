#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "zvsdk/izvengine.h"
#include "models/engine/zvsdkeventsignals.h"
#include "zvsdk/zvrecords.h"

namespace zv_app {
namespace models {

class CZVSdkEventObserver;
class CZVSdkFrameMailbox;

// The client's one gateway to the conference engine. It creates the engine through the library's factory,
// registers the event observer with it, re-emits every observer signal as its own (so that every engine event
// reaches the GUI thread queued, carrying values that own their memory), and offers each engine operation the
// client uses as a logged wrapper with plain argument types.
//
// Wrapper convention: log the name and the arguments (never a secret: passwords, keys, tokens and codes are
// logged as present or absent only), call the engine, warn "Failed, rst:" with a non-zero code, log "done" and
// return whether the code was 0. A manager without engine (the factory gave none) logs and fails every wrapper
// instead of calling through a null pointer.
class CZVSdkManager : public QObject
{
    Q_OBJECT

public:
    using EngineCreateFn = zv::engine::IZVEngine *(*)();
    using EngineDeleteFn = void (*)(zv::engine::IZVEngine *);

    static void initInstance();
    static CZVSdkManager *instance();
    static void releaseInstance();

    // Replaces the library's createZVEngine/deleteZVEngine for managers created afterwards; two nulls
    // restore the library's pair. For tests and tools that bring an engine of their own.
    static void setEngineFactory(EngineCreateFn create, EngineDeleteFn destroy);
    // Starts loading the engine library beside the program on a worker thread, so that the manager finds it
    // loaded (or waits only for the rest of the load) instead of loading it on the GUI thread. Does nothing
    // when the entry points are linked in or a factory was set. Needs the application object.
    static void preloadEngineLibrary();

    // Start-up configuration and embedding channel.
    void setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size);
    void enableLog(bool enable);
    int initialize(const char *config_path, const char *config_file_name);
    bool setRootCA(const char *root_ca_path);
    bool setCustomizedImage(const char *image_path, int type);
    bool enableWhiteBoard(bool enable);
    bool enableWhiteBoardMode(int mode);
    bool setUserAgent(const char *company, const char *version);
    bool enableSecure(bool enable);
    void setPlatform(const char *type);
    void addAppCapability(int cap);
    void setLocate(int locate);
    void setDeviceName(const char *name);
    bool enableSIP(bool enable);
    int setSignalPort(int type, int protocol, int port);
    bool enableAudioVolumeIndication(bool is_remote, int interval_ms);
    bool mfwEnable(bool enable, int listen_port, int use_ssl);
    bool mfwSendMsg(const char *msg);
    bool setLocation(const char *server, unsigned int port);

    // Login and account.
    std::string encryptPassword(int type, const char *plain, const char *key);
    std::string descryptPassword(int type, const char *encrypted, const char *key, const char *iv);
    bool loginWithLocation(const char *location_server, unsigned int port, const char *username, const char *password,
                           bool bIsEncrypted);
    bool loginWithDomain(const char *location_server, unsigned int port, const char *username, const char *domain,
                         const char *password);
    bool loginWithPhoneNumber(const char *location_server, unsigned int port, const char *phone_number,
                              const char *verification_code, const char *authcode_requestId);
    bool loginWithSession(const char *location_server, unsigned int port, const char *account, const char *token);
    bool loginWithThirdParty(const char *location_server, unsigned int port, const char *thirdPartyName,
                             const char *appId, const char *authorizationCode);
    bool loginWithThirdPartyAccount(const char *location_server, unsigned int port, const char *thirdPartyName,
                                    const char *appId, const char *username, const char *password);
    bool loginWithTwoFactorAuthCode(const char *authorization_code, const char *verification_type, int index);
    std::string getVerificationCode(const char *location_server, unsigned int port, const char *phone_number);
    bool getTwoFactorAuthCode(const char *verification_type, int index);
    bool getTwoFactorGraphicAuthCode(const char *verification_type, char *buffer, unsigned int size);
    std::string getThirdPartyAuthorizationUrl(const char *server, unsigned int port, const char *thirdPartyName);
    bool isThirdPartyAccountRelevanced(const char *thirdPartyName);
    bool thirdPartyAccountRelevance(const char *thirdPartyName, const char *appId, const char *authorizationCode);
    bool logout();
    bool changePassword(const char *oldPassword, const char *newPassword);
    bool changePasswordAES(const char *oldPassword, const char *newPassword);
    bool updateLoginPassword(const char *password, bool bIsSso);
    int validatePassword(const char *password);
    zv::engine::ZVPasswordPolicy getPasswordPolicy();
    bool getUserInfo(zv::engine::ZVUserInfo &user);
    std::string getDisplayName();
    bool changeDisplayName(const QString &name);
    bool downloadUserImage(const char *file_path);
    bool uploadUserImage(const char *file_path);
    bool getServerListEx(const char *location_server, unsigned int port, int type);

    // Conference control.
    bool joinConference(const char *conference_name, int name_type, const QString &qstrDisplayName,
                        const char *password, int type);
    bool joinConferenceWithLocation(const char *location_server, unsigned int port, const char *conference_name,
                                    int name_type, const QString &qstrDisplayName, const char *password);
    bool launchConference(const char *conference_name, int name_type, const char *display_name,
                          const char *universal_id, const char *password, int type, const char *conference_title);
    bool leaveConference();
    bool terminateConference();
    bool declineIncommingCall(const char *call_id);
    bool prolongConference(int minutes);
    bool isConferenceHoster();
    bool requestConferenceHoster(bool request);
    bool requestRemoteUnmute(bool request);
    bool setInConfDisplayName(const QString &name);
    zv::engine::ZVConfChatOptions getInConfChatOptions();
    bool setInConfChatOptions(zv::engine::ZVConfChatOptions options);
    bool attendanceCheckIn(std::string attendanceId);
    bool configureFaceCheck(const char *host, int port, const char *secretId, const char *signature, const char *taskId,
                            const char *orgId, bool enable);
    bool getConferenceSharingInfo(zv::engine::ZVConferenceSharingInfo &info);
    bool setSubtitle(zv::engine::ZVSubtitle &subtitle);
    bool setUserImage(const char *background_file_path, const char *user_image_path);

    // Devices and media.
    std::vector<zv::engine::ZVDevice> getDevices(zv::engine::ZV_DEVICE_TYPE type);
    zv::engine::ZVDevice getDevice(zv::engine::ZV_DEVICE_TYPE type);
    void setDevice(zv::engine::ZV_DEVICE_TYPE type, unsigned int id);
    bool enableCamera(bool enable);
    bool cameraEnabled();
    bool enableMic(bool enable);
    bool micEnabled();
    bool enableMicMeter(bool enable);
    float getMicVolume();
    zv::engine::ZVVolume getVolume(zv::engine::ZV_DEVICE_TYPE type);
    bool setVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume &volume);
    float getVolumeGain(zv::engine::ZV_DEVICE_TYPE type);
    bool setVolumeGain(zv::engine::ZV_DEVICE_TYPE type, float gaindb);
    bool enablePreview(bool enable);
    bool enableHD(bool enable);
    bool enableHighFPS(bool enable);
    bool enableHardDecoder(bool enable);
    bool enableHardEncoder(bool enable);
    bool setBandwidth(unsigned int bandwidth);
    unsigned int getBandwidth();
    bool enableHowlingSuppression(bool enable);
    bool setNoiseSuppressionLevel(int level);
    bool enableDeviceAudioBuildInProcess(int mode);
    bool setAudioEncoderDefaultRedundancy(int mode);
    bool setAudioFile(const QString &file_path);
    bool startAudioPlay(int mode);
    bool stopAudioPlay();
    bool isAudioPlaying();
    bool setBeautifyFace(int level);
    int getBeautifyFace();
    bool setEnhanceBrightness(int level);
    int getEnhanceBrightness();
    bool enableVirtualBackground(const char *imagePath);
    bool initVirtualBackground(const char *imagePath, const char *sinetModelPath, const char *fdModelPath,
                               const char *fdConfigPath);
    bool loadAIModule(const char *module_path);
    bool setLocalVideoRenderMode(int renderMode, int mirrorMode, int orientation);

    // Content sharing.
    std::vector<zv::engine::ZVContentSourceInfo *> *getContentSourceList();
    void releaseContentSourceList(std::vector<zv::engine::ZVContentSourceInfo *> *list);
    bool getContentSourceBitmap(const zv::engine::ZVContentSourceInfo &source, int bitmapType, int maxWidth,
                                int maxHeight, zv::engine::ZVBitmap *bitmap);
    void releaseContentSourceBitmap(zv::engine::ZVBitmap *bitmap);
    bool registerContentSourceThumbnailContainer(const zv::engine::ZVContentSourceInfo &source, void *contain_window,
                                                 int left, int top, int maxWidth, int maxHeight,
                                                 zv::engine::ZVThumbnail *thumbnail);
    bool unregisterContentSourceThumbnailContainer(zv::engine::ZVThumbnail *thumbnail);
    bool setLocalContentSource(const zv::engine::ZVContentSourceInfo &source);
    bool sendContent();
    bool sendWhiteBoard(int type);
    bool stopContent();
    bool pauseContent();
    bool resumeContent();
    bool enableContentAudio(bool enable);
    bool contentAudioEnabled();
    bool enableContentHighFPS(bool enable);
    bool setLocalContentWindow(void *id, int mode);

    // Video windows, frames and layout.
    bool setLocalVideoWindow(void *id);
    bool setRemoteVideoWindow(void **windows, unsigned int size);
    bool setRemoteContentWindow(void *id);
    bool repaintVideo();
    bool enableBGRA32VideoRender();
    bool enableYUV420PVideoRender();
    bool releaseFrame(zv::engine::ZVFrame &frame);
    bool setLayout(const zv::engine::ZVLayoutRequest &request);
    bool setLayoutCapacity(int mode, const int *types, unsigned int size);
    bool setMaxRecvVideo(unsigned int num);
    bool setRecvVideoCapacity(const zv::engine::ZVVideoCapacity &capacity);
    bool setPage(int pageNumber);
    bool setPageSetting(const zv::engine::ZVPageSetting &setting);
    bool getPageInfo(zv::engine::ZVPageInfo &info);
    bool notifyLayoutIndication();
    bool setVideoActive(int active);
    int videoActive();

    // Diagnostics, network test and feedback.
    bool getStats(zv::engine::ZVStats &stats);
    zv::engine::ZVDiag getDiag();
    std::string getDiagString();
    bool nettoolInit(const char *host_ip, int port);
    bool nettoolSetUdpBandwidth(unsigned int bw_k);
    bool nettoolTestStart();
    std::string nettoolGetReport();
    bool nettoolunInit();
    void enableCDRReport(QString address);
    bool uploadFeedbackFiles(QString path, QString content, QString contacts, QString address, QString version);

signals:
    QV_ZV_ENGINE_EVENTS(QV_ZV_DECLARE_EVENT_SIGNAL)
    // Emitted on the releasing thread just before the manager is deleted: work queued elsewhere that still calls
    // the manager must finish now (connect directly).
    void sigAboutToRelease();

private:
    CZVSdkManager();
    ~CZVSdkManager() override;
    Q_DISABLE_COPY(CZVSdkManager)

    void createZVEngine();
    void registerMetaTypes();
    void connectObserverSignals();

    zv::engine::IZVEngine *m_pZVEngine = nullptr;
    CZVSdkEventObserver *m_pEventObserver = nullptr;
    // Frames cross to the GUI thread through here, at most one waiting per stream.
    CZVSdkFrameMailbox *m_pFrameMailbox = nullptr;
    // The pair that destroys m_pZVEngine: the one that created it.
    EngineDeleteFn m_pfnDeleteEngine = nullptr;

    static CZVSdkManager *s_pInstance;
};

} // namespace models
} // namespace zv_app
