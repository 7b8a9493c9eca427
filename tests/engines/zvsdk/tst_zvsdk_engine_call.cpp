/*
 * Tests calls from the join to the end of the meeting. A request returns 0 when it is accepted and
 * its outcome follows as events, so the tests call waitIdle before they read the recorder.
 * waitIdle leaves the manual clock alone; timed steps come when advance moves it, in milliseconds.
 * The recorder gathers events from the sign-in on, so tests clear it where exact lists or counts
 * matter.
 */
#include "tst_zvsdk_engine.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <vector>

using namespace zv::engine;

// Calls: joining, the connected sequence, layout, scripted participants and meeting events.

void TstZvsdkEngine::joinOutcomes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("nameType");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("by number") << "1001" << 1 << ""
                               << "callConnected:1001";
    QTest::newRow("by alias") << "daily" << 2 << ""
                              << "callConnected:1001";
    QTest::newRow("alias given as number") << "daily" << 1 << ""
                                           << "callEnd:3:2005";
    QTest::newRow("unknown number") << "9999" << 1 << ""
                                    << "callEnd:3:2005";
    // 1003 is in the scenario, but a meeting that has not started ends the join just as an unknown
    // number does.
    QTest::newRow("not started") << "1003" << 1 << ""
                                 << "callEnd:3:2005";
    QTest::newRow("password missing") << "1002" << 1 << ""
                                      << "callEnd:3:2015";
    QTest::newRow("password wrong") << "1002" << 1 << "px"
                                    << "callEnd:3:2015";
    QTest::newRow("password right") << "1002" << 1 << "pw"
                                    << "callConnected:1002";
    QTest::newRow("layout before connection") << "1005" << 1 << ""
                                              << "callConnected:1005";
}

void TstZvsdkEngine::joinOutcomes()
{
    QFETCH(QString, name);
    QFETCH(int, nameType);
    QFETCH(QString, password);
    QFETCH(QString, outcome);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 4); // not logged in
    QVERIFY(loginAlice());
    m_rec->clear();
    // The join is accepted with 0 even in the rows that fail: number and password are judged later
    // and the verdict comes by event.
    QCOMPARE(
        m_engine->joinConference(name.toUtf8().constData(), nameType, "Me", nullptr, password.toUtf8().constData(), 0),
        0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    const bool connected = outcome.startsWith(QLatin1String("callConnected"));
    QCOMPARE(m_rec->count("callConnected"), connected ? 1 : 0);
    QCOMPARE(m_rec->count("callEnd"), connected ? 0 : 1);
    QVERIFY(std::find(ev.begin(), ev.end(), outcome.toStdString()) != ev.end());
    if (outcome == "callEnd:3:2005")
        QCOMPARE(ev.front(), std::string("error:3:joinConference:2005")); // the error, then the end
    if (outcome == "callEnd:3:2015")
        QCOMPARE(ev.size(), size_t(1)); // only the end: the client prompts for the password
    if (name == "1005") {
        // 1005 sends its layout ahead of the connection. One event stands between the two, and its
        // kind is left open here.
        QCOMPARE(ev.at(0), std::string("layout:2:1"));
        QCOMPARE(ev.at(2), outcome.toStdString());
    }
    if (connected) {
        QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 4); // one call at a time
        QCOMPARE(m_engine->leaveConference(), 0);
        QVERIFY(m_ctl->waitIdle());
        QCOMPARE(m_rec->events().back(), std::string("callEnd:0:0"));
    }
    // Holds on both paths: a connected row has just left, and a failed join leaves no call behind.
    QCOMPARE(m_engine->leaveConference(), 4);
}

void TstZvsdkEngine::joinSequenceOrder()
{
    QVERIFY(loginAlice());
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    // The whole list is compared, so an extra, missing or swapped event fails. The 7 is the six
    // participants of 1001 plus the user who joined; the layout has one site fewer. No remaining
    // time is told, as 30 minutes are left.
    const std::vector<std::string> expected{
        "callConnected:1001", "hosterInfo:1",  "conferenceInfo",
        "sharingInfo:Daily",  "content:0:0:3", "participantInfo:7:0",
        "participant:7",      "siteNameStyle", "whiteList",
        "locked:0",           "chatOptions",   "watermark",
        "layout:2:6",         "page:1/1",      "chatInfo:ws://127.0.0.1:9601/chat",
    };
    QCOMPARE(m_rec->events(), expected);
    QVERIFY(m_engine->isConferenceHoster());
    // The host ends the meeting for all: the end indication, then the end.
    m_rec->clear();
    QCOMPARE(m_engine->terminateConference(), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"endIndication:0", "callEnd:0:0"}));
}

