// The drawing toolbar, its pickers, the sharing-status button and the annotation toolbar for received content:
// which tool is selected and which signal each click gives.

#include "views/meeting/toolbar/clayoutdrawingcolorbutton.h"
#include "views/meeting/toolbar/clayoutdrawingtoolbardlg.h"
#include "views/whiteboard/button_share.h"
#include "views/whiteboard/cdrawingtoolbutton.h"
#include "views/whiteboard/colorbutton.h"
#include "views/whiteboard/colorwidget.h"
#include "views/whiteboard/cwhiteboardfacts.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/selectbgcolorwidget.h"
#include "views/whiteboard/selectploygonwidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app::views;

// Drives the drawing widgets through real button clicks and setters, then checks what they report
// through signal spies, getters, style strings and geometry. Each test builds its own widgets, so
// selections never carry over; the state shared between tests is the facts provider, which is
// emptied after each run. A recurring rule is that a click reports a choice while many setters and
// showing a picker stay silent, so where a spy is created relative to a call decides what it
// counts. Most widgets are never shown, which is why button visibility is read as the hidden flag
// and only the tests on exposure and row layout wait for a window.
class TstDrawingPickers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and after every data row, also when a check has
    // failed. The provider is static, so without this reset the lambda set by one row would still
    // answer in the next test.
    void cleanup() { CWhiteBoardFacts::setProvider({}); }
    void toolbarSelectsOneToolAndTellsSecondClicks();
    void actionButtonsKeepTheSelection();
    void shapeKindChangesTheIconSilently();
    // Qt Test pairs this with whiteBoardButtonSets by the _data suffix and runs that function once
    // per row, so the two names must stay in step.
    void whiteBoardButtonSets_data();
    void whiteBoardButtonSets();
    void colourPickerPalettesAndWidths();
    void colourPickerDoesNotReemitOnShow();
    void shapeAndBackgroundPickers();
    void shareStatusButton();
    void annotationToolbarEmissions();
    void annotationToolbarRowsAndReset();
    void annotationButtonsScale();
};

namespace {

// The name is the button's object name. Callers use the returned pointer at once, so it must be a
// name the bar knows.
CDrawingToolButton *tool(PaintListWidget &bar, const char *name)
{
    return bar.button(QString::fromLatin1(name));
}

// Lists the checked tools in the fixed order of the array below, not in click order. Comparing
// with a one-element list therefore proves two things: that tool is checked and the other four are
// not.
QStringList checkedTools(PaintListWidget &bar)
{
    QStringList out;
    for (const char *name : {"button_mouse", "button_pen", "button_niteWriterPen", "button_ploygon", "button_eraser"})
        if (tool(bar, name)->isChecked())
            out << QString::fromLatin1(name);
    return out;
}

} // namespace

void TstDrawingPickers::toolbarSelectsOneToolAndTellsSecondClicks()
{
    PaintListWidget bar;
    QVERIFY(checkedTools(bar).isEmpty());
    // isHidden is true only for a widget that was hidden itself. isVisible would be false for
    // every button here, because the bar is never shown.
    QVERIFY(tool(bar, "button_ploygon")->isHidden());
    QSignalSpy pen(&bar, &PaintListWidget::penClicked);
    QSignalSpy selectPen(&bar, &PaintListWidget::selectPenClicked);
    QSignalSpy eraser(&bar, &PaintListWidget::eraserClicked);
    QSignalSpy mouse(&bar, &PaintListWidget::enabelMouse);

    tool(bar, "button_pen")->click();
    QCOMPARE(pen.count(), 1);
    // A click on the tool that is already selected gives the select signal instead and leaves the
    // tool checked. That it adds nothing to penClicked is proved further down, where the count is
    // 2 after three pen clicks.
    tool(bar, "button_pen")->click();
    QCOMPARE(selectPen.count(), 1);
    QCOMPARE(checkedTools(bar), QStringList{"button_pen"});
    tool(bar, "button_eraser")->click();
    QCOMPARE(eraser.count(), 1);
    QCOMPARE(checkedTools(bar), QStringList{"button_eraser"});
    // After the eraser the pen is no longer current, so this counts as a first click again:
    // penClicked goes to 2 and selectPenClicked stays at 1.
    tool(bar, "button_pen")->click();
    QCOMPARE(pen.count(), 2);
    QCOMPARE(selectPen.count(), 1);

    QSignalSpy nite(&bar, &PaintListWidget::nitePenClicked);
    QSignalSpy selectNite(&bar, &PaintListWidget::selectNitePenClicked);
    tool(bar, "button_niteWriterPen")->click();
    tool(bar, "button_niteWriterPen")->click();
    QCOMPARE(nite.count(), 1);
    QCOMPARE(selectNite.count(), 1);
    tool(bar, "button_mouse")->click();
    QCOMPARE(mouse.count(), 1);
    QCOMPARE(checkedTools(bar), QStringList{"button_mouse"});
    // initPenSelected always reports a fresh pen choice.
    bar.initPenSelected();
    // Two counted clicks plus this call make 3, and the selection moves from the mouse back to the
    // pen.
    QCOMPARE(pen.count(), 3);
    QCOMPARE(checkedTools(bar), QStringList{"button_pen"});
}

