#pragma once

#include <QJsonObject>

#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace qvserver {

// Small helpers shared by the server's handlers.
class HttpUtil
{
public:
    // Text made safe for HTML element content and quoted attribute values.
    static std::string htmlEscape(const std::string &text);
    static void json(httplib::Response &res, const QJsonObject &body, int status = 200);
    // A JSON error body with a message a person can read: {"error": message}.
    static void error(httplib::Response &res, int status, const std::string &message);
    // The request body as a JSON object; false (and a 400 answer) for anything else.
    static bool jsonBody(const httplib::Request &req, httplib::Response &res, QJsonObject &out);
    // Compares secrets in time that does not depend on where they differ.
    static bool sameSecret(const std::string &a, const std::string &b);
    static std::string sha256Hex(const std::string &data);
};

} // namespace qvserver
