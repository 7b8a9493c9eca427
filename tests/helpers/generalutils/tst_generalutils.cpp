/*
 * Checks the general and widget helper classes by calling their static functions directly and
 * inspecting what comes out: returned values, pixels painted into off-screen images, files left on
 * disk and captured log text. Table-driven tests take their rows from a matching `_data` slot. The
 * environment overrides are process-wide, so they are put back around each test, whereas one
 * temporary directory is shared by the whole run and needs distinct file names. Tests that count
 * or list a folder's contents create a temporary directory of their own instead.
 */
#include "helpers/cgeneralutils.h"
#include "views/base/cwidgetutils.h"
#include "support/logcapture.h"
#include "views/base/cuienvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHoverEvent>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Sets only the four properties the caption tests vary; the others keep whatever the cell's
// constructor gives them.
zv_app::views::CRenderCellInfo captionCell(quint64 deviceId, bool muted, const QString &name, const QRectF &rect)
{
    zv_app::views::CRenderCellInfo cell;
    cell.setDeviceId(deviceId);
    cell.setMicMuted(muted);
    cell.setName(name);
    cell.setRect(rect);
    return cell;
}
} // namespace

using zv_app::helpers::CGeneralUtils;
using zv_app::views::CUiEnvironment;
using zv_app::views::CWidgetUtils;

namespace {
// Creates missing parent folders first, so callers can pass nested paths such as
// "sub/deeper/trace.txt". The default content is one byte, because some tests treat an empty file
// as a separate case. A string literal passed here is cut at its first zero byte; content holding
// one must be built as a QByteArray with an explicit size.
void writeFile(const QString &path, const QByteArray &bytes = QByteArray("x"))
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Must run after the file is written, since a later write would stamp it with the current time
// again. `setFileTime` needs an open file, and ReadWrite opens it without truncating the content.
void setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Number of pixels of exactly this colour inside the rectangle.
int countColour(const QImage &image, const QRect &area, QRgb colour)
{
    int n = 0;
    // Clipping keeps `pixel()` within the image. `bottom()` and `right()` are inclusive, hence the
    // `<=` in the loops; an empty intersection has bottom above top, so the count stays 0.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // The match is exact, alpha included, so blended edge pixels of text or rounded
            // corners are not counted. Callers therefore compare against a generous minimum or
            // against 0, not an exact area.
            if (image.pixel(x, y) == colour) {
                ++n;
            }
        }
    }
    return n;
}

// Records the last HoverLeave it receives. QWidget has no dedicated virtual handler for hover
// events, so they have to be caught in `event()`.
class HoverProbe : public QWidget
{
public:
    QEvent::Type lastType = QEvent::None;
    QPointF lastPos;
    QPointF lastOldPos;

protected:
    bool event(QEvent *e) override
    {
        // Only this type is recorded, which makes the cast to QHoverEvent valid. The event still
        // goes on to QWidget, so normal processing is unchanged.
        if (e->type() == QEvent::HoverLeave) {
            auto *h = static_cast<QHoverEvent *>(e);
            lastType = e->type();
            lastPos = h->posF();
            lastOldPos = h->oldPosF();
        }
        return QWidget::event(e);
    }
};
} // namespace

class TstGeneralUtils : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Qt Test pairs a slot with its rows by name: `scaleStyleLine_data` runs first, then
    // `scaleStyleLine` once per row. Renaming one without the other breaks the pairing.
    void scaleStyleLine_data();
    void scaleStyleLine();
    void setStyleWithScale_dropsBlankLinesAndScales();
    void setStyleWithScale_missingFileLeavesStyle();
    void setStyle_readsUpToZeroByteAndLogsFailure();

    void drawCellBorder_insetEdges();
    void captionGeometry_data();
    void captionGeometry();
    void captionIconSize_bounds();
    void levelMeterCut_followsLevel();
    void drawSiteNameCaptions_hoverOnlyAndSkips();
    void drawSiteNameCaptions_elidesToAvailableWidth();
    void waterMark_angleAndZeroWidth();
    void faceCheckInBox_coloursByRecognition();

    void roundedPicture_rejectsMissingEmptyAndUnreadable();
    void roundedPicture_darkenKeepsPictureVisible_data();
    void roundedPicture_darkenKeepsPictureVisible();

    void housekeeping_deletesNamedFilesAndKeepsFiveNewestDumps();
    void housekeeping_missingFolderIsNoOp();
    void collectFiles_onlyFilesOnceEach();
    void collectFiles_missingFolderFails();

    void d3d12Test_logsItsVerdict();
    void hoverLeave_clearsUnderMouse();
    void smallPredicates();
    void baseResourcesAreRegisteredWithoutHelp();

