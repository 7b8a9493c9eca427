/*
 * Checks two dialogs that play an animated picture in a label. Showing a dialog attaches the movie
 * to its label and starts it; hiding stops the movie and detaches it, so nothing runs unseen. The
 * loading dialog also scales its two pictures while keeping its own size.
 */
#include "views/base/cloadingflagdlg.h"
#include "views/base/cwaitingdlg.h"

#include <QLabel>
#include <QMovie>
#include <QtTest>

using zv_app::views::CLoadingFlagDlg;
using zv_app::views::CWaitingDlg;

class TstWaitingDlgs : public QObject
{
    Q_OBJECT
private slots:
    // Resources linked in from a static library are not registered by themselves; without this
    // call the movies could not be found.
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void waitingAnimatesOnlyWhileShown();
    void loadingFlagScales_data();
    void loadingFlagScales();
};

void TstWaitingDlgs::waitingAnimatesOnlyWhileShown()
{
    CWaitingDlg dlg;
    // One step of a byte is 1/255, about 0.004, so the value read back can differ slightly from
    // 0.7.
    QVERIFY(qAbs(dlg.windowOpacity() - 0.7) < 0.01); // stored as a byte
    QVERIFY(dlg.windowFlags() & Qt::FramelessWindowHint);
    auto *label = dlg.findChild<QLabel *>(QStringLiteral("m_pLblDisplay"));
    QVERIFY(label);
    QCOMPARE(label->size(), QSize(70, 70));
    // The second round proves that the movie is attached again and restarts at frame 0 after a
    // hide.
    for (int round = 0; round < 2; ++round) {
        dlg.show();
        QCOMPARE(label->movie(), dlg.movie());
        QCOMPARE(dlg.movie()->state(), QMovie::Running);
        QVERIFY(dlg.movie()->isValid());
        // The picture is larger than the label: it must be scaled down to fit, not cropped.
        QCOMPARE(dlg.movie()->currentPixmap().size(), label->size());
        QCOMPARE(dlg.movie()->currentFrameNumber(), 0);
        // Frames advance through the event loop, which this macro keeps running while it waits.
        QTRY_VERIFY(dlg.movie()->currentFrameNumber() > 0);
        dlg.hide();
        QCOMPARE(dlg.movie()->state(), QMovie::NotRunning);
        QVERIFY(!label->movie());
        QVERIFY(label->pixmap(Qt::ReturnByValue).isNull());
    }
}

void TstWaitingDlgs::loadingFlagScales_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("gif");
    QTest::addColumn<QSize>("flag");
    QTest::newRow("0 counts as 1") << 0.0 << QSize(140, 105) << QSize(240, 329);
    // Fractions are cut: 105 x 1.25 = 131.25 gives 131, and in the next row 105 x 1.5 = 157.5
    // gives 157.
    QTest::newRow("1.25") << 1.25 << QSize(175, 131) << QSize(300, 411);
    QTest::newRow("1.5") << 1.5 << QSize(210, 157) << QSize(360, 493);
    QTest::newRow("2") << 2.0 << QSize(280, 210) << QSize(480, 658);
}

void TstWaitingDlgs::loadingFlagScales()
{
    QFETCH(double, scale);
    QFETCH(QSize, gif);
    QFETCH(QSize, flag);
    CLoadingFlagDlg dlg;
    const QSize before = dlg.size();
    QCOMPARE(before, QSize(377, 639));
    dlg.setScale(scale);
    QCOMPARE(dlg.size(), before); // the dialog itself is not resized
    QCOMPARE(dlg.getScaleFactor(), scale > 0 ? scale : 1.0);
    auto *gifLabel = dlg.findChild<QLabel *>(QStringLiteral("m_pLblLoadingFlag"));
    QCOMPARE(gifLabel->size(), gif);
    // The movie must be scaled to the label's size as well, or the frames would be cropped or
    // leave a border.
    QCOMPARE(dlg.movie()->scaledSize(), gif);
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("m_pLblProductFlag"))->size(), flag);
    dlg.show();
    QCOMPARE(gifLabel->movie(), dlg.movie());
    QCOMPARE(dlg.movie()->state(), QMovie::Running);
    QCOMPARE(dlg.movie()->currentPixmap().size(), gif);
    dlg.hide();
    QCOMPARE(dlg.movie()->state(), QMovie::NotRunning);
    QVERIFY(!gifLabel->movie());
}

QTEST_MAIN(TstWaitingDlgs)
#include "tst_waitingdlgs.moc"
