/*
 * Runs a loopback HTTP and HTTPS server pair that answers a conference client and its web pages
 * from one scenario. load() reads the scenario, web assets and certificate, start() binds both
 * ports, registers the same routes on each and gives each server a thread, and stop() ends and
 * joins them. A handler typically checks the token or control key, then the body, then the right
 * to the meeting, and only then reads or changes m_world. Both servers share m_world, m_assets,
 * m_tls, the package cache and m_stopping, so a change made over one port shows on the other.
 */
#include "server/conferenceserver.h"

#include "server/avatarpainter.h"
#include "server/gatedserver.h"
#include "server/httputil.h"

#include "engines/sim/passwordcipher.h"

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <openssl/evp.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <regex>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvserver {

namespace {

// Compared with "greater than", so a picture of exactly 1048576 bytes is still accepted.
constexpr size_t kMaxPicture = 1024 * 1024;
// A stalled update answer lasts at most kStallSteps x kStallStepMs; a slow package comes in pieces of
// kSlowPiece bytes with kSlowPauseMs between them.
constexpr int kStallSteps = 100;
// 100 steps of 50 ms make a stall of about 5 seconds. The wait is cut into steps so that
// m_stopping is looked at between them; one long sleep would hold up stop() for its whole length.
constexpr int kStallStepMs = 50;
constexpr size_t kSlowPiece = 16 * 1024;
// A package has at least 256 KiB, so it takes 16 pieces or more and at least 16 x 50 ms = 0.8 s,
// long enough to watch progress and cancel.
constexpr int kSlowPauseMs = 50;

// Reads the bytes as UTF-8; text from requests and from the scenario passes through here on its
// way into JSON.
QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Replaces each occurrence from left to right. The search goes on behind the inserted text, so a
// replacement that contains the pattern is not expanded again: "-" to "--" turns "a-b" into "a--b"
// and ends. The pattern must not be empty, since an empty one matches at every position.
std::string replaceAll(std::string text, const std::string &from, const std::string &to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// AES-128-CBC with PKCS#7 padding under the given key and IV, the cipher text alone in Base64: the form the
// engines' decryption takes when it is handed an explicit IV.
bool encryptWithIv(const std::string &plain, const std::string &key, const std::string &iv, std::string &out)
{
    // The smart pointer frees the context on every return below. Key and IV must be exactly 16
    // bytes, as AES-128 reads that many from each pointer whatever the string's length.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || key.size() != 16 || iv.size() != 16)
        return false;
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough for any input, the empty one
    // included.
    std::string buffer(plain.size() + 32, '\0');
    int n1 = 0, n2 = 0;
    // The final call writes behind the n1 bytes the update call produced. For 20 bytes of plain
    // text the update gives one block of 16, the final call gives the padded rest as another 16,
    // and the buffer is then cut from 52 to 32 bytes.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, reinterpret_cast<const unsigned char *>(key.data()),
                           reinterpret_cast<const unsigned char *>(iv.data())) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(&buffer[0]), &n1,
                          reinterpret_cast<const unsigned char *>(plain.data()), static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(&buffer[0]) + n1, &n2) != 1)
        return false;
    buffer.resize(static_cast<size_t>(n1 + n2));
    out = QByteArray::fromStdString(buffer).toBase64().toStdString();
    return true;
}

// The kind of file an upload holds, from the end of the name the sender gave; the name itself is never used.
std::string uploadExtension(const std::string &name)
{
    // The result comes from this list or is "bin", so no text of the sender's reaches a path.
    // "Report.ZIP" gives "zip"; "a.tar.gz" and a name without a dot give "bin".
    static const char *const kAllowed[] = {"zip", "log", "txt", "jpg", "png", "dmp"};
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return "bin";
    std::string ext = name.substr(dot + 1);
    // The cast to unsigned char matters: tolower() is undefined for the negative values a plain
    // char can hold for non-ASCII bytes.
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char *allowed : kAllowed)
        if (ext == allowed)
            return ext;
    return "bin";
}

// Uploads hold what people send (logs, contacts, their words): a new file, the server account's alone from the
// moment it exists, never one that was there (or a link).
bool writeNewFile(const QString &path, const std::string &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = true;
    // write() may take fewer bytes than offered, so each round continues at done. An interrupted
    // call (EINTR) is tried again; any other error, or a result of 0, ends the loop with ok false.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else
            ok = n < 0 && errno == EINTR;
    }
    // close() stands first in the expression so that it runs even after a failed write. Its own
    // failure counts too, because some file systems report a write error only at that point.
    ok = ::close(fd) == 0 && ok;
    // A half-written file is removed, so a name that exists after a failure is not mistaken for a
    // stored upload.
    if (!ok)
        ::unlink(name.constData());
    return ok;
}

// The upload folder; one the server makes is its account's alone.
bool ensurePrivateFolder(const QString &folder)
{
    // cleanPath() drops a trailing slash. Without that, the parent of "/a/up/" would come out as
    // "/a/up" itself, and mkpath() would create the folder with ordinary permissions before
    // mkdir() could apply 0700.
    const QString path = QDir::cleanPath(folder);
    if (QFileInfo(path).isDir())
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Only the last folder gets 0700; missing parents were made by mkpath() with the usual
    // permissions. The second isDir() accepts a folder that another upload created between the
    // first check and this call.
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isDir();
}

// Gives the content of a form part, or an empty string if there is none, so an optional field left
// out and one sent empty are stored alike.
std::string field(const httplib::Request &req, const char *name)
{
    auto it = req.files.find(name);
    return it == req.files.end() ? std::string() : it->second.content;
}

// Supplies the text for errors that reach the error handler without a body. Codes without a case
// are split at 500: 502 reads as a server failure, 409 as a failed request.
const char *statusText(int status)
{
    switch (status) {
    case 400:
        return "The request is not one this server understands.";
    case 401:
        return "Sign in again: the token is missing, unknown or expired.";
    case 403:
        return "Not allowed.";
    case 404:
        return "There is nothing at this address.";
    case 405:
        return "This address does not take that method.";
    case 413:
        return "The request body is larger than this server accepts.";
    case 414:
        return "The address is longer than this server accepts.";
    default:
        return status >= 500 ? "The server failed to answer this request." : "The request failed.";
    }
}

} // namespace

