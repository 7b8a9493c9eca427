/*
 * Exercises two line edits: one with clear and show-password buttons, and one that sends a
 * verification code and then counts down to the next sending. The first group depends on real
 * keyboard focus, so those tests wait for an active window before checking which buttons show. The
 * countdown tests call the timer's slot by hand and follow the remaining seconds through the tip
 * text and the visibility of the link.
 */
#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cverificationcodelineedit.h"
#include "models/settings/clinguist.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using zv_app::custom_controls::CClearLine;
using zv_app::custom_controls::CVerificationCodeLineEdit;

namespace {
// Stands in for the one-second timer, so a full countdown takes no real time.
void tick(CVerificationCodeLineEdit &edit, int times)
{
    for (int i = 0; i < times; ++i) {
        edit.slotOnTimerResendCode();
    }
}
} // namespace

class TstLineEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void clearLineButtonsFollowTextAndFocus_data();
    void clearLineButtonsFollowTextAndFocus();
    void clearButtonEmptiesAndKeepsFocus();
    void showPasswordToggle();
    void clearLineScale_data();
    void clearLineScale();
    void codeCountdownDrivenByTicks();
    void codeResetWhileCounting();
    void codeLanguageChangeRetranslates();
    void codeScaleAndClearButton();
};

// The clear button needs both text and focus; the eye button needs password mode as well. Each row
// where a button is hidden takes away one of these conditions.
void TstLineEdits::clearLineButtonsFollowTextAndFocus_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("clearShown");
    QTest::addColumn<bool>("eyeShown");
    QTest::newRow("text, no focus") << false << "abc" << false << false << false;
    QTest::newRow("text, focus") << false << "abc" << true << true << false;
    QTest::newRow("empty, focus") << false << "" << true << false << false;
    QTest::newRow("password text, focus") << true << "secret" << true << true << true;
    QTest::newRow("password text, no focus") << true << "secret" << false << false << false;
}

void TstLineEdits::clearLineButtonsFollowTextAndFocus()
{
    QFETCH(bool, password);
    QFETCH(QString, text);
    QFETCH(bool, focused);
    QFETCH(bool, clearShown);
    QFETCH(bool, eyeShown);
    QWidget window;
    auto *line = new CClearLine(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 50);
    if (password) {
        line->setPasswordMode();
    }
    window.show();
    window.activateWindow();
    // Focus changes take effect only in an active window, so without this wait the hasFocus()
    // checks could time out.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(line->contextMenuPolicy(), Qt::PreventContextMenu);
    line->setText(text);
    if (focused) {
        line->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(line->hasFocus());
    } else {
        // Focus is given to the other field explicitly, because activating the window may hand it
        // to the first one.
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
    }
    QCOMPARE(line->clearButton()->isVisible(), clearShown);
    QCOMPARE(line->visibleButton()->isVisible(), eyeShown);
    if (focused) {
        other->setFocus(Qt::TabFocusReason); // leaving by keyboard hides them
        QTRY_VERIFY(!line->clearButton()->isVisible());
        QVERIFY(!line->visibleButton()->isVisible());
    }
}

void TstLineEdits::clearButtonEmptiesAndKeepsFocus()
{
    QWidget window;
    auto *line = new CClearLine(&window);
    line->resize(200, 30);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    line->setFocus();
    QTRY_VERIFY(line->hasFocus());
    QTest::keyClicks(line, QStringLiteral("hello"));
    QVERIFY(line->clearButton()->isVisible());
    QTest::mouseClick(line->clearButton(), Qt::LeftButton);
    QVERIFY(line->text().isEmpty());
    // Clicking the button must not leave the user outside the field; typing can go on at once
    // after clearing.
    QTRY_VERIFY(line->hasFocus());
    QVERIFY(!line->clearButton()->isVisible()); // nothing left to clear
}

// The button is a toggle: the first click shows the text as Normal, the second hides it again as
// Password. It starts unchecked, which matches a hidden password.
void TstLineEdits::showPasswordToggle()
{
    QWidget window;
    auto *line = new CClearLine(&window);
    line->setPasswordMode();
    line->setEchoMode(QLineEdit::Password);
    window.show();
    line->setText(QStringLiteral("secret"));
    QVERIFY(line->visibleButton()->isCheckable());
    QVERIFY(!line->visibleButton()->isChecked());
    line->visibleButton()->click();
    QCOMPARE(line->echoMode(), QLineEdit::Normal);
    line->visibleButton()->click();
    QCOMPARE(line->echoMode(), QLineEdit::Password);
}

void TstLineEdits::clearLineScale_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("font");
    QTest::newRow("0 counts as 1") << 0.0 << 16 << 14;
    // 14 times 1.25 is 17.5 and the expected font is 17, so the size is cut off, not rounded up.
    // The button is 16 times the scale, here exactly 20.
    QTest::newRow("1.25") << 1.25 << 20 << 17;
    QTest::newRow("1.5") << 1.5 << 24 << 21;
    QTest::newRow("2.0") << 2.0 << 32 << 28;
}

