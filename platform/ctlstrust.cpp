/*
 * Extends Qt's process-wide default TLS configuration with the certificates of one PEM file and
 * checks certificate chains against the result. Both verify functions end in verifyChain, which
 * installs the file first. A single mutex guards the override path and the record of which file
 * was installed.
 */
#include "platform/ctlstrust.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QSslConfiguration>
#include <QSslError>

namespace zv_app {
namespace platform {

namespace {
QMutex g_mutex;
QString g_pathOverride;
QString g_installedPath;
} // namespace

QString CTlsTrust::rootCAPath()
{
    QMutexLocker lock(&g_mutex);
    if (!g_pathOverride.isEmpty())
        return g_pathOverride;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/rootca.pem");
}

void CTlsTrust::setRootCAPathForTest(const QString &path)
{
    QMutexLocker lock(&g_mutex);
    g_pathOverride = path;
}

bool CTlsTrust::installConfiguredRootCA()
{
    // rootCAPath locks g_mutex itself and the mutex is not recursive, so the path has to be
    // fetched before the lock below; the other order would deadlock.
    const QString path = rootCAPath();
    QMutexLocker lock(&g_mutex);
    if (g_installedPath == path)
        return true;
    // Neither failure return records the path, so a file that appears or is filled later is picked
    // up by the next call.
    if (!QFile::exists(path))
        return false;
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(path, QSsl::Pem);
    if (certs.isEmpty()) {
        qWarning() << "no certificate in the root CA file:" << path;
        return false;
    }
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> cas = conf.caCertificates();
    for (const QSslCertificate &cert : certs) {
        if (!cas.contains(cert))
            cas.append(cert);
    }
    conf.setCaCertificates(cas);
    QSslConfiguration::setDefaultConfiguration(conf);
    g_installedPath = path;
    qInfo() << "root CA installed:" << path << ", certificates:" << certs.size();
    return true;
}

bool CTlsTrust::verifyChain(const QList<QSslCertificate> &chain, const QString &hostName)
{
    if (chain.isEmpty())
        return false;
    // A missing root CA file does not stop the check: the chain is then judged by the default
    // configuration as it stands.
    installConfiguredRootCA();
    const QList<QSslError> errors = QSslCertificate::verify(chain, hostName);
    if (!errors.isEmpty())
        qWarning() << "certificate chain rejected for" << hostName << ":" << errors.first().errorString();
    return errors.isEmpty();
}

bool CTlsTrust::verifyPemChain(const QList<QByteArray> &pemChain, const QString &hostName)
{
    QList<QSslCertificate> chain;
    for (const QByteArray &pem : pemChain)
        chain += QSslCertificate::fromData(pem, QSsl::Pem);
    return verifyChain(chain, hostName);
}

} // namespace platform
} // namespace zv_app
