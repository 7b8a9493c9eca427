// The meeting window's states: minimised, maximised, restored and full screen, its size and the screen it is on.
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/clayoutbackgrounddlg_p.h"

#include "helpers/coperatingsystem.h"
#include "views/base/cwidgetutils.h"
#include "custom_controls/cconferencelabel.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cgeneralutils.h"
#include "models/arguments/cmeetingframeworkargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/callstatus.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/cards/cconferenceinfotext.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/ceventfilter.h"
#include "views/meeting/clayoutbasicmanagedlg.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"
#include "views/meeting/enginedrawn/clayoutpeoplesettingdlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "views/meeting/titlebar/ilayouttitlebar.h"

#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include "views/chat/cchatdlg.h"
#include <QTimer>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

using namespace layoutbackgrounddlg_detail;

// Called before the window is maximised or made full screen. A CChatDlg that is in the layout is
// sent out first; the second isChatMerged() test then catches a chat that is still merged, for
// example one that is not a CChatDlg, and pops it. Merging is switched off last, and
// slotOnWinRestore() or slotOnWinFullScreenExit() switches it on again.
void CLayoutBackgroundDlg::lockChatOut()
{
    auto *chat = qobject_cast<CChatDlg *>(m_pChatWindow.data());
    // The chat leaves through its own state, so that its merge button and the tool bar follow.
    if (isChatMerged() && chat && chat->isInLayout())
        chat->setOutLayout();
    if (isChatMerged())
        slotPopChatWindow();
    setChatMergeEnabled(false);
}

// The flag is kept even when there is no chat window; the button is touched only when the cast
// finds a CChatDlg, since qobject_cast gives null for a null pointer or another class.
void CLayoutBackgroundDlg::setChatMergeEnabled(bool enabled)
{
    m_bChatMergeEnabled = enabled;
    if (auto *chat = qobject_cast<CChatDlg *>(m_pChatWindow.data()))
        chat->setInlayoutButtonEnabled(enabled);
}

void CLayoutBackgroundDlg::slotOnWinMin()
{
    // The manager may be a window of its own, which minimising this one need not take down, so it
    // is hidden first. refreshWindowStateBtns() shows it again once the window is back.
    if (m_pLayoutManager) {
        QWidget *manager = m_pLayoutManager->managerWidget();
        qInfo() << "m_pLayoutManageDlg isVisible:" << manager->isVisible();
        if (manager->isVisible())
            manager->hide();
    }
    // Read before the change, because windowState() reports the minimised state afterwards.
    m_savedWindowState = windowState();
    showMinimized();
}

void CLayoutBackgroundDlg::slotOnWinMax()
{
    setOuterMargins(0);
    lockChatOut();
    m_savedWindowState = windowState();
    showMaximized();
    // The button is about to vanish under the cursor, so it is sent a leave event to drop its
    // hover look. The point (width, height) lies just outside it, as its own pixels end at width -
    // 1 and height - 1.
    views::CWidgetUtils::sendHoverLeaveEvent(m_pBtnMax, QPointF(m_pBtnMax->width(), m_pBtnMax->height()));
    m_pBtnMax->hide();
    m_pBtnRestore->show();
}

// Undoes slotOnWinMax(): the border margins return, the two buttons swap back and the chat may be
// merged again. The drag on a maximised window and onScreenChanged() come through here too.
void CLayoutBackgroundDlg::slotOnWinRestore()
{
    setOuterMargins(m_iBorderWidth);
    m_savedWindowState = windowState();
    showNormal();
    views::CWidgetUtils::sendHoverLeaveEvent(m_pBtnRestore, QPointF(m_pBtnRestore->width(), m_pBtnRestore->height()));
    m_pBtnMax->show();
    m_pBtnRestore->hide();
    setChatMergeEnabled(true);
}

void CLayoutBackgroundDlg::onMouseDragOnWinMaximized()
{
    slotOnWinRestore();
}

