#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/whiteboard/paintitem.h"

#include <QColor>
#include <QRegion>

class QWidget;
class CLayoutDrawingColorButton;

namespace zv_app {
namespace views {

// The small tool panel for annotating content another participant shares: line width, colour, tool and an
// eraser, each choice reported as a signal. It draws nothing and talks to no engine.
class CLayoutDrawingToolbarDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CLayoutDrawingToolbarDlg(QWidget *parent = nullptr);

    void setDefaultStatus();

    static QColor colorOf(int index);
    static QString swatchOf(int index);
    static double widthOf(int index);
    int colorIndex() const { return m_nColorIndex; }
    int toolIndex() const { return m_nToolIndex; }
    int widthIndex() const { return m_nWidthIndex; }
    CLayoutDrawingColorButton *button(const QString &objectName) const;
    QWidget *row(const QString &objectName) const;
    // The window's shape: the bar and the open row. Without a compositor the see-through rest would be black.
    QRegion shownRegion() const;

signals:
    void sigPenMode(QColor color, double width);
    void sigShapeMode(PW::ModelType modelType, PW::PLOYGONTYPE ploygonType);
    void sigErase();
    void sigMouseMove(QMouseEvent *event);

private slots:
    void slotOnBtnLineWidthClicked();
    void slotOnBtnPenClicked();
    void slotOnBtnEraserClicked();
    void slotOnBtnToolClicked();
    void slotOnBtnFineClicked();
    void slotOnBtnNormalClicked();
    void slotOnBtnThickClicked();
    void slotOnBtnBlackClicked();
    void slotOnBtnRedClicked();
    void slotOnBtnBlueClicked();
    void slotOnBtnYellowClicked();
    void slotOnBtnLineClicked();
    void slotOnBtnRoundClicked();
    void slotOnBtnRectClicked();

protected:
    void onScreenChanged() override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleRow(QWidget *row);
    void updateShape();
    void chooseColor(int index);
    void chooseWidth(int index);
    void chooseTool(int index);
    static QString toolIcon(int index);

    QWidget *m_menuWidget = nullptr;
    QWidget *m_colorWidget = nullptr;
    QWidget *m_toolWidget = nullptr;
    QWidget *m_lineWidget = nullptr;
    CLayoutDrawingColorButton *m_lineBtn = nullptr;
    CLayoutDrawingColorButton *m_penBtn = nullptr;
    CLayoutDrawingColorButton *m_toolBtn = nullptr;
    CLayoutDrawingColorButton *m_eraserBtn = nullptr;
    CLayoutDrawingColorButton *m_colors[4] = {};
    CLayoutDrawingColorButton *m_tools[3] = {};
    CLayoutDrawingColorButton *m_widths[3] = {};
    int m_nColorIndex = 0;
    int m_nToolIndex = 0;
    int m_nWidthIndex = 0;
};

} // namespace views
} // namespace zv_app
