/*
 * Fixed-size structs for what is shared in a meeting: the state of the content stream, the screens
 * and windows on offer, captured pixels, and the texts of the invitation. Larger records hold
 * smaller ones by value, and their clear() calls the clear() of those members. Where a constructor
 * zeroes the block, this happens after the members were constructed and wipes their defaults, so
 * clear() has to run afterwards to bring them back. Some records carry a raw pointer or handle;
 * clear() sets such a pointer to null without freeing anything, and a byte copy shares it with the
 * source.
 */
#pragma once

// Conference engine records for content and meeting sharing.

#include <cstdint>

#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvrecordcopy.h"
#include "zvsdk/zvtext.h"

namespace zv::engine {

// State of the content stream: whether it is on, its direction and type, and who sends it.
struct ZVContentInfo
{
    bool enabled;
    int32_t dir;
    int32_t type;
    int32_t status;
    bool isBigConference;
    bool isRemoteMuted;
    bool reservedFlag1;
    char senderName[512];
    uint64_t senderDeviceId;
    char reservedText1[512];
    int32_t mode;
    int32_t supportedMode;

    ZVContentInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVContentInfo)

    void clear() noexcept
    {
        enabled = false;
        // dir and type start at 1 and 2, so overwriting the record with zeros is not the same as
        // calling clear().
        dir = 1;
        type = 2;
        status = 0;
        isBigConference = false;
        isRemoteMuted = false;
        reservedFlag1 = false;
        senderName[0] = '\0';
        senderDeviceId = 0;
        reservedText1[0] = '\0';
        mode = 0;
        supportedMode = 0;
    }
};

// A screen or window the user can share.
struct ZVContentSourceInfo
{
    int32_t type;
    char windowTitle[512];
    // Pointer-sized, so the offsets after it differ between 32-bit and 64-bit builds. The record
    // only carries the value; clear() drops it without closing anything.
    void *windowId;
    int32_t reservedInt1;
    bool keepRatio;
    bool reservedFlag1;
    int32_t captureX;
    int32_t captureY;
    ZVVideoSize captureSize;
    // Not touched by clear(): after it, valid may still be true beside a null windowId and an
    // empty title. Write it again whenever the record is refilled.
    bool valid;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    int32_t reservedInt5;
    int32_t reservedInt6;
    int32_t reservedInt7;

    ZVContentSourceInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVContentSourceInfo)

    // Keeps type, valid and reservedInt3, 4, 6 and 7.
    void clear() noexcept
    {
        windowTitle[0] = '\0';
        windowId = nullptr;
        reservedInt1 = 0;
        keepRatio = false;
        reservedFlag1 = false;
        captureX = 0;
        captureY = 0;
        captureSize.clear();
        reservedInt2 = 0;
        // A nonzero default that the zero fill cannot supply, so a record must go through clear()
        // to get it.
        reservedInt5 = 13;
    }
};

// No clear(); the constructor zeroes size only (the rest is zero as well here).
struct ZVContentSourceStatus
{
    ZVVideoSize size;
    int32_t x;
    int32_t y;
    bool isOverlaid;
    bool isMinimized;
    // Starts false, so a status that was never filled reads as a source that is gone.
    bool isAlive;

    ZVContentSourceStatus() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVContentSourceStatus)
};

// Engine-owned 32-bit pixels with alpha, rows packed; given back exactly once.
struct ZVBitmap
{
    int32_t width;
    int32_t height;
    // Holds width * height * 4 bytes: 320 by 180 pixels take 230400 bytes, with 1280 per row.
    // Copies of the record share this pointer, so only one of them may give the pixels back.
    uint8_t *data;

    ZVBitmap() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVBitmap)

    void clear() noexcept
    {
        width = 0;
        height = 0;
        // Only forgets the pointer. Give the pixels back before calling clear(), or the address is
        // lost.
        data = nullptr;
    }
};

// No clear(); the constructor zeroes the two numbers (the handle starts null here as well).
struct ZVThumbnail
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    // Copying the record duplicates the handle value, not what it refers to.
    void *reservedHandle1;

    ZVThumbnail() noexcept { ZV_RECORD_ZERO_FILL(); }
    ZV_RECORD_BYTE_COPY(ZVThumbnail)
};

struct ZVContentEncodeInfo
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    int32_t reservedInt5;
    int32_t reservedInt6;

    // Needs no zero fill: six fields of equal width leave no gaps, so clear() already writes every
    // byte.
    ZVContentEncodeInfo() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVContentEncodeInfo)

    void clear() noexcept
    {
        reservedInt1 = reservedInt2 = reservedInt3 = 0;
        reservedInt4 = reservedInt5 = reservedInt6 = 0;
    }
};

