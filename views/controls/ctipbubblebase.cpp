/*
 * Runs a tip from showing to timeout and gives its window the shape of the bubble. showTip marks
 * the tip pending and starts the timer, and slot_timeout clears the mark and hides it. updateQss
 * sets style and font, lets the subclass scale its layout through applyScale, then cuts the window
 * anew. The mask and the painting both come from bubblePath, so they follow the same outline.
 */
#include "views/controls/ctipbubblebase.h"

#include "views/controls/controlsresources.h"

#include "models/settings/clinguist.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QTimer>
#include <QtDebug>

namespace zv_app {
namespace views {

namespace {
constexpr int kLabelFontSize = 14;
}

CTipBubbleBase::CTipBubbleBase(QWidget *parent, int triangleHeight, int triangleWidth, int radius, int timeoutMs,
                               const QString &qss)
    : CBaseScaleWgt(parent),
      m_iTriangleHeight(triangleHeight),
      m_iTriangleWidth(triangleWidth),
      m_iRadius(radius),
      m_strQss(qss)
{
    initControlsResources();
    setParent(parent, Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    m_pTimer->setInterval(timeoutMs);
    connect(m_pTimer, &QTimer::timeout, this, &CTipBubbleBase::slot_timeout);
    // The slot is pure virtual here, but the call is dispatched when the signal fires, so it
    // reaches the subclass's version.
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CTipBubbleBase::slotOnLanguageChanged);
}

CTipBubbleBase::~CTipBubbleBase()
{
    m_pTimer->stop();
}

void CTipBubbleBase::showTip(bool force)
{
    // Without force, only a tip still pending comes back. A running timer is not restarted, so
    // time spent hidden counts: a 5000 ms tip shown again after 3 seconds has 2 left.
    if (force)
        m_bPending = true;
    else if (!m_bPending)
        return;
    if (!m_pTimer->isActive())
        m_pTimer->start();
    show();
}

void CTipBubbleBase::slot_timeout()
{
    // The single-shot timer has stopped by itself on a timeout; this matters when the slot is
    // called directly to close the tip early.
    m_pTimer->stop();
    m_bPending = false;
    hide();
}

void CTipBubbleBase::updateQss(double scale)
{
    qInfo() << objectName() << "updateQss scale:" << scale;
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    m_dTipScale = m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(m_strQss);
    // The text's size hint must follow the new font before the style is polished, or the bubble keeps the size
    // of the old font and cuts the text.
    QFont font = m_label->font();
    // The size is cut to whole pixels: 14 at scale 1.25 gives 17.
    font.setPixelSize(int(kLabelFontSize * m_dTipScale));
    m_label->setFont(font);
    applyScale(m_dTipScale);
    updateShape();
}

// Subclasses can override this to move the triangle away from the middle; mask and painting both
// follow.
int CTipBubbleBase::triangleX() const
{
    return width() / 2;
}

QPainterPath CTipBubbleBase::bubblePath() const
{
    const int w = width();
    const int h = height();
    const int x = triangleX();
    QPainterPath path;
    // The body ends above the foot by the triangle's height. With a height of 48 and a triangle of
    // 10 by 20, the body is 38 high and the triangle runs from x - 10 to x + 10 down to its point
    // at 48.
    path.addRoundedRect(QRectF(0, 0, w, h - m_iTriangleHeight), m_iRadius, m_iRadius);
    QPainterPath triangle;
    triangle.moveTo(x - m_iTriangleWidth / 2, h - m_iTriangleHeight);
    triangle.lineTo(x, h);
    triangle.lineTo(x + m_iTriangleWidth / 2, h - m_iTriangleHeight);
    triangle.closeSubpath();
    return path.united(triangle);
}

void CTipBubbleBase::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    updateShape();
}

void CTipBubbleBase::updateShape()
{
    // An empty outline is not used as a mask, and a mask that already matches is not set again.
    const QRegion shape(bubblePath().toFillPolygon().toPolygon());
    if (!shape.isEmpty() && mask() != shape)
        setMask(shape);
}

void CTipBubbleBase::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x43, 0x81, 0xff));
    painter.drawPath(bubblePath());
}

} // namespace views
} // namespace zv_app
