// The chat window against the stand-in engines: a user chats publicly and privately with scripted participants,
// a refused message shows its failure and is sent again, the permission follows the host's choice, messages
// that arrive while the window is hidden reach the unread bubble and the floating strip, and a long message
// with emoji, markup-like and right-to-left text arrives exactly as typed.

#include "engines/kxsdk/kxsimcontrol.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "support/scenariofixture.h"
#include "views/chat/cchatcontext.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchatemoji.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cdisplayitemedit.h"
#include "views/chat/cdisplayitemwidget.h"
#include "views/chat/cdisplaywidget.h"
#include "views/chat/cinputedit.h"
#include "views/chat/cpopupbutton.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app::models;
using namespace zv_app::views;

namespace {

zv::engine::IZVEngine *g_engine = nullptr;
CChatContext::Facts g_facts;

// Creation and deletion are handed to the manager as a pair, so that an engine from
// createZVEngine() goes back through deleteZVEngine().
zv::engine::IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

void deleteEngine(zv::engine::IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    g_engine = nullptr;
}

// The name must be one the form has, since the result is used directly. Visibility is asked
// relative to the chat window, so the answer does not depend on whether the window itself is
// shown.
bool shown(CChatDlg *chat, const char *name)
{
    return chat->formWidget(QLatin1String(name))->isVisibleTo(chat);
}

} // namespace

// All tests share one joined meeting and one chat window, and Qt Test runs them in the order
// declared. Messages, receiver, permission and host role carry over, so the tests count from the
// number of rows they find and put back what a later one needs.
class TstChatWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void publicAndPrivateChat();
    void refusedAndFailedMessages();
    void permissionsFollowTheHost();
    void hiddenWindowFeedsBubbleAndStrip();
    void longMixedTextArrivesAsTyped();

private:
    void send(const QString &text);
    int lastUuId() const;
    CDisplayItemWidget *lastBubble() const;

    // Holds the installed scenario and the manager's data. It is removed with the test object,
    // after cleanupTestCase() has released the engines.
    QTemporaryDir m_dir;
    // Not owned: the pointer comes from CChatDlg::instance() and is dead after releaseInstance().
    CChatDlg *m_chat = nullptr;
    // Scripts the chat engine: refused words, failures, messages from participants and the record
    // of calls. It is obtained from the running engine and must not be used after that engine is
    // gone.
    zvsim::IKXControl *m_kx = nullptr;
};

void TstChatWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Some values must agree with code below: the device id with the session facts, the meeting
    // number with the join, and 3002 with Bob's id kxp-3002. Carol has no reply, so what she says
    // comes only from say().
    QVERIFY(!qv_test::installScenario(m_dir.path(), R"({"clock": "realtime", "blockingLatencyMs": 0,
        "localDeviceId": 20001, "meetings": [{"number": "9001001", "title": "Weekly review", "participants": [
            {"name": "Alice", "deviceId": 3001, "chatReply": "Thanks, got it!"},
            {"name": "Bob", "deviceId": 3002, "chatReply": "Sounds good to me."},
            {"name": "Carol", "deviceId": 3003}]}]})")
                 .isEmpty());
    // The facts are in place before the chat window is created, so it starts with chat and private
    // chat allowed.
    g_facts.chatInConference = true;
    g_facts.enablePrivateChat = true;
    g_facts.inConference = true;
    CChatContext::setProvider([] { return g_facts; });

    // The factory has to be set before the manager initializes, or the manager would not get its
    // engine from these functions.
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QCOMPARE(CZVSdkManager::instance()->initialize(m_dir.path().toUtf8().constData(), "halcyrarc"), 0);
    CELoginManager::setFactsProvider([] {
        CELoginManager::SessionFacts facts;
        facts.deviceId = 20001;
        facts.displayName = QStringLiteral("Guest");
        return facts;
    });
    g_eLoginManager.initialize();
    m_chat = CChatDlg::instance();
    m_chat->initialize();
    // The spy is attached before the join, so a signal sent while connecting is not missed.
    QSignalSpy chatButton(m_chat, &CChatDlg::signal_setChatButtonVisible);
    QVERIFY(CZVSdkManager::instance()->joinConferenceWithLocation("127.0.0.1", 443, "9001001", 1,
                                                                  QStringLiteral("Guest"), ""));
    QTRY_VERIFY(g_eLoginManager.m_eConnectFlag);
    // The signal may come more than once, so the last value decides; the emptiness check keeps
    // last() from running on an empty list.
    QTRY_VERIFY(!chatButton.isEmpty() && chatButton.last().at(0).toBool());
    m_kx = kxsdkTestControl(CKXSdkManager::instance()->kxEngine());
    QVERIFY(m_kx);
    // After joining, the receiver is the meeting's group, which means everyone.
    QCOMPARE(m_chat->receiverId(), g_eLoginManager.m_chatGroupId);
    m_chat->show();
    // The window has to be really visible: messages that arrive while it is hidden go to the
    // unread bubble instead of the list.
    QVERIFY(QTest::qWaitForWindowExposed(m_chat));
}

