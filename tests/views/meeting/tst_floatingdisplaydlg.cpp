// The floating display window: the column of rows and its 1-pixel gaps, fitting the column to the screen
// and growing back, the Direct3D 12 extra pixel, the whiteboard row's place, the page controls, hiding.
#include "views/meeting/selfdrawn/clayoutcellspreviewdlg.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstring>

using namespace zv_app;
using views::CLayoutFloatingDisplayDlg;

namespace {

zv::engine::ZVSite site(quint64 deviceId, const char *name, bool muted = false)
{
    zv::engine::ZVSite s;
    s.device_id = deviceId;
    std::strncpy(s.name, name, sizeof(s.name) - 1);
    s.mic_muted = muted;
    return s;
}

QMap<int, zv::engine::ZVSite> people(int n)
{
    QMap<int, zv::engine::ZVSite> sites;
    for (int i = 0; i < n; ++i)
        sites.insert(i, site(100 + i, "P"));
    return sites;
}

// A renderer that asks for the extra pixel as the Direct3D 12 one does.
class ExtraPixelRenderer : public views::CLayoutCellsPreviewDlg
{
public:
    using CLayoutCellsPreviewDlg::CLayoutCellsPreviewDlg;
    bool needsExtraPixelAtScaleOne() const override { return true; }
};

} // namespace

class TstFloatingDisplayDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsStackWithOnePixelGap();
    void flagsCountBeforeTheColumnIsSized();
    void columnShrinksToTheScreenAndGrowsBack();
    void extraPixelOnlyForDirect3DAtScaleOne();
    void whiteBoardLiesOverItsRow();
    void pageControlsByMode_data();
    void pageControlsByMode();
    void hiddenUntilAskedBack();
};

void TstFloatingDisplayDlg::init()
{
    CLayoutFloatingDisplayDlg::setRendererFactory(nullptr);
}

void TstFloatingDisplayDlg::cleanup()
{
    CLayoutFloatingDisplayDlg::setRendererFactory(nullptr);
}

void TstFloatingDisplayDlg::rowsStackWithOnePixelGap()
{
    CLayoutFloatingDisplayDlg dlg;
    dlg.setAvailableHeightForTest(2000);
    dlg.setLocalSiteName(QStringLiteral("Me"));
    QMap<int, zv::engine::ZVSite> sites;
    sites.insert(3, site(33, "Carol", true));
    sites.insert(1, site(11, "Alice"));
    sites.insert(2, site(0, "no video")); // device id 0: no row
    dlg.setSiteMap(sites);
    dlg.updateDisplayRectsSize(true, false);
    const QMap<int, views::CRenderCellInfo> cells = dlg.cells();
    QCOMPARE(cells.keys(), (QList<int>{1, 3, 600, 601}));
    QCOMPARE(cells[600].rect(), QRectF(0, 0, 256, 144));
    QCOMPARE(cells[601].rect(), QRectF(0, 145, 256, 144));
    QCOMPARE(cells[1].rect(), QRectF(0, 290, 256, 144));
    QCOMPARE(cells[3].rect(), QRectF(0, 435, 256, 144));
    QCOMPARE(cells[600].name(), QStringLiteral("Me"));
    QCOMPARE(cells[3].name(), QStringLiteral("Carol"));
    QVERIFY(cells[3].micMuted());
    QCOMPARE(cells[3].deviceId(), quint64(33));
    // Title bar + four rows + three gaps + the bottom margin.
    QCOMPARE(dlg.height(), 28 + 4 * 144 + 3 + 2);
    QCOMPARE(dlg.expectedHeight(), dlg.height());
    auto *render = dynamic_cast<views::CLayoutCellsPreviewDlg *>(dlg.getRender());
    QVERIFY(render);
    QCOMPARE(render->renderSize(), QSize(256, 4 * 144 + 3));
    QCOMPARE(render->cells().size(), 4);
}

void TstFloatingDisplayDlg::flagsCountBeforeTheColumnIsSized()
{
    // Local row and 4 people need 5 rows (751 px); turning content on makes 6 rows (896 px), which a
    // 800-pixel screen cannot hold: the very first update with the new flag must already shrink.
    CLayoutFloatingDisplayDlg dlg;
    dlg.setAvailableHeightForTest(800);
    dlg.setSiteMap(people(4));
    dlg.updateDisplayRectsSize(false, false);
    QCOMPARE(dlg.cellHeight(), 144);
    dlg.updateDisplayRectsSize(true, false);
    QVERIFY2(dlg.cellHeight() < 144, qPrintable(QString::number(dlg.cellHeight())));
    QVERIFY(dlg.height() <= 800);
}

void TstFloatingDisplayDlg::columnShrinksToTheScreenAndGrowsBack()
{
    CLayoutFloatingDisplayDlg dlg;
    dlg.setAvailableHeightForTest(720);
    dlg.setSiteMap(people(5));
    dlg.updateDisplayRectsSize(false, false);
    // 6 rows: 2 + 28 + 6 x 144 + 5 = 899 > 720, so every row gives up its share of the excess.
    QCOMPARE(dlg.cellHeight(), 114);
    QCOMPARE(dlg.cellWidth(), int(114 * (256.0 / 144)));
    QVERIFY(dlg.height() <= 720);
    QCOMPARE(dlg.height(), 28 + 6 * 114 + 5 + 2);
    QCOMPARE(dlg.width(), 2 + 2 + dlg.cellWidth());
    QCOMPARE(dlg.cells().value(4).rect(), QRectF(0, 5 * 115, dlg.cellWidth(), 114));
    // Fewer people: the column fits again at full size.
    dlg.setSiteMap(people(2));
    dlg.updateDisplayRectsSize(false, false);
    QCOMPARE(dlg.cellHeight(), 144);
    QCOMPARE(dlg.cellWidth(), 256);
    QCOMPARE(dlg.width(), 260);
}

