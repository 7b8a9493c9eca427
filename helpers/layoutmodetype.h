#pragma once

namespace enums {

// What the video area shows; the tool bar, both layout managers and the floating windows carry it.
enum LayoutModeType {
    GALLERY_MODE = 0,
    TRADITIONAL_SPEAKER_MODE = 1,
    NEW_SPEAKER_MODE = 2,
    PREFERRED_CONTENT_MODE = 3,
    REMOTE_CONTENT_ONLY_MODE = 4,
    REMOTE_PREFERRED_WHITEBOARD_MODE = 5,
    REMOTE_WHITEBOARD_ONLY_MODE = 6,
    LOCAL_CONTENT_MODE = 7,
    LOCAL_WHITEBOARD_MODE = 8,
    AUDIO_ONLY_MODE = 9,
    BALANCE_MODE = 10,
    REMOTE_SELECT_CONTENT_MODE = 11,
    REMOTE_SELECT_WHITEBOARD_MODE = 12,
};

} // namespace enums
