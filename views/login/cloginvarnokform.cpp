/*
 * Shows a web login inside the login window and passes its result to the login model. The web view
 * host is made on demand and held through a QPointer, so releasing, repositioning and scaling skip
 * it while there is none. A result signal from the host ends in loginByVarnokResult, and a return
 * to the not-logged-in state checks that an existing host still has the wanted type.
 */
#include "views/login/cloginvarnokform.h"

#include "models/login/cloginmanager.h"
#include "views/base/cformcolumn.h"
#include "views/base/cwidgetutils.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/web/cwebview2wrapperform.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zv_app {
namespace views {

CLoginVarnokForm::CLoginVarnokForm(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    setObjectName(QStringLiteral("CLoginVarnokForm"));
    m_pLayoutContext = CFormColumn(CFormColumn::addColumn(this, "verticalWidget", 280)).layout();
    connect(models::CLoginManager::instance(), &models::CLoginManager::loginStatusChanged, this,
            &CLoginVarnokForm::slotOnLoginStatusChanged);
}

CLoginVarnokForm::~CLoginVarnokForm() = default;

// Makes sure the host is a CWebView2WrapperForm. One of that type is kept together with its page;
// a host of another type is taken out of the layout and replaced.
void CLoginVarnokForm::updateWebBrowser()
{
    qInfo() << "updateWebBrowser";
    if (m_pWebBrowserWgt) {
        if (qobject_cast<CWebView2WrapperForm *>(m_pWebBrowserWgt.data()))
            return;
        qInfo() << "not webview2 instance";
        m_pLayoutContext->removeWidget(m_pWebBrowserWgt);
        // deleteLater waits for the event loop, so a host whose own signal led here would not be
        // destroyed in the middle of its call.
        m_pWebBrowserWgt->deleteLater();
    }
    auto *host = new CWebView2WrapperForm(enums::WebBrowserUrlType::VarnokLogin, nullptr);
    m_pWebBrowserWgt = host;
    m_pLayoutContext->addWidget(host);
    // updateQss may have run before this host existed, so the scale it stored is applied now.
    host->updateScale(m_dScale);
    connect(host, &CWebBrowserBaseWgt::sigTpLoginResult, this, &CLoginVarnokForm::slotOnTpLoginResult);
}

void CLoginVarnokForm::updateWebPage()
{
    qInfo() << "updateWebPage";
    // The host is made when the page is first wanted: no flow of the login window shows this page by default,
    // so a host built up front would only hold a web view nobody sees.
    if (!m_pWebBrowserWgt)
        updateWebBrowser();
    m_pWebBrowserWgt->updatePage();
}

void CLoginVarnokForm::releaseWebPage()
{
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->releaseCurrentPage();
}

void CLoginVarnokForm::updateWinPos()
{
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->updateChildrenWinPos();
}

void CLoginVarnokForm::updateQss(double scale)
{
    setStyleSheet(QString());
    // A scale of zero or less counts as 1.0; the value is kept for a host made later.
    m_dScale = scale > 0 ? scale : 1.0;
    CWidgetUtils::setStyleWithScale(this, QStringLiteral(":/resources/qss/login-varnok-form.qss"), m_dScale);
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->updateScale(m_dScale);
}

void CLoginVarnokForm::slotOnLoginStatusChanged(enums::LoginStatus loginStatus)
{
    qInfo() << "status:" << int(loginStatus);
    if (loginStatus == enums::NotLogin && m_pWebBrowserWgt)
        updateWebBrowser();
}

void CLoginVarnokForm::slotOnTpLoginResult(QString errorno, QString qstrThirdPartyName, QString code)
{
    qInfo() << "errorno:" << errorno << ", third party:" << qstrThirdPartyName;
    models::CLoginManager::instance()->loginByVarnokResult(errorno, code);
}

void CLoginVarnokForm::showEvent(QShowEvent *event)
{
    CBaseScaleWgt::showEvent(event);
    updateWinPos();
}

} // namespace views
} // namespace zv_app
