#pragma once

#include "models/call/callstatus.h"
#include "models/call/ccontentstreaminfo.h"
#include "helpers/layoutmodetype.h"
#include "models/engine/zvmetatypes.h"
#include "views/whiteboard/paintitem.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <string>

class CLayoutToolBarButton;
class CLayoutToolBarMuteButton;
class CNumberButton;
class QHBoxLayout;
class QPushButton;

namespace zv_app {
namespace views {

class AlertDlg;
class CConfGroupingDlg;
class CConfInviteDlg;
class CConfMngtDlg;
class CConfRecordDlg;
class CConfWebBaseDlg;
class CExtendTipsWidget;
class CInviteTipsWidget;
class CLayoutDrawingToolbarDlg;
class CMessageArrowWidget;
class CSelectShareContent;
class CSelectViewModeWidget;
class CSpeechRequestTipsWidget;
class VoteWidget;

// What the More menu offers at one opening, worked out by the toolbar from the call and the account.
struct CToolbarMoreItems
{
    bool showPicture = false;
    bool requestSpeak = false;
    bool audioMode = false;
    bool chat = false;
    bool subConf = false;
    bool extend = false;
    bool changeDisplayName = false;
    bool vote = false;
    bool meetingInfo = false;
    bool statistics = false;
    bool hostRequest = false;
    bool faceCheckIn = false;
    int unreadChatCount = 0;
};

// The meeting's control bar along the bottom of the meeting window: microphone and camera with their device
// arrows, sharing, invitation, raising a hand, participants, annotation, layout, recording, speaker volume,
// audio mode, renaming, More, and hanging up. It decides which buttons the call kind, the webinar role, the
// account's features and the configuration allow, turns clicks into engine requests through the call controller
// and the engine manager, re-reads what the engine really did, opens its popups and child windows and tells the
// layout manager what the user asked for through its signals. The manager places, shows and hides it.
class CLayoutToolbarDlg : public QWidget
{
    Q_OBJECT
public:
    // The short-lived windows that sit above their button and close when they lose the focus.
    enum PopupKind { AudioMenu, CameraMenu, VolumePopup, ViewModePicker, MoreMenu, PopupKindCount };
    // Which child window was activated last (0: none).
    enum ChildWindow {
        NoChild = 0,
        ManagementWin = 1,
        VoteWin = 2,
        InviteWin = 3,
        GroupingWin = 4,
        RecordWin = 5,
        ChatWin = 6,
        ShareWin = 7
    };

    explicit CLayoutToolbarDlg(QWidget *parent = nullptr);
    ~CLayoutToolbarDlg() override;

    // ---- for the layout manager ----
    bool isReadyToShow() const { return m_bCallConnected && m_bHosterInfoReceived; }
    bool getShowPromptFlag() const { return m_bShowPromptFlag; }
    void setShowPromptFlag(bool show);
    bool isMicButtonChecked() const;
    bool hasVisiblePopup() const;
    // The class or object name of the open menu or tip that keeps the bar up (for the log); empty when none.
    QString visiblePopupName() const;
    void onLayoutModeChanged(enums::LayoutModeType mode);
    enums::LayoutModeType layoutMode() const { return m_layoutMode; }
    void updateShowPicture(bool show);
    void setAudioMode(bool on);
    void setIsRemoteMuted(bool muted);
    void updateMoreModeVisibility();
    void refreshMicAndCameraBtnStatus();
    void muteAudio();
    void UnmuteAudio();
    void openManagerWindow();
    void openRecordWindow();
    void openInviteWindow();
    void openSubConfWindow();
    void openChatWindow();
    void hideWin();
    void raiseAll();
    void raiseRelativeChildren();
    void hideRelativeChildren();
    void showRelativeChildren();
    void updateDlgsParent();
    void activateDlgWithAlert();
    // The scale the manager works at (its screen's dpi / 96); 0 or less counts as 1.
    void setScale(double scale);
    double scale() const { return m_dScale; }

