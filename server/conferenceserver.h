#pragma once

#include "server/serverworld.h"
#include "server/tlsmaterial.h"
#include "server/webassets.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace qvserver {

// The stand-in for the organisation's server: one set of routes served over HTTP and HTTPS on 127.0.0.1.
class ConferenceServer
{
public:
    struct Options
    {
        std::string scenarioPath;
        std::string webFolder;
        std::string tlsFolder;
        std::string uploadFolder; // used when the scenario names none
        std::string controlKey;   // empty: the control interface refuses every request
        int httpPort = 0;         // 0: any free port
        int httpsPort = 0;
    };

    ConferenceServer();
    ~ConferenceServer();
    ConferenceServer(const ConferenceServer &) = delete;
    ConferenceServer &operator=(const ConferenceServer &) = delete;

    // Reads everything, binds both ports and starts serving; false with a reason when any step fails.
    bool start(const Options &options, std::string *error);
    void stop();
    // The first part of start(): reads the scenario, the pages and the TLS material, binds nothing.
    bool load(const Options &options, std::string *error);
    // The server's routes on a server of the caller's (start() adds them to its own two).
    void addRoutes(httplib::Server &server, bool https, int port);

    int httpPort() const { return m_httpPort; }
    int httpsPort() const { return m_httpsPort; }
    ServerWorld &world() { return m_world; }

private:
    bool authorised(const httplib::Request &req, httplib::Response &res, zvsim::Account &account);
    bool controlAllowed(const httplib::Request &req, httplib::Response &res) const;
    // False, with a 404 or 403 answer, unless the access is allowed.
    static bool permitted(ServerWorld::Access access, httplib::Response &res);

    void servePage(const httplib::Request &req, httplib::Response &res);
    void serveAsset(const std::string &name, httplib::Response &res);
    void serveProviderPage(const std::string &provider, const std::string &detail, httplib::Response &res);
    void serveTokenLogin(const httplib::Request &req, httplib::Response &res);
    void serveMeetingLink(const httplib::Request &req, httplib::Response &res, bool https, int port);
    void serveUpdate(const httplib::Request &req, httplib::Response &res, bool https, int port);
    void servePackage(const std::string &file, httplib::Response &res);
    void storeUpload(const std::string &kind, const httplib::Request &req, httplib::Response &res);
    void addControlRoutes(httplib::Server &server);
    std::string package(const std::string &version);

    Options m_options;
    ServerWorld m_world;
    WebAssets m_assets;
    TlsMaterial m_tls;
    std::unique_ptr<httplib::Server> m_http;
    std::unique_ptr<httplib::Server> m_https;
    std::thread m_httpThread;
    std::thread m_httpsThread;
    int m_httpPort = 0;
    int m_httpsPort = 0;
    std::mutex m_packageMutex;
    std::map<std::string, std::string> m_packages; // version -> package bytes
    std::atomic<bool> m_stopping{false};           // ends a stalled answer at once
};

} // namespace qvserver
