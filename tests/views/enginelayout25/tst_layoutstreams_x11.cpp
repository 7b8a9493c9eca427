// The self-rendered layout manager's reactions to the meeting beyond placing people, in meetings of the stand-in
// conference engine on an X server: the subtitle line the engine writes in the font it is given, received content
// and a received whiteboard in the layout and in a window of its own, this client's share and its stop (also when
// the engine refuses to stop), the engine's notices as prompts with their texts, the unmute and check-in boxes,
// and audio-only mode both ways.
#include "../base/alerttesthelpers.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/annotation/cremotedisplaydlg.h"
#include "views/annotation/whiteboard.h"
#include "views/base/cuienvironment.h"
#include "views/cards/caudiomodewidget.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/overlays/csubtitlesetup.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QLabel>
#include <QMutex>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::AlertDlg;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;

namespace {

// Content takes several seconds to start in a sanitizer build.
constexpr int kContentWaitMs = 30000;

// Meeting 2501 is hosted by alice, the one account here, while 2502 is a webinar of another host,
// which she enters as an attendee. The tests refer to these numbers and to the names Ben and Cara,
// so a change here must be made there too.
const char *kScenario = R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [
    {"number": "2501", "host": "alice", "title": "Design review",
     "participants": [{"name": "Ben", "deviceId": 201}, {"name": "Cara", "deviceId": 202}]},
    {"number": "2502", "host": "someone", "title": "Town hall", "webinar": true,
     "participants": [{"name": "Speaker", "deviceId": 211}]}]})";

// The label is found by object name. If the dialog has no such label the result is an empty
// string, which then fails the text comparison of the caller.
QString alertText(AlertDlg *dlg)
{
    auto *label = dlg->findChild<QLabel *>(QStringLiteral("m_alertContent"));
    return label ? label->text() : QString();
}

// A dialog without a title label is taken to show its title in the window frame.
QString alertTitle(AlertDlg *dlg)
{
    auto *label = dlg->findChild<QLabel *>(QStringLiteral("m_title"));
    return label ? label->text() : dlg->windowTitle();
}

// As a QStringList the arguments can be read with value(n), which gives an empty string when a
// call had fewer of them, where indexing would be out of range.
QStringList callArgs(const zvsim::CallRecord &call)
{
    QStringList args;
    for (const std::string &a : call.args)
        args << QString::fromStdString(a);
    return args;
}

} // namespace

// The slots share one sign-in and run in the order declared, in the meeting that initTestCase()
// joins; the last two leave it and join anew. Engine events enter through control(): script() for
// scenario actions, inject() for hand-made events, failNext() for a refusal. Results are read from
// manager(), call() and the engine's call log. A slot must therefore stop the shares and restore
// the settings it changed, or the next one starts from the wrong state.
class TstLayoutStreamsX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void subtitleIsWrittenInTheFirstFontTheEngineTakes();
    void receivedContentTakesTheLayoutAndGives();
    void receivedWhiteBoardShowsOverTheLayout();
    void shareRefusedByTheEngineIsToldAndChangesNothing();
    void localShareStopsOnlyWhenTheEngineStops();
    void noticesShowTheirPrompts_data();
    void noticesShowTheirPrompts();
    void networkWarningsWaitForTheSetting();
    void recordingAndLiveMarks();
    void unmuteBoxOpensOnceAndTurnsTheMicOn();
    void noMicrophoneBoxMutesFirst();
    void checkInBoxAnswersWithTheId();
    void audioModeBothWays();
    void separateContentWindowIsMadeWhenContentStarts();
    void webinarRoleChangesPromptAndAsk();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    // Looked up on each use, because a new meeting may bring another manager. It is null without a
    // background window or when that window's layout manager is of another type; join() succeeds
    // only when it is not null.
    CLayoutManageDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutManageDlg *>(dlg->layoutManager()) : nullptr;
    }
    bool join(const QString &number);
    bool leave();
    // The latest local camera picture the engine delivered (BGRA), copied as it passes.
    QImage latestLocalPicture();
    void shot(const QString &name);

    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
    // Guards m_localPicture, which the frame handler writes on the thread that emits the frame and
    // the tests read on their own.
    QMutex m_frameLock;
    QImage m_localPicture;
};

// Waits stage by stage, as each needs the one before: the call connected, the background window
// visible, then the manager visible with at least one site placed. A stage that does not arrive
// within 30 seconds gives false.
bool TstLayoutStreamsX11::join(const QString &number)
{
    call()->joinConf(number, QStringLiteral("Alice"), QString(), 0, 1);
    if (!QTest::qWaitFor([this]() { return call()->getCallStatus() == enums::Connected; }, 30000))
        return false;
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    if (!dlg || !QTest::qWaitFor([dlg]() { return dlg->isVisible(); }, 30000))
        return false;
    // Filling the screen gives the layout the same room in each meeting, whatever size the window
    // opened with.
    dlg->setGeometry(dlg->screen()->geometry());
    return manager() && QTest::qWaitFor([this]() { return manager()->isVisible(); }, 30000) &&
           QTest::qWaitFor([this]() { return manager()->layoutIndication().sites_size > 0; }, 30000);
}

