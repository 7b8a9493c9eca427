#pragma once

#include <QWebEngineUrlRequestInterceptor>

namespace zv_app {
namespace platform {
namespace webview2 {

class CQtWebView2;

// Reports every request of one page to the web view's resource handlers; changes and blocks nothing.
class CQtWebView2RequestInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    CQtWebView2RequestInterceptor(CQtWebView2 *owner, QObject *parent);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    CQtWebView2 *m_pOwner;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
