/*
 * Draws a speech bubble with a sender's name and a message on one line, above a downward arrow.
 * updateQss sets the scale, margins and size limits; setMessage measures name and text at that
 * scale and shares out the width between them. So a new scale takes effect on the text widths at
 * the next setMessage. paintEvent fills the body and the triangle from arrow() as one shape.
 */
#include "views/chat/cmessagearrowwidget.h"

#include "views/chat/cchatemoji.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextEdit>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CMessageArrowWidget::CMessageArrowWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CMessageArrowWidget"));
    // Comes before the window flags, because moving a widget to a new parent clears its window
    // type.
    setParent(parent);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Leaves the corners beside the arrow clear, since paintEvent fills just the bubble's outline.
    setAttribute(Qt::WA_TranslucentBackground);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setTextFormat(Qt::PlainText); // a participant's name is never markup
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_textedit = new QTextEdit(this);
    m_textedit->setObjectName(QStringLiteral("m_textedit"));
    m_textedit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_textedit->setLineWrapMode(QTextEdit::NoWrap);
    m_textedit->setReadOnly(true);
    m_textedit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textedit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textedit->setFrameShape(QFrame::NoFrame);
    m_textedit->document()->setDocumentMargin(0);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    // The bottom margin of 10 + 8 = 18 keeps the text out of the arrow's strip. Of the fixed
    // height of 48, 22 remain for the text line.
    m_layout->setContentsMargins(12, 8, 12, kArrowHeight + 8);
    m_layout->addWidget(m_label);
    m_layout->addWidget(m_textedit);
    setFixedHeight(48);
    m_label->setText(QStringLiteral("test user:"));
    m_textedit->setPlainText(QStringLiteral("content..."));
}

void CMessageArrowWidget::updateQss(double scale)
{
    qInfo() << "zv_app::views::CMessageArrowWidget::updateQss";
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    const double s = m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/message-arrow-widget.qss"));
    m_layout->setContentsMargins(int(12 * s), int(8 * s), int(12 * s), int((kArrowHeight + 8) * s));
    setFixedHeight(int(48 * s));
    setMaximumWidth(int(280 * s));
}

void CMessageArrowWidget::setMessage(const QString &name, const QString &message)
{
    // The fallback to 1.0 keeps the widths usable if the scale factor is not positive.
    const double s = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    m_label->setText(name + QStringLiteral(": "));
    // Measured in the fonts of the current style sheet, also before the bubble was ever shown.
    m_label->ensurePolished();
    m_textedit->ensurePolished();
    // A long name gets at most 200 at scale 1, which leaves the message at least 56.
    const int nameWidth = qMin(int(200 * s), m_label->fontMetrics().horizontalAdvance(m_label->text()));
    // Emoji show as pictures of 16 x scale, whatever width their characters have in the font.
    const int textWidth = m_textedit->fontMetrics().horizontalAdvance(CChatEmoji::withoutEmoji(message)) +
                          int(CChatEmoji::countEmoji(message) * 16 * s);
    // Escaped before the emoji pictures go in: the text shows exactly as typed.
    m_textedit->setHtml(CChatEmoji::textToHtml(message, 16 * s, 16 * s));
    m_label->setMaximumWidth(nameWidth);
    // The 8 is slack beyond the measured width. At scale 1, a name of 60 and a message of 100 plus
    // two emoji give 100 + 32 + 8 = 140, under the limit of 256 - 60 = 196. Name and message
    // together stay within 256, which with the side margins of 12 each makes the maximum width of
    // 280.
    m_textedit->setMaximumWidth(qMin(textWidth + 8, int(256 * s - nameWidth)));
    adjustSize();
}

// The tip touches the middle of the bottom edge. A bubble of 200 x 48 gives (90, 38), (100, 48)
// and (110, 38). The arrow's size is in unscaled pixels.
QPolygon CMessageArrowWidget::arrow() const
{
    const int w = width();
    const int h = height();
    return QPolygon({QPoint(w / 2 - kArrowWidth / 2, h - kArrowHeight), QPoint(w / 2, h),
                     QPoint(w / 2 + kArrowWidth / 2, h - kArrowHeight)});
}

void CMessageArrowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CPalette::color(CPalette::White));
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, width(), height() - kArrowHeight), kRadius, kRadius);
    QPainterPath tip;
    tip.addPolygon(QPolygonF(arrow()));
    tip.closeSubpath();
    // Uniting the two paths avoids an antialiased seam where the arrow meets the body.
    painter.drawPath(path.united(tip));
}

} // namespace views
} // namespace zv_app
