// The self-rendered layout's decisions without windows: the canvas, the cells of every mode for an engine
// indication (keys, sites and what the floating window gets), the engine parameters of each mode, the mode chosen
// after an indication, and where frames go.
#include "views/meeting/layouts/clayoutplacement.h"
#include "helpers/cvideolayoutconfig.h"

#include <QtTest>

#include <cstring>

using namespace zv_app::views;
using zv::engine::ZVLayoutIndication;
using Floating = LayoutPlacement::Floating;

// QTest keeps column values in a QVariant, so Floating must be a registered meta type before
// addColumn<Floating> and QFETCH can use it in cellsByMode. The macro specialises a Qt template
// and therefore has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(Floating)

namespace {

// An indication of n remote sites named "S0", "S1", ... with device ids 1000 + position; the site at localAt (if
// any) is the local one.
ZVLayoutIndication indication(int n, int type, bool settable = true, int localAt = -1)
{
    // The defaults describe the common case: a layout the client may choose itself and no local
    // site. With localAt at -1 the comparison in the loop matches no index, so every site is
    // remote.
    ZVLayoutIndication ind;
    ind.type = type;
    ind.mode_settable = settable;
    ind.sites_size = n;
    for (int i = 0; i < zv::engine::ZV_MAX_LAYOUT_SITES; ++i) {
        // Entries beyond sites_size hold what an earlier indication left there.
        const QByteArray name = (i < n ? "S" : "Gone") + QByteArray::number(i);
        // strncpy fills the rest of the array with zeros, which also terminates names as short as
        // these. The tests rely on the pattern: site 4 is "S4" with device id 1004, and in an
        // indication of three sites entry 3 is "Gone3" with id 1003, so a stale entry that reaches
        // a cell is recognised by its name.
        std::strncpy(ind.sites[i].name, name.constData(), sizeof ind.sites[i].name - 1);
        ind.sites[i].device_id = 1000 + static_cast<uint64_t>(i);
        ind.sites[i].is_local = i == localAt;
    }
    return ind;
}

QList<int> keys(const QMap<int, CRenderCellInfo> &cells)
{
    // QMap returns its keys in ascending order, so expected lists have to be written in ascending
    // order too. That is why emptyCellKey(3) stands before 0 in the rows below: the key of an
    // empty cell is negative.
    return cells.keys();
}

} // namespace

// Each test is a private slot that QTest finds by name; a slot with the suffix _data supplies the
// rows, and its partner runs once for each of them. The class holds no members, so each case
// builds its own state, canvas and indication and the cases don't depend on their order.
class TstLayoutPlacement : public QObject
{
    Q_OBJECT
private slots:
    void canvas_data();
    void canvas();
    void cellsByMode_data();
    void cellsByMode();
    void serverSettingMode_data();
    void serverSettingMode();
    void whiteBoardCoversTheLargeCell_data();
    void whiteBoardCoversTheLargeCell();
    void cellRecordCarriesTheWholeSite();
    void gpuRenderersShiftCellsByTheCanvasOffset();
    void emptyCellsShowNobody();
    void nobodyLeftClearsThePeople();
    void engineParams_data();
    void engineParams();
    void modeAfterIndication_data();
    void modeAfterIndication();
    void frameRoutes_data();
    void frameRoutes();
};

void TstLayoutPlacement::canvas_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("expected"); // width, height, x, y, content w, content h, people w, people h
    // The canvas is the largest 16:9 area in the window, centred. A width of 1000 gives a height
    // of 562.5, which becomes 563, and the 437 pixels left over are halved to an offset of 218,
    // with the fraction dropped.
    QTest::newRow("square") << 1000 << 1000 << 0 << QList<int>{1000, 563, 0, 218, 0, 0, 0, 0};
    // Here the height limits the canvas: 1000 * 16 / 9 gives a width of 1778, and (2000 - 1778) /
    // 2 leaves 111 pixels at each side.
    QTest::newRow("wide") << 2000 << 1000 << 1 << QList<int>{1778, 1000, 111, 0, 0, 0, 0, 0};
    QTest::newRow("exact") << 1920 << 1080 << 2 << QList<int>{1920, 1080, 0, 0, 0, 0, 0, 0};
    QTest::newRow("content shares") << 1280 << 720 << 3 << QList<int>{1280, 720, 0, 0, 1024, 576, 256, 144};
    // The shares are four fifths and one fifth of the canvas, each cut to a whole number on its
    // own: 800.8 and 200.2 become 800 and 200, 450.4 and 112.6 become 450 and 112. Content and
    // people can thus add up to a pixel less than the canvas, so neither may be derived by
    // subtracting the other.
    QTest::newRow("right column") << 1001 << 563 << 11 << QList<int>{1001, 563, 0, 0, 800, 450, 200, 112};
    QTest::newRow("whiteboard over a strip") << 1000 << 1000 << 5 << QList<int>{1000, 563, 0, 218, 800, 450, 200, 112};
    QTest::newRow("whiteboard beside a column")
        << 2000 << 1000 << 12 << QList<int>{1778, 1000, 111, 0, 1422, 800, 355, 200};
    QTest::newRow("content alone: no shares") << 1280 << 720 << 4 << QList<int>{1280, 720, 0, 0, 0, 0, 0, 0};
    QTest::newRow("whiteboard alone: no shares") << 1280 << 720 << 6 << QList<int>{1280, 720, 0, 0, 0, 0, 0, 0};
    // Without a width there is no canvas at all: the offsets stay 0 as well, although half of the
    // height of 500 would otherwise be left over above it.
    QTest::newRow("no size") << 0 << 500 << 0 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0};
}

