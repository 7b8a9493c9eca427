// The engine-drawn layout manager in a running webinar against the stand-in conference engine on an X server:
// received content in the layout and in a window of its own (the picture the engine paints there is read back),
// a received whiteboard, this client's screen share and its stop, the engine's warnings and the other prompts
// and boxes with their texts, audio-only mode both ways, the subtitle with its font files, role changes and the
// attendance check-in, every tool bar action through this manager, and leaving from the bar.
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/logcapture.h"
#include "support/meetingfixture.h"
#include "support/x11windowgrab.h"
#include "support/testmaininloop.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cconfextenddlg.h"
#include "views/cards/caudiomodewidget.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/home/cmaindlgmanager.h"
#include "views/settings/csettingsform.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/overlays/cmeetingprompts.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "views/share/cselectsharecontent.h"
#include "views/whiteboard/whiteboarddlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::AlertDlg;
using views::CLayoutBackgroundDlg;
using views::CLayoutPeopleSettingDlg;

namespace {

// Content takes several seconds to start in a sanitizer build.
constexpr int kContentWaitMs = 30000;

using qv_test::grabWindow;

const QStringList kNames = {QStringLiteral("Ada"),    QStringLiteral("Bruno"), QStringLiteral("Cyrus"),
                            QStringLiteral("Dmitri"), QStringLiteral("Eli"),   QStringLiteral("Fay")};

QByteArray scenario()
{
    QByteArray people;
    for (int i = 0; i < kNames.size(); ++i)
        people += QStringLiteral(R"(%1{"name": "%2", "deviceId": "%3"})")
                      .arg(i ? QStringLiteral(",") : QString(), kNames[i])
                      .arg(201 + i)
                      .toUtf8();
    return R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [{"number": "3003", "host": "alice", "title": "Quarterly webinar", "webinar": true,
                "participants": [)" +
           people + "]}]}";
}

// The stand-in paints the shown name at (max(2, w / 40), h - max(6, 16 * scale)) in 1.2 times the scale
// max(0.3, h / 360 * 0.9), a light line in a dark rim two pixels wider (engines/sim/framepainter.cpp). The name
// read is the candidate whose rim best overlaps the picture's darkest pixels in the name's band. What a window of
// the program covers (the cell's name plate) is not the engine's picture and is not read.
QString readName(const cv::Mat &window, const QStringList &candidates, const cv::Rect &covered = cv::Rect())
{
    if (window.cols < 8 || window.rows < 8)
        return QString();
    const cv::Mat pic = window(cv::Rect(0, 0, window.cols & ~1, window.rows & ~1));
    const double scale = std::max(0.3, pic.rows / 360.0 * 0.9);
    const int thickness = std::max(1, pic.rows / 240);
    const cv::Point at(std::max(2, pic.cols / 40), pic.rows - std::max(6, static_cast<int>(16 * scale)));
    cv::Rect band(0, at.y - static_cast<int>(40 * scale) - 4, pic.cols, static_cast<int>(52 * scale) + 8);
    band &= cv::Rect(0, 0, pic.cols, pic.rows);
    double darkest = 0;
    cv::Mat readable = cv::Mat::ones(pic.rows, pic.cols, CV_8U);
    readable(covered & cv::Rect(0, 0, pic.cols, pic.rows)).setTo(0);
    cv::minMaxLoc(pic(band), &darkest, nullptr, nullptr, nullptr, readable(band));
    QString best;
    double bestScore = 0.3;
    for (const QString &candidate : candidates) {
        cv::Mat strokes = cv::Mat::zeros(pic.rows, pic.cols, CV_8U), rim = strokes.clone();
        cv::putText(strokes, candidate.toStdString(), at, cv::FONT_HERSHEY_SIMPLEX, scale * 1.2, cv::Scalar(255),
                    thickness, cv::LINE_8);
        cv::putText(rim, candidate.toStdString(), at, cv::FONT_HERSHEY_SIMPLEX, scale * 1.2, cv::Scalar(255),
                    thickness + 2, cv::LINE_8);
        rim.setTo(0, strokes);
        int both = 0, either = 0;
        for (int y = band.y; y < band.y + band.height; ++y)
            for (int x = band.x; x < band.x + band.width; ++x) {
                if (covered.contains(cv::Point(x, y)))
                    continue;
                const bool dark = pic.at<uchar>(y, x) < darkest + 43, expected = rim.at<uchar>(y, x) != 0;
                both += dark && expected;
                either += dark || expected;
            }
        const double score = either ? static_cast<double>(both) / either : 0;
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

QStringList contentCandidates()
{
    QStringList all = kNames;
    for (const QString &name : kNames)
        all << name + QStringLiteral(" (content)");
    return all;
}

QString labelText(const QWidget *box, const char *name)
{
    const QLabel *label = box ? box->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QString();
}

// A modal box runs its own event loop: it is answered from a timer while the test waits in it.
void answerNextModalBox(QString *title, QString *text)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, title, text]() {
        auto *box = qobject_cast<AlertDlg *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *title = labelText(box, "m_title");
        *text = labelText(box, "m_alertContent");
        box->close();
        poll->deleteLater();
    });
    poll->start(50);
}

} // namespace

class TstSdkLayoutMeetingX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void selectionModesDrawNothing();
    void receivedContentShowsInTheLayout();
    void receivedContentOpensItsOwnWindow();
    void receivedWhiteBoardCoversItsCell();
    void stoppingTheScreenShareChecksTheEngine();
    void warningsShowTheirTexts_data();
    void warningsShowTheirTexts();
    void unmutePermissionOpensOneBox();
    void noMicrophoneBoxAppearsOnlyWhileTheMicIsOn();
    void otherPrompts();
    void toolbarActionsReachTheEngine();
    void audioModeBothWays();
    void subtitleTakesTheFontFilesInOrder();
    void roleChangesInTheWebinar();
    void attendanceCheckInAnswersTheEngine();
    void leavingFromTheBarIsConfirmedFirst();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    CLayoutPeopleSettingDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutPeopleSettingDlg *>(dlg->layoutManager()) : nullptr;
    }
    void deliver(std::function<void(zv::engine::IZVEventHandler &)> event) { control()->inject(std::move(event)); }
    void saveScreen(const QString &name) const;
    QString promptAfter(std::function<void()> action);

    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
    QProcess m_compositor;
    xcb_connection_t *m_xc = nullptr;
};

