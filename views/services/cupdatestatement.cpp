/*
 * Turns the signed statement into values the client can act on and offers the checks that tie a
 * download to them. verify() decodes the signature, checks it over the raw text and only then
 * calls parse(). parse() writes its output after the last test, so a refusal leaves the caller's
 * object unchanged. namesPackageAt() and sha256OfFile() then let an address and a fetched file be
 * compared with the signed values.
 */
#include "views/services/cupdatestatement.h"

#include "views/services/cupdatesignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace zv_app {
namespace views {

namespace {

bool refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}

} // namespace

bool CUpdateStatement::parse(const QByteArray &text, CUpdateStatement *out, QString *why)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(why, QStringLiteral("the statement is no JSON object"));
    const QJsonObject object = doc.object();
    const QJsonValue version = object.value(QLatin1String("VERSION"));
    const QJsonValue sha256 = object.value(QLatin1String("SHA256"));
    const QJsonValue name = object.value(QLatin1String("NAME"));
    static const QRegularExpression kVersion(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,7}$"));
    static const QRegularExpression kSha256(QStringLiteral("^[0-9a-f]{64}$"));
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]{0,199}$"));
    if (!version.isString() || !kVersion.match(version.toString()).hasMatch())
        return refuse(why, QStringLiteral("the statement's VERSION is missing or malformed"));
    if (!sha256.isString() || !kSha256.match(sha256.toString()).hasMatch())
        return refuse(why, QStringLiteral("the statement's SHA256 is missing or malformed"));
    // Single dots are legal in a name, so the pattern alone would accept "a..deb"; the extra test
    // refuses it.
    if (!name.isString() || !kName.match(name.toString()).hasMatch() || name.toString().contains(QLatin1String("..")))
        return refuse(why, QStringLiteral("the statement's NAME is missing or malformed"));
    if (out) {
        out->version = version.toString();
        out->sha256 = sha256.toString();
        out->packageName = name.toString();
    }
    return true;
}

bool CUpdateStatement::verify(const QByteArray &text, const QByteArray &signatureBase64, const QString &publicKey,
                              CUpdateStatement *out, QString *why)
{
    if (text.isEmpty())
        return refuse(why, QStringLiteral("the answer carries no signed statement"));
    const QByteArray::FromBase64Result signature =
        QByteArray::fromBase64Encoding(signatureBase64, QByteArray::AbortOnBase64DecodingErrors);
    // Empty input decodes without an error, so the status alone would not catch a missing
    // signature.
    if (!signature || signature.decoded.isEmpty())
        return refuse(why, QStringLiteral("the statement's signature is missing or no Base64"));
    QString reason;
    if (!CUpdateSignature::verifyData(text, signature.decoded, publicKey, &reason))
        return refuse(why, QStringLiteral("statement: ") + reason);
    return parse(text, out, why);
}

bool CUpdateStatement::namesPackageAt(const QUrl &url) const
{
    // The path is decoded first, so "/get/tool%2B1.deb" matches "tool+1.deb", and a query plays no
    // part. Without the empty test, an unfilled statement would match a path ending in a slash.
    return !packageName.isEmpty() && url.isValid() && QFileInfo(url.path(QUrl::FullyDecoded)).fileName() == packageName;
}

QString CUpdateStatement::sha256OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A failed read gives an empty text, which cannot equal a parsed 64-digit hash.
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace views
} // namespace zv_app
