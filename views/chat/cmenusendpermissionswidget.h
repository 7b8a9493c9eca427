#pragma once

#include "views/base/cbasescalewgt.h"

class QCheckBox;
class QLabel;

namespace zv_app {
namespace views {

// The host's chat permission menu of an ordinary meeting.
class CMenuSendPermissionsWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    CMenuSendPermissionsWidget(int current, double scale, QWidget *parent = nullptr);

    QCheckBox *entry(int value) const;

signals:
    void signal_clicked_allallowed();
    void signal_clicked_onlypublic();
    void signal_clicked_alldisabled();

public slots:
    void slot_clicked_allallowed();
    void slot_clicked_onlypublic();
    void slot_clicked_alldisabled();
    void slotOnLanguageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool choose(QCheckBox *box);

    QLabel *m_des = nullptr;
    QCheckBox *m_allallowed = nullptr;
    QCheckBox *m_onlypublic = nullptr;
    QCheckBox *m_alldisabled = nullptr;
};

} // namespace views
} // namespace zv_app
