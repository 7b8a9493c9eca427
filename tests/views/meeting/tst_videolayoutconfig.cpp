// The layout tables checked as a whole: every layout's cell count, bounds, overlaps and separator edges
// (derived here from which cells touch), the grid and 1+5 families, and the lookups by type and count.
#include "support/logcapture.h"
#include "helpers/cvideolayoutconfig.h"

#include <QtTest>

#include <cmath>
#include <set>

using zv_app::helpers::CCellAttribute;
using zv_app::helpers::CVideoLayoutConfig;
using zv_app::helpers::LayoutCapacity;
using CellList = CVideoLayoutConfig::CellList;

namespace {

// Fractions such as 5/6 and 1/6 have no exact binary form, so sums like x + width may miss their
// neighbour by a rounding error. The tolerance absorbs that and stays far below the size of a
// cell.
constexpr double kEps = 1e-9;

// The difference is absolute, not relative, which suits coordinates that lie between 0 and 1.
bool near(double a, double b)
{
    return std::fabs(a - b) < kEps;
}

// Length of the overlap of [a0, a1] and [b0, b1] (negative when apart).
double overlap(double a0, double a1, double b0, double b1)
{
    // Ranges that merely touch give zero: [0, 0.5] and [0.5, 1] yield 0.5 - 0.5. Callers therefore
    // test for more than kEps, so that neither a shared border nor a rounding error counts as an
    // overlap.
    return std::min(a1, b1) - std::max(a0, b0);
}

// Edges "LTRB" set where the cell lies against another cell of the list along a stretch of positive length.
QString adjacency(const CellList &cells, int i)
{
    const CCellAttribute &c = cells[i];
    bool l = false, t = false, r = false, b = false;
    for (int j = 0; j < cells.size(); ++j) {
        if (j == i)
            continue;
        const CCellAttribute &o = cells[j];
        // True when the two cells share a stretch of height, so they can meet at a left or right
        // edge; the next flag does the same for top and bottom. Cells that touch only at a corner
        // fail both. In a 2x2 grid, cell 0 gets "--RB" from cells 1 and 2 and nothing from the
        // diagonal cell 3.
        const bool vertical = overlap(c.y, c.y + c.height, o.y, o.y + o.height) > kEps;
        const bool horizontal = overlap(c.x, c.x + c.width, o.x, o.x + o.width) > kEps;
        // The flags accumulate over all the other cells, since one edge may border several smaller
        // neighbours and a single one is enough to set it.
        l = l || (vertical && near(o.x + o.width, c.x));
        r = r || (vertical && near(o.x, c.x + c.width));
        t = t || (horizontal && near(o.y + o.height, c.y));
        b = b || (horizontal && near(o.y, c.y + c.height));
    }
    // Starting from an empty QString makes each + append a character; without it the chars would
    // be added as integers. The letter order must match stored() and the exception table, because
    // the results are compared as text.
    return QString() + (l ? 'L' : '-') + (t ? 'T' : '-') + (r ? 'R' : '-') + (b ? 'B' : '-');
}

QString stored(const CCellAttribute &c)
{
    return QString() + (c.leftEdge ? 'L' : '-') + (c.topEdge ? 'T' : '-') + (c.rightEdge ? 'R' : '-') +
           (c.bottomEdge ? 'B' : '-');
}

// Cells whose stored edges deliberately differ from adjacency: "family:key:index" -> stored edges.
const QHash<QString, QString> &exceptions()
{
    // Built on the first call and then shared, so iterators from separate calls of exceptions()
    // belong to the same table and can be compared. For example, 604 is a 3x2 grid whose cell 4
    // has neighbours on the left, top and right, so adjacency gives "LTR-"; the table expects
    // "-TR-", without the left edge.
    static const QHash<QString, QString> table = {
        {"T:402:0", "-TR-"}, {"T:604:4", "-TR-"}, {"T:604:5", "-T--"}, {"T:608:3", "---B"}, {"T:801:5", "LT--"},
        {"T:802:0", "L-RB"}, {"T:803:4", "---B"}, {"T:804:4", "---B"}, {"T:902:1", "--RB"}, {"T:902:4", "L--B"},
        {"T:902:5", "-TR-"}, {"T:902:8", "LT--"}, {"T:903:5", "-TRB"}, {"T:903:8", "LT-B"}, {"T:904:1", "-TRB"},
        {"T:904:4", "LT-B"}, {"T:906:1", "--RB"}, {"T:906:2", "L--B"}, {"T:906:7", "-TR-"}, {"T:906:8", "LT--"},
        {"B:5:1", "LTR-"},   {"R:5:3", "LT--"}};
    return table;
}

struct Checked
{
    // Counts the table entries that matched a real cell; one instance is passed through all three
    // families.
    int exceptionsSeen = 0;
};

// Must return void, because a failing QVERIFY2 leaves the function with a plain return. That ends
// only this family: the caller carries on with the next one, and the failure stays recorded.
void checkFamily(const QString &family, const QHash<int, CellList> &map, Checked &checked)
{
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const CellList &cells = it.value();
        const QString where = family + QLatin1Char(':') + QString::number(it.key());
        for (int i = 0; i < cells.size(); ++i) {
            const CCellAttribute &c = cells[i];
            const QString cell = where + QLatin1Char(':') + QString::number(i);
            QVERIFY2(c.x >= -kEps && c.y >= -kEps && c.x + c.width <= 1 + kEps && c.y + c.height <= 1 + kEps,
                     qPrintable(cell + " outside the canvas"));
            // Width and height are fractions of a canvas that measures 1 by 1, so equal fractions
            // keep the canvas's own aspect ratio in each cell.
            QVERIFY2(c.width > 0 && near(c.width, c.height), qPrintable(cell + " is not square"));
            // Starting at i + 1 compares each pair once and never a cell with itself.
            for (int j = i + 1; j < cells.size(); ++j) {
                const CCellAttribute &o = cells[j];
                // Both directions must overlap by a positive length; neighbours in a grid overlap
                // in one direction and only touch in the other.
                const bool overlaps = overlap(c.x, c.x + c.width, o.x, o.x + o.width) > kEps &&
                                      overlap(c.y, c.y + c.height, o.y, o.y + o.height) > kEps;
                QVERIFY2(!overlaps, qPrintable(cell + " overlaps cell " + QString::number(j)));
            }
            // The key has the form family:key:index, such as "T:604:4", so changing how it is put
            // together here means changing the table's keys too.
            const auto ex = exceptions().constFind(cell);
            const QString expected = ex != exceptions().constEnd() ? ex.value() : adjacency(cells, i);
            if (ex != exceptions().constEnd()) {
                ++checked.exceptionsSeen;
                // An exception that equals adjacency would hide a wrong list.
                QVERIFY2(ex.value() != adjacency(cells, i), qPrintable(cell));
            }
            QVERIFY2(stored(c) == expected, qPrintable(cell + ": " + stored(c) + " expected " + expected));
        }
    }
}

