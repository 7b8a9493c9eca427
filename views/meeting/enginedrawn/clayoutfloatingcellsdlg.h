#pragma once

#include "zvsdk/zvlayoutrecords.h"
#include "views/base/cbasescaledlg.h"

#include <QVector>

class QLabel;
class QPushButton;

namespace zv_app {
namespace views {

class CLayoutCellDlg;
class CLayoutCoverDlg;

// The floating column of the engine-drawn layout: real cell windows (the local cell on top, then some remote cells)
// stacked under a small title bar with page controls and a minimise button. The cells stay the layout manager's;
// this window only parents, places and shows them while they are here.
class CLayoutFloatingCellsDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    static constexpr int kBaseWidth = 260;
    static constexpr int kBaseCellWidth = 256;
    static constexpr int kBaseCellHeight = 144;
    static constexpr int kBaseTitleBarHeight = 28;

    explicit CLayoutFloatingCellsDlg(QWidget *parent = nullptr);
    ~CLayoutFloatingCellsDlg() override;

    void setLocalVideoCell(CLayoutCellDlg *cell);
    void clearLocalVideoCell();
    CLayoutCellDlg *localVideoCell() const { return m_pLocalVideoCell; }
    void setRemoteVideoCells(const QVector<CLayoutCellDlg *> &cells);
    void clearRemoteVideoCells();
    QVector<CLayoutCellDlg *> remoteVideoCells() const { return m_vRemoteVideoCells; }
    bool hasCell(QWidget *widget) const;
    void setLayoutMode(int mode);
    int layoutMode() const { return m_iLayoutMode; }
    bool getHideFlag() const { return m_hideFlag; }
    void resetHideFlag() { m_hideFlag = false; }
    void raiseWin();
    void setTopWindow();
    void setNonTopWindow();

    // The height the rows ask for: the title bar, the local row (always kept) and one row per remote cell.
    int expectedHeight() const;
    int titleBarHeight() const;
    QSize cellSize() const { return QSize(m_iCellWidth, m_iCellHeight); }
    CLayoutCoverDlg *layoutCoverDlg() const { return m_pLayoutCoverDlg; }
    QLabel *pageInfoLabel() const { return m_pLblPageInfo; }
    QPushButton *previousPageButton() const { return m_pBtnPreviousPage; }
    QPushButton *nextPageButton() const { return m_pBtnNextPage; }
    QPushButton *minimizeButton() const { return m_pBtMin; }

signals:
    void sigWinHide();
    void sigWinShow();

public slots:
    void slotOnHideWin();
    void slotOnShowWin();
    void slotOnBtnPreviousPage();
    void slotOnBtnNextPage();
    void slotOnPageInfo(zv::engine::ZVPageInfo info);

private slots:
    void slotDragPosChanged(QWidget *sender, int relativeX, int relativeY);

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void onScreenChanged() override;

private:
    void initWidgets();
    void refreshPageInfoDisplay();
    void refreshLocalVideoCellPos();
    void setLayoutCoverPos();
    void setLayoutCoverSize();
    void refreshCellCovers();
    void raiseCells();
    void layCells();
    void adoptCell(CLayoutCellDlg *cell);
    void connectDrag(CLayoutCellDlg *cell);
    void disconnectDrag(CLayoutCellDlg *cell);
    void repaintVideo();
    bool isTop() const;

    QWidget *m_pWgtTopTitleBar = nullptr;
    QPushButton *m_pBtnPreviousPage = nullptr;
    QLabel *m_pLblPageInfo = nullptr;
    QPushButton *m_pBtnNextPage = nullptr;
    QPushButton *m_pBtMin = nullptr;

    CLayoutCellDlg *m_pLocalVideoCell = nullptr;
    QVector<CLayoutCellDlg *> m_vRemoteVideoCells;
    CLayoutCoverDlg *m_pLayoutCoverDlg = nullptr;
    bool m_hideFlag = false;
    zv::engine::ZVPageInfo m_pageInfo;
    // The manager tells its mode later; page information may come first, so it starts at the manager's own start.
    int m_iLayoutMode = 1;
    int m_iCellWidth = kBaseCellWidth;
    int m_iCellHeight = kBaseCellHeight;
    int m_iCellX = 2;
};

} // namespace views
} // namespace zv_app
