// Starts the real program under Xvfb: the login window shows, the log holds the start-up lines, a second
// start hands its request to the first, and after the first is killed the next start is a first one again.
// Started embedded, its files go to the host's data folder when that is a folder of the user.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

// Drives the built program as separate processes and judges it from outside, by exit codes, screen
// grabs and the text of its log files. Qt Test runs the slots in the order declared here, and the
// early ones depend on it: one first instance, started before any test, serves them until it is
// killed. Several starts append to the same app.log, so a test expects either a running total of
// lines or one more than it counted beforehand. Processes are started through startFirst when they
// should stay up, and through runSecond when they should hand over and exit.
class TstStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstInstanceShowsLoginWindow();
    void earlyLinesAreFlushedInOrder();
    void deploymentKeysStayOutOfTheLog();
    void secondStartWithoutArgumentActivates();
    void secondStartForwardsLinkWhole();
    void killedFirstInstanceLeavesNoTrace();
    void chineseLoginWindow();
    void terminationSignalsEndThroughTheExitSequence_data();
    void terminationSignalsEndThroughTheExitSequence();
    void embeddingDataPathHoldsTheUserFiles_data();
    void embeddingDataPathHoldsTheUserFiles();
    void openFoldersOfAnEarlierVersionKeepTheirSettings();

private:
    static QString fileText(const QString &path);
    QString log(const QString &name) const;
    int runSecond(const QStringList &args);
    void startFirst(QProcess *process);
    QString m_program;
    QString m_userDir;
    QProcess m_first;
    QProcess m_afterKill;
    QProcess m_chinese;
};

// Number of log lines that contain the text.
static int lineCount(const QString &text, const QString &needle)
{
    // Counts lines, not hits: a line that holds the text twice adds one, because the result of
    // contains is added as 0 or 1.
    int n = 0;
    for (const QStringRef &line : text.splitRef(QLatin1Char('\n')))
        n += line.contains(needle);
    return n;
}

// Gives an empty string when the file can't be opened. The polling checks rely on this: a log that
// doesn't exist yet holds no match and is simply read again.
QString TstStartup::fileText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

QString TstStartup::log(const QString &name) const
{
    return fileText(m_userDir + "/" + name);
}

// Returns void because QVERIFY leaves the function with a plain return. Arguments and environment
// must be set on the process before the call, since only the program and the output channels are
// set here.
void TstStartup::startFirst(QProcess *process)
{
    process->setProgram(m_program);
    // Error output appears among the test's own output, while standard output is dropped.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    QVERIFY(process->waitForStarted());
}

// Runs the program to its end and returns its exit code. It gives -1 if it did not start or was
// still running after 60 seconds, and -2 if it crashed, so a comparison with 0 covers every
// failure.
int TstStartup::runSecond(const QStringList &args)
{
    QProcess second;
    second.setProgram(m_program);
    second.setArguments(args);
    second.setStandardOutputFile(QProcess::nullDevice());
    second.setStandardErrorFile(QProcess::nullDevice());
    second.start();
    if (!second.waitForFinished(60000)) {
        second.kill();
        return -1;
    }
    return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -2;
}

// Needs QV_BIN_DIR and XDG_DATA_HOME in the environment. Later tests expect exact totals such as 2
// and 3 from app.log, so that log must hold no lines of an earlier run.
void TstStartup::initTestCase()
{
    m_program = qEnvironmentVariable("QV_BIN_DIR") + "/Quorvane";
    QVERIFY(QFileInfo(m_program).isExecutable());
    m_userDir = qEnvironmentVariable("XDG_DATA_HOME") + "/Quorvane";
    startFirst(&m_first);
    // This line in the log is the sign used throughout that a start has got far enough to be
    // tested.
    QTRY_VERIFY_WITH_TIMEOUT(log("app.log").contains("slotOnInitSdkFinished"), 60000);
}

