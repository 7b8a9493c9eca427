/*
 * Builds the widgets of a form as children of one column widget and appends them to its vertical
 * layout, so the order of the calls is the order from top to bottom. The static addColumn makes a
 * widget that can serve as such a column. The field and button templates of the class run their
 * new widget through prepareField or prepareButton before it goes into the layout.
 */
#include "views/base/cformcolumn.h"

#include "custom_controls/chovercheckbox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace zv_app {
namespace views {

// The column must not have a layout yet: Qt would keep the old one, and the rows added here would
// never be arranged. Qt's parent links own layout and widgets, so this object deletes nothing and
// may go before the form does.
CFormColumn::CFormColumn(QWidget *column, const QMargins &margins)
    : m_pColumn(column),
      m_pLayout(new QVBoxLayout(column))
{
    m_pLayout->setContentsMargins(margins);
    m_pLayout->setSpacing(0);
}

QWidget *CFormColumn::addColumn(QWidget *host, const char *name, int minimumWidth)
{
    auto *outer = new QHBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *column = new QWidget(host);
    column->setObjectName(QString::fromLatin1(name));
    if (minimumWidth > 0)
        column->setMinimumWidth(minimumWidth);
    outer->addWidget(column);
    return column;
}

// The margins lie inside the row, so hiding the row takes its space away too: a 32 pixel field
// with 12 below it frees 44.
QWidget *CFormColumn::addRow(const char *name, const QMargins &margins)
{
    auto *row = new QWidget(m_pColumn);
    row->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    m_pLayout->addWidget(row);
    return row;
}

QLabel *CFormColumn::addLabel(const char *name, int height, int spaceBelow)
{
    auto *label = new QLabel(m_pColumn);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedHeight(height);
    m_pLayout->addWidget(label);
    // This gap is an item of the column's layout, not of the label, so it stays when the label is
    // hidden.
    addSpacing(spaceBelow);
    return label;
}

custom_controls::CHoverCheckBox *CFormColumn::addCheckBox(const char *name, int spaceBelow)
{
    auto *box = new custom_controls::CHoverCheckBox(m_pColumn);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedHeight(16);
    box->setCursor(Qt::PointingHandCursor);
    m_pLayout->addWidget(box);
    addSpacing(spaceBelow);
    return box;
}

// Each entry pairs the address of the caller's button pointer with an object name; the address is
// written unchecked and must not be null.
QWidget *CFormColumn::addButtonBar(const char *rowName, const QSize &buttonSize, int spacing,
                                   std::initializer_list<std::pair<QPushButton **, const char *>> buttons)
{
    auto *row = new QWidget(m_pColumn);
    row->setObjectName(QString::fromLatin1(rowName));
    auto *layout = new QHBoxLayout(row);
    layout->setSpacing(spacing);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    for (const auto &entry : buttons) {
        auto *button = new QPushButton(row);
        button->setObjectName(QString::fromLatin1(entry.second));
        button->setFixedSize(buttonSize);
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
        *entry.first = button;
    }
    // Equal stretches at both ends share the spare width and so keep the group centred.
    layout->addStretch(1);
    m_pLayout->addWidget(row);
    return row;
}

void CFormColumn::prepareField(QWidget *field, const char *name)
{
    field->setObjectName(QString::fromLatin1(name));
    field->setFixedHeight(kFieldHeight);
}

void CFormColumn::prepareButton(QPushButton *button, const char *name, int height, bool pointingHand)
{
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedHeight(height);
    if (pointingHand)
        button->setCursor(Qt::PointingHandCursor);
    // Qt makes push buttons inside a QDialog auto-default unless told otherwise, and Enter could
    // then click one.
    button->setAutoDefault(false);
}

} // namespace views
} // namespace zv_app
