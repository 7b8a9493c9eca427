/*
 * Hosts a web page in a Qt WebEngine view and joins its script bridge to the signals of the base
 * class. A load runs from loadStart through loadUrl to either loadSucceed or failLoad, with the
 * view hidden until the page counts as created. A page object serves one load: m_bPageUsed marks
 * it as spent, and the next load replaces page, channel and interceptor together, while the view
 * and the bridge object stay. Between releaseCurrentPage and createNewPage the page and channel
 * pointers are null, so code that can run then must check them. Showing the widget for the first
 * time starts the first load.
 */
#include "views/web/cwebbrowserwrapperform.h"

#include "helpers/cargumentredactor.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "platform/ctlstrust.h"
#include "views/web/cwebengineurlrequestinterceptor.h"
#include "views/web/cwebjscontext.h"
#include "views/web/cwebpageenginecustomization.h"

#include "ui_cwebbrowserwrapperform.h"
#include "helpers/cpalette.h"
#include "models/engine/enginetext.h"

#include <QAuthenticator>
#include <QDebug>
#include <QDir>
#include <QNetworkProxy>
#include <QStandardPaths>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CWebBrowserWrapperForm::CWebBrowserWrapperForm(enums::WebBrowserUrlType type, QWidget *parent)
    : CWebBrowserBaseWgt(type, parent),
      m_pUi(new Ui::CWebBrowserWrapperForm)
{
    m_pUi->setupUi(this);
    // Runs before the view and page exist, and so before this host can start a load.
    platform::CTlsTrust::installConfiguredRootCA();

    m_pWebView = new QWebEngineView(this);
    m_pWebView->setObjectName(QStringLiteral("webEngineView"));
    m_pWebPage = new CWebPageEngineCustomization(m_pWebView);
    m_pWebView->setContextMenuPolicy(Qt::NoContextMenu);
    m_pWebView->setPage(m_pWebPage);

    m_pJsContext = new CWebJsContext(this);
    // The page is looked up at the time of the call, so the check follows each replacement of the
    // page; with no page the call is refused.
    m_pJsContext->setCallerCheck(
        [this](const char *method) { return m_pWebPage && acceptBridgeCall(m_pWebPage->url(), method); });
    m_pWebChannel = new QWebChannel(m_pWebPage);
    m_pWebChannel->registerObject(QStringLiteral("qtWebObj"), m_pJsContext);
    m_pWebPage->setWebChannel(m_pWebChannel);

    m_pWebView->hide();
    models::CLoginManager *login = models::CLoginManager::instance();
    connect(login, &models::CLoginManager::sigLoginTokenChanged, this,
            &CWebBrowserWrapperForm::slotOnLoginTokenChanged);
    connect(login, &models::CLoginManager::sigDisplayNameChanged, this,
            &CWebBrowserWrapperForm::slotOnDisplayNameChanged);
    // The bridge object is a child of this widget and outlives the pages, so its signals are
    // connected once, here; the page's own signals are connected again for each page in
    // connectPage.
    connect(m_pJsContext, &CWebJsContext::sigPageCreated, this, &CWebBrowserWrapperForm::slotOnPageCreated);
    connect(m_pJsContext, &CWebJsContext::sigJoinConf, this, &CWebBrowserBaseWgt::sigJoinConf);
    connect(m_pJsContext, &CWebJsContext::sigP2pCall, this, &CWebBrowserBaseWgt::sigP2pCall);
    connect(m_pJsContext, &CWebJsContext::sigOneKeyJoin, this, &CWebBrowserBaseWgt::sigOneKeyJoin);
    connect(m_pJsContext, &CWebJsContext::sigOpenBrowser, this, &CWebBrowserWrapperForm::slotOpenBrowser);
    connect(m_pJsContext, &CWebJsContext::sigAuthInfo, this, &CWebBrowserWrapperForm::sigAuthInfo);
    connect(m_pJsContext, &CWebJsContext::sigTpLoginResult, this, &CWebBrowserBaseWgt::sigTpLoginResult);
    connectPage();
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CWebBrowserWrapperForm::slotOnLanguageChanged);

    if (type == enums::WebBrowserUrlType::WechatLogin) {
        m_pWebPage->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        m_pWebPage->setBackgroundColor(CPalette::color(CPalette::Grey800));
    }
    // The interceptor is set on the profile, not on the page, and belongs to the view; whoever
    // deletes it must take it off the profile first.
    m_pInterceptor = new CWebEngineUrlRequestInterceptor(m_pWebView);
    m_pWebPage->profile()->setUrlRequestInterceptor(m_pInterceptor);
    qInfo() << "cache path:" << m_pWebPage->profile()->cachePath();
}

