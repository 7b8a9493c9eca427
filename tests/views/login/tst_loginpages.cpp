// The login window's pages one by one against the stand-in engine: what each checks, stores and hands on, the
// page table and back button of the window, and the profile and avatar helpers.
#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedtitlebuttonlabel.h"
#include "custom_controls/chovercheckbox.h"
#include "views/base/cpromptwidget.h"
#include "views/login/cloginoptionsform.h"
#include "custom_controls/cwaitingbutton.h"
#include "logintesthelpers.h"
#include "views/login/cloginadvancedsettingform.h"
#include "views/login/cloginchangepasswordform.h"
#include "views/login/clogindlg.h"
#include "views/login/clogininfoform.h"
#include "views/login/cloginjoinconfform.h"
#include "views/login/cloginssoform.h"
#include "views/login/clogintwofactorauthenticationform.h"
#include "views/login/clogintwofactorgraphicauthenticationform.h"
#include "views/login/cmyinfodlg.h"
#include "views/login/cpictureeditwidget.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CLoginManager;
using views::CLoginAdvancedSettingForm;
using views::CLoginChangePassWordForm;
using views::CLoginJoinConfForm;

namespace {
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [{"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice Example", "userId": 11}],
  "meetings": []})";

// The login model is one object for the whole process, so a status or progress set in one case is
// still there in the next unless cleanup() resets it.
CLoginManager *login()
{
    return CLoginManager::instance();
}

// Stored settings outlive a case too, and cleanup() does not touch them. Each case therefore
// writes the setting it depends on before it reads a page.
CUserConfigUtils *config()
{
    return CUserConfigUtils::instance();
}
} // namespace

// A slot ending in _data fills a table, and Qt Test runs the slot of the same name once for each
// row. cleanup() runs after every row, not just after the last one.
class TstLoginPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void meetingText_data();
    void meetingText();
    void joinKeepsStoredNameUnlessOneIsTyped();
    void portRule_data();
    void portRule();
    void serverSaveTellsTheEngineTheEffectiveServer_data();
    void serverSaveTellsTheEngineTheEffectiveServer();
    void ssoSavesTrimmedDomainAndGoesBack();
    void accountPageButtonAndResendCountdown();
    void twoFactorShownNumber_data();
    void twoFactorShownNumber();
    void graphicCodePicture();
    void passwordPolicyText_data();
    void passwordPolicyText();
    void passwordChecksInOrder_data();
    void passwordChecksInOrder();
    void windowPageTable_data();
    void windowPageTable();
    void windowBackTable();
    void selfServiceAddress_data();
    void selfServiceAddress();
    void displayNameRule_data();
    void displayNameRule();
    void pictureZoom();

private:
    // Holds the engine's files and the picture that pictureZoom() writes. The directory is deleted
    // together with the test object.
    QTemporaryDir m_dir;
};

void TstLoginPages::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The cloud address given here is the default server that the server-settings rows expect:
    // host cloud.example.test, port 8443. Changing it means changing those rows as well.
    QVERIFY(login_test::startEngine(m_dir.path(), kScenario,
                                    "CloudLocationServerAddress=https://cloud.example.test:8443\n"
                                    "ShowDialingNumber=true\nEnableAudioCall=true\nShowSSOLogin=true\n"));
    // The model is set up on the engine started above. A failed check in this function returns at
    // once, and Qt Test then runs none of the test functions, so no page is tested against a
    // half-started engine.
    login()->initZVSdkManagerInstance();
    login()->initConnectionsOfZVSdkManagerRelated();
    QCOMPARE(login()->initSdk(), enums::Initialized);
}

