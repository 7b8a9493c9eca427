// The toolbar's popups, child windows and hang-up confirmation: how they are made, owned, placed, raised,
// re-shown and closed.
#include "views/meeting/toolbar/clayouttoolbardlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cownedwindowstacking.h"
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/controls/cnumberbutton.h"
#include "views/controls/cspeechrequesttipswidget.h"
#include "views/share/cselectsharecontent.h"
#include "views/web/cconfgroupingdlg.h"
#include "views/web/cconfinvitedlg.h"
#include "views/web/cconfmngtdlg.h"
#include "views/web/cconfrecorddlg.h"
#include "views/web/votewidget.h"

#include <QApplication>
#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::COperatingSystem;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

constexpr int kToolbarPopupGap = 10;
constexpr int kUosReshowMs = 50;
constexpr int kRaiseDelayMs = 400;
constexpr int kChatWidth = 560;
constexpr int kChatHeight = 512;

// The desktop's window type for the bar's own windows: kept above the meeting window, without a frame or a
// task-bar entry, and placed where the bar puts them.
constexpr Qt::WindowFlags kOwnedWindowFlags = Qt::Tool | Qt::FramelessWindowHint;

const char *popupName(int kind)
{
    static const char *const names[] = {"m_pAudioSelectMenu", "m_pCamSelectMenu", "m_pVolumeControl",
                                        "m_pSelectViewModeWidget", "m_pMoreMenu"};
    return kind >= 0 && kind < CLayoutToolbarDlg::PopupKindCount ? names[kind] : "popup";
}

bool isUos()
{
    const int os = COperatingSystem::instance()->getOSType();
    return os == COperatingSystem::UOS || os == COperatingSystem::NFS_China;
}

// How the bar treats each web window when it closes: whether a whiteboard this client sends also keeps the bar
// hidden, whether the bar comes back only while the meeting window shows, whether the window opens on the
// screen under the cursor, and whether its page stays loaded for the next opening when pages are preloaded.
struct WebWindowRule
{
    CLayoutToolbarDlg::ChildWindow which;
    bool alsoWhiteboard;
    bool onlyWithVisibleParent;
    bool onCursorScreen;
    bool keepsPreloadedPage;
};

constexpr WebWindowRule kWebWindows[] = {
    {CLayoutToolbarDlg::ManagementWin, false, true, true, true},
    {CLayoutToolbarDlg::InviteWin, false, true, true, false},
    {CLayoutToolbarDlg::GroupingWin, true, true, false, false},
    // The recording window may be closed from the sharing overlay while the meeting window is hidden; the bar
    // comes back regardless.
    {CLayoutToolbarDlg::RecordWin, true, false, false, false},
};

const WebWindowRule &webWindowRule(CLayoutToolbarDlg::ChildWindow which)
{
    for (const WebWindowRule &rule : kWebWindows) {
        if (rule.which == which)
            return rule;
    }
    return kWebWindows[0];
}

bool pagesPreloaded()
{
    CAppConfigUtils *app = CAppConfigUtils::instance();
    return app && app->getEnableH5Preload();
}

} // namespace

// ---- popups ----

bool CLayoutToolbarDlg::showPopup(PopupKind kind, QWidget *popup)
{
    if (!popup || kind < 0 || kind >= PopupKindCount)
        return false;
    if (m_popups[kind]) {
        // Double clicks never stack popups.
        popup->deleteLater();
        return false;
    }
    QWidget *anchor = nullptr;
    switch (kind) {
    case AudioMenu:
        anchor = m_pBtnSelectMicUp;
        break;
    case CameraMenu:
        anchor = m_pBtnSelectCameraUp;
        break;
    case VolumePopup:
        anchor = m_pBtnVolume;
        break;
    case ViewModePicker:
        anchor = m_pBtnSwitchLayout;
        break;
    default:
        anchor = m_pBtnMore;
        break;
    }
    const bool blocked = anchor->blockSignals(true);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setParent(this, kOwnedWindowFlags);
    popup->installEventFilter(this);
    m_popups[kind] = popup;
    popup->show();
    // The layout picker sizes itself for its tiles; fitting it to its hint would cap it at two thirds of a small
    // screen and cut tiles off.
    if (kind != ViewModePicker)
        popup->adjustSize();
    const QPoint bar = mapToGlobal(QPoint(0, 0));
    const QPoint button = anchor->mapToGlobal(QPoint(0, 0));
    int x = button.x();
    if (kind == AudioMenu)
        x = qMax(x, bar.x());
    const QPoint at(x, button.y() - popup->height() - kToolbarPopupGap);
    if (isUos()) {
        // That desktop places a freshly shown window itself; the popup goes to its place once it is mapped.
        popup->hide();
        QPointer<QWidget> guard(popup);
        QTimer::singleShot(kUosReshowMs, this, [guard, at] {
            if (guard) {
                guard->move(at);
                guard->show();
            }
        });
    } else {
        popup->move(at);
    }
    setShowPromptFlag(false);
    anchor->blockSignals(blocked);
    popup->activateWindow();
    return true;
}

