/*
 * Hosts one server page in a WebView2 control that is created asynchronously: the first show
 * starts initWebView2(), which asks for an environment, then for a controller, and only then
 * registers the event handlers and navigates. Events and script messages come back through
 * handlers that drop whatever a web view other than the current one sends. A dead or stuck web
 * view is closed and made again a limited number of times, after which WebView2 is turned off in
 * the login model. m_webView2 stays null until the controller arrives, so code that uses it must
 * test it or rely on a caller that did.
 */
#include "views/web/cwebview2wrapperform.h"

#include "helpers/cargumentredactor.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "platform/ctlstrust.h"
#include "views/web/cwebjscontext.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

namespace zv_app {
namespace views {

using namespace platform::webview2;

// Milliseconds from initWebView2() until a web view that is still missing turns WebView2 off.
int CWebView2WrapperForm::s_iInitWatchdogMs = 10000;
// Milliseconds between two looks at the current address while delayedLoadStart() waits for the
// blank page.
int CWebView2WrapperForm::s_iReloadDelayMs = 100;
const char *const CWebView2WrapperForm::kUserDataSubfolder = "WebView2";

CWebView2WrapperForm::CWebView2WrapperForm(enums::WebBrowserUrlType type, QWidget *parent)
    : CWebBrowserBaseWgt(type, parent)
{
}

CWebView2WrapperForm::~CWebView2WrapperForm()
{
    qInfo() << "~CWebView2WrapperForm, browser type:" << m_webBrowserUrlType;
    // Close() shuts the web view down while the controller is still held; the interfaces obtained
    // from it are then dropped before the controller itself.
    if (m_webView2Controller)
        m_webView2Controller->Close();
    m_webView2Settings.reset();
    m_webView2_14 = nullptr;
    m_webView2.reset();
    m_webView2Controller.reset();
}

QString CWebView2WrapperForm::userDataFolder()
{
    // The profile holds the session's cookies: a private folder only (made when missing), else none at all.
    return helpers::CUserConfigUtils::userFolder(QLatin1String(kUserDataSubfolder), "web view data");
}

bool CWebView2WrapperForm::isDeadWebViewResult(HRESULT hr)
{
    // These two results are taken as a web view that no longer works rather than as one failed
    // call: navigation and script calls answer them by scheduling a new web view, while they only
    // log other failures.
    return hr == kE_INVALID_STATE || hr == kRPC_E_DISCONNECTED;
}

void CWebView2WrapperForm::updateScale(double scale)
{
    m_dScaleFactor = scale;
    onScaleChanged();
}

void CWebView2WrapperForm::updatePage()
{
    // A page already on screen is brought up to date now (a new vote while the window is open), a hidden one
    // when it is shown again.
    if (isVisible() && m_webView2)
        refresh();
    else
        m_bNeedReload = true;
}

void CWebView2WrapperForm::stopWeb()
{
    if (!m_webView2) {
        qWarning() << "null webview2, browser type:" << m_webBrowserUrlType;
        return;
    }
    const HRESULT hr = m_webView2->Stop();
    if (failed(hr))
        qWarning() << "Stop failed, browser type:" << m_webBrowserUrlType << ", hr:" << hr;
}

void CWebView2WrapperForm::releaseCurrentPage()
{
    if (!m_webView2) {
        qWarning() << "null webview2, browser type:" << m_webBrowserUrlType;
        return;
    }
    // The blank page unloads the server page but keeps the web view for later use. A pending
    // reload is dropped too, so showing the widget again does not by itself bring the page back.
    if (m_bPageUsed) {
        qInfo() << "navigate to blank, browser type:" << m_webBrowserUrlType;
        webView2NavigateTo(QStringLiteral("about:blank"));
        m_bPageUsed = false;
        m_bNeedReload = false;
    } else {
        qInfo() << "page not used, browser type:" << m_webBrowserUrlType;
    }
}

void CWebView2WrapperForm::refresh()
{
    // The reload waits for the next turn of the event loop, so a caller inside an event handler
    // returns first. A hidden widget only notes the need, and showEvent() acts on it.
    if (isVisible())
        QTimer::singleShot(0, this, [this]() { reloadBrowserContent(); });
    else
        m_bNeedReload = true;
}

void CWebView2WrapperForm::refreshWebData()
{
    // The page's own onRefresh() is called instead of navigating, so the document stays loaded. If
    // the page has no such function nothing shows it here, because runScript() ignores script
    // results.
    qInfo() << "runJavaScript: onRefresh";
    runScript(QStringLiteral("onRefresh();"));
}

void CWebView2WrapperForm::deleteMyself()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    // The signals are cut first because deleteLater() leaves the object alive until the event loop
    // runs; a token change in between would otherwise start a reload on a host about to go.
    disconnect(login, &models::CLoginManager::sigLoginTokenChanged, this, nullptr);
    disconnect(login, &models::CLoginManager::sigDisplayNameChanged, this, nullptr);
    deleteLater();
}

void CWebView2WrapperForm::onLoadTimeout()
{
    // The timeout counts only when a web view exists and its page has not reported in. While
    // creation is still running, the init watchdog decides instead.
    if (m_bInitialized && !m_bPageCreated && m_webView2)
        scheduleRecreateWebView2(QStringLiteral("load timeout"));
}

void CWebView2WrapperForm::onReload()
{
    refresh();
}

void CWebView2WrapperForm::slotOnLoginTokenChanged()
{
    refresh();
}

void CWebView2WrapperForm::slotOnDisplayNameChanged()
{
    // A new name is pushed into the loaded page by script, whereas a new token reloads the whole
    // page.
    runScript(updateLoginUserScript(models::CLoginManager::instance()->getDisplayName()));
}

void CWebView2WrapperForm::showEvent(QShowEvent *event)
{
    CWebBrowserBaseWgt::showEvent(event);
    if (!m_bInitialized) {
        // Creation starts one event-loop turn after the show. Several shows can queue this before
        // the first one runs, so the flag is tested again inside and only one of them creates the
        // web view.
        QTimer::singleShot(0, this, [this]() {
            if (m_bInitialized)
                return;
            qInfo() << "begin init webview2, browser type:" << m_webBrowserUrlType;
            m_bInitialized = true;
            initWebView2();
        });
    } else if (m_bNeedReload) {
        // Cleared before the reload is queued, so that another show in the meantime does not queue
        // a second one.
        m_bNeedReload = false;
        QTimer::singleShot(0, this, [this]() { reloadBrowserContent(); });
    }
}

void CWebView2WrapperForm::resizeEvent(QResizeEvent *event)
{
    qDebug() << "resize from" << event->oldSize() << "to" << event->size();
    CWebBrowserBaseWgt::resizeEvent(event);
    // The size is read from the native window in the next event-loop turn, not taken from the
    // event. Before a controller exists the call only logs a warning.
    QTimer::singleShot(0, this, [this]() { updateWebView2ControllerSize(); });
}

// Runs on the first show, on a retry after a failed creation and on each recreation. The return
// value hr tells only whether the request was accepted; the real outcome reaches
// OnEnvironmentCompleted().
void CWebView2WrapperForm::initWebView2()
{
    startLoadingFlag();
    const QString folder = userDataFolder();
    qInfo() << "webview2 user data folder:" << folder;
    // The weak pointer turns null when the widget is destroyed, so a late completion sees that
    // instead of using a dangling this.
    QPointer<CWebView2WrapperForm> self(this);
    const HRESULT hr = webView2Loader()->CreateCoreWebView2EnvironmentWithOptions(
        QString(), folder, [self](HRESULT result, std::shared_ptr<ICoreWebView2Environment> env) -> HRESULT {
            if (!self) {
                qWarning() << "webview2 wrapper destroyed before environment completed, hr:" << result;
                return kS_OK;
            }
            return self->OnEnvironmentCompleted(result, env);
        });
    if (failed(hr)) {
        qWarning() << "CreateCoreWebView2EnvironmentWithOptions failed immediately, browser type:"
                   << m_webBrowserUrlType << ", hr:" << hr;
        // Handled as a failure in the completion would be: the watchdog still decides on the fallback.
        onCreationFailed();
    } else {
        qInfo() << "CreateCoreWebView2EnvironmentWithOptions succeeded or pending, browser type:"
                << m_webBrowserUrlType;
    }
    startInitWatchdog();
    models::CLoginManager *login = models::CLoginManager::instance();
    // This function can run several times for one widget; the unique connection keeps a slot from
    // being connected, and so called, twice for one signal.
    connect(login, &models::CLoginManager::sigLoginTokenChanged, this, &CWebView2WrapperForm::slotOnLoginTokenChanged,
            Qt::UniqueConnection);
    connect(login, &models::CLoginManager::sigDisplayNameChanged, this, &CWebView2WrapperForm::slotOnDisplayNameChanged,
            Qt::UniqueConnection);
}

void CWebView2WrapperForm::startInitWatchdog()
{
    // The timer is not cancelled when creation succeeds; its handler then finds the web view in
    // place and returns.
    QTimer::singleShot(s_iInitWatchdogMs, this, [this]() { onInitWatchdogTimeout(); });
}

void CWebView2WrapperForm::onCreationFailed()
{
    // Clearing the flag lets the next show, or a reload while the widget is visible, start
    // creation again.
    m_bInitialized = false;
    emit sigInitFailed(m_webBrowserUrlType);
}

CWebView2WrapperForm::HRESULT CWebView2WrapperForm::OnEnvironmentCompleted(
    HRESULT result, std::shared_ptr<ICoreWebView2Environment> env)
{
    if (failed(result) || !env) {
        qWarning() << "Failed to create webview2 environment, browser type:" << m_webBrowserUrlType << ", hr:" << result
                   << ", env:" << bool(env);
        onCreationFailed();
        return kE_FAIL;
    }
    QPointer<CWebView2WrapperForm> self(this);
    // The controller is bound to a native window, and winId() makes Qt create that window if the
    // widget does not have one yet.
    const HRESULT hr = env->CreateCoreWebView2Controller(
        winId(), [self](HRESULT r, std::shared_ptr<ICoreWebView2Controller> controller) -> HRESULT {
            if (!self) {
                qWarning() << "webview2 wrapper destroyed before controller completed, hr:" << r;
                // With the widget gone nothing would own the new controller, so it is closed here
                // to end its web view.
                if (controller)
                    controller->Close();
                return kS_OK;
            }
            self->OnControllerCompleted(r, controller);
            return kS_OK;
        });
    if (failed(hr)) {
        qWarning() << "CreateCoreWebView2Controller failed immediately, browser type:" << m_webBrowserUrlType
                   << ", hr:" << hr;
        onCreationFailed();
    } else {
        qInfo() << "CreateCoreWebView2Controller call succeeded or pending, browser type:" << m_webBrowserUrlType;
    }
    return kS_OK;
}

void CWebView2WrapperForm::OnControllerCompleted(HRESULT result, std::shared_ptr<ICoreWebView2Controller> controller)
{
    if (failed(result) || !controller) {
        qWarning() << "Failed to create webview2 controller, browser type:" << m_webBrowserUrlType << ", hr:" << result
                   << ", controller:" << bool(controller);
        onCreationFailed();
        return;
    }
    m_webView2Controller = controller;
    std::shared_ptr<ICoreWebView2> webView;
    const HRESULT hrView = controller->get_CoreWebView2(&webView);
    if (failed(hrView) || !webView) {
        qWarning() << "Failed to get CoreWebView2, browser type:" << m_webBrowserUrlType << ", hr:" << hrView
                   << ", webview:" << bool(webView);
        // A controller without a web view is of no use. It is dropped and closed, so that a later
        // attempt starts from nothing.
        m_webView2Controller.reset();
        controller->Close();
        onCreationFailed();
        return;
    }
    // From here on the init watchdog regards creation as done, since it looks only at this
    // pointer.
    m_webView2 = webView;
    // A runtime that lacks this interface gives null; no certificate handler is installed then,
    // and certificate errors are left to WebView2's default handling.
    m_webView2_14 = webView->queryWebView2_14();
    if (!m_webView2_14)
        qInfo() << "ICoreWebView2_14 not available, browser type:" << m_webBrowserUrlType;
    toggleCustomServerCertificateSupport();
    controller->put_IsVisible(true);
    updateWebView2ControllerSize();

    // The handlers go in before loadStart() at the end, so the first navigation already passes
    // through them. They hold a weak pointer for the same reason as the completions.
    QPointer<CWebView2WrapperForm> self(this);
    webView->add_NavigationStarting(
        [self](ICoreWebView2 *sender, CoreWebView2NavigationStartingEventArgs &args) {
            if (self)
                self->OnNavigationStarting(sender, args);
        },
        &m_navigationStartingToken);
    webView->add_NavigationCompleted(
        [self](ICoreWebView2 *sender, CoreWebView2NavigationCompletedEventArgs &args) {
            if (self)
                self->OnNavigationCompleted(sender, args);
        },
        &m_navigationCompletedToken);
    // WebResourceRequested fires only for addresses that match a filter, hence the wildcard.
    webView->AddWebResourceRequestedFilter(QStringLiteral("*"), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL);
    // Where the runtime has this interface, a second filter also covers requests that come from
    // workers rather than from the document.
    if (ICoreWebView2_22 *webView22 = webView->queryWebView2_22())
        webView22->AddWebResourceRequestedFilterWithRequestSourceKinds(
            QStringLiteral("*"), COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL,
            COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL);
    webView->add_WebResourceRequested(
        [self](ICoreWebView2 *sender, CoreWebView2WebResourceRequestedEventArgs &args) {
            if (self)
                self->OnWebResourceRequested(sender, args);
        },
        &m_webResourceRequestedToken);
    webView->add_WebMessageReceived(
        [self](ICoreWebView2 *sender, CoreWebView2WebMessageReceivedEventArgs &args) {
            if (self)
                self->OnWebMessageReceived(sender, args);
        },
        &m_webMessageReceivedToken);
    webView->add_DocumentTitleChanged(
        [self](ICoreWebView2 *sender) {
            if (self)
                self->onWebTitleChanged(sender);
        },
        &m_documentTitleChangedToken);
    webView->add_ProcessFailed(
        [self](ICoreWebView2 *sender, CoreWebView2ProcessFailedEventArgs &args) {
            if (self)
                self->OnProcessFailed(sender, args);
        },
        &m_processFailedToken);

    // Without the settings object only the default context menu stays enabled, so the page is
    // loaded all the same.
    HRESULT hr = webView->get_Settings(&m_webView2Settings);
    if (failed(hr) || !m_webView2Settings) {
        qWarning() << "failed to get_Settings, browser type:" << m_webBrowserUrlType << ", hr:" << hr;
    } else {
        hr = m_webView2Settings->put_AreDefaultContextMenusEnabled(false);
        if (failed(hr))
            qWarning() << "failed to put_AreDefaultContextMenusEnabled FALSE, browser type:" << m_webBrowserUrlType;
    }
    loadStart();
}

void CWebView2WrapperForm::OnNavigationStarting(ICoreWebView2 *sender, CoreWebView2NavigationStartingEventArgs &args)
{
    // An event from a web view that has since been replaced must not act on the current one, so
    // the sender is compared first.
    if (sender != m_webView2.get()) {
        qInfo() << "stale navigation starting event, browser type:" << m_webBrowserUrlType;
        return;
    }
    const QUrl url(args.get_Uri());
    qInfo() << "navigation starting:" << helpers::CArgumentRedactor::redact(args.get_Uri());
    // Addresses with the "about" scheme have to pass, because the host itself goes to about:blank
    // to unload or reload a page.
    if (url.scheme() == QLatin1String("about") || isTrustedPageUrl(url))
        return;
    // The page leaves the server's pages: the address opens in the system browser instead.
    args.put_Cancel(true);
    openInSystemBrowser(url);
}

void CWebView2WrapperForm::OnNavigationCompleted(ICoreWebView2 *sender, CoreWebView2NavigationCompletedEventArgs &args)
{
    if (sender != m_webView2.get()) {
        qInfo() << "stale navigation completed event, browser type:" << m_webBrowserUrlType;
        return;
    }
    qInfo() << "navigation completed, success:" << args.get_IsSuccess()
            << ", error status:" << args.get_WebErrorStatus();
    // The blank page is only a step of a reload or release; treating it as success would end the
    // loading state before the server page is there.
    if (args.uri == QLatin1String("about:blank")) {
        qInfo() << "blank page completed, browser type:" << m_webBrowserUrlType;
    } else if (args.get_IsSuccess()) {
        onPageCreated();
    } else if (args.get_WebErrorStatus() == COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED) {
        // A cancelled navigation is not a failed load, so failLoad() is left out and the loading
        // state stays as it is.
        qInfo() << "navigation replaced by another, browser type:" << m_webBrowserUrlType;
    } else if (!m_bPageCreated) {
        // A failed navigation is not a created page: the failure shows at once and counts as a load that
        // never came, towards creating the web view again.
        failLoad();
    }
    onWebTitleChanged(sender);
    QString current;
    if (succeeded(sender->get_Source(&current)))
        qInfo() << "current url:" << helpers::CArgumentRedactor::redact(current);
}

void CWebView2WrapperForm::OnWebResourceRequested(ICoreWebView2 *sender,
                                                  CoreWebView2WebResourceRequestedEventArgs &args)
{
    if (sender != m_webView2.get())
        return;
    qDebug() << "requested:" << helpers::CArgumentRedactor::redact(args.get_Uri());
}

void CWebView2WrapperForm::OnWebMessageReceived(ICoreWebView2 *sender, CoreWebView2WebMessageReceivedEventArgs &args)
{
    if (sender != m_webView2.get())
        return;
    QString message;
    if (failed(args.TryGetWebMessageAsString(&message))) {
        qWarning() << "web message is not a string, dropped, browser type:" << m_webBrowserUrlType;
        return;
    }
    // The check uses the address of the document that sent the message, as the web view reports
    // it, not the address the host meant to load.
    if (!acceptBridgeCall(QUrl(args.get_Source()), "webMessage"))
        return;
    parseWebMsg(message);
}

void CWebView2WrapperForm::OnProcessFailed(ICoreWebView2 *sender, CoreWebView2ProcessFailedEventArgs &args)
{
    if (sender != m_webView2.get())
        return;
    const COREWEBVIEW2_PROCESS_FAILED_KIND kind = args.get_ProcessFailedKind();
    qWarning() << "webview2 process failed, browser type:" << m_webBrowserUrlType << ", kind:" << kind;
    // When the browser process ends the whole control is dead and has to be rebuilt; when a render
    // process exits the control still works, so loading the page is enough. Other kinds are only
    // logged.
    if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED) {
        scheduleRecreateWebView2(QStringLiteral("process failed event"));
    } else if (kind == COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED) {
        // The page's render process crashed: load the page again rather than leave a dead page.
        QTimer::singleShot(0, this, [this]() { loadStart(); });
    }
}