void TstLoginPages::cleanupTestCase()
{
    // Pool tasks may still be using the engine, so they finish before the manager instance is
    // released. The factory is cleared last, when nothing is left that was made through it.
    QThreadPool::globalInstance()->waitForDone();
    models::CZVSdkManager::releaseInstance();
    models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

void TstLoginPages::cleanup()
{
    // Without this a row could begin signed in, as joinKeepsStoredNameUnlessOneIsTyped() leaves
    // the model, or on the progress of the row before it.
    login()->setLoginStatus(enums::NotLogin);
    login()->setLoginProgress(enums::Initial);
}

void TstLoginPages::meetingText_data()
{
    // The text before the first star is the meeting number and must be non-empty and all digits.
    // What follows the star is the password.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("digits") << "9001001" << true;
    QTest::newRow("number and password") << "123*456" << true;
    // The blank and the letters come after the star, so the number part is just 123 and the text
    // passes. The same blank inside the number, as in "12 3", is refused.
    QTest::newRow("password part is not examined") << "123*ab c" << true;
    QTest::newRow("only a password") << "*456" << false;
    QTest::newRow("only a star") << "*" << false;
    QTest::newRow("letter") << "12a" << false;
    QTest::newRow("inner blank") << "12 3" << false;
    // These three bytes are the full-width digit three. QChar::isDigit() accepts that character,
    // so the row fails if the rule is ever written with it instead of a comparison with 0 to 9.
    QTest::newRow("full-width digit") << QString::fromUtf8("12\xef\xbc\x93") << false;
}

void TstLoginPages::meetingText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(CLoginJoinConfForm::isValidMeetingText(text), valid);
}

void TstLoginPages::joinKeepsStoredNameUnlessOneIsTyped()
{
    AlertAnswerer alerts;
    // Stored before the page is filled, because refreshData() is what copies the name into the
    // field.
    config()->setDisplayName(QStringLiteral("Stored Name"));
    // Signed in, a join from this page stores the name and goes no further.
    login()->setLoginStatus(enums::LoggedIn);
    CLoginJoinConfForm page;
    page.refreshData();
    QCOMPARE(page.nameEdit()->text(), QStringLiteral("Stored Name"));

    // An empty name field means "keep the stored name", so the click must not overwrite the
    // setting with an empty text. The blanks around the number do not disable the button.
    page.nameEdit()->clear();
    page.numberBox()->setCurrentText(QStringLiteral(" 9001 "));
    QVERIFY(page.videoButton()->isEnabled());
    page.videoButton()->click();
    QCOMPARE(config()->getDisplayName(), QStringLiteral("Stored Name"));

    // A typed name replaces the stored one after its outer blanks are removed: "  New Name " is
    // stored as "New Name", with the inner blank kept.
    page.nameEdit()->setText(QStringLiteral("  New Name "));
    page.videoButton()->click();
    QCOMPARE(config()->getDisplayName(), QStringLiteral("New Name"));

    // A refused number stores nothing.
    page.nameEdit()->setText(QStringLiteral("Other"));
    // There is a password but no number before the star, so the join is refused. The number is
    // checked before the name is stored, which is why "Other" never reaches the settings.
    page.numberBox()->setCurrentText(QStringLiteral("*4321"));
    page.videoButton()->click();
    QTRY_VERIFY(alerts.saw(QStringLiteral("Invalid meeting ID.")));
    QCOMPARE(config()->getDisplayName(), QStringLiteral("New Name"));

    // The validator keeps the four refused characters and the 33rd character out.
    page.nameEdit()->clear();
    // The text is typed key by key because setText() would bypass the validator. Each refused key
    // is dropped by itself and typing goes on, so nine keys leave the five letters.
    QTest::keyClicks(page.nameEdit(), QStringLiteral("a%b<c>d\"e"));
    QCOMPARE(page.nameEdit()->text(), QStringLiteral("abcde"));
    page.nameEdit()->clear();
    QTest::keyClicks(page.nameEdit(), QString(40, QLatin1Char('x')));
    QCOMPARE(page.nameEdit()->text().size(), 32);
}

void TstLoginPages::portRule_data()
{
    // A port of -1 in this table marks a text that must be refused. It is not a value the parser
    // is expected to return.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("https");
    QTest::addColumn<int>("port");
    // An empty text is accepted and stands for the usual port of the scheme, 443 with HTTPS and 80
    // without. Any other text must be a whole number from 1 to 65535.
    QTest::newRow("empty https") << "" << true << 443;
    QTest::newRow("empty http") << "" << false << 80;
    QTest::newRow("highest") << "65535" << false << 65535;
    QTest::newRow("blanks around") << " 8080 " << true << 8080;
    QTest::newRow("above range") << "65536" << false << -1;
    QTest::newRow("zero") << "0" << false << -1;
    QTest::newRow("negative") << "-1" << false << -1;
    QTest::newRow("not a number") << "80a" << false << -1;
}

