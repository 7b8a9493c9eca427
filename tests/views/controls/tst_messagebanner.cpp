// The scrolling message banner: how far each speed level moves the text, how many passes it makes, its opacity,
// the still centred (and elided) layout, and its place over the window it is anchored to.

#include "views/meeting/overlays/cmessageoverlaywidget.h"

#include <QLabel>
#include <QtTest>

using namespace zv_app::views;

// Checks CMessageOverlayWidget by itself, with no engine or meeting behind it. The scrolling tests
// set a banner up through prepare() and then call slot_Timer() by hand, one call for one step, so
// positions and tick counts come out exact instead of depending on real time. The others cover
// opacity, the still layout and the placing over an anchor window. Expected text positions are
// worked out from the label's own font metrics, because they differ between machines.
class TstMessageBanner : public QObject
{
    Q_OBJECT

private slots:
    void stepsPerLevel_data();
    void stepsPerLevel();
    void repeatOnceCrossesOnceThenHides();
    void repeatZeroNeverFinishes();
    void opacity_data();
    void opacity();
    void stillTextIsCentredAndElided();
    void speedZeroStandsStill();
    void placedOverItsAnchor();

private:
    // A banner 400 wide with the text given, scrolling at a level.
    static void prepare(CMessageOverlayWidget &banner, const QString &text, int level, int repeat);
};

// Starts the display last, when width, text, font, repeat count and speed are in place: the text
// enters at the right edge, x = 400, and that start depends on the width.
void TstMessageBanner::prepare(CMessageOverlayWidget &banner, const QString &text, int level, int repeat)
{
    banner.setFixedWidth(400);
    banner.setText(text);
    banner.setFontSize(12);
    banner.setRepeatCount(repeat);
    banner.setSpeed(level);
    banner.startDisplay(true);
}

void TstMessageBanner::stepsPerLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stepRight");
    QTest::addColumn<int>("stepLeft");
    // Step plus a half, truncated toward zero: one more while x is positive.
    QTest::newRow("level 2") << 2 << 4 << 3;
    // At level 5 the step is 5.5. From 400 that gives 394.5, cut to 394, a move of 6; from -10 it
    // gives -15.5, cut to -15, a move of 5.
    QTest::newRow("level 5") << 5 << 6 << 5;
    QTest::newRow("level 8") << 8 << 11 << 10;
    // Levels 2 and 8 stand for steps of 3 and 10, while 1 and 3 are used as the step directly, so
    // levels 2 and 3 move alike.
    QTest::newRow("level 3 is itself") << 3 << 4 << 3;
    QTest::newRow("level 1") << 1 << 2 << 1;
}

void TstMessageBanner::stepsPerLevel()
{
    QFETCH(int, level);
    QFETCH(int, stepRight);
    QFETCH(int, stepLeft);
    CMessageOverlayWidget banner;
    // Three passes, so that the banner is still scrolling when the text has gone past the left
    // edge.
    prepare(banner, QStringLiteral("Quarterly results at noon"), level, 3);
    QCOMPARE(banner.currentX(), 400);
    banner.slot_Timer();
    QCOMPARE(banner.currentX(), 400 - stepRight);
    QCOMPARE(banner.label()->x(), banner.currentX());
    // Runs until x is zero or below, where truncation works the other way and the shorter step
    // applies.
    while (banner.currentX() > 0)
        banner.slot_Timer();
    const int before = banner.currentX();
    banner.slot_Timer();
    QCOMPARE(banner.currentX(), before - stepLeft);
}

void TstMessageBanner::repeatOnceCrossesOnceThenHides()
{
    CMessageOverlayWidget banner;
    prepare(banner, QStringLiteral("Fire drill at three"), 8, 1);
    banner.show();
    int ticks = 0;
    // The tick limit ends the loop if the banner never stops; the range check below then fails
    // instead of the test hanging.
    while (banner.isScrolling() && ticks < 10000) {
        banner.slot_Timer();
        ++ticks;
    }
    // One crossing: 400 pixels at 11 a step while the text is on the right, then its own width at 10 a step.
    const int label = banner.label()->width();
    // For a label 120 wide the bounds are 36 + 12 = 48 and 52 + 2 = 54 ticks. The upper one takes
    // 10 a step all the way and leaves two ticks for the ends.
    QVERIFY2(ticks >= 400 / 11 + label / 10 && ticks <= (400 + label) / 10 + 2, qPrintable(QString::number(ticks)));
    QVERIFY(!banner.isVisible());
    QVERIFY(banner.isFinished());
    // A finished banner must stay hidden when its owner asks for it again; only a new
    // startDisplay() clears that state.
    banner.showIfNotFinished();
    QVERIFY(!banner.isVisible());
    // Started anew, it scrolls again.
    banner.startDisplay(true);
    QVERIFY(banner.isScrolling());
    banner.showIfNotFinished();
    QVERIFY(banner.isVisible());
}