void TstDrawingPickers::actionButtonsKeepTheSelection()
{
    PaintListWidget bar;
    // Starts from a tool other than the pen, so that an action which fell back to the pen would be
    // noticed.
    tool(bar, "button_niteWriterPen")->click();
    struct Action
    {
        const char *button;
        // A pointer to member lets one loop spy on different signals; the type only fits signals
        // without arguments.
        void (PaintListWidget::*signal)();
    };
    const Action actions[] = {{"button_revocation", &PaintListWidget::revokeClicked},
                              {"button_paintBackground", &PaintListWidget::bgClicked},
                              {"button_paintClear", &PaintListWidget::clearClicked},
                              {"button_save", &PaintListWidget::sigSaveClicked},
                              {"button_exit", &PaintListWidget::exitClicked}};
    for (const Action &a : actions) {
        // The spy is new for each action, so its count covers that single click. The message names
        // the button, since these cases are not data rows.
        QSignalSpy spy(&bar, a.signal);
        tool(bar, a.button)->click();
        QVERIFY2(spy.count() == 1, a.button);
        QCOMPARE(checkedTools(bar), QStringList{"button_niteWriterPen"});
    }
}

void TstDrawingPickers::shapeKindChangesTheIconSilently()
{
    PaintListWidget bar;
    QCOMPARE(bar.getPloygonType(), 1);
    QSignalSpy any(&bar, &PaintListWidget::ploygonClicked);
    bar.setPloygonType(0);
    QCOMPARE(bar.getPloygonType(), 0);
    QCOMPARE(tool(bar, "button_ploygon")->normalImage(),
             QStringLiteral(":/resources/images/ScreenDrawing/icon_rect_ploygon.svg"));
    QCOMPARE(tool(bar, "button_ploygon")->checkedImage(),
             QStringLiteral(":/resources/images/ScreenDrawing/icon_rect_ploygon_check.svg"));
    // 5 is kept as given and read back unchanged, while the icon is the same rectangle one as for
    // 0.
    bar.setPloygonType(5);
    QCOMPARE(bar.getPloygonType(), 5);
    QCOMPARE(tool(bar, "button_ploygon")->normalImage(),
             QStringLiteral(":/resources/images/ScreenDrawing/icon_rect_ploygon.svg"));
    // The spy was set before both calls, so a count of 0 covers the change to 0 and the change to
    // 5.
    QCOMPARE(any.count(), 0);
    // Every icon the toolbar names exists.
    for (CDrawingToolButton *b : bar.findChildren<CDrawingToolButton *>()) {
        QVERIFY2(QFile::exists(b->normalImage()), qPrintable(b->normalImage()));
        // A button may have no checked image, so an empty path passes; a path that is set must
        // exist in the resources.
        QVERIFY2(b->checkedImage().isEmpty() || QFile::exists(b->checkedImage()), qPrintable(b->checkedImage()));
    }
}

