#pragma once

#include "helpers/rendermodetype.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "views/cards/cconferencewebinarinfowidget.h"
#include "views/cards/cconferenceinfowidget.h"

#include <QElapsedTimer>
#include <QPointer>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class CConferenceLabel;

namespace zv_app {
namespace views {

class CallInviteWidget;
class CallWaitingRoomWidget;
class CallWaitingWidget;
class CEventFilter;
class ILayoutManager;

// The meeting window; no background dialog, whatever its name says.
// The in-meeting main window: a frameless window with its own 40-pixel title strip, a content area over which
// the layout manager chosen by the render mode is kept, and a 400-pixel right page into which the chat can be
// merged. It follows the call status, shows the call duration and the meeting information card, and moves
// between the normal, maximised, minimised and full-screen states. One per process, never deleted while the
// program runs.
class CLayoutBackgroundDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    using ManagerFactory =
        std::function<ILayoutManager *(enums::RenderModeType renderMode, CLayoutBackgroundDlg *window)>;

    static constexpr int kTitleBarHeight = 40;
    static constexpr int kRightPageWidth = 400;
    static constexpr int kBorderWidth = 2;

    explicit CLayoutBackgroundDlg(QWidget *parent = nullptr);
    ~CLayoutBackgroundDlg() override;

    // The process's meeting window, created on first use.
    static CLayoutBackgroundDlg *instance();
    static CLayoutBackgroundDlg *existingInstance();
    // Builds the layout manager for a render mode; the full managers install theirs here.
    static void setLayoutManagerFactory(const ManagerFactory &factory);

    // "hh:mm:ss"; hours keep all their digits from 100 on.
    static QString formatCallDuration(qint64 seconds);

    void switchToFullScreen();
    QWidget *getScreenDrawingDlg();
    void showWaitingDlg();
    // Asks the active title bar to leave full screen (it signals back to this window).
    void exitFullScreenThroughTitleBar();

    // The chat window hosted in the right page while merged; null when the chat is its own window.
    void setChatWindow(QWidget *chat);
    QWidget *chatWindow() const { return m_pChatWindow; }
    bool isChatMerged() const;
    bool isChatMergeEnabled() const { return m_bChatMergeEnabled; }

    ILayoutManager *layoutManager() const { return m_pLayoutManager; }
    enums::RenderModeType renderMode() const { return m_iRenderMode; }
    int borderWidth() const { return m_iBorderWidth; }
    Qt::WindowStates savedWindowState() const { return m_savedWindowState; }
    int normalWidth() const { return m_iNormalWidth; }
    int callClockStarts() const { return m_iCallClockStarts; }
    QString callDurationText() const { return m_qstrCallDuration; }
    CEventFilter *eventFilterObject() const { return m_pEventFilter; }
    CConferenceInfoWidget *conferenceInfoWidget() const { return m_pConferenceInfoWidget; }
    CConferenceWebinarInfoWidget *conferenceWebinarInfoWidget() const { return m_pConferenceWebinarInfoWidget; }
    CConferenceLabel *titleLabel() const { return m_pLblConfNumber; }
    QWidget *titleBarWidget() const { return m_pWgtTitleBar; }
    QWidget *rightPage() const { return m_pWgtRightPage; }
    QPushButton *minButton() const { return m_pBtnMin; }
    QPushButton *maxButton() const { return m_pBtnMax; }
    QPushButton *restoreButton() const { return m_pBtnRestore; }
    // The window's content-area rectangle in screen coordinates where the manager is placed.
    QPoint managerPosition() const;
    // The call cards over the content area, created once with the window and only shown and hidden.
    CallWaitingWidget *callWaitingWidget() const { return m_pCallWaitingWidget; }
    CallInviteWidget *callInviteWidget() const { return m_pCallInviteWidget; }
    CallWaitingRoomWidget *callWaitingRoomWidget() const { return m_pCallWaitingRoomWidget; }
    // The rectangle, in screen coordinates, that a call card covers: the content area below the title strip.
    QRect callCardGeometry() const;

