/*
 * Plain fixed-size records that carry participant counts, sites, layouts, pages and cells to and
 * from the engine. Most are built by calling clear(), which sets the starting values and can also
 * be called to reuse a record. Records with alignment gaps are zero-filled as well, so that the
 * block copy from ZV_RECORD_BYTE_COPY does not carry undefined bytes. ZVLayoutIndication embeds an
 * array of ZVSite, ZVCellSiteInfoIndication an array of ZVCellSite, and ZVVideoCapacity a
 * ZVVideoSize, so a change to an inner record also moves the outer one. Field order, types and
 * array lengths are binary layout and must agree with the rows in zvrecordlayouttable.h.
 */
#pragma once

// Conference engine records for participants, layout and cells.

#include <cstdint>

#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvrecordcopy.h"
#include "zvsdk/zvtext.h"

namespace zv::engine {

// Six 4-byte numbers fill the 24 bytes without a gap, so clear() alone defines every byte and no
// zero fill is needed before it.
struct ZVParticipantInfo
{
    int32_t participantNumber;
    int32_t onholdNumber;
    int32_t panelistNumber;
    int32_t attendeeNumber;
    int32_t accumulatedAttendeeNumber;
    int32_t handsupNumber;

    ZVParticipantInfo() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVParticipantInfo)

    void clear() noexcept
    {
        participantNumber = onholdNumber = panelistNumber = 0;
        attendeeNumber = accumulatedAttendeeNumber = handsupNumber = 0;
    }
};

// One participant window. device_id identifies the participant across indications; window is the
// native handle that shows the site's video when the engine draws video itself.
struct ZVSite
{
    // A bare handle: copying the record copies only the pointer value, and clear() drops it
    // without closing anything. It is also why the record has two sizes, 1064 bytes with 4-byte
    // pointers and 1072 with 8-byte ones.
    void *window;
    bool is_local;
    // Starts right behind the one-byte flag, at the odd offset 9 with 8-byte pointers (5 with
    // 4-byte ones). The array has room for 511 bytes of text and the terminator.
    char name[512];
    char reservedText1[512];
    // Needs 8-byte alignment. With 8-byte pointers the two texts end at 9 + 512 + 512 = 1033, so a
    // gap of 7 bytes follows and the id sits at 1040.
    uint64_t device_id;
    bool mic_muted;
    bool remote_muted;
    bool reservedFlag1;
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    int32_t reservedInt5;

    ZVSite() noexcept
    {
        // Must run before clear(): it gives 0 to the alignment gaps and to the fields that clear()
        // leaves alone. In the opposite order it would turn reservedInt5 from 3 back into 0.
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVSite)

    // Keeps reservedFlag1 and reservedInt1 to reservedInt4.
    void clear() noexcept
    {
        window = nullptr;
        is_local = false;
        // Only the first byte of each text is reset. The bytes behind it keep their old contents
        // and travel along in a block copy, so two cleared records need not be equal byte for
        // byte.
        name[0] = '\0';
        reservedText1[0] = '\0';
        device_id = 0;
        mic_muted = false;
        remote_muted = false;
        // The one starting value here that is not zero, so a zero-filled site is not the same as a
        // cleared one.
        reservedInt5 = 3;
    }
};

// Length of the site, window, device id, text and cell arrays in the records below. It is part of
// the binary layout: with 31 instead of 30, ZVLayoutIndication would grow from 32704 to 33776
// bytes with 8-byte pointers, and the offsets of fields behind such an array would move too.
constexpr int ZV_MAX_LAYOUT_SITES = 30;

// The sites are stored inside the record, so each copy moves the full 32464 or 32704 bytes, even
// when sites_size is small.
struct ZVLayoutIndication
{
    int32_t mode;
    int32_t setting_mode;
    int32_t type;
    bool mode_settable;
    // Three gap bytes after mode_settable (offset 12) bring this number to offset 16.
    int32_t warm_up_type;
    char speaker_name[512];
    int32_t speaker_index; // index into sites, -1: no speaker
    int32_t sites_size;    // meaningful entries of sites, at most 30
    // The fields before it end at 540. The 8-byte alignment that device_id gives to ZVSite moves
    // the array to 544, so with 8-byte pointers the record takes 544 + 30 * 1072 = 32704 bytes.
    ZVSite sites[ZV_MAX_LAYOUT_SITES];

    ZVLayoutIndication() noexcept
    {
        // The site constructors have already run at this point, and this wipes what they set,
        // including reservedInt5 = 3. The clear() that follows restores it through site.clear(),
        // so the two calls cannot trade places.
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVLayoutIndication)

    // Resets all 30 sites, whatever sites_size says.
    void clear() noexcept
    {
        mode = 0;
        setting_mode = 0;
        // Together with mode_settable = true and speaker_index = -1, this makes a cleared layout
        // differ from a zero-filled one.
        type = 101;
        mode_settable = true;
        warm_up_type = 0;
        speaker_name[0] = '\0';
        // 0 would point at the first site, so having no speaker needs a value outside the array.
        // Check for it before using the index on sites.
        speaker_index = -1;
        sites_size = 0;
        // Each site keeps its reservedFlag1 and reservedInt1 to reservedInt4 here. A reused record
        // therefore still holds those values from its last use, while a newly constructed one has
        // them at 0.
        for (auto &site : sites)
            site.clear();
    }
};

