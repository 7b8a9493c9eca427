#pragma once

// Conference engine records for calls and conferences.
//
// Every record is a binary contract with the engine library: fields stay in this order with these
// widths; reserved fields are carried unchanged. Records with a constructor start from all-zero bytes
// (deterministic gaps, so byte copies compare equal) and then take their defaults.

#include <cstdint>

#include "zvsdk/zvenums.h"
#include "zvsdk/zvrecordcopy.h"
#include "zvsdk/zvtext.h"

namespace zv::engine {

struct ZVError
{
    int32_t type;
    char action[256];
    int32_t code;
    char msg[256];
    // Up to five detail texts; the list ends at the first empty one.
    char args[5][256];

    ZVError() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVError)

    void clear() noexcept
    {
        type = 5;
        action[0] = '\0';
        code = 0;
        msg[0] = '\0';
        for (auto &arg : args)
            arg[0] = '\0';
    }
};

struct ZVWarn
{
    int32_t code;
    char msg[256];

    ZVWarn() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVWarn)

    // Leaves code as it is: only the engine assigns it.
    void clear() noexcept { msg[0] = '\0'; }
};

struct ZVSiteNameStyle
{
    char displayMode[128];
    char displayPosition[128];
    int32_t fontSize;
    int32_t transparency;
    char foregroundColor[128];
    char backgroundColor[128];

    ZVSiteNameStyle() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVSiteNameStyle)

    void clear() noexcept
    {
        displayMode[0] = '\0';
        displayPosition[0] = '\0';
        fontSize = 0;
        transparency = 0;
        foregroundColor[0] = '\0';
        backgroundColor[0] = '\0';
    }
};

struct ZVCallInfo
{
    bool isAudioOnly;
    bool contentEnabled;
    bool isBigConference;
    bool isRemoteMuted;
    bool reservedFlag1;
    char peer[512];
    char conference_number[512];
    char password[512];
    ZVError err;
    int32_t svcCallType;
    int32_t svcCallAction;
    bool isOnHold;
    int32_t reservedInt1;
    int32_t conferenceKind; // 7: webinar
    ZV_CONFERENCE_ROLE conferenceRole;
    bool reservedFlag2;
    ZVSiteNameStyle siteNameStyle;
    char confId[512];

    ZVCallInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        err.clear();
        siteNameStyle.clear();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVCallInfo)

    // Keeps reservedFlag1, svcCallAction and siteNameStyle.
    void clear() noexcept
    {
        isAudioOnly = false;
        contentEnabled = true;
        isBigConference = false;
        isRemoteMuted = false;
        peer[0] = '\0';
        conference_number[0] = '\0';
        password[0] = '\0';
        err.clear();
        svcCallType = 0;
        isOnHold = false;
        reservedInt1 = 0;
        conferenceKind = 0;
        conferenceRole = static_cast<ZV_CONFERENCE_ROLE>(0);
        reservedFlag2 = false;
        confId[0] = '\0';
    }
};

// Without constructor: left unset when declared, always received filled.
struct ZVTransferInfo
{
    int32_t states;
    int32_t type;
    char conference_number[512];
};

struct ZVHosterInfo
{
    bool isHoster;
    char confId[512];

    ZVHosterInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVHosterInfo)

    // Leaves isHoster as it is: only the engine assigns it.
    void clear() noexcept { confId[0] = '\0'; }
};

// Without constructor.
struct ZVRecordingInfo
{
    int32_t state;
    bool live;
};

struct ZVConferenceInfo
{
    char confName[512];
    char joinLink[256];
    char numericId[256];
    char reservedText1[256];
    char reservedText2[512];
    char reservedText3[256];
    char softEndpointJoinUrl[256];
    char reservedText4[256];
    char reservedText5[2048];
    char sipEndpointJoinUrls[2048];
    char webJoinUrls[2048];
    char reservedText6[256];
    char reservedText7[256];
    char reservedText8[256];
    char reservedText9[256];
    char reservedText10[256];
    bool reservedFlag1;
    int32_t reservedInt1;
    int32_t reservedInt2;
    char reservedText11[256];
    char reservedText12[512];
    char reservedText13[256];
    // A text, not a flag: "true" unless the meeting forbids sharing its information.
    char allowToShareConfInfo[256];
    int64_t reservedLong1;
    int64_t reservedLong2;
    char reservedText14[256];
    char reservedText15[256];

    ZVConferenceInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVConferenceInfo)

    void clear() noexcept
    {
        confName[0] = '\0';
        joinLink[0] = '\0';
        numericId[0] = '\0';
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedText3[0] = '\0';
        softEndpointJoinUrl[0] = '\0';
        reservedText4[0] = '\0';
        reservedText5[0] = '\0';
        sipEndpointJoinUrls[0] = '\0';
        webJoinUrls[0] = '\0';
        reservedText6[0] = '\0';
        reservedText7[0] = '\0';
        reservedText8[0] = '\0';
        reservedText9[0] = '\0';
        reservedText10[0] = '\0';
        reservedFlag1 = true;
        reservedInt1 = 0;
        reservedInt2 = 0;
        reservedText11[0] = '\0';
        reservedText12[0] = '\0';
        reservedText13[0] = '\0';
        copyText(allowToShareConfInfo, "true");
        reservedLong1 = 0;
        reservedLong2 = 0;
        reservedText14[0] = '\0';
        reservedText15[0] = '\0';
    }
};

struct ZVConferenceNotification
{
    int64_t reservedLong1;
    char reservedText1[512];
    char reservedText2[256];
    char reservedText3[256];
    char reservedText4[512];
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    int32_t reservedInt4;
    int32_t reservedInt5;
    int32_t reservedInt6;
    int32_t reservedInt7;
    int32_t reservedInt8;

    ZVConferenceNotification() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVConferenceNotification)

    void clear() noexcept
    {
        reservedLong1 = 0;
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedText3[0] = '\0';
        reservedText4[0] = '\0';
        reservedInt1 = reservedInt2 = reservedInt3 = reservedInt4 = 0;
        reservedInt5 = reservedInt6 = reservedInt7 = reservedInt8 = 0;
    }
};

// A call-log entry. Unlike the other records its copy constructor copies each text bounded (the rest
// of each array zero-filled) while its copy assignment copies the whole block; it has no clear() and
// no move operations (moves copy).
struct ZVCallLog
{
    char reservedText1[512];
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    char reservedText2[512];
    char reservedText3[512];
    int64_t reservedLong1;
    int64_t reservedLong2;
    bool reservedFlag1;

    ZVCallLog() noexcept { ZV_RECORD_ZERO_FILL(); }

    ZVCallLog(const ZVCallLog &other) noexcept
    {
        ZV_RECORD_ZERO_FILL();
        copyText(reservedText1, other.reservedText1, textLength(other.reservedText1));
        reservedInt1 = other.reservedInt1;
        reservedInt2 = other.reservedInt2;
        reservedInt3 = other.reservedInt3;
        copyText(reservedText2, other.reservedText2, textLength(other.reservedText2));
        copyText(reservedText3, other.reservedText3, textLength(other.reservedText3));
        reservedLong1 = other.reservedLong1;
        reservedLong2 = other.reservedLong2;
        reservedFlag1 = other.reservedFlag1;
    }

    ZVCallLog &operator=(const ZVCallLog &other) noexcept
    {
        if (this != &other)
            std::memcpy(static_cast<void *>(this), static_cast<const void *>(&other), sizeof(ZVCallLog));
        return *this;
    }
};

struct ZVLiveMeetingInfo
{
    char reservedText1[512];
    char reservedText2[512];
    int64_t reservedLong1;
    int64_t reservedLong2;
    int64_t reservedLong3;
    char reservedText3[512];
    char reservedText4[2048];
    char reservedText5[2048];

    ZVLiveMeetingInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVLiveMeetingInfo)

    void clear() noexcept
    {
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedLong1 = reservedLong2 = reservedLong3 = 0;
        reservedText3[0] = '\0';
        reservedText4[0] = '\0';
        reservedText5[0] = '\0';
    }
};

// Without constructor. The meeting's chat group, read by the in-meeting messaging session.
struct ZVChatGroupInfo
{
    char chat_addr[256];
    char chat_grp_id[256];
    char chat_path[256];
    char reservedText1[512];
    char reservedText2[256];
    char reservedText3[512];
};

struct ZVCommonInfo
{
    char info[2048];

    ZVCommonInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVCommonInfo)

    void clear() noexcept { info[0] = '\0'; }
};

struct ZVWhiteListConfig
{
    bool whiteList;

    ZVWhiteListConfig() noexcept { clear(); }
    ZV_RECORD_BYTE_COPY(ZVWhiteListConfig)

    void clear() noexcept { whiteList = false; }
};

} // namespace zv::engine