private:
    // One directory for all tests of the run, deleted with the test object. Files left by one test
    // are still there for the next, so each "missing" name used here must never be created by
    // another test.
    QTemporaryDir m_dir;
};

// Qt Test calls this before each test function and each data row, so an OS type set by one row
// cannot leak into the next.
void TstGeneralUtils::init()
{
    CUiEnvironment::setOsTypeOverride(-1);
    CUiEnvironment::setUserConfigPathOverride(QString());
}

// Resetting afterwards as well covers a test that stops early on a failed check, and leaves the
// shared state reset after the last test.
void TstGeneralUtils::cleanup()
{
    init();
}

void TstGeneralUtils::scaleStyleLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("expected");

    // A leading `$` marks a line for scaling and is removed from the result. The product is
    // truncated, not rounded: 14 x 1.25 = 17.5 gives 17.
    QTest::newRow("font 1.25") << "$font-size: 14px;" << 1.25 << "font-size: 17px;";
    QTest::newRow("font 1.5") << "  $font-size: 14px;  " << 1.5 << "font-size: 21px;";
    // A positive size never shrinks to nothing: 14 x 0.01 = 0.14 truncates to 0 and is raised to
    // 1.
    QTest::newRow("font tiny scale keeps 1px") << "$font-size: 14px;" << 0.01 << "font-size: 1px;";
    QTest::newRow("radius tiny scale") << "$border-radius: 2px;" << 0.05 << "border-radius: 1px;";
    QTest::newRow("negative margin keeps sign") << "$margin-top: -9px;" << 2.0 << "margin-top: -18px;";
    // The replacement must hit the number before `px` only. Replacing each "1" in the line would
    // also corrupt the colour code, which contains that digit.
    QTest::newRow("colour code untouched") << "$border: 1px solid #313131;" << 2.0 << "border: 2px solid #313131;";
    QTest::newRow("only the first number") << "$padding: 10px 5px 10px 5px;" << 2.0 << "padding: 20px 5px 10px 5px;";
    QTest::newRow("digits inside a longer number stay")
        << "$border: 1px dashed #919191;" << 3.0 << "border: 3px dashed #919191;";
    // Without a `px` unit the number is not scaled, although the marker is still removed.
    QTest::newRow("digits at line end stay") << "$width: 12" << 2.0 << "width: 12";
    // The 1px minimum does not apply to an explicit zero; raising it would add a margin where the
    // style asks for none.
    QTest::newRow("zero stays") << "$margin: 0px;" << 2.0 << "margin: 0px;";
    QTest::newRow("no number") << "$border: none;" << 2.0 << "border: none;";
    QTest::newRow("unmarked line only trimmed") << "   font-size: 14px;  " << 2.0 << "font-size: 14px;";
    // 99999999999 does not fit a 32-bit int, so the number is passed through as written and only
    // the marker goes.
    QTest::newRow("number too large for int") << "$width: 99999999999px;" << 2.0 << "width: 99999999999px;";
    // 14 x -1 = -14 for a positive size ends at the 1px minimum. A number that is negative in the
    // style itself keeps its sign, as the margin row shows.
    QTest::newRow("scale below 0 still 1px") << "$font-size: 14px;" << -1.0 << "font-size: 1px;";
}

void TstGeneralUtils::scaleStyleLine()
{
    QFETCH(QString, line);
    QFETCH(double, scale);
    QFETCH(QString, expected);
    QCOMPARE(CGeneralUtils::scaleStyleLine(line, scale), expected);
}