void TstDrawingPickers::whiteBoardButtonSets_data()
{
    QTest::addColumn<bool>("send");
    QTest::addColumn<int>("modes");
    QTest::addColumn<QStringList>("shown");

    // The order matters as well as the content, because the lists are compared element by element
    // with the buttons in child order.
    const QStringList interactive{"button_pen",        "button_ploygon", "button_revocation",
                                  "button_paintClear", "button_save",    "button_exit"};
    const QStringList plain{
        "button_pen",        "button_niteWriterPen", "button_eraser", "button_revocation", "button_paintBackground",
        "button_paintClear", "button_save",          "button_exit"};
    // The deciding bit is 2. Modes 2 and 3 contain it and give the interactive set; 5 is 4 + 1 and
    // 0 has no bits, so both give the plain set.
    QTest::newRow("sender, interactive") << true << 2 << interactive;
    QTest::newRow("sender, other bits") << true << 5 << plain;
    QTest::newRow("receiver, interactive") << false << 3 << interactive;
    QTest::newRow("receiver, none") << false << 0 << plain;
}

void TstDrawingPickers::whiteBoardButtonSets()
{
    QFETCH(bool, send);
    QFETCH(int, modes);
    QFETCH(QStringList, shown);
    // The sender decides by the supported modes, a receiver by the meeting's modes: give the other one
    // the opposite answer so that a mix-up shows.
    CWhiteBoardFacts::setProvider([send, modes] {
        CWhiteBoardFacts::Facts f;
        f.contentSupportedMode = send ? modes : (modes ^ 2);
        f.contentMode = send ? (modes ^ 2) : modes;
        return f;
    });
    PaintListWidget bar;
    // Must exist before the type is set, since that call itself selects the pen and reports it
    // once.
    QSignalSpy pen(&bar, &PaintListWidget::penClicked);
    if (send)
        bar.setSendWhiteBoardType();
    else
        bar.setReceiveWhiteBoardType();
    QStringList visible;
    for (CDrawingToolButton *b : bar.findChildren<CDrawingToolButton *>())
        if (!b->isHidden())
            visible << b->objectName();
    QCOMPARE(visible, shown);
    QCOMPARE(pen.count(), 1);
    QCOMPARE(checkedTools(bar), QStringList{"button_pen"});
}

void TstDrawingPickers::colourPickerPalettesAndWidths()
{
    ColorWidget picker;
    QSignalSpy colour(&picker, &ColorWidget::changeColor);
    QSignalSpy size(&picker, &ColorWidget::changeSize);
    // Chooses the pen palette before anything is read; its starting choice is black at width 3.
    picker.setNitePen(false);
    QCOMPARE(picker.getColor(), QColor("#000000"));
    QCOMPARE(int(picker.getSize()), 3);
    picker.findChild<QPushButton *>(QStringLiteral("size_3"))->click();
    QCOMPARE(int(picker.getSize()), 9);
    picker.findChild<QPushButton *>(QStringLiteral("color_red"))->click();
    QCOMPARE(picker.getColor(), QColor("#ff0000"));
    // One colour click and one size click give one signal each, so neither choice reports the
    // other as well.
    QCOMPARE(colour.count(), 1);
    QCOMPARE(size.count(), 1);

    // The highlighter has its own palette and widths; the pen's choice stays.
    picker.setNitePen(true);
    QCOMPARE(picker.swatch(0)->color(), QColor("#fffc00"));
    QCOMPARE(int(picker.getSize()), 4);
    // The button names stay the same in both palettes, only their meaning changes: the first
    // swatch is black for the pen but #fffc00 here.
    picker.findChild<QPushButton *>(QStringLiteral("color_black"))->click();
    QCOMPARE(picker.getColor(), QColor("#fffc00"));
    picker.findChild<QPushButton *>(QStringLiteral("size_4"))->click();
    QCOMPARE(int(picker.getSize()), 16);
    // The chosen width is marked by a blue background, the others stay white.
    QCOMPARE(picker.findChild<QPushButton *>(QStringLiteral("size_4"))->styleSheet(),
             QStringLiteral("#size_4{background-color: #4381ff; border: none;}"));
    QVERIFY(picker.findChild<QPushButton *>(QStringLiteral("size_1"))
                ->styleSheet()
                .startsWith(QStringLiteral("#size_1{background-color: #ffffff; border: none; margin-top: 7px;")));
    // Red and 9 come back although the highlighter was set to width 16 in between, so each mode
    // stores its own choice.
    picker.setNitePen(false);
    QCOMPARE(picker.getColor(), QColor("#ff0000"));
    QCOMPARE(int(picker.getSize()), 9);
    picker.resetDefault();
    QCOMPARE(picker.getColor(), QColor("#000000"));
    QCOMPARE(int(picker.getSize()), 3);
}

