// The self-rendered manager's bars: the title, warning, tool and status bars, windows of their own laid over the
// video area and placed in screen coordinates, when they show and hide themselves with the mouse, and the page
// controls that come and go with them.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_desktop_p.h"

#include "helpers/cpalette.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/cards/caudiomodewidget.h"
#include "views/base/cownedwindowstacking.h"
#include "views/meeting/layouts/clayoutbarautohide.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using zv::engine::ZVPageInfo;
using zv_app::helpers::CPalette;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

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
    // Under a window manager, bars that already show stay above the video (they are its owned windows): raising
    // them again on every pointer move restacks the windows under the pointer, which moves again. Without one,
    // the video's own raises cover them, and they are raised each time.
    const bool raise = m_pTitlebarDlg->isHidden() || (m_pToolbarDlg->isHidden() && status == enums::Connected) ||
                       !COwnedWindowStacking::windowManagerRuns();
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
    if (raise)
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
        qInfo() << "the bars stay for an open menu or tip of the tool bar:" << m_pToolbarDlg->visiblePopupName();
        if (!m_pBarAutoHide->isActive())
            m_pBarAutoHide->restart();
        return;
    }
    if (m_pToolbarDlg->isVisible()) {
        if (keepUnderCursor && m_pBarAutoHide->isCursorOverBars())
            return;
        m_pBarAutoHide->stop();
        m_pToolbarDlg->hideWin();
        hidePageCtrls();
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
        hidePageCtrls();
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
    if (!event)
        return;
    // Whether a button is held comes with each move: a press whose release went to another window (a box that
    // opened under the pointer, a double click that ended elsewhere) would otherwise keep every later move from
    // bringing the bars back, and with them Hang Up.
    m_pBarAutoHide->setMousePressed(event->buttons() != Qt::NoButton);
    // Only a real gesture asks for the bars: a hand resting on the mouse, or a drag, does not keep them up.
    if (!m_pBarAutoHide->mouseMoved(event->globalPos()))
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
