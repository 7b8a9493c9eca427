/*
 * Places the base class's icon to the left of its caption, with spacing and margins that follow
 * the scale.
 */
#include "views/controls/clayouttoolbarhbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kImageSize = 32;
constexpr int kSpacing = 4;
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
    // Both layouts must be in place first, since applyLayoutScale changes m_outer.
    initScale();
}

void CLayoutToolBarHButton::applyLayoutScale(double scale)
{
    // Truncates to whole pixels: at scale 1.25 the icon is 40 and the spacing 5.
    const auto px = [scale](int v) { return static_cast<int>(v * scale); };
    m_image->setFixedSize(px(kImageSize), px(kImageSize));
    m_outer->setSpacing(px(kSpacing));
    m_outer->setContentsMargins(px(kMarginX), px(kMarginY), px(kMarginX), px(kMarginY));
}

void CLayoutToolBarHButton::contentChanged()
{
    // Resizes the button to its new size hint, since the caption's width counts towards its own.
    adjustSize();
}