// Returns once the call reports that it has ended, so a join() can follow directly.
bool TstLayoutStreamsX11::leave()
{
    call()->leaveConf();
    return QTest::qWaitFor([this]() { return call()->getCallStatus() == enums::Ended; }, 30000);
}

// The returned QImage shares its data with the member but stays as it is when the next frame
// replaces the member, so a test can keep it as a reference.
QImage TstLayoutStreamsX11::latestLocalPicture()
{
    QMutexLocker lock(&m_frameLock);
    return m_localPicture;
}

void TstLayoutStreamsX11::shot(const QString &name)
{
    // To look at the windows: QV_SHOTS=<folder>.
    const QString folder = qEnvironmentVariable("QV_SHOTS");
    if (folder.isEmpty())
        return;
    // Gives the windows time to paint before the grab. Runs without QV_SHOTS have returned above
    // and do not pay for the wait.
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void TstLayoutStreamsX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The program's folder holds the subtitle fonts: the first name is no font here, the second is Debian's.
    const QDir fonts(m_dir.filePath("program"));
    QVERIFY(QDir().mkpath(fonts.path()));
    const QStringList files = views::CSubtitleSetup::fontFiles(fonts.path());
    // The name at index 0 is the one tried first. A file that exists but holds no font makes the
    // engine refuse it, which forces the step to the next name.
    QFile broken(files.at(0));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a font");
    broken.close();
    QString serif;
    // The first of these files that exists wins; once serif is set the later names are skipped.
    for (const char *name : {"NotoSerifCJK-SemiBold.ttc", "NotoSerifCJK-Bold.ttc", "NotoSerifCJK-Regular.ttc"}) {
        const QString path = QStringLiteral("/usr/share/fonts/opentype/noto/") + QLatin1String(name);
        if (serif.isEmpty() && QFile::exists(path))
            serif = path;
    }
    QVERIFY2(!serif.isEmpty(), "fonts-noto-cjk is not installed");
    QVERIFY(QFile::link(serif, files.at(1)));

    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = kScenario;
    setup.appConfig = "EnableWaterMark4LocalVideo=true\n";
    // The folder is captured by value, because the function is stored in the setup and run later.
    setup.configure = [fonts] {
        // Keeps received content inside the layout until
        // separateContentWindowIsMadeWhenContentStarts() turns the setting on for its own meeting.
        CUserConfigUtils::instance()->setOpenNewWinInContentStream(false);
        CUserConfigUtils::m_qstrAppPath = fonts.path();
    };
    setup.windowManager = true;
    // signIn() reports a failure as text, so an empty string means success and a failing
    // comparison prints the reason.
    QCOMPARE(m_meeting.signIn(m_dir.path(), setup), QString());
    // The local camera pictures, copied during the hand-over like the software renderer does.
    connect(
        views::CMainDlgManager::instance(), &views::CMainDlgManager::sigDeliverFrame, this,
        [this](zv::engine::ZVFrame frame) {
            // The direct connection runs this during the emit, while the frame's memory can still
            // be read. Remote pictures, other pixel formats and frames without data are left out.
            if (frame.isRemote || frame.pixFmt != zv::engine::ZV_PIX_FMT_BGRA32 || !frame.data)
                return;
            // A QImage built on foreign memory does not own it, so copy() has to make a deep copy
            // before the handler returns. Four bytes per pixel give the line length of width * 4.
            const QImage picture =
                QImage(frame.data, frame.size.width, frame.size.height, frame.size.width * 4, QImage::Format_RGB32)
                    .copy();
            // Locked after the copying, so a reader waits for one assignment and not for a whole
            // picture.
            QMutexLocker lock(&m_frameLock);
            m_localPicture = picture;
        },
        Qt::DirectConnection);
    QVERIFY(join(QStringLiteral("2501")));
}

void TstLayoutStreamsX11::cleanupTestCase()
{
    // The result is compared last, because a failing QCOMPARE returns at once and would skip the
    // deletion of the window.
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    QCOMPARE(left, QString());
}

