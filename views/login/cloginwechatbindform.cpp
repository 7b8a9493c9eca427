/*
 * Collects an account and a password and signs in with them on the configured server. When the
 * page is shown, both fields are refilled from the user configuration and the login model, which
 * replaces text typed before. A change of either field, typed or set by code, decides anew whether
 * the button is enabled, and a click passes the trimmed values to CLoginManager::login. What
 * becomes of that login is not handled here.
 */
#include "views/login/cloginwechatbindform.h"

#include "custom_controls/cclearline.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/login/cloginmanager.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

using custom_controls::CClearLine;

CLoginWechatBindForm::CLoginWechatBindForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginWechatBindForm"));
    CFormColumn form(CFormColumn::addColumn(this, "verticalWidget", 280), QMargins(0, 16, 0, 0));
    m_pEditAccount = form.addField<CClearLine>("m_pEditAccount", 16);
    m_pEditAccount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pEditPasswd = form.addField<CClearLine>("m_pEditPasswd", 24);
    m_pEditPasswd->setEchoMode(QLineEdit::Password);
    m_pEditPasswd->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pBtnBind = form.addButton("m_pBtnBind", 40);
    form.addStretch();

    // The connections below report later changes only, so the first state is set here: with empty
    // fields the button starts disabled.
    updateBtnState();
    connect(m_pBtnBind, &QPushButton::clicked, this, &CLoginWechatBindForm::slotOnBtnBindClicked);
    connect(m_pEditAccount, &QLineEdit::textChanged, this, &CLoginWechatBindForm::slot_textChanged);
    connect(m_pEditPasswd, &QLineEdit::textChanged, this, &CLoginWechatBindForm::slot_textChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginWechatBindForm::slotOnLanguageChanged);
    // Fills in the texts for the first time; the signal above covers later language changes.
    slotOnLanguageChanged();
}

CLoginWechatBindForm::~CLoginWechatBindForm() = default;

void CLoginWechatBindForm::updateBtnState()
{
    // Both fields must hold text: an account without a password leaves the button disabled.
    m_pBtnBind->setEnabled(!m_pEditAccount->text().isEmpty() && !m_pEditPasswd->text().isEmpty());
}

void CLoginWechatBindForm::slot_textChanged(QString str)
{
    Q_UNUSED(str);
    updateBtnState();
}

void CLoginWechatBindForm::refreshData()
{
    qInfo() << "refreshData";
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // Without a configuration object the account is left empty. setText emits textChanged when the
    // text differs, and that brings the button up to date.
    m_pEditAccount->setText(config ? config->getEnterpriseUser() : QString());
    m_pEditPasswd->setText(models::CLoginManager::instance()->getDecryptedPasswd());
}

void CLoginWechatBindForm::showEvent(QShowEvent *event)
{
    qInfo() << "show";
    refreshData();
    CBaseScaleWgt::showEvent(event);
}

void CLoginWechatBindForm::slotOnBtnBindClicked()
{
    const QString account = m_pEditAccount->text().trimmed();
    const QString password = m_pEditPasswd->text().trimmed();
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString server = config ? config->getServerAddress() : QString();
    qInfo() << "qstrServerAddress:" << server;
    models::CLoginManager::instance()->login(server, account, password, false, false);
}

void CLoginWechatBindForm::slotOnLanguageChanged()
{
    m_pEditAccount->setPlaceholderText(tr("Account"));
    m_pEditPasswd->setPlaceholderText(tr("Password"));
    m_pBtnBind->setText(tr("Bind"));
}

void CLoginWechatBindForm::updateQss(double scale)
{
    setStyleSheet(QString());
    // A scale of zero or less counts as 1.0, for the style sheet and for both edits.
    const double s = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-wechat-bind-form.qss"), s);
    m_pEditAccount->setScale(s, true);
    m_pEditPasswd->setScale(s, true);
}

void CLoginWechatBindForm::onScreenChanged()
{
    qDebug() << "CLoginWechatBindForm::onScreenChanged";
}

} // namespace views
} // namespace zv_app
