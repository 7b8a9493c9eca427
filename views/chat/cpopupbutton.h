#pragma once

#include "views/base/cbasescaledlg.h"
#include "views/base/cscalelayoutrecorder.h"

namespace zv_app {
namespace views {

// The small square button that stands in for the floating chat strip while the strip is collapsed.
class CPopUpButton : public CBaseScaleDlg
{
    Q_OBJECT
public:
    static constexpr int kBaseSize = 32;

    explicit CPopUpButton(QWidget *parent = nullptr);
    // The scale the owner places the button with.
    void setPlacementScale(double scale);

signals:
    void signal_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void onScreenChanged() override;

private:
    CScaleLayoutRecorder m_scaleRecorder;
    double m_dPlacementScale = 0;
};

} // namespace views
} // namespace zv_app
