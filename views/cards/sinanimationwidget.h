#pragma once

#include <QWidget>

// Three moving sine waves, the "calling" indicator of the ringing and waiting cards. The waves advance once per
// tick of a coarse 100 ms timer that runs only while the widget is visible; before the first tick nothing but the
// background is painted.
class SinAnimationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SinAnimationWidget(QWidget *parent = nullptr);

    static constexpr int kTickMs = 100;
    // How far the phase moves at each painted frame.
    static constexpr double kPhaseStep = 6.0;

    bool isAnimating() const { return m_bAnimating; }
    bool isTicking() const { return m_iTimerId != -1; }
    double phase() const { return m_dPhase; }

    // The y of wave 1, 2 or 3 at column x for a phase and a widget height; the painter draws exactly these.
    static double waveY(int wave, int x, double phase, int height);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bAnimating = false;
    int m_iTimerId = -1;
    double m_dPhase = 0.0;
};