void TstMessageBanner::repeatZeroNeverFinishes()
{
    // Zero and a negative count both mean scrolling without end.
    for (int repeat : {0, -1}) {
        CMessageOverlayWidget banner;
        prepare(banner, QStringLiteral("Welcome"), 8, repeat);
        int wraps = 0;
        int last = banner.currentX();
        for (int i = 0; i < 2000; ++i) {
            banner.slot_Timer();
            // Within a pass x only falls, so a rise means the text was put back on the right for
            // another pass.
            if (banner.currentX() > last)
                ++wraps;
            last = banner.currentX();
        }
        QVERIFY2(wraps >= 5, qPrintable(QString::number(wraps)));
        QVERIFY(banner.isScrolling());
        QVERIFY(!banner.isFinished());
    }
}

void TstMessageBanner::opacity_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("alpha");
    QTest::newRow("full") << 100 << 255;
    // 255 * 50 / 100 = 127.5, cut to 127.
    QTest::newRow("half") << 50 << 127;
    QTest::newRow("none") << 0 << 0;
    // Percentages outside 0 to 100 are held to the nearer end.
    QTest::newRow("above full") << 140 << 255;
    QTest::newRow("below none") << -20 << 0;
}

void TstMessageBanner::opacity()
{
    QFETCH(int, percent);
    QFETCH(int, alpha);
    CMessageOverlayWidget banner;
    banner.resize(100, 20);
    banner.setBackgroundColor(QColor(10, 20, 200));
    banner.setOpacity(percent);
    QCOMPARE(banner.opacityAlpha(), alpha);
    QImage picture(banner.size(), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    // The window background is left out of the flags and the picture starts transparent, so the
    // alpha read at the middle comes from the banner's own painting.
    banner.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(qAlpha(picture.pixel(50, 10)), alpha);
}

void TstMessageBanner::stillTextIsCentredAndElided()
{
    CMessageOverlayWidget banner;
    banner.setFixedWidth(400);
    banner.setText(QStringLiteral("Short"));
    banner.startDisplay(false);
    const QFontMetrics metrics(banner.label()->font());
    QCOMPARE(banner.label()->text(), QStringLiteral("Short"));
    QCOMPARE(banner.currentX(), (400 - metrics.horizontalAdvance(QStringLiteral("Short"))) / 2);
    QVERIFY(!banner.isScrolling());

    const QString longText =
        QStringLiteral("This notice is far too long to fit on one line of a narrow banner ").repeated(4);
    banner.setText(longText);
    banner.startDisplay(false);
    const QString shown = banner.label()->text();
    QVERIFY(shown.endsWith(QChar(0x2026)));
    // With the ellipsis (U+2026) taken off, what is left must be an untouched beginning of the
    // text: the end is elided, not the middle.
    QVERIFY(longText.startsWith(shown.chopped(1)));
    QVERIFY(metrics.horizontalAdvance(shown) <= 400);
    QCOMPARE(banner.currentX(), (400 - metrics.horizontalAdvance(shown)) / 2);
}

void TstMessageBanner::speedZeroStandsStill()
{
    CMessageOverlayWidget banner;
    prepare(banner, QStringLiteral("Still"), 0, 2);
    // One tick goes by before x is noted, so the comparison covers a tick on a text already in
    // place.
    banner.slot_Timer();
    const int x = banner.currentX();
    QVERIFY(x > 0 && x < 400);
    banner.slot_Timer();
    QCOMPARE(banner.currentX(), x);
    // Standing still uses up no pass, so the banner still counts as scrolling and does not finish.
    QVERIFY(banner.isScrolling());
}

void TstMessageBanner::placedOverItsAnchor()
{
    CMessageOverlayWidget banner;
    banner.setText(QStringLiteral("Placed"));
    banner.move(33, 44);
    // With no anchor there is nothing to measure against, so the banner stays where it was moved.
    banner.updatePosition();
    QCOMPARE(banner.pos(), QPoint(33, 44));

    QWidget anchor;
    anchor.setGeometry(100, 200, 800, 500);
    anchor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&anchor));
    banner.setAnchorWidget(&anchor);
    const QPoint origin = anchor.mapToGlobal(QPoint(0, 0));
    for (int percent : {0, 50, 100}) {
        // Takes effect at once, without updatePosition(). For a banner 30 high, 50 percent lies
        // (500 - 30) / 2 = 235 below the anchor's top, and 100 percent puts it on the lower edge.
        banner.setVerticalPosition(percent);
        QCOMPARE(banner.width(), 796);
        QCOMPARE(banner.pos(), QPoint(origin.x() + 2, origin.y() + int(percent * (500 - banner.height()) * 0.01)));
    }
}

QTEST_MAIN(TstMessageBanner)
#include "tst_messagebanner.moc"