void CWebView2WrapperForm::onWebTitleChanged(ICoreWebView2 *sender)
{
    if (sender != m_webView2.get())
        return;
    QString title;
    const HRESULT hr = sender->get_DocumentTitle(&title);
    if (failed(hr)) {
        qWarning() << "failed get_DocumentTitle, browser type:" << m_webBrowserUrlType;
        return;
    }
    qInfo() << "title changed:" << helpers::CArgumentRedactor::redact(title);
    // This title belongs to the unload step, so listeners keep the last real title.
    if (title == QLatin1String("about:blank")) {
        qInfo() << "do not emit blank title";
        return;
    }
    emit sigTitleChanged(title);
}

void CWebView2WrapperForm::parseWebMsg(const QString &msg)
{
    // A message is the method name, then "$", then its arguments. Only the first "$" splits:
    // "webLog$cost $5" gives method "webLog" and args "cost $5", while "tokenExpired" without a
    // "$" is all method and has empty args.
    const int dollar = msg.indexOf(QLatin1Char('$'));
    const QString method = dollar < 0 ? msg : msg.left(dollar);
    const QString args = dollar < 0 ? QString() : msg.mid(dollar + 1);
    // Login results and authorisations carry codes: only their size is logged.
    const bool secretArgs = method == QLatin1String("tpLoginResult") || method == QLatin1String("authInfo");
    qInfo() << "method:" << method << ", args:"
            << (secretArgs ? QStringLiteral("<%1 chars>").arg(args.size()) : helpers::CArgumentRedactor::redact(args));

    if (method == QLatin1String("joinConf")) {
        QString number, password;
        // Empty arguments still emit the signal, with both strings empty. Valid JSON that is not
        // an object has the same result, since doc.object() is then empty; only text that does not
        // parse is dropped.
        if (!args.isEmpty()) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(args.toUtf8(), &error);
            if (error.error != QJsonParseError::NoError) {
                qWarning() << "Failed to parse joinConf args, msg:" << helpers::CArgumentRedactor::redact(msg);
                return;
            }
            number = doc.object().value(QStringLiteral("confNumber")).toString();
            password = doc.object().value(QStringLiteral("confPassword")).toString();
        }
        qInfo() << "join conf:" << number;
        emit sigJoinConf(number, password);
    } else if (method == QLatin1String("tokenExpired")) {
        models::CLoginManager::instance()->updateLoginToken();
    } else if (method == QLatin1String("sendEmail")) {
        openEmail(args);
    } else if (method == QLatin1String("pageCreated")) {
        // Only the page's own message clears the count. A navigation that merely completes does
        // not, so pages that load without ever reporting still add up to the limit.
        m_recreateAttempts = 0;
        onPageCreated();
    } else if (method == QLatin1String("p2pCall")) {
        emit sigP2pCall(args);
    } else if (method == QLatin1String("oneKeyJoin")) {
        emit sigOneKeyJoin(args);
    } else if (method == QLatin1String("authInfo")) {
        emit sigAuthInfo(args);
    } else if (method == QLatin1String("openBrowser")) {
        slotOpenBrowser(args);
    } else if (method == QLatin1String("clearCache")) {
        qInfo() << "clearCache: do nothing currently";
    } else if (method == QLatin1String("webLog")) {
        qInfo() << "webLog:" << args;
    } else if (method == QLatin1String("tpLoginResult")) {
        QString errorNo, name, code;
        // The parser is shared with the Qt WebEngine bridge, so both hosts emit the same signal
        // for the same text.
        if (!CWebJsContext::parseTpLoginResult(args, &errorNo, &name, &code)) {
            qWarning() << "Failed to parse tpLoginResult, text length:" << args.size();
            return;
        }
        emit sigTpLoginResult(errorNo, name, code);
    } else {
        qInfo() << "unknown msg from web:" << helpers::CArgumentRedactor::redact(msg);
    }
}

