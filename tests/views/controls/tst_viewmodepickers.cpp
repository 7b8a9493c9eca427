// The layout picker: which modes it offers, their icons, the selected tile, what a click emits, and its size.

#include "views/controls/cselectviewmodewidget.h"
#include "views/controls/cwidgetviewmodes.h"
#include "views/controls/cwidgetviewmodesub.h"

#include <QPushButton>
#include <QtTest>

using namespace zv_app::views;

// Checks the picker through what it exposes: modesFor() gives the list of modes for a current one,
// setViewModes() turns that list into tiles, and a left click comes back as
// signal_ChangeLayoutMode. A slot ending in _data feeds the slot of the same name without it, once
// per row. QTest stores row values by metatype, which is why QVector<int> is declared here for the
// modes column.
Q_DECLARE_METATYPE(QVector<int>)

class TstViewModePickers : public QObject
{
    Q_OBJECT

private slots:
    void modesOffered_data();
    void modesOffered();
    void iconNames_data();
    void iconNames();
    void currentModeStartsSelected();
    void unknownCurrentModeSelectsNothingUntilClicked();
    void clickingTheSelectedTileEmitsAgain();
    void panelSize_data();
    void panelSize();
    void ownersScaleSurvivesTheShow();
    void eachTileHasAChoiceButton_data();
    void eachTileHasAChoiceButton();

private:
    // The modes a panel emits, in order.
    const QList<int> &record(CSelectViewModeWidget *panel)
    {
        // The list belongs to the test object, which lives through all test functions, so choices
        // left by an earlier test have to go first.
        m_chosen.clear();
        // Call this once per panel: a second connection to the same panel would log one click
        // twice. Qt drops the connection when the panel is destroyed.
        connect(panel, &CSelectViewModeWidget::signal_ChangeLayoutMode, this,
                [this](enums::LayoutModeType mode) { m_chosen << int(mode); });
        // Returned by reference, so the caller's list grows as clicks arrive.
        return m_chosen;
    }
    QList<int> m_chosen;
};

void TstViewModePickers::modesOffered_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<QVector<int>>("modes");
    // The order is compared too: a current mode of 4 must give 3, 11, 4, 10 and not the numeric
    // order.
    for (int mode : {3, 4, 10, 11})
        QTest::addRow("content %d", mode) << mode << QVector<int>{3, 11, 4, 10};
    for (int mode : {5, 6, 12})
        QTest::addRow("whiteboard %d", mode) << mode << QVector<int>{5, 12, 6};
    // 7, 8 and 9 are not in the list they lead to, and -1 and 13 lie just outside the 0 to 12 of
    // the other rows; they fall back to the people list.
    for (int mode : {0, 1, 2, 7, 8, 9, -1, 13})
        QTest::addRow("people %d", mode) << mode << QVector<int>{1, 0, 2};
}

void TstViewModePickers::modesOffered()
{
    QFETCH(int, current);
    QFETCH(QVector<int>, modes);
    QCOMPARE(CSelectViewModeWidget::modesFor(current), modes);
}

void TstViewModePickers::iconNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("icon");
    // Some modes share a picture, such as 3 and 5 or 11 and 12. The unlisted 42 expects the
    // gallery picture of mode 0, so an unknown mode still shows something. The names are parts of
    // resource paths and must match them letter for letter.
    const QList<QPair<int, QString>> table = {{0, "layout_gallery"},     {1, "layout_traditional_speaker"},
                                              {2, "layout_new_speaker"}, {3, "layout_perferred"},
                                              {5, "layout_perferred"},   {4, "layout_only"},
                                              {6, "layout_only"},        {10, "layout_balance"},
                                              {11, "layout_selected"},   {12, "layout_selected"},
                                              {7, "layout_gallery"},     {8, "layout_gallery"},
                                              {9, "layout_gallery"},     {42, "layout_gallery"}};
    for (const auto &row : table)
        QTest::addRow("mode %d", row.first) << row.first << row.second;
}

