/*
 * Paints a member row for a list: a selection mark, the name, and "(Host)" at the right end where
 * it applies. The row's state comes from the model under two roles, Qt::UserRole + 2 for selected
 * and Qt::UserRole + 1 for the host test. paint narrows one rectangle from both sides as it goes,
 * and the name gets what is left.
 */
#include "views/chat/cwebinardelegate.h"

#include "views/chat/cchatemoji.h"
#include "helpers/cpalette.h"

#include <QPainter>
#include <QSvgRenderer>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CWebinarDelegate::CWebinarDelegate(double scale, QObject *parent)
    : QStyledItemDelegate(parent),
      m_dScale(scale > 0 ? scale : 1.0)
{
    CChatEmoji::initResources();
}

QSize CWebinarDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The width is the one the view offers; the height is 48 at scale 1.5.
    return QSize(option.rect.width(), int(32 * m_dScale));
}

void CWebinarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const double s = m_dScale;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool selected = index.data(Qt::UserRole + 2).toBool();
    // Rows without any item flags get no hover colour.
    const bool hovered = (option.state & QStyle::State_MouseOver) && (index.flags() != Qt::NoItemFlags);
    painter->fillRect(option.rect, CPalette::color(selected || hovered ? CPalette::Amber50 : CPalette::White));

    QRect area = option.rect.adjusted(int(16 * s), 0, -int(8 * s), 0);
    QFont f = option.font;
    f.setPixelSize(int(14 * s));
    painter->setFont(f);
    const int mark = int(16 * s);
    // Centres the mark: a row of 32 and a mark of 16 leave 8 above and below.
    const QRect markRect(area.left(), area.top() + (area.height() - mark) / 2, mark, mark);
    if (selected) {
        QSvgRenderer renderer(QStringLiteral(":/resources/images/chat/icon_selected.svg"));
        renderer.render(painter, markRect);
    } else {
        QSvgRenderer renderer(QStringLiteral(":/resources/images/chat/icon_noselect.svg"));
        renderer.render(painter, markRect);
    }
    // Steps past the mark's 16 plus a gap of 8.
    area.setLeft(area.left() + int(24 * s));
    // 0 marks the host. A row with no data under this role also reads as 0 and is drawn as the
    // host.
    if (index.data(Qt::UserRole + 1).toInt() == 0) {
        const QString host = tr("(Host)");
        const int w = painter->fontMetrics().horizontalAdvance(host);
        const QRect hostRect(area.right() - w, area.top(), w, area.height());
        painter->setPen(CPalette::color(CPalette::Grey400));
        painter->drawText(hostRect, Qt::AlignCenter, host);
        // The host label is placed before the name is measured, so a long name is shortened and
        // does not run under it.
        area.setRight(hostRect.left() - int(2 * s));
    }
    painter->setPen(CPalette::color(CPalette::Grey850));
    const QString name =
        painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width());
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, name);
    // Gives the view its painter back with the old font, pen and render hints, for the rows that
    // follow.
    painter->restore();
}

} // namespace views
} // namespace zv_app
