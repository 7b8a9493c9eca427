// The host base: page addresses, the load time-out and its overlays, scaling, links handed to the system.
#include "support/logcapture.h"
#include "webtestsupport.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/web/cwebbrowserloadfailedform.h"
#include "views/web/cwebbrowserloadingform.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using zv_app::views::CWebBrowserBaseWgt;

namespace {
// The smallest host: loads nothing, counts what the base asks of it.
class TestHost : public CWebBrowserBaseWgt
{
public:
    using CWebBrowserBaseWgt::CWebBrowserBaseWgt;
    using CWebBrowserBaseWgt::startLoadingFlag;
    using CWebBrowserBaseWgt::stopLoadingFlag;
    // onScaleChanged takes no argument, so the new factor has to be stored in the member before
    // the call.
    void updateScale(double scale) override
    {
        m_dScaleFactor = scale;
        onScaleChanged();
    }
    void updatePage() override { }
    void stopWeb() override { }
    void releaseCurrentPage() override { }
    void refresh() override { }
    void refreshWebData() override { }
    void deleteMyself() override { deleteLater(); }
    // Counts expired load periods; reloads counts presses of Reload. Both start at 0 with each new
    // host.
    int timeouts = 0;
    int reloads = 0;

protected:
    void onLoadTimeout() override { ++timeouts; }
    void onReload() override
    {
        ++reloads;
        // Without this the host would stay failed after Reload, and no second time-out could
        // follow.
        startLoadingFlag();
    }
};

// Changes a copy of the current record and stores it back, so fields not named here keep their
// values. qstrncpy cuts a value that is too long for its array and still ends it with a null.
void setUser(const char *prefix, const char *token, const char *velkin)
{
    zv::engine::ZVUserInfo user = models::CLoginManager::instance()->getLoginUserInfo();
    qstrncpy(user.customizedH5UrlPrefix, prefix, sizeof(user.customizedH5UrlPrefix));
    qstrncpy(user.token, token, sizeof(user.token));
    qstrncpy(user.velkinVersion, velkin, sizeof(user.velkinVersion));
    // The largest unsigned 64-bit number: passed through a signed type it would appear in the
    // address as -1.
    user.userId = 18446744073709551615ull;
    user.deviceId = 7;
    models::CLoginManager::instance()->setLoginUserInfo(user);
}
} // namespace

// Checks the base class through TestHost, which loads nothing, so addresses, timers, overlays and
// scripts can be tested without a browser engine. The account, call and configuration objects are
// shared by the whole process; slots that depend on the account fields call setUser first, and the
// configuration from initTestCase serves them all.
class TstWebBrowserBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void urls_data();
    void urls();
    void valuesAreEncodedAndSubstitutedOnce();
    void configuredAddressWins();
    void tokenNeverLogged();
    void loadTimeoutAndLatePage();
    void overlaysFollowVisibility();
    void overlaysScale_data();
    void overlaysScale();
    void linksHandedToTheSystem_data();
    void linksHandedToTheSystem();
    void displayNameScript_data();
    void displayNameScript();
    void trustedPages_data();
    void trustedPages();

private:
    // Holds app-config.ini and is deleted together with the test object.
    QTemporaryDir m_appDir;
    // Shared by all link rows; its list of opened addresses is cleared before each one.
    qv_test::UrlRecorder m_urls;
};