void TstSdkLayoutMeetingX11::saveScreen(const QString &name) const
{
    const QString folder = qEnvironmentVariable("QV_SDK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_xc)).data;
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(m_xc,
                            xcb_get_image(m_xc, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                                          screen->height_in_pixels, ~0u),
                            nullptr);
    if (!image)
        return;
    QImage(xcb_get_image_data(image), screen->width_in_pixels, screen->height_in_pixels, QImage::Format_RGB32)
        .save(QDir(folder).filePath(name + QStringLiteral(".png")));
    std::free(image);
}

// The prompt an action leads to; empty when it shows none.
QString TstSdkLayoutMeetingX11::promptAfter(std::function<void()> action)
{
    manager()->createPromptWidget(QStringLiteral("-"), 100);
    action();
    QTest::qWait(0);
    return manager()->lastPrompt() == QLatin1String("-") ? QString() : manager()->lastPrompt();
}

void TstSdkLayoutMeetingX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    cv::setNumThreads(0);
    m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
    QVERIFY2(m_compositor.waitForStarted(10000), "xcompmgr is needed (scripts/setup installs it)");
    m_xc = xcb_connect(nullptr, nullptr);
    QVERIFY(m_xc && !xcb_connection_has_error(m_xc));

    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::Sdk);
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    setup.appConfig = "EnableWaterMark4LocalVideo=true\n";
    setup.meetingNumber = QStringLiteral("3003");
    setup.configure = [] {
        CUserConfigUtils *user = CUserConfigUtils::instance();
        user->setDisablePrompt(false);
        user->setUnmuteNoConfirmOption(false);
        user->setOpenNewWinInContentStream(false);
        user->setMaxDisplayedParticipantsInGalleryMode(25);
    };
    setup.windowManager = true;
    QCOMPARE(m_meeting.join(m_dir.path(), setup), QString());
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    dlg->setGeometry(dlg->screen()->geometry());
    QVERIFY(manager());
    QTRY_VERIFY(manager()->isVisible());
    QTRY_VERIFY(manager()->layoutIndication().sites_size > 0);
    QCOMPARE(call()->getConferenceKind(), 7);
}

void TstSdkLayoutMeetingX11::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    if (m_xc)
        xcb_disconnect(m_xc);
    m_compositor.terminate();
    m_compositor.waitForFinished(5000);
    QCOMPARE(left, QString());
}

void TstSdkLayoutMeetingX11::selectionModesDrawNothing()
{
    // Choosing among several contents is the client-drawn layout's alone: here those modes show no cell and are
    // only kept as shown; the next drawing of a people mode brings everyone back.
    const auto shownPeople = [this] {
        int shown = 0;
        for (views::CLayoutCellDlg *cell : manager()->peopleCells())
            shown += cell->isVisible();
        return shown;
    };
    QTRY_VERIFY(shownPeople() > 0);
    const int people = shownPeople();
    for (enums::LayoutModeType mode : {enums::REMOTE_SELECT_CONTENT_MODE, enums::REMOTE_SELECT_WHITEBOARD_MODE}) {
        // The engine's latest indication: the first ones of a call may come before it holds the cell windows.
        const zv::engine::ZVLayoutIndication indication = manager()->layoutIndication();
        manager()->redrawLayout(mode, indication);
        QCOMPARE(manager()->currentShownLayoutMode(), mode);
        QCOMPARE(shownPeople(), 0);
        QVERIFY(!manager()->remoteContentCell()->isVisible());
        manager()->redrawLayout(manager()->layoutMode(), indication);
        QCOMPARE(manager()->currentShownLayoutMode(), manager()->layoutMode());
        QTRY_COMPARE(shownPeople(), people);
    }
}

