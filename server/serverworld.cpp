/*
 * Holds the server's state behind one mutex: the scenario parsed from JSON, and beside it tokens,
 * contacts, votes, sign-in and update answers, sent codes and uploads. loadText fills it, then the
 * public methods answer from it by copying results out, so callers keep no pointers into it after
 * the lock is released. The mutex is not recursive: findByToken and the methods ending in Locked
 * expect it to be held already. Microphone changes and meeting actions are kept in maps keyed by
 * meeting number and laid over the scenario when a conference is read.
 */
#include "server/serverworld.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <regex>

namespace qvserver {

namespace {

// Reads a member as text whether the JSON holds a string or a number, so 123 and "123" give the
// same result. A number loses its fraction. A missing member, null, a boolean, an array or an
// object gives the fallback.
std::string text(const QJsonObject &o, const char *key, const std::string &fallback = std::string())
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString().toStdString();
    if (v.isDouble())
        return QString::number(static_cast<qint64>(v.toDouble())).toStdString();
    return fallback;
}

// Ids may be written as a number or as text; text is parsed as a full 64-bit integer, so large ids
// keep every digit. A missing member or text that is not a number gives 0, which the lookups by
// user id treat as no match.
uint64_t number(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble())
        return static_cast<uint64_t>(v.toDouble());
    return v.toString().toULongLong();
}

QString q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Ids above 2^53 do not survive a JSON number; the pages get them as text as well.
QJsonValue idValue(uint64_t id)
{
    // 2^53 - 1 still goes out as a number, while 2^53 itself becomes the string
    // "9007199254740992".
    return id < (uint64_t(1) << 53) ? QJsonValue(static_cast<double>(id)) : QJsonValue(QString::number(id));
}

// Words must match exactly, including case. Unknown text leaves out as it was and returns false,
// on which loadText refuses the scenario.
bool parseReply(const std::string &text, ServerWorld::TokenReply &out)
{
    static const std::pair<const char *, ServerWorld::TokenReply> kReplies[] = {
        {"", ServerWorld::TokenReply::Credentials},
        {"credentials", ServerWorld::TokenReply::Credentials},
        {"httpError", ServerWorld::TokenReply::HttpError},
        {"notJson", ServerWorld::TokenReply::NotJson},
        {"undecryptable", ServerWorld::TokenReply::Undecryptable},
        {"noPassword", ServerWorld::TokenReply::NoPassword},
    };
    for (const auto &r : kReplies)
        if (text == r.first) {
            out = r.second;
            return true;
        }
    return false;
}

} // namespace

