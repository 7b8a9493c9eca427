// The invitation texts built from the engine's sharing record, as whole strings: default and own labels,
// the hidden password, description, live stream, endpoint and web-link lines, the webinar's two texts, and
// the branding without links. Also the card that shows them: rows, labels and the one "Copied" button.
#include "views/cards/cconferenceinfotext.h"
#include "views/cards/cconferenceinfowidget.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <cstring>

using zv::engine::ZVConferenceSharingInfo;
using zv::engine::ZVConferenceSharingItem;
using zv_app::views::CConferenceInfoText;
using zv_app::views::CConferenceInfoWidget;

// Lets QVariant hold a whole record, which the "info" column of texts_data() needs: addColumn and
// QFETCH both go through the meta-type system. It stands outside the namespaces because the macro
// specialises a template in Qt's own.
Q_DECLARE_METATYPE(ZVConferenceSharingInfo)

namespace {

// Fills one item of the record. strncpy pads the rest of the array with zeros, so filling an item
// again with a shorter text leaves nothing of the longer one. The last byte of each array is not
// written here, so the ending zero of a text of full length depends on the record's initial state.
void fill(ZVConferenceSharingItem &item, const char *title, const char *value, bool visible = true)
{
    std::strncpy(item.reservedText1, title, sizeof(item.reservedText1) - 1);
    std::strncpy(item.value, value, sizeof(item.value) - 1);
    // The flag is independent of the value: an item can carry text and still be hidden.
    item.reservedFlag1 = visible;
}

// A record as the engine sends it for an ordinary meeting: no titles, every item visible, no live stream.
ZVConferenceSharingInfo plainRecord()
{
    ZVConferenceSharingInfo info;
    fill(info.confName, "", "Daily");
    fill(info.confTime, "", "09:00");
    fill(info.numericId, "", "1001");
    // The password has a value but is hidden, so its absence from the expected text is due to the
    // flag and not to an empty string. The endpoint line below works the same way.
    fill(info.reservedItem2, "", "Room-9", false);
    fill(info.appJoinUrl, "", "https://h/j/1001");
    fill(info.hardEndpoint.reservedItem1, "", "10.0.0.1##1001", false);
    fill(info.hardEndpoint.reservedItem2, "", "", false);
    fill(info.hardEndpoint.sipEndpointJoinUrl, "", "", false);
    fill(info.webJoinUrls, "", "", false);
    info.livingItem.reservedFlag1 = false;
    return info;
}

} // namespace

class TstConferenceInfoText : public QObject
{
    Q_OBJECT
private slots:
    void texts_data();
    void texts();
    void placeholders();
    void card();
    void fullLengthFieldsEndAtTheirArray();
};

