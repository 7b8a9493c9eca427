/*
 * Declares the shared window behaviour of the dialogs: DPI scaling, placement, dragging, border
 * resizing and two overlays. Subclasses adapt it through the protected virtual hooks, chiefly
 * onScreenChanged, which runs after the new factor is stored. The protected fields hold the state
 * of the scaling and of a running drag, so a subclass that overrides a mouse, show or resize
 * handler has to call the base version to keep them consistent.
 */
#pragma once

#include <QDialog>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QScreen;

namespace zv_app {
namespace views {

class CWaitingDlg;
class CJoinConfLoadingDlg;

// Base of the client's windows and dialogs: frameless, scaled by its screen's DPI (dpi / 96), draggable by
// handle widgets, resizable from its borders when asked, with lazily created busy and joining overlays.
class CBaseScaleDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CBaseScaleDlg(QWidget *parent = nullptr, bool skipNativeFrame = false);
    ~CBaseScaleDlg() override;

    // Invokable by name through Qt's meta-object system as well as directly.
    Q_INVOKABLE void setScreenChanged();
    // Re-reads the DPI of the window's screen and rescales the window when it changed.
    void updateScreen();
    void updateDpi(unsigned int dpi);
    QScreen *getDisplayScreen(QWidget *reference = nullptr);
    void centerWindowOnScreen(QWidget *reference = nullptr);
    // Expects an unscaled size and returns a scaled one no larger than the caps, unless margins or
    // the minimum width intervene.
    QSize getProperWinSize(int w, int h, int maxW, int maxH);
    void setProperSizeOnCurrentScreen();
    void adaptiveMaxSize();
    void setWinBaseSize(int w, int h);
    void setWinMinSize(int w, int h);
    void setDragWidget(QWidget *widget);
    bool isMoving() const { return m_bMove; }
    void loadStyleSheet(const QString &path);
    void showWaitingDlg(int x, int y, int w, int h);
    void hideWaitingDlg();
    void showJoinConfLoadingDlg();
    void hideJoinConfLoadingDlg();
    void setButtonsNoDefault();

    double getScaleFactor() const { return m_dScaleFactor; }
    unsigned int getCurrentDpi() const { return m_uiCurrentDpi; }
    unsigned int getPreviousDpi() const { return m_uiPreviousDpi; }
    bool isResizable() const { return m_bResizable; }
    void setResizable(bool resizable);
    QSize getWinMinSize() const { return QSize(m_iMinWidth, m_iMinHeight); }
    QSize getWinBaseSize() const { return QSize(m_iBaseWidth, m_iBaseHeight); }
    CWaitingDlg *waitingDlg() const { return m_pWaitingDlg; }
    CJoinConfLoadingDlg *joinConfLoadingDlg() const { return m_pJoinConfLoadingDlg; }
    // Border hit at a global position (0 when the window cannot be resized there).
    int borderHitAt(const QPoint &globalPos) const;

signals:
    // Sent for each drag step after the window has moved, with the distance from its previous
    // position rather than from the start of the drag.
    void sigDragPosChanged(QWidget *sender, int relativeX, int relativeY);

protected:
    virtual void onScreenChanged();
    virtual void onMouseDragOnWinMaximized();
    virtual void onMouseReleaseOnOtherScreenOfMoveEnd();
    virtual void setWinSize(int w, int h);
    virtual bool isAvailableArea16To9();
    virtual int getBorderMargin();
    virtual int getTitleBarHeight();

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    bool m_bFirstShow = true;
    // Stays at -1.0 until the first updateDpi, so the first real factor counts as a change and
    // triggers onScreenChanged.
    double m_dScaleFactor = -1.0;
    unsigned int m_uiCurrentDpi = 0;
    unsigned int m_uiPreviousDpi = 0;
    bool m_bMove = false;
    QPoint m_pressPos;
    bool m_bResizable = false;
    bool m_bCenterOnFirstShow = true;
    QList<QPointer<QWidget>> m_dragWidgets;
    // Set only between press and release; resizeEvent uses it to keep the cursor on the handle.
    QWidget *m_pDragingWgt = nullptr;
    CWaitingDlg *m_pWaitingDlg = nullptr;
    // Minimum and base sizes are for factor 1.0; a minimum of 0 means none.
    int m_iMinWidth = 0;
    int m_iMinHeight = 0;
    int m_iBaseWidth = 1280;
    int m_iBaseHeight = 720;
    QMargins m_maxCompensation;
    bool m_bCompensationApplied = false;
    QSize m_dragSize;
    bool m_bRestoredDuringDrag = false;
    // Cursor position in the maximised window, 1 or more while a restore is pending and 0
    // otherwise.
    int m_iCursorXPercentOnMax = 0;
    int m_iCursorYPercentOnMax = 0;
    QScreen *m_pPressScreen = nullptr;
    CJoinConfLoadingDlg *m_pJoinConfLoadingDlg = nullptr;

private:
    void applyMinimumSize();
    void watchScreen();
    void handleScreenShown();
    bool m_bScreenWatched = false;
    bool m_bBorderCursor = false;
    // Turns null if the screen is removed, so a new screen is not mistaken for the old one.
    QPointer<QScreen> m_watchedScreen;
    QMetaObject::Connection m_dpiConnection;
};

} // namespace views
} // namespace zv_app