ConferenceServer::ConferenceServer() = default;

// The threads must be joined before their members go: destroying a joinable std::thread ends the
// process. After an explicit stop() the joinable() checks skip threads that are already joined.
ConferenceServer::~ConferenceServer()
{
    stop();
}

// Does the part of starting that needs no port, and stops at the first step that fails. Clearing
// m_stopping makes a start after stop() possible; were it left set, stalled answers would end at
// once and slow downloads would break off.
bool ConferenceServer::load(const Options &options, std::string *error)
{
    m_stopping = false;
    m_options = options;
    if (!m_world.loadFile(options.scenarioPath, error))
        return false;
    // A folder named by the scenario wins over the one in the options. The scenario therefore has
    // to be loaded first.
    if (m_world.uploadFolder().empty())
        m_world.setUploadFolder(options.uploadFolder);
    if (!m_assets.load(options.webFolder, error))
        return false;
    return m_tls.ensure(options.tlsFolder, error);
}

// The order matters: the limits come from the loaded scenario, the routes need the ports that
// binding yields, and the threads start only when both servers are bound and routed. After an
// earlier successful start(), call stop() first, because assigning to a joinable std::thread ends
// the process.
bool ConferenceServer::start(const Options &options, std::string *error)
{
    if (!load(options, error))
        return false;

    // Slow or many connections of one peer cannot take every serving thread (see GatedServer).
    GatedLimits limits;
    limits.headDeadlineMs = m_world.headDeadlineMs();
    limits.maxPerPeer = m_world.maxConnectionsPerPeer();
    // At least three times the share of one peer, so a peer at its limit holds no more than a
    // third of the threads. A limit of 10 gives max(48, 30) = 48 threads, a limit of 20 gives 60.
    limits.threads = std::max<size_t>(48, limits.maxPerPeer * 3);
    limits.maxBodyBytes = m_world.maxBodyBytes();
    m_http = std::make_unique<GatedServer<httplib::Server>>(limits);
    m_https =
        std::make_unique<GatedServer<httplib::SSLServer>>(limits, m_tls.certPath().c_str(), m_tls.keyPath().c_str());
    // The TLS server reports here, not by an exception, that it could not use the certificate or
    // key; it must not be bound in that state.
    if (!m_https->is_valid()) {
        if (error)
            *error = "cannot use the server certificate in " + options.tlsFolder;
        return false;
    }
    // Binds one server to loopback and stores the port it got through the reference. The result is
    // true only for a port above 0; otherwise the error names what was wanted.
    auto bind = [error](httplib::Server &server, int wanted, int &port, const char *what) {
        // The library's default shares the port with any other listener (SO_REUSEPORT); a second server on a
        // busy port must fail instead of silently taking half of the connections.
        server.set_socket_options([](socket_t sock) {
            // SO_REUSEADDR lets a restarted server take its port again while old connections still
            // linger in TIME_WAIT.
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            // Small answers go out at once; accepted connections inherit this from the listening socket.
            ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        });
        // A wanted port of 0 lets the system choose a free one and returns its number. Any other
        // value is either bound exactly or becomes -1; there is no fallback to another port.
        port = wanted == 0 ? server.bind_to_any_port("127.0.0.1")
                           : (server.bind_to_port("127.0.0.1", wanted) ? wanted : -1);
        if (port <= 0 && error)
            *error = std::string("cannot listen for ") + what + " on 127.0.0.1:" + std::to_string(wanted);
        return port > 0;
    };
    if (!bind(*m_http, options.httpPort, m_httpPort, "HTTP") ||
        !bind(*m_https, options.httpsPort, m_httpsPort, "HTTPS"))
        return false;
    // The routes get the bound port, not the one from the options, because it is written into
    // meeting links and download addresses. With an option of 0 the real number is known only now.
    addRoutes(*m_http, false, m_httpPort);
    addRoutes(*m_https, true, m_httpsPort);
    m_httpThread = std::thread([this] { m_http->listen_after_bind(); });
    m_httpsThread = std::thread([this] { m_https->listen_after_bind(); });
    return true;
}

// Ends both servers and waits for their threads; it also copes with servers that were never
// created or never started.
void ConferenceServer::stop()
{
    // Set before the joins so that a stalled update answer or a slow download ends at its next
    // check, about 50 ms away, instead of holding up the shutdown.
    m_stopping = true;
    if (m_http)
        m_http->stop();
    if (m_https)
        m_https->stop();
    if (m_httpThread.joinable())
        m_httpThread.join();
    if (m_httpsThread.joinable())
        m_httpsThread.join();
}

// Looks up the request's "token" parameter and fills account when it is valid. On false the 401
// answer is already written, so the caller must return without touching res. For a call with a
// JSON body the token belongs in the address, as the body is not searched for it.
bool ConferenceServer::authorised(const httplib::Request &req, httplib::Response &res, zvsim::Account &account)
{
    switch (m_world.account(req.get_param_value("token"), account)) {
    case ServerWorld::TokenState::Valid:
        return true;
    case ServerWorld::TokenState::Expired:
        HttpUtil::error(res, 401, "the token has expired");
        return false;
    case ServerWorld::TokenState::Unknown:
        break;
    }
    HttpUtil::error(res, 401, "unknown token");
    return false;
}

// Turns the world's verdict on a meeting into an answer: 404 if there is no such meeting, 403 if
// the account lacks the right. As with authorised(), false means that res is complete.
bool ConferenceServer::permitted(ServerWorld::Access access, httplib::Response &res)
{
    switch (access) {
    case ServerWorld::Access::Allowed:
        return true;
    case ServerWorld::Access::NoMeeting:
        HttpUtil::error(res, 404, "no such meeting");
        return false;
    case ServerWorld::Access::Refused:
        break;
    }
    HttpUtil::error(res, 403, "this account has no right to that in this meeting");
    return false;
}

bool ConferenceServer::controlAllowed(const httplib::Request &req, httplib::Response &res) const
{
    // An empty configured key turns the interface off and has to be tested first: a request
    // without the header yields an empty string too, and the two would compare as equal.
    if (m_options.controlKey.empty()) {
        HttpUtil::error(res, 403, "the control interface is off (no control key was given at start)");
        return false;
    }
    if (!HttpUtil::sameSecret(req.get_header_value("X-Control-Key"), m_options.controlKey)) {
        HttpUtil::error(res, 403, "wrong or missing control key");
        return false;
    }
    return true;
}

