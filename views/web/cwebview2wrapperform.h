#pragma once

#include "platform/webview2/webview2api.h"
#include "views/web/cwebbrowserbasewgt.h"

#include <memory>

namespace zv_app {
namespace views {

// Hosts one server page in a web view of the WebView2 surface, created on the first show and watched by a
// watchdog; a dead web view is created again, at most three times before the page reports itself created,
// after which WebView2 is switched off and the windows fall back to Qt WebEngine hosts.
class CWebView2WrapperForm : public CWebBrowserBaseWgt
{
    Q_OBJECT
public:
    CWebView2WrapperForm(enums::WebBrowserUrlType type, QWidget *parent = nullptr);
    ~CWebView2WrapperForm() override;

    void updateScale(double scale) override;
    void updatePage() override;
    void stopWeb() override;
    void releaseCurrentPage() override;
    void refresh() override;
    void refreshWebData() override;
    void deleteMyself() override;

    // Decodes one web message of the page: the method name, "$", the argument text.
    void parseWebMsg(const QString &msg);

    // The web view's own user-data folder: a private subfolder of the user configuration folder, made when
    // missing and kept out of the feedback packages; empty when it is refused (the web view is then not made).
    static QString userDataFolder();
    static const char *const kUserDataSubfolder;

    // Time-outs; tests shorten them.
    static int s_iInitWatchdogMs;
    static int s_iReloadDelayMs;

    bool isInitialized() const { return m_bInitialized; }
    bool isPageCreated() const { return m_bPageCreated; }
    bool isPageUsed() const { return m_bPageUsed; }
    bool needsReload() const { return m_bNeedReload; }
    int recreateAttempts() const { return m_recreateAttempts; }
    platform::webview2::ICoreWebView2 *webView() const { return m_webView2.get(); }

public slots:
    void slotOnLoginTokenChanged();
    void slotOnDisplayNameChanged();

protected:
    void onLoadTimeout() override;
    void onReload() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    using HRESULT = platform::webview2::HRESULT;

    void initWebView2();
    HRESULT OnEnvironmentCompleted(HRESULT result, std::shared_ptr<platform::webview2::ICoreWebView2Environment> env);
    void OnControllerCompleted(HRESULT result, std::shared_ptr<platform::webview2::ICoreWebView2Controller> controller);
    void OnNavigationStarting(platform::webview2::ICoreWebView2 *sender,
                              platform::webview2::CoreWebView2NavigationStartingEventArgs &args);
    void OnNavigationCompleted(platform::webview2::ICoreWebView2 *sender,
                               platform::webview2::CoreWebView2NavigationCompletedEventArgs &args);
    void OnWebResourceRequested(platform::webview2::ICoreWebView2 *sender,
                                platform::webview2::CoreWebView2WebResourceRequestedEventArgs &args);
    void OnWebMessageReceived(platform::webview2::ICoreWebView2 *sender,
                              platform::webview2::CoreWebView2WebMessageReceivedEventArgs &args);
    void OnProcessFailed(platform::webview2::ICoreWebView2 *sender,
                         platform::webview2::CoreWebView2ProcessFailedEventArgs &args);
    void onWebTitleChanged(platform::webview2::ICoreWebView2 *sender);
    void onCreationFailed();
    void startInitWatchdog();
    void loadStart();
    void onPageCreated();
    void loadSucceed();
    void reloadBrowserContent();
    void delayedLoadStart(int round);
    void releaseDeadWebView2();
    void scheduleRecreateWebView2(const QString &reason);
    void recreateWebView2(const QString &reason);
    void onInitWatchdogTimeout();
    void toggleCustomServerCertificateSupport();
    void updateWebView2ControllerSize();
    void webView2NavigateTo(const QString &url);
    void runScript(const QString &script);
    static bool isDeadWebViewResult(HRESULT hr);

    std::shared_ptr<platform::webview2::ICoreWebView2Controller> m_webView2Controller;
    std::shared_ptr<platform::webview2::ICoreWebView2> m_webView2;
    platform::webview2::ICoreWebView2_14 *m_webView2_14 = nullptr;
    std::shared_ptr<platform::webview2::ICoreWebView2Settings> m_webView2Settings;
    platform::webview2::EventRegistrationToken m_navigationStartingToken = 0;
    platform::webview2::EventRegistrationToken m_navigationCompletedToken = 0;
    platform::webview2::EventRegistrationToken m_webResourceRequestedToken = 0;
    platform::webview2::EventRegistrationToken m_webMessageReceivedToken = 0;
    platform::webview2::EventRegistrationToken m_documentTitleChangedToken = 0;
    platform::webview2::EventRegistrationToken m_processFailedToken = 0;
    platform::webview2::EventRegistrationToken m_certificateErrorToken = 0;
    bool m_bInitialized = false;
    bool m_bPageCreated = false;
    bool m_bPageUsed = false;
    bool m_bNeedReload = false;
    bool m_bRecreateScheduled = false;
    int m_recreateAttempts = 0;
};

} // namespace views
} // namespace zv_app
