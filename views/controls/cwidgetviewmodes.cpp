/*
 * Creates, places and scales the layout tiles and keeps track of the selected one. setModes
 * replaces the whole set, and layoutTiles positions it from each tile's row and column. A tile's
 * click arrives in slot_subSelected, which moves the selection and then signals the owner.
 */
#include "views/controls/cwidgetviewmodes.h"

#include "views/controls/cwidgetviewmodesub.h"

namespace zv_app {
namespace views {

CWidgetViewModes::CWidgetViewModes(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CWidgetViewModes"));
}

void CWidgetViewModes::setModes(const QVector<int> &modes, int currentMode)
{
    // The old tiles are deleted at once, so setModes must not run from inside a tile's own signal.
    // The selection points at one of them and has to be cleared too.
    qDeleteAll(m_tiles);
    m_tiles.clear();
    m_pSelected = nullptr;
    for (int i = 0; i < modes.size(); ++i) {
        auto *tile = new CWidgetViewModeSub(this);
        tile->setRow(0);
        tile->setColumn(i);
        tile->setMode(modes[i]);
        tile->setFixedSize(kTileWidth, kTileHeight);
        connect(tile, &CWidgetViewModeSub::signal_selected, this, &CWidgetViewModes::slot_subSelected);
        connect(tile, &CWidgetViewModeSub::signal_doubliClicked, this, &CWidgetViewModes::slot_doubliClicked);
        // If no mode matches, nothing is selected; if the current mode appears twice, the last
        // such tile is.
        if (modes[i] == currentMode)
            m_pSelected = tile;
        m_tiles.append(tile);
    }
    markSelected();
    layoutTiles(true);
}

void CWidgetViewModes::markSelected()
{
    for (CWidgetViewModeSub *tile : qAsConst(m_tiles))
        tile->setSelected(tile == m_pSelected);
}

void CWidgetViewModes::updateScale(double scale)
{
    // An unchanged scale needs no work, since setModes already lays out new tiles with the stored
    // one.
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale;
    layoutTiles(false);
}

void CWidgetViewModes::refreshTiles()
{
    layoutTiles(true);
}

void CWidgetViewModes::layoutTiles(bool refreshIcons)
{
    const double s = m_dScale;
    for (CWidgetViewModeSub *tile : qAsConst(m_tiles)) {
        tile->setFixedSize(int(kTileWidth * s), int(kTileHeight * s));
        // The scaled position is cut to whole pixels only at the end, so rounding does not add up
        // along the row: column 2 is at 264, or 396 at scale 1.5.
        tile->move(int(tile->column() * (kTileWidth + 16) * s), int(tile->row() * (kTileHeight + 8) * s));
        tile->show();
        // Tiles made after a scale change need their icon area scaled as well as their picture set.
        if (refreshIcons)
            tile->setModeIcon();
        tile->setScale(s);
    }
}

void CWidgetViewModes::slot_subSelected()
{
    // sender() is null when the slot is called directly; the selection then stays. The signal goes
    // out regardless, also for a click on the tile already selected.
    auto *tile = qobject_cast<CWidgetViewModeSub *>(sender());
    if (tile && tile != m_pSelected) {
        m_pSelected = tile;
        markSelected();
    }
    emit signal_viewmodeSelected();
}

void CWidgetViewModes::slot_doubliClicked()
{
    emit signal_viewmodeShare();
}

} // namespace views
} // namespace zv_app