void TstGeneralUtils::setStyleWithScale_dropsBlankLinesAndScales()
{
    const QString path = m_dir.filePath(QStringLiteral("a.qss"));
    // Covers an empty line, a line of only spaces and a tab, and an indented marked line. The
    // first two vanish, the third is trimmed and scaled from 14 to 28, and each surviving line
    // ends in one newline.
    writeFile(path, "#w {\n\n   $font-size: 14px;\n  \t \ncolor: #313131;\n}\n");
    QWidget w;
    CWidgetUtils::setStyleWithScale(&w, path, 2.0);
    QCOMPARE(w.styleSheet(), QStringLiteral("#w {\nfont-size: 28px;\ncolor: #313131;\n}\n"));
}

void TstGeneralUtils::setStyleWithScale_missingFileLeavesStyle()
{
    QWidget w;
    // A style set beforehand tells "left alone" apart from "cleared". Unlike `setStyle`, the
    // scaling variant is expected not to log the open failure message.
    w.setStyleSheet(QStringLiteral("color: red;"));
    qv_test::LogCapture log;
    CWidgetUtils::setStyleWithScale(&w, m_dir.filePath(QStringLiteral("missing.qss")), 1.0);
    QCOMPARE(w.styleSheet(), QStringLiteral("color: red;"));
    QVERIFY(!log.contains(QStringLiteral("Failed to open qss file:")));
}

void TstGeneralUtils::setStyle_readsUpToZeroByteAndLogsFailure()
{
    const QString path = m_dir.filePath(QStringLiteral("b.qss"));
    // The zero byte is appended as its own QByteArray because a plain literal would end there. The
    // 25 bytes before it finish with 0xE9, which must come back as the character U+00E9: bytes are
    // mapped one to one, as in Latin-1, whereas a lone 0xE9 is not valid UTF-8.
    writeFile(path, QByteArray("QLabel { color: #fff; }\n\xe9", 25) + QByteArray(1, '\0') + "ignored");
    QWidget w;
    w.setObjectName(QStringLiteral("probe"));
    {
        qv_test::LogCapture log;
        CWidgetUtils::setStyle(&w, path);
        QVERIFY(log.contains(QStringLiteral("Succeeded to load qss file")));
    }
    QCOMPARE(w.styleSheet(), QStringLiteral("QLabel { color: #fff; }\n") + QChar(0xe9));

    // A fresh capture for the failing load; the first one ended with its block. The style from the
    // successful load must survive the failure.
    qv_test::LogCapture log;
    CWidgetUtils::setStyle(&w, m_dir.filePath(QStringLiteral("nope.qss")));
    QVERIFY(log.contains(QStringLiteral("Failed to open qss file:")));
    QCOMPARE(w.styleSheet(), QStringLiteral("QLabel { color: #fff; }\n") + QChar(0xe9));
}

void TstGeneralUtils::drawCellBorder_insetEdges()
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read. The cell fills the whole image,
        // so a border lying outside the cell would be clipped and leave column 1 white.
        QPainter p(&image);
        CWidgetUtils::drawCellBorder(&p, QRectF(0, 0, 40, 30), Qt::red, 4, true, false, false, true, true);
    }
    const QRgb red = QColor(Qt::red).rgb();
    // Left edge drawn inside the cell, top and right edges not at all.
    QCOMPARE(image.pixel(1, 15), red);
    QCOMPARE(image.pixel(3, 15), red);
    QCOMPARE(image.pixel(20, 1), QColor(Qt::white).rgb());
    QCOMPARE(image.pixel(38, 15), QColor(Qt::white).rgb());
    // Bottom edge runs along y + h - q.
    QCOMPARE(image.pixel(20, 27), red);
}

