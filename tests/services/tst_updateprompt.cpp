// The update prompt: its four states, the rate text, and the order of its signals.
#include "views/maintenance/cupdatemessagewidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using zv_app::views::CUpdateMessageWidget;

// Children are looked up by object name, so renaming one in the widget makes findChild return null
// and the test crash.
class TstUpdatePrompt : public QObject
{
    Q_OBJECT

private slots:
    void rateText_data()
    {
        QTest::addColumn<qlonglong>("bytes");
        QTest::addColumn<int>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << 512LL << 1000 << "512.0 bytes/s";
        QTest::newRow("one byte, padded") << 1LL << 1000 << "1.0 bytes/s";
        QTest::newRow("kB") << 2048LL << 1000 << "2.0 kB/s";
        QTest::newRow("MB") << 3145728LL << 1000 << "3.0 MB/s";
        // The rate is bytes * 1000 / ms in steps of 1024: 1536 bytes in 500 ms are 3072 bytes/s,
        // shown as 3.0 kB/s.
        QTest::newRow("half a second") << 1536LL << 500 << "3.0 kB/s";
        // No elapsed time must give a zero rate, not a division by zero.
        QTest::newRow("no time yet") << 4096LL << 0 << "0.0 bytes/s";
    }
    void rateText()
    {
        QFETCH(qlonglong, bytes);
        QFETCH(int, ms);
        QFETCH(QString, text);
        QCOMPARE(CUpdateMessageWidget::rateText(bytes, ms).trimmed(), text);
    }

    void statesShowTheirElements()
    {
        CUpdateMessageWidget w;
        // isVisibleTo tells whether the child would show with its window, so the answer does not
        // depend on the window being mapped yet.
        auto visible = [&w](const char *name) { return w.findChild<QWidget *>(name)->isVisibleTo(&w); };
        // One digit per element in the order listed: "10000011" means the version text, Cancel and
        // Down are shown and the rest hidden.
        auto pattern = [&]() {
            QString s;
            for (const char *n : {"m_versionText", "m_downStatus", "m_progressBar", "m_downValue", "m_pBtnNo",
                                  "m_pBtnYes", "m_pBtnCancel", "m_pBtnDown"})
                s += visible(n) ? '1' : '0';
            return s;
        };
        w.showMessage("The latest software is found (2.0.0.54)", false);
        QCOMPARE(w.state(), CUpdateMessageWidget::State::First);
        QCOMPARE(pattern(), QStringLiteral("10000011"));
        QCOMPARE(w.findChild<QLabel *>("m_versionText")->text(),
                 QStringLiteral("The latest software is found (2.0.0.54)"));

        QTest::mouseClick(w.findChild<QPushButton *>("m_pBtnDown"), Qt::LeftButton);
        QCOMPARE(pattern(), QStringLiteral("01110010"));
        QCOMPARE(w.findChild<QLabel *>("m_downValue")->text(), QStringLiteral("0.0/0.0"));
        // The bar counts in bytes, so its range must reach 1048576: QProgressBar ignores a value
        // outside its range.
        w.downloadProgress(1024 * 1024, 4 * 1024 * 1024, 1000);
        QCOMPARE(w.findChild<QProgressBar *>()->value(), 1024 * 1024);
        QCOMPARE(w.findChild<QLabel *>("m_downValue")->text().trimmed(), QStringLiteral("1.0 MB/s"));
        w.downloadProgress(100, -1, 10); // size unknown: no bogus range
        QCOMPARE(w.findChild<QProgressBar *>()->maximum(), 0);

        w.downfinish(true);
        QCOMPARE(w.state(), CUpdateMessageWidget::State::Downloaded);
        QCOMPARE(pattern(), QStringLiteral("01111100"));
        // The unknown size left the maximum at 0, so finishing has to set a range that holds 100
        // before the value.
        QCOMPARE(w.findChild<QProgressBar *>()->value(), 100);

        w.showMessage("again", false);
        // A failure returns to the elements of the first state, with Down offered again and the
        // message replaced.
        w.downfinish(false);
        QCOMPARE(pattern(), QStringLiteral("10000011"));
        QCOMPARE(w.findChild<QLabel *>("m_versionText")->text(), QStringLiteral("download failed"));
    }

    void downloadSignalComesBeforeTheStateChanges()
    {
        CUpdateMessageWidget w;
        w.showMessage("x", false);
        // Starts as a state that is not expected, so a signal that never comes fails the
        // comparison.
        CUpdateMessageWidget::State seen = CUpdateMessageWidget::State::Downloaded;
        connect(&w, &CUpdateMessageWidget::signal_DownLoad, this, [&] { seen = w.state(); });
        QTest::mouseClick(w.findChild<QPushButton *>("m_pBtnDown"), Qt::LeftButton);
        QCOMPARE(seen, CUpdateMessageWidget::State::First);
        QCOMPARE(w.state(), CUpdateMessageWidget::State::Downloading);
    }

    void secondOkWhileTheFirstIsHandledEmitsNothing()
    {
        CUpdateMessageWidget w;
        w.showMessage("x", false);
        w.downfinish(true);
        auto *ok = w.findChild<QPushButton *>("m_pBtnYes");
        int yes = 0;
        connect(&w, &CUpdateMessageWidget::signal_Yes, this, [&] {
            ++yes;
            // Without a guard in the widget this nested click would emit again and recurse without
            // end.
            ok->click(); // a second click while the handler runs
        });
        ok->click();
        QCOMPARE(yes, 1);
        // The guard must be lifted once the handler returns, or this click would be lost and the
        // count stay at 1.
        ok->click();
        QCOMPARE(yes, 2);
    }

    void escapeLeavesTheWindowOpen()
    {
        CUpdateMessageWidget w;
        w.showMessage("x", false);
        // The test never calls show() itself, so showMessage has to open the window.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        w.closeWindow();
        QVERIFY(!w.isVisible());
    }
};

// The moc include is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstUpdatePrompt)
#include "tst_updateprompt.moc"
