#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zvsim {

// A step a simulated participant takes, atMs after the local user joined the meeting.
// Actions: "join", "leave", "speak", "mute", "unmute", "videoMute", "videoUnmute", "rename" (value: new name),
// "share", "unshare", "raiseHand", "lowerHand".
struct ScriptStep
{
    int64_t atMs = 0;
    std::string action;
    std::string value;
};

struct Participant
{
    std::string name;
    uint64_t deviceId = 0;
    bool present = true; // in the meeting when the local user joins
    bool muted = false;
    bool videoMuted = false;
    bool handRaised = false;
    std::vector<ScriptStep> script;
    // What the participant answers in the meeting's chat when the local user writes to everyone or privately
    // to them; empty: they do not answer. The answer comes chatReplyDelayMs after the message.
    std::string chatReply;
    int64_t chatReplyDelayMs = 1500;
};

struct ThirdPartyLink
{
    std::string type;  // "wechat", "linkdood", "iam", "varnok", "ac", ...
    std::string appId; // optional; matched when given
    std::string code;  // the code or token that logs this account in
};

struct TwoFactor
{
    std::string kind;   // "" none, "cellphone" or "graphic"
    std::string code;   // the code that completes the login
    std::string phones; // masked numbers shown to the user, for "cellphone"
};

struct Account
{
    std::string username;
    std::string password;
    std::string displayName;
    std::string domain; // SSO domain
    std::string phone;
    std::string phoneCode; // verification code the phone login accepts
    std::string session;   // session token for the account-token login
    std::vector<ThirdPartyLink> thirdParty;
    TwoFactor twoFactor;
    uint64_t userId = 0;
    uint64_t deviceId = 0;
    // Every other scalar of the account object, as text: the user record's fields (org, email, token,
    // velkinVersion, daysBeforePasswordExpiration, morvathGeneration, ...) so a fixture can set any of them.
    std::map<std::string, std::string> profile;
    std::map<std::string, bool> features;

    std::string field(const std::string &key, const std::string &fallback = std::string()) const;
};

struct Meeting
{
    std::string number;
    std::string alias;
    std::string password;
    std::string host; // user name of the host account
    std::string title;
    bool webinar = false;
    bool waitingRoom = false;
    bool locked = false;
    bool started = true;
    bool earlyLayout = false; // the first layout indication comes before the connection (as on some hot lines)
    int remainMinutes = -1;
    int waitQueue = 0;
    // The waiting room: the picture the server supplies for it (a file path, empty for none), whether the joiner
    // is held in the meeting (on hold) rather than queued before it, and when the host admits (negative: never).
    std::string waitingRoomBackground;
    bool holdInWaitingRoom = false;
    int admitAfterMs = 2000;
    std::vector<Participant> participants;
    // What the meeting itself does, atMs after the local join: "warn" (value: code), "overlay" (text),
    // "recording" (state), "checkIn" (id), "vote" (id), "lock", "unlock", "remainMinutes" (minutes),
    // "layout" ("mode:type"; type 0 lifts it), "commonInfo" (JSON text), "hold", "resume",
    // "networkQuality" (rating), "endByHost", "caption" / "remoteCaption" (a sentence, given word by word, then
    // final), "translation" (JSON text), "transfer" (the number of the meeting it moves to), "relogin" (the other
    // device's name), "role" (0 panelist, 1 attendee), "hostMute", "hostUnmute", "speakingWhileMuted", "peerImage"
    // (URL), "banner" (JSON: the text with its colours, font size, speed, repeat, position and transparency),
    // "chatOptions" ("<first>,<second>": the chat permission the host set).
    std::vector<ScriptStep> events;
    // A webinar that has not begun: joiners wait behind the warm-up card until the meeting step "begin".
    bool warmUp = false;
    // What the meeting's invitation says beyond name, number and link ("sharing" in the scenario): the time
    // range ("2023-07-17 15:26 - 23:26"), a description, whether the password may be shown, whether the meeting
    // may be shared at all ("true" or anything else), and a live stream's link and password.
    std::string timeRange;
    std::string description;
    bool passwordVisible = true;
    std::string shareEnabled = "true";
    std::string liveUrl;
    std::string livePassword;
    // Face check-in ("faceCheckIn" in the scenario): the faces the recognition reports in the local camera
    // ("faces", each with left, top, width, height, name and userId) and the people already checked in
    // ("records", each with userName, userId and signAt in ms since the epoch), kept as compact JSON arrays.
    std::string faceCheckInFaces = "[]";
    std::string faceCheckInRecords = "[]";
};

// A microphone (kind 0), speaker (1) or camera (2) the machine offers in place of the built-in virtual ones.
struct DeviceSpec
{
    int kind = 0;
    uint32_t id = 0; // the engine's id, any unsigned 32-bit value
    std::string name;
    std::string desc;
    bool current = false; // in use at start (else the first of its kind)
    bool refused = false; // the engine will not switch to it (busy or broken hardware)
};

// The simulated world as read from a scenario file (JSON). See engines/scenarios/README.md for the format.
struct Scenario
{
    std::string clock = "realtime"; // "realtime" or "manual"
    std::string uploadFolder;       // where feedback uploads land
    std::string codeFolder;         // where verification codes are written for tests to read
    int blockingLatencyMs = 20;     // how long the blocking operations take
    bool includeLocalInSites = false;
    // The engine reaches the server a sign-in or a join names, so a server that does not answer fails them; a
    // world without it answers for any server (tests that run no server).
    bool reachServer = false;
    uint64_t localDeviceId = 1;
    std::vector<Account> accounts;
    std::vector<Meeting> meetings;
    // When not empty, the devices of the machine (replacing the virtual ones).
    std::vector<DeviceSpec> devices;

    static bool parse(const std::string &json, Scenario &out, std::string *error = nullptr);
    static bool load(const std::string &path, Scenario &out, std::string *error = nullptr);

    const Account *findAccount(const std::string &username) const;
    const Account *findByPhone(const std::string &phone) const;
    const Account *findByThirdParty(const std::string &type, const std::string &appId, const std::string &code) const;
    // nameType 1: meeting number; 2: alias. Any other value tries both.
    const Meeting *findMeeting(const std::string &name, int nameType) const;
};

} // namespace zvsim
