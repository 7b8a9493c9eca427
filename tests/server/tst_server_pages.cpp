// Each of the server's pages in a real Qt WebEngine view over HTTPS, trusted through the server's test CA, with
// a test-only host that records what the page asks of the client through either transport.
#include "pagehost.h"
#include "serverprocess.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// One scenario serves the whole run, and the tests lean on its exact contents: ann sees two
// meetings, her own 700100 and 700200 where she is an attendee; there are two contacts and three
// vote options. Changing a count or a name here means changing the checks below. Contact 503
// carries markup in its name, which contactsPage uses to tell text from HTML.
const QByteArray kScenario = R"({
  "clock": "manual",
  "uploadFolder": "@UPLOAD@",
  "accounts": [
    {"username": "ann", "password": "ann-pass", "displayName": "Ann Example", "userId": 501, "token": "tok-ann",
     "dept": "Video"},
    {"username": "ben", "password": "ben-pass", "displayName": "Ben", "userId": 502, "token": "tok-ben"}
  ],
  "meetings": [
    {"number": "700100", "title": "Weekly review", "host": "ann",
     "participants": [{"name": "P1", "deviceId": 41}, {"name": "P2", "deviceId": 42, "muted": true}]},
    {"number": "700200", "title": "Meeting of Ben", "host": "ben", "password": "1234", "attendees": ["ann"]}
  ],
  "server": {
    "contacts": [{"userId": 502, "displayName": "Ben", "dept": "Sales", "email": "ben@example.test"},
                 {"userId": 503, "displayName": "Cleo <b>bold</b>"}],
    "votes": [{"id": "v1", "title": "Pick a day", "options": ["Mon", "Tue", "Wed"]}],
    "webLogin": {"wechat": {"result": "confirm", "code": "wx-code-1", "appid": "wx_corp_APPID"},
                 "varnok": {"result": "fail"}}
  }
})";

// Text that is not a JSON object gives an empty object. A bridge call that never came, read as an
// empty string through value(0), therefore shows up as a failed comparison and not as a crash.
QJsonObject object(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

} // namespace

// The tests share one server process and, apart from messageTransport, one view. Actions and
// ballots pile up on the server from test to test, so checks compare a count taken before with one
// taken after, never with a fixed number.
class TstServerPages : public QObject
{
    Q_OBJECT

private:
    // Declared before the HTTP helper and the view: members are destroyed in reverse order, so the
    // server outlives both.
    ServerProcess m_server;
    std::unique_ptr<TestHttp> m_http;
    std::unique_ptr<PageHost> m_host;

    QString ca() const { return m_server.tlsDir() + QStringLiteral("/ca.pem"); }

    // Reads one array out of a JSON reply, sending the control key with the request. The status is
    // not checked: a reply that is no JSON object, or lacks the key, yields an empty array, and
    // the caller's count comparison has to catch that.
    QJsonArray serverList(const QString &path, const char *key)
    {
        const TestHttp::Reply r = m_http->get(m_server.http(path), {{"X-Control-Key", m_server.controlKey()}});
        return QJsonDocument::fromJson(r.body).object().value(QLatin1String(key)).toArray();
    }

    // QCOMPARE returns from this helper alone. After a refused request the test is marked as
    // failed, but the calling test function still runs on.
    void control(const QString &path, const QJsonObject &body)
    {
        QCOMPARE(m_http
                     ->post(m_server.http(path), QJsonDocument(body).toJson(), "application/json",
                            {{"X-Control-Key", m_server.controlKey()}})
                     .status,
                 200);
    }

