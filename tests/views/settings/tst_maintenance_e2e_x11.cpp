// Updates and feedback as a signed-out user meets them in the real program under a window manager. The server
// offers an update: its announcement at start-up still takes clicks once the settings window opens over it, and so
// does the one the About page's "Check for Updates" brings up over the settings; the downloaded package goes to
// the package installer the system has. Feedback sent while the server is away fails: the package can be saved
// (the save starts in the user's documents), a cancelled save is no failure, and what the user typed stays in the
// window until it is sent over HTTPS once the server is back. A start by a link into a meeting checks for no
// update. Judged from captures of the whole screen, the files the program leaves and the program's log.
#include "support/e2e/e2eprogram.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using qv_e2e::E2eProgram;
using qv_e2e::Window;

namespace {

// Sizes and places at scale 1.0. The login window (377 x 669) and its settings button in the title bar, from the
// window's top-right corner: right of it the minimise and close buttons, 28 wide each.
const int kLoginHeight = 669;
const QPoint kLoginSettingsFromRight(72, 16);
// The update prompt (372 x 162): its blue button (Download, later OK) stands right; Cancel 90 to its left.
const QSize kPrompt(372, 162);
const int kPromptCancelLeftOfBlue = 90;
// The settings window (928 x 667): its About entry, and on the About page the "Check for Updates" and "Feedback"
// buttons, from the window's corner.
const QSize kSettings(928, 667);
const QPoint kAboutEntry(120, 511);
const QPoint kCheckForUpdates(548, 299);
const QPoint kFeedbackButton(700, 299);
// The feedback window (820 x 516): the description, the contact field, from its corner; Submit is its blue
// button.
const QSize kFeedback(820, 516);
const QPoint kDescription(410, 140);
const QPoint kContact(410, 418);

const QByteArray kDemoUpdate = R"("update": {"answer": "none")";
const QByteArray kNewerUpdate = R"("update": {"answer": "newer")";

} // namespace

class TstMaintenanceE2eX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void updateAndFeedbackFromTheSettings();
    void meetingLinkStartChecksNoUpdate();

private:
    double scale() const { return m_scale; }
    QPoint at(const QPoint &base) const { return QPoint(int(base.x() * m_scale), int(base.y() * m_scale)); }
    // A visible window of the program about the size (at the screen's scale).
    bool windowOfSize(E2eProgram &program, const QSize &base, Window *found) const;
    // Waits for the window of the size; an error text with a kept screen when it does not show.
    QString waitForWindow(E2eProgram &program, const QSize &base, Window *found, const QString &shot) const;
    // Waits for a message box that opens after the windows before (its text in the log) and answers it with its
    // blue button.
    QString answerAlert(E2eProgram &program, const QString &text, int before, const QString &shot);
    // Waits for the next upload's outcome in the log and gives "failed" or "uploaded".
    QString submitFeedback(E2eProgram &program, const Window &feedback);

    // The save dialog after a failed upload: a window that is none of those named.
    bool otherWindow(E2eProgram &program, const QStringList &known, Window *found) const;

    // How many logged events name the text. The log holds the program's output beside its log file, with the same
    // lines reaching the output's file in blocks, later: each stamped line counts once.
    static int fileLines(const E2eProgram &program, const QString &text);

    double m_scale = 1.0;
    QSet<QString> m_answered; // message boxes answered (they may still show while they go)
    QTemporaryDir m_installers;
    QString m_installerRecord;
};