void TstDrawingPickers::colourPickerDoesNotReemitOnShow()
{
    ColorWidget picker;
    picker.setNitePen(false);
    // Both clicks come before the spies, so the counts below cover only hiding, switching mode and
    // showing.
    picker.findChild<QPushButton *>(QStringLiteral("color_blue"))->click();
    picker.findChild<QPushButton *>(QStringLiteral("size_2"))->click();
    QSignalSpy colour(&picker, &ColorWidget::changeColor);
    QSignalSpy size(&picker, &ColorWidget::changeSize);
    picker.hide();
    picker.setNitePen(false);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    picker.hide();
    picker.show();
    // Showing marks the stored choice but reports nothing: the owner's current tool stays as it is.
    QCOMPARE(colour.count(), 0);
    QCOMPARE(size.count(), 0);
    // Indexes start at 0, so size_2 is index 1.
    QCOMPARE(picker.selectedSwatch(), 2);
    QCOMPARE(picker.selectedSize(), 1);
}

void TstDrawingPickers::shapeAndBackgroundPickers()
{
    SelectPloygonWidget shapes;
    QSignalSpy selected(&shapes, &SelectPloygonWidget::signal_selected);
    shapes.setPloygonType(5);
    QCOMPARE(shapes.getPloygonType(), 5);
    // Setting the kind from code is silent; the two clicks that follow account for the final count
    // of 2.
    QCOMPARE(selected.count(), 0);
    shapes.rectButton()->click();
    QCOMPARE(shapes.getPloygonType(), 0);
    QCOMPARE(shapes.rectButton()->iconPath(),
             QStringLiteral(":/resources/images/ScreenDrawing/icon_rect_ploygon_check.svg"));
    QCOMPARE(shapes.circleButton()->iconPath(),
             QStringLiteral(":/resources/images/ScreenDrawing/icon_circle_ploygon.svg"));
    shapes.circleButton()->click();
    QCOMPARE(shapes.getPloygonType(), 1);
    QCOMPARE(selected.count(), 2);

    // Lives on the heap because the widget deletes itself when closed, which would be wrong for a
    // stack object. It is never closed here, so the test deletes it.
    auto *board = new SelectBgColorWidget;
    // The starting background has alpha 0, fully transparent, and belongs to swatch 2.
    QCOMPARE(board->getCurrentBg(), QStringLiteral("rgb(255,255,255,0)"));
    QVERIFY(board->swatch(2)->isSelected());
    QSignalSpy bg(board, &SelectBgColorWidget::changeDrawBg);
    board->swatch(0)->click();
    board->swatch(1)->click();
    QCOMPARE(bg.count(), 2);
    QCOMPARE(bg.at(0).at(0).toString(), QStringLiteral("rgb(0,0,0,255)"));
    QCOMPARE(bg.at(1).at(0).toString(), QStringLiteral("rgb(255,255,255,255)"));
    QVERIFY(board->swatch(1)->isSelected() && !board->swatch(0)->isSelected());
    board->resetClearBg();
    // Still 2 after the reset: going back to the transparent background moves the mark and the
    // stored value but reports nothing.
    QCOMPARE(bg.count(), 2);
    QCOMPARE(board->getCurrentBg(), QStringLiteral("rgb(255,255,255,0)"));
    QVERIFY(board->swatch(2)->isSelected() && !board->swatch(1)->isSelected());
    QVERIFY(board->testAttribute(Qt::WA_DeleteOnClose));
    delete board;
}

