/*
 * Answers AlertDlg message boxes as a user would and checks their results, texts, sizes and
 * lifetime. The static show functions block until the box is closed, so a test first arms
 * answerNextAlert, whose timer finds the box and presses a button while the call waits. What the
 * handler sees goes into locals captured by reference, and these are compared after the call
 * returns. Tests that need no waiting build the box themselves: on the stack, or on the heap under
 * a QPointer where the box must delete itself.
 */
#include "alerttesthelpers.h"
#include "views/base/alertdlg.h"

#include <QLabel>
#include <QLayout>
#include <QtTest>

using zv_app::views::AlertDlg;

class TstAlertDlg : public QObject
{
    Q_OBJECT
private slots:
    // Registers the compiled-in resources named base by hand, because a linker may drop the
    // automatic registration when they come from a static library. It runs once, before the first
    // test.
    void initTestCase() { Q_INIT_RESOURCE(base); }
    void showQuestionReturnsChosenButton_data();
    void showQuestionReturnsChosenButton();
    void escapeDoesNothingThenOk();
    void okAlertWithTextHidesCloseButton();
    void questionWithTexts();
    void standardTextsAndNames_data();
    void standardTextsAndNames();
    void secondModalBoxSweepsFirst();
    void modelessBoxes_data();
    void modelessBoxes();
    void modelessBoxSurvivesSweep();
    void customButtons();
    void scaledSizes_data();
    void scaledSizes();
    void longTitleIsNotCut_data();
    void longTitleIsNotCut();
};

void TstAlertDlg::showQuestionReturnsChosenButton_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("expected");
    QTest::newRow("yes") << "Yes" << int(QDialogButtonBox::Yes);
    QTest::newRow("no") << "No" << int(QDialogButtonBox::No);
    // The box has only Yes and No, yet its close button must report Cancel, so callers have to
    // expect a result they never offered as a button.
    QTest::newRow("close button") << "close" << int(QDialogButtonBox::Cancel);
}

