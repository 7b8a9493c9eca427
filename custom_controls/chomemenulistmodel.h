#pragma once

#include "custom_controls/chomemenuiteminfo.h"

#include <QAbstractListModel>
#include <QVector>

namespace zv_app {
namespace custom_controls {

// The ordered entries of the home menu; it never deletes them.
class CHomeMenuListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { TextRole = Qt::UserRole + 1, NormalIconRole, SelectedIconRole, HoverIconRole };

    explicit CHomeMenuListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    void append(CHomeMenuItemInfo *item);
    void prepend(CHomeMenuItemInfo *item);
    void insertAfter(CHomeMenuItemInfo *item, int id);
    void removeById(int id);
    CHomeMenuItemInfo *find(int id) const;
    int rowOf(int id) const;
    // Tells the views that the entry with this id changed.
    void touch(int id);

private:
    void insertAt(int row, CHomeMenuItemInfo *item);

    QVector<CHomeMenuItemInfo *> m_items;
};

} // namespace custom_controls
} // namespace zv_app
