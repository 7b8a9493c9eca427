// The floating chat strip, its controller and pop-up button: short texts, at most five fading messages, the
// bar's modes under each permission, the send key and switching between strip and button.

#include "helpers/coperatingsystem.h"
#include "views/chat/cchatcontext.h"
#include "views/chat/cchatdlg.h"
#include "views/chat/cchatemoji.h"
#include "views/chat/cchathot.h"
#include "views/chat/cchathotgroup.h"
#include "views/chat/cinputedit.h"
#include "views/chat/cpopupbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zv_app::views;

namespace {

// Both name and text are filled because the strip drops a message that lacks either. The side is
// 2, unlike the 1 that tst_chatwindow finds on messages the user sends.
CChatMessageInfo hot(const QString &text)
{
    CChatMessageInfo m;
    m.name = QStringLiteral("Alice");
    m.text = text;
    m.side = 2;
    m.conversationId = "grp-1";
    return m;
}

// The provider returns a copy of this at each call, so a test changes the facts by assigning
// members here, without installing the provider again.
CChatContext::Facts g_facts;

} // namespace

// The tests call the strip's slots directly rather than wait for its timer or an engine. Each
// builds its own strip; what they share is g_facts, the chat window singleton and the operating
// system override, and these have to be put back.
class TstChatStrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void shortText_data();
    void shortText();
    void keepsTheNewestFiveAndFades();
    void inputCountsCharacters();
    void barModes_data();
    void barModes();
    void sendKeyDecidesWhatEnterDoes();
    void groupSwitchesBetweenStripAndButton();
    // Without a translucent window the strip is cut to its bar and its lines, over the video's rest.
    void shapeFollowsTheLinesWithoutTranslucency();
};

void TstChatStrip::initTestCase()
{
    CChatContext::setProvider([] { return g_facts; });
}

void TstChatStrip::cleanupTestCase()
{
    // The group test creates the chat window through instance(). It is a widget, so it has to be
    // released here, while the application object still exists.
    CChatContext::setProvider({});
    CChatDlg::releaseInstance();
}

void TstChatStrip::init()
{
    // Qt Test calls init() before each data row too, so the webinar and private chat values that
    // barModes() writes cannot reach the next row.
    g_facts = CChatContext::Facts();
    g_facts.enablePrivateChat = true;
}

void TstChatStrip::shortText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // This emoji takes two QChars. In the last row 17 letters and one emoji make 18 characters but
    // 19 QChars, so a cut by QChars would leave half an emoji before the dots.
    const QString party = CChatEmoji::map().value(23);
    QTest::newRow("17 unchanged") << QString(17, 'a') << QString(17, 'a');
    // The dots start at a length of 18, not above it: 17 letters stay bare, while 18 get the dots
    // although no letter is lost.
    QTest::newRow("18 whole with dots") << QString(18, 'a') << QString(18, 'a') + "...";
    QTest::newRow("30 cut") << QString(30, 'a') << QString(18, 'a') + "...";
    QTest::newRow("emoji at the cut") << QString(17, 'a') + party + party << QString(17, 'a') + party + "...";
}

void TstChatStrip::shortText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(CChatHot::shortText(text), shown);
}

