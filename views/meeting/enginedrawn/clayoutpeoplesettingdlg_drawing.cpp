// The engine-drawn layout manager draws its cells: tiled, speaker and floating layouts, and the local video.
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"

#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg_p.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/annotation/remotecontentdrawing.h"
#include "views/base/cpromptwidget.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/caudiomodewidget.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "models/engine/screenthread.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/meeting/titlebar/clayoutbasictitlebar.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutcelldlg.h"
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"
#include "views/meeting/enginedrawn/clayoutfloatingcellsdlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "models/engine/enginetext.h"

#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using zv::engine::ZVLayoutIndication;
using zv::engine::ZVSite;
using zv_app::models::CCallController;

namespace zv_app {
namespace views {

using namespace layoutpeoplesettingdlg_detail;

namespace {

// Both layouts that float people over the picture cap their lists with this. The speaker layout
// accepts one site more, because its first site fills the whole area and does not float.
constexpr int kMaxFloatingRemoteCells = 4;

// A top-level window that belongs to another: it stays above it and goes with it.
void parentWindow(QWidget *window, QWidget *parent, Qt::WindowFlags flags = Qt::SplashScreen)
{
    // The flags are applied only together with a change of owner. A window that already has this
    // parent returns here and keeps the flags it has.
    if (window->parentWidget() == parent)
        return;
    // Qt hides a widget whenever setParent is called, so visibility has to be read before the call
    // and restored after it. A window that was hidden stays hidden.
    const bool visible = window->isVisible();
    window->setParent(parent, flags);
    if (visible)
        window->show();
}

} // namespace

// The sizes go into m_area, from which the drawing methods derive their rectangles. This must
// therefore run before any cell is placed for the new mode or window size.
void CLayoutPeopleSettingDlg::calculateLayoutSize(enums::LayoutModeType mode)
{
    m_area = CLayoutPeopleGeometry::calculateLayoutSize(width(), height(), mode);
    if (mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
        qInfo() << "content size:" << m_area.contentWidth << m_area.contentHeight
                << ", people size:" << m_area.peopleWidth << m_area.peopleHeight;
    qInfo() << "m_iLayoutWidth:" << m_area.width << "m_iLayoutHeight:" << m_area.height
            << "m_iLayoutRelativeX:" << m_area.relativeX << "m_iLayoutRelativeY:" << m_area.relativeY;
    updateLayoutAbsolutePos();
}

// The order matters: size the area, give the bars an owner that fits the mode, place the cells,
// then restack the windows from bottom to top. The steps after the switch rely on the drawing
// methods having already shown or hidden this window and its cells.
void CLayoutPeopleSettingDlg::redrawLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "layoutMode:" << mode << ", sites_size:" << indication.sites_size;
    // Returning here leaves the previous picture and m_currentShownLayoutMode untouched. The
    // speaker layout reads sites[0] without a check of its own and depends on this guard.
    if (indication.sites_size <= 0) {
        qWarning() << "Can not draw layout for sites_size is 0";
        return;
    }
    // The window's own resizes and shows come at any time while a call card stands here: on a slow machine the
    // engine's first layout arrives before the meeting window settles its size, and drawing it then put the
    // peer's black cell over the ring-back card.
    if (isLayoutHeldBack(callStatus(), CCallController::instance()->getCallType())) {
        // m_currentShownLayoutMode is not updated on this path, so a later redraw still compares
        // against the mode that was really drawn last.
        qInfo() << "a call card covers the layout, kept for later";
        return;
    }
    // The audio mode places no cell in the area, so m_area keeps the values of the last mode that
    // did.
    if (mode != enums::AUDIO_ONLY_MODE)
        calculateLayoutSize(mode);
    // A whiteboard mode counts only when the whiteboard window exists. Without it the bars fall
    // back to the cover, so barParent does not become null through a missing board.
    const bool whiteBoardShown =
        (mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE || mode == enums::REMOTE_WHITEBOARD_ONLY_MODE) &&
        m_whiteBoardDlgForLayout;
    // The bars are windows that stay above their owner and go with it, so they must belong to
    // whatever covers the screen in this mode: the cover, the received whiteboard or the audio
    // widget.
    QWidget *barParent = m_pLayoutCoverDlg;
    if (whiteBoardShown)
        barParent = m_whiteBoardDlgForLayout;
    else if (mode == enums::AUDIO_ONLY_MODE)
        barParent = m_pAudioWidget;
    parentWindow(m_pToolbarDlg, barParent, Qt::SplashScreen | Qt::FramelessWindowHint);
    parentWindow(m_pTitlebarDlg, barParent, Qt::SplashScreen | Qt::FramelessWindowHint);
    qInfo() << "set m_pToolbarDlg parent done, current:" << m_pToolbarDlg->parentWidget()
            << ", m_currentShownLayoutMode:" << m_currentShownLayoutMode;
    // A change of mode starts with all people cells hidden, and the drawing methods show those
    // they place. A redraw in the same mode leaves them on screen and relies on hideUnusedCells to
    // remove the ones no longer needed.
    if (mode != m_currentShownLayoutMode) {
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            if (cell->isVisible())
                cell->hide();
    }
    // Some modes share a drawing: BALANCE_MODE is drawn as the traditional speaker layout and
    // LOCAL_WHITEBOARD_MODE as local content. Only the argument passed on changes; the code after
    // the switch still tests the mode that was asked for.
    switch (mode) {
    case enums::GALLERY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4GalleryMode";
        drawTiledLayout(enums::GALLERY_MODE, indication);
        break;
    case enums::TRADITIONAL_SPEAKER_MODE:
    case enums::BALANCE_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4TraditionalSpeakerMode";
        drawTiledLayout(enums::TRADITIONAL_SPEAKER_MODE, indication);
        break;
    case enums::NEW_SPEAKER_MODE:
        drawLayout4NewSpeakerMode(indication);
        break;
    case enums::PREFERRED_CONTENT_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemotePreferredContentMode";
        drawTiledLayout(enums::PREFERRED_CONTENT_MODE, indication);
        break;
    case enums::REMOTE_CONTENT_ONLY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemoteContentOnlyMode";
        drawFloatingPeopleLayout(enums::REMOTE_CONTENT_ONLY_MODE, indication);
        break;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemotePreferredWhiteBoardMode";
        drawTiledLayout(enums::REMOTE_PREFERRED_WHITEBOARD_MODE, indication);
        break;
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4RemoteWhiteBoarOnlyMode";
        drawFloatingPeopleLayout(enums::REMOTE_WHITEBOARD_ONLY_MODE, indication);
        break;
    case enums::LOCAL_CONTENT_MODE:
    case enums::LOCAL_WHITEBOARD_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayout4LocalContentMode";
        drawFloatingPeopleLayout(enums::LOCAL_CONTENT_MODE, indication);
        break;
    case enums::AUDIO_ONLY_MODE:
        qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::drawLayoutAudioOnlyMode";
        drawFloatingPeopleLayout(enums::AUDIO_ONLY_MODE, indication);
        break;
    // If the mode has just changed, the people cells were already hidden above. The raising and
    // the repaint below still run for these modes.
    case enums::REMOTE_SELECT_CONTENT_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        // Choosing the content among several is the client-drawn layout's alone: here the mode is only kept.
        qInfo() << "nothing to draw for layoutMode:" << mode;
        break;
    }
    // Saved before it is overwritten, because the Linux branch further down must tell entering
    // local content from a redraw within it.
    const enums::LayoutModeType previousShown = m_currentShownLayoutMode;
    m_currentShownLayoutMode = mode;
    const bool localContent = mode == enums::LOCAL_CONTENT_MODE || mode == enums::LOCAL_WHITEBOARD_MODE;
    // Sharing local content hides this window and the audio mode works on its own widget, so
    // neither needs the stack rebuilt. Visibility is tested after the drawing because the drawing
    // may have changed it.
    if (!localContent && mode != enums::AUDIO_ONLY_MODE && isVisible()) {
        if (m_pLayoutCoverDlg->isHidden())
            m_pLayoutCoverDlg->show();
        if (m_pPromptWidget)
            m_pPromptWidget->showIfRunning();
        // The cells first: the meeting window may have been raised over them since they were shown, and
        // without a window manager nothing keeps a window above the one it belongs to.
        for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells))
            if (cell->isVisible() && cell->parentWidget() == this)
                cell->raise();
        // The owner check matters most for the local video: while it sits in the floating window
        // it belongs there, and it must not be raised as one of this window's tiles.
        for (CLayoutCellDlg *cell : {m_pRemoteContentCell, m_pRemoteWhiteBoardCell, m_pLocalVideoCell})
            if (cell->isVisible() && cell->parentWidget() == this)
                cell->raise();
        // From here each raise puts its window above the previous ones: cover, cell overlays,
        // drawing layer, title bar, toolbar. Moving one call changes what covers what, for example
        // a title bar raised before the overlays could end up under them.
        m_pLayoutCoverDlg->raise();
        // The cell overlays are the cover's own windows: they stay above it. The content's, the board's and the
        // self view's too (the content's overlay holds its name plate and, while drawing, the strokes' layer
        // above it): raised with their cells above, they would otherwise stay under them.
        for (CLayoutCellDlg *cell :
             m_vPeopleCells +
                 QVector<CLayoutCellDlg *>{m_pRemoteContentCell, m_pRemoteWhiteBoardCell, m_pLocalVideoCell})
            if (cell->isVisible() && cell->coverDlg())
                cell->coverDlg()->raise();
        if (m_pRemoteContentDrawing && m_pRemoteContentDrawing->isVisible())
            m_pRemoteContentDrawing->raise();
        m_pTitlebarDlg->raise();
        // The bar's open menu and its windows (a vote, the chat) share the cells' owner: back above them.
        m_pToolbarDlg->raiseAll();
    }
    // Comes after the cells have their final size, place and stacking, so the repaint works on the
    // finished layout.
    if (mode != enums::AUDIO_ONLY_MODE)
        CCallController::instance()->repaintVideo();
    const bool paged = mode == enums::GALLERY_MODE || mode == enums::TRADITIONAL_SPEAKER_MODE ||
                       mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    // The page buttons appear only in the tiled modes listed above and only from the second page
    // on: with pages_number 1 the other branch hides them if they are showing.
    if (paged && m_pageInfo.pages_number > 1) {
        // A scale of zero or less is replaced by 1.0, as it would otherwise give the buttons no
        // size. The product is cut to whole pixels, so a scale of 1.5 gives one and a half times
        // the base size, rounded down.
        const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
        const int side = static_cast<int>(s * kPeopleSettingPageButtonSize);
        for (QWidget *w : {m_pWgtPreviousPage, static_cast<QWidget *>(m_pBtnPreviousPage), m_pWgtNextPage,
                           static_cast<QWidget *>(m_pBtnNextPage)})
            w->setFixedSize(side, side);
        showPageInfoCtrls();
    } else if (m_pWgtPageInfoDisplay->isVisible()) {
        // Visibility of the page display alone decides whether this runs, so the two button
        // holders are expected to be shown and hidden together with it.
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
        m_pWgtPageInfoDisplay->hide();
    }
    if (CUiEnvironment::isLinuxDesktopKind()) {
        // Entering local content hides the floating window and shows it again 300 ms later; a
        // further redraw in that mode only raises it. The window is the timer's context object, so
        // nothing is called if it is destroyed in the meantime.
        if (mode == enums::LOCAL_CONTENT_MODE && previousShown != enums::LOCAL_CONTENT_MODE) {
            m_pFloatingCellsDlg->slotOnHideWin();
            QTimer::singleShot(300, m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::slotOnShowWin);
        } else {
            m_pFloatingCellsDlg->raiseWin();
        }
    }
    // A call card covers whatever the layout drew under it: the cells are windows of their own, raised as they
    // are placed.
    for (QWidget *card : {static_cast<QWidget *>(m_pCallWaitingRoomWidget), static_cast<QWidget *>(m_pCallP2pWiget)}) {
        // This has to stay the last raise of the redraw, as any window raised after it could cover
        // the card again.
        if (card->isVisible())
            card->raise();
    }
    qInfo() << "done";
}

