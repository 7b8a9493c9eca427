/*
 * Drives the user configuration against real files: folder choice and access rights, upgrades of
 * old files, defaults, the stored form of values, damaged input, secrets and use from several
 * threads. Most tests write an ini text, build a configuration on it with makeUser() and compare
 * its getters, or read the file back through stored() with a separate store. The application
 * configuration supplies fallbacks and is a singleton, so setAppConfig() comes before makeUser().
 * Folder tests also change process-wide paths and environment variables, and put them back before
 * they compare anything.
 */
#include "helpers/cappconfigutils.h"
#include "helpers/cconfigutils.h"
#include "helpers/csecretstore.h"
#include "helpers/cuserconfigutils.h"

#include "support/logcapture.h"

#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CConfigUtils;
using zv_app::helpers::CSecretStore;
using zv_app::helpers::CUserConfigUtils;
using IdList = QList<QPair<QString, QString>>;

namespace {

// A byte string literal with its zero bytes.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the terminating zero of the literal, which is left out. The length is passed
    // because a plain conversion would stop at the first zero byte: "a\0b" has N = 4 and gives 3
    // bytes.
    return QByteArray(text, int(N - 1));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker text, so that a comparison with an empty file
    // cannot pass by accident.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure this leaves the helper, not the test that called it.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// What the file holds now, read by a fresh store.
std::string stored(const QString &path, const char *section, const char *key, const char *missing = "<missing>")
{
    // The result of load() is not checked. The "<missing>" default is what separates an absent key
    // from one stored with an empty value, which yields an empty string.
    CConfigUtils store;
    store.load(path);
    return store.getString(section, key, missing);
}

} // namespace

