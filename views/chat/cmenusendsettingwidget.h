#pragma once

#include "views/base/cbasescalewgt.h"

class QCheckBox;

namespace zv_app {
namespace views {

// The send-key menu: Enter or Ctrl+Enter sends. The current key is checked and cannot be clicked.
class CMenuSendSettingWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    CMenuSendSettingWidget(int ctrlEnter, double scale, QWidget *parent = nullptr);

    QCheckBox *enterEntry() const { return m_enter; }
    QCheckBox *ctrlEnterEntry() const { return m_altenter; }

signals:
    void signal_clicked_enter();
    void signal_clicked_altenter();

public slots:
    void slot_clicked_enter();
    void slot_clicked_altenter();
    void slotOnLanguageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *m_enter = nullptr;
    QCheckBox *m_altenter = nullptr;
};

} // namespace views
} // namespace zv_app
