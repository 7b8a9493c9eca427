/*
 * Builds a picker of eight swatches and four thickness bars and keeps one colour and one width for
 * each of two pens. m_bNitePen chooses which pair, palette and width list are in force. A click
 * runs through its slot to chooseColor or chooseSize, which stores the value, moves the mark and
 * emits a signal without arguments; the receiver reads the value through getColor or getSize.
 * updateSelected goes the other way, from stored values to marks, and emits nothing. The swatches
 * get their palette colours from setNitePen, not from the constructor.
 */
#include "views/whiteboard/colorwidget.h"

#include "models/settings/clinguist.h"
#include "views/whiteboard/colorbutton.h"
#include "helpers/cpalette.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

using zv_app::models::CLinguist;

namespace zv_app {
namespace views {

namespace {

// Object names in the order of penPalette. The same buttons serve the other palette, so there
// color_black shows 0xfffc00.
const char *const kSwatchNames[] = {"color_black",  "color_white",  "color_blue", "color_green",
                                    "color_yellow", "color_orange", "color_red",  "color_purple"};
// Margins above and below each thickness bar at scale 1; the last bar has none.
const int kBarMargins[] = {7, 6, 4, 0};

} // namespace

const QVector<QColor> &ColorWidget::penPalette()
{
    // The position is the contract: entry i colours swatch i and is what chooseColor(i) stores.
    // QColor ignores the alpha byte of such a number, so 0x0000ff is opaque blue.
    static const QVector<QColor> p = {CPalette::color(CPalette::Black),
                                      QColor(0xffffff),
                                      QColor(0x0000ff),
                                      QColor(0x00f900),
                                      QColor(0xfffc00),
                                      QColor(0xff8517),
                                      QColor(0xff0000),
                                      QColor(0xff40ff)};
    return p;
}

const QVector<QColor> &ColorWidget::nitePenPalette()
{
    // Needs eight entries like penPalette, since setNitePen and chooseColor index both with the
    // same swatch numbers.
    static const QVector<QColor> p = {QColor(0xfffc00), QColor(0x00f900), QColor(0x00fdff), QColor(0xff40ff),
                                      QColor(0xff8517), QColor(0xaae464), QColor(0xa9d8ff), QColor(0xffacd5)};
    return p;
}

const QVector<ushort> &ColorWidget::penWidths()
{
    // One width for each bar, thinnest first; nitePenWidths must keep the same length.
    static const QVector<ushort> w = {3, 6, 9, 12};
    return w;
}

const QVector<ushort> &ColorWidget::nitePenWidths()
{
    static const QVector<ushort> w = {4, 8, 12, 16};
    return w;
}

ColorWidget::ColorWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("ColorWidget"));
    resize(178, 160);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pBgFrame = new QFrame(this);
    m_pBgFrame->setObjectName(QStringLiteral("m_pBgFrame"));
    outer->addWidget(m_pBgFrame);
    auto *column = new QVBoxLayout(m_pBgFrame);
    column->setContentsMargins(13, 10, 13, 10);
    column->setSpacing(6);
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        auto *b = new ColorButton(m_pBgFrame);
        b->setObjectName(QString::fromLatin1(kSwatchNames[i]));
        b->setFixedSize(38, 38);
        // Four to a row: i = 5 gives row 1, column 1.
        grid->addWidget(b, i / 4, i % 4);
        m_swatches.append(b);
    }
    column->addLayout(grid);
    m_pLabel = new QLabel(m_pBgFrame);
    m_pLabel->setObjectName(QStringLiteral("label_sel"));
    m_pLabel->setFixedSize(60, 24);
    column->addWidget(m_pLabel);
    auto *bars = new QHBoxLayout;
    bars->setSpacing(16);
    for (int i = 0; i < 4; ++i) {
        auto *bar = new QPushButton(m_pBgFrame);
        // markSize addresses the bars by these names, size_1 to size_4, in its style sheets, so
        // both places must change together.
        bar->setObjectName(QStringLiteral("size_%1").arg(i + 1));
        bar->setFixedSize(20, 16);
        bar->setCursor(Qt::PointingHandCursor);
        bar->setFocusPolicy(Qt::NoFocus);
        bars->addWidget(bar);
        m_sizeBars.append(bar);
    }
    bars->addStretch();
    column->addLayout(bars);

    // In swatch order, because entry i is connected to swatch i and each slot passes that same
    // index on.
    const QVector<void (ColorWidget::*)()> colourSlots = {
        &ColorWidget::onClickedBlackColor, &ColorWidget::onClickedWhiteColor,  &ColorWidget::onClickedBlueColor,
        &ColorWidget::onClickedGreenColor, &ColorWidget::onClickedYellowColor, &ColorWidget::onClickedOrangleColor,
        &ColorWidget::onClickedRedColor,   &ColorWidget::onClickedPurpleColor};
    for (int i = 0; i < 8; ++i)
        connect(m_swatches[i], &QPushButton::clicked, this, colourSlots[i]);
    connect(m_sizeBars[0], &QPushButton::clicked, this, &ColorWidget::onButtonSize1Clicked);
    connect(m_sizeBars[1], &QPushButton::clicked, this, &ColorWidget::onButtonSize2Clicked);
    connect(m_sizeBars[2], &QPushButton::clicked, this, &ColorWidget::onButtonSize3Clicked);
    connect(m_sizeBars[3], &QPushButton::clicked, this, &ColorWidget::onButtonSize4Clicked);
    connect(CLinguist::instance(), &CLinguist::sigLanguageChanged, this, &ColorWidget::slotOnLanguageChanged);
    slotOnLanguageChanged();
    // Gives the bars their first style sheet with none marked; the real choice is marked on show.
    markSize(-1);
    // Uses the same base size as the resize above and runs once the children and layouts exist;
    // onScreenChanged later scales through this recorder.
    m_recorder.recordBaseSize(178, 160, this);
}

