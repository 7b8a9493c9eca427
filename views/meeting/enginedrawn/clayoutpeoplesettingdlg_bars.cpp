// The engine-drawn layout manager's placement over the meeting window, its scale, the statistics window and
// the tool and title bars that show while the pointer moves.
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"

#include "views/base/cownedwindowstacking.h"
#include "views/cards/callp2pwidget.h"
#include "views/cards/callwaitingroomwidget.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg_p.h"
#include "views/meeting/layouts/cfloatingwindowplacement.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cpromptwidget.h"
#include "views/base/alertdlg.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cchangenamewidget.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cpopupbutton.h"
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

namespace zv_app {
namespace views {

using namespace layoutpeoplesettingdlg_detail;

void CLayoutPeopleSettingDlg::updateLayoutAbsolutePos()
{
    // Where the manager really is on the screen: the meeting window may frame it differently in full screen.
    const QPoint origin = mapToGlobal(QPoint(m_area.relativeX, m_area.relativeY));
    m_iLayoutAbsoluteX = origin.x();
    m_iLayoutAbsoluteY = origin.y();
}

void CLayoutPeopleSettingDlg::onParentPositionChanged(int x, int y)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::onParentPositionChanged, x:" << x << ", y:" << y;
    m_iParentX = x;
    m_iParentY = y;
    updateLayoutAbsolutePos();
    repositionChildWindows();
    updateBarsPos();
    hideBarsAfterPlacement();
}

void CLayoutPeopleSettingDlg::hideBarsAfterPlacement()
{
    // The meeting window's first placement moves and resizes it just after its bars were shown, and the call's
    // connection shows them again in the same turn. A bar mapped, withdrawn and mapped again within a few
    // milliseconds may be left unmanaged by the window manager (its second map finds it already mapped, then the
    // withdrawal is handled): shown for the program, nowhere on the screen, Hang Up with it. So the hide waits for
    // the event loop, and a show in the meantime keeps the bars.
    if (m_bBarsHidePending)
        return;
    m_bBarsHidePending = true;
    QTimer::singleShot(0, this, [this]() {
        if (!m_bBarsHidePending)
            return;
        m_bBarsHidePending = false;
        slotOnTimerHideToolbarAndTitlebar();
    });
}

void CLayoutPeopleSettingDlg::onParentResized(const QRect &rectParentGeometry, bool fullScreen)
{
    qInfo() << "rectParentGeometry:" << rectParentGeometry << ", this size:" << width() << height()
            << ", m_iParentTitleBarHeight:" << m_iParentTitleBarHeight;
    const int border = fullScreen ? 0 : 2;
    setFixedSize(qMax(1, rectParentGeometry.width() - (m_iRightPageWidth + 2 * border)),
                 qMax(1, rectParentGeometry.height() - m_iParentTitleBarHeight - border));
    qInfo() << "setFixedSize done, this size:" << size();
    hideBarsAfterPlacement();
}

void CLayoutPeopleSettingDlg::onParentMinimized()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::onParentMinimized";
    m_pFloatingCellsDlg->hide();
}

void CLayoutPeopleSettingDlg::repositionChildWindows()
{
    for (CLayoutCellDlg *cell : qAsConst(m_vPeopleCells)) {
        if (cell->isVisible() && cell->parentWidget() == this)
            cell->moveWithOffset(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY);
    }
    for (CLayoutCellDlg *cell : {m_pRemoteContentCell, m_pRemoteWhiteBoardCell, m_pLocalVideoCell}) {
        if (cell->isVisible() && cell->parentWidget() == this)
            cell->moveWithOffset(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY);
    }
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_pLayoutCoverDlg->move(topLeft);
    for (QWidget *card : {static_cast<QWidget *>(m_pCallP2pWiget), static_cast<QWidget *>(m_pCallWaitingRoomWidget)}) {
        if (card->isVisible())
            card->move(topLeft);
    }
    // The banner, the prompt and the chat strip go with the meeting window.
    if (m_pMessageOverlay)
        m_pMessageOverlay->updatePosition();
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_pLayoutCoverDlg)
        m_pPromptWidget->updatePosition();
    if (m_pChatHotGroup)
        m_pChatHotGroup->updatePosition(this);
    if (m_pToolbarDlg->isVisible())
        updateBarsPos();
    if (m_pStatusDlg->isVisible())
        updateStatusBarDlgPos();
}

void CLayoutPeopleSettingDlg::updateBarsPos()
{
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    if (m_pToolbarDlg->isVisible()) {
        m_pToolbarDlg->setFixedWidth(width());
        m_pToolbarDlg->move(topLeft.x(), topLeft.y() + height() - m_pToolbarDlg->height());
    }
    if (m_pTitlebarDlg->isVisible()) {
        m_pTitlebarDlg->setFixedWidth(width());
        m_pTitlebarDlg->move(topLeft);
    }
}

