#pragma once

#include "views/base/cbasescalewgt.h"

#include <QPainterPath>

class QLabel;
class QTimer;

namespace zv_app {
namespace views {

// What the toolbar's tip bubbles share: a blue rounded bubble with a triangle pointing down at its button, a text
// label, and a timer after which the tip goes. A tip shown by an event stays pending until its time is up or it
// is closed, so that the toolbar can bring it back (showTip(false)) after the toolbar itself was hidden.
class CTipBubbleBase : public CBaseScaleWgt
{
    Q_OBJECT
public:
    CTipBubbleBase(QWidget *parent, int triangleHeight, int triangleWidth, int radius, int timeoutMs,
                   const QString &qss);
    ~CTipBubbleBase() override;

    void showTip(bool force);
    void updateQss(double scale);

    bool isPending() const { return m_bPending; }
    // The scale the owner gave with updateQss; the screen's own dpi does not change it.
    double tipScale() const { return m_dTipScale; }
    QTimer *timer() const { return m_pTimer; }
    QLabel *label() const { return m_label; }
    // The bubble's outline: a rounded body and the triangle under it, at x = triangleX().
    QPainterPath bubblePath() const;

public slots:
    void slot_timeout();
    virtual void slotOnLanguageChanged() = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    virtual int triangleX() const;
    // The scaled sizes of the tip's own layout.
    virtual void applyScale(double scale) = 0;

    // The window is cut to the bubble: without a compositor its see-through corners and the band beside the
    // triangle would show black over the video.
    void updateShape();

    QLabel *m_label = nullptr;
    QTimer *m_pTimer = nullptr;
    bool m_bPending = false;
    double m_dTipScale = 1.0;
    const int m_iTriangleHeight;
    const int m_iTriangleWidth;
    const int m_iRadius;
    const QString m_strQss;
};

} // namespace views
} // namespace zv_app
