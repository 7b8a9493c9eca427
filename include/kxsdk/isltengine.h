#pragma once

// The whiteboard engine's interfaces: one engine per conversation, created from a messaging engine with
// createSLTEngine (kxsdkfactory.h).
//
// ISLTEngine is called by position: positions 0 to 30 are pure (the ones the client never calls keep a
// reserved_NNN placeholder), 31 to 41 have bodies here that an engine may override. ISLTEventCallBack adds
// positions 21 to 24 to the messaging callbacks and re-declares 0, 5 and 6 without adding slots. No
// virtual destructors.
//
// Whiteboard objects. getWhiteBoardDataList returns an engine-owned vector of pointers to packed,
// little-endian records, valid until releaseWhiteBoardDataList is called with that vector:
//   offset 0  int32  kind (8 free line, 2 ellipse, 4 rectangle)
//          4  int32  red, green, blue, alpha, 0-255 each (offsets 4, 8, 12, 16)
//         20  uint32 line width in pixels
//         24  uint32 number of points n
//         28  n x (int16 x, int16 y) in canvas pixels; a shape uses its first two points as opposite corners
// readWhiteBoardObject() below decodes one record.
//
// The board is shared by every participant of the conversation: another participant's objects appear in
// the list, clearCanvas empties it for everybody, undo(-1) removes the last object this engine drew.
// onAllMessagesReceived reports that the board's history has been loaded (after creation), and
// onMessageSendSucceed follows each finished local object.

#include "kxsdk/ikxengine.h"
#include "kxsdk/ikxeventcallback.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sl {

enum SLT_CONNECTION_STATUS : int32_t {
    SLT_DISCONNECTED = 0,
    SLT_CONNECTING = 1,
    SLT_CONNECTED = 2,
};

enum _SLT_SHAPE_TYPE : int32_t {
    SLT_SHAPE_NONE = 0,
    SLT_SHAPE_ELLIPSE = 2,
    SLT_SHAPE_RECTANGLE = 4,
    SLT_SHAPE_FREE_LINE = 8,
};

constexpr size_t kWhiteBoardObjectHeaderSize = 28;

// One whiteboard object, decoded.
struct SLTObject
{
    int32_t kind = 0;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t alpha = 255;
    uint32_t width = 0;
    std::vector<std::pair<int16_t, int16_t>> points;
};

// Decodes a packed record as the data list hands it out. Host byte order is little-endian on every
// platform the client runs on.
inline SLTObject readWhiteBoardObject(const unsigned char *data)
{
    SLTObject o;
    if (!data)
        return o;
    int32_t head[6];
    std::memcpy(head, data, sizeof(head));
    o.kind = head[0];
    o.red = head[1];
    o.green = head[2];
    o.blue = head[3];
    o.alpha = head[4];
    std::memcpy(&o.width, data + 20, 4);
    uint32_t n = 0;
    std::memcpy(&n, data + 24, 4);
    o.points.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        int16_t xy[2];
        std::memcpy(xy, data + kWhiteBoardObjectHeaderSize + 4 * i, 4);
        o.points.emplace_back(xy[0], xy[1]);
    }
    return o;
}

using SLTWhiteBoardDataList = std::vector<unsigned char *>;

// A render back-end an engine may draw through; the client registers none.
class IWBRenderBackend
{
protected:
    ~IWBRenderBackend() = default;
};

class ISLTEventCallBack : public kx::engine::IKXWBEventHandler
{
public:
    ISLTEventCallBack() = default;
    ISLTEventCallBack(const ISLTEventCallBack &) = default;
    ISLTEventCallBack(ISLTEventCallBack &&) = default;
    ISLTEventCallBack &operator=(const ISLTEventCallBack &) = default;
    ISLTEventCallBack &operator=(ISLTEventCallBack &&) = default;

    /*  0 */ void onKXError(kx::engine::KXError & /*err*/) override { }
    /*  5 */ void onAllMessagesReceived(kx::engine::KXMessagesReceived & /*messagesReceived*/) override { }
    /*  6 */ void onMessageSendSucceed(kx::engine::KXMessageSendBlock & /*messageBlock*/) override { }
    /* 21 */ virtual void onConnectionStatus(SLT_CONNECTION_STATUS /*state*/) { }
    /* 22 */ virtual void onLaserPosition(const std::string & /*user*/, float /*x*/, float /*y*/) { }
    /* 23 */ virtual void onLaserStop(const std::string & /*user*/) { }
    /* 24 */ virtual void onUniversalCanvasSize(int /*width*/, int /*height*/) { }

protected:
    ~ISLTEventCallBack() = default;
};

