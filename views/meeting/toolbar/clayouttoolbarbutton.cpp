/*
 * Stacks an icon over a caption of fixed height and sizes both again, with the side margins,
 * whenever the base class applies a scale.
 */
#include "views/meeting/toolbar/clayouttoolbarbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kButtonImageSize = 32;
constexpr int kButtonTextHeight = 18;
constexpr int kButtonImageMargin = 12;

} // namespace

CLayoutToolBarButton::CLayoutToolBarButton(QWidget *parent)
    : CLayoutToolBarButtonBase(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_imageLayout = new QHBoxLayout;
    m_imageLayout->setSpacing(0);
    m_imageLayout->addWidget(m_image);
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_text->setAlignment(Qt::AlignCenter);
    outer->addLayout(m_imageLayout);
    outer->addWidget(m_text);
    // Must come last: it leads to applyLayoutScale(), which needs m_imageLayout.
    initScale();
}

void CLayoutToolBarButton::applyLayoutScale(double scale)
{
    // At scale 1.25 the icon is 40 and each margin 15, so the width is 70, or 56 * 1.25.
    const int image = static_cast<int>(kButtonImageSize * scale);
    const int margin = static_cast<int>(kButtonImageMargin * scale);
    m_image->setFixedSize(image, image);
    m_imageLayout->setContentsMargins(margin, 0, margin, 0);
    m_text->setFixedHeight(static_cast<int>(kButtonTextHeight * scale));
}
