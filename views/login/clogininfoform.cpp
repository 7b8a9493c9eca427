/*
 * Builds and runs the page where a user signs in with an account and password, or with a mobile
 * number and a code. Text and page changes recompute whether the login button is enabled; a click
 * or Return hands the current page's fields to CLoginManager, whose status signal comes back to
 * start or stop the button's waiting look. Stored values enter through refreshData(), and a
 * one-second timer drives the wait before a code can be requested again. The constructor builds
 * the widgets, then the timer, and sets the texts last, because they need both.
 */
#include "views/login/clogininfoform.h"

#include "custom_controls/caddresstipswidget.h"
#include "custom_controls/cclearline.h"
#include "custom_controls/cclickedlabel.h"
#include "custom_controls/chovercheckbox.h"
#include "custom_controls/cwaitingbutton.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cformcolumn.h"
#include "views/base/cuienvironment.h"
#include "views/base/cwidgetutils.h"
#include "views/home/cmaindlgmanager.h"
#include "views/login/cwebwechatwrapperform.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

using custom_controls::CClearLine;
using custom_controls::CClickedLabel;

namespace {
// Wait in seconds before another code can be requested. The label shows this number first and
// counts down to 0 inclusive, so the button comes back on tick 31, not 30.
const int kResendSeconds = 30;

// Style rules select fields by object name, such as #m_pEditVerification in
// updateVerificationStyle(), so a renamed field silently loses its look. The fixed height of the
// page stack in buildForm() counts on the 32 set here.
CClearLine *makeField(QWidget *parent, const char *name)
{
    auto *edit = new CClearLine(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedHeight(32);
    edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return edit;
}

CClickedLabel *makeIcon(QWidget *parent, const char *name)
{
    auto *label = new CClickedLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(40, 40);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}
} // namespace

CLoginInfoForm::CLoginInfoForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    // Has to come first: the lines below use the widget pointers it fills, which are null until
    // then.
    buildForm();
    m_pStackedLogin->setCurrentIndex(Accountpage);
    // Without an app config all three entries are hidden. For the SSO icon this is a first
    // setting; showOtherLoginEntry() decides again with one more condition.
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    m_pWidgetWechat->setVisible(app && app->getEnableWeChat4Login());
    m_pWgtLinkdood->setVisible(app && app->getEnableLinkdood4Login());
    m_pLblOtherlogin->setVisible(app && app->getShowSSOLogin());
    // Called by hand because the text and page signals are not connected yet. The fields are still
    // empty, so the button starts disabled.
    updateLoginButtonState();
    m_pButtonSetHelp->installEventFilter(this);
    m_pAddressTips = new CAddressTipsWidget(this);
    m_pAddressTips->installEventFilter(this);
    m_pAddressTips->hide();

    connect(m_pLblServerSet, &CClickedLabel::clicked, this, &CLoginInfoForm::slotOnBtnServerSetClicked);
    connect(m_pLblOtherlogin, &CClickedLabel::clicked, this, &CLoginInfoForm::slotOnBtnOtherClicked);
    connect(m_pLblWechat, &CClickedLabel::clicked, this, &CLoginInfoForm::slotOnBtnWechatClicked);
    connect(m_pLblLinkdoodLogin, &CClickedLabel::clicked, this, &CLoginInfoForm::slotOnBtnLinkdoodClicked);
    connect(m_pBtnLogin, &QPushButton::clicked, this, &CLoginInfoForm::slotOnBtnLoginClicked);
    // The fields of both pages share these two slots, which look at the current page to tell which
    // pair counts. textChanged also fires for setText() and clear(), so code that fills a field
    // need not update the button itself.
    for (CClearLine *edit : {m_pEditAccount, m_pEditPasswd, m_pEditCellphone, m_pEditVerification}) {
        connect(edit, &QLineEdit::returnPressed, this, &CLoginInfoForm::slotOnBtnLoginClicked);
        connect(edit, &QLineEdit::textChanged, this, &CLoginInfoForm::slot_textChanged);
    }
    connect(m_pBtGetVerification, &QPushButton::clicked, this, &CLoginInfoForm::slotOnBtnGetVerificationClicked);
    connect(m_pStackedLogin, &QStackedWidget::currentChanged, this,
            &CLoginInfoForm::on_stackedWidget_login_currentChanged);
    // Must exist before slotOnLanguageChanged() runs below, since that reaches
    // updateVerificationText(), which asks the timer whether it is active. It is not started here,
    // so the button first reads "Send".
    m_pTimer = new QTimer(this);
    m_pTimer->setInterval(1000);
    connect(m_pTimer, &QTimer::timeout, this, &CLoginInfoForm::slotOnTimerOut);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginInfoForm::slotOnLanguageChanged);
    models::CLoginManager *login = models::CLoginManager::instance();
    connect(login, &models::CLoginManager::loginStatusChanged, this, &CLoginInfoForm::slotOnLoginStatusChanged);
    connect(login, &models::CLoginManager::sigAutoLoggingInFailed, this, &CLoginInfoForm::slotOnAutoLoggingInFailed);
    // The field and its button are watched as a pair, so that hovering either one lights up the
    // border around both.
    m_pEditVerification->installEventFilter(this);
    m_pBtGetVerification->installEventFilter(this);
    // The signal connected above reports later language changes only, so the first texts are set
    // by this direct call.
    slotOnLanguageChanged();
    updateVerificationStyle();
}

