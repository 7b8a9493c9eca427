/*
 * Shows one layout mode as an icon in a painted frame and reports when it is chosen. A left press
 * on the tile and a click of the transparent button over it both end in choose(), which marks the
 * tile and emits signal_selected. setMode updates the names but not the picture, so setModeIcon
 * has to be called after it.
 */
#include "views/controls/cwidgetviewmodesub.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>

namespace zv_app {
namespace views {

CWidgetViewModeSub::CWidgetViewModeSub(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CWidgetViewModeSub"));
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    m_pIcon = new QWidget(this);
    m_pIcon->setObjectName(QStringLiteral("m_pIcon"));
    m_pIcon->setFixedSize(100, 56);
    m_pIcon->setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Expanding spacers on all four sides keep the icon centred: a tile of 116 by 72 leaves 8
    // around the icon of 100 by 56.
    grid->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    grid->addItem(new QSpacerItem(8, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    grid->addWidget(m_pIcon, 1, 1);
    grid->addItem(new QSpacerItem(8, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    grid->addItem(new QSpacerItem(20, 8, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    m_pChoice = new QPushButton(this);
    m_pChoice->setFlat(true);
    m_pChoice->setStyleSheet(QStringLiteral("QPushButton{background: transparent; border: none;}"));
    // The button covers the whole tile, so without this it would take the mouse and the tile's own
    // press and double-click handlers would not run.
    m_pChoice->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pChoice->setFocusPolicy(Qt::TabFocus);
    m_pChoice->raise();
    connect(m_pChoice, &QPushButton::clicked, this, &CWidgetViewModeSub::choose);
    // Gives the button and the tool tip their names for the initial mode; it must come after
    // m_pChoice is created, which setMode uses.
    setMode(m_iMode);
}

QString CWidgetViewModeSub::modeName(int mode)
{
    // Mode 0 and unknown values fall to the gallery. Pairs such as 3 and 5 read the same to the
    // user though their modes differ.
    switch (mode) {
    case 1:
        return tr("Speaker View");
    case 2:
        return tr("Focus View");
    case 3:
    case 5:
        return tr("Content First");
    case 4:
    case 6:
        return tr("Content Only");
    case 10:
        return tr("Side by Side");
    case 11:
    case 12:
        return tr("Content with Speaker");
    default:
        return tr("Gallery View");
    }
}

QString CWidgetViewModeSub::iconName(int mode)
{
    // The names are file names without ending, which setModeIcon puts into the resource path. The
    // cases are grouped as in modeName, so keep the two in step.
    switch (mode) {
    case 1:
        return QStringLiteral("layout_traditional_speaker");
    case 2:
        return QStringLiteral("layout_new_speaker");
    case 3:
    case 5:
        return QStringLiteral("layout_perferred");
    case 4:
    case 6:
        return QStringLiteral("layout_only");
    case 10:
        return QStringLiteral("layout_balance");
    case 11:
    case 12:
        return QStringLiteral("layout_selected");
    default:
        return QStringLiteral("layout_gallery");
    }
}

void CWidgetViewModeSub::setMode(int mode)
{
    m_iMode = mode;
    m_pChoice->setObjectName(QStringLiteral("mode_%1").arg(mode));
    m_pChoice->setAccessibleName(modeName(mode));
    setToolTip(modeName(mode));
}

void CWidgetViewModeSub::setSelected(bool selected)
{
    m_bSelected = selected;
    update();
}

void CWidgetViewModeSub::setModeIcon()
{
    m_pIcon->setStyleSheet(
        QStringLiteral("image: url(:/resources/images/layout-operationbar/%1.svg); background: transparent;")
            .arg(iconName(m_iMode)));
}

void CWidgetViewModeSub::setScale(double scale)
{
    if (!qFuzzyCompare(scale, m_dScale))
        m_dScale = scale;
    // The size is set even when the scale is unchanged, always from the base of 100 by 56, so
    // repeated scaling does not drift: 1.5 gives 150 by 84.
    m_pIcon->setFixedSize(int(100 * m_dScale), int(56 * m_dScale));
}

void CWidgetViewModeSub::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The button is not in the grid, so it has to be fitted to the tile by hand.
    m_pChoice->setGeometry(rect());
}

void CWidgetViewModeSub::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    choose();
}

void CWidgetViewModeSub::choose()
{
    // The tile marks itself before emitting, so its outline turns blue even with no listener;
    // clearing the other tiles is left to the owner.
    m_bSelected = true;
    update();
    emit signal_selected();
}

void CWidgetViewModeSub::mouseDoubleClickEvent(QMouseEvent *)
{
    // Qt delivers the first press of a double click as a normal press, so the tile has already
    // been chosen here. The base handler would treat the second press as another one and is not
    // called.
    emit signal_doubliClicked();
}

void CWidgetViewModeSub::enterEvent(QEvent *event)
{
    m_bHovered = true;
    update();
    QFrame::enterEvent(event);
}

void CWidgetViewModeSub::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QFrame::leaveEvent(event);
}

void CWidgetViewModeSub::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(m_bHovered || m_bSelected ? QColor(0x43, 0x81, 0xff) : QColor(0x1c, 0x1e, 0x20));
    painter.setBrush(QColor(0x31, 0x31, 0x31));
    // The frame is drawn one pixel inside the edge so that its outline is not cut off: 116 by 72
    // gives 114 by 70.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 2, 2);
}

} // namespace views
} // namespace zv_app
