#pragma once

#include <QLabel>
#include <QTimer>

namespace zv_app {
namespace custom_controls {

// A label that paints a turning ring (a white arc fading into its parent's colour) on a 40 ms timer.
class CWaitingImg : public QLabel
{
    Q_OBJECT
public:
    explicit CWaitingImg(QWidget *parent = nullptr);

    void start();
    void stop();
    bool isActive() const { return m_bActive; }
    QTimer *timer() { return &m_timer; }

    // The ring angle all spinners of the process share, in degrees.
    static int sharedAngle();
    static void setSharedAngle(int angle);

public slots:
    void slot_timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    bool m_bActive = false;
};

} // namespace custom_controls
} // namespace zv_app
