#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace zv_app {
namespace views {

// The rows of the check-in record list: one name and one check-in time per person.
class CCheckInItemListmodel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int NameRole = Qt::UserRole;
    static constexpr int TimeRole = Qt::UserRole + 1;

    explicit CCheckInItemListmodel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

    // Appends without telling the views; the caller announces one reset after adding (updateItems).
    void addItem(const QString &name, const QString &time);
    void clearItems();
    void updateItems();

private:
    bool inRange(const QModelIndex &index) const;

    QStringList m_listNames;
    QStringList m_listTimes;
};

} // namespace views
} // namespace zv_app
