/*
 * Tests a handful of small custom widgets: two tip boxes, a clickable title with an arrow, a combo
 * box that ignores the wheel, a conference label and a password edit. Each test builds its widget
 * on its own, drives it through setters or synthetic Qt events, and reads the result back from
 * child labels, style sheets and sizes. Most expectations are base pixel sizes multiplied by a
 * scale factor, with fractions cut off. Data-driven tests take their rows from the matching _data
 * method. The notes test also switches a process-wide operating system override, which has to be
 * in force while its widget is used.
 */
#include "custom_controls/caddresstipswidget.h"
#include "custom_controls/cclickedtitlebuttonlabel.h"
#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/ccomboboxignorescrollitemwidget.h"
#include "custom_controls/cconferencelabel.h"
#include "custom_controls/clineeditpassword.h"
#include "custom_controls/ctipswidget.h"
#include "views/base/cuienvironment.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

using zv_app::views::CUiEnvironment;

// Lets QMargins travel through QVariant, which is how QTest stores data columns. It has to stand
// at global scope, ahead of the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(QMargins)

class TstSmallControls : public QObject
{
    Q_OBJECT
private slots:
    // Registers the base resource collection by hand. Qt needs this where resources are linked in
    // from a static library, because the linker may drop their initialiser.
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void addressTip_data();
    void addressTip();
    void notesBox_data();
    void notesBox();
    void titleButtonLabel();
    void comboElidesAndKeepsFullText();
    void comboCheckFollowsCurrentRow();
    void comboWheelOnlyWithFocus();
    void conferenceLabelModes();
    void passwordEditReportsMouse();
};

// Expected values are the base sizes times the scale, cut to whole pixels: at 1.25 the font is 10
// x 1.25 = 12.5, so 12, and the bottom margin is 9 x 1.25 = 11.25, so 11. The bottom margin
// exceeds the top one by the arrow's 5 pixels, also scaled.
void TstSmallControls::addressTip_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("font");
    QTest::addColumn<QMargins>("margins");
    QTest::newRow("1.0") << 1.0 << 10 << QMargins(8, 4, 8, 9);
    QTest::newRow("1.25") << 1.25 << 12 << QMargins(10, 5, 10, 11);
    QTest::newRow("1.5") << 1.5 << 15 << QMargins(12, 6, 12, 13);
    QTest::newRow("2.0") << 2.0 << 20 << QMargins(16, 8, 16, 18);
    QTest::newRow("0 counts as 1") << 0.0 << 10 << QMargins(8, 4, 8, 9);
}

void TstSmallControls::addressTip()
{
    QFETCH(double, scale);
    QFETCH(int, font);
    QFETCH(QMargins, margins);
    CAddressTipsWidget tip;
    QCOMPARE(tip.label()->text(), QStringLiteral("test show"));
    QVERIFY(tip.testAttribute(Qt::WA_TranslucentBackground));
    tip.setTipText(QStringLiteral("meet.example.org"), scale);
    QCOMPARE(tip.label()->text(), QStringLiteral("meet.example.org"));
    QCOMPARE(tip.label()->styleSheet(), QStringLiteral("font-size: %1px; color: #ffffff;").arg(font));
    QCOMPARE(tip.layout()->contentsMargins(), margins);

    // The arrow: 8 x scale wide at its base, from height - 5 x scale down to the bottom edge, centred.
    const double s = scale > 0 ? scale : 1.0;
    const QPainterPath path = tip.bubblePath();
    const int h = tip.height();
    // Integer division: an odd width puts the middle on the whole pixel to the left.
    const double mid = tip.width() / 2;
    const int arrowTop = int(h - 5 * s);
    // Four probes pin the arrow down: just above its tip, just outside the left end of its base,
    // just inside that end, and far to the left. At scale 1 the inside probe lies 2.5 pixels left
    // of the middle, within the 4 pixel half width.
    QVERIFY(path.contains(QPointF(mid, h - 1.0)));
    QVERIFY(!path.contains(QPointF(mid - 4 * s - 1.5, arrowTop + 1)));
    QVERIFY(path.contains(QPointF(mid - 4 * s + 1.5, arrowTop + 0.5)));
    QVERIFY(!path.contains(QPointF(10, h - 1.0))); // no body below the arrow's top
    QVERIFY(path.contains(QPointF(10, arrowTop - 2.0)));

    // Shown centred over its anchor with a gap of 4 scaled pixels.
    tip.showAbove(QPoint(300, 400), QSize(100, 30));
    // A tip 160 wide over an anchor 100 wide starts at 300 - 60 / 2 = 270, so 30 pixels stick out
    // on each side.
    QCOMPARE(tip.x(), 300 - (tip.width() - 100) / 2);
    QCOMPARE(tip.y(), int(400 - tip.height() - 4 * s));
}