ColorWidget::~ColorWidget()
{
    qInfo() << "~ColorWidget";
    qInfo() << "~ColorWidget done";
}

void ColorWidget::slotOnLanguageChanged()
{
    m_pLabel->setText(tr("Thickness"));
}

// Switches the mode and recolours the swatches but leaves the marks alone; the next show brings
// them in line with the other pen's stored values.
void ColorWidget::setNitePen(bool nite)
{
    m_bNitePen = nite;
    const QVector<QColor> &palette = nite ? nitePenPalette() : penPalette();
    for (int i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setColor(palette[i]);
}

// Stores the first entry of each palette and width list. It neither emits nor moves a mark, so the
// display follows at the next updateSelected.
void ColorWidget::resetDefault()
{
    m_penWidth = 3;
    m_niteWidth = 4;
    m_penColor = CPalette::color(CPalette::Black);
    m_niteColor = QColor(0xfffc00);
}

int ColorWidget::selectedSwatch() const
{
    for (int i = 0; i < m_swatches.size(); ++i)
        if (m_swatches[i]->isSelected())
            return i;
    return -1;
}

// An index of -1 equals no position and so clears every mark.
void ColorWidget::markColor(int index)
{
    for (int i = 0; i < m_swatches.size(); ++i)
        m_swatches[i]->setSelected(i == index);
}

void ColorWidget::markSize(int index)
{
    m_nSelectedSize = index;
    // A scale factor that is not yet positive counts as 1, so the margins do not collapse to zero.
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    for (int i = 0; i < m_sizeBars.size(); ++i) {
        const QString colour = i == index ? CPalette::hex(CPalette::Blue600) : CPalette::hex(CPalette::White);
        if (kBarMargins[i] > 0) {
            // The margins thin out a bar of fixed height: at scale 1, 16 pixels less twice 7, 6, 4
            // and 0 leave 2, 4, 8 and 16. The product is cut to a whole number, so 7 at scale 1.5
            // gives 10.
            const int margin = int(kBarMargins[i] * s);
            m_sizeBars[i]->setStyleSheet(
                QStringLiteral("#size_%1{background-color: %2; border: none; margin-top: %3px; margin-bottom: %3px;}")
                    .arg(i + 1)
                    .arg(colour)
                    .arg(margin));
        } else {
            m_sizeBars[i]->setStyleSheet(
                QStringLiteral("#size_%1{background-color: %2; border: none;}").arg(i + 1).arg(colour));
        }
    }
}

// Writes to the active pen only, so the other pen keeps its colour. The index must lie within the
// palette, 0 to 7. Index 3 stores 0x00f900 for the pen and 0xff40ff for the other one.
void ColorWidget::chooseColor(int index)
{
    const QVector<QColor> &palette = m_bNitePen ? nitePenPalette() : penPalette();
    (m_bNitePen ? m_niteColor : m_penColor) = palette[index];
    // Storing and marking come before the signal, so a directly connected slot already reads the
    // new colour.
    markColor(index);
    emit changeColor();
}

// Works as chooseColor does, with an index from 0 to 3: index 2 stores 9 for the pen and 12 for
// the other one.
void ColorWidget::chooseSize(int index)
{
    const QVector<ushort> &widths = m_bNitePen ? nitePenWidths() : penWidths();
    (m_bNitePen ? m_niteWidth : m_penWidth) = widths[index];
    markSize(index);
    emit changeSize();
}

// The colour slots pass a position, not a colour, so their names hold for penPalette only.
void ColorWidget::onClickedBlackColor()
{
    chooseColor(0);
}

void ColorWidget::onClickedWhiteColor()
{
    chooseColor(1);
}

void ColorWidget::onClickedBlueColor()
{
    chooseColor(2);
}

void ColorWidget::onClickedGreenColor()
{
    chooseColor(3);
}

void ColorWidget::onClickedYellowColor()
{
    chooseColor(4);
}

void ColorWidget::onClickedOrangleColor()
{
    chooseColor(5);
}

void ColorWidget::onClickedRedColor()
{
    chooseColor(6);
}

void ColorWidget::onClickedPurpleColor()
{
    chooseColor(7);
}

// The slot names count from 1, the width lists from 0.
void ColorWidget::onButtonSize1Clicked()
{
    chooseSize(0);
}

void ColorWidget::onButtonSize2Clicked()
{
    chooseSize(1);
}

void ColorWidget::onButtonSize3Clicked()
{
    chooseSize(2);
}

void ColorWidget::onButtonSize4Clicked()
{
    chooseSize(3);
}

void ColorWidget::updateSelected()
{
    const QVector<QColor> &palette = m_bNitePen ? nitePenPalette() : penPalette();
    // indexOf gives -1 for a colour outside the active palette, which leaves no swatch marked; the
    // width below behaves alike.
    markColor(palette.indexOf(getColor()));
    const QVector<ushort> &widths = m_bNitePen ? nitePenWidths() : penWidths();
    markSize(widths.indexOf(getSize()));
}

void ColorWidget::onScreenChanged()
{
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/colorwidget.qss"));
    // The bars' margins are worked out from the scale factor, so their style sheets have to be
    // rebuilt when it changes.
    updateSelected();
    m_recorder.applyScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0, this);
}

// setNitePen and resetDefault may have changed the stored state while the picker was hidden, so
// the marks are refreshed here.
void ColorWidget::showEvent(QShowEvent *event)
{
    updateSelected();
    CBaseScaleWgt::showEvent(event);
}

} // namespace views
} // namespace zv_app