void TstWebBrowserBase::initTestCase()
{
    Q_INIT_RESOURCE(base);
    Q_INIT_RESOURCE(web);
    QFile config(m_appDir.path() + QStringLiteral("/app-config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Config]\nConfInviteAddress=https://invite.example/page?x=1\n");
    // Closing flushes the text to disk before initInstance is given the directory.
    config.close();
    helpers::CAppConfigUtils::initInstance(m_appDir.path());
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // This server appears in the address of the "varnok" row and as an accepted origin in
    // trustedPages.
    helpers::CUserConfigUtils::instance()->setServerInfo(QStringLiteral("srv.example"), 8443, true);
    // Fixes os=windows in the expected addresses, whatever system runs the test.
    helpers::COperatingSystem::setOSTypeOverride(helpers::COperatingSystem::Windows);
}

void TstWebBrowserBase::urls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("velkin");
    QTest::addColumn<QString>("confId");
    QTest::addColumn<QString>("url");
    // The same prefix that urls() stores in the account, so every row but "varnok" begins with it.
    const QString p = QStringLiteral("http://127.0.0.1:8080");
    QTest::newRow("conferences") << int(enums::WebBrowserUrlType::Conferences) << "2.2.1.0056"
                                 << "" << p + "/webapp/#/conferences?token=T&lang=en&os=windows&compatible=true";
    // A conference id is enough on its own: numericId is absent although urls() also sets the
    // number 9001.
    QTest::newRow("control by id")
        << int(enums::WebBrowserUrlType::ConfControl) << "2.2.1.0056"
        << "c1"
        << p + "/webapp/#/confControl?confId=c1&token=T&deviceId=7&userId=18446744073709551615"
               "&lang=en&velkinVersion=2.2.1.0056&os=windows";
    // Two spaces count as no id, so the address falls back to numericId=9001, the number given to
    // joinConf.
    QTest::newRow("control, blank id")
        << int(enums::WebBrowserUrlType::ConfControl) << "2.2.1.0056"
        << "  "
        << p + "/webapp/#/confControl?numericId=9001&token=T&deviceId=7"
               "&userId=18446744073709551615&lang=en&velkinVersion=2.2.1.0056&os=windows";
    QTest::newRow("contacts") << int(enums::WebBrowserUrlType::Contacts) << "2.2.1.0056"
                              << "" << p + "/webapp/#/contacts?token=T&lang=en&velkinVersion=2.2.1.0056&os=windows";
    QTest::newRow("voting, new server") << int(enums::WebBrowserUrlType::Voting) << "1.6.3"
                                        << ""
                                        << p + "/webapp/#/voting/v1?token=T&velkinVersion=1.6.3&os=windows&lang=en";
    QTest::newRow("voting, old server") << int(enums::WebBrowserUrlType::Voting) << "1.6.2.9"
                                        << ""
                                        << p + "/mobile/#/voting/v1?token=T&velkinVersion=1.6.2.9&os=windows&lang=en";
    // A missing version counts as old, and its parameter stays in the address with an empty value.
    QTest::newRow("voting, no version") << int(enums::WebBrowserUrlType::Voting) << ""
                                        << "" << p + "/mobile/#/voting/v1?token=T&velkinVersion=&os=windows&lang=en";
    // An empty version does not send this page to /mobile/; that choice shows in the voting rows.
    QTest::newRow("sub conferences") << int(enums::WebBrowserUrlType::SubConf) << ""
                                     << "c1" << p + "/webapp/#/subconf?token=T&lang=en&confId=c1&deviceId=7";
    QTest::newRow("recording") << int(enums::WebBrowserUrlType::Recording) << ""
                               << "c1" << p + "/webapp/#/recording?token=T&lang=en&confId=c1";
    // Built from the server's host and port, not from the account's page prefix, and it carries no
    // token.
    QTest::newRow("varnok") << int(enums::WebBrowserUrlType::VarnokLogin) << ""
                            << ""
                            << "https://srv.example:8443/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=varnok"
                               "&operationType=pcLogin";
}

void TstWebBrowserBase::urls()
{
    QFETCH(int, type);
    QFETCH(QString, velkin);
    QFETCH(QString, confId);
    QFETCH(QString, url);
    setUser("http://127.0.0.1:8080", "T", velkin.toUtf8().constData());
    models::CCallController *call = models::CCallController::instance();
    call->joinConf(QStringLiteral("9001"), QString(), QString(), 0, 1); // no engine: only the number stays
    // Set after joinConf, so the row's own id is the one in force when the address is built.
    call->setConfId(confId);
    call->setVoteId(QStringLiteral("v1"));
    // The braces matter: with round brackets C++ would read this line as the declaration of a
    // function taking a parameter named type.
    TestHost host{enums::WebBrowserUrlType(type)};
    QCOMPARE(host.getUrl(), url);
}

