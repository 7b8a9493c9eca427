// The call cards and small meeting dialogs: rename, extend, the warm-up card with its share window, the check-in
// room with its record list, the face check-in prompt and the meeting and webinar information cards.
#include "galleryscene.h"

#include "views/cards/callcheckinroomwidget.h"
#include "views/cards/callwarmupimagewidget.h"
#include "views/cards/cchangenamewidget.h"
#include "views/cards/ccheckindlg.h"
#include "views/cards/ccheckininfowidget.h"
#include "views/cards/ccheckinitemlistview.h"
#include "views/cards/cconferencewebinarinfowidget.h"
#include "views/cards/cconfextenddlg.h"
#include "views/cards/cwarmupinfowidget.h"
#include "views/cards/cconferenceinfowidget.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/base/crendercellinfo.h"
#include "zvsdk/zvtext.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

using namespace zv_app;

namespace {

// Picks one of two literals by the context's language and decodes it as UTF-8, so this source file
// must stay UTF-8 or the Chinese captions turn to garbage. With chinese() true, "Alice Walker" and
// "李明" give "李明".
QString text(const char *english, const char *chinese, const GalleryContext &c)
{
    return QString::fromUtf8(c.chinese() ? chinese : english);
}

// Builds the same made-up meeting for each call; only the name depends on the language. The fields
// are filled through copyText as plain character data, so the permission flag is the word "true"
// and not a bool.
zv::engine::ZVConferenceSharingInfo sampleSharing(const GalleryContext &c)
{
    zv::engine::ZVConferenceSharingInfo info;
    // The byte array made by toUtf8() lives until the end of this statement, which is just long
    // enough for copyText to read it. Keeping the constData() pointer for a later line would leave
    // it dangling.
    zv::engine::copyText(info.confName.value,
                         text("Quarterly product review", "季度产品评审会", c).toUtf8().constData());
    zv::engine::copyText(info.confTime.value, "2026-12-15 15:30 - 17:00");
    zv::engine::copyText(info.numericId.value, "9001003");
    zv::engine::copyText(info.reservedItem2.value, "4321");
    zv::engine::copyText(info.appJoinUrl.value, "https://127.0.0.1/join/9001003");
    zv::engine::copyText(info.allowToShareConfInfo, "true");
    return info;
}

// Draws a simple head and shoulders in front of a wall, 640 by 360, so the render area has
// something like a camera picture to show without a camera.
QImage cameraPicture()
{
    QImage picture(640, 360, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient wall(0, 0, 640, 360);
    wall.setColorAt(0, QColor(0x6d, 0x7f, 0x95));
    wall.setColorAt(1, QColor(0x39, 0x45, 0x55));
    p.fillRect(picture.rect(), wall);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2b, 0x33, 0x40));
    // Centre y 420 with a vertical radius of 130 spans 290 to 550, and the picture ends at 360, so
    // only the top of the ellipse is seen as shoulders. The head below spans 94 to 266, just above
    // them.
    p.drawEllipse(QPointF(320, 420), 170, 130);
    p.setBrush(QColor(0xd9, 0xb3, 0x94));
    p.drawEllipse(QPointF(320, 180), 70, 86);
    return picture;
}

// The software renderer composes on its own thread at its frame rate: give it time for a few pictures.
void settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    // A pass handles pending events for at most about 20 ms and returns at once when there are
    // none, so the clock decides when to stop. The last pass can run slightly past ms.
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

