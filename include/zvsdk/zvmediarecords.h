#pragma once

// Conference engine records for frames, devices and audio.

#include <cstdint>

#include "zvsdk/zvenums.h"
#include "zvsdk/zvrecordcopy.h"
#include "zvsdk/zvtext.h"

namespace zv::engine {

struct ZVVideoSize
{
    int32_t width;
    int32_t height;

    ZVVideoSize() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVVideoSize)

    void clear() noexcept
    {
        width = 0;
        height = 0;
    }
};

// One decoded video frame. The pixels are not inside the record: data points into memory the engine
// owns, every copy of a frame shares it, and it stays readable only until the frame is handed back to
// the engine's release-frame operation.
//
// The side that fills frames states the size of the memory at data through setDataBuffer();
// reservedInt9 carries that capacity so writeData() can refuse to run past it.
struct ZVFrame
{
    ZV_STREAM_TYPE streamType;
    bool isRemote;
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    ZV_PIX_FMT pixFmt;
    ZVVideoSize size;
    int32_t reservedInt5;
    int32_t reservedInt6;
    int32_t streamIndex;
    int32_t reservedInt7;
    int32_t reservedInt8;
    char reservedText1[512];
    char reservedText2[512];
    int32_t dataLength;
    uint8_t *data;
    int32_t reservedInt9;

    ZVFrame() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }

    ZVFrame(int32_t a, int32_t b, int32_t c) noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
        reservedInt2 = a;
        reservedInt3 = b;
        reservedInt4 = c;
        streamType = static_cast<ZV_STREAM_TYPE>(0);
    }

    ZVFrame(ZV_STREAM_TYPE type, ZV_PIX_FMT fmt, ZVVideoSize videoSize) noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
        streamType = type;
        pixFmt = fmt;
        size = videoSize;
    }

    ZV_RECORD_BYTE_COPY(ZVFrame)

    void clear() noexcept
    {
        streamType = ZV_STREAM_UNKNOWN;
        isRemote = false;
        reservedInt1 = reservedInt2 = reservedInt3 = reservedInt4 = 0;
        pixFmt = ZV_PIX_FMT_NONE;
        size.clear();
        reservedInt5 = reservedInt6 = 0;
        streamIndex = 0;
        reservedInt7 = reservedInt8 = 0;
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        dataLength = 0;
        data = nullptr;
        reservedInt9 = 0;
    }

    // Forgets the pixels (frees nothing: they are not the record's).
    void clearData() noexcept
    {
        dataLength = 0;
        data = nullptr;
        reservedInt9 = 0;
    }

    // Points the frame at a buffer of capacity bytes, empty so far.
    void setDataBuffer(uint8_t *buffer, int32_t capacity) noexcept
    {
        data = buffer;
        reservedInt9 = (buffer && capacity > 0) ? capacity : 0;
        dataLength = 0;
    }

    int32_t dataCapacity() const noexcept { return data ? reservedInt9 : 0; }

    // Copies length bytes from source into the frame's buffer and sets dataLength. Does nothing (and
    // returns false) for a null source, a negative length, or more bytes than the buffer holds; a
    // length of 0 only sets dataLength to 0.
    bool writeData(const uint8_t *source, int32_t length) noexcept
    {
        if (!source || length < 0)
            return false;
        if (length > 0) {
            if (!data || length > reservedInt9)
                return false;
            std::memcpy(data, source, static_cast<size_t>(length));
        }
        dataLength = length;
        return true;
    }
};

struct ZVDevice
{
    int32_t id; // -1: none
    ZV_DEVICE_TYPE type;
    char name[512];
    char desc[512];
    int32_t reservedInt1;

    ZVDevice() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVDevice)

    void clear() noexcept
    {
        id = -1;
        type = static_cast<ZV_DEVICE_TYPE>(0);
        name[0] = '\0';
        desc[0] = '\0';
        reservedInt1 = 0;
    }
};

struct ZVVolume
{
    int32_t mute; // non-zero: muted
    float volume;

    ZVVolume() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVVolume)

    void clear() noexcept
    {
        mute = 0;
        volume = 0.0f;
    }
};

struct ZVAudioVolumeInfo
{
    bool is_remote;
    int32_t volume; // -20 .. 20

    ZVAudioVolumeInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVAudioVolumeInfo)

    void clear() noexcept
    {
        is_remote = false;
        volume = -20;
    }
};

struct ZVCameraCaptureInfo
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    float reservedFloat1;
    int32_t reservedInt3;

    ZVCameraCaptureInfo() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVCameraCaptureInfo)

    void clear() noexcept
    {
        reservedInt1 = 0;
        reservedInt2 = 0;
        reservedFloat1 = 15.0f;
        reservedInt3 = 1;
    }
};

struct ZVVideoEncoderConfiguration
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    int32_t reservedInt5;
    int32_t reservedInt6;
    int32_t reservedInt7;

    ZVVideoEncoderConfiguration() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVVideoEncoderConfiguration)

    void clear() noexcept
    {
        reservedInt1 = reservedInt2 = reservedInt3 = reservedInt4 = 0;
        reservedInt5 = reservedInt6 = reservedInt7 = 0;
    }
};

struct ZVAudioNoiseSuppressionConfiguration
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;

    ZVAudioNoiseSuppressionConfiguration() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVAudioNoiseSuppressionConfiguration)

    void clear() noexcept
    {
        reservedInt1 = 2;
        reservedInt2 = 0;
        reservedInt3 = 0;
        reservedInt4 = 1;
    }
};

struct ZVLocalRecordParams
{
    int32_t reservedInt1;
    char reservedText1[1024];
    char reservedText2[512];
    bool reservedFlag1;

    ZVLocalRecordParams() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVLocalRecordParams)

    void clear() noexcept
    {
        reservedInt1 = 3;
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedFlag1 = false;
    }
};

struct ZVLocalRecordImage
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    int32_t reservedInt5;

    ZVLocalRecordImage() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVLocalRecordImage)

    void clear() noexcept
    {
        reservedInt1 = 13;
        reservedInt2 = reservedInt3 = reservedInt4 = reservedInt5 = 0;
    }
};

} // namespace zv::engine