struct ZVContentCaptureCapabilities
{
    bool reservedFlag1;
    bool reservedFlag2;
    bool reservedFlag3;
    bool reservedFlag4;

    // Four adjacent bools leave no gaps either, so clear() alone sets the whole record.
    ZVContentCaptureCapabilities() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVContentCaptureCapabilities)

    void clear() noexcept { reservedFlag1 = reservedFlag2 = reservedFlag3 = reservedFlag4 = false; }
};

// Without constructor.
struct ZVWhiteBoardInfo
{
    // Indeterminate in a plain local variable, like the two server texts; use empty braces to
    // start from zero.
    int32_t type;
    char authServer[256];
    char server[256];
};

// One labelled item of the meeting invitation.
struct ZVConferenceSharingItem
{
    char reservedText1[256];
    char value[2048];
    bool reservedFlag1;
    int32_t reservedInt1;

    ZVConferenceSharingItem() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVConferenceSharingItem)

    void clear() noexcept
    {
        reservedText1[0] = '\0';
        value[0] = '\0';
        // True by default, so an item that was merely zeroed differs from a cleared one. Records
        // that contain items depend on this and clear each item after their zero fill.
        reservedFlag1 = true;
        reservedInt1 = 0;
    }
};

// Groups three invitation items under one text and number, and is itself a member of
// ZVConferenceSharingInfo.
struct ZVConferenceSharingHardEndpoint
{
    char reservedText1[256];
    int32_t reservedInt1;
    ZVConferenceSharingItem reservedItem1;
    ZVConferenceSharingItem reservedItem2;
    ZVConferenceSharingItem sipEndpointJoinUrl;

    ZVConferenceSharingHardEndpoint() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVConferenceSharingHardEndpoint)

    void clear() noexcept
    {
        reservedText1[0] = '\0';
        reservedInt1 = 0;
        reservedItem1.clear();
        reservedItem2.clear();
        sipEndpointJoinUrl.clear();
    }
};

// Like ZVConferenceSharingItem, but with a second long text, so the two types are not
// interchangeable.
struct ZVConferenceSharingLivingItem
{
    char reservedText1[256];
    char reservedText2[2048];
    char reservedText3[2048];
    bool reservedFlag1;
    int32_t reservedInt1;

    ZVConferenceSharingLivingItem() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVConferenceSharingLivingItem)

    void clear() noexcept
    {
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedText3[0] = '\0';
        reservedFlag1 = true;
        reservedInt1 = 0;
    }
};

// The meeting's shareable invitation: name, time, number and join links as labelled items.
struct ZVConferenceSharingInfo
{
    // Seven items here and three in hardEndpoint, each about 2.3 KB, bring the record to nearly 30
    // KB. Pass it by reference and think of the stack before declaring several locally.
    ZVConferenceSharingItem reservedItem1;
    ZVConferenceSharingItem confName;
    ZVConferenceSharingItem confTime;
    ZVConferenceSharingItem numericId;
    ZVConferenceSharingItem reservedItem2;
    ZVConferenceSharingItem appJoinUrl;
    ZVConferenceSharingHardEndpoint hardEndpoint;
    ZVConferenceSharingItem webJoinUrls;
    char reservedText1[512];
    char reservedText2[256];
    char reservedText3[256];
    char reservedText4[256];
    char reservedText5[256];
    bool reservedFlag1;
    int32_t reservedInt1;
    int32_t reservedInt2;
    char reservedText6[256];
    // A text rather than a flag: compare its content with "true". A test for a non-empty text
    // would also accept "false".
    char allowToShareConfInfo[256];
    ZVConferenceSharingLivingItem livingItem;

    ZVConferenceSharingInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVConferenceSharingInfo)

    void clear() noexcept
    {
        reservedItem1.clear();
        confName.clear();
        confTime.clear();
        numericId.clear();
        reservedItem2.clear();
        appJoinUrl.clear();
        // Reaches the three nested items as well. Their reservedFlag1 was set to true by their own
        // constructors, zeroed by the fill in this record's constructor, and becomes true again
        // only through this call.
        hardEndpoint.clear();
        webJoinUrls.clear();
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedText3[0] = '\0';
        reservedText4[0] = '\0';
        reservedText5[0] = '\0';
        reservedFlag1 = true;
        reservedInt1 = 0;
        reservedInt2 = 0;
        reservedText6[0] = '\0';
        copyText(allowToShareConfInfo, "true");
        livingItem.clear();
    }
};

} // namespace zv::engine
