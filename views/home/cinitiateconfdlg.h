#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;

namespace zv_app {
namespace custom_controls {
class CClearLine;
class CHoverCheckBox;
} // namespace custom_controls
namespace views {

// "Start a Meeting": starts an instant meeting whose number the server chooses, under the name typed here
// (when the account may change it), with the camera or the microphone off if asked. The caller runs it with
// exec.
class CInitiateConfDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CInitiateConfDlg(QWidget *parent);
    ~CInitiateConfDlg() override;

    custom_controls::CClearLine *numberEdit() const { return m_pEditConfNumber; }
    custom_controls::CClearLine *nameEdit() const { return m_pEditDisplayName; }
    QWidget *nameRow() const { return m_pWidgetUserName; }
    QWidget *audioRow() const { return m_pWidgetAudio; }
    custom_controls::CHoverCheckBox *cameraBox() const { return m_pChkBoxDisableCamera; }
    custom_controls::CHoverCheckBox *micBox() const { return m_pChkBoxDisableMic; }
    QPushButton *startButton() const { return m_pBtnInitiateConf; }
    QPushButton *closeButton() const { return m_pBtnClose; }
    int baseWidth() const { return m_iWinBaseWidth; }
    int baseHeight() const { return m_iWinBaseHeight; }

protected:
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnInitiateConfOkClicked();
    void slotOnBtnJoinConfAudioClicked();
    void slotOnLanguageChanged();

private:
    void setupUi();
    void retranslateUi();

    QFrame *m_pFrame = nullptr;
    QWidget *m_pFrameToolbar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QLabel *m_pLblTitle = nullptr;
    custom_controls::CClearLine *m_pEditConfNumber = nullptr;
    QWidget *m_pWidgetUserName = nullptr;
    custom_controls::CClearLine *m_pEditDisplayName = nullptr;
    QLabel *m_pLblConfParams = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableCamera = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableMic = nullptr;
    QPushButton *m_pBtnInitiateConf = nullptr;
    QWidget *m_pWidgetAudio = nullptr;
    QPushButton *m_pBtnJoinConf_Audio = nullptr;

    CScaleLayoutRecorder m_scaleRecorder;
    int m_iWinBaseWidth = 379;
    int m_iWinBaseHeight = 422;
};

} // namespace views
} // namespace zv_app
