#include "helpers/cdatapathcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using zv_app::helpers::CDataPathCheck;

namespace {

// An account that is not the one running the tests (the tests run as root in CI, where chown works).
const uid_t kOtherUid = 65534;

// The permission bits of a folder, -1 for anything else.
int modeOf(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -1;
    return int(st.st_mode & 07777);
}

bool makeFolder(const QString &path, int mode, bool otherOwner)
{
    if (!QDir().mkpath(path) || ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        return false;
    return !otherOwner || ::chown(QFile::encodeName(path).constData(), kOtherUid, kOtherUid) == 0;
}

} // namespace

class TstDataPathCheck : public QObject
{
    Q_OBJECT
private slots:
    void check();
    void onlyPrivateFoldersAreTaken_data();
    void onlyPrivateFoldersAreTaken();
    void privateFolderIsMadeOrChecked();
    void tightenedFolderChangesOnlyOwnFolders_data();
    void tightenedFolderChangesOnlyOwnFolders();
};

void TstDataPathCheck::check()
{
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir().mkpath(base + "/data/sub"));
    QFile file(base + "/afile");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(base + "/data", base + "/link"));

    QString reason;
    QCOMPARE(CDataPathCheck::safeDataPath(base + "/data", &reason), base + "/data");
    QVERIFY(reason.isEmpty());
    // Dots and links are resolved; Windows separators are accepted.
    QCOMPARE(CDataPathCheck::safeDataPath(base + "/data/sub/.."), base + "/data");
    QCOMPARE(CDataPathCheck::safeDataPath(base + "/link"), base + "/data");
    QCOMPARE(CDataPathCheck::safeDataPath(QString(base + "/data/sub").replace('/', '\\').replace(0, 1, "/")),
             base + "/data/sub");

    QVERIFY(CDataPathCheck::safeDataPath(base + "/missing", &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("not an existing folder"));
    QVERIFY(CDataPathCheck::safeDataPath(base + "/afile", &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("not an existing folder"));
    QVERIFY(CDataPathCheck::safeDataPath("relative/dir", &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("not an absolute path"));
    QVERIFY(CDataPathCheck::safeDataPath("", &reason).isEmpty());
    if (::geteuid() != 0) {
        QVERIFY(CDataPathCheck::safeDataPath("/usr", &reason).isEmpty());
        QCOMPARE(reason, QStringLiteral("not owned by the current user"));
    }
}

void TstDataPathCheck::onlyPrivateFoldersAreTaken_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<QString>("reason"); // empty: taken
    QTest::newRow("own, 0700") << 0700 << false << "";
    QTest::newRow("own, 0755") << 0755 << false << "";
    // A root client given a folder anyone may write to: another account could plant the log or the settings.
    QTest::newRow("own, 0777") << 0777 << false << "writable by group or others";
    QTest::newRow("own, writable by the group") << 0770 << false << "writable by group or others";
    QTest::newRow("own, sticky and open to all") << 01777 << false << "writable by group or others";
    if (::geteuid() == 0)
        QTest::newRow("another user's, 0700") << 0700 << true << "not owned by the current user";
}

void TstDataPathCheck::onlyPrivateFoldersAreTaken()
{
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(makeFolder(base + "/data", mode, otherOwner));

    QString why;
    const QString taken = CDataPathCheck::safeDataPath(base + "/data", &why);
    QCOMPARE(why, reason);
    QCOMPARE(taken, reason.isEmpty() ? base + "/data" : QString());

    // The same folder as one the client uses below a private folder.
    const QString below = CDataPathCheck::privateFolder(base, "data", &why);
    QCOMPARE(below, reason.isEmpty() ? base + "/data" : QString());
    QCOMPARE(why, reason.isEmpty() ? QString() : base + "/data: " + reason);
    // Nothing is made below a refused folder.
    QCOMPARE(CDataPathCheck::privateFolder(base, "data/Quorvane", &why),
             reason.isEmpty() ? base + "/data/Quorvane" : QString());
    QCOMPARE(QFileInfo::exists(base + "/data/Quorvane"), reason.isEmpty());
}

void TstDataPathCheck::privateFolderIsMadeOrChecked()
{
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    // Missing steps are made for the user alone, whatever the umask.
    const mode_t savedMask = ::umask(0);
    QString why;
    const QString made = CDataPathCheck::privateFolder(base, "Quorvane/Zelvio/Config", &why);
    ::umask(savedMask);
    QCOMPARE(made, base + "/Quorvane/Zelvio/Config");
    QVERIFY(why.isEmpty());
    for (const char *step : {"/Quorvane", "/Quorvane/Zelvio", "/Quorvane/Zelvio/Config"})
        QCOMPARE(modeOf(base + QLatin1String(step)), 0700);
    // Present and private: taken as it is.
    QCOMPARE(CDataPathCheck::privateFolder(base, "Quorvane/Zelvio/Config"), made);
    QCOMPARE(CDataPathCheck::privateFolder(base, QString()), base);

    // A link in place of a folder is not followed, even to a private folder of the user.
    QVERIFY(QDir().mkpath(base + "/elsewhere"));
    QVERIFY(QFile::link(base + "/elsewhere", base + "/Quorvane/kxData"));
    QVERIFY(CDataPathCheck::privateFolder(base, "Quorvane/kxData", &why).isEmpty());
    QCOMPARE(why, base + "/Quorvane/kxData: not a folder");
    // A plain file where a folder belongs, and names that leave the folder.
    QFile file(base + "/Quorvane/afile");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(CDataPathCheck::privateFolder(base, "Quorvane/afile", &why).isEmpty());
    QCOMPARE(why, base + "/Quorvane/afile: not a folder");
    QVERIFY(CDataPathCheck::privateFolder(base, "Quorvane/../elsewhere", &why).isEmpty());

    // A step another user made (with rights for this user) is refused, and nothing is made below it.
    if (::geteuid() == 0) {
        QVERIFY(makeFolder(base + "/planted", 0777, true));
        QVERIFY(CDataPathCheck::privateFolder(base, "planted/Zelvio", &why).isEmpty());
        QCOMPARE(why, base + "/planted: not owned by the current user");
        QVERIFY(!QFileInfo::exists(base + "/planted/Zelvio"));
        QVERIFY(makeFolder(base + "/planted0700", 0700, true));
        QVERIFY(CDataPathCheck::privateFolder(base, "planted0700", &why).isEmpty());
        QCOMPARE(why, base + "/planted0700: not owned by the current user");
    }
}

void TstDataPathCheck::tightenedFolderChangesOnlyOwnFolders_data()
{
    QTest::addColumn<QString>("kind");   // what stands at base/app/Config
    QTest::addColumn<QString>("reason"); // empty: taken
    QTest::newRow("own folder open to the group") << "open"
                                                  << "";
    QTest::newRow("own private folder") << "private"
                                        << "";
    // A link is not followed, not even to an open folder of the user's: the folder it leads to stays as it is.
    QTest::newRow("link to an open folder") << "link"
                                            << "not a folder";
    if (::geteuid() == 0) {
        QTest::newRow("another account's open folder") << "foreign"
                                                       << "not owned by the current user";
        // Made private, but it was open while another account's entry came into it.
        QTest::newRow("open folder with another account's entry") << "foreign entry"
                                                                  << "holds an entry of another account: planted";
    }
}

void TstDataPathCheck::tightenedFolderChangesOnlyOwnFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    const QString config = base + "/app/Config";
    const QString elsewhere = base + "/elsewhere";
    QVERIFY(makeFolder(base + "/app", 0700, false));
    QVERIFY(makeFolder(elsewhere, 0775, false));
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(elsewhere, config));
    else
        QVERIFY(makeFolder(config, kind == QLatin1String("private") ? 0700 : 0775, kind == QLatin1String("foreign")));
    if (kind == QLatin1String("foreign entry"))
        QVERIFY(makeFolder(config + "/planted", 0700, true));

    // As a plain private folder, an open one is refused and left as it is.
    QString why;
    if (kind == QLatin1String("open")) {
        QVERIFY(CDataPathCheck::privateFolder(base, "app/Config", &why).isEmpty());
        QCOMPARE(why, config + ": writable by group or others");
        QCOMPARE(modeOf(config), 0775);
    }

    QStringList tightened;
    const QString taken = CDataPathCheck::tightenedFolder(base, "app/Config", &tightened, &why);
    QCOMPARE(taken, reason.isEmpty() ? config : QString());
    QCOMPARE(why, reason.isEmpty() ? QString() : config + ": " + reason);
    QCOMPARE(tightened, kind == QLatin1String("open") ? QStringList{config} : QStringList());
    if (kind == QLatin1String("link"))
        QCOMPARE(modeOf(elsewhere), 0775);
    else
        QCOMPARE(modeOf(config), kind == QLatin1String("foreign") ? 0775 : 0700);
}

QTEST_GUILESS_MAIN(TstDataPathCheck)
#include "tst_datapathcheck.moc"
