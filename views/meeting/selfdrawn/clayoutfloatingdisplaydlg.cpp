/*
 * Builds the floating strip and keeps its window size, cell rectangles, renderer and whiteboard
 * window in step. The setters mostly store state; updateDisplayRectsSize then turns the sites and
 * the visible flags into rows, fixes the window size and hands the cells to the renderer, so it
 * has to follow a change of sites or of local visibility. Screen changes go through the same
 * calculation with a new scale. Frames, images and speaker changes bypass it and go directly to
 * the renderer. Page information takes a path of its own, from the SDK manager to the title bar
 * buttons and back as page requests.
 */
#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"

#include "helpers/cgeneralutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/meeting/selfdrawn/clayoutcellspreviewdlg.h"
#include "views/meeting/layouts/ivideocellrenderer.h"
#include "helpers/cpalette.h"
#include "models/engine/enginetext.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

namespace {
const char *const kFloatingDisplayStyleSheet = ":/resources/qss/layout-floating-display-dlg.qss";
constexpr int kTitleBarHeight = 28;
constexpr int kFloatingDisplayPageButtonSize = 16;
// Shared by all windows of this class. The renderer factory is read while a window is being built,
// the whiteboard factory only when a window first needs a whiteboard row.
CLayoutFloatingDisplayDlg::RendererFactory g_rendererFactory;
CLayoutFloatingDisplayDlg::WhiteBoardFactory g_whiteBoardFactory;

QPushButton *plainButton(QWidget *parent, const char *name, int size)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(size, size);
    button->setCursor(Qt::PointingHandCursor);
    // Clicking a title bar button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

CLayoutFloatingDisplayDlg::CLayoutFloatingDisplayDlg(QWidget *parent)
    : CLayoutFloatingDisplayDlg(parent, RendererFactory())
{
}

CLayoutFloatingDisplayDlg::CLayoutFloatingDisplayDlg(QWidget *parent, const RendererFactory &rendererFactory)
    : CBaseScaleDlg(parent)
{
    // The order matters: initWidget puts the renderer into the video area made by setupUi, and
    // initConnect needs the buttons.
    setupUi();
    initWidget(rendererFactory);
    initConnect();
}

CLayoutFloatingDisplayDlg::~CLayoutFloatingDisplayDlg()
{
    // The whiteboard is detached and deleted here, ahead of the Qt child cleanup. The QPointer
    // reads as null if the board has already been destroyed elsewhere.
    if (m_whiteBoardDlgForLayout) {
        QWidget *board = m_whiteBoardDlgForLayout;
        board->setParent(nullptr);
        delete board;
    }
    // Once laid out, the renderer's widget has the video area as its parent and is deleted with
    // it. Only a renderer whose widget has no parent is left to delete here.
    if (m_pRenderDlg && !m_pRenderDlg->rendererWidget()->parent())
        delete m_pRenderDlg;
}

void CLayoutFloatingDisplayDlg::setRendererFactory(const RendererFactory &factory)
{
    // Affects windows built afterwards; a window that exists keeps its renderer.
    g_rendererFactory = factory;
}

void CLayoutFloatingDisplayDlg::setWhiteBoardFactory(const WhiteBoardFactory &factory)
{
    g_whiteBoardFactory = factory;
}

void CLayoutFloatingDisplayDlg::setupUi()
{
    setObjectName(QStringLiteral("CLayoutFloatingDisplayDlg"));
    resize(260, 300);
    m_pVerticalLayout = new QVBoxLayout(this);
    m_pVerticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Spacing has to stay 0, because the height calculation adds up only the title bar, the rows
    // with their gaps and the bottom margin.
    m_pVerticalLayout->setSpacing(0);
    // These margins count towards the window size: 2 + 256 + 2 gives the width of 260 at scale 1.
    m_pVerticalLayout->setContentsMargins(2, 0, 2, 2);
    m_pTitleBar = new QWidget(this);
    m_pTitleBar->setObjectName(QStringLiteral("TopTitleBarWidget"));
    m_pTitleBar->setFixedHeight(kTitleBarHeight);
    auto *title = new QHBoxLayout(m_pTitleBar);
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->setSpacing(4);
    title->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes the free width and pushes the page controls and the minimise
    // button to the right.
    title->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnPreviousPage = plainButton(m_pTitleBar, "btnPreviousPage", kFloatingDisplayPageButtonSize);
    m_pLblPageInfo = new QLabel(m_pTitleBar);
    m_pLblPageInfo->setObjectName(QStringLiteral("LblPageInfo"));
    m_pLblPageInfo->setFixedHeight(kTitleBarHeight);
    m_pLblPageInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pBtnNextPage = plainButton(m_pTitleBar, "btnNextPage", kFloatingDisplayPageButtonSize);
    m_pBtnMin = plainButton(m_pTitleBar, "btnMin", kTitleBarHeight);
    title->addWidget(m_pBtnPreviousPage);
    title->addWidget(m_pLblPageInfo);
    title->addWidget(m_pBtnNextPage);
    title->addWidget(m_pBtnMin);
    m_pVerticalLayout->addWidget(m_pTitleBar);
    m_pVideoArea = new QWidget(this);
    m_pVideoArea->setObjectName(QStringLiteral("widget"));
    m_pVlyVideoDisplay = new QVBoxLayout(m_pVideoArea);
    m_pVlyVideoDisplay->setObjectName(QStringLiteral("vlyVideoDisplay"));
    m_pVlyVideoDisplay->setSpacing(0);
    m_pVlyVideoDisplay->setContentsMargins(0, 0, 0, 0);
    m_pVerticalLayout->addWidget(m_pVideoArea);
}

void CLayoutFloatingDisplayDlg::initWidget(const RendererFactory &rendererFactory)
{
    loadStyleSheet(QLatin1String(kFloatingDisplayStyleSheet));
    setWindowTitle(views::CUiEnvironment::productName());
    m_bCenterOnFirstShow = false;
    setDragWidget(m_pTitleBar);
    if (!m_pRenderDlg) {
        const enums::RenderModeType mode = CUiEnvironment::effectiveRenderMode();
        // The factory passed to the constructor wins over the installed one. If neither is set, or
        // the chosen one returns null, the preview tiles are used, so m_pRenderDlg is set from
        // here on.
        const RendererFactory &factory = rendererFactory ? rendererFactory : g_rendererFactory;
        m_pRenderDlg = factory ? factory(mode, m_pVideoArea) : nullptr;
        if (!m_pRenderDlg)
            m_pRenderDlg = new CLayoutCellsPreviewDlg(m_pVideoArea);
        QWidget *render = m_pRenderDlg->rendererWidget();
        qInfo() << "floating video render dlg:" << render;
        m_pVlyVideoDisplay->addWidget(render);
        // Without tracking, Qt reports mouse moves only while a button is held.
        render->setMouseTracking(true);
        // The renderer is known here only as a QWidget, so its signals are connected by signature
        // text. Each renderer widget must declare these four signals with exactly these
        // parameters; a mismatch shows up only as a failed connect at run time.
        connect(render, SIGNAL(signalMouseMove(QMouseEvent *)), this, SIGNAL(signalMouseMove(QMouseEvent *)));
        connect(render, SIGNAL(signalMousePress(QMouseEvent *)), this, SIGNAL(signalMousePress(QMouseEvent *)));
        connect(render, SIGNAL(signalMouseRelease(QMouseEvent *)), this, SIGNAL(signalMouseRelease(QMouseEvent *)));
        connect(render, SIGNAL(signalMouseDoubleClick(QMouseEvent *, int)), this,
                SIGNAL(signalMouseDoubleClick(QMouseEvent *, int)));
    }
    // The page controls stay hidden until refreshPageInfoDisplay finds a layout mode that has
    // pages.
    m_pBtnPreviousPage->hide();
    m_pLblPageInfo->hide();
    m_pBtnNextPage->hide();
}

void CLayoutFloatingDisplayDlg::initConnect()
{
    connect(m_pBtnPreviousPage, &QPushButton::clicked, this, &CLayoutFloatingDisplayDlg::slotBtnPreviousPage);
    connect(m_pBtnNextPage, &QPushButton::clicked, this, &CLayoutFloatingDisplayDlg::slotBtnNextPage);
    connect(m_pBtnMin, &QPushButton::clicked, this, &CLayoutFloatingDisplayDlg::slotOnHideWin);
    // With no manager instance the window still works, but page information then arrives only
    // through direct calls of slotOnPageInfo.
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
        connect(zv, &models::CZVSdkManager::eventPageInfo, this, &CLayoutFloatingDisplayDlg::slotOnPageInfo);
}

// Counts the rows exactly as updateDisplayRectsSize places them, whiteboard included. The two must
// agree, or the window height no longer fits the cells.
int CLayoutFloatingDisplayDlg::rowCount() const
{
    int rows = (m_bShowLocalVideo ? 1 : 0) + (m_bIsShowRemoteContent ? 1 : 0) + (m_bIsShowRemoteWhiteBoard ? 1 : 0);
    for (auto it = m_mapSites.constBegin(); it != m_mapSites.constEnd(); ++it) {
        // An entry with device id 0 gets no row.
        if (it.value().device_id != 0)
            ++rows;
    }
    return rows;
}

QRect CLayoutFloatingDisplayDlg::rowRect(int row) const
{
    // Coordinates are relative to the video area. With 144-pixel cells, row 2 starts at 2 * 145 =
    // 290.
    return QRect(0, row * (m_iCellHeight + 1), m_iCellWidth, m_iCellHeight);
}

// Adds the side margins to the cell width. At scale 1.0 a 256-pixel cell gives 260, or 261 with a
// renderer that asks for the extra pixel.
int CLayoutFloatingDisplayDlg::fixedWidthFor(int cellWidth) const
{
    const QMargins m = m_pVerticalLayout->contentsMargins();
    int width = m.left() + m.right() + cellWidth;
    // The scale is a double, so it is compared with a tolerance.
    if (m_pRenderDlg && m_pRenderDlg->needsExtraPixelAtScaleOne() && qAbs(scale() - 1.0) < 1e-6) {
        qInfo() << "enlarge window width for d3d";
        width += 1;
    }
    return width;
}

// Finds the cell size for the current scale and shrinks it when the column is taller than the
// screen allows. It reads the title bar's height and the visible flags, so both must be up to date
// before the call.
void CLayoutFloatingDisplayDlg::calculDisplaySize()
{
    // Always from the full cell size of the current scale, so the cells grow back once the column fits again.
    m_iCellWidth = static_cast<int>(kBaseCellWidth * scale());
    m_iCellHeight = static_cast<int>(kBaseCellHeight * scale());
    const int rows = rowCount();
    const int needed =
        m_pVerticalLayout->contentsMargins().bottom() + m_pTitleBar->height() + rows * m_iCellHeight + (rows - 1);
    int available = m_iAvailableHeightOverride;
    // A positive override replaces the screen's height. If no screen is found, 720 pixels are
    // assumed.
    if (available <= 0) {
        QScreen *screen = getDisplayScreen();
        available = screen ? screen->availableGeometry().height() : 720;
    }
    // The test for rows also protects the division below when nothing is shown.
    if (rows > 0 && available < needed) {
        qInfo() << "height exceeds the max height of screen";
        const int oldWidth = m_iCellWidth;
        const int oldHeight = m_iCellHeight;
        // Rounds the cut per row up so that the column really fits. Four rows at scale 1 with a
        // 28-pixel title bar need 2 + 28 + 576 + 3 = 609 pixels; with 500 available each row loses
        // (109 + 3) / 4 = 28, and the new total is 497.
        m_iCellHeight = oldHeight - (needed - available + rows - 1) / rows;
        // Keeps the proportions: a height of 116 gives a width of 206 after truncation.
        m_iCellWidth = static_cast<int>(m_iCellHeight * (static_cast<double>(oldWidth) / oldHeight));
    }
    setFixedWidth(fixedWidthFor(m_iCellWidth));
}

// Rebuilds the whole column from the stored sites, local state and the two flags. It first settles
// the cell size, then places the rows, and last fixes the height of the window and the renderer.
// Name, mute and visibility changes stored earlier are picked up here.
void CLayoutFloatingDisplayDlg::updateDisplayRectsSize(bool bIsShowRemoteContent, bool bIsShowRemoteWhiteBoard)
{
    // The flags first: the column is sized for the rows it is about to show.
    m_bIsShowRemoteContent = bIsShowRemoteContent;
    m_bIsShowRemoteWhiteBoard = bIsShowRemoteWhiteBoard;
    calculDisplaySize();
    qInfo() << "bIsShowRemoteContent: " << bIsShowRemoteContent
            << "bIsShowRemoteWhiteBoard: " << bIsShowRemoteWhiteBoard;

    QMap<int, CRenderCellInfo> cells;
    // People come below the special rows, so their first row is the number of flags set. With
    // local video and a whiteboard but no content, the local cell takes row 0, the whiteboard row
    // 1 and people start at row 2.
    const int flagRows =
        (m_bShowLocalVideo ? 1 : 0) + (m_bIsShowRemoteContent ? 1 : 0) + (m_bIsShowRemoteWhiteBoard ? 1 : 0);
    int placed = 0;
    for (auto it = m_mapSites.constBegin(); it != m_mapSites.constEnd(); ++it) {
        const zv::engine::ZVSite &site = it.value();
        if (site.device_id == 0)
            continue;
        CRenderCellInfo cell;
        // Cells are filed under the site's key, the same key frames are delivered with. Site keys
        // must stay clear of 600 and 601, since the local and content cells are inserted later and
        // would replace them.
        cell.setIndex(it.key());
        cell.setDeviceId(site.device_id);
        cell.setName(models::engineText(site.name));
        // Either kind of mute shows the same mark.
        cell.setMicMuted(site.mic_muted || site.remote_muted);
        cell.setRect(rowRect(flagRows + placed));
        // The map is walked in key order, so people keep a stable order from one rebuild to the
        // next.
        cells.insert(it.key(), cell);
        ++placed;
    }
    // Each visible special row takes the next number, in the same order as flagRows counts them.
    int row = 0;
    if (m_bShowLocalVideo) {
        CRenderCellInfo local;
        local.setIndex(kLocalKey);
        local.setName(m_strLocalSiteName);
        local.setMicMuted(m_bLocalMicMuted);
        local.setRect(rowRect(row++));
        cells.insert(kLocalKey, local);
    }
    if (m_bIsShowRemoteContent) {
        CRenderCellInfo content;
        content.setIndex(kContentKey);
        content.setRect(rowRect(row++));
        cells.insert(kContentKey, content);
    }
    if (m_bIsShowRemoteWhiteBoard) {
        // The whiteboard takes up a row but gets no entry in the cell map, because a separate
        // widget covers that part of the strip.
        m_iWhiteBoardRow = row++;
        // Made on first use and then kept; when the row goes away the board is only hidden.
        if (!m_whiteBoardDlgForLayout) {
            m_whiteBoardDlgForLayout = g_whiteBoardFactory ? g_whiteBoardFactory(this) : nullptr;
            if (!m_whiteBoardDlgForLayout) {
                // A plain surface until the whiteboard window takes its place.
                m_whiteBoardDlgForLayout = new QWidget(this, Qt::SplashScreen | Qt::FramelessWindowHint);
                m_whiteBoardDlgForLayout->setStyleSheet(CPalette::apply(QStringLiteral("background:@white;")));
            }
        }
        moveWhiteBoardDlg();
    } else if (m_whiteBoardDlgForLayout) {
        qInfo() << "hide the whiteboard of the floating window";
        hideWhiteBoardDlgForLayout();
    }
    m_cells = cells;
    // The window height is title bar + rows + gaps + bottom margin. Two rows at scale 1 give 28 +
    // 288 + 1 + 2 = 319; qMax keeps the gap count at 0 for an empty column.
    const int rows = rowCount();
    const int height = m_pTitleBar->height() + rows * m_iCellHeight + qMax(0, rows - 1) +
                       m_pVerticalLayout->contentsMargins().bottom();
    qInfo() << "set height to:" << height << ", isvisible:" << isVisible();
    // Stored before the height is set, because setFixedHeight can trigger resizeEvent, which
    // compares against this value.
    m_iExpectedHeight = height;
    setFixedHeight(height);
    if (m_pRenderDlg) {
        // The renderer covers only the rows and gaps, without the title bar and margin.
        const int renderHeight = rows * m_iCellHeight + qMax(0, rows - 1);
        m_pRenderDlg->setRenderSize(m_iCellWidth, renderHeight);
        m_pRenderDlg->setIndexToVideoInfoMap(cells);
        m_pRenderDlg->rendererWidget()->setFixedSize(m_iCellWidth, renderHeight);
    }
}

void CLayoutFloatingDisplayDlg::moveWhiteBoardDlg()
{
    if (!m_bIsShowRemoteWhiteBoard || !m_whiteBoardDlgForLayout)
        return;
    // The fallback board is a window of its own, and move() on such a window takes screen
    // coordinates, so the video area's origin is mapped to the screen first.
    const QPoint p = m_pVideoArea->mapToGlobal(QPoint(0, 0));
    m_whiteBoardDlgForLayout->setFixedSize(m_iCellWidth, m_iCellHeight);
    // The whiteboard lies exactly over its row: rows start every cell height plus the 1-pixel gap.
    m_whiteBoardDlgForLayout->move(p.x(), p.y() + rowRect(m_iWhiteBoardRow).y());
    m_whiteBoardDlgForLayout->show();
}

void CLayoutFloatingDisplayDlg::hideWhiteBoardDlgForLayout()
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::hideWhiteBoardDlgForLayout";
    if (m_whiteBoardDlgForLayout)
        m_whiteBoardDlgForLayout->hide();
}

