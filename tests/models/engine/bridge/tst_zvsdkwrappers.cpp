// Every wrapper of CZVSdkManager against a recording engine: the arguments reach their engine position in
// order, the entry and "done" lines are the documented ones, failures are logged and returned as the wrapper's
// result kind says, and no secret reaches the log.
#include <QtTest>
#include <functional>

#include "enginefixture.h"
#include "models/engine/czvsdkeventobserver.h"
#include "support/logcapture.h"

using namespace zv::engine;
using namespace qv_test;
using zv_app::models::CZVSdkManager;

namespace {

// Every secret the tests hand to a wrapper carries this mark; no log line may.
#define SECRET "S3CRET"
// The preprocessor joins the two literals, so this value is S3CRET-password. The mark also
// survives when a prefix such as "enc0:" is put in front, and one search for the mark therefore
// covers plain and processed secrets alike.
const char kPassword[] = SECRET "-password";
const char kNewPassword[] = SECRET "-new-password";
const char kKey[] = SECRET "-key-0123456789";
const char kIv[] = SECRET "-iv-0123456789ab";
const char kToken[] = SECRET "-token";
const char kCode[] = SECRET "-code";
const char kEncrypted[] = SECRET "-encrypted";
const char kSecretId[] = SECRET "-secret-id";
const char kSignature[] = SECRET "-signature";

// Builds the qualified name that a wrapper's log lines start with. The expected texts in the table
// are this prefix followed by the part that belongs to the wrapper, so a renamed class or
// namespace is changed here once.
QString fn(const char *name)
{
    return QStringLiteral("zv_app::models::CZVSdkManager::") + QLatin1String(name);
}

// Expected text arguments are held as bytes, not as QString, so the comparison is made on exactly
// what a const char pointer would deliver, including the bytes of non-ASCII names.
QVariant text(const char *s)
{
    return QVariant(QByteArray(s));
}

// A pointer argument is expected as its numeric address. The comparison therefore shows that the
// same buffer was handed on and says nothing about what the buffer holds.
QVariant ptr(const void *p)
{
    return QVariant::fromValue(quintptr(p));
}

// Gives the text QDebug prints for an address that is known only at run time, for use in an
// expected log line.
QString ptrText(const void *p)
{
    QString s;
    // The unnamed QDebug is destroyed at the end of this statement, which puts the complete text
    // into s before the return. nospace() keeps QDebug from adding a blank after the address.
    QDebug(&s).nospace() << p;
    return s;
}

// Tells the shared tests how a wrapper reports the engine's code. It selects the branch in
// failureIsLoggedAndReturned, and in passesArgumentsAndLogs it supplies the expected result for Ok
// and None rows that have no okResult.
enum class Kind {
    Ok,        // bool: true on 0; a failure logs "Failed, rst:" and returns false
    Code,      // int: the engine's code; a failure logs "Failed, rst:"
    CodeQuiet, // int: the engine's code, no failure line
    None,      // nothing returned; the engine's code is ignored
    Quiet,     // value, record or text: the engine's code is ignored
};

// One table row, used both for the success run and for the run in which the engine fails. It is
// filled as an aggregate in member order; done and okResult have initializers, so a row may end
// after kind. A new member without an initializer has to be placed with that in mind.
struct Case
{
    // Serves as the test row's name and as the source of the log prefix. What follows the first
    // blank only tells rows apart: "loginWithLocation encrypted" still expects lines of
    // loginWithLocation.
    const char *name;
    // Hides the differing signatures behind one type. The lambda supplies the arguments and wraps
    // the result in a QVariant; for a wrapper without a result it returns an invalid one.
    std::function<QVariant(CZVSdkManager *)> call;
    // Compared as a whole, so an additional, absent or reordered engine call fails the row. The
    // last entry is also the position made to fail in the failure run, which makes the order here
    // matter twice: for 15, 15, 103 it is 103 that fails.
    QList<int> positions;  // engine positions, in call order
    QVariantList lastArgs; // the arguments of the last call; unchecked when empty
    // Compared in full with the first captured line, blanks included. Double blanks and odd
    // punctuation in the table are therefore part of the expectation and must not be tidied.
    QString entry;         // the entry line; none when empty
    Kind kind;
    // The value "-" is stronger than "not checked": the success run then requires that no captured
    // line contains " done" at all.
    QString done = QString();       // the closing line; "<name> done" when empty, none when "-"
    // When valid, it takes precedence over what kind implies. A Quiet row without it leaves the
    // returned value unchecked, as in the getMicVolume row, where the closing line shows the value
    // instead.
    QVariant okResult = QVariant(); // what the wrapper returns when the engine returns 0 (checked when valid)
};

// Static buffers and records handed to wrappers whose arguments are pointers.
char g_graphic[64];
// Made-up handles. The row that uses them compares the address of the array and the count 3, not
// the three elements.
void *g_windows[3] = {reinterpret_cast<void *>(0x11), reinterpret_cast<void *>(0x12), reinterpret_cast<void *>(0x13)};
// The values do show up here: the setLayoutCapacity row expects "types: (1, 2, 3)" in its entry
// line, so values and order must stay in step with that text.
const int g_types[3] = {1, 2, 3};
// The release row expects this record to log as "0x0 0 0" although the same record goes to
// getContentSourceBitmap in an earlier row, so it has to keep its initial values throughout the
// run.
ZVBitmap g_bitmap;
// Needs static storage: its address is written into an expected text when the table is built, and
// the same address has to be passed when the lambda runs later.
ZVThumbnail g_thumbnail;
// Shared by the success run and the failure run of the getUserInfo row, which look at the lines
// and the result but not at the contents. The contents are covered by userInfoIsLoggedWithoutToken
// with a record of its own.
ZVUserInfo g_user;

// Returns a fresh record on each call, so a test may alter its copy. The window id and the ratio
// flag are not set here and are expected in the log as 0x0 and false.
ZVContentSourceInfo source()
{
    ZVContentSourceInfo s;
    s.type = 1;
    copyText(s.windowTitle, "Editor");
    s.captureX = 10;
    s.captureY = 20;
    s.captureSize.width = 640;
    s.captureSize.height = 480;
    s.valid = true;
    return s;
}

// The log text of the record built by source(), field by field. The two belong together: a change
// of captureX from 10 there needs the same change here, or the content sharing rows fail.
const QString kSourceLog = "type: 1 , windowTitle: Editor , windowId 0x0 , keepRatio: false , captureX: 10 , "
                           "captureY: 20 , captureSize: 640 480 , valid: true";

// Builds the whole table anew on each call. The data function stores just the row number and the
// test looks it up in a second table, so the content and order may not vary between calls.
// Expected values starting with "enc0:", "enc1:" or "enc2:" are what the recording engine answers
// at position 15, with the requested type in the prefix: encryptPassword with type 2 gives "enc2:"
// and then the password.
QList<Case> cases()
{
    using M = CZVSdkManager;
    // These helpers state the type of an expected argument, where a bare literal would leave it to
    // overload resolution: U(443) holds an unsigned int, I(3) an int.
    auto B = [](bool b) { return QVariant(b); };
    auto I = [](int i) { return QVariant(i); };
    auto U = [](unsigned int u) { return QVariant(u); };
    // Has characters outside ASCII so that the conversion to UTF-8 is really exercised. Its 7
    // characters become 10 bytes: 2 for the first letter, 4 for "lice", 1 for the blank and 3 for
    // the last character. The setInConfDisplayName row expects 10 as the length, the count of
    // bytes and not of characters.
    const QString utf8Name = QString::fromUtf8("Ålice 李");
    return {
        // Start-up configuration and embedding channel.
        {"setLog",
         [](M *m) {
             // The wrapper has no result, so the lambda returns an invalid QVariant. The success
             // run tests exactly this for Kind::None; the other lambdas around void wrappers
             // follow the same pattern.
             m->setLog(1, "/logs", "app", 31457280u);
             return QVariant();
         },
         {0},
         {I(1), text("/logs"), text("app"), U(31457280u)},
         fn("setLog") + " level: 1 , log_path: /logs , log_file_name: app , :max_file_size 31457280",
         Kind::None},
        {"enableLog",
         [](M *m) {
             m->enableLog(true);
             return QVariant();
         },
         {2},
         {B(true)},
         fn("enableLog") + " enable: true",
         Kind::None},
        {"initialize",
         [](M *m) { return QVariant(m->initialize("/cfg", "config.ini")); },
         {4},
         {text("/cfg"), text("config.ini")},
         fn("initialize") + " config_path: /cfg , config_file_name: config.ini",
         Kind::Code,
         QString(),
         I(0)},
        {"setRootCA",
         [](M *m) { return QVariant(m->setRootCA("/ca.pem")); },
         {5},
         {text("/ca.pem")},
         fn("setRootCA") + " root_ca_path: /ca.pem",
         Kind::Ok},
        {"setCustomizedImage",
         [](M *m) { return QVariant(m->setCustomizedImage("/img.png", 3)); },
         {7},
         {text("/img.png"), I(3)},
         fn("setCustomizedImage") + " image_path: /img.png , type: 3",
         Kind::Ok},
        {"enableWhiteBoard",
         [](M *m) { return QVariant(m->enableWhiteBoard(true)); },
         {8},
         {B(true)},
         fn("enableWhiteBoard") + " true",
         Kind::Ok},
        {"enableWhiteBoardMode",
         [](M *m) { return QVariant(m->enableWhiteBoardMode(2)); },
         {9},
         {I(2)},
         fn("enableWhiteBoardMode") + " 2",
         Kind::Ok},
        {"setUserAgent",
         [](M *m) { return QVariant(m->setUserAgent("Zelvio", "2.0.0.53")); },
         {10},
         {text("Zelvio"), text("2.0.0.53")},
         fn("setUserAgent") + " company: Zelvio , version: 2.0.0.53",
         Kind::Ok},
        {"enableSecure",
         [](M *m) { return QVariant(m->enableSecure(true)); },
         {13},
         {B(true)},
         fn("enableSecure") + " true",
         Kind::Ok},
        {"setPlatform",
         [](M *m) {
             m->setPlatform("linux");
             return QVariant();
         },
         {19},
         {text("linux")},
         fn("setPlatform") + " type: linux",
         Kind::None},
        {"addAppCapability",
         [](M *m) {
             m->addAppCapability(1);
             return QVariant();
         },
         {20},
         {I(1)},
         fn("addAppCapability") + " cap: 1",
         Kind::None},
        {"setLocate",
         [](M *m) {
             m->setLocate(1);
             return QVariant();
         },
         {21},
         {I(1)},
         fn("setLocate") + " locate: 1",
         Kind::None},
        {"setDeviceName",
         [](M *m) {
             m->setDeviceName("host-1");
             return QVariant();
         },
         {22},
         {text("host-1")},
         fn("setDeviceName") + " host-1",
         Kind::None},
        {"enableSIP",
         [](M *m) { return QVariant(m->enableSIP(false)); },
         {40},
         {B(false)},
         fn("enableSIP") + " false",
         Kind::Ok},
        {"setSignalPort",
         [](M *m) { return QVariant(m->setSignalPort(1, 2, 0)); },
         {67},
         {I(1), I(2), I(0)},
         fn("setSignalPort") + " type: 1 , protocol: 2 , port: 0",
         Kind::Code,
         QString(),
         I(0)},
        {"enableAudioVolumeIndication",
         [](M *m) { return QVariant(m->enableAudioVolumeIndication(true, 200)); },
         {157},
         {B(true), I(200)},
         fn("enableAudioVolumeIndication") + " is_remote:  true , interval_ms: 200",
         Kind::Ok},
        {"mfwEnable",
         [](M *m) { return QVariant(m->mfwEnable(true, 9000, 0)); },
         {256},
         {B(true), I(9000), I(0)},
         fn("mfwEnable") + " enable:  true , listen_port: 9000 , use_ssl 0",
         Kind::Ok},
        {"mfwSendMsg",
         [](M *m) { return QVariant(m->mfwSendMsg("{\"method\":\"joinMeeting\",\"code\":-6}")); },
         {257},
         {text("{\"method\":\"joinMeeting\",\"code\":-6}")},
         fn("mfwSendMsg") + " {\"method\":\"joinMeeting\",\"code\":-6}",
         Kind::Ok},
        {"setLocation",
         [](M *m) { return QVariant(m->setLocation("srv.example", 443)); },
         {284},
         {text("srv.example"), U(443)},
         fn("setLocation") + " server: srv.example , port: 443",
         Kind::Ok},

        // Login and account.
        {"encryptPassword",
         [](M *m) { return QVariant(QByteArray::fromStdString(m->encryptPassword(2, kPassword, kKey))); },
         {15},
         {},
         fn("encryptPassword") + " type: 2 , key: (present)",
         Kind::Quiet,
         QString(),
         QVariant(QByteArray("enc2:") + kPassword)},
        {"descryptPassword",
         [](M *m) { return QVariant(QByteArray::fromStdString(m->descryptPassword(1, kEncrypted, kKey, kIv))); },
         {16},
         {},
         fn("descryptPassword") + " type: 1 , key: (present) , iv: (present)",
         Kind::Quiet,
         QString(),
         QVariant(QByteArray("plain-from-engine"))},
        {"loginWithLocation",
         [](M *m) { return QVariant(m->loginWithLocation("srv", 443, "alice", kPassword, false)); },
         {15, 286},
         {text("srv"), U(443), text("alice"), QVariant(QByteArray("enc0:") + kPassword)},
         fn("loginWithLocation") + " location_server: srv , port: 443 , username: alice",
         Kind::Ok},
        {"loginWithLocation encrypted",
         [](M *m) { return QVariant(m->loginWithLocation("srv", 443, "alice", kEncrypted, true)); },
         {286},
         {text("srv"), U(443), text("alice"), text(kEncrypted)},
         fn("loginWithLocation") + " location_server: srv , port: 443 , username: alice",
         Kind::Ok},
        {"loginWithDomain",
         [](M *m) { return QVariant(m->loginWithDomain("srv", 443, "alice", "corp", kPassword)); },
         {15, 290},
         {text("srv"), U(443), text("alice"), text("corp"), QVariant(QByteArray("enc1:") + kPassword)},
         fn("loginWithDomain") + " location_server: srv , port: 443 , username: alice , domain: corp",
         Kind::Ok},
        {"loginWithPhoneNumber",
         [](M *m) { return QVariant(m->loginWithPhoneNumber("srv", 443, "13800000000", kCode, "req-1")); },
         {287},
         {text("srv"), U(443), text("13800000000"), text(kCode), text("req-1")},
         fn("loginWithPhoneNumber") + " location_server: srv , port: 443 , phone_number: 13800000000 , "
                                      "verification_code: (present) , authcode_requestId: req-1",
         Kind::Ok},
        {"loginWithSession",
         [](M *m) { return QVariant(m->loginWithSession("srv", 443, "alice", kToken)); },
         {288},
         {text("srv"), U(443), text("alice"), text(kToken)},
         fn("loginWithSession") + " location_server: srv , port: 443 , account: alice , token: (present)",
         Kind::Ok},
        {"loginWithThirdParty",
         [](M *m) { return QVariant(m->loginWithThirdParty("srv", 443, "wechat", "app1", kCode)); },
         {291},
         {text("srv"), U(443), text("wechat"), text("app1"), text(kCode)},
         fn("loginWithThirdParty") + " location_server: srv , port: 443 , thirdPartyName: wechat , appId: app1 , "
                                     "authorizationCode: (present)",
         Kind::Ok},
        {"loginWithThirdPartyAccount",
         [](M *m) { return QVariant(m->loginWithThirdPartyAccount("srv", 443, "iam", "app1", "alice", kEncrypted)); },
         {292},
         {text("srv"), U(443), text("iam"), text("app1"), text("alice"), text(kEncrypted)},
         fn("loginWithThirdPartyAccount") + " location_server: srv , port: 443 , thirdPartyName: iam , appId: app1 , "
                                            "username: alice",
         Kind::Ok},
        {"loginWithTwoFactorAuthCode",
         [](M *m) { return QVariant(m->loginWithTwoFactorAuthCode(kCode, "sms", 1)); },
         {293},
         {text(kCode), text("sms"), I(1)},
         fn("loginWithTwoFactorAuthCode") + " authorization_code: (present) , verification_type: sms , index: 1",
         Kind::Ok},
        {"getVerificationCode",
         [](M *m) { return QVariant(QByteArray::fromStdString(m->getVerificationCode("srv", 443, "13800000000"))); },
         {281},
         {},
         fn("getVerificationCode") + " location_server: srv , port: 443 , phone_number: 13800000000",
         Kind::Quiet,
         QString(),
         QVariant(QByteArray("req-42"))},
        {"getTwoFactorAuthCode",
         [](M *m) { return QVariant(m->getTwoFactorAuthCode("sms", 2)); },
         {282},
         {text("sms"), I(2)},
         fn("getTwoFactorAuthCode") + " verification_type: sms , index: 2",
         Kind::Ok},
        {"getTwoFactorGraphicAuthCode",
         [](M *m) { return QVariant(m->getTwoFactorGraphicAuthCode("graphic", g_graphic, sizeof(g_graphic))); },
         {283},
         {text("graphic"), ptr(g_graphic), U(sizeof(g_graphic))},
         fn("getTwoFactorGraphicAuthCode") + " verification_type: graphic , size: 64",
         Kind::Ok},
        {"getThirdPartyAuthorizationUrl",
         [](M *m) {
             // The text comes from outText[345], which init() fills, and the wrapper hands it back
             // as std::string. Turning it into QByteArray allows a byte comparison with the
             // expected value in the table.
             return QVariant(QByteArray::fromStdString(m->getThirdPartyAuthorizationUrl("srv", 443, "varnok")));
         },
         {345},
         {},
         fn("getThirdPartyAuthorizationUrl") + " server:  srv , port:  443 , thirdPartyName:  varnok",
         Kind::Quiet,
         QString(),
         QVariant(QByteArray("https://auth.example/varnok"))},
        {"isThirdPartyAccountRelevanced",
         [](M *m) { return QVariant(m->isThirdPartyAccountRelevanced("varnok")); },
         {343},
         {text("varnok")},
         fn("isThirdPartyAccountRelevanced") + " thirdPartyName:  varnok",
         Kind::Quiet,
         fn("isThirdPartyAccountRelevanced") + " done: false",
         B(false)},
        {"thirdPartyAccountRelevance",
         [](M *m) { return QVariant(m->thirdPartyAccountRelevance("varnok", "app1", kCode)); },
         {341},
         {text("varnok"), text("app1"), text(kCode)},
         fn("thirdPartyAccountRelevance") + " thirdPartyName:  varnok , appId:  app1 , authorizationCode (present)",
         Kind::Ok},
        {"logout", [](M *m) { return QVariant(m->logout()); }, {294}, {}, fn("logout"), Kind::Ok},
        {"changePassword",
         [](M *m) { return QVariant(m->changePassword(kPassword, kNewPassword)); },
         {15, 15, 103},
         {QVariant(QByteArray("enc0:") + kPassword), QVariant(QByteArray("enc0:") + kNewPassword)},
         fn("changePassword"),
         Kind::Ok},
        {"changePasswordAES",
         [](M *m) { return QVariant(m->changePasswordAES(kPassword, kNewPassword)); },
         {15, 15, 103},
         {QVariant(QByteArray("enc1:") + kPassword), QVariant(QByteArray("enc1:") + kNewPassword)},
         fn("changePasswordAES"),
         Kind::Ok},
        {"updateLoginPassword sso",
         [](M *m) { return QVariant(m->updateLoginPassword(kPassword, true)); },
         {15, 104},
         {QVariant(QByteArray("enc1:") + kPassword)},
         fn("updateLoginPassword") + " bIsSso: true",
         Kind::Ok},
        {"updateLoginPassword",
         [](M *m) { return QVariant(m->updateLoginPassword(kPassword, false)); },
         {15, 104},
         {QVariant(QByteArray("enc0:") + kPassword)},
         fn("updateLoginPassword") + " bIsSso: false",
         Kind::Ok},
        {"validatePassword",
         [](M *m) { return QVariant(m->validatePassword(kPassword)); },
         {101},
         {text(kPassword)},
         fn("validatePassword") + " (present)",
         Kind::CodeQuiet,
         QString(),
         I(0)},
        {"getPasswordPolicy",
         [](M *m) {
             // The returned policy is dropped here. The row thus covers the engine position and
             // the log lines, and leaves the contents of the record unchecked.
             m->getPasswordPolicy();
             return QVariant();
         },
         {102},
         {},
         fn("getPasswordPolicy"),
         Kind::Quiet},
        {"getUserInfo",
         [](M *m) { return QVariant(m->getUserInfo(g_user)); },
         {106},
         {},
         fn("getUserInfo"),
         Kind::Ok,
         "-"},
        {"getDisplayName",
         [](M *m) { return QVariant(QByteArray::fromStdString(m->getDisplayName())); },
         {108},
         {},
         fn("getDisplayName"),
         Kind::Quiet,
         fn("getDisplayName") + " done: Alice",
         QVariant(QByteArray("Alice"))},
        {"changeDisplayName",
         [utf8Name](M *m) { return QVariant(m->changeDisplayName(utf8Name)); },
         {105},
         {QVariant(utf8Name.toUtf8())},
         fn("changeDisplayName") + " " + utf8Name,
         Kind::Ok},
        {"downloadUserImage",
         [](M *m) { return QVariant(m->downloadUserImage("/tmp/u.png")); },
         {99},
         {text("/tmp/u.png")},
         fn("downloadUserImage") + " /tmp/u.png",
         Kind::Ok},
        {"uploadUserImage",
         [](M *m) { return QVariant(m->uploadUserImage("/tmp/v.png")); },
         {100},
         {text("/tmp/v.png")},
         fn("uploadUserImage") + " /tmp/v.png",
         Kind::Ok},
        {"getServerListEx",
         [](M *m) { return QVariant(m->getServerListEx("srv", 443, 1)); },
         {33},
         {text("srv"), U(443), I(1)},
         fn("getServerListEx") + " location_server:  srv , port:  443 , type 1",
         Kind::Ok},

        // Conference control.
        {"joinConference",
         [utf8Name](M *m) { return QVariant(m->joinConference("123456", 1, utf8Name, kPassword, 0)); },
         {302},
         {text("123456"), I(1), QVariant(utf8Name.toUtf8()), QVariant(), text(kPassword), I(0)},
         fn("joinConference") + " conference_name: 123456 , name_type: 1 , qstrDisplayName: " + utf8Name + " , type: 0",
         Kind::Ok},
        {"joinConferenceWithLocation",
         [](M *m) { return QVariant(m->joinConferenceWithLocation("srv", 443, "123456", 2, "Bob", kPassword)); },
         {303},
         {text("srv"), U(443), text("123456"), I(2), text("Bob"), QVariant(), text(kPassword)},
         fn("joinConferenceWithLocation") + " location_server: srv , port 443 , conference_name: 123456 , "
                                            "name_type: 2 , qstrDisplayName: Bob",
         Kind::Ok},
        {"launchConference",
         [](M *m) { return QVariant(m->launchConference("", 1, "Alice", "", kPassword, 2, "Weekly")); },
         {304},
         {text(""), I(1), text("Alice"), text(""), text(kPassword), I(2), text("Weekly")},
         fn("launchConference") + " conference_name:  , name_type 1 , display_name Alice , universal_id  , type 2 , "
                                  "conference_title Weekly",
         Kind::Ok},
        {"leaveConference",
         [](M *m) { return QVariant(m->leaveConference()); },
         {306},
         {},
         fn("leaveConference"),
         Kind::Ok},
        {"terminateConference",
         [](M *m) { return QVariant(m->terminateConference()); },
         {305},
         {},
         fn("terminateConference"),
         Kind::Ok},
        {"declineIncommingCall",
         [](M *m) { return QVariant(m->declineIncommingCall("call-1")); },
         {308},
         {text("call-1")},
         fn("declineIncommingCall") + " call-1",
         Kind::Ok},
        {"prolongConference",
         [](M *m) { return QVariant(m->prolongConference(30)); },
         {307},
         {I(30)},
         fn("prolongConference") + " minutes:  30",
         Kind::Ok},
        {"isConferenceHoster",
         [](M *m) { return QVariant(m->isConferenceHoster()); },
         {318},
         {},
         fn("isConferenceHoster"),
         Kind::Quiet,
         fn("isConferenceHoster") + " done: false",
         B(false)},
        {"requestConferenceHoster",
         [](M *m) { return QVariant(m->requestConferenceHoster(true)); },
         {336},
         {B(true)},
         fn("requestConferenceHoster") + " true",
         Kind::Ok},
        {"requestRemoteUnmute",
         [](M *m) { return QVariant(m->requestRemoteUnmute(true)); },
         {122},
         {B(true)},
         fn("requestRemoteUnmute") + " true",
         Kind::Ok},
        {"setInConfDisplayName",
         [utf8Name](M *m) { return QVariant(m->setInConfDisplayName(utf8Name)); },
         {310},
         {QVariant(utf8Name.toUtf8()), I(utf8Name.toUtf8().size())},
         fn("setInConfDisplayName") + " " + utf8Name,
         Kind::Ok},
        {"getInConfChatOptions",
         [](M *m) { return QVariant(m->getInConfChatOptions().range); },
         {323},
         {},
         fn("getInConfChatOptions"),
         Kind::Quiet,
         fn("getInConfChatOptions") + " range:  1",
         I(1)},
        {"setInConfChatOptions",
         [](M *m) {
             // The expected entry line ends after the range. As that line is compared in full,
             // logging subRange as well would fail the row.
             ZVConfChatOptions o;
             o.range = 2;
             o.subRange = 1;
             return QVariant(m->setInConfChatOptions(o));
         },
         {338},
         {},
         fn("setInConfChatOptions") + " range:  2",
         Kind::Ok},
        {"attendanceCheckIn",
         [](M *m) { return QVariant(m->attendanceCheckIn("att-1")); },
         {340},
         {text("att-1")},
         fn("attendanceCheckIn") + " attendanceId:  att-1",
         Kind::Ok},
        {"configureFaceCheck",
         [](M *m) {
             // The secret id and the signature must reach the engine unchanged, which lastArgs
             // verifies, while the entry line may show just "(present)" for them. Both sides are
             // checked in the same run.
             return QVariant(
                 m->configureFaceCheck("face.example", 8443, kSecretId, kSignature, "task-1", "org-1", true));
         },
         {261},
         {text("face.example"), I(8443), text(kSecretId), text(kSignature), text("task-1"), text("org-1"), B(true)},
         fn("configureFaceCheck") +
             " host:  face.example , port:  8443 , sercretId:  (present) , signature:  (present) "
             ", taskId:  task-1 , orgId:  org-1 , enable:  true",
         Kind::Ok},
        {"getConferenceSharingInfo",
         [](M *m) {
             // An output record that the row does not inspect afterwards; what counts here is the
             // position, the lines and the returned flag.
             ZVConferenceSharingInfo info;
             return QVariant(m->getConferenceSharingInfo(info));
         },
         {135},
         {},
         fn("getConferenceSharingInfo"),
         Kind::Ok},
        {"setSubtitle",
         [](M *m) {
             ZVSubtitle s;
             s.enable = true;
             return QVariant(m->setSubtitle(s));
         },
         {163},
         {},
         fn("setSubtitle") + " enable: true",
         Kind::Ok},
        {"setUserImage",
         [](M *m) { return QVariant(m->setUserImage("/bg.png", "/u.png")); },
         {6},
         {text("/bg.png"), text("/u.png")},
         fn("setUserImage") + " background_file_path: /bg.png , user_image_path: /u.png",
         Kind::Ok},

        // Devices and media.
        {"getDevices",
         [](M *m) { return QVariant(int(m->getDevices(ZV_DEVICE_CAMERA).size())); },
         {43},
         {I(2)},
         fn("getDevices") + " type: 2",
         Kind::Quiet,
         QString(),
         I(0)},
        {"getDevice",
         [](M *m) { return QVariant(m->getDevice(ZV_DEVICE_CAMERA).id); },
         {44},
         {},
         fn("getDevice") + " type: 2",
         Kind::Quiet,
         QString(),
         I(-1)},
        {"setDevice",
         [](M *m) {
             // The id is expected as U(5), an unsigned int, because the device type and the id are
             // recorded with different types at this position.
             m->setDevice(ZV_DEVICE_CAMERA, 5);
             return QVariant();
         },
         {45},
         {I(2), U(5)},
         fn("setDevice") + " type: 2 , id: 5",
         Kind::None},
        {"enableCamera",
         [](M *m) { return QVariant(m->enableCamera(true)); },
         {116},
         {B(true)},
         fn("enableCamera") + " true",
         Kind::Ok},
        {"cameraEnabled",
         [](M *m) { return QVariant(m->cameraEnabled()); },
         {115},
         {},
         fn("cameraEnabled"),
         Kind::Quiet,
         fn("cameraEnabled") + " done: false",
         B(false)},
        {"enableMic",
         [](M *m) { return QVariant(m->enableMic(false)); },
         {119},
         {B(false)},
         fn("enableMic") + " false",
         Kind::Ok},
        {"micEnabled",
         [](M *m) { return QVariant(m->micEnabled()); },
         {118},
         {},
         fn("micEnabled"),
         Kind::Quiet,
         fn("micEnabled") + " done: false",
         B(false)},
        {"enableMicMeter",
         [](M *m) { return QVariant(m->enableMicMeter(true)); },
         {46},
         {B(true)},
         fn("enableMicMeter") + " true",
         Kind::Ok},
        {"getMicVolume",
         [](M *m) { return QVariant(m->getMicVolume()); },
         {49},
         {},
         fn("getMicVolume"),
         Kind::Quiet,
         fn("getMicVolume") + " done: 0"},
        {"getVolume",
         [](M *m) { return QVariant(m->getVolume(ZV_DEVICE_SPEAKER).volume); },
         {61},
         {I(1)},
         fn("getVolume"),
         Kind::Quiet,
         fn("getVolume") + " mute, volume: 1 0.25",
         QVariant(0.25f)},
        {"setVolume",
         [](M *m) {
             // The entry line's "1 1 0.5" is made up of the speaker type, recorded as 1 in the
             // getVolume row, the mute flag and the level. A level such as 0.5 has an exact binary
             // form and prints without rounding digits.
             ZVVolume v;
             v.mute = 1;
             v.volume = 0.5f;
             return QVariant(m->setVolume(ZV_DEVICE_SPEAKER, v));
         },
         {62},
         {},
         fn("setVolume") + " 1 1 0.5",
         Kind::Ok},
        {"getVolumeGain",
         [](M *m) { return QVariant(m->getVolumeGain(ZV_DEVICE_MICROPHONE)); },
         {63},
         {I(0)},
         fn("getVolumeGain"),
         Kind::Quiet,
         fn("getVolumeGain") + " done, gaindb: 0"},
        {"setVolumeGain",
         [](M *m) { return QVariant(m->setVolumeGain(ZV_DEVICE_MICROPHONE, 3.5f)); },
         {64},
         {I(0), QVariant(3.5f)},
         fn("setVolumeGain") + " type: 0 , gaindb: 3.5",
         Kind::Ok},
        {"enablePreview",
         [](M *m) { return QVariant(m->enablePreview(false)); },
         {113},
         {B(false)},
         fn("enablePreview") + " false",
         Kind::Ok},
        {"enableHD",
         [](M *m) { return QVariant(m->enableHD(true)); },
         {125},
         {B(true)},
         fn("enableHD") + " true",
         Kind::Ok},
        {"enableHighFPS",
         [](M *m) { return QVariant(m->enableHighFPS(true)); },
         {124},
         {B(true)},
         fn("enableHighFPS") + " true",
         Kind::Ok},
        {"enableHardDecoder",
         [](M *m) { return QVariant(m->enableHardDecoder(true)); },
         {194, 194, 194, 194, 194, 194},
         {I(3), I(2), I(2)},
         fn("enableHardDecoder") + " enable: true",
         Kind::Ok},
        {"enableHardEncoder",
         [](M *m) { return QVariant(m->enableHardEncoder(false)); },
         {198, 198, 198, 198, 198, 198},
         {I(3), I(2), I(1)},
         fn("enableHardEncoder") + " enable: false",
         Kind::Ok},
        {"setBandwidth",
         [](M *m) { return QVariant(m->setBandwidth(2048)); },
         {25},
         {U(2048)},
         fn("setBandwidth") + " 2048",
         Kind::Ok},
        {"getBandwidth",
         [](M *m) { return QVariant(m->getBandwidth()); },
         {26},
         {},
         fn("getBandwidth"),
         Kind::Quiet,
         fn("getBandwidth") + " done: 0"},
        {"enableHowlingSuppression",
         [](M *m) { return QVariant(m->enableHowlingSuppression(true)); },
         {149},
         {B(true)},
         fn("enableHowlingSuppression") + " true",
         Kind::Ok},
        {"setNoiseSuppressionLevel",
         [](M *m) { return QVariant(m->setNoiseSuppressionLevel(2)); },
         {138},
         {I(2)},
         fn("setNoiseSuppressionLevel") + " level:  2",
         Kind::Ok},
        {"enableDeviceAudioBuildInProcess",
         [](M *m) { return QVariant(m->enableDeviceAudioBuildInProcess(1)); },
         {146},
         {I(1)},
         fn("enableDeviceAudioBuildInProcess") + " mode:  1",
         Kind::Ok},
        {"setAudioEncoderDefaultRedundancy",
         [](M *m) { return QVariant(m->setAudioEncoderDefaultRedundancy(5)); },
         {147},
         {I(5)},
         fn("setAudioEncoderDefaultRedundancy") + " mode:  5",
         Kind::Ok},
        {"setAudioFile",
         [](M *m) { return QVariant(m->setAudioFile("resources/sounds/ringtone.wav")); },
         {48},
         {text("resources/sounds/ringtone.wav")},
         fn("setAudioFile") + " resources/sounds/ringtone.wav",
         Kind::Ok},
        {"startAudioPlay",
         [](M *m) { return QVariant(m->startAudioPlay(1)); },
         {50},
         {I(1)},
         fn("startAudioPlay"),
         Kind::Ok},
        {"stopAudioPlay", [](M *m) { return QVariant(m->stopAudioPlay()); }, {51}, {}, fn("stopAudioPlay"), Kind::Ok},
        {"isAudioPlaying",
         [](M *m) { return QVariant(m->isAudioPlaying()); },
         {52},
         {},
         fn("isAudioPlaying"),
         Kind::Quiet,
         fn("isAudioPlaying") + " done false",
         B(false)},
        {"setBeautifyFace",
         [](M *m) { return QVariant(m->setBeautifyFace(3)); },
         {166},
         {I(3)},
         fn("setBeautifyFace"),
         Kind::Ok},
        {"getBeautifyFace",
         [](M *m) { return QVariant(m->getBeautifyFace()); },
         {167},
         {},
         fn("getBeautifyFace"),
         Kind::Quiet,
         fn("getBeautifyFace") + " done: 0",
         I(0)},
        {"setEnhanceBrightness",
         [](M *m) { return QVariant(m->setEnhanceBrightness(4)); },
         {164},
         {I(4)},
         fn("setEnhanceBrightness"),
         Kind::Ok},
        {"getEnhanceBrightness",
         [](M *m) { return QVariant(m->getEnhanceBrightness()); },
         {165},
         {},
         fn("getEnhanceBrightness"),
         Kind::Quiet,
         fn("getEnhanceBrightness") + " done: 0",
         I(0)},
        {"enableVirtualBackground",
         [](M *m) { return QVariant(m->enableVirtualBackground("blur")); },
         {170},
         {text("blur")},
         fn("enableVirtualBackground") + " imagePath:  blur",
         Kind::Ok,
         fn("enableVirtualBackground") + " done: true"},
        {"initVirtualBackground",
         [](M *m) {
             // This wrapper is expected to make no engine call, hence the empty positions list.
             // The row still checks the result and both lines; the failure run skips it because
             // there is no code to set.
             return QVariant(
                 m->initVirtualBackground("/bg.png", "/m/dnc_sinet.mnn", "/m/ocv_fd_uint8.pb", "/m/ocv_fd.pbtxt"));
         },
         {},
         {},
         fn("initVirtualBackground") + " imagePath:  /bg.png dnc_sinet.mnn /m/dnc_sinet.mnn ocv_fd_uint8.pb "
                                       "/m/ocv_fd_uint8.pb ocv_fd.pbtxt /m/ocv_fd.pbtxt",
         Kind::Quiet,
         fn("initVirtualBackground") + " done: true",
         B(true)},
        {"loadAIModule",
         [](M *m) { return QVariant(m->loadAIModule("/m/seg.so")); },
         {169},
         {text("/m/seg.so")},
         fn("loadAIModule") + " module_path:  /m/seg.so",
         Kind::Ok},
        {"setLocalVideoRenderMode",
         [](M *m) { return QVariant(m->setLocalVideoRenderMode(0, 1, 0)); },
         {96},
         {I(0), I(1), I(0)},
         fn("setLocalVideoRenderMode") + " renderMode: 0 mirrorMode: 1 , orientation: 0",
         Kind::Ok},

        // Content sharing.
        {"getContentSourceList",
         [](M *m) {
             // The list belongs to the caller, so the lambda has to take the size first and then
             // give the list back. Both wrappers log, which is why the closing line expected for
             // this row is that of releaseContentSourceList and not that of the wrapper under
             // test.
             auto *list = m->getContentSourceList();
             const int size = int(list->size());
             m->releaseContentSourceList(list);
             return QVariant(size);
         },
         {75},
         {},
         fn("getContentSourceList"),
         Kind::Quiet,
         fn("releaseContentSourceList") + " done",
         I(0)},
        {"getContentSourceBitmap",
         [](M *m) { return QVariant(m->getContentSourceBitmap(source(), 1, 200, 100, &g_bitmap)); },
         {78},
         {},
         fn("getContentSourceBitmap") + " info: " + kSourceLog,
         Kind::Ok},
        {"releaseContentSourceBitmap",
         [](M *m) {
             m->releaseContentSourceBitmap(&g_bitmap);
             return QVariant();
         },
         {79},
         {},
         fn("releaseContentSourceBitmap") + " bitmap: 0x0 0 0",
         Kind::None},
        {"registerContentSourceThumbnailContainer",
         [](M *m) {
             // 0x1234 is just a recognisable address with no window behind it. The arguments of
             // this call are compared in contentWrappersPassSourceAndLogBitmap; the row leaves
             // lastArgs empty.
             return QVariant(m->registerContentSourceThumbnailContainer(source(), reinterpret_cast<void *>(0x1234), 5,
                                                                        6, 112, 72, &g_thumbnail));
         },
         {76},
         {},
         fn("registerContentSourceThumbnailContainer") + " info: " + kSourceLog,
         Kind::Ok},
        {"unregisterContentSourceThumbnailContainer",
         [](M *m) { return QVariant(m->unregisterContentSourceThumbnailContainer(&g_thumbnail)); },
         {77},
         {},
         fn("unregisterContentSourceThumbnailContainer") + " thumbnail: " + ptrText(&g_thumbnail),
         Kind::Ok},
        {"setLocalContentSource",
         [](M *m) { return QVariant(m->setLocalContentSource(source())); },
         {80},
         {},
         fn("setLocalContentSource") + " info: " + kSourceLog,
         Kind::Ok},
        {"sendContent", [](M *m) { return QVariant(m->sendContent()); }, {172}, {}, fn("sendContent"), Kind::Ok},
        {"sendWhiteBoard",
         [](M *m) { return QVariant(m->sendWhiteBoard(2)); },
         {173},
         {I(2)},
         fn("sendWhiteBoard"),
         Kind::Ok},
        {"stopContent", [](M *m) { return QVariant(m->stopContent()); }, {175}, {}, fn("stopContent"), Kind::Ok},
        {"pauseContent", [](M *m) { return QVariant(m->pauseContent()); }, {182}, {}, fn("pauseContent"), Kind::Ok},
        {"resumeContent", [](M *m) { return QVariant(m->resumeContent()); }, {183}, {}, fn("resumeContent"), Kind::Ok},
        {"enableContentAudio",
         [](M *m) { return QVariant(m->enableContentAudio(true)); },
         {176},
         {B(true)},
         fn("enableContentAudio") + " true",
         Kind::Ok},
        {"contentAudioEnabled",
         [](M *m) { return QVariant(m->contentAudioEnabled()); },
         {177},
         {},
         fn("contentAudioEnabled"),
         Kind::Quiet,
         fn("contentAudioEnabled") + " done: false",
         B(false)},
        {"enableContentHighFPS",
         [](M *m) { return QVariant(m->enableContentHighFPS(true)); },
         {178},
         {B(true)},
         fn("enableContentHighFPS") + " true",
         Kind::Ok},
        {"setLocalContentWindow",
         [](M *m) { return QVariant(m->setLocalContentWindow(reinterpret_cast<void *>(0x42), 1)); },
         {74},
         {ptr(reinterpret_cast<void *>(0x42)), I(1)},
         fn("setLocalContentWindow") + " id: 0x42 , mode: 1",
         Kind::Ok},

        // Video windows, frames and layout.
        {"setLocalVideoWindow",
         [](M *m) { return QVariant(m->setLocalVideoWindow(reinterpret_cast<void *>(0x10))); },
         {71},
         {ptr(reinterpret_cast<void *>(0x10))},
         fn("setLocalVideoWindow") + " id: 0x10",
         Kind::Ok},
        {"setRemoteVideoWindow",
         [](M *m) { return QVariant(m->setRemoteVideoWindow(g_windows, 3)); },
         {315},
         {ptr(g_windows), U(3)},
         fn("setRemoteVideoWindow") + " size: 3",
         Kind::Ok},
        {"setRemoteContentWindow",
         [](M *m) { return QVariant(m->setRemoteContentWindow(reinterpret_cast<void *>(0x20))); },
         {73},
         {ptr(reinterpret_cast<void *>(0x20))},
         fn("setRemoteContentWindow") + " id: 0x20",
         Kind::Ok},
        {"repaintVideo", [](M *m) { return QVariant(m->repaintVideo()); }, {94}, {}, fn("repaintVideo"), Kind::Ok},
        {"enableBGRA32VideoRender",
         [](M *m) { return QVariant(m->enableBGRA32VideoRender()); },
         {152, 152, 152},
         {I(2), I(1), I(1), I(1), I(1), I(13)},
         fn("enableBGRA32VideoRender"),
         Kind::Ok},
        {"enableYUV420PVideoRender",
         [](M *m) { return QVariant(m->enableYUV420PVideoRender()); },
         {152, 152, 152},
         {I(2), I(1), I(1), I(1), I(1), I(1)},
         fn("enableYUV420PVideoRender"),
         Kind::Ok},
        {"releaseFrame",
         [](M *m) {
             // A default frame is enough for the silence rule: the row has no entry line and "-"
             // as its closing line. Which fields of the frame arrive is covered by
             // releaseFrameIsSilentUnlessItFails.
             ZVFrame f;
             return QVariant(m->releaseFrame(f));
         },
         {153},
         {},
         QString(),
         Kind::Ok,
         "-"},
        {"setLayout",
         [](M *m) {
             ZVLayoutRequest r;
             r.mode = 2;
             r.max_type = 3;
             return QVariant(m->setLayout(r));
         },
         {309},
         {},
         fn("setLayout") + " mode: 2 , max_type: 3",
         Kind::Ok},
        {"setLayoutCapacity",
         [](M *m) { return QVariant(m->setLayoutCapacity(1, g_types, 3)); },
         {297},
         {I(1), ptr(g_types), U(3)},
         fn("setLayoutCapacity") + " mode: 1 , size: 3 , types: (1, 2, 3)",
         Kind::Ok},
        {"setMaxRecvVideo",
         [](M *m) { return QVariant(m->setMaxRecvVideo(9)); },
         {295},
         {U(9)},
         fn("setMaxRecvVideo") + " num: 9",
         Kind::Ok},
        {"setRecvVideoCapacity",
         [](M *m) {
             // Width and height differ, so the expected "1280 720" would also reveal a swap of the
             // two.
             ZVVideoCapacity c;
             c.max_streams = 9;
             c.max_vsize.width = 1280;
             c.max_vsize.height = 720;
             return QVariant(m->setRecvVideoCapacity(c));
         },
         {299},
         {},
         fn("setRecvVideoCapacity") + " max_streams: 9 , max_vsize: 1280 720",
         Kind::Ok},
        {"setPage",
         [](M *m) { return QVariant(m->setPage(2)); },
         {313},
         {I(2)},
         fn("setPage") + " pageNumber: 2",
         Kind::Ok},
        {"setPageSetting",
         [](M *m) {
             // make_unique value-initializes the record, so the fields not set here have defined
             // values. The record is passed by reference and freed when the lambda returns, after
             // the result has been stored.
             auto s = std::make_unique<ZVPageSetting>();
             s->type = 1;
             return QVariant(m->setPageSetting(*s));
         },
         {311},
         {},
         fn("setPageSetting") + " type: 1",
         Kind::Ok},
        {"getPageInfo",
         [](M *m) {
             // Receives whatever the engine writes. The row leaves the contents unchecked and
             // compares the call, the lines and the result.
             ZVPageInfo info;
             return QVariant(m->getPageInfo(info));
         },
         {312},
         {},
         fn("getPageInfo"),
         Kind::Ok},
        {"notifyLayoutIndication",
         [](M *m) { return QVariant(m->notifyLayoutIndication()); },
         {300},
         {},
         fn("notifyLayoutIndication"),
         Kind::Ok},
        {"setVideoActive",
         [](M *m) { return QVariant(m->setVideoActive(3)); },
         {158},
         {I(3)},
         fn("setVideoActive") + " 3",
         Kind::Ok},
        {"videoActive",
         [](M *m) { return QVariant(m->videoActive()); },
         {159},
         {},
         fn("videoActive"),
         Kind::Quiet,
         fn("videoActive") + " done: 0",
         I(0)},

        // Diagnostics, network test and feedback.
        {"getStats",
         [](M *m) {
             // Created on the heap and value-initialized, like the page setting above. It must
             // live until getStats has returned, since the wrapper gets a reference to it.
             auto stats = std::make_unique<ZVStats>();
             return QVariant(m->getStats(*stats));
         },
         {31},
         {},
         fn("getStats"),
         Kind::Ok},
        {"getDiag",
         [](M *m) { return QVariant(m->getDiag().advice); },
         {230},
         {},
         fn("getDiag"),
         Kind::Quiet,
         fn("getDiag") + " done, advice: 0 , adviceParam ",
         I(0)},
        {"getDiagString",
         [](M *m) { return QVariant(QByteArray::fromStdString(m->getDiagString())); },
         {231},
         {},
         fn("getDiagString"),
         Kind::Quiet,
         QString(),
         QVariant(QByteArray("diag text"))},
        {"nettoolInit",
         [](M *m) { return QVariant(m->nettoolInit("127.0.0.1", 5000)); },
         {232},
         {text("127.0.0.1"), I(5000)},
         fn("nettoolInit") + " host_ip:  127.0.0.1 , port:  5000",
         Kind::Ok},
        {"nettoolSetUdpBandwidth",
         [](M *m) { return QVariant(m->nettoolSetUdpBandwidth(512)); },
         {239},
         {U(512)},
         fn("nettoolSetUdpBandwidth") + " bw_k:  512",
         Kind::Ok},
        {"nettoolTestStart",
         [](M *m) { return QVariant(m->nettoolTestStart()); },
         {234},
         {},
         fn("nettoolTestStart"),
         Kind::Ok},
        {"nettoolGetReport",
         [](M *m) { return QVariant(QByteArray::fromStdString(m->nettoolGetReport())); },
         {236},
         {},
         QString(),
         Kind::Quiet,
         fn("nettoolGetReport") + " report: loss 0%",
         QVariant(QByteArray("loss 0%"))},
        {"nettoolunInit", [](M *m) { return QVariant(m->nettoolunInit()); }, {237}, {}, fn("nettoolunInit"), Kind::Ok},
        {"enableCDRReport",
         [](M *m) {
             m->enableCDRReport("https://cdr.example/report");
             return QVariant();
         },
         {222},
         {text("https://cdr.example/report")},
         fn("enableCDRReport") + " https://cdr.example/report",
         Kind::None},
        {"uploadFeedbackFiles",
         [](M *m) {
             // The five texts end up in one record at position 220, so the row has no argument
             // list to compare. How each text is fitted into its field is checked in
             // feedbackTextsAreCutToTheirFields.
             return QVariant(m->uploadFeedbackFiles("/tmp/log.zip", "it froze", "bob@example", "srv", "2.0.0.53"));
         },
         {220},
         {},
         fn("uploadFeedbackFiles") + " path: /tmp/log.zip , content: it froze , contacts: bob@example , address: srv , "
                                     "version: 2.0.0.53",
         Kind::Ok},
    };
}

} // namespace