// Registers every route on one server; start() calls it once for each. The handlers capture this,
// so the object must outlive the serving threads, and https and port by value, so each server
// builds addresses that lead back to itself.
void ConferenceServer::addRoutes(httplib::Server &server, bool https, int port)
{
    server.set_payload_max_length(m_world.maxBodyBytes());
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);
    server.set_pre_routing_handler([](const httplib::Request &req, httplib::Response &res) {
        // Bound to loopback already; a request from elsewhere would mean a misconfigured forwarder.
        if (req.remote_addr != "127.0.0.1" && req.remote_addr != "::1") {
            HttpUtil::error(res, 403, "loopback only");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Called for each answer with an error status, including those the handlers wrote themselves.
    // The test for an empty body keeps their more exact message and fills in only what the library
    // rejected on its own, such as an unknown address.
    server.set_error_handler([](const httplib::Request &, httplib::Response &res) {
        if (res.body.empty())
            HttpUtil::error(res, res.status, statusText(res.status));
    });
    // The answer is a fixed text, so what the exception says does not reach the client.
    server.set_exception_handler([](const httplib::Request &, httplib::Response &res, std::exception_ptr) {
        HttpUtil::error(res, 500, statusText(500));
    });

    // Pages: one application per folder the client's addresses name; it routes on the part after "#".
    server.Get("/", [this](const httplib::Request &, httplib::Response &res) { serveAsset("index.html", res); });
    // The address without the final slash is redirected because a browser resolves relative names
    // against the last slash: "x.js" on /webapp/ leads to /webapp/x.js, but on /webapp it would
    // lead to /x.js, which has no route.
    server.Get(R"(/(webapp|mobile|meeting|mymeetings)/?)", [this](const httplib::Request &req, httplib::Response &res) {
        if (req.path.back() != '/') {
            res.set_redirect(req.path + "/");
            return;
        }
        servePage(req, res);
    });
    // Only the file name, the second group, is looked up, so the four folders share one set of
    // assets. The pattern allows no slash and only the dot before the ending, which leaves no way
    // to name another folder.
    server.Get(R"(/(webapp|mobile|meeting|mymeetings)/([A-Za-z0-9_-]+\.(js|css|svg|png)))",
               [this](const httplib::Request &req, httplib::Response &res) { serveAsset(req.matches[2], res); });
    server.Get(R"(/(help|agreement\.html|privacy\.html))",
               [this](const httplib::Request &, httplib::Response &res) { serveAsset("info.html", res); });
    server.Get(R"(/oauth/([A-Za-z0-9_-]+)/authorize)", [this](const httplib::Request &req, httplib::Response &res) {
        serveProviderPage(req.matches[1], req.get_param_value("state"), res);
    });
    // The same provider page under a second address, with provider and detail taken from the
    // query. The route above cannot match without a provider, but a query parameter can be absent,
    // hence the check.
    server.Get("/api/rest/v2.0/thirdPartyEntrance", [this](const httplib::Request &req, httplib::Response &res) {
        if (req.get_param_value("thirdPartyName").empty()) {
            HttpUtil::error(res, 400, "thirdPartyName is missing");
            return;
        }
        serveProviderPage(req.get_param_value("thirdPartyName"), req.get_param_value("operationType"), res);
    });

    // The meeting links the invitation cards hand out: a page that names the meeting and opens it in the client.
    server.Get(R"(/(join|webinar)/([0-9]{1,20})(/panelist)?)",
               [this, https, port](const httplib::Request &req, httplib::Response &res) {
                   serveMeetingLink(req, res, https, port);
               });

    // The client's own calls.
    server.Get("/api/rest/v2.0/web/login",
               [this](const httplib::Request &req, httplib::Response &res) { serveTokenLogin(req, res); });
    server.Get(R"(/stub/avatar/([0-9]{1,20})\.jpg)", [this](const httplib::Request &req, httplib::Response &res) {
        // strtoull() sets errno on overflow but does not clear it on success, so an old value
        // would be misread. The pattern allows 20 digits and the largest 64-bit value has 20
        // itself: 99999999999999999999 matches but does not fit, and gets the 404.
        errno = 0;
        const uint64_t id = std::strtoull(req.matches[1].str().c_str(), nullptr, 10);
        if (errno == ERANGE) {
            HttpUtil::error(res, 404, "no such person");
            return;
        }
        zvsim::Account account;
        std::string name;
        QByteArray jpeg;
        // A picture that was posted wins. Otherwise one is drawn, but only for an id that belongs
        // to an account or a contact, so that unknown ids give 404 and not an invented face.
        if (!m_world.picture(id, jpeg)) {
            if (!m_world.accountById(id, account) && !m_world.contactName(id, name)) {
                HttpUtil::error(res, 404, "no such person");
                return;
            }
            jpeg = AvatarPainter::jpeg(id);
        }
        res.set_content(jpeg.constData(), static_cast<size_t>(jpeg.size()), "image/jpeg");
    });
    server.Post("/stub/api/avatar", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (!authorised(req, res, account))
            return;
        // The length tests stand before the two byte tests because those read body[0] and body[1].
        // A JPEG file begins with the bytes FF D8.
        if (req.body.size() > kMaxPicture || req.body.size() < 4 || static_cast<unsigned char>(req.body[0]) != 0xff ||
            static_cast<unsigned char>(req.body[1]) != 0xd8) {
            HttpUtil::error(res, 400, "the picture must be a JPEG file of at most 1 MiB");
            return;
        }
        m_world.setPicture(account.userId, QByteArray::fromStdString(req.body));
        // The answer names the address under which the avatar route above now serves the new
        // picture.
        HttpUtil::json(
            res, QJsonObject{{QStringLiteral("picture"), QStringLiteral("/stub/avatar/%1.jpg").arg(account.userId)}});
    });
    // Routes are tried in the order they were registered. This one and the moved-packages one must
    // stay ahead of the general /update/ route, whose pattern matches their addresses too and
    // would answer with update information.
    server.Get(R"(/update/packages/([A-Za-z0-9._-]+))",
               [this](const httplib::Request &req, httplib::Response &res) { servePackage(req.matches[1], res); });
    // A package address that has moved: one hop to where it is now.
    server.Get(R"(/update/moved-packages/([A-Za-z0-9._-]+))", [](const httplib::Request &req, httplib::Response &res) {
        res.set_redirect("/update/packages/" + req.matches[1].str(), 302);
    });
    server.Get(R"(/update/.+)", [this, https, port](const httplib::Request &req, httplib::Response &res) {
        serveUpdate(req, res, https, port);
    });
    server.Post("/feedback",
                [this](const httplib::Request &req, httplib::Response &res) { storeUpload("feedback", req, res); });
    server.Post("/stub/api/logs",
                [this](const httplib::Request &req, httplib::Response &res) { storeUpload("log", req, res); });

    // What the pages ask for.
    server.Get("/stub/api/me", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (authorised(req, res, account))
            HttpUtil::json(res, m_world.userRecord(account));
    });
    server.Get("/stub/api/meetings", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (authorised(req, res, account))
            HttpUtil::json(res, QJsonObject{{QStringLiteral("meetings"), m_world.meetingsOf(account)}});
    });
    server.Get("/stub/api/contacts", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (authorised(req, res, account))
            HttpUtil::json(res, QJsonObject{{QStringLiteral("contacts"), m_world.contactsOf(account)}});
    });
    server.Get("/stub/api/page", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (authorised(req, res, account))
            HttpUtil::json(res,
                           QJsonObject{{QStringLiteral("title"), q(m_world.pageTitle(req.get_param_value("name")))}});
    });
    server.Get("/stub/api/conference", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (!authorised(req, res, account))
            return;
        const std::string confId = req.get_param_value("confId");
        const std::string number = req.get_param_value("numericId");
        // The right is to the meeting the answer is about: the one a conference id names, else the number as given.
        const std::string meeting = confId.empty() ? number : ServerWorld::meetingNumberFromConfId(confId);
        // Asked before the meeting is read, so an account without the right gets a 403 and none of
        // the meeting's data.
        if (!permitted(m_world.mayRead(account, meeting), res))
            return;
        QJsonObject conf;
        if (!m_world.conference(confId, number, conf)) {
            HttpUtil::error(res, 404, "no such meeting");
            return;
        }
        HttpUtil::json(res, conf);
    });
    server.Post("/stub/api/conference/action", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        QJsonObject body;
        // The || stops at the first check that fails, so only one error answer is written. The
        // same pattern is used in the other handlers that take a body.
        if (!authorised(req, res, account) || !HttpUtil::jsonBody(req, res, body))
            return;
        static const QStringList kActions = {QStringLiteral("mute"), QStringLiteral("invite"),
                                             QStringLiteral("subconf"), QStringLiteral("recording")};
        if (!kActions.contains(body.value(QLatin1String("do")).toString())) {
            HttpUtil::error(res, 400, "do must be one of mute, invite, subconf, recording");
            return;
        }
        // A mute concerns one participant, who may mute or unmute itself; everything else is the host's.
        std::optional<uint64_t> concerned;
        // concerned stays unset for the other actions and for a device id that is missing, not a
        // number or negative; mayChange() is then asked without a participant. The test for >= 0
        // also guards the cast, since converting a negative double to an unsigned integer is
        // undefined.
        const QJsonValue device = body.value(QLatin1String("deviceId"));
        if (body.value(QLatin1String("do")).toString() == QLatin1String("mute") && device.isDouble() &&
            device.toDouble() >= 0)
            concerned = static_cast<uint64_t>(device.toDouble());
        const std::string number = body.value(QLatin1String("number")).toString().toStdString();
        if (!permitted(m_world.mayChange(account, number, concerned), res))
            return;
        // Inserted after the checks and under the account's own name: insert() replaces an
        // existing member, so a "by" sent by the page does not survive into the record.
        body.insert(QStringLiteral("by"), q(account.username));
        QJsonObject done;
        if (!m_world.recordAction(number, body, done)) {
            HttpUtil::error(res, 404, "no such meeting or participant");
            return;
        }
        HttpUtil::json(res, done);
    });
    // A participant's microphone as the meeting has it, from the stand-in engine in the call: the attendee page
    // shows what the meeting shows. The host's engine tells it, or the participant's for its own microphone.
    server.Post("/stub/api/conference/mic", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        QJsonObject body;
        if (!authorised(req, res, account) || !HttpUtil::jsonBody(req, res, body))
            return;
        const QJsonValue device = body.value(QLatin1String("deviceId"));
        const QJsonValue muted = body.value(QLatin1String("muted"));
        // A missing member reads as undefined, which is neither a number nor a bool, so leaving
        // out either one gives 400 and is not taken as device 0 or as unmuted.
        if (!device.isDouble() || device.toDouble() < 0 || !muted.isBool()) {
            HttpUtil::error(res, 400, "deviceId must be a number and muted true or false");
            return;
        }
        const std::string number = body.value(QLatin1String("number")).toString().toStdString();
        const uint64_t deviceId = static_cast<uint64_t>(device.toDouble());
        // Unlike in the action route, the device id is always passed on, as a microphone report
        // always concerns one participant.
        if (!permitted(m_world.mayChange(account, number, deviceId), res))
            return;
        if (!m_world.setMicState(number, deviceId, muted.toBool())) {
            HttpUtil::error(res, 404, "no such meeting or participant");
            return;
        }
        HttpUtil::json(res, QJsonObject{{QStringLiteral("ok"), true}});
    });
    // The record of what pages did to a meeting, for a stand-in engine (or a test) to follow.
    server.Get("/stub/api/conference/actions", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        // A number, or the engine's conference id of the meeting.
        const std::string number = req.get_param_value("number");
        // The right is checked for the meeting number derived from the parameter, while actions()
        // gets the parameter as it was sent. Each check that fails has already written its answer.
        if (authorised(req, res, account) &&
            permitted(m_world.mayRead(account, ServerWorld::meetingNumberFromConfId(number)), res))
            HttpUtil::json(res, QJsonObject{{QStringLiteral("actions"), m_world.actions(number)}});
    });
    server.Get(R"(/stub/api/vote/([A-Za-z0-9._-]+))", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        if (!authorised(req, res, account))
            return;
        ServerWorld::Vote vote;
        if (!m_world.vote(req.matches[1], vote)) {
            HttpUtil::error(res, 404, "no such vote");
            return;
        }
        QJsonArray options;
        for (const std::string &o : vote.options)
            options.append(q(o));
        HttpUtil::json(res, QJsonObject{{QStringLiteral("id"), q(vote.id)},
                                        {QStringLiteral("title"), q(vote.title)},
                                        {QStringLiteral("multiple"), vote.multiple},
                                        {QStringLiteral("options"), options}});
    });
    server.Post(R"(/stub/api/vote/([A-Za-z0-9._-]+))", [this](const httplib::Request &req, httplib::Response &res) {
        zvsim::Account account;
        QJsonObject body;
        if (!authorised(req, res, account) || !HttpUtil::jsonBody(req, res, body))
            return;
        // An entry that is not a number becomes -1 and keeps its place, so castVote() sees as many
        // choices as were sent: [0, "x", 2] arrives as 0, -1, 2.
        std::vector<int> choices;
        for (const QJsonValue &c : body.value(QLatin1String("choices")).toArray())
            choices.push_back(c.isDouble() ? c.toInt() : -1);
        std::string why;
        // The status depends on the wording of the reason. If castVote() words an unknown vote
        // differently from "no such vote", the client gets 400 instead of 404.
        if (!m_world.castVote(req.matches[1], account.username, choices, &why)) {
            HttpUtil::error(res, why == "no such vote" ? 404 : 400, why);
            return;
        }
        HttpUtil::json(res, QJsonObject{{QStringLiteral("accepted"), true}});
    });
    server.Post("/stub/api/sms-code", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonObject body;
        if (!HttpUtil::jsonBody(req, res, body))
            return;
        // A sign-in by phone names the number; a second factor names the account and which of its numbers.
        if (body.contains(QLatin1String("account"))) {
            // The presence of "account" selects this branch, even if "phone" is sent as well. A
            // missing index counts as 0, and the request id is derived from the name: account
            // "ann" gives "sms-ann".
            const std::string account = body.value(QLatin1String("account")).toString().toStdString();
            std::string why;
            if (!m_world.requestSecondFactorCode(account, body.value(QLatin1String("index")).toInt(0), &why)) {
                HttpUtil::error(res, 400, why);
                return;
            }
            HttpUtil::json(res, QJsonObject{{QStringLiteral("requestId"), QStringLiteral("sms-%1").arg(q(account))}});
            return;
        }
        const std::string phone = body.value(QLatin1String("phone")).toString().toStdString();
        if (phone.empty() || phone.size() > 32) {
            HttpUtil::error(res, 400, "phone is missing");
            return;
        }
        // requestCode() reports nothing back here, so the answer is the same for each phone number
        // that passes the length check.
        m_world.requestCode(phone);
        HttpUtil::json(res, QJsonObject{{QStringLiteral("requestId"), QStringLiteral("sms-%1").arg(q(phone))}});
    });
    addControlRoutes(server);
}

