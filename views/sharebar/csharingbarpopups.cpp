/*
 * Opens, places and closes the popups of the sharing bar: the audio and camera menus, the volume
 * control, the More menu and the meeting information card. Each kind has one slot in m_popups. The
 * open methods build a widget and hand it to show(), which makes it a window owned by the bar and
 * watches it through eventFilter(). A popup that loses activation with the pointer outside it is
 * closed. sigOpenChanged follows each opening and closing, so that a listener knows whether a
 * popup is still up.
 */
#include "views/sharebar/csharingbarpopups.h"

#include "helpers/coperatingsystem.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/cards/cconferencewebinarinfowidget.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/meeting/titlebar/cmenumorewidget.h"
#include "views/controls/ccontrolvolumewidget.h"
#include "views/controls/menuaudiowidget.h"
#include "views/controls/menuvideowidget.h"
#include "views/sharebar/isharingcallcontrol.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QWidget>

namespace zv_app {
namespace views {

using models::CZVSdkManager;

namespace {

// Above the bar, which is itself always on top of the shared screen.
constexpr Qt::WindowFlags kPopupFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
// Pixels between the lower edge of the button and the popup.
constexpr int kPopupGap = 10;
// The conferenceKind() value that is handled as a webinar here.
constexpr int kWebinar = 7;

// close() indexes this by Kind, so the texts must keep the order of the enum.
const char *const kClosedLog[CSharingBarPopups::KindCount] = {"m_pAudioSelectMenu closed", "m_pCamSelectMenu closed",
                                                              "m_pVolumeControl closed", "m_pMoreMenu closed",
                                                              "meeting information closed"};

} // namespace

CSharingBarPopups::CSharingBarPopups(QWidget *bar, ISharingCallControl *control)
    : QObject(bar),
      m_pBar(bar),
      m_pControl(control)
{
}

CSharingBarPopups::~CSharingBarPopups()
{
    // The popups are the bar's children and go with it; while they do, nothing of this object must run.
    blockSignals(true);
    // A slot is null when its popup was closed or already deleted.
    for (QPointer<QWidget> &popup : m_popups) {
        if (popup)
            popup->removeEventFilter(this);
    }
}

CSharingBarPopups::MoreItems CSharingBarPopups::moreItems(bool chatVisible, bool host, int conferenceKind,
                                                          bool groupingAllowed, bool renameAllowed, bool voteOpen,
                                                          bool meetingInfoOffered)
{
    MoreItems items;
    items.chat = chatVisible;
    // For example, the host of a webinar (kind 7) gets extend but not subConf, even with grouping
    // allowed.
    items.subConf = groupingAllowed && host && conferenceKind != kWebinar;
    items.extend = host;
    items.rename = renameAllowed;
    items.vote = voteOpen;
    items.meetingInfo = meetingInfoOffered;
    return items;
}

bool CSharingBarPopups::isOpen() const
{
    // QPointer turns null when a popup is deleted, so one that was closed as a window no longer
    // counts.
    for (const QPointer<QWidget> &popup : m_popups) {
        if (popup && popup->isVisible())
            return true;
    }
    return false;
}

void CSharingBarPopups::openAudioMenu(QWidget *button)
{
    // A click while the menu is open neither builds a second one nor closes the first.
    if (m_popups[AudioMenu])
        return;
    auto *menu = new menuAudioWidget(m_dScale);
    // The devices are filled in before show(), which sizes the menu to its content.
    menu->updateDevices();
    connect(menu, &menuAudioWidget::sigShowAudioSetting, this, [this] {
        // The menu goes first, so whoever handles the signal finds it closed. The flag is true for
        // the audio settings and false for the camera's.
        close(AudioMenu);
        emit sigShowSetting(true);
    });
    show(AudioMenu, menu, button);
}

void CSharingBarPopups::openCameraMenu(QWidget *button)
{
    if (m_popups[CameraMenu])
        return;
    auto *menu = new menuVideoWidget(m_dScale);
    menu->updateDevices();
    connect(menu, &menuVideoWidget::sigShowVideoSetting, this, [this] {
        close(CameraMenu);
        emit sigShowSetting(false);
    });
    connect(menu, &menuVideoWidget::sigShowBackgroundSetting, this, [this] {
        close(CameraMenu);
        emit sigShowBackgroundSetting();
    });
    show(CameraMenu, menu, button);
}

bool CSharingBarPopups::openVolume(QWidget *button)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Without a manager a default record stands in for the speaker's volume.
    const zv::engine::ZVVolume volume = zv ? zv->getVolume(zv::engine::ZV_DEVICE_SPEAKER) : zv::engine::ZVVolume{};
    const bool muted = volume.mute != 0;
    if (!m_popups[VolumePopup]) {
        auto *popup = new CControlVolumeWidget(m_dScale);
        popup->setVolume(muted, volume.volume);
        show(VolumePopup, popup, button);
    }
    // Read from the engine on each call, also when the popup is already open and stays as it is.
    return muted;
}

void CSharingBarPopups::openMore(QWidget *button)
{
    if (m_popups[MoreMenu])
        return;
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->getConferenceSharingInfo(m_sharingInfo);
    models::CLoginManager *login = models::CLoginManager::instance();
    const zv::engine::ZVFeatureSupport features =
        login ? login->getLoginUserInfo().featureSupport : zv::engine::ZVFeatureSupport{};
    models::CCallController *call = models::CCallController::instance();
    MoreItems items = moreItems(m_bChatVisible, m_pControl->isConferenceHoster(), m_pControl->conferenceKind(),
                                features.enabledGrouping, features.sitenameIsChangeable,
                                call && !call->getVoteId().isEmpty(), CMeetingInvitation::isOffered(m_sharingInfo));
    // Being host is not enough for this entry; the bar must offer extending as well.
    items.extend = items.extend && m_bExtendOffered;
    auto *menu = new CMenuMoreWidget(m_dScale);
    // Picture-in-picture, raising the hand, the audio mode and the host request belong to the meeting toolbar.
    menu->setItemsVisible(false, false, false, items.chat, items.subConf, items.extend, items.rename, items.vote,
                          items.meetingInfo, true, false);
    connect(menu, &CMenuMoreWidget::signal_clicked_showMessage, this,
            [this] { emitMoreEntry(&CSharingBarPopups::signal_clicked_showMessage); });
    connect(menu, &CMenuMoreWidget::signal_clicked_showSubConf, this,
            [this] { emitMoreEntry(&CSharingBarPopups::signal_clicked_showSubConf); });
    connect(menu, &CMenuMoreWidget::signal_clicked_showExtend, this,
            [this] { emitMoreEntry(&CSharingBarPopups::signal_clicked_showExtend); });
    connect(menu, &CMenuMoreWidget::signal_clicked_changeDisplayName, this,
            [this] { emitMoreEntry(&CSharingBarPopups::signal_clicked_changeDisplayName); });
    connect(menu, &CMenuMoreWidget::signal_clicked_showVote, this,
            [this] { emitMoreEntry(&CSharingBarPopups::signal_clicked_showVote); });
    connect(menu, &CMenuMoreWidget::signal_clicked_showMediaStatistics, this,
            [this] { emitMoreEntry(&CSharingBarPopups::signal_clicked_showMediaStatistics); });
    // The button may be deleted while the menu is open; the guarded pointer is then null and no
    // card is opened.
    QPointer<QWidget> anchor = button;
    connect(menu, &CMenuMoreWidget::signal_clicked_showMeetingMessage, this, [this, anchor] {
        // The card first: with no popup open the bar would fold its row away and the More button with it, and
        // the card would open where the button no longer is.
        if (anchor)
            openMeetingInfo(anchor);
        close(MoreMenu);
    });
    show(MoreMenu, menu, button);
}

void CSharingBarPopups::emitMoreEntry(void (CSharingBarPopups::*signal)())
{
    // The menu is closed before the chosen signal is sent, so its handler runs with the menu
    // already hidden.
    close(MoreMenu);
    emit(this->*signal)();
}

void CSharingBarPopups::openMeetingInfo(QWidget *button)
{
    const bool webinar = m_pControl->conferenceKind() == kWebinar;
    m_invitation = CMeetingInvitation::compose(m_sharingInfo, webinar, CMeetingInvitation::currentBrandWithoutLinks());
    if (!m_invitation.offered)
        return;
    // Unlike the menus, an open card is replaced. It must be closed before show() overwrites its
    // slot, or nothing here would track it any more.
    close(InfoCard);
    QWidget *card = nullptr;
    if (webinar) {
        // The panelist text with the webinar link and the attendee text with the ordinary one, each with its copy.
        auto *w = new CConferenceWebinarInfoWidget(nullptr);
        w->setConferenceInfo(m_invitation.name, m_invitation.numberLabel, m_invitation.number,
                             m_invitation.passwordLabel, m_invitation.password, m_invitation.webinarLink,
                             m_invitation.link, m_invitation.full, m_invitation.attendee);
        card = w;
    } else {
        auto *w = new CConferenceInfoWidget(nullptr);
        w->setConferenceInfo(m_invitation.name, m_invitation.numberLabel, m_invitation.number,
                             m_invitation.passwordLabel, m_invitation.password, m_invitation.linkLabel,
                             m_invitation.link, m_invitation.full);
        card = w;
    }
    card->setObjectName(QStringLiteral("sharingMeetingInfo"));
    show(InfoCard, card, button);
}

void CSharingBarPopups::show(Kind kind, QWidget *popup, QWidget *button)
{
    // The button's own click must not reach it again while the popup is being built and shown.
    const bool blocked = button->blockSignals(true);
    // Covers a popup closed as a window rather than through close(): Qt deletes it and the slot
    // turns null.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // With window flags the popup is a separate window, yet still owned by the bar. setParent()
    // also hides it, so show() has to come later.
    popup->setParent(m_pBar, kPopupFlags);
    popup->installEventFilter(this);
    // The slot is set before the popup is shown, because eventFilter() and isOpen() find popups
    // through it.
    m_popups[kind] = popup;
    popup->adjustSize();
    place(popup, button);
    popup->show();
    // A see-through margin (the cards' shadow room) shows black without a compositor: the window takes the
    // shape of what it draws.
    if (popup->testAttribute(Qt::WA_TranslucentBackground) && !popup->childrenRect().isEmpty() &&
        helpers::COperatingSystem::instance()->getOSType() != helpers::COperatingSystem::Windows)
        popup->setMask(popup->childrenRect());
    popup->raise();
    // The popup has to be active first, since closing it on an outside click depends on the
    // deactivation event that follows.
    popup->activateWindow();
    // Restores the earlier state rather than plain false, in case the caller had already blocked
    // the button.
    button->blockSignals(blocked);
    emit sigOpenChanged(true);
}

void CSharingBarPopups::place(QWidget *popup, QWidget *button) const
{
    // Lines the popup up with the button's left edge: a button 50 high at (300, 40) on the screen
    // puts it at (300, 40 + 50 + 10) = (300, 100).
    popup->move(button->mapToGlobal(QPoint(0, button->height() + kPopupGap)));
}

void CSharingBarPopups::close(Kind kind)
{
    QWidget *popup = m_popups[kind];
    if (!popup)
        return;
    // Emptied, and the filter removed, before hiding: a deactivation caused by hide() then cannot
    // enter here again, and isOpen() below no longer counts this popup.
    m_popups[kind] = nullptr;
    qInfo() << "Second menu closed:" << popup << kClosedLog[kind];
    popup->removeEventFilter(this);
    popup->hide();
    // Deferred because this often runs inside a signal or an event of the popup itself, which must
    // outlive the call.
    popup->deleteLater();
    // Reports what is left: when the card was opened from the More menu, closing the menu still
    // sends true.
    emit sigOpenChanged(isOpen());
}

void CSharingBarPopups::closeAll()
{
    // Empty slots return at once, so sigOpenChanged is sent once for each popup that was open.
    for (int kind = 0; kind < KindCount; ++kind)
        close(static_cast<Kind>(kind));
}

bool CSharingBarPopups::eventFilter(QObject *watched, QEvent *event)
{
    // Only the loss of activation matters; other events go on to the popup untouched.
    if (event->type() != QEvent::WindowDeactivate)
        return QObject::eventFilter(watched, event);
    for (int kind = 0; kind < KindCount; ++kind) {
        QWidget *popup = m_popups[kind];
        if (!popup || popup != watched)
            continue;
        // Focus moving within the popup (a click on one of its own controls) keeps it open.
        if (popup->geometry().contains(QCursor::pos())) {
            popup->activateWindow();
            return true;
        }
        // The pointer is outside the popup, so the user has turned to something else.
        close(static_cast<Kind>(kind));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace views
} // namespace zv_app