// Qt Test runs the private slots in order and calls init() and cleanup() around each data row, so
// a forced engine result cannot leak from one row into the next. The first three tests are driven
// by data; the remaining ones, apart from the hard coding test, are single scenarios that a table
// row cannot express.
class TstZVSdkWrappers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test pairs a test with its data function by the _data suffix. Renaming one without the
    // other would leave the test without rows, and QFETCH would then find no value.
    void passesArgumentsAndLogs_data();
    void passesArgumentsAndLogs();
    void failureIsLoggedAndReturned_data();
    void failureIsLoggedAndReturned();
    void failureLineLevel_data();
    void failureLineLevel();

    // From here on the tests go past what the table shows: calls repeated within one wrapper,
    // ownership of lists, the contents of records and partial failures.
    void getDevicesReadsAndReleasesTheList();
    void contentSourceListIsOwnedByTheCaller();
    void contentWrappersPassSourceAndLogBitmap();
    void hardCodingIsTrueOnlyWhenAllSixCallsSucceed_data();
    void hardCodingIsTrueOnlyWhenAllSixCallsSucceed();
    void videoRenderReportsEachFailedStream();
    void releaseFrameIsSilentUnlessItFails();
    void virtualBackgroundSucceedsOnZero();
    void feedbackTextsAreCutToTheirFields();
    void userInfoIsLoggedWithoutToken();