    bool m_bCenterWinFromMaxToNormal = false;

public slots:
    void slotOnCallStatusChanged(int callStatus);
    void slotOnWinMin();
    void slotOnWinMax();
    void slotOnWinRestore();
    void slotOnWinFullScreen();
    void slotOnWinFullScreenExit();
    void slotOnTimerRefreshCallDuration();
    void slotOnNetworkQualityClicked();
    void slotOnLanguageChanged();
    void slotOnSwitchFullScreen();
    void slotFullScreenButtonVisible(bool bVisible);
    void slotOnChatWindowClose();
    void slotMergeChatWindow();
    void slotPopChatWindow();
    void slotOnConferenceSharingInfo();
    void slotConferenceInfoClicked(QPoint nPoint);
    void slotPeerImageUrl(const char *imageUrl);
    void slotOnJoinConferenceIndication(zv::engine::ZVCallInfo info);
    void slotOnWaitQueue(int queueSize);
    void slotOnCallWaitingWidgetHangUp();
    void slotOnCallInviteAnswer();
    void slotOncallInviteHangup();

protected:
    void onScreenChanged() override;
    void onMouseDragOnWinMaximized() override;
    void onMouseReleaseOnOtherScreenOfMoveEnd() override;
    void setWinSize(int w, int h) override;
    bool isAvailableArea16To9() override;
    int getBorderMargin() override { return 0; }
    int getTitleBarHeight() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void applyWindowTitle();
    void initWidgets();
    void initConnections();
    void createLayoutManage();
    void bindEvents4LayoutManage();
    void setOuterMargins(int margin);
    void lockChatOut();
    void setChatMergeEnabled(bool enabled);
    void addRightpageWidget();
    void delRightpageWidget();
    void setRightpageVisible(bool visible);
    int rightPageWidth() const;
    int effectiveTitleBarHeight() const;
    void placeManagerBelowTitleBar();
    void updatePos4LayoutPeopleDlg();
    void updateManagerGeometry(bool raise);
    void refreshWindowStateBtns();
    void startCallDurationTimer();
    void onGetConferenceInfo(const zv::engine::ZVConferenceSharingInfo &info);
    // Shows a freshly filled information card at the position (screen coordinates), active, for its filter to
    // close it when it loses activation.
    void showConferenceInfoCard(QWidget *card, const QPoint &position);
    bool isManagerStatus() const;
    int callStatus() const;
    static bool noLinksBranding();
    void createCallCards();
    void connectCallCards();
    void updateCallCards(int status);
    void placeCallCard(QWidget *card);
    void placeVisibleCallCards();
    void updateCallCardsScale(double scale);

    QVBoxLayout *m_pVerticalLayout = nullptr;
    QWidget *m_pWgtTitleBar = nullptr;
    CConferenceLabel *m_pLblConfNumber = nullptr;
    QWidget *m_pRightWidget = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QPushButton *m_pBtnRestore = nullptr;
    QPushButton *m_pBtnMax = nullptr;
    QWidget *m_pWgtDetails = nullptr;
    QWidget *m_pWgtRightPage = nullptr;
    QVBoxLayout *m_pLayoutPage = nullptr;

    QTimer *m_pCallDurationTimer = nullptr;
    // Monotonic: wall-clock jumps (NTP, daylight saving) do not change the shown duration.
    QElapsedTimer m_callClock;
    int m_iCallClockStarts = 0;
    QString m_qstrCallDuration;
    ILayoutManager *m_pLayoutManager = nullptr;
    CEventFilter *m_pEventFilter = nullptr;
    int m_iNormalWidth = 0;
    int m_iNormalHeight = 0;
    QPointer<CConferenceInfoWidget> m_pConferenceInfoWidget;
    QPointer<CConferenceWebinarInfoWidget> m_pConferenceWebinarInfoWidget;
    enums::RenderModeType m_iRenderMode = enums::RenderModeType::QImage;
    Qt::WindowStates m_savedWindowState = Qt::WindowNoState;
    bool m_bFirstShowDone = false;
    int m_iBorderWidth = kBorderWidth;
    int m_iLastCallStatus = 0;
    bool m_bChatMergeEnabled = true;
    bool m_bChatMerged = false; // the chat window lies in the right page
    QPointer<QWidget> m_pChatWindow;
    zv::engine::ZVConferenceSharingInfo m_conferenceSharingInfo;
    CScaleLayoutRecorder m_layoutRecorder;
    CallWaitingWidget *m_pCallWaitingWidget = nullptr;
    CallInviteWidget *m_pCallInviteWidget = nullptr;
    CallWaitingRoomWidget *m_pCallWaitingRoomWidget = nullptr;
};

} // namespace views
} // namespace zv_app
