/*
 * Paints the cells as plain tiles from a stored cell map, with captions and a highlight, and
 * ignores video input. The setters change the stored state and mostly ask for a repaint, and
 * paintEvent reads that state back. Mouse events go out as signals for the owning window, a double
 * click together with the device id of the cell under it.
 */
#include "views/meeting/selfdrawn/clayoutcellspreviewdlg.h"

#include <QMouseEvent>
#include <QPainter>

namespace zv_app {
namespace views {

CLayoutCellsPreviewDlg::CLayoutCellsPreviewDlg(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CLayoutCellsPreviewDlg"));
}

void CLayoutCellsPreviewDlg::setRenderSize(int width, int height)
{
    // Recorded for renderSize() only; painting works from the cell rectangles.
    m_renderSize = QSize(width, height);
}

void CLayoutCellsPreviewDlg::setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells)
{
    m_cells = cells;
    update();
}

void CLayoutCellsPreviewDlg::setCellName(int key, const QString &name)
{
    // A key with no cell is ignored, so a late name for someone who has left adds no tile.
    auto it = m_cells.find(key);
    if (it != m_cells.end())
        it.value().setName(name);
    update();
}

void CLayoutCellsPreviewDlg::setCellMicMuted(int key, bool muted)
{
    auto it = m_cells.find(key);
    if (it != m_cells.end())
        it.value().setMicMuted(muted);
    update();
}

void CLayoutCellsPreviewDlg::setSpeakerIndex(int index)
{
    // This is compared with the map keys, not with a tile's position in the column.
    m_iSpeakerIndex = index;
    update();
}

void CLayoutCellsPreviewDlg::setShowLocalCellBorder(bool show)
{
    m_bShowLocalBorder = show;
    update();
}

void CLayoutCellsPreviewDlg::stopVideoRender()
{
    m_bRendering = false;
    // No cell has to be cleared: the map stays, and -1 stands for no speaker.
    m_iSpeakerIndex = -1;
}

void CLayoutCellsPreviewDlg::deliverFrame(int key, zv::engine::ZVFrame &frame)
{
    // Draws no video; the frame goes back with the caller.
    Q_UNUSED(key);
    Q_UNUSED(frame);
}

void CLayoutCellsPreviewDlg::deliverImage(int key, const QImage &image)
{
    Q_UNUSED(key);
    Q_UNUSED(image);
}

void CLayoutCellsPreviewDlg::setScaleFactor(double scale)
{
    // Zero or a negative scale falls back to 1.0, which keeps the font size and pen width in
    // paintEvent positive.
    m_dScale = scale > 0 ? scale : 1.0;
    update();
}

void CLayoutCellsPreviewDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter p(this);
    p.fillRect(rect(), QColor(0x31, 0x31, 0x31));
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(12 * m_dScale));
    p.setFont(font);
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        // The rectangles are used as given, so the caller must have scaled them already; only the
        // font, pen and caption margins are scaled here. At scale 1.5 the font is 18 pixels high.
        const QRectF r = it.value().rect();
        p.fillRect(r, QColor(0x3c, 0x41, 0x50));
        // Key 600 is the floating window's key for the local video, so that tile can be outlined
        // together with the speaker's.
        const bool highlighted = (it.key() == 600 && m_bShowLocalBorder) || it.key() == m_iSpeakerIndex;
        if (highlighted) {
            p.setPen(QPen(QColor(0x2b, 0xc1, 0x60), 2 * m_dScale));
            // A pen is centred on its line, so at scale 1 the 1-pixel inset keeps the 2-pixel
            // outline inside the tile.
            p.drawRect(r.adjusted(1, 1, -1, -1));
        }
        const QString name = it.value().name() + (it.value().micMuted() ? QStringLiteral("  \u2716") : QString());
        const QRectF caption = r.adjusted(6 * m_dScale, 0, -6 * m_dScale, -4 * m_dScale);
        p.setPen(Qt::white);
        // A 256-pixel tile at scale 1 leaves 256 - 12 = 244 pixels for the caption; a longer name
        // ends in an ellipsis.
        p.drawText(caption, Qt::AlignLeft | Qt::AlignBottom,
                   p.fontMetrics().elidedText(name, Qt::ElideRight, static_cast<int>(caption.width())));
    }
}

void CLayoutCellsPreviewDlg::mouseMoveEvent(QMouseEvent *event)
{
    // The event belongs to Qt and lives only for this call, so receivers must be connected
    // directly and must not keep the pointer.
    emit signalMouseMove(event);
}

void CLayoutCellsPreviewDlg::mousePressEvent(QMouseEvent *event)
{
    emit signalMousePress(event);
}

void CLayoutCellsPreviewDlg::mouseReleaseEvent(QMouseEvent *event)
{
    emit signalMouseRelease(event);
}

void CLayoutCellsPreviewDlg::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Stays -1 when the click hits no cell, for example in the gap between two rows.
    int deviceId = -1;
    for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
        if (it.value().rect().contains(event->pos())) {
            deviceId = static_cast<int>(it.value().deviceId());
            break;
        }
    }
    emit signalMouseDoubleClick(event, deviceId);
}

} // namespace views
} // namespace zv_app
