#pragma once

#include <QStyledItemDelegate>

namespace zv_app {
namespace views {

// Draws a row of the webinar recipient picker: selection mark, name and, for the host, "(Host)".
class CWebinarDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CWebinarDelegate(double scale, QObject *parent = nullptr);
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
