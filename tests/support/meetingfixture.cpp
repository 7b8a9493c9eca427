/*
 * Brings the client from nothing to a signed-in or connected state for a test, and takes it down
 * again. signIn() writes the files, sets up the configuration singletons, installs the engine
 * factory and logs in; join() adds the call on top, and leave() undoes whatever was reached. The
 * engine pointer is kept in a static of this file, which the static accessors read, so it is
 * shared by all fixtures in the process.
 */
#include "support/meetingfixture.h"

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/scenariofixture.h"
#include "views/home/cmaindlgmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <cstring>

using namespace zv_app;

namespace qv_test {

namespace {

// Signing in and joining take a few engine round trips; a loaded machine may stretch them a lot.
constexpr int kWaitMs = 30000;

zv::engine::IZVEngine *s_engine = nullptr;

// The factory is passed as a plain function pointer and cannot capture a fixture, so the engine is
// noted in the static on its way to the caller.
zv::engine::IZVEngine *createAndKeep()
{
    s_engine = createZVEngine();
    return s_engine;
}

} // namespace

MeetingFixture::~MeetingFixture()
{
    if (m_started)
        leave();
}

QString MeetingFixture::join(const QString &folder, const MeetingSetup &setup)
{
    // When this succeeds but the call does not connect, the fixture stays started, so leave()
    // still has an engine to release.
    const QString failure = signIn(folder, setup);
    if (!failure.isEmpty())
        return failure;
    auto *call = models::CCallController::instance();
    call->joinConf(setup.meetingNumber, setup.displayName, QString(), 0, 1);
    // The wait runs the event loop, so queued engine events can be handled and move the status on.
    if (!QTest::qWaitFor([call] { return call->getCallStatus() == enums::Connected; }, kWaitMs))
        return QStringLiteral("meeting %1 not joined (status %2)").arg(setup.meetingNumber).arg(call->getCallStatus());
    return QString();
}

QString MeetingFixture::signIn(const QString &folder, const MeetingSetup &setup)
{
    if (m_started)
        return QStringLiteral("the fixture is already in a meeting");
    if (qv_test::installScenario(folder, setup.scenario).isEmpty())
        return QStringLiteral("cannot write the scenario into %1").arg(folder);
    QFile app(QDir(folder).filePath(QStringLiteral("app-config.ini")));
    // The extra lines follow directly, so they fall into the same group: "A=1\n" gives
    // "[Config]\nURLProtocol=zelvio\nA=1\n". A short write counts as a failure.
    const QByteArray config = "[Config]\nURLProtocol=zelvio\n" + setup.appConfig;
    if (!app.open(QIODevice::WriteOnly | QIODevice::Truncate) || app.write(config) != config.size())
        return QStringLiteral("cannot write %1").arg(app.fileName());
    // Closing flushes the text to disk before the configuration singleton is given the folder.
    app.close();
    helpers::CAppConfigUtils::initInstance(folder);
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    helpers::CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    if (setup.configure)
        setup.configure();

    // From here on something may be running that only leave() stops.
    m_started = true;
    // Remembered for leave(), which has to release the engines by the same route they were set up.
    m_windowManager = setup.windowManager;
    models::CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    auto *login = models::CLoginManager::instance();
    login->initZVSdkManagerInstance();
    login->initConnectionsOfZVSdkManagerRelated();
    login->initSdk();
    // Still null when the steps above never called the factory.
    if (!s_engine)
        return QStringLiteral("no engine was made");
    if (!login->login("127.0.0.1", setup.username, setup.password, false, false))
        return QStringLiteral("sign-in was refused at once");
    if (!QTest::qWaitFor([login] { return login->getLoginStatus() == enums::LoggedIn; }, kWaitMs))
        return QStringLiteral("not signed in (status %1)").arg(login->getLoginStatus());
    // Both branches make the window manager, as leave() will call it; only the first connects it
    // to the engine.
    if (m_windowManager && setup.windowManagerEvents)
        views::CMainDlgManager::instance()->initConnect();
    else if (m_windowManager)
        views::CMainDlgManager::instance();
    return QString();
}

QString MeetingFixture::leave()
{
    QString failure;
    if (m_started) {
        auto *call = models::CCallController::instance();
        // Also a call still joining or in the check-in room: a test may have stopped anywhere.
        const int status = call->getCallStatus();
        // Idle and Ended mean there is no call to leave, so waiting for Ended from Idle could only
        // time out.
        if (status != enums::Idle && status != enums::Ended) {
            call->leaveConf();
            if (!QTest::qWaitFor([call] { return call->getCallStatus() == enums::Ended; }, kWaitMs))
                failure = QStringLiteral("the meeting did not end (status %1)").arg(call->getCallStatus());
        }
        // Released even when leaving failed: nothing of the engine may outlive the test.
        if (m_windowManager)
            views::CMainDlgManager::instance()->releaseEngines();
        else if (models::CZVSdkManager::instance())
            models::CZVSdkManager::releaseInstance();
    }
    // Done even when nothing was started. A second leave() skips the block above, repeats these
    // resets and returns an empty string.
    models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
    s_engine = nullptr;
    m_started = false;
    return failure;
}

zv::engine::IZVEngine *MeetingFixture::engine()
{
    // Null until the factory has run, and again after leave().
    return s_engine;
}

zvsim::IZVControl *MeetingFixture::control()
{
    return zvsdkTestControl(s_engine);
}

void MeetingFixture::injectRemoteWhiteBoard(bool on)
{
    // Needs a live engine, since the control is obtained from the kept pointer. The flag is
    // captured by value, so the handler does not depend on this call's stack.
    control()->inject([on](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVContentInfo info;
        info.enabled = on;
        info.dir = 1;
        info.type = 3;
        info.status = on ? 2 : 0;
        std::strcpy(info.senderName, "Cara");
        info.senderDeviceId = 202;
        info.mode = 2;
        info.supportedMode = 3;
        h.onContent(info);
    });
}

} // namespace qv_test