void TstLayoutPlacement::canvas()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(int, mode);
    QFETCH(QList<int>, expected);
    const LayoutCanvas c = CLayoutPlacement::calculateLayoutSize(w, h, static_cast<enums::LayoutModeType>(mode));
    // The extra parentheses keep the commas of the braced list from being read as separate
    // arguments of the macro. The fields must stay in the order that the expected column names.
    QCOMPARE((QList<int>{c.width, c.height, c.relativeX, c.relativeY, c.contentWidth, c.contentHeight, c.peopleWidth,
                         c.peopleHeight}),
             expected);
}

void TstLayoutPlacement::cellsByMode_data()
{
    // Rows stream their values in the order of these columns and with exactly their types, so a
    // new column means a new value at the same place in every row. Cell keys from 0 up are
    // positions in the indication's sites, 600 is the local video and 601 the received content.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sites");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("settable");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("contentStatus");
    QTest::addColumn<bool>("attendee");
    QTest::addColumn<int>("localAt");
    QTest::addColumn<QList<int>>("cellKeys");
    QTest::addColumn<Floating>("floating");
    QTest::addColumn<QList<int>>("floatingKeys");
    QTest::addColumn<bool>("unpin");

    const QList<int> none;
    // Three people are drawn in a layout of four cells, so the fourth cell is there without a site
    // and has an empty-cell key instead of 3.
    QTest::newRow("gallery 3 sites: layout 401")
        << 0 << 3 << 401 << true << false << 0 << false << -1 << QList<int>{CLayoutPlacement::emptyCellKey(3), 0, 1, 2}
        << Floating::Reset << none << false;
    QTest::newRow("gallery 25 sites") << 0 << 25 << 2501 << true << false << 0 << false << -1 << [] {
        QList<int> k;
        for (int i = 0; i < 25; ++i)
            k << i;
        return k;
    }() << Floating::Reset << none << false;
    // The gallery has no place for a pinned participant, so drawing it asks for the pin to be
    // removed. New-speaker mode in a later row keeps the pin, because there one participant has
    // the canvas anyway.
    QTest::newRow("gallery unpins") << 0 << 2 << 201 << true << true << 0 << false << -1 << QList<int>{0, 1}
                                    << Floating::Reset << none << true;
    QTest::newRow("speaker 1 site: the gallery")
        << 1 << 1 << 101 << true << false << 0 << false << -1 << QList<int>{0} << Floating::Reset << none << false;
    QTest::newRow("balance with content") << 10 << 1 << 101 << true << false << 1 << false << -1 << QList<int>{0, 601}
                                          << Floating::Reset << none << false;
    QTest::newRow("balance without content")
        << 10 << 1 << 101 << true << false << 0 << false << -1 << QList<int>{0} << Floating::Reset << none << false;
    // The first site has the canvas and the floating window takes the next four; sites 5 and 6 are
    // shown in neither.
    QTest::newRow("new speaker 7 sites") << 2 << 7 << 702 << true << false << 0 << false << -1 << QList<int>{0}
                                         << Floating::Sites << QList<int>{1, 2, 3, 4} << false;
    QTest::newRow("new speaker keeps a pin") << 2 << 3 << 301 << true << true << 0 << false << -1 << QList<int>{0}
                                             << Floating::Sites << QList<int>{1, 2} << false;
    // The layout has at most six cells: the content, the local video and four people. Sites 4 to 6
    // get no cell.
    QTest::newRow("preferred content 7 sites") << 3 << 7 << 702 << true << false << 1 << false << -1
                                               << QList<int>{0, 1, 2, 3, 600, 601} << Floating::Hidden << none << false;
    // A webinar attendee has no local video to show, so key 600 is absent and the cell it would
    // take goes to a fifth person, site 4.
    QTest::newRow("preferred content, attendee") << 3 << 7 << 702 << true << false << 1 << true << -1
                                                 << QList<int>{0, 1, 2, 3, 4, 601} << Floating::Hidden << none << false;
    QTest::newRow("right column 1 site") << 11 << 1 << 101 << true << false << 1 << false << -1
                                         << QList<int>{0, 600, 601} << Floating::Hidden << none << false;
    QTest::newRow("preferred whiteboard") << 5 << 2 << 201 << true << false << 2 << false << -1 << QList<int>{0, 1, 600}
                                          << Floating::Hidden << none << false;
    QTest::newRow("content only") << 4 << 3 << 301 << true << false << 1 << false << -1 << QList<int>{601}
                                  << Floating::Sites << QList<int>{0, 1, 2} << false;
    // With a pin the participant at position 0 replaces the content on the canvas. The others go
    // to the floating window under their original positions, so skipping the local site 1 leaves
    // key 2 and does not renumber it to 1.
    QTest::newRow("content only pinned, local skipped") << 4 << 3 << 301 << true << true << 1 << false << 1
                                                        << QList<int>{0} << Floating::Sites << QList<int>{2} << false;
    QTest::newRow("local content") << 7 << 6 << 601 << true << false << 3 << false << -1 << none << Floating::Detached
                                   << QList<int>{0, 1, 2, 3} << false;
    QTest::newRow("audio only") << 9 << 3 << 301 << true << false << 0 << false << -1 << none << Floating::Hidden
                                << none << false;
    QTest::newRow("server-set 1304 in gallery") << 0 << 13 << 1304 << false << false << 0 << false << -1 << [] {
        QList<int> k;
        for (int i = 0; i < 13; ++i)
            k << i;
        return k;
    }() << Floating::Reset << none << false;
    // A layout set by the server wins over the current mode: all 13 sites are drawn on the canvas,
    // the floating window is reset and the pin is dropped, although new-speaker mode alone would
    // have kept it.
    QTest::newRow("server-set in new speaker, pin removed") << 2 << 13 << 1304 << false << true << 0 << false << -1 <<
        [] {
            QList<int> k;
            for (int i = 0; i < 13; ++i)
                k << i;
            return k;
        }() << Floating::Reset << none << true;
    // The content modes are the exception to the server's layout: type 201 has no cell for
    // content, so the mode's own layout is drawn, with the local video and the content beside the
    // two people.
    QTest::newRow("imposed layout in a content mode draws the content")
        << 3 << 2 << 201 << false << false << 1 << false << -1 << QList<int>{0, 1, 600, 601} << Floating::Hidden << none
        << false;
    QTest::newRow("right column attendee") << 11 << 7 << 702 << true << false << 1 << true << -1
                                           << QList<int>{0, 1, 2, 3, 4, 601} << Floating::Hidden << none << false;
    QTest::newRow("right column whiteboard") << 12 << 2 << 201 << true << true << 2 << false << -1
                                             << QList<int>{0, 1, 600} << Floating::Hidden << none << true;
    QTest::newRow("whiteboard only") << 6 << 3 << 301 << true << false << 2 << false << -1 << none << Floating::Sites
                                     << QList<int>{0, 1, 2} << false;
    QTest::newRow("whiteboard only pinned, local skipped")
        << 6 << 4 << 401 << true << true << 2 << false << 2 << QList<int>{0} << Floating::Sites << QList<int>{1, 3}
        << false;
    // The floating window looks at the first four sites only and then leaves out the local one.
    // With the local site at 0 that gives 1, 2 and 3; site 4 does not move up into the free place.
    QTest::newRow("local whiteboard") << 8 << 5 << 601 << true << false << 4 << false << 0 << none << Floating::Detached
                                      << QList<int>{1, 2, 3} << false;
    // A type without a table falls back to drawing by the current mode, here the gallery for three
    // sites with its fourth cell empty. serverSettingMode checks the refusal that leads to this
    // fallback.
    QTest::newRow("server-set unknown type: gallery by count")
        << 0 << 3 << 9999 << false << false << 0 << false << -1
        << QList<int>{CLayoutPlacement::emptyCellKey(3), 0, 1, 2} << Floating::Reset << none << false;
}

