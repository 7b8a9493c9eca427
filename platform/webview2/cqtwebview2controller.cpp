/*
 * Places one web view in a parent widget and converts its bounds between physical pixels and Qt's
 * logical ones. The accessors ask deadResult() first, so after Close() they return
 * kE_INVALID_STATE and leave their out parameters untouched. The destructor also goes through
 * Close().
 */
#include "platform/webview2/cqtwebview2controller.h"

#include "platform/webview2/cqtwebview2.h"
#include "platform/webview2/cqtwebview2environment.h"

#include <QWebEngineView>
#include <QWidget>

#include <cmath>

namespace zv_app {
namespace platform {
namespace webview2 {

CQtWebView2Controller::CQtWebView2Controller(std::shared_ptr<CQtWebView2Environment> environment, QWidget *parent)
    : m_environment(std::move(environment))
{
    m_pView = new QWebEngineView(parent);
    m_pView->setObjectName(QStringLiteral("webview2View"));
    m_pView->hide();
    m_webView = std::make_shared<CQtWebView2>(m_environment->profile(), m_pView);
}

CQtWebView2Controller::~CQtWebView2Controller()
{
    Close();
}

HRESULT CQtWebView2Controller::deadResult() const
{
    // The parent widget can delete its child view before Close() is called; the QPointer then
    // reads null and the controller counts as dead.
    return m_bClosed || !m_pView ? kE_INVALID_STATE : kS_OK;
}

HRESULT CQtWebView2Controller::put_IsVisible(bool visible)
{
    if (HRESULT hr = deadResult())
        return hr;
    m_pView->setVisible(visible);
    return kS_OK;
}

HRESULT CQtWebView2Controller::put_Bounds(const QRect &bounds)
{
    if (HRESULT hr = deadResult())
        return hr;
    // setGeometry() takes logical pixels: at ratio 1.5 a width of 300 becomes 200.
    const qreal ratio = m_pView->devicePixelRatioF();
    m_pView->setGeometry(int(std::lround(bounds.x() / ratio)), int(std::lround(bounds.y() / ratio)),
                         int(std::lround(bounds.width() / ratio)), int(std::lround(bounds.height() / ratio)));
    return kS_OK;
}

HRESULT CQtWebView2Controller::get_Bounds(QRect *bounds)
{
    if (HRESULT hr = deadResult())
        return hr;
    // Rounding can shift a value on the round trip: at ratio 1.5 an x of 100 is stored as 67 and
    // read back as 101.
    const qreal ratio = m_pView->devicePixelRatioF();
    const QRect g = m_pView->geometry();
    *bounds = QRect(int(std::lround(g.x() * ratio)), int(std::lround(g.y() * ratio)),
                    int(std::lround(g.width() * ratio)), int(std::lround(g.height() * ratio)));
    return kS_OK;
}

HRESULT CQtWebView2Controller::get_CoreWebView2(std::shared_ptr<ICoreWebView2> *webView)
{
    if (HRESULT hr = deadResult())
        return hr;
    *webView = m_webView;
    return kS_OK;
}

HRESULT CQtWebView2Controller::Close()
{
    if (m_bClosed)
        return kS_OK;
    // Set before the teardown, so a nested or repeated call returns at once.
    m_bClosed = true;
    if (m_webView)
        m_webView->close();
    if (m_pView)
        delete m_pView.data();
    return kS_OK;
}

} // namespace webview2
} // namespace platform
} // namespace zv_app
