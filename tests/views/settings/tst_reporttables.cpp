// The network report's tables: which rows the engine's diagnosis record gives, how paired levels combine, the
// words and colours of levels, the sizes at a scale; the network test report's parsing and its five rows.
#include "views/settings/cnetworkreportdatatablewidget.h"
#include "views/settings/cwebreportdatatablewidget.h"
#include "views/settings/networkcheckinfo.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace zv::engine;
using zv_app::views::CNetworkreportDataTableWidget;
using zv_app::views::CWebreportDataTableWidget;
using zv_app::views::NetworkCheckInfo;
using zv_app::views::NetworkReportOutcome;

namespace {

// Sets the two fields of an item that the tables read here: its level and its text. Level 0 stands
// for "no value": the data rows below show that a service or call status at level 0 gets no row.
void item(ZVDiagItem &i, int level, const char *value = "")
{
    i.reservedInt1 = level;
    copyText(i.reservedText1, value);
}

// A record from levels: login, register, call status, rate down/up, audio down/up, video down/up, content down/up.
ZVDiag diagOf(const QVector<int> &l)
{
    // QVector::value gives 0 for an index past the end, so a short list leaves the remaining items
    // at level 0. {1, 1} therefore means two services and no call, and an empty list a record
    // without any levels.
    ZVDiag d;
    item(d.reservedItem1, l.value(0), "login.example");
    item(d.reservedItem5, l.value(1), "register.example");
    ZVDiagCall &c = d.reservedCall1;
    item(c.reservedItem1, l.value(2), "connected");
    copyText(c.reservedText3, "00:01:02");
    item(c.reservedRole1.reservedItem1, l.value(3), "1920k");
    item(c.reservedRole2.reservedItem1, l.value(4), "1024k");
    item(c.reservedStream1.reservedMedia1.reservedItem1, l.value(5));
    item(c.reservedStream1.reservedMedia2.reservedItem1, l.value(6));
    item(c.reservedStream2.reservedMedia1.reservedItem1, l.value(7));
    item(c.reservedStream2.reservedMedia2.reservedItem1, l.value(8));
    item(c.reservedStream3.reservedMedia1.reservedItem1, l.value(9));
    item(c.reservedStream3.reservedMedia2.reservedItem1, l.value(10));
    copyText(c.reservedStream3.reservedMedia1.reservedText1, "");
    copyText(c.reservedStream3.reservedMedia2.reservedText1, "10.0.0.2:5000");
    return d;
}

// Reads the summary table through its QTableWidgetItems, so both columns of a row must have an
// item. The details tables put widgets in their cells instead and are read with detailsRow.
QStringList rows(QTableWidget &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.item(r, 0)->text() + QLatin1Char('=') + t.item(r, 1)->text();
    return out;
}

// Column texts of a details row: name | details | status label (object name of the status label).
QString detailsRow(QTableWidget &t, int row)
{
    // Each cell must hold a widget with at least one QLabel below it, since value(0) of an empty
    // list is a null pointer that is then used. A row gives four parts, because the status column
    // adds its label's object name.
    QStringList parts;
    for (int col = 0; col < 3; ++col) {
        const auto labels = t.cellWidget(row, col)->findChildren<QLabel *>();
        parts << labels.value(0)->text();
        if (col == 2)
            parts << labels.value(0)->objectName();
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name. The table helpers come from instance() rather
// than being built per test, so a scale set on one can outlast the test.
class TstReportTables : public QObject
{
    Q_OBJECT
private slots:
    void summary_data();
    void summary();
    void summaryStatusItem();
    void summaryScale();
    void details();
    void detailsScale();
    void parseReport_data();
    void parseReport();
    void networkTable();
};

void TstReportTables::summary_data()
{
    // The order of these columns is the order in which each row streams its values, and QFETCH
    // finds them by the names given here.
    QTest::addColumn<QVector<int>>("levels");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("normal");
    // Call status is 0, so the two rates at level 3 are ignored: they give no row and do not make
    // the record bad. The prompt flag is expected because there is no call.
    QTest::newRow("registration only, no call")
        << QVector<int>{0, 2, 0, 3, 3} << QStringList{"Registration service connection status=Available"} << true
        << true;
    // Levels 1 and 2 count as normal, while 4 has the word Timeout and clears the normal flag.
    QTest::newRow("login timeout word") << QVector<int>{4, 0, 0}
                                        << QStringList{"Login service connection status=Timeout"} << true << false;
    // Download 2 and upload 3 share one row, which takes the higher number: 3, shown as Poor.
    QTest::newRow("rates combine to the worse")
        << QVector<int>{1, 1, 1, 2, 3}
        << QStringList{"Login service connection status=Normal", "Registration service connection status=Normal",
                       "Call status=Normal", "Call rate=Poor"}
        << false << false;
    // Read by position: call status 5, rates 0 and 1, audio 3 and 0, video 1 and 1, content 0 and
    // 4. Rate and audio each lack one side and get no row, video has both, and content is shown
    // from its upload side alone.
    QTest::newRow("audio needs both, content either")
        << QVector<int>{0, 0, 5, 0, 1, 3, 0, 1, 1, 0, 4}
        << QStringList{"Call status=Call failed", "Network quality(Video)=Normal",
                       "Network quality(Content)=Unreachable"}
        << false << false;
    // Level 6 has no word, yet the row stays with an empty status and the record counts as not
    // normal.
    QTest::newRow("a level without a word is bad")
        << QVector<int>{6} << QStringList{"Login service connection status="} << true << false;
    // With no levels at all the result is an empty table that still counts as normal.
    QTest::newRow("empty record") << QVector<int>{} << QStringList{} << true << true;
}

void TstReportTables::summary()
{
    QFETCH(QVector<int>, levels);
    QFETCH(QStringList, expected);
    QFETCH(bool, prompt);
    QFETCH(bool, normal);
    QTableWidget table;
    auto *w = CWebreportDataTableWidget::instance();
    w->initTableWidget(&table);
    int page = 0;
    // Both flags start as the opposite of what is expected, so a call that forgets to write one of
    // them fails the comparison below.
    bool gotPrompt = !prompt;
    bool gotNormal = !normal;
    w->updateReportTable(&table, diagOf(levels), &page, &gotPrompt, &gotNormal);
    QCOMPARE(rows(table), expected);
    QCOMPARE(page, 1);
    QCOMPARE(gotPrompt, prompt);
    QCOMPARE(gotNormal, normal);
}

void TstReportTables::summaryStatusItem()
{
    QTableWidget table;
    auto *w = CWebreportDataTableWidget::instance();
    w->initTableWidget(&table);
    int page = 0;
    bool prompt = false, normal = false;
    // Login at 2 becomes row 0 and registration at 3 becomes row 1, which gives one good and one
    // bad status in the same table.
    w->updateReportTable(&table, diagOf({2, 3}), &page, &prompt, &normal);
    QTableWidgetItem *good = table.item(0, 1);
    QTableWidgetItem *bad = table.item(1, 1);
    // The status item also carries the good or bad verdict as a bool under Qt::UserRole, next to
    // its colour.
    QCOMPARE(good->data(Qt::UserRole).toBool(), true);
    QCOMPARE(good->foreground().color(), QColor("#28c983"));
    QCOMPARE(bad->foreground().color(), QColor("#ff2f44"));
    QCOMPARE(int(good->textAlignment()), int(Qt::AlignRight | Qt::AlignVCenter));
    // A null table leaves page and prompt to the caller.
    page = 7;
    prompt = true;
    // With a real table the page would become 1, as summary() checks, so the 7 shows that it was
    // left untouched.
    w->updateReportTable(nullptr, diagOf({1}), &page, &prompt, &normal);
    QCOMPARE(page, 7);
    QVERIFY(prompt);
}

void TstReportTables::summaryScale()
{
    QTableWidget table;
    auto *w = CWebreportDataTableWidget::instance();
    w->initTableWidget(&table);
    int page = 0;
    bool prompt = false, normal = false;
    // The scale is set while the table is still empty. The helper keeps it and applies it to the
    // rows that updateReportTable adds afterwards.
    w->updateTableScale(&table, 1.5);
    w->updateReportTable(&table, diagOf({1, 1, 1}), &page, &prompt, &normal);
    QCOMPARE(table.rowCount(), 3);
    // At 1.5 a column of 100 becomes 150 and a row of 36 becomes 54. The table's height is the sum
    // of its rows, 3 x 54 = 162.
    QCOMPARE(table.columnWidth(1), 150);
    QCOMPARE(table.rowHeight(0), 54);
    QCOMPARE(table.height(), 162);
    // A scale of 0 would shrink everything to nothing, so the helper falls back to 1.0.
    w->updateTableScale(&table, 0);
    QCOMPARE(w->tableScale(), 1.0);
    w->updateReportTable(&table, diagOf({}), &page, &prompt, &normal);
    // A table without rows keeps a height of 20 instead of collapsing to 0.
    QCOMPARE(table.height(), 20);
}

void TstReportTables::details()
{
    QTableWidget table;
    auto *w = CWebreportDataTableWidget::instance();
    w->initDetailsTableWidget(&table);
    // Login, call status, both rates and content upload are set. With the header row and the
    // packet loss row added next, that makes the seven rows expected below.
    ZVDiag d = diagOf({1, 0, 1, 2, 3, 0, 0, 0, 0, 0, 4});
    // Packet loss is a second item of the same media direction, with its own level and text, and
    // it gets its own row after the quality row.
    item(d.reservedCall1.reservedStream3.reservedMedia2.reservedItem2, 3, "5%");
    w->updateDetailsTable(&table, d);
    QCOMPARE(table.rowCount(), 7);
    QCOMPARE(detailsRow(table, 0), QStringLiteral("Network status|Details|Status|ColumnHeadText"));
    QCOMPARE(detailsRow(table, 1),
             QStringLiteral("Login service connection status|Service address login.example|Normal|ColumnStatusTrue"));
    QCOMPARE(detailsRow(table, 2), QStringLiteral("Call status|Duration 00:01:02 connected|Normal|ColumnStatusTrue"));
    // Unlike the summary, the details give each rate direction its own row and its own verdict, so
    // 2 and 3 stay apart as Available and Poor.
    QCOMPARE(detailsRow(table, 3), QStringLiteral("Call rate(Download)|Download 1920k|Available|ColumnStatusTrue"));
    QCOMPARE(detailsRow(table, 4), QStringLiteral("Call rate(Upload)|Upload 1024k|Poor|ColumnStatusFalse"));
    // Content with only its upload side: the address pair shows the one address there is.
    QCOMPARE(detailsRow(table, 5),
             QStringLiteral("Network quality(Content)|<>10.0.0.2:5000|Unreachable|ColumnStatusFalse"));
    QCOMPARE(
        detailsRow(table, 6),
        QStringLiteral("Network quality(Content upload packet lost)|Upload packet lost 5%|Poor|ColumnStatusFalse"));
    // Row parity alternates from the first data row.
    QCOMPARE(table.cellWidget(1, 0)->objectName(), QStringLiteral("ColumnTrue"));
    QCOMPARE(table.cellWidget(2, 0)->objectName(), QStringLiteral("ColumnFalse"));
    QCOMPARE(table.cellWidget(0, 0)->objectName(), QStringLiteral("ColumnHead"));

    // Without a call the table ends after the services.
    w->updateDetailsTable(&table, diagOf({0, 2, 0, 1, 1, 1, 1}));
    // The second update replaces the seven old rows instead of adding to them. What remains is the
    // header and the registration service; the rate and audio levels are ignored because call
    // status is 0.
    QCOMPARE(table.rowCount(), 2);
}

void TstReportTables::detailsScale()
{
    QTableWidget table;
    auto *w = CWebreportDataTableWidget::instance();
    w->initDetailsTableWidget(&table);
    w->updateDetailsTable(&table, diagOf({1, 1}));
    // Here the rows exist before the scale is set, so this call has to resize them itself.
    w->updateDetailsTableScale(&table, 1.25);
    // At 1.25 the header row goes from 36 to 45 and a data row from 56 to 70. The columns go from
    // 176 to 220 and from 104 to 130.
    QCOMPARE(table.rowHeight(0), 45);
    QCOMPARE(table.rowHeight(1), 70);
    QCOMPARE(table.columnWidth(0), 220);
    QCOMPARE(table.columnWidth(2), 130);
}

void TstReportTables::parseReport_data()
{
    // The outcome travels as an int, so the enum needs no metatype registration to be used as a
    // test column.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("downBandwidth");
    QTest::addColumn<int>("upBandwidth");
    QTest::newRow("both directions")
        << QByteArray(R"({"err_code":0,"report":[{"direction":"down_link","bits_per_second":900},)"
                      R"({"direction":"up_link","bits_per_second":300}]})")
        << int(NetworkReportOutcome::Result) << 0 << 900 << 300;
    // The missing direction keeps the -1 that parseReport puts in before the call, so the parser
    // must not reset what the report does not mention.
    QTest::newRow("one direction keeps the other")
        << QByteArray(R"({"err_code":0,"report":[{"direction":"down_link","bits_per_second":5}]})")
        << int(NetworkReportOutcome::Result) << 0 << 5 << -1;
    // There is no err_code in this report, which reads as code 0 and still gives a result.
    QTest::newRow("a later element overwrites")
        << QByteArray(R"({"report":[{"direction":"down_link","bits_per_second":1},)"
                      R"({"direction":"down_link","bits_per_second":2}]})")
        << int(NetworkReportOutcome::Result) << 0 << 2 << -1;
    // With a code other than 0 the outcome is an engine error, and the bandwidths keep their
    // starting value even though a report array is present.
    QTest::newRow("engine error") << QByteArray(R"({"err_code":7,"report":[{"direction":"down_link"}]})")
                                  << int(NetworkReportOutcome::EngineError) << 7 << -1 << -1;
    QTest::newRow("negative error") << QByteArray(R"({"err_code":-3})") << int(NetworkReportOutcome::EngineError) << -3
                                    << -1 << -1;
    // Text that cannot be parsed gives code 0. The outcome, not the code, tells it apart from a
    // good report.
    QTest::newRow("not json") << QByteArray("report: none") << int(NetworkReportOutcome::ParseError) << 0 << -1 << -1;
    QTest::newRow("cut short") << QByteArray(R"({"err_code":0,"report":[{"direction":"down_li)")
                               << int(NetworkReportOutcome::ParseError) << 0 << -1 << -1;
}

void TstReportTables::parseReport()
{
    QFETCH(QByteArray, json);
    QFETCH(int, outcome);
    QFETCH(int, code);
    QFETCH(int, downBandwidth);
    QFETCH(int, upBandwidth);
    NetworkCheckInfo down, up;
    // -1 marks a bandwidth the parser did not touch, and 99 further down does the same for the
    // code, which the parser must write in each of these cases.
    down.bitsPerSecond = -1;
    up.bitsPerSecond = -1;
    int gotCode = 99;
    QCOMPARE(int(zv_app::views::parseNetworkReport(json, &gotCode, &down, &up)), outcome);
    QCOMPARE(gotCode, code);
    QCOMPARE(down.bitsPerSecond, downBandwidth);
    QCOMPARE(up.bitsPerSecond, upBandwidth);
}

void TstReportTables::networkTable()
{
    QTableWidget table;
    auto *w = CNetworkreportDataTableWidget::instance();
    w->initTableWidget(&table);
    NetworkCheckInfo info;
    // The levels cover the cases of the status word: 1, 2 and 3 have one, 0 and 5 have none and
    // are shown as bad. Unlike in the summary, level 0 does not remove the row.
    info.bitsPerSecond = 2048;
    info.bitsPerSecondLevel = 1;
    // The fractions are cut off, not rounded: 2.9 shows as 2%, 12.7 as 12ms and 40.2 as 40ms.
    info.lostPercent = 2.9;
    info.lostPercentLevel = 2;
    info.jitterMs = 12.7;
    info.jitterLevel = 0;
    info.roundTripTime = 40.2;
    info.roundTripTimeLevel = 3;
    info.outOfOrder = 4;
    info.outOfOrderLevel = 5;
    w->updateNetworkTable(&table, info);
    // This table has no header row, so row 0 is already the bandwidth.
    QCOMPARE(table.rowCount(), 5);
    const QStringList expected = {"Bandwidth|2048k|Normal|ColumnStatusTrue",
                                  "Packet loss|2%|Available|ColumnStatusTrue", "Jitter|12ms||ColumnStatusFalse",
                                  "Round-Trip Time|40ms|Poor|ColumnStatusFalse",
                                  QString::fromUtf8("Out of order|4\u2030||ColumnStatusFalse")};
    for (int r = 0; r < 5; ++r)
        QCOMPARE(detailsRow(table, r), expected.at(r));
    w->updateTableScale(&table, 1.5);
    // At 1.5 the columns go from 184 to 276 and from 104 to 156, and a row goes from 32 to 48.
    QCOMPARE(table.columnWidth(0), 276);
    QCOMPARE(table.columnWidth(2), 156);
    QCOMPARE(table.rowHeight(4), 48);
}

// The macro supplies main with an application object, which widgets need. The moc file has to be
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstReportTables)
#include "tst_reporttables.moc"
