// The toolbar's popups, child windows and hang-up confirmation: how they are made, owned, placed, raised,
// re-shown and closed.
#include "views/meeting/clayouttoolbardlg.h"

#include "helpers/cappconfigutils.h"
#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/alertdlg.h"
#include "views/annotation/clayoutdrawingtoolbardlg.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/controls/clayouttoolbarbutton.h"
#include "views/share/cselectsharecontent.h"
#include "views/web/cconfgroupingdlg.h"
#include "views/web/cconfinvitedlg.h"
#include "views/web/cconfmngtdlg.h"
#include "views/web/cconfrecorddlg.h"
#include "views/web/votewidget.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CAppConfigUtils;
using zv_app::helpers::COperatingSystem;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

constexpr int kPopupGap = 10;
// Wait before showPopup() shows a hidden popup again, and before the vote window is activated a
// second time on the Linux desktops.
constexpr int kUosReshowMs = 50;
constexpr int kRaiseDelayMs = 400;
// Chat size at scale 1; slotPopChatWindow() multiplies it by the bar's scale but does not go below
// it.
constexpr int kChatWidth = 560;
constexpr int kChatHeight = 512;

// The desktop's window type for the bar's own windows: kept above the meeting window, without a frame or a
// task-bar entry, and placed where the bar puts them.
constexpr Qt::WindowFlags kOwnedWindowFlags = Qt::Tool | Qt::FramelessWindowHint;

// Gives the label that eventFilter() logs when a popup closes. The array is indexed by the
// PopupKind value, so its entries must stay in the enum's order, and a new kind needs an entry
// because the range check uses PopupKindCount, not the array's length.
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

// Gives the text of a picker entry. Several modes share one text, so the text does not identify a
// mode. A mode without a case shows its number.
QString layoutModeName(enums::LayoutModeType mode)
{
    switch (mode) {
    case enums::GALLERY_MODE:
        return CLayoutToolbarDlg::tr("Gallery View");
    case enums::TRADITIONAL_SPEAKER_MODE:
        return CLayoutToolbarDlg::tr("Speaker View");
    case enums::NEW_SPEAKER_MODE:
        return CLayoutToolbarDlg::tr("Focus View");
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        return CLayoutToolbarDlg::tr("Content First");
    case enums::REMOTE_CONTENT_ONLY_MODE:
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        return CLayoutToolbarDlg::tr("Content Only");
    case enums::BALANCE_MODE:
        return CLayoutToolbarDlg::tr("Side by Side");
    case enums::REMOTE_SELECT_CONTENT_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        return CLayoutToolbarDlg::tr("Content with Speaker");
    default:
        return QString::number(int(mode));
    }
}

} // namespace

// ---- popups ----

