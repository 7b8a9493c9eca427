#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/sharebar/cmeetinginvitation.h"
#include "views/whiteboard/paintwidget.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvmediarecords.h"

#include <QPixmap>
#include <QPointer>

#include <functional>
#include <memory>

class CNumberButton;
class QLabel;
class QPushButton;
class QTimer;

namespace zv_app {
namespace platform {
class IFrameGrabber;
}
namespace models {
class ScreenThread;
}

namespace views {

class CConferenceInfoWidget;
class ColorWidget;
class CRegionBoard;
class PaintListWidget;
class SelectBgColorWidget;
class CShareBarButton;
class CSharingBarPopups;
class ISharingCallControl;

// The sharing overlay: the control bar and frame over the screen this client shares; no background.
// While this client shares a screen or window: a full-screen, see-through window over the shared screen with a
// control bar at the top centre (sound, microphone, camera, participants, record, volume, drawing, More,
// pause/resume, stop, picture-in-picture), a blue edge frame or, once the engine reports the shared window, the
// corner frame around it, and the reactions to the engine's content events. Clicks outside the bar reach the
// shared desktop, except while drawing.
class CbackgroundWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    static constexpr int kTitleTimeoutMs = 3000;
    static constexpr int kEdge = 5;

    // control may be null: the program's call control is used.
    explicit CbackgroundWidget(QWidget *parent = nullptr, ISharingCallControl *control = nullptr);
    ~CbackgroundWidget() override;

    void muteAudio();
    void unmuteAudio();
    void setParticipantNumber(int number);
    void setParticipantHoldNumber(int number);
    void setChatHotVisible(bool visible);
    void updateShowPicture(bool show);
    // The drawing canvas, placed over the whole overlay below the bar: the drawing toolbar and the pickers drive
    // it while the user draws on the shared screen. The overlay makes its own at construction; a canvas given
    // here takes its place (the overlay then owns it, and deletes the one it replaces).
    void setPaintCanvas(PaintWidget *canvas);

    // The grabbing path for systems whose engine cannot capture while the user draws (Windows 7 SP1 only);
    // tests inject the check and the grabber the path uses.
    static bool isWindows7SP1();
    static void setWindows7SP1CheckForTest(std::function<bool()> check);
    void setScreenThreadGrabberForTest(std::unique_ptr<platform::IFrameGrabber> grabber,
                                       std::function<bool(const zv::engine::ZVContentSourceInfo &)> sink);

