#include "support/logcapture.h"

#include <QtTest>

// The log-capture helper is what secret-leak tests stand on: it must see lines from every thread,
// and nest without losing the outer capture.
class TstLogCapture : public QObject
{
    Q_OBJECT
private slots:
    void capturesLinesFromOtherThreads()
    {
        qv_test::LogCapture capture;
        QThread *t = QThread::create([] { qInfo() << "from worker" << 7; });
        t->start();
        QVERIFY(t->wait(5000));
        delete t;
        QVERIFY(capture.contains(QStringLiteral("from worker 7")));
        QCOMPARE(capture.count(QStringLiteral("from worker")), 1);
    }

    void nestedCapturesBothSeeLines()
    {
        qv_test::LogCapture outer;
        {
            qv_test::LogCapture inner;
            qWarning("inner line");
            QVERIFY(inner.contains(QStringLiteral("inner line")));
        }
        QVERIFY(outer.contains(QStringLiteral("inner line")));
        qWarning("outer line");
        QCOMPARE(outer.count(QStringLiteral("line")), 2);
    }
};

QTEST_GUILESS_MAIN(TstLogCapture)
#include "tst_logcapture.moc"