void TstLayoutPlacement::cellsByMode()
{
    QFETCH(int, mode);
    QFETCH(int, sites);
    QFETCH(int, type);
    QFETCH(bool, settable);
    QFETCH(bool, pinned);
    QFETCH(int, contentStatus);
    QFETCH(bool, attendee);
    QFETCH(int, localAt);
    QFETCH(QList<int>, cellKeys);
    QFETCH(Floating, floating);
    QFETCH(QList<int>, floatingKeys);
    QFETCH(bool, unpin);

    LayoutState state;
    state.currentMode = static_cast<enums::LayoutModeType>(mode);
    state.pinned = pinned;
    state.contentStatus = contentStatus;
    state.webinarAttendee = attendee;
    state.contentSenderName = QStringLiteral("Sharer");
    state.localName = QStringLiteral("Me");
    // 1920 by 1080 is exactly 16:9, so the canvas fills the window and its offsets are 0; the keys
    // and sites are tested here without any influence of the offset.
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1920, 1080, state.currentMode);
    const LayoutPlacement p =
        CLayoutPlacement::redrawLayout(state.currentMode, indication(sites, type, settable, localAt), canvas, state);
    // The received whiteboard is a window over the large cell, not a cell of the renderer.
    const bool whiteBoardOverCell = mode == 5 || mode == 12 || (mode == 6 && !pinned);
    // Comparing the complete key list also catches a cell too many, such as content drawn in a
    // mode that should leave it out.
    QCOMPARE(keys(p.cells), cellKeys);
    // A mode can count as drawn without a single renderer cell: in whiteboard-only mode without a
    // pin the whiteboard's own window fills the canvas. Local content and audio only have neither
    // cells nor that window and so report nothing drawn.
    QCOMPARE(p.drawn, !cellKeys.isEmpty() || whiteBoardOverCell);
    QCOMPARE(p.floating, floating);
    QCOMPARE(p.floatingSites.keys(), floatingKeys);
    QCOMPARE(p.unpin, unpin);
    QCOMPARE(p.hasWhiteBoardCell, whiteBoardOverCell);
    for (auto it = p.cells.constBegin(); it != p.cells.constEnd(); ++it) {
        // The range leaves out the negative keys of empty cells, which have no name, and 600 and
        // 601, whose names come from the state and are checked below. For the rest the key must
        // equal the site's position, so key 2 has to show "S2".
        if (it.key() >= 0 && it.key() < 600)
            QCOMPARE(it.value().name(), QStringLiteral("S%1").arg(it.key()));
    }
    if (p.cells.contains(601))
        QCOMPARE(p.cells.value(601).name(), QStringLiteral("Sharer"));
    if (p.cells.contains(600))
        QCOMPARE(p.cells.value(600).name(), QStringLiteral("Me"));
    // A pinned participant pushes the content off the canvas in content-only mode, and the
    // floating window has to take it over or it would be visible nowhere.
    QCOMPARE(p.floatingShowContent, mode == 4 && pinned);
    // With the pinned participant on the canvas, the whiteboard moves to the floating window.
    QCOMPARE(p.floatingShowWhiteBoard, mode == 6 && pinned);
    QCOMPARE(p.hideWhiteBoardForLayout, mode == 6 && pinned);
}

