#pragma once

#include "models/login/loginstatus.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "helpers/webbrowserurltype.h"

#include <QRect>

namespace Ui {
class CConfWebBaseDlg;
}

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

class CWebBrowserBaseWgt;

// The conference-control web windows: a frameless window with a 40 px title bar (title, maximise or restore,
// close) above one web host of a fixed page type. Close requests become sigClose(); the owner hides the window.
class CConfWebBaseDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    ~CConfWebBaseDlg() override;

    void refreshWebPage();
    void releaseWebPage();
    void updateWebPage();
    CWebBrowserBaseWgt *webHost() const { return m_pWebHost; }
    bool isMaximized() const { return m_bMaximized; }
    QString titleText() const;
    QPushButton *maxButton() const;
    QPushButton *restoreButton() const;
    QPushButton *closeButton() const;

signals:
    void sigClose();

public slots:
    void updateWebBrowser();

protected:
    CConfWebBaseDlg(enums::WebBrowserUrlType type, const char *objectName, bool followsPageTitle, bool followsLanguage,
                    QWidget *parent);
    // The window's own title text, translated in the window's own context.
    virtual QString ownTitle() const = 0;
    // Builds the window; derived constructors call it once their own state exists.
    void setUp();

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void onScreenChanged() override;

protected slots:
    void slotOnWinMax();
    void slotOnWinRestore();
    void slotOnWinClose();
    void slotOnLanguageChanged();
    void slotTitleChanged(QString title);
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);

private:
    Ui::CConfWebBaseDlg *m_pUi;
    CWebBrowserBaseWgt *m_pWebHost = nullptr;
    CScaleLayoutRecorder m_layoutRecorder;
    QRect m_normalGeometry;
    bool m_bMaximized = false;
    const enums::WebBrowserUrlType m_pageType;
    const bool m_bFollowsPageTitle;
    const bool m_bFollowsLanguage;
};

} // namespace views
} // namespace zv_app
