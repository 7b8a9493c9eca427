#include "helpers/clinkconsent.h"

#include <QRegularExpression>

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

CLinkConsent::Server CLinkConsent::server(bool https, const QString &address, int port)
{
    Server result;
    result.https = https;
    result.host = address;
    result.port = port > 0 ? port : 0;
    // "[v6]:port", "name:port" or "v4:port"; an IPv6 address without brackets has no port after it.
    QString host = address;
    QString portText;
    if (address.startsWith(QLatin1Char('['))) {
        const int close = address.indexOf(QLatin1Char(']'));
        if (close > 0) {
            host = address.mid(1, close - 1);
            if (address.midRef(close + 1).startsWith(QLatin1Char(':')))
                portText = address.mid(close + 2);
        }
    } else if (address.count(QLatin1Char(':')) == 1) {
        const int colon = address.indexOf(QLatin1Char(':'));
        host = address.left(colon);
        portText = address.mid(colon + 1);
    }
    bool number = false;
    const int written = portText.toInt(&number, 10);
    // Text after the colon that is no port leaves the address whole: it names no server the link can reach.
    if (portText.isEmpty() || (number && written > 0 && written <= 65535)) {
        result.host = host;
        if (!portText.isEmpty())
            result.port = written;
    }
    if (result.port == 0)
        result.port = https ? 443 : 80;
    return result;
}

bool CLinkConsent::sameServer(const Server &a, const Server &b)
{
    return a.https == b.https && a.port == b.port && !a.host.isEmpty() &&
           a.host.compare(b.host, Qt::CaseInsensitive) == 0;
}

bool CLinkConsent::useHttps(const QString &linkProtocol, const QString &linkAddress, const QString &storedAddress,
                            bool storedHttps)
{
    if (linkProtocol.compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    const QString linkHost = server(false, linkAddress, 0).host;
    return storedHttps && !linkHost.isEmpty() &&
           linkHost.compare(server(true, storedAddress, 0).host, Qt::CaseInsensitive) == 0;
}

QString CLinkConsent::serverText(bool https, const QString &address, int port)
{
    return serverText(server(https, address, port));
}

QString CLinkConsent::serverText(const Server &s)
{
    // An IPv6 address is bracketed, so that its port stands apart.
    static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$"));
    const QString host = ipv6.match(s.host).hasMatch() ? QLatin1Char('[') + s.host + QLatin1Char(']') : s.host;
    return (s.https ? QStringLiteral("https://") : QStringLiteral("http://")) + host + QLatin1Char(':') +
           QString::number(s.port);
}

} // namespace helpers
} // namespace zv_app
