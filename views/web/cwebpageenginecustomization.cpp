#include "views/web/cwebpageenginecustomization.h"

#include "helpers/cargumentredactor.h"
#include "platform/ctlstrust.h"
#include "views/web/cwebbrowserbasewgt.h"

#include <QDebug>
#include <QWebEngineCertificateError>

namespace zv_app {
namespace views {

CWebPageEngineCustomization::CWebPageEngineCustomization(QObject *parent)
    : QWebEnginePage(parent)
{
}

bool CWebPageEngineCustomization::certificateError(const QWebEngineCertificateError &certificateError)
{
    const QString url = helpers::CArgumentRedactor::redact(certificateError.url().toString());
    qWarning() << "error:" << certificateError.error() << ", errorDescription:" << certificateError.errorDescription()
               << ", url:" << url;
    // Only a chain that the system store or the configured root CA vouches for is accepted; anything else
    // (unknown issuer, wrong host, expired) fails the load.
    const bool trusted =
        certificateError.isOverridable() &&
        platform::CTlsTrust::verifyChain(certificateError.certificateChain(), certificateError.url().host());
    m_bLastCertificateAccepted = trusted;
    qInfo() << (trusted ? "certificate verified against the configured root CA" : "certificate rejected");
    return trusted;
}

bool CWebPageEngineCustomization::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame || !m_trusted || url.scheme() == QLatin1String("about") || m_trusted(url))
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    qInfo() << "navigation away from the server's pages opens in the system browser:"
            << helpers::CArgumentRedactor::redact(url.toString());
    CWebBrowserBaseWgt::openInSystemBrowser(url);
    return false;
}

QWebEnginePage *CWebPageEngineCustomization::createWindow(WebWindowType)
{
    // A link that asks for a new window is taken as a navigation of this page, where the rule above applies.
    return this;
}

} // namespace views
} // namespace zv_app