void CLayoutFloatingDisplayDlg::setSiteMap(const QMap<int, zv::engine::ZVSite> &sites)
{
    // Only stores the sites; the rows change with the next updateDisplayRectsSize.
    m_mapSites = sites;
}

void CLayoutFloatingDisplayDlg::clearSites()
{
    // Clears the input state and hides the board, but leaves the window size and the renderer's
    // cells as they are until the next updateDisplayRectsSize.
    m_bIsShowRemoteContent = false;
    m_bIsShowRemoteWhiteBoard = false;
    if (m_whiteBoardDlgForLayout)
        hideWhiteBoardDlgForLayout();
    m_mapSites.clear();
}

void CLayoutFloatingDisplayDlg::clearStatus()
{
    // Goes further than clearSites: the local name, the mute state and the hidden mark are reset
    // too, and the renderer is stopped.
    clearSites();
    m_hideFlag = false;
    m_bLocalMicMuted = false;
    m_strLocalSiteName.clear();
    if (m_pRenderDlg)
        m_pRenderDlg->stopVideoRender();
}

void CLayoutFloatingDisplayDlg::setLayoutMode(int mode)
{
    m_iLayoutMode = mode;
    refreshPageInfoDisplay();
}

void CLayoutFloatingDisplayDlg::setLocalVideoVisible(bool visible)
{
    // The local row appears or goes with the next rebuild of the column.
    m_bShowLocalVideo = visible;
    if (m_pRenderDlg)
        m_pRenderDlg->setShowLocalCellBorder(true);
}