void TstLoginPages::portRule()
{
    QFETCH(QString, text);
    QFETCH(bool, https);
    QFETCH(int, port);
    int parsed = -1;
    // The expected result follows from the row: a positive port means acceptance. The parsed value
    // is compared only then, and as it starts at -1, a parser that accepted a text without writing
    // the port would be caught.
    QCOMPARE(CLoginAdvancedSettingForm::parsePort(text, https, &parsed), port > 0);
    if (port > 0)
        QCOMPARE(parsed, port);
}

void TstLoginPages::serverSaveTellsTheEngineTheEffectiveServer_data()
{
    // The first three columns are what the user enters, the fourth is the address kept in the
    // settings, and the last two are what the engine is told. Stored and effective server may
    // differ.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("https");
    QTest::addColumn<QString>("storedAddress");
    QTest::addColumn<QString>("engineServer");
    QTest::addColumn<QString>("enginePort");
    QTest::newRow("own server") << "10.1.2.3"
                                << "9000" << false << "10.1.2.3"
                                << "10.1.2.3"
                                << "9000";
    // The empty address is stored as it is, so the settings still say "no server of its own",
    // while the engine gets the host and port taken from the configured cloud address.
    QTest::newRow("empty server gives the default") << ""
                                                    << "" << false << ""
                                                    << "cloud.example.test"
                                                    << "8443";
    // Typing exactly the default host counts as having no server of one's own, so the stored
    // address is empty again. The port text is still kept as typed, here 8443.
    QTest::newRow("default values store nothing") << "cloud.example.test"
                                                  << "8443" << true << ""
                                                  << "cloud.example.test"
                                                  << "8443";
}

void TstLoginPages::serverSaveTellsTheEngineTheEffectiveServer()
{
    QFETCH(QString, server);
    QFETCH(QString, port);
    QFETCH(bool, https);
    QFETCH(QString, storedAddress);
    QFETCH(QString, engineServer);
    QFETCH(QString, enginePort);
    // A server that appears in none of the rows is stored first, so an address left unchanged by
    // the save cannot pass for a saved one.
    config()->setServerInfo(QStringLiteral("192.0.2.1"), 443, true);
    // Passing through the account step first gives the settings page somewhere to return to. The
    // save must lead back to AccountLogin, not to a fixed start page.
    login()->setLoginProgress(enums::AccountLogin);
    login()->setLoginProgress(enums::ServerSettings);
    CLoginAdvancedSettingForm page;
    page.refreshData();
    QCOMPARE(page.serverEdit()->text(), QStringLiteral("192.0.2.1"));
    page.serverEdit()->setText(server);
    page.portEdit()->setText(port);
    page.httpsBox()->setChecked(https);
    // Cleared right before the click, so the last setLocation call found below can only come from
    // this save.
    login_test::control()->clearCalls();
    page.saveButton()->click();
    QCOMPARE(config()->getEnterpriseServerAddress(), storedAddress);
    QCOMPARE(config()->getServerPortText(), port.trimmed());
    QCOMPARE(login()->getLoginProgress(), enums::AccountLogin);
    QCOMPARE(login_test::lastArg("setLocation", 0), engineServer);
    QCOMPARE(login_test::lastArg("setLocation", 1), enginePort);
}

void TstLoginPages::ssoSavesTrimmedDomainAndGoesBack()
{
    views::CLoginSSOForm page;
    // The domain is stored after the page was built, so the field shows it only because
    // refreshData() reads the setting again.
    config()->setSSO(QStringLiteral("old.example"));
    page.refreshData();
    QCOMPARE(page.domainEdit()->text(), QStringLiteral("old.example"));
    QSignalSpy back(&page, &views::CLoginSSOForm::signalOnBtnBackClicked);
    page.domainEdit()->setText(QStringLiteral("  sso.example  "));
    // Return in the field does the same as the save button: it stores the trimmed domain and asks
    // to go back.
    QTest::keyClick(page.domainEdit(), Qt::Key_Return);
    QCOMPARE(config()->getEnterpriseSSO(), QStringLiteral("sso.example"));
    // Three blanks trim to nothing, and saving nothing clears the stored domain instead of being
    // refused.
    page.domainEdit()->setText(QStringLiteral("   "));
    page.saveButton()->click();
    QCOMPARE(config()->getEnterpriseSSO(), QString());
    // One request from Return and one from the button, so saving an empty domain leaves the page
    // as well.
    QCOMPARE(back.count(), 2);
}