void CLayoutPeopleSettingDlg::showWhiteBoardOverCell()
{
    // The received whiteboard is drawn by its own window, laid exactly over the whiteboard's cell.
    if (!m_whiteBoardDlgForLayout || !isVisible())
        return;
    // Size and position are copied from the cell, so the cell must already have been placed with
    // putCell. mapToGlobal is needed because the board is a window of its own and is positioned in
    // screen coordinates.
    m_whiteBoardDlgForLayout->setFixedSize(m_pRemoteWhiteBoardCell->size());
    m_whiteBoardDlgForLayout->move(m_pRemoteWhiteBoardCell->mapToGlobal(QPoint(0, 0)));
    if (m_whiteBoardDlgForLayout->isHidden())
        m_whiteBoardDlgForLayout->show();
    m_whiteBoardDlgForLayout->raise();
    // Raising the board can put it over the bars, so they are brought back afterwards and not
    // before.
    showToolbarAndTitlebar();
}

// The result also acts as a signal: setLocalVideo2FloatingAndShow takes any parent to mean that
// the meeting window is in use, while a null parent makes the floating window stand alone.
QWidget *CLayoutPeopleSettingDlg::floatingParent() const
{
    return CUiEnvironment::isLinuxDesktopKind() ? static_cast<QWidget *>(m_pLayoutCoverDlg)
                                                : static_cast<QWidget *>(m_pToolbarDlg);
}

