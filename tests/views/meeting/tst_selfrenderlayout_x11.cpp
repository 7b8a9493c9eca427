// The self-rendered layout manager in a meeting of 25 and then 30 people against the stand-in conference engine
// on an X server: gallery, speaker and new-speaker modes, paging, pinning, a layout the host imposes, people
// leaving and the end of the call. Every participant's picture is read back from the software renderer's
// composed picture: the stand-in paints each participant's name and a frame counter into its frames, and the
// test matches them against the texts it expects (the names by elimination among all names, the counter digit
// by digit).
#include "custom_controls/cclickedlabel.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/logcapture.h"
#include "support/meetingfixture.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cpopupbutton.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/selfdrawn/cfloatingcellrenderer.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/layouts/clayoutbarautohide.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/render/clayoutqimagerenderdlg.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/settings/csettingsform.h"

#include <QApplication>
#include <memory>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::CLayoutBackgroundDlg;
using views::CLayoutManageDlg;
using views::CRenderCellInfo;

namespace {

const QStringList kNames = {
    QStringLiteral("Ada"),     QStringLiteral("Bruno"),   QStringLiteral("Cyrus"),  QStringLiteral("Dmitri"),
    QStringLiteral("Eli"),     QStringLiteral("Fay"),     QStringLiteral("Gus"),    QStringLiteral("Helmut"),
    QStringLiteral("Ivo"),     QStringLiteral("Jude"),    QStringLiteral("Kwame"),  QStringLiteral("Lorenzo"),
    QStringLiteral("Max"),     QStringLiteral("Nkechi"),  QStringLiteral("Otto"),   QStringLiteral("Priya"),
    QStringLiteral("Quentin"), QStringLiteral("Rex"),     QStringLiteral("Svenja"), QStringLiteral("Tobias"),
    QStringLiteral("Ulf"),     QStringLiteral("Viktor"),  QStringLiteral("Wes"),    QStringLiteral("Xavier"),
    QStringLiteral("Yusuf"),   QStringLiteral("Zed"),     QStringLiteral("Amos"),   QStringLiteral("Beatrix"),
    QStringLiteral("Cole"),    QStringLiteral("Dorothea")};
constexpr int kPresent = 25;
// Eli's id has bit 31 set, Gus's lies beyond 32 bits. The names share few letters, so that none reads as another.
quint64 deviceIdOf(int i)
{
    if (i == 4)
        return 0x80000005ULL;
    if (i == 6)
        return 0x100000007ULL;
    return 101 + static_cast<quint64>(i);
}

QByteArray scenario()
{
    QByteArray people;
    for (int i = 0; i < kPresent; ++i) {
        if (i)
            people += ",";
        people += QStringLiteral(R"({"name": "%1", "deviceId": "%2"})").arg(kNames[i]).arg(deviceIdOf(i)).toUtf8();
    }
    return R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [{"number": "2002", "host": "alice", "title": "All hands", "participants": [)" +
           people + "]}]}";
}

// The stand-in paints 640x360 frames with these texts (engines/sim/framepainter.cpp): the clock and counter
// "hh:mm:ss.mmm #N" at (16, 27) in Hershey simplex of scale 0.9, the name at (16, 346) in scale 1.08, each a
// light line of thickness 1 over a dark one of thickness 3. Every digit of that font has the same advance, so the
// counter stands where it stands after any clock: it is compared right of the clock, with a clock of zeros before.
constexpr int kFrameW = 640, kFrameH = 360;
const cv::Point kNameAt(16, 346);
const cv::Point kClockAt(16, 27);
constexpr double kNameScale = 1.08, kClockScale = 0.9;

// How well a text stands in a cell. The stand-in draws every text as a light line inside a dark rim (luma 16), and
// nothing else in its frames is that dark: the darker stripes have luma 90. A frame's tint adds the same amount to
// each colour channel of every pixel, so in the brightest channel of a pixel the rims are the darkest values of the
// cell and the stripes lie 86 above them; the dark pixels are those within 43 of the darkest. The score is the overlap
// (intersection over union) of those pixels with the rim of the candidate text, the frame sampled onto the cell as the
// renderer scales it (nearest pixel); a shift of up to one pixel absorbs the sampling's rounding.
double textScore(const cv::Mat &cell, const std::string &text, cv::Point at, double scale, const cv::Rect &band)
{
    const double sx = static_cast<double>(cell.cols) / kFrameW, sy = static_cast<double>(cell.rows) / kFrameH;
    const cv::Rect cellBand(static_cast<int>(band.x * sx), static_cast<int>(band.y * sy),
                            std::max(1, static_cast<int>(band.width * sx)),
                            std::max(1, static_cast<int>(band.height * sy)));
    cv::Mat strokes = cv::Mat::zeros(band.height, band.width, CV_8U), rim = strokes.clone();
    const cv::Point origin = at - band.tl();
    cv::putText(strokes, text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), 1, cv::LINE_8);
    cv::putText(rim, text, origin, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), 3, cv::LINE_8);
    rim.setTo(0, strokes);
    cv::resize(rim, rim, cellBand.size(), 0, 0, cv::INTER_NEAREST);
    double darkest = 0;
    // Away from the cell's edges, where separator lines and the neighbours' pixels may lie.
    cv::minMaxLoc(cell(cellBand & cv::Rect(4, 4, cell.cols - 8, cell.rows - 8)), &darkest);
    const double threshold = darkest + 43;
    double best = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int both = 0, either = 0;
            for (int y = 0; y < cellBand.height; ++y) {
                const int cy = cellBand.y + y + dy;
                if (cy < 0 || cy >= cell.rows)
                    continue;
                const uchar *rimRow = rim.ptr<uchar>(y);
                const uchar *pixels = cell.ptr<uchar>(cy);
                for (int x = 0; x < cellBand.width; ++x) {
                    const int cx = cellBand.x + x + dx;
                    if (cx < 0 || cx >= cell.cols)
                        continue;
                    const bool dark = pixels[cx] < threshold, expected = rimRow[x] != 0;
                    both += dark && expected;
                    either += dark || expected;
                }
            }
            if (either > 0)
                best = std::max(best, static_cast<double>(both) / either);
        }
    }
    return best;
}