void CWebView2WrapperForm::loadStart()
{
    if (!m_webView2) {
        qWarning() << "null webview2, browser type:" << m_webBrowserUrlType;
        return;
    }
    startLoadingFlag();
    // Must be reset before navigating: onPageCreated() returns early while the flag is set, so the
    // new load would not reach loadSucceed() and the loading state would stay on.
    m_bPageCreated = false;
    const QString url = getUrl();
    // Set even when the address is then refused, so the next reload goes through the blank page in
    // that case as well.
    m_bPageUsed = true;
    if (!isLoadableUrl(url)) {
        qWarning() << "the page address cannot be loaded, browser type:" << m_webBrowserUrlType;
        failLoad();
        return;
    }
    qInfo() << "navigate to url:" << helpers::CArgumentRedactor::redact(url);
    webView2NavigateTo(url);
}

// Needs a non-null m_webView2, which the callers have tested. The current address is read just for
// the log, so failing to get it does not stop the navigation.
void CWebView2WrapperForm::webView2NavigateTo(const QString &url)
{
    QString current;
    if (failed(m_webView2->get_Source(&current)))
        qWarning() << "Failed to get current url, browser type:" << m_webBrowserUrlType;
    qInfo() << "current:" << helpers::CArgumentRedactor::redact(current)
            << ", to:" << helpers::CArgumentRedactor::redact(url) << ", type:" << m_webBrowserUrlType;
    const HRESULT hr = m_webView2->Navigate(url);
    if (failed(hr)) {
        qWarning() << "Navigate failed, browser type:" << m_webBrowserUrlType << ", hr:" << hr
                   << ", url:" << helpers::CArgumentRedactor::redact(url);
        if (isDeadWebViewResult(hr))
            scheduleRecreateWebView2(QStringLiteral("navigate on dead webview2, hr: %1").arg(hr));
    }
}

