/*
 * Turns mouse input into strokes on a conversation's shared whiteboard and reads that board back
 * scaled to the local canvas. A stroke runs from begin through moves to end; only the finished one
 * is converted, numbered and added to KXWorld, which holds the objects, so nothing drawn is kept
 * here. Events are queued on the owning messaging engine and look up the registered callback when
 * they run. One mutex guards the pen, canvas, stroke and owner, while the callback has its own
 * lock in a shared block that can outlive the engine. Without an owner, nothing can be drawn,
 * cleared, undone or reported.
 */
#include "engines/kxsdk/sltengine.h"

#include "engines/kxsdk/kxsdkengine.h"
#include "engines/sim/enginesetup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <sstream>

namespace zvsim {

namespace {

int16_t clamp16(double v)
{
    return int16_t(std::lround(std::max(-32768.0, std::min(32767.0, v))));
}

// Out-of-range components are clamped first, so 0.5 gives 127.5 and rounds to 128, while 1.7 gives
// 255.
int colorByte(float f)
{
    return int(std::lround(std::max(0.0f, std::min(1.0f, f)) * 255.0f));
}

} // namespace

SLTEngine::SLTEngine(KXSdkEngine *owner, const std::string &conversation)
    : m_owner(owner),
      m_conversation(conversation)
{
    if (owner) {
        m_ownerId = owner->selfId();
        owner->attach(this);
        scheduleScriptedStrokes();
    }
}

// For example, "4 255,0,0,255 3 10,20 200,100" gives a red rectangle of width 3 with two corners.
// The result is built in a local object, so *object is untouched whenever false is returned.
bool SLTEngine::parseScriptedStroke(const std::string &value, KXBoardObject *object)
{
    std::istringstream in(value);
    KXBoardObject o;
    char c1 = 0, c2 = 0, c3 = 0;
    int width = 0;
    if (!(in >> o.kind) || (o.kind != 8 && o.kind != 2 && o.kind != 4))
        return false;
    if (!(in >> o.red >> c1 >> o.green >> c2 >> o.blue >> c3 >> o.alpha) || c1 != ',' || c2 != ',' || c3 != ',')
        return false;
    for (int v : {o.red, o.green, o.blue, o.alpha})
        if (v < 0 || v > 255)
            return false;
    if (!(in >> width) || width <= 0)
        return false;
    o.width = unsigned(width);
    double x = 0, y = 0;
    char comma = 0;
    while (in >> x >> comma >> y) {
        if (comma != ',')
            return false;
        o.points.emplace_back(x, y);
    }
    // Text left unread after the loop fails the stroke. A free line may be a single point, but a
    // shape needs two corners.
    if (!in.eof() || o.points.empty() || (o.kind != 8 && o.points.size() < 2))
        return false;
    if (o.kind != 8)
        o.points.resize(2);
    *object = o;
    return true;
}

void SLTEngine::scheduleScriptedStrokes()
{
    // One replay per conversation and process, however many local engines open the board.
    static std::mutex replayedMutex;
    static std::set<std::string> replayed;
    {
        std::lock_guard<std::mutex> lock(replayedMutex);
        // The conversation is marked before the scenario is searched, so a board without a
        // matching meeting is not looked up again either.
        if (!replayed.insert(m_conversation).second)
            return;
    }
    // "grp-conf-<number>-<call>" or "grp-<number>" names the scenario meeting, as for the members.
    std::string rest = m_conversation.rfind("grp-", 0) == 0 ? m_conversation.substr(4) : m_conversation;
    // "grp-conf-12345-2" is now "conf-12345-2"; dropping the prefix and everything from the last
    // dash leaves "12345". "grp-12345" is already reduced to its number and skips this.
    if (rest.rfind("conf-", 0) == 0) {
        rest = rest.substr(5);
        const size_t dash = rest.rfind('-');
        if (dash != std::string::npos)
            rest = rest.substr(0, dash);
    }
    const Scenario scenario = EngineSetup::loadScenario();
    const Meeting *meeting = scenario.findMeeting(rest, 1);
    if (!meeting)
        return;
    for (const Participant &p : meeting->participants) {
        for (const ScriptStep &step : p.script) {
            KXBoardObject object;
            if (step.action != "draw" || !parseScriptedStroke(step.value, &object))
                continue;
            object.owner = "kxp-" + std::to_string(p.deviceId);
            const std::string conversation = m_conversation;
            // The task captures copies of the conversation and stroke, not this engine, so it does
            // not depend on the board object still existing at step.atMs.
            m_owner->post([conversation, object]() { KXWorld::instance().boardAdd(conversation, object); }, step.atMs);
        }
    }
}

SLTEngine::~SLTEngine()
{
    {
        // Clearing the callback under its own lock waits for an event running on another thread;
        // tasks still queued then find null and do nothing. The mutex is recursive, so the thread
        // running a callback can get through here too.
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        m_shared->callback = nullptr;
    }
    KXSdkEngine *owner = nullptr;
    {
        // The owner is taken out under the lock but detached after it is released, so m_mutex is
        // not held during the call into the messaging engine. If ownerGone() came first, there is
        // nothing to detach.
        std::lock_guard<std::mutex> lock(m_mutex);
        owner = m_owner;
        m_owner = nullptr;
    }
    if (owner)
        owner->detach(this);
}

void SLTEngine::ownerGone()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_owner = nullptr;
}