private:
    // The pointer is read again at each use and not cached, because init() sets up the manager and
    // its engine anew for every row.
    RecordingEngine *engine() const { return RecordingFactory::current; }
    CZVSdkManager *manager() const { return CZVSdkManager::instance(); }
};

// Gives every row a fresh manager on top of a recording engine, with known answers in place and an
// empty call list.
void TstZVSdkWrappers::init()
{
    // Has to come before initInstance(), so that the manager obtains the recording engine when it
    // starts.
    RecordingFactory::install();
    CZVSdkManager::initInstance();
    // Fetched after the manager has been created; before that there may be no engine of this row
    // to configure.
    RecordingEngine *e = engine();
    // Drops the calls recorded while the manager started. The tests compare the complete list of
    // positions, so a single leftover call would fail them.
    e->clearCalls();
    // The index is the engine position that answers with this text. Each entry here has a
    // counterpart in the table, for instance position 108 with "Alice" in the getDisplayName row,
    // and both have to be changed together.
    e->outText[16] = "plain-from-engine";
    e->outText[108] = "Alice";
    e->outText[231] = "diag text";
    e->outText[236] = "loss 0%";
    e->outText[281] = "req-42";
    e->outText[345] = "https://auth.example/varnok";
    // Feeds the getVolume row, which expects "mute, volume: 1 0.25" in the log and 0.25f as the
    // result. The fraction is exact in binary, so comparing it for equality is sound.
    e->volume.mute = 1;
    e->volume.volume = 0.25f;
}

