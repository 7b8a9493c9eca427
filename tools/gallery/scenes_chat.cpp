// The chat: its window with a conversation, the window without chat, the window merged into the meeting window,
// the floating strip over a meeting picture, the pop-up button, the unread-message bubble, the emoji picker, the
// menus and the recipient pickers.

#include "galleryscene.h"

#include "views/chat/cchatcontext.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchathot.h"
#include "views/chat/cdisplaywidget.h"
#include "views/chat/cemojidlg.h"
#include "views/chat/cmenusendpermissionswidget.h"
#include "views/chat/cmenusendsettingwidget.h"
#include "views/chat/cmessagearrowwidget.h"
#include "views/chat/cpopupbutton.h"
#include "views/chat/csearchnamedlg.h"
#include "views/chat/cwebinarmenusendpermissionswidget.h"
#include "views/chat/cwebinarsearchnamedlg.h"
#include "custom_controls/cconferencelabel.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QLayout>
#include <QPainter>

using namespace zv_app::views;

namespace {

// Gives a UTC time in ISO form with milliseconds and a literal Z. At 12:00:00.000 UTC, 570 seconds
// ago becomes 11:50:30.000Z on the same day.
QString isoAgo(int seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
}

// Makes one chat message. The scenes use side 1 for the user's own messages and 2 for those of
// others. The default conversation is the group; a private message names a "kxp-" conversation
// instead, and one the user sent also names its receiver.
CChatMessageInfo message(const QString &name, const QString &text, int side, int uuId, int status,
                         const char *conversation = "grp-conf-9001001-1", const char *receiver = "")
{
    CChatMessageInfo m;
    m.name = name;
    m.text = text;
    m.side = uint8_t(side);
    m.uuId = uuId;
    m.status = status;
    // Higher ids are later, so messages added in id order are also in time order: id 1 is 570
    // seconds old, id 8 is 360. From id 21 on the time would lie in the future.
    m.time = isoAgo(600 - uuId * 30);
    m.conversationId = conversation;
    m.receiverName = receiver;
    // The message id follows from uuId alone, so two messages in one conversation need different
    // numbers.
    m.msgId = "kxm-" + std::to_string(uuId);
    return m;
}

// Shows a dialog without putting it on the screen and brings it to the context's scale. The
// attribute must be set before show() to have its effect, and the DPI comes after show() so that
// it is the last one applied. Handling the events lets the new layout settle before a picture is
// taken.
void showScaled(CBaseScaleDlg *dlg, const GalleryContext &c)
{
    dlg->setAttribute(Qt::WA_DontShowOnScreen);
    dlg->show();
    dlg->updateDpi(c.dpi());
    QApplication::processEvents();
}

// The same steps for the other base class; the static type of the pointer picks the overload.
void showScaled(CBaseScaleWgt *w, const GalleryContext &c)
{
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->updateDpi(c.dpi());
    QApplication::processEvents();
}

// Saves the chat window three times: with a conversation, with chat switched off and with public
// chat only. The window is the program's single instance, so the scene releases it at the end.
void conversationScene(const GalleryContext &c)
{
    // Set before the chat window is first asked for, so these facts are already in place when it
    // is built.
    CChatContext::setProvider([] {
        CChatContext::Facts f;
        f.enablePrivateChat = true;
        return f;
    });
    CChatDlg *chat = CChatDlg::instance();
    showScaled(chat, c);
    CDisplayWidget *list = chat->displayWidget();
    list->addMessage(message(QStringLiteral("Alice"), QStringLiteral("Good morning everyone \U0001F60A"), 2, 1, 0));
    list->addMessage(message(QStringLiteral("Bob"), QStringLiteral("Shall we start with the sales figures?"), 2, 2, 0));
    list->addMessage(message(QStringLiteral("You"), QStringLiteral("Yes, one moment \U0001F44D\U0001F44D"), 1, 3, 0));
    // The text holds markup characters on purpose, to show how the list treats typed tags and
    // ampersands. The "kxp-" conversation makes it a private message.
    list->addMessage(
        message(QStringLiteral("Alice"), QStringLiteral("<b>not bold</b> & <i>as typed</i>"), 2, 4, 0, "kxp-3001"));
    // Hebrew and Arabic mixed with English show how a bubble handles both writing directions in
    // one line.
    list->addMessage(
        message(QStringLiteral("You"), QStringLiteral("שלום, مرحبا — right to left"), 1, 5, 0, "kxp-3002", "Bob"));
    // This and the next two messages differ in status: 3 for one that failed, 4 for a forbidden
    // word and 2 for one still being sent. The others use 0.
    list->addMessage(message(QStringLiteral("You"), QStringLiteral("This one could not be sent"), 1, 6, 3));
    list->addMessage(message(QStringLiteral("You"), QStringLiteral("Forbidden word here"), 1, 7, 4));
    list->addMessage(message(QStringLiteral("You"), QStringLiteral("Still on its way..."), 1, 8, 2));
    chat->resize(c.px(560), c.px(512));
    QApplication::processEvents();
    c.save(chat, QStringLiteral("chat_window"));

    zv::engine::ZVConfChatOptions none;
    none.range = 0;
    none.subRange = 0;
    // The options go straight to the slot that takes them, so no meeting is needed to change the
    // window. The conversation stays in place between the saves.
    chat->sloteventInConfChatOptions(none);
    c.save(chat, QStringLiteral("chat_window_nochat"));
    zv::engine::ZVConfChatOptions publicOnly;
    publicOnly.range = 2;
    publicOnly.subRange = 0;
    chat->sloteventInConfChatOptions(publicOnly);
    c.save(chat, QStringLiteral("chat_window_publiconly"));
    // The merged scene asks for instance() again and adds messages with the same ids, so this
    // window must not be carried over. The provider is cleared with it, as the next scene sets its
    // own.
    CChatDlg::releaseInstance();
    CChatContext::setProvider({});
}

// Fills the list for the merged window: three group messages, then a private exchange with Bob,
// one message each way. Both private ones share the conversation "kxp-3002", and only the sent one
// names a receiver.
void addConversation(CDisplayWidget *list)
{
    list->addMessage(message(QStringLiteral("Alice"), QStringLiteral("Good morning everyone \U0001F60A"), 2, 1, 0));
    list->addMessage(message(QStringLiteral("Bob"), QStringLiteral("Shall we start with the sales figures?"), 2, 2, 0));
    list->addMessage(message(QStringLiteral("You"), QStringLiteral("Yes, one moment \U0001F44D\U0001F44D"), 1, 3, 0));
    list->addMessage(
        message(QStringLiteral("You"), QStringLiteral("Could you share the slides?"), 1, 4, 0, "kxp-3002", "Bob"));
    list->addMessage(message(QStringLiteral("Bob"), QStringLiteral("Sounds good to me."), 2, 5, 0, "kxp-3002"));
}

// The chat merged into the meeting window's right page, as its merge button leaves it: the meeting window with the
// layout manager laid over its content area, the chat beside it.
void mergedScene(const GalleryContext &c)
{
    // Differs from the conversation scene in that the user is in a conference.
    CChatContext::setProvider([] {
        CChatContext::Facts f;
        f.enablePrivateChat = true;
        f.inConference = true;
        return f;
    });
    {
        // The meeting window takes the program's chat window as the one it merges.
        CLayoutBackgroundDlg dlg;
        dlg.updateDpi(c.dpi());
        // Drops the minimum size, which could otherwise hold the window larger than the size asked
        // for on the next line.
        dlg.setMinimumSize(0, 0);
        dlg.resize(c.px(1280), c.px(760));
        dlg.titleLabel()->setTitleText(c.chinese() ? QStringLiteral("周例会") : QStringLiteral("Weekly review"));
        dlg.slotOnCallStatusChanged(5);
        ILayoutManager *manager = dlg.layoutManager();
        manager->setScaleFactor(c.scale);
        CChatDlg *chat = CChatDlg::instance();
        chat->updateDpi(c.dpi());
        addConversation(chat->displayWidget());
        // The slot acts as a toggle: this call merges the chat into the right page, and the second
        // one, after the picture, takes it out again.
        chat->on_pBt_inlayout_clicked();
        // Not shown (the offscreen screen would size it down), so the window grows by the right page here.
        dlg.resize(c.px(1280) + dlg.rightPage()->width(), c.px(760));
        // A hidden widget gets no resize event until it is shown, so the manager is told the new
        // geometry by hand. This must follow the resize above, or it would lay itself out for the
        // narrower window.
        manager->onParentResized(dlg.geometry(), false);
        QApplication::processEvents();
        // Places the children at once, because the window is never shown to trigger it. layout()
        // can be null, so it is checked.
        if (QLayout *layout = dlg.layout())
            layout->activate();
        QApplication::processEvents();
        QPixmap shot = dlg.grab();
        // The manager is a window of its own over the content area left of the right page.
        const QPixmap video = manager->managerWidget()->grab();
        // The left edge of the right page, in the window's coordinates, less the left border, is
        // the width left for the video. An edge at 1282 and a border of 2 give 1280.
        const int videoWidth = dlg.rightPage()->mapTo(&dlg, QPoint(0, 0)).x() - dlg.borderWidth();
        QPainter p(&shot);
        // Lays the manager's picture below the title bar and inside the border. The source
        // rectangle cuts it at the video width, so it cannot paint over the chat.
        p.drawPixmap(QPoint(dlg.borderWidth(), dlg.titleBarWidget()->height()), video,
                     QRect(0, 0, videoWidth, video.height()));
        p.end();
        c.save(shot, QStringLiteral("chat_merged"));
        // Undone while the meeting window still exists. The block then destroys that window, and
        // only afterwards is the chat window released.
        chat->on_pBt_inlayout_clicked();
        manager->managerWidget()->hide();
    }
    CChatDlg::releaseInstance();
    CChatContext::setProvider({});
}

// Saves the floating strip and then the pop-up button over a plain dark widget that plays the
// meeting window.
void stripScene(const GalleryContext &c)
{
    QWidget meeting;
    meeting.setAttribute(Qt::WA_DontShowOnScreen);
    meeting.resize(c.px(900), c.px(520));
    meeting.setObjectName(QStringLiteral("meeting"));
    meeting.setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the dark background does not spread to the strip and
    // the button inside it.
    meeting.setStyleSheet(QStringLiteral("#meeting{background:#2b3440;}"));
    meeting.show();
    // The strip and the button are on the stack and are children of the meeting, so they must be
    // declared after it. They are then destroyed first and leave its child list; the other way
    // round the meeting would delete objects it does not own.
    CChatHot hot(&meeting);
    hot.setParent(&meeting, Qt::Widget); // a child here, so the picture of the meeting holds it
    // setParent() hides a widget, so show() has to come after it.
    hot.show();
    hot.updatePosition(&meeting, c.scale);
    // Replaces the place chosen by updatePosition(). The top lies 400 scaled pixels above the line
    // at 80% of the height: for a height of 520 at scale 1 that is 416 - 400 = 16.
    hot.move(c.px(24), int(0.8 * meeting.height() - 400 * c.scale));
    CChatMessageInfo a = message(QStringLiteral("Alice"), QStringLiteral("Good morning \U0001F60A"), 2, 1, 0);
    CChatMessageInfo b =
        message(QStringLiteral("Bob"), QStringLiteral("A rather long message that is cut off"), 2, 2, 0, "kxp-3002");
    CChatMessageInfo d =
        message(QStringLiteral("Me"), QStringLiteral("See you at 10 \U0001F44D"), 1, 3, 0, "kxp-3001", "Alice");
    hot.addHotMessage(a);
    hot.addHotMessage(b);
    // Runs the timeout slot by hand between the second and third message, so the scene need not
    // wait for a timer.
    hot.slot_timeout();
    hot.addHotMessage(d);
    hot.setReceiverText(QString(), QString());
    hot.slot_buttonmessage();
    QApplication::processEvents();
    c.save(&meeting, QStringLiteral("chat_strip"));

    CPopUpButton button(&meeting);
    button.setParent(&meeting, Qt::Widget);
    // Hidden so that the second picture shows the button alone.
    hot.hide();
    button.show();
    button.setPlacementScale(c.scale);
    // Measured from the same 80% line as the strip, but only 32 scaled pixels up: 416 - 32 = 384
    // for a height of 520 at scale 1.
    button.move(c.px(24), int(0.8 * meeting.height() - 32 * c.scale));
    QApplication::processEvents();
    c.save(&meeting, QStringLiteral("chat_popupbutton"));
}

// Saves the unread bubble on a backdrop, then the emoji picker, the three menus and the two
// recipient pickers one after another. Each of these is closed after its picture, and its pointer
// is not used again.
void popupScenes(const GalleryContext &c)
{
    QWidget backdrop;
    backdrop.setAttribute(Qt::WA_DontShowOnScreen);
    backdrop.setObjectName(QStringLiteral("backdrop"));
    backdrop.setAttribute(Qt::WA_StyledBackground);
    backdrop.setStyleSheet(QStringLiteral("#backdrop{background:#3c4654;}"));
    backdrop.resize(c.px(320), c.px(90));
    backdrop.show();
    CMessageArrowWidget bubble(&backdrop);
    // Made a plain child, so that a picture of the backdrop includes it. This also hides it, hence
    // the show() further down.
    bubble.setParent(&backdrop, Qt::Widget);
    bubble.updateQss(c.scale);
    // The tags and the emoji are there to show how the bubble handles them in a message text.
    bubble.setMessage(QStringLiteral("Alice"), QStringLiteral("Good morning <b>all</b> \U0001F60A\U0001F389"));
    bubble.move(c.px(10), c.px(10));
    bubble.show();
    QApplication::processEvents();
    c.save(&backdrop, QStringLiteral("chat_unread_bubble"));

    auto *emoji = new CEmojidlg(c.scale);
    emoji->setAttribute(Qt::WA_DontShowOnScreen);
    emoji->show();
    c.save(emoji, QStringLiteral("chat_emoji_picker"));
    emoji->close();

    auto *menu = new CMenuSendPermissionsWidget(1, c.scale);
    showScaled(menu, c);
    c.save(menu, QStringLiteral("chat_menu_permissions"));
    menu->close();
    auto *webinarMenu = new CWebinarMenuSendPermissionsWidget(3, 4, c.scale);
    showScaled(webinarMenu, c);
    c.save(webinarMenu, QStringLiteral("chat_menu_webinar_permissions"));
    webinarMenu->close();
    auto *keys = new CMenuSendSettingWidget(0, c.scale);
    showScaled(keys, c);
    c.save(keys, QStringLiteral("chat_menu_sendkey"));
    keys->close();

    auto *picker = new CSearchNameDlg(c.scale);
    for (const char *name : {"Alice", "Bob", "Carol", "Dan"}) {
        CChatMemberInfo m;
        m.name = name;
        // The id is built from the name, and the selection below relies on that: "Bob" becomes
        // "kxp-Bob". Renaming him here means changing it there too.
        m.kxUserId = std::string("kxp-") + name;
        picker->addMember(m);
    }
    picker->setSelected(1, QStringLiteral("kxp-Bob"));
    picker->setAttribute(Qt::WA_DontShowOnScreen);
    picker->show();
    // Called once the members are in and the picker is shown, so the height is worked out from the
    // full list.
    picker->adjustHeight();
    QApplication::processEvents();
    c.save(picker, QStringLiteral("chat_picker"));
    picker->close();

    auto *webinar = new CWebinarSearchNameDlg(1, 2, 0, c.scale);
    for (int i = 0; i < 3; ++i) {
        CChatMemberInfo m;
        // The index sets name, id and role together: 0 is the host, 1 the panelist and 2 the
        // attendee.
        m.name = i == 0 ? "Host Helen" : (i == 1 ? "Panelist Pat" : "Attendee Ann");
        m.kxUserId = "kxp-" + std::to_string(i);
        m.role = i;
        webinar->addMember(m);
    }
    // Selects the panelist, whose id in the loop above is "kxp-1".
    webinar->setSelected(SelectPerson, QStringLiteral("kxp-1"));
    webinar->setAttribute(Qt::WA_DontShowOnScreen);
    webinar->show();
    webinar->adjustHeight();
    QApplication::processEvents();
    c.save(webinar, QStringLiteral("chat_picker_webinar"));
    webinar->close();
}

// The order matters little to the last two scenes, but the first two share the single chat window
// and the provider, so each has to release both before the other runs.
const GallerySceneRegistrar reg(QStringLiteral("chat"), [](const GalleryContext &c) {
    conversationScene(c);
    mergedScene(c);
    stripScene(c);
    popupScenes(c);
});

} // namespace
