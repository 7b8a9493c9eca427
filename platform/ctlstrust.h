#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace zv_app {
namespace platform {

// Which server certificates the client trusts: those whose chain verifies against the system store or the
// deployment's root CA ("rootca.pem" beside the program, the file the conference engine is given). Installing
// the root CA also makes the client's own HTTP calls trust it.
class CTlsTrust
{
public:
    // "<program folder>/rootca.pem", or the file a test set.
    static QString rootCAPath();
    // Loads the root CA once (when the file exists) and adds it to the default TLS configuration.
    // Returns whether a root CA is installed.
    static bool installConfiguredRootCA();
    // Whether the chain (leaf first) verifies for the host against the system store and the installed root CA.
    static bool verifyChain(const QList<QSslCertificate> &chain, const QString &hostName);
    static bool verifyPemChain(const QList<QByteArray> &pemChain, const QString &hostName);

    // Tests only: another root CA file (an empty path returns to the program's).
    static void setRootCAPathForTest(const QString &path);
};

} // namespace platform
} // namespace zv_app