void TstSdkLayoutMeetingX11::receivedContentShowsInTheLayout()
{
    QCOMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    QVERIFY(control()->script("Cyrus", "share"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 1, kContentWaitMs);
    QTRY_COMPARE(manager()->layoutMode(), enums::PREFERRED_CONTENT_MODE);
    views::CLayoutCellDlg *content = manager()->remoteContentCell();
    QTRY_VERIFY(content->isVisible());
    // The caption names the sender, as content cells do.
    QCOMPARE(content->getSiteName(),
             views::CLayoutCellCoverDlg::tr("%1's Screen Sharing").arg(QStringLiteral("Cyrus")));
    // The content takes the top of the area above a strip of people, the local video first in the strip.
    QVERIFY(content->width() > manager()->localVideoCell()->width());
    QVERIFY(manager()->localVideoCell()->isVisible());
    // Four people at most beside the content, taken at 360 lines.
    QCOMPARE(control()->calls("setRecvVideoCapacity").back().args.at(0), std::string("4"));
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     // The caption's plate stands over the corner where the engine writes the name.
                     QWidget *plate = content->coverDlg()->titlebar();
                     cv::Rect covered;
                     if (plate->isVisible()) {
                         const QPoint at = plate->mapToGlobal(QPoint()) - content->videoWidget()->mapToGlobal(QPoint());
                         covered = cv::Rect(at.x(), at.y(), plate->width(), plate->height());
                     }
                     return readName(grabWindow(m_xc, content->getVideoWinId()), contentCandidates(), covered) ==
                            QLatin1String("Cyrus (content)");
                 },
                 20000),
             "the engine's content picture does not show in the content cell");
    manager()->showToolbarAndTitlebar();
    saveScreen(QStringLiteral("content-in-layout"));

    QVERIFY(control()->script("Cyrus", "unshare"));
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    QTRY_VERIFY(!content->isVisible());
    QTRY_COMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    QCOMPARE(control()->calls("setRecvVideoCapacity").back().args.at(0), std::string("25"));
}

void TstSdkLayoutMeetingX11::receivedContentOpensItsOwnWindow()
{
    // As a call set to open content in a window of its own starts: the window goes to the engine.
    CUserConfigUtils::instance()->setOpenNewWinInContentStream(true);
    manager()->setRemoteContentWindow();
    QVERIFY(manager()->remoteContentDlg());
    // That window is gone when content comes (closed for good meanwhile): the content still finds one.
    delete manager()->remoteContentDlg();
    QVERIFY(!manager()->remoteContentDlg());
    QVERIFY(control()->script("Dmitri", "share"));
    QTRY_VERIFY(manager()->remoteContentDlg() && manager()->remoteContentDlg()->isVisible());
    views::CRemoteContentDlg *window = manager()->remoteContentDlg();
    // The layout stays with the people.
    QCOMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    QVERIFY(!manager()->remoteContentCell()->isVisible());
    void *handle = reinterpret_cast<void *>(window->getContentWinId());
    QCOMPARE(control()->calls("setRemoteContentWindow").back().args.at(0),
             QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(handle), 0, 16).toStdString());
    QVERIFY2(QTest::qWaitFor(
                 [&] {
                     return readName(grabWindow(m_xc, handle), contentCandidates()) ==
                            QLatin1String("Dmitri (content)");
                 },
                 20000),
             "the engine's content picture does not show in the content window");
    saveScreen(QStringLiteral("content-window"));
    QVERIFY(control()->script("Dmitri", "unshare"));
    QTRY_VERIFY(!window->isVisible());

    CUserConfigUtils::instance()->setOpenNewWinInContentStream(false);
    manager()->setRemoteContentWindow();
    QCOMPARE(control()->calls("setRemoteContentWindow").back().args.at(0),
             std::string(QStringLiteral("0x%1")
                             .arg(reinterpret_cast<quintptr>(manager()->remoteContentCell()->getVideoWinId()), 0, 16)
                             .toStdString()));
}

void TstSdkLayoutMeetingX11::receivedWhiteBoardCoversItsCell()
{
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVContentInfo info;
        info.enabled = true;
        info.dir = 1;
        info.type = 3;
        info.status = 1;
        std::strcpy(info.senderName, "Eli");
        info.senderDeviceId = 205;
        h.onContent(info);
    });
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 2, kContentWaitMs);
    QTRY_COMPARE(manager()->layoutMode(), enums::REMOTE_PREFERRED_WHITEBOARD_MODE);
    QTRY_VERIFY(manager()->whiteBoardDlgForLayout() && manager()->whiteBoardDlgForLayout()->isVisible());
    views::CLayoutCellDlg *cell = manager()->remoteWhiteBoardCell();
    QTRY_VERIFY(cell->isVisible());
    QTRY_COMPARE(manager()->whiteBoardDlgForLayout()->pos(), cell->mapToGlobal(QPoint(0, 0)));
    // The bars stand on the whiteboard while it is shown.
    QCOMPARE(manager()->toolbarDlg()->parentWidget(), manager()->whiteBoardDlgForLayout());
    saveScreen(QStringLiteral("whiteboard"));

    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVContentInfo info;
        info.enabled = false;
        h.onContent(info);
    });
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    QTRY_VERIFY(!manager()->whiteBoardDlgForLayout()->isVisible());
    QVERIFY(!cell->isVisible());
    QTRY_VERIFY(manager()->toolbarDlg()->parentWidget() != manager()->whiteBoardDlgForLayout());
}

