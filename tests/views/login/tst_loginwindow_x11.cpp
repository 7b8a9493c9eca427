// A new user's way through the login window on a real display, against the stand-in engine and with the window
// manager of the program: sign in by account, by phone code and by SSO domain (each hands over to the home
// window, and signing out brings the login window back), pass the second factor, replace an expired password,
// join anonymously, then rename oneself and change the avatar in the profile window.
#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/cclickedtitlebuttonlabel.h"
#include "custom_controls/cverificationcodelineedit.h"
#include "custom_controls/cwaitingbutton.h"
#include "logintesthelpers.h"
#include "models/call/ccallcontroller.h"
#include "views/base/cloadingflagdlg.h"
#include "views/base/cwaitingdlg.h"
#include "views/home/chomedlg.h"
#include "views/home/cmaindlgmanager.h"
#include "views/home/csystemtray.h"
#include "views/login/cloginchangepasswordform.h"
#include "views/login/clogindlg.h"
#include "views/login/clogininfoform.h"
#include "views/login/cloginjoinconfform.h"
#include "views/login/cloginoptionsform.h"
#include "views/login/cloginssoform.h"
#include "views/login/clogintwofactorauthenticationform.h"
#include "views/login/cmyheadpicdlg.h"
#include "views/login/cmyinfodlg.h"
#include "views/login/cpictureeditwidget.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace zv_app;
using helpers::CUserConfigUtils;
using models::CLoginManager;

namespace {
// Each account leads down one route: alice by password, dora through a domain, paul with a phone
// code, tom to the second factor, and exp, with 0 days left, to the password page. Meeting 9001
// has already started, so the anonymous join can enter it.
const char *kScenario = R"({
  "clock": "realtime", "blockingLatencyMs": 0,
  "accounts": [
    {"username": "alice", "password": "Alice-Secret-7", "displayName": "Alice Example", "userId": 11,
     "org": "Example Org", "dept": "Video", "email": "alice@example.test",
     "features": {"passwordChangeEnabled": true, "sitenameIsChangeable": true}},
    {"username": "dora", "password": "Dora-Secret-2", "displayName": "Dora Domain", "userId": 12,
     "domain": "sso.example"},
    {"username": "paul", "password": "Paul-Secret-4", "displayName": "Paul Phone", "userId": 13,
     "phone": "13800000001", "phoneCode": "246810"},
    {"username": "tom", "password": "Tom-Secret-12", "displayName": "Tom Sms", "userId": 20,
     "twoFactor": {"kind": "cellphone", "code": "SMS-553311", "phones": "138****0001,139****0002"}},
    {"username": "exp", "password": "Exp-Secret-15", "displayName": "Expired", "userId": 23,
     "daysBeforePasswordExpiration": 0}
  ],
  "meetings": [{"number": "9001", "title": "Open Meeting", "host": "alice", "started": true}]})";

CLoginManager *login()
{
    return CLoginManager::instance();
}

// The label takes the release of the left button as the click, so no press is sent. The list of
// held buttons is empty, as it is once the button is up.
void leftClick(custom_controls::CClickedLabel *label)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
}
} // namespace

// One login window serves all the cases, which Qt Test runs in the order of declaration. The first
// case looks at the fresh window, and cleanup() brings it back to the options page for each later
// one.
class TstLoginWindowX11 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void startsOnTheOptionsPage();
    void signsInWithAccount();
    void signsInWithPhoneCode();
    void signsInWithSsoDomain();
    void passesTheSecondFactor();
    void replacesAnExpiredPassword();
    void joinsAnonymously();
    void profileRenamesAndChangesAvatar();

private:
    void signOut();
    void leaveIfInCall();
    void openAccountPage();
    // The home window has taken over from the login window after a sign-in.
    void verifyHomeTookOver();

    // Holds the engine's files and the picture that is uploaded as the avatar, and is deleted with
    // the test object.
    QTemporaryDir m_dir;
    QStringList m_prompts; // what the window manager told the user
    // Created in initTestCase() and deleted in cleanupTestCase(). No parent owns it, and a sign-in
    // only hides it.
    views::CLoginDlg *m_dlg = nullptr;
    // Records the message boxes that appear, so a case can ask what was said. It lives as long as
    // the test and must be cleared before a text is awaited that an earlier case may have caused.
    AlertAnswerer *m_alerts = nullptr;
};