// Runs after a row even if it failed. The manager is released first, while the factory that
// supplied its engine is still set, and the factory is removed afterwards.
void TstZVSdkWrappers::cleanup()
{
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstZVSdkWrappers::passesArgumentsAndLogs_data()
{
    // Rows carry an index and not the Case itself, so the struct need not be known to the meta
    // type system.
    QTest::addColumn<int>("row");
    const QList<Case> all = cases();
    // The index given to a row must address the same Case when the test builds the table again.
    // The row name shows up in the test output, which is why variants of one wrapper have a
    // suffix.
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << i;
}

// The success run: the engine returns 0 throughout, and the row is compared with the recorded
// calls, the captured lines and the result.
void TstZVSdkWrappers::passesArgumentsAndLogs()
{
    QFETCH(int, row);
    // Takes a copy, because the table returned by cases() is a temporary that is gone after this
    // statement.
    const Case c = cases().at(row);
    // Must exist before the call, since the entry line is the first thing the wrapper logs.
    LogCapture log;
    const QVariant result = c.call(manager());
    // The comparisons below use this one snapshot, so they all judge the same set of lines.
    const QStringList lines = log.lines();

    // Also protects the next check: a failed QCOMPARE leaves the function, and rows with lastArgs
    // have at least one position, so constLast() is not reached with an empty call list.
    QCOMPARE(engine()->positions(), c.positions);
    if (!c.lastArgs.isEmpty())
        QCOMPARE(engine()->calls().constLast().args, c.lastArgs);

    if (!c.entry.isEmpty())
        QVERIFY2(!lines.isEmpty() && lines.first() == c.entry, qPrintable(lines.join('\n')));
    // For "loginWithLocation encrypted" the part up to the first blank is the qualified name of
    // loginWithLocation, and the expected line is that name followed by " done". The qualified
    // name itself has no blank, so the cut is unambiguous.
    const QString done = c.done.isEmpty() ? fn(c.name).section(' ', 0, 0) + " done" : c.done;
    if (c.done != "-")
        QVERIFY2(lines.last() == done, qPrintable(lines.join('\n')));
    else
        QVERIFY2(!log.contains(" done"), qPrintable(lines.join('\n')));
    // A result of 0 must not produce a failure line. This catches a wrapper that tests the
    // engine's code the wrong way round even if its return value happens to look right.
    QVERIFY2(!log.contains("Failed"), qPrintable(lines.join('\n')));
    // Looks at every captured line, not just the entry line. On a failure the message lists the
    // offending lines.
    QVERIFY2(!log.contains(SECRET), qPrintable(log.matching(SECRET).join('\n')));

    if (c.okResult.isValid())
        QCOMPARE(result, c.okResult);
    else if (c.kind == Kind::Ok)
        QCOMPARE(result, QVariant(true));
    else if (c.kind == Kind::None)
        QVERIFY(!result.isValid());
}

// Uses the same rows, so a wrapper added to the table is covered by the failure run without
// further work.
void TstZVSdkWrappers::failureIsLoggedAndReturned_data()
{
    passesArgumentsAndLogs_data();
}

// The failure run: the last engine call of the row returns 7, and kind decides what the log and
// the result have to look like.
void TstZVSdkWrappers::failureIsLoggedAndReturned()
{
    QFETCH(int, row);
    const Case c = cases().at(row);
    if (c.positions.isEmpty())
        QSKIP("no engine call");
    // Failing the last position leaves the preparatory calls intact. In the changePassword row
    // both encryptions at 15 succeed and the change at 103 fails, so the code seen by the wrapper
    // is that of the operation itself.
    engine()->setResult(c.positions.last(), 7);
    LogCapture log;
    const QVariant result = c.call(manager());
    const QStringList lines = log.lines();
    // Repeated for this path because a failure line is additional output that could carry an
    // argument.
    QVERIFY2(!log.contains(SECRET), qPrintable(log.matching(SECRET).join('\n')));

    const QString name = fn(c.name).section(' ', 0, 0);
    // The index of the failure line, or -1 if there is none. The gap before "Failed" lets through
    // an extra label, as in "enableYUV420PVideoRender ZV_STREAM_VIDEO local Failed, rst: 7"; the
    // name is escaped so that it is matched literally, and the line has to start with it.
    const int failed =
        lines.indexOf(QRegularExpression("^" + QRegularExpression::escape(name) + " .*Failed, rst: 7.*$"));
    switch (c.kind) {
    case Kind::Ok:
        // Asked before the result, so that a missing line is reported together with the whole log.
        QVERIFY2(failed >= 0, qPrintable(lines.join('\n')));
        QCOMPARE(result, QVariant(false));
        break;
    case Kind::Code:
        QVERIFY2(failed >= 0, qPrintable(lines.join('\n')));
        // The code is handed through as it is; a wrapper that reduced it to -1 or 1 would fail
        // here.
        QCOMPARE(result, QVariant(7));
        break;
    case Kind::CodeQuiet:
        // The caller gets the 7 but the log stays silent about it. validatePassword is such a row:
        // a rejected password is an answer, and the code carries it.
        QCOMPARE(failed, -1);
        QCOMPARE(result, QVariant(7));
        break;
    // Shares the branch with Quiet. The returned value is left unchecked here; the rule is that no
    // failure line appears.
    case Kind::None:
    case Kind::Quiet:
        // The engine's code is not a failure for these: nothing to report.
        QCOMPARE(failed, -1);
        break;
    }
    // A failure line is followed by the closing line: the failure does not cut the wrapper short.
    if (failed >= 0 && c.done != "-") {
        // The index must lie before the last one, which proves that something was logged after the
        // failure line.
        QVERIFY2(failed < lines.size() - 1, qPrintable(lines.join('\n')));
        // A prefix test, since a closing line may go on with a value: enableVirtualBackground ends
        // in "done: true" on success and in "done: false" here.
        QVERIFY2(lines.last().startsWith(name + " done"), qPrintable(lines.join('\n')));
    }
}

namespace {
// Message types of the lines logged while it lives (LogCapture keeps only the texts).
struct TypeCapture
{
    // Static because a Qt message handler is a plain function without a context pointer and has no
    // object to store into. It follows that two captures cannot be used at the same time.
    static inline QList<QPair<QtMsgType, QString>> lines;
    // Stores the message and does not pass it on, so lines logged during a capture do not reach
    // the previous handler.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &msg) { lines.append({type, msg}); }
    // The static list outlives each object, so it is emptied first; otherwise the lines of the
    // preceding row would be judged again.
    TypeCapture()
    {
        lines.clear();
        // qInstallMessageHandler returns the handler it replaces, which the destructor needs in
        // order to undo the change.
        m_previous = qInstallMessageHandler(&handler);
    }
    // Restores the handler on every way out, including the early return of a failed QCOMPARE. The
    // collected lines stay readable in the static list.
    ~TypeCapture() { qInstallMessageHandler(m_previous); }
    QtMessageHandler m_previous = nullptr;
};
} // namespace

// Lists, for a selection of wrappers, the level of the failure line: a warning for enableMic and
// initialize, plain information for the others.
void TstZVSdkWrappers::failureLineLevel_data()
{
    QTest::addColumn<QString>("wrapper");
    QTest::addColumn<int>("position");
    // The level is stored as int, so that QtMsgType needs no registration as a meta type.
    QTest::addColumn<int>("type");
    // The position repeats the last one of the wrapper's table row. If it named a different
    // position, the wrapper would see no failure and the check at the end of the test would report
    // that no failure line was found.
    QTest::newRow("enableMic") << "enableMic" << 119 << int(QtWarningMsg);
    QTest::newRow("initialize") << "initialize" << 4 << int(QtWarningMsg);
    QTest::newRow("enableAudioVolumeIndication") << "enableAudioVolumeIndication" << 157 << int(QtInfoMsg);
    QTest::newRow("mfwEnable") << "mfwEnable" << 256 << int(QtInfoMsg);
    QTest::newRow("mfwSendMsg") << "mfwSendMsg" << 257 << int(QtInfoMsg);
    QTest::newRow("releaseFrame") << "releaseFrame" << 153 << int(QtInfoMsg);
    QTest::newRow("setLocalVideoRenderMode") << "setLocalVideoRenderMode" << 96 << int(QtInfoMsg);
    QTest::newRow("setVolumeGain") << "setVolumeGain" << 64 << int(QtInfoMsg);
    QTest::newRow("enableYUV420PVideoRender") << "enableYUV420PVideoRender" << 152 << int(QtInfoMsg);
}

// Finds the table row by its full name, makes its engine position return 5 and checks the level of
// each line the wrapper logs.
void TstZVSdkWrappers::failureLineLevel()
{
    QFETCH(QString, wrapper);
    QFETCH(int, position);
    QFETCH(int, type);
    Case c;
    // The table lives as long as the loop, so the matching row is copied out. The names used by
    // the data function have no suffix and must be spelled as in the table.
    for (const Case &candidate : cases())
        if (QLatin1String(candidate.name) == wrapper)
            c = candidate;
    // If no name matched, the function object is still empty, and calling it would throw
    // std::bad_function_call instead of failing the test with a clear message.
    QVERIFY(c.call);
    engine()->setResult(position, 5);
    // Created after the setup, so that what is collected comes from the wrapper call.
    TypeCapture capture;
    c.call(manager());
    int failures = 0;
    // The level is checked on both sides: failure lines have the level of the row, and the entry
    // and closing lines around them stay at information level.
    for (const auto &line : TypeCapture::lines) {
        if (line.second.contains("Failed, rst: 5")) {
            ++failures;
            QCOMPARE(int(line.first), type);
        } else {
            QCOMPARE(int(line.first), int(QtInfoMsg));
        }
    }
    // Without this the test would pass for a wrapper that logged no failure line, since the loop
    // would have had nothing to object to.
    QVERIFY(failures > 0);
}

// Follows a device list from the engine to the returned vector and checks how often the engine's
// list is counted and released.
void TstZVSdkWrappers::getDevicesReadsAndReleasesTheList()
{
    FakeDeviceCollection devices;
    // Ids 10, 11, 12 and names "Camera 0" to "Camera 2" make each element distinguishable, so the
    // checks on elements 1 and 2 also confirm the order.
    for (int i = 0; i < 3; ++i) {
        ZVDevice d;
        d.id = 10 + i;
        d.type = ZV_DEVICE_CAMERA;
        // The temporary QByteArray lives until the end of the statement, long enough for copyText
        // to read from constData().
        copyText(d.name, QByteArray("Camera " + QByteArray::number(i)).constData());
        devices.elements.push_back(d);
    }
    engine()->devices = &devices;
    // The vector holds device records by value, so reading them below does not depend on the
    // engine's list, which has been released by then.
    const std::vector<ZVDevice> got = manager()->getDevices(ZV_DEVICE_CAMERA);
    QCOMPARE(int(got.size()), 3);
    QCOMPARE(got[2].id, 12);
    QCOMPARE(QByteArray(got[1].name), QByteArray("Camera 1"));
    // Exactly one release: none would leak the engine's list, and a second one would release it
    // twice.
    QCOMPARE(devices.releaseCalls.load(), 1);
    // For 3 devices that makes 4 readings: one before each of the items 0, 1 and 2, and one that
    // ends the loop.
    QCOMPARE(devices.countCalls.load(), 4); // asked again before every item

    // An empty list is still a list the engine handed out, so it has to be released once although
    // nothing is read from it.
    FakeDeviceCollection none;
    engine()->devices = &none;
    QVERIFY(manager()->getDevices(ZV_DEVICE_MICROPHONE).empty());
    QCOMPARE(none.releaseCalls.load(), 1);

    // getDevice presets id -1 and returns what the engine filled.
    engine()->device.id = 4;
    copyText(engine()->device.name, "Speaker");
    // Makes the engine write its device into the record it is given. In the table row this is off,
    // and the preset id of -1 comes back as the result.
    engine()->fillDevice = true;
    QCOMPARE(manager()->getDevice(ZV_DEVICE_SPEAKER).id, 4);
    // Argument 1 of the recorded call is the record as the wrapper passed it, before the engine
    // filled it. This way the preset can be seen although the returned device has id 4.
    const ZVDevice preset = RecordingCore::recordArg<ZVDevice>(engine()->callsAt(44).constLast().args.at(1));
    QCOMPARE(preset.id, -1);
}

// Checks that the returned records are copies with a life of their own, and that a missing engine
// list still gives the caller a list to release.
void TstZVSdkWrappers::contentSourceListIsOwnedByTheCaller()
{
    FakeContentSourceCollection sources;
    sources.elements.push_back(source());
    // Differs from the first record just in the title, so the title shows which element was read.
    ZVContentSourceInfo second = source();
    copyText(second.windowTitle, "Terminal");
    sources.elements.push_back(second);
    engine()->contentSources = &sources;

    LogCapture log;
    // The caller receives a vector of pointers on loan from nobody: it owns the vector and the
    // records until it passes the list to releaseContentSourceList().
    std::vector<ZVContentSourceInfo *> *list = manager()->getContentSourceList();
    QVERIFY(list);
    QCOMPARE(int(list->size()), 2);
    QCOMPARE(QByteArray((*list)[1]->windowTitle), QByteArray("Terminal"));
    // Unlike getDevices, which asks for the count again before each item, this wrapper reads it
    // once; with 2 sources the counter is 1.
    QCOMPARE(sources.countCalls.load(), 1); // read once, before the first item
    // The engine's list is already released at this point, before the caller has given back its
    // own.
    QCOMPARE(sources.releaseCalls.load(), 1);
    // The first source logs exactly as kSourceLog with its index in front. The second would not
    // match, because its title is "Terminal".
    QVERIFY(log.contains(fn("getContentSourceList") + " ContentSourceInfo 0 " + kSourceLog));
    QVERIFY(log.contains(fn("getContentSourceList") + " size:  2"));
    // The records are the caller's: they outlive the engine's list.
    sources.elements.clear();
    // The engine's elements have been cleared above, so a value of 640 can come only from a copy.
    QCOMPARE((*list)[0]->captureSize.width, 640);
    manager()->releaseContentSourceList(list);
    QVERIFY(log.contains(fn("releaseContentSourceList") + " done"));

    // No list from the engine: an empty list, nothing released.
    engine()->contentSources = nullptr;
    // The result is a valid pointer to an empty vector and not null. Callers can iterate without a
    // check but still have to release it.
    list = manager()->getContentSourceList();
    QVERIFY(list && list->empty());
    manager()->releaseContentSourceList(list);
    // The counter of the earlier list stays at 1, which shows that the wrapper did not touch that
    // list again.
    QCOMPARE(sources.releaseCalls.load(), 1);
}

// Covers what the table rows for these two wrappers leave open: the record that reaches the
// engine, the plain arguments and the second log line.
void TstZVSdkWrappers::contentWrappersPassSourceAndLogBitmap()
{
    LogCapture log;
    ZVBitmap bitmap;
    // Affects position 78 alone. The registration further down uses position 76 and therefore
    // still succeeds.
    engine()->setResult(78, 3);
    QVERIFY(!manager()->getContentSourceBitmap(source(), 1, 200, 100, &bitmap));
    const EngineCall call = engine()->callsAt(78).constLast();
    // Turns the recorded argument back into the record type, so its fields can be compared instead
    // of an address.
    const ZVContentSourceInfo passed = RecordingCore::recordArg<ZVContentSourceInfo>(call.args.at(0));
    QCOMPARE(QByteArray(passed.windowTitle), QByteArray("Editor"));
    // Starts at index 1 to skip the source record and takes 3 values, which leaves out the bitmap
    // pointer at the end.
    QCOMPARE(call.args.mid(1, 3), (QVariantList{1, 200, 100}));
    // A failed call still logs the bitmap fields, then the failure line and "done".
    const QStringList lines = log.lines();
    // Four lines: the source, the plain arguments with the bitmap, the failure and the closing
    // line. Fixing the number keeps further output from going unnoticed.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[1],
             fn("getContentSourceBitmap") + " bitmapType: 1 , maxWidth: 200 , maxHeight: 100 , bitmap: 0x0 0 0");
    QCOMPARE(lines[2], fn("getContentSourceBitmap") + " Failed, rst: 3");
    QCOMPARE(lines[3], fn("getContentSourceBitmap") + " done");

    ZVThumbnail thumbnail;
    QVERIFY(manager()->registerContentSourceThumbnailContainer(source(), reinterpret_cast<void *>(0x99), 7, 8, 224, 144,
                                                               &thumbnail));
    const EngineCall reg = engine()->callsAt(76).constLast();
    // Five values after the source record: the window's address, then 7 and 8, then 224 and 144.
    // All the integers differ, so a swap of neighbours would show.
    QCOMPARE(reg.args.mid(1, 5), (QVariantList{ptr(reinterpret_cast<void *>(0x99)), 7, 8, 224, 144}));
    QVERIFY(log.contains(fn("registerContentSourceThumbnailContainer") +
                         " contain_window: 0x99 , maxWidth: 224 , maxHeight: 144 , thumbnail: 0 0 0x0"));
}

