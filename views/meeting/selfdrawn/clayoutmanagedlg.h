#pragma once

#include "helpers/rendermodetype.h"
#include "models/call/callstatus.h"
#include "models/call/ccontentstreaminfo.h"

#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvlayoutrecords.h"
#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "views/meeting/layouts/clayoutplacement.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "helpers/layoutmodetype.h"

#include <QPointer>
#include <QVector>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QPushButton;
class WhiteBoard;

namespace zv_app {
namespace views {

class AlertDlg;
class CallCheckInRoomWidget;
class CallWarmupImageWidget;
class CChangeNameWidget;
class CChatHotGroup;
class CCheckInDlg;
class CConfExtendDlg;
class CContainerSettingsFormWidget;
class CAudioModeWidget;
class CallP2pWidget;
class CallWaitingRoomWidget;
class CbackgroundWidget;
class CRemoteDisplayDlg;
class RemoteContentDrawing;
class WhiteBoardDlg;
class CLayoutBarAutoHide;
class CLayoutBasicTitlebar;
class CLayoutFloatingDisplayDlg;
class CLayoutTitlebarDlg;
class CLayoutWarningDlg;
class CMediaStatisticsDlg;
class CMessageOverlayWidget;
class CLayoutSelfRenderDlg;
class CLayoutStatusDlg;
class CLayoutToolbarDlg;
class CMeetingOverlays;
class CMeetingPrompts;
class CPromptWidget;

// The self-drawn layout manager: the client paints the video into its cells.
// The layout manager of a meeting whose video the client draws itself (render modes 1 to 4): a frameless window
// over the meeting window's content area holding the main renderer, with the tool, title and status bars, the page
// buttons and the prompt laid over it and the floating display window beside it. It takes the engine's layout,
// site, speaker and page events, decides the layout mode with the engine, places every participant in a cell and
// routes the decoded frames to the renderers.
class CLayoutManageDlg : public QWidget, public ILayoutManager
{
    Q_OBJECT
public:
    explicit CLayoutManageDlg(QWidget *parent = nullptr);
    ~CLayoutManageDlg() override;

    // ILayoutManager
    QWidget *managerWidget() override { return this; }
    QObject *managerObject() override { return this; }
    bool isChildOfWindow() const override { return false; }
    ILayoutTitleBar *titleBar() override;
    void setOffsetRight(int width) override { m_iRightOffset = width; }
    void setOffsetTop(int height) override { m_iTopOffset = height; }
    void installEventFilters(QObject *filter) override;
    void onParentResized(const QRect &windowGeometry, bool fullScreen) override;
    void onParentPositionChanged(int x, int y) override;
    void onParentMinimized() override;
    void updateBarsPos4SpecificToolbar() override;
    void setScaleFactor(double scale) override;
    void showMediaStatisticsDlg() override;
    void initFloatingDlgPos() override;
    void requestHangUp() override;
    QWidget *getScreenDrawingDlg() override { return nullptr; }

