/*
 * Builds the emoji picker as a borderless table with one CEmojiLabel centred in each used cell. A
 * click travels from the label's signal to slot_selectEmoji, which passes the index on and closes
 * the picker. Sizes are worked out once from the scale given to the constructor.
 */
#include "views/chat/cemojidlg.h"

#include "views/base/cwidgetutils.h"
#include "views/chat/cchatemoji.h"
#include "views/chat/cemojilabel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CEmojidlg::CEmojidlg(double scale, QWidget *parent)
    : CBaseScaleWgt(parent)
{
    CChatEmoji::initResources();
    setObjectName(QStringLiteral("CEmojidlg"));
    setWindowTitle(QCoreApplication::translate("CEmojidlg", "CEmojidlg"));
    // Closing also deletes the picker, so it must be created with new and not be used after a
    // choice.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    m_dScaleFactor = scale > 0 ? scale : 1.0;
    const double s = m_dScaleFactor;

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(10, 10, 10, 10);
    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pTable->setShowGrid(false);
    m_pTable->setFrameShape(QFrame::NoFrame);
    m_pTable->setFocusPolicy(Qt::NoFocus);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->setRowCount(4);
    m_pTable->setColumnCount(6);
    for (QHeaderView *header : {m_pTable->horizontalHeader(), m_pTable->verticalHeader()}) {
        header->setVisible(false);
        // Without this the style's own minimum could keep the sections wider than the 24 scaled
        // pixels set next.
        header->setMinimumSectionSize(1);
        header->setDefaultSectionSize(int(24 * s));
    }
    layout->addWidget(m_pTable);

    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        for (int column = 0; column < m_pTable->columnCount(); ++column) {
            // Counts along the rows: row 2, column 3 is emoji 15. The factor 6 has to match the
            // column count.
            const int index = 6 * row + column;
            // Leaves only the inner loop; a further row stops at its first column in the same way.
            if (index >= CChatEmoji::kCount)
                break;
            auto *item = new QTableWidgetItem;
            item->setSizeHint(QSize(int(24 * s), int(24 * s)));
            m_pTable->setItem(row, column, item);
            auto *cell = new QWidget;
            auto *cellLayout = new QHBoxLayout(cell);
            cellLayout->setContentsMargins(0, 0, 0, 0);
            auto *label = new CEmojiLabel(s, index, cell);
            cellLayout->addWidget(label, 0, Qt::AlignCenter);
            m_pTable->setCellWidget(row, column, cell);
            connect(label, &CEmojiLabel::signal_selectEmoji, this, &CEmojidlg::slot_selectEmoji);
        }
    }
    // 144 is 6 columns of 24 and 96 is 4 rows of 24; the 20 is the two unscaled margins of 10. At
    // scale 1.5 this gives 236 x 164.
    setFixedSize(int(144 * s + 20), int(96 * s + 20));
    CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/emoji-dlg.qss"));
}

void CEmojidlg::slot_selectEmoji(int index)
{
    // The index goes out before close(), whose deletion is deferred, so the label that sent the
    // click can still finish its mouse event.
    emit signal_selectEmoji(index);
    close();
}

} // namespace views
} // namespace zv_app
