/*
 * Fills two tables from one diagnosis record: a summary with a name and a status for each row, and
 * a details table with values as well. Both walk the record in the same order, login,
 * registration, call, rates and then the three streams, and leave out items whose level is 0. The
 * summary uses table items and the details table uses cell widgets that a style sheet can address
 * by object name. A table has to go through its init method before it is filled, because that
 * creates the columns. The summary's scale is kept in the shared instance and applied again after
 * each rebuild.
 */
#include "views/settings/cwebreportdatatablewidget.h"

#include "helpers/cpalette.h"
#include "models/engine/cenginerecordfields.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QTableWidget>

using zv_app::helpers::CPalette;

using namespace zv::engine;

namespace zv_app {
namespace views {

namespace {

using F = models::CEngineRecordFields;

// Level 0 means the item is absent, and the update methods test for it before they write a row.
int level(const ZVDiagItem &item)
{
    return F::itemLevel(item);
}
QString value(const ZVDiagItem &item)
{
    return F::itemValue(item);
}

// There are only two colours, so level 2 is as green as level 1 and the words alone tell them
// apart.
constexpr CPalette::Role kGoodColour = CPalette::Green600;
constexpr CPalette::Role kBadColour = CPalette::Red600;

// Row names of one stream's block: quality, download and upload packet loss, download and upload jitter, delay.
const char *const kMediaRows[3][6] = {
    {QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Audio)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Audio download packet lost)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Audio upload packet lost)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Audio download jitter)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Audio upload jitter)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Audio delay)")},
    {QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Video)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Video download packet lost)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Video upload packet lost)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Video download jitter)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Video upload jitter)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Video delay)")},
    {QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Content)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Content download packet lost)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Content upload packet lost)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Content download jitter)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Content upload jitter)"),
     QT_TRANSLATE_NOOP("zv_app::views::CWebreportDataTableWidget", "Network quality(Content delay)")}};

// Shared by both tables, which differ in the number of columns. The headers are hidden, so the
// details table writes its captions into row 0. With the horizontal scroll bar off, columns wider
// than the view would be cut, which is why each table has one stretching column.
void setUpTable(QTableWidget *table, int columns)
{
    table->setColumnCount(columns);
    table->setShowGrid(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->horizontalHeader()->setVisible(false);
    table->verticalHeader()->setVisible(false);
}

} // namespace

CWebreportDataTableWidget::CWebreportDataTableWidget(QObject *parent)
    : QObject(parent)
{
}

// The static is built on the first call and lives until the program ends. All callers share it,
// and with it the one stored summary scale.
CWebreportDataTableWidget *CWebreportDataTableWidget::instance()
{
    static CWebreportDataTableWidget s_instance;
    return &s_instance;
}

// Levels 1 to 3 read the same in each vocabulary. Level 4 differs only for Login, which gives
// "Timeout" where the others give "Unreachable", and level 5 has a wording for each of the four.
QString CWebreportDataTableWidget::levelText(int level, Vocabulary vocabulary)
{
    switch (level) {
    case 1:
        return tr("Normal");
    case 2:
        return tr("Available");
    case 3:
        return tr("Poor");
    case 4:
        return vocabulary == Login ? tr("Timeout") : tr("Unreachable");
    case 5:
        switch (vocabulary) {
        case Login:
            return tr("Login failed");
        case Register:
            return tr("Register failed");
        case Call:
            return tr("Call failed");
        default:
            return tr("Failed");
        }
    default:
        return QString();
    }
}

// Treats 0 as absent and not as a grade: (0, 3) gives 3, (2, 0) gives 2, (2, 3) gives 3 and (0, 0)
// gives 0.
int CWebreportDataTableWidget::worsePresentLevel(int a, int b)
{
    if (a == 0)
        return b;
    if (b == 0)
        return a;
    return worseLevel(a, b);
}

void CWebreportDataTableWidget::initTableWidget(QTableWidget *table)
{
    if (!table)
        return;
    setUpTable(table, 2);
}

