/*
 * Edits one stored setting, the SSO domain. refreshData() copies it from the user config into the
 * field, and the save slot writes the trimmed field back and then signals that the page is done.
 * The constructor leaves the field empty, so refreshData() has to run before the page can show the
 * stored value.
 */
#include "views/login/cloginssoform.h"

#include "custom_controls/cclearline.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CLoginSSOForm::CLoginSSOForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginSSOForm"));
    CFormColumn form(CFormColumn::addColumn(this, "verticalWidget", 280), QMargins(0, 16, 0, 0));
    m_pEditDomain = form.addField<custom_controls::CClearLine>("m_pEditDomain", 24);
    m_pEditDomain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pBtnSave = form.addButton("m_pBtnSave", 40);
    form.addStretch();

    connect(m_pBtnSave, &QPushButton::clicked, this, &CLoginSSOForm::slotOnBtnSaveClicked);
    connect(m_pEditDomain, &QLineEdit::returnPressed, this, &CLoginSSOForm::slotOnBtnSaveClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginSSOForm::slotOnLanguageChanged);
    // Gives the widgets their first texts, so it must come after both have been created.
    slotOnLanguageChanged();
}

void CLoginSSOForm::refreshData()
{
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    // Without a config instance the field is emptied. Text typed but not saved is overwritten
    // either way.
    const QString sso = config ? config->getEnterpriseSSO() : QString();
    m_pEditDomain->setText(sso);
    qInfo() << "sso:" << sso;
}

void CLoginSSOForm::slotOnBtnSaveClicked()
{
    // Outer blanks are dropped, so " corp " is saved as "corp". An empty field is passed on as an
    // empty domain.
    const QString domain = m_pEditDomain->text().trimmed();
    qInfo() << "save sso domain:" << domain;
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setSSO(domain);
    // Emitted last, so directly connected slots run after the domain has been handed to the
    // config.
    emit signalOnBtnBackClicked();
}

void CLoginSSOForm::slotOnLanguageChanged()
{
    m_pEditDomain->setPlaceholderText(tr("Input the domain name"));
    m_pBtnSave->setText(tr("Save"));
}

void CLoginSSOForm::updateQss(double scale)
{
    setStyleSheet(QString());
    m_dScale = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-sso-form.qss"), m_dScale);
    m_pEditDomain->setScale(m_dScale, true);
}

void CLoginSSOForm::onScreenChanged()
{
    qDebug() << "CLoginSSOForm::onScreenChanged";
}

} // namespace views
} // namespace zv_app