void TstLayoutPlacement::serverSettingMode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sites");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<int>("cellCount");
    QTest::newRow("13-cell speaker layout") << 1304 << 13 << true << true << 13;
    // The cell count follows the type and not the number of people: seven sites in a layout of
    // nine leave two cells, whose keys come from emptyCellKey(7) and emptyCellKey(8).
    QTest::newRow("gallery 3x3 for 7 sites") << 901 << 7 << false << true << 9;
    QTest::newRow("unknown type") << 9999 << 3 << true << false << 0;
}

void TstLayoutPlacement::serverSettingMode()
{
    QFETCH(int, type);
    QFETCH(int, sites);
    QFETCH(bool, pinned);
    QFETCH(bool, drawn);
    QFETCH(int, cellCount);
    LayoutState state;
    state.pinned = pinned;
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1920, 1080, enums::GALLERY_MODE);
    LayoutPlacement out;
    // The indication is marked as not settable, as for a layout the server imposes. The return
    // value and out.drawn must agree, since the caller falls back to drawing by the mode when the
    // type is not known.
    QCOMPARE(CLayoutPlacement::drawLayout4ServerSettingMode(indication(sites, type, false), canvas, state, out), drawn);
    QCOMPARE(out.drawn, drawn);
    QCOMPARE(out.cells.size(), cellCount);
    // A type the tables lack leaves the pin and the floating window alone: the caller draws by the mode instead.
    QCOMPARE(out.unpin, drawn && pinned);
    QCOMPARE(out.floating, drawn ? Floating::Reset : Floating::Untouched);
    // The size was compared above, so finding each of these keys proves that the map holds exactly
    // them. For an unknown type cellCount is 0 and the loop does not run.
    for (int i = 0; i < cellCount; ++i) {
        const int key = i < sites ? i : CLayoutPlacement::emptyCellKey(i);
        QVERIFY2(out.cells.contains(key), qPrintable(QString::number(key)));
    }
}

