/*
 * Builds the login window's first page and turns each button into one action. The join and account
 * buttons only hand the next login step to CLoginManager, so the page change itself does not
 * happen here, while the third button runs a web login dialog and waits for it to close. One slot
 * sets the button texts, once at the end of construction and again on each language change.
 */
#include "views/login/cloginoptionsform.h"

#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "models/login/cloginmanager.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"
#include "views/login/cwebvarnokwrapperform.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CLoginOptionsForm::CLoginOptionsForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    qInfo() << "initWidgets";
    setObjectName(QStringLiteral("CLoginOptionsForm"));
    CFormColumn form(CFormColumn::addColumn(this, "verticalWidget", 280));
    m_pLabelImage = form.addLabel("label_image", 294, 24);
    m_pBtnJoinConf = form.addButton("m_pBtnJoinConf", 40, 16);
    m_pBtnLoginVarnok = form.addButtonRow("m_pWidgetLogin_varnok", "m_pBtnLogin_varnok", 40, QMargins(0, 0, 0, 16),
                                          &m_pWidgetLoginVarnok);
    m_pBtnLogin = form.addButton("m_pBtnLogin", 40);
    form.addStretch();

    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // Read once, at construction: a later change of the setting does not show or hide the row. A
    // null config instance counts as "off".
    m_pWidgetLoginVarnok->setVisible(app && app->getUseVarnokLoginInterface());

    connect(m_pBtnJoinConf, &QPushButton::clicked, this, &CLoginOptionsForm::slotOnBtnJoinConfClicked);
    connect(m_pBtnLoginVarnok, &QPushButton::clicked, this, &CLoginOptionsForm::slotOnBtnLoginVarnokClicked);
    connect(m_pBtnLogin, &QPushButton::clicked, this, &CLoginOptionsForm::slotOnBtnLoginClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginOptionsForm::slotOnLanguageChanged);
    slotOnLanguageChanged();
}

void CLoginOptionsForm::updateQss(double scale)
{
    // The sheet from an earlier call is dropped before the new one is built. A scale of 0 or below
    // becomes 1.0, while 1.5 is used as it is.
    setStyleSheet(QString());
    m_dScale = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-options-form.qss"), m_dScale);
}

void CLoginOptionsForm::onScreenChanged()
{
    qDebug() << "CLoginOptionsForm::onScreenChanged";
}

void CLoginOptionsForm::slotOnBtnJoinConfClicked()
{
    qInfo() << "join conf";
    models::CLoginManager::instance()->setLoginProgress(enums::JoinConf);
}

void CLoginOptionsForm::slotOnBtnLoginClicked()
{
    qInfo() << "log in";
    models::CLoginManager::instance()->setLoginProgress(enums::AccountLogin);
}

void CLoginOptionsForm::slotOnBtnLoginVarnokClicked()
{
    qInfo() << "varnok login";
    auto *dlg = new CWebVarnokWrapperForm(this);
    // exec() blocks until the dialog closes, and its result is not read here. The dialog is then
    // detached from this form and deleted on a later pass of the event loop.
    dlg->exec();
    dlg->setParent(nullptr);
    dlg->deleteLater();
}

void CLoginOptionsForm::slotOnLanguageChanged()
{
    m_pBtnJoinConf->setText(tr("Join a Meeting"));
    m_pBtnLoginVarnok->setText(tr("SSO Login"));
    m_pBtnLogin->setText(tr("Log In"));
}

} // namespace views
} // namespace zv_app