void TstSmallControls::notesBox_data()
{
    QTest::addColumn<int>("os");
    QTest::newRow("windows") << int(zv_app::helpers::COperatingSystem::Windows);
    QTest::newRow("kylin") << int(zv_app::helpers::COperatingSystem::Kylin);
}

void TstSmallControls::notesBox()
{
    QFETCH(int, os);
    CUiEnvironment::setOsTypeOverride(os);
    CTipsWidget tips;
    QCOMPARE(tips.objectName(), QStringLiteral("CTipsWidget"));
    QCOMPARE(tips.width(), 256);
    const QString text = QStringLiteral("When this option is on, the camera stays off every time you join a meeting.");
    tips.setTipText(text, 1.25);
    // 256 x 1.25 = 320, and the font goes from 12 to 15 pixels in the same step.
    QCOMPARE(tips.width(), 320);
    QCOMPARE(tips.label()->styleSheet(), QStringLiteral("font-size: 15px; color: #313131;"));
    QVERIFY(tips.label()->wordWrap());
    const int oneLine = QFontMetrics(tips.label()->font()).height();
    QVERIFY(tips.height() > oneLine + 16); // wrapped onto several lines
    if (os == zv_app::helpers::COperatingSystem::Kylin) {
        // The 16 pixels taken off the label's width are not scaled: at 1.25 it is 304 wide.
        QCOMPARE(tips.label()->width(), 320 - 16);
    }
    // A negative scale counts as 1, so the width returns to 256 rather than staying at 320.
    tips.setTipText(QStringLiteral("x"), -3);
    QCOMPARE(tips.width(), 256);
    CUiEnvironment::setOsTypeOverride(-1);
}

