// The participants button: its caption from the role and the count, the waiting badge, scaling, the lock icon,
// the hover plate and which presses count as a click.

#include "views/controls/cnumberbutton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

// Checks CNumberButton through its public setters and then reads back its child labels, style
// sheets and painted pixels. Role words, captions, the waiting badge and scaling run from data
// tables, one fresh button for each row; the lock icon, clicks and hovering are walked through
// step by step. Where something is painted instead of held in a child widget, as the badge and the
// hover plate are, the button is grabbed into an image and one pixel is compared.
class TstNumberButton : public QObject
{
    Q_OBJECT

private slots:
    void roleWords_data();
    void roleWords();
    void captionCounts_data();
    void captionCounts();
    void badgeOnlyForWaitingParticipants_data();
    void badgeOnlyForWaitingParticipants();
    void scaling_data();
    void scaling();
    void lockIconWithoutScale();
    void onlyLeftPressClicks();
    void hoverPaintsThePlate();
};

void TstNumberButton::roleWords_data()
{
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::newRow("host") << true << 0 << "Manage";
    // Being host comes first: kind 7 changes the word only for someone who is not the host.
    QTest::newRow("host of a webinar") << true << 7 << "Manage";
    QTest::newRow("webinar attendee") << false << 7 << "Attendee";
    QTest::newRow("member") << false << 0 << "Member";
    QTest::newRow("person-to-person") << false << 1 << "Member";
}

void TstNumberButton::roleWords()
{
    QFETCH(bool, host);
    QFETCH(int, kind);
    QFETCH(QString, word);
    // Called on the class, as the word depends on nothing but these two arguments.
    QCOMPARE(CNumberButton::roleWord(host, kind), word);
}

void TstNumberButton::captionCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("caption");
    QTest::newRow("zero") << "0"
                          << "Member";
    QTest::newRow("empty") << ""
                           << "Member";
    // Text that does not parse as a number counts as no participants, and so does a negative
    // number.
    QTest::newRow("not a number") << "many"
                                  << "Member";
    QTest::newRow("negative") << "-3"
                              << "Member";
    QTest::newRow("twelve") << "12"
                            << "Member(12)";
    // The number is parsed only to decide whether to show it; the caption takes the string as it
    // came, leading zeros included.
    QTest::newRow("kept as given") << "007"
                                   << "Member(007)";
}

void TstNumberButton::captionCounts()
{
    QFETCH(QString, count);
    QFETCH(QString, caption);
    CNumberButton button;
    // A count is shown first, so the rows that expect a bare "Member" also prove that an earlier
    // "(5)" is removed.
    button.setNumber(QStringLiteral("5"));
    button.setNumber(count);
    QCOMPARE(button.nameLabel()->text(), caption);
}

void TstNumberButton::badgeOnlyForWaitingParticipants_data()
{
    QTest::addColumn<QString>("hold");
    QTest::addColumn<bool>("badge");
    QTest::newRow("zero") << "0" << false;
    QTest::newRow("empty") << "" << false;
    // One stray character spoils the whole value; the 3 in it does not earn a badge.
    QTest::newRow("not a number") << "x3" << false;
    QTest::newRow("three") << "3" << true;
    QTest::newRow("twenty") << "20" << true;
}

void TstNumberButton::badgeOnlyForWaitingParticipants()
{
    QFETCH(QString, hold);
    QFETCH(bool, badge);
    CNumberButton button;
    button.setScale(1.0);
    button.resize(80, 56);
    button.setNumber(QStringLiteral("4"));
    button.setHoldNumber(hold);
    // People waiting show in the badge alone and leave the count in the caption as it was.
    QCOMPARE(button.nameLabel()->text(), QStringLiteral("Member(4)"));
    const QImage picture = button.grab().toImage();
    // A point 4 pixels in from the top right corner, inside the badge if there is one and on the
    // plain plate if not.
    const QColor corner = picture.pixelColor(picture.width() - 4, 4);
    if (badge) {
        const QRect rect = button.badgeRect();
        // QRect::right() is the last column inside the rectangle, so on a button 80 wide a badge
        // flush with the edge gives 79.
        QCOMPARE(rect.right(), button.width() - 1);
        QCOMPARE(rect.top(), 0);
        // A loose range for red, since smoothed edges may shift the exact colour.
        QVERIFY(corner.red() > 200 && corner.green() < 80);
    } else {
        QVERIFY(button.badgeRect().isEmpty());
        QCOMPARE(corner, QColor(0x31, 0x31, 0x31));
    }
}

