#pragma once

#include <QWebEnginePage>

#include <functional>

namespace zv_app {
namespace views {

// The Qt WebEngine host's page: a certificate error is accepted only for a chain that verifies against the
// system store or the deployment's root CA, and a navigation away from the server's pages opens in the system
// browser instead of in the host.
class CWebPageEngineCustomization : public QWebEnginePage
{
    Q_OBJECT
public:
    explicit CWebPageEngineCustomization(QObject *parent = nullptr);

    void setTrustedUrlCheck(std::function<bool(const QUrl &)> check) { m_trusted = std::move(check); }
    // The outcome of the last certificate error of this page (tests and logs).
    bool lastCertificateAccepted() const { return m_bLastCertificateAccepted; }

protected:
    bool certificateError(const QWebEngineCertificateError &certificateError) override;
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;

private:
    std::function<bool(const QUrl &)> m_trusted;
    bool m_bLastCertificateAccepted = false;
};

} // namespace views
} // namespace zv_app
