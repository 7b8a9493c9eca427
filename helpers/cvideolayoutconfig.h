#pragma once

#include "helpers/ccellattribute.h"
#include "helpers/layoutcapacity.h"

#include <QHash>
#include <QVector>

#include <array>

namespace zv_app {
namespace helpers {

// The fixed geometry of every video layout the client draws itself. A layout type is the cell count times
// 100 plus a two-digit variant; the engine and the client use the same numbers. Built once, read-only after.
// Every getter returns a list owned by the table (valid for the life of the program) or null.
class CVideoLayoutConfig
{
public:
    using CellList = QVector<CCellAttribute>;

    static CVideoLayoutConfig *instance();

    const CellList *getCellsAttributeByType(int layoutType) const;
    // The list of a known gallery type, else the grid chosen by the participant count. Never null.
    const CellList *getGalleryCellsAttributeByCount(int layoutType, int count) const;
    // The list of a known speaker type, else the speaker layout chosen by the participant count. Never null.
    const CellList *getTraditionalSpeakerCellsAttributeByCount(int layoutType, int count) const;
    // One large cell with count - 1 small ones below it (count 2 to 6; else null).
    const CellList *get1Plus5BottomCellsAttributeByCount(int count) const;
    // One large cell with count - 1 small ones to its right (count 2 to 6; else null).
    const CellList *get1Plus5RightCellsAttribute(int count) const;
    LayoutCapacity getMaxCellsByCount(unsigned int count, bool single) const;

    static const std::array<int, 11> s_galleryLayoutTypes;
    static const std::array<int, 60> s_speakerLayoutTypes;

    const QHash<int, CellList> &layouts() const { return m_layoutCellsAttributeMap; }
    const QHash<int, CellList> &bottomLayouts() const { return m_1Plus5BottomCellsAttributeMap; }
    const QHash<int, CellList> &rightLayouts() const { return m_1Plus5RightCellsAttributeMap; }

private:
    CVideoLayoutConfig();
    void initCellsAttributes();

    QHash<int, CellList> m_layoutCellsAttributeMap;
    QHash<int, CellList> m_1Plus5BottomCellsAttributeMap;
    QHash<int, CellList> m_1Plus5RightCellsAttributeMap;
};

} // namespace helpers
} // namespace zv_app