void TstWebBrowserBase::valuesAreEncodedAndSubstitutedOnce()
{
    // A value that looks like a placeholder stays as it is; '&', '#', '/' and '%' cannot break the address.
    setUser("http://127.0.0.1:8080", "a%3b&c#d/e", "%4");
    // The id sits in the path, so its slash and question mark must be encoded: "../x?y" becomes
    // "..%2Fx%3Fy" and stays one segment.
    models::CCallController::instance()->setVoteId(QStringLiteral("../x?y"));
    TestHost host{enums::WebBrowserUrlType::Voting};
    // Each percent sign turns into %25 exactly once, so "a%3b" gives "a%253b" and the version "%4"
    // gives "%254". That version also ranks as old, hence /mobile/.
    QCOMPARE(host.getUrl(), QStringLiteral("http://127.0.0.1:8080/mobile/#/voting/..%2Fx%3Fy?token=a%253b%26c%23d%2Fe"
                                           "&velkinVersion=%254&os=windows&lang=en"));
    // A placeholder is one digit long. %1 becomes "%2", which is not looked at again; %2 becomes
    // "b"; %10 is %1 followed by a plain 0, giving "%20". The values go in as they are, so
    // encoding is not this function's work.
    QCOMPARE(
        CWebBrowserBaseWgt::fillUrlTemplate(QStringLiteral("%1-%2-%10"), {QStringLiteral("%2"), QStringLiteral("b")}),
        QStringLiteral("%2-b-%20"));
}

void TstWebBrowserBase::configuredAddressWins()
{
    // With an empty prefix the account supplies no host, so the address has to come from
    // app-config.ini. It is returned unchanged, its own query included.
    setUser("", "", "");
    TestHost host{enums::WebBrowserUrlType::ConfInvite};
    QCOMPARE(host.getUrl(), QStringLiteral("https://invite.example/page?x=1"));
}

void TstWebBrowserBase::tokenNeverLogged()
{
    setUser("http://127.0.0.1:8080", "S3CRET-TOKEN", "2.2.1.0056");
    // Starts capturing before the host exists, so lines written during construction are covered
    // too.
    qv_test::LogCapture log;
    TestHost host{enums::WebBrowserUrlType::Contacts};
    // This check and the next give the last one its meaning: the token is in the address, and the
    // address was logged. Without them an empty log would pass.
    QVERIFY(host.getUrl().contains(QStringLiteral("S3CRET-TOKEN")));
    QVERIFY(log.contains(QStringLiteral("GetUrl:")));
    // Looks for the first part alone, so a shortened token in the log is caught as well.
    QVERIFY(!log.contains(QStringLiteral("S3CRET")));
}

void TstWebBrowserBase::loadTimeoutAndLatePage()
{
    // The limit is static and shared by all hosts, so it is set before loading starts and put back
    // at the end of the test.
    CWebBrowserBaseWgt::s_iLoadTimeoutMs = 200; // 20 s of the test clock
    TestHost host{enums::WebBrowserUrlType::Contacts};
    host.resize(400, 300);
    host.show();
    host.startLoadingFlag();
    // 120 ms is inside the 200 ms limit, so the host must still be loading.
    QTest::qWait(120);
    QCOMPARE(host.getLoadStatus(), CWebBrowserBaseWgt::Loading);
    QVERIFY(QTest::qWaitFor([&]() { return host.getLoadStatus() == CWebBrowserBaseWgt::LoadFailed; }, 2000));
    QCOMPARE(host.timeouts, 1);
    QVERIFY(host.loadFailedForm()->isVisible());
    // Reload starts a new period; a page that reports itself after a failure ends it as finished.
    host.loadFailedForm()->reloadButton()->click();
    // click() runs the handler before it returns, so the count and the new status can be read at
    // once.
    QCOMPARE(host.reloads, 1);
    QCOMPARE(host.getLoadStatus(), CWebBrowserBaseWgt::Loading);
    QVERIFY(host.loadingForm()->isVisible());
    QVERIFY(QTest::qWaitFor([&]() { return host.getLoadStatus() == CWebBrowserBaseWgt::LoadFailed; }, 2000));
    // Plays the page that answers after its time ran out: the status goes from LoadFailed to
    // LoadFinished and the failure overlay disappears.
    host.stopLoadingFlag();
    QCOMPARE(host.getLoadStatus(), CWebBrowserBaseWgt::LoadFinished);
    QVERIFY(!host.loadFailedForm()->isVisible());
    // Longer than the 200 ms limit, so a timer left running would fire here and raise the count to
    // 3. The expected 2 are the first period and the one after Reload.
    QTest::qWait(300);
    QCOMPARE(host.timeouts, 2);
    CWebBrowserBaseWgt::s_iLoadTimeoutMs = 20000;
}