void TstZvsdkEngine::meetingLinksNameTheServer_data()
{
    QTest::addColumn<bool>("guest");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("origin");
    // The rows cover how the origin is built: an IPv6 address gets brackets, and a port is kept
    // unless it is the scheme's default, so https on 443 drops it while http on 8080 keeps it.
    QTest::newRow("guest, http on its own port") << true << false << "127.0.0.1" << 18080 << "http://127.0.0.1:18080";
    QTest::newRow("guest, https on IPv6") << true << true << "::1" << 8443 << "https://[::1]:8443";
    QTest::newRow("signed in, http on 8080") << false << false << "127.0.0.1" << 8080 << "http://127.0.0.1:8080";
    QTest::newRow("signed in, https default port") << false << true << "localhost" << 443 << "https://localhost";
}

void TstZvsdkEngine::meetingLinksNameTheServer()
{
    QFETCH(bool, guest);
    QFETCH(bool, secure);
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, origin);
    // The configured location is another server: the links name the one the meeting was reached through.
    QCOMPARE(m_engine->setLocation("192.0.2.1", 9), 0);
    QCOMPARE(m_engine->enableSecure(secure), 0);
    const QByteArray host = server.toUtf8();
    if (guest) {
        // A guest names the server in the join itself; a signed-in user's join takes it from the
        // sign-in.
        QCOMPARE(
            m_engine->joinConferenceWithLocation(host.constData(), unsigned(port), "1006", 1, "Guest", nullptr, ""), 0);
    } else {
        QCOMPARE(m_engine->loginWithLocation(host.constData(), unsigned(port), "alice", transport("a-Pass-1").c_str()),
                 0);
        QVERIFY(m_ctl->waitIdle());
        QCOMPARE(m_engine->joinConference("1006", 1, "Me", nullptr, "", 0), 0);
    }
    QVERIFY(m_ctl->waitIdle());
    ZVConferenceSharingInfo info;
    QCOMPARE(m_engine->getConferenceSharingInfo(info), 0);
    // 1006 is a webinar, so its app link goes to the webinar page and reservedText6 carries the
    // panelist link, while the web link stays a plain join.
    QCOMPARE(QString(info.appJoinUrl.value), origin + "/webinar/1006");
    QCOMPARE(QString(info.reservedText6), origin + "/webinar/1006/panelist");
    QCOMPARE(QString(info.webJoinUrls.value), origin + "/join/1006");
}

