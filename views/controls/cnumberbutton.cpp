/*
 * Draws a toolbar button from a style-sheet icon over a caption label, with the hover background
 * and the badge painted by hand. Each setter stores its value and refreshes what depends on it:
 * the count rebuilds the caption, the waiting count only repaints, the lock swaps the icon. Sizes
 * are kept at scale 1 and turned into pixels in setScale, so setBarLook ends by calling it again.
 * badgeRect decides both whether and where paintEvent draws the badge.
 */
#include "views/controls/cnumberbutton.h"

#include "views/controls/controlsresources.h"

#include "models/settings/clinguist.h"
#include "models/call/ccallcontroller.h"
#include "helpers/cpalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace {
// The icon of the sharing and whiteboard bars' buttons, at scale 1.
constexpr int kBarIcon = 24;
} // namespace

CNumberButton::CNumberButton(QWidget *parent)
    : QWidget(parent)
{
    zv_app::views::initControlsResources();
    setObjectName(QStringLiteral("CNumberButton"));
    m_image = new QWidget(this);
    m_image->setObjectName(QStringLiteral("m_image"));
    m_image->setFixedSize(32, 32);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("m_name"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_name->setFixedHeight(18);
    m_name->setAlignment(Qt::AlignCenter);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(m_image);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(m_name);
    updateCaption();
    // The role word comes from tr(), so the caption is rebuilt from the stored count when the
    // language changes.
    connect(zv_app::models::CLinguist::instance(), &zv_app::models::CLinguist::sigLanguageChanged, this,
            &CNumberButton::updateCaption);
    setCursor(Qt::PointingHandCursor);
}

void CNumberButton::setNumber(const QString &count)
{
    m_strNumber = count;
    updateCaption();
}

void CNumberButton::setHoldNumber(const QString &count)
{
    m_strHoldNumber = count;
    // The badge is painted, not a child widget, so a repaint is enough to show, change or remove
    // it.
    update();
}

void CNumberButton::setLocked(bool locked)
{
    m_bLocked = locked;
    applyIconStyle();
}

void CNumberButton::setScale(double scale)
{
    // Zero or a negative scale counts as 1. Pixel sizes are cut to whole numbers: at 1.25 the 32
    // icon becomes 40 and the 18 caption height 22.
    m_dScale = scale > 0 ? scale : 1.0;
    const auto px = [this](int v) { return int(v * m_dScale); };
    const int icon = px(m_bBarLook ? kBarIcon : 32);
    m_image->setFixedSize(icon, icon);
    auto *column = static_cast<QVBoxLayout *>(layout());
    if (m_bBarLook) {
        // The caption takes the band below the icon down to its foot margin.
        m_name->setMinimumHeight(0);
        // setFixedHeight in the constructor set both the minimum and the maximum, so both must be
        // released before the caption can stretch.
        m_name->setMaximumHeight(QWIDGETSIZE_MAX);
        column->setContentsMargins(0, px(m_iIconTop), 0, px(m_iCaptionBottom));
        // What is left between the icon's foot and the caption's top: with the icon at 8 and the
        // caption at 36, 36 - 8 - 24 gives 4, or 6 pixels at scale 1.5. A caption that would start
        // inside the icon gets no gap instead of a negative one.
        column->setSpacing(qMax(0, px(m_iCaptionTop - m_iIconTop - kBarIcon)));
    } else {
        m_name->setFixedHeight(px(18));
    }
    m_name->setStyleSheet(CPalette::apply(QStringLiteral("font-size: %1px; color: @white")).arg(px(12)));
    applyIconStyle();
}

void CNumberButton::setBarLook(int iconTop, int captionTop, int captionBottom, Qt::Alignment captionAlignment)
{
    m_bBarLook = true;
    m_iIconTop = iconTop;
    m_iCaptionTop = captionTop;
    m_iCaptionBottom = captionBottom;
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // Only the vertical part of the caller's alignment is used; the caption stays centred across.
    m_name->setAlignment(Qt::AlignHCenter | (captionAlignment & Qt::AlignVertical_Mask));
    setScale(m_dScale);
}

void CNumberButton::applyIconStyle()
{
    m_image->setStyleSheet(
        m_bLocked ? QStringLiteral("image: url(:/resources/images/layout-operationbar/icon_detail_locked.svg)")
                  : QStringLiteral("image: url(:/resources/images/layout-operationbar/icon_detail.svg)"));
}

void CNumberButton::updateCaption()
{
    // Without a call controller the local user counts as no host in kind 0, which reads "Member".
    auto *call = zv_app::models::CCallController::instance();
    // The count is added only when it parses as a number above 0: "12" gives "Member(12)", while
    // "0" or text that is no number leaves the role word alone.
    QString text = roleWord(call && call->isConferenceHoster(), call ? call->getConferenceKind() : 0);
    if (m_strNumber.toInt() > 0)
        text += QLatin1Char('(') + m_strNumber + QLatin1Char(')');
    m_name->setText(text);
}

QString CNumberButton::roleWord(bool host, int conferenceKind)
{
    // The host reads "Manage" even in a webinar, so the host test comes first.
    if (host)
        return tr("Manage");
    if (conferenceKind == 7)
        return tr("Attendee");
    return tr("Member");
}

QRect CNumberButton::badgeRect() const
{
    // A count that is not a positive number gives a null rectangle, which paintEvent takes as no
    // badge.
    if (m_strHoldNumber.toInt() <= 0)
        return QRect();
    const QFontMetrics metrics(m_name->font());
    const int textWidth = metrics.horizontalAdvance(m_strHoldNumber);
    // The badge sits in the top right corner, 10 wider than its text and one font line high: a
    // text 8 wide in a button 52 wide gives x = 34 and width 18.
    return QRect(width() - textWidth - 10, 0, textWidth + 10, metrics.height());
}

void CNumberButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void CNumberButton::enterEvent(QEvent *event)
{
    m_bHover = true;
    update();
    QWidget::enterEvent(event);
}

void CNumberButton::leaveEvent(QEvent *event)
{
    m_bHover = false;
    update();
    QWidget::leaveEvent(event);
}

void CNumberButton::paintEvent(QPaintEvent *event)
{
    {
        // The enclosing block ends this painter before the second one opens below, since a widget
        // can have just one active painter at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.fillRect(rect(), QColor(0x31, 0x31, 0x31));
        if (m_bHover) {
            painter.setBrush(QColor(0x4d, 0x4d, 0x4d));
            painter.drawRoundedRect(rect(), 2, 2);
        }
    }
    QWidget::paintEvent(event);
    const QRect badge = badgeRect();
    if (badge.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::red);
    // Radii beyond half a side are capped by Qt. A badge of 18 by 15 asks for about 66 and 80, so
    // it comes out as a full ellipse.
    painter.drawRoundedRect(badge, 80.0 * badge.height() / badge.width(), 80.0, Qt::AbsoluteSize);
    painter.setPen(Qt::white);
    painter.setFont(m_name->font());
    painter.drawText(badge, Qt::AlignCenter, m_strHoldNumber);
}