    // The full invitation composed for the information card (empty until it was shown).
    CMeetingInvitation::Card lastInvitation() const;
    CRegionBoard *regionBoard() const { return m_pRegionBoard; }
    models::ScreenThread *screenThread() const { return m_screenThread.get(); }
    // The bar's popups: the device menus, the volume popup, More and the meeting-information card.
    CSharingBarPopups *popups() const { return m_pPopups; }
    CNumberButton *participantsButton() const { return m_pManager; }
    QWidget *barWidget() const { return m_pPropertyWidget; }
    QWidget *toolbarRow() const { return m_pFrameToolbar; }
    QWidget *canvasContainer() const { return m_pW; }
    PaintWidget *paintCanvas() const { return m_pCanvas.data(); }
    PaintListWidget *drawingToolbar() const { return m_pPaintList; }
    ColorWidget *colorPicker() const { return m_pColorWidget; }
    SelectBgColorWidget *backgroundPicker() const { return m_pSelectBgWidget; }
    // The background colour text chosen for the see-through board ("changeBgColor" tells the owner to apply it).
    QString drawBackground() const { return m_drawBg; }
    QPushButton *shareStrip() const { return m_pShareBtnView; }
    CShareBarButton *button(const QString &objectName) const;
    QWidget *showPictureWidget() const { return m_pWidgetShowPic; }
    QTimer *titleTimer() const { return m_pTitleTimer; }
    int drawTool() const { return m_nDrawTool; }
    bool isPopupOpen() const { return m_bPopupOpen; }
    bool isPausedByUser() const { return m_bPausedByUser; }
    QString stripText() const;
    // What lets input through outside the bar: edge strips plus the bar, empty while drawing.
    QRegion inputRegion() const;
    // The screenshot path for a folder and a moment: folder/<"Screenshot">_yyyy-MM-dd_hh-mm-ss.zzz.jpg.
    static QString screenshotPath(const QString &folder, const QDateTime &when);

signals:
    void sigClose();
    void changeBgColor();
    void stopDraw();
    void sigClickManagerButton();
    void sigRefreshStatus();
    void sigOnShowPicture();
    void sigShowSetting(bool bIsAudioSetting);
    void sigShowBackgroundSetting();
    void sigClickRecordButton();
    void signal_clicked_showMessage();
    void signal_clicked_showSubConf();
    void signal_clicked_showExtend();
    void signal_clicked_changeDisplayName();
    void signal_clicked_showVote();
    void signal_clicked_showMediaStatistics();
    // A screenshot was written (or not) to path; the note follows.
    void sigScreenshotSaved(bool ok, QString path);

public slots:
    void slotSwitchVoice();
    void slotSwitchMic();
    void slotSwitchCamera();
    void slotShareControl();
    void slotOnRecord();
    void slotClickedManagerButton();
    void slotOnStopShare();
    void stopShareAppContent();
    void slotOnContent(zv::engine::ZVContentInfo contentInfo);
    void entershareBtn();
    void showPaintWindow();
    void slotOnMore();
    void slotHosterInfo(zv::engine::ZVHosterInfo info);
    void onBtnExitClicked();
    void slotBtnSaveClicked();
    void slotOnMouse();
    void onBtnPenClicked();
    void onBtnNitePenClicked();
    void onBtnEraserClicked();
    void onBtnRevokeClicked();
    void onBtnBgClicked();
    void onBtnClearClicked();
    void onBtnSelectPenClicked();
    void onBtnSelectNitePenClicked();
    void changePenColor();
    void changePenLineSize();
    void c_changeDrawBg(QString color);
    void slotOnParticipant(int number);
    void slotOnParticipantHold(int number);
    void slotOnBtnShowPicture();
    void slotHidePicture();
    void slotShowPicture();
    void slotOnBtnVolumClicked();
    void slotVolume(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol);
    void slotOnMicMutedShow(bool mic_muted);
    void slotOnBtnSelectMicClicked();
    void slotOnBtnSelectCameraClicked();
    void slotShowAudioSetting();
    void slotShowVideoSetting();
    void slotShowBackgroundSetting();
    void slotConferenceLockChanged();
    void slotContentSourceStatusChange(zv::engine::ZVContentSourceStatus status);
    void slotOnLanguageChanged();
    void slot_titleTimeOut();
    void slot_clicked_showMessage();
    void slot_clicked_showSubConf();
    void slot_clicked_showExtend();
    void slot_clicked_changeDisplayName();
    void slot_clicked_showVote();
    void slot_clicked_showMeetingMessage();
    void slot_clicked_showMediaStatistics();

protected:
    void onScreenChanged() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void retranslateUi();
    void updateBarState();
    void expandBar();
    void updateInputMask();
    // The bar's open form, without a new input shape.
    void layOutExpandedBar();
    // Without a compositing manager the overlay's see-through parts show black once it covers the whole screen
    // for drawing: it then shows a picture of the screen taken as drawing starts, under the strokes.
    void freezeScreen();
    void exitDrawing();
    void setupDrawingTools();
    void hidePickers();
    // Pen or highlighter from the colour picker's colour and size; the tool button and cursor follow.
    void applyPenFromPicker();
    void usePenTool(bool nite);
    void setToolCursor(int tool);
    // Above the drawing toolbar when it sits in the lower half of the screen, else below it.
    void placePicker(QWidget *picker, int buttonX);
    void stopShareRelated();
    void refreshShareVoiceStatus();
    void refreshEnableMicBtnStatus();
    void refreshEnableCameraBtnStatus();
    void refreshShareControlBtnStatus(bool enabled, bool bforce);
    void startScreenThread();
    void giveBackChosenSource();
    double scale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }

    ISharingCallControl *m_pControl = nullptr;
    std::unique_ptr<models::ScreenThread> m_screenThread;
    QString m_drawingStyle;
    // The screen as drawing started, painted under the strokes where nothing composes the overlay; null else.
    QPixmap m_frozenScreen;
    bool m_bChatHotVisible = false;
    bool m_bPausedByUser = false;
    bool m_bPopupOpen = false;
    bool m_bBarHovered = false;
    int m_nDrawTool = 0;
    CRegionBoard *m_pRegionBoard = nullptr;
    QTimer *m_pTitleTimer = nullptr;
    CSharingBarPopups *m_pPopups = nullptr;
    QPointer<PaintWidget> m_pCanvas;
    PaintListWidget *m_pPaintList = nullptr;
    ColorWidget *m_pColorWidget = nullptr;
    SelectBgColorWidget *m_pSelectBgWidget = nullptr;
    QString m_drawBg;
    // The eraser clears to see-through rather than painting the canvas colour.
    bool m_bClearingEraser = true;

    QWidget *m_pBarContainer = nullptr; // "widget"
    QWidget *m_pPropertyWidget = nullptr;
    QWidget *m_pHorizontalBtn = nullptr;
    QPushButton *m_pShareBtnView = nullptr;
    QWidget *m_pFrameToolbar = nullptr;
    QWidget *m_pWidgetShowPic = nullptr;
    QPushButton *m_pBtnShowPic = nullptr;
    QWidget *m_pW = nullptr;
    CShareBarButton *m_pVoice = nullptr;
    CShareBarButton *m_pMute = nullptr;
    CShareBarButton *m_pCamera = nullptr;
    QPushButton *m_pBtnSelectMicUp = nullptr;
    QPushButton *m_pBtnSelectCameraUp = nullptr;
    CNumberButton *m_pManager = nullptr;
    CShareBarButton *m_pRecord = nullptr;
    CShareBarButton *m_pVolume = nullptr;
    CShareBarButton *m_pDraw = nullptr;
    CShareBarButton *m_pMore = nullptr;
    CShareBarButton *m_pShareControl = nullptr;
    CShareBarButton *m_pClose = nullptr;
};

} // namespace views
} // namespace zv_app