// Reached after a failed test too, when a process may still be up. The processes local to a test
// need no entry here: the destructor of QProcess kills them.
void TstStartup::cleanupTestCase()
{
    for (QProcess *p : {&m_first, &m_afterKill, &m_chinese}) {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished();
        }
    }
}

void TstStartup::firstInstanceShowsLoginWindow()
{
    // The screen is black until the login window is drawn on it.
    QImage shot;
    // Counts the light samples of the latest grab. It goes back to 0 on every try, so that dark
    // grabs in a row can't add up to the limit.
    int light = 0;
    QTRY_VERIFY_WITH_TIMEOUT(([&]() {
                                 shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                                 light = 0;
                                 // Every fourth pixel in both directions is one in 16. A screen of
                                 // 1024 by 768 gives 256 * 192 = 49152 samples, and the 2000 asked
                                 // for stand for about 32000 light pixels.
                                 for (int y = 0; y < shot.height(); y += 4)
                                     for (int x = 0; x < shot.width(); x += 4)
                                         light += qGray(shot.pixel(x, y)) > 180;
                                 return light > 2000;
                             }()),
                             20000);
    // The lambda writes to shot by reference, so the picture saved is the very one that passed.
    const QString png = QDir::homePath() + "/startup-login.png";
    QVERIFY(shot.save(png));
    qInfo() << "screenshot:" << png;
    const QString text = log("app.log");
    QVERIFY(text.contains("platform: \"xcb\""));
    QVERIFY(text.contains("There is no app running. Go ahead."));
}

// Some lines are logged before the log file is ready and are kept until then. They must come out
// as one block, after the line that names the log path.
void TstStartup::earlyLinesAreFlushedInOrder()
{
    const QString text = log("app.log");
    const int single = text.indexOf("after create single process, log path:");
    const int begin = text.indexOf("Cached log:");
    const int done = text.indexOf("Cached log done");
    // indexOf gives -1 for a missing text. As single must be at least 0 and each position must
    // exceed the one before, this also proves that all three were found.
    QVERIFY(single >= 0 && begin > single && done > begin);
    // Only the part between the two marks is searched for the early lines, so one written later in
    // the log does not count.
    const QString cached = text.mid(begin, done - begin);
    for (const char *line :
         {"argv[0]: ", "dir path: ", "CUserConfigUtils and CAppConfigUtils instanced",
          "processor count: ", "opengl major:", "effective render mode: ",
          "checked opengl version, enable_opengles_20: ", "checked app config, enable_opengles_20: "})
        QVERIFY2(cached.contains(line), line);
    // These may stand anywhere in the log; their order is not checked.
    for (const char *line :
         {"App is starting, version:", "argc: 1",
          "Opengl version major:", "create event info related for unique handle ---- is app running: false",
          "user config path:", "Running on os id:", "OpenSSL support:", "Application initialized, pid:", "QT version:",
          "construct CUrlJoinConfArgsParser", "set DnsPrefetchEnabled done",
          "CLinguist::loadConfigLanguage, language:", "QGuiApplication::AA_UseOpenGLES:", "CoInitialize result: 0",
          "---- app-config begin ----", "---- app-config end ----", "begin app exec:"})
        QVERIFY2(text.contains(line), line);
    // Every line carries its function and line number.
    QVERIFY(text.contains(QRegularExpression(" main:\\d+ There is no app running. Go ahead.")));
}

