/*
 * Drives small custom widgets directly, without the application around them: labels, a check box,
 * an image tile, the home menu, a waiting button and its spinner. Events are mostly synthesised
 * and the results read back from style sheets, geometry, signal counts or rendered pixels. The
 * menu tests go through the view to its model, or hand a model index straight to the delegate. Two
 * pieces of state are static and outlive a single widget, the theme colour override and the
 * spinner angle, so the tests that depend on them set them first.
 */
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cclickedmenulabel.h"
#include "custom_controls/chomemenuitemdelegate.h"
#include "custom_controls/chomemenulistmodel.h"
#include "custom_controls/chomemenulistview.h"
#include "custom_controls/chovercheckbox.h"
#include "custom_controls/cimageshowwidget.h"
#include "custom_controls/cwaitingbutton.h"
#include "custom_controls/cwaitingimg.h"
#include "views/base/cuienvironment.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app::custom_controls;
using zv_app::views::CUiEnvironment;

class TstLabelsMenuWaiting : public QObject
{
    Q_OBJECT
private slots:
    // Registers the resource collection named base by hand, which Qt requires when resources are
    // linked in from a static library.
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void clickedLabelAnyButtonAndBadge();
    void menuLabelHoverAndScale();
    void hoverCheckBox_data();
    void hoverCheckBox();
    void imageTile();
    void imageTileDeleteButton();

    void menuModelRolesAndNotifications();
    void menuInsertRules();
    void menuUpdates();
    void menuPaintsIconsForState();

    void waitingButtonBlocksClicksAndHidesText();
    void spinnersShareTheAngleAndDrawARing();
};

void TstLabelsMenuWaiting::clickedLabelAnyButtonAndBadge()
{
    CClickedLabel label;
    QSignalSpy clicked(&label, &CClickedLabel::clicked);
    QTest::mouseClick(&label, Qt::RightButton);
    QTest::mouseClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
    label.setRegisterStatus(true); // no badge yet: nothing happens
    QVERIFY(!label.statusIcon());
    label.initStatusIcon();
    label.resize(100, 60);
    label.show();
    // The badge stays hidden until a status arrives after initStatusIcon(); the status set before
    // it existed is not replayed.
    QVERIFY(!label.statusIcon()->isVisible());
    label.setRegisterStatus(false);
    QVERIFY(label.statusIcon()->isVisible());
    QVERIFY(label.statusIcon()->styleSheet().contains(QStringLiteral("icon_register_failure.svg")));
    label.setRegisterStatus(true);
    QVERIFY(label.statusIcon()->styleSheet().contains(QStringLiteral("icon_register_success.svg")));
    QCOMPARE(label.statusIcon()->size(), QSize(20, 20));
    // The badge sits in the bottom right corner.
    QCOMPARE(label.statusIcon()->geometry().bottomRight(), QPoint(99, 59));
}