// Without constructor.
struct ZVLayoutSpeakerIndication
{
    // Declaring a variable of this type without an initializer leaves both fields undefined.
    // Initializing with {} gives an empty name but speaker_index 0, not the -1 that
    // ZVLayoutIndication starts with.
    char speaker_name[512];
    int32_t speaker_index;
};

struct ZVLayoutRequest
{
    int32_t mode;
    int32_t max_type;
    int32_t page;
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t windows_size;
    // The six 4-byte numbers in front end at 24, a multiple of both pointer sizes, so the array
    // starts there on either target. The record then takes 24 + 30 * 4 = 144 or 24 + 30 * 8 = 264
    // bytes.
    void *windows[ZV_MAX_LAYOUT_SITES];

    ZVLayoutRequest() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVLayoutRequest)

    void clear() noexcept
    {
        mode = 0;
        // Not 0 like the other numbers, so a request that was merely zero-filled differs from a
        // cleared one.
        max_type = -1;
        page = 0;
        reservedInt1 = 0;
        reservedInt2 = 0;
        windows_size = 0;
        // Goes through all 30 entries whatever windows_size was, so no handle from an earlier
        // request stays behind in a reused record. The windows themselves are not touched.
        for (auto &w : windows)
            w = nullptr;
    }
};

// Starts as page 1 of 1, with 0 in both neighbour fields. Zero-filling the record would give page
// 0 of 0 instead, so use clear() to reset it.
struct ZVPageInfo
{
    int32_t current_page;
    int32_t pages_number;
    int32_t prev_page_number;
    int32_t next_page_number;

    ZVPageInfo() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVPageInfo)

    void clear() noexcept
    {
        current_page = 1;
        pages_number = 1;
        prev_page_number = 0;
        next_page_number = 0;
    }
};

// To pin a participant's video the first device id is that site's device_id; all zero unpins.
struct ZVPageSetting
{
    int32_t type;
    bool reservedFlag1;
    bool reservedFlag2;
    // Begins at offset 8, after two gap bytes behind the flags, and ends at 8 + 30 * 8 = 248,
    // where the first text list starts.
    uint64_t deviceIds[ZV_MAX_LAYOUT_SITES];
    // Each text has a fixed slot of 512 bytes, terminator included, so entry i begins at 248 + i *
    // 512. The second list follows directly at 248 + 30 * 512 = 15608.
    char reservedTextList1[ZV_MAX_LAYOUT_SITES][512];
    char reservedTextList2[ZV_MAX_LAYOUT_SITES][512];

    // clear() is itself a fill of the whole record here, gap and text bytes included, so no
    // separate zero fill is needed. That makes it write all 30968 bytes on each call, and a
    // cleared record has the all-zero device ids that unpin.
    ZVPageSetting() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVPageSetting)

    void clear() noexcept { ZV_RECORD_ZERO_FILL(); }
};

// Two 4-byte and four 2-byte numbers make 16 bytes without a gap. The first two start at -1 and
// the rest at 0, so zero-filling is no substitute for clear().
struct ZVCellSite
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    int16_t reservedShort1;
    int16_t reservedShort2;
    int16_t reservedShort3;
    int16_t reservedShort4;

    ZVCellSite() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVCellSite)

    void clear() noexcept
    {
        reservedInt1 = -1;
        reservedInt2 = -1;
        reservedShort1 = reservedShort2 = reservedShort3 = reservedShort4 = 0;
    }
};

struct ZVCellSiteInfoIndication
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    // Starts at offset 8 and takes 30 * 16 bytes, which gives the record its 488 bytes on both
    // targets.
    ZVCellSite cells[ZV_MAX_LAYOUT_SITES];

    ZVCellSiteInfoIndication() noexcept
    {
        // The cells are handled here because the record's own clear() does not reach them. Code
        // that reuses a record and wants fresh cells has to clear them itself or assign a newly
        // constructed record.
        for (auto &cell : cells)
            cell.clear();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVCellSiteInfoIndication)

    // Resets only the two leading numbers.
    void clear() noexcept
    {
        reservedInt1 = -1;
        reservedInt2 = 0;
    }
};

// Has no clear(), unlike its neighbours. Assigning a newly constructed record sets the number back
// to 0.
struct ZVNumberOfStandingIndication
{
    int32_t reservedInt1;

    ZVNumberOfStandingIndication() noexcept
        : reservedInt1(0)
    {
    }
    ZV_RECORD_BYTE_COPY(ZVNumberOfStandingIndication)
};

struct ZVVideoCapacity
{
    int32_t max_streams;
    // An embedded record of two 4-byte numbers at offset 4, which puts the two numbers behind it
    // at 12 and 16 and the end at 20. clear() resets it through its own clear().
    ZVVideoSize max_vsize;
    int32_t reservedInt1;
    int32_t reservedInt2;

    ZVVideoCapacity() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVVideoCapacity)

    void clear() noexcept
    {
        max_streams = 0;
        max_vsize.clear();
        reservedInt1 = 0;
        reservedInt2 = 0;
    }
};

} // namespace zv::engine
