#pragma once

#include "views/base/cbasescalewgt.h"

class QLabel;
class QPushButton;
class QWidget;

namespace zv_app {
namespace views {

// The login window's start page: join a meeting without signing in, sign in with an account, or (where the
// deployment enables it) sign in through the Varnok web login.
class CLoginOptionsForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginOptionsForm(QWidget *parent = nullptr);

    void updateQss(double scale);
    QPushButton *joinButton() const { return m_pBtnJoinConf; }
    QPushButton *loginButton() const { return m_pBtnLogin; }
    QPushButton *varnokButton() const { return m_pBtnLoginVarnok; }
    QWidget *varnokRow() const { return m_pWidgetLoginVarnok; }

protected:
    void onScreenChanged() override;

private slots:
    void slotOnBtnJoinConfClicked();
    void slotOnBtnLoginVarnokClicked();
    void slotOnBtnLoginClicked();
    void slotOnLanguageChanged();

private:
    double m_dScale = 1.0;
    QLabel *m_pLabelImage = nullptr;
    QPushButton *m_pBtnJoinConf = nullptr;
    QWidget *m_pWidgetLoginVarnok = nullptr;
    QPushButton *m_pBtnLoginVarnok = nullptr;
    QPushButton *m_pBtnLogin = nullptr;
};

} // namespace views
} // namespace zv_app
