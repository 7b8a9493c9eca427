/*
 * Passes the sharing windows' questions and orders straight to the call controller and keeps no
 * copy of its answers, so a getter returns what the controller holds at that moment. In the other
 * direction a single connection, made in the constructor, turns the controller's stream-status
 * signal into the plain status number. Listeners thus need not know the controller's record type.
 */
#include "views/sharebar/csharingcallcontrol.h"

#include "models/call/ccallcontroller.h"

#include <cstring>

namespace zv_app {
namespace views {

using models::CCallController;

namespace {

CCallController *call()
{
    return CCallController::instance();
}

} // namespace

CSharingCallControl *CSharingCallControl::instance()
{
    // The object is never deleted, so no destructor runs at program exit, when the controller may
    // be gone already.
    static CSharingCallControl *control = new CSharingCallControl();
    return control;
}

CSharingCallControl::CSharingCallControl()
{
    // The number comes from the record the signal carries, not from a second query. With this as
    // context object, the connection ends with either side.
    connect(call(), &CCallController::sigContentStreamStatusChanged, this,
            [this](structs::CContentStreamInfo info) { emit sigContentStreamStatusChanged(info.getCurrentStatus()); });
}

int CSharingCallControl::contentStreamStatus() const
{
    return call()->getContentStreamStatus();
}

int CSharingCallControl::contentSupportedMode() const
{
    return call()->getContentSupportedMode();
}

bool CSharingCallControl::whiteListRestricted() const
{
    return call()->getWhiteList();
}

void CSharingCallControl::stopCurrentContent(bool resetStatus)
{
    call()->stopCurrentContent(resetStatus);
}

void CSharingCallControl::setContentSourceInfo(const zv::engine::ZVContentSourceInfo &source)
{
    call()->setContentSourceInfo(source);
}

zv::engine::ZVContentSourceInfo CSharingCallControl::contentSourceInfo() const
{
    return call()->getContentSourceInfo();
}

bool CSharingCallControl::hasContentSourceInfo() const
{
    // The controller starts from a cleared record; every source the picker stores differs from it (a screen
    // carries its name, a window its title and id). Records are zero-filled and copied byte for byte.
    const zv::engine::ZVContentSourceInfo stored = call()->getContentSourceInfo();
    const zv::engine::ZVContentSourceInfo cleared;
    // One differing byte, padding included, makes the source count as set.
    return std::memcmp(&stored, &cleared, sizeof stored) != 0;
}

int CSharingCallControl::conferenceKind() const
{
    return call()->getConferenceKind();
}

bool CSharingCallControl::isConferenceHoster()
{
    return call()->isConferenceHoster();
}

bool CSharingCallControl::enableMic(bool enable)
{
    return call()->enableMic(enable);
}

bool CSharingCallControl::micEnabled()
{
    return call()->micEnabled();
}

bool CSharingCallControl::enableCamera(bool enable)
{
    return call()->enableCamera(enable);
}

bool CSharingCallControl::cameraEnabled()
{
    return call()->cameraEnabled();
}

} // namespace views
} // namespace zv_app