void CLayoutToolbarDlg::closePopup(PopupKind kind)
{
    if (kind < 0 || kind >= PopupKindCount || !m_popups[kind])
        return;
    QWidget *popup = m_popups[kind];
    m_popups[kind] = nullptr;
    popup->removeEventFilter(this);
    popup->hide();
    popup->deleteLater();
    setShowPromptFlag(true);
}

QString CLayoutToolbarDlg::visiblePopupName() const
{
    for (const QPointer<QWidget> &popup : m_popups) {
        if (popup && popup->isVisible())
            return popup->objectName().isEmpty() ? QString::fromLatin1(popup->metaObject()->className())
                                                 : popup->objectName();
    }
    // A tip on screen keeps the bar up as a popup does: it points at a button of the bar.
    for (const QWidget *tip :
         {static_cast<const QWidget *>(m_pInviteTipsWidget), static_cast<const QWidget *>(m_pExtendTipsWidget),
          static_cast<const QWidget *>(m_pSpeechRequestTipsWidget)}) {
        if (tip && tip->isVisible())
            return QString::fromLatin1(tip->metaObject()->className());
    }
    return m_pSelectShareContentForm && m_pSelectShareContentForm->isVisible() ? QStringLiteral("share picker")
                                                                               : QString();
}

bool CLayoutToolbarDlg::hasVisiblePopup() const
{
    return !visiblePopupName().isEmpty();
}

// ---- tips ----

void CLayoutToolbarDlg::updateInviteTipsPos()
{
    if (!m_pInviteTipsWidget || !m_pInviteTipsWidget->isVisible())
        return;
    const QPoint button = m_pBtnInvite->mapToGlobal(QPoint(0, 0));
    m_pInviteTipsWidget->move(button.x() - (m_pInviteTipsWidget->width() - m_pBtnInvite->width()) / 2,
                              button.y() - m_pInviteTipsWidget->height());
}

void CLayoutToolbarDlg::updateExtendTipsPos()
{
    if (!m_pExtendTipsWidget || !m_pExtendTipsWidget->isVisible())
        return;
    // The arrow, not the bubble, is what points at the middle of the More button.
    const QPoint button = m_pBtnMore->mapToGlobal(QPoint(0, 0));
    m_pExtendTipsWidget->move(button.x() + m_pBtnMore->width() / 2 - m_pExtendTipsWidget->arrowX(),
                              int(button.y() - m_pExtendTipsWidget->height() - 16 * m_dScale));
}

void CLayoutToolbarDlg::updateSpeechRequestTipsPos()
{
    if (!m_pSpeechRequestTipsWidget || !m_pSpeechRequestTipsWidget->isVisible())
        return;
    const QPoint button = m_pBtnConfMngt->mapToGlobal(QPoint(0, 0));
    m_pSpeechRequestTipsWidget->move(button.x() + (m_pBtnConfMngt->width() - m_pSpeechRequestTipsWidget->width()) / 2,
                                     button.y() - m_pSpeechRequestTipsWidget->height());
}

void CLayoutToolbarDlg::updateTipsPos()
{
    updateInviteTipsPos();
    updateExtendTipsPos();
    updateSpeechRequestTipsPos();
}

void CLayoutToolbarDlg::hideTips()
{
    // Hidden with the bar but still pending: they come back with it until their time is up.
    for (QWidget *tip : {static_cast<QWidget *>(m_pInviteTipsWidget), static_cast<QWidget *>(m_pExtendTipsWidget),
                         static_cast<QWidget *>(m_pSpeechRequestTipsWidget)}) {
        if (tip)
            tip->hide();
    }
}

