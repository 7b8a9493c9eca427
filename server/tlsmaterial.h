#pragma once

#include <string>

namespace qvserver {

// The server's own test certificates and keys, kept in one folder it is given:
//   ca.pem               the test CA (the client's configured root CA trusts it)
//   ca-key.pem           the CA's key (0600; never leaves the folder)
//   server.pem           the server certificate for 127.0.0.1 and localhost, signed by the CA
//   server-key.pem       its key (0600)
//   update-signing.pem   the public key that checks update packages
//   update-signing-key.pem  the private key that signs them (0600)
// What exists is reused, so a client that trusts the CA keeps trusting it across runs.
class TlsMaterial
{
public:
    bool ensure(const std::string &folder, std::string *error);

    std::string caPath() const { return m_folder + "/ca.pem"; }
    std::string certPath() const { return m_folder + "/server.pem"; }
    std::string keyPath() const { return m_folder + "/server-key.pem"; }
    std::string signingPublicKeyPath() const { return m_folder + "/update-signing.pem"; }
    std::string signingKeyPath() const { return m_folder + "/update-signing-key.pem"; }

    // RSA PKCS#1 v1.5 signature over SHA-256 of the data (what `openssl dgst -sha256 -verify` checks).
    bool sign(const std::string &data, std::string &signature, std::string *error) const;

private:
    std::string m_folder;
};

} // namespace qvserver
