#include "engines/zvsdk/zvsdkfeedbackupload.h"

#include <httplib.h>

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <fstream>
#include <iterator>
#include <regex>

namespace zvsim {

namespace {
constexpr int kTimeoutSeconds = 10;
constexpr size_t kMaxPackageBytes = 256u * 1024 * 1024;
} // namespace

namespace {

// The system's default trust locations and, when there is one, every certificate of the root CA file. Without a
// usable file the system's store alone decides, as for the client's own connections.
X509_STORE *trustStore(const std::string &rootCaPath)
{
    X509_STORE *store = X509_STORE_new();
    if (!store)
        return nullptr;
    X509_STORE_set_default_paths(store);
    if (!rootCaPath.empty() && X509_STORE_load_locations(store, rootCaPath.c_str(), nullptr) != 1)
        ERR_clear_error(); // a missing file leaves its error queued for the thread's next TLS call

    return store;
}

} // namespace

bool isFeedbackServerAddress(const std::string &address)
{
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void uploadFeedbackPackage(const FeedbackUpload &upload, const std::function<void(int)> &report)
{
    static const std::regex kAddress(R"((https?://[^/?#]+)([^?#]*)(\?[^#]*)?)");
    std::smatch match;
    if (!std::regex_match(upload.address, match, kAddress)) {
        report(-1);
        return;
    }
    std::ifstream in(upload.filePath, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        report(-1);
        return;
    }
    if (bytes.size() > kMaxPackageBytes) {
        report(-2);
        return;
    }
    report(0);
    httplib::Client client(match[1].str());
    client.enable_server_certificate_verification(true);
    if (upload.address.rfind("https://", 0) == 0) {
        // The system's store plus the deployment's CA: a CA file given to the library alone would replace the
        // system's store. The client takes the store over.
        X509_STORE *store = trustStore(upload.rootCaPath);
        if (!store) {
            report(-1);
            return;
        }
        client.set_ca_cert_store(store);
    }
    client.set_connection_timeout(kTimeoutSeconds, 0);
    client.set_read_timeout(kTimeoutSeconds, 0);
    client.set_write_timeout(kTimeoutSeconds, 0);
    const size_t slash = upload.filePath.find_last_of('/');
    const std::string name = slash == std::string::npos ? upload.filePath : upload.filePath.substr(slash + 1);
    const httplib::MultipartFormDataItems items = {
        {"content", upload.content, "", ""},
        {"contacts", upload.contacts, "", ""},
        {"version", upload.version, "", ""},
        {"file", bytes, name, "application/zip"},
    };
    std::string path = match[2].str().empty() ? "/" : match[2].str();
    path += match[3].str();
    const httplib::Result result = client.Post(path, items);
    if (!result) {
        report(-1);
        return;
    }
    report(result->status >= 400 ? -2 : 100);
}

} // namespace zvsim
