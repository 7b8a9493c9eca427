// The WebView2 host driven by a scripted web-view surface: creation, re-creation and fallback, dead web
// views, stale events, failed navigations, certificates and the decoding of the pages' messages.
#include "support/logcapture.h"

#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "platform/webview2/webview2api.h"
#include "views/web/cwebbrowserloadfailedform.h"
#include "views/web/cwebview2wrapperform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace zv_app;
using namespace zv_app::platform::webview2;
using zv_app::views::CWebBrowserBaseWgt;
using zv_app::views::CWebView2WrapperForm;

namespace {
// Stands in for the browser side. It records what the host asks for and keeps the handlers the
// host registers, so a test can fire any of those events at a moment of its choosing, even after
// the host has moved on to another view.
struct FakeWebView : ICoreWebView2, ICoreWebView2_14
{
    QString source = QStringLiteral("about:blank");
    QString title;
    QStringList navigations;
    QStringList scripts;
    // Tests set these two results to make the next calls fail, as they would on a dead web view.
    HRESULT navigateResult = kS_OK;
    HRESULT scriptResult = kS_OK;
    CoreWebView2EventHandler<CoreWebView2NavigationStartingEventArgs> starting;
    CoreWebView2EventHandler<CoreWebView2NavigationCompletedEventArgs> completed;
    CoreWebView2EventHandler<CoreWebView2WebMessageReceivedEventArgs> message;
    CoreWebView2DocumentTitleChangedEventHandler titleChanged;
    CoreWebView2EventHandler<CoreWebView2ProcessFailedEventArgs> processFailed;
    CoreWebView2EventHandler<CoreWebView2ServerCertificateErrorDetectedEventArgs> certificate;

    // Failing here means the host has to work without any settings object.
    HRESULT get_Settings(std::shared_ptr<ICoreWebView2Settings> *) override { return kE_FAIL; }
    HRESULT get_Source(QString *uri) override
    {
        *uri = source;
        return kS_OK;
    }
    HRESULT Navigate(const QString &uri) override
    {
        // The attempt is recorded even when it fails, but the source changes only on success, so a
        // refused navigation leaves the old address standing.
        navigations << uri;
        if (navigateResult == kS_OK)
            source = uri;
        return navigateResult;
    }
    // The completion handler is never called; a test sees the script in the list and the host sees
    // only the returned result.
    HRESULT ExecuteScript(const QString &script, CoreWebView2ExecuteScriptCompletedHandler) override
    {
        scripts << script;
        return scriptResult;
    }
    HRESULT Stop() override { return kS_OK; }
    HRESULT get_DocumentTitle(QString *t) override
    {
        *t = title;
        return kS_OK;
    }
    HRESULT AddWebResourceRequestedFilter(const QString &, COREWEBVIEW2_WEB_RESOURCE_CONTEXT) override { return kS_OK; }
    HRESULT add_NavigationStarting(CoreWebView2EventHandler<CoreWebView2NavigationStartingEventArgs> h,
                                   EventRegistrationToken *t) override
    {
        starting = h;
        *t = 1;
        return kS_OK;
    }
    HRESULT add_NavigationCompleted(CoreWebView2EventHandler<CoreWebView2NavigationCompletedEventArgs> h,
                                    EventRegistrationToken *t) override
    {
        completed = h;
        *t = 2;
        return kS_OK;
    }
    HRESULT add_WebResourceRequested(CoreWebView2EventHandler<CoreWebView2WebResourceRequestedEventArgs>,
                                     EventRegistrationToken *t) override
    {
        *t = 3;
        return kS_OK;
    }
    HRESULT add_WebMessageReceived(CoreWebView2EventHandler<CoreWebView2WebMessageReceivedEventArgs> h,
                                   EventRegistrationToken *t) override
    {
        message = h;
        *t = 4;
        return kS_OK;
    }
    HRESULT add_DocumentTitleChanged(CoreWebView2DocumentTitleChangedEventHandler h, EventRegistrationToken *t) override
    {
        titleChanged = h;
        *t = 5;
        return kS_OK;
    }
    HRESULT add_ProcessFailed(CoreWebView2EventHandler<CoreWebView2ProcessFailedEventArgs> h,
                              EventRegistrationToken *t) override
    {
        processFailed = h;
        *t = 6;
        return kS_OK;
    }
    // Offering this interface lets the host register its certificate handler, which
    // untrustedCertificateIsCancelled() then calls.
    ICoreWebView2_14 *queryWebView2_14() override { return this; }
    ICoreWebView2_22 *queryWebView2_22() override { return nullptr; }
    HRESULT add_ServerCertificateErrorDetected(
        CoreWebView2EventHandler<CoreWebView2ServerCertificateErrorDetectedEventArgs> h,
        EventRegistrationToken *t) override
    {
        certificate = h;
        *t = 7;
        return kS_OK;
    }
    HRESULT remove_ServerCertificateErrorDetected(EventRegistrationToken) override { return kS_OK; }

