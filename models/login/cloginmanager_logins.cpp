// The login entries: account, token, provider, phone and external logins and the anonymous join, each handing
// its engine request to a worker.
#include "models/login/cloginmanager.h"
#include "models/login/cloginmanager_p.h"

#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QThread>
#include <QUrl>

namespace zv_app {
namespace models {

using namespace loginmanager_detail;

// ---------------------------------------------------------------------------------------------------------------
// login entries

bool CLoginManager::isBusy() const
{
    // Everything except NotLogin and LoginFailed counts as busy. A finished login therefore blocks
    // a new one just as a running attempt does, and the session has to be logged out first.
    return m_loginStatus != enums::NotLogin && m_loginStatus != enums::LoginFailed;
}

// Returns true when the calling entry has to stop; entry is just the name put into the log. The
// entries call it before they write a member, so a refused call leaves the server, account and
// mode of the running login as they were.
bool CLoginManager::refuseWhenBusy(const char *entry) const
{
    if (!isBusy())
        return false;
    qInfo() << entry << "Can not login for m_loginStatus: " << int(m_loginStatus);
    return true;
}

// The status is set last, so whatever setLoginStatus triggers already finds the new mode. Clearing
// the avatar flag makes getLoggedInUserAvatarPath return the default picture until the avatar of
// the new login has been copied.
void CLoginManager::beginLogin(int loginMode)
{
    m_loginMode = loginMode;
    m_bAvatarDownloadedOk = false;
    setLoginStatus(enums::LoggingIn);
}

namespace {

// Hands the engine call's acceptance back to the GUI thread: a request the engine refused at once ends the login.
void reportAccepted(CLoginManager *model, bool accepted)
{
    // An accepted request needs no report: its outcome arrives later through onLoginSucceed or
    // slotOnLoginError.
    if (accepted || !model)
        return;
    // The lambda runs later on the model's thread, so it holds a guarded pointer and tests it
    // there instead of relying on the model still existing.
    QPointer<CLoginManager> self(model);
    QMetaObject::invokeMethod(
        model,
        [self]() {
            // The status is read again on delivery. If the attempt has already ended by another
            // way, for example through slotOnLoginError, a second failure must not be handled on
            // top of it.
            if (self && self->getLoginStatus() == enums::LoggingIn) {
                qWarning() << "The engine refused the login request";
                // With false the failure is handled at once, without the logout thread: the engine
                // took no request, so there is nothing to log out from.
                self->onLoggingInFailed(false);
            }
        },
        Qt::QueuedConnection);
}

} // namespace

// A true result means that the attempt was started, not that it succeeded. With bExternal the port
// and the https choice come from the external members that loginByExternalToken filled; otherwise
// they come from the configuration. The address comes from the caller in both cases.
bool CLoginManager::login(const QString &qstrServerAddress, const QString &qstrUserName, const QString &qstrPassword,
                          bool bExternal, bool bIsAutoLoggingIn)
{
    qInfo() << "CLoginManager::login, userName:" << qstrUserName << ", serverAddress:" << qstrServerAddress
            << ", bIsAutoLoggingIn" << bIsAutoLoggingIn;
    if (refuseWhenBusy("login"))
        return false;
    // Missing input is refused before anything changes: the status stays as it is and no failure
    // is announced, so the caller has to look at the result.
    if (qstrUserName.isEmpty() || qstrPassword.isEmpty() || qstrServerAddress.isEmpty())
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config) {
        qWarning() << "CLoginManager::login"
                   << "the engine is not initialised";
        return false;
    }
    // onLoggingInFailed reads this flag to decide whether to emit sigAutoLoggingInFailed.
    setIsAutoLoggingIn(bIsAutoLoggingIn);
    m_qstrServerAddress = qstrServerAddress;
    m_iServerPort = bExternal ? m_iExternalServerPort : config->getServerPort();
    m_bUseHttps = bExternal ? m_bExternalUseHttps : config->getUseHttps();
    m_qstrUserName = qstrUserName;
    m_qstrPassword = qstrPassword;
    // The domain decides further down between loginWithDomain and loginWithLocation, and setPasswd
    // later tells the engine whether one was set.
    m_qstrSsoDomain = config->getEnterpriseSSO();
    beginLogin(bExternal ? External : Normal);
    qInfo() << "Begin to login in a new thread";
    // The scheme is set before the worker starts, because the login call itself carries only
    // server and port.
    zv->enableSecure(m_bUseHttps);

