/*
 * Finds out once which Linux desktop the program runs on, whether the system counts as 64-bit, and
 * whether the WebView2 layer can be used. The constructor reads os-release, turns its text into a
 * type and a flag, then asks the architecture and the WebView2 loader. osReleaseWords and
 * namedDesktop do the matching for both static text functions, so type and flag rest on the same
 * words. Readers get the stored results, except that getOSType prefers an override shared by the
 * whole process.
 */
#include "helpers/coperatingsystem.h"

#include "helpers/cappconfigutils.h"
#include "platform/csystemfacts.h"
#include "platform/webview2/cqtwebview2loader.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

namespace zv_app {
namespace helpers {

namespace {
// 0 means no override, so storing a type whose value is 0 brings the detected one back. It is
// atomic so that it can be set and read from different threads without a lock.
QAtomicInt g_osTypeOverride(0);
} // namespace

COperatingSystem *COperatingSystem::instance()
{
    // Built on the first call, with C++ making sure that racing threads build it once. That first
    // call bears the cost of the file reads and the WebView2 check; the object stays owned here,
    // so callers must not delete it.
    static COperatingSystem s_instance;
    return &s_instance;
}

COperatingSystem::COperatingSystem()
{
    qInfo() << "zv_app::helpers::COperatingSystem::COperatingSystem";
    QFile osRelease(QStringLiteral("/etc/os-release"));
    QString text;
    // The second path is tried only when the first cannot be opened. If both fail, the text stays
    // empty, which gives Kylin as the type and false for the named-desktop flag.
    if (osRelease.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(osRelease.readAll());
    else {
        QFile usrLib(QStringLiteral("/usr/lib/os-release"));
        if (usrLib.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(usrLib.readAll());
    }
    m_osType = osTypeFromOsRelease(text);
    m_bNamedLinuxDesktop = namesKnownLinuxDesktop(text);

    const int arch = platform::CSystemFacts::architectureCode();
    qInfo() << "zv_app::helpers::COperatingSystem::checkOSBit"
            << "processor arch:" << arch;
    m_iOSBit = platform::CSystemFacts::is64BitArchitecture(arch) ? 64 : 32;

    // Has to run before the next log line, which prints the flag it sets.
    checkWebView2Runtime();
    qInfo() << "OS bit:" << m_iOSBit << ", webview2 runtime:" << m_bWebView2RuntimeAvailable
            << ", build bit:" << QSysInfo::WordSize;
    qInfo() << "sys info ---- buildCpuArchitecture:" << QSysInfo::buildCpuArchitecture()
            << ", currentCpuArchitecture:" << QSysInfo::currentCpuArchitecture()
            << ", buildAbi:" << QSysInfo::buildAbi() << ", kernelType:" << QSysInfo::kernelType()
            << ", kernelVersion:" << QSysInfo::kernelVersion() << ", productType:" << QSysInfo::productType()
            << ", productVersion:" << QSysInfo::productVersion()
            << ", prettyProductName:" << QSysInfo::prettyProductName()
            << ", machineHostName:" << QSysInfo::machineHostName()
            << ", machineUniqueId:" << QSysInfo::machineUniqueId() << ", bootUniqueId:" << QSysInfo::bootUniqueId();
    qInfo() << "operating system version ---- OS type:" << QOperatingSystemVersion::current().type()
            << ", version:" << QOperatingSystemVersion::current();
}

COperatingSystem::~COperatingSystem()
{
    // As a local static the object is destroyed after main returns, when CLogSetup may already
    // have shut its back-end down; its message handler then writes these lines to standard error.
    qInfo() << "zv_app::helpers::COperatingSystem::~COperatingSystem";
    qInfo() << "done";
}

COperatingSystem::OSType COperatingSystem::getOSType() const
{
    const int forced = g_osTypeOverride.loadAcquire();
    return forced ? OSType(forced) : m_osType;
}

void COperatingSystem::setOSTypeOverride(OSType type)
{
    g_osTypeOverride.storeRelease(int(type));
}

namespace {
// The distribution's words from os-release (ID, ID_LIKE, NAME), lower case, separated by spaces.
QString osReleaseWords(const QString &osReleaseText)
{
    QString id, like, name;
    const QStringList lines = osReleaseText.split(QLatin1Char('\n'));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips blank lines, lines without '=' and those with nothing before it.
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // The line ID="uos" has a value of 5 characters with its quotes; the middle 3 are kept and
        // give uos.
        if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\''))))
            value = value.mid(1, value.size() - 2);
        const QString key = line.left(eq);
        // Keys are compared whole, so VERSION_ID is not mistaken for ID. If a key comes twice, the
        // later line wins.
        if (key == QLatin1String("ID"))
            id = value.toLower();
        else if (key == QLatin1String("ID_LIKE"))
            like = value.toLower();
        else if (key == QLatin1String("NAME"))
            name = value.toLower();
    }
    // The spaces keep the end of one value from running into the next, which the word boundary in
    // namedDesktop depends on.
    return id + QLatin1Char(' ') + like + QLatin1Char(' ') + name;
}