void TstLayoutStreamsX11::subtitleIsWrittenInTheFirstFontTheEngineTakes()
{
    // The engine refused the file that is no font and took the next one.
    const std::vector<zvsim::CallRecord> calls = control()->calls("setSubtitle");
    // One refused call and one accepted. A third would mean that the search went on after a
    // success.
    QCOMPARE(calls.size(), size_t(2));
    const QStringList files = views::CSubtitleSetup::fontFiles(CUserConfigUtils::m_qstrAppPath);
    // Argument 1 of the recorded call is the subtitle text and argument 2 the font file.
    QCOMPARE(callArgs(calls[0]).value(2), files.at(0));
    QCOMPARE(callArgs(calls[1]).value(1), QStringLiteral("In the video with Alice"));
    QCOMPARE(callArgs(calls[1]).value(2), files.at(1));

    // The line is in the local pictures: switched off, the band where it stands changes in many pixels.
    QTRY_VERIFY(!latestLocalPicture().isNull());
    // The reference has to be taken while the line is still on; the later pictures are measured
    // against it.
    const QImage with = latestLocalPicture();
    zv::engine::ZVSubtitle off;
    off.enable = false;
    QVERIFY(CZVSdkManager::instance()->setSubtitle(off));
    // Pictures already on their way may still carry the line; a later one is drawn without it, and the band
    // where it stood then differs from the picture with the line in many pixels.
    const int h = with.height(), w = with.width();
    // For a picture of 1280 by 720 the band starts at x = 64 and y = 720 - 120 - 40 = 560, and is
    // 640 wide and 40 high.
    const QRect band(w / 20, h - h / 6 - h / 18, w / 2, h / 18);
    const auto changedInBand = [&](const QImage &without) {
        // Pictures of different sizes cannot be compared pixel by pixel. The -1 stays below the
        // threshold, so the wait goes on with the next picture.
        if (without.size() != with.size())
            return -1;
        int changed = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            // Counts a pixel when its grey value moved by more than 80 of 255, so slight
            // differences between two camera pictures do not add up.
            for (int x = band.left(); x <= band.right(); ++x)
                changed += qAbs(qGray(with.pixel(x, y)) - qGray(without.pixel(x, y))) > 80;
        }
        return changed;
    };
    // The picture is fetched anew at each try, so one that still carries the line merely fails
    // that try.
    QTRY_VERIFY_WITH_TIMEOUT(changedInBand(latestLocalPicture()) > 150, 10000);

    // The build puts the fonts beside the programs under the names asked for: the engine takes the first.
    const QString own = QCoreApplication::applicationDirPath();
    QCOMPARE(views::CSubtitleSetup::apply(QStringLiteral("Alice"), own), views::CSubtitleSetup::fontFiles(own).at(0));
    // Puts the subtitle back to the fonts of the program's folder, as it was when this test began.
    views::CSubtitleSetup::apply(QStringLiteral("Alice"), CUserConfigUtils::m_qstrAppPath);
}

