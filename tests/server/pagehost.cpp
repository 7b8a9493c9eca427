/*
 * Shows a web page in a real browser view for tests and records what the page asks of its host.
 * The constructor adds the test CA to the TLS defaults and sets up one of two transports; load()
 * then waits for the page's pageCreated over that transport. Channel calls land in
 * RecordingBridge, while web messages stay in an array inside the page that posted() fetches
 * through js(). Waiting goes through waitFor(), which keeps the event loop running so that browser
 * callbacks can arrive.
 */
#include "pagehost.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Accepts a certificate the browser does not know only when its chain checks out against the trusted roots,
// the server's test CA among them; any other certificate error stays an error.
class CaTrustingPage : public QWebEnginePage
{
public:
    explicit CaTrustingPage(QWebEngineProfile *profile)
        : QWebEnginePage(profile)
    {
    }
    int accepted = 0;

protected:
    bool certificateError(const QWebEngineCertificateError &error) override
    {
        const QList<QSslCertificate> chain = error.certificateChain();
        // verify() returns the errors it found, so an empty list means success. Given the host, it
        // also checks that the certificate was issued for that name.
        const bool trusted = !chain.isEmpty() && QSslCertificate::verify(chain, error.url().host()).isEmpty();
        accepted += trusted ? 1 : 0;
        if (!trusted)
            qWarning() << "certificate refused:" << error.errorDescription() << error.url();
        return trusted;
    }
};

} // namespace

int RecordingBridge::count(const QString &method) const
{
    int n = 0;
    for (const Call &c : calls)
        n += c.method == method ? 1 : 0;
    return n;
}

// Searches from the end to find the latest call. An empty list also comes back when there was no
// such call; count() tells the two apart.
QStringList RecordingBridge::argsOf(const QString &method) const
{
    for (int i = calls.size() - 1; i >= 0; --i)
        if (calls.at(i).method == method)
            return calls.at(i).args;
    return {};
}

PageHost::PageHost(const QString &caPath, Transport transport)
    : m_transport(transport)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    auto roots = ssl.caCertificates();
    roots << QSslCertificate::fromPath(caPath);
    ssl.setCaCertificates(roots);
    // This default holds for the whole process and stays after the PageHost is gone. It must be
    // set before a page loads, as certificateError() verifies against it.
    QSslConfiguration::setDefaultConfiguration(ssl);

    // A profile of its own, in memory: nothing cached or stored between tests.
    m_profile = std::make_unique<QWebEngineProfile>();
    m_view = std::make_unique<QWebEngineView>();
    m_view->resize(900, 640);
    m_page = new CaTrustingPage(m_profile.get());
    m_view->setPage(m_page);
    if (transport == Transport::QtChannel) {
        m_channel = new QWebChannel(m_page);
        m_channel->registerObject(QStringLiteral("qtWebObj"), &m_bridge);
        m_page->setWebChannel(m_channel);
    } else {
        QWebEngineScript script;
        script.setName(QStringLiteral("webview-transport"));
        // Runs before the page's own scripts, so they already find the transport, and in the main
        // world, since objects made in another world are invisible to them.
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        script.setSourceCode(QStringLiteral(
            "window.__posted = [];"
            "window.chrome = window.chrome || {};"
            "window.chrome.webview = { postMessage: function (m) { window.__posted.push(String(m)); } };"));
        m_page->scripts().insert(script);
    }
    m_view->show();
}

PageHost::~PageHost()
{
    // The page goes before the profile it uses.
    delete m_page;
    m_view.reset();
    m_profile.reset();
}

bool PageHost::load(const QUrl &url, int timeoutMs)
{
    // Drops calls of an earlier page, whose pageCreated would otherwise end the wait at once.
    m_bridge.calls.clear();
    bool finished = false, ok = false;
    QObject::connect(m_page, &QWebEnginePage::loadFinished, m_page, [&](bool result) {
        finished = true;
        ok = result;
    });
    m_page->load(url);
    const bool created = waitFor(
        [&] {
            // A failed load ends the wait early and makes created true, which is why the return
            // below looks at ok as well.
            if (finished && !ok)
                return true;
            if (m_transport == Transport::QtChannel)
                return m_bridge.count(QStringLiteral("pageCreated")) > 0;
            return finished && posted().contains(QStringLiteral("pageCreated"));
        },
        timeoutMs);
    // The handler refers to local variables, so it must be gone before this function returns.
    QObject::disconnect(m_page, &QWebEnginePage::loadFinished, m_page, nullptr);
    // Over the channel pageCreated can arrive before loadFinished; a load not yet finished
    // therefore counts as good.
    return created && (!finished || ok);
}

QVariant PageHost::js(const QString &script)
{
    QVariant result;
    bool done = false;
    m_page->runJavaScript(script, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    waitFor([&] { return done; }, 10000);
    return result;
}

// Tests the condition before the clock, so one that already holds succeeds even with a time-out of
// 0. The time is checked only between tests: a slow condition, such as a js() call, can overrun
// it.
bool PageHost::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

bool PageHost::waitForJs(const QString &script, int timeoutMs)
{
    return waitFor([&] { return js(script).toBool(); }, timeoutMs);
}

QStringList PageHost::posted()
{
    // The fallback gives an empty list with the Qt channel, where no script defines the array.
    return js(QStringLiteral("window.__posted || []")).toStringList();
}

int PageHost::certificateErrorsAccepted() const
{
    return static_cast<CaTrustingPage *>(m_page)->accepted;
}

QImage PageHost::grab()
{
    return m_view->grab().toImage();
}