void TstSdkLayoutMeetingX11::stoppingTheScreenShareChecksTheEngine()
{
    // The engine sends the screen, and reports the stream on as its contract has it (status 1; 3 would be a
    // refusal), whatever the stand-in itself says about its own share.
    QVERIFY(CZVSdkManager::instance()->sendContent());
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVContentInfo info;
        info.enabled = true;
        info.dir = 0;
        info.type = 2;
        info.status = 1;
        std::strcpy(info.senderName, "Alice");
        h.onContent(info);
    });
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 3, kContentWaitMs);
    QTRY_VERIFY(manager()->screenDrawingWidget() && manager()->screenDrawingWidget()->isVisible());
    QCOMPARE(manager()->layoutMode(), enums::LOCAL_CONTENT_MODE);
    QVERIFY(!manager()->floatingCellsDlg()->isVisible() || manager()->floatingCellsDlg()->parentWidget() == nullptr);

    // The engine refuses to stop: the share and its overlay stay, and the user is told.
    control()->failNext("stopContent", 5);
    const int stopsBefore = control()->callCount("stopContent");
    manager()->closeScreenDrawing();
    QCOMPARE(control()->callCount("stopContent"), stopsBefore + 1);
    QCOMPARE(call()->getContentStreamStatus(), 3);
    QVERIFY(manager()->screenDrawingWidget());
    QCOMPARE(manager()->lastPrompt(),
             CLayoutPeopleSettingDlg::tr("Failed to stop sharing. Your screen may still be shared."));

    // Stopping again from the overlay succeeds and ends it all.
    emit manager()->screenDrawingWidget()->sigClose();
    QTRY_COMPARE_WITH_TIMEOUT(call()->getContentStreamStatus(), 0, kContentWaitMs);
    QTRY_VERIFY(!manager()->screenDrawingWidget());
    QCOMPARE(control()->callCount("stopContent"), stopsBefore + 2);
    QTRY_COMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
}

void TstSdkLayoutMeetingX11::warningsShowTheirTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0
                       << CLayoutPeopleSettingDlg::tr(
                              "Network is not stable now, it may impact your conferencing experience.");
    QTest::newRow("1") << 1
                       << CLayoutPeopleSettingDlg::tr("Network is in very poor status, recommend checking network or "
                                                      "switching to better network.");
    QTest::newRow("2") << 2
                       << CLayoutPeopleSettingDlg::tr(
                              "Network bandwidth is insufficient, it may impact your conferencing experience.");
    QTest::newRow("3") << 3
                       << CLayoutPeopleSettingDlg::tr("Network bandwidth is in serious shortage, recommend checking "
                                                      "network bandwidth or switching to better network.");
    QTest::newRow("5") << 5 << CLayoutPeopleSettingDlg::tr("Not allowed to unmute.");
    QTest::newRow("7 has none") << 7 << QString();
    QTest::newRow("11 has none here") << 11 << QString();
    QTest::newRow("14 has none here") << 14 << QString();
}

void TstSdkLayoutMeetingX11::warningsShowTheirTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    zv::engine::ZVWarn warn;
    warn.code = code;
    QCOMPARE(promptAfter([&] { manager()->slotOnWarn(warn); }), text);
    // The network warnings stay away while prompts are off, as they are by default.
    CUserConfigUtils::instance()->setDisablePrompt(true);
    const QString whileDisabled = promptAfter([&] { manager()->slotOnWarn(warn); });
    CUserConfigUtils::instance()->setDisablePrompt(false);
    QCOMPARE(whileDisabled, code <= 3 ? QString() : text);
}

void TstSdkLayoutMeetingX11::unmutePermissionOpensOneBox()
{
    const bool quitsWithLastWindow = QGuiApplication::quitOnLastWindowClosed();
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVWarn warn;
        warn.code = 6;
        h.onWarn(warn);
        h.onWarn(warn);
    });
    QTRY_VERIFY(manager()->unmuteDlg() && manager()->unmuteDlg()->isVisible());
    QTest::qWait(0);
    int open = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<AlertDlg *>(w) && w->isVisible() &&
            labelText(w, "m_title") == CLayoutPeopleSettingDlg::tr("You can unmute"))
            ++open;
    QCOMPARE(open, 1);
    QCOMPARE(labelText(manager()->unmuteDlg(), "m_alertContent"),
             CLayoutPeopleSettingDlg::tr("The host allowed you to unmute. You can turn on mic now."));
    const QList<QPushButton *> buttons = manager()->unmuteDlg()->findChildren<QPushButton *>();
    QStringList texts;
    for (QPushButton *b : buttons)
        texts << b->text();
    QVERIFY2(texts.contains(CLayoutPeopleSettingDlg::tr("Turn On Mic")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(CLayoutPeopleSettingDlg::tr("Cancel")));
    // Answering the box turns the microphone on through the tool bar.
    emit manager()->unmuteDlg()->sigClickOk();
    QTRY_VERIFY(manager()->toolbarDlg()->isMicButtonChecked());
    manager()->unmuteDlg()->close();
    QTRY_VERIFY(!manager()->unmuteDlg());
    // Leaving the program with the last window is not this box's business.
    QCOMPARE(QGuiApplication::quitOnLastWindowClosed(), quitsWithLastWindow);
}

