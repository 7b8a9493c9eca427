/*
 * Supplies the text and sizes of the raised-hands tip, while CTipBubbleBase brings the window, the
 * timer and the outline. A new count and a language change both rebuild the label and fit the tip
 * to it; applyScale recomputes margins and height.
 */
#include "views/controls/cspeechrequesttipswidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace zv_app {
namespace views {

namespace {
constexpr int kSpeechRequestTriangleHeight = 10;
}

CSpeechRequestTipsWidget::CSpeechRequestTipsWidget(QWidget *parent)
    : CTipBubbleBase(parent, kSpeechRequestTriangleHeight, 20, 2, 5000,
                     QStringLiteral(":/resources/qss/speech-request-tips-widget.qss"))
{
    setObjectName(QStringLiteral("CSpeechRequestTipsWidget"));
    m_layout = new QHBoxLayout(this);
    // The triangle's 10 are added to the bottom margin so the text stays in the body: 48 - 8 - 18
    // leaves 22 for it.
    m_layout->setContentsMargins(12, 8, 12, kSpeechRequestTriangleHeight + 8);
    m_layout->addWidget(m_label);
    setFixedHeight(48);
    slotOnLanguageChanged();
}

void CSpeechRequestTipsWidget::setCount(int count)
{
    m_iCount = count;
    updateText();
}

void CSpeechRequestTipsWidget::updateText()
{
    // Counts of 0 and 1 both take the singular phrase.
    const QString phrase = m_iCount < 2 ? tr(" attendee is raising hand.") : tr(" attendees are raising hands.");
    m_label->setText(QString::number(m_iCount) + phrase);
    adjustSize();
}

void CSpeechRequestTipsWidget::slotOnLanguageChanged()
{
    updateText();
}

void CSpeechRequestTipsWidget::applyScale(double s)
{
    m_layout->setContentsMargins(int(12 * s), int(8 * s), int(12 * s), int((10 + 8) * s));
    setFixedHeight(int(48 * s));
    adjustSize();
}

} // namespace views
} // namespace zv_app
