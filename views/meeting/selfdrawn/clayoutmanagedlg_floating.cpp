// The self-rendered manager's floating windows: who owns them on each desktop, their stacking order, the floating
// display window's parent and visibility, the chat strip, and the translucent window of the full-screen workaround.
#include "views/meeting/selfdrawn/clayoutmanagedlg.h"

#include "views/base/cownedwindowstacking.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_desktop_p.h"
#include "views/meeting/selfdrawn/clayoutmanagedlg_p.h"

#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/cconfextenddlg.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cpopupbutton.h"
#include "views/cards/caudiomodewidget.h"
#include "views/meeting/selfdrawn/clayoutfloatingdisplaydlg.h"
#include "views/meeting/titlebar/clayoutstatusdlg.h"
#include "views/meeting/titlebar/clayouttitlebardlg.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/meeting/titlebar/clayoutwarningdlg.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/overlays/cmeetingoverlays.h"
#include "views/settings/ccontainersettingsformwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"

#include <QDebug>
#include <QEvent>
#include <QWindowStateChangeEvent>
#include <QPointer>
#include <QTimer>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;

namespace zv_app {
namespace views {

using namespace layoutmanagedlg_detail;

// ---- Full-screen workaround ----

void CLayoutManageDlg::initTransparentWgt()
{
    // Desktop OpenGL on these adapters leaves a full-screen window's picture stale until another window of the
    // program is mapped above it; a window of 2 x 2 translucent pixels does that without being seen.
    CUserConfigUtils *user = CUserConfigUtils::instance();
    if (m_renderMode != enums::RenderModeType::OpenGL || !user || !user->m_bIsAMDRadeon)
        return;
    qInfo() << "init transparent widget for workaround";
    if (m_pTransparentWgt)
        return;
    m_pTransparentWgt = new QWidget(nullptr);
    m_pTransparentWgt->setObjectName(QStringLiteral("m_pTransparentWgt"));
    m_pTransparentWgt->installEventFilter(this);
    m_pTransparentWgt->resize(2, 2);
    m_pTransparentWgt->setAttribute(Qt::WA_TranslucentBackground);
    m_pTransparentWgt->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pTransparentWgt->hide();
}

void CLayoutManageDlg::showTransparentWgt()
{
    qInfo() << "full screen:" << m_bFullScreen;
    if (!m_pTransparentWgt || !m_bFullScreen || callStatus() != enums::Connected)
        return;
    qInfo() << "show transparent window";
    m_pTransparentWgt->hide();
    m_pTransparentWgt->show();
    m_pTransparentWgt->activateWindow();
    if (!isUosDesktop())
        m_pTransparentWgt->raise();
}

// ---- Parents of the floating dialogs ----

QWidget *CLayoutManageDlg::getDlgsParent() const
{
    QWidget *parent = nullptr;
    if (isUosDesktop()) {
        switch (m_layoutMode) {
        case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        case enums::REMOTE_SELECT_WHITEBOARD_MODE:
            parent = m_whiteBoardDlgForLayout && !m_bSeperateWindow4RemoteContent
                         ? static_cast<QWidget *>(m_whiteBoardDlgForLayout)
                         : const_cast<CLayoutManageDlg *>(this);
            break;
        case enums::REMOTE_WHITEBOARD_ONLY_MODE:
            parent = m_whiteBoardDlgForLayout && !m_bSeperateWindow4RemoteContent && !m_bHasPinnedVideo
                         ? static_cast<QWidget *>(m_whiteBoardDlgForLayout)
                         : const_cast<CLayoutManageDlg *>(this);
            break;
        case enums::AUDIO_ONLY_MODE:
            parent = m_pAudioModeWidget;
            break;
        default:
            parent = const_cast<CLayoutManageDlg *>(this);
            break;
        }
    }
    qInfo() << "pParent: " << parent;
    return parent;
}

void CLayoutManageDlg::updateDlgParent(QWidget *pWidget, QWidget *pParent, bool bforce)
{
    qInfo() << "pWidget: " << pWidget << ", pParent: " << pParent << ", bforce: " << bforce;
    if (!pWidget || !isUosDesktop())
        return;
    QWidget *newParent = getDlgsParent();
    qInfo() << ", pNewParent: " << newParent;
    if (bforce)
        pWidget->setParent(nullptr);
    if (newParent == pParent && !bforce)
        return;
    pWidget->setParent(newParent, Qt::SplashScreen);
}

void CLayoutManageDlg::updateDlgsParent(QWidget **pWidget)
{
    if (!isUosDesktop())
        return;
    qInfo() << "pWidget: " << static_cast<void *>(pWidget) << (pWidget ? *pWidget : nullptr);
    QWidget **previous = m_ppPointWidget;
    m_ppPointWidget = pWidget;
    const bool changed = pWidget != previous;

    // Dialogs the user opened keep showing in their new place.
    const QVector<QWidget *> dialogs = {m_pMediaStatisticsDlg.data(), m_pChangeNameWidget, m_pConfExtendDlg,
                                        m_pSettingForm, m_pCallWarmupImageWidget};
    for (QWidget *dlg : dialogs) {
        if (!dlg)
            continue;
        const bool visible = dlg->isVisible();
        updateDlgParent(dlg, dlg->parentWidget(), false);
        if (visible)
            dlg->show();
    }
    m_pToolbarDlg->updateDlgsParent();

    // The strips: one that shows follows the front window (shown again on it), one that does not is let go.
    const auto follow = [this, changed](QWidget *w, bool shows) {
        if (!w)
            return;
        if (shows) {
            updateDlgParent(w, w->parentWidget(), false);
            if (changed)
                w->hide();
            w->show();
        } else if (changed) {
            updateDlgParent(w, nullptr, true);
        }
    };
    follow(m_pStatusDlg, m_pStatusDlg->hasContent());
    if (m_pChatHotGroup) {
        const bool shows = m_pChatHotGroup->isVisible();
        for (QWidget *w : {static_cast<QWidget *>(m_pChatHotGroup->getChatHot()),
                           static_cast<QWidget *>(m_pChatHotGroup->getPopUpButton())}) {
            if (!w)
                continue;
            if (shows)
                updateDlgParent(w, w->parentWidget(), false);
            else if (changed)
                updateDlgParent(w, nullptr, true);
        }
        if (shows) {
            if (changed)
                m_pChatHotGroup->toHide();
            m_pChatHotGroup->toShow(true);
        }
    }
    follow(m_pToolbarDlg, m_pToolbarDlg->isVisible());
    follow(m_pTitlebarDlg, m_pTitlebarDlg->isVisible());
    follow(m_pWarningDlg, m_pWarningDlg->isVisible());
    if (CMessageOverlayWidget *banner = m_pOverlays ? m_pOverlays->banner() : nullptr) {
        if (banner->isVisible())
            follow(banner, true);
        else
            updateDlgParent(banner, nullptr, true);
    }

    if (pWidget && *pWidget && (*pWidget)->isVisible()) {
        QPointer<QWidget> front = *pWidget;
        QTimer::singleShot(0, this, [front]() {
            if (front)
                front->raise();
        });
    }
}

void CLayoutManageDlg::slotUpdateDlgsParent(QWidget **pPointWidget)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotUpdateDlgsParent";
    updateDlgsParent(pPointWidget ? pPointWidget : m_ppPointWidget);
}

// ---- Stacking order ----

void CLayoutManageDlg::raiseFloatingDlgs()
{
    // The banner first: the bars and the floating windows stay above it.
    if (CMessageOverlayWidget *banner = m_pOverlays ? m_pOverlays->banner() : nullptr) {
        if (banner->isVisible()) {
            banner->raise();
            // It shares its owner with the bars: raised alone it would cover Hang Up. (The branch below raises
            // them on its desktop.)
            if (!isKylinDesktop()) {
                if (m_pToolbarDlg->isVisible())
                    m_pToolbarDlg->raiseAll();
                if (m_pTitlebarDlg->isVisible())
                    m_pTitlebarDlg->raise();
                if (m_pStatusDlg->isVisible())
                    m_pStatusDlg->raise();
            }
        }
    }
    if (isKylinDesktop()) {
        if (m_pMediaStatisticsDlg && m_pMediaStatisticsDlg->isVisible())
            m_pMediaStatisticsDlg->raise();
        if (m_pToolbarDlg->isVisible()) {
            m_pToolbarDlg->raise();
            m_pToolbarDlg->raiseAll();
        }
        if (m_pTitlebarDlg->isVisible())
            m_pTitlebarDlg->raise();
        raiseFloatingChildren();
    }
}

void CLayoutManageDlg::raiseFloatingChildren()
{
    if (!isKylinDesktop())
        return;
    const QVector<QWidget *> windows = {m_pSettingForm, m_pMediaStatisticsDlg.data(), m_pConfExtendDlg,
                                        m_pChangeNameWidget};
    for (QWidget *w : windows) {
        if (w && w->isVisible())
            w->raise();
    }
    if (m_pChatHotGroup && m_pChatHotGroup->isVisible())
        m_pChatHotGroup->raise();
    if (m_pStatusDlg->isVisible())
        m_pStatusDlg->raise();
}

// ---- Floating display window ----

void CLayoutManageDlg::setFloatingParent(QWidget *parent)
{
    QWidget *meetingWindow = parentWidget();
    if (parent && isHidden() && meetingWindow && meetingWindow->isVisible() && !meetingWindow->isMinimized())
        show();
    else if (!parent && isVisible())
        hide();

    const bool linuxDesktop = !isWindowsDesktop();
    if (parent != m_pFloatingDlg->parentWidget()) {
        if (parent) {
            qInfo() << "set m_pFloatingCellsDlg Non Top Window";
            m_pFloatingDlg->setNonTopWindow();
            if (linuxDesktop) {
                // The window system takes the new owner only from a mapped window.
                const bool wasHidden = m_pFloatingDlg->isHidden();
                if (wasHidden)
                    m_pFloatingDlg->show();
                m_pFloatingDlg->setParent(parent, Qt::SplashScreen | Qt::FramelessWindowHint);
                if (wasHidden)
                    m_pFloatingDlg->hide();
            } else {
                m_pFloatingDlg->setParent(parent, m_pFloatingDlg->windowFlags());
            }
        } else {
            qInfo() << "set m_pFloatingCellsDlg Top Window";
            // A window of its own again, as it was made (the splash type of an owned window does not carry over).
            Qt::WindowFlags flags = m_pFloatingDlg->windowFlags();
            if (linuxDesktop)
                flags = (flags & ~Qt::WindowType_Mask) | Qt::Window;
            m_pFloatingDlg->setParent(nullptr, flags);
            m_pFloatingDlg->setTopWindow();
        }
    }

    CCallController *call = CCallController::instance();
    const int status = callStatus();
    const int callType = call->getCallType();
    if (((callType == 1 || callType == 2) && status != enums::Connected) || status == enums::FaceCheckIn) {
        qInfo() << "hide m_pFloatingCellsDlg for call not connected and call type:" << callType;
        m_pFloatingDlg->hide();
    } else if (meetingWindow && meetingWindow->isHidden() && status != enums::Connected) {
        qInfo() << "Do not show m_pFloatingDlg for parent hide";
        m_pFloatingDlg->hide();
    } else if (CCallController::instance()->isWebinarAttendee()) {
        qInfo() << "Do not show m_pFloatingDlg for webinar attendee";
        m_pFloatingDlg->hide();
    } else if (m_pFloatingDlg->getHideFlag()) {
        qInfo() << "not show m_pFloatingDlg for hide";
        m_pFloatingDlg->hide();
    } else if (!parent || (isVisible() && meetingWindowShown())) {
        qInfo() << "show m_pFloatingDlg";
        m_pFloatingDlg->show();
    } else {
        qInfo() << "Do not show m_pFloatingDlg for parent hide";
        m_pFloatingDlg->hide();
    }
}

// ---- Chat strip ----

void CLayoutManageDlg::showChatHot(enums::CallStatus status)
{
    if (!m_pChatHotGroup)
        return;
    if (status == enums::Connected && isVisible() && m_layoutIndication.warm_up_type != 1) {
        // Showing the strip runs the events waiting, among them possibly the chat's word that it is gone.
        m_pChatHotGroup->setScale(m_dScale);
        m_pChatHotGroup->updatePosition(this);
        m_pChatHotGroup->toShow(false);
    } else {
        m_pChatHotGroup->toHide();
    }
}

void CLayoutManageDlg::updateChatHotGroup()
{
    if (m_bChatHotVisible && !m_pChatHotGroup) {
        QWidget *owner = this;
        if (isUosDesktop())
            owner = getDlgsParent();
        else if (isWindowsDesktop())
            owner = m_pToolbarDlg;
        m_pChatHotGroup = new CChatHotGroup(owner);
        m_pChatHotGroup->connectChat();
        showChatHot(enums::CallStatus(callStatus()));
    } else if (!m_bChatHotVisible && m_pChatHotGroup) {
        // The chat can say so while the strip is being shown (showing it runs the events waiting): the strip
        // goes once that show has returned.
        CChatHotGroup *group = m_pChatHotGroup;
        m_pChatHotGroup = nullptr;
        group->toHide();
        group->deleteLater();
    }
}

void CLayoutManageDlg::slotChatHotVisible(bool visible)
{
    qInfo() << "zv_app::views::CLayoutManageDlg::slotChatHotVisible, visible:" << visible;
    m_bChatHotVisible = visible;
    updateChatHotGroup();
}

// ---- Events of the bars ----

bool CLayoutManageDlg::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_pTitlebarDlg) {
        if (type == QEvent::Show || type == QEvent::Hide)
            placeStatusBarDlg();
        else if (type == QEvent::WindowActivate)
            m_pToolbarDlg->raiseAll();
    }
    // Not on a restack of a bar (ZOrderChange): the raises below restack the bars again, and the meeting
    // window's own filter raises the tool bar on every activation, so the two would chase each other for ever.
    if (isKylinDesktop() && (watched == m_pTitlebarDlg || watched == m_pToolbarDlg) &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Show)) {
        // A click on a bar or a bar that shows puts it above the settings and floating windows: they come back
        // on top once the window system has applied it.
        QPointer<QWidget> settings = m_pSettingForm;
        QPointer<QWidget> floating = m_pFloatingDlg;
        QTimer::singleShot(0, this, [settings, floating]() {
            if (settings && settings->isVisible())
                settings->raise();
            if (floating && floating->isVisible()) {
                floating->raise();
                COwnedWindowStacking::raiseRanksAbove(floating);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void CLayoutManageDlg::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (isWindowsDesktop() || event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates oldState = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    qInfo() << "oldState:" << oldState << ", windowState:" << windowState();
    // The manager follows the meeting window; minimised on its own, it would leave an empty meeting window.
    if (windowState() & Qt::WindowMinimized) {
        setWindowState(Qt::WindowNoState);
        hide();
        show();
    }
}

CChatHotGroup *CLayoutManageDlg::chatHotGroup() const
{
    return m_pChatHotGroup;
}

} // namespace views
} // namespace zv_app