    // Shows a popup made by its owner (the More menu, the device menus, the volume popup, the layout picker)
    // above its button by the common rules: toolbar as parent, focus watched, prompts held back while it is up.
    // Replaces nothing: false (and the popup is deleted) when one of that kind is already open.
    bool showPopup(PopupKind kind, QWidget *popup);
    QWidget *popup(PopupKind kind) const { return m_popups[kind]; }
    void closePopup(PopupKind kind);
    // The More menu's entries for the current call, as its opening would offer them.
    CToolbarMoreItems moreMenuItems();
    // The modes the layout picker offers for the current mode, in order.
    static QList<enums::LayoutModeType> offeredLayoutModes(enums::LayoutModeType current);
    // The open layout picker, if any.
    CSelectViewModeWidget *viewModePicker() const;
    // The switch-layout icon of a mode; empty for the modes that keep the previous icon.
    static QString layoutIconOf(enums::LayoutModeType mode);

    // ---- state, for the manager and for checks ----
    bool isAudioMode() const { return m_bAudioMode; }
    bool isRemoteMuted() const { return m_bIsRemoteMuted; }
    bool isCallConnected() const { return m_bCallConnected; }
    bool showPictureFlag() const { return m_bShowPicture; }
    int unreadMessageCount() const { return m_nUnreadMsgCount; }
    int lastActivatedDlg() const { return m_nLastActivatedDlg; }
    QString participantNumber() const { return m_strParticipantNumber; }
    QString participantHoldNumber() const { return m_strParticipantHoldNumber; }
    bool isConferenceLocked() const { return m_bConferenceLocked; }