// QVector compares its elements with ==, not with kEps. Expected values passed to QCOMPARE must
// therefore round exactly like the stored ones, which is why they are written as divisions such as
// 5 / 6.0.
QVector<double> geometry(const CellList *cells, int index)
{
    const CCellAttribute &c = cells->at(index);
    return {c.x, c.y, c.width, c.height};
}

} // namespace

// Qt Test runs the slots in the order declared here. A slot whose name ends in _data is not a test
// of its own: it fills the rows for the test of the same name, which then runs once per row.
class TstVideoLayoutConfig : public QObject
{
    Q_OBJECT
private slots:
    void wholeTable();
    void galleryGrids_data();
    void galleryGrids();
    void onePlusFiveFamilies();
    void speakerCellsInTableOrder();
    void lookups_data();
    void lookups();
    void unknownTypesLogOnce();
    void onePlusFiveCountsOutsideTheFamily();
    void capacity_data();
    void capacity();
};

void TstVideoLayoutConfig::wholeTable()
{
    CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    QCOMPARE(config, CVideoLayoutConfig::instance());
    // The set merges the two lists, so a type found in both, such as 101, counts once: 11 gallery
    // types and 60 speaker types give 70 different ones.
    std::set<int> types(CVideoLayoutConfig::s_galleryLayoutTypes.begin(),
                        CVideoLayoutConfig::s_galleryLayoutTypes.end());
    types.insert(CVideoLayoutConfig::s_speakerLayoutTypes.begin(), CVideoLayoutConfig::s_speakerLayoutTypes.end());
    QCOMPARE(types.size(), size_t(70));
    // With equal sizes, and each listed type found below, the table can hold no layout that is
    // missing from both lists.
    QCOMPARE(config->layouts().size(), 70);
    QVERIFY(std::is_sorted(CVideoLayoutConfig::s_galleryLayoutTypes.begin(),
                           CVideoLayoutConfig::s_galleryLayoutTypes.end()));
    QVERIFY(std::is_sorted(CVideoLayoutConfig::s_speakerLayoutTypes.begin(),
                           CVideoLayoutConfig::s_speakerLayoutTypes.end()));
    for (int type : types) {
        QVERIFY2(config->getCellsAttributeByType(type), qPrintable(QString::number(type)));
        // The hundreds of a type number are its cell count, by integer division: 1202 / 100 is 12.
        QCOMPARE(config->getCellsAttributeByType(type)->size(), type / 100);
    }
    for (const QHash<int, CellList> *family : {&config->bottomLayouts(), &config->rightLayouts()}) {
        QList<int> keys = family->keys();
        // QHash returns its keys in no fixed order, so they are sorted before the comparison.
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, (QList<int>{2, 3, 4, 5, 6}));
    }
    for (int k = 2; k <= 6; ++k) {
        QCOMPARE(config->bottomLayouts().value(k).size(), k);
        QCOMPARE(config->rightLayouts().value(k).size(), k);
    }
    Checked checked;
    checkFamily(QStringLiteral("T"), config->layouts(), checked);
    checkFamily(QStringLiteral("B"), config->bottomLayouts(), checked);
    checkFamily(QStringLiteral("R"), config->rightLayouts(), checked);
    // Each exception must have been met. A mistyped key, or one whose layout or cell has gone,
    // would otherwise sit in the table unnoticed.
    QCOMPARE(checked.exceptionsSeen, exceptions().size());
}