void TstLoginPages::accountPageButtonAndResendCountdown()
{
    views::CLoginInfoForm page;
    // The account field holds two blanks and the password is empty, so the button stays off. One
    // blank as password then turns it on: the button looks for any text in both fields and does
    // not trim.
    page.accountEdit()->setText(QStringLiteral("  "));
    QVERIFY(!page.loginButton()->isEnabled());
    page.passwordEdit()->setText(QStringLiteral(" "));
    QVERIFY(page.loginButton()->isEnabled());
    // The phone page has fields of its own. They are still empty, so the button goes off again
    // although the account fields remain filled.
    page.switchLoginMode();
    QCOMPARE(page.currentLoginMode(), int(views::CLoginInfoForm::Phonepage));
    QVERIFY(!page.loginButton()->isEnabled());

    QPushButton *send = page.sendCodeButton();
    QCOMPARE(send->text(), QStringLiteral("Send"));
    // With no phone number the click is dropped before a countdown starts, which leaves the button
    // ready for a second try.
    send->click();
    QVERIFY(send->isEnabled());
    QVERIFY(!page.countdownTimer()->isActive());
    page.cellphoneEdit()->setText(QStringLiteral(" 13800000001 "));
    send->click();
    // The engine gets the number without its outer blanks. The check waits, as the request need
    // not have reached the engine when click() returns.
    QTRY_COMPARE(login_test::lastArg("getVerificationCode", 2), QStringLiteral("13800000001"));
    QCOMPARE(send->text(), QStringLiteral("30s to resend"));
    QVERIFY(!send->isEnabled());
    // The timer is started again with an interval of one hour, so it stays active but no real tick
    // can slip in between those the loop below plays by hand.
    page.countdownTimer()->stop();
    page.countdownTimer()->start(3600 * 1000);
    // The text begins at 30, so thirty ticks bring it to 0. Zero is still shown with the button
    // off, and only the next tick, the thirty-first, restores "Send" and enables it.
    for (int tick = 1; tick <= 30; ++tick)
        QMetaObject::invokeMethod(&page, "slotOnTimerOut");
    QCOMPARE(send->text(), QStringLiteral("0s to resend"));
    QVERIFY(!send->isEnabled());
    QMetaObject::invokeMethod(&page, "slotOnTimerOut");
    QCOMPARE(send->text(), QStringLiteral("Send"));
    QVERIFY(send->isEnabled());
}

void TstLoginPages::twoFactorShownNumber_data()
{
    // The engine gives the numbers as one text separated by commas, and the page shows the first
    // of them.
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two") << "138****0001,139****0002"
                         << "138****0001";
    QTest::newRow("one") << "138****0001"
                         << "138****0001";
    // The text is cut at a comma only if something stands before it. Here the comma comes first,
    // so the whole text is shown instead of an empty number.
    QTest::newRow("leading comma") << ",139"
                                   << ",139";
}

void TstLoginPages::twoFactorShownNumber()
{
    QFETCH(QString, numbers);
    QFETCH(QString, shown);
    views::CLoginTwoFactorAuthenticationForm page;
    page.setMobileNumbers(numbers);
    QCOMPARE(page.numberTip()->text(), QStringLiteral("Authentication Code will be sent to %1").arg(shown));
    QCOMPARE(page.index(), 1);
}

void TstLoginPages::graphicCodePicture()
{
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The picture arrives as Base64 text in a character buffer that may hold leftovers behind the
    // terminating zero. The test builds such a buffer, and decoding has to stop at the zero.
    QByteArray text = png.toBase64();
    text.append('\0');
    text.append("garbage after the end");
    const QPixmap picture = views::CLoginTwoFactorGraphicAuthenticationForm::pictureFromBuffer(text);
    // The original size shows that the PNG was decoded whole, without the bytes after the zero
    // disturbing it.
    QCOMPARE(picture.size(), QSize(60, 20));
    // Text that is no picture, and a buffer that starts with its terminator, both give a null
    // pixmap, so a caller can test isNull() before showing the result.
    QVERIFY(views::CLoginTwoFactorGraphicAuthenticationForm::pictureFromBuffer("not a picture").isNull());
    QVERIFY(views::CLoginTwoFactorGraphicAuthenticationForm::pictureFromBuffer(QByteArray(16, '\0')).isNull());
}

