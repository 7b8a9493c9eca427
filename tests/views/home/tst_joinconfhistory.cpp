// The recent-numbers box: its rows show title and number, elide long titles, scale their text, offer removal
// only under the pointer, and a removal forgets the number in the stored history.
#include "helpers/cuserconfigutils.h"
#include "views/home/cjoinconfcombo.h"
#include "views/home/cjoinconflistitemwidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using zv_app::helpers::CUserConfigUtils;
using IdList = QList<QPair<QString, QString>>;

// Drives a CJoinConfCombo the way its owner would and reads the resulting row widgets back through
// row(). Each test builds its own box and calls initListView() before adding entries, so no rows
// carry over between tests. The stored history is different: it sits behind the CUserConfigUtils
// singleton that initTestCase() creates, and the removal test overwrites it. Qt Test runs each
// _data() slot first and then calls the slot of the same name once per row it added.
class TstJoinConfHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowShowsTitleOrUnknown_data();
    void rowShowsTitleOrUnknown();
    void rowTextFollowsTheScale_data();
    void rowTextFollowsTheScale();
    void removeButtonOnlyUnderThePointer();
    void removingARowForgetsEveryEntryOfItsNumber();
    void pickingARowFillsOnlyTheNumber();

private:
    // Gives null when the index is out of range or the item carries another kind of widget. The
    // list owns the widget, so fetch it again after a removal instead of keeping the pointer.
    static CJoinConfListItemWidget *row(CJoinConfCombo &combo, int i)
    {
        QListWidget *list = combo.listWidget();
        return qobject_cast<CJoinConfListItemWidget *>(list->itemWidget(list->item(i)));
    }
};

void TstJoinConfHistory::initTestCase()
{
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
    // A failure here makes Qt Test skip all the test slots, so none of them runs without the
    // singleton.
    QVERIFY(CUserConfigUtils::instance());
}

void TstJoinConfHistory::rowShowsTitleOrUnknown_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("elided");
    QTest::newRow("title") << "Weekly review" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank") << "   " << false;
    // Has to stay wider than the row's text limit in whatever font the test runs with, or the
    // elided branch fails.
    QTest::newRow("long") << QString("Quarterly planning and budget review with every regional office") << true;
}

void TstJoinConfHistory::rowShowsTitleOrUnknown()
{
    QFETCH(QString, title);
    QFETCH(bool, elided);
    CJoinConfCombo combo;
    combo.initListView();
    combo.addHistoryItem({"9001001", title});
    CJoinConfListItemWidget *r = row(combo, 0);
    QVERIFY(r);
    QCOMPARE(r->numberLabel()->text(), QStringLiteral("9001001"));
    const QString shown = r->titleLabel()->text();
    // Trimming sends both the empty title and the three-space one down this branch, where the
    // elided column plays no part.
    if (title.trimmed().isEmpty()) {
        QCOMPARE(shown, QStringLiteral("Unknown"));
    } else if (elided) {
        QVERIFY(shown != title && shown.endsWith(QChar(0x2026)));
        QCOMPARE(r->titleLabel()->toolTip(), title);
        // Measured with the label's own font, so the limit holds for the text as drawn, ellipsis
        // included.
        QVERIFY(r->titleLabel()->fontMetrics().horizontalAdvance(shown) <= 180);
    } else {
        QCOMPARE(shown, title);
        QVERIFY(r->titleLabel()->toolTip().isEmpty());
    }
}

void TstJoinConfHistory::rowTextFollowsTheScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("fontSize");
    QTest::addColumn<int>("titleWidth");
    QTest::addColumn<int>("buttonSide");
    QTest::newRow("1.0") << 1.0 << "14px" << 200 << 16;
    // Each value is the 1.0 row times the scale: 14 * 1.25 = 17.5, 200 * 1.25 = 250, 16 * 1.25 =
    // 20. The font size keeps its fraction.
    QTest::newRow("1.25") << 1.25 << "17.5px" << 250 << 20;
    QTest::newRow("1.5") << 1.5 << "21px" << 300 << 24;
    // Not yet known: the row draws at 1.0.
    QTest::newRow("unset") << 0.0 << "14px" << 200 << 16;
}

