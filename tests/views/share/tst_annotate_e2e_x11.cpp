// Annotating what another participant shares, in the real program as a person does it: a deployment whose tool
// bar offers drawing on received content (SpecificToolbar4Tarn), a participant who shares, and the user's pen,
// shape and eraser over that content, judged from the screen.
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// The program's scale (the screen's density / 96), for distances the test measures in its windows.
int px(double atOne)
{
    return qRound(atOne * qEnvironmentVariable("QT_FONT_DPI", QStringLiteral("96")).toDouble() / 96.0);
}

} // namespace

class TstAnnotateE2eX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void annotateReceivedContent();

private:
    QString keep(const QString &name) const
    {
        const QString path =
            QDir::home().filePath(name + qEnvironmentVariable("QV_ANNOTATE_LOOK") + QStringLiteral(".png"));
        m_program.screen().save(path);
        return path;
    }

    // The icons of a band of a bar, left to right (screen coordinates).
    QVector<QRect> iconsIn(const QRect &band, bool darkOnLight = false) const;
    QRect lastIcon(const QRect &band) const;
    static int countNear(const QImage &picture, QRgb colour, int tolerance);

    E2eProgram m_program;
};

void TstAnnotateE2eX11::initTestCase()
{
    // The program's language follows the locale it starts in (the test may ask for Chinese).
    if (qEnvironmentVariableIsSet("QV_ANNOTATE_LANG"))
        qputenv("LC_ALL", qgetenv("QV_ANNOTATE_LANG"));
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("SpecificToolbar4Tarn"), QStringLiteral("true"));
    // Erin shares her screen two seconds after the user joins.
    setup.scenarioEdits.push_back({QByteArray(R"("participants": [{"name": "Erin", "deviceId": 3005}])"),
                                   QByteArray(R"("participants": [{"name": "Erin", "deviceId": 3005,)"
                                              R"( "script": [{"at": 2000, "do": "share"}]}])")});
    // The default (self-drawn) render mode, or the one the test is registered for.
    if (qEnvironmentVariableIsSet("QV_ANNOTATE_RENDER_MODE"))
        setup.appConfig.insert(QStringLiteral("RenderMode"), qEnvironmentVariable("QV_ANNOTATE_RENDER_MODE"));
    QString error = m_program.start(setup);
    if (error.isEmpty())
        error = m_program.launch();
    if (error.isEmpty())
        error = m_program.signInOnAccountPage(QStringLiteral("demo.user"), QStringLiteral("demo-only-pass-1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstAnnotateE2eX11::cleanupTestCase()
{
    QFile log(QDir::home().filePath(QStringLiteral("program.log")));
    if (log.open(QIODevice::WriteOnly))
        log.write(m_program.log().toUtf8());
    m_program.stop();
}

void TstAnnotateE2eX11::annotateReceivedContent()
{
    const QString joined = m_program.joinByNumber(QStringLiteral("9001002*4321"));
    QVERIFY2(joined.isEmpty(), qPrintable(joined));
    Window meeting;
    // The tool bar stays up in this deployment; its red Hang Up marks the bar's row.
    QRect hangUp;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 meeting = m_program.mainWindow();
                 const QVector<QRect> red = E2eProgram::areasOf(m_program.picture(meeting), E2eProgram::kHangUpRed,
                                                                E2eProgram::kHangUpMinWidth, 16);
                 if (red.isEmpty())
                     return false;
                 hangUp = red.last().translated(meeting.geometry.topLeft());
                 return true;
             }),
             qPrintable(keep(QStringLiteral("no-toolbar"))));
    // Drawing is offered once Erin's content arrives: the first button of the bar's middle group, a pencil.
    // This deployment's reduced bar has Enable Drawing, Layout, Record and Volume there, and neither More nor
    // Share, Invite or the participants button.
    // (The icons' band only: just above the bar the people's strip shows bright video.)
    const QRect middle(meeting.geometry.left() + meeting.geometry.width() / 3, hangUp.top() - px(6),
                       hangUp.left() - meeting.geometry.left() - meeting.geometry.width() / 3, px(16));
    // Judged on the bar as it settled after the content came (the same in two pictures apart).
    QVector<QRect> group;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 if (m_program.logCount(QStringLiteral("content status: 1")) == 0)
                     return false;
                 const QVector<QRect> before = iconsIn(middle);
                 QTest::qWait(300);
                 group = iconsIn(middle);
                 return group.size() >= 4 && group == before;
             }),
             qPrintable(keep(QStringLiteral("no-drawing-button"))));
    QVERIFY2(group.size() == 4, qPrintable(QStringLiteral("%1 buttons in the middle group (%2)")
                                               .arg(group.size())
                                               .arg(keep(QStringLiteral("reduced-bar")))));
    const QRect pencil = group.first();
    const QRect layoutButton = group.at(1);
    keep(QStringLiteral("meeting"));

    // Enable Drawing: the annotation tool bar, a white bar above the button.
    QRect tools;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 m_program.clickAt(pencil.center());
                 return E2eProgram::waitUntil(
                     [&]() {
                         const QRect above(pencil.center().x() - px(300), pencil.top() - px(260), px(600), px(260));
                         const QVector<QRect> white = E2eProgram::areasOf(m_program.picture(above), qRgb(255, 255, 255),
                                                                          px(200), px(50), px(100));
                         if (white.isEmpty())
                             return false;
                         tools = white.last().translated(above.topLeft());
                         return true;
                     },
                     3000);
             }),
             qPrintable(keep(QStringLiteral("no-annotation-tools"))));
    keep(QStringLiteral("annotation-tools"));
    const double s = tools.width() / 240.0;
    // Its four buttons, 56 wide from 4 in: width, colour, tool, eraser.
    const auto toolButton = [&](int i) {
        return QPoint(tools.left() + int((4 + 56 * i + 28) * s), tools.center().y());
    };
    // Without a compositor the bar's see-through rest must not cover the meeting: beside the bar the content shows.
    const QImage beside = m_program.picture(QRect(tools.right() + 8, tools.top(), 40, tools.height()));
    QVERIFY2(!E2eProgram::near(beside.pixel(20, tools.height() / 2), qRgb(0, 0, 0), 10),
             qPrintable(keep(QStringLiteral("annotation-tools-box"))));

    // The content: the meeting's upper middle.
    const QRect content(meeting.geometry.left() + meeting.geometry.width() / 4, meeting.geometry.top() + px(100),
                        meeting.geometry.width() / 2, meeting.geometry.height() / 2);
    const auto inkOf = [&](QRgb colour) { return countNear(m_program.picture(content), colour, 40); };
    const QRgb black = qRgb(0, 0, 0);
    const QRgb red = qRgb(255, 0, 0);
    QCOMPARE(inkOf(black), 0);
    // The title strip over the meeting: found from the content upwards, the first rows of dark neutral grey
    // beside the content's right end (judged in one picture; above the content the strip may lie over the
    // picture's top).
    const QRect column(content.right() - px(50), meeting.geometry.top(), px(40),
                       content.top() - meeting.geometry.top());
    const auto stripRows = [&](const QImage &p, int y) {
        int rows = 0;
        for (; y >= 0; --y, ++rows) {
            for (int x = 0; x < p.width(); ++x) {
                const QRgb c = p.pixel(x, y);
                if (qAbs(qRed(c) - qGreen(c)) > 8 || qAbs(qGreen(c) - qBlue(c)) > 8 || qGray(c) < 20 || qGray(c) > 100)
                    return rows;
            }
        }
        return rows;
    };
    int stripBottom = -1;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QImage p = m_program.picture(column);
                 for (int y = p.height() - 1; y >= 0; --y)
                     if (stripRows(p, y) >= px(12)) {
                         stripBottom = y;
                         return true;
                     }
                 return false;
             }),
             qPrintable(keep(QStringLiteral("no-title-strip"))));

    // A line with the pen (black): it shows over the content, and fades by itself a few seconds later.
    const QPoint a = content.topLeft() + QPoint(content.width() / 5, content.height() / 4);
    m_program.drag({a, a + QPoint(120, 40), a + QPoint(240, 0)});
    QVERIFY2(E2eProgram::waitUntil([&]() { return inkOf(black) > 100; }, 3000),
             qPrintable(keep(QStringLiteral("no-pen-stroke"))));
    keep(QStringLiteral("pen-stroke"));
    // The press raised the content's window under the window manager: the strip still lies over it.
    QVERIFY2(E2eProgram::waitUntil([&]() { return stripRows(m_program.picture(column), stripBottom) >= px(12); }, 3000),
             qPrintable(keep(QStringLiteral("content-over-title-strip"))));
    QVERIFY2(E2eProgram::waitUntil([&]() { return inkOf(black) == 0; }, 10000),
             qPrintable(keep(QStringLiteral("stroke-stayed"))));

    // Red from the colour row, then the rectangle from the tool row; a drag draws a red rectangle.
    m_program.clickAt(toolButton(1));
    QRect redDot;
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 const QRect row(tools.left() - 40, tools.top() - int(90 * s), tools.width() + 80, int(90 * s));
                 const QVector<QRect> dots = E2eProgram::areasOf(m_program.picture(row), red, int(16 * s), int(16 * s));
                 if (dots.isEmpty())
                     return false;
                 redDot = dots.first().translated(row.topLeft());
                 return true;
             }),
             qPrintable(keep(QStringLiteral("no-colour-row"))));
    m_program.clickAt(redDot.center());
    m_program.clickAt(toolButton(2));
    // The tool row, centred 10 above the bar: line, circle, rectangle, left to right across its middle.
    const QRect toolRow(tools.center().x() - int(88 * s), tools.top() - int(66 * s), int(176 * s), int(56 * s));
    QTest::qWait(300);
    keep(QStringLiteral("tool-row"));
    const QRect rectIcon = lastIcon(toolRow.adjusted(4, int(16 * s), -4, -int(16 * s)));
    QVERIFY2(rectIcon.width() > 4, qPrintable(keep(QStringLiteral("no-rectangle-tool"))));
    m_program.clickAt(rectIcon.center());
    const QPoint from = content.topLeft() + QPoint(content.width() / 4, content.height() / 2);
    const QPoint to = from + QPoint(200, 120);
    m_program.drag({from, from + QPoint(100, 60), to});
    QElapsedTimer sinceStroke;
    sinceStroke.start();
    // Its left side runs down from the press, its bottom along the release.
    const auto edge = [&](const QRect &band) { return countNear(m_program.picture(band), red, 60); };
    QVERIFY2(E2eProgram::waitUntil([&]() { return edge(QRect(from.x() - 4, from.y() + 20, 9, 80)) > 40; }, 3000),
             qPrintable(keep(QStringLiteral("no-rectangle"))));
    keep(QStringLiteral("rectangle"));
    QVERIFY2(edge(QRect(from.x() + 20, to.y() - 4, 160, 9)) > 80,
             qPrintable(QString::number(edge(QRect(from.x() + 20, to.y() - 4, 160, 9)))));

    // The eraser takes the rectangle away at once, before it would have faded.
    m_program.clickAt(toolButton(3));
    QVERIFY2(E2eProgram::waitUntil([&]() { return inkOf(red) == 0; }, 3000),
             qPrintable(keep(QStringLiteral("erase-left-strokes"))));
    QVERIFY2(sinceStroke.elapsed() < 3000, "the strokes went, but perhaps only by fading");

    // Another layout while drawing: the Layout button (the second of the group) offers the content-first layouts;
    // the third, content only, gives the content the people's strip below it as well.
    QVector<QRect> tiles;
    const QRgb tileBlue = qRgb(138, 176, 255);
    QVERIFY2(E2eProgram::waitUntil([&]() {
                 m_program.clickAt(layoutButton.center());
                 return E2eProgram::waitUntil(
                     [&]() {
                         const QRect above(meeting.geometry.left(), layoutButton.top() - px(200),
                                           meeting.geometry.width(), px(200));
                         tiles = E2eProgram::areasOf(m_program.picture(above), tileBlue, 30, 20);
                         std::sort(tiles.begin(), tiles.end(),
                                   [](const QRect &l, const QRect &r) { return l.left() < r.left(); });
                         for (QRect &t : tiles)
                             t.translate(above.topLeft());
                         return tiles.size() == 4;
                     },
                     3000);
             }),
             qPrintable(keep(QStringLiteral("no-layout-picker"))));
    keep(QStringLiteral("layout-picker"));
    // Content only, as each render mode's layout logs it.
    const QRegularExpression contentOnly(QStringLiteral(
        "CLayoutManageDlg::redrawLayout, mode: 4|CLayoutPeopleSettingDlg::drawLayout4RemoteContentOnlyMode"));
    const int layouts = m_program.logCount(contentOnly);
    m_program.clickAt(tiles.at(2).center());
    QVERIFY2(E2eProgram::waitUntil([&]() { return m_program.logCount(contentOnly) > layouts; }),
             qPrintable(keep(QStringLiteral("no-content-only-layout"))));
    QTest::qWait(500);
    // Where the people's strip was, the content is now: a rectangle drawn there shows.
    const QPoint low(meeting.geometry.left() + meeting.geometry.width() * 3 / 10, hangUp.top() - px(60));
    m_program.drag({low, low + QPoint(80, 15), low + QPoint(160, 30)});
    QVERIFY2(E2eProgram::waitUntil([&]() { return edge(QRect(low.x() - 4, low.y() + 4, 9, 22)) > 10; }, 3000),
             qPrintable(keep(QStringLiteral("no-stroke-in-new-layout"))));
    keep(QStringLiteral("new-layout-stroke"));
}

