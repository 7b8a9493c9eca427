// The engine-drawn layout in a meeting of 25 against the stand-in conference engine on an X server with a
// compositing manager: gallery, speaker and new-speaker modes, paging, pinning and the end of the call. Each cell's
// picture is read back from the cell's own X11 window: the stand-in paints the participant's name and a frame
// counter into the window at the window's size, and the test matches them against the texts it expects (the names
// by elimination among all names, the counter number by number).
#include "custom_controls/cclickedlabel.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "support/meetingfixture.h"
#include "support/x11windowgrab.h"
#include "support/testmaininloop.h"
#include "views/base/cuienvironment.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cpopupbutton.h"
#include "views/home/cmaindlgmanager.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"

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

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CCallController;
using models::CZVSdkManager;
using views::CLayoutBackgroundDlg;
using views::CLayoutCellDlg;
using views::CLayoutPeopleSettingDlg;

namespace {

using qv_test::grabWindow;

const QStringList kNames = {
    QStringLiteral("Ada"),     QStringLiteral("Bruno"),  QStringLiteral("Cyrus"),  QStringLiteral("Dmitri"),
    QStringLiteral("Eli"),     QStringLiteral("Fay"),    QStringLiteral("Gus"),    QStringLiteral("Helmut"),
    QStringLiteral("Ivo"),     QStringLiteral("Jude"),   QStringLiteral("Kwame"),  QStringLiteral("Lorenzo"),
    QStringLiteral("Max"),     QStringLiteral("Nkechi"), QStringLiteral("Otto"),   QStringLiteral("Priya"),
    QStringLiteral("Quentin"), QStringLiteral("Rex"),    QStringLiteral("Svenja"), QStringLiteral("Tobias"),
    QStringLiteral("Ulf"),     QStringLiteral("Viktor"), QStringLiteral("Wes"),    QStringLiteral("Xavier"),
    QStringLiteral("Yusuf")};

// Eli's id has bit 31 set, Gus's lies beyond 32 bits: both must reach the engine whole when pinned.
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
    for (int i = 0; i < kNames.size(); ++i) {
        if (i)
            people += ",";
        people += QStringLiteral(R"({"name": "%1", "deviceId": "%2"})").arg(kNames[i]).arg(deviceIdOf(i)).toUtf8();
    }
    return R"({"clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice", "userId": 501}],
  "meetings": [{"number": "2002", "host": "alice", "title": "All hands", "participants": [)" +
           people + "]}]}";
}

// The stand-in paints its texts at the window's own size (engines/sim/framepainter.cpp): for a w x h picture the
// text scale is max(0.3, h / 360 * 0.9) and the stroke max(1, h / 240); the clock with the counter
// "hh:mm:ss.mmm #N" stands at (max(2, w / 40), max(12, 30 * scale)), the name at (max(2, w / 40), h - max(6,
// 16 * scale)) in 1.2 times the scale; each a light line inside a dark rim two pixels wider.
struct TextLayout
{
    double scale = 0;
    int thickness = 1;
    cv::Point clockAt, nameAt;
};

TextLayout textLayout(int w, int h)
{
    TextLayout t;
    t.scale = std::max(0.3, h / 360.0 * 0.9);
    t.thickness = std::max(1, h / 240);
    t.clockAt = cv::Point(std::max(2, w / 40), std::max(12, static_cast<int>(30 * t.scale)));
    t.nameAt = cv::Point(std::max(2, w / 40), h - std::max(6, static_cast<int>(16 * t.scale)));
    return t;
}

// How well a text stands in a picture's band: the overlap (intersection over union) of the picture's darkest
// pixels with the rim of the candidate text. The rims have luma 16 and nothing else in the stand-in's pictures is
// that dark (its darker stripes have 90); a tint adds the same to every channel, so in the brightest channel the
// rims are the darkest values and the stripes lie far above them.
double textScore(const cv::Mat &picture, const std::string &text, cv::Point at, double scale, int thickness,
                 cv::Rect band)
{
    band &= cv::Rect(0, 0, picture.cols, picture.rows);
    if (band.area() <= 0)
        return 0;
    cv::Mat strokes = cv::Mat::zeros(picture.rows, picture.cols, CV_8U), rim = strokes.clone();
    cv::putText(strokes, text, at, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), thickness, cv::LINE_8);
    cv::putText(rim, text, at, cv::FONT_HERSHEY_SIMPLEX, scale, cv::Scalar(255), thickness + 2, cv::LINE_8);
    rim.setTo(0, strokes);
    double darkest = 0;
    cv::minMaxLoc(picture(band), &darkest);
    const double threshold = darkest + 43;
    int both = 0, either = 0;
    for (int y = band.y; y < band.y + band.height; ++y) {
        const uchar *r = rim.ptr<uchar>(y);
        const uchar *p = picture.ptr<uchar>(y);
        for (int x = band.x; x < band.x + band.width; ++x) {
            const bool dark = p[x] < threshold, expected = r[x] != 0;
            both += dark && expected;
            either += dark || expected;
        }
    }
    return either > 0 ? static_cast<double>(both) / either : 0;
}

// The engine paints even sizes only: the picture it drew is the window's top-left even-sized part.
cv::Mat paintedPart(const cv::Mat &window)
{
    return window(cv::Rect(0, 0, window.cols & ~1, window.rows & ~1));
}

QString readName(const cv::Mat &window)
{
    const cv::Mat pic = paintedPart(window);
    const TextLayout t = textLayout(pic.cols, pic.rows);
    const cv::Rect band(0, t.nameAt.y - static_cast<int>(40 * t.scale) - 4, pic.cols,
                        static_cast<int>(52 * t.scale) + 8);
    QString best;
    double bestScore = -1;
    for (const QString &candidate : kNames) {
        const double s = textScore(pic, candidate.toStdString(), t.nameAt, t.scale * 1.2, t.thickness, band);
        if (s > bestScore) {
            bestScore = s;
            best = candidate;
        }
    }
    return best;
}

// The counter right of the clock: digits have one advance in this font, so the number stands at the same place
// after any clock; the band starts after "00:00:00.000 #".
qint64 readFrameNumber(const cv::Mat &window, qint64 lowest, qint64 highest)
{
    const cv::Mat pic = paintedPart(window);
    const TextLayout t = textLayout(pic.cols, pic.rows);
    int baseline = 0;
    const cv::Size prefix =
        cv::getTextSize("00:00:00.000 #", cv::FONT_HERSHEY_SIMPLEX, t.scale, t.thickness, &baseline);
    const cv::Rect band(t.clockAt.x + prefix.width - 1, t.clockAt.y - prefix.height - 4,
                        pic.cols - t.clockAt.x - prefix.width + 1, prefix.height + baseline + 8);
    qint64 frame = -1;
    double best = -1;
    for (qint64 n = std::max<qint64>(0, lowest); n <= highest; ++n) {
        const double s = textScore(pic, "00:00:00.000 #" + std::to_string(n), t.clockAt, t.scale, t.thickness, band);
        if (s > best) {
            best = s;
            frame = n;
        }
    }
    // A picture without a clear counter (being replaced, or nothing painted) reads as none.
    if (best < 0.5)
        return -1;
    return frame;
}

} // namespace