static const GallerySceneRegistrar reg(QStringLiteral("cards"), [](const GalleryContext &c) {
    views::CChangeNameWidget rename;
    rename.show();
    // The scale is set after show(), so the context's DPI is the last one applied before the
    // picture is taken.
    rename.updateDpi(c.dpi());
    rename.setDisplayName(text("Alice Walker", "李明", c));
    c.save(&rename, QStringLiteral("cards_rename"));
    rename.hide();

    views::CConfExtendDlg extend;
    extend.show();
    extend.updateDpi(c.dpi());
    extend.timeValueLabel()->setText(QStringLiteral("2026-12-15 15:30 - 17:00"));
    c.save(&extend, QStringLiteral("cards_extend"));
    extend.hide();

    auto *prompt = new views::CCheckInDlg(nullptr, text("Face check-in", "人脸签到", c),
                                          text("Morning attendance, conference room B", "早会签到（B 会议室）", c));
    prompt->show();
    prompt->updateDpi(c.dpi());
    c.save(prompt, QStringLiteral("cards_checkin_prompt"));
    // The pointer is not used again after close(). The cards made on the stack are only hidden,
    // and go at the end of the scene.
    prompt->close();

    views::CallWarmupImageWidget warmup;
    warmup.resize(c.px(1280), c.px(740));
    warmup.onGetConferenceInfo(sampleSharing(c));
    warmup.show();
    warmup.updateQss(c.scale);
    c.save(&warmup, QStringLiteral("cards_warmup"));
    // click() runs the connected slots before it returns, so the next line can ask for the share
    // window straight away. If there is none, both share pictures are skipped and the scene goes
    // on.
    warmup.shareButton()->click();
    if (views::CWarmupInfoWidget *share = warmup.warmupInfoWidget()) {
        share->updateDpi(c.dpi());
        c.save(share, QStringLiteral("cards_warmup_share"));
        // The click comes between the two saves, so the second picture shows the share window as
        // the click leaves it.
        share->meetingIdButton()->click();
        c.save(share, QStringLiteral("cards_warmup_share_copied"));
        share->close();
    }
    warmup.hide();

    views::CallCheckInRoomWidget room;
    room.resize(c.px(928), c.px(596));
    room.updateQss(c.scale);
    room.show();
    room.titleLabel()->setText(text("Morning attendance", "早会签到", c));
    // Hands the picture to the renderer under the local video's key. It is not on screen yet when
    // this returns, hence the wait of 600 ms before anything is grabbed.
    room.renderDlg()->deliverImage(views::kLocalVideoStreamKey, cameraPicture());
    settle(600);
    // Without a record list neither the list nor the whole room is saved, since the room picture
    // is put together from both.
    if (views::CCheckInInfoWidget *list = room.checkInInfoWidget()) {
        list->updateDpi(c.dpi());
        const char *const names[][2] = {{"Bruno Diaz", "王芳"}, {"Chen Wei", "陈伟"}, {"Dana Scully", "赵丽"}};
        const char *const times[] = {"09:01", "09:03", "09:07"};
        // The count must match the rows of names and times, and also the number put in the title
        // below.
        for (int i = 0; i < 3; ++i)
            list->listView()->addItem(text(names[i][0], names[i][1], c), QString::fromLatin1(times[i]));
        list->listView()->refreshItems();
        // The text is looked up in the list widget's own translation context, so it comes out as
        // the widget's caption would, here "Check-in Record(3)" when untranslated.
        list->titleLabel()->setText(views::CCheckInInfoWidget::tr("Check-in Record(%1)").arg(3));
        c.save(list, QStringLiteral("cards_checkin_records"));
        room.updateQss(c.scale);
        // The room as the user sees it: the record list floats over its right side.
        QPixmap whole = room.grab();
        QPainter p(&whole);
        // Turns the list's position into one relative to the room: a list at 900,100 and a room at
        // 100,50 give 800,50.
        p.drawPixmap(list->pos() - room.pos(), list->grab());
        // Painting has to end before the pixmap is saved.
        p.end();
        c.save(whole, QStringLiteral("cards_checkin_room"));
    }
    room.toHide();

    // The meeting sends no label texts: the cards show their own captions.
    auto *info = new views::CConferenceInfoWidget(nullptr);
    info->setConferenceInfo(text("Quarterly product review", "季度产品评审会", c), QString(), QStringLiteral("9001003"),
                            QString(), QStringLiteral("4321"), QString(),
                            QStringLiteral("https://127.0.0.1/join/9001003"), QString());
    info->show();
    info->updateDpi(c.dpi());
    // Clicked before the save, so the picture shows the card after its link button was used.
    info->linkButton()->click();
    c.save(info, QStringLiteral("cards_meeting_info"));
    info->close();

    auto *webinar = new views::CConferenceWebinarInfoWidget(nullptr);
    // Unlike the meeting card, this one takes two links: the panelist's first, then the general
    // one. Swapping them would put the wrong link in each row.
    webinar->setConferenceInfo(text("Product launch webinar", "新品发布网络研讨会", c), QString(),
                               QStringLiteral("9001004"), QString(), QStringLiteral("8642"),
                               QStringLiteral("https://127.0.0.1/join/9001004?role=panelist"),
                               QStringLiteral("https://127.0.0.1/join/9001004"), QString(), QString());
    // The gallery has no meeting: show the host's view with the panelist rows.
    webinar->panelistLinkRow()->show();
    webinar->panelistMessageContainer()->show();
    webinar->show();
    webinar->updateDpi(c.dpi());
    c.save(webinar, QStringLiteral("cards_webinar_info"));
    webinar->close();
});