    // Drawing, modes and pins.
    void redrawLayout(enums::LayoutModeType mode, const zv::engine::ZVLayoutIndication &indication);
    void switchLayoutMode(enums::LayoutModeType mode);
    void setPresetLayoutMode(enums::LayoutModeType mode);
    void updateUiLayoutMode(int engineMode, int settingMode);
    bool setLayout(int page, enums::LayoutModeType layoutMode);
    bool setLayout(int page, int engineMode, int maxType);
    void setBalanceModeLayout();
    bool setMaxRecvStreamCount(int count, int iMaxResolution);
    void setHasPinnedVideo(bool bHasPinnedVideo, qint64 deviceId);
    void disableLayoutChanged(bool disabled);
    // Re-places the windows laid over the canvas after the manager moved or resized.
    void refreshLayoutPos();
    // The parents of the bars and of the message banner for the current mode: the received whiteboard or the
    // audio-mode panel when one covers the video, else the manager.
    void updateBarsParent();
    void updateMessageOverlayParent();
    // The live captions' distance from the bottom of the window they stand over.
    void updateOCRTextDlgMargin();
    // A double click resolved to a participant's full device id (-1: no participant).
    void doubleClickOnDevice(qint64 deviceId);
    // The received content's state as the content handling reports it (0 none, 1 content, 2 whiteboard, 3 and 4
    // sending).
    void setContentStreamStatus(int status) { m_iContentStreamStatus = status; }
    void createPromptWidget(const QString &text, int durationMs, bool force = false);
    void showToolbarAndTitlebar();
    // The bars a moment later, once the window changes under way are applied.
    void showToolbarAndTitlebarDelayed();
    // The bars and floating windows, placed in screen coordinates from the meeting window's position.
    void placeToolbarAndTitlebar();
    void placeWarningDlg();
    void placeStatusBarDlg();
    void placeAudioModeWidget();
    void clearContentOfStatusBar();
    // The window of the full-screen workaround (only on the adapters that need it), shown in full screen.
    void showTransparentWgt();
    // The floating display window attached to a window of the layout, or floating on its own (null).
    void setFloatingParent(QWidget *parent);
    // Where the floating dialogs belong on the desktops that re-parent them (null elsewhere).
    QWidget *getDlgsParent() const;
    void updateDlgParent(QWidget *pWidget, QWidget *pParent, bool bforce);
    void updateDlgsParent(QWidget **pWidget);
    void raiseFloatingDlgs();
    void showChatHot(enums::CallStatus status);
    void updateChatHotGroup();
    // The settings window of the meeting, made on first use.
    void createSettingForm();
    void showPageCtrls(bool show);

    // State, for the meeting window and checks.
    enums::LayoutModeType layoutMode() const { return m_layoutMode; }
    enums::LayoutModeType presetLayoutMode() const { return m_presetLayoutMode; }
    int changingLayoutMode() const { return m_changingLayoutMode; }
    int speakerIndex() const { return m_speakerIndex; }
    bool hasPinnedVideo() const { return m_bHasPinnedVideo; }
    qint64 pinnedDeviceId() const { return m_pinnedDeviceId; }
    bool presetPinnedVideo() const { return m_bPresetPinnedVideo; }
    qint64 presetPinnedDeviceId() const { return m_presetPinnedDeviceId; }
    bool isLayoutChangeDisabled() const { return m_bLayoutChangeDisabled; }
    const zv::engine::ZVLayoutIndication &layoutIndication() const { return m_layoutIndication; }
    zv::engine::ZVPageInfo pageInfo() const { return m_pageInfo; }
    LayoutCanvas canvas() const;
    enums::RenderModeType renderMode() const { return m_renderMode; }
    QString lastPrompt() const { return m_strLastPrompt; }

