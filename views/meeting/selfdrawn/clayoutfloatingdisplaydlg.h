#pragma once

#include "helpers/rendermodetype.h"
#include "zvsdk/zvlayoutrecords.h"
#include "zvsdk/zvmediarecords.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/crendercellinfo.h"

#include <QMap>
#include <QPointer>

#include <functional>

class QLabel;
class QMouseEvent;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

class IVideoCellRenderer;

// The narrow floating strip of the self-rendered layout: one column of video cells (the local video, received
// content, a received whiteboard, then people in key order) beside whatever the main area shows. It owns one
// renderer and computes every cell's rectangle; rows are stacked with a 1-pixel gap.
class CLayoutFloatingDisplayDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    using RendererFactory = std::function<IVideoCellRenderer *(enums::RenderModeType renderMode, QWidget *videoArea)>;
    using WhiteBoardFactory = std::function<QWidget *(QWidget *parent)>;

    static constexpr int kBaseCellWidth = 256;
    static constexpr int kBaseCellHeight = 144;
    static constexpr int kLocalKey = 600;
    static constexpr int kContentKey = 601;

    explicit CLayoutFloatingDisplayDlg(QWidget *parent = nullptr);
    // With the renderer this factory makes, whatever the one installed for every window.
    CLayoutFloatingDisplayDlg(QWidget *parent, const RendererFactory &rendererFactory);
    ~CLayoutFloatingDisplayDlg() override;

    // A renderer for windows made without one of their own; without any, the cells are drawn without video.
    static void setRendererFactory(const RendererFactory &factory);
    static void setWhiteBoardFactory(const WhiteBoardFactory &factory);

    void setSiteMap(const QMap<int, zv::engine::ZVSite> &sites);
    void updateDisplayRectsSize(bool bIsShowRemoteContent, bool bIsShowRemoteWhiteBoard);
    void clearSites();
    void clearStatus();
    void setLayoutMode(int mode);
    void setLocalVideoVisible(bool visible);
    void setLocalSiteName(const QString &name);
    void setLocalMicMuted(bool muted);
    void setSpeakerIndex(int index);
    void startVideoRender();
    void onDeliverFrame(int key, zv::engine::ZVFrame &frame);
    void onDeliverImage(int key, const QImage &image);
    bool getHideFlag() const { return m_hideFlag; }
    IVideoCellRenderer *getRender() const { return m_pRenderDlg; }
    void setTopWindow();
    void setNonTopWindow();

    QMap<int, CRenderCellInfo> cells() const { return m_cells; }
    int cellWidth() const { return m_iCellWidth; }
    int cellHeight() const { return m_iCellHeight; }
    int expectedHeight() const { return m_iExpectedHeight; }
    int whiteBoardRow() const { return m_iWhiteBoardRow; }
    QWidget *whiteBoardWindow() const { return m_whiteBoardDlgForLayout; }
    QWidget *videoArea() const { return m_pVideoArea; }
    QWidget *titleBar() const { return m_pTitleBar; }
    QLabel *pageLabel() const { return m_pLblPageInfo; }
    QPushButton *previousPageButton() const { return m_pBtnPreviousPage; }
    QPushButton *nextPageButton() const { return m_pBtnNextPage; }
    QPushButton *minButton() const { return m_pBtnMin; }
    // The screen height the column is fitted to; 0 means the window's screen.
    void setAvailableHeightForTest(int height) { m_iAvailableHeightOverride = height; }

public slots:
    void slotOnShowWin();
    void slotOnHideWin();
    void slotBtnPreviousPage();
    void slotBtnNextPage();
    void slotOnPageInfo(zv::engine::ZVPageInfo info);

signals:
    void signalWinHide();
    void signalMouseMove(QMouseEvent *event);
    void signalMousePress(QMouseEvent *event);
    void signalMouseRelease(QMouseEvent *event);
    void signalMouseDoubleClick(QMouseEvent *event, int nDeviceId);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void onScreenChanged() override;

private:
    void setupUi();
    void initWidget(const RendererFactory &rendererFactory);
    void initConnect();
    void calculDisplaySize();
    int rowCount() const;
    QRect rowRect(int row) const;
    int fixedWidthFor(int cellWidth) const;
    void moveWhiteBoardDlg();
    void hideWhiteBoardDlgForLayout();
    void refreshPageInfoDisplay();
    double scale() const { return m_dScaleFactor > 0 ? m_dScaleFactor : 1.0; }

    QVBoxLayout *m_pVerticalLayout = nullptr;
    QWidget *m_pTitleBar = nullptr;
    QPushButton *m_pBtnPreviousPage = nullptr;
    QLabel *m_pLblPageInfo = nullptr;
    QPushButton *m_pBtnNextPage = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QWidget *m_pVideoArea = nullptr;
    QVBoxLayout *m_pVlyVideoDisplay = nullptr;

    bool m_bShowLocalVideo = true;
    bool m_bIsShowRemoteContent = false;
    bool m_bIsShowRemoteWhiteBoard = false;
    QPointer<QWidget> m_whiteBoardDlgForLayout;
    int m_iWhiteBoardRow = 0;
    QMap<int, zv::engine::ZVSite> m_mapSites;
    zv::engine::ZVPageInfo m_pageInfo;
    // Until the manager sets one: the traditional speaker mode.
    int m_iLayoutMode = 1;
    IVideoCellRenderer *m_pRenderDlg = nullptr;
    int m_iCellWidth = kBaseCellWidth;
    int m_iCellHeight = kBaseCellHeight;
    QString m_strLocalSiteName;
    bool m_bLocalMicMuted = false;
    bool m_hideFlag = false;
    int m_iExpectedHeight = 0;
    QMap<int, CRenderCellInfo> m_cells;
    int m_iAvailableHeightOverride = 0;
};

} // namespace views
} // namespace zv_app
