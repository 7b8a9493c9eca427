// The start-up probe of the WebView2 layer: the user data folder it creates its environment in is private, its
// name cannot be taken first by someone else, and it is gone once the probe has answered.
#include "helpers/coperatingsystem.h"
#include "support/logcapture.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using zv_app::helpers::COperatingSystem;

class TstWebView2Probe : public QObject
{
    Q_OBJECT
private slots:
    void probeFolderIsPrivateAndGoes();

private:
    QStringList probeFolders(const QString &tmp) const
    {
        return QDir(tmp).entryList({QStringLiteral("zv_webview2_probe_*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

void TstWebView2Probe::probeFolderIsPrivateAndGoes()
{
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QByteArray savedTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    // Another account made the folder of the name this process would once have used, open to everybody.
    const QString planted =
        tmp.filePath(QStringLiteral("zv_webview2_probe_%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(QDir().mkdir(planted));
    QCOMPARE(::chmod(QFile::encodeName(planted).constData(), 0777), 0);
    if (::geteuid() == 0)
        QCOMPARE(::chown(QFile::encodeName(planted).constData(), 65534, 65534), 0);

    qv_test::LogCapture log;
    COperatingSystem::instance()->probeWebView2Environment();
    qputenv("TMPDIR", savedTmp);

    // Under way: one folder of its own beside the planted one, for this user alone.
    QStringList own = probeFolders(tmp.path());
    own.removeAll(QFileInfo(planted).fileName());
    QCOMPARE(own.size(), 1);
    struct stat st;
    QCOMPARE(::lstat(QFile::encodeName(tmp.filePath(own.first())).constData(), &st), 0);
    QVERIFY(S_ISDIR(st.st_mode));
    QCOMPARE(st.st_uid, ::geteuid());
    QCOMPARE(int(st.st_mode & 07777), 0700);

    // Answered: the folder is gone; the planted one was never used.
    QVERIFY(log.waitFor(QStringLiteral("probe webview2 environment succeeded"), 30000));
    QTRY_VERIFY(!QFileInfo::exists(tmp.filePath(own.first())));
    QCOMPARE(probeFolders(tmp.path()), QStringList{QFileInfo(planted).fileName()});
    QVERIFY(QDir(planted).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

int main(int argc, char *argv[])
{
    // The WebView2 layer runs on Qt WebEngine, which shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TstWebView2Probe test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webview2probe.moc"