void CLayoutFloatingDisplayDlg::setLocalSiteName(const QString &name)
{
    // Stored for the next rebuild and also sent to the renderer at once, so a rename needs no new
    // layout. Without a local cell only the stored value changes; the mute state below works the
    // same way.
    m_strLocalSiteName = name;
    if (m_bShowLocalVideo && m_pRenderDlg)
        m_pRenderDlg->setCellName(kLocalKey, name);
}

void CLayoutFloatingDisplayDlg::setLocalMicMuted(bool muted)
{
    m_bLocalMicMuted = muted;
    if (m_bShowLocalVideo && m_pRenderDlg)
        m_pRenderDlg->setCellMicMuted(kLocalKey, muted);
}

void CLayoutFloatingDisplayDlg::setSpeakerIndex(int index)
{
    if (m_pRenderDlg)
        m_pRenderDlg->setSpeakerIndex(index);
}

void CLayoutFloatingDisplayDlg::startVideoRender()
{
    if (m_pRenderDlg)
        m_pRenderDlg->startVideoRender();
}

void CLayoutFloatingDisplayDlg::onDeliverFrame(int key, zv::engine::ZVFrame &frame)
{
    if (m_pRenderDlg)
        m_pRenderDlg->deliverFrame(key, frame);
}

void CLayoutFloatingDisplayDlg::onDeliverImage(int key, const QImage &image)
{
    if (m_pRenderDlg)
        m_pRenderDlg->deliverImage(key, image);
}