// Lets a test steer the running server: tokens, user flags, titles and the update answer can be
// changed, and codes, ballots and uploads read back. Each handler asks controlAllowed() before it
// looks at the body, so a caller without the key learns nothing about what the body should hold.
void ConferenceServer::addControlRoutes(httplib::Server &server)
{
    server.Post("/stub/control/user", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonObject body;
        if (!controlAllowed(req, res) || !HttpUtil::jsonBody(req, res, body))
            return;
        // A "profile" or "features" that is missing arrives as an empty object, so a call can send
        // just one of them.
        if (!m_world.setUserFlags(body.value(QLatin1String("username")).toString().toStdString(),
                                  body.value(QLatin1String("profile")).toObject(),
                                  body.value(QLatin1String("features")).toObject())) {
            HttpUtil::error(res, 404, "no such user");
            return;
        }
        HttpUtil::json(res, QJsonObject{{QStringLiteral("done"), true}});
    });
    server.Post("/stub/control/expire-token", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonObject body;
        if (!controlAllowed(req, res) || !HttpUtil::jsonBody(req, res, body))
            return;
        // There is no result to test, so the answer is "done" whether or not the token was known.
        m_world.expireToken(body.value(QLatin1String("token")).toString().toStdString());
        HttpUtil::json(res, QJsonObject{{QStringLiteral("done"), true}});
    });
    server.Post("/stub/control/token", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonObject body;
        if (!controlAllowed(req, res) || !HttpUtil::jsonBody(req, res, body))
            return;
        if (!m_world.issueToken(body.value(QLatin1String("username")).toString().toStdString(),
                                body.value(QLatin1String("token")).toString().toStdString())) {
            HttpUtil::error(res, 404, "no such user, or an empty token");
            return;
        }
        HttpUtil::json(res, QJsonObject{{QStringLiteral("done"), true}});
    });
    server.Post("/stub/control/title", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonObject body;
        if (!controlAllowed(req, res) || !HttpUtil::jsonBody(req, res, body))
            return;
        m_world.setPageTitle(body.value(QLatin1String("page")).toString().toStdString(),
                             body.value(QLatin1String("title")).toString().toStdString());
        HttpUtil::json(res, QJsonObject{{QStringLiteral("done"), true}});
    });
    server.Post("/stub/control/update", [this](const httplib::Request &req, httplib::Response &res) {
        QJsonObject body;
        if (!controlAllowed(req, res) || !HttpUtil::jsonBody(req, res, body))
            return;
        ServerWorld::UpdateAnswer answer;
        // Parsed into a local first: a word that is not understood gives 400 and leaves the
        // current answer in force.
        if (!ServerWorld::parseUpdateAnswer(body.value(QLatin1String("answer")).toString().toStdString(), answer)) {
            HttpUtil::error(res, 400, std::string("answer must be ") + ServerWorld::kUpdateAnswers);
            return;
        }
        // serveUpdate() and servePackage() ask for the answer on each request, so the change shows
        // from the next one on, without a restart.
        m_world.setUpdateAnswer(answer);
        HttpUtil::json(res, QJsonObject{{QStringLiteral("done"), true}});
    });
    server.Get("/stub/control/last-code", [this](const httplib::Request &req, httplib::Response &res) {
        if (!controlAllowed(req, res))
            return;
        // Either query parameter may be left out and is then passed as an empty string. An empty
        // result means that no code was found, and becomes a 404.
        const std::optional<QJsonObject> sent =
            m_world.lastCode(req.get_param_value("phone"), req.get_param_value("account"));
        if (sent)
            HttpUtil::json(res, *sent);
        else
            HttpUtil::error(res, 404, "no code was sent there");
    });
    server.Get("/stub/control/ballots", [this](const httplib::Request &req, httplib::Response &res) {
        if (controlAllowed(req, res))
            HttpUtil::json(res, QJsonObject{{QStringLiteral("ballots"), m_world.ballots()}});
    });
    server.Get("/stub/control/uploads", [this](const httplib::Request &req, httplib::Response &res) {
        if (!controlAllowed(req, res))
            return;
        QJsonArray list;
        for (const ServerWorld::Upload &u : m_world.uploads())
            list.append(QJsonObject{{QStringLiteral("kind"), q(u.kind)}, {QStringLiteral("file"), q(u.fileName)}});
        HttpUtil::json(res, QJsonObject{{QStringLiteral("uploads"), list}});
    });
}

