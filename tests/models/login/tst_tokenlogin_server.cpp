// The external-token login against the stand-in conference server itself: the client's request, the server's
// encrypted answer and the engine login that follows, with the key and initialisation vector both sides share.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "serverprocess.h"
#include "support/logcapture.h"
#include "support/scenariofixture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using models::CZVSdkManager;

namespace {

// Signs in with external tokens against the server that ServerProcess starts, instead of scripted
// replies. One scenario text feeds both the engine and the server, so accounts and tokens agree,
// and app-config.ini gives the client the same key and vector. A data row sends one token and then
// checks the log line, the resulting status and the number of engine logins. A row that signs in
// also signs out again, because the rows share one engine and one manager.
const QByteArray kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "erin", "password": "Erin-Secret-21", "displayName": "Erin External", "userId": 41}],
  "meetings": [],
  "server": {"tokenLoginKey": "srv-token-key-16", "tokenLoginIv": "srv-token-iv-016",
             "externalTokens": [{"token": "erin-ext-1", "username": "erin"},
                                {"token": "erin-nopass", "username": "erin", "reply": "noPassword"}]}})";

zv::engine::IZVEngine *g_engine = nullptr;
zv::engine::IZVEngine *createAndKeep()
{
    // Kept for the test controls, which need the engine itself and not the manager.
    g_engine = createZVEngine();
    return g_engine;
}

} // namespace

class TstTokenLoginServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void signsInWithTheServersAnswer_data();
    void signsInWithTheServersAnswer();

private:
    CLoginManager *login() const { return CLoginManager::instance(); }
    QTemporaryDir m_dir;
    ServerProcess m_server;
};

void TstTokenLoginServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), kScenario).isEmpty());
    QVERIFY2(m_server.start(kScenario), qPrintable(m_server.errorText()));
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    // These values must stay identical to tokenLoginKey and tokenLoginIv in kScenario; with a
    // mismatch the client could not decrypt the answer and the "known token" row would fail.
    app.write("[Config]\nTokenLoginKey=srv-token-key-16\nTokenLoginIV=srv-token-iv-016\n");
    app.close();
    CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // Set before the manager is created, so that its engine comes from createAndKeep.
    CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    login()->initZVSdkManagerInstance();
    login()->initConnectionsOfZVSdkManagerRelated();
    login()->initSdk();
    QVERIFY(g_engine);
}

void TstTokenLoginServer::cleanupTestCase()
{
    // Pooled work has to end before the manager it may use is released, and the factory is reset
    // after that.
    QThreadPool::globalInstance()->waitForDone();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstTokenLoginServer::signsInWithTheServersAnswer_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("known token") << "erin-ext-1" << int(enums::LoggedIn) << "externalLogin";
    // The token is known, but its scenario entry asks for a reply without a password, so the
    // client gets a readable answer and stops before the engine.
    QTest::newRow("answer without password") << "erin-nopass" << int(enums::NotLogin) << "Empty username or password";
    QTest::newRow("unknown token") << "nobody-1" << int(enums::NotLogin) << "Failed:";
}

void TstTokenLoginServer::signsInWithTheServersAnswer()
{
    QFETCH(QString, token);
    QFETCH(int, status);
    QFETCH(QString, logLine);
    // Being local to the row, the capture holds this row's lines alone, so an earlier row cannot
    // satisfy the wait below.
    qv_test::LogCapture log;
    zvsdkTestControl(g_engine)->clearCalls();
    login()->loginByExternalToken("127.0.0.1", "http", m_server.httpPort(), token);
    QVERIFY(log.waitFor(logLine, 10000));
    // The log line can appear before the engine has finished, so the status is polled. NotLogin
    // already holds at the start, which is why the call count on the next line is needed to show
    // that no login was tried.
    QTRY_COMPARE(int(login()->getLoginStatus()), status);
    QCOMPARE(zvsdkTestControl(g_engine)->callCount("loginWithLocation"), status == enums::LoggedIn ? 1 : 0);
    if (status == enums::LoggedIn) {
        QCOMPARE(login()->getDisplayName(), QString("Erin External"));
        QCOMPARE(CUserConfigUtils::instance()->getLoginMode(), int(CLoginManager::External));
        login()->logout();
        QTRY_COMPARE(login()->getLoginStatus(), enums::NotLogin);
        // The logout thread may outlast the status change; the next row must not start beside it.
        QTRY_VERIFY(!login()->logoutThread());
    }
    // Neither the account's clear password nor the token may appear in the log, whether the row
    // succeeds or fails.
    QVERIFY(!log.contains("Erin-Secret-21"));
    QVERIFY(!log.contains(token));
}

QTEST_MAIN(TstTokenLoginServer)
#include "tst_tokenlogin_server.moc"
