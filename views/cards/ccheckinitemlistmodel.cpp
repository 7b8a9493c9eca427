/*
 * Keeps the check-in rows in two parallel string lists, where one index stands for one person.
 * Adding and clearing change both lists together, which is why a row number checked against the
 * names is also valid for the times. Appended rows reach the views through the reset in
 * updateItems, so a refill runs as clear, add, update.
 */
#include "views/cards/ccheckinitemlistmodel.h"

namespace zv_app {
namespace views {

CCheckInItemListmodel::CCheckInItemListmodel(QObject *parent)
    : QAbstractListModel(parent)
{
}

bool CCheckInItemListmodel::inRange(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= 0 && index.row() < m_listNames.size();
}

int CCheckInItemListmodel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : m_listNames.size();
}

QVariant CCheckInItemListmodel::data(const QModelIndex &index, int role) const
{
    if (!inRange(index))
        return QVariant();
    if (role == NameRole)
        return m_listNames.at(index.row());
    if (role == TimeRole)
        return m_listTimes.at(index.row());
    // Other roles, the display role among them, get an empty value; the delegate asks for the two
    // custom roles itself.
    return QVariant();
}

Qt::ItemFlags CCheckInItemListmodel::flags(const QModelIndex &index) const
{
    return inRange(index) ? QAbstractListModel::flags(index) : Qt::NoItemFlags;
}

bool CCheckInItemListmodel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!inRange(index) || (role != NameRole && role != TimeRole))
        return false;
    QStringList &list = role == NameRole ? m_listNames : m_listTimes;
    list[index.row()] = value.toString();
    // Naming the role tells the views that the other text of the row is unchanged.
    emit dataChanged(index, index, {role});
    return true;
}

void CCheckInItemListmodel::addItem(const QString &name, const QString &time)
{
    m_listNames.append(name);
    m_listTimes.append(time);
}

void CCheckInItemListmodel::clearItems()
{
    beginResetModel();
    m_listNames.clear();
    m_listTimes.clear();
    endResetModel();
}

void CCheckInItemListmodel::updateItems()
{
    // No data changes between the two calls. The reset makes attached views read the row count and
    // size hints again, which serves both appended rows and a new scale; it also drops any
    // selection and current index.
    beginResetModel();
    endResetModel();
}

} // namespace views
} // namespace zv_app