void ConferenceServer::servePage(const httplib::Request &, httplib::Response &res)
{
    serveAsset("app.html", res);
}

// Answers with a loaded asset or a 404. Names are looked up in m_assets, which load() fills before
// the serving threads start, so the request opens no file.
void ConferenceServer::serveAsset(const std::string &name, httplib::Response &res)
{
    const WebAssets::Asset *asset = m_assets.find(name);
    if (!asset) {
        HttpUtil::error(res, 404, statusText(404));
        return;
    }
    // "no-cache" still allows a browser to keep a copy but makes it ask again before each use.
    res.set_header("Cache-Control", "no-cache");
    res.set_content(asset->body, asset->mimeType.c_str());
}

void ConferenceServer::serveProviderPage(const std::string &provider, const std::string &detail, httplib::Response &res)
{
    const WebAssets::Asset *page = m_assets.find("provider.html");
    if (!page) {
        HttpUtil::error(res, 404, statusText(404));
        return;
    }
    const ServerWorld::ProviderLogin login = m_world.providerLogin(provider);
    // Every value placed into the page is escaped: the provider name and detail come from the address.
    std::string html = page->body;
    // The placeholders are filled in a copy made for this request; the loaded page keeps them for
    // the next one. RESULT needs no escaping because it is one of two fixed words.
    html = replaceAll(html, "{{PROVIDER}}", HttpUtil::htmlEscape(provider));
    html = replaceAll(html, "{{DETAIL}}", HttpUtil::htmlEscape(detail));
    html = replaceAll(html, "{{RESULT}}", login.confirm ? "confirm" : "fail");
    html = replaceAll(html, "{{CODE}}", HttpUtil::htmlEscape(login.code));
    html = replaceAll(html, "{{APPID}}", HttpUtil::htmlEscape(login.appId.empty() ? "wx_corp_APPID" : login.appId));
    // The page carries a login code, so no cache may keep it; "no-cache" as for the assets would
    // still permit a stored copy.
    res.set_header("Cache-Control", "no-store");
    res.set_content(html, "text/html; charset=utf-8");
}