const cv::Rect kNameBand(0, 300, kFrameW, kFrameH - 300);
const cv::Rect kCounterBand(217, 0, 183, 40);

// The brightest colour channel of every pixel of a cell.
cv::Mat brightestChannel(const QImage &picture, const QRectF &rect)
{
    const QRect r = rect.toAlignedRect().intersected(picture.rect());
    const QImage part = picture.copy(r).convertToFormat(QImage::Format_RGB32);
    cv::Mat out(part.height(), part.width(), CV_8U);
    for (int y = 0; y < part.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        uchar *dst = out.ptr<uchar>(y);
        for (int x = 0; x < part.width(); ++x)
            dst[x] = static_cast<uchar>(qMax(qRed(line[x]), qMax(qGreen(line[x]), qBlue(line[x]))));
    }
    return out;
}
QString readName(const QImage &picture, const QRectF &rect)
{
    const cv::Mat cell = brightestChannel(picture, rect);
    QString name;
    double best = -1e9;
    for (const QString &candidate : kNames) {
        const double s = textScore(cell, candidate.toStdString(), kNameAt, kNameScale, kNameBand);
        if (s > best) {
            best = s;
            name = candidate;
        }
    }
    return name;
}

// The counter: every number in the range, the best match wins.
qint64 readFrameNumber(const QImage &picture, const QRectF &rect, qint64 lowest, qint64 highest)
{
    const cv::Mat cell = brightestChannel(picture, rect);
    qint64 frame = -1;
    double best = -1;
    for (qint64 n = lowest; n <= highest; ++n) {
        const double s = textScore(cell, "00:00:00.000 #" + std::to_string(n), kClockAt, kClockScale, kCounterBand);
        if (s > best) {
            best = s;
            frame = n;
        }
    }
    return frame;
}

} // namespace

class TstSelfRenderLayoutX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void galleryShowsEveryoneLive();
    void speakerModesFollowTheSpeaker();
    void pagesThroughThirtyPeople();
    void pinsAndUnpinsAFullDeviceId();
    void followsTheHostsLayout();
    void barsHideWhenIdleAndComeBackOnMovement();
    void floatingWindowShowsItsParticipantsLive();
    void barsArePlacedFromTheMeetingWindow_data();
    void barsArePlacedFromTheMeetingWindow();
    void barsStayWhileAMenuOfTheToolBarIsOpen();
    void floatingParentDecidesWhatShows_data();
    void floatingParentDecidesWhatShows();
    void settingsWindowIsTheMeetingsOwn();
    void chatStripFollowsTheChatButton();
    void dialogParentsAreLeftAloneOnKylin();
    void statusStripIsClearedOfTheCall();
    void leavesAndEndHandEveryFrameBack();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    CLayoutManageDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutManageDlg *>(dlg->layoutManager()) : nullptr;
    }
    views::CLayoutQImageRenderDlg *renderer() const
    {
        return qobject_cast<views::CLayoutQImageRenderDlg *>(manager()->renderDlg());
    }
    // The floating display window's renderer, drawn by the same image renderer as the main area.
    views::CLayoutQImageRenderDlg *floatingRenderer() const
    {
        auto *adapter = dynamic_cast<views::CFloatingCellRenderer *>(manager()->floatingDlg()->getRender());
        return adapter ? qobject_cast<views::CLayoutQImageRenderDlg *>(adapter->renderer()) : nullptr;
    }
    // True once every cell of a participant shows that participant's name in the composed picture (of the main
    // renderer unless another is given); on failure m_mismatch says which.
    bool cellsShowTheirParticipants(int firstKey = 0, int lastKey = 600, views::CLayoutQImageRenderDlg *from = nullptr);
    // A short run of mouse moves over the video, as a hand moving the mouse makes.
    void moveMouseOverVideo();
    qint64 frameNumber(int key, qint64 lowest, qint64 highest);
    // True when the counter painted into a cell's frames moves on as the engine's frames arrive.
    bool counterMovesOn(int key);
    QString cellName(int key) const { return renderer()->indexToVideoInfoMap().value(key).name(); }
    void chooseMode(enums::LayoutModeType mode)
    {
        manager()->showToolbarAndTitlebar();
        // Through the toolbar's layout picker, as the user does.
        manager()->toolbarDlg()->slotOnBtnSwitchLayoutClicked();
        QWidget *picker = manager()->toolbarDlg()->popup(views::CLayoutToolbarDlg::ViewModePicker);
        QVERIFY(picker);
        QPushButton *choice = picker->findChild<QPushButton *>(QStringLiteral("mode_%1").arg(int(mode)));
        QVERIFY(choice);
        choice->click();
    }

    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
    QString m_mismatch;
    // Made when the run starts: the test framework installs its own log handler then, and a capture made
    // before it would see nothing.
    std::unique_ptr<qv_test::LogCapture> m_log;
};

