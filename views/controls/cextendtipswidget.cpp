#include "views/controls/cextendtipswidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

namespace {
constexpr int kExtendTipsTriangleHeight = 12;
}

CExtendTipsWidget::CExtendTipsWidget(QWidget *parent)
    : CTipBubbleBase(parent, kExtendTipsTriangleHeight, 20, 2, 10000,
                     QStringLiteral(":/resources/qss/extend-tips-widget.qss"))
{
    setObjectName(QStringLiteral("CExtendTipsWidget"));
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("m_close"));
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setFixedSize(28, 28);
    m_extend = new QPushButton(this);
    m_extend->setObjectName(QStringLiteral("m_extend"));
    m_extend->setCursor(Qt::PointingHandCursor);
    m_extend->setFixedSize(88, 32);
    m_label->setWordWrap(true);

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, kExtendTipsTriangleHeight + 16);
    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_close);
    auto *middle = new QHBoxLayout;
    middle->addSpacing(16);
    middle->addWidget(m_label);
    middle->addSpacing(16);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(m_extend);
    bottom->addSpacing(16);
    m_layout->addLayout(top);
    m_layout->addLayout(middle);
    m_layout->addLayout(bottom);
    setFixedSize(280, 136);

    connect(m_close, &QPushButton::clicked, this, &CExtendTipsWidget::slot_close);
    connect(m_extend, &QPushButton::clicked, this, &CExtendTipsWidget::slot_extend);
    slotOnLanguageChanged();
}

void CExtendTipsWidget::setMinutes(int minutes)
{
    m_iMinutes = minutes;
    updateText();
}

void CExtendTipsWidget::updateText()
{
    m_label->setText(
        tr("%1 minutes left to the end of the meeting, do you want to extend the meeting time?").arg(m_iMinutes));
    fitHeight();
}

void CExtendTipsWidget::fitHeight()
{
    // A text that needs one more line (a long translation, a larger font, a later language change) makes the tip
    // taller instead of cut.
    const double s = tipScale();
    // The layouts keep the height they measured for this width before the font or text changed.
    for (int i = 0; i < m_layout->count(); ++i)
        m_layout->itemAt(i)->invalidate();
    m_layout->invalidate();
    setFixedHeight(qMax(int(136 * s), m_layout->totalHeightForWidth(width())));
}

void CExtendTipsWidget::slot_close()
{
    slot_timeout();
}

void CExtendTipsWidget::slot_extend()
{
    slot_timeout();
    emit sigConfExtend();
}

void CExtendTipsWidget::slotOnLanguageChanged()
{
    updateText();
    m_extend->setText(tr("Extend"));
}

int CExtendTipsWidget::triangleX() const
{
    // The owner's scale: showing the tip on a screen of another dpi must not move the arrow off the button.
    return int(kTriangleX * tipScale());
}

void CExtendTipsWidget::applyScale(double s)
{
    updateText();
    m_close->setFixedSize(int(28 * s), int(28 * s));
    m_extend->setFixedSize(int(88 * s), int(32 * s));
    m_layout->setContentsMargins(0, 0, 0, int((12 + 16) * s));
    setFixedWidth(int(280 * s));
    fitHeight();
}

} // namespace views
} // namespace zv_app
