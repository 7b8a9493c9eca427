#pragma once

#include <QPushButton>

namespace zv_app {
namespace views {

// The large round "Switch to Video" button of the audio-mode panel: a blue-to-violet ring with the caption
// inside.
class CAudioModeButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CAudioModeButton(QWidget *parent = nullptr);

    // The ring's inner ellipse is this share of the outer one.
    static constexpr double kInnerRatio = 0.94;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace views
} // namespace zv_app
