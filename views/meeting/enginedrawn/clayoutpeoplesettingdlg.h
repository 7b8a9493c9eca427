#pragma once

#include "helpers/cpalette.h"
#include "models/call/callstatus.h"
#include "models/call/ccontentstreaminfo.h"

#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvlayoutrecords.h"
#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "views/annotation/cremotecontentdlg.h"
#include "views/annotation/whiteboard.h"
#include "views/base/alertdlg.h"
#include "views/base/cbasescaledlg.h"
#include "views/cards/cchangenamewidget.h"
#include "views/meeting/overlays/cmessageoverlaywidget.h"
#include "views/share/cbackgroundwidget.h"
#include "views/whiteboard/paintlistwidget.h"
#include "views/whiteboard/whiteboarddlg.h"
#include "views/whiteboard/whiteboardtopwidget.h"
#include "views/meeting/layouts/clayoutbarautohide.h"
#include "views/meeting/enginedrawn/clayoutcellcoverdlg.h"
#include "views/meeting/layouts/clayoutpeoplegeometry.h"
#include "views/meeting/titlebar/cmediastatisticsdlg.h"
#include "views/meeting/layouts/ilayoutmanager.h"
#include "helpers/layoutmodetype.h"

#include <QMouseEvent>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QVector>

#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

namespace zv_app {
namespace models {
class ScreenThread;
}
namespace views {

class CAudioModeWidget;
class CallP2pWidget;
class CallWaitingRoomWidget;
class CChatHotGroup;
class RemoteContentDrawing;

class CContainerSettingsFormWidget;
class CLayoutBasicTitlebar;
class CLayoutCellDlg;
class CLayoutCoverDlg;
class CLayoutFloatingCellsDlg;
class CLayoutStatusDlg;
class CLayoutToolbarDlg;
class CMeetingPrompts;
class CPromptWidget;

// The engine-drawn layout manager; no settings dialog for people, whatever its name says.
// The layout manager of a meeting whose video the conference engine draws itself (render mode "sdk"). It owns 25
// remote cell windows, the local cell and the content and whiteboard cells, hands their native handles to the
// engine, and on every layout indication moves, sizes, shows and hides them over its own area inside the meeting
// window; the engine tells in each indication which window each participant is painted into. The bars, the page
// controls, the prompt and the floating cells window float over the cells as windows of their own.
class CLayoutPeopleSettingDlg : public CBaseScaleDlg, public ILayoutManager
{
    Q_OBJECT
public:
    static constexpr int kRemoteCells = CLayoutPeopleGeometry::kRemoteCells;

    explicit CLayoutPeopleSettingDlg(QWidget *parent = nullptr);
    ~CLayoutPeopleSettingDlg() override;

    // ILayoutManager
    QWidget *managerWidget() override { return this; }
    QObject *managerObject() override { return this; }
    bool isChildOfWindow() const override { return true; }
    ILayoutTitleBar *titleBar() override;
    void setOffsetRight(int width) override { m_iRightPageWidth = width; }
    void setOffsetTop(int height) override { setParentTitleBarHeight(height); }
    void installEventFilters(QObject *filter) override;
    void onParentResized(const QRect &rectParentGeometry, bool fullScreen) override;
    void onParentPositionChanged(int x, int y) override;
    void onParentMinimized() override;
    void updateBarsPos4SpecificToolbar() override;
    void setScaleFactor(double scale) override;
    void showMediaStatisticsDlg() override;
    void initFloatingDlgPos() override;
    void requestHangUp() override;
    QWidget *getScreenDrawingDlg() override { return nullptr; }

    void setParentTitleBarHeight(int height);
    // Hands the 25 remote video handles to the engine; the meeting window calls it once, right after construction.
    void setRemoteVideoWindows();

    // Drawing.
    void calculateLayoutSize(enums::LayoutModeType mode);
    void redrawLayout(enums::LayoutModeType mode, const zv::engine::ZVLayoutIndication &indication);

    // Modes, pages and pins.
    void updateUiLayoutMode(int engineMode, int settingMode);
    void switchLayoutMode(enums::LayoutModeType mode);
    void setPresetLayoutMode(enums::LayoutModeType mode);
    bool setLayout(int page, enums::LayoutModeType layoutMode, void *focusWin = nullptr);
    bool setMaxRecvStreamCount(int count, int iMaxResolution);
    void setHasPinnedVideo(bool bHasPinnedVideo, const zv::engine::ZVSite *site);
    void onDisableLayoutChanged(bool disabled);
    void onSpeakerChanged(const QByteArray &speakerName, int speakerIndex);
    void showPageInfoCtrls();
    void hidePageInfoCtrls();
    bool createPromptWidget(const QString &text, int durationMs);
    void showToolbarAndTitlebar();

