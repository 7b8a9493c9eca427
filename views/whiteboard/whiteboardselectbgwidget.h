/*
 * Declares a small scaling window whose three swatches act as one choice and report clicks through
 * signals without arguments, leaving the effect to the receiver.
 */
#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"

class QFrame;
class ColorButton;

namespace zv_app {
namespace views {

// The whiteboard's background picker: black, white, or a picture of the user's.
class WhiteBoardSelectBgWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit WhiteBoardSelectBgWidget(QWidget *parent = nullptr);
    ~WhiteBoardSelectBgWidget() override;

    // Returns nullptr outside 0 to 2; the button still belongs to this widget.
    ColorButton *swatch(int index) const;

signals:
    void sigClickedBlackBtn();
    void sigClickedWhiteBtn();
    void sigClickedSelectBtn();

public slots:
    void slotClickedBlackBtn();
    void slotClickedWhiteBtn();
    void slotClickedSelectBtn();

protected:
    void onScreenChanged() override;

private:
    void selectOnly(ColorButton *button);

    // These children are owned through their Qt parents, so the destructor deletes nothing.
    QFrame *m_pBgFrame = nullptr;
    ColorButton *m_pBlack = nullptr;
    ColorButton *m_pWhite = nullptr;
    ColorButton *m_pSelect = nullptr;
    CScaleLayoutRecorder m_recorder;
};

} // namespace views
} // namespace zv_app