CWebBrowserWrapperForm::~CWebBrowserWrapperForm()
{
    disconnect(m_pJsContext, &CWebJsContext::sigJoinConf, nullptr, nullptr);
    disconnect(m_pJsContext, &CWebJsContext::sigPageCreated, nullptr, nullptr);
    if (m_pWebPage) {
        // The page is a child of the view and is deleted only after this destructor has run, so
        // its signals are cut now or they could reach an object already half destroyed.
        m_pWebPage->disconnect(this);
        // The profile may live longer than the view, which takes the interceptor with it; clearing
        // it here leaves the profile no dangling pointer.
        if (m_pInterceptor)
            m_pWebPage->profile()->setUrlRequestInterceptor(nullptr);
    }
    delete m_pUi;
}

// Must run once for each new page: the constructor and createNewPage call it, and
// releaseCurrentPage undoes its connections with a single disconnect.
void CWebBrowserWrapperForm::connectPage()
{
    m_pWebPage->setTrustedUrlCheck([this](const QUrl &url) { return isTrustedPageUrl(url); });
    connect(m_pWebPage, &QWebEnginePage::proxyAuthenticationRequired, this,
            &CWebBrowserWrapperForm::slotProxyAuthenticationRequired);
    connect(m_pWebPage, &QWebEnginePage::loadStarted, this, &CWebBrowserWrapperForm::slotOnLoadStarted);
    connect(m_pWebPage, &QWebEnginePage::loadProgress, this, &CWebBrowserWrapperForm::slotOnLoadProgress);
    connect(m_pWebPage, &QWebEnginePage::loadFinished, this, &CWebBrowserWrapperForm::slotOnLoadFinished);
    connect(m_pWebPage, &QWebEnginePage::titleChanged, this, &CWebBrowserBaseWgt::sigTitleChanged);
    // A crashed render process is recovered by loading the page again.
    connect(m_pWebPage, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                slotOnRenderProcessTerminated(int(status), exitCode);
            });
}

void CWebBrowserWrapperForm::updateScale(double scale)
{
    // Kept because zoom belongs to the page: loadSucceed applies it again after a load that may
    // have brought a new page.
    m_dScaleFactor = scale;
    m_pWebView->setZoomFactor(scale);
    onScaleChanged();
}

void CWebBrowserWrapperForm::updatePage()
{
    if (m_bPageUsed) {
        createNewPage();
        // Cleared so that loadStart uses the page just made instead of replacing it a second time.
        m_bPageUsed = false;
        loadStart();
    } else {
        // A page that has not been loaded yet needs no update, as the address is built from
        // current values when its first load starts.
        qInfo() << "page not used and do not create new page";
    }
}

void CWebBrowserWrapperForm::stopWeb()
{
    if (m_showFlag)
        m_pWebView->stop();
}

void CWebBrowserWrapperForm::refresh()
{
    updatePage();
    loadStart();
}

void CWebBrowserWrapperForm::refreshWebData()
{
    if (!m_pWebPage)
        return;
    qInfo() << "runJavaScript: onRefresh";
    // Calls a function that the page itself must define; the page is not reloaded and its state
    // stays.
    m_pWebPage->runJavaScript(QStringLiteral("onRefresh()"));
}

void CWebBrowserWrapperForm::deleteMyself()
{
    models::CLoginManager *login = models::CLoginManager::instance();
    // Deletion waits for the event loop, and a token change arriving before then would start
    // another load in a widget on its way out.
    disconnect(login, &models::CLoginManager::sigLoginTokenChanged, this, nullptr);
    disconnect(login, &models::CLoginManager::sigDisplayNameChanged, this, nullptr);
    deleteLater();
}

