/*
 * Turns the page's script calls on the web channel into Qt signals, or into a direct call on the
 * login model or the mail helper. Each slot that acts on its input first asks allowed(), which
 * defers to the check the host installed, and drops the call when refused. Login results are
 * parsed here and go out as three separate strings.
 */
#include "views/web/cwebjscontext.h"

#include "models/login/cloginmanager.h"
#include "views/web/cwebbrowserbasewgt.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv_app {
namespace views {

CWebJsContext::CWebJsContext(QObject *parent)
    : QObject(parent)
{
}

// With no check installed every call passes, so callers are limited only once setCallerCheck() has
// been given a function.
bool CWebJsContext::allowed(const char *method) const
{
    return !m_callerCheck || m_callerCheck(method);
}

bool CWebJsContext::parseTpLoginResult(const QString &info, QString *errorNo, QString *thirdPartyName, QString *code)
{
    // Empty text counts as a valid result with three empty parts, and the signal is still emitted
    // for it.
    if (info.isEmpty()) {
        errorNo->clear();
        thirdPartyName->clear();
        code->clear();
        return true;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(info.toUtf8(), &error);
    // A JSON array parses without an error but is refused here as well; the output strings are
    // then left untouched.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    // A missing key or a value that is not a string becomes an empty string: {"errorno":5} leaves
    // errorNo empty and still returns true.
    const QJsonObject object = doc.object();
    *errorNo = object.value(QStringLiteral("errorno")).toString();
    *thirdPartyName = object.value(QStringLiteral("thirdPartyName")).toString();
    *code = object.value(QStringLiteral("code")).toString();
    return true;
}

void CWebJsContext::joinConf(QString confNumber, QString confPassword)
{
    if (!allowed("joinConf"))
        return;
    qInfo() << "confNumber" << confNumber;
    emit sigJoinConf(confNumber, confPassword);
}

void CWebJsContext::tokenExpired()
{
    if (!allowed("tokenExpired"))
        return;
    models::CLoginManager::instance()->updateLoginToken();
}

void CWebJsContext::sendEmail(QString qstrEmail)
{
    if (!allowed("sendEmail"))
        return;
    CWebBrowserBaseWgt::openEmail(qstrEmail);
}

void CWebJsContext::pageCreated()
{
    if (!allowed("pageCreated"))
        return;
    emit sigPageCreated();
}

void CWebJsContext::p2pCall(QString qstrPeerInfo)
{
    if (!allowed("p2pCall"))
        return;
    emit sigP2pCall(qstrPeerInfo);
}

void CWebJsContext::clearCache()
{
    qInfo() << "do nothing currently";
}

void CWebJsContext::webLog(QString logInfo)
{
    if (!allowed("webLog"))
        return;
    qInfo() << "webLog:" << logInfo;
}

void CWebJsContext::oneKeyJoin(QString joinInfo)
{
    if (!allowed("oneKeyJoin"))
        return;
    emit sigOneKeyJoin(joinInfo);
}

void CWebJsContext::openBrowser(QString strJson)
{
    if (!allowed("openBrowser"))
        return;
    emit sigOpenBrowser(strJson);
}

void CWebJsContext::authInfo(QString qstrInfo)
{
    if (!allowed("authInfo"))
        return;
    emit sigAuthInfo(qstrInfo);
}

void CWebJsContext::tpLoginResult(QString qstrInfo)
{
    if (!allowed("tpLoginResult"))
        return;
    // Only the length is logged, because the text can carry a login code.
    qInfo() << "tpLoginResult received, length:" << qstrInfo.size();
    QString errorNo, name, code;
    if (!parseTpLoginResult(qstrInfo, &errorNo, &name, &code)) {
        qWarning() << "Failed to parse tpLoginResult, text length:" << qstrInfo.size();
        return;
    }
    emit sigTpLoginResult(errorNo, name, code);
}

} // namespace views
} // namespace zv_app
