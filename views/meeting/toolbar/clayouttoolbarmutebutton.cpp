/*
 * Builds a button from a microphone icon over a caption and paints its background itself. The
 * setters store their values and end in applyState(), which picks the caption and the icon state
 * from the same two flags, so the two cannot disagree after it has run. Hovering is kept apart
 * from that: it goes to the icon and to paintEvent() directly.
 */
#include "views/meeting/toolbar/clayouttoolbarmutebutton.h"

#include "views/meeting/toolbar/clayoutmuteimage.h"
#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace {

constexpr int kMuteImageSize = 32;
constexpr int kMuteTextHeight = 18;
constexpr int kMuteImageMargin = 12;
constexpr int kMuteFontSize = 12;

} // namespace

CLayoutToolBarMuteButton::CLayoutToolBarMuteButton(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_imageLayout = new QHBoxLayout;
    m_imageLayout->setSpacing(0);
    m_image = new CLayoutMuteImage(this);
    m_image->setObjectName(QStringLiteral("m_image"));
    // The icon and the caption let mouse events through, so a release over either of them reaches
    // this widget's own mouseReleaseEvent().
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageLayout->addWidget(m_image);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_text->setAlignment(Qt::AlignCenter);
    outer->addLayout(m_imageLayout);
    outer->addWidget(m_text);
    setScale(1.0);
}

void CLayoutToolBarMuteButton::setChecked(bool checked)
{
    m_bChecked = checked;
    applyState();
}

void CLayoutToolBarMuteButton::setTexts(const QString &normal, const QString &checked)
{
    m_normalText = normal;
    m_checkedText = checked;
    applyState();
}

void CLayoutToolBarMuteButton::setImages(const QString &muted, const QString &unmuted, const QString &full)
{
    m_muted = muted;
    m_unmuted = unmuted;
    m_full = full;
    m_image->setImages(muted, unmuted, full);
    applyState();
}

// A scale of 0 or less is taken as 1.0. Sizes are cut to whole pixels: at 1.25 the icon is 40, the
// side margins 15, the caption height 22 (from 22.5) and the font 15.
void CLayoutToolBarMuteButton::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    const int image = static_cast<int>(kMuteImageSize * m_dScale);
    const int margin = static_cast<int>(kMuteImageMargin * m_dScale);
    m_image->setFixedSize(image, image);
    m_imageLayout->setContentsMargins(margin, 0, margin, 0);
    m_text->setFixedHeight(static_cast<int>(kMuteTextHeight * m_dScale));
    applyState();
    // The font is also set directly: the caption's size hint must follow the new size before the style is
    // polished, or a growing button keeps the width of the old size.
    QFont font = m_text->font();
    font.setPixelSize(static_cast<int>(kMuteFontSize * m_dScale));
    m_text->setFont(font);
    // A style sheet's font size overrides setFont(), so both have to be given the same pixel size.
    m_text->setStyleSheet(CPalette::apply(QStringLiteral("font-size: %1px; color: @white"))
                              .arg(static_cast<int>(kMuteFontSize * m_dScale)));
    updateGeometry();
}

QString CLayoutToolBarMuteButton::text() const
{
    return m_text->text();
}

// A button that is not checkable shows the normal caption and the unchecked icon whatever
// m_bChecked holds.
void CLayoutToolBarMuteButton::applyState()
{
    const bool live = m_bCheckable && m_bChecked;
    m_text->setText(live ? m_checkedText : m_normalText);
    m_image->setChecked(live);
}

void CLayoutToolBarMuteButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is flipped before the signal, so a slot that reads isChecked() gets the new value.
    // The caption and icon are left alone here and follow at the next applyState().
    if (event->button() == Qt::LeftButton) {
        m_bChecked = !m_bChecked;
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void CLayoutToolBarMuteButton::enterEvent(QEvent *event)
{
    m_bHovered = true;
    m_image->setHovered(true);
    update();
    QWidget::enterEvent(event);
}

void CLayoutToolBarMuteButton::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    m_image->setHovered(false);
    update();
    QWidget::leaveEvent(event);
}

void CLayoutToolBarMuteButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The square base fill covers the whole widget first; the rounded hover shape goes over it, so
    // its corners show the base colour.
    painter.fillRect(rect(), CPalette::color(CPalette::Grey850));
    if (m_bHovered) {
        painter.setBrush(CPalette::color(CPalette::Grey700));
        painter.drawRoundedRect(rect(), 2, 2);
    }
}
