/*
 * Runs a frameless tool window that stacks video cells in one column under a title bar with page
 * controls: the local cell in the first row, the remote ones below it. Cells, captions and the
 * cover are windows of their own with screen coordinates, so the move, show, hide and scale
 * handlers here carry them along from x(), y() and the offsets stored in each cell. Dragging a
 * cell moves this window, whose move event then places the cells. m_hideFlag remembers a hide
 * through the title bar button; while it is set, a show is undone until slotOnShowWin() clears it.
 */
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"

#include "views/base/cownedwindowstacking.h"

#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/sdklayoutresources.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

const char kFloatingCellsStyleSheet[] = ":/resources/qss/layout-floating-cells-dlg.qss";
constexpr int kFloatingCellsPageButtonSize = 16;

QPushButton *floatingCellsTitleButton(QWidget *parent, const char *name, int side)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(side, side);
    button->setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

CLayoutFloatingCellsDlg::CLayoutFloatingCellsDlg(QWidget *parent)
    : CBaseScaleDlg(parent)
{
    // Runs before initWidgets(), which reads a style sheet from a ":/" resource path.
    initSdkLayoutResources();
    // Has to exist before initWidgets(), which gives it this window as parent and sets its window
    // flags.
    m_pLayoutCoverDlg = new CLayoutCoverDlg(nullptr);
    initWidgets();
}

CLayoutFloatingCellsDlg::~CLayoutFloatingCellsDlg()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::~CLayoutFloatingCellsDlg";
    // The cells are the manager's; their overlays are children of this window's cover, so they leave it first.
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells) {
        // Qt deletes children along with their parent, so a cell or caption left here would be
        // destroyed while its owner still points to it. The parent is compared first, so one that
        // has moved to another window in the meantime keeps its new parent.
        if (cell && cell->coverDlg() && cell->coverDlg()->parentWidget() == m_pLayoutCoverDlg)
            cell->coverDlg()->setParent(nullptr);
        if (cell && cell->parentWidget() == this)
            cell->setParent(nullptr);
    }
    if (m_pLocalVideoCell) {
        if (m_pLocalVideoCell->coverDlg() && m_pLocalVideoCell->coverDlg()->parentWidget() == m_pLayoutCoverDlg)
            m_pLocalVideoCell->coverDlg()->setParent(nullptr);
        if (m_pLocalVideoCell->parentWidget() == this)
            m_pLocalVideoCell->setParent(nullptr);
    }
    qInfo() << "done";
}

