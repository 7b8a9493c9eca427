#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace zv_app {
namespace helpers {

// The logging back-end (log4cxx) behind Qt's message logger: every qDebug/qInfo/qWarning/qCritical
// line goes to the appenders of a log4j-style property file, headed by the function name and line.
class CLogSetup
{
public:
    using Properties = QList<QPair<QString, QString>>;
    using EnvLookup = std::function<QByteArray(const QByteArray &name)>;

    // Brings the back-end up before any other long-lived object, so that it is torn down after all of
    // them at exit; lines logged after that go to standard error. main calls it first thing.
    static void prepare();
    // A console appender on the root logger.
    static void configureBasic();
    // Reads "key=value" lines ('#' and '!' start comments, a trailing backslash continues a line).
    // Returns false when the file cannot be opened (opened set false) or does not read as text.
    static bool readPropertyFile(const QString &path, Properties *properties, bool *opened = nullptr);
    // Replaces each "${NAME}" with the variable's value, backslashes turned into "/"; a missing or empty
    // variable and an unclosed "${" stay as they are; inserted text is not searched again.
    static QString expandPlaceholders(const QString &value, const EnvLookup &env = EnvLookup());
    // Applies the properties; the class CPrivateLogAppender::kClassName may be named among them.
    static void configure(const Properties &properties);
    // Lets the back-end take over Qt's message handler.
    static void installMessageHandler();
    // The line handed to the back-end: "<function>:<line> <message>", the home folder shown as "~".
    static QString formatMessage(const char *function, int line, const QString &message);
    // The file the "dest" appender writes, once configured (empty before).
    static QString logFilePath();
    static void setLogFilePath(const QString &path);
    // Flushes and closes the appenders; later lines go to standard error.
    static void shutdown();
};

} // namespace helpers
} // namespace zv_app
