#pragma once

#include "views/base/cbasescalewgt.h"

class QPushButton;

namespace zv_app {
namespace custom_controls {
class CClearLine;
}
namespace views {

// "Bind Account" page: the user signs in with an account, and the login model then links the WeChat
// identity that is waiting for an account to that account.
class CLoginWechatBindForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginWechatBindForm(QWidget *parent = nullptr);
    ~CLoginWechatBindForm() override;

    void refreshData();
    void updateQss(double scale);
    custom_controls::CClearLine *accountEdit() const { return m_pEditAccount; }
    custom_controls::CClearLine *passwordEdit() const { return m_pEditPasswd; }
    QPushButton *bindButton() const { return m_pBtnBind; }

protected:
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnBtnBindClicked();
    void slot_textChanged(QString str);
    void slotOnLanguageChanged();

private:
    void updateBtnState();

    custom_controls::CClearLine *m_pEditAccount = nullptr;
    custom_controls::CClearLine *m_pEditPasswd = nullptr;
    QPushButton *m_pBtnBind = nullptr;
};

} // namespace views
} // namespace zv_app
