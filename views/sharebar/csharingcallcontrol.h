#pragma once

#include "views/sharebar/isharingcallcontrol.h"

#include <QObject>

namespace zv_app {
namespace views {

// The sharing windows' view of the call controller: the content-stream status, the content modes, the white-list
// flag and the source chosen in the picker are the controller's own, read and changed there, so the windows, the
// toolbar and the layout managers never disagree about who shares what. One for the program, created on first
// use on the GUI thread.
class CSharingCallControl : public QObject, public ISharingCallControl
{
    Q_OBJECT
public:
    static CSharingCallControl *instance();

    int contentStreamStatus() const override;
    int contentSupportedMode() const override;
    bool whiteListRestricted() const override;
    void stopCurrentContent(bool resetStatus) override;
    void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &source) override;
    zv::engine::ZVContentSourceInfo contentSourceInfo() const override;
    bool hasContentSourceInfo() const override;
    int conferenceKind() const override;
    bool isConferenceHoster() override;
    bool enableMic(bool enable) override;
    bool micEnabled() override;
    bool enableCamera(bool enable) override;
    bool cameraEnabled() override;

signals:
    // The controller's content-stream status changed (0 none, 1 and 2 receiving, 3 and 4 sending).
    void sigContentStreamStatusChanged(int status);

private:
    CSharingCallControl();
};

} // namespace views
} // namespace zv_app
