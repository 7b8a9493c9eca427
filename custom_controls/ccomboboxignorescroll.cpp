/*
 * Puts a combo box and a list widget on one shared model, so that entries can carry extra data and
 * row widgets. initListWidget must come first; until then adding, updating and refreshing do
 * nothing. Changes of index, size or scale end in refreshRows, which rebuilds every row's text and
 * check mark from the stored full text and the list's current row.
 */
#include "custom_controls/ccomboboxignorescroll.h"

#include "custom_controls/ccomboboxignorescrollitemwidget.h"
#include "views/base/cwidgetutils.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QWheelEvent>

CComboBoxIgnoreScroll::CComboBoxIgnoreScroll(QWidget *parent)
    : QComboBox(parent)
{
    // StrongFocus leaves out focus by wheel; otherwise scrolling could itself focus the box, and
    // wheelEvent would then change the entry.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CComboBoxIgnoreScroll::slot_setCurrentRow);
}

void CComboBoxIgnoreScroll::initListWidget()
{
    m_pListWidget = new QListWidget(this);
    // The model goes in before the view, as QComboBox requires for a list widget that brings its
    // own model.
    setModel(m_pListWidget->model());
    setView(m_pListWidget);
}

int CComboBoxIgnoreScroll::elideWidth() const
{
    // At scale 1.5 a box 200 px wide leaves 200 - 48 - 16 = 136 px for text.
    return static_cast<int>(width() - 32 * effectiveScale() - 16);
}

void CComboBoxIgnoreScroll::addItemWithData(const QString &text, const QVariant &value)
{
    if (!m_pListWidget) {
        return;
    }
    auto *item = new QListWidgetItem();
    item->setText(fontMetrics().elidedText(text, Qt::ElideRight, elideWidth()));
    item->setData(Qt::UserRole, value);
    item->setData(kFullTextRole, text);
    m_pListWidget->addItem(item);
    auto *row = new CComboBoxIgnoreScrollItemWidget(m_pListWidget);
    row->refresh(effectiveScale(), false);
    m_pListWidget->setItemWidget(item, row);
}

void CComboBoxIgnoreScroll::clearItems()
{
    clear();
    if (m_pListWidget) {
        m_pListWidget->clear();
    }
}

void CComboBoxIgnoreScroll::setCurrentItem(int index)
{
    setCurrentIndex(index);
    // Done here as well as in the slot, because QComboBox sends no signal when the index stays the
    // same.
    if (m_pListWidget) {
        m_pListWidget->setCurrentRow(index);
    }
    refreshRows();
}

void CComboBoxIgnoreScroll::updateItemText(const QVariant &value, const QString &text)
{
    if (!m_pListWidget) {
        return;
    }
    for (int i = 0; i < m_pListWidget->count(); ++i) {
        QListWidgetItem *item = m_pListWidget->item(i);
        if (item->data(Qt::UserRole) == value) {
            item->setText(text);
            item->setData(kFullTextRole, text);
            return;
        }
    }
}

void CComboBoxIgnoreScroll::slot_setCurrentRow(int row)
{
    if (!m_pListWidget) {
        return;
    }
    m_pListWidget->setCurrentRow(row);
    refreshRows();
}

void CComboBoxIgnoreScroll::setScale(double scale)
{
    m_dScale = scale;
    setStyleSheet(QString());
    zv_app::views::CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/combobox-ignorewheel.qss"),
                                                   effectiveScale());
    refreshRows();
}

void CComboBoxIgnoreScroll::refreshRows()
{
    if (!m_pListWidget) {
        return;
    }
    const QFontMetrics fm = fontMetrics();
    const int current = m_pListWidget->currentRow();
    for (int i = 0; i < m_pListWidget->count(); ++i) {
        QListWidgetItem *item = m_pListWidget->item(i);
        // Elides the full text, not the shown one, so a box that grows gets its cut letters back.
        item->setText(fm.elidedText(item->data(kFullTextRole).toString(), Qt::ElideRight, elideWidth()));
        if (auto *row = qobject_cast<CComboBoxIgnoreScrollItemWidget *>(m_pListWidget->itemWidget(item))) {
            row->refresh(effectiveScale(), i == current);
        }
    }
}

void CComboBoxIgnoreScroll::wheelEvent(QWheelEvent *event)
{
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
    } else {
        // An ignored wheel event travels on to the parent widget.
        event->ignore();
    }
}

void CComboBoxIgnoreScroll::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    refreshRows();
}
