/*
 * Fixed-size structs that carry account data of the conference engine: the signed-in user with
 * feature switches, a server address, registration state, password rules and short contact texts.
 * Texts are char arrays inside the structs and no field is a pointer, so a record can be copied as
 * one block and owns nothing. Constructors zero the whole block first and then call clear() for
 * the defaults; the reverse order would wipe those defaults. clear() also serves to reuse a record
 * later, but in ZVUserInfo and ZVRegisterInfo it passes over some fields. Two structs have no
 * constructor and start unset.
 */
#pragma once

// Conference engine records for account and login.

#include <cstdint>

#include "zvsdk/zvrecordcopy.h"
#include "zvsdk/zvtext.h"

namespace zv::engine {

// Switches that tell what the signed-in user's server and account allow. It is held by value
// inside ZVUserInfo, which relies on clear() here to restore the defaults.
struct ZVFeatureSupport
{
    bool contactWebPage;
    bool p2pCall;
    bool chatInConference;
    bool switchingToAudioConference;
    bool sitenameIsChangeable;
    bool cellphoneAuthCodeLogin;
    bool vds;
    bool passwordChangeEnabled;
    bool enabledGrouping;
    bool inviteInConference;
    bool screenShareEnabled;
    bool confManagementWeb;
    bool cameraEnabled;
    bool visitSelfServicePortal;
    bool reservedFlag1;
    int32_t morvathGeneration; // 2: the server's new generation
    bool reservedFlag2;
    char reservedTextList1[5][256];
    bool reservedFlag3;
    char reservedText1[128];
    bool reservedFlag4;
    bool reservedFlag5;
    bool reservedFlag6;
    bool reservedFlag7;
    bool reservedFlag8;
    bool reservedFlag9;
    bool reservedFlag10;
    bool reservedFlag11;
    bool reservedFlag12;
    bool reservedFlag13;
    bool reservedFlag14;
    char reservedText2[128];

    ZVFeatureSupport() noexcept
    {
        // Zeroing alone is not a valid default state: several switches, such as
        // sitenameIsChangeable and cameraEnabled, start as true and would read as off. clear()
        // must therefore follow.
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVFeatureSupport)

    void clear() noexcept
    {
        contactWebPage = false;
        p2pCall = false;
        chatInConference = false;
        switchingToAudioConference = false;
        sitenameIsChangeable = true;
        cellphoneAuthCodeLogin = false;
        vds = false;
        passwordChangeEnabled = true;
        enabledGrouping = false;
        inviteInConference = false;
        screenShareEnabled = true;
        confManagementWeb = true;
        cameraEnabled = true;
        visitSelfServicePortal = true;
        reservedFlag1 = false;
        // Starts at 1, so a record that was never filled does not claim the new generation that 2
        // stands for.
        morvathGeneration = 1;
        reservedFlag2 = false;
        // Each of the five texts needs its own terminator; a single write at the start of the
        // block would empty only the first.
        for (auto &t : reservedTextList1)
            t[0] = '\0';
        reservedFlag3 = false;
        reservedText1[0] = '\0';
        reservedFlag4 = false;
        reservedFlag5 = reservedFlag6 = reservedFlag7 = reservedFlag8 = true;
        reservedFlag9 = reservedFlag10 = reservedFlag11 = reservedFlag12 = true;
        reservedFlag13 = false;
        reservedFlag14 = false;
        reservedText2[0] = '\0';
    }
};

// The signed-in user as the engine reports it.
struct ZVUserInfo
{
    uint64_t userId;
    char username[256];
    char displayName[256];
    char org[256];
    int64_t reservedLong1;
    char orgPortAllocMode[256];
    uint64_t orgPortCount;
    char email[256];
    char cellphone[256];
    char telephone[256];
    char title[256];
    char sipAccounts[256];
    uint64_t deviceId;
    char dept[256];
    bool everChangedPasswd;
    bool passwordChangeRequired;
    char customizedH5UrlPrefix[256];
    char token[256]; // a secret: never logged
    char velkinVersion[256];
    char specifiedUpgradingServerAddress[256];
    uint64_t serverTime;
    char callNumber[256];
    char appServerType[256];
    char urlSuffixForMobile[256];
    char urlSuffixForPC[256];
    // Embedded by value, so a field added to ZVFeatureSupport changes its size and can shift vmr
    // and all that follows it here.
    ZVFeatureSupport featureSupport;
    char vmr[256];
    char sipUserName[256];
    bool passwordStrengthCheckEnabled;
    int32_t daysBeforePasswordExpiration;
    int64_t reservedLong2;
    int64_t reservedLong3;
    int32_t reservedInt1;
    int32_t reservedInt2;
    int32_t reservedInt3;
    char role[256];
    char reservedText2[256];
    char deployId[256];
    int32_t reservedInt4;
    int32_t reservedInt5;
    int32_t reservedInt6;
    char reservedText4[2048];

    ZVUserInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        // The member's own constructor has already run, but the zero fill above wiped what it set,
        // for example sitenameIsChangeable went from true back to false. Since clear() below
        // leaves featureSupport alone, its defaults have to be restored by this separate call.
        featureSupport.clear();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVUserInfo)