// Exchanges an external token for encrypted credentials: the token selects the account and the
// kind of reply, the user name and password become compact JSON, and that is encrypted with the
// configured key and IV. An unknown token is refused before the key is looked at, so 401 comes
// ahead of 503.
void ConferenceServer::serveTokenLogin(const httplib::Request &req, httplib::Response &res)
{
    ServerWorld::ExternalToken token;
    if (!m_world.externalToken(req.get_param_value("token"), token)) {
        HttpUtil::error(res, 401, "unknown token");
        return;
    }
    const std::string key = m_world.tokenLoginKey();
    const std::string iv = m_world.tokenLoginIv();
    if (key.empty()) {
        HttpUtil::error(res, 503, "no token-login key is configured (server.tokenLoginKey)");
        return;
    }
    // The failure answers a deployment can give, so the client's handling of each can be seen.
    if (token.reply == ServerWorld::TokenReply::HttpError) {
        HttpUtil::error(res, 500, "the token service failed");
        return;
    }
    // Sent without an error status, so the client meets a reply that looks successful and fails
    // only when it is parsed as JSON.
    if (token.reply == ServerWorld::TokenReply::NotJson) {
        res.set_content("token service unavailable", "text/plain");
        return;
    }
    std::string cipher;
    if (token.reply == ServerWorld::TokenReply::Undecryptable) {
        // Proper Base64, but of 30 bytes, which is not a multiple of the 16-byte AES block, so
        // decoding works and decryption has to fail.
        cipher = QByteArray("garbage that is no cipher text").toBase64().toStdString();
    } else {
        zvsim::Account account;
        if (!m_world.accountByName(token.username, account)) {
            HttpUtil::error(res, 500, "the token names no account of the scenario");
            return;
        }
        // The account's password in the form the engine receives at an account login: the client hands it to
        // the engine as it comes, without encrypting it again.
        QJsonObject credentials{{QStringLiteral("username"), q(account.username)}};
        // For NoPassword the member is left out altogether, which is a different case for the
        // client from an empty password.
        if (token.reply != ServerWorld::TokenReply::NoPassword)
            credentials.insert(QStringLiteral("password"), q(zvsim::PasswordCipher::transportForm(account.password)));
        const std::string plain = QJsonDocument(credentials).toJson(QJsonDocument::Compact).toStdString();
        // The length is tested first, so a text above the limit is never encrypted. A configured
        // key or IV that is not 16 bytes long also ends here, as encryptWithIv() refuses it.
        if (plain.size() > zvsim::PasswordCipher::kMaxText || !encryptWithIv(plain, key, iv, cipher)) {
            HttpUtil::error(res, 500, "cannot encrypt the credentials");
            return;
        }
    }
    HttpUtil::json(res, QJsonObject{{QStringLiteral("token"), q(token.token)}, {QStringLiteral("rvqmkey"), q(cipher)}});
}