void TstVideoLayoutConfig::galleryGrids_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    const int grids[][3] = {{101, 1, 1},  {201, 2, 1},  {401, 2, 2},  {604, 3, 2},  {901, 3, 3}, {1201, 4, 3},
                            {1601, 4, 4}, {2002, 5, 4}, {2401, 6, 4}, {2501, 5, 5}, {3002, 6, 5}};
    for (const auto &g : grids)
        QTest::addRow("%d", g[0]) << g[0] << g[1] << g[2];
}

void TstVideoLayoutConfig::galleryGrids()
{
    QFETCH(int, type);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const CellList *cells = CVideoLayoutConfig::instance()->getCellsAttributeByType(type);
    QVERIFY(cells);
    QCOMPARE(cells->size(), columns * rows);
    const double size = 1.0 / columns;
    // Cells are 1/columns in both directions, so a grid with fewer rows than columns leaves a band
    // that is split evenly above and below. For 3x2 the rows fill 2/3 of the height and start at
    // 1/6.
    const double top = (1.0 - double(rows) / columns) / 2;
    for (int i = 0; i < cells->size(); ++i) {
        const CCellAttribute &c = cells->at(i);
        // Cells run row by row from the left: cell 4 of the 3x2 grid lies at x = 1/3, y = 1/6 +
        // 1/3 = 1/2. Height is left to wholeTable, which requires it to equal the width.
        QVERIFY2(near(c.x, (i % columns) * size) && near(c.y, top + (i / columns) * size) && near(c.width, size),
                 qPrintable(QString("cell %1").arg(i)));
    }
}

void TstVideoLayoutConfig::onePlusFiveFamilies()
{
    CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    for (int k = 2; k <= 6; ++k) {
        const CellList *bottom = config->get1Plus5BottomCellsAttributeByCount(k);
        const CellList *right = config->get1Plus5RightCellsAttribute(k);
        QVERIFY(bottom && right);
        QCOMPARE(geometry(bottom, 0), (QVector<double>{0.1, 0.0, 0.8, 0.8}));
        QCOMPARE(geometry(right, 0), (QVector<double>{0.0, 0.1, 0.8, 0.8}));
        for (int i = 1; i < k; ++i) {
            // The k - 1 small cells, each 0.2 long, are centred along their side. With k = 4 they
            // start at 0.2, 0.4 and 0.6; with k = 6 they fill the side from 0.
            const double along = (5 - (k - 1) + 2 * (i - 1)) / 10.0;
            QVERIFY(near(bottom->at(i).x, along) && near(bottom->at(i).y, 0.8) && near(bottom->at(i).width, 0.2));
            QVERIFY(near(right->at(i).x, 0.8) && near(right->at(i).y, along) && near(right->at(i).width, 0.2));
        }
    }
}

