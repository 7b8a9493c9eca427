#pragma once

#include "views/meeting/titlebar/ilayouttitlebar.h"

#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

// The plain title bar of the basic layout manager: meeting-information button, encryption mark, network
// quality bars, call duration and the full-screen buttons.
class CLayoutBasicTitlebar : public QWidget, public ILayoutTitleBar
{
    Q_OBJECT
public:
    explicit CLayoutBasicTitlebar(QWidget *parent = nullptr);

    QObject *titleBarObject() override { return this; }
    void setCallDuration(const QString &text) override;
    void setNetworkQuality(int quality) override;
    void setEncryptionVisible(bool visible) override;
    void setFullScreenButtonVisible(bool visible) override;
    void hideConfInfoBtn() override;
    void setScale(double scale);
    void retranslate();

    QString callDuration() const;
    int networkQuality() const { return m_iNetworkQuality; }
    bool isEncryptionVisible() const;
    QPushButton *confInfoButton() const { return m_pBtnConfInfo; }
    QPushButton *fullScreenButton() const { return m_pBtnFullScreen; }
    QPushButton *fullScreenExitButton() const { return m_pBtnFullScreenExit; }

public slots:
    void slotOnWinFullScreen();
    void slotOnWinFullScreenExit();

signals:
    void signal_NetworkQuality();
    void signal_WinFullScreen();
    void signal_WinFullScreenExit();
    void signal_Conference(QPoint point);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_pBtnConfInfo = nullptr;
    QLabel *m_pLblEncryption = nullptr;
    QWidget *m_pNetworkQuality = nullptr;
    QLabel *m_pLblDuration = nullptr;
    QPushButton *m_pBtnFullScreen = nullptr;
    QPushButton *m_pBtnFullScreenExit = nullptr;
    // Which full-screen button the manager wants (the other one shows while full screen).
    bool m_bFullScreenButtonWanted = true;
    bool m_bInFullScreen = false;
    int m_iNetworkQuality = 5;
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
