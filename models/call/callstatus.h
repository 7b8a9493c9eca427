/*
 * Fixes the number of each call state and declares the enum to Qt's meta-type system, so a
 * QVariant can hold it.
 */
#pragma once

#include <QMetaType>

namespace enums {

// The call state machine's states.
enum CallStatus {
    Idle = 0,
    Joining = 1,
    Calling = 2,
    IncomingCall = 3,
    IncomingInvitation = 4,
    Connected = 5,
    OnHold = 6,
    Transferring = 7,
    Ended = 8,
    P2pConnecting = 9,
    WaitingQueue = 10,
    FaceCheckIn = 11,
};

} // namespace enums

Q_DECLARE_METATYPE(enums::CallStatus)