void TstLineEdits::clearLineScale()
{
    QFETCH(double, scale);
    QFETCH(int, button);
    QFETCH(int, font);
    CClearLine plain;
    plain.setScale(scale, false);
    QVERIFY(plain.objectName().isEmpty()); // the standard look is not applied
    QCOMPARE(plain.clearButton()->size(), QSize(button, button));
    QCOMPARE(plain.visibleButton()->size(), QSize(button, button));

    CClearLine standard;
    standard.setScale(scale, true);
    QCOMPARE(standard.objectName(), QStringLiteral("CClearLine"));
    // The style sheet's font reaches the widget when it is polished, normally on first show. This
    // widget is never shown, so the test forces it before reading the font.
    standard.ensurePolished();
    QCOMPARE(standard.font().pixelSize(), font);
    standard.setScale(scale, false); // a later false keeps the name
    QCOMPARE(standard.objectName(), QStringLiteral("CClearLine"));
    QVERIFY(standard.clearButton()->styleSheet().contains(QStringLiteral("login/del.svg")));
    QVERIFY(standard.visibleButton()->styleSheet().contains(QStringLiteral("ps-visible-checked.svg")));
}

void TstLineEdits::codeCountdownDrivenByTicks()
{
    CVerificationCodeLineEdit edit;
    edit.show();
    QVERIFY(edit.sendCodeLink()->isVisible());
    QVERIFY(!edit.resendTip()->isVisible());
    // The timer is created on the first sending, so countdownTimer() is null until then.
    QVERIFY(!edit.countdownTimer());
    QSignalSpy sent(&edit, &CVerificationCodeLineEdit::sigSendVerificationCode);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(edit.sendCodeLink(), &release);
    QCOMPARE(sent.count(), 1);
    QVERIFY(edit.countdownTimer()->isActive());
    QCOMPARE(edit.countdownTimer()->interval(), 1000);
    QCOMPARE(edit.resendTip()->text(), QStringLiteral("Resend in 60s"));
    QVERIFY(!edit.sendCodeLink()->isVisible());
    QVERIFY(edit.resendTip()->isVisible());
    // After 59 ticks 60 - 59 = 1 second is left and the tip still shows. The 60th tick stops the
    // timer and swaps the tip for the link, so "0s" is not a lasting state.
    tick(edit, 59);
    QCOMPARE(edit.resendTip()->text(), QStringLiteral("Resend in 1s"));
    QVERIFY(edit.resendTip()->isVisible());
    QVERIFY(edit.countdownTimer()->isActive());
    tick(edit, 1);
    QVERIFY(!edit.countdownTimer()->isActive());
    QVERIFY(edit.sendCodeLink()->isVisible());
    QVERIFY(!edit.resendTip()->isVisible());
}

// A reset clears the text and offers the link again but does not restart the count: 10 ticks
// before it and 50 after it add up to the full 60. The null event shows that slotOnSendCode()
// works without a mouse event.
void TstLineEdits::codeResetWhileCounting()
{
    CVerificationCodeLineEdit edit;
    edit.show();
    edit.setText(QStringLiteral("1234"));
    edit.slotOnSendCode(nullptr);
    tick(edit, 10);
    edit.resetState();
    QVERIFY(edit.text().isEmpty());
    QVERIFY(edit.sendCodeLink()->isVisible());
    QVERIFY(!edit.resendTip()->isVisible());
    QVERIFY(edit.countdownTimer()->isActive()); // the running countdown goes on
    tick(edit, 50);
    QVERIFY(!edit.countdownTimer()->isActive());
    QVERIFY(edit.sendCodeLink()->isVisible());
}

void TstLineEdits::codeLanguageChangeRetranslates()
{
    CVerificationCodeLineEdit edit;
    edit.slotOnSendCode(nullptr);
    tick(edit, 5);
    edit.sendCodeLink()->setText(QStringLiteral("stale"));
    edit.resendTip()->setText(QStringLiteral("stale"));
    // The signal is emitted without installing a translator, so the English source texts must
    // replace the stale ones. The tip is rebuilt from the live count, 60 - 5 = 55, so a language
    // change does not disturb the countdown.
    emit zv_app::models::CLinguist::instance()->sigLanguageChanged();
    QCOMPARE(edit.sendCodeLink()->text(), QStringLiteral("Send Code"));
    QCOMPARE(edit.resendTip()->text(), QStringLiteral("Resend in 55s"));
}

void TstLineEdits::codeScaleAndClearButton()
{
    QWidget window;
    auto *edit = new CVerificationCodeLineEdit(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 60);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setScale(1.5);
    QCOMPARE(edit->clearButton()->size(), QSize(24, 24));
    // Link and tip are 120 px times 1.5, and the link's font is 14 px times 1.5 = 21.
    QCOMPARE(edit->sendCodeLink()->width(), 180);
    QCOMPARE(edit->resendTip()->width(), 180);
    QVERIFY(edit->sendCodeLink()->styleSheet().contains(QStringLiteral("font-size: 21px")));
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    edit->setText(QStringLiteral("12"));
    QVERIFY(!edit->clearButton()->isVisible());
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    // The text is set again while the field has focus, since the button's visibility is checked
    // here after a text change; the same call without focus left it hidden.
    edit->setText(QStringLiteral("123"));
    QVERIFY(edit->clearButton()->isVisible());
    edit->clearButton()->click();
    QVERIFY(edit->text().isEmpty());
    QTRY_VERIFY(edit->hasFocus());
}

QTEST_MAIN(TstLineEdits)
#include "tst_lineedits.moc"
