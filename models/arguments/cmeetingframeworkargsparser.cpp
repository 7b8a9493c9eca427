/*
 * Turns one command-line argument into the settings of an embedded client. parse() resets the
 * object, takes the value behind the prefix, percent-decodes it, reads it as JSON and only then
 * fills the fields, so a failed call leaves the defaults and isValid() false. Callers share one
 * object through instance(); nothing here locks, so parsing should be finished before other
 * threads read the getters.
 */
#include "models/arguments/cmeetingframeworkargsparser.h"

#include "helpers/strictpercentdecode.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>

namespace zv_app {
namespace models {

// The object is built on the first call and lives until the program exits; callers must not delete
// the pointer.
CMeetingFrameWorkArgsParser *CMeetingFrameWorkArgsParser::instance()
{
    static CMeetingFrameWorkArgsParser parser;
    return &parser;
}

CMeetingFrameWorkArgsParser::CMeetingFrameWorkArgsParser() = default;

CMeetingFrameWorkArgsParser::~CMeetingFrameWorkArgsParser()
{
    qInfo() << "~CMeetingFrameWorkArgsParser";
}

// Repeats the member initializers of the header, so a new field needs its default in both places.
// The quit setting that parse() changes is not restored here.
void CMeetingFrameWorkArgsParser::clear()
{
    qInfo() << "CMeetingFrameWorkArgsParser::clear";
    m_qstrBrand.clear();
    m_iLanguage = kLanguageEnUs;
    m_qstrProdName.clear();
    m_qstrAppIcon.clear();
    m_qstrDataPath.clear();
    m_iListenPort = 0;
    m_qstrServerHost.clear();
    m_iServerPort = 0;
    m_bIsHttps = false;
    m_bValid = false;
}

bool CMeetingFrameWorkArgsParser::parse(const char *argument)
{
    qInfo() << "CMeetingFrameWorkArgsParser::parse";
    clear();
    if (!argument) {
        qInfo() << "empty mfwparam";
        return false;
    }
    // The dot does not match a line break, so a value with a raw one in its middle is rejected,
    // while an encoded %0A passes this step.
    static const QRegularExpression pattern(QStringLiteral("^-mfwparam=(.+)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(argument));
    if (!match.hasMatch()) {
        qInfo() << "match mfwparam false";
        return false;
    }
    qInfo() << "match mfwparam" << match.lastCapturedIndex();
    const QString query = match.captured(1);
    if (query.isEmpty()) {
        qWarning() << "query is null";
        return false;
    }
    const QByteArray decoded = helpers::strictPercentDecode(query.toUtf8());
    const QString json = QString::fromUtf8(decoded.constData()); // up to the first zero byte

    QJsonParseError error;
    // Malformed UTF-8 has already become replacement characters in the QString, so the parser gets
    // valid UTF-8. Empty input ends as a parse error.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // Only an object carries parameters; anything else is as unusable as a syntax error.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qWarning() << "json parse error";
        return false;
    }
    const QJsonObject object = document.object();
    const QString brand = object.value(QLatin1String("brand")).toString();
    const QString language = object.value(QLatin1String("language")).toString();
    const QString prodName = object.value(QLatin1String("prod_name")).toString();
    const QString appIcon = object.value(QLatin1String("app_icon")).toString();
    const QString dataPath = object.value(QLatin1String("data_path")).toString();
    // A missing key or a value of another type gives the default without an error: "listen_port":
    // "8080" is a string and yields 0, as does 80.5.
    const int listenPort = object.value(QLatin1String("listen_port")).toInt(0);
    const QString serverHost = object.value(QLatin1String("server_host")).toString();
    const int serverPort = object.value(QLatin1String("server_port")).toInt(0);
    const bool isHttps = object.value(QLatin1String("is_https")).toBool(false);
    qInfo() << "brand:" << brand << ", language:" << language << ", prod_name:" << prodName
            << ", data_path:" << dataPath << ", listen_port" << listenPort << ", server:" << serverHost
            << ", port:" << serverPort << ", isHttps:" << isHttps;

    // Trimmed but case-sensitive: " zh-cn " gives 2, while "zh-CN" gives 1.
    m_iLanguage = language.trimmed() == QLatin1String("zh-cn") ? kLanguageZhCn : kLanguageEnUs;
    m_qstrBrand = brand.trimmed();
    m_qstrProdName = prodName.trimmed();
    m_qstrAppIcon = appIcon.trimmed();
    m_qstrDataPath = dataPath.trimmed();
    m_iListenPort = listenPort;
    m_qstrServerHost = serverHost.trimmed();
    m_iServerPort = serverPort;
    m_bIsHttps = isHttps;

    // Embedded, the host decides when the client ends; closing the last window must not quit it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Set after all the fields, so true means they are in place. It does not promise that any key
    // was present: the empty object {} is valid too.
    m_bValid = true;
    return true;
}

} // namespace models
} // namespace zv_app