bool CLayoutToolbarDlg::showPopup(PopupKind kind, QWidget *popup)
{
    // Takes a popup that is not shown yet and makes the bar its parent. False means nothing was
    // opened; if the slot for this kind is still taken, the popup passed in is also scheduled for
    // deletion, so the caller must not go on using it.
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
    // The anchor button emits nothing while its popup is set up. Its former state is put back at
    // the end, so a button that was already blocked stays blocked.
    const bool blocked = anchor->blockSignals(true);
    // A popup that closes itself is deleted, and the QPointer in m_popups then turns null, which
    // frees the slot for the next popup of this kind.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setParent(this, kOwnedWindowFlags);
    popup->installEventFilter(this);
    m_popups[kind] = popup;
    popup->show();
    // The popup opens upwards, so its final height must be known before it is placed: with the
    // button's top at 900 and a height of 200 it starts at 900 - 200 - 10 = 690.
    popup->adjustSize();
    const QPoint bar = mapToGlobal(QPoint(0, 0));
    const QPoint button = anchor->mapToGlobal(QPoint(0, 0));
    int x = button.x();
    // The audio menu may not begin left of the bar: a button at x 95 with the bar at x 100 gives
    // 100.
    if (kind == AudioMenu)
        x = qMax(x, bar.x());
    const QPoint at(x, button.y() - popup->height() - kPopupGap);
    if (isUos()) {
        // That desktop places a freshly shown window itself; the popup goes to its place once it is mapped.
        popup->hide();
        // The popup may be deleted during the wait, so the timer holds a guarded pointer; with the
        // bar as context, the call is dropped if the bar goes first.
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

// An empty slot or an out-of-range kind does nothing, so callers such as hideWin() need not test
// whether the popup is open. The prompt flag that showPopup() cleared is set again here.
void CLayoutToolbarDlg::closePopup(PopupKind kind)
{
    if (kind < 0 || kind >= PopupKindCount || !m_popups[kind])
        return;
    QWidget *popup = m_popups[kind];
    // The slot is emptied and the filter removed before hide(), because hiding an active window
    // can deliver WindowDeactivate, and eventFilter() would then call back into this method for
    // the same popup.
    m_popups[kind] = nullptr;
    popup->removeEventFilter(this);
    popup->hide();
    popup->deleteLater();
    setShowPromptFlag(true);
}

// The share picker is not kept in m_popups, so it is tested apart from the loop. A popup waiting
// for its delayed second show() does not count as visible.
bool CLayoutToolbarDlg::hasVisiblePopup() const
{
    for (const QPointer<QWidget> &popup : m_popups) {
        if (popup && popup->isVisible())
            return true;
    }
    return m_pSelectShareContentForm && m_pSelectShareContentForm->isVisible();
}

// Builds one checkable button for each entry of modes and hands the list to showPopup(), which
// takes it over. If a picker is already open, the new one is dropped there.
void CLayoutToolbarDlg::showBuiltInViewModePicker(const QList<enums::LayoutModeType> &modes,
                                                  enums::LayoutModeType current)
{
    auto *picker = new QWidget(nullptr);
    picker->setObjectName(QStringLiteral("CToolbarViewModePicker"));
    picker->setAttribute(Qt::WA_StyledBackground);
    // Scales a design size and cuts the fraction: at a scale of 1.25, 13 becomes 16 and 4 becomes
    // 5.
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    picker->setStyleSheet(QStringLiteral("#CToolbarViewModePicker{background:#313131; border:1px solid #4d4d4d;"
                                         " border-radius:%1px;}"
                                         "QPushButton{color:#ffffff; background:transparent; border:none;"
                                         " font-size:%2px; padding:%3px %4px; text-align:left;}"
                                         "QPushButton:hover{background:#4d4d4d;}"
                                         "QPushButton:checked{color:#2f7cf6;}")
                              .arg(px(4))
                              .arg(px(13))
                              .arg(px(8))
                              .arg(px(16)));
    auto *layout = new QVBoxLayout(picker);
    layout->setContentsMargins(px(4), px(4), px(4), px(4));
    layout->setSpacing(0);
    for (enums::LayoutModeType mode : modes) {
        auto *button = new QPushButton(layoutModeName(mode), picker);
        button->setObjectName(QStringLiteral("mode_%1").arg(int(mode)));
        button->setCheckable(true);
        button->setChecked(mode == current);
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, mode] { slot_ChangeLayoutMode(mode); });
    }
    showPopup(ViewModePicker, picker);
}