    CLayoutToolBarMuteButton *micButton() const { return m_pBtnEnableMic; }
    QPushButton *micArrowButton() const { return m_pBtnSelectMicUp; }
    CLayoutToolBarButton *cameraButton() const { return m_pBtnEnableCamera; }
    QPushButton *cameraArrowButton() const { return m_pBtnSelectCameraUp; }
    CLayoutToolBarButton *shareButton() const { return m_pBtnShare; }
    CLayoutToolBarButton *inviteButton() const { return m_pBtnInvite; }
    CLayoutToolBarButton *requestButton() const { return m_pBtnRequest; }
    CNumberButton *confMngtButton() const { return m_pBtnConfMngt; }
    CLayoutToolBarButton *contentDrawingButton() const { return m_pBtnContentDrawing; }
    CLayoutToolBarButton *switchLayoutButton() const { return m_pBtnSwitchLayout; }
    CLayoutToolBarButton *recordButton() const { return m_pBtnRecord; }
    CLayoutToolBarButton *volumeButton() const { return m_pBtnVolume; }
    CLayoutToolBarButton *audioModeButton() const { return m_pBtnAudioMode; }
    CLayoutToolBarButton *changeNameButton() const { return m_pBtnChangeName; }
    CLayoutToolBarButton *moreButton() const { return m_pBtnMore; }
    QPushButton *leaveButton() const { return m_pBtnHangup; }
    AlertDlg *hangupAlertDlg() const;
    CConfMngtDlg *confMngtDlg() const { return m_pConfMngtDlg; }
    CConfInviteDlg *confInviteDlg() const { return m_pConfInviteDlg; }
    CConfGroupingDlg *confGroupingDlg() const { return m_pConfGroupingDlg; }
    CConfRecordDlg *confRecordDlg() const { return m_pConfRecordDlg; }
    VoteWidget *voteWidget() const { return m_pVoteWidget; }
    CSelectShareContent *selectShareContentForm() const { return m_pSelectShareContentForm; }
    bool shareContentRestoreFlag() const { return m_bShowShareContentWin; }
    CLayoutDrawingToolbarDlg *drawingToolbarDlg() const;
    CMessageArrowWidget *messageArrowWidget() const;
    CInviteTipsWidget *inviteTipsWidget() const { return m_pInviteTipsWidget; }
    CExtendTipsWidget *extendTipsWidget() const { return m_pExtendTipsWidget; }
    CSpeechRequestTipsWidget *speechRequestTipsWidget() const { return m_pSpeechRequestTipsWidget; }
    // Each tip sits just above its button, its arrow pointing at it.
    void updateInviteTipsPos();
    void updateExtendTipsPos();
    void updateSpeechRequestTipsPos();

signals:
    void sigChangeLayoutMode(enums::LayoutModeType layoutMode);
    void sigIsLocalMicEnabled(bool isLocalMicEnabled);
    void sigSelectedScreen4LocalContent(int iSelectedScreen);
    void sigAudioMode();
    void sigrequestSpeakPrompt();
    void sigHostRequestPrompt();
    // The engine refused a raised hand or a host request: the user learns it did not go out.
    void sigRequestFailedPrompt(QString text);
    void sigChangeDisPlayName();
    void sigConfExtend();
    void sigOnShowPicture();
    void sigShowSetting(bool bIsAudioSetting);
    void sigShowBackgroundSetting();
    void sigShowMicMutedPrompt(bool isMicMuted);
    void sigShowToolBar();
    void sigEnableContentDrawing(bool isEnable);
    void sigPenMode(QColor color, double width);
    void sigShapeMode(PW::ModelType modelType, PW::PLOYGONTYPE ploygonType);
    void sigErase();
    void sigOnFaceCheckIn();
    void sigUpdateDlgsParent(QWidget **pPointWidget);

public slots:
    void slotOnBtnEnableMicClicked();
    void slotOnBtnEnableCameraClicked();
    void slotOnBtnSelectMicClicked();
    void slotOnBtnSelectCameraClicked();
    void slotOnBtnSwitchLayoutClicked();
    void slotOnBtnHangupClicked();
    void slotOnConfMngtClicked();
    void slotOnConfInviteClicked();
    void slotOnRequestClicked();
    void slotOnAudioModeClicked();
    void slotOnChangeNameClicked();
    void slotOnSubConfClicked();
    void slotOnExtendClicked();
    void slotOnBtnContentDrawingClicked();
    void slotOnMessageClicked();
    void slotOnConfMngtDlgClosed();
    void slotOnSelectShareContentDlgClosed();
    void slotOnVoteWidgetClosed();
    void slotOnConfInviteDlgClosed();
    void slotOnConfGroupingDlgClosed();
    void slotOnConfRecordDlgClosed();
    void slotOnShareClicked();
    void slotOnLanguageChanged();
    void slotOnCallStatusChanged(enums::CallStatus callStatus);
    void slotShowAudioSetting();
    void slotShowVideoSetting();
    void slotShowBackgroundSetting();
    void slotOnMicMuted(int mic_muted, int local_muted, int remote_muted);
    void slotOnMicMutedShow(bool mic_muted);
    void slotOnVideoMutedShow(int video_muted);
    void slotOnBtnAudioModeClicked();
    void slotOnBtnMoreClicked();
    void slotOnBtnRequestSpeak();
    void slotOnBtnChangeDisPlayName();
    void slotOnBtnVolumClicked();
    void slotOnBtnRecordClicked();
    void slotOnBtnHostRequest();
    // The More menu's raise-hand or host-request entry reached the engine and it refused.
    void slotOnRequestSpeakRefused();
    void slotOnHostRequestRefused();
    void slotOnBtnFaceCheckIn();
    void slotOnTerminateConf();
    void slotOnLeaveConf();
    void slotOnCancelHangupAlert();
    void slotOnParticipant(int number);
    void slotOnParticipantHold(int number);
    void slotOnParticipantInfo(zv::engine::ZVParticipantInfo info);
    void slotOnVoteInvitation(QString voteId);
    void slotOnBtnShowPicture();
    void slotHidePicture();
    void slotShowPicture();
    void slotOnShowVoteWidget();
    void slotOnSettingClose();
    void slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol);
    void slotOnChatWindowClose();
    void slotPopChatWindow();
    void slot_ChangeLayoutMode(enums::LayoutModeType layoutMode);
    void slot_unreadMessageInfo(std::string username, std::string content, int num);
    void slot_setChatButtonVisible(bool visible);
    void slotOnDeviceAdded(zv::engine::ZVDevice device);
    void slotOnDeviceRemoved(zv::engine::ZVDevice device);
    void slotOnContentStreamStatusChanged(structs::CContentStreamInfo info);
    void slotHosterInfo(zv::engine::ZVHosterInfo info);
    void slotConferenceRoleChanged();
    void slotOnLayoutIndication(zv::engine::ZVLayoutIndication layoutIndication);
    void slotConfExtendInfo();
    void slotConferenceLockChanged();
    void slotOnAttendenceFaceCheckIn(bool bstart);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void enterEvent(QEvent *event) override;
    void onScreenChanged();

private:
    // A manager answers the extend request (sigConfExtend).
    bool extendAnswered() const;
    void initWidgets();
    void initConnect();
    void retranslateUi();
    void applyButtonTexts();
    void updateWebinarConfType();
    void refreshMoreFlags();
    void checkInviteStatus(bool isHoster);
    // Asks once to be shown when the bar has just become ready to show.
    void announceReadyToShow(bool wasReady);
    void checkMicStatus();
    void checkCameraStatus();
    void refreshEnableMicBtnStatus(bool enabled);
    void refreshEnableCameraBtnStatus(bool enabled);
    void onDeviceChanged(int deviceType);
    void updateConfMngtCaption();
    void placeDrawingToolbar();
    void placeMessageBubble();
    void initConfMngtDlg();
    // Makes a child window the toolbar's by the child-window rules and notes its close signal.
    void adoptChildWindow(QWidget *window);
    // The owner of the tool bar's windows on a Linux desktop: the meeting's video window, not the bar itself when
    // the bar is a window of its own. The bar hides whenever the pointer rests, and a window manager stacks a
    // window whose owner is not shown as an ordinary one, under the meeting window it was opened over.
    QWidget *childWindowOwner();
    // Clears the member when its window goes, whoever deletes it.
    template <typename T>
    void trackChildWindow(T *&member)
    {
        connect(member, &QObject::destroyed, this, [&member] { member = nullptr; });
    }
    void showChildWindow(QWidget *window, ChildWindow which, bool *restoreFlag);
    // One row per child window, in the order the bar hides, re-shows and searches them.
    struct ChildEntry
    {
        ChildWindow which;
        QWidget *window;
        bool *restoreFlag;
        QWidget **member;
    };
    QList<ChildEntry> childWindows();
    ChildEntry childWindow(ChildWindow which);
    // The management, invitation, breakout-group and recording windows: one way to make, open and close them.
    CConfWebBaseDlg *webWindow(ChildWindow which, bool create);
    void openWebWindow(ChildWindow which);
    void closeWebWindow(ChildWindow which);
    template <typename T>
    void makeChildWindow(T *&member, void (CLayoutToolbarDlg::*closed)())
    {
        member = new T(nullptr);
        adoptChildWindow(member);
        trackChildWindow(member);
        connect(member, &T::sigClose, this, closed);
    }
    void showToolbarUnlessSharing(bool alsoWhiteboard, bool onlyWithVisibleParent);
    void updateDlgParent(QWidget *window, QWidget *newParent, bool force);
    void destroyHangupAlertDlg();
    bool isLinuxDesktop() const;
    bool isWebinarAttendee() const;
    bool isP2pCall() const;
    bool specificToolbar() const;
    void moveToCursorScreen(QWidget *window);
    void updateTipsPos();
    void hideTips();

