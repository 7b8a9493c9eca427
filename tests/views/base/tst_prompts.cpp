/*
 * Checks two kinds of on-screen prompt: a stack of fading lines and a single toast with one label.
 * The stack's clock is driven by hand through its timeout slot, and the resulting boxes are read
 * from its computed layout instead of from pixels. The toast is checked for size, timing,
 * visibility and position, with expected values worked out from the same font metrics and scale.
 * Both are given a parent after construction, and the placement cases depend on that parent's
 * geometry. Cases that force a render mode set a static override and clear it at their end.
 */
#include "views/base/cpromptswgt.h"
#include "views/base/cpromptwidget.h"
#include "views/base/cuienvironment.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using zv_app::views::CPromptsWgt;
using zv_app::views::CPromptWidget;
using zv_app::views::CUiEnvironment;

namespace {
// Drives the prompt stack's clock by hand: one call is one 50 ms tick.
void tick(CPromptsWgt &w, int times = 1)
{
    // Direct invocation by name finishes each tick before the next begins, so no real time passes.
    // QVERIFY returns from this helper alone when it fails; the calling case carries on.
    for (int i = 0; i < times; ++i) {
        QVERIFY(QMetaObject::invokeMethod(&w, "slot_timeout", Qt::DirectConnection));
    }
}
} // namespace

class TstPrompts : public QObject
{
    Q_OBJECT
private slots:
    void stackedBoxesNewestLowest();
    void linesFadeAndExpireOnSchedule();
    void closePromptDetachesAndClears();
    void wrapText_data();
    void wrapText();
    void wideTextFillsTheWidth();
    void emptyTextGivesSmallBox();
    void stackFollowsItsParent();

    void toastSizeAndScale_data();
    void toastSizeAndScale();
    void toastRestartsWithSecondDuration();
    void toastHideAndShowWhileRunning();
    void toastWithoutRelativeWidget();
    void toastPlacementByRenderMode();
    void toastWrapMode();
};

void TstPrompts::stackedBoxesNewestLowest()
{
    // The stack is placed over its parent, so the parent needs a real size and must be on screen
    // before the first prompt.
    QWidget parent;
    parent.resize(900, 600);
    parent.show();
    CPromptsWgt w;
    w.setParent(&parent, Qt::Tool | Qt::FramelessWindowHint);
    // The three durations differ widely, yet all three lines are still present below: the stack
    // does not expire a line by the duration passed in.
    w.ShowPromptWindow(QStringLiteral("first"), 1000);
    tick(w, 3);
    w.ShowPromptWindow(QStringLiteral("second notice"), 99999);
    w.ShowPromptWindow(QStringLiteral("third"), 1);
    QVERIFY(w.isVisible());
    QVERIFY(w.timer()->isActive());
    QCOMPARE(w.timer()->interval(), 50);
    const auto boxes = w.layoutBoxes();
    QCOMPARE(boxes.size(), 3);
    // The factor is not positive until a DPI is known, and the layout then works at 1.0. The same
    // fallback is used here so that the expected pixels match.
    const double s = w.getScaleFactor() > 0 ? w.getScaleFactor() : 1.0;
    const int H1 = int(42 * s);
    const int B = int(20 * s);
    // Index 0 is the newest line and sits on the bottom edge; higher indexes are older and lie
    // further up.
    QCOMPARE(boxes[0].rows, QStringList{QStringLiteral("third")});
    // QRect::bottom() is top + height - 1, hence the + 1 to get the true lower edge.
    QCOMPARE(boxes[0].rect.bottom() + 1, w.height());
    QCOMPARE(boxes[0].rect.height(), H1);
    // Neighbouring boxes are separated by a gap of 20 scaled pixels. At scale 1 the second box
    // therefore ends 62 pixels above the widget's bottom edge: 42 for the first box and 20 for the
    // gap.
    QCOMPARE(boxes[1].rect.bottom() + 1, boxes[0].rect.top() - B);
    QCOMPARE(boxes[2].rect.bottom() + 1, boxes[1].rect.top() - B);
    QCOMPARE(boxes[2].rows, QStringList{QStringLiteral("first")});
    // Centred horizontally, text advance plus the padding on both sides.
    QFont f = w.font();
    // The font must have the pixel size the layout uses, 18 times the scale, or the measured
    // advance would not match the box.
    f.setPixelSize(int(18 * s));
    const int width = QFontMetrics(f).horizontalAdvance(QStringLiteral("third")) + 2 * int(12 * s);
    QCOMPARE(boxes[0].rect.width(), width);
    QCOMPARE(boxes[0].rect.left(), (w.width() - width) / 2);
}

