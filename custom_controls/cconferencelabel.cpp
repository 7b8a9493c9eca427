/*
 * Holds one text and a mode, and lets refresh move the text to the place that mode calls for. The
 * setters store first and refresh afterwards, so a later refresh can always rebuild the display
 * from the stored values.
 */
#include "custom_controls/cconferencelabel.h"

#include "helpers/cpalette.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSpacerItem>

using zv_app::helpers::CPalette;

CConferenceLabel::CConferenceLabel(QWidget *parent)
    : QLabel(parent)
{
    m_labelTitle = new QLabel(this);
    m_labelTitle->setObjectName(QStringLiteral("m_labelTitle"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Two equal expanding spacers, one on each side, keep the title in the middle.
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_labelTitle);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void CConferenceLabel::setTitleText(const QString &text)
{
    m_iMode = 1;
    m_qstrText = text;
    refresh();
}

void CConferenceLabel::setPlainText(const QString &text)
{
    m_iMode = 0;
    m_qstrText = text;
    refresh();
}

void CConferenceLabel::enableDisplay()
{
    m_bDisplay = true;
    refresh();
}

void CConferenceLabel::setScale(double scale)
{
    if (scale <= 0) {
        scale = 1.0;
    }
    const int pixelSize = static_cast<int>(16 * scale);
    m_labelTitle->setStyleSheet(CPalette::apply(QStringLiteral("color: @grey-850; font-size: %1px;")).arg(pixelSize));
    // The title is drawn in a font the label's own size hint knows nothing of: without room for the whole line
    // height, descenders ("g", "y", "p") are cut off at larger scales.
    QFont font = m_labelTitle->font();
    // The copied font gets the new size by hand, so the measurement does not depend on whether the
    // style sheet has already reached the label's font.
    font.setPixelSize(pixelSize);
    const int lineHeight = QFontMetrics(font).height();
    m_labelTitle->setMinimumHeight(lineHeight);
    setMinimumHeight(lineHeight);
}

void CConferenceLabel::refresh()
{
    if (!m_bDisplay) {
        return;
    }
    if (m_iMode == 1) {
        m_labelTitle->setText(m_qstrText);
        m_labelTitle->setVisible(true);
        // One of the two texts is emptied in either mode; otherwise both would be drawn over each
        // other.
        setText(QString());
    } else if (m_iMode == 0) {
        setText(m_qstrText);
        m_labelTitle->clear();
        m_labelTitle->setVisible(false);
    }
}
