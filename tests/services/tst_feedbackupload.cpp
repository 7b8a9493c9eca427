// The feedback dialog: its limits, and a report with pictures and logs packed, uploaded by the stand-in engine
// and found whole on the stand-in server.
#include "alertcatcher.h"
#include "updatefixture.h"
#include "zipentries.h"

#include "custom_controls/cwaitingbutton.h"
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "views/services/clogpackager.h"
#include "views/services/cuploadthread.h"
#include "views/maintenance/feedbackdlg.h"
#include "views/maintenance/feedbackimgbutton.h"
#include "support/scenariofixture.h"
#include "zvsdk/zvsdkfactory.h"

#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CZVSdkManager;
using zv_app::views::CLogPackager;
using zv_app::views::CUploadThread;
using zv_app::views::FeedBackDlg;

// One engine, one server and one configuration folder serve all tests. Packages add up in the
// server's upload folder, so tests compare with the list taken beforehand, and those that rewrite
// the feedback address put the plain HTTP one back as their last step. Alerts are closed by
// m_alerts, which also supplies their texts.
class TstFeedbackUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_fx.start(&why), qPrintable(why));
        QVERIFY(!qv_test::installScenario(m_dir.path(), "{\"clock\": \"realtime\", \"accounts\": []}").isEmpty());
        // The factory pair is set before the manager is made and cleared in cleanupTestCase after
        // it is released, so the manager never lives without its deleter.
        CZVSdkManager::setEngineFactory(&createZVEngine, &deleteZVEngine);
        CZVSdkManager::initInstance();
        QVERIFY(CZVSdkManager::instance());
        QCOMPARE(CZVSdkManager::instance()->initialize(m_dir.filePath("engine").toUtf8().constData(), "halcyrarc"), 0);
        m_cfg = CUserConfigUtils::getUserConfigPath();
        // The folder may not exist yet, and writeLog() depends on it: QFile creates files but not
        // the folders above them.
        QVERIFY(QDir().mkpath(m_cfg));
        // Four pictures are enough for the limit of six: 4 + 3 is refused, 4 + 2 just fits. Their
        // hues are 0, 60, 120 and 180, so pictures() can tell one thumbnail from another.
        for (int i = 0; i < 4; ++i) {
            QImage picture(64, 48, QImage::Format_RGB32);
            picture.fill(QColor::fromHsv(i * 60, 200, 200));
            m_pictures << m_dir.filePath(QStringLiteral("p%1.png").arg(i));
            QVERIFY(picture.save(m_pictures.last()));
        }
        // The suffix says picture and the content is plain text, so a check of the name alone
        // would let this file through.
        m_notAPicture = m_dir.filePath("notes.png");
        QFile notes(m_notAPicture);
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("plain text") > 0);
    }
    void cleanupTestCase()
    {
        // The chooser is static and outlives every dialog, so the last function a test installed
        // has to be taken out here.
        FeedBackDlg::setSaveFileChooserForTest({});
        CZVSdkManager::releaseInstance();
        CZVSdkManager::setEngineFactory(nullptr, nullptr);
    }
    // Qt Test calls this before each test function and each data row, so the counts of alerts
    // below cover one row alone.
    void init() { m_alerts.clear(); }

    void descriptionLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("cursor");
        const QString full(200, 'a');
        // The text is already full: nothing typed fits, and the cursor stays at 200.
        QTest::newRow("201st character") << full << 200 << "b" << full << 200;
        // 180 + 50 would be 230, so 20 of the pasted characters fit. They go in at position 10,
        // giving 10 + 20 + 170 = 200, and the cursor ends at 30. What is cut comes from the paste,
        // never from the text behind it.
        QTest::newRow("paste 50 into 180 at 10") << QString(180, 'a') << 10 << QString(50, 'x')
                                                 << QString(10, 'a') + QString(20, 'x') + QString(170, 'a') << 30;
        // A character outside the basic plane is two code units: it is kept or dropped whole.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // One unit is free at 199 and the emoji needs two. Keeping half would leave a lone
        // surrogate, so the whole character is dropped and the length stays 199.
        QTest::newRow("pair at the cut") << QString(199, 'a') << 199 << emoji << QString(199, 'a') << 199;
    }
    void descriptionLimit()
    {
        QFETCH(QString, before);
        QFETCH(int, at);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(int, cursor);
        FeedBackDlg dlg;
        dlg.textEdit()->setPlainText(before);
        QTextCursor c = dlg.textEdit()->textCursor();
        c.setPosition(at);
        // textCursor() returns a copy, so the new position has no effect on the editor until the
        // cursor is set back.
        dlg.textEdit()->setTextCursor(c);
        dlg.textEdit()->insertPlainText(typed);
        QCOMPARE(dlg.textEdit()->toPlainText(), after);
        QCOMPARE(dlg.textEdit()->textCursor().position(), cursor);
        // size() counts UTF-16 code units, so the counter shown to the user has to count the same
        // way.
        QCOMPARE(dlg.contentCounter()->text(), QStringLiteral("%1/200").arg(after.size()));
    }

    void submitNeedsAContact()
    {
        FeedBackDlg dlg;
        QVERIFY(!dlg.uploadButton()->isEnabled());
        // Spaces alone do not count as a contact, while spaces around a real character, as in the
        // next step, do no harm.
        dlg.contactsEdit()->setText("   ");
        QVERIFY(!dlg.uploadButton()->isEnabled());
        dlg.contactsEdit()->setText(" x ");
        QVERIFY(dlg.uploadButton()->isEnabled());
    }

    void pictures()
    {
        FeedBackDlg dlg;
        dlg.attachImageFiles(m_pictures);
        QCOMPARE(dlg.imageCount(), 4);
        dlg.attachImageFiles(m_pictures.mid(0, 3)); // 7 in all: refused whole
        QCOMPARE(dlg.imageCount(), 4);
        // The alert is recorded by a timer, possibly after attachImageFiles() has returned, so the
        // text is waited for.
        QTRY_COMPARE(m_alerts.texts().size(), 1);
        QVERIFY(m_alerts.texts().at(0).contains("cannot exceed 6"));
        dlg.attachImageFiles({m_notAPicture, ""}); // skipped without a message
        QCOMPARE(dlg.imageCount(), 4);
        dlg.attachImageFiles(m_pictures.mid(0, 2));
        QCOMPARE(dlg.imageCount(), 6);
        // The button for adding pictures disappears at six and, as the second dialog shows, is
        // there below that number.
        QVERIFY(dlg.imageButton()->isHidden());
        QCOMPARE(dlg.imageCounter()->text(), QStringLiteral("6/6"));

        FeedBackDlg three;
        three.attachImageFiles(m_pictures.mid(0, 3));
        // Keeps the second picture before the first is deleted. The later ones must move up: slot
        // 0 then shows this image, and slot 2, now empty, is hidden.
        const QImage second = three.thumbnail(1)->imageLabel()->pixmap(Qt::ReturnByValue).toImage();
        three.thumbnail(0)->deleteButton()->click();
        QCOMPARE(three.imageCount(), 2);
        QCOMPARE(three.imageCounter()->text(), QStringLiteral("2/6"));
        QCOMPARE(three.thumbnail(0)->imageLabel()->pixmap(Qt::ReturnByValue).toImage(), second);
        QVERIFY(three.thumbnail(2)->isHidden());
        QVERIFY(!three.imageButton()->isHidden());
    }

    // Submit packs logs and pictures; the engine uploads them; the server stores the package whole.
    void feedbackReachesTheServerWhole()
    {
        QVERIFY(writeLog());
        const QStringList before = storedPackages();
        // The dialog deletes itself after a successful upload. QPointer turns null at that moment,
        // which is how the test learns of the end; a plain pointer would dangle.
        QPointer<FeedBackDlg> dlg = new FeedBackDlg;
        dlg->show();
        dlg->textEdit()->setPlainText(QStringLiteral("The video froze after joining"));
        dlg->contactsEdit()->setText(QStringLiteral("ann@example.org"));
        dlg->attachImageFiles(m_pictures.mid(0, 2));
        QTest::mouseClick(dlg->uploadButton(), Qt::LeftButton);
        // Checked straight after the click, without waiting: the dialog has to lock its fields at
        // once, before packing can finish.
        QVERIFY(dlg->isWaiting());
        QVERIFY(!dlg->contactsEdit()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(dlg.isNull(), 30000); // closed after the success message
        QVERIFY(m_alerts.texts().join('\n').contains("Uploaded successfully"));

        const QStringList after = storedPackages();
        QCOMPARE(after.size(), before.size() + 1);
        // The list is sorted by name, so last() is the new package as long as the server's names
        // sort in the order of arrival.
        const QString stored = m_fx.server().uploadDir() + "/" + after.last();
        QFile metaFile(stored + ".json");
        QVERIFY(metaFile.open(QIODevice::ReadOnly));
        const QJsonObject meta = QJsonDocument::fromJson(metaFile.readAll()).object();
        QCOMPARE(meta.value("content").toString(), QStringLiteral("The video froze after joining"));
        QCOMPARE(meta.value("contacts").toString(), QStringLiteral("ann@example.org"));
        QCOMPARE(meta.value("version").toString(), QStringLiteral("2.0.0.53"));
        // JSON numbers are doubles, exact for whole numbers up to 2^53, so converting to qint64
        // loses nothing for a file of this size.
        QCOMPARE(QFileInfo(stored).size(), qint64(meta.value("bytes").toDouble()));
        const QMap<QString, QByteArray> entries = zipEntries(stored);
        // The pictures are attached as PNG files and packed as JPG, numbered from 0. Two were
        // attached, so IMG_2.jpg must be missing.
        QVERIFY2(entries.contains("IMG_0.jpg") && entries.contains("IMG_1.jpg") && !entries.contains("IMG_2.jpg"),
                 qPrintable(entries.keys().join(',')));
        // Both strings come from writeLog(): the ordinary line must arrive, while the password's
        // value must be gone from the packed copy.
        QVERIFY(entries.value("app.log").contains("joined 9001001"));
        QVERIFY(!entries.value("app.log").contains("SENTINEL"));
        // Decoding the entry shows that it holds a real JPEG image and is not just a file with
        // that name.
        QVERIFY(!QImage::fromData(entries.value("IMG_1.jpg"), "JPG").isNull());
        // Nothing stays behind on the client.
        QVERIFY(QDir(m_cfg).entryList({"appLog*.zip"}).isEmpty());
        QVERIFY(!QFileInfo::exists(m_cfg + "/temp"));
    }

    // A failed upload is reported and the package can be saved; a cancelled save is the user's choice and no
    // failure. Either way what the user typed stays in the window for another Submit.
    void failedUploadOffersToSave_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("saveText");
        QTest::newRow("no feedback server") << "" << true << "Save successfully";
        QTest::newRow("server refuses the upload") << "/no-such-upload" << true << "Save successfully";
        QTest::newRow("save cancelled") << "" << false << "";
    }
    void failedUploadOffersToSave()
    {
        QFETCH(QString, path);
        QFETCH(bool, choose);
        QFETCH(QString, saveText);
        QVERIFY(writeLog());
        // An empty path stands for a port where no server is expected to answer, so the connection
        // fails. Otherwise the running server is reached and refuses the path itself.
        rewriteFeedbackAddress(path.isEmpty()
                                   ? QStringLiteral("http://127.0.0.1:1/feedback")
                                   : QStringLiteral("http://127.0.0.1:%1%2").arg(m_fx.server().httpPort()).arg(path));
        // The row's name is part of the file name, so a package saved by an earlier row cannot
        // satisfy the check below.
        const QString saved = m_dir.filePath(QStringLiteral("saved-%1.zip").arg(QTest::currentDataTag()));
        // An empty string means that the user cancelled. A proposal without "/appLog" is also
        // answered that way, so a wrongly named proposal fails the rows that expect a save. The
        // captures are copies because the static chooser keeps the function after this test
        // returns.
        FeedBackDlg::setSaveFileChooserForTest([saved, choose](const QString &proposal) {
            return choose && proposal.contains("/appLog") ? saved : QString();
        });
        QPointer<FeedBackDlg> dlg = new FeedBackDlg;
        dlg->show();
        dlg->textEdit()->setPlainText(QStringLiteral("The video froze"));
        dlg->contactsEdit()->setText(QStringLiteral("ann"));
        QTest::mouseClick(dlg->uploadButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_alerts.texts().join('\n').contains("Upload failed"), 30000);
        QTRY_VERIFY(!dlg->isWaiting());
        QTRY_VERIFY(QDir(m_cfg).entryList({"appLog*.zip"}).isEmpty());
        QTest::qWait(100); // a message after the save would show by now
        const QStringList shown = m_alerts.texts();
        // The failure message is always there; a completed save adds the second one, and a
        // cancelled save adds none.
        QCOMPARE(shown.size(), saveText.isEmpty() ? 1 : 2);
        if (!saveText.isEmpty())
            QCOMPARE(shown.at(1), QStringLiteral("Note|") + saveText);
        // After a cancelled save there must be no package at this path, so app.log is expected
        // just when a file was chosen.
        QCOMPARE(zipEntries(saved).contains("app.log"), choose);
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(dlg->textEdit()->toPlainText(), QStringLiteral("The video froze"));
        QCOMPARE(dlg->contactsEdit()->text(), QStringLiteral("ann"));
        QVERIFY(dlg->textEdit()->isEnabled() && dlg->uploadButton()->isEnabled());
        // The dialog stays open after a failed upload, so here the test has to delete it.
        delete dlg;
        rewriteFeedbackAddress(QStringLiteral("http://127.0.0.1:%1/feedback").arg(m_fx.server().httpPort()));
    }

    // The save after a failed upload starts in a folder that exists: the screenshot folder (Downloads while none
    // is set), else the user's documents, else the home folder; never the program's working folder.
    void saveStartsInAnExistingFolder()
    {
        // The steps below delete both folders with all they contain, so a home folder outside the
        // test area must never get past this check.
        if (!QDir::homePath().contains(QLatin1String("/test-homes/")))
            QSKIP("changes the home folder's Downloads and Documents: run it through ctest, which gives it its own");
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // removeRecursively() also returns true for a folder that does not exist, so a fresh home
        // folder passes.
        QVERIFY(QDir(downloads).removeRecursively() && QDir(documents).removeRecursively());
        // The folders come back from the last choice to the first: with neither present the home
        // folder is used, then the documents, then Downloads wins over both.
        QCOMPARE(FeedBackDlg::saveStartFolder(), QDir::homePath());
        QVERIFY(QDir().mkpath(documents));
        QCOMPARE(FeedBackDlg::saveStartFolder(), documents);
        QVERIFY(QDir().mkpath(downloads));
        QCOMPARE(FeedBackDlg::saveStartFolder(), downloads);
    }

    // To an https feedback address the engine trusts the deployment's root CA (given to it with setRootCA, as
    // the login's engine set-up does) beside the system's store; without it the server's certificate fails.
    void httpsUploadTrustsTheConfiguredCA_data()
    {
        QTest::addColumn<bool>("configuredCA");
        QTest::newRow("no configured CA") << false;
        QTest::newRow("the deployment's CA") << true;
    }
    void httpsUploadTrustsTheConfiguredCA()
    {
        QFETCH(bool, configuredCA);
        QVERIFY(writeLog());
        const QStringList before = storedPackages();
        // The row without a CA names a file that does not exist, and setRootCA() is expected to
        // accept it all the same; the effect shows only when the upload fails.
        QVERIFY(CZVSdkManager::instance()->setRootCA(
            (configuredCA ? m_fx.caPath() : m_dir.filePath("no-such-rootca.pem")).toUtf8().constData()));
        rewriteFeedbackAddress(QStringLiteral("https://127.0.0.1:%1/feedback").arg(m_fx.server().httpsPort()));
        // The failing row leads to the offer to save. Answering it with a cancel keeps a real file
        // dialog from waiting for a user.
        FeedBackDlg::setSaveFileChooserForTest([](const QString &) { return QString(); });
        QPointer<FeedBackDlg> dlg = new FeedBackDlg;
        dlg->show();
        dlg->contactsEdit()->setText(QStringLiteral("ann"));
        QTest::mouseClick(dlg->uploadButton(), Qt::LeftButton);
        const QString expected = configuredCA ? "Uploaded successfully" : "Upload failed";
        QTRY_VERIFY_WITH_TIMEOUT(m_alerts.texts().join('\n').contains(expected), 30000);
        // The choice of branch matters: after a success dlg is null, and only the failing row may
        // look inside it.
        QTRY_VERIFY(configuredCA ? dlg.isNull() : !dlg->isWaiting());
        // Does nothing after a success, where the pointer is already null; after a failure it
        // removes the dialog that stayed open.
        delete dlg;
        QCOMPARE(storedPackages().size(), before.size() + (configuredCA ? 1 : 0));
        rewriteFeedbackAddress(QStringLiteral("http://127.0.0.1:%1/feedback").arg(m_fx.server().httpPort()));
    }

    // Closing the dialog while it packs is safe, and the next upload may start afterwards.
    void closingWhilePackingIsSafe()
    {
        QVERIFY(writeLog());
        QPointer<FeedBackDlg> dlg = new FeedBackDlg;
        dlg->show();
        dlg->contactsEdit()->setText(QStringLiteral("ann"));
        // All four pictures give the packer more to do, so that it is likely still busy when the
        // dialog is cancelled.
        dlg->attachImageFiles(m_pictures);
        QTest::mouseClick(dlg->uploadButton(), Qt::LeftButton);
        dlg->cancelButton()->click();
        QTRY_VERIFY(dlg.isNull());
        // Packing (and an upload it handed on) goes on after the dialog is gone, holding the upload slot until
        // it ends and its package is removed; on a loaded machine packing took 30 s.
        int owner = 0;
        QDeadlineTimer deadline(120000);
        // tryBeginUpload() gives 0 while the slot is taken, else the number of its new owner.
        // qWait() keeps events running between tries, so work that depends on this thread's event
        // loop can finish.
        while ((owner = CLogPackager::tryBeginUpload()) == 0 && !deadline.hasExpired())
            QTest::qWait(20);
        QVERIFY(owner != 0);
        // The slot was taken only to see that it was free. Kept, it would block the uploads of the
        // tests that follow.
        CLogPackager::endUpload(owner);
        QVERIFY(QDir(m_cfg).entryList({"appLog*.zip"}).isEmpty());
    }

    // The server asks for the logs: they are packed and uploaded without the user, with the texts composed
    // from the call and login state; a second request while the first runs is dropped.
    void requestedLogUpload()
    {
        QVERIFY(writeLog());
        const QStringList before = storedPackages();
        CUploadThread *upload = CUploadThread::instance();
        upload->Tstart();
        // Must come before the second Tstart(), whose message it expects. Qt Test fails the test
        // if the message never appears, so this line also proves that the second request was
        // turned away.
        QTest::ignoreMessage(QtDebugMsg, "is running");
        upload->Tstart();
        QTRY_COMPARE_WITH_TIMEOUT(storedPackages().size(), before.size() + 1, 30000);
        // The server stores the package first and its description next: wait for the whole description.
        const QString metaPath = m_fx.server().uploadDir() + "/" + storedPackages().last() + ".json";
        QJsonObject meta;
        // A description that is missing or half written parses to an empty object without "kind",
        // so the caller tries again. Each try replaces meta, and the checks below see the complete
        // one.
        const auto readMeta = [&]() {
            QFile metaFile(metaPath);
            meta = metaFile.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(metaFile.readAll()).object()
                                                      : QJsonObject();
            return meta.contains(QStringLiteral("kind"));
        };
        QTRY_VERIFY_WITH_TIMEOUT(readMeta(), 10000);
        QCOMPARE(meta.value("content").toString(), QStringLiteral("<upload_log><from=>"));
        QCOMPARE(meta.value("contacts").toString(), QString());
        QTRY_VERIFY(QDir(m_cfg).entryList({"appLog*.zip"}).isEmpty());
        QTRY_VERIFY(!QFileInfo::exists(m_cfg + "/temp"));
        // Called after the package and the temp folder are gone, the visible signs that the upload
        // has finished its work.
        CUploadThread::releaseInstance();
    }