void TstMaintenanceE2eX11::initTestCase()
{
    // The system's package installer: a stand-in that notes what it was given, first on PATH for the program.
    QVERIFY(m_installers.isValid());
    m_installerRecord = m_installers.filePath(QStringLiteral("installed.txt"));
    QFile gdebi(m_installers.filePath(QStringLiteral("gdebi-gtk")));
    QVERIFY(gdebi.open(QIODevice::WriteOnly));
    gdebi.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(m_installerRecord).toUtf8());
    gdebi.close();
    QVERIFY(gdebi.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(m_installers.path()) + ':' + qgetenv("PATH"));
    // A fresh account: documents, no Downloads folder.
    QVERIFY(QDir::homePath().contains(QLatin1String("/test-homes/")));
    QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).removeRecursively();
    QVERIFY(QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

bool TstMaintenanceE2eX11::windowOfSize(E2eProgram &program, const QSize &base, Window *found) const
{
    for (const Window &w : program.windows()) {
        const double sx = w.geometry.width() / (base.width() * m_scale);
        const double sy = w.geometry.height() / (base.height() * m_scale);
        if (sx > 0.95 && sx < 1.1 && sy > 0.95 && sy < 1.1) {
            *found = w;
            return true;
        }
    }
    return false;
}

QString TstMaintenanceE2eX11::waitForWindow(E2eProgram &program, const QSize &base, Window *found,
                                            const QString &shot) const
{
    if (E2eProgram::waitUntil([&]() { return windowOfSize(program, base, found); }))
        return QString();
    return QStringLiteral("no %1 x %2 window (%3): %4")
        .arg(base.width())
        .arg(base.height())
        .arg(program.describeWindows(), program.keepScreen(shot));
}

QString TstMaintenanceE2eX11::answerAlert(E2eProgram &program, const QString &text, int before, const QString &shot)
{
    const QString line = QStringLiteral("text  \"%1\"").arg(text);
    if (!E2eProgram::waitUntil([&]() { return fileLines(program, line) > before; }))
        return QStringLiteral("no message \"%1\": %2").arg(text, program.keepScreen(shot));
    // The message box is the smallest window that shows a blue button.
    QVector<Window> shown = program.windows();
    std::reverse(shown.begin(), shown.end());
    for (const Window &w : shown) {
        QPoint ok;
        if (w.geometry.width() < 600 * m_scale && program.findButton(w, E2eProgram::kAccentBlue, 0, &ok)) {
            program.click(w, ok.x(), ok.y());
            m_answered.insert(w.id);
            return QString();
        }
    }
    return QStringLiteral("no button on the message \"%1\": %2").arg(text, program.keepScreen(shot));
}

int TstMaintenanceE2eX11::fileLines(const E2eProgram &program, const QString &text)
{
    static const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d"));
    QSet<QString> lines;
    for (const QString &line : program.log().split(QLatin1Char('\n'))) {
        if (line.contains(text) && stamped.match(line).hasMatch())
            lines.insert(line.trimmed());
    }
    return lines.size();
}

bool TstMaintenanceE2eX11::otherWindow(E2eProgram &program, const QStringList &known, Window *found) const
{
    for (const Window &w : program.windows()) {
        if (!known.contains(w.id) && !m_answered.contains(w.id)) {
            *found = w;
            return true;
        }
    }
    return false;
}

QString TstMaintenanceE2eX11::submitFeedback(E2eProgram &program, const Window &feedback)
{
    const int failed = fileLines(program, QStringLiteral("progress: -"));
    const int uploaded = fileLines(program, QStringLiteral("progress: 100"));
    QPoint submit;
    if (!program.findButton(feedback, E2eProgram::kAccentBlue, 0, &submit))
        return QStringLiteral("no Submit: ") + program.keepScreen(QStringLiteral("no-submit"));
    program.click(feedback, submit.x(), submit.y());
    if (!E2eProgram::waitUntil([&]() {
            return fileLines(program, QStringLiteral("progress: -")) > failed ||
                   fileLines(program, QStringLiteral("progress: 100")) > uploaded;
        }))
        return QStringLiteral("no upload outcome: ") + program.keepScreen(QStringLiteral("no-outcome"));
    return fileLines(program, QStringLiteral("progress: 100")) > uploaded ? QStringLiteral("uploaded")
                                                                          : QStringLiteral("failed");
}

void TstMaintenanceE2eX11::updateAndFeedbackFromTheSettings()
{
    E2eProgram program;
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.scenarioEdits.append(qMakePair(kDemoUpdate, kNewerUpdate));
    // Where the server keeps the feedback it receives.
    setup.scenarioEdits.append(qMakePair(QByteArray(R"("clock": "realtime",)"),
                                         QByteArray(R"("clock": "realtime", "uploadFolder": "@UPLOAD@",)")));
    QString error = program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2((error = program.launch()).isEmpty(), qPrintable(error));

    // The update on offer is announced at start-up over the login window.
    QVERIFY2(E2eProgram::waitUntil([&]() { return program.log().contains(QStringLiteral("toUpdate: true")); }),
             qPrintable(program.keepScreen(QStringLiteral("no-announcement"))));
    Window login = program.mainWindow();
    m_scale = login.geometry.height() / double(kLoginHeight);
    Window prompt;
    QVERIFY2((error = waitForWindow(program, kPrompt, &prompt, QStringLiteral("startup-prompt"))).isEmpty(),
             qPrintable(error));

    // The settings window opens over it, and blocks the login window; the announcement still takes a click:
    // Cancel closes it.
    const QPoint gear(login.geometry.width() - int(kLoginSettingsFromRight.x() * m_scale),
                      int(kLoginSettingsFromRight.y() * m_scale));
    program.click(login, gear.x(), gear.y());
    Window settings;
    QVERIFY2((error = waitForWindow(program, kSettings, &settings, QStringLiteral("settings"))).isEmpty(),
             qPrintable(error));
    QTest::qWait(500);
    QVERIFY(windowOfSize(program, kPrompt, &prompt));
    QPoint blue;
    QVERIFY2(program.findButton(prompt, E2eProgram::kAccentBlue, 0, &blue),
             qPrintable(program.keepScreen(QStringLiteral("startup-prompt-buttons"))));
    program.click(prompt, blue.x() - int(kPromptCancelLeftOfBlue * m_scale), blue.y());
    QVERIFY2(E2eProgram::waitUntil([&]() { return !windowOfSize(program, kPrompt, &prompt); }, 10000),
             qPrintable(QStringLiteral("the announcement under the settings took no click: ") +
                        program.keepScreen(QStringLiteral("startup-prompt-click"))));

    // About, "Check for Updates": the announcement over the settings takes its clicks too. Download, then OK
    // hands the package to the system's installer.
    program.click(settings, at(kAboutEntry).x(), at(kAboutEntry).y());
    QTest::qWait(500);
    program.click(settings, at(kCheckForUpdates).x(), at(kCheckForUpdates).y());
    QVERIFY2((error = waitForWindow(program, kPrompt, &prompt, QStringLiteral("about-prompt"))).isEmpty(),
             qPrintable(error));
    QTest::qWait(300);
    QVERIFY2(program.findButton(prompt, E2eProgram::kAccentBlue, 0, &blue),
             qPrintable(program.keepScreen(QStringLiteral("about-prompt-buttons"))));
    program.click(prompt, blue.x(), blue.y());
    QVERIFY2(E2eProgram::waitUntil([&]() { return program.log().contains(QStringLiteral("succeed: true")); }, 30000),
             qPrintable(QStringLiteral("the announcement over the settings took no click: ") +
                        program.keepScreen(QStringLiteral("about-prompt-click"))));
    QTest::qWait(300);
    QVERIFY(windowOfSize(program, kPrompt, &prompt));
    QVERIFY2(program.findButton(prompt, E2eProgram::kAccentBlue, 0, &blue),
             qPrintable(program.keepScreen(QStringLiteral("downloaded-prompt"))));
    program.click(prompt, blue.x(), blue.y());
    QVERIFY2(E2eProgram::waitUntil([&]() { return QFile::exists(m_installerRecord); }, 20000),
             qPrintable(QStringLiteral("the system's installer was not started: ") +
                        program.keepScreen(QStringLiteral("installer"))));
    QFile record(m_installerRecord);
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QString given = QString::fromUtf8(record.readAll()).trimmed();
    QVERIFY2(given.endsWith(QLatin1String("/quorvane-update.deb")) && QFile::exists(given), qPrintable(given));

    // Feedback, sent while the server is away.
    QVERIFY(E2eProgram::waitUntil([&]() { return !windowOfSize(program, kPrompt, &prompt); }, 10000));
    program.click(settings, at(kFeedbackButton).x(), at(kFeedbackButton).y());
    Window feedback;
    QVERIFY2((error = waitForWindow(program, kFeedback, &feedback, QStringLiteral("feedback"))).isEmpty(),
             qPrintable(error));
    const QString description = QStringLiteral("The camera froze after I joined");
    program.click(feedback, at(kDescription).x(), at(kDescription).y());
    program.type(feedback, description);
    program.click(feedback, at(kContact).x(), at(kContact).y());
    program.type(feedback, QStringLiteral("ann@example.test"));
    QVERIFY(program.stopServer());

    // It fails: "Upload failed", then the save, which starts in the user's documents.
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QCOMPARE(submitFeedback(program, feedback), QStringLiteral("failed"));
    QVERIFY2(
        (error = answerAlert(program, QStringLiteral("Upload failed"), 0, QStringLiteral("upload-failed"))).isEmpty(),
        qPrintable(error));
    const QStringList known{login.id, settings.id, feedback.id};
    Window save;
    QVERIFY2(E2eProgram::waitUntil([&]() { return otherWindow(program, known, &save); }),
             qPrintable(program.keepScreen(QStringLiteral("no-save-dialog"))));
    QTest::qWait(500);
    program.key(save, QStringLiteral("Return"));
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return !documents.entryList({"appLog*.zip"}).isEmpty(); }, 20000),
        qPrintable(QStringLiteral("nothing saved in the documents: ") + program.keepScreen(QStringLiteral("saved"))));
    QVERIFY2(
        (error = answerAlert(program, QStringLiteral("Save successfully"), 0, QStringLiteral("save-ok"))).isEmpty(),
        qPrintable(error));
    // The feedback window stays with what was typed.
    QTest::qWait(500);
    QVERIFY2(windowOfSize(program, kFeedback, &feedback),
             qPrintable(QStringLiteral("the feedback window closed after the save: ") +
                        program.keepScreen(QStringLiteral("feedback-after-save"))));

    // Again while the server is away; this time the save is cancelled, which is no failure.
    QCOMPARE(submitFeedback(program, feedback), QStringLiteral("failed"));
    QVERIFY2(
        (error = answerAlert(program, QStringLiteral("Upload failed"), 1, QStringLiteral("upload-failed-2"))).isEmpty(),
        qPrintable(error));
    QVERIFY2(E2eProgram::waitUntil([&]() { return otherWindow(program, known, &save); }),
             qPrintable(program.keepScreen(QStringLiteral("no-save-dialog-2"))));
    QTest::qWait(500);
    program.key(save, QStringLiteral("Escape"));
    QVERIFY(E2eProgram::waitUntil(
        [&]() {
            return program.log().contains(QStringLiteral("save cancelled")) ||
                   program.log().contains(QStringLiteral("Save failed"));
        },
        20000));
    QTest::qWait(1000);
    QVERIFY2(program.logCount(QStringLiteral("Save failed")) == 0,
             qPrintable(QStringLiteral("a cancelled save was called a failure: ") +
                        program.keepScreen(QStringLiteral("save-cancelled"))));
    QVERIFY2(windowOfSize(program, kFeedback, &feedback),
             qPrintable(QStringLiteral("the feedback window closed after the cancelled save: ") +
                        program.keepScreen(QStringLiteral("feedback-after-cancel"))));

    // The server is back: Submit sends what was typed before the failures, over HTTPS to the shipped address,
    // trusting the configured root CA.
    QVERIFY2((error = program.restartServer()).isEmpty(), qPrintable(error));
    QCOMPARE(submitFeedback(program, feedback), QStringLiteral("uploaded"));
    QVERIFY2(program.log().contains(
                 QStringLiteral("address: https://127.0.0.1:%1/feedback").arg(program.server().httpsPort())),
             "the feedback went elsewhere than the shipped HTTPS address");
    QVERIFY2((error = answerAlert(program, QStringLiteral("Uploaded successfully"), 0, QStringLiteral("uploaded")))
                 .isEmpty(),
             qPrintable(error));
    const QDir uploads(program.server().uploadDir());
    QStringList stored;
    QVERIFY(E2eProgram::waitUntil([&]() {
        stored = uploads.entryList({"feedback-*.json"});
        return !stored.isEmpty();
    }));
    QFile meta(uploads.filePath(stored.last()));
    QVERIFY(meta.open(QIODevice::ReadOnly));
    const QJsonObject sent = QJsonDocument::fromJson(meta.readAll()).object();
    QCOMPARE(sent.value(QLatin1String("content")).toString(), description);
    QCOMPARE(sent.value(QLatin1String("contacts")).toString(), QStringLiteral("ann@example.test"));
    QVERIFY(E2eProgram::waitUntil([&]() { return !windowOfSize(program, kFeedback, &feedback); }, 10000));
    QVERIFY(program.stop());
}

