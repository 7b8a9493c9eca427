/*
 * Declares the voting window, which joins a scalable dialog, its generated form and one
 * replaceable web host. The owner drives the page through updateWebPage and releaseWebPage, and
 * answers sigClose by hiding the window.
 */
#pragma once

#include "models/login/loginstatus.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

namespace Ui {
class VoteWidget;
}

class QPushButton;

namespace zv_app {
namespace views {

class CWebBrowserBaseWgt;

// The in-meeting window of the server's voting page. Close requests become sigClose(); the owner hides it.
class VoteWidget : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit VoteWidget(QWidget *parent = nullptr);
    ~VoteWidget() override;

    void updateWebBrowser();
    void updateWebPage();
    void releaseWebPage();
    void refreshWindowStateBtns();
    // May be null, and may change after updateWebBrowser, so ask again instead of storing the
    // pointer.
    CWebBrowserBaseWgt *webHost() const { return m_pWebHost; }
    QPushButton *maxButton() const;
    QPushButton *restoreButton() const;
    QPushButton *closeButton() const;

signals:
    // Emitted for each close event; the window is still visible at that moment.
    void sigClose();

public slots:
    void slotOnWinClose();
    void slotOnLanguageChanged();

private slots:
    void slotOnWinMin();
    void slotOnWinMax();
    void slotOnWinRestore();
    void slotOnLoginStatusChanged(enums::LoginStatus loginStatus);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void onScreenChanged() override;

private:
    // Owned here and deleted in the destructor.
    Ui::VoteWidget *m_pUi;
    CWebBrowserBaseWgt *m_pWebHost = nullptr;
    CScaleLayoutRecorder m_layoutRecorder;
};

} // namespace views
} // namespace zv_app