void TstLabelsMenuWaiting::menuLabelHoverAndScale()
{
    CClickedMenuLabel menu;
    menu.setText(QStringLiteral("Settings"));
    QVERIFY(menu.testAttribute(Qt::WA_StyledBackground));
    QVERIFY(menu.imageLabel()->styleSheet().isEmpty()); // no arrow before a scale
    menu.setScale(1.5);
    QCOMPARE(menu.imageLabel()->size(), QSize(24, 24));
    QVERIFY(menu.imageLabel()->styleSheet().contains(QStringLiteral("arrow.svg")));
    // The size must survive hovering: 21 px is 14 times 1.5, and the enter and leave checks below
    // expect the same size with only the colour changed.
    QCOMPARE(menu.textLabel()->styleSheet(), QStringLiteral("color: #313131; font-size: 21px;"));
    QEvent enter(QEvent::Enter);
    // Sending the event directly makes the hover state independent of where the real mouse pointer
    // is.
    QApplication::sendEvent(&menu, &enter);
    QCOMPARE(menu.textLabel()->styleSheet(), QStringLiteral("color: #4381ff; font-size: 21px;"));
    QCOMPARE(menu.styleSheet(), QStringLiteral("background-color: #fffbe6;"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&menu, &leave);
    QCOMPARE(menu.textLabel()->styleSheet(), QStringLiteral("color: #313131; font-size: 21px;"));
    QCOMPARE(menu.styleSheet(), QStringLiteral("background-color: #ffffff;"));
    QSignalSpy clicked(&menu, &CClickedMenuLabel::signal_clicked);
    // The menu label reacts to the right button too, unlike the image tile, which ignores it.
    QTest::mouseClick(&menu, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
}

// Font and indicator sizes are 12 and 16 times the scale, so 1.25 gives 15 and 20. The row with
// scale 0 expects the sizes of 1.0, so a scale that was never set cannot shrink the box to
// nothing.
void TstLabelsMenuWaiting::hoverCheckBox_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("indicator");
    QTest::newRow("1.0") << 1.0 << "12px"
                         << "16px";
    QTest::newRow("1.25") << 1.25 << "15px"
                          << "20px";
    QTest::newRow("1.5") << 1.5 << "18px"
                         << "24px";
    QTest::newRow("2.0") << 2.0 << "24px"
                         << "32px";
    QTest::newRow("0") << 0.0 << "12px"
                       << "16px";
}

void TstLabelsMenuWaiting::hoverCheckBox()
{
    QFETCH(double, scale);
    QFETCH(QString, font);
    QFETCH(QString, indicator);
    CHoverCheckBox box;
    QVERIFY(box.styleSheet().isEmpty());
    box.setScale(scale);
    const QString normal = box.styleSheet();
    QVERIFY(normal.contains(QStringLiteral("font-size: %1").arg(font)));
    QVERIFY(normal.contains(QStringLiteral("width: %1; height: %1").arg(indicator)));
    QVERIFY(normal.contains(QStringLiteral("color: #313131")));
    QVERIFY(normal.contains(QStringLiteral(":/resources/images/checkbox_unchecked.svg")));
    QVERIFY(normal.contains(QStringLiteral(":/resources/images/checkbox_checked.svg")));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&box, &enter);
    // Comparing the whole sheet, not just the colour, shows that hovering swaps the text colour
    // and keeps sizes and indicator images. The leave event must then restore the sheet exactly.
    QCOMPARE(box.styleSheet(), QString(normal).replace(QStringLiteral("#313131"), QStringLiteral("#4381ff")));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    QCOMPARE(box.styleSheet(), normal);
}