CLoginInfoForm::~CLoginInfoForm() = default;

void CLoginInfoForm::buildForm()
{
    setObjectName(QStringLiteral("CLoginInfoForm"));
    QWidget *column = CFormColumn::addColumn(this, "verticalWidget", 280);
    CFormColumn form(column, QMargins(0, 16, 0, 0));
    QVBoxLayout *layout = form.layout();

    m_pStackedLogin = new QStackedWidget(column);
    m_pStackedLogin->setObjectName(QStringLiteral("stackedWidget_login"));
    // 80 is two fields of 32 plus the page spacing of 16 between them, and both pages have that
    // shape. A new field height or spacing needs a matching change here, or the fields no longer
    // fit.
    m_pStackedLogin->setFixedHeight(80);
    auto *accountPage = new QWidget(m_pStackedLogin);
    accountPage->setObjectName(QStringLiteral("Accountpage"));
    auto *accountLayout = new QVBoxLayout(accountPage);
    accountLayout->setContentsMargins(0, 0, 0, 0);
    accountLayout->setSpacing(16);
    m_pEditAccount = makeField(accountPage, "m_pEditAccount");
    accountLayout->addWidget(m_pEditAccount);
    auto *passwordRow = new QWidget(accountPage);
    passwordRow->setObjectName(QStringLiteral("widget_Password"));
    auto *passwordLayout = new QHBoxLayout(passwordRow);
    passwordLayout->setContentsMargins(0, 0, 0, 0);
    m_pEditPasswd = makeField(passwordRow, "m_pEditPasswd");
    m_pEditPasswd->setEchoMode(QLineEdit::Password);
    passwordLayout->addWidget(m_pEditPasswd);
    accountLayout->addWidget(passwordRow);
    accountLayout->addStretch(1);
    // Added first, so it gets index 0 and matches Accountpage; the phone page added below gets 1.
    // The index comparisons in this class depend on that order.
    m_pStackedLogin->addWidget(accountPage);

    auto *phonePage = new QWidget(m_pStackedLogin);
    phonePage->setObjectName(QStringLiteral("Phonepage"));
    auto *phoneLayout = new QVBoxLayout(phonePage);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    phoneLayout->setSpacing(16);
    m_pEditCellphone = makeField(phonePage, "m_pEditCellphone");
    phoneLayout->addWidget(m_pEditCellphone);
    auto *codeRow = new QWidget(phonePage);
    codeRow->setObjectName(QStringLiteral("widget_Verification"));
    auto *codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    // No gap, because updateVerificationStyle() draws the field without a right border and the
    // button without a left one: side by side they look like a single box.
    codeLayout->setSpacing(0);
    m_pEditVerification = makeField(codeRow, "m_pEditVerification");
    codeLayout->addWidget(m_pEditVerification);
    m_pBtGetVerification = new QPushButton(codeRow);
    m_pBtGetVerification->setObjectName(QStringLiteral("pBt_GetVerification"));
    m_pBtGetVerification->setMinimumSize(120, 32);
    m_pBtGetVerification->setMaximumHeight(32);
    m_pBtGetVerification->setCursor(Qt::PointingHandCursor);
    // Inside a dialog, Return can trigger an auto-default button. Return in these fields is meant
    // to log in, not to request a code.
    m_pBtGetVerification->setAutoDefault(false);
    codeLayout->addWidget(m_pBtGetVerification);
    phoneLayout->addWidget(codeRow);
    phoneLayout->addStretch(1);
    m_pStackedLogin->addWidget(phonePage);
    layout->addWidget(m_pStackedLogin);
    layout->addSpacing(8);

    m_pBtnLogin = form.addButton<custom_controls::CWaitingButton>("m_pBtnLogin", 40, 16);

    auto *optionsRow = new QHBoxLayout;
    optionsRow->setContentsMargins(0, 0, 0, 0);
    m_pChkBoxKeepLogin = new custom_controls::CHoverCheckBox(column);
    m_pChkBoxKeepLogin->setObjectName(QStringLiteral("m_pChkBoxKeepLogin"));
    m_pChkBoxKeepLogin->setFixedHeight(20);
    m_pChkBoxKeepLogin->setCursor(Qt::PointingHandCursor);
    optionsRow->addWidget(m_pChkBoxKeepLogin);
    optionsRow->addStretch(1);
    auto *serverRow = new QWidget(column);
    serverRow->setObjectName(QStringLiteral("widget_serverset"));
    auto *serverLayout = new QHBoxLayout(serverRow);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->setSpacing(4);
    m_pLblServerSet = new CClickedLabel(serverRow);
    m_pLblServerSet->setObjectName(QStringLiteral("label_ServerSet"));
    m_pLblServerSet->setCursor(Qt::PointingHandCursor);
    serverLayout->addWidget(m_pLblServerSet);
    m_pButtonSetHelp = new QPushButton(serverRow);
    m_pButtonSetHelp->setObjectName(QStringLiteral("button_SetHelp"));
    m_pButtonSetHelp->setFixedSize(16, 16);
    m_pButtonSetHelp->setAutoDefault(false);
    // Keeps the button out of the tab order and lets a click on it leave the focus in the field
    // being edited.
    m_pButtonSetHelp->setFocusPolicy(Qt::NoFocus);
    serverLayout->addWidget(m_pButtonSetHelp);
    optionsRow->addWidget(serverRow);
    layout->addLayout(optionsRow);
    layout->addStretch(1);

    m_pOtherRow = new QWidget(column);
    m_pOtherRow->setObjectName(QStringLiteral("widget_OtherLogin"));
    m_pOtherRow->setFixedHeight(50);
    auto *otherLayout = new QHBoxLayout(m_pOtherRow);
    otherLayout->setContentsMargins(0, 0, 0, 0);
    otherLayout->setSpacing(0);
    otherLayout->addStretch(1);
    m_pWidgetWechat = new QWidget(m_pOtherRow);
    m_pWidgetWechat->setObjectName(QStringLiteral("m_pWidgetwechat"));
    // The wrapper is 82 wide and the icon 40, so 42 remain. The stretch puts them on the inner
    // side, here and in the Linkdood wrapper, which holds the outer icons away from the SSO icon
    // in the middle. Hiding a wrapper removes its icon and the gap together.
    m_pWidgetWechat->setFixedSize(82, 50);
    auto *wechatLayout = new QHBoxLayout(m_pWidgetWechat);
    wechatLayout->setContentsMargins(0, 0, 0, 0);
    m_pLblWechat = makeIcon(m_pWidgetWechat, "m_pLblwechat");
    wechatLayout->addWidget(m_pLblWechat);
    wechatLayout->addStretch(1);
    otherLayout->addWidget(m_pWidgetWechat);
    m_pLblOtherlogin = makeIcon(m_pOtherRow, "m_pLblOtherlogin");
    otherLayout->addWidget(m_pLblOtherlogin, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_pWgtLinkdood = new QWidget(m_pOtherRow);
    m_pWgtLinkdood->setObjectName(QStringLiteral("m_pWgtLinkdood"));
    m_pWgtLinkdood->setFixedSize(82, 50);
    auto *linkdoodLayout = new QHBoxLayout(m_pWgtLinkdood);
    linkdoodLayout->setContentsMargins(0, 0, 0, 0);
    linkdoodLayout->addStretch(1);
    m_pLblLinkdoodLogin = makeIcon(m_pWgtLinkdood, "m_pLblLinkdoodLogin");
    linkdoodLayout->addWidget(m_pLblLinkdoodLogin);
    otherLayout->addWidget(m_pWgtLinkdood);
    otherLayout->addStretch(1);
    layout->addWidget(m_pOtherRow);
}

// Overwrites what is typed with the stored account, password, phone number and check box state,
// and empties the code field. Without a user config it returns early and the fields stay as they
// are.
void CLoginInfoForm::refreshData()
{
    qInfo() << "user:" << m_pEditAccount->text();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    const QString user = config->getEnterpriseUser();
    qInfo() << "username:" << user;
    m_pEditAccount->setText(user);
    m_pEditPasswd->setText(models::CLoginManager::instance()->getDecryptedPasswd());
    m_pEditCellphone->setText(config->getEnterprisePhoneNumber());
    m_pEditVerification->clear();
    // Filling the box from the setting must not write the setting back.
    if (m_bKeepLoginConnected)
        disconnect(m_pChkBoxKeepLogin, &QCheckBox::toggled, this, &CLoginInfoForm::slotOnChkBoxAutoLoginToggled);
    m_pChkBoxKeepLogin->setChecked(config->getRememberMe());
    connect(m_pChkBoxKeepLogin, &QCheckBox::toggled, this, &CLoginInfoForm::slotOnChkBoxAutoLoginToggled);
    // Tells the next refresh to disconnect first. Without that, every refresh would add one more
    // connection and a single click would run the slot several times.
    m_bKeepLoginConnected = true;
    qInfo() << "user:" << m_pEditAccount->text();
}

// Reloads the password alone, so an account or number the user has typed is kept.
void CLoginInfoForm::refreshPassword()
{
    qInfo() << "refreshPassword";
    m_pEditPasswd->setText(models::CLoginManager::instance()->getDecryptedPasswd());
}

// Decides both whether the SSO icon shows and where it sits. The alignment is set even while the
// icon is hidden. The cast relies on buildForm() giving m_pOtherRow a QHBoxLayout; with another
// layout type the visibility would still change, but the alignment would not.
void CLoginInfoForm::showOtherLoginEntry(bool alignRight)
{
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool show = app && app->getShowSSOLogin() && !app->getSpecificToolbar4Tarn();
    m_pLblOtherlogin->setVisible(show);
    if (auto *row = qobject_cast<QHBoxLayout *>(m_pOtherRow->layout()))
        row->setAlignment(m_pLblOtherlogin, alignRight ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
}

// Changing the index makes the stack emit currentChanged, which recomputes the login button for
// the page now visible. Text on the page left behind is kept.
void CLoginInfoForm::switchLoginMode()
{
    m_pStackedLogin->setCurrentIndex(m_pStackedLogin->currentIndex() == Accountpage ? Phonepage : Accountpage);
}

int CLoginInfoForm::currentLoginMode() const
{
    return m_pStackedLogin->currentIndex();
}

QString CLoginInfoForm::passwordText() const
{
    return m_pEditPasswd->text();
}

// Only the visible page's pair counts: with account "joe" and no password the button is off, even
// if a number and a code are filled in on the other page.
void CLoginInfoForm::updateLoginButtonState()
{
    bool enabled = false;
    if (m_pStackedLogin->currentIndex() == Accountpage)
        enabled = !m_pEditAccount->text().isEmpty() && !m_pEditPasswd->text().isEmpty();
    else
        enabled = !m_pEditCellphone->text().isEmpty() && !m_pEditVerification->text().isEmpty();
    m_pBtnLogin->setEnabled(enabled);
}

// The connection is made in refreshData(), so a toggle before the first refresh is not stored.
void CLoginInfoForm::slotOnChkBoxAutoLoginToggled(bool checked)
{
    qInfo() << "remember me:" << checked;
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setRememberMe(checked);
}

// Account, number and code are trimmed, but the password goes out as typed, since a space can be
// part of it: " joe " becomes "joe" while " pw" stays " pw". Only the account login is given the
// server address, which is an empty string when there is no user config.
void CLoginInfoForm::slotOnBtnLoginClicked()
{
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString server = config ? config->getServerAddress() : QString();
    qInfo() << "qstrServerAddress:" << server;
    models::CLoginManager *login = models::CLoginManager::instance();
    if (m_pStackedLogin->currentIndex() == Accountpage)
        login->login(server, m_pEditAccount->text().trimmed(), m_pEditPasswd->text(), false, false);
    else
        login->loginPhoneNumber(m_pEditCellphone->text().trimmed(), m_pEditVerification->text().trimmed());
}

void CLoginInfoForm::slot_textChanged(QString str)
{
    Q_UNUSED(str);
    updateLoginButtonState();
}

void CLoginInfoForm::on_stackedWidget_login_currentChanged(int index)
{
    Q_UNUSED(index);
    updateLoginButtonState();
}

void CLoginInfoForm::slotOnBtnGetVerificationClicked()
{
    const QString number = m_pEditCellphone->text().trimmed();
    qInfo() << "get verification code";
    // An empty number changes nothing: no request is made, no countdown starts and the button
    // stays enabled.
    if (number.isEmpty())
        return;
    // The count and the timer must both be set before updateVerificationText() reads them; with
    // the timer not yet running it would write "Send". The label therefore starts at "30s to
    // resend".
    m_iResendCountdown = kResendSeconds;
    models::CLoginManager::instance()->loginGetVerificationCode(number);
    m_pTimer->start();
    m_pBtGetVerification->setEnabled(false);
    updateVerificationText();
}

// Tests the value from before the decrement. The first tick turns 30 into 29, the tick that finds
// 1 leads to "0s to resend", and the next one finds 0, stops the timer and enables the button. The
// count then rests at -1, which is not shown: the label goes by the timer, so stop() has to come
// before the text update.
void CLoginInfoForm::slotOnTimerOut()
{
    const int previous = m_iResendCountdown;
    --m_iResendCountdown;
    if (previous <= 0) {
        m_pTimer->stop();
        m_pBtGetVerification->setEnabled(true);
    }
    updateVerificationText();
}

// Also runs on a language change, where it puts a running countdown into the new language without
// restarting it.
void CLoginInfoForm::updateVerificationText()
{
    if (!m_pTimer->isActive())
        m_pBtGetVerification->setText(tr("Send"));
    else
        m_pBtGetVerification->setText(tr("%1s to resend").arg(m_iResendCountdown));
}

// Prepares the normal and the highlighted look once per scale, so hover and focus events only swap
// finished strings. int() cuts off fractions: at scale 1.25 the font is 17px (from 17.5), the
// radius 2px (from 2.5) and the padding 10px.
void CLoginInfoForm::updateVerificationStyle()
{
    const double s = m_dScale > 0 ? m_dScale : 1.0;
    const QString font = QStringLiteral("%1px").arg(int(14 * s));
    const QString radius = QStringLiteral("%1px").arg(int(2 * s));
    const QString padding = QStringLiteral("%1px").arg(int(8 * s));
    // Filled in two rounds: the @ colour names go through CPalette::apply() here, the numbered
    // places through arg() below. The border colour stays open, as %4 here and %3 for the button,
    // so that one template serves both looks.
    const QString edit = CPalette::apply(QStringLiteral(
        "#m_pEditVerification{color: @grey-850; font-size: %1; border-left: 1px solid %4; border-top: 1px solid %4; "
        "border-bottom: 1px solid %4; border-right: 0px; border-top-left-radius: %2; border-bottom-left-radius: %2; "
        "border-top-right-radius: 0px; border-bottom-right-radius: 0px; padding-left: %3; background: @white;} "
        "#m_pEditVerification[text=\"\"]{color: @grey-300;}"));
    const QString button = CPalette::apply(QStringLiteral(
        "#pBt_GetVerification{color: @blue-600; font-size: %1; text-align: right; padding-right: 10px; "
        "border-right: 1px solid %3; border-top: 1px solid %3; border-bottom: 1px solid %3; border-left: 0px; "
        "border-top-right-radius: %2; border-bottom-right-radius: %2; border-top-left-radius: 0px; "
        "border-bottom-left-radius: 0px; background: @white;} #pBt_GetVerification:!enabled{color: @grey-400;}"));
    m_qstrEditNormal = edit.arg(font, radius, padding, CPalette::hex(CPalette::Grey200));
    m_qstrEditHighlight = edit.arg(font, radius, padding, CPalette::hex(CPalette::Blue600));
    m_qstrButtonNormal = button.arg(font, radius, CPalette::hex(CPalette::Grey200));
    m_qstrButtonHighlight = button.arg(font, radius, CPalette::hex(CPalette::Blue600));
    applyVerificationStyle(false);
}

// Field and button must change together, or the shared box would show two border colours. These
// sheets sit on the widgets themselves and therefore win over the form's own sheet from
// updateQss().
void CLoginInfoForm::applyVerificationStyle(bool highlighted)
{
    m_pEditVerification->setStyleSheet(highlighted ? m_qstrEditHighlight : m_qstrEditNormal);
    m_pBtGetVerification->setStyleSheet(highlighted ? m_qstrButtonHighlight : m_qstrButtonNormal);
}

// Returning true ends the event here, so the watched object does not receive it. The branch for
// the code row passes its events on instead, because the field and the button still need them for
// their own focus and hover handling.
bool CLoginInfoForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_pEditVerification || watched == m_pBtGetVerification) {
        // Focus lights the row only when the field gets it; the pointer does so over either part.
        // When the pointer leaves, the highlight stays as long as the field has the focus, so
        // clicking into the field and moving the mouse away keeps it lit.
        if ((watched == m_pEditVerification && type == QEvent::FocusIn) || type == QEvent::Enter)
            applyVerificationStyle(true);
        else if (type == QEvent::FocusOut)
            applyVerificationStyle(false);
        else if (type == QEvent::Leave && !m_pEditVerification->hasFocus())
            applyVerificationStyle(false);
        return CBaseScaleWgt::eventFilter(watched, event);
    }
    // Hides the bubble once its window is no longer the active one, for example when the user
    // switches to another window.
    if (watched == m_pAddressTips && type == QEvent::WindowDeactivate) {
        if (!m_pAddressTips->isHidden())
            m_pAddressTips->hide();
        return true;
    }
    if (watched == m_pButtonSetHelp) {
        if (type == QEvent::Enter) {
            // The text is read again on each hover, so a changed server address needs no signal to
            // show up. It must be set before adjustSize(), because the size depends on it.
            m_pAddressTips->setTipText(models::CLoginManager::instance()->getServerText(), m_dScale);
            m_pAddressTips->show();
            m_pAddressTips->adjustSize();
            m_pAddressTips->showAbove(m_pButtonSetHelp->mapToGlobal(QPoint(0, 0)), m_pButtonSetHelp->size());
            return true;
        }
        if (type == QEvent::Leave) {
            m_pAddressTips->hide();
            return true;
        }
    }
    return CBaseScaleWgt::eventFilter(watched, event);
}