void CWebView2WrapperForm::reloadBrowserContent()
{
    if (!m_webView2) {
        if (!m_bInitialized && isVisible()) {
            // Creation failed earlier: Reload tries to bring the web view up again.
            qInfo() << "no webview2, create it again, browser type:" << m_webBrowserUrlType;
            // Set before the call, because initWebView2() can fail at once and onCreationFailed()
            // then has to clear the flag again.
            m_bInitialized = true;
            initWebView2();
            return;
        }
        qWarning() << "null webview2, browser type:" << m_webBrowserUrlType;
        return;
    }
    // A page in use is first unloaded through the blank page and loaded again after a wait. With
    // the flag clear there is no server page to unload, so the load starts at once; loadStart()
    // sets the flag again.
    if (m_bPageUsed) {
        qInfo() << "navigate to blank, browser type:" << m_webBrowserUrlType;
        webView2NavigateTo(QStringLiteral("about:blank"));
        m_bPageUsed = false;
        delayedLoadStart(0);
    } else {
        qInfo() << "load start immediately, browser type:" << m_webBrowserUrlType;
        loadStart();
    }
}

// Looks at the address once per delay and gives up waiting at round 30. With a delay of 100 ms,
// rounds 0 to 30 make 31 waits, so the page is loaded after about 3.1 seconds even if the blank
// page never shows up.
void CWebView2WrapperForm::delayedLoadStart(int round)
{
    QTimer::singleShot(s_iReloadDelayMs, this, [this, round]() {
        // The page is loaded again only once the blank page is in: a load that only changes the part after
        // "#" of the address still shown would not load the page anew.
        QString current;
        // A missing web view or an unreadable address also ends the wait; loadStart() handles the
        // null case itself.
        if (m_webView2 && succeeded(m_webView2->get_Source(&current)) && current != QLatin1String("about:blank") &&
            round < 30) {
            delayedLoadStart(round + 1);
            return;
        }
        qInfo() << "delay to load start, browser type:" << m_webBrowserUrlType;
        loadStart();
    });
}

