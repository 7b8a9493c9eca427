// The cell and face records, the picture fit, the renderer base (cells, mouse, site-name style, stopping) and the
// overlay painted to an image.
#include "helpers/cuserconfigutils.h"
#include "rendertesthelpers.h"
#include "support/logcapture.h"
#include "views/render/cfacedetectinfo.h"
#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/render/cpicturefit.h"
#include "views/render/crendercallfacts.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>

using namespace zv_app::views;
using render_test::cell;
using zv_app::helpers::CUserConfigUtils;

namespace {

// The base with its clock, its overlay flag and an overlay of its own in the test's hands.
class TestRenderDlg : public CLayoutSelfRenderDlg
{
public:
    // The base constructor cannot reach the currentTime() override, because virtual calls made
    // during construction stay in the base. The stamp is therefore set here from the test clock,
    // so that the first sendMove() measures its gap from a known time.
    TestRenderDlg() { m_timeLastMove = now; }
    // A fixed start makes the gaps between moves exact and independent of how fast the test runs.
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1000000);
    // Puts the flag in the state it has after an overlay update, so that a test can see whether
    // the next call clears it or leaves it alone.
    void markSynced() { m_bOverlaySynced.storeRelaxed(1); }
    // The pointer has to be stored before the apply calls, since they work on the dialog's current
    // overlay. Running them all here gives the overlay the border and name style which the dialog
    // already holds.
    void attachCover(CLayoutOpenGLRenderCoverDlg *cover)
    {
        m_pCover = cover;
        applyBorderAndMargins();
        applySiteNameFont();
        applySiteNameColor();
        applySiteNameBackground();
        applySiteNamePosition();
        applySiteNameDisplayMode();
    }
    // The clock moves before the event is delivered, so afterMs is the gap since the previous
    // sendMove(); a negative value turns the clock back. The handler is called directly, without
    // the event loop, so a spy can be checked as soon as this returns.
    void sendMove(const QPoint &pos, int afterMs)
    {
        now = now.addMSecs(afterMs);
        QMouseEvent event(QEvent::MouseMove, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        mouseMoveEvent(&event);
    }
    void sendDoubleClick(const QPoint &pos)
    {
        QMouseEvent event(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mouseDoubleClickEvent(&event);
    }

protected:
    QDateTime currentTime() const override { return now; }
};

// Sets just these six fields; whatever else the record holds keeps the value its own construction
// gives it. Strings are passed as the conference would send them, so callers can add blanks or odd
// case to test how they are parsed.
zv::engine::ZVSiteNameStyle style(const char *state, int transparency, const char *fg, const char *bg,
                                  const char *position, int fontSize = 18)
{
    zv::engine::ZVSiteNameStyle s;
    zv::engine::copyText(s.displayMode, state);
    zv::engine::copyText(s.displayPosition, position);
    zv::engine::copyText(s.foregroundColor, fg);
    zv::engine::copyText(s.backgroundColor, bg);
    s.transparency = transparency;
    s.fontSize = fontSize;
    return s;
}

int countNear(const QImage &image, const QRect &area, QRgb colour, int tolerance = 8)
{
    int n = 0;
    // Clipping keeps pixel() inside the image. If the areas do not overlap, the result is an empty
    // rectangle whose bottom lies above its top or whose right lies left of its left, so nothing
    // is counted and 0 is returned.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (render_test::near(image.pixel(x, y), colour, tolerance)) {
                ++n;
            }
        }
    }
    return n;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The tests share two singletons, the call facts
