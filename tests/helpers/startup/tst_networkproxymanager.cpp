/*
 * Checks how CNetworkProxyManager turns the stored proxy settings into the application's proxy. A
 * SOCKS5 proxy without a user is handed to Qt directly; one with a user goes through a local
 * privoxy process, the bridge, which Qt then uses as an HTTP proxy. The tests store settings with
 * setProxy, apply them with updateProxy, and look at the application proxy, the child process, its
 * configuration file and the log. The manager and both configuration objects are shared by all the
 * slots, so cleanup stops the bridge after each one.
 */
#include "helpers/cappconfigutils.h"
#include "models/settings/cnetworkproxymanager.h"
#include "helpers/cuserconfigutils.h"
#include "support/logcapture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CNetworkProxyManager;

class TstNetworkProxyManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void buildConfig_data();
    void buildConfig();
    void safeSetting_data();
    void safeSetting();
    void noProxyType();
    void socks5WithoutUserIsDirect();
    void bridgeStartsAndStops();
    void busyPortIsSkipped();
    void refusedCredentialsStartNothing();
    void bridgeThatDiesIsAFailure();

private:
    // Writes the port range to app-config.ini and has the settings object created anew from it.
    void setAppConfig(int start, int count);
    // Only stores the settings; they take effect with the next updateProxy call.
    void setProxy(int type, const QString &host, unsigned port, const QString &user, const QString &password);
    // The tests that need a real bridge skip themselves when this is false. The others run without
    // privoxy installed.
    bool havePrivoxy() const { return QFileInfo("/usr/sbin/privoxy").isExecutable(); }
    // Plays the part of the program's folder. It is removed with its contents when the test object
    // is destroyed.
    QTemporaryDir m_appDir;
    // First port the bridge may use, set in initTestCase.
    int m_portStart = 0;
};

void TstNetworkProxyManager::initTestCase()
{
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    QVERIFY(CUserConfigUtils::instance());
    QVERIFY(QDir().mkpath(m_appDir.filePath("privoxy")));
    // The template comes from the source tree, so the bridge tests run with the text that belongs
    // to the program.
    QVERIFY(QFile::copy(qEnvironmentVariable("QV_SOURCE_DIR") + "/app/files/privoxy/privoxy-config-template",
                        m_appDir.filePath("privoxy/privoxy-config-template")));
    // From here on the program's folder is the temporary one, where the template has just been
    // placed.
    CUserConfigUtils::m_qstrAppPath = m_appDir.path();
    // Gives a port from 20000 to 39999: process id 45123 leaves the remainder 5123 and so starts
    // at 25123. Test processes running side by side thus seldom meet on the same port.
    m_portStart = 20000 + int(QCoreApplication::applicationPid() % 20000);
    setAppConfig(m_portStart, 3);
    CNetworkProxyManager::s_iCheckTimeoutMs = 3000;
}

// Qt Test calls this after each test function and each data row, also after a failed one, so
// neither a running bridge nor the replaced program reaches the next test.
void TstNetworkProxyManager::cleanup()
{
    CNetworkProxyManager::instance()->killPrivoxyProcess();
    CNetworkProxyManager::s_qstrProgramOverride.clear();
}

void TstNetworkProxyManager::setAppConfig(int start, int count)
{
    QFile config(m_appDir.filePath("app-config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    config.write(QStringLiteral("[Config]\nPrivoxyPortStart=%1\nPrivoxyPortCount=%2\n").arg(start).arg(count).toUtf8());
    // Closed before the settings object is created again, so that the text is on disk when it is
    // read.
    config.close();
    // The existing instance has to go first for the new port range to be read from the file.
    CAppConfigUtils::releaseInstance();
    CAppConfigUtils::initInstance(m_appDir.path());
    QCOMPARE(CAppConfigUtils::instance()->getPrivoxyPortCount(), count);
}

void TstNetworkProxyManager::setProxy(int type, const QString &host, unsigned port, const QString &user,
                                      const QString &password)
{
    CUserConfigUtils *c = CUserConfigUtils::instance();
    c->setProxyType(type);
    c->setProxyHostName(host);
    c->setProxyPort(port);
    c->setProxyUser(user);
    c->setProxyPassword(password);
}

void TstNetworkProxyManager::buildConfig_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("forward");
    QTest::newRow("user and password") << "alice"
                                       << "pw"
                                       << "forward-socks5   /               alice:pw@10.1.2.3:1080  .";
    // The colon stays even when there is no password after it.
    QTest::newRow("empty password") << "alice"
                                    << ""
                                    << "forward-socks5   /               alice:@10.1.2.3:1080  .";
    // Without a user the password is dropped as well, together with the at sign.
    QTest::newRow("no user") << ""
                             << "pw"
                             << "forward-socks5   /               10.1.2.3:1080  .";
}

void TstNetworkProxyManager::buildConfig()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, forward);
    // The listen placeholder stands in the template twice, and both places must be filled. The
    // text around the placeholders, including the end without a newline, has to come through
    // unchanged.
    const QString text = CNetworkProxyManager::buildPrivoxyConfig(
        "a\n__LOG_FILE__\n__LISTEN_ADDRESS__\n__FORWARD-SOCKS5__\n__LISTEN_ADDRESS__\nz", "/u/privoxy.log", 61001,
        "10.1.2.3", 1080, user, password);
    QCOMPARE(text, "a\nlogfile /u/privoxy.log\nlisten-address  127.0.0.1:61001\n" + forward +
                       "\nlisten-address  127.0.0.1:61001\nz");
    // Pins the spacing the expected lines rely on: 14 characters for the word, 3 blanks, the slash
    // and 15 blanks make 33.
    QCOMPARE(QStringLiteral("forward-socks5   /               ").size(), 33);
}