class TstSdkLayoutX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void handsTheCellWindowsOverOnce();
    void galleryPaintsEveryoneInTheirCell();
    void speakerLayoutPagesThroughTheMeeting();
    void doubleClickPinsAFullDeviceId();
    // The floating chat strip over the engine's video follows the chat's conversation and the manager.
    void chatStripFollowsTheConversation();
    void endOfCallHidesEveryCell();

private:
    CCallController *call() const { return CCallController::instance(); }
    zvsim::IZVControl *control() const { return qv_test::MeetingFixture::control(); }
    CLayoutPeopleSettingDlg *manager() const
    {
        CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
        return dlg ? dynamic_cast<CLayoutPeopleSettingDlg *>(dlg->layoutManager()) : nullptr;
    }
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
    // The cells that show someone now: the visible ones of the layout area and of the floating window.
    QVector<CLayoutCellDlg *> shownCells() const;
    // True once every shown cell's window holds the picture of the participant its caption names.
    // Waited for with QTest::qWaitFor, which reports the evaluation that held: QTRY_* would look once more, and a
    // window can be caught before the engine repaints it, or the counter not yet moved on since the last look.
    bool cellsShowTheirParticipants(int expectedCells);
    // True when the counter painted into a cell's window moves on.
    bool counterMovesOn(CLayoutCellDlg *cell);
    CLayoutCellDlg *cellOfSite(int position) const
    {
        return manager()->cellOfWindow(manager()->layoutIndication().sites[position].window);
    }
    QStringList shownNames() const;
    // With QV_SDK_SCREENSHOTS set to a folder, the whole screen as the X server shows it goes there as a picture.
    void saveScreen(const QString &name) const;

    QTemporaryDir m_dir;
    qv_test::MeetingFixture m_meeting;
    QProcess m_compositor;
    xcb_connection_t *m_xc = nullptr;
    QString m_mismatch;
};