void TstMaintenanceE2eX11::meetingLinkStartChecksNoUpdate()
{
    // Started by a link that leads into a meeting, with an update on offer: the join asks the update controller
    // itself; no check and no announcement at start-up stand in its way.
    E2eProgram program;
    E2eProgram::Setup setup;
    setup.appConfig.insert(QStringLiteral("EnableSystemTrayIcon"), QStringLiteral("false"));
    setup.appConfig.insert(QStringLiteral("ShowLoginWarning"), QStringLiteral("false"));
    setup.scenarioEdits.append(qMakePair(kDemoUpdate, kNewerUpdate));
    QString error = program.start(setup);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString link =
        QStringLiteral("quorvane://127.0.0.1/join?confid=9001001&port=%1").arg(program.server().httpPort());
    // The home folder keeps the log of the walk before.
    const int started = program.logCount(QStringLiteral("slotOnInitSdkFinished"));
    const int checks = program.logCount(QStringLiteral("check-update timer start"));
    const int skipped = program.logCount(QStringLiteral("no update check at start-up"));
    QVERIFY2((error = program.launch({QStringLiteral("--url"), link})).isEmpty(), qPrintable(error));
    QVERIFY2(
        E2eProgram::waitUntil([&]() { return program.logCount(QStringLiteral("slotOnInitSdkFinished")) > started; }),
        qPrintable(program.keepScreen(QStringLiteral("link-start"))));
    // A check would have answered by now (the server is on this machine).
    QTest::qWait(3000);
    Window prompt;
    QVERIFY2(program.logCount(QStringLiteral("check-update timer start")) == checks &&
                 !windowOfSize(program, kPrompt, &prompt),
             qPrintable(QStringLiteral("an update check ran on the way into the meeting: ") +
                        program.keepScreen(QStringLiteral("link-announcement"))));
    QCOMPARE(program.logCount(QStringLiteral("no update check at start-up")), skipped + 1);
    QVERIFY(program.stop());
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstMaintenanceE2eX11 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maintenance_e2e_x11.moc"
