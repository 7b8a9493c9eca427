/*
 * Builds a small status strip, a round dot beside a text, whose look follows a stored status and
 * scale. Both setters store their value first, then restyle the dot from both values and shrink
 * the widget to its contents, so they may be called in either order.
 */
#include "views/whiteboard/button_share.h"

#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>

using zv_app::helpers::CPalette;

Button_share::Button_share(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Button_share"));
    resize(197, 28);
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(CPalette::apply(QStringLiteral("background-color: @grey-850;")));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pVertical = new QWidget(this);
    m_pVertical->setObjectName(QStringLiteral("verticalWidget"));
    outer->addWidget(m_pVertical);
    auto *row = new QHBoxLayout(m_pVertical);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(6);
    m_pDot = new QWidget(m_pVertical);
    m_pDot->setObjectName(QStringLiteral("ShareBtn"));
    m_pDot->setFixedSize(8, 8);
    m_pDot->setAttribute(Qt::WA_StyledBackground, true);
    // This first colour lasts until setStatus or setScale restyles the dot.
    m_pDot->setStyleSheet(CPalette::apply(QStringLiteral("background-color: @red-500; border-radius: 4px;")));
    m_pLabel = new QLabel(m_pVertical);
    m_pLabel->setObjectName(QStringLiteral("label_text"));
    // Markup in the text is shown literally instead of being rendered.
    m_pLabel->setTextFormat(Qt::PlainText);
    m_pLabel->setStyleSheet(
        CPalette::apply(QStringLiteral("color: @white; font-size: 14px; background: transparent;")));
    row->addWidget(m_pDot);
    row->addWidget(m_pLabel);
}

void Button_share::styleDot()
{
    // The radius is half the current width, which keeps the dot round: a 12 px dot gets 6 px. The
    // fixed size must therefore be set before this runs.
    m_pDot->setStyleSheet(QStringLiteral("background-color: %1; border-radius: %2px;")
                              .arg(m_bStatus ? CPalette::hex(CPalette::Lime500) : CPalette::hex(CPalette::Amber500))
                              .arg(m_pDot->width() / 2));
}

void Button_share::fitContents()
{
    // The inner widget is sized first, then the outer one around it.
    m_pVertical->adjustSize();
    adjustSize();
}

void Button_share::setStatus(bool status, const QString &text)
{
    m_bStatus = status;
    styleDot();
    m_pLabel->setText(text);
    fitContents();
}

void Button_share::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    // Sizes are cut to whole pixels: a scale of 1.3 gives 10.4 and so a 10 px dot.
    m_pDot->setFixedSize(int(8 * m_dScale), int(8 * m_dScale));
    styleDot();
    m_pLabel->setStyleSheet(CPalette::apply(QStringLiteral("color: @white; font-size: %1px; background: transparent;"))
                                .arg(int(m_dScale * 14)));
    fitContents();
}

void Button_share::enterEvent(QEvent *event)
{
    // Fires each time the pointer enters the widget; no click is needed.
    emit mySignal();
    QWidget::enterEvent(event);
}
