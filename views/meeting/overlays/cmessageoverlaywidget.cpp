/*
 * Lays one line of text over an anchor widget as a banner. The setters store the look and the
 * timing, and startDisplay then either starts the timer, whose ticks move the label leftwards, or
 * places the label once. The full text is kept in m_strText apart from the label, because the
 * static layout may put a shortened text there. fitLabel takes the banner's height from the font,
 * and updatePosition needs that height and the anchor to place the banner. startDisplay does not
 * show the widget; that is left to its callers.
 */
#include "views/meeting/overlays/cmessageoverlaywidget.h"

#include "helpers/coperatingsystem.h"
#include "views/base/cpointerpassthrough.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QtDebug>

namespace zv_app {
namespace views {

CMessageOverlayWidget::CMessageOverlayWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CMessageOverlayWidget"));
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("m_pLabel"));
    m_pLabel->setStyleSheet(QStringLiteral("border: none; background: transparent; padding: 0px; margin: 0px;"));
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(40);
    connect(m_pTimer, &QTimer::timeout, this, &CMessageOverlayWidget::slot_Timer);
    const auto os = helpers::COperatingSystem::instance()->getOSType();
    if (os != helpers::COperatingSystem::UOS && os != helpers::COperatingSystem::NFS_China)
        setAttribute(Qt::WA_TranslucentBackground);
    if (os == helpers::COperatingSystem::Windows)
        setAttribute(Qt::WA_TransparentForMouseEvents);
    // The banner only shows a message: the pointer's moves and clicks go to the video and the bars under it, as
    // they do on Windows, so the bars come up where it runs and Hang Up takes a click while it is mapped above.
    new CPointerPassThrough(this);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CMessageOverlayWidget::~CMessageOverlayWidget()
{
    m_pTimer->stop();
}

void CMessageOverlayWidget::setAnchorWidget(QWidget *anchor)
{
    m_pAnchor = anchor;
}

void CMessageOverlayWidget::setText(const QString &text)
{
    m_strText = text;
    m_pLabel->setText(text);
    fitLabel();
}

void CMessageOverlayWidget::setTextColor(const QColor &color)
{
    m_textColor = color;
    // A new style sheet replaces the old one whole, so the constructor's border, background and
    // spacing rules are repeated with the colour.
    m_pLabel->setStyleSheet(QStringLiteral("border: none; background: transparent; padding: 0px; margin: 0px; "
                                           "color: rgb(%1, %2, %3);")
                                .arg(color.red())
                                .arg(color.green())
                                .arg(color.blue()));
}

void CMessageOverlayWidget::setFontSize(int points)
{
    m_nFontSize = points;
    QFont font = m_pLabel->font();
    if (points > 0)
        font.setPointSize(points);
    m_pLabel->setFont(font);
    fitLabel();
}

void CMessageOverlayWidget::setRepeatCount(int count)
{
    // Zero means no end: the first pass takes the remaining count to -1, and the test for 0 in
    // slot_Timer is not met.
    m_nRepeatCount = count;
    m_nRemainingCount = count;
}

void CMessageOverlayWidget::setSpeed(int level)
{
    m_nSpeed = level;
}

void CMessageOverlayWidget::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void CMessageOverlayWidget::setOpacity(int percent)
{
    // In integers: percent x 2.55 in floating point makes 100 % an alpha of 254, not fully opaque.
    m_nAlpha = qBound(0, percent, 100) * 255 / 100;
    update();
}

void CMessageOverlayWidget::setVerticalPosition(int percent)
{
    m_nVerticalPosition = percent;
    updatePosition();
}

void CMessageOverlayWidget::updatePosition()
{
    if (!m_pAnchor)
        return;
    setFixedWidth(qMax(0, m_pAnchor->width() - 4));
    const QPoint origin = m_pAnchor->mapToGlobal(QPoint(0, 0));
    const int x = origin.x() + 2;
    // 0 puts the banner at the anchor's top and 100 at its bottom. With an anchor 600 high and a
    // banner 20 high, 50 gives 50 * 580 * 0.01 = 290 pixels below the top.
    const int y = int(m_nVerticalPosition * (m_pAnchor->height() - height()) * 0.01 + origin.y());
    // A child banner is placed in its parent's coordinates, a window in the screen's.
    move(isWindow() || !parentWidget() ? QPoint(x, y) : parentWidget()->mapFromGlobal(QPoint(x, y)));
    update();
}

void CMessageOverlayWidget::fitLabel()
{
    const QFontMetrics metrics(m_pLabel->font());
    m_pLabel->setFixedSize(metrics.horizontalAdvance(m_pLabel->text()) + 16, metrics.height() + 4);
    setFixedHeight(metrics.height() + 4);
}

int CMessageOverlayWidget::stepForLevel(int level)
{
    switch (level) {
    case 2:
        return 3;
    case 5:
        return 5;
    case 8:
        return 10;
    default:
        return level;
    }
}

bool CMessageOverlayWidget::isScrolling() const
{
    return m_pTimer->isActive();
}

void CMessageOverlayWidget::startDisplay(bool scroll)
{
    if (scroll) {
        m_nRemainingCount = m_nRepeatCount;
        // An earlier static layout may have left an elided text in the label, so the full one is
        // put back before it is measured.
        m_pLabel->setText(m_strText);
        fitLabel();
        m_nCurrentX = width();
        m_pLabel->move(width(), (height() - m_pLabel->height()) / 2);
        m_pTimer->start();
    } else {
        m_pTimer->stop();
        layoutStatic();
    }
}

void CMessageOverlayWidget::layoutStatic()
{
    const QFontMetrics metrics(m_pLabel->font());
    int x = (width() - metrics.horizontalAdvance(m_strText)) / 2;
    // A negative x means the text is wider than the banner: the label gets a cut text with an
    // ellipsis, centred by its own width, while m_strText stays whole.
    if (x < 0) {
        const QString elided = metrics.elidedText(m_strText, Qt::ElideRight, width());
        m_pLabel->setText(elided);
        x = (width() - metrics.horizontalAdvance(elided)) / 2;
    } else {
        m_pLabel->setText(m_strText);
    }
    fitLabel();
    m_pLabel->move(x, (height() - m_pLabel->height()) / 2);
    m_nCurrentX = x;
}

void CMessageOverlayWidget::slot_Timer()
{
    // With no speed the timer keeps running and the text is laid out still on each tick; no passes
    // are counted.
    if (m_nSpeed <= 0) {
        layoutStatic();
    } else {
        // int() cuts towards zero, so the step depends on the sign of the position: at level 2,
        // 100 becomes int(96.5) = 96, but -10 becomes int(-13.5) = -13.
        m_nCurrentX = int(m_nCurrentX - (stepForLevel(m_nSpeed) + 0.5));
        if (m_nCurrentX < -m_pLabel->width()) {
            --m_nRemainingCount;
            if (m_nRemainingCount == 0) {
                // The remaining count stays at 0 here, so isFinished() holds and
                // showIfNotFinished() leaves the banner hidden until a new count is set or
                // scrolling starts again.
                m_pTimer->stop();
                layoutStatic();
                hide();
                return;
            }
            m_nCurrentX = width();
        }
        m_pLabel->move(m_nCurrentX, m_pLabel->y());
    }
    fitLabel();
    update();
}

void CMessageOverlayWidget::showIfNotFinished()
{
    if (!isFinished())
        show();
}

void CMessageOverlayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = m_backgroundColor;
    fill.setAlpha(m_nAlpha);
    painter.fillRect(rect(), fill);
}

void CMessageOverlayWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The anchor may have moved or changed size while the banner was hidden.
    updatePosition();
}

} // namespace views
} // namespace zv_app