void TstGeneralUtils::captionGeometry_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QRect>("expected");
    // Cell (10, 20, 200, 100), caption 60 x 24, margin 4.
    QTest::newRow("0 top left") << 0 << QRect(14, 24, 60, 24);
    // Centre: 10 + (200 - 60) / 2 = 80, with the margin applied vertically only. Right: 10 + 200 -
    // 60 - 4 = 146. Bottom: 20 + 100 - 24 - 4 = 92.
    QTest::newRow("1 top centre") << 1 << QRect(80, 24, 60, 24);
    QTest::newRow("2 top right") << 2 << QRect(146, 24, 60, 24);
    QTest::newRow("3 bottom left") << 3 << QRect(14, 92, 60, 24);
    QTest::newRow("4 bottom centre") << 4 << QRect(80, 92, 60, 24);
    QTest::newRow("5 bottom right") << 5 << QRect(146, 92, 60, 24);
    // A position outside 0 to 5 yields a null rectangle and does not fall back to a corner.
    QTest::newRow("other code") << 6 << QRect();
}

void TstGeneralUtils::captionGeometry()
{
    QFETCH(int, position);
    QFETCH(QRect, expected);
    QCOMPARE(CWidgetUtils::captionRect(QRectF(10, 20, 200, 100), 60, 24, position, 4), expected);
}

void TstGeneralUtils::captionIconSize_bounds()
{
    QCOMPARE(CWidgetUtils::captionIconSize(10, 1.0), 12); // never below 12
    // This value lies between both limits. The upper limit grows with the scale, so 60 at scale
    // 1.5 stops at 30 x 1.5 = 45.
    QCOMPARE(CWidgetUtils::captionIconSize(20, 1.0), 16);
    QCOMPARE(CWidgetUtils::captionIconSize(40, 1.0), 30); // at most 30 x scale
    QCOMPARE(CWidgetUtils::captionIconSize(60, 1.5), 45);
}

void TstGeneralUtils::levelMeterCut_followsLevel()
{
    // The cut moves down as the level rises: for a height of 64 it is 36 at -20, 21 at 0 and 6 at
    // 20, which is 15 pixels per 20 levels. The factors are multiples of 1/64, so they are exact
    // in binary.
    QCOMPARE(CWidgetUtils::levelMeterCut(64, 0), 0.328125 * 64);
    QCOMPARE(CWidgetUtils::levelMeterCut(64, 20), 0.09375 * 64);
    QCOMPARE(CWidgetUtils::levelMeterCut(64, -20), 0.5625 * 64);
}

void TstGeneralUtils::drawSiteNameCaptions_hoverOnlyAndSkips()
{
    // The cells do not overlap, so the background colour counted inside one rectangle can only
    // come from a caption drawn in that cell. The cursor passed below, (50, 150), lies in cell 4.
    QMap<int, zv_app::views::CRenderCellInfo> cells;
    cells.insert(600, captionCell(1, true, QStringLiteral("Me"), QRectF(0, 0, 200, 100)));      // muted local
    cells.insert(3, captionCell(2, false, QStringLiteral("Remote"), QRectF(200, 0, 200, 100))); // under no cursor
    cells.insert(4, captionCell(3, false, QStringLiteral("Hovered"), QRectF(0, 100, 200, 100)));
    // 0x100000000 is non-zero as a 64-bit id, but its low 32 bits are all zero.
    cells.insert(5, captionCell(0x100000000ULL, false, QStringLiteral("No device"), QRectF(200, 100, 200, 100)));
    cells.insert(6, captionCell(7, false, QString(), QRectF(400, 0, 200, 100))); // nameless and not muted

    QImage image(600, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QColor bg(10, 200, 10);
    {
        QPainter p(&image);
        QFont font;
        font.setPixelSize(14);
        CWidgetUtils::drawSiteNameCaptions(&p, cells, QPoint(50, 150), Qt::white, bg, font, true, 3, 4, 8, 8, 4, 1.0,
                                           false, 0, -1);
    }
    const QRgb green = bg.rgb();
    QVERIFY(countColour(image, QRect(0, 0, 200, 100), green) > 50);    // muted local keeps its caption
    QCOMPARE(countColour(image, QRect(200, 0, 200, 100), green), 0);   // hover-only, cursor elsewhere
    QVERIFY(countColour(image, QRect(0, 100, 200, 100), green) > 50);  // the cursor's cell
    QCOMPARE(countColour(image, QRect(200, 100, 200, 100), green), 0); // low 32 bits of device id are 0
    QCOMPARE(countColour(image, QRect(400, 0, 200, 100), green), 0);   // empty name, not muted
}

void TstGeneralUtils::drawSiteNameCaptions_elidesToAvailableWidth()
{
    QMap<int, zv_app::views::CRenderCellInfo> cells;
    // 200 wide letters cannot fit a 160 pixel cell, so the caption has to be limited by the cell
    // and not by its text.
    cells.insert(7, captionCell(9, false, QString(200, QLatin1Char('W')), QRectF(0, 0, 160, 80)));
    QImage image(160, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const QColor bg(200, 10, 10);
    {
        QPainter p(&image);
        QFont font;
        font.setPixelSize(12);
        CWidgetUtils::drawSiteNameCaptions(&p, cells, QPoint(), Qt::white, bg, font, false, 0, 5, 6, 6, 4, 1.0, false,
                                           0, -1);
    }
    // Row through the caption's middle: the fill spans the whole available width 160 - 2 x 5.
    int left = -1;
    int right = -1;
    const int y = 5 + QFontMetrics(QFont()).height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, 6);
        // A tolerant colour test, so that slightly blended background pixels at the ends still
        // count. White fails it through its green value of 255.
        if (c.red() > 150 && c.green() < 80) {
            if (left < 0) {
                left = x;
            }
            right = x;
        }
    }
    Q_UNUSED(y);
    // With a margin of 5 the caption covers columns 5 to 154, that is 150 pixels. Two pixels of
    // slack are allowed at either end.
    QVERIFY(left >= 5 && left <= 7);
    QVERIFY2(right >= 152 && right <= 154, qPrintable(QString::number(right)));
}