void TstLayoutStreamsX11::receivedContentTakesTheLayoutAndGives()
{
    QVERIFY(control()->script("Ben", "share"));
    // Across these tests this status is 1 for received content, 2 for a received whiteboard, 3 for
    // this client's own share and 0 when nothing is shared.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 1, kContentWaitMs);
    // The tests look for content under key 601 of the renderer's map: it has to appear with the
    // share, carry the sharer's name, and go again with the unshare.
    QTRY_VERIFY(manager()->renderDlg()->indexToVideoInfoMap().contains(601));
    const enums::LayoutModeType mode = manager()->layoutMode();
    QVERIFY2(mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_CONTENT_ONLY_MODE,
             qPrintable(QString::number(mode)));
    QCOMPARE(manager()->renderDlg()->indexToVideoInfoMap().value(601).name(), QStringLiteral("Ben"));
    // The engine sends four people at 360 lines while content takes the room.
    QTRY_VERIFY(!control()->calls("setRecvVideoCapacity").empty());
    // The last request counts, since earlier ones may belong to the layout before the content
    // came.
    QCOMPARE(callArgs(control()->calls("setRecvVideoCapacity").back()).value(0), QStringLiteral("4"));
    shot(QStringLiteral("content-in-layout"));

    QVERIFY(control()->script("Ben", "unshare"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    QTRY_VERIFY(!manager()->renderDlg()->indexToVideoInfoMap().contains(601));
    // Which layout for people returns is left open, so three modes pass. What matters is that no
    // content mode stays behind.
    QTRY_VERIFY(manager()->layoutMode() == enums::TRADITIONAL_SPEAKER_MODE ||
                manager()->layoutMode() == enums::NEW_SPEAKER_MODE || manager()->layoutMode() == enums::GALLERY_MODE);
    // With the setting off, no separate content window may have been made along the way.
    QVERIFY(!manager()->remoteContentDisplayDlg());
}

void TstLayoutStreamsX11::receivedWhiteBoardShowsOverTheLayout()
{
    qv_test::MeetingFixture::injectRemoteWhiteBoard(true);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 2, kContentWaitMs);
    QTRY_VERIFY(manager()->whiteBoardDlgForLayout() && manager()->whiteBoardDlgForLayout()->isVisible());
    views::WhiteBoardDlg *board = manager()->whiteBoardDlgForLayout();
    // The board belongs to someone else's whiteboard, so it must not be marked as one this client
    // sends.
    QVERIFY(!board->getIsSendWhiteBoard());
    // It lies inside the manager's area, over the whiteboard's cell.
    const QRect area(manager()->mapToGlobal(QPoint(0, 0)), manager()->size());
    // Both rectangles are in screen coordinates, so the check holds whether the board is a child
    // of the manager or a window of its own.
    QTRY_VERIFY(area.contains(QRect(board->mapToGlobal(QPoint(0, 0)), board->size())));
    shot(QStringLiteral("whiteboard-in-layout"));

    qv_test::MeetingFixture::injectRemoteWhiteBoard(false);
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    // The pointer from above is used again, so the test counts on the board being hidden and not
    // destroyed when the whiteboard ends.
    QTRY_VERIFY(!board->isVisible());
}

void TstLayoutStreamsX11::shareRefusedByTheEngineIsToldAndChangesNothing()
{
    // The engine's status 3 refuses this client's share, with or without the stream flag set.
    for (const bool enabled : {true, false}) {
        // A known prompt goes in first. Otherwise the second round could pass on the refusal text
        // left by the first.
        manager()->createPromptWidget(QStringLiteral("-"), 100, true);
        control()->inject([enabled](zv::engine::IZVEventHandler &h) {
            zv::engine::ZVContentInfo info;
            info.enabled = enabled;
            info.dir = 0;
            info.type = 2;
            info.status = 3;
            std::strcpy(info.senderName, "Alice");
            h.onContent(info);
        });
        // The text is a lookup key for tr(), so its spelling must match the prompt's source letter
        // for letter.
        QTRY_COMPARE(manager()->lastPrompt(),
                     CLayoutManageDlg::tr("The request for sending conent is denied due to lack of permission."));
        // A refusal must leave no trace of a share: no status, no drawing overlay and no change to
        // the layout for local content.
        QCOMPARE(call()->getContentStreamStatus(), 0);
        QVERIFY(!manager()->screenDrawingDlg());
        QVERIFY(manager()->layoutMode() != enums::LOCAL_CONTENT_MODE);
    }
}

void TstLayoutStreamsX11::localShareStopsOnlyWhenTheEngineStops()
{
    zv::engine::ZVContentSourceInfo screen;
    screen.clear();
    screen.type = 0;
    // The source is chosen beforehand, because sendContent() takes no argument that could name it.
    QVERIFY(CZVSdkManager::instance()->setLocalContentSource(screen));
    manager()->createPromptWidget(QStringLiteral("-"), 100, true);
    QVERIFY(CZVSdkManager::instance()->sendContent());
    // The engine's report of the started share makes the call controller's state "sending content".
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 3, kContentWaitMs);
    QCOMPARE(call()->getContentStreamInfo().getSenderName(), QByteArray("Alice"));
    QTRY_VERIFY(manager()->screenDrawingDlg() && manager()->screenDrawingDlg()->isVisible());
    // A QPointer turns null when the overlay is deleted, which is how the end of this test sees
    // that it has gone.
    QPointer<views::CbackgroundWidget> overlay = manager()->screenDrawingDlg();
    QVERIFY(manager()->screenCanvas());
    QCOMPARE(overlay->geometry(), QGuiApplication::screens().at(0)->geometry());
    QTRY_COMPARE(manager()->layoutMode(), enums::LOCAL_CONTENT_MODE);
    // A share that started is no refusal.
    QVERIFY(manager()->lastPrompt() !=
            CLayoutManageDlg::tr("The request for sending conent is denied due to lack of permission."));
    // The see-through board lies under the overlay as a window of its own, in the background the user picks.
    WhiteBoard *board = manager()->screenCanvas();
    QVERIFY(board->isWindow());
    QVERIFY(board->isVisible());
    QCOMPARE(board->geometry(), overlay->geometry());
    // A background picked on the overlay ends up in the board's style sheet. slotOnMouse() brings
    // back an alpha of 0, so the screen shows through again.
    overlay->c_changeDrawBg(QStringLiteral("rgb(0,0,0,255)"));
    QVERIFY(board->background()->styleSheet().contains(QStringLiteral("rgb(0,0,0,255)")));
    overlay->slotOnMouse();
    QVERIFY(board->background()->styleSheet().contains(QStringLiteral("rgb(255,255,255,0)")));
    shot(QStringLiteral("sharing-overlay"));

    // The engine refuses to stop: the share goes on, the overlay stays, and the user is told.
    control()->failNext("stopContent", -1);
    control()->clearCalls();
    // On the same thread invokeMethod() emits the signal before it returns, so the refusal is
    // checked without waiting.
    QVERIFY(QMetaObject::invokeMethod(overlay, "sigClose"));
    QCOMPARE(control()->callCount("stopContent"), 1);
    QCOMPARE(call()->getContentStreamStatus(), 3);
    QVERIFY(overlay && overlay->isVisible());
    QCOMPARE(manager()->screenDrawingDlg(), overlay.data());
    QCOMPARE(manager()->lastPrompt(),
             CLayoutManageDlg::tr("Sharing could not be stopped. Your screen may still be shared."));

    // The second time it stops: the overlay and canvas go, the state follows, the window handed back.
    QVERIFY(QMetaObject::invokeMethod(overlay, "sigClose"));
    // A share that really ends is reported back by the engine, so this side has to be waited for,
    // unlike the refusal above.
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    QTRY_VERIFY(!overlay);
    QVERIFY(!manager()->screenDrawingDlg());
    QVERIFY(!manager()->screenCanvas());
    // The log was cleared before the first attempt, so the two calls are the refused one and the
    // one that worked.
    QCOMPARE(control()->callCount("stopContent"), 2);
    QVERIFY(control()->callCount("setLocalContentWindow") >= 1);
    QTRY_VERIFY(manager()->layoutMode() != enums::LOCAL_CONTENT_MODE);
}