void TstZvsdkEngine::remainingTimeToldAsTheEndNears()
{
    QVERIFY(loginAlice());
    const int64_t minute = 60000;
    // Thirty minutes to run: nothing at the join, the time left once fifteen minutes remain.
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    // After 899999 ms the time left is still one millisecond over 15 minutes, so no notice may
    // come; the next step reaches the mark.
    QVERIFY(m_ctl->advance(15 * minute - 1));
    QCOMPARE(m_rec->count("remain:"), 0);
    QVERIFY(m_ctl->advance(1));
    // count also matches the start of an event's text, so this line takes in notices of any length
    // and the next one those of 15 minutes.
    QCOMPARE(m_rec->count("remain:"), 1);
    QCOMPARE(m_rec->count("remain:15"), 1);
    // An extension is told at once and moves the next notice on with the end.
    QCOMPARE(m_engine->prolongConference(30), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("remain:45"), 1);
    // 15 minutes left plus 30 make 45, so the next notice is due 30 minutes on. The total of 2 is
    // the first notice and the 45.
    QVERIFY(m_ctl->advance(30 * minute - 1));
    QCOMPARE(m_rec->count("remain:"), 2);
    QVERIFY(m_ctl->advance(1));
    QCOMPARE(m_rec->count("remain:15"), 2);
    // A step of the meeting tells a new end at once, and its notice follows.
    QVERIFY(m_ctl->script(std::string(), "remainMinutes", "20"));
    // The same advance delivers the step that sets 20 minutes and then runs five of them off, down
    // to the 15-minute mark.
    QVERIFY(m_ctl->advance(5 * minute));
    QCOMPARE(m_rec->count("remain:20"), 1);
    QCOMPARE(m_rec->count("remain:15"), 3);
    // After the call nothing more is told of it.
    QCOMPARE(m_engine->prolongConference(30), 0);
    QCOMPARE(m_engine->leaveConference(), 0);
    // The extension left 45 minutes, so a notice that outlived the call would fall due 30 minutes
    // on, well inside this hour.
    QVERIFY(m_ctl->advance(60 * minute));
    QCOMPARE(m_rec->count("remain:15"), 3);

    // Ten minutes left at the join: told with the connection, right after the lock state.
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("1007", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    const auto locked = std::find(ev.begin(), ev.end(), std::string("locked:0"));
    QVERIFY(locked != ev.end() && locked + 1 != ev.end());
    QCOMPARE(*(locked + 1), std::string("remain:10"));
    QCOMPARE(m_rec->count("remain:"), 1);
    QVERIFY(m_ctl->advance(60 * minute));
    // 1007 was joined below the 15-minute mark, so no further notice falls due, even with the
    // clock run past the meeting's end.
    QCOMPARE(m_rec->count("remain:"), 1);
}

void TstZvsdkEngine::waitingRoomThenAdmitted()
{
    QVERIFY(loginAlice());
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("1004", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("waitQueue:3"), 1);
    QCOMPARE(m_rec->count("callConnected"), 0);
    // Admission hangs on the clock, so waitIdle alone left the user in the queue; 2000 ms are
    // enough to be let in.
    QVERIFY(m_ctl->advance(2000));
    QCOMPARE(m_rec->count("callConnected"), 1);
    QCOMPARE(m_engine->terminateConference(), 4); // not the host
}

void TstZvsdkEngine::layoutPagesAndPins()
{
    QVERIFY(loginAlice());
    const int gallery[] = {101, 201, 401, 604, 901};
    QCOMPARE(m_engine->setLayoutCapacity(1, gallery, 5), 0);
    QCOMPARE(m_engine->setLayoutCapacity(1, nullptr, 2), 3);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    ZVLayoutRequest request;
    request.mode = 1;
    request.max_type = 401;
    request.page = 1;
    // Sent straight after the join was accepted, with no wait between, so the request must hold
    // even if the call is still connecting.
    QCOMPARE(m_engine->setLayout(request), 0);
    QVERIFY(m_ctl->waitIdle());
    ZVLayoutIndication layout = m_rec->lastLayout();
    QCOMPARE(layout.mode, 1);
    QCOMPARE(layout.type, 401);
    // Type 401 gives four sites to a page, so the six others split into 11 to 14 and 15 to 16.
    QCOMPARE(layout.sites_size, 4);
    QCOMPARE(layout.sites[0].device_id, uint64_t(11));
    for (int i = 0; i < layout.sites_size; ++i)
        QVERIFY(!layout.sites[i].is_local);
    QCOMPARE(m_rec->lastPage().pages_number, 2);
    QCOMPARE(m_rec->lastPage().next_page_number, 2);

    QCOMPARE(m_engine->setPage(2), 0);
    QVERIFY(m_ctl->waitIdle());
    layout = m_rec->lastLayout();
    QCOMPARE(layout.sites_size, 2);
    // Two participants are left for page 2, and the type drops from 401 to 201 to fit them.
    QCOMPARE(layout.type, 201);
    QCOMPARE(layout.sites[0].device_id, uint64_t(15));
    ZVPageInfo page;
    QCOMPARE(m_engine->getPageInfo(page), 0);
    QCOMPARE(page.current_page, 2);
    QCOMPARE(page.prev_page_number, 1);
    QCOMPARE(m_engine->setPage(0), 3);

    // A pin brings the participant to the first site, here from page 2 to page 1.
    QCOMPARE(m_engine->setPage(1), 0);
    ZVPageSetting pin;
    pin.type = 1;
    pin.deviceIds[0] = 16;
    QCOMPARE(m_engine->setPageSetting(pin), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->lastLayout().sites[0].device_id, uint64_t(16));
    // The speaker layout the client asks for is marked as its own choice.
    request.mode = 2;
    request.max_type = 0;
    QCOMPARE(m_engine->setLayout(request), 0);
    QVERIFY(m_ctl->waitIdle());
    layout = m_rec->lastLayout();
    QCOMPARE(layout.mode, 2);
    QCOMPARE(layout.setting_mode, 2);
    QCOMPARE(layout.sites[0].device_id, uint64_t(11)); // the new mode ended the pin
    // The host imposes a layout.
    QVERIFY(m_ctl->imposeLayout(1, 401));
    QVERIFY(m_ctl->waitIdle());
    // With mode_settable false, the client is told that the layout is no longer its own to choose.
    QVERIFY(!m_rec->lastLayout().mode_settable);
    QCOMPARE(m_rec->lastLayout().type, 401);
}

void TstZvsdkEngine::scriptedParticipants()
{
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    m_rec->clear();
    QVERIFY(m_ctl->advance(1000)); // P1 speaks by the scenario
    QCOMPARE(m_rec->count("speaker:P1:0"), 1);
    QVERIFY(m_ctl->script("P2", "mute"));
    QVERIFY(m_ctl->script("P3", "rename", "Third"));
    QVERIFY(m_ctl->script("P4", "raiseHand"));
    // The delays bring Late in at 500 ms and take P5 out at 600, so the head count goes 7, 8, 7,
    // and one advance of 600 covers both.
    QVERIFY(m_ctl->script("Late", "join", {}, 500, 99));
    QVERIFY(m_ctl->script("P5", "leave", {}, 600));
    // A step for a name that is absent is still accepted, unlike one sent once the meeting has
    // ended.
    QVERIFY(m_ctl->script("Nobody", "mute"));
    QVERIFY(m_ctl->advance(600));
    const std::vector<std::string> ev = m_rec->events();
    QCOMPARE(m_rec->count("site:P2:muted"), 1);
    QCOMPARE(m_rec->count("site:Third:open"), 1);
    QCOMPARE(m_rec->count("participantInfo:7:1"), 2); // the hand, then the leave (the hand stays up)
    QCOMPARE(m_rec->count("participantInfo:8:1"), 1); // the newcomer
    QCOMPARE(m_rec->count("participant:8"), 1);
    QCOMPARE(m_rec->count("participant:7"), 2); // the hand, then the leave
    // Six others, plus Late, less P5.
    QCOMPARE(m_rec->lastLayout().sites_size, 6);

    // Host actions on the meeting: extend, chat options to everyone, then the host ends it.
    QCOMPARE(m_engine->prolongConference(30), 0);
    ZVConfChatOptions chat;
    chat.range = 4;
    QCOMPARE(m_engine->setInConfChatOptions(chat), 0);
    QVERIFY(m_ctl->endByHost());
    QVERIFY(m_ctl->waitIdle());
    // 30 minutes added to 30, less the 1600 ms run so far, leave 59 minutes 58.4 seconds, which is
    // told as 60.
    QCOMPARE(m_rec->count("remain:60"), 1);
    QCOMPARE(m_rec->count("chatOptions"), 1);
    QCOMPARE(m_rec->events().back(), std::string("error:3:onCallEnd:100"));
    QCOMPARE(m_rec->lastCallEnd().err.code, 100);
    QVERIFY(!m_ctl->script("P2", "unmute")); // no meeting
}

void TstZvsdkEngine::personToPersonCalls()
{
    QVERIFY(loginAlice());
    m_rec->clear();
    // Calling a user nobody knows: the end, then the error.
    QCOMPARE(m_engine->joinConference("nobody", 1, "", nullptr, "", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    // The order is the reverse of a failed join to a meeting, where the error comes before the
    // end.
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"callEnd:3:4051", "error:3:onCallEnd:4051"}));
    // Calling bob: connected as a person-to-person call, then bob answers.
    m_rec->clear();
    QCOMPARE(m_engine->joinConference("bob", 1, "", nullptr, "", 1), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->lastConnected().svcCallType, 1);
    QCOMPARE(m_rec->count("peerConnected"), 0);
    QVERIFY(m_ctl->advance(1000));
    QCOMPARE(m_rec->count("peerConnected:1"), 1);
    QCOMPARE(m_engine->leaveConference(), 0);
    QVERIFY(m_ctl->waitIdle());

    // An incoming call rings, is cancelled, rings again and is answered.
    m_rec->clear();
    QVERIFY(m_ctl->incoming("1002", true));
    // The third argument cancels the ringing, which is recorded with a final 2 in place of the 1.
    QVERIFY(m_ctl->incoming("1002", true, true));
    QVERIFY(m_ctl->incoming("1002", true));
    // The scenario has no meeting 0000, so the call is refused and adds nothing to the list below.
    QVERIFY(!m_ctl->incoming("0000", true));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(),
             (std::vector<std::string>{"incoming:1002:1:1", "incoming:1002:1:2", "incoming:1002:1:1"}));
    QCOMPARE(m_engine->joinConference("1002", 1, "", nullptr, "pw", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    // Gives an event's place in the list, or the list's size when it is absent. A missing
    // callConnected therefore fails the first check. A missing peerConnected would pass it, since
    // its place is then past the end, and is caught by the second.
    auto at = [&ev](const std::string &e) { return std::find(ev.begin(), ev.end(), e) - ev.begin(); };
    QVERIFY(at("callConnected:1002") < at("peerConnected:1"));
    QVERIFY(at("peerConnected:1") < long(ev.size()));
}

void TstZvsdkEngine::meetingExtras()
{
    // Asked before the sign-in, but its event is looked for after the join; the recorder is not
    // cleared in between.
    QCOMPARE(m_engine->getServerListEx("127.0.0.1", 443, 0), 0);
    QCOMPARE(m_engine->sendContent(), 4); // not in a call
    // Set ahead of the call, yet it governs the levels counted there: 1000 ms at one every 200
    // make 5 of each kind.
    QCOMPARE(m_engine->enableAudioVolumeIndication(false, 200), 0);
    QVERIFY(loginAlice());
    const QString avatar = m_dir.filePath("me.jpg");
    QCOMPARE(m_engine->downloadUserImage(avatar.toUtf8().constData()), 0);
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->count("serverList:1:127.0.0.1"), 1);
    QCOMPARE(m_rec->count("imageDownloaded:" + avatar.toStdString()), 1);
    m_rec->clear();

    QVERIFY(m_ctl->advance(1000)); // levels every 200 ms, ours and the room's
    QCOMPARE(m_rec->count("audioLevel:local"), 5);
    QCOMPARE(m_rec->count("audioLevel:remote"), 5);
    QCOMPARE(m_rec->count("audioLevel:out"), 0);
    m_rec->clear();

    // What the meeting itself does.
    QVERIFY(m_ctl->script("", "recording", "1"));
    QVERIFY(m_ctl->script("", "overlay", "Welcome"));
    QVERIFY(m_ctl->script("", "checkIn", "chk-1"));
    QVERIFY(m_ctl->script("", "vote", "vote-1"));
    QVERIFY(m_ctl->script("", "warn", "3"));
    QVERIFY(m_ctl->script("", "commonInfo", "confListChanged"));
    // The text is mode and type, and the delay of 10 ms puts the layout after the six steps above.
    QVERIFY(m_ctl->script("", "layout", "1:201", 10));
    QVERIFY(m_ctl->advance(10));
    const std::vector<std::string> expected{"recording:1", "overlay:Welcome", "checkIn:chk-1",
                                            "vote:vote-1", "warn:3",          "commonInfo:confListChanged"};
    std::vector<std::string> ev = m_rec->events();
    QVERIFY(ev.size() >= expected.size());
    // Only the first six events are compared, since more may follow from the layout. The size
    // check before this keeps the range inside the list.
    QCOMPARE(std::vector<std::string>(ev.begin(), ev.begin() + long(expected.size())), expected);
    QVERIFY(!m_rec->lastLayout().mode_settable);
    QCOMPARE(m_rec->lastLayout().type, 201);

    // Sending content, a whiteboard, and stopping.
    m_rec->clear();
    QCOMPARE(m_engine->sendContent(), 0);
    QCOMPARE(m_engine->pauseContent(), 0);
    QCOMPARE(m_engine->stopContent(), 0);
    QCOMPARE(m_engine->stopContent(), 4);
    QCOMPARE(m_engine->pauseContent(), 4);
    QVERIFY(m_engine->sendWhiteBoard(1) != 0);
    QCOMPARE(m_engine->sendWhiteBoard(2), 0);
    QVERIFY(m_ctl->waitIdle());
    // The exact list also shows that the three refused calls left no event, and that a whiteboard
    // is told as content as well as by its own event.
    QCOMPARE(m_rec->events(),
             (std::vector<std::string>{"content:1:1:3", "content:0:0:3", "content:1:4:3", "whiteBoard:2"}));

    QFile jpeg(avatar);
    QVERIFY(jpeg.open(QIODevice::ReadOnly));
    QVERIFY(jpeg.read(2) == QByteArray("\xFF\xD8", 2));
}