void CWebBrowserWrapperForm::onLoadTimeout()
{
    // The load itself is not stopped: if it finishes well after the time-out, slotOnLoadFinished
    // still reaches loadSucceed, which shows the view again.
    m_pWebView->hide();
}

void CWebBrowserWrapperForm::onReload()
{
    loadStart();
}

void CWebBrowserWrapperForm::loadStart()
{
    if (m_bPageUsed) {
        qInfo() << "Page used and create new page";
        createNewPage();
    }
    // Covers a page that was released without having been loaded; when the step above made a new
    // page, the channel is already set and this is skipped.
    if (!m_pWebChannel) {
        qInfo() << "m_pWebChannel is null";
        createNewPage();
    }
    m_bPageUsed = true;
    m_pWebView->hide();
    // Reset for each load, since slotOnPageCreated acts only while this is false; left true, the
    // view would stay hidden after a reload.
    m_bPageCreated = false;
    qInfo() << "Load the url directly";
    const bool loading = loadUrl();
    startLoadingFlag();
    // Comes after startLoadingFlag so that the failure is the last state set, not overwritten by
    // the loading state.
    if (!loading)
        failLoad();
}

// True means only that the load was handed to the page; its outcome arrives later in
// slotOnLoadFinished. False means that nothing was started and no such signal will follow, so the
// caller has to report the failure.
bool CWebBrowserWrapperForm::loadUrl()
{
    if (!m_pWebPage) {
        qWarning() << "web page is null, m_webBrowserUrlType:" << m_webBrowserUrlType;
        return false;
    }
    // For these two types the HTTP cache of the page's profile is emptied before each load, so the
    // page is fetched afresh.
    if (m_webBrowserUrlType == enums::WebBrowserUrlType::WechatLogin ||
        m_webBrowserUrlType == enums::WebBrowserUrlType::VarnokLogin)
        m_pWebPage->profile()->clearHttpCache();
    const QString url = getUrl();
    if (!isLoadableUrl(url)) {
        qWarning() << "the page address cannot be loaded, m_webBrowserUrlType:" << m_webBrowserUrlType;
        return false;
    }
    qInfo() << "begin to load url";
    m_pWebPage->load(QUrl(url));
    return true;
}

void CWebBrowserWrapperForm::createNewPage()
{
    releaseCurrentPage();
    // releaseCurrentPage returns early when there is no channel, so a page may still be present
    // and is then kept.
    if (!m_pWebPage)
        m_pWebPage = new CWebPageEngineCustomization(m_pWebView);
    // These settings belong to the page object, so the ones made in the constructor were lost with
    // the old page. Keep both places alike.
    if (m_webBrowserUrlType == enums::WebBrowserUrlType::WechatLogin) {
        m_pWebPage->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        m_pWebPage->setBackgroundColor(CPalette::color(CPalette::Grey800));
    }
    m_pWebView->setPage(m_pWebPage);
    m_pWebChannel = new QWebChannel(m_pWebPage);
    // The same bridge object is registered under the same name, so the scripts of a new page find
    // it as before and its connections need no renewal.
    m_pWebChannel->registerObject(QStringLiteral("qtWebObj"), m_pJsContext);
    m_pWebPage->setWebChannel(m_pWebChannel);
    connectPage();
    m_pInterceptor = new CWebEngineUrlRequestInterceptor(m_pWebView);
    m_pWebPage->profile()->setUrlRequestInterceptor(m_pInterceptor);
    qInfo() << "cache path:" << m_pWebPage->profile()->cachePath();
}

// Takes the page apart in a fixed order: bridge off the channel, signals cut, interceptor off the
// profile, then page, then channel. Without a channel it does nothing, so a second call in a row
// has no effect.
void CWebBrowserWrapperForm::releaseCurrentPage()
{
    if (!m_pWebChannel)
        return;
    qInfo() << "release page";
    m_pWebChannel->deregisterObject(m_pJsContext);
    // The channel is a child of the page; without this the page's deletion would delete it too,
    // and the delete at the end would be a second one.
    m_pWebChannel->setParent(nullptr);
    if (m_pWebPage) {
        m_pWebPage->disconnect(this);
        m_pWebPage->profile()->setUrlRequestInterceptor(nullptr);
        if (m_pInterceptor) {
            m_pInterceptor->setParent(nullptr);
            delete m_pInterceptor;
            m_pInterceptor = nullptr;
        }
        m_pWebPage->setWebChannel(nullptr);
        CWebPageEngineCustomization *page = m_pWebPage;
        // Nulled before the delete, so anything that runs during the page's destruction finds no
        // page instead of one half destroyed.
        m_pWebPage = nullptr;
        page->setParent(nullptr);
        delete page;
    }
    delete m_pWebChannel;
    m_pWebChannel = nullptr;
}

