#pragma once

#include <QSlider>

namespace zv_app {
namespace views {

// An effect slider that moves with the wheel only while it has the keyboard focus, so scrolling over a settings
// page scrolls the page instead of changing the effect.
class CSliderBeauty : public QSlider
{
    Q_OBJECT
public:
    explicit CSliderBeauty(QWidget *parent = nullptr);

    void setScale(double scale);
    double scale() const { return m_dScale; }

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    double m_dScale = 1.0;
};

} // namespace views
} // namespace zv_app
