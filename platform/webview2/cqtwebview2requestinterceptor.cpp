/*
 * Hands the URL of each intercepted request to the owning web view, a plain pointer that this
 * object does not delete and that must outlive it.
 */
#include "platform/webview2/cqtwebview2requestinterceptor.h"

#include "platform/webview2/cqtwebview2.h"

namespace zv_app {
namespace platform {
namespace webview2 {

CQtWebView2RequestInterceptor::CQtWebView2RequestInterceptor(CQtWebView2 *owner, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent),
      m_pOwner(owner)
{
}

void CQtWebView2RequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    m_pOwner->onResourceRequested(info.requestUrl());
}

} // namespace webview2
} // namespace platform
} // namespace zv_app