void CLayoutFloatingDisplayDlg::setTopWindow()
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::setTopWindow";
    views::CWidgetUtils::setWindowTopMost(this, true);
}

void CLayoutFloatingDisplayDlg::setNonTopWindow()
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::setNonTopWindow";
    views::CWidgetUtils::setWindowTopMost(this, false);
}

void CLayoutFloatingDisplayDlg::slotOnShowWin()
{
    // Cleared before show() so that the window no longer counts as hidden by the user.
    m_hideFlag = false;
    show();
    // Qt sends no show event to a window that is already visible, so the board is placed here as
    // well as in showEvent.
    moveWhiteBoardDlg();
    refreshPageInfoDisplay();
}

void CLayoutFloatingDisplayDlg::slotOnHideWin()
{
    // Set before the signal, so a receiver that asks getHideFlag() already gets true. A plain
    // hide() from elsewhere leaves the flag alone.
    m_hideFlag = true;
    emit signalWinHide();
    if (m_whiteBoardDlgForLayout)
        m_whiteBoardDlgForLayout->hide();
    hide();
}

void CLayoutFloatingDisplayDlg::slotOnPageInfo(zv::engine::ZVPageInfo info)
{
    qInfo() << "current_page:" << info.current_page << ", pages_number:" << info.pages_number;
    // Stored in every layout mode, so the controls are right as soon as a paged mode is set.
    m_pageInfo = info;
    refreshPageInfoDisplay();
}

