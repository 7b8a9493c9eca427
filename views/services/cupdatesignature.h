#pragma once

#include <QByteArray>
#include <QString>

namespace zv_app {
namespace views {

// Checks a downloaded update package, or the update answer's statement, against its detached signature (RSA
// PKCS#1 v1.5 over SHA-256) and the deployment's public key. The package is read in pieces, never whole.
class CUpdateSignature
{
public:
    // publicKey: PEM text, or the Base64 of the key's DER form (what app-config.ini holds on one line).
    // False with a reason in *why when the key is missing or unusable, the file cannot be read or the
    // signature does not match.
    static bool verifyFile(const QString &packagePath, const QByteArray &signature, const QString &publicKey,
                           QString *why = nullptr);
    // The same check over bytes in memory (the update answer's signed statement).
    static bool verifyData(const QByteArray &data, const QByteArray &signature, const QString &publicKey,
                           QString *why = nullptr);
};

} // namespace views
} // namespace zv_app
