// Login and account operations. Passwords, tokens, keys and codes never reach the log; only whether one was
// given.
#include "models/engine/czvsdkeventobserver.h"
#include "models/engine/czvsdkmanager_p.h"

#include <string.h>

namespace zv_app {
namespace models {

using namespace zv::engine;
using zvlog::presence;

namespace {

// Shared size of the stack buffers that take encrypted or decrypted passwords in these wrappers.
// The engine's encrypt and decrypt calls are given no length, so this number is part of the
// contract with the engine: it must not drop below the longest text the engine can write,
// including its closing zero.
constexpr std::size_t kPasswordBufferSize = 512;

// Encrypts one password with the engine's method into a zero-filled 512-byte buffer. The result of the engine
// is only logged: the wrapper goes on with what the buffer holds, as the engine left it.
void encryptInto(IZVEngine *engine, const char *fn, int method, const char *password, char *buffer)
{
    // Clearing first means that a call which writes nothing leaves an empty string rather than old
    // stack bytes, because the callers hand this buffer on even when the result is not 0.
    std::memset(buffer, 0, kPasswordBufferSize);
    // The third argument is the key, which the public encryptPassword wrapper lets its caller
    // choose; the login and password-change paths pass none and select only the method.
    const int rst = engine->encryptPassword(method, password, nullptr, buffer);
    if (rst != 0)
        qWarning() << fn << "encryptPassword Failed, rst:" << rst;
    // The buffer goes back to the engine as a C string, so index 511 is forced to zero and at most
    // 511 characters are ever read from it.
    buffer[kPasswordBufferSize - 1] = '\0';
}

// Encrypted or plain, a password does not stay in memory longer than the call that needs it.
void wipe(char *buffer, std::size_t size)
{
    ::explicit_bzero(buffer, size);
}

} // namespace

// Returns the encrypted text by value; the caller owns that copy, and the wipe here does not reach
// it. The engine's result is not examined, so an empty string can mean either that there was no
// engine or that the engine wrote nothing.
std::string CZVSdkManager::encryptPassword(int type, const char *plain, const char *key)
{
    ZV_REQUIRE_ENGINE(ZV_FN(encryptPassword), std::string());
    qInfo() << ZV_FN(encryptPassword) << "type:" << type << ", key:" << presence(key);
    char buffer[kPasswordBufferSize] = {};
    m_pZVEngine->encryptPassword(type, plain, key, buffer);
    // The copy must be taken before the wipe below. fromBuffer stops at the first zero or after
    // 512 bytes, so this path needs no forced terminator as encryptInto does.
    std::string result = zvlog::fromBuffer(buffer, sizeof(buffer));
    wipe(buffer, sizeof(buffer));
    ZV_DONE(ZV_FN(encryptPassword));
    return result;
}

// Mirrors encryptPassword with an additional iv argument. The returned string holds the plain
// password, so its lifetime is in the caller's hands once the local buffer has been wiped.
std::string CZVSdkManager::descryptPassword(int type, const char *encrypted, const char *key, const char *iv)
{
    ZV_REQUIRE_ENGINE(ZV_FN(descryptPassword), std::string());
    qInfo() << ZV_FN(descryptPassword) << "type:" << type << ", key:" << presence(key) << ", iv:" << presence(iv);
    char buffer[kPasswordBufferSize] = {};
    m_pZVEngine->descryptPassword(type, encrypted, key, iv, buffer);
    std::string result = zvlog::fromBuffer(buffer, sizeof(buffer));
    wipe(buffer, sizeof(buffer));
    ZV_DONE(ZV_FN(descryptPassword));
    return result;
}

// Accepts a password in either form. With bIsEncrypted false it is encrypted with method 0 into a
// local buffer; with true the caller's pointer goes to the engine untouched, and encrypting it
// again would send the wrong text.
bool CZVSdkManager::loginWithLocation(const char *location_server, unsigned int port, const char *username,
                                      const char *password, bool bIsEncrypted)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithLocation), false);
    qInfo() << ZV_FN(loginWithLocation) << "location_server:" << location_server << ", port:" << port
            << ", username:" << username;
    // Left uninitialised on purpose: encryptInto clears it before use, and when the password
    // arrives already encrypted nothing reads it or needs to wipe it.
    char buffer[kPasswordBufferSize];
    const char *pass = password;
    if (!bIsEncrypted) {
        encryptInto(m_pZVEngine, ZV_FN(loginWithLocation), 0, password, buffer);
        pass = buffer;
    }
    // The result is kept in a variable because ZV_RETURN_OK uses its argument several times. With
    // the engine call written directly in the macro, a failing login would run three times: for
    // the test, for the log line and for the return. pass may point into buffer, so the wipe has
    // to come after this call.
    const int rst = m_pZVEngine->loginWithLocation(location_server, port, username, pass);
    if (!bIsEncrypted)
        wipe(buffer, sizeof(buffer));
    ZV_RETURN_OK(ZV_FN(loginWithLocation), rst);
}

