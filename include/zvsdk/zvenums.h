#pragma once

// Enumerations exchanged with the conference engine. All are 32 bits wide on every target.

#include <cstdint>

namespace zv::engine {

enum ZV_STREAM_TYPE : int32_t {
    ZV_STREAM_AUDIO = 0,
    ZV_STREAM_VIDEO = 1,
    ZV_STREAM_CONTENT = 2,
    ZV_STREAM_WHITEBOARD = 3,
    // What a cleared record holds: no stream kind yet.
    ZV_STREAM_UNKNOWN = 8,
};

enum ZV_PIX_FMT : int32_t {
    ZV_PIX_FMT_NONE = 0,
    ZV_PIX_FMT_YUV420P = 1, // planar Y, U, V, chroma halved both ways
    ZV_PIX_FMT_BGRA32 = 13, // 32-bit B, G, R, A, rows packed
};

enum ZV_DEVICE_TYPE : int32_t {
    ZV_DEVICE_MICROPHONE = 0,
    ZV_DEVICE_SPEAKER = 1,
    ZV_DEVICE_CAMERA = 2,
};

// In a webinar 0 is a panelist and 1 an attendee.
enum ZV_CONFERENCE_ROLE : int32_t {
    ZV_CONFERENCE_ROLE_PANELIST = 0,
    ZV_CONFERENCE_ROLE_ATTENDEE = 1,
};

enum ZV_PAIR_CONTENT_STATE : int32_t {
    ZV_PAIR_CONTENT_IDLE = 0,
    ZV_PAIR_CONTENT_PAIRING = 1,
    ZV_PAIR_CONTENT_PAIRED = 2,
    ZV_PAIR_CONTENT_FAILED = 3,
};

enum ZV_LOCAL_RECORD_STATE : int32_t {
    ZV_LOCAL_RECORD_STOPPED = 0,
    ZV_LOCAL_RECORD_STARTED = 1,
    ZV_LOCAL_RECORD_PAUSED = 2,
    ZV_LOCAL_RECORD_FAILED = 3,
};

enum ZV_CALL_TYPE : int32_t {
    ZV_CALL_TYPE_CLOUD = 0,
    ZV_CALL_TYPE_SIP = 1,
};

enum ZV_REGISTER_STATE : int32_t {
    ZV_REGISTER_NONE = 0,
    ZV_REGISTER_REGISTERING = 1,
    ZV_REGISTER_REGISTERED = 2,
    ZV_REGISTER_FAILED = 3,
};

} // namespace zv::engine
