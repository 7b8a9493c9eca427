/*
 * Shows the engine's figures for each media stream in a table that refreshes while the window is
 * visible. The timer's slot fetches a ZVStats record, showStats() turns each stream into a row
 * through cellTexts(), and fitHeight() then sizes the window to the number of rows. Showing the
 * window starts the timer, hiding or closing it stops it. A change of scale or language rebuilds
 * the header, which empties the table, so both handlers end with a refresh.
 */
#include "views/meeting/titlebar/cmediastatisticsdlg.h"

#include "models/settings/clinguist.h"
#include "helpers/coperatingsystem.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwidgetutils.h"
#include "views/meeting/titlebar/titlebarresources.h"
#include "helpers/cpalette.h"
#include "models/engine/enginetext.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using zv_app::helpers::CPalette;

using zv::engine::ZVStats;
using zv::engine::ZVStreamStats;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {

// Widths at scale 1.0 for the columns before the last, which stretches. The eighth value, 134,
// gives way once showStats() lets that column stretch too.
constexpr int kColumnWidths[CMediaStatisticsDlg::kColumnCount - 1] = {138, 162, 88, 134, 87, 102, 127, 134, 87, 87};
// More streams than this are reached by scrolling.
constexpr int kMaxShownRows = 12;
// One pixel more than the 32 the rows are given, which leaves the fitted height a little slack.
constexpr int kRowHeight = 33;
constexpr int kStatisticsMinHeight = 248;
constexpr int kStatisticsMaxHeight = 512;

// Values below 1 ms read as 0; anything above is rounded up so that a small delay never shows as none.
QString roundedUpOrZero(float value)
{
    // Rounding up comes before formatting, as "%.0f" alone would turn 12.2 into 12; here it reads
    // 13. A NaN fails the comparison and reads as 0.
    return value >= 1.0f ? QString::asprintf("%.0f", std::ceil(static_cast<double>(value))) : QStringLiteral("0");
}

// %1 is the font size, used for cells and header alike, and %2 the header height;
// applyTableStyle() fills them in after CPalette::apply() has handled the @ names. Equal minimum
// and maximum pin the header's height.
const char *const kStyleTemplate =
    "QTableWidget{color:@black; font-size:%1px; background:@white; alternate-background-color:@grey-50;"
    " border:none;}"
    "QTableWidget::item{padding-left:12px; border:none; outline:none;}"
    "QHeaderView::section{color:@black; font-size:%1px; background:@blue-25; padding-left:12px;"
    " min-height:%2px; max-height:%2px; border:none;}";
constexpr int kHeaderHeight = 40;

} // namespace

CMediaStatisticsDlg::CMediaStatisticsDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    initTitlebarResources();
    setupUi();
    // Needs the table and the title bar that setupUi() creates.
    initTable();
    connect(m_pBtnClose, &QPushButton::clicked, this, &CMediaStatisticsDlg::slotOnClose);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CMediaStatisticsDlg::slotOnLanguageChanged);
}

CMediaStatisticsDlg::~CMediaStatisticsDlg()
{
    stopRefreshStatisticsStatsTimer();
    // The timer has no parent, so it is deleted here; deleting null is fine if the window was
    // never shown.
    delete m_pTimer;
}

