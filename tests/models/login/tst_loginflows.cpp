// Every kind of sign-in against the stand-in conference engine: what the model asks the engine, what a success
// stores for the next start, second-factor checks, expired passwords, token refresh, failures, automatic login,
// and that no password, token or code reaches the log.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/arguments/curljoinconfargsparser.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/logcapture.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using models::CUrlJoinConfArgsParser;
using models::CZVSdkManager;

namespace {

// useAppConfig() writes this key into the configuration, and the scenario gives the same text to
// the account "quill". The two must stay equal, since the engine's side can only read the password
// with the matching key.
const char kAccountLoginKey[] = "Flow-AcctKey-016";

// Each account covers one way to sign in or one special outcome, and the tests refer to it by
// name, code and user data. Changing a secret here means changing it in the tests and in
// kSentinels too, or the log check no longer looks for it.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [
    {"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice Example", "userId": 11,
     "deployId": "dep-1", "velkinVersion": "2.2.1.0056"},
    {"username": "dora", "password": "Dora-Secret-2", "displayName": "Dora Domain", "userId": 12,
     "domain": "sso.example"},
    {"username": "paul", "password": "Paul-Secret-4", "displayName": "Paul Phone", "userId": 13,
     "phone": "13800000001", "phoneCode": "246810"},
    {"username": "wendy", "password": "Wendy-Secret-5", "displayName": "Wendy WeChat", "userId": 14,
     "thirdParty": [{"type": "wechat", "appId": "wxid123", "code": "wx-code-77"}]},
    {"username": "lin", "password": "Lin-Secret-6", "displayName": "Lin Linkdood", "userId": 15,
     "thirdParty": [{"type": "linkdood", "appId": "ld-app", "code": "ld-token-88"}]},
    {"username": "vera", "password": "Vera-Secret-8", "displayName": "Vera Varnok", "userId": 16,
     "thirdParty": [{"type": "varnok", "code": "vk-code-99"}]},
    {"username": "ian", "password": "Ian-Secret-9", "displayName": "Ian Iam", "userId": 17,
     "thirdParty": [{"type": "iam", "code": "iam-token-111"}]},
    {"username": "sam", "password": "Sam-Secret-10", "displayName": "Sam Session", "userId": 18,
     "session": "sess-token-222"},
    {"username": "quill", "password": "Quill-Secret-11", "displayName": "Quill Account", "userId": 19,
     "thirdPartyAccountKey": "Flow-AcctKey-016"},
    {"username": "tom", "password": "Tom-Secret-12", "displayName": "Tom Sms", "userId": 20,
     "twoFactor": {"kind": "cellphone", "code": "SMS-553311", "phones": "138****0001,139****0002"}},
    {"username": "gina", "password": "Gina-Secret-13", "displayName": "Gina Picture", "userId": 21,
     "twoFactor": {"kind": "graphic", "code": "PIC-4242"}},
    {"username": "nophone", "password": "Nophone-Secret-14", "userId": 22,
     "twoFactor": {"kind": "cellphone", "code": "SMS-000000", "phones": ""}},
    {"username": "exp", "password": "Exp-Secret-15", "displayName": "Expired", "userId": 23,
     "daysBeforePasswordExpiration": 0},
    {"username": "soon", "password": "Soon-Secret-16", "displayName": "Expiring", "userId": 24,
     "daysBeforePasswordExpiration": 3}
  ],
  "meetings": [{"number": "9001", "title": "Open Meeting", "host": "alice", "started": true}]})";

// Every secret of the scenario and of the tests: none may appear in any log line.
const char *const kSentinels[] = {
    "Alice-Secret-7", "Dora-Secret-2",     "Paul-Secret-4",  "Quill-Secret-11", "Tom-Secret-12",
    "Gina-Secret-13", "Exp-Secret-15",     "Soon-Secret-16", "246810",          "wx-code-77",
    "ld-token-88",    "vk-code-99",        "iam-token-111",  "sess-token-222",  "SMS-553311",
    "PIC-4242",       "Nophone-Secret-14", kAccountLoginKey, "Flow-Store8",
};

// Keeps the engine that the manager obtained from the factory, so that ctl() can reach its test
// control. It is a borrowed pointer: the engine is destroyed through the delete function given to
// setEngineFactory().
zv::engine::IZVEngine *g_engine = nullptr;
// The factory is passed as a plain function, which has no object to store its result in; hence the
// global variable.
zv::engine::IZVEngine *createAndKeep()
{
    g_engine = createZVEngine();
    return g_engine;
}

// A missing argument gives an empty text, so a call recorded with too few arguments fails a
// comparison instead of reading past the vector.
QString arg(const zvsim::CallRecord &record, int index)
{
    return index < int(record.args.size()) ? QString::fromStdString(record.args[size_t(index)]) : QString();
}

// The values travel through the data tables as int and come back in the switch statements of
// startMethod() and the tests.
enum Method { Account, Sso, Phone, WeChat, Linkdood, Varnok, Iam, AccountToken };

} // namespace

// One engine and one login model live through the whole run. Each test starts a login on the
// model, waits with the event loop running until the status settles, and then compares the calls
// the engine recorded, the stored configuration and the log. init() and cleanup() separate the
// tests: they restore the settings, sign out, and search the captured log for secrets.
class TstLoginFlows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void initSdkFollowsTheSettings_data();
    void initSdkFollowsTheSettings();
    void signsInByEachMethod_data();
    void signsInByEachMethod();
    void alternativeAccountInterfaceUsesConfiguredKey_data();
    void alternativeAccountInterfaceUsesConfiguredKey();
    void entriesRefuseWhileBusy_data();
    void entriesRefuseWhileBusy();
    void secondFactor_data();
    void secondFactor();
    void failuresEndTheLogin_data();
    void failuresEndTheLogin();
    void passwordExpiry_data();
    void passwordExpiry();
    void tokenRefresh();
    void logoutMovesProgress_data();
    void logoutMovesProgress();
    void autoLogin_data();
    void autoLogin();
    void failedAutoLoginIsReported();
    void urlContactModeLogin();
    void wechatAppIdWithoutThirdPartIsRefused();
    void wechatBindOnlyForUnboundAccount();
    void varnokResultStartsOnlyOnSuccess_data();
    void varnokResultStartsOnlyOnSuccess();
    void verificationCodeLeavesStatus();
    void anonymousJoin();
    void rememberedPasswordOfAnOlderFormIsUpgradedOnce();

private:
    CLoginManager *login() const { return CLoginManager::instance(); }
    // Valid only after initTestCase() has created the engine. It gives access to the recorded
    // calls and to switches such as expireToken().
    zvsim::IZVControl *ctl() const { return zvsdkTestControl(g_engine); }
    CUserConfigUtils *config() const { return CUserConfigUtils::instance(); }
    void useAppConfig(const QByteArray &extra);
    void signOut();
    bool startMethod(int method);

    QTemporaryDir m_dir;
    // Counts the configuration folders, so that every call of useAppConfig() writes to a path not
    // used before.
    int m_iAppConfigs = 0;
    // Replaced for each test, so log checks and counts see the lines of that test only.
    std::unique_ptr<qv_test::LogCapture> m_log;
};