bool TstSelfRenderLayoutX11::cellsShowTheirParticipants(int firstKey, int lastKey, views::CLayoutQImageRenderDlg *from)
{
    views::CLayoutQImageRenderDlg *source = from ? from : renderer();
    const QImage picture = source->frontImage();
    const QMap<int, CRenderCellInfo> cells = source->indexToVideoInfoMap();
    if (qEnvironmentVariableIsSet("QV_LAYOUT_PNG")) // to look at the composed picture
        picture.save(qEnvironmentVariable("QV_LAYOUT_PNG"));
    QElapsedTimer timer;
    timer.start();
    m_mismatch.clear();
    int people = 0;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        // Cells of less than half a frame's width are box-filtered, which blurs the texts beyond reading.
        if (it.key() < firstKey || it.key() > lastKey || it.key() >= 600 || it.value().rect().width() * 2 <= kFrameW)
            continue;
        ++people;
        const QString shown = readName(picture, it.value().rect());
        if (shown != it.value().name())
            m_mismatch +=
                QStringLiteral("cell %1: %2 shown, %3 expected; ").arg(it.key()).arg(shown, it.value().name());
    }
    if (people == 0)
        m_mismatch = QStringLiteral("no cells");
    qInfo() << "read back" << people << "cells in" << timer.elapsed() << "ms:" << m_mismatch;
    return m_mismatch.isEmpty();
}

void TstSelfRenderLayoutX11::moveMouseOverVideo()
{
    const QPoint start = renderer()->rect().center();
    for (int step = 0; step < 4; ++step) {
        const QPoint at = start + QPoint(20 * step, 0);
        QMouseEvent move(QEvent::MouseMove, at, renderer()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(renderer(), &move);
    }
}

qint64 TstSelfRenderLayoutX11::frameNumber(int key, qint64 lowest, qint64 highest)
{
    return readFrameNumber(renderer()->frontImage(), renderer()->indexToVideoInfoMap().value(key).rect(), lowest,
                           highest);
}

bool TstSelfRenderLayoutX11::counterMovesOn(int key)
{
    // The engine's frames come at 30 a second: a third of a second later the cell shows a later frame (how much
    // later depends on the machine's load, so only the order is checked). Numbers are looked for up to the highest
    // the engine can have painted by then: one frame every 33 ms of its clock.
    const qint64 before = frameNumber(key, 1, control()->now() / 33 + 60);
    QTest::qWait(330);
    const qint64 after = frameNumber(key, before, control()->now() / 33 + 60);
    m_mismatch = QStringLiteral("cell %1: frame %2, then %3 (engine clock %4 ms)")
                     .arg(key)
                     .arg(before)
                     .arg(after)
                     .arg(control()->now());

    return before > 0 && after > before;
}

void TstSelfRenderLayoutX11::initTestCase()
{
    m_log = std::make_unique<qv_test::LogCapture>();
    QVERIFY(m_dir.isValid());
    // The comparisons are many and small: threads would only add hand-over costs on a busy machine.
    cv::setNumThreads(0);
    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::QImage);
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    setup.meetingNumber = QStringLiteral("2002");
    setup.configure = [] { CUserConfigUtils::instance()->setMaxDisplayedParticipantsInGalleryMode(25); };
    setup.windowManager = true;
    QCOMPARE(m_meeting.join(m_dir.path(), setup), QString());
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    // Without a window manager the window takes the whole screen as asked.
    dlg->setGeometry(dlg->screen()->geometry());
    QVERIFY(manager());
    QVERIFY(renderer());
    QTRY_VERIFY(manager()->isVisible());
    QTRY_COMPARE(manager()->layoutIndication().sites_size, kPresent);
}

void TstSelfRenderLayoutX11::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    m_log.reset();
    QCOMPARE(left, QString());
}

