/*
 * Wraps a row of layout tiles in a frameless popup and hands the chosen mode to the opener. A
 * click travels from the tile through CWidgetViewModes to slot_viewmodeSelected, which reads the
 * selected tile back and emits its mode. The panel's width depends on the number of tiles, and
 * setViewModes does not resize it, so setScale has to follow setViewModes for the panel to fit.
 */
#include "views/controls/cselectviewmodewidget.h"

#include "views/controls/controlsresources.h"
#include "views/controls/cwidgetviewmodes.h"
#include "views/controls/cwidgetviewmodesub.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CSelectViewModeWidget::CSelectViewModeWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    initControlsResources();
    setObjectName(QStringLiteral("CSelectViewModeWidget"));
    resize(442, 106);
    setMinimumHeight(106);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(16, 16, 16, 16);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Raised);
    auto *inner = new QVBoxLayout(m_pFrame);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(0, 0, 0, 0);
    m_pModes = new CWidgetViewModes(m_pFrame);
    m_pModes->setObjectName(QStringLiteral("widget"));
    inner->addWidget(m_pModes);
    outer->addWidget(m_pFrame);
    setParent(parent);
    setAttribute(Qt::WA_DeleteOnClose);
    // The tool tip flag makes the panel a window of its own although it has a parent.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::ToolTip);
    connect(m_pModes, &CWidgetViewModes::signal_viewmodeSelected, this, &CSelectViewModeWidget::slot_viewmodeSelected);
    loadStyleSheet(QStringLiteral(":/resources/qss/select-viewmode-widget.qss"));
}

CSelectViewModeWidget::~CSelectViewModeWidget() = default;

QVector<int> CSelectViewModeWidget::modesFor(int currentMode)
{
    // The modes form three closed groups, so picking a tile leads back to the same list: 6 gives
    // 5, 12, 6 with the third tile selected. A value outside the groups, such as 7, gets the
    // default list and no tile is selected.
    switch (currentMode) {
    case 3:
    case 4:
    case 10:
    case 11:
        return {3, 11, 4, 10};
    case 5:
    case 6:
    case 12:
        return {5, 12, 6};
    default:
        return {1, 0, 2};
    }
}

void CSelectViewModeWidget::setViewModes(const QVector<int> &modes, int currentMode)
{
    m_pModes->setModes(modes, currentMode);
    m_pModes->refreshTiles();
}

void CSelectViewModeWidget::slot_viewmodeSelected()
{
    // Nothing is emitted while no tile is selected, as when the current mode was not among the
    // modes given.
    if (CWidgetViewModeSub *tile = m_pModes->selectedTile())
        emit signal_ChangeLayoutMode(static_cast<enums::LayoutModeType>(tile->mode()));
}

void CSelectViewModeWidget::recordBase()
{
    // The base is taken once, at the first move or the first scaling, whichever comes first, and
    // with the unscaled panel size.
    if (m_bRecorded)
        return;
    m_bRecorded = true;
    m_recorder.recordBaseSize(442, 106, this);
}

void CSelectViewModeWidget::setScale(double scale)
{
    m_dOwnerScale = scale > 0 ? scale : 1.0;
    onScreenChanged();
}

QSize CSelectViewModeWidget::sizeHint() const
{
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    // Each tile takes 116 plus a gap of 16. The last one has no gap but the two margins add 32,
    // hence the 16 on top: three tiles give 412, four give 544.
    return QSize(int((m_pModes->count() * 132 + 16) * s), int(106 * s));
}

void CSelectViewModeWidget::onScreenChanged()
{
    // An owner scale of 0 means none was set yet, and the factor already held by the base class
    // stays in force.
    if (m_dOwnerScale > 0)
        m_dScaleFactor = m_dOwnerScale;
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    recordBase();
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/select-viewmode-widget.qss"));
    m_recorder.applyScaleOptionalResize(s, this, false);
    const int n = m_pModes->count();
    // The constructor's minimum of 106 would stop the panel from shrinking: at scale 0.75 it has
    // to become 79 high.
    setMinimumHeight(0);
    resize(int((n * 132 + 16) * s), int(106 * s));
    m_pModes->updateScale(s);
}

void CSelectViewModeWidget::moveEvent(QMoveEvent *event)
{
    recordBase();
    CBaseScaleWgt::moveEvent(event);
}

void CSelectViewModeWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass with its own paintEvent shows its style-sheet background only if it
    // draws PE_Widget itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

} // namespace views
} // namespace zv_app
