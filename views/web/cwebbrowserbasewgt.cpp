/*
 * Works out the address of a server page, follows its loading and covers the page area with one of
 * two overlay windows while it loads or once it has failed. A load starts with startLoadingFlag()
 * and ends through stopLoadingFlag(), failLoad() or the timer; these paths meet in
 * setLoadStatus(), which stores the state and updates the overlays. getUrl() also notes the origin
 * of the address it built, and acceptBridgeCall() later looks a calling page up among these and
 * the configured origins. What a page hands over to open outside is checked by scheme first.
 */
#include "views/web/cwebbrowserbasewgt.h"

#include "helpers/cappconfigutils.h"
#include "helpers/cargumentredactor.h"
#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "helpers/sharedconstants.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/web/cwebbrowserloadfailedform.h"
#include "views/web/cwebbrowserloadingform.h"
#include "models/engine/enginetext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

// The overlays' picture and the web windows' style sheets live in web.qrc, the title-bar images in
// meeting.qrc, both inside the static library.
static void initWebResources()
{
    // The macro declares a function at the place of its use, so this function has to stay outside
    // the namespaces; without the calls a linker may drop the library's resources.
    Q_INIT_RESOURCE(web);
    Q_INIT_RESOURCE(meeting);
}

namespace zv_app {
namespace views {

int CWebBrowserBaseWgt::s_iLoadTimeoutMs = 20000;

namespace {
// An empty result means that no address is configured, or that the type has no such setting, as
// with voting and the two logins; getUrl() then makes one itself.
QString configuredAddress(enums::WebBrowserUrlType type)
{
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (!app)
        return QString();
    switch (type) {
    case enums::WebBrowserUrlType::Conferences:
        return app->getConfInfoAddress();
    case enums::WebBrowserUrlType::ConfControl:
        return app->getConfManagementAddress();
    case enums::WebBrowserUrlType::Contacts:
        return app->getContactsAddress();
    case enums::WebBrowserUrlType::ConfInvite:
        return app->getConfInviteAddress();
    case enums::WebBrowserUrlType::SubConf:
        return app->getSubConfAddress();
    case enums::WebBrowserUrlType::Recording:
        return app->getRecordControlAddress();
    default:
        return QString();
    }
}

QString osWord()
{
    switch (helpers::COperatingSystem::instance()->getOSType()) {
    case helpers::COperatingSystem::Windows:
        return QStringLiteral("windows");
    case helpers::COperatingSystem::Kylin:
        return QStringLiteral("kylin");
    case helpers::COperatingSystem::UOS:
    case helpers::COperatingSystem::NFS_China:
        return QStringLiteral("uos");
    default:
        return QStringLiteral("unknown");
    }
}

// A value as it goes into an address: every character outside the unreserved set percent-encoded.
QString enc(const QString &value)
{
    // For example "a b&c" becomes "a%20b%26c", so a value cannot start a new parameter. The result
    // is plain ASCII, which Latin-1 reads without loss.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Reduces an address to scheme, host and port in one spelling: https on a host without a port and
// with port 443 give the same text. Empty stands for no http or https origin, so callers have to
// test for it before comparing, as two empty ones would match.
QString originOf(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QString();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QString();
    const int port = url.port(scheme == QLatin1String("https") ? 443 : 80);
    return scheme + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') + QString::number(port);
}
} // namespace

CWebBrowserBaseWgt::CWebBrowserBaseWgt(enums::WebBrowserUrlType type, QWidget *parent)
    : CBaseScaleWgt(parent),
      m_webBrowserUrlType(type)
{
    static const bool s_resources = (initWebResources(), true);
    Q_UNUSED(s_resources);
    qRegisterMetaType<enums::WebBrowserUrlType>("enums::WebBrowserUrlType");
    switch (type) {
    case enums::WebBrowserUrlType::Conferences:
    case enums::WebBrowserUrlType::ConfControl:
    case enums::WebBrowserUrlType::Contacts:
    case enums::WebBrowserUrlType::ConfInvite:
    case enums::WebBrowserUrlType::SubConf:
    case enums::WebBrowserUrlType::Recording:
        // getUrl() uses this stored copy for Contacts alone; the other types ask the configuration
        // again at each call.
        m_strUrl = configuredAddress(type);
        break;
    default:
        break;
    }
    // The overlays are windows of their own, so that the native browser window does not cover them.
    m_pLoadingForm = new CWebBrowserLoadingForm(this);
    m_pLoadingForm->setParent(this, Qt::SplashScreen);
    m_pLoadingForm->hide();
    m_pLoadFailedForm = new CWebBrowserLoadFailedForm(this);
    m_pLoadFailedForm->setParent(this, Qt::SplashScreen);
    m_pLoadFailedForm->hide();
    m_pLoadTimer = new QTimer(this);
    m_pLoadTimer->setSingleShot(true);
    connect(m_pLoadTimer, &QTimer::timeout, this, &CWebBrowserBaseWgt::slotOnLoadTimeout);
    connect(m_pLoadFailedForm, &CWebBrowserLoadFailedForm::signal_reload, this, &CWebBrowserBaseWgt::slotReload);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CWebBrowserBaseWgt::slotOnLanguageChanged);
}

CWebBrowserBaseWgt::~CWebBrowserBaseWgt()
{
    m_pLoadTimer->stop();
}

// Fills %1 to %9 in one pass and never reads inserted text again, which encoded values need:
// "a=%1&b=%2" with "x%2F" and "y" gives "a=x%2F&b=y", where chained arg() calls would replace the
// %2 inside "x%2F" too. A placeholder without a value stays as it is. An escape such as %2F in the
// template itself would be taken for %2.
QString CWebBrowserBaseWgt::fillUrlTemplate(const QString &urlTemplate, const QStringList &values)
{
    QString out;
    out.reserve(urlTemplate.size() + 64);
    for (int i = 0; i < urlTemplate.size(); ++i) {
        const QChar c = urlTemplate.at(i);
        if (c == QLatin1Char('%') && i + 1 < urlTemplate.size() && urlTemplate.at(i + 1).isDigit() &&
            urlTemplate.at(i + 1) != QLatin1Char('0')) {
            const int index = urlTemplate.at(i + 1).digitValue() - 1;
            if (index < values.size()) {
                out += values.at(index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool CWebBrowserBaseWgt::isLoadableUrl(const QString &url)
{
    const QUrl parsed(url);
    const QString scheme = parsed.scheme().toLower();
    return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !parsed.host().isEmpty();
}

// The first source that yields something wins: the stored Contacts address, then the configured
// one, then the type's own rule below. The first two are used as they stand, without token or
// language added. The result is empty for a type without a rule or when a needed configuration
// object is missing.
QString CWebBrowserBaseWgt::getUrl()
{
    const models::CLoginManager *login = models::CLoginManager::instance();
    const zv::engine::ZVUserInfo &user = login->getLoginUserInfo();
    // Not encoded, since it starts the address: encoding would turn its colon and slashes into
    // escapes.
    const QString prefix = models::engineText(user.customizedH5UrlPrefix);
    const QString token = enc(models::engineText(user.token));
    const QString velkin = enc(models::engineText(user.velkinVersion));
    const QString lang = enc(models::CLinguist::instance()->getShortLanguageName());
    const QString os = osWord();
    const models::CCallController *call = models::CCallController::instance();
    const QString confId = enc(call->getConfId());
    const QString tmpl = constants::webBrowserUrlTemplate(m_webBrowserUrlType);

    QString url;
    if (!m_strUrl.isEmpty() && m_webBrowserUrlType == enums::WebBrowserUrlType::Contacts) {
        url = m_strUrl;
    } else {
        const QString configured = configuredAddress(m_webBrowserUrlType);
        if (!configured.isEmpty()) {
            url = configured;
        } else {
            switch (m_webBrowserUrlType) {
            case enums::WebBrowserUrlType::Conferences:
                url = fillUrlTemplate(tmpl, {prefix, token, lang, os});
                break;
            case enums::WebBrowserUrlType::ConfControl: {
                // A meeting with a non-blank id is addressed by it, otherwise by its number, and
                // the second value names the parameter to match. The nine values here use up the
                // one-digit placeholders.
                const bool byId = !call->getConfId().trimmed().isEmpty();
                url = fillUrlTemplate(tmpl,
                                      {prefix, byId ? QStringLiteral("confId") : QStringLiteral("numericId"),
                                       byId ? confId : enc(call->getConfNumber()), token,
                                       QString::number(user.deviceId), QString::number(user.userId), lang, velkin, os});
                break;
            }
            case enums::WebBrowserUrlType::Contacts:
                url = fillUrlTemplate(tmpl, {prefix, token, lang, velkin, os});
                break;
            case enums::WebBrowserUrlType::Voting: {
                const QString pathWord = login->isVelkinVersionAtLeast(QStringLiteral("1.6.3"))
                                             ? QStringLiteral("webapp")
                                             : QStringLiteral("mobile");
                url = fillUrlTemplate(tmpl, {prefix, enc(call->getVoteId()), token, velkin, os, pathWord, lang});
                break;
            }
            case enums::WebBrowserUrlType::ConfInvite:
                url = fillUrlTemplate(tmpl, {prefix, token, lang, confId});
                break;
            case enums::WebBrowserUrlType::SubConf:
                url = fillUrlTemplate(tmpl, {prefix, token, lang, confId, QString::number(user.deviceId)});
                break;
            case enums::WebBrowserUrlType::Recording:
                url = fillUrlTemplate(tmpl, {prefix, token, lang, confId});
                break;
            case enums::WebBrowserUrlType::WechatLogin: {
                helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
                models::CZVSdkManager *zv = models::CZVSdkManager::instance();
                if (config && zv) {
                    // Set before the address is asked for, because the https choice is a setting
                    // of the manager and not an argument of the call.
                    zv->enableSecure(config->getUseHttps());
                    const QByteArray server = config->getServerAddress().toUtf8();
                    url = QString::fromStdString(zv->getThirdPartyAuthorizationUrl(
                        server.constData(), static_cast<unsigned int>(config->getServerPort()), "wechat"));
                }
                break;
            }
            case enums::WebBrowserUrlType::VarnokLogin: {
                helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
                if (config)
                    url =
                        fillUrlTemplate(tmpl, {config->getUseHttps() ? QStringLiteral("https") : QStringLiteral("http"),
                                               config->getServerAddress(), QString::number(config->getServerPort())});
                break;
            }
            default:
                break;
            }
        }
    }
    // Remembered before the page is loaded, so that the page's own bridge calls find their origin;
    // an empty address adds nothing.
    remember(QUrl(url));
    qInfo() << "GetUrl:" << helpers::CArgumentRedactor::redact(url) << ", m_webBrowserUrlType:" << m_webBrowserUrlType;
    return url;
}

void CWebBrowserBaseWgt::remember(const QUrl &url)
{
    const QString origin = originOf(url);
    if (!origin.isEmpty())
        m_builtOrigins.insert(origin);
}

// Compares whole origins, so path and query do not matter, while another port or a subdomain is a
// different origin.
bool CWebBrowserBaseWgt::isTrustedPageUrl(const QUrl &url) const
{
    const QString origin = originOf(url);
    if (origin.isEmpty())
        return false;
    if (m_builtOrigins.contains(origin))
        return true;
    const models::CLoginManager *login = models::CLoginManager::instance();
    if (origin == originOf(QUrl(models::engineText(login->getLoginUserInfo().customizedH5UrlPrefix))))
        return true;
    // Runs over the enum's numbers, so a page type placed outside Conferences to Recording would
    // not be asked; types without a configured address are passed over.
    for (int type = enums::WebBrowserUrlType::Conferences; type <= enums::WebBrowserUrlType::Recording; ++type) {
        const QString configured = configuredAddress(enums::WebBrowserUrlType(type));
        if (!configured.isEmpty() && origin == originOf(QUrl(configured)))
            return true;
    }
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance()) {
        QUrl server;
        server.setScheme(config->getUseHttps() ? QStringLiteral("https") : QStringLiteral("http"));
        server.setHost(config->getServerAddress());
        server.setPort(config->getServerPort());
        if (origin == originOf(server))
            return true;
    }
    return false;
}

// Reports and logs but stops nothing itself: the caller has to drop the call on false.
bool CWebBrowserBaseWgt::acceptBridgeCall(const QUrl &pageUrl, const char *method) const
{
    if (isTrustedPageUrl(pageUrl))
        return true;
    qWarning() << "bridge call refused from a page of another origin, method:" << method
               << ", page:" << helpers::CArgumentRedactor::redact(pageUrl.toString());
    return false;
}

// The desktop service would hand other schemes to their registered programs too, a file address
// for example to a local one, hence the limit to the web.
bool CWebBrowserBaseWgt::openInSystemBrowser(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
        qWarning() << "not opened in the system browser, only http and https:"
                   << helpers::CArgumentRedactor::redact(url.toString());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

// Strict parsing rejects a malformed address instead of correcting it. The text must bring its own
// mailto: scheme, so a bare mail address is refused.
bool CWebBrowserBaseWgt::openEmail(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0) {
        qWarning() << "sendEmail refused, only mailto:" << helpers::CArgumentRedactor::redact(address);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QString CWebBrowserBaseWgt::updateLoginUserScript(const QString &displayName)
{
    // The name as a JSON string literal (which JavaScript reads the same way): quotes, backslashes and line
    // breaks in it cannot end the string and run as script.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{displayName}).toJson(QJsonDocument::Compact));
    // The document form needs an array around the name, so the brackets are cut off again: ["ab"]
    // has 6 characters, and the 4 from index 1 are "ab" with its quotes.
    literal = literal.mid(1, literal.size() - 2);
    // U+2028/U+2029 end a line in older script engines; "</" would end an inline script block.
    literal.replace(QChar(0x2028), QLatin1String("\\u2028"));
    literal.replace(QChar(0x2029), QLatin1String("\\u2029"));
    literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
    return QStringLiteral("updateLoginUser(%1);").arg(literal);
}

void CWebBrowserBaseWgt::slotOpenBrowser(QString strJson)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(strJson.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "Failed to parse openBrowser Json, err:" << error.error;
        return;
    }
    // A document that is no object, or has no text under this key, gives an empty address, which
    // openInSystemBrowser() turns down.
    openInSystemBrowser(QUrl(doc.object().value(QStringLiteral("url")).toString()));
}

// A second start while one is running gives the load its full time again: after 15 of 20 seconds
// it has 20 more, not 5.
void CWebBrowserBaseWgt::startLoadingFlag()
{
    setLoadStatus(Loading);
    m_pLoadTimer->stop();
    m_pLoadTimer->setInterval(s_iLoadTimeoutMs);
    m_pLoadTimer->start();
}

void CWebBrowserBaseWgt::stopLoadingFlag()
{
    m_pLoadTimer->stop();
    setLoadStatus(LoadFinished);
}

void CWebBrowserBaseWgt::failLoad()
{
    // An error that arrives after the load ended, by success or timeout, does not change the
    // result.
    if (m_loadStatus != Loading)
        return;
    slotOnLoadTimeout();
}

// Timer and failLoad() both end here. The hook runs first, so the timer is stopped and the state
// is failed whatever it did.
void CWebBrowserBaseWgt::slotOnLoadTimeout()
{
    onLoadTimeout();
    m_pLoadTimer->stop();
    setLoadStatus(LoadFailed);
}

void CWebBrowserBaseWgt::slotReload()
{
    onReload();
}

void CWebBrowserBaseWgt::setLoadStatus(LoadStatus status)
{
    qInfo() << "load status from" << m_loadStatus << "to" << status << ", visible:" << isVisible();
    m_loadStatus = status;
    updateLoadPageStatus();
}

void CWebBrowserBaseWgt::updateLoadPageStatus()
{
    // The overlays are windows of their own and could stay on the screen without the host. The
    // state is kept, and showEvent() comes back here.
    if (!isVisible()) {
        m_pLoadingForm->hide();
        m_pLoadFailedForm->hide();
        return;
    }
    switch (m_loadStatus) {
    case Loading:
        m_pLoadingForm->show();
        m_pLoadFailedForm->hide();
        break;
    case LoadFailed:
        m_pLoadFailedForm->show();
        m_pLoadingForm->hide();
        break;
    default:
        m_pLoadingForm->hide();
        m_pLoadFailedForm->hide();
        break;
    }
    // Comes after the switch, because hidden overlays are not placed.
    updateChildrenWinPos();
}

void CWebBrowserBaseWgt::updateChildrenWinPos()
{
    if (!m_pLoadingForm->isVisible() && !m_pLoadFailedForm->isVisible())
        return;
    // Windows are placed in screen coordinates: a host of 800 by 600 with its corner at (100, 140)
    // on the screen gives exactly that rectangle. A move of the window around the host sends this
    // widget no event, so that window has to call here.
    const QPoint global = mapToGlobal(QPoint(0, 0));
    const QRect rect(global.x(), global.y(), width(), height());
    if (m_pLoadingForm->isVisible())
        m_pLoadingForm->setGeometry(rect);
    if (m_pLoadFailedForm->isVisible())
        m_pLoadFailedForm->setGeometry(rect);
}

void CWebBrowserBaseWgt::slotOnLanguageChanged()
{
    m_pLoadFailedForm->retranslate();
    // The text belongs to the other class's translation context, where tr() of this class would
    // not look for it.
    m_pLoadingForm->setText(QCoreApplication::translate("CWebBrowserLoadingForm", "Trying to load..."));
    // The server's pages take their language from their address: a page already loaded (or tried) loads again
    // in the new language, as its host does for a new token.
    switch (m_webBrowserUrlType) {
    case enums::WebBrowserUrlType::Conferences:
    case enums::WebBrowserUrlType::ConfControl:
    case enums::WebBrowserUrlType::Contacts:
    case enums::WebBrowserUrlType::Voting:
    case enums::WebBrowserUrlType::ConfInvite:
    case enums::WebBrowserUrlType::SubConf:
    case enums::WebBrowserUrlType::Recording:
        if (m_loadStatus != Idle) {
            qInfo() << "language changed, load the page again, m_webBrowserUrlType:" << m_webBrowserUrlType;
            onReload();
        }
        break;
    default:
        break;
    }
}

void CWebBrowserBaseWgt::onScaleChanged()
{
    if (m_dScaleFactor > 0) {
        m_pLoadingForm->updateScale(m_dScaleFactor);
        m_pLoadFailedForm->updateScale(m_dScaleFactor);
    }
}

void CWebBrowserBaseWgt::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    updateChildrenWinPos();
}

void CWebBrowserBaseWgt::showEvent(QShowEvent *event)
{
    CBaseScaleWgt::showEvent(event);
    updateLoadPageStatus();
}

void CWebBrowserBaseWgt::hideEvent(QHideEvent *event)
{
    CBaseScaleWgt::hideEvent(event);
    // The timer and the state go on while hidden, so a load can fail unseen and the next show
    // presents it.
    m_pLoadingForm->hide();
    m_pLoadFailedForm->hide();
}

} // namespace views
} // namespace zv_app