// and the user settings, so a test that changes them can affect those after it.
class TstRenderBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The temporary byte array lives until the end of this statement, so the path pointer is
        // valid only while initInstance() runs.
        CUserConfigUtils::initInstance(QCoreApplication::arguments().value(0).toUtf8().constData());
        QVERIFY(CUserConfigUtils::instance());
        // QSignalSpy stores signal arguments by their meta type, so a signal that carries a mouse
        // event pointer can be recorded only if this type is known to it.
        qRegisterMetaType<QMouseEvent *>("QMouseEvent*");
    }

    // Runs before each test and before each data row. It resets the call facts (conference style,
    // faces, check-in flag) but not the user settings, which is why tests that change settings
    // write values back themselves.
    void init() { CRenderCallFacts::instance()->reset(); }

    void cellRecordSharesUntilWritten()
    {
        const CRenderCellInfo fresh;
        QCOMPARE(fresh.index(), -1);
        QCOMPARE(fresh.deviceId(), qint64(-1));
        QCOMPARE(fresh.rect(), QRectF(0, 0, 0, 0));
        QVERIFY(!fresh.micMuted() && fresh.name().isEmpty());
        QVERIFY(!fresh.leftEdge() && !fresh.topEdge() && !fresh.rightEdge() && !fresh.bottomEdge());

        // The device id needs more than 32 bits, so the later check on b also shows that the
        // detached copy kept the whole number.
        CRenderCellInfo a = cell(3, QRectF(1, 2, 3, 4), 0x123456789LL, QStringLiteral("Ann"));
        CRenderCellInfo b = a;
        QVERIFY(b.sharesDataWith(a));
        // The first write to a sharing copy separates it: b gets data of its own and a keeps
        // "Ann".
        b.setName(QStringLiteral("Bob"));
        QVERIFY(!b.sharesDataWith(a));
        QCOMPARE(a.name(), QStringLiteral("Ann"));
        QCOMPARE(b.deviceId(), qint64(0x123456789LL));
    }

    // The id counts as recognised if it parses as a whole number that is not negative. Surrounding
    // blanks are accepted, but trailing text is not. The "-7" row shows that the rule is not
    // merely a comparison with the cleared value "-1".
    void faceRecognition_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("recognised");
        QTest::newRow("cleared") << QStringLiteral("-1") << false;
        QTest::newRow("zero") << QStringLiteral("0") << true;
        QTest::newRow("number") << QStringLiteral("4711") << true;
        QTest::newRow("blank around number") << QStringLiteral(" 12 ") << true;
        QTest::newRow("not a number") << QStringLiteral("abc") << false;
        QTest::newRow("number with text") << QStringLiteral("12ab") << false;
        QTest::newRow("other negative") << QStringLiteral("-7") << false;
    }
    void faceRecognition()
    {
        QFETCH(QString, userId);
        QFETCH(bool, recognised);
        CFaceDetectInfo face;
        face.userId = userId;
        QCOMPARE(face.isRecognised(), recognised);
    }

    void faceCopyWithoutUserIdIsCleared()
    {
        CFaceDetectInfo face;
        face.left = 5;
        face.name = QStringLiteral("Ann");
        face.userId = QStringLiteral("3");
        const CFaceDetectInfo copy(face);
        QCOMPARE(copy.left, 5);
        QCOMPARE(copy.name, QStringLiteral("Ann"));
        // The source still holds left 5 and the name "Ann" here, so the cleared values checked
        // below come from the copy constructor, which drops all of them when the user id is empty.
        face.userId.clear();
        const CFaceDetectInfo cleared(face);
        QCOMPARE(cleared.left, 0);
        QVERIFY(cleared.name.isEmpty());
        QCOMPARE(cleared.userId, QStringLiteral("-1"));
    }

    // Wide pictures with ratios from 1.6 to 2.0 fill the cell even if that distorts them, while
    // other ratios are kept and centred bars remain. The stretched rows use cells of a clearly
    // different shape, because a matching cell would give the same size under both rules.
    void pictureFit_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<QSize>("fit");
        QTest::newRow("16:9 stretched") << QSize(1280, 720) << QSize(400, 300) << QSize(400, 300);
        QTest::newRow("4:3 fills 4:3") << QSize(640, 480) << QSize(400, 300) << QSize(400, 300);
        // Height limits the fit: 200 * 640 / 480 = 266.67, cut to 266.
        QTest::newRow("4:3 pillarboxed") << QSize(640, 480) << QSize(400, 200) << QSize(266, 200);
        QTest::newRow("4:3 in 16:9") << QSize(640, 480) << QSize(960, 540) << QSize(720, 540);
        QTest::newRow("ratio 1.6 stretched") << QSize(1280, 800) << QSize(300, 300) << QSize(300, 300);
        QTest::newRow("ratio 2.0 stretched") << QSize(1920, 960) << QSize(300, 300) << QSize(300, 300);
        // Just above the stretched range, so width limits the fit: 410 * 1000 / 2050 = 200.
        QTest::newRow("ratio 2.05 kept") << QSize(2050, 1000) << QSize(410, 410) << QSize(410, 200);
        QTest::newRow("1366 content") << QSize(1366, 768) << QSize(683, 384) << QSize(683, 384);
        // Height limits the fit: 360 * 360 / 640 = 202.5, cut to 202.
        QTest::newRow("portrait kept") << QSize(360, 640) << QSize(640, 360) << QSize(202, 360);
        // The expected QSize() is the invalid size -1 x -1, not 0 x 0, so callers can tell
        // "nothing to draw" from a real result.
        QTest::newRow("empty picture") << QSize(0, 0) << QSize(640, 360) << QSize();
        QTest::newRow("empty cell") << QSize(640, 360) << QSize(0, 10) << QSize();
    }
    void pictureFit()
    {
        QFETCH(QSize, picture);
        // This local variable hides the cell() helper from render_test for the rest of the
        // function.
        QFETCH(QSize, cell);
        QFETCH(QSize, fit);
        QCOMPARE(CPictureFit::fittedSize(picture, cell), fit);
    }

    // The interval is 1000 / rate in whole milliseconds, with the rate held between 1 and 60. Thus
    // 30 gives 33, and 2000 is cut to 60 and gives 16. Zero is not clamped to 1 but stands for the
    // default of 30, while -5 does become 1 and gives 1000.
    void renderIntervalClampsFrameRate_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("interval");
        QTest::newRow("default") << 30 << 33;
        QTest::newRow("zero reads as 30") << 0 << 33;
        QTest::newRow("25") << 25 << 40;
        QTest::newRow("60") << 60 << 16;
        QTest::newRow("above 60") << 2000 << 16;
        QTest::newRow("1") << 1 << 1000;
        QTest::newRow("negative") << -5 << 1000;
    }
    void renderIntervalClampsFrameRate()
    {
        QFETCH(int, rate);
        QFETCH(int, interval);
        QCOMPARE(CLayoutSelfRenderDlg::renderIntervalForFrameRate(rate), interval);
    }

    void constructorReadsClampedFrameRate()
    {
        // Both the configuration and the log capture must exist before the dialog, since its
        // constructor reads the rate and writes the log line. That line shows the configured 5000
        // as it was read, beside the interval of the clamped rate.
        render_test::AppConfig config("FrameRate=5000\n");
        qv_test::LogCapture log;
        TestRenderDlg dlg;
        QCOMPARE(dlg.renderInterval(), 16);
        QVERIFY2(log.contains(QStringLiteral("frame rate: 5000 , interval: 16")), qPrintable(log.lines().join('\n')));
    }

    void newCellMapRebuildsLookups()
    {
        TestRenderDlg dlg;
        // The speaker and the flag are first moved off the values expected below, so the checks
        // prove that the new map reset them.
        dlg.setSpeakerIndex(3);
        dlg.markSynced();
        QMap<int, CRenderCellInfo> cells;
        // Key 600 is the local cell. It is left out of cellIndexes() but stays in the device
        // lookup, so device 5 is still found.
        cells.insert(600, cell(600, QRectF(0, 0, 10, 10), 5));
        cells.insert(3, cell(3, QRectF(10, 0, 10, 10), 7));
        // Device 7 is in two cells on purpose. A QMap is walked in ascending key order, so the
        // entry for 9 replaces the one for 3, whatever the order of insertion.
        cells.insert(9, cell(9, QRectF(20, 0, 10, 10), 7));
        cells.insert(1, cell(1, QRectF(30, 0, 10, 10), 8));
        dlg.setIndexToVideoInfoMap(cells);
        QCOMPARE(dlg.speakerIndex(), -1);
        QVERIFY(!dlg.overlaySynced());
        QCOMPARE(dlg.cellIndexes(), (QVector<int>{1, 3, 9}));
        const QMap<qint64, int> devices = dlg.deviceIdToIndexMap();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(devices.value(7), 9); // the larger key wins
        QCOMPARE(devices.value(5), 600);

        dlg.setIndexToVideoInfoMap({});
        QVERIFY(dlg.cellIndexes().isEmpty());
        QVERIFY(dlg.deviceIdToIndexMap().isEmpty());
    }

    void cellUpdatesByIndexAndDevice()
    {
        TestRenderDlg dlg;
        QMap<int, CRenderCellInfo> cells;
        cells.insert(2, cell(2, QRectF(0, 0, 10, 10), 0x1000000002LL, QStringLiteral("Old")));
        dlg.setIndexToVideoInfoMap(cells);

        dlg.markSynced();
        dlg.updateSiteByDeviceId(0x2000000002LL, "Nobody", true); // same low 32 bits, another device
        QVERIFY(dlg.overlaySynced());
        QCOMPARE(dlg.indexToVideoInfoMap().value(2).name(), QStringLiteral("Old"));

        // The name arrives as bytes and is read as UTF-8; the non-ASCII letter would come out
        // wrong under a single-byte decoding.
        dlg.updateSiteByDeviceId(0x1000000002LL, "Zoë", true);
        QVERIFY(!dlg.overlaySynced());
        QCOMPARE(dlg.indexToVideoInfoMap().value(2).name(), QStringLiteral("Zoë"));
        QVERIFY(dlg.indexToVideoInfoMap().value(2).micMuted());

        dlg.markSynced();
        // No cell has index 5, so these calls change nothing and must not ask for another overlay
        // update.
        dlg.setCellName(5, QStringLiteral("x"));
        dlg.setCellMicMuted(5, true);
        QVERIFY(dlg.overlaySynced());
        dlg.setCellMicMuted(2, false);
        QVERIFY(!dlg.overlaySynced());
        QVERIFY(!cells.value(2).micMuted() && cells.value(2).name() == QStringLiteral("Old")); // the caller's copy
    }

    void doubleClickReportsSmallestKey_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("deviceId");
        QTest::newRow("overlap of 2 and 5") << QPoint(150, 50) << 0x22;
        QTest::newRow("only 5, low 32 bits") << QPoint(250, 50) << 0x55;
        QTest::newRow("inside only the local cell") << QPoint(350, 150) << -1;
        QTest::newRow("nowhere") << QPoint(10, 250) << -1;
    }
    void doubleClickReportsSmallestKey()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, deviceId);
        TestRenderDlg dlg;
        QMap<int, CRenderCellInfo> cells;
        // Where cells overlap, the lowest key wins. At (150, 50) cells 2, 5 and 600 all match and
        // 2 is reported. At (250, 50) cell 5 comes before 600, and its id 0x700000055 is cut to
        // 0x55, as the signal carries an int. The local cell 600 spans the whole area but is never
        // reported, so a point only inside it gives -1.
        cells.insert(5, cell(5, QRectF(100, 0, 200, 100), 0x700000055LL));
        cells.insert(2, cell(2, QRectF(0, 0, 200, 100), 0x22));
        cells.insert(600, cell(600, QRectF(0, 0, 400, 200), 0x66));
        dlg.setIndexToVideoInfoMap(cells);
        QSignalSpy spy(&dlg, &CLayoutSelfRenderDlg::signalMouseDoubleClick);
        dlg.sendDoubleClick(pos);
        // The signal is sent even if no cell was hit; a receiver has to check for -1.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(1).toInt(), deviceId);
    }

    // A pause sets a new start point. Moves that follow without a pause stay silent until one is
    // more than 10 px from that point; from then on each move is signalled until the next pause.
    // The distance is taken from the start point and not from the previous move, so slow drifting
    // adds up.
    void mouseMovesFormRuns()
    {
        TestRenderDlg dlg;
        QSignalSpy spy(&dlg, &CLayoutSelfRenderDlg::signalMouseMove);
        dlg.sendMove(QPoint(100, 100), 1000); // a pause: only a new start point
        dlg.sendMove(QPoint(105, 105), 100);  // within 10 px
        dlg.sendMove(QPoint(107, 106), 100);
        QCOMPARE(spy.count(), 0);
        // Set just before the move that begins the run, so the check below shows that a signalled
        // move also clears the flag.
        dlg.markSynced();
        dlg.sendMove(QPoint(111, 100), 100); // 11 px from the start
        QCOMPARE(spy.count(), 1);
        QVERIFY(!dlg.overlaySynced());
        dlg.sendMove(QPoint(111, 101), 100); // the run goes on, however small the step
        QCOMPARE(spy.count(), 2);
        dlg.sendMove(QPoint(300, 300), 301); // after a pause only a new start point
        QCOMPARE(spy.count(), 2);
        dlg.sendMove(QPoint(305, 300), 50);
        QCOMPARE(spy.count(), 2);
        dlg.sendMove(QPoint(300, 300), -5000); // a clock going back continues the run
        QCOMPARE(spy.count(), 2);
        dlg.sendMove(QPoint(320, 300), 10);
        QCOMPARE(spy.count(), 3);
    }

    // The spacings 3, 2, 5, 5 and the border 2 are multiplied by the scale and cut to whole
    // pixels: at 1.5 they become 4, 3, 7, 7 and 3. A scale of zero or less counts as 1.
    void scaleFactorSetsSpacings_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QVector<int>>("spacings");
        QTest::addColumn<int>("border");
        QTest::newRow("zero") << 0.0 << QVector<int>{3, 2, 5, 5} << 2;
        QTest::newRow("negative") << -2.0 << QVector<int>{3, 2, 5, 5} << 2;
        QTest::newRow("1.5") << 1.5 << QVector<int>{4, 3, 7, 7} << 3;
        QTest::newRow("2") << 2.0 << QVector<int>{6, 4, 10, 10} << 4;
    }
    void scaleFactorSetsSpacings()
    {
        QFETCH(double, scale);
        QFETCH(QVector<int>, spacings);
        QFETCH(int, border);
        TestRenderDlg dlg;
        CLayoutOpenGLRenderCoverDlg cover;
        dlg.attachCover(&cover);
        dlg.setScaleFactor(scale);
        QCOMPARE(dlg.captionSpacings(), spacings);
        QCOMPARE(dlg.borderWidth(), border);
        QCOMPARE(dlg.renderSettings().scale, scale > 0 ? scale : 1.0);
        // Level 3 without customisation takes the conference's size (none here, so the font stays).
        CUserConfigUtils::instance()->setSitenameFontSizeLevel(1);
        // The scale is the same as before, yet the call must work out the font again, because the
        // size level has changed meanwhile. Level 1 is 16 px times the scale, so 1.5 gives 24.
        dlg.setScaleFactor(scale);
        QCOMPARE(dlg.nameFont().pixelSize(), int(16 * (scale > 0 ? scale : 1.0)));
        // The overlay paints its content itself and has no child widgets for it.
        QCOMPARE(cover.findChildren<QWidget *>().size(), 0);
        // Later tests expect level 3, under which the conference's font size applies.
        CUserConfigUtils::instance()->setSitenameFontSizeLevel(3);
    }

    void userSiteNameSettings()
    {
        // This switch makes updateSiteNameStyle() take the user's settings instead of the
        // conference style.
        render_test::AppConfig config("EnableSiteNameCustomization=true\n");
        CUserConfigUtils *user = CUserConfigUtils::instance();
        // The part before the slash colours the name and the part after it the background.
        user->setSiteNameColor(QStringLiteral("FF0000/00FF00"));
        user->setSiteNameTransparent(50);
        user->setSiteNamePosition(4);
        user->setSiteNameDisplayMode(1);
        user->setSiteNameSize(21);
        TestRenderDlg dlg;
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.nameColor(), QColor(255, 0, 0));
        // Transparency is a percentage: 50 leaves 255 * 50 / 100 = 127.5, cut to an alpha of 127,
        // and 100 leaves 0.
        QCOMPARE(dlg.nameBackgroundColor(), QColor(0, 255, 0, 127));
        QCOMPARE(dlg.namePosition(), 4);
        QCOMPARE(dlg.nameDisplayMode(), 1);
        // The user's size is in points, while the conference size is set in pixels; the unused one
        // of the two reads as -1 on a QFont.
        QCOMPARE(dlg.nameFont().pointSize(), 21);

        user->setSiteNameColor(QStringLiteral("00FF00"));
        dlg.slotUpdateSiteNameColor();
        QCOMPARE(dlg.nameColor(), QColor(0, 255, 0));
        QCOMPARE(dlg.nameBackgroundColor(), QColor(0, 0, 0, 127)); // missing part: black, alpha kept
        user->setSiteNameTransparent(100);
        dlg.slotUpdateSiteNameTransparent();
        QCOMPARE(dlg.nameBackgroundColor().alpha(), 0);
        // The settings outlive this test and init() does not reset them, so colour, transparency,
        // position and display mode are written back here.
        user->setSiteNameColor(QStringLiteral("FFFFFF/000000"));
        user->setSiteNameTransparent(50);
        user->setSiteNamePosition(3);
        user->setSiteNameDisplayMode(0);
    }

    // Position names are compared without regard to case or surrounding blanks, and an unknown
    // name falls back to 0 rather than keeping an earlier position.
    void conferenceSiteNameStyle_data()
    {
        QTest::addColumn<QByteArray>("position");
        QTest::addColumn<int>("index");
        QTest::newRow("bottom, odd case and blanks") << QByteArray(" PosBottom ") << 4;
        QTest::newRow("top right") << QByteArray("postopright") << 2;
        QTest::newRow("bottom left") << QByteArray("posbottomleft") << 3;
        QTest::newRow("unknown") << QByteArray("middle") << 0;
    }
    void conferenceSiteNameStyle()
    {
        QFETCH(QByteArray, position);
        QFETCH(int, index);
        render_test::AppConfig config;
        // The state " Enable" has a leading blank and a capital, and must still switch the style
        // on.
        CRenderCallFacts::instance()->setSiteNameStyle(
            style(" Enable", 50, "#ff0000", "#0000ff", position.constData()));
        TestRenderDlg dlg;
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.namePosition(), index);
        QCOMPARE(dlg.nameColor(), QColor(255, 0, 0));
        QCOMPARE(dlg.nameBackgroundColor(), QColor(0, 0, 255, 127));
        QCOMPARE(dlg.nameFont().pixelSize(), 18); // level 3 takes the conference size
    }

    void conferenceStyleAppliedOnlyWhenChanged()
    {
        // Held by pointer so that the configuration can be ended and replaced in the middle of the
        // test.
        std::unique_ptr<render_test::AppConfig> config = std::make_unique<render_test::AppConfig>();
        CRenderCallFacts::instance()->setSiteNameStyle(style("enable", 0, "#ff0000", "#0000ff", "postop"));
        TestRenderDlg dlg;
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.nameColor(), QColor(255, 0, 0));
        // The user's colour replaces it; the same conference style seen again leaves it.
        CUserConfigUtils::instance()->setSiteNameColor(QStringLiteral("00FF00/000000"));
        // The slot applies the user's colour at once, even though customisation is off. This puts
        // the dialog out of step with the conference style, so the next call shows whether that
        // style is applied again.
        dlg.slotUpdateSiteNameColor();
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.nameColor(), QColor(0, 255, 0));
        // A changed style is applied.
        CRenderCallFacts::instance()->setSiteNameStyle(style("enable", 0, "#0000ff", "#0000ff", "postop"));
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.nameColor(), QColor(0, 0, 255));
        // Switching customisation on and off again re-applies the unchanged conference style.
        config.reset();
        // The old configuration was released first because plain assignment would build the new
        // one while the old one still existed.
        config = std::make_unique<render_test::AppConfig>("EnableSiteNameCustomization=true\n");
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.nameColor(), QColor(0, 255, 0));
        config.reset();
        config = std::make_unique<render_test::AppConfig>();
        // The conference style is the same as at its last use, but the user's settings were
        // applied in between, so it must not be skipped as unchanged.
        dlg.updateSiteNameStyle();
        QCOMPARE(dlg.nameColor(), QColor(0, 0, 255));
        CUserConfigUtils::instance()->setSiteNameColor(QStringLiteral("FFFFFF/000000"));
    }

    void stopResetsPerCallState()
    {
        TestRenderDlg dlg;
        CLayoutOpenGLRenderCoverDlg cover;
        dlg.attachCover(&cover);
        QMap<int, CRenderCellInfo> cells;
        cells.insert(600, cell(600, QRectF(0, 0, 10, 10), 5));
        dlg.setIndexToVideoInfoMap(cells);
        // Each value is moved off its initial state before stopping, since a check on an untouched
        // value would pass without any reset.
        dlg.setRenderSize(640, 360);
        dlg.setSpeakerIndex(600);
        dlg.setShowLocalCellBorder(true);
        dlg.setWatermarkText(QStringLiteral("mark"));
        dlg.setWatermarkEnabled(true);
        QCOMPARE(cover.watermark(), QStringLiteral("mark"));
        QCOMPARE(cover.speakerIndex(), 600);
        // The name style is not per-call state: stopping must leave it as it was.
        const QColor nameColor = dlg.nameColor();

        dlg.stopVideoRender();
        QVERIFY(dlg.indexToVideoInfoMap().isEmpty());
        QVERIFY(dlg.deviceIdToIndexMap().isEmpty());
        QCOMPARE(dlg.renderSize(), QSize(0, 0));
        QCOMPARE(dlg.speakerIndex(), -1);
        QVERIFY(!dlg.showLocalCellBorder());
        QVERIFY(!dlg.watermarkEnabled() && dlg.watermarkText().isEmpty());
        QVERIFY(cover.watermark().isEmpty());
        QCOMPARE(cover.speakerIndex(), -1);
        // Both flags read as synced after stopping, so no update is left pending for a call that
        // has ended.
        QVERIFY(dlg.overlaySynced() && dlg.audioSynced());
        QCOMPARE(dlg.nameColor(), nameColor);
    }

    void watermarkReachesOverlayOnlyWhenEnabled()
    {
        TestRenderDlg dlg;
        CLayoutOpenGLRenderCoverDlg cover;
        dlg.attachCover(&cover);
        // The text alone stays in the dialog. The overlay receives it when the watermark is
        // enabled, and gets an empty text when it is disabled.
        dlg.setWatermarkText(QStringLiteral("Secret"));
        QVERIFY(cover.watermark().isEmpty());
        dlg.setWatermarkEnabled(true);
        QCOMPARE(cover.watermark(), QStringLiteral("Secret"));
        dlg.setWatermarkEnabled(false);
        QVERIFY(cover.watermark().isEmpty());
    }

    void settingsCopyFollowsChanges()
    {
        TestRenderDlg dlg;
        // The generation grows with changes, so comparing it with an earlier value shows that the
        // settings have moved on.
        const quint64 before = dlg.renderSettings().generation;
        dlg.setRenderSize(QSize(320, 180));
        dlg.setWatermarkText(QStringLiteral("w"));
        const CLayoutSelfRenderDlg::RenderSettings s = dlg.renderSettings();
        QVERIFY(s.generation > before);
        QCOMPARE(s.renderSize, QSize(320, 180));
        QCOMPARE(s.watermark, QStringLiteral("w"));
    }

    // The overlay painted into an image: captions only under the style conditions, frames, face boxes.
    void overlayCaptionsFollowStyleConditions()
    {
        // An empty configuration leaves customisation off, so only the size level and the
        // conference style decide whether captions appear.
        render_test::AppConfig config;
        CLayoutOpenGLRenderCoverDlg cover;
        cover.resize(400, 200);
        // This grey is about 33, well below the limit of 128 used in paint(). A count of 0
        // therefore also shows that no frame in this colour is drawn in the caption area.
        cover.m_colorCellBorder = QColor(QStringLiteral("#212121"));
        TestRenderDlg dlg;
        dlg.attachCover(&cover);
        QMap<int, CRenderCellInfo> cells;
        cells.insert(1, cell(1, QRectF(0, 0, 400, 200), 9, QStringLiteral("Participant")));
        const QRect captionArea(0, 150, 200, 50);
        const auto paint = [&]() {
            cover.setCells(cells, 1.0);
            QImage image(400, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            // With DrawChildren alone, the widget's window background is not drawn, so the white
            // fill remains wherever the overlay paints nothing.
            cover.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            // The caption's translucent black over white.
            int dark = 0;
            for (int y = captionArea.top(); y <= captionArea.bottom(); ++y) {
                for (int x = captionArea.left(); x <= captionArea.right(); ++x) {
                    dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
                }
            }
            return dark;
        };
        QCOMPARE(paint(), 0); // level 3, no customisation, no enabled conference style
        // The new level takes effect at the next paint with no call to the dialog, and so does the
        // conference style set further down.
        CUserConfigUtils::instance()->setSitenameFontSizeLevel(1);
        QVERIFY(paint() > 100);
        CUserConfigUtils::instance()->setSitenameFontSizeLevel(3);
        CRenderCallFacts::instance()->setSiteNameStyle(style("enable", 0, "#ffffff", "#000000", "posbottomleft"));
        QVERIFY(paint() > 100);
    }

    void overlaySpeakerFrameCoversLocalFrame()
    {
        CLayoutOpenGLRenderCoverDlg cover;
        cover.resize(400, 200);
        cover.m_colorSpeaker = QColor(QStringLiteral("#ffae00"));
        cover.m_colorLocalBorder = QColor(QStringLiteral("#4381ff"));
        cover.m_colorCellBorder = QColor(QStringLiteral("#212121"));
        TestRenderDlg dlg;
        dlg.attachCover(&cover);
        dlg.setShowLocalCellBorder(true);
        QMap<int, CRenderCellInfo> cells;
        cells.insert(600, cell(600, QRectF(0, 0, 200, 200), 0));
        cells.insert(4, cell(4, QRectF(200, 0, 200, 200), 0));
        // Each call paints into a fresh image, so a frame from an earlier speaker cannot remain in
        // the sample. The points lie 1 px inside a cell's left edge at half its height: x = 1 for
        // cell 600 and x = 201 for cell 4, which starts at 200.
        const auto paintEdge = [&](int speaker, const QPoint &at) {
            dlg.setSpeakerIndex(speaker);
            cover.setCells(cells, 1.0);
            QImage image(400, 200, QImage::Format_ARGB32);
            image.fill(Qt::white);
            cover.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image.pixel(at);
        };
        QCOMPARE(paintEdge(4, QPoint(1, 100)), QColor(QStringLiteral("#4381ff")).rgb());
        QCOMPARE(paintEdge(4, QPoint(201, 100)), QColor(QStringLiteral("#ffae00")).rgb());
        // When the local cell is also the speaker, both frames fall on the same edge and the
        // speaker's colour must be the one left on top.
        QCOMPARE(paintEdge(600, QPoint(1, 100)), QColor(QStringLiteral("#ffae00")).rgb());
        // Without a speaker, a remote cell has no frame here, so the white fill shows.
        QCOMPARE(paintEdge(-1, QPoint(201, 100)), QColor(Qt::white).rgb());
    }

    void faceBoxesMirrorWithinTheLocalPicture_data()
    {
        QTest::addColumn<QRectF>("cell");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("face");
        QTest::addColumn<QRect>("box");
        // 640x360 stretched into 320x180: half size; a face at the left edge shows at the right edge of the cell.
        QTest::newRow("left cell") << QRectF(0, 0, 320, 180) << QSize(640, 360) << QRect(0, 40, 100, 60)
                                   << QRect(270, 20, 50, 30);
        // The face starts at 540 / 2 = 270 within the picture and is 50 wide. Mirrored, it starts
        // at 320 - 270 - 50 = 0, and the cell's corner (400, 100) is added after that.
        QTest::newRow("right cell") << QRectF(400, 100, 320, 180) << QSize(640, 360) << QRect(540, 0, 100, 60)
                                    << QRect(400, 100, 50, 30);
        // 4:3 in a 16:9 cell: the picture is 240 wide, centred at 40.
        QTest::newRow("pillarboxed") << QRectF(0, 0, 320, 180) << QSize(640, 480) << QRect(0, 0, 150, 100)
                                     << QRect(223, 0, 56, 37);
    }
    void faceBoxesMirrorWithinTheLocalPicture()
    {
        QFETCH(QRectF, cell);
        QFETCH(QSize, frame);
        QFETCH(QRect, face);
        QFETCH(QRect, box);
        // In the pillarboxed row the scale is 180 / 480 = 0.375, so the face is 56.25 x 37.5. Its
        // mirrored left edge is 40 + 240 - 56.25 = 223.75. All values are cut down, which gives
        // 223, 56 and 37.
        QCOMPARE(CLayoutOpenGLRenderCoverDlg::faceBoxRect(frame, cell, face.x(), face.y(), face.width(), face.height()),
                 box);
    }

    void overlayFaceBoxColours()
    {
        CLayoutOpenGLRenderCoverDlg cover;
        // The overlay is wider than the 640 px cell so that the mirror axis can be told apart:
        // face 0 starts at 640 - 40 - 100 = 500 when mirrored within the cell, but would start at
        // 660 if mirrored across the overlay.
        cover.resize(800, 400);
        // The overlay asks this callback for the size of the local picture, so face boxes can be
        // tested without a dialog or a real frame.
        cover.m_localFrameSize = []() { return QSize(640, 360); };
        QMap<int, CRenderCellInfo> cells;
        cells.insert(600, cell(600, QRectF(0, 0, 640, 360), 0));
        cover.setCells(cells, 1.0);
        QVector<CFaceDetectInfo> faces(3);
        const QStringList ids{QStringLiteral("-1"), QStringLiteral("abc"), QStringLiteral("12")};
        for (int i = 0; i < 3; ++i) {
            faces[i].left = 40 + 200 * i;
            faces[i].top = 200;
            faces[i].width = 100;
            faces[i].height = 100;
            faces[i].userId = ids.at(i);
            faces[i].name = QStringLiteral("N%1").arg(i);
        }
        // The faces are stored before the check-in starts, so the first painting shows that
        // results alone do not produce boxes.
        CRenderCallFacts::instance()->setFaceDetectResults(faces);
        const auto paint = [&]() {
            QImage image(800, 400, QImage::Format_ARGB32);
            image.fill(Qt::black);
            cover.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        QImage image = paint();
        QCOMPARE(countNear(image, image.rect(), qRgb(0xff, 0xff, 0x00), 0), 0); // not while no check-in runs
        CRenderCallFacts::instance()->setFaceCheckInRunning(true);
        image = paint();
        // Mirrored: face i's box spans x in [640 - (40 + 200 i) - 100, 640 - (40 + 200 i)); its left edge is
        // drawn 4 px wide about that line, at y from 100 to 200.
        const QRgb yellow = qRgb(0xff, 0xff, 0x00);
        const QRgb green = qRgb(0x2d, 0xff, 0x35);
        QCOMPARE(image.pixel(500, 150), yellow);        // "-1"
        QCOMPARE(image.pixel(300, 150), yellow);        // "abc" does not parse: unrecognised
        QCOMPARE(image.pixel(100, 150), green);         // a number: recognised
        QCOMPARE(image.pixel(660, 150), qRgb(0, 0, 0)); // not mirrored across the whole overlay
    }
};

// The generated main() creates the application object, which must exist before any widget is
// built. The include after it is needed because a class with Q_OBJECT is defined in this source
// file rather than in a header.
QTEST_MAIN(TstRenderBase)
#include "tst_renderbase.moc"
