#pragma once

#include "views/meeting/toolbar/clayouttoolbarbuttonbase.h"

class QHBoxLayout;

// A button of the meeting toolbar and the sharing and whiteboard bars: the icon above the caption.
class CLayoutToolBarButton : public CLayoutToolBarButtonBase
{
    Q_OBJECT
public:
    explicit CLayoutToolBarButton(QWidget *parent = nullptr);

protected:
    void applyLayoutScale(double scale) override;

private:
    QHBoxLayout *m_imageLayout = nullptr;
};
