#pragma once

#include <QListView>

namespace zv_app {
namespace views {

class CCheckInItemDelegate;
class CCheckInItemListmodel;

// The list of people already checked in, with its own model and painter.
class CCheckInItemListview : public QListView
{
    Q_OBJECT
public:
    explicit CCheckInItemListview(QWidget *parent = nullptr);

    void setModelDelegate();
    void addItem(const QString &name, const QString &time);
    void clearItems();
    void refreshItems();
    void setScale(double scale);

    CCheckInItemListmodel *itemModel() const { return m_pModel; }
    CCheckInItemDelegate *itemDelegate() const { return m_pDelegate; }

private:
    CCheckInItemListmodel *m_pModel = nullptr;
    CCheckInItemDelegate *m_pDelegate = nullptr;
};

} // namespace views
} // namespace zv_app