void CLayoutFloatingCellsDlg::initWidgets()
{
    setObjectName(QStringLiteral("CLayoutFloatingCellsDlg"));
    resize(260, 300);
    setWindowTitle(QString());
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout_2"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pWgtTopTitleBar = new QWidget(this);
    m_pWgtTopTitleBar->setObjectName(QStringLiteral("m_pWgtTopTitleBar"));
    m_pWgtTopTitleBar->setFixedHeight(kBaseTitleBarHeight);
    layout->addWidget(m_pWgtTopTitleBar);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *title = new QHBoxLayout(m_pWgtTopTitleBar);
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(4);
    title->setContentsMargins(0, 0, 0, 0);
    title->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnPreviousPage =
        floatingCellsTitleButton(m_pWgtTopTitleBar, "m_pBtnPreviousPage", kFloatingCellsPageButtonSize);
    m_pLblPageInfo = new QLabel(m_pWgtTopTitleBar);
    m_pLblPageInfo->setObjectName(QStringLiteral("m_pLblPageInfo"));
    m_pLblPageInfo->setFixedHeight(kBaseTitleBarHeight);
    m_pLblPageInfo->setAlignment(Qt::AlignCenter);
    m_pBtnNextPage = floatingCellsTitleButton(m_pWgtTopTitleBar, "m_pBtnNextPage", kFloatingCellsPageButtonSize);
    m_pBtMin = floatingCellsTitleButton(m_pWgtTopTitleBar, "m_pBtMin", kBaseTitleBarHeight);
    title->addWidget(m_pBtnPreviousPage);
    title->addWidget(m_pLblPageInfo);
    title->addWidget(m_pBtnNextPage);
    title->addWidget(m_pBtMin);

    qInfo() << "initWidgets";
    loadStyleSheet(QLatin1String(kFloatingCellsStyleSheet));
    // Being a child ties the cover's lifetime to this window, but the flags keep it a window of
    // its own: it is moved in screen coordinates and has to be shown and raised separately.
    m_pLayoutCoverDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_bCenterOnFirstShow = false;
    setDragWidget(m_pWgtTopTitleBar);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFixedWidth(kBaseWidth);
    // The page controls stay hidden until refreshPageInfoDisplay() finds a layout mode that uses
    // them.
    m_pBtnPreviousPage->hide();
    m_pBtnNextPage->hide();
    m_pLblPageInfo->hide();
    m_pLayoutCoverDlg->raise();

    connect(m_pBtnPreviousPage, &QPushButton::clicked, this, &CLayoutFloatingCellsDlg::slotOnBtnPreviousPage);
    connect(m_pBtnNextPage, &QPushButton::clicked, this, &CLayoutFloatingCellsDlg::slotOnBtnNextPage);
    // Without a manager no page signal is connected; the two page slots check for null in the same
    // way.
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        connect(zv, &CZVSdkManager::eventPageInfo, this, &CLayoutFloatingCellsDlg::slotOnPageInfo);
    connect(m_pBtMin, &QPushButton::clicked, this, &CLayoutFloatingCellsDlg::slotOnHideWin);
}

int CLayoutFloatingCellsDlg::titleBarHeight() const
{
    return m_pWgtTopTitleBar->height();
}

// One row is counted for the local cell whether or not it is set, plus one for each remote cell.
// With a title bar of 20, a cell height of 100 and three remote cells this gives 20 + (3 + 1) *
// 100 = 420. showEvent() compares the real height against this value.
int CLayoutFloatingCellsDlg::expectedHeight() const
{
    return titleBarHeight() + (m_vRemoteVideoCells.size() + 1) * m_iCellHeight;
}

// Read from the window flags themselves, so there is no second copy of the state to keep in step.
bool CLayoutFloatingCellsDlg::isTop() const
{
    return windowFlags() & Qt::WindowStaysOnTopHint;
}

// The same cell can come through here repeatedly as the remote list is set again. Unique
// connections keep it at one call per drag step; a second connection would move the window twice
// the distance.
void CLayoutFloatingCellsDlg::connectDrag(CLayoutCellDlg *cell)
{
    // By its caption (the overlay) or its video (the cell).
    if (cell)
        connect(cell, &CLayoutCellDlg::sigDragPosChanged, this, &CLayoutFloatingCellsDlg::slotDragPosChanged,
                Qt::UniqueConnection);
    if (cell && cell->coverDlg())
        connect(cell->coverDlg(), &CBaseScaleDlg::sigDragPosChanged, this, &CLayoutFloatingCellsDlg::slotDragPosChanged,
                Qt::UniqueConnection);
}

// Accepts null, which clearLocalVideoCell() passes when no local cell is set.
void CLayoutFloatingCellsDlg::disconnectDrag(CLayoutCellDlg *cell)
{
    if (cell)
        disconnect(cell, &CLayoutCellDlg::sigDragPosChanged, this, &CLayoutFloatingCellsDlg::slotDragPosChanged);
    if (cell && cell->coverDlg())
        disconnect(cell->coverDlg(), &CBaseScaleDlg::sigDragPosChanged, this,
                   &CLayoutFloatingCellsDlg::slotDragPosChanged);
}