void TstLayoutStreamsX11::noticesShowTheirPrompts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("expected");
    // kind: 0 warning (value the code), 1 device (value the type, name empty: none), 2 video muted, 3 speaking.
    const QString mic = QStringLiteral("USB Mic");
    QTest::newRow("not allowed to unmute") << 0 << 5 << QString() << QString() << "Not allowed to unmute.";
    QTest::newRow("slow computer") << 0 << 11 << QString() << QString()
                                   << "The computer is in poor performance now, will impact your meeting experience.";
    QTest::newRow("microphone broken") << 0 << 12 << QString() << QString() << "The microphone is not working.";
    QTest::newRow("loudspeaker broken") << 0 << 13 << QString() << QString() << "The loudspeaker is not working.";
    QTest::newRow("camera broken") << 0 << 14 << QString() << QString() << "The camera is not working.";
    // In the device rows type 0 is the microphone, 1 the speaker and 2 the camera. When the name
    // is a system default, the prompt must show the description instead, so "System Default
    // Microphone" with "USB Mic" reads "USB Mic".
    QTest::newRow("microphone") << 1 << 0 << mic << QString() << "Current microphone: USB Mic";
    QTest::newRow("default microphone by its real name")
        << 1 << 0 << "System Default Microphone" << mic << "Current microphone: USB Mic";
    QTest::newRow("default speaker by its real name") << 1 << 1 << "System Default Speaker"
                                                      << "Desk Speaker"
                                                      << "Current speaker: Desk Speaker";
    QTest::newRow("camera") << 1 << 2 << "Front 中文" << QString() << "Current camera: Front 中文";
    // An empty name makes noticesShowTheirPrompts() send a device id of -1, which must read as no
    // device of that type.
    QTest::newRow("no microphone") << 1 << 0 << QString() << QString() << "No microphone device available.";
    QTest::newRow("no speaker") << 1 << 1 << QString() << QString() << "No speaker device available.";
    QTest::newRow("no camera") << 1 << 2 << QString() << QString() << "No camera device available.";
    // For kind 2 the value goes straight to onVideoMutedShow(), where 1 means stopped and 0
    // enabled.
    QTest::newRow("video stopped") << 2 << 1 << QString() << QString() << "Video is stopped.";
    QTest::newRow("video enabled") << 2 << 0 << QString() << QString() << "Video is enabled.";
}

void TstLayoutStreamsX11::noticesShowTheirPrompts()
{
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(QString, expected);
    // Two neighbouring rows expect "Current microphone: USB Mic". Without this reset the second
    // would pass on the prompt the first one left.
    manager()->createPromptWidget(QStringLiteral("-"), 100, true);
    QCOMPARE(manager()->lastPrompt(), QStringLiteral("-"));
    // The engine's structures hold plain char arrays, so the texts travel as UTF-8; the camera row
    // has Chinese characters to show that they survive.
    const QByteArray n = name.toUtf8(), d = desc.toUtf8();
    // The values are captured by copy, so the event does not depend on this function's variables
    // when it is delivered.
    control()->inject([=](zv::engine::IZVEventHandler &h) {
        if (kind == 0) {
            zv::engine::ZVWarn warn;
            warn.code = value;
            h.onWarn(warn);
        } else if (kind == 1) {
            zv::engine::ZVDevice device;
            device.id = n.isEmpty() ? -1 : 7;
            device.type = static_cast<zv::engine::ZV_DEVICE_TYPE>(value);
            // The limit of one less than the array leaves room for the closing zero.
            std::strncpy(device.name, n.constData(), sizeof device.name - 1);
            std::strncpy(device.desc, d.constData(), sizeof device.desc - 1);
            h.onCurrentDeviceChanged(device);
        } else {
            h.onVideoMutedShow(value);
        }
    });
    // The expected text is passed through tr() as a key, so the comparison also holds when a
    // translation is loaded.
    QTRY_COMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr(qPrintable(expected)));
}

