/*
 * Builds a three-field password form and carries a change from the Save click to the engine and
 * back. Each edit re-evaluates the Save button; saving checks the fields on the GUI thread, then a
 * worker thread makes the blocking engine call and posts its result back as a queued call. The
 * worker pointer doubles as the "change in progress" flag, and the stored policy sentence serves
 * both the hint label and the rejection toast. The toast is a separate window, so the form shows,
 * hides and repositions it itself.
 */
#include "views/login/cloginchangepasswordform.h"
#include "models/engine/cenginerecordfields.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/cwaitingbutton.h"
#include "helpers/cworkerthreads.h"
#include "models/settings/clinguist.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cformcolumn.h"
#include "views/base/cpromptwidget.h"
#include "views/base/cwidgetutils.h"
#include "zvsdk/zvaccountrecords.h"
#include "models/engine/enginetext.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

using custom_controls::CClearLine;

// Rows are laid out in the order they are added, from the old password down to Save. The button
// state is computed once by hand, since the textChanged connections are made afterwards, and the
// closing slotOnLanguageChanged() call supplies the first placeholders and button text.
CLoginChangePassWordForm::CLoginChangePassWordForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginChangePassWordForm"));
    CFormColumn form(CFormColumn::addColumn(this, "verticalWidget", 280));
    m_pEditOldPasswd = form.addFieldRow<CClearLine>("widget_oldPasswd", "m_pEditOldPasswd", 16, &m_pWidgetOldPasswd);
    m_pWidgetOldPasswd->setFixedHeight(48);
    m_pEditNewPasswd = form.addField<CClearLine>("m_pEditNewPasswd", 16);
    m_pEditConfirmPasswd = form.addField<CClearLine>("m_pEditConfirmPasswd", 6);
    for (CClearLine *edit : {m_pEditOldPasswd, m_pEditNewPasswd, m_pEditConfirmPasswd}) {
        edit->setEchoMode(QLineEdit::Password);
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edit->setPasswordMode();
    }
    m_pLabelPasswordTips = new QLabel(form.column());
    m_pLabelPasswordTips->setObjectName(QStringLiteral("label_PasswordTips"));
    m_pLabelPasswordTips->setWordWrap(true);
    m_pLabelPasswordTips->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form.layout()->addWidget(m_pLabelPasswordTips);
    form.addSpacing(20);
    m_pBtnSave = form.addButton<custom_controls::CWaitingButton>("m_pBtnSave", 40);
    form.addStretch();

    updateBtnState();
    connect(m_pBtnSave, &QPushButton::clicked, this, &CLoginChangePassWordForm::slotOnBtnSaveClicked);
    for (CClearLine *edit : {m_pEditOldPasswd, m_pEditNewPasswd, m_pEditConfirmPasswd}) {
        // Return in a field goes straight to the save slot without passing through the button, so
        // that slot cannot count on the button having been enabled.
        connect(edit, &QLineEdit::returnPressed, this, &CLoginChangePassWordForm::slotOnBtnSaveClicked);
        connect(edit, &QLineEdit::textChanged, this, &CLoginChangePassWordForm::slot_textChanged);
    }
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginChangePassWordForm::slotOnLanguageChanged);
    slotOnLanguageChanged();
}

CLoginChangePassWordForm::~CLoginChangePassWordForm()
{
    // The worker drops its result; the thread object goes once the engine call has returned.
    helpers::CWorkerThreads::releaseWithOwner(m_pChangePasswdThread);
    // The toast is detached before it is deleted, so it is already out of this form's child list
    // when the base destructor deletes the remaining children.
    if (m_pPromptWgt) {
        m_pPromptWgt->setParent(nullptr);
        delete m_pPromptWgt;
        m_pPromptWgt = nullptr;
    }
}

// Read from the signed-in user's record at each call, so the answer follows the account that is
// current at that moment.
bool CLoginChangePassWordForm::policyEnabled() const
{
    return models::CLoginManager::instance()->getLoginUserInfo().passwordStrengthCheckEnabled;
}

// Fills in an old password that is already known and hides its row, leaving two fields to type in.
// The hidden field still takes part in the checks of slotOnBtnSaveClicked(). Clearing the other
// two drops entries left from an earlier visit to the page.
void CLoginChangePassWordForm::setOldPasswd(const QString &text)
{
    m_pEditOldPasswd->setText(text);
    m_pWidgetOldPasswd->hide();
    m_pEditNewPasswd->clear();
    m_pEditConfirmPasswd->clear();
}

void CLoginChangePassWordForm::updateTips()
{
    updatePasswordTips();
}

// Unlike updateTips(), this also shows or hides the label, and it builds the sentence only when a
// policy applies.
void CLoginChangePassWordForm::updateTipsVisible()
{
    const bool enabled = policyEnabled();
    m_pLabelPasswordTips->setVisible(enabled);
    if (enabled)
        updatePasswordTips();
}