// Makes the cell a window owned by this one, hangs its caption under the cover and gives it the
// current cell size. The cell must not be null. It can be called again for a cell already adopted:
// the parent is then left alone and only the size is applied.
void CLayoutFloatingCellsDlg::adoptCell(CLayoutCellDlg *cell)
{
    if (cell->parentWidget() != this) {
        // setParent() hides a widget, so a cell that was on screen has to be shown again.
        const bool visible = cell->isVisible();
        cell->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        if (visible)
            cell->show();
    }
    cell->setCoverParent(m_pLayoutCoverDlg);
    // The cell's own resize event passes the new size on to its caption window.
    cell->setFixedSize(m_iCellWidth, m_iCellHeight);
}

// The first cell set stays: a further call is ignored until clearLocalVideoCell() has run. Null is
// ignored too.
void CLayoutFloatingCellsDlg::setLocalVideoCell(CLayoutCellDlg *cell)
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::setLocalVideoCell, cell:" << cell;
    if (m_pLocalVideoCell || !cell)
        return;
    // Hidden first, so adoptCell() does not show it again under the new parent before it has been
    // placed; its visibility then follows this window's.
    if (cell->isVisible())
        cell->hide();
    m_pLocalVideoCell = cell;
    adoptCell(cell);
    cell->setVisible(isVisible());
    cell->setMovable(true);
    qInfo() << "m_pWgtTopTitleBar height:" << titleBarHeight();
    cell->setRelativePos(m_iCellX, titleBarHeight());
    // The stored offset is relative to this window, while a cell moves in screen coordinates. With
    // the window at (500, 300), a title bar of 20 and an x offset of 0, the cell lands at (500,
    // 320).
    cell->moveWithOffset(x(), y());
    // Comes after adoptCell(), because setParent() there replaces the window flags and so drops a
    // stay-on-top hint the cell had.
    if (isTop())
        cell->setTopWindow();
    else
        cell->setNonTopWindow();
    connectDrag(cell);
    // The cover is raised here, and the captions are raised over it by the next call; the other
    // way round the cover would end up on top.
    setLayoutCoverSize();
    refreshCellCovers();
}

// Only lets go of the cell: its parent, position and visibility stay as they are. The drag signals
// are disconnected while the pointer is still known. The cover loses a row, but expectedHeight()
// goes on counting it.
void CLayoutFloatingCellsDlg::clearLocalVideoCell()
{
    disconnectDrag(m_pLocalVideoCell);
    m_pLocalVideoCell = nullptr;
    setLayoutCoverSize();
}

// Replaces the whole list; the order of the vector is the order of the rows. Entries must not be
// null, since adoptCell() uses them unchecked. Cells that drop out only lose their drag connection
// here; hiding them or giving them another parent is left to the caller.
void CLayoutFloatingCellsDlg::setRemoteVideoCells(const QVector<CLayoutCellDlg *> &cells)
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::setRemoteVideoCells, count:" << cells.size();
    for (CLayoutCellDlg *old : m_vRemoteVideoCells)
        if (!cells.contains(old))
            disconnectDrag(old);
    m_vRemoteVideoCells = cells;
    // Needs the new list in place, as the height is derived from its size.
    setFixedHeight(expectedHeight());
    for (int i = 0; i < m_vRemoteVideoCells.size(); ++i) {
        CLayoutCellDlg *cell = m_vRemoteVideoCells[i];
        adoptCell(cell);
        // Row 0 belongs to the local cell, so remote cell i takes row i + 1. With a title bar of
        // 20 and a cell height of 100 the first remote cell sits at 120 and the second at 220.
        cell->setRelativePos(m_iCellX, titleBarHeight() + (i + 1) * m_iCellHeight);
        cell->moveWithOffset(x(), y());
        cell->setMovable(true);
        if (isTop())
            cell->setTopWindow();
        else
            cell->setNonTopWindow();
        cell->setVisible(isVisible());
        connectDrag(cell);
    }
    setLayoutCoverSize();
    refreshCellCovers();
}