// Combines both directions, both switch values and three result patterns, without running every
// combination.
void TstZVSdkWrappers::hardCodingIsTrueOnlyWhenAllSixCallsSucceed_data()
{
    QTest::addColumn<bool>("encoder");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QVariantList>("results");
    QTest::addColumn<bool>("expected");
    const QVariantList allOk{0, 0, 0, 0, 0, 0};
    // The fourth call fails, that is the one with arguments 2, 2, while the last one succeeds. A
    // wrapper that kept only the last code would return true and fail this row.
    const QVariantList oneFails{0, 0, 0, 5, 0, 0};
    // Different codes for each call; the test needs no more than that they are not 0, and expects
    // six failure lines.
    const QVariantList allFail{1, 2, 3, 4, 5, 6};
    QTest::newRow("decoder on, all ok") << false << true << allOk << true;
    QTest::newRow("decoder on, one fails") << false << true << oneFails << false;
    QTest::newRow("encoder off, all ok") << true << false << allOk << true;
    QTest::newRow("encoder off, all fail") << true << false << allFail << false;
}

// Runs one of the two wrappers with a queued result for each of its six calls and checks the
// sequence, the combined result and the number of failure lines.
void TstZVSdkWrappers::hardCodingIsTrueOnlyWhenAllSixCallsSucceed()
{
    QFETCH(bool, encoder);
    QFETCH(bool, enable);
    QFETCH(QVariantList, results);
    QFETCH(bool, expected);
    const int position = encoder ? 198 : 194;
    // Unlike setResult(), which sets one result for a position, the queue gives successive calls
    // at the same position different results in order.
    engine()->queueResults(position, results);
    LogCapture log;
    const bool ok = encoder ? manager()->enableHardEncoder(enable) : manager()->enableHardDecoder(enable);
    QCOMPARE(ok, expected);
    const QList<EngineCall> calls = engine()->callsAt(position);
    // Six calls are required in every row, so a failure must not stop the sequence: with the
    // fourth one failing, the fifth and sixth are still made.
    QCOMPARE(calls.size(), 6);
    // The switch is passed as 2 for on and 1 for off, not as a bool. The table rows agree: the
    // decoder row ends with 3, 2, 2 and the encoder row with 3, 2, 1.
    const int third = enable ? 2 : 1;
    // The first argument runs from 1 to 3 and the second from 1 to 2, with the second changing
    // faster. The order matters because the queued results are assigned to the calls by it.
    const QList<QVariantList> order{{1, 1, third}, {1, 2, third}, {2, 1, third},
                                    {2, 2, third}, {3, 1, third}, {3, 2, third}};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(calls[i].args, order[i]);
    int failures = 0;
    // Adds 1 for each code that is not 0: none for the first pattern, 1 for the second and 6 for
    // the third. The log has to contain as many failure lines.
    for (const QVariant &r : results)
        failures += r.toInt() != 0;
    QCOMPARE(log.count("Failed, rst:"), failures);
    QVERIFY(log.lines().constLast().endsWith(" done"));
}