void TstSmallControls::titleButtonLabel()
{
    CClickedTitlebuttonLabel label;
    QCOMPARE(label.loginType(), -1);
    // With the initial type -1 the label shows the same text as for type 1; only type 0 gives the
    // other text.
    label.retranslateText();
    QCOMPARE(label.titleLabel()->text(), QStringLiteral("Password"));
    label.setLoginType(0);
    QCOMPARE(label.titleLabel()->text(), QStringLiteral("Verification Code"));
    // A text the widget would never set itself shows whether the next call writes the label: if it
    // did, the marker would be gone.
    label.titleLabel()->setText(QStringLiteral("marker"));
    label.setLoginType(0); // unchanged type: the text is not set again
    QCOMPARE(label.titleLabel()->text(), QStringLiteral("marker"));
    label.setLoginType(1);
    QCOMPARE(label.titleLabel()->text(), QStringLiteral("Password"));

    label.setScale(1.5);
    // 16 x 1.5 = 24 for the icon and 14 x 1.5 = 21 for the font.
    QCOMPARE(label.iconLabel()->size(), QSize(24, 24));
    QVERIFY(label.titleLabel()->styleSheet().contains(QStringLiteral("font-size: 21px")));
    QVERIFY(label.titleLabel()->styleSheet().contains(QStringLiteral("#313131")));
    // Icon and title act as one hover area: entering the icon recolours the title as well, and
    // leaving the title restores it. sendEvent delivers at once, so the checks need no waiting.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(label.iconLabel(), &enter);
    QVERIFY(label.titleLabel()->styleSheet().contains(QStringLiteral("#4381ff")));
    QVERIFY(label.iconLabel()->styleSheet().contains(QStringLiteral("arrow-hover.svg")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label.titleLabel(), &leave);
    QVERIFY(label.titleLabel()->styleSheet().contains(QStringLiteral("#313131")));

    QSignalSpy clicked(&label, &CClickedTitlebuttonLabel::signal_clicked);
    // A press alone counts as the click, with no release sent, and either child label triggers the
    // signal.
    QTest::mousePress(label.iconLabel(), Qt::LeftButton);
    QTest::mousePress(label.titleLabel(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);

    // A layout that holds the switch gives it room for its whole text and the arrow, whichever text it shows (its
    // own text, empty, would leave it a letter wide).
    label.setScale(1.0);
    for (int type : {0, 1}) {
        label.setLoginType(type);
        const QLabel *title = label.titleLabel();
        const int text = title->sizeHint().width();
        QVERIFY2(label.sizeHint().width() >= text + label.iconLabel()->width(), qPrintable(title->text()));
        QVERIFY2(label.minimumSizeHint().width() >= title->minimumSizeHint().width(), qPrintable(title->text()));
    }
}

void TstSmallControls::comboElidesAndKeepsFullText()
{
    CComboBoxIgnoreScroll combo;
    combo.addItemWithData(QStringLiteral("ignored"), 1); // no list yet
    QCOMPARE(combo.count(), 0);
    combo.initListWidget();
    combo.setFixedWidth(120);
    // Qt holds back resize events of a hidden widget until it is shown. Showing the combo first
    // lets the later width changes take effect at once.
    combo.show();
    const QString full = QStringLiteral("A very long camera name that cannot fit at all");
    combo.addItemWithData(full, 7);
    combo.addItemWithData(QStringLiteral("Short"), 8);
    QListWidgetItem *item = combo.listWidget()->item(0);
    // The room for text is the width less 32 x scale and a fixed 16: 120 - 32 - 16 = 72 here, and
    // 200 - 64 - 16 = 120 at scale 2 below.
    QCOMPARE(combo.elideWidth(), 72);
    QCOMPARE(item->text(), combo.fontMetrics().elidedText(full, Qt::ElideRight, 72));
    QVERIFY(item->text().endsWith(QChar(0x2026)));
    // The item keeps the full text under UserRole + 1 and the caller's number under UserRole. The
    // displayed text may be cut, so it cannot serve as the source when the width grows again.
    QCOMPARE(item->data(Qt::UserRole + 1).toString(), full);
    QCOMPARE(item->data(Qt::UserRole).toInt(), 7);

    combo.setFixedWidth(800); // room again: the full text comes back
    QCOMPARE(item->text(), full);

    // Items are found by their number, not their row. No item carries 42, so nothing changes.
    combo.updateItemText(42, QStringLiteral("nobody"));
    QCOMPARE(combo.listWidget()->item(1)->text(), QStringLiteral("Short"));
    combo.updateItemText(8, QStringLiteral("Renamed"));
    QCOMPARE(combo.listWidget()->item(1)->text(), QStringLiteral("Renamed"));
    QCOMPARE(combo.listWidget()->item(1)->data(Qt::UserRole + 1).toString(), QStringLiteral("Renamed"));
    QCOMPARE(item->text(), full);

    combo.setScale(2.0);
    combo.setFixedWidth(200);
    QCOMPARE(combo.elideWidth(), 200 - 64 - 16);
    combo.clearItems();
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.listWidget()->count(), 0);
}

void TstSmallControls::comboCheckFollowsCurrentRow()
{
    CComboBoxIgnoreScroll combo;
    combo.initListWidget();
    combo.setFixedWidth(240);
    for (int i = 0; i < 3; ++i) {
        combo.addItemWithData(QStringLiteral("Item %1").arg(i), i);
    }
    // Gives null if the row has no widget of this type, so call it only for rows that were added.
    auto rowWidget = [&](int row) {
        return qobject_cast<CComboBoxIgnoreScrollItemWidget *>(
            combo.listWidget()->itemWidget(combo.listWidget()->item(row)));
    };
    combo.setCurrentItem(1);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(rowWidget(i)->isSelected(), i == 1);
        // isVisibleTo asks whether the icon would show if its row did. The combo is never shown
        // here, so isVisible would be false for every row.
        QCOMPARE(rowWidget(i)->checkIcon()->isVisibleTo(rowWidget(i)), i == 1);
    }
    combo.setCurrentIndex(2); // through currentIndexChanged
    QCOMPARE(combo.listWidget()->currentRow(), 2);
    QVERIFY(rowWidget(2)->isSelected());
    QVERIFY(!rowWidget(1)->isSelected());
    combo.setScale(1.5);
    QCOMPARE(rowWidget(2)->checkIcon()->size(), QSize(24, 24));
}

