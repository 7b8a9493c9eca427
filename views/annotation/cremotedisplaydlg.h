#pragma once

#include "views/annotation/ccontenttitlebuttons.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"
#include "zvsdk/zvmediarecords.h"

class QImage;
class QPushButton;
class QVBoxLayout;

namespace zv_app {
namespace views {

class CLayoutSelfRenderDlg;

// The separate window for content another participant shares when the client draws the video itself: one
// render dialog that draws only the content stream over the whole area below the title bar. The
// self-rendered layout creates it, routes the content frames to it and shows or hides it with the stream.
class CRemoteDisplayDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    static constexpr int kContentKey = 601;

    explicit CRemoteDisplayDlg(QWidget *parent = nullptr);
    ~CRemoteDisplayDlg() override;

    CLayoutSelfRenderDlg *getRenderDlg() const { return m_pRenderDlg; }
    void enableWatermark(bool enable);
    void setWatermarkText(const QString &text);
    void updateSiteNameStyle();
    void onDeliverFrame(int id, zv::engine::ZVFrame &frame);
    void onDeliverImage(int id, const QImage &image);
    void updateRenderRect();
    void restoreWin();
    QWidget *titleBar() const { return m_pTitleBar; }
    const CContentTitleButtons &titleButtons() const { return m_buttons; }

private slots:
    void slotOnWinMin();
    void slotOnWinMax();
    void slotOnWinRestore();
    void slotOnFullScreen();
    void slotOnExitFullScreen();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onScreenChanged() override;

private:
    void initWidget();

    QWidget *m_pTitleBar = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QWidget *m_pVideoArea = nullptr;
    QVBoxLayout *m_pVideoLayout = nullptr;
    CContentTitleButtons m_buttons;
    CLayoutSelfRenderDlg *m_pRenderDlg = nullptr;
    CScaleLayoutRecorder m_recorder;
};

} // namespace views
} // namespace zv_app
