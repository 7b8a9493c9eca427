/*
 * Paints a microphone icon in layers: background, hover fill, the muted or live icon and, over the
 * live one, the lower part of a full-level icon. The setters only store state and ask for a
 * repaint. paintEvent() reads the current volume record from CCallController each time, so no
 * level is kept here, and levelTop() turns it into the first row to draw.
 */
#include "views/meeting/toolbar/clayoutmuteimage.h"

#include "models/call/ccallcontroller.h"
#include "helpers/cpalette.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

using zv_app::helpers::CPalette;

using zv_app::models::CCallController;

namespace {

// The level scale of the engine's audio-volume records.
constexpr int kSilence = -20;
constexpr int kLoudest = 20;
// The part of the icon that the level fills: the microphone's capsule, from 3/32 to 18/32 of the height.
constexpr double kCapsuleTop = 0.09375;
constexpr double kCapsuleBottom = 0.5625;

} // namespace

CLayoutMuteImage::CLayoutMuteImage(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    connect(CCallController::instance(), &CCallController::sigAudioVolumeInfoChanged, this,
            &CLayoutMuteImage::slotAudioVolumeInfoChanged);
}

void CLayoutMuteImage::setImages(const QString &muted, const QString &unmuted, const QString &full)
{
    m_muted = muted;
    m_unmuted = unmuted;
    m_full = full;
    update();
}

void CLayoutMuteImage::setChecked(bool checked)
{
    m_bChecked = checked;
    update();
}

void CLayoutMuteImage::setHovered(bool hovered)
{
    m_bHovered = hovered;
    update();
}

// A louder level gives a smaller row, as rows count from the top. At height 32 the capsule runs
// from 3 to 18: level 0 gives (1 - 20/40) * 15 + 3 = 10.5, cut to 10, and level 20 or more gives
// 3. Level -20 or less gives 32, which paintEvent() takes as nothing to draw.
int CLayoutMuteImage::levelTop(int level, int height)
{
    if (level < kSilence + 1)
        return height;
    const int clamped = qMin(level, kLoudest);
    const double lo = kCapsuleTop * height;
    const double hi = kCapsuleBottom * height;
    const double top = (1.0 - static_cast<double>(clamped - kSilence) / (kLoudest - kSilence)) * (hi - lo) + lo;
    return static_cast<int>(top);
}

void CLayoutMuteImage::slotAudioVolumeInfoChanged()
{
    // The level is drawn only over the live icon.
    if (m_bChecked)
        update();
}

void CLayoutMuteImage::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), CPalette::color(CPalette::Grey850));
    if (m_bHovered)
        painter.fillRect(rect(), CPalette::color(CPalette::Grey700));
    QSvgRenderer base(m_bChecked ? m_unmuted : m_muted);
    if (base.isValid())
        base.render(&painter, QRectF(rect()));
    if (!m_bChecked)
        return;
    const zv::engine::ZVAudioVolumeInfo info = CCallController::instance()->getAudioVolumeInfo();
    // Remote records carry other participants' levels; only the local one is shown here.
    if (info.is_remote)
        return;
    const int top = levelTop(info.volume, height());
    if (top >= height())
        return;
    QSvgRenderer full(m_full);
    if (!full.isValid())
        return;
    QImage level(size(), QImage::Format_ARGB32_Premultiplied);
    level.fill(Qt::transparent);
    {
        // This painter must end before the image is drawn from, hence the inner block.
        QPainter levelPainter(&level);
        full.render(&levelPainter, QRectF(level.rect()));
    }
    // Source and target are the same rectangle, so the rows land in place, unscaled.
    const QRect part(0, top, width(), height() - top);
    painter.drawImage(part, level, part);
}