bool ServerWorld::loadFile(const std::string &path, std::string *error)
{
    QFile file(q(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    return loadText(file.readAll().toStdString(), error);
}

bool ServerWorld::loadText(const std::string &json, std::string *error)
{
    zvsim::Scenario scenario;
    // Parsed into a local object before the lock is taken, so text the scenario parser rejects
    // leaves the present state untouched and holds up no other thread.
    if (!zvsim::Scenario::parse(json, scenario, error))
        return false;
    // The text is parsed a second time because the attendees and the "server" section are read
    // straight from the JSON. Missing or wrongly typed members turn into empty objects and arrays,
    // which makes each section optional.
    const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
    const QJsonObject server = root.value(QLatin1String("server")).toObject();
    auto fail = [error](const std::string &why) {
        if (error)
            *error = why;
        return false;
    };

    std::lock_guard<std::mutex> lock(m_mutex);
    m_scenario = std::move(scenario);
    m_tokens.clear();
    // The index leads from token to username, not to an account pointer, so it does not depend on
    // where the accounts lie in memory. Accounts without a token get no entry, and a token listed
    // twice belongs to the later account.
    for (const zvsim::Account &a : m_scenario.accounts) {
        const std::string token = a.field("token");
        if (!token.empty())
            m_tokens[token] = a.username;
    }
    m_attendees.clear();
    // Attendees are gathered by meeting number, so two entries with the same number add to one
    // list. listedLocked searches these lists.
    for (const QJsonValue &m : root.value(QLatin1String("meetings")).toArray()) {
        const QJsonObject mo = m.toObject();
        for (const QJsonValue &name : mo.value(QLatin1String("attendees")).toArray())
            m_attendees[text(mo, "number")].push_back(name.toString().toStdString());
    }

    m_tokenLoginKey = text(server, "tokenLoginKey");
    m_tokenLoginIv = text(server, "tokenLoginIv");
    // Either both are left out or both have 16 bytes; giving just one is refused. size() counts
    // UTF-8 bytes, so a character outside ASCII counts more than once.
    if ((!m_tokenLoginKey.empty() || !m_tokenLoginIv.empty()) &&
        (m_tokenLoginKey.size() != 16 || m_tokenLoginIv.size() != 16))
        return fail("server.tokenLoginKey and server.tokenLoginIv must be 16 characters each");
    m_externalTokens.clear();
    for (const QJsonValue &t : server.value(QLatin1String("externalTokens")).toArray()) {
        const QJsonObject to = t.toObject();
        // The reply set here is only a starting value: parseReply overwrites it, or the load
        // fails.
        ExternalToken et{text(to, "token"), text(to, "username"), TokenReply::Credentials};
        if (et.token.empty() || !parseReply(text(to, "reply"), et.reply))
            return fail("server.externalTokens: each needs a token, and reply is one of credentials, httpError, "
                        "notJson, undecryptable, noPassword");
        m_externalTokens.push_back(et);
    }

    // Whether a list was given is kept apart from what it holds. An empty "contacts" array means
    // that nobody has contacts, while leaving it out makes contactsOf offer the other accounts.
    m_contactsGiven = server.contains(QLatin1String("contacts"));
    m_contacts.clear();
    for (const QJsonValue &c : server.value(QLatin1String("contacts")).toArray()) {
        const QJsonObject co = c.toObject();
        m_contacts.push_back(
            Contact{number(co, "userId"), text(co, "displayName"), text(co, "dept"), text(co, "email")});
    }
    m_votes.clear();
    for (const QJsonValue &v : server.value(QLatin1String("votes")).toArray()) {
        const QJsonObject vo = v.toObject();
        // "multiple" is false when absent, and castVote then wants exactly one choice.
        Vote vote{text(vo, "id"), text(vo, "title"), {}, vo.value(QLatin1String("multiple")).toBool()};
        for (const QJsonValue &o : vo.value(QLatin1String("options")).toArray())
            vote.options.push_back(o.toString().toStdString());
        if (vote.id.empty() || vote.options.empty())
            return fail("server.votes: each needs an id and options");
        m_votes.push_back(vote);
    }
    m_providers.clear();
    const QJsonObject logins = server.value(QLatin1String("webLogin")).toObject();
    for (auto it = logins.begin(); it != logins.end(); ++it) {
        const QJsonObject lo = it.value().toObject();
        // Any result but "fail" counts as success, and so does a missing one, which reads as
        // "confirm".
        m_providers[it.key().toStdString()] =
            ProviderLogin{text(lo, "result", "confirm") != "fail", text(lo, "code"), text(lo, "appid")};
    }
    m_titles.clear();
    const QJsonObject titles = server.value(QLatin1String("pageTitles")).toObject();
    for (auto it = titles.begin(); it != titles.end(); ++it)
        m_titles[it.key().toStdString()] = it.value().toString().toStdString();
    const QJsonObject update = server.value(QLatin1String("update")).toObject();
    // A scenario that names no answer gets "none", so loading it also resets an answer set earlier
    // through setUpdateAnswer.
    if (!parseUpdateAnswer(text(update, "answer", "none"), m_update))
        return fail("server.update.answer must be " + std::string(ServerWorld::kUpdateAnswers));
    // The present value serves as the fallback, so a version the scenario does not name stays as
    // it is.
    m_newerVersion = text(update, "newer", m_newerVersion);
    m_mandatoryVersion = text(update, "mandatory", m_mandatoryVersion);
    m_olderVersion = text(update, "older", m_olderVersion);
    const QJsonValue maxBody = server.value(QLatin1String("maxBodyBytes"));
    // Values below the minimum are ignored, not raised to it: 1023 leaves the old limit in place,
    // 1024 is taken. The test runs on the double, so a negative number is never cast to size_t.
    if (maxBody.isDouble() && maxBody.toDouble() >= 1024)
        m_maxBodyBytes = static_cast<size_t>(maxBody.toDouble());
    const QJsonValue headDeadline = server.value(QLatin1String("headDeadlineMs"));
    if (headDeadline.isDouble() && headDeadline.toDouble() >= 100 && headDeadline.toDouble() <= 600000)
        m_headDeadlineMs = headDeadline.toInt();
    const QJsonValue perPeer = server.value(QLatin1String("maxConnectionsPerPeer"));
    if (perPeer.isDouble() && perPeer.toDouble() >= 1 && perPeer.toDouble() <= 1000)
        m_maxConnectionsPerPeer = static_cast<size_t>(perPeer.toInt());
    return true;
}

// Needs m_mutex held. The pointer leads into m_scenario, so it must not be used after the lock is
// released; account copies the record for that reason. An unknown token gives null.
const zvsim::Account *ServerWorld::findByToken(const std::string &token) const
{
    auto it = m_tokens.find(token);
    return it == m_tokens.end() ? nullptr : m_scenario.findAccount(it->second);
}

ServerWorld::TokenState ServerWorld::account(const std::string &token, zvsim::Account &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Account *a = token.empty() ? nullptr : findByToken(token);
    if (!a)
        return TokenState::Unknown;
    // Expiry is tested only once the token is known to belong to an account, so a token that was
    // expired but never issued reports Unknown. out is written for Valid alone.
    if (m_expired.count(token))
        return TokenState::Expired;
    out = *a;
    return TokenState::Valid;
}

bool ServerWorld::accountById(uint64_t userId, zvsim::Account &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Id 0 never matches, even if an account carries it, so a missing id that was read as 0 cannot
    // pick somebody.
    for (const zvsim::Account &a : m_scenario.accounts)
        if (a.userId == userId && userId != 0) {
            out = a;
            return true;
        }
    return false;
}

bool ServerWorld::accountByName(const std::string &username, zvsim::Account &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Account *a = m_scenario.findAccount(username);
    if (a)
        out = *a;
    return a != nullptr;
}

void ServerWorld::expireToken(const std::string &token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The token stays in m_tokens, which is how account can tell an expired token from an unknown
    // one. issueToken removes the mark again.
    m_expired.insert(token);
}

bool ServerWorld::issueToken(const std::string &username, const std::string &token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only a username of the scenario can be given a token. A token that already belongs to
    // somebody moves to the new user, while the user's earlier tokens stay as they are.
    if (token.empty() || !m_scenario.findAccount(username))
        return false;
    m_tokens[token] = username;
    m_expired.erase(token);
    return true;
}

// Merges the given keys into the account and leaves its other keys alone; false means there is no
// such user. The change is made in the loaded scenario itself, so the next successful parse in
// loadText replaces it.
bool ServerWorld::setUserFlags(const std::string &username, const QJsonObject &profile, const QJsonObject &features)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (zvsim::Account &a : m_scenario.accounts) {
        if (a.username != username)
            continue;
        for (auto it = profile.begin(); it != profile.end(); ++it) {
            const QJsonValue v = it.value();
            // Profile values are stored as text: true becomes "true", 3.7 becomes "3", and null
            // becomes an empty string.
            a.profile[it.key().toStdString()] = v.isBool() ? (v.toBool() ? "true" : "false")
                                                : v.isDouble()
                                                    ? QString::number(static_cast<qint64>(v.toDouble())).toStdString()
                                                    : v.toString().toStdString();
        }
        // Features are plain booleans, so a value that is not a JSON boolean is stored as false.
        for (auto it = features.begin(); it != features.end(); ++it)
            a.features[it.key().toStdString()] = it.value().toBool();
        return true;
    }
    return false;
}

// Takes no lock and reads only the account passed in, so callers should hand it a copy, such as
// the one account fills, and not a pointer into the scenario.
QJsonObject ServerWorld::userRecord(const zvsim::Account &a) const
{
    QJsonObject features;
    for (const auto &f : a.features)
        features.insert(q(f.first), f.second);
    return QJsonObject{
        {QStringLiteral("userId"), idValue(a.userId)},
        {QStringLiteral("username"), q(a.username)},
        {QStringLiteral("displayName"), q(a.displayName.empty() ? a.username : a.displayName)},
        {QStringLiteral("org"), q(a.field("org"))},
        {QStringLiteral("dept"), q(a.field("dept"))},
        {QStringLiteral("email"), q(a.field("email"))},
        {QStringLiteral("role"), q(a.field("role", "USER"))},
        {QStringLiteral("velkinVersion"), q(a.field("velkinVersion"))},
        {QStringLiteral("picture"), QStringLiteral("/stub/avatar/%1.jpg").arg(a.userId)},
        {QStringLiteral("features"), features},
    };
}

bool ServerWorld::externalToken(const std::string &token, ExternalToken &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Searches the scenario's external tokens and not m_tokens, so a token found here need not be
    // known to account. The first entry wins if a token is listed twice.
    for (const ExternalToken &t : m_externalTokens)
        if (t.token == token) {
            out = t;
            return true;
        }
    return false;
}

std::string ServerWorld::tokenLoginKey() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tokenLoginKey;
}