// The path selects one of three looks: empty shows the text "None" on a grey background, the word
// "blur" shows a shipped picture with a label, and a file path shows that picture as a pixmap. The
// font is 12 px times the scale, so 18 px here.
void TstLabelsMenuWaiting::imageTile()
{
    CImageShowWidget tile(1.5);
    QCOMPARE(tile.objectName(), QStringLiteral("CImageShowWidget"));
    tile.setImagePath(QString());
    QCOMPARE(tile.imageLabel()->text(), QStringLiteral("None"));
    QVERIFY(tile.imageLabel()->styleSheet().contains(QStringLiteral("rgba(145, 145, 145, 1)")));
    QVERIFY(tile.imageLabel()->styleSheet().contains(QStringLiteral("font: 18px")));
    tile.setImagePath(QStringLiteral("blur"));
    QCOMPARE(tile.imageLabel()->text(), QStringLiteral("Blur"));
    QVERIFY(tile.imageLabel()->styleSheet().contains(QStringLiteral("/resources/images/virtual-bg/blur.jpg")));
    QCOMPARE(tile.getImagePath(), QStringLiteral("blur"));
    // The picture ships beside the program, dark enough for the tile's white label: without it the label is white
    // on the white tile.
    const QImage blur(qEnvironmentVariable("QV_BIN_DIR") + QStringLiteral("/resources/images/virtual-bg/blur.jpg"));
    // Besides proving that the file loads, this guards the division below, because a null image
    // has zero width and height.
    QVERIFY(!blur.isNull());
    qint64 lightness = 0;
    for (int y = 0; y < blur.height(); ++y) {
        for (int x = 0; x < blur.width(); ++x)
            lightness += qGray(blur.pixel(x, y));
    }
    // Mean grey value over the whole picture, where 0 is black and 255 is white. The sum is 64
    // bits wide because a large picture can exceed an int.
    QVERIFY(lightness / (blur.width() * blur.height()) < 160);

    QTemporaryDir dir;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("bg.png"));
    QVERIFY(picture.save(path));
    const QString styleBefore = tile.imageLabel()->styleSheet();
    tile.setImagePath(path);
    QVERIFY(!tile.imageLabel()->pixmap(Qt::ReturnByValue).isNull());
    // The stored pixmap must already have the label's size, whatever the size of the source file,
    // here 40 by 40.
    QCOMPARE(tile.imageLabel()->pixmap(Qt::ReturnByValue).size(), tile.imageLabel()->size());
    QVERIFY(tile.imageLabel()->hasScaledContents());
    QCOMPARE(tile.imageLabel()->styleSheet(), styleBefore); // a picture leaves the style alone

    // A click selects; painting then draws the blue frame.
    tile.resize(80, 48);
    tile.show();
    QSignalSpy clicked(&tile, &CImageShowWidget::signalClicked);
    // The click goes to the inner label, yet the tile must emit the signal and become selected, so
    // the label has to pass its clicks on.
    QTest::mouseClick(tile.imageLabel(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(tile.isSelected());
    QTest::mouseClick(tile.imageLabel(), Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    tile.setSelected(false);
    QVERIFY(!tile.isSelected());
}

void TstLabelsMenuWaiting::imageTileDeleteButton()
{
    CImageShowWidget tile(2.0);
    tile.resize(160, 96);
    tile.show();
    // The delete button does not exist until the tile is first made deletable; callers of
    // deleteButton() must expect null before that.
    QVERIFY(!tile.deleteButton());
    tile.setDeletable(true);
    QPushButton *del = tile.deleteButton();
    QVERIFY(del);
    QCOMPARE(del->objectName(), QStringLiteral("btnClose"));
    QCOMPARE(del->size(), QSize(32, 32));
    // The button sits one pixel in from the top and right edges: 160 - 32 - 1 = 127. Its 32 px are
    // 16 times the scale of 2.0.
    QCOMPARE(del->pos(), QPoint(160 - 32 - 1, 1));
    QVERIFY(!del->isVisible());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&tile, &enter);
    QVERIFY(del->isVisible());
    QVERIFY(tile.isHovered());
    QSignalSpy deleted(&tile, &CImageShowWidget::signalDeleteBtnClicked);
    QSignalSpy clicked(&tile, &CImageShowWidget::signalClicked);
    del->click();
    QCOMPARE(deleted.count(), 1);
    // Deleting must not also count as choosing the tile, so the button's click may not reach the
    // tile's own click handling.
    QCOMPARE(clicked.count(), 0);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &leave);
    QVERIFY(!del->isVisible());
    // Turning the option off keeps the button object, so the pointer stays usable, but entering
    // the tile no longer shows it.
    tile.setDeletable(false);
    QApplication::sendEvent(&tile, &enter);
    QVERIFY(!del->isVisible());
    tile.setScale(1.0);
    QCOMPARE(del->size(), QSize(32, 32)); // not deletable any more: left alone
}