// Always encrypts, with method 1 where loginWithLocation uses method 0, and has no flag for a
// password that is already encrypted. Callers must therefore pass the plain text.
bool CZVSdkManager::loginWithDomain(const char *location_server, unsigned int port, const char *username,
                                    const char *domain, const char *password)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithDomain), false);
    qInfo() << ZV_FN(loginWithDomain) << "location_server:" << location_server << ", port:" << port
            << ", username:" << username << ", domain:" << domain;
    char buffer[kPasswordBufferSize];
    encryptInto(m_pZVEngine, ZV_FN(loginWithDomain), 1, password, buffer);
    const int rst = m_pZVEngine->loginWithDomain(location_server, port, username, domain, buffer);
    // Wiping has to happen before ZV_RETURN_OK, since that macro contains the return statement and
    // nothing placed after it would run.
    wipe(buffer, sizeof(buffer));
    ZV_RETURN_OK(ZV_FN(loginWithDomain), rst);
}

// Works without a password buffer: the verification code and the request id go straight to the
// engine. The code is logged only through presence, while the request id is printed as it is.
bool CZVSdkManager::loginWithPhoneNumber(const char *location_server, unsigned int port, const char *phone_number,
                                         const char *verification_code, const char *authcode_requestId)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithPhoneNumber), false);
    qInfo() << ZV_FN(loginWithPhoneNumber) << "location_server:" << location_server << ", port:" << port
            << ", phone_number:" << phone_number << ", verification_code:" << presence(verification_code)
            << ", authcode_requestId:" << authcode_requestId;
    const int rst =
        m_pZVEngine->loginWithPhoneNumber(location_server, port, phone_number, verification_code, authcode_requestId);
    ZV_RETURN_OK(ZV_FN(loginWithPhoneNumber), rst);
}

bool CZVSdkManager::loginWithSession(const char *location_server, unsigned int port, const char *account,
                                     const char *token)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithSession), false);
    // presence tells three cases apart without showing the token: a null pointer logs (null), an
    // empty string (empty), and anything else (present).
    qInfo() << ZV_FN(loginWithSession) << "location_server:" << location_server << ", port:" << port
            << ", account:" << account << ", token:" << presence(token);
    const int rst = m_pZVEngine->loginWithSession(location_server, port, account, token);
    ZV_RETURN_OK(ZV_FN(loginWithSession), rst);
}

bool CZVSdkManager::loginWithThirdParty(const char *location_server, unsigned int port, const char *thirdPartyName,
                                        const char *appId, const char *authorizationCode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithThirdParty), false);
    qInfo() << ZV_FN(loginWithThirdParty) << "location_server:" << location_server << ", port:" << port
            << ", thirdPartyName:" << thirdPartyName << ", appId:" << appId
            << ", authorizationCode:" << presence(authorizationCode);
    // The authorization code is forwarded unchanged, as encryptInto is used for passwords only.
    const int rst = m_pZVEngine->loginWithThirdParty(location_server, port, thirdPartyName, appId, authorizationCode);
    ZV_RETURN_OK(ZV_FN(loginWithThirdParty), rst);
}

bool CZVSdkManager::loginWithThirdPartyAccount(const char *location_server, unsigned int port,
                                               const char *thirdPartyName, const char *appId, const char *username,
                                               const char *password)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithThirdPartyAccount), false);
    qInfo() << ZV_FN(loginWithThirdPartyAccount) << "location_server:" << location_server << ", port:" << port
            << ", thirdPartyName:" << thirdPartyName << ", appId:" << appId << ", username:" << username;
    const int rst =
        m_pZVEngine->loginWithThirdPartyAccount(location_server, port, thirdPartyName, appId, username, password);
    ZV_RETURN_OK(ZV_FN(loginWithThirdPartyAccount), rst);
}

