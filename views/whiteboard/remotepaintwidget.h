#pragma once

#include "views/whiteboard/paintwidget.h"

#include <functional>

class QTimer;

// The canvas of the annotation over received content: records and paints strokes like PaintWidget, scales
// them to its current size and lets each one fade a configured number of seconds after its last move.
class RemotePaintWidget : public PaintWidget
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>; // whole seconds since the epoch

    explicit RemotePaintWidget(QWidget *parent = nullptr);
    ~RemotePaintWidget() override;

    void setPloygonType(const PW::PLOYGONTYPE &type) { m_ploygonType = type; }
    PW::PLOYGONTYPE ploygonType() const { return m_ploygonType; }
    void clearStrokes() override;
    QTimer *refreshTimer() const { return m_pRefreshTimer; }
    // The time source of the expiry check; tests set their own, an empty function restores the wall clock.
    void setClock(Clock clock);

    // Age limit in seconds for a lifetime code, -1 for strokes that never fade. Code 1 stops the check at
    // once (no stroke fades); unknown codes let the check go on to the next stroke.
    static int lifetimeSeconds(int code);

private slots:
    void slotOnTimerRefreshWhiteBoardData();

protected:
    void paintEvent(QPaintEvent *event) override;
    void onStrokePress() override;
    void completeRecord(PW::PaintItem &item) override;

private:
    qint64 now() const;

    QTimer *m_pRefreshTimer = nullptr;
    Clock m_clock;
};