bool CLayoutToolbarDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        for (int kind = 0; kind < PopupKindCount; ++kind) {
            QWidget *popup = m_popups[kind];
            if (!popup || popup != watched)
                continue;
            // A popup losing the focus to its own area (a click on a child that takes it) stays open.
            if (popup->geometry().contains(QCursor::pos())) {
                popup->activateWindow();
                popup->raise();
                return true;
            }
            qInfo() << "Second menu closed:" << popup << popupName(kind) << "closed";
            closePopup(static_cast<PopupKind>(kind));
            return true;
        }
    } else if (event->type() == QEvent::WindowActivate) {
        for (const ChildEntry &child : childWindows()) {
            if (child.window && child.window == watched) {
                m_nLastActivatedDlg = child.which;
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- child windows ----

AlertDlg *CLayoutToolbarDlg::hangupAlertDlg() const
{
    return m_pHangupAlertDlg;
}

CLayoutDrawingToolbarDlg *CLayoutToolbarDlg::drawingToolbarDlg() const
{
    return m_pDrawingToolbarDlg;
}

CMessageArrowWidget *CLayoutToolbarDlg::messageArrowWidget() const
{
    return m_pMessageArrowWidget;
}

QWidget *CLayoutToolbarDlg::childWindowOwner()
{
    if (window() != this)
        return window();
    return parentWidget() ? parentWidget()->window() : this;
}

void CLayoutToolbarDlg::adoptChildWindow(QWidget *window)
{
    if (isLinuxDesktop()) {
        window->installEventFilter(this);
        window->setParent(childWindowOwner(), window->windowFlags() | kOwnedWindowFlags);
        COwnedWindowStacking::keepInFront(window);
    } else {
        window->setParent(this, window->windowFlags() | kOwnedWindowFlags);
    }
}

void CLayoutToolbarDlg::moveToCursorScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        window->move(screen->availableGeometry().topLeft());
}

void CLayoutToolbarDlg::showChildWindow(QWidget *window, ChildWindow which, bool *restoreFlag)
{
    // While something is shared the floating video stays above every window, other programs' too; a window the
    // user opens from the bar then would open under it, its close button perhaps hidden: it stays on top as well
    // (and, opened again with nothing on top, no longer). A window merged into another (the chat) follows it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool keptOnTop = std::any_of(windows.cbegin(), windows.cend(), [window](const QWidget *w) {
        return w != window && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint);
    });
    if (window->isWindow() && bool(window->windowFlags() & Qt::WindowStaysOnTopHint) != keptOnTop) {
        // (A change of the window's flags hides it.)
        window->setWindowFlag(Qt::WindowStaysOnTopHint, keptOnTop);
    }
    window->show();
    if (isLinuxDesktop()) {
        if (restoreFlag)
            *restoreFlag = true;
        m_nLastActivatedDlg = which;
    } else {
        window->activateWindow();
    }
    window->raise();
}

QList<CLayoutToolbarDlg::ChildEntry> CLayoutToolbarDlg::childWindows()
{
    CChatDlg *chat = CChatDlg::existing();
    return {
        {ManagementWin, m_pConfMngtDlg, &m_bShowConfMngtWin, reinterpret_cast<QWidget **>(&m_pConfMngtDlg)},
        {InviteWin, m_pConfInviteDlg, &m_bShowConfInviteWin, reinterpret_cast<QWidget **>(&m_pConfInviteDlg)},
        {GroupingWin, m_pConfGroupingDlg, &m_bShowConfGroupingWin, reinterpret_cast<QWidget **>(&m_pConfGroupingDlg)},
        {RecordWin, m_pConfRecordDlg, &m_bShowConfRecordWin, reinterpret_cast<QWidget **>(&m_pConfRecordDlg)},
        {VoteWin, m_pVoteWidget, &m_bShowVoteWin, reinterpret_cast<QWidget **>(&m_pVoteWidget)},
        {ShareWin, m_pSelectShareContentForm, &m_bShowShareContentWin,
         reinterpret_cast<QWidget **>(&m_pSelectShareContentForm)},
        // The chat window is the program's: the bar holds no member for it.
        {ChatWin, chat, &m_bShowChatWin, nullptr}};
}

CLayoutToolbarDlg::ChildEntry CLayoutToolbarDlg::childWindow(ChildWindow which)
{
    for (const ChildEntry &entry : childWindows()) {
        if (entry.which == which)
            return entry;
    }
    return {NoChild, nullptr, nullptr, nullptr};
}

