#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zv::engine {
class IZVEngine;
}
namespace zvsim {
class IZVControl;
}

namespace qv_test {

// What differs between the tests that sit in a meeting of the stand-in conference engine.
struct MeetingSetup
{
    QByteArray scenario;  // the world (see installScenario)
    QByteArray appConfig; // lines added to the [Config] group of app-config.ini
    QString meetingNumber;
    QString username = QStringLiteral("alice");
    QString password = QStringLiteral("Alice-Secret-7");
    QString displayName = QStringLiteral("Alice");
    // Runs once the configuration singletons exist and before the engine is made: user settings and overrides.
    std::function<void()> configure;
    // The window manager takes the engine's frames and events (initConnect after sign-in) and releases the engines
    // with the messaging session; without it only the engine manager is released.
    bool windowManager = false;
    // With windowManager: false leaves the window manager only made, without the engine's frames and events, for a
    // test of the meeting window's own behaviour.
    bool windowManagerEvents = true;
};

// A client signed in and in a meeting, the way initTestCase needs it, and the way back in cleanupTestCase.
// The engine factory is a plain function, so there is one engine per process: one fixture at a time.
class MeetingFixture
{
public:
    MeetingFixture() = default;
    MeetingFixture(const MeetingFixture &) = delete;
    MeetingFixture &operator=(const MeetingFixture &) = delete;
    // A tear-down the test did not reach still runs: an engine left running delivers events from its own thread
    // into statics that are being destroyed at exit.
    ~MeetingFixture();

    // Writes the scenario and the app config into folder (which must outlive the test), signs in and joins.
    // Returns what failed, or an empty string once the call is connected.
    QString join(const QString &folder, const MeetingSetup &setup);

    // As join, but stops once signed in (setup.meetingNumber is not used): for a test that joins by itself. leave()
    // still ends a meeting the test left connected.
    QString signIn(const QString &folder, const MeetingSetup &setup);

    // Leaves the meeting, releases the engines and resets the engine factory, whatever join reached; safe to call
    // again. Returns what failed (the engines are released all the same), or an empty string.
    QString leave();

    static zv::engine::IZVEngine *engine();
    static zvsim::IZVControl *control();
    // A remote whiteboard as the engine reports it: on (status 2, from "Cara") or off.
    static void injectRemoteWhiteBoard(bool on);

private:
    bool m_started = false;
    bool m_windowManager = false;
};

} // namespace qv_test