void TstPrompts::linesFadeAndExpireOnSchedule()
{
    QWidget parent;
    parent.resize(900, 600);
    parent.show();
    CPromptsWgt w;
    w.setParent(&parent, Qt::Tool);
    // The 10 has no effect on the schedule: the line lasts 80 ticks of 50 ms, that is 4 s, and
    // fades over the last 2 s.
    w.ShowPromptWindow(QStringLiteral("hello"), 10);
    tick(w, 40); // 2.0 s gone: about 2 s left, fading starts
    // Background alpha is 255 x remaining x 0.5, so 2 s left gives 255 and 1 s left gives 127. The
    // next check accepts 254 because the summed ticks may leave slightly less than 2 s.
    QCOMPARE(w.layoutBoxes().first().backgroundAlpha, int(255 * w.lines().first().remaining * 0.5));
    QVERIFY(w.layoutBoxes().first().backgroundAlpha >= 254);
    tick(w, 20); // 1 s left: half faded
    QVERIFY(qAbs(w.layoutBoxes().first().backgroundAlpha - 127) <= 1);
    QVERIFY(qAbs(w.layoutBoxes().first().textAlpha - 100) <= 1);
    tick(w, 20); // 80 ticks: a tiny remainder is left by binary floating point
    QCOMPARE(w.lines().size(), 1);
    // Expiry takes two steps. Tick 81 uses up the remainder, so the line gets no box although the
    // window is still visible; tick 82 removes the line, stops the timer, and hides and detaches
    // the window.
    tick(w, 1);
    QVERIFY(w.layoutBoxes().isEmpty()); // no longer painted
    QVERIFY(w.isVisible());
    tick(w, 1);
    QVERIFY(w.lines().isEmpty());
    QVERIFY(!w.timer()->isActive());
    QVERIFY(!w.isVisible());
    QVERIFY(!w.parentWidget()); // detached until the owner parents it again
}

void TstPrompts::closePromptDetachesAndClears()
{
    QWidget parent;
    parent.show();
    CPromptsWgt w;
    w.setParent(&parent, Qt::Tool);
    w.ShowPromptWindow(QStringLiteral("a"), 0);
    w.ShowPromptWindow(QStringLiteral("b"), 0);
    // Hiding keeps the lines, which is why the stack can be shown again. Closing drops them as
    // well, and the later request to show then has nothing to bring back.
    w.hideIfRunning();
    QVERIFY(!w.isVisible());
    w.showIfRunning();
    QVERIFY(w.isVisible());
    w.closePrompt();
    QVERIFY(w.lines().isEmpty());
    QVERIFY(!w.isVisible());
    QVERIFY(!w.timer()->isActive());
    QVERIFY(!w.parentWidget());
    w.showIfRunning(); // not running any more
    QVERIFY(!w.isVisible());
}