    // Calls the host's handler directly, so its immediate effects can be checked on the next line.
    // Anything the host queues still needs settle().
    void complete(bool ok, COREWEBVIEW2_WEB_ERROR_STATUS status = COREWEBVIEW2_WEB_ERROR_STATUS_UNKNOWN)
    {
        CoreWebView2NavigationCompletedEventArgs args;
        args.isSuccess = ok;
        args.webErrorStatus = status;
        args.uri = source;
        completed(this, args);
    }
    // The second argument plays the address of the sending page, which is what the host judges the
    // message by.
    void post(const QString &text, const QString &from)
    {
        CoreWebView2WebMessageReceivedEventArgs args;
        args.isString = true;
        args.message = text;
        args.source = from;
        message(this, args);
    }
};

// Owns the view and hands out shared pointers to it. The closed flag shows whether the host has
// shut down a web view that it replaced.
struct FakeController : ICoreWebView2Controller
{
    std::shared_ptr<FakeWebView> view = std::make_shared<FakeWebView>();
    bool closed = false;
    HRESULT put_IsVisible(bool) override { return kS_OK; }
    HRESULT put_Bounds(const QRect &) override { return kS_OK; }
    HRESULT get_Bounds(QRect *) override { return kS_OK; }
    HRESULT get_CoreWebView2(std::shared_ptr<ICoreWebView2> *w) override
    {
        *w = view;
        return kS_OK;
    }
    HRESULT Close() override
    {
        closed = true;
        return kS_OK;
    }
};

// Environment and loader in one: completes requests only when the test says so.
struct FakeLoader : IWebView2Loader, ICoreWebView2Environment, std::enable_shared_from_this<FakeLoader>
{
    // Anything but kS_OK makes the environment request fail on the spot, with no later callback.
    HRESULT createResult = kS_OK;
    QStringList folders; // the user-data folder of each environment request
    QList<CreateCoreWebView2EnvironmentCompletedHandler> pendingEnv;
    QList<CreateCoreWebView2ControllerCompletedHandler> pendingController;
    // Keeps every controller, and with it its view, alive after the host has let go of it. The raw
    // pointers from createOne() therefore stay valid until cleanup(), which the stale event test
    // depends on.
    QList<std::shared_ptr<FakeController>> controllers;

