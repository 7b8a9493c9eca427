#pragma once

#include <QStyledItemDelegate>

namespace zv_app {
namespace views {

// Paints one check-in record: the name on the left, the time on the right, a thin line under the row.
class CCheckInItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CCheckInItemDelegate(QObject *parent = nullptr);

    void updateScale(double scale);
    double scale() const { return m_dScale; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
