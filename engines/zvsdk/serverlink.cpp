/*
 * Keeps microphone states in step with the conference server, in both directions. One thread runs
 * rounds: followPage reads the page's actions, then sendReports posts what is queued. reportMic
 * and setHost only edit the queue, and m_mutex is released during HTTP requests, so callers do not
 * wait for the network. m_reported holds what the server is known to have; a state equal to it is
 * not sent. The mute callback runs with m_mutex held, so it must not call back into the link on
 * the same thread.
 */
#include "engines/zvsdk/serverlink.h"

#include <httplib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtGlobal>

#include <regex>
#include <vector>

namespace zvsim {

namespace {
// The longest sleep between two rounds; a new report or the destructor cuts it short.
constexpr int kPeriodMs = 500;
constexpr int kTimeoutMs = 1000; // loopback: the server answers at once or not at all

// Percent-encoding keeps a character such as & from splitting the query: "a&b" is sent as "a%26b".
std::string encoded(const std::string &text)
{
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}

// An answer that asking again would only repeat: the request or the account's right to it was refused, or the
// meeting or participant is unknown to the server.
bool refusal(int status)
{
    // A 404 is final, while a 503 is not and leads to another try.
    return status >= 400 && status < 500;
}

// Group 1 is the scheme, host and port; a path is accepted but left out of the group. A query or
// fragment makes the match fail, because regex_match must cover the whole text.
const std::regex &originPattern()
{
    static const std::regex kOrigin(R"((http://[^/?#]+)(/[^?#]*)?)");
    return kOrigin;
}
} // namespace

bool ServerLink::usableAddress(const std::string &pagePrefix)
{
    return std::regex_match(pagePrefix, originPattern());
}

ServerLink::ServerLink(const std::string &pagePrefix, const std::string &token, const std::string &number, bool host,
                       std::set<uint64_t> ownDevices, MuteFromPage onMute)
    : m_token(token),
      m_number(number),
      m_onMute(std::move(onMute)),
      m_host(host),
      m_own(std::move(ownDevices))
{
    std::smatch match;
    // Without a match m_origin stays empty and the thread ends before its first request.
    if (std::regex_match(pagePrefix, match, originPattern()))
        m_origin = match[1].str();
    // Started last, because run reads m_origin without the lock and needs the other members in
    // place.
    m_thread = std::thread([this] { run(); });
}

ServerLink::~ServerLink()
{
    {
        // Setting the flag under the mutex keeps the thread from missing it between testing its
        // wait condition and falling asleep.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ServerLink::setHost(bool host)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_host = host;
    // Losing the host role drops queued reports for other people's microphones; those of the
    // user's own devices stay.
    for (auto it = m_pending.begin(); it != m_pending.end();)
        it = mayReportLocked(it->first) ? std::next(it) : m_pending.erase(it);
}

// The caller holds m_mutex. A refusal outweighs both the host role and ownership.
bool ServerLink::mayReportLocked(uint64_t deviceId) const
{
    return !m_refused.count(deviceId) && (m_host || m_own.count(deviceId));
}

void ServerLink::reportMic(uint64_t deviceId, bool muted)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!mayReportLocked(deviceId)) {
        m_pending.erase(deviceId);
        return;
    }
    // A change undone before it was sent cancels itself: with false told and true queued, a new
    // false empties the entry and nothing is posted.
    auto told = m_reported.find(deviceId);
    if (told != m_reported.end() && told->second == muted)
        m_pending.erase(deviceId);
    else
        m_pending[deviceId] = muted;
    m_newReport = true;
    m_wake.notify_all();
}

void ServerLink::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop && !m_origin.empty()) {
        // Cleared before the round's requests, so a report arriving while they run makes the wait
        // below return at once.
        m_newReport = false;
        lock.unlock();
        // The page's past first, so that none of it is taken for a new mute; then what the meeting has.
        const Answer page = followPage();
        // If the actions could not be read, the reports stay queued for a later round.
        if (page == Answer::Taken)
            sendReports();
        lock.lock();
        if (page == Answer::Refused)
            break; // asking again gets the same answer
        m_wake.wait_for(lock, std::chrono::milliseconds(kPeriodMs), [this] { return m_stop || m_newReport; });
    }
}

