// The self-rendered manager's bars: the title, warning, tool and status bars, windows of their own laid over the
// video area and placed in screen coordinates, when they show and hide themselves with the mouse, and the page
// controls that come and go with them.
#include "views/meeting/clayoutmanagedlg.h"

#include "helpers/cpalette.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/meeting/clayoutbarautohide.h"
#include "views/meeting/clayoutstatusdlg.h"
#include "views/meeting/clayouttitlebardlg.h"
#include "views/meeting/clayouttoolbardlg.h"
#include "views/meeting/clayoutwarningdlg.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using zv::engine::ZVPageInfo;
using zv_app::helpers::CPalette;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
constexpr int kPageMargin = 20;
constexpr int kManagerPageButtonSize = 40;
constexpr int kPageInfoP2pCall = 1;
constexpr int kPageInfoHotLineCall = 2;
} // namespace

// ---- Bars ----

QVector<QWidget *> CLayoutManageDlg::barWindows() const
{
    return {m_pTitlebarDlg, m_pWarningDlg, m_pToolbarDlg};
}

QPoint CLayoutManageDlg::videoAreaOrigin() const
{
    // The meeting window puts the manager on the video area before it reports a move or a resize, and the
    // manager's own geometry changes at once, while what the window system reports back may come later.
    return isWindow() ? geometry().topLeft() : mapToGlobal(QPoint(0, 0));
}

void CLayoutManageDlg::placeBars()
{
    // In screen coordinates. Hidden bars are placed too, so that one that shows by itself (the tool bar when a
    // web window closes) comes up where it belongs.
    const QPoint origin = videoAreaOrigin();
    const int w = width();
    m_pTitlebarDlg->setFixedWidth(w);
    m_pTitlebarDlg->move(origin);
    const int titleHeight = m_pTitlebarDlg->isVisible() ? m_pTitlebarDlg->height() : 0;
    // The warning starts at the meeting window's own left edge, under the title bar when that shows.
    const int windowLeft = origin.x() - m_iBorder;
    m_pWarningDlg->setFixedWidth(w);
    m_pWarningDlg->move(windowLeft, origin.y() + titleHeight);
    m_pToolbarDlg->setFixedWidth(w);
    m_pToolbarDlg->move(origin.x(), origin.y() + height() - m_pToolbarDlg->height());
    // The status strip keeps clear of the warning, whose text it would otherwise cover.
    const int warningHeight = m_pWarningDlg->isVisible() ? m_pWarningDlg->height() : 0;
    const QPoint status(static_cast<int>(24 * m_dScale), titleHeight + warningHeight + static_cast<int>(8 * m_dScale));
    m_pStatusDlg->move(origin + status);
}

void CLayoutManageDlg::showToolbarAndTitlebar()
{
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show toolbar for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    const int status = callStatus();
    if (!m_pToolbarDlg->isReadyToShow() && status == enums::Connected) {
        qInfo() << "Can not show toolbar(first time) when subcontrols not set visible";
        return;
    }
    if (status != enums::Connected && status != enums::P2pConnecting) {
        qInfo() << "Can not show toolbar for callStatus:" << status;
        return;
    }
    m_pTitlebarDlg->show();
    m_pTitlebarDlg->raise();
    if (status == enums::Connected) {
        m_pToolbarDlg->show();
        m_pToolbarDlg->raiseAll();
    }
    m_pWarningDlg->showIfNeeded();
    m_pWarningDlg->raise();
    placeBars();
    updateStatusBarDlgVisible();
    m_pBarAutoHide->restart();
}

void CLayoutManageDlg::slotTimerHideToolbarAndTitlebar()
{
    if (!CLayoutBarAutoHide::isAutoHideEnabled())
        return;
    // A bar under the cursor stays while the call goes on; the countdown tries again later.
    if (isRouting() && m_pBarAutoHide->isCursorOverBars())
        return;
    m_pBarAutoHide->stop();
    m_pToolbarDlg->hideWin();
    m_pTitlebarDlg->hide();
    m_pWgtPreviousPage->hide();
    m_pWgtNextPage->hide();
    m_pWgtPageInfoDisplay->hide();
    placeBars();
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
    const bool show = m_pStatusDlg->hasContent() && isVisible() && isRouting();
    m_pStatusDlg->setVisible(show);
    if (show) {
        placeBars();
        m_pStatusDlg->raise();
    }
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
        m_pWarningDlg->raise();
    }
    placeBars();
}

// ---- Pages ----

void CLayoutManageDlg::slotOnPageInfo(ZVPageInfo info)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotOnPageInfo, current_page:" << info.current_page
            << ", pages_number:" << info.pages_number;
    m_pageInfo = info;
    const int callType = CCallController::instance()->getCallType();
    if (callType == kPageInfoP2pCall || callType == kPageInfoHotLineCall || info.pages_number < 2) {
        qInfo() << "do not show page info for p2p calling or queue";
        if (m_pWgtPageInfoDisplay->isVisible())
            hidePageCtrls();
        return;
    }
    m_pLblPageInfoDisplay->setText(QStringLiteral("%1/%2").arg(info.current_page).arg(info.pages_number));
    if (CLayoutPlacement::isPagedMode(m_layoutMode))
        showPageCtrls(true);
    if (!m_pToolbarDlg->isVisible()) {
        for (QWidget *button : pageButtonWindows())
            button->hide();
    }
}