void TstAlertDlg::showQuestionReturnsChosenButton()
{
    QFETCH(QString, press);
    QFETCH(int, expected);
    bool defaultIsNo = false;
    // Must be armed before showQuestion, which does not return until the box is answered.
    // Capturing locals by reference works because the handler runs while this function is still
    // waiting in that call. With the default deadline the timer counts 5000 / 5 = 1000 ticks and
    // then rejects the box, so a failed press ends in a wrong result instead of a hang.
    answerNextAlert([&](AlertDlg *dlg) {
        // Read here because the box is made inside showQuestion and the test gets a pointer to it
        // only in this handler.
        defaultIsNo = dlg->buttonBox()->button(QDialogButtonBox::No)->isDefault();
        if (press == QLatin1String("close")) {
            closeButtonOf(dlg)->click();
        } else {
            dlg->buttonBox()
                ->button(press == QLatin1String("Yes") ? QDialogButtonBox::Yes : QDialogButtonBox::No)
                ->click();
        }
    });
    const int result = AlertDlg::showQuestion(nullptr, QStringLiteral("Quit"),
                                              QStringLiteral("Are you sure you want to quit the app?"),
                                              QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    QCOMPARE(result, expected);
    QVERIFY(defaultIsNo);
}

void TstAlertDlg::escapeDoesNothingThenOk()
{
    // Starts at false, so the last check also fails when the handler never ran.
    bool stillOpen = false;
    answerNextAlert([&](AlertDlg *dlg) {
        QTest::keyClick(dlg, Qt::Key_Escape);
        // Visibility is the telling half: a rejected dialog also has result() 0, since
        // QDialog::Rejected is 0, but it would be hidden by now.
        stillOpen = dlg->isVisible() && dlg->result() == 0;
        dlg->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(AlertDlg::showOkAlert(nullptr, QStringLiteral("Note"), QStringLiteral("Saved.")),
             int(QDialogButtonBox::Ok));
    QVERIFY(stillOpen);
}

void TstAlertDlg::okAlertWithTextHidesCloseButton()
{
    QString okText;
    // Starts at true, the wrong answer, so the test passes only if the handler really saw the
    // button hidden.
    bool closeVisible = true;
    answerNextAlert([&](AlertDlg *dlg) {
        okText = dlg->buttonBox()->button(QDialogButtonBox::Ok)->text();
        closeVisible = closeButtonOf(dlg)->isVisible();
        dlg->buttonBox()->button(QDialogButtonBox::Ok)->click();
    });
    QCOMPARE(AlertDlg::showOkAlertWithText(nullptr, QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("Got it"),
                                           false),
             int(QDialogButtonBox::Ok));
    QCOMPARE(okText, QStringLiteral("Got it"));
    QVERIFY(!closeVisible);
}

void TstAlertDlg::questionWithTexts()
{
    QStringList texts;
    answerNextAlert([&](AlertDlg *dlg) {
        // Yes goes in before No; the comparison with "Leave", "Stay" depends on this order and so
        // proves which text landed on which button.
        texts << dlg->buttonBox()->button(QDialogButtonBox::Yes)->text()
              << dlg->buttonBox()->button(QDialogButtonBox::No)->text();
        dlg->buttonBox()->button(QDialogButtonBox::No)->click();
    });
    // Yes is the default here but No is clicked, so a result of No cannot come from the default
    // button.
    const int result = AlertDlg::showQuestionWithTexts(
        nullptr, QStringLiteral("t"), QStringLiteral("x"), QStringLiteral("Leave"), QStringLiteral("Stay"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    QCOMPARE(result, int(QDialogButtonBox::No));
    QCOMPARE(texts, QStringList({QStringLiteral("Leave"), QStringLiteral("Stay")}));
}

// The two rows share one set of checks because the accepting button has the same object name
// whether it is Ok or Yes, and so does the refusing one for Cancel or No. Style sheets and lookups
// by name can then treat both kinds of box alike.
void TstAlertDlg::standardTextsAndNames_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::newRow("ok cancel") << int(QDialogButtonBox::Ok | QDialogButtonBox::Cancel) << "OK"
                               << "Cancel";
    QTest::newRow("yes no") << int(QDialogButtonBox::Yes | QDialogButtonBox::No) << "Yes"
                            << "No";
}

void TstAlertDlg::standardTextsAndNames()
{
    QFETCH(int, buttons);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    // This box is never shown, so everything checked below is already settled by the constructor,
    // at the unscaled size.
    AlertDlg dlg(nullptr, QStringLiteral("Title"), QStringLiteral("Body"), QDialogButtonBox::StandardButtons(buttons),
                 QDialogButtonBox::NoButton);
    auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("OkYesButton"));
    auto *cancel = dlg.findChild<QPushButton *>(QStringLiteral("CancelNoButton"));
    // Stops the test before the pointers are used if either lookup by name found nothing.
    QVERIFY(ok && cancel);
    QCOMPARE(ok->text(), okText);
    QCOMPARE(cancel->text(), cancelText);
    QCOMPARE(ok->size(), QSize(104, 32));
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("m_title"))->text(), QStringLiteral("Title"));
    QCOMPARE(dlg.findChild<QLabel *>(QStringLiteral("m_alertContent"))->text(), QStringLiteral("Body"));
    QCOMPARE(dlg.minimumSize(), QSize(290, 202));
    // Asks whether the button would show once the box does. Plain isVisible() is false for every
    // child of a box that is not shown and would prove nothing.
    QVERIFY(!dlg.findChild<QPushButton *>(QStringLiteral("m_button1"))->isVisibleTo(&dlg));
    // Asking for a text on a button the box lacks changes nothing.
    AlertDlg okOnly(nullptr, QStringLiteral("t"), QStringLiteral("b"), QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
    okOnly.setCancelButtonText(QStringLiteral("ignored"));
    QCOMPARE(okOnly.buttonBox()->buttons().size(), 1);
    // The constructor was asked to make Cancel the default, but the box has no such button. The
    // request is dropped and does not pass to Ok.
    QVERIFY(!okOnly.buttonBox()->button(QDialogButtonBox::Ok)->isDefault());
}

// Opens a modal box while another one waits. The order is: showQuestion blocks, its handler opens
// the second box with showOkAlert, that box is answered with Ok, the inner call returns, and only
// then does the outer call return. The first box, swept away without a press, must report Cancel.
void TstAlertDlg::secondModalBoxSweepsFirst()
{
    int innerResult = -1;
    bool firstHiddenBeforeSecondShown = false;
    // A QPointer, so that the inner handler can ask about the first box even if it has been
    // deleted.
    QPointer<AlertDlg> first;
    answerNextAlert([&](AlertDlg *dlg) {
        first = dlg;
        // Armed before showOkAlert for the same reason as the outer one. The first box is passed
        // as the one to skip, so this timer cannot answer it in place of the second.
        answerNextAlert(
            [&](AlertDlg *second) {
                // Requires the first box to be hidden yet still alive; a null pointer would also
                // leave the flag false.
                firstHiddenBeforeSecondShown = first && !first->isVisible();
                second->buttonBox()->button(QDialogButtonBox::Ok)->click();
            },
            dlg);
        innerResult = AlertDlg::showOkAlert(nullptr, QStringLiteral("second"), QStringLiteral("second"));
    });
    const int outerResult = AlertDlg::showQuestion(nullptr, QStringLiteral("first"), QStringLiteral("first"),
                                                   QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    QCOMPARE(innerResult, int(QDialogButtonBox::Ok));
    QCOMPARE(outerResult, int(QDialogButtonBox::Cancel));
    QVERIFY(firstHiddenBeforeSecondShown);
}

// Ok and Yes both count as acceptance and emit sigClickOk once; No and Cancel close the box
// without it.
void TstAlertDlg::modelessBoxes_data()
{
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("okSignals");
    QTest::newRow("ok") << int(QDialogButtonBox::Ok) << 1;
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << 1;
    QTest::newRow("no") << int(QDialogButtonBox::No) << 0;
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << 0;
}

void TstAlertDlg::modelessBoxes()
{
    QFETCH(int, press);
    QFETCH(int, okSignals);
    // Made with new because the box deletes itself after the click, which would be fatal for an
    // object on the stack. The QPointer turns null when that happens.
    QPointer<AlertDlg> dlg =
        new AlertDlg(nullptr, QStringLiteral("t"), QStringLiteral("x"), true,
                     QDialogButtonBox::StandardButton(press) | QDialogButtonBox::Help, QDialogButtonBox::NoButton);
    QVERIFY(dlg->isModeless());
    QVERIFY(!dlg->isModal());
    // The spy has to be connected before the click, as it counts only signals emitted after its
    // creation.
    QSignalSpy ok(dlg.data(), &AlertDlg::sigClickOk);
    dlg->show();
    dlg->buttonBox()->button(QDialogButtonBox::StandardButton(press))->click();
    QCOMPARE(ok.count(), okSignals);
    // The deletion may wait for the event loop, so the check is repeated for a while instead of
    // made once.
    QTRY_VERIFY(dlg.isNull());
}

// A new modal box sweeps away earlier modal ones but must leave a modeless one open. The helper
// cannot press the wrong box here, as it looks only at the active modal widget.
void TstAlertDlg::modelessBoxSurvivesSweep()
{
    QPointer<AlertDlg> modeless = new AlertDlg(nullptr, QStringLiteral("t"), QStringLiteral("x"), true,
                                               QDialogButtonBox::Ok, QDialogButtonBox::NoButton);
    modeless->show();
    answerNextAlert([](AlertDlg *dlg) { dlg->buttonBox()->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(AlertDlg::showOkAlert(nullptr, QStringLiteral("t"), QStringLiteral("y")), int(QDialogButtonBox::Ok));
    QVERIFY(modeless);
    QVERIFY(modeless->isVisible());
    // Closing is also what frees the box, so this ends its life as well as the test.
    modeless->close();
    QTRY_VERIFY(modeless.isNull());
}

void TstAlertDlg::customButtons()
{
    QPointer<AlertDlg> dlg = new AlertDlg(nullptr);
    QVERIFY(dlg->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(dlg->windowModality(), Qt::WindowModal);
    // Built from a parent alone, the box has no standard button box, so a caller must expect null
    // here and work with the numbered buttons instead.
    QVERIFY(!dlg->buttonBox());
    // Giving a numbered button a text is what makes it appear: the first is visible after show(),
    // while the third, left without a text, stays hidden.
    dlg->setButton1Text(QStringLiteral("End for all"));
    dlg->setButton2Text(QStringLiteral("Leave"));
    QSignalSpy one(dlg.data(), &AlertDlg::sigClickButton1);
    QSignalSpy two(dlg.data(), &AlertDlg::sigClickButton2);
    QSignalSpy closed(dlg.data(), &AlertDlg::sigCloseWindow);
    dlg->show();
    auto *b1 = dlg->findChild<QPushButton *>(QStringLiteral("m_button1"));
    auto *b3 = dlg->findChild<QPushButton *>(QStringLiteral("m_button3"));
    QVERIFY(b1->isVisible());
    QVERIFY(!b3->isVisible());
    QCOMPARE(b1->text(), QStringLiteral("End for all"));
    b1->click();
    dlg->findChild<QPushButton *>(QStringLiteral("m_button2"))->click();
    QCOMPARE(one.count(), 1);
    QCOMPARE(two.count(), 1);
    dlg->close();
    // Counted after both button clicks and close(), so a close signal sent by a mere click would
    // raise it above one.
    QCOMPARE(closed.count(), 1);
    QTRY_VERIFY(dlg.isNull());
}

void TstAlertDlg::scaledSizes_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("contentMargin");
    QTest::newRow("1.0") << 96 << QSize(104, 32) << 14 << 32;
    QTest::newRow("1.25") << 120 << QSize(130, 40) << 17 << 40;
    QTest::newRow("1.5") << 144 << QSize(156, 48) << 21 << 48;
    QTest::newRow("2.0") << 192 << QSize(208, 64) << 28 << 64;
}

void TstAlertDlg::scaledSizes()
{
    QFETCH(int, dpi);
    QFETCH(QSize, button);
    QFETCH(int, font);
    QFETCH(int, contentMargin);
    AlertDlg dlg(nullptr, QStringLiteral("Title"), QStringLiteral("Body"),
                 QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.updateDpi(static_cast<unsigned int>(dpi));
    // The int() casts below cut fractions as the dialog does: at 1.25 the box is 362.5 by 252.5,
    // compared as 362 by 252, and the close button is exactly 35 square.
    const double s = dpi / 96.0;
    auto *ok = dlg.findChild<QPushButton *>(QStringLiteral("OkYesButton"));
    QCOMPARE(ok->size(), button);
    QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("CancelNoButton"))->size(), button);
    QCOMPARE(dlg.findChild<QPushButton *>(QStringLiteral("m_closeBtn"))->size(), QSize(int(28 * s), int(28 * s)));
    // Makes Qt apply the style sheet now; before that font() may still return an older font.
    ok->ensurePolished();
    QCOMPARE(ok->font().pixelSize(), font);
    auto *title = dlg.findChild<QLabel *>(QStringLiteral("m_title"));
    title->ensurePolished();
    QCOMPARE(title->font().pixelSize(), font);
    QCOMPARE(dlg.findChild<QWidget *>(QStringLiteral("verticalWidget_2"))->layout()->contentsMargins().left(),
             contentMargin);
    // The box grows from the size it had when first shown: 290 x 202.
    QCOMPARE(dlg.size(), QSize(int(290 * s), int(202 * s)));
}

void TstAlertDlg::longTitleIsNotCut_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString english = QStringLiteral("The host has made you a panelist");
    const QString englishText =
        QStringLiteral("You're a panelist of this webinar. You can control mic and camera, share screen, etc.");
    const QString chinese = QStringLiteral("主持人已将您设为嘉宾");
    const QString chineseText = QStringLiteral("您是本次网络研讨会的嘉宾，可以控制麦克风和摄像头、共享屏幕等。");
    QTest::newRow("English 1.0") << 96 << english << englishText;
    QTest::newRow("English 1.5") << 144 << english << englishText;
    QTest::newRow("Chinese 1.0") << 96 << chinese << chineseText;
    QTest::newRow("Chinese 1.5") << 144 << chinese << chineseText;
    // The added words make the title too long for one line, so it must wrap and the label must
    // grow in height.
    QTest::newRow("longer than a line") << 96 << english + QStringLiteral(" of the quarterly all-hands webinar")
                                        << englishText;
}

void TstAlertDlg::longTitleIsNotCut()
{
    QFETCH(int, dpi);
    QFETCH(QString, title);
    QFETCH(QString, text);
    AlertDlg dlg(nullptr, title, text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.updateDpi(static_cast<unsigned int>(dpi));
    // Lets pending layout requests run, so that the labels have their final geometry when it is
    // read below.
    QCoreApplication::processEvents();
    // Every label shows all of its text: at least as wide as its narrowest form, as tall as that width needs,
    // and inside the box.
    for (const char *name : {"m_title", "m_alertContent"}) {
        auto *label = dlg.findChild<QLabel *>(QLatin1String(name));
        QVERIFY(label);
        label->ensurePolished();
        QVERIFY2(label->minimumSizeHint().width() <= label->width(),
                 qPrintable(QStringLiteral("%1: %2 wide, needs %3")
                                .arg(QLatin1String(name))
                                .arg(label->width())
                                .arg(label->minimumSizeHint().width())));
        // The width check alone would miss this case: a wrapped text can fit in width while its
        // last line is cut off at the bottom.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("%1: %2 tall, needs %3")
                                .arg(QLatin1String(name))
                                .arg(label->height())
                                .arg(label->heightForWidth(label->width()))));
        // Labels can sit in nested widgets, so the corner is translated into the box's own
        // coordinates before it is compared with the box's rectangle.
        const QRect inBox(label->mapTo(&dlg, QPoint(0, 0)), label->size());
        QVERIFY(dlg.rect().contains(inBox));
    }
}

QTEST_MAIN(TstAlertDlg)
#include "tst_alertdlg.moc"