    // Meeting prompts and boxes.
    QWidget *getPromptParent() const;
    void unmuteAudio();
    void setIsLocalRemoteMuted(bool bIsLocalRemoteMuted);

    // Audio-only mode, subtitle, role and check-in.
    void setAudioMode(bool bShowToolbar);
    void showAudioModeWidgets();
    void setVideoMode();
    void setSubtitle();
    // setSubtitle once per call.
    void applySubtitleOnce();
    void updateWebinarConfType();

    // Content and whiteboard streams.
    void setRemoteContentWindow();
    void closeScreenDrawing();
    void hideWhiteBoardDlg();
    void hideWhiteBoardDlgForLayout();
    // How long a stopping screen grabber is waited for before it is left to end by itself.
    static constexpr int kScreenThreadStopWaitMs = 1000;

    // State, for the meeting window and checks.
    enums::LayoutModeType layoutMode() const { return m_layoutMode; }
    enums::LayoutModeType lastLayoutMode() const { return m_lastLayoutMode; }
    enums::LayoutModeType presetLayoutMode() const { return m_presetLayoutMode; }
    enums::LayoutModeType currentShownLayoutMode() const { return m_currentShownLayoutMode; }
    int speakerIndex() const { return m_speakerIndex; }
    bool hasPinnedVideo() const { return m_bHasPinnedVideo; }
    bool presetPinnedVideo() const { return m_bPresetPinnedVideo; }
    bool isLayoutChangeDisabled() const { return m_bLayoutChangeDisabled; }
    const zv::engine::ZVLayoutIndication &layoutIndication() const { return m_layoutIndication; }
    zv::engine::ZVPageInfo pageInfo() const { return m_pageInfo; }
    PeopleLayoutArea layoutArea() const { return m_area; }
    QPoint layoutAbsolutePos() const { return QPoint(m_iLayoutAbsoluteX, m_iLayoutAbsoluteY); }
    QString lastPrompt() const { return m_strLastPrompt; }
    const QVector<CLayoutCellDlg *> &peopleCells() const { return m_vPeopleCells; }
    // The remote cell the engine paints a site into, or null for a window that is not one of the 25.
    CLayoutCellDlg *cellOfWindow(void *window) const { return m_mapVideoHandle2Cell.value(window, nullptr); }
    CLayoutCellDlg *localVideoCell() const { return m_pLocalVideoCell; }
    CLayoutCellDlg *remoteContentCell() const { return m_pRemoteContentCell; }
    CLayoutCellDlg *remoteWhiteBoardCell() const { return m_pRemoteWhiteBoardCell; }
    CLayoutCoverDlg *layoutCoverDlg() const { return m_pLayoutCoverDlg; }
    CLayoutFloatingCellsDlg *floatingCellsDlg() const { return m_pFloatingCellsDlg; }
    CLayoutToolbarDlg *toolbarDlg() const { return m_pToolbarDlg; }
    CChatHotGroup *chatHotGroup() const;
    CLayoutBasicTitlebar *titlebarDlg() const { return m_pTitlebarDlg; }
    CLayoutStatusDlg *statusDlg() const { return m_pStatusDlg; }
    QPushButton *previousPageButton() const { return m_pBtnPreviousPage; }
    QPushButton *nextPageButton() const { return m_pBtnNextPage; }
    QWidget *previousPageWidget() const { return m_pWgtPreviousPage; }
    QWidget *nextPageWidget() const { return m_pWgtNextPage; }
    QWidget *pageInfoWidget() const { return m_pWgtPageInfoDisplay; }
    QLabel *pageInfoLabel() const { return m_pLblPageInfoDisplay; }
    CAudioModeWidget *audioModeWidget() const { return m_pAudioWidget; }
    CallP2pWidget *callP2pWidget() const { return m_pCallP2pWiget; }
    CallWaitingRoomWidget *callWaitingRoomWidget() const { return m_pCallWaitingRoomWidget; }
    CMessageOverlayWidget *messageOverlay() const { return m_pMessageOverlay; }
    // The meeting's open boxes (null when none): the host's unmute permission, the attendance check-in, and the
    // modal one (no microphone, made a panelist).
    AlertDlg *unmuteDlg() const;
    AlertDlg *checkInDlg() const;
    AlertDlg *modalBox() const;
    CMeetingPrompts *meetingPrompts() const { return m_pPrompts; }
    CContainerSettingsFormWidget *settingForm() const;
    CMediaStatisticsDlg *mediaStatisticsDlg() const { return m_pMediaStatisticsDlg; }
    CChangeNameWidget *changeNameWidget() const { return m_pChangeNameWidget; }
    CbackgroundWidget *screenDrawingWidget() const { return m_bgWidget; }
    WhiteBoardDlg *whiteBoardDlg() const { return m_whiteBoardDlg; }
    WhiteBoardDlg *whiteBoardDlgForLayout() const { return m_whiteBoardDlgForLayout; }
    CRemoteContentDlg *remoteContentDlg() const { return m_pRemoteContentDlg; }
    RemoteContentDrawing *remoteContentDrawing() const { return m_pRemoteContentDrawing; }
    models::ScreenThread *screenThread() const { return m_pScreenThread; }
    bool isLocalRemoteMuted() const { return m_bIsLocalRemoteMuted; }

signals:
    void sigFullScreenButtonVisible(bool nflag);
    // The meeting window listens for this name.
    void signalFullScreenButtonVisible(bool nflag);
    // A prompt went up with this text (prompts follow each other quickly: the last one alone does not tell).
    void sigPromptShown(const QString &text);

public slots:
    void slotOnLayoutIndication(zv::engine::ZVLayoutIndication layoutIndication);
    void slotOnLayoutSiteIndication(zv::engine::ZVSite site);
    void slotOnLayoutSpeakerIndication(zv::engine::ZVLayoutSpeakerIndication speaker);
    void slotOnPageInfo(zv::engine::ZVPageInfo info);
    void slotOnCallStatusChanged(enums::CallStatus callStatus);
    void slotOnChangeLayoutMode(enums::LayoutModeType layoutMode);
    void slotOnNextPage();
    void slotOnPreviousPage();
    void slotOnCancelPinnedVideoClicked();
    void slotOnCellMouseDoubleClick(QWidget *sender, QMouseEvent *event);
    void slotOnMousePress4Cell(QWidget *sender, QMouseEvent *event);
    void slotOnCellCoverMousePress(QMouseEvent *event);
    void slotOnCellCoverMouseMove(QMouseEvent *event);
    // A cell's overlay and the bars share an owner, and what came on screen last stands highest among them.
    void slotShowToolbarAndTitlebar();
    void slotOnTimerHideToolbarAndTitlebar();
    // The chat has, or no longer has, a conversation to show over the video.
    void slotChatHotVisible(bool visible);