void TstGeneralUtils::waterMark_angleAndZeroWidth()
{
    // The angle is minus the arctangent of height over width, in degrees, so the text climbs along
    // the diagonal: atan(1080 / 1920) = 29.3577. A zero width gives -90 instead of a division by
    // zero.
    QVERIFY(qAbs(CWidgetUtils::waterMarkAngle(1920, 1080) - (-29.3577)) < 0.001);
    QCOMPARE(CWidgetUtils::waterMarkAngle(100, 100), -45.0);
    QCOMPARE(CWidgetUtils::waterMarkAngle(0, 300), -90.0);
    QCOMPARE(CWidgetUtils::waterMarkAngle(300, 0), 0.0);

    // The image is one pixel wide because a zero-width QImage is null and cannot be painted on.
    // The zero width goes to the drawing call alone, which only has to return.
    QImage image(0 + 1, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    CWidgetUtils::drawWaterMark(&p, QStringLiteral("Quorvane"), 0, 300, 1.0);
    p.end();

    // The mark is drawn translucent: white letters, black outline, at 0.15 opacity on this desktop kind.
    CUiEnvironment::setOsTypeOverride(zv_app::helpers::COperatingSystem::Windows);
    QImage big(800, 450, QImage::Format_ARGB32);
    big.fill(Qt::black);
    QPainter q(&big);
    CWidgetUtils::drawWaterMark(&q, QStringLiteral("HHHH"), 800, 450, 0.5);
    q.end();
    int maxLevel = 0;
    for (int y = 0; y < big.height(); y += 2) {
        for (int x = 0; x < big.width(); x += 2) {
            maxLevel = qMax(maxLevel, qRed(big.pixel(x, y)));
        }
    }
    // White at 0.15 opacity over black gives about 0.15 x 255 = 38. The lower bound shows that
    // something was drawn, the upper one that it stayed translucent. Sampling every second pixel
    // is enough to find the brightest level.
    QVERIFY2(maxLevel > 20 && maxLevel < 60, qPrintable(QString::number(maxLevel)));
}

void TstGeneralUtils::faceCheckInBox_coloursByRecognition()
{
    for (int recognised : {1, 0}) {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // The y argument is the bottom of the box: with y = 120 and height 80 it spans rows 40 to
        // 120, so row 80 is its middle and row 128 falls in the label below.
        CWidgetUtils::drawFaceCheckInBox(&p, 40, 120, 100, 80, QStringLiteral("Ann"), recognised, 0);
        p.end();
        const QRgb expected =
            recognised > 0 ? QColor(QStringLiteral("#2dff35")).rgb() : QColor(QStringLiteral("#ffff00")).rgb();
        QCOMPARE(image.pixel(40, 80), expected);                // left edge of the box above y
        QCOMPARE(image.pixel(90, 128), expected);               // label under the box
        QCOMPARE(image.pixel(90, 80), QColor(Qt::white).rgb()); // box is not filled
    }
}

void TstGeneralUtils::roundedPicture_rejectsMissingEmptyAndUnreadable()
{
    QLabel label;
    qv_test::LogCapture log;
    QVERIFY(!CWidgetUtils::drawRectroundImageOnLabel(&label, m_dir.filePath(QStringLiteral("none.png")), 40, 40, 4, 4,
                                                     false));
    QVERIFY(log.contains(QStringLiteral("Invalid faile, isFile")));
    const QString empty = m_dir.filePath(QStringLiteral("empty.png"));
    writeFile(empty, QByteArray());
    QVERIFY(!CWidgetUtils::drawRoundImageOnLabel(&label, empty, 40, 40));
    const QString garbage = m_dir.filePath(QStringLiteral("garbage.png"));
    writeFile(garbage, QByteArray("not a picture"));
    QVERIFY(!CWidgetUtils::drawRoundImageOnLabel(&label, garbage, 40, 40));
    QVERIFY(!CWidgetUtils::drawRoundImageOnLabel(&label, m_dir.path(), 40, 40)); // a folder
    // None of the rejected calls may leave a picture on the label, not even a blank one.
    QVERIFY(label.pixmap(Qt::ReturnByValue).isNull());
}

void TstGeneralUtils::roundedPicture_darkenKeepsPictureVisible_data()
{
    QTest::addColumn<int>("os");
    QTest::addColumn<bool>("cornerTransparent");
    QTest::newRow("windows") << int(zv_app::helpers::COperatingSystem::Windows) << true;
    QTest::newRow("kylin") << int(zv_app::helpers::COperatingSystem::Kylin) << true;
    QTest::newRow("uos") << int(zv_app::helpers::COperatingSystem::UOS) << true;
}

void TstGeneralUtils::roundedPicture_darkenKeepsPictureVisible()
{
    QFETCH(int, os);
    QFETCH(bool, cornerTransparent);
    CUiEnvironment::setOsTypeOverride(os);
    const QString path = m_dir.filePath(QStringLiteral("white.png"));
    // A plain white source makes the darkening measurable, and its 20 x 20 size forces scaling to
    // 60 x 40. The file is written again for each row.
    QImage white(20, 20, QImage::Format_RGB32);
    white.fill(Qt::white);
    QVERIFY(white.save(path));

    QLabel label;
    QVERIFY(CWidgetUtils::drawRectroundImageOnLabel(&label, path, 60, 40, 8, 8, true));
    QCOMPARE(label.size(), QSize(60, 40));
    QCOMPARE(label.minimumSize(), QSize(60, 40));
    const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
    const QColor centre = shown.pixelColor(30, 20);
    // White under black at alpha 80: about 175 on every channel, never black.
    QVERIFY2(qAbs(centre.red() - 175) <= 3, qPrintable(centre.name()));
    QCOMPARE(centre.alpha(), 255);
    // The corner pixel lies outside the rounded outline and must be fully transparent, while the
    // centre stays opaque.
    QCOMPARE(shown.pixelColor(0, 0).alpha() == 0, cornerTransparent);

    QVERIFY(CWidgetUtils::drawRoundImageOnLabel(&label, path, 30, 30));
    // The same label is reused without darkening, so pure white at the centre shows that neither
    // the previous picture nor its black layer remains.
    QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage().pixelColor(15, 15), QColor(Qt::white));
}