    HRESULT GetAvailableCoreWebView2BrowserVersionString(const QString &, QString *v) override
    {
        *v = QStringLiteral("fake");
        return kS_OK;
    }
    HRESULT CreateCoreWebView2EnvironmentWithOptions(const QString &, const QString &folder,
                                                     CreateCoreWebView2EnvironmentCompletedHandler h) override
    {
        // Recorded before the check below, so a test can also see a request that was turned down
        // for its folder.
        folders << folder;
        // As the real loader: no environment without a folder of its own.
        if (folder.isEmpty())
            return kE_INVALIDARG;
        // The handler is kept only when the request is accepted: a refused one reports through its
        // return value alone.
        if (createResult == kS_OK)
            pendingEnv << h;
        return createResult;
    }
    bool GetWindowRect(WId, QRect *r) override
    {
        *r = QRect(0, 0, 100, 100);
        return true;
    }
    HRESULT CreateCoreWebView2Controller(WId, CreateCoreWebView2ControllerCompletedHandler h) override
    {
        pendingController << h;
        return kS_OK;
    }
    // Completes the oldest environment and controller requests: a ready web view.
    FakeWebView *createOne()
    {
        if (pendingEnv.isEmpty())
            return nullptr;
        // The pointer shares ownership with the loader but points at its environment part, so the
        // host keeps the whole object alive. shared_from_this() requires that the loader is itself
        // held by a shared_ptr, as init() does.
        pendingEnv.takeFirst()(kS_OK, std::shared_ptr<ICoreWebView2Environment>(shared_from_this(), this));
        auto controller = std::make_shared<FakeController>();
        controllers << controller;
        // Relies on the host asking for its controller inside the environment callback just above;
        // no events run in between, so a queued request would not be in the list yet.
        pendingController.takeFirst()(kS_OK, controller);
        return controller->view.get();
    }
};

// Runs several rounds because handling one queued call may queue the next. It does not wait for
// timers that are not yet due, so tests of delayed steps use qWaitFor() or a spy instead.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// Drives one host through the fake loader, so no browser and no server are needed. Each test gets
// a fresh loader and host, but the login manager and the static time limits are shared by all of
// them.
class TstWebView2Host : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void neverShownCreatesNothing();
    void recreatedThreeTimesThenFallsBack();
    void pageCreatedResetsTheCount();
    void twoCausesInOneTurnRecreateOnce();
    void recreationWhileHiddenWaitsForShow();
    void deadWebViewResults_data();
    void deadWebViewResults();
    void failedNavigationIsNotACreatedPage();
    void immediateFailureIsWatched();
    void staleEventsAndBlankTitleAreDropped();
    void refreshShowsBlankThenLoads();
    void updatePageOnVisibleHostReloads();
    void parseWebMsg_data();
    void parseWebMsg();
    void bridgeAnswersOnlyTheServersPages();
    void otherOriginNavigationIsCancelled();
    void untrustedCertificateIsCancelled();
    void userDataFolderIsPrivate();

private:
    // The loader is registered by raw pointer, so it has to outlive both the host and the
    // registration; cleanup() keeps that order.
    std::shared_ptr<FakeLoader> m_loader;
    std::unique_ptr<CWebView2WrapperForm> m_host;
};

void TstWebView2Host::initTestCase()
{
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // The load time-out is long so that it does not come between the steps of a test, while the
    // watchdog and the reload delay are short because tests wait for them.
    CWebBrowserBaseWgt::s_iLoadTimeoutMs = 60000;
    CWebView2WrapperForm::s_iInitWatchdogMs = 200;
    CWebView2WrapperForm::s_iReloadDelayMs = 20;
    zv::engine::ZVUserInfo user = models::CLoginManager::instance()->getLoginUserInfo();
    // This origin is the one the bridge and navigation tests compare against. The token returns in
    // the address checked by refreshShowsBlankThenLoads().
    qstrncpy(user.customizedH5UrlPrefix, "http://127.0.0.1:8080", sizeof(user.customizedH5UrlPrefix));
    qstrncpy(user.token, "T", sizeof(user.token));
    models::CLoginManager::instance()->setLoginUserInfo(user);
}