// Handles the four tiled modes in the same steps: settle where the local video goes, empty the
// floating window of remote cells, let one of the put methods fill the cells list, and hide
// whatever is not in that list.
void CLayoutPeopleSettingDlg::drawTiledLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "layoutMode:" << mode;
    if (m_bHasPinnedVideo)
        setHasPinnedVideo(false, nullptr);
    const bool preferred = mode == enums::PREFERRED_CONTENT_MODE || mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE;
    // In the preferred modes the local video has its own tile in the people strip, so the floating
    // window must give it up before putCell takes it. In the other tiled modes it floats over the
    // grid.
    if (preferred) {
        m_pFloatingCellsDlg->hide();
        m_pFloatingCellsDlg->clearLocalVideoCell();
    } else {
        setLocalVideo2FloatingAndShow(floatingParent());
    }
    // Must come before the cells are placed and before hideUnusedCells, which spares any cell the
    // floating window still holds. A cell left over from a floating layout would otherwise stay on
    // screen.
    m_pFloatingCellsDlg->clearRemoteVideoCells();
    QVector<CLayoutCellDlg *> cells;
    if (mode == enums::TRADITIONAL_SPEAKER_MODE)
        putCells4TraditionalSpeakerMode(indication, cells);
    else if (mode == enums::PREFERRED_CONTENT_MODE)
        putCells4PreferredContent(m_pRemoteContentCell, indication, cells);
    else if (mode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
        putCells4PreferredContent(m_pRemoteWhiteBoardCell, indication, cells);
    else
        putCells4GalleryMode(indication, cells);
    hideUnusedCells(cells);
}