    CLayoutSelfRenderDlg *renderDlg() const { return m_pRenderDlg; }
    CLayoutFloatingDisplayDlg *floatingDlg() const { return m_pFloatingDlg; }
    CLayoutToolbarDlg *toolbarDlg() const { return m_pToolbarDlg; }
    CLayoutTitlebarDlg *titlebarDlg() const { return m_pTitlebarDlg; }
    CLayoutToolbarDlg *getToolbarDlg() const { return m_pToolbarDlg; }
    CLayoutTitlebarDlg *getTitlebarDlg() const { return m_pTitlebarDlg; }
    CContainerSettingsFormWidget *settingForm() const { return m_pSettingForm; }
    bool isSettingShown() const { return m_bSettingShown; }
    CChatHotGroup *chatHotGroup() const;
    QWidget *transparentWgt() const { return m_pTransparentWgt; }
    bool isFullScreen() const { return m_bFullScreen; }
    int border() const { return m_iBorder; }
    double scale() const { return m_dScale; }
    CLayoutStatusDlg *statusDlg() const { return m_pStatusDlg; }
    CLayoutWarningDlg *warningDlg() const { return m_pWarningDlg; }
    // When the tool and title bars hide by themselves.
    CLayoutBarAutoHide *barAutoHide() const { return m_pBarAutoHide; }
    CMediaStatisticsDlg *mediaStatisticsDlg() const;
    CMeetingOverlays *meetingOverlays() const { return m_pOverlays; }
    QPushButton *leaveButton() const;
    QPushButton *previousPageButton() const { return m_pBtnPreviousPage; }
    QPushButton *nextPageButton() const { return m_pBtnNextPage; }
    QPushButton *previousRightPageButton() const { return m_pBtnPreviousRightPage; }
    QPushButton *nextRightPageButton() const { return m_pBtnNextRightPage; }
    QLabel *pageInfoLabel() const { return m_pLblPageInfoDisplay; }
    // The call cards and small meeting dialogs (rename and extend exist after their first use).
    CallWarmupImageWidget *warmupImageWidget() const { return m_pCallWarmupImageWidget; }
    CallCheckInRoomWidget *checkInRoomWidget() const { return m_pCallCheckInRoomWidget; }
    CChangeNameWidget *changeNameWidget() const { return m_pChangeNameWidget; }
    CConfExtendDlg *confExtendDlg() const { return m_pConfExtendDlg; }
    AlertDlg *faceCheckInDlg() const;
    CCheckInDlg *faceCheckInSCDlg() const;
    // Audio-only mode and the call cards over the video area (created once with the manager).
    CAudioModeWidget *audioModeWidget() const { return m_pAudioModeWidget; }
    CallP2pWidget *callP2pWidget() const { return m_pCallP2pWidget; }
    CallWaitingRoomWidget *callWaitingRoomWidget() const { return m_pCallWaitingRoomWidget; }
    void setAudioMode(bool bShowToolbar);
    void showAudioModeWidgets();
    void setVideoMode();
    void showCallWaitingRoomWidget();
    // Shared and received content: the sharing overlay with its canvas, the whiteboard windows and the separate
    // window for received content (each exists once it was first needed).
    CbackgroundWidget *screenDrawingDlg() const { return m_bgWidget; }
    WhiteBoard *screenCanvas() const { return m_wbWidget; }
    WhiteBoardDlg *whiteBoardDlg() const { return m_whiteBoardDlg; }
    WhiteBoardDlg *whiteBoardDlgForLayout() const { return m_whiteBoardDlgForLayout; }
    CRemoteDisplayDlg *remoteContentDisplayDlg() const { return m_pRemoteContentDisplayDlg; }
    int selectedScreen4LocalContent() const { return m_iSelectedScreen4LocalContent; }
    // The window that prompts and boxes appear over while it is in front; null when the manager itself is.
    QWidget *getPromptParent() const;
    // Meeting prompts and boxes that are open (null when none).
    AlertDlg *unmuteDlg() const;
    AlertDlg *checkInDlg() const;
    // The open modal box of the meeting (no microphone, made a panelist).
    AlertDlg *modalBox() const;
    bool isLocalRemoteMuted() const { return m_bIsLocalRemoteMuted; }
    void setIsLocalRemoteMuted(bool bIsLocalRemoteMuted);
    void unmuteAudio();
    void updateSelectedMicPrompt();
    void setShowSelectedMicPrompt(bool show) { m_bShowSelectedMicPrompt = show; }
    void setSubtitle();
    void updateWebinarConfType();
    void hideWhiteBoardDlg();
    void hideWhiteBoardDlgForLayout();
    // The video area in screen coordinates, which the overlay and the cards cover.
    QRect videoAreaGeometry() const;

signals:
    void signalFullScreenButtonVisible(bool nflag);
    // A prompt went up with this text (prompts follow each other quickly: the last one alone does not tell).
    void sigPromptShown(const QString &text);

public slots:
    void slotOnLayoutIndication(zv::engine::ZVLayoutIndication layoutIndication);
    void slotOnLayoutSiteIndication(zv::engine::ZVSite site);
    void slotOnLayoutSpeakerIndication(zv::engine::ZVLayoutSpeakerIndication speaker);
    void slotOnPageInfo(zv::engine::ZVPageInfo info);
    void slotOnDeliverFrame(zv::engine::ZVFrame frame);
    void slotOnCallStatusChanged(enums::CallStatus callStatus);
    void slotChangeLayoutMode(enums::LayoutModeType layoutMode);
    void slotNextPageClicked();
    void slotPreviousPageClicked();
    void slotOnCancelPinnedVideoClicked();
    void slotMouseDoubleClick(QMouseEvent *event, int nDeviceId);
    void slotFloatingMouseDoubleClick(QMouseEvent *event, int nDeviceId);
    void slotMousePress(QMouseEvent *event);
    void slotMouseMove(QMouseEvent *event);
    void slotMouseRelease(QMouseEvent *event);
    void slotTimerHideToolbarAndTitlebar();
    void slotShowToolBar();
    void slotUpdateDlgsParent(QWidget **pPointWidget);
    void slotSettingWidgetClose();
    void slotChatHotVisible(bool visible);
    // The settings links of the device menus and of the sharing overlay: the video or audio page, or the background
    // page.
    void slotShowSetting(bool bIsAudioSetting);
    void slotShowBackgroundSetting();
    // The tool bar's rename, extend and check-in requests, and the check-in flow.
    void slotChangeDisPlayName();
    void slotConfExtend();
    void slotOnFaceCheckIn();
    void slotOnAttendenceFaceCheckIn(bool bstart);
    void slotExitCheckInRoom();
    void slotOnWarmupHangUp();
    void slotOnRecordingIndication(zv::engine::ZVRecordingInfo state);
    void slotOnIsRegisteredChanged(bool isRegistered);
    void slotMediaStatisticsDlgClosed();
    void slotChangeAudioMode();
    void slotExitAudioMode();
    void slotTransferAudioMode();
    void slotOnHangUp();
    // Content and whiteboard streams.
    void slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo);
    void slotOnContent(zv::engine::ZVContentInfo info);
    void slotOnContentSenderNameChanged(QString name);
    void slotOnCloseScreenDrawing();
    void slotOnHiddenWhiteBoard();
    void slotOnScreenBgChange();
    void slotOnscreenStopDraw();
    void slotSelectedScreen4LocalContent(int index);
    void slotOnMouseMove4WhiteBoardDlgForLayoutPaintList();
    void slotOnOpenManagerWindow();
    void slotOnOpenRecordWindow();
    // Meeting prompts.
    void slotOnWarn(zv::engine::ZVWarn warn);
    void slotOnMuteSpeakingDetected();
    void slotOnVideoMutedShow(int video_muted);
    void slotOnCurrentDeviceChanged(zv::engine::ZVDevice device);
    void slotIsLocalMicEnabled(bool isLocalMicEnabled);
    void slotOnJudgeMicAndCameraStatus();
    void slotOnAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions options);
    void slotConferenceRoleChanged();
    void slotOnPeopleWatermarkOptions(zv::engine::ZVWatermarkOptions options);
    void slotSiteNameStyleChanged();
    void slotCallPeerConnected();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initWidget();
    void initConnect();
    void initPageCtrls();
    void calculateLayoutSize(enums::LayoutModeType mode);
    LayoutState layoutState() const;
    void showFloatingUnlessPutAway();
    void applyFloating(const LayoutPlacement &placement);
    void clearPeopleCells();
    // Places the received whiteboard's window over a cell of the canvas, in screen coordinates.
    void updateWhiteBoardDlgGeometry(const helpers::CCellAttribute &cell);
    QPoint cellScreenOrigin(const helpers::CCellAttribute &cell) const;
    CMessageOverlayWidget *messageOverlayWidget() const;
    void selectPageCtrls();
    void updatePageCtrlsPos();
    void hidePageCtrls();
    void scalePageCtrls();
    // The four page buttons' windows (the counter is apart).
    QVector<QWidget *> pageButtonWindows() const;
    // The title, warning and tool bars, windows of their own over the video area.
    QVector<QWidget *> barWindows() const;
    QPoint videoAreaOrigin() const;
    void onResized();
    void initTransparentWgt();
    // Keeps the manager's floating windows above the video after the bars hid themselves (Kylin).
    void raiseFloatingChildren();
    void initRemoteContentWindow();
    void bindSiteNameStyleSignals(CLayoutSelfRenderDlg *renderer);
    void showSettingForm(int page);
    void onSpeakerChanged(const QString &name, int index);
    void updateStatusBarDlgVisible();
    void showWarning();
    void closeMediaStatisticsDlg();
    void resetForCallEnd(int status);
    int callStatus() const;
    bool isRouting() const;
    // Whether the meeting window that owns this manager is shown (true without one).
    bool meetingWindowShown() const;
    int maxDisplayedInGallery() const;
    // Call cards: one list, placed, shown and hidden along one path.
    void createCallCards();
    void connectCallCards();
    QVector<QWidget *> callCards() const;
    void placeCard(QWidget *card);
    void placeCallCards();
    void scaleCallCards();
    void updateCallCards(int status, int previous);
    void updateWarmupCard();
    void showCallWarmupImageWidget();
    void showCallCheckInRoomWidget();
    void showCallCardsWithManager();
    void hideCallCardsWithManager();
    // Small meeting dialogs.
    void updateMeetingDialogs(int status, int previous);
    void showMeetingDialogsWithManager();
    void hideMeetingDialogsWithManager();
    void closeFaceCheckInPrompts();
    void onFaceCheckInConfirmed();
    void initContentConnect();
    void initPromptConnect();
    void showScreenDrawing();
    void showRemoteContent(const structs::CContentStreamInfo &info, bool &redraw);
    // The annotation layer over received content, wherever this manager shows it; gone with the content.
    void updateContentAnnotation(int contentStatus);
    void startWhiteBoardShare(int previous);
    WhiteBoardDlg *createWhiteBoardDlg();
    void prepareWhiteBoardDlg(bool send);
    void deleteWhiteBoardDlg();
    void createRemoteContentDisplayDlg();
    // Stops this client's content in the engine; false (and the user warned) when the engine refused.
    bool stopLocalContent();
    void closeMeetingBoxes();
    void deliverToRemoteContentWindow(int key, const zv::engine::ZVFrame &frame, const QImage *image);

