// The call controller's own rules, driven through its slots without an engine: what entering each status
// does, the content-stream table, the server's common info, face detection results, the waiting-room
// background and the peer picture's address check.
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "support/logcapture.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;

// Calls the controller's slots directly and watches its signals with spies. The controller and the
// user configuration are single shared objects, so each test relies on init() for a known start
// and sets up whatever else it needs itself.
class TstCallEvents : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Qt Test finds a table by its name: the slot with the suffix _data fills the rows for the
    // slot without it.
    void enteringAStatus_data();
    void enteringAStatus();
    void repeatedStatusEmitsAgain();
    void historyKeepsFiveMeetingsNotCalls();
    void contentStreamTable_data();
    void contentStreamTable();
    void senderNameChangeWhileReceiving();
    void commonInfo_data();
    void commonInfo();
    void faceDetectionResults();
    void waitingRoomBackgroundAndRemainingMinutes();
    void joinIndicationOutsideItsStatusesIsDropped();
    void peerPictureOnlyOverHttp_data();
    void peerPictureOnlyOverHttp();

private:
    CCallController *call() const { return CCallController::instance(); }
    static zv::engine::ZVContentInfo content(bool enabled, int dir, int type, int status, const char *sender);
    // Passed to the configuration as its directory. Nothing is written into it here, so these
    // tests run without an app-config.ini.
    QTemporaryDir m_dir;
};

void TstCallEvents::initTestCase()
{
    QVERIFY(m_dir.isValid());
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
}

// Runs before every test function and every table row, not just once per table.
void TstCallEvents::init()
{
    // Entering Idle also clears the call type, the participant number and the vote id, as
    // enteringAStatus checks for status 0.
    call()->setCallStatus(enums::Idle);
    call()->setContentStreamStatus(0, QByteArray(), 0);
}

// Covers the status numbers 0 to 11 and states for each whether the call counts as running and
// whether its details are wiped.
void TstCallEvents::enteringAStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("resets");
    for (int s = 0; s <= 11; ++s) {
        // The two facts are separate: 0 and 8 are not running and wipe the details, while 10 is
        // not running but keeps them.
        const bool running = (s >= 1 && s <= 7) || s == 9 || s == 11;
        QTest::addRow("status %d", s) << s << running << (s == 0 || s == 8);
    }
}

void TstCallEvents::enteringAStatus()
{
    QFETCH(int, status);
    QFETCH(bool, running);
    QFETCH(bool, resets);
    // Gives the type, the participant number and the vote id values that differ from their reset
    // state, so that both a wipe and its absence can be seen.
    call()->setConfNumber("4242");
    call()->setCallType(2);
    call()->slotOnParticipant(7);
    call()->slotOnVoteInvitation("vote-1");
    // The spies are created after the preparation, so that signals from init() and the setters
    // above are not counted.
    QSignalSpy faceCheck(call(), &CCallController::sigOnAttendenceFaceCheckIn);
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    // In the row for status 0 the controller is already Idle, and the one signal expected below
    // must still come.
    call()->setCallStatus(enums::CallStatus(status));
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(statuses.at(0).at(0).value<enums::CallStatus>(), enums::CallStatus(status));
    QCOMPARE(CUserConfigUtils::instance()->getIsConfRunning(), running);
    // The running id is the conference number while the call runs and empty otherwise; it must
    // change together with the running flag.
    QCOMPARE(CUserConfigUtils::instance()->getRunningConfId(), running ? QStringLiteral("4242") : QString());
    QCOMPARE(call()->getCallType(), resets ? 0 : 2);
    QCOMPARE(call()->getParticipantNumber().isEmpty(), resets);
    QCOMPARE(call()->getVoteId().isEmpty(), resets);
    // A wipe also ends a face check: one signal carrying false. The other statuses must send none.
    QCOMPARE(faceCheck.count(), resets ? 1 : 0);
    if (resets)
        QCOMPARE(faceCheck.at(0).at(0).toBool(), false);
}