void TstChatStrip::keepsTheNewestFiveAndFades()
{
    CChatHot strip;
    for (int i = 1; i <= 6; ++i)
        strip.addHotMessage(hot(QString::number(i)));
    QVector<CChatHot::HotMessage> held = strip.hotMessages();
    QCOMPARE(held.size(), 5);
    // Six were added and five are held, so "1" was dropped and "2" is now the oldest.
    QCOMPARE(held.first().info.text, QStringLiteral("2"));
    QVERIFY(strip.timer()->isActive());
    QCOMPARE(strip.timer()->interval(), 2000);
    // Opacity 10, 8, 6, 4, 2, 0 tenths (alpha 200 ... 40, then invisible); gone at the sixth tick.
    for (int tick = 1; tick <= 5; ++tick) {
        // The slot stands in for the 2000 ms timer. No event loop runs in this test, so the real
        // timer adds no tick of its own.
        strip.slot_timeout();
        QCOMPARE(strip.hotMessages().size(), 5);
        // The counter runs 8, 6, 4, 2, 0 over the five ticks. At 0 the message is invisible but
        // still held, which is why the size stays 5.
        QCOMPARE(strip.hotMessages().first().ticks, 10 - 2 * tick);
    }
    strip.addHotMessage(hot(QStringLiteral("late")));
    QCOMPARE(strip.hotMessages().size(), 5); // the oldest invisible one made room
    strip.slot_timeout();
    // "late" started at 10 and drops to 8 here, while the four older messages were already at 0
    // and leave together.
    QCOMPARE(strip.hotMessages().size(), 1);
    QCOMPARE(strip.hotMessages().first().info.text, QStringLiteral("late"));
    // From 8, "late" needs four ticks to reach 0 and a fifth to leave. The sixth falls on an empty
    // strip, which must bear a further tick.
    for (int tick = 0; tick < 6; ++tick)
        strip.slot_timeout();
    QVERIFY(strip.hotMessages().isEmpty());
    QVERIFY(!strip.timer()->isActive());
    // Messages without text or sender are not shown.
    kx::engine::KXMessageBody empty;
    empty.name = "Alice";
    strip.slot_hotMessageInfo(empty);
    QVERIFY(strip.hotMessages().isEmpty());
}

void TstChatStrip::inputCountsCharacters()
{
    CChatHot strip;
    const QString party = CChatEmoji::map().value(23);
    // 16 letters and three emoji are 19 characters, and the input keeps 18, that is 20 QChars. A
    // plain QLineEdit maxLength of 18 counts QChars and would stop after the first emoji.
    strip.input()->setText(QString(16, 'a') + party + party + party);
    QCOMPARE(strip.input()->text(), QString(16, 'a') + party + party);
    strip.input()->setText(QString(25, 'b'));
    QCOMPARE(strip.input()->text(), QString(18, 'b'));
}

void TstChatStrip::barModes_data()
{
    QTest::addColumn<bool>("webinar");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("privateChat");
    QTest::addColumn<bool>("inputMode");
    // One digit per widget, 1 for visible: "10110" means that the emoji button, the search widget
    // and the input show, while the message button and the label are hidden.
    QTest::addColumn<QString>("shown"); // emoji, message, search, input, des
    QTest::addColumn<QString>("des");
    QTest::newRow("meeting all, bar") << false << 1 << true << false << "11000"
                                      << "";
    QTest::newRow("meeting none, bar") << false << 0 << true << false << "01000"
                                       << "";
    QTest::newRow("meeting all, input") << false << 1 << true << true << "10110"
                                        << "";
    // Only the search widget goes when the client has private chat switched off. No label explains
    // it, unlike in the next row, where the range of 2 takes it away.
    QTest::newRow("meeting all, no private chat") << false << 1 << false << true << "10010"
                                                  << "";
    QTest::newRow("meeting public, input") << false << 2 << true << true << "10011"
                                           << "Publicly Only";
    QTest::newRow("meeting none, input") << false << 0 << true << true << "00001"
                                         << "No Chat";
    // The same range of 0 that leaves a meeting with nothing but the label gives the full input
    // row once webinar is set.
    QTest::newRow("webinar host, input") << true << 0 << true << true << "10110"
                                         << "";
}

