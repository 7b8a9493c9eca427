#include "helpers/clinkconsent.h"

#include "helpers/curljoinconfargsparser.h"

#include <QCryptographicHash>
#include <QStringList>

namespace zv_app {
namespace helpers {

CLinkConsent::Question CLinkConsent::decide(const Input &in)
{
    if (in.linkType <= 0 || in.linkType > 7)
        return NoQuestion;
    switch (in.situation) {
    case SignOutFirst:
        // A sign-out is never the link's decision, whatever it agreed to before.
        return AskSignOut;
    case LinkSignIn:
        return in.linkAgreed ? NoQuestion : AskSignIn;
    case SignedOutJoin:
        if (in.linkAgreed)
            return NoQuestion;
        if (!in.linkAsksAtOnce)
            return NoQuestion; // the display-name dialog asks
        return in.quickAgreed ? NoQuestion : AskQuickJoin;
    case SignedInJoin:
        if (in.linkAgreed)
            return NoQuestion;
        if (in.linkType == 3 || in.linkType == 4)
            return AskCall;
        if (in.linkAsksAtOnce)
            return in.quickAgreed ? NoQuestion : AskQuickJoin;
        return AskJoin;
    }
    return AskJoin;
}

bool CLinkConsent::useHttps(const QString &linkProtocol, const QString &linkAddress, const QString &storedAddress,
                            bool storedHttps)
{
    if (linkProtocol.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    return storedHttps && !linkAddress.isEmpty() && linkAddress == storedAddress;
}

QString CLinkConsent::serverText(bool https, const QString &address, int port)
{
    QString text = (https ? QStringLiteral("https://") : QStringLiteral("http://")) + address;
    if (port > 0)
        text += QLatin1Char(':') + QString::number(port);
    return text;
}

QString CLinkConsent::targetText(const models::CUrlJoinConfArgsParser &parser)
{
    if (!parser.m_qstrContactId.isEmpty() || !parser.m_qstrContactAlias.isEmpty()) {
        const QString who =
            parser.m_qstrContactName.isEmpty()
                ? (parser.m_qstrContactId.isEmpty() ? parser.m_qstrContactAlias : parser.m_qstrContactId)
                : parser.m_qstrContactName;
        return who;
    }
    return parser.m_qstrConfId.isEmpty() ? parser.m_qstrConfAlias : parser.m_qstrConfId;
}

QString CLinkConsent::linkKey(const models::CUrlJoinConfArgsParser &p)
{
    const QStringList fields{p.m_qstrServerProtocol,
                             p.m_qstrServerAddress,
                             QString::number(p.m_iServerPort),
                             p.m_qstrConfId,
                             p.m_qstrConfAlias,
                             p.m_qstrContactId,
                             p.m_qstrContactAlias,
                             p.m_qstrToken,
                             p.m_qstrIamToken,
                             p.m_qstrAccount,
                             p.m_qstrDeployId,
                             QString::number(p.m_confType),
                             QString::number(p.m_authType)};
    // A digest: the token is a secret and the key lives on in memory.
    return QString::fromLatin1(
        QCryptographicHash::hash(fields.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace helpers
} // namespace zv_app