void TstWebBrowserBase::overlaysFollowVisibility()
{
    TestHost host{enums::WebBrowserUrlType::Contacts};
    host.resize(400, 300);
    host.show();
    host.startLoadingFlag();
    QVERIFY(host.loadingForm()->isVisible());
    // The overlay has to be hidden with its host and come back with it, since loading is still
    // going on; no second startLoadingFlag is needed.
    host.hide();
    QVERIFY(!host.loadingForm()->isVisible());
    host.show();
    QVERIFY(host.loadingForm()->isVisible());
    host.move(100, 80);
    host.resize(500, 350);
    host.updateChildrenWinPos();
    // The overlay's geometry is in screen coordinates, so the host's corner is mapped to the
    // screen before comparing.
    QCOMPARE(host.loadingForm()->geometry(), QRect(host.mapToGlobal(QPoint(0, 0)), QSize(500, 350)));
}

void TstWebBrowserBase::overlaysScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("font");
    // Both rows fit base sizes of 70 for the animation and 12 for the text: 70 × 1.5 = 105 and 12
    // × 1.5 = 18. In the next row 70 × 1.25 = 87.5 is cut to 87, not rounded up, and 12 × 1.25 =
    // 15.
    QTest::newRow("1.5") << 1.5 << 105 << 18;
    QTest::newRow("1.25") << 1.25 << 87 << 15;
}

void TstWebBrowserBase::overlaysScale()
{
    QFETCH(double, scale);
    QFETCH(int, side);
    QFETCH(int, font);
    TestHost host{enums::WebBrowserUrlType::Contacts};
    // The host is not shown here: the overlays must take the new sizes even before they are first
    // displayed.
    host.updateScale(scale);
    QCOMPARE(host.loadingForm()->animationSize(), QSize(side, side));
    QCOMPARE(host.loadingForm()->textStyle(), QStringLiteral("font-size: %1px;").arg(font));
    QCOMPARE(host.loadFailedForm()->messageStyle(), QStringLiteral("font-size: %1px;").arg(font));
    // The button's style sheet may hold other rules, so the font size is searched for instead of
    // comparing the whole text.
    QVERIFY(host.loadFailedForm()->reloadButton()->styleSheet().contains(QStringLiteral("font-size: %1px;").arg(font)));
}

void TstWebBrowserBase::linksHandedToTheSystem_data()
{
    // Picks the entry point: true passes the input to openEmail as a plain address, false passes
    // it to slotOpenBrowser as JSON with a "url" field. An empty third column means nothing may be
    // opened.
    QTest::addColumn<bool>("email");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("opened");
    QTest::newRow("browser https") << false << R"({"url":"https://help.example/a?b=1"})"
                                   << "https://help.example/a?b=1";
    QTest::newRow("browser http") << false << R"({"url":"http://127.0.0.1:8080/help"})"
                                  << "http://127.0.0.1:8080/help";
    QTest::newRow("browser file") << false << R"({"url":"file:///etc/passwd"})"
                                  << "";
    // Each entry point keeps to its own schemes: mailto is refused here, though openEmail accepts
    // it, and openEmail in turn refuses https.
    QTest::newRow("browser mailto") << false << R"({"url":"mailto:a@example.invalid"})"
                                    << "";
    QTest::newRow("browser bad json") << false << "{url"
                                      << "";
    QTest::newRow("browser no url") << false << "{}"
                                    << "";
    QTest::newRow("mail") << true << "mailto:a@example.invalid?subject=Hi"
                          << "mailto:a@example.invalid?subject=Hi";
    QTest::newRow("mail, web address") << true << "https://evil.example/"
                                       << "";
    QTest::newRow("mail, file") << true << "file:///tmp/x"
                                << "";
}