void TstChatWindow::cleanupTestCase()
{
    // Users go before what they use: the chat window, then the login manager, then the SDK manager
    // with its engine. The factory is cleared only afterwards, so that deleteEngine is still set
    // while the engine is released.
    CChatDlg::releaseInstance();
    CELoginManager::releaseinstance();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    CELoginManager::setFactsProvider({});
    CChatContext::setProvider({});
}

// Sends the way a user does, through the key handler. setPlainText() replaces whatever was left in
// the input, and a plain Return has to be the send key for this to work.
void TstChatWindow::send(const QString &text)
{
    m_chat->inputEdit()->setFocus();
    m_chat->inputEdit()->setPlainText(text);
    QTest::keyClick(m_chat->inputEdit(), Qt::Key_Return);
}

int TstChatWindow::lastUuId() const
{
    // last() needs a list that is not empty, so this is called only after a send.
    return m_chat->displayWidget()->messages().last().uuId;
}

CDisplayItemWidget *TstChatWindow::lastBubble() const
{
    // The bubble is looked up anew at each call. Inside a QTRY loop this finds the new widget
    // after a reload has replaced the old one.
    return m_chat->displayWidget()->bubbleAt(m_chat->displayWidget()->getMessageCount() - 1);
}

void TstChatWindow::publicAndPrivateChat()
{
    CDisplayWidget *list = m_chat->displayWidget();
    // The list may already hold rows, so everything below counts from here.
    const int before = list->getMessageCount();
    send(QStringLiteral("Hello everyone"));
    QVERIFY(m_chat->inputEdit()->toPlainText().isEmpty());
    // The row appears at once, before the engine has confirmed it; the confirmation is what
    // openSendResults() waits for below.
    QCOMPARE(list->getMessageCount(), before + 1);
    QCOMPARE(list->messages().last().side, uint8_t(1));
    QTRY_COMPARE(list->openSendResults(), 0); // confirmed
    QVERIFY(!lastBubble()->isSending());
    // The first scripted participant answers everyone.
    QTRY_COMPARE(list->getMessageCount(), before + 2);
    QCOMPARE(list->messages().last().name, QStringLiteral("Alice"));
    QCOMPARE(list->messages().last().text, QStringLiteral("Thanks, got it!"));
    QVERIFY(!list->messages().last().isPrivate());

    // Privately to Bob: the receiver row says so and Bob answers privately.
    m_chat->slot_changdeConversation(QStringLiteral("Bob"), QStringLiteral("kxp-3002"));
    QVERIFY(shown(m_chat, "label_des3"));
    QCOMPARE(static_cast<QLabel *>(m_chat->formWidget(QStringLiteral("lineEdit")))->text(), QStringLiteral("Bob"));
    send(QStringLiteral("Just between us"));
    // Four rows have been added: the greeting at before, Alice's answer at before + 1, the private
    // message at before + 2 and Bob's answer at before + 3.
    QTRY_COMPARE(list->getMessageCount(), before + 4);
    const CChatMessageInfo mine = list->messages().at(before + 2);
    QCOMPARE(mine.text, QStringLiteral("Just between us"));
    QVERIFY(mine.isPrivate());
    QCOMPARE(mine.receiverName, std::string("Bob"));
    const CChatMessageInfo answer = list->messages().last();
    QCOMPARE(answer.name, QStringLiteral("Bob"));
    QVERIFY(answer.isPrivate());
    QVERIFY(lastBubble()->privateLabel()->isVisibleTo(lastBubble()));
    // Every message in the list once and in order.
    for (int i = 1; i < list->getMessageCount(); ++i)
        QVERIFY(list->messages().at(i).uuId > list->messages().at(i - 1).uuId);
    // An empty name and id select everyone again, so the next test sends publicly.
    m_chat->slot_changdeConversation(QString(), QString());
}

