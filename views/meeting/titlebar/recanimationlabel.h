#pragma once

#include <QLabel>

// The blinking recording icon of the status strip: while shown it darkens in ten 100 ms steps and snaps back.
class RecAnimationLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RecAnimationLabel(QWidget *parent = nullptr);

    bool isAnimating() const { return m_bAnimating; }
    bool isTimerRunning() const { return m_iTimerId > -1; }
    // The alpha of the black veil of the last painting (-1 before the first animated one).
    int lastVeilAlpha() const { return m_iLastVeilAlpha; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_bAnimating = false;
    int m_iTimerId = -1;
    double m_dStep = 0;
    int m_iLastVeilAlpha = -1;
};