// Replaces the application configuration while the program runs. The checks inside return from
// this helper only, so a caller would go on after a failure here, with the test already marked as
// failed.
void TstLoginFlows::useAppConfig(const QByteArray &extra)
{
    const QString folder = m_dir.filePath(QStringLiteral("app%1").arg(++m_iAppConfigs));
    QVERIFY(QDir().mkpath(folder));
    QFile f(folder + "/app-config.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The extra text is appended to the same section, so it must consist of complete "key=value"
    // lines, each ending in a newline. Callers rely on this when they join several of them.
    f.write("[Config]\nPasswordStorageKey=Flow-Store8\nAccountLoginKey=" + QByteArray(kAccountLoginKey) + "\n" + extra);
    f.close();
    // The file is closed and the old instance released before the new one is created from the new
    // folder; otherwise the settings of the previous file would stay in use.
    CAppConfigUtils::releaseInstance();
    CAppConfigUtils::initInstance(folder);
}

void TstLoginFlows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile f(m_dir.filePath("scenario.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(kScenario);
    f.close();
    // The path goes into the environment before any engine is created, because the scenario cannot
    // be handed over through the factory function.
    qputenv("ZVSIM_SCENARIO", f.fileName().toLocal8Bit());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    useAppConfig(QByteArray());
    // The factory is installed before the manager is set up, so the engine comes from
    // createAndKeep(). The last check of this function confirms that g_engine was filled.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    login()->initZVSdkManagerInstance();
    login()->initConnectionsOfZVSdkManagerRelated();
    QCOMPARE(login()->initSdk(), enums::Initialized);
    QVERIFY(login()->isSdkInitialized());
    QVERIFY(g_engine);
}

void TstLoginFlows::cleanupTestCase()
{
    signOut();
    // Background tasks may still use the manager after the sign-out, so the thread pool is drained
    // before the manager is released.
    QThreadPool::globalInstance()->waitForDone();
    CZVSdkManager::releaseInstance();
    // The factory pair is taken back only after the release, since the engine has to be destroyed
    // by the function that belongs to it.
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstLoginFlows::init()
{
    // These settings decide which engine call a login leads to: a domain left over from an earlier
    // test, for example, would turn an account login into a domain login.
    config()->setServerInfo("127.0.0.1", 443, true);
    config()->setEnterpriseSSO(QString());
    config()->setRememberMe(false);
    m_log.reset(new qv_test::LogCapture);
    // Drops calls left from the previous test and its sign-out, so the tests can compare call
    // counts with exact numbers.
    ctl()->clearCalls();
}

void TstLoginFlows::cleanup()
{
    // The sign-out comes before the search, so the lines it writes to the log are searched for
    // secrets as well.
    signOut();
    for (const char *secret : kSentinels)
        QVERIFY2(!m_log->contains(QLatin1String(secret)), qPrintable(m_log->matching(secret).join('\n')));
    m_log.reset();
}

// Brings the model back to a known state from whatever state a test ended in, with the progress at
// Initial. It is also called in the middle of tests that need several logins in a row.
void TstLoginFlows::signOut()
{
    // A logout that is already running would make the next request be ignored, so its thread has
    // to finish first.
    QTRY_VERIFY(!login()->logoutThread());
    // A login in progress is given up to three seconds to reach its result, so that its late
    // answer does not change the status of the next test.
    if (login()->getLoginStatus() == enums::LoggingIn)
        QTRY_VERIFY_WITH_TIMEOUT(login()->getLoginStatus() != enums::LoggingIn, 3000);
    login()->logout();
    QTRY_COMPARE(login()->getLoginStatus(), enums::NotLogin);
    // The status may change before the thread is gone. Waiting for the thread as well keeps it
    // from reaching into the next test.
    QTRY_VERIFY(!login()->logoutThread());
    login()->setLoginProgress(enums::Initial);
}

// Starts a login of the given kind and returns whether it began, not whether it succeeded. The
// caller still has to wait for the final status.
bool TstLoginFlows::startMethod(int method)
{
    switch (method) {
    case Account:
        return login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false);
    case Sso:
        // The domain is stored first, because login() has no parameter for it and picks the domain
        // login on the basis of this setting.
        config()->setEnterpriseSSO("sso.example");
        return login()->login("127.0.0.1", "dora", "Dora-Secret-2", false, false);
    case Phone:
        login()->loginGetVerificationCode("13800000001");
        // The phone login sends the id of the code request along with the code, so it has to wait
        // until that id has arrived. If none comes within five seconds, the login counts as not
        // started.
        if (!QTest::qWaitFor([this] { return !login()->verificationCodeRequestId().isEmpty(); }, 5000))
            return false;
        return login()->loginPhoneNumber("13800000001", "246810");
    case WeChat:
        // The application id is the third part between underscores: "wx_open_wxid123_extra" gives
        // "wxid123", which is what the engine must receive.
        login()->setWechatAuthInfo(R"({"appid": "wx_open_wxid123_extra", "code": "wx-code-77"})");
        // The entry used here reports nothing back to this helper, so the status tells whether a
        // login has begun.
        return login()->getLoginStatus() == enums::LoggingIn;
    case Linkdood:
        return login()->loginByLinkdood("ld-token-88", "ld-app");
    case Varnok:
        return login()->loginByVarnokResult("0", "vk-code-99");
    case Iam:
        // The server, protocol and port are given with the token. Port 8443 differs from the
        // stored 443, so the test can see which of the two was used.
        return login()->loginByIamToken("127.0.0.1", "https", 8443, "iam-token-111");
    case AccountToken:
        return login()->loginByAccountToken("127.0.0.1", "https", 8443, "sam", "sess-token-222");
    }
    return false;
}

void TstLoginFlows::initSdkFollowsTheSettings_data()
{
    QTest::addColumn<QByteArray>("appConfig");
    QTest::addColumn<QStringList>("present"); // operation or operation(argument, ...) the engine received
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("defaults") << QByteArray()
                              << QStringList{"setBeautifyFace(0)", "setEnhanceBrightness(0)", "enableSIP(false)",
                                             "setUserAgent(, 2.0.0.53)"}
                              << QStringList{"loadAIModule", "setPlatform", "setAudioEncoderDefaultRedundancy",
                                             "enableVirtualBackground"};
    // The value has blanks around it in the file and must still be recognised as ALI.
    QTest::newRow("ali segmentation") << QByteArray("PeopleSegmentSDK= ALI \n") << QStringList{"loadAIModule"}
                                      << QStringList();
    QTest::newRow("other segmentation") << QByteArray("PeopleSegmentSDK=other\n") << QStringList()
                                        << QStringList{"loadAIModule"};
    QTest::newRow("quillmor") << QByteArray("UseQuillmorLoginInterface=true\n")
                              << QStringList{"setAudioEncoderDefaultRedundancy(5)", "setPlatform(dfm)"}
                              << QStringList();
    // With the virtual background enabled, the two picture corrections are not set at all, whereas
    // the default row expects both to be set to 0.
    QTest::newRow("virtual background") << QByteArray("EnableVirtualBackground=true\n")
                                        << QStringList{"enableVirtualBackground()"}
                                        << QStringList{"setBeautifyFace", "setEnhanceBrightness"};
    QTest::newRow("balance mode") << QByteArray("BalanceMode4PeoplePlusContent=true\n")
                                  << QStringList{"setMaxRecvVideo(1)"} << QStringList();
}

void TstLoginFlows::initSdkFollowsTheSettings()
{
    QFETCH(QByteArray, appConfig);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    useAppConfig(appConfig + "UserAgentCompanyName=\n");
    // A configured background picture that does not exist is not handed on.
    config()->setVirtualBackground(m_dir.filePath("missing-background.jpg"));
    // Cleared directly before the second initialisation, so the positions checked below start at
    // its first call.
    ctl()->clearCalls();
    QCOMPARE(login()->initSdk(), enums::Initialized);
    QStringList received;
    QList<int> imageTypes;
    for (const zvsim::CallRecord &r : ctl()->calls()) {
        QStringList args;
        for (const std::string &a : r.args)
            args << QString::fromStdString(a);
        // Every call becomes one text such as "setMaxRecvVideo(1)", which lets the tables name
        // calls with or without their arguments.
        received << QString::fromStdString(r.name) + "(" + args.join(", ") + ")";
        if (r.name == "setCustomizedImage")
            imageTypes << args.value(1).toInt();
    }
    // The second argument is the image type. The images must be handed over in exactly this order,
    // and one missing or added fails the comparison.
    QCOMPARE(imageTypes, QList<int>({1, 0, 2, 3, 6}));
    // The three port settings have to come before initialize(). The fourth entry is compared with
    // itself here, because its arguments contain parts that are not fixed; the next two checks
    // cover its beginning and end.
    QCOMPARE(received.mid(0, 4), QStringList({"setSignalPort(1, 0, 0)", "setSignalPort(1, 1, 0)",
                                              "setSignalPort(1, 2, 0)", received.value(3)}));
    QVERIFY(received.value(3).startsWith("initialize("));
    QVERIFY(received.value(3).endsWith(", halcyrarc)"));
    for (const QString &want : present) {
        // An entry with a parenthesis must match a call completely. One without it, such as
        // "loadAIModule", matches any arguments, and the added parenthesis keeps it from matching
        // a longer name.
        const bool exact = want.contains('(');
        const bool found = std::any_of(received.cbegin(), received.cend(),
                                       [&](const QString &r) { return exact ? r == want : r.startsWith(want + "("); });
        QVERIFY2(found, qPrintable(want + " not in " + received.join(' ')));
    }
    for (const QString &unwanted : absent)
        QVERIFY2(!received.join(' ').contains(unwanted + "("), qPrintable(unwanted));
    if (appConfig.contains("EnableVirtualBackground"))
        QVERIFY(m_log->contains("config virtual backgroud file is not existed and set it to empty. file:"));
    if (appConfig.contains("ALI")) {
        // The folder in front differs between machines, so only the end of the module path is
        // checked.
        const QString module = received.filter("loadAIModule(").value(0);
        QVERIFY2(module.endsWith("/aimodule)"), qPrintable(module));
    }
    // The configuration is shared by all tests, so the default one is put back before the next
    // test runs.
    useAppConfig(QByteArray());
}

void TstLoginFlows::signsInByEachMethod_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("args"); // leading arguments the engine must have received
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("displayName");
    // Arguments are compared by their beginning. "<set>" is what the engine records in place of a
    // secret that was given, "req-" is the start of a request id that differs each time, and an
    // empty entry matches anything.
    QTest::newRow("account") << int(Account) << "loginWithLocation" << QStringList{"127.0.0.1", "443", "alice"}
                             << int(CLoginManager::Normal) << "Alice Example";
    QTest::newRow("sso domain") << int(Sso) << "loginWithDomain"
                                << QStringList{"127.0.0.1", "443", "dora", "sso.example"} << int(CLoginManager::Normal)
                                << "Dora Domain";
    QTest::newRow("phone code") << int(Phone) << "loginWithPhoneNumber"
                                << QStringList{"127.0.0.1", "443", "13800000001", "<set>", "req-"}
                                << int(CLoginManager::Message) << "Paul Phone";
    QTest::newRow("wechat") << int(WeChat) << "loginWithThirdParty"
                            << QStringList{"127.0.0.1", "443", "wechat", "wxid123", "<set>"}
                            << int(CLoginManager::WeChat) << "Wendy WeChat";
    QTest::newRow("linkdood") << int(Linkdood) << "loginWithThirdParty"
                              << QStringList{"127.0.0.1", "443", "linkdood", "ld-app", "<set>"}
                              << int(CLoginManager::Linkdood) << "Lin Linkdood";
    QTest::newRow("varnok") << int(Varnok) << "loginWithThirdParty"
                            << QStringList{"127.0.0.1", "443", "varnok", "", "<set>"} << int(CLoginManager::Varnok)
                            << "Vera Varnok";
    QTest::newRow("iam token") << int(Iam) << "loginWithThirdParty"
                               << QStringList{"127.0.0.1", "8443", "iam", "", "<set>"} << int(CLoginManager::IAM)
                               << "Ian Iam";
    QTest::newRow("account token") << int(AccountToken) << "loginWithSession"
                                   << QStringList{"127.0.0.1", "8443", "sam", "<set>"}
                                   << int(CLoginManager::AccountToken) << "Sam Session";
}

// Follows each kind of login from start to stored result. Afterwards the configuration is compared
// with the values placed there beforehand, which shows what the login wrote and what it left
// alone.
void TstLoginFlows::signsInByEachMethod()
{
    QFETCH(int, method);
    QFETCH(QString, operation);
    QFETCH(QStringList, args);
    QFETCH(int, mode);
    QFETCH(QString, displayName);
    // What an earlier account login left behind.
    config()->setUser("earlier");
    // The earlier mode is one that an account login must replace, while phone and WeChat logins
    // must leave it as it is.
    config()->setLoginMode(CLoginManager::IAM);
    config()->setPhoneNumber(QString());
    login()->setEncryptedPasswd("Earlier-Pass-1");
    QSignalSpy status(login(), &CLoginManager::loginStatusChanged);

    QVERIFY(startMethod(method));
    QCOMPARE(login()->getLoginStatus(), enums::LoggingIn);
    QCOMPARE(login()->getLoginMode(), mode);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // Exactly two changes are allowed, to LoggingIn and then to LoggedIn. A repeated or
    // intermediate signal would make listeners react twice.
    QCOMPARE(status.count(), 2);
    QCOMPARE(status.at(1).at(0).value<enums::LoginStatus>(), enums::LoggedIn);
    QCOMPARE(login()->getDisplayName(), displayName);

    const std::vector<zvsim::CallRecord> calls = ctl()->calls(operation.toStdString());
    QCOMPARE(int(calls.size()), 1);
    // The data lists only the leading arguments, so the engine call may have more of them without
    // failing the test.
    for (int i = 0; i < args.size(); ++i)
        QVERIFY2(arg(calls[0], i).startsWith(args[i]), qPrintable(arg(calls[0], i) + " vs " + args[i]));

    // What the next start finds.
    switch (method) {
    case Account:
    case Sso:
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::Normal));
        QCOMPARE(config()->getEnterpriseUser(), args[2]);
        QCOMPARE(login()->getDecryptedPasswd(), method == Account ? QString("Alice-Secret-7") : "Dora-Secret-2");
        QCOMPARE(config()->getServerAddress(), QString("127.0.0.1"));
        QCOMPARE(config()->getServerPort(), 443);
        QVERIFY(config()->getUseHttps());
        // Only alice's account has a deployment id. For dora the stored id has to be empty, so one
        // from an earlier login must not remain.
        QCOMPARE(config()->getDeployId(), method == Account ? QString("dep-1") : QString());
        break;
    case Phone:
        // Only the phone number.
        QCOMPARE(config()->getEnterprisePhoneNumber(), QString("13800000001"));
        // The user name and login mode of the earlier account stay, so a phone login does not
        // change what the next automatic start would use.
        QCOMPARE(config()->getEnterpriseUser(), QString("earlier"));
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::IAM));
        break;
    case WeChat:
        // A WeChat login stores neither user nor mode and leaves the earlier password readable,
        // unlike the Linkdood login below.
        QCOMPARE(config()->getEnterpriseUser(), QString("earlier"));
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::IAM));
        QCOMPARE(login()->getDecryptedPasswd(), QString("Earlier-Pass-1"));
        break;
    case Linkdood:
        // The earlier account's password must not sign anyone in as that account for a Linkdood login.
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::Linkdood));
        QCOMPARE(login()->getDecryptedPasswd(), QString());
        break;
    case Varnok:
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::Varnok));
        break;
    case Iam:
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::IAM));
        QCOMPARE(config()->getLoginToken(), QString("iam-token-111"));
        // The port given with the token replaces the 443 that init() stored, so a later automatic
        // login reaches the same server.
        QCOMPARE(config()->getServerPort(), 8443);
        break;
    case AccountToken:
        QCOMPARE(config()->getLoginMode(), int(CLoginManager::AccountToken));
        // Both the account name and the session token are needed for the next start, since this
        // kind of login sends the two together.
        QCOMPARE(config()->getLoginAccount(), QString("sam"));
        QCOMPARE(config()->getLoginToken(), QString("sess-token-222"));
        break;
    }

    // The avatar was fetched into a file named without the token, copied, and the download removed.
    QTRY_VERIFY(login()->isAvatarDownloadedOk());
    QCOMPARE(login()->getLoggedInUserAvatarPath(), config()->getHeaderImagePath());
    const std::vector<zvsim::CallRecord> downloads = ctl()->calls("downloadUserImage");
    QCOMPARE(int(downloads.size()), 1);
    const QString temp = arg(downloads[0], 0);
    // The temporary path is passed around and may be written to logs, so the session token must
    // not be part of it.
    QVERIFY(!temp.contains(QString::fromUtf8(login()->getLoginUserInfo().token)));
    QVERIFY(!QFile::exists(temp));
    // A file that exists but is no readable image would load with width 0.
    QVERIFY(QImage(config()->getHeaderImagePath()).width() > 0);
}

