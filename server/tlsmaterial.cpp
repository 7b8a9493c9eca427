/*
 * Keeps a test server's PEM files in one folder: a CA, a server certificate signed by it for the
 * local machine, and an RSA key that signs data. ensure reuses what it can load and makes the
 * rest, with the CA first because a new one forces a new server certificate. sign loads the RSA
 * key from disk at each call, so ensure has to have succeeded before it. Files are written under a
 * temporary name and then renamed, so a reader finds the old content or the new, not half of it.
 */
#include "server/tlsmaterial.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qvserver {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Cert = std::unique_ptr<X509, decltype(&X509_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Follows symbolic links, and any stat failure counts as absent.
bool exists(const std::string &path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Writes the whole text, creating the file with the given mode; a key file is never readable by others,
// even for a moment, and an existing file of wider mode is narrowed.
bool writeFile(const std::string &path, const std::string &text, mode_t mode)
{
    // The temporary file is in the target's own folder, so rename stays within one directory and
    // replaces the target in one step.
    const std::string temp = path + ".part";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    // open's mode is reduced by the umask and ignored for a leftover .part file; fchmod sets the
    // exact mode before the first byte is written.
    bool ok = ::fchmod(fd, mode) == 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A short write goes on from done; an error or a write of nothing ends the loop with ok
        // false.
        ok = n > 0;
        done += n > 0 ? static_cast<size_t>(n) : 0;
    }
    // ok stands on the right so that fsync and close run even after a failed write. Syncing before
    // the rename keeps the final name from pointing at content that never reached the disk.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    // On failure the target has not been replaced; only the temporary file goes.
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

std::string bioText(BIO *bio)
{
    char *data = nullptr;
    // data points into the BIO's own memory, so the text is copied out while the BIO is alive.
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, static_cast<size_t>(n)) : std::string();
}

bool writeKey(const std::string &path, EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    // No cipher is given, so readKey can load the key without a passphrase; mode 0600 keeps the
    // file to its owner.
    return bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1 &&
           writeFile(path, bioText(bio.get()), 0600);
}

bool writePublicKey(const std::string &path, EVP_PKEY *key)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    return bio && PEM_write_bio_PUBKEY(bio.get(), key) == 1 && writeFile(path, bioText(bio.get()), 0644);
}

bool writeCert(const std::string &path, X509 *cert)
{
    Bio bio(BIO_new(BIO_s_mem()), &BIO_free);
    return bio && PEM_write_bio_X509(bio.get(), cert) == 1 && writeFile(path, bioText(bio.get()), 0644);
}

Key readKey(const std::string &path)
{
    Key key(nullptr, &EVP_PKEY_free);
    if (FILE *f = std::fopen(path.c_str(), "r")) {
        // A missing file and one without a usable key both give null, which ensure takes as the
        // reason to make a new key.
        key.reset(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
        std::fclose(f);
    }
    return key;
}

Cert readCert(const std::string &path)
{
    Cert cert(nullptr, &X509_free);
    if (FILE *f = std::fopen(path.c_str(), "r")) {
        cert.reset(PEM_read_X509(f, nullptr, nullptr, nullptr));
        std::fclose(f);
    }
    return cert;
}

bool addExtension(X509 *cert, X509 *issuer, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // "hash" and "keyid:always" are worked out from the subject and issuer given here, so the
    // certificate's public key must be set before extensions are added.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        return false;
    // X509_add_ext stores a copy, so ext is freed whether or not it succeeded.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

Cert makeCert(EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey, long days, bool ca)
{
    Cert cert(X509_new(), &X509_free);
    unsigned char serial[16];
    if (!cert || RAND_bytes(serial, sizeof serial) != 1)
        return Cert(nullptr, &X509_free);
    // For example, a first byte of 0x9c becomes 0x1c, which leaves 127 random bits.
    serial[0] &= 0x7f; // a positive serial number
    BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
    // The number is written into the certificate's own serial field, so bn can be freed right
    // after.
    const bool serialOk = bn && BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    // This points into the certificate: the entries added below change it directly, and have to be
    // there before a self-signed certificate copies its subject as issuer.
    X509_NAME *name = X509_get_subject_name(cert.get());
    // Version value 2 means X.509 v3, which extensions need. Validity starts an hour back, so a
    // client whose clock is a little slow still accepts a new certificate.
    bool ok =
        serialOk && X509_set_version(cert.get(), 2) == 1 && X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600) &&
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600) && X509_set_pubkey(cert.get(), key) == 1 &&
        X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("Quorvane test"),
                                   -1, -1, 0) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(commonName), -1,
                                   -1, 0) == 1;
    // Without an issuer the certificate is its own signer, and the caller passes the same key as
    // key and issuerKey.
    X509 *signer = issuer ? issuer : cert.get();
    ok = ok && X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)) == 1;
    if (ca) {
        // pathlen:0 lets this CA sign server certificates but no further CA below it.
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0") &&
             addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign") &&
             addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        ok = ok && addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE") &&
             addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
             addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth") &&
             addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") &&
             addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's size, hence the test for more than 0.
    ok = ok && X509_sign(cert.get(), issuerKey, EVP_sha256()) > 0;
    return ok ? std::move(cert) : Cert(nullptr, &X509_free);
}