void CWebBrowserWrapperForm::slotOnLoadStarted()
{
    qInfo() << "load started, m_webBrowserUrlType:" << m_webBrowserUrlType;
}

void CWebBrowserWrapperForm::slotOnLoadProgress(int progress)
{
    qDebug() << "load progress:" << progress;
}

void CWebBrowserWrapperForm::slotOnLoadFinished(bool ok)
{
    qInfo() << "load finished, ok:" << ok << ", m_webBrowserUrlType:" << m_webBrowserUrlType;
    if (ok) {
        // Does nothing if the page has already announced itself through the bridge; otherwise the
        // finished load counts as the creation.
        slotOnPageCreated();
        if (m_pWebPage)
            emit sigTitleChanged(m_pWebPage->title());
    } else if (!m_bPageCreated) {
        // A load that failed (server unreachable, certificate refused) is not a created page.
        failLoad();
    }
    // A load can finish while the widget is hidden, after hideEvent has run; the page is then
    // frozen here.
    setPageLifecycle(isVisible());
}

void CWebBrowserWrapperForm::slotOnPageCreated()
{
    // Two signals lead here, the bridge's sigPageCreated and a successful loadFinished, in either
    // order. The first one shows the page and the later one is ignored until loadStart resets the
    // flag.
    if (m_bPageCreated)
        return;
    m_bPageCreated = true;
    loadSucceed();
}

void CWebBrowserWrapperForm::loadSucceed()
{
    m_pWebView->show();
    stopLoadingFlag();
    // A scale that is zero or negative falls back to 1.0, the page's natural size.
    m_pWebView->setZoomFactor(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0);
}

void CWebBrowserWrapperForm::slotOnRenderProcessTerminated(int terminationStatus, int exitCode)
{
    qWarning() << "terminationStatus:" << terminationStatus << ", exitCode:" << exitCode;
    if (terminationStatus == QWebEnginePage::NormalTerminationStatus)
        return;
    // Deferred to the event loop because loadStart deletes the very page whose signal is being
    // handled. With this widget as context, the call is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this]() {
        qInfo() << "reload";
        loadStart();
    });
}

void CWebBrowserWrapperForm::slotOnLanguageChanged()
{
    setWindowTitle(QString());
}

void CWebBrowserWrapperForm::slotOnLoginTokenChanged()
{
    qInfo() << "login token changed, reload the web page";
    // A page not yet loaded, or already released, is left alone; a later load builds its address
    // from the current values.
    if (m_bPageUsed && m_pWebChannel)
        loadStart();
    else
        qInfo() << "do not loadStart for m_bPageUsed:" << m_bPageUsed
                << ", nullptr == m_pWebChannel:" << !m_pWebChannel;
}

void CWebBrowserWrapperForm::slotOnDisplayNameChanged()
{
    if (!m_pWebPage) {
        qWarning() << "web page is null, m_webBrowserUrlType:" << m_webBrowserUrlType;
        return;
    }
    m_pWebPage->runJavaScript(updateLoginUserScript(models::CLoginManager::instance()->getDisplayName()));
}

