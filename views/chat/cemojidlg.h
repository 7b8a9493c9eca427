#pragma once

#include "views/base/cbasescalewgt.h"

class QTableWidget;

namespace zv_app {
namespace views {

// The emoji picker: 4 rows of 6 emoji; a click emits the emoji's index and closes (and deletes) the picker.
class CEmojidlg : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CEmojidlg(double scale, QWidget *parent = nullptr);
    QTableWidget *table() const { return m_pTable; }

signals:
    void signal_selectEmoji(int index);

public slots:
    void slot_selectEmoji(int index);

private:
    QTableWidget *m_pTable = nullptr;
};

} // namespace views
} // namespace zv_app
