/*
 * Builds a clickable row of text and arrow, centred between two fixed gaps. setScale stores the
 * factor, and applyStyles derives the font size and colours from it, both there and whenever the
 * pointer enters or leaves.
 */
#include "custom_controls/cclickedmenulabel.h"

#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace custom_controls {

CClickedMenuLabel::CClickedMenuLabel(QWidget *parent)
    : QWidget(parent)
{
    // Without this attribute a QWidget subclass does not paint the background given in its style
    // sheet.
    setAttribute(Qt::WA_StyledBackground);
    m_labelText = new QLabel(this);
    m_labelText->setObjectName(QStringLiteral("m_labelText"));
    m_labelText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_labelImg = new QLabel(this);
    m_labelImg->setObjectName(QStringLiteral("m_labelImg"));
    m_labelImg->setFixedSize(16, 16);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(new QSpacerItem(24, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
    layout->addWidget(m_labelText);
    layout->addWidget(m_labelImg);
    layout->addItem(new QSpacerItem(24, 10, QSizePolicy::Fixed, QSizePolicy::Minimum));
}

void CClickedMenuLabel::setText(const QString &text)
{
    m_labelText->setText(text);
}

void CClickedMenuLabel::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    // Needs the new m_dScale: a scale of 1.5 gives a 21 px font here and a 24 px arrow below. The
    // row returns to its normal colours even under the pointer, until the next enter event.
    applyStyles(false);
    const int size = static_cast<int>(16 * m_dScale);
    m_labelImg->setFixedSize(size, size);
    m_labelImg->setStyleSheet(QStringLiteral("image: url(:/resources/images/window-title-bar/arrow.svg);"));
}

void CClickedMenuLabel::applyStyles(bool hover)
{
    const int font = static_cast<int>(14 * m_dScale);
    m_labelText->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                                   .arg(hover ? CPalette::hex(CPalette::Blue600) : CPalette::hex(CPalette::Grey850))
                                   .arg(font));
    // The sheet has no selector, so it applies to the child labels too and the whole row changes
    // colour together.
    setStyleSheet(hover ? CPalette::apply(QStringLiteral("background-color: @amber-50;"))
                        : CPalette::apply(QStringLiteral("background-color: @white;")));
}

void CClickedMenuLabel::enterEvent(QEvent *event)
{
    applyStyles(true);
    QWidget::enterEvent(event);
}

void CClickedMenuLabel::leaveEvent(QEvent *event)
{
    applyStyles(false);
    QWidget::leaveEvent(event);
}

void CClickedMenuLabel::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    // Emitted for any mouse button. Releases over the text or arrow arrive here as well, since a
    // plain QLabel leaves mouse events to its parent.
    emit signal_clicked();
}

} // namespace custom_controls
} // namespace zv_app
