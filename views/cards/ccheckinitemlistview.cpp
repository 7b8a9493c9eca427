/*
 * Ties a list view to its own model and delegate and forwards row changes to the model.
 * setModelDelegate has to run first; before it, adding, clearing, refreshing and scaling do
 * nothing.
 */
#include "views/cards/ccheckinitemlistview.h"

#include "views/cards/ccheckinitemdelegate.h"
#include "views/cards/ccheckinitemlistmodel.h"

namespace zv_app {
namespace views {

CCheckInItemListview::CCheckInItemListview(QWidget *parent)
    : QListView(parent)
{
    setMouseTracking(true);
}

void CCheckInItemListview::setModelDelegate()
{
    // A second call would put an empty model in place of the filled one, so it returns early.
    if (m_pModel)
        return;
    m_pModel = new CCheckInItemListmodel(this);
    m_pDelegate = new CCheckInItemDelegate(this);
    setModel(m_pModel);
    setItemDelegate(m_pDelegate);
}

void CCheckInItemListview::addItem(const QString &name, const QString &time)
{
    if (m_pModel)
        m_pModel->addItem(name, time);
}

void CCheckInItemListview::clearItems()
{
    if (m_pModel)
        m_pModel->clearItems();
}

void CCheckInItemListview::refreshItems()
{
    if (m_pModel)
        m_pModel->updateItems();
}

void CCheckInItemListview::setScale(double scale)
{
    // This one test covers m_pModel too, because setModelDelegate creates both together.
    if (!m_pDelegate)
        return;
    m_pDelegate->updateScale(scale);
    // Row heights depend on the scale, so the reset makes the view ask for the size hints again.
    m_pModel->updateItems();
}

} // namespace views
} // namespace zv_app