void CLayoutPeopleSettingDlg::updateBarsPos4SpecificToolbar()
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app && app->getSpecificToolbar4Tarn())
        updateBarsPos();
}

void CLayoutPeopleSettingDlg::updateStatusBarDlgPos()
{
    const double s = getScaleFactor() > 0 ? getScaleFactor() : 1.0;
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_pStatusDlg->move(static_cast<int>(topLeft.x() + 32 * s),
                       static_cast<int>((m_pTitlebarDlg->isVisible() ? 48 : 8) * s + topLeft.y()));
}

void CLayoutPeopleSettingDlg::updateStatusBarDlgVisible()
{
    const bool hasContent = m_pStatusDlg->hasContent();
    qInfo() << "bHasContent:" << hasContent;
    if (hasContent && isVisible()) {
        m_pStatusDlg->show();
        m_pStatusDlg->raise();
        updateStatusBarDlgPos();
    } else {
        m_pStatusDlg->hide();
    }
}

void CLayoutPeopleSettingDlg::onSizeChanged()
{
    qInfo() << "size:" << width() << height();
    m_pLayoutCoverDlg->setFixedSize(size());
    m_pLayoutCoverDlg->move(mapToGlobal(QPoint(0, 0)));
    if (isRouting())
        redrawLayout(m_layoutMode, m_layoutIndication);
    if (m_pPromptWidget && m_pPromptWidget->parentWidget() == m_pLayoutCoverDlg)
        m_pPromptWidget->updatePosition();
    for (QWidget *card : {static_cast<QWidget *>(m_pCallP2pWiget), static_cast<QWidget *>(m_pCallWaitingRoomWidget)}) {
        if (card->isVisible())
            card->setFixedSize(size());
    }
    if (m_pToolbarDlg->isVisible())
        updateBarsPos();
    if (m_pChatHotGroup)
        m_pChatHotGroup->updatePosition(this);
}

// ---- Chat strip ----

void CLayoutPeopleSettingDlg::slotChatHotVisible(bool visible)
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::slotChatHotVisible, visible:" << visible;
    if (!visible) {
        releaseChatHot();
        return;
    }
    if (!m_pChatHotGroup) {
        // Over the video with the tool bar, which stands on the cover of the engine's cells.
        QWidget *owner = m_pToolbarDlg->parentWidget() ? m_pToolbarDlg->parentWidget() : m_pToolbarDlg;
        m_pChatHotGroup = new CChatHotGroup(owner);
        m_pChatHotGroup->connectChat();
    }
    showChatHot();
}

void CLayoutPeopleSettingDlg::showChatHot()
{
    if (!m_pChatHotGroup)
        return;
    if (isRouting() && isVisible()) {
        // Showing the strip runs the events waiting, among them possibly the chat's word that it is gone.
        m_pChatHotGroup->setScale(m_dScaleFactor);
        m_pChatHotGroup->updatePosition(this);
        m_pChatHotGroup->toShow(false);
    } else {
        m_pChatHotGroup->toHide();
    }
}

void CLayoutPeopleSettingDlg::releaseChatHot()
{
    if (!m_pChatHotGroup)
        return;
    // Possibly while its strip is being shown: the strip goes once that show has returned.
    CChatHotGroup *group = m_pChatHotGroup;
    m_pChatHotGroup = nullptr;
    group->toHide();
    group->deleteLater();
}

void CLayoutPeopleSettingDlg::initFloatingDlgPos()
{
    CFloatingWindowPlacement::place(this, m_pFloatingCellsDlg);
}

void CLayoutPeopleSettingDlg::setScaleFactor(double scale)
{
    const double s = scale > 0 ? scale : 1.0;
    m_dScaleFactor = s;
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(kPeopleSettingStyleSheet));
    for (QWidget *w : {m_pWgtPreviousPage, m_pWgtNextPage, m_pWgtPageInfoDisplay})
        w->setStyleSheet(styleSheet());
    m_pLayoutCoverDlg->setScaleFactor(s);
    m_pToolbarDlg->setScale(s);
    m_pTitlebarDlg->setScale(s);
    m_pStatusDlg->setScale(s);
    m_pCallP2pWiget->updateQss(s);
    m_pCallWaitingRoomWidget->updateQss(s);
    m_pWgtPageInfoDisplay->setFixedSize(static_cast<int>(80 * s), static_cast<int>(30 * s));
    const int side = static_cast<int>(s * kPeopleSettingPageButtonSize);
    for (QWidget *w : {m_pWgtPreviousPage, static_cast<QWidget *>(m_pBtnPreviousPage), m_pWgtNextPage,
                       static_cast<QWidget *>(m_pBtnNextPage)})
        w->setFixedSize(side, side);
    if (m_pChatHotGroup) {
        m_pChatHotGroup->setScale(s);
        m_pChatHotGroup->updatePosition(this);
    }
}