// Carries no server, port or account, so the engine has to know from its own state which login
// this code belongs to.
bool CZVSdkManager::loginWithTwoFactorAuthCode(const char *authorization_code, const char *verification_type, int index)
{
    ZV_REQUIRE_ENGINE(ZV_FN(loginWithTwoFactorAuthCode), false);
    qInfo() << ZV_FN(loginWithTwoFactorAuthCode) << "authorization_code:" << presence(authorization_code)
            << ", verification_type:" << verification_type << ", index:" << index;
    const int rst = m_pZVEngine->loginWithTwoFactorAuthCode(authorization_code, verification_type, index);
    ZV_RETURN_OK(ZV_FN(loginWithTwoFactorAuthCode), rst);
}

// Returns the request id the engine writes, not the verification code itself. An empty string
// comes back both when there is no engine and when the engine writes no id; the call's own result
// is not passed on.
std::string CZVSdkManager::getVerificationCode(const char *location_server, unsigned int port, const char *phone_number)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getVerificationCode), std::string());
    qInfo() << ZV_FN(getVerificationCode) << "location_server:" << location_server << ", port:" << port
            << ", phone_number:" << phone_number;
    // Zero-filled so that an unwritten buffer reads as an empty id. The engine is not told the
    // size, so the 256 bytes must cover the longest id it can produce.
    char requestId[256] = {};
    m_pZVEngine->getVerificationCode(location_server, port, phone_number, requestId);
    ZV_DONE(ZV_FN(getVerificationCode));
    return zvlog::fromBuffer(requestId, sizeof(requestId));
}

bool CZVSdkManager::getTwoFactorAuthCode(const char *verification_type, int index)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getTwoFactorAuthCode), false);
    qInfo() << ZV_FN(getTwoFactorAuthCode) << "verification_type:" << verification_type << ", index:" << index;
    const int rst = m_pZVEngine->getTwoFactorAuthCode(verification_type, index);
    ZV_RETURN_OK(ZV_FN(getTwoFactorAuthCode), rst);
}

// The caller owns the buffer and must state its true size. The wrapper neither clears it nor adds
// a terminator, and without an engine it returns false with the buffer untouched, so the contents
// should be used only after true.
bool CZVSdkManager::getTwoFactorGraphicAuthCode(const char *verification_type, char *buffer, unsigned int size)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getTwoFactorGraphicAuthCode), false);
    qInfo() << ZV_FN(getTwoFactorGraphicAuthCode) << "verification_type:" << verification_type << ", size:" << size;
    const int rst = m_pZVEngine->getTwoFactorGraphicAuthCode(verification_type, buffer, size);
    ZV_RETURN_OK(ZV_FN(getTwoFactorGraphicAuthCode), rst);
}

std::string CZVSdkManager::getThirdPartyAuthorizationUrl(const char *server, unsigned int port,
                                                         const char *thirdPartyName)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getThirdPartyAuthorizationUrl), std::string());
    qInfo() << ZV_FN(getThirdPartyAuthorizationUrl) << "server: " << server << ", port: " << port
            << ", thirdPartyName: " << thirdPartyName;
    char url[512] = {};
    m_pZVEngine->getThirdPartyAuthorizationUrl(server, port, thirdPartyName, url);
    ZV_DONE(ZV_FN(getThirdPartyAuthorizationUrl));
    // Copies up to the first zero or 512 bytes, whichever comes first, so the returned string does
    // not depend on the local array that ends with this function.
    return zvlog::fromBuffer(url, sizeof(url));
}

bool CZVSdkManager::isThirdPartyAccountRelevanced(const char *thirdPartyName)
{
    ZV_REQUIRE_ENGINE(ZV_FN(isThirdPartyAccountRelevanced), false);
    qInfo() << ZV_FN(isThirdPartyAccountRelevanced) << "thirdPartyName: " << thirdPartyName;
    // The engine answers with a bool here, not a status code. Passing it through ZV_RETURN_OK
    // would invert it: true counts as 1, which is not 0, and would be logged as a failure and
    // returned as false.
    const bool relevanced = m_pZVEngine->isThirdPartyAccountRelevanced(thirdPartyName);
    qInfo() << ZV_FN(isThirdPartyAccountRelevanced) << "done:" << relevanced;
    return relevanced;
}