void CWebBrowserWrapperForm::slotProxyAuthenticationRequired(QUrl requestUrl, QAuthenticator *authenticator,
                                                             QString proxyHost)
{
    qInfo() << "proxy authentication for:" << helpers::CArgumentRedactor::redact(requestUrl.toString())
            << ", proxy:" << proxyHost;
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config || !authenticator)
        return;
    // The stored credentials answer only the configured proxy, never another host that asks for them.
    const QString configuredHost = config->getProxyHostName();
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    const bool sameHost = !configuredHost.isEmpty() && proxyHost.compare(configuredHost, Qt::CaseInsensitive) == 0;
    // The signal names the proxy's host but not its port, so the port is taken from the
    // application proxy, and only when that proxy has this host name. If the application proxy
    // uses port 8080 and the configuration says 3128, the credentials are withheld; with no
    // application proxy set, the host alone decides.
    const bool samePort = proxy.type() == QNetworkProxy::NoProxy || proxy.hostName() != proxyHost ||
                          proxy.port() == config->getProxyPort();
    if (!sameHost || !samePort) {
        qWarning() << "proxy credentials not given to an unconfigured proxy:" << proxyHost;
        return;
    }
    authenticator->setUser(config->getProxyUser());
    authenticator->setPassword(config->getProxyPassword());
}

void CWebBrowserWrapperForm::setPageLifecycle(bool active)
{
    if (m_pWebPage)
        m_pWebPage->setLifecycleState(active ? QWebEnginePage::LifecycleState::Active
                                             : QWebEnginePage::LifecycleState::Frozen);
}

void CWebBrowserWrapperForm::showEvent(QShowEvent *event)
{
    CWebBrowserBaseWgt::showEvent(event);
    m_showFlag = true;
    // Only the first show loads; hiding and showing again keeps the page and its state.
    if (m_bPageUsed)
        qInfo() << "Page used, only show the web page";
    else
        loadStart();
    // Placed after loadStart, which may have replaced the page, so that the state is set on the
    // current one.
    setPageLifecycle(true);
}

void CWebBrowserWrapperForm::hideEvent(QHideEvent *event)
{
    CWebBrowserBaseWgt::hideEvent(event);
    setPageLifecycle(false);
}

void CWebBrowserWrapperForm::resizeEvent(QResizeEvent *event)
{
    // The view is sized by hand to fill the whole widget.
    m_pWebView->resize(width(), height());
    CWebBrowserBaseWgt::resizeEvent(event);
}

// Empties the web cache and cookies of the default profile when the velkin version differs from
// the stored one, or regardless of it when bForce is set. With "1" stored and "2" current it
// clears and stores "2", so the next unforced call keeps the cache. True means kept or cleared;
// false means the folder could not be removed.
bool CWebBrowserWrapperForm::clearWebDiskCache(bool bForce)
{
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    models::CLoginManager *login = models::CLoginManager::instance();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString current = models::engineText(login->getLoginUserInfo().velkinVersion);
    const QString stored = config ? config->getLastLoginVelkinVersion() : QString();
    if (!bForce) {
        const enums::LoginStatus status = login->getLoginStatus();
        // With no version and nobody logged in there is nothing to compare, and an empty version
        // must not count as a change.
        if (current.isEmpty() && status != enums::LoggedIn && status != enums::AnonymousLoggedIn) {
            qInfo() << "empty velkin version and not logged in, keep the web cache";
            return true;
        }
        if (stored == current) {
            if (profile->httpCacheType() != QWebEngineProfile::DiskHttpCache)
                profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
            qInfo() << "velkin version unchanged, keep the web cache:" << current;
            return true;
        }
    }
    qInfo() << "last velkin version:" << stored << ", current velkin version:" << current;
    // The disk cache is switched off before its folder is deleted and switched on again once the
    // folder is gone.
    profile->setHttpCacheType(QWebEngineProfile::NoCache);
    profile->cookieStore()->deleteAllCookies();
    const helpers::COperatingSystem::OSType os = helpers::COperatingSystem::instance()->getOSType();
    const QString folder =
        (os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China)
            ? QStandardPaths::writableLocation(QStandardPaths::DataLocation) + QStringLiteral("/QtWebEngine")
            : profile->cachePath();
    QDir dir(folder);
    // A folder that does not exist counts as cleared. On failure the stored version stays as it
    // was, so the next unforced call with the same version tries again.
    if (dir.exists() && !dir.removeRecursively()) {
        qWarning() << "failed to remove the web cache folder:" << folder;
        return false;
    }
    if (config)
        config->setLastLoginVelkinVersion(current);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    qInfo() << "web cache cleared, cache type:" << profile->httpCacheType();
    return true;
}

} // namespace views
} // namespace zv_app
