#pragma once

#include "views/share/isharingcallcontrol.h"

#include <QObject>

namespace zv_app {
namespace views {

// The call's sharing state as the engine reports it (content events, the white-list configuration) plus the
// source chosen in the picker; one for the program, created on first use on the GUI thread.
class CSharingCallControl : public QObject, public ISharingCallControl
{
    Q_OBJECT
public:
    static CSharingCallControl *instance();

    int contentStreamStatus() const override { return m_status; }
    int contentSupportedMode() const override { return m_supportedMode; }
    bool whiteListRestricted() const override { return m_whiteList; }
    void stopCurrentContent(bool resetStatus) override;
    void setContentSourceInfo(const zv::engine::ZVContentSourceInfo &source) override;
    zv::engine::ZVContentSourceInfo contentSourceInfo() const override { return m_source; }
    bool hasContentSourceInfo() const override { return m_hasSource; }
    int conferenceKind() const override;
    bool isConferenceHoster() override;
    bool enableMic(bool enable) override;
    bool micEnabled() override;
    bool enableCamera(bool enable) override;
    bool cameraEnabled() override;

signals:
    void sigContentStreamStatusChanged(int status);

private slots:
    void slotOnContent(zv::engine::ZVContentInfo info);

private:
    CSharingCallControl();
    void setStatus(int status);

    int m_status = 0;
    int m_supportedMode = 0;
    bool m_whiteList = false;
    bool m_hasSource = false;
    zv::engine::ZVContentSourceInfo m_source;
};

} // namespace views
} // namespace zv_app
