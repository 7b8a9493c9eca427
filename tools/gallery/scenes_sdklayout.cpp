// The engine-drawn layout: a gallery of nine and a new-speaker layout with a pinned participant, the floating cells
// window beside it. Every cell, overlay and bar is a window of its own; the picture is put together here as a
// compositing manager shows it, with a stand-in picture where the engine would paint each participant.
#include "galleryscene.h"

#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"

#include "models/call/ccallcontroller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QThread>

#include <cstring>

using zv_app::views::CLayoutCellDlg;
using zv_app::views::CLayoutPeopleSettingDlg;

namespace {

const char *const kPeople[] = {"Ada Lovelace", "Bruno Keller", "Chen Jing",  "Dmitri Orlov", "Eli Novak",
                               "Fatima Zahra", "Gus Tanaka",   "Helga Berg", "Ivo Petrov"};

zv::engine::ZVLayoutIndication indication(CLayoutPeopleSettingDlg *m, int n, int mode, int settingMode)
{
    zv::engine::ZVLayoutIndication ind;
    ind.mode = mode;
    ind.setting_mode = settingMode;
    ind.type = n * 100 + 1;
    ind.sites_size = n;
    ind.speaker_index = 2;
    for (int i = 0; i < n; ++i) {
        std::strncpy(ind.sites[i].name, kPeople[i], sizeof ind.sites[i].name - 1);
        ind.sites[i].device_id = 100 + static_cast<uint64_t>(i);
        ind.sites[i].mic_muted = i % 3 == 1;
        ind.sites[i].window = m->peopleCells()[i]->getVideoWinId();
    }
    return ind;
}

// What the engine would paint into a participant's window: a tinted pattern with the name.
QImage picture(const QString &name, int seed, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    const QColor tint = QColor::fromHsv((seed * 47) % 360, 90, 150);
    image.fill(tint);
    QPainter p(&image);
    p.setPen(QPen(tint.darker(130), size.height() / 15 + 1));
    for (int x = -size.height(); x < size.width(); x += size.height() / 5 + 8)
        p.drawLine(x, size.height(), x + size.height(), 0);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(qMax(10, size.height() / 12));
    p.setFont(font);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, name);
    return image;
}

// The Linux desktops show a cell's overlay 300 ms after the cell, once the cell is mapped.
void settle()
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 450) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

// Draws a window of its own at its place relative to the origin.
void drawWindow(QPainter &p, QWidget *w, const QPoint &origin)
{
    if (w && w->isVisible())
        p.drawPixmap(w->pos() - origin, w->grab());
}

void drawCell(QPainter &p, CLayoutCellDlg *cell, const QPoint &origin, int seed)
{
    if (!cell->isVisible())
        return;
    const QString name = cell->getSiteName();
    p.drawImage(cell->pos() - origin, picture(name, seed, cell->size()));
    drawWindow(p, cell->coverDlg(), origin);
}

// The layout area with its cells, overlays and bars, and the floating window to its right when it shows.
QImage compose(CLayoutPeopleSettingDlg *m, double scale)
{
    settle();
    const QPoint origin = m->mapToGlobal(QPoint(0, 0));
    auto *floating = m->floatingCellsDlg();
    const int extra = floating->isVisible() ? floating->width() + static_cast<int>(16 * scale) : 0;
    QImage out(m->width() + extra, qMax(m->height(), floating->isVisible() ? floating->height() : 0),
               QImage::Format_RGB32);
    out.fill(QColor(0x20, 0x20, 0x20));
    QPainter p(&out);
    p.drawPixmap(0, 0, m->grab());
    int seed = 0;
    for (CLayoutCellDlg *cell : m->peopleCells())
        drawCell(p, cell, origin, seed++);
    drawWindow(p, m->statusDlg(), origin);
    drawWindow(p, m->titlebarDlg(), origin);
    drawWindow(p, m->toolbarDlg(), origin);
    drawWindow(p, m->previousPageWidget(), origin);
    drawWindow(p, m->nextPageWidget(), origin);
    drawWindow(p, m->pageInfoWidget(), origin);
    if (floating->isVisible()) {
        const QPoint at(m->width() + static_cast<int>(16 * scale), 0);
        const QPoint fOrigin = floating->pos() - at;
        p.drawPixmap(at, floating->grab());
        if (CLayoutCellDlg *local = floating->localVideoCell())
            drawCell(p, local, fOrigin, 40);
        for (CLayoutCellDlg *cell : floating->remoteVideoCells())
            drawCell(p, cell, fOrigin, m->peopleCells().indexOf(cell));
    }
    return out;
}

void prepare(CLayoutPeopleSettingDlg &m, const GalleryContext &c)
{
    m.setScaleFactor(c.scale);
    m.setFixedSize(c.px(1280), c.px(720));
    m.move(0, 0);
    m.show();
    m.titlebarDlg()->setCallDuration(QStringLiteral("00:12:48"));
    m.localVideoCell()->setSiteName(QByteArrayLiteral("Alice Meyer"));
}

} // namespace

static const GallerySceneRegistrar reg(QStringLiteral("sdklayout"), [](const GalleryContext &c) {
    zv_app::models::CCallController::instance()->setCallStatus(enums::Connected);
    {
        CLayoutPeopleSettingDlg m;
        prepare(m, c);
        m.slotOnLayoutIndication(indication(&m, 9, 1, 0));
        zv::engine::ZVPageInfo page;
        page.current_page = 1;
        page.pages_number = 3;
        m.slotOnPageInfo(page);
        m.floatingCellsDlg()->move(m.mapToGlobal(QPoint(m.width() + c.px(16), 0)));
        m.showToolbarAndTitlebar();
        m.showPageInfoCtrls();
        c.save(compose(&m, c.scale), QStringLiteral("sdklayout_gallery"));
    }
    {
        CLayoutPeopleSettingDlg m;
        prepare(m, c);
        m.slotOnLayoutIndication(indication(&m, 5, 2, 2));
        zv::engine::ZVSite pinned = m.layoutIndication().sites[0];
        m.setHasPinnedVideo(true, &pinned);
        m.floatingCellsDlg()->move(m.mapToGlobal(QPoint(m.width() + c.px(16), 0)));
        m.showToolbarAndTitlebar();
        c.save(compose(&m, c.scale), QStringLiteral("sdklayout_newspeaker_pinned"));
    }
    {
        // The cell overlay alone: a muted participant whose name is longer than the cell.
        zv_app::views::CLayoutCellCoverDlg cover;
        cover.resize(c.px(320), c.px(180));
        cover.show();
        cover.setIsMuted(true);
        cover.setSiteName(QStringLiteral("Bartholomew Montgomery-Fitzwilliam"));
        cover.setBorderColor(QStringLiteral("#ffae00"));
        settle();
        QImage out(cover.size(), QImage::Format_RGB32);
        QPainter p(&out);
        p.drawImage(0, 0, picture(QStringLiteral("Bartholomew"), 3, cover.size()));
        p.drawPixmap(0, 0, cover.grab());
        p.end();
        c.save(out, QStringLiteral("sdklayout_cell_caption"));
    }
    zv_app::models::CCallController::instance()->setCallStatus(enums::Idle);
});
