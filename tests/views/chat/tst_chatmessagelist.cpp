// The chat's message list and its bubbles: time rows, the "See more messages" row, send results in either
// order, refusals, resending a failed message, wheel paging and the bubble's send indicators.

#include "views/chat/cdisplayitemedit.h"
#include "views/chat/cdisplayitemwidget.h"
#include "views/chat/cdisplaywidget.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using namespace zv_app::views;

namespace {

// A fixed UTC instant keeps the time differences in these tests independent of the clock and time
// zone of the machine.
const QDateTime kBase(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);

// Builds a message timed relative to kBase, so an offset of 299900 gives 09:04:59.900. The msgId
// follows from uuId, 2 becoming "m2", which the refusal test relies on. Side 1 is a sent message
// and 2 a received one; for sent messages the tests use status 2 for waiting, 3 for failed, 4 for
// refused and 0 for settled.
CChatMessageInfo msg(int uuId, int side, int status, qint64 msAfterBase, const QString &text = QStringLiteral("hi"))
{
    CChatMessageInfo m;
    m.name = QStringLiteral("Alice");
    m.text = text;
    m.side = uint8_t(side);
    m.uuId = uuId;
    m.status = status;
    m.time = kBase.addMSecs(msAfterBase).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzzZ"));
    m.conversationId = "grp-1";
    m.msgId = "m" + std::to_string(uuId);
    return m;
}

struct Look
{
    bool loading, failed, sensitive;
};

// Use this for sent bubbles only: a received bubble has no loading label, and the null pointer
// would be dereferenced. Visibility is asked relative to the bubble, so it does not matter whether
// the bubble is scrolled out of view.
Look lookOf(CDisplayItemWidget *b)
{
    return {b->loadingLabel()->isVisibleTo(b), b->failButton()->isVisibleTo(b), b->sensitiveRow()->isVisibleTo(b)};
}

} // namespace

class TstChatMessageList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void timeRowFollowsTheFiveMinuteRule();
    void seeMoreRowIsSingleAndUncounted();
    void sendResultsInEitherOrder_data();
    void sendResultsInEitherOrder();
    void refusalMarksOnlyOpenMessages();
    void failedMessageIsSentAgain();
    void wheelAtTheEndAsksForMore();
    void bubbleIndicatorsAndTimeout();
    void bubbleHeaderAndSize();

private:
    CDisplayWidget *m_list = nullptr;
};

// Qt Test runs this before each test function and each data row, so messages, pending results and
// wheel counts do not carry over. The list gets a real size and is shown because bubble widths and
// heights are measured.
void TstChatMessageList::init()
{
    m_list = new CDisplayWidget;
    m_list->resize(500, 400);
    m_list->show();
}

// Runs even when a check has made the test return early, so the widget is released either way.
void TstChatMessageList::cleanup()
{
    delete m_list;
}