void TstGeneralUtils::housekeeping_deletesNamedFilesAndKeepsFiveNewestDumps()
{
    QTemporaryDir dir;
    // Dumps start a day in the past and are one minute apart. Creation order and modification time
    // agree, so crash6 is last by both.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 7; ++i) {
        const QString p = dir.filePath(QStringLiteral("crash%1.dmp").arg(i));
        writeFile(p);
        setModified(p, base.addSecs(60 * i)); // crash6 is the newest
    }
    // Two sub-folders newer than every dump: they must not push dumps out.
    for (const char *name : {"logs", "halcyrarc"}) {
        QVERIFY(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
        writeFile(dir.filePath(QString::fromLatin1(name) + QStringLiteral("/inner.dmp")));
    }
    const QStringList doomed = {"CEF.log", "pack.zip", "HalcyraORXApp.log", "HalcyraORXApp.log.1",
                                "halcyra_engine.log"};
    // Near misses that must survive: matching is case-sensitive, since `CEF.log` goes but
    // `cef.log` stays, and "zip" counts as a suffix, not as a base name.
    const QStringList kept = {"app.log", "cef.log", "Halcyra.txt", "zip.txt"};
    for (const QString &n : doomed + kept) {
        writeFile(dir.filePath(n));
    }

    qv_test::LogCapture log;
    CGeneralUtils::removeRedundantFile(dir.path());

    for (const QString &n : doomed) {
        QVERIFY2(!QFile::exists(dir.filePath(n)), qPrintable(n));
        QVERIFY(log.contains(QStringLiteral("remove file:")));
    }
    for (const QString &n : kept) {
        QVERIFY2(QFile::exists(dir.filePath(n)), qPrintable(n));
    }
    for (int i = 0; i < 7; ++i) {
        // Seven dumps with five kept means indexes 0 and 1 are deleted and 2 to 6 remain.
        QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("crash%1.dmp").arg(i))), i >= 2);
    }
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("logs/inner.dmp"))));
    // One line per dump in the folder itself; the two sub-folders and the dumps inside them are
    // not examined.
    QCOMPARE(log.count(QStringLiteral("birth time:")), 7);
}

