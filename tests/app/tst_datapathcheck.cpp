#include "helpers/cdatapathcheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using zv_app::helpers::CDataPathCheck;

class TstDataPathCheck : public QObject
{
    Q_OBJECT
private slots:
    void check();
};

void TstDataPathCheck::check()
{
    QTemporaryDir dir;
    const QString base = QFileInfo(dir.path()).canonicalFilePath();
    QVERIFY(QDir().mkpath(base + "/data/sub"));
    QFile file(base + "/afile");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QFile::link(base + "/data", base + "/link"));

    QString reason;
    QCOMPARE(CDataPathCheck::safeDataPath(base + "/data", &reason), base + "/data");
    QVERIFY(reason.isEmpty());
    // Dots and links are resolved; Windows separators are accepted.
    QCOMPARE(CDataPathCheck::safeDataPath(base + "/data/sub/.."), base + "/data");
    QCOMPARE(CDataPathCheck::safeDataPath(base + "/link"), base + "/data");
    QCOMPARE(CDataPathCheck::safeDataPath(QString(base + "/data/sub").replace('/', '\\').replace(0, 1, "/")),
             base + "/data/sub");

    QVERIFY(CDataPathCheck::safeDataPath(base + "/missing", &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("not an existing folder"));
    QVERIFY(CDataPathCheck::safeDataPath(base + "/afile", &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("not an existing folder"));
    QVERIFY(CDataPathCheck::safeDataPath("relative/dir", &reason).isEmpty());
    QCOMPARE(reason, QStringLiteral("not an absolute path"));
    QVERIFY(CDataPathCheck::safeDataPath("", &reason).isEmpty());
    if (::geteuid() != 0) {
        QVERIFY(CDataPathCheck::safeDataPath("/usr", &reason).isEmpty());
        QCOMPARE(reason, QStringLiteral("not owned by the current user"));
    }
}

QTEST_GUILESS_MAIN(TstDataPathCheck)
#include "tst_datapathcheck.moc"