void TstPrompts::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("widthChars");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("fits") << "short text" << 20 << QStringList{"short text"};
    // Eleven characters reach as far as the first c. The break goes back to the last space, which
    // stays at the end of the first row, so that row has 10 characters and the next starts with
    // cccc.
    QTest::newRow("breaks at last space") << "aaaa bbbb cccc" << 11 << QStringList{"aaaa bbbb ", "cccc"};
    // Without a space the row is cut at the width limit: 10 letters at 4 per row give 4, 4 and 2.
    QTest::newRow("no space breaks at letter") << "abcdefghij" << 4 << QStringList{"abcd", "efgh", "ij"};
    QTest::newRow("chinese wraps at the character")
        << QString::fromUtf8("会议即将开始请准备") << 4
        << QStringList{QString::fromUtf8("会议即将"), QString::fromUtf8("开始请准"), QString::fromUtf8("备")};
}

void TstPrompts::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, widthChars);
    QFETCH(QStringList, rows);
    // A font where every character of a row is as wide as the widest one tested.
    QFont font(QStringLiteral("monospace"));
    // Pixel size instead of point size keeps the measured widths independent of the screen's DPI.
    font.setPixelSize(16);
    const QFontMetrics fm(font);
    // The last character stands for the script being tested, since a Chinese character can be
    // wider than a Latin letter. Taking the larger advance makes the limit wide enough for
    // widthChars of either.
    const int unit = qMax(fm.horizontalAdvance(QLatin1Char('a')), fm.horizontalAdvance(text.right(1)));
    const QStringList wrapped = CPromptsWgt::wrapText(text, fm, widthChars * unit);
    for (const QString &row : wrapped) {
        // Rows are trimmed before measuring because a space kept at a break may extend past the
        // limit.
        QVERIFY2(fm.horizontalAdvance(row.trimmed()) <= widthChars * unit, qPrintable(row));
    }
    // Joining the rows must give back the exact text: wrapping neither drops nor adds a character,
    // spaces included.
    QCOMPARE(wrapped.join(QString()), text);
    // The exact rows hold only if each character takes one unit. Where the system supplies another
    // font, the width and join checks above still apply.
    if (fm.horizontalAdvance(text) == text.size() * unit) {
        QCOMPARE(wrapped, rows);
    }
}

void TstPrompts::wideTextFillsTheWidth()
{
    CPromptsWgt w;
    w.resize(300, 300);
    // 40 + 1 + 40 characters cannot fit in 300 pixels at this font size, so wrapping is certain.
    w.ShowPromptWindow(QString(40, QLatin1Char('x')) + QLatin1Char(' ') + QString(40, QLatin1Char('y')), 0);
    const auto boxes = w.layoutBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].rows.size() >= 2);
    const double s = w.getScaleFactor() > 0 ? w.getScaleFactor() : 1.0;
    // A wrapped box spans the whole widget instead of shrinking to its longest row.
    QCOMPARE(boxes[0].rect.width(), w.width());
    // The first row costs 42 scaled pixels and each further one 34; three rows at scale 1 make 2 x
    // 34 + 42 = 110.
    QCOMPARE(boxes[0].rect.height(), (boxes[0].rows.size() - 1) * int(34 * s) + int(42 * s));
    w.closePrompt();
}

void TstPrompts::emptyTextGivesSmallBox()
{
    CPromptsWgt w;
    w.resize(400, 300);
    w.ShowPromptWindow(QString(), 0);
    const auto boxes = w.layoutBoxes();
    QCOMPARE(boxes.size(), 1);
    const double s = w.getScaleFactor() > 0 ? w.getScaleFactor() : 1.0;
    // Empty text still gets a box, made of padding alone: 24 x 42 at scale 1.
    QCOMPARE(boxes[0].rect.size(), QSize(2 * int(12 * s), int(42 * s)));
    w.closePrompt();
}