void TstGeneralUtils::housekeeping_missingFolderIsNoOp()
{
    qv_test::LogCapture log;
    CGeneralUtils::removeRedundantFile(m_dir.filePath(QStringLiteral("does/not/exist")));
    QVERIFY(!log.contains(QStringLiteral("remove file:")));
    // Checking the topmost missing folder shows that housekeeping did not create any part of the
    // path.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("does"))));
}

void TstGeneralUtils::collectFiles_onlyFilesOnceEach()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeFile(root + QStringLiteral("/app.log"));
    writeFile(root + QStringLiteral("/NOSUFFIX"));
    writeFile(root + QStringLiteral("/sub/deeper/trace.txt"));
    writeFile(root + QStringLiteral("/halcyrarc/engine.cfg"));
    writeFile(root + QStringLiteral("/Zelvio/Config/config.ini"));
    writeFile(root + QStringLiteral("/.hidden.log"));

    // The list already holds one of the files, so the call must append to it without adding that
    // path twice. The file without a suffix and the one starting with a dot are absent from the
    // expected list.
    QStringList files{root + QStringLiteral("/app.log")};
    QVERIFY(CGeneralUtils::collectFilesRecursively(root, files));
    QStringList expected{root + QStringLiteral("/app.log"), root + QStringLiteral("/sub/deeper/trace.txt"),
                         root + QStringLiteral("/halcyrarc/engine.cfg"),
                         root + QStringLiteral("/Zelvio/Config/config.ini")};
    QStringList sorted = files;
    // Both lists are sorted because the order of traversal is not part of what is checked.
    // Comparing whole lists also exposes duplicates, which a set would hide.
    sorted.sort();
    expected.sort();
    QCOMPARE(sorted, expected);
    for (const QString &f : files) {
        QVERIFY2(QFileInfo(f).isFile(), qPrintable(f));
    }
}

void TstGeneralUtils::collectFiles_missingFolderFails()
{
    QStringList files;
    QVERIFY(!CGeneralUtils::collectFilesRecursively(m_dir.filePath(QStringLiteral("gone")), files));
    QVERIFY(files.isEmpty());
}