void CWebView2WrapperForm::onPageCreated()
{
    // Both a completed navigation and the page's "pageCreated" message lead here; the flag lets
    // only the first of them end the loading state.
    if (m_bPageCreated)
        return;
    m_bPageCreated = true;
    loadSucceed();
}

void CWebView2WrapperForm::loadSucceed()
{
    qInfo() << "load succeeded, browser type:" << m_webBrowserUrlType;
    stopLoadingFlag();
}

void CWebView2WrapperForm::runScript(const QString &script)
{
    if (!m_webView2) {
        qWarning() << "null webview2, browser type:" << m_webBrowserUrlType;
        return;
    }
    const HRESULT hr = m_webView2->ExecuteScript(script, [](HRESULT, const QString &) {});
    if (failed(hr)) {
        qWarning() << "ExecuteScript failed, browser type:" << m_webBrowserUrlType << ", hr:" << hr;
        if (isDeadWebViewResult(hr))
            scheduleRecreateWebView2(QStringLiteral("execute script on dead webview2, hr: %1").arg(hr));
    }
}

void CWebView2WrapperForm::scheduleRecreateWebView2(const QString &reason)
{
    // One dead web view can cause several failures in a row. The first queues the rebuild and
    // supplies the logged reason; the rest are ignored until it has run.
    if (m_bRecreateScheduled) {
        qInfo() << "recreate already scheduled, browser type:" << m_webBrowserUrlType;
        return;
    }
    m_bRecreateScheduled = true;
    // Deferred because the request can come from inside an event handler of the very web view that
    // the rebuild closes.
    QTimer::singleShot(0, this, [this, reason]() { recreateWebView2(reason); });
}