void CLayoutPeopleSettingDlg::putCells4GalleryMode(const ZVLayoutIndication &indication,
                                                   QVector<CLayoutCellDlg *> &cells)
{
    const int n = sitesSize(indication);
    // With content running in this mode the grid has exactly two places: the content, then the
    // first site. With three sites, sites[1] and sites[2] get no place, are missing from cells and
    // are hidden afterwards.
    if (m_bBalanceMode4PeoplePlusContent && CCallController::instance()->getContentStreamStatus() == 1) {
        const QVector<QRect> grid = CLayoutPeopleGeometry::galleryCells(2, m_area.width, m_area.height);
        putCell(m_pRemoteContentCell, grid[0], false, cells);
        if (n > 0)
            setStatusAndPos4TiledLayoutCell(indication, 0, grid[1], cells);
        else
            qInfo() << "Can not set the people cell for layoutIndication.sites_size:" << n;
        return;
    }
    // Rectangle i belongs to site i and the loop runs over the grid, so the geometry must not
    // return more rectangles than there are sites.
    const QVector<QRect> grid = CLayoutPeopleGeometry::galleryCells(n, m_area.width, m_area.height);
    for (int i = 0; i < grid.size(); ++i)
        setStatusAndPos4TiledLayoutCell(indication, i, grid[i], cells);
}

