/*
 * Checks the logging set-up from the property text down to the content, owner and mode of the
 * files on disk. Placeholder expansion, property reading and message formatting are tested as
 * plain functions; the file tests hand a property file and a log folder to
 * CSingleProcess::initLog, write lines and inspect what arrived. The log4cxx configuration, the Qt
 * message handler and the umask belong to the whole process, so the tests that change the handler
 * or the umask put them back, and the log files are closed before they are read.
 */
#include "helpers/clogsetup.h"
#include "helpers/csingleprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstring>

#include <log4cxx/logger.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using zv_app::helpers::CLogSetup;
using zv_app::helpers::CSingleProcess;

namespace {
// Stands in for the environment in the placeholder tests, so that their results do not depend on
// the machine. An unknown name gives a null array, as an unset variable does, while EMPTY gives
// one that is set but has no text. The value of LOOP is itself a placeholder.
QByteArray fakeEnv(const QByteArray &name)
{
    if (name == "APPDATA")
        return "C:\\Users\\li\\AppData\\Roaming";
    if (name == "SHORT")
        return "s";
    if (name == "EMPTY")
        return "";
    if (name == "LOOP")
        return "${SHORT}";
    return QByteArray();
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// goes on. The text is flushed and the file closed when f goes out of scope, so callers can read
// the file straight away.
void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readText(const QString &path)
{
    QFile f(path);
    // The marker keeps a file that cannot be opened apart from an empty one in a failed
    // comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Uses lstat, so a symbolic link is reported as a link and not as the file it points to. When
// nothing stands at the path, the zeroed structure is returned; its mode is 0, which S_ISREG
// rejects.
struct stat entry(const QString &path)
{
    struct stat st;
    std::memset(&st, 0, sizeof st);
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Standard error goes to a file while it lives (log4cxx reports its own troubles there).
class StderrToFile
{
public:
    // Keeps a duplicate of descriptor 2, then makes 2 refer to the file. Working on the descriptor
    // catches C stdio and C++ streams alike. The destructor undoes it, so the object's scope is
    // exactly the redirected stretch.
    explicit StderrToFile(const QString &path)
    {
        // Text still buffered belongs to the old target and has to leave before the descriptor
        // changes.
        std::fflush(stderr);
        m_saved = ::dup(2);
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrToFile()
    {
        // The same in the other direction: what was written during the redirection must reach the
        // file before descriptor 2 is restored.
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StderrToFile(const StderrToFile &) = delete;
    StderrToFile &operator=(const StderrToFile &) = delete;

private:
    // Duplicate of the original standard error, owned by this object until the destructor closes
    // it.
    int m_saved = -1;
};

// The number after "line " in the first (or last) line of a text.
int lineNumber(const QByteArray &text, bool last)
{
    // Trimming drops the final newline; without that the last element of the split would be empty.
    const QList<QByteArray> lines = text.trimmed().split('\n');
    const QByteArray line = last ? lines.last() : lines.first();
    const int at = line.indexOf("line ");
    return at < 0 ? -1 : line.mid(at + 5, line.indexOf(' ', at + 5) - at - 5).toInt();
}

// A configuration without appenders: the root logger lets go of (and closes) the ones it had.
void letGoOfTheFiles()
{
    // The root logger gets a level but no appender name. Tests call this before reading a log, so
    // that the file is complete.
    CLogSetup::configure({{"log4j.rootLogger", "DEBUG"}});
}

// The program's log set-up with the shipped appender (as log4qt_win.properties has it) in appDir, writing to
// logDir/app.log; a line goes straight to the back-end, then the appenders are let go (the file closed).
void logOneLine(const QString &appDir, const QString &logDir)
{
    // The file name given here is not the one used: initLog forces the key
    // log4j.appender.dest.file to app.log in logDir.
    writeText(appDir + "/log4qt_win.properties", "log4j.rootLogger=DEBUG, dest\n"
                                                 "log4j.appender.dest=org.apache.log4j.RollingFileAppender\n"
                                                 "log4j.appender.dest.file=${HOME}/app.log\n"
                                                 "log4j.appender.dest.MaxFileSize=20MB\n"
                                                 "log4j.appender.dest.layout=org.apache.log4j.PatternLayout\n"
                                                 "log4j.appender.dest.layout.ConversionPattern=%m%n\n");
    CSingleProcess::initLog(false, appDir, logDir);
    // Gives Qt's messages back to its default handler, so that later Qt output does not end up in
    // the log under test.
    qInstallMessageHandler(nullptr);
    // Logged past Qt, so there is no function name or line number in front, and the pattern %m%n
    // writes exactly this text and a newline. The callers compare whole files on that basis.
    LOG4CXX_INFO(log4cxx::Logger::getRootLogger(), "the client's line");
    letGoOfTheFiles();
}
} // namespace

class TstLogSetup : public QObject
{
    Q_OBJECT
private slots:
    // A slot ending in _data is not a test of its own: Qt Test calls it to fill the table, then
    // runs the slot of the same name once for each row.
    void expandPlaceholders_data();
    void expandPlaceholders();
    void readPropertyFile();
    void forcedDestFile_data();
    void forcedDestFile();
    void missingPropertyFile();
    void destAppenderIsThePrivateOne();
    void whatStandsAtTheNameIsNotFollowed_data();
    void whatStandsAtTheNameIsNotFollowed();
    void everyLogFileIsPrivate();
    void shippedSettingsRollOver();
    void formatMessage();
    void linesReachTheFile();
    void configuredLevelReachesQt_data();
    void configuredLevelReachesQt();
};

void TstLogSetup::expandPlaceholders_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    // Backslashes in the inserted value become slashes, while the one written in the setting
    // itself is left alone.
    QTest::newRow("windows path, own backslash stays") << "${APPDATA}\\logs"
                                                       << "C:/Users/li/AppData/Roaming\\logs";
    // The placeholders and their values all differ in length, so a search that went on from a
    // stale position after a replacement would garble the result.
    QTest::newRow("two placeholders of other lengths") << "a${SHORT}b${APPDATA}c"
                                                       << "asbC:/Users/li/AppData/Roamingc";
    QTest::newRow("unset stays") << "x${NOPE}y"
                                 << "x${NOPE}y";
    QTest::newRow("empty stays") << "${EMPTY}/z"
                                 << "${EMPTY}/z";
    // The complete placeholder is still expanded; the tail without a closing brace is copied as it
    // is.
    QTest::newRow("unclosed stays") << "${SHORT}/${APPDATA"
                                    << "s/${APPDATA";
    // LOOP yields ${SHORT}, which has to stay in the result. Searching it again would give "s",
    // and a value naming itself would never end.
    QTest::newRow("inserted text not searched again") << "${LOOP}"
                                                      << "${SHORT}";
    QTest::newRow("no placeholder") << "plain"
                                    << "plain";
}

void TstLogSetup::expandPlaceholders()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QCOMPARE(CLogSetup::expandPlaceholders(value, &fakeEnv), expected);
}

void TstLogSetup::readPropertyFile()
{
    QTemporaryDir dir;
    // Covers both comment signs, an empty line, blanks around key and value, the colon as
    // separator, a line continued by a backslash and a repeated key.
    writeText(dir.filePath("p.properties"), "# comment\n! other comment\n\n  a.b = 1 \nc:two\nlong=x\\\n   y\na.b=3\n");
    CLogSetup::Properties props;
    bool opened = false;
    QVERIFY(CLogSetup::readPropertyFile(dir.filePath("p.properties"), &props, &opened));
    QVERIFY(opened);
    // The continuation drops the leading blanks of the next line, so x and y join to "xy". The
    // repeated a.b leaves one entry holding the later value, 3.
    const CLogSetup::Properties expected{{"a.b", "3"}, {"c", "two"}, {"long", "xy"}};
    QCOMPARE(props, expected);
}

void TstLogSetup::forcedDestFile_data()
{
    QTest::addColumn<bool>("conflicted");
    QTest::addColumn<QString>("file");
    QTest::newRow("first instance") << false << "app.log";
    QTest::newRow("second instance") << true << "app-conflict.log";
}

void TstLogSetup::forcedDestFile()
{
    QFETCH(bool, conflicted);
    QFETCH(QString, file);
    QTemporaryDir dir;
    // The second key differs from the first in its capital L alone, which is enough for it to keep
    // its value.
    writeText(dir.filePath("log4qt_win.properties"),
              "log4j.appender.dest.file=/elsewhere/other.log\nLog4j.appender.dest.file=/kept\n");
    QList<QPair<QString, QString>> props;
    CSingleProcess::initLogProperties(dir.filePath("log4qt_win.properties"), &props, conflicted, "/logs/here");
    QCOMPARE(props.size(), 2);
    QCOMPARE(props.at(0).second, "/logs/here/" + file);
    // Only the exact key is forced.
    QCOMPARE(props.at(1).second, QStringLiteral("/kept"));
}

void TstLogSetup::missingPropertyFile()
{
    QList<QPair<QString, QString>> props;
    CSingleProcess::initLogProperties("/nonexistent/log4qt_win.properties", &props, false, "/logs");
    // Without a property file nothing is added, not even the forced log file name.
    QVERIFY(props.isEmpty());
}

void TstLogSetup::destAppenderIsThePrivateOne()
{
    // Whatever file appender the deployment's file names, the log file is opened the private way.
    QTemporaryDir dir;
    writeText(dir.filePath("log4qt_win.properties"), "log4j.appender.dest=org.apache.log4j.FileAppender\n"
                                                     "log4j.appender.other=org.apache.log4j.FileAppender\n");
    QList<QPair<QString, QString>> props;
    CSingleProcess::initLogProperties(dir.filePath("log4qt_win.properties"), &props, false, "/logs");
    // Just the class of the appender called dest is replaced. The other appender keeps the class
    // it was given, and the order of the entries stays.
    const QList<QPair<QString, QString>> expected{{"log4j.appender.dest", "QuorvanePrivateLogAppender"},
                                                  {"log4j.appender.other", "org.apache.log4j.FileAppender"}};
    QCOMPARE(props, expected);
}

void TstLogSetup::whatStandsAtTheNameIsNotFollowed_data()
{
    // What another account (or an earlier run) left at the log's name; the folder itself is the user's.
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a file the user may write") << "link";
    QTest::newRow("a link to nothing yet") << "dangling";
    QTest::newRow("a second name of another file") << "hardlink";
    QTest::newRow("a named pipe") << "fifo";
    // Giving a file to another user takes root's rights, so this row exists only when the test
    // runs as root.
    if (::geteuid() == 0)
        QTest::newRow("another account's file") << "foreign";
}

void TstLogSetup::whatStandsAtTheNameIsNotFollowed()
{
    QFETCH(QString, kind);
    // Three separate folders: one for the property file, one for the log, and one for the file
    // that must stay untouched.
    QTemporaryDir appDir, logDir, elsewhere;
    const QString log = logDir.filePath("app.log");
    const QString victim = elsewhere.filePath("root-only.log");
    // In the dangling case the target is left out on purpose. An open that followed the link would
    // create it, which the last check would notice.
    if (kind != QLatin1String("dangling"))
        writeText(victim, "kept as it was\n");
    if (kind == QLatin1String("link") || kind == QLatin1String("dangling"))
        QVERIFY(QFile::link(victim, log));
    else if (kind == QLatin1String("hardlink"))
        QCOMPARE(::link(QFile::encodeName(victim).constData(), QFile::encodeName(log).constData()), 0);
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(log).constData(), 0666), 0);
    else if (kind == QLatin1String("foreign")) {
        writeText(log, "another account's lines\n");
        // The test runs as root here, so an owner that is still 65534 afterwards would fail the
        // st_uid check below.
        QCOMPARE(::chown(QFile::encodeName(log).constData(), 65534, 65534), 0);
    }

    // For the pipe this also shows that the open does not hang: a plain blocking open for writing
    // waits until somebody reads.
    logOneLine(appDir.path(), logDir.path());

    // The line went to a fresh file of the user's at the name, and nowhere else.
    const struct stat st = entry(log);
    // entry() does not follow links, so a link left in place fails here, as does the pipe.
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    // Appending to the hard-linked file would leave a count of 2, one for each name.
    QCOMPARE(int(st.st_nlink), 1);
    // The mask takes in the set-id and sticky bits too, so the mode has to be 0600 and nothing
    // more.
    QCOMPARE(int(st.st_mode & 07777), 0600);
    // The whole content is compared, so lines taken over from the file that stood there before
    // would show.
    QCOMPARE(readText(log), QByteArray("the client's line\n"));
    if (kind == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(victim));
    else
        QCOMPARE(readText(victim), QByteArray("kept as it was\n"));
}

void TstLogSetup::everyLogFileIsPrivate()
{
    // A log of an earlier run readable by all becomes the user's alone; the files a roll-over makes are too,
    // whatever the umask says.
    QTemporaryDir appDir, logDir;
    const QString log = logDir.filePath("app.log");
    writeText(log, "an earlier run\n");
    // Set explicitly, because the mode writeText leaves depends on the umask of whoever runs the
    // test.
    QCOMPARE(::chmod(QFile::encodeName(log).constData(), 0644), 0);
    logOneLine(appDir.path(), logDir.path());
    // A regular file of the user's own with one name is continued and not replaced, unlike the
    // cases of the test before.
    QCOMPARE(readText(log), QByteArray("an earlier run\nthe client's line\n"));
    QCOMPARE(int(entry(log).st_mode & 07777), 0600);

    // The roll-over policies are named in full: log4cxx 1.0 does not roll over on MaxFileSize alone.
    CLogSetup::configure(
        {{"log4j.rootLogger", "DEBUG, dest"},
         {"log4j.appender.dest", "QuorvanePrivateLogAppender"},
         {"log4j.appender.dest.file", log},
         {"log4j.appender.dest.rollingPolicy", "org.apache.log4j.rolling.FixedWindowRollingPolicy"},
         {"log4j.appender.dest.rollingPolicy.FileNamePattern", log + ".%i"},
         {"log4j.appender.dest.rollingPolicy.MaxIndex", "2"},
         {"log4j.appender.dest.triggeringPolicy", "org.apache.log4j.rolling.SizeBasedTriggeringPolicy"},
         {"log4j.appender.dest.triggeringPolicy.MaxFileSize", "1024"},
         {"log4j.appender.dest.layout", "org.apache.log4j.PatternLayout"},
         {"log4j.appender.dest.layout.ConversionPattern", "%m%n"}});
    // With no umask a file created with 0666 would really get that mode, so the 0600 found below
    // has to come from the appender.
    const mode_t savedMask = ::umask(0);
    // Each line is 56 or 57 bytes long, about 5.7 KB in all. Against a limit of 1024 bytes that is
    // more than two roll-overs, so both numbered files must come into being.
    for (int i = 0; i < 100; ++i)
        LOG4CXX_INFO(log4cxx::Logger::getRootLogger(), "a line long enough to fill a kilobyte in a few dozen, " << i);
    ::umask(savedMask);
    letGoOfTheFiles();
    // The newest line belongs in the file without a number.
    QVERIFY(readText(log).contains("few dozen, 99\n"));
    for (const QString &name : {log, log + ".1", log + ".2"}) {
        QVERIFY2(QFileInfo(name).isFile(), qPrintable(name));
        QCOMPARE(int(entry(name).st_mode & 07777), 0600);
    }
}

void TstLogSetup::shippedSettingsRollOver()
{
    // The property file the program ships, with a size small enough to pass many times: app.log stays within it,
    // the older lines move through app.log.1 ... app.log.<MaxBackupIndex>, every file the user's alone.
    QByteArray shipped = readText(qEnvironmentVariable("QV_SOURCE_DIR") + "/app/files/log4qt_win.properties");
    // Both values are relied on below: the replacement would silently do nothing if the size were
    // written differently, and the list of files ends at index 5. The newline in front makes sure
    // the setting starts a line and is not commented out.
    QVERIFY(shipped.contains("\nlog4j.appender.dest.MaxFileSize=20MB\n"));
    QVERIFY(shipped.contains("\nlog4j.appender.dest.MaxBackupIndex=5\n"));
    shipped.replace("MaxFileSize=20MB", "MaxFileSize=2KB");
    QTemporaryDir appDir, logDir;
    writeText(appDir.filePath("log4qt_win.properties"), shipped);
    const QString log = logDir.filePath("app.log");
    const QString errors = logDir.filePath("stderr.txt");
    // Makes the 400 messages come to more than 27 KB. Six files of about 2 KB hold roughly half of
    // that, so all the backups fill up and the oldest lines drop out.
    const QByteArray padding(60, 'x');
    const mode_t savedMask = ::umask(0);
    {
        // Lives in a block of its own, so standard error is back in place before the checks report
        // anything and before the captured text is read.
        StderrToFile redirect(errors);
        CSingleProcess::initLog(false, appDir.path(), logDir.path());
        qInstallMessageHandler(nullptr);
        for (int i = 0; i < 400; ++i)
            LOG4CXX_INFO(log4cxx::Logger::getRootLogger(), "line " << i << " " << padding.constData());
        // Inside the block, so that trouble while closing the file is captured as well.
        letGoOfTheFiles();
    }
    ::umask(savedMask);

    const QByteArray stderrText = readText(errors);
    // The first letters are left out so that both spellings match, Rollover and rollover,
    // Exception and exception.
    QVERIFY2(!stderrText.contains("ollover") && !stderrText.contains("xception"), stderrText.constData());
    const qint64 limit = 2048 + 160; // the size, and the line that passed it
    QVERIFY(readText(log).contains("line 399 "));
    // Number of the oldest line in the newest file. The loop walks back in time from here.
    int next = lineNumber(readText(log), false);
    for (const QString &name : {log, log + ".1", log + ".2", log + ".3", log + ".4", log + ".5"}) {
        QVERIFY2(QFileInfo(name).isFile(), qPrintable(name));
        QVERIFY2(QFileInfo(name).size() <= limit, qPrintable(name));
        QCOMPARE(int(entry(name).st_mode & 07777), 0600);
        // Each older file ends where the newer one begins.
        if (name != log) {
            QCOMPARE(lineNumber(readText(name), true), next - 1);
            next = lineNumber(readText(name), false);
        }
    }
    // With five backups allowed, the oldest file is dropped and not moved on to a sixth name.
    QVERIFY(!QFileInfo::exists(log + ".6"));
}

void TstLogSetup::formatMessage()
{
    const QString home = QDir::homePath();
    // Return type, argument list and the trailing const are cut from the signature, the line
    // number follows the name, and the home folder in the message is shortened to a tilde.
    QCOMPARE(CLogSetup::formatMessage("void zv_app::helpers::CFoo::bar(int) const", 42, "file " + home + "/x"),
             QStringLiteral("zv_app::helpers::CFoo::bar:42 file ~/x"));
    QCOMPARE(CLogSetup::formatMessage("int main(int, char**)", 7, "m"), QStringLiteral("main:7 m"));
    // Without a function name the line number is left out too, and the message stands alone.
    QCOMPARE(CLogSetup::formatMessage(nullptr, 0, "bare"), QStringLiteral("bare"));
}

void TstLogSetup::linesReachTheFile()
{
    QTemporaryDir appDir;
    QTemporaryDir logDir;
    writeText(appDir.filePath("log4qt_win.properties"), "log4j.rootLogger=DEBUG, dest\n"
                                                        "log4j.appender.dest=org.apache.log4j.FileAppender\n"
                                                        "log4j.appender.dest.file=${HOME}/wrong.log\n"
                                                        "log4j.appender.dest.layout=org.apache.log4j.PatternLayout\n"
                                                        "log4j.appender.dest.layout.ConversionPattern=%-5p %m%n\n");
    CSingleProcess::initLog(false, appDir.path(), logDir.path());
    // Has to be logged from this very function, since the expressions below look for its name.
    qInfo() << "hello from the test";
    qWarning() << "a warning";
    // Closes the log file, so that everything written can be read back below.
    CLogSetup::shutdown();
    qInstallMessageHandler(nullptr);
    QFile log(logDir.filePath("app.log"));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(logDir.filePath("app.log")));
    const QString text = QString::fromUtf8(log.readAll());
    // %-5p pads the level to five characters and the pattern adds a blank, hence two blanks after
    // INFO. The line number is matched loosely, so that edits to this file do not break the test.
    QVERIFY2(text.contains(QRegularExpression("INFO  TstLogSetup::linesReachTheFile:\\d+ hello from the test\n")),
             qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("WARN  TstLogSetup::linesReachTheFile:\\d+ a warning\n")));
    // The path can still be asked for after shutdown.
    QCOMPARE(CLogSetup::logFilePath(), logDir.filePath("app.log"));
    // The path from the property file was replaced before anything was opened, so no file appears
    // in the home folder.
    QVERIFY(!QFile::exists(QDir::homePath() + "/wrong.log"));
}

