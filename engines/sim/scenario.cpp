/*
 * Turns a JSON text into the simulated world and looks up accounts and meetings in it. load reads
 * the file, and parse checks the outer shape and the clock, then hands the elements of each array
 * to the reader for their kind. The readers are lenient: a missing key or a value of the wrong
 * type gives a default or an empty text, and unknown keys raise no error, so a misspelt key goes
 * unnoticed. The find methods scan in file order, take the first match and return pointers into
 * the Scenario's vectors, valid until those change or the Scenario goes away.
 */
#include "engines/sim/scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zvsim {

namespace {

// Accepts a string or a number, so a meeting number may be written as 123 or "123". A fraction is
// cut off: 12.7 gives "12". Booleans, nulls, arrays, objects and missing keys give an empty text.
std::string text(const QJsonObject &o, const char *key)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString())
        return v.toString().toStdString();
    if (v.isDouble()) {
        // Only numbers a 64-bit integer can hold are written as one; 1e300 or NaN is no usable text.
        const double d = v.toDouble();
        // The upper bound is exclusive because 2^63 is one more than the largest qint64; -2^63
        // itself still fits.
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return QString::number(static_cast<qint64>(d)).toStdString();
    }
    return std::string();
}

// Callers with signed fields cast the result back: -5 in the file leaves here as 2^64 - 5 and is
// -5 again as int64_t.
uint64_t number(const QJsonObject &o, const char *key, uint64_t fallback = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isDouble()) {
        // Converting a double outside the target's range is undefined: such numbers take the fallback. A
        // negative number keeps its two's-complement value, as signed fields (a step's time) read it back.
        const double d = v.toDouble();
        if (d >= 0 && d < 18446744073709551616.0)
            return static_cast<uint64_t>(d);
        // The step through int64_t is needed, as casting a double of -1 or less straight to
        // uint64_t is undefined.
        if (d < 0 && d >= -9223372036854775808.0)
            return static_cast<uint64_t>(static_cast<int64_t>(d));
        return fallback;
    }
    if (v.isString()) { // large ids are written as text, beyond a double's exact range
        bool ok = false;
        // Base 0 takes the base from the prefix: "0x1F" is 31, and a leading zero means octal, so
        // "010" is 8. Text that is no whole number gives the fallback, not 0.
        const qulonglong n = v.toString().toULongLong(&ok, 0);
        return ok ? n : fallback;
    }
    return fallback;
}

// Only a JSON true or false counts; 1 or "true" takes the fallback.
bool flag(const QJsonObject &o, const char *key, bool fallback = false)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isBool() ? v.toBool() : fallback;
}

Participant readParticipant(const QJsonObject &o)
{
    Participant p;
    p.name = text(o, "name");
    p.deviceId = number(o, "deviceId");
    p.present = flag(o, "present", true);
    p.muted = flag(o, "muted");
    p.videoMuted = flag(o, "videoMuted");
    p.handRaised = flag(o, "handRaised");
    p.chatReply = text(o, "chatReply");
    p.chatReplyDelayMs = static_cast<int64_t>(number(o, "chatReplyDelayMs", 1500));
    // Steps keep the order of the file; nothing here sorts them by time. An element that is not an
    // object still adds a step, at 0 with an empty action.
    for (const QJsonValue &s : o.value(QLatin1String("script")).toArray()) {
        const QJsonObject so = s.toObject();
        p.script.push_back(ScriptStep{static_cast<int64_t>(number(so, "at")), text(so, "do"), text(so, "value")});
    }
    return p;
}

