/*
 * A line edit with a search icon at its left end and a clear button at its right, both placed by a
 * layout inside the field. onFocusIn and onFocusOut swap the placeholder for the clear button and
 * back; the owner has to call them, as they are not event handlers.
 */
#include "views/chat/csearchedit.h"

#include "views/chat/cchatemoji.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zv_app {
namespace views {

CSearchEdit::CSearchEdit(QWidget *parent)
    : QLineEdit(parent)
{
    CChatEmoji::initResources();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setFixedSize(16, 16);
    m_label->setStyleSheet(QStringLiteral("image: url(:/resources/images/chat/icon_search.svg);"));
    m_pushbutton = new QPushButton(this);
    m_pushbutton->setObjectName(QStringLiteral("m_pushbutton"));
    m_pushbutton->setFixedSize(16, 16);
    // Without its own cursor the button would take over the field's text cursor.
    m_pushbutton->setCursor(Qt::ArrowCursor);
    m_pushbutton->setStyleSheet(
        QStringLiteral("border:none;background:transparent;image: url(:/resources/images/chat/icon_delete.svg);"));
    m_pushbutton->hide();
    // Clearing the field is what the mark offers.
    connect(m_pushbutton, &QPushButton::clicked, this, &QLineEdit::clear);
    layout->addWidget(m_label);
    layout->addStretch();
    layout->addWidget(m_pushbutton);
    // Keeps typed text clear of the marks: 8 margin + 16 icon = 24, which leaves a gap of 12.
    setTextMargins(36, 0, 36, 0);
    setPlaceholderText(tr("Search"));
}

void CSearchEdit::onFocusIn()
{
    m_pushbutton->show();
    setPlaceholderText(QString());
}

void CSearchEdit::onFocusOut()
{
    m_pushbutton->hide();
    setPlaceholderText(tr("Search"));
}

// Sizes are worked out from the base of 16, so repeated calls do not add up.
void CSearchEdit::setScale(double scale)
{
    if (scale <= 0)
        scale = 1.0;
    m_label->setFixedSize(int(16 * scale), int(16 * scale));
    m_pushbutton->setFixedSize(int(16 * scale), int(16 * scale));
}

} // namespace views
} // namespace zv_app