void TstZvsdkEngine::captionsTransferAndRelogin()
{
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->waitIdle());
    m_rec->clear();
    QVERIFY(m_ctl->script("", "remoteCaption", "good morning all"));
    // The caption grows a word at a time: three words make two interim texts and then the full
    // one, all within 600 ms.
    QVERIFY(m_ctl->advance(600));
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"interim:good:remote", "interim:good morning:remote",
                                                        "caption:good morning all:remote"}));
    m_rec->clear();
    QVERIFY(m_ctl->script("", "hostMute"));
    QVERIFY(m_ctl->script("", "speakingWhileMuted"));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"micMuted:101", "speakingWhileMuted"}));
    QVERIFY(!m_engine->micEnabled());

    // The peer's picture: the engine's text stays readable after the event, as the client reads it later.
    QVERIFY(m_ctl->script("", "peerImage", "file:///tmp/peer.png"));
    QVERIFY(m_ctl->waitIdle());
    // Keeps the pointer, not a copy of the text, so the second picture would show through below if
    // it reused the first one's memory.
    const char *url = m_rec->lastPeerUrl();
    QVERIFY(url);
    QVERIFY(m_ctl->script("", "peerImage", "file:///tmp/other.png"));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(QString(url), QStringLiteral("file:///tmp/peer.png"));

    // The meeting moves to another one: transferring, ready, then connected to the new meeting.
    m_rec->clear();
    // 1002 demands a password in an ordinary join, but the transfer brings the user in without
    // one.
    QVERIFY(m_ctl->script("", "transfer", "1002"));
    QVERIFY(m_ctl->waitIdle());
    const std::vector<std::string> ev = m_rec->events();
    QVERIFY(ev.size() > 3);
    // Only the start of the list is fixed; the events that follow a connection come after it.
    QCOMPARE(std::vector<std::string>(ev.begin(), ev.begin() + 3),
             (std::vector<std::string>{"transfer:0:1002", "transfer:1:1002", "callConnected:1002"}));
    // P1 was due to speak at 1000 ms and 600 have passed, so 2000 more would reach that step if it
    // still ran.
    QVERIFY(m_ctl->advance(2000)); // the old meeting's script is over: nobody speaks
    QCOMPARE(m_rec->count("speaker:"), 0);

    // Signed in elsewhere: the relogin demand.
    m_rec->clear();
    QVERIFY(m_ctl->script("", "relogin", "Desk-2"));
    QVERIFY(m_ctl->waitIdle());
    QCOMPARE(m_rec->events(), std::vector<std::string>{"error:0:logout:18"});
    // The message of this error is JSON that carries the device name given to the step and a
    // reason code.
    const QJsonObject why = QJsonDocument::fromJson(m_rec->lastError().msg).object();
    QCOMPARE(why.value("deviceName").toString(), QStringLiteral("Desk-2"));
    QCOMPARE(why.value("reasonCode").toInt(), 22);
}