void CMediaStatisticsDlg::setupUi()
{
    setObjectName(QStringLiteral("CMediaStatisticsDlg"));
    // Wide enough for "Not encrypted" beside the fixed columns.
    resize(1300, 300);
    setMaximumHeight(kStatisticsMaxHeight);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(0);
    vertical->setContentsMargins(1, 1, 1, 1);

    m_pWgtTitleBar = new QWidget(this);
    m_pWgtTitleBar->setObjectName(QStringLiteral("m_pWgtTitleBar"));
    m_pWgtTitleBar->setAttribute(Qt::WA_StyledBackground);
    // The height at scale 1.0; fitHeight() reads the widget's actual height instead of this
    // number.
    m_pWgtTitleBar->setFixedHeight(40);
    vertical->addWidget(m_pWgtTitleBar);
    auto *bar = new QHBoxLayout(m_pWgtTitleBar);
    bar->setObjectName(QStringLiteral("horizontalLayout"));
    bar->setSpacing(0);
    bar->setContentsMargins(6, 0, 6, 0);
    // Balances the close button so that the title sits in the middle.
    bar->addItem(new QSpacerItem(28, 28, QSizePolicy::Fixed, QSizePolicy::Fixed));
    bar->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pLblTitle = new QLabel(m_pWgtTitleBar);
    m_pLblTitle->setObjectName(QStringLiteral("m_pLblTitle"));
    bar->addWidget(m_pLblTitle);
    bar->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnClose = new QPushButton(m_pWgtTitleBar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    m_pBtnClose->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(m_pBtnClose);

    auto *body = new QVBoxLayout();
    body->setObjectName(QStringLiteral("verticalLayout_2"));
    body->setSpacing(0);
    // The two-line headers take 8 px more than a row; the gap above the table gives them up, so that the fitted
    // height still holds every row without a scroll bar.
    body->setContentsMargins(24, 16, 24, 24);
    vertical->addLayout(body);
    m_pTableWgtStatistics = new QTableWidget(this);
    m_pTableWgtStatistics->setObjectName(QStringLiteral("m_pTableWgtStatistics"));
    body->addWidget(m_pTableWgtStatistics);
    retranslateUi();
}

void CMediaStatisticsDlg::retranslateUi()
{
    m_pLblTitle->setText(tr("Media Statistics"));
}

void CMediaStatisticsDlg::initTable()
{
    const int os = CUiEnvironment::osType();
    // On these systems a close destroys the dialog, so an owner must not use its pointer after
    // that; sigClose tells it in time.
    if (os == helpers::COperatingSystem::Kylin || os == helpers::COperatingSystem::UOS ||
        os == helpers::COperatingSystem::NFS_China)
        setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    setDragWidget(m_pWgtTitleBar);
    CWidgetUtils::setStyle(this, QStringLiteral(":/resources/qss/media-statistics-dlg.qss"));

    QTableWidget *t = m_pTableWgtStatistics;
    t->setColumnCount(kColumnCount);
    t->setShowGrid(false);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->setFrameShape(QFrame::NoFrame);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->setVisible(false);
    // The last column takes the width the others leave, so the table fills the window without the
    // horizontal scroll bar switched off above.
    t->horizontalHeader()->setSectionResizeMode(kColumnCount - 1, QHeaderView::Stretch);
    initTableHeader();
    slotOnTimerRefreshStatisticsStats();
}

// clear() removes the cells along with the header items but keeps the row and column counts. The
// column count must be set before, and a caller has to refresh afterwards or the rows stay blank
// until the next tick.
void CMediaStatisticsDlg::initTableHeader()
{
    QTableWidget *t = m_pTableWgtStatistics;
    t->clear();
    const QStringList headers = {tr("Media Direction"),   tr("Codec"),
                                 tr("Line Rate\n(Kbps)"), tr("Actual Line Rate\n(Kbps)"),
                                 tr("Resolution"),        tr("Frame Rate\n(Fps)"),
                                 tr("Packet Lost Rate"),  tr("Encryption"),
                                 tr("Delay(ms)"),         tr("Jitter(ms)"),
                                 tr("Bandwidth\n(Kbps)")};
    for (int i = 0; i < kColumnCount; ++i)
        t->setHorizontalHeaderItem(i, new QTableWidgetItem(headers.at(i)));
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    QFont font = t->horizontalHeaderItem(0)->font();
    // Fractions are cut off: at 1.25 the font gets 17 px, not 17.5.
    font.setPixelSize(static_cast<int>(14 * scale));
    font.setWeight(QFont::Bold);
    for (int i = 0; i < kColumnCount; ++i) {
        QTableWidgetItem *item = t->horizontalHeaderItem(i);
        item->setFont(font);
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int i = 0; i < kColumnCount - 1; ++i)
        t->setColumnWidth(i, static_cast<int>(kColumnWidths[i] * scale));
}

void CMediaStatisticsDlg::applyTableStyle()
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    QFont titleFont = m_pLblTitle->font();
    titleFont.setPixelSize(static_cast<int>(16 * scale));
    m_pLblTitle->setFont(titleFont);
    m_pTableWgtStatistics->setStyleSheet(
        CPalette::apply(QString::fromLatin1(kStyleTemplate)).arg(14 * scale).arg(kHeaderHeight * scale));
    // Rows already in the table keep the height of the old scale unless they are set again.
    for (int row = 0; row < m_pTableWgtStatistics->rowCount(); ++row)
        m_pTableWgtStatistics->setRowHeight(row, static_cast<int>(32 * scale));
}

// A count of 40 gives 32 and a negative one gives 0, so showStats() can use the result as its
// limit when indexing the streams.
int CMediaStatisticsDlg::rowCount(const ZVStats &stats)
{
    // The engine's count is read, not trusted: the record has room for 32 entries and no more.
    return qBound(0, static_cast<int>(stats.streams_size), zv::engine::ZV_MAX_STATS_STREAMS);
}