QVector<CLayoutCellDlg *> TstSdkLayoutX11::shownCells() const
{
    QVector<CLayoutCellDlg *> cells;
    for (CLayoutCellDlg *cell : manager()->peopleCells())
        if (cell->isVisible())
            cells.append(cell);
    return cells;
}

QStringList TstSdkLayoutX11::shownNames() const
{
    QStringList names;
    for (CLayoutCellDlg *cell : shownCells())
        names << cell->getSiteName();
    names.sort();
    return names;
}

void TstSdkLayoutX11::saveScreen(const QString &name) const
{
    const QString folder = qEnvironmentVariable("QV_SDK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    const xcb_setup_t *setup = xcb_get_setup(m_xc);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(setup).data;
    xcb_get_image_reply_t *image =
        xcb_get_image_reply(m_xc,
                            xcb_get_image(m_xc, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0, screen->width_in_pixels,
                                          screen->height_in_pixels, ~0u),
                            nullptr);
    if (!image)
        return;
    const QImage picture(xcb_get_image_data(image), screen->width_in_pixels, screen->height_in_pixels,
                         QImage::Format_RGB32);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
    std::free(image);
}

bool TstSdkLayoutX11::cellsShowTheirParticipants(int expectedCells)
{
    m_mismatch.clear();
    const QVector<CLayoutCellDlg *> cells = shownCells();
    if (cells.size() != expectedCells) {
        m_mismatch = QStringLiteral("%1 cells shown, %2 expected").arg(cells.size()).arg(expectedCells);
        return false;
    }
    for (CLayoutCellDlg *cell : cells) {
        const cv::Mat picture = grabWindow(m_xc, cell->getVideoWinId());
        if (picture.empty() || picture.cols < 8 || picture.rows < 8) {
            m_mismatch += QStringLiteral("%1: window not readable; ").arg(cell->getSiteName());
            continue;
        }
        const QString shown = readName(picture);
        if (shown != cell->getSiteName()) {
            zvsim::DrawnPicture drawn;
            control()->lastDrawn(cell->getVideoWinId(), drawn);
            m_mismatch += QStringLiteral("%1 shown in the cell of %2 (%3x%4, the engine last painted %5); ")
                              .arg(shown, cell->getSiteName())
                              .arg(picture.cols)
                              .arg(picture.rows)
                              .arg(QString::fromStdString(drawn.name));
        }
    }
    return m_mismatch.isEmpty();
}

bool TstSdkLayoutX11::counterMovesOn(CLayoutCellDlg *cell)
{
    // The numbers are looked for up to the last frame the engine says it painted into this window; how fast it
    // paints depends on the machine's load, so the test waits for the engine's paints, not for a time. A picture
    // caught while it is being replaced reads as no number and is read again.
    void *handle = cell->getVideoWinId();
    zvsim::DrawnPicture drawn;
    qint64 before = -1, after = -1;
    const bool readBefore = QTest::qWaitFor(
        [&]() {
            if (!control()->lastDrawn(handle, drawn))
                return false;
            before = readFrameNumber(grabWindow(m_xc, handle), 1, drawn.frameNumber + 2);
            return before > 0;
        },
        10000);
    const bool readAfter =
        readBefore && QTest::qWaitFor(
                          [&]() {
                              control()->lastDrawn(handle, drawn);
                              if (drawn.frameNumber <= before)
                                  return false;
                              after = readFrameNumber(grabWindow(m_xc, handle), before, drawn.frameNumber + 2);
                              return after > before;
                          },
                          20000);
    m_mismatch =
        QStringLiteral("frame %1, then %2 (the engine last painted %3)").arg(before).arg(after).arg(drawn.frameNumber);
    return readAfter;
}

void TstSdkLayoutX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    cv::setNumThreads(0);
    // The cell overlays are translucent windows: only a compositing manager lets the engine's video show through
    // them, and it keeps each window's own picture readable under the windows above it.
    m_compositor.start(QStringLiteral("xcompmgr"), QStringList());
    QVERIFY2(m_compositor.waitForStarted(10000), "xcompmgr is needed (scripts/setup installs it)");
    m_xc = xcb_connect(nullptr, nullptr);
    QVERIFY(m_xc && !xcb_connection_has_error(m_xc));

    views::CUiEnvironment::setRenderModeOverride(enums::RenderModeType::Sdk);
    qv_test::MeetingSetup setup;
    setup.scenario = scenario();
    setup.meetingNumber = QStringLiteral("2002");
    setup.configure = [] { CUserConfigUtils::instance()->setMaxDisplayedParticipantsInGalleryMode(25); };
    setup.windowManager = true;
    QCOMPARE(m_meeting.join(m_dir.path(), setup), QString());
    CLayoutBackgroundDlg *dlg = CLayoutBackgroundDlg::existingInstance();
    QVERIFY(dlg);
    QTRY_VERIFY(dlg->isVisible());
    dlg->setGeometry(dlg->screen()->geometry());
    QVERIFY(manager());
    QTRY_VERIFY(manager()->isVisible());
    QTRY_VERIFY(manager()->layoutIndication().sites_size > 0);
}

