#pragma once

#include "views/web/cwebbrowserbasewgt.h"

#include <QUrl>

class QAuthenticator;
class QWebChannel;
class QWebEngineView;

namespace Ui {
class CWebBrowserWrapperForm;
}

namespace zv_app {
namespace views {

class CWebJsContext;
class CWebPageEngineCustomization;
class CWebEngineUrlRequestInterceptor;

// Hosts one server page in a Qt WebEngine view; the page reaches the client through "qtWebObj" on a web channel.
class CWebBrowserWrapperForm : public CWebBrowserBaseWgt
{
    Q_OBJECT
public:
    CWebBrowserWrapperForm(enums::WebBrowserUrlType type, QWidget *parent = nullptr);
    ~CWebBrowserWrapperForm() override;

    void updateScale(double scale) override;
    void updatePage() override;
    void stopWeb() override;
    void releaseCurrentPage() override;
    void refresh() override;
    void refreshWebData() override;
    void deleteMyself() override;

    // Empties the shared web cache when the server platform version changed since the last clear.
    static bool clearWebDiskCache(bool bForce);

    QWebEngineView *webView() const { return m_pWebView; }
    CWebPageEngineCustomization *webPage() const { return m_pWebPage; }
    CWebJsContext *jsContext() const { return m_pJsContext; }
    bool isPageCreated() const { return m_bPageCreated; }
    bool isPageUsed() const { return m_bPageUsed; }

signals:
    void sigAuthInfo(QString info);

public slots:
    void slotOnLoginTokenChanged();
    void slotOnDisplayNameChanged();
    void slotOnPageCreated();
    void slotOnLoadStarted();
    void slotOnLoadProgress(int progress);
    void slotOnLoadFinished(bool ok);
    void slotOnRenderProcessTerminated(int terminationStatus, int exitCode);
    void slotOnLanguageChanged();
    void slotProxyAuthenticationRequired(QUrl requestUrl, QAuthenticator *authenticator, QString proxyHost);

protected:
    void onLoadTimeout() override;
    void onReload() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createNewPage();
    void loadStart();
    // Loads the page; false when its address cannot be loaded (nothing is loaded then).
    bool loadUrl();
    void loadSucceed();
    void connectPage();
    void setPageLifecycle(bool active);

    Ui::CWebBrowserWrapperForm *m_pUi;
    QWebEngineView *m_pWebView = nullptr;
    CWebPageEngineCustomization *m_pWebPage = nullptr;
    QWebChannel *m_pWebChannel = nullptr;
    CWebJsContext *m_pJsContext = nullptr;
    bool m_showFlag = false;
    bool m_bPageUsed = false;
    bool m_bPageCreated = false;
    CWebEngineUrlRequestInterceptor *m_pInterceptor = nullptr;
};

} // namespace views
} // namespace zv_app
