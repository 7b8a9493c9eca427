// Both web hosts against real pages served on 127.0.0.1: the exact page address, the bridge in both
// directions, the overlays, certificates, other origins, a crashed renderer and the WebView2 fault switches.
#include "support/logcapture.h"
#include "webfixtureserver.h"
#include "webtestsupport.h"

#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "platform/ctlstrust.h"
#include "platform/webview2/cqtwebview2loader.h"
#include "views/web/cconfgroupingdlg.h"
#include "views/web/cwebbrowserloadfailedform.h"
#include "views/web/cwebbrowserloadingform.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"
#include "views/web/votewidget.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>

using namespace zv_app;
using zv_app::views::CWebBrowserBaseWgt;

namespace {
// The longest wait for a page, its failure or its messages: Qt WebEngine in an instrumented build on a two-core
// machine took more than 15 s to show a refused page. A wait ends as soon as its condition holds.
constexpr int kPageMs = 45000;

void setUserRecord(const QString &prefix, const QString &token = QStringLiteral("T0K&N%2"))
{
    models::CLoginManager *login = models::CLoginManager::instance();
    zv::engine::ZVUserInfo user = login->getLoginUserInfo();
    qstrncpy(user.customizedH5UrlPrefix, prefix.toUtf8().constData(), sizeof(user.customizedH5UrlPrefix));
    qstrncpy(user.token, token.toUtf8().constData(), sizeof(user.token));
    qstrncpy(user.velkinVersion, "2.2.1.0056", sizeof(user.velkinVersion));
    user.userId = 42;
    user.deviceId = 7;
    login->setLoginUserInfo(user);
}

// Pixels of a window as the X server shows them (web content is drawn by the GPU process, not by grab()).
void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("QV_BIN_DIR") + QStringLiteral("/../web-screens");
    QDir().mkpath(dir);
    QWidget *window = widget->window();
    const QPoint at = window->mapToGlobal(QPoint(0, 0));
    QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), window->width(), window->height())
        .save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Notes when a widget is first shown.
class ShowWatcher : public QObject
{
public:
    ShowWatcher(QWidget *widget, const QElapsedTimer &clock)
        : m_clock(clock)
    {
        widget->installEventFilter(this);
    }
    qint64 shownAfterMs = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show && shownAfterMs < 0)
            shownAfterMs = m_clock.elapsed();
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// The rows of a test that runs on both hosts.
void addHostKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("qt") << "qt";
    QTest::newRow("webview2") << "webview2";
}

bool waitForStatus(CWebBrowserBaseWgt *host, CWebBrowserBaseWgt::LoadStatus status, int ms)
{
    return QTest::qWaitFor([&]() { return host->getLoadStatus() == status; }, ms);
}
} // namespace

class TstWebHosts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pageLoadsAndBridgeWorks_data();
    void pageLoadsAndBridgeWorks();
    void pageThatNeverAnswersFails_data();
    void pageThatNeverAnswersFails();
    void accountWithoutPagePrefixShowsTheFailure_data();
    void accountWithoutPagePrefixShowsTheFailure();
    void languageChangeLoadsThePageAgain_data();
    void languageChangeLoadsThePageAgain();
    void certificateTrust_data();
    void certificateTrust();
    void otherOriginOpensInSystemBrowser_data();
    void otherOriginOpensInSystemBrowser();
    void crashedRendererIsReloaded_data();
    void crashedRendererIsReloaded();
    void webView2CreationFaultsFallBack_data();
    void webView2CreationFaultsFallBack();
    void lostBrowserProcessIsRecreated();
    void newVoteRefreshesShownPage_data();
    void newVoteRefreshesShownPage();
    void groupingDialogShowsPage();

private:
    std::unique_ptr<CWebBrowserBaseWgt> makeHost(const QString &kind, enums::WebBrowserUrlType type);

    QTemporaryDir m_appDir;
    qv_test::WebFixtureServer m_server;
    qv_test::UrlRecorder m_urls;
};

std::unique_ptr<CWebBrowserBaseWgt> TstWebHosts::makeHost(const QString &kind, enums::WebBrowserUrlType type)
{
    return qv_test::makeWebHost(kind, type, QSize(800, 560));
}