private:
    // Truncating gives each caller the same two lines whatever was logged before. The second line
    // holds the password that feedbackReachesTheServerWhole looks for in the package. Returns
    // false if the file cannot be opened or written.
    bool writeLog()
    {
        QFile log(m_cfg + "/app.log");
        return log.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               log.write("joined 9001001\nlogin password=SENTINEL-1\n") > 0;
    }
    // The pattern must end in .zip: the descriptions beside the packages end in .zip.json and
    // would otherwise double the count.
    QStringList storedPackages()
    {
        return QDir(m_fx.server().uploadDir()).entryList({"feedback-*.zip"}, QDir::Files, QDir::Name);
    }
    void rewriteFeedbackAddress(const QString &address)
    {
        QFile config(m_fx.appFolder() + "/app-config.ini");
        QVERIFY(config.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(config.readAll());
        config.close();
        // The pattern stops at the end of the line, so the other settings stay as they are. A file
        // without this key is written back unchanged.
        text.replace(QRegularExpression("FeedbackAddress=[^\n]*"), "FeedbackAddress=" + address);
        // Opened anew with Truncate, so a shorter address leaves no remains of the old text at the
        // end of the file.
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(text.toUtf8());
        config.close();
        // The configuration object is made anew from the rewritten file, since an instance that
        // has already read it could go on using the old address.
        zv_app::helpers::CAppConfigUtils::releaseInstance();
        zv_app::helpers::CAppConfigUtils::initInstance(m_fx.appFolder());
    }

    UpdateFixture m_fx;
    QTemporaryDir m_dir;
    QString m_cfg;
    QStringList m_pictures;
    QString m_notAPicture;
    // QTEST_MAIN creates the application before the test object, so the timer started in this
    // member's constructor already has an event loop to run in later.
    AlertCatcher m_alerts;
};

QTEST_MAIN(TstFeedbackUpload)
#include "tst_feedbackupload.moc"
