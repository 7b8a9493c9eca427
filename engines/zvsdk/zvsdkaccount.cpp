/*
 * Answers the account calls from the accounts scripted in the scenario. A sign-in method records
 * the call, checks its arguments, lets signInEnds settle whether the server is reachable, compares
 * the credentials in its own way and hands the verdict to startLogin. That begins a fresh session
 * and either waits for a second factor or continues into loginSucceeded. A rejected sign-in still
 * returns 0; the client learns of it from a delivered error event. The session and the maps of
 * changed passwords, failed attempts and code requests are shared state guarded by m_mutex, which
 * slow work such as asking the server must not hold.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/coderequest.h"
#include "engines/zvsdk/serverprobe.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <random>

using namespace zv::engine;

namespace zvsim {

// Accounts: passwords, the login methods and their second factor, the user record, the user picture.

namespace {
// Failed sign-ins an account may have before the server locks it.
const int kSignInAttempts = 5;
} // namespace

// Writes the cipher's result into out, which must have room for 512 bytes. A cipher result of 1
// becomes kBadArgument and any other non-zero result kFailed.
int ZVSdkEngine::encryptPassword(int type, const char *plain, const char *key, char *out)
{
    // The call is recorded before any check, so planned failures and rejected arguments show up in
    // the record too.
    record(15, "encryptPassword", {str(type), CallJournal::secret(plain), CallJournal::secret(key)});
    if (int rc = takeFailure("encryptPassword"))
        return rc;
    if (!out)
        return kBadArgument;
    // Emptied before plain is looked at, so the later error returns leave an empty string in out
    // and not old buffer contents.
    out[0] = '\0';
    if (!plain)
        return kBadArgument;
    std::string result;
    if (const int rc = m_cipher.encrypt(type, plain, key, result))
        return rc == 1 ? kBadArgument : kFailed;
    writeOut(out, 512, result);
    return 0;
}

// Counterpart of encryptPassword with the same 512-byte output and the same mapping of cipher
// results. Unlike encrypted, key and iv may be null here and are passed on as they are;
// loginWithDomain calls the cipher with both null.
int ZVSdkEngine::descryptPassword(int type, const char *encrypted, const char *key, const char *iv, char *out)
{
    record(16, "descryptPassword",
           {str(type), CallJournal::secret(encrypted), CallJournal::secret(key), CallJournal::secret(iv)});
    if (int rc = takeFailure("descryptPassword"))
        return rc;
    if (!out)
        return kBadArgument;
    out[0] = '\0';
    if (!encrypted)
        return kBadArgument;
    std::string result;
    if (const int rc = m_cipher.decrypt(type, encrypted, key, iv, result))
        return rc == 1 ? kBadArgument : kFailed;
    writeOut(out, 512, result);
    return 0;
}

// Builds the client's view of an account: direct members first, then the texts and numbers from
// the profile, then the feature switches. A text or switch whose key is absent keeps the value a
// new ZVUserInfo has, while numbers and flags take the fallback given below. The token is a
// parameter because getUserInfo can renew the session's token while the account stays the same.
ZVUserInfo ZVSdkEngine::userRecord(const Account &a, const std::string &token) const
{
    ZVUserInfo u;
    u.userId = a.userId;
    u.deviceId = a.deviceId;
    copyText(u.username, a.username);
    copyText(u.displayName, a.displayName.empty() ? a.username : a.displayName);
    copyText(u.token, token);
    struct TextField
    {
        const char *key;
        char *dst;
        size_t size;
    };
    // sizeof has to be taken here, where the members are still arrays; applied to dst it would
    // give the size of a pointer.
    const TextField texts[] = {
        {"org", u.org, sizeof u.org},
        {"orgPortAllocMode", u.orgPortAllocMode, sizeof u.orgPortAllocMode},
        {"email", u.email, sizeof u.email},
        {"cellphone", u.cellphone, sizeof u.cellphone},
        {"telephone", u.telephone, sizeof u.telephone},
        {"title", u.title, sizeof u.title},
        {"sipAccounts", u.sipAccounts, sizeof u.sipAccounts},
        {"dept", u.dept, sizeof u.dept},
        {"customizedH5UrlPrefix", u.customizedH5UrlPrefix, sizeof u.customizedH5UrlPrefix},
        {"velkinVersion", u.velkinVersion, sizeof u.velkinVersion},
        {"specifiedUpgradingServerAddress", u.specifiedUpgradingServerAddress,
         sizeof u.specifiedUpgradingServerAddress},
        {"callNumber", u.callNumber, sizeof u.callNumber},
        {"appServerType", u.appServerType, sizeof u.appServerType},
        {"urlSuffixForMobile", u.urlSuffixForMobile, sizeof u.urlSuffixForMobile},
        {"urlSuffixForPC", u.urlSuffixForPC, sizeof u.urlSuffixForPC},
        {"vmr", u.vmr, sizeof u.vmr},
        {"sipUserName", u.sipUserName, sizeof u.sipUserName},
        {"role", u.role, sizeof u.role},
        {"deployId", u.deployId, sizeof u.deployId},
    };
    for (const TextField &f : texts) {
        auto it = a.profile.find(f.key);
        if (it != a.profile.end())
            copyText(f.dst, f.size, it->second.c_str());
    }
    // Only a missing key gives the fallback. Text that does not start with a number gives 0, so an
    // absent daysBeforePasswordExpiration yields -1 but "abc" yields 0, the value changePassword
    // looks for.
    auto number = [&a](const char *key, int64_t fallback) {
        auto it = a.profile.find(key);
        return it == a.profile.end() ? fallback : std::strtoll(it->second.c_str(), nullptr, 10);
    };
    // Only the exact text "true" counts as set: "1" or "True" gives false even where the fallback
    // is true.
    auto flag = [&a](const char *key, bool fallback) {
        auto it = a.profile.find(key);
        return it == a.profile.end() ? fallback : it->second == "true";
    };
    u.orgPortCount = static_cast<uint64_t>(number("orgPortCount", 0));
    u.serverTime = static_cast<uint64_t>(number("serverTime", 0));
    u.daysBeforePasswordExpiration = static_cast<int32_t>(number("daysBeforePasswordExpiration", -1));
    u.everChangedPasswd = flag("everChangedPasswd", true);
    u.passwordChangeRequired = flag("passwordChangeRequired", false);
    u.passwordStrengthCheckEnabled = flag("passwordStrengthCheckEnabled", false);
    u.featureSupport.morvathGeneration = static_cast<int32_t>(number("morvathGeneration", 1));
    ZVFeatureSupport &fs = u.featureSupport;
    const std::pair<const char *, bool *> features[] = {
        {"contactWebPage", &fs.contactWebPage},
        {"p2pCall", &fs.p2pCall},
        {"chatInConference", &fs.chatInConference},
        {"switchingToAudioConference", &fs.switchingToAudioConference},
        {"sitenameIsChangeable", &fs.sitenameIsChangeable},
        {"cellphoneAuthCodeLogin", &fs.cellphoneAuthCodeLogin},
        {"vds", &fs.vds},
        {"passwordChangeEnabled", &fs.passwordChangeEnabled},
        {"enabledGrouping", &fs.enabledGrouping},
        {"inviteInConference", &fs.inviteInConference},
        {"screenShareEnabled", &fs.screenShareEnabled},
        {"confManagementWeb", &fs.confManagementWeb},
        {"cameraEnabled", &fs.cameraEnabled},
        {"visitSelfServicePortal", &fs.visitSelfServicePortal},
    };
    for (const auto &f : features) {
        auto it = a.features.find(f.first);
        if (it != a.features.end())
            *f.second = it->second;
    }
    return u;
}

// Turns the session into a signed-in one and announces it. startLogin calls it when no second
// factor is needed, loginWithTwoFactorAuthCode once the code matches. It also clears the count of
// failed attempts that loginWithDomain keeps for the username.
void ZVSdkEngine::loginSucceeded(const Account &account)
{
    // m_mutex held by the caller.
    m_failedSignIns.erase(account.username);
    m_session.loggedIn = true;
    m_session.account = account;
    m_session.twoFactorPending = false;
    if (m_session.passwordForm.empty())
        m_session.passwordForm = PasswordCipher::transportForm(account.password);
    // A token scripted in the account is the same at every sign-in. Without one, two random
    // numbers are joined, so 12 and 34 would give tok-1234.
    std::string token = account.field("token");
    if (token.empty()) {
        std::random_device rd;
        token = "tok-" + std::to_string(rd()) + std::to_string(rd());
    }
    m_session.token = token;
    ZVUserInfo user = userRecord(account, token);
    deliver([user](Handler &h) mutable {
        // Copied before the first callback, so whatever onLoginSucceed does to its argument does
        // not show in onUserInfo.
        ZVUserInfo copy = user;
        h.onLoginSucceed(user);
        h.onRegister(true);
        h.onUserInfo(copy);
    });
}

// Common end of the sign-in methods. A null account counts as a rejection just like wrong
// credentials, and failType, failCode and failMessage describe that rejection in the event.
// Rejected, pending and accepted sign-ins all return 0.
int ZVSdkEngine::startLogin(const char *action, const Account *account, bool credentialsOk, int failType, int failCode,
                            const char *failMessage)
{
    if (!initialized())
        return kNotInitialized;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The old session goes before the verdict is looked at, so a failed attempt also signs out
    // whoever was signed in.
    m_session = Session();
    if (!account || !credentialsOk) {
        deliver(errorEvent(failType, action, failCode, failMessage));
        return 0;
    }
    // Kept already while the second factor is pending, because loginWithTwoFactorAuthCode gets no
    // username and takes the account from here. loggedIn is not set yet, so calls that need a
    // sign-in return kWrongState until then.
    m_session.account = *account;
    m_session.passwordForm = PasswordCipher::transportForm(account->password);
    // Only these two kinds ask for a second step; an account with any other text here is signed in
    // directly.
    if (account->twoFactor.kind == "cellphone" || account->twoFactor.kind == "graphic") {
        m_session.twoFactorPending = true;
        m_session.twoFactorAction = action;
        // The phones travel as the second detail of the event, and the first is left empty.
        if (account->twoFactor.kind == "cellphone")
            deliver(errorEvent(1, action, 1127, "Two-factor authentication required",
                               {std::string(), account->twoFactor.phones}));
        else
            deliver(errorEvent(1, action, 1133, "Graphic verification required"));
        return 0;
    }
    loginSucceeded(*account);
    return 0;
}

// Settles whether a sign-in stops before its credentials are checked. If a value comes back, the
// caller returns it at once: kNotInitialized, or 0 when the unreachable event has been delivered.
// nullopt means go on, with server and port stored for a later getTwoFactorAuthCode.
std::optional<int> ZVSdkEngine::signInEnds(const char *action, const char *server, unsigned int port)
{
    if (!initialized())
        return kNotInitialized;
    const std::string host = text(server);
    // The probe runs before the lock is taken, since it can last as long as its timeout and other
    // threads need m_mutex meanwhile. Without reachServer in the scenario nothing is probed and
    // the server counts as present.
    if (m_scenario.reachServer && !ServerProbe::answers(host, port, kReachTimeoutMs)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The previous session ends here as well, so a second factor left pending by an earlier
        // attempt cannot be completed after this failure.
        m_session = Session();
        m_signInServer.clear();
        m_signInPort = 0;
        deliver(errorEvent(0, action, kServerUnreachable, "Server unreachable", {host + ":" + std::to_string(port)}));
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_signInServer = host;
    m_signInPort = port;
    return std::nullopt;
}

// Runs ask with the time limit and tells the caller whether to go on. Sent and Refused both give
// true, as does a scenario without reachServer, where ask is not called at all. Only NoAnswer
// delivers the unreachable event and gives false. action is the name of the calling method, as the
// client sees it in the event.
bool ZVSdkEngine::askServerForCode(const char *action, const std::string &server, unsigned int port,
                                   const std::function<CodeRequest::Outcome(int)> &ask)
{
    // m_mutex not held: the request waits for the server.
    if (!m_scenario.reachServer)
        return true;
    switch (ask(kReachTimeoutMs)) {
    case CodeRequest::Outcome::Sent:
        return true;
    case CodeRequest::Outcome::Refused:
        // The world still knows the code; only the server's record of it is missing.
        qWarning("The conference server refused to send the code of %s", action);
        return true;
    case CodeRequest::Outcome::NoAnswer:
        break;
    }
    deliver(errorEvent(0, action, kServerUnreachable, "Server unreachable", {server + ":" + std::to_string(port)}));
    return false;
}

// Compares the password exactly as sent with the expected transport form. That form comes from the
// scenario's password unless changePassword has stored a newer one for the username, after which
// the scenario's password no longer works here.
int ZVSdkEngine::loginWithLocation(const char *location_server, unsigned int port, const char *username,
                                   const char *password)
{
    record(286, "loginWithLocation", {str(location_server), str(port), str(username), CallJournal::secret(password)});
    if (int rc = takeFailure("loginWithLocation"))
        return rc;
    if (!username || !*username || !password || !location_server)
        return kBadArgument;
    if (const std::optional<int> ends = signInEnds("loginWithLocation", location_server, port))
        return *ends;
    const Account *a = m_scenario.findAccount(username);
    // The client sends the transport form; a password it sent in the clear is not accepted.
    std::string expected = a ? PasswordCipher::transportForm(a->password) : std::string();
    {
        // changePassword writes this map under m_mutex, so it is read under it too. The block ends
        // before startLogin, which locks the same std::mutex itself and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(m_mutex);
        auto changed = m_changedPasswords.find(username);
        if (a && changed != m_changedPasswords.end())
            expected = changed->second;
    }
    const bool ok = a && expected == password;
    return startLogin("loginWithLocation", a, ok, 2, 10007, "Invalid user name or password");
}

// The password arrives in cipher form 1 and is decrypted before it is compared. The domain is
// checked first, so a wrong domain is reported as such whatever the password is, while an unknown
// username falls through to the general rejection in startLogin.
int ZVSdkEngine::loginWithDomain(const char *location_server, unsigned int port, const char *username,
                                 const char *domain, const char *password)
{
    record(290, "loginWithDomain",
           {str(location_server), str(port), str(username), str(domain), CallJournal::secret(password)});
    if (int rc = takeFailure("loginWithDomain"))
        return rc;
    if (!username || !*username || !password || !domain || !location_server)
        return kBadArgument;
    if (const std::optional<int> ends = signInEnds("loginWithDomain", location_server, port))
        return *ends;
    const Account *a = m_scenario.findAccount(username);
    if (a && a->domain != domain) {
        if (!initialized())
            return kNotInitialized;
        // As the server does, the answer tells how many attempts are left before the account is locked.
        int left = 0;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The counter is raised before the subtraction: the first mismatch leaves 5 - 1 = 4,
            // the fifth leaves 0, and max keeps further ones at 0. A username without an entry
            // starts from 0.
            left = std::max(0, kSignInAttempts - ++m_failedSignIns[a->username]);
        }
        deliver(errorEvent(1, "loginWithDomain", 1124, "Unknown domain", {std::to_string(left)}));
        return 0;
    }
    std::string plain;
    // The order matters: a null account or a failed decryption ends the expression before plain is
    // compared. nullptr for key and iv is how this engine's own form is read throughout this code.
    const bool ok = a && m_cipher.decrypt(1, password, nullptr, nullptr, plain) == 0 && plain == a->password;
    return startLogin("loginWithDomain", a, ok, 2, 10007, "Invalid user name or password");
}

// Finds the account by its phone number and compares the code with the scripted phoneCode. An
// account without a scripted code is rejected, so an empty verification_code does not match an
// empty phoneCode.
int ZVSdkEngine::loginWithPhoneNumber(const char *location_server, unsigned int port, const char *phone_number,
                                      const char *verification_code, const char *authcode_requestId)
{
    record(287, "loginWithPhoneNumber",
           {str(location_server), str(port), str(phone_number), CallJournal::secret(verification_code),
            str(authcode_requestId)});
    if (int rc = takeFailure("loginWithPhoneNumber"))
        return rc;
    if (!phone_number || !verification_code || !authcode_requestId || !location_server)
        return kBadArgument;
    if (const std::optional<int> ends = signInEnds("loginWithPhoneNumber", location_server, port))
        return *ends;
    const Account *a = m_scenario.findByPhone(phone_number);
    const bool ok = a && !a->phoneCode.empty() && a->phoneCode == verification_code;
    return startLogin("loginWithPhoneNumber", a, ok, 1, 1121, "Wrong verification code");
}

// The session text scripted for the account takes the place of a password. An account whose
// session text is empty cannot be entered this way, not even with an empty token.
int ZVSdkEngine::loginWithSession(const char *location_server, unsigned int port, const char *account,
                                  const char *token)
{
    record(288, "loginWithSession", {str(location_server), str(port), str(account), CallJournal::secret(token)});
    if (int rc = takeFailure("loginWithSession"))
        return rc;
    if (!account || !token || !location_server)
        return kBadArgument;
    if (const std::optional<int> ends = signInEnds("loginWithSession", location_server, port))
        return *ends;
    const Account *a = m_scenario.findAccount(account);
    const bool ok = a && !a->session.empty() && a->session == token;
    return startLogin("loginWithSession", a, ok, 2, 10007, "Invalid session");
}

// The lookup takes service, app id and authorization code together, so finding an account is
// already the proof and no separate comparison follows.
int ZVSdkEngine::loginWithThirdParty(const char *location_server, unsigned int port, const char *thirdPartyName,
                                     const char *appId, const char *authorizationCode)
{
    record(291, "loginWithThirdParty",
           {str(location_server), str(port), str(thirdPartyName), str(appId), CallJournal::secret(authorizationCode)});
    if (int rc = takeFailure("loginWithThirdParty"))
        return rc;
    if (!thirdPartyName || !authorizationCode || !location_server)
        return kBadArgument;
    if (const std::optional<int> ends = signInEnds("loginWithThirdParty", location_server, port))
        return *ends;
    // appId is the one text argument the check above lets through as null, so it goes through
    // text() while the others are passed directly.
    const Account *a = m_scenario.findByThirdParty(thirdPartyName, text(appId), authorizationCode);
    // A WeChat code without an account gets an answer of its own, with code 13103 and under the
    // action name "login", which a client that matches on action names has to expect.
    if (!a && std::string(thirdPartyName) == "wechat")
        return startLogin("login", nullptr, false, 2, 13103, "The WeChat account is not bound to any user");
    return startLogin("loginWithThirdParty", a, a != nullptr, 2, 10007, "Invalid authorization code");
}

// Decrypts the password with the account's own thirdPartyAccountKey instead of the null key used
// by loginWithDomain, then compares it with the account's password.
int ZVSdkEngine::loginWithThirdPartyAccount(const char *location_server, unsigned int port, const char *thirdPartyName,
                                            const char *appId, const char *username, const char *password)
{
    record(292, "loginWithThirdPartyAccount",
           {str(location_server), str(port), str(thirdPartyName), str(appId), str(username),
            CallJournal::secret(password)});
    if (int rc = takeFailure("loginWithThirdPartyAccount"))
        return rc;
    if (!username || !password || !thirdPartyName || !location_server)
        return kBadArgument;
    if (const std::optional<int> ends = signInEnds("loginWithThirdPartyAccount", location_server, port))
        return *ends;
    const Account *a = m_scenario.findAccount(username);
    // The login model encrypts with its own key, which the server side knows from the scenario.
    bool ok = false;
    if (a) {
        const std::string key = a->field("thirdPartyAccountKey");
        std::string plain;
        // An account without a key is rejected before the cipher is called, so decryption never
        // runs with an empty key.
        ok = !key.empty() && m_cipher.decrypt(1, password, key.c_str(), nullptr, plain) == 0 && plain == a->password;
    }
    return startLogin("loginWithThirdPartyAccount", a, ok, 2, 10007, "Invalid user name or password");
}

// Works in three steps: the limit on repeated requests under the lock, the request to the server
// without it, then the code file and the request id under the lock again. request_id needs room
// for 256 bytes and stays empty when the request comes too soon or the server does not answer. A
// number that belongs to no account still gets a request id.
int ZVSdkEngine::getVerificationCode(const char *location_server, unsigned int port, const char *phone_number,
                                     char *request_id)
{
    record(281, "getVerificationCode", {str(location_server), str(port), str(phone_number)});
    if (int rc = takeFailure("getVerificationCode"))
        return rc;
    if (!phone_number || !*phone_number || !request_id)
        return kBadArgument;
    request_id[0] = '\0';
    blockBriefly();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const int64_t now = m_dispatcher->nowMs();
        auto last = m_codeRequests.find(phone_number);
        // Within 60000 ms a number gets one request: after one at 10000, another at 69999 is
        // refused and one at 70000 passes. A refused request does not move the stored time, so
        // trying again does not prolong the wait.
        if (last != m_codeRequests.end() && now - last->second < 60000) {
            deliver(errorEvent(1, "getVerificationCode", 1115, "Requests too frequent"));
            return 1115;
        }
        // Noted before the server is asked, so a second call for the number is refused even while
        // the first is still waiting.
        m_codeRequests[phone_number] = now;
    }
    if (!askServerForCode("getVerificationCode", text(location_server), port, [&](int timeoutMs) {
            return CodeRequest::forPhone(text(location_server), port, phone_number, timeoutMs);
        }))
        return 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    const Account *a = m_scenario.findByPhone(phone_number);
    if (a && !m_scenario.codeFolder.empty()) {
        // Where a test reads the code the "server" sent; the file name is only digits of the number.
        std::string digits;
        // Dropping everything but digits also keeps separators out of the file name: "+1 (23) 4/5"
        // gives 12345.code inside codeFolder.
        for (char c : std::string(phone_number))
            if (c >= '0' && c <= '9')
                digits += c;
        QFile f(QDir(QString::fromStdString(m_scenario.codeFolder)).filePath(QString::fromStdString(digits + ".code")));
        if (!digits.empty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            // Restricted to the owner before the code is written, so the code is not in the file
            // while wider default permissions still apply.
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            f.write(a->phoneCode.c_str());
        }
    }
    writeOut(request_id, 256, "req-" + std::to_string(m_nextRequestId++));
    return 0;
}

// Asks the server to send the code for a sign-in that startLogin left pending. Apart from a
// planned failure it returns 0 on every path, so the client has to watch the events for an expired
// session, a request made too soon or an unreachable server.
int ZVSdkEngine::getTwoFactorAuthCode(const char *verification_type, int index)
{
    record(282, "getTwoFactorAuthCode", {str(verification_type), str(index)});
    if (int rc = takeFailure("getTwoFactorAuthCode"))
        return rc;
    std::string username, server;
    unsigned int port = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_session.twoFactorPending) {
            deliver(errorEvent(1, "getTwoFactorAuthCode", 1002, "Session expired"));
            return 0;
        }
        const int64_t now = m_dispatcher->nowMs();
        // The fixed key shares the map with the phone numbers of getVerificationCode. There is one
        // such entry, so the 60-second limit spans all accounts instead of being kept per user.
        auto last = m_codeRequests.find("2fa");
        if (last != m_codeRequests.end() && now - last->second < 60000) {
            deliver(errorEvent(1, "getTwoFactorAuthCode", 1115, "Requests too frequent"));
            return 0;
        }
        m_codeRequests["2fa"] = now;
        // Copied out under the lock, because the request below runs without it and a new sign-in
        // may replace the session meanwhile.
        username = m_session.account.username;
        server = m_signInServer;
        port = m_signInPort;
    }
    // The code goes to the number of that index among those the login's answer named.
    askServerForCode("getTwoFactorAuthCode", server, port, [&](int timeoutMs) {
        return CodeRequest::forSecondFactor(server, port, username, index, timeoutMs);
    });
    return 0;
}

// Draws the pending account's code into a picture and hands it back as the Base64 text of a PNG.
// The buffer is emptied before the state is checked, so it holds an empty string when kWrongState
// comes back.
int ZVSdkEngine::getTwoFactorGraphicAuthCode(const char *verification_type, char *buffer, unsigned int size)
{
    record(283, "getTwoFactorGraphicAuthCode", {str(verification_type), str(size)});
    if (int rc = takeFailure("getTwoFactorGraphicAuthCode"))
        return rc;
    if (!buffer || size == 0)
        return kBadArgument;
    buffer[0] = '\0';
    std::string code;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_session.twoFactorPending)
            return kWrongState;
        // The copy lets drawing and encoding run after the lock is released.
        code = m_session.account.twoFactor.code;
    }
    blockBriefly();
    // Rows come before columns, so the picture is 60 high and 200 wide. The point given to putText
    // is the lower left corner of the text, not the upper one.
    cv::Mat picture(60, 200, CV_8UC3, cv::Scalar(245, 245, 245));
    cv::putText(picture, FramePainter::printable(code), cv::Point(12, 42), cv::FONT_HERSHEY_SIMPLEX, 1.2,
                cv::Scalar(40, 40, 40), 2);
    std::vector<uchar> png;
    if (!cv::imencode(".png", picture, png))
        return kFailed;
    const std::string b64 =
        QByteArray(reinterpret_cast<const char *>(png.data()), static_cast<int>(png.size())).toBase64().toStdString();
    return writeOut(buffer, size, b64) ? 0 : kBadArgument;
}

// Completes the sign-in that startLogin left pending. A wrong code leaves the session pending, so
// the client can try again without signing in anew. An account with no scripted code accepts none.
int ZVSdkEngine::loginWithTwoFactorAuthCode(const char *authorization_code, const char *verification_type, int index)
{
    record(293, "loginWithTwoFactorAuthCode",
           {CallJournal::secret(authorization_code), str(verification_type), str(index)});
    if (int rc = takeFailure("loginWithTwoFactorAuthCode"))
        return rc;
    if (!authorization_code)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.twoFactorPending) {
        deliver(errorEvent(1, "loginWithTwoFactorAuthCode", 1002, "Session expired"));
        return 0;
    }
    if (m_session.account.twoFactor.code.empty() || m_session.account.twoFactor.code != authorization_code) {
        deliver(errorEvent(1, "loginWithTwoFactorAuthCode", 1121, "Wrong verification code"));
        return 0;
    }
    // loginSucceeded assigns its argument to m_session.account, so it gets a separate copy and not
    // a reference to the very member it overwrites.
    const Account account = m_session.account;
    loginSucceeded(account);
    return 0;
}

// Only composes the address; no server is contacted. url needs room for 512 bytes, and a false
// result of writeOut becomes kBadArgument.
int ZVSdkEngine::getThirdPartyAuthorizationUrl(const char *server, unsigned int port, const char *thirdPartyName,
                                               char *url)
{
    record(345, "getThirdPartyAuthorizationUrl", {str(server), str(port), str(thirdPartyName)});
    if (int rc = takeFailure("getThirdPartyAuthorizationUrl"))
        return rc;
    if (!url || !server || !*server || !thirdPartyName)
        return kBadArgument;
    bool secure = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        secure = m_secure;
    }
    // The page is the server's own, reached as the server is: over https only when enableSecure said so, on the
    // port given (none written for 0, the scheme's default). An IPv6 address is bracketed.
    std::string host = server;
    // A host that already starts with a bracket is left as it is, so it is not bracketed twice.
    // front() is reached only after a colon was found, when the host cannot be empty.
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    std::string value = (secure ? "https://" : "http://") + host;
    if (port != 0)
        value += ":" + std::to_string(port);
    // Percent-encoding keeps the name within one path segment: "a/b" becomes a%2Fb.
    value += "/oauth/" + QByteArray(thirdPartyName).toPercentEncoding().toStdString() + "/authorize";
    return writeOut(url, 512, value) ? 0 : kBadArgument;
}

// Tells whether thirdPartyAccountRelevance has linked the service in the current session. The null
// check has to stand before count, which needs a real name to look up.
bool ZVSdkEngine::isThirdPartyAccountRelevanced(const char *thirdPartyName)
{
    record(343, "isThirdPartyAccountRelevanced", {str(thirdPartyName)});
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_session.loggedIn && thirdPartyName && m_session.linkedServices.count(thirdPartyName) > 0;
}

// Links a service to the signed-in user; linking it again changes nothing. The links belong to the
// session, so the next sign-in attempt that reaches startLogin, or a logout, drops them.
int ZVSdkEngine::thirdPartyAccountRelevance(const char *thirdPartyName, const char *appId,
                                            const char *authorizationCode)
{
    record(341, "thirdPartyAccountRelevance",
           {str(thirdPartyName), str(appId), CallJournal::secret(authorizationCode)});
    if (int rc = takeFailure("thirdPartyAccountRelevance"))
        return rc;
    if (!thirdPartyName || !authorizationCode || !*authorizationCode)
        return kBadArgument;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    m_session.linkedServices.insert(thirdPartyName);
    return 0;
}

// Puts an empty session in place of the current one and returns 0 even when nobody was signed in.
// No event is delivered. Changed passwords and counts of failed attempts live outside the session
// and survive.
int ZVSdkEngine::logout()
{
    record(294, "logout");
    if (int rc = takeFailure("logout"))
        return rc;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_session = Session();
    return 0;
}

// Reports the first rule broken, length before content: "abc1" gives 1, "abcdefgh" gives 3 and
// "abcdefg1" gives 0. Lengths of 8 and 32 are both allowed. The length is counted in bytes, so a
// letter that takes two bytes in UTF-8 counts twice.
int ZVSdkEngine::validatePassword(const char *password)
{
    record(101, "validatePassword", {CallJournal::secret(password)});
    if (int rc = takeFailure("validatePassword"))
        return rc;
    if (!password)
        return kBadArgument;
    const std::string p(password);
    if (p.size() < 8)
        return 1; // too short
    if (p.size() > 32)
        return 2; // too long
    const bool digit = std::any_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The cast is needed because isalpha is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    const bool letter =
        std::any_of(p.begin(), p.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    return digit && letter ? 0 : 3; // 3: needs letters and digits
}

// These values describe the checks in validatePassword and have to change together with them.
// Neither case is required on its own, because that method accepts a letter of either case.
int ZVSdkEngine::getPasswordPolicy(ZVPasswordPolicy &policy)
{
    record(102, "getPasswordPolicy");
    if (int rc = takeFailure("getPasswordPolicy"))
        return rc;
    policy.minLength = 8;
    policy.maxLength = 32;
    policy.requireDigit = true;
    policy.requireLowercase = false;
    policy.requireUppercase = false;
    policy.requireSpecialChar = false;
    return 0;
}

// Checks the old password against the form kept in the session and returns kFailed without
// changing anything if they differ. On success the new form goes into the session and into
// m_changedPasswords, where loginWithLocation looks it up.
int ZVSdkEngine::changePassword(const char *old_password, const char *new_password)
{
    record(103, "changePassword", {CallJournal::secret(old_password), CallJournal::secret(new_password)});
    if (int rc = takeFailure("changePassword"))
        return rc;
    if (!old_password || !new_password)
        return kBadArgument;
    // Called before the lock, so whatever time it takes is not spent holding m_mutex.
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    // Either method the client uses: the transport form (0) or this engine's own AES form (1).
    auto form = [this](const char *value) {
        // Decryption is tried first, and a value that does not decrypt is taken to be in transport
        // form already and returned unchanged. Both ways of sending one password therefore end in
        // the same text and can be compared.
        std::string plain;
        if (m_cipher.decrypt(1, value, nullptr, nullptr, plain) == 0)
            return PasswordCipher::transportForm(plain);
        return std::string(value);
    };
    if (form(old_password) != m_session.passwordForm)
        return kFailed;
    m_session.passwordForm = form(new_password);
    // Like the server, the engine keeps the new password for later logins, and a changed password is no
    // longer expired.
    m_changedPasswords[m_session.account.username] = m_session.passwordForm;
    // This changes the scenario's account, not the session's copy, so the new value reaches the
    // session with the next sign-in. Only "0" becomes "90"; an account with "5" days keeps them.
    for (Account &account : m_scenario.accounts) {
        if (account.username == m_session.account.username && account.field("daysBeforePasswordExpiration") == "0")
            account.profile["daysBeforePasswordExpiration"] = "90";
    }
    return 0;
}

// Replaces the password form that changePassword compares with, without asking for the old
// password, and accepts the same two forms. m_changedPasswords is left alone, so what
// loginWithLocation expects does not change.
int ZVSdkEngine::updateLoginPassword(const char *password)
{
    record(104, "updateLoginPassword", {CallJournal::secret(password)});
    if (int rc = takeFailure("updateLoginPassword"))
        return rc;
    if (!password || !*password)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    std::string plain;
    m_session.passwordForm = m_cipher.decrypt(1, password, nullptr, nullptr, plain) == 0
                                 ? PasswordCipher::transportForm(plain)
                                 : std::string(password);
    return 0;
}

// Renames only the session's copy of the account, so the next sign-in starts again from the
// scenario's name. The user record is built under the lock and captured by value, so the event
// carries the state of this moment.
int ZVSdkEngine::changeDisplayName(const char *display_name)
{
    record(105, "changeDisplayName", {str(display_name)});
    if (int rc = takeFailure("changeDisplayName"))
        return rc;
    if (!display_name || !*display_name)
        return kBadArgument;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    m_session.account.displayName = display_name;
    ZVUserInfo user = userRecord(m_session.account, m_session.token);
    deliver([user](Handler &h) mutable { h.onUserInfo(user); });
    return 0;
}

// Besides filling the record, this is where a token marked by expireToken is renewed. The first
// call by a signed-in user makes a new token and clears the mark, and later calls return that same
// token. Without a sign-in the mark stays set.
int ZVSdkEngine::getUserInfo(ZVUserInfo &user)
{
    record(106, "getUserInfo");
    if (int rc = takeFailure("getUserInfo"))
        return rc;
    blockBriefly();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_session.loggedIn)
        return kWrongState;
    if (m_tokenExpired) {
        std::random_device rd;
        m_session.token = "tok-" + std::to_string(rd()) + std::to_string(rd());
        m_tokenExpired = false;
    }
    user = userRecord(m_session.account, m_session.token);
    return 0;
}

// The name of the local participant in a connected call comes first, then the account's display
// name, then its username. With nobody signed in and no call the result is an empty string and
// still 0. display_name needs room for 512 bytes.
int ZVSdkEngine::getDisplayName(char *display_name)
{
    record(108, "getDisplayName");
    if (int rc = takeFailure("getDisplayName"))
        return rc;
    if (!display_name)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string name = m_call == CallState::Connected && m_conf ? m_conf->local().name
                       : m_session.loggedIn ? (m_session.account.displayName.empty() ? m_session.account.username
                                                                                     : m_session.account.displayName)
                                            : std::string();
    copyText(display_name, 512, name.c_str()); // cut at a character boundary to fit 512 bytes
    return 0;
}

// Draws a 128 by 128 JPEG from the start of the display name instead of fetching a picture.
// Drawing and encoding happen in the call, but writing is posted to the dispatcher, so 0 only
// means the work is queued; the result follows as a completion event or error 11.
int ZVSdkEngine::downloadUserImage(const char *file_path)
{
    record(99, "downloadUserImage", {str(file_path)});
    if (int rc = takeFailure("downloadUserImage"))
        return rc;
    if (!file_path || !*file_path)
        return kBadArgument;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_session.loggedIn)
            return kWrongState;
        name = m_session.account.displayName;
    }
    cv::Mat picture(128, 128, CV_8UC3, cv::Scalar(180, 120, 60));
    cv::putText(picture, FramePainter::printable(name.substr(0, 1)), cv::Point(40, 88), cv::FONT_HERSHEY_SIMPLEX, 2.0,
                cv::Scalar(255, 255, 255), 4);
    std::vector<uchar> jpeg;
    if (!cv::imencode(".jpg", picture, jpeg))
        return kFailed;
    const std::string path(file_path);
    m_dispatcher->post([this, path, jpeg] {
        QFile f(QString::fromStdString(path));
        // write gives the number of bytes written or -1, so comparing it with the full size
        // catches a partly written picture as well as a failed one.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char *>(jpeg.data()), static_cast<qint64>(jpeg.size())) !=
                static_cast<qint64>(jpeg.size())) {
            deliver(errorEvent(0, "downloadUserImage", 11, "Cannot write the picture"));
            return;
        }
        // Closed before the event goes out, so the data has left QFile's buffer when the handler
        // opens the path.
        f.close();
        deliver([path](Handler &h) { h.onDownloadUserImageComplete(path.c_str()); });
    });
    return 0;
}

// Checks on the dispatcher that the path names an existing file; the contents are not read. The
// reported location keeps only the last part of the path, so pics/face.png gives
// /avatars/face.png. As in downloadUserImage, 0 means queued.
int ZVSdkEngine::uploadUserImage(const char *file_path)
{
    record(100, "uploadUserImage", {str(file_path)});
    if (int rc = takeFailure("uploadUserImage"))
        return rc;
    if (!file_path || !*file_path)
        return kBadArgument;
    const std::string path(file_path);
    m_dispatcher->post([this, path] {
        if (!QFileInfo(QString::fromStdString(path)).isFile()) {
            deliver(errorEvent(0, "uploadUserImage", 11, "Cannot read the picture"));
            return;
        }
        const std::string stored = "/avatars/" + QFileInfo(QString::fromStdString(path)).fileName().toStdString();
        deliver([stored](Handler &h) { h.onUploadUserImageComplete(stored.c_str()); });
    });
    return 0;
}

// Answers with a list of one entry, the very server and port that were passed in, without
// contacting it. type has no influence on the list, and no sign-in is needed.
int ZVSdkEngine::getServerListEx(const char *location_server, unsigned int port, int type)
{
    record(33, "getServerListEx", {str(location_server), str(port), str(type)});
    if (int rc = takeFailure("getServerListEx"))
        return rc;
    if (!location_server || !*location_server)
        return kBadArgument;
    std::vector<ZVServerInfo> servers(1);
    copyText(servers[0].address, location_server);
    servers[0].port = static_cast<int32_t>(port);
    deliver([servers](Handler &h) {
        h.onServerList(new VectorCollection<IZVServerInfoCollection, ZVServerInfo>(servers));
    });
    return 0;
}

// Only sets a mark. The session keeps its present token until a signed-in client calls
// getUserInfo.
void ZVSdkEngine::expireToken()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokenExpired = true;
}

} // namespace zvsim
