// The update check, the controller's announcements and the blocking gate before a meeting, the download and
// the installer hand-off, all against the stand-in server.
#include "alertcatcher.h"
#include "updatefixture.h"

#include "helpers/coperatingsystem.h"
#include "platform/ctlstrust.h"
#include "views/services/cdownloadmanager.h"
#include "views/maintenance/cdownloadthread.h"
#include "views/services/cupdategetjson.h"
#include "views/services/cupdatelauncher.h"
#include "views/maintenance/cupdatemessagewidget.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app::views;
using zv_app::helpers::COperatingSystem;

namespace {

// One record for each call that reaches the replacement launcher. The bytes are read during the
// call, so they show the package as it was at the hand-off, whatever happens to the file later.
struct Launch
{
    QString program;
    QStringList arguments;
    QByteArray packageBytes; // what the installer would have been given
};

// Finds a button by its object name, and gives null if there is no prompt or no such button. The
// tests click the result directly, so the prompt has to be up before they ask.
QPushButton *button(CUpdateMessageWidget *w, const char *name)
{
    return w ? w->findChild<QPushButton *>(name) : nullptr;
}

} // namespace

// The server and the fake installer are set up once, while configuration, records and controller
// start afresh for each test row. A test first chooses the server's answer, then lets the
// controller check, and then works the prompt through its buttons. The controller is a shared
// instance, so it is released after each row to keep one row's result out of the next.
class TstUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString why;
        QVERIFY2(m_fx.start(&why), qPrintable(why));
        // Fixes the system kind, so the choice of installer does not depend on the machine that
        // runs the tests.
        COperatingSystem::setOSTypeOverride(COperatingSystem::Unknown);
        // The system's installer, as the controller finds it on PATH (the launcher below records the call).
        QVERIFY(m_installers.isValid());
        QFile gdebi(m_installers.filePath("gdebi-gtk"));
        QVERIFY(gdebi.open(QIODevice::WriteOnly) && gdebi.write("#!/bin/sh\n") > 0);
        gdebi.close();
        // The lookup on PATH accepts only executable files, so the stub needs the execute
        // permission although it is never run.
        QVERIFY(gdebi.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The stub's folder goes in front, so it is found even on a machine with a real gdebi-gtk
        // or another installer of its own.
        qputenv("PATH", QFile::encodeName(m_installers.path()) + ':' + qgetenv("PATH"));
        // Stands in for starting a process: it records the call and reports success, so no
        // installer is ever started.
        CUpdateLauncher::setLauncherForTest([this](const QString &program, const QStringList &arguments) {
            // value(0) gives an empty name if there are no arguments. The read then yields no
            // bytes, and the checks on packageBytes fail instead of the test crashing.
            QFile package(arguments.value(0));
            package.open(QIODevice::ReadOnly);
            m_launches.append(Launch{program, arguments, package.readAll()});
            return true;
        });
    }
    void cleanupTestCase()
    {
        CDownloadThread::releaseInstance();
        // The replacement captures this test object, so it is dropped before the object goes away.
        CUpdateLauncher::setLauncherForTest({});
    }
    void init()
    {
        m_launches.clear();
        m_alerts.clear();
        // Tests that set a timeout of their own do not put it back, so it is reset here before
        // each row.
        CUpdateGetJson::setTimeoutMsForTest(0);
        QVERIFY(m_fx.writeConfig(false));
    }
    // Runs after a failed row as well, so a check or prompt left behind by one does not reach the
    // next.
    void cleanup() { CDownloadThread::releaseInstance(); }

    // Each row is compared with the fixed version 2.0.0.53.
    void versionComparison_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("newer");
        QTest::newRow("same") << "2.0.0.53" << false;
        QTest::newRow("last part up") << "2.0.0.54" << true;
        // The third part decides, 1 against 0, although the version has fewer parts.
        QTest::newRow("shorter but higher") << "2.0.1" << true;
        // The first four parts are equal, and having a fifth makes the version newer even though
        // that part is 0.
        QTest::newRow("one more part") << "2.0.0.53.0" << true;
        QTest::newRow("shorter, equal parts") << "2.0.0" << false;
        // Parts are compared as numbers, so 053 equals 53.
        QTest::newRow("leading zero") << "2.0.0.053" << false;
        QTest::newRow("older") << "1.9.9.99" << false;
        QTest::newRow("no digits") << "abc" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("major up") << "10.0" << true;
    }
    void versionComparison()
    {
        QFETCH(QString, server);
        QFETCH(bool, newer);
        QCOMPARE(CDownloadThread::isNewerVersion(server, QStringLiteral("2.0.0.53")), newer);
    }

    void addressFromTheConfiguration()
    {
        const QString base =
            QStringLiteral("http://127.0.0.1:%1/update/quorvane/com.quorvane.client/").arg(m_fx.server().httpPort());
        QCOMPARE(CDownloadThread::updateUrl(), base + "quorvane.quorvane-linux");
        // With both values empty the last path segment shrinks from "quorvane.quorvane-linux" to
        // "quorvane-linux": the prefix goes together with its dot.
        QVERIFY(m_fx.writeConfig(false, QString(), QString()));
        QCOMPARE(CDownloadThread::updateUrl(), base + "quorvane-linux");
    }

    // One request per server answer: what the check keeps and whether it counts as an answer.
    void checkAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("version");
        QTest::newRow("no update") << "none" << true << "2.0.0.53";
        QTest::newRow("newer") << "newer" << true << "2.0.0.54";
        QTest::newRow("mandatory") << "mandatory" << true << "2.1.0.0";
        QTest::newRow("302 followed") << "redirect" << true << "2.0.0.54";
        QTest::newRow("404 is no answer") << "missing" << false << "";
        QTest::newRow("stalled answer times out") << "stall" << false << "";
        // The request only reports what the answer claims, here 9.9.9.9. Turning such a claim down
        // is the controller's part, which announcements covers with the same answer.
        QTest::newRow("older package, unsigned claim") << "older" << true << "9.9.9.9";
    }
    void checkAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, version);
        QVERIFY(m_fx.setAnswer(answer));
        // Keeps the stalled row short: it has to end by timeout, and half a second is enough for
        // that.
        CUpdateGetJson::setTimeoutMsForTest(500);
        CUpdateGetJson request;
        QCOMPARE(request.sendRequest(CDownloadThread::updateUrl()), ok);
        QCOMPARE(request.getVersion(), version);
        if (ok && version != QLatin1String("2.0.0.53"))
            QVERIFY(request.getSignatureUrl().endsWith(".deb.sig"));
    }

    void certificatesAreChecked()
    {
        QVERIFY(m_fx.setAnswer("newer"));
        QVERIFY(m_fx.writeConfig(true));
        // The same server and answer are asked twice and only the root certificate differs, so the
        // first refusal can only come from the missing trust. A new request object is used each
        // time, so the second does not build on the first.
        zv_app::platform::CTlsTrust::setRootCAPathForTest(m_fx.appFolder() + "/no-such-ca.pem");
        CUpdateGetJson untrusted;
        QVERIFY(!untrusted.sendRequest(CDownloadThread::updateUrl())); // the test CA is not trusted yet
        zv_app::platform::CTlsTrust::setRootCAPathForTest(m_fx.caPath());
        CUpdateGetJson trusted;
        QVERIFY(trusted.sendRequest(CDownloadThread::updateUrl()));
        QCOMPARE(trusted.getVersion(), QStringLiteral("2.0.0.54"));
    }

    void announcements_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("toUpdate");
        QTest::newRow("no update") << "none" << false;
        QTest::newRow("server unreachable") << "missing" << false;
        QTest::newRow("newer") << "newer" << true;
        // The answer claims 9.9.9.9 and offers a genuine, validly signed 2.0.0.50 with its real statement.
        QTest::newRow("validly signed older package") << "older" << false;
    }
    void announcements()
    {
        QFETCH(QString, answer);
        QFETCH(bool, toUpdate);
        QVERIFY(m_fx.setAnswer(answer));
        CDownloadThread *ctl = CDownloadThread::instance();
        // The spy is connected before the start, so the signal cannot be missed however fast the
        // check ends.
        QSignalSpy announced(ctl, &CDownloadThread::signal_updateMessage);
        ctl->Tstart(CDownloadThread::CheckAndAnnounce);
        // The signal also comes when there is no update or no answer. Its first argument tells the
        // cases apart.
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toBool(), toUpdate);
        // The prompt may come up a little after the signal, so this waits for it instead of
        // looking once.
        QTRY_COMPARE(ctl->messageWidget() != nullptr, toUpdate);
        if (toUpdate)
            QVERIFY(ctl->messageWidget()->isVisible());
    }

    void failedCheckKeepsTheLastAnswerButAnnouncesNothing()
    {
        QVERIFY(m_fx.setAnswer("newer"));
        CDownloadThread *ctl = checked(true);
        QVERIFY(ctl);
        QCOMPARE(ctl->version(), QStringLiteral("2.0.0.54"));
        // The same controller now checks a second time. It keeps the version it learned before,
        // but no longer counts that as a needed update and shows no prompt.
        QVERIFY(m_fx.setAnswer("missing"));
        QSignalSpy announced(ctl, &CDownloadThread::signal_updateMessage);
        ctl->Tstart(CDownloadThread::CheckAndAnnounce);
        QTRY_COMPARE(announced.count(), 1);
        QCOMPARE(announced.at(0).at(0).toBool(), false);
        QCOMPARE(ctl->version(), QStringLiteral("2.0.0.54"));
        QVERIFY(!ctl->needUpdate());
        QVERIFY(!ctl->messageWidget());
    }

    void silentCheckIsSkippedWhileARunIsActive()
    {
        QVERIFY(m_fx.setAnswer("stall"));
        // Long enough for the first run to be still waiting when the second start comes. The test
        // does not sit out the three seconds, because the gate ends the run earlier.
        CUpdateGetJson::setTimeoutMsForTest(3000);
        CDownloadThread *ctl = CDownloadThread::instance();
        ctl->Tstart(CDownloadThread::CheckAndAnnounce);
        QVERIFY(ctl->isRunning());
        // Has to be set before the call. The test fails if the message does not come, which proves
        // that the second start was really skipped.
        QTest::ignoreMessage(QtDebugMsg, "thread is running, do not check");
        ctl->Tstart(CDownloadThread::CheckOnly);
        QVERIFY(ctl->isRunning());
        // The blocking gate stops the check at once; the interrupted check announces nothing.
        ctl->runModal();
        QVERIFY(!ctl->isRunning());
        QVERIFY(!ctl->retModal());
        QVERIFY(!ctl->messageWidget());
    }

    void gateWithNothingKnownLetsTheJoinGo()
    {
        QVERIFY(m_fx.setAnswer("none"));
        // After a check without an update the gate returns without a prompt, and a false
        // retModal() lets the join go on.
        CDownloadThread *ctl = checked(false);
        QVERIFY(ctl);
        ctl->runModal();
        QVERIFY(!ctl->retModal());
        QVERIFY(!ctl->messageWidget());
    }

    // A known update blocks the join: Cancel lets it go on, a download confirmed with OK stops it.
    void mandatoryGate()
    {
        QVERIFY(m_fx.setAnswer("mandatory"));
        CDownloadThread *ctl = checked(true);
        QVERIFY(ctl);
        // runModal() blocks until the prompt is closed, so whatever works the prompt has to be
        // queued before the call. The timer fires once events are handled inside it.
        QTimer::singleShot(0, this, [ctl] {
            QVERIFY(ctl->messageWidget() && ctl->messageWidget()->isModal());
            // The five-minute check leaves an open blocking announcement alone.
            ctl->slot_checkForUpdateLoop();
            QVERIFY(!ctl->isRunning());
            QVERIFY(ctl->isModal());
            button(ctl->messageWidget(), "m_pBtnCancel")->click();
        });
        ctl->runModal();
        QVERIFY(!ctl->retModal());

        // Second round with the same known update: this click starts the download, and the poll
        // below confirms it when it is complete.
        QTimer::singleShot(0, this, [ctl] { button(ctl->messageWidget(), "m_pBtnDown")->click(); });
        QTimer poll;
        // Looks every 20 ms for the finished download and then presses the confirming button,
        // which ends runModal(). The prompt may be gone at any tick, hence the null check.
        connect(&poll, &QTimer::timeout, this, [ctl] {
            CUpdateMessageWidget *w = ctl->messageWidget();
            if (w && w->state() == CUpdateMessageWidget::State::Downloaded)
                button(w, "m_pBtnYes")->click();
        });
        poll.start(20);
        ctl->runModal();
        poll.stop();
        QVERIFY(ctl->retModal());
        // Exactly one launch over both rounds, so the cancelled first one started nothing.
        QCOMPARE(m_launches.size(), 1);
        QVERIFY(m_launches.at(0).packageBytes.startsWith("Quorvane 2.1.0.0 stand-in update package"));
    }

    // Download, signature check and the installer, announced without blocking.
    void downloadAndInstall_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("launched");
        QTest::newRow("good signature") << "newer" << true;
        QTest::newRow("package behind a 302") << "redirect" << true;
        QTest::newRow("bad signature") << "badsig" << false;
        // Signed package, but not the bytes the signed statement names.
        QTest::newRow("wrong SHA-256") << "badsha" << false;
    }
    void downloadAndInstall()
    {
        QFETCH(QString, answer);
        QFETCH(bool, launched);
        QVERIFY(m_fx.setAnswer(answer));
        CDownloadThread *ctl = checked(true, true);
        QVERIFY(ctl);
        button(ctl->messageWidget(), "m_pBtnDown")->click();
        // The bad packages reach this state too. They are turned down only after the confirming
        // click below.
        QTRY_VERIFY(ctl->messageWidget()->state() == CUpdateMessageWidget::State::Downloaded);
        // The name is taken now because the download manager does not outlive the hand-off.
        const QString package = ctl->downloadManager()->getFileName();
        QVERIFY(package.endsWith("/quorvane-update.deb"));
        // Masking with the two read bits has to leave nothing: neither the group nor others may
        // list the folder that holds the package.
        QCOMPARE(QFileInfo(QFileInfo(package).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
        button(ctl->messageWidget(), "m_pBtnYes")->click();
        QVERIFY(!ctl->messageWidget());
        QCOMPARE(m_launches.size(), launched ? 1 : 0);
        if (launched) {
            QCOMPARE(m_launches.at(0).program, QStringLiteral("gdebi-gtk"));
            QCOMPARE(m_launches.at(0).arguments, QStringList{package});
            QVERIFY(m_launches.at(0).packageBytes.startsWith("Quorvane 2.0.0.54 stand-in update package"));
            QVERIFY(QFile::exists(package)); // the installer still needs it
        } else {
            // The alert may appear after the click has returned, so it is waited for. By then the
            // refused package has been deleted.
            QTRY_COMPARE(m_alerts.texts().size(), 1);
            QVERIFY(m_alerts.texts().at(0).contains("could not be verified"));
            QVERIFY(!QFile::exists(package));
        }
        QVERIFY(!ctl->retModal()); // a non-blocking announcement never stops a join
    }

    // A system without a package installer: the user learns so and where the verified package stays.
    void noInstallerKeepsThePackage()
    {
        const QByteArray path = qgetenv("PATH");
        // PATH now names only a folder that does not exist, so neither the stub nor an installer
        // of the machine can be found.
        qputenv("PATH", QFile::encodeName(m_installers.filePath("none")));
        QVERIFY(m_fx.setAnswer("newer"));
        CDownloadThread *ctl = checked(true, true);
        QVERIFY(ctl);
        button(ctl->messageWidget(), "m_pBtnDown")->click();
        QTRY_VERIFY(ctl->messageWidget()->state() == CUpdateMessageWidget::State::Downloaded);
        const QString package = ctl->downloadManager()->getFileName();
        button(ctl->messageWidget(), "m_pBtnYes")->click();
        // Put back before the remaining checks, since a failure in one of them returns at once and
        // would leave later tests without the stub.
        qputenv("PATH", path);
        QVERIFY(!ctl->messageWidget());
        QCOMPARE(m_launches.size(), 0);
        QTRY_COMPARE(m_alerts.texts().size(), 1);
        QVERIFY2(m_alerts.texts().at(0).contains("No package installer was found") &&
                     m_alerts.texts().at(0).contains(package),
                 qPrintable(m_alerts.texts().at(0)));
        // The file is checked only after the manager is gone, because its removal is the moment at
        // which the package could be deleted with it.
        QTRY_VERIFY(!ctl->downloadManager());
        QTest::qWait(50); // the released manager's deferred delete
        QVERIFY(QFile::exists(package));
        // The program leaves this package for the user on purpose, so the test has to clear the
        // folder away itself.
        QVERIFY(QDir(QFileInfo(package).path()).removeRecursively());
    }

    void packageWithoutAllowedExtensionIsRefused()
    {
        // The saved name is the same whatever the address calls the file. Only the last extension
        // decides, in either case, so x.deb.sh is refused. An empty result means refused.
        QCOMPARE(CDownloadManager::saveFileName(QUrl("https://h/p/quorvane-2.deb")),
                 QStringLiteral("quorvane-update.deb"));
        QCOMPARE(CDownloadManager::saveFileName(QUrl("https://h/p/Q.DEB")), QStringLiteral("quorvane-update.deb"));
        QVERIFY(CDownloadManager::saveFileName(QUrl("https://h/p/")).isEmpty());
        QVERIFY(CDownloadManager::saveFileName(QUrl("https://h/p/setup.exe")).isEmpty());
        QVERIFY(CDownloadManager::saveFileName(QUrl("https://h/p/x.deb.sh")).isEmpty());
    }

    // Progress reaches the prompt; Cancel aborts the transfer and the announcement starts again.
    void progressAndCancel()
    {
        // A slow transfer leaves time to see the rate and to press Cancel before the download
        // ends.
        QVERIFY(m_fx.setAnswer("slow"));
        CDownloadThread *ctl = checked(true, true);
        QVERIFY(ctl);
        // Created after checked() has already seen the first announcement, so a count of 1 below
        // means the repeated one.
        QSignalSpy announced(ctl, &CDownloadThread::signal_updateMessage);
        CUpdateMessageWidget *w = ctl->messageWidget();
        button(w, "m_pBtnDown")->click();
        QLabel *rate = w->findChild<QLabel *>("m_downValue");
        QTRY_VERIFY(rate->text().endsWith("/s"));
        QVERIFY(w->state() == CUpdateMessageWidget::State::Downloading);
        button(w, "m_pBtnCancel")->click();
        QTRY_COMPARE(announced.count(), 1); // announced again after the aborted transfer
        // The prompt is asked for again and not taken from w, since the repeated announcement may
        // have replaced it.
        QTRY_VERIFY(ctl->messageWidget() && ctl->messageWidget()->state() == CUpdateMessageWidget::State::First);
        QVERIFY(ctl->messageWidget()->isVisible());
        QCOMPARE(m_launches.size(), 0);
        // A second Cancel closes the prompt and ends the run.
        button(ctl->messageWidget(), "m_pBtnCancel")->click();
        QVERIFY(!ctl->messageWidget());
        QTRY_VERIFY(!ctl->isRunning());
    }

    // onPath lists the programs that the lookup pretends to find. An empty program means that no
    // installer was found.
    void installerCommands_data()
    {
        QTest::addColumn<int>("os");
        QTest::addColumn<QStringList>("onPath");
        QTest::addColumn<QString>("program");
        QTest::newRow("Kylin") << int(COperatingSystem::Kylin) << QStringList{"kylin-installer"} << "kylin-installer";
        QTest::newRow("UOS") << int(COperatingSystem::UOS) << QStringList{"deepin-deb-installer"}
                             << "deepin-deb-installer";
        QTest::newRow("NFS China") << int(COperatingSystem::NFS_China) << QStringList{"gdebi-gtk"} << "gdebi-gtk";
        // Debian and the other generic desktops: the first installer the system has; the desktop's opener
        // (xdg-open) is never taken for one.
        QTest::newRow("Kylin kind without its installer")
            << int(COperatingSystem::Kylin) << QStringList{"xdg-open", "qapt-deb-installer"} << "qapt-deb-installer";
        // The order of the list does not matter: gdebi-gtk is chosen although kylin-installer is
        // named first.
        QTest::newRow("Debian with gdebi")
            << int(COperatingSystem::Unknown) << QStringList{"kylin-installer", "gdebi-gtk"} << "gdebi-gtk";
        QTest::newRow("Debian without an installer")
            << int(COperatingSystem::Unknown) << QStringList{"xdg-open", "gio"} << "";
    }
    void installerCommands()
    {
        QFETCH(int, os);
        QFETCH(QStringList, onPath);
        QFETCH(QString, program);
        const QString path = QStringLiteral("/tmp/a folder/quorvane-update.deb");
        // The lookup is passed in as a function, so the rows do not depend on what is installed on
        // the machine.
        const CUpdateLauncher::Command c =
            CUpdateLauncher::installerCommand(os, path, [&](const QString &p) { return onPath.contains(p); });
        QCOMPARE(c.program, program);
        QCOMPARE(c.arguments, QStringList{path}); // one argument, spaces and all
    }

private:
    // A controller whose last check saw an update (or not); with announce, its prompt is up.
    CDownloadThread *checked(bool expectUpdate, bool announce = false)
    {
        // Runs one check and waits for its end: a silent one through wait(), an announced one
        // until its prompt is visible.
        CDownloadThread *ctl = CDownloadThread::instance();
        QSignalSpy announced(ctl, &CDownloadThread::signal_updateMessage);
        ctl->Tstart(announce ? CDownloadThread::CheckAndAnnounce : CDownloadThread::CheckOnly);
        if (announce) {
            // On failure these macros return without a value, which a function returning a pointer
            // does not allow, so each sits in a lambda of its own. A failure therefore leaves only
            // the lambda and the code below still runs.
            [&] { QTRY_COMPARE(announced.count(), 1); }();
            [&] { QTRY_VERIFY(ctl->messageWidget() && ctl->messageWidget()->isVisible()); }();
        } else {
            ctl->wait();
        }
        [&] { QCOMPARE(ctl->needUpdate(), expectUpdate); }();
        // Turns a failure recorded in one of the lambdas into null. Callers have to check the
        // pointer before using it.
        return QTest::currentTestFailed() ? nullptr : ctl;
    }

    UpdateFixture m_fx;
    QTemporaryDir m_installers;
    // Filled by the replacement launcher and emptied before each row, so its size is the number of
    // launches in the current row.
    QList<Launch> m_launches;
    AlertCatcher m_alerts;
};

// The moc code is included last because it needs the complete class, which is defined in this
// source file and not in a header.
QTEST_MAIN(TstUpdate)
#include "tst_update.moc"