CConfWebBaseDlg *CLayoutToolbarDlg::webWindow(ChildWindow which, bool create)
{
    switch (which) {
    case ManagementWin:
        if (create)
            initConfMngtDlg();
        return m_pConfMngtDlg;
    case InviteWin:
        if (create && !m_pConfInviteDlg)
            makeChildWindow(m_pConfInviteDlg, &CLayoutToolbarDlg::slotOnConfInviteDlgClosed);
        return m_pConfInviteDlg;
    case GroupingWin:
        if (create && !m_pConfGroupingDlg)
            makeChildWindow(m_pConfGroupingDlg, &CLayoutToolbarDlg::slotOnConfGroupingDlgClosed);
        return m_pConfGroupingDlg;
    case RecordWin:
        if (create && !m_pConfRecordDlg)
            makeChildWindow(m_pConfRecordDlg, &CLayoutToolbarDlg::slotOnConfRecordDlgClosed);
        return m_pConfRecordDlg;
    default:
        return nullptr;
    }
}

void CLayoutToolbarDlg::initConfMngtDlg()
{
    if (!m_pConfMngtDlg)
        makeChildWindow(m_pConfMngtDlg, &CLayoutToolbarDlg::slotOnConfMngtDlgClosed);
}

void CLayoutToolbarDlg::openWebWindow(ChildWindow which)
{
    qInfo() << "open child window" << which;
    const WebWindowRule &rule = webWindowRule(which);
    CConfWebBaseDlg *window = webWindow(which, true);
    if (!window->isVisible()) {
        // A preloaded page is already there; any other is loaded for this opening.
        if (!(rule.keepsPreloadedPage && pagesPreloaded()))
            window->updateWebPage();
        if (rule.onCursorScreen)
            moveToCursorScreen(window);
    }
    const ChildEntry entry = childWindow(which);
    showChildWindow(window, which, entry.restoreFlag);
    emit sigUpdateDlgsParent(entry.member);
    qInfo() << "done";
}

void CLayoutToolbarDlg::closeWebWindow(ChildWindow which)
{
    const WebWindowRule &rule = webWindowRule(which);
    showToolbarUnlessSharing(rule.alsoWhiteboard, rule.onlyWithVisibleParent);
    CConfWebBaseDlg *window = webWindow(which, false);
    if (!window)
        return;
    if (!(rule.keepsPreloadedPage && pagesPreloaded()))
        window->releaseWebPage();
    if (window->isVisible()) {
        *childWindow(which).restoreFlag = false;
        window->hide();
    }
}

void CLayoutToolbarDlg::openManagerWindow()
{
    openWebWindow(ManagementWin);
}

void CLayoutToolbarDlg::openInviteWindow()
{
    openWebWindow(InviteWin);
}

void CLayoutToolbarDlg::openRecordWindow()
{
    openWebWindow(RecordWin);
}

void CLayoutToolbarDlg::openSubConfWindow()
{
    openWebWindow(GroupingWin);
}

void CLayoutToolbarDlg::slotOnShowVoteWidget()
{
    if (m_pVoteWidget)
        m_pVoteWidget->updateWebPage();
    else
        makeChildWindow(m_pVoteWidget, &CLayoutToolbarDlg::slotOnVoteWidgetClosed);
    m_pVoteWidget->show();
    if (isLinuxDesktop()) {
        m_bShowVoteWin = true;
        m_nLastActivatedDlg = VoteWin;
        QPointer<VoteWidget> vote = m_pVoteWidget;
        QTimer::singleShot(kUosReshowMs, this, [vote] {
            if (vote && vote->isVisible())
                vote->activateWindow();
        });
    }
    m_pVoteWidget->activateWindow();
    m_pVoteWidget->raise();
    closePopup(MoreMenu);
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pVoteWidget));
}

void CLayoutToolbarDlg::slotOnVoteInvitation(QString voteId)
{
    qInfo() << "voteId:" << voteId;
    if (m_pVoteWidget)
        m_pVoteWidget->updateWebPage();
    else
        makeChildWindow(m_pVoteWidget, &CLayoutToolbarDlg::slotOnVoteWidgetClosed);
    m_pVoteWidget->show();
    if (isLinuxDesktop()) {
        m_bShowVoteWin = true;
        m_nLastActivatedDlg = VoteWin;
    }
    qInfo() << "done";
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pVoteWidget));
}

