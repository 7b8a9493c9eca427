#pragma once

#include "views/base/cbasescalewgt.h"

namespace zv_app {
namespace views {

// What an owner needs of a prompt, whichever kind it holds: timed notices shown over a window.
class CPromptBaseWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CPromptBaseWidget(QWidget *parent = nullptr)
        : CBaseScaleWgt(parent)
    {
    }

    virtual void hideIfRunning() = 0;
    virtual void showIfRunning() = 0;
    virtual void closePrompt() = 0;
    virtual void updatePosition() = 0;
    virtual void setRelativeWidget(QWidget *widget) = 0;
    virtual void ShowPromptWindow(const QString &text, const int &durationMs) = 0;
};

} // namespace views
} // namespace zv_app
