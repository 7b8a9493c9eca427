/*
 * Declares the toolbar that the whiteboard dialog floats over its board. Clicks leave it as
 * signals: the plain ones choose a tool or run an action, the select ones ask for the picker of a
 * tool, and the dialog does the work on the drawing surface. In return the dialog sets the shape
 * kind and the send or receive type, and reads button positions to place its pickers.
 */
#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

#include <QPoint>

class QFrame;

namespace zv_app {
namespace views {

class CDrawingToolButton;

// The floating, draggable strip of drawing tools. It keeps no drawing state besides the shape kind shown on
// its Shape button: it shows which tool is selected and turns every click into a signal.
class PaintListWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit PaintListWidget(QWidget *parent = nullptr);
    ~PaintListWidget() override;

    void initPenSelected();
    void setPenChecked();
    void setNitePenChecked();
    void setSendWhiteBoardType();
    void setReceiveWhiteBoardType();
    // 0 stands for the rectangle and 1 for the circle; for other values the dialog sends no shape
    // call to the board.
    void setPloygonType(int type);
    int getPloygonType() const { return m_nPloygonType; }
    // The dialog adds these offsets to the toolbar's x to line a picker up with its button.
    int getPenBtnX() const;
    int getNitePenBtnX() const;
    int getPloygonBtnX() const;
    int getBgBtnX() const;

    CDrawingToolButton *button(const QString &objectName) const;

signals:
    void enabelMouse();
    void penClicked();
    void selectPenClicked();
    void nitePenClicked();
    void selectNitePenClicked();
    void ploygonClicked();
    void selectPloygonClicked();
    void eraserClicked();
    void revokeClicked();
    void bgClicked();
    void clearClicked();
    void sigSaveClicked();
    // Ends the use of the tools, not of the board: the dialog answers by hiding the toolbar and
    // the pickers.
    void exitClicked();
    void sigMouseMove();

public slots:
    void onBtnMouseClicked();
    void onBtnPenClicked();
    void onBtnNitePenClicked();
    void onBtnPloygonClicked();
    void onBtnEraserClicked();
    void onBtnRevokeClicked();
    void onBtnBgClicked();
    void onBtnClearClicked();
    void onBtnExitClicked();
    void slotBtnSaveClicked();
    void slotOnLanguageChanged();

protected:
    void onScreenChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void checkOnly(CDrawingToolButton *button);
    void applyWhiteBoardSet(bool interactive);
    int buttonX(CDrawingToolButton *button) const;

    QFrame *m_pBgFrame = nullptr;
    CDrawingToolButton *m_pMouse = nullptr;
    CDrawingToolButton *m_pPen = nullptr;
    CDrawingToolButton *m_pNitePen = nullptr;
    CDrawingToolButton *m_pPloygon = nullptr;
    CDrawingToolButton *m_pEraser = nullptr;
    CDrawingToolButton *m_pRevoke = nullptr;
    CDrawingToolButton *m_pBackground = nullptr;
    CDrawingToolButton *m_pClear = nullptr;
    CDrawingToolButton *m_pSave = nullptr;
    CDrawingToolButton *m_pExit = nullptr;
    CDrawingToolButton *m_pSelected = nullptr; // the tool selected last, null before the first
    CScaleLayoutRecorder m_recorder;
    bool m_bDragging = false;
    QPoint m_dragStart;
    // Starts as the circle, like the shape picker.
    int m_nPloygonType = 1;
};

} // namespace views
} // namespace zv_app