// The two render wrappers make three calls at the same position. The test checks that each failure
// is reported under its stream and that one is enough to make the result false.
void TstZVSdkWrappers::videoRenderReportsEachFailedStream()
{
    // The middle call fails between two successful ones, so the false result below cannot come
    // from the first or the last code alone.
    engine()->queueResults(152, {0, 9, 0});
    LogCapture log;
    QVERIFY(!manager()->enableYUV420PVideoRender());
    const QList<EngineCall> calls = engine()->callsAt(152);
    QCOMPARE(calls.size(), 3);
    // The first two arguments name the stream: 1, 1 is the remote video, 1, 0 the local video and
    // 2, 1 the content. The labels in the failure lines, matched with the queued codes, confirm
    // this.
    QCOMPARE(calls[0].args, (QVariantList{1, 1, 1, 1, 1, 1}));
    QCOMPARE(calls[1].args, (QVariantList{1, 0, 1, 1, 1, 1}));
    QCOMPARE(calls[2].args, (QVariantList{2, 1, 1, 1, 1, 1}));
    // Compared as the complete log, which also rules out failure lines for the two streams that
    // succeeded.
    QCOMPARE(log.lines(), (QStringList{fn("enableYUV420PVideoRender"),
                                       fn("enableYUV420PVideoRender") + " ZV_STREAM_VIDEO local Failed, rst: 9",
                                       fn("enableYUV420PVideoRender") + " done"}));

    // Now the first and third calls fail, which brings up the two labels the first half did not
    // produce.
    engine()->queueResults(152, {4, 0, 6});
    // Removes the lines of the first wrapper, so the checks below see just those of the second.
    log.clear();
    QVERIFY(!manager()->enableBGRA32VideoRender());
    QVERIFY(log.contains("ZV_STREAM_VIDEO remote Failed, rst: 4"));
    QVERIFY(log.contains("ZV_STREAM_CONTENT Failed, rst: 6"));
    // The last argument is what separates the two wrappers here: 13 for BGRA32 and 1 for YUV420P.
    QCOMPARE(engine()->callsAt(152).constLast().args.constLast(), QVariant(13));
}

