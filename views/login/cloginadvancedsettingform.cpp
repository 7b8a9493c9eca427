/*
 * Lets the user edit the server address, port and HTTPS choice used for login. refreshData() fills
 * the fields from the user configuration, and Reset fills them from the application's defaults
 * without storing anything. Only saving writes: it checks the port, updates the configuration,
 * sets the login progress back and then hands the resolved server to the engine. Edits to the
 * fields feed one slot that re-enables the Reset button.
 */
#include "views/login/cloginadvancedsettingform.h"

#include "custom_controls/cclearline.h"
#include "custom_controls/chovercheckbox.h"
#include "helpers/cappconfigutils.h"
#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"
#include "views/base/alertdlg.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

using custom_controls::CClearLine;

CLoginAdvancedSettingForm::CLoginAdvancedSettingForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginAdvancedSettingForm"));
    CFormColumn form(CFormColumn::addColumn(this, "verticalWidget", 280), QMargins(0, 16, 0, 0));
    m_pEditServer = form.addField<CClearLine>("m_pEditServer", 16);
    m_pEditPort = form.addField<CClearLine>("m_pEditPort", 16);
    for (CClearLine *edit : {m_pEditServer, m_pEditPort})
        edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The check box sits at the left of a row of its own, taller than the column's check boxes.
    auto *httpsRow = new QWidget(form.column());
    httpsRow->setObjectName(QStringLiteral("widget_ChkBoxUseHttps"));
    auto *httpsLayout = new QHBoxLayout(httpsRow);
    httpsLayout->setContentsMargins(0, 0, 0, 0);
    m_pChkBoxUseHttps = new custom_controls::CHoverCheckBox(httpsRow);
    m_pChkBoxUseHttps->setObjectName(QStringLiteral("m_pChkBoxUseHttps"));
    m_pChkBoxUseHttps->setFixedHeight(20);
    m_pChkBoxUseHttps->setCursor(Qt::PointingHandCursor);
    httpsLayout->addWidget(m_pChkBoxUseHttps);
    httpsLayout->addStretch(1);
    form.layout()->addWidget(httpsRow);
    form.addSpacing(24);
    m_pBtnOk = form.addButton("m_pBtnOk", 40, 16);
    m_pBtnReset = form.addButton("m_pBtnReset", 40);
    form.addStretch();

    connect(m_pBtnOk, &QPushButton::clicked, this, &CLoginAdvancedSettingForm::slotOnBtnOkClicked);
    connect(m_pBtnReset, &QPushButton::clicked, this, &CLoginAdvancedSettingForm::slotOnBtnResetClicked);
    // Enter in either field saves, just as the button does.
    connect(m_pEditServer, &QLineEdit::returnPressed, this, &CLoginAdvancedSettingForm::slotOnBtnOkClicked);
    connect(m_pEditPort, &QLineEdit::returnPressed, this, &CLoginAdvancedSettingForm::slotOnBtnOkClicked);
    connect(m_pChkBoxUseHttps, &QCheckBox::toggled, this, &CLoginAdvancedSettingForm::slotOnChkBoxUseHttpsToggled);
    connect(m_pEditServer, &QLineEdit::textChanged, this, &CLoginAdvancedSettingForm::slotEditChanged);
    connect(m_pEditPort, &QLineEdit::textChanged, this, &CLoginAdvancedSettingForm::slotEditChanged);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CLoginAdvancedSettingForm::slotOnLanguageChanged);
    // Sets the first texts, so it has to come after all controls are created.
    slotOnLanguageChanged();
}

void CLoginAdvancedSettingForm::refreshData()
{
    qInfo() << "refreshData";
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    m_pEditServer->setText(config->getServerAddress());
    m_pChkBoxUseHttps->setChecked(config->getUseHttps());
    // Saving keeps the typed port text apart from the port number: an empty field with HTTPS and a
    // server of one's own gives the number 443 and an empty text. The text is preferred here when
    // the configuration has one.
    m_pEditPort->setText(config->hasServerPortText() ? config->getServerPortText()
                                                     : QString::number(config->getServerPort()));
    // The setters above emit change signals only when a value really changes, so the button is
    // enabled explicitly for the case where the fields already held these values.
    m_pBtnReset->setEnabled(true);
}

void CLoginAdvancedSettingForm::slotEditChanged()
{
    if (!m_pBtnReset->isEnabled())
        m_pBtnReset->setEnabled(true);
}

void CLoginAdvancedSettingForm::slotOnChkBoxUseHttpsToggled(bool checked)
{
    Q_UNUSED(checked);
    slotEditChanged();
}