// The named desktop in the words, or Unknown for any other distribution.
COperatingSystem::OSType namedDesktop(const QString &all)
{
    // The first match decides, so text naming both kylin and deepin gives Kylin. The search is for
    // lower-case parts of words, which is why the words are lowered first; "ubuntukylin" matches
    // too.
    if (all.contains(QLatin1String("kylin")))
        return COperatingSystem::Kylin;
    if (all.contains(QLatin1String("uos")) || all.contains(QLatin1String("deepin")))
        return COperatingSystem::UOS;
    // Wants nfs at the start of a word: "nfsdesktop" matches, "xnfs" does not.
    if (all.contains(QRegularExpression(QStringLiteral("\\bnfs"))))
        return COperatingSystem::NFS_China;
    return COperatingSystem::Unknown;
}
} // namespace

COperatingSystem::OSType COperatingSystem::osTypeFromOsRelease(const QString &osReleaseText)
{
    const OSType named = namedDesktop(osReleaseWords(osReleaseText));
    // Any other distribution is handled as Kylin. ID=fedora therefore gives Kylin here while
    // namesKnownLinuxDesktop gives false, and that is how a caller can tell the fallback from a
    // real match.
    return named == Unknown ? Kylin : named;
}

bool COperatingSystem::namesKnownLinuxDesktop(const QString &osReleaseText)
{
    return namedDesktop(osReleaseWords(osReleaseText)) != Unknown;
}

void COperatingSystem::checkWebView2Runtime()
{
    // Cleared first, so a repeated check that fails does not keep the results of an earlier one.
    m_bWebView2RuntimeAvailable = false;
    m_qstrWebView2RuntimeVersion.clear();
    const CAppConfigUtils *app = CAppConfigUtils::instance();
    // Without a configuration object nothing is forced and the runtime is not declared missing.
    const bool forced = app && app->isEmbeddedWebBrowserQtWebEngine();
    // Our WebView2 layer runs on Qt WebEngine; the deployment can declare its runtime missing.
    platform::webview2::CQtWebView2Loader::instance()->setRuntimeMissing(app && app->isWebView2RuntimeMissing());
    QString version;
    const platform::webview2::HRESULT hr =
        platform::webview2::webView2Loader()->GetAvailableCoreWebView2BrowserVersionString(QString(), &version);
    // A success code with an empty version still counts as no runtime.
    if (platform::webview2::succeeded(hr) && !version.isEmpty()) {
        m_qstrWebView2RuntimeVersion = version;
        qInfo() << "webview2 runtime version:" << version << ", force QtWebEngine:" << forced;
        // When Qt WebEngine is forced the version is stored but the available flag stays false, so
        // a filled version alone does not mean that WebView2 may be used.
        if (forced) {
            qInfo() << "force to use QtWebEngine as embedded browser, but webview2 runtime is available, probe it";
            probeWebView2Environment();
        } else {
            m_bWebView2RuntimeAvailable = true;
        }
    } else {
        // The code is shown as 8 hex digits, padded with zeros: 2 reads 0x00000002 and -1 reads
        // 0xffffffff.
        qWarning() << "GetAvailableCoreWebView2BrowserVersionString failed, hr:"
                   << QStringLiteral("0x%1").arg(quint32(hr), 8, 16, QLatin1Char('0'))
                   << ", force QtWebEngine:" << forced;
    }
}

// Serves the log only: neither the immediate result nor the later answer changes a member. The
// handler captures the folder and not this object, so it does not depend on the object's lifetime.
void COperatingSystem::probeWebView2Environment()
{
    if (m_qstrWebView2RuntimeVersion.isEmpty()) {
        qInfo() << "skip webview2 environment probe because runtime version is empty";
        return;
    }
    // A folder of this probe alone: made with mode 0700 under a name nobody can take first, and removed once the
    // probe has answered (the handler holds it) or will never answer.
    auto probeDir = std::make_shared<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zv_webview2_probe_XXXXXX"));
    // QTemporaryDir reports a failed creation only through isValid, and without a folder there is
    // nothing to hand to the environment.
    if (!probeDir->isValid()) {
        qWarning() << "skip webview2 environment probe, no private folder for it:" << probeDir->errorString();
        return;
    }
    qInfo() << "begin probe webview2 environment, probe user data folder:" << probeDir->path();
    const platform::webview2::HRESULT hr =
        platform::webview2::webView2Loader()->CreateCoreWebView2EnvironmentWithOptions(
            QString(), probeDir->path(),
            [probeDir](
                platform::webview2::HRESULT result,
                std::shared_ptr<platform::webview2::ICoreWebView2Environment> env) -> platform::webview2::HRESULT {
                if (platform::webview2::succeeded(result) && env)
                    qInfo() << "probe webview2 environment succeeded";
                else
                    qWarning() << "probe webview2 environment failed, hr:" << result << ", env:" << env.get();
                return platform::webview2::kS_OK;
            });
    // Tells only whether the request was taken; whether an environment can be created is reported
    // to the handler above.
    if (platform::webview2::failed(hr))
        qWarning() << "CreateCoreWebView2EnvironmentWithOptions probe call failed immediately, hr:" << hr;
    else
        qInfo() << "CreateCoreWebView2EnvironmentWithOptions probe call accepted, wait for async callback";
}

} // namespace helpers
} // namespace zv_app
