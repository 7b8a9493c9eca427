#pragma once

// A signed-in client in meeting 1001 of the stand-in conference engine, and a call control the tests script.

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/share/isharingcallcontrol.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace share_test {

inline zv::engine::IZVEngine *&engine()
{
    static zv::engine::IZVEngine *e = nullptr;
    return e;
}

inline zv::engine::IZVEngine *createAndKeep()
{
    engine() = createZVEngine();
    return engine();
}

inline zvsim::IZVControl *control()
{
    return zvsdkTestControl(engine());
}

inline const char *scenario()
{
    return R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "1001", "host": "alice", "title": "Daily",
     "participants": [{"name": "P1", "deviceId": 11}]}]})";
}

// Signs in and joins meeting 1001; call from initTestCase with a folder that outlives the test.
inline bool joinMeeting(const QString &folder)
{
    QFile f(folder + QStringLiteral("/scenario.json"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(scenario());
    f.close();
    qputenv("ZVSIM_SCENARIO", f.fileName().toLocal8Bit());
    QFile app(folder + QStringLiteral("/app-config.ini"));
    if (!app.open(QIODevice::WriteOnly))
        return false;
    app.write("[Config]\nURLProtocol=zelvio\n");
    app.close();
    zv_app::helpers::CAppConfigUtils::initInstance(folder);
    zv_app::helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    zv_app::helpers::CUserConfigUtils::instance()->setServerInfo("127.0.0.1", 443, true);
    zv_app::models::CZVSdkManager::setEngineFactory(&createAndKeep, &deleteZVEngine);
    auto *login = zv_app::models::CLoginManager::instance();
    login->initZVSdkManagerInstance();
    login->initConnectionsOfZVSdkManagerRelated();
    login->initSdk();
    if (!engine() || !login->login("127.0.0.1", "alice", "Alice-Secret-7", false, false))
        return false;
    if (!QTest::qWaitFor([login] { return login->getLoginStatus() == enums::LoggedIn; }, 10000))
        return false;
    auto *call = zv_app::models::CCallController::instance();
    call->joinConf("1001", "Alice", QString(), 0, 1);
    return QTest::qWaitFor([call] { return call->getCallStatus() == enums::Connected; }, 10000);
}

// Leaves the meeting and destroys the engine; call from cleanupTestCase. An engine left running keeps delivering
// events from its own thread while the process's static objects are torn down at exit.
inline bool leaveMeeting()
{
    auto *call = zv_app::models::CCallController::instance();
    bool left = true;
    if (call->getCallStatus() == enums::Connected) {
        call->leaveConf();
        left = QTest::qWaitFor([call] { return call->getCallStatus() == enums::Ended; }, 10000);
    }
    if (zv_app::models::CZVSdkManager::instance())
        zv_app::models::CZVSdkManager::releaseInstance();
    zv_app::models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
    engine() = nullptr;
    return left;
}

// Names of the engine operations called since the last clearCalls(), in order, among those given.
inline QStringList callsAmong(const QStringList &names)
{
    QStringList out;
    for (const auto &record : control()->calls()) {
        const QString name = QString::fromStdString(record.name);
        if (names.contains(name))
            out << name;
    }
    return out;
}

class FakeCallControl : public zv_app::views::ISharingCallControl
{
public:
    int contentStreamStatus() const override { return status; }
    int contentSupportedMode() const override { return supportedMode; }
    bool whiteListRestricted() const override { return whiteList; }
    void stopCurrentContent(bool resetStatus) override { stops << resetStatus; }
    void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &source) override
    {
        stored = source;
        hasStored = true;
    }
    zv::engine::ZVContentSourceInfo contentSourceInfo() const override { return stored; }
    bool hasContentSourceInfo() const override { return hasStored; }
    int conferenceKind() const override { return kind; }
    bool isConferenceHoster() override { return host; }
    bool enableMic(bool enable) override
    {
        if (!refuseMic)
            mic = enable;
        return !refuseMic;
    }
    bool micEnabled() override { return mic; }
    bool enableCamera(bool enable) override
    {
        camera = enable;
        return true;
    }
    bool cameraEnabled() override { return camera; }

    int status = 0;
    int supportedMode = 3;
    bool whiteList = false;
    QList<bool> stops;
    zv::engine::ZVContentSourceInfo stored;
    bool hasStored = false;
    int kind = 0;
    bool host = true;
    bool mic = true;
    bool refuseMic = false;
    bool camera = false;
};

} // namespace share_test
