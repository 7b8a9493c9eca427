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
    if (m_bHasImage) {
        // Fitted with its own proportions, centred.
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_image);
    }
}
