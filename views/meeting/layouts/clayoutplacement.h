#pragma once

#include "helpers/rendermodetype.h"
#include "zvsdk/zvlayoutrecords.h"
#include "helpers/ccellattribute.h"
#include "helpers/layoutmodetype.h"
#include "views/base/crendercellinfo.h"

#include <QMap>
#include <QString>

namespace zv_app {
namespace views {

// The canvas the self-rendered layout draws on: a 16:9 rectangle centred in the manager, and the content and
// people shares of it used by the content modes and the page buttons.
struct LayoutCanvas
{
    int width = 0;
    int height = 0;
    int relativeX = 0;
    int relativeY = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    int peopleWidth = 0;
    int peopleHeight = 0;
};

// What a drawing step needs beyond the mode and the engine's indication.
struct LayoutState
{
    enums::RenderModeType renderMode = enums::RenderModeType::QImage;
    // The mode the manager is in (the balance case of the gallery looks at it, not at the mode drawn).
    enums::LayoutModeType currentMode = enums::TRADITIONAL_SPEAKER_MODE;
    bool pinned = false;
    bool balanceMode4PeoplePlusContent = false;
    // 0 none, 1 receiving content, 2 receiving a whiteboard, 3 sending content, 4 sending a whiteboard.
    int contentStatus = 0;
    bool webinarAttendee = false;
    QString contentSenderName;
    QString localName;
    bool localMicMuted = false;
};

// The outcome of one drawing step: the renderer's new cells and what the floating display window is told.
struct LayoutPlacement
{
    enum class Floating {
        Untouched, // the floating window is left as it is
        Reset,     // attached to the layout, sites cleared, laid out without content
        Sites,     // attached to the layout and given floatingSites
        Hidden,    // sites cleared and hidden
        Detached,  // detached for local sharing and given floatingSites
    };

    // A new map for the main renderer; false keeps its cells.
    bool drawn = false;
    // Everyone has left: the renderer keeps only the local video and the content cells.
    bool clearPeople = false;
    // The mode drawn was the server's imposed layout type.
    bool serverSet = false;
    // A pin ends with this drawing.
    bool unpin = false;
    QMap<int, CRenderCellInfo> cells;
    Floating floating = Floating::Untouched;
    QMap<int, zv::engine::ZVSite> floatingSites;
    bool floatingShowContent = false;
    bool floatingShowWhiteBoard = false;
    // The received whiteboard window covers this cell.
    bool hasWhiteBoardCell = false;
    helpers::CCellAttribute whiteBoardCell;
    // The pinned participant takes the canvas and the floating window shows the whiteboard: the window over the
    // canvas goes.
    bool hideWhiteBoardForLayout = false;
    // The warning logged when nothing could be drawn; empty otherwise.
    QString warning;
};

// The engine's answer to the manager's mode, as sent with a layout request.
struct EngineLayoutParams
{
    int mode = 2;
    int maxType = 2901;
};

// What decides the mode after an engine indication.
struct LayoutModeInputs
{
    enums::LayoutModeType current = enums::TRADITIONAL_SPEAKER_MODE;
    int engineMode = 2;
    int settingMode = 0;
    int contentStatus = 0;
    bool balanceMode4PeoplePlusContent = false;
    bool separateWindow4RemoteContent = false;
    bool localShareOverlayExists = false;
    bool localWhiteBoardExists = false;
    int changingLayoutMode = 100;
    enums::LayoutModeType presetLayoutMode = enums::TRADITIONAL_SPEAKER_MODE;
    bool presetPinnedVideo = false;
};

struct LayoutModeDecision
{
    enums::LayoutModeType mode = enums::TRADITIONAL_SPEAKER_MODE;
    // Whether the mode is switched at all (also when it stays the same value).
    bool switched = false;
    bool unpin = false;
    // The engine is asked for the new mode (the layout returns from content).
    bool requestLayout = false;
    bool resetChangingLayoutMode = false;
    bool presetWarning = false;
};

// Where a decoded frame goes in a layout mode.
struct FrameRoute
{
    bool toMain = false;
    bool toFloating = false;
};

// The self-rendered layout's decisions as pure functions of mode, indication and state, so that every case can be
// checked without windows. The layout manager applies their results to its renderer and floating window.
class CLayoutPlacement
{
public:
    static constexpr int kNoChangingLayoutMode = 100;

