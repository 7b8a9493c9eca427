// The arithmetic of the engine-drawn layout: the layout area, the gallery grid, the traditional speaker layout, the
// people strip under content and the layout request for each mode. All integer conversions truncate.
#include "views/meeting/layouts/clayoutpeoplegeometry.h"

#include <QtTest>

using zv_app::views::CLayoutPeopleGeometry;
using zv_app::views::PeopleLayoutArea;

Q_DECLARE_METATYPE(enums::LayoutModeType)

class TstPeopleLayoutGeometry : public QObject
{
    Q_OBJECT
private slots:
    void layoutArea_data();
    void layoutArea();
    void preferredContentArea();
    void galleryFiveSitesCentred();
    void galleryGrid_data();
    void galleryGrid();
    void speakerLayouts_data();
    void speakerLayouts();
    void speakerPlacesAtMostTwelve();
    void engineParams_data();
    void engineParams();
};

void TstPeopleLayoutGeometry::layoutArea_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<QRect>("area"); // relative position and size
    // Exactly 16:9 is not wider than 16:9: the width rules.
    QTest::newRow("1280x720") << 1280 << 720 << QRect(0, 0, 1280, 720);
    // 562.5 truncates to 562, and the offset (1000 - 562) / 2 to 219.
    QTest::newRow("square truncates") << 1000 << 1000 << QRect(0, 219, 1000, 562);
    QTest::newRow("wide") << 2000 << 1000 << QRect(111, 0, 1777, 1000);
    QTest::newRow("empty") << 0 << 0 << QRect(0, 0, 0, 0);
}

void TstPeopleLayoutGeometry::layoutArea()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(QRect, area);
    for (enums::LayoutModeType mode : {enums::GALLERY_MODE, enums::NEW_SPEAKER_MODE, enums::REMOTE_CONTENT_ONLY_MODE}) {
        const PeopleLayoutArea a = CLayoutPeopleGeometry::calculateLayoutSize(w, h, mode);
        QCOMPARE(QRect(a.relativeX, a.relativeY, a.width, a.height), area);
    }
}

void TstPeopleLayoutGeometry::preferredContentArea()
{
    // Five people cells of 480 would be wider than 1920: they shrink to 384 x 216; 1920 / 864 is wider than 16:9,
    // so the content is 1536 x 864, and the area is widened to the five people cells.
    for (enums::LayoutModeType mode : {enums::PREFERRED_CONTENT_MODE, enums::REMOTE_PREFERRED_WHITEBOARD_MODE}) {
        const PeopleLayoutArea a = CLayoutPeopleGeometry::calculateLayoutSize(1920, 1080, mode);
        QCOMPARE(QSize(a.peopleWidth, a.peopleHeight), QSize(384, 216));
        QCOMPARE(QSize(a.contentWidth, a.contentHeight), QSize(1536, 864));
        QCOMPARE(QRect(a.relativeX, a.relativeY, a.width, a.height), QRect(0, 0, 1920, 1080));
    }
    const PeopleLayoutArea a = CLayoutPeopleGeometry::calculateLayoutSize(1920, 1080, enums::PREFERRED_CONTENT_MODE);
    // Two sites: the local cell and then the sites, centred under the content.
    const auto strip = CLayoutPeopleGeometry::preferredContentStrip(2, a);
    QCOMPARE(strip.content, QRect(192, 0, 1536, 864));
    QCOMPARE(strip.local, QRect(384, 864, 384, 216));
    QCOMPARE(strip.sites, (QVector<QRect>{QRect(768, 864, 384, 216), QRect(1152, 864, 384, 216)}));
    // Never more than four sites beside the local cell.
    QCOMPARE(CLayoutPeopleGeometry::preferredContentStrip(9, a).sites.size(), 4);
}

void TstPeopleLayoutGeometry::galleryFiveSitesCentred()
{
    const QVector<QRect> cells = CLayoutPeopleGeometry::galleryCells(5, 1280, 720);
    const QVector<QRect> expected = {QRect(0, 121, 426, 239), QRect(426, 121, 426, 239), QRect(852, 121, 426, 239),
                                     QRect(213, 360, 426, 239), QRect(639, 360, 426, 239)};
    QCOMPARE(cells, expected);
}

void TstPeopleLayoutGeometry::galleryGrid_data()
{
    QTest::addColumn<int>("sites");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("centred");
    QTest::newRow("1") << 1 << 1 << 1 << false;
    QTest::newRow("2") << 2 << 2 << 1 << true;
    QTest::newRow("3") << 3 << 2 << 2 << false;
    QTest::newRow("6") << 6 << 3 << 2 << true;
    QTest::newRow("9") << 9 << 3 << 3 << false;
    QTest::newRow("10") << 10 << 4 << 3 << true;
    QTest::newRow("16") << 16 << 4 << 4 << false;
    QTest::newRow("17") << 17 << 5 << 4 << true;
    QTest::newRow("25") << 25 << 5 << 5 << false;
    QTest::newRow("30 keeps 25") << 30 << 5 << 5 << false;
}

