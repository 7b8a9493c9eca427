#include "views/controls/clayouttoolbarhbutton.h"

#include "views/chat/cchatdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kImageSize = 32;
constexpr int kSpacing = 4;
constexpr int kMarginX = 8;
constexpr int kMarginY = 4;
constexpr int kFontSize = 12;
constexpr int kDotSize = 12;
constexpr int kDotX = 44;

} // namespace

CLayoutToolBarHButton::CLayoutToolBarHButton(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    m_outer = new QHBoxLayout(this);
    auto *imageLayout = new QVBoxLayout;
    imageLayout->setSpacing(0);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_image = new QWidget(this);
    m_image->setObjectName(QStringLiteral("m_image"));
    m_image->setAttribute(Qt::WA_StyledBackground);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    imageLayout->addWidget(m_image);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_outer->addLayout(imageLayout);
    m_outer->addWidget(m_text);
    setScale(1.0);
}

void CLayoutToolBarHButton::setChecked(bool checked)
{
    m_bChecked = checked;
    applyState();
}

void CLayoutToolBarHButton::setTexts(const QString &normal, const QString &checked)
{
    m_normalText = normal;
    m_checkedText = checked;
    applyState();
    adjustSize();
}

void CLayoutToolBarHButton::setImages(const QString &normalStyle, const QString &checkedStyle)
{
    m_normalImage = normalStyle;
    m_checkedImage = checkedStyle;
    applyState();
    adjustSize();
}

void CLayoutToolBarHButton::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    const auto px = [this](int v) { return static_cast<int>(v * m_dScale); };
    m_image->setFixedSize(px(kImageSize), px(kImageSize));
    m_outer->setSpacing(px(kSpacing));
    m_outer->setContentsMargins(px(kMarginX), px(kMarginY), px(kMarginX), px(kMarginY));
    applyState();
    // The font is also set directly: the caption's size hint must follow the new size before the style is
    // polished, or a growing button keeps the width of the old size.
    QFont font = m_text->font();
    font.setPixelSize(px(kFontSize));
    m_text->setFont(font);
    m_text->setStyleSheet(QStringLiteral("font-size: %1px; color: #ffffff;").arg(px(kFontSize)));
    updateGeometry();
    adjustSize();
}

void CLayoutToolBarHButton::setUnreadCount(int count)
{
    m_iUnreadCount = count;
    update();
}

bool CLayoutToolBarHButton::showsRedDot() const
{
    if (m_iUnreadCount <= 0)
        return false;
    // Only asks: painting must never create the process-wide chat window.
    const zv_app::views::CChatDlg *chat = zv_app::views::CChatDlg::existing();
    return !(chat && chat->isVisible());
}

QString CLayoutToolBarHButton::text() const
{
    return m_text->text();
}

QString CLayoutToolBarHButton::imageStyle() const
{
    return m_image->styleSheet();
}

void CLayoutToolBarHButton::applyState()
{
    const bool checked = m_bCheckable && m_bChecked;
    m_text->setText(checked ? m_checkedText : m_normalText);
    m_image->setStyleSheet(checked ? m_checkedImage : m_normalImage);
}

void CLayoutToolBarHButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_bChecked = !m_bChecked;
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void CLayoutToolBarHButton::mouseMoveEvent(QMouseEvent *event)
{
    emit sigMouseMove();
    QWidget::mouseMoveEvent(event);
}

void CLayoutToolBarHButton::enterEvent(QEvent *event)
{
    m_bHovered = true;
    update();
    QWidget::enterEvent(event);
}

void CLayoutToolBarHButton::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void CLayoutToolBarHButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), QColor(QStringLiteral("#313131")));
    if (m_bHovered) {
        painter.setBrush(QColor(QStringLiteral("#4d4d4d")));
        painter.drawRoundedRect(rect(), 2, 2);
    }
    if (showsRedDot()) {
        const int dot = static_cast<int>(kDotSize * m_dScale);
        painter.setBrush(QColor(Qt::red));
        painter.drawEllipse(QRect(static_cast<int>(kDotX * m_dScale), 0, dot, dot));
    }
}