void TstLoginFlows::alternativeAccountInterfaceUsesConfiguredKey_data()
{
    QTest::addColumn<QByteArray>("switches");
    QTest::addColumn<QString>("provider");
    QTest::newRow("quillmor") << QByteArray("UseQuillmorLoginInterface=true\n") << "iam";
    QTest::newRow("zemrik") << QByteArray("UseZEMRIKLoginInterface=true\n") << "ac";
    // With both switches on, the first one wins: the provider is "iam" and not "ac".
    QTest::newRow("both") << QByteArray("UseQuillmorLoginInterface=true\nUseZEMRIKLoginInterface=true\n") << "iam";
}

void TstLoginFlows::alternativeAccountInterfaceUsesConfiguredKey()
{
    QFETCH(QByteArray, switches);
    QFETCH(QString, provider);
    // The switches must be in place before login() is called, because they decide which engine
    // call it makes.
    useAppConfig(switches);
    QVERIFY(login()->login("127.0.0.1", "quill", "Quill-Secret-11", false, false));
    // The stand-in server decrypts with the account's key: signing in proves the configured key was used.
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    const std::vector<zvsim::CallRecord> calls = ctl()->calls("loginWithThirdPartyAccount");
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(arg(calls[0], 2), provider);
    QCOMPARE(arg(calls[0], 4), QString("quill"));
    // The normal account call must not happen in addition, or the password would be sent a second
    // time by another route.
    QCOMPARE(ctl()->callCount("loginWithLocation"), 0);
    useAppConfig(QByteArray());
}

