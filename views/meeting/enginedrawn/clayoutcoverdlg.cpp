/*
 * Draws the watermark twice with the same call and arguments: once into an off-screen image from
 * which the window mask is cut, and once in the paint event onto the window itself. Text, switch,
 * scale and size feed both drawings, so a change to one of them leads back to updateShape(). Mouse
 * moves and presses that land on the masked pixels go out as signals.
 */
#include "views/meeting/enginedrawn/clayoutcoverdlg.h"

#include "views/base/cwidgetutils.h"

#include <QBitmap>
#include <QDebug>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace zv_app {
namespace views {

CLayoutCoverDlg::CLayoutCoverDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CLayoutCoverDlg"));
    resize(400, 300);
    setMaximumSize(4096, 3112);
    setWindowTitle(QString());
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // Masks the window down before its first show, while no watermark is set yet.
    updateShape();
}

CLayoutCoverDlg::~CLayoutCoverDlg()
{
    qInfo() << "zv_app::views::CLayoutCoverDlg::~CLayoutCoverDlg";
    qInfo() << "done";
}

void CLayoutCoverDlg::setWatermark(bool enabled, const QString &text)
{
    if (enabled == m_bWatermarkEnabled && text == m_strWatermark)
        return;
    m_bWatermarkEnabled = enabled;
    m_strWatermark = text;
    updateShape();
    update();
}

void CLayoutCoverDlg::setScaleFactor(double scale)
{
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale;
    updateShape();
}

void CLayoutCoverDlg::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    updateShape();
}

void CLayoutCoverDlg::updateShape()
{
    QRegion shape;
    // Blank text or an empty size leaves the region empty; an image of no size would be null and
    // could not be painted on.
    if (m_bWatermarkEnabled && !m_strWatermark.trimmed().isEmpty() && !size().isEmpty()) {
        QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is read for its alpha.
            QPainter painter(&picture);
            CWidgetUtils::drawWaterMark(&painter, m_strWatermark, width(), height(), m_dScale);
        }
        // A mask has one bit per pixel, so soft edges are cut to in or out.
        shape = QRegion(QBitmap::fromImage(picture.createAlphaMask(Qt::ThresholdAlphaDither)));
    }
    // An empty region would lift the shape and show the whole window: one corner pixel stands in for nothing.
    setMask(shape.isEmpty() ? QRegion(0, 0, 1, 1) : shape);
}

void CLayoutCoverDlg::mouseMoveEvent(QMouseEvent *event)
{
    emit sigMouseMove(event);
}

void CLayoutCoverDlg::mousePressEvent(QMouseEvent *event)
{
    emit sigMousePress(event);
}

void CLayoutCoverDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_bWatermarkEnabled || m_strWatermark.trimmed().isEmpty())
        return;
    ++m_iWatermarkPaints;
    QPainter painter(this);
    CWidgetUtils::drawWaterMark(&painter, m_strWatermark, width(), height(), m_dScale);
}

} // namespace views
} // namespace zv_app