void CWebreportDataTableWidget::initDetailsTableWidget(QTableWidget *table)
{
    if (!table)
        return;
    setUpTable(table, 3);
    // The columns have to exist before a resize mode can be set on one of them, so this follows
    // setUpTable. Column 1 takes the width that the two columns sized in updateDetailsTableScale
    // leave over.
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    table->setWordWrap(true);
}

// The good flag is stored under Qt::UserRole so that updateReportTable can read the verdict back
// from the item. The caller owns the item until setItem hands it to a table.
QTableWidgetItem *CWebreportDataTableWidget::createStatusItem(int level, Vocabulary vocabulary)
{
    const bool good = isGoodLevel(level);
    auto *item = new QTableWidgetItem(levelText(level, vocabulary));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setData(Qt::UserRole, good);
    item->setForeground(CPalette::color(good ? kGoodColour : kBadColour));
    return item;
}

// Works through the record once and writes the results through the pointers, each of which may be
// null. With a null table normal still becomes true, while page and prompt keep their old values.
// A record without rows also leaves normal true, since only a bad row clears it.
void CWebreportDataTableWidget::updateReportTable(QTableWidget *table, ZVDiag diag, int *page, bool *prompt,
                                                  bool *normal)
{
    if (normal)
        *normal = true;
    if (!table)
        return;
    table->clearContents();
    table->setRowCount(0);
    if (page)
        *page = 1;

    // Appends at the current row count, so skipped items leave no gaps. The flag is combined with
    // what is already in normal, so one bad row keeps it false whatever follows.
    auto addRow = [&](const QString &name, int lvl, Vocabulary vocabulary) {
        QTableWidgetItem *status = createStatusItem(lvl, vocabulary);
        if (normal)
            *normal = *normal && status->data(Qt::UserRole).toBool();
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(name));
        table->setItem(row, 1, status);
    };

    if (level(F::loginItem(diag)) != 0)
        addRow(tr("Login service connection status"), level(F::loginItem(diag)), Login);
    if (level(F::registerItem(diag)) != 0)
        addRow(tr("Registration service connection status"), level(F::registerItem(diag)), Register);
    const ZVDiagCall &call = F::call(diag);
    // The call item decides for the whole block below: at level 0 neither rates nor streams are
    // shown, whatever levels they hold.
    const bool noCall = level(F::callStatusItem(call)) == 0;
    if (prompt)
        *prompt = noCall;
    if (!noCall) {
        addRow(tr("Call status"), level(F::callStatusItem(call)), Call);
        const int down = level(F::downloadRateItem(call));
        const int up = level(F::uploadRateItem(call));
        // One row stands for both directions, so it needs both levels. Download 1 and upload 3
        // give "Poor"; download 0 and upload 3 give no row.
        if (down != 0 && up != 0)
            addRow(tr("Call rate"), worseLevel(down, up), Generic);
        // The kind is also the first index into kMediaRows: 0 audio, 1 video, 2 content.
        for (int kind = 0; kind < 3; ++kind) {
            const ZVDiagStream &s = F::stream(call, kind);
            const int d = level(F::qualityItem(F::download(s)));
            const int u = level(F::qualityItem(F::upload(s)));
            // Audio and video need both directions, while content is shown with just one. With
            // levels 0 and 3, audio gets no row and content gets "Poor".
            if (kind < 2 && d != 0 && u != 0)
                addRow(tr(kMediaRows[kind][0]), worseLevel(d, u), Generic);
            else if (kind == 2 && (d != 0 || u != 0))
                addRow(tr(kMediaRows[kind][0]), worsePresentLevel(d, u), Generic);
        }
    }
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The new rows start with the default height, so the last scale has to be applied again here.
    applyReportTableScale(table, m_dScale);
}

void CWebreportDataTableWidget::updateTableScale(QTableWidget *table, double scale)
{
    if (!table)
        return;
    // A zero or negative scale would collapse the rows, so 1.0 replaces it. The value is stored
    // for the next rebuild as well.
    m_dScale = scale > 0 ? scale : 1.0;
    applyReportTableScale(table, m_dScale);
}