void TstViewModePickers::iconNames()
{
    QFETCH(int, mode);
    QFETCH(QString, icon);
    CWidgetViewModeSub tile;
    // The mode goes in first, because setModeIcon() takes no argument and works from what the tile
    // holds.
    tile.setMode(mode);
    tile.setModeIcon();
    QVERIFY(tile.iconWidget()->styleSheet().contains(QStringLiteral("layout-operationbar/%1.svg").arg(icon)));
    // The icon exists in the resources, so the tile never shows an empty square.
    CSelectViewModeWidget panel; // registers the resources
    QVERIFY(QFile::exists(QStringLiteral(":/resources/images/layout-operationbar/%1.svg").arg(icon)));
}

void TstViewModePickers::currentModeStartsSelected()
{
    auto *panel = new CSelectViewModeWidget;
    // modesFor(11) is {3, 11, 4, 10}, so mode 11 sits at index 1 and that tile has to start
    // selected.
    panel->setViewModes(CSelectViewModeWidget::modesFor(11), 11);
    const QVector<CWidgetViewModeSub *> tiles = panel->viewModes()->tiles();
    QCOMPARE(tiles.size(), 4);
    QCOMPARE(panel->viewModes()->selectedTile(), tiles[1]);
    // Comparing the flags as one list catches a second selected tile as well as a missing one.
    QList<bool> selected;
    for (CWidgetViewModeSub *tile : tiles)
        selected << tile->isSelected();
    QCOMPARE(selected, QList<bool>({false, true, false, false}));
    // At scale 1.0 a tile is 116 wide with a gap of 16 after it, so the fourth one starts at x =
    // 396.
    QCOMPARE(tiles[3]->pos(), QPoint(3 * 132, 0));

    const QList<int> &chosen = record(panel);
    panel->show();
    QTest::mouseClick(tiles[3], Qt::LeftButton);
    // Index 3 holds mode 10, so this also ties BALANCE_MODE to the number in the tables.
    QCOMPARE(chosen, QList<int>{enums::BALANCE_MODE});
    QVERIFY(tiles[3]->isSelected() && !tiles[1]->isSelected());
    delete panel;
}

void TstViewModePickers::unknownCurrentModeSelectsNothingUntilClicked()
{
    CSelectViewModeWidget panel;
    // Mode 9 gets the people list {1, 0, 2} but is not in it, so no tile matches.
    panel.setViewModes(CSelectViewModeWidget::modesFor(9), 9);
    QVERIFY(!panel.viewModes()->selectedTile());
    for (CWidgetViewModeSub *tile : panel.viewModes()->tiles())
        QVERIFY(!tile->isSelected());
    const QList<int> &chosen = record(&panel);
    panel.show();
    QTest::mouseClick(panel.viewModes()->tiles()[2], Qt::LeftButton);
    QCOMPARE(chosen, QList<int>{enums::NEW_SPEAKER_MODE});
    // A right press is not a choice.
    QTest::mouseClick(panel.viewModes()->tiles()[0], Qt::RightButton);
    QCOMPARE(chosen, QList<int>{enums::NEW_SPEAKER_MODE});
}

void TstViewModePickers::clickingTheSelectedTileEmitsAgain()
{
    CSelectViewModeWidget panel;
    // Mode 12 is at index 1 of {5, 12, 6}, so the tile clicked below is selected before the first
    // click.
    panel.setViewModes(CSelectViewModeWidget::modesFor(5), 12);
    panel.show();
    const QList<int> &chosen = record(&panel);
    QTest::mouseClick(panel.viewModes()->tiles()[1], Qt::LeftButton);
    QTest::mouseClick(panel.viewModes()->tiles()[1], Qt::LeftButton);
    // Repeats are not filtered, so a receiver of the signal must cope with a mode that is already
    // in use.
    QCOMPARE(chosen, QList<int>({enums::REMOTE_SELECT_WHITEBOARD_MODE, enums::REMOTE_SELECT_WHITEBOARD_MODE}));
    // Filling anew forgets the old tiles and their selection.
    panel.setViewModes(CSelectViewModeWidget::modesFor(1), 4);
    // A count of 3, not 6, shows the old tiles are gone. Mode 4 is not in the people list, so
    // nothing is selected either.
    QCOMPARE(panel.viewModes()->count(), 3);
    QVERIFY(!panel.viewModes()->selectedTile());
}

