#pragma once

#include "engines/kxsdk/kxworld.h"
#include "kxsdk/isltengine.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace zvsim {

class KXSdkEngine;

// The stand-in whiteboard engine: draws into the shared board of one conversation of the simulated world.
// Its events travel on the engine thread of the messaging engine it is bound to.
class SLTEngine final : public sl::ISLTEngine
{
public:
    SLTEngine(KXSdkEngine *owner, const std::string &conversation);
    ~SLTEngine();

    void registerEventCallBack(sl::ISLTEventCallBack *callback) override;
    void unregisterEventCallBack(sl::ISLTEventCallBack *callback) override;
    void setMouseBegin(int x, int y) override;
    void setMouseMove(int x, int y) override;
    void setMouseEnd(int x, int y) override;
    int setShapeType(int type) override;
    void setPenColor(float red, float green, float blue, float alpha) override;
    void setLineWidth(int width) override;
    int clearCanvas() override;
    void resizeCanvas(int width, int height) override;
    sl::SLTWhiteBoardDataList *getWhiteBoardDataList() override;
    void releaseWhiteBoardDataList(sl::SLTWhiteBoardDataList *list) override;
    bool undo(int local_seq) override;
    void setUndoType(int type) override;

    std::vector<sl::SLTObject> getObjects() override;
    sl::_SLT_SHAPE_TYPE getShapeType() const override;
    void getPenColor(float &r, float &g, float &b, float &a) const override;
    int getLineWidth() const override;

    int reserved_000() override { return 0; }
    int reserved_001() override { return 0; }
    int reserved_009() override { return 0; }
    int reserved_013() override { return 0; }
    int reserved_016() override { return 0; }
    int reserved_017() override { return 0; }
    int reserved_020() override { return 0; }
    int reserved_021() override { return 0; }
    int reserved_022() override { return 0; }
    int reserved_023() override { return 0; }
    int reserved_024() override { return 0; }
    int reserved_025() override { return 0; }
    int reserved_026() override { return 0; }
    int reserved_027() override { return 0; }
    int reserved_028() override { return 0; }
    int reserved_029() override { return 0; }
    int reserved_030() override { return 0; }

    // The messaging engine went away: nothing is reported or drawn any more.
    void ownerGone();
    const std::string &conversation() const { return m_conversation; }

    // Encodes one object in the packed record layout of the data list.
    static unsigned char *encode(const sl::SLTObject &object);
    // Reads a scenario's "draw" step: "<kind> <r>,<g>,<b>,<a> <width> <x>,<y> <x>,<y> ..." in board pixels
    // (kind 8 free line, 2 ellipse, 4 rectangle; a shape takes its first two points). False when malformed.
    static bool parseScriptedStroke(const std::string &value, KXBoardObject *object);

private:
    struct Shared
    {
        std::recursive_mutex mutex;
        sl::ISLTEventCallBack *callback = nullptr;
    };
    using Event = std::function<void(sl::ISLTEventCallBack &)>;
    void deliver(Event event);
    std::pair<double, double> toBoard(int x, int y) const;
    void addPoint(int x, int y, bool end);
    // The strokes the scenario's participants draw on this conversation's board, replayed once per board.
    void scheduleScriptedStrokes();

    std::shared_ptr<Shared> m_shared = std::make_shared<Shared>();
    mutable std::mutex m_mutex;
    KXSdkEngine *m_owner = nullptr;
    const std::string m_conversation;
    std::string m_ownerId;
    int m_shape = 8;
    float m_color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int m_width = 2;
    int m_undoType = 0;
    int m_canvasWidth = 0;
    int m_canvasHeight = 0;
    bool m_drawing = false;
    KXBoardObject m_current;
    int m_nextSeq = 1;
};

} // namespace zvsim
