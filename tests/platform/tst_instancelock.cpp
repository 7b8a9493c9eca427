#include "platform/cinstancelock.h"
#include "platform/clocalpeer.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using zv_app::platform::CInstanceLock;
using zv_app::platform::CLocalPeer;

class TstInstanceLock : public QObject
{
    Q_OBJECT
private slots:
    void secondHolderSeesFirst();
    void lockDiesWithItsProcess();
    void runtimeDirRefusesOpenFolder();
    void runtimeFallbackIsOursAlone();
    void socketIsReachableFromDeepSessionFolder_data();
    void socketIsReachableFromDeepSessionFolder();
    void unopenableLockReportsErrno();
    void peerUserOfLocalSocket();
};

void TstInstanceLock::secondHolderSeesFirst()
{
    const QString key = QStringLiteral("tst-key-1");
    CInstanceLock first;
    QVERIFY(first.create(key));
    QVERIFY(!first.alreadyExists());
    QCOMPARE(first.lastError(), 0);
    QVERIFY(first.handle() >= 0);

    CInstanceLock second;
    QVERIFY(second.create(key));
    QVERIFY(second.alreadyExists());
    QCOMPARE(second.lastError(), CInstanceLock::kAlreadyExists);

    // Another key is independent.
    CInstanceLock other;
    QVERIFY(other.create(QStringLiteral("tst-key-2")));
    QVERIFY(!other.alreadyExists());

    first.close();
    CInstanceLock third;
    QVERIFY(third.create(key));
    QVERIFY(!third.alreadyExists());

    // Lock file and socket live in the private runtime folder, the file closed to others.
    const QString runtime = CInstanceLock::runtimeDir();
    QCOMPARE(QFileInfo(CInstanceLock::lockFilePath(key)).absolutePath(), runtime);
    QCOMPARE(QFileInfo(CInstanceLock::socketPath(key)).absolutePath(), runtime);
    struct stat st
    { };
    QCOMPARE(::stat(QFile::encodeName(CInstanceLock::lockFilePath(key)).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0077), 0);
}

void TstInstanceLock::lockDiesWithItsProcess()
{
    // A process holding the lock is killed hard: the kernel drops the lock, the next start is a first one.
    const QString key = QStringLiteral("tst-key-kill");
    const QString path = CInstanceLock::lockFilePath(key);
    QProcess holder;
    // The shell takes the lock on its own descriptor, then becomes "sleep": one process holds it.
    holder.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("exec 9>\"$0\"; flock -x 9 && echo locked && exec sleep 60"), path});
    holder.setProcessChannelMode(QProcess::MergedChannels);
    QVERIFY(holder.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += holder.readAll()).contains("locked") || holder.state() != QProcess::Running,
                             5000);
    if (holder.state() != QProcess::Running)
        QSKIP(qPrintable("flock(1) not available: " + said));
    CInstanceLock probe;
    QVERIFY(probe.create(key));
    QVERIFY(probe.alreadyExists());
    probe.close();
    holder.kill();
    QVERIFY(holder.waitForFinished());
    CInstanceLock after;
    QVERIFY(after.create(key));
    QVERIFY(!after.alreadyExists());
}

void TstInstanceLock::runtimeDirRefusesOpenFolder()
{
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.path()));
    const QString dir = CInstanceLock::runtimeDir();
    QVERIFY(dir != open.path());
    struct stat st
    { };
    QCOMPARE(::stat(QFile::encodeName(dir).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0077), 0);

    QTemporaryDir closed;
    QFile::setPermissions(closed.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(closed.path()));
    QCOMPARE(CInstanceLock::runtimeDir(), closed.path());
    qputenv("XDG_RUNTIME_DIR", saved);
}

