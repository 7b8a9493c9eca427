/*
 * Asks a server over HTTP to send a verification code, either to a phone number or to one of an
 * account's numbers. Both public calls only build their JSON body and hand it to post(), which
 * makes one blocking request and reduces whatever happens to Sent, Refused or NoAnswer.
 */
#include "engines/zvsdk/coderequest.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace zvsim {

namespace {
CodeRequest::Outcome post(const std::string &host, unsigned int port, const QJsonObject &body, int timeoutMs)
{
    if (host.empty() || port == 0 || port > 65535)
        return CodeRequest::Outcome::NoAnswer;
    // An IPv6 address may come in brackets, as a link writes it.
    std::string address = host;
    if (address.size() > 2 && address.front() == '[' && address.back() == ']')
        address = address.substr(1, address.size() - 2);
    httplib::Client client(address, static_cast<int>(port));
    // The milliseconds are split for httplib: 2500 becomes 2 s and 500000 µs. Connecting, reading
    // and writing get this time separately, so the whole call can outlast timeoutMs.
    const time_t seconds = timeoutMs / 1000;
    const time_t micros = (timeoutMs % 1000) * 1000;
    client.set_connection_timeout(seconds, micros);
    client.set_read_timeout(seconds, micros);
    client.set_write_timeout(seconds, micros);
    const httplib::Result result = client.Post(
        "/stub/api/sms-code", QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
    // No HTTP response at all, such as a refused connection or a timeout.
    if (!result)
        return CodeRequest::Outcome::NoAnswer;
    return result->status == 200 ? CodeRequest::Outcome::Sent : CodeRequest::Outcome::Refused;
}
} // namespace

CodeRequest::Outcome CodeRequest::forPhone(const std::string &host, unsigned int port, const std::string &phone,
                                           int timeoutMs)
{
    return post(host, port, QJsonObject{{QStringLiteral("phone"), QString::fromStdString(phone)}}, timeoutMs);
}

CodeRequest::Outcome CodeRequest::forSecondFactor(const std::string &host, unsigned int port,
                                                  const std::string &username, int index, int timeoutMs)
{
    return post(
        host, port,
        QJsonObject{{QStringLiteral("account"), QString::fromStdString(username)}, {QStringLiteral("index"), index}},
        timeoutMs);
}

} // namespace zvsim