    // Keeps userId, orgPortCount, deviceId, everChangedPasswd, passwordChangeRequired, serverTime,
    // featureSupport and passwordStrengthCheckEnabled.
    void clear() noexcept
    {
        // Only the first byte of a text is reset, so "anna" becomes an empty text with "nna" still
        // behind it. Read texts up to the terminator, and do not expect a cleared record to equal
        // a new one byte for byte. For a full reset, including userId and featureSupport, assign a
        // freshly constructed ZVUserInfo.
        username[0] = '\0';
        displayName[0] = '\0';
        org[0] = '\0';
        reservedLong1 = 0;
        orgPortAllocMode[0] = '\0';
        email[0] = '\0';
        cellphone[0] = '\0';
        telephone[0] = '\0';
        title[0] = '\0';
        sipAccounts[0] = '\0';
        dept[0] = '\0';
        customizedH5UrlPrefix[0] = '\0';
        // The whole token goes, not only its first byte: a cleared record must not keep a secret.
        std::memset(token, 0, sizeof(token));
        velkinVersion[0] = '\0';
        specifiedUpgradingServerAddress[0] = '\0';
        callNumber[0] = '\0';
        appServerType[0] = '\0';
        urlSuffixForMobile[0] = '\0';
        urlSuffixForPC[0] = '\0';
        vmr[0] = '\0';
        sipUserName[0] = '\0';
        // Starts at -1 rather than 0, so an unset value cannot be mistaken for zero days left.
        daysBeforePasswordExpiration = -1;
        reservedLong2 = 0;
        reservedLong3 = 0;
        reservedInt1 = 0;
        reservedInt2 = 0;
        reservedInt3 = -1;
        role[0] = '\0';
        reservedText2[0] = '\0';
        deployId[0] = '\0';
        reservedInt4 = 10240;
        reservedInt5 = 0;
        reservedInt6 = 0;
        reservedText4[0] = '\0';
    }
};

struct ZVServerInfo
{
    int32_t reservedInt1;
    char address[256];
    // A port number goes up to 65535, which fits here without turning negative. The default 0 is
    // not a port one can connect to, so it marks an address that has not been filled in.
    int32_t port;

    ZVServerInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVServerInfo)

    void clear() noexcept
    {
        reservedInt1 = 0;
        address[0] = '\0';
        port = 0;
    }
};

struct ZVRegisterInfo
{
    int32_t reservedInt1;
    int32_t reservedInt2;
    char reservedText1[256];
    char reservedText2[256];
    bool reservedFlag1;
    char reservedText3[256];
    char reservedText4[256];
    int32_t reservedInt3;
    // Gets its starting 0 from the constructor's zero fill alone. If it holds 3 when clear() is
    // called, it still holds 3 afterwards, so a caller that needs 0 must write it.
    int32_t reservedInt4;
    char reservedText5[256];

    ZVRegisterInfo() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVRegisterInfo)

    // Keeps reservedInt4.
    void clear() noexcept
    {
        reservedInt1 = 0;
        reservedInt2 = 0;
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
        reservedFlag1 = false;
        reservedText3[0] = '\0';
        reservedText4[0] = '\0';
        reservedInt3 = 0;
        reservedText5[0] = '\0';
    }
};

struct ZVPasswordPolicy
{
    // In a cleared policy both lengths are 0 and no kind of character is required. A maxLength of
    // 0 is thus the unset default and should not be taken for a received limit.
    int32_t minLength;
    int32_t maxLength;
    int32_t reservedInt1;
    char reservedText1[256];
    bool requireUppercase;
    bool requireLowercase;
    bool requireDigit;
    bool requireSpecialChar;

    ZVPasswordPolicy() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVPasswordPolicy)

    void clear() noexcept
    {
        minLength = 0;
        maxLength = 0;
        reservedInt1 = 0;
        reservedText1[0] = '\0';
        requireUppercase = requireLowercase = requireDigit = requireSpecialChar = false;
    }
};

// Without constructor.
struct ZVThirdPartyAccount
{
    // A plain local variable of this type holds indeterminate bytes, possibly without any
    // terminator. Declare it with empty braces to start from three empty texts.
    char reservedText1[256];
    char reservedText2[256];
    char reservedText3[256];
};

// Without constructor.
struct ZVContactInfo
{
    // Indeterminate in a plain local variable, as are the texts below; empty braces at the
    // declaration zero them all.
    int64_t reservedLong1;
    char reservedText1[512];
    char reservedText2[256];
};

// Element type of two lists, IZVNetworkAddressCollection and IZVIntranetCollection, so a change to
// its layout affects both. Each text holds at most 63 bytes plus the terminator, enough for an
// IPv6 address in text form.
struct ZVIntranet
{
    char reservedText1[64];
    char reservedText2[64];

    ZVIntranet() noexcept
    {
        ZV_RECORD_ZERO_FILL();
        clear();
    }
    ZV_RECORD_BYTE_COPY(ZVIntranet)

    void clear() noexcept
    {
        reservedText1[0] = '\0';
        reservedText2[0] = '\0';
    }
};

} // namespace zv::engine