void CLayoutFloatingCellsDlg::clearRemoteVideoCells()
{
    if (m_vRemoteVideoCells.isEmpty()) {
        qInfo() << "Empty remote video cell";
        return;
    }
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells)
        disconnectDrag(cell);
    m_vRemoteVideoCells.clear();
    // The same value expectedHeight() gives for an empty list: the title bar and the local row.
    setFixedHeight(titleBarHeight() + m_iCellHeight);
    setLayoutCoverSize();
}

// Compares addresses only, so the widget is not dereferenced. The null check matters: without it,
// null would match a local cell that is not set.
bool CLayoutFloatingCellsDlg::hasCell(QWidget *widget) const
{
    if (!widget)
        return false;
    return widget == m_pLocalVideoCell ||
           std::find(m_vRemoteVideoCells.begin(), m_vRemoteVideoCells.end(), widget) != m_vRemoteVideoCells.end();
}

void CLayoutFloatingCellsDlg::setLayoutMode(int mode)
{
    m_iLayoutMode = mode;
    refreshPageInfoDisplay();
}

void CLayoutFloatingCellsDlg::raiseWin()
{
    if (!isVisible())
        return;
    // Each raise puts a window over those before it, so the order runs from the bottom up: this
    // window, the cells where raiseCells() acts, and last the windows ranked above.
    raise();
    raiseCells();
    COwnedWindowStacking::raiseRanksAbove(this);
}

void CLayoutFloatingCellsDlg::setTopWindow()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::setTopWindow";
    if (!isTop()) {
        // Changing window flags hides a window, so its visibility is noted beforehand and restored
        // afterwards, unless it is meant to stay hidden.
        const bool visible = isVisible();
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint | Qt::Tool);
        if (visible && !m_hideFlag)
            show();
    }
    qInfo() << "m_hideFlag:" << m_hideFlag << ", isTop:" << isTop() << ", isVisible:" << isVisible();
    if (m_pLocalVideoCell)
        m_pLocalVideoCell->setTopWindow();
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells)
        cell->setTopWindow();
    if (!(m_pLayoutCoverDlg->windowFlags() & Qt::WindowStaysOnTopHint))
        m_pLayoutCoverDlg->setWindowFlags(m_pLayoutCoverDlg->windowFlags() | Qt::WindowStaysOnTopHint |
                                          Qt::FramelessWindowHint);
    // The wish to be hidden wins over the flag change.
    if (m_hideFlag)
        hide();
}

void CLayoutFloatingCellsDlg::setNonTopWindow()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::setNonTopWindow";
    if (isTop()) {
        // m_hideFlag needs no check here: a show() while it is set is undone in showEvent().
        const bool visible = isVisible();
        setWindowFlags((windowFlags() & ~Qt::WindowStaysOnTopHint) | Qt::Tool);
        if (visible)
            show();
    }
    if (m_pLocalVideoCell)
        m_pLocalVideoCell->setNonTopWindow();
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells)
        cell->setNonTopWindow();
    if (m_pLayoutCoverDlg->windowFlags() & Qt::WindowStaysOnTopHint)
        m_pLayoutCoverDlg->setWindowFlags(m_pLayoutCoverDlg->windowFlags() & ~Qt::WindowStaysOnTopHint);
}

void CLayoutFloatingCellsDlg::slotOnShowWin()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::slotOnShowWin";
    emit sigWinShow();
    // Must be cleared before show(), or showEvent() would hide the window again at once.
    m_hideFlag = false;
    show();
    raiseCells();
}

void CLayoutFloatingCellsDlg::slotOnHideWin()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::slotOnHideWin";
    emit sigWinHide();
    // Set before hiding, so that a later show() from elsewhere is undone until slotOnShowWin()
    // runs.
    m_hideFlag = true;
    hide();
}

void CLayoutFloatingCellsDlg::slotOnPageInfo(zv::engine::ZVPageInfo info)
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::slotOnPageInfo, current_page:" << info.current_page
            << ", pages_number:" << info.pages_number;
    m_pageInfo = info;
    refreshPageInfoDisplay();
}