// Each row holds a record, the two switches of build() and both expected texts as whole strings,
// so a lost or doubled line break fails as surely as a wrong label.
void TstConferenceInfoText::texts_data()
{
    QTest::addColumn<ZVConferenceSharingInfo>("info");
    QTest::addColumn<bool>("webinar");
    QTest::addColumn<bool>("noLinks");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("attendee");

    const ZVConferenceSharingInfo plain = plainRecord();
    // An empty title selects the default label, joined to the value by a bare colon: "Meeting
    // ID:1001". The attendee text stays empty for an ordinary meeting.
    QTest::newRow("plain, default labels, hidden password")
        << plain << false << false
        << "Name:Daily\r\nTime:09:00\r\nMeeting ID:1001\r\n\r\nMeeting URL for App:https://h/j/1001\r\n\r\n"
        << "";

    ZVConferenceSharingInfo full = plainRecord();
    // An own title is followed by a colon and a space, "Meeting number: 1001", unlike the default
    // labels, which have no space.
    fill(full.numericId, "Meeting number", "1001");
    fill(full.reservedItem2, "", "Room-9", true);
    std::strcpy(full.reservedText1, "Weekly sync");
    // This one flag brings in two lines, the link from reservedText2 and the password from
    // reservedText3.
    full.livingItem.reservedFlag1 = true;
    std::strcpy(full.livingItem.reservedText2, "https://h/live/1");
    std::strcpy(full.livingItem.reservedText3, "L1");
    fill(full.hardEndpoint.reservedItem1, "", "10.0.0.1##1001", true);
    fill(full.hardEndpoint.reservedItem2, "H.323", "1001@10.0.0.1", true);
    fill(full.hardEndpoint.sipEndpointJoinUrl, "", "sip:1001@h", true);
    fill(full.webJoinUrls, "", "https://h/w/1001", true);
    QTest::newRow("everything")
        << full << false << false
        << "Name:Daily\r\nTime:09:00\r\nMeeting number: 1001\r\nPassword:Room-9\r\nDescription:Weekly sync\r\n"
           "\r\nMeeting URL for App:https://h/j/1001"
           "\r\nLive stream link:https://h/live/1\r\nLive stream password:L1\r\n"
           "\r\n\r\nFor Endpoints:10.0.0.1##1001\r\n\r\nH.323: 1001@10.0.0.1\r\nFor SIP Endpoints:sip:1001@h\r\n"
           "\r\nFor Web Links:https://h/w/1001\r\n"
        << "";

    // Uses the record of the previous row unchanged. Only the switch differs, and everything after
    // the description goes: the app link, live stream, endpoints and web link.
    QTest::newRow("branding without links")
        << full << false << true
        << "Name:Daily\r\nTime:09:00\r\nMeeting number: 1001\r\nPassword:Room-9\r\nDescription:Weekly sync\r\n"
        << "";

    ZVConferenceSharingInfo webinar = full;
    std::strcpy(webinar.reservedText6, "https://h/panel/1001");
    webinar.livingItem.reservedFlag1 = false;
    QTest::newRow("webinar: panelist link, no web link; attendee text")
        << webinar << true << false
        << "Name:Daily\r\nTime:09:00\r\nMeeting number: 1001\r\nPassword:Room-9\r\nDescription:Weekly sync\r\n"
           "\r\nMeeting URL for App:https://h/panel/1001\r\n\r\n"
           "For Endpoints:10.0.0.1##1001\r\n\r\nH.323: 1001@10.0.0.1\r\nFor SIP Endpoints:sip:1001@h\r\n"
        << "Name:Daily\r\nTime:09:00\r\nMeeting number: 1001\r\nPassword:Room-9\r\nDescription:Weekly sync\r\n"
           "\r\nMeeting URL for App:https://h/j/1001";
    // Without links the two texts are equal, since the part that told panelist from attendee is
    // gone.
    QTest::newRow("webinar without links")
        << webinar << true << true
        << "Name:Daily\r\nTime:09:00\r\nMeeting number: 1001\r\nPassword:Room-9\r\nDescription:Weekly sync\r\n"
        << "Name:Daily\r\nTime:09:00\r\nMeeting number: 1001\r\nPassword:Room-9\r\nDescription:Weekly sync\r\n";
}

void TstConferenceInfoText::texts()
{
    QFETCH(ZVConferenceSharingInfo, info);
    QFETCH(bool, webinar);
    QFETCH(bool, noLinks);
    QFETCH(QString, full);
    QFETCH(QString, attendee);
    // build() gets everything it needs as arguments, so the rows do not depend on each other or on
    // their order.
    const CConferenceInfoText::Texts texts = CConferenceInfoText::build(info, webinar, noLinks);
    QCOMPARE(texts.full, full);
    QCOMPARE(texts.attendee, attendee);
}

void TstConferenceInfoText::placeholders()
{
    // The placeholder shows the labels with no values, including an endpoint line that a real
    // record shows only when its item is visible.
    QCOMPARE(CConferenceInfoText::placeholder(false).full,
             QStringLiteral("Name:\r\nTime:\r\nMeeting ID:\r\n\r\nMeeting URL for App:\r\nFor Endpoints:\r\n"));
    QCOMPARE(CConferenceInfoText::placeholder(true).full, QStringLiteral("Name:\r\nTime:\r\nMeeting ID:\r\n"));
}

