// Chat text: the emoji table, the HTML form of a participant's text, cutting text without splitting an emoji,
// the emoji picker, the text view's clipboard form and the unread-message bubble.

#include "views/chat/cchatemoji.h"
#include "views/chat/cdisplayitemedit.h"
#include "views/chat/cemojidlg.h"
#include "views/chat/cemojilabel.h"
#include "views/chat/cmessagearrowwidget.h"

#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace zv_app::views;

namespace {

// QMap::value() gives an empty string for an index outside the table, so a wrong index here fails
// no lookup and only shows in the comparison that uses it.
QString emoji(int index)
{
    return CChatEmoji::map().value(index);
}

// The text view's protected clipboard entries, reached the way the toolkit reaches them.
class Edit : public CDisplayItemEdit
{
public:
    using CDisplayItemEdit::createMimeDataFromSelection;
    using CDisplayItemEdit::insertFromMimeData;
};

} // namespace

// The tests need no shared setup: each builds its own widgets, and the emoji table is only read.
// Indexes 12 and 23 matter most, since the first is stored in one QChar and the second in two.
class TstChatText : public QObject
{
    Q_OBJECT

private slots:
    void tableHoldsTheTwentyFourEmojiInOrder();
    void htmlEscapesTextAndPicturesEmoji();
    void cuttingNeverSplitsAnEmoji_data();
    void cuttingNeverSplitsAnEmoji();
    void pickerSizesAndChoice();
    void viewShowsMarkupAsTyped();
    void chatTextAndClipboardRoundTrip();
    void pasteFromOtherProgramsIsPlainText();
    void unreadBubbleSizes();
};

void TstChatText::tableHoldsTheTwentyFourEmojiInOrder()
{
    const QMap<int, QString> &m = CChatEmoji::map();
    // 24 distinct integer keys from 0 to 23 leave no gap, so the loops over 0 to 23, here and
    // elsewhere, meet an entry each time.
    QCOMPARE(m.size(), 24);
    QCOMPARE(m.firstKey(), 0);
    QCOMPARE(m.lastKey(), 23);
    // toUcs4() compares whole code points, so the check reads the same whether the emoji takes one
    // QChar or two.
    QCOMPARE(m.value(0).toUcs4(), QVector<uint>{0x1F60A});
    QCOMPARE(m.value(12).toUcs4(), QVector<uint>{0x270A});
    QCOMPARE(m.value(12).size(), 1); // in the Basic Multilingual Plane
    QCOMPARE(m.value(16).toUcs4(), QVector<uint>{0x270B});
    QCOMPARE(m.value(14).toUcs4(), QVector<uint>{0x1F44D});
    QCOMPARE(m.value(23).toUcs4(), QVector<uint>{0x1F389});
    QCOMPARE(m.value(23).size(), 2); // a surrogate pair
    // A pixmap is null when its file is missing or unreadable, so this proves that each table
    // entry has a picture. The path is printed to name the one that fails.
    for (int i = 0; i < 24; ++i)
        QVERIFY2(!QPixmap(CChatEmoji::imagePath(i)).isNull(), qPrintable(CChatEmoji::imagePath(i)));
}

void TstChatText::htmlEscapesTextAndPicturesEmoji()
{
    QCOMPARE(CChatEmoji::textToHtml(QStringLiteral("ab") + emoji(14), 16, 16),
             QStringLiteral("ab<img src=':/resources/images/emoji/14.png' width='16' height='16'/>"));
    // The same emoji twice shows that each occurrence is replaced, not just the first, and that no
    // raw character remains beside the pictures.
    const QString twice = CChatEmoji::textToHtml(emoji(3) + QStringLiteral(" x ") + emoji(3), 24, 24);
    QCOMPARE(twice.count(QStringLiteral("emoji/3.png' width='24' height='24'")), 2);
    QVERIFY(!twice.contains(emoji(3)));
    // A participant's markup stays text, an image path in it loads nothing.
    const QString html = CChatEmoji::textToHtml(QStringLiteral("<img src='/etc/passwd'> & <b>x</b>"), 16, 16);
    // The text has to be escaped before the pictures go in; the other way round, the generated img
    // tags would be escaped as well. Single quotes pass unchanged.
    QCOMPARE(html, QStringLiteral("&lt;img src='/etc/passwd'&gt; &amp; &lt;b&gt;x&lt;/b&gt;"));
}