void TstLoginWindowX11::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(login_test::startEngine(m_dir.path(), kScenario,
                                    "ShowDialingNumber=true\nEnableMessage4Login=true\nShowSSOLogin=true\n"
                                    "EnableAudioCall=true\nShowLoginWarning=false\n"));
    // The stored server is set explicitly, so the sign-ins do not depend on settings found on the
    // machine.
    CUserConfigUtils::instance()->setServerInfo(QStringLiteral("127.0.0.1"), 443, true);
    CUserConfigUtils::instance()->setRememberMe(false);
    m_alerts = new AlertAnswerer;
    // The program's window manager exists before the login window, as in the program; its prompts are kept.
    views::CSystemTray::setTrayAvailableProbe([]() { return false; });
    // The handler holds a pointer to this test object, so cleanupTestCase() has to remove it
    // before the object goes away.
    views::CMainDlgManager::setPromptHandler([this](const QString &, const QString &text) { m_prompts << text; });
    views::CMainDlgManager::instance();
    m_dlg = new views::CLoginDlg;
    // The window is made with new, so the shared pointer is set by hand. Code that looks up the
    // login window through it then finds this one and not a second.
    views::CLoginDlg::s_pInstance = m_dlg;
    m_dlg->show();
    // Showing the window is what starts loading the engine, so the initialisation is awaited only
    // after it is on screen, and with a generous limit.
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg));
    QTRY_VERIFY_WITH_TIMEOUT(login()->isSdkInitialized(), 20000);
}

void TstLoginWindowX11::cleanupTestCase()
{
    // Everything is taken down from the outside in: the call first, then the windows, then the
    // background tasks, and the engines last.
    leaveIfInCall();
    if (views::CHomeDlg *home = views::CHomeDlg::existingInstance()) {
        // The window manager drops its pointer before the home window is deleted, otherwise it
        // would be left pointing to freed memory. If no case signed in, there is no home window
        // and the block is skipped.
        views::CMainDlgManager::instance()->setHomeDlg(nullptr);
        home->releaseResource();
        delete home;
    }
    delete m_dlg;
    delete m_alerts;
    // Tasks still in the pool may be using the engines, so they finish before these are released.
    QThreadPool::globalInstance()->waitForDone();
    views::CMainDlgManager::instance()->releaseEngines();
    views::CMainDlgManager::setPromptHandler(nullptr);
    models::CZVSdkManager::setEngineFactory(nullptr, nullptr);
}

// A meeting joined here ends before the next case: its engine thread keeps delivering while the call lasts,
// into a program that may be ending.
void TstLoginWindowX11::leaveIfInCall()
{
    models::CCallController *call = models::CCallController::instance();
    // A join still under way ends in the meeting or outside it first.
    QTRY_VERIFY_WITH_TIMEOUT(call->getCallStatus() != enums::Joining && call->getCallStatus() != enums::Calling, 30000);
    // Only a call that really got into the meeting has to be left. A join that failed has already
    // ended outside it.
    if (call->isInConference()) {
        call->leaveConf();
        QTRY_COMPARE_WITH_TIMEOUT(call->getCallStatus(), enums::Ended, 20000);
    }
    // The status can change before the background work is over, so the leave and launch threads
    // are awaited as well. A check that fails in here returns from this helper only, and the
    // caller carries on.
    QTRY_VERIFY(!call->leaveConfThread() && !call->launchConfThread());
}

void TstLoginWindowX11::cleanup()
{
    // The call ends first, while the user is still signed in. Signing out then leads back to the
    // login window.
    leaveIfInCall();
    signOut();
    // A stored domain would send the next sign-in through loginWithDomain instead of
    // loginWithLocation, so what signsInWithSsoDomain() saved must not remain.
    CUserConfigUtils::instance()->setSSO(QString());
}

// Brings the program back to the signed-out state from wherever a case stopped, including one that
// failed halfway or never signed in.
void TstLoginWindowX11::signOut()
{
    // A sign-out begun earlier may still be running, and a second must not overlap it.
    QTRY_VERIFY(!login()->logoutThread());
    // A sign-in under way gets up to five seconds to settle, so that its late answer does not undo
    // the sign-out below.
    if (login()->getLoginStatus() == enums::LoggingIn)
        QTRY_VERIFY_WITH_TIMEOUT(login()->getLoginStatus() != enums::LoggingIn, 5000);
    login()->logout();
    // The status is awaited first and the end of the thread second, since the model can report
    // NotLogin while the thread is still finishing.
    QTRY_VERIFY(login()->getLoginStatus() == enums::NotLogin);
    QTRY_VERIFY(!login()->logoutThread());
    // Set by hand because signing out does not by itself promise the options page, and
    // openAccountPage() starts from there.
    login()->setLoginProgress(enums::LoginOptions);
    // Signed out, the login window is the one that shows.
    QTRY_VERIFY(m_dlg->isVisible());
    // The home window may never have been created, in which case there is nothing to wait for.
    views::CHomeDlg *home = views::CHomeDlg::existingInstance();
    QTRY_VERIFY(!home || !home->isVisible());
}

