/*
 * Forwards each message posted by the page's script straight to the owning web view, a plain
 * pointer that must outlive this object.
 */
#include "platform/webview2/cqtwebview2bridge.h"

#include "platform/webview2/cqtwebview2.h"

namespace zv_app {
namespace platform {
namespace webview2 {

CQtWebView2Bridge::CQtWebView2Bridge(CQtWebView2 *owner, QObject *parent)
    : QObject(parent),
      m_pOwner(owner)
{
}

void CQtWebView2Bridge::post(const QString &payload)
{
    m_pOwner->onWebMessage(payload);
}

} // namespace webview2
} // namespace platform
} // namespace zv_app