void TstWebView2Host::init()
{
    m_loader = std::make_shared<FakeLoader>();
    // Has to come before the host is made and shown, so that its requests reach the fake.
    setWebView2LoaderForTest(m_loader.get());
    // Tests that end in the fallback disable WebView2 in the shared login manager, so it is
    // switched on again for the next one.
    models::CLoginManager::instance()->setWebView2Enabled(true);
    m_host.reset(new CWebView2WrapperForm(enums::WebBrowserUrlType::Contacts));
    m_host->resize(300, 200);
}

void TstWebView2Host::cleanup()
{
    // The host goes first, while the loader it may still use is there. Then the raw pointer is
    // withdrawn, and only after that is the loader released.
    m_host.reset();
    setWebView2LoaderForTest(nullptr);
    m_loader.reset();
}

void TstWebView2Host::neverShownCreatesNothing()
{
    // Gives a creation queued by the constructor the chance to show up before the list is checked
    // for being empty.
    settle();
    QVERIFY(m_loader->pendingEnv.isEmpty());
    m_host->show();
    settle();
    QCOMPARE(m_loader->pendingEnv.size(), 1);
}

void TstWebView2Host::recreatedThreeTimesThenFallsBack()
{
    QSignalSpy failed(m_host.get(), &CWebBrowserBaseWgt::sigInitFailed);
    QSignalSpy disabled(models::CLoginManager::instance(), &models::CLoginManager::sigWebView2Disabled);
    qv_test::LogCapture log;
    m_host->show();
    settle();
    // Four failures are needed: the first three each lead to a new web view, and the fourth finds
    // the attempts used up.
    for (int attempt = 0; attempt < 4; ++attempt) {
        FakeWebView *view = m_loader->createOne();
        QVERIFY(view);
        // Each new view must have been told to load the page, and only once.
        QCOMPARE(view->navigations.size(), 1);
        CoreWebView2ProcessFailedEventArgs args; // browser process exited
        view->processFailed(view, args);
        settle();
        // The count reads 1, 2, 3 and then 3 again, since the last failure falls back instead of
        // counting further.
        QCOMPARE(m_host->recreateAttempts(), qMin(attempt + 1, 3));
    }
    // One report for all four failures: the three recreations stay silent.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(disabled.count(), 1);
    QVERIFY(log.contains(QStringLiteral("webview2 recreate attempts exhausted")));
    QVERIFY(!m_host->isInitialized());
    QCOMPARE(m_host->getLoadStatus(), CWebBrowserBaseWgt::LoadFailed);
    // After the fallback the host must not ask for yet another web view.
    QVERIFY(m_loader->pendingEnv.isEmpty());
}

void TstWebView2Host::pageCreatedResetsTheCount()
{
    m_host->show();
    settle();
    // Six rounds are twice the number of attempts allowed. Without the reset, the fourth failure
    // would end in the fallback and the next createOne() would return null.
    for (int round = 0; round < 6; ++round) {
        FakeWebView *view = m_loader->createOne();
        QVERIFY(view);
        // The message is sent from the address the host itself navigated to, so it passes the
        // origin check.
        view->post(QStringLiteral("pageCreated"), view->source);
        QCOMPARE(m_host->recreateAttempts(), 0);
        CoreWebView2ProcessFailedEventArgs args;
        view->processFailed(view, args);
        settle();
    }
    QVERIFY(m_host->isInitialized());
}

void TstWebView2Host::twoCausesInOneTurnRecreateOnce()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    // Set before the failure so that the later Navigate() reports a dead view as well.
    view->navigateResult = kE_INVALID_STATE;
    CoreWebView2ProcessFailedEventArgs args;
    // No events run between here and settle(), so both causes arrive before the queued recreation
    // can start.
    view->processFailed(view, args);
    m_host->refreshWebData();     // succeeds: only the process failure counts
    m_host->releaseCurrentPage(); // Navigate on the dead view: a second cause in the same turn
    settle();
    QCOMPARE(m_host->recreateAttempts(), 1);
    QCOMPARE(m_loader->pendingEnv.size(), 1);
    // The replaced web view has to be closed, not just dropped.
    QVERIFY(m_loader->controllers.first()->closed);
}

