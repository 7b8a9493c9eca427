// The client's two web hosts against the stand-in server's own pages over HTTPS: each kind of page loads with
// the address the host builds, is trusted through the deployment's root CA only, drops its loading overlay when
// the page says it was created, and the page's bridge calls reach the client's signals.
#include "serverprocess.h"
#include "webtestsupport.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "platform/ctlstrust.h"
#include "views/web/cwebbrowserloadfailedform.h"
#include "views/web/cwebbrowserloadingform.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "views/web/cwebview2wrapperform.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <memory>

using namespace zv_app;
using zv_app::views::CWebBrowserBaseWgt;

namespace {

// Upper bounds for what a page does (load, fail, answer), in real time: Qt WebEngine under an instrumented build on
// two busy cores took more than 25 s to show a refused certificate. A passing check returns as soon as it holds.
const int kPageMs = 60000;

// The tests wait for exactly this data: two meetings for the list, contact 502, and three vote
// options for the voting page. The token and user id are repeated in setUser(), so change them
// together.
const QByteArray kScenario = R"({
  "clock": "manual",
  "uploadFolder": "@UPLOAD@",
  "accounts": [
    {"username": "ann", "password": "ann-pass", "displayName": "Ann Example", "userId": 501, "token": "tok-ann"}
  ],
  "meetings": [
    {"number": "700100", "title": "Weekly review", "host": "ann",
     "participants": [{"name": "P1", "deviceId": 41}, {"name": "P2", "deviceId": 42, "muted": true}]},
    {"number": "700200", "title": "Planning", "host": "ann", "password": "1234"}
  ],
  "server": {
    "contacts": [{"userId": 502, "displayName": "Ben", "dept": "Sales", "email": "ben@example.test"}],
    "votes": [{"id": "v1", "title": "Pick a day", "options": ["Mon", "Tue", "Wed"]}]
  }
})";

// Runs a script in the host's page and waits for its result.
QVariant runJs(CWebBrowserBaseWgt *host, const QString &script)
{
    // A host without a web view gives an invalid QVariant, which toBool() reads as false, so
    // callers see a condition that is not met.
    QWebEngineView *view = host->findChild<QWebEngineView *>();
    if (!view || !view->page())
        return QVariant();
    QVariant result;
    // A separate flag is needed because a script may legitimately yield no value, which the result
    // alone could not tell from an answer still to come.
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    // runJavaScript() answers through the event loop, so the wait has to keep events running.
    // Blocking here would keep the callback from coming.
    if (!QTest::qWaitFor([&]() { return done; }, kPageMs))
        return QVariant();
    return result;
}

// Polls by running the condition afresh each time, so it may be asked before the page has built
// its elements. The limit covers the polling; a single script still has its own kPageMs limit in
// runJs().
bool waitForJs(CWebBrowserBaseWgt *host, const QString &condition, int ms = kPageMs)
{
    return QTest::qWaitFor([&]() { return runJs(host, condition).toBool(); }, ms);
}

// Turns text into a quoted JavaScript literal by way of JSON: the text a"b becomes the array
// ["a\"b"], and dropping the first and last character leaves "a\"b" with its quotes and escapes.
QString jsString(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

} // namespace

// One server process serves all tests, while each test makes a host of its own. The logged-in user
// is shared through the login manager, so init() sets it again before each test row.
class TstWebHostsServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void pagesLoadInBothHosts_data();
    void pagesLoadInBothHosts();
    void meetingsPageDrivesTheClient_data();
    void meetingsPageDrivesTheClient();
    void untrustedServerShowsTheFailure_data();
    void untrustedServerShowsTheFailure();

private:
    std::unique_ptr<CWebBrowserBaseWgt> makeHost(const QString &kind, enums::WebBrowserUrlType type);
    void setUser(const QString &prefix);

    QTemporaryDir m_appDir;
    ServerProcess m_server;
    // Pages handed to the system browser are looked up here. init() empties the list, so what a
    // test finds was opened during that test.
    qv_test::UrlRecorder m_urls;
};

std::unique_ptr<CWebBrowserBaseWgt> TstWebHostsServer::makeHost(const QString &kind, enums::WebBrowserUrlType type)
{
    return qv_test::makeWebHost(kind, type, QSize(900, 600));
}

// Changes only the fields that the page addresses need and keeps the rest of the stored user. The
// prefix must come without a trailing slash, because the expected routes begin with one. The
// version, user id and device id set here reappear in those routes.
void TstWebHostsServer::setUser(const QString &prefix)
{
    models::CLoginManager *login = models::CLoginManager::instance();
    zv::engine::ZVUserInfo user = login->getLoginUserInfo();
    // qstrncpy() cuts at the size of the field and always ends the text with a zero, so a prefix
    // that is too long would be shortened.
    qstrncpy(user.customizedH5UrlPrefix, prefix.toUtf8().constData(), sizeof(user.customizedH5UrlPrefix));
    qstrncpy(user.token, "tok-ann", sizeof(user.token));
    qstrncpy(user.velkinVersion, "2.2.1.0056", sizeof(user.velkinVersion));
    user.userId = 501;
    user.deviceId = 20001;
    login->setLoginUserInfo(user);
}

