#pragma once

#include "views/base/cbasescalewgt.h"
#include "views/base/cscalelayoutrecorder.h"
#include "helpers/layoutmodetype.h"

#include <QVector>

class QFrame;

namespace zv_app {
namespace views {

class CWidgetViewModes;

// The panel the layout button opens: one tile per layout mode that fits the situation, the current one selected.
// Clicking a tile emits signal_ChangeLayoutMode with its mode. The opener creates it per press, calls
// setViewModes(modesFor(current), current) and shows it; it deletes itself when closed.
class CSelectViewModeWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CSelectViewModeWidget(QWidget *parent = nullptr);
    ~CSelectViewModeWidget() override;

    void setViewModes(const QVector<int> &modes, int currentMode);
    // The modes offered while the meeting shows the given mode, in tile order.
    static QVector<int> modesFor(int currentMode);

    CWidgetViewModes *viewModes() const { return m_pModes; }
    // The owner's scale; from then on the panel keeps it whatever screen it shows on.
    void setScale(double scale);
    QSize sizeHint() const override;

signals:
    void signal_ChangeLayoutMode(enums::LayoutModeType mode);

public slots:
    void slot_viewmodeSelected();

protected:
    void onScreenChanged() override;
    void moveEvent(QMoveEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void recordBase();

    QFrame *m_pFrame = nullptr;
    CWidgetViewModes *m_pModes = nullptr;
    CScaleLayoutRecorder m_recorder;
    bool m_bRecorded = false;
    double m_dOwnerScale = 0.0;
};

} // namespace views
} // namespace zv_app