// The task holds the shared block rather than this engine, and reads the callback only when it
// runs, so an event queued earlier goes to whichever callback is registered by then. The shared
// lock stays held during the callback, which makes unregistering from another thread wait for it
// to return.
void SLTEngine::deliver(Event event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_owner)
        return;
    std::shared_ptr<Shared> shared = m_shared;
    m_owner->postTask([shared, event]() {
        std::lock_guard<std::recursive_mutex> lock(shared->mutex);
        if (shared->callback)
            event(*shared->callback);
    });
}

void SLTEngine::registerEventCallBack(sl::ISLTEventCallBack *callback)
{
    {
        // The callback must be in place before the events below are queued, since they look it up
        // when they run. Passing null just removes the current one.
        std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
        m_shared->callback = callback;
    }
    if (!callback)
        return;
    const std::string conversation = m_conversation;
    deliver([](sl::ISLTEventCallBack &cb) { cb.onConnectionStatus(sl::SLT_CONNECTING); });
    deliver([conversation](sl::ISLTEventCallBack &cb) {
        cb.onConnectionStatus(sl::SLT_CONNECTED);
        // The history is read when it is reported, so a late joiner sees what was drawn before it came.
        kx::engine::KXMessagesReceived all;
        all.groupId = conversation;
        all.count = int(KXWorld::instance().board(conversation).size());
        all.seq = all.count;
        cb.onAllMessagesReceived(all);
    });
}

void SLTEngine::unregisterEventCallBack(sl::ISLTEventCallBack *callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_shared->mutex);
    // Only the matching callback is removed, so a late unregister of an old one leaves its
    // replacement in place.
    if (m_shared->callback == callback)
        m_shared->callback = nullptr;
}

// On a canvas 960 wide, x = 480 becomes 960 on the board. Until resizeCanvas() has given a size,
// pixels pass unscaled. Callers hold m_mutex.
std::pair<double, double> SLTEngine::toBoard(int x, int y) const
{
    const double bx = m_canvasWidth > 0 ? x * kBoardWidth / m_canvasWidth : x;
    const double by = m_canvasHeight > 0 ? y * kBoardHeight / m_canvasHeight : y;
    return {bx, by};
}

void SLTEngine::addPoint(int x, int y, bool end)
{
    const auto p = toBoard(x, y);
    if (m_current.kind == 8) {
        // Releasing the button where the last move ended would repeat that point, so the end point
        // is added only if it differs.
        if (!end || m_current.points.empty() || m_current.points.back() != p)
            m_current.points.push_back(p);
        return;
    }
    // A shape keeps its first corner and follows the mouse with the second.
    if (m_current.points.size() < 2)
        m_current.points.push_back(p);
    else
        m_current.points[1] = p;
}

void SLTEngine::setMouseBegin(int x, int y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_owner)
        return;
    m_drawing = true;
    // The pen is copied into the stroke here, so later changes of shape, color or width affect
    // only the next stroke. A second begin discards an unfinished stroke.
    m_current = KXBoardObject();
    m_current.owner = m_ownerId;
    m_current.kind = m_shape;
    m_current.red = colorByte(m_color[0]);
    m_current.green = colorByte(m_color[1]);
    m_current.blue = colorByte(m_color[2]);
    m_current.alpha = colorByte(m_color[3]);
    m_current.width = unsigned(m_width);
    m_current.points.push_back(toBoard(x, y));
}

void SLTEngine::setMouseMove(int x, int y)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_drawing)
        addPoint(x, y, false);
}

void SLTEngine::setMouseEnd(int x, int y)
{
    KXBoardObject object;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_drawing || !m_owner)
            return;
        addPoint(x, y, true);
        if (m_current.kind != 8 && m_current.points.size() < 2)
            m_current.points.push_back(m_current.points.front());
        m_drawing = false;
        // Numbers are given on completion, so an abandoned stroke uses none up.
        m_current.localSeq = m_nextSeq++;
        object = m_current;
    }
    // The world takes its own lock, so it is called with a copy of the stroke after m_mutex is
    // released.
    KXWorld::instance().boardAdd(m_conversation, object);
    kx::engine::KXMessageSendBlock block;
    block.msgId = KXWorld::instance().newId("wbm-");
    // Both fields carry the stroke's local number, the one undo() accepts.
    block.uuId = object.localSeq;
    block.seq = object.localSeq;
    deliver([block](sl::ISLTEventCallBack &cb) mutable { cb.onMessageSendSucceed(block); });
}