void TstWebBrowserBase::linksHandedToTheSystem()
{
    QFETCH(bool, email);
    QFETCH(QString, input);
    QFETCH(QString, opened);
    // The recorder outlives the rows, so an address from the previous row would otherwise be
    // compared again.
    m_urls.opened.clear();
    if (email) {
        CWebBrowserBaseWgt::openEmail(input);
    } else {
        TestHost host{enums::WebBrowserUrlType::Contacts};
        // Calls the slot by name. The host lives in this thread, so the slot runs before
        // invokeMethod returns. A name that did not match would open nothing, and the rows
        // expecting an address would fail.
        QMetaObject::invokeMethod(&host, "slotOpenBrowser", Q_ARG(QString, input));
    }
    // An empty expectation is turned into an empty list; a list holding one empty string would not
    // equal it.
    QCOMPARE(m_urls.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
}

void TstWebBrowserBase::displayNameScript_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::newRow("plain") << "Ann"
                           << R"(updateLoginUser("Ann");)";
    // The double quotes are escaped, so the text after them stays inside the string literal and
    // alert(1) is not run. The single quote needs no escape between double quotes.
    QTest::newRow("quotes") << R"(O'Brien "x"); alert(1); //)"
                            << R"(updateLoginUser("O'Brien \"x\"); alert(1); //");)";
    // The name holds one backslash and a real line break. In the script the backslash is doubled
    // and the break becomes the two characters \n, since a raw break would end the literal with a
    // syntax error.
    QTest::newRow("backslash, line break") << "a\\b\nc"
                                           << R"(updateLoginUser("a\\b\nc");)";
    // "</" is written as "<\/" so that the text cannot close a script element. U+2028 is escaped
    // because older JavaScript treats it as a line end inside a string.
    QTest::newRow("script end, separators")
        << QString("</script>") + QChar(0x2028) << R"(updateLoginUser("<\/script>\u2028");)";
}

void TstWebBrowserBase::displayNameScript()
{
    QFETCH(QString, name);
    QFETCH(QString, script);
    QCOMPARE(CWebBrowserBaseWgt::updateLoginUserScript(name), script);
}

void TstWebBrowserBase::trustedPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("trusted");
    // The origin decides, that is scheme, host and port together; the path and fragment play no
    // part.
    QTest::newRow("prefix origin") << "http://127.0.0.1:8080/webapp/#/x" << true;
    QTest::newRow("default port spelled") << "https://srv.example:8443/p" << true;
    // Accepted for a Contacts host although the address is configured for the invitation page, and
    // with a different path.
    QTest::newRow("configured address") << "https://invite.example/other" << true;
    // This row and the next two each change one part of the prefix's origin: the port, the scheme,
    // then the host. Hosts are compared by name, so localhost does not match 127.0.0.1.
    QTest::newRow("other port") << "http://127.0.0.1:8081/webapp/" << false;
    QTest::newRow("other scheme") << "https://127.0.0.1:8080/webapp/" << false;
    QTest::newRow("other host") << "http://localhost:8080/webapp/" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("data") << "data:text/html,hi" << false;
}

void TstWebBrowserBase::trustedPages()
{
    QFETCH(QString, url);
    QFETCH(bool, trusted);
    setUser("http://127.0.0.1:8080", "T", "");
    TestHost host{enums::WebBrowserUrlType::Contacts};
    QCOMPARE(host.isTrustedPageUrl(QUrl(url)), trusted);
}

QTEST_MAIN(TstWebBrowserBase)
#include "tst_webbrowserbase.moc"
