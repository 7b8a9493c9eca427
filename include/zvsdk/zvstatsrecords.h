/*
 * Holds plain data records that carry measurements, diagnosis results and option sets, with their
 * texts in fixed arrays inside the record. Where a record has a constructor, it brings the record
 * to a known state, mostly by a zero fill. Where clear() exists, the constructor ends with it to
 * set the defaults, and callers can run it again to reuse the record. Larger records nest smaller
 * ones by value: ZVStats holds an array of ZVStreamStats, and ZVDiag a tree of diagnosis records.
 */
#pragma once

// Conference engine records for statistics, diagnostics and meeting options.

#include <cstdint>

#include "zvsdk/zvenums.h"
#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvrecordcopy.h"
#include "zvsdk/zvtext.h"

namespace zv::engine {

// One media stream's measurements.
struct ZVStreamStats
{
    ZV_STREAM_TYPE type;
    // A cleared record has 0 here, which reads as sent, so this field cannot tell an unfilled row
    // from a sent stream.
    int32_t dir; // 1: received, else sent
    char codec[512];
    float lineRate;
    float actualLineRate;
    int32_t reservedInt1;
    int32_t reservedInt2;
    float frameRate;
    ZVVideoSize resolution;
    int64_t packetsLost;
    float lossRate; // percent
    bool encrypted;
    int32_t reservedInt3;
    char reservedText1[512];
    char reservedText2[512];
    int64_t reservedLong1;
    float delay;
    float jitter;
    float bandwidth;

    ZVStreamStats() noexcept
    {
        // Must come before clear(), which writes only the first byte of each text and does not
        // touch padding.
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVStreamStats)

    void clear() noexcept
    {
        type = ZV_STREAM_UNKNOWN;
        dir = 0;
        // Only the terminator is written: bytes of an earlier name stay behind it, so read up to
        // the terminator and not the whole array.
        codec[0] = '\0';
        lineRate = 0.0f;
        actualLineRate = 0.0f;
        reservedInt1 = 0;
        reservedInt2 = 0;
        frameRate = 0.0f;
        resolution.clear();
        packetsLost = 0;
        lossRate = 0.0f;
        encrypted = false;
        reservedInt3 = 0;
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedLong1 = 0;
        delay = 0.0f;
        jitter = 0.0f;
        bandwidth = 0.0f;
    }
};

// The three 512-byte texts of each entry alone make 32 * 1536 = 49152 bytes per ZVStats, which
// matters for local variables and copies.
constexpr int ZV_MAX_STATS_STREAMS = 32;

// No clear(). streams_size starts at 0 here, so a record the engine did not fill shows no rows.
struct ZVStats
{
    // Ranges from 0 to ZV_MAX_STATS_STREAMS; with 3, the rows to read are streams[0] to
    // streams[2].
    int32_t streams_size; // valid entries of streams
    ZVStreamStats streams[ZV_MAX_STATS_STREAMS];

    ZVStats() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        // The zero fill has just overwritten what the elements' own constructors set up, so each
        // one is cleared again to get back any default that is not zero.
        for (auto &s : streams)
            s.clear();
    }
    ZV_RECORD_BYTE_COPY(ZVStats)
};

// Diagnosis records: no clear(); everything starts empty and zero.
struct ZVDiagItem
{
    char reservedText1[128];
    int32_t reservedInt1;
    char reservedText2[512];

    // No field here has a default other than zero, so the fill is enough, and enclosing records
    // can fill over their already constructed items without losing anything.
    ZVDiagItem() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVDiagItem)
};

struct ZVDiagRole
{
    char reservedText1[512];
    char reservedText2[512];
    ZVDiagItem reservedItem1;

    ZVDiagRole() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVDiagRole)
};

struct ZVDiagMedia
{
    char reservedText1[512];
    char reservedText2[512];
    ZVDiagItem reservedItem1;
    ZVDiagItem reservedItem2;
    ZVDiagItem reservedItem3;

    ZVDiagMedia() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVDiagMedia)
};

struct ZVDiagStream
{
    ZVDiagMedia reservedMedia1;
    ZVDiagMedia reservedMedia2;
    ZVDiagItem reservedItem1;

