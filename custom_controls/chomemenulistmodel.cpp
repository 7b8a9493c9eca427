/*
 * Keeps a flat list of entry pointers and serves their fields to views through custom roles.
 * Entries are addressed by id: rowOf turns an id into a row, and the other lookups and edits build
 * on it. Since the pointers are stored as they are, an entry must stay alive for as long as it is
 * listed.
 */
#include "custom_controls/chomemenulistmodel.h"

namespace zv_app {
namespace custom_controls {

CHomeMenuListModel::CHomeMenuListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int CHomeMenuListModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a view asks for children of an entry, and a flat list has none.
    return parent.isValid() ? 0 : m_items.size();
}

QVariant CHomeMenuListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || index.row() < 0 || index.row() >= m_items.size()) {
        return QVariant();
    }
    const CHomeMenuItemInfo *item = m_items.at(index.row());
    switch (role) {
    case TextRole:
        return item->text;
    case NormalIconRole:
        return item->normalIcon;
    case SelectedIconRole:
        return item->selectedIcon;
    case HoverIconRole:
        return item->hoverIcon;
    default:
        return QVariant();
    }
}

void CHomeMenuListModel::insertAt(int row, CHomeMenuItemInfo *item)
{
    // Views learn of the change through this begin/end pair, so the vector may change only between
    // the two calls. The row must lie between 0 and the current size.
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    endInsertRows();
}

void CHomeMenuListModel::append(CHomeMenuItemInfo *item)
{
    if (item) {
        insertAt(m_items.size(), item);
    }
}

void CHomeMenuListModel::prepend(CHomeMenuItemInfo *item)
{
    // A null entry would crash every later paint; it is ignored like a null append.
    if (item) {
        insertAt(0, item);
    }
}

void CHomeMenuListModel::insertAfter(CHomeMenuItemInfo *item, int id)
{
    if (!item || rowOf(item->id) >= 0) {
        return;
    }
    const int row = rowOf(id);
    // With ids 1, 2, 3 an entry placed after id 2 goes to row 2; an unknown id puts it at the end.
    insertAt(row >= 0 ? row + 1 : m_items.size(), item);
}

void CHomeMenuListModel::removeById(int id)
{
    const int row = rowOf(id);
    if (row < 0) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_items.remove(row);
    endRemoveRows();
}

CHomeMenuItemInfo *CHomeMenuListModel::find(int id) const
{
    const int row = rowOf(id);
    return row >= 0 ? m_items.at(row) : nullptr;
}

int CHomeMenuListModel::rowOf(int id) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->id == id) {
            return i;
        }
    }
    return -1;
}

void CHomeMenuListModel::touch(int id)
{
    const int row = rowOf(id);
    if (row >= 0) {
        emit dataChanged(index(row, 0), index(row, 0));
    }
}

} // namespace custom_controls
} // namespace zv_app