// Serves two sorts of windows: popups, which close when they lose activation, and child windows,
// whose activation is remembered for raiseRelativeChildren(). adoptChildWindow() installs the
// filter on child windows only on the Linux desktops.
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
        const QList<QPair<QObject *, ChildWindow>> children = {
            {m_pConfMngtDlg, ManagementWin},      {m_pVoteWidget, VoteWin},      {m_pConfInviteDlg, InviteWin},
            {m_pConfGroupingDlg, GroupingWin},    {m_pConfRecordDlg, RecordWin}, {CChatDlg::existing(), ChatWin},
            {m_pSelectShareContentForm, ShareWin}};
        for (const auto &child : children) {
            if (child.first && child.first == watched) {
                m_nLastActivatedDlg = child.second;
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- child windows ----

AlertDlg *CLayoutToolbarDlg::hangupAlertDlg() const
{
    // Null while no confirmation is open, since destroyHangupAlertDlg() clears the member; callers
    // must test it.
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

// Gives a newly made window its owner and adds the shared flags to its own. On the Linux desktops
// the owner is the bar's top-level window, if that is another widget, and the filter lets
// eventFilter() see activations; elsewhere the bar itself is the owner. Run it before the window
// is shown, since setParent() hides a widget.
void CLayoutToolbarDlg::adoptChildWindow(QWidget *window)
{
    if (isLinuxDesktop()) {
        window->installEventFilter(this);
        QWidget *owner = window != this && this->window() != this ? this->window() : this;
        window->setParent(owner, window->windowFlags() | kOwnedWindowFlags);
    } else {
        window->setParent(this, window->windowFlags() | kOwnedWindowFlags);
    }
}

// Uses the top left corner of the screen's usable area. screenAt() gives null when the cursor is
// on no screen, and the primary screen is taken then; with no screen at all the window stays where
// it is.
void CLayoutToolbarDlg::moveToCursorScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        window->move(screen->availableGeometry().topLeft());
}

// On the Linux desktops this records that the window is open, for showRelativeChildren(), and that
// it was used last, for raiseRelativeChildren(); elsewhere it activates the window instead.
// restoreFlag may be null.
void CLayoutToolbarDlg::showChildWindow(QWidget *window, ChildWindow which, bool *restoreFlag)
{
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

// Creates the window once, without showing it. Later calls return at once, so sigClose is
// connected a single time and one close runs the slot once.
void CLayoutToolbarDlg::initConfMngtDlg()
{
    if (m_pConfMngtDlg)
        return;
    m_pConfMngtDlg = new CConfMngtDlg(nullptr);
    adoptChildWindow(m_pConfMngtDlg);
    trackChildWindow(m_pConfMngtDlg);
    connect(m_pConfMngtDlg, &CConfMngtDlg::sigClose, this, &CLayoutToolbarDlg::slotOnConfMngtDlgClosed);
}

void CLayoutToolbarDlg::openManagerWindow()
{
    qInfo() << "openManagerWindow";
    initConfMngtDlg();
    CAppConfigUtils *app = CAppConfigUtils::instance();
    // With preloading on, the page is neither refreshed here nor released in
    // slotOnConfMngtDlgClosed(), so the window opens with the page it holds. Without it, each
    // opening from the hidden state refreshes the page.
    const bool preload = app && app->getEnableH5Preload();
    if (!preload && !m_pConfMngtDlg->isVisible())
        m_pConfMngtDlg->updateWebPage();
    if (!m_pConfMngtDlg->isVisible())
        moveToCursorScreen(m_pConfMngtDlg);
    showChildWindow(m_pConfMngtDlg, ManagementWin, &m_bShowConfMngtWin);
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pConfMngtDlg));
    qInfo() << "done";
}

void CLayoutToolbarDlg::openInviteWindow()
{
    qInfo() << "openInviteWindow";
    if (!m_pConfInviteDlg) {
        m_pConfInviteDlg = new CConfInviteDlg(nullptr);
        adoptChildWindow(m_pConfInviteDlg);
        trackChildWindow(m_pConfInviteDlg);
        connect(m_pConfInviteDlg, &CConfInviteDlg::sigClose, this, &CLayoutToolbarDlg::slotOnConfInviteDlgClosed);
    }
    // A window that is already open keeps its page and its place; it is only brought to the front
    // below.
    if (!m_pConfInviteDlg->isVisible()) {
        m_pConfInviteDlg->updateWebPage();
        if (!m_pConfInviteDlg->isVisible())
            moveToCursorScreen(m_pConfInviteDlg);
    }
    showChildWindow(m_pConfInviteDlg, InviteWin, &m_bShowConfInviteWin);
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pConfInviteDlg));
    qInfo() << "done";
}

