// Controls the login window shares with other windows, at larger scales: the meeting title keeps room for its
// descenders, and the combo box's popup text grows with its rows.
#include "custom_controls/ccomboboxignorescroll.h"
#include "custom_controls/cconferencelabel.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest>

// Sets a scale on each control and compares font pixel sizes and widget heights read back from it,
// with no screenshots. The title test takes its scale from a data table, one run per row, while
// the popup test loops over its scales itself, so a failed check there skips the scales after it.
class TstScaledControls : public QObject
{
    Q_OBJECT
private slots:
    void conferenceTitleKeepsItsLineHeight_data();
    void conferenceTitleKeepsItsLineHeight();
    void comboPopupTextFollowsTheScale();
};

void TstScaledControls::conferenceTitleKeepsItsLineHeight_data()
{
    // The column's name and type must match the QFETCH in the test.
    QTest::addColumn<double>("scale");
    QTest::newRow("1.0") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2.0") << 2.0;
}

void TstScaledControls::conferenceTitleKeepsItsLineHeight()
{
    QFETCH(double, scale);
    CConferenceLabel label;
    label.setScale(scale);
    label.setTitleText(QStringLiteral("Weekly design review"));
    label.show();
    // Lets pending layout work run before the heights are read.
    QApplication::processEvents();
    // Found by object name, so renaming the label in the control fails the next check.
    auto *title = label.findChild<QLabel *>(QStringLiteral("m_labelTitle"));
    QVERIFY(title);
    QFont font = title->font();
    QCOMPARE(font.pixelSize(), int(16 * scale));
    // Font height is ascent plus descent, so a label this tall has room for both.
    const int lineHeight = QFontMetrics(font).height();
    QVERIFY2(title->height() >= lineHeight, qPrintable(QString::number(title->height())));
    QVERIFY(label.height() >= lineHeight);
}

void TstScaledControls::comboPopupTextFollowsTheScale()
{
    for (const double scale : {1.0, 1.5, 2.0}) {
        CComboBoxIgnoreScroll combo;
        combo.initListWidget();
        combo.addItemWithData(QStringLiteral("Integrated Camera"), 1);
        combo.setScale(scale);
        // The popup is never opened here, so the view is polished by hand to have its style's font
        // applied before the read.
        combo.view()->ensurePolished();
        // 14, 21 and 28 px for the three scales.
        QCOMPARE(combo.view()->font().pixelSize(), int(14 * scale));
    }
}

QTEST_MAIN(TstScaledControls)
#include "tst_scaledcontrols.moc"