void TstLoginFlows::entriesRefuseWhileBusy_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("logging in") << int(enums::LoggingIn);
    QTest::newRow("anonymous logging in") << int(enums::AnonymousLoggingIn);
    QTest::newRow("signed in") << int(enums::LoggedIn);
}

// Tries every way to sign in while the model is busy. Each must be refused with a log line,
// without a signal and without an engine call.
void TstLoginFlows::entriesRefuseWhileBusy()
{
    QFETCH(int, status);
    // The status is set by hand, so no login is really running and the engine stays idle during
    // the test.
    login()->setLoginStatus(enums::LoginStatus(status));
    QSignalSpy changed(login(), &CLoginManager::loginStatusChanged);
    QVERIFY(!login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QVERIFY(!login()->loginByAccountToken("127.0.0.1", "https", 443, "sam", "sess-token-222"));
    QVERIFY(!login()->loginByVarnok("vk-code-99"));
    QVERIFY(!login()->loginByIamToken("127.0.0.1", "https", 443, "iam-token-111"));
    QVERIFY(!login()->loginByLinkdood("ld-token-88", "ld-app"));
    QVERIFY(!login()->loginByWechat());
    QVERIFY(!login()->loginPhoneNumber("13800000001", "246810"));
    login()->loginGetVerificationCode("13800000001");
    // Seven login entries and the request for a verification code each write the line once, which
    // makes 8. A new entry added to this list raises the number.
    QCOMPARE(m_log->count(QStringLiteral("Can not login for m_loginStatus:  %1").arg(status)), 8);
    QCOMPARE(changed.count(), 0);
    // Requests may be handed to the engine in the background. Waiting for them first means that a
    // call made in spite of the refusal would be counted.
    login()->finishEngineRequests();
    for (const char *op : {"loginWithLocation", "loginWithSession", "loginWithThirdParty", "loginWithPhoneNumber",
                           "getVerificationCode", "enableSecure"})
        QVERIFY2(ctl()->callCount(op) == 0, op);
    // No engine answer will ever end this artificial state, so it is reset here; signOut() would
    // otherwise wait in vain for a login to finish.
    login()->setLoginStatus(enums::NotLogin);
}

void TstLoginFlows::secondFactor_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::newRow("sms") << "tom"
                         << "Tom-Secret-12"
                         << "cellphone"
                         << "SMS-553311";
    QTest::newRow("picture") << "gina"
                             << "Gina-Secret-13"
                             << "graphic"
                             << "PIC-4242";
}