void TstWebHostsServer::initTestCase()
{
    // Qt needs resources registered by hand when they are linked in from a static library.
    Q_INIT_RESOURCE(base);
    Q_INIT_RESOURCE(web);
    // The server has to run first: the path of its CA and the page prefix used in init() are both
    // asked from it.
    QVERIFY2(m_server.start(kScenario), qPrintable(m_server.errorText()));
    // No page address is configured: every page is built from the user's page prefix.
    QFile config(m_appDir.path() + QStringLiteral("/app-config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Config]\n");
    config.close();
    // The ini file is closed before this call, so its content is on disk when the directory is
    // handed over.
    helpers::CAppConfigUtils::initInstance(m_appDir.path());
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // Fixes the os=kylin part of the expected addresses, whatever system the test runs on.
    helpers::COperatingSystem::setOSTypeOverride(helpers::COperatingSystem::Kylin);
    // The path must be set before the next line, which installs the CA from it. Without that CA
    // the pages would be refused, as untrustedServerShowsTheFailure() checks.
    platform::CTlsTrust::setRootCAPathForTest(m_server.tlsDir() + QStringLiteral("/ca.pem"));
    QVERIFY(platform::CTlsTrust::installConfiguredRootCA());
    models::CLoginManager::instance()->setLoginStatus(enums::LoggedIn);
    // The conference and vote ids end up in the addresses of the control, invite, grouping,
    // recording and voting pages.
    models::CCallController::instance()->setConfId(QStringLiteral("conf-700100-1"));
    models::CCallController::instance()->setVoteId(QStringLiteral("v1"));
}

void TstWebHostsServer::init()
{
    // Sets the prefix back to the main server, since untrustedServerShowsTheFailure() leaves it
    // pointing at a server that ends with that test.
    setUser(m_server.https(QString()).toString(QUrl::StripTrailingSlash));
    m_urls.opened.clear();
}

void TstWebHostsServer::pagesLoadInBothHosts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("ready");
    // Each ready script looks for elements filled from the scenario, which shows more than a
    // finished load: the page has also fetched and drawn its data.
    const struct
    {
        const char *name;
        enums::WebBrowserUrlType type;
        const char *route;
        const char *ready;
    } pages[] = {
        {"meetings", enums::WebBrowserUrlType::Conferences,
         "/webapp/#/conferences?token=tok-ann&lang=en&os=kylin&compatible=true",
         "document.querySelectorAll('li.meeting').length === 2"},
        {"contacts", enums::WebBrowserUrlType::Contacts,
         "/webapp/#/contacts?token=tok-ann&lang=en&velkinVersion=2.2.1.0056&os=kylin",
         "document.querySelector(\"li[data-user='502']\") !== null"},
        {"control", enums::WebBrowserUrlType::ConfControl,
         "/webapp/#/confControl?confId=conf-700100-1&token=tok-ann&deviceId=20001&userId=501&lang=en"
         "&velkinVersion=2.2.1.0056&os=kylin",
         "document.querySelector('.meeting-head .title') !== null"},
        {"invite", enums::WebBrowserUrlType::ConfInvite, "/webapp/#/sc?token=tok-ann&lang=en&confId=conf-700100-1",
         "document.querySelector('.meeting-head .title') !== null"},
        {"grouping", enums::WebBrowserUrlType::SubConf,
         "/webapp/#/subconf?token=tok-ann&lang=en&confId=conf-700100-1&deviceId=20001",
         "document.querySelector('.meeting-head .title') !== null"},
        {"recording", enums::WebBrowserUrlType::Recording,
         "/webapp/#/recording?token=tok-ann&lang=en&confId=conf-700100-1",
         "document.querySelector('.meeting-head .title') !== null"},
        {"voting", enums::WebBrowserUrlType::Voting,
         "/webapp/#/voting/v1?token=tok-ann&velkinVersion=2.2.1.0056&os=kylin&lang=en",
         "document.querySelectorAll('.pick input').length === 3"},
    };
    // Two hosts times seven pages give 14 rows, named for instance "qt meetings" or "webview2
    // voting".
    for (const char *kind : {"qt", "webview2"}) {
        for (const auto &page : pages)
            QTest::addRow("%s %s", kind, page.name) << kind << int(page.type) << page.route << page.ready;
    }
}

void TstWebHostsServer::pagesLoadInBothHosts()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(QString, route);
    QFETCH(QString, ready);
    auto host = makeHost(kind, enums::WebBrowserUrlType(type));
    host->show();
    // The status is waited for first, because both overlays are checked right after it without any
    // waiting.
    QVERIFY(QTest::qWaitFor([&]() { return host->getLoadStatus() == CWebBrowserBaseWgt::LoadFinished; }, kPageMs));
    QVERIFY(!host->loadingForm()->isVisible());
    QVERIFY(!host->loadFailedForm()->isVisible());
    // The message holds the page's own address, so a failing row tells where the page ended up.
    QVERIFY2(waitForJs(host.get(), ready), qPrintable(runJs(host.get(), "location.href").toString()));
    // The page runs at exactly the address the host built.
    QCOMPARE(runJs(host.get(), QStringLiteral("location.href")).toString(),
             m_server.https(QString()).toString(QUrl::StripTrailingSlash) + route);
    // Loading a page of the server itself must not send anything to the system browser.
    QVERIFY(m_urls.opened.isEmpty());
}

