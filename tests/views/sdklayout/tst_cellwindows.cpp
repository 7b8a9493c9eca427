// The windows of the engine-drawn layout without an engine: cell overlays (captions, borders, auto-hide,
// eliding), the layout cover's watermark, a cell's lifetime with its overlay, the floating cells window's rows and
// hide flag, and the manager's handling of indications, speakers, site renames and pins fed to it directly.
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace zv_app;
using views::CLayoutCellCoverDlg;
using views::CLayoutCellDlg;
using views::CLayoutCoverDlg;
using views::CLayoutFloatingCellsDlg;
using views::CLayoutPeopleSettingDlg;
using zv::engine::ZVLayoutIndication;
using zv::engine::ZVSite;

namespace {

// Counts the resizes a window goes through.
class ResizeCounter : public QObject
{
public:
    int resizes = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            ++resizes;
        return false;
    }
};

void setName(ZVSite &site, const char *name)
{
    std::strncpy(site.name, name, sizeof site.name - 1);
}

} // namespace

class TstCellWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void contentCellNamesTheSharer();
    void bordersComeAndGo();
    void autoHideKeepsOnlyAMutedLocalCaption_data();
    void autoHideKeepsOnlyAMutedLocalCaption();
    void longCaptionIsElided();
    void watermarkPaintsOnlyText();
    void overlayGoesWithItsCell();
    void floatingWindowKeepsTheLocalRow();
    void floatingWindowLocalCellIsSetOnce();
    void floatingWindowHideFlag();
    void managerPlacesSitesByWindow();
    void speakerIndexOutsideTheSitesChangesNothing();
    void siteRenameMatchesAllSixtyFourBits();
    void doubleClickInGalleryWaitsForNewSpeaker();

private:
    CLayoutPeopleSettingDlg *makeManager();
    // An indication whose sites are painted into the manager's first n cells.
    ZVLayoutIndication indication(CLayoutPeopleSettingDlg *m, int n, int mode = 1, int settingMode = 0);

    QTemporaryDir m_dir;
};

void TstCellWindows::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile app(m_dir.filePath("app-config.ini"));
    QVERIFY(app.open(QIODevice::WriteOnly));
    app.write("[Config]\nURLProtocol=zelvio\n");
    app.close();
    helpers::CAppConfigUtils::initInstance(m_dir.path());
    helpers::CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    helpers::CUserConfigUtils::instance()->setSitenameFontSizeLevel(0);
    helpers::CUserConfigUtils::instance()->setMaxDisplayedParticipantsInGalleryMode(25);
}

void TstCellWindows::contentCellNamesTheSharer()
{
    CLayoutCellCoverDlg cover;
    cover.resize(640, 360);
    cover.show();
    cover.setCellType(CLayoutCellCoverDlg::RemoteContent);
    cover.setSiteName(QStringLiteral("Ada"));
    QCOMPARE(cover.siteName(), CLayoutCellCoverDlg::tr("%1's Screen Sharing").arg(QStringLiteral("Ada")));
    QVERIFY(cover.statusImage()->isVisibleTo(&cover));
    QVERIFY(cover.statusImage()->styleSheet().contains(QLatin1String("icon_content_sender.svg")));
    QVERIFY(cover.titlebar()->isVisible());
    // The content icon is larger than the mute icon, and the caption keeps room for it.
    QCOMPARE(cover.statusImage()->width(), 20);
    const QFontMetrics fm(cover.siteNameLabel()->font());
    QVERIFY(cover.titlebar()->width() >= fm.horizontalAdvance(cover.siteName()) + cover.statusImage()->width());
    // A remote video cell shows the mute icon only when muted.
    CLayoutCellCoverDlg remote;
    remote.resize(640, 360);
    remote.show();
    remote.setSiteName(QStringLiteral("Bruno"));
    QCOMPARE(remote.siteName(), QStringLiteral("Bruno"));
    QVERIFY(!remote.statusImage()->isVisibleTo(&remote));
    remote.setIsMuted(true);
    QVERIFY(remote.statusImage()->isVisibleTo(&remote));
    QVERIFY(remote.statusImage()->styleSheet().contains(QLatin1String("icon_mute.svg")));
    QCOMPARE(remote.statusImage()->width(), 16);
}