void TstLayoutStreamsX11::networkWarningsWaitForTheSetting()
{
    // Left at its default the setting keeps network notices and the speaking-while-muted notice quiet.
    manager()->createPromptWidget(QStringLiteral("-"), 100, true);
    for (int code = 0; code <= 3; ++code)
        QVERIFY(control()->script(std::string(), "warn", std::to_string(code)));
    QVERIFY(control()->script(std::string(), "speakingWhileMuted"));
    QVERIFY(control()->script(std::string(), "warn", "7"));
    // Silence cannot be waited for. The engine is drained first, and the event loop then gets 200
    // ms in which an unwanted prompt would appear.
    QVERIFY(control()->waitIdle());
    QTest::qWait(200);
    QCOMPARE(manager()->lastPrompt(), QStringLiteral("-"));

    // Code 2 was among the silent ones above, so the same event now has to give a prompt with
    // nothing changed but the setting.
    CUserConfigUtils::instance()->setDisablePrompt(false);
    QVERIFY(control()->script(std::string(), "warn", "2"));
    QTRY_COMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("Network is poor, may impact the meeting experience."));
    QVERIFY(control()->script(std::string(), "speakingWhileMuted"));
    QTRY_COMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("Microphone Muted"));
    // Back to quiet, so that later tests do not meet network prompts.
    CUserConfigUtils::instance()->setDisablePrompt(true);
}

void TstLayoutStreamsX11::recordingAndLiveMarks()
{
    struct Case
    {
        int state;
        bool live;
        bool recordingShown;
        bool liveShown;
    };
    // The live mark takes the place of the recording mark: state 1 with live shows live alone,
    // state 1 without it shows recording alone. State 0 hides both, even with live set.
    for (const Case &c : {Case{1, true, false, true}, Case{1, false, true, false}, Case{0, true, false, false}}) {
        control()->inject([c](zv::engine::IZVEventHandler &h) {
            zv::engine::ZVRecordingInfo info;
            // Zeroed as a whole, so the fields this test does not set have a fixed value.
            std::memset(&info, 0, sizeof info);
            info.state = c.state;
            info.live = c.live;
            h.onRecordingIndication(info);
        });
        QTRY_COMPARE(manager()->statusDlg()->isRecording(), c.recordingShown);
        QTRY_COMPARE(manager()->statusDlg()->isLiveOn(), c.liveShown);
    }
}

void TstLayoutStreamsX11::unmuteBoxOpensOnceAndTurnsTheMicOn()
{
    // The microphone starts off, so that finding it on at the end can be credited to the button in
    // the box.
    QVERIFY(call()->enableMic(false));
    QTRY_VERIFY(!CZVSdkManager::instance()->micEnabled());
    QVERIFY(control()->script(std::string(), "warn", "6"));
    QTRY_VERIFY(manager()->unmuteDlg());
    // Watches the first box, so its deletion can be told from a manager that merely points to
    // another one.
    QPointer<AlertDlg> first = manager()->unmuteDlg();
    QVERIFY(control()->script(std::string(), "warn", "6"));
    // The second notice replaces the first box: exactly one stays open.
    QTRY_VERIFY(!first);
    // Read after the first box has gone, so that this cannot be the old box again.
    QTRY_VERIFY(manager()->unmuteDlg());
    AlertDlg *box = manager()->unmuteDlg();
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(alertText(box), CLayoutManageDlg::tr("The host allowed you to unmute. You can turn on mic now."));
    // Closed boxes may remain children of the manager until they are deleted, so the visible ones
    // are counted and not the children.
    const auto boxes = manager()->findChildren<AlertDlg *>(QStringLiteral("m_pUnmuteDlg"));
    int open = 0;
    for (AlertDlg *b : boxes)
        open += b->isVisible();
    QCOMPARE(open, 1);
    // The button is found by its standard role Yes, although its label says something else.
    QPushButton *turnOn = box->buttonBox()->button(QDialogButtonBox::Yes);
    QVERIFY(turnOn);
    QCOMPARE(turnOn->text(), CLayoutManageDlg::tr("Turn On Mic"));
    turnOn->click();
    QTRY_VERIFY(CZVSdkManager::instance()->micEnabled());
    QTRY_VERIFY(!manager()->unmuteDlg());
}