    // Form.
    QHBoxLayout *m_pMainLayout = nullptr;
    QWidget *m_pWidgetAv = nullptr;
    QWidget *m_pWidgetControl = nullptr;
    CLayoutToolBarMuteButton *m_pBtnEnableMic = nullptr;
    QPushButton *m_pBtnSelectMicUp = nullptr;
    CLayoutToolBarButton *m_pBtnEnableCamera = nullptr;
    QPushButton *m_pBtnSelectCameraUp = nullptr;
    CLayoutToolBarButton *m_pBtnShare = nullptr;
    CLayoutToolBarButton *m_pBtnInvite = nullptr;
    CLayoutToolBarButton *m_pBtnRequest = nullptr;
    CNumberButton *m_pBtnConfMngt = nullptr;
    CLayoutToolBarButton *m_pBtnContentDrawing = nullptr;
    CLayoutToolBarButton *m_pBtnSwitchLayout = nullptr;
    CLayoutToolBarButton *m_pBtnRecord = nullptr;
    CLayoutToolBarButton *m_pBtnVolume = nullptr;
    CLayoutToolBarButton *m_pBtnAudioMode = nullptr;
    CLayoutToolBarButton *m_pBtnChangeName = nullptr;
    CLayoutToolBarButton *m_pBtnMore = nullptr;
    QPushButton *m_pBtnHangup = nullptr;