void TstChatText::cuttingNeverSplitsAnEmoji_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars");
    QTest::addColumn<QString>("expected");
    const QString party = emoji(23);
    QTest::newRow("plain") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
    // Two letters and the emoji are 3 characters but 4 QChars. QString::left(3) would keep only
    // the first half of the pair.
    QTest::newRow("pair at the cut") << (QStringLiteral("ab") + party + QStringLiteral("cd")) << 3
                                     << (QStringLiteral("ab") + party);
    QTest::newRow("pair counts once") << (party + party + party) << 2 << (party + party);
    QTest::newRow("shorter than the limit") << QStringLiteral("ab") << 5 << QStringLiteral("ab");
}

void TstChatText::cuttingNeverSplitsAnEmoji()
{
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(QString, expected);
    QCOMPARE(CChatEmoji::leftChars(text, chars), expected);
    // 0xD83C is the first half of the pair that encodes U+1F389. A result ending in it would have
    // been cut through the emoji.
    QVERIFY(!CChatEmoji::leftChars(text, chars).endsWith(QChar(0xD83C)));
}

void TstChatText::pickerSizesAndChoice()
{
    // The picker is created on the heap because closing deletes it. The QPointer turns null when
    // that happens, which the last check waits for.
    auto *picker = new CEmojidlg(1.5);
    QPointer<CEmojidlg> alive(picker);
    // Together with the unscaled size below this fits 144 by 96 times the scale plus a fixed 20:
    // 216 + 20 = 236 and 144 + 20 = 164 at 1.5, 164 by 116 at 1.
    QCOMPARE(picker->size(), QSize(236, 164));
    const QList<CEmojiLabel *> labels = picker->findChildren<CEmojiLabel *>();
    QCOMPARE(labels.size(), 24);
    QCOMPARE(labels.first()->size(), QSize(27, 27));
    CEmojidlg unscaled(0); // a scale of 0 counts as 1
    QCOMPARE(unscaled.size(), QSize(164, 116));
    picker->show();
    QSignalSpy chosen(picker, &CEmojidlg::signal_selectEmoji);
    // Third row, fourth emoji.
    auto *cell = picker->table()->cellWidget(2, 3)->findChild<CEmojiLabel *>();
    // The release alone makes the choice. With 24 emoji in rows of six, row 2 and column 3 give 2
    // * 6 + 3 = 15.
    QTest::mouseRelease(cell, Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toInt(), 15);
    // The wait runs the event loop, so a queued deletion can take place. picker and cell must not
    // be used after this.
    QTRY_VERIFY(alive.isNull()); // closing deletes it
}

void TstChatText::viewShowsMarkupAsTyped()
{
    CDisplayItemEdit view;
    const QString typed = QStringLiteral("<b>bold?</b> <img src=\"/tmp/x.png\"> ") + emoji(0) +
                          QStringLiteral(" \u05e9\u05dc\u05d5\u05dd");
    view.setChatText(typed);
    // chatText() turns the picture back into its character, so the round trip has to return the
    // markup, the emoji and the Hebrew letters unchanged.
    QCOMPARE(view.chatText(), typed);
    QVERIFY(view.toPlainText().contains(QStringLiteral("<b>bold?</b>")));
    // Exactly one picture: the emoji's.
    QCOMPARE(view.toHtml().count(QStringLiteral("<img")), 1);
    QVERIFY(view.toHtml().contains(CChatEmoji::imagePath(0)));
}