    CLayoutSelfRenderDlg *m_pRenderDlg = nullptr;
    CLayoutFloatingDisplayDlg *m_pFloatingDlg = nullptr;
    CLayoutToolbarDlg *m_pToolbarDlg = nullptr;
    CLayoutTitlebarDlg *m_pTitlebarDlg = nullptr;
    CLayoutStatusDlg *m_pStatusDlg = nullptr;
    CLayoutWarningDlg *m_pWarningDlg = nullptr;
    QPointer<CMediaStatisticsDlg> m_pMediaStatisticsDlg;
    CPromptWidget *m_pPromptWidget = nullptr;
    CMeetingOverlays *m_pOverlays = nullptr;
    CLayoutBarAutoHide *m_pBarAutoHide = nullptr;
    QObject *m_pEventFilter = nullptr;
    QWidget *m_pTransparentWgt = nullptr;
    // Its owner window may take it down with itself before this manager goes.
    QPointer<CChatHotGroup> m_pChatHotGroup;
    CContainerSettingsFormWidget *m_pSettingForm = nullptr;
    bool m_bSettingShown = false;
    // The member of the dialog to keep on top after the dialogs were re-parented.
    QWidget **m_ppPointWidget = nullptr;

    QWidget *m_pWgtPreviousPage = nullptr;
    QWidget *m_pWgtNextPage = nullptr;
    QPushButton *m_pBtnPreviousPage = nullptr;
    QPushButton *m_pBtnNextPage = nullptr;
    QWidget *m_pWgtPreviousRightPage = nullptr;
    QWidget *m_pWgtNextRightPage = nullptr;
    QPushButton *m_pBtnPreviousRightPage = nullptr;
    QPushButton *m_pBtnNextRightPage = nullptr;
    QWidget *m_pWgtPageInfoDisplay = nullptr;
    QLabel *m_pLblPageInfoDisplay = nullptr;