void CLayoutBackgroundDlg::slotOnWinFullScreen()
{
    // A refused request changes nothing, so the status is checked before anything moves.
    const int status = callStatus();
    if (status == enums::Idle || status == enums::Ended) {
        qWarning() << "Can not full screen for invalid call status:" << status;
        return;
    }
    lockChatOut();
    // Saved before showNormal() below; otherwise slotOnWinFullScreenExit() could not tell that the
    // window had been maximised and would leave it at normal size.
    m_savedWindowState = windowState();
    if (isMaximized()) {
        showNormal();
        m_pBtnMax->show();
        m_pBtnRestore->hide();
    } else {
        setOuterMargins(0);
    }
    // Set before showFullScreen(), because the resize that follows makes the manager compute its
    // height from this offset; with the title bar gone it has to start at the top.
    if (m_pLayoutManager)
        m_pLayoutManager->setOffsetTop(0);
    // A zero border also serves as the full-screen mark: resizeEvent() passes m_iBorderWidth == 0
    // to the manager as its fullScreen argument.
    m_iBorderWidth = 0;
    setOuterMargins(0);
    showFullScreen();
    for (QPushButton *button : {m_pBtnMin, m_pBtnMax, m_pBtnRestore}) {
        views::CWidgetUtils::sendHoverLeaveEvent(button, QPointF(button->width(), button->height()));
        button->hide();
    }
    m_pWgtTitleBar->hide();
}

void CLayoutBackgroundDlg::slotOnWinFullScreenExit()
{
    // The border and the top offset are put back before showNormal(), so that the resize it causes
    // already leaves room for the title bar and the frame.
    m_iBorderWidth = kBorderWidth;
    setOuterMargins(m_iBorderWidth);
    if (m_pLayoutManager)
        m_pLayoutManager->setOffsetTop(m_pWgtTitleBar->height());
    showNormal();
    m_pWgtTitleBar->show();
    if (m_savedWindowState == Qt::WindowMaximized) {
        qInfo() << "slotOnWinMax";
        slotOnWinMax();
    }
    m_pBtnMin->show();
    // When slotOnWinMax() has just run, it has overwritten m_savedWindowState with the normal
    // state, so isMaximized() is the test that keeps the maximise button hidden and the chat
    // locked out on that path.
    if (!isMaximized() && m_savedWindowState != Qt::WindowMaximized) {
        m_pBtnMax->show();
        m_pBtnRestore->hide();
        setChatMergeEnabled(true);
    }
}

// Goes through the manager's title bar when there is one, so that the bar takes part in the
// change. The slot is looked up by its name at run time: the title bar object must declare
// slotOnWinFullScreenExit as a slot or invokable method, and renaming it there gives no compile
// error here.
void CLayoutBackgroundDlg::exitFullScreenThroughTitleBar()
{
    ILayoutTitleBar *bar = m_pLayoutManager ? m_pLayoutManager->titleBar() : nullptr;
    if (bar)
        QMetaObject::invokeMethod(bar->titleBarObject(), "slotOnWinFullScreenExit");
    else
        slotOnWinFullScreenExit();
}

void CLayoutBackgroundDlg::switchToFullScreen()
{
    ILayoutTitleBar *bar = m_pLayoutManager ? m_pLayoutManager->titleBar() : nullptr;
    if (bar)
        QMetaObject::invokeMethod(bar->titleBarObject(), "slotOnWinFullScreen");
    else
        slotOnWinFullScreen();
}

void CLayoutBackgroundDlg::slotOnSwitchFullScreen()
{
    qInfo() << "isFullScreen:" << isFullScreen();
    if (!isFullScreen())
        switchToFullScreen();
    else
        exitFullScreenThroughTitleBar();
}

void CLayoutBackgroundDlg::slotFullScreenButtonVisible(bool bVisible)
{
    // Full screen is left before the button goes, so the window does not stay in a state whose
    // button is no longer offered.
    if (!bVisible && isFullScreen())
        slotOnWinFullScreenExit();
    if (m_pLayoutManager && m_pLayoutManager->titleBar())
        m_pLayoutManager->titleBar()->setFullScreenButtonVisible(bVisible);
}

QWidget *CLayoutBackgroundDlg::getScreenDrawingDlg()
{
    return m_pLayoutManager ? m_pLayoutManager->getScreenDrawingDlg() : nullptr;
}

void CLayoutBackgroundDlg::showWaitingDlg()
{
    CBaseScaleDlg::showWaitingDlg(x(), y(), width(), height());
}

void CLayoutBackgroundDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        // The cast is valid only after the type check above, as Qt delivers WindowStateChange with
        // a QWindowStateChangeEvent.
        const Qt::WindowStates old = static_cast<QWindowStateChangeEvent *>(event)->oldState();
        qInfo() << "WindowStateChange, windowState:" << windowState() << size() << "oldState:" << old
                << m_bCenterWinFromMaxToNormal;
        // Restored by the window manager (its window switch, its task list): the next meeting must not start
        // minimised.
        if ((old & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            CWidgetUtils::clearMinimisedStart(this);
        // Exact comparisons on purpose of the flags: only a change from plain maximised to plain
        // normal counts, not one from full screen or from minimised.
        if (old == Qt::WindowMaximized && windowState() == Qt::WindowNoState) {
            // The request to centre is used once and cleared before the window moves.
            if (m_bCenterWinFromMaxToNormal) {
                m_bCenterWinFromMaxToNormal = false;
                centerWindowOnScreen();
            }
            const int os = CUiEnvironment::osType();
            if ((os == helpers::COperatingSystem::UOS || os == helpers::COperatingSystem::NFS_China) &&
                callStatus() == enums::Ended) {
                if (QScreen *screen = getDisplayScreen()) {
                    qInfo() << "current screen:" << screen->name();
                    // On these two systems a window restored after a call may still fill the
                    // available area; it is then given the base size of 1280 x 760.
                    if (size() == screen->availableSize()) {
                        qInfo() << "the window size is equal the size of screen available";
                        setWinSize(kBackgroundBaseWidth, kBackgroundBaseHeight);
                    }
                }
                m_pBtnMax->show();
                m_pBtnRestore->hide();
            }
        }
        refreshWindowStateBtns();
    }
    CBaseScaleDlg::changeEvent(event);
}

// Brings the manager in line with the window state. It is shown again only while isManagerStatus()
// holds, and a manager that is a window of its own also needs this window to be visible, or it
// would appear alone on the screen.
void CLayoutBackgroundDlg::refreshWindowStateBtns()
{
    qInfo() << "windowState:" << windowState() << ", isVisible:" << isVisible();
    if (!m_pLayoutManager)
        return;
    QWidget *manager = m_pLayoutManager->managerWidget();
    if (isMinimized()) {
        qInfo() << "Minimized and can not update m_pLayoutManageDlg";
        m_pLayoutManager->onParentMinimized();
    } else if (!manager->isVisible() && isManagerStatus() && (m_pLayoutManager->isChildOfWindow() || isVisible())) {
        qInfo() << "m_pLayoutManageDlg is invisible and show it";
        manager->show();
    }
    updatePos4LayoutPeopleDlg();
}

// resize() cannot go below the minimum size, so the minimum is lowered first when the wanted size
// is small. At scale 1.5 the threshold is 1815 x 1005, so a request for 1280 x 760 sets the
// minimum to 853 x 506.
void CLayoutBackgroundDlg::setWinSize(int w, int h)
{
    const double s = qMax(1.0, m_dScaleFactor);
    if (w >= kBackgroundMinWidth * s && h >= kBackgroundMinHeight * s)
        setMinimumSize(kBackgroundMinWidth, kBackgroundMinHeight);
    else
        setMinimumSize(static_cast<int>(w / s), static_cast<int>(h / s));
    resize(w, h);
    qInfo() << "size:" << size();
}

// Tests the area below the title bar. At scale 1 a width of 1280 with 720 left under the bar
// passes; 1281 with 720 is already off by about 0.001 and fails. A window no taller than its title
// bar gives false, which also avoids dividing by zero.
bool CLayoutBackgroundDlg::isAvailableArea16To9()
{
    const double s = qMax(1.0, m_dScaleFactor);
    const int w = static_cast<int>(width() * s);
    const int h = static_cast<int>(height() * s) - m_pWgtTitleBar->height();
    if (h <= 0)
        return false;
    return qAbs(static_cast<double>(w) / h - 1.7777777777777777) < 1e-6;
}

void CLayoutBackgroundDlg::resizeEvent(QResizeEvent *event)
{
    qInfo() << "size:" << size() << x() << y() << "old size: " << event->oldSize() << ", new size: " << event->size();
    // A maximised window can be sent a resize to the size it already has; nothing is laid out
    // again then, and the base class is not called either.
    if (isMaximized() && event->oldSize() == event->size())
        return;
    if (isManagerStatus() && m_pLayoutManager) {
        // The right offset comes before onParentResized(), which computes the width from it, and
        // the position comes last, because the manager places its bars from its new size.
        m_pLayoutManager->setOffsetRight(rightPageWidth());
        m_pLayoutManager->onParentResized(geometry(), m_iBorderWidth == 0);
        m_pLayoutManager->onParentPositionChanged(x(), y());
    }
    placeVisibleCallCards();
    CBaseScaleDlg::resizeEvent(event);
    views::CWidgetUtils::refreshWindowFrame(this);
}

void CLayoutBackgroundDlg::moveEvent(QMoveEvent *event)
{
    if (isManagerStatus() && m_pLayoutManager) {
        // The manager is moved first, since it derives the place of its bars from its own
        // position.
        placeManagerBelowTitleBar();
        m_pLayoutManager->onParentPositionChanged(x(), y());
        m_pLayoutManager->updateBarsPos4SpecificToolbar();
    }
    placeVisibleCallCards();
    m_layoutRecorder.recordBaseSize(kBackgroundBaseWidth, kBackgroundBaseHeight, this);
    CBaseScaleDlg::moveEvent(event);
}

