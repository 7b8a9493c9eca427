/*
 * Plays both sides of the single-instance hand-off inside one process. An instance that got the
 * lock listens on a local socket; one that found the lock taken connects and sends, and accepted
 * text comes out of the first one's messageAvailable signal. The tests share one key, so a first
 * instance must be gone before the next is made, and a second must be made while the lock is held.
 * Some tests replace one side with a raw socket, a leftover file or a child process to provoke
 * failures.
 */
#include "helpers/cappconfigutils.h"
#include "helpers/csingleprocess.h"
#include "platform/cinstancelock.h"
#include "support/logcapture.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CSingleProcess;
using zv_app::platform::CInstanceLock;

namespace {
// Names both the lock and the socket path, so whatever a test leaves behind under this key affects
// the tests after it.
const char kKey[] = "tst-single-key";
// A writable array, because argv entries are char * and a string literal would not convert.
// argvOne ends with a null pointer, as a real argv does.
char arg0[] = "Quorvane";
char *argvOne[] = {arg0, nullptr};
} // namespace

class TstSingleProcess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void acceptable_data();
    void acceptable();
    void handOff_data();
    void handOff();
    void pieceByPieceSenderIsReadWhole();
    void unfinishedSenderTimesOut();
    void refusedTextIsNotHandedOn();
    void staleSocketIsReplaced();
    void failureToListenIsLogged();
    void firstInstanceDoesNotSend();
    void senderRefusesAnotherUsersListener();
    void conflictedInstanceWritesConflictLog();

private:
    std::unique_ptr<CSingleProcess> makeFirst();
    std::unique_ptr<CSingleProcess> makeSecond();
    // These last as long as the test object, so log files written by one instance can be read
    // after it is destroyed.
    QTemporaryDir m_appDir;
    QTemporaryDir m_logDir;
};

void TstSingleProcess::initTestCase()
{
    // The %m%n pattern writes the bare message and a line end. The tests do not read the file
    // named here: they look for app.log and app-conflict.log in m_logDir.
    QFile props(m_appDir.filePath("log4qt_win.properties"));
    QVERIFY(props.open(QIODevice::WriteOnly));
    props.write("log4j.rootLogger=DEBUG, dest\nlog4j.appender.dest=org.apache.log4j.FileAppender\n"
                "log4j.appender.dest.file=x\nlog4j.appender.dest.layout=org.apache.log4j.PatternLayout\n"
                "log4j.appender.dest.layout.ConversionPattern=%m%n\n");
    props.close();
    // These two schemes are what a receiving instance accepts in links, so the links sent further
    // down must use one of them. This has to be in place before initInstance reads the folder.
    QFile config(m_appDir.filePath("app-config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[Config]\nURLProtocol=quorvane\nURLProtocol2=quorvanes\n");
    config.close();
    CAppConfigUtils::initInstance(m_appDir.path());
    CSingleProcess::s_iIoTimeoutMs = 1000;
}

// Stops the whole run if the lock is taken: that instance would not listen, and later failures
// would only hide the cause. The lock is handed to the instance, and the tests do not delete it.
std::unique_ptr<CSingleProcess> TstSingleProcess::makeFirst()
{
    auto *lock = new CInstanceLock;
    if (!lock->create(kKey) || lock->alreadyExists())
        qFatal("lock not free");
    return std::make_unique<CSingleProcess>(1, argvOne, kKey, m_appDir.path(), lock, false, m_logDir.path());
}

// Passes on what the lock reports instead of forcing the role, so it yields a sender only while
// someone else holds the lock.
std::unique_ptr<CSingleProcess> TstSingleProcess::makeSecond()
{
    auto *lock = new CInstanceLock;
    lock->create(kKey);
    return std::make_unique<CSingleProcess>(1, argvOne, kKey, m_appDir.path(), lock, lock->alreadyExists(),
                                            m_logDir.path());
}

void TstSingleProcess::acceptable_data()
{
    // The rows mark the edges of the rule: "Activate" exactly, or "--url=" plus a listed scheme in
    // its exact case plus "://". A line break spoils an otherwise good link, so a second line
    // cannot ride along.
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("activate") << "Activate" << true;
    QTest::newRow("first scheme") << "--url=quorvane://h/join?confid=1" << true;
    QTest::newRow("second scheme") << "--url=quorvanes://h/join?confid=1" << true;
    QTest::newRow("scheme differs in case") << "--url=Quorvane://h/join" << false;
    QTest::newRow("other scheme") << "--url=https://h/join" << false;
    QTest::newRow("prefix only") << "--url=quorvane:" << false;
    QTest::newRow("no url prefix") << "quorvane://h/join" << false;
    QTest::newRow("line break") << "--url=quorvane://h/join\nActivate" << false;
    QTest::newRow("embedding block") << "-mfwparam={}" << false;
    QTest::newRow("activate lower case") << "activate" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSingleProcess::acceptable()
{
    QFETCH(QString, message);
    QFETCH(bool, accepted);
    QCOMPARE(CSingleProcess::isAcceptableMessage(message, {"quorvane", "quorvanes"}), accepted);
}

void TstSingleProcess::handOff_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("activate") << "Activate";
    // Checks that the sender's encoding and the receiver's decoding agree: the characters must
    // come back unchanged.
    QTest::newRow("non-ascii link") << QString::fromUtf8("--url=quorvane://h/join?confid=1&displayname=李雷 Ünïcødé");
    // Longer than one read: the receiver keeps reading until the sender disconnects.
    QTest::newRow("long link") << "--url=quorvane://h/join?confid=1&displayname=" + QString(40000, QLatin1Char('x'));
}

void TstSingleProcess::handOff()
{
    QFETCH(QString, message);
    auto first = makeFirst();
    QVERIFY(!first->isRunning());
    QVERIFY(first->isListening());
    // Attached before anything is sent, so no signal can be missed.
    QSignalSpy spy(first.get(), &CSingleProcess::messageAvailable);
    auto second = makeSecond();
    QVERIFY(second->isRunning());
    QVERIFY(!second->isListening());
    QVERIFY(second->sendMessage(message));
    // Both ends live in this thread, so the receiver gets its turn while QTRY_COMPARE runs the
    // event loop.
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), message);
}