QRect TstAnnotateE2eX11::lastIcon(const QRect &band) const
{
    const QVector<QRect> icons = iconsIn(band, true);
    return icons.isEmpty() ? QRect() : icons.last();
}

QVector<QRect> TstAnnotateE2eX11::iconsIn(const QRect &band, bool darkOnLight) const
{
    // Columns holding a light (or, on a light ground, dark) pixel, gathered into runs with gaps of 8 or more.
    const QImage p = m_program.picture(band);
    QVector<QRect> icons;
    int start = -1;
    int last = -100;
    for (int x = 0; x < p.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < p.height() && !ink; ++y) {
            const int v = qGray(p.pixel(x, y));
            ink = darkOnLight ? v < 140 : v > 200;
        }
        if (!ink)
            continue;
        if (x - last > px(8)) {
            if (start >= 0)
                icons.push_back(QRect(band.left() + start, band.top(), last - start + 1, band.height()));
            start = x;
        }
        last = x;
    }
    if (start >= 0)
        icons.push_back(QRect(band.left() + start, band.top(), last - start + 1, band.height()));
    return icons;
}

int TstAnnotateE2eX11::countNear(const QImage &picture, QRgb colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            n += E2eProgram::near(picture.pixel(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

QTEST_MAIN(TstAnnotateE2eX11)
#include "tst_annotate_e2e_x11.moc"