// Serves the page behind an invitation link. /join/123 works for a meeting and a webinar alike and
// /webinar/123 for a webinar only, while /join/123/panelist fits the route but is refused here.
// The cases that are turned down share one 404, so the answer does not tell a wrong kind of link
// from an unknown number.
void ConferenceServer::serveMeetingLink(const httplib::Request &req, httplib::Response &res, bool https, int port)
{
    const std::string number = req.matches[2];
    const bool webinarLink = req.matches[1] == "webinar";
    const bool panelist = req.matches[3].matched;
    std::string title;
    bool webinar = false;
    const WebAssets::Asset *page = m_assets.find("meeting.html");
    // A webinar's links are for webinars only; a meeting's join link is for any meeting.
    if (!m_world.meetingForLink(number, title, webinar) || (webinarLink && !webinar) || (panelist && !webinarLink) ||
        !page) {
        HttpUtil::error(res, 404, "no such meeting");
        return;
    }
    // The client's own link (its scheme is the shipped URLProtocol) to this server, as this page was reached: over
    // https when it came that way, on our own port, never one taken from the request's Host header. A panelist's
    // link is a webinar link that signs in first (confType 7, authType 1).
    std::string launch = "quorvane://127.0.0.1:" + std::to_string(port) + "/join?confid=" + number;
    // The parts are appended in this order: for meeting 123, a panelist's link reached over HTTPS
    // ends in "confid=123&protocol=https&confType=7&authType=1".
    if (https)
        launch += "&protocol=https";
    if (panelist)
        launch += "&confType=7&authType=1";
    const char *role = panelist ? "Join as a panelist" : webinarLink ? "Join as an attendee" : "Join the meeting";
    std::string html = page->body;
    html = replaceAll(html, "{{TITLE}}", HttpUtil::htmlEscape(title));
    html = replaceAll(html, "{{NUMBER}}", HttpUtil::htmlEscape(number));
    html = replaceAll(html, "{{ROLE}}", role);
    // The link contains "&" signs, which have to be escaped in HTML just like the title does.
    html = replaceAll(html, "{{LAUNCH}}", HttpUtil::htmlEscape(launch));
    res.set_header("Cache-Control", "no-store");
    res.set_content(html, "text/html; charset=utf-8");
}

// Builds the bytes for a version on first use and keeps them; an empty entry means "not built
// yet". The same version must always give the same bytes, because serveUpdate() announces a
// checksum of what servePackage() sends later. The result is a copy, so callers can use it after
// the lock is released.
std::string ConferenceServer::package(const std::string &version)
{
    std::lock_guard<std::mutex> lock(m_packageMutex);
    std::string &bytes = m_packages[version];
    if (bytes.empty()) {
        // A stand-in package: recognisable bytes of a plausible size; its checksum and signature are real.
        const std::string line = "Quorvane " + version + " stand-in update package\n";
        // Whole lines are added until 262144 bytes are reached, so the size goes slightly over:
        // version 1.2.3 makes a line of 39 bytes, and 6722 of them give 262158.
        while (bytes.size() < 256 * 1024)
            bytes += line;
    }
    return bytes;
}

// Describes the update on offer in the way the current answer demands. Missing, Stall and the
// first request of Redirect end inside the switch; the others go on to build the JSON, where the
// faulty answers differ from a good one in a single respect.
void ConferenceServer::serveUpdate(const httplib::Request &req, httplib::Response &res, bool https, int port)
{
    const ServerWorld::UpdateAnswer answer = m_world.updateAnswer();
    switch (answer) {
    case ServerWorld::UpdateAnswer::Missing:
        HttpUtil::error(res, 404, "no update information here");
        return;
    case ServerWorld::UpdateAnswer::Stall:
        // Accepts the request and sends nothing, until the client gives up or the server stops.
        for (int i = 0; i < kStallSteps && !m_stopping; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(kStallStepMs));
        HttpUtil::error(res, 503, "stalled");
        return;
    case ServerWorld::UpdateAnswer::Redirect:
        // The prefix marks a request that has already been redirected; without this test it would
        // be redirected for ever. /update/a becomes /update/moved/a, which also matches the
        // general route and gets the real answer.
        if (req.path.rfind("/update/moved/", 0) != 0) {
            res.set_redirect("/update/moved" + req.path.substr(std::strlen("/update")), 302);
            return;
        }
        break;
    default:
        break;
    }
    const std::string version = m_world.updateVersion(answer);
    // An "older" answer lies about the version in its unsigned members; everything signed stays genuine.
    const std::string claimed = answer == ServerWorld::UpdateAnswer::Older ? "9.9.9.9" : version;
    QJsonObject body{{QStringLiteral("PLATFORM"), QStringLiteral("linux")}, {QStringLiteral("VERSION"), q(claimed)}};
    // With no update on offer, the empty DOWNLOAD_URL is the signal, and the checksum, signature
    // and statement members are left out.
    if (answer == ServerWorld::UpdateAnswer::None) {
        body.insert(QStringLiteral("DOWNLOAD_URL"), QString());
    } else {
        // Our own address, never one taken from the request's Host header.
        const std::string origin = std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
        const std::string file = "quorvane-" + version + ".deb";
        const std::string base = origin + "/update/packages/" + file;
        // For Redirect the download goes through the moved-packages route and takes one more hop,
        // while the signature address below points straight to the file.
        const std::string download =
            answer == ServerWorld::UpdateAnswer::Redirect ? origin + "/update/moved-packages/" + file : base;
        body.insert(QStringLiteral("DOWNLOAD_URL"), q(download));
        const std::string sha256 = HttpUtil::sha256Hex(package(version));
        body.insert(QStringLiteral("SHA256"), q(sha256));
        body.insert(QStringLiteral("SIGNATURE_URL"), q(base + ".sig"));
        body.insert(QStringLiteral("MANDATORY"), answer == ServerWorld::UpdateAnswer::Mandatory);
        // What the client decides on, signed together with the update signing key.
        const std::string signedSha256 = answer == ServerWorld::UpdateAnswer::BadChecksum
                                             ? HttpUtil::sha256Hex(package(version) + "other bytes")
                                             : sha256;
        // For BadChecksum only the statement carries the wrong sum. Its signature is still
        // genuine, so the mismatch shows when the signed sum is compared with the package or with
        // the SHA256 member.
        const QJsonObject statement{{QStringLiteral("NAME"), q(file)},
                                    {QStringLiteral("SHA256"), q(signedSha256)},
                                    {QStringLiteral("VERSION"), q(version)}};
        // The text that is signed is sent unchanged as STATEMENT. Building the JSON a second time
        // could change its bytes, and the signature would no longer match.
        const std::string statementText = QJsonDocument(statement).toJson(QJsonDocument::Compact).toStdString();
        std::string signature, why;
        if (!m_tls.sign(statementText, signature, &why)) {
            HttpUtil::error(res, 500, why);
            return;
        }
        body.insert(QStringLiteral("STATEMENT"), q(statementText));
        // The signature is binary and JSON holds only text, hence the Base64; the .sig file of a
        // package is sent as raw bytes.
        body.insert(QStringLiteral("STATEMENT_SIGNATURE"),
                    QString::fromLatin1(QByteArray::fromStdString(signature).toBase64()));
    }
    HttpUtil::json(res, body);
}

