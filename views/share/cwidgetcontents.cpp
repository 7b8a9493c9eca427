/*
 * Builds share tiles from the engine's source list, places them on a scaled grid and keeps at most
 * one of them as the page's selection. addTile() gives each tile its cell and connects it, and
 * relayout() turns cells into pixels and shows the tiles. Clicks arrive from the tiles through the
 * two slots, which pass them on as the page's own signals.
 */
#include "views/share/cwidgetcontents.h"

#include "views/share/cwidgetcontentsub.h"

#include <QDebug>

CWidgetContents::CWidgetContents(QWidget *parent)
    : QWidget(parent)
{
}

CWidgetContents::~CWidgetContents()
{
    clearContents();
    qInfo() << "CWidgetContents::~CWidgetContents";
}

void CWidgetContents::clearContents()
{
    // Dropped first, since the tile it points to is about to be deleted.
    m_pSelected = nullptr;
    for (CWidgetContentSub *tile : m_tiles) {
        tile->hide(); // withdraws its live thumbnail
        tile->setParent(nullptr);
        delete tile;
    }
    m_tiles.clear();
}

CWidgetContentSub *CWidgetContents::addTile(bool isWhiteBoard, QWidget *container)
{
    auto *tile = new CWidgetContentSub(this, isWhiteBoard, container);
    connect(tile, &CWidgetContentSub::signal_selected, this, &CWidgetContents::slot_subSelected);
    connect(tile, &CWidgetContentSub::signal_doubliClicked, this, &CWidgetContents::slot_doubliClicked);
    // The count before appending is the new tile's index: the sixth tile has n = 5 and lands in
    // row 1, column 1.
    const int n = m_tiles.size();
    tile->setRow(n / kColumns);
    tile->setColumn(n % kColumns);
    tile->setFixedSize(static_cast<int>(kTileWidth * m_dScale), static_cast<int>(kTileHeight * m_dScale));
    m_tiles.append(tile);
    return tile;
}

void CWidgetContents::setContentSourceList(const std::vector<zv::engine::ZVContentSourceInfo *> &list, int kind,
                                           QWidget *thumbnailContainer)
{
    clearContents();
    int screenNumber = 0;
    for (zv::engine::ZVContentSourceInfo *source : list) {
        if (!source)
            continue;
        // Kind 0 takes sources of type 0, a kind above 0 takes type 1, and a negative kind takes
        // none.
        const bool take = (kind == 0 && source->type == 0) || (kind > 0 && source->type == 1);
        if (!take)
            continue;
        CWidgetContentSub *tile = addTile(false, thumbnailContainer);
        if (kind == 0 && source->type == 0)
            tile->setName(tr("Screen %1").arg(++screenNumber));
        else
            tile->setName(QString::fromUtf8(
                source->windowTitle, static_cast<int>(::strnlen(source->windowTitle, sizeof source->windowTitle))));
        // Must come before relayout(true), because loadIcon() picks the picture by the record's
        // type.
        tile->setContentSourceInfo(*source);
    }
    relayout(true);
}

void CWidgetContents::addWhiteBoardTile()
{
    // Without a container the tile registers no live thumbnail. It has a cell but no position yet;
    // loadIcons() or relayout() places it.
    CWidgetContentSub *tile = addTile(true, nullptr);
    tile->setName(tr("WhiteBoard"));
}

void CWidgetContents::loadIcons()
{
    relayout(true);
}

void CWidgetContents::relayout(bool loadIcons)
{
    for (CWidgetContentSub *tile : m_tiles) {
        tile->setFixedSize(static_cast<int>(kTileWidth * m_dScale), static_cast<int>(kTileHeight * m_dScale));
        // The gaps of 10 and 6 scale with the tiles: row 1, column 1 sits at (182, 130) at scale
        // 1.0 and at (273, 195) at 1.5.
        tile->move(static_cast<int>(tile->getColumn() * (kTileWidth + 10) * m_dScale),
                   static_cast<int>(tile->getRow() * (kTileHeight + 6) * m_dScale));
        tile->show();
        if (loadIcons)
            tile->loadIcon();
        else
            tile->setScale(m_dScale);
    }
}

void CWidgetContents::setScale(double scale)
{
    m_dScale = scale;
    relayout(false);
}

CWidgetContentSub *CWidgetContents::currentSelectedSub() const
{
    return m_tiles.contains(m_pSelected) ? m_pSelected : nullptr;
}

void CWidgetContents::setSelectedSub(CWidgetContentSub *sub)
{
    // Null is let through even when nothing is selected, so it resets the look of every tile. No
    // signal is sent from here.
    if (sub && sub == m_pSelected)
        return;
    m_pSelected = sub;
    for (CWidgetContentSub *tile : m_tiles)
        tile->setSelected(tile == m_pSelected);
}

void CWidgetContents::selectIndex(int index)
{
    if (index >= 0 && index < m_tiles.size())
        setSelectedSub(m_tiles.at(index));
}

void CWidgetContents::slot_subSelected()
{
    auto *sender = qobject_cast<CWidgetContentSub *>(QObject::sender());
    if (sender && sender != m_pSelected) {
        m_pSelected = sender;
        for (CWidgetContentSub *tile : m_tiles)
            tile->setSelected(tile == m_pSelected);
    }
    // Sent on a repeated click on the selected tile as well. The clicked tile has already marked
    // itself in its mousePressEvent().
    emit signal_contentSelected();
}

void CWidgetContents::slot_doubliClicked()
{
    emit signal_contentShare();
}