void TstWebView2Host::recreationWhileHiddenWaitsForShow()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    // Hidden before the failure, so the host gives up the dead view at once but puts off asking
    // for a new one until it is shown.
    m_host->hide();
    CoreWebView2ProcessFailedEventArgs args;
    view->processFailed(view, args);
    settle();
    QVERIFY(!m_host->isInitialized());
    QVERIFY(m_loader->pendingEnv.isEmpty());
    m_host->show();
    settle();
    QCOMPARE(m_loader->pendingEnv.size(), 1);
}

void TstWebView2Host::deadWebViewResults_data()
{
    QTest::addColumn<bool>("script");
    QTest::addColumn<int>("hr");
    // The reason is the text expected in the log, with the result as a signed decimal: 0x8007139F
    // read as a 32-bit int is -2147019873. The row without a reason expects no recreation.
    QTest::addColumn<QString>("reason");
    QTest::newRow("navigate, invalid state")
        << false << int(kE_INVALID_STATE) << "navigate on dead webview2, hr: -2147019873";
    QTest::newRow("script, disconnected")
        << true << int(kRPC_E_DISCONNECTED) << "execute script on dead webview2, hr: -2147417848";
    QTest::newRow("script, other failure") << true << int(kE_FAIL) << QString();
}

void TstWebView2Host::deadWebViewResults()
{
    QFETCH(bool, script);
    QFETCH(int, hr);
    QFETCH(QString, reason);
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    qv_test::LogCapture log;
    // The two calls reach the view by different ways: refreshWebData() runs a script and
    // releaseCurrentPage() navigates.
    if (script) {
        view->scriptResult = hr;
        m_host->refreshWebData();
    } else {
        view->navigateResult = hr;
        m_host->releaseCurrentPage();
    }
    settle();
    // Only results that mean a dead web view count; a plain kE_FAIL from a script leaves the view
    // in place.
    QCOMPARE(m_host->recreateAttempts(), reason.isEmpty() ? 0 : 1);
    if (!reason.isEmpty())
        QVERIFY2(log.contains(reason), qPrintable(log.matching(QStringLiteral("recreate")).join('\n')));
}

void TstWebView2Host::failedNavigationIsNotACreatedPage()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    // A replaced navigation is no failure.
    view->complete(false, COREWEBVIEW2_WEB_ERROR_STATUS_OPERATION_CANCELED);
    QCOMPARE(m_host->getLoadStatus(), CWebBrowserBaseWgt::Loading);
    // Capturing starts after the cancelled navigation, so the transition found below belongs to
    // the real failure.
    qv_test::LogCapture log;
    view->complete(false, COREWEBVIEW2_WEB_ERROR_STATUS_CANNOT_CONNECT);
    QVERIFY(!m_host->isPageCreated());
    // The failure shows at once (not after the load time-out), then counts towards creating the web view again.
    QVERIFY(log.contains(QStringLiteral("Loading to zv_app::views::CWebBrowserBaseWgt::LoadFailed")));
    settle();
    QCOMPARE(m_host->recreateAttempts(), 1);
    QCOMPARE(m_loader->pendingEnv.size(), 1);
}

void TstWebView2Host::immediateFailureIsWatched()
{
    // The request now fails in its return value, so no callback will ever tell the host about it.
    m_loader->createResult = kE_FAIL;
    QSignalSpy failed(m_host.get(), &CWebBrowserBaseWgt::sigInitFailed);
    QSignalSpy disabled(models::CLoginManager::instance(), &models::CLoginManager::sigWebView2Disabled);
    m_host->show();
    settle();
    QCOMPARE(failed.count(), 1);
    // wait() needs a new emission, so this also shows that the fallback had not yet happened
    // during settle(). The watchdog is set to 200 ms, well inside the limit.
    QVERIFY(disabled.wait(2000)); // the watchdog decides on the fallback as for a late failure
    // Reload is no dead end: it asks for the web view again.
    m_loader->createResult = kS_OK;
    // Emits what the failure form sends on reload, which saves finding and clicking its button.
    emit m_host->loadFailedForm()->signal_reload();
    settle();
    QCOMPARE(m_loader->pendingEnv.size(), 1);
    QVERIFY(m_loader->createOne());
}