    // Meeting prompts.
    void slotOnWarn(zv::engine::ZVWarn warn);
    void slotOnMessageOverlay(zv::engine::ZVMessageOverlay msg);
    void slotOnMicMutedShow(bool mic_muted);
    void slotOnMuteSpeakingDetected();
    void slotOnVideoMutedShow(int video_muted);
    void slotOnCurrentDeviceChanged(zv::engine::ZVDevice device);
    void slotOnRecordingIndication(zv::engine::ZVRecordingInfo state);
    void slotOnIsLocalMicEnabled(bool isLocalMicEnabled);
    void slotOnJudgeMicAndCameraStatus();
    void slotOnRequestSpeak();
    // The tool bar's requests that the manager answers: the settings. It has no check-in room and does not extend
    // the meeting, so it answers neither request and the tool bar offers neither.
    // The device menus' settings links: the video or audio page, or the background page.
    void slotOnShowSetting(bool bIsAudioSetting);
    void slotShowBackgroundSetting();
    // The in-meeting settings window: live site-name changes reach every cell; closing it gives the local cell
    // its camera picture back (the video page's preview takes it while it shows).
    void slot_sitenamefontsize_changed();
    void slotOnSettingWinClosed();

    // Audio-only mode, watermark, role, rename, check-in.
    void slotOnChangeAudioMode();
    void slotOnExitAudioMode();
    void slot_TransferAudioMode();
    void slotOnPeopleWatermarkOptions(zv::engine::ZVWatermarkOptions options);
    void slotConferenceRoleChanged();
    void slotOnChangeDisPlayName();
    void slotOnOpenManagerWindow();
    void slotOnHangUp();
    void slotCallPeerConnected();
    void slotOnAttendenceCheckIn(zv::engine::ZVAttendanceCheckOptions options);