// Takes the real values from the program's own configuration file and looks for them in the log,
// so the test needs no copy of them.
void TstStartup::deploymentKeysStayOutOfTheLog()
{
    // The program writes its app-config.ini to the log at start: the keys' names show, never their values.
    QFile config(QFileInfo(m_program).path() + "/app-config.ini");
    QVERIFY(config.open(QIODevice::ReadOnly));
    QMap<QString, QString> keys;
    for (const QByteArray &line : config.readAll().split('\n')) {
        // The first equals sign ends the name, so a value may hold more of them: "a=b=c" gives the
        // name "a" and the value "b=c". The test for eq > 0 drops lines without a sign (-1) and
        // lines that begin with one (0).
        const int eq = line.indexOf('=');
        const QString name = QString::fromUtf8(line.left(eq)).trimmed();
        if (eq > 0 &&
            QStringList{"PasswordStorageKey", "AccountLoginKey", "TokenLoginKey", "TokenLoginIV"}.contains(name))
            keys.insert(name, QString::fromUtf8(line.mid(eq + 1)).trimmed());
    }
    // Guards the loop below, which would pass without checking anything if no key had been read.
    QCOMPARE(keys.size(), 4);
    const QString text = log("app.log");
    const int begin = text.indexOf("---- app-config begin ----");
    const int end = text.indexOf("---- app-config end ----");
    QVERIFY(begin >= 0 && end > begin);
    const QString dump = text.mid(begin, end - begin);
    for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
        // Checked first because an empty text is contained in every text, and the search for the
        // value below would then fail for the wrong reason.
        QVERIFY2(!key.value().isEmpty(), qPrintable(key.key()));
        QVERIFY2(dump.contains(key.key() + "=***"), qPrintable(key.key()));
        // The names are looked for in the dump alone, but the values in the whole log.
        QVERIFY2(!text.contains(key.value()), qPrintable(key.key()));
    }
}

// The second process writes to app-conflict.log and has ended when that is read, so one look is
// enough. What the first one does with the message happens in its own time, hence the waiting on
// app.log.
void TstStartup::secondStartWithoutArgumentActivates()
{
    QCOMPARE(runSecond({}), 0);
    const QString conflict = log("app-conflict.log");
    QVERIFY(conflict.contains("Conflicted App is starting, version:"));
    QVERIFY(conflict.contains("There is another app running."));
    QVERIFY(conflict.contains("joinConfType: 0"));
    QVERIFY(conflict.contains("Invalid url"));
    QTRY_VERIFY_WITH_TIMEOUT(log("app.log").contains("qstrMsg: \"Activate\""), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(log("app.log").contains("Only activate the app"), 10000);
    // The start-up lines of the second process must not be mixed into the log of the first.
    QVERIFY(!log("app.log").contains("Conflicted"));
}

void TstStartup::secondStartForwardsLinkWhole()
{
    // Makes the link longer than 3000 characters, to show that a long message arrives in one
    // piece.
    const QString name(3000, QLatin1Char('x'));
    const QString link = "--url=quorvane://127.0.0.1/join?confid=123&password=hunter2&displayname=" + name;
    QCOMPARE(runSecond({link}), 0);
    QVERIFY(log("app-conflict.log").contains("Another app not logined and inform it"));
    const QString redacted = "--url=quorvane://127.0.0.1/join?confid=123&password=***&displayname=" + name;
    // The closing quote right after the name is part of the search: a message cut short or split
    // would not match. The password is the only part that may differ from what was sent.
    QTRY_VERIFY_WITH_TIMEOUT(log("app.log").contains("qstrMsg: \"" + redacted + "\""), 10000);
    // The password reached no file of the user.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    // Goes through the whole home folder, hidden files included, without following links to
    // folders. Each file is read into memory at once, which the limit keeps below 50 MiB.
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.size() < 50 * 1024 * 1024 && f.open(QIODevice::ReadOnly))
            QVERIFY2(!f.readAll().contains("hunter2"), qPrintable(f.fileName()));
    }
}

void TstStartup::killedFirstInstanceLeavesNoTrace()
{
    m_first.kill(); // SIGKILL: no clean-up at all
    QVERIFY(m_first.waitForFinished());
    startFirst(&m_afterKill);
    // The killed instance wrote the first of these lines and this one the second, in the same log.
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(log("app.log"), "There is no app running. Go ahead."), 2, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(log("app.log"), "slotOnInitSdkFinished"), 2, 60000);
    // It listens again although the killed one left its socket behind.
    QCOMPARE(runSecond({}), 0);
    // The first such line came from the start without an argument. The forwarded link must have
    // added none, or the total would be 3.
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(log("app.log"), "Only activate the app"), 2, 10000);
    // The next test needs a first instance again. With this one still up, its start would only
    // hand over a message and exit.
    m_afterKill.terminate();
    QVERIFY(m_afterKill.waitForFinished(30000));
}

