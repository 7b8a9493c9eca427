#include "views/settings/csettingsform.h"

#include "helpers/cnetworkproxymanager.h"
#include "helpers/cuserconfigutils.h"

#include <QCheckBox>
#include <QDebug>
#include <QEvent>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QSignalBlocker>

namespace zv_app {
namespace views {

namespace {
void defaultPrompt(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text);
}
CSettingsForm::PromptFunction g_prompt = &defaultPrompt;
} // namespace

void CSettingsForm::setPromptFunction(PromptFunction function)
{
    g_prompt = function ? function : &defaultPrompt;
}

CSettingsForm::CSettingsForm(QWidget *parent)
    : QWidget(parent)
{
    auto *form = new QFormLayout(this);
    m_pEditProxyAddress = new QLineEdit(this);
    m_pEditProxyPort = new QLineEdit(this);
    m_pEditProxyPort->setValidator(new QIntValidator(1, 65535, m_pEditProxyPort));
    m_pEditProxyUser = new QLineEdit(this);
    m_pEditProxyPassword = new QLineEdit(this);
    m_pEditProxyPassword->setEchoMode(QLineEdit::Password);
    m_pChkBoxOpenproxy = new QCheckBox(this);
    form->addRow(m_pEditProxyAddress);
    form->addRow(m_pEditProxyPort);
    form->addRow(m_pEditProxyUser);
    form->addRow(m_pEditProxyPassword);
    form->addRow(m_pChkBoxOpenproxy);
    connect(m_pChkBoxOpenproxy, &QCheckBox::toggled, this, &CSettingsForm::slotOnChkBoxOpenproxy);
    retranslateUi();
}

void CSettingsForm::retranslateUi()
{
    m_pEditProxyAddress->setPlaceholderText(tr("Proxy address"));
    m_pEditProxyPort->setPlaceholderText(tr("Port"));
    m_pEditProxyUser->setPlaceholderText(tr("User name (optional)"));
    m_pEditProxyPassword->setPlaceholderText(tr("Password (optional)"));
    m_pChkBoxOpenproxy->setText(m_pChkBoxOpenproxy->isChecked() ? tr("Activated") : tr("Enable Proxy"));
}

void CSettingsForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

bool CSettingsForm::slotOnChkBoxOpenproxy(bool checked)
{
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    auto turnBack = [this]() {
        QSignalBlocker block(m_pChkBoxOpenproxy);
        m_pChkBoxOpenproxy->setChecked(false);
        retranslateUi();
    };
    if (checked) {
        if (m_pEditProxyAddress->text().trimmed().isEmpty()) {
            g_prompt(this, tr("Prompt"), tr("Please input IP address."));
            turnBack();
            return false;
        }
        if (m_pEditProxyPort->text().trimmed().isEmpty()) {
            g_prompt(this, tr("Prompt"), tr("Please input port."));
            turnBack();
            return false;
        }
        if (config) {
            config->setProxyHostName(m_pEditProxyAddress->text().trimmed());
            config->setProxyPort(m_pEditProxyPort->text().trimmed().toUInt());
            config->setProxyUser(m_pEditProxyUser->text().trimmed());
            config->setProxyPassword(m_pEditProxyPassword->text().trimmed());
            config->setProxyType(QNetworkProxy::Socks5Proxy);
        }
    } else if (config) {
        config->setProxyType(QNetworkProxy::NoProxy);
    }
    retranslateUi();
    return models::CNetworkProxyManager::instance()->updateProxy();
}

} // namespace views
} // namespace zv_app
