/*
 * Writes a debug line with the redacted request and first-party addresses. It calls neither
 * block() nor redirect() on the info object, so the request goes on as the engine issued it.
 */
#include "views/web/cwebengineurlrequestinterceptor.h"

#include "helpers/cargumentredactor.h"

#include <QDebug>

namespace zv_app {
namespace views {

CWebEngineUrlRequestInterceptor::CWebEngineUrlRequestInterceptor(QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
{
}

void CWebEngineUrlRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    qDebug() << "requestUrl:" << helpers::CArgumentRedactor::redact(info.requestUrl().toString())
             << ", firstPartyUrl:" << helpers::CArgumentRedactor::redact(info.firstPartyUrl().toString())
             << ", changed:" << info.changed();
}

} // namespace views
} // namespace zv_app