    int m_iTopOffset = 0;
    int m_iRightOffset = 0;
    int m_iParentX = 0;
    int m_iParentY = 0;
    int m_iBorder = 2;
    bool m_bFullScreen = false;
    double m_dScale = 1.0;
    enums::RenderModeType m_renderMode = enums::RenderModeType::QImage;
    // The canvas: a 16:9 rectangle centred in the manager, and the content and people shares of it in the modes
    // that show content beside the people.
    int m_nLayoutWidth = 0;
    int m_nLayoutHeight = 0;
    int m_iLayoutRelativeX = 0;
    int m_iLayoutRelativeY = 0;
    // The received whiteboard's cell in the last drawing, which a move of the meeting window puts it back over.
    helpers::CCellAttribute m_whiteBoardCell;
    bool m_bHasWhiteBoardCell = false;
    int m_iContentWidthOfPreferredContent = 0;
    int m_iContentHeightOfPreferredContent = 0;
    int m_iPeopleWidthOfPreferredContent = 0;
    int m_iPeopleHeightOfPreferredContent = 0;

    zv::engine::ZVLayoutIndication m_layoutIndication;
    enums::LayoutModeType m_layoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    enums::LayoutModeType m_lastLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    enums::LayoutModeType m_presetLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    int m_changingLayoutMode = CLayoutPlacement::kNoChangingLayoutMode;
    int m_speakerIndex = -1;
    zv::engine::ZVPageInfo m_pageInfo;
    bool m_bHasPinnedVideo = false;
    qint64 m_pinnedDeviceId = -1;
    bool m_bPresetPinnedVideo = false;
    qint64 m_presetPinnedDeviceId = -1;
    bool m_bLayoutChangeDisabled = false;
    bool m_bBalanceLayoutRequested = false;
    bool m_bBalanceMode4PeoplePlusContent = false;
    bool m_bSeperateWindow4RemoteContent = false;
    bool m_bLocalMicMuted = false;
    int m_iContentStreamStatus = 0;
    int m_iLastCallStatus = 0;
    QString m_strLastPrompt;