void TstStartup::chineseLoginWindow()
{
    // No stored language and a Chinese locale: the Chinese texts load and render with a CJK font.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides LANG and the other locale variables, so the test's own locale can't show
    // through.
    env.insert("LC_ALL", "zh_CN.UTF-8");
    env.insert("LANG", "zh_CN.UTF-8");
    m_chinese.setProcessEnvironment(env);
    startFirst(&m_chinese);
    // The third start in this log, after m_first and m_afterKill.
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(log("app.log"), "slotOnInitSdkFinished"), 3, 60000);
    const QString text = log("app.log");
    QVERIFY(text.contains("lang: ZH_CN"));
    QVERIFY(text.contains(QRegularExpression("application font: Microsoft YaHei , resolved to: \"[^\"]*CJK[^\"]*\"")));
    QTest::qWait(500); // let the window paint before the picture is taken
    QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QVERIFY(shot.save(QDir::homePath() + "/startup-login-zh.png"));
    m_chinese.terminate();
    QVERIFY(m_chinese.waitForFinished(30000));
}

void TstStartup::terminationSignalsEndThroughTheExitSequence_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// Runs once for each signal. Earlier tests ended their processes with SIGTERM as well, so the
// lines are counted before the start and must grow by exactly one.
void TstStartup::terminationSignalsEndThroughTheExitSequence()
{
    QFETCH(int, signalNumber);
    const int started = lineCount(log("app.log"), "slotOnInitSdkFinished");
    const int exits = lineCount(log("app.log"), "CMainDlgManager::exitApp");
    QProcess first;
    startFirst(&first);
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(log("app.log"), "slotOnInitSdkFinished"), started + 1, 60000);
    QCOMPARE(::kill(pid_t(first.processId()), signalNumber), 0);
    QVERIFY(first.waitForFinished(30000));
    // It ended by itself, through its own exit, not by the signal.
    QCOMPARE(first.exitStatus(), QProcess::NormalExit);
    // A process ended by an unhandled signal would be reported as CrashExit, so a normal exit with
    // code 0 shows that the signal was caught.
    QCOMPARE(first.exitCode(), 0);
    const QString text = log("app.log");
    QVERIFY(text.contains(QStringLiteral("termination signal %1 received").arg(signalNumber)));
    QCOMPARE(lineCount(text, "CMainDlgManager::exitApp"), exits + 1);
}

void TstStartup::embeddingDataPathHoldsTheUserFiles_data()
{
    QTest::addColumn<bool>("safe");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("mode");
    // In each row, mode is set on the temporary folder itself. For the missing folder that is the
    // parent, which is private, so only the absence can be the reason for the refusal.
    QTest::newRow("a folder of the user") << true << false << 0700;
    QTest::newRow("a missing folder") << false << true << 0700;
    // Another account could plant the log or the configuration there.
    QTest::newRow("a folder of the user that anyone may write to") << false << false << 0777;
}

