// The login model's session: logout and a failed login, then what a login brings (the user record, the token,
// the avatar, the WeChat binding).
#include "models/login/cloginmanager.h"
#include "models/login/cloginmanager_p.h"

#include "helpers/coperatingsystem.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/czvsdkmanager.h"
#include "models/engine/enginetext.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThread>

namespace zv_app {
namespace models {

using namespace loginmanager_detail;

namespace {

// The server platform version from which server pages may use the WebView2 host.
const char kWebView2VelkinVersion[] = "2.2.1.0056";

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// logout and failure

void CLoginManager::logout()
{
    qInfo() << "zv_app::models::CLoginManager::logout, m_loginStatus:" << int(m_loginStatus);
    // Only a LoggedIn session goes through the engine logout on a thread. In other states,
    // including a running attempt, the model is reset at once.
    if (m_loginStatus == enums::LoggedIn)
        asynLogout("handleAfterLogoutOnNormal");
    else
        handleAfterLogoutOnNormal();
}

// step names the method to run once the engine has logged out. It is looked up by name at run
// time, so it must be invokable through the meta-object, and a misspelt name shows only then.
// While a logout is running a second call is ignored, and the step of the first one counts.
void CLoginManager::asynLogout(const char *step)
{
    if (m_pLogoutThread)
        return;
    // Both follow-up steps emit sigHideWaiting, so a new step has to do the same.
    emit sigShowWaiting();
    qInfo() << "clear login password";
    if (CUserConfigUtils *config = userConfig())
        config->setPassword(QString());
    CZVSdkManager *zv = CZVSdkManager::instance();
    QPointer<CLoginManager> self(this);
    const QByteArray stepName(step);
    watchEngineRelease(zv);
    // The thread is started even without an engine, because its queued call is what brings the
    // model to its final status.
    QThread *thread = QThread::create([self, zv, stepName]() {
        qInfo() << "logout in thread:" << QThread::currentThreadId();
        if (zv)
            zv->logout();
        QThread *current = QThread::currentThread();
        qInfo() << "logout done, isInterruptionRequested:" << current->isInterruptionRequested()
                << ", thread id:" << QThread::currentThreadId();
        if (current->isInterruptionRequested() || !self) // let go by its owner, which deletes it once finished
            return;
        // Queued, so that the step runs on the model's thread. There it waits for this thread to
        // end, which the thread could not do for itself.
        QMetaObject::invokeMethod(self, stepName.constData(), Qt::QueuedConnection);
    });
    // Stored before the start, so the step finds the thread to clean up however quickly the logout
    // returns.
    m_pLogoutThread = thread;
    thread->start(QThread::InheritPriority);
}

// Does nothing when the model was reset without a thread. deleteLater takes effect only back in
// the event loop, so the object is still valid for the wait that follows. Clearing the member is
// what lets asynLogout run again.
void CLoginManager::finishLogoutThread()
{
    if (!m_pLogoutThread)
        return;
    qInfo() << "delete logout thread";
    m_pLogoutThread->deleteLater();
    m_pLogoutThread->wait();
    m_pLogoutThread = nullptr;
}

void CLoginManager::handleAfterLogoutOnNormal()
{
    finishLogoutThread();
    emit sigHideWaiting();
    setLoginStatus(enums::NotLogin);
    // A user on the join page stays there after the logout.
    if (m_loginProgress == enums::JoinConf)
        return;
    // These two pages belong to a login that is now over, so the page shown before them comes
    // back.
    if (m_loginProgress == enums::TwoFactorAuth || m_loginProgress == enums::GraphicCodeAuth)
        setLoginProgress(m_previousLoginProgress);
    else
        setLoginProgress(enums::Initial);
}

// The end of a failed login, reached directly for a refused request and through the logout thread
// otherwise. LoginFailed does not count as busy, so the next attempt may start.
void CLoginManager::handleAfterLogoutOnLoggingInFailed()
{
    finishLogoutThread();
    emit sigHideWaiting();
    setLoginStatus(enums::LoginFailed);
    CUrlJoinConfArgsParser::instance()->clear();
    // Handled before the page rules below, because the bind page takes precedence over them.
    if (m_bWechatBindPending) {
        // The WeChat identity waits for an account: the next account login links it.
        m_bWechatBindPending = false;
        // onLoginSucceed reads this flag and then starts the binding.
        m_bNeedThirdPartyAccountRelevance = true;
        setLoginProgress(enums::BindAccount);
        return;
    }
    // The second factor, password change and picture code pages cannot go on without the ended
    // attempt. Other pages stay, so that the user can try again there.
    if (m_loginProgress == enums::TwoFactorAuth || m_loginProgress == enums::UpdatePassword ||
        m_loginProgress == enums::GraphicCodeAuth)
        setLoginProgress(enums::AccountLogin);
}

// With bForceLogout the engine is logged out first and the failure is finished by the queued step;
// without it the failure is finished at once.
void CLoginManager::onLoggingInFailed(bool bForceLogout)
{
    qInfo() << "forceLogout:" << bForceLogout;
    if (bForceLogout) {
        // The signal is sent while the flag is still set, and the flag is cleared afterwards so
        // that one automatic attempt is reported once.
        if (m_bIsAutoLoggingIn) {
            emit sigAutoLoggingInFailed();
            m_bIsAutoLoggingIn = false;
        }
        asynLogout("handleAfterLogoutOnLoggingInFailed");
        return;
    }
    handleAfterLogoutOnLoggingInFailed();
}

// Sorts engine errors into those that leave the attempt open and those that end it. Errors outside
// LoggingIn are not this model's concern. Code 1127 keeps the login open only if its second
// argument is filled; with an empty one it falls through to the failure at the end.
void CLoginManager::slotOnLoginError(zv::engine::ZVError err)
{
    if (m_loginStatus != enums::LoggingIn)
        return;
    const QString action = models::engineText(err.action);
    qInfo() << "login error, type:" << err.type << ", action:" << action << ", code:" << err.code;
    const bool secondFactorStep =
        action == QLatin1String("getTwoFactorAuthCode") || action == QLatin1String("loginWithTwoFactorAuthCode");
    // The second factor is asked for (to a known phone, or as a picture), or a second-factor attempt can be
    // repeated: the login stays open for the next step.
    if ((err.code == 1127 && err.args[1][0] != '\0') || err.code == 1133)
        return;
    // These two codes leave the login open only when a second-factor action reported them. From
    // another action, the same code ends the login.
    if (secondFactorStep && (err.code == 1115 || err.code == 1121))
        return;
    // A failed request for a code is not a failure of the login that may be running.
    if (action == QLatin1String("getVerificationCode"))
        return;
    onLoggingInFailed(true);
}

// The member is updated too, because storeLoginInfo saves the password from there. That happens
// even when no engine is available.
void CLoginManager::setPasswd(const QString &qstrPassword)
{
    m_qstrPassword = qstrPassword;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->updateLoginPassword(utf8(qstrPassword).constData(), !m_qstrSsoDomain.isEmpty());
}

// ---------------------------------------------------------------------------------------------------------------
// after login

void CLoginManager::onWarn(zv::engine::ZVWarn warn)
{
    qInfo() << "code:" << warn.code;
}

void CLoginManager::onRegister(bool registered)
{
    qInfo() << "registered:" << registered;
    setIsRegistered(registered);
}

// Takes over the new user record and then settles avatar, saved data, WebView2 and status, in that
// order. It can also arrive for a session that is already logged in; the expiry check and the
// avatar download are then skipped.
void CLoginManager::onLoginSucceed(zv::engine::ZVUserInfo user)
{
    qInfo() << "userId:" << quint64(user.userId);
    // Read before the record is replaced, as the old token is needed for the comparison at the
    // end.
    const QString oldToken = models::engineText(m_loginUserInfo.token);
    m_loginUserInfo = user;
    CZVSdkManager *zv = CZVSdkManager::instance();
    CUserConfigUtils *config = userConfig();
    if (!m_loginUserInfo.featureSupport.cameraEnabled && zv && zv->cameraEnabled())
        zv->enableCamera(false);
    if (m_loginStatus == enums::LoggingIn) {
        // Zero days left ends here: nothing is saved, and the status returns to NotLogin.
        if (m_loginUserInfo.daysBeforePasswordExpiration == 0) {
            qInfo() << "daysBeforePasswordExpiration is 0 and set loginStatus to NotLogin";
            setLoginStatus(enums::NotLogin);
            return;
        }
        qInfo() << "Login succeed and should download avatar";
        const QString avatar = config ? config->getHeaderImagePath() : QString();
        // The old picture has to go first: QFile::copy in onDownloadUserImageComplete does not
        // overwrite an existing file.
        if (!avatar.isEmpty() && QFile::exists(avatar)) {
            if (QFile::remove(avatar))
                qInfo() << "avatar file is removed";
            else
                qInfo() << "Failed to remove avatar file";
        } else {
            qInfo() << "avatar file is not existed";
        }
        downloadLoginUserAvatar();
    }
    if (config) {
        config->setIsConfRunning(false);
        config->setRunningConfId(QString());
    }
    // Worked out before setLoginStatus changes the status it depends on.
    const bool anonymous = m_loginStatus == enums::AnonymousLoggingIn || m_loginStatus == enums::AnonymousLoggedIn;
    const enums::LoginStatus newStatus = anonymous ? enums::AnonymousLoggedIn : enums::LoggedIn;
    qInfo() << "login mode:" << m_loginMode;
    storeLoginInfo(anonymous);

    // Depends on the record stored above, which holds the server version. Both the server and the
    // system must support WebView2. The flag is worked out anew here, so disableWebView2 lasts no
    // longer than until the next successful login.
    const bool velkin = isVelkinVersionAtLeast(QString::fromLatin1(kWebView2VelkinVersion));
    const bool os = helpers::COperatingSystem::instance()->isWebView2RuntimeAvailable();
    m_bWebView2Enabled = velkin && os;
    qInfo() << "velkin support webview2:" << velkin << ", os support webview2:" << os
            << ", app support webview2:" << m_bWebView2Enabled;
    setDisplayName(models::engineText(m_loginUserInfo.displayName));

    qInfo() << "Login successfully, set m_loginStatus to:" << int(newStatus);
    setLoginStatus(newStatus);
    if (m_bNeedThirdPartyAccountRelevance)
        startThirdPartyAccountRelevance();

    const QString newToken = models::engineText(m_loginUserInfo.token);
    qInfo() << "ori token:" << CArgumentRedactor::mask(oldToken)
            << ", current token:" << CArgumentRedactor::mask(newToken);
    // With no earlier token there is no change to report: going from empty to "t1" is silent,
    // while "t1" to "t2" emits the signal.
    if (!oldToken.isEmpty() && oldToken != newToken) {
        qInfo() << "token changed";
        emit sigLoginTokenChanged();
    }
    qInfo() << "set login progress to proper value to go to proper page when logout";
    if (m_loginProgress == enums::UpdatePassword)
        setLoginProgress(enums::AccountLogin);
}

// What is saved depends on the mode: nothing for WeChat, the phone number alone for Message. Other
// modes save the server, the mode, their own credentials and the deploy id, unless the session is
// anonymous.
void CLoginManager::storeLoginInfo(bool bAnonymous)
{
    CUserConfigUtils *config = userConfig();
    if (!config)
        return;
    switch (m_loginMode) {
    case WeChat:
        return;
    case Message:
        config->setPhoneNumber(m_qstrPhoneNumber);
        return;
    default:
        break;
    }
    qInfo() << "m_qstrServerAddress:" << m_qstrServerAddress;
    if (bAnonymous) {
        qInfo() << "do not save login info for anonymous login";
        return;
    }
    qInfo() << "save login info";
    // Written only now that the login has succeeded, so a failed attempt does not replace the
    // stored server that resolveTokenServer compares links with.
    config->setServerInfo(m_qstrServerAddress, m_iServerPort, m_bUseHttps);
    config->setLoginMode(m_loginMode);
    switch (m_loginMode) {
    case AccountToken:
        qInfo() << "save login token:" << CArgumentRedactor::mask(m_qstrLoginToken)
                << ", account:" << m_qstrLoginAccount;
        config->setLoginAccount(m_qstrLoginAccount);
        config->setLoginToken(m_qstrLoginToken);
        break;
    // An external login signs in with a user name and password, yet only the token it started from
    // is saved.
    case External:
    case IAM:
        qInfo() << "save login token:" << CArgumentRedactor::mask(m_qstrLoginToken);
        config->setLoginToken(m_qstrLoginToken);
        break;
    case Normal:
        qInfo() << "loginStatus:" << int(m_loginStatus) << ", username:" << m_qstrUserName;
        config->setUser(m_qstrUserName);
        qInfo() << "username in config:" << config->getEnterpriseUser();
        setEncryptedPasswd(m_qstrPassword);
        break;
    case Linkdood:
        // The account of an earlier login is not this one: its remembered password must not sign in for it.
        config->setPassword(QString());
        break;
    default:
        break;
    }
    // urlContactModeLogin later compares the deploy id of a link with this value.
    config->setDeployId(models::engineText(m_loginUserInfo.deployId));
}

// Binds the WeChat identity to the account that has just logged in. It runs on its own thread, one
// binding at a time, with copies of the id and code that setWechatAuthInfo stored.
void CLoginManager::startThirdPartyAccountRelevance()
{
    if (m_pThirdPartyAccountRelevanceThread)
        return;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    QPointer<CLoginManager> self(this);
    const QByteArray appId = utf8(m_qstrWechatAppId);
    QByteArray code = utf8(m_qstrWechatAuthCode);
    watchEngineRelease(zv);
    QThread *thread = QThread::create([self, zv, appId, code]() mutable {
        qInfo() << "thirdPartyAccountRelevance in thread:" << QThread::currentThreadId();
        // Asked first, so that an account already bound is not bound again.
        if (!zv->isThirdPartyAccountRelevanced("wechat"))
            zv->thirdPartyAccountRelevance("wechat", appId.constData(), code.constData());
        wipe(code);
        QThread *current = QThread::currentThread();
        qInfo() << "thirdPartyAccountRelevance done, isInterruptionRequested:" << current->isInterruptionRequested()
                << ", thread id:" << QThread::currentThreadId();
        if (current->isInterruptionRequested() || !self) // let go by its owner, which deletes it once finished
            return;
        QMetaObject::invokeMethod(self, "thirdPartyAccountRelevanceEnd", Qt::QueuedConnection);
    });
    m_pThirdPartyAccountRelevanceThread = thread;
    thread->start(QThread::InheritPriority);
}

// Releases the thread in the same order as finishLogoutThread; the cleared member allows another
// binding.
void CLoginManager::thirdPartyAccountRelevanceEnd()
{
    if (!m_pThirdPartyAccountRelevanceThread)
        return;
    m_pThirdPartyAccountRelevanceThread->deleteLater();
    m_pThirdPartyAccountRelevanceThread->wait();
    m_pThirdPartyAccountRelevanceThread = nullptr;
}

void CLoginManager::updateLoginToken()
{
    if (m_loginStatus != enums::LoggedIn && m_loginStatus != enums::AnonymousLoggedIn) {
        qInfo() << "Can't update login token for not login.";
        return;
    }
    qInfo() << "Update login token.";
    // Set before the engine is asked. If the record read now still has the old token, the flag
    // stays set and slotOnUserInfoIndication takes the new record when it comes.
    m_bUpdateToken = true;
    CZVSdkManager *zv = CZVSdkManager::instance();
    zv::engine::ZVUserInfo user;
    user.clear();
    if (zv && zv->getUserInfo(user))
        onGetUserInfo(user);
    else
        qInfo() << "Failed to update login token";
}

// The record and the display name are taken over in either case, but only a different token counts
// as the awaited update.
void CLoginManager::onGetUserInfo(zv::engine::ZVUserInfo userInfo)
{
    const QString current = models::engineText(m_loginUserInfo.token);
    const QString fresh = models::engineText(userInfo.token);
    qInfo() << "current token:" << CArgumentRedactor::mask(current) << ", new token:" << CArgumentRedactor::mask(fresh);
    const bool changed = current != fresh;
    m_loginUserInfo = userInfo;
    const QString name = models::engineText(m_loginUserInfo.displayName);
    qInfo() << "token changed:" << changed << ", displayName" << name;
    setDisplayName(name);
    if (changed) {
        // Cleared before the signal, so a receiver that calls updateLoginToken again does not have
        // its new request cancelled.
        m_bUpdateToken = false;
        emit sigLoginTokenChanged();
    }
}

void CLoginManager::slotOnUserInfoIndication(zv::engine::ZVUserInfo userInfo)
{
    qInfo() << "current token:" << CArgumentRedactor::mask(models::engineText(m_loginUserInfo.token))
            << ", new token:" << CArgumentRedactor::mask(models::engineText(userInfo.token))
            << ", m_bUpdateToken:" << m_bUpdateToken;
    // Without a pending update the record is only logged and the current one stays.
    if (m_bUpdateToken)
        onGetUserInfo(userInfo);
}

// The first 16 of the 64 hex digits of the SHA-256 digest form the name, so the same token gives
// the same path. m_loginUserInfo must therefore be filled before this is called.
QString CLoginManager::avatarTempPath() const
{
    // Named after a digest of the token: the token itself is a secret and must not shape a path.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray(m_loginUserInfo.token), QCryptographicHash::Sha256).toHex().left(16);
    return CUserConfigUtils::getUserConfigPath() + QLatin1Char('/') + QString::fromLatin1(digest) +
           QStringLiteral("_header.jpg");
}

void CLoginManager::downloadLoginUserAvatar()
{
    // Remembered before the download starts, because onDownloadUserImageComplete accepts no other
    // path.
    m_qstrAvatarTempPath = avatarTempPath();
    qInfo() << "Begin to download avatar to:" << m_qstrAvatarTempPath;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->downloadUserImage(QFile::encodeName(m_qstrAvatarTempPath).constData());
}

void CLoginManager::onDownloadUserImageComplete(std::string szPath)
{
    const QString path = QString::fromStdString(szPath);
    // Only the file this model asked for is taken and removed.
    if (m_qstrAvatarTempPath.isEmpty() ||
        QFileInfo(path).absoluteFilePath() != QFileInfo(m_qstrAvatarTempPath).absoluteFilePath()) {
        qWarning() << "Ignore an avatar downloaded to an unexpected path:" << path;
        return;
    }
    const QString avatar = userConfig() ? userConfig()->getHeaderImagePath() : QString();
    // Only a successful copy sets the flag; after a failure the default picture stays in use. The
    // temporary file is removed either way.
    if (!avatar.isEmpty() && QFile::copy(path, avatar))
        setAvatarDownloadedOk(true);
    else
        qWarning() << "Failed to copy avatar file";
    if (!QFile::remove(path))
        qWarning() << "Failed to remove download avatar temp file:" << path;
    // With the path cleared, a repeated report for the same file is ignored.
    m_qstrAvatarTempPath.clear();
}

QString CLoginManager::getLoggedInUserAvatarPath()
{
    const QString avatar = userConfig() ? userConfig()->getHeaderImagePath() : QString();
    if (m_bAvatarDownloadedOk && !avatar.isEmpty()) {
        const QFileInfo info(avatar);
        // The size is also 0 when the file no longer exists, so both cases fall back to the
        // default picture.
        if (info.size() != 0)
            return avatar;
        qWarning() << "Downloaded avatar file size is 0, so use default avatar";
    }
    return m_qstrDefaultAvatarPath;
}

void CLoginManager::disableWebView2(const QString &qstrReason)
{
    // Already disabled means nothing to announce, so repeated calls emit a single signal.
    if (!m_bWebView2Enabled)
        return;
    qWarning() << "disable webview2, reason:" << qstrReason;
    m_bWebView2Enabled = false;
    emit sigWebView2Disabled();
}

bool CLoginManager::isVelkinVersionAtLeast(const QString &qstrVersion) const
{
    return isVersionAtLeast(models::engineText(m_loginUserInfo.velkinVersion), qstrVersion);
}

// Compares dotted versions part by part as numbers, so "2.10" is at least "2.9" although it sorts
// lower as text. The first differing part decides.
bool CLoginManager::isVersionAtLeast(const QString &qstrCurrent, const QString &qstrWanted)
{
    const QString wanted = qstrWanted.trimmed();
    // Identical texts must be answered here, because the size comparison at the end is false for
    // lists of equal length.
    if (qstrCurrent == wanted)
        return true;
    if (qstrCurrent.isEmpty() || wanted.isEmpty())
        return false;
    const QStringList current = qstrCurrent.split(QLatin1Char('.'));
    const QStringList other = wanted.split(QLatin1Char('.'));
    const int shared = qMin(current.size(), other.size());
    for (int i = 0; i < shared; ++i) {
        // A part that is not a number is read as 0.
        const qlonglong a = current.at(i).toLongLong();
        const qlonglong b = other.at(i).toLongLong();
        if (a != b)
            return a > b;
    }
    // With equal shared parts the longer version wins: "2.2.1" is at least "2.2", but "2.2" is not
    // at least "2.2.1".
    return current.size() > other.size();
}

} // namespace models
} // namespace zv_app
