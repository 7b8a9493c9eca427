#pragma once

#include "engines/sim/scenario.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvserver {

// What the server knows and remembers: the scenario's accounts and meetings (read with the engines' own reader,
// so a meeting on a page is one the engine can join), the server's own part of the scenario (the "server"
// object: contacts, votes, external tokens, update offers, provider logins, page titles), and what happened since
// the start (votes cast, conference actions, expired tokens, verification codes). Every member is thread-safe.
class ServerWorld
{
public:
    enum class TokenState { Unknown, Expired, Valid };
    // Whether an account may do something with a meeting.
    enum class Access { NoMeeting, Refused, Allowed };
    // Redirect: the check answers 302 to the newer answer and the package 302 to its file; Missing: 404;
    // Stall: the check sends nothing for a while; BadSignature: the newer package with a signature of other
    // bytes; Slow: the newer package sent slowly in pieces (progress and cancelling).
    // Older: an answer that claims a high version but offers a genuine, validly signed older release (its real
    // statement included). BadChecksum: a newer package whose signed statement names other bytes' SHA-256.
    enum class UpdateAnswer {
        None,
        Newer,
        Mandatory,
        Redirect,
        Missing,
        Stall,
        BadSignature,
        Slow,
        Older,
        BadChecksum
    };
    // What the external-token login answers for a token (tests of the client's error paths use the others).
    enum class TokenReply { Credentials, HttpError, NotJson, Undecryptable, NoPassword };
    struct ExternalToken
    {
        std::string token;
        std::string username;
        TokenReply reply = TokenReply::Credentials;
    };
    struct Contact
    {
        uint64_t userId = 0;
        std::string displayName;
        std::string dept;
        std::string email;
    };
    struct Vote
    {
        std::string id;
        std::string title;
        std::vector<std::string> options;
        bool multiple = false;
    };
    struct ProviderLogin
    {
        bool confirm = true; // the page completes the login; false: it reports a failure
        std::string code;    // the code handed to the client
        std::string appId;   // WeChat: the application id the page reports
    };
    struct Upload
    {
        std::string kind;     // "feedback" or "log"
        std::string fileName; // the name the server gave it
    };

    ServerWorld() = default;

    bool loadFile(const std::string &path, std::string *error);
    bool loadText(const std::string &json, std::string *error);

    // Accounts and tokens.
    TokenState account(const std::string &token, zvsim::Account &out) const;
    bool accountById(uint64_t userId, zvsim::Account &out) const;
    bool accountByName(const std::string &username, zvsim::Account &out) const;
    void expireToken(const std::string &token);
    bool issueToken(const std::string &username, const std::string &token);
    bool setUserFlags(const std::string &username, const QJsonObject &profile, const QJsonObject &features);
    QJsonObject userRecord(const zvsim::Account &a) const;

    // External-token login.
    bool externalToken(const std::string &token, ExternalToken &out) const;
    std::string tokenLoginKey() const;
    std::string tokenLoginIv() const;

    // Pages' data.
    QJsonArray meetingsOf(const zvsim::Account &a) const;
    QJsonArray contactsOf(const zvsim::Account &a) const;
    bool contactName(uint64_t userId, std::string &name) const;
    // What anyone holding a meeting's link may see of it (by number): its title (its number when it has none) and
    // whether it is a webinar; false for an unknown meeting.
    bool meetingForLink(const std::string &number, std::string &title, bool &webinar) const;
    // Reading what the server keeps of a meeting (by number) is for its members: its host, the accounts invited
    // to it, and the account a participant is named after (user name).
    Access mayRead(const zvsim::Account &a, const std::string &number) const;
    // Changing a meeting (by number) is its host's; a participant may also set its own microphone (deviceId:
    // the participant a change concerns, when it concerns one).
    Access mayChange(const zvsim::Account &a, const std::string &number, std::optional<uint64_t> deviceId) const;
    // The meeting number a conference id ("conf-<number>-<serial>", as the engine makes them) names; any other
    // text is taken as a number.
    static std::string meetingNumberFromConfId(const std::string &confId);
    // A meeting by conference id or by number.
    bool conference(const std::string &confId, const std::string &number, QJsonObject &out) const;
    bool recordAction(const std::string &number, const QJsonObject &action, QJsonObject &result);
    // A participant's microphone as the meeting (the engine) has it; false for an unknown meeting or participant.
    bool setMicState(const std::string &number, uint64_t deviceId, bool muted);
    QJsonArray actions(const std::string &number) const;
    bool vote(const std::string &id, Vote &out) const;
    bool castVote(const std::string &id, const std::string &username, const std::vector<int> &choices,
                  std::string *error);
    QJsonArray ballots() const;
    std::string pageTitle(const std::string &page) const;
    void setPageTitle(const std::string &page, const std::string &title);
    ProviderLogin providerLogin(const std::string &provider) const;

