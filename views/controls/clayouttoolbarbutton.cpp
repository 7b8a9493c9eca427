/*
 * Stacks the base class's icon above its caption and sizes both from unscaled constants.
 */
#include "views/controls/clayouttoolbarbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kImageSize = 32;
constexpr int kTextHeight = 18;
constexpr int kImageMargin = 12;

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
    // Runs last because applyLayoutScale uses m_imageLayout, which must exist by then.
    initScale();
}

void CLayoutToolBarButton::applyLayoutScale(double scale)
{
    const int image = static_cast<int>(kImageSize * scale);
    const int margin = static_cast<int>(kImageMargin * scale);
    m_image->setFixedSize(image, image);
    m_imageLayout->setContentsMargins(margin, 0, margin, 0);
    m_text->setFixedHeight(static_cast<int>(kTextHeight * scale));
}
