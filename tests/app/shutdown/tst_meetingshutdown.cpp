// The real program, driven as an embedding host drives it: it signs in and joins a meeting with secrets given on
// its channel, then a SIGTERM arrives. It must leave the meeting, sign out and exit 0 by itself; and afterwards no
// file under HOME (configuration, logs, crash dumps, caches) may hold any of the secrets.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// Each secret is unique enough that finding it anywhere can only mean it was written out.
const char kUserPassword[] = "Sentinel-Login-5d1e";
const char kMeetingPassword[] = "Sentinel-Room-77c3";
const char kAccountToken[] = "Sentinel-Token-a90f";

const char *const kSecrets[] = {kUserPassword, kMeetingPassword, kAccountToken};

const char kScenario[] = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "sentry", "password": "Sentinel-Login-5d1e", "displayName": "Sentry Host",
                "userId": 4242, "token": "Sentinel-Token-a90f"}],
  "meetings": [{"number": "9005005", "password": "Sentinel-Room-77c3", "host": "sentry", "title": "Watch",
                "participants": [{"name": "P1", "deviceId": 11}]}]})";

} // namespace

class TstMeetingShutdown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sigtermInMeetingLeavesSignsOutAndExits();
    void noSecretInAnyFileUnderHome();

private:
    QString appLog() const;
    bool send(const QByteArray &line);
    QTemporaryDir m_scenarioDir; // outside HOME, so the scan below does not find the scenario's own copy
    QProcess m_program;
    QTcpSocket m_host;
    int m_port = 0;
    bool m_ranToEnd = false;
};

QString TstMeetingShutdown::appLog() const
{
    QFile f(qEnvironmentVariable("XDG_DATA_HOME") + "/Quorvane/app.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool TstMeetingShutdown::send(const QByteArray &line)
{
    m_host.write(line + "\n");
    return m_host.waitForBytesWritten(10000);
}

void TstMeetingShutdown::initTestCase()
{
    QVERIFY(m_scenarioDir.isValid());
    QVERIFY(!m_scenarioDir.path().startsWith(QDir::homePath()));
    const QString scenario = m_scenarioDir.filePath("shutdown.json");
    QFile f(scenario);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kScenario);
    f.close();

    // A port that was free a moment ago; the program's engine listens on it for the host.
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZVSIM_SCENARIO", scenario);
    m_program.setProcessEnvironment(env);
    m_program.setProgram(qEnvironmentVariable("QV_BIN_DIR") + "/Quorvane");
    QVERIFY(QFileInfo(m_program.program()).isExecutable());
    m_program.setArguments({QStringLiteral("-mfwparam={\"listen_port\":%1,\"server_host\":\"127.0.0.1\","
                                           "\"server_port\":443,\"is_https\":true}")
                                .arg(m_port)});
    m_program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_program.setStandardOutputFile(QProcess::nullDevice());
    m_program.start();
    QVERIFY(m_program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(appLog().contains("slotOnInitSdkFinished"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(([this]() {
                                 m_host.abort();
                                 m_host.connectToHost(QHostAddress::LocalHost, quint16(m_port));
                                 return m_host.waitForConnected(2000);
                             }()),
                             30000);
}

void TstMeetingShutdown::cleanupTestCase()
{
    m_host.abort();
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void TstMeetingShutdown::sigtermInMeetingLeavesSignsOutAndExits()
{
    QVERIFY(send(QByteArrayLiteral("{\"method\": \"login\", \"username\": \"sentry\", \"password\": \"") +
                 kUserPassword + "\"}"));
    QTRY_VERIFY_WITH_TIMEOUT(appLog().contains("Login successfully"), 60000);
    QVERIFY(send(QByteArrayLiteral("{\"method\": \"joinMeeting\", \"meeting_number\": \"9005005\", \"password\": \"") +
                 kMeetingPassword + "\", \"mic_on\": false, \"camera_on\": false}"));
    // Status 5 is "connected": the meeting runs.
    const QRegularExpression connected(QStringLiteral("from \\d+ to 5 , call type"));
    QTRY_VERIFY_WITH_TIMEOUT(appLog().contains(connected), 60000);
    QVERIFY(!appLog().contains("leaveConference in thread"));

    QCOMPARE(::kill(pid_t(m_program.processId()), SIGTERM), 0);
    QVERIFY(m_program.waitForFinished(90000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);

    // After the signal the leave and the sign-out run on threads of their own, in either order; the engines are
    // released only once both are done.
    const QString text = appLog();
    const int signal = text.indexOf(QStringLiteral("termination signal %1 received").arg(SIGTERM));
    const int left = text.indexOf("leaveConference done", signal);
    const int signedOut = text.indexOf("logout done", signal);
    const int released = text.indexOf("begin to release resource", signal);
    QVERIFY2(signal >= 0, "no termination line");
    QVERIFY2(left > signal, "the meeting was not left");
    QVERIFY2(signedOut > signal, "no sign-out");
    QVERIFY2(released > left && released > signedOut, "the engines were released before the leave and sign-out");
    m_ranToEnd = true;
}

void TstMeetingShutdown::noSecretInAnyFileUnderHome()
{
    // Only meaningful after a run that was given the secrets and got through its exit.
    QVERIFY(m_ranToEnd);
    QList<QByteArray> needles;
    for (const char *secret : kSecrets) {
        const QByteArray plain(secret);
        needles << plain << plain.toBase64()
                << QByteArray(reinterpret_cast<const char *>(QString::fromLatin1(plain).utf16()), plain.size() * 2);
    }
    int scanned = 0;
    bool sawLog = false;
    // Regular files only: a socket or pipe under HOME holds nothing and could block the read.
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = f.readAll();
        ++scanned;
        sawLog = sawLog || path.endsWith("/app.log");
        for (const QByteArray &needle : needles)
            QVERIFY2(!data.contains(needle), qPrintable(path + " holds a secret"));
    }
    QVERIFY(sawLog);
    QVERIFY(scanned > 3);
}

QTEST_MAIN(TstMeetingShutdown)
#include "tst_meetingshutdown.moc"