void TstLoginFlows::secondFactor()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, kind);
    QFETCH(QString, code);
    CZVSdkManager *zv = CZVSdkManager::instance();
    QVERIFY(login()->login("127.0.0.1", user, password, false, false));
    // The engine answers the password step with 1127 when it wants a code from the phone and with
    // 1133 when it wants the code from a picture.
    const QString asked = kind == "cellphone" ? "code: 1127" : "code: 1133";
    QVERIFY(m_log->waitFor(asked));
    // The log line appears before the model has necessarily handled the answer. Waiting for the
    // engine and then delivering pending events makes the following status check reliable.
    QVERIFY(ctl()->waitIdle());
    QCoreApplication::processEvents();
    // The login stays open for the second factor.
    QCOMPARE(login()->getLoginStatus(), enums::LoggingIn);
    const QByteArray kindText = kind.toUtf8();
    if (kind == "cellphone") {
        QVERIFY(zv->getTwoFactorAuthCode(kindText.constData(), 1));
    } else {
        // The caller provides the memory for the picture, 3 MiB here, and passes its size. The
        // picture arrives as Base64 text, and the zero fill keeps it terminated.
        std::vector<char> buffer(3145728, '\0');
        QVERIFY(zv->getTwoFactorGraphicAuthCode(kindText.constData(), buffer.data(), unsigned(buffer.size())));
        QImage picture;
        QVERIFY(picture.loadFromData(QByteArray::fromBase64(QByteArray(buffer.data()))));
        QVERIFY(picture.width() > 0);
    }
    // A wrong code can be corrected.
    QVERIFY(zv->loginWithTwoFactorAuthCode("000000", kindText.constData(), 1));
    QVERIFY(m_log->waitFor("code: 1121"));
    QVERIFY(ctl()->waitIdle());
    QCoreApplication::processEvents();
    QCOMPARE(login()->getLoginStatus(), enums::LoggingIn);
    QVERIFY(zv->loginWithTwoFactorAuthCode(code.toUtf8().constData(), kindText.constData(), 1));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(config()->getEnterpriseUser(), user);
    // No logout may have happened on the way, as it would have closed the session that the second
    // attempt depends on.
    QCOMPARE(ctl()->callCount("logout"), 0);
}

void TstLoginFlows::failuresEndTheLogin_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("engineCode");
    QTest::addColumn<int>("progressBefore");
    QTest::addColumn<int>("progressAfter");
    // The last two columns are the page before the failure and the page expected after it. A wrong
    // password leads from the second-factor page back to the account page, for example, while a
    // domain failure stays on the domain page.
    QTest::newRow("wrong password") << int(Account) << "alice"
                                    << "Wrong-Secret-1"
                                    << "code: 10007" << int(enums::TwoFactorAuth) << int(enums::AccountLogin);
    QTest::newRow("unknown domain") << int(Sso) << "alice"
                                    << "Alice-Secret-7"
                                    << "code: 1124" << int(enums::SsoDomain) << int(enums::SsoDomain);
    QTest::newRow("wrong phone code") << int(Phone) << "13800000001"
                                      << "999999"
                                      << "code: 1121" << int(enums::GraphicCodeAuth) << int(enums::AccountLogin);
    // Code 13103 means that no user is bound to the WeChat identity. This is the failure that
    // leads on to the bind page instead of back to a login page.
    QTest::newRow("wechat not bound") << int(WeChat) << ""
                                      << "wx-unknown"
                                      << "code: 13103" << int(enums::LoginOptions) << int(enums::BindAccount);
    QTest::newRow("bad session") << int(AccountToken) << "sam"
                                 << "sess-wrong"
                                 << "code: 10007" << int(enums::UpdatePassword) << int(enums::AccountLogin);
    // The engine reports 1127 as for an ordinary phone check, but this account has no phone number
    // to send a code to. The login therefore has to end instead of staying open.
    QTest::newRow("second factor without phone")
        << int(Account) << "nophone"
        << "Nophone-Secret-14"
        << "code: 1127" << int(enums::AccountLogin) << int(enums::AccountLogin);
}

void TstLoginFlows::failuresEndTheLogin()
{
    QFETCH(int, method);
    QFETCH(QString, user);
    QFETCH(QString, secret);
    QFETCH(QString, engineCode);
    QFETCH(int, progressBefore);
    QFETCH(int, progressAfter);
    // A password is stored first, so the check for an empty one below proves that the failure
    // removed it.
    login()->setEncryptedPasswd("Earlier-Pass-1");
    login()->setLoginProgress(enums::LoginProgress(progressBefore));
    bool started = false;
    switch (method) {
    case Sso:
        config()->setEnterpriseSSO("other.example");
        started = login()->login("127.0.0.1", user, secret, false, false);
        break;
    case Phone:
        // No code was requested before, so there is no matching request; the engine rejects the
        // code with 1121.
        started = login()->loginPhoneNumber(user, secret);
        break;
    case WeChat:
        login()->setWechatAuthInfo(QStringLiteral(R"({"appid": "wx_open_wxid123", "code": "%1"})").arg(secret));
        started = login()->getLoginStatus() == enums::LoggingIn;
        break;
    case AccountToken:
        started = login()->loginByAccountToken("127.0.0.1", "https", 443, user, secret);
        break;
    // Covers the plain account rows, including the one whose second factor cannot be completed.
    default:
        started = login()->login("127.0.0.1", user, secret, false, false);
    }
    QVERIFY(started);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoginFailed);
    QVERIFY(m_log->contains(engineCode));
    // The engine is logged out first, and a failed login leaves no password to sign in with.
    QCOMPARE(ctl()->callCount("logout"), 1);
    QCOMPARE(config()->getEnterprisePassword(), QString());
    QCOMPARE(int(login()->getLoginProgress()), progressAfter);
    // The failure is also written to the stored configuration, so it can be read there
    // independently of the model.
    QCOMPARE(config()->getLoginStatus(), int(enums::LoginFailed));
    // The mode returns to Normal whichever kind of login had failed.
    QCOMPARE(login()->getLoginMode(), int(CLoginManager::Normal));
    QVERIFY(!login()->getIsRegistered());
}

void TstLoginFlows::passwordExpiry_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("status");
    QTest::newRow("expired") << "exp"
                             << "Exp-Secret-15" << 0 << int(enums::NotLogin);
    QTest::newRow("expiring") << "soon"
                              << "Soon-Secret-16" << 3 << int(enums::LoggedIn);
}

