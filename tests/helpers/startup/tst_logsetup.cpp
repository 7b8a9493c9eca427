#include "helpers/clogsetup.h"
#include "helpers/csingleprocess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using zv_app::helpers::CLogSetup;
using zv_app::helpers::CSingleProcess;

namespace {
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

void writeText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

class TstLogSetup : public QObject
{
    Q_OBJECT
private slots:
    void expandPlaceholders_data();
    void expandPlaceholders();
    void readPropertyFile();
    void forcedDestFile_data();
    void forcedDestFile();
    void missingPropertyFile();
    void formatMessage();
    void linesReachTheFile();
    void configuredLevelReachesQt_data();
    void configuredLevelReachesQt();
};

void TstLogSetup::expandPlaceholders_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("windows path, own backslash stays") << "${APPDATA}\\logs"
                                                       << "C:/Users/li/AppData/Roaming\\logs";
    QTest::newRow("two placeholders of other lengths") << "a${SHORT}b${APPDATA}c"
                                                       << "asbC:/Users/li/AppData/Roamingc";
    QTest::newRow("unset stays") << "x${NOPE}y"
                                 << "x${NOPE}y";
    QTest::newRow("empty stays") << "${EMPTY}/z"
                                 << "${EMPTY}/z";
    QTest::newRow("unclosed stays") << "${SHORT}/${APPDATA"
                                    << "s/${APPDATA";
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
    writeText(dir.filePath("p.properties"), "# comment\n! other comment\n\n  a.b = 1 \nc:two\nlong=x\\\n   y\na.b=3\n");
    CLogSetup::Properties props;
    bool opened = false;
    QVERIFY(CLogSetup::readPropertyFile(dir.filePath("p.properties"), &props, &opened));
    QVERIFY(opened);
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
    QVERIFY(props.isEmpty());
}

void TstLogSetup::formatMessage()
{
    const QString home = QDir::homePath();
    QCOMPARE(CLogSetup::formatMessage("void zv_app::helpers::CFoo::bar(int) const", 42, "file " + home + "/x"),
             QStringLiteral("zv_app::helpers::CFoo::bar:42 file ~/x"));
    QCOMPARE(CLogSetup::formatMessage("int main(int, char**)", 7, "m"), QStringLiteral("main:7 m"));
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
    qInfo() << "hello from the test";
    qWarning() << "a warning";
    CLogSetup::shutdown();
    qInstallMessageHandler(nullptr);
    QFile log(logDir.filePath("app.log"));
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(logDir.filePath("app.log")));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY2(text.contains(QRegularExpression("INFO  TstLogSetup::linesReachTheFile:\\d+ hello from the test\n")),
             qPrintable(text));
    QVERIFY(text.contains(QRegularExpression("WARN  TstLogSetup::linesReachTheFile:\\d+ a warning\n")));
    QCOMPARE(CLogSetup::logFilePath(), logDir.filePath("app.log"));
    QVERIFY(!QFile::exists(QDir::homePath() + "/wrong.log"));
}

void TstLogSetup::configuredLevelReachesQt_data()
{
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
