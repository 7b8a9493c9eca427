#pragma once

// The web-view surface the WebView2 host is written against: an environment per user-data folder, controllers
// that place a web view in a native window, the web view with its navigation, script, message, title,
// resource, process and certificate events. Results are HRESULT-style codes; every completion and event is
// delivered on the GUI thread, never inside the call that caused it. Kept free of Qt WebEngine headers.

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <memory>

namespace zv_app {
namespace platform {
namespace webview2 {

using HRESULT = std::int32_t;
using EventRegistrationToken = std::int64_t;

constexpr HRESULT kS_OK = 0;
constexpr HRESULT kE_FAIL = HRESULT(0x80004005u);
constexpr HRESULT kE_INVALIDARG = HRESULT(0x80070057u);
constexpr HRESULT kE_ABORT = HRESULT(0x80004004u);
// The runtime is not installed.
constexpr HRESULT kE_FILE_NOT_FOUND = HRESULT(0x80070002u);
// Calls on a web view whose browser process is gone.
constexpr HRESULT kE_INVALID_STATE = HRESULT(0x8007139Fu);
constexpr HRESULT kRPC_E_DISCONNECTED = HRESULT(0x80010108u);

inline bool succeeded(HRESULT hr)
{
    return hr >= 0;
}
inline bool failed(HRESULT hr)
{
    return hr < 0;
}

enum COREWEBVIEW2_PROCESS_FAILED_KIND {
    COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED = 0,
    COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED = 1,
    COREWEBVIEW2_PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE = 2,
};

enum COREWEBVIEW2_WEB_ERROR_STATUS {
    COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN = 0,
    COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT = 1,
    COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_EXPIRED = 2,
    COREWEBVIEW2_WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS = 3,
    COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_REVOKED = 4,
    COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID = 5,
    COREWEBVIEW2_WEB_ERROR_STATUS_SERVER_UNREACHABLE = 6,
    COREWEBVIEW2_WEB_ERROR_STATUS_TIMEOUT = 7,
    COREWEBVIEW2_WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE = 8,
    COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_ABORTED = 9,
    COREWEBVIEW2_WEB_ERROR_STATUS_CONNECTION_RESET = 10,
    COREWEBVIEW2_WEB_ERROR_STATUS_DISCONNECTED = 11,
    COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT = 12,
    COREWEBVIEW2_WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED = 13,
    COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED = 14,
};

enum COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION {
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_ALWAYS_ALLOW = 0,
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL = 1,
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT = 2,
};

enum COREWEBVIEW2_WEB_RESOURCE_CONTEXT { COREWEBVIEW2_WEB_RESOURCE_CONTEXT_ALL = 0 };
enum COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS { COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS_ALL = 0xffff };

class ICoreWebView2;

// Event arguments. Handlers get the web view that raised the event, so events of a replaced one can be told apart.
struct CoreWebView2NavigationStartingEventArgs
{
    QString uri;
    bool isUserInitiated = false;
    bool isRedirected = false;
    bool cancel = false; // set by a handler to stop the navigation
    QString get_Uri() const { return uri; }
    void put_Cancel(bool value) { cancel = value; }
};

struct CoreWebView2NavigationCompletedEventArgs
{
    bool isSuccess = false;
    COREWEBVIEW2_WEB_ERROR_STATUS webErrorStatus = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN;
    QString uri; // the address the navigation ended on
    bool get_IsSuccess() const { return isSuccess; }
    COREWEBVIEW2_WEB_ERROR_STATUS get_WebErrorStatus() const { return webErrorStatus; }
};

struct CoreWebView2WebResourceRequestedEventArgs
{
    QString uri;
    QString get_Uri() const { return uri; }
};

struct CoreWebView2WebMessageReceivedEventArgs
{
    bool isString = false;
    QString message;
    QString source; // address of the document that posted the message
    // E_INVALIDARG when the page posted something other than a string.
    HRESULT TryGetWebMessageAsString(QString *out) const
    {
        if (!isString)
            return kE_INVALIDARG;
        *out = message;
        return kS_OK;
    }
    QString get_Source() const { return source; }
};

struct CoreWebView2ProcessFailedEventArgs
{
    COREWEBVIEW2_PROCESS_FAILED_KIND kind = COREWEBVIEW2_PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED;
    COREWEBVIEW2_PROCESS_FAILED_KIND get_ProcessFailedKind() const { return kind; }
};

struct CoreWebView2ServerCertificateErrorDetectedEventArgs
{
    COREWEBVIEW2_WEB_ERROR_STATUS errorStatus = COREWEBVIEW2_WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID;
    QString requestUri;
    QList<QByteArray> certificateChainPem; // the server's chain, leaf first, PEM
    COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION action = COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_DEFAULT;
    COREWEBVIEW2_WEB_ERROR_STATUS get_ErrorStatus() const { return errorStatus; }
    QString get_RequestUri() const { return requestUri; }
    HRESULT get_ServerCertificate(QList<QByteArray> *chain) const
    {
        if (certificateChainPem.isEmpty())
            return kE_FAIL;
        *chain = certificateChainPem;
        return kS_OK;
    }
    void put_Action(COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION value) { action = value; }
};

template <typename Args>
using CoreWebView2EventHandler = std::function<void(ICoreWebView2 *sender, Args &args)>;
using CoreWebView2DocumentTitleChangedEventHandler = std::function<void(ICoreWebView2 *sender)>;
using CoreWebView2ExecuteScriptCompletedHandler = std::function<void(HRESULT result, const QString &resultJson)>;

class ICoreWebView2Settings
{
public:
    virtual ~ICoreWebView2Settings() = default;
    virtual HRESULT put_AreDefaultContextMenusEnabled(bool enabled) = 0;
};

class ICoreWebView2_14;
class ICoreWebView2_22;

class ICoreWebView2
{
public:
    virtual ~ICoreWebView2() = default;
    virtual HRESULT get_Settings(std::shared_ptr<ICoreWebView2Settings> *settings) = 0;
    virtual HRESULT get_Source(QString *uri) = 0;
    virtual HRESULT Navigate(const QString &uri) = 0;
    virtual HRESULT ExecuteScript(const QString &script, CoreWebView2ExecuteScriptCompletedHandler handler) = 0;
    virtual HRESULT Stop() = 0;
    virtual HRESULT get_DocumentTitle(QString *title) = 0;
    virtual HRESULT AddWebResourceRequestedFilter(const QString &uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context) = 0;
    virtual HRESULT add_NavigationStarting(CoreWebView2EventHandler<CoreWebView2NavigationStartingEventArgs> handler,
                                           EventRegistrationToken *token) = 0;
    virtual HRESULT add_NavigationCompleted(CoreWebView2EventHandler<CoreWebView2NavigationCompletedEventArgs> handler,
                                            EventRegistrationToken *token) = 0;
    virtual HRESULT add_WebResourceRequested(
        CoreWebView2EventHandler<CoreWebView2WebResourceRequestedEventArgs> handler, EventRegistrationToken *token) = 0;
    virtual HRESULT add_WebMessageReceived(CoreWebView2EventHandler<CoreWebView2WebMessageReceivedEventArgs> handler,
                                           EventRegistrationToken *token) = 0;
    virtual HRESULT add_DocumentTitleChanged(CoreWebView2DocumentTitleChangedEventHandler handler,
                                             EventRegistrationToken *token) = 0;
    virtual HRESULT add_ProcessFailed(CoreWebView2EventHandler<CoreWebView2ProcessFailedEventArgs> handler,
                                      EventRegistrationToken *token) = 0;
    // The newer interfaces of the same web view; null when the runtime lacks them.
    virtual ICoreWebView2_14 *queryWebView2_14() = 0;
    virtual ICoreWebView2_22 *queryWebView2_22() = 0;
};

class ICoreWebView2_14
{
public:
    virtual ~ICoreWebView2_14() = default;
    virtual HRESULT add_ServerCertificateErrorDetected(
        CoreWebView2EventHandler<CoreWebView2ServerCertificateErrorDetectedEventArgs> handler,
        EventRegistrationToken *token) = 0;
    virtual HRESULT remove_ServerCertificateErrorDetected(EventRegistrationToken token) = 0;
};

class ICoreWebView2_22
{
public:
    virtual ~ICoreWebView2_22() = default;
    virtual HRESULT AddWebResourceRequestedFilterWithRequestSourceKinds(
        const QString &uri, COREWEBVIEW2_WEB_RESOURCE_CONTEXT context,
        COREWEBVIEW2_WEB_RESOURCE_REQUEST_SOURCE_KINDS kinds) = 0;
};

class ICoreWebView2Controller
{
public:
    virtual ~ICoreWebView2Controller() = default;
    virtual HRESULT put_IsVisible(bool visible) = 0;
    // Physical pixels, relative to the parent window.
    virtual HRESULT put_Bounds(const QRect &bounds) = 0;
    virtual HRESULT get_Bounds(QRect *bounds) = 0;
    virtual HRESULT get_CoreWebView2(std::shared_ptr<ICoreWebView2> *webView) = 0;
    virtual HRESULT Close() = 0;
};

using CreateCoreWebView2ControllerCompletedHandler =
    std::function<HRESULT(HRESULT result, std::shared_ptr<ICoreWebView2Controller> controller)>;

class ICoreWebView2Environment
{
public:
    virtual ~ICoreWebView2Environment() = default;
    // parentWindow is the native window the web view is placed in.
    virtual HRESULT CreateCoreWebView2Controller(WId parentWindow,
                                                 CreateCoreWebView2ControllerCompletedHandler handler) = 0;
};

using CreateCoreWebView2EnvironmentCompletedHandler =
    std::function<HRESULT(HRESULT result, std::shared_ptr<ICoreWebView2Environment> environment)>;

// The loader: the one entry point of the surface. The program uses the Qt WebEngine implementation; tests may
// put a scripted one in its place.
class IWebView2Loader
{
public:
    virtual ~IWebView2Loader() = default;
    virtual HRESULT GetAvailableCoreWebView2BrowserVersionString(const QString &browserExecutableFolder,
                                                                 QString *versionInfo) = 0;
    virtual HRESULT CreateCoreWebView2EnvironmentWithOptions(const QString &browserExecutableFolder,
                                                             const QString &userDataFolder,
                                                             CreateCoreWebView2EnvironmentCompletedHandler handler) = 0;
    // The native window's rectangle in physical pixels (x, y on the screen); false for an unknown window.
    virtual bool GetWindowRect(WId window, QRect *rect) = 0;
};

// The loader in use; the Qt WebEngine implementation unless a test has set another.
IWebView2Loader *webView2Loader();
// Tests only: a scripted loader in place of the real one (null restores the real one). Not owned.
void setWebView2LoaderForTest(IWebView2Loader *loader);

} // namespace webview2
} // namespace platform
} // namespace zv_app