// The home window is created, registered with the window manager and shown before the login window
// is expected to be gone. Each wait gives the event loop time to carry out the hand-over.
void TstLoginWindowX11::verifyHomeTookOver()
{
    QTRY_VERIFY(views::CHomeDlg::existingInstance());
    // Both sides are compared as QWidget pointers because QCOMPARE needs operands of the same
    // type.
    QCOMPARE(views::CMainDlgManager::instance()->homeDlg(),
             static_cast<QWidget *>(views::CHomeDlg::existingInstance()));
    QTRY_VERIFY(views::CHomeDlg::existingInstance()->isVisible());
    QTRY_VERIFY(!m_dlg->isVisible());
}

// The page changes within the click itself, so the check does not wait. The options page must be
// the current one when this is called.
void TstLoginWindowX11::openAccountPage()
{
    m_dlg->optionsPage()->loginButton()->click();
    QCOMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(m_dlg->accountPage()));
}

void TstLoginWindowX11::startsOnTheOptionsPage()
{
    QTRY_COMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(m_dlg->optionsPage()));
    // The loading display may not exist or may already be hidden, and both mean that loading is
    // over.
    QTRY_VERIFY(!m_dlg->loadingFlagDlg() || !m_dlg->loadingFlagDlg()->isVisible());
    QVERIFY(m_dlg->closeButton()->isVisible());
    // The options page is the first one, so there is nothing to go back to and just the close
    // button is offered.
    QVERIFY(!m_dlg->backButton()->isVisible());
}

void TstLoginWindowX11::signsInWithAccount()
{
    openAccountPage();
    views::CLoginInfoForm *page = m_dlg->accountPage();
    // The blanks are typed on purpose: the engine must receive "alice" without them, as the third
    // argument checked below.
    page->accountEdit()->setText(QStringLiteral(" alice "));
    page->passwordEdit()->setText(QStringLiteral("Alice-Secret-7"));
    // A real mouse click on the visible button, unlike click(), also depends on the button being
    // where the user can reach it.
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(login_test::lastArg("loginWithLocation", 2), QStringLiteral("alice"));
    // The button shows a waiting state during the sign-in and must have left it, or it would still
    // be waiting when the window comes back.
    QVERIFY(!page->loginButton()->isWaiting());
    verifyHomeTookOver();
}

void TstLoginWindowX11::signsInWithPhoneCode()
{
    openAccountPage();
    QVERIFY(m_dlg->modeSwitch()->isVisible());
    // The signal is emitted directly and stands for a click on the switch in the title.
    emit m_dlg->modeSwitch()->signal_clicked();
    views::CLoginInfoForm *page = m_dlg->accountPage();
    QCOMPARE(page->currentLoginMode(), int(views::CLoginInfoForm::Phonepage));
    QCOMPARE(m_dlg->titleLabel()->text(), QStringLiteral("Verification Code"));
    page->cellphoneEdit()->setText(QStringLiteral("13800000001"));
    page->sendCodeButton()->click();
    // The request for a code is answered later with an id. The code is entered only when the id
    // has arrived, so the sign-in can refer to that request.
    QTRY_VERIFY(!login()->verificationCodeRequestId().isEmpty());
    page->verificationEdit()->setText(QStringLiteral("246810"));
    QTest::keyClick(page->verificationEdit(), Qt::Key_Return);
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // Only a phone number was typed, yet the engine found the account it belongs to.
    QCOMPARE(QString::fromUtf8(login()->getLoginUserInfo().username), QStringLiteral("paul"));
    verifyHomeTookOver();
    // The account page keeps its mode after a sign-out, so the case signs out itself and switches
    // back. Otherwise the next case would type into the phone page. The second sign-out in
    // cleanup() then finds the user already signed out.
    signOut();
    emit m_dlg->modeSwitch()->signal_clicked();
    QCOMPARE(page->currentLoginMode(), int(views::CLoginInfoForm::Accountpage));
}