    static LayoutCanvas calculateLayoutSize(int width, int height, enums::LayoutModeType mode);
    // Modes whose content and people shares of the canvas are recomputed (content beside a strip or a column).
    static bool hasPreferredContentShares(enums::LayoutModeType mode);
    // The cell of key `key` for a layout cell; `site` may be null.
    static void setCellInfo(int key, const helpers::CCellAttribute &cell, QMap<int, CRenderCellInfo> &cells,
                            const zv::engine::ZVSite *site, const LayoutCanvas &canvas, const LayoutState &state);
    static LayoutPlacement redrawLayout(enums::LayoutModeType mode, const zv::engine::ZVLayoutIndication &indication,
                                        const LayoutCanvas &canvas, const LayoutState &state);
    // A key no stream can have, for a layout cell that shows nobody: its frame store is never consulted.
    static int emptyCellKey(int position) { return -1 - position; }

    // One drawing step per mode family; each fills `out` with the renderer's new cells and what the floating
    // window is told.
    static void drawLayout4GalleryMode(const zv::engine::ZVLayoutIndication &indication, const LayoutCanvas &canvas,
                                       const LayoutState &state, LayoutPlacement &out);
    static void drawLayout4TraditionalSpeakerMode(const zv::engine::ZVLayoutIndication &indication,
                                                  const LayoutCanvas &canvas, const LayoutState &state,
                                                  LayoutPlacement &out);
    static void drawLayout4NewSpeakerMode(const zv::engine::ZVLayoutIndication &indication, const LayoutCanvas &canvas,
                                          const LayoutState &state, LayoutPlacement &out);
    // The layout type the conference imposes; false (and nothing drawn) when the tables lack it.
    static bool drawLayout4ServerSettingMode(const zv::engine::ZVLayoutIndication &indication,
                                             const LayoutCanvas &canvas, const LayoutState &state,
                                             LayoutPlacement &out);
    // Received content or whiteboard large, people in a strip below it (preferred) or a column at its right.
    static void drawLayout4RemoteContentAndWhitePreferredBoard(const zv::engine::ZVLayoutIndication &indication,
                                                               bool preferred, bool whiteBoard,
                                                               const LayoutCanvas &canvas, const LayoutState &state,
                                                               LayoutPlacement &out);
    // Received content or whiteboard alone on the canvas (or the pinned participant), people floating.
    static void drawLayout4RemoteContentAndWhiteBoardOnlyMode(const zv::engine::ZVLayoutIndication &indication,
                                                              bool whiteBoard, const LayoutCanvas &canvas,
                                                              const LayoutState &state, LayoutPlacement &out);
    // The people of the floating display window in the content-only and local sharing modes.
    static void drawFloatingPeopleLayout(const zv::engine::ZVLayoutIndication &indication, const LayoutState &state,
                                         LayoutPlacement &out);

    static EngineLayoutParams getEngineLayoutParams(enums::LayoutModeType mode, bool pinned, int maxDisplayedInGallery);
    static LayoutModeDecision updateUiLayoutMode(const LayoutModeInputs &in);
    static FrameRoute routeFrame(enums::LayoutModeType mode, int key, bool pinned);
    // Modes whose people span pages with the page buttons.
    static bool isPagedMode(enums::LayoutModeType mode);
    // Paged modes whose people stand in a column at the right: the upper and lower page buttons serve them.
    static bool isRightColumnMode(enums::LayoutModeType mode);
    static bool isContentMode(enums::LayoutModeType mode);

private:
    static void placeCellsInOrder(const QVector<helpers::CCellAttribute> &cells,
                                  const zv::engine::ZVLayoutIndication &indication, const LayoutCanvas &canvas,
                                  const LayoutState &state, LayoutPlacement &out);
};

} // namespace views
} // namespace zv_app
