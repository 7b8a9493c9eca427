#include "platform/webview2/cqtwebview2page.h"

#include "platform/webview2/cqtwebview2.h"

namespace zv_app {
namespace platform {
namespace webview2 {

CQtWebView2Page::CQtWebView2Page(QWebEngineProfile *profile, CQtWebView2 *owner)
    : QWebEnginePage(profile, nullptr),
      m_pOwner(owner)
{
}

bool CQtWebView2Page::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame)
        return true;
    return m_pOwner->onNavigationRequested(
        url, type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted, type == NavigationTypeRedirect);
}

bool CQtWebView2Page::certificateError(const QWebEngineCertificateError &error)
{
    return m_pOwner->onCertificateError(error);
}

QWebEnginePage *CQtWebView2Page::createWindow(WebWindowType)
{
    // New windows are not offered; a link with a target opens as a navigation request of this page instead,
    // which the navigation handlers see (and may send to the system browser).
    return this;
}

} // namespace webview2
} // namespace platform
} // namespace zv_app
