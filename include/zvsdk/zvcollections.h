#pragma once

// Lists the conference engine hands out. The engine owns each collection: the receiver reads it with
// count() and item(), calls release() once when done and never deletes it.

#include <cstdint>

#include "zvsdk/zvaccountrecords.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvmediarecords.h"

namespace zv::engine {

// The shape every list shares: count, item (fills the caller's record; 0 on success), release.
#define ZV_DECLARE_COLLECTION(Name, Element)                                                                           \
    class Name                                                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        virtual int32_t count() = 0;                                                                                   \
        virtual int32_t item(int32_t index, Element &element) = 0;                                                     \
        virtual void release() = 0;                                                                                    \
                                                                                                                       \
    protected:                                                                                                         \
        virtual ~Name() { }                                                                                            \
    };

ZV_DECLARE_COLLECTION(IZVCallLogCollection, ZVCallLog)
ZV_DECLARE_COLLECTION(IZVCameraInfoCollection, ZVDevice)
ZV_DECLARE_COLLECTION(IZVContentSourceInfoCollection, ZVContentSourceInfo)
ZV_DECLARE_COLLECTION(IZVDeviceCollection, ZVDevice)
// Each local address as an interface name (reservedText1) and its address text (reservedText2).
ZV_DECLARE_COLLECTION(IZVNetworkAddressCollection, ZVIntranet)
ZV_DECLARE_COLLECTION(IZVServerInfoCollection, ZVServerInfo)

#undef ZV_DECLARE_COLLECTION

// Intranet address list; the client calls none of its operations.
class IZVIntranetCollection
{
public:
    virtual int32_t count() = 0;
    virtual int32_t item(int32_t index, ZVIntranet &element) = 0;
    virtual int32_t add(const ZVIntranet &element) = 0;
    virtual int32_t remove(int32_t index) = 0;
    virtual void clear() = 0;
    virtual void release() = 0;

protected:
    virtual ~IZVIntranetCollection() { }
};

} // namespace zv::engine
