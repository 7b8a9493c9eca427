#pragma once

#include "views/controls/ctipbubblebase.h"

class QHBoxLayout;

namespace zv_app {
namespace views {

// The tip centred above the invite button that suggests inviting more participants; disappears after 5 seconds.
class CInviteTipsWidget : public CTipBubbleBase
{
    Q_OBJECT
public:
    explicit CInviteTipsWidget(QWidget *parent = nullptr);

public slots:
    void slotOnLanguageChanged() override;

protected:
    void applyScale(double scale) override;

private:
    QHBoxLayout *m_layout = nullptr;
};

} // namespace views
} // namespace zv_app
