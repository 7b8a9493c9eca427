// The engine manager goes away while a login entry's request is still inside the engine: the request has to leave
// the engine (and the manager) before either is deleted, and an entry called after the release is refused.
#include "../engine/bridge/recordingenginebase.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <functional>
#include <mutex>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using models::CZVSdkManager;

namespace {

// An engine whose network requests wait at a gate the test opens. A request let through lingers a while in the
// engine unless the engine is deleted first, so that a manager deleted without waiting for it finds it still
// inside; the engine object itself is kept until the test ends, so that such a fault is reported, not crashed on.
class GatedEngine final : public qv_test::RecordingEngineBase
{
public:
    int getVerificationCode(const char *, unsigned int, const char *, char *) override { return hold(); }
    int loginWithLocation(const char *, unsigned int, const char *, const char *) override { return hold(); }
    int loginWithPhoneNumber(const char *, unsigned int, const char *, const char *, const char *) override
    {
        return hold();
    }
    int loginWithSession(const char *, unsigned int, const char *, const char *) override { return hold(); }
    int loginWithThirdParty(const char *, unsigned int, const char *, const char *, const char *) override
    {
        return hold();
    }
    int logout() override { return hold(); }

    void open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bOpen = true;
        m_changed.notify_all();
    }
    // Called by the manager's deletion: how many requests were still inside at that moment.
    int markDeleted()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bDeleted = true;
        m_bOpen = true;
        m_changed.notify_all();
        return m_iInside;
    }
    bool waitEntered()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_iEntered > 0; });
    }
    bool idle()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_iInside == 0;
    }

private:
    int hold()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_iInside;
        ++m_iEntered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_bOpen; });
        // Gives a manager that does not wait every chance to be deleted while this request is still here.
        m_changed.wait_for(lock, std::chrono::milliseconds(300), [this] { return m_bDeleted; });
        --m_iInside;
        m_changed.notify_all();
        return 0;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_bOpen = false;
    bool m_bDeleted = false;
    int m_iInside = 0;
    int m_iEntered = 0;
};

GatedEngine *g_engine = nullptr;
QList<GatedEngine *> g_released;
int g_insideAtDeletion = -1;

zv::engine::IZVEngine *createEngine()
{
    g_engine = new GatedEngine();
    return g_engine;
}

void deleteEngine(zv::engine::IZVEngine *engine)
{
    auto *gated = static_cast<GatedEngine *>(engine);
    g_insideAtDeletion = gated->markDeleted();
    g_released << gated;
    if (gated == g_engine)
        g_engine = nullptr;
}

using Entry = std::function<void(CLoginManager *)>;

} // namespace

Q_DECLARE_METATYPE(Entry)

class TstLoginRelease : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void releaseWaitsForTheRequestInTheEngine_data();
    void releaseWaitsForTheRequestInTheEngine();

private:
    CLoginManager *login() const { return CLoginManager::instance(); }
};

void TstLoginRelease::initTestCase()
{
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
}

void TstLoginRelease::init()
{
    login()->setLoginStatus(enums::NotLogin);
    g_insideAtDeletion = -1;
    CZVSdkManager::initInstance();
    QVERIFY(g_engine);
}

void TstLoginRelease::cleanup()
{
    if (g_engine)
        g_engine->open();
    CZVSdkManager::releaseInstance();
    // A request that returns hands its outcome back queued; let it arrive before the next row.
    QTRY_VERIFY(!login()->logoutThread());
    QCoreApplication::processEvents();
}

void TstLoginRelease::cleanupTestCase()
{
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    for (GatedEngine *engine : qAsConst(g_released)) {
        QTRY_VERIFY(engine->idle());
        delete engine;
    }
    g_released.clear();
}

void TstLoginRelease::releaseWaitsForTheRequestInTheEngine_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::newRow("account login") << Entry([](CLoginManager *m) {
        QVERIFY(m->login(QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("pw"), false, false));
    });
    QTest::newRow("account token") << Entry([](CLoginManager *m) {
        QVERIFY(m->loginByAccountToken(QStringLiteral("127.0.0.1"), QStringLiteral("https"), 443,
                                       QStringLiteral("alice"), QStringLiteral("token")));
    });
    QTest::newRow("provider login") << Entry([](CLoginManager *m) { QVERIFY(m->loginByVarnok(QStringLiteral("c"))); });
    QTest::newRow("phone login") << Entry([](CLoginManager *m) {
        QVERIFY(m->loginPhoneNumber(QStringLiteral("13800000000"), QStringLiteral("123456")));
    });
    QTest::newRow("verification code") << Entry(
        [](CLoginManager *m) { m->loginGetVerificationCode(QStringLiteral("13800000000")); });
    QTest::newRow("logout") << Entry([](CLoginManager *m) {
        m->setLoginStatus(enums::LoggedIn);
        m->logout();
        QVERIFY(m->logoutThread());
    });
}

void TstLoginRelease::releaseWaitsForTheRequestInTheEngine()
{
    QFETCH(Entry, entry);
    GatedEngine *engine = g_engine;
    // The gate opens as the release begins (this slot comes first): whoever still has a request inside must now
    // wait for it.
    connect(
        CZVSdkManager::instance(), &CZVSdkManager::sigAboutToRelease, this, [engine] { engine->open(); },
        Qt::DirectConnection);
    entry(login());
    QVERIFY(engine->waitEntered());

    CZVSdkManager::releaseInstance();
    QCOMPARE(g_insideAtDeletion, 0);
    QVERIFY(engine->idle());

    // Without a manager a new request is refused at its entry.
    login()->setLoginStatus(enums::NotLogin);
    QVERIFY(!login()->login(QStringLiteral("127.0.0.1"), QStringLiteral("alice"), QStringLiteral("pw"), false, false));
    QVERIFY(!login()->loginByVarnok(QStringLiteral("c")));
}

QTEST_MAIN(TstLoginRelease)
#include "tst_loginrelease.moc"