void TstGeneralUtils::d3d12Test_logsItsVerdict()
{
    qv_test::LogCapture log;
    // The answer depends on the machine running the test, so the log is compared with the returned
    // value instead of a fixed result. "d3d12 is supported" is not contained in "d3d12 is not
    // supported", so the two searches cannot match the same message.
    const bool supported = CGeneralUtils::isD3d12Supported();
    QCOMPARE(log.contains(QStringLiteral("d3d12 is supported")), supported);
    QCOMPARE(log.contains(QStringLiteral("d3d12 is not supported")), !supported);
    QCOMPARE(log.contains(supported ? QStringLiteral("is_d3d12_supported, return true")
                                    : QStringLiteral("is_d3d12_supported, return false")),
             true);
}

void TstGeneralUtils::hoverLeave_clearsUnderMouse()
{
    HoverProbe probe;
    // The attribute is set by hand because the probe is never shown and no real cursor enters it.
    // The results are read straight after the call with no event loop in between, so delivery has
    // to be synchronous.
    probe.setAttribute(Qt::WA_UnderMouse, true);
    CWidgetUtils::sendHoverLeaveEvent(&probe, QPointF(3, 4));
    QVERIFY(!probe.testAttribute(Qt::WA_UnderMouse));
    QCOMPARE(probe.lastType, QEvent::HoverLeave);
    QCOMPARE(probe.lastPos, QPointF(3, 4));
    QCOMPARE(probe.lastOldPos, QPointF(0, 0));
    CWidgetUtils::sendHoverLeaveEvent(nullptr, QPointF()); // ignored
    CWidgetUtils::setWindowTopMost(nullptr, true);
    CWidgetUtils::toActiveWindowWin32(nullptr);
}

void TstGeneralUtils::smallPredicates()
{
    // The tolerance lies between the two differences: 0.0000009 counts as equal, 0.00001 does not.
    // The pair -1 and 1 guards the absolute value, since a signed difference of -2 would pass a
    // plain "less than tolerance" test.
    QVERIFY(CGeneralUtils::isDoubleEqual(1.0, 1.0000009));
    QVERIFY(!CGeneralUtils::isDoubleEqual(1.0, 1.00001));
    QVERIFY(!CGeneralUtils::isDoubleEqual(-1.0, 1.0));
    QVERIFY(CGeneralUtils::isNullOrEmpty(QString()));
    QVERIFY(CGeneralUtils::isNullOrEmpty(QStringLiteral("")));
    QVERIFY(!CGeneralUtils::isNullOrEmpty(QStringLiteral(" ")));
    const QString file = m_dir.filePath(QStringLiteral("exists.txt"));
    writeFile(file);
    QVERIFY(CGeneralUtils::isFileExist(file));
    // An existing folder does not count as a file.
    QVERIFY(!CGeneralUtils::isFileExist(m_dir.path()));
    QVERIFY(!CGeneralUtils::isFileExist(m_dir.filePath(QStringLiteral("nothing"))));
}

void TstGeneralUtils::baseResourcesAreRegisteredWithoutHelp()
{
    // No Q_INIT_RESOURCE in this program: linking the utilities is enough.
    QVERIFY(QFile::exists(QStringLiteral(":/resources/qss/alert-dlg.qss")));
    QVERIFY(QFile::exists(QStringLiteral(":/resources/images/loading.gif")));
    QWidget w;
    // Loading through the `:/` path also shows that the style loader reads embedded resources just
    // like files on disk.
    CWidgetUtils::setStyleWithScale(&w, QStringLiteral(":/resources/qss/waiting-dlg.qss"), 1.0);
    QVERIFY(w.styleSheet().contains(QStringLiteral("#CWaitingDlg")));
}

// Supplies `main()` with an application object, which the widgets and fonts used above require.
// The moc include follows because a Q_OBJECT class defined in a .cpp file needs its generated code
// compiled in the same unit, after the class.
QTEST_MAIN(TstGeneralUtils)
#include "tst_generalutils.moc"