void TstNetworkProxyManager::safeSetting_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("safe");
    // A colon is accepted in the password, though not in the user name, where it would be taken
    // for the separator between the two.
    QTest::newRow("plain") << "proxy.example"
                           << "alice"
                           << "p:w!" << true;
    // The values are written into a line of the configuration file as they are, so a newline would
    // start a further directive, here a second listening address.
    QTest::newRow("newline in password") << "h"
                                         << "alice"
                                         << "pw\nlisten-address 0.0.0.0:1" << false;
    QTest::newRow("blank in user") << "h"
                                   << "al ice"
                                   << "pw" << false;
    QTest::newRow("colon in user") << "h"
                                   << "a:b"
                                   << "pw" << false;
    QTest::newRow("at in user") << "h"
                                << "a@b"
                                << "pw" << false;
    // An at sign ends the credentials and starts the host, so it is refused in the password as
    // well as in the user name.
    QTest::newRow("at in password") << "h"
                                    << "alice"
                                    << "p@w" << false;
    QTest::newRow("comment sign") << "h"
                                  << "alice"
                                  << "p#w" << false;
    QTest::newRow("host with blank") << "h .  "
                                     << "alice"
                                     << "pw" << false;
    QTest::newRow("empty host") << ""
                                << "alice"
                                << "pw" << false;
}

void TstNetworkProxyManager::safeSetting()
{
    QFETCH(QString, host);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, safe);
    QString reason;
    QCOMPARE(CNetworkProxyManager::isSafeBridgeSetting(host, user, password, &reason), safe);
    // A reason is given exactly when the setting is refused.
    QCOMPARE(reason.isEmpty(), safe);
    // The reason must not quote the password. The empty password is exempt because every string
    // contains the empty string.
    QVERIFY(!reason.contains(password) || password.isEmpty() || safe);
}

void TstNetworkProxyManager::noProxyType()
{
    setProxy(QNetworkProxy::NoProxy, "", 0, "", "");
    QVERIFY(CNetworkProxyManager::instance()->updateProxy());
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    QVERIFY(!CNetworkProxyManager::instance()->isBridgeRunning());
}

void TstNetworkProxyManager::socks5WithoutUserIsDirect()
{
    setProxy(QNetworkProxy::Socks5Proxy, "10.0.0.1", 1080, "", "");
    QVERIFY(CNetworkProxyManager::instance()->updateProxy());
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::Socks5Proxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("10.0.0.1"));
    QCOMPARE(proxy.port(), quint16(1080));
    // Qt speaks SOCKS5 itself, so no child process is needed in this case.
    QVERIFY(!CNetworkProxyManager::instance()->isBridgeRunning());
}

