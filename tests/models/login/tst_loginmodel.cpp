// The login model's own state, without an engine: status and progress changes and what they publish, the user
// record's lifetime, the server label, server versions, the first page, and the stored login kinds.
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"

#include <QHostInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;
using models::CLoginManager;

// The slots run in declaration order on one shared login model and one user configuration. Tests
// that change the login status put it back to NotLogin at their end, so the next one starts from a
// known state.
class TstLoginModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void statusChangePublishesAfterTheConfiguration();
    void leavingALoginClearsWhatItProduced();
    void userRecordAfterLoginEnds_data();
    void userRecordAfterLoginEnds();
    void progressEmitsEvenWhenUnchanged();
    void flagsAndDisplayName();
    void serverText_data();
    void serverText();
    void versionAtLeast_data();
    void versionAtLeast();
    void firstPage_data();
    void firstPage();
    void everyLoginModeReadsBack();

private:
    CLoginManager *login() const { return CLoginManager::instance(); }
    CUserConfigUtils *config() const { return CUserConfigUtils::instance(); }
    void useAppConfig(const QByteArray &content);
    QTemporaryDir m_dir;
    // Raised before each use, so the folders are app1, app2 and so on, and no configuration file
    // is written twice.
    int m_iAppConfigs = 0;
};

// Replaces the application configuration singleton with one read from a fresh folder. The content
// goes under the [Config] header, so it must be whole lines; empty content leaves just the header.
// A failing QVERIFY returns from this helper only: the old configuration then stays in place and
// the calling test goes on.
void TstLoginModel::useAppConfig(const QByteArray &content)
{
    const QString folder = m_dir.filePath(QStringLiteral("app%1").arg(++m_iAppConfigs));
    QVERIFY(QDir().mkpath(folder));
    QFile f(folder + "/app-config.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[Config]\n" + content);
    // The file is closed first so that its buffered content is on disk before the new instance is
    // created from the folder.
    f.close();
    CAppConfigUtils::releaseInstance();
    CAppConfigUtils::initInstance(folder);
}

void TstLoginModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The "none" row of serverText expects this address as the default. firstPage replaces the
    // application configuration with ones lacking it, so it has to stay declared after serverText.
    useAppConfig("CloudLocationServerAddress=https://cloud.example:8443/base\n");
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
}

void TstLoginModel::statusChangePublishesAfterTheConfiguration()
{
    // Whoever follows the signal (and a second instance) finds the new status already stored.
    QList<int> storedAtSignal;
    // Sender and receiver share a thread, so the lambda runs inside setLoginStatus and reads the
    // configuration at the very moment of the signal. If the signal came before the write, the
    // list would hold the older status each time.
    auto connection = connect(login(), &CLoginManager::loginStatusChanged, this,
                              [&](enums::LoginStatus) { storedAtSignal << config()->getLoginStatus(); });
    QSignalSpy changed(login(), &CLoginManager::loginStatusChanged);
    login()->setLoginStatus(enums::LoggingIn);
    login()->setLoginStatus(enums::LoggedIn);
    QCOMPARE(storedAtSignal, QList<int>({int(enums::LoggingIn), int(enums::LoggedIn)}));
    QCOMPARE(login()->getPreviousLoginStatus(), enums::LoggingIn);

    // The same status again: nothing written, nothing published.
    config()->setLoginStatus(int(enums::AnonymousLoggedIn));
    // The configuration was just changed behind the model's back, which makes a repeated write
    // visible: it would turn AnonymousLoggedIn back into LoggedIn. The previous status must not
    // move either, or it would become LoggedIn.
    login()->setLoginStatus(enums::LoggedIn);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(config()->getLoginStatus(), int(enums::AnonymousLoggedIn));
    QCOMPARE(login()->getPreviousLoginStatus(), enums::LoggingIn);
    // The lambda holds a reference to a local list, while its context object lives for the whole
    // run. Left connected, it would write to a dead list at the next status change after this
    // test.
    disconnect(connection);
    login()->setLoginStatus(enums::NotLogin);
}

void TstLoginModel::leavingALoginClearsWhatItProduced()
{
    login()->setLoginStatus(enums::LoggingIn);
    login()->setIsRegistered(true);
    login()->setAvatarDownloadedOk(true);
    // The spies are created after the flags are set, so they count only what the status changes
    // themselves emit.
    QSignalSpy registered(login(), &CLoginManager::sigIsRegisteredChanged);
    QSignalSpy avatar(login(), &CLoginManager::sigAvatarDownloadedOk);
    login()->setLoginStatus(enums::LoginFailed);
    QVERIFY(!login()->getIsRegistered());
    QCOMPARE(registered.count(), 1);
    QCOMPARE(registered.at(0).at(0).toBool(), false);
    QCOMPARE(login()->getLoginMode(), int(CLoginManager::Normal));
    // LoginFailed keeps the avatar flag; NotLogin clears it (without announcing it).
    QVERIFY(login()->isAvatarDownloadedOk());
    login()->setLoginStatus(enums::NotLogin);
    QVERIFY(!login()->isAvatarDownloadedOk());
    QCOMPARE(avatar.count(), 0);
    // Registered false is announced again even when it already was false.
    QCOMPARE(registered.count(), 2);
}