std::string ServerWorld::tokenLoginIv() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tokenLoginIv;
}

QJsonArray ServerWorld::meetingsOf(const zvsim::Account &a) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray list;
    for (const zvsim::Meeting &m : m_scenario.meetings) {
        if (!listedLocked(m, a))
            continue;
        // The host is shown by display name, then by username, and by the meeting's own host text
        // when no account has that name.
        const zvsim::Account *host = m_scenario.findAccount(m.host);
        list.append(QJsonObject{
            {QStringLiteral("number"), q(m.number)},
            {QStringLiteral("alias"), q(m.alias)},
            {QStringLiteral("title"), q(m.title.empty() ? m.number : m.title)},
            {QStringLiteral("host"),
             q(host ? (host->displayName.empty() ? host->username : host->displayName) : m.host)},
            {QStringLiteral("isHost"), m.host == a.username},
            {QStringLiteral("hasPassword"), !m.password.empty()},
            {QStringLiteral("webinar"), m.webinar},
            {QStringLiteral("waitingRoom"), m.waitingRoom},
            {QStringLiteral("started"), m.started},
        });
    }
    return list;
}

QJsonArray ServerWorld::contactsOf(const zvsim::Account &a) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray list;
    auto add = [&list](uint64_t id, const std::string &name, const std::string &dept, const std::string &email) {
        list.append(QJsonObject{{QStringLiteral("userId"), idValue(id)},
                                {QStringLiteral("displayName"), q(name)},
                                {QStringLiteral("dept"), q(dept)},
                                {QStringLiteral("email"), q(email)},
                                {QStringLiteral("picture"), QStringLiteral("/stub/avatar/%1.jpg").arg(id)}});
    };
    // The user is left out of the list by id here but by username below, since a Contact has no
    // username.
    if (m_contactsGiven) {
        for (const Contact &c : m_contacts)
            if (c.userId != a.userId)
                add(c.userId, c.displayName, c.dept, c.email);
        return list;
    }
    // Without a list of its own, everyone else in the scenario is a contact.
    for (const zvsim::Account &other : m_scenario.accounts)
        if (other.username != a.username && other.userId != 0)
            add(other.userId, other.displayName.empty() ? other.username : other.displayName, other.field("dept"),
                other.field("email"));
    return list;
}

