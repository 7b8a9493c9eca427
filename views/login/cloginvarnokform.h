#pragma once

#include "models/login/loginstatus.h"
#include "views/base/cbasescalewgt.h"
#include "views/web/cwebbrowserbasewgt.h"

#include <QPointer>

class QVBoxLayout;

namespace zv_app {
namespace views {

// Login window page with the Varnok web login. Its web content exists only while the page shows.
class CLoginVarnokForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginVarnokForm(QWidget *parent = nullptr);
    ~CLoginVarnokForm() override;

    void updateWebPage();
    void releaseWebPage();
    void updateWinPos();
    void updateQss(double scale);
    void updateWebBrowser();
    CWebBrowserBaseWgt *webBrowser() const { return m_pWebBrowserWgt; }

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slotOnTpLoginResult(QString errorno, QString qstrThirdPartyName, QString code);
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);

private:
    QVBoxLayout *m_pLayoutContext = nullptr;
    QPointer<CWebBrowserBaseWgt> m_pWebBrowserWgt;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