Account readAccount(const QJsonObject &o)
{
    Account a;
    a.username = text(o, "username");
    a.password = text(o, "password");
    a.displayName = text(o, "displayName");
    a.domain = text(o, "domain");
    a.phone = text(o, "phone");
    a.phoneCode = text(o, "phoneCode");
    a.session = text(o, "session");
    a.userId = number(o, "userId");
    a.deviceId = number(o, "deviceId");
    for (const QJsonValue &t : o.value(QLatin1String("thirdParty")).toArray()) {
        const QJsonObject to = t.toObject();
        a.thirdParty.push_back(ThirdPartyLink{text(to, "type"), text(to, "appId"), text(to, "code")});
    }
    const QJsonObject tf = o.value(QLatin1String("twoFactor")).toObject();
    a.twoFactor = TwoFactor{text(tf, "kind"), text(tf, "code"), text(tf, "phones")};
    const QJsonObject features = o.value(QLatin1String("features")).toObject();
    // Only a JSON true switches a feature on; "true" or 1 is stored as false.
    for (auto it = features.begin(); it != features.end(); ++it)
        a.features[it.key().toStdString()] = it.value().toBool();
    // This runs over the whole object, so scalars read above land in profile too. Arrays, objects
    // and nulls are left out. Booleans are spelled out here because text would give an empty
    // string for them.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (it.value().isString() || it.value().isDouble())
            a.profile[it.key().toStdString()] = text(o, it.key().toLatin1().constData());
        else if (it.value().isBool())
            a.profile[it.key().toStdString()] = it.value().toBool() ? "true" : "false";
    }
    return a;
}

Meeting readMeeting(const QJsonObject &o)
{
    Meeting m;
    m.number = text(o, "number");
    m.alias = text(o, "alias");
    m.password = text(o, "password");
    m.host = text(o, "host");
    m.title = text(o, "title");
    m.webinar = flag(o, "webinar");
    m.waitingRoom = flag(o, "waitingRoom");
    m.locked = flag(o, "locked");
    m.started = flag(o, "started", true);
    m.earlyLayout = flag(o, "earlyLayout");
    // toInt gives its default for a fraction as well as for a missing or non-numeric value, so 2.5
    // ends up as -1.
    m.remainMinutes = static_cast<int>(o.value(QLatin1String("remainMinutes")).toInt(-1));
    m.waitQueue = o.value(QLatin1String("waitQueue")).toInt(0);
    m.waitingRoomBackground = text(o, "waitingRoomBackground");
    m.holdInWaitingRoom = flag(o, "holdInWaitingRoom");
    m.admitAfterMs = o.value(QLatin1String("admitAfterMs")).toInt(2000);
    for (const QJsonValue &p : o.value(QLatin1String("participants")).toArray())
        m.participants.push_back(readParticipant(p.toObject()));
    for (const QJsonValue &e : o.value(QLatin1String("events")).toArray()) {
        const QJsonObject eo = e.toObject();
        m.events.push_back(ScriptStep{static_cast<int64_t>(number(eo, "at")), text(eo, "do"), text(eo, "value")});
    }
    m.warmUp = flag(o, "warmUp");
    const QJsonObject sharing = o.value(QLatin1String("sharing")).toObject();
    m.timeRange = text(sharing, "time");
    m.description = text(sharing, "description");
    m.passwordVisible = flag(sharing, "passwordVisible", true);
    // Without this test, a file that lacks the key would replace the default "true" with an empty
    // text.
    if (sharing.contains(QLatin1String("shareEnabled")))
        m.shareEnabled = text(sharing, "shareEnabled");
    m.liveUrl = text(sharing, "liveUrl");
    m.livePassword = text(sharing, "livePassword");
    const QJsonObject face = o.value(QLatin1String("faceCheckIn")).toObject();
    // A missing key or a value that is not an array becomes an empty array, so the result is "[]"
    // and still parses as JSON.
    auto compact = [&face](const char *key) {
        return QJsonDocument(face.value(QLatin1String(key)).toArray()).toJson(QJsonDocument::Compact).toStdString();
    };
    m.faceCheckInFaces = compact("faces");
    m.faceCheckInRecords = compact("records");
    return m;
}

} // namespace

// The fallback is for absent keys; a key present with an empty text returns that empty text.
std::string Account::field(const std::string &key, const std::string &fallback) const
{
    auto it = profile.find(key);
    return it == profile.end() ? fallback : it->second;
}

