#pragma once

#include "views/base/cbasescalewgt.h"

#include "zvsdk/zvmediarecords.h"

#include <QButtonGroup>

#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The popup beside the microphone button: the microphones and the speakers as two exclusive lists, the device in
// use checked, and an entry to the audio settings. Checking another device switches the engine to it at once.
// Its owner creates one per opening, calls updateDevices() once, then places and shows it; it deletes itself
// when closed.
class menuAudioWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit menuAudioWidget(double scale, QWidget *parent = nullptr);
    ~menuAudioWidget() override;

    // Reads the devices from the engine and builds the rows.
    void updateDevices();

    // The label of a microphone or speaker: the name, or "System Default(<real device>)" for the system default.
    static QString deviceLabel(const zv::engine::ZVDevice &device, zv::engine::ZV_DEVICE_TYPE kind);

    const zv::engine::ZVDevice &micInUse() const { return m_micInUse; }
    const zv::engine::ZVDevice &speakerInUse() const { return m_speakerInUse; }
    QButtonGroup *micGroup() { return &m_micGroup; }
    QButtonGroup *speakerGroup() { return &m_speakerGroup; }

signals:
    void sigShowAudioSetting();

public slots:
    // nId is the button's place in its list (the device ids, unsigned 32-bit, do not fit a button id).
    void slot_checked_mic(int nId);
    void slot_checked_speaker(int nId);
    void slot_clicked_showsets();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addList(const QString &title, const std::vector<zv::engine::ZVDevice> &devices,
                 const zv::engine::ZVDevice &inUse, zv::engine::ZV_DEVICE_TYPE kind, QButtonGroup &group);

    std::vector<zv::engine::ZVDevice> m_vecMics;
    std::vector<zv::engine::ZVDevice> m_vecSpeakers;
    zv::engine::ZVDevice m_micInUse;
    zv::engine::ZVDevice m_speakerInUse;
    QButtonGroup m_micGroup;
    QButtonGroup m_speakerGroup;
    QFrame *m_line = nullptr;
    QPushButton *m_showAudioSets = nullptr;
    QSpacerItem *m_spacer = nullptr;
    QVBoxLayout *m_vLayout = nullptr;
};

} // namespace views
} // namespace zv_app