// A released frame leaves no trace in the log unless the engine refuses it. The test also checks
// that the frame arrives with its data pointer and stream index.
void TstZVSdkWrappers::releaseFrameIsSilentUnlessItFails()
{
    uint8_t pixels[4] = {};
    ZVFrame frame;
    frame.data = pixels;
    frame.streamIndex = 3;
    LogCapture log;
    QVERIFY(manager()->releaseFrame(frame));
    // Neither an entry line nor a closing line is allowed on success, in contrast to the wrappers
    // that log both.
    QCOMPARE(log.lines(), QStringList());
    const ZVFrame passed = RecordingCore::recordArg<ZVFrame>(engine()->callsAt(153).constLast().args.at(0));
    // The cast turns the array into a pointer, so both sides of QCOMPARE have the same type. It is
    // the address that is compared, not the pixels.
    QCOMPARE(passed.data, static_cast<uint8_t *>(pixels));
    QCOMPARE(passed.streamIndex, 3);

    // A negative code counts as a failure just as a positive one does; a test for values above 0
    // would miss it.
    engine()->setResult(153, -2);
    QVERIFY(!manager()->releaseFrame(frame));
    // The capture has been running since before the successful call, so this single line stands
    // for both calls.
    QCOMPARE(log.lines(), QStringList{fn("releaseFrame") + " Failed, rst: -2"});
}

