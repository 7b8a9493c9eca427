/*
 * Loads app-config.ini from the folder given to initInstance and serves its settings through one
 * shared object. initInstance has to run first: it builds the object, whose constructor loads the
 * file, or creates it when there is none, and splits the cloud server address once into a flag, a
 * port and a host. The getters generated from the key lists ask the loaded store at each call
 * through text() or number(), so a default is applied while reading and is not written back.
 * Render modes are handled as indexes into one name table, which is used in both directions.
 */
#include "helpers/cappconfigutils.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QUrl>

#include <cstdio>

namespace zv_app {
namespace helpers {

namespace {

// Every read in this class goes to this section; the same key under another section has no effect.
const char *const kSection = "Config";

// Each entry gives both the getter's name and the key looked up in the file, so correcting or
// changing a spelling here also changes which key existing files must contain. The class has to
// declare a matching getter for each entry.
#define QV_APP_TEXT_KEYS(X)                                                                                            \
    X(ConfInfoAddress)                                                                                                 \
    X(ContactsAddress)                                                                                                 \
    X(ConfManagementAddress)                                                                                           \
    X(ConfInviteAddress)                                                                                               \
    X(SubConfAddress)                                                                                                  \
    X(RecordControlAddress)                                                                                            \
    X(URLProtocol)                                                                                                     \
    X(URLProtocol2)                                                                                                    \
    X(CloudLocationServerAddress)                                                                                      \
    X(SoftwareUpdateAddress)                                                                                           \
    X(SoftwareUpdateFlag)                                                                                              \
    X(SoftwareUpdateBundleId)                                                                                          \
    X(SoftwareUpdateAppInfo)                                                                                           \
    X(SoftwareUpdateAppInfoPrefix)                                                                                     \
    X(FeedbackAddress)                                                                                                 \
    X(CDRServiceAddress)                                                                                               \
    X(UserAgentCompanyName)                                                                                            \
    X(PeopleSegmentSDK)                                                                                                \
    X(ServiceAgreementURL)                                                                                             \
    X(PrivacyPolicyULR)                                                                                                \
    X(PasswordStorageKey)                                                                                              \
    X(AccountLoginKey)                                                                                                 \
    X(TokenLoginKey)                                                                                                   \
    X(TokenLoginIV)                                                                                                    \
    X(SoftwareUpdatePublicKey)

// Switches that are off unless the file says "true". Moving an entry to the other switch list
// changes what a file without that key means.
#define QV_APP_TRUE_SWITCHES(X)                                                                                        \
    X(BalanceMode4PeoplePlusContent)                                                                                   \
    X(HomeImage4ConferencePage)                                                                                        \
    X(EnableWaterMark4LocalVideo)                                                                                      \
    X(SpecificToolbar4Tarn)                                                                                            \
    X(DisableResourceMonitor)                                                                                          \
    X(HideProxySetting)                                                                                                \
    X(EnableWeChat4Login)                                                                                              \
    X(EnableMessage4Login)                                                                                             \
    X(EnableLinkdood4Login)                                                                                            \
    X(EnableVirtualBackground)                                                                                         \
    X(EnablePrivateChat)                                                                                               \
    X(ShowServiceAgreement)                                                                                            \
    X(InitialDefaultValueCamera)                                                                                       \
    X(SkipJoinConfDialog)                                                                                              \
    X(ShowLoginWarning)                                                                                                \
    X(EnableSiteNameCustomization)                                                                                     \
    X(ShowUnmuteNoConfirmOption)                                                                                       \
    X(UnmuteNoConfirmOptionDefault)                                                                                    \
    X(SkipPreLoginPage)                                                                                                \
    X(DefaultValueHD)                                                                                                  \
    X(EnableSystemTrayIcon)                                                                                            \
    X(UseQuillmorLoginInterface)                                                                                       \
    X(UseZEMRIKLoginInterface)                                                                                         \
    X(EnableH5Preload)                                                                                                 \
    X(HideNetworkDetection)                                                                                            \
    X(EnableWebengineRemoteDebug)                                                                                      \
    X(DefaultValueHardwareEncodeEnabled)                                                                               \
    X(DefaultValueHardwareDecodeEnabled)                                                                               \
    X(EnableExtraDebugLog)                                                                                             \
    X(UseVarnokLoginInterface)

// Switches that are on unless the file says "false", so leaving one out of the file enables it.
#define QV_APP_FALSE_SWITCHES(X)                                                                                       \
    X(EnableMySelfService)                                                                                             \
    X(ShowConfInformation)                                                                                             \
    X(ShowDialingNumber)                                                                                               \
    X(ShowSSOLogin)                                                                                                    \
    X(ShowLocalWindow)                                                                                                 \
    X(DefaultValueHighFPS)                                                                                             \
    X(EnableAudioCall)

// The second value is returned when the key is absent, and also when the file holds 0.
#define QV_APP_NUMBERS(X)                                                                                              \
    X(PrivoxyPortStart, 61000)                                                                                         \
    X(PrivoxyPortCount, 10)                                                                                            \
    X(DefaultValueBandwidth, 2048)                                                                                     \
    X(FrameRate, 30)

} // namespace

// Owned by this class: set by initInstance, deleted and set back to null by releaseInstance.
CAppConfigUtils *CAppConfigUtils::s_pInstance = nullptr;
QMutex CAppConfigUtils::s_mutex;

// The position in this table is the mode number that getRenderMode returns, so the order must
// agree with enums::renderModeIndex. The bound is kRenderModeCount: if that grows without a new
// name here, the last entry is null, and an empty name would then match it in getRenderModeByName
// instead of reaching the fallback.
const char *const CAppConfigUtils::m_pszRenderModeTypeStr[enums::kRenderModeCount] = {"sdk", "qimage", "opengl",
                                                                                      "openglES", "d3d12"};

// The first call decides the folder. Later calls return without looking at theirs until
// releaseInstance has run.
void CAppConfigUtils::initInstance(const QString &appFolder)
{
    if (s_pInstance)
        return;
    QMutexLocker locker(&s_mutex);
    // Checked again under the lock: another thread may have built the object while this one
    // waited, and a second one would replace the first and leak it.
    if (s_pInstance)
        return;
    const QString path = appFolder + QStringLiteral("/app-config.ini");
    qInfo() << "app config path:" << path;
    s_pInstance = new CAppConfigUtils(path);
}

// Does not create anything: the result is null before initInstance and after releaseInstance. The
// pointer is read without the mutex, so initInstance must have finished before other threads ask
// for it.
CAppConfigUtils *CAppConfigUtils::instance()
{
    return s_pInstance;
}

// Pointers obtained earlier from instance() dangle after this. A later initInstance builds a new
// object and may use another folder.
void CAppConfigUtils::releaseInstance()
{
    QMutexLocker locker(&s_mutex);
    if (!s_pInstance)
        return;
    qInfo() << "CAppConfigUtils::releaseInstance";
    delete s_pInstance;
    s_pInstance = nullptr;
}

CAppConfigUtils::CAppConfigUtils(const QString &filePath)
{
    qInfo() << "CAppConfigUtils::CAppConfigUtils:" << filePath;
    // A file that exists but fails to load is left as it is; create is tried only when nothing is
    // at the path, so that a settings file with a problem is not replaced. Neither failure stops
    // the construction.
    if (!m_configUtils.load(filePath)) {
        qWarning() << "Failed to open CAppConfigUtils";
        if (!QFileInfo::exists(filePath) && !m_configUtils.create(filePath))
            qWarning() << "Failed to create CAppConfigUtils";
    }
    // Has to follow the load, since the address comes from the store. With no address set, the
    // results are no https, port 80 and an empty host.
    parseCloudLocationServerAddress(getCloudLocationServerAddress(), &m_bCloudUseHttps, &m_iCloudServerPort,
                                    &m_qstrCloudServerAddress);
}

CAppConfigUtils::~CAppConfigUtils() = default;

// Works only on its arguments and touches no member. Text without "://" is taken whole as the
// host, with the port that follows from the prefix: 443 after "https", otherwise 80.
void CAppConfigUtils::parseCloudLocationServerAddress(const QString &address, bool *useHttps, int *port, QString *host)
{
    const bool https = address.startsWith(QLatin1String("https"));
    int resultPort = https ? 443 : 80;
    QString resultHost;

    const int schemeEnd = address.indexOf(QLatin1String("://"));
    if (schemeEnd < 0) {
        resultHost = address;
    } else {
        // The URL parser gives the right host and port also when a path follows ("https://host:8443/").
        const QUrl url(address, QUrl::StrictMode);
        if (url.isValid() && !url.host().isEmpty()) {
            resultHost = url.host();
            resultPort = url.port(resultPort);
        } else {
            // Not a well-formed URL: keep the text up to the port or the path as host, and the scheme's port.
            QString rest = address.mid(schemeEnd + 3);
            const int cut = rest.indexOf(QRegularExpression(QStringLiteral("[:/?#]")));
            resultHost = cut < 0 ? rest : rest.left(cut);
            qWarning() << "Malformed cloud server address, using host:" << resultHost << "port:" << resultPort;
        }
    }
    // Each result is optional: a caller passes null for what it does not need.
    if (useHttps)
        *useHttps = https;
    if (port)
        *port = resultPort;
    if (host)
        *host = resultHost;
}

// A missing key and an empty value both come back as an empty string, so callers cannot tell them
// apart.
QString CAppConfigUtils::text(const char *key) const
{
    return QString::fromStdString(m_configUtils.getString(kSection, key, ""));
}

// Letter case does not matter, but the word does: "TRUE" turns the switch on, while "1", "yes" or
// a missing key leave it off.
bool CAppConfigUtils::trueRule(const char *key) const
{
    return text(key).toLower() == QLatin1String("true");
}

// Only the word "false", in any letter case, turns the switch off. "0", "no" or a missing key
// leave it on.
bool CAppConfigUtils::falseRule(const char *key) const
{
    return text(key).toLower() != QLatin1String("false");
}

// Zero doubles as the mark for "not set", so a setting cannot be forced to 0: FrameRate=0 still
// yields 30.
int CAppConfigUtils::number(const char *key, int defaultValue) const
{
    const int value = m_configUtils.getInt(kSection, key, 0);
    return value == 0 ? defaultValue : value;
}

// #name turns the list entry into the key string, which is why getter and key cannot drift apart.
#define QV_DEFINE_TEXT(name)                                                                                           \
    QString CAppConfigUtils::get##name() const                                                                         \
    {                                                                                                                  \
        return text(#name);                                                                                            \
    }
#define QV_DEFINE_TRUE(name)                                                                                           \
    bool CAppConfigUtils::get##name() const                                                                            \
    {                                                                                                                  \
        return trueRule(#name);                                                                                        \
    }
#define QV_DEFINE_FALSE(name)                                                                                          \
    bool CAppConfigUtils::get##name() const                                                                            \
    {                                                                                                                  \
        return falseRule(#name);                                                                                       \
    }
// The default is part of the generated body: the FrameRate entry becomes getFrameRate(), which
// returns number("FrameRate", 30).
#define QV_DEFINE_NUMBER(name, def)                                                                                    \
    int CAppConfigUtils::get##name() const                                                                             \
    {                                                                                                                  \
        return number(#name, def);                                                                                     \
    }

// The lists are expanded into member definitions here. A new setting needs an entry in one list
// and its declaration in the class; an entry put in two lists would define the same getter twice
// and not compile.
QV_APP_TEXT_KEYS(QV_DEFINE_TEXT)
QV_APP_TRUE_SWITCHES(QV_DEFINE_TRUE)
QV_APP_FALSE_SWITCHES(QV_DEFINE_FALSE)
QV_APP_NUMBERS(QV_DEFINE_NUMBER)

QString CAppConfigUtils::getThemeColor() const
{
    // The colour text is returned as written in the file, without a check that it is a valid
    // colour.
    const QString value = text("ThemeColor");
    return value.isEmpty() ? QStringLiteral("#4381ff") : value;
}

// A missing key or any other browser type gives false.
bool CAppConfigUtils::isEmbeddedWebBrowserQtWebEngine() const
{
    return text("EmbeddedWebBrowserType").toLower() == QLatin1String("qtwebengine");
}

// Reports what the settings file says; the system itself is not examined here.
bool CAppConfigUtils::isWebView2RuntimeMissing() const
{
    return text("WebView2Runtime").toLower() == QLatin1String("missing");
}

// The result is always an index of the name table: a missing or unknown mode ends up as QImage.
int CAppConfigUtils::getRenderMode() const
{
    const std::string mode = m_configUtils.getString(kSection, "RenderMode", "");
    qInfo() << "renderMode in app config:" << mode.c_str();
    std::printf("renderMode in app config: %s\n", mode.c_str());
    // Flushed so that the line appears at once even when stdout is a pipe or a file and therefore
    // buffered.
    std::fflush(stdout);
    return getRenderModeByName(mode.c_str());
}

// Returns a Qt application attribute as a number, or 0 when none of the three OpenGL attributes is
// to be chosen. A caller must test for 0 before using the result as an attribute.
int CAppConfigUtils::getDefaultValueAppOpenGLMode() const
{
    const QString value = text("DefaultValueAppOpenGLMode").toLower();
    if (value == QLatin1String("desktop"))
        return Qt::AA_UseDesktopOpenGL;
    if (value == QLatin1String("es") || value == QLatin1String("angle"))
        return Qt::AA_UseOpenGLES;
    if (value == QLatin1String("software"))
        return Qt::AA_UseSoftwareOpenGL;
    // Needs its own branch: without it "default" would reach the last return and select OpenGL ES,
    // as a missing or unknown value does.
    if (value == QLatin1String("default"))
        return 0;
    return Qt::AA_UseOpenGLES;
}

QString CAppConfigUtils::getRenderModeName(int index)
{
    // The index passes through the enum and back, so the name comes from the entry the enum
    // helpers settle on, not directly from the caller's number.
    return QString::fromLatin1(m_pszRenderModeTypeStr[enums::renderModeIndex(enums::renderModeFromIndex(index))]);
}

int CAppConfigUtils::getRenderModeByName(const char *name)
{
    qInfo() << "pszRenderMode:" << (name ? name : "");
    // Null is treated as an empty name, which matches none of the five names and so leads to the
    // fallback.
    const QByteArray wanted = QByteArray(name ? name : "").toLower();
    for (int idx = 0; idx < enums::kRenderModeCount; ++idx) {
        qDebug() << "m_pszRenderModeTypeStr idx:" << idx << ", value:" << m_pszRenderModeTypeStr[idx];
        // Both sides are lowered because the table itself holds capitals: "OPENGLES" matches
        // "openglES" and returns 3. The whole name must match, so "opengl" stops at 2.
        if (QByteArray(m_pszRenderModeTypeStr[idx]).toLower() == wanted)
            return idx;
    }
    return enums::renderModeIndex(enums::RenderModeType::QImage);
}

} // namespace helpers
} // namespace zv_app