// Fixes the role numbers the model answers to: UserRole + 1 is the text, followed by the normal,
// selected and hover icons. Other roles and rows out of range give an invalid QVariant. Null
// entries add no row and send no notification, hence two insertions for four calls.
void TstLabelsMenuWaiting::menuModelRolesAndNotifications()
{
    CHomeMenuListView view;
    CHomeMenuListModel *model = view.menuModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    CHomeMenuItemInfo a{1, QStringLiteral("n1"), QStringLiteral("s1"), QStringLiteral("h1"), QStringLiteral("Home")};
    CHomeMenuItemInfo b{2, QStringLiteral("n2"), QStringLiteral("s2"), QStringLiteral("h2"),
                        QStringLiteral("Meetings")};
    view.appendItem(&a);
    view.prependItem(&b);
    view.appendItem(nullptr);
    view.prependItem(nullptr);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(inserted.count(), 2);
    const QModelIndex first = model->index(0, 0);
    QCOMPARE(first.data(Qt::UserRole + 1).toString(), QStringLiteral("Meetings"));
    QCOMPARE(first.data(Qt::UserRole + 2).toString(), QStringLiteral("n2"));
    QCOMPARE(first.data(Qt::UserRole + 3).toString(), QStringLiteral("s2"));
    QCOMPARE(first.data(Qt::UserRole + 4).toString(), QStringLiteral("h2"));
    QVERIFY(!first.data(Qt::UserRole + 5).isValid());
    QVERIFY(!first.data(Qt::DisplayRole).isValid());
    QVERIFY(!model->data(model->index(5, 0), Qt::UserRole + 1).isValid());
    // The argument is an entry id, not a row number, which is why 99 below removes nothing and
    // sends no signal.
    view.removeItem(1);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(a.text, QStringLiteral("Home")); // the entry itself stays alive
    view.removeItem(99);
    QCOMPARE(removed.count(), 1);
}

// Inserting after an id refuses an entry whose id is already listed, whereas appendItem() accepts
// duplicates, as the second list shows. Lookup and removal both take the first match.
void TstLabelsMenuWaiting::menuInsertRules()
{
    CHomeMenuListView view;
    CHomeMenuItemInfo a{1, {}, {}, {}, QStringLiteral("A")};
    CHomeMenuItemInfo b{2, {}, {}, {}, QStringLiteral("B")};
    CHomeMenuItemInfo c{3, {}, {}, {}, QStringLiteral("C")};
    CHomeMenuItemInfo d{4, {}, {}, {}, QStringLiteral("D")};
    CHomeMenuItemInfo dup{2, {}, {}, {}, QStringLiteral("dup")};
    view.appendItem(&a);
    view.appendItem(&b);
    view.insertItemAfter(&c, 1);   // A C B
    view.insertItemAfter(&d, 77);  // unknown id: appended
    view.insertItemAfter(&dup, 1); // id already listed: ignored
    view.insertItemAfter(nullptr, 1);
    QStringList order;
    for (int i = 0; i < view.menuModel()->rowCount(); ++i) {
        order << view.menuModel()->index(i, 0).data(Qt::UserRole + 1).toString();
    }
    QCOMPARE(order, QStringList({"A", "C", "B", "D"}));
    // The model hands back the caller's own pointer, not a copy, so the entry must outlive its use
    // in the list.
    QCOMPARE(view.findItem(3), &c);
    QVERIFY(!view.findItem(9));

    // With the same id twice only the first goes.
    CHomeMenuListView twice;
    CHomeMenuItemInfo x{5, {}, {}, {}, QStringLiteral("x")};
    CHomeMenuItemInfo y{5, {}, {}, {}, QStringLiteral("y")};
    twice.appendItem(&x);
    twice.appendItem(&y);
    twice.removeItem(5);
    QCOMPARE(twice.menuModel()->rowCount(), 1);
    QCOMPARE(twice.findItem(5), &y);
}

// An update writes through to the caller's struct and sends one dataChanged, so two successful
// updates give two signals. An unknown id returns false instead of adding an entry.
void TstLabelsMenuWaiting::menuUpdates()
{
    CHomeMenuListView view;
    CHomeMenuItemInfo a{1, QStringLiteral("n"), QStringLiteral("s"), QStringLiteral("h"), QStringLiteral("Home")};
    view.appendItem(&a);
    QSignalSpy changed(view.menuModel(), &QAbstractItemModel::dataChanged);
    QVERIFY(view.updateItemText(1, QString::fromUtf8("首页")));
    QCOMPARE(a.text, QString::fromUtf8("首页"));
    QVERIFY(view.updateItemIcons(1, QStringLiteral("n2"), QStringLiteral("s2"), QStringLiteral("h2")));
    QCOMPARE(a.selectedIcon, QStringLiteral("s2"));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!view.updateItemText(2, QStringLiteral("x")));
    QVERIFY(!view.updateItemIcons(2, {}, {}, {}));
    view.setCurrentRow(0);
    QCOMPARE(view.currentIndex().row(), 0);
    view.setScale(1.5);
    QCOMPARE(view.menuDelegate()->scale(), 1.5);
}

