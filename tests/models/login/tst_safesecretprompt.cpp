// The security notice: its form and picture, that only its button closes it, and that the login window shows
// it after engine start-up exactly when the deployment asks for it.
#include "helpers/cappconfigutils.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "views/login/clogindlg.h"
#include "views/login/csafesecretpromptdlg.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CAppConfigUtils;
using helpers::CUserConfigUtils;

// Checks the notice first on its own and then through a real login window. Two tests build the
// dialog directly, one for its scaled layout and rendered pixels, the other for its answer to
// Escape and to its button. The data-driven test writes an app-config.ini for its row, sets up the
// configuration singleton from it, loads the login window invisibly and counts the modal notices
// that a polling timer finds and dismisses. The configuration has to be in place before the login
// window is built.
class TstSafeSecretPrompt : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formAndPicture();
    void onlyTheButtonCloses();
    void loginWindowShowsItWhenConfigured_data();
    void loginWindowShowsItWhenConfigured();

private:
    QTemporaryDir m_dir;
};

void TstSafeSecretPrompt::initTestCase()
{
    QVERIFY(m_dir.isValid());
    CUserConfigUtils::initInstance(QCoreApplication::applicationFilePath().toLocal8Bit().constData());
}

void TstSafeSecretPrompt::formAndPicture()
{
    views::CSafeSecretPromptDlg dlg;
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.objectName(), QString("CSafeSecretPromptDlg"));
    auto *button = dlg.findChild<QPushButton *>("m_pBtnGotIt");
    QVERIFY(button);
    QCOMPARE(button->text(), QString("I got it"));
    // A factor of zero or less counts as 1.0, so the expected sizes cannot collapse to nothing. At
    // 1.5 the form is expected at qRound(466.5) = 467 by qRound(658.5) = 659 pixels.
    const double scale = dlg.getScaleFactor() > 0 ? dlg.getScaleFactor() : 1.0;
    // Scaled from the form's sizes (the scaler may round a pixel either way).
    auto near = [](const QSize &a, const QSize &b) {
        return qAbs(a.width() - b.width()) <= 1 && qAbs(a.height() - b.height()) <= 1;
    };
    QVERIFY2(near(dlg.size(), QSize(qRound(311 * scale), qRound(439 * scale))), qPrintable(QString::number(scale)));
    QVERIFY(near(button->size(), QSize(qRound(114 * scale), qRound(36 * scale))));
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The button sits at the bottom, centred, over the picture.
    QVERIFY(button->geometry().top() > dlg.height() * 2 / 3);
    QVERIFY(qAbs(button->geometry().center().x() - dlg.width() / 2) <= 2);
    QVERIFY(dlg.styleSheet().contains("safe-secret-prompt.png"));
    QVERIFY(!QImage(":/resources/images/safe-secret-prompt.png").isNull());
    QCOMPARE(QImage(":/resources/images/safe-secret-prompt.png").size(), QSize(311, 439));

    // The rendered notice, red with the picture's text, for a look by eye.
    const QString out = qEnvironmentVariable("QV_GALLERY_DIR");
    const QImage shot = dlg.grab().toImage();
    QVERIFY(!shot.isNull());
    // The sampled pixel is the centre of the grab. A blank white or grey rendering has equal red
    // and green there, so it cannot meet both bounds below.
    const QColor corner = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    QVERIFY2(corner.red() > 150 && corner.green() < 90, qPrintable(corner.name()));
    if (!out.isEmpty())
        shot.save(out + "/safe-secret-prompt.png");
}

void TstSafeSecretPrompt::onlyTheButtonCloses()
{
    // The QPointer turns null when the dialog is destroyed, which together with WA_DeleteOnClose
    // tells a real close from a mere hide.
    QPointer<views::CSafeSecretPromptDlg> dlg = new views::CSafeSecretPromptDlg;
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QTest::keyClick(dlg, Qt::Key_Escape);
    QVERIFY(dlg->isVisible());
    QTest::mouseClick(dlg->findChild<QPushButton *>("m_pBtnGotIt"), Qt::LeftButton);
    // Deletion on close is deferred to the event loop, so the pointer has to be polled.
    QTRY_VERIFY(!dlg);
}

void TstSafeSecretPrompt::loginWindowShowsItWhenConfigured_data()
{
    QTest::addColumn<QByteArray>("appConfig");
    QTest::addColumn<bool>("shown");
    QTest::newRow("asked for") << QByteArray("ShowLoginWarning=true\n") << true;
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("not true") << QByteArray("ShowLoginWarning=yes\n") << false;
}

void TstSafeSecretPrompt::loginWindowShowsItWhenConfigured()
{
    QFETCH(QByteArray, appConfig);
    QFETCH(bool, shown);
    // The tag "asked for" becomes the folder "asked_for", so no row sees the file of another.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    QVERIFY(QDir().mkpath(folder));
    QFile f(folder + "/app-config.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The section header comes first so that the row's line falls under [Config]; the empty row
    // leaves the key out altogether.
    f.write("[Config]\nDisableResourceMonitor=true\n" + appConfig);
    f.close();
    CAppConfigUtils::releaseInstance();
    CAppConfigUtils::initInstance(folder);

    int prompts = 0;
    QTimer answer;
    answer.setInterval(20);
    // A modal dialog runs its own event loop, in which this timer keeps firing, so the button can
    // be pressed while the caller is still blocked.
    connect(&answer, &QTimer::timeout, this, [&prompts]() {
        if (auto *prompt = qobject_cast<views::CSafeSecretPromptDlg *>(QApplication::activeModalWidget())) {
            ++prompts;
            prompt->findChild<QPushButton *>("m_pBtnGotIt")->click();
        }
    });
    answer.start();
    views::CLoginDlg dlg;
    QSignalSpy finished(&dlg, &views::CLoginDlg::sigInitSdkFinished);
    dlg.loadInvisible();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 30000);
    QCOMPARE(prompts, shown ? 1 : 0);
    QVERIFY(models::CLoginManager::instance()->isSdkInitialized());
}

QTEST_MAIN(TstSafeSecretPrompt)
#include "tst_safesecretprompt.moc"