void CLayoutManageDlg::slotNextPageClicked()
{
    activateWindow();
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
    activateWindow();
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
        if (m_pWgtPageInfoDisplay->isVisible())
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
    for (QWidget *button : pageButtonWindows())
        button->hide();
    m_pWgtPageInfoDisplay->hide();
}

QVector<QWidget *> CLayoutManageDlg::pageButtonWindows() const
{
    return {m_pWgtPreviousPage, m_pWgtNextPage, m_pWgtPreviousRightPage, m_pWgtNextRightPage};
}

void CLayoutManageDlg::selectPageCtrls()
{
    QWidget *previous = nullptr;
    QWidget *next = nullptr;
    if (CLayoutPlacement::isRightColumnMode(m_layoutMode)) {
        m_pWgtPreviousPage->hide();
        m_pWgtNextPage->hide();
        previous = m_pWgtPreviousRightPage;
        next = m_pWgtNextRightPage;
    } else if (CLayoutPlacement::isPagedMode(m_layoutMode)) {
        m_pWgtPreviousRightPage->hide();
        m_pWgtNextRightPage->hide();
        previous = m_pWgtPreviousPage;
        next = m_pWgtNextPage;
    } else {
        return;
    }
    const bool allowed = !m_bLayoutChangeDisabled;
    previous->setVisible(allowed && m_pageInfo.current_page > 1);
    next->setVisible(allowed && m_pageInfo.current_page < m_pageInfo.pages_number);
    previous->raise();
    next->raise();
}

void CLayoutManageDlg::updatePageCtrlsPos()
{
    // Windows of their own, placed in screen coordinates over the canvas. The left and right buttons keep the same
    // distance from the video area's edges.
    const QPoint origin = videoAreaOrigin();
    const int parentX = origin.x();
    const int parentY = origin.y() - m_iTopOffset;
    const int w = width(), h = height();
    const int toolbarHeight = m_pToolbarDlg->height();
    const int toolbarY = m_pToolbarDlg->isVisible() ? m_pToolbarDlg->geometry().y() : origin.y() + h;
    const int buttonHeight = m_pWgtPreviousPage->height();
    int rowY = 0;
    int columnX = 0;
    switch (m_layoutMode) {
    case enums::GALLERY_MODE:
    case enums::TRADITIONAL_SPEAKER_MODE:
        rowY = parentY + m_iTopOffset + (h - buttonHeight) / 2;
        break;
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        // The people strip lies below the content on the canvas, which every renderer centres in the manager; the
        // row never reaches under the tool bar.
        rowY = parentY + m_iTopOffset + m_iLayoutRelativeY + m_iContentHeightOfPreferredContent +
               (m_iPeopleHeightOfPreferredContent - toolbarHeight - buttonHeight) / 2;
        if (toolbarY < rowY + buttonHeight)
            rowY = toolbarY - buttonHeight - kPageMargin;
        break;
    case enums::REMOTE_SELECT_CONTENT_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        columnX = parentX + m_iContentWidthOfPreferredContent +
                  (m_iPeopleWidthOfPreferredContent - m_pWgtPreviousRightPage->width()) / 2 + m_iLayoutRelativeX;
        break;
    default:
        break;
    }
    m_pWgtPreviousPage->move(parentX + kPageMargin, rowY);
    m_pWgtNextPage->move(parentX + w - m_pWgtNextPage->width() - kPageMargin, rowY);
    const int titleHeight = m_pTitlebarDlg->isVisible() ? m_pTitlebarDlg->height() : 0;
    m_pWgtPreviousRightPage->move(columnX, m_iTopOffset + titleHeight + parentY + kPageMargin);
    m_pWgtNextRightPage->move(columnX,
                              h + parentY + m_iTopOffset - toolbarHeight - m_pWgtNextRightPage->height() - kPageMargin);
    m_pWgtPageInfoDisplay->move(parentX + (w - m_pWgtPageInfoDisplay->width()) / 2,
                                toolbarY - m_pWgtPageInfoDisplay->height() - 5);
}

void CLayoutManageDlg::scalePageCtrls()
{
    const int button = static_cast<int>(kManagerPageButtonSize * m_dScale);
    for (QWidget *w : pageButtonWindows())
        w->setFixedSize(button, button);
    for (QPushButton *b : {m_pBtnPreviousPage, m_pBtnNextPage, m_pBtnPreviousRightPage, m_pBtnNextRightPage})
        b->setFixedSize(button, button);
    const QString style =
        CPalette::apply(QStringLiteral("QPushButton{color:@white; background:rgba(0,0,0,140); border:none;"
                                       " border-radius:%1px; font-size:%2px;}"
                                       "QPushButton:hover{background:rgba(47,124,246,200);}"))
            .arg(button / 2)
            .arg(static_cast<int>(26 * m_dScale));
    for (QWidget *w : pageButtonWindows())
        w->setStyleSheet(style);
    m_pLblPageInfoDisplay->setStyleSheet(CPalette::apply(QStringLiteral("color:@white; background:rgba(0,0,0,140);"
                                                                        " border-radius:4px; font-size:13px;")));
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
