// A configuration save killed at any moment leaves the file whole: a child process saves the user settings
// over and over, switching between two versions, and is killed with SIGKILL at random points 200 times; after
// every kill the file reads back complete as one version or the other.
#include "helpers/cconfigutils.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using zv_app::helpers::CConfigUtils;

namespace {

constexpr int kKeys = 40;

// Version v of the settings: every key holds a value that names the version, long enough that a save takes
// several writes.
void fill(CConfigUtils &store, int version)
{
    const std::string value = "v" + std::to_string(version) + "-" + std::string(400, char('a' + version));
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "Key" + std::to_string(i);
        store.setString(i % 2 ? "Config" : "SiteName", key.c_str(), value);
    }
    store.setInt("Config", "Version", version);
}

// The version the file holds whole, or -1 when it is torn, partly read or missing keys.
int wholeVersion(const QString &path)
{
    CConfigUtils store;
    if (!store.load(path))
        return -1;
    const int version = store.getInt("Config", "Version", -1);
    if (version != 0 && version != 1)
        return -1;
    const std::string value = "v" + std::to_string(version) + "-" + std::string(400, char('a' + version));
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "Key" + std::to_string(i);
        if (store.getString(i % 2 ? "Config" : "SiteName", key.c_str(), "") != value)
            return -1;
    }
    return version;
}

} // namespace

class TstConfigDurability : public QObject
{
    Q_OBJECT
private slots:
    void killedSavesLoseNothing();
};

void TstConfigDurability::killedSavesLoseNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    {
        CConfigUtils first;
        QVERIFY(first.create(path));
        fill(first, 0);
        QVERIFY(first.save());
    }
    QCOMPARE(wholeVersion(path), 0);

    // How long a child takes to start, load and save once here: several times longer in a sanitizer build, where
    // fixed delays would kill every child before its first save ends.
    QElapsedTimer startAndSave;
    startAndSave.start();
    const pid_t probe = ::fork();
    QVERIFY(probe >= 0);
    if (probe == 0) {
        CConfigUtils store;
        store.load(path);
        fill(store, 0);
        ::_exit(store.save() ? 0 : 1);
    }
    int probeStatus = 0;
    QCOMPARE(::waitpid(probe, &probeStatus, 0), probe);
    QVERIFY(WIFEXITED(probeStatus) && WEXITSTATUS(probeStatus) == 0);
    const int latestKillUs = int(qMax<qint64>(15000, 4 * startAndSave.nsecsElapsed() / 1000));

    QRandomGenerator random(20261214);
    int seen[2] = {0, 0};
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            CConfigUtils store;
            store.load(path);
            for (int version = 1;; version ^= 1) {
                fill(store, version);
                store.save();
            }
        }
        // Somewhere within the first few saves, or in the middle of one.
        ::usleep(random.bounded(200, latestKillUs));
        ::kill(child, SIGKILL);
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        const int version = wholeVersion(path);
        QVERIFY2(version >= 0, qPrintable(QStringLiteral("torn after round %1").arg(round)));
        ++seen[version];
    }
    // The kills landed on both sides of a save, so the check above saw both versions.
    QVERIFY(seen[0] > 0 && seen[1] > 0);
}

QTEST_GUILESS_MAIN(TstConfigDurability)
#include "tst_configdurability.moc"
