#pragma once

// A signed-in client in meeting 1001 of the stand-in conference engine, and a call control the tests script.

#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "support/meetingfixture.h"
#include "views/sharebar/isharingcallcontrol.h"

#include <QtTest>

namespace share_test {

// One meeting per process, as the engine factory allows; never destroyed at exit, where the application it
// would wait on is already gone (leaveMeeting is the tear-down).
inline qv_test::MeetingFixture &meeting()
{
    static auto *fixture = new qv_test::MeetingFixture;
    return *fixture;
}

inline zv::engine::IZVEngine *engine()
{
    return qv_test::MeetingFixture::engine();
}

inline zvsim::IZVControl *control()
{
    return qv_test::MeetingFixture::control();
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

// Signs in and joins meeting 1001; call from initTestCase with a folder that outlives the test. Returns what
// failed, or an empty string.
inline QString joinMeeting(const QString &folder)
{
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    setup.meetingNumber = QStringLiteral("1001");
    return meeting().join(folder, setup);
}

// Leaves the meeting and destroys the engine whatever joinMeeting reached; call from cleanupTestCase. Returns what
// failed, or an empty string.
inline QString leaveMeeting()
{
    return meeting().leave();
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
