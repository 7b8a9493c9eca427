#pragma once

// Shared by the source files of CLayoutManageDlg only.

#include "models/call/ccallcontroller.h"

namespace zv_app {
namespace views {
namespace layoutmanagedlg_detail {

constexpr int kManageDlgPromptMs = 5000;
// The call controller's conference kind of a webinar and its role of an attendee there.
constexpr int kWebinarConferenceKind = 7;
constexpr int kWebinarAttendeeRole = 1;

inline bool isWebinarAttendee()
{
    models::CCallController *call = models::CCallController::instance();
    return call->getConferenceKind() == kWebinarConferenceKind && call->getConfRole() == kWebinarAttendeeRole;
}

} // namespace layoutmanagedlg_detail
} // namespace views
} // namespace zv_app