void CLayoutPeopleSettingDlg::showMediaStatisticsDlg()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::showMediaStatisticsDlg";
    if (!m_pMediaStatisticsDlg) {
        m_pMediaStatisticsDlg = new CMediaStatisticsDlg(nullptr);
        // A window of its own above the meeting, deleted with the manager unless it closed itself before.
        m_pMediaStatisticsDlg->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    }
    m_pMediaStatisticsDlg->show();
    m_pMediaStatisticsDlg->raise();
    m_pMediaStatisticsDlg->centerWindowOnScreen(this);
}

void CLayoutPeopleSettingDlg::closeMediaStatisticsDlg()
{
    if (!m_pMediaStatisticsDlg)
        return;
    // On the Linux desktops the window deletes itself when closed; on Windows it is kept for the next opening.
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows)
        m_pMediaStatisticsDlg->hide();
    else
        m_pMediaStatisticsDlg->close();
}

void CLayoutPeopleSettingDlg::requestHangUp()
{
    qInfo() << "zv_app::views::CLayoutPeopleSettingDlg::requestHangUp";
    // Leaving is confirmed as from the tool bar's own button: a host may end the meeting for everyone instead.
    m_pToolbarDlg->slotOnBtnHangupClicked();
}

// ---- Bars ----

void CLayoutPeopleSettingDlg::showToolbarAndTitlebar()
{
    m_bBarsHidePending = false;
    if (!isVisible() || isMinimized()) {
        qInfo() << "Can not show toolbar for isVisible:" << isVisible() << ", isMinimized:" << isMinimized();
        return;
    }
    const int status = callStatus();
    if (status != enums::Connected && status != enums::OnHold && status != enums::P2pConnecting) {
        qInfo() << "Can not show toolbar for callStatus:" << status;
        return;
    }
    // Under a window manager, bars that already show stay above the video (they are its owned windows): raising
    // them again on every pointer move restacks the windows under the pointer, which moves again.
    const bool raise = m_pTitlebarDlg->isHidden() || (status == enums::Connected && m_pToolbarDlg->isHidden()) ||
                       !COwnedWindowStacking::windowManagerRuns();
    if (m_pTitlebarDlg->isHidden()) {
        m_pTitlebarDlg->show();
        m_pTitlebarDlg->raise();
    }
    if (status == enums::Connected && m_pToolbarDlg->isHidden()) {
        qInfo() << "show toolbar, m_pToolbarDlg->parent:" << m_pToolbarDlg->parentWidget();
        m_pToolbarDlg->show();
        m_pToolbarDlg->raiseAll();
        if (m_pStatusDlg->isVisible())
            m_pStatusDlg->raise();
    }
    updateBarsPos();
    if (raise && CUiEnvironment::isLinuxDesktopKind()) {
        QTimer::singleShot(50, this, [this]() {
            if (m_pToolbarDlg->isVisible())
                m_pToolbarDlg->raise();
            if (m_pTitlebarDlg->isVisible())
                m_pTitlebarDlg->raise();
        });
    }
    m_pBarAutoHide->restart();
}

void CLayoutPeopleSettingDlg::slotShowToolbarAndTitlebar()
{
    showToolbarAndTitlebar();
}

void CLayoutPeopleSettingDlg::slotOnTimerHideToolbarAndTitlebar()
{
    if (!CLayoutBarAutoHide::isAutoHideEnabled())
        return;
    // A bar under the cursor stays (the countdown runs on); the title bar alone hides the same way.
    if (m_pBarAutoHide->isCursorOverBars())
        return;
    m_pBarAutoHide->stop();
    if (m_pToolbarDlg->isVisible()) {
        m_pToolbarDlg->hideWin();
        hidePageInfoCtrls();
    }
    m_pTitlebarDlg->hide();
}

void CLayoutPeopleSettingDlg::slotOnCellCoverMouseMove(QMouseEvent *event)
{
    if (m_layoutMode == enums::LOCAL_CONTENT_MODE || m_layoutMode == enums::LOCAL_WHITEBOARD_MODE || !event)
        return;
    if (!m_pBarAutoHide->mouseMoved(event->globalPos()))
        return;
    showToolbarAndTitlebar();
    if (m_pageInfo.pages_number > 1)
        showPageInfoCtrls();
}

CChatHotGroup *CLayoutPeopleSettingDlg::chatHotGroup() const
{
    return m_pChatHotGroup;
}

} // namespace views
} // namespace zv_app