// Reacts to the left button only and ignores a null event. The form does not change the window
// itself; it just sets the login progress on the manager.
void CLoginInfoForm::slotOnBtnServerSetClicked(QMouseEvent *event)
{
    if (event && event->button() == Qt::LeftButton)
        models::CLoginManager::instance()->setLoginProgress(enums::ServerSettings);
}

void CLoginInfoForm::slotOnBtnOtherClicked(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    qInfo() << "sso domain";
    models::CLoginManager::instance()->setLoginProgress(enums::SsoDomain);
}

void CLoginInfoForm::slotOnBtnWechatClicked(QMouseEvent *event)
{
    if (!event || event->button() != Qt::LeftButton)
        return;
    auto *dlg = new CWebWechatWrapperForm(this);
    // exec() returns only after the dialog has closed. The dialog is then detached from this form
    // and left to deleteLater(), so the event loop frees it after this slot has returned.
    dlg->exec();
    dlg->setParent(nullptr);
    dlg->deleteLater();
}

void CLoginInfoForm::slotOnBtnLinkdoodClicked(QMouseEvent *event)
{
    Q_UNUSED(event);
}

void CLoginInfoForm::slotReceiveLinkdoodTokenSuccess(int code, QString message, QString strAppId)
{
    qInfo() << "linkdood token, code:" << code;
    // Emitted before the code is looked at, so the wait ends on failure as well as on success.
    emit signalHideWaitingDlg();
    if (code != 0) {
        qInfo() << "Failed to get Linkdood token.";
        CUiEnvironment::closeAllModualDlgs(false);
        AlertDlg::showOkAlert(CMainDlgManager::instance()->currentMainDlg(), tr("Prompt"),
                              QStringLiteral("Failed to get Linkdood token."));
        return;
    }
    // The message is expected to be JSON such as {"token":"abc"}. Text that does not parse is
    // logged and no login is started.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qInfo() << "parse json error:" << error.error;
        return;
    }
    models::CLoginManager::instance()->loginByLinkdood(doc.object().value(QStringLiteral("token")).toString(),
                                                       strAppId);
}