void TstConferenceInfoText::card()
{
    CConferenceInfoWidget card;
    // After the meeting name come pairs of caption and value for number, password and link, then
    // the text for the copy-all button. The password is two spaces, so the check covers blank text
    // and not just an empty string.
    card.setConferenceInfo(QStringLiteral("Daily"), QString(), QStringLiteral("1001"), QString(), QStringLiteral("  "),
                           QStringLiteral("App link"), QStringLiteral("https://h/j"), QStringLiteral("whole text"));
    // A blank password hides its row; the meeting's own caption stands, an empty one gives the card's own.
    QVERIFY(card.passwordRow()->isHidden());
    QVERIFY(!card.linkRow()->isHidden());
    // The labels are found by object name. Renaming one in the card makes findChild return null,
    // and the test then crashes instead of failing with a message.
    QCOMPARE(card.findChild<QLabel *>(QStringLiteral("label_ConNumber"))->text(), QStringLiteral("Meeting ID"));
    QCOMPARE(card.findChild<QLabel *>(QStringLiteral("label_Password"))->text(), QStringLiteral("Password"));
    QCOMPARE(card.findChild<QLabel *>(QStringLiteral("label_Linker"))->text(), QStringLiteral("App link"));
    QCOMPARE(card.titleLabel()->text(), QStringLiteral("Daily"));
    card.numberButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1001"));
    card.linkButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("https://h/j"));
    // The number button was clicked first and must be back to "Copy" now that the link was copied:
    // a new click takes the mark from the button before it.
    QVERIFY(card.numberButton()->isEnabled());
    QCOMPARE(card.numberButton()->text(), QStringLiteral("Copy"));
    QVERIFY(!card.linkButton()->isEnabled());
    QCOMPARE(card.linkButton()->text(), QStringLiteral("Copied"));
    card.copyInfoButton()->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("whole text"));
    QCOMPARE(card.linkButton()->text(), QStringLiteral("Copy"));
    QCOMPARE(card.copyInfoButton()->text(), QStringLiteral("Copied"));
}

// The engine fills a field to its last byte without a terminating zero when the value is that long: the text takes
// exactly the array, not the bytes of the fields after it.
void TstConferenceInfoText::fullLengthFieldsEndAtTheirArray()
{
    ZVConferenceSharingInfo info = plainRecord();
    // memset covers the array to its last byte, so no ending zero is left and a plain C-string
    // read would run on into the next field.
    std::memset(info.confName.reservedText1, 'T', sizeof(info.confName.reservedText1));
    std::memset(info.confName.value, 'N', sizeof(info.confName.value));
    std::memset(info.reservedText6, 'W', sizeof(info.reservedText6));
    const QString title(int(sizeof(info.confName.reservedText1)), QLatin1Char('T'));
    const QString name(int(sizeof(info.confName.value)), QLatin1Char('N'));
    const QString link(int(sizeof(info.reservedText6)), QLatin1Char('W'));

    // The webinar switch is on because only then does the full text use reservedText6 as its link.
    const CConferenceInfoText::Texts texts = CConferenceInfoText::build(info, true, false);
    // The "Time" line directly after the name shows that the name stopped at the end of its array.
    // On failure only the first 80 characters are printed.
    QVERIFY2(texts.full.startsWith(title + QStringLiteral(": ") + name + QStringLiteral("\r\nTime:09:00\r\n")),
             qPrintable(texts.full.left(80)));
    QVERIFY(texts.full.contains(QStringLiteral("Meeting URL for App:") + link + QStringLiteral("\r\n")));
    // Counts the letter over the whole text, so a link printed twice, or reached by another field
    // running on, is caught too. This works because no label in this text has a capital W.
    QCOMPARE(texts.full.count(QLatin1Char('W')), link.size());
}

// Creates the QApplication that the card and the clipboard need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstConferenceInfoText)
#include "tst_conferenceinfotext.moc"
