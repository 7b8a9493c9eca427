// The self-rendered manager's bars: the title, warning, tool and status bars, windows of their own laid over the
// video area and placed in screen coordinates, when they show and hide themselves with the mouse, and the page
// controls that come and go with them.
#include "views/meeting/clayoutmanagedlg.h"
#include "views/meeting/clayoutmanagedlg_desktop_p.h"

#include "models/engine/czvsdkmanager.h"
#include "views/controls/caudiomodewidget.h"
#include "views/meeting/clayoutbarautohide.h"
#include "views/meeting/clayoutstatusdlg.h"
#include "views/meeting/clayouttitlebardlg.h"
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/clayoutwarningdlg.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using zv::engine::ZVPageInfo;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

namespace {
constexpr int kPageMargin = 20;
} // namespace

// ---- Bars ----

QVector<QWidget *> CLayoutManageDlg::barWindows() const
{
    return {m_pTitlebarDlg, m_pWarningDlg, m_pToolbarDlg};
}

QPoint CLayoutManageDlg::videoAreaOrigin() const
{
    // Taken from what the meeting window reported, not from the manager's own geometry: the bars are placed in the
    // same pass that moves the manager, before the window system has applied the move.
    return QPoint(m_iParentX + m_iBorder, m_iParentY + m_iTopOffset);
}

void CLayoutManageDlg::placeToolbarAndTitlebar()
{
    // Hidden bars are placed too, so that one that shows by itself (the tool bar when a web window closes) comes
    // up where it belongs.
    const QPoint origin = videoAreaOrigin();
    const int w = width();
    m_pToolbarDlg->setFixedWidth(w);
    m_pToolbarDlg->move(origin.x(), origin.y() + height() - m_pToolbarDlg->height());
    m_pTitlebarDlg->setFixedWidth(w);
    m_pTitlebarDlg->move(origin);
}

void CLayoutManageDlg::placeWarningDlg()
{
    // At the meeting window's own left edge (no border), directly under the title bar when that shows.
    const int titleHeight = m_pTitlebarDlg->isVisible() ? m_pTitlebarDlg->height() : 0;
    m_pWarningDlg->setFixedWidth(width());
    m_pWarningDlg->move(m_iParentX, m_iParentY + m_iTopOffset + titleHeight);
    // The status strip sits below the warning while that shows.
    placeStatusBarDlg();
}

void CLayoutManageDlg::placeStatusBarDlg()
{
    const bool titleShown = m_pTitlebarDlg->isVisible();
    const int x = static_cast<int>(m_iParentX + 24 * m_dScale);
    int y = static_cast<int>((titleShown ? 48 : 8) * m_dScale + m_iParentY + m_iTopOffset);
    // The warning is as tall as the title bar and lies right under it: at 48 the strip would cover its text.
    if (m_pWarningDlg->isVisible())
        y += m_pWarningDlg->height();
    m_pStatusDlg->move(x, y);
}

void CLayoutManageDlg::placeAudioModeWidget()
{
    if (!m_pAudioModeWidget || !m_pAudioModeWidget->isVisible())
        return;
    m_pAudioModeWidget->setFixedSize(size());
    m_pAudioModeWidget->move(videoAreaOrigin());
}

void CLayoutManageDlg::showToolbarAndTitlebar()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show toolbar for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    const int status = callStatus();
    // The tool bar is ready only once the call reached Connected with the host's information; a person-to-person
    // call still ringing shows its title bar without it.
    if (!m_pToolbarDlg->isReadyToShow() && status == enums::Connected) {
        qInfo() << "Can not show toolbar(first time) when subcontrols not set visible";
        return;
    }
    if (status != enums::Connected && status != enums::P2pConnecting) {
        qInfo() << "Can not show toolbar for callStatus:" << status;
        return;
    }
    if (m_layoutIndication.warm_up_type == 1) {
        qInfo() << "Can not show toolbar for webinar warmup";
        return;
    }
    const bool uos = isUosDesktop();
    if (m_pTitlebarDlg->isHidden()) {
        m_pTitlebarDlg->show();
        if (!uos)
            m_pTitlebarDlg->raise();
    }
    if (m_pToolbarDlg->isHidden() && status == enums::Connected) {
        qInfo() << "show toolbar, m_pToolbarDlg->parent:" << m_pToolbarDlg->parent();
        m_pToolbarDlg->show();
        if (!uos)
            m_pToolbarDlg->raiseAll();
    }
    if (m_pStatusDlg->hasContent()) {
        m_pStatusDlg->show();
        if (!uos)
            m_pStatusDlg->raise();
    }
    placeToolbarAndTitlebar();
    placeWarningDlg();
    m_pBarAutoHide->restart();
    raiseFloatingDlgs();
}

