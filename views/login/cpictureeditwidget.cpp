/*
 * Shows a picture in a frame, lets the mouse drag it and the wheel zoom it, and hands out the
 * framed result as a pixmap. openPicture() loads the source and centres it; the mouse and wheel
 * handlers adjust the picture's rectangle and ask for a repaint. paintEvent() draws the unchanged
 * source through that rectangle onto a canvas, which getEditedPixmap() returns after forcing a
 * fresh paint.
 */
#include "views/login/cpictureeditwidget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWheelEvent>

CPictureEditWidget::CPictureEditWidget(QWidget *parent)
    : QWidget(parent),
      m_pSource(new QPixmap)
{
}

CPictureEditWidget::~CPictureEditWidget()
{
    delete m_pSource;
    delete m_pCanvas;
}

void CPictureEditWidget::openPicture(const QString &path)
{
    if (path.trimmed().isEmpty())
        return;
    m_pSource->load(path);
    m_iWidth = m_pSource->width();
    m_iHeight = m_pSource->height();
    // A picture larger than the frame gets a negative offset: 300 wide in a 200 wide frame starts
    // at -50, so both sides are cut equally.
    m_iX = (width() - m_iWidth) / 2;
    m_iY = (height() - m_iHeight) / 2;
    m_bLoaded = true;
    update();
}

QPixmap *CPictureEditWidget::getEditedPixmap()
{
    if (!m_bLoaded)
        return nullptr;
    // The canvas holds the last paint; rendering now makes it what the frame shows at this moment, also right
    // after a picture was opened or moved and before the screen was updated.
    grab();
    // The widget keeps ownership and the next paint overwrites the contents, so a caller that
    // wants to keep the result must copy it.
    return m_pCanvas;
}

void CPictureEditWidget::mousePressEvent(QMouseEvent *event)
{
    m_iLastX = event->x();
    m_iLastY = event->y();
    if (event->button() == Qt::LeftButton)
        m_bDragging = true;
    setCursor(Qt::SizeAllCursor);
}

void CPictureEditWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDragging)
        return;
    m_iX += event->x() - m_iLastX;
    m_iY += event->y() - m_iLastY;
    m_iLastX = event->x();
    m_iLastY = event->y();
    update();
}

void CPictureEditWidget::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    setCursor(Qt::ArrowCursor);
    m_bDragging = false;
}

void CPictureEditWidget::wheelEvent(QWheelEvent *event)
{
    const QPointF cursor = event->position();
    const int dx = int(cursor.x() - m_iX);
    const int dy = int(cursor.y() - m_iY);
    if (event->angleDelta().y() > 0) {
        // The point under the cursor stays put: with left edge 50, width 200 and the cursor at
        // 150, dx is 100, the width becomes 220 and the edge 40, so the cursor is still halfway
        // across.
        m_iWidth = int(m_iWidth * 1.1);
        m_iHeight = int(m_iHeight * 1.1);
        m_iX = int(m_iX - dx * 0.1);
        m_iY = int(m_iY - dy * 0.1);
    } else {
        const int newWidth = int(m_iWidth * 0.9);
        // Tested before anything is stored, so a refused step leaves the rectangle as it was: 112
        // shrinks to 100, while 111 would give 99 and stays.
        if (newWidth < kMinZoomWidth)
            return;
        m_iWidth = newWidth;
        m_iHeight = int(m_iHeight * 0.9);
        m_iX = int(m_iX + dx * 0.1);
        m_iY = int(m_iY + dy * 0.1);
    }
    update();
}

void CPictureEditWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_pCanvas)
        m_pCanvas = new QPixmap(size());
    m_pCanvas->fill(Qt::white);
    QPainter widgetPainter(this);
    if (m_bLoaded && !m_pSource->isNull() && m_iWidth > 0 && m_iHeight > 0) {
        {
            // The inner block ends this painter before the canvas is read as a source below.
            QPainter canvasPainter(m_pCanvas);
            canvasPainter.setRenderHint(QPainter::Antialiasing);
            canvasPainter.setRenderHint(QPainter::SmoothPixmapTransform);
            canvasPainter.drawPixmap(m_iX, m_iY, m_iWidth, m_iHeight, *m_pSource);
        }
        widgetPainter.fillRect(rect(), QColor(0xd1, 0xd1, 0xd1));
        widgetPainter.drawPixmap(1, 1, width() - 2, height() - 2, *m_pCanvas);
        return;
    }
    widgetPainter.fillRect(rect(), QColor(0xd1, 0xd1, 0xd1));
    const int side = int(width() * 0.3);
    QSvgRenderer placeholder(QStringLiteral(":/resources/images/my-info/bg_upload.svg"));
    placeholder.render(&widgetPainter, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}