void TstJoinConfHistory::rowTextFollowsTheScale()
{
    QFETCH(double, scale);
    QFETCH(QString, fontSize);
    QFETCH(int, titleWidth);
    QFETCH(int, buttonSide);
    CJoinConfCombo combo;
    combo.initListView();
    // Added before the scale arrives, so onScreenChanged() has to restyle a row that already
    // exists.
    combo.addHistoryItem({"123", "T"});
    // 0.0 only marks the unset case and is never passed to the box.
    if (scale > 0)
        combo.onScreenChanged(scale);
    CJoinConfListItemWidget *r = row(combo, 0);
    QVERIFY(r->numberLabel()->styleSheet().contains("font-size: " + fontSize + ";"));
    QCOMPARE(r->titleLabel()->width(), titleWidth);
    QCOMPARE(r->removeButton()->size(), QSize(buttonSide, buttonSide));
    // Rows added later take the box's scale too.
    combo.addHistoryItem({"456", ""});
    QCOMPARE(row(combo, 1)->titleLabel()->width(), titleWidth);
}

void TstJoinConfHistory::removeButtonOnlyUnderThePointer()
{
    CJoinConfCombo combo;
    combo.initListView();
    combo.addHistoryItem({"1", ""});
    combo.addHistoryItem({"2", ""});
    combo.show();
    CJoinConfListItemWidget *first = row(combo, 0);
    CJoinConfListItemWidget *second = row(combo, 1);
    // isHidden() reports the button's own hidden flag. The popup list is never opened here, so
    // isVisible() would be false in every state.
    QVERIFY(first->removeButton()->isHidden());
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers before it returns, so the next check needs no event loop and no real
    // pointer.
    QCoreApplication::sendEvent(first, &enter);
    QVERIFY(!first->removeButton()->isHidden());
    QVERIFY(second->removeButton()->isHidden());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(first, &leave);
    QVERIFY(first->removeButton()->isHidden());
}

void TstJoinConfHistory::removingARowForgetsEveryEntryOfItsNumber()
{
    CUserConfigUtils *config = CUserConfigUtils::instance();
    // Five entries first, so that the fifth, "5", lands under index 4; the shorter list stored
    // next leaves that key alone, and the last check reads it.
    config->setConferenceIds({{"1", "a"}, {"2", "b"}, {"3", "c"}, {"4", "d"}, {"5", "e"}});
    // A hand-edited file may hold a number twice; removal forgets both.
    config->setConferenceIds({{"2", "b"}, {"7", ""}, {"2", "again"}});
    CJoinConfCombo combo;
    combo.initListView();
    for (const auto &entry : config->getConferenceIds())
        combo.addHistoryItem(entry);
    QCOMPARE(combo.listWidget()->count(), 3);
    // The box loses just the clicked row, going from 3 to 2 with "7" now first, while the store
    // drops both "2" entries. The checks follow at once, so both changes must be complete when
    // click() returns.
    row(combo, 0)->removeButton()->click();
    QCOMPARE(combo.listWidget()->count(), 2);
    QCOMPARE(combo.listWidget()->item(0)->text(), QStringLiteral("7"));
    QCOMPARE(config->getConferenceIds(), IdList({{"7", ""}}));
    // The count shrank; keys of older, longer lists stay in the file but are never read.
    QSettings file(config->configFilePath(), QSettings::IniFormat);
    QCOMPARE(file.value("ConferenceIdsSetting/ConfIdsCount").toInt(), 1);
    QCOMPARE(file.value("ConferenceIdsSetting/ConfIds_4").toString(), QStringLiteral("5"));
}

void TstJoinConfHistory::pickingARowFillsOnlyTheNumber()
{
    CJoinConfCombo combo;
    // lineEdit() is null on a box that is not editable, and the check below dereferences it.
    combo.setEditable(true);
    combo.initListView();
    combo.addHistoryItem({"9001001", "Weekly review"});
    combo.addHistoryItem({"9001002", ""});
    // Clearing the text first proves that selecting index 0 filled it in, rather than something
    // left from adding the rows.
    combo.setCurrentText(QString());
    combo.setCurrentIndex(0);
    QCOMPARE(combo.lineEdit()->text(), QStringLiteral("9001001"));
    combo.setCurrentIndex(1);
    QCOMPARE(combo.currentText(), QStringLiteral("9001002"));
}

QTEST_MAIN(TstJoinConfHistory)
#include "tst_joinconfhistory.moc"