void TstSelfRenderLayoutX11::galleryShowsEveryoneLive()
{
    // The meeting starts in the engine's speaker layout; the user asks for the gallery, which takes effect with
    // the engine's answer.
    QCOMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    chooseMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutIndication().mode, 1);
    QCOMPARE(manager()->toolbarDlg()->layoutMode(), enums::GALLERY_MODE);
    QCOMPARE(renderer()->indexToVideoInfoMap().size(), kPresent);
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
}

void TstSelfRenderLayoutX11::speakerModesFollowTheSpeaker()
{
    chooseMode(enums::TRADITIONAL_SPEAKER_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    QTRY_COMPARE(manager()->layoutIndication().mode, 2);
    // Hana speaks: the engine puts her first, into the large cell.
    QVERIFY(control()->script("Helmut", "speak"));
    QTRY_COMPARE(cellName(0), QStringLiteral("Helmut"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(0, 0); }, 15000), qPrintable(m_mismatch));
    QVERIFY(renderer()->indexToVideoInfoMap().value(0).rect().width() >
            renderer()->indexToVideoInfoMap().value(1).rect().width());
    QVERIFY2(QTest::qWaitFor([&] { return counterMovesOn(0); }, 30000), qPrintable(m_mismatch));

    // The new-speaker mode shows at once from the kept indication: the speaker alone, four more beside.
    chooseMode(enums::NEW_SPEAKER_MODE);
    QCOMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);
    QCOMPARE(renderer()->indexToVideoInfoMap().keys(), QList<int>{0});
    QCOMPARE(manager()->floatingDlg()->cells().size(), 5); // the local video and sites 1 to 4
    QVERIFY(manager()->floatingDlg()->isVisible());
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
    QVERIFY(control()->script("Otto", "speak"));
    QTRY_COMPARE(cellName(0), QStringLiteral("Otto"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
    QVERIFY2(QTest::qWaitFor([&] { return counterMovesOn(0); }, 30000), qPrintable(m_mismatch));
    // The engine's later answer keeps the mode.
    QTest::qWait(200);
    QCOMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);
}

void TstSelfRenderLayoutX11::pagesThroughThirtyPeople()
{
    chooseMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    for (int i = kPresent; i < kNames.size(); ++i)
        QVERIFY(control()->script(kNames[i].toStdString(), "join", {}, 0, deviceIdOf(i)));
    QTRY_COMPARE(manager()->pageInfo().pages_number, 2);
    QCOMPARE(manager()->pageInfo().current_page, 1);
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 25);
    manager()->showToolbarAndTitlebar();
    QTRY_VERIFY(manager()->nextPageButton()->isVisible());
    QVERIFY(!manager()->previousPageButton()->isVisible());
    QCOMPARE(manager()->pageInfoLabel()->text(), QStringLiteral("1/2"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));

    manager()->nextPageButton()->click();
    QTRY_COMPARE(manager()->pageInfo().current_page, 2);
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 5);
    // The layout's own indication may bring the new page number ahead of the page event that writes the counter.
    QTRY_COMPARE(manager()->pageInfoLabel()->text(), QStringLiteral("2/2"));
    QTRY_VERIFY(manager()->previousPageButton()->isVisible());
    QVERIFY(!manager()->nextPageButton()->isVisible());
    // Page two holds the five who joined last; the cells of the larger page before are gone.
    QStringList shown;
    for (int k = 0; k < 5; ++k)
        shown << cellName(k);
    shown.sort();
    QStringList late = kNames.mid(25);
    late.sort();
    QCOMPARE(shown, late);
    QVERIFY(!renderer()->indexToVideoInfoMap().contains(5));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));

    manager()->previousPageButton()->click();
    QTRY_COMPARE(manager()->pageInfo().current_page, 1);
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 25);
}