void TstPrompts::stackFollowsItsParent()
{
    QWidget parent;
    parent.setGeometry(100, 50, 1280, 720);
    parent.show();
    CPromptsWgt w;
    w.setParent(&parent, Qt::Tool);
    w.updatePosition();
    // The stack takes two thirds of its parent: 1280 x 2 / 3 = 853.3, cut to 853, and 720 x 2 / 3
    // = 480. It is then centred, 213 pixels in from the left and 120 down.
    QCOMPARE(w.size(), QSize(853, 480));
    const QPoint g = parent.mapToGlobal(QPoint(0, 0));
    QCOMPARE(w.pos(), QPoint(g.x() + (1280 - 853) / 2, g.y() + (720 - 480) / 2));
    CPromptsWgt orphan;
    orphan.resize(10, 10);
    // Without a parent there is nothing to measure against, and the current size must stay.
    orphan.updatePosition();
    QCOMPARE(orphan.size(), QSize(10, 10));
}

void TstPrompts::toastSizeAndScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("1.0") << 96;
    QTest::newRow("1.25") << 120;
    QTest::newRow("1.5") << 144;
    QTest::newRow("2.0") << 192;
}

void TstPrompts::toastSizeAndScale()
{
    QFETCH(int, dpi);
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    CPromptWidget toast;
    toast.setParent(&parent, Qt::Tool | Qt::FramelessWindowHint);
    toast.setRelativeWidget(&parent);
    // Shown once before and once after the DPI change, so the sizes checked belong to a prompt
    // that was already in use when the scale changed.
    toast.ShowPromptWindow(QStringLiteral("Recording started"), 3000);
    toast.updateDpi(static_cast<unsigned int>(dpi));
    toast.ShowPromptWindow(QStringLiteral("Recording started"), 3000);
    const double s = dpi / 96.0;
    const QLabel *label = toast.textLabel();
    const int advance = QFontMetrics(label->font()).horizontalAdvance(label->text());
    QCOMPARE(label->width(), advance);
    // The fixed margins are truncated after scaling. At 120 DPI the scale is 1.25, so the width
    // adds int(37.5) = 37 and the height is int(62.5) = 62.
    QCOMPARE(toast.width(), advance + int(30 * s));
    QCOMPARE(toast.height(), int(50 * s));
    QCOMPARE(label->pos(), QPoint((toast.width() - label->width()) / 2, (toast.height() - label->height()) / 2));
    // A toast must not take the keyboard focus from the window the user is working in.
    QVERIFY(toast.testAttribute(Qt::WA_ShowWithoutActivating));
}

void TstPrompts::toastRestartsWithSecondDuration()
{
    QWidget parent;
    parent.show();
    CPromptWidget toast;
    toast.setParent(&parent, Qt::Tool);
    toast.setRelativeWidget(&parent);
    toast.ShowPromptWindow(QStringLiteral("one"), 3000);
    QVERIFY(toast.isRunning());
    QCOMPARE(toast.timer()->interval(), 3000);
    // The second prompt replaces the text and restarts the single timer with its own duration;
    // nothing is queued.
    toast.ShowPromptWindow(QStringLiteral("two"), 8000);
    QCOMPARE(toast.textLabel()->text(), QStringLiteral("two"));
    QCOMPARE(toast.timer()->interval(), 8000);
    QVERIFY(toast.timer()->isActive());
    // The prompt ends at its timeout.
    QVERIFY(QMetaObject::invokeMethod(toast.timer(), "timeout", Qt::DirectConnection));
    QVERIFY(!toast.isRunning());
    QVERIFY(!toast.isVisible());
    QVERIFY(!toast.timer()->isActive());
}

void TstPrompts::toastHideAndShowWhileRunning()
{
    QWidget parent;
    parent.show();
    CPromptWidget toast;
    toast.setParent(&parent, Qt::Tool);
    toast.setRelativeWidget(&parent);
    toast.showIfRunning();
    QVERIFY(!toast.isVisible()); // nothing running yet
    toast.ShowPromptWindow(QStringLiteral("x"), 5000);
    // Closing the toast only hides it: its timer keeps running, so it can return until the time is
    // up. The stack differs, as its close ends everything.
    toast.closePrompt();
    QVERIFY(!toast.isVisible());
    QVERIFY(toast.timer()->isActive());
    toast.showIfRunning();
    QVERIFY(toast.isVisible());

    // With the parent hidden, a new prompt must stay hidden too, or it would float alone on the
    // desktop.
    parent.hide();
    toast.ShowPromptWindow(QStringLiteral("while hidden"), 5000);
    QVERIFY(!toast.isVisible());
}