void TstLogSetup::configuredLevelReachesQt_data()
{
    // There is no column for critical messages, because they stay enabled even at ERROR, the
    // highest level tried.
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<bool>("info");
    QTest::addColumn<bool>("warning");
    QTest::newRow("DEBUG") << "DEBUG" << true << true << true;
    QTest::newRow("INFO") << "INFO" << false << true << true;
    QTest::newRow("WARN") << "WARN" << false << false << true;
    QTest::newRow("ERROR") << "ERROR" << false << false << false;
}

void TstLogSetup::configuredLevelReachesQt()
{
    // Lines below the level are dropped by Qt's default category, before anyone formats them.
    QFETCH(QString, level);
    QFETCH(bool, debug);
    QFETCH(bool, info);
    QFETCH(bool, warning);
    // The appender discards what it gets, so this test concerns the level alone and writes no
    // file.
    const auto configure = [](const QString &rootLevel) {
        CLogSetup::configure({{"log4j.rootLogger", rootLevel + ", none"},
                              {"log4j.appender.none", "org.apache.log4j.varia.NullAppender"}});
    };
    configure(level);
    const QLoggingCategory *category = QLoggingCategory::defaultCategory();
    QCOMPARE(category->isDebugEnabled(), debug);
    QCOMPARE(category->isInfoEnabled(), info);
    QCOMPARE(category->isWarningEnabled(), warning);
    QVERIFY(category->isCriticalEnabled());
    configure(QStringLiteral("DEBUG")); // a later configuration lifts the limit again
    QVERIFY(category->isDebugEnabled() && category->isInfoEnabled() && category->isWarningEnabled());
}

QTEST_GUILESS_MAIN(TstLogSetup)
#include "tst_logsetup.moc"