    // The worker gets its own byte copies by value. It then does not read members that the GUI
    // thread may change meanwhile, and the constData() pointers stay valid for the whole engine
    // call.
    const QByteArray server = utf8(m_qstrServerAddress);
    const QByteArray user = utf8(m_qstrUserName);
    const QByteArray domain = utf8(m_qstrSsoDomain);
    const unsigned int port = static_cast<unsigned int>(m_iServerPort);
    const bool plain = bExternal;
    // Not const, and the lambda below is mutable, because the worker clears its captured copy
    // after the engine call.
    QByteArray password = utf8(m_qstrPassword);
    CLoginManager *model = this;
    runWorker([model, zv, server, user, domain, port, plain, password]() mutable {
        qInfo() << "login in thread:" << QThread::currentThreadId();
        CAppConfigUtils *app = appConfig();
        const bool quillmor = app && app->getUseQuillmorLoginInterface();
        const bool zemrik = app && app->getUseZEMRIKLoginInterface();
        bool accepted = false;
        // Either flag sends the login through the third-party account call and leaves the domain
        // out of it. If both are set, the first one wins: the provider name is then "iam", and
        // "ac" is used only when the second flag stands alone.
        if (quillmor || zemrik) {
            const QByteArray key = app ? utf8(app->getAccountLoginKey()) : QByteArray();
            // An empty key is handed over as a null pointer, not as an empty string.
            std::string cipher =
                zv->encryptPassword(1, password.constData(), key.isEmpty() ? nullptr : key.constData());
            accepted = zv->loginWithThirdPartyAccount(server.constData(), port, quillmor ? "iam" : "ac", nullptr,
                                                      user.constData(), cipher.c_str());
            // The cipher is overwritten only after the call has returned, since the engine reads
            // it through c_str().
            std::fill(cipher.begin(), cipher.end(), '\0');
        } else if (domain.isEmpty()) {
            // plain carries bExternal and reaches the engine in this branch only.
            accepted = zv->loginWithLocation(server.constData(), port, user.constData(), password.constData(), plain);
        } else {
            accepted = zv->loginWithDomain(server.constData(), port, user.constData(), domain.constData(),
                                           password.constData());
        }
        wipe(password);
        qInfo() << "exec login";
        // This runs on the worker, so the result is not acted on here; reportAccepted queues a
        // refusal to the model's thread.
        reportAccepted(model, accepted);
    });
    return true;
}

// Turns the protocol and port of a link into the values to connect with, written through the two
// out pointers, which must not be null. Suppose the configuration holds https on port 8443: a link
// naming that same server with "http" and port 80 yields https and 8443, while the same link to
// another host keeps http and 80. An https link keeps its own port even for the stored server.
void CLoginManager::resolveTokenServer(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                                       bool *pbUseHttps, int *piPort) const
{
    *pbUseHttps = qstrProtocol == QLatin1String("https");
    *piPort = iPort;
    CUserConfigUtils *config = userConfig();
    // The protocol is overridden only when the link did not ask for https and a stored server
    // exists that uses it.
    if (*pbUseHttps || !config || !config->hasServerAddress() || !config->getUseHttps())
        return;
    // Addresses are compared without surrounding blanks and without regard to case. The port takes
    // no part, so a link with another port still counts as the stored server.
    if (config->getServerAddress().trimmed().compare(qstrServer.trimmed(), Qt::CaseInsensitive) != 0)
        return;
    // The stored server is reached over https: a link that names it with another protocol does not downgrade it.
    qInfo() << "keep https of the stored server, protocol asked:" << qstrProtocol;
    *pbUseHttps = true;
    *piPort = config->getServerPort();
}

// Account and token are kept in members because storeLoginInfo writes them to the configuration
// once the login has succeeded; the worker has its own copies.
bool CLoginManager::loginByAccountToken(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                                        const QString &qstrAccount, const QString &qstrToken)
{
    qInfo() << "account:" << qstrAccount << ", token:" << CArgumentRedactor::mask(qstrToken);
    if (refuseWhenBusy("loginByAccountToken"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    m_qstrServerAddress = qstrServer;
    // The resolved values go straight into the members, so the lines below have to use m_bUseHttps
    // and m_iServerPort. iPort may no longer be the port in use.
    resolveTokenServer(qstrServer, qstrProtocol, iPort, &m_bUseHttps, &m_iServerPort);
    m_qstrLoginAccount = qstrAccount;
    m_qstrLoginToken = qstrToken;
    beginLogin(AccountToken);
    zv->enableSecure(m_bUseHttps);
    const QByteArray server = utf8(qstrServer), account = utf8(qstrAccount);
    QByteArray token = utf8(qstrToken);
    const unsigned int port = static_cast<unsigned int>(m_iServerPort);
    CLoginManager *model = this;
    // wipe comes after the engine call, which still reads the token through constData(), and
    // before the report, which needs nothing but the result.
    runWorker([model, zv, server, account, token, port]() mutable {
        const bool accepted = zv->loginWithSession(server.constData(), port, account.constData(), token.constData());
        wipe(token);
        reportAccepted(model, accepted);
    });
    return true;
}

namespace {

// The provider logins: one engine call with the provider's name, application id and code.
std::function<void()> thirdPartyLogin(CLoginManager *model, CZVSdkManager *zv, const QString &server, int port,
                                      const char *provider, const QString &appId, const QString &code)
{
    // The texts are converted while the task is being built, on the caller's thread, so the
    // returned function depends on no member of the model. It is good for a single run: wipe
    // clears the code, and a second run would send an empty one.
    const QByteArray serverText = utf8(server), app = utf8(appId);
    QByteArray secret = utf8(code);
    // The provider name is copied as well, so the caller's pointer need not outlive this call; it
    // must not be null.
    const std::string name(provider);
    return [model, zv, serverText, app, secret, name, port]() mutable {
        const bool accepted = zv->loginWithThirdParty(serverText.constData(), static_cast<unsigned int>(port),
                                                      name.c_str(), app.constData(), secret.constData());
        wipe(secret);
        reportAccepted(model, accepted);
    };
}

} // namespace

// Logins that name no server of their own use the one the configuration holds.
void CLoginManager::useStoredServer(CUserConfigUtils &config)
{
    // Address, port and scheme are taken together so that they describe one server. Callers test
    // the configuration pointer first and call this after the busy check, because it overwrites
    // the server of the current login.
    m_qstrServerAddress = config.getServerAddress();
    m_iServerPort = config.getServerPort();
    m_bUseHttps = config.getUseHttps();
}

// The code is not kept in a member; it travels only in the worker's task. After a success
// storeLoginInfo saves the server, the mode and the deploy id for this login, but no credential.
bool CLoginManager::loginByVarnok(const QString &qstrCode)
{
    qInfo() << "code:" << CArgumentRedactor::mask(qstrCode);
    if (refuseWhenBusy("loginByVarnok"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    // An empty code ends here, before the status changes, so the model does not enter LoggingIn
    // for a request without a credential.
    if (qstrCode.isEmpty()) {
        qWarning() << "Empty Varnok code, no login";
        return false;
    }
    useStoredServer(*config);
    beginLogin(Varnok);
    zv->enableSecure(m_bUseHttps);
    runWorker(thirdPartyLogin(this, zv, m_qstrServerAddress, m_iServerPort, "varnok", QString(), qstrCode));
    return true;
}

// Success is the exact text "0" together with a code. "0" with an empty code, or an empty error
// number, returns false without touching the login status, since no login was started.
bool CLoginManager::loginByVarnokResult(const QString &qstrErrorNo, const QString &qstrCode)
{
    qInfo() << "errorno:" << qstrErrorNo << ", code:" << CArgumentRedactor::mask(qstrCode);
    if (qstrErrorNo != QLatin1String("0") || qstrCode.isEmpty()) {
        qWarning() << "Varnok login failed, errorno:" << qstrErrorNo;
        return false;
    }
    return loginByVarnok(qstrCode);
}

// The token takes the place of the provider code and the application id stays empty. The server is
// the caller's, not the stored one, with port and scheme settled by resolveTokenServer.
// m_qstrLoginToken is kept for storeLoginInfo.
bool CLoginManager::loginByIamToken(const QString &qstrServer, const QString &qstrProtocol, int iPort,
                                    const QString &qstrToken)
{
    qInfo() << "iam token:" << CArgumentRedactor::mask(qstrToken);
    if (refuseWhenBusy("loginByIamToken"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    m_qstrServerAddress = qstrServer;
    resolveTokenServer(qstrServer, qstrProtocol, iPort, &m_bUseHttps, &m_iServerPort);
    m_qstrLoginToken = qstrToken;
    beginLogin(IAM);
    zv->enableSecure(m_bUseHttps);
    runWorker(thirdPartyLogin(this, zv, qstrServer, m_iServerPort, "iam", QString(), qstrToken));
    return true;
}

// The token is not remembered for later. On success storeLoginInfo instead clears the saved
// password, which belongs to another account.
bool CLoginManager::loginByLinkdood(const QString &qstrToken, const QString &qstrAppId)
{
    qInfo() << "token:" << CArgumentRedactor::mask(qstrToken);
    if (refuseWhenBusy("loginByLinkdood"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    useStoredServer(*config);
    beginLogin(Linkdood);
    zv->enableSecure(m_bUseHttps);
    runWorker(thirdPartyLogin(this, zv, m_qstrServerAddress, m_iServerPort, "linkdood", qstrAppId, qstrToken));
    return true;
}

// Takes no arguments because the application id and the code come from setWechatAuthInfo, which
// has to run first. Both members keep their values after the request:
// startThirdPartyAccountRelevance uses them again when the WeChat account has to be bound.
bool CLoginManager::loginByWechat()
{
    qInfo() << "zv_app::models::CLoginManager::loginByWechat";
    if (refuseWhenBusy("loginByWechat"))
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    useStoredServer(*config);
    beginLogin(WeChat);
    zv->enableSecure(m_bUseHttps);
    runWorker(thirdPartyLogin(this, zv, m_qstrServerAddress, m_iServerPort, "wechat", m_qstrWechatAppId,
                              m_qstrWechatAuthCode));
    return true;
}

// Takes the JSON answer of the WeChat page, stores the application id and the code, and starts the
// login with them. Input that does not parse, or whose id has the wrong shape, leaves the values
// stored earlier unchanged.
void CLoginManager::setWechatAuthInfo(const QString &qstrJson)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(utf8(qstrJson), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse WeChat auth info:" << error.errorString();
        return;
    }
    // JSON that is valid but not an object gives an empty object here. The id is then empty,
    // splits into one part and is refused by the size check below.
    const QJsonObject object = doc.object();
    const QString appId = object.value(QStringLiteral("appid")).toString();
    const QString code = object.value(QStringLiteral("code")).toString();
    // The application id is "<a>_<b>_<id>..."; the engine wants the third part.
    const QStringList parts = appId.split(QLatin1Char('_'));
    // "a_b_c" has just enough parts and yields "c", and "a_b_c_d" yields "c" as well; "a_b" has
    // two parts and stops here, before at(2) would read past the end.
    if (parts.size() < 3) {
        qWarning() << "Invalid WeChat app id:" << appId;
        return;
    }
    m_qstrWechatAppId = parts.at(2);
    m_qstrWechatAuthCode = code;
    // A refused start (another login is running) is no reason to bind: the bind page comes only when the
    // server answers that the WeChat account is not bound yet (see slotOnWechatNotBound).
    m_bNeedThirdPartyAccountRelevance = false;
    if (!loginByWechat())
        qInfo() << "WeChat login not started";
}

// Only takes a note; handleAfterLogoutOnLoggingInFailed later turns it into the bind page. The
// three conditions keep out other errors, other login modes and answers that come after the
// attempt has ended.
void CLoginManager::slotOnWechatNotBound(zv::engine::ZVError err)
{
    if (err.code != kWechatNotBoundCode || m_loginMode != WeChat || m_loginStatus != enums::LoggingIn)
        return;
    qInfo() << "WeChat account is not bound, offer the bind page after the login has ended";
    m_bWechatBindPending = true;
}

// Asking for a code is not a login: beginLogin is not called and the status stays as it is.
// Otherwise the loginPhoneNumber that follows would be refused as busy.
void CLoginManager::loginGetVerificationCode(const QString &qstrPhoneNumber)
{
    qInfo() << "phone:" << qstrPhoneNumber;
    if (refuseWhenBusy("loginGetVerificationCode"))
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (qstrPhoneNumber.isEmpty() || !zv || !config)
        return;
    const QByteArray server = utf8(config->getServerAddress());
    const unsigned int port = static_cast<unsigned int>(config->getServerPort());
    // The scheme is taken straight from the configuration, because this request leaves m_bUseHttps
    // and the other server members alone.
    zv->enableSecure(config->getUseHttps());
    const QByteArray phone = utf8(qstrPhoneNumber);
    CLoginManager *model = this;
    runWorker([model, zv, server, port, phone]() {
        // The engine is asked before the lock is taken, so a reader waits at most for the
        // assignment and not for the request. The result replaces the former id even if it is
        // empty.
        const std::string requestId = zv->getVerificationCode(server.constData(), port, phone.constData());
        // The next phone login reads it; the lock keeps the two workers from meeting half-way.
        QMutexLocker locker(&model->m_requestIdMutex);
        model->m_qstrVerificationCodeRequestId = QString::fromStdString(requestId);
    });
}

// Returns a copy made under the lock, since a worker may replace the text at any moment.
QString CLoginManager::verificationCodeRequestId() const
{
    QMutexLocker locker(&m_requestIdMutex);
    return m_qstrVerificationCodeRequestId;
}

// The second half of the phone login: the code is sent together with the request id that
// loginGetVerificationCode stored, so that call belongs before this one. The number is kept
// because it is what storeLoginInfo saves in this mode.
bool CLoginManager::loginPhoneNumber(const QString &qstrPhoneNumber, const QString &qstrVerificationCode)
{
    qInfo() << "phone:" << qstrPhoneNumber << ", code:" << CArgumentRedactor::mask(qstrVerificationCode);
    if (refuseWhenBusy("loginPhoneNumber"))
        return false;
    if (qstrPhoneNumber.isEmpty() || qstrVerificationCode.isEmpty())
        return false;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!zv || !config)
        return false;
    useStoredServer(*config);
    m_qstrPhoneNumber = qstrPhoneNumber;
    beginLogin(Message);
    zv->enableSecure(m_bUseHttps);
    const QByteArray server = utf8(m_qstrServerAddress), phone = utf8(qstrPhoneNumber);
    QByteArray code = utf8(qstrVerificationCode);
    const unsigned int port = static_cast<unsigned int>(m_iServerPort);
    CLoginManager *model = this;
    runWorker([model, zv, server, phone, code, port]() mutable {
        // The id is read when the worker runs, not when the entry is called, so an id stored in
        // between is still picked up.
        const QByteArray requestId = utf8(model->verificationCodeRequestId());
        const bool accepted = zv->loginWithPhoneNumber(server.constData(), port, phone.constData(), code.constData(),
                                                       requestId.constData());
        wipe(code);
        reportAccepted(model, accepted);
    });
    return true;
}

// Sets AnonymousLoggingIn itself instead of calling beginLogin, so m_loginMode keeps its former
// value. From this status onLoginSucceed later concludes that the session is anonymous.
void CLoginManager::anonymousJoinConference(bool bUseHttps, const QString &qstrServer, int iPort,
                                            const QString &qstrConfNumber, const QString &qstrConfPassword,
                                            bool bCameraOn, bool bMicOn, int iNameType)
{
    qInfo() << "zv_app::models::CLoginManager::anonymousJoinConference, server:" << qstrServer << ", port:" << iPort
            << ", number:" << qstrConfNumber << ", password:" << CArgumentRedactor::mask(qstrConfPassword);
    if (refuseWhenBusy("anonymousJoinConference"))
        return;
    if (qstrServer.isEmpty()) {
        qInfo() << "Can not anonymous join conference for the domain address is empty, domain address:" << qstrServer;
        return;
    }
    // Microphone and camera are set before the join is requested, so the choice is in place when
    // the conference starts.
    CCallController::instance()->enableMic(bMicOn);
    CCallController::instance()->enableCamera(bCameraOn);
    m_qstrServerAddress = qstrServer;
    m_iServerPort = iPort;
    m_bUseHttps = bUseHttps;
    setLoginStatus(enums::AnonymousLoggingIn);
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv)
        zv->enableSecure(bUseHttps);
    // Must come before both ways of joining, as each of them passes m_qstrDisplayName.
    updateValidDisplayName();
    // An installed handler replaces the engine call below and is called directly on this thread.
    if (m_anonymousJoin) {
        m_anonymousJoin(qstrServer, iPort, qstrConfNumber, m_qstrDisplayName, qstrConfPassword, iNameType);
        return;
    }
    if (!zv)
        return;
    const QByteArray server = utf8(qstrServer), number = utf8(qstrConfNumber);
    QByteArray password = utf8(qstrConfPassword);
    const QString name = m_qstrDisplayName;
    // The name is passed on as a QString, unlike the other texts, so the worker captures a copy
    // instead of reading the member.
    runWorker([zv, server, iPort, number, iNameType, name, password]() mutable {
        zv->joinConferenceWithLocation(server.constData(), static_cast<unsigned int>(iPort), number.constData(),
                                       iNameType, name, password.constData());
        wipe(password);
    });
}

// Logs in with the stored account, but only if the link belongs to the stored server. The link
// serves for the comparison alone: loginByConfig uses the address, user and password of the
// configuration.
bool CLoginManager::urlContactModeLogin()
{
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    CUserConfigUtils *config = userConfig();
    if (!config)
        return false;
    const QString urlDeployId = parser->m_qstrDeployId;
    const QString configAddress = config->getServerAddress();
    const QString configDeployId = config->getDeployId();
    const helpers::CLinkConsent::Server url = parser->server(configAddress, config->getUseHttps());
    const helpers::CLinkConsent::Server stored =
        helpers::CLinkConsent::server(config->getUseHttps(), configAddress, config->getServerPort());
    qInfo() << "url address:" << helpers::CLinkConsent::serverText(url)
            << ", config address:" << helpers::CLinkConsent::serverText(stored) << ", url deploy id:" << urlDeployId
            << ", config deploy id:" << configDeployId;
    // Equal deploy ids are enough even if the addresses differ, for example "d7" in both. The test
    // for an empty id matters: without it, a link and a configuration that both lack one would
    // match for whatever server the link names.
    const bool match =
        helpers::CLinkConsent::sameServer(url, stored) || (!urlDeployId.isEmpty() && urlDeployId == configDeployId);
    if (!match)
        return false;
    return loginByConfig();
}

// Needs an existing configuration; urlContactModeLogin checks that before it calls. Server, user
// and password must all be present, otherwise no attempt is made.
bool CLoginManager::loginByConfig()
{
    CUserConfigUtils *config = userConfig();
    const QString server = config->getServerAddress();
    const QString user = config->getEnterpriseUser();
    QString password = getDecryptedPasswd();
    if (server.isEmpty() || user.isEmpty() || password.isEmpty()) {
        qInfo() << "Can not login";
        return false;
    }
    // What the caller learns is whether a login started.
    const bool started = login(server, user, password, false, false);
    // login has already put its own copies into m_qstrPassword and the worker, so clearing this
    // one does not disturb the attempt.
    wipe(password);
    return started;
}

// Exchanges a token for a user name and a password: the server is asked over HTTP,
// onSlotGetTokenLoginInfoFinised decrypts the answer, and externalLogin signs in. The busy check
// comes only then, inside login. The URL template is filled with the token last, because a later
// arg() could take a percent sequence of the encoded token for a place marker.
void CLoginManager::loginByExternalToken(const QString &qstrServerAddress, const QString &qstrProtocol, int iPort,
                                         const QString &qstrToken)
{
    qInfo() << "serverAddress:" << qstrServerAddress << ", protocol:" << qstrProtocol << ", port:" << iPort
            << ", token:" << CArgumentRedactor::mask(qstrToken);
    m_qstrExternalServerAddress = qstrServerAddress;
    resolveTokenServer(qstrServerAddress, qstrProtocol, iPort, &m_bExternalUseHttps, &m_iExternalServerPort);
    m_qstrLoginToken = qstrToken;
    // Created on first use, owned by the model and shared by later requests.
    if (!m_tokenLoginNetworkManager)
        m_tokenLoginNetworkManager = new QNetworkAccessManager(this);
    // This runs on each call with the same manager. Without UniqueConnection a second token login
    // would have its reply handled twice.
    connect(m_tokenLoginNetworkManager, &QNetworkAccessManager::finished, this,
            &CLoginManager::onSlotGetTokenLoginInfoFinised, Qt::UniqueConnection);
    // The stored https server keeps https even when the link said otherwise.
    const QString protocol =
        m_bExternalUseHttps && qstrProtocol != QLatin1String("https") ? QStringLiteral("https") : qstrProtocol;
    // The token is percent-encoded, so that "&", "#" or "%" in it cannot change the request.
    const QString url = m_qstrTokenLoginUrlTemplate.arg(protocol, qstrServerAddress)
                            .arg(m_iExternalServerPort)
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(qstrToken)));
    qInfo() << "get token login info url:" << CArgumentRedactor::redact(url);
    // Remembers the newest request only. An older one still running is handled all the same, since
    // the slot listens to the manager and not to a single reply.
    m_pTokenLoginReply = m_tokenLoginNetworkManager->get(QNetworkRequest(QUrl(url)));
}

// The answer is unpacked in two layers: the outer JSON holds the encrypted "rvqmkey", and its
// decrypted text is again JSON, with "username" and "password". Each exit after the null check has
// to call release, or the reply would stay allocated as long as its manager.
void CLoginManager::onSlotGetTokenLoginInfoFinised(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Without an HTTP response, as with an unreachable host, this attribute is invalid. It is only
    // logged; reply->error() decides.
    const QVariant statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (statusCode.isValid())
        qInfo() << "statusCode:" << statusCode.toInt();
    else
        qInfo() << "statusCode is not valid";
    const QVariant reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute);
    if (reason.isValid())
        qInfo() << "reason:" << reason.toString();

    // The reply that finished is the one handled and released; a request still running stays pending.
    auto release = [this, reply]() {
        // If request A finishes while the newer B is running, the member points to B and must stay
        // so. deleteLater is needed because the reply is still in the middle of its own finished
        // signal.
        if (m_pTokenLoginReply == reply)
            m_pTokenLoginReply = nullptr;
        reply->deleteLater();
    };
    if (reply->error() != QNetworkReply::NoError) {
        qInfo() << "Failed:" << CArgumentRedactor::redact(reply->errorString());
        CUrlJoinConfArgsParser::instance()->clear();
        release();
        return;
    }
    const QByteArray body = reply->readAll();
    qInfo() << "Get token login info:" << CArgumentRedactor::redact(QString::fromUtf8(body));
    QJsonParseError error;
    const QJsonDocument info = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "Failed to parse token info json";
        CUrlJoinConfArgsParser::instance()->clear();
        release();
        return;
    }
    // This token is only logged; storeLoginInfo saves the one that was given to
    // loginByExternalToken.
    const QString token = info.object().value(QStringLiteral("token")).toString();
    const QString cipher = info.object().value(QStringLiteral("rvqmkey")).toString();
    qInfo() << "token:" << CArgumentRedactor::mask(token) << ", rvqmkey:" << CArgumentRedactor::mask(cipher);

    CZVSdkManager *zv = CZVSdkManager::instance();
    const QByteArray key = appConfig() ? utf8(appConfig()->getTokenLoginKey()) : QByteArray();
    const QByteArray iv = appConfig() ? utf8(appConfig()->getTokenLoginIV()) : QByteArray();
    // There is no return here: without key or IV nothing is decrypted, plain stays empty, and the
    // parse below ends the attempt.
    if (key.isEmpty() || iv.isEmpty())
        qWarning() << "TokenLoginKey or TokenLoginIV is not configured";
    QByteArray plain;
    if (zv && !cipher.isEmpty() && !key.isEmpty() && !iv.isEmpty())
        plain = QByteArray::fromStdString(
            zv->descryptPassword(1, utf8(cipher).constData(), key.constData(), iv.constData()));
    qInfo() << "plain text:" << CArgumentRedactor::mask(QString::fromUtf8(plain));
    const QJsonDocument credentials = QJsonDocument::fromJson(plain, &error);
    wipe(plain);
    // isObject is tested too, because an array such as [] parses without an error but holds no
    // credentials.
    if (error.error != QJsonParseError::NoError || !credentials.isObject()) {
        qInfo() << "Failed to parse login info json";
        release();
        return;
    }
    const QString user = credentials.object().value(QStringLiteral("username")).toString();
    QString password = credentials.object().value(QStringLiteral("password")).toString();
    qInfo() << "username:" << user << ", password:" << CArgumentRedactor::mask(password);
    // Also catches values of the wrong type: toString() gives an empty text for a JSON number, for
    // example.
    if (user.isEmpty() || password.isEmpty()) {
        qWarning() << "Empty username or password";
        release();
        return;
    }
    qInfo() << "externalLogin";
    externalLogin(user, password);
    wipe(password);
    release();
}

// Relies on loginByExternalToken having set the external address, port and scheme; the true
// argument makes login use the latter two.
void CLoginManager::externalLogin(const QString &qstrUserName, const QString &qstrPassword)
{
    login(m_qstrExternalServerAddress, qstrUserName, qstrPassword, true, false);
}

} // namespace models
} // namespace zv_app