void TstNumberButton::scaling_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("font");
    // Zero and negative scales fall back to 1, which gives the base sizes: icon 32, caption 18,
    // font 12.
    QTest::newRow("zero as one") << 0.0 << 32 << 18 << 12;
    QTest::newRow("negative as one") << -1.0 << 32 << 18 << 12;
    // Each base size times the scale: 32 * 1.5 = 48, 18 * 1.5 = 27, 12 * 1.5 = 18.
    QTest::newRow("one and a half") << 1.5 << 48 << 27 << 18;
    QTest::newRow("two") << 2.0 << 64 << 36 << 24;
}

void TstNumberButton::scaling()
{
    QFETCH(double, scale);
    QFETCH(int, icon);
    QFETCH(int, caption);
    QFETCH(int, font);
    CNumberButton button;
    button.setScale(scale);
    QCOMPARE(button.imageWidget()->size(), QSize(icon, icon));
    QCOMPARE(button.nameLabel()->height(), caption);
    QVERIFY(button.nameLabel()->styleSheet().contains(QStringLiteral("font-size: %1px").arg(font)));
    QVERIFY(button.imageWidget()->styleSheet().contains(QStringLiteral("icon_detail.svg")));
}

void TstNumberButton::lockIconWithoutScale()
{
    CNumberButton button;
    // No icon is set until a scale or a lock state arrives, so setLocked() has to build the style
    // sheet itself when it comes first.
    QVERIFY(button.imageWidget()->styleSheet().isEmpty());
    button.setLocked(true);
    QVERIFY(button.imageWidget()->styleSheet().contains(QStringLiteral("icon_detail_locked.svg")));
    button.setScale(1.5);
    // Scaling writes the style sheet anew and has to carry the lock state over.
    QVERIFY(button.imageWidget()->styleSheet().contains(QStringLiteral("icon_detail_locked.svg")));
    button.setLocked(false);
    QVERIFY(button.imageWidget()->styleSheet().endsWith(QStringLiteral("icon_detail.svg)")));
}

void TstNumberButton::onlyLeftPressClicks()
{
    CNumberButton button;
    button.resize(80, 56);
    button.show();
    QSignalSpy clicks(&button, &CNumberButton::clicked);
    QTest::mousePress(&button, Qt::RightButton);
    QTest::mouseRelease(&button, Qt::RightButton);
    // A simulated double click sends presses as well as the double-click event, and none of them
    // may count for this button.
    QTest::mouseDClick(&button, Qt::MiddleButton);
    QCOMPARE(clicks.count(), 0);
    QTest::mousePress(&button, Qt::LeftButton);
    // No release has been sent yet: the click comes with the press.
    QCOMPARE(clicks.count(), 1);
}

void TstNumberButton::hoverPaintsThePlate()
{
    CNumberButton button;
    button.setScale(1.0);
    button.resize(80, 56);
    QEvent enter(QEvent::Enter);
    // The event is sent directly, so hovering depends neither on the real pointer nor on the
    // button being shown.
    QCoreApplication::sendEvent(&button, &enter);
    QVERIFY(button.isHovered());
    // Close to the left edge at mid height, where the plate's colour shows: lighter while hovered,
    // back to 0x31 after leaving.
    QCOMPARE(button.grab().toImage().pixelColor(3, 30), QColor(0x4d, 0x4d, 0x4d));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QVERIFY(!button.isHovered());
    QCOMPARE(button.grab().toImage().pixelColor(3, 30), QColor(0x31, 0x31, 0x31));
}

QTEST_MAIN(TstNumberButton)
#include "tst_numberbutton.moc"