void TstWebView2Host::staleEventsAndBlankTitleAreDropped()
{
    QSignalSpy titles(m_host.get(), &CWebBrowserBaseWgt::sigTitleChanged);
    m_host->show();
    settle();
    FakeWebView *old = m_loader->createOne();
    CoreWebView2ProcessFailedEventArgs args;
    // From here on the first view is stale, though its handlers can still be called.
    old->processFailed(old, args);
    settle();
    FakeWebView *current = m_loader->createOne();
    old->title = QStringLiteral("old");
    // A success from the old view must not mark the new view's page as created.
    old->complete(true);
    QVERIFY(!m_host->isPageCreated());
    current->title = QStringLiteral("about:blank");
    // The placeholder address is not a title worth showing, so the host must not pass it on.
    current->titleChanged(current);
    QCOMPARE(titles.count(), 0);
    current->title = QStringLiteral("Merivox");
    // No title event is fired here, so the title below shows that the host also reads it when a
    // navigation completes.
    current->complete(true);
    QVERIFY(m_host->isPageCreated());
    QCOMPARE(titles.last().first().toString(), QStringLiteral("Merivox"));
}

void TstWebView2Host::refreshShowsBlankThenLoads()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    view->complete(true);
    m_host->refresh();
    settle();
    // The blank page comes first and the real address follows only after the reload delay, so
    // settle() normally sees just the blank one.
    QCOMPARE(view->navigations.last(), QStringLiteral("about:blank"));
    // Three navigations in all: the first load, the blank page, and the page again.
    QVERIFY(QTest::qWaitFor([&]() { return view->navigations.size() == 3; }, 2000));
    // Only the start is compared, because the rest of the query depends on the surroundings.
    QVERIFY(view->navigations.last().startsWith(QStringLiteral("http://127.0.0.1:8080/webapp/#/contacts?token=T&")));
}

void TstWebView2Host::updatePageOnVisibleHostReloads()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    view->complete(true);
    m_host->updatePage();
    // A reload adds two navigations, so one becomes three.
    QVERIFY(QTest::qWaitFor([&]() { return view->navigations.size() == 3; }, 2000));
    m_host->hide();
    m_host->updatePage();
    settle();
    // While hidden, the update is only remembered: the count stays at three, and showing the host
    // then carries out the reload, which makes five.
    QCOMPARE(view->navigations.size(), 3);
    QVERIFY(m_host->needsReload());
    m_host->show();
    QVERIFY(QTest::qWaitFor([&]() { return view->navigations.size() == 5; }, 2000));
}