void TstPrompts::toastWithoutRelativeWidget()
{
    // The override is static and outlasts this case, so it is cleared on the last line to keep it
    // from reaching later ones.
    CUiEnvironment::setRenderModeOverride(enums::RenderModeType::Sdk);
    QWidget parent;
    parent.setGeometry(50, 60, 600, 400);
    parent.show();
    CPromptWidget toast;
    toast.setParent(&parent, Qt::Tool);
    toast.ShowPromptWindow(QStringLiteral("no relative widget"), 1000); // must not crash
    QVERIFY(toast.isRunning());
    const QPoint g = parent.mapToGlobal(QPoint(0, 0));
    // With no relative widget set, the toast is centred on its parent in global coordinates.
    QCOMPARE(toast.x(), g.x() + (600 - toast.width()) / 2);
    CUiEnvironment::clearRenderModeOverride();
}

void TstPrompts::toastPlacementByRenderMode()
{
    // Sdk mode places the toast in global coordinates, QImage mode in the coordinates of the
    // relative widget. The offset of the parent inside that widget, 20,30, counts in both.
    for (enums::RenderModeType mode : {enums::RenderModeType::Sdk, enums::RenderModeType::QImage}) {
        CUiEnvironment::setRenderModeOverride(mode);
        QWidget top;
        top.setGeometry(100, 100, 1000, 800);
        QWidget parent(&top);
        parent.setGeometry(20, 30, 600, 400);
        top.show();
        CPromptWidget toast;
        toast.setParent(&parent, Qt::Tool);
        toast.setRelativeWidget(&top);
        toast.ShowPromptWindow(QStringLiteral("placed"), 1000);
        const int w = toast.width();
        const int h = toast.height();
        if (mode == enums::RenderModeType::Sdk) {
            const QPoint g = top.mapToGlobal(QPoint(20, 30));
            // The toast sits at 80 percent of the free height. For a toast 50 high, 80 x (400 -
            // 50) x 0.01 = 280 pixels below the parent's top.
            QCOMPARE(toast.pos(), QPoint(g.x() + (600 - w) / 2, int(80 * (400 - h) * 0.01 + g.y())));
        } else {
            QCOMPARE(toast.pos(), QPoint(20 + (600 - w) / 2, int(30 + 80 * (400 - h) * 0.01)));
        }
        // A new percentage moves the visible toast at once, without another show. At 10 percent
        // and 50 high the offset is 35, giving y = 65.
        toast.setVerticalPosPercent(10);
        if (mode == enums::RenderModeType::QImage) {
            QCOMPARE(toast.y(), int(30 + 10 * (400 - h) * 0.01));
        }
    }
    CUiEnvironment::clearRenderModeOverride();
}

void TstPrompts::toastWrapMode()
{
    QWidget parent;
    parent.show();
    CPromptWidget toast;
    toast.setParent(&parent, Qt::Tool);
    toast.setRelativeWidget(&parent);
    toast.setMaxTextWidth(200);
    toast.ShowPromptWindow(QStringLiteral("A rather long hint that certainly needs more than one line to show"), 4000);
    // A maximum text width fixes the toast's width, and the height then follows from the wrapped
    // text.
    QCOMPARE(toast.width(), 200);
    QCOMPARE(toast.height(), toast.heightForWidth(200));
    QVERIFY(toast.textLabel()->wordWrap());
    QVERIFY(toast.height() > QFontMetrics(toast.textLabel()->font()).height() * 2);
}

QTEST_MAIN(TstPrompts)
#include "tst_prompts.moc"
