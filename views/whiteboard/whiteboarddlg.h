#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPointer>
#include <QRect>

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace zv_app {
namespace views {

class WhiteBoardBaseWidget;
class PaintListWidget;
class CDrawingToolButton;
class ColorWidget;
class WhiteBoardSelectBgWidget;
class SelectPloygonWidget;
class WhiteBoardTopWidget;

// The window of the meeting's interactive whiteboard, for the participant who shares it and for those who
// watch it. It holds the canvas, the floating drawing toolbar with its pickers, and while sharing the
// control bar at the top of the screen. Every tool choice goes to the canvas, which talks to the engine.
class WhiteBoardDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit WhiteBoardDlg(QWidget *parent = nullptr);
    ~WhiteBoardDlg() override;

    void initWhiteBoardWidget(bool isSend);
    void isSendWhiteBoard(bool send);
    bool getIsSendWhiteBoard() const { return m_bIsSendWhiteBoard; }
    void setIsSeperateDlg(bool separate, QWidget *embedParent);
    void setOnlyDisplayMode();
    void hideTitleBar();
    void setChatHotVisible(bool visible);
    void muteAudio();
    void unmuteAudio();
    void clearCanvas();
    void updateWebPage();
    void releaseWebPage();
    void updateScale(double scale);
    void paintListWidgetPos();
    void paintListButtonPos();
    void toShow();
    void toHide();
    void updateWhiteBoardToolStatus();

    // The snapshot: saves the window's picture as JPEG in the user's screenshot folder. Returns the file
    // written, empty when it could not be saved.
    QString saveSnapshot();
    // The file name a snapshot taken now gets (folder not included).
    static QString snapshotFileName();

    WhiteBoardBaseWidget *canvas() const { return m_pWhiteBoardWidget; }
    PaintListWidget *paintList() const { return m_pPaintListWidget; }
    CDrawingToolButton *expandButton() const { return m_pPaintListButton; }
    ColorWidget *colorWidget() const { return m_pColorWidget; }
    WhiteBoardSelectBgWidget *selectBgWidget() const { return m_pSelectBgWidget; }
    SelectPloygonWidget *selectPloygonWidget() const { return m_pSelectPloygonWidget; }
    WhiteBoardTopWidget *boardTopWidget() const { return m_pBoardTopWidget; }
    bool isOnlyDisplayMode() const { return m_bOnlyDisplayMode; }
    bool isSeparate() const { return m_bIsSeperateDlg; }

signals:
    void sigHiddenWhiteBoard();
    void sigRefreshStatus();
    void sigClickManagerButton();
    void sigMouseMove4PaintList();
    void sigClickRecordButton();
    // A snapshot was taken: the file written, empty when saving failed.
    void sigSnapshotSaved(QString path);

private slots:
    void slotOnWinMin();
    void slotOnWinMax();
    void slotOnWinRestore();
    void onBtnPenClicked();
    void onBtnNitePenClicked();
    void onBtnPloygonClicked();
    void onBtnEraserClicked();
    void onBtnRevokeClicked();
    void onBtnBgClicked();
    void onBtnClearClicked();
    void onBtnExitClicked();
    void onBtnSelectPenClicked();
    void onBtnSelectNitePenClicked();
    void onBtnSelectPloygonClicked();
    void slotBtnSaveClicked();
    void changePenColor();
    void changePenLineSize();
    void slotStopWhiteBoard();
    void slotShowWhiteBoardTool();
    void slotClickedBlack();
    void slotClickedWhite();
    void slotClickedSelect();
    void slotSelectPloygon();
    void slotPaintListButtonClicked();
    void slotOnMouseMove4PaintList();
    void slotConferenceRoleChanged();
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initWidgets();
    void initConnections();
    void hidePickers();
    void placePicker(QWidget *picker, int buttonX);
    void refreshWindowStateBtns();
    void refreshMinSize4Uos();
    void moveBoardTopWidgetPos();
    void updateBoardTopWidgetSize();
    void deleteBoardTopWidget();
    void pauseContent();
    void resumeContent();
    void showResult(bool saved);
    double scale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }

    QWidget *m_pWgtTitleBar = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QPushButton *m_pBtnMax = nullptr;
    QPushButton *m_pBtnRestore = nullptr;
    QWidget *m_pLayout = nullptr;
    QVBoxLayout *m_pLayoutContext = nullptr;

    WhiteBoardBaseWidget *m_pWhiteBoardWidget = nullptr;
    QPointer<PaintListWidget> m_pPaintListWidget;
    CDrawingToolButton *m_pPaintListButton = nullptr;
    ColorWidget *m_pColorWidget = nullptr;
    WhiteBoardSelectBgWidget *m_pSelectBgWidget = nullptr;
    SelectPloygonWidget *m_pSelectPloygonWidget = nullptr;
    QPointer<WhiteBoardTopWidget> m_pBoardTopWidget;
    QRect m_rcTopScreen;
    bool m_bTopWidgetNeedScale = false;
    bool m_bIsSeperateDlg = true;
    bool m_bColorWidgetClosed = false;
    bool m_bPloygonWidgetClosed = false;
    bool m_bIsSendWhiteBoard = false;
    bool m_bOnlyDisplayMode = false;
    CScaleLayoutRecorder m_recorder;
};

} // namespace views
} // namespace zv_app