void TstLoginWindowX11::signsInWithSsoDomain()
{
    openAccountPage();
    views::CLoginInfoForm *page = m_dlg->accountPage();
    // Account and password are typed before the domain page is opened, to show later that the
    // detour does not clear them.
    page->accountEdit()->setText(QStringLiteral("dora"));
    page->passwordEdit()->setText(QStringLiteral("Dora-Secret-2"));
    QVERIFY(page->ssoIcon()->isVisible());
    leftClick(page->ssoIcon());
    QCOMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(m_dlg->ssoPage()));
    m_dlg->ssoPage()->domainEdit()->setText(QStringLiteral("sso.example"));
    // Saving stores the domain and returns to the account page within the click, so the checks
    // that follow need no waiting.
    m_dlg->ssoPage()->saveButton()->click();
    // Back on the account page, what was typed before is still there.
    QCOMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(page));
    QCOMPARE(page->accountEdit()->text(), QStringLiteral("dora"));
    page->loginButton()->click();
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    // With a domain stored, the same login button uses another engine call, and the domain is its
    // fourth argument.
    QCOMPARE(login_test::lastArg("loginWithDomain", 3), QStringLiteral("sso.example"));
    verifyHomeTookOver();
}

void TstLoginWindowX11::passesTheSecondFactor()
{
    openAccountPage();
    views::CLoginInfoForm *page = m_dlg->accountPage();
    page->accountEdit()->setText(QStringLiteral("tom"));
    page->passwordEdit()->setText(QStringLiteral("Tom-Secret-12"));
    page->loginButton()->click();
    // The password is right, but the engine asks for a second factor, so the window changes to
    // that page and does not finish the sign-in.
    QTRY_COMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(m_dlg->twoFactorPage()));
    views::CLoginTwoFactorAuthenticationForm *factor = m_dlg->twoFactorPage();
    // The account has two numbers and the page names the first.
    QCOMPARE(factor->numberTip()->text(), QStringLiteral("Authentication Code will be sent to 138****0001"));
    QCOMPARE(m_dlg->titleLabel()->text(), QStringLiteral("Two-Factor Authentication"));
    // Without a code there is nothing to confirm, so the button is still off.
    QVERIFY(!factor->okButton()->isEnabled());
    // The code field asks for the text message through this signal. Exactly one request must reach
    // the engine.
    emit factor->codeEdit()->sigSendVerificationCode();
    QTRY_COMPARE(int(login_test::control()->calls("getTwoFactorAuthCode").size()), 1);
    // A wrong code keeps the page and tells the user; the right one finishes the login.
    m_prompts.clear();
    factor->codeEdit()->setText(QStringLiteral("SMS-000000"));
    factor->okButton()->click();
    QTRY_VERIFY(m_prompts.contains(QStringLiteral("Wrong authorization code(1121).")));
    // The waiting display must be gone before the state is judged, because it covers the time in
    // which the answer is still being handled.
    QTRY_VERIFY(!m_dlg->waitingDlg() || !m_dlg->waitingDlg()->isVisible());
    // The sign-in stays open after a wrong code, so a second attempt on the same page can complete
    // it without entering the password again.
    QCOMPARE(login()->getLoginStatus(), enums::LoggingIn);
    QCOMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(factor));
    QVERIFY(m_dlg->isVisible());
    factor->codeEdit()->setText(QStringLiteral("SMS-553311"));
    factor->okButton()->click();
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    verifyHomeTookOver();
}