void CLayoutFloatingDisplayDlg::refreshPageInfoDisplay()
{
    qInfo() << "layout mode:" << m_iLayoutMode;
    m_pLblPageInfo->setText(QStringLiteral("%1/%2").arg(m_pageInfo.current_page).arg(m_pageInfo.pages_number));
    const int mode = m_iLayoutMode;
    // Only these modes show page controls. On page 1 of 3 just the next button is visible, on page
    // 2 both, and on 1 of 1 neither.
    if (mode == 2 || mode == 4 || mode == 6 || mode == 7 || mode == 8) {
        m_pBtnNextPage->setVisible(m_pageInfo.current_page != m_pageInfo.pages_number);
        m_pBtnPreviousPage->setVisible(m_pageInfo.current_page != 1);
        m_pLblPageInfo->show();
    } else {
        m_pBtnNextPage->hide();
        m_pBtnPreviousPage->hide();
        m_pLblPageInfo->hide();
    }
}

void CLayoutFloatingDisplayDlg::slotBtnNextPage()
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::slotBtnNextPage";
    // The stored page is not advanced here; it changes only in slotOnPageInfo. Until then a second
    // click asks for the same page again.
    if (m_pageInfo.current_page < m_pageInfo.pages_number) {
        if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page + 1);
    } else {
        qInfo() << "can not go to next page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutFloatingDisplayDlg::slotBtnPreviousPage()
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::slotBtnPreviousPage";
    // Pages count from 1, so page 1 has nothing before it.
    if (m_pageInfo.current_page > 1) {
        if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page - 1);
    } else {
        qInfo() << "can not go to previous page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

// Applies the new scale to the fixed sizes, then lays the column out again. At 1.5 the title bar
// becomes 42 pixels, the page buttons 24 and a full cell 384 by 216.
void CLayoutFloatingDisplayDlg::onScreenChanged()
{
    const double s = scale();
    qInfo() << "scale:" << s;
    // Emptied first so that the reload starts from a blank sheet.
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(kFloatingDisplayStyleSheet));
    m_iCellWidth = static_cast<int>(kBaseCellWidth * s);
    m_iCellHeight = static_cast<int>(kBaseCellHeight * s);
    setFixedWidth(fixedWidthFor(m_iCellWidth));
    // Must come before updateDisplayRectsSize, which reads the title bar's height to fit the
    // column and fix the window height.
    m_pTitleBar->setFixedHeight(static_cast<int>(kTitleBarHeight * s));
    m_pBtnMin->setFixedSize(static_cast<int>(kTitleBarHeight * s), static_cast<int>(kTitleBarHeight * s));
    m_pBtnPreviousPage->setFixedSize(static_cast<int>(kFloatingDisplayPageButtonSize * s),
                                     static_cast<int>(kFloatingDisplayPageButtonSize * s));
    m_pBtnNextPage->setFixedSize(static_cast<int>(kFloatingDisplayPageButtonSize * s),
                                 static_cast<int>(kFloatingDisplayPageButtonSize * s));
    m_pLblPageInfo->setFixedHeight(static_cast<int>(kTitleBarHeight * s));
    setDragWidget(m_pTitleBar);
    // Computes the cell size again and may make it smaller than the values set above if the column
    // does not fit the new screen.
    updateDisplayRectsSize(m_bIsShowRemoteContent, m_bIsShowRemoteWhiteBoard);
    if (m_pRenderDlg) {
        m_pRenderDlg->setScaleFactor(s);
        // Done after the layout, using the window position plus the renderer's offset inside the
        // window.
        m_pRenderDlg->moveCoverDlg(pos() + m_pRenderDlg->rendererWidget()->mapTo(this, QPoint(0, 0)));
    }
    qInfo() << "size:" << size() << ", video area size:" << m_pVideoArea->size();
}

