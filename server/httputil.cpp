/*
 * Gives the server's handlers their common pieces: escaping text for pages, writing JSON answers,
 * reading JSON bodies, comparing secrets and hashing. Error answers go out through the JSON
 * writer, and the body reader sends its own 400, so a handler that gets false from it should just
 * return.
 */
#include "server/httputil.h"

#include <httplib.h>

#include <QJsonDocument>

#include <openssl/crypto.h>
#include <openssl/sha.h>

namespace qvserver {

std::string HttpUtil::htmlEscape(const std::string &text)
{
    std::string out;
    out.reserve(text.size());
    // Each input character is looked at once, so the ampersands added here are not escaped again.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void HttpUtil::json(httplib::Response &res, const QJsonObject &body, int status)
{
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

void HttpUtil::error(httplib::Response &res, int status, const std::string &message)
{
    json(res, QJsonObject{{QStringLiteral("error"), QString::fromStdString(message)}}, status);
}

bool HttpUtil::jsonBody(const httplib::Request &req, httplib::Response &res, QJsonObject &out)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &parseError);
    // Valid JSON of another kind, such as an array, is refused like a syntax error, and out stays
    // untouched.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        error(res, 400, "the request body must be a JSON object");
        return false;
    }
    out = doc.object();
    return true;
}

bool HttpUtil::sameSecret(const std::string &a, const std::string &b)
{
    // CRYPTO_memcmp reads the same count from both buffers, so the sizes must be equal first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string HttpUtil::sha256Hex(const std::string &data)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(data.data()), data.size(), digest);
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        // High half first: byte 0xAF gives "af".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

} // namespace qvserver