void TstLoginPages::passwordPolicyText_data()
{
    QTest::addColumn<int>("flags"); // 1 lower, 2 upper, 4 digit, 8 special
    QTest::addColumn<QString>("text");
    // With no requirement set, the sentence ends after the length range and the "must contain"
    // part is left out.
    QTest::newRow("length only") << 0 << "Password length 8-16 bits.";
    // 5 is 1 + 4, lowercase and digit. The parts appear in a fixed order, joined by commas, and
    // those not required leave no gap.
    QTest::newRow("lower and digit") << 5 << "Password length 8-16 bits, must contain lowercase letter, digit.";
    QTest::newRow("all") << 15
                         << "Password length 8-16 bits, must contain lowercase letter, uppercase letter, digit, "
                            "special character !@#.";
}

void TstLoginPages::passwordPolicyText()
{
    QFETCH(int, flags);
    QFETCH(QString, text);
    zv::engine::ZVPasswordPolicy policy;
    policy.minLength = 8;
    policy.maxLength = 16;
    // Each bit of the row's number switches one requirement: 15 is 1 + 2 + 4 + 8 and sets all
    // four.
    policy.requireLowercase = flags & 1;
    policy.requireUppercase = flags & 2;
    policy.requireDigit = flags & 4;
    policy.requireSpecialChar = flags & 8;
    // The permitted special characters travel in this text field and are printed after "special
    // character". qstrncpy() ends the text with a zero within the given size.
    qstrncpy(policy.reservedText1, "!@#", sizeof(policy.reservedText1));
    QCOMPARE(CLoginChangePassWordForm::policyText(policy), text);
}

void TstLoginPages::passwordChecksInOrder_data()
{
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("prompt");
    // The confirmation is wrong here too, yet only the old password is reported. That shows the
    // old password is checked before the other two fields.
    QTest::newRow("old wrong") << "Wrong-1"
                               << "New-Pass-2"
                               << "Other-3"
                               << "Original password is wrong!";
    // The old password passes once its blank is trimmed. The confirmation "x" would fail as well,
    // so the prompt shows that equality of old and new is checked before the confirmation.
    QTest::newRow("trailing blank is trimmed") << "Old-Pass-1 "
                                               << "Old-Pass-1"
                                               << "x"
                                               << "The new and old password is the same.";
    QTest::newRow("same") << "Old-Pass-1"
                          << "Old-Pass-1"
                          << "Old-Pass-1"
                          << "The new and old password is the same.";
    QTest::newRow("mismatch") << "Old-Pass-1"
                              << "New-Pass-2"
                              << "New-Pass-3"
                              << "Your new password and confirmation password do not match.";
}

void TstLoginPages::passwordChecksInOrder()
{
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, confirm);
    QFETCH(QString, prompt);
    // The old-password field is compared with the password the login model holds, so it has to be
    // set before the form is used.
    login()->setPasswd(QStringLiteral("Old-Pass-1"));
    CLoginChangePassWordForm form;
    // The form must be on screen because a child widget counts as visible only while its parents
    // are shown, and the prompt's visibility is checked below.
    form.show();
    QVERIFY(!form.saveButton()->isEnabled());
    form.oldEdit()->setText(oldText);
    form.newEdit()->setText(newText);
    form.confirmEdit()->setText(confirm);
    // Three filled fields are enough to enable the button. Whether the texts are acceptable is
    // decided only on saving.
    QVERIFY(form.saveButton()->isEnabled());
    login_test::control()->clearCalls();
    QTest::keyClick(form.confirmEdit(), Qt::Key_Return);
    QCOMPARE(form.lastPromptText(), prompt);
    QVERIFY(form.prompt() && form.prompt()->isVisible());
    // The refusal is made in the form itself: no change is under way and the engine was never
    // asked.
    QVERIFY(!form.isChanging());
    QCOMPARE(int(login_test::control()->calls("changePassword").size()), 0);
}

