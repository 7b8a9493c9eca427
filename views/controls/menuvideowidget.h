#pragma once

#include "views/base/cbasescalewgt.h"

#include "zvsdk/zvmediarecords.h"

#include <QButtonGroup>

#include <vector>

class QFrame;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

namespace zv_app {
namespace views {

// The popup beside the camera button: the cameras as an exclusive list, the one in use checked, and entries to the
// video settings and (when virtual backgrounds are enabled) the background settings. Used like menuAudioWidget.
class menuVideoWidget : public CBaseScaleWgt
{
    Q_OBJECT
public:
    explicit menuVideoWidget(double scale, QWidget *parent = nullptr);
    ~menuVideoWidget() override;

    // Reads the cameras from the engine and builds the rows.
    void updateDevices();

    const zv::engine::ZVDevice &cameraInUse() const { return m_cameraInUse; }
    QButtonGroup *cameraGroup() { return &m_cameraGroup; }
    QPushButton *backgroundButton() const { return m_showBackgroundSets; }

signals:
    void sigShowVideoSetting();
    void sigShowBackgroundSetting();

public slots:
    // nId is the button's place in the list.
    void slot_checked_cam(int nId);
    void slot_clicked_showsets();
    void slot_clicked_showBackgroundSets();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<zv::engine::ZVDevice> m_vecCameras;
    zv::engine::ZVDevice m_cameraInUse;
    QButtonGroup m_cameraGroup;
    QFrame *m_line = nullptr;
    QPushButton *m_showVideoSets = nullptr;
    QPushButton *m_showBackgroundSets = nullptr;
    QSpacerItem *m_spacer = nullptr;
    QVBoxLayout *m_vLayout = nullptr;
};

} // namespace views
} // namespace zv_app