bool ServerWorld::contactName(uint64_t userId, std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Looks only at the scenario's own contact list. When contactsOf falls back on the accounts,
    // their names are not found here, but accountById can find them.
    for (const Contact &c : m_contacts)
        if (c.userId == userId && userId != 0) {
            name = c.displayName;
            return true;
        }
    return false;
}

bool ServerWorld::meetingForLink(const std::string &number, std::string &title, bool &webinar) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Meeting *m = m_scenario.findMeeting(number, 1);
    if (!m)
        return false;
    title = m->title.empty() ? m->number : m->title;
    webinar = m->webinar;
    return true;
}

// Takes the middle part of a conference id: "conf-123-45" gives "123". regex_match wants the whole
// text to fit, and text that does not is returned unchanged, so a plain meeting number may be
// passed too. It touches no member state and so can be called with or without the lock.
std::string ServerWorld::meetingNumberFromConfId(const std::string &confId)
{
    static const std::regex kConfId("conf-([0-9A-Za-z]+)-[0-9]+");
    std::smatch match;
    return std::regex_match(confId, match, kConfId) ? match[1].str() : confId;
}

bool ServerWorld::listedLocked(const zvsim::Meeting &meeting, const zvsim::Account &a) const
{
    // Must come first: an account without a name would otherwise count as host of a meeting whose
    // host is empty.
    if (a.username.empty())
        return false;
    if (meeting.host == a.username)
        return true;
    auto it = m_attendees.find(meeting.number);
    return it != m_attendees.end() && std::find(it->second.begin(), it->second.end(), a.username) != it->second.end();
}