    CallWarmupImageWidget *m_pCallWarmupImageWidget = nullptr;
    CallCheckInRoomWidget *m_pCallCheckInRoomWidget = nullptr;
    CChangeNameWidget *m_pChangeNameWidget = nullptr;
    CConfExtendDlg *m_pConfExtendDlg = nullptr;
    QPointer<AlertDlg> m_pFaceCheckInDlg;
    QPointer<CCheckInDlg> m_pFaceCheckInSCDlg;
    CAudioModeWidget *m_pAudioModeWidget = nullptr;
    CallP2pWidget *m_pCallP2pWidget = nullptr;
    CallWaitingRoomWidget *m_pCallWaitingRoomWidget = nullptr;

    CbackgroundWidget *m_bgWidget = nullptr;
    WhiteBoard *m_wbWidget = nullptr;
    WhiteBoardDlg *m_whiteBoardDlg = nullptr;
    WhiteBoardDlg *m_whiteBoardDlgForLayout = nullptr;
    CRemoteDisplayDlg *m_pRemoteContentDisplayDlg = nullptr;
    QPointer<RemoteContentDrawing> m_pRemoteContentDrawing;
    int m_iSelectedScreen4LocalContent = 0;
    bool m_bChatHotVisible = false;
    bool m_bIsLocalRemoteMuted = false;
    bool m_bShowSelectedMicPrompt = false;
    bool m_bFloatingDlgPlaced = false;
    bool m_bSubtitleSet = false;
    int m_iConfRole = -1;
    CMeetingPrompts *m_pPrompts = nullptr;
};

} // namespace views
} // namespace zv_app
