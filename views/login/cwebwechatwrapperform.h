#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPointer>

class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

// Modal window with the WeChat QR-code login page; the page's authorisation goes to the login model.
class CWebWechatWrapperForm : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CWebWechatWrapperForm(QWidget *parent = nullptr);
    ~CWebWechatWrapperForm() override;

    CWebBrowserBaseWgt *webBrowser() const { return m_pWebBrowserWgt; }
    QPushButton *cancelButton() const { return m_pBtCancel; }

public slots:
    void on_pBtCancel_clicked();
    void slotOnAuthInfo(QString qstr);

protected:
    void onScreenChanged() override;

private:
    void retranslate();

    QWidget *m_pWgtTitlebar = nullptr;
    QVBoxLayout *m_pWebBrowser = nullptr;
    QPushButton *m_pBtCancel = nullptr;
    CScaleLayoutRecorder m_recorder;
    QPointer<CWebBrowserBaseWgt> m_pWebBrowserWgt;
};

} // namespace views
} // namespace zv_app