// Reading is open to the host, the listed attendees and the participants. NoMeeting is kept apart
// from Refused so that the caller can answer the two differently.
ServerWorld::Access ServerWorld::mayRead(const zvsim::Account &a, const std::string &number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Meeting *m = m_scenario.findMeeting(number, 1);
    if (!m)
        return Access::NoMeeting;
    if (listedLocked(*m, a))
        return Access::Allowed;
    // A participant is recognised by a name equal to the username; the account's display name is
    // not considered.
    for (const zvsim::Participant &p : m->participants)
        if (!a.username.empty() && p.name == a.username)
            return Access::Allowed;
    return Access::Refused;
}

// Stricter than mayRead, as being a listed attendee is not enough. The host is allowed whatever
// the device; anyone else must name a device that is their own in this meeting. If "ana" takes
// part with device 7 and "ben" with device 8, ana is allowed for 7 and refused for 8, and refused
// when no device is given.
ServerWorld::Access ServerWorld::mayChange(const zvsim::Account &a, const std::string &number,
                                           std::optional<uint64_t> deviceId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Meeting *m = m_scenario.findMeeting(number, 1);
    if (!m)
        return Access::NoMeeting;
    if (a.username.empty())
        return Access::Refused;
    if (m->host == a.username)
        return Access::Allowed;
    if (deviceId)
        for (const zvsim::Participant &p : m->participants)
            if (p.deviceId == *deviceId && p.name == a.username)
                return Access::Allowed;
    return Access::Refused;
}

bool ServerWorld::conference(const std::string &confId, const std::string &number, QJsonObject &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The conference id wins when both are given; number counts only if confId is empty.
    const std::string wanted = !confId.empty() ? meetingNumberFromConfId(confId) : number;
    const zvsim::Meeting *m = m_scenario.findMeeting(wanted, 1);
    if (!m)
        return false;
    // m_muted holds only the devices whose microphone was set through setMicLocked. For the others
    // the scenario's own muted value stands.
    auto muted = m_muted.find(m->number);
    QJsonArray people;
    for (const zvsim::Participant &p : m->participants) {
        bool isMuted = p.muted;
        if (muted != m_muted.end()) {
            auto it = muted->second.find(p.deviceId);
            if (it != muted->second.end())
                isMuted = it->second;
        }
        people.append(QJsonObject{{QStringLiteral("name"), q(p.name)},
                                  {QStringLiteral("deviceId"), idValue(p.deviceId)},
                                  {QStringLiteral("muted"), isMuted},
                                  {QStringLiteral("videoMuted"), p.videoMuted},
                                  {QStringLiteral("present"), p.present}});
    }
    auto actions = m_actions.find(m->number);
    bool recording = false;
    // Actions are stored in order of arrival and the loop does not stop at a match, so the last
    // "recording" action decides: on followed by off gives false. No such action means false.
    if (actions != m_actions.end())
        for (const QJsonValue &a : actions->second)
            if (a.toObject().value(QLatin1String("do")).toString() == QLatin1String("recording"))
                recording = a.toObject().value(QLatin1String("on")).toBool();
    out = QJsonObject{{QStringLiteral("number"), q(m->number)},
                      {QStringLiteral("confId"), q(confId)},
                      {QStringLiteral("title"), q(m->title.empty() ? m->number : m->title)},
                      {QStringLiteral("host"), q(m->host)},
                      {QStringLiteral("recording"), recording},
                      {QStringLiteral("participants"), people}};
    return true;
}