// Audio is sorted out first, having no picture. Either side below 180 reads as 90p, which includes
// 0x0 and 320x176. The named sizes match in both orientations, so 720x1280 is 720p; another size
// is written out, such as 1024x768.
QString CMediaStatisticsDlg::resolutionText(int kind, int w, int h)
{
    if (kind == zv::engine::ZV_STREAM_AUDIO)
        return QStringLiteral("--");
    if (w < 180 || h < 180)
        return QStringLiteral("90p");
    const auto is = [w, h](int a, int b) { return (w == a && h == b) || (w == b && h == a); };
    if (is(320, 180))
        return QStringLiteral("180p");
    if (is(640, 360))
        return QStringLiteral("360p");
    if (is(1280, 720))
        return QStringLiteral("720p");
    if (is(1920, 1080))
        return QStringLiteral("1080p");
    return QStringLiteral("%1x%2").arg(w).arg(h);
}

// Returns one text per column in the order of the header. showStats() reads the list by column
// index, so a new column needs an entry here, in the header list and in the widths.
QStringList CMediaStatisticsDlg::cellTexts(const ZVStreamStats &e)
{
    const int kind = e.type;
    // A direction value of 1 means incoming; everything else is shown as outgoing.
    const bool in = e.dir == 1;
    QString direction;
    switch (kind) {
    case zv::engine::ZV_STREAM_AUDIO:
        direction = in ? tr("Audio In") : tr("Audio Out");
        break;
    case zv::engine::ZV_STREAM_VIDEO:
        direction = in ? tr("Video In") : tr("Video Out");
        break;
    case zv::engine::ZV_STREAM_CONTENT:
        direction = in ? tr("Content In") : tr("Content Out");
        break;
    case zv::engine::ZV_STREAM_WHITEBOARD:
        direction = in ? tr("White Board In") : tr("White Board Out");
        break;
    default:
        // A kind this client does not know: said plainly rather than mislabelled.
        direction = QStringLiteral("--");
        break;
    }
    const bool audio = kind == zv::engine::ZV_STREAM_AUDIO;
    QStringList cells;
    cells << direction;
    cells << models::engineText(e.codec);
    // Six significant digits without trailing zeros: 1920 stays "1920", while 1234567 would read
    // "1.23457e+06".
    cells << QString::number(static_cast<double>(e.lineRate), 'g', 6);
    cells << QString::asprintf("%.1f", static_cast<double>(e.actualLineRate));
    cells << resolutionText(kind, e.resolution.width, e.resolution.height);
    // Rounded up like the delays, so 29.4 frames read as 30.
    cells << (audio ? QStringLiteral("--") : QString::asprintf("%.0f", std::ceil(static_cast<double>(e.frameRate))));
    // Count and rate together, as in "12(0.5%)". The rate is printed as it comes, not multiplied
    // by 100, and so has to be a percentage already.
    cells << QStringLiteral("%1(%2%)")
                 .arg(static_cast<qlonglong>(e.packetsLost))
                 .arg(QString::asprintf("%.1f", static_cast<double>(e.lossRate)));
    cells << (e.encrypted ? tr("Encrypted") : tr("Not encrypted"));
    cells << roundedUpOrZero(e.delay);
    cells << roundedUpOrZero(e.jitter);
    // Shown for audio from 1 Kbps upwards; a smaller value and the other kinds read "--" and not
    // 0.
    cells << (audio && e.bandwidth >= 1.0f ? QString::asprintf("%.0f", std::ceil(static_cast<double>(e.bandwidth)))
                                           : QStringLiteral("--"));
    return cells;
}

// At scale 1.0 with a 40 px title bar, 5 rows plus the header give 6 * 33 + 88 = 286. 3 rows give
// 220, raised to 248; 12 rows give 517, cut to 512, which still holds the 40 px header and 12 rows
// of 32.
int CMediaStatisticsDlg::fittedHeight(int rows, int titleBarHeight, double scale)
{
    const int shown = qMin(qMax(0, rows), kMaxShownRows) + 1;
    // The title bar's height comes in already scaled, so the factor applies to the 48 alone.
    const int base = static_cast<int>(titleBarHeight + 48 * scale);
    int h = static_cast<int>(shown * kRowHeight * scale + base);
    if (kStatisticsMinHeight * scale > h)
        h = static_cast<int>(kStatisticsMinHeight * scale);
    else if (h > kStatisticsMaxHeight * scale)
        h = static_cast<int>(kStatisticsMaxHeight * scale);
    return h;
}

void CMediaStatisticsDlg::fitHeight(int count)
{
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    const int h = fittedHeight(count, m_pWgtTitleBar->height(), scale);
    // Sets minimum and maximum alike, replacing the maximum from setupUi(): the height follows the
    // rows and cannot be dragged.
    setFixedHeight(h);
}

