#pragma once

#include "views/base/cbasescalewgt.h"

#include <QString>

class QComboBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class CAddressTipsWidget;

namespace zv_app {
namespace custom_controls {
class CClearLine;
class CClickedLabel;
class CHoverCheckBox;
} // namespace custom_controls
namespace views {

// "Join a Meeting" page of the login window: joins by number (optionally "*password") under a display name,
// without signing in, through the login model's anonymous join.
class CLoginJoinConfForm : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CLoginJoinConfForm(QWidget *parent = nullptr);
    ~CLoginJoinConfForm() override;

    void refreshData();
    void updateQss(double scale);

    // A meeting text is accepted when the part before the first "*" is one or more ASCII digits.
    static bool isValidMeetingText(const QString &trimmedText);

    QComboBox *numberBox() const { return m_pCmbBoxConfNumber; }
    custom_controls::CClearLine *nameEdit() const { return m_pEditDisplayName; }
    custom_controls::CHoverCheckBox *cameraBox() const { return m_pChkBoxDisableCamera; }
    custom_controls::CHoverCheckBox *micBox() const { return m_pChkBoxDisableMic; }
    QPushButton *videoButton() const { return m_pBtnJoinConfVideo; }
    QPushButton *audioButton() const { return m_pBtnJoinConfAudio; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onScreenChanged() override;

private slots:
    void slotOnBtnServerSetClicked(QMouseEvent *event);
    void slotOnBtnJoinConfClicked();
    void slotOnBtnJoinConfAudioClicked();
    void slot_editTextChanged(QString str);
    void slotOnLanguageChanged();

private:
    void updateBtnState();

    CAddressTipsWidget *m_pAddressTips = nullptr;
    double m_dTipsScale = 1.0;
    QWidget *m_pWidgetConfNumber = nullptr;
    QComboBox *m_pCmbBoxConfNumber = nullptr;
    custom_controls::CClearLine *m_pEditDisplayName = nullptr;
    QLabel *m_pLabelConfParams = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableCamera = nullptr;
    custom_controls::CHoverCheckBox *m_pChkBoxDisableMic = nullptr;
    QPushButton *m_pBtnJoinConfVideo = nullptr;
    QPushButton *m_pBtnJoinConfAudio = nullptr;
    custom_controls::CClickedLabel *m_pLblServerSet = nullptr;
    QPushButton *m_pButtonSetHelp = nullptr;
};

} // namespace views
} // namespace zv_app