void TstSdkLayoutX11::cleanupTestCase()
{
    const QString left = m_meeting.leave();
    delete CLayoutBackgroundDlg::existingInstance();
    if (m_xc)
        xcb_disconnect(m_xc);
    m_compositor.terminate();
    m_compositor.waitForFinished(5000);
    QCOMPARE(left, QString());
}

void TstSdkLayoutX11::handsTheCellWindowsOverOnce()
{
    const std::vector<zvsim::CallRecord> given = control()->calls("setRemoteVideoWindow");
    QCOMPARE(int(given.size()), 1);
    QCOMPARE(given.front().args.front(), std::string("25"));
    // The local and content windows went too, though this meeting window was built once the call was on.
    QVERIFY(control()->callCount("setLocalVideoWindow") >= 1);
    QVERIFY(control()->callCount("setRemoteContentWindow") >= 1);
    // Every site the engine reports is painted into one of the 25 windows (the engine's first indication may
    // have come before it had them: it tells again once it has).
    auto everySiteHasACell = [this]() {
        const zv::engine::ZVLayoutIndication &indication = manager()->layoutIndication();
        for (int i = 0; i < indication.sites_size; ++i)
            if (!cellOfSite(i))
                return false;
        return indication.sites_size > 0;
    };
    QTRY_VERIFY(everySiteHasACell());
}

void TstSdkLayoutX11::galleryPaintsEveryoneInTheirCell()
{
    chooseMode(enums::GALLERY_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::GALLERY_MODE);
    // The engine was asked for its gallery of up to 25.
    const zvsim::CallRecord request = control()->calls("setLayout").back();
    QCOMPARE(request.args.at(0), std::string("1"));
    QCOMPARE(request.args.at(1), std::string("2501"));
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 25);
    QCOMPARE(manager()->pageInfo().pages_number, 1);
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(25); }, 20000), qPrintable(m_mismatch));
    saveScreen(QStringLiteral("gallery"));
    QStringList all = kNames;
    all.sort();
    QCOMPARE(shownNames(), all);
    // A 5 x 5 grid of equal cells over the layout area.
    const QSize cell = manager()->peopleCells().front()->size();
    for (CLayoutCellDlg *c : shownCells())
        QCOMPARE(c->size(), cell);
    QCOMPARE(cell.width(), manager()->layoutArea().width / 5);
    // The local video sits in the floating window.
    QTRY_VERIFY(manager()->floatingCellsDlg()->isVisible());
    QCOMPARE(manager()->floatingCellsDlg()->localVideoCell(), manager()->localVideoCell());
    QVERIFY2(QTest::qWaitFor([&] { return counterMovesOn(cellOfSite(0)); }, 30000), qPrintable(m_mismatch));
}