void TstLabelsMenuWaiting::menuPaintsIconsForState()
{
    // The override is static and applies beyond this test, so the last line replaces it again. The
    // unusual colour makes background pixels easy to tell from the icons and from the white
    // canvas.
    CUiEnvironment::setThemeColorOverride(QStringLiteral("#123456"));
    QTemporaryDir dir;
    // Writes a single-coloured icon file, so that reading one pixel tells which icon was painted.
    auto icon = [&](const QString &name, const QColor &colour) {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    };
    CHomeMenuItemInfo entry{1, icon(QStringLiteral("n.png"), Qt::red), icon(QStringLiteral("s.png"), Qt::green),
                            icon(QStringLiteral("h.png"), Qt::blue), QString()};
    CHomeMenuListModel model;
    model.append(&entry);
    CHomeMenuItemDelegate delegate;
    delegate.setScale(1.5);

    // Calls the delegate without a view, on a fresh white canvas each time, so that nothing from
    // an earlier state can show through.
    auto paint = [&](QStyle::State state) {
        QImage canvas(100, 100, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter p(&canvas);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 100, 100);
        option.state = state;
        delegate.paint(&p, option, model.index(0, 0));
        p.end();
        return canvas;
    };
    const QImage normal = paint(QStyle::State_Enabled);
    QCOMPARE(normal.pixelColor(50, 10), QColor(Qt::red));
    // The width is 32 px times 1.5, and (100 - 48) / 2 = 26 is the left edge. The checks at y 47
    // and 48 find the lower edge, so the icon fills rows 0 to 47.
    QCOMPARE(normal.pixelColor(26, 10), QColor(Qt::red)); // 48 px wide, centred: 26..73
    QCOMPARE(normal.pixelColor(74, 10), QColor(QStringLiteral("#123456")));
    QCOMPARE(normal.pixelColor(50, 47), QColor(Qt::red));
    QCOMPARE(normal.pixelColor(50, 48), QColor(QStringLiteral("#123456")));
    // With both flags set the selected icon wins over the hover icon.
    QCOMPARE(paint(QStyle::State_Selected | QStyle::State_MouseOver).pixelColor(50, 10), QColor(Qt::green));
    QCOMPARE(paint(QStyle::State_MouseOver).pixelColor(50, 10), QColor(Qt::blue));

    entry.hoverIcon.clear(); // no icon for the state: only the background
    // The entry is edited in place without telling the model, and the next paint sees it because
    // the model refers to this object. The wide text would hit sampled pixels if the delegate drew
    // it, so this also shows that it paints no text itself.
    entry.text = QStringLiteral("WWWWWW");
    const QImage bare = paint(QStyle::State_MouseOver);
    for (int y = 0; y < 100; y += 3) {
        for (int x = 0; x < 100; x += 3) {
            QCOMPARE(bare.pixelColor(x, y), QColor(QStringLiteral("#123456")));
        }
    }
    CUiEnvironment::setThemeColorOverride(QString());
}