void TstLayoutStreamsX11::noMicrophoneBoxMutesFirst()
{
    // The test needs the microphone on at the start, as the test before it leaves it.
    QTRY_VERIFY(manager()->toolbarDlg()->isMicButtonChecked());
    QString title, text;
    bool micOffWhileAsking = false;
    // The answer is arranged before the warning goes out, because it has to be given while the box
    // is open.
    answerNextAlert([&](AlertDlg *dlg) {
        title = alertTitle(dlg);
        text = alertText(dlg);
        // Read before accept(), so it shows that the microphone went off ahead of the question and
        // not as a result of the answer.
        micOffWhileAsking = !manager()->toolbarDlg()->isMicButtonChecked();
        dlg->accept();
    });
    QVERIFY(control()->script(std::string(), "warn", "4"));
    // The text is filled in by the callback, so it also signals that the box was shown.
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text, CLayoutManageDlg::tr("No microphone detected, others will not hear you. Please check the "
                                        "microphone."));
    QVERIFY(micOffWhileAsking);
    // With the microphone off nothing more is asked.
    QVERIFY(!manager()->toolbarDlg()->isMicButtonChecked());
    manager()->createPromptWidget(QStringLiteral("-"), 100, true);
    QVERIFY(control()->script(std::string(), "warn", "4"));
    // The engine's events arrive in order: once the next one shows, the no-microphone warning was handled.
    QVERIFY(control()->script(std::string(), "warn", "12"));
    QTRY_COMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("The microphone is not working."));
    // Neither the application nor the manager may have a modal box open, which shows that the
    // second warning passed silently.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!manager()->modalBox());
}

void TstLayoutStreamsX11::checkInBoxAnswersWithTheId()
{
    // The first title is blank once trimmed and must give the default text; the second has to
    // appear unchanged.
    for (const QByteArray &message : {QByteArray(" \t "), QByteArray("Please check in for the design review")}) {
        // Cleared in each round, so that the single call counted below belongs to this box.
        control()->clearCalls();
        control()->inject([message](zv::engine::IZVEventHandler &h) {
            zv::engine::ZVAttendanceCheckOptions options;
            std::strcpy(options.attendanceCheckTitle, message.constData());
            std::strcpy(options.attendanceCheckId, "check-42");
            h.onAttendenceCheckIn(options);
        });
        QTRY_VERIFY(manager()->checkInDlg() && manager()->checkInDlg()->isVisible());
        AlertDlg *box = manager()->checkInDlg();
        const QString expected =
            message.trimmed().isEmpty() ? CLayoutManageDlg::tr("Check in by clicking OK.") : QString::fromUtf8(message);
        QCOMPARE(alertText(box), expected);
        QPushButton *ok = box->buttonBox()->button(QDialogButtonBox::Ok);
        QCOMPARE(ok->text(), CLayoutManageDlg::tr("Check In"));
        shot(QStringLiteral("check-in"));
        ok->click();
        QTRY_COMPARE(control()->callCount("attendanceCheckIn"), 1);
        QCOMPARE(callArgs(control()->calls("attendanceCheckIn").at(0)).value(0), QStringLiteral("check-42"));
        // The box must have gone before the next round, which could otherwise pick up the old one.
        QTRY_VERIFY(!manager()->checkInDlg());
    }
}

void TstLayoutStreamsX11::audioModeBothWays()
{
    // Kept to show that leaving audio mode returns to this very layout and not to a default one.
    const enums::LayoutModeType before = manager()->layoutMode();
    control()->clearCalls();
    // The signal stands in for the user's click. The layout mode is compared on the next line
    // without waiting, so the manager has to switch within the emit.
    emit manager()->toolbarDlg()->sigAudioMode();
    QCOMPARE(manager()->layoutMode(), enums::AUDIO_ONLY_MODE);
    QTRY_VERIFY(manager()->audioModeWidget()->isVisible());
    QCOMPARE(callArgs(control()->calls("setVideoActive").at(0)).value(0), QStringLiteral("0"));
    QVERIFY(manager()->toolbarDlg()->isVisible());
    shot(QStringLiteral("audio-mode"));

    // The engine will not resume video: the panel stays.
    control()->failNext("setVideoActive", -1);
    emit manager()->toolbarDlg()->sigAudioMode();
    QCOMPARE(manager()->layoutMode(), enums::AUDIO_ONLY_MODE);
    QVERIFY(manager()->audioModeWidget()->isVisible());

    emit manager()->toolbarDlg()->sigAudioMode();
    QCOMPARE(manager()->layoutMode(), before);
    QTRY_VERIFY(!manager()->audioModeWidget()->isVisible());
    // The layout alone does not prove the return, so the engine is asked whether video is active
    // again.
    QVERIFY(CZVSdkManager::instance()->videoActive() != 0);
}