    // Content and whiteboard streams.
    void slotOnContentStreamStatusChanged(structs::CContentStreamInfo contentStreamInfo);
    void slotOnContent(zv::engine::ZVContentInfo info);
    void slotOnScreenDrawingClosed();
    void slotOnHiddenWhiteBoard();
    void slotOnScreenBgChange();
    void slotOnscreenStopDraw();
    void slotSelectedScreen4LocalContent(int index);
    void slotOnMouseMove4WhiteBoardDlgForLayoutPaintList();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // The pointer over the layout between its cells: as over a cell, it brings the bars up or puts them away.
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void initWidgets();
    void initConnections();
    void initPageCtrls();
    void onSizeChanged();
    // Hides the bars once the event loop turns, unless they are shown again before (a move or resize of the
    // meeting window).
    void hideBarsAfterPlacement();
    void showChatHot();
    void releaseChatHot();
    void repositionChildWindows();
    void updateBarsPos();
    void updateStatusBarDlgPos();
    void updateStatusBarDlgVisible();
    void selectPageCtrls();
    void updateLayoutAbsolutePos();
    void resetForLeavingConnected(int status);
    // Shows a call card over the manager's area, at its size.
    void showCallCard(QWidget *card);
    void showP2pCard();
    void showCallCardsWithManager();
    void bindLocalAndContentWindows();
    void initMeetingConnections();
    void closeMeetingBoxes();
    void createSettingForm();
    void showSettingForm(int page);
    void closeMediaStatisticsDlg();
    void showWhiteBoardOverCell();
    void updateMessageOverlayParent(bool show);
    QWidget *localShareWindow() const;
    QWidget *boxParent() const;
    WhiteBoardDlg *createWhiteBoardDlg();
    void deleteWhiteBoardDlg();
    void stopScreenThread();
    // Stops the screen share with the engine; false (the state kept, the user told) when the engine refuses.
    bool stopLocalContent();

    void drawTiledLayout(enums::LayoutModeType mode, const zv::engine::ZVLayoutIndication &indication);
    void drawLayout4NewSpeakerMode(const zv::engine::ZVLayoutIndication &indication);
    void drawFloatingPeopleLayout(enums::LayoutModeType mode, const zv::engine::ZVLayoutIndication &indication);
    void putCells4GalleryMode(const zv::engine::ZVLayoutIndication &indication, QVector<CLayoutCellDlg *> &cells);
    void putCells4TraditionalSpeakerMode(const zv::engine::ZVLayoutIndication &indication,
                                         QVector<CLayoutCellDlg *> &cells);
    void putCells4PreferredContent(CLayoutCellDlg *contentCell, const zv::engine::ZVLayoutIndication &indication,
                                   QVector<CLayoutCellDlg *> &cells);
    void setStatusAndPos4TiledLayoutCell(const zv::engine::ZVLayoutIndication &indication, int position,
                                         const QRect &rect, QVector<CLayoutCellDlg *> &cells);
    void putCell(CLayoutCellDlg *cell, const QRect &rect, bool speaker, QVector<CLayoutCellDlg *> &cells);
    void prepareFloatingCell(CLayoutCellDlg *cell, const zv::engine::ZVSite &site, int position);
    void hideUnusedCells(const QVector<CLayoutCellDlg *> &cells);
    void setLocalVideo2FloatingAndShow(QWidget *pFloatingParent);
    QWidget *floatingParent() const;

    int callStatus() const;
    bool isRouting() const;
    // A call card stands over this manager in that status (an outgoing person-to-person call ringing, a hot line
    // not yet connected, the waiting room holding the call): nothing is drawn under it, the cells being windows
    // of their own that would stand over the card.
    static bool isLayoutHeldBack(int status, int callType);
    int maxDisplayedInGallery() const;
    int sitesSize(const zv::engine::ZVLayoutIndication &indication) const;

    const QString m_strSpeakerBorderColor = helpers::CPalette::hex(helpers::CPalette::Amber500);
    const QString m_strLocalCellBorderColor = helpers::CPalette::hex(helpers::CPalette::Blue600);
    const QString m_strNoBorderColor;

