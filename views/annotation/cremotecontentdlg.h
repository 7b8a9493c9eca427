#pragma once

#include "views/annotation/ccontenttitlebuttons.h"
#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

class QPushButton;

namespace zv_app {
namespace views {

class CWatermarkDlg;

// The separate window for content another participant shares when the engine draws the video itself: a
// small title bar above a native content area whose id the owner hands to the engine, and a see-through
// cover that paints the watermark over the engine's drawing.
class CRemoteContentDlg : public CBaseScaleDlg
{
    Q_OBJECT
public:
    explicit CRemoteContentDlg(QWidget *parent = nullptr);
    ~CRemoteContentDlg() override;

    WId getContentWinId();
    void setWatermark(bool enable, const QString &text);
    bool getWatermarkEnabled() const;
    CWatermarkDlg *watermarkDlg() const { return m_pWatermarkDlg; }
    QWidget *titleBar() const { return m_pWgtTitleBar; }
    QWidget *contentArea() const { return m_pWgtContent; }
    const CContentTitleButtons &titleButtons() const { return m_buttons; }

private slots:
    void slotOnWinMin();
    void slotOnWinMax();
    void slotOnWinRestore();
    void slotOnFullScreen();
    void slotOnExitFullScreen();
    void slotOnLanguageChanged();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void onScreenChanged() override;

private:
    void placeCover();
    void sizeCover();
    static bool windowsVariant();

    QWidget *m_pWgtTitleBar = nullptr;
    QPushButton *m_pBtnMin = nullptr;
    QWidget *m_pWgtContent = nullptr;
    CContentTitleButtons m_buttons;
    CWatermarkDlg *m_pWatermarkDlg = nullptr;
    CScaleLayoutRecorder m_recorder;
};

} // namespace views
} // namespace zv_app