void TstSelfRenderLayoutX11::pinsAndUnpinsAFullDeviceId()
{
    QCOMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    QMap<int, CRenderCellInfo> cells = renderer()->indexToVideoInfoMap();
    int eli = -1;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        if (it.value().name() == QLatin1String("Eli"))
            eli = it.key();
    QVERIFY(eli >= 0);
    QCOMPARE(quint64(cells.value(eli).deviceId()), 0x80000005ULL);
    // A double click on Eli's cell (the picture is centred in the renderer) pins Eli in the new-speaker mode.
    const views::LayoutCanvas canvas = manager()->canvas();
    const QPoint at = cells.value(eli).rect().center().toPoint() +
                      QPoint((renderer()->width() - canvas.width) / 2, (renderer()->height() - canvas.height) / 2);
    QTest::mouseDClick(renderer(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);
    QTRY_VERIFY(manager()->hasPinnedVideo());
    QCOMPARE(quint64(manager()->pinnedDeviceId()), 0x80000005ULL);
    QTRY_COMPARE(quint64(manager()->layoutIndication().sites[0].device_id), 0x80000005ULL);
    QTRY_COMPARE(cellName(0), QStringLiteral("Eli"));
    QVERIFY(manager()->statusDlg()->isCancelPinnedVideoVisible());
    QCOMPARE(manager()->lastPrompt(),
             CLayoutManageDlg::tr("The screen is locked. Click Unlock at the upper left corner to unlock the screen."));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
    // Another speaker does not move a pinned participant.
    QVERIFY(control()->script("Rex", "speak"));
    QTest::qWait(300);
    QCOMPARE(cellName(0), QStringLiteral("Eli"));
    // While pinned the mode cannot change.
    chooseMode(enums::GALLERY_MODE);
    QCOMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);

    QTest::mouseClick(manager()->statusDlg()->cancelPinnedLabel(), Qt::LeftButton);
    QVERIFY(!manager()->hasPinnedVideo());
    QCOMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("The screen is unlocked."));
    QTRY_COMPARE(cellName(0), QStringLiteral("Rex"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
}

void TstSelfRenderLayoutX11::followsTheHostsLayout()
{
    chooseMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    QVERIFY(control()->imposeLayout(2, 1304));
    QTRY_VERIFY(manager()->isLayoutChangeDisabled());
    QTRY_COMPARE(renderer()->indexToVideoInfoMap().size(), 13);
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
    chooseMode(enums::GALLERY_MODE);
    QCOMPARE(manager()->lastPrompt(), CLayoutManageDlg::tr("Not allowed to change layout"));
    QVERIFY(!manager()->nextPageButton()->isVisible());

    QVERIFY(control()->imposeLayout(2, 0));
    QTRY_VERIFY(!manager()->isLayoutChangeDisabled());
    chooseMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    QTRY_COMPARE(renderer()->indexToVideoInfoMap().size(), 25);
}

void TstSelfRenderLayoutX11::barsHideWhenIdleAndComeBackOnMovement()
{
    CLayoutManageDlg *m = manager();
    views::CLayoutBarAutoHide *autoHide = m->barAutoHide();
    QVERIFY(autoHide);
    QCOMPARE(autoHide->timer()->interval(), views::CLayoutBarAutoHide::kHideIntervalMs);
    // A press whose release goes to another window (a box that opened under the pointer) leaves the button held
    // as far as the video knows: the next move without a button lets go of it.
    QTest::mousePress(renderer(), Qt::LeftButton, Qt::NoModifier, renderer()->rect().center());
    QVERIFY(autoHide->isMousePressed());
    moveMouseOverVideo();
    QVERIFY(!autoHide->isMousePressed());
    // The idle time made short; the cursor rests over the video, away from both bars.
    autoHide->timer()->setInterval(150);
    QCursor::setPos(renderer()->mapToGlobal(renderer()->rect().center()));
    QTRY_VERIFY(!autoHide->isCursorOverBars());
    m->showToolbarAndTitlebar();
    QVERIFY(m->toolbarDlg()->isVisible());
    QVERIFY(m->titlebarDlg()->isVisible());
    QVERIFY(autoHide->isActive());

    QTRY_VERIFY(!m->toolbarDlg()->isVisible() && !m->titlebarDlg()->isVisible());
    QVERIFY(!autoHide->isActive());
    // Moving the mouse over the video brings both back, and the countdown with them.
    QTRY_VERIFY((moveMouseOverVideo(), m->toolbarDlg()->isVisible()));
    QVERIFY(m->titlebarDlg()->isVisible());
    QVERIFY(autoHide->isActive());
    QTRY_VERIFY(!m->toolbarDlg()->isVisible() && !m->titlebarDlg()->isVisible());

    // A bar under the cursor stays through the countdowns that run out meanwhile.
    QTRY_VERIFY((moveMouseOverVideo(), m->toolbarDlg()->isVisible()));
    QCursor::setPos(m->toolbarDlg()->mapToGlobal(m->toolbarDlg()->rect().center()));
    QTRY_VERIFY(autoHide->isCursorOverBars());
    QSignalSpy countdowns(autoHide->timer(), &QTimer::timeout);
    QTRY_VERIFY(countdowns.count() >= 2);
    QVERIFY(m->toolbarDlg()->isVisible());
    QVERIFY(m->titlebarDlg()->isVisible());
    QCursor::setPos(renderer()->mapToGlobal(renderer()->rect().center()));
    QTRY_VERIFY(!m->toolbarDlg()->isVisible() && !m->titlebarDlg()->isVisible());
    autoHide->timer()->setInterval(views::CLayoutBarAutoHide::kHideIntervalMs);
}

void TstSelfRenderLayoutX11::floatingWindowShowsItsParticipantsLive()
{
    QVERIFY(floatingRenderer());
    QCOMPARE(floatingRenderer()->parentWidget(), manager()->floatingDlg()->videoArea());
    chooseMode(enums::NEW_SPEAKER_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);
    QTRY_VERIFY(manager()->floatingDlg()->isVisible());
    // At scale 2 the column's cells are large enough to read the names from; the screen is left out of the fit.
    manager()->floatingDlg()->setAvailableHeightForTest(4000);
    manager()->floatingDlg()->updateDpi(192);
    QTRY_VERIFY(floatingRenderer()->indexToVideoInfoMap().value(1).rect().width() * 2 > kFrameW);
    QCOMPARE(floatingRenderer()->indexToVideoInfoMap().keys(), (QList<int>{1, 2, 3, 4, 600}));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(0, 600, floatingRenderer()); }, 15000),
             qPrintable(m_mismatch));
    if (qEnvironmentVariableIsSet("QV_FLOATING_PNG")) // to look at the window
        manager()->floatingDlg()->grab().save(qEnvironmentVariable("QV_FLOATING_PNG"));
    // A new speaker moves the column on: whoever the layout puts there is shown, live.
    QVERIFY(control()->script("Svenja", "speak"));
    QTRY_COMPARE(cellName(0), QStringLiteral("Svenja"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(0, 600, floatingRenderer()); }, 15000),
             qPrintable(m_mismatch));
    // The counter painted into a column cell's frames moves on.
    const auto counter = [&](qint64 lowest) {
        return readFrameNumber(floatingRenderer()->frontImage(),
                               floatingRenderer()->indexToVideoInfoMap().value(1).rect(), lowest,
                               control()->now() / 33 + 60);
    };
    const qint64 first = counter(1);
    QVERIFY(first > 0);
    QTRY_VERIFY_WITH_TIMEOUT(counter(first) > first, 30000);

    manager()->floatingDlg()->updateDpi(96);
    chooseMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 25);
}