void TstChatMessageList::timeRowFollowsTheFiveMinuteRule()
{
    m_list->addMessage(msg(1, 2, 0, 0));
    QVERIFY(m_list->bubbleAt(0)->timeLabel()->isVisibleTo(m_list->bubbleAt(0)));
    // The limit is inclusive: 299900 ms after the last message is still too close, 300000 ms is
    // enough.
    QVERIFY(!m_list->needShowTime(msg(0, 2, 0, 299900).time));
    QVERIFY(m_list->needShowTime(msg(0, 2, 0, 300000).time));
    QVERIFY(!m_list->needShowTime(msg(0, 2, 0, -400000).time)); // older than the last: no time row
    // Text that cannot be read as a time gives no time row.
    QVERIFY(!m_list->needShowTime(QStringLiteral("yesterday")));
    // A time without milliseconds must be understood too; 301 seconds is past the limit.
    QVERIFY(m_list->needShowTime(kBase.addSecs(301).toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"))));
    // At the top the rule is mirrored: the new message is compared with the first one and must be
    // at least 300000 ms older.
    QVERIFY(m_list->needShowTimeAtTop(msg(0, 2, 0, -300000).time));
    QVERIFY(!m_list->needShowTimeAtTop(msg(0, 2, 0, -299000).time));
    m_list->addMessage(msg(2, 2, 0, 10000));
    QVERIFY(!m_list->bubbleAt(1)->timeLabel()->isVisibleTo(m_list->bubbleAt(1)));
}

void TstChatMessageList::seeMoreRowIsSingleAndUncounted()
{
    m_list->addMessage(msg(5, 2, 0, 0));
    m_list->showSeeMoreItem();
    m_list->showSeeMoreItem();
    // Two rows are one message plus one "See more" row, although that row was requested twice. The
    // message count leaves it out.
    QCOMPARE(m_list->listWidget()->count(), 2);
    QCOMPARE(m_list->getMessageCount(), 1);
    // With the extra row in place, an older message must still become message 0, and bubbleAt()
    // must count messages rather than list rows.
    m_list->insertMessage(msg(4, 2, 0, -1000));
    QCOMPARE(m_list->messages().first().uuId, 4);
    QCOMPARE(m_list->bubbleAt(0)->rawText(), QStringLiteral("hi"));
    m_list->hideSeeMoreItem();
    m_list->hideSeeMoreItem();
    // The two remaining rows are the two messages; hiding the extra row a second time must not
    // remove one of them.
    QCOMPARE(m_list->listWidget()->count(), 2);
    m_list->clearMessages();
    QCOMPARE(m_list->listWidget()->count(), 0);
    m_list->showSeeMoreItem();
    QCOMPARE(m_list->listWidget()->count(), 1);
    QVERIFY(m_list->isSeeMoreShown());
}

void TstChatMessageList::sendResultsInEitherOrder_data()
{
    QTest::addColumn<bool>("resultFirst");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("failedShown");
    // The expected number of unsettled sends afterwards. A success closes the entry, while a
    // failure leaves it open in either order.
    QTest::addColumn<int>("open");
    QTest::newRow("success after the message") << false << true << false << 0;
    QTest::newRow("failure after the message") << false << false << true << 1;
    QTest::newRow("success before the message") << true << true << false << 0;
    // The outcome is kept: a refused send never looks delivered.
    QTest::newRow("failure before the message") << true << false << true << 1;
}

void TstChatMessageList::sendResultsInEitherOrder()
{
    QFETCH(bool, resultFirst);
    QFETCH(bool, success);
    QFETCH(bool, failedShown);
    QFETCH(int, open);
    // Here the result comes before its message, so the list has to hold it under uuId 7 and apply
    // it when the message is added.
    if (resultFirst)
        m_list->slot_sendMessageStatus(7, success);
    m_list->addMessage(msg(7, 1, 2, 0));
    if (!resultFirst) {
        // Checks that the waiting look was really there, so that its absence afterwards proves the
        // result removed it.
        QVERIFY(lookOf(m_list->bubbleAt(0)).loading);
        m_list->slot_sendMessageStatus(7, success);
    }
    const Look look = lookOf(m_list->bubbleAt(0));
    QVERIFY(!look.loading);
    QCOMPARE(look.failed, failedShown);
    QCOMPARE(m_list->openSendResults(), open);
    // A result for a message that never comes only waits; a second one for it changes nothing else.
    m_list->slot_sendMessageStatus(50, true);
    m_list->slot_sendMessageStatus(50, false);
    QCOMPARE(m_list->openSendResults(), open + 1);
    // A message read after the engine settled it already shows its outcome; its late result leaves nothing open.
    m_list->addMessage(msg(60, 1, 0, 5000));
    m_list->slot_sendMessageStatus(60, true);
    QCOMPARE(m_list->openSendResults(), open + 1);
}

void TstChatMessageList::refusalMarksOnlyOpenMessages()
{
    m_list->addMessage(msg(1, 1, 2, 0));
    m_list->addMessage(msg(2, 1, 2, 1000));
    m_list->slot_sendMessageStatus(1, true); // confirmed: no longer open
    // Taken before the refusal, because the warning row must make the bubble exactly 22 higher.
    const int before = m_list->bubbleAt(1)->height();
    // Refusals are matched by msgId, unlike send results, which use uuId. Neither a confirmed
    // message nor an unknown id may react.
    m_list->slot_sendMessageSensitive("m1");
    m_list->slot_sendMessageSensitive("nobody");
    QVERIFY(!lookOf(m_list->bubbleAt(0)).sensitive);
    m_list->slot_sendMessageSensitive("m2");
    QVERIFY(lookOf(m_list->bubbleAt(1)).sensitive);
    QCOMPARE(m_list->bubbleAt(1)->height(), before + 22);
    // The confirmation closed the first message and the refusal closed the second, so nothing is
    // left open.
    QCOMPARE(m_list->openSendResults(), 0);
    // A message stored as refused shows so from the start.
    m_list->addMessage(msg(3, 1, 4, 2000));
    QVERIFY(lookOf(m_list->bubbleAt(2)).sensitive);
}

void TstChatMessageList::failedMessageIsSentAgain()
{
    m_list->addMessage(msg(1, 2, 0, 0));
    m_list->addMessage(msg(2, 1, 3, 1000, QStringLiteral("again please")));
    QSignalSpy resend(m_list, &CDisplayWidget::signal_resendMessage);
    CDisplayItemWidget *failed = m_list->bubbleAt(1);
    QVERIFY(lookOf(failed).failed);
    // The click takes the failed message out of the list and passes it on through the signal. The
    // bubble pointer must not be used after this, as its row is gone.
    QTest::mouseClick(failed->failButton(), Qt::LeftButton);
    QCOMPARE(resend.count(), 1);
    const auto info = resend.at(0).at(0).value<CChatMessageInfo>();
    QCOMPARE(info.text, QStringLiteral("again please"));
    // The resent message still carries its old uuId, the one a late report of the first failure
    // would name.
    QCOMPARE(info.uuId, 2);
    QCOMPARE(m_list->getMessageCount(), 1);
    QCOMPARE(m_list->listWidget()->count(), 1);
    QCOMPARE(m_list->openSendResults(), 0);
    // The engine's own report of the first failure may still come, also after the page was reloaded; it leaves
    // nothing waiting.
    m_list->slot_sendMessageStatus(2, false);
    QCOMPARE(m_list->openSendResults(), 0);
    m_list->clearMessages();
    m_list->addMessage(msg(1, 2, 0, 0));
    m_list->slot_sendMessageStatus(2, false);
    QCOMPARE(m_list->openSendResults(), 0);
}

void TstChatMessageList::wheelAtTheEndAsksForMore()
{
    m_list->addMessage(msg(1, 2, 0, 0));
    QSignalSpy more(m_list, &CDisplayWidget::signal_messageShowMore);
    // Sends one upward wheel notch, an angle delta of 120. sendEvent() delivers it before
    // returning, so the signal count can be checked at once.
    auto turn = [this] {
        QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_list->listWidget(), &wheel);
    };
    // The first request takes 25 turns: 24 stay silent and the next one asks.
    for (int i = 0; i < 24; ++i)
        turn();
    QCOMPARE(more.count(), 0);
    turn();
    QCOMPARE(more.count(), 1);
    // After a request the next one comes 24 turns later, not 25: 23 silent ones and then the one
    // that asks.
    for (int i = 0; i < 23; ++i)
        turn();
    QCOMPARE(more.count(), 1);
    turn();
    QCOMPARE(more.count(), 2);
    // Any movement of the scroll bar starts the count again.
    for (int i = 0; i < 10; ++i)
        turn();
    // Without the restart, 10 and 24 turns would add up to 34 and ask again. Afterwards 24 turns
    // are silent, as at the beginning.
    m_list->slot_valueChanged(3);
    for (int i = 0; i < 24; ++i)
        turn();
    QCOMPARE(more.count(), 2);
}

void TstChatMessageList::bubbleIndicatorsAndTimeout()
{
    m_list->addMessage(msg(1, 1, 2, 0));
    CDisplayItemWidget *b = m_list->bubbleAt(0);
    QVERIFY(b->sendTimer()->isActive());
    QCOMPARE(b->sendTimer()->interval(), 10000);
    // Calls the timeout slot by name instead of waiting ten seconds. invokeMethod() returns false
    // if the slot cannot be found, so renaming it fails here.
    QVERIFY(QMetaObject::invokeMethod(b, "onSendTimeout"));
    QVERIFY(lookOf(b).failed && !lookOf(b).loading);
    QSignalSpy resend(b, &CDisplayItemWidget::signal_resend);
    // Still waiting for the engine: a click only restarts the waiting look.
    QTest::mouseClick(b->failButton(), Qt::LeftButton);
    QVERIFY(lookOf(b).loading && !lookOf(b).failed);
    QCOMPARE(resend.count(), 0);
    m_list->slot_sendMessageStatus(1, true);
    const Look done = lookOf(b);
    QVERIFY(!done.loading && !done.failed && !done.sensitive);
    QVERIFY(!b->sendTimer()->isActive());
    // A timeout that arrives after the result must not turn a delivered message back into a failed
    // one.
    QVERIFY(QMetaObject::invokeMethod(b, "onSendTimeout"));
    QVERIFY(!lookOf(b).failed);
    // Received bubbles have no indicators at all.
    m_list->addMessage(msg(2, 2, 2, 1000));
    QVERIFY(!m_list->bubbleAt(1)->loadingLabel());
}

void TstChatMessageList::bubbleHeaderAndSize()
{
    CChatMessageInfo own = msg(1, 1, 0, 0, QStringLiteral("ab"));
    own.name = QStringLiteral("Me");
    m_list->addMessage(own);
    CChatMessageInfo priv = msg(2, 1, 0, 1000, QStringLiteral("secret"));
    // The conversation id is what sets this message apart as private: "kxp-" here, against "grp-1"
    // from msg().
    priv.conversationId = "kxp-3002";
    priv.receiverName = "Bob";
    m_list->addMessage(priv);
    CChatMessageInfo in = msg(3, 2, 0, 2000, QStringLiteral("<b>Mallory</b>"));
    in.name = QStringLiteral("<i>Mallory</i>");
    in.conversationId = "kxp-9";
    m_list->addMessage(in);

    CDisplayItemWidget *pub = m_list->bubbleAt(0);
    QVERIFY(!pub->sendToLabel()->isVisibleTo(pub));
    QCOMPARE(pub->nameLabel()->text(), QStringLiteral("Me"));
    CDisplayItemWidget *p = m_list->bubbleAt(1);
    QVERIFY(p->sendToLabel()->isVisibleTo(p) && p->privateLabel()->isVisibleTo(p));
    // A private message of one's own is headed by its receiver, so Bob appears and not the sender
    // name Alice that msg() filled in.
    QCOMPARE(p->nameLabel()->text(), QStringLiteral("Bob"));
    CDisplayItemWidget *r = m_list->bubbleAt(2);
    // Names and texts come from other people, so markup in them must appear as typed characters
    // and not be rendered.
    QCOMPARE(r->nameLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(r->textView()->toPlainText(), QStringLiteral("<b>Mallory</b>"));

    // Width: the text's advance plus 30, never beyond three quarters of the bubble.
    const QFontMetrics fm(pub->textView()->font());
    // Measured with the view's own font, since the advance of "ab" differs between machines.
    QCOMPARE(pub->textView()->width(), fm.horizontalAdvance(QStringLiteral("ab")) + 30);
    CChatMessageInfo longText = msg(4, 2, 0, 3000, QString(400, QLatin1Char('w')));
    m_list->addMessage(longText);
    CDisplayItemWidget *l = m_list->bubbleAt(3);
    // 400 letters are far wider than the bubble, so the limit applies; the expected value uses
    // integer division and is rounded down.
    QCOMPARE(l->textView()->width(), l->width() * 3 / 4);
    QVERIFY(l->textView()->height() > 3 * fm.height()); // wrapped onto several lines
    QVERIFY(pub->textView()->height() >= 20);
}

QTEST_MAIN(TstChatMessageList)
#include "tst_chatmessagelist.moc"
