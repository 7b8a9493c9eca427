/*
 * Lays out a toolbar button as a single row, icon first and caption after it, and scales the icon
 * size, gap and margins together.
 */
#include "views/meeting/toolbar/clayouttoolbarhbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kHButtonImageSize = 32;
constexpr int kHButtonSpacing = 4;
constexpr int kMarginX = 8;
constexpr int kMarginY = 4;

} // namespace

CLayoutToolBarHButton::CLayoutToolBarHButton(QWidget *parent)
    : CLayoutToolBarButtonBase(parent)
{
    m_outer = new QHBoxLayout(this);
    auto *imageLayout = new QVBoxLayout;
    imageLayout->setSpacing(0);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    imageLayout->addWidget(m_image);
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_outer->addLayout(imageLayout);
    m_outer->addWidget(m_text);
    // Comes last because applyLayoutScale() dereferences m_outer.
    initScale();
}

// Products are cut to whole pixels: at a scale of 1.1 the icon is 35, the gap 4, the side margins
// 8 and the upper and lower margins 4.
void CLayoutToolBarHButton::applyLayoutScale(double scale)
{
    const auto px = [scale](int v) { return static_cast<int>(v * scale); };
    m_image->setFixedSize(px(kHButtonImageSize), px(kHButtonImageSize));
    m_outer->setSpacing(px(kHButtonSpacing));
    m_outer->setContentsMargins(px(kMarginX), px(kMarginY), px(kMarginX), px(kMarginY));
}

void CLayoutToolBarHButton::contentChanged()
{
    adjustSize();
}