void CWebView2WrapperForm::recreateWebView2(const QString &reason)
{
    m_bRecreateScheduled = false;
    qWarning() << "recreate webview2, browser type:" << m_webBrowserUrlType << ", reason:" << reason
               << ", attempts:" << m_recreateAttempts;
    // With the counter at 0, 1 or 2 a new web view is made; a request that finds it at 3 gives up
    // and turns WebView2 off. The page's "pageCreated" message sets it back to 0.
    if (m_recreateAttempts > 2) {
        qWarning() << "recreate attempts exhausted, fall back to Qt WebEngine, browser type:" << m_webBrowserUrlType;
        m_bInitialized = false;
        emit sigInitFailed(m_webBrowserUrlType);
        models::CLoginManager::instance()->disableWebView2(QStringLiteral("webview2 recreate attempts exhausted"));
        failLoad();
        return;
    }
    ++m_recreateAttempts;
    releaseDeadWebView2();
    // A visible widget is rebuilt at once and keeps m_bInitialized set. A hidden one has it
    // cleared, so the next showEvent() creates the web view.
    if (isVisible())
        initWebView2();
    else
        m_bInitialized = false;
}

void CWebView2WrapperForm::releaseDeadWebView2()
{
    if (m_webView2Controller)
        m_webView2Controller->Close();
    m_webView2Controller.reset();
    m_webView2.reset();
    m_webView2_14 = nullptr;
    m_webView2Settings.reset();
    // The token belongs to the old web view. If it were kept,
    // toggleCustomServerCertificateSupport() would take its removal branch for the new one and
    // leave it without a certificate handler.
    m_certificateErrorToken = 0;
    m_bPageCreated = false;
}

