#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvenums.h"
#include "zvsdk/zvmediarecords.h"

class CNumberButton;
class QFrame;
class QPushButton;
class QTimer;
class QToolButton;
class Button_share;

namespace zv_app {
namespace views {

class CDrawingToolButton;
class CSharingBarPopups;

// The always-on-top bar at the top of the screen while this client shares the whiteboard: collapsed it is a
// status strip ("<name> is sharing whiteboard"); it expands to the meeting controls while the mouse is over
// it, and collapses again three seconds after it was shown or rescaled once the mouse has left.
class WhiteBoardTopWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    static constexpr int kCollapseMs = 3000;

    explicit WhiteBoardTopWidget(QWidget *parent = nullptr);
    ~WhiteBoardTopWidget() override;

    void muteAudio();
    void unmuteAudio();
    void updateShowPicture(bool show);
    void updateScale(double scale);
    void updateParticipantCount();
    void updateParticipantHoldCount();
    bool isExpanded() const;
    // The bar's height with its row of buttons open, at a scale.
    static int openHeight(double scale);
    QTimer *titleTimer() const { return m_pTitleTimer; }
    Button_share *shareButton() const { return m_shareBtnView; }
    CNumberButton *managerButton() const { return m_managerBtn; }
    CSharingBarPopups *popups() const { return m_pPopups; }
    CDrawingToolButton *muteButton() const { return m_muteBtn; }

    bool m_bShowChat = false;

signals:
    void sigRefreshStatus();
    void sigOpenWhiteBoardTool();
    void sigClickedManagerButton();
    void sigClickRecordButton();
    void sigClose();
    void sigOnShowPicture();
    // The device menus' settings entries and the More entries: the meeting tool bar's own actions.
    void sigShowSetting(bool bIsAudioSetting);
    void sigShowBackgroundSetting();
    void signal_clicked_showMessage();
    void signal_clicked_showSubConf();
    void signal_clicked_showExtend();
    void signal_clicked_changeDisplayName();
    void signal_clicked_showVote();
    void signal_clicked_showMediaStatistics();

protected slots:
    void slotSwitchMic();
    void slotSwitchCamera();
    void slotClickedManagerButton();
    void slotClickedRecordButton();
    void slotStopShare();
    void slotEntershareBtn();
    void slotShowPaintWindow();
    void slotOnBtnShowPicture();
    void slotHidePicture();
    void slotShowPicture();
    void slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume volume);
    void slotOnParticipant(int count);
    void slotOnParticipantHold(int count);
    void slotOnMicMutedShow(bool muted);
    void slotOnLanguageChanged();
    void slot_titleTimeOut();
    void slotOnBtnSelectMicClicked();
    void slotOnBtnSelectCameraClicked();
    void slotOnBtnVolumClicked();
    void slotOnMore();
    void slotHosterInfo();
    void slotConferenceLockChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Only the bar itself is the window (no see-through background without a compositor).
    void updateMask();
    void initWidgets();
    void setButtonTexts();
    void updateTitleVisibility();
    void expand();
    void applyHeight();
    // The camera and participants buttons grow with their captions.
    void fitWideButtons();
    void refreshEnableMicBtnStatus();
    void refreshEnableCameraBtnStatus();
    double scale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }

    QWidget *m_pPropertyWidget = nullptr;
    QFrame *m_pHorizontalBtn = nullptr;
    QFrame *m_bg = nullptr;
    Button_share *m_shareBtnView = nullptr;
    CDrawingToolButton *m_muteBtn = nullptr;
    CDrawingToolButton *m_cameraBtn = nullptr;
    QPushButton *m_pBtnSelectMicUp = nullptr;
    QPushButton *m_pBtnSelectCameraUp = nullptr;
    CNumberButton *m_managerBtn = nullptr;
    CDrawingToolButton *m_moreBtn = nullptr;
    CSharingBarPopups *m_pPopups = nullptr;
    CDrawingToolButton *m_pBtnRecord = nullptr;
    CDrawingToolButton *m_pBtnVolume = nullptr;
    CDrawingToolButton *m_drawBtn = nullptr;
    CDrawingToolButton *m_closeBtn = nullptr;
    QWidget *m_pShowPic = nullptr;
    QToolButton *m_pBtnShowPic = nullptr;
    CScaleLayoutRecorder m_recorder;
    QTimer *m_pTitleTimer = nullptr;
    bool m_bPopupShown = false;
    bool m_bMouseInside = false;
};

} // namespace views
} // namespace zv_app