void TstSelfRenderLayoutX11::barsArePlacedFromTheMeetingWindow_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("warning");
    QTest::newRow("windowed") << QRect(100, 80, 1000, 700) << false << 40 << 0 << false;
    QTest::newRow("windowed, warning shown") << QRect(100, 80, 1000, 700) << false << 40 << 0 << true;
    QTest::newRow("beside the right page") << QRect(200, 50, 1300, 760) << false << 40 << 300 << false;
    QTest::newRow("full screen, warning shown") << QRect(0, 0, 1600, 900) << true << 0 << 0 << true;
}

void TstSelfRenderLayoutX11::barsArePlacedFromTheMeetingWindow()
{
    QFETCH(QRect, window);
    QFETCH(bool, fullScreen);
    QFETCH(int, top);
    QFETCH(int, right);
    QFETCH(bool, warning);
    CLayoutManageDlg *m = manager();
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    // What the meeting window told the manager, told again at the end.
    const QRect own = dlg->geometry();
    const QRect ownManager = m->geometry();
    const int ownTop = m->geometry().top() - own.top();
    const int ownRight = own.width() - 2 * m->border() - m->width();
    QWidget *title = m->getTitlebarDlg();
    QWidget *tool = m->getToolbarDlg();
    QWidget *warn = m->warningDlg();
    QWidget *status = m->statusDlg();
    // Whatever is checked below, the manager goes back to the meeting window's values.
    const auto restoreWindow = [=] {
        if (warning)
            control()->script("", "register");
        m->setOffsetTop(ownTop);
        m->setOffsetRight(ownRight);
        m->onParentResized(own, false);
        m->onParentPositionChanged(own.x(), own.y());
    };
    auto restore = qScopeGuard(restoreWindow);
    QVERIFY(control()->script("", "recording", "1"));
    QTRY_VERIFY(status->isVisible());
    if (warning) {
        QVERIFY(control()->script("", "unregister"));
        QTRY_VERIFY(warn->isVisible());
    }
    // The cursor rests away from every bar, so that the auto-hide below takes them down.
    QCursor::setPos(dlg->screen()->geometry().center() + QPoint(0, 37));

    m->setOffsetTop(top);
    m->setOffsetRight(right);
    m->onParentResized(window, fullScreen);
    m->onParentPositionChanged(window.x(), window.y());
    m->showToolbarAndTitlebar();
    QVERIFY(tool->isVisible());
    QVERIFY(title->isVisible());
    const int border = fullScreen ? 0 : 2;
    QCOMPARE(m->border(), border);
    QTRY_COMPARE(m->size(), QSize(window.width() - 2 * border - right, window.height() - border - top));
    const QPoint origin(window.x() + border, window.y() + top);
    QTRY_COMPARE(title->geometry(), QRect(origin, QSize(m->width(), title->height())));
    QTRY_COMPARE(tool->geometry(), QRect(QPoint(origin.x(), origin.y() + m->height() - tool->height()),
                                         QSize(m->width(), tool->height())));
    // The warning starts at the window's own left edge, under the title bar; the status strip 24 px in, 48 px
    // down, and below the warning while that shows.
    const int warningHeight = warning ? warn->height() : 0;
    if (warning)
        QTRY_COMPARE(warn->geometry(),
                     QRect(QPoint(window.x(), origin.y() + title->height()), QSize(m->width(), warn->height())));
    QVERIFY(title->isVisible());
    const double scale = m->scale();
    const int statusX = window.x() + static_cast<int>(24 * scale);
    QTRY_COMPARE(status->pos(), QPoint(statusX, origin.y() + static_cast<int>(48 * scale) + warningHeight));

    // Without the title bar the warning moves up to the top of the video area, the status strip with it.
    m->slotTimerHideToolbarAndTitlebar();
    QVERIFY(title->isHidden());
    QVERIFY(tool->isHidden());
    if (warning)
        QTRY_COMPARE(warn->pos(), QPoint(window.x(), origin.y()));
    QTRY_COMPARE(status->pos(), QPoint(statusX, origin.y() + static_cast<int>(8 * scale) + warningHeight));

    restore.dismiss();
    restoreWindow();
    if (warning)
        QTRY_VERIFY(warn->isHidden());
    QTRY_COMPARE(m->geometry(), ownManager);
}