// Sizes the status column and the rows, then fixes the table's height to the sum of its rows, so
// they all fit without scrolling. At scale 1.25 the column is 125 wide and a row 45 high, so four
// rows make 180. The casts cut fractions: 36 at 1.1 becomes 39.
void CWebreportDataTableWidget::applyReportTableScale(QTableWidget *table, double scale)
{
    if (!table)
        return;
    table->setColumnWidth(1, static_cast<int>(100 * scale));
    int height = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setRowHeight(row, static_cast<int>(36 * scale));
        // The height is read back and not computed, so a limit set by the header is counted too.
        height += table->rowHeight(row);
    }
    // An empty table keeps a height of 20, which isn't scaled.
    table->setFixedHeight(height > 0 ? height : 20);
}

// Builds a cell without a parent; setCellWidget later gives it to the table. The object names
// select the style: a header cell ignores parity, and other cells take one of two names so that
// rows can alternate.
QWidget *CWebreportDataTableWidget::createTextCellWidget(const QString &text, bool header, bool parity)
{
    auto *cell = new QWidget;
    cell->setObjectName(header   ? QStringLiteral("ColumnHead")
                        : parity ? QStringLiteral("ColumnTrue")
                                 : QStringLiteral("ColumnFalse"));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Preferred));
    auto *label = new QLabel(text, cell);
    label->setObjectName(header ? QStringLiteral("ColumnHeadText") : QStringLiteral("ColumnText"));
    label->setWordWrap(true);
    layout->addWidget(label);
    return cell;
}

// Differs from the text cell in that the label's name carries the verdict, which lets the style
// sheet colour it. The text doesn't wrap.
QWidget *CWebreportDataTableWidget::createStatusCellWidget(const QString &text, bool good, bool parity)
{
    auto *cell = new QWidget;
    cell->setObjectName(parity ? QStringLiteral("ColumnTrue") : QStringLiteral("ColumnFalse"));
    auto *layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addItem(new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Preferred));
    auto *label = new QLabel(text, cell);
    label->setObjectName(good ? QStringLiteral("ColumnStatusTrue") : QStringLiteral("ColumnStatusFalse"));
    layout->addWidget(label);
    return cell;
}

// Word and verdict come from the same level, so they can't disagree.
QWidget *CWebreportDataTableWidget::createLevelCellWidget(int lvl, Vocabulary vocabulary, bool parity)
{
    return createStatusCellWidget(levelText(lvl, vocabulary), isGoodLevel(lvl), parity);
}

void CWebreportDataTableWidget::appendDetailsRow(QTableWidget *table, const QString &name, const QString &details,
                                                 int lvl, Vocabulary vocabulary, bool &parity)
{
    const int row = table->rowCount();
    table->insertRow(row);
    table->setCellWidget(row, 0, createTextCellWidget(name, false, parity));
    table->setCellWidget(row, 1, createTextCellWidget(details, false, parity));
    table->setCellWidget(row, 2, createLevelCellWidget(lvl, vocabulary, parity));
    // The flag is passed by reference and flips only when a row is written, so the two styles keep
    // alternating across skipped items and from one stream to the next.
    parity = !parity;
}

// Writes one quality row for a stream and then up to five rows for its measurements. If the
// quality levels don't qualify, the measurements are left out too, even when they have levels of
// their own.
void CWebreportDataTableWidget::appendMediaRows(QTableWidget *table, const ZVDiagStream &s, int kind, bool &parity)
{
    const ZVDiagMedia &down = F::download(s);
    const ZVDiagMedia &up = F::upload(s);
    const int d = level(F::qualityItem(down));
    const int u = level(F::qualityItem(up));
    // The same condition as in updateReportTable. The two have to change together, or a stream
    // would appear in one table and not in the other.
    const bool shown = kind == 2 ? (d != 0 || u != 0) : (d != 0 && u != 0);
    if (!shown)
        return;
    const int quality = kind == 2 ? worsePresentLevel(d, u) : worseLevel(d, u);
    appendDetailsRow(table, tr(kMediaRows[kind][0]), F::summary(down) + QStringLiteral("<>") + F::summary(up), quality,
                     Generic, parity);
    // The order has to match columns 1 to 5 of kMediaRows, because the loop takes the row name
    // from index i + 1. For i = 2 the download jitter item meets the name at index 3.
    const struct
    {
        const ZVDiagItem &item;
        QString caption;
    } rows[] = {{F::packetLossItem(down), tr("Download packet lost")},
                {F::packetLossItem(up), tr("Upload packet lost")},
                {F::jitterItem(down), tr("Download jitter")},
                {F::jitterItem(up), tr("Upload jitter")},
                {F::delayItem(s), tr("Delay")}};
    for (int i = 0; i < 5; ++i) {
        if (level(rows[i].item) != 0)
            appendDetailsRow(table, tr(kMediaRows[kind][i + 1]),
                             rows[i].caption + QLatin1Char(' ') + value(rows[i].item), level(rows[i].item), Generic,
                             parity);
    }
}

