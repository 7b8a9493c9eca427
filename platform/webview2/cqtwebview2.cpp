/*
 * Puts the WebView2 calling style, with HRESULT answers and handlers registered by token, on top
 * of a Qt WebEngine page. Calls go down to the page after a check of the state, while page events
 * come up through the on... methods, from where raise passes them to the registered handlers. Web
 * messages travel from the page's script world by a DOM event to an isolated world, then over a
 * web channel to the bridge object. A shared_ptr must own the view before events arrive, because
 * the event paths take a shared reference to it. Closing deletes the page for good.
 */
#include "platform/webview2/cqtwebview2.h"

#include "platform/webview2/cqtwebview2bridge.h"
#include "platform/webview2/cqtwebview2page.h"
#include "platform/webview2/cqtwebview2requestinterceptor.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslCertificate>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <csignal>
#include <sys/types.h>

namespace zv_app {
namespace platform {
namespace webview2 {

// Holds plain pointers without owning them. The constructor inserts and the destructor removes, so
// a closed view stays listed until it is destroyed.
QSet<CQtWebView2 *> CQtWebView2::s_live;

namespace {
EventRegistrationToken nextToken()
{
    // One counter serves all views and all event lists, so a token from one list does not turn up
    // in another. It is raised before it is returned, which makes the first token 1.
    static EventRegistrationToken s_next = 0;
    return ++s_next;
}

// In the page's own script world: the WebView2 message entry point. Messages cross to the isolated world as
// a DOM event; the payload also rides on an attribute in case the event's detail does not cross.
const char kPageScript[] = R"JS(
(function () {
    if (window.chrome && window.chrome.webview)
        return;
    var listeners = [];
    window.chrome = window.chrome || {};
    window.chrome.webview = {
        postMessage: function (message) {
            var isString = (typeof message === 'string');
            var text = '';
            try { text = isString ? message : JSON.stringify(message); } catch (e) { text = ''; }
            var payload = JSON.stringify({ s: isString, m: text === undefined ? '' : text });
            var root = document.documentElement;
            if (root)
                root.setAttribute('data-qv-webview2-post', payload);
            document.dispatchEvent(new CustomEvent('qv-webview2-post', { detail: payload }));
        },
        addEventListener: function (type, listener) { if (type === 'message') listeners.push(listener); },
        removeEventListener: function (type, listener) {
            var i = listeners.indexOf(listener);
            if (i >= 0) listeners.splice(i, 1);
        }
    };
})();
)JS";

// In the isolated world: forwards the page's messages over the private channel, queued until it is ready.
const char kBridgeScript[] = R"JS(
(function () {
    var queue = [];
    var bridge = null;
    document.addEventListener('qv-webview2-post', function (event) {
        var payload = (typeof event.detail === 'string') ? event.detail : null;
        var root = document.documentElement;
        if (root) {
            if (payload === null)
                payload = root.getAttribute('data-qv-webview2-post');
            root.removeAttribute('data-qv-webview2-post');
        }
        if (payload === null)
            return;
        if (bridge) bridge.post(payload); else queue.push(payload);
    });
    function connect() {
        if (typeof qt === 'undefined' || !qt.webChannelTransport) { setTimeout(connect, 10); return; }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            bridge = channel.objects.qvWebView2Bridge;
            for (var i = 0; i < queue.length; ++i) bridge.post(queue[i]);
            queue = [];
        });
    }
    connect();
})();
)JS";

// Narrows Qt's certificate errors to four WebView2 codes. A missing pinned key is reported like a
// wrong host name, and whatever is not listed becomes the general invalid status.
COREWEBVIEW2_WEB_ERROR_STATUS statusOf(const QWebEngineCertificateError &error)
{
    switch (error.error()) {
    case QWebEngineCertificateError::SslPinnedKeyNotInCertificateChain:
    case QWebEngineCertificateError::CertificateCommonNameInvalid:
        return COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT;
    case QWebEngineCertificateError::CertificateDateInvalid:
        return COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED;
    case QWebEngineCertificateError::CertificateRevoked:
        return COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED;
    default:
        return COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
    }
}

