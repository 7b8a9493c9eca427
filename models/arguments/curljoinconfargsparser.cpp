/*
 * Takes a "--url=" link argument apart, keeps its parts in public fields and answers questions
 * about them. parse() clears the fields, matches the text against the two configured schemes,
 * splits the query into keys and fills in a port; the const methods then only read what it left.
 * The join type, target text, server and link key therefore describe the latest parse() on the
 * object, and after a failed one they see the cleared values. Text taken from the link is logged
 * only in redacted form or as present or empty.
 */
#include "models/arguments/curljoinconfargsparser.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "helpers/clinkconsent.h"
#include "helpers/strictpercentdecode.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace zv_app {
namespace models {

namespace {

// Decoding works on bytes because one character may span several escapes: "%C3%A9" must become the
// two bytes C3 A9 before fromUtf8() can read them as a single letter.
QString percentDecoded(const QString &value)
{
    return QString::fromUtf8(helpers::strictPercentDecode(value.toUtf8()));
}

const char *presence(const QString &value)
{
    return value.isEmpty() ? "(empty)" : "(present)";
}

// Any field of a malformed link can carry a secret (a "?" inside the query puts "password=..." into the
// server address), so each field is redacted as a link query of its own before it is logged.
QString redactedField(const QString &field)
{
    // The added "?" makes the field look like a query and mid(1) takes it off again, so a field
    // the redactor leaves alone comes back unchanged. redactedEncoded() relies on that when it
    // compares the two texts.
    return helpers::CArgumentRedactor::redact(QLatin1Char('?') + field).mid(1);
}

// A percent-encoded field as it may be logged: when its decoded text would carry a secret, nothing of it.
QString redactedEncoded(const QString &value)
{
    // An escaped "=" hides a key from the redactor: "password%3Dx" shows its "password=" only once
    // decoded. Any difference between the decoded text and its redacted form therefore hides the
    // whole value.
    const QString decoded = percentDecoded(value);
    if (redactedField(decoded) != decoded)
        return QStringLiteral("***");
    return redactedField(value);
}

} // namespace

// Both leading groups are greedy. "--url=<scheme>://host/join?confid=5" gives "host", "join" and
// "confid=5", while "host/a/join?confid=5" gives the server "host/a". All three groups need at
// least one character, so a link without a query does not match.
const char *const CUrlJoinConfArgsParser::s_pszUrlPattern = "^--url=%1://(.+)/(.+)\\?(.+)$";

CUrlJoinConfArgsParser *CUrlJoinConfArgsParser::instance()
{
    static CUrlJoinConfArgsParser parser;
    return &parser;
}

CUrlJoinConfArgsParser::CUrlJoinConfArgsParser() = default;

CUrlJoinConfArgsParser::~CUrlJoinConfArgsParser()
{
    qInfo() << "~CUrlJoinConfArgsParser";
}

// Must give each field the same value as its initialiser in the header. parse() writes only the
// fields whose keys appear in the link, so a field forgotten here would carry its value over from
// the previous link.
void CUrlJoinConfArgsParser::clear()
{
    qInfo() << "CUrlJoinConfArgsParser::clear";
    m_qstrServerAddress.clear();
    m_qstrType.clear();
    m_qstrConfId.clear();
    m_qstrConfAlias.clear();
    m_qstrContactId.clear();
    m_qstrContactAlias.clear();
    m_qstrContactName.clear();
    m_qstrPassword.clear();
    m_qstrServerProtocol.clear();
    m_iServerPort = 0;
    m_bServerPortGiven = false;
    m_qstrDisplayName.clear();
    m_qstrToken.clear();
    m_bShowPromptDialog = true;
    m_bQuickMode = false;
    m_confType = 1000;
    m_authType = 0;
    m_qstrIamToken.clear();
    m_qstrAccount.clear();
    m_qstrDeployId.clear();
    m_qstrOrgId.clear();
    m_qstrConfPermission.clear();
}

bool CUrlJoinConfArgsParser::parse(const char *argument)
{
    qInfo() << "CUrlJoinConfArgsParser::parse";
    // Clearing comes before the checks that can fail, so a null or foreign argument leaves no part
    // of an earlier link behind and getUrlJoinConfType() answers 0.
    clear();
    if (!argument) {
        qInfo() << "empty url";
        return false;
    }
    const QString text = QString::fromUtf8(argument);
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // Without a configuration both schemes are empty, neither can match, and parse() returns
    // false.
    const QString scheme1 = app ? app->getURLProtocol() : QString();
    const QString scheme2 = app ? app->getURLProtocol2() : QString();

    // The scheme is configuration, not a pattern: it is escaped, and an unset scheme accepts nothing.
    auto matchScheme = [&text](const QString &scheme) {
        // A default-constructed match reports hasMatch() as false. Without this test an empty
        // scheme would turn the pattern into one that accepts "--url=://host/join?x".
        if (scheme.isEmpty())
            return QRegularExpressionMatch();
        const QRegularExpression re(QString::fromLatin1(s_pszUrlPattern).arg(QRegularExpression::escape(scheme)));
        return re.match(text);
    };

    QRegularExpressionMatch match = matchScheme(scheme1);
    if (match.hasMatch()) {
        qInfo() << "match URLProtocol";
    } else {
        qInfo() << "Invalid url join conf for URLProtocol:" << scheme1;
        match = matchScheme(scheme2);
        if (!match.hasMatch()) {
            qInfo() << "Invalid url join conf for URLProtocol2:" << scheme2;
            return false;
        }
        qInfo() << "match URLProtocol2";
    }
    qInfo() << "lastCapturedIndex:" << match.lastCapturedIndex();
    m_qstrServerAddress = match.captured(1);
    m_qstrType = match.captured(2);
    const QString query = match.captured(3);

    const QStringList pieces = query.split(QLatin1Char('&'));
    for (const QString &piece : pieces) {
        // split() returns at least one element even for an empty piece, so at(0) is valid; the
        // empty key from "a=1&&b=2" matches no branch. A key that appears twice keeps its last
        // value.
        const QStringList parts = piece.split(QLatin1Char('='));
        const QString &key = parts.at(0);
        // A recognised key without "=" gets the empty value.
        const QString value = parts.size() > 1 ? parts.at(1) : QString();

        if (key == QLatin1String("confid")) {
            m_qstrConfId = value;
        } else if (key == QLatin1String("confalias")) {
            m_qstrConfAlias = value;
        } else if (key == QLatin1String("contactid")) {
            m_qstrContactId = value;
        } else if (key == QLatin1String("contactalias")) {
            m_qstrContactAlias = value;
        } else if (key == QLatin1String("contactname")) {
            // Only the contact name, display name and IAM token are percent-decoded. The other
            // text fields keep the link's spelling, so "confalias=a%20b" is stored with the "%20"
            // in it.
            qInfo() << "encoded contactname:" << redactedEncoded(value);
            m_qstrContactName = percentDecoded(value);
            qInfo() << "decoded contactname:" << redactedField(m_qstrContactName);
        } else if (key == QLatin1String("password")) {
            m_qstrPassword = value;
        } else if (key == QLatin1String("protocol")) {
            m_qstrServerProtocol = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            const int port = value.toInt(&ok, 10);
            // Text that is not a number, or too large for an int, becomes 0, which the code after
            // the loop treats like a missing port.
            m_iServerPort = ok ? port : 0;
        } else if (key == QLatin1String("displayname")) {
            qInfo() << "encoded displayname:" << redactedEncoded(value);
            m_qstrDisplayName = percentDecoded(value);
            qInfo() << "decoded displayname:" << redactedField(m_qstrDisplayName);
        } else if (key == QLatin1String("token")) {
            m_qstrToken = value;
        } else if (key == QLatin1String("showPromptDialog")) {
            // The two switches lean opposite ways: the prompt stays on unless the value is exactly
            // "false", while quick mode stays off unless it is exactly "1".
            m_bShowPromptDialog = value != QLatin1String("false");
        } else if (key == QLatin1String("quickmode")) {
            m_bQuickMode = value == QLatin1String("1");
        } else if (key == QLatin1String("confType")) {
            m_confType = value == QLatin1String("7") ? 7 : 1000;
        } else if (key == QLatin1String("authType")) {
            m_authType = value == QLatin1String("1") ? 1 : 0;
        } else if (key == QLatin1String("iamToken")) {
            // A token is a secret: the log says only whether it came.
            qInfo() << "encoded iamToken:" << presence(value);
            m_qstrIamToken = percentDecoded(value);
            qInfo() << "decoded iamToken:" << presence(m_qstrIamToken);
        } else if (key == QLatin1String("account")) {
            m_qstrAccount = value;
        } else if (key == QLatin1String("deployid")) {
            m_qstrDeployId = value;
        } else if (key == QLatin1String("orgid")) {
            m_qstrOrgId = value;
        } else if (key == QLatin1String("confpermission")) {
            m_qstrConfPermission = value;
        }
    }
    // Must be worked out before the default is filled in, since afterwards the port is no longer
    // 0. With "protocol=https" and no port, this flag is false and m_iServerPort becomes 443; with
    // "port=8443" it is true and the port stays 8443.
    m_bServerPortGiven = m_iServerPort != 0;
    if (m_iServerPort == 0)
        m_iServerPort = m_qstrServerProtocol == QLatin1String("https") ? 443 : 80;

    const auto safe = redactedField;
    qInfo().nospace() << "m_qstrServerAddress:" << safe(m_qstrServerAddress) << ", m_qstrType:" << safe(m_qstrType)
                      << ", m_qstrConfId" << safe(m_qstrConfId) << ", m_qstrContactId:" << safe(m_qstrContactId)
                      << ", m_qstrConfAlias:" << safe(m_qstrConfAlias)
                      << ", m_qstrContactName:" << safe(m_qstrContactName)
                      << ", m_qstrPassword:" << presence(m_qstrPassword)
                      << ", m_qstrServerProtocol:" << safe(m_qstrServerProtocol) << ", m_iServerPort:" << m_iServerPort
                      << ", m_qstrToken:" << presence(m_qstrToken) << ", m_bShowPromptDialog:" << m_bShowPromptDialog
                      << ", m_bQuickMode:" << m_bQuickMode << ", m_confType:" << m_confType
                      << ", m_authType:" << m_authType << ", m_qstrIamToken:" << presence(m_qstrIamToken)
                      << ", m_qstrAccount:" << safe(m_qstrAccount) << ", m_qstrDeployId:" << safe(m_qstrDeployId)
                      << ", m_qstrOrgId:" << safe(m_qstrOrgId)
                      << ", m_qstrConfPermission:" << safe(m_qstrConfPermission);
    return true;
}

// The order of the tests is the priority when a link carries several keys: contact, then token,
// then conference, then IAM token. "confid=5&token=t" gives 5, and adding "account=a" gives 7.
// Token with account has to be tested before the token alone, or 7 could not be reached.
int CUrlJoinConfArgsParser::getUrlJoinConfType() const
{
    if (m_qstrServerAddress.isEmpty()) {
        qInfo() << "empty m_qstrServerAddress";
        return 0;
    }
    if (!m_qstrContactId.isEmpty())
        return 3;
    if (!m_qstrContactAlias.isEmpty())
        return 4;
    if (!m_qstrToken.isEmpty() && !m_qstrAccount.isEmpty())
        return 7;
    if (!m_qstrToken.isEmpty())
        return 5;
    if (!m_qstrConfId.isEmpty())
        return 1;
    if (!m_qstrConfAlias.isEmpty())
        return 2;
    if (!m_qstrIamToken.isEmpty())
        return 6;
    return 0;
}

helpers::CLinkConsent::Server CUrlJoinConfArgsParser::server(const QString &storedAddress, bool storedHttps) const
{
    // The scheme is settled first because server() takes it as input. A port the link did not name
    // is passed as 0, not as the 80 or 443 that parse() filled in, which was chosen from the
    // link's protocol alone.
    const bool https =
        helpers::CLinkConsent::useHttps(m_qstrServerProtocol, m_qstrServerAddress, storedAddress, storedHttps);
    return helpers::CLinkConsent::server(https, m_qstrServerAddress, m_bServerPortGiven ? m_iServerPort : 0);
}

QString CUrlJoinConfArgsParser::targetText() const
{
    // The contact is looked at first, as in getUrlJoinConfType(). "contactid=12&contactname=Ann"
    // gives "Ann", and without the name "12". A name with neither contact id nor alias does not
    // count as a call. A link with only a token gives an empty text.
    if (!m_qstrContactId.isEmpty() || !m_qstrContactAlias.isEmpty()) {
        if (!m_qstrContactName.isEmpty())
            return m_qstrContactName;
        return m_qstrContactId.isEmpty() ? m_qstrContactAlias : m_qstrContactId;
    }
    return m_qstrConfId.isEmpty() ? m_qstrConfAlias : m_qstrConfId;
}

QString CUrlJoinConfArgsParser::linkKey() const
{
    // The separator keeps neighbouring fields apart: without it, id "12" with alias "3" would give
    // the same text as "1" with "23". The port is the filled-in one, so for the same http link
    // "port=80" and no port give the same key. Changing the order or set of fields changes the
    // key.
    const QStringList fields{m_qstrServerProtocol,
                             m_qstrServerAddress,
                             QString::number(m_iServerPort),
                             m_qstrConfId,
                             m_qstrConfAlias,
                             m_qstrContactId,
                             m_qstrContactAlias,
                             m_qstrToken,
                             m_qstrIamToken,
                             m_qstrAccount,
                             m_qstrDeployId,
                             QString::number(m_confType),
                             QString::number(m_authType)};
    // A digest: the token is a secret and the key lives on in memory.
    return QString::fromLatin1(
        QCryptographicHash::hash(fields.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace models
} // namespace zv_app