// Unlike isThirdPartyAccountRelevanced, this engine call reports a status code, so 0 becomes true
// and any other value is logged and becomes false.
bool CZVSdkManager::thirdPartyAccountRelevance(const char *thirdPartyName, const char *appId,
                                               const char *authorizationCode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(thirdPartyAccountRelevance), false);
    qInfo() << ZV_FN(thirdPartyAccountRelevance) << "thirdPartyName: " << thirdPartyName << ", appId: " << appId
            << ", authorizationCode" << presence(authorizationCode);
    const int rst = m_pZVEngine->thirdPartyAccountRelevance(thirdPartyName, appId, authorizationCode);
    ZV_RETURN_OK(ZV_FN(thirdPartyAccountRelevance), rst);
}

// Only the engine is told; no field of the manager is changed here, and the engine pointer stays
// set for a later login.
bool CZVSdkManager::logout()
{
    ZV_REQUIRE_ENGINE(ZV_FN(logout), false);
    qInfo() << ZV_FN(logout);
    const int rst = m_pZVEngine->logout();
    ZV_RETURN_OK(ZV_FN(logout), rst);
}

// Both passwords are expected in plain form and are encrypted with method 0. Two buffers are
// needed because the engine reads the old and the new text in the same call.
bool CZVSdkManager::changePassword(const char *oldPassword, const char *newPassword)
{
    ZV_REQUIRE_ENGINE(ZV_FN(changePassword), false);
    qInfo() << ZV_FN(changePassword);
    char oldBuffer[kPasswordBufferSize];
    char newBuffer[kPasswordBufferSize];
    encryptInto(m_pZVEngine, ZV_FN(changePassword), 0, oldPassword, oldBuffer);
    encryptInto(m_pZVEngine, ZV_FN(changePassword), 0, newPassword, newBuffer);
    const int rst = m_pZVEngine->changePassword(oldBuffer, newBuffer);
    wipe(oldBuffer, sizeof(oldBuffer));
    wipe(newBuffer, sizeof(newBuffer));
    ZV_RETURN_OK(ZV_FN(changePassword), rst);
}

// Differs from changePassword only in using method 1 for both texts; the engine operation behind
// the two is the same. Old and new must use the same method, so change both calls together.
bool CZVSdkManager::changePasswordAES(const char *oldPassword, const char *newPassword)
{
    ZV_REQUIRE_ENGINE(ZV_FN(changePasswordAES), false);
    qInfo() << ZV_FN(changePasswordAES);
    char oldBuffer[kPasswordBufferSize];
    char newBuffer[kPasswordBufferSize];
    encryptInto(m_pZVEngine, ZV_FN(changePasswordAES), 1, oldPassword, oldBuffer);
    encryptInto(m_pZVEngine, ZV_FN(changePasswordAES), 1, newPassword, newBuffer);
    const int rst = m_pZVEngine->changePassword(oldBuffer, newBuffer);
    wipe(oldBuffer, sizeof(oldBuffer));
    wipe(newBuffer, sizeof(newBuffer));
    ZV_RETURN_OK(ZV_FN(changePasswordAES), rst);
}

bool CZVSdkManager::updateLoginPassword(const char *password, bool bIsSso)
{
    ZV_REQUIRE_ENGINE(ZV_FN(updateLoginPassword), false);
    qInfo() << ZV_FN(updateLoginPassword) << "bIsSso:" << bIsSso;
    char buffer[kPasswordBufferSize];
    // The flag selects the method: true gives 1, as in loginWithDomain and changePasswordAES, and
    // false gives 0, as in loginWithLocation and changePassword.
    encryptInto(m_pZVEngine, ZV_FN(updateLoginPassword), bIsSso ? 1 : 0, password, buffer);
    const int rst = m_pZVEngine->updateLoginPassword(buffer);
    wipe(buffer, sizeof(buffer));
    ZV_RETURN_OK(ZV_FN(updateLoginPassword), rst);
}