// Calls the handlers in the order they were added, working on a copy of the list. A handler may
// therefore add or remove registrations while it runs: one removed midway is still called in this
// round, and one added is first called in the next. The copy is cheap because QList shares its
// data until one side changes.
template <typename List, typename... Args>
void raise(const List &handlers, Args &&...args)
{
    const List copy = handlers;
    for (const auto &entry : copy)
        entry.second(std::forward<Args>(args)...);
}
} // namespace

CQtWebView2::CQtWebView2(QWebEngineProfile *profile, QWebEngineView *view)
    : m_pView(view)
{
    s_live.insert(this);
    m_pPage = new CQtWebView2Page(profile, this);
    // The channel is a child of the page, so deleting the page in close() takes it along.
    m_pChannel = new QWebChannel(m_pPage);
    m_pBridge = new CQtWebView2Bridge(this, m_pChannel);
    m_pChannel->registerObject(QStringLiteral("qvWebView2Bridge"), m_pBridge);
    // This world must match the one of the bridge script in installScripts. qt.webChannelTransport
    // appears only in the world named here, and with a mismatch connect() would poll every 10 ms
    // without end.
    m_pPage->setWebChannel(m_pChannel, QWebEngineScript::ApplicationWorld);
    m_pInterceptor = new CQtWebView2RequestInterceptor(this, m_pPage);
    m_pPage->setUrlRequestInterceptor(m_pInterceptor);
    // The scripts go in before the first load, since an injected script takes effect only for
    // documents created afterwards.
    installScripts();
    // The page is also the context object of these connections, so deleting it drops them and the
    // captured this is not used after close().
    QObject::connect(m_pPage, &QWebEnginePage::loadStarted, m_pPage, [this]() { onLoadStarted(); });
    QObject::connect(m_pPage, &QWebEnginePage::loadFinished, m_pPage, [this](bool ok) { onLoadFinished(ok); });
    QObject::connect(m_pPage, &QWebEnginePage::titleChanged, m_pPage, [this]() { onTitleChanged(); });
    QObject::connect(
        m_pPage, &QWebEnginePage::renderProcessTerminated, m_pPage,
        [this](QWebEnginePage::RenderProcessTerminationStatus status, int) { onRenderProcessTerminated(status); });
    if (m_pView)
        m_pView->setPage(m_pPage);
}

// Covers the case where close() was not called before; otherwise that call returns at once.
// close() sets the state before it deletes the page, so a late callback stops at its state check
// and does not reach shared_from_this, which would throw during destruction.
CQtWebView2::~CQtWebView2()
{
    s_live.remove(this);
    close();
}

QList<CQtWebView2 *> CQtWebView2::liveWebViews()
{
    return s_live.values();
}