    // State.
    enums::LayoutModeType m_layoutMode = enums::GALLERY_MODE;
    bool m_bLayoutModeKnown = false;
    bool m_bAudioMode = false;
    bool m_bIsRemoteMuted = false;
    bool m_bShowPromptFlag = true;
    bool m_bCallConnected = false;
    // The microphone button's state before an overtaken engine report moved it without a prompt (-1: none): the
    // report of that change, still on its way, is judged against it.
    int m_iMicShownBeforeOvertaken = -1;
    bool m_bHosterInfoReceived = false;
    bool m_bShowPicture = false;
    bool m_bShowAudioMode = false;
    bool m_bShowChangeDisplayName = false;
    bool m_bShowChat = false;
    bool m_bShowSubConf = false;
    bool m_bHasVote = false;
    bool m_bConferenceLocked = false;
    int m_nUnreadMsgCount = 0;
    QString m_strParticipantNumber;
    QString m_strParticipantHoldNumber;
    zv::engine::ZVLayoutIndication m_layoutIndication;
    double m_dScale = 1.0;

    // Child windows, kept once made, with their restore flags.
    // Raw members on purpose: sigUpdateDlgsParent hands out their addresses. Each is cleared when its window goes.
    CConfMngtDlg *m_pConfMngtDlg = nullptr;
    CConfInviteDlg *m_pConfInviteDlg = nullptr;
    CConfGroupingDlg *m_pConfGroupingDlg = nullptr;
    CConfRecordDlg *m_pConfRecordDlg = nullptr;
    VoteWidget *m_pVoteWidget = nullptr;
    CSelectShareContent *m_pSelectShareContentForm = nullptr;
    bool m_bShowConfMngtWin = false;
    bool m_bShowVoteWin = false;
    bool m_bShowConfInviteWin = false;
    bool m_bShowConfGroupingWin = false;
    bool m_bShowConfRecordWin = false;
    bool m_bShowChatWin = false;
    bool m_bShowShareContentWin = false;
    int m_nLastActivatedDlg = NoChild;

    // The hang-up confirmation while it is open, and whether it offers ending the meeting.
    QPointer<AlertDlg> m_pHangupAlertDlg;
    bool m_bHangupAlertForHost = false;

    QPointer<QWidget> m_popups[PopupKindCount];
    QPointer<CLayoutDrawingToolbarDlg> m_pDrawingToolbarDlg;
    QPointer<CMessageArrowWidget> m_pMessageArrowWidget;
    // The tips are the bar's child windows: made hidden with it, gone with it.
    CInviteTipsWidget *m_pInviteTipsWidget = nullptr;
    CExtendTipsWidget *m_pExtendTipsWidget = nullptr;
    CSpeechRequestTipsWidget *m_pSpeechRequestTipsWidget = nullptr;
};

} // namespace views
} // namespace zv_app

Q_DECLARE_METATYPE(zv_app::views::CToolbarMoreItems)