// The world is built in a local Scenario and moved to out as the last step, so after a false
// return out holds what it held before. error may be null and is written only on failure.
bool Scenario::parse(const std::string &json, Scenario &out, std::string *error)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString().toStdString()
                                                                  : "the scenario is not a JSON object";
        return false;
    }
    const QJsonObject root = doc.object();
    Scenario s;
    // A missing clock, or one that is not a string, means "realtime". A string must match exactly:
    // "Manual" is refused.
    s.clock = root.value(QLatin1String("clock")).toString(QStringLiteral("realtime")).toStdString();
    if (s.clock != "realtime" && s.clock != "manual") {
        if (error)
            *error = "clock must be \"realtime\" or \"manual\"";
        return false;
    }
    s.uploadFolder = text(root, "uploadFolder");
    s.codeFolder = text(root, "codeFolder");
    s.blockingLatencyMs = root.value(QLatin1String("blockingLatencyMs")).toInt(20);
    s.includeLocalInSites = flag(root, "includeLocalInSites");
    s.reachServer = flag(root, "reachServer");
    s.localDeviceId = number(root, "localDeviceId", 1);
    for (const QJsonValue &a : root.value(QLatin1String("accounts")).toArray())
        s.accounts.push_back(readAccount(a.toObject()));
    for (const QJsonValue &m : root.value(QLatin1String("meetings")).toArray())
        s.meetings.push_back(readMeeting(m.toObject()));
    for (const QJsonValue &d : root.value(QLatin1String("devices")).toArray()) {
        const QJsonObject o = d.toObject();
        DeviceSpec spec;
        spec.kind = o.value(QLatin1String("kind")).toInt(0);
        // An id must fit 32 bits, as the cast keeps just the low ones: 4294967296 would become 0.
        spec.id = static_cast<uint32_t>(number(o, "id", 0));
        spec.name = text(o, "name");
        // Needs spec.name to be read first. An explicit empty "desc" stays empty; an absent one
        // takes the name.
        spec.desc = o.contains(QLatin1String("desc")) ? text(o, "desc") : spec.name;
        spec.current = flag(o, "current");
        spec.refused = flag(o, "refused");
        s.devices.push_back(spec);
    }
    out = std::move(s);
    return true;
}

// The path is taken as UTF-8. An empty file opens but then fails in parse, as an empty text is not
// valid JSON.
bool Scenario::load(const std::string &path, Scenario &out, std::string *error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "cannot read " + path;
        return false;
    }
    return parse(file.readAll().toStdString(), out, error);
}

// An account given no username has an empty one, and the check keeps an empty argument from
// matching it. findByPhone guards phone numbers the same way.
const Account *Scenario::findAccount(const std::string &username) const
{
    for (const Account &a : accounts)
        if (!username.empty() && a.username == username)
            return &a;
    return nullptr;
}

const Account *Scenario::findByPhone(const std::string &phone) const
{
    for (const Account &a : accounts)
        if (!phone.empty() && a.phone == phone)
            return &a;
    return nullptr;
}

// A link without an appId accepts whichever one the caller passes; a link with "app1" is not found
// under "app2". Type and code must be equal in either case.
const Account *Scenario::findByThirdParty(const std::string &type, const std::string &appId,
                                          const std::string &code) const
{
    if (code.empty())
        return nullptr;
    for (const Account &a : accounts)
        for (const ThirdPartyLink &l : a.thirdParty)
            if (l.type == type && l.code == code && (l.appId.empty() || l.appId == appId))
                return &a;
    return nullptr;
}

// File order outranks the kind of name: with nameType 0, an alias "100" on the first meeting wins
// over the number "100" on the second.
const Meeting *Scenario::findMeeting(const std::string &name, int nameType) const
{
    if (name.empty())
        return nullptr;
    for (const Meeting &m : meetings) {
        if (nameType != 2 && m.number == name)
            return &m;
        if (nameType != 1 && !m.alias.empty() && m.alias == name)
            return &m;
    }
    return nullptr;
}

} // namespace zvsim
