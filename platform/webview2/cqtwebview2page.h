#pragma once

#include <QWebEnginePage>

namespace zv_app {
namespace platform {
namespace webview2 {

class CQtWebView2;

// The page of one web view: hands navigation requests and certificate errors to the web view's handlers.
class CQtWebView2Page : public QWebEnginePage
{
    Q_OBJECT
public:
    CQtWebView2Page(QWebEngineProfile *profile, CQtWebView2 *owner);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    bool certificateError(const QWebEngineCertificateError &error) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    CQtWebView2 *m_pOwner;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