// A token with 0 days left survives a change to NotLogin, but -1 days does not, and a failed login
// clears the record with 12 days left. Without a token there is nothing to clear, so the record
// stays whatever the days say.
void TstLoginModel::userRecordAfterLoginEnds_data()
{
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("endStatus");
    QTest::addColumn<bool>("kept");
    QTest::newRow("expired password keeps it") << QByteArray("tok-1") << 0 << int(enums::NotLogin) << true;
    QTest::newRow("normal logout clears it") << QByteArray("tok-1") << -1 << int(enums::NotLogin) << false;
    QTest::newRow("failure clears it") << QByteArray("tok-1") << 12 << int(enums::LoginFailed) << false;
    QTest::newRow("no token keeps it") << QByteArray() << 12 << int(enums::NotLogin) << true;
}

void TstLoginModel::userRecordAfterLoginEnds()
{
    QFETCH(QByteArray, token);
    QFETCH(int, days);
    QFETCH(int, endStatus);
    QFETCH(bool, kept);
    zv::engine::ZVUserInfo user;
    // qstrncpy cuts to the size of the field and always ends the text with a zero; for the row
    // without a token it leaves an empty string.
    qstrncpy(user.username, "rita", sizeof(user.username));
    qstrncpy(user.token, token.constData(), sizeof(user.token));
    user.daysBeforePasswordExpiration = days;
    login()->onGetUserInfo(user);
    // The model has to leave NotLogin first. Setting a status it already has does nothing, so the
    // rows ending in NotLogin would otherwise never reach the clearing step.
    login()->setLoginStatus(enums::LoggingIn);
    qv_test::LogCapture log;
    login()->setLoginStatus(enums::LoginStatus(endStatus));
    QCOMPARE(QString::fromUtf8(login()->getLoginUserInfo().username), kept ? QString("rita") : QString());
    QCOMPARE(log.contains("clear user info"), !kept);
    QVERIFY(!log.contains("tok-1"));
    // Only matters after the failure row, which ends in LoginFailed; in the other rows the status
    // is already NotLogin.
    login()->setLoginStatus(enums::NotLogin);
}

void TstLoginModel::progressEmitsEvenWhenUnchanged()
{
    QSignalSpy progress(login(), &CLoginManager::loginProgressChanged);
    login()->setLoginProgress(enums::SsoDomain);
    login()->setLoginProgress(enums::AccountLogin);
    login()->setLoginProgress(enums::AccountLogin);
    // Unlike the status, progress has no check for an unchanged value. The third call also moves
    // the current value into the previous one, so the previous progress ends as AccountLogin and
    // SsoDomain is lost.
    QCOMPARE(progress.count(), 3);
    QCOMPARE(progress.at(2).at(0).value<enums::LoginProgress>(), enums::AccountLogin);
    QCOMPARE(login()->getLoginProgress(), enums::AccountLogin);
    QCOMPARE(login()->getPreviousLoginProgress(), enums::AccountLogin);
}

void TstLoginModel::flagsAndDisplayName()
{
    QSignalSpy registered(login(), &CLoginManager::sigIsRegisteredChanged);
    login()->setIsRegistered(true);
    login()->setIsRegistered(true);
    QCOMPARE(registered.count(), 2);
    QVERIFY(login()->getPreviousIsRegistered());

    QSignalSpy avatar(login(), &CLoginManager::sigAvatarDownloadedOk);
    login()->setAvatarDownloadedOk(false);
    login()->setAvatarDownloadedOk(true);
    // The flag was already false after the earlier return to NotLogin, so the first call announces
    // nothing and only the change to true is counted.
    QCOMPARE(avatar.count(), 1);
    // Downloaded, but no file: the default picture.
    QCOMPARE(login()->getLoggedInUserAvatarPath(),
             QString(":/resources/images/home-window/default_logged_in_user_avatar.png"));

    QSignalSpy name(login(), &CLoginManager::sigDisplayNameChanged);
    // An empty stored name makes updateValidDisplayName fall back to the host name of the
    // computer.
    config()->setDisplayName(QString());
    login()->updateValidDisplayName();
    QCOMPARE(login()->getDisplayName(), QHostInfo::localHostName());
    config()->setDisplayName(QString::fromUtf8("Zoë"));
    login()->updateValidDisplayName();
    login()->setDisplayName(QString::fromUtf8("Zoë"));
    QCOMPARE(login()->getDisplayName(), QString::fromUtf8("Zoë"));
    // Three calls, three signals: the last one sets the name the model already has and is
    // announced all the same.
    QCOMPARE(name.count(), 3);

    // WebView2 was never enabled: disabling it announces nothing.
    QSignalSpy webView2(login(), &CLoginManager::sigWebView2Disabled);
    login()->disableWebView2("test");
    QCOMPARE(webView2.count(), 0);
}

