/*
 * Wires a list view to its own model and delegate and forwards edits by id to the model. An
 * entry's fields are changed directly through its pointer, which the model cannot notice, so each
 * update ends with touch to get the row repainted.
 */
#include "custom_controls/chomemenulistview.h"

#include "custom_controls/chomemenuitemdelegate.h"
#include "custom_controls/chomemenulistmodel.h"

namespace zv_app {
namespace custom_controls {

CHomeMenuListView::CHomeMenuListView(QWidget *parent)
    : QListView(parent)
{
    // Model and delegate are children of the view and are deleted with it.
    m_pModel = new CHomeMenuListModel(this);
    m_pDelegate = new CHomeMenuItemDelegate(this);
    setModel(m_pModel);
    setItemDelegate(m_pDelegate);
    setMouseTracking(true);
}

void CHomeMenuListView::appendItem(CHomeMenuItemInfo *item)
{
    m_pModel->append(item);
}

void CHomeMenuListView::prependItem(CHomeMenuItemInfo *item)
{
    m_pModel->prepend(item);
}

void CHomeMenuListView::insertItemAfter(CHomeMenuItemInfo *item, int id)
{
    m_pModel->insertAfter(item, id);
}

void CHomeMenuListView::removeItem(int id)
{
    m_pModel->removeById(id);
}

CHomeMenuItemInfo *CHomeMenuListView::findItem(int id) const
{
    return m_pModel->find(id);
}

bool CHomeMenuListView::updateItemIcons(int id, const QString &normalIcon, const QString &selectedIcon,
                                        const QString &hoverIcon)
{
    CHomeMenuItemInfo *item = m_pModel->find(id);
    if (!item) {
        return false;
    }
    item->normalIcon = normalIcon;
    item->selectedIcon = selectedIcon;
    item->hoverIcon = hoverIcon;
    m_pModel->touch(id);
    return true;
}

bool CHomeMenuListView::updateItemText(int id, const QString &text)
{
    CHomeMenuItemInfo *item = m_pModel->find(id);
    if (!item) {
        return false;
    }
    item->text = text;
    m_pModel->touch(id);
    return true;
}

void CHomeMenuListView::setScale(double scale)
{
    m_pDelegate->setScale(scale);
    // The delegate announces no change of scale, so the repaint is asked for here. It has to go to
    // the viewport, where the entries are drawn, not to the view itself.
    viewport()->update();
}

void CHomeMenuListView::setCurrentRow(int row)
{
    // A row outside the menu gives an invalid index, which leaves no entry current.
    setCurrentIndex(m_pModel->index(row, 0));
}

} // namespace custom_controls
} // namespace zv_app
