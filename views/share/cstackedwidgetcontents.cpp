/*
 * Spreads the window sources over pages of tiles and makes the pages act as one picker.
 * setContentSourceList() rebuilds the pages and connects their signals to the two slots here. A
 * selection on one page clears the others before it is passed on, and paging reports which
 * directions are still open.
 */
#include "views/share/cstackedwidgetcontents.h"

#include "views/share/cwidgetcontents.h"
#include "views/share/cwidgetcontentsub.h"

#include <QDebug>

CStackedWidgetContents::CStackedWidgetContents(QWidget *parent)
    : QStackedWidget(parent)
{
}

CStackedWidgetContents::~CStackedWidgetContents()
{
    deletePages();
    qInfo() << "CStackedWidgetContents::~CStackedWidgetContents";
}

void CStackedWidgetContents::deletePages()
{
    // Index 0 is taken each time because removal shifts the rest down. removeWidget() does not
    // delete, so the page is deleted here; its tiles go with it, and pointers from page() or
    // currentSelectedSub() become invalid.
    while (count() > 0) {
        QWidget *page = widget(0);
        removeWidget(page);
        page->setParent(nullptr);
        delete page;
    }
}

CWidgetContents *CStackedWidgetContents::page(int index) const
{
    return qobject_cast<CWidgetContents *>(widget(index));
}

void CStackedWidgetContents::setContentSourceList(const std::vector<zv::engine::ZVContentSourceInfo *> &list, int kind,
                                                  QWidget *thumbnailContainer)
{
    deletePages();
    m_pageCount = 0;
    m_itemCount = 0;
    // New pages start at scale 1.0. With the old value kept, setScale() would see no change and
    // leave them unscaled.
    m_dScale = 1.0;
    std::vector<zv::engine::ZVContentSourceInfo *> windows;
    // Filtered before counting, so null entries and other source types leave no gaps in the pages.
    for (zv::engine::ZVContentSourceInfo *source : list)
        if (source && source->type == 1)
            windows.push_back(source);
    m_itemCount = static_cast<int>(windows.size());
    // Rounds up: 16 windows give 2 pages, 17 give 2 + 1 = 3, none give 0.
    m_pageCount = m_itemCount / kPerPage + (m_itemCount % kPerPage ? 1 : 0);
    for (int p = 0; p < m_pageCount; ++p) {
        auto *contents = new CWidgetContents(this);
        connect(contents, &CWidgetContents::signal_contentSelected, this, &CStackedWidgetContents::slot_childSelected);
        connect(contents, &CWidgetContents::signal_contentShare, this,
                &CStackedWidgetContents::slot_childdoubliClicked);
        const auto first = windows.begin() + p * kPerPage;
        // The last page may be short: with 17 windows, page 2 runs from 16 to min(24, 17) = 17,
        // which is one tile.
        const auto last = windows.begin() + std::min<int>((p + 1) * kPerPage, m_itemCount);
        contents->setContentSourceList(std::vector<zv::engine::ZVContentSourceInfo *>(first, last), kind,
                                       thumbnailContainer);
        addWidget(contents);
    }
    // The first page added becomes the current one, so there is nothing before it.
    emit signal_prePage(false);
    emit signal_nextPage(m_pageCount >= 2);
}

void CStackedWidgetContents::emitPaging()
{
    if (m_pageCount < 2) {
        emit signal_prePage(false);
        emit signal_nextPage(false);
        return;
    }
    emit signal_prePage(currentIndex() > 0);
    emit signal_nextPage(currentIndex() < m_pageCount - 1);
}

void CStackedWidgetContents::nextPage()
{
    // Without pages the index is -1 and count() - 1 is -1 too, so this returns.
    if (currentIndex() >= count() - 1)
        return;
    setCurrentIndex(currentIndex() + 1);
    emitPaging();
}

void CStackedWidgetContents::prePage()
{
    if (currentIndex() <= 0)
        return;
    setCurrentIndex(currentIndex() - 1);
    emitPaging();
}

void CStackedWidgetContents::slot_childSelected()
{
    QObject *from = sender();
    // setSelectedSub(nullptr) emits nothing, so clearing the other pages does not lead back into
    // this slot.
    for (int i = 0; i < count(); ++i)
        if (page(i) && page(i) != from)
            page(i)->setSelectedSub(nullptr);
    emit signal_contentSelected();
}

void CStackedWidgetContents::slot_childdoubliClicked()
{
    if (sender())
        emit signal_contentShare();
}

void CStackedWidgetContents::clearSelection()
{
    for (int i = 0; i < count(); ++i)
        if (page(i))
            page(i)->setSelectedSub(nullptr);
}

CWidgetContentSub *CStackedWidgetContents::currentSelectedSub() const
{
    for (int i = 0; i < count(); ++i)
        if (page(i) && page(i)->currentSelectedSub())
            return page(i)->currentSelectedSub();
    return nullptr;
}

void CStackedWidgetContents::setScale(double scale)
{
    if (qFuzzyCompare(scale, m_dScale))
        return;
    m_dScale = scale;
    for (int i = 0; i < count(); ++i)
        if (page(i))
            page(i)->setScale(scale);
}
