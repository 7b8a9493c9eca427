/*
 * Declares a web view that answers the WebView2 interfaces with one Qt WebEngine page. A single
 * object stands behind four interfaces, so the query methods and the settings lead back to the
 * same instance. Calls that need the page check m_state first, and the page side reports through
 * the public on... methods, which drop events once the state is no longer Alive. Create it as a
 * shared_ptr, because it hands out references to itself.
 */
#pragma once

#include "platform/webview2/webview2api.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>

#include <memory>

class QWebChannel;
class QWebEngineCertificateError;
class QWebEngineProfile;
#include <QWebEngineView>

namespace zv_app {
namespace platform {
namespace webview2 {

class CQtWebView2Page;
class CQtWebView2Bridge;
class CQtWebView2RequestInterceptor;

// One web view on a Qt WebEngine page. The page's window.chrome.webview.postMessage reaches the web-message
// handlers through a script injected into the page, which talks to the host over a private web channel in an
// isolated script world, so the page itself sees no channel.
class CQtWebView2 : public ICoreWebView2,
                    public ICoreWebView2_14,
                    public ICoreWebView2_22,
                    public ICoreWebView2Settings,
                    public std::enable_shared_from_this<CQtWebView2>
{
public:
    CQtWebView2(QWebEngineProfile *profile, QWebEngineView *view);
    ~CQtWebView2() override;

    // ICoreWebView2
    HRESULT get_Settings(std::shared_ptr<ICoreWebView2Settings> *settings) override;
    HRESULT get_Source(QString *uri) override;
    HRESULT Navigate(const QString &uri) override;
    HRESULT ExecuteScript(const QString &script, CoreWebView2ExecuteScriptCompletedHandler handler) override;
    HRESULT Stop() override;
    HRESULT get_DocumentTitle(QString *title) override;
    HRESULT AddWebResourceRequestedFilter(const QString &uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) override;
    HRESULT add_NavigationStarting(CoreWebView2EventHandler<CoreWebView2NavigationStartingEventArgs> handler,
                                   EventRegistrationToken *token) override;
    HRESULT add_NavigationCompleted(CoreWebView2EventHandler<CoreWebView2NavigationCompletedEventArgs> handler,
                                    EventRegistrationToken *token) override;
    HRESULT add_WebResourceRequested(CoreWebView2EventHandler<CoreWebView2WebResourceRequestedEventArgs> handler,
                                     EventRegistrationToken *token) override;
    HRESULT add_WebMessageReceived(CoreWebView2EventHandler<CoreWebView2WebMessageReceivedEventArgs> handler,
                                   EventRegistrationToken *token) override;
    HRESULT add_DocumentTitleChanged(CoreWebView2DocumentTitleChangedEventHandler handler,
                                     EventRegistrationToken *token) override;
    HRESULT add_ProcessFailed(CoreWebView2EventHandler<CoreWebView2ProcessFailedEventArgs> handler,
                              EventRegistrationToken *token) override;
    // Hands out this object without adding a reference, so the pointer is good only while the
    // caller keeps the view alive.
    ICoreWebView2_14 *queryWebView2_14() override { return this; }
    ICoreWebView2_22 *queryWebView2_22() override { return this; }
    // ICoreWebView2_14
    HRESULT add_ServerCertificateErrorDetected(
        CoreWebView2EventHandler<CoreWebView2ServerCertificateErrorDetectedEventArgs> handler,
        EventRegistrationToken *token) override;
    HRESULT remove_ServerCertificateErrorDetected(EventRegistrationToken token) override;
    // ICoreWebView2_22
    HRESULT AddWebResourceRequestedFilterWithRequestSourceKinds(
        const QString &uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
        COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) override;
    // ICoreWebView2Settings
    HRESULT put_AreDefaultContextMenusEnabled(bool enabled) override;

    // The controller closed: the page goes, every later call fails as on a dead web view.
    void close();
    // The browser process went away (test seam of the loader).
    void loseBrowserProcess();
    // Returns a snapshot of plain pointers in no fixed order. It does not keep the views alive,
    // and closed ones are included until they are destroyed.
    static QList<CQtWebView2 *> liveWebViews();

    // Called by the page and the bridge.
    bool onNavigationRequested(const QUrl &url, bool isUserInitiated, bool isRedirect);
    // Returns true to carry on despite the error, which takes the always-allow action in the args.
    bool onCertificateError(const QWebEngineCertificateError &error);
    // The payload is a JSON object: s tells whether the page posted a string, and m holds that
    // string or the JSON text of any other value.
    void onWebMessage(const QString &payload);
    void onResourceRequested(const QUrl &url);

private:
    // Moves one way only: Alive may become Disconnected or Closed, and Disconnected may become
    // Closed.
    enum class State { Alive, Closed, Disconnected };
    HRESULT deadResult() const;
    void onLoadStarted();
    void onLoadFinished(bool ok);
    void onTitleChanged();
    void onRenderProcessTerminated(int status);
    void installScripts();

    // The widget belongs to someone else. QPointer turns null when it is deleted, and a view
    // without a widget is allowed, so test it before use.
    QPointer<QWebEngineView> m_pView;
    // Deleted by close() and null from then on; it is still set while Disconnected.
    CQtWebView2Page *m_pPage = nullptr;
    // A child of the page that goes with it. close() does not clear this pointer, so do not use it
    // afterwards.
    QWebChannel *m_pChannel = nullptr;
    CQtWebView2Bridge *m_pBridge = nullptr;
    CQtWebView2RequestInterceptor *m_pInterceptor = nullptr;
    State m_state = State::Alive;
    // Set by adding the "*" filter; until then no resource events are raised.
    bool m_bResourceFilter = false;
    // Counts the navigations that the handlers let through.
    quint64 m_navigationSeq = 0;
    // The value of m_navigationSeq when the current load started. If the two differ when a load
    // fails, a newer navigation has replaced it.
    quint64 m_loadStartSeq = 0;
    // Holds for one load: set when a certificate is refused and cleared when the next load starts.
    bool m_bCertificateRejected = false;

    // Each list pairs a token with its handler in the order of registration, which is also the
    // order of the calls.
    QList<QPair<EventRegistrationToken, CoreWebView2EventHandler<CoreWebView2NavigationStartingEventArgs>>>
        m_navStarting;
    QList<QPair<EventRegistrationToken, CoreWebView2EventHandler<CoreWebView2NavigationCompletedEventArgs>>>
        m_navCompleted;
    QList<QPair<EventRegistrationToken, CoreWebView2EventHandler<CoreWebView2WebResourceRequestedEventArgs>>>
        m_resource;
    QList<QPair<EventRegistrationToken, CoreWebView2EventHandler<CoreWebView2WebMessageReceivedEventArgs>>> m_message;
    QList<QPair<EventRegistrationToken, CoreWebView2DocumentTitleChangedEventHandler>> m_title;
    QList<QPair<EventRegistrationToken, CoreWebView2EventHandler<CoreWebView2ProcessFailedEventArgs>>> m_processFailed;
    QList<QPair<EventRegistrationToken, CoreWebView2EventHandler<CoreWebView2ServerCertificateErrorDetectedEventArgs>>>
        m_certificate;

    static QSet<CQtWebView2 *> s_live;
};

} // namespace webview2
} // namespace platform
} // namespace zv_app
