// scripts/run with ports of its own: the server it starts listens there, and the client it starts is given a world
// whose accounts' page prefix and settings whose addresses (update check, feedback, agreement) name those ports,
// not the defaults the shipped files were written with. The client is a stand-in that writes down what it was
// given and asks the server for a page at the prefix; the script runs on a copy of the build's program folder.
// The run's copy of the world holds passwords, tokens and the token-login key: it is the running account's alone.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstRunScript : public QObject
{
    Q_OBJECT
private slots:
    void addressesFollowTheServersPorts();
};

void TstRunScript::addressesFollowTheServersPorts()
{
    const QString source = qEnvironmentVariable("QV_SOURCE_DIR");
    const QString bin = qEnvironmentVariable("QV_BIN_DIR");
    QTemporaryDir build;
    QVERIFY(build.isValid());
    const QDir folder(build.filePath(QStringLiteral("bin")));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("scenarios"))));
    // The server and its pages from the build; the demo world and the settings as shipped.
    QVERIFY(QFile::link(bin + QStringLiteral("/quorvane-server"), folder.filePath(QStringLiteral("quorvane-server"))));
    QVERIFY(QFile::copy(source + QStringLiteral("/engines/scenarios/demo.json"),
                        folder.filePath(QStringLiteral("scenarios/demo.json"))));
    QVERIFY(QFile::copy(source + QStringLiteral("/app/files/app-config.ini"),
                        folder.filePath(QStringLiteral("app-config.ini"))));
    // The client: what it was given, and the meetings page's address at the prefix it was given.
    const QString probe = build.filePath(QStringLiteral("probe.txt"));
    QFile client(folder.filePath(QStringLiteral("Quorvane")));
    QVERIFY(client.open(QIODevice::WriteOnly));
    client.write(
        "#!/bin/bash\n"
        "prefix=$(sed -n 's/.*\"customizedH5UrlPrefix\": *\"\\([^\"]*\\)\".*/\\1/p' \"$ZVSIM_SCENARIO\" | head -n1)\n"
        "{ grep -o '\"customizedH5UrlPrefix\": *\"[^\"]*\"' \"$ZVSIM_SCENARIO\"; grep '127\\.0\\.0\\.1' "
        "app-config.ini\n"
        "  hostport=${prefix#http://}\n"
        "  exec 3<>\"/dev/tcp/${hostport%%:*}/${hostport##*:}\" &&\n"
        "    printf 'GET /webapp/ HTTP/1.0\\r\\n\\r\\n' >&3 && echo \"page $(head -n1 <&3)\"; } > \"$QV_RUN_PROBE\"\n");
    client.close();
    QVERIFY(client.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // A copy an earlier run left, readable by everyone: the run must not write its world into it as it is.
    const QString state = build.filePath(QStringLiteral("demo-server"));
    const QString copy = state + QStringLiteral("/scenario.json");
    QVERIFY(QDir().mkpath(state));
    QFile stale(copy);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("{}");
    stale.close();
    QVERIFY(::chmod(QFile::encodeName(copy).constData(), 0644) == 0);

    const int http = freePort();
    const int https = freePort();
    QVERIFY(http > 0 && https > 0 && http != https);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_NO_BUILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("QV_BUILD_DIR"), build.path());
    env.insert(QStringLiteral("QV_SERVER_HTTP_PORT"), QString::number(http));
    env.insert(QStringLiteral("QV_SERVER_HTTPS_PORT"), QString::number(https));
    env.insert(QStringLiteral("QV_RUN_PROBE"), probe);
    env.remove(QStringLiteral("ZVSIM_SCENARIO"));
    // A desktop and a session bus are there: the script starts neither an X server nor a keyring.
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("bash"), {source + QStringLiteral("/scripts/run")});
    QVERIFY(run.waitForFinished(60000));
    const QString output = QString::fromUtf8(run.readAll());
    QVERIFY2(run.exitCode() == 0, qPrintable(output));

    const QString seen = QString::fromUtf8(fileBytes(probe));
    const QString httpAt = QStringLiteral("http://127.0.0.1:%1").arg(http);
    const QString httpsAt = QStringLiteral("https://127.0.0.1:%1").arg(https);
    // Every account's page prefix, and every loopback address of the settings, names this run's server.
    const QStringList lines = seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() > 4, qPrintable(seen + output));
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("page ")))
            continue;
        const bool secure = line.contains(QLatin1String("https://"));
        QVERIFY2(line.contains(secure ? httpsAt : httpAt), qPrintable(line));
    }
    QVERIFY(seen.contains(QStringLiteral("\"customizedH5UrlPrefix\": \"%1\"").arg(httpAt)));
    QVERIFY(seen.contains(QStringLiteral("SoftwareUpdateAddress=%1/update").arg(httpsAt)));
    QVERIFY(seen.contains(QStringLiteral("FeedbackAddress=%1/feedback").arg(httpsAt)));
    // The page at the prefix is there while the client runs.
    QVERIFY2(seen.contains(QRegularExpression(QStringLiteral("page HTTP/1\\.[01] 200"))), qPrintable(seen));

    // The world the client was given is the run's copy, and no one but its owner may read or write it.
    struct stat info = {};
    QVERIFY(::stat(QFile::encodeName(copy).constData(), &info) == 0);
    QCOMPARE(QString::number(info.st_mode & 07777, 8), QStringLiteral("600"));
    QVERIFY(fileBytes(copy).contains(httpAt.toUtf8()));
}

QTEST_MAIN(TstRunScript)
#include "tst_runscript.moc"