void TstPeopleLayoutGeometry::galleryGrid()
{
    QFETCH(int, sites);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, centred);
    const int W = 1920, H = 1080;
    const QVector<QRect> cells = CLayoutPeopleGeometry::galleryCells(sites, W, H);
    QCOMPARE(cells.size(), qMin(sites, 25));
    const int w = W / columns, h = static_cast<int>(w * 9 * 0.0625);
    const int y0 = centred ? (H - h * rows) / 2 : 0;
    QSet<int> xs, ys;
    for (const QRect &r : cells) {
        QCOMPARE(r.size(), QSize(w, h));
        QVERIFY2(QRect(0, 0, W, H).contains(r), qPrintable(QStringLiteral("%1,%2").arg(r.x()).arg(r.y())));
        ys.insert(r.y());
        if (r.y() == y0)
            xs.insert(r.x());
    }
    QCOMPARE(xs.size(), qMin(columns, cells.size()));
    QCOMPARE(ys.size(), (cells.size() + columns - 1) / columns);
    QCOMPARE(cells.front().topLeft(), QPoint(0, y0));
    // No two cells overlap.
    for (int i = 0; i < cells.size(); ++i)
        for (int j = i + 1; j < cells.size(); ++j)
            QVERIFY(!cells[i].intersects(cells[j]));
}

void TstPeopleLayoutGeometry::speakerLayouts_data()
{
    QTest::addColumn<int>("sites");
    QTest::addColumn<int>("type");
    QTest::addColumn<QRect>("large");
    QTest::addColumn<QSize>("small");
    QTest::addColumn<int>("right"); // small cells beside the large one rather than below it
    const int H = 1080;
    // 2 to 5: a three-quarter large cell and a strip below.
    QTest::newRow("3") << 3 << 301 << QRect(240, 0, 1440, 810) << QSize(480, 270) << 0;
    // 6 of any type but 605: two thirds, two at the right, three below.
    QTest::newRow("6 other") << 6 << 601 << QRect(0, 0, 1280, 720) << QSize(640, 360) << 2;
    // 6 of type 605 and 7: five sixths and the rest below.
    QTest::newRow("6 type 605") << 6 << 605 << QRect(160, 0, 1600, H * 5 / 6) << QSize(320, 180) << 0;
    QTest::newRow("7") << 7 << 701 << QRect(160, 0, 1600, 900) << QSize(320, 180) << 0;
    // 8: three at the right, four below.
    QTest::newRow("8") << 8 << 801 << QRect(0, 0, 1440, 810) << QSize(480, 270) << 3;
    // 9 and more: five sixths, six below and five up the right side.
    QTest::newRow("12") << 12 << 1202 << QRect(0, 0, 1600, 900) << QSize(320, 180) << 5;
}

void TstPeopleLayoutGeometry::speakerLayouts()
{
    QFETCH(int, sites);
    QFETCH(int, type);
    QFETCH(QRect, large);
    QFETCH(QSize, small);
    QFETCH(int, right);
    const QVector<QRect> cells = CLayoutPeopleGeometry::traditionalSpeakerCells(sites, type, 1920, 1080);
    QCOMPARE(cells.size(), sites);
    QCOMPARE(cells.front(), large);
    int atRight = 0;
    for (int i = 1; i < cells.size(); ++i) {
        QCOMPARE(cells[i].size(), small);
        QVERIFY(!cells[i].intersects(cells.front()));
        QVERIFY(QRect(0, 0, 1920, 1080).contains(cells[i]));
        if (cells[i].y() < cells.front().height())
            ++atRight;
        else
            QCOMPARE(cells[i].y(), cells.front().height());
    }
    QCOMPARE(atRight, right);
}

void TstPeopleLayoutGeometry::speakerPlacesAtMostTwelve()
{
    QCOMPARE(CLayoutPeopleGeometry::traditionalSpeakerCells(15, 1202, 1920, 1080).size(), 12);
    // One site is the gallery of one; none places nothing.
    QCOMPARE(CLayoutPeopleGeometry::traditionalSpeakerCells(1, 101, 1920, 1080),
             CLayoutPeopleGeometry::galleryCells(1, 1920, 1080));
    QVERIFY(CLayoutPeopleGeometry::traditionalSpeakerCells(0, 101, 1920, 1080).isEmpty());
    QVERIFY(CLayoutPeopleGeometry::traditionalSpeakerCells(-1, 101, 1920, 1080).isEmpty());
}

void TstPeopleLayoutGeometry::engineParams_data()
{
    QTest::addColumn<enums::LayoutModeType>("mode");
    QTest::addColumn<int>("maxDisplayed");
    QTest::addColumn<int>("engineMode");
    QTest::addColumn<int>("maxType");
    QTest::newRow("new speaker") << enums::NEW_SPEAKER_MODE << 25 << 2 << 502;
    QTest::newRow("gallery 16") << enums::GALLERY_MODE << 16 << 1 << 1601;
    QTest::newRow("gallery 25") << enums::GALLERY_MODE << 25 << 1 << 2501;
    QTest::newRow("gallery 30") << enums::GALLERY_MODE << 30 << 1 << 901;
    QTest::newRow("traditional speaker") << enums::TRADITIONAL_SPEAKER_MODE << 25 << 0 << 1202;
    QTest::newRow("content") << enums::PREFERRED_CONTENT_MODE << 25 << 0 << 1202;
    QTest::newRow("audio") << enums::AUDIO_ONLY_MODE << 25 << 0 << 1202;
}

void TstPeopleLayoutGeometry::engineParams()
{
    QFETCH(enums::LayoutModeType, mode);
    QFETCH(int, maxDisplayed);
    QFETCH(int, engineMode);
    QFETCH(int, maxType);
    const auto p = CLayoutPeopleGeometry::engineLayoutParams(mode, maxDisplayed);
    QCOMPARE(p.mode, engineMode);
    QCOMPARE(p.maxType, maxType);
}

QTEST_MAIN(TstPeopleLayoutGeometry)
#include "tst_peoplelayoutgeometry.moc"