void TstSingleProcess::pieceByPieceSenderIsReadWhole()
{
    auto first = makeFirst();
    QSignalSpy spy(first.get(), &CSingleProcess::messageAvailable);
    // A bare socket instead of a second instance, as sendMessage would not allow a pause in
    // mid-message.
    QLocalSocket socket;
    socket.connectToServer(first->serverName());
    QVERIFY(socket.waitForConnected(1000));
    socket.write("--url=quorvane://h/");
    QVERIFY(socket.waitForBytesWritten(1000));
    QTest::qWait(50); // let the receiver see the first piece on its own
    socket.write("join?confid=42");
    QVERIFY(socket.waitForBytesWritten(1000));
    // Disconnecting marks the end of the message. Only then may the two pieces come out, as one
    // signal carrying the joined text.
    socket.disconnectFromServer();
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("--url=quorvane://h/join?confid=42"));
}

void TstSingleProcess::unfinishedSenderTimesOut()
{
    // Shortened before the instance is made, so that the timeout falls well inside the 5000 ms
    // wait; put back at the end for the tests that follow.
    CSingleProcess::s_iIoTimeoutMs = 200;
    auto first = makeFirst();
    qv_test::LogCapture log;
    QSignalSpy spy(first.get(), &CSingleProcess::messageAvailable);
    QLocalSocket socket;
    socket.connectToServer(first->serverName());
    QVERIFY(socket.waitForConnected(1000));
    // The socket stays open, so the receiver cannot take this for a whole message. It gives up
    // after the timeout and drops the fragment without a signal.
    socket.write("Activ");
    QVERIFY(socket.waitForBytesWritten(1000));
    QVERIFY(log.waitFor("waitForReadyRead error:", 5000));
    QCOMPARE(spy.count(), 0);
    CSingleProcess::s_iIoTimeoutMs = 1000;
}

void TstSingleProcess::refusedTextIsNotHandedOn()
{
    auto first = makeFirst();
    QSignalSpy spy(first.get(), &CSingleProcess::messageAvailable);
    auto second = makeSecond();
    // Created after the instances: each of them installs the logging back-end's handler.
    qv_test::LogCapture log;
    // Sending succeeds, because it is the receiver that judges the text, not the sender.
    QVERIFY(second->sendMessage("--url=https://evil/join?password=topsecret"));
    QVERIFY(log.waitFor("Ignored single instance message:"));
    // Checked after the "Ignored" line has appeared, so the receiver has already decided and a
    // zero count means something.
    QCOMPARE(spy.count(), 0);
    // A link may carry a password, so the refusal must be logged without the text it refers to.
    QVERIFY(!log.contains("topsecret"));
}

void TstSingleProcess::staleSocketIsReplaced()
{
    // A crashed first instance leaves its socket file: the next first instance still listens.
    const QString path = CInstanceLock::socketPath(kKey);
    {
        // Closing a QLocalServer normally removes its socket file, so the path may be empty after
        // this block. The code below then puts a plain file there, which is just as much in the
        // way.
        QLocalServer leftover;
        QVERIFY(leftover.listen(path));
    }
    QFile stale(path);
    if (!stale.exists()) {
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
    }
    QVERIFY(QFile::exists(path));
    auto first = makeFirst();
    QVERIFY(first->isListening());
    QSignalSpy spy(first.get(), &CSingleProcess::messageAvailable);
    auto second = makeSecond();
    QVERIFY(second->sendMessage("Activate"));
    QTRY_COMPARE(spy.count(), 1);
}

