/*
 * Answers HTTP or HTTPS requests on the loopback interface with fixed replies and keeps the
 * requested paths, so tests can check what a browser asked for. TLS is optional and has to be set
 * up before connections arrive, since the flag and certificate are read as a connection comes in.
 * The base address is meaningful once listening has begun, because the port is picked then. Each
 * connection gets its own socket, whose bytes are gathered until the header is complete, then
 * matched by path and answered; the socket closes afterwards, except on the path left hanging.
 */
#include "webfixtureserver.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>

namespace qv_test {

namespace {
// The page talks to whichever bridge it finds: "qtWebObj" on the web channel, or WebView2 messages
// ("method$args"). It reports what it saw back through the bridge so the tests can check it.
const char kPage[] = R"HTML(<!doctype html>
<html><head><meta charset="utf-8"><title>Merivox</title>
<script src="/qwebchannel.js"></script>
<script>
var bridge = null;
function call(method, args) {
    if (bridge) { bridge[method].apply(bridge, args); return; }
    if (!(window.chrome && window.chrome.webview)) return;
    var text = '';
    if (method === 'joinConf') text = JSON.stringify({confNumber: args[0], confPassword: args[1]});
    else if (args.length) text = args[0];
    window.chrome.webview.postMessage(args.length ? method + '$' + text : method);
}
function onRefresh() { call('p2pCall', ['refreshed']); }
function updateLoginUser(name) { document.getElementById('user').textContent = name; call('oneKeyJoin', [name]); }
function start() {
    document.getElementById('where').textContent = location.hash;
    call('authInfo', [location.href]);
    call('pageCreated', []);
    call('joinConf', ['123456', 'pw']);
    call('webLog', ['transport ' + (bridge ? 'qt' : 'webview2') + ', qt visible: ' + (typeof qt !== 'undefined')]);
}
window.addEventListener('load', function () {
    if (typeof qt !== 'undefined' && qt.webChannelTransport)
        new QWebChannel(qt.webChannelTransport, function (ch) { bridge = ch.objects.qtWebObj; start(); });
    else
        start();
});
</script></head>
<body style="font-family: sans-serif; background: #eef3ff; margin: 24px">
<h2>Fixture meeting page</h2><p>route: <span id="where"></span></p><p>user: <span id="user"></span></p>
</body></html>)HTML";
} // namespace

WebFixtureServer::WebFixtureServer(QObject *parent)
    : QTcpServer(parent)
{
}

// Creates keys and certificates in the temporary directory, then loads the server pair into
// memory. caFile must not be null; the early failure returns leave it untouched. The file it names
// goes away with m_dir, so the path is good while this server lives.
bool WebFixtureServer::enableTls(QString *caFile)
{
    const QString d = m_dir.path();
    auto run = [&](const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(d);
        p.start(QStringLiteral("openssl"), args);
        return p.waitForFinished(30000) && p.exitCode() == 0;
    };
    QFile ext(d + QStringLiteral("/ext.cnf"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    // Clients that connect to an IP address look for it in subjectAltName, so the common name
    // alone would not do.
    ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n");
    // Closing flushes the text to disk before the third command reads it.
    ext.close();
    // The last command signs server.csr with ca.key, so it needs the output of both earlier ones;
    // && stops at the first failure.
    const bool ok = run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                         "-days", "2", "-subj", "/CN=Quorvane Test CA"}) &&
                    run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr", "-subj",
                         "/CN=127.0.0.1"}) &&
                    run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                         "-out", "server.pem", "-days", "2", "-extfile", "ext.cnf"});
    if (!ok)
        return false;
    QFile cert(d + QStringLiteral("/server.pem"));
    QFile key(d + QStringLiteral("/server.key"));
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    m_cert = QSslCertificate(cert.readAll(), QSsl::Pem);
    m_key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    m_bTls = !m_cert.isNull() && !m_key.isNull();
    *caFile = d + QStringLiteral("/ca.pem");
    return m_bTls;
}

bool WebFixtureServer::start()
{
    // Port 0 lets the system pick a free port, so parallel runs do not collide.
    return listen(QHostAddress::LocalHost, 0);
}

QString WebFixtureServer::origin() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(m_bTls ? "https" : "http").arg(serverPort());
}

// Paths are stored with their query, so the prefix /webapp/ also counts /webapp/?a=1. An empty
// prefix counts all requests.
int WebFixtureServer::count(const QString &pathPrefix) const
{
    int n = 0;
    for (const QString &r : m_requests)
        n += r.startsWith(pathPrefix) ? 1 : 0;
    return n;
}

void WebFixtureServer::incomingConnection(qintptr descriptor)
{
    QTcpSocket *socket = nullptr;
    if (m_bTls) {
        auto *ssl = new QSslSocket(this);
        ssl->setSocketDescriptor(descriptor);
        // Certificate and key have to be in place before the handshake starts below.
        ssl->setLocalCertificate(m_cert);
        ssl->setPrivateKey(m_key);
        ssl->startServerEncryption();
        socket = ssl;
    } else {
        socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
    }
    connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { this->handle(socket); });
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

QByteArray WebFixtureServer::pageHtml() const
{
    return QByteArray(kPage);
}

void WebFixtureServer::handle(QTcpSocket *socket)
{
    // A header can arrive in pieces, so the bytes so far stay in a property of the socket and are
    // joined with the new ones on the next call.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    if (!buffer.contains("\r\n\r\n"))
        return;
    socket->setProperty("buffer", QByteArray());
    // "GET /webapp/ HTTP/1.1" splits into three parts, the second being the path. A line without a
    // space gives an empty path, which ends in the last 404 branch.
    const QList<QByteArray> firstLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    const QString path = firstLine.size() > 1 ? QString::fromLatin1(firstLine.at(1)) : QString();
    // Recorded before the path is matched, so hanging and unknown paths are counted too.
    m_requests.append(path);
    QByteArray status = "200 OK";
    QByteArray type = "text/html; charset=utf-8";
    QByteArray body;
    QByteArray extra;
    if (path.startsWith(QLatin1String("/hang"))) {
        m_hanging.append(socket); // accepted, never answered
        return;
    } else if (path == QLatin1String("/qwebchannel.js")) {
        QFile js(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        js.open(QIODevice::ReadOnly);
        body = js.readAll();
        type = "application/javascript";
    } else if (path.startsWith(QLatin1String("/redirect-away"))) {
        status = "302 Found";
        // The host name differs from the one in origin(), which makes this another origin for a
        // browser although the port is the same.
        extra = "Location: http://localhost:" + QByteArray::number(serverPort()) + "/webapp/\r\n";
    } else if (path.startsWith(QLatin1String("/webapp/")) || path.startsWith(QLatin1String("/mobile/"))) {
        body = pageHtml();
    } else if (path == QLatin1String("/favicon.ico")) {
        status = "404 Not Found";
    } else {
        status = "404 Not Found";
        body = "not here";
    }
    QByteArray response = "HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                          "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nCache-Control: no-store\r\n" +
                          extra + "Connection: close\r\n\r\n" + body;
    socket->write(response);
    socket->flush();
    // Pending bytes are still sent before the socket closes; its disconnected signal then deletes
    // it.
    socket->disconnectFromHost();
}

} // namespace qv_test