// Serves the package on offer, its checksum or its signature, depending on the ending.
// "quorvane-1.2.3.deb.sig" splits into the version 1.2.3 and the ending ".sig"; a plain ".deb"
// leaves the second group empty.
void ConferenceServer::servePackage(const std::string &file, httplib::Response &res)
{
    static const std::regex kName(R"(quorvane-([0-9A-Za-z.]+)\.deb(\.sha256|\.sig)?)");
    std::smatch match;
    const ServerWorld::UpdateAnswer answer = m_world.updateAnswer();
    const std::string offered = m_world.updateVersion(answer);
    // match[1] is filled by regex_match(), so the comparison has to come after it. Only the
    // version on offer exists; the address of another one gives 404.
    if (answer == ServerWorld::UpdateAnswer::None || !std::regex_match(file, match, kName) || match[1] != offered) {
        HttpUtil::error(res, 404, "no such package");
        return;
    }
    const std::string bytes = package(offered);
    if (match[2] == ".sha256") {
        // The layout sha256sum uses: the sum, two spaces, the file name.
        res.set_content(HttpUtil::sha256Hex(bytes) + "  quorvane-" + offered + ".deb\n", "text/plain");
    } else if (match[2] == ".sig") {
        std::string signature, why;
        // A signature that is real but of other bytes: what a tampered package looks like to the client.
        const std::string signedBytes = answer == ServerWorld::UpdateAnswer::BadSignature ? bytes + "tampered" : bytes;
        // Signed anew for each request over the bytes themselves, not over their checksum text.
        if (!m_tls.sign(signedBytes, signature, &why)) {
            HttpUtil::error(res, 500, why);
            return;
        }
        res.set_content(signature, "application/octet-stream");
    } else if (answer == ServerWorld::UpdateAnswer::Slow) {
        // In pieces with pauses, with its length announced, so a client sees progress and can cancel.
        res.set_content_provider(bytes.size(), "application/vnd.debian.binary-package",
                                 [this, bytes](size_t offset, size_t length, httplib::DataSink &sink) {
                                     // This runs after the handler has returned, so it holds its
                                     // own copy of the bytes. The library calls it again with the
                                     // remaining range until the announced size is sent; returning
                                     // false breaks the transfer off.
                                     if (m_stopping)
                                         return false;
                                     std::this_thread::sleep_for(std::chrono::milliseconds(kSlowPauseMs));
                                     // The last piece is shorter whenever less than 16 KiB
                                     // remains; taking the full size there would read past the
                                     // end.
                                     const size_t n = std::min(length, kSlowPiece);
                                     return sink.write(bytes.data() + offset, n);
                                 });
    } else {
        res.set_content(bytes, "application/vnd.debian.binary-package");
    }
}

// Stores one upload as two files, the content and a JSON description beside it, and then adds it
// to the world's list. The kind comes from the route and goes into the stored name.
void ConferenceServer::storeUpload(const std::string &kind, const httplib::Request &req, httplib::Response &res)
{
    if (!req.is_multipart_form_data()) {
        HttpUtil::error(res, 400, "send the upload as multipart/form-data with a part named file");
        return;
    }
    auto file = req.files.find("file");
    if (file == req.files.end() || file->second.content.empty()) {
        HttpUtil::error(res, 400, "the part named file is missing or empty");
        return;
    }
    const std::string folder = m_world.uploadFolder();
    // Checked on every upload, so a folder that was removed while the server runs is made again.
    if (folder.empty() || !ensurePrivateFolder(q(folder))) {
        HttpUtil::error(res, 503, "no upload folder is configured (uploadFolder)");
        return;
    }
    // The stored name is the server's own; the sender's name only hints at the kind of file.
    const std::string name = m_world.nextUploadName(kind, uploadExtension(file->second.filename));
    const QDir dir(q(folder));
    // What the sender wrote, the original file name included, goes into the description only. The
    // size is stored as a double because that is how JSON numbers are held here; it is exact up to
    // 2^53.
    const QJsonObject meta{{QStringLiteral("kind"), q(kind)},
                           {QStringLiteral("content"), q(field(req, "content"))},
                           {QStringLiteral("contacts"), q(field(req, "contacts"))},
                           {QStringLiteral("version"), q(field(req, "version"))},
                           {QStringLiteral("senderFileName"), q(file->second.filename)},
                           {QStringLiteral("bytes"), static_cast<double>(file->second.content.size())}};
    // The description is written only once the content is stored, so there is none for an upload
    // whose content failed.
    if (!writeNewFile(dir.filePath(q(name)), file->second.content) ||
        !writeNewFile(dir.filePath(q(name + ".json")),
                      QJsonDocument(meta).toJson(QJsonDocument::Indented).toStdString())) {
        HttpUtil::error(res, 500, "cannot store the upload");
        return;
    }
    // Noted after both files are written, so the control interface lists only uploads that are
    // complete on disk.
    m_world.noteUpload(ServerWorld::Upload{kind, name});
    HttpUtil::json(res, QJsonObject{{QStringLiteral("stored"), q(name)}});
}

} // namespace qvserver