void TstSdkLayoutMeetingX11::noMicrophoneBoxAppearsOnlyWhileTheMicIsOn()
{
    QVERIFY(manager()->toolbarDlg()->isMicButtonChecked());
    QString title, text;
    answerNextModalBox(&title, &text);
    zv::engine::ZVWarn warn;
    warn.code = 4;
    manager()->slotOnWarn(warn);
    // The box does not hold the call up: it is answered after the warning's handler has returned.
    QTRY_COMPARE(title, CLayoutPeopleSettingDlg::tr("Prompt"));
    QCOMPARE(text, CLayoutPeopleSettingDlg::tr(
                       "No microphone detected, others will not hear you. Please check the microphone."));
    // The microphone went off before the box told so; a second warning with the microphone off shows nothing.
    QTRY_VERIFY(!manager()->toolbarDlg()->isMicButtonChecked());
    manager()->slotOnWarn(warn);
    QVERIFY(!QApplication::activeModalWidget());
}

void TstSdkLayoutMeetingX11::otherPrompts()
{
    using Tr = CLayoutPeopleSettingDlg;
    const struct
    {
        std::function<void()> act;
        QString text;
    } cases[] = {
        {[this] { manager()->slotOnMicMutedShow(true); }, Tr::tr("You are muted, other participants won't hear you.")},
        {[this] { manager()->slotOnMicMutedShow(false); },
         Tr::tr("You are unmuted, other participants can hear you now.")},
        {[this] { manager()->slotOnMuteSpeakingDetected(); }, Tr::tr("Microphone Muted")},
        {[this] { manager()->slotOnVideoMutedShow(1); }, Tr::tr("Video is stopped.")},
        {[this] { manager()->slotOnVideoMutedShow(0); }, Tr::tr("Video is enabled.")},
        {[this] { manager()->slotOnRequestSpeak(); }, Tr::tr("Speech request has been sent")},
        {[this] {
             zv::engine::ZVDevice d;
             d.id = 3;
             d.type = zv::engine::ZV_DEVICE_TYPE(1);
             std::strcpy(d.name, "System Default Speaker");
             std::strcpy(d.desc, "Desk Speakers");
             manager()->slotOnCurrentDeviceChanged(d);
         },
         Tr::tr("Current speaker: %1").arg(QStringLiteral("Desk Speakers"))},
        {[this] {
             zv::engine::ZVDevice d;
             d.id = 2;
             d.type = zv::engine::ZV_DEVICE_TYPE(0);
             std::strcpy(d.name, "USB Mic");
             std::strcpy(d.desc, "ignored");
             manager()->slotOnCurrentDeviceChanged(d);
         },
         Tr::tr("Current microphone: %1").arg(QStringLiteral("USB Mic"))},
        {[this] {
             zv::engine::ZVDevice d;
             d.id = -1;
             d.type = zv::engine::ZV_DEVICE_TYPE(2);
             manager()->slotOnCurrentDeviceChanged(d);
         },
         Tr::tr("No camera device available.")},
        {[this] {
             zv::engine::ZVContentInfo info;
             info.status = 3;
             manager()->slotOnContent(info);
         },
         Tr::tr("The request for sending conent is denied due to lack of permission.")},
        {[this] {
             zv::engine::ZVContentInfo info;
             info.status = 2;
             manager()->slotOnContent(info);
         },
         QString()},
    };
    for (const auto &c : cases)
        QCOMPARE(promptAfter(c.act), c.text);

    // The recording and live marks follow the engine.
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVRecordingInfo r;
        std::memset(&r, 0, sizeof r);
        r.state = 1;
        r.live = true;
        h.onRecordingIndication(r);
    });
    QTRY_VERIFY(manager()->statusDlg()->isLiveOn());
    QVERIFY(!manager()->statusDlg()->isRecording());
    QVERIFY(manager()->statusDlg()->isVisible());

    // The message banner, and its end.
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVMessageOverlay m;
        std::memset(&m, 0, sizeof m);
        m.enable = true;
        std::strcpy(m.content, "Break in five minutes");
        m.displayRepetitions = 2;
        m.transparency = 20;
        m.verticalBorder = 10;
        h.onMessageOverlay(m);
    });
    QTRY_VERIFY(manager()->messageOverlay() && manager()->messageOverlay()->isVisible());
    QCOMPARE(manager()->messageOverlay()->text(), QStringLiteral("Break in five minutes"));
    saveScreen(QStringLiteral("banner"));
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVMessageOverlay m;
        std::memset(&m, 0, sizeof m);
        h.onMessageOverlay(m);
    });
    QTRY_VERIFY(!manager()->messageOverlay());
}

