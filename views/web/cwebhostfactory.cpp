/*
 * Compares the kind of the current host, found by qobject_cast, with the login model's setting,
 * and builds a replacement only on a mismatch or when there is no host yet.
 */
#include "views/web/cwebhostfactory.h"

#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"
#include "models/login/cloginmanager.h"

#include <QDebug>
#include <QLayout>

namespace zv_app {
namespace views {

bool CWebHostFactory::ensureWantedKind(CWebBrowserBaseWgt *&host, enums::WebBrowserUrlType type, QLayout *layout,
                                       double scale)
{
    const bool wantWebView2 = models::CLoginManager::instance()->isWebView2Enabled();
    if (host) {
        const bool isWebView2 = qobject_cast<CWebView2WrapperForm *>(host) != nullptr;
        if (isWebView2 == wantWebView2)
            return false;
        qInfo() << (wantWebView2 ? "not webview2 instance" : "not QtWebEngine instance");
        // The old host leaves the layout and is hidden at once, since deleteLater() frees it only
        // when the event loop runs.
        layout->removeWidget(host);
        host->hide();
        host->deleteLater();
        host = nullptr;
    }
    if (wantWebView2)
        host = new CWebView2WrapperForm(type, nullptr);
    else
        host = new CWebBrowserWrapperForm(type, nullptr);
    layout->addWidget(host);
    // A scale of 0 or less counts as not set.
    if (scale > 0)
        host->updateScale(scale);
    return true;
}

} // namespace views
} // namespace zv_app