// Zero days left means the engine accepts the login but the model does not count the user as
// signed in. With three days left the login completes as usual.
void TstLoginFlows::passwordExpiry()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, days);
    QFETCH(int, status);
    config()->setUser("earlier");
    login()->setLoginProgress(enums::UpdatePassword);
    QVERIFY(login()->login("127.0.0.1", user, password, false, false));
    // The log line shows that the user record has arrived, so the record checks below do not run
    // on an empty one.
    QVERIFY(m_log->waitFor("userId:"));
    QTRY_COMPARE(int(login()->getLoginStatus()), status);
    // Either way the record stays for the password change or the reminder.
    QCOMPARE(QString::fromUtf8(login()->getLoginUserInfo().username), user);
    QCOMPARE(int(login()->getLoginUserInfo().daysBeforePasswordExpiration), days);
    QVERIFY(login()->getLoginUserInfo().token[0] != '\0');
    // The password is kept in memory in both cases, because changing it requires the old one.
    QCOMPARE(login()->getPasswd(), password);
    if (days == 0) {
        QVERIFY(m_log->contains("daysBeforePasswordExpiration is 0 and set loginStatus to NotLogin"));
        // The expired account must not replace the remembered user, and its avatar is not fetched
        // either.
        QCOMPARE(config()->getEnterpriseUser(), QString("earlier"));
        QCOMPARE(ctl()->callCount("downloadUserImage"), 0);
        QCOMPARE(login()->getLoginProgress(), enums::UpdatePassword);
        // The password change reaches the engine session that is still open.
        login()->setPasswd("Exp-Secret-15");
        QCOMPARE(ctl()->callCount("updateLoginPassword"), 1);
    } else {
        QCOMPARE(config()->getEnterpriseUser(), user);
        // After a complete login the progress leaves the password page, on which it was placed
        // before the login.
        QCOMPARE(login()->getLoginProgress(), enums::AccountLogin);
    }
}

void TstLoginFlows::tokenRefresh()
{
    QSignalSpy changed(login(), &CLoginManager::sigLoginTokenChanged);
    // Without a signed-in user the request ends with a log line and never reaches the engine.
    login()->updateLoginToken();
    QVERIFY(m_log->contains("Can't update login token for not login."));
    QCOMPARE(ctl()->callCount("getUserInfo"), 0);

    QVERIFY(login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    const QByteArray first(login()->getLoginUserInfo().token);
    QVERIFY(!first.isEmpty());
    // Not yet expired: same token, nothing announced.
    login()->updateLoginToken();
    QCOMPARE(changed.count(), 0);
    // Makes the engine hand out a new token at the next query, so the signal must now be sent
    // exactly once.
    ctl()->expireToken();
    login()->updateLoginToken();
    QCOMPARE(changed.count(), 1);
    const QByteArray second(login()->getLoginUserInfo().token);
    QVERIFY(!second.isEmpty() && second != first);
    // One query belongs to the update with the valid token and one to the update after it expired.
    // The refused attempt at the beginning adds none.
    QCOMPARE(ctl()->callCount("getUserInfo"), 2);
}

void TstLoginFlows::logoutMovesProgress_data()
{
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("expected");
    // The join page is kept, the two code pages return to the page before them, and a plain login
    // page goes back to Initial.
    QTest::newRow("join page stays") << int(enums::AccountLogin) << int(enums::JoinConf) << int(enums::JoinConf);
    QTest::newRow("two-factor returns") << int(enums::SsoDomain) << int(enums::TwoFactorAuth) << int(enums::SsoDomain);
    QTest::newRow("picture returns") << int(enums::AccountLogin) << int(enums::GraphicCodeAuth)
                                     << int(enums::AccountLogin);
    QTest::newRow("other resets") << int(enums::LoginOptions) << int(enums::AccountLogin) << int(enums::Initial);
}

void TstLoginFlows::logoutMovesProgress()
{
    QFETCH(int, previous);
    QFETCH(int, progress);
    QFETCH(int, expected);
    // Without the remember setting canAutoLogin() could be false for that reason alone, and the
    // later check would not show the effect of the logout.
    config()->setRememberMe(true);
    QVERIFY(login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QVERIFY(login()->canAutoLogin());
    QVERIFY(login()->hasStoredPassword());
    // Two steps are needed because the model remembers the page it came from: the first call
    // becomes the previous page of the second.
    login()->setLoginProgress(enums::LoginProgress(previous));
    login()->setLoginProgress(enums::LoginProgress(progress));
    QSignalSpy shown(login(), &CLoginManager::sigShowWaiting);
    QSignalSpy hidden(login(), &CLoginManager::sigHideWaiting);
    login()->logout();
    login()->logout(); // a second request while the first runs is ignored
    QCOMPARE(shown.count(), 1);
    // The engine logout runs in its own thread, so right after the call the user still counts as
    // signed in. The status changes when the thread has finished.
    QCOMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QTRY_COMPARE(login()->getLoginStatus(), enums::NotLogin);
    // One waiting display was shown and one is hidden, so the ignored second request leaves no
    // display open.
    QCOMPARE(hidden.count(), 1);
    QCOMPARE(ctl()->callCount("logout"), 1);
    QCOMPARE(int(login()->getLoginProgress()), expected);
    // Every logout forgets the password: no automatic login until the next account login.
    QCOMPARE(config()->getEnterprisePassword(), QString());
    QVERIFY(!login()->hasStoredPassword());
    QVERIFY(!login()->canAutoLogin());
    QVERIFY(m_log->contains("Can not auto login, UserName:"));
}

void TstLoginFlows::autoLogin_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("operation"); // empty: no login starts
    QTest::addColumn<bool>("result");
    QTest::newRow("account remembered") << int(CLoginManager::Normal) << true << false << "loginWithLocation" << true;
    QTest::newRow("account forced") << int(CLoginManager::Normal) << false << true << "loginWithLocation" << true;
    QTest::newRow("account not remembered") << int(CLoginManager::Normal) << false << false << "" << false;
    // The token-based modes start a login but return false, so the result of tryAutoLogin() cannot
    // be read as "a login has started" for them.
    QTest::newRow("iam remembered") << int(CLoginManager::IAM) << true << false << "loginWithThirdParty" << false;
    // Force replaces a missing remember setting for the account mode only; the token modes start
    // solely when the login was remembered.
    QTest::newRow("iam forced, not remembered") << int(CLoginManager::IAM) << false << true << "" << false;
    QTest::newRow("account token remembered")
        << int(CLoginManager::AccountToken) << true << false << "loginWithSession" << false;
    QTest::newRow("account token forced") << int(CLoginManager::AccountToken) << false << true << "" << false;
    // These two modes are never repeated automatically, even with both remember and force set,
    // since their codes are not stored for reuse.
    QTest::newRow("linkdood") << int(CLoginManager::Linkdood) << true << true << "" << false;
    QTest::newRow("varnok") << int(CLoginManager::Varnok) << true << true << "" << false;
}

void TstLoginFlows::autoLogin()
{
    QFETCH(int, mode);
    QFETCH(bool, remember);
    QFETCH(bool, force);
    QFETCH(QString, operation);
    QFETCH(bool, result);
    // The stored server; no meeting link was parsed, so the link parser has no protocol or port.
    CUrlJoinConfArgsParser::instance()->clear();
    config()->setServerInfo("127.0.0.1", 8443, true);
    config()->setLoginMode(mode);
    config()->setRememberMe(remember);
    config()->setUser("alice");
    login()->setEncryptedPasswd("Alice-Secret-7");
    // Each token mode reads the token from the same setting, so the value has to suit the mode of
    // the row.
    config()->setLoginToken(mode == CLoginManager::IAM ? "iam-token-111" : "sess-token-222");
    config()->setLoginAccount("sam");
    ctl()->clearCalls();
    QCOMPARE(login()->tryAutoLogin(force), result);
    if (operation.isEmpty()) {
        QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
        // A login started by mistake might still be on its way to the engine, so the requests are
        // finished before the calls are counted.
        login()->finishEngineRequests();
        QCOMPARE(ctl()->callCount("loginWithLocation") + ctl()->callCount("loginWithThirdParty") +
                     ctl()->callCount("loginWithSession"),
                 0);
        return;
    }
    // The flag is checked for the account mode only, the one for which tryAutoLogin() also returns
    // true.
    if (mode == CLoginManager::Normal)
        QVERIFY(login()->getIsAutoLoggingIn());
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // Signed in, no automatic login runs any more (the login window waits for none when it shows again).
    QVERIFY(!login()->getIsAutoLoggingIn());
    const std::vector<zvsim::CallRecord> calls = ctl()->calls(operation.toStdString());
    QCOMPARE(int(calls.size()), 1);
    // Protocol and port are the stored server's.
    QCOMPARE(arg(calls[0], 1), QString("8443"));
    // The last call decides, because the secure setting may be made more than once before a login.
    const std::vector<zvsim::CallRecord> secure = ctl()->calls("enableSecure");
    QVERIFY(!secure.empty());
    QCOMPARE(arg(secure.back(), 0), QString("true"));
    QCOMPARE(config()->getLoginMode(), mode);
}

void TstLoginFlows::failedAutoLoginIsReported()
{
    config()->setLoginMode(CLoginManager::Normal);
    config()->setRememberMe(true);
    config()->setUser("alice");
    login()->setEncryptedPasswd("Wrong-Secret-1");
    QSignalSpy failed(login(), &CLoginManager::sigAutoLoggingInFailed);
    // The result is true because the login was started. The failure arrives later, through the
    // status and sigAutoLoggingInFailed.
    QVERIFY(login()->tryAutoLogin(false));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoginFailed);
    QCOMPARE(failed.count(), 1);
    // The flag has to fall after a failure too, or the login window would go on waiting for an
    // automatic login.
    QVERIFY(!login()->getIsAutoLoggingIn());
}