void TstChatWindow::refusedAndFailedMessages()
{
    CDisplayWidget *list = m_chat->displayWidget();
    m_kx->setRefusedWord("forbidden");
    send(QStringLiteral("a forbidden thing"));
    // The page is reloaded and the message comes back marked as refused.
    QTRY_VERIFY(lastBubble() && lastBubble()->sensitiveRow()->isVisibleTo(lastBubble()));
    QCOMPARE(list->messages().last().status, 4);
    m_kx->setRefusedWord("");

    // Only the next send fails, so the resend by the button goes through.
    m_kx->failNext("sendMessage", 500);
    send(QStringLiteral("please retry me"));
    QTRY_VERIFY(lastBubble()->failButton()->isVisibleTo(lastBubble()));
    // The id is noted before the click, because the resent copy is a new row with a higher id and
    // the failed row disappears.
    const int failedNum = lastUuId();
    const int count = list->getMessageCount();
    QTest::mouseClick(lastBubble()->failButton(), Qt::LeftButton);
    // The failed row leaves, the new copy arrives, is confirmed, and Alice answers it.
    // (The engine answers on its own thread; a loaded machine can take a while.)
    QTRY_COMPARE_WITH_TIMEOUT(list->openSendResults(), 0, 15000);
    // One row left and one was added, so the copy takes the last place of the old count, count -
    // 1. Alice's answer comes after it.
    QCOMPARE(list->messages().at(count - 1).text, QStringLiteral("please retry me"));
    QVERIFY(list->messages().at(count - 1).uuId > failedNum);
    QVERIFY(!list->containsMessage(failedNum));
    QTRY_COMPARE_WITH_TIMEOUT(list->messages().last().name, QStringLiteral("Alice"), 15000);

    // A late refusal notice reloads the page from the engine, which still stores the failed original: it must not
    // come back as a second failed row with a resend button.
    kx::engine::KXError lateRefusal;
    lateRefusal.code = 405;
    lateRefusal.msgId = "kxm-late";
    // The slot is called directly, so the reload is finished when it returns and the checks need
    // no wait.
    m_chat->sloteventKXError(lateRefusal);
    QVERIFY(!list->containsMessage(failedNum));
    QCOMPARE(list->openSendResults(), 0);
    QVERIFY(list->containsMessage(list->messages().last().uuId));
    QCOMPARE(list->messages().last().name, QStringLiteral("Alice"));
}

void TstChatWindow::permissionsFollowTheHost()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    // One signal per applied change is expected, so the waits below compare running totals from 1
    // to 5.
    QSignalSpy options(m_chat, &CChatDlg::signal_ConfChatOptions);
    // Only the host is offered the permission menu.
    QVERIFY(!shown(m_chat, "pBt_control"));
    QVERIFY(zv->requestConferenceHoster(true));
    QTRY_VERIFY(shown(m_chat, "pBt_control"));
    // The facts come from this test and do not follow the engine, so the new role has to be
    // entered by hand.
    g_facts.host = true;
    // Bob is chosen so that a private conversation is open, which the permission changes can then
    // keep or end.
    m_chat->slot_changdeConversation(QStringLiteral("Bob"), QStringLiteral("kxp-3002"));

    // Private chat stays while it is allowed.
    m_chat->slot_clicked_allallowed();
    QTRY_COMPARE(options.count(), 1);
    QCOMPARE(m_chat->receiverId(), std::string("kxp-3002"));
    QVERIFY(shown(m_chat, "wiget_private"));

    m_chat->slot_clicked_onlypublic();
    QTRY_COMPARE(options.count(), 2);
    QVERIFY(shown(m_chat, "label_des2"));
    QVERIFY(!shown(m_chat, "wiget_private"));
    // Once private chat is forbidden the receiver must fall back to the group; otherwise the next
    // message would still go to Bob.
    QCOMPARE(m_chat->receiverId(), g_eLoginManager.m_chatGroupId);

    m_chat->slot_clicked_alldisabled();
    QTRY_COMPARE(options.count(), 3);
    QVERIFY(shown(m_chat, "frame_No"));
    QVERIFY(!shown(m_chat, "frame_input"));
    QVERIFY(!shown(m_chat, "pBt_emoji"));

    // A first integer of 4 is read as 1; without private chat in this client the row stays hidden.
    g_facts.enablePrivateChat = false;
    zv::engine::ZVConfChatOptions four;
    four.range = 4;
    four.subRange = 1;
    // This goes to the manager directly, past the window's menu, to send a number the menu slots
    // are not used for here.
    QVERIFY(zv->setInConfChatOptions(four));
    QTRY_COMPARE(options.count(), 4);
    const auto applied = options.last().at(0).value<zv::engine::ZVConfChatOptions>();
    // The 4 reaches the window as 1 while the second number passes unchanged, so the conversion
    // happens before the signal is sent.
    QCOMPARE(applied.range, 1);
    QCOMPARE(applied.subRange, 1);
    QVERIFY(shown(m_chat, "frame_input"));
    QVERIFY(!shown(m_chat, "wiget_private"));
    g_facts.enablePrivateChat = true;
    // The fact alone changes nothing on screen; the window looks at it again when options arrive.
    // This also leaves chat open for the tests that follow.
    m_chat->slot_clicked_allallowed();
    QTRY_COMPARE(options.count(), 5);
    QVERIFY(shown(m_chat, "wiget_private"));
}