void CLayoutToolbarDlg::openChatWindow()
{
    qInfo() << "openChatWindow";
    CChatDlg *chat = CChatDlg::instance();
    if (chat->isVisible() && !chat->isInLayout()) {
        chat->raise();
        chat->activateWindow();
        return;
    }
    if (chat->isInLayout())
        chat->setOutLayout();
    slotPopChatWindow();
    if (!chat->isVisible()) {
        chat->show();
        chat->centerOnParent();
    }
    if (isLinuxDesktop()) {
        m_bShowChatWin = true;
        m_nLastActivatedDlg = ChatWin;
    }
    chat->raise();
    chat->activateWindow();
    emit sigUpdateDlgsParent(nullptr);
    qInfo() << "done";
}

void CLayoutToolbarDlg::slotPopChatWindow()
{
    CChatDlg *chat = CChatDlg::existing();
    if (!chat)
        return;
    QWidget *owner = isLinuxDesktop() ? childWindowOwner() : this;
    if (chat->parentWidget() != owner) {
        if (QWidget *old = chat->parentWidget())
            disconnect(chat, &CChatDlg::closeWindow, old, nullptr);
        const bool wasVisible = chat->isVisible();
        chat->setParent(owner, chat->windowFlags() | kOwnedWindowFlags);
        if (isLinuxDesktop())
            chat->installEventFilter(this);
        connect(chat, &CChatDlg::closeWindow, this, &CLayoutToolbarDlg::slotOnChatWindowClose, Qt::UniqueConnection);
        if (wasVisible)
            chat->show();
    }
    const double s = qMax(m_dScale, 1.0);
    chat->resize(static_cast<int>(kChatWidth * s), static_cast<int>(kChatHeight * s));
    if (chat->isVisible()) {
        chat->centerOnParent();
        // Out of the meeting window, the chat comes to the front: it would stay under the window it left.
        chat->raise();
        chat->activateWindow();
    }
}

void CLayoutToolbarDlg::slotOnChatWindowClose()
{
    CChatDlg *chat = CChatDlg::existing();
    if (chat) {
        disconnect(chat, &CChatDlg::closeWindow, this, &CLayoutToolbarDlg::slotOnChatWindowClose);
        chat->removeEventFilter(this);
        chat->setParent(nullptr);
    }
    setShowPromptFlag(true);
    m_bShowChatWin = false;
    if (QWidget *top = window(); top != this && top->isVisible())
        top->raise();
}

void CLayoutToolbarDlg::showToolbarUnlessSharing(bool alsoWhiteboard, bool onlyWithVisibleParent)
{
    const int status = CCallController::instance()->getContentStreamStatus();
    if (status == 3 || (alsoWhiteboard && status == 4))
        return;
    // The meeting the bar belongs to: the window it lies in, or its owner when the bar is a window of its own.
    QWidget *top = isWindow() ? parentWidget() : window();
    const bool parentVisible = !top || top->isVisible();
    if (onlyWithVisibleParent && !parentVisible)
        return;
    qInfo() << "show toolbar";
    show();
}

void CLayoutToolbarDlg::slotOnConfMngtDlgClosed()
{
    closeWebWindow(ManagementWin);
}

void CLayoutToolbarDlg::slotOnConfInviteDlgClosed()
{
    closeWebWindow(InviteWin);
}

void CLayoutToolbarDlg::slotOnConfGroupingDlgClosed()
{
    closeWebWindow(GroupingWin);
}

void CLayoutToolbarDlg::slotOnConfRecordDlgClosed()
{
    closeWebWindow(RecordWin);
}

void CLayoutToolbarDlg::slotOnVoteWidgetClosed()
{
    showToolbarUnlessSharing(true, true);
    if (m_pVoteWidget) {
        m_pVoteWidget->releaseWebPage();
        if (m_pVoteWidget->isVisible()) {
            m_bShowVoteWin = false;
            m_pVoteWidget->hide();
        }
    }
}

void CLayoutToolbarDlg::slotOnSelectShareContentDlgClosed()
{
    showToolbarUnlessSharing(false, true);
    if (m_pSelectShareContentForm && m_pSelectShareContentForm->isVisible()) {
        m_bShowShareContentWin = false;
        m_pSelectShareContentForm->hide();
    }
    // The picker hides itself on close; its restore flag goes with it.
    m_bShowShareContentWin = false;
}