void CLayoutPeopleSettingDlg::putCells4TraditionalSpeakerMode(const ZVLayoutIndication &indication,
                                                              QVector<CLayoutCellDlg *> &cells)
{
    const int n = sitesSize(indication);
    qInfo() << "speaker_index:" << indication.speaker_index
            << ", speaker_name:" << models::engineText(indication.speaker_name) << ", sitesLength:" << n;
    // The geometry depends on the indication's type as well as on the number of sites. The
    // rectangles come in site order, so the site at index 0 gets the first one.
    const QVector<QRect> rects =
        CLayoutPeopleGeometry::traditionalSpeakerCells(n, indication.type, m_area.width, m_area.height);
    for (int i = 0; i < rects.size(); ++i)
        setStatusAndPos4TiledLayoutCell(indication, i, rects[i], cells);
}

void CLayoutPeopleSettingDlg::putCells4PreferredContent(CLayoutCellDlg *contentCell,
                                                        const ZVLayoutIndication &indication,
                                                        QVector<CLayoutCellDlg *> &cells)
{
    // The strip holds one rectangle for the content, one for the local video and one for each
    // remote tile it has room for. Sites beyond strip.sites are not placed and are hidden by the
    // caller.
    const PeopleStrip strip = CLayoutPeopleGeometry::preferredContentStrip(sitesSize(indication), m_area);
    putCell(contentCell, strip.content, false, cells);
    // Placing comes first because the board window copies the cell's size and position. The border
    // is set here because putCell leaves this cell's colour alone.
    if (contentCell == m_pRemoteWhiteBoardCell) {
        contentCell->setBorderColor(QStringLiteral("#f00"));
        showWhiteBoardOverCell();
    }
    // The caller has already taken this cell out of the floating window; putCell now makes it a
    // child of this window. Its border colour is set next for the same reason as the whiteboard's.
    putCell(m_pLocalVideoCell, strip.local, false, cells);
    m_pLocalVideoCell->setBorderColor(m_strLocalCellBorderColor);
    for (int i = 0; i < strip.sites.size(); ++i)
        setStatusAndPos4TiledLayoutCell(indication, i, strip.sites[i], cells);
}

// Position is an index into indication.sites and must be within it. It is also compared with
// m_speakerIndex to choose the border, so pass the site's own index and not a place in some
// shorter list.
void CLayoutPeopleSettingDlg::setStatusAndPos4TiledLayoutCell(const ZVLayoutIndication &indication, int position,
                                                              const QRect &rect, QVector<CLayoutCellDlg *> &cells)
{
    const ZVSite &site = indication.sites[position];
    CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(site.window, nullptr);
    qInfo() << "name:" << QString::fromUtf8(siteName(site)) << ", relativeX:" << rect.x() << ", relativeY:" << rect.y()
            << ", width:" << rect.width() << ", height:" << rect.height();
    if (!cell) {
        // The engine paints only into windows it was given; any other (the local window) has no cell here.
        qWarning() << "no cell for window:" << site.window;
        // The cell is not added to cells, so the rectangle stays empty and the other sites keep
        // their places.
        return;
    }
    cell->setDeviceId(site.device_id);
    cell->setSiteName(siteName(site));
    // Either reason is enough: a site whose own microphone is on still shows as muted when
    // remote_muted is set.
    cell->setIsMuted(site.mic_muted || site.remote_muted);
    putCell(cell, rect, position == m_speakerIndex, cells);
}

