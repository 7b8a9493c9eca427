/*
 * Offers menu editing by entry id, so that callers need not handle the model or the delegate
 * themselves.
 */
#pragma once

#include "custom_controls/chomemenuiteminfo.h"

#include <QListView>

namespace zv_app {
namespace custom_controls {

class CHomeMenuListModel;
class CHomeMenuItemDelegate;

// The home window's vertical menu of icon-over-text entries.
class CHomeMenuListView : public QListView
{
    Q_OBJECT
public:
    explicit CHomeMenuListView(QWidget *parent = nullptr);

    // The pointer is stored, not copied: the caller keeps the entry alive until removeItem has
    // taken it out, and deletes it afterwards.
    void appendItem(CHomeMenuItemInfo *item);
    void prependItem(CHomeMenuItemInfo *item);
    void insertItemAfter(CHomeMenuItemInfo *item, int id);
    void removeItem(int id);
    CHomeMenuItemInfo *findItem(int id) const;
    // Returns false, changing nothing, when no entry has this id.
    bool updateItemIcons(int id, const QString &normalIcon, const QString &selectedIcon, const QString &hoverIcon);
    bool updateItemText(int id, const QString &text);
    void setScale(double scale);
    void setCurrentRow(int row);
    CHomeMenuListModel *menuModel() const { return m_pModel; }
    CHomeMenuItemDelegate *menuDelegate() const { return m_pDelegate; }

private:
    CHomeMenuListModel *m_pModel = nullptr;
    CHomeMenuItemDelegate *m_pDelegate = nullptr;
};

} // namespace custom_controls
} // namespace zv_app
