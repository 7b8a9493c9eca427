// The statistics window's cells, resolution names, row bound and height fit, from engine records built here.
#include "views/meeting/titlebar/cmediastatisticsdlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

#include <cstring>

using namespace zv_app;
using views::CMediaStatisticsDlg;
using zv::engine::ZVStats;
using zv::engine::ZVStreamStats;

// Lets the record travel in a QVariant, which addColumn() and QFETCH need for a type of one's own.
// The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(ZVStreamStats)

namespace {

// A complete record to start from; the data rows change only the fields they are about. The kind
// comes in as a plain int, so a row can also pass a value such as 8 that the window has no name
// for.
ZVStreamStats stream(int type, int dir)
{
    ZVStreamStats s;
    s.type = static_cast<zv::engine::ZV_STREAM_TYPE>(type);
    s.dir = dir;
    std::strcpy(s.codec, "H.264");
    s.lineRate = 512.0f;
    // Shown with one decimal: 498.26 becomes "498.3".
    s.actualLineRate = 498.26f;
    // The frame rate is rounded up to a whole number, so 24.1 is shown as "25".
    s.frameRate = 24.1f;
    s.resolution.width = 1280;
    s.resolution.height = 720;
    s.packetsLost = 12;
    // Shares a cell with the lost packets: 12 and 0.83 give "12(0.8%)".
    s.lossRate = 0.83f;
    s.encrypted = true;
    // The delay is rounded up, 1.2 to "2", whereas the jitter of 0.4 below is shown as "0".
    s.delay = 1.2f;
    s.jitter = 0.4f;
    s.bandwidth = 63.2f;
    return s;
}

} // namespace

// Four of the five tests call static functions of the window and need no instance of it; only the
// header test builds one.
class TstMediaStatisticsDlg : public QObject
{
    Q_OBJECT
private slots:
    void cellsOfAStream_data();
    void cellsOfAStream();
    void lineRateKeepsSixDigits_data();
    void lineRateKeepsSixDigits();
    void resolutionNames_data();
    void resolutionNames();
    void rowsNeverExceedTheRecord_data();
    void rowsNeverExceedTheRecord();
    void heightFitsTheRows_data();
    void heightFitsTheRows();
    void headerHasElevenColumnsScaled();
};

void TstMediaStatisticsDlg::cellsOfAStream_data()
{
    QTest::addColumn<ZVStreamStats>("entry");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("video in") << stream(1, 1) << QStringList{"Video In", "H.264",     "512", "498.3", "720p", "25",
                                                             "12(0.8%)", "Encrypted", "2",   "0",     "--"};
    ZVStreamStats audio = stream(0, 0);
    std::strcpy(audio.codec, "OPUS");
    audio.encrypted = false;
    audio.packetsLost = 0;
    audio.lossRate = 0.0f;
    audio.delay = 0.0f;
    audio.jitter = 3.0f;
    // Audio has neither resolution nor frame rate, so both cells hold dashes, although the record
    // still carries 1280 x 720 and 24.1. In exchange it shows a bandwidth, 63.2 rounded up to
    // "64".
    QTest::newRow("audio out") << audio << QStringList{"Audio Out", "OPUS",          "512", "498.3", "--", "--",
                                                       "0(0.0%)",   "Not encrypted", "0",   "3",     "64"};
    ZVStreamStats quietAudio = stream(0, 1);
    // Rounding up alone would turn 0.6 into "1"; a bandwidth below 1 is shown as dashes instead.
    quietAudio.bandwidth = 0.6f;
    QTest::newRow("audio in, bandwidth under 1")
        << quietAudio
        << QStringList{"Audio In", "H.264", "512", "498.3", "--", "--", "12(0.8%)", "Encrypted", "2", "0", "--"};
    ZVStreamStats content = stream(2, 1);
    // 1366 x 768 matches none of the named sizes, so the cell gives width and height themselves.
    content.resolution.width = 1366;
    content.resolution.height = 768;
    content.frameRate = 15.0f;
    QTest::newRow("content in") << content << QStringList{"Content In", "H.264",     "512", "498.3", "1366x768", "15",
                                                          "12(0.8%)",   "Encrypted", "2",   "0",     "--"};
    ZVStreamStats board = stream(3, 0);
    board.resolution.width = 176;
    board.resolution.height = 144;
    QTest::newRow("white board out") << board
                                     << QStringList{"White Board Out", "H.264",     "512", "498.3", "90p", "25",
                                                    "12(0.8%)",        "Encrypted", "2",   "0",     "--"};
    // With an unknown kind the first cell loses the direction as well and is just dashes.
    // Resolution and frame rate are still filled in, because only audio leaves them out.
    ZVStreamStats unknown = stream(8, 1);
    QTest::newRow("unknown kind") << unknown << QStringList{"--",       "H.264",     "512", "498.3", "720p", "25",
                                                            "12(0.8%)", "Encrypted", "2",   "0",     "--"};
}

void TstMediaStatisticsDlg::cellsOfAStream()
{
    QFETCH(ZVStreamStats, entry);
    QFETCH(QStringList, cells);
    QCOMPARE(CMediaStatisticsDlg::cellTexts(entry), cells);
}

void TstMediaStatisticsDlg::lineRateKeepsSixDigits_data()
{
    QTest::addColumn<float>("rate");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1024.0f << "1024";
    QTest::newRow("half") << 1024.5f << "1024.5";
    // Beyond six significant digits the text changes to exponent form, so 1234567 loses its last
    // digit: 1.23457e+06.
    QTest::newRow("large") << 1234567.0f << "1.23457e+06";
}