void TstFloatingDisplayDlg::extraPixelOnlyForDirect3DAtScaleOne()
{
    CLayoutFloatingDisplayDlg::setRendererFactory(
        [](enums::RenderModeType, QWidget *area) -> views::IVideoCellRenderer * {
            return new ExtraPixelRenderer(area);
        });
    CLayoutFloatingDisplayDlg d3d;
    d3d.setAvailableHeightForTest(2000);
    d3d.updateDisplayRectsSize(false, false);
    QCOMPARE(d3d.width(), 2 + 2 + 256 + 1);
    d3d.updateDpi(144);
    QCOMPARE(d3d.cellWidth(), 384);
    QCOMPARE(d3d.width(), 2 + 2 + 384);
    CLayoutFloatingDisplayDlg::setRendererFactory(nullptr);
    CLayoutFloatingDisplayDlg plain;
    plain.setAvailableHeightForTest(2000);
    plain.updateDisplayRectsSize(false, false);
    QCOMPARE(plain.width(), 2 + 2 + 256);
}

void TstFloatingDisplayDlg::whiteBoardLiesOverItsRow()
{
    CLayoutFloatingDisplayDlg dlg;
    dlg.setAvailableHeightForTest(2000);
    dlg.setSiteMap(people(1));
    dlg.updateDisplayRectsSize(true, true);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.updateDisplayRectsSize(true, true);
    QCOMPARE(dlg.whiteBoardRow(), 2);
    QWidget *board = dlg.whiteBoardWindow();
    QVERIFY(board && board->isVisible());
    const QPoint area = dlg.videoArea()->mapToGlobal(QPoint(0, 0));
    // Local row, content row, then the whiteboard at 2 x (cell height + 1); the person follows it. (Shown,
    // the window takes its screen's scale, so the cell size is read back.)
    const int w = dlg.cellWidth();
    const int h = dlg.cellHeight();
    QCOMPARE(board->geometry(), QRect(area.x(), area.y() + 2 * (h + 1), w, h));
    QCOMPARE(dlg.cells().value(0).rect(), QRectF(0, 3 * (h + 1), w, h));
    dlg.updateDisplayRectsSize(false, false);
    QVERIFY(!board->isVisible());
    QVERIFY(!dlg.cells().contains(601));
}

void TstFloatingDisplayDlg::pageControlsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<bool>("label");
    QTest::newRow("mode 2, 1 of 1") << 2 << 1 << 1 << false << false << true;
    QTest::newRow("mode 2, 1 of 3") << 2 << 1 << 3 << false << true << true;
    QTest::newRow("mode 4, 2 of 3") << 4 << 2 << 3 << true << true << true;
    QTest::newRow("mode 8, 3 of 3") << 8 << 3 << 3 << true << false << true;
    QTest::newRow("mode 0, 2 of 3") << 0 << 2 << 3 << false << false << false;
    QTest::newRow("mode 3, 2 of 3") << 3 << 2 << 3 << false << false << false;
}

void TstFloatingDisplayDlg::pageControlsByMode()
{
    QFETCH(int, mode);
    QFETCH(int, current);
    QFETCH(int, pages);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(bool, label);
    CLayoutFloatingDisplayDlg dlg;
    dlg.setLayoutMode(mode);
    zv::engine::ZVPageInfo info;
    info.current_page = current;
    info.pages_number = pages;
    dlg.slotOnPageInfo(info);
    QCOMPARE(!dlg.previousPageButton()->isHidden(), previous);
    QCOMPARE(!dlg.nextPageButton()->isHidden(), next);
    QCOMPARE(!dlg.pageLabel()->isHidden(), label);
    QCOMPARE(dlg.pageLabel()->text(), QStringLiteral("%1/%2").arg(current).arg(pages));
}

void TstFloatingDisplayDlg::hiddenUntilAskedBack()
{
    CLayoutFloatingDisplayDlg dlg;
    dlg.setAvailableHeightForTest(2000);
    dlg.slotOnShowWin();
    QVERIFY(dlg.isVisible());
    QSignalSpy hidden(&dlg, &CLayoutFloatingDisplayDlg::signalWinHide);
    // A close request only hides it.
    QVERIFY(!dlg.close());
    QVERIFY(!dlg.isVisible());
    QVERIFY(dlg.getHideFlag());
    QCOMPARE(hidden.count(), 1);
    dlg.minButton()->click();
    QCOMPARE(hidden.count(), 2);
    dlg.slotOnShowWin();
    QVERIFY(dlg.isVisible());
    QVERIFY(!dlg.getHideFlag());
    // A new call's reset clears the flag, the local name and the mute mark.
    dlg.slotOnHideWin();
    dlg.setLocalSiteName(QStringLiteral("Me"));
    dlg.setLocalMicMuted(true);
    dlg.clearStatus();
    QVERIFY(!dlg.getHideFlag());
    dlg.updateDisplayRectsSize(false, false);
    QCOMPARE(dlg.cells().value(600).name(), QString());
    QVERIFY(!dlg.cells().value(600).micMuted());
}

QTEST_MAIN(TstFloatingDisplayDlg)
#include "tst_floatingdisplaydlg.moc"