int SLTEngine::setShapeType(int type)
{
    if (type != 2 && type != 4 && type != 8)
        return kKXBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shape = type;
    return 0;
}

// Values are stored as given and clamped only when a stroke begins, so getPenColor() returns
// exactly what was set.
void SLTEngine::setPenColor(float red, float green, float blue, float alpha)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_color[0] = red;
    m_color[1] = green;
    m_color[2] = blue;
    m_color[3] = alpha;
}

void SLTEngine::setLineWidth(int width)
{
    if (width <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_width = width;
}

int SLTEngine::clearCanvas()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_owner)
            return kKXWrongState;
        // An unfinished stroke is dropped, so further moves and the release are ignored until the
        // next begin. The clear itself covers the whole board, including what others drew.
        m_drawing = false;
    }
    KXWorld::instance().boardClear(m_conversation);
    return 0;
}

// Board objects are kept in board coordinates, so a resize changes only how later input and
// getObjects() are scaled. Sizes that are not positive are ignored, which keeps the divisors
// valid.
void SLTEngine::resizeCanvas(int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_canvasWidth = width;
    m_canvasHeight = height;
}

// Reverses toBoard(): board x = 960 on a canvas 640 wide gives 320. The size is copied first so
// that m_mutex is free during the world call, and results are limited to 16 bits.
std::vector<sl::SLTObject> SLTEngine::getObjects()
{
    int w = 0, h = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        w = m_canvasWidth;
        h = m_canvasHeight;
    }
    std::vector<sl::SLTObject> out;
    for (const KXBoardObject &b : KXWorld::instance().board(m_conversation)) {
        sl::SLTObject o;
        o.kind = b.kind;
        o.red = b.red;
        o.green = b.green;
        o.blue = b.blue;
        o.alpha = b.alpha;
        o.width = b.width;
        for (const auto &p : b.points)
            o.points.emplace_back(clamp16(w > 0 ? p.first * w / kBoardWidth : p.first),
                                  clamp16(h > 0 ? p.second * h / kBoardHeight : p.second));
        out.push_back(std::move(o));
    }
    return out;
}

unsigned char *SLTEngine::encode(const sl::SLTObject &o)
{
    const uint32_t n = uint32_t(o.points.size());
    // Three points take the header plus 12 bytes. The buffer comes from new[], so whoever receives
    // it must free it with delete[].
    unsigned char *data = new unsigned char[sl::kWhiteBoardObjectHeaderSize + 4 * size_t(n)];
    const int32_t head[5] = {o.kind, o.red, o.green, o.blue, o.alpha};
    // Five 32-bit values fill bytes 0 to 19, the width follows at 20, the point count at 24, and
    // then each point as two 16-bit values, all in the machine's byte order.
    std::memcpy(data, head, sizeof(head));
    std::memcpy(data + 20, &o.width, 4);
    std::memcpy(data + 24, &n, 4);
    for (uint32_t i = 0; i < n; ++i) {
        const int16_t xy[2] = {o.points[i].first, o.points[i].second};
        std::memcpy(data + sl::kWhiteBoardObjectHeaderSize + 4 * size_t(i), xy, 4);
    }
    return data;
}

// The caller owns the list and its buffers and hands both back to releaseWhiteBoardDataList(). An
// empty board gives an empty list, not null.
sl::SLTWhiteBoardDataList *SLTEngine::getWhiteBoardDataList()
{
    auto *list = new sl::SLTWhiteBoardDataList;
    for (const sl::SLTObject &o : getObjects())
        list->push_back(encode(o));
    return list;
}

void SLTEngine::releaseWhiteBoardDataList(sl::SLTWhiteBoardDataList *list)
{
    if (!list)
        return;
    for (unsigned char *data : *list)
        delete[] data;
    delete list;
}

bool SLTEngine::undo(int local_seq)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_owner)
            return false;
    }
    // m_ownerId is written only in the constructor, so it can be read without the lock. Passing it
    // limits undo to this user's own objects.
    return KXWorld::instance().boardUndo(m_conversation, m_ownerId, local_seq);
}

void SLTEngine::setUndoType(int type)
{
    if (type < 0 || type > 3)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_undoType = type;
}

sl::_SLT_SHAPE_TYPE SLTEngine::getShapeType() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return sl::_SLT_SHAPE_TYPE(m_shape);
}

void SLTEngine::getPenColor(float &r, float &g, float &b, float &a) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    r = m_color[0];
    g = m_color[1];
    b = m_color[2];
    a = m_color[3];
}

int SLTEngine::getLineWidth() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_width;
}

} // namespace zvsim