void CLayoutPeopleSettingDlg::putCell(CLayoutCellDlg *cell, const QRect &rect, bool speaker,
                                      QVector<CLayoutCellDlg *> &cells)
{
    // The check avoids remaking the window on every redraw. When the owner does change, for
    // example for a cell coming from the floating window, setParent hides it and the show below
    // brings it back.
    if (cell->parentWidget() != this)
        cell->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    cell->setMovable(false);
    cell->setFixedSize(rect.size());
    // The rectangle is relative to the layout area, so the area's own position is supplied as an
    // offset in the next step.
    cell->setRelativePos(rect.x(), rect.y());
    cell->moveWithOffset(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY);
    // The cover becomes a new window here and is shown at once: given its cell's old place with the new size, a
    // window manager pushes a cover that then stands off the screen back onto it, away from its cell. So the cell
    // is settled first.
    cell->setCoverParent(m_pLayoutCoverDlg);
    // Cells are windows of their own, so they are not shown while this window is hidden; otherwise
    // they could appear without the meeting behind them.
    if (!cell->isVisible() && isVisible())
        cell->show();
    // The local video and the whiteboard have colours of their own, which this would overwrite on
    // each redraw. The shared content goes through here, and its callers pass false, so it gets no
    // speaker border.
    if (cell != m_pLocalVideoCell && cell != m_pRemoteWhiteBoardCell)
        cell->setBorderColor(speaker ? m_strSpeakerBorderColor : m_strNoBorderColor);
    // Being in this list is what keeps the cell from being hidden by hideUnusedCells at the end of
    // the drawing.
    cells.append(cell);
}

// Call it last, when both the cells list and the floating window's list are final. The local video
// cell is not handled here; the drawing methods decide about it themselves.
void CLayoutPeopleSettingDlg::hideUnusedCells(const QVector<CLayoutCellDlg *> &cells)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::hideUnusedCells, used:" << cells.size();
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        if (!cells.contains(cell) && !m_pFloatingCellsDlg->hasCell(cell) && cell->isVisible())
            cell->hide();
    }
    // These two never float as people do, so the list alone decides. Going from content only to
    // the gallery, for example, the content cell is not in the list and is hidden here.
    for (CLayoutCellDlg *cell : {m_pRemoteContentCell, m_pRemoteWhiteBoardCell}) {
        if (!cells.contains(cell) && cell->isVisible())
            cell->hide();
    }
}

// Sets the same details as for a tile but neither size nor place, as the cell is then handed to
// the floating window. Position is the index in the indication: if sites[1] has no cell, sites[2]
// comes first in the floating list but is still passed as 2.
void CLayoutPeopleSettingDlg::prepareFloatingCell(CLayoutCellDlg *cell, const ZVSite &site, int position)
{
    cell->setDeviceId(site.device_id);
    cell->setSiteName(siteName(site));
    cell->setIsMuted(site.mic_muted || site.remote_muted);
    cell->setBorderColor(position == m_speakerIndex ? m_strSpeakerBorderColor : m_strNoBorderColor);
}