void TstLoginWindowX11::replacesAnExpiredPassword()
{
    openAccountPage();
    views::CLoginInfoForm *page = m_dlg->accountPage();
    page->accountEdit()->setText(QStringLiteral("exp"));
    page->passwordEdit()->setText(QStringLiteral("Exp-Secret-15"));
    // Cleared before the click, because the message about the expired password appears together
    // with the change of page.
    m_alerts->clear();
    page->loginButton()->click();
    QTRY_COMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(m_dlg->passwordPage()));
    QVERIFY(m_alerts->saw(QStringLiteral("Your password has expired, please change it.")));
    views::CLoginChangePassWordForm *form = m_dlg->passwordPage();
    // The user has just signed in with the old password, so the form does not ask for it and only
    // the new one is entered, twice.
    QVERIFY(!form->oldRow()->isVisible());
    form->newEdit()->setText(QStringLiteral("Exp-Renewed-16"));
    form->confirmEdit()->setText(QStringLiteral("Exp-Renewed-16"));
    // The home window asks about the renewed password's expiry; this user keeps it ("OK", not "Change").
    m_alerts->declineWhenSaying(QStringLiteral("days to expire"));
    form->saveButton()->click();
    // The change is reported and the user is signed in with the new password.
    QTRY_VERIFY(m_alerts->saw(QStringLiteral("Password changed successfully.")));
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);
    QCOMPARE(QString::fromUtf8(login()->getLoginUserInfo().username), QStringLiteral("exp"));
    // The login model must hold the new password from now on, as a later sign-in or change
    // compares with it.
    QCOMPARE(login()->getPasswd(), QStringLiteral("Exp-Renewed-16"));
    verifyHomeTookOver();
    // The number of days comes from the engine, so it is read here and put into the expected text
    // instead of being fixed in the test.
    const int days = login()->getLoginUserInfo().daysBeforePasswordExpiration;
    QVERIFY(days > 0);
    QTRY_VERIFY(m_alerts->saw(
        QStringLiteral("Your password has %1 days to expire. Please consider changing it as soon as possible.")
            .arg(days)));
    // A message box still open would block the windows of the next case.
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TstLoginWindowX11::joinsAnonymously()
{
    // Stored before the page opens, because the page takes the name from the settings when it is
    // shown.
    CUserConfigUtils::instance()->setDisplayName(QStringLiteral("Guest Kept"));
    m_dlg->optionsPage()->joinButton()->click();
    views::CLoginJoinConfForm *page = m_dlg->joinPage();
    QCOMPARE(m_dlg->pageStack()->currentWidget(), static_cast<QWidget *>(page));
    QCOMPARE(page->nameEdit()->text(), QStringLiteral("Guest Kept"));
    // The field is emptied so that the join has to fall back on the stored name.
    page->nameEdit()->clear();
    m_alerts->clear();
    // There is a password but no number, so the page refuses the text and no anonymous sign-in
    // begins.
    page->numberBox()->setCurrentText(QStringLiteral("*9001"));
    page->videoButton()->click();
    QTRY_VERIFY(m_alerts->saw(QStringLiteral("Invalid meeting ID.")));
    QCOMPARE(login()->getLoginStatus(), enums::NotLogin);

    page->numberBox()->setCurrentText(QStringLiteral("9001"));
    page->videoButton()->click();
    // The status changes within the click, while the call to the engine follows later and has to
    // be awaited.
    QCOMPARE(login()->getLoginStatus(), enums::AnonymousLoggingIn);
    QTRY_COMPARE(int(login_test::control()->calls("joinConferenceWithLocation").size()), 1);
    // The third argument is the meeting number. The case ends with the join possibly still under
    // way, and leaveIfInCall() sees it through.
    QCOMPARE(login_test::lastArg("joinConferenceWithLocation", 2), QStringLiteral("9001"));
    // The empty field used the stored name, and left it stored.
    QCOMPARE(CUserConfigUtils::instance()->getDisplayName(), QStringLiteral("Guest Kept"));
    QCOMPARE(login()->getDisplayName(), QStringLiteral("Guest Kept"));
}