// Waiting must swallow clicks, hide the text and run the spinner; stopping must undo it. The click
// count therefore goes 1, still 1 while waiting, then 2.
void TstLabelsMenuWaiting::waitingButtonBlocksClicksAndHidesText()
{
    CWaitingButton button;
    button.setText(QStringLiteral("Sign in"));
    button.resize(200, 40);
    button.setStyleSheet(QStringLiteral("QPushButton{background-color: #4381ff; color: #ffffff; border: none;}"));
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    button.stopWaiting(); // not waiting: stays usable
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);

    const QImage idle = button.grab().toImage();
    button.startWaiting();
    QVERIFY(button.isWaiting());
    QVERIFY(button.spinner()->isVisible());
    QCOMPARE(button.spinner()->size(), QSize(24, 24));
    QVERIFY(button.spinner()->timer()->isActive());
    QCOMPARE(button.spinner()->timer()->interval(), 40);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // Without its text: everything away from the centre is the button colour.
    const QImage waiting = button.grab().toImage();
    const QColor fill = waiting.pixelColor(40, 20);
    QCOMPARE(fill, QColor(QStringLiteral("#4381ff")));
    bool textGone = true;
    // Scans the area left of the spinner: 24 px centred in 200 px span x 88..111, so stopping at
    // 84 keeps clear of it. The margins leave out the button's edges.
    for (int x = 10; x < 85; ++x) {
        for (int y = 8; y < 32; ++y) {
            textGone = textGone && waiting.pixelColor(x, y) == fill;
        }
    }
    QVERIFY(textGone);
    QVERIFY(idle != waiting);
    button.stopWaiting();
    QVERIFY(!button.spinner()->isVisible());
    QVERIFY(!button.spinner()->isActive());
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
}

// The angle is shared by all spinners, and each paint of an active one takes 10 off it: 360, then
// 350 after the first and 340 after the second. A negative angle goes back to 360 instead of
// counting on downwards.
void TstLabelsMenuWaiting::spinnersShareTheAngleAndDrawARing()
{
    QWidget parent;
    QPalette dark = parent.palette();
    dark.setColor(QPalette::Window, Qt::black);
    parent.setPalette(dark);
    auto *one = new CWaitingImg(&parent);
    auto *two = new CWaitingImg(&parent);
    one->setFixedSize(24, 24);
    two->setFixedSize(24, 24);
    two->move(30, 0);
    parent.resize(60, 30);
    parent.show();
    CWaitingImg::setSharedAngle(360);
    one->grab();
    QCOMPARE(CWaitingImg::sharedAngle(), 360); // inactive spinners paint nothing and keep the angle
    // Calling the slot by hand replaces waiting for the timer. The test does not return to the
    // event loop between grabs, so queued repaints cannot take extra steps.
    one->slot_timeout();
    two->slot_timeout();
    one->grab();
    QCOMPARE(CWaitingImg::sharedAngle(), 350);
    two->grab();
    QCOMPARE(CWaitingImg::sharedAngle(), 340);
    CWaitingImg::setSharedAngle(-5);
    one->grab();
    QCOMPARE(CWaitingImg::sharedAngle(), 360);

    // The ring: 12 px outer and 9 px inner radius around (12, 12).
    QImage ring(24, 24, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    // DrawChildren without the window background flag leaves the canvas transparent, so alpha
    // shows just what the spinner itself paints.
    one->render(&ring, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(CWaitingImg::sharedAngle(), 350);
    int inside = 0;
    int onRing = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Adding 0.5 measures from the pixel's centre. The limits 8, 9.5 and 11.5 stay away
            // from the radii 9 and 12, where smoothed edges give partial alpha.
            const double d = std::hypot(x + 0.5 - 12, y + 0.5 - 12);
            const int alpha = qAlpha(ring.pixel(x, y));
            if (d < 8) {
                inside += alpha > 0 ? 1 : 0;
            } else if (d > 9.5 && d < 11.5) {
                onRing += alpha == 255 ? 1 : 0;
            }
        }
    }
    QCOMPARE(inside, 0);
    // The band from 9.5 to 11.5 covers about 132 pixels (pi times 42), so more than 100 opaque
    // ones means that most of the circle is drawn, not a short arc.
    QVERIFY(onRing > 100);
}

QTEST_MAIN(TstLabelsMenuWaiting)
#include "tst_labelsmenuwaiting.moc"