QString CLoginChangePassWordForm::policyText(const zv::engine::ZVPasswordPolicy &policy)
{
    QString text = tr("Password length %1-%2 bits").arg(policy.minLength).arg(policy.maxLength);
    // Each piece brings its own leading space, so joining with a bare comma is enough. Lengths 8
    // and 16 with lowercase and digit required give "Password length 8-16 bits, must contain
    // lowercase letter, digit."; with nothing required the sentence ends after "bits".
    QStringList pieces;
    if (policy.requireLowercase)
        pieces << tr(" lowercase letter");
    if (policy.requireUppercase)
        pieces << tr(" uppercase letter");
    if (policy.requireDigit)
        pieces << tr(" digit");
    if (policy.requireSpecialChar)
        pieces << tr(" special character ") + models::CEngineRecordFields::specialCharacters(policy);
    if (!pieces.isEmpty())
        text += tr(", must contain") + pieces.join(tr(","));
    return text + tr(".");
}

// Rebuilds the sentence from the engine's current policy, or empties it when no policy applies. An
// empty string also tells slotOnLanguageChanged() and updateQss() that there is nothing to
// rebuild. Without an engine manager the sentence comes from a default-constructed policy.
void CLoginChangePassWordForm::updatePasswordTips()
{
    if (!policyEnabled()) {
        m_qstrPasswordTips.clear();
    } else {
        zv::engine::ZVPasswordPolicy policy;
        if (models::CZVSdkManager *zv = models::CZVSdkManager::instance())
            policy = zv->getPasswordPolicy();
        m_qstrPasswordTips = policyText(policy);
    }
    m_pLabelPasswordTips->setText(m_qstrPasswordTips);
    m_pLabelPasswordTips->adjustSize();
}

void CLoginChangePassWordForm::updateBtnState()
{
    m_pBtnSave->setEnabled(!m_pEditOldPasswd->text().isEmpty() && !m_pEditNewPasswd->text().isEmpty() &&
                           !m_pEditConfirmPasswd->text().isEmpty());
}

void CLoginChangePassWordForm::slot_textChanged(QString str)
{
    Q_UNUSED(str);
    updateBtnState();
}

// The checks run from local to engine: the old password against the one the login manager holds,
// new against old, new against confirmation, and the policy last. The first failure shows its
// toast and ends the attempt, so one message appears at a time.
void CLoginChangePassWordForm::slotOnBtnSaveClicked()
{
    qInfo() << "save password";
    models::CLoginManager *login = models::CLoginManager::instance();
    const QString oldPassword = m_pEditOldPasswd->text().trimmed();
    const QString newPassword = m_pEditNewPasswd->text().trimmed();
    const QString confirm = m_pEditConfirmPasswd->text().trimmed();
    if (oldPassword != login->getPasswd()) {
        createPromptTip(tr("Original password is wrong!"), kPromptMs);
        return;
    }
    if (newPassword == oldPassword) {
        createPromptTip(tr("The new and old password is the same."), kPromptMs);
        return;
    }
    if (newPassword != confirm) {
        createPromptTip(tr("Your new password and confirmation password do not match."), kPromptMs);
        return;
    }
    const bool policy = policyEnabled();
    models::CZVSdkManager *zv = models::CZVSdkManager::instance();
    // validatePassword() returns 0 for an acceptable password. The toast reuses the stored policy
    // sentence, so updatePasswordTips() has to have run before this for the rule to be spelled
    // out.
    if (policy && zv && zv->validatePassword(newPassword.toUtf8().constData()) != 0) {
        createPromptTip(tr("Invalid, ") + m_qstrPasswordTips, kPromptMs);
        return;
    }
    // One change at a time: the pointer stays set until onChangePasswordInvoked() clears it. The
    // test stands before the waiting signal, so a repeated Return starts no second waiting state.
    if (m_pChangePasswdThread)
        return;
    emit login->sigShowWaiting();
    m_pBtnSave->startWaiting();
    // The worker gets a guarded pointer and its own UTF-8 copies. The byte arrays live inside the
    // lambda, which keeps the constData() pointers valid for the whole engine call, however the
    // fields change meanwhile.
    QPointer<CLoginChangePassWordForm> self(this);
    const QByteArray oldUtf8 = oldPassword.toUtf8();
    const QByteArray newUtf8 = newPassword.toUtf8();
    QThread *thread = QThread::create([self, policy, oldUtf8, newUtf8]() {
        qInfo() << "changePassword in thread:" << QThread::currentThreadId();
        models::CZVSdkManager *engine = models::CZVSdkManager::instance();
        bool ok = false;
        if (engine)
            ok = policy ? engine->changePasswordAES(oldUtf8.constData(), newUtf8.constData())
                        : engine->changePassword(oldUtf8.constData(), newUtf8.constData());
        QThread *current = QThread::currentThread();
        qInfo() << "changePassword done, isInterruptionRequested:" << current->isInterruptionRequested()
                << ", thread id:" << QThread::currentThreadId();
        // An interrupted worker reports nothing. Otherwise the result is queued to the form's
        // thread, because widgets may only be touched there; the call goes by method name, so that
        // name and its bool argument must match the declaration.
        if (current->isInterruptionRequested())
            return;
        if (self)
            QMetaObject::invokeMethod(self.data(), "onChangePasswordInvoked", Qt::QueuedConnection, Q_ARG(bool, ok));
    });
    m_pChangePasswdThread = thread;
    thread->start(QThread::InheritPriority);
}