// Pages count from 1. In a mode with paging, page 1 of 3 reads "1/3" with only the next button,
// page 2 shows both buttons, and page 3 only the previous one. In the other modes all three
// controls are hidden, though the text is still kept current for a later change of mode.
void CLayoutFloatingCellsDlg::refreshPageInfoDisplay()
{
    m_pLblPageInfo->setText(QStringLiteral("%1/%2").arg(m_pageInfo.current_page).arg(m_pageInfo.pages_number));
    const int mode = m_iLayoutMode;
    if (mode == 2 || mode == 4 || mode == 6 || mode == 7 || mode == 8) {
        m_pBtnNextPage->setVisible(m_pageInfo.current_page < m_pageInfo.pages_number);
        m_pBtnPreviousPage->setVisible(m_pageInfo.current_page > 1);
        m_pLblPageInfo->show();
    } else {
        m_pBtnNextPage->hide();
        m_pBtnPreviousPage->hide();
        m_pLblPageInfo->hide();
    }
}

void CLayoutFloatingCellsDlg::slotOnBtnNextPage()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::slotOnBtnNextPage";
    // The limit is checked again here rather than relying on the button being hidden. On page 2 of
    // 3 this asks for page 3. The stored page is not advanced; slotOnPageInfo() takes it from the
    // manager's signal.
    if (m_pageInfo.current_page < m_pageInfo.pages_number) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page + 1);
    } else {
        qInfo() << "can not go to next page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutFloatingCellsDlg::slotOnBtnPreviousPage()
{
    qInfo() << "zv_app::views::CLayoutFloatingCellsDlg::slotOnBtnPreviousPage";
    // Page 1 is the lowest, so nothing is requested from there; as with the next page, m_pageInfo
    // is left unchanged.
    if (m_pageInfo.current_page > 1) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page - 1);
    } else {
        qInfo() << "can not go to previous page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutFloatingCellsDlg::slotDragPosChanged(QWidget *sender, int relativeX, int relativeY)
{
    Q_UNUSED(sender);
    // The values are distances, not a position. Only this window is moved; moveEvent() then brings
    // the cells and the cover after it.
    move(x() + relativeX, y() + relativeY);
}

void CLayoutFloatingCellsDlg::refreshLocalVideoCellPos()
{
    if (!m_pLocalVideoCell)
        return;
    m_pLocalVideoCell->setFixedSize(m_iCellWidth, m_iCellHeight);
    // Worked out anew each time, because the title bar height changes with the screen scale.
    m_pLocalVideoCell->setRelativePos(m_iCellX, titleBarHeight());
    m_pLocalVideoCell->moveWithOffset(x(), y());
}

// Moves the remote cells as well as the cover, using the offsets the cells already hold. The local
// cell is not included: callers place it first through refreshLocalVideoCellPos().
void CLayoutFloatingCellsDlg::setLayoutCoverPos()
{
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells)
        cell->moveWithOffset(x(), y());
    // Starts below the title bar, so the cover does not lie over the page controls.
    m_pLayoutCoverDlg->move(x(), y() + titleBarHeight());
    qInfo() << "this pos:" << pos() << ", m_pLayoutCoverDlg pos:" << m_pLayoutCoverDlg->pos();
}

void CLayoutFloatingCellsDlg::setLayoutCoverSize()
{
    // Sizing would go on to show the cover, which must not appear without its window. layCells()
    // calls this again after the next show.
    if (!isVisible()) {
        qInfo() << "do not set size for invisible";
        return;
    }
    // Counts only rows that hold a cell, unlike expectedHeight(). A local cell and two remote ones
    // of height 100 give 300; with no cells at all the height is kept at 1 instead of 0.
    const int h = (m_pLocalVideoCell ? m_iCellHeight : 0) + m_vRemoteVideoCells.size() * m_iCellHeight;
    m_pLayoutCoverDlg->setFixedSize(width(), qMax(1, h));
    qInfo() << "m_pLayoutCoverDlg size:" << m_pLayoutCoverDlg->size();
    if (m_pLayoutCoverDlg->isHidden())
        m_pLayoutCoverDlg->show();
    m_pLayoutCoverDlg->raise();
    COwnedWindowStacking::raiseRanksAbove(m_pLayoutCoverDlg);
}