void TstChatText::chatTextAndClipboardRoundTrip()
{
    Edit source;
    source.insertPlainText(QStringLiteral("hi "));
    source.addEmoji(14);
    source.addEmoji(99); // not in the table: nothing is inserted
    source.insertPlainText(QStringLiteral("\nbye"));
    // In the document a picture is only an object replacement character, so the emoji can come
    // back only if the view keeps track of which one it stands for.
    QCOMPARE(source.chatText(), QStringLiteral("hi ") + emoji(14) + QStringLiteral("\nbye"));
    source.selectAll();
    // The caller owns the returned object, hence the scoped pointer.
    QScopedPointer<QMimeData> data(source.createMimeDataFromSelection());
    // The selection is offered twice: under the view's own type, for pasting into another chat
    // view, and as plain text for other programs.
    QCOMPARE(QString::fromUtf8(data->data(CDisplayItemEdit::mimeType())), source.chatText());
    QCOMPARE(data->text(), source.chatText());

    Edit target;
    target.insertPlainText(QStringLiteral(">"));
    // The characters typed before and after show that the paste lands at the cursor and leaves the
    // cursor behind it.
    target.insertFromMimeData(data.data());
    target.insertPlainText(QStringLiteral("<"));
    QCOMPARE(target.chatText(), QStringLiteral(">") + source.chatText() + QStringLiteral("<"));
    QCOMPARE(target.toHtml().count(QStringLiteral("<img")), 1); // the pasted emoji became its picture
}

void TstChatText::pasteFromOtherProgramsIsPlainText()
{
    Edit target;
    QMimeData rich;
    rich.setHtml(QStringLiteral("<img src='/tmp/secret.png'><b>bold</b>"));
    rich.setText(QStringLiteral("bold"));
    // Both forms are on offer and the plain text must win; taking the HTML would let a foreign img
    // path into the view.
    target.insertFromMimeData(&rich);
    QCOMPARE(target.chatText(), QStringLiteral("bold"));
    QVERIFY(!target.toHtml().contains(QStringLiteral("secret")));
}

void TstChatText::unreadBubbleSizes()
{
    CMessageArrowWidget bubble;
    bubble.updateQss(2.0);
    QCOMPARE(bubble.height(), 96);
    QCOMPARE(bubble.maximumWidth(), 560);
    bubble.setMessage(QString(300, QLatin1Char('N')), QStringLiteral("hi"));
    // At scale 2 name and text share 512 pixels. The name may take 400 of them, so a very long
    // name still leaves the text at least 112.
    QVERIFY(bubble.nameLabel()->maximumWidth() <= 400);
    QVERIFY(bubble.textView()->maximumWidth() <= 512 - bubble.nameLabel()->maximumWidth());
    // Only the label's width is limited; its text keeps the full name.
    QCOMPARE(bubble.nameLabel()->text(), QString(300, QLatin1Char('N')) + QStringLiteral(": "));

    bubble.updateQss(1.0);
    bubble.setMessage(QStringLiteral("<i>Eve</i>"), QStringLiteral("ok"));
    const int okWidth = bubble.textView()->fontMetrics().horizontalAdvance(QStringLiteral("ok"));
    // A short text gets just its own width plus 8, so the bubble does not stretch to the limit for
    // "ok".
    QCOMPARE(bubble.textView()->maximumWidth(), okWidth + 8);
    QCOMPARE(bubble.nameLabel()->textFormat(), Qt::PlainText);
    bubble.setMessage(QStringLiteral("Eve"), QStringLiteral("<b>x</b>") + emoji(1) + emoji(1));
    // The typed markup is exactly eight characters long; the two pictures follow it and are
    // counted in the HTML instead.
    QCOMPARE(bubble.textView()->toPlainText().left(8), QStringLiteral("<b>x</b>"));
    QCOMPARE(bubble.textView()->toHtml().count(QStringLiteral("emoji/1.png")), 2);
    bubble.resize(200, bubble.height());
    const QPolygon arrow = bubble.arrow();
    // The arrow's tip, point 1, is at half of the 200 pixel width on the lower edge. Points 0 and
    // 2 form its base, 20 wide and 10 above the tip, so the shape has to follow each resize.
    QCOMPARE(arrow.at(1), QPoint(100, bubble.height()));
    QCOMPARE(arrow.at(2).x() - arrow.at(0).x(), 20);
    QCOMPARE(bubble.height() - arrow.at(0).y(), 10);
}

QTEST_MAIN(TstChatText)
#include "tst_chattext.moc"