void TstWebView2Host::parseWebMsg_data()
{
    // A message is a command, a dollar sign and the argument text. The signal column names the spy
    // in parseWebMsg() that must fire; rows without one expect silence.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("join") << R"(joinConf${"confNumber":"123456","confPassword":""})"
                          << "join" << QStringList{"123456", ""};
    QTest::newRow("join, no args") << "joinConf"
                                   << "join" << QStringList{"", ""};
    // An argument that is present but is not JSON drops the whole message, unlike a missing
    // argument, which still sends the signal.
    QTest::newRow("join, not json") << "joinConf$123456"
                                    << "" << QStringList();
    // A number is not converted to text, so 123 does not reach the signal, yet the signal is still
    // sent.
    QTest::newRow("join, number member") << R"(joinConf${"confNumber":123})"
                                         << "join" << QStringList{"", ""};
    // Only the first dollar sign separates; later ones belong to the argument, so a$b$ arrives
    // whole.
    QTest::newRow("p2p keeps dollars") << "p2pCall$a$b$"
                                       << "p2p" << QStringList{"a$b$"};
    // This command passes its JSON on unparsed, so the receiver gets the text as the page sent it.
    QTest::newRow("one key join") << R"(oneKeyJoin${"numericId":"888"})"
                                  << "oneKey" << QStringList{R"({"numericId":"888"})"};
    QTest::newRow("auth") << "authInfo$x"
                          << "auth" << QStringList{"x"};
    // The signal's order differs from that in the message: error number, third-party name, then
    // code.
    QTest::newRow("tp login") << R"(tpLoginResult${"code":"C","errorno":"0","thirdPartyName":"varnok"})"
                              << "tp" << QStringList{"0", "varnok", "C"};
    QTest::newRow("tp login, empty") << "tpLoginResult$"
                                     << "tp" << QStringList{"", "", ""};
    QTest::newRow("tp login, bad") << "tpLoginResult$oops"
                                   << "" << QStringList();
    QTest::newRow("wrong case") << "JoinConf$"
                                << "" << QStringList();
    QTest::newRow("clear cache") << "clearCache"
                                 << "" << QStringList();
}

void TstWebView2Host::parseWebMsg()
{
    QFETCH(QString, message);
    QFETCH(QString, signal);
    QFETCH(QStringList, args);
    QSignalSpy join(m_host.get(), &CWebBrowserBaseWgt::sigJoinConf);
    QSignalSpy p2p(m_host.get(), &CWebBrowserBaseWgt::sigP2pCall);
    QSignalSpy oneKey(m_host.get(), &CWebBrowserBaseWgt::sigOneKeyJoin);
    QSignalSpy auth(m_host.get(), &CWebBrowserBaseWgt::sigAuthInfo);
    QSignalSpy tp(m_host.get(), &CWebBrowserBaseWgt::sigTpLoginResult);
    // The keys match the signal column, so one loop can check every spy.
    const QMap<QString, QSignalSpy *> spies{
        {"join", &join}, {"p2p", &p2p}, {"oneKey", &oneKey}, {"auth", &auth}, {"tp", &tp}};
    qv_test::LogCapture log;
    // Called directly on a host that was never shown, so decoding is tested without a web view and
    // without the origin check.
    m_host->parseWebMsg(message);
    // The named signal must come exactly once and the others not at all.
    for (auto it = spies.begin(); it != spies.end(); ++it)
        QCOMPARE(it.value()->count(), it.key() == signal ? 1 : 0);
    if (!signal.isEmpty()) {
        QStringList got;
        for (const QVariant &v : spies.value(signal)->first())
            got << v.toString();
        QCOMPARE(got, args);
    }
    if (message.startsWith(QLatin1String("JoinConf")))
        QVERIFY(log.contains(QStringLiteral("unknown msg from web:")));
    // Codes and passwords of the messages stay out of the log.
    QVERIFY(!log.contains(QStringLiteral("\"C\"")));
}

void TstWebView2Host::bridgeAnswersOnlyTheServersPages()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    QSignalSpy join(m_host.get(), &CWebBrowserBaseWgt::sigJoinConf);
    // The first message differs from the server only in its host name and the second only in its
    // port; either difference is enough to drop it.
    view->post(QStringLiteral("joinConf"), QStringLiteral("http://evil.example:8080/webapp/"));
    view->post(QStringLiteral("joinConf"), QStringLiteral("http://127.0.0.1:8081/webapp/"));
    QCOMPARE(join.count(), 0);
    // Only the origin counts: a path and a fragment after it do no harm.
    view->post(QStringLiteral("joinConf"), QStringLiteral("http://127.0.0.1:8080/webapp/#/contacts"));
    QCOMPARE(join.count(), 1);
    // A message that is not a string is dropped.
    CoreWebView2WebMessageReceivedEventArgs args;
    // The origin is right this time, so the message can only be dropped for not being marked as a
    // string.
    args.source = QStringLiteral("http://127.0.0.1:8080/");
    view->message(view, args);
    QCOMPARE(join.count(), 1);
}