// The first site fills the area and the following ones float above it with the local video. Unlike
// the other two drawing methods, this one leaves a pinned video as it is.
void CLayoutPeopleSettingDlg::drawLayout4NewSpeakerMode(const ZVLayoutIndication &indication)
{
    int n = sitesSize(indication);
    qInfo() << "sites_size:" << n;
    setLocalVideo2FloatingAndShow(floatingParent());
    // The limit is five sites here, one main and four floating. With seven sites n becomes 5, and
    // sites[5] and sites[6] are not drawn.
    if (n > kMaxFloatingRemoteCells + 1) {
        qCritical() << "floating remote video cells count exceed the max count, sitesLength:" << n
                    << ", FLOATING_REMOTE_VIDEL_CELLS_MAX_COUNT:" << kMaxFloatingRemoteCells;
        n = kMaxFloatingRemoteCells + 1;
    }
    QVector<CLayoutCellDlg *> cells;
    const ZVSite &main = indication.sites[0];
    qInfo() << "main cell, name:" << QString::fromUtf8(siteName(main)) << ", window:" << main.window
            << ", cell:" << m_mapVideoHandle2Cell.value(main.window, nullptr);
    setStatusAndPos4TiledLayoutCell(indication, 0, QRect(0, 0, m_area.width, m_area.height), cells);
    QVector<CLayoutCellDlg *> floating;
    for (int i = 1; i < n; ++i) {
        CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(indication.sites[i].window, nullptr);
        if (!cell)
            continue;
        prepareFloatingCell(cell, indication.sites[i], i);
        floating.append(cell);
    }
    // The floating window needs its new list before hideUnusedCells runs, since that asks it which
    // cells to spare.
    m_pFloatingCellsDlg->setRemoteVideoCells(floating);
    hideUnusedCells(cells);
}

// Draws the modes in which people only float: over the content, over the whiteboard, or with no
// tile at all. In the local and audio modes cells stays empty, so every people cell that does not
// float is hidden, and so are the content and whiteboard cells.
void CLayoutPeopleSettingDlg::drawFloatingPeopleLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication)
{
    qInfo() << "sites_size:" << indication.sites_size;
    if (m_bHasPinnedVideo)
        setHasPinnedVideo(false, nullptr);
    QVector<CLayoutCellDlg *> cells;
    const QRect whole(0, 0, m_area.width, m_area.height);
    if (mode == enums::REMOTE_CONTENT_ONLY_MODE) {
        setLocalVideo2FloatingAndShow(floatingParent());
        putCell(m_pRemoteContentCell, whole, false, cells);
    } else if (mode == enums::REMOTE_WHITEBOARD_ONLY_MODE) {
        setLocalVideo2FloatingAndShow(floatingParent());
        putCell(m_pRemoteWhiteBoardCell, whole, false, cells);
        showWhiteBoardOverCell();
    } else if (mode == enums::LOCAL_CONTENT_MODE || mode == enums::LOCAL_WHITEBOARD_MODE) {
        // The null parent hides this window and lets the floating one stand on the desktop by
        // itself.
        setLocalVideo2FloatingAndShow(nullptr);
    } else if (mode == enums::AUDIO_ONLY_MODE) {
        // hideUnusedCells does not touch the local video cell, so it is released from the floating
        // window and hidden explicitly.
        m_pFloatingCellsDlg->clearLocalVideoCell();
        m_pFloatingCellsDlg->hide();
        m_pLocalVideoCell->hide();
    }
    int n = sitesSize(indication);
    if (n > kMaxFloatingRemoteCells) {
        qCritical() << "floating remote video cells count exceed the max count, sitesLength:" << n
                    << ", FLOATING_REMOTE_VIDEL_CELLS_MAX_COUNT:" << kMaxFloatingRemoteCells;
        n = kMaxFloatingRemoteCells;
    }
    QVector<CLayoutCellDlg *> floating;
    for (int i = 0; i < n; ++i) {
        const ZVSite &site = indication.sites[i];
        // The local picture is shown through m_pLocalVideoCell, so its entry among the sites must
        // not become a remote cell as well.
        if (site.is_local) {
            qInfo() << "local window in sites, name:" << QString::fromUtf8(siteName(site)) << ",window:" << site.window;
            continue;
        }
        CLayoutCellDlg *cell = m_mapVideoHandle2Cell.value(site.window, nullptr);
        if (!cell)
            continue;
        prepareFloatingCell(cell, site, i);
        floating.append(cell);
    }
    m_pFloatingCellsDlg->setRemoteVideoCells(floating);
    hideUnusedCells(cells);
}