void TstDrawingPickers::shareStatusButton()
{
    Button_share button;
    button.setStatus(false, QStringLiteral("Ann is sharing whiteboard"));
    QCOMPARE(button.dot()->styleSheet(), QStringLiteral("background-color: #ffae00; border-radius: 4px;"));
    QCOMPARE(button.label()->text(), QStringLiteral("Ann is sharing whiteboard"));
    // A scale of 0 is replaced by 1.0, so the font stays at 14px.
    button.setScale(0);
    QCOMPARE(button.scale(), 1.0);
    QCOMPARE(button.label()->styleSheet(), QStringLiteral("color: #ffffff; font-size: 14px; background: transparent;"));
    button.setScale(1.5);
    button.setStatus(true, QStringLiteral("x"));
    // Sizes follow the scale: 14 * 1.5 = 21 for the font and 4 * 1.5 = 6 for the dot's radius.
    // Text and colour set after the scale still use it.
    QCOMPARE(button.label()->styleSheet(), QStringLiteral("color: #ffffff; font-size: 21px; background: transparent;"));
    QCOMPARE(button.dot()->styleSheet(), QStringLiteral("background-color: #47ff65; border-radius: 6px;"));
    QSignalSpy entered(&button, &Button_share::mySignal);
    QEvent enter(QEvent::Enter);
    // A made-up enter event avoids depending on the real pointer. sendEvent delivers it before
    // returning, so the count can be read at once.
    QApplication::sendEvent(&button, &enter);
    QCOMPARE(entered.count(), 1);
}

void TstDrawingPickers::annotationToolbarEmissions()
{
    CLayoutDrawingToolbarDlg *bar = new CLayoutDrawingToolbarDlg;
    QSignalSpy pen(bar, &CLayoutDrawingToolbarDlg::sigPenMode);
    QSignalSpy shape(bar, &CLayoutDrawingToolbarDlg::sigShapeMode);
    QSignalSpy erase(bar, &CLayoutDrawingToolbarDlg::sigErase);
    bar->button(QStringLiteral("m_thickLine"))->click();
    // The signal carries colour and width together, so a width click also sends the current
    // colour, black at the start.
    QCOMPARE(pen.last().at(0).value<QColor>(), QColor(0, 0, 0));
    QCOMPARE(pen.last().at(1).toDouble(), 7.0);
    bar->button(QStringLiteral("m_normalLine"))->click();
    bar->button(QStringLiteral("m_red"))->click();
    QCOMPARE(pen.last().at(0).value<QColor>(), QColor(255, 0, 0));
    // The colour click keeps the width chosen just before, 5.
    QCOMPARE(pen.last().at(1).toDouble(), 5.0);
    // The yellow swatch is painted #fffd00 but the pen gets #fffc00.
    bar->button(QStringLiteral("m_yellow"))->click();
    QCOMPARE(pen.last().at(0).value<QColor>(), QColor(255, 252, 0));
    // The pen button shows the colour of the swatch, not the one sent with the signal.
    QCOMPARE(bar->button(QStringLiteral("m_penBtn"))->content(), QStringLiteral("#fffd00"));
    bar->button(QStringLiteral("m_round"))->click();
    QCOMPARE(shape.last().at(0).value<PW::ModelType>(), PW::Ploygon);
    QCOMPARE(shape.last().at(1).value<PW::PLOYGONTYPE>(), PW::Circle);
    bar->button(QStringLiteral("m_rect"))->click();
    QCOMPARE(shape.last().at(1).value<PW::PLOYGONTYPE>(), PW::Rect);
    bar->button(QStringLiteral("m_eraserBtn"))->click();
    QCOMPARE(erase.count(), 1);
    // The shape and eraser clicks leave the colour choice alone: yellow is still index 3.
    QCOMPARE(bar->colorIndex(), 3);
    delete bar;
}

