/*
 * Fills and scales the three-column tables that show a network check: measure, value and verdict.
 * A table goes through initTableWidget() once, then updateNetworkTable() replaces its rows for
 * each result and updateTableScale() sizes them. The object keeps no state about the tables, so
 * one shared instance serves them all. Cells are small widgets rather than table items, and their
 * labels carry object names by which a style sheet can tell plain text, good and bad verdicts
 * apart.
 */
#include "views/settings/cnetworkreportdatatablewidget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>

namespace zv_app {
namespace views {

CNetworkreportDataTableWidget::CNetworkreportDataTableWidget(QObject *parent)
    : QObject(parent)
{
}

CNetworkreportDataTableWidget *CNetworkreportDataTableWidget::instance()
{
    // Built on the first call and destroyed at program exit; callers must not delete it.
    static CNetworkreportDataTableWidget s_instance;
    return &s_instance;
}

void CNetworkreportDataTableWidget::initTableWidget(QTableWidget *table)
{
    if (!table)
        return;
    // The columns must exist before section 1 is given its resize mode at the end.
    table->setColumnCount(3);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setAlternatingRowColors(true);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
    // The middle column takes the width that the two fixed outer columns leave over.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
}

void CNetworkreportDataTableWidget::updateTableScale(QTableWidget *table, double scale)
{
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales.
    if (!table || !(scale > 0))
        return;
    // Fractions are cut: a scale of 1.25 gives columns of 230 and 130 pixels and rows of 40. Row
    // heights are set only on rows that exist now, so call this again after the table has been
    // refilled.
    table->setColumnWidth(0, static_cast<int>(184 * scale));
    table->setColumnWidth(2, static_cast<int>(104 * scale));
    for (int row = 0; row < table->rowCount(); ++row)
        table->setRowHeight(row, static_cast<int>(32 * scale));
}

QString CNetworkreportDataTableWidget::levelText(int level)
{
    switch (level) {
    case 1:
        return tr("Normal");
    case 2:
        return tr("Available");
    case 3:
        return tr("Poor");
    case 4:
        return tr("Failed");
    default:
        return QString();
    }
}

void CNetworkreportDataTableWidget::updateNetworkTable(QTableWidget *table, const NetworkCheckInfo &info)
{
    if (!table)
        return;
    table->clearContents();
    // Removing the rows also deletes their cell widgets, which the table owns.
    table->setRowCount(0);
    // Texts are translated while the table is filled, so a language change shows only after
    // another fill. The int casts cut fractions: a loss of 2.7 reads "2%". Character 0x2030 is the
    // per mille sign.
    const struct
    {
        QString name;
        QString value;
        int level;
    } rows[] = {
        {tr("Bandwidth"), QString::number(info.bitsPerSecond) + QStringLiteral("k"), info.bitsPerSecondLevel},
        {tr("Packet loss"), QString::number(static_cast<int>(info.lostPercent)) + QStringLiteral("%"),
         info.lostPercentLevel},
        {tr("Jitter"), QString::number(static_cast<int>(info.jitterMs)) + QStringLiteral("ms"), info.jitterLevel},
        {tr("Round-Trip Time"), QString::number(static_cast<int>(info.roundTripTime)) + QStringLiteral("ms"),
         info.roundTripTimeLevel},
        {tr("Out of order"), QString::number(info.outOfOrder) + QString(QChar(0x2030)), info.outOfOrderLevel},
    };
    for (const auto &r : rows) {
        const int row = table->rowCount();
        table->insertRow(row);
        // setCellWidget() hands the parentless cell to the table, which deletes it with its row.
        table->setCellWidget(row, 0, createTextCellWidget(r.name));
        table->setCellWidget(row, 1, createTextCellWidget(r.value));
        table->setCellWidget(row, 2, createLevelCellWidget(r.level));
    }
}

QWidget *CNetworkreportDataTableWidget::createTextCellWidget(const QString &text)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Preferred));
    auto *label = new QLabel(text, cell);
    label->setObjectName(QStringLiteral("ColumnText"));
    layout->addWidget(label);
    return cell;
}

QWidget *CNetworkreportDataTableWidget::createStatusCellWidget(const QString &text, bool good)
{
    auto *cell = new QWidget;
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Preferred));
    auto *label = new QLabel(text, cell);
    label->setObjectName(good ? QStringLiteral("ColumnStatusTrue") : QStringLiteral("ColumnStatusFalse"));
    layout->addWidget(label);
    return cell;
}

QWidget *CNetworkreportDataTableWidget::createLevelCellWidget(int level)
{
    // Levels 1 and 2 count as good. Any other level gets the bad style, including unknown ones,
    // whose text is empty.
    return createStatusCellWidget(levelText(level), level == 1 || level == 2);
}

} // namespace views
} // namespace zv_app