void TstSmallControls::comboWheelOnlyWithFocus()
{
    QScrollArea area;
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    // The spacing makes the page far taller than the 300 pixel area, so there is something to
    // scroll.
    layout->addSpacing(600);
    auto *combo = new CComboBoxIgnoreScroll(page);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    layout->addWidget(combo);
    layout->addSpacing(600);
    auto *other = new QLineEdit(page);
    layout->addWidget(other);
    area.setWidget(page);
    area.resize(300, 300);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.ensureWidgetVisible(combo);
    other->setFocus();
    // An angle delta of -120 is one wheel notch down, which moves a combo box one entry forward
    // when it takes the event.
    QWheelEvent wheel(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 0);
    // Ignored, so Qt hands the wheel on to the enclosing scroll area.
    QVERIFY(!wheel.isAccepted());

    combo->setFocus();
    // Focus depends on the window becoming active, which the window system may report later, so
    // this waits.
    QTRY_VERIFY(combo->hasFocus());
    // A fresh event is sent because the first one already carries its accepted state.
    QWheelEvent again(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &again);
    QCOMPARE(combo->currentIndex(), 1);
    // StrongFocus takes focus by Tab or click but not by wheel. With WheelFocus, scrolling over
    // the combo could give it the focus and so let the wheel change the entry.
    QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
}

// The label has two exclusive modes: a title in the child label with its own text empty, or plain
// text of its own with the child emptied and hidden. Setting one clears the other. The title font
// is 16 x scale, and scale 0 counts as 1.
void TstSmallControls::conferenceLabelModes()
{
    CConferenceLabel label;
    label.setTitleText(QStringLiteral("Weekly review"));
    QCOMPARE(label.titleLabel()->text(), QStringLiteral("Weekly review"));
    QVERIFY(label.titleLabel()->isVisibleTo(&label));
    QVERIFY(label.text().isEmpty());
    label.setPlainText(QStringLiteral("Plain"));
    QCOMPARE(label.text(), QStringLiteral("Plain"));
    QVERIFY(label.titleLabel()->text().isEmpty());
    QVERIFY(!label.titleLabel()->isVisibleTo(&label));
    label.setScale(1.5);
    QCOMPARE(label.titleLabel()->styleSheet(), QStringLiteral("color: #313131; font-size: 24px;"));
    label.setScale(0);
    QCOMPARE(label.titleLabel()->styleSheet(), QStringLiteral("color: #313131; font-size: 16px;"));
}

void TstSmallControls::passwordEditReportsMouse()
{
    CLineEditPassword edit;
    QVERIFY(edit.testAttribute(Qt::WA_MouseTracking));
    QSignalSpy entered(&edit, &CLineEditPassword::signal_mouseenter);
    QSignalSpy left(&edit, &CLineEditPassword::signal_mouseleave);
    // Enter and leave are sent directly, so the result does not depend on where the real pointer
    // is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&edit, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&edit, &leave);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

// Creates a full QApplication, which widgets require.
QTEST_MAIN(TstSmallControls)
#include "tst_smallcontrols.moc"