void TstCellWindows::bordersComeAndGo()
{
    CLayoutCellCoverDlg cover;
    cover.setBorderColor(QStringLiteral("#4381ff"));
    QCOMPARE(cover.contentWidget()->styleSheet(), QStringLiteral("#m_pWgtContent{border: 2px solid #4381ff;}"));
    cover.setBorderColor(QString());
    QVERIFY(cover.contentWidget()->styleSheet().isEmpty());
}

void TstCellWindows::autoHideKeepsOnlyAMutedLocalCaption_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shownWhenMuted");
    QTest::newRow("remote") << int(CLayoutCellCoverDlg::RemoteVideo) << false;
    QTest::newRow("local") << int(CLayoutCellCoverDlg::LocalVideo) << true;
}

void TstCellWindows::autoHideKeepsOnlyAMutedLocalCaption()
{
    QFETCH(int, type);
    QFETCH(bool, shownWhenMuted);
    CLayoutCellCoverDlg cover;
    cover.resize(400, 300);
    cover.setCellType(type);
    cover.show();
    cover.setSiteName(QStringLiteral("Cyrus"));
    QVERIFY(cover.titlebar()->isVisible());
    cover.setAutoHidePartyName(true);
    QVERIFY(!cover.titlebar()->isVisible());
    cover.setIsMuted(true);
    QCOMPARE(cover.titlebar()->isVisible(), shownWhenMuted);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&cover, &leave);
    QCOMPARE(cover.titlebar()->isVisible(), shownWhenMuted);
    // Hovering shows any caption.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&cover, &enter);
    QVERIFY(cover.titlebar()->isVisible());
}

void TstCellWindows::longCaptionIsElided()
{
    CLayoutCellCoverDlg cover;
    cover.resize(120, 90);
    cover.show();
    const QString name = QStringLiteral("Bartholomew Montgomery-Fitzwilliam the Third");
    cover.setSiteName(name);
    QCOMPARE(cover.siteName(), name);
    QVERIFY(cover.siteNameLabel()->text() != name);
    QVERIFY(cover.siteNameLabel()->text().endsWith(QChar(0x2026)));
    QCOMPARE(cover.titlebar()->width(), cover.width());
    // Short again: the bar shrinks to the text.
    cover.setSiteName(QStringLiteral("Bo"));
    QCOMPARE(cover.siteNameLabel()->text(), QStringLiteral("Bo"));
    QVERIFY(cover.titlebar()->width() < cover.width());
}

void TstCellWindows::watermarkPaintsOnlyText()
{
    CLayoutCoverDlg cover;
    cover.resize(400, 300);
    auto opaquePixels = [&cover]() {
        const QImage image = cover.grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                n += qAlpha(image.pixel(x, y)) > 0;
        return n;
    };
    QCOMPARE(opaquePixels(), 0);
    cover.setWatermark(true, QStringLiteral("   "));
    QVERIFY(cover.isWatermarkEnabled());
    QCOMPARE(opaquePixels(), 0);
    QCOMPARE(cover.watermarkPaints(), 0);
    cover.setWatermark(true, QStringLiteral("alice"));
    QVERIFY(opaquePixels() > 0);
    cover.setWatermark(false, QStringLiteral("alice"));
    QCOMPARE(opaquePixels(), 0);
}

void TstCellWindows::overlayGoesWithItsCell()
{
    auto *cell = new CLayoutCellDlg(nullptr);
    QPointer<CLayoutCellCoverDlg> overlay = cell->coverDlg();
    // Its look comes with it: white captions on a dark bar.
    QVERIFY(overlay->styleSheet().contains(QLatin1String("#m_pLblSiteName")));
    QVERIFY(overlay);
    cell->resize(320, 180);
    cell->show();
    QTRY_VERIFY(overlay->isVisible());
    QCOMPARE(overlay->size(), cell->size());
    cell->hide();
    QVERIFY(!overlay->isVisible());
    delete cell;
    QVERIFY(overlay.isNull());

    // An overlay that lives in a layout's cover goes with the cover when that goes first, and the cell survives it.
    auto *cover = new CLayoutCoverDlg(nullptr);
    cell = new CLayoutCellDlg(nullptr);
    overlay = cell->coverDlg();
    cell->setCoverParent(cover);
    QCOMPARE(overlay->parentWidget(), cover);
    delete cover;
    QVERIFY(overlay.isNull());
    QVERIFY(cell->getSiteName().isEmpty());
    delete cell;
}