void TstWebHosts::initTestCase()
{
    Q_INIT_RESOURCE(base);
    Q_INIT_RESOURCE(web);
    QVERIFY(m_server.start());
    // The meetings page has a configured address, here one that never answers.
    QFile config(m_appDir.path() + QStringLiteral("/app-config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Config]\nConfInfoAddress=" + m_server.origin().toUtf8() + "/hang/#/conferences\n");
    config.close();
    helpers::CAppConfigUtils::initInstance(m_appDir.path());
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    helpers::COperatingSystem::setOSTypeOverride(helpers::COperatingSystem::Kylin);
    // The test clock: 20 s of loading and 10 s of creation are a few seconds here.
    CWebBrowserBaseWgt::s_iLoadTimeoutMs = 4000;
    views::CWebView2WrapperForm::s_iInitWatchdogMs = 1500;
    setUserRecord(m_server.origin());
    models::CLoginManager::instance()->setLoginStatus(enums::LoggedIn);
}

void TstWebHosts::cleanup()
{
    platform::webview2::CQtWebView2Loader::setTestFaults({});
    models::CLoginManager::instance()->setWebView2Enabled(false);
    setUserRecord(m_server.origin());
    m_urls.opened.clear();
}

void TstWebHosts::pageLoadsAndBridgeWorks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("route");
    for (const char *kind : {"qt", "webview2"}) {
        QTest::addRow("%s contacts", kind)
            << kind << int(enums::WebBrowserUrlType::Contacts)
            << "/webapp/#/contacts?token=T0K%26N%252&lang=en&velkinVersion=2.2.1.0056&os=kylin";
        QTest::addRow("%s control", kind)
            << kind << int(enums::WebBrowserUrlType::ConfControl)
            << "/webapp/#/confControl?confId=c%2F1&token=T0K%26N%252&deviceId=7&userId=42&lang=en"
               "&velkinVersion=2.2.1.0056&os=kylin";
    }
}

void TstWebHosts::pageLoadsAndBridgeWorks()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(QString, route);
    qv_test::LogCapture log;
    models::CCallController::instance()->setConfId(QStringLiteral("c/1"));
    auto host = makeHost(kind, enums::WebBrowserUrlType(type));
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    QSignalSpy join(host.get(), &CWebBrowserBaseWgt::sigJoinConf);
    QSignalSpy refreshed(host.get(), &CWebBrowserBaseWgt::sigP2pCall);
    QSignalSpy named(host.get(), &CWebBrowserBaseWgt::sigOneKeyJoin);
    host->show();
    QVERIFY(QTest::qWaitFor([&]() { return host->getLoadStatus() != CWebBrowserBaseWgt::Idle; }, 5000));

    // The page got exactly the address the host built, with its values percent-encoded once.
    QVERIFY(seen.wait(15000));
    QCOMPARE(seen.first().first().toString(), m_server.origin() + route);
    QVERIFY(waitForStatus(host.get(), CWebBrowserBaseWgt::LoadFinished, 5000));
    QVERIFY(!host->loadingForm()->isVisible());
    QVERIFY(!host->loadFailedForm()->isVisible());
    QVERIFY(join.count() || join.wait(5000));
    QCOMPARE(join.first(), (QList<QVariant>{QStringLiteral("123456"), QStringLiteral("pw")}));
    // The WebView2 layer keeps its channel out of the page's own script world.
    if (kind == QLatin1String("webview2"))
        QVERIFY(log.waitFor(QStringLiteral("transport webview2, qt visible: false")));
    else
        QVERIFY(log.waitFor(QStringLiteral("transport qt")));

    // The client's scripts reach the page; the display name arrives as text, whatever it holds.
    host->refreshWebData();
    QVERIFY(refreshed.wait(5000));
    QCOMPARE(refreshed.first().first().toString(), QStringLiteral("refreshed"));
    const QString name = QStringLiteral("O'Brien \"x\"); alert(1); //</script>\n\\");
    models::CLoginManager::instance()->setDisplayName(name);
    QVERIFY(named.wait(5000));
    QCOMPARE(named.first().first().toString(), name);
    // The token never reaches the log.
    QVERIFY2(!log.contains(QStringLiteral("T0K")), qPrintable(log.matching(QStringLiteral("T0K")).join('\n')));
    QTest::qWait(300);
    saveScreenshot(host.get(), QStringLiteral("%1-%2").arg(kind).arg(type));
}

void TstWebHosts::pageThatNeverAnswersFails_data()
{
    addHostKinds();
}

