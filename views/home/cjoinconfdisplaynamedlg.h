#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QString>

class QCloseEvent;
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

// Asks a user who is not signed in for the name to use in the meeting a link points to, and whether to join
// with the camera or the microphone off, then joins anonymously. Both ways out (join or close) forget the link.
class CJoinConfDisplayNameDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    CJoinConfDisplayNameDlg(const QString &qstrDisplayName, QWidget *parent);
    ~CJoinConfDisplayNameDlg() override;

    // The server the link joins on, shown under the meeting number.
    void setServerText(const QString &qstrServer);
    QLabel *serverLabel() const { return m_pLblServer; }

    custom_controls::CClearLine *numberEdit() const { return m_pEditConfNumber; }
    custom_controls::CClearLine *nameEdit() const { return m_pEditDisplayName; }
    custom_controls::CHoverCheckBox *cameraBox() const { return m_pChkBoxDisableCamera; }
    custom_controls::CHoverCheckBox *micBox() const { return m_pChkBoxDisableMic; }
    QPushButton *videoButton() const { return m_pBtnJoinConf_Video; }
    QPushButton *audioButton() const { return m_pBtnJoinConf_Audio; }
    QPushButton *closeButton() const { return m_pBtnClose; }

signals:
    void sigClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnWinClose();
    void slotOnJoinConf();
    void slotOnAudioConf();

private:
    void setupUi();
    void retranslateUi();

    QFrame *m_pFrame = nullptr;
    QWidget *m_pFrameToolbar = nullptr;
    QPushButton *m_pBtnClose = nullptr;
    QLabel *m_pLblTitle = nullptr;
    custom_controls::CClearLine *m_pEditConfNumber = nullptr;
    QLabel *m_pLblServer = nullptr;
    QString m_qstrServer;
    custom_controls::CClearLine *m_pEditDisplayName = nullptr;
    QLabel *m_pLblConfParams = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableCamera = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableMic = nullptr;
    QPushButton *m_pBtnJoinConf_Video = nullptr;
    QPushButton *m_pBtnJoinConf_Audio = nullptr;

    CScaleLayoutRecorder m_scaleRecorder;
};

} // namespace views
} // namespace zv_app