void TstSdkLayoutMeetingX11::toolbarActionsReachTheEngine()
{
    // Each action through the bar, as the user makes it: the engine call it leads to (if any), the prompt this
    // manager shows for it (if any) and the window it opens (if any).
    using P = views::CMeetingPrompts;
    views::CLayoutToolbarDlg *bar = manager()->toolbarDlg();
    // The settings window, when it shows the given page.
    const auto settingsOn = [this](int page) -> QWidget * {
        QWidget *window = manager()->settingForm();
        auto *form = window ? window->findChild<views::CSettingsForm *>() : nullptr;
        return form && form->currentPage() == page ? window : nullptr;
    };
    const auto click = [](QWidget *button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    };
    const auto setMic = [bar](bool on) {
        if (bar->isMicButtonChecked() == on)
            return;
        if (on)
            bar->UnmuteAudio();
        else
            bar->muteAudio();
        QTRY_COMPARE(bar->isMicButtonChecked(), on);
    };
    const auto raiseHand = [bar, click] {
        // The button shows only for a webinar's attendees; its click handler is the same for everyone.
        bar->requestButton()->show();
        click(bar->requestButton());
        bar->requestButton()->hide();
    };
    // The More menu offers the host request only to others; its entry works the same for the host.
    const auto hostRequest = [bar] {
        bar->slotOnBtnMoreClicked();
        auto *menu = qobject_cast<views::CMenuMoreWidget *>(bar->popup(views::CLayoutToolbarDlg::MoreMenu));
        QVERIFY(menu);
        menu->setItemsVisible(false, false, false, false, false, false, false, false, false, false, true);
        auto *entry = qobject_cast<QAbstractButton *>(menu->item(views::CMenuMoreWidget::HostRequest));
        QVERIFY(entry);
        entry->click();
        bar->closePopup(views::CLayoutToolbarDlg::MoreMenu);
    };
    const struct
    {
        const char *name;
        std::function<void()> prepare;
        std::function<void()> act;
        std::string engineCall;
        std::string firstArgument;
        QString prompt;
        std::function<QWidget *()> opened;
    } cases[] = {
        {"microphone on", [&] { setMic(false); }, [&] { click(bar->micButton()); }, "enableMic", "true",
         P::tr("You are unmuted, other participants can hear you now."), nullptr},
        {"microphone off", [&] { setMic(true); }, [&] { click(bar->micButton()); }, "enableMic", "false",
         P::tr("You are muted, other participants won't hear you."), nullptr},
        {"camera", nullptr, [&] { click(bar->cameraButton()); }, "enableCamera", "", QString(), nullptr},
        {"raise hand", nullptr, raiseHand, "requestRemoteUnmute", "true", P::tr("Speech request has been sent"),
         nullptr},
        {"raise hand refused", [this] { control()->failNext("requestRemoteUnmute", 5); }, raiseHand,
         "requestRemoteUnmute", "true", bar->tr("The speech request could not be sent. Please try again."), nullptr},
        // The sent host request is prompted only by the self-rendered manager.
        {"host request", nullptr, hostRequest, "requestConferenceHoster", "true", QString(), nullptr},
        {"host request refused", [this] { control()->failNext("requestConferenceHoster", 5); }, hostRequest,
         "requestConferenceHoster", "true", bar->tr("The host request could not be sent. Please try again."), nullptr},
        {"share", nullptr, [bar] { bar->slotOnShareClicked(); }, "getContentSourceList", "", QString(), nullptr},
        {"audio settings", nullptr, [bar] { bar->slotShowAudioSetting(); }, "", "", QString(),
         [settingsOn] { return settingsOn(views::CSettingsForm::Audio); }},
        {"video settings", nullptr, [bar] { bar->slotShowVideoSetting(); }, "", "", QString(),
         [settingsOn] { return settingsOn(views::CSettingsForm::Video); }},
        // The background page is offered from the camera menu though its navigation entry is hidden on Linux.
        {"background settings", nullptr, [bar] { bar->slotShowBackgroundSetting(); }, "", "", QString(),
         [settingsOn] { return settingsOn(views::CSettingsForm::Background); }},
        {"statistics", nullptr, [this] { manager()->showMediaStatisticsDlg(); }, "getStats", "", QString(),
         [this]() -> QWidget * { return manager()->mediaStatisticsDlg(); }},
    };
    // This manager does not extend the meeting: More leaves Extend out, for the host too.
    QVERIFY(call()->isConferenceHoster());
    QVERIFY(!bar->moreMenuItems().extend);
    for (const auto &c : cases) {
        manager()->showToolbarAndTitlebar();
        QTRY_VERIFY(bar->isVisible());
        if (c.prepare)
            c.prepare();
        QSignalSpy prompts(manager(), &CLayoutPeopleSettingDlg::sigPromptShown);
        // The journal is kept whole: later checks read what the call did before.
        const int before = c.engineCall.empty() ? 0 : control()->callCount(c.engineCall);
        c.act();
        if (!c.engineCall.empty()) {
            QTRY_VERIFY2(control()->callCount(c.engineCall) > before, c.name);
            if (!c.firstArgument.empty())
                QCOMPARE(control()->calls(c.engineCall).at(size_t(before)).args.front(), c.firstArgument);
        }
        if (!c.prompt.isEmpty()) {
            // The engine may follow an action with notices of its own: the expected one is among them.
            const auto shown = [&] {
                for (const QList<QVariant> &args : qAsConst(prompts))
                    if (args.at(0).toString() == c.prompt)
                        return true;
                return false;
            };
            QTRY_VERIFY2(shown(), c.name);
        }
        if (c.opened) {
            QTRY_VERIFY2(c.opened() && c.opened()->isVisible(), c.name);
            c.opened()->hide();
        }
    }
    // The video page's preview took the camera picture: closing the window gives it back to the local cell.
    bar->slotShowVideoSetting();
    QTRY_VERIFY(manager()->settingForm() && manager()->settingForm()->isVisible());
    // A new site-name size chosen there shows at once on the cells.
    auto *sizes = manager()->settingForm()->findChild<QComboBox *>(QStringLiteral("m_pCmbBoxSiteName"));
    QVERIFY(sizes && sizes->count() > 1);
    QLabel *localName = manager()->localVideoCell()->coverDlg()->siteNameLabel();
    const int pixelsBefore = localName->font().pixelSize();
    sizes->setCurrentIndex((sizes->currentIndex() + 1) % sizes->count());
    QVERIFY(localName->font().pixelSize() != pixelsBefore);
    QCOMPARE(manager()->peopleCells().front()->coverDlg()->siteNameLabel()->font().pixelSize(),
             localName->font().pixelSize());
    const int localWindowsBefore = control()->callCount("setLocalVideoWindow");
    manager()->settingForm()->close();
    QTRY_VERIFY(!manager()->settingForm());
    QTRY_VERIFY(control()->callCount("setLocalVideoWindow") > localWindowsBefore);
    const auto localWindows = control()->calls("setLocalVideoWindow");
    QVERIFY(localWindowsBefore > 1);
    QVERIFY(localWindows.back().args.front() != localWindows.at(size_t(localWindowsBefore - 1)).args.front());
    QCOMPARE(localWindows.back().args.front(), localWindows.front().args.front());
    QVERIFY(CZVSdkManager::instance()->requestRemoteUnmute(false));
    if (QWidget *picker = bar->selectShareContentForm())
        picker->hide();
    // A face check-in the host starts is not offered here: this manager has no check-in room, and starting one
    // would leave the meeting with nothing on screen.
    const char *task =
        R"({"type":"start_face_sign","notification":"{\"serverAddress\":\"face.local\",)"
        R"(\"serverPort\":\"443\",\"secretId\":\"s\",\"signature\":\"g\",\"taskId\":\"t\",\"name\":\"Roll\"}"})";
    QVERIFY(control()->script(std::string(), "commonInfo", task, 0));
    QTRY_VERIFY(CCallController::instance()->getStartFaceSign());
    QVERIFY(!bar->moreMenuItems().faceCheckIn);
    QCOMPARE(CCallController::instance()->getCallStatus(), enums::Connected);
}