void TstVideoLayoutConfig::speakerCellsInTableOrder()
{
    // Large cells first, then the small ones in the order the layout lists them.
    CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    const CellList *l1202 = config->getCellsAttributeByType(1202);
    // The large cell covers 25 of 36 squares of side 1/6, which leaves 11 for the small ones.
    // Index 6 is the bottom right corner and index 11 the top right.
    QCOMPARE(geometry(l1202, 0), (QVector<double>{0.0, 0.0, 5 / 6.0, 5 / 6.0}));
    QCOMPARE(geometry(l1202, 6), (QVector<double>{5 / 6.0, 5 / 6.0, 1 / 6.0, 1 / 6.0}));
    QCOMPARE(geometry(l1202, 11), (QVector<double>{5 / 6.0, 0.0, 1 / 6.0, 1 / 6.0}));
    const CellList *l605 = config->getCellsAttributeByType(605);
    QCOMPARE(geometry(l605, 0), (QVector<double>{1 / 12.0, 0.0, 10 / 12.0, 10 / 12.0}));
    // Five small cells of 2/12 stand below the large one and span the same width, so the last
    // starts at 1/12 + 4 * 2/12 = 9/12.
    QCOMPARE(geometry(l605, 5), (QVector<double>{9 / 12.0, 10 / 12.0, 2 / 12.0, 2 / 12.0}));
    const CellList *l1001 = config->getCellsAttributeByType(1001);
    QCOMPARE(geometry(l1001, 1), (QVector<double>{0.5, 0.25, 0.5, 0.5}));
    const CellList *l2902 = config->getCellsAttributeByType(2902);
    // Index 28 is the last of 29 cells.
    QCOMPARE(geometry(l2902, 28), (QVector<double>{7 / 8.0, 7 / 8.0, 1 / 8.0, 1 / 8.0}));
}

void TstVideoLayoutConfig::lookups_data()
{
    QTest::addColumn<bool>("gallery");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("logs");
    // Known types win over the count.
    QTest::newRow("gallery 2401 by name") << true << 2401 << 3 << 2401 << false;
    QTest::newRow("gallery 1601 by name") << true << 1601 << 30 << 1601 << false;
    QTest::newRow("speaker 1005 by name") << false << 1005 << 10 << 1005 << false;
    QTest::newRow("speaker 101 by name") << false << 101 << 25 << 101 << false;
    // A speaker type is not a gallery type, and the other way round.
    QTest::newRow("gallery asked for 202") << true << 202 << 2 << 201 << true;
    // The count decides once the type is rejected, and within the family that was asked for: 4
    // people get speaker layout 404, not gallery layout 401.
    QTest::newRow("speaker asked for 401") << false << 401 << 4 << 404 << true;
    // Type 0 is in neither list, so these rows test the choice by count alone. Counts between two
    // sizes move up, as 5 does to 604, while zero and below give 401 and anything over 25 gives
    // 3002, even when it holds fewer cells than people.
    const int gallery[][2] = {{-3, 401},  {0, 401},   {1, 101},   {2, 201},   {3, 401},   {4, 401},   {5, 604},
                              {6, 604},   {7, 901},   {9, 901},   {10, 1201}, {12, 1201}, {13, 1601}, {16, 1601},
                              {17, 2002}, {20, 2002}, {21, 2501}, {24, 2501}, {25, 2501}, {26, 3002}, {100, 3002}};
    for (const auto &c : gallery)
        QTest::addRow("gallery count %d", c[0]) << true << 0 << c[0] << c[1] << true;
    // The speaker family has its own steps: zero and negative counts give 1202, as 9 to 12 do, and
    // from 26 upwards the answer stays 2901.
    const int speaker[][2] = {{-1, 1202}, {0, 1202},  {1, 101},   {2, 202},    {3, 301},   {4, 404},
                              {5, 503},   {6, 601},   {7, 703},   {8, 801},    {9, 1202},  {10, 1202},
                              {12, 1202}, {13, 1304}, {14, 1702}, {17, 1702},  {18, 2102}, {21, 2102},
                              {22, 2502}, {25, 2502}, {26, 2901}, {1000, 2901}};
    for (const auto &c : speaker)
        QTest::addRow("speaker count %d", c[0]) << false << 0 << c[0] << c[1] << true;
}