    // Verification codes the server sent by text message: for a sign-in by phone (the number's account's code, or
    // a new one for a number no account has), and for an account's second factor (its code, to the index-th, from
    // 1, of its numbers; false with the reason for an account without such a number).
    std::string requestCode(const std::string &phone);
    bool requestSecondFactorCode(const std::string &username, int index, std::string *why);
    // The last code sent to the phone number, or for the account, when one is given (none: the last sent at all),
    // as "phone", "account" and "code"; nothing when none was sent there.
    std::optional<QJsonObject> lastCode(const std::string &phone = std::string(),
                                        const std::string &account = std::string()) const;

    // Updates.
    UpdateAnswer updateAnswer() const;
    void setUpdateAnswer(UpdateAnswer answer);
    std::string updateVersion(UpdateAnswer answer) const;
    static bool parseUpdateAnswer(const std::string &text, UpdateAnswer &out);
    // The names parseUpdateAnswer takes, for messages.
    static constexpr const char *kUpdateAnswers =
        "none, newer, mandatory, redirect, missing, stall, badsig, slow, older or badsha";

    // Uploads and pictures.
    std::string uploadFolder() const;
    void setUploadFolder(const std::string &folder);
    std::string nextUploadName(const std::string &kind, const std::string &extension);
    void noteUpload(const Upload &u);
    std::vector<Upload> uploads() const;
    void setPicture(uint64_t userId, const QByteArray &jpeg);
    bool picture(uint64_t userId, QByteArray &jpeg) const;

    size_t maxBodyBytes() const { return m_maxBodyBytes; }
    // A request's head must arrive within this time ("headDeadlineMs"); a peer holds at most this many
    // connections at once ("maxConnectionsPerPeer").
    int headDeadlineMs() const { return m_headDeadlineMs; }
    size_t maxConnectionsPerPeer() const { return m_maxConnectionsPerPeer; }

private:
    bool setMicLocked(const zvsim::Meeting &meeting, uint64_t deviceId, bool muted);
    // The meeting is on the account's list: it hosts the meeting or is invited to it.
    bool listedLocked(const zvsim::Meeting &meeting, const zvsim::Account &a) const;
    const zvsim::Account *findByToken(const std::string &token) const;

    mutable std::mutex m_mutex;
    zvsim::Scenario m_scenario;
    std::map<std::string, std::vector<std::string>> m_attendees; // meeting number -> invited user names
    std::map<std::string, std::string> m_tokens;                 // token -> user name
    std::set<std::string> m_expired;
    std::vector<ExternalToken> m_externalTokens;
    std::string m_tokenLoginKey;
    std::string m_tokenLoginIv;
    std::vector<Contact> m_contacts;
    bool m_contactsGiven = false;
    std::vector<Vote> m_votes;
    std::map<std::string, ProviderLogin> m_providers;
    std::map<std::string, std::string> m_titles;
    std::map<std::string, std::map<uint64_t, bool>> m_muted; // meeting number -> device id -> muted
    std::map<std::string, QJsonArray> m_actions;             // meeting number -> actions taken on pages
    QJsonArray m_ballots;
    struct SentCode
    {
        std::string phone;
        std::string account; // the account the number belongs to, empty when none
        std::string code;
    };
    void recordSentLocked(SentCode sent);
    std::vector<SentCode> m_sentCodes; // oldest first, the last few only
    UpdateAnswer m_update = UpdateAnswer::None;
    std::string m_newerVersion = "2.0.0.54";
    std::string m_mandatoryVersion = "2.1.0.0";
    std::string m_olderVersion = "2.0.0.50";
    unsigned m_uploadSerial = 0;
    std::vector<Upload> m_uploads;
    std::map<uint64_t, QByteArray> m_pictures;
    size_t m_maxBodyBytes = 8 * 1024 * 1024;
    int m_headDeadlineMs = 10000;
    size_t m_maxConnectionsPerPeer = 16;
};

} // namespace qvserver