// Registers two main-frame scripts that run at document creation, early enough for the page's own
// scripts to find window.chrome.webview already defined. The first gives the page its postMessage,
// the second carries the messages out.
void CQtWebView2::installScripts()
{
    QWebEngineScript pageScript;
    pageScript.setName(QStringLiteral("qv-webview2-page"));
    pageScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    pageScript.setWorldId(QWebEngineScript::MainWorld);
    pageScript.setRunsOnSubFrames(false);
    pageScript.setSourceCode(QString::fromLatin1(kPageScript));
    m_pPage->scripts().insert(pageScript);

    QFile channelJs(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString channelSource;
    if (channelJs.open(QIODevice::ReadOnly))
        channelSource = QString::fromUtf8(channelJs.readAll());
    else
        qWarning() << "qwebchannel.js is missing: web messages cannot reach the client";
    QWebEngineScript bridgeScript;
    bridgeScript.setName(QStringLiteral("qv-webview2-bridge"));
    bridgeScript.setInjectionPoint(QWebEngineScript::DocumentCreation);
    bridgeScript.setWorldId(QWebEngineScript::ApplicationWorld);
    bridgeScript.setRunsOnSubFrames(false);
    // The channel library and the bridge code form one script because connect() needs the
    // QWebChannel constructor, and joining them fixes the order in which they run.
    bridgeScript.setSourceCode(channelSource + QLatin1Char('\n') + QString::fromLatin1(kBridgeScript));
    m_pPage->scripts().insert(bridgeScript);
}

// Gives the error for a dead view, or kS_OK while it is alive. Callers use the result as a
// condition, which relies on kS_OK being zero. Passing the check also means that m_pPage is set,
// since only close() clears it and that leaves the state Closed.
HRESULT CQtWebView2::deadResult() const
{
    switch (m_state) {
    case State::Closed:
        return kE_INVALID_STATE;
    case State::Disconnected:
        return kRPC_E_DISCONNECTED;
    default:
        return kS_OK;
    }
}

// Works from both Alive and Disconnected, so a view that lost its browser process can still be
// closed. A second call does nothing.
void CQtWebView2::close()
{
    if (m_state == State::Closed)
        return;
    m_state = State::Closed;
    if (m_pPage) {
        // The member is cleared and the signals are cut before the delete, so nothing that runs
        // during the page's destruction gets back to it through m_pPage.
        CQtWebView2Page *page = m_pPage;
        m_pPage = nullptr;
        page->disconnect();
        delete page;
    }
}

// Imitates the loss of the browser process: the renderer is killed, the view hidden and the
// failure reported later. The page object itself stays until close(), but calls already answer
// kRPC_E_DISCONNECTED.
void CQtWebView2::loseBrowserProcess()
{
    if (m_state != State::Alive)
        return;
    qWarning() << "webview2 layer: browser process lost";
    // The state changes before the kill, so onRenderProcessTerminated ignores the signal that
    // follows and the client hears of one failure, not two.
    m_state = State::Disconnected;
    if (m_pPage) {
        const qint64 pid = m_pPage->renderProcessPid();
        // The check matters because kill with pid 0 would signal our own whole process group.
        if (pid > 0)
            ::kill(pid_t(pid), SIGKILL);
    }
    if (m_pView)
        m_pView->hide();
    // The event is raised from the event loop, after the caller has returned. The weak pointer
    // lets the view be destroyed in the meantime, in which case no event is sent.
    std::weak_ptr<CQtWebView2> weak = shared_from_this();
    QTimer::singleShot(0, qApp, [weak]() {
        auto self = weak.lock();
        if (!self)
            return;
        CoreWebView2ProcessFailedEventArgs args;
        args.kind = COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
        raise(self->m_processFailed, self.get(), args);
    });
}

// The aliasing constructor shares ownership with this view while pointing at its settings
// interface, so a client that holds the settings keeps the whole view alive.
HRESULT CQtWebView2::get_Settings(std::shared_ptr<ICoreWebView2Settings> *settings)
{
    if (HRESULT hr = deadResult())
        return hr;
    *settings = std::shared_ptr<ICoreWebView2Settings>(shared_from_this(), this);
    return kS_OK;
}

HRESULT CQtWebView2::get_Source(QString *uri)
{
    if (HRESULT hr = deadResult())
        return hr;
    // The URL is empty until something has been loaded, and that case is reported as about:blank.
    const QUrl url = m_pPage->url();
    *uri = url.isEmpty() ? QStringLiteral("about:blank") : url.toString();
    return kS_OK;
}

// The URI needs a scheme: about:blank passes, while a bare host name parses as a relative path and
// is refused. kS_OK means only that the load was asked for; its outcome arrives through
// onLoadFinished.
HRESULT CQtWebView2::Navigate(const QString &uri)
{
    if (HRESULT hr = deadResult())
        return hr;
    const QUrl url(uri, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return kE_INVALIDARG;
    m_pPage->load(url);
    return kS_OK;
}

// Runs the script in the page's own world and returns at once; the result comes later through the
// handler as JSON text. An empty handler is accepted, and the script still runs.
HRESULT CQtWebView2::ExecuteScript(const QString &script, CoreWebView2ExecuteScriptCompletedHandler handler)
{
    if (HRESULT hr = deadResult())
        return hr;
    std::weak_ptr<CQtWebView2> weak = shared_from_this();
    m_pPage->runJavaScript(script, QWebEngineScript::MainWorld, [weak, handler](const QVariant &result) {
        if (!handler)
            return;
        // The view may have died while the script ran. The handler is called all the same, with
        // kE_FAIL, so the client is not left waiting.
        auto self = weak.lock();
        if (!self || self->m_state != State::Alive) {
            handler(kE_FAIL, QString());
            return;
        }
        // QJsonDocument takes only a list or an object at the top, so a plain value is wrapped in
        // a list first. A result of 42 becomes [42], and dropping the first and last characters
        // leaves 42.
        const QJsonDocument doc = QJsonDocument::fromVariant(QVariantList{result});
        QString json = QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
        json = json.mid(1, json.size() - 2); // the value without the list around it
        handler(kS_OK, json.isEmpty() ? QStringLiteral("null") : json);
    });
    return kS_OK;
}

HRESULT CQtWebView2::Stop()
{
    if (HRESULT hr = deadResult())
        return hr;
    m_pPage->triggerAction(QWebEnginePage::Stop);
    return kS_OK;
}

HRESULT CQtWebView2::get_DocumentTitle(QString *title)
{
    if (HRESULT hr = deadResult())
        return hr;
    *title = m_pPage->title();
    return kS_OK;
}

// The context is not looked at. The call sets the flag that onResourceRequested tests, so resource
// handlers stay silent until a filter has been added, even if they are registered.
HRESULT CQtWebView2::AddWebResourceRequestedFilter(const QString &uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT)
{
    if (HRESULT hr = deadResult())
        return hr;
    // Only the catch-all filter is offered.
    if (uri != QLatin1String("*"))
        return kE_INVALIDARG;
    m_bResourceFilter = true;
    return kS_OK;
}

HRESULT CQtWebView2::AddWebResourceRequestedFilterWithRequestSourceKinds(const QString &uri,
                                                                         COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
                                                                         COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS)
{
    return AddWebResourceRequestedFilter(uri, context);
}

// Forms the whole body of an add_ method, including its returns. A dead view is reported before a
// missing handler or token, and *token is written only once all the checks have passed.
#define QV_WV2_ADD_HANDLER(list)                                                                                       \
    if (HRESULT hr = deadResult())                                                                                     \
        return hr;                                                                                                     \
    if (!handler || !token)                                                                                            \
        return kE_INVALIDARG;                                                                                          \
    *token = nextToken();                                                                                              \
    list.append(qMakePair(*token, handler));                                                                           \
    return kS_OK;

HRESULT CQtWebView2::add_NavigationStarting(CoreWebView2EventHandler<CoreWebView2NavigationStartingEventArgs> handler,
                                            EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_navStarting)}

HRESULT CQtWebView2::add_NavigationCompleted(CoreWebView2EventHandler<CoreWebView2NavigationCompletedEventArgs> handler,
                                             EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_navCompleted)}