void TstWebHosts::pageThatNeverAnswersFails()
{
    QFETCH(QString, kind);
    qv_test::LogCapture log;
    auto host = makeHost(kind, enums::WebBrowserUrlType::Conferences);
    const int asked = m_server.count(QStringLiteral("/hang"));
    QElapsedTimer clock;
    clock.start();
    host->show();
    QVERIFY(QTest::qWaitFor([&]() { return m_server.count(QStringLiteral("/hang")) > asked; }, kPageMs));
    QCOMPARE(host->getLoadStatus(), CWebBrowserBaseWgt::Loading);
    QVERIFY(host->loadingForm()->isVisible());
    // The failure shows when the load time-out of the test clock has run, not before.
    ShowWatcher failedShown(host->loadFailedForm(), clock);
    QVERIFY(QTest::qWaitFor([&]() { return failedShown.shownAfterMs >= 0; }, 8000));
    // (The time-out is a coarse timer, which may fire up to 5 % early.)
    QVERIFY2(failedShown.shownAfterMs >= CWebBrowserBaseWgt::s_iLoadTimeoutMs * 95 / 100,
             qPrintable(QString::number(failedShown.shownAfterMs)));
    if (kind == QLatin1String("qt")) {
        // The overlay covers the host exactly.
        QVERIFY(host->loadFailedForm()->isVisible());
        QVERIFY(!host->loadingForm()->isVisible());
        QCOMPARE(host->loadFailedForm()->geometry(), QRect(host->mapToGlobal(QPoint(0, 0)), host->size()));
        saveScreenshot(host->loadFailedForm(), QStringLiteral("load-failed-qt"));
    } else {
        // No page was created: the web view is created again.
        QVERIFY(log.waitFor(QStringLiteral("reason: \"load timeout\""), 3000));
    }
}

void TstWebHosts::accountWithoutPagePrefixShowsTheFailure_data()
{
    addHostKinds();
}

void TstWebHosts::accountWithoutPagePrefixShowsTheFailure()
{
    QFETCH(QString, kind);
    // An account record without a page prefix: the address is the template's, without a host, which no browser
    // can load. Loaded anyway, it gave a blank page reported as loaded.
    setUserRecord(QString());
    auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
    QVERIFY(host->getUrl().startsWith(QStringLiteral("/webapp/#/contacts?token=T0K%26N%252&lang=")));
    QElapsedTimer clock;
    clock.start();
    host->show();
    // The failure shows at once, not after the load time-out, and Reload (the same address) fails again.
    QVERIFY(waitForStatus(host.get(), CWebBrowserBaseWgt::LoadFailed, CWebBrowserBaseWgt::s_iLoadTimeoutMs / 2));
    QVERIFY(QTest::qWaitFor([&]() { return host->loadFailedForm()->isVisible(); }, 2000));
    QVERIFY(!host->loadingForm()->isVisible());
    QVERIFY(clock.elapsed() < CWebBrowserBaseWgt::s_iLoadTimeoutMs);
    // With a prefix again (the record came back with one), Reload brings the page.
    setUserRecord(m_server.origin());
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    auto *reload = host->loadFailedForm()->findChild<QPushButton *>(QStringLiteral("pBtReload"));
    QVERIFY(reload);
    QTest::mouseClick(reload, Qt::LeftButton);
    QVERIFY(seen.wait(15000));
    QVERIFY(waitForStatus(host.get(), CWebBrowserBaseWgt::LoadFinished, 5000));
    QVERIFY(!host->loadFailedForm()->isVisible());
}

void TstWebHosts::languageChangeLoadsThePageAgain_data()
{
    addHostKinds();
}

void TstWebHosts::languageChangeLoadsThePageAgain()
{
    QFETCH(QString, kind);
    models::CLinguist::setTranslationsDirForTest(qEnvironmentVariable("QV_BIN_DIR") + QStringLiteral("/translations"));
    models::CLinguist *linguist = models::CLinguist::instance();
    linguist->changeLanguage(models::CLinguist::EN_US, false);
    auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    host->show();
    QVERIFY(seen.wait(15000));
    QVERIFY(seen.last().first().toString().contains(QStringLiteral("&lang=en&")));
    QVERIFY(waitForStatus(host.get(), CWebBrowserBaseWgt::LoadFinished, 5000));
    // The pages take their language from their address: after the switch the page is loaded anew in it.
    linguist->changeLanguage(models::CLinguist::ZH_CN, false);
    QVERIFY(QTest::qWaitFor([&]() { return seen.size() > 1; }, 15000));
    QVERIFY2(seen.last().first().toString().contains(QStringLiteral("&lang=cn&")),
             qPrintable(seen.last().first().toString()));
    QVERIFY(waitForStatus(host.get(), CWebBrowserBaseWgt::LoadFinished, 5000));
    linguist->changeLanguage(models::CLinguist::EN_US, false);
}

