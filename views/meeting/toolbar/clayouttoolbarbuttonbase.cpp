#include "views/meeting/toolbar/clayouttoolbarbuttonbase.h"

#include "views/chat/cchatdlg.h"
#include "helpers/cpalette.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using zv_app::helpers::CPalette;

namespace {

constexpr int kButtonFontSize = 12;
constexpr int kDotSize = 12;
constexpr int kDotX = 44;

} // namespace

CLayoutToolBarButtonBase::CLayoutToolBarButtonBase(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    m_image = new QWidget(this);
    m_image->setObjectName(QStringLiteral("m_image"));
    // A plain widget draws its style sheet's image only with a styled background.
    m_image->setAttribute(Qt::WA_StyledBackground);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CLayoutToolBarButtonBase::setChecked(bool checked)
{
    m_bChecked = checked;
    applyState();
}

void CLayoutToolBarButtonBase::setTexts(const QString &normal, const QString &checked)
{
    m_normalText = normal;
    m_checkedText = checked;
    applyState();
    contentChanged();
}

void CLayoutToolBarButtonBase::setImages(const QString &normalStyle, const QString &checkedStyle)
{
    m_normalImage = normalStyle;
    m_checkedImage = checkedStyle;
    applyState();
    contentChanged();
}

void CLayoutToolBarButtonBase::setScale(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    applyLayoutScale(m_dScale);
    applyState();
    // The font is also set directly: the caption's size hint must follow the new size before the style is
    // polished, or a growing button keeps the width of the old size.
    const int fontSize = static_cast<int>(kButtonFontSize * m_dScale);
    QFont font = m_text->font();
    font.setPixelSize(fontSize);
    m_text->setFont(font);
    m_text->setStyleSheet(CPalette::apply(QStringLiteral("font-size: %1px; color: @white")).arg(fontSize));
    updateGeometry();
    contentChanged();
}

void CLayoutToolBarButtonBase::setUnreadCount(int count)
{
    m_iUnreadCount = count;
    update();
}

void CLayoutToolBarButtonBase::setRedDotVisible(bool visible)
{
    m_bRedDot = visible;
    update();
}

bool CLayoutToolBarButtonBase::showsRedDot() const
{
    if (m_bRedDot)
        return true;
    if (m_iUnreadCount <= 0)
        return false;
    // Only asks: painting must never create the process-wide chat window (it may be gone during shut-down).
    const zv_app::views::CChatDlg *chat = zv_app::views::CChatDlg::existing();
    return !(chat && chat->isVisible());
}

QString CLayoutToolBarButtonBase::text() const
{
    return m_text->text();
}

QString CLayoutToolBarButtonBase::imageStyle() const
{
    return m_image->styleSheet();
}

void CLayoutToolBarButtonBase::applyState()
{
    const bool checked = m_bCheckable && m_bChecked;
    m_text->setText(checked ? m_checkedText : m_normalText);
    m_image->setStyleSheet(checked ? m_checkedImage : m_normalImage);
}

void CLayoutToolBarButtonBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The owner reads the flipped flag as the state asked for, then sets the state it really got.
        m_bChecked = !m_bChecked;
        emit clicked();
    }
    QWidget::mouseReleaseEvent(event);
}

void CLayoutToolBarButtonBase::mouseMoveEvent(QMouseEvent *event)
{
    emit sigMouseMove();
    QWidget::mouseMoveEvent(event);
}

void CLayoutToolBarButtonBase::enterEvent(QEvent *event)
{
    m_bHovered = true;
    update();
    QWidget::enterEvent(event);
}

void CLayoutToolBarButtonBase::leaveEvent(QEvent *event)
{
    m_bHovered = false;
    update();
    QWidget::leaveEvent(event);
}

void CLayoutToolBarButtonBase::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.fillRect(rect(), CPalette::color(CPalette::Grey850));
    if (m_bHovered) {
        painter.setBrush(CPalette::color(CPalette::Grey700));
        painter.drawRoundedRect(rect(), 2, 2);
    }
    if (showsRedDot()) {
        const int dot = static_cast<int>(kDotSize * m_dScale);
        painter.setBrush(QColor(Qt::red));
        painter.drawEllipse(QRect(static_cast<int>(kDotX * m_dScale), 0, dot, dot));
    }
}