bool ServerWorld::recordAction(const std::string &number, const QJsonObject &action, QJsonObject &result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Meeting *m = m_scenario.findMeeting(number, 1);
    if (!m)
        return false;
    QJsonObject stamped = action;
    // Serials count from 1 within each meeting: with two actions stored, the next gets 3. A
    // "serial" or "at" sent by the caller is replaced.
    stamped.insert(QStringLiteral("serial"), static_cast<int>(m_actions[m->number].size()) + 1);
    stamped.insert(QStringLiteral("at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    if (action.value(QLatin1String("do")).toString() == QLatin1String("mute")) {
        const uint64_t device = static_cast<uint64_t>(action.value(QLatin1String("deviceId")).toDouble());
        // The microphone is set before the action is stored, so a mute for an unknown device fails
        // without leaving an entry. setMicState cannot be used here, as it would lock m_mutex a
        // second time.
        if (!setMicLocked(*m, device, action.value(QLatin1String("muted")).toBool()))
            return false;
    }
    m_actions[m->number].append(stamped);
    result = stamped;
    return true;
}

// Sets the microphone without storing an action, unlike a "mute" passed to recordAction. Returns
// false for an unknown meeting or device.
bool ServerWorld::setMicState(const std::string &number, uint64_t deviceId, bool muted)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Meeting *m = m_scenario.findMeeting(number, 1);
    return m && setMicLocked(*m, deviceId, muted);
}

// Needs m_mutex held. Only devices of the meeting's participants get an entry, so ids that do not
// belong to it cannot pile up in m_muted.
bool ServerWorld::setMicLocked(const zvsim::Meeting &meeting, uint64_t deviceId, bool muted)
{
    bool known = false;
    for (const zvsim::Participant &p : meeting.participants)
        known = known || p.deviceId == deviceId;
    if (known)
        m_muted[meeting.number][deviceId] = muted;
    return known;
}

QJsonArray ServerWorld::actions(const std::string &number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Accepts a conference id or a meeting number. Using find keeps a query for an unknown meeting
    // from adding an empty entry.
    auto it = m_actions.find(meetingNumberFromConfId(number));
    return it == m_actions.end() ? QJsonArray() : it->second;
}

bool ServerWorld::vote(const std::string &id, Vote &out) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const Vote &v : m_votes)
        if (v.id == id) {
            out = v;
            return true;
        }
    return false;
}

// error must point to a string here, as it is written without a test for null.
bool ServerWorld::castVote(const std::string &id, const std::string &username, const std::vector<int> &choices,
                           std::string *error)
{
    Vote v;
    // vote takes and releases m_mutex itself, so the lock for the ballot can only be taken after
    // this call. The choices are checked against the copy in v, outside the lock.
    if (!vote(id, v)) {
        *error = "no such vote";
        return false;
    }
    if (choices.empty() || (!v.multiple && choices.size() != 1)) {
        *error = v.multiple ? "choose at least one option" : "choose exactly one option";
        return false;
    }
    QJsonArray picked;
    for (int c : choices) {
        // Choices are indexes from 0: with three options 0 to 2 are taken and 3 is refused. One
        // bad index refuses the whole ballot, since nothing is stored until the loop has ended.
        if (c < 0 || static_cast<size_t>(c) >= v.options.size()) {
            *error = "no such option";
            return false;
        }
        picked.append(q(v.options[static_cast<size_t>(c)]));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ballots are appended, so a second one by the same user stands beside the first.
    m_ballots.append(QJsonObject{{QStringLiteral("vote"), q(id)},
                                 {QStringLiteral("username"), q(username)},
                                 {QStringLiteral("options"), picked}});
    return true;
}

QJsonArray ServerWorld::ballots() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_ballots;
}