void CLayoutBackgroundDlg::onMouseReleaseOnOtherScreenOfMoveEnd()
{
    setProperSizeOnCurrentScreen();
}

// Refits the window to the screen it is now on. Minimum size and style sheet come first, then the
// window size, then the fixed strips, and at the end the manager, the cards and the merged chat,
// which take their measures from the result.
void CLayoutBackgroundDlg::onScreenChanged()
{
    QScreen *screen = getDisplayScreen();
    const QSize screenSize = screen ? screen->availableGeometry().size() : QSize(1920, 1080);
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    qInfo() << "screen name:" << (screen ? screen->name() : QString()) << "screen size:" << screenSize
            << ", scale:" << scale;
    QSize adjusted = screenSize;
    // The small-screen test below works on unscaled units: 1920 x 1080 at scale 1.5 becomes 1280 x
    // 720, which still counts as small because the comparison includes equality.
    if (scale > 1) {
        adjusted = QSize(static_cast<int>(screenSize.width() / scale), static_cast<int>(screenSize.height() / scale));
        qInfo() << "adjusted screen size:" << adjusted;
    }
    const double s = qMax(1.0, scale);
    if (CUiEnvironment::osType() != helpers::COperatingSystem::Windows) {
        // Capped at the screen: at scale 2 the minimum would be 2420 x 1340, which on a 1920 x
        // 1080 area is cut to 1920 x 1080.
        setMinimumSize(qMin(static_cast<int>(s * kBackgroundMinWidth), screenSize.width()),
                       qMin(static_cast<int>(s * kBackgroundMinHeight), screenSize.height()));
    }
    setStyleSheet(QString());
    loadStyleSheet(QLatin1String(kBackgroundStyleSheet));
    m_layoutRecorder.recordBaseSize(kBackgroundBaseWidth, kBackgroundBaseHeight, this);
    bool resize = true;
    QSize target = size();
    if (adjusted.width() <= 1280 || adjusted.height() <= 720) {
        qInfo() << "resolution is not greater than 1280 x 720";
        m_layoutRecorder.applyScaleOptionalResize(scale, this, false);
        if (isFullScreen() || isMaximized())
            slotOnWinRestore();
        qInfo() << "size:" << size() << ", m_iMargin:" << m_iBorderWidth << ", m_scale:" << scale
                << ", titlebar height:" << m_pWgtTitleBar->height();
        target = getProperWinSize(kBackgroundBaseWidth, kBackgroundBaseHeight, screenSize.width(), screenSize.height());
        qInfo() << "adjusted size:" << target;
    } else {
        m_layoutRecorder.applyScaleOptionalResize(scale, this, true);
        setResizable(true);
        // A full-screen window keeps its size, and so does one smaller than the screen in both
        // directions. A side equal to the screen's counts as too large.
        if (isFullScreen() || (height() < screenSize.height() && width() < screenSize.width())) {
            resize = false;
        } else {
            qInfo() << "size is greater than ori screen size, size:" << size();
            if (isMaximized())
                slotOnWinRestore();
            target =
                getProperWinSize(kBackgroundBaseWidth, kBackgroundBaseHeight, screenSize.width(), screenSize.height());
            qInfo() << "adjusted size:" << target;
        }
    }
    if (resize)
        setWinSize(target.width(), target.height());
    m_pWgtTitleBar->setFixedHeight(static_cast<int>(kTitleBarHeight * scale));
    m_pWgtRightPage->setFixedWidth(static_cast<int>(kRightPageWidth * scale));
    setDragWidget(m_pWgtTitleBar);
    m_iNormalWidth = width();
    m_iNormalHeight = height();
    updatePos4LayoutPeopleDlg();
    if (m_pLayoutManager) {
        m_pLayoutManager->onParentResized(geometry(), false);
        m_pLayoutManager->onParentPositionChanged(x(), y());
        m_pLayoutManager->setScaleFactor(scale);
    }
    updateCallCardsScale(scale);
    m_pLblConfNumber->setScale(scale);
    // Follows the new fixed width of the right page above, whose size the merged chat takes over.
    if (isChatMerged()) {
        if (auto *chat = qobject_cast<CChatDlg *>(m_pChatWindow.data())) {
            chat->resizeInLayout(m_pWgtRightPage->size());
            chat->updateQss(scale);
        } else {
            m_pChatWindow->resize(m_pWgtRightPage->size());
        }
    }
}

} // namespace views
} // namespace zv_app