void TstLayoutPlacement::whiteBoardCoversTheLargeCell_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("sites");
    QTest::addColumn<bool>("attendee");
    // The cells of the layout the whiteboard shares the canvas with: 0 none, else 1 + 5 below or at the right.
    QTest::addColumn<QString>("family");
    // The count includes the whiteboard's own cell. Two sites make 4 cells: whiteboard, local
    // video and two people. Nine sites stop at 6, with room for four people. An attendee has no
    // local video, which turns the 3 cells for one site into 2.
    QTest::addColumn<int>("cellCount");
    QTest::newRow("strip below, 2 sites") << 5 << 2 << false << QStringLiteral("bottom") << 4;
    QTest::newRow("strip below, 9 sites") << 5 << 9 << false << QStringLiteral("bottom") << 6;
    QTest::newRow("column at the right, 1 site") << 12 << 1 << false << QStringLiteral("right") << 3;
    QTest::newRow("column at the right, attendee") << 12 << 1 << true << QStringLiteral("right") << 2;
    QTest::newRow("whole canvas") << 6 << 3 << false << QStringLiteral("whole") << 1;
}

void TstLayoutPlacement::whiteBoardCoversTheLargeCell()
{
    QFETCH(int, mode);
    QFETCH(int, sites);
    QFETCH(bool, attendee);
    QFETCH(QString, family);
    QFETCH(int, cellCount);
    using zv_app::helpers::CVideoLayoutConfig;
    const CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    // The expected cells come from the same tables the placement draws from, so the test checks
    // which cell is chosen and not the numbers in the table. Type 101 is the layout of a single
    // cell and stands for the whole canvas.
    const QVector<zv_app::helpers::CCellAttribute> *cells =
        family == QLatin1String("bottom")  ? config->get1Plus5BottomCellsAttributeByCount(cellCount)
        : family == QLatin1String("right") ? config->get1Plus5RightCellsAttribute(cellCount)
                                           : config->getCellsAttributeByType(101);
    QVERIFY(cells && !cells->isEmpty());
    LayoutState state;
    state.currentMode = static_cast<enums::LayoutModeType>(mode);
    state.contentStatus = 2;
    state.webinarAttendee = attendee;
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1920, 1080, state.currentMode);
    const LayoutPlacement p = CLayoutPlacement::redrawLayout(state.currentMode, indication(sites, 901), canvas, state);
    QVERIFY(p.hasWhiteBoardCell);
    const zv_app::helpers::CCellAttribute &large = cells->at(0);
    QCOMPARE((QList<double>{p.whiteBoardCell.x, p.whiteBoardCell.y, p.whiteBoardCell.width, p.whiteBoardCell.height}),
             (QList<double>{large.x, large.y, large.width, large.height}));
    // Every other cell of that layout holds a person; none is drawn under the whiteboard.
    QCOMPARE(p.cells.size(), cellCount - 1);
    QVERIFY(!p.cells.contains(601));
    // Table values are fractions of the canvas and become pixels by multiplying with its size. The
    // offset can be left out because the canvas of a 1920 by 1080 window starts at 0, 0.
    const QRectF under(canvas.width * large.x, canvas.height * large.y, canvas.width * large.width,
                       canvas.height * large.height);
    // Each person's cell is shrunk by a pixel on every side, so that neighbours sharing an edge,
    // or overlapping by a rounding error, do not count as covered. In the whole-canvas case there
    // are no cells to look at.
    for (const CRenderCellInfo &cell : p.cells)
        QVERIFY(!under.intersects(cell.rect().adjusted(1, 1, -1, -1)));
}