void TstVideoLayoutConfig::lookups()
{
    QFETCH(bool, gallery);
    QFETCH(int, type);
    QFETCH(int, count);
    QFETCH(int, expected);
    QFETCH(bool, logs);
    CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    qv_test::LogCapture log;
    const CellList *cells = gallery ? config->getGalleryCellsAttributeByCount(type, count)
                                    : config->getTraditionalSpeakerCellsAttributeByCount(type, count);
    // Compares pointers, so the lookup must return the very list held in the table, not an equal
    // copy.
    QCOMPARE(cells, config->getCellsAttributeByType(expected));
    const QString text = gallery ? QStringLiteral("##### not found gallery layout type: %1")
                                 : QStringLiteral("##### not found speaker layout type: %1");
    QCOMPARE(log.count(text.arg(type)), logs ? 1 : 0);
    // The shorter text matches the messages of both families, so this also rules out a second
    // message from the other one.
    QCOMPARE(log.count(QStringLiteral("##### not found")), logs ? 1 : 0);
}

void TstVideoLayoutConfig::unknownTypesLogOnce()
{
    CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    // These direct lookups return null instead of falling back to another layout, even for numbers
    // close to real types such as 2401 and 101.
    QVERIFY(!config->getCellsAttributeByType(0));
    QVERIFY(!config->getCellsAttributeByType(2400));
    QVERIFY(!config->getCellsAttributeByType(-101));
    // An unknown type with 24 people takes the 25-cell grid; 2401 is reached only by name.
    qv_test::LogCapture log;
    const CellList *cells = config->getGalleryCellsAttributeByCount(1234, 24);
    QCOMPARE(cells->size(), 25);
    QVERIFY(log.contains(QStringLiteral("##### not found gallery layout type: 1234")));
}

void TstVideoLayoutConfig::onePlusFiveCountsOutsideTheFamily()
{
    CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    // The values just outside the valid range of 2 to 6, then zero and a negative count.
    for (int count : {1, 7, 0, -1}) {
        qv_test::LogCapture log;
        QVERIFY(!config->get1Plus5BottomCellsAttributeByCount(count));
        QVERIFY(!config->get1Plus5RightCellsAttribute(count));
        // The message prints the count as unsigned, so -1 is expected as 4294967295.
        const QString text = QStringLiteral("invalid cells count: %1").arg(static_cast<unsigned int>(count));
        // One message from each of the two lookups.
        QCOMPARE(log.count(text), 2);
    }
}

void TstVideoLayoutConfig::capacity_data()
{
    QTest::addColumn<uint>("count");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QVector<int>>("expected"); // speakerMax, galleryMax, speakerTypes, galleryTypes
    QTest::newRow("0") << 0u << false << QVector<int>{0, 0, 0, 0};
    QTest::newRow("1") << 1u << false << QVector<int>{1, 1, 1, 1};
    // No gallery layout has three cells, so the gallery maximum drops to 2, with types 101 and 201
    // counted; the speaker family does have three-cell layouts.
    QTest::newRow("3") << 3u << false << QVector<int>{3, 2, 11, 2};
    QTest::newRow("9") << 9u << false << QVector<int>{9, 9, 36, 5};
    QTest::newRow("16") << 16u << false << QVector<int>{13, 16, 50, 7};
    // Here 2401 counts towards the gallery capacity, although the lookup by count gives 2501 for
    // 24 people.
    QTest::newRow("24") << 24u << false << QVector<int>{21, 24, 56, 9};
    QTest::newRow("25") << 25u << false << QVector<int>{25, 25, 58, 10};
    QTest::newRow("30") << 30u << false << QVector<int>{29, 30, 60, 11};
    QTest::newRow("100") << 100u << false << QVector<int>{29, 30, 60, 11};
    // Compared unsigned: the largest count takes everything.
    QTest::newRow("max") << 0xffffffffu << false << QVector<int>{29, 30, 60, 11};
    // The single flag overrides the count, so five people and none both yield one cell and one
    // type per family.
    QTest::newRow("single") << 5u << true << QVector<int>{1, 1, 1, 1};
    QTest::newRow("single 0") << 0u << true << QVector<int>{1, 1, 1, 1};
}

void TstVideoLayoutConfig::capacity()
{
    QFETCH(uint, count);
    QFETCH(bool, single);
    QFETCH(QVector<int>, expected);
    const LayoutCapacity c = CVideoLayoutConfig::instance()->getMaxCellsByCount(count, single);
    // The order follows the columns named in capacity_data. The outer parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    QCOMPARE((QVector<int>{c.speakerMaxCells, c.galleryMaxCells, c.speakerTypeCount, c.galleryTypeCount}), expected);
}

// Runs on QCoreApplication, so the test needs no display; a test that creates widgets would need
// QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TstVideoLayoutConfig)
#include "tst_videolayoutconfig.moc"