// Brings the captions over the cover, which setLayoutCoverSize() has just raised, and then the
// ranked windows over the captions. Does nothing while this window is hidden, so captions do not
// show up alone.
void CLayoutFloatingCellsDlg::refreshCellCovers()
{
    if (!isVisible())
        return;
    if (m_pLocalVideoCell && m_pLocalVideoCell->coverDlg()) {
        m_pLocalVideoCell->coverDlg()->show();
        m_pLocalVideoCell->coverDlg()->raise();
    }
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells) {
        if (cell->coverDlg()) {
            cell->coverDlg()->show();
            cell->coverDlg()->raise();
        }
    }
    COwnedWindowStacking::raiseRanksAbove(this);
}

void CLayoutFloatingCellsDlg::raiseCells()
{
    // On other systems this does nothing, so callers need no check of their own.
    if (CUiEnvironment::osType() != helpers::COperatingSystem::Kylin)
        return;
    if (m_pLocalVideoCell) {
        // Raised from the bottom up: each cell before its caption, and the cover after all of
        // them.
        m_pLocalVideoCell->raise();
        if (m_pLocalVideoCell->coverDlg())
            m_pLocalVideoCell->coverDlg()->raise();
    }
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells) {
        cell->raise();
        if (cell->coverDlg())
            cell->coverDlg()->raise();
    }
    m_pLayoutCoverDlg->raise();
}

void CLayoutFloatingCellsDlg::repaintVideo()
{
    if (CCallController *call = CCallController::instance())
        call->repaintVideo();
}

// Brings everything into place once the window is visible; the cover and caption steps return
// early before that. Cells are placed first, then the cover is moved and sized, and the captions
// are raised last.
void CLayoutFloatingCellsDlg::layCells()
{
    if (m_pLocalVideoCell) {
        m_pLocalVideoCell->show();
        m_pLocalVideoCell->setFixedSize(m_iCellWidth, m_iCellHeight);
        m_pLocalVideoCell->setMovable(true);
        refreshLocalVideoCellPos();
    }
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells)
        cell->show();
    setLayoutCoverPos();
    setLayoutCoverSize();
    refreshCellCovers();
}

void CLayoutFloatingCellsDlg::changeEvent(QEvent *event)
{
    CBaseScaleDlg::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        qInfo() << "windowState:" << windowState() << ", WindowStaysOnTopHint:" << isTop();
}

void CLayoutFloatingCellsDlg::showEvent(QShowEvent *event)
{
    qInfo() << "m_hideFlag:" << m_hideFlag << ", windowState:" << windowState();
    if (m_hideFlag) {
        // Hidden at once and again when the event loop next runs, after the show in progress has
        // finished. The flag is read anew then, because slotOnShowWin() may have cleared it in
        // between.
        QTimer::singleShot(0, this, [this]() {
            if (m_hideFlag)
                hide();
        });
        hide();
        return;
    }
    CBaseScaleDlg::showEvent(event);
    const int expected = expectedHeight();
    if (height() != expected) {
        qInfo() << "this->height():" << height() << ", height:" << expected << ", isVisible" << isVisible();
        // Exactly the rows' height: anything else differs again at the next show and resizes once more.
        setFixedHeight(expected);
    }
    // Another window may have become the cell's parent while this one was hidden; it is taken back
    // here.
    if (m_pLocalVideoCell && m_pLocalVideoCell->parentWidget() != this)
        adoptCell(m_pLocalVideoCell);
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Kylin) {
        // The cells are laid out a little later here, when the window may already be hidden again,
        // hence the second check. With this object as the timer's context, nothing runs once it is
        // destroyed.
        QTimer::singleShot(200, this, [this]() {
            if (isVisible())
                layCells();
        });
    } else {
        layCells();
    }
    repaintVideo();
}

void CLayoutFloatingCellsDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "m_hideFlag:" << m_hideFlag << ", windowState:" << windowState();
    CBaseScaleDlg::hideEvent(event);
    // The cells are hidden explicitly, and each hides its caption in its own hide event.
    if (m_pLocalVideoCell)
        m_pLocalVideoCell->hide();
    for (CLayoutCellDlg *cell : m_vRemoteVideoCells)
        cell->hide();
    m_pLayoutCoverDlg->hide();
}

void CLayoutFloatingCellsDlg::mousePressEvent(QMouseEvent *event)
{
    // A click can make the window manager raise this window over its cells, so they are lifted
    // back first.
    raiseCells();
    CBaseScaleDlg::mousePressEvent(event);
}

void CLayoutFloatingCellsDlg::moveEvent(QMoveEvent *event)
{
    CBaseScaleDlg::moveEvent(event);
    // Also the second half of a drag: slotDragPosChanged() moves the window, and the cells and
    // cover catch up here.
    refreshLocalVideoCellPos();
    setLayoutCoverPos();
    repaintVideo();
}

void CLayoutFloatingCellsDlg::onScreenChanged()
{
    // A factor of zero or below would collapse every size, so 1.0 is used instead.
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    qInfo() << "CLayoutFloatingCellsDlg onScreenChanged";
    qInfo() << "m_scale:" << s;
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(kFloatingCellsStyleSheet));
    setFixedWidth(static_cast<int>(kBaseWidth * s));
    m_pWgtTopTitleBar->setFixedHeight(static_cast<int>(kBaseTitleBarHeight * s));
    // Sizes are scaled from the base constants, not from the current size, so rounding does not
    // add up over several screen changes. The cast cuts off fractions: 16 at a factor of 1.25
    // gives 20, and at 1.3 gives 20.8, so 20.
    m_pBtnPreviousPage->setFixedSize(static_cast<int>(kFloatingCellsPageButtonSize * s),
                                     static_cast<int>(kFloatingCellsPageButtonSize * s));
    m_pBtnNextPage->setFixedSize(static_cast<int>(kFloatingCellsPageButtonSize * s),
                                 static_cast<int>(kFloatingCellsPageButtonSize * s));
    m_pBtMin->setFixedSize(static_cast<int>(kBaseTitleBarHeight * s), static_cast<int>(kBaseTitleBarHeight * s));
    m_pLblPageInfo->setFixedHeight(static_cast<int>(kBaseTitleBarHeight * s));
    // Set before the cells are touched, since adoptCell(), the row offsets and expectedHeight()
    // all read these two values.
    m_iCellWidth = static_cast<int>(kBaseCellWidth * s);
    m_iCellHeight = static_cast<int>(kBaseCellHeight * s);
    setDragWidget(m_pWgtTopTitleBar);
    // Outside a connected call only the title bar, the window width and the stored cell size
    // change; no cell is shown.
    if (CCallController::instance()->getCallStatus() != enums::Connected)
        return;
    if (m_pLocalVideoCell) {
        adoptCell(m_pLocalVideoCell);
        m_pLocalVideoCell->show();
        m_pLocalVideoCell->setMovable(true);
        refreshLocalVideoCellPos();
    }
    for (int i = 0; i < m_vRemoteVideoCells.size(); ++i) {
        CLayoutCellDlg *cell = m_vRemoteVideoCells[i];
        cell->setFixedSize(m_iCellWidth, m_iCellHeight);
        // The title bar and the rows have both changed height, so the old offsets no longer fit.
        // The cells move to the new ones in setLayoutCoverPos() below.
        cell->setRelativePos(m_iCellX, titleBarHeight() + (i + 1) * m_iCellHeight);
        cell->show();
    }
    setLayoutCoverPos();
    setLayoutCoverSize();
    repaintVideo();
    setFixedHeight(expectedHeight());
}

} // namespace views
} // namespace zv_app
