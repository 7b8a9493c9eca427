#pragma once

#include "models/call/callstatus.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "views/meeting/titlebar/ilayouttitlebar.h"

#include <QPoint>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The dark strip along the top of the meeting window during a call: call duration with the encryption mark, the
// network-quality icon (the statistics window opens from it), the meeting-information button and the full-screen
// button. It holds no call logic; its layout manager places it and acts on its signals.
class CLayoutTitlebarDlg : public CBaseScaleDlg, public ILayoutTitleBar
{
    Q_OBJECT
public:
    explicit CLayoutTitlebarDlg(QWidget *parent = nullptr);
    ~CLayoutTitlebarDlg() override;

    // ILayoutTitleBar
    QObject *titleBarObject() override { return this; }
    void setCallDuration(const QString &text) override;
    void setNetworkQuality(int iQualityRating) override;
    void setEncryptionVisible(bool visible) override;
    void setFullScreenButtonVisible(bool visible) override;
    void hideConfInfoBtn() override;

    void resetButtonHoverState(QWidget *button);
    // The layout manager's scale; the bar keeps it whatever the screen under it reports, so that the bars of one
    // manager always share one scale.
    void setScale(double scale);

    // State, for the manager and checks.
    int networkQuality() const { return m_iLastQualityRating; }
    QString callDuration() const;

    QWidget *leftWidget() const { return m_pLeftWidget; }
    QWidget *encryptionWidget() const { return m_pWidgetEncryption; }
    QPushButton *networkQualityButton() const { return m_pBtnNetworkQuality; }
    QPushButton *conferenceButton() const { return m_pBtnConference; }
    QPushButton *conferenceTextButton() const { return m_pBtnConferenceText; }
    QPushButton *fullScreenButton() const { return m_pBtnFullScreen; }
    QPushButton *fullScreenExitButton() const { return m_pBtnFullScreen_Exit; }

public slots:
    void slotOnWinFullScreen();
    void slotOnWinFullScreenExit();
    void slotOnNetworkQuality(float fQualityRating);
    void slotOnConferenceSharingInfo();
    void slotOnCallStatusChanged(enums::CallStatus callStatus);
    void slot_Conference();

signals:
    void signal_NetworkQuality();
    void signal_Conference(QPoint nPoint);
    void signal_WinFullScreen();
    void signal_WinFullScreenExit();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void setupUi();
    void applyPendingScale();

    QVBoxLayout *m_pVerticalLayout = nullptr;
    QWidget *m_pWgtTitleBar = nullptr;
    QWidget *m_pLeftWidget = nullptr;
    QWidget *m_pWidgetEncryption = nullptr;
    QLabel *m_pLblCallDuration = nullptr;
    QLabel *m_pLblEncryption = nullptr;
    QPushButton *m_pBtnNetworkQuality = nullptr;
    QPushButton *m_pBtnConference = nullptr;
    QPushButton *m_pBtnConferenceText = nullptr;
    QPushButton *m_pBtnFullScreen = nullptr;
    QPushButton *m_pBtnFullScreen_Exit = nullptr;
    CScaleLayoutRecorder m_layoutRecorder;
    // No rating applied yet: the first one always takes effect.
    int m_iLastQualityRating = kNoRating;
    // The dpi the manager asked for (0: follow the screen).
    unsigned int m_uiFixedDpi = 0;

    static constexpr int kNoRating = -0x7fffffff;
};

} // namespace views
} // namespace zv_app
