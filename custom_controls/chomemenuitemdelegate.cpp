/*
 * Draws each entry in three layers taken from the model's roles: background, icon, caption. The
 * scale affects the icon size and, through it, where the caption starts.
 */
#include "custom_controls/chomemenuitemdelegate.h"

#include "custom_controls/chomemenulistmodel.h"
#include "views/base/cuienvironment.h"
#include "helpers/cpalette.h"

#include <QPainter>
#include <QPixmap>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace custom_controls {

CHomeMenuItemDelegate::CHomeMenuItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void CHomeMenuItemDelegate::setScale(double scale)
{
    m_dScale = scale;
}

void CHomeMenuItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(views::CUiEnvironment::themeColor()));
    painter->drawRect(r);
    painter->restore();

    int role = CHomeMenuListModel::NormalIconRole;
    // Selection is tested first, so a selected entry keeps its selected icon while the pointer is
    // over it.
    if (option.state & QStyle::State_Selected) {
        role = CHomeMenuListModel::SelectedIconRole;
    } else if (option.state & QStyle::State_MouseOver) {
        role = CHomeMenuListModel::HoverIconRole;
    }
    const QString path = index.data(role).toString();
    // Without an icon path the entry ends here, with the background alone.
    if (path.isEmpty()) {
        return;
    }
    const int size = static_cast<int>(32 * m_dScale);
    const QPixmap icon = QPixmap(path).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter->drawPixmap(r.left() + (r.width() - icon.width()) / 2, r.top(), icon);
    painter->save();
    painter->setPen(CPalette::color(CPalette::White));
    // The caption gets what is left after one icon height above and one below: in a row 96 px high
    // at scale 1 it spans 32 to 64.
    const QRect textRect(r.left(), r.top() + icon.height(), r.width(), r.height() - 2 * icon.height());
    painter->drawText(textRect, Qt::AlignCenter, index.data(CHomeMenuListModel::TextRole).toString());
    painter->restore();
}

} // namespace custom_controls
} // namespace zv_app