void CWebView2WrapperForm::onInitWatchdogTimeout()
{
    // Any web view present by now is enough, even one made by a later attempt than the one that
    // started this timer.
    if (m_webView2)
        return;
    qWarning() << "webview2 init watchdog timeout, no controller created, browser type:" << m_webBrowserUrlType;
    m_bInitialized = false;
    emit sigInitFailed(m_webBrowserUrlType);
    models::CLoginManager::instance()->disableWebView2(QStringLiteral("webview2 init watchdog timeout"));
}

void CWebView2WrapperForm::toggleCustomServerCertificateSupport()
{
    if (!m_webView2_14) {
        qInfo() << "m_webView2_14 is null";
        return;
    }
    // The token doubles as the on/off state: when set, this call removes the handler and stops;
    // when 0, it goes on to install one.
    if (m_certificateErrorToken) {
        qInfo() << "remove_ServerCertificateErrorDetected";
        if (failed(m_webView2_14->remove_ServerCertificateErrorDetected(m_certificateErrorToken)))
            qWarning() << "Failed remove_ServerCertificateErrorDetected";
        m_certificateErrorToken = 0;
        return;
    }
    qInfo() << "add_ServerCertificateErrorDetected";
    QPointer<CWebView2WrapperForm> self(this);
    const HRESULT hr = m_webView2_14->add_ServerCertificateErrorDetected(
        [self](ICoreWebView2 *sender, CoreWebView2ServerCertificateErrorDetectedEventArgs &args) {
            if (!self || sender != self->m_webView2.get())
                return;
            qInfo() << "error status:" << args.get_ErrorStatus();
            QList<QByteArray> chain;
            if (failed(args.get_ServerCertificate(&chain)))
                qWarning() << "failed to get the server certificate";
            // Only a chain that the system store or the configured root CA vouches for is allowed.
            if (platform::CTlsTrust::verifyPemChain(chain, QUrl(args.get_RequestUri()).host())) {
                // WebView2 remembers this answer for the host and certificate during the session,
                // so the event does not come again for that pair.
                qInfo() << "put_Action COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW";
                args.put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW);
            } else {
                qWarning() << "put_Action COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL";
                args.put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
            }
        },
        &m_certificateErrorToken);
    if (failed(hr))
        qWarning() << "Failed add_ServerCertificateErrorDetected";
}

void CWebView2WrapperForm::updateWebView2ControllerSize()
{
    if (!m_webView2Controller) {
        qWarning() << "null controller, browser type:" << m_webBrowserUrlType;
        return;
    }
    QRect window;
    if (!webView2Loader()->GetWindowRect(winId(), &window))
        return;
    // Bounds are relative to the parent window, so only the size of the native rectangle is used:
    // a window at (300, 200) measuring 800 by 600 gives bounds (0, 0, 800, 600).
    if (failed(m_webView2Controller->put_Bounds(QRect(0, 0, window.width(), window.height())))) {
        qWarning() << "put_Bounds failed, browser type:" << m_webBrowserUrlType;
        return;
    }
    // Read back for the log only; a failure here changes nothing.
    QRect bounds;
    if (failed(m_webView2Controller->get_Bounds(&bounds)))
        qWarning() << "get_Bounds failed, browser type:" << m_webBrowserUrlType;
    else
        qDebug() << "bounds:" << bounds;
}

} // namespace views
} // namespace zv_app
