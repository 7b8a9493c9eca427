#pragma once

#include "helpers/clinkconsent.h"

#include <QString>

namespace zv_app {
namespace models {

// Takes a meeting link argument ("--url=<scheme>://<server>/<word>?<query>", scheme one of the application
// configuration's "URLProtocol" and "URLProtocol2") apart into public fields, and classifies it into a join
// type. One instance, used on the GUI thread only.
class CUrlJoinConfArgsParser
{
public:
    static CUrlJoinConfArgsParser *instance();

    CUrlJoinConfArgsParser();
    ~CUrlJoinConfArgsParser();

    // Clears the fields, then fills them from the argument (UTF-8). True when it is a link of a configured scheme.
    bool parse(const char *argument);
    void clear();
    // 0 not actionable, 1 conference id, 2 conference alias, 3 contact id, 4 contact alias, 5 token,
    // 6 IAM token, 7 token and account.
    int getUrlJoinConfType() const;
    // What the link points to, for a question to the user: the contact's name (or id, or alias) for a call,
    // otherwise the meeting number or alias.
    QString targetText() const;
    // A digest of everything the link asks for, so that an agreement holds for exactly that link.
    QString linkKey() const;
    // The server the link names, the way it is reached: over https when the link says so or when the stored
    // server (its address and scheme given) is that host on https; on the port written after the host, else the
    // "port" key, else the scheme's default. The server address field keeps what the link wrote.
    helpers::CLinkConsent::Server server(const QString &storedAddress, bool storedHttps) const;

    QString m_qstrServerAddress;
    QString m_qstrType;
    QString m_qstrConfId;
    QString m_qstrConfAlias;
    QString m_qstrContactId;
    QString m_qstrContactAlias;
    QString m_qstrContactName;
    QString m_qstrPassword;
    QString m_qstrServerProtocol;
    int m_iServerPort = 0;
    bool m_bServerPortGiven = false; // the "port" key named a port (m_iServerPort is not the protocol's default)
    QString m_qstrDisplayName;
    QString m_qstrToken;
    bool m_bShowPromptDialog = true;
    bool m_bQuickMode = false;
    int m_confType = 1000;
    int m_authType = 0;
    QString m_qstrIamToken;
    QString m_qstrAccount;
    QString m_qstrDeployId;
    QString m_qstrOrgId;
    QString m_qstrConfPermission;

    // The link pattern; %1 stands for a configured scheme (inserted escaped).
    static const char *const s_pszUrlPattern;
};

} // namespace models
} // namespace zv_app