void TstSelfRenderLayoutX11::barsStayWhileAMenuOfTheToolBarIsOpen()
{
    CLayoutManageDlg *m = manager();
    views::CLayoutBarAutoHide *autoHide = m->barAutoHide();
    QCursor::setPos(renderer()->mapToGlobal(renderer()->rect().center()));
    QTRY_VERIFY(!autoHide->isCursorOverBars());
    m->showToolbarAndTitlebar();
    m->getToolbarDlg()->slotOnBtnSwitchLayoutClicked();
    QWidget *picker = m->getToolbarDlg()->popup(views::CLayoutToolbarDlg::ViewModePicker);
    QVERIFY(picker && picker->isVisible());
    // The countdown ran out with the menu open: the bars stay, and it runs again rather than never.
    autoHide->stop();
    m->slotTimerHideToolbarAndTitlebar();
    QVERIFY(m->getToolbarDlg()->isVisible());
    QVERIFY(m->getTitlebarDlg()->isVisible());
    QVERIFY(autoHide->isActive());
    picker->hide();
    m->slotTimerHideToolbarAndTitlebar();
    QVERIFY(m->getToolbarDlg()->isHidden());
    QVERIFY(m->getTitlebarDlg()->isHidden());
    QVERIFY(!autoHide->isActive());
}

void TstSelfRenderLayoutX11::floatingParentDecidesWhatShows_data()
{
    QTest::addColumn<bool>("attach");
    QTest::addColumn<bool>("managerShown");
    QTest::addColumn<bool>("hiddenByUser");
    QTest::addColumn<bool>("managerShownAfter");
    QTest::addColumn<bool>("floatingShownAfter");
    QTest::addColumn<QString>("log");
    QTest::newRow("detached: the manager goes") << false << true << false << false << true << "show m_pFloatingDlg";
    QTest::newRow("attached: a hidden manager comes back")
        << true << false << false << true << true << "show m_pFloatingDlg";
    QTest::newRow("attached to a shown manager") << true << true << false << true << true << "show m_pFloatingDlg";
    QTest::newRow("attached, hidden by the user")
        << true << true << true << true << false << "not show m_pFloatingDlg for hide";
}

void TstSelfRenderLayoutX11::floatingParentDecidesWhatShows()
{
    QFETCH(bool, attach);
    QFETCH(bool, managerShown);
    QFETCH(bool, hiddenByUser);
    QFETCH(bool, managerShownAfter);
    QFETCH(bool, floatingShownAfter);
    QFETCH(QString, log);
    qv_test::LogCapture capture;
    CLayoutManageDlg *m = manager();
    views::CLayoutFloatingDisplayDlg *floating = m->floatingDlg();
    // As made: one of the manager's windows.
    QCOMPARE(floating->parentWidget(), m);
    managerShown ? m->show() : m->hide();
    QCOMPARE(m->isVisible(), managerShown);
    if (hiddenByUser)
        floating->slotOnHideWin();
    QWidget *cellArea = m->renderDlg();

    m->setFloatingParent(attach ? cellArea : nullptr);
    const bool managerShownNow = m->isVisible();
    const bool floatingShownNow = floating->isVisible();
    QWidget *floatingParent = floating->parentWidget();
    const bool stillWindow = floating->isWindow();
    const QStringList lines = capture.lines();
    bool barsRefused = true;
    if (!managerShownNow) {
        // Bars never show over a manager that is away.
        m->showToolbarAndTitlebar();
        barsRefused = m->getToolbarDlg()->isHidden() &&
                      capture.contains(QStringLiteral("Can not show toolbar for isVisible: false"));
    }

    // Back to the manager's own beside a shown manager, before anything is checked.
    if (hiddenByUser)
        floating->slotOnShowWin();
    m->setFloatingParent(m);
    m->show();
    QTRY_VERIFY(m->isVisible());
    QCOMPARE(floating->parentWidget(), m);

    QCOMPARE(managerShownNow, managerShownAfter);
    QCOMPARE(floatingShownNow, floatingShownAfter);
    QCOMPARE(floatingParent, attach ? cellArea : nullptr);
    QVERIFY(stillWindow);
    QVERIFY2(!lines.filter(log).isEmpty(), qPrintable(lines.join('\n')));
    QVERIFY(barsRefused);
}

