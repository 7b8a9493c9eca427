/*
 * Replaces secret values in a link or JSON text with "***" before it is logged. redact makes two
 * passes, JSON members first and then query pairs on that result, and both ask isSecretKey about
 * the key. mask is for a caller that holds the bare value.
 */
#include "helpers/cargumentredactor.h"

#include <QRegularExpression>

namespace zv_app {
namespace helpers {

bool CArgumentRedactor::isSecretKey(const QString &key)
{
    const QString k = key.trimmed().toLower();
    // "iamToken" is secret because it contains "token", but "pwdHint" is not, as "pwd" must match
    // the whole key.
    return k.contains(QLatin1String("password")) || k.contains(QLatin1String("token")) || k == QLatin1String("pwd") ||
           k == QLatin1String("passwd") || k.contains(QLatin1String("secret")) || k == QLatin1String("rvqmkey");
}

QString CArgumentRedactor::mask(const QString &secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("***");
}

QString CArgumentRedactor::redact(const QString &argument)
{
    QString out = argument;
    // Query pairs: key=value up to the next & or # (values may be percent-encoded).
    static const QRegularExpression queryRe(QStringLiteral("([?&;])([^=&?#;\"{}]+)=([^&#;]*)"));
    // JSON members: "key" : "value" (escaped quotes inside the value are skipped).
    static const QRegularExpression jsonRe(QStringLiteral("\"([^\"\\\\]+)\"\\s*:\\s*\"((?:[^\"\\\\]|\\\\.)*)\""));

    // last is the offset just past the latest replaced value, so skipped matches are copied along
    // with the text around them.
    QString result;
    int last = 0;
    auto it = jsonRe.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!isSecretKey(m.captured(1)) || m.captured(2).isEmpty())
            continue;
        result += out.midRef(last, m.capturedStart(2) - last);
        result += QLatin1String("***");
        last = m.capturedEnd(2);
    }
    result += out.midRef(last);
    out = result;

    result.clear();
    last = 0;
    // "x?user=ann&token=abc#p" becomes "x?user=ann&token=***#p"; a link inside a JSON string is
    // reached here too.
    it = queryRe.globalMatch(out);
    while (it.hasNext()) {
        const auto m = it.next();
        if (!isSecretKey(m.captured(2)) || m.captured(3).isEmpty())
            continue;
        result += out.midRef(last, m.capturedStart(3) - last);
        result += QLatin1String("***");
        last = m.capturedEnd(3);
    }
    result += out.midRef(last);
    return result;
}

} // namespace helpers
} // namespace zv_app