    QVector<CLayoutCellDlg *> m_vPeopleCells;
    CLayoutCellDlg *m_pLocalVideoCell = nullptr;
    CLayoutCellDlg *m_pRemoteContentCell = nullptr;
    CLayoutCellDlg *m_pRemoteWhiteBoardCell = nullptr;
    QMap<void *, CLayoutCellDlg *> m_mapVideoHandle2Cell;
    zv::engine::ZVLayoutIndication m_layoutIndication;
    quint64 m_indicationSerial = 0;
    // A defined start: the first indication reads the mode before any switch; the self-rendered manager starts
    // the same way.
    enums::LayoutModeType m_layoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    enums::LayoutModeType m_lastLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    enums::LayoutModeType m_presetLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    enums::LayoutModeType m_currentShownLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    int m_speakerIndex = -1;
    bool m_bHasPinnedVideo = false;
    bool m_bPresetPinnedVideo = false;
    zv::engine::ZVSite m_presetPinnedSite;
    bool m_bLayoutChangeDisabled = false;
    bool m_bBalanceLayoutRequested = false;
    bool m_bBalanceMode4PeoplePlusContent = false;
    bool m_bSeperateWindow4RemoteContent = false;
    zv::engine::ZVPageInfo m_pageInfo;
    PeopleLayoutArea m_area;

    int m_iLayoutAbsoluteX = 0;
    int m_iLayoutAbsoluteY = 0;
    int m_iParentTitleBarHeight = 0;
    int m_iRightPageWidth = 0;
    int m_iParentX = 0;
    int m_iParentY = 0;
    int m_iLastCallStatus = 0;
    bool m_bNeedInitFloatingPos = true;

    CLayoutBarAutoHide *m_pBarAutoHide = nullptr;
    bool m_bBarsHidePending = false;
    CAudioModeWidget *m_pAudioWidget = nullptr;
    // The outgoing person-to-person call's card (ring-back, hang up) and the waiting room's card: they cover the
    // manager's area while there is no video to show.
    CallP2pWidget *m_pCallP2pWiget = nullptr;
    CallWaitingRoomWidget *m_pCallWaitingRoomWidget = nullptr;
    QPointer<CMessageOverlayWidget> m_pMessageOverlay;
    CMeetingPrompts *m_pPrompts = nullptr;
    QPointer<CChangeNameWidget> m_pChangeNameWidget;
    QPointer<CMediaStatisticsDlg> m_pMediaStatisticsDlg;
    QPointer<CContainerSettingsFormWidget> m_pSettingForm;
    // The webinar role last reported in this call; -1 until the first report.
    int m_iConfRole = -1;
    bool m_bSubtitleSet = false;
    bool m_bIsLocalRemoteMuted = false;
    QPointer<CbackgroundWidget> m_bgWidget;
    QPointer<WhiteBoard> m_wbWidget;
    QPointer<WhiteBoardDlg> m_whiteBoardDlg;
    QPointer<WhiteBoardDlg> m_whiteBoardDlgForLayout;
    models::ScreenThread *m_pScreenThread = nullptr;
    int m_iSelectedScreen4LocalContent = 0;
    RemoteContentDrawing *m_pRemoteContentDrawing = nullptr;
    QPointer<CRemoteContentDlg> m_pRemoteContentDlg;
    QObject *m_pEventFilter = nullptr;
    CLayoutCoverDlg *m_pLayoutCoverDlg = nullptr;
    CLayoutToolbarDlg *m_pToolbarDlg = nullptr;
    // Its owner window may take it down with itself before this manager goes.
    QPointer<CChatHotGroup> m_pChatHotGroup;
    CLayoutBasicTitlebar *m_pTitlebarDlg = nullptr;
    CLayoutStatusDlg *m_pStatusDlg = nullptr;
    CLayoutFloatingCellsDlg *m_pFloatingCellsDlg = nullptr;
    CPromptWidget *m_pPromptWidget = nullptr;
    QWidget *m_pWgtPreviousPage = nullptr;
    QPushButton *m_pBtnPreviousPage = nullptr;
    QWidget *m_pWgtNextPage = nullptr;
    QPushButton *m_pBtnNextPage = nullptr;
    QWidget *m_pWgtPageInfoDisplay = nullptr;
    QLabel *m_pLblPageInfoDisplay = nullptr;
    QString m_strLastPrompt;
};

} // namespace views
} // namespace zv_app
