// How long the stand-in server takes to answer the update check, as the client asks it before every join:
// a new connection per request (HTTP and HTTPS) and the client's own network stack (QNetworkAccessManager).
// The server runs in this process on free loopback ports with the demo scenario.
#include "server/conferenceserver.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Starts with a slash because clientStack appends it directly after the port when it builds its
// URL.
const char *const kCheckPath = "/update/quorvane/com.quorvane.client/quorvane.quorvane-linux";

// Benchmark functions receive only a State, so main passes the server and CA file through these
// globals. The pointer is not owned: it refers to a local of main and must be set before the
// benchmarks run.
qvserver::ConferenceServer *g_server = nullptr;
std::string g_caPath;

void httpNewConnection(benchmark::State &state)
{
    for (auto _ : state) {
        // Built inside the timed loop so that no connection carries over: each iteration pays for
        // client set-up and a TCP connect as well as the request.
        httplib::Client client("127.0.0.1", g_server->httpPort());
        const auto res = client.Get(kCheckPath);
        // A failed request gives an empty result, so it must be tested before the status is read.
        if (!res || res->status != 200)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(res);
    }
}

void httpsNewConnection(benchmark::State &state)
{
    for (auto _ : state) {
        httplib::SSLClient client("127.0.0.1", g_server->httpsPort());
        // Verification is on, so the handshake is checked against the CA file from the server's
        // TLS folder, and that cost is part of the time.
        client.set_ca_cert_path(g_caPath.c_str());
        client.enable_server_certificate_verification(true);
        const auto res = client.Get(kCheckPath);
        if (!res || res->status != 200)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(res);
    }
}

void clientStack(benchmark::State &state, bool https)
{
    // One manager serves all iterations, so it can keep a connection open between requests, unlike
    // the httplib benchmarks. Its construction and the CA loading below stay outside the timing.
    QNetworkAccessManager nam;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Adds the server's CA to the default ones instead of replacing them.
    ssl.setCaCertificates(ssl.caCertificates() + QSslCertificate::fromPath(QString::fromStdString(g_caPath)));
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2%3")
                       .arg(https ? "https" : "http")
                       .arg(https ? g_server->httpsPort() : g_server->httpPort())
                       .arg(kCheckPath));
    for (auto _ : state) {
        QNetworkRequest request(url);
        request.setSslConfiguration(ssl);
        QNetworkReply *reply = nam.get(request);
        QEventLoop loop;
        // The reply finishes through the event loop, so connecting after get() but before exec()
        // does not miss the signal.
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        if (reply->error() != QNetworkReply::NoError)
            state.SkipWithError("no answer");
        benchmark::DoNotOptimize(reply->readAll());
        // Deletion waits for an event loop, normally the next iteration's; a reply still left at
        // the end goes with nam, its parent.
        reply->deleteLater();
    }
}

void qnamHttp(benchmark::State &state)
{
    clientStack(state, false);
}
void qnamHttps(benchmark::State &state)
{
    clientStack(state, true);
}

} // namespace

BENCHMARK(httpNewConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(httpsNewConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(qnamHttp)->Unit(benchmark::kMicrosecond);
BENCHMARK(qnamHttps)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the server so that it is destroyed after it: the TLS folder lies inside.
    QTemporaryDir dir;
    qvserver::ConferenceServer server;
    qvserver::ConferenceServer::Options options;
    const QString bin = QCoreApplication::applicationDirPath(); // benchmarks are built beside the program
    options.scenarioPath =
        qEnvironmentVariable("ZVSIM_SCENARIO", bin + QStringLiteral("/scenarios/demo.json")).toStdString();
    options.webFolder = (bin + QStringLiteral("/server-web")).toStdString();
    options.tlsFolder = (dir.path() + QStringLiteral("/tls")).toStdString();
    std::string error;
    if (!server.start(options, &error)) {
        std::fprintf(stderr, "cannot start the server: %s\n", error.c_str());
        return 1;
    }
    g_server = &server;
    g_caPath = options.tlsFolder + "/ca.pem";
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Reached only once the benchmarks are done, as they use the server through g_server.
    server.stop();
    return 0;
}