void TstNetworkProxyManager::bridgeStartsAndStops()
{
    if (!havePrivoxy())
        QSKIP("privoxy is not installed");
    qv_test::LogCapture log;
    // The password is a text that would not turn up by chance, which makes the search through the
    // log below meaningful.
    setProxy(QNetworkProxy::Socks5Proxy, "10.0.0.1", 1080, "alice", "pw-in-file-only");
    QVERIFY(CNetworkProxyManager::instance()->updateProxy());
    CNetworkProxyManager *m = CNetworkProxyManager::instance();
    QVERIFY(m->isBridgeRunning());
    QCOMPARE(m->localListenPort(), m_portStart);
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::HttpProxy);
    QCOMPARE(QNetworkProxy::applicationProxy().hostName(), QStringLiteral("127.0.0.1"));
    // Qt is pointed at the bridge, not at the SOCKS5 host; that address now stands only in the
    // bridge's configuration.
    QCOMPARE(QNetworkProxy::applicationProxy().port(), quint16(m_portStart));
    QVERIFY(log.contains("Privoxy started"));
    QVERIFY(!log.contains("pw-in-file-only"));

    // The bridge is our own child, in the foreground, listening on the port.
    QTcpSocket probe;
    // The application proxy is the bridge by now. Without this line the probe would try to connect
    // through it instead of testing the port itself.
    probe.setProxy(QNetworkProxy::NoProxy);
    probe.connectToHost("127.0.0.1", quint16(m_portStart));
    QVERIFY(probe.waitForConnected(2000));
    probe.abort();
    const QStringList args = m->privoxyProcess()->arguments();
    QCOMPARE(args.value(0), QStringLiteral("--no-daemon"));

    const QString configPath = CNetworkProxyManager::configFilePath();
    QFile config(configPath);
    QVERIFY(config.open(QIODevice::ReadOnly));
    QVERIFY(config.readAll().contains("forward-socks5   /               alice:pw-in-file-only@10.0.0.1:1080  ."));
    // The file holds the password in plain text, so no read or write permission for group or
    // others may be left.
    QCOMPARE(QFileInfo(configPath).permissions() &
                 (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
             QFileDevice::Permissions());

    // Applying the same setting again restarts the bridge from the first port.
    QVERIFY(m->updateProxy());
    // The old process must have released the port before the new one looks for a free one;
    // otherwise this would be m_portStart + 1.
    QCOMPARE(m->localListenPort(), m_portStart);

    // Switching the proxy off stops the bridge and removes the file with the password.
    QProcess *process = m->privoxyProcess();
    QVERIFY(process);
    setProxy(QNetworkProxy::NoProxy, "", 0, "", "");
    QVERIFY(m->updateProxy());
    QVERIFY(!m->isBridgeRunning());
    QVERIFY(!QFile::exists(configPath));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    QTcpSocket after;
    // No proxy needs to be set on this socket: the application proxy is NoProxy again, so it
    // connects directly.
    after.connectToHost("127.0.0.1", quint16(m_portStart));
    QVERIFY(!after.waitForConnected(500));
}

void TstNetworkProxyManager::busyPortIsSkipped()
{
    if (!havePrivoxy())
        QSKIP("privoxy is not installed");
    QTcpServer other;
    // Keeps the first port occupied until the end of the function, so the search has to move on to
    // the second of the three.
    QVERIFY(other.listen(QHostAddress::LocalHost, quint16(m_portStart)));
    setProxy(QNetworkProxy::Socks5Proxy, "10.0.0.1", 1080, "alice", "pw");
    QVERIFY(CNetworkProxyManager::instance()->updateProxy());
    QCOMPARE(CNetworkProxyManager::instance()->localListenPort(), m_portStart + 1);
}

void TstNetworkProxyManager::refusedCredentialsStartNothing()
{
    qv_test::LogCapture log;
    // Written out unchecked, this password would add a listening address of its own to the
    // configuration.
    setProxy(QNetworkProxy::Socks5Proxy, "10.0.0.1", 1080, "alice", "x\nlisten-address 0.0.0.0:9");
    QVERIFY(!CNetworkProxyManager::instance()->updateProxy());
    QVERIFY(log.contains("Refused proxy setting for privoxy:"));
    QVERIFY(log.contains("Failed to start privoxy"));
    // The log tells that the setting was refused without repeating its text.
    QVERIFY(!log.contains("listen-address 0.0.0.0"));
    // The check comes before anything is written, so no file with credentials is left behind.
    QVERIFY(!QFile::exists(CNetworkProxyManager::configFilePath()));
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

void TstNetworkProxyManager::bridgeThatDiesIsAFailure()
{
    // "A process of that name exists" is not enough: our own child must be running and listening.
    CNetworkProxyManager::s_qstrProgramOverride = QStringLiteral("/bin/true");
    setProxy(QNetworkProxy::Socks5Proxy, "10.0.0.1", 1080, "alice", "pw");
    QVERIFY(!CNetworkProxyManager::instance()->updateProxy());
    QVERIFY(!CNetworkProxyManager::instance()->isBridgeRunning());
    // After a failure no proxy is set, neither the dead bridge nor the SOCKS5 host.
    QCOMPARE(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
    // The configuration had to be written for the start, so here it must have been removed again.
    QVERIFY(!QFile::exists(CNetworkProxyManager::configFilePath()));
}

QTEST_GUILESS_MAIN(TstNetworkProxyManager)
#include "tst_networkproxymanager.moc"
