/*
 * Declares the paged window picker. Its owner fills it with setContentSourceList(), moves with
 * prePage() and nextPage(), and learns from the signals when a tile is selected or double-clicked
 * and which paging directions are open.
 */
#pragma once

#include "zvsdk/zvcontentrecords.h"

#include <QStackedWidget>

#include <vector>

class CWidgetContents;
class CWidgetContentSub;

// The application-window pages of the share picker, 8 tiles a page, with previous and next paging and one
// selection across all pages.
class CStackedWidgetContents : public QStackedWidget
{
    Q_OBJECT
public:
    static constexpr int kPerPage = 8;

    explicit CStackedWidgetContents(QWidget *parent = nullptr);
    ~CStackedWidgetContents() override;

    void setContentSourceList(const std::vector<zv::engine::ZVContentSourceInfo *> &list, int kind,
                              QWidget *thumbnailContainer);
    CWidgetContentSub *currentSelectedSub() const;
    void prePage();
    void nextPage();
    void clearSelection();
    void setScale(double scale);
    int pageCount() const { return m_pageCount; }
    int itemCount() const { return m_itemCount; }
    // Null for an index outside the stack, so callers check the result.
    CWidgetContents *page(int index) const;

signals:
    void signal_contentSelected();
    void signal_contentShare();
    void signal_prePage(bool enabled);
    void signal_nextPage(bool enabled);

public slots:
    void slot_childSelected();
    void slot_childdoubliClicked();

private:
    void deletePages();
    void emitPaging();

    int m_pageCount = 0;
    int m_itemCount = 0;
    // Scale last given to the pages; a rebuild sets it back to 1.0.
    double m_dScale = 1.0;
};