void CMediaStatisticsDlg::slotOnTimerRefreshStatisticsStats()
{
    ZVStats stats;
    CZVSdkManager *zv = CZVSdkManager::instance();
    // Without an engine, without figures or while hidden the table stays as it is, so initTable()
    // may call this from the constructor. Qt marks a widget visible before it delivers the show
    // event, so the refresh in showEvent() gets through.
    if (!zv || !zv->getStats(stats) || !isVisible())
        return;
    showStats(stats);
}

void CMediaStatisticsDlg::showStats(const ZVStats &stats)
{
    const int count = rowCount(stats);
    QTableWidget *t = m_pTableWgtStatistics;
    // The old cells are deleted first; the row count then follows the streams, which may have
    // become fewer.
    t->clearContents();
    t->setRowCount(count);
    const double scale = m_dScaleFactor > 0 ? m_dScaleFactor : 1.0;
    for (int row = 0; row < count; ++row) {
        const QStringList cells = cellTexts(stats.streams[row]);
        for (int column = 0; column < kColumnCount; ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // The table takes ownership of the item.
            t->setItem(row, column, item);
        }
        t->setRowHeight(row, static_cast<int>(32 * scale));
    }
    // The encryption column shares the spare width with the last one: at 1300 px the other nine
    // take 1012 of 1250, which leaves about 119 for each of the two.
    t->horizontalHeader()->setSectionResizeMode(7, QHeaderView::Stretch);
    fitHeight(count);
}

// Creates the timer on the first call and reuses it later; starting one that already runs begins
// its interval anew.
void CMediaStatisticsDlg::startRefreshStatisticsStatsTimer()
{
    if (!m_pTimer) {
        m_pTimer = new QTimer();
        m_pTimer->setInterval(kRefreshIntervalMs);
        connect(m_pTimer, &QTimer::timeout, this, &CMediaStatisticsDlg::slotOnTimerRefreshStatisticsStats,
                Qt::UniqueConnection);
    }
    m_pTimer->start();
}

void CMediaStatisticsDlg::stopRefreshStatisticsStatsTimer()
{
    qInfo() << "zv_app::views::CMediaStatisticsDlg::stopRefreshStatisticsStatsTimer";
    if (m_pTimer)
        m_pTimer->stop();
}

bool CMediaStatisticsDlg::isRefreshTimerActive() const
{
    return m_pTimer && m_pTimer->isActive();
}

void CMediaStatisticsDlg::showEvent(QShowEvent *event)
{
    // The first refresh does not wait for a tick, so the rows are filled and the height fitted
    // before the base size is recorded below.
    slotOnTimerRefreshStatisticsStats();
    startRefreshStatisticsStatsTimer();
    m_layoutRecorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    // Wider than its screen (1300 at the 1.0 scale, on a screen 1280 wide) the window would reach past the screen's
    // edge, its close button with it: it keeps to the screen's width, the stretching column giving way.
    if (QScreen *screen = getDisplayScreen(); screen && width() > screen->availableGeometry().width())
        resize(screen->availableGeometry().width(), height());
    // Last, because centring depends on the final width and height.
    centerWindowOnScreen();
}

void CMediaStatisticsDlg::hideEvent(QHideEvent *event)
{
    // A hidden window does not poll the engine. Its cells are emptied below so that the next show
    // does not begin with old figures.
    stopRefreshStatisticsStatsTimer();
    QWidget::hideEvent(event);
    m_pTableWgtStatistics->clearContents();
}

void CMediaStatisticsDlg::closeEvent(QCloseEvent *event)
{
    stopRefreshStatisticsStatsTimer();
    // Sent before the base class handles the close, while the dialog still exists. Hiding it does
    // not send this signal.
    emit sigClose();
    CBaseScaleDlg::closeEvent(event);
}

// Restyling sets the heights of existing rows and rebuilding the header empties the cells, so the
// refresh has to come last.
void CMediaStatisticsDlg::onScreenChanged()
{
    m_layoutRecorder.applyScale(m_dScaleFactor, this);
    setDragWidget(m_pWgtTitleBar);
    applyTableStyle();
    initTableHeader();
    slotOnTimerRefreshStatisticsStats();
}

void CMediaStatisticsDlg::slotOnLanguageChanged()
{
    retranslateUi();
    initTableHeader();
    // Fills the emptied cells again, with the direction and encryption texts in the new language.
    slotOnTimerRefreshStatisticsStats();
}

void CMediaStatisticsDlg::slotOnClose()
{
    // On Windows the dialog is kept for the next show, so neither closeEvent() nor sigClose
    // follows; hideEvent() stops the timer.
    if (CUiEnvironment::osType() == helpers::COperatingSystem::Windows) {
        hide();
        return;
    }
    // Closing deletes the dialog; the program does not end when the last window closes (decided at start-up).
    close();
}

} // namespace views
} // namespace zv_app
