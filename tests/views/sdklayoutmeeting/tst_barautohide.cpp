// The bars' show and auto-hide rules shared by the layout managers: which mouse moves count as a request for the
// bars, which cursor positions keep them, and the configuration that keeps them for good.
#include "helpers/cappconfigutils.h"
#include "views/meeting/layouts/clayoutbarautohide.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using zv_app::helpers::CAppConfigUtils;
using zv_app::views::CLayoutBarAutoHide;

namespace {

// One mouse report of a gesture and the answer expected for it. The rows below fill it by
// position: point, time in milliseconds, button held, bars shown.
struct Move
{
    QPoint at;
    qint64 ms;
    bool pressed;
    bool shows;
};

// Switches the configuration in mid-run by rewriting the file and building the singleton anew. A
// QVERIFY failing in here returns from this helper only, so the calling test is marked failed but
// runs on.
void useConfig(const QTemporaryDir &dir, bool keepBars)
{
    QFile ini(dir.filePath(QStringLiteral("app-config.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(keepBars ? "[Config]\nSpecificToolbar4Tarn=true\n" : "[Config]\nSpecificToolbar4Tarn=false\n");
    // Closing flushes the buffered text, so the new instance finds the whole file on disk.
    ini.close();
    CAppConfigUtils::releaseInstance();
    CAppConfigUtils::initInstance(dir.path());
}

} // namespace

// Test data columns need a registered metatype. The macro specialises a Qt template and so has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Move>)

class TstBarAutoHide : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void gestures_data();
    void gestures();
    void cursorOnABarKeepsTheBars();
    void configurationKeepsTheBarsForGood();

private:
    QTemporaryDir m_dir;
};

void TstBarAutoHide::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Auto-hide on is the state the tests start from; the one that turns it off puts it back at
    // its end.
    useConfig(m_dir, false);
}

void TstBarAutoHide::cleanupTestCase()
{
    CAppConfigUtils::releaseInstance();
}

void TstBarAutoHide::gestures_data()
{
    QTest::addColumn<QVector<Move>>("moves");
    const QPoint o(100, 100);
    QTest::newRow("a first report only starts a gesture") << QVector<Move>{{o + QPoint(50, 0), 0, false, false}};
    // Distance counts from the gesture's start, not from the previous report: (-7, 7) is about 9.9
    // px from the start but 13 px from (6, 8), and still shows nothing.
    QTest::newRow("small moves show nothing") << QVector<Move>{
        {o, 0, false, false}, {o + QPoint(6, 8), 100, false, false}, {o + QPoint(-7, 7), 200, false, false}};
    // (8, 7) is about 10.6 px away. The last report moves only 1 px further, yet it is 11.3 px
    // from the start and so shows too.
    QTest::newRow("more than 10 px within 300 ms shows, and so does what follows") << QVector<Move>{
        {o, 0, false, false}, {o + QPoint(8, 7), 250, false, true}, {o + QPoint(8, 8), 500, false, true}};
    QTest::newRow("exactly 10 px is not a gesture")
        << QVector<Move>{{o, 0, false, false}, {o + QPoint(6, 8), 300, false, false}};
    // The 301 ms gap makes (20, 0) the new start, so (25, 0) is 5 px away and (31, 0) is 11 px.
    QTest::newRow("a pause over 300 ms starts again at the new point")
        << QVector<Move>{{o, 0, false, false},
                         {o + QPoint(20, 0), 301, false, false},
                         {o + QPoint(25, 0), 400, false, false},
                         {o + QPoint(31, 0), 500, false, true}};
    // Each gap is 250 ms. Measured from the start, the report at 500 ms would begin a new gesture
    // at (4, 0), leaving the last one only 8 px away.
    QTest::newRow("the pause is measured from the previous report, not the gesture's start")
        << QVector<Move>{{o, 0, false, false},
                         {o + QPoint(2, 0), 250, false, false},
                         {o + QPoint(4, 0), 500, false, false},
                         {o + QPoint(12, 0), 750, false, true}};
    // The difference is -100 ms, which is not over 300, so the 30 px count from the old start.
    QTest::newRow("a clock going back counts as no pause")
        << QVector<Move>{{o, 1000, false, false}, {o + QPoint(30, 0), 900, false, true}};
    // The window system reports the resting pointer again whenever the window under it changes, as when the
    // bars are raised: taken for moves, the reports would raise the bars for ever.
    QTest::newRow("a report where the pointer already was is no move")
        << QVector<Move>{{o, 0, false, false},
                         {o + QPoint(30, 0), 100, false, true},
                         {o + QPoint(30, 0), 150, false, false},
                         {o + QPoint(30, 0), 200, false, false},
                         {o + QPoint(32, 0), 250, false, true}};
    QTest::newRow("a held button shows nothing, letting go shows again") << QVector<Move>{
        {o, 0, false, false}, {o + QPoint(40, 0), 100, true, false}, {o + QPoint(80, 0), 200, false, true}};
}

// One rules object takes a whole row, because each answer depends on the reports before it; the
// next row begins with a fresh one.
void TstBarAutoHide::gestures()
{
    QFETCH(QVector<Move>, moves);
    CLayoutBarAutoHide rules;
    for (int i = 0; i < moves.size(); ++i) {
        // The button state goes in first, as the answer to the move depends on it.
        rules.setMousePressed(moves[i].pressed);
        QCOMPARE(rules.mouseMoved(moves[i].at, moves[i].ms), moves[i].shows);
    }
}

void TstBarAutoHide::cursorOnABarKeepsTheBars()
{
    // A bar of its own (a top-level window) and one laid over the manager as its child.
    QWidget manager;
    manager.setGeometry(200, 200, 800, 600);
    QWidget title(&manager);
    title.setGeometry(0, 0, 800, 40);
    QWidget toolbar(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    // The tool bar covers the manager's lowest 60 px, from 740 to 800 on the screen, so the point
    // on the video lies clear of both bars.
    toolbar.setGeometry(200, 740, 800, 60);
    manager.show();
    toolbar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    QVERIFY(QTest::qWaitForWindowExposed(&toolbar));

    CLayoutBarAutoHide rules;
    rules.setBars(&toolbar, &title);
    // Mapped only after both windows are exposed, so the points follow wherever the windows were
    // really placed.
    const QPoint onTitle = manager.mapToGlobal(QPoint(400, 20));
    const QPoint onToolbar = toolbar.mapToGlobal(QPoint(10, 10));
    const QPoint onVideo = manager.mapToGlobal(QPoint(400, 300));
    QVERIFY(rules.isOverBars(onTitle));
    QVERIFY(rules.isOverBars(onToolbar));
    QVERIFY(!rules.isOverBars(onVideo));
    title.hide();
    QVERIFY2(!rules.isOverBars(onTitle), "a hidden bar keeps nothing");
    title.show();

    QSignalSpy due(&rules, &CLayoutBarAutoHide::sigHideDue);
    rules.restart();
    QVERIFY(rules.isActive());
    QCOMPARE(rules.timer()->interval(), CLayoutBarAutoHide::kHideIntervalMs);
    QCursor::setPos(onToolbar);
    if (QCursor::pos() != onToolbar)
        QSKIP("this platform does not move the cursor");
    // Emits the timer's signal by hand, so the test need not wait out the interval and the timer
    // itself stays running.
    QMetaObject::invokeMethod(rules.timer(), "timeout");
    QCOMPARE(due.count(), 0);
    QVERIFY2(rules.isActive(), "the countdown runs on while the cursor rests on a bar");
    QCursor::setPos(onVideo);
    QMetaObject::invokeMethod(rules.timer(), "timeout");
    QCOMPARE(due.count(), 1);
    QVERIFY(!rules.isActive());
}

// Covers both ways into the rule, a restart and a timeout, and then the way back to hiding.
void TstBarAutoHide::configurationKeepsTheBarsForGood()
{
    useConfig(m_dir, true);
    CLayoutBarAutoHide rules;
    QSignalSpy due(&rules, &CLayoutBarAutoHide::sigHideDue);
    QVERIFY(!CLayoutBarAutoHide::isAutoHideEnabled());
    rules.restart();
    QVERIFY(!rules.isActive());
    // A countdown already running when the configuration took effect ends without hiding.
    rules.timer()->start();
    QMetaObject::invokeMethod(rules.timer(), "timeout");
    QCOMPARE(due.count(), 0);
    QVERIFY(!rules.isActive());
    useConfig(m_dir, false);
    QVERIFY(CLayoutBarAutoHide::isAutoHideEnabled());
    // The same object, made while the bars were kept, now counts down: the setting is read at each
    // restart and not once at construction.
    rules.restart();
    QVERIFY(rules.isActive());
}

QTEST_MAIN(TstBarAutoHide)
#include "tst_barautohide.moc"
