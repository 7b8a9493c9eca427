#include "helpers/clinkconsent.h"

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

} // namespace helpers
} // namespace zv_app
