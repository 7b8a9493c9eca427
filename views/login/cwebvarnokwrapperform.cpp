/*
 * Builds a frameless window around an embedded browser page and passes the login result from that
 * page to the login manager. The constructor lays out a title bar and a holder, and
 * updateWebBrowser() puts the browser host into the holder's layout. The host's sigTpLoginResult
 * signal ends in slotOnTpLoginResult(), which forwards the result and closes the window. Scale
 * changes, moves and shows are passed on to the host while it exists.
 */
#include "views/login/cwebvarnokwrapperform.h"

#include "models/login/cloginmanager.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/web/cwebview2wrapperform.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>

namespace zv_app {
namespace views {

CWebVarnokWrapperForm::CWebVarnokWrapperForm(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setObjectName(QStringLiteral("CWebVarnokWrapperForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pWgtTitlebar = new QWidget(this);
    m_pWgtTitlebar->setObjectName(QStringLiteral("m_pWgtTitlebar"));
    m_pWgtTitlebar->setFixedHeight(40);
    auto *bar = new QHBoxLayout(m_pWgtTitlebar);
    bar->setContentsMargins(0, 0, 6, 0);
    bar->addStretch(1);
    m_pBtnClose = new QPushButton(m_pWgtTitlebar);
    m_pBtnClose->setObjectName(QStringLiteral("m_pBtnClose"));
    m_pBtnClose->setFixedSize(28, 28);
    m_pBtnClose->setCursor(Qt::PointingHandCursor);
    bar->addWidget(m_pBtnClose);
    layout->addWidget(m_pWgtTitlebar);
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("verticalWidget"));
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_pWebBrowser = new QVBoxLayout(holder);
    // One pixel on each side stays free round the page: at base size the holder is 560 by 700
    // below the 40 pixel title bar, which leaves the host 558 by 698.
    m_pWebBrowser->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(holder);
    resize(560, 740);

    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    connect(m_pBtnClose, &QPushButton::clicked, this, &CWebVarnokWrapperForm::on_m_pBtnClose_clicked);
    updateWebBrowser();
    m_recorder.recordBaseSize(560, 740, this);
}

CWebVarnokWrapperForm::~CWebVarnokWrapperForm() = default;

void CWebVarnokWrapperForm::updateWebBrowser()
{
    qInfo() << "updateWebBrowser";
    if (m_pWebBrowserWgt) {
        // A host that already has the wanted type is kept, so calling this again does not replace
        // the page.
        if (qobject_cast<CWebView2WrapperForm *>(m_pWebBrowserWgt.data()))
            return;
        qInfo() << "not webview2 instance";
        m_pWebBrowser->removeWidget(m_pWebBrowserWgt);
        // Deferred deletion lets a host that is still handling an event finish first; the member
        // is pointed at the new host below without waiting for it.
        m_pWebBrowserWgt->deleteLater();
    }
    // Created without a parent; addWidget() reparents it to the holder, which then destroys it
    // together with the window.
    auto *host = new CWebView2WrapperForm(enums::WebBrowserUrlType::VarnokLogin, nullptr);
    m_pWebBrowserWgt = host;
    m_pWebBrowser->addWidget(host);
    connect(host, &CWebBrowserBaseWgt::sigTpLoginResult, this, &CWebVarnokWrapperForm::slotOnTpLoginResult);
}

void CWebVarnokWrapperForm::on_m_pBtnClose_clicked()
{
    close();
}

void CWebVarnokWrapperForm::slotOnTpLoginResult(QString errorno, QString qstrThirdPartyName, QString code)
{
    qInfo() << "errorno:" << errorno << ", third party:" << qstrThirdPartyName;
    // A result that reports an error carries no usable code; only a clean result starts a login.
    models::CLoginManager::instance()->loginByVarnokResult(errorno, code);
    // Runs whatever errorno says, so a failed login closes the window as well.
    close();
}

void CWebVarnokWrapperForm::onScreenChanged()
{
    qDebug() << "scale:" << m_dScaleFactor;
    setStyleSheet(QString());
    loadStyleSheet(QStringLiteral(":/resources/qss/web-varnok-wrapper-form.qss"));
    m_recorder.applyScale(m_dScaleFactor, this);
    setDragWidget(m_pWgtTitlebar);
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->updateScale(m_dScaleFactor);
    adaptiveMaxSize();
}

void CWebVarnokWrapperForm::moveEvent(QMoveEvent *event)
{
    CBaseScaleDlg::moveEvent(event);
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->updateChildrenWinPos();
}

void CWebVarnokWrapperForm::showEvent(QShowEvent *event)
{
    CBaseScaleDlg::showEvent(event);
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->updateChildrenWinPos();
}

} // namespace views
} // namespace zv_app