void TstInstanceLock::runtimeFallbackIsOursAlone()
{
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTmp = qgetenv("TMPDIR");
    QTemporaryDir tmp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString uid = QString::number(::geteuid());
    const QString usual = tmp.path() + QStringLiteral("/runtime-") + uid;
    const auto modeOf = [](const QString &path) {
        struct stat st
        { };
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    };

    // Missing: made private.
    QCOMPARE(CInstanceLock::runtimeDir(), usual);
    QCOMPARE(modeOf(usual), 0700);
    // Ours but opened up: closed again and used.
    QCOMPARE(::chmod(QFile::encodeName(usual).constData(), 0777), 0);
    QCOMPARE(CInstanceLock::runtimeDir(), usual);
    QCOMPARE(modeOf(usual), 0700);
    // A link in its place (to a folder anyone can write) is never followed.
    QVERIFY(QDir(usual).removeRecursively());
    QVERIFY(QDir().mkpath(tmp.path() + QStringLiteral("/elsewhere")));
    QVERIFY(QFile::link(tmp.path() + QStringLiteral("/elsewhere"), usual));
    const QString instead = CInstanceLock::runtimeDir();
    QVERIFY(instead != usual);
    QCOMPARE(modeOf(instead), 0700);
    if (::geteuid() == 0) {
        // Made first by another account: refused, and the same holds for the second name.
        QFile::remove(usual);
        QCOMPARE(::mkdir(QFile::encodeName(usual).constData(), 0777), 0);
        QCOMPARE(::chown(QFile::encodeName(usual).constData(), 65534, 65534), 0);
        QVERIFY(CInstanceLock::runtimeDir() != usual);
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    if (savedTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);
}

void TstInstanceLock::socketIsReachableFromDeepSessionFolder_data()
{
    // Path lengths of the session folder. A socket's whole path must fit in 107 bytes: a long key's own name left
    // no room in a build tree's per-test folder (about 70 bytes deep), and the first instance could not be found.
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("keepsSessionFolder");
    QTest::newRow("shallow") << 40 << true;
    QTest::newRow("build tree deep") << 72 << true;
    QTest::newRow("last that fits") << 82 << true;
    QTest::newRow("too deep") << 83 << false;
    QTest::newRow("far too deep") << 200 << false;
}

void TstInstanceLock::socketIsReachableFromDeepSessionFolder()
{
    QFETCH(int, depth);
    QFETCH(bool, keepsSessionFolder);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    QTemporaryDir base(QStringLiteral("/tmp/qvrt-XXXXXX"));
    QVERIFY(base.isValid());
    QString session = base.path();
    while (session.size() < depth)
        session += QLatin1Char('/') + QString(qMin(20, qMax(1, depth - session.size() - 1)), QLatin1Char('d'));
    QCOMPARE(session.size(), depth);
    QVERIFY(QDir().mkpath(session));
    QVERIFY(QFile::setPermissions(session, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(session));

    // As long as the program's own key, and new for each run: the deep rows share the temporary folder with
    // whatever else runs on the machine.
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString path = CInstanceLock::socketPath(key);
    QCOMPARE(CInstanceLock::runtimeDir() == session, keepsSessionFolder);
    // Lock and socket stay in one folder, so whoever finds the lock finds the socket.
    QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(CInstanceLock::lockFilePath(key)).absolutePath());
    QVERIFY(path != CInstanceLock::socketPath(QStringLiteral("another key")));

    QLocalServer server;
    QVERIFY2(server.listen(path), qPrintable(server.errorString()));
    QLocalSocket client;
    client.connectToServer(path);
    QVERIFY2(client.waitForConnected(5000), qPrintable(client.errorString()));
    QVERIFY(server.waitForNewConnection(5000));
    server.close();
    qputenv("XDG_RUNTIME_DIR", saved);
}

void TstInstanceLock::unopenableLockReportsErrno()
{
    // A key that names a path below a missing folder cannot be opened: creation fails with errno.
    CInstanceLock lock;
    QVERIFY(!lock.create(QStringLiteral("no-such-folder/key")));
    QVERIFY(lock.lastError() != 0);
    QVERIFY(!lock.isValid());
}

void TstInstanceLock::peerUserOfLocalSocket()
{
    int fds[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    QCOMPARE(CLocalPeer::peerUid(fds[0]), qint64(::geteuid()));
    QVERIFY(CLocalPeer::isSameUser(fds[1]));
    ::close(fds[0]);
    ::close(fds[1]);
    // Not a socket: nobody is known to be at the other end.
    QCOMPARE(CLocalPeer::peerUid(-1), qint64(-1));
    QVERIFY(!CLocalPeer::isSameUser(-1));
}

QTEST_GUILESS_MAIN(TstInstanceLock)
#include "tst_instancelock.moc"
