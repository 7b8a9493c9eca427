/*
 * Sizes a frameless box around wrapped text and paints its background and outline itself. The
 * width is fixed by the scale and the height follows from the text, so setTipText must set font,
 * text and width before it calls adjustSize.
 */
#include "custom_controls/ctipswidget.h"

#include "views/base/cuienvironment.h"
#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

using zv_app::helpers::CPalette;

using zv_app::views::CUiEnvironment;

CTipsWidget::CTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("CTipsWidget"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setWordWrap(true);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_label);
    setFixedWidth(256);
}

void CTipsWidget::setTipText(const QString &text, double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    m_label->setStyleSheet(
        CPalette::apply(QStringLiteral("font-size: %1px; color: @grey-850;")).arg(static_cast<int>(12 * m_dScale)));
    m_label->setText(text);
    // Scale 1.5 gives a box 384 px wide with an 18 px font.
    setFixedWidth(static_cast<int>(256 * m_dScale));
    adjustSize();
    if (CUiEnvironment::osType() == zv_app::helpers::COperatingSystem::Kylin) {
        // On Kylin the label is also given a fixed width, the box less its two 8 px margins (256 -
        // 16 = 240), and both are then measured again.
        m_label->setFixedWidth(width() - 16);
        m_label->adjustSize();
        adjustSize();
    }
}

void CTipsWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, true);
    painter.setPen(CPalette::color(CPalette::Grey300));
    painter.setBrush(CPalette::color(CPalette::White));
    painter.drawRoundedRect(rect(), 2, 2);
}