void TstCellWindows::floatingWindowKeepsTheLocalRow()
{
    CLayoutFloatingCellsDlg floating;
    QVector<CLayoutCellDlg *> cells;
    for (int i = 0; i < 3; ++i)
        cells.append(new CLayoutCellDlg(nullptr));
    floating.show();
    floating.setRemoteVideoCells(cells);
    const int title = floating.titleBarHeight();
    const QSize cell = floating.cellSize();
    // The local row stays reserved even without a local cell; the cover spans only the cells there are.
    QCOMPARE(floating.height(), title + 4 * cell.height());
    QCOMPARE(floating.layoutCoverDlg()->height(), 3 * cell.height());
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cells[i]->size(), cell);
        QCOMPARE(cells[i]->relativePos(), QPoint(2, title + (i + 1) * cell.height()));
        QVERIFY(cells[i]->isVisible());
        QVERIFY(floating.hasCell(cells[i]));
    }
    // A show at another height takes exactly the rows' height, so the next show finds nothing to change.
    floating.hide();
    floating.setFixedHeight(50);
    floating.show();
    QCOMPARE(floating.height(), floating.expectedHeight());
    ResizeCounter counter;
    floating.installEventFilter(&counter);
    floating.hide();
    floating.show();
    QCoreApplication::processEvents();
    QCOMPARE(floating.height(), floating.expectedHeight());
    QCOMPARE(counter.resizes, 0);
    floating.clearRemoteVideoCells();
    QCOMPARE(floating.height(), title + cell.height());
    QVERIFY(!floating.hasCell(cells[0]));
    // An empty list again only says so.
    floating.clearRemoteVideoCells();
    QCOMPARE(floating.height(), title + cell.height());
    qDeleteAll(cells);
}

void TstCellWindows::floatingWindowLocalCellIsSetOnce()
{
    CLayoutFloatingCellsDlg floating;
    CLayoutCellDlg first, second;
    floating.show();
    floating.setLocalVideoCell(&first);
    floating.setLocalVideoCell(&second);
    QCOMPARE(floating.localVideoCell(), &first);
    QCOMPARE(first.parentWidget(), &floating);
    QVERIFY(first.isMovable());
    QCOMPARE(first.relativePos(), QPoint(2, floating.titleBarHeight()));
    QVERIFY(second.parentWidget() != &floating);
    floating.clearLocalVideoCell();
    floating.setLocalVideoCell(&second);
    QCOMPARE(floating.localVideoCell(), &second);
    floating.clearLocalVideoCell();
    first.setParent(nullptr);
    second.setParent(nullptr);
}

void TstCellWindows::floatingWindowHideFlag()
{
    CLayoutFloatingCellsDlg floating;
    QSignalSpy hidden(&floating, &CLayoutFloatingCellsDlg::sigWinHide);
    QSignalSpy shown(&floating, &CLayoutFloatingCellsDlg::sigWinShow);
    floating.show();
    floating.minimizeButton()->click();
    QCOMPARE(hidden.count(), 1);
    QVERIFY(floating.getHideFlag());
    QVERIFY(!floating.isVisible());
    // The user put it away: a show from the layout does not bring it back.
    floating.show();
    QTRY_VERIFY(!floating.isVisible());
    floating.slotOnShowWin();
    QCOMPARE(shown.count(), 1);
    QVERIFY(!floating.getHideFlag());
    QVERIFY(floating.isVisible());
    // Page controls show in the floating modes only.
    zv::engine::ZVPageInfo page;
    page.current_page = 2;
    page.pages_number = 3;
    floating.setLayoutMode(enums::NEW_SPEAKER_MODE);
    floating.slotOnPageInfo(page);
    QCOMPARE(floating.pageInfoLabel()->text(), QStringLiteral("2/3"));
    QVERIFY(floating.pageInfoLabel()->isVisible());
    QVERIFY(floating.previousPageButton()->isVisible() && floating.nextPageButton()->isVisible());
    page.current_page = 3;
    floating.slotOnPageInfo(page);
    QVERIFY(!floating.nextPageButton()->isVisible());
    floating.setLayoutMode(enums::GALLERY_MODE);
    QVERIFY(!floating.pageInfoLabel()->isVisible());
    floating.resetHideFlag();
}

CLayoutPeopleSettingDlg *TstCellWindows::makeManager()
{
    models::CCallController::instance()->setCallStatus(enums::Connected);
    auto *m = new CLayoutPeopleSettingDlg(nullptr);
    m->setFixedSize(1280, 720);
    m->show();
    return m;
}