    // With QV_SHOT_DIR set, each page is also saved as a picture to look at.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("QV_SHOT_DIR");
        if (!dir.isEmpty()) {
            // Gives the page time to paint before grab(). It sits inside the condition so that
            // runs without pictures do not pay for the wait.
            QTest::qWait(300);
            QDir().mkpath(dir);
            m_host->grab().save(dir + "/" + name + ".png");
        }
    }

    // Clicks through the DOM and not with a mouse event, so the element's place in the view does
    // not matter. A selector that matches nothing makes the script return false and fails with the
    // selector named; as in control(), the caller still goes on.
    void click(const QString &selector)
    {
        // The selector enters the script as a JSON string, so quotes inside it are escaped. JSON
        // is written here from an array: #go becomes ["#go"], mid(1) drops the opening bracket,
        // chopped(1) the closing one, and "#go" is left as a valid JavaScript literal.
        QVERIFY2(m_host
                     ->js(QStringLiteral("(function(){var e=document.querySelector(%1);"
                                         "if(!e)return false;e.click();return true;})()")
                              .arg(QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact))
                                       .mid(1)
                                       .chopped(1)))
                     .toBool(),
                 qPrintable("nothing to click at " + selector));
    }

private slots:
    void initTestCase()
    {
        // A failure here ends initTestCase, and Qt Test then runs none of the test functions, so
        // none of them meets a null m_http or m_host.
        QVERIFY2(m_server.start(kScenario), qPrintable(m_server.errorText()));
        m_http = std::make_unique<TestHttp>(ca());
        m_host = std::make_unique<PageHost>(ca(), PageHost::Transport::QtChannel);
    }

    void meetingsPage()
    {
        // Everything after '#' is a fragment, which the browser does not send with the request.
        // Route, token and language therefore reach the page's script and not the server's
        // handling of this first request.
        QVERIFY(m_host->load(m_server.https("/webapp/#/conferences?token=tok-ann&lang=en&os=unknown&compatible=true")));
        QVERIFY(m_host->certificateErrorsAccepted() > 0); // trusted through the CA, not by default
        QVERIFY(m_host->waitForJs("document.querySelectorAll('li.meeting').length === 2"));
        QCOMPARE(m_host->js("document.getElementById('user').textContent").toString(), QStringLiteral("Ann Example"));
        QCOMPARE(m_host->js("document.title").toString(), QStringLiteral("Merivox"));
        shot("meetings");

        click("li[data-number='700200'] button.primary");
        // Meeting 700200 has the password 1234, yet the page hands over an empty one: the client
        // gets the number and no password.
        QCOMPARE(m_host->bridge().argsOf("joinConf"), QStringList({"700200", ""}));
        click(".heading button.primary");
        // The button in the heading belongs to no listed meeting, so the number it passes is
        // empty.
        QCOMPARE(m_host->bridge().argsOf("oneKeyJoin"), QStringList({"{\"numericId\":\"\"}"}));
        click("li[data-number='700100'] button.secondary"); // the host's own meeting can be started
        // This is the second oneKeyJoin in one page load. The check relies on argsOf() giving the
        // arguments of the latest call, not the first.
        QCOMPARE(m_host->bridge().argsOf("oneKeyJoin"), QStringList({"{\"numericId\":\"700100\"}"}));
        // Meeting 700200 is hosted by ben, so ann may join it but gets no button to start it.
        QCOMPARE(m_host->js("document.querySelector(\"li[data-number='700200'] button.secondary\") === null").toBool(),
                 true);
        click(".footer a");
        // The footer link is handed to the host as a JSON object with a url. With no call
        // recorded, value(0) gives an empty string and the comparison fails cleanly.
        QCOMPARE(object(m_host->bridge().argsOf("openBrowser").value(0)).value("url").toString(),
                 m_server.https("/help").toString());
    }

    void clientScriptsReachThePage()
    {
        QVERIFY(m_host->load(m_server.https("/webapp/#/conferences?token=tok-ann&lang=en&os=unknown&compatible=true")));
        m_host->js("updateLoginUser('Zed');");
        // Checked without waiting: updateLoginUser() has to change the name before the script
        // returns. The refresh below goes to the server, so its result is waited for.
        QCOMPARE(m_host->js("document.getElementById('user').textContent").toString(), QStringLiteral("Zed"));
        // The new title gives the refresh a visible result. Without a change on the server, a page
        // that ignored onRefresh() would look the same as one that obeyed it.
        control("/stub/control/title", {{"page", "conferences"}, {"title", "Meetings today"}});
        m_host->js("onRefresh()");
        QVERIFY(m_host->waitForJs("document.title === 'Meetings today'"));
        QVERIFY(m_host->waitForJs("document.querySelectorAll('li.meeting').length === 2"));
        // Earlier tests loaded pages in the same view, so a count of 1 also depends on the record
        // starting afresh with load().
        QCOMPARE(m_host->bridge().count("pageCreated"), 1); // once per load, not per refresh
        // Puts back the title that meetingsPage expects, because the server keeps the change for
        // the rest of the run.
        control("/stub/control/title", {{"page", "conferences"}, {"title", "Merivox"}});
    }

    void contactsPage()
    {
        QVERIFY(m_host->load(m_server.https("/webapp/#/contacts?token=tok-ann&lang=en&velkinVersion=2.2&os=unknown")));
        QVERIFY(m_host->waitForJs("document.querySelectorAll('li.contact').length === 2"));
        // Text from the server stays text.
        QCOMPARE(m_host->js("document.querySelector(\"li[data-user='503'] .title\").textContent").toString(),
                 QStringLiteral("Cleo <b>bold</b>"));
        // Had the name been inserted as HTML, its b tags would have become an element and this
        // count would be 1.
        QCOMPARE(m_host->js("document.querySelectorAll('li.contact b').length").toInt(), 0);
        // naturalWidth stays 0 until an image is loaded and decoded, so 128 shows that the avatar
        // really arrived and not just that its element exists.
        QVERIFY(m_host->waitForJs("document.querySelector(\"li[data-user='502'] img\").naturalWidth === 128"));
        shot("contacts");
        click("li[data-user='502'] button.primary");
        const QJsonDocument peer = QJsonDocument::fromJson(m_host->bridge().argsOf("p2pCall").value(0).toUtf8());
        QVERIFY(peer.object().value("userId").isDouble()); // a JSON number, as the client reads it
        QCOMPARE(peer.object().value("userId").toInt(), 502);
        QCOMPARE(peer.object().value("displayName").toString(), QStringLiteral("Ben"));
        QCOMPARE(peer.object().value("imageUrl").toString(), m_server.https("/stub/avatar/502.jpg").toString());
        click("li[data-user='502'] button.secondary");
        QCOMPARE(m_host->bridge().argsOf("sendEmail"), QStringList({"mailto:ben@example.test"}));
    }

    // Both rows lead to the same meeting, so the second row starts from the state the first one
    // left on the server.
    void conferenceControlMutesThroughTheServer_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("by conference id") << "confId=conf-700100-1";
        QTest::newRow("by meeting number") << "numericId=700100";
    }

    // The microphone's state is read from the page, not assumed, and the test ends by setting it
    // back. If the row shows "Microphone on", wasMuted is false: the click must show "Muted" and
    // record muted=true, then the post sends muted=false and the page must show "Microphone on"
    // again.
    void conferenceControlMutesThroughTheServer()
    {
        QFETCH(QString, key);
        const int before = serverList("/stub/api/conference/actions?number=700100&token=tok-ann", "actions").size();
        QVERIFY(m_host->load(m_server.https("/webapp/#/confControl?" + key +
                                            "&token=tok-ann&deviceId=20001&userId=501&lang=en"
                                            "&velkinVersion=2.2.1.0056&os=unknown")));
        QVERIFY(m_host->waitForJs("document.querySelectorAll('li.participant').length === 2"));
        const QString row = QStringLiteral("li[data-device='41']");
        const bool wasMuted =
            m_host->js("document.querySelector(\"" + row + " .status\").textContent === 'Muted'").toBool();
        shot("confcontrol");
        click(row + " button");
        QVERIFY(m_host->waitForJs(QStringLiteral("document.querySelector(\"%1 .status\").textContent === '%2'")
                                      .arg(row, wasMuted ? "Microphone on" : "Muted")));
        // Fetched before the post below, so the last entry is the one made by the click.
        const QJsonArray actions = serverList("/stub/api/conference/actions?number=700100&token=tok-ann", "actions");
        QCOMPARE(actions.size(), before + 1);
        QCOMPARE(actions.last().toObject().value("do").toString(), QStringLiteral("mute"));
        QCOMPARE(actions.last().toObject().value("muted").toBool(), !wasMuted);
        QCOMPARE(actions.last().toObject().value("deviceId").toInt(), 41);

        // The meeting changes the microphone back (the engine tells the server): the open page follows.
        QCOMPARE(m_http
                     ->post(m_server.http("/stub/api/conference/mic?token=tok-ann"),
                            QStringLiteral(R"({"number":"700100","deviceId":41,"muted":%1})")
                                .arg(wasMuted ? "true" : "false")
                                .toUtf8())
                     .status,
                 200);
        QVERIFY(m_host->waitForJs(QStringLiteral("document.querySelector(\"%1 .status\").textContent === '%2'")
                                      .arg(row, wasMuted ? "Muted" : "Microphone on")));
    }

    // Each script ends in "true" because the test checks the script's own value, and click() alone
    // would give undefined, which reads as false. Setting checked from a script fires no change
    // event, so the invite page has to look at the boxes when its button is pressed.
    void meetingPagesActOnTheServer_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("action");
        QTest::newRow("invite") << "sc?token=tok-ann&lang=en&confId=conf-700100-1"
                                << "document.querySelector('.pick input').checked = true;"
                                   "document.querySelector('.bar button').click(); true"
                                << "invite";
        QTest::newRow("grouping") << "subconf?token=tok-ann&lang=en&confId=conf-700100-1&deviceId=20001"
                                  << "document.querySelector('.bar button').click(); true"
                                  << "subconf";
        QTest::newRow("recording") << "recording?token=tok-ann&lang=en&confId=conf-700100-1"
                                   << "document.querySelector('.card button').click(); true"
                                   << "recording";
    }

    void meetingPagesActOnTheServer()
    {
        QFETCH(QString, route);
        QFETCH(QString, script);
        // Serves twice: as the picture's name and as the "do" value expected in the server's last
        // action.
        QFETCH(QString, action);
        const int before = serverList("/stub/api/conference/actions?number=700100&token=tok-ann", "actions").size();
        QVERIFY(m_host->load(m_server.https("/webapp/#/" + route)));
        QVERIFY(m_host->waitForJs("document.querySelector('.meeting-head .title') !== null"));
        QCOMPARE(m_host->js("document.querySelector('.meeting-head .title').textContent").toString(),
                 QStringLiteral("Weekly review"));
        shot(action);
        QVERIFY(m_host->js(script).toBool());
        // The server's list is read after the page reports success. Read straight after the click,
        // it could still hold the old count while the request is under way.
        QVERIFY(m_host->waitForJs("document.getElementById('notice').className === 'notice ok'"));
        const QJsonArray actions = serverList("/stub/api/conference/actions?number=700100&token=tok-ann", "actions");
        QCOMPARE(actions.size(), before + 1);
        QCOMPARE(actions.last().toObject().value("do").toString(), action);
    }

    void votingPage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("webapp") << "webapp";
        QTest::newRow("mobile") << "mobile";
    }

    void votingPage()
    {
        QFETCH(QString, form);
        const int before = serverList("/stub/control/ballots", "ballots").size();
        QVERIFY(m_host->load(m_server.https("/" + form +
                                            "/#/voting/v1?token=tok-ann&velkinVersion=1.6.0&os=unknown"
                                            "&lang=en")));
        QVERIFY(m_host->waitForJs("document.querySelectorAll('.pick input').length === 3"));
        QCOMPARE(m_host->js("document.body.classList.contains('mobile')").toBool(), form == "mobile");
        // Nothing chosen: the page says so and sends nothing.
        click(".bar button");
        QVERIFY(m_host->waitForJs("document.getElementById('notice').className === 'notice error'"));
        // Index 1 of Mon, Tue, Wed is Tue, the one option expected in the ballot below.
        m_host->js("document.querySelectorAll('.pick input')[1].checked = true");
        click(".bar button");
        QVERIFY(m_host->waitForJs("document.getElementById('notice').className === 'notice ok'"));
        shot("voting-" + form);
        const QJsonArray ballots = serverList("/stub/control/ballots", "ballots");
        // Two clicks, one ballot. Had the click with nothing chosen been sent as well, the count
        // would be before + 2.
        QCOMPARE(ballots.size(), before + 1);
        QCOMPARE(ballots.last().toObject().value("options").toArray(), QJsonArray({"Tue"}));
    }

    void chinesePages()
    {
        QVERIFY(m_host->load(m_server.https("/webapp/#/conferences?token=tok-ann&lang=cn&os=unknown&compatible=true")));
        QVERIFY(m_host->waitForJs("document.querySelectorAll('li.meeting').length === 2"));
        QCOMPARE(m_host->js("document.querySelector('h1').textContent").toString(), QStringLiteral("会议"));
        QCOMPARE(m_host->js("document.querySelector('li.meeting button.primary').textContent").toString(),
                 QStringLiteral("加入"));
        shot("meetings-cn");
    }

    void expiredTokenAsksTheHostForANewOne()
    {
        // Expires ben's token, which no other test here uses, so the tests that sign in as ann are
        // not affected.
        control("/stub/control/expire-token", {{"token", "tok-ben"}});
        QVERIFY(m_host->load(m_server.https("/webapp/#/conferences?token=tok-ben&lang=en&os=unknown&compatible=true")));
        // Waits on the C++ side because the bridge's record lives there and not in the page. The
        // count must be exactly 1 when seen.
        QVERIFY(m_host->waitFor([this] { return m_host->bridge().count("tokenExpired") == 1; }));
        QCOMPARE(m_host->bridge().count("pageCreated"), 1);
        QVERIFY(m_host->waitForJs("document.querySelector('.empty h2') !== null"));
    }

    void wechatPageCompletesWithTheScenariosCode()
    {
        QVERIFY(m_host->load(m_server.https("/oauth/wechat/authorize?appid=wx_corp_APPID&state=s1")));
        // The code is drawn as a grid of 25 by 25 span elements, 625 in all.
        QCOMPARE(m_host->js("document.querySelectorAll('#qr span').length").toInt(), 25 * 25);
        shot("wechat");
        click("#go");
        const QJsonObject info = object(m_host->bridge().argsOf("authInfo").value(0));
        QCOMPARE(info.value("appid").toString(), QStringLiteral("wx_corp_APPID"));
        QCOMPARE(info.value("code").toString(), QStringLiteral("wx-code-1"));
    }

    void messageTransport()
    {
        // The transport is chosen when a host is built, so this test needs a view of its own and
        // cannot use click(), which works on m_host.
        PageHost host(ca(), PageHost::Transport::WebMessages);
        QVERIFY(host.load(m_server.https("/webapp/#/conferences?token=tok-ann&lang=en&os=unknown&compatible=true")));
        QVERIFY(host.waitForJs("document.querySelectorAll('li.meeting').length === 2"));
        host.js("document.querySelector(\"li[data-number='700100'] button.primary\").click()");
        // In this transport a call is one string: the name, a '$', then the arguments as a JSON
        // object. A call without arguments, such as pageCreated below, is the bare name.
        QVERIFY(host.posted().contains("joinConf${\"confNumber\":\"700100\",\"confPassword\":\"\"}"));
        QCOMPARE(host.posted().first(), QStringLiteral("pageCreated"));

        // The Varnok page of this scenario reports a refused sign-in.
        QVERIFY(
            host.load(m_server.https("/api/rest/v2.0/thirdPartyEntrance?thirdPartyName=varnok&operationType=pcLogin")));
        QVERIFY(host.js("document.getElementById('form').hidden === false").toBool());
        host.js("document.getElementById('go').click()");
        // The scenario's "fail" result arrives as errorno "1" with an empty code, under the same
        // name and JSON form as above.
        QVERIFY(
            host.posted().contains("tpLoginResult${\"errorno\":\"1\",\"thirdPartyName\":\"varnok\",\"code\":\"\"}"));
        // Covers both pages loaded above: with messages as the transport, nothing may reach the
        // channel's bridge as well.
        QCOMPARE(host.bridge().calls.size(), 0);
    }
};

int main(int argc, char *argv[])
{
    // Qt reads this attribute when the application object is made, and WebEngine needs the shared
    // contexts, so the line must stay above the QApplication. QTEST_MAIN would leave no place for
    // it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it, which matters because the test
    // owns a view and widgets must not outlive QApplication.
    TstServerPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server_pages.moc"