void CLayoutFloatingDisplayDlg::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    if (m_pRenderDlg)
        m_pRenderDlg->moveCoverDlg(pos() + m_pRenderDlg->rendererWidget()->mapTo(this, QPoint(0, 0)));
    moveWhiteBoardDlg();
}

void CLayoutFloatingDisplayDlg::moveEvent(QMoveEvent *event)
{
    qInfo() << "oldPos: " << event->oldPos() << "pos: " << event->pos();
    // The board does not follow the window by itself when it is a separate window, so it is placed
    // again on each move.
    moveWhiteBoardDlg();
    if (m_pRenderDlg)
        m_pRenderDlg->moveCoverDlg(pos() + m_pRenderDlg->rendererWidget()->mapTo(this, QPoint(0, 0)));
    CBaseScaleDlg::moveEvent(event);
}

void CLayoutFloatingDisplayDlg::closeEvent(QCloseEvent *event)
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::closeEvent";
    // Closing only hides the strip. Ignoring the event keeps the window alive for a later
    // slotOnShowWin.
    slotOnHideWin();
    event->ignore();
}

void CLayoutFloatingDisplayDlg::hideEvent(QHideEvent *event)
{
    qInfo() << "zv_app::views::CLayoutFloatingDisplayDlg::hideEvent";
    CBaseScaleDlg::hideEvent(event);
    // Covers each way of hiding the strip, not just the minimise button, so no board is left on
    // the screen alone.
    hideWhiteBoardDlgForLayout();
}