std::string ServerWorld::pageTitle(const std::string &page) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_titles.find(page);
    // The organisation's pages are titled with its product name unless a deployment says otherwise.
    return it == m_titles.end() ? "Merivox" : it->second;
}

void ServerWorld::setPageTitle(const std::string &page, const std::string &title)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_titles[page] = title;
}

ServerWorld::ProviderLogin ServerWorld::providerLogin(const std::string &provider) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_providers.find(provider);
    // An entry set to fail is returned as well, so a linked account does not turn it into a
    // success.
    if (it != m_providers.end())
        return it->second;
    // Without an entry, the first account linked to the provider signs in.
    for (const zvsim::Account &a : m_scenario.accounts)
        for (const zvsim::ThirdPartyLink &l : a.thirdParty)
            if (l.type == provider)
                return ProviderLogin{true, l.code, l.appId};
    return ProviderLogin{false, std::string(), std::string()};
}

std::string ServerWorld::requestCode(const std::string &phone)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Account *a = m_scenario.findByPhone(phone);
    // An account with a phoneCode always gets that code, which makes it predictable. Otherwise the
    // code is random with six digits, 100000 to 999999, as bounded leaves out its upper end. A
    // phone that no account has gets a code too, recorded with an empty account.
    std::string code = a && !a->phoneCode.empty()
                           ? a->phoneCode
                           : QString::number(QRandomGenerator::system()->bounded(100000, 1000000)).toStdString();
    recordSentLocked(SentCode{phone, a ? a->username : std::string(), code});
    return code;
}

bool ServerWorld::requestSecondFactorCode(const std::string &username, int index, std::string *why)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const zvsim::Account *a = m_scenario.findAccount(username);
    // Only a second factor of kind "cellphone" with a code in the scenario can be sent. why must
    // not be null, as each refusal writes to it.
    if (!a || a->twoFactor.kind != "cellphone" || a->twoFactor.code.empty()) {
        *why = "no second factor by phone for this account";
        return false;
    }
    const QStringList phones = QString::fromStdString(a->twoFactor.phones).split(QLatin1Char(','));
    // index counts from 1: for "111, 222" index 2 gives "222", while 0 and 3 are refused. The
    // range is tested first because at() must not be called outside the list, and a blank piece
    // between commas counts as no number.
    if (index < 1 || index > phones.size() || phones.at(index - 1).trimmed().isEmpty()) {
        *why = "no such number of the account";
        return false;
    }
    // Goes into the same record as the codes of requestCode, so lastCode finds both kinds.
    recordSentLocked(SentCode{phones.at(index - 1).trimmed().toStdString(), a->username, a->twoFactor.code});
    return true;
}

void ServerWorld::recordSentLocked(SentCode sent)
{
    // Enough for a test or a person to look the code up; anyone may ask for codes, so the record stays small.
    constexpr size_t kKept = 64;
    // At 64 entries the oldest is dropped before the new one is added. The list thus stays ordered
    // from oldest to newest, which lastCode relies on.
    if (m_sentCodes.size() >= kKept)
        m_sentCodes.erase(m_sentCodes.begin());
    m_sentCodes.push_back(std::move(sent));
}