// Setting the same status twice is not filtered out, so receivers of the signal must cope with
// repeats.
void TstCallEvents::repeatedStatusEmitsAgain()
{
    QSignalSpy statuses(call(), &CCallController::sigCallStatusChanged);
    call()->setCallStatus(enums::Connected);
    call()->setCallStatus(enums::Connected);
    QCOMPARE(statuses.count(), 2);
    // The second call moves Connected into the previous status too, so the Idle from before the
    // first call is gone.
    QCOMPARE(call()->getPreCallStatus(), enums::Connected);
}

// Entering Joining records the current number, newest first, with at most five entries and no
// duplicates.
void TstCallEvents::historyKeepsFiveMeetingsNotCalls()
{
    // Empties the stored list first, so that entries from earlier tests cannot take up places.
    CUserConfigUtils::instance()->setConferenceIds({});
    for (const char *number : {"1", "2", "3", "4", "5", "6", "3"}) {
        call()->setConfNumber(number);
        call()->setCallStatus(enums::Joining);
    }
    QList<QString> numbers;
    for (const auto &entry : CUserConfigUtils::instance()->getConferenceIds())
        numbers << entry.first;
    // After 1 to 5 the list is 5 4 3 2 1. Adding 6 pushes out 1, and the repeated 3 moves to the
    // front, which leaves 3 6 5 4 2.
    QCOMPARE(numbers, (QList<QString>{"3", "6", "5", "4", "2"}));
    // A blank number and a person-to-person call stay out of it.
    call()->setConfNumber("  ");
    call()->setCallStatus(enums::Joining);
    call()->setConfNumber("777");
    call()->setCallType(1);
    call()->setCallStatus(enums::Calling);
    // One check covers both attempts, since a new entry would have gone to the front. value(0)
    // gives a default pair for an empty list, so the comparison fails instead of asserting.
    QCOMPARE(CUserConfigUtils::instance()->getConferenceIds().value(0).first, QStringLiteral("3"));
}

// Builds a content event from the parts that the tests vary. The device id 9 and the supported
// mode 3 are fixed, and contentStreamTable expects that 3 back.
zv::engine::ZVContentInfo TstCallEvents::content(bool enabled, int dir, int type, int status, const char *sender)
{
    zv::engine::ZVContentInfo info;
    info.enabled = enabled;
    info.dir = dir;
    info.type = type;
    info.status = status;
    // qstrncpy cuts a name that is too long and still ends it with a null character.
    qstrncpy(info.senderName, sender, sizeof info.senderName);
    info.senderDeviceId = 9;
    info.supportedMode = 3;
    return info;
}

// Direction 0 sends, 1 and 2 receive; type 2 is a screen and 3 a whiteboard. Receiving gives
// status 1 or 2, sending 3 or 4, and an expected -1 means that the status stays as it was.
void TstCallEvents::contentStreamTable_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("dir");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("expected");
    QTest::newRow("sending a screen") << true << 0 << 2 << 0 << 3;
    QTest::newRow("sending a whiteboard") << true << 0 << 3 << 0 << 4;
    QTest::newRow("receiving a screen") << true << 1 << 2 << 0 << 1;
    QTest::newRow("receiving a whiteboard") << true << 2 << 3 << 0 << 2;
    QTest::newRow("other type") << true << 1 << 5 << 0 << -1;
    QTest::newRow("status 3 ignored") << true << 1 << 2 << 3 << -1;
    // The enabled flag is looked at before the status: a disabled event resets to 0 although
    // status 3 would otherwise make it ignored.
    QTest::newRow("disabled wins over status 3") << false << 1 << 2 << 3 << 0;
}

void TstCallEvents::contentStreamTable()
{
    QFETCH(bool, enabled);
    QFETCH(int, dir);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(int, expected);
    // Start from a receiving status, so that a reset to 0 is a change too.
    call()->setContentStreamStatus(2, "Someone", 5);
    QSignalSpy changes(call(), &CCallController::sigContentStreamStatusChanged);
    call()->slotOnContent(content(enabled, dir, type, status, "Ann"));
    // The test starts at 2, so a row that expects 2 looks like an ignored event: the status is
    // checked but no signal is demanded.
    if (expected < 0 || expected == 2) {
        QCOMPARE(call()->getContentStreamStatus(), 2);
    } else {
        QCOMPARE(changes.count(), 1);
        const auto info = changes.at(0).at(0).value<structs::CContentStreamInfo>();
        QCOMPARE(info.getPreviousStatus(), 2);
        QCOMPARE(info.getCurrentStatus(), expected);
    }
    // Expected in every row, including those whose event leaves the stream status alone.
    QCOMPARE(call()->getContentSupportedMode(), 3);
}

