#include "views/share/cpreview.h"

#include <QPainter>
#include <QStyleOption>

CPreview::CPreview(QWidget *parent)
    : QWidget(parent)
{
}

void CPreview::setImage(const QImage &image)
{
    m_image = image;
    m_bHasImage = !image.isNull();
    update();
}

void CPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Style-sheet images and backgrounds of a plain QWidget are drawn only through its style.
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (m_bHasImage)
        painter.drawImage(rect(), m_image);
}