void TstLoginPages::windowPageTable_data()
{
    // The progress travels as a plain int and is cast back in the test. An empty title means the
    // whole head area is hidden, and empty tips mean that just the row with the tips is.
    QTest::addColumn<int>("progress");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<bool>("back");
    QTest::newRow("options") << int(enums::LoginOptions) << ""
                             << "" << false;
    QTest::newRow("account") << int(enums::AccountLogin) << "Password"
                             << "" << true;
    QTest::newRow("join") << int(enums::JoinConf) << "Join a Meeting"
                          << "" << true;
    QTest::newRow("sso") << int(enums::SsoDomain) << "SSO Domain Name"
                         << "Check with your enterprise administrator for the domain" << true;
    QTest::newRow("server") << int(enums::ServerSettings) << "Server Settings"
                            << "Please set valid server settings" << true;
    QTest::newRow("bind") << int(enums::BindAccount) << "Bind Account"
                          << "" << true;
    QTest::newRow("two-factor") << int(enums::TwoFactorAuth) << "Two-Factor Authentication"
                                << "" << true;
    QTest::newRow("password") << int(enums::UpdatePassword) << "Update Password"
                              << "For your account security, please change the password." << true;
    QTest::newRow("graphic") << int(enums::GraphicCodeAuth) << "Graphic Code Authentication"
                             << "" << true;
}

void TstLoginPages::windowPageTable()
{
    QFETCH(int, progress);
    QFETCH(QString, title);
    QFETCH(QString, tips);
    QFETCH(bool, back);
    // The window is not loaded (that would start the engine again): the checks read what each widget was told.
    views::CLoginDlg dlg;
    // The window exists before the progress is set, because it follows changes of the login model.
    // cleanup() has put the model back to Initial, so each row is a real change.
    login()->setLoginProgress(enums::LoginProgress(progress));
    // The window is never shown, so isVisible() would be false for every child. isHidden() tells
    // instead whether the widget itself was hidden.
    QCOMPARE(!dlg.backButton()->isHidden(), back);
    QCOMPARE(!dlg.headArea()->isHidden(), !title.isEmpty());
    if (!title.isEmpty()) {
        QCOMPARE(dlg.titleLabel()->text(), title);
        // The label sits in a row of its own, and it is this parent that is shown or hidden.
        QCOMPARE(!dlg.tipsLabel()->parentWidget()->isHidden(), !tips.isEmpty());
        if (!tips.isEmpty())
            QCOMPARE(dlg.tipsLabel()->text(), tips);
    }
    // A progress without a page of its own leaves the page in place.
    QWidget *page = dlg.pageStack()->currentWidget();
    login()->setLoginProgress(enums::LoginProgress(7));
    QCOMPARE(dlg.pageStack()->currentWidget(), page);
}

void TstLoginPages::windowBackTable()
{
    views::CLoginDlg dlg;
    // Visiting the options page first fixes where "back" from the account page leads later on.
    login()->setLoginProgress(enums::LoginOptions);
    login()->setLoginProgress(enums::AccountLogin);
    QCOMPARE(dlg.pageStack()->currentWidget(), static_cast<QWidget *>(dlg.accountPage()));
    // The switch stays on the same page and changes only its mode and the title. A second click
    // returns to the password mode.
    dlg.modeSwitch()->signal_clicked();
    QCOMPARE(dlg.titleLabel()->text(), QStringLiteral("Verification Code"));
    dlg.modeSwitch()->signal_clicked();
    QCOMPARE(dlg.titleLabel()->text(), QStringLiteral("Password"));
    // The domain page was opened from the account page, so going back takes two clicks to reach
    // the options: first AccountLogin, then LoginOptions.
    login()->setLoginProgress(enums::SsoDomain);
    dlg.backButton()->click();
    QCOMPARE(login()->getLoginProgress(), enums::AccountLogin);
    dlg.backButton()->click();
    QCOMPARE(login()->getLoginProgress(), enums::LoginOptions);
    QCOMPARE(dlg.pageStack()->currentWidget(), static_cast<QWidget *>(dlg.optionsPage()));
    // The join page was entered from the options page, so a single click returns there.
    login()->setLoginProgress(enums::JoinConf);
    dlg.backButton()->click();
    QCOMPARE(login()->getLoginProgress(), enums::LoginOptions);
}