void TstChatStrip::barModes()
{
    QFETCH(bool, webinar);
    QFETCH(int, first);
    QFETCH(bool, privateChat);
    QFETCH(bool, inputMode);
    QFETCH(QString, shown);
    QFETCH(QString, des);
    // The facts are set before the strip is built, so whatever it asks the provider for, then or
    // later, already has this row's values.
    g_facts.webinar = webinar;
    g_facts.enablePrivateChat = privateChat;
    CChatHot strip;
    zv::engine::ZVConfChatOptions options;
    options.range = first;
    // The second number is the same in all rows, so range, the facts and the mode alone account
    // for the differences.
    options.subRange = 2;
    strip.slot_ConfChatOptions(options);
    // The strip starts in bar mode. The options arrive before the switch, so input mode has to be
    // built from options the strip has remembered.
    if (inputMode)
        strip.slot_buttonmessage();
    QString seen;
    // The strip is never shown here, so isVisible() would be false for each child. isVisibleTo()
    // tells whether the child would appear once the strip does.
    for (QWidget *w : std::initializer_list<QWidget *>{strip.emojiButton(), strip.messageButton(), strip.searchWidget(),
                                                       strip.input(), strip.permissionLabel()})
        seen += w->isVisibleTo(&strip) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(seen, shown);
    if (!des.isEmpty())
        QCOMPARE(strip.permissionLabel()->text(), des);
    QVERIFY(strip.backButton()->isVisibleTo(&strip));
}