void CLayoutManageDlg::showToolbarAndTitlebarDelayed()
{
    QTimer::singleShot(50, this, &CLayoutManageDlg::showToolbarAndTitlebar);
}

void CLayoutManageDlg::slotShowToolBar()
{
    showToolbarAndTitlebar();
    placeWarningDlg();
}

void CLayoutManageDlg::slotTimerHideToolbarAndTitlebar()
{
    if (!CLayoutBarAutoHide::isAutoHideEnabled())
        return;
    showTransparentWgt();
    // A bar under the cursor stays while the call goes on; the countdown tries again later. A call that ended
    // takes the bars down wherever the cursor is.
    const bool keepUnderCursor = isRouting();
    const int status = callStatus();
    const bool popupOpen = m_pToolbarDlg->hasVisiblePopup() && status != enums::FaceCheckIn;
    if (m_pToolbarDlg->isVisible() && popupOpen) {
        // The bars stay while a menu of the tool bar is open; the countdown tries again later.
        if (!m_pBarAutoHide->isActive())
            m_pBarAutoHide->restart();
        return;
    }
    if (m_pToolbarDlg->isVisible()) {
        if (keepUnderCursor && m_pBarAutoHide->isCursorOverBars())
            return;
        m_pBarAutoHide->stop();
        m_pToolbarDlg->hideWin();
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
        m_pWgtPageInfoDisplay->hide();
        m_pTitlebarDlg->hide();
        raiseFloatingChildren();
        raise();
        placeWarningDlg();
    }
    if (m_pTitlebarDlg->isVisible() && !m_pToolbarDlg->isVisible()) {
        if (keepUnderCursor && m_pBarAutoHide->isCursorOverBars())
            return;
        m_pBarAutoHide->stop();
        m_pTitlebarDlg->hide();
        m_pWgtPageInfoDisplay->hide();
        placeWarningDlg();
    }
}

// ---- Mouse ----

void CLayoutManageDlg::slotMousePress(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_pBarAutoHide->setMousePressed(true);
    if (m_pToolbarDlg->isVisible() || m_pTitlebarDlg->isVisible()) {
        slotTimerHideToolbarAndTitlebar();
    } else {
        showToolbarAndTitlebar();
        showPageCtrls(true);
    }
}

void CLayoutManageDlg::slotMouseMove(QMouseEvent *event)
{
    // Only a real gesture asks for the bars: a hand resting on the mouse, or a drag, does not keep them up.
    if (!event || !m_pBarAutoHide->mouseMoved(event->globalPos()))
        return;
    showToolbarAndTitlebar();
    showPageCtrls(true);
}

void CLayoutManageDlg::slotMouseRelease(QMouseEvent *event)
{
    Q_UNUSED(event);
    m_pBarAutoHide->setMousePressed(false);
}

// ---- Status and warning strips ----

void CLayoutManageDlg::updateStatusBarDlgVisible()
{
    const bool hasContent = m_pStatusDlg->hasContent();
    qInfo() << "bHasContent:" << hasContent;
    if (hasContent && isVisible() && isRouting()) {
        m_pStatusDlg->show();
        placeStatusBarDlg();
        m_pStatusDlg->raise();
    } else {
        m_pStatusDlg->hide();
    }
}

void CLayoutManageDlg::clearContentOfStatusBar()
{
    qInfo() << "zv_app::views::CLayoutManageDlg::clearContentOfStatusBar";
    m_pStatusDlg->setLiveOn(false);
    m_pStatusDlg->setRecording(false);
    m_pStatusDlg->setSpeakerName(QString());
    m_pStatusDlg->setCancelPinnedVideoVisible(false);
}

void CLayoutManageDlg::slotOnRecordingIndication(zv::engine::ZVRecordingInfo state)
{
    qInfo() << "state:" << state.state << ", live:" << state.live;
    if (state.state == 1) {
        m_pStatusDlg->setLiveOn(state.live);
        m_pStatusDlg->setRecording(!state.live);
    } else {
        m_pStatusDlg->setLiveOn(false);
        m_pStatusDlg->setRecording(false);
    }
    updateStatusBarDlgVisible();
}

void CLayoutManageDlg::slotOnIsRegisteredChanged(bool isRegistered)
{
    qInfo() << "isRegistered:" << isRegistered;
    m_pWarningDlg->setNeedShow(!isRegistered);
    if (isRegistered)
        m_pWarningDlg->hide();
    else
        showWarning();
}