void TstLoginPages::selfServiceAddress_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("address");
    // From 1.8 on, the role picks the page. It is compared without its outer blanks, so " USER "
    // leads to the conferences.
    QTest::newRow("1.8 user") << "1.8.0.0"
                              << " USER "
                              << "https://h/meeting/#/conferences?token=T";
    // The second part of this version is 2, less than 8, but the first part decides. Comparing the
    // second part alone would send this administrator to the older page.
    QTest::newRow("1.8 admin") << "2.2.1.0056"
                               << "ADMIN"
                               << "https://h/meeting/#/dashboard?token=T";
    // Just below 1.8, so a user gets the login page instead of the conferences page.
    QTest::newRow("1.7.9.9") << "1.7.9.9"
                             << "USER"
                             << "https://h/meeting/#/login?token=T";
    QTest::newRow("1.6.2.0") << "1.6.2.0"
                             << "USER"
                             << "https://h/meeting/#/login?token=T";
    // With 1.6.1 the address has a different path altogether, while the token is still passed in
    // the same way.
    QTest::newRow("three parts") << "1.6.1"
                                 << "USER"
                                 << "https://h/mymeetings/?token=T";
}

void TstLoginPages::selfServiceAddress()
{
    QFETCH(QString, version);
    QFETCH(QString, role);
    QFETCH(QString, address);
    QCOMPARE(views::CMyInfoDlg::selfServiceUrl(version, role, QStringLiteral("https://h"), QStringLiteral("T")),
             address);
}

void TstLoginPages::displayNameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    // The limit is 32 characters inclusive. Together with the four refused characters it is the
    // same rule the join page applies while a name is typed.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('n')) << true;
    QTest::newRow("33 characters") << QString(33, QLatin1Char('n')) << false;
    QTest::newRow("quote") << "a\"b" << false;
    QTest::newRow("less than") << "a<b" << false;
    QTest::newRow("greater than") << "a>b" << false;
    QTest::newRow("percent") << "100%" << false;
    // Letters outside Latin are allowed. They are written as UTF-8 bytes so that the test does not
    // depend on how the compiler reads the source file.
    QTest::newRow("Chinese") << QString::fromUtf8("\xe5\xbc\xa0\xe4\xb8\x89") << true;
}

void TstLoginPages::displayNameRule()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(views::CMyInfoDlg::isValidDisplayName(name), valid);
}

void TstLoginPages::pictureZoom()
{
    const QString file = m_dir.filePath(QStringLiteral("p.png"));
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(file));
    CPictureEditWidget editor;
    editor.resize(230, 230);
    // Before a picture is opened there is nothing to hand out, and the null result tells the
    // caller so.
    QVERIFY(!editor.getEditedPixmap());
    editor.openPicture(file);
    // A picture smaller than the editor keeps its size and is centred: (230 - 120) / 2 = 55 from
    // the left and (230 - 60) / 2 = 85 from the top.
    QCOMPARE(editor.pictureRect(), QRect(55, 85, 120, 60));
    // Sends a wheel turn straight to the editor, which therefore need not be shown. A delta of 120
    // is one notch on an ordinary mouse wheel, and the sign gives the direction.
    auto wheel = [&editor](int delta) {
        QWheelEvent event(QPointF(55, 85), QPointF(55, 85), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&editor, &event);
    };
    // One notch back shrinks both sides to nine tenths: 120 becomes 108 and 60 becomes 54.
    wheel(-120);
    QCOMPARE(editor.pictureRect().size(), QSize(108, 54));
    wheel(-120); // 97 would be below the floor
    QCOMPARE(editor.pictureRect().size(), QSize(108, 54));
    // One notch forward enlarges by a tenth and drops the fraction: 108 gives 118.8, so 118, and
    // 54 gives 59.4, so 59. One notch back and one forward thus do not restore the first size.
    wheel(120);
    QCOMPARE(editor.pictureRect().size(), QSize(118, 59));
    QPixmap *edited = editor.getEditedPixmap();
    QVERIFY(edited);
    // The result has the size of the editor, not of the picture. It is the frame as the user sees
    // it.
    QCOMPARE(edited->size(), QSize(230, 230));
    const QImage framed = edited->toImage();
    // Where the picture does not reach, the frame is filled with white. The second point lies
    // within the picture.
    QCOMPARE(framed.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(framed.pixelColor(100, 100), QColor(Qt::blue));
}

// Supplies main() with the application object that widgets need before the first one is created.
QTEST_MAIN(TstLoginPages)
#include "tst_loginpages.moc"