void TstLayoutPlacement::cellRecordCarriesTheWholeSite()
{
    // Ids beyond 32 bits and with bit 31 set stay whole; remote muting counts as muted.
    ZVLayoutIndication ind = indication(3, 301);
    // Held in a signed 32-bit integer, this id would turn negative, and the one below would lose
    // its upper part and become 0x56789ABC. Either way the cell would no longer match its
    // participant.
    ind.sites[0].device_id = 0x80000001ULL;
    ind.sites[1].device_id = 0x123456789ABCULL;
    ind.sites[1].remote_muted = true;
    ind.sites[2].mic_muted = true;
    LayoutState state;
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1920, 1080, enums::GALLERY_MODE);
    const LayoutPlacement p = CLayoutPlacement::redrawLayout(enums::GALLERY_MODE, ind, canvas, state);
    QCOMPARE(p.cells.value(0).deviceId(), Q_INT64_C(0x80000001));
    QCOMPARE(p.cells.value(1).deviceId(), Q_INT64_C(0x123456789ABC));
    QCOMPARE((QList<bool>{p.cells.value(0).micMuted(), p.cells.value(1).micMuted(), p.cells.value(2).micMuted()}),
             (QList<bool>{false, true, true}));
    // Layout 401 puts site 1 in the top-right quarter of the canvas.
    QCOMPARE(p.cells.value(1).rect(), QRectF(960, 0, 960, 540));
}

void TstLayoutPlacement::gpuRenderersShiftCellsByTheCanvasOffset()
{
    // A square window is used because its canvas has an offset: 1000 by 563, starting 218 pixels
    // down. With a 16:9 window both kinds of renderer would give the same rectangle and the test
    // would prove nothing.
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1000, 1000, enums::GALLERY_MODE);
    using enums::RenderModeType;
    for (RenderModeType renderMode :
         {RenderModeType::QImage, RenderModeType::OpenGL, RenderModeType::OpenGLES, RenderModeType::D3D12}) {
        LayoutState state;
        state.renderMode = renderMode;
        const LayoutPlacement p =
            CLayoutPlacement::redrawLayout(enums::GALLERY_MODE, indication(1, 101), canvas, state);
        // For QImage the cells are relative to the canvas, for the other renderers to the whole
        // window, so only the latter contain the 218. The size is the same for all of them; adding
        // the offset in both places would shift the picture twice.
        const QPointF expected = renderMode == RenderModeType::QImage ? QPointF(0, 0) : QPointF(0, 218);
        QCOMPARE(p.cells.value(0).rect().topLeft(), expected);
        QCOMPARE(p.cells.value(0).rect().size(), QSizeF(1000, 563));
    }
}

void TstLayoutPlacement::emptyCellsShowNobody()
{
    // Five sites in the 6-cell gallery: the sixth cell has no site, no name and a key no stream has.
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1920, 1080, enums::GALLERY_MODE);
    const LayoutPlacement p = CLayoutPlacement::redrawLayout(enums::GALLERY_MODE, indication(5, 604), canvas, {});
    QCOMPARE(p.cells.size(), 6);
    QVERIFY(!p.cells.contains(5));
    // Entry 5 of the indication still holds "Gone5" with device id 1005. An empty name and the id
    // -1 show that the cell was not filled from that stale entry, while its rectangle remains so
    // that the place is still laid out.
    const CRenderCellInfo empty = p.cells.value(CLayoutPlacement::emptyCellKey(5));
    QVERIFY(empty.name().isEmpty());
    QCOMPARE(empty.deviceId(), Q_INT64_C(-1));
    QVERIFY(!empty.rect().isEmpty());
}

void TstLayoutPlacement::nobodyLeftClearsThePeople()
{
    const LayoutCanvas canvas = CLayoutPlacement::calculateLayoutSize(1920, 1080, enums::GALLERY_MODE);
    // With no sites, entry 0 holds only the leftover "Gone0", so these modes must not draw it as
    // the main person. They ask for the people to be cleared and give a warning, whose exact
    // wording is part of the check.
    for (int mode : {0, 1, 2, 3}) {
        const LayoutPlacement p =
            CLayoutPlacement::redrawLayout(static_cast<enums::LayoutModeType>(mode), indication(0, 101), canvas, {});
        QVERIFY(p.clearPeople);
        QVERIFY(!p.drawn);
        QCOMPARE(p.warning, QStringLiteral("Can not draw layout for sites_size is 0"));
    }
}

