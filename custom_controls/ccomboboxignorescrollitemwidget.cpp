/*
 * Lays a row over a list entry that holds nothing but a right-aligned icon; the entry's text stays
 * with the list item, and refresh sets size and visibility together.
 */
#include "custom_controls/ccomboboxignorescrollitemwidget.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const char kCheckStyle[] =
    "QLabel {image: url(:/resources/images/icon_select.svg); background: transparent; border: none;}";
}

CComboBoxIgnoreScrollItemWidget::CComboBoxIgnoreScrollItemWidget(QWidget *parent)
    : QWidget(parent)
{
    m_pIcon = new QLabel(this);
    m_pIcon->setStyleSheet(QString::fromLatin1(kCheckStyle));
    m_pIcon->setFixedSize(16, 16);
    m_pIcon->hide();
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes all spare width and so pushes the icon to the right edge.
    layout->addStretch();
    layout->addWidget(m_pIcon);
}

void CComboBoxIgnoreScrollItemWidget::refresh(double scale, bool selected)
{
    // The cast cuts fractions: scale 1.3 gives 20 px, not 21.
    const int size = static_cast<int>(16 * scale);
    m_pIcon->setFixedSize(size, size);
    m_pIcon->setStyleSheet(QString::fromLatin1(kCheckStyle));
    m_bSelected = selected;
    m_pIcon->setVisible(selected);
}
