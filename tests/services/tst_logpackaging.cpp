// What goes into a log package and what never does, and the texts of a server-requested upload.
#include "zipentries.h"

#include "views/services/clogpackager.h"
#include "views/services/cuploadthread.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using zv_app::views::CLogPackager;
using zv_app::views::CUploadThread;

namespace {

// One marker stands for each planted secret, so a single search through every unpacked entry shows
// whether any of them got into a package.
const QByteArray kSecret = "SENTINEL-7f3a";

// Creates missing parent folders first, so a test can name a nested path directly. An existing
// file is replaced. The result is true only if the file opened and took every byte, which is why
// callers wrap it in QVERIFY.
bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The permission bits of a folder (not followed if a link), -1 for anything else.
int folderMode(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -1;
    // The mask keeps the setuid, setgid and sticky bits along with the rwx bits, so a comparison
    // with 0700 also fails if one of those is set.
    return int(st.st_mode & 07777);
}

} // namespace

// Each slot is a test function of its own, and one with a _data partner runs once per row of that
// table. The naming, redaction and text rules are checked on plain values through static
// functions. The packaging and staging tests work on real files in a temporary configuration
// folder that disappears with the test.
class TstLogPackaging : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a path below the configuration folder and the name its staged copy gets. An
    // empty name means that the file is left out.
    void stagingRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("staged");
        QTest::newRow("client log") << "app.log"
                                    << "app.log";
        QTest::newRow("rolled-over log") << "app.log.1"
                                         << "app.log.1";
        QTest::newRow("name test ignores case") << "APP.LOG"
                                                << "APP.LOG";
        // The staged name is flat: the "logs/" part is dropped and only the file name remains.
        QTest::newRow("conflict log") << "logs/app-conflict.log"
                                      << "app-conflict.log";
        QTest::newRow("configuration") << "Zelvio/Config/config.ini"
                                       << "config.ini";
        QTest::newRow("engine log") << "zvsdk.log"
                                    << "zvsdk.log";
        QTest::newRow("engine trace is no log") << "zvsdk_trace.txt"
                                                << "";
        // Unlike APP.LOG above, which is recognised by its whole name, this file depends on its
        // extension, and ".LOG" does not count as ".log".
        QTest::newRow("extension test keeps case") << "kxsdk.LOG"
                                                   << "";
        QTest::newRow("worker log") << "ocv1.log"
                                    << "ocv1.log";
        QTest::newRow("relay log") << "privoxy.log"
                                   << "privoxy.log";
        QTest::newRow("relay configuration holds the proxy password") << "privoxy-config.txt"
                                                                      << "";
        // The lower-case crash.dmp does get packed, as packageHoldsNoSecret shows, so this row
        // pins down that the match depends on case.
        QTest::newRow("upper-case dump matches nothing") << "crash.DMP"
                                                         << "";
        // The file name alone would be accepted, as the first row shows. It is the folder that
        // rules the file out.
        QTest::newRow("web profile") << "WebView2/Default/app.log"
                                     << "";
        QTest::newRow("engine web profile") << "kxData/EBWebView/app.log"
                                            << "";
        // The staging folder lies inside the configuration folder that is being searched, so
        // without this rule earlier copies would be picked up again as if they were logs.
        QTest::newRow("staging folder") << "temp/app.log"
                                        << "";
        QTest::newRow("anything else") << "p2phead.jpg"
                                       << "";
    }
    void stagingRules()
    {
        QFETCH(QString, file);
        QFETCH(QString, staged);
        // No file is created here, so the answer has to come from the two path strings alone.
        QCOMPARE(CLogPackager::stagedName(QStringLiteral("/cfg"), QStringLiteral("/cfg/") + file), staged);
    }

    // The comparison is byte for byte: only the value may turn into ***, while key, spacing, line
    // ending and the text behind the value have to survive.
    void secretValuesAreReplaced_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ini password") << QByteArray("Password=hunter2\n") << QByteArray("Password=***\n");
        QTest::newRow("stored login") << QByteArray("EnterprisePassword=abc==\n")
                                      << QByteArray("EnterprisePassword=***\n");
        // In a link the value ends at the "&", so the lang parameter after it stays readable.
        QTest::newRow("link token") << QByteArray("open https://h/p?token=abc&lang=en")
                                    << QByteArray("open https://h/p?token=***&lang=en");
        // In JSON the quotes around the value stay and the next member is untouched, so the line
        // remains well-formed.
        QTest::newRow("json token") << QByteArray("{\"access_token\": \"abc\", \"n\": 1}")
                                    << QByteArray("{\"access_token\": \"***\", \"n\": 1}");
        // Only the part between the colon and the "@" is replaced. The user name bob and the
        // relay's address stay.
        QTest::newRow("relay credentials") << QByteArray("forward-socks5 / bob:pw1@10.0.0.1:1080 .")
                                           << QByteArray("forward-socks5 / bob:***@10.0.0.1:1080 .");
        QTest::newRow("plain line") << QByteArray("joined 9001001 as Ann") << QByteArray("joined 9001001 as Ann");
        // The deployment's keys in app-config.ini, which the program also writes to app.log: a key may hold any
        // character, and none of it may stay.
        QTest::newRow("password storage key")
            << QByteArray("PasswordStorageKey=Qv-Rm8pw\n") << QByteArray("PasswordStorageKey=***\n");
        // The value contains a space, a semicolon, a comma, an ampersand and a quote. A rule that
        // stopped at any of them would leave the tail of the key in the log, so everything up to
        // the line ending goes, and "\r\n" is kept.
        QTest::newRow("account login key")
            << QByteArray("AccountLoginKey = a b;c,d&e\"f\r\n") << QByteArray("AccountLoginKey = ***\r\n");
        // Without a line ending the value runs to the end of the input.
        QTest::newRow("token login key") << QByteArray("TokenLoginKey=qv demo;tokenkey")
                                         << QByteArray("TokenLoginKey=***");
        // Here the quotes count as part of the value and vanish with it, unlike in the JSON row.
        // The leading spaces stay.
        QTest::newRow("token login iv") << QByteArray("  TokenLoginIV=\"qv-demo-token-iv\"\n")
                                        << QByteArray("  TokenLoginIV=***\n");
        QTest::newRow("other settings stay")
            << QByteArray("SoftwareUpdateFlag=quorvane\n") << QByteArray("SoftwareUpdateFlag=quorvane\n");
    }
    void secretValuesAreReplaced()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, expected);
        QCOMPARE(CLogPackager::redact(line), expected);
    }

    // A package made from a folder full of planted secrets holds the wanted files and none of the secrets.
    void packageHoldsNoSecret()
    {
        QTemporaryDir dir;
        const QString cfg = dir.path();
        // The same log holds the marker in two notations, "token=" and "password: ", and both have
        // to be recognised.
        QVERIFY(write(cfg + "/app.log", "started\nlogin token=" + kSecret + "\npassword: " + kSecret + "\n"));
        QVERIFY(write(cfg + "/Zelvio/Config/config.ini", "[Config]\nlanguage=EN_US\nEnterprisePassword=" + kSecret +
                                                             "\n[NetworkProxy]\nHostName=p\nPassword=" + kSecret +
                                                             "\n"));
        QVERIFY(write(cfg + "/privoxy-config.txt", "forward-socks5 / u:" + kSecret + "@p:1 .\n"));
        QVERIFY(write(cfg + "/logs/kxsdk.log", "{\"method\":\"login\",\"access_token\":\"" + kSecret + "\"}\n"));
        // No key marks this value as a secret, so redaction could not find it. Only leaving the
        // file out keeps it from the package.
        QVERIFY(write(cfg + "/WebView2/Default/app.log", kSecret));
        QVERIFY(write(cfg + "/crash.dmp", "MDMP"));
        // A leftover of an earlier staging run. If it were not cleared away, old.log would turn up
        // in the list of names below.
        QVERIFY(write(cfg + "/temp/leftover/old.log", "old"));
        QVERIFY(write(cfg + "/appLog01-01-00-00-00.zip", "old package"));

        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const CLogPackager::Result packed = CLogPackager(cfg).pack({picture, picture});
        QVERIFY(packed.ok);
        // The leading slash belongs to zipFileName, which is why the full path is the
        // configuration folder and this name joined without a separator.
        QVERIFY(QRegularExpression("^/appLog\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.zip$")
                    .match(packed.zipFileName)
                    .hasMatch());
        QCOMPARE(packed.zipPath, cfg + packed.zipFileName);
        QVERIFY(!QFile::exists(cfg + "/appLog01-01-00-00-00.zip")); // housekeeping

        const QMap<QString, QByteArray> entries = zipEntries(packed.zipPath);
        QStringList names = entries.keys();
        // The packed dump carries a time in its name and cannot stand in the fixed list below, so
        // it is found by pattern and then removed from the names. If nothing matches, value(0)
        // gives an empty string and the next check prints the names that were found.
        const QString dump =
            names.filter(QRegularExpression("^crash\\.dmp\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d\\.dmp$")).value(0);
        QVERIFY2(!dump.isEmpty(), qPrintable(names.join(',')));
        names.removeOne(dump);
        // The map returns its keys sorted, capitals before small letters, so the IMG_ entries come
        // first. Comparing the whole list also catches surplus entries such as privoxy-config.txt
        // or old.log.
        QCOMPARE(names, (QStringList{"IMG_0.jpg", "IMG_1.jpg", "app.log", "config.ini", "kxsdk.log"}));
        for (auto it = entries.begin(); it != entries.end(); ++it)
            QVERIFY2(!it.value().contains(kSecret), qPrintable(it.key()));
        // Redaction must not cost the useful content: the proxy's host name and the first log line
        // are still there.
        QVERIFY(entries.value("config.ini").contains("HostName=p"));
        QVERIFY(entries.value("app.log").startsWith("started\n"));
        QVERIFY(!QImage::fromData(entries.value("IMG_1.jpg"), "JPG").isNull());

        // The package and its staging folder outlive pack(), and the result carries both paths so
        // that the caller can remove them once done.
        CLogPackager::removeTempFiles(packed.zipPath, packed.tempDirPath);
        QVERIFY(!QFile::exists(packed.zipPath));
        QVERIFY(!QFileInfo::exists(packed.tempDirPath));
    }

    // The staged copies of the logs lie in a folder of the user's alone; what stands in its place and is not one
    // is neither emptied nor written to.
    void stagingFolderIsPrivate_data()
    {
        QTest::addColumn<QString>("kind"); // what stands at <configFolder>/temp
        QTest::addColumn<bool>("taken");
        QTest::newRow("nothing yet") << "missing" << true;
        QTest::newRow("the user's own folder open to all") << "open" << true;
        QTest::newRow("a link to another folder") << "link" << false;
        // Giving a folder to another account takes root rights, so this row exists only when the
        // tests run as root.
        if (::geteuid() == 0)
            QTest::newRow("another account's folder") << "foreign" << false;
    }
    void stagingFolderIsPrivate()
    {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString cfg = dir.path();
        const QString temp = cfg + "/temp";
        const QString elsewhere = cfg + "/elsewhere";
        QVERIFY(write(cfg + "/app.log", "started\n"));
        // keep.txt shows whether a folder that is not to be used was emptied, and a new app.log
        // beside it would show that it was written to.
        QVERIFY(write(elsewhere + "/keep.txt", "kept"));
        const QByteArray nativeTemp = QFile::encodeName(temp);
        // The kind "missing" matches no branch, so nothing stands at the path. The open folder
        // gets its mode through chmod, because the umask would trim the mode of a newly made one.
        if (kind == QLatin1String("open"))
            QVERIFY(QDir().mkdir(temp) && ::chmod(nativeTemp.constData(), 0777) == 0);
        else if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(elsewhere, temp));
        else if (kind == QLatin1String("foreign"))
            QVERIFY(write(temp + "/keep.txt", "kept") && ::chown(nativeTemp.constData(), 65534, 65534) == 0);

        // Whatever the umask, nobody else gets rights to the staged copies.
        const mode_t savedMask = ::umask(0);
        // With a umask of 0 nothing trims the mode of a new folder, so the 0700 checked below has
        // to come from the packager itself. The mask is restored before the first check, since a
        // failing check leaves the function at once.
        CLogPackager(cfg).backupNeededLogFiles({});
        ::umask(savedMask);

        // For the link this path leads into the other folder, so a copy written through the link
        // would be found here too.
        QCOMPARE(QFileInfo::exists(temp + "/app.log"), taken);
        if (taken)
            QCOMPARE(folderMode(temp), 0700);
        QVERIFY(!QFileInfo::exists(elsewhere + "/app.log"));
        QVERIFY(QFileInfo::exists(elsewhere + "/keep.txt"));
        if (kind == QLatin1String("foreign"))
            QVERIFY(QFileInfo::exists(temp + "/keep.txt"));
    }

    void oneUploadAtATime()
    {
        // A non-zero number identifies the holder of the upload slot and 0 means that it is taken.
        // The next holder gets a different number, so a late caller with the old one is no longer
        // recognised as owner.
        const int first = CLogPackager::tryBeginUpload();
        QVERIFY(first != 0);
        QCOMPARE(CLogPackager::tryBeginUpload(), 0);
        QVERIFY(CLogPackager::isUploadOwner(first));
        CLogPackager::endUpload(first);
        const int second = CLogPackager::tryBeginUpload();
        QVERIFY(second != 0 && second != first);
        QVERIFY(!CLogPackager::isUploadOwner(first));
        // The slot is reached through static functions and not tied to an object, so it is given
        // back here and not left taken.
        CLogPackager::endUpload(second);
    }

    void requestedUploadTexts_data()
    {
        QTest::addColumn<bool>("inConference");
        QTest::addColumn<QString>("requester");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("contact");
        QTest::newRow("in a meeting") << true << "support01" << true << ""
                                      << "<upload_log><123><from=support01>"
                                      << "Me";
        QTest::newRow("signed in, no e-mail") << false << "support01" << true << ""
                                              << "<upload_log><from=support01>"
                                              << "user01";
        // The e-mail address is joined on with "#" only if there is one and the user is signed in;
        // the rows around this one each lack one of the two. An empty requester still leaves the
        // "from" tag in place.
        QTest::newRow("signed in with e-mail") << false << "" << true << "u@example.org"
                                               << "<upload_log><from=>"
                                               << "user01#u@example.org";
        QTest::newRow("e-mail but not signed in") << false << "" << false << "u@example.org"
                                                  << "<upload_log><from=>"
                                                  << "user01";
    }
    void requestedUploadTexts()
    {
        QFETCH(bool, inConference);
        QFETCH(QString, requester);
        QFETCH(bool, loggedIn);
        QFETCH(QString, email);
        QFETCH(QString, description);
        QFETCH(QString, contact);
        QCOMPARE(CUploadThread::composeDescription(inConference, "123", requester), description);
        QCOMPARE(CUploadThread::composeContact(inConference, "Me", "user01", loggedIn, email), contact);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code is included
// after it, where the full definition is known.
QTEST_MAIN(TstLogPackaging)
#include "tst_logpackaging.moc"