HRESULT
    CQtWebView2::add_WebResourceRequested(CoreWebView2EventHandler<CoreWebView2WebResourceRequestedEventArgs> handler,
                                          EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_resource)}

HRESULT CQtWebView2::add_WebMessageReceived(CoreWebView2EventHandler<CoreWebView2WebMessageReceivedEventArgs> handler,
                                            EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_message)}

HRESULT CQtWebView2::add_DocumentTitleChanged(CoreWebView2DocumentTitleChangedEventHandler handler,
                                              EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_title)}

HRESULT CQtWebView2::add_ProcessFailed(CoreWebView2EventHandler<CoreWebView2ProcessFailedEventArgs> handler,
                                       EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_processFailed)}

HRESULT CQtWebView2::add_ServerCertificateErrorDetected(
    CoreWebView2EventHandler<CoreWebView2ServerCertificateErrorDetectedEventArgs> handler,
    EventRegistrationToken *token){QV_WV2_ADD_HANDLER(m_certificate)}

#undef QV_WV2_ADD_HANDLER

// Looks the token up in the certificate list alone, so a token of another event, or one already
// removed, gives kE_INVALIDARG.
HRESULT CQtWebView2::remove_ServerCertificateErrorDetected(EventRegistrationToken token)
{
    for (int i = 0; i < m_certificate.size(); ++i) {
        if (m_certificate.at(i).first == token) {
            m_certificate.removeAt(i);
            return kS_OK;
        }
    }
    return kE_INVALIDARG;
}

HRESULT CQtWebView2::put_AreDefaultContextMenusEnabled(bool enabled)
{
    if (HRESULT hr = deadResult())
        return hr;
    if (m_pView)
        m_pView->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    return kS_OK;
}

