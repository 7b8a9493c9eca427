#include "views/login/cloginssoform.h"

#include "custom_controls/cclearline.h"
#include "helpers/clinguist.h"
#include "helpers/cuserconfigutils.h"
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
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("verticalWidget"));
    column->setMinimumWidth(280);
    outer->addWidget(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);
    m_pEditDomain = new custom_controls::CClearLine(column);
    m_pEditDomain->setObjectName(QStringLiteral("m_pEditDomain"));
    m_pEditDomain->setFixedHeight(32);
    m_pEditDomain->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(m_pEditDomain);
    layout->addSpacing(24);
    m_pBtnSave = new QPushButton(column);
    m_pBtnSave->setObjectName(QStringLiteral("m_pBtnSave"));
    m_pBtnSave->setFixedHeight(40);
    m_pBtnSave->setCursor(Qt::PointingHandCursor);
    m_pBtnSave->setAutoDefault(false);
    layout->addWidget(m_pBtnSave);
    layout->addStretch(1);

    connect(m_pBtnSave, &QPushButton::clicked, this, &CLoginSSOForm::slotOnBtnSaveClicked);
    connect(m_pEditDomain, &QLineEdit::returnPressed, this, &CLoginSSOForm::slotOnBtnSaveClicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginSSOForm::slotOnLanguageChanged);
    slotOnLanguageChanged();
}

void CLoginSSOForm::refreshData()
{
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    const QString sso = config ? config->getEnterpriseSSO() : QString();
    m_pEditDomain->setText(sso);
    qInfo() << "sso:" << sso;
}

void CLoginSSOForm::slotOnBtnSaveClicked()
{
    const QString domain = m_pEditDomain->text().trimmed();
    qInfo() << "save sso domain:" << domain;
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance())
        config->setSSO(domain);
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