void TstLayoutPlacement::engineParams_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pinned");
    QTest::addColumn<int>("galleryMax");
    QTest::addColumn<int>("engineMode");
    QTest::addColumn<int>("maxType");
    // New-speaker mode and the two pinned modes, which also give the canvas to one participant,
    // request the same small maximum type. Unpinned content-only mode and speaker mode request
    // 2901 instead. Only the gallery uses engine mode 1.
    QTest::newRow("new speaker") << 2 << false << 25 << 2 << 502;
    QTest::newRow("content only pinned") << 4 << true << 25 << 2 << 502;
    QTest::newRow("whiteboard only pinned") << 6 << true << 25 << 2 << 502;
    QTest::newRow("content only") << 4 << false << 25 << 2 << 2901;
    QTest::newRow("speaker") << 1 << false << 25 << 2 << 2901;
    QTest::newRow("gallery 16") << 0 << false << 16 << 1 << 1601;
    QTest::newRow("gallery 25") << 0 << false << 25 << 1 << 2501;
    QTest::newRow("gallery 30") << 0 << false << 30 << 1 << 3002;
    // A gallery maximum other than 16, 25 or 30 is not rounded to the nearest of them: 20 requests
    // 901, the 3x3 layout.
    QTest::newRow("gallery other") << 0 << false << 20 << 1 << 901;
}

void TstLayoutPlacement::engineParams()
{
    QFETCH(int, mode);
    QFETCH(bool, pinned);
    QFETCH(int, galleryMax);
    QFETCH(int, engineMode);
    QFETCH(int, maxType);
    const EngineLayoutParams p =
        CLayoutPlacement::getEngineLayoutParams(static_cast<enums::LayoutModeType>(mode), pinned, galleryMax);
    QCOMPARE(p.mode, engineMode);
    QCOMPARE(p.maxType, maxType);
}

void TstLayoutPlacement::modeAfterIndication_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("engineMode");
    QTest::addColumn<int>("settingMode");
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("balance");
    QTest::addColumn<bool>("separate");
    QTest::addColumn<int>("changing");
    QTest::addColumn<int>("preset");
    QTest::addColumn<bool>("waitingPin");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("unpin");
    QTest::addColumn<bool>("request");

    // Audio only is decided before anything else: engine mode 1 would otherwise lead to the
    // gallery, as it does in the next row.
    QTest::newRow("audio only stays") << 9 << 1 << 0 << 0 << false << false << 100 << 1 << false << 9 << false << false;
    QTest::newRow("gallery") << 1 << 1 << 0 << 0 << false << false << 100 << 1 << false << 0 << false << false;
    // Engine mode 2 covers both speaker and new speaker, so the mode the client asked for decides
    // between them: changing is 2 here and 1 in the next row, with the same engine and setting
    // modes.
    QTest::newRow("client speaker, new speaker asked")
        << 1 << 2 << 2 << 0 << false << false << 2 << 1 << false << 2 << false << false;
    QTest::newRow("client speaker") << 0 << 2 << 2 << 0 << false << false << 1 << 1 << false << 1 << false << false;
    QTest::newRow("engine speaker") << 2 << 2 << 0 << 0 << false << false << 100 << 1 << false << 1 << false << false;
    QTest::newRow("engine speaker, waiting pin")
        << 0 << 2 << 0 << 0 << false << false << 2 << 1 << true << 2 << false << false;
    // Arriving content chooses its layout by what was on screen: from new speaker the content gets
    // the canvas alone (4), from the gallery it shares it with the people (3). Both drop the pin,
    // whereas a content mode already on screen is kept without touching it.
    QTest::newRow("content from new speaker")
        << 2 << 2 << 0 << 1 << false << false << 100 << 1 << false << 4 << true << false;
    QTest::newRow("content from gallery")
        << 0 << 1 << 0 << 1 << false << false << 100 << 1 << false << 3 << true << false;
    QTest::newRow("content already shown")
        << 11 << 1 << 0 << 1 << false << false << 100 << 1 << false << 11 << false << false;
    QTest::newRow("content in balance") << 1 << 2 << 0 << 1 << true << false << 100 << 1 << false << 10 << false
                                        << false;
    // Content in its own window does not affect the meeting window, so the decision is the same as
    // without content.
    QTest::newRow("content in a separate window")
        << 0 << 1 << 0 << 1 << false << true << 100 << 1 << false << 0 << false << false;
    QTest::newRow("whiteboard from new speaker")
        << 2 << 2 << 0 << 2 << false << false << 100 << 1 << false << 6 << true << false;
    // When content ends, the client returns to its preset mode and has to request a matching
    // layout from the engine. A preset of gallery can't be met while the engine is in speaker
    // mode, so the next row gets speaker with a warning.
    QTest::newRow("content ended, preset new speaker")
        << 3 << 2 << 3 << 0 << false << false << 100 << 2 << false << 2 << false << true;
    QTest::newRow("content ended, preset gallery")
        << 3 << 2 << 3 << 0 << false << false << 100 << 0 << false << 1 << false << true;
    QTest::newRow("content ended in speaker")
        << 1 << 2 << 3 << 0 << false << false << 100 << 2 << false << 1 << false << false;
    // The balance setting excludes new speaker, so the request for mode 2 ends in speaker even
    // though no content is being received.
    QTest::newRow("balance turns new speaker to speaker")
        << 1 << 2 << 2 << 0 << true << false << 2 << 1 << false << 1 << false << false;
}