    ZVDiagStream() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVDiagStream)
};

// Nesting adds up: an item takes 128 + 4 + 512 = 644 bytes, a media record 1024 + 3 * 644 = 2956,
// a stream 2 * 2956 + 644 = 6556, and a call holds three streams.
struct ZVDiagCall
{
    ZVDiagItem reservedItem1;
    char reservedText1[256];
    char reservedText2[256];
    char reservedText3[256];
    char reservedText4[256];
    char reservedText5[256];
    ZVDiagRole reservedRole1;
    ZVDiagRole reservedRole2;
    ZVDiagStream reservedStream1;
    ZVDiagStream reservedStream2;
    ZVDiagStream reservedStream3;

    ZVDiagCall() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVDiagCall)
};

struct ZVDiag
{
    ZVDiagItem reservedItem1;
    ZVDiagItem reservedItem2;
    ZVDiagItem reservedItem3;
    ZVDiagItem reservedItem4;
    ZVDiagItem reservedItem5;
    ZVDiagCall reservedCall1;
    int32_t advice;
    char adviceParam[256];

    ZVDiag() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVDiag)
};

// Argument of the feedback upload; each text is filled bounded with copyText().
struct ZVFeedbackInfo
{
    // Six separate texts, each with room for 1023 bytes and its terminator.
    char path[6][1024]; // the package path in the first element
    char contacts[512];
    char content[2048];
    char address[512];
    char version[128];

    ZVFeedbackInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVFeedbackInfo)

    void clear() noexcept
    {
        for (auto &p : path)
            p[0] = '\0';
        contacts[0] = '\0';
        content[0] = '\0';
        address[0] = '\0';
        version[0] = '\0';
    }
};

struct NetworkTestParam
{
    char reservedText1[128];
    int32_t reservedInt1;
    int32_t reservedInt2;

    NetworkTestParam() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(NetworkTestParam)

    void clear() noexcept
    {
        reservedText1[0] = '\0';
        // These two defaults are not zero, so clear() has to follow the zero fill in the
        // constructor; the other order would leave both at 0.
        reservedInt1 = 50001;
        reservedInt2 = 4096;
    }
};

struct ZVConfChatOptions
{
    int32_t range;
    int32_t subRange;

    // Needs no zero fill: two int32_t fields leave no padding between them, and clear() assigns
    // both.
    ZVConfChatOptions() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVConfChatOptions)

    void clear() noexcept
    {
        // Starts at 1, so a block of zero bytes is not the same as a cleared record.
        range = 1;
        subRange = 0;
    }
};

struct ZVWatermarkOptions
{
    bool enable;
    int32_t reservedInt1;

    ZVWatermarkOptions() noexcept
    {
        // Also reaches the padding that usually lies between the bool and the int32_t, which
        // clear() leaves alone.
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVWatermarkOptions)

    void clear() noexcept
    {
        enable = false;
        reservedInt1 = 0;
    }
};

struct ZVInteractiveAnnotationOptions
{
    bool reservedFlag1;

    ZVInteractiveAnnotationOptions() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVInteractiveAnnotationOptions)

    void clear() noexcept { reservedFlag1 = false; }
};

// Constructor only, no clear().
struct ZVSubtitle
{
    bool enable;
    bool reservedFlag1;
    char reservedText1[1024];
    char reservedText2[1024];

    ZVSubtitle() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVSubtitle)
};

struct ZVVoteInfo
{
    char voteId[512];

    ZVVoteInfo() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVVoteInfo)
};

struct ZVAttendanceCheckOptions
{
    char attendanceCheckTitle[1024];
    char attendanceCheckId[512];

    ZVAttendanceCheckOptions() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVAttendanceCheckOptions)
};

// Without constructor: a text the meeting asks every participant to show over the video.
struct ZVMessageOverlay
{
    // A local declared without an initializer has indeterminate fields; declare it with {} to
    // start with everything zero and the text empty.
    bool enable;
    char content[1024];
    int32_t displayRepetitions;
    int32_t displaySpeed;
    int32_t verticalBorder;
    int32_t transparency;
    int32_t fontSize;
    char reservedText1[256];
    char reservedText2[256];
};

} // namespace zv::engine