void TstSdkLayoutX11::speakerLayoutPagesThroughTheMeeting()
{
    chooseMode(enums::TRADITIONAL_SPEAKER_MODE);
    QTRY_COMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    // Every mode but gallery and new speaker is the engine's mode 0, at most 12 cells.
    const zvsim::CallRecord request = control()->calls("setLayout").back();
    QCOMPARE(request.args.at(0), std::string("0"));
    QCOMPARE(request.args.at(1), std::string("1202"));
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 12);
    QTRY_COMPARE(manager()->pageInfo().pages_number, 3);
    QVERIFY(control()->script("Helmut", "speak"));
    QTRY_COMPARE(cellOfSite(0) ? cellOfSite(0)->getSiteName() : QString(), QStringLiteral("Helmut"));
    CLayoutCellDlg *large = cellOfSite(0);
    QVERIFY(large->width() > cellOfSite(1)->width());
    QTRY_COMPARE(large->coverDlg()->borderColor(), QStringLiteral("#ffae00"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(12); }, 20000), qPrintable(m_mismatch));
    QVERIFY2(QTest::qWaitFor([&] { return counterMovesOn(large); }, 30000), qPrintable(m_mismatch));
    const QStringList firstPage = shownNames();
    manager()->showToolbarAndTitlebar();
    saveScreen(QStringLiteral("speaker"));

    manager()->showToolbarAndTitlebar();
    QTRY_VERIFY(manager()->nextPageWidget()->isVisible());
    QVERIFY(!manager()->previousPageWidget()->isVisible());
    QCOMPARE(manager()->pageInfoLabel()->text(), QStringLiteral("1/3"));
    manager()->nextPageButton()->click();
    QTRY_COMPARE(manager()->pageInfo().current_page, 2);
    QTRY_VERIFY(shownNames() != firstPage);
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(12); }, 20000), qPrintable(m_mismatch));
    for (const QString &name : shownNames())
        QVERIFY2(!firstPage.contains(name), qPrintable(name));
    manager()->showToolbarAndTitlebar();
    QTRY_VERIFY(manager()->previousPageWidget()->isVisible());
    // The layout's own indication may bring the new page number ahead of the page event that writes the counter.
    QTRY_COMPARE(manager()->pageInfoLabel()->text(), QStringLiteral("2/3"));

    manager()->nextPageButton()->click();
    QTRY_COMPARE(manager()->pageInfo().current_page, 3);
    // The last page holds the one left over: it takes the whole area, the other cells are hidden.
    QTRY_COMPARE(manager()->layoutIndication().sites_size, 1);
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(1); }, 20000), qPrintable(m_mismatch));
    manager()->showToolbarAndTitlebar();
    QTRY_VERIFY(!manager()->nextPageWidget()->isVisible());

    manager()->previousPageButton()->click();
    QTRY_COMPARE(manager()->pageInfo().current_page, 2);
    manager()->previousPageButton()->click();
    QTRY_COMPARE(manager()->pageInfo().current_page, 1);
    QTRY_COMPARE(shownNames(), firstPage);
}