void TstSdkLayoutMeetingX11::audioModeBothWays()
{
    const enums::LayoutModeType before = manager()->layoutMode();
    emit manager()->toolbarDlg()->sigAudioMode();
    QCOMPARE(manager()->layoutMode(), enums::AUDIO_ONLY_MODE);
    QCOMPARE(control()->calls("setVideoActive").back().args.at(0), std::string("0"));
    QTRY_VERIFY(manager()->audioModeWidget()->isVisible());
    QCOMPARE(manager()->audioModeWidget()->size(), manager()->size());
    QVERIFY(!manager()->floatingCellsDlg()->isVisible());
    for (views::CLayoutCellDlg *cell : manager()->peopleCells())
        QVERIFY(!cell->isVisible());
    QCOMPARE(manager()->toolbarDlg()->parentWidget(), manager()->audioModeWidget());
    saveScreen(QStringLiteral("audio-mode"));

    // The engine refuses to resume video: audio mode stays.
    control()->failNext("setVideoActive", 5);
    emit manager()->audioModeWidget()->sigExitAudioMode();
    QCOMPARE(manager()->layoutMode(), enums::AUDIO_ONLY_MODE);
    QVERIFY(manager()->audioModeWidget()->isVisible());

    emit manager()->audioModeWidget()->sigExitAudioMode();
    QCOMPARE(control()->calls("setVideoActive").back().args.at(0), std::string("3"));
    QCOMPARE(manager()->layoutMode(), before);
    QTRY_VERIFY(!manager()->audioModeWidget()->isVisible());
    QVERIFY(manager()->toolbarDlg()->parentWidget() != manager()->audioModeWidget());
    QTRY_VERIFY(manager()->peopleCells().front()->isVisible());
}