void CLayoutToolbarDlg::slotOnSettingClose()
{
    qInfo() << "show toolbar";
    show();
}

void CLayoutToolbarDlg::activateDlgWithAlert()
{
    for (const ChildEntry &child : childWindows()) {
        if (child.which == ShareWin || child.which == ChatWin)
            continue;
        if (child.window && child.window->findChild<QWidget *>(QStringLiteral("AlertDlg"))) {
            child.window->activateWindow();
            return;
        }
    }
}

// ---- the Linux desktops' window handling ----

namespace {

// A chat window merged into the meeting window is not one of the bar's windows to hide, show or raise.
bool isMergedChat(const QWidget *window)
{
    const CChatDlg *chat = CChatDlg::existing();
    return chat && window == chat && chat->isInLayout();
}

} // namespace

void CLayoutToolbarDlg::hideRelativeChildren()
{
    if (!isLinuxDesktop())
        return;
    for (const ChildEntry &child : childWindows()) {
        if (child.window && child.window->isVisible() && !isMergedChat(child.window))
            child.window->hide();
    }
}

void CLayoutToolbarDlg::showRelativeChildren()
{
    if (!isLinuxDesktop())
        return;
    for (const ChildEntry &child : childWindows()) {
        if (child.window && !child.window->isVisible() && *child.restoreFlag)
            child.window->show();
    }
    QTimer::singleShot(kRaiseDelayMs, this, &CLayoutToolbarDlg::raiseRelativeChildren);
}

void CLayoutToolbarDlg::raiseRelativeChildren()
{
    if (COperatingSystem::instance()->getOSType() != COperatingSystem::Kylin)
        return;
    qInfo() << "m_nLastActivatedDlg:" << m_nLastActivatedDlg;
    const ChildWindow last = static_cast<ChildWindow>(m_nLastActivatedDlg);
    if (last < ManagementWin || last > ShareWin)
        return;
    // The others in a fixed order, then the last activated one, so that it ends on top. The share picker, when
    // it was last, goes above a recording window that the others' order would keep under it.
    const QList<ChildWindow> order =
        last == ShareWin
            ? QList<ChildWindow>{VoteWin, ManagementWin, InviteWin, GroupingWin, RecordWin, ChatWin}
            : QList<ChildWindow>{RecordWin, VoteWin, ManagementWin, InviteWin, GroupingWin, ShareWin, ChatWin};
    QList<ChildWindow> raised;
    for (ChildWindow which : order) {
        if (which != last)
            raised << which;
    }
    raised << last;
    for (ChildWindow which : raised) {
        QWidget *window = childWindow(which).window;
        if (window && window->isVisible() && !isMergedChat(window))
            window->raise();
    }
}

void CLayoutToolbarDlg::updateDlgParent(QWidget *window, QWidget *newParent, bool force)
{
    if (!isUos() || !window)
        return;
    QWidget *oldParent = window->parentWidget();
    qInfo() << "pWidget: " << window << ", bforce: " << force << ", pOldParent: " << oldParent
            << ", pNewParent: " << newParent;
    if (newParent && force)
        window->setParent(nullptr);
    if (newParent == oldParent && !force)
        return;
    window->setParent(newParent, window->windowFlags() | kOwnedWindowFlags);
}

void CLayoutToolbarDlg::updateDlgsParent()
{
    if (!isUos())
        return;
    qInfo() << "updateDlgsParent";
    QWidget *owner = window() != this ? window() : this;
    for (const ChildEntry &child : childWindows()) {
        if (!child.window || child.which == ChatWin)
            continue;
        updateDlgParent(child.window, owner, false);
        if (*child.restoreFlag)
            child.window->show();
    }
    CChatDlg *chat = CChatDlg::existing();
    if (chat && !chat->isInLayout()) {
        const bool visible = chat->isVisible();
        updateDlgParent(chat, owner, false);
        if (visible)
            chat->show();
    }
}

void CLayoutToolbarDlg::raiseAll()
{
    raise();
    if (m_popups[MoreMenu])
        m_popups[MoreMenu]->raise();
    // The drawing tools stand over the content, above the bar.
    if (m_pDrawingToolbarDlg && m_pDrawingToolbarDlg->isVisible())
        m_pDrawingToolbarDlg->raise();
    raiseRelativeChildren();
}