// The first event starts receiving from Ann before the spies exist. Changing to Bob sends one name
// signal, repeating Bob sends none, and the stream status does not change at all.
void TstCallEvents::senderNameChangeWhileReceiving()
{
    call()->slotOnContent(content(true, 1, 2, 0, "Ann"));
    QSignalSpy names(call(), &CCallController::sigContentSenderNameChanged);
    QSignalSpy changes(call(), &CCallController::sigContentStreamStatusChanged);
    call()->slotOnContent(content(true, 1, 2, 0, "Bob"));
    call()->slotOnContent(content(true, 1, 2, 0, "Bob"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.at(0).at(0).toString(), QStringLiteral("Bob"));
    QCOMPARE(changes.count(), 0);
}

// An empty log column means that the row makes no demand on the log.
void TstCallEvents::commonInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listChanged");
    QTest::addColumn<int>("faceSign"); // -1 no signal, 0 false, 1 true
    QTest::addColumn<QString>("log");
    // The marker counts wherever it stands in the text and ends the handling: the type asks for a
    // face check, yet no such signal is expected.
    QTest::newRow("list changed inside json")
        << R"({"type":"start_face_sign","x":"confListChanged"})" << 1 << -1 << "confListChanged";
    QTest::newRow("not json") << "hello" << 0 << -1 << "Failed to parse info json";
    // The type only has to contain the word, so extra letters and blanks around it do no harm. The
    // notification is itself JSON text inside a string.
    QTest::newRow("start with letters around")
        << R"({"type":" xstart_face_signy ","notification":"{}"})" << 0 << 1 << "";
    // A notification that cannot be parsed is logged but does not hold back the start signal.
    QTest::newRow("start with a broken task")
        << R"({"type":"start_face_sign","notification":"{"})" << 0 << 1 << "Failed to parse notification info json";
    QTest::newRow("stop") << R"({"type":"stop_face_sign"})" << 0 << 0 << "";
    QTest::newRow("other type") << R"({"type":"other"})" << 0 << -1 << "";
}

void TstCallEvents::commonInfo()
{
    QFETCH(QString, text);
    QFETCH(int, listChanged);
    QFETCH(int, faceSign);
    QFETCH(QString, log);
    qv_test::LogCapture capture;
    QSignalSpy lists(call(), &CCallController::sigOnConfListChanged);
    QSignalSpy faces(call(), &CCallController::sigOnAttendenceFaceCheckIn);
    zv::engine::ZVCommonInfo info;
    // The temporary from toUtf8() lives until the end of this statement, which is long enough for
    // the copy.
    qstrncpy(info.info, text.toUtf8().constData(), sizeof info.info);
    call()->slotOnCommonInfo(info);
    QCOMPARE(lists.count(), listChanged);
    QCOMPARE(faces.count(), faceSign < 0 ? 0 : 1);
    if (faceSign >= 0)
        QCOMPARE(faces.at(0).at(0).toBool(), faceSign == 1);
    if (!log.isEmpty())
        QVERIFY(capture.contains(log));
}

// Detection data counts only after a task was announced, so the same bytes are sent before and
// after the start message.
void TstCallEvents::faceDetectionResults()
{
    // The list has three entries: a full one, one without a user id and a bare number. The number
    // gives no record, so two are expected.
    const char *data = R"({"code":"0","total":2,"user_list":[{"name":" Ann ","userId":"7","left":1,"top":2,)"
                       R"("width":3,"height":4},{"name":"NoId","left":5},3]})";
    // No task announced: the event empties the list.
    call()->slotFaceDetectData(data, 0);
    QVERIFY(call()->getFaceDetectResults().isEmpty());
    zv::engine::ZVCommonInfo start;
    // The raw string keeps the backslashes for the JSON parser, which turns the notification into
    // an object with the name " Task ". The blanks around it are trimmed.
    qstrncpy(start.info, R"({"type":"start_face_sign","notification":"{\"name\":\" Task \"}"})", sizeof start.info);
    call()->slotOnCommonInfo(start);
    QCOMPARE(call()->getFaceSignInfo().name, QStringLiteral("Task"));
    call()->slotFaceDetectData(data, 0);
    const QList<models::CFaceDetectInfo> faces = call()->getFaceDetectResults();
    QCOMPARE(faces.size(), 2);
    QCOMPARE(faces.at(0).name, QStringLiteral("Ann"));
    QCOMPARE(faces.at(0).height, 4);
    // A face without a user id is the default record.
    QCOMPARE(faces.at(1).userId, QStringLiteral("-1"));
    // The whole entry is replaced and not just its id: the name NoId and the left value 5 are gone
    // as well.
    QCOMPARE(faces.at(1).name, QString());
    QCOMPARE(faces.at(1).left, 0);
    call()->slotFaceCheckInDeivceList("{\"devices\":[]}", 0);
    QCOMPARE(call()->getCheckListData(), QByteArray("{\"devices\":[]}"));
}

// Four background calls give three signals, so exactly one call is held back; the total alone does
// not tell which.
void TstCallEvents::waitingRoomBackgroundAndRemainingMinutes()
{
    QSignalSpy backgrounds(call(), &CCallController::sigOnWaitingRoomBackgrounds);
    call()->slotWaitingRoomBackgrounds("", "");
    call()->slotWaitingRoomBackgrounds("", "");
    call()->slotWaitingRoomBackgrounds("a.jpg", "");
    call()->slotWaitingRoomBackgrounds("a.jpg", "");
    QCOMPARE(backgrounds.count(), 3);
    QSignalSpy minutes(call(), &CCallController::sigConferenceRemainMinutes);
    call()->slotConferenceRemainMinutes(0);
    QCOMPARE(call()->getRemainMinutes(), 0);
    call()->slotConferenceRemainMinutes(5);
    // Two calls, with 0 and 5 minutes, give one signal.
    QCOMPARE(minutes.count(), 1);
}

// An indication that does not fit the current status is logged and dropped. Action 1 is tried
// while Connected, then action 2, the cancel, while Idle.
void TstCallEvents::joinIndicationOutsideItsStatusesIsDropped()
{
    call()->setCallStatus(enums::Connected);
    qv_test::LogCapture capture;
    zv::engine::ZVCallInfo info;
    info.svcCallAction = 1;
    call()->slotOnJoinConferenceIndication(info);
    QCOMPARE(call()->getCallStatus(), enums::Connected);
    QVERIFY(capture.contains("Received JoinConferenceIndication, but CallStatus is invalid:"));
    // A cancel outside the ringing statuses changes nothing either.
    call()->setCallStatus(enums::Idle);
    info.svcCallAction = 2;
    call()->slotOnJoinConferenceIndication(info);
    QVERIFY(capture.contains("Recevied ZV_SVC_INCOMING_CALL_CANCEL, but CallStatus is:"));
}

// Each row uses a scheme other than http or https, among them local files and built-in resources.
void TstCallEvents::peerPictureOnlyOverHttp_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("qrc") << "qrc:/resources/images/logo_about.svg";
    QTest::newRow("data") << "data:image/png;base64,AAAA";
}

void TstCallEvents::peerPictureOnlyOverHttp()
{
    QFETCH(QString, url);
    const QString path = CUserConfigUtils::instance()->getP2PHeadImagePath();
    // Puts an old picture at the target path, so that its removal can be seen.
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("old");
    // Closed before the call because Windows does not delete a file that is still open here.
    stale.close();
    QSignalSpy finished(call(), &CCallController::signal_downloadFinished);
    call()->setP2pImage(url);
    // Cleared, the old picture removed, and nothing fetched.
    QCOMPARE(finished.count(), 2);
    QVERIFY(call()->getP2pImgPath().isEmpty());
    QVERIFY(!QFile::exists(path));
    // Runs the event loop for 100 ms, so that a download started in spite of the scheme could
    // finish and raise the count above 2.
    QTest::qWait(100);
    QCOMPARE(finished.count(), 2);
}

// The QCoreApplication made here supplies the event loop for the wait above and the program path
// used in initTestCase.
QTEST_GUILESS_MAIN(TstCallEvents)
#include "tst_callevents.moc"