// Asks the client before a navigation goes ahead; false stops it. All handlers see the same args
// object, and cancel is read once they have all run.
bool CQtWebView2::onNavigationRequested(const QUrl &url, bool isUserInitiated, bool isRedirect)
{
    if (m_state != State::Alive)
        return false;
    // Keeps the view alive if a handler drops the last outside reference; the members are still
    // used after raise returns. The other event methods do the same.
    auto self = shared_from_this();
    CoreWebView2NavigationStartingEventArgs args;
    args.uri = url.toString();
    args.isUserInitiated = isUserInitiated;
    args.isRedirected = isRedirect;
    raise(m_navStarting, this, args);
    if (args.cancel)
        return false;
    // Only accepted navigations are counted, so a cancelled one does not make the running load
    // look replaced in onLoadFinished.
    ++m_navigationSeq;
    return true;
}

// Shows the client the mapped status, the URL and the chain as PEM text, then returns whether to
// go on. Every action other than always allow refuses.
bool CQtWebView2::onCertificateError(const QWebEngineCertificateError &error)
{
    if (m_state != State::Alive)
        return false;
    auto self = shared_from_this();
    CoreWebView2ServerCertificateErrorDetectedEventArgs args;
    args.errorStatus = statusOf(error);
    args.requestUri = error.url().toString();
    for (const QSslCertificate &cert : error.certificateChain())
        args.certificateChainPem.append(cert.toPem());
    raise(m_certificate, this, args);
    const bool allow = args.action == COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW;
    // Remembered until the next load starts, so that onLoadFinished can name the certificate as
    // the cause of the failure.
    if (!allow)
        m_bCertificateRejected = true;
    return allow;
}

// Unpacks the JSON that the page script made. postMessage({a: 1}) arrives with s false and m
// holding {"a":1}, while postMessage('hi') has s true and m holding hi. A payload that does not
// parse gives an empty object, so the handlers get an empty message with isString false.
void CQtWebView2::onWebMessage(const QString &payload)
{
    if (m_state != State::Alive || !m_pPage)
        return;
    const QJsonObject object = QJsonDocument::fromJson(payload.toUtf8()).object();
    CoreWebView2WebMessageReceivedEventArgs args;
    args.isString = object.value(QStringLiteral("s")).toBool();
    args.message = object.value(QStringLiteral("m")).toString();
    args.source = m_pPage->url().toString();
    auto self = shared_from_this();
    raise(m_message, this, args);
}

void CQtWebView2::onResourceRequested(const QUrl &url)
{
    if (m_state != State::Alive || !m_bResourceFilter)
        return;
    auto self = shared_from_this();
    CoreWebView2WebResourceRequestedEventArgs args;
    args.uri = url.toString();
    raise(m_resource, this, args);
}

void CQtWebView2::onLoadStarted()
{
    // Notes which accepted navigation this load belongs to, for the comparison in onLoadFinished.
    m_loadStartSeq = m_navigationSeq;
    m_bCertificateRejected = false;
}

void CQtWebView2::onLoadFinished(bool ok)
{
    if (m_state != State::Alive || !m_pPage)
        return;
    auto self = shared_from_this();
    CoreWebView2NavigationCompletedEventArgs args;
    args.isSuccess = ok;
    args.uri = m_pPage->url().toString();
    // The causes are tested from the most specific down. For a replaced load, say the first
    // navigation sets both counters to 1 and a second is accepted before the first has finished:
    // m_navigationSeq is then 2 against 1, which reads as cancelled. Equal counters leave a
    // connection failure.
    if (!ok) {
        if (m_bCertificateRejected)
            args.webErrorStatus = COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
        else if (m_navigationSeq != m_loadStartSeq)
            args.webErrorStatus = COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED;
        else
            args.webErrorStatus = COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT;
    }
    raise(m_navCompleted, this, args);
}

void CQtWebView2::onTitleChanged()
{
    if (m_state != State::Alive)
        return;
    auto self = shared_from_this();
    // The event carries no title; a handler gets it with get_DocumentTitle.
    raise(m_title, this);
}

// A normal exit of the renderer is not a failure and is not reported. The state stays Alive after
// a crash, so the client can navigate again.
void CQtWebView2::onRenderProcessTerminated(int status)
{
    if (m_state != State::Alive || status == QWebEnginePage::NormalTerminationStatus)
        return;
    auto self = shared_from_this();
    CoreWebView2ProcessFailedEventArgs args;
    args.kind = COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED;
    raise(m_processFailed, this, args);
}

} // namespace webview2
} // namespace platform
} // namespace zv_app