ZVLayoutIndication TstCellWindows::indication(CLayoutPeopleSettingDlg *m, int n, int mode, int settingMode)
{
    ZVLayoutIndication ind;
    ind.mode = mode;
    ind.setting_mode = settingMode;
    ind.sites_size = n;
    for (int i = 0; i < n; ++i) {
        // Painted into the cells in reverse: the manager must follow the window, not the position.
        ind.sites[i].window = m->peopleCells()[24 - i]->getVideoWinId();
        ind.sites[i].device_id = 1000 + static_cast<uint64_t>(i);
        setName(ind.sites[i], QStringLiteral("p%1").arg(i).toUtf8().constData());
    }
    ind.speaker_index = 0;
    return ind;
}

void TstCellWindows::managerPlacesSitesByWindow()
{
    QScopedPointer<CLayoutPeopleSettingDlg> m(makeManager());
    m->slotOnLayoutIndication(indication(m.data(), 5));
    QCOMPARE(m->layoutMode(), enums::GALLERY_MODE);
    QCOMPARE(m->speakerIndex(), 0);
    int visible = 0;
    for (CLayoutCellDlg *cell : m->peopleCells())
        visible += cell->isVisible();
    QCOMPARE(visible, 5);
    // Site i sits in cell 24 - i, at the gallery place of position i, relative to the layout area.
    const QVector<QRect> grid = views::CLayoutPeopleGeometry::galleryCells(5, 1280, 720);
    for (int i = 0; i < 5; ++i) {
        CLayoutCellDlg *cell = m->peopleCells()[24 - i];
        QCOMPARE(cell->getSiteName(), QStringLiteral("p%1").arg(i));
        QCOMPARE(cell->deviceId(), quint64(1000 + i));
        QCOMPARE(QRect(cell->relativePos(), cell->size()), grid[i]);
        QCOMPARE(cell->pos(), m->layoutAbsolutePos() + grid[i].topLeft());
        QCOMPARE(cell->coverDlg()->borderColor(), i == 0 ? QStringLiteral("#ffae00") : QString());
        // The caption shows over the cell, in the cell's place (on the Linux desktops once the cell is mapped).
        QTRY_VERIFY(cell->coverDlg()->isVisible());
        QCOMPARE(cell->coverDlg()->siteNameLabel()->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(cell->coverDlg()->titlebar()->isVisible());
        QCOMPARE(cell->coverDlg()->geometry(), cell->geometry());
        // Moving the cell into the layout keeps the native window the engine paints into.
        QCOMPARE(m->cellOfWindow(cell->getVideoWinId()), cell);
    }
    // Fewer sites: the cells no longer used are hidden.
    m->slotOnLayoutIndication(indication(m.data(), 2));
    QVERIFY(!m->peopleCells()[22]->isVisible());
    QVERIFY(m->peopleCells()[23]->isVisible());
    // An indication without sites draws nothing and keeps the cells.
    ZVLayoutIndication empty = indication(m.data(), 0);
    m->redrawLayout(enums::GALLERY_MODE, empty);
    QVERIFY(m->peopleCells()[24]->isVisible());
    // Setting mode 0 of the speaker family is the traditional speaker layout, 2 the new speaker.
    m->slotOnLayoutIndication(indication(m.data(), 3, 2, 0));
    QCOMPARE(m->layoutMode(), enums::TRADITIONAL_SPEAKER_MODE);
    m->slotOnLayoutIndication(indication(m.data(), 3, 2, 2));
    QCOMPARE(m->layoutMode(), enums::NEW_SPEAKER_MODE);
    QCOMPARE(m->floatingCellsDlg()->remoteVideoCells().size(), 2);
    for (CLayoutCellDlg *cell : m->floatingCellsDlg()->remoteVideoCells())
        QCOMPARE(m->cellOfWindow(cell->getVideoWinId()), cell);
    QCOMPARE(m->peopleCells()[24]->size(), QSize(m->layoutArea().width, m->layoutArea().height));
}

void TstCellWindows::speakerIndexOutsideTheSitesChangesNothing()
{
    QScopedPointer<CLayoutPeopleSettingDlg> m(makeManager());
    m->slotOnLayoutIndication(indication(m.data(), 3));
    zv::engine::ZVLayoutSpeakerIndication speaker;
    std::strcpy(speaker.speaker_name, "p1");
    speaker.speaker_index = 1;
    m->slotOnLayoutSpeakerIndication(speaker);
    QCOMPARE(m->speakerIndex(), 1);
    QCOMPARE(m->peopleCells()[23]->coverDlg()->borderColor(), QStringLiteral("#ffae00"));
    QCOMPARE(m->peopleCells()[24]->coverDlg()->borderColor(), QString());
    // Equal to the count: nothing changes.
    speaker.speaker_index = 3;
    m->slotOnLayoutSpeakerIndication(speaker);
    QCOMPARE(m->speakerIndex(), 1);
    QCOMPARE(m->peopleCells()[23]->coverDlg()->borderColor(), QStringLiteral("#ffae00"));
    // -1: nobody is framed, and the status strip names the speaker instead.
    std::strcpy(speaker.speaker_name, "somebody");
    speaker.speaker_index = -1;
    m->slotOnLayoutSpeakerIndication(speaker);
    QCOMPARE(m->speakerIndex(), -1);
    for (int i = 22; i < 25; ++i)
        QCOMPARE(m->peopleCells()[i]->coverDlg()->borderColor(), QString());
    QVERIFY(m->statusDlg()->speakerText().contains(QLatin1String("somebody")));
}

void TstCellWindows::siteRenameMatchesAllSixtyFourBits()
{
    QScopedPointer<CLayoutPeopleSettingDlg> m(makeManager());
    ZVLayoutIndication ind = indication(m.data(), 2);
    // Two ids with the same low 32 bits.
    ind.sites[0].device_id = 0x100000007ULL;
    ind.sites[1].device_id = 0x7ULL;
    m->slotOnLayoutIndication(ind);
    ZVSite rename = ind.sites[0];
    setName(rename, "Gus renamed");
    rename.mic_muted = true;
    m->slotOnLayoutSiteIndication(rename);
    QCOMPARE(m->peopleCells()[24]->getSiteName(), QStringLiteral("Gus renamed"));
    QVERIFY(m->peopleCells()[24]->coverDlg()->isMuted());
    QCOMPARE(m->peopleCells()[23]->getSiteName(), QStringLiteral("p1"));
    QCOMPARE(QByteArray(m->layoutIndication().sites[0].name), QByteArray("Gus renamed"));
    // A device that is not in the kept indication renames nobody.
    ZVSite stranger = ind.sites[1];
    stranger.device_id = 0x200000007ULL;
    setName(stranger, "Stranger");
    m->slotOnLayoutSiteIndication(stranger);
    QCOMPARE(m->peopleCells()[23]->getSiteName(), QStringLiteral("p1"));
}

void TstCellWindows::doubleClickInGalleryWaitsForNewSpeaker()
{
    QScopedPointer<CLayoutPeopleSettingDlg> m(makeManager());
    m->slotOnLayoutIndication(indication(m.data(), 4));
    QCOMPARE(m->layoutMode(), enums::GALLERY_MODE);
    // A cell that shows nobody: nothing happens.
    m->slotOnCellMouseDoubleClick(m->peopleCells()[0], nullptr);
    QVERIFY(!m->presetPinnedVideo());
    m->slotOnCellMouseDoubleClick(m->peopleCells()[22], nullptr);
    QVERIFY(m->presetPinnedVideo());
    QVERIFY(!m->hasPinnedVideo());
    // The engine answers with its new-speaker layout: the pin is applied then.
    m->slotOnLayoutIndication(indication(m.data(), 4, 2, 2));
    QCOMPARE(m->layoutMode(), enums::NEW_SPEAKER_MODE);
    QVERIFY(m->hasPinnedVideo());
    QVERIFY(!m->presetPinnedVideo());
    QVERIFY(m->statusDlg()->isCancelPinnedVideoVisible());
    // Pinned: the mode stays.
    m->slotOnChangeLayoutMode(enums::GALLERY_MODE);
    QCOMPARE(m->layoutMode(), enums::NEW_SPEAKER_MODE);
    m->slotOnCancelPinnedVideoClicked();
    QVERIFY(!m->hasPinnedVideo());
    QVERIFY(!m->statusDlg()->isCancelPinnedVideoVisible());
    // A double click in a content mode does nothing.
    m->slotOnChangeLayoutMode(enums::REMOTE_CONTENT_ONLY_MODE);
    QCOMPARE(m->layoutMode(), enums::REMOTE_CONTENT_ONLY_MODE);
    m->slotOnCellMouseDoubleClick(m->peopleCells()[22], nullptr);
    QVERIFY(!m->presetPinnedVideo());
    QVERIFY(!m->hasPinnedVideo());
}

QTEST_MAIN(TstCellWindows)
#include "tst_cellwindows.moc"
