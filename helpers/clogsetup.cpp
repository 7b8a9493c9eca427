/*
 * Sends Qt's log messages to log4cxx and sets log4cxx up from a log4j-style property file.
 * readPropertyFile fills a list of pairs, expandPlaceholders works on single values, and configure
 * hands the list to log4cxx and copies the root logger's level into Qt's own filter. After
 * installMessageHandler each message passes through messageHandler, which asks the root logger
 * whether the level is wanted. g_backendGone is the switch they share: once shutdown or the exit
 * handler from prepare has set it, messages go to standard error, and nothing here clears it
 * again.
 */
#include "helpers/clogsetup.h"

#include "helpers/cprivatelogappender.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include <log4cxx/basicconfigurator.h>
#include <log4cxx/helpers/properties.h>
#include <log4cxx/logger.h>
#include <log4cxx/logmanager.h>
#include <log4cxx/propertyconfigurator.h>

namespace zv_app {
namespace helpers {

namespace {

// Guards g_logFilePath, since a QString may not be read in one thread while another assigns it.
QMutex g_pathMutex;
QString g_logFilePath;
std::atomic<bool> g_backendGone{false};
std::atomic<bool> g_prepared{false};

void markBackendGone()
{
    g_backendGone = true;
}

// "void ns::Class::method(int) const" -> "ns::Class::method"
QString shortFunction(const char *function)
{
    // Qt leaves the function name null when message context is switched off for a build;
    // formatMessage then prints the text without a heading.
    if (!function)
        return QString();
    QString f = QString::fromLatin1(function);
    int paren = f.indexOf(QLatin1Char('('));
    // Skip "(anonymous namespace)" and operator() forms by searching the last top-level '('.
    int depth = 0;
    // Going backwards, each ')' raises the depth and each '(' lowers it, so parentheses nested
    // inside the parameters are passed over. "ns::A::operator()(int)" is cut before "(int)" and
    // leaves "ns::A::operator()".
    for (int i = f.size() - 1; i >= 0; --i) {
        const QChar c = f.at(i);
        if (c == QLatin1Char(')'))
            ++depth;
        else if (c == QLatin1Char('(') && --depth == 0) {
            paren = i;
            break;
        }
    }
    if (paren > 0)
        f.truncate(paren);
    // The return type may still stand in front: "void ns::A::run" becomes "ns::A::run".
    const int space = f.lastIndexOf(QLatin1Char(' '));
    if (space >= 0)
        f = f.mid(space + 1);
    return f;
}

void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    // Tested before the first log4cxx call, because the logger objects may no longer exist once
    // the flag is set.
    if (g_backendGone) {
        const QByteArray text = CLogSetup::formatMessage(context.function, context.line, msg).toLocal8Bit();
        std::fprintf(stderr, "%s\n", text.constData());
        if (type == QtFatalMsg)
            abort();
        return;
    }
    log4cxx::LoggerPtr logger = log4cxx::Logger::getRootLogger();
    log4cxx::LevelPtr level;
    switch (type) {
    case QtDebugMsg:
        level = log4cxx::Level::getDebug();
        break;
    case QtInfoMsg:
        level = log4cxx::Level::getInfo();
        break;
    case QtWarningMsg:
        level = log4cxx::Level::getWarn();
        break;
    case QtCriticalMsg:
        level = log4cxx::Level::getError();
        break;
    case QtFatalMsg:
        level = log4cxx::Level::getFatal();
        break;
    }
    // Asking first saves building text that nobody wants; forcedLog then logs without testing the
    // level again.
    if (logger->isEnabledFor(level)) {
        const QByteArray text = CLogSetup::formatMessage(context.function, context.line, msg).toUtf8();
        // Null file and function pointers are replaced by empty strings, as LocationInfo takes C
        // strings.
        logger->forcedLog(level, std::string(text.constData(), size_t(text.size())),
                          log4cxx::spi::LocationInfo(context.file ? context.file : "", context.file ? context.file : "",
                                                     context.function ? context.function : "", context.line));
    }
    if (type == QtFatalMsg)
        abort();
}

} // namespace

void CLogSetup::prepare()
{
    // exchange lets only the first caller through, even when threads race, so the exit handler is
    // registered once.
    if (g_prepared.exchange(true))
        return;
    // Touching the repository makes log4cxx create its objects now. Exit handlers and static
    // destructors run in reverse order of registration, so the handler registered next runs before
    // those objects are destroyed.
    log4cxx::LogManager::getLoggerRepository();
    // Runs after every object constructed from now on has been destroyed, before the back-end goes.
    std::atexit(&markBackendGone);
}

void CLogSetup::configureBasic()
{
    // Called here too, so the order at exit holds even if nobody called it earlier; configure has
    // no such step.
    prepare();
    log4cxx::BasicConfigurator::configure();
}

bool CLogSetup::readPropertyFile(const QString &path, Properties *properties, bool *opened)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (opened)
            *opened = false;
        return false;
    }
    if (opened)
        *opened = true;
    const QByteArray raw = file.readAll();
    // A zero byte points to binary or UTF-16 content. Neither this failure nor a failed open
    // changes the entries already in *properties.
    if (raw.contains('\0'))
        return false;
    QTextStream in(raw);
    // Without this the stream would decode by the user's locale.
    in.setCodec("UTF-8");
    QString pending;
    while (!in.atEnd()) {
        QString line = in.readLine();
        if (pending.isEmpty())
            line = line.trimmed();
        else
            line = line.trimmed();
        // Blank lines and comments are skipped only where an entry starts; after a continued line,
        // text beginning with '#' belongs to the value.
        if (pending.isEmpty() &&
            (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char('!'))))
            continue;
        // "a=b\" followed by "  c" joins to "a=bc", since each part has been trimmed. A line that
        // ends in two backslashes is not continued and keeps both.
        if (line.endsWith(QLatin1Char('\\')) && !line.endsWith(QLatin1String("\\\\"))) {
            pending += line.left(line.size() - 1);
            continue;
        }
        line = pending + line;
        pending.clear();
        int sep = -1;
        // The first '=' or ':' parts key from value, so in "File=C:/logs" the later colon stays in
        // the value. A line with neither becomes a key with an empty value.
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('=') || c == QLatin1Char(':')) {
                sep = i;
                break;
            }
        }
        const QString key = (sep < 0 ? line : line.left(sep)).trimmed();
        const QString value = sep < 0 ? QString() : line.mid(sep + 1).trimmed();
        if (key.isEmpty())
            continue;
        bool replaced = false;
        // A repeated key keeps its first place in the list and takes the latest value. This also
        // covers entries the caller had put in before the call, so one file can override another.
        for (auto &p : *properties) {
            if (p.first == key) {
                p.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            properties->append(qMakePair(key, value));
    }
    return true;
}