void TstChatStrip::sendKeyDecidesWhatEnterDoes()
{
    // Not connected: nothing can be sent, and the strip keeps what was typed.
    CChatHot strip;
    strip.slot_buttonmessage();
    strip.slot_select_atlenterkey(true);
    strip.input()->setText(QStringLiteral("hello"));
    // Return is tried without and with Ctrl, so the text has to survive whichever of the two the
    // setting makes the send key.
    QTest::keyClick(strip.input(), Qt::Key_Return);
    QCOMPARE(strip.input()->text(), QStringLiteral("hello"));
    QTest::keyClick(strip.input(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(strip.input()->text(), QStringLiteral("hello"));
    QCOMPARE(strip.enterSendFlag(), 1);
    QSignalSpy collapse(&strip, &CChatHot::signal_showFlag);
    // Going back has two stages: from input mode the first call only returns to the bar, and the
    // second, from the bar, asks for the collapse by emitting false.
    strip.slot_buttonback(); // leaves input mode
    QCOMPARE(collapse.count(), 0);
    QVERIFY(!strip.inputMode());
    strip.slot_buttonback();
    QCOMPARE(collapse.count(), 1);
    QCOMPARE(collapse.at(0).at(0).toBool(), false);
}

void TstChatStrip::groupSwitchesBetweenStripAndButton()
{
    QWidget meeting;
    meeting.resize(800, 600);
    meeting.show();
    CChatHotGroup group(&meeting);
    // A scale of 0 is not taken over but replaced by 1, so sizes computed from it cannot become
    // zero.
    group.setScale(0);
    QCOMPARE(group.scale(), 1.0);
    // Before an anchor: a click changes the flag and the chat window's mirror, nothing is shown.
    QVERIFY(!CChatDlg::instance()->getHotShowFlag());
    emit group.getPopUpButton()->signal_clicked();
    QVERIFY(group.showFlag());
    QVERIFY(CChatDlg::instance()->getHotShowFlag());
    QVERIFY(!group.isVisible());
    // This strip never entered input mode, so one step back is enough to clear the flag. The
    // cleared flag is also what makes toShow() pick the button below.
    group.getChatHot()->slot_buttonback();
    QVERIFY(!group.showFlag());
    QVERIFY(!CChatDlg::instance()->getHotShowFlag());

    group.setScale(1.5);
    // updatePosition() supplies the anchor that was missing so far; from here on toShow() and
    // clicks really show one of the two widgets.
    group.updatePosition(&meeting);
    group.toShow(false);
    QVERIFY(group.getPopUpButton()->isVisible());
    QVERIFY(!group.getChatHot()->isVisible());
    const QPoint origin = meeting.mapToGlobal(QPoint(0, 0));
    // Button and strip share their lower left corner, 36 right of and 480 below the meeting's
    // origin. The button's top is at 480 - 48 = 432, the strip's at 480 - 600 = -120, above the
    // meeting's top edge. The positions are global because both are still windows of their own.
    QCOMPARE(group.getPopUpButton()->pos(), QPoint(origin.x() + 36, origin.y() + 480 - 48));
    QCOMPARE(group.getPopUpButton()->size(), QSize(48, 48));
    emit group.getPopUpButton()->signal_clicked();
    QVERIFY(group.getChatHot()->isVisible());
    QVERIFY(!group.getPopUpButton()->isVisible());
    QCOMPARE(group.getChatHot()->pos(), QPoint(origin.x() + 36, origin.y() + 480 - 600));
    QCOMPARE(group.getChatHot()->size(), QSize(1200, 600));
    // Hiding leaves the show flag alone, which is how the next toShow() knows to bring back the
    // strip and not the button.
    group.toHide();
    QVERIFY(!group.isVisible());
    group.toShow(false);
    QVERIFY(group.getChatHot()->isVisible()); // the same widget comes back
    // Relayed signals reach the strip.
    group.slot_changdeConversation(QStringLiteral("Bob"), QStringLiteral("kx-Bob"));
    QCOMPARE(group.getChatHot()->receiverEdit()->text(), QStringLiteral("Bob"));
    // Name and id are empty here, so the text shown can only come from the enum value.
    group.slot_webinar_changdeConversation(QString(), QString(), SelectAllPanelists);
    QCOMPARE(group.getChatHot()->receiverEdit()->text(), QStringLiteral("All panelists"));
    // Declared after group, this widget is destroyed first and deletes its children, the strip and
    // the button, while group still exists.
    QWidget other;
    group.setObjectParent(&other);
    QCOMPARE(group.getChatHot()->parentWidget(), &other);
    QCOMPARE(group.getPopUpButton()->parentWidget(), &other);
    QVERIFY(!group.getChatHot()->isWindow()); // a child now, moving with its parent
    QVERIFY(!group.getPopUpButton()->isWindow());
}

void TstChatStrip::shapeFollowsTheLinesWithoutTranslucency()
{
    using zv_app::helpers::COperatingSystem;
    for (COperatingSystem::OSType os : {COperatingSystem::Windows, COperatingSystem::Kylin}) {
        // The override comes before the strip is built, so that both window styles can be tested
        // on one machine.
        COperatingSystem::setOSTypeOverride(os);
        CChatHot strip;
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        // The bar's geometry is read only after the window is exposed, when the layout has placed
        // it; the comparisons below depend on the final rectangle.
        const QRect bar = strip.bar()->geometry();
        if (os == COperatingSystem::Windows) {
            // Translucent: the whole rectangle, drawn only where there is something.
            QVERIFY(strip.testAttribute(Qt::WA_TranslucentBackground));
            // An empty region from mask() means that no mask is set, not that nothing is visible.
            QVERIFY(strip.mask().isEmpty());
            continue;
        }
        QVERIFY(!strip.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(strip.mask(), QRegion(bar));
        strip.addHotMessage(hot(QStringLiteral("Good morning")));
        const QRegion oneLine = strip.mask();
        QVERIFY(oneLine.contains(bar));
        // The line stands above the bar at the left, and the empty top right stays out.
        QVERIFY(oneLine.contains(QPoint(bar.left() + 4, bar.top() - 20)));
        QVERIFY(!oneLine.contains(QPoint(strip.width() - 4, 4)));
        strip.addHotMessage(hot(QStringLiteral("A second line")));
        // With two lines the shape has to reach at least 60 pixels above the bar, so the mask must
        // be rebuilt for each added message.
        QVERIFY(strip.mask().contains(QPoint(bar.left() + 4, bar.top() - 60)));
        // Faded out, the lines leave the shape again.
        for (int tick = 0; tick < 7; ++tick)
            strip.slot_timeout();
        // Both lines are gone at the sixth tick and the seventh is spare. The mask must shrink as
        // well, or an empty area would go on covering the video.
        QCOMPARE(strip.mask(), QRegion(bar));
    }
    // The override is static and outlives the strips, so it is set back for whatever runs next.
    COperatingSystem::setOSTypeOverride(COperatingSystem::Unknown);
}

QTEST_MAIN(TstChatStrip)
#include "tst_chatstrip.moc"
