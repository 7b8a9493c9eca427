#pragma once

#include "platform/webview2/webview2api.h"

#include <QPointer>

#include <memory>

#include <QWebEngineView>
class QWidget;

namespace zv_app {
namespace platform {
namespace webview2 {

class CQtWebView2Environment;
class CQtWebView2;

// A web view placed in a native window: a Qt WebEngine view, child of the widget that owns the window.
class CQtWebView2Controller : public ICoreWebView2Controller
{
public:
    CQtWebView2Controller(std::shared_ptr<CQtWebView2Environment> environment, QWidget *parent);
    ~CQtWebView2Controller() override;

    HRESULT put_IsVisible(bool visible) override;
    HRESULT put_Bounds(const QRect &bounds) override;
    HRESULT get_Bounds(QRect *bounds) override;
    HRESULT get_CoreWebView2(std::shared_ptr<ICoreWebView2> *webView) override;
    HRESULT Close() override;

    QWebEngineView *view() const { return m_pView; }

private:
    HRESULT deadResult() const;

    std::shared_ptr<CQtWebView2Environment> m_environment;
    QPointer<QWebEngineView> m_pView;
    std::shared_ptr<CQtWebView2> m_webView;
    bool m_bClosed = false;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