// Returns false so that callers can report and leave in one statement; error may be null.
bool fail(std::string *error, const std::string &why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool TlsMaterial::ensure(const std::string &folder, std::string *error)
{
    m_folder = folder;
    // mkdir makes one level only, so the parent folder must exist. A folder that is already there
    // is accepted, and the chmod below narrows it to its owner.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return fail(error, "cannot create " + folder + ": " + std::strerror(errno));
    ::chmod(folder.c_str(), 0700);

    Key caKey = readKey(m_folder + "/ca-key.pem");
    Cert ca = readCert(caPath());
    bool newCa = false;
    // The pair is kept only when both files load and the certificate belongs to the key; otherwise
    // both are replaced together.
    if (!caKey || !ca || X509_check_private_key(ca.get(), caKey.get()) != 1) {
        caKey.reset(EVP_EC_gen("P-256"));
        ca = caKey ? makeCert(caKey.get(), "Quorvane test CA", nullptr, caKey.get(), 3650, true)
                   : Cert(nullptr, &X509_free);
        if (!ca || !writeKey(m_folder + "/ca-key.pem", caKey.get()) || !writeCert(caPath(), ca.get()))
            return fail(error, "cannot make the test CA in " + folder);
        // A server certificate left from before was signed with another key, so this forces a new
        // one below.
        newCa = true;
    }
    ::chmod((m_folder + "/ca-key.pem").c_str(), 0600);

    Key serverKey = readKey(keyPath());
    Cert server = readCert(certPath());
    // The null checks come first because the later calls use both objects. The last test wants an
    // end date still ahead; an unreadable date gives 0 and also leads to a new certificate.
    const bool serverOk = !newCa && serverKey && server && X509_check_private_key(server.get(), serverKey.get()) == 1 &&
                          X509_verify(server.get(), caKey.get()) == 1 &&
                          X509_cmp_current_time(X509_get0_notAfter(server.get())) > 0;
    if (!serverOk) {
        serverKey.reset(EVP_EC_gen("P-256"));
        // Valid for 365 days; the first ensure after that replaces it under the same CA, so
        // clients that trust the CA need no change.
        server = serverKey ? makeCert(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 365, false)
                           : Cert(nullptr, &X509_free);
        if (!server || !writeKey(keyPath(), serverKey.get()) || !writeCert(certPath(), server.get()))
            return fail(error, "cannot make the server certificate in " + folder);
    }
    ::chmod(keyPath().c_str(), 0600);

    Key signing = readKey(signingKeyPath());
    bool newSigning = false;
    // A key that loads but is not RSA is replaced as well.
    if (!signing || EVP_PKEY_get_base_id(signing.get()) != EVP_PKEY_RSA) {
        newSigning = true;
        signing.reset(EVP_RSA_gen(2048));
        if (!signing || !writeKey(signingKeyPath(), signing.get()))
            return fail(error, "cannot make the update signing key in " + folder);
    }
    ::chmod(signingKeyPath().c_str(), 0600);
    // A new signing key must rewrite the public file, which would otherwise still hold the old
    // key's half; with a kept key it is written only when missing.
    if (!exists(signingPublicKeyPath()) || newSigning)
        if (!writePublicKey(signingPublicKeyPath(), signing.get()))
            return fail(error, "cannot write the update signing public key in " + folder);
    return true;
}

bool TlsMaterial::sign(const std::string &data, std::string &signature, std::string *error) const
{
    Key key = readKey(signingKeyPath());
    if (!key)
        return fail(error, "no update signing key");
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    // With a null output the first EVP_DigestSign only reports the room needed: 256 bytes for a
    // 2048-bit RSA key.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char *>(data.data()),
                       data.size()) != 1)
        return fail(error, "cannot sign");
    std::string out(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char *>(&out[0]), &length,
                       reinterpret_cast<const unsigned char *>(data.data()), data.size()) != 1)
        return fail(error, "cannot sign");
    // The second call sets length to the real size. signature is assigned only now, so a failure
    // leaves the caller's value alone.
    out.resize(length);
    signature = std::move(out);
    return true;
}

} // namespace qvserver