void TstLayoutPlacement::modeAfterIndication()
{
    QFETCH(int, current);
    QFETCH(int, engineMode);
    QFETCH(int, settingMode);
    QFETCH(int, content);
    QFETCH(bool, balance);
    QFETCH(bool, separate);
    QFETCH(int, changing);
    QFETCH(int, preset);
    QFETCH(bool, waitingPin);
    QFETCH(int, expected);
    QFETCH(bool, unpin);
    QFETCH(bool, request);
    LayoutModeInputs in;
    in.current = static_cast<enums::LayoutModeType>(current);
    in.engineMode = engineMode;
    in.settingMode = settingMode;
    in.contentStatus = content;
    in.balanceMode4PeoplePlusContent = balance;
    in.separateWindow4RemoteContent = separate;
    in.changingLayoutMode = changing;
    in.presetLayoutMode = static_cast<enums::LayoutModeType>(preset);
    in.presetPinnedVideo = waitingPin;
    const LayoutModeDecision d = CLayoutPlacement::updateUiLayoutMode(in);
    QCOMPARE(static_cast<int>(d.mode), expected);
    QCOMPARE(d.unpin, unpin);
    QCOMPARE(d.requestLayout, request);
    QCOMPARE(d.presetWarning, request && preset == 0);
}

void TstLayoutPlacement::frameRoutes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pinned");
    // For the keys 600, 601, 0 and 3: 'M' main, 'F' floating, 'B' both, '-' none.
    QTest::addColumn<QString>("routes");
    // The local video (600) has no cell in the gallery's layout and goes to the floating window;
    // people and content go to the canvas.
    QTest::newRow("gallery") << 0 << false << QStringLiteral("FMMM");
    QTest::newRow("speaker") << 1 << false << QStringLiteral("FMMM");
    QTest::newRow("new speaker") << 2 << false << QStringLiteral("FFMF");
    QTest::newRow("preferred content") << 3 << false << QStringLiteral("MMMM");
    // Content has the canvas and everyone else floats. With a pin the roles change: participant 0
    // goes to the canvas and the content to the floating window, matching the cells that
    // cellsByMode expects.
    QTest::newRow("content only") << 4 << false << QStringLiteral("FMFF");
    QTest::newRow("content only pinned") << 4 << true << QStringLiteral("FFMF");
    // No frame goes to the canvas because the whiteboard lies over it as a window of its own.
    QTest::newRow("whiteboard only") << 6 << false << QStringLiteral("FFFF");
    QTest::newRow("whiteboard only pinned") << 6 << true << QStringLiteral("FFMF");
    QTest::newRow("local content") << 7 << false << QStringLiteral("FFFF");
    QTest::newRow("audio only") << 9 << false << QStringLiteral("----");
    QTest::newRow("balance") << 10 << false << QStringLiteral("FMMM");
}

void TstLayoutPlacement::frameRoutes()
{
    QFETCH(int, mode);
    QFETCH(bool, pinned);
    QFETCH(QString, routes);
    QString actual;
    for (int key : {600, 601, 0, 3}) {
        const FrameRoute r = CLayoutPlacement::routeFrame(static_cast<enums::LayoutModeType>(mode), key, pinned);
        // Each key adds one letter in the order of the loop, so a mismatch shows directly which
        // stream went astray. No row expects 'B': a frame sent to both windows fails the test.
        actual += r.toMain && r.toFloating ? 'B' : r.toMain ? 'M' : r.toFloating ? 'F' : '-';
    }
    QCOMPARE(actual, routes);
}

// This main creates no application object, so the code under test has to manage without one; a
// placement function that began to use widgets or screens could not be tested here.
QTEST_APPLESS_MAIN(TstLayoutPlacement)
#include "tst_layoutplacement.moc"
