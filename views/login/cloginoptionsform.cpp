#include "views/login/cloginoptionsform.h"

#include "helpers/cappconfigutils.h"
#include "helpers/clinguist.h"
#include "models/login/cloginmanager.h"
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
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *column = new QWidget(this);
    column->setObjectName(QStringLiteral("verticalWidget"));
    column->setMinimumWidth(280);
    outer->addWidget(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_pLabelImage = new QLabel(column);
    m_pLabelImage->setObjectName(QStringLiteral("label_image"));
    m_pLabelImage->setFixedHeight(294);
    layout->addWidget(m_pLabelImage);
    layout->addSpacing(24);

    auto makeButton = [column](const char *name) {
        auto *button = new QPushButton(column);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        return button;
    };
    m_pBtnJoinConf = makeButton("m_pBtnJoinConf");
    layout->addWidget(m_pBtnJoinConf);
    layout->addSpacing(16);

    m_pWidgetLoginVarnok = new QWidget(column);
    m_pWidgetLoginVarnok->setObjectName(QStringLiteral("m_pWidgetLogin_varnok"));
    auto *varnokLayout = new QVBoxLayout(m_pWidgetLoginVarnok);
    varnokLayout->setContentsMargins(0, 0, 0, 16);
    varnokLayout->setSpacing(0);
    m_pBtnLoginVarnok = makeButton("m_pBtnLogin_varnok");
    m_pBtnLoginVarnok->setParent(m_pWidgetLoginVarnok);
    varnokLayout->addWidget(m_pBtnLoginVarnok);
    layout->addWidget(m_pWidgetLoginVarnok);

    m_pBtnLogin = makeButton("m_pBtnLogin");
    layout->addWidget(m_pBtnLogin);
    layout->addStretch(1);

    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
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
