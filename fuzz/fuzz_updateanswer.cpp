// The update server's answer: any body parses without fault; a statement that parses holds only well-formed
// values; and nothing but the one statement this target's key signed (the seed's) ever verifies, however the rest
// of the answer, the statement or its signature is changed.
#include "fuzzsupport.h"
#include "views/services/cupdategetjson.h"
#include "views/services/cupdatestatement.h"

#include <QRegularExpression>
#include <QUrl>

using zv_app::views::CUpdateGetJson;
using zv_app::views::CUpdateStatement;

namespace {

// The public half of a key made for this target (its private half was thrown away after signing the seed).
const char kPublicKey[] =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAqcymJ7oSpZyU2Mlmcr+lJHVEP24eoNtOVgih/NsDeUucKvgF4dfbeelT/8xVd6yyw0sT5"
    "zjQEP+CPvIMfQ3UYUsBg3q3ita0++NGIHjno+eX1m0LP0YQZF2qbnYDf/Bp+VJAObK8o/csuhlvL77so31obgC3UB2r7zXHj1NMtAXVgUr0RBBKMJ"
    "VhhtkSKBRYNAnAj+nWYjW1mTNae/+/oVyh56lSukFZcwUZLEeyEs7NOLQETxdnmMG6sVZ57068GnN3S41/KHBiO9xU5fUJelrO2LlUwvzmaW6zGdDS"
    "vnAkd/QWG15K7CWtOxEoZRORLNiWIBsT4q7NuTyEtMzd1QIDAQAB";
const char kSignedStatement[] =
    R"({"NAME":"quorvane-2.0.0.54.deb","SHA256":)"
    R"("0000000000000000000000000000000000000000000000000000000000000000","VERSION":"2.0.0.54"})";

void checkWellFormed(const CUpdateStatement &s)
{
    static const QRegularExpression kVersion(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    static const QRegularExpression kSha256(QStringLiteral("^[0-9a-f]{64}$"));
    if (!kVersion.match(s.version).hasMatch() || !kSha256.match(s.sha256).hasMatch() || s.packageName.isEmpty() ||
        s.packageName.contains(QLatin1Char('/')) || s.packageName.contains(QLatin1String("..")))
        ::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::quietMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzzsupport::bytes(data, size);
    // The input as a statement of its own.
    CUpdateStatement direct;
    if (CUpdateStatement::parse(input, &direct))
        checkWellFormed(direct);

    CUpdateGetJson::Answer answer;
    if (!CUpdateGetJson::parseAnswer(input, &answer))
        return 0;
    if (!answer.downloadUrl.isEmpty() && answer.signatureUrl.isEmpty())
        ::abort(); // a package always has a signature address
    CUpdateStatement statement;
    if (CUpdateStatement::verify(answer.statement, answer.statementSignature, QString::fromLatin1(kPublicKey),
                                 &statement)) {
        if (answer.statement != QByteArray(kSignedStatement))
            ::abort(); // something the key never signed verified
        checkWellFormed(statement);
        statement.namesPackageAt(QUrl(answer.downloadUrl, QUrl::TolerantMode));
    }
    return 0;
}