void TstWebHosts::certificateTrust_data()
{
    addHostKinds();
}

void TstWebHosts::certificateTrust()
{
    QFETCH(QString, kind);
    qv_test::WebFixtureServer tls;
    QString caFile;
    if (!tls.enableTls(&caFile))
        QSKIP("openssl could not make a test CA");
    QVERIFY(tls.start());
    setUserRecord(tls.origin());
    platform::CTlsTrust::setRootCAPathForTest(m_appDir.path() + QStringLiteral("/none.pem"));
    {
        // Signed by a CA nobody configured: refused, and the failure shows.
        auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
        QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
        host->show();
        QVERIFY(QTest::qWaitFor([&]() { return host->loadFailedForm()->isVisible(); }, kPageMs));
        QCOMPARE(seen.count(), 0);
    }
    // The deployment's root CA vouches for the same server: the page loads.
    platform::CTlsTrust::setRootCAPathForTest(caFile);
    QVERIFY(platform::CTlsTrust::installConfiguredRootCA());
    auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    host->show();
    QVERIFY(seen.wait(15000));
    QVERIFY(seen.first().first().toString().startsWith(tls.origin() + QStringLiteral("/webapp/#/contacts?")));
}

void TstWebHosts::otherOriginOpensInSystemBrowser_data()
{
    addHostKinds();
}

void TstWebHosts::otherOriginOpensInSystemBrowser()
{
    QFETCH(QString, kind);
    // The server sends the host to another origin (localhost is not 127.0.0.1).
    setUserRecord(m_server.origin() + QStringLiteral("/redirect-away?to="));
    auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    host->show();
    QVERIFY(QTest::qWaitFor([&]() { return !m_urls.opened.isEmpty(); }, kPageMs));
    QVERIFY2(m_urls.opened.first().startsWith(QStringLiteral("http://localhost:%1/webapp/").arg(m_server.serverPort())),
             qPrintable(m_urls.opened.first()));
    QTest::qWait(500);
    QCOMPARE(seen.count(), 0);
}

void TstWebHosts::crashedRendererIsReloaded_data()
{
    addHostKinds();
}

void TstWebHosts::crashedRendererIsReloaded()
{
    QFETCH(QString, kind);
    auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    host->show();
    QVERIFY(seen.wait(15000));
    QWebEngineView *view = host->findChild<QWebEngineView *>();
    QVERIFY(view && view->page());
    const qint64 pid = view->page()->renderProcessPid();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGKILL);
    // The page comes back by itself.
    QVERIFY(QTest::qWaitFor([&]() { return seen.count() >= 2; }, kPageMs));
    QVERIFY(waitForStatus(host.get(), CWebBrowserBaseWgt::LoadFinished, 5000));
}

void TstWebHosts::webView2CreationFaultsFallBack_data()
{
    using Creation = platform::webview2::CQtWebView2Loader::Creation;
    QTest::addColumn<int>("environment");
    QTest::addColumn<int>("controller");
    QTest::newRow("environment fails at once") << int(Creation::FailAtOnce) << int(Creation::Normal);
    QTest::newRow("environment fails later") << int(Creation::FailLater) << int(Creation::Normal);
    QTest::newRow("environment never completes") << int(Creation::NeverComplete) << int(Creation::Normal);
    QTest::newRow("controller fails at once") << int(Creation::Normal) << int(Creation::FailAtOnce);
    QTest::newRow("controller fails later") << int(Creation::Normal) << int(Creation::FailLater);
}