void TstSdkLayoutMeetingX11::subtitleTakesTheFontFilesInOrder()
{
    const QString folder = QCoreApplication::applicationDirPath();
    QVERIFY2(QFileInfo::exists(folder + QStringLiteral("/SourceHanSerif-SemiBold.ttc")),
             "the subtitle fonts are linked beside the programs at configure time");
    qv_test::LogCapture log;
    const int before = control()->callCount("setSubtitle");
    manager()->setSubtitle();
    QCOMPARE(control()->callCount("setSubtitle"), before + 1);
    QVERIFY(log.contains(QStringLiteral("Succeeded to set font file: SourceHanSerif-SemiBold.ttc")));
    // A refused first font leads to the second, and no further.
    control()->failNext("setSubtitle", 5);
    manager()->setSubtitle();
    QCOMPARE(control()->callCount("setSubtitle"), before + 3);
    QVERIFY(log.contains(QStringLiteral("Failed to set font file:")));
    QVERIFY(log.contains(QStringLiteral("Succeeded to set font file: SourceHanSerifSC-SemiBold.otf")));
    // The call's connection gave the subtitle once already.
    QVERIFY(before >= 1);
}

void TstSdkLayoutMeetingX11::roleChangesInTheWebinar()
{
    // The engine may follow the role with notices of its own (an attendee's video stops): every prompt counts.
    QSignalSpy prompts(manager(), &CLayoutPeopleSettingDlg::sigPromptShown);
    deliver([](zv::engine::IZVEventHandler &h) { h.onConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE(1)); });
    QTRY_COMPARE(call()->getConferenceRole(), 1);
    const auto shown = [&prompts](const QString &text) {
        for (const QList<QVariant> &args : qAsConst(prompts))
            if (args.at(0).toString() == text)
                return true;
        return false;
    };
    QTRY_VERIFY(shown(CLayoutPeopleSettingDlg::tr("You're now an attendee.")));
    QVERIFY(!manager()->floatingCellsDlg()->isVisible());

    QString title, text;
    answerNextModalBox(&title, &text);
    deliver([](zv::engine::IZVEventHandler &h) { h.onConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE(0)); });
    QTRY_COMPARE(title, CLayoutPeopleSettingDlg::tr("The host has made you a panelist"));
    QCOMPARE(text, CLayoutPeopleSettingDlg::tr(
                       "You're a panelist of this webinar. You can control mic and camera, share screen, etc."));
    QCOMPARE(call()->getConferenceRole(), 0);
}

void TstSdkLayoutMeetingX11::attendanceCheckInAnswersTheEngine()
{
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVAttendanceCheckOptions o;
        std::strcpy(o.attendanceCheckTitle, "   ");
        std::strcpy(o.attendanceCheckId, "chk-42");
        h.onAttendenceCheckIn(o);
    });
    QTRY_VERIFY(manager()->checkInDlg() && manager()->checkInDlg()->isVisible());
    AlertDlg *box = manager()->checkInDlg();
    QCOMPARE(labelText(box, "m_title"), CLayoutPeopleSettingDlg::tr("Check In"));
    QCOMPARE(labelText(box, "m_alertContent"), CLayoutPeopleSettingDlg::tr("Check in by clicking OK."));
    saveScreen(QStringLiteral("check-in"));
    // A newer check-in replaces the open box.
    deliver([](zv::engine::IZVEventHandler &h) {
        zv::engine::ZVAttendanceCheckOptions o;
        std::strcpy(o.attendanceCheckTitle, "Please check in for the second half");
        std::strcpy(o.attendanceCheckId, "chk-43");
        h.onAttendenceCheckIn(o);
    });
    QTRY_VERIFY(manager()->checkInDlg() && manager()->checkInDlg() != box);
    const int before = control()->callCount("attendanceCheckIn");
    emit manager()->checkInDlg()->sigClickOk();
    QCOMPARE(control()->callCount("attendanceCheckIn"), before + 1);
    QCOMPARE(control()->calls("attendanceCheckIn").back().args.at(0), std::string("chk-43"));
}

void TstSdkLayoutMeetingX11::leavingFromTheBarIsConfirmedFirst()
{
    // The meeting window's close asks as the bar's own button does; the host may leave or end for everyone.
    manager()->showToolbarAndTitlebar();
    QCOMPARE(control()->callCount("leaveConference"), 0);
    manager()->requestHangUp();
    QPointer<AlertDlg> alert = manager()->toolbarDlg()->hangupAlertDlg();
    QVERIFY(alert);
    QTRY_VERIFY(alert->isVisible());
    QCOMPARE(control()->callCount("leaveConference"), 0);
    QCOMPARE(call()->getCallStatus(), enums::Connected);
    QPushButton *leave = alert->findChild<QPushButton *>(QStringLiteral("m_button1"));
    QVERIFY(leave);
    QCOMPARE(leave->text(), manager()->toolbarDlg()->tr("Leave"));
    leave->click();
    QTRY_COMPARE(control()->callCount("leaveConference"), 1);
    QCOMPARE(control()->callCount("terminateConference"), 0);
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(alert.isNull());
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstSdkLayoutMeetingX11)
#include "tst_sdklayoutmeeting_x11.moc"