void CLoginAdvancedSettingForm::slotOnBtnResetClicked()
{
    qInfo() << "reset";
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    if (app) {
        m_pEditServer->setText(app->m_qstrCloudServerAddress);
        m_pChkBoxUseHttps->setChecked(app->m_bCloudUseHttps);
        m_pEditPort->setText(QString::number(app->m_iCloudServerPort));
    }
    // Has to stay last: setText() and setChecked() above emit their change signals at once, and
    // slotEditChanged() would enable the button again.
    m_pBtnReset->setEnabled(false);
}

// Writes *port only on success, so the caller's value survives a failure. With HTTPS, "" gives 443
// and " 8443 " gives 8443, while "0", "65536" and "80a" are rejected.
bool CLoginAdvancedSettingForm::parsePort(const QString &text, bool useHttps, int *port)
{
    QString value = text.trimmed();
    if (value.isEmpty())
        value = useHttps ? QStringLiteral("443") : QStringLiteral("80");
    bool ok = false;
    // The fixed base 10 reads "010" as ten and refuses "0x50". Numbers too large for an int also
    // clear ok.
    const int number = value.toInt(&ok, 10);
    if (!ok || number < 1 || number > 65535)
        return false;
    *port = number;
    return true;
}

void CLoginAdvancedSettingForm::slotOnBtnOkClicked()
{
    qInfo() << "save server settings";
    const QString server = m_pEditServer->text().trimmed();
    const QString portText = m_pEditPort->text().trimmed();
    const bool https = m_pChkBoxUseHttps->isChecked();
    int port = 0;
    // Checked before anything is written, so a bad port leaves the configuration, the login
    // progress and the engine as they were.
    if (!parsePort(portText, https, &port)) {
        AlertDlg::showOkAlert(this, tr("Prompt"), tr("The value of port can only be number from 1 to 65535."));
        return;
    }
    helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance();
    if (!config)
        return;
    helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    // Compares the parsed number, not the text: if the default is port 443 with HTTPS, an empty
    // port field still matches. The address comparison is case-sensitive, so the default host
    // typed in other letter case counts as a different server.
    const bool isDefault = app && server == app->m_qstrCloudServerAddress && port == app->m_iCloudServerPort &&
                           https == app->m_bCloudUseHttps;
    // The default is stored as an empty address rather than as a copy of its values. An empty
    // server field takes the same path, so the port number and HTTPS choice entered with it are
    // not stored; 80 and false are passed instead.
    if (server.isEmpty() || isDefault)
        config->setServerInfo(QString(), 80, false);
    else
        config->setServerInfo(server, port, https);
    config->setServerPortText(portText);
    models::CLoginManager *login = models::CLoginManager::instance();
    login->setLoginProgress(login->getPreviousLoginProgress());
    // The engine gets the server the configuration now resolves to: with nothing stored that is the
    // deployment's default, never an empty address.
    if (models::CZVSdkManager *zv = models::CZVSdkManager::instance()) {
        zv->enableSecure(config->getUseHttps());
        // The UTF-8 bytes are a temporary that lives until the end of this statement, so the
        // pointer is valid only during the call.
        zv->setLocation(config->getServerAddress().toUtf8().constData(),
                        static_cast<unsigned int>(config->getServerPort()));
    }
}

void CLoginAdvancedSettingForm::slotOnLanguageChanged()
{
    m_pEditServer->setPlaceholderText(tr("Server"));
    m_pEditPort->setPlaceholderText(tr("Port(Optional)"));
    m_pChkBoxUseHttps->setText(tr("HTTPS"));
    m_pBtnOk->setText(tr("Save"));
    m_pBtnReset->setText(tr("Reset"));
}

void CLoginAdvancedSettingForm::updateQss(double scale)
{
    setStyleSheet(QString());
    // A zero or negative scale falls back to 1.0, while 1.25 is used as it is. The style sheet and
    // the custom controls below then share the same value.
    m_dScale = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-advanced-setting-form.qss"), m_dScale);
    m_pEditServer->setScale(m_dScale, true);
    m_pEditPort->setScale(m_dScale, true);
    m_pChkBoxUseHttps->setScale(m_dScale);
}

void CLoginAdvancedSettingForm::onScreenChanged()
{
    // Nothing is rescaled here; this page takes its scale through updateQss().
    qDebug() << "CLoginAdvancedSettingForm::onScreenChanged";
}

} // namespace views
} // namespace zv_app