void TstSingleProcess::failureToListenIsLogged()
{
    // Something that is not a socket, and cannot be removed, sits where the socket goes.
    const QString path = CInstanceLock::socketPath(kKey);
    // A socket file left by an earlier test would make mkpath fail.
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path + "/blocker"));
    {
        // The instance must survive construction without listening. It is destroyed before the log
        // is read and the folder removed.
        auto first = makeFirst();
        QVERIFY(!first->isListening());
    }
    // Without this, every later first instance would find the path blocked as well.
    QDir(path).removeRecursively();
    // Read from the file, because listening is tried in the constructor, and each instance
    // installs its own handler, which would displace a capture made earlier.
    QFile log(m_logDir.filePath("app.log"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().contains("Failed to listen on local server:"));
}

void TstSingleProcess::firstInstanceDoesNotSend()
{
    auto first = makeFirst();
    qv_test::LogCapture log;
    // Refused before any connection is tried, which the missing waitForConnected line shows;
    // otherwise the instance would be talking to itself.
    QVERIFY(!first->sendMessage("Activate"));
    QVERIFY(!log.contains("waitForConnected"));
}

void TstSingleProcess::conflictedInstanceWritesConflictLog()
{
    {
        auto first = makeFirst();
        auto second = makeSecond();
        // Goes to the second instance's log, since its handler was installed last.
        qInfo() << "line of the second instance";
        // With no running first instance, sending fails and says why.
        first.reset();
        qv_test::LogCapture log; // after both instances: each installs the back-end's handler
        QVERIFY(!second->sendMessage("Activate"));
        QVERIFY(log.contains("waitForConnected error:"));
    }
    // The second instance writes to a file of its own, apart from the app.log of the first.
    QFile conflict(m_logDir.filePath("app-conflict.log"));
    QVERIFY(conflict.open(QIODevice::ReadOnly));
    const QByteArray text = conflict.readAll();
    QVERIFY(text.contains("line of the second instance"));
    QVERIFY(text.contains("Conflicted App is starting, version:"));
}

void TstSingleProcess::senderRefusesAnotherUsersListener()
{
    // Changing to another user and group id takes root.
    if (::geteuid() != 0)
        QSKIP("needs root to listen as another account");
    // Hold the lock as a first instance would, so the next one is a sender.
    auto *held = new CInstanceLock;
    QVERIFY(held->create(kKey));
    auto second = makeSecond();
    QVERIFY(second->isRunning());
    const QByteArray path = QFile::encodeName(second->serverName());
    ::unlink(path.constData());
    // Another account listens where the first instance would: it binds here, then listens as "nobody" (the
    // socket's peer credentials are those of the listener).
    int ready[2];
    // The child reports through this pipe: 'r' once it listens, then 'D' if data arrived or 'N' if
    // none did.
    QCOMPARE(::pipe(ready), 0);
    const pid_t child = ::fork();
    // The child leaves through _exit, so it runs none of the exit handlers or buffer flushes it
    // inherited from the test process.
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        qstrncpy(addr.sun_path, path.constData(), sizeof addr.sun_path);
        // The order matters: bind while still root, drop the group before the user, since the user
        // id alone could no longer change it, and listen last.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 || ::setgid(65534) != 0 ||
            ::setuid(65534) != 0 || ::listen(fd, 4) != 0)
            ::_exit(2);
        (void)::write(ready[1], "r", 1);
        // Take whatever comes and report it on the pipe.
        const int peer = ::accept(fd, nullptr, nullptr);
        char buf[256];
        // A peer that closes without writing gives 0 here, which is reported as 'N', the same as a
        // failed accept or read.
        const ssize_t n = peer >= 0 ? ::read(peer, buf, sizeof buf) : -1;
        (void)::write(ready[1], n > 0 ? "D" : "N", 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    // Waiting for 'r' makes sure the listener is up before sending. If the child failed, its end
    // of the pipe is closed and read returns 0, so the test fails instead of hanging.
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    QCOMPARE(c, 'r');
    qv_test::LogCapture log;
    QVERIFY(!second->sendMessage(QStringLiteral("--url=quorvane://h/join?confid=1&password=Pw-1234")));
    QVERIFY(log.contains(QStringLiteral("Refused to send to a listener of another user")));
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    QCOMPARE(c, 'N'); // nothing of the link reached it
    ::close(ready[0]);
    int status = 0;
    // Collects the child so that it does not stay behind as a zombie.
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::unlink(path.constData());
    // No instance was given this lock, so the test frees it; still held, it would make the next
    // makeFirst abort.
    delete held;
}

QTEST_GUILESS_MAIN(TstSingleProcess)
#include "tst_singleprocess.moc"
