#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;
class CJoinConfCombo;

namespace zv_app {
namespace custom_controls {
class CClearLine;
class CHoverCheckBox;
} // namespace custom_controls
namespace views {

// "Join a Meeting" for a signed-in user: a meeting number (typed, or picked from the recent numbers),
// optionally "*" and the password, the name to use in the meeting and whether to join with the camera or the
// microphone off. Video joins normally, Audio joins audio-only. The caller runs it with exec.
class CJoinConfDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    CJoinConfDlg(const QString &qstrConfNumber, const QString &qstrConfPassword, QWidget *parent);
    ~CJoinConfDlg() override;

    CJoinConfCombo *numberBox() const { return m_pCmbBoxConfNumber; }
    custom_controls::CClearLine *nameEdit() const { return m_pEditDisplayName; }
    custom_controls::CHoverCheckBox *cameraBox() const { return m_pChkBoxDisableCamera; }
    custom_controls::CHoverCheckBox *micBox() const { return m_pChkBoxDisableMic; }
    QPushButton *videoButton() const { return m_pBtnJoinConf_Video; }
    QPushButton *audioButton() const { return m_pBtnJoinConf_Audio; }
    QPushButton *closeButton() const { return m_pBtnClose; }
    int baseWidth() const { return m_iWinBaseWidth; }
    int baseHeight() const { return m_iWinBaseHeight; }

protected:
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnBtnJoinConfClicked();
    void slotOnBtnJoinConfAudioClicked();
    void slot_editTextChanged(QString str);
    void slotOnLanguageChanged();

private:
    void setupUi();
    void retranslateUi();

    QFrame *m_pFrame = nullptr;
    QWidget *m_pFrameToolbar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QLabel *m_pLblTitle = nullptr;
    QWidget *m_pWidgetConfNumber = nullptr;
    CJoinConfCombo *m_pCmbBoxConfNumber = nullptr;
    QWidget *m_pWidgetUserName = nullptr;
    custom_controls::CClearLine *m_pEditDisplayName = nullptr;
    QLabel *m_pLblConfParams = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableCamera = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableMic = nullptr;
    QPushButton *m_pBtnJoinConf_Video = nullptr;
    QWidget *m_pWidgetAudio = nullptr;
    QPushButton *m_pBtnJoinConf_Audio = nullptr;

    CScaleLayoutRecorder m_scaleRecorder;
    QString m_qstrInitialConfPassword;
    QString m_qstrInitialConfNumber;
    int m_iWinBaseWidth = 379;
    int m_iWinBaseHeight = 422;
};

} // namespace views
} // namespace zv_app