void CLayoutToolbarDlg::hideWin()
{
    qInfo() << "hideWin";
    if (COperatingSystem::instance()->getOSType() == COperatingSystem::Kylin)
        closePopup(MoreMenu);
    hide();
    raiseRelativeChildren();
}

// ---- hang-up confirmation ----

void CLayoutToolbarDlg::slotOnBtnHangupClicked()
{
    qInfo() << "slotOnBtnHangupClicked";
    CCallController *call = CCallController::instance();
    const bool hostChoice = call->isConferenceHoster() && !isP2pCall();
    // A confirmation made for the other role (the host role came or went) is made anew: a third button cannot
    // be taken away from an open one.
    if (m_pHangupAlertDlg && m_bHangupAlertForHost != hostChoice)
        destroyHangupAlertDlg();
    if (!m_pHangupAlertDlg) {
        m_pHangupAlertDlg = new AlertDlg(nullptr);
        m_pHangupAlertDlg->setParent(this, isLinuxDesktop() ? Qt::ToolTip : Qt::SplashScreen);
        m_pHangupAlertDlg->setWindowFlags(m_pHangupAlertDlg->windowFlags() | Qt::FramelessWindowHint);
    }
    m_bHangupAlertForHost = hostChoice;
    AlertDlg *alert = m_pHangupAlertDlg;
    // Each opening connects each answer exactly once, whatever was connected before.
    disconnect(alert, nullptr, this, nullptr);
    connect(alert, &AlertDlg::sigClickButton3, this, &CLayoutToolbarDlg::slotOnCancelHangupAlert);
    connect(alert, &AlertDlg::sigCloseWindow, this, &CLayoutToolbarDlg::slotOnCancelHangupAlert);
    alert->setButton1Text(tr("Leave"));
    connect(alert, &AlertDlg::sigClickButton1, this, &CLayoutToolbarDlg::slotOnLeaveConf);
    if (hostChoice) {
        alert->setButton2Text(tr("Terminate"));
        alert->setButton3Text(tr("Cancel"));
        alert->setAlertContent(
            tr("You are the meeting host. Please consider to designate another host before leaving the meeting."));
        connect(alert, &AlertDlg::sigClickButton2, this, &CLayoutToolbarDlg::slotOnTerminateConf);
    } else {
        alert->setButton2Text(tr("Cancel"));
        alert->setAlertContent(tr("Are you sure to leave the meeting?"));
        connect(alert, &AlertDlg::sigClickButton2, this, &CLayoutToolbarDlg::slotOnCancelHangupAlert);
    }
    alert->setCloseButtonVisible(false);
    alert->setModal(false);
    alert->show();
    alert->raise();
}

void CLayoutToolbarDlg::slotOnLeaveConf()
{
    qInfo() << "slotOnLeaveConf";
    CCallController *call = CCallController::instance();
    // A whiteboard this client sends ends with it; a shared screen ends with the call.
    if (call->getContentStreamStatus() == 4 && CZVSdkManager::instance())
        CZVSdkManager::instance()->stopContent();
    call->leaveConf();
    destroyHangupAlertDlg();
}

void CLayoutToolbarDlg::slotOnTerminateConf()
{
    qInfo() << "slotOnTerminateConf";
    CCallController *call = CCallController::instance();
    if (call->getContentStreamStatus() == 4 && CZVSdkManager::instance())
        CZVSdkManager::instance()->stopContent();
    // The host role may have gone while the question was open: then only this participant leaves.
    if (call->isConferenceHoster())
        call->terminateConference();
    else
        call->leaveConf();
    destroyHangupAlertDlg();
}

void CLayoutToolbarDlg::slotOnCancelHangupAlert()
{
    qInfo() << "slotOnCancelHangupAlert";
    show();
    destroyHangupAlertDlg();
}

void CLayoutToolbarDlg::destroyHangupAlertDlg()
{
    if (!m_pHangupAlertDlg)
        return;
    qInfo() << "destroyHangupAlertDlg";
    AlertDlg *alert = m_pHangupAlertDlg;
    m_pHangupAlertDlg = nullptr;
    disconnect(alert, nullptr, this, nullptr);
    // Often called from inside one of the confirmation's own signals: it goes once that emission is over.
    alert->hide();
    alert->deleteLater();
}

} // namespace views
} // namespace zv_app
