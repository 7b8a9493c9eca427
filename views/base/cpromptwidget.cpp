/*
 * Shows one message in a box for a given time. ShowPromptWindow sets the text, sizes the box,
 * starts the timer and places the box by its parent; the first timeout stops the timer and hides
 * the box, while a new message before that replaces the text and starts the time again. The box
 * either fits a single line or has a set width with wrapped text, as setMaxTextWidth chose. Its
 * position depends on its size, so updatePosition always sizes it first.
 */
#include "views/base/cpromptwidget.h"

#include "views/base/cuienvironment.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace zv_app {
namespace views {

CPromptWidget::CPromptWidget(QWidget *parent)
    : CPromptBaseWidget(parent)
{
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("m_text"));
    m_text->setText(QStringLiteral("test"));
    m_text->setStyleSheet(QStringLiteral("border: none; background: transparent; padding: 0px; margin: 0px;"));
    // The timer has no QObject parent, so the destructor disposes of it. It repeats by default,
    // and slot_Timer stops it at the first timeout.
    m_pTimer = new QTimer();
    m_renderMode = CUiEnvironment::effectiveRenderMode();
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    connect(m_pTimer, &QTimer::timeout, this, &CPromptWidget::slot_Timer);
}

CPromptWidget::~CPromptWidget()
{
    m_pTimer->stop();
    m_pTimer->deleteLater();
}

void CPromptWidget::hideIfRunning()
{
    if (m_pTimer->isActive()) {
        hide();
    }
}

void CPromptWidget::showIfRunning()
{
    if (m_pTimer->isActive()) {
        show();
    }
}

void CPromptWidget::closePrompt()
{
    // Only hides the box: the timer runs on, so showIfRunning can bring it back until the duration
    // has passed.
    hideIfRunning();
}

void CPromptWidget::setRelativeWidget(QWidget *widget)
{
    m_pRelativeWidget = widget;
}

void CPromptWidget::ShowPromptWindow(const QString &text, const int &durationMs)
{
    m_text->setText(text);
    adjustPromptSize();
    updateTextStyle();
    setPromptRunning(true, durationMs);
    raise();
    if (parentWidget() && parentWidget()->isHidden()) {
        hide();
    }
}

void CPromptWidget::setMaxTextWidth(int width)
{
    if (width > 0) {
        // The layout is made once and then kept; a second one on the same widget would be refused
        // by Qt.
        if (!layout()) {
            auto *box = new QHBoxLayout(this);
            box->setContentsMargins(10, 6, 10, 6);
            box->setSpacing(0);
            box->addWidget(m_text);
        }
        m_text->setWordWrap(true);
        m_text->setAlignment(Qt::AlignCenter);
        m_bWordWrap = true;
        m_maxTextWidth = width;
    } else {
        m_bWordWrap = false;
        m_maxTextWidth = 0;
    }
}

void CPromptWidget::setFontSize(int pointSize)
{
    m_fontSize = pointSize;
    QFont font = m_text->font();
    font.setPointSize(pointSize);
    m_text->setFont(font);
    adjustPromptSize();
}

void CPromptWidget::setVerticalPosPercent(int percent)
{
    m_verticalPosPercent = percent;
    updatePosition();
}

void CPromptWidget::slot_Timer()
{
    m_bRunning = false;
    m_pTimer->stop();
    hide();
}

void CPromptWidget::adjustPromptSize()
{
    // Before the first show the scale is still unknown; a scale that is not above 0 counts as 1.
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    if (m_bWordWrap) {
        setFixedWidth(m_maxTextWidth);
        // heightForWidth asks the layout how tall the wrapped label gets at this width, so the
        // text and font must be set before.
        setFixedHeight(heightForWidth(m_maxTextWidth));
        return;
    }
    const QFontMetrics fm(m_text->font());
    const int w = fm.horizontalAdvance(m_text->text());
    const int h = fm.height();
    m_text->setFixedSize(w, h);
    // The label is fitted to the text and the box adds room around it: a text 100 wide at scale 1
    // gives a box of 130 by 50.
    setFixedSize(w + static_cast<int>(30 * s), static_cast<int>(50 * s));
}

void CPromptWidget::updateTextStyle()
{
    m_textColor = m_textColor.toRgb();
    m_text->setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);")
                              .arg(m_textColor.red())
                              .arg(m_textColor.green())
                              .arg(m_textColor.blue()));
    // The font is set before adjustPromptSize, which measures the text with the label's font.
    QFont font = m_text->font();
    font.setPointSize(m_fontSize);
    m_text->setFont(font);
    adjustPromptSize();
    updatePosition();
}

void CPromptWidget::setPromptRunning(bool running, int durationMs)
{
    m_bRunning = running;
    if (!running) {
        m_pTimer->stop();
        return;
    }
    m_pTimer->setInterval(durationMs);
    m_pTimer->start();
    show();
    updatePosition();
    adjustPromptSize();
    if (!m_bWordWrap) {
        m_text->move((width() - m_text->width()) / 2, (height() - m_text->height()) / 2);
    }
}

void CPromptWidget::updatePosition()
{
    QWidget *parent = parentWidget();
    if (!parent) {
        return;
    }
    const QRect r = parent->geometry();
    // Without a relative widget the parent's own origin is the reference.
    const QPoint g =
        m_pRelativeWidget ? m_pRelativeWidget->mapToGlobal(r.topLeft()) : parent->mapToGlobal(QPoint(0, 0));
    adjustPromptSize();
    const int w = width();
    const int h = height();
    int x = 0;
    int y = 0;
    if (enums::isEngineDrawn(m_renderMode)) {
        x = g.x() + (r.width() - w) / 2;
        // The percentage applies to the height left free by the box: a parent 600 high, a box 50
        // high and 80 percent put it 440 below the reference. So 0 touches the top and 100 the
        // bottom.
        y = static_cast<int>(m_verticalPosPercent * (r.height() - h) * 0.01 + g.y());
    } else {
        x = parent->x() + (r.width() - w) / 2;
        y = static_cast<int>(parent->y() + m_verticalPosPercent * (r.height() - h) * 0.01);
    }
    move(x, y);
    update();
}

void CPromptWidget::onScreenChanged()
{
    m_scaleRecorder.applyScale(m_dScaleFactor, this);
    // applyScale resizes to the scaled first size, which need not fit the present text, so the box
    // is measured again.
    adjustPromptSize();
}

void CPromptWidget::showEvent(QShowEvent *event)
{
    // The recorder keeps the first nonzero size it gets, so later shows change nothing here.
    m_scaleRecorder.recordBaseSize(width(), height(), this);
    CPromptBaseWidget::showEvent(event);
}

void CPromptWidget::hideEvent(QHideEvent *event)
{
    qDebug() << "CPromptWidget::hideEvent";
    CPromptBaseWidget::hideEvent(event);
}

void CPromptWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QColor bg = m_bgColor;
    bg.setAlpha(m_bgAlpha);
    QPainter painter(this);
    painter.fillRect(rect(), bg);
}

} // namespace views
} // namespace zv_app