void CLoginChangePassWordForm::onChangePasswordInvoked(bool rst)
{
    qInfo() << "rst:" << rst;
    // deleteLater() only takes effect back in the event loop, so wait() still has a live object
    // and returns once the worker's function has ended. Clearing the pointer allows the next
    // attempt, after a failure too.
    if (m_pChangePasswdThread) {
        m_pChangePasswdThread->deleteLater();
        m_pChangePasswdThread->wait();
        m_pChangePasswdThread = nullptr;
    }
    models::CLoginManager *login = models::CLoginManager::instance();
    emit login->sigHideWaiting();
    m_pBtnSave->stopWaiting();
    const QString newPassword = m_pEditNewPasswd->text().trimmed();
    if (!rst) {
        createPromptTip(tr("Change new password failed."), kPromptMs);
        return;
    }
    // The login manager gets the new password before sigPasswordChanged goes out, because the
    // login window's slot reads it back to sign in again. The success message appears here only
    // for a signed-in user; in a forced change that slot shows it.
    login->setPasswd(newPassword);
    qInfo() << "changePassword successfully.";
    if (login->getLoginStatus() == enums::LoggedIn) {
        login->setEncryptedPasswd(newPassword);
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("Password changed successfully."));
    }
    emit sigPasswordChanged();
}

void CLoginChangePassWordForm::createPromptTip(const QString &text, int durationMs)
{
    m_qstrLastPrompt = text;
    // A new toast replaces the previous one, so there is at most one, and its duration starts
    // afresh.
    if (m_pPromptWgt) {
        m_pPromptWgt->setParent(nullptr);
        delete m_pPromptWgt;
    }
    m_pPromptWgt = new CPromptWidget(nullptr);
    m_pPromptWgt->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
    m_pPromptWgt->setRelativeWidget(this);
    // Sizes follow the current scale and are cut to whole numbers: at 1.25 the width is 400 and
    // the font size 12, from 12.5.
    m_pPromptWgt->setMaxTextWidth(int(320 * m_dScale));
    m_pPromptWgt->setFontSize(int(10 * m_dScale));
    m_pPromptWgt->setVerticalPosPercent(30);
    m_pPromptWgt->ShowPromptWindow(text, durationMs);
}

void CLoginChangePassWordForm::refreshPromptPos()
{
    if (m_pPromptWgt && m_pPromptWgt->isVisible())
        m_pPromptWgt->updatePosition();
}

void CLoginChangePassWordForm::showEvent(QShowEvent *event)
{
    CBaseScaleWgt::showEvent(event);
    if (m_pPromptWgt)
        m_pPromptWgt->showIfRunning();
}

// Qt does not hide a child that is a window of its own along with its parent, so the toast is
// hidden here and brought back by showEvent() if it is still running.
void CLoginChangePassWordForm::hideEvent(QHideEvent *event)
{
    if (m_pPromptWgt)
        m_pPromptWgt->hideIfRunning();
    CBaseScaleWgt::hideEvent(event);
}

void CLoginChangePassWordForm::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    refreshPromptPos();
}

void CLoginChangePassWordForm::slotOnLanguageChanged()
{
    m_pEditOldPasswd->setPlaceholderText(tr("Enter the old password"));
    m_pEditNewPasswd->setPlaceholderText(tr("Enter a new password"));
    m_pEditConfirmPasswd->setPlaceholderText(tr("Enter again"));
    m_pBtnSave->setText(tr("Save"));
    if (!m_qstrPasswordTips.isEmpty())
        updatePasswordTips();
}

// The old sheet is dropped before the scaled one is set, and a scale of zero or less counts as
// 1.0. The policy sentence is set again at the end so that its label is measured with the new
// style.
void CLoginChangePassWordForm::updateQss(double scale)
{
    setStyleSheet(QString());
    m_dScale = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-change-password-form.qss"), m_dScale);
    for (CClearLine *edit : {m_pEditOldPasswd, m_pEditNewPasswd, m_pEditConfirmPasswd})
        edit->setScale(m_dScale, true);
    if (!m_qstrPasswordTips.isEmpty())
        updatePasswordTips();
}

void CLoginChangePassWordForm::onScreenChanged()
{
    qDebug() << "CLoginChangePassWordForm::onScreenChanged";
}

} // namespace views
} // namespace zv_app
