// The meeting toolbar: the host's bar, a participant's muted bar with the drawing button, the audio-only bar,
// the bar with an unread message, the layout picker, the tips above their buttons and the hang-up confirmation,
// at 1.0, 1.5 and 2.0.
#include "galleryscene.h"

#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/meeting/toolbar/clayouttoolbarbutton.h"
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"
#include "views/meeting/toolbar/clayouttoolbardlg.h"
#include "views/controls/cextendtipswidget.h"
#include "views/controls/cinvitetipswidget.h"
#include "views/controls/cspeechrequesttipswidget.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

using zv_app::models::CLoginManager;
using zv_app::views::CLayoutToolbarDlg;

namespace {

// The bar runs here without an engine: every engine call only fails, and the states come from the bar's own
// setters and slots.
void prepareAccount()
{
    static const bool made = (CLoginManager::instance()->initZVSdkManagerInstance(), true);
    Q_UNUSED(made);
    zv::engine::ZVUserInfo user = CLoginManager::instance()->getLoginUserInfo();
    user.featureSupport.cameraEnabled = true;
    user.featureSupport.screenShareEnabled = true;
    user.featureSupport.confManagementWeb = true;
    user.featureSupport.inviteInConference = true;
    CLoginManager::instance()->setLoginUserInfo(user);
}

// A caption change re-lays the button, then the bar: a few rounds of posted layout requests.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// A bar as the manager lays it out: 1280 wide at scale 1.
struct Bar
{
    explicit Bar(const GalleryContext &c)
    {
        bar.setScale(c.scale);
        bar.setFixedWidth(c.px(1280));
        bar.move(40, 600);
        bar.show();
        bar.onLayoutModeChanged(enums::GALLERY_MODE);
        bar.slotOnParticipant(12);
        settle();
    }
    CLayoutToolbarDlg bar;
};

void hostBar(const GalleryContext &c)
{
    Bar b(c);
    b.bar.micButton()->setChecked(true);
    b.bar.cameraButton()->setChecked(true);
    b.bar.inviteButton()->show();
    b.bar.recordButton()->show();
    b.bar.onLayoutModeChanged(enums::TRADITIONAL_SPEAKER_MODE);
    settle();
    c.save(&b.bar, QStringLiteral("toolbar_host"));
}

void participantBar(const GalleryContext &c)
{
    Bar b(c);
    b.bar.micButton()->setChecked(false);
    b.bar.cameraButton()->setChecked(false);
    b.bar.requestButton()->show();
    b.bar.contentDrawingButton()->show();
    b.bar.contentDrawingButton()->setChecked(true);
    b.bar.slotOnParticipantHold(2);
    b.bar.slotOnAttendenceFaceCheckIn(true);
    settle();
    c.save(&b.bar, QStringLiteral("toolbar_participant_muted"));
}

void audioOnlyBar(const GalleryContext &c)
{
    Bar b(c);
    b.bar.micButton()->setChecked(true);
    b.bar.setAudioMode(true);
    b.bar.audioModeButton()->show();
    b.bar.audioModeButton()->setChecked(true);
    b.bar.changeNameButton()->show();
    b.bar.volumeButton()->show();
    b.bar.volumeButton()->setChecked(true);
    settle();
    c.save(&b.bar, QStringLiteral("toolbar_audio_only"));
}

// The bar with what floats above it, composed into one picture as the user sees it.
QImage withWindowsAbove(CLayoutToolbarDlg *bar, const QList<QWidget *> &above, int height)
{
    QImage picture(bar->width(), height, QImage::Format_ARGB32);
    picture.fill(QColor(QStringLiteral("#1b1b1b")));
    QPainter painter(&picture);
    const QPoint origin = bar->mapToGlobal(QPoint(0, 0)) - QPoint(0, height - bar->height());
    painter.drawPixmap(0, height - bar->height(), bar->grab());
    for (QWidget *w : above) {
        if (w && w->isVisible())
            painter.drawPixmap(w->mapToGlobal(QPoint(0, 0)) - origin, w->grab());
    }
    return picture;
}

void unreadBar(const GalleryContext &c)
{
    Bar b(c);
    b.bar.micButton()->setChecked(true);
    b.bar.slot_unreadMessageInfo(c.chinese() ? "陈晓" : "Bruno", c.chinese() ? "数字看了吗？" : "See the numbers?", 3);
    settle();
    c.save(withWindowsAbove(&b.bar, {b.bar.messageArrowWidget()}, b.bar.height() + c.px(110)),
           QStringLiteral("toolbar_unread_message"));
}

void layoutPicker(const GalleryContext &c)
{
    Bar b(c);
    b.bar.micButton()->setChecked(true);
    b.bar.slotOnBtnSwitchLayoutClicked();
    settle();
    c.save(withWindowsAbove(&b.bar, {b.bar.popup(CLayoutToolbarDlg::ViewModePicker)}, b.bar.height() + c.px(150)),
           QStringLiteral("toolbar_layout_picker"));
    b.bar.closePopup(CLayoutToolbarDlg::ViewModePicker);
}

// The host's bar with the invitation tip and the meeting's end near, and with raised hands in a webinar.
void tips(const GalleryContext &c)
{
    {
        Bar b(c);
        b.bar.micButton()->setChecked(true);
        b.bar.inviteButton()->show();
        settle();
        b.bar.inviteTipsWidget()->showTip(true);
        b.bar.updateInviteTipsPos();
        settle();
        c.save(withWindowsAbove(&b.bar, {b.bar.inviteTipsWidget()}, b.bar.height() + c.px(70)),
               QStringLiteral("toolbar_tips_invite"));
        // The two can come together, but each points at its own button: one picture each.
        b.bar.inviteTipsWidget()->slot_timeout();
        b.bar.extendTipsWidget()->setMinutes(5);
        b.bar.extendTipsWidget()->showTip(true);
        b.bar.updateExtendTipsPos();
        settle();
        c.save(withWindowsAbove(&b.bar, {b.bar.extendTipsWidget()}, b.bar.height() + c.px(190)),
               QStringLiteral("toolbar_tips_extend"));
    }
    {
        Bar b(c);
        b.bar.micButton()->setChecked(true);
        b.bar.slotOnParticipantHold(3);
        settle();
        b.bar.speechRequestTipsWidget()->setCount(3);
        b.bar.speechRequestTipsWidget()->showTip(true);
        b.bar.updateSpeechRequestTipsPos();
        settle();
        c.save(withWindowsAbove(&b.bar, {b.bar.speechRequestTipsWidget()}, b.bar.height() + c.px(70)),
               QStringLiteral("toolbar_tips_hands"));
    }
}

void hangup(const GalleryContext &c)
{
    Bar b(c);
    b.bar.slotOnBtnHangupClicked();
    settle();
    zv_app::views::AlertDlg *alert = b.bar.hangupAlertDlg();
    if (alert)
        c.save(alert, QStringLiteral("toolbar_hangup_confirmation"));
    b.bar.slotOnCancelHangupAlert();
}

} // namespace

static void allScenes(const GalleryContext &c)
{
    hostBar(c);
    participantBar(c);
    audioOnlyBar(c);
    unreadBar(c);
    layoutPicker(c);
    tips(c);
    hangup(c);
}

static const GallerySceneRegistrar reg(QStringLiteral("toolbar"), [](const GalleryContext &c) {
    prepareAccount();
    allScenes(c);
    // The bar also goes on 2.0 screens: after the 1.5 pass, the same pictures at 2.0.
    if (qFuzzyCompare(c.scale, 1.5)) {
        GalleryContext twice = c;
        twice.scale = 2.0;
        allScenes(twice);
    }
});