void TstLayoutStreamsX11::separateContentWindowIsMadeWhenContentStarts()
{
    // The setting is changed between two meetings, so the new one runs with it from the start.
    QVERIFY(leave());
    CUserConfigUtils::instance()->setOpenNewWinInContentStream(true);
    QVERIFY(join(QStringLiteral("2501")));
    // Joining alone must not make the window, even with the setting on; the share below does.
    QVERIFY(!manager()->remoteContentDisplayDlg());

    QVERIFY(control()->script("Cara", "share"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 1, kContentWaitMs);
    QTRY_VERIFY(manager()->remoteContentDisplayDlg() && manager()->remoteContentDisplayDlg()->isVisible());
    // The content is not in the layout; the window's renderer receives it.
    QVERIFY(!manager()->renderDlg()->indexToVideoInfoMap().contains(601));
    // The content has to go to one place: key 601 is missing in the layout's renderer and present
    // in this one.
    views::CLayoutSelfRenderDlg *renderer = manager()->remoteContentDisplayDlg()->getRenderDlg();
    QTRY_VERIFY(renderer->indexToVideoInfoMap().contains(601));
    shot(QStringLiteral("content-window"));

    QVERIFY(control()->script("Cara", "unshare"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    // The window is still reachable here, so it is hidden and not removed when the content ends.
    QTRY_VERIFY(!manager()->remoteContentDisplayDlg()->isVisible());
    // Restores what initTestCase() chose, so the next meeting keeps content in the layout.
    CUserConfigUtils::instance()->setOpenNewWinInContentStream(false);
}

void TstLayoutStreamsX11::webinarRoleChangesPromptAndAsk()
{
    QVERIFY(leave());
    QVERIFY(join(QStringLiteral("2502")));
    // The scenario marks 2502 as a webinar, which has to come out as kind 7 with role 1 for this
    // client. Role 1 is the attendee, as the prompt further down confirms, and role 0 the
    // panelist.
    QCOMPARE(call()->getConferenceKind(), 7);
    QCOMPARE(call()->getConfRole(), 1);
    // The role the webinar starts with asks nothing.
    QVERIFY(!manager()->modalBox());

    QVERIFY(control()->script(std::string(), "role", "0"));
    QTRY_VERIFY(manager()->modalBox() && manager()->modalBox()->isVisible());
    QPointer<AlertDlg> box = manager()->modalBox();
    QCOMPARE(alertTitle(box), CLayoutManageDlg::tr("The host has made you a panelist"));
    QCOMPARE(
        alertText(box),
        CLayoutManageDlg::tr("You're a panelist of this webinar. You can control mic and camera, share screen, etc."));
    QCOMPARE(box->buttonBox()->button(QDialogButtonBox::Ok)->text(), CLayoutManageDlg::tr("Got it"));
    QVERIFY(closeButtonOf(box)->isVisibleTo(box));
    // The box blocks its window but must not block the flow of events, which the role changes
    // below rely on.
    QVERIFY(box->windowModality() != Qt::NonModal);
    QCOMPARE(box->parentWidget(), manager());
    shot(QStringLiteral("panelist-box"));

    // While it is open the meeting's events go on: the next role changes are handled, and no second box opens.
    QVERIFY(control()->script(std::string(), "role", "1"));
    QTRY_COMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("You're now an attendee."));
    QVERIFY(control()->script(std::string(), "role", "0"));
    // The manager hears of the role in the same call that changes it.
    QTRY_COMPARE(call()->getConfRole(), 0);
    // A repeated promotion keeps the open box, unlike the unmute box, which a second notice
    // replaces.
    QCOMPARE(manager()->modalBox(), box.data());
    // Counted over the top-level windows, so a second box that the manager does not point to would
    // be found as well.
    int boxes = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        boxes += qobject_cast<AlertDlg *>(widget) && widget->isVisible();
    QCOMPARE(boxes, 1);

    // Answered, it goes; the next promotion asks again.
    box->buttonBox()->button(QDialogButtonBox::Ok)->click();
    // The answer must delete the box and not merely hide it, which the QPointer shows by turning
    // null.
    QTRY_VERIFY(!box);
    QVERIFY(control()->script(std::string(), "role", "1"));
    // The role has to be back at 1 first, so that the following 0 is a change and asks again.
    QTRY_COMPARE(call()->getConfRole(), 1);
    QVERIFY(control()->script(std::string(), "role", "0"));
    QTRY_VERIFY(manager()->modalBox() && manager()->modalBox()->isVisible());
    // The pointer went null with the first box and is set to the new one here.
    box = manager()->modalBox();
    // The close button has to dismiss the box just as the button below the text did.
    closeButtonOf(box)->click();
    QTRY_VERIFY(!box);
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstLayoutStreamsX11)
#include "tst_layoutstreams_x11.moc"