void TstViewModePickers::panelSize_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("tile");
    // Three tiles and two gaps take 3 * 116 + 2 * 16 = 380, and 32 more around them makes 412.
    // Four tiles give 512 + 32 = 544. The scaled rows multiply the whole, so 412 * 1.5 = 618.
    QTest::newRow("three at 1.0") << 1 << 1.0 << QSize(412, 106) << QSize(116, 72);
    QTest::newRow("three at 1.5") << 1 << 1.5 << QSize(618, 159) << QSize(174, 108);
    QTest::newRow("four at 1.0") << 3 << 1.0 << QSize(544, 106) << QSize(116, 72);
    QTest::newRow("four at 2.0") << 3 << 2.0 << QSize(1088, 212) << QSize(232, 144);
}

void TstViewModePickers::panelSize()
{
    QFETCH(int, current);
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(QSize, tile);
    CSelectViewModeWidget panel;
    panel.setViewModes(CSelectViewModeWidget::modesFor(current), current);
    // The scale comes after the filling, so setScale() has to resize tiles that already exist.
    panel.setScale(scale);
    QCOMPARE(panel.size(), size);
    QCOMPARE(panel.viewModes()->tiles()[1]->size(), tile);
    // At 1.5 the second tile starts at 198 and its icon measures 150 by 84.
    QCOMPARE(panel.viewModes()->tiles()[1]->pos(), QPoint(int(132 * scale), 0));
    QCOMPARE(panel.viewModes()->tiles()[1]->iconWidget()->size(), QSize(int(100 * scale), int(56 * scale)));
}

void TstViewModePickers::ownersScaleSurvivesTheShow()
{
    // Shown on a 96-dpi screen, the panel keeps the scale its owner gave, and asks for that size when laid out.
    CSelectViewModeWidget panel;
    // With this attribute show() runs its usual steps without putting the panel on the display.
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.setViewModes(CSelectViewModeWidget::modesFor(1), 1);
    panel.setScale(1.5);
    panel.show();
    // The move is one more occasion at which a scale taken from the screen could replace the
    // owner's.
    panel.move(panel.pos() + QPoint(5, 5));
    QCOMPARE(panel.size(), QSize(618, 159));
    QCOMPARE(panel.sizeHint(), QSize(618, 159));
    QCOMPARE(panel.viewModes()->tiles()[0]->size(), QSize(174, 108));
}

void TstViewModePickers::eachTileHasAChoiceButton_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("pressed");
    // The pressed mode must be in the list for the current one, or the lookup by name below finds
    // no button.
    QTest::newRow("people, the current one") << 0 << 0;
    QTest::newRow("people, another") << 0 << 2;
    QTest::newRow("content") << 3 << 10;
    QTest::newRow("whiteboard") << 5 << 12;
}

void TstViewModePickers::eachTileHasAChoiceButton()
{
    QFETCH(int, current);
    QFETCH(int, pressed);
    CSelectViewModeWidget panel;
    panel.setViewModes(CSelectViewModeWidget::modesFor(current), current);
    const QList<int> &chosen = record(&panel);
    // One per tile, in tile order, named by the mode; the mouse goes to the tile itself.
    const QList<QPushButton *> buttons = panel.findChildren<QPushButton *>();
    const QVector<int> modes = CSelectViewModeWidget::modesFor(current);
    QCOMPARE(buttons.size(), modes.size());
    // findChildren() follows child order, so buttons[i] matches modes[i] as long as the tiles are
    // created in mode order.
    for (int i = 0; i < modes.size(); ++i) {
        QCOMPARE(buttons[i]->objectName(), QStringLiteral("mode_%1").arg(modes[i]));
        QVERIFY(buttons[i]->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!buttons[i]->accessibleName().isEmpty());
    }
    QPushButton *button = panel.findChild<QPushButton *>(QStringLiteral("mode_%1").arg(pressed));
    QVERIFY(button);
    // click() acts on the button directly, so being transparent to the mouse does not stop it. The
    // outcome must equal a click on the tile: one emitted mode and that tile selected.
    button->click();
    QCOMPARE(chosen, QList<int>{pressed});
    QCOMPARE(panel.viewModes()->selectedTile()->mode(), pressed);
}

QTEST_MAIN(TstViewModePickers)
#include "tst_viewmodepickers.moc"