// The port is left out only when it is the usual one for the scheme, 443 for https and 80 for
// http, so http on 443 keeps ":443". Spaces around the address are trimmed. An empty address
// switches to the default from the application configuration, shown with its own port and path.
void TstLoginModel::serverText_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("text");
    QTest::newRow("https on its port") << " meet.example " << 443 << true << "Specified: https://meet.example";
    QTest::newRow("http on the https port") << "meet.example" << 443 << false << "Specified: http://meet.example:443";
    QTest::newRow("http on its port") << "meet.example" << 80 << false << "Specified: http://meet.example";
    QTest::newRow("https elsewhere") << "meet.example" << 8443 << true << "Specified: https://meet.example:8443";
    QTest::newRow("none") << "" << 0 << true << "Default: https://cloud.example:8443/base";
}

void TstLoginModel::serverText()
{
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, https);
    QFETCH(QString, text);
    config()->setServerInfo(address, port, https);
    QCOMPARE(login()->getServerText(), text);
}

void TstLoginModel::versionAtLeast_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("atLeast");
    QTest::newRow("equal") << "2.2.1.0056"
                           << "2.2.1.0056" << true;
    QTest::newRow("wanted trimmed") << "2.2.1.0056"
                                    << " 2.2.1.0056 " << true;
    QTest::newRow("greater part") << "2.2.2.0"
                                  << "2.2.1.0056" << true;
    QTest::newRow("more parts") << "2.2.1.0056.1"
                                << "2.2.1.0056" << true;
    QTest::newRow("smaller part") << "2.2.0.9999"
                                  << "2.2.1.0056" << false;
    QTest::newRow("fewer parts") << "2.2.1"
                                 << "2.2.1.0056" << false;
    QTest::newRow("leading zeros differ") << "2.2.1.56"
                                          << "2.2.1.0056" << false;
    QTest::newRow("empty") << ""
                           << "2.2.1.0056" << false;
    QTest::newRow("not a number counts 0") << "2.x.9"
                                           << "2.0.8" << true;
    QTest::newRow("numeric, not text") << "10.0"
                                       << "9.9" << true;
}

void TstLoginModel::versionAtLeast()
{
    QFETCH(QString, current);
    QFETCH(QString, wanted);
    QFETCH(bool, atLeast);
    QCOMPARE(CLoginManager::isVersionAtLeast(current, wanted), atLeast);
}

// A missing ShowDialingNumber acts like true and leads to LoginOptions. Each of the other three
// settings is enough by itself to open AccountLogin directly.
void TstLoginModel::firstPage_data()
{
    QTest::addColumn<QByteArray>("appConfig");
    QTest::addColumn<int>("progress");
    QTest::newRow("dialing number shown") << QByteArray("ShowDialingNumber=true\n") << int(enums::LoginOptions);
    QTest::newRow("nothing set") << QByteArray() << int(enums::LoginOptions);
    QTest::newRow("dialing number hidden") << QByteArray("ShowDialingNumber=false\n") << int(enums::AccountLogin);
    QTest::newRow("tarn toolbar") << QByteArray("SpecificToolbar4Tarn=true\n") << int(enums::AccountLogin);
    QTest::newRow("skip pre-login page") << QByteArray("SkipPreLoginPage=true\n") << int(enums::AccountLogin);
}

void TstLoginModel::firstPage()
{
    QFETCH(QByteArray, appConfig);
    QFETCH(int, progress);
    // Stored credentials without RememberMe do not count.
    config()->setServerInfo("meet.example", 443, true);
    config()->setUser("alice");
    config()->setRememberMe(false);
    // Each row gets a new application configuration, so a setting from one row cannot reach the
    // next. It must be in place before initStatusAndParameters, which picks the first page from
    // it.
    useAppConfig(appConfig);
    qv_test::LogCapture log;
    login()->initStatusAndParameters();
    QCOMPARE(int(login()->getLoginProgress()), progress);
    QVERIFY(log.contains("canAutoLogin is false"));
}

void TstLoginModel::everyLoginModeReadsBack()
{
    // The loop relies on the mode values running without gaps from Normal to Varnok. A mode added
    // after Varnok is not covered until the upper bound is moved.
    for (int mode = CLoginManager::Normal; mode <= CLoginManager::Varnok; ++mode) {
        config()->setLoginMode(mode);
        QCOMPARE(config()->getLoginMode(), mode);
    }
}

QTEST_MAIN(TstLoginModel)
#include "tst_loginmodel.moc"