void TstWebHostsServer::meetingsPageDrivesTheClient_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("qt") << "qt";
    QTest::newRow("webview2") << "webview2";
}

void TstWebHostsServer::meetingsPageDrivesTheClient()
{
    QFETCH(QString, kind);
    auto host = makeHost(kind, enums::WebBrowserUrlType::Conferences);
    // The spies are connected before the host is shown, so no signal can slip by before they
    // listen.
    QSignalSpy join(host.get(), &CWebBrowserBaseWgt::sigJoinConf);
    QSignalSpy start(host.get(), &CWebBrowserBaseWgt::sigOneKeyJoin);
    host->show();
    // The buttons are found through their meeting's list entry, so the list has to be drawn before
    // any click.
    QVERIFY(waitForJs(host.get(), QStringLiteral("document.querySelectorAll('li.meeting').length === 2")));
    QCOMPARE(runJs(host.get(), QStringLiteral("document.getElementById('user').textContent")).toString(),
             QStringLiteral("Ann Example"));

    // The page's buttons reach the client's signals through the host's bridge.
    const auto click = [&](const QString &selector) {
        // The script reports whether the element exists, so a wrong selector fails at once instead
        // of as a missing signal. jsString() is needed because the selectors contain quotes
        // themselves.
        return runJs(host.get(), QStringLiteral("(function(){var e=document.querySelector(%1);"
                                                "if(!e)return false;e.click();return true;})()")
                                     .arg(jsString(selector)))
            .toBool();
    };
    QVERIFY(click(QStringLiteral("li[data-number='700200'] button.primary")));
    // The signal may already have come while runJs() was processing events. QSignalSpy::wait()
    // only accepts a new emission, so the count is asked first.
    QVERIFY(join.count() || join.wait(5000));
    QCOMPARE(join.first().first().toString(), QStringLiteral("700200"));
    QVERIFY(click(QStringLiteral("li[data-number='700100'] button.secondary")));
    QVERIFY(start.count() || start.wait(5000));
    // The argument is more than the bare number, so the test only asks that the number is in it.
    QVERIFY2(start.first().first().toString().contains(QStringLiteral("700100")),
             qPrintable(start.first().first().toString()));

    // The client's own script reaches the page: the display name, whatever it holds, shows as text.
    const QString name = QStringLiteral("Zed <b>\"x\"</b>'); alert(1); //");
    // The name mixes markup, both kinds of quote and the end of a call. Pasted unescaped into a
    // script it would break out of its string, and set as HTML it would lose its tags, so
    // textContent would no longer equal it.
    models::CLoginManager::instance()->setDisplayName(name);
    QVERIFY(waitForJs(host.get(),
                      QStringLiteral("document.getElementById('user').textContent === %1").arg(jsString(name)), 5000));

    // A link to elsewhere goes to the system browser, not into the host.
    QVERIFY(click(QStringLiteral(".footer a")));
    // The click only starts the navigation, so the address is recorded some time after click() has
    // returned.
    QVERIFY(QTest::qWaitFor([&]() { return !m_urls.opened.isEmpty(); }, kPageMs));
    QCOMPARE(m_urls.opened.first(), m_server.https(QStringLiteral("/help")).toString());
}

void TstWebHostsServer::untrustedServerShowsTheFailure_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("qt") << "qt";
    QTest::newRow("webview2") << "webview2";
}

void TstWebHostsServer::untrustedServerShowsTheFailure()
{
    QFETCH(QString, kind);
    // A second server makes a CA of its own, which the deployment does not name: its pages are refused.
    ServerProcess other;
    // Both servers run the same scenario, which leaves the certificate as the reason for the
    // refusal.
    QVERIFY2(other.start(kScenario), qPrintable(other.errorText()));
    setUser(other.https(QString()).toString(QUrl::StripTrailingSlash));
    auto host = makeHost(kind, enums::WebBrowserUrlType::Contacts);
    host->show();
    QVERIFY(QTest::qWaitFor([&]() { return host->loadFailedForm()->isVisible(); }, kPageMs));
    QVERIFY(host->getLoadStatus() != CWebBrowserBaseWgt::LoadFinished);
    // The overlay alone would not prove that nothing was loaded behind it, so the contact must be
    // absent too. An unanswered script also counts as absent here.
    QVERIFY(!runJs(host.get(), QStringLiteral("document.querySelector(\"li[data-user='502']\") !== null")).toBool());
}

QTEST_MAIN(TstWebHostsServer)
#include "tst_webhosts_server.moc"