void TstWebView2Host::otherOriginNavigationIsCancelled()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    CoreWebView2NavigationStartingEventArgs away;
    // A local file has another scheme and no host in common with the server, so the host must set
    // the cancel flag.
    away.uri = QStringLiteral("file:///etc/passwd");
    view->starting(view, away);
    QVERIFY(away.cancel);
    // Fresh arguments are used, since the cancel flag of the first ones is already set.
    CoreWebView2NavigationStartingEventArgs home;
    home.uri = QStringLiteral("http://127.0.0.1:8080/webapp/#/other");
    view->starting(view, home);
    QVERIFY(!home.cancel);
}

void TstWebView2Host::untrustedCertificateIsCancelled()
{
    m_host->show();
    settle();
    FakeWebView *view = m_loader->createOne();
    // Fails here, rather than by calling an empty handler, if the host did not register for
    // certificate errors.
    QVERIFY(view->certificate);
    CoreWebView2ServerCertificateErrorDetectedEventArgs args;
    args.requestUri = QStringLiteral("https://127.0.0.1:8443/");
    // The text has the PEM markers but no certificate between them, so there is nothing that could
    // be matched with a trusted CA.
    args.certificateChainPem = {QByteArray("-----BEGIN CERTIFICATE-----\nnot one\n-----END CERTIFICATE-----\n")};
    view->certificate(view, args);
    QCOMPARE(args.action, COREWEBVIEW2_SERVER_CERTIFICATE_ERROR_ACTION_CANCEL);
}

void TstWebView2Host::userDataFolderIsPrivate()
{
    // The web profile (cookies, sessions) lies in a folder made for the user alone, whatever the umask.
    const QString folder = helpers::CUserConfigUtils::getUserConfigPath() + QStringLiteral("/WebView2");
    // Removed first, so the folder checked below is newly made by the host and does not keep an
    // older mode.
    QDir(folder).removeRecursively();
    // With a mask of 0 the system takes no permission bits away, so a result of 0700 must come
    // from the host itself. The mask belongs to the whole process and is put back before any check
    // can leave the function.
    const mode_t savedMask = ::umask(0);
    m_host->show();
    settle();
    ::umask(savedMask);
    QCOMPARE(m_loader->folders, QStringList{folder});
    struct stat st;
    // lstat() does not follow links, so a link to a directory would not pass as the folder.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    // The mask 07777 also covers the set-id and sticky bits, so the mode must be exactly read,
    // write and enter for the owner.
    QCOMPARE(int(st.st_mode & 07777), 0700);
    // The name has to be free again, or the link below could not be made.
    QVERIFY(QDir(folder).removeRecursively());

    // A link in its place is not handed on: no web view is made with a profile somewhere else.
    QTemporaryDir elsewhere;
    QVERIFY(QFile::link(elsewhere.path(), folder));
    // A new host is needed because the first one already has its request under way.
    m_host.reset(new CWebView2WrapperForm(enums::WebBrowserUrlType::Contacts));
    QSignalSpy failed(m_host.get(), &CWebBrowserBaseWgt::sigInitFailed);
    m_host->show();
    settle();
    // The host hands over no folder at all, which the fake loader refuses like the real one, and
    // that refusal leads to the single failure signal.
    QCOMPARE(m_loader->folders.last(), QString());
    QCOMPARE(failed.count(), 1);
    // Nothing may have been written through the link either.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    // Removes the link itself and not its target, so later runs do not find it in the profile's
    // place.
    QVERIFY(QFile::remove(folder));
}

QTEST_MAIN(TstWebView2Host)
#include "tst_webview2host.moc"
