#pragma once

#include <QProgressBar>

namespace zv_app {
namespace views {

// The microphone level meter: a row of rounded segments, blue up to the level and light grey beyond.
class CProgressBarAudio : public QProgressBar
{
    Q_OBJECT
public:
    explicit CProgressBarAudio(QWidget *parent = nullptr);

    // Hides QProgressBar's setter so that every caller also asks for a repaint.
    void setValue(int value);
    void setScale(double scale);
    double scale() const { return m_dScale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
