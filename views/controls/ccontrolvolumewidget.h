#pragma once

#include "views/base/cbasescalewgt.h"

#include "zvsdk/zvmediarecords.h"

class QHBoxLayout;
class QLabel;
class QSlider;
class QToolButton;

namespace zv_app {
namespace views {

// The speaker volume bar a volume button opens: a mute toggle, a slider from 0 to 100 standing for engine volumes
// 0.0 to 1.2, and the number. Writes every user change to the engine and follows the engine's volume events.
// The opener parents and places it, then calls setVolume with the engine's current speaker volume.
class CControlVolumeWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit CControlVolumeWidget(double scale, QWidget *parent = nullptr);
    ~CControlVolumeWidget() override;

    void setVolume(bool muted, float volume);
    // The slider position of an engine volume.
    static int sliderValue(float volume);

    QToolButton *muteButton() const { return m_mute; }
    QSlider *slider() const { return m_volume; }
    QLabel *valueLabel() const { return m_value; }

public slots:
    void slot_setValue(int nValue);
    void slot_setMute(bool mute);
    void slotVolumeChanged(zv::engine::ZV_DEVICE_TYPE type, zv::engine::ZVVolume vol);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showVolume(bool muted, float volume);

    QToolButton *m_mute = nullptr;
    QSlider *m_volume = nullptr;
    QLabel *m_value = nullptr;
    QHBoxLayout *m_hLayout = nullptr;
    bool m_bHandlePressed = false;
};

} // namespace views
} // namespace zv_app
