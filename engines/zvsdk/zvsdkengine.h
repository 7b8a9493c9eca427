/*
 * Declares one engine object with two faces: the client's interface with its numbered operations,
 * and a control interface through which tests move the clock, script participants and read back
 * what was called. Both work on the same private state, guarded by m_mutex unless a member says
 * otherwise. Operations change that state on the caller's thread and hand events to deliver(),
 * which posts them to the dispatcher for the engine thread. Helpers ending in Locked expect the
 * mutex held, since it cannot be taken twice by one thread. Member order matters too, because some
 * members refer to or post to earlier ones.
 */
#pragma once

#include "engines/sim/calljournal.h"
#include "engines/sim/conference.h"
#include "engines/sim/dispatcher.h"
#include "engines/sim/embedchannel.h"
#include "engines/sim/eventsink.h"
#include "engines/sim/failureinjector.h"
#include "engines/sim/framepainter.h"
#include "engines/sim/framepool.h"
#include "engines/sim/passwordcipher.h"
#include "engines/sim/scenario.h"
#include "engines/zvsdk/coderequest.h"
#include "engines/zvsdk/desktopsources.h"
#include "engines/zvsdk/deviceregistry.h"
#include "engines/zvsdk/effectsbridge.h"
#include "engines/zvsdk/serverlink.h"
#include "engines/zvsdk/subtitleburner.h"
#include "engines/zvsdk/windowpainter.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "zvsdk/izvengine.h"

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace zvsim {

// A forward declaration is enough because the type is held by shared_ptr, which fixes its deleter
// where the object is created. A unique_ptr would need the complete type wherever the engine is
// destroyed.
struct ShareCapture;

// The engine's own header: the contract's names are used unqualified throughout.
using namespace zv::engine;

// Result codes of the stand-in engine besides 0 (success).
enum ZVResult {
    // The enumeration is unscoped, so its values convert to the int that operations return without
    // a cast. No enumerator is 0, which leaves 0 for success and lets callers test a result as a
    // condition.
    kFailed = 1,         // generic refusal
    kNotInitialized = 2, // initialize() has not succeeded
    // For example setLog() gives this for a missing folder or a file name with a slash, and
    // mfwEnable() for a port of 70000, which is above 65535.
    kBadArgument = 3,    // a required argument is null, empty or out of range
    // mfwSendMsg() also answers this when no channel is listening, as distinct from kNoHost, where
    // the channel exists but has nobody at the other end.
    kWrongState = 4,     // not possible now (not logged in, not in a call, already in a call, not host)
    // Besides the reserved positions, mfwEnable() returns this when TLS is asked for.
    kNotSupported = 5,   // an operation this engine does not offer
    kUnknownFrame = 6,   // releaseFrame: the frame is not lent out (unknown or handed back already)
    kStaleFrame = 7,     // releaseFrame: the buffer was handed back and lent out again since
    kNoHost = 8,         // mfwSendMsg: no host is connected
    // Also covers a folder that could not be created in setLog() and initialize(), and results of
    // the embed channel's send other than 0, 1 and 2.
    kIoError = 9,        // a file could not be read or written
};

// The stand-in conference engine over the simulated world. Every operation is safe to call from any thread;
// every event is delivered on the engine thread, never inside the operation that caused it.
class ZVSdkEngine final : public zv::engine::IZVEngine, public IZVControl
{
public:
    // Loads the scenario and starts the dispatcher, so the engine thread's tasks are possible
    // before initialize() is called. An exception here reaches createZVEngine(), which turns it
    // into a null pointer.
    ZVSdkEngine();
    // Calls release(), so deleting an engine that was never released still stops the dispatcher
    // and the effects worker.
    ~ZVSdkEngine();

    // --- IZVEngine: the operations the client uses (position in the comment) ---
    int setLog(int level, const char *log_path, const char *log_file_name, unsigned int max_file_size) override; // 0
    // The trailing number is the position that the implementation also passes to record() or
    // ZV_SIMPLE, for example 2 here and in enableLog(). Keep both equal, or the journal and the
    // log name a different position than the declaration.
    int enableLog(bool enable) override;                                                                         // 2
    // Creates the configuration folder if needed and sets m_initialized, which initialized() reads
    // under the lock. A null or empty folder is refused before anything is created.
    int initialize(const char *config_path, const char *config_file_name) override;                              // 4
    int setRootCA(const char *root_ca_path) override;                                                            // 5
    int setUserImage(const char *background_file_path, const char *user_image_path) override;                    // 6
    int setCustomizedImage(const char *image_path, int type) override;                                           // 7
    int enableWhiteBoard(bool enable) override;                                                                  // 8
    int enableWhiteBoardMode(int mode) override;                                                                 // 9
    int setUserAgent(const char *company, const char *version) override;                                         // 10
    // Does its work once per engine: an atomic exchange on m_released lets a single caller
    // through, and later or concurrent callers get 0 at once, possibly before the first has
    // finished.
    int release() override;                                                                                      // 12
    int enableSecure(bool enable) override;                                                                      // 13
    // No size comes with the output pointer, so the caller must provide a buffer large enough for
    // the result. The same precondition holds for the other char outputs that have no size
    // parameter, such as getDisplayName() and getDiagString().
    int encryptPassword(int type, const char *plain, const char *key, char *out) override;                       // 15
    // The spelling is that of the interface; override makes the compiler reject any other, so it
    // can be changed only in both places together.
    int descryptPassword(int type, const char *encrypted, const char *key, const char *iv, char *out) override;  // 16
    int setPlatform(const char *type) override;                                                                  // 19
    int addAppCapability(int cap) override;                                                                      // 20
    int setLocate(int locate) override;                                                                          // 21
    int setDeviceName(const char *name) override;                                                                // 22
    int setBandwidth(unsigned int bandwidth) override;                                                           // 25
    // Returns the bandwidth itself and not a result code, so a failure queued with failNext() has
    // no way to show here; the call is only recorded.
    unsigned int getBandwidth() override;                                                                        // 26
    int getStats(ZVStats &stats) override;                                                                       // 31
    int getServerListEx(const char *location_server, unsigned int port, int type) override;                      // 33
    int enableSIP(bool enable) override;                                                                         // 40
    IZVDeviceCollection *getDevices(ZV_DEVICE_TYPE type) override;                                               // 43
    int getDevice(ZV_DEVICE_TYPE type, ZVDevice &device) override;                                               // 44
    int setDevice(ZV_DEVICE_TYPE type, unsigned int id) override;                                                // 45
    int enableMicMeter(bool enable) override;                                                                    // 46
    int setAudioFile(const char *file_path) override;                                                            // 48
    float getMicVolume() override;                                                                               // 49
    int startAudioPlay(int mode) override;                                                                       // 50
    int stopAudioPlay() override;                                                                                // 51
    bool isAudioPlaying() override;                                                                              // 52
    ZVVolume getVolume(ZV_DEVICE_TYPE type) override;                                                            // 61
    int setVolume(ZV_DEVICE_TYPE type, const ZVVolume &volume) override;                                         // 62
    float getVolumeGain(ZV_DEVICE_TYPE type) override;                                                           // 63
    int setVolumeGain(ZV_DEVICE_TYPE type, float gaindb) override;                                               // 64
    int setSignalPort(int type, int protocol, int port) override;                                                // 67
    int setLocalVideoWindow(void *id) override;                                                                  // 71
    int setRemoteContentWindow(void *id) override;                                                               // 73
    int setLocalContentWindow(void *id, int mode) override;                                                      // 74
    IZVContentSourceInfoCollection *getContentSourceList() override;                                             // 75
    int registerContentSourceThumbnailContainer(const ZVContentSourceInfo &source, void *contain_window, int left,
                                                int top, int maxWidth, int maxHeight,
                                                ZVThumbnail *thumbnail) override;   // 76
    int unregisterContentSourceThumbnailContainer(ZVThumbnail *thumbnail) override; // 77
    int getContentSourceBitmap(const ZVContentSourceInfo &source, int bitmapType, int maxWidth, int maxHeight,
                               ZVBitmap *bitmap) override;                                                    // 78
    int releaseContentSourceBitmap(ZVBitmap *bitmap) override;                                                // 79
    int setLocalContentSource(const ZVContentSourceInfo &source) override;                                    // 80
    int repaintVideo() override;                                                                              // 94
    int setLocalVideoRenderMode(int renderMode, int mirrorMode, int orientation) override;                    // 96
    int downloadUserImage(const char *file_path) override;                                                    // 99
    int uploadUserImage(const char *file_path) override;                                                      // 100
    int validatePassword(const char *password) override;                                                      // 101
    int getPasswordPolicy(ZVPasswordPolicy &policy) override;                                                 // 102
    int changePassword(const char *old_password, const char *new_password) override;                          // 103
    int updateLoginPassword(const char *password) override;                                                   // 104
    int changeDisplayName(const char *display_name) override;                                                 // 105
    int getUserInfo(ZVUserInfo &user) override;                                                               // 106
    int getDisplayName(char *display_name) override;                                                          // 108
    int enablePreview(bool enable) override;                                                                  // 113
    bool cameraEnabled() override;                                                                            // 115
    int enableCamera(bool enable) override;                                                                   // 116
    bool micEnabled() override;                                                                               // 118
    int enableMic(bool enable) override;                                                                      // 119
    int requestRemoteUnmute(bool request) override;                                                           // 122
    int enableHighFPS(bool enable) override;                                                                  // 124
    int enableHD(bool enable) override;                                                                       // 125
    int getConferenceSharingInfo(ZVConferenceSharingInfo &info) override;                                     // 135
    int setNoiseSuppressionLevel(int level) override;                                                         // 138
    int enableDeviceAudioBuildInProcess(int mode) override;                                                   // 146
    int setAudioEncoderDefaultRedundancy(int mode) override;                                                  // 147
    int enableHowlingSuppression(bool enable) override;                                                       // 149
    int enableVideoRender(int stream_type, int is_remote, int arg3, int arg4, int arg5, int format) override; // 152
    int releaseFrame(ZVFrame &frame) override;                                                                // 153
    // Negative intervals are refused, 0 switches the indication off, and positive ones below 20
    // are raised to 20. The first argument does not choose between separate settings: there is one
    // flag and one interval.
    int enableAudioVolumeIndication(bool is_remote, int interval_ms) override;                                // 157
    int setVideoActive(int active) override;                                                                  // 158
    int videoActive() override;                                                                               // 159
    int setSubtitle(ZVSubtitle &subtitle) override;                                                           // 163
    int setEnhanceBrightness(int level) override;                                                             // 164
    int getEnhanceBrightness() override;                                                                      // 165
    int setBeautifyFace(int level) override;                                                                  // 166
    int getBeautifyFace() override;                                                                           // 167
    int loadAIModule(const char *module_path) override;                                                       // 169
    int enableVirtualBackground(const char *imagePath) override;                                              // 170
    int sendContent() override;                                                                               // 172
    int sendWhiteBoard(int type) override;                                                                    // 173
    int stopContent() override;                                                                               // 175
    int enableContentAudio(bool enable) override;                                                             // 176
    bool contentAudioEnabled() override;                                                                      // 177
    int enableContentHighFPS(bool enable) override;                                                           // 178
    int pauseContent() override;                                                                              // 182
    int resumeContent() override;                                                                             // 183
    int enableHardDecoder(int codec, int stream, int mode) override;                                          // 194
    int enableHardEncoder(int codec, int stream, int mode) override;                                          // 198
    int uploadFeedbackFiles(ZVFeedbackInfo *info) override;                                                   // 220
    int enableCDRReport(const char *address) override;                                                        // 222
    int getDiag(ZVDiag &diag) override;                                                                       // 230
    int getDiagString(char *diag) override;                                                                   // 231
    int nettoolInit(const char *host_ip, int port) override;                                                  // 232
    int nettoolTestStart() override;                                                                          // 234
    int nettoolGetReport(char *report) override;                                                              // 236
    int nettoolunInit() override;                                                                             // 237
    int nettoolSetUdpBandwidth(unsigned int bw_k) override;                                                   // 239
    // Replaces any channel that is open, also when it is called again with enable set. After a
    // failed call there is therefore no channel, and mfwSendMsg() answers kWrongState.
    int mfwEnable(bool enable, int listen_port, int use_ssl) override;                                        // 256
    int mfwSendMsg(const char *msg) override;                                                                 // 257
    int configureFaceCheck(const char *host, int port, const char *secretId, const char *signature, const char *taskId,
                           const char *orgId, bool enable) override; // 261
    // Attaches to m_events and not to state under m_mutex. Events already posted look for a
    // handler only when they run, so one attached in time can still receive them.
    int registerEventHandler(IZVEventHandler *handler) override;     // 279
    // A null pointer clears the sink instead of detaching one handler. The caller should not hold
    // a lock that its own handler needs, because this call waits for an event that is running.
    int unregisterEventHandler(IZVEventHandler *handler) override;   // 280
    int getVerificationCode(const char *location_server, unsigned int port, const char *phone_number,
                            char *request_id) override;                                                       // 281
    int getTwoFactorAuthCode(const char *verification_type, int index) override;                              // 282
    // Unlike the other text outputs, this one is told the size of its buffer.
    int getTwoFactorGraphicAuthCode(const char *verification_type, char *buffer, unsigned int size) override; // 283
    // Fills m_server and m_port. The sign-in and join operations with a server parameter receive
    // theirs in the call, and the servers they reached are kept in separate members.
    int setLocation(const char *server, unsigned int port) override;                                          // 284
    int loginWithLocation(const char *location_server, unsigned int port, const char *username,
                          const char *password) override; // 286
    int loginWithPhoneNumber(const char *location_server, unsigned int port, const char *phone_number,
                             const char *verification_code, const char *authcode_requestId) override; // 287
    int loginWithSession(const char *location_server, unsigned int port, const char *account,
                         const char *token) override; // 288
    int loginWithDomain(const char *location_server, unsigned int port, const char *username, const char *domain,
                        const char *password) override; // 290
    int loginWithThirdParty(const char *location_server, unsigned int port, const char *thirdPartyName,
                            const char *appId, const char *authorizationCode) override; // 291
    int loginWithThirdPartyAccount(const char *location_server, unsigned int port, const char *thirdPartyName,
                                   const char *appId, const char *username, const char *password) override; // 292
    int loginWithTwoFactorAuthCode(const char *authorization_code, const char *verification_type,
                                   int index) override;                            // 293
    int logout() override;                                                         // 294
    int setMaxRecvVideo(unsigned int num) override;                                // 295
    int setLayoutCapacity(int mode, const int *types, unsigned int size) override; // 297
    int setRecvVideoCapacity(const ZVVideoCapacity &capacity) override;            // 299
    int notifyLayoutIndication() override;                                         // 300
    int joinConference(const char *conference_name, int name_type, const char *display_name, const char *reserved,
                       const char *password, int type) override; // 302
    int joinConferenceWithLocation(const char *location_server, unsigned int port, const char *conference_name,
                                   int name_type, const char *display_name, const char *reserved,
                                   const char *password) override; // 303
    int launchConference(const char *conference_name, int name_type, const char *display_name, const char *universal_id,
                         const char *password, int type, const char *conference_title) override; // 304
    int terminateConference() override;                                                          // 305
    int leaveConference() override;                                                              // 306
    int prolongConference(int minutes) override;                                                 // 307
    int declineIncommingCall(const char *call_id) override;                                      // 308
    int setLayout(const ZVLayoutRequest &request) override;                                      // 309
    int setInConfDisplayName(const char *display_name, int length) override;                     // 310
    int setPageSetting(const ZVPageSetting &setting) override;                                   // 311
    int getPageInfo(ZVPageInfo &info) override;                                                  // 312
    int setPage(int pageNumber) override;                                                        // 313
    int setRemoteVideoWindow(void **windows, unsigned int size) override;                        // 315
    bool isConferenceHoster() override;                                                          // 318
    int getInConfChatOptions(ZVConfChatOptions &options) override;                               // 323
    int requestConferenceHoster(bool request) override;                                          // 336
    int setInConfChatOptions(const ZVConfChatOptions &options) override;                         // 338
    int attendanceCheckIn(const char *attendanceId) override;                                    // 340
    int thirdPartyAccountRelevance(const char *thirdPartyName, const char *appId,
                                   const char *authorizationCode) override;  // 341
    bool isThirdPartyAccountRelevanced(const char *thirdPartyName) override; // 343
    int getThirdPartyAuthorizationUrl(const char *server, unsigned int port, const char *thirdPartyName,
                                      char *url) override; // 345

    // --- IZVEngine: positions the client never calls ---
    int reserved_001() override { return kNotSupported; }
    // The placeholders fill the gaps between the operations above, so that the class implements
    // every pure function of the interface and can be created. They return without calling
    // record(), so such a call appears neither in the journal nor in the log. The order of calls
    // in the interface is fixed by the base class; moving lines here does not change it.
    int reserved_003() override { return kNotSupported; }
    int reserved_011() override { return kNotSupported; }
    int reserved_014() override { return kNotSupported; }
    int reserved_017() override { return kNotSupported; }
    int reserved_018() override { return kNotSupported; }
    int reserved_023() override { return kNotSupported; }
    int reserved_024() override { return kNotSupported; }
    int reserved_027() override { return kNotSupported; }
    int reserved_028() override { return kNotSupported; }
    int reserved_029() override { return kNotSupported; }
    int reserved_030() override { return kNotSupported; }
    int reserved_032() override { return kNotSupported; }
    int reserved_034() override { return kNotSupported; }
    int reserved_035() override { return kNotSupported; }
    int reserved_036() override { return kNotSupported; }
    int reserved_037() override { return kNotSupported; }
    int reserved_038() override { return kNotSupported; }
    int reserved_039() override { return kNotSupported; }
    int reserved_041() override { return kNotSupported; }
    int reserved_042() override { return kNotSupported; }
    int reserved_047() override { return kNotSupported; }
    int reserved_053() override { return kNotSupported; }
    int reserved_054() override { return kNotSupported; }
    int reserved_055() override { return kNotSupported; }
    int reserved_056() override { return kNotSupported; }
    int reserved_057() override { return kNotSupported; }
    int reserved_058() override { return kNotSupported; }
    int reserved_059() override { return kNotSupported; }
    int reserved_060() override { return kNotSupported; }
    int reserved_065() override { return kNotSupported; }
    int reserved_066() override { return kNotSupported; }
    int reserved_068() override { return kNotSupported; }
    int reserved_069() override { return kNotSupported; }
    int reserved_070() override { return kNotSupported; }
    int reserved_072() override { return kNotSupported; }
    int reserved_081() override { return kNotSupported; }
    int reserved_082() override { return kNotSupported; }
    int reserved_083() override { return kNotSupported; }
    int reserved_084() override { return kNotSupported; }
    int reserved_085() override { return kNotSupported; }
    int reserved_086() override { return kNotSupported; }
    int reserved_087() override { return kNotSupported; }
    int reserved_088() override { return kNotSupported; }
    int reserved_089() override { return kNotSupported; }
    int reserved_090() override { return kNotSupported; }
    int reserved_091() override { return kNotSupported; }
    int reserved_092() override { return kNotSupported; }
    int reserved_093() override { return kNotSupported; }
    int reserved_095() override { return kNotSupported; }
    int reserved_097() override { return kNotSupported; }
    int reserved_098() override { return kNotSupported; }
    int reserved_107() override { return kNotSupported; }
    int reserved_109() override { return kNotSupported; }
    int reserved_110() override { return kNotSupported; }
    int reserved_111() override { return kNotSupported; }
    int reserved_112() override { return kNotSupported; }
    int reserved_114() override { return kNotSupported; }
    int reserved_117() override { return kNotSupported; }
    int reserved_120() override { return kNotSupported; }
    int reserved_121() override { return kNotSupported; }
    int reserved_123() override { return kNotSupported; }
    int reserved_126() override { return kNotSupported; }
    int reserved_127() override { return kNotSupported; }
    int reserved_128() override { return kNotSupported; }
    int reserved_129() override { return kNotSupported; }
    int reserved_130() override { return kNotSupported; }
    int reserved_131() override { return kNotSupported; }
    int reserved_132() override { return kNotSupported; }
    int reserved_133() override { return kNotSupported; }
    int reserved_134() override { return kNotSupported; }
    int reserved_136() override { return kNotSupported; }
    int reserved_137() override { return kNotSupported; }
    int reserved_139() override { return kNotSupported; }
    int reserved_140() override { return kNotSupported; }
    int reserved_141() override { return kNotSupported; }
    int reserved_142() override { return kNotSupported; }
    int reserved_143() override { return kNotSupported; }
    int reserved_144() override { return kNotSupported; }
    int reserved_145() override { return kNotSupported; }
    int reserved_148() override { return kNotSupported; }
    int reserved_150() override { return kNotSupported; }
    int reserved_151() override { return kNotSupported; }
    int reserved_154() override { return kNotSupported; }
    int reserved_155() override { return kNotSupported; }
    int reserved_156() override { return kNotSupported; }
    int reserved_160() override { return kNotSupported; }
    int reserved_161() override { return kNotSupported; }
    int reserved_162() override { return kNotSupported; }
    int reserved_168() override { return kNotSupported; }
    int reserved_171() override { return kNotSupported; }
    int reserved_174() override { return kNotSupported; }
    int reserved_179() override { return kNotSupported; }
    int reserved_180() override { return kNotSupported; }
    int reserved_181() override { return kNotSupported; }
    int reserved_184() override { return kNotSupported; }
    int reserved_185() override { return kNotSupported; }
    int reserved_186() override { return kNotSupported; }
    int reserved_187() override { return kNotSupported; }
    int reserved_188() override { return kNotSupported; }
    int reserved_189() override { return kNotSupported; }
    int reserved_190() override { return kNotSupported; }
    int reserved_191() override { return kNotSupported; }
    int reserved_192() override { return kNotSupported; }
    int reserved_193() override { return kNotSupported; }
    int reserved_195() override { return kNotSupported; }
    int reserved_196() override { return kNotSupported; }
    int reserved_197() override { return kNotSupported; }
    int reserved_199() override { return kNotSupported; }
    int reserved_200() override { return kNotSupported; }
    int reserved_201() override { return kNotSupported; }
    int reserved_202() override { return kNotSupported; }
    int reserved_203() override { return kNotSupported; }
    int reserved_204() override { return kNotSupported; }
    int reserved_205() override { return kNotSupported; }
    int reserved_206() override { return kNotSupported; }
    int reserved_207() override { return kNotSupported; }
    int reserved_208() override { return kNotSupported; }
    int reserved_209() override { return kNotSupported; }
    int reserved_210() override { return kNotSupported; }
    int reserved_211() override { return kNotSupported; }
    int reserved_212() override { return kNotSupported; }
    int reserved_213() override { return kNotSupported; }
    int reserved_214() override { return kNotSupported; }
    int reserved_215() override { return kNotSupported; }
    int reserved_216() override { return kNotSupported; }
    int reserved_217() override { return kNotSupported; }
    int reserved_218() override { return kNotSupported; }
    int reserved_219() override { return kNotSupported; }
    int reserved_221() override { return kNotSupported; }
    int reserved_223() override { return kNotSupported; }
    int reserved_224() override { return kNotSupported; }
    int reserved_225() override { return kNotSupported; }
    int reserved_226() override { return kNotSupported; }
    int reserved_227() override { return kNotSupported; }
    int reserved_228() override { return kNotSupported; }
    int reserved_229() override { return kNotSupported; }
    int reserved_233() override { return kNotSupported; }
    int reserved_235() override { return kNotSupported; }
    int reserved_238() override { return kNotSupported; }
    int reserved_240() override { return kNotSupported; }
    int reserved_241() override { return kNotSupported; }
    int reserved_242() override { return kNotSupported; }
    int reserved_243() override { return kNotSupported; }
    int reserved_244() override { return kNotSupported; }
    int reserved_245() override { return kNotSupported; }
    int reserved_246() override { return kNotSupported; }
    int reserved_247() override { return kNotSupported; }
    int reserved_248() override { return kNotSupported; }
    int reserved_249() override { return kNotSupported; }
    int reserved_250() override { return kNotSupported; }
    int reserved_251() override { return kNotSupported; }
    int reserved_252() override { return kNotSupported; }
    int reserved_253() override { return kNotSupported; }
    int reserved_254() override { return kNotSupported; }
    int reserved_255() override { return kNotSupported; }
    int reserved_258() override { return kNotSupported; }
    int reserved_259() override { return kNotSupported; }
    int reserved_260() override { return kNotSupported; }
    int reserved_262() override { return kNotSupported; }
    int reserved_263() override { return kNotSupported; }
    int reserved_264() override { return kNotSupported; }
    int reserved_265() override { return kNotSupported; }
    int reserved_266() override { return kNotSupported; }
    int reserved_267() override { return kNotSupported; }
    int reserved_268() override { return kNotSupported; }
    int reserved_269() override { return kNotSupported; }
    int reserved_270() override { return kNotSupported; }
    int reserved_271() override { return kNotSupported; }
    int reserved_272() override { return kNotSupported; }
    int reserved_273() override { return kNotSupported; }
    int reserved_274() override { return kNotSupported; }
    int reserved_275() override { return kNotSupported; }
    int reserved_276() override { return kNotSupported; }
    int reserved_277() override { return kNotSupported; }
    int reserved_278() override { return kNotSupported; }
    // The numbering goes on across the named operations: 284, 286 and 288 are declared above,
    // while 285 and 289 are placeholders. To make one of these a real operation, the interface has
    // to be changed with it, or override no longer compiles.
    int reserved_285() override { return kNotSupported; }
    int reserved_289() override { return kNotSupported; }
    int reserved_296() override { return kNotSupported; }
    int reserved_298() override { return kNotSupported; }
    int reserved_301() override { return kNotSupported; }
    int reserved_314() override { return kNotSupported; }
    int reserved_316() override { return kNotSupported; }
    int reserved_317() override { return kNotSupported; }
    int reserved_319() override { return kNotSupported; }
    int reserved_320() override { return kNotSupported; }
    int reserved_321() override { return kNotSupported; }
    int reserved_322() override { return kNotSupported; }
    int reserved_324() override { return kNotSupported; }
    int reserved_325() override { return kNotSupported; }
    int reserved_326() override { return kNotSupported; }
    int reserved_327() override { return kNotSupported; }
    int reserved_328() override { return kNotSupported; }
    int reserved_329() override { return kNotSupported; }
    int reserved_330() override { return kNotSupported; }
    int reserved_331() override { return kNotSupported; }
    int reserved_332() override { return kNotSupported; }
    int reserved_333() override { return kNotSupported; }
    int reserved_334() override { return kNotSupported; }
    int reserved_335() override { return kNotSupported; }
    int reserved_337() override { return kNotSupported; }
    int reserved_339() override { return kNotSupported; }
    int reserved_342() override { return kNotSupported; }
    int reserved_344() override { return kNotSupported; }
    int reserved_346() override { return kNotSupported; }
    int reserved_347() override { return kNotSupported; }

    // --- IZVControl ---
    bool advance(int64_t ms) override;
    // Time on the dispatcher's clock in milliseconds. Members that hold an engine time, such as
    // m_endsAtMs, have to be compared with this and not with the system clock, which a manual
    // clock does not follow.
    int64_t now() const override;
    // Tells whether the dispatcher runs on its manual clock.
    bool manualClock() const override;
    // Default arguments are taken from the type through which a function is called, so a call
    // through IZVControl uses the default written there. Keep the two equal; the same goes for the
    // other defaults in this section.
    bool waitIdle(int timeoutMs = 10000) override;
    // The task goes straight to the dispatcher, without passing through m_events. It therefore
    // needs no attached handler, in contrast to inject().
    void post(std::function<void()> task, int64_t delayMs = 0) override;
    bool script(const std::string &participant, const std::string &action, const std::string &value = {},
                int64_t delayMs = 0, uint64_t deviceId = 0) override;
    bool imposeLayout(int mode, int type) override;
    // The name must be the text that the operation hands to takeFailure(), such as "setLog".
    // Operations that do not ask takeFailure(), for example release() and getBandwidth(), are not
    // affected.
    void failNext(const std::string &operation, int code, int count = 1) override;
    // Returns a copy, so the list stays as it was while further calls are recorded.
    std::vector<CallRecord> calls() const override;
    std::vector<CallRecord> calls(const std::string &name) const override;
    // Counts what was recorded under the name since the last clearCalls(). A call that failed by
    // request counts too where record() comes before takeFailure(), as in setLog().
    int callCount(const std::string &name) const override;
    void clearCalls() override;
    // Asks the pool for what is lent out at this moment, so the number falls again as frames come
    // back. framesDelivered() reads a separate counter that handing a frame back does not lower.
    int framesOutstanding() const override;
    int framesDelivered() const override;
    // The port is 0 when no channel exists or when it is not listening. Otherwise it is asked from
    // the channel and not repeated from the argument of mfwEnable().
    int embedPort() const override;
    // Uses deliver() just as the engine's own events do, so an injected event keeps its place in
    // the same queue and runs on the same thread.
    void inject(std::function<void(zv::engine::IZVEventHandler &)> event, int64_t delayMs = 0) override;
    int hotPlug(zv::engine::ZV_DEVICE_TYPE type, const std::string &name, bool added) override;
    void expireToken() override;
    bool incoming(const std::string &meetingNumber, bool p2p, bool cancel = false) override;
    bool endByHost() override;
    // Goes to the window painter without m_mutex. It is the one use of that member meant for
    // threads other than the engine thread.
    bool lastDrawn(void *window, DrawnPicture &out) const override;
    void setNetworkTest(const std::string &report, int64_t delayMs) override;
    bool lastSentContent(std::vector<uint8_t> &bgra, int &width, int &height, int &pictures) const override;
    // An atomic read, so a test can poll it during a call without waiting for the engine's lock.
    int64_t paintingCpuNs() const override { return m_paintingCpuNs.load(); }

private:
    using Handler = zv::engine::IZVEventHandler;
    using Event = std::function<void(Handler &)>;

    // Starts at Idle, and release() returns to it. Waiting is a state of its own, so code that
    // needs a running call has to test for Connected and not merely for something other than Idle.
    enum class CallState { Idle, Waiting, Connected };

    // Holds what belongs to one signed-in user in a single value, so that a sign-out can replace
    // it as a whole without forgetting a field.
    struct Session
    {
        bool loggedIn = false;
        Account account;
        std::string passwordForm; // transport form of the current password
        std::string token;
        // A login waiting for its second factor.
        bool twoFactorPending = false;
        // Names the login operation that was interrupted, so that the answer to the second factor
        // can be reported under that operation. It has a meaning only while twoFactorPending is
        // set.
        std::string twoFactorAction;
        std::set<std::string> linkedServices;
    };

    // The engine's components, one source file each (zvsdk<component>.cpp). They share the engine's lock and state
    // below; an operation takes the lock itself, a ...Locked helper expects it held.

    // Core (zvsdkengine.cpp): delivery, journal and log, failures a test asked for.
    void deliver(Event event, int64_t delayMs = 0);
    // A non-zero result is to be returned by the operation at once. Asking also consumes: the
    // injector is told to take the failure, so ask once per call and keep the result.
    int takeFailure(const std::string &operation);
    // Call this before taking m_mutex, because the log settings are read under that lock. The
    // arguments are taken by value and end up in the journal, so secrets must be reduced by the
    // caller beforehand.
    void record(int position, const char *name, std::vector<std::string> args = {});
    // Returns without writing while the log is off or no folder was set. Lines from several
    // threads are kept whole by m_logMutex.
    void writeLog(const CallRecord &call);
    // Takes m_mutex itself, so a helper that already holds the lock must read m_initialized
    // directly.
    bool initialized() const;
    // Sleeps for the scenario's latency. Do not call it with m_mutex held, or the engine thread
    // and other callers stand still for the same time.
    void blockBriefly() const;
    // Static, because it only packs its arguments into an event and touches no engine state;
    // nothing happens until the result is passed to deliver(). That also makes it usable with or
    // without the lock. The receiver gets at most five arguments.
    static Event errorEvent(int type, const std::string &action, int code, const std::string &msg,
                            const std::vector<std::string> &args = {});

    // Accounts (zvsdkaccount.cpp).
    int startLogin(const char *action, const Account *account, bool credentialsOk, int failType, int failCode,
                   const char *failMessage);
    // Takes no Locked suffix, so by the rule above it is to be called without m_mutex.
    void loginSucceeded(const Account &account);
    // Before the world is asked, what a server that does not answer decides (when the world reaches its servers):
    // a value ends the operation with it (the engine not initialised; 0 once the engine's "server unreachable"
    // has been delivered), nothing lets it go on. A sign-in that goes on keeps its server for the joins after it.
    std::optional<int> signInEnds(const char *action, const char *server, unsigned int port);
    // The server sends a verification code (ask, with the time it may take); in a world that reaches its servers a
    // server that does not answer ends the operation with the engine's "server unreachable" (false).
    bool askServerForCode(const char *action, const std::string &server, unsigned int port,
                          const std::function<CodeRequest::Outcome(int)> &ask);
    // Like signInEnds(), a value is the operation's final result and an empty optional means go
    // on. Test has_value() and not the number: a held 0 ends the operation as well, because it is
    // a value and not the absence of one.
    std::optional<int> joinEnds(const char *action, const std::string &name, bool anonymous, const char *server,
                                unsigned int port);
    // Returns the record by value and takes account and token as arguments, so it can describe an
    // account that is not yet, or no longer, the one in m_session.
    zv::engine::ZVUserInfo userRecord(const Account &account, const std::string &token) const;

    // Conference and call flow (zvsdkconference.cpp).
    int startJoin(const char *action, const std::string &name, int nameType, const std::string &displayName,
                  const char *password, bool anonymous, int type = 0);
    // Needs the lock held by the caller, as it moves shared call state. Events sent from here are
    // safe from re-entry, because deliver() only posts them and does not run the handler in place.
    void connectLocked(const Meeting &meeting, const std::string &displayName, bool anonymous);
    // The waiting room and a declined ring (zvsdkwaitingroom.cpp).
    void enterWaitingRoomLocked(const Meeting &meeting, const std::string &displayName, bool anonymous);
    void endRingingLocked(const std::string &number);
    void sendConnectedSequenceLocked();
    // One function for the ways in which a call ends; the error type, code and text describe the
    // reason, and the last argument says whether an end indication is wanted as well.
    void endCallLocked(int errType, int errCode, const std::string &errMsg, bool endIndication);
    zv::engine::ZVCallInfo callInfoLocked() const;

    // Scenario steps (zvsdkscenariosteps.cpp).
    void scheduleScriptLocked(const Meeting &meeting);
    // Meeting steps of what the meeting toolbar shows (zvsdktoolbarsteps.cpp); unknown actions do nothing.
    void applyToolbarStepLocked(const std::string &action, const std::string &value);
    // The entry for a single step, without the Locked suffix: it takes the lock itself, and the
    // participant and meeting variants below rely on that. Calling it from a Locked helper would
    // lock the mutex a second time.
    void applyStep(const std::string &participant, const std::string &action, const std::string &value,
                   uint64_t deviceId);
    void applyParticipantStepLocked(const std::string &participant, const std::string &action, const std::string &value,
                                    uint64_t deviceId);
    // Takes no participant or device, in contrast to the function above, since such a step
    // concerns the meeting as a whole.
    void applyMeetingStepLocked(const std::string &action, const std::string &value);
    // Steps of the statistics, recording, registration and sharing-information answers (zvsdkstatsscript.cpp);
    // false when the action is none of theirs.
    bool applyStatsStepLocked(const std::string &action, const std::string &value);
    // Puts the scripted network conditions into a statistics record the engine filled.
    void applyStatsScriptLocked(zv::engine::ZVStats &stats) const;
    // A styled message banner from a meeting step's JSON (text, colours, speed, repeat, position, transparency).
    void sendBannerLocked(const std::string &json);
    void sendSiteLocked(uint64_t deviceId);
    // Starts the line to the pages' server for the call that just connected (signed in, with a page address).
    void linkServerLocked(const Meeting &meeting);
    void sendParticipantCountLocked();
    // The minutes left to the current meeting's end, rounded up (-1 without an end).
    int remainMinutesLocked() const;
    // Sets the current meeting's end that many minutes from now (negative: none) and schedules its announcement
    // for when the end nears; announceNow tells the time left at once as well.
    void setRemainMinutesLocked(int minutes, bool announceNow);

    // Layout (zvsdklayout.cpp).
    void sendLayoutLocked(bool contentEnded = false);
    // Writes into a record that the caller owns and leaves the engine unchanged, as const says.
    // The plan is passed in, so an indication can be filled from a plan made earlier.
    void fillIndication(const LayoutPlan &plan, zv::engine::ZVLayoutIndication &out) const;
    zv::engine::ZVSite siteRecord(const SiteState &s, int index) const;
    zv::engine::ZVPageInfo pageInfoLocked() const;
    // The meeting's invitation record and the face check-in texts (zvsdkcards.cpp).
    void fillSharingInfoLocked(zv::engine::ZVConferenceSharingInfo &info) const;
    std::string meetingLinkLocked(const std::string &path) const;
    std::string faceCheckInListLocked() const;
    std::string faceDetectDataLocked() const;
    // Moves on the text in m_timeRange, which is kept apart from m_endsAtMs: one is what is shown,
    // the other is what the clock is compared with. An extension has to keep both in step.
    void extendTimeRangeLocked(int minutes);

    // Media and frames (zvsdkmedia.cpp).
    void restartTimersLocked();
    // Counterpart of restartTimersLocked(). A restart is also the way a changed interval takes
    // effect, as in enableAudioVolumeIndication().
    void stopTimersLocked();
    // Runs on the engine thread, where the tick lists and the painters may be used without a lock.
    void frameTick(bool windowsOnly = false);
    void updateEffectsLocked();
    void volumeTick();
    // Answers for one stream kind and one side; the formats are kept in m_formats, where 0 means
    // that the stream is off.
    int frameFormat(int streamType, bool remote) const;

    // Content (zvsdkcontent.cpp).
    void paintThumbnails();
    // Shared content captured as pictures, and the shared window followed (zvsdksharecapture.cpp).
    void startShareCaptureLocked();
    void stopShareCaptureLocked();
    void shareCaptureTick();
    // Takes a pointer and a line stride apart from the width, since picture rows may be padded.
    // For a width of 10 BGRA pixels a row has 40 bytes of picture, while bytesPerLine may be 48;
    // rows must be stepped by the latter.
    void keepSentPictureLocked(const uint8_t *bgra, int bytesPerLine, int width, int height);

    // Network detection and diagnosis (zvsdknetdetect.cpp).
    std::string networkTestReportLocked() const;
    void fillDiagLocked(zv::engine::ZVDiag &diag) const;

    // Mutable so that const operations such as initialized() and embedPort() can lock it. It is
    // not recursive. Do not hold it while waiting for the engine thread or for a running event,
    // because tasks there take it too.
    mutable std::mutex m_mutex; // guards everything below except where noted
    // Atomic, so that release() can test and set it in one step without the lock. It has to stay
    // declared above m_events, which is constructed with a reference to it.
    std::atomic<bool> m_released{false};
    EventSink<Handler> m_events{m_released}; // the client's handler; its own lock, held while an event runs

    // Filled in the constructor and read without the lock afterwards, for example by
    // blockBriefly(). That holds only while nobody writes to it later; a member that changes
    // during a run belongs elsewhere.
    Scenario m_scenario;
    // Receives the loader's message during construction, through a pointer to this member.
    std::string m_scenarioError;
    // release() stops it but keeps the object, so the pointer stays valid for a late post. It is
    // declared before m_embed, whose callback posts to it: members are destroyed in reverse order,
    // so the channel goes first.
    std::unique_ptr<Dispatcher> m_dispatcher;
    // Used by record() and the query functions without m_mutex.
    CallJournal m_journal;
    FailureInjector m_failures; // its own lock
    PasswordCipher m_cipher;
    // release() reclaims its buffers after the dispatcher has stopped. In the other order a frame
    // tick could still lend a buffer out after the reclaim.
    FramePool m_pool;
    FramePainter m_painter;        // engine thread only
    WindowPainter m_windowPainter; // engine thread only, but for lastDrawn()
    DesktopSources m_desktop;
    // Null while the channel is off. To close it, move the pointer out under m_mutex and destroy
    // it after unlocking, as release() and mfwEnable() do.
    std::unique_ptr<EmbedChannel> m_embed;

    // Configuration.
    bool m_initialized = false;
    // While this is empty, nothing is written even with the log enabled, so setLog() and
    // enableLog() can come in either order; logging starts once both have been done.
    std::string m_logDir;
    std::string m_rootCaPath; // the deployment's root CA (setRootCA), trusted beside the system store
    // Kept without the extension: a name of "client" is written to "client.log" and rolls over to
    // "client.log.1".
    std::string m_logName;
    // In bytes, counted with the line about to be written; 0 means that the file grows without
    // rolling over.
    unsigned int m_logMaxSize = 0;
    bool m_logEnabled = false;
    // Covers the size check, the rename and the write together, so two threads cannot roll the
    // file over twice. writeLog() lets go of m_mutex before it takes this one, so the two are not
    // nested there.
    std::mutex m_logMutex;
    // Set by setLocation(), where a null server goes through text() first.
    std::string m_server;
    unsigned int m_port = 0;
    bool m_secure = true; // enableSecure: the server is spoken to over https
    bool m_volumeIndication = false;
    // The same 200 that enableAudioVolumeIndication() puts back for an interval of 0, so the
    // member never holds 0 and a timer cannot be given an empty period.
    int m_volumeIntervalMs = 200;
    bool m_hd = false;
    bool m_highFps = false;
    bool m_mirror = false;
    // What getBandwidth() returns until setBandwidth() is called; the value is then kept as given.
    unsigned int m_bandwidth = 2048;
    // The first index picks the stream and the second the side: [0][1] is remote video and [1][0]
    // is local content. With all four at 0, no stream is on at the start.
    int m_formats[2][2] = {{0, 0}, {0, 0}}; // [video, content][local, remote] pixel format, 0 = off

    // Account.
    Session m_session;
    std::string m_signInServer; // the server of the last sign-in that reached it, which signed-in joins reach
    unsigned int m_signInPort = 0;
    std::string m_guestServer; // the server a guest's join (joinConferenceWithLocation) reached
    unsigned int m_guestPort = 0;
    bool m_tokenExpired = false;
    // The times are on the engine's clock, so a waiting period measured from them follows a test
    // that advances a manual clock.
    std::map<std::string, int64_t> m_codeRequests; // phone -> engine time of the last request
    // username -> transport form of a password changed in this run (the account's own password no longer works)
    std::map<std::string, std::string> m_changedPasswords;
    // username -> failed sign-ins since the account's last success (the server locks an account after five)
    std::map<std::string, int> m_failedSignIns;
    // Starts at 1, which leaves 0 free.
    int m_nextRequestId = 1;
    // Texts of onPeerImageUrl: the receiver may read the pointer after the event, on another thread, so the
    // engine keeps the last ones alive (a deque keeps its elements in place).
    std::deque<std::string> m_peerImageUrls;

    // Call.
    CallState m_call = CallState::Idle;
    // Exists only for the time of a call, so test it before use; release() resets it in the same
    // locked step that sets m_call to Idle.
    std::unique_ptr<Conference> m_conf;
    std::string m_confId;
    std::string m_displayName;
    bool m_isHost = false;
    bool m_anonymous = false;
    int m_svcCallType = 0;        // 1: a person-to-person call
    // Rings independently of m_call, which describes the call one is in; m_incomingP2p belongs to
    // this number and not to the current call.
    std::string m_incomingNumber; // a call or invitation that rings now
    bool m_incomingP2p = false;
    // A delayed step keeps the serial it was scheduled under and compares it when it runs. If it
    // was scheduled in call 3 and call 4 has begun meanwhile, 3 and 4 differ and the step is
    // dropped.
    int m_callSerial = 0; // bumps at each call, so late scripted steps of an old call do nothing
    // Holds a call serial and not a flag, so that an admission meant for an earlier call cannot
    // let the present one in.
    int m_heldSerial = 0; // the call the waiting room holds until the host admits it (0: none)
    bool m_micOn = true;
    bool m_cameraOn = true;
    int m_videoActive = 3;
    bool m_contentSending = false;
    int m_contentSupportedMode = 3;
    zv::engine::ZVConfChatOptions m_chatOptions;
    zv::engine::ZVContentSourceInfo m_contentSource;
    bool m_contentAudio = false;
    // Plain handles that belong to the client: clearing the vector forgets the windows and does
    // not close them. The same holds for the local and content windows below.
    std::vector<void *> m_remoteWindows;
    void *m_localWindow = nullptr;
    void *m_contentWindow = nullptr;
    int m_maxRecvVideo = 25;
    // Together with the size below it limits what is received; 0 must be read as no extra limit
    // and not as no streams.
    int m_recvStreams = 0; // 0: no limit beyond the page
    int m_recvWidth = 640, m_recvHeight = 360;
    uint64_t m_frameTimer = 0;
    uint64_t m_volumeTimer = 0;
    int64_t m_frameNumber = 0;
    // The frame tick's lists and layout plan, kept from tick to tick (engine thread only) so that a steady call
    // allocates nothing per frame: entries are overwritten in place and the plan is remade only when it changes.
    struct TickStream
    {
        // The fields are values and not references into the conference, so the tick can fill the
        // list under the lock and paint from it after unlocking. An entry that is reused keeps the
        // memory of its name string.
        ZV_STREAM_TYPE type = ZV_STREAM_VIDEO;
        bool remote = false;
        int index = 0;
        std::string name;
        uint32_t seed = 0;
        int width = 0, height = 0, format = 0;
        bool mirror = false;
        bool cameraOff = false; // the still picture of a stopped camera
    };
    struct TickWindow
    {
        // The client's window handle, copied for the tick; the entry does not own it.
        void *window = nullptr;
        std::string name;
        uint64_t deviceId = 0;
        uint32_t seed = 0;
        int width = 0, height = 0;
        bool cameraOff = false;
    };
    // The lists must not be touched from an operation on the caller's thread, as no lock protects
    // them. Change the call state under m_mutex instead, and the next tick picks it up.
    std::vector<TickStream> m_tickStreams;
    std::vector<TickWindow> m_tickWindows;
    LayoutPlan m_tickPlan;
    // Tells which state m_tickPlan was made for. Something that influences the plan without
    // changing the revision would leave the tick painting from the old one.
    uint64_t m_tickPlanRevision = 0;
    // Atomic because framesDelivered() reads it from any thread without taking m_mutex.
    std::atomic<int> m_framesDelivered{0};
    // Processor time and not elapsed time, so waiting and sleeping do not add to it.
    std::atomic<int64_t> m_paintingCpuNs{0}; // the frame tick's painting, its thread's processor time

    // Devices.
    DeviceRegistry m_devices;
    bool m_micMeter = false;
    // A point on the engine's clock and not a duration: playing is a comparison with now(), so no
    // event is needed to clear it. The initial -1 lies before any engine time from 0 on.
    int64_t m_audioPlayingUntil = -1;
    std::string m_audioFile;
    int m_beautify = 0, m_brightness = 0;
    // One member holds three cases, so "blur" has to be compared before the text is treated as a
    // path.
    std::string m_virtualBackground; // "", "blur" or a picture path
    std::string m_aiModulePath;
    // Decided once in the constructor, from the environment variable or the library's folder;
    // changing the variable later has no effect on this engine.
    std::string m_lumvexProgram;
    // Local camera frames through lumvex while an effect is on; stopped at release().
    std::unique_ptr<EffectsBridge> m_effects;
    // The line to the meeting pages' server while a signed-in call runs (microphones both ways).
    std::unique_ptr<ServerLink> m_serverLink;
    SubtitleBurner m_subtitle;

    // What the client asked for before or during a call.
    std::vector<int> m_galleryTypes, m_speakerTypes;
    bool m_layoutRequested = false;
    // The page counts from 1, so a first request without a page setting asks for page 1.
    // m_layoutRequested tells these initial values apart from a request that really came.
    int m_reqMode = 0, m_reqMaxType = 0, m_reqPage = 1;
    bool m_preview = false;
    // The current meeting's end on the engine's clock (-1: it has none), and the pending announcement that it nears.
    int64_t m_endsAtMs = -1;
    // Kept so that the pending announcement can be withdrawn when the end moves; otherwise an
    // extension from 5 to 20 minutes would still be followed by the notice for the old end.
    uint64_t m_remainNotice = 0;
    bool m_warmUp = false;   // the current meeting has not begun (warm-up card)
    std::string m_timeRange; // the current meeting's time range, moved on by each extension
    int m_instantSerial = 0;
    // Raw pointers, which the set does not free by itself. Looking a pointer up here before
    // freeing it tells a bitmap of this engine from a foreign one or from one already released.
    std::set<uint8_t *> m_bitmaps;
    struct Thumbnail
    {
        // A copy of the client's source record, so the entry does not depend on the argument it
        // was registered with.
        ZVContentSourceInfo source;
        void *window = nullptr;
        int left = 0, top = 0, maxWidth = 0, maxHeight = 0;
    };
    // The key is the address of the client's structure, so unregistering needs the same pointer
    // again; a copy with equal contents is not found.
    std::map<ZVThumbnail *, Thumbnail> m_thumbnails;
    uint64_t m_thumbnailTimer = 0;
    // Shared ownership lets a capture that is still in use outlive the engine's own reference when
    // sharing stops.
    std::shared_ptr<ShareCapture> m_shareCapture; // engine thread only
    uint64_t m_shareCaptureTimer = 0;
    std::vector<uint8_t> m_sentPicture; // BGRA, guarded by m_mutex
    // The size belongs to the picture above and has to change with it under one lock, or a reader
    // would take the rows apart wrongly. A BGRA picture of 640 by 360 needs 640 * 360 * 4 = 921600
    // bytes.
    int m_sentWidth = 0, m_sentHeight = 0, m_sentPictures = 0;

    // Network test.
    bool m_nettool = false;
    std::string m_netReport;
    std::string m_netTestReport; // set by a test; empty: measured
    // Used with the engine's clock, in milliseconds, so a test with a manual clock need not wait a
    // real second.
    int64_t m_netTestDelayMs = 1000;
    std::string m_netTestServer;

    // Network conditions a scenario scripted for the statistics (zvsdkstatsscript.cpp).
    struct StatsScript
    {
        long long lost = 0;
        float lossRate = 0.0f;
        bool encrypted = true;
        // The test is for a negative value and not for 0, since a scripted delay or jitter of 0 is
        // a valid condition.
        float delay = -1.0f, jitter = -1.0f; // negative: the engine's own
        bool content = false, whiteboard = false;
        // Here too 0 is a real answer, a reported count of none, so only a negative number falls
        // back to the real count. The number may exceed the entries in the record, so do not use
        // it as a loop limit.
        int reportedCount = -1; // the count the engine reports, even beyond its record; negative: the real one
    } m_statsScript;
};

} // namespace zvsim
