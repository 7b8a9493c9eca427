#include "alerttesthelpers.h"

#include <QtTest>

using zv_app::views::AlertDlg;

// On a real X server a message box must hold the keyboard: its default button has the focus and typing goes
// to it, even when another window of the program was active before.
class TstAlertDlgX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void modalBoxTakesKeyboardFocus();
};

void TstAlertDlgX11::modalBoxTakesKeyboardFocus()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        QSKIP("needs an X server");
    }
    QWidget main;
    main.resize(500, 400);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    bool active = false;
    bool focusOnDefault = false;
    answerNextAlert([&](AlertDlg *dlg) {
        active = QTest::qWaitFor([dlg]() { return QGuiApplication::focusWindow() == dlg->windowHandle(); }, 3000);
        focusOnDefault = QApplication::focusWidget() == dlg->buttonBox()->button(QDialogButtonBox::No);
        // Space presses the focused button, as a keyboard user would.
        if (focusOnDefault) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        }
        if (dlg->isVisible()) {
            dlg->reject();
        }
    });
    const int result = AlertDlg::showQuestion(&main, QStringLiteral("t"), QStringLiteral("x"),
                                              QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    QVERIFY(active);
    QVERIFY(focusOnDefault);
    QCOMPARE(result, int(QDialogButtonBox::No));
}

QTEST_MAIN(TstAlertDlgX11)
#include "tst_alertdlg_x11.moc"