QString CLogSetup::expandPlaceholders(const QString &value, const EnvLookup &env)
{
    QString out;
    int pos = 0;
    while (pos < value.size()) {
        const int start = value.indexOf(QLatin1String("${"), pos);
        if (start < 0)
            break;
        const int end = value.indexOf(QLatin1Char('}'), start + 2);
        if (end < 0)
            break; // unclosed: the rest stays as it is
        // In "${HOME}/log" start is 0 and end is 6, so the name is the 4 characters from index 2.
        // The search then goes on at index 7, and "/log" is added after the loop.
        const QString name = value.mid(start + 2, end - start - 2);
        // A lookup given by the caller replaces the process environment altogether; the two are
        // not combined.
        const QByteArray raw = env ? env(name.toLocal8Bit()) : qgetenv(name.toLocal8Bit().constData());
        out += value.midRef(pos, start - pos);
        if (name.isEmpty() || raw.isEmpty()) {
            out += value.midRef(start, end - start + 1);
        } else {
            QString expansion = QString::fromLocal8Bit(raw);
            expansion.replace(QLatin1Char('\\'), QLatin1Char('/'));
            out += expansion;
        }
        pos = end + 1;
    }
    // Adds what follows the last closed placeholder, or the whole value when there was none.
    out += value.midRef(pos);
    return out;
}

void CLogSetup::configure(const Properties &properties)
{
    // Has to come before PropertyConfigurator, which creates appenders from the class names in the
    // properties.
    CPrivateLogAppender::registerClass();
    log4cxx::helpers::Properties props;
    for (const auto &p : properties) {
        const QByteArray k = p.first.toUtf8();
        const QByteArray v = p.second.toUtf8();
        props.setProperty(std::string(k.constData(), size_t(k.size())), std::string(v.constData(), size_t(v.size())));
    }
    log4cxx::PropertyConfigurator::configure(props);
    // Qt's default category learns the configured level, so lines below it are dropped before their text is built
    // (the busiest loggers test the category first) instead of being formatted and then thrown away here.
    log4cxx::LoggerPtr root = log4cxx::Logger::getRootLogger();
    const auto rule = [&root](const char *name, const log4cxx::LevelPtr &level) {
        return QStringLiteral("default.%1=%2")
            .arg(QLatin1String(name), root->isEnabledFor(level) ? QStringLiteral("true") : QStringLiteral("false"));
    };
    // A root level of INFO gives default.debug=false, default.info=true and default.warning=true.
    // Critical messages get no rule and are judged in messageHandler alone, as are those of other
    // categories.
    QLoggingCategory::setFilterRules(QStringList{rule("debug", log4cxx::Level::getDebug()),
                                                 rule("info", log4cxx::Level::getInfo()),
                                                 rule("warning", log4cxx::Level::getWarn())}
                                         .join(QLatin1Char('\n')));
}

void CLogSetup::installMessageHandler()
{
    qInstallMessageHandler(messageHandler);
}

QString CLogSetup::formatMessage(const char *function, int line, const QString &message)
{
    QString text = message;
    const QString home = QDir::homePath();
    // With "/" as the home folder every slash in the message would turn into "~".
    if (home.size() > 1)
        text.replace(home, QStringLiteral("~"));
    const QString fn = shortFunction(function);
    if (fn.isEmpty())
        return text;
    // The message is inserted last, so a "%1" inside it is not taken for a place marker.
    return QStringLiteral("%1:%2 %3").arg(fn).arg(line).arg(text);
}

QString CLogSetup::logFilePath()
{
    // The lock is held until the returned copy has been made.
    QMutexLocker lock(&g_pathMutex);
    return g_logFilePath;
}

void CLogSetup::setLogFilePath(const QString &path)
{
    QMutexLocker lock(&g_pathMutex);
    g_logFilePath = path;
}

void CLogSetup::shutdown()
{
    // From now on lines go to standard error: objects destroyed after main may log, and the back-end's
    // own objects may already be gone by then.
    g_backendGone = true;
    // With the flag already set, a message logged while the appenders close is not sent back into
    // them.
    log4cxx::LogManager::shutdown();
}

} // namespace helpers
} // namespace zv_app
