#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace zv_app {
namespace views {

// What the update server signs about an offered package: its version, the SHA-256 of its bytes and its file
// name, as one compact JSON object ("VERSION", "SHA256", "NAME") carried in the answer's "STATEMENT" with its
// Base64 signature in "STATEMENT_SIGNATURE". Everything the client decides on (whether the offer is newer than
// the running client, which file to fetch, whether the fetched bytes are that package) comes from a statement
// that verified against the deployment's key, never from the answer's unsigned members.
class CUpdateStatement
{
public:
    QString version;     // digits and dots, e.g. "2.0.0.54"
    QString sha256;      // 64 lower-case hex digits
    QString packageName; // a plain file name, e.g. "quorvane-2.0.0.54.deb"

    // Parses a statement strictly: a JSON object whose three members are well-formed texts. False with a reason.
    static bool parse(const QByteArray &text, CUpdateStatement *out, QString *why = nullptr);
    // Checks the Base64 signature over the statement's exact bytes with the deployment's public key (the form
    // SoftwareUpdatePublicKey holds), then parses it.
    static bool verify(const QByteArray &text, const QByteArray &signatureBase64, const QString &publicKey,
                       CUpdateStatement *out, QString *why = nullptr);

    // Whether the address's last path segment is the signed file name.
    bool namesPackageAt(const QUrl &url) const;
    // The SHA-256 of a file as 64 lower-case hex digits, read in pieces; empty when it cannot be read.
    static QString sha256OfFile(const QString &path);
};

} // namespace views
} // namespace zv_app