// Returns the engine's number unchanged, or kZVNoEngine (-1) when there is no engine. Callers must
// compare the value and not treat it as a bool, because -1 would count as true.
int CZVSdkManager::validatePassword(const char *password)
{
    ZV_REQUIRE_ENGINE(ZV_FN(validatePassword), kZVNoEngine);
    qInfo() << ZV_FN(validatePassword) << presence(password);
    // The password is checked as given, without encryptInto.
    const int rst = m_pZVEngine->validatePassword(password);
    // The code is the verdict against the policy, not a failure: no failure line.
    ZV_DONE(ZV_FN(validatePassword));
    return rst;
}

ZVPasswordPolicy CZVSdkManager::getPasswordPolicy()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getPasswordPolicy), ZVPasswordPolicy());
    qInfo() << ZV_FN(getPasswordPolicy);
    ZVPasswordPolicy policy;
    m_pZVEngine->getPasswordPolicy(policy);
    ZV_DONE(ZV_FN(getPasswordPolicy));
    return policy;
}

bool CZVSdkManager::getUserInfo(ZVUserInfo &user)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getUserInfo), false);
    qInfo() << ZV_FN(getUserInfo);
    // Written without ZV_RETURN_OK because that macro returns at once, and the record still has to
    // be handed on below. Without an engine, user keeps whatever the caller put in it.
    const int rst = m_pZVEngine->getUserInfo(user);
    ZV_FAILED_WARN(ZV_FN(getUserInfo), rst);
    // The record is passed on only after a 0 result, when the engine reports it as filled. The
    // observer affects just this step; the return value depends on rst alone.
    if (rst == 0 && m_pEventObserver)
        CZVSdkEventObserver::outputLog4User(user);
    return rst == 0;
}

std::string CZVSdkManager::getDisplayName()
{
    ZV_REQUIRE_ENGINE(ZV_FN(getDisplayName), std::string());
    qInfo() << ZV_FN(getDisplayName);
    char name[512] = {};
    m_pZVEngine->getDisplayName(name);
    std::string result = zvlog::fromBuffer(name, sizeof(name));
    // Written out instead of ZV_DONE so that the line carries the name that is returned.
    qInfo() << ZV_FN(getDisplayName) << "done:" << result.c_str();
    return result;
}

bool CZVSdkManager::changeDisplayName(const QString &name)
{
    ZV_REQUIRE_ENGINE(ZV_FN(changeDisplayName), false);
    qInfo() << ZV_FN(changeDisplayName) << qUtf8Printable(name);
    // The byte array is a named local because constData points into it; it must outlive the engine
    // call. A pointer saved from a temporary toUtf8() result would dangle by the next statement.
    const QByteArray utf8 = name.toUtf8();
    const int rst = m_pZVEngine->changeDisplayName(utf8.constData());
    ZV_RETURN_OK(ZV_FN(changeDisplayName), rst);
}

// True means that the engine returned 0 for the request; nothing here waits for the file or checks
// that it exists.
bool CZVSdkManager::downloadUserImage(const char *file_path)
{
    ZV_REQUIRE_ENGINE(ZV_FN(downloadUserImage), false);
    qInfo() << ZV_FN(downloadUserImage) << file_path;
    const int rst = m_pZVEngine->downloadUserImage(file_path);
    ZV_RETURN_OK(ZV_FN(downloadUserImage), rst);
}

bool CZVSdkManager::uploadUserImage(const char *file_path)
{
    ZV_REQUIRE_ENGINE(ZV_FN(uploadUserImage), false);
    qInfo() << ZV_FN(uploadUserImage) << file_path;
    const int rst = m_pZVEngine->uploadUserImage(file_path);
    ZV_RETURN_OK(ZV_FN(uploadUserImage), rst);
}

// The list itself is not returned: the caller learns only whether the engine took the request with
// 0.
bool CZVSdkManager::getServerListEx(const char *location_server, unsigned int port, int type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getServerListEx), false);
    qInfo() << ZV_FN(getServerListEx) << "location_server: " << location_server << ", port: " << port << ", type"
            << type;
    const int rst = m_pZVEngine->getServerListEx(location_server, port, type);
    ZV_RETURN_OK(ZV_FN(getServerListEx), rst);
}

} // namespace models
} // namespace zv_app