// The bool result is true for engine code 0 and false for 1, the reverse of reading the code as a
// truth value.
void TstZVSdkWrappers::virtualBackgroundSucceedsOnZero()
{
    QVERIFY(manager()->enableVirtualBackground("/bg/beach.png"));
    engine()->setResult(170, 1);
    LogCapture log;
    // The empty path is passed on like any other. The result is false because of the code 1 set
    // above.
    QVERIFY(!manager()->enableVirtualBackground(""));
    // The closing line carries the converted result, so it must say false here and not repeat the
    // engine's 1.
    QVERIFY(log.contains(fn("enableVirtualBackground") + " done: false"));
}

// Checks how texts of arbitrary length are fitted into the fixed fields of the feedback record.
void TstZVSdkWrappers::feedbackTextsAreCutToTheirFields()
{
    // 1022 ASCII bytes and a three-byte character: the character does not fit into the 1023 bytes and is dropped
    // whole instead of being cut in half.
    const QString longPath = QString(1022, QLatin1Char('p')) + QString::fromUtf8("中") + QStringLiteral("tail");
    // Longer than its field: of the 3000 bytes, 2047 are expected to remain below.
    const QString content = QString(3000, QLatin1Char('c'));
    QVERIFY(manager()->uploadFeedbackFiles(longPath, content, "bob@example", "", "2.0.0.53"));
    // The recorded argument is turned back into a record, which is kept on the heap and freed at
    // the end of the test.
    const auto info = std::make_unique<ZVFeedbackInfo>(
        RecordingCore::recordArg<ZVFeedbackInfo>(engine()->callsAt(220).constLast().args.at(0)));
    // 1022 + 3 bytes would exceed the limit of 1023, so the text ends after the last "p". The "t"
    // of "tail" would fit into the free byte, but the cut ends the text and nothing after the
    // dropped character is taken over.
    QCOMPARE(QByteArray(info->path[0]), QByteArray(1022, 'p'));
    // The byte after the 1023 usable ones has to be the terminator, whatever the length of the
    // input.
    QCOMPARE(info->path[0][1023], '\0');
    // The record has room for further paths. The wrapper sends one, so slots 1 to 5 have to be
    // empty strings and not leftovers.
    for (int i = 1; i < 6; ++i)
        QCOMPARE(info->path[i][0], '\0');
    // 2047 characters and a terminator. Reading the field as a C string would give a greater
    // length if the terminator were missing.
    QCOMPARE(QByteArray(info->content), QByteArray(2047, 'c'));
    QCOMPARE(QByteArray(info->contacts), QByteArray("bob@example"));
    QCOMPARE(QByteArray(info->address), QByteArray());
    QCOMPARE(QByteArray(info->version), QByteArray("2.0.0.53"));
}

// The user record is logged on success with its token masked, and not at all on failure.
void TstZVSdkWrappers::userInfoIsLoggedWithoutToken()
{
    struct FillUser
    {
        static void fill(ZVUserInfo &u)
        {
            u.userId = 77;
            copyText(u.username, "alice");
            // The token carries the mark, so the search for it further down would find a line that
            // printed the token.
            copyText(u.token, kToken);
            u.everChangedPasswd = false;
        }
    };
    ZVUserInfo user;
    // Filled before the call: the record is expected to keep these values through the successful
    // call, and the log line is then checked against them.
    FillUser::fill(user);
    LogCapture log;
    QVERIFY(manager()->getUserInfo(user));
    const QStringList userLines = log.matching("zv_app::models::CZVSdkEventObserver::outputLog4User");
    QCOMPARE(userLines.size(), 1);
    QVERIFY(userLines[0].contains("userId: 77 , username: alice"));
    // The line must say that a token exists without showing it; the absence of the mark is checked
    // separately below.
    QVERIFY(userLines[0].contains(", token: (present)"));
    QVERIFY(userLines[0].contains(", everChangedPasswd: false"));
    QVERIFY(!log.contains(SECRET));
    // Matches the "-" in the table row: this wrapper ends with the user line and has no closing
    // line of its own.
    QVERIFY(!log.contains(fn("getUserInfo") + " done"));

    // A failure logs the failure line and no user line.
    engine()->setResult(106, 2);
    // Discards the lines of the successful call, so the following comparison covers the failed one
    // alone.
    log.clear();
    QVERIFY(!manager()->getUserInfo(user));
    // The complete log of the failed call is the entry line and the failure line. The record still
    // holds the earlier values, but they must not be logged.
    QCOMPARE(log.lines(), (QStringList{fn("getUserInfo"), fn("getUserInfo") + " Failed, rst: 2"}));
}

QTEST_GUILESS_MAIN(TstZVSdkWrappers)
#include "tst_zvsdkwrappers.moc"
