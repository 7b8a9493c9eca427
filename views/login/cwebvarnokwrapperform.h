/*
 * Declares a dialog that draws its own title bar and keeps one embedded browser host, which
 * updateWebBrowser() creates or replaces and whose login result arrives in slotOnTpLoginResult().
 */
#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/web/cwebbrowserbasewgt.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPointer>

class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

// Modal window with the Varnok organisation's web login; its result starts a Varnok login.
class CWebVarnokWrapperForm : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CWebVarnokWrapperForm(QWidget *parent = nullptr);
    ~CWebVarnokWrapperForm() override;

    void updateWebBrowser();
    CWebBrowserBaseWgt *webBrowser() const { return m_pWebBrowserWgt; }

public slots:
    void on_m_pBtnClose_clicked();
    void slotOnTpLoginResult(QString errorno, QString qstrThirdPartyName, QString code);

protected:
    void onScreenChanged() override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_pWgtTitlebar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QVBoxLayout *m_pWebBrowser = nullptr;
    CScaleLayoutRecorder m_recorder;
    // Turns null by itself when the host is destroyed, which is why the event handlers test it
    // before use; the widget tree owns the host.
    QPointer<CWebBrowserBaseWgt> m_pWebBrowserWgt;
};

} // namespace views
} // namespace zv_app