void TstLoginWindowX11::profileRenamesAndChangesAvatar()
{
    openAccountPage();
    views::CLoginInfoForm *page = m_dlg->accountPage();
    page->accountEdit()->setText(QStringLiteral("alice"));
    page->passwordEdit()->setText(QStringLiteral("Alice-Secret-7"));
    page->loginButton()->click();
    QTRY_COMPARE(login()->getLoginStatus(), enums::LoggedIn);

    // The pointer becomes null when the dialog is deleted, which the end of this case uses to see
    // that closing it also frees it.
    QPointer<views::CMyInfoDlg> profile = new views::CMyInfoDlg(nullptr);
    profile->show();
    QVERIFY(QTest::qWaitForWindowExposed(profile));
    QCOMPARE(profile->displayNameLabel()->text(), QStringLiteral("Alice Example"));
    // The dialog's labels are looked up by their object names, so renaming one of them breaks this
    // check at run time and not at compile time.
    QCOMPARE(profile->contentLabel("m_pLblAccountContent")->text(), QStringLiteral("alice"));
    QCOMPARE(profile->contentLabel("m_pLblEmailContent")->text(), QStringLiteral("alice@example.test"));

    // Rename: the login model, which hands the name to joins and pages, follows.
    QSignalSpy nameChanged(login(), &CLoginManager::sigDisplayNameChanged);
    profile->editButton()->click();
    QVERIFY(profile->nameEditor());
    // The outer blanks are removed before the name is sent. The editor disappears only when the
    // change has been accepted, so waiting for that also waits for the engine.
    profile->nameEditor()->setText(QStringLiteral("  Alice Renamed "));
    QTest::keyClick(profile->nameEditor(), Qt::Key_Return);
    QTRY_VERIFY(!profile->nameEditor());
    QCOMPARE(profile->displayNameLabel()->text(), QStringLiteral("Alice Renamed"));
    QCOMPARE(login()->getDisplayName(), QStringLiteral("Alice Renamed"));
    // At least one signal is required. A further one for the same name does no harm, so the count
    // is left open.
    QVERIFY(nameChanged.count() >= 1);
    QVERIFY(!profile->m_bBusy);

    // Avatar: open a picture, upload what the frame shows.
    const QString picture = m_dir.filePath(QStringLiteral("me.png"));
    // One plain colour makes the check independent of how the picture is scaled or placed in the
    // frame.
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(QColor(0x28, 0xc9, 0x83));
    QVERIFY(image.save(picture));
    // The chooser is replaced so that no file dialog opens, which would wait for a user. The path
    // is captured by value, as the function is kept beyond this statement.
    views::CMyHeadpicDlg::setFileChooser([picture](QWidget *) { return picture; });
    const QString avatar = CUserConfigUtils::instance()->getHeaderImagePath();
    // An avatar left from earlier would make the later check for the file meaningless, so it is
    // removed first.
    QFile::remove(avatar);
    QSignalSpy avatarChanged(login(), &CLoginManager::sigAvatarDownloadedOk);
    m_alerts->clear();
    bool sawDialog = false;
    QSize frame;
    // The avatar dialog is modal and runs its own event loop, so the test cannot go on line by
    // line while it is open. This timer ticks inside that loop and presses the buttons.
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&sawDialog, &driver, &frame]() {
        // Other modal windows, such as message boxes, give null here, and the timer simply tries
        // again after 20 ms.
        auto *dlg = qobject_cast<views::CMyHeadpicDlg *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        sawDialog = true;
        // Stopped before the first click, since the clicks can run the event loop and another tick
        // would start the same steps again.
        driver.stop();
        // The editor's size is noted now, because the dialog is gone when the uploaded picture is
        // compared with it.
        frame = dlg->editor()->size();
        // Upload is offered only once a picture is open. A failed check in here leaves just this
        // function, not the test.
        QVERIFY(!dlg->uploadButton()->isEnabled());
        dlg->openButton()->click();
        QVERIFY(dlg->uploadButton()->isEnabled());
        dlg->uploadButton()->click();
    });
    driver.start();
    // Queued so that this line returns at once. The slot then runs during the wait below, which
    // keeps the modal dialog from holding up the test itself.
    QMetaObject::invokeMethod(profile.data(), "slot_m_pLblAvatar_clicked", Qt::QueuedConnection);
    QTRY_VERIFY_WITH_TIMEOUT(m_alerts->saw(QStringLiteral("Upload picture succeeded.")), 10000);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(sawDialog);
    QCOMPARE(avatarChanged.count(), 1);
    QVERIFY(QFile::exists(avatar));
    // Exactly what the frame showed, at the frame's size.
    QCOMPARE(QImage(avatar).size(), frame);
    // The middle of the frame is covered by the picture, so its green part must be the 0xc9 that
    // was painted into it.
    QCOMPARE(QImage(avatar).pixelColor(frame.width() / 2, frame.height() / 2).green(), 0xc9);
    // The framed picture is written to a temporary file for the upload, and that file must be
    // removed afterwards.
    QVERIFY(!QFile::exists(views::CMyHeadpicDlg::uploadTempPath()));
    QCOMPARE(login()->getLoggedInUserAvatarPath(), avatar);
    // The chooser is shared by all dialogs of this kind, so the replacement is taken out again.
    views::CMyHeadpicDlg::setFileChooser(nullptr);
    QVERIFY(!profile->m_bBusy);
    profile->close();
    // The dialog deletes itself after closing, but only when the event loop runs again, hence the
    // wait.
    QTRY_VERIFY(!profile);
}

// QTEST_MAIN would create the application itself and leave no place for the two settings below,
// which have to come first.
int main(int argc, char **argv)
{
    // The home window that takes over after a sign-in hosts Qt WebEngine pages.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Turns off the browser engine's sandbox for this test. The variable has to be in the
    // environment before the first web page starts its helper processes.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // Declared after the application, so it is destroyed first and its members never outlive the
    // application object.
    TstLoginWindowX11 test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_loginwindow_x11.moc"