class TstUserConfigUtils : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

    void setAppConfig(const QByteArray &lines)
    {
        // init() has already made a singleton for the test, so it is released first and then built
        // again from the new file. The lines are placed straight under [Config] and need their own
        // line ends.
        CAppConfigUtils::releaseInstance();
        writeAll(m_dir->filePath(QStringLiteral("app-config.ini")), "[Config]\n" + lines);
        CAppConfigUtils::initInstance(m_dir->path());
    }

    std::unique_ptr<CUserConfigUtils> makeUser(const QByteArray &content)
    {
        // Null content leaves the file as it is, which is how a test reopens what an earlier
        // object saved. An empty but non-null text writes an empty file.
        if (!content.isNull())
            writeAll(m_path, content);
        return std::make_unique<CUserConfigUtils>(m_path);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = m_dir->filePath(QStringLiteral("config.ini"));
        // Gives each test an application configuration without any keys, so values from an earlier
        // test's setAppConfig() do not carry over.
        setAppConfig(QByteArray());
    }

    void cleanup()
    {
        CAppConfigUtils::releaseInstance();
        m_dir.reset();
    }

    void firstStartCreatesFoldersAndFourKeys()
    {
        // This test needs to start without a user configuration singleton and releases its own at
        // the end. The other tests mostly use objects of their own from makeUser().
        QVERIFY(!CUserConfigUtils::instance());
        CUserConfigUtils::initInstance("/some/where/ignored");
        CUserConfigUtils *cfg = CUserConfigUtils::instance();
        QVERIFY(cfg);
        // The program's own file names the application, whatever argv[0] says.
        QCOMPARE(CUserConfigUtils::m_qstrAppName, QStringLiteral("tst_userconfigutils"));
        QCOMPARE(CUserConfigUtils::m_qstrAppPath, QCoreApplication::applicationDirPath());
        const QString userPath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                 QStringLiteral("/tst_userconfigutils");
        QCOMPARE(CUserConfigUtils::getUserConfigPath(), userPath);
        const QString file = userPath + QStringLiteral("/Zelvio/Config/config.ini");
        QCOMPARE(cfg->configFilePath(), file);
        QVERIFY(QFileInfo::exists(file));

        cfg->initValues();
        CConfigUtils store;
        QVERIFY(store.load(file));
        const auto sections = store.sections();
        // The number of sections and the whole key map are compared, so a first start that wrote
        // one additional key or section would fail here.
        QCOMPARE(sections.size(), size_t(1));
        const CConfigUtils::KeyMap expected = {
            {"ConfigFileVersion", "3"}, {"DisplayName", ""}, {"ScreenPicPath", ""}, {"ServiceType", "Enterprise"}};
        QVERIFY(sections.at("Config") == expected);
        // The mask keeps the read bits of group and others, and neither may be set on the new
        // file.
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());

        QCOMPARE(CUserConfigUtils::getKXDataPath(), userPath + QStringLiteral("/kxData"));
        QVERIFY(QFileInfo(userPath + QStringLiteral("/kxData")).isDir());
        QCOMPARE(cfg->getHeaderImagePath(), userPath + QStringLiteral("/header.jpg"));
        QCOMPARE(cfg->getP2PHeadImagePath(), userPath + QStringLiteral("/p2phead.jpg"));

        // A second initInstance() does not replace the object: the pointer from the first call
        // stays valid and current until releaseInstance().
        CUserConfigUtils::initInstance("/again");
        QCOMPARE(CUserConfigUtils::instance(), cfg);
        CUserConfigUtils::releaseInstance();
        QVERIFY(!CUserConfigUtils::instance());
    }

    void embeddingDataPathReplacesTheDataFolderWhenSafe_data()
    {
        QTest::addColumn<QString>("dataPath"); // <tmp>: a fresh folder of this user
        QTest::addColumn<bool>("used");
        QTest::newRow("a folder of the user") << "<tmp>" << true;
        QTest::newRow("the same through dots") << "<tmp>/sub/.." << true;
        QTest::newRow("a missing folder") << "<tmp>/missing" << false;
        QTest::newRow("a plain file") << "<tmp>/afile" << false;
        QTest::newRow("a relative path") << "relative/dir" << false;
        QTest::newRow("not embedded") << "" << false;
    }

    void embeddingDataPathReplacesTheDataFolderWhenSafe()
    {
        QFETCH(QString, dataPath);
        QFETCH(bool, used);
        QTemporaryDir data;
        // The folder has to exist for "<tmp>/sub/.." to be a path that can be resolved.
        QVERIFY(QDir(data.path()).mkdir(QStringLiteral("sub")));
        writeAll(data.filePath(QStringLiteral("afile")), "x");
        CUserConfigUtils::parseAppNameAndPath("ignored");
        // The placeholder stands for a folder that exists only once the row runs. The relative and
        // the empty path contain no placeholder and are passed on as they are.
        CUserConfigUtils::setEmbeddingDataPath(dataPath.replace(QStringLiteral("<tmp>"), data.path()));
        // The user path is cached, so a changed data path has no effect until the cache is reset.
        // The setting is undone before the comparisons because a failed QCOMPARE returns at once
        // and would leave it in place for later tests.
        CUserConfigUtils::resetCachedPaths();
        const QString path = CUserConfigUtils::getUserConfigPath();
        CUserConfigUtils::setEmbeddingDataPath(QString());
        CUserConfigUtils::resetCachedPaths();
        // A used folder is expected in canonical form. That makes "<tmp>/sub/.." give the same
        // path as "<tmp>", and it allows for a temporary folder reached through a symbolic link.
        const QString folder = used ? QFileInfo(data.path()).canonicalFilePath()
                                    : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QCOMPARE(path, folder + QStringLiteral("/tst_userconfigutils"));
        QVERIFY(QFileInfo(path).isDir());
    }

    // A data folder that others could write to, or an application folder in it that another user made, is not
    // used: the log and the settings there would be theirs to plant.
    void embeddingDataFolderOthersCanWriteIsRefused_data()
    {
        QTest::addColumn<int>("dataMode");
        QTest::addColumn<int>("appMode"); // -1: no application folder yet
        QTest::addColumn<bool>("appOtherOwner");
        QTest::addColumn<QString>("reason");
        QTest::newRow("data folder open to all") << 0777 << -1 << false << "writable by group or others";
        QTest::newRow("application folder open to all")
            << 0700 << 0777 << false << "/tst_userconfigutils: writable by group or others";
        // Giving a folder to another user takes root rights, so this row exists only when the test
        // runs as root.
        if (::geteuid() == 0)
            QTest::newRow("application folder of another user")
                << 0755 << 0700 << true << "/tst_userconfigutils: not owned by the current user";
    }

    void embeddingDataFolderOthersCanWriteIsRefused()
    {
        QFETCH(int, dataMode);
        QFETCH(int, appMode);
        QFETCH(bool, appOtherOwner);
        QFETCH(QString, reason);
        QTemporaryDir data;
        const QString dataPath = QFileInfo(data.path()).canonicalFilePath();
        const QString appFolder = dataPath + QStringLiteral("/tst_userconfigutils");
        if (appMode >= 0) {
            QVERIFY(QDir().mkdir(appFolder));
            // The mode is set with chmod() because the mode of a newly made folder is reduced by
            // the umask.
            QCOMPARE(::chmod(QFile::encodeName(appFolder).constData(), mode_t(appMode)), 0);
            if (appOtherOwner)
                QCOMPARE(::chown(QFile::encodeName(appFolder).constData(), 65534, 65534), 0);
        }
        QCOMPARE(::chmod(QFile::encodeName(dataPath).constData(), mode_t(dataMode)), 0);
        CUserConfigUtils::parseAppNameAndPath("ignored");
        CUserConfigUtils::setEmbeddingDataPath(dataPath);
        CUserConfigUtils::resetCachedPaths();
        const QString path = CUserConfigUtils::getUserConfigPath();
        // The reason is fetched while the refused data path is still set. Both results are kept in
        // variables, so that the global state can be restored before they are compared.
        const QString problem = CUserConfigUtils::embeddingDataPathProblem();
        CUserConfigUtils::setEmbeddingDataPath(QString());
        CUserConfigUtils::resetCachedPaths();
        QCOMPARE(path, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/tst_userconfigutils"));
        // The message names a folder only when the application folder is at fault. For an open
        // data folder the reason is compared as it stands; for the others the data path goes in
        // front, giving "<data>/tst_userconfigutils: writable by group or others".
        QCOMPARE(problem, appMode >= 0 ? dataPath + reason : reason);
        // A refusal leaves no trace in the data folder: an application folder exists only if the
        // test made it, and nothing was created inside it.
        QCOMPARE(QFileInfo::exists(appFolder), appMode >= 0);
        QVERIFY(!QFileInfo::exists(appFolder + QStringLiteral("/Zelvio")));
    }

    // Earlier versions made the folders with the umask's rights: under a umask of 002 (user private groups) the
    // group may write to them. Those of the user's own data folder are made private and their settings kept;
    // a folder of another account, or one holding another account's file, is still not read (and not changed).
    void openFoldersOfAnEarlierVersionAreMadePrivate_data()
    {
        QTest::addColumn<int>("appMode");     // <data>/tst_userconfigutils
        QTest::addColumn<int>("configMode");  // its Zelvio and Zelvio/Config, and its kxData
        QTest::addColumn<QString>("foreign"); // what another account owns: "", "Config" or "config.ini"
        QTest::addColumn<QString>("refusal"); // empty: the settings are kept
        // Whether a folder is changed depends on the write bits of group and others: 0775 & 022 is
        // 020, so it becomes 0700, while 0755 & 022 is 0 and the folder keeps its mode.
        QTest::newRow("all open to the group") << 0775 << 0775 << QString() << QString();
        QTest::newRow("all open to everyone") << 0777 << 0777 << QString() << QString();
        QTest::newRow("open to the group below a private folder") << 0700 << 0770 << QString() << QString();
        QTest::newRow("private, read by others") << 0755 << 0755 << QString() << QString();
        if (::geteuid() == 0) {
            // Its open parent is made private, but it was open while it held another account's folder.
            QTest::newRow("config folder of another account, open")
                << 0775 << 0775 << "Config"
                << "Zelvio: holds an entry of another account: Config";
            QTest::newRow("config folder of another account, private")
                << 0700 << 0700 << "Config"
                << "Zelvio/Config: not owned by the current user";
            QTest::newRow("open config folder holding another account's file")
                << 0775 << 0775 << "config.ini"
                << "Zelvio/Config: holds an entry of another account: config.ini";
        }
    }

    void openFoldersOfAnEarlierVersionAreMadePrivate()
    {
        QFETCH(int, appMode);
        QFETCH(int, configMode);
        QFETCH(QString, foreign);
        QFETCH(QString, refusal);
        QTemporaryDir data;
        const QString app = data.filePath(QStringLiteral("tst_userconfigutils"));
        const QString config = app + QStringLiteral("/Zelvio/Config");
        const QString kxData = app + QStringLiteral("/kxData");
        QVERIFY(QDir().mkpath(config) && QDir().mkpath(kxData));
        writeAll(config + QStringLiteral("/config.ini"), "[Config]\nConfigFileVersion=3\nlanguage=ZH_CN\n");
        // lstat() looks at the entry itself and does not follow a symbolic link. A failure gives
        // -1, which equals no real mode, and the mask keeps the special bits as well as the access
        // rights.
        const auto modeOf = [](const QString &path) {
            struct stat st;
            return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
        };
        const auto setMode = [](const QString &path, int mode) {
            return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
        };
        // The modes are set after the folders and the file have been made, so that the umask has
        // no say in them.
        QVERIFY(setMode(app, appMode));
        for (const QString &folder : {app + QStringLiteral("/Zelvio"), config, kxData})
            QVERIFY(setMode(folder, configMode));
        const QString foreignPath =
            foreign.isEmpty() ? QString()
                              : (foreign == QLatin1String("Config") ? config : config + QStringLiteral("/config.ini"));
        // The change of owner comes after the chmod() calls. The uid 65534 is simply an account
        // other than the one running the test.
        if (!foreignPath.isEmpty())
            QCOMPARE(::chown(QFile::encodeName(foreignPath).constData(), 65534, 65534), 0);

        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // QStandardPaths takes the generic data location from this variable, so the test's folder
        // acts as the user's own data folder. No embedding data path is involved here, unlike in
        // the two tests before.
        qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
        CUserConfigUtils::resetCachedPaths();
        qv_test::LogCapture log;
        // The folders are examined and the settings read from here on. Everything the checks need
        // is copied out before the instance is released and the environment restored.
        CUserConfigUtils::initInstance("ignored");
        CUserConfigUtils *cfg = CUserConfigUtils::instance();
        const QString configFile = cfg ? cfg->configFilePath() : QStringLiteral("<no instance>");
        const QString language = cfg ? cfg->getLanguage() : QString();
        const QString engineData = CUserConfigUtils::getKXDataPath();
        CUserConfigUtils::releaseInstance();
        qputenv("XDG_DATA_HOME", saved);
        CUserConfigUtils::resetCachedPaths();

        QCOMPARE(engineData, kxData);
        // The engine's data folder is handled independently of the settings folders: it is made
        // private and used even in the rows where the config folder is refused.
        QCOMPARE(modeOf(kxData), (configMode & 022) ? 0700 : configMode);
        QCOMPARE(modeOf(app), (appMode & 022) ? 0700 : appMode);
        const QString made = QStringLiteral("Made private (mode 0700), it was writable by group or others: ");
        // Complete log lines are counted. A search for part of a line would also find the messages
        // about the folders below this one, since their paths begin with the same text.
        QCOMPARE(log.lines().count(made + app), (appMode & 022) ? 1 : 0);
        if (refusal.isEmpty()) {
            QCOMPARE(configFile, config + QStringLiteral("/config.ini"));
            QCOMPARE(language, QStringLiteral("ZH_CN"));
            for (const QString &folder : {app + QStringLiteral("/Zelvio"), config}) {
                QCOMPARE(modeOf(folder), (configMode & 022) ? 0700 : configMode);
                QCOMPARE(log.lines().count(made + folder), (configMode & 022) ? 1 : 0);
            }
            QCOMPARE(log.count(QStringLiteral("is not used")), 0);
        } else {
            // Not read: the settings last for this run, and nobody else's folder was changed.
            QCOMPARE(configFile, QString());
            QCOMPARE(language, QString());
            QCOMPARE(
                log.count(QStringLiteral("The user config folder is not used: ") + app + QLatin1Char('/') + refusal),
                1);
            // With the folder itself owned by another account, its mode has to be what the test
            // set, 0775 in one row and 0700 in the other. When just the file is foreign, the
            // folder's mode is not checked.
            if (foreign == QLatin1String("Config"))
                QCOMPARE(modeOf(config), configMode);
            // Refused settings are neither read nor rewritten, so the file still has its first
            // content byte for byte.
            QCOMPARE(readAll(config + QStringLiteral("/config.ini")),
                     QByteArray("[Config]\nConfigFileVersion=3\nlanguage=ZH_CN\n"));
        }
    }

    void configOfRandomBytesIsSetAside()
    {
        // Not a configuration at all: the first save (the upgrade of a file without a version) keeps the original
        // as config.ini.bak and writes none of its bytes back.
        QByteArray junk(2048, '\0');
        // The fixed seed produces the same bytes on each run, so a failure can be repeated.
        QRandomGenerator random(62);
        for (char &c : junk)
            c = char(random.bounded(256));
        // The object is a temporary and is destroyed at the end of this statement. What the file
        // holds afterwards was therefore written without a call to initValues().
        makeUser(junk);
        QCOMPARE(readAll(m_path + QStringLiteral(".bak")), junk);
        // The version is 2 here because the step to 3 takes initValues(), which the upgrade tests
        // call and this one does not.
        QCOMPARE(readAll(m_path), QByteArray("\n[Config]\nConfigFileVersion=2\nDisplayName=\nScreenPicPath=\n\n"));
    }

    void unusableDataFolderFallsBackToTheProgramFolder()
    {
        // The data folder lies below a plain file, so no folder can be made there.
        QTemporaryFile blocker;
        // A temporary file has no name and does not exist on disk before open(). It has to exist
        // here to be in the way of the folder.
        QVERIFY(blocker.open());
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(blocker.fileName() + QStringLiteral("/data")));
        CUserConfigUtils::resetCachedPaths();
        CUserConfigUtils::parseAppNameAndPath("ignored");
        const QString path = CUserConfigUtils::getUserConfigPath();
        qputenv("XDG_DATA_HOME", saved);
        CUserConfigUtils::resetCachedPaths();
        // The fallback is the program's folder, which parseAppNameAndPath() has to set before the
        // path is asked for.
        QCOMPARE(path, CUserConfigUtils::m_qstrAppPath);
    }

    void appNameAndPath_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // A bare name has no folder part, so the current folder is expected for it. A relative
        // path such as "bin/Quorvane" keeps its relative "bin".
        const QString cwd = QDir::currentPath();
        QTest::newRow("absolute") << "/opt/quorvane/Quorvane"
                                  << "Quorvane"
                                  << "/opt/quorvane";
        QTest::newRow("extension") << "/opt/q/Quorvane.exe"
                                   << "Quorvane"
                                   << "/opt/q";
        // The name ends at its first dot, not at the last one: "Quor.vane.exe" gives "Quor".
        QTest::newRow("two dots") << "/opt/q/Quor.vane.exe"
                                  << "Quor"
                                  << "/opt/q";
        // A dot at the very start does not end the name, since that would leave it empty.
        QTest::newRow("leading dot kept") << "/opt/q/.hidden"
                                          << ".hidden"
                                          << "/opt/q";
        QTest::newRow("bare name") << "Quorvane"
                                   << "Quorvane" << cwd;
        QTest::newRow("relative") << "bin/Quorvane"
                                  << "Quorvane"
                                  << "bin";
    }

    void appNameAndPath()
    {
        QFETCH(QString, full);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QString gotName;
        QString gotPath;
        CUserConfigUtils::splitAppNameAndPath(full, &gotName, &gotPath);
        QCOMPARE(gotName, name);
        QCOMPARE(gotPath, path);
    }

    void upgrades_data()
    {
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected"); // key=value of section Config after initValues

        QTest::newRow("version 1 clears the old display name")
            << QByteArray() << QByteArray("[Config]\nConfigFileVersion=1\nDisplayName=Old\nScreenPicPath=C:/x\n")
            << QStringList{"ConfigFileVersion=3", "DisplayName=", "ScreenPicPath=", "ServiceType=Enterprise"};
        // The account keys are copied under their enterprise names and the cloud ones stay, as
        // CloudUser shows. The old enterprise server is cleared, and with an empty address the
        // configured cloud server is the one used for login.
        QTest::newRow("cloud account moves to the enterprise keys")
            << QByteArray("CloudLocationServerAddress=https://cloud.example\n")
            << QByteArray("[Config]\nConfigFileVersion=2\nServiceType=Cloud\nCloudUser=alice\nCloudSSO=sso\n"
                          "PhoneNumber=123\nEnterpriseServerAddress=old.example\n")
            << QStringList{
                   "ConfigFileVersion=3",       "ServiceType=Enterprise",   "EnterpriseUser=alice", "EnterpriseSSO=sso",
                   "EnterprisePhoneNumber=123", "EnterpriseServerAddress=", "CloudUser=alice"};
        QTest::newRow("enterprise server equal to the cloud follows the cloud")
            << QByteArray("CloudLocationServerAddress=https://cloud.example\n")
            << QByteArray("[Config]\nConfigFileVersion=2\nServiceType=Enterprise\n"
                          "EnterpriseServerAddress=cloud.example\nServerPort=443\nUseHttps=1\n")
            << QStringList{"ConfigFileVersion=3", "ServiceType=Enterprise", "EnterpriseServerAddress=", "ServerPort=0",
                           "UseHttps=1"};
        QTest::newRow("enterprise server of its own stays")
            << QByteArray("CloudLocationServerAddress=https://cloud.example\n")
            << QByteArray("[Config]\nConfigFileVersion=2\nServiceType=Enterprise\n"
                          "EnterpriseServerAddress=own.example\nServerPort=443\nUseHttps=1\n")
            << QStringList{"ConfigFileVersion=3", "EnterpriseServerAddress=own.example", "ServerPort=443"};
        // Nothing is converted at version 3, even for a cloud account: CloudUser does not turn
        // into EnterpriseUser, which stays absent.
        QTest::newRow("version 3 is left alone")
            << QByteArray() << QByteArray("[Config]\nConfigFileVersion=3\nServiceType=Cloud\nCloudUser=bob\n")
            << QStringList{"ConfigFileVersion=3", "ServiceType=Cloud", "EnterpriseUser=<missing>"};
    }

    void upgrades()
    {
        QFETCH(QByteArray, app);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        // The cloud address has to be in place before the user configuration is built, because the
        // upgrade compares the stored server with it.
        setAppConfig(app);
        {
            auto cfg = makeUser(content);
            cfg->initValues();
        }
        for (const QString &pair : expected) {
            // The pair is split at its first equals sign and the value runs to the end, so a value
            // may contain more of them. "DisplayName=" expects an empty value, and "<missing>"
            // expects that the key does not exist.
            const QByteArray key = pair.section(QLatin1Char('='), 0, 0).toUtf8();
            const QString value = pair.section(QLatin1Char('='), 1);
            QCOMPARE(QString::fromStdString(stored(m_path, "Config", key.constData())), value);
        }
    }

    // After the upgrade the cloud password is available through the enterprise getter, but it is
    // not written under the new key in clear text.
    void cloudUpgradeKeepsTheCloudPasswordOutOfNewKeys()
    {
        {
            auto cfg = makeUser("[Config]\nConfigFileVersion=2\nServiceType=Cloud\nCloudPassword=cl0ud-pw\n");
            cfg->initValues();
            QCOMPARE(cfg->getEnterprisePassword(), QStringLiteral("cl0ud-pw"));
        }
        QCOMPARE(stored(m_path, "Config", "EnterprisePassword"), std::string("<missing>"));
    }

    void serverToLogIn_data()
    {
        QTest::addColumn<QByteArray>("app");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("port");
        QTest::addColumn<bool>("https");
        QTest::addColumn<bool>("hasAddress");
        // With no server anywhere the port is 0 and https reads as true, so the scheme has a
        // default of its own that does not depend on an address.
        QTest::newRow("nothing anywhere") << QByteArray() << QByteArray() << QString() << 0 << true << false;
        QTest::newRow("cloud only") << QByteArray("CloudLocationServerAddress=http://cloud.example:81\n")
                                    << QByteArray() << "cloud.example" << 81 << false << false;
        QTest::newRow("stored, https default port")
            << QByteArray("CloudLocationServerAddress=http://cloud.example:81\n")
            << QByteArray("[Config]\nEnterpriseServerAddress=own.example\nUseHttps=1\n") << "own.example" << 443 << true
            << true;
        // A stored port of 0 means the default of the scheme. UseHttps is absent next to a stored
        // address and counts as off, so the port is 80.
        QTest::newRow("stored, http default port")
            << QByteArray() << QByteArray("[Config]\nEnterpriseServerAddress=own.example\nServerPort=0\n")
            << "own.example" << 80 << false << true;
        QTest::newRow("stored port")
            << QByteArray()
            << QByteArray("[Config]\nEnterpriseServerAddress=own.example\nServerPort=8443\nUseHttps=1\n")
            << "own.example" << 8443 << true << true;
        // Blanks are returned as they are, yet they do not count as an address.
        QTest::newRow("blank address") << QByteArray() << QByteArray("[Config]\nEnterpriseServerAddress=  \n") << "  "
                                       << 80 << false << false;
    }

    void serverToLogIn()
    {
        QFETCH(QByteArray, app);
        QFETCH(QByteArray, content);
        QFETCH(QString, address);
        QFETCH(int, port);
        QFETCH(bool, https);
        QFETCH(bool, hasAddress);
        setAppConfig(app);
        // Rows without content get an empty file. Null passed on to makeUser() would leave no file
        // at all, which is a different start.
        auto cfg = makeUser(content.isNull() ? QByteArray("") : content);
        QCOMPARE(cfg->getServerAddress(), address);
        QCOMPARE(cfg->getServerPort(), port);
        QCOMPARE(cfg->getUseHttps(), https);
        QCOMPARE(cfg->hasServerAddress(), hasAddress);
    }

    void setServerInfoFollowsTheCloud()
    {
        setAppConfig("CloudLocationServerAddress=https://cloud.example:8443/\n");
        auto cfg = makeUser(QByteArray(""));
        // Host, port and scheme equal the cloud's, and the slash at the end of the configured
        // address makes no difference. An empty address and port 0 are stored, and the getters
        // supply the cloud's host and 8443.
        cfg->setServerInfo(QStringLiteral("cloud.example"), 8443, true);
        QCOMPARE(stored(m_path, "Config", "EnterpriseServerAddress"), std::string());
        QCOMPARE(stored(m_path, "Config", "ServerPort"), std::string("0"));
        QCOMPARE(stored(m_path, "Config", "UseHttps"), std::string("1"));
        QCOMPARE(cfg->getServerAddress(), QStringLiteral("cloud.example"));
        QCOMPARE(cfg->getServerPort(), 8443);

        // The host is the same but 443 is not the cloud's 8443, so this is a server of its own and
        // is stored in full.
        cfg->setServerInfo(QStringLiteral("cloud.example"), 443, true);
        QCOMPARE(stored(m_path, "Config", "EnterpriseServerAddress"), std::string("cloud.example"));
        QCOMPARE(stored(m_path, "Config", "ServerPort"), std::string("443"));
        cfg->setServerInfo(QStringLiteral("own.example"), 80, false);
        QCOMPARE(stored(m_path, "Config", "UseHttps"), std::string("0"));
        QCOMPARE(cfg->getEnterpriseServerAddress(), QStringLiteral("own.example"));
    }

    // The user file is empty, so the values come from two places: the application configuration
    // gives the bandwidth of 1024, HD, frame rate, camera and unmute settings, and the remaining
    // ones are built-in defaults.
    void defaults()
    {
        setAppConfig(
            "DefaultValueBandwidth=1024\nDefaultValueHD=true\nDefaultValueHighFPS=false\n"
            "InitialDefaultValueCamera=true\nShowUnmuteNoConfirmOption=true\nUnmuteNoConfirmOptionDefault=true\n");
        auto cfg = makeUser(QByteArray(""));
        QCOMPARE(cfg->getRememberMe(), true);
        QCOMPARE(cfg->getBandwidth(), 1024);
        QCOMPARE(cfg->getMaxDisplayedParticipantsInGalleryMode(), 9);
        QCOMPARE(cfg->getDisableTime(), 2);
        QCOMPARE(cfg->getSitenameFontSizeLevel(), 3);
        QCOMPARE(cfg->getSiteNameDisplayMode(), 0);
        QCOMPARE(cfg->getSiteNamePosition(), 3);
        QCOMPARE(cfg->getSiteNameSize(), 15);
        QCOMPARE(cfg->getSiteNameTransparent(), 50);
        QCOMPARE(cfg->getSiteNameColor(), QStringLiteral("FFFFFF/000000"));
        QCOMPARE(cfg->getAINoiseSuppressionLevel(), 3);
        QCOMPARE(cfg->getAINoiseSuppression(), true);
        QCOMPARE(cfg->getDisablePrompt(), true);
        QCOMPARE(cfg->getEnableQtWebengineChromiumFlags(), true);
        QCOMPARE(cfg->getAutoAnswer(), false);
        QCOMPARE(cfg->getEnableHD(), true);
        QCOMPARE(cfg->getEnableHighFPS(), false);
        // This comes from InitialDefaultValueCamera=true: the key's true means that the camera is
        // disabled on joining.
        QCOMPARE(cfg->getDisableCameraOnJoinConfInGeneral(), true);
        QCOMPARE(cfg->getUnmuteNoConfirmOption(), true);
        QCOMPARE(cfg->getLoginMode(), 0);
        QCOMPARE(cfg->getLoginStatus(), 0);
        QCOMPARE(cfg->getIsConfRunning(), false);
        QCOMPARE(cfg->getProxyPort(), 0u);
        QCOMPARE(cfg->getScreenPicPath(), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
        QVERIFY(cfg->getConferenceIds().isEmpty());
    }

    void storedValuesOverrideFallbacks()
    {
        setAppConfig("DefaultValueBandwidth=1024\nDefaultValueHD=true\nShowUnmuteNoConfirmOption=false\n"
                     "UnmuteNoConfirmOptionDefault=true\n");
        auto cfg = makeUser("[Config]\nBandwidth=0\nenableHD=no\nUnmuteNoConfirmOption=true\nRememberMe=2\n"
                            "MaxDisplayedParticipantsInGalleryMode=0\nEnable4x4Layout=TRUE\nDisableTime=0\n"
                            "AINoiseSuppressionLevel=9\n[SiteName]\nAINoiseSuppressionLevel=1\n");
        // A stored 0 is a value, not an absent one, so the application's 1024 is not used.
        QCOMPARE(cfg->getBandwidth(), 0);
        QCOMPARE(cfg->getEnableHD(), false);
        QCOMPARE(cfg->getUnmuteNoConfirmOption(), false); // hidden option is always off
        // RememberMe is written as 0 or 1, and a 2 reads as false although a missing key reads as
        // true.
        QCOMPARE(cfg->getRememberMe(), false);
        // A stored 0 is replaced by a default here, and that default depends on Enable4x4Layout:
        // 16 with it and 9 without. DisableTime=0 likewise falls back to 2.
        QCOMPARE(cfg->getMaxDisplayedParticipantsInGalleryMode(), 16);
        QCOMPARE(cfg->getDisableTime(), 2);
        // The level is read from [SiteName]. The 9 under [Config] is ignored, and when it is the
        // only one present the default 3 applies, as the second object shows.
        QCOMPARE(cfg->getAINoiseSuppressionLevel(), 1);
        auto onlyConfig = makeUser("[Config]\nAINoiseSuppressionLevel=9\n");
        QCOMPARE(onlyConfig->getAINoiseSuppressionLevel(), 3);
    }

    void settersWriteTheirForms()
    {
        auto cfg = makeUser(QByteArray(""));
        cfg->setAutoAnswer(true);
        cfg->setAINoiseSuppression(false);
        cfg->setRememberMe(false);
        cfg->setIsConfRunning(true);
        cfg->setRunningConfId(QStringLiteral("9001"));
        // The number is larger than 2147483647, so it would not survive storing or reading as a
        // signed int.
        cfg->setProxyPort(4000000000u);
        cfg->setLoginStatus(4);
        cfg->setSiteNamePosition(5);
        // There is no login mode 9. It is saved as an empty name, which reads back as 0.
        cfg->setLoginMode(9);
        cfg->setAINoiseSuppressionLevel(2);
        // Every setter writes at once: the file is current without a release.
        QCOMPARE(stored(m_path, "Config", "AntoAnswer"), std::string("true"));
        // Booleans have two forms in the file: this one is the word "false", while RememberMe and
        // IsConfRunning are written as 0 or 1. A reader of the file has to know which form a key
        // uses.
        QCOMPARE(stored(m_path, "Config", "AINoiseSuppression"), std::string("false"));
        QCOMPARE(stored(m_path, "Config", "RememberMe"), std::string("0"));
        QCOMPARE(stored(m_path, "RunningStatus", "IsConfRunning"), std::string("1"));
        QCOMPARE(stored(m_path, "RunningStatus", "ConfId"), std::string("9001"));
        QCOMPARE(stored(m_path, "NetworkProxy", "Port"), std::string("4000000000"));
        QCOMPARE(stored(m_path, "Config", "LoginStatus"), std::string("AnonymousLoggedIn"));
        QCOMPARE(stored(m_path, "SiteName", "Position"), std::string("RightBottom"));
        QCOMPARE(stored(m_path, "Config", "LoginMode"), std::string());
        QCOMPARE(stored(m_path, "SiteName", "AINoiseSuppressionLevel"), std::string("2"));
        QCOMPARE(cfg->getProxyPort(), 4000000000u);
        QCOMPARE(cfg->getLoginStatus(), 4);
        QCOMPARE(cfg->getSiteNamePosition(), 5);
        QCOMPARE(cfg->getLoginMode(), 0);
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("loginMode");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("displayMode");
        QTest::newRow("exact") << QByteArray("[Config]\nLoginMode=IAM\n[SiteName]\nPosition=Top\nDisplayMode=Auto\n")
                               << 5 << 1 << 1;
        // Names are matched with their exact letter case. "top" is therefore as unknown as
        // "Middle" and gives the default position 3, where "Top" gives 1.
        QTest::newRow("other letter case")
            << QByteArray("[Config]\nLoginMode=wechat\n[SiteName]\nPosition=top\nDisplayMode=auto\n") << 0 << 3 << 0;
        QTest::newRow("unknown") << QByteArray("[Config]\nLoginMode=x\n[SiteName]\nPosition=Middle\n") << 0 << 3 << 0;
    }

    void names()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, loginMode);
        QFETCH(int, position);
        QFETCH(int, displayMode);
        auto cfg = makeUser(content);
        QCOMPARE(cfg->getLoginMode(), loginMode);
        QCOMPARE(cfg->getSiteNamePosition(), position);
        QCOMPARE(cfg->getSiteNameDisplayMode(), displayMode);
    }

    void base64Texts()
    {
        // The text mixes two-, three- and four-byte UTF-8 characters, so a conversion through a
        // narrower encoding would lose some of them.
        const QString name = QStringLiteral("\u5f20\u4e09 \u00e9t\u00e9 \U0001F600");
        {
            auto cfg = makeUser(QByteArray(""));
            cfg->setDisplayName(name);
            cfg->setScreenPicPath(QStringLiteral("/home/\u00e9"));
        }
        // The name is stored under a key of its own, as the Base64 form of its UTF-8 bytes. The
        // ini file thus holds plain ASCII for it.
        QCOMPARE(QByteArray::fromStdString(stored(m_path, "Config", "DisplayNameUtf8")), name.toUtf8().toBase64());
        auto cfg = makeUser(QByteArray());
        QCOMPARE(cfg->getDisplayName(), name);
        QCOMPARE(cfg->getScreenPicPath(), QStringLiteral("/home/\u00e9"));
        // Characters outside the alphabet are skipped; the text ends at a zero byte.
        auto other = makeUser("[Config]\nDisplayNameUtf8=" + QByteArray("ab\0cd", 5).toBase64() + "!!\n");
        // The five bytes encode to "YWIAY2Q=" and the file adds "!!" to that. Decoding skips the
        // exclamation marks, gives back a, b, zero, c, d, and the name ends before the zero.
        QCOMPARE(other->getDisplayName(), QStringLiteral("ab"));
    }

    void conferenceHistory()
    {
        IdList ten;
        for (int i = 0; i < 10; ++i)
            ten << qMakePair(QString::number(1000 + i), QStringLiteral("Meeting %1").arg(i));
        {
            auto cfg = makeUser(QByteArray(""));
            cfg->setConferenceIds(ten);
            cfg->setConferenceIds(ten.mid(0, 5));
        }
        QCOMPARE(stored(m_path, "ConferenceIdsSetting", "ConfIdsCount"), std::string("5"));
        // Saving a shorter list lowers the count but leaves the entries beyond it in the file. The
        // count alone decides how many are read, so the old ninth title does not come back.
        QCOMPARE(stored(m_path, "ConferenceIdsSetting", "ConfIds_9_title"), std::string("Meeting 9"));
        auto cfg = makeUser(QByteArray());
        QCOMPARE(cfg->getConferenceIds(), ten.mid(0, 5));
    }

    void conferenceHistoryCount_data()
    {
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<int>("size");
        QTest::newRow("negative") << QByteArray("-3") << 0;
        QTest::newRow("garbage") << QByteArray("lots") << 0;
        QTest::newRow("more than stored") << QByteArray("3") << 3;
        // The count is read from a file that may be damaged, so it is capped. Without the limit
        // this row would ask for over two billion entries.
        QTest::newRow("corrupted huge") << QByteArray("2147483647") << CUserConfigUtils::kMaxConferenceIds;
        // This number does not even fit into 64 bits. It is treated as too large and capped, not
        // as unreadable text, which would give 0.
        QTest::newRow("overflowing") << QByteArray("99999999999999999999") << CUserConfigUtils::kMaxConferenceIds;
    }

    void conferenceHistoryCount()
    {
        QFETCH(QByteArray, count);
        QFETCH(int, size);
        // Just one entry is stored, and without a title. With a count of 3 the list still has
        // three items: "42" with an empty title, then two empty pairs.
        auto cfg = makeUser("[ConferenceIdsSetting]\nConfIdsCount=" + count + "\nConfIds_0=42\n");
        const IdList ids = cfg->getConferenceIds();
        QCOMPARE(ids.size(), size);
        if (size > 0) {
            QCOMPARE(ids.at(0), qMakePair(QStringLiteral("42"), QString()));
            QCOMPARE(ids.at(1), qMakePair(QString(), QString()));
        }
    }

    void damagedFilesKeepTheRestOfTheSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("backupExpected");
        QTest::newRow("header without ]")
            << QByteArray("[Config]\nConfigFileVersion=3\nEnterpriseUser=alice\n[Broken\nx=1\n[SiteName]\nSize=20\n")
            << true;
        // Not text: the line goes, so the original is set aside as for a damaged header.
        QTest::newRow("binary garbage")
            << bytes("[Config]\nConfigFileVersion=3\nEnterpriseUser=alice\n\x00\xff\x13\x37\x00\n[SiteName]\nSize=20\n")
            << true;
        // The last line breaks off inside a key. That alone is not treated as damage, so no backup
        // copy is expected.
        QTest::newRow("truncated")
            << QByteArray("[SiteName]\nSize=20\n[Config]\nConfigFileVersion=3\nEnterpriseUser=alice\nLoginMo") << false;
    }

    void damagedFilesKeepTheRestOfTheSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, backupExpected);
        {
            auto cfg = makeUser(content);
            cfg->initValues();
            QCOMPARE(cfg->getEnterpriseUser(), QStringLiteral("alice"));
            // [SiteName] follows the damaged line in two of the rows, so this shows that reading
            // goes on after the damage.
            QCOMPARE(cfg->getSiteNameSize(), 20);
            // This makes sure that the file is saved once more after loading. The second object
            // then shows that the save kept the undamaged settings.
            cfg->setAutoAnswer(true);
        }
        auto cfg = makeUser(QByteArray());
        QCOMPARE(cfg->getEnterpriseUser(), QStringLiteral("alice"));
        QCOMPARE(cfg->getSiteNameSize(), 20);
        QCOMPARE(cfg->getAutoAnswer(), true);
        QCOMPARE(QFileInfo::exists(m_path + QStringLiteral(".bak")), backupExpected);
        // The backup has to equal the damaged input byte for byte, including its zero bytes, and
        // not the repaired form.
        if (backupExpected)
            QCOMPARE(readAll(m_path + QStringLiteral(".bak")), content);
    }

    void unreadableFileIsNotReplaced()
    {
        QVERIFY(QDir().mkpath(m_path)); // stands in for a file that cannot be read
        {
            auto cfg = makeUser(QByteArray());
            cfg->initValues();
            QCOMPARE(cfg->getSiteNameSize(), 15);
            // The value is kept in memory although it cannot be saved. The folder in the file's
            // place has to be there still after the object is gone.
            cfg->setEnterpriseUser(QStringLiteral("bob"));
            QCOMPARE(cfg->getEnterpriseUser(), QStringLiteral("bob"));
        }
        QVERIFY(QFileInfo(m_path).isDir());
    }

    void secretsStayOutOfTheFileWithoutAKeychain()
    {
        // No session bus here: the keychain cannot be reached.
        qv_test::LogCapture log;
        auto cfg = makeUser("[Config]\nConfigFileVersion=3\nLoginToken=legacy-t0ken\n");
        QCOMPARE(cfg->getLoginToken(), QStringLiteral("legacy-t0ken"));
        QSignalSpy loaded(cfg->secretStore(), &CSecretStore::sigLoaded);
        cfg->loadSecrets();
        // The signal also comes when the keychain cannot be reached, with false as its argument.
        // areSecretsLoaded() is true from then on, so it means that the attempt is over and not
        // that secrets were found.
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 1, 30000);
        QCOMPARE(loaded.at(0).at(0).toBool(), false);
        QVERIFY(cfg->areSecretsLoaded());

        // The result false says that the secret was not stored for good. The getters still return
        // it, so it can be used until the program ends.
        QCOMPARE(cfg->setEnterprisePassword(QStringLiteral("s3cret-pw")), false);
        QCOMPARE(cfg->setProxyPassword(QStringLiteral("pr0xy-pw")), false);
        QCOMPARE(cfg->getEnterprisePassword(), QStringLiteral("s3cret-pw"));
        QCOMPARE(cfg->getProxyPassword(), QStringLiteral("pr0xy-pw"));
        cfg->setEnterpriseUser(QStringLiteral("alice"));
        // The object is destroyed before the file is read, so anything written on destruction is
        // checked too.
        cfg.reset();

        const QByteArray file = readAll(m_path);
        QVERIFY(!file.contains("s3cret-pw"));
        QVERIFY(!file.contains("pr0xy-pw"));
        // The clear-text token of an older file is not lost while it cannot be moved.
        QVERIFY(file.contains("LoginToken=legacy-t0ken"));
        for (const char *secret : {"s3cret-pw", "pr0xy-pw", "legacy-t0ken"})
            QVERIFY2(!log.contains(QString::fromLatin1(secret)), secret);
    }

    void readersOnOtherThreadsSeeWholeValues()
    {
        auto cfg = makeUser(QByteArray(""));
        const QString a = QStringLiteral("Alice \u00e9");
        // The two names differ in length and in their characters, so a mixture of both would equal
        // neither.
        const QString b(500, QLatin1Char('b'));
        // Set before the readers start, so that the empty name of a new configuration is not
        // counted as torn.
        cfg->setDisplayName(a);
        std::atomic<bool> stop{false};
        std::atomic<int> torn{0};
        QList<QThread *> readers;
        for (int i = 0; i < 3; ++i) {
            // The lambda captures local variables by reference, so the threads have to end before
            // this function returns.
            readers << QThread::create([&] {
                while (!stop) {
                    const QString v = cfg->getDisplayName();
                    const IdList ids = cfg->getConferenceIds();
                    // Each value is checked on its own, not as a pair: a reader may see the new
                    // name together with the old list. What it may not see is a name that is
                    // neither text or a list that is half filled.
                    if ((v != a && v != b) || (ids.size() != 0 && ids.size() != 2))
                        ++torn;
                }
            });
            readers.last()->start();
        }
        const IdList two{{QStringLiteral("1"), QStringLiteral("x")}, {QStringLiteral("2"), QStringLiteral("y")}};
        for (int i = 0; i < 200; ++i) {
            // Even rounds write the long name and an empty list, odd rounds the short name and two
            // entries. Both values therefore change in each round.
            cfg->setDisplayName(i % 2 ? a : b);
            cfg->setConferenceIds(i % 2 ? two : IdList());
        }
        // The readers loop until this is set, so it has to come before the waits below.
        stop = true;
        for (QThread *t : readers) {
            QVERIFY(t->wait(10000));
            delete t;
        }
        QCOMPARE(torn.load(), 0);
    }
};

// This main function creates a QCoreApplication without a GUI, so the tests run without a display.
QTEST_GUILESS_MAIN(TstUserConfigUtils)
#include "tst_userconfigutils.moc"
