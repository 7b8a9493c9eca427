/*
 * Shows one line of text in a frameless tooltip window with a rounded white box painted behind it,
 * and resizes the window whenever the text is set.
 */
#include "views/chat/cchattipswidget.h"

#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CChatTipsWidget::CChatTipsWidget(QWidget *parent)
    : QWidget(parent)
{
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(15, 5, 15, 7);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setStyleSheet(CPalette::apply(QStringLiteral("color:@grey-850;")));
    layout->addWidget(m_label);
}

void CChatTipsWidget::setText(const QString &text)
{
    m_label->setText(text);
    adjustSize();
}

QString CChatTipsWidget::text() const
{
    return m_label->text();
}

void CChatTipsWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(CPalette::color(CPalette::Grey150));
    painter.setBrush(Qt::white);
    // The top kArrowHeight pixels stay transparent, so the box begins at 5.5. The half pixels
    // centre the one-pixel outline on whole pixels: at a width of 100 it runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(0.5, kArrowHeight + 0.5, width() - 1, height() - kArrowHeight - 1), kRadius,
                            kRadius);
}

} // namespace views
} // namespace zv_app