void TstMediaStatisticsDlg::lineRateKeepsSixDigits()
{
    QFETCH(float, rate);
    QFETCH(QString, text);
    ZVStreamStats s = stream(1, 0);
    s.lineRate = rate;
    // Index 2 is the cell of the line rate in the list that cellTexts() returns.
    QCOMPARE(CMediaStatisticsDlg::cellTexts(s).at(2), text);
}

void TstMediaStatisticsDlg::resolutionNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QString>("text");
    // Kind 0 is audio and gives dashes whatever the size.
    QTest::newRow("audio") << 0 << 1280 << 720 << "--";
    QTest::newRow("176x144") << 1 << 176 << 144 << "90p";
    // A width under 180 is enough for "90p", even with a height of 1080.
    QTest::newRow("narrow only") << 1 << 179 << 1080 << "90p";
    QTest::newRow("320x180") << 1 << 320 << 180 << "180p";
    // A portrait picture gets the same name as the landscape one: 180 x 320 and 320 x 180 are both
    // "180p".
    QTest::newRow("180x320") << 2 << 180 << 320 << "180p";
    QTest::newRow("640x360") << 1 << 640 << 360 << "360p";
    QTest::newRow("360x640") << 1 << 360 << 640 << "360p";
    QTest::newRow("1280x720") << 1 << 1280 << 720 << "720p";
    QTest::newRow("720x1280") << 1 << 720 << 1280 << "720p";
    QTest::newRow("1920x1080") << 2 << 1920 << 1080 << "1080p";
    QTest::newRow("1080x1920") << 3 << 1080 << 1920 << "1080p";
    QTest::newRow("1366x768") << 1 << 1366 << 768 << "1366x768";
}

void TstMediaStatisticsDlg::resolutionNames()
{
    QFETCH(int, kind);
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QString, text);
    QCOMPARE(CMediaStatisticsDlg::resolutionText(kind, w, h), text);
}

void TstMediaStatisticsDlg::rowsNeverExceedTheRecord_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("five") << 5 << 5;
    QTest::newRow("full") << 32 << 32;
    // The count is held between 0 and 32, so a loop over the rows stays inside the record even
    // when the count it carries is 40 or -3.
    QTest::newRow("beyond the record") << 40 << 32;
    QTest::newRow("negative") << -3 << 0;
}

void TstMediaStatisticsDlg::rowsNeverExceedTheRecord()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    ZVStats stats;
    // Only the count is filled in, as the number of rows does not depend on the entries.
    stats.streams_size = count;
    QCOMPARE(CMediaStatisticsDlg::rowCount(stats), rows);
}

void TstMediaStatisticsDlg::heightFitsTheRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("titleBar");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("height");
    // One row more than the streams is counted, for the header: 6 x 33 = 198, plus the title bar
    // of 40 and another 48, makes 286.
    QTest::newRow("five streams") << 5 << 40 << 1.0 << 286;
    // The header alone would give 33 + 88 = 121, which is raised to 248.
    QTest::newRow("none, raised to the minimum") << 0 << 40 << 1.0 << 248;
    QTest::newRow("twenty, lowered to the maximum") << 20 << 40 << 1.0 << 512;
    QTest::newRow("twelve, lowered") << 12 << 40 << 1.0 << 512; // 13 x 33 + 88 = 517
    // The result is above 512, so the upper bound is not a fixed number of pixels but grows with
    // the scale.
    QTest::newRow("eight at 1.5") << 8 << 60 << 1.5 << 577;     // int(9 x 33 x 1.5 + int(60 + 72))
    // The title bar counts in full: 33 + 300 + 48 = 381, already above the minimum and therefore
    // left alone.
    QTest::newRow("none under a tall bar") << 0 << 300 << 1.0 << 381;
}

void TstMediaStatisticsDlg::heightFitsTheRows()
{
    QFETCH(int, rows);
    QFETCH(int, titleBar);
    QFETCH(double, scale);
    QFETCH(int, height);
    QCOMPARE(CMediaStatisticsDlg::fittedHeight(rows, titleBar, scale), height);
}

void TstMediaStatisticsDlg::headerHasElevenColumnsScaled()
{
    CMediaStatisticsDlg dlg;
    // 144 dpi against the usual 96 is a scale of 1.5, on which the sizes below depend.
    dlg.updateDpi(144);
    QTableWidget *t = dlg.table();
    QCOMPARE(t->columnCount(), CMediaStatisticsDlg::kColumnCount);
    QCOMPARE(t->horizontalHeaderItem(0)->text(), QStringLiteral("Media Direction"));
    QCOMPARE(t->horizontalHeaderItem(10)->text(), QStringLiteral("Bandwidth\n(Kbps)"));
    QCOMPARE(t->horizontalHeaderItem(3)->font().pixelSize(), 21);
    QCOMPARE(t->columnWidth(1), 243); // 162 x 1.5
    // 87 x 1.5 is 130.5; the half pixel is cut off, not rounded up.
    QCOMPARE(t->columnWidth(9), 130); // 87 x 1.5, truncated
    QCOMPARE(dlg.titleLabel()->font().pixelSize(), 24);
    QVERIFY(t->styleSheet().contains(QStringLiteral("font-size:21px")));
    QVERIFY(t->styleSheet().contains(QStringLiteral("min-height:60px")));
    // No engine: nothing to show, and the timer does not run while hidden.
    QCOMPARE(t->rowCount(), 0);
    QVERIFY(!dlg.isRefreshTimerActive());
}

QTEST_MAIN(TstMediaStatisticsDlg)
#include "tst_mediastatisticsdlg.moc"