void TstWebHosts::webView2CreationFaultsFallBack()
{
    using Loader = platform::webview2::CQtWebView2Loader;
    QFETCH(int, environment);
    QFETCH(int, controller);
    Loader::TestFaults faults;
    faults.environment = Loader::Creation(environment);
    faults.controller = Loader::Creation(controller);
    Loader::setTestFaults(faults);
    models::CLoginManager *login = models::CLoginManager::instance();
    login->setWebView2Enabled(true);
    QSignalSpy disabled(login, &models::CLoginManager::sigWebView2Disabled);

    // A window that follows the flag ends with a Qt WebEngine host showing the page.
    views::VoteWidget vote;
    models::CCallController::instance()->setVoteId(QStringLiteral("v1"));
    QVERIFY(qobject_cast<views::CWebView2WrapperForm *>(vote.webHost()));
    QSignalSpy failedInit(vote.webHost(), &CWebBrowserBaseWgt::sigInitFailed);
    vote.resize(800, 600);
    vote.show();
    QVERIFY(disabled.wait(8000));
    QVERIFY(!login->isWebView2Enabled());
    QVERIFY(failedInit.count() >= 1);
    QCOMPARE(failedInit.first().first().value<enums::WebBrowserUrlType>(), enums::WebBrowserUrlType::Voting);
    QVERIFY(QTest::qWaitFor([&]() { return qobject_cast<views::CWebBrowserWrapperForm *>(vote.webHost()); }, 2000));
    QSignalSpy seen(vote.webHost(), SIGNAL(sigAuthInfo(QString)));
    QVERIFY(seen.wait(15000));
    QVERIFY(seen.first().first().toString().contains(QStringLiteral("/webapp/#/voting/v1?")));
}

void TstWebHosts::lostBrowserProcessIsRecreated()
{
    auto host = makeHost(QStringLiteral("webview2"), enums::WebBrowserUrlType::Contacts);
    auto *wv2 = static_cast<views::CWebView2WrapperForm *>(host.get());
    QSignalSpy seen(host.get(), SIGNAL(sigAuthInfo(QString)));
    host->show();
    QVERIFY(seen.wait(15000));
    platform::webview2::ICoreWebView2 *before = wv2->webView();
    platform::webview2::CQtWebView2Loader::loseBrowserProcessForTest();
    QVERIFY(QTest::qWaitFor([&]() { return seen.count() >= 2; }, kPageMs));
    QVERIFY(wv2->webView());
    Q_UNUSED(before);
    // The page's own "pageCreated" after the new load sets the count of re-creations back.
    QVERIFY(QTest::qWaitFor([&]() { return wv2->recreateAttempts() == 0; }, 5000));
}

void TstWebHosts::newVoteRefreshesShownPage_data()
{
    QTest::addColumn<bool>("webView2");
    QTest::newRow("qt") << false;
    QTest::newRow("webview2") << true;
}

void TstWebHosts::newVoteRefreshesShownPage()
{
    QFETCH(bool, webView2);
    models::CLoginManager::instance()->setWebView2Enabled(webView2);
    models::CCallController::instance()->setVoteId(QStringLiteral("vote-1"));
    views::VoteWidget vote;
    QCOMPARE(qobject_cast<views::CWebView2WrapperForm *>(vote.webHost()) != nullptr, webView2);
    QSignalSpy seen(vote.webHost(), SIGNAL(sigAuthInfo(QString)));
    vote.resize(700, 600);
    vote.show();
    QVERIFY(seen.wait(15000));
    QVERIFY(seen.last().first().toString().contains(QStringLiteral("/voting/vote-1?")));
    // A second vote while the window is open: the page shown is the new vote's.
    models::CCallController::instance()->setVoteId(QStringLiteral("vote-2"));
    vote.updateWebPage();
    QVERIFY(QTest::qWaitFor(
        [&]() {
            return seen.count() >= 2 && seen.last().first().toString().contains(QStringLiteral("/voting/vote-2?"));
        },
        15000));
    QTest::qWait(300);
    saveScreenshot(&vote, webView2 ? QStringLiteral("vote-webview2") : QStringLiteral("vote-qt"));
}

void TstWebHosts::groupingDialogShowsPage()
{
    models::CCallController::instance()->setConfId(QStringLiteral("c-9"));
    views::CConfGroupingDlg dlg;
    QCOMPARE(dlg.titleText(), QString());
    QSignalSpy seen(dlg.webHost(), SIGNAL(sigAuthInfo(QString)));
    dlg.resize(760, 560);
    dlg.show();
    QVERIFY(seen.wait(15000));
    QVERIFY(seen.first().first().toString().contains(QStringLiteral("/webapp/#/subconf?token=")));
    // The page's title "Merivox" shows as the window's own title.
    QVERIFY(QTest::qWaitFor([&]() { return dlg.titleText() == QStringLiteral("Grouping"); }, 5000));
    QTest::qWait(300);
    saveScreenshot(&dlg, QStringLiteral("grouping-dialog"));
}

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking");
    QApplication app(argc, argv);
    TstWebHosts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webhosts.moc"
