#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QFrame;
class ColorButton;

namespace zv_app {
namespace views {

// The shape picker: circle or rectangle for the shape tool.
class SelectPloygonWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit SelectPloygonWidget(QWidget *parent = nullptr);
    ~SelectPloygonWidget() override;

    void setPloygonType(int type);
    int getPloygonType() const { return m_nPloygonType; }
    ColorButton *circleButton() const { return m_pCircle; }
    ColorButton *rectButton() const { return m_pRect; }

signals:
    void signal_selected();

public slots:
    void selectCirclePic();
    void selectRectPic();

protected:
    void onScreenChanged() override;

private:
    void showKind(int type);

    QFrame *m_pBgFrame = nullptr;
    ColorButton *m_pCircle = nullptr;
    ColorButton *m_pRect = nullptr;
    CScaleLayoutRecorder m_recorder;
    int m_nPloygonType = 1; // the circle, as the toolbar starts
};

} // namespace views
} // namespace zv_app
