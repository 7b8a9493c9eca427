/*
 * Builds a frameless window that embeds a WeChat login page above a Cancel button and passes the
 * authorisation string to the login manager. The constructor creates the layout and the browser
 * host and connects the signals. The host's sigAuthInfo leads to slotOnAuthInfo(), which stores
 * the string and closes the window; Cancel closes it without storing anything. Colours and font
 * size are set from code in onScreenChanged(), again for each new scale.
 */
#include "views/login/cwebwechatwrapperform.h"

#include "models/settings/clinguist.h"
#include "models/login/cloginmanager.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/web/cwebbrowserwrapperform.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPushButton>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CWebWechatWrapperForm::CWebWechatWrapperForm(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    setObjectName(QStringLiteral("CWebWechatWrapperForm"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pWgtTitlebar = new QWidget(this);
    m_pWgtTitlebar->setObjectName(QStringLiteral("m_pWgtTitlebar"));
    m_pWgtTitlebar->setFixedHeight(40);
    layout->addWidget(m_pWgtTitlebar);
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("verticalWidget"));
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_pWebBrowser = new QVBoxLayout(holder);
    m_pWebBrowser->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(holder);
    // The holder takes what the fixed parts leave: at base height 610, less the 40 title bar, this
    // 26, the 32 button and the 40 below it, the page gets 472.
    layout->addSpacing(26);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_pBtCancel = new QPushButton(this);
    m_pBtCancel->setObjectName(QStringLiteral("pBtCancel"));
    m_pBtCancel->setFixedSize(104, 32);
    m_pBtCancel->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_pBtCancel);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addSpacing(40);
    resize(440, 610);

    setWindowFlags(windowFlags() | Qt::Tool | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    // The host starts without a parent; adding it to the holder's layout makes the holder its
    // owner.
    auto *host = new CWebBrowserWrapperForm(enums::WebBrowserUrlType::WechatLogin, nullptr);
    m_pWebBrowserWgt = host;
    m_pWebBrowser->addWidget(host);
    connect(host, &CWebBrowserWrapperForm::sigAuthInfo, this, &CWebWechatWrapperForm::slotOnAuthInfo);
    connect(m_pBtCancel, &QPushButton::clicked, this, &CWebWechatWrapperForm::on_pBtCancel_clicked);
    connect(models::CLinguist::instance(), &models::CLinguist::sigLanguageChanged, this,
            &CWebWechatWrapperForm::retranslate);
    // The signal reports later language changes only, so the button needs this direct call for its
    // first text.
    retranslate();
    m_recorder.recordBaseSize(440, 610, this);
}

CWebWechatWrapperForm::~CWebWechatWrapperForm() = default;

void CWebWechatWrapperForm::retranslate()
{
    m_pBtCancel->setText(tr("Cancel"));
}

void CWebWechatWrapperForm::on_pBtCancel_clicked()
{
    close();
}

void CWebWechatWrapperForm::slotOnAuthInfo(QString qstr)
{
    qInfo() << "WeChat authorisation received";
    // The string is handed over before the window closes, and the log line above leaves its
    // content out.
    models::CLoginManager::instance()->setWechatAuthInfo(qstr);
    close();
}

void CWebWechatWrapperForm::onScreenChanged()
{
    qDebug() << "scale:" << m_dScaleFactor;
    // A style sheet without a selector also reaches the child widgets, so the button needs its own
    // sheet below to get a white background.
    setStyleSheet(CPalette::apply(QStringLiteral("background-color: @grey-850;")));
    // The palette names are replaced first, then arg() fills in the font size. The cast drops the
    // fraction: scale 1.5 gives 21 pixels, scale 1.25 gives 17 from 17.5.
    m_pBtCancel->setStyleSheet(
        CPalette::apply(QStringLiteral("color: @grey-850; font-size: %1px; background-color: @white; "
                                       "border: 1px solid rgba(67, 67, 67, 0.3); border-radius: 4px;"))
            .arg(static_cast<int>(14 * m_dScaleFactor)));
    m_recorder.applyScale(m_dScaleFactor, this);
    setDragWidget(m_pWgtTitlebar);
    if (m_pWebBrowserWgt)
        m_pWebBrowserWgt->updateScale(m_dScaleFactor);
}

} // namespace views
} // namespace zv_app
