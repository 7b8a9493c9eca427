#pragma once

#include <QStyledItemDelegate>

namespace zv_app {
namespace custom_controls {

// Paints a home menu entry: theme-coloured background, icon for the state, white caption below it.
class CHomeMenuItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CHomeMenuItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setScale(double scale);
    double scale() const { return m_dScale; }

private:
    double m_dScale = 1.0;
};

} // namespace custom_controls
} // namespace zv_app
