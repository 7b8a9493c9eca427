#pragma once

#include "views/meeting/toolbar/clayouttoolbarbuttonbase.h"

class QHBoxLayout;

// A bar button with its icon left of the caption (the sharing and whiteboard bars' wide buttons); it takes the
// width of its content.
class CLayoutToolBarHButton : public CLayoutToolBarButtonBase
{
    Q_OBJECT
public:
    explicit CLayoutToolBarHButton(QWidget *parent = nullptr);

protected:
    void applyLayoutScale(double scale) override;
    void contentChanged() override;

private:
    QHBoxLayout *m_outer = nullptr;
};