// Any status other than LoggingIn ends the waiting look, so success and failure need no cases of
// their own. stopWaiting() can therefore be called when the button was not waiting.
void CLoginInfoForm::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    if (loginStatus == enums::LoggingIn)
        m_pBtnLogin->startWaiting();
    else
        m_pBtnLogin->stopWaiting();
}

// The account is kept and only the password has to be typed again. Clearing it fires textChanged,
// which turns the login button off while the account page is showing.
void CLoginInfoForm::slotOnAutoLoggingInFailed()
{
    qInfo() << "auto login failed";
    m_pEditPasswd->clear();
}

// Qt does not translate texts that are already set, so a text added to this form must be set again
// here to follow a language change.
void CLoginInfoForm::slotOnLanguageChanged()
{
    m_pEditAccount->setPlaceholderText(tr("Account/Mobile/Email"));
    m_pEditPasswd->setPlaceholderText(tr("Password"));
    m_pEditCellphone->setPlaceholderText(tr("Mobile Number"));
    m_pEditVerification->setPlaceholderText(tr("Verification Code"));
    m_pBtnLogin->setText(tr("Log In"));
    m_pChkBoxKeepLogin->setText(tr("Keep logged in"));
    m_pLblServerSet->setText(tr("Server address"));
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // Must stay below the general account hint, which it replaces.
    if (app && app->getUseZEMRIKLoginInterface())
        m_pEditAccount->setPlaceholderText(tr("Unified identity authentication account"));
    updateVerificationText();
}

// m_dScale is stored before the calls that read it, and a scale of zero or less counts as 1.0. The
// code row has its own sheets with pixel sizes, so they are rebuilt at the end. The address bubble
// is not touched: it takes the new scale at the next hover.
void CLoginInfoForm::updateQss(double scale)
{
    setStyleSheet(QString());
    m_dScale = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-info-form.qss"), m_dScale);
    for (CClearLine *edit : {m_pEditAccount, m_pEditPasswd, m_pEditCellphone})
        edit->setScale(m_dScale, true);
    m_pEditVerification->setScale(m_dScale, false);
    m_pChkBoxKeepLogin->setScale(m_dScale);
    updateVerificationStyle();
}

void CLoginInfoForm::showEvent(QShowEvent *event)
{
    qInfo() << "user:" << m_pEditAccount->text();
    CBaseScaleWgt::showEvent(event);
}

void CLoginInfoForm::onScreenChanged()
{
    qDebug() << "CLoginInfoForm::onScreenChanged";
}

} // namespace views
} // namespace zv_app