void CLayoutManageDlg::showWarning()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show warning for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    if (!m_pWarningDlg->isVisible()) {
        m_pWarningDlg->showIfNeeded();
        if (!isUosDesktop())
            m_pWarningDlg->raise();
    }
    placeWarningDlg();
}

// ---- Pages ----

void CLayoutManageDlg::slotOnPageInfo(ZVPageInfo info)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnPageInfo, current_page:" << info.current_page
            << ", pages_number:" << info.pages_number;
    m_pageInfo = info;
    if (info.pages_number < 2) {
        qInfo() << "do not show page info for p2p calling or queue";
        hidePageCtrls();
        return;
    }
    m_pLblPageInfoDisplay->setText(QStringLiteral("%1/%2").arg(info.current_page).arg(info.pages_number));
    if (CLayoutPlacement::isPagedMode(m_layoutMode))
        showPageCtrls(true);
    if (!m_pToolbarDlg->isVisible()) {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
    }
}

void CLayoutManageDlg::slotNextPageClicked()
{
    if (m_pageInfo.current_page < m_pageInfo.pages_number) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page + 1);
    } else {
        qInfo() << "can not go to next page for current_page:" << m_pageInfo.current_page << ", pages_number"
                << m_pageInfo.pages_number;
    }
}

void CLayoutManageDlg::slotPreviousPageClicked()
{
    if (m_pageInfo.current_page > 1) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->setPage(m_pageInfo.current_page - 1);
    } else {
        qInfo() << "can not go to previous page for current_page:" << m_pageInfo.current_page;
    }
}

void CLayoutManageDlg::showPageCtrls(bool show)
{
    if (!show) {
        hidePageCtrls();
        return;
    }
    if (!isVisible() || isMinimized() || m_bLayoutChangeDisabled || !CLayoutPlacement::isPagedMode(m_layoutMode) ||
        m_pageInfo.pages_number < 2 || !m_pToolbarDlg->isVisible())
        return;
    selectPageCtrls();
    m_pWgtPageInfoDisplay->show();
    m_pWgtPageInfoDisplay->raise();
    updatePageCtrlsPos();
}

void CLayoutManageDlg::hidePageCtrls()
{
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
}

void CLayoutManageDlg::selectPageCtrls()
{
    const bool allowed = !m_bLayoutChangeDisabled;
    m_pWgtPreviousPage->setVisible(allowed && m_pageInfo.current_page > 1);
    m_pWgtNextPage->setVisible(allowed && m_pageInfo.current_page < m_pageInfo.pages_number);
    m_pWgtPreviousPage->raise();
    m_pWgtNextPage->raise();
}

void CLayoutManageDlg::updatePageCtrlsPos()
{
    // The page controls are children of the manager, so they are placed in its own coordinates.
    const int w = width(), h = height();
    int rowY = (h - m_pWgtPreviousPage->height()) / 2;
    if (m_layoutMode == enums::PREFERRED_CONTENT_MODE || m_layoutMode == enums::REMOTE_PREFERRED_WHITEBOARD_MODE)
        rowY = m_canvas.relativeY + m_canvas.contentHeight + (m_canvas.peopleHeight - m_pWgtPreviousPage->height()) / 2;
    m_pWgtPreviousPage->move(kPageMargin, rowY);
    m_pWgtNextPage->move(w - m_pWgtNextPage->width() - kPageMargin, rowY);
    // The tool bar is a window of its own along the bottom of the manager.
    const int toolTop = m_pToolbarDlg->isVisible() ? h - m_pToolbarDlg->height() : h;
    m_pWgtPageInfoDisplay->move((w - m_pWgtPageInfoDisplay->width()) / 2,
                                toolTop - m_pWgtPageInfoDisplay->height() - 5);
}

void CLayoutManageDlg::disableLayoutChanged(bool disabled)
{
    m_bLayoutChangeDisabled = disabled;
    if (disabled && m_bHasPinnedVideo)
        setHasPinnedVideo(false, -1);
    if (!m_pToolbarDlg->isVisible())
        return;
    if (!disabled) {
        if (CZVSdkManager *zv = CZVSdkManager::instance()) {
            ZVPageInfo info;
            if (zv->getPageInfo(info))
                m_pageInfo = info;
        }
        if (m_pageInfo.pages_number > 1) {
            showPageCtrls(true);
            return;
        }
    }
    hidePageCtrls();
}

} // namespace views
} // namespace zv_app