void TstLoginFlows::urlContactModeLogin()
{
    CUrlJoinConfArgsParser *parser = CUrlJoinConfArgsParser::instance();
    parser->clear();
    config()->setUser("alice");
    config()->setDeployId("dep-1");
    config()->setPassword(QString());
    // Same server, no remembered password.
    parser->m_qstrServerAddress = "127.0.0.1";
    QVERIFY(!login()->urlContactModeLogin());
    QVERIFY(m_log->contains("Can not login"));
    // Another server and another deployment.
    login()->setEncryptedPasswd("Alice-Secret-7");
    // The server and the deployment both differ now, so the stored password must not be used
    // although one is available.
    parser->m_qstrServerAddress = "10.0.0.9";
    parser->m_qstrDeployId = "dep-2";
    QVERIFY(!login()->urlContactModeLogin());
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    // Same deployment on another address: signs in; a refused login is reported as such.
    parser->m_qstrDeployId = "dep-1";
    // A running login makes login() refuse, and urlContactModeLogin() has to pass that refusal on
    // instead of returning true.
    login()->setLoginStatus(enums::LoggingIn);
    QVERIFY(!login()->urlContactModeLogin());
    login()->setLoginStatus(enums::NotLogin);
    QVERIFY(login()->urlContactModeLogin());
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // The parser is shared by all tests; values left in it could direct a later login to another
    // server.
    parser->clear();
}

void TstLoginFlows::wechatAppIdWithoutThirdPartIsRefused()
{
    // The inputs are an id with only two parts, an empty id, and text that is not JSON. None
    // yields an application id, so status and progress must stay as they were.
    for (const char *json :
         {R"({"appid": "wx_open", "code": "wx-code-77"})", R"({"appid": "", "code": "x"})", R"(not json)"}) {
        login()->setWechatAuthInfo(QString::fromLatin1(json));
        QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
        QCOMPARE(login()->getLoginProgress(), enums::Initial);
    }
    login()->finishEngineRequests();
    QCOMPARE(ctl()->callCount("loginWithThirdParty"), 0);
}

void TstLoginFlows::wechatBindOnlyForUnboundAccount()
{
    // Refused while another login runs: no bind page, and the running login links nothing.
    QVERIFY(login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    // This arrives while alice's login is running. It must be dropped entirely, or that login
    // would be linked with a WeChat identity that did not ask for it.
    login()->setWechatAuthInfo(R"({"appid": "wx_open_wxid123", "code": "wx-code-77"})");
    QVERIFY(login()->getLoginProgress() != enums::BindAccount);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(ctl()->callCount("thirdPartyAccountRelevance"), 0);
    signOut();

    // A WeChat account the server knows no user for (13103): the login ends on the bind page, and the account
    // login made there links the WeChat identity.
    login()->setWechatAuthInfo(R"({"appid": "wx_open_wxid123", "code": "wx-unknown-1"})");
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoginFailed);
    // The progress is waited for separately because it may change after the status does.
    QTRY_COMPARE(login()->getLoginProgress(), enums::BindAccount);
    QVERIFY(login()->login("127.0.0.1", "alice", "Alice-Secret-7", false, false));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // The link is made after the login has succeeded, so the count can still be 0 when the status
    // changes.
    QTRY_COMPARE(ctl()->callCount("thirdPartyAccountRelevance"), 1);
    const zvsim::CallRecord link = ctl()->calls("thirdPartyAccountRelevance").at(0);
    QCOMPARE(arg(link, 0), QString("wechat"));
    QCOMPARE(arg(link, 1), QString("wxid123"));
    // The engine must have received a secret for the link, and its record shows only that one was
    // given.
    QCOMPARE(arg(link, 2), QString("<set>"));
    // Waits for the end of the link request, so the sign-out below does not interrupt it.
    QVERIFY(m_log->waitFor("thirdPartyAccountRelevance done"));
    signOut();

    // A bound WeChat account signs in directly, with nothing to link.
    login()->setWechatAuthInfo(R"({"appid": "wx_open_wxid123", "code": "wx-code-77"})");
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // The count covers the whole test, so 1 means that this login has added no link to the earlier
    // one.
    QCOMPARE(ctl()->callCount("thirdPartyAccountRelevance"), 1);
}