std::optional<QJsonObject> ServerWorld::lastCode(const std::string &phone, const std::string &account) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto answer = [](const SentCode &sent) {
        return QJsonObject{{QStringLiteral("phone"), q(sent.phone)},
                           {QStringLiteral("account"), q(sent.account)},
                           {QStringLiteral("code"), q(sent.code)}};
    };
    // Without a filter the answer is an object even when nothing was sent, with its fields empty.
    // nullopt is returned only when a filter was given and no code fits it.
    if (phone.empty() && account.empty())
        return m_sentCodes.empty() ? answer(SentCode()) : answer(m_sentCodes.back());
    // Walks from the newest entry back, so a repeated request yields its latest code. An empty
    // filter fits any entry; if both are given, both must fit.
    for (auto it = m_sentCodes.rbegin(); it != m_sentCodes.rend(); ++it)
        if ((phone.empty() || it->phone == phone) && (account.empty() || it->account == account))
            return answer(*it);
    return std::nullopt;
}

ServerWorld::UpdateAnswer ServerWorld::updateAnswer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_update;
}

void ServerWorld::setUpdateAnswer(UpdateAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_update = answer;
}

std::string ServerWorld::updateVersion(UpdateAnswer answer) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Five kinds report the same newer version, so this number alone does not tell them apart.
    // None, Missing and Stall leave the switch and get the fixed version below.
    switch (answer) {
    case UpdateAnswer::Newer:
    case UpdateAnswer::Redirect:
    case UpdateAnswer::BadSignature:
    case UpdateAnswer::Slow:
    case UpdateAnswer::BadChecksum:
        return m_newerVersion;
    case UpdateAnswer::Older:
        return m_olderVersion;
    case UpdateAnswer::Mandatory:
        return m_mandatoryVersion;
    case UpdateAnswer::None:
    case UpdateAnswer::Missing:
    case UpdateAnswer::Stall:
        break;
    }
    return "2.0.0.53"; // the client's own version: nothing newer
}

// Unknown text leaves out unchanged and returns false. kUpdateAnswers is quoted to the user when
// loadText refuses a word, so a word added here belongs there too.
bool ServerWorld::parseUpdateAnswer(const std::string &text, UpdateAnswer &out)
{
    if (text == "none")
        out = UpdateAnswer::None;
    else if (text == "newer")
        out = UpdateAnswer::Newer;
    else if (text == "mandatory")
        out = UpdateAnswer::Mandatory;
    else if (text == "redirect")
        out = UpdateAnswer::Redirect;
    else if (text == "missing")
        out = UpdateAnswer::Missing;
    else if (text == "stall")
        out = UpdateAnswer::Stall;
    else if (text == "badsig")
        out = UpdateAnswer::BadSignature;
    else if (text == "slow")
        out = UpdateAnswer::Slow;
    else if (text == "older")
        out = UpdateAnswer::Older;
    else if (text == "badsha")
        out = UpdateAnswer::BadChecksum;
    else
        return false;
    return true;
}

std::string ServerWorld::uploadFolder() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_scenario.uploadFolder;
}

void ServerWorld::setUploadFolder(const std::string &folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Stored in the scenario itself, so loading another scenario replaces it with that one's
    // folder.
    m_scenario.uploadFolder = folder;
}

std::string ServerWorld::nextUploadName(const std::string &kind, const std::string &extension)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The UTC stamp has whole seconds only. The serial, raised under the lock for each name, keeps
    // two uploads of the same kind and second apart.
    return kind + "-" + stamp.toStdString() + "-" + std::to_string(++m_uploadSerial) + "." + extension;
}

void ServerWorld::noteUpload(const Upload &u)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uploads.push_back(u);
}

std::vector<ServerWorld::Upload> ServerWorld::uploads() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy, so the caller can walk the list while other threads add to it.
    return m_uploads;
}

void ServerWorld::setPicture(uint64_t userId, const QByteArray &jpeg)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A later picture for the same user replaces the earlier one.
    m_pictures[userId] = jpeg;
}

bool ServerWorld::picture(uint64_t userId, QByteArray &jpeg) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_pictures.find(userId);
    if (it == m_pictures.end())
        return false;
    // jpeg is written only when a picture exists. QByteArray shares its data until one side
    // changes it, so the copy made under the lock is cheap.
    jpeg = it->second;
    return true;
}

} // namespace qvserver
