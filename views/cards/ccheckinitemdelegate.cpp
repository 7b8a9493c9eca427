/*
 * Draws a list row with two texts, deriving its lengths from one scale factor. sizeHint and paint
 * both read that factor, so a change needs the rows laid out again as well as repainted; the list
 * view does this by resetting its model after updateScale.
 */
#include "views/cards/ccheckinitemdelegate.h"

#include "views/cards/ccheckinitemlistmodel.h"

#include <QPainter>

namespace zv_app {
namespace views {

CCheckInItemDelegate::CCheckInItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CCheckInItemDelegate::updateScale(double scale)
{
    // A zero or negative factor would give rows without height, so it falls back to 1.0.
    m_dScale = scale > 0 ? scale : 1.0;
}

QSize CCheckInItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The height is cut to whole pixels: scale 1.5 gives 72, and 1.3 gives 62 from 62.4.
    Q_UNUSED(index)
    return QSize(option.rect.width(), static_cast<int>(48 * m_dScale));
}

void CCheckInItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->fillRect(r, QColor(0xff, 0xff, 0xff));
    // One scaled pixel above the row's lower edge: a row at top 0 with height 48 and scale 1 gets
    // its line at 47.
    const double lineY = r.top() + r.height() - m_dScale;
    painter->setPen(QColor(0xf1, 0xf1, 0xf1));
    painter->drawLine(QPointF(r.left(), lineY), QPointF(r.right(), lineY));
    const int side = static_cast<int>(24 * m_dScale), vertical = static_cast<int>(16 * m_dScale);
    // At scale 1 a 48 pixel row keeps 16 pixels of height for the 14 pixel text.
    const QRect text = r.adjusted(side, vertical, -side, -vertical);
    QFont font = painter->font();
    // Qt requires a pixel size above zero, which a very small scale would otherwise break.
    font.setPixelSize(qMax(1, static_cast<int>(14 * m_dScale)));
    painter->setFont(font);
    painter->setPen(QColor(0x31, 0x31, 0x31));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(CCheckInItemListmodel::NameRole).toString());
    painter->setPen(QColor(0x91, 0x91, 0x91));
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, index.data(CCheckInItemListmodel::TimeRole).toString());
    painter->restore();
}

} // namespace views
} // namespace zv_app