void TstLoginFlows::varnokResultStartsOnlyOnSuccess_data()
{
    QTest::addColumn<QString>("errorNo");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("starts");
    // A login starts only with error number "0" and a code that is not empty. An empty error
    // number does not count as success.
    QTest::newRow("success") << "0"
                             << "vk-code-99" << true;
    QTest::newRow("error with code") << "1"
                                     << "vk-code-99" << false;
    QTest::newRow("success without code") << "0"
                                          << "" << false;
    QTest::newRow("no error number") << ""
                                     << "vk-code-99" << false;
}

void TstLoginFlows::varnokResultStartsOnlyOnSuccess()
{
    QFETCH(QString, errorNo);
    QFETCH(QString, code);
    QFETCH(bool, starts);
    QCOMPARE(login()->loginByVarnokResult(errorNo, code), starts);
    QCOMPARE(login()->getLoginStatus(), starts ? enums::LoggingIn : enums::NotLogin);
    // The request must have reached the engine before it is counted, in the case that starts a
    // login as well as in those that do not.
    login()->finishEngineRequests();
    QCOMPARE(ctl()->callCount("loginWithThirdParty"), starts ? 1 : 0);
}

void TstLoginFlows::verificationCodeLeavesStatus()
{
    QSignalSpy changed(login(), &CLoginManager::loginStatusChanged);
    // The empty number is ignored, so the single call expected below belongs to the second
    // request.
    login()->loginGetVerificationCode(QString());
    login()->loginGetVerificationCode("13900000009");
    QTRY_COMPARE(ctl()->callCount("getVerificationCode"), 1);
    login()->finishEngineRequests();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    // A code without a number or a number without a code is refused at once, before any status
    // change.
    QVERIFY(!login()->loginPhoneNumber("13900000009", QString()));
    QVERIFY(!login()->loginPhoneNumber(QString(), "1234"));
}

void TstLoginFlows::anonymousJoin()
{
    config()->setDisplayName("Guest Gil");
    // The stored server differs from the one used for joining, so a change made by the anonymous
    // session would be visible afterwards.
    config()->setServerInfo("10.9.9.9", 443, true);
    // No server: refused, nothing changes.
    login()->anonymousJoinConference(false, QString(), 80, "9001", QString(), false, false, 1);
    QVERIFY(m_log->contains("Can not anonymous join conference for the domain address is empty"));
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);

    login()->anonymousJoinConference(false, "127.0.0.1", 8080, "9001", QString(), false, false, 1);
    QCOMPARE(login()->getLoginStatus(), enums::AnonymousLoggingIn);
    QCOMPARE(login()->getDisplayName(), QString("Guest Gil"));
    // The engine reports the anonymous session before the call connects; the model follows.
    QTRY_COMPARE(login()->getLoginStatus(), enums::AnonymousLoggedIn);
    const std::vector<zvsim::CallRecord> joins = ctl()->calls("joinConferenceWithLocation");
    QCOMPARE(int(joins.size()), 1);
    QCOMPARE(arg(joins[0], 0), QString("127.0.0.1"));
    QCOMPARE(arg(joins[0], 1), QString("8080"));
    QCOMPARE(arg(joins[0], 2), QString("9001"));
    QVERIFY(m_log->waitFor("do not save login info for anonymous login"));
    // An anonymous session must leave the stored server alone, since the next regular login uses
    // it.
    QCOMPARE(config()->getServerAddress(), QString("10.9.9.9"));
    // Signing out of an anonymous session needs no engine logout.
    login()->logout();
    // The status changes within the call itself, so no waiting is needed, unlike the logout of a
    // signed-in user.
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);
    QCOMPARE(ctl()->callCount("logout"), 0);
    // Signing out does not end the conference, so it is left explicitly, and the engine has to be
    // idle before the next test starts.
    CZVSdkManager::instance()->leaveConference();
    QVERIFY(ctl()->waitIdle());
}

void TstLoginFlows::rememberedPasswordOfAnOlderFormIsUpgradedOnce()
{
    // The form older versions remembered: Base64 of the IV and the cipher text, the engine's form of today without
    // its mark and check.
    login()->setEncryptedPasswd("Alice-Secret-7");
    const QString today = config()->getEnterprisePassword();
    QVERIFY(today.startsWith(QLatin1String("c1:")));
    QByteArray raw = QByteArray::fromBase64(today.mid(3).toLatin1());
    // Behind the IV and the cipher text stand 16 bytes of check. Together with the "c1:" prefix
    // removed above, dropping them gives the older form of the very same password.
    raw.chop(16);
    const QString older = QString::fromLatin1(raw.toBase64());

    // The first start after the upgrade: a configuration of the older version, that password remembered.
    const QString file = config()->configFilePath();
    // The instance is released before its file is deleted, so that the new instance starts without
    // a file and without the note that a password was already checked.
    CUserConfigUtils::releaseInstance();
    QVERIFY(QFile::remove(file));
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    QVERIFY(!config()->getRememberedPasswordChecked());
    config()->setPassword(older);

    // Read once and stored anew, checked; the new text reads on.
    QCOMPARE(login()->getDecryptedPasswd(), QString("Alice-Secret-7"));
    const QString renewed = config()->getEnterprisePassword();
    QVERIFY(renewed.startsWith(QLatin1String("c1:")));
    // The text was really written anew: it has today's form, but differs from the one made for the
    // same password at the beginning.
    QVERIFY(renewed != today);
    QCOMPARE(login()->getDecryptedPasswd(), QString("Alice-Secret-7"));
    QVERIFY(config()->getRememberedPasswordChecked());

    // From then on a text without the check is not used: neither the older one again, nor one whose IV was edited
    // so that it would read as a password of someone else's choice.
    QByteArray edited = raw;
    // 'A' ^ 'E' is 0x04. In a chained mode such as CBC, where the IV is XORed into the first
    // block, this change turns the leading A of the decrypted password into an E without touching
    // the rest.
    edited[0] = char(edited[0] ^ ('A' ^ 'E'));
    for (const QByteArray &text : {raw, edited}) {
        config()->setPassword(QString::fromLatin1(text.toBase64()));
        // Both texts give an empty password, and without a password no automatic login is
        // possible.
        QCOMPARE(login()->getDecryptedPasswd(), QString());
        QVERIFY(!login()->canAutoLogin());
    }
    // The note is kept in the file: a later start refuses them too.
    CUserConfigUtils::releaseInstance();
    // Starting again from the same file shows that the note was saved, not just held in memory.
    // Otherwise an older text would be accepted again after each restart.
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    QVERIFY(config()->getRememberedPasswordChecked());
    config()->setPassword(older);
    QCOMPARE(login()->getDecryptedPasswd(), QString());
    QVERIFY(m_log->contains("The remembered password could not be read; it is not used"));
}

// Unlike the guiless variant, this macro creates a GUI or widgets application when the matching Qt
// module is linked in.
QTEST_MAIN(TstLoginFlows)
#include "tst_loginflows.moc"