void CLayoutToolbarDlg::openRecordWindow()
{
    qInfo() << "openRecordWindow";
    if (!m_pConfRecordDlg) {
        m_pConfRecordDlg = new CConfRecordDlg(nullptr);
        adoptChildWindow(m_pConfRecordDlg);
        trackChildWindow(m_pConfRecordDlg);
        connect(m_pConfRecordDlg, &CConfRecordDlg::sigClose, this, &CLayoutToolbarDlg::slotOnConfRecordDlgClosed);
    }
    if (!m_pConfRecordDlg->isVisible())
        m_pConfRecordDlg->updateWebPage();
    showChildWindow(m_pConfRecordDlg, RecordWin, &m_bShowConfRecordWin);
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pConfRecordDlg));
    qInfo() << "done";
}

void CLayoutToolbarDlg::openSubConfWindow()
{
    qInfo() << "openSubConfWindow";
    if (!m_pConfGroupingDlg) {
        m_pConfGroupingDlg = new CConfGroupingDlg(nullptr);
        adoptChildWindow(m_pConfGroupingDlg);
        trackChildWindow(m_pConfGroupingDlg);
        connect(m_pConfGroupingDlg, &CConfGroupingDlg::sigClose, this, &CLayoutToolbarDlg::slotOnConfGroupingDlgClosed);
    }
    if (!m_pConfGroupingDlg->isVisible())
        m_pConfGroupingDlg->updateWebPage();
    showChildWindow(m_pConfGroupingDlg, GroupingWin, &m_bShowConfGroupingWin);
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pConfGroupingDlg));
    qInfo() << "done";
}