void TstChatWindow::hiddenWindowFeedsBubbleAndStrip()
{
    QWidget meeting;
    meeting.resize(800, 600);
    meeting.show();
    CChatHotGroup group(&meeting);
    // Without this link the strip would not hear of the chat window's messages, nor the window of
    // the strip's.
    group.connectChat();
    CDisplayWidget *list = m_chat->displayWidget();
    QSignalSpy unread(m_chat, &CChatDlg::signal_unreadMessageInfo);
    m_chat->tohide();
    const int before = list->getMessageCount();
    QVERIFY(m_kx->say("Carol", "first"));
    QVERIFY(m_kx->say("Carol", "second"));
    QTRY_COMPARE(unread.count(), 2);
    QCOMPARE(unread.at(1).at(1).value<std::string>(), std::string("second"));
    // The last argument is the running count of unread messages, 2 after the second one.
    QCOMPARE(unread.at(1).at(2).toInt(), 2);
    // While the window is hidden the list does not grow; the messages wait in the engine as
    // unread.
    QCOMPARE(list->getMessageCount(), before);
    QCOMPARE(group.getChatHot()->hotMessages().size(), 2);
    QCOMPARE(group.getChatHot()->hotMessages().last().info.text, QStringLiteral("second"));
    m_chat->show();
    // No wait here: show() itself has to fetch the two waiting messages, in the order they were
    // sent, and set both the bubble's and the engine's unread count to 0.
    QCOMPARE(list->getMessageCount(), before + 2);
    QCOMPARE(list->messages().at(before).text, QStringLiteral("first"));
    QCOMPARE(list->messages().at(before + 1).text, QStringLiteral("second"));
    QCOMPARE(unread.last().at(2).toInt(), 0);
    QCOMPARE(CKXSdkManager::instance()->getConversationUnreadMessageCount(g_eLoginManager.m_chatGroupId.c_str()), 0);

    // Sent from the strip while the window is hidden: it reaches the list and the strip, the input empties.
    m_chat->tohide();
    group.getChatHot()->slot_buttonmessage();
    group.getChatHot()->input()->setText(QStringLiteral("from the strip"));
    QTest::keyClick(group.getChatHot()->input(), Qt::Key_Return);
    QVERIFY(group.getChatHot()->input()->text().isEmpty());
    // The user's own message joins the list at once even though the window is hidden, unlike
    // Carol's messages above.
    QCOMPARE(list->messages().last().text, QStringLiteral("from the strip"));
    QCOMPARE(group.getChatHot()->hotMessages().last().info.text, QStringLiteral("from the strip"));
    // Shown again, because the next test expects new messages to reach the list directly.
    m_chat->show();
}

void TstChatWindow::longMixedTextArrivesAsTyped()
{
    const QMap<int, QString> &emoji = CChatEmoji::map();
    QString typed;
    const QString pieces[] = {QStringLiteral("<b>not bold</b> "),
                              QStringLiteral("&amp; <img src='x'> "),
                              QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 "),
                              emoji.value(14),
                              emoji.value(23),
                              emoji.value(12),
                              QStringLiteral(" plain ")};
    // The seven pieces repeat until 5000 characters are reached. The last one may run past that,
    // so the cut below makes it exact without splitting an emoji.
    for (int i = 0; CChatEmoji::charCount(typed) < 5000; ++i)
        typed += pieces[i % 7];
    typed = CChatEmoji::leftChars(typed, 5000);
    QCOMPARE(CChatEmoji::charCount(typed), 5000);
    m_chat->slot_changdeConversation(QString(), QString());
    // Unlike send(), this goes through setChatText(), so the emoji are pictures in the input and
    // getInputText() has to turn them back into characters.
    m_chat->inputEdit()->setChatText(typed);
    QCOMPARE(m_chat->getInputText(), typed);
    // Earlier sends are cleared from the record, so entry 0 below is this message. It is read
    // without a wait, as the engine is called while the key is handled.
    m_kx->clearCalls();
    QTest::keyClick(m_chat->inputEdit(), Qt::Key_Return);
    QCOMPARE(QString::fromStdString(m_kx->calls("sendMessage").at(0).args.at(2)), typed);
    CDisplayWidget *list = m_chat->displayWidget();
    QTRY_COMPARE(list->messages().last().text, QStringLiteral("Thanks, got it!"));
    // Alice's answer is the last row, so the sent message is the one before it, at count - 2.
    const CChatMessageInfo sent = list->messages().at(list->getMessageCount() - 2);
    QCOMPARE(sent.text, typed);
    CDisplayItemWidget *bubble = list->bubbleAt(list->getMessageCount() - 2);
    // The text is compared at each station: the input, the engine call, the list row and finally
    // the bubble, where the pictures are turned back into characters.
    QCOMPARE(bubble->textView()->chatText(), typed);
    QVERIFY(!bubble->textView()->toHtml().contains(QStringLiteral("<b>not bold")));
}

QTEST_MAIN(TstChatWindow)
#include "tst_chatwindow.moc"