void TstSdkLayoutX11::doubleClickPinsAFullDeviceId()
{
    QCOMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    // Eli (an id with bit 31 set) is on the first page; a double click on Eli's cell asks for the new-speaker
    // layout and pins Eli once the engine has switched.
    CLayoutCellDlg *eli = nullptr;
    for (CLayoutCellDlg *cell : shownCells())
        if (cell->getSiteName() == QLatin1String("Eli"))
            eli = cell;
    QVERIFY(eli);
    QCOMPARE(eli->deviceId(), quint64(0x80000005ULL));
    QTest::mouseDClick(eli->coverDlg(), Qt::LeftButton, Qt::NoModifier, eli->coverDlg()->rect().center());
    QTRY_COMPARE(manager()->layoutMode(), enums::NEW_SPEAKER_MODE);
    QTRY_VERIFY(manager()->hasPinnedVideo());
    const zvsim::CallRecord pin = control()->calls("setPageSetting").back();
    QCOMPARE(pin.args.at(0), std::string("502"));
    QCOMPARE(pin.args.at(1), std::to_string(0x80000005ULL));
    QTRY_COMPARE(quint64(manager()->layoutIndication().sites[0].device_id), quint64(0x80000005ULL));
    QTRY_COMPARE(cellOfSite(0)->getSiteName(), QStringLiteral("Eli"));
    QVERIFY(manager()->statusDlg()->isCancelPinnedVideoVisible());
    QCOMPARE(manager()->lastPrompt(), CLayoutPeopleSettingDlg::tr("The screen is locked. Click Unlock at the upper "
                                                                  "left corner to unlock the screen."));
    // Eli fills the area; four more and the local video stand in the floating window.
    QTRY_COMPARE(manager()->floatingCellsDlg()->remoteVideoCells().size(), 4);
    QCOMPARE(cellOfSite(0)->size(), QSize(manager()->layoutArea().width, manager()->layoutArea().height));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(5); }, 20000), qPrintable(m_mismatch));
    manager()->showToolbarAndTitlebar();
    saveScreen(QStringLiteral("pinned"));
    // Another speaker does not move a pinned participant.
    QVERIFY(control()->script("Rex", "speak"));
    QTRY_COMPARE(QString::fromUtf8(manager()->layoutIndication().speaker_name), QStringLiteral("Rex"));
    QCOMPARE(cellOfSite(0)->getSiteName(), QStringLiteral("Eli"));

    QTest::mouseClick(manager()->statusDlg()->cancelPinnedLabel(), Qt::LeftButton);
    QVERIFY(!manager()->hasPinnedVideo());
    QCOMPARE(control()->calls("setPageSetting").back().args.at(0), std::string("0"));
    QCOMPARE(manager()->lastPrompt(), CLayoutPeopleSettingDlg::tr("The screen is unlocked."));
    QTRY_COMPARE(cellOfSite(0)->getSiteName(), QStringLiteral("Rex"));
    QVERIFY2(QTest::qWaitFor([&] { return cellsShowTheirParticipants(5); }, 20000), qPrintable(m_mismatch));
}

void TstSdkLayoutX11::chatStripFollowsTheConversation()
{
    CLayoutPeopleSettingDlg *m = manager();
    QVERIFY(!m->chatHotGroup());
    views::CChatDlg *chat = views::CChatDlg::instance();
    emit chat->signal_setChatButtonVisible(true);
    views::CChatHotGroup *group = m->chatHotGroup();
    QVERIFY(group);
    // Over the video of a running call: the pop-up button at the lower left of the manager.
    QTRY_VERIFY(group->getPopUpButton()->isVisible());
    const QPoint corner = m->mapToGlobal(QPoint(0, 0));
    const QRect button = group->getPopUpButton()->frameGeometry();
    QVERIFY2(button.left() > corner.x() && button.left() < corner.x() + m->width() / 4 &&
                 button.bottom() < corner.y() + m->height() && button.top() > corner.y() + m->height() / 2,
             qPrintable(QStringLiteral("button at %1,%2").arg(button.x()).arg(button.y())));
    // The strip hears the chat through the group: with no chat allowed it offers no emoji.
    QVERIFY(!group->getChatHot()->emojiButton()->isHidden());
    zv::engine::ZVConfChatOptions none;
    none.range = 0;
    emit chat->signal_ConfChatOptions(none);
    QVERIFY(group->getChatHot()->emojiButton()->isHidden());
    none.range = 1;
    emit chat->signal_ConfChatOptions(none);
    emit chat->signal_setChatButtonVisible(true);
    QCOMPARE(m->chatHotGroup(), group);
    m->hide();
    QVERIFY(!group->isVisible());
    m->show();
    QTRY_VERIFY(group->isVisible());
    emit chat->signal_setChatButtonVisible(false);
    QVERIFY(!m->chatHotGroup());
}

void TstSdkLayoutX11::endOfCallHidesEveryCell()
{
    call()->leaveConf();
    QTRY_COMPARE(call()->getCallStatus(), enums::Ended);
    QTRY_VERIFY(shownCells().isEmpty());
    QVERIFY(!manager()->floatingCellsDlg()->isVisible());
    QCOMPARE(manager()->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    QCOMPARE(manager()->layoutIndication().sites_size, 0);
    QVERIFY(!manager()->hasPinnedVideo());
    // The windows stay the engine's for the manager's whole life: never handed over again.
    QCOMPARE(control()->callCount("setRemoteVideoWindow"), 1);
}

QV_TEST_MAIN_IN_EVENT_LOOP(TstSdkLayoutX11)
#include "tst_sdklayout_x11.moc"