// Brings the vote window to the front and closes the More menu. Unlike the other web windows, an
// existing one has its page refreshed even while it is visible.
void CLayoutToolbarDlg::slotOnShowVoteWidget()
{
    if (m_pVoteWidget) {
        m_pVoteWidget->updateWebPage();
    } else {
        m_pVoteWidget = new VoteWidget(nullptr);
        adoptChildWindow(m_pVoteWidget);
        trackChildWindow(m_pVoteWidget);
        connect(m_pVoteWidget, &VoteWidget::sigClose, this, &CLayoutToolbarDlg::slotOnVoteWidgetClosed);
    }
    m_pVoteWidget->show();
    if (isLinuxDesktop()) {
        m_bShowVoteWin = true;
        m_nLastActivatedDlg = VoteWin;
        QPointer<VoteWidget> vote = m_pVoteWidget;
        // Activation is asked for again after 50 ms, besides the immediate call below. The guarded
        // pointer and the visibility test cover a window deleted or closed in the meantime.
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

// Brings up the same window as slotOnShowVoteWidget(), but neither activates nor raises it and
// leaves the More menu open.
void CLayoutToolbarDlg::slotOnVoteInvitation(QString voteId)
{
    qInfo() << "voteId:" << voteId;
    if (m_pVoteWidget) {
        m_pVoteWidget->updateWebPage();
    } else {
        m_pVoteWidget = new VoteWidget(nullptr);
        adoptChildWindow(m_pVoteWidget);
        trackChildWindow(m_pVoteWidget);
        connect(m_pVoteWidget, &VoteWidget::sigClose, this, &CLayoutToolbarDlg::slotOnVoteWidgetClosed);
    }
    m_pVoteWidget->show();
    if (isLinuxDesktop()) {
        m_bShowVoteWin = true;
        m_nLastActivatedDlg = VoteWin;
    }
    qInfo() << "done";
    emit sigUpdateDlgsParent(reinterpret_cast<QWidget **>(&m_pVoteWidget));
}

// Shows the chat as a window of its own. If it is that already, it only comes forward and keeps
// its size and owner. Otherwise it leaves the layout first, then slotPopChatWindow() sets its
// owner and size, and only then is it shown.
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

// Makes the bar, or on the Linux desktops its top-level window, the owner of an existing chat and
// sets its size. Without a chat it does nothing.
void CLayoutToolbarDlg::slotPopChatWindow()
{
    CChatDlg *chat = CChatDlg::existing();
    if (!chat)
        return;
    QWidget *owner = isLinuxDesktop() && window() != this ? window() : this;
    if (chat->parentWidget() != owner) {
        if (QWidget *old = chat->parentWidget())
            disconnect(chat, &CChatDlg::closeWindow, old, nullptr);
        // setParent() hides the window, so its visibility is read first and restored under the new
        // owner.
        const bool wasVisible = chat->isVisible();
        chat->setParent(owner, chat->windowFlags() | kOwnedWindowFlags);
        if (isLinuxDesktop())
            chat->installEventFilter(this);
        // UniqueConnection keeps a repeated change of owner from connecting the slot twice, which
        // would run it twice for one close.
        connect(chat, &CChatDlg::closeWindow, this, &CLayoutToolbarDlg::slotOnChatWindowClose, Qt::UniqueConnection);
        if (wasVisible)
            chat->show();
    }
    // Scales below 1 count as 1: at 0.8 the chat stays 560 by 512, at 1.5 it becomes 840 by 768.
    const double s = qMax(m_dScale, 1.0);
    chat->resize(static_cast<int>(kChatWidth * s), static_cast<int>(kChatHeight * s));
    if (chat->isVisible())
        chat->centerOnParent();
}

// Undoes what slotPopChatWindow() set up. With a null parent the chat no longer matches the owner
// expected there, so the next opening runs the whole adoption again, connection included.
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

// Status 3 leaves the bar as it is for every caller, status 4 only for those that pass
// alsoWhiteboard. With onlyWithVisibleParent a hidden top-level window also prevents the show; a
// bar that is its own top-level window passes that test.
void CLayoutToolbarDlg::showToolbarUnlessSharing(bool alsoWhiteboard, bool onlyWithVisibleParent)
{
    const int status = CCallController::instance()->getContentStreamStatus();
    if (status == 3 || (alsoWhiteboard && status == 4))
        return;
    QWidget *top = window();
    const bool parentVisible = top == this || top->isVisible();
    if (onlyWithVisibleParent && !parentVisible)
        return;
    qInfo() << "show toolbar";
    show();
}

// Clearing the restore flag along with hide() keeps showRelativeChildren() from bringing back a
// window the user closed; hideRelativeChildren() leaves the flag set for the opposite reason.
void CLayoutToolbarDlg::slotOnConfMngtDlgClosed()
{
    showToolbarUnlessSharing(false, true);
    CAppConfigUtils *app = CAppConfigUtils::instance();
    if (m_pConfMngtDlg) {
        if (!(app && app->getEnableH5Preload()))
            m_pConfMngtDlg->releaseWebPage();
        if (m_pConfMngtDlg->isVisible()) {
            m_bShowConfMngtWin = false;
            m_pConfMngtDlg->hide();
        }
    }
    qInfo() << "done";
}

// Unlike the management page, this one is released whatever the preload setting;
// openInviteWindow() refreshes it at the next opening from the hidden state.
void CLayoutToolbarDlg::slotOnConfInviteDlgClosed()
{
    showToolbarUnlessSharing(false, true);
    if (m_pConfInviteDlg) {
        m_pConfInviteDlg->releaseWebPage();
        if (m_pConfInviteDlg->isVisible()) {
            m_bShowConfInviteWin = false;
            m_pConfInviteDlg->hide();
        }
    }
}

void CLayoutToolbarDlg::slotOnConfGroupingDlgClosed()
{
    showToolbarUnlessSharing(true, true);
    if (m_pConfGroupingDlg) {
        m_pConfGroupingDlg->releaseWebPage();
        if (m_pConfGroupingDlg->isVisible()) {
            m_bShowConfGroupingWin = false;
            m_pConfGroupingDlg->hide();
        }
    }
}

void CLayoutToolbarDlg::slotOnConfRecordDlgClosed()
{
    // The recording window may be closed from the sharing overlay while the meeting window is hidden; the bar
    // comes back regardless.
    showToolbarUnlessSharing(true, false);
    if (m_pConfRecordDlg) {
        m_pConfRecordDlg->releaseWebPage();
        if (m_pConfRecordDlg->isVisible()) {
            m_bShowConfRecordWin = false;
            m_pConfRecordDlg->hide();
        }
    }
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

// Activates the first window, in list order, that has a descendant named AlertDlg, and stops
// there. findChild() searches the whole tree below each window, so a nested alert is found too.
void CLayoutToolbarDlg::activateDlgWithAlert()
{
    const QList<QWidget *> windows = {m_pConfMngtDlg, m_pConfInviteDlg, m_pConfGroupingDlg, m_pConfRecordDlg,
                                      m_pVoteWidget};
    for (QWidget *window : windows) {
        if (window && window->findChild<QWidget *>(QStringLiteral("AlertDlg"))) {
            window->activateWindow();
            return;
        }
    }
}

// ---- the Linux desktops' window handling ----

void CLayoutToolbarDlg::hideRelativeChildren()
{
    // Hides the windows without touching their restore flags, so showRelativeChildren() can tell
    // which ones to bring back. A chat that sits in the layout is left alone.
    if (!isLinuxDesktop())
        return;
    const QList<QWidget *> windows = {m_pConfMngtDlg,   m_pConfInviteDlg,          m_pConfGroupingDlg,  m_pVoteWidget,
                                      m_pConfRecordDlg, m_pSelectShareContentForm, CChatDlg::existing()};
    for (QWidget *window : windows) {
        if (window && window->isVisible() && !(window == CChatDlg::existing() && CChatDlg::existing()->isInLayout()))
            window->hide();
    }
}

void CLayoutToolbarDlg::showRelativeChildren()
{
    // Shows the hidden windows whose restore flag is set. If the vote window was open and the
    // invitation already closed by the user when all were hidden, only the vote window returns.
    if (!isLinuxDesktop())
        return;
    const QList<QPair<QWidget *, bool>> windows = {
        {m_pConfMngtDlg, m_bShowConfMngtWin},         {m_pConfInviteDlg, m_bShowConfInviteWin},
        {m_pConfGroupingDlg, m_bShowConfGroupingWin}, {m_pVoteWidget, m_bShowVoteWin},
        {m_pConfRecordDlg, m_bShowConfRecordWin},     {m_pSelectShareContentForm, m_bShowShareContentWin},
        {CChatDlg::existing(), m_bShowChatWin}};
    for (const auto &window : windows) {
        if (window.first && !window.first->isVisible() && window.second)
            window.first->show();
    }
    // raiseRelativeChildren() tests visibility when the timer fires, so a window closed during the
    // 400 ms is not raised.
    QTimer::singleShot(kRaiseDelayMs, this, &CLayoutToolbarDlg::raiseRelativeChildren);
}

// Acts on Kylin only, and raises nothing when m_nLastActivatedDlg has a value without a case. A
// new child window must be added to every list below and needs a case of its own, with itself
// last.
void CLayoutToolbarDlg::raiseRelativeChildren()
{
    if (COperatingSystem::instance()->getOSType() != COperatingSystem::Kylin)
        return;
    qInfo() << "m_nLastActivatedDlg:" << m_nLastActivatedDlg;
    QWidget *mngt = m_pConfMngtDlg;
    QWidget *vote = m_pVoteWidget;
    QWidget *invite = m_pConfInviteDlg;
    QWidget *groups = m_pConfGroupingDlg;
    QWidget *record = m_pConfRecordDlg;
    QWidget *share = m_pSelectShareContentForm;
    QWidget *chat = CChatDlg::existing();
    QList<QWidget *> order;
    switch (m_nLastActivatedDlg) {
    case ManagementWin:
        order = {record, vote, invite, groups, share, chat, mngt};
        break;
    case VoteWin:
        order = {record, mngt, invite, groups, share, chat, vote};
        break;
    case InviteWin:
        order = {record, vote, mngt, groups, share, chat, invite};
        break;
    case GroupingWin:
        order = {record, vote, mngt, invite, share, chat, groups};
        break;
    case RecordWin:
        order = {vote, mngt, invite, groups, share, chat, record};
        break;
    case ChatWin:
        order = {record, vote, mngt, invite, groups, share, chat};
        break;
    case ShareWin:
        order = {vote, mngt, invite, groups, record, chat, share};
        break;
    default:
        return;
    }
    // The last raised ends on top.
    for (QWidget *window : order) {
        if (window && window->isVisible() && !(window == chat && CChatDlg::existing()->isInLayout()))
            window->raise();
    }
}

// Changes the owner on the UOS group only. Without force an unchanged owner is left alone, which
// avoids the hiding that setParent() brings; with force the window is detached and attached again,
// even to the same owner. The caller has to show the window afterwards.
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
    const QList<QPair<QWidget *, bool>> windows = {{m_pConfMngtDlg, m_bShowConfMngtWin},
                                                   {m_pConfRecordDlg, m_bShowConfRecordWin},
                                                   {m_pConfInviteDlg, m_bShowConfInviteWin},
                                                   {m_pConfGroupingDlg, m_bShowConfGroupingWin},
                                                   {m_pSelectShareContentForm, m_bShowShareContentWin},
                                                   {m_pVoteWidget, m_bShowVoteWin}};
    for (const auto &window : windows) {
        if (!window.first)
            continue;
        updateDlgParent(window.first, owner, false);
        // The change of owner may have hidden the window; the restore flag says whether it belongs
        // on the screen, and show() on a visible window changes nothing. The chat below goes by
        // its actual visibility instead.
        if (window.second)
            window.first->show();
    }
    CChatDlg *chat = CChatDlg::existing();
    if (chat && !chat->isInLayout()) {
        const bool visible = chat->isVisible();
        updateDlgParent(chat, owner, false);
        if (visible)
            chat->show();
    }
}

// Works from bottom to top: the bar, an open More menu over it, then on Kylin the child windows.
void CLayoutToolbarDlg::raiseAll()
{
    raise();
    if (m_popups[MoreMenu])
        m_popups[MoreMenu]->raise();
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
    // Opens the question or brings the open one forward. The host gets three answers, while
    // others, and a host in a P2P call, get two. Button 2 therefore means terminate in one case
    // and cancel in the other.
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
    // Kept for the comparison above at the next click: if the question was opened as host and the
    // role has gone since, true meets false and the dialog is replaced.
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
    // Not modal, so the hang-up button can be clicked again while the question is open; the start
    // of this method allows for that.
    alert->setModal(false);
    alert->show();
    alert->raise();
}

// Content is stopped before the call is left, and the question goes last. slotOnTerminateConf()
// keeps the same order.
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

// Serves the cancel answer, whichever button carries it, and the dialog's own close signal; the
// bar is shown in either case.
void CLayoutToolbarDlg::slotOnCancelHangupAlert()
{
    qInfo() << "slotOnCancelHangupAlert";
    show();
    destroyHangupAlertDlg();
}

// Drops the question for good, so the next opening builds a new one. With none open it does
// nothing.
void CLayoutToolbarDlg::destroyHangupAlertDlg()
{
    if (!m_pHangupAlertDlg)
        return;
    qInfo() << "destroyHangupAlertDlg";
    AlertDlg *alert = m_pHangupAlertDlg;
    // The member is cleared and the connections are cut before hide(), so nothing the dialog emits
    // on its way out reaches the bar's slots, and a new click does not find the dying dialog.
    m_pHangupAlertDlg = nullptr;
    disconnect(alert, nullptr, this, nullptr);
    // Often called from inside one of the confirmation's own signals: it goes once that emission is over.
    alert->hide();
    alert->deleteLater();
}

} // namespace views
} // namespace zv_app