class ISLTEngine
{
public:
    ISLTEngine() = default;
    ISLTEngine(const ISLTEngine &) = default;
    ISLTEngine &operator=(const ISLTEngine &) = default;

    /*  0 */ virtual int reserved_000() = 0;
    /*  1 */ virtual int reserved_001() = 0;
    /*  2 */ virtual void registerEventCallBack(ISLTEventCallBack *callback) = 0;
    /*  3 */ virtual void unregisterEventCallBack(ISLTEventCallBack *callback) = 0;
    /*  4 */ virtual void setMouseBegin(int x, int y) = 0;
    /*  5 */ virtual void setMouseMove(int x, int y) = 0;
    /*  6 */ virtual void setMouseEnd(int x, int y) = 0;
    /*  7 */ virtual int setShapeType(int type) = 0;
    /*  8 */ virtual void setPenColor(float red, float green, float blue, float alpha) = 0;
    /*  9 */ virtual int reserved_009() = 0;
    /* 10 */ virtual void setLineWidth(int width) = 0;
    /* 11 */ virtual int clearCanvas() = 0;
    /* 12 */ virtual void resizeCanvas(int width, int height) = 0;
    /* 13 */ virtual int reserved_013() = 0;
    /* 14 */ virtual SLTWhiteBoardDataList *getWhiteBoardDataList() = 0;
    /* 15 */ virtual void releaseWhiteBoardDataList(SLTWhiteBoardDataList *list) = 0;
    /* 16 */ virtual int reserved_016() = 0;
    /* 17 */ virtual int reserved_017() = 0;
    // local_seq: the number of a local object, -1 for the last one. Undo types 0 to 3.
    /* 18 */ virtual bool undo(int local_seq) = 0;
    /* 19 */ virtual void setUndoType(int type) = 0;
    /* 20 */ virtual int reserved_020() = 0;
    /* 21 */ virtual int reserved_021() = 0;
    /* 22 */ virtual int reserved_022() = 0;
    /* 23 */ virtual int reserved_023() = 0;
    /* 24 */ virtual int reserved_024() = 0;
    /* 25 */ virtual int reserved_025() = 0;
    /* 26 */ virtual int reserved_026() = 0;
    /* 27 */ virtual int reserved_027() = 0;
    /* 28 */ virtual int reserved_028() = 0;
    /* 29 */ virtual int reserved_029() = 0;
    /* 30 */ virtual int reserved_030() = 0;
    /* 31 */ virtual void registerRenderBackend(IWBRenderBackend * /*backend*/) { }
    /* 32 */ virtual void unregisterRenderBackend(IWBRenderBackend * /*backend*/) { }
    /* 33 */ virtual std::vector<SLTObject> getObjects() { return {}; }
    /* 34 */ virtual _SLT_SHAPE_TYPE getShapeType() const { return SLT_SHAPE_NONE; }
    /* 35 */ virtual void getPenColor(float &r, float &g, float &b, float &a) const
    {
        r = 0.0f;
        g = 0.0f;
        b = 0.0f;
        a = 1.0f;
    }
    /* 36 */ virtual int getLineWidth() const { return 2; }
    /* 37 */ virtual void setCursorBitmap(int /*type*/, const unsigned char * /*data*/, int /*width*/, int /*height*/,
                                          int /*hotX*/, int /*hotY*/)
    {
    }
    /* 38 */ virtual void setActiveCursor(int /*type*/) { }
    /* 39 */ virtual void sendLaserMsg(float /*x*/, float /*y*/, const char * /*user*/) { }
    /* 40 */ virtual void getUniversalCanvasSize(int & /*width*/, int & /*height*/) { }
    /* 41 */ virtual void notifyUniversalCanvasSize(int /*width*/, int /*height*/) { }

protected:
    ~ISLTEngine() = default;
};

} // namespace sl