// Works in three steps: show or hide this window to suit the parent, change the floating window's
// owner if needed, then decide whether the floating window is shown. The last step reads
// isVisible(), so it depends on the first.
void CLayoutPeopleSettingDlg::setLocalVideo2FloatingAndShow(QWidget *pFloatingParent)
{
    qInfo() << "pFloatingParent:" << pFloatingParent;
    QWidget *window = parentWidget();
    if (pFloatingParent) {
        // This window is brought back only when the meeting window is on screen and not minimized.
        // Otherwise it stays hidden, and the last branch below then hides the floating window too.
        if (isHidden() && window && window->isVisible() && !window->isMinimized())
            show();
    } else if (isVisible()) {
        hide();
    }
    if (m_pFloatingCellsDlg->parentWidget() != pFloatingParent) {
        if (pFloatingParent) {
            qInfo() << "set m_pFloatingCellsDlg Non Top Window";
            // The two directions use opposite orders. Here the window leaves its top state first,
            // so windowFlags() on the next line already reflects that; in the other branch it
            // loses its owner first and then becomes a top window.
            m_pFloatingCellsDlg->setNonTopWindow();
            parentWindow(m_pFloatingCellsDlg, pFloatingParent, m_pFloatingCellsDlg->windowFlags() | Qt::SplashScreen);
        } else {
            qInfo() << "set m_pFloatingCellsDlg Top Window";
            parentWindow(m_pFloatingCellsDlg, nullptr, m_pFloatingCellsDlg->windowFlags());
            m_pFloatingCellsDlg->setTopWindow();
        }
    }
    m_pFloatingCellsDlg->setLocalVideoCell(m_pLocalVideoCell);
    CCallController *call = CCallController::instance();
    const int kind = call->getCallType();
    const int status = call->getCallStatus();
    // The first matching branch wins, and every reason to hide comes before the one that shows.
    // The hide flag, for instance, keeps the window hidden even when this window is visible or
    // there is no parent.
    if ((kind == 1 || kind == 2) && status != enums::Connected) {
        qInfo() << "hide m_pFloatingCellsDlg for call not connected and call type:" << kind;
        m_pFloatingCellsDlg->hide();
    } else if (window && !window->isVisible() && status != enums::Connected) {
        qInfo() << "Do not show m_pFloatingCellsDlg for parent minimized";
        m_pFloatingCellsDlg->hide();
    } else if (kind == 7 && call->getConfRole() == 1) {
        qInfo() << "Do not show m_pFloatingDlg for webinar attendee";
        m_pFloatingCellsDlg->hide();
    } else if (m_pFloatingCellsDlg->getHideFlag()) {
        qInfo() << "not show m_pFloatingCellsDlg for hide";
        m_pFloatingCellsDlg->hide();
    } else if (!pFloatingParent || isVisible()) {
        qInfo() << "show m_pFloatingCellsDlg";
        m_pFloatingCellsDlg->show();
    } else {
        qInfo() << "Do not show m_pFloatingDlg for parent hide";
        m_pFloatingCellsDlg->hide();
    }
    // Done once: the flag is cleared on first use, so later redraws do not move the floating
    // window back to its initial position.
    if (m_bNeedInitFloatingPos) {
        m_bNeedInitFloatingPos = false;
        initFloatingDlgPos();
    }
    // The raise waits half a second, so it comes after the restacking done by the current redraw.
    // The window is the timer's context object, which cancels the call if it is destroyed first.
    if (CUiEnvironment::isLinuxDesktopKind())
        QTimer::singleShot(500, m_pFloatingCellsDlg, &CLayoutFloatingCellsDlg::raiseWin);
}

} // namespace views
} // namespace zv_app