void CLayoutFloatingDisplayDlg::paintEvent(QPaintEvent *event)
{
    CBaseScaleDlg::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // Lets the style draw the background and border that the style sheet sets for this widget.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CLayoutFloatingDisplayDlg::resizeEvent(QResizeEvent *event)
{
    qInfo() << "old size:" << event->oldSize() << ", current size:" << event->size();
    CBaseScaleDlg::resizeEvent(event);
    // The height correction below is limited to Kylin.
    if (CUiEnvironment::osType() != helpers::COperatingSystem::Kylin)
        return;
    const int h = m_iExpectedHeight;
    if (h != 0 && h != height()) {
        qInfo() << "the height is not set to correctly height, set the correct height again, iHeight:" << h
                << ", isvisible:" << isVisible();
        // Cleared before the window is hidden, shown and resized, because those steps can bring
        // further resize events and would otherwise start the correction again. The check stays
        // off until updateDisplayRectsSize stores a new height.
        m_iExpectedHeight = 0;
        if (isVisible()) {
            // Calls hide() directly instead of slotOnHideWin, so no hide signal is sent and the
            // hide flag keeps its value; hideEvent and showEvent take the board along.
            hide();
            show();
        }
        setFixedHeight(h);
    }
}

} // namespace views
} // namespace zv_app