void TstStartup::embeddingDataPathHoldsTheUserFiles()
{
    // Started embedded, with the host's data folder: the user's configuration and log go there when it is a
    // private folder of this user, and stay in the user's own folder when it is not.
    QFETCH(bool, safe);
    QFETCH(bool, missing);
    QFETCH(int, mode);
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QCOMPARE(::chmod(QFile::encodeName(data.path()).constData(), mode_t(mode)), 0);
    const QString given = missing ? data.path() + "/missing" : data.path();
    // The program is expected to use the path with symbolic links resolved. In both refused cases
    // the files belong in the usual folder instead.
    const QString userDir = safe ? QFileInfo(data.path()).canonicalFilePath() + "/Quorvane" : m_userDir;
    const QString appLog = userDir + "/app.log";
    // The log writes the home folder as "~".
    const QString home = QDir::homePath() + "/";
    // With the home folder /home/u, the folder /home/u/data/Quorvane is expected as
    // "~/data/Quorvane". The slash at the end of home keeps /home/u2 from being taken for a part
    // of it.
    const QString configLine =
        "user config path: \"" + (userDir.startsWith(home) ? "~/" + userDir.mid(home.size()) : userDir) + "\"";
    // An accepted folder has no log yet and gives 0 here. A refused one leads to the log that the
    // earlier tests filled, so only differences count.
    const int started = lineCount(fileText(appLog), "slotOnInitSdkFinished");
    const int configLines = lineCount(fileText(appLog), configLine);
    const int refusals = lineCount(fileText(appLog), "Refused the embedding data path");
    QProcess embedded;
    // The path stands between two blanks in the argument, yet the folder expected above has none:
    // the program has to trim it.
    embedded.setArguments({QStringLiteral(R"(-mfwparam={"data_path":" %1 ","listen_port":0})").arg(given)});
    startFirst(&embedded);
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(fileText(appLog), "slotOnInitSdkFinished"), started + 1, 60000);
    const QString text = fileText(appLog);
    QCOMPARE(lineCount(text, configLine), configLines + 1);
    QCOMPARE(lineCount(text, "Refused the embedding data path"), refusals + (safe ? 0 : 1));
    QVERIFY(QFileInfo(userDir + "/Zelvio/Config/config.ini").isFile());
    // A missing folder must be refused, not created.
    QVERIFY(!QFileInfo::exists(data.path() + "/missing"));
    QCOMPARE(QFileInfo::exists(data.path() + "/Quorvane"), safe);
    embedded.terminate();
    QVERIFY(embedded.waitForFinished(30000));
}

// Works in a data folder of its own, so its log starts empty and the totals below are absolute.
void TstStartup::openFoldersOfAnEarlierVersionKeepTheirSettings()
{
    // An earlier version under a umask of 002 left the user's folders open to the group: the program makes them
    // private, says so in the log, and reads the settings there.
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString userDir = data.path() + "/Quorvane";
    const QString config = userDir + "/Zelvio/Config";
    QVERIFY(QDir().mkpath(config));
    QFile ini(config + "/config.ini");
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Config]\nConfigFileVersion=3\nlanguage=ZH_CN\n");
    ini.close();
    const QStringList open{userDir, userDir + "/Zelvio", config};
    // mkpath creates folders under the umask of the test, so the open mode is set explicitly on
    // all three.
    for (const QString &folder : open)
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0775), 0);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", data.path());
    QProcess earlier;
    earlier.setProcessEnvironment(env);
    startFirst(&earlier);
    const QString appLog = userDir + "/app.log";
    QTRY_COMPARE_WITH_TIMEOUT(lineCount(fileText(appLog), "slotOnInitSdkFinished"), 1, 60000);
    const QString text = fileText(appLog);
    // The language written to config.ini above must come back here, which shows that the file was
    // read and not replaced by defaults.
    QCOMPARE(lineCount(text, "CLinguist::loadConfigLanguage, language: \"ZH_CN\""), 1);
    QCOMPARE(lineCount(text, "is not used"), 0);
    for (const QString &folder : open) {
        // The line break belongs to the search: the path of the first folder is the beginning of
        // the other two, and without it their lines would match for the first as well.
        QVERIFY2(text.contains("Made private (mode 0700), it was writable by group or others: " + folder + "\n"),
                 qPrintable(folder));
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        // The mask 07777 takes in the set-id and sticky bits, so none of those may be left either.
        QCOMPARE(int(st.st_mode & 07777), 0700);
    }
    earlier.terminate();
    QVERIFY(earlier.waitForFinished(30000));
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
