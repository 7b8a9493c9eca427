/*
 * Exercises the scale widget base through a small subclass that counts calls to its screen-change
 * hook. The cases follow the scale factor from its unset value through DPI changes, showing and
 * moving, then the choice of a screen for a widget far off the desktop. The last one drives the
 * waiting overlay, which exists once it has been shown and takes new geometry while visible.
 */
#include "support/logcapture.h"
#include "views/base/cbasescalewgt.h"
#include "views/base/cwaitingdlg.h"

#include <QScreen>
#include <QtTest>

using zv_app::views::CBaseScaleWgt;

namespace {
// The fixed 300 x 200 size gives the widget a definite centre point, and the counter makes the
// protected hook visible to the cases.
class ProbeWgt : public CBaseScaleWgt
{
public:
    explicit ProbeWgt(QWidget *parent = nullptr)
        : CBaseScaleWgt(parent)
    {
        resize(300, 200);
    }
    int screenChanges = 0;

protected:
    void onScreenChanged() override { ++screenChanges; }
};
} // namespace

class TstBaseScaleWgt : public QObject
{
    Q_OBJECT
private slots:
    void parentIsNotPassedOn();
    void dpiUpdates();
    void showAndMoveWithinScreenKeepScale();
    void centreOutsideEveryScreenUsesPrimary();
    void waitingOverlayPlacement();
};

void TstBaseScaleWgt::parentIsNotPassedOn()
{
    QWidget owner;
    ProbeWgt w(&owner);
    QVERIFY(!w.parentWidget());
    QVERIFY(w.isWindow());
}

void TstBaseScaleWgt::dpiUpdates()
{
    ProbeWgt w;
    // -1 marks a factor that no DPI has set yet, so readers must test for a positive value before
    // multiplying by it.
    QCOMPARE(w.getScaleFactor(), -1.0);
    w.updateDpi(96);
    QCOMPARE(w.screenChanges, 1);
    qv_test::LogCapture log;
    // Repeating the same DPI must stop at the log message: the count of 2 below leaves room for
    // just the changes to 96 and 144.
    w.updateDpi(96);
    QVERIFY(log.contains(QStringLiteral("Dpi not changed")));
    w.updateDpi(144);
    // 144 / 96 = 1.5.
    QCOMPARE(w.getScaleFactor(), 1.5);
    QCOMPARE(w.screenChanges, 2);
}

void TstBaseScaleWgt::showAndMoveWithinScreenKeepScale()
{
    ProbeWgt w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.getScaleFactor(), w.getDisplayScreen()->logicalDotsPerInchX() / 96.0);
    QCOMPARE(w.screenChanges, 1);
    w.move(w.pos() + QPoint(40, 30));
    w.move(w.pos() + QPoint(-10, 5));
    QCOMPARE(w.screenChanges, 1);
}

void TstBaseScaleWgt::centreOutsideEveryScreenUsesPrimary()
{
    ProbeWgt w;
    w.move(-100000, -100000);
    qv_test::LogCapture log;
    QCOMPARE(w.getDisplayScreen(), QGuiApplication::primaryScreen());
    QVERIFY(log.contains(QStringLiteral("Can not get valid screen by center point:")));
}

void TstBaseScaleWgt::waitingOverlayPlacement()
{
    ProbeWgt w;
    w.show();
    w.setWaitingDlgPosAndSize(1, 2, 30, 40); // nothing to place yet
    QVERIFY(!w.waitingDlg());
    QVERIFY(!w.isWaitingDlgVisible());
    w.showWaitingDlg(10, 20, 100, 80);
    QVERIFY(w.isWaitingDlgVisible());
    QCOMPARE(w.waitingDlg()->size(), QSize(100, 80));
    QVERIFY(w.waitingDlg()->windowFlags() & Qt::Tool);
    w.setWaitingDlgPosAndSize(15, 25, 60, 50);
    QCOMPARE(w.waitingDlg()->size(), QSize(60, 50));
    QCOMPARE(w.waitingDlg()->pos(), QPoint(15, 25));
    w.hideWaitingDlg();
    QVERIFY(!w.isWaitingDlgVisible());
    // Hidden overlays ignore both setters, so the geometry from the last visible placement, 60 x
    // 50 at 15,25, must survive.
    w.setWaitingDlgPos(70, 70);
    w.setWaitingDlgPosAndSize(1, 1, 10, 10);
    QCOMPARE(w.waitingDlg()->pos(), QPoint(15, 25));
    QCOMPARE(w.waitingDlg()->size(), QSize(60, 50));
}

QTEST_MAIN(TstBaseScaleWgt)
#include "tst_basescalewgt.moc"