void TstDrawingPickers::annotationToolbarRowsAndReset()
{
    CLayoutDrawingToolbarDlg bar;
    bar.show();
    // The positions and isVisible checks below need the window to be really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QWidget *colours = bar.row(QStringLiteral("m_colorWidget"));
    QWidget *tools = bar.row(QStringLiteral("m_toolWidget"));
    bar.button(QStringLiteral("m_penBtn"))->click();
    QVERIFY(colours->isVisible());
    // Centred 10 pixels above the bar.
    const QRect barRect = bar.findChild<QWidget *>(QStringLiteral("m_menuWidget"))->geometry();
    QCOMPARE(colours->y(), barRect.y() - colours->height() - 10);
    QCOMPARE(colours->x(), barRect.x() + (barRect.width() - colours->width()) / 2);
    // The window's shape is what it shows, the bar and the open row, never the see-through rest.
    QCOMPARE(bar.mask(), QRegion(barRect) + colours->geometry());
    // Opening one row closes the other, and a second click on the same button closes its own row.
    // The mask has to follow each time.
    bar.button(QStringLiteral("m_toolBtn"))->click();
    QVERIFY(!colours->isVisible());
    QVERIFY(tools->isVisible());
    QCOMPARE(bar.mask(), QRegion(barRect) + tools->geometry());
    bar.button(QStringLiteral("m_toolBtn"))->click();
    QVERIFY(!tools->isVisible());
    QCOMPARE(bar.mask(), QRegion(barRect));

    // Blue and the rectangle are chosen before the spies exist, so only what the reset sends is
    // counted.
    bar.button(QStringLiteral("m_blue"))->click();
    bar.button(QStringLiteral("m_rect"))->click();
    QSignalSpy pen(&bar, &CLayoutDrawingToolbarDlg::sigPenMode);
    QSignalSpy shape(&bar, &CLayoutDrawingToolbarDlg::sigShapeMode);
    bar.setDefaultStatus();
    // The reset sends the pen twice: first width 3 with the colour still blue, then black. A
    // receiver sees the old colour for a moment, and the last signal holds the final state.
    QCOMPARE(pen.count(), 2);
    QCOMPARE(pen.at(0).at(0).value<QColor>(), QColor(0, 0, 255));
    QCOMPARE(pen.at(0).at(1).toDouble(), 3.0);
    QCOMPARE(pen.at(1).at(0).value<QColor>(), QColor(0, 0, 0));
    QCOMPARE(shape.count(), 1);
    QCOMPARE(shape.at(0).at(0).value<PW::ModelType>(), PW::Pen);
    // The mode goes back to the pen, but the shape argument still carries the rectangle chosen
    // earlier.
    QCOMPARE(shape.at(0).at(1).value<PW::PLOYGONTYPE>(), PW::Rect);
    QCOMPARE(bar.colorIndex(), 0);
    QCOMPARE(bar.toolIndex(), 0);
    QCOMPARE(bar.widthIndex(), 0);
}

void TstDrawingPickers::annotationButtonsScale()
{
    CLayoutDrawingColorButton button;
    button.setScale(-1);
    QCOMPARE(button.scale(), 1.0);
    // A negative scale becomes 1.0. The content is 28 wide and centred: (56 - 28) / 2 = 14. At 1.5
    // it is 42, and (84 - 42) / 2 = 21.
    QCOMPARE(button.contentRect(QSize(56, 56)), QRect(14, 14, 28, 28));
    button.setScale(1.5);
    QCOMPARE(button.contentRect(QSize(84, 84)), QRect(21, 21, 42, 42));
    // A dot is painted in its content colour.
    button.resize(56, 56);
    button.setScale(1.0);
    button.setContent(QStringLiteral("#ff0000"), true);
    QImage image(button.size(), QImage::Format_ARGB32);
    // Starting from transparent pixels means the white found near the corner must have been
    // painted by the button.
    image.fill(Qt::transparent);
    button.render(&image);
    QCOMPARE(image.pixelColor(28, 28), QColor(255, 0, 0));
    // (4, 4) lies outside the content rectangle, which starts at 14, so it shows the button's own
    // background and not the dot.
    QCOMPARE(image.pixelColor(4, 4), QColor(255, 255, 255));
}

// Supplies main with an application object, which widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstDrawingPickers)
#include "tst_drawingpickers.moc"