// Rebuilds the table from nothing on each call. Row 0 holds the captions as ordinary cells, so
// data starts at row 1 and the table is never empty afterwards.
void CWebreportDataTableWidget::updateDetailsTable(QTableWidget *table, ZVDiag diag)
{
    if (!table)
        return;
    table->clear();
    table->setRowCount(0);
    table->insertRow(0);
    table->setCellWidget(0, 0, createTextCellWidget(tr("Network status"), true, true));
    table->setCellWidget(0, 1, createTextCellWidget(tr("Details"), true, true));
    table->setCellWidget(0, 2, createTextCellWidget(tr("Status"), true, true));
    // Starts at true, so the first data row is named ColumnTrue, the second ColumnFalse, and so
    // on.
    bool parity = true;
    const QString address = tr("Service address") + QLatin1Char(' ');
    if (level(F::loginItem(diag)) != 0)
        appendDetailsRow(table, tr("Login service connection status"), address + value(F::loginItem(diag)),
                         level(F::loginItem(diag)), Login, parity);
    if (level(F::registerItem(diag)) != 0)
        appendDetailsRow(table, tr("Registration service connection status"), address + value(F::registerItem(diag)),
                         level(F::registerItem(diag)), Register, parity);
    const ZVDiagCall &call = F::call(diag);
    // Without a call the table ends here, with the captions and whichever of the login and
    // registration rows were written.
    if (level(F::callStatusItem(call)) == 0)
        return;
    appendDetailsRow(table, tr("Call status"),
                     tr("Duration") + QLatin1Char(' ') + F::callDuration(call) + QLatin1Char(' ') +
                         value(F::callStatusItem(call)),
                     level(F::callStatusItem(call)), Call, parity);
    // Here each direction has its own row and needs only its own level, so a rate that the summary
    // leaves out for want of the other direction still shows.
    if (level(F::downloadRateItem(call)) != 0)
        appendDetailsRow(table, tr("Call rate(Download)"),
                         tr("Download") + QLatin1Char(' ') + value(F::downloadRateItem(call)),
                         level(F::downloadRateItem(call)), Generic, parity);
    if (level(F::uploadRateItem(call)) != 0)
        appendDetailsRow(table, tr("Call rate(Upload)"),
                         tr("Upload") + QLatin1Char(' ') + value(F::uploadRateItem(call)),
                         level(F::uploadRateItem(call)), Generic, parity);
    for (int kind = 0; kind < 3; ++kind)
        appendMediaRows(table, F::stream(call, kind), kind, parity);
}

// Applies to the rows that exist now and stores nothing, so it has to be called again after a
// rebuild. At scale 1.5 the outer columns become 264 and 156 wide, the caption row 54 high and the
// others 84.
void CWebreportDataTableWidget::updateDetailsTableScale(QTableWidget *table, double scale)
{
    if (!table)
        return;
    table->setColumnWidth(0, static_cast<int>(176 * scale));
    table->setColumnWidth(2, static_cast<int>(104 * scale));
    for (int row = 0; row < table->rowCount(); ++row)
        table->setRowHeight(row, static_cast<int>((row == 0 ? 36 : 56) * scale));
}

} // namespace views
} // namespace zv_app