ServerLink::Answer ServerLink::followPage()
{
    httplib::Client client(m_origin);
    // The second argument is in microseconds: 1000 * 1000 gives one second.
    client.set_connection_timeout(0, kTimeoutMs * 1000);
    client.set_read_timeout(0, kTimeoutMs * 1000);
    const httplib::Result result =
        client.Get("/stub/api/conference/actions?token=" + encoded(m_token) + "&number=" + encoded(m_number));
    if (result && refusal(result->status)) {
        qWarning("The conference server refused the record of meeting %s (HTTP %d): the page's mutes are not "
                 "followed and no microphone is told in this call",
                 m_number.c_str(), result->status);
        return Answer::Refused;
    }
    if (!result || result->status != 200)
        return Answer::None;
    // A body that is not the expected JSON yields an empty array and still counts as Taken.
    const QJsonArray actions = QJsonDocument::fromJson(QByteArray::fromStdString(result->body))
                                   .object()
                                   .value(QLatin1String("actions"))
                                   .toArray();
    std::vector<std::pair<uint64_t, bool>> mutes;
    // Starting at 0 lifts m_lastSerial from -1 on the first reading, even for an empty list. If
    // that reading holds serials 1 to 7, none is replayed and 7 is stored; a later 8 is then acted
    // on.
    int last = 0;
    for (const QJsonValue &value : actions) {
        const QJsonObject action = value.toObject();
        const int serial = action.value(QLatin1String("serial")).toInt();
        last = std::max(last, serial);
        if (m_lastSerial >= 0 && serial > m_lastSerial &&
            action.value(QLatin1String("do")).toString() == QLatin1String("mute"))
            mutes.emplace_back(static_cast<uint64_t>(action.value(QLatin1String("deviceId")).toDouble()),
                               action.value(QLatin1String("muted")).toBool());
    }
    // Held through the callbacks: the destructor needs this mutex to set m_stop, so it either
    // waits for them or stops the loop before the next one.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lastSerial = std::max(m_lastSerial, last);
    for (const auto &mute : mutes) {
        if (m_stop)
            break;
        // The server has it already: the meeting's change needs no report back.
        m_reported[mute.first] = mute.second;
        m_onMute(mute.first, mute.second);
    }
    return Answer::Taken;
}

void ServerLink::sendReports()
{
    std::map<uint64_t, bool> pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Taking the whole queue at once lets the requests run unlocked, while newer states
        // collect in the emptied m_pending.
        pending.swap(m_pending);
    }
    if (pending.empty())
        return;
    httplib::Client client(m_origin);
    client.set_connection_timeout(0, kTimeoutMs * 1000);
    client.set_read_timeout(0, kTimeoutMs * 1000);
    for (const auto &mic : pending) {
        {
            // The host's role may have gone since it was queued.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!mayReportLocked(mic.first))
                continue;
        }
        const QJsonObject body{{QStringLiteral("number"), QString::fromStdString(m_number)},
                               {QStringLiteral("deviceId"), static_cast<double>(mic.first)},
                               {QStringLiteral("muted"), mic.second}};
        const httplib::Result result =
            client.Post("/stub/api/conference/mic?token=" + encoded(m_token),
                        QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(), "application/json");
        const bool refused = result && refusal(result->status);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (result && result->status == 200) {
                m_reported[mic.first] = mic.second;
            } else if (refused) {
                m_refused.insert(mic.first);
                // Also drops a newer state queued during the request, since this microphone is no
                // longer told.
                m_pending.erase(mic.first);
            } else if (!m_pending.count(mic.first)) {
                // Reached for a time-out or another status such as 500. A newer state queued
                // meanwhile is kept in place of this older one.
                m_pending[mic.first] = mic.second; // told again on the next round
            }
        }
        if (refused)
            qWarning("The conference server refused the microphone of participant %llu in meeting %s (HTTP %d): "
                     "it is not told again in this call",
                     static_cast<unsigned long long>(mic.first), m_number.c_str(), result->status);
    }
}

} // namespace zvsim