void TstSelfRenderLayoutX11::settingsWindowIsTheMeetingsOwn()
{
    CLayoutManageDlg *m = manager();
    views::CLayoutToolbarDlg *bar = m->getToolbarDlg();
    emit bar->sigShowSetting(true);
    views::CContainerSettingsFormWidget *form = m->settingForm();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(form->isWindow());
    QCOMPARE(form->parentWidget(), m); // Kylin: owned by the manager
    QCOMPARE(form->settingsForm()->currentPage(), int(views::CSettingsForm::Audio));
    QVERIFY(m->isSettingShown());
    emit bar->sigShowBackgroundSetting();
    QCOMPARE(m->settingForm(), form); // made once
    QCOMPARE(form->settingsForm()->currentPage(), int(views::CSettingsForm::Background));
    emit bar->sigShowSetting(false);
    QCOMPARE(form->settingsForm()->currentPage(), int(views::CSettingsForm::Video));

    bar->setShowPromptFlag(false);
    form->closeButton()->click();
    QVERIFY(form->isHidden());
    QVERIFY(!m->isSettingShown());
    QVERIFY(bar->getShowPromptFlag());
}

void TstSelfRenderLayoutX11::chatStripFollowsTheChatButton()
{
    CLayoutManageDlg *m = manager();
    QVERIFY(!m->chatHotGroup());
    emit views::CChatDlg::instance()->signal_setChatButtonVisible(true);
    views::CChatHotGroup *group = m->chatHotGroup();
    QVERIFY(group);
    QCOMPARE(group->parent(), m);
    // In a connected call over a shown manager the strip (or its button) shows.
    QTRY_VERIFY(group->isVisible());
    emit views::CChatDlg::instance()->signal_setChatButtonVisible(true);
    QCOMPARE(m->chatHotGroup(), group);
    m->hide();
    QVERIFY(!group->isVisible());
    m->show();
    QTRY_VERIFY(group->isVisible());
    emit views::CChatDlg::instance()->signal_setChatButtonVisible(false);
    QVERIFY(!m->chatHotGroup());
}

void TstSelfRenderLayoutX11::dialogParentsAreLeftAloneOnKylin()
{
    CLayoutManageDlg *m = manager();
    m->showMediaStatisticsDlg();
    QWidget *statistics = m->mediaStatisticsDlg();
    QVERIFY(statistics);
    QCOMPARE(statistics->parentWidget(), m);
    QCOMPARE(m->getDlgsParent(), nullptr);
    QWidget *statisticsMember = statistics;
    m->slotUpdateDlgsParent(&statisticsMember);
    m->updateDlgParent(statistics, m, true);
    QCOMPARE(statistics->parentWidget(), m);
    QVERIFY(statistics->isVisible());
    // The desktops that re-parent the dialogs put them on the window in front: here the manager.
    views::CUiEnvironment::setOsTypeOverride(helpers::COperatingSystem::UOS);
    QCOMPARE(m->getDlgsParent(), m);
    views::CUiEnvironment::setOsTypeOverride(-1);
    statistics->close();
    QTRY_VERIFY(!m->mediaStatisticsDlg());
}

void TstSelfRenderLayoutX11::statusStripIsClearedOfTheCall()
{
    CLayoutManageDlg *m = manager();
    views::CLayoutStatusDlg *status = m->statusDlg();
    QTRY_VERIFY(status->isRecording());
    status->setSpeakerName(QStringLiteral("Rex"));
    status->setCancelPinnedVideoVisible(true);
    m->clearContentOfStatusBar();
    QVERIFY(!status->isRecording());
    QVERIFY(!status->isLiveOn());
    QVERIFY(status->speakerName().isEmpty());
    QVERIFY(!status->isCancelPinnedVideoVisible());
    QVERIFY(!status->hasContent());
    QVERIFY(control()->script("", "recording", "0"));
}

void TstSelfRenderLayoutX11::leavesAndEndHandEveryFrameBack()
{
    const int deliveredBefore = control()->framesDelivered();
    QVERIFY(deliveredBefore > 0);
    // Five leave: thirty fit in one gallery page of 25 again, and the cells follow.
    for (int i = 0; i < 5; ++i)
        QVERIFY(control()->script(kNames[i].toStdString(), "leave"));
    QTRY_COMPARE(manager()->pageInfo().pages_number, 1);
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 25);
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(); }, 15000), qPrintable(m_mismatch));
    for (int k = 0; k < 25; ++k)
        QVERIFY(!kNames.mid(0, 5).contains(cellName(k)));

    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_COMPARE(control()->framesOutstanding(), 0);
    QVERIFY(control()->framesDelivered() > deliveredBefore);
    // No frame was handed back twice or unknown to the engine.
    QVERIFY2(m_log->matching(QStringLiteral("releaseFrame")).filter(QStringLiteral("Failed")).isEmpty(),
             qPrintable(m_log->matching(QStringLiteral("releaseFrame")).join('\n')));
    QVERIFY(renderer()->indexToVideoInfoMap().isEmpty());
    QCOMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    QCOMPARE(manager()->layoutIndication().sites_size, 0);
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstSelfRenderLayoutX11)
#include "tst_selfrenderlayout_x11.moc"
