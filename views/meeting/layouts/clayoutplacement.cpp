/*
 * Turns an engine layout indication into pixel cells and floating-window orders, and separately
 * decides the next mode, the engine request and the route of a decoded frame. Data runs from
 * calculateLayoutSize, which fits the canvas, into redrawLayout, which picks a drawing step; the
 * step takes fractional cells from CVideoLayoutConfig and setCellInfo scales them. No state is
 * kept between calls: a step writes to the `out` it is given and may pass it on to another step.
 * Cells are keyed by site index, by a named stream key or by a negative key from emptyCellKey, and
 * routeFrame depends on the same keys.
 */
#include "views/meeting/layouts/clayoutplacement.h"

#include "helpers/cvideolayoutconfig.h"
#include "models/engine/enginetext.h"

#include <QDebug>

#include <cmath>

using zv::engine::ZVLayoutIndication;
using zv::engine::ZVSite;
using zv_app::helpers::CCellAttribute;
using zv_app::helpers::CVideoLayoutConfig;

namespace zv_app {
namespace views {

namespace {

// Clamps the engine's count before it bounds an index into sites: a negative count becomes 0, and
// one above ZV_MAX_LAYOUT_SITES becomes that limit. Loops over the indication must use this
// result, not sites_size itself.
int validSites(const ZVLayoutIndication &indication)
{
    return qBound(0, static_cast<int>(indication.sites_size), static_cast<int>(zv::engine::ZV_MAX_LAYOUT_SITES));
}

bool isOneOf(int value, std::initializer_list<int> list)
{
    for (int v : list)
        if (v == value)
            return true;
    return false;
}

} // namespace

LayoutCanvas CLayoutPlacement::calculateLayoutSize(int width, int height, enums::LayoutModeType mode)
{
    LayoutCanvas c;
    // An empty or negative size yields the all-zero canvas, which also keeps the division below
    // away from a zero height.
    if (width <= 0 || height <= 0)
        return c;
    const double ratio = 16.0 / 9.0;
    const double actual = static_cast<double>(width) / height;
    // The quotient is a double, so it is compared within a tolerance. A near miss such as 1366x768
    // still counts as too wide and gives a canvas 1365 wide.
    if (std::fabs(actual - ratio) < 1e-6) {
        c.width = width;
        c.height = height;
    } else if (actual > ratio) {
        c.width = static_cast<int>(std::lround(height * ratio));
        c.height = height;
    } else {
        c.width = width;
        c.height = static_cast<int>(std::lround(width / ratio));
    }
    // In other modes the four shares stay 0. Each share is truncated on its own, so the two can
    // add up to less than the canvas: a width of 1003 gives 802 and 200.
    if (hasPreferredContentShares(mode)) {
        c.contentWidth = static_cast<int>(c.width / 5.0 * 4.0);
        c.contentHeight = static_cast<int>(c.height / 5.0 * 4.0);
        c.peopleWidth = static_cast<int>(c.width / 5.0);
        c.peopleHeight = static_cast<int>(c.height / 5.0);
    }
    // Integer halving puts an odd spare pixel on the right or at the bottom.
    c.relativeX = (width - c.width) / 2;
    c.relativeY = (height - c.height) / 2;
    return c;
}

// These are the same four modes that redrawLayout sends to
// drawLayout4RemoteContentAndWhitePreferredBoard, so a mode added to one place belongs in the
// other too.
bool CLayoutPlacement::hasPreferredContentShares(enums::LayoutModeType mode)
{
    return isOneOf(mode, {enums::PREFERRED_CONTENT_MODE, enums::REMOTE_PREFERRED_WHITEBOARD_MODE,
                          enums::REMOTE_SELECT_CONTENT_MODE, enums::REMOTE_SELECT_WHITEBOARD_MODE});
}

// Scales a cell given in fractions of the canvas to pixels and stores it under `key`, replacing an
// entry already there. On a 1920x1080 canvas with relativeY 60, a cell at x 0.5, y 0 and half the
// size each way becomes 960,60 960x540 for a GPU renderer and 960,0 960x540 for the software one.
void CLayoutPlacement::setCellInfo(int key, const CCellAttribute &cell, QMap<int, CRenderCellInfo> &cells,
                                   const ZVSite *site, const LayoutCanvas &canvas, const LayoutState &state)
{
    double x = canvas.width * cell.x;
    double y = canvas.height * cell.y;
    // The GPU renderers cover the whole manager; the software renderer's picture is the canvas itself.
    if (enums::isGpuDrawn(state.renderMode)) {
        x += canvas.relativeX;
        y += canvas.relativeY;
    }
    CRenderCellInfo info;
    info.setIndex(key);
    info.setRect(QRectF(x, y, canvas.width * cell.width, canvas.height * cell.height));
    info.setEdges(cell.leftEdge, cell.topEdge, cell.rightEdge, cell.bottomEdge);
    // Without a site, the device id, mute flag and name keep the defaults of CRenderCellInfo
    // unless one of the stream keys below fills them in.
    if (site) {
        info.setDeviceId(static_cast<qint64>(site->device_id));
        info.setMicMuted(site->mic_muted || site->remote_muted);
        info.setName(models::engineText(site->name));
    }
    // The content and local streams are described by the state, not by a site. These assignments
    // come after the site block so that they win over it.
    if (key == kRemoteContentStreamKey)
        info.setName(state.contentSenderName);
    if (key == kLocalVideoStreamKey) {
        info.setMicMuted(state.localMicMuted);
        info.setName(state.localName);
    }
    cells.insert(key, info);
}

// Gives each table cell an entry, by position: with four cells and three sites the keys are 0, 1,
// 2 and -4. Sites beyond the last cell are not placed.
void CLayoutPlacement::placeCellsInOrder(const QVector<CCellAttribute> &cells, const ZVLayoutIndication &indication,
                                         const LayoutCanvas &canvas, const LayoutState &state, LayoutPlacement &out)
{
    const int sites = validSites(indication);
    for (int i = 0; i < cells.size(); ++i) {
        // A cell beyond the engine's sites shows nobody: whatever the record holds there is stale, and a key of a
        // stream index would draw the last frame a departed participant left in the frame store.
        if (i < sites)
            setCellInfo(i, cells[i], out.cells, &indication.sites[i], canvas, state);
        else
            setCellInfo(emptyCellKey(i), cells[i], out.cells, nullptr, canvas, state);
    }
    out.drawn = true;
}

// Also serves the traditional speaker step when there is a single site, so `out` may arrive partly
// filled; unpin is therefore combined with its earlier value, not overwritten.
void CLayoutPlacement::drawLayout4GalleryMode(const ZVLayoutIndication &indication, const LayoutCanvas &canvas,
                                              const LayoutState &state, LayoutPlacement &out)
{
    out.unpin = out.unpin || state.pinned;
    out.floating = LayoutPlacement::Floating::Reset;
    const CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    const int sites = validSites(indication);
    // While content is received in the balance case, two fixed cells replace the grid: the content
    // in the first and site 0 in the second. Further sites get no cell.
    if ((state.balanceMode4PeoplePlusContent || state.currentMode == enums::BALANCE_MODE) && state.contentStatus == 1) {
        const QVector<CCellAttribute> *cells = config->getCellsAttributeByType(201);
        // On this return, as on the one for a missing grid, drawn stays false and the renderer
        // keeps its cells, while unpin and floating have already been set.
        if (!cells || cells->size() != 2) {
            out.warning = QStringLiteral("invalid cells attribute size");
            return;
        }
        setCellInfo(kRemoteContentStreamKey, cells->at(0), out.cells, nullptr, canvas, state);
        if (sites > 0)
            setCellInfo(0, cells->at(1), out.cells, &indication.sites[0], canvas, state);
        out.drawn = true;
        return;
    }
    const QVector<CCellAttribute> *cells = config->getGalleryCellsAttributeByCount(indication.type, sites);
    if (!cells) {
        out.warning = QStringLiteral("can not get layout cells attribute");
        return;
    }
    placeCellsInOrder(*cells, indication, canvas, state, out);
}

// Lays out two or more sites from the speaker tables. BALANCE_MODE comes here as well, and with
// one site the hand-over below lets it reach the content-plus-person case of the gallery step.
void CLayoutPlacement::drawLayout4TraditionalSpeakerMode(const ZVLayoutIndication &indication,
                                                         const LayoutCanvas &canvas, const LayoutState &state,
                                                         LayoutPlacement &out)
{
    out.unpin = out.unpin || state.pinned;
    out.floating = LayoutPlacement::Floating::Reset;
    const int sites = validSites(indication);
    if (sites == 1) {
        drawLayout4GalleryMode(indication, canvas, state, out);
        return;
    }
    const QVector<CCellAttribute> *cells =
        CVideoLayoutConfig::instance()->getTraditionalSpeakerCellsAttributeByCount(indication.type, sites);
    if (!cells) {
        out.warning = QStringLiteral("can not get layout cells attribute");
        return;
    }
    placeCellsInOrder(*cells, indication, canvas, state, out);
}

// Puts site 0 on the whole canvas and up to four others in the floating window: with seven sites,
// 1 to 4 float and 5 and 6 are not shown. The pin is left alone here, unlike in the gallery and
// traditional steps.
void CLayoutPlacement::drawLayout4NewSpeakerMode(const ZVLayoutIndication &indication, const LayoutCanvas &canvas,
                                                 const LayoutState &state, LayoutPlacement &out)
{
    const int sites = validSites(indication);
    const int n = qMin(sites, 5);
    const QVector<CCellAttribute> *whole = CVideoLayoutConfig::instance()->getCellsAttributeByType(101);
    if (sites > 0 && whole && !whole->isEmpty())
        setCellInfo(0, whole->at(0), out.cells, &indication.sites[0], canvas, state);
    out.drawn = true;
    // The floating entries keep their site index as key, which is how routeFrame tells them from
    // site 0.
    for (int i = 1; i < n; ++i)
        out.floatingSites.insert(i, indication.sites[i]);
    out.floating = LayoutPlacement::Floating::Sites;
}

bool CLayoutPlacement::drawLayout4ServerSettingMode(const ZVLayoutIndication &indication, const LayoutCanvas &canvas,
                                                    const LayoutState &state, LayoutPlacement &out)
{
    // The lookup goes by type alone and comes before any write to `out`. A false return thus
    // leaves `out` untouched, and redrawLayout can go on with the mode's own step.
    const QVector<CCellAttribute> *cells = CVideoLayoutConfig::instance()->getCellsAttributeByType(indication.type);
    if (!cells) {
        qWarning() << "can not get layout cells attribute for server setting mode";
        return false;
    }
    out.unpin = out.unpin || state.pinned;
    out.floating = LayoutPlacement::Floating::Reset;
    placeCellsInOrder(*cells, indication, canvas, state, out);
    return true;
}

// Fills one table in a fixed order: content or whiteboard first, then the local video unless the
// user is a webinar attendee, then the sites from 0 up.
void CLayoutPlacement::drawLayout4RemoteContentAndWhitePreferredBoard(const ZVLayoutIndication &indication,
                                                                      bool preferred, bool whiteBoard,
                                                                      const LayoutCanvas &canvas,
                                                                      const LayoutState &state, LayoutPlacement &out)
{
    out.unpin = out.unpin || state.pinned;
    out.floating = LayoutPlacement::Floating::Hidden;
    const int sites = validSites(indication);
    const bool withLocal = !state.webinarAttendee;
    // Counts the people cells, five at most with the local one included. With six sites a normal
    // participant gets the local video and sites 0 to 3, an attendee sites 0 to 4; both ask for a
    // table of n + 1 = 6 cells, the extra one being the content.
    const int n = withLocal ? qMin(sites, 4) + 1 : qMin(sites, 5);
    const CVideoLayoutConfig *config = CVideoLayoutConfig::instance();
    const QVector<CCellAttribute> *cells =
        preferred ? config->get1Plus5BottomCellsAttributeByCount(n + 1) : config->get1Plus5RightCellsAttribute(n + 1);
    if (!cells) {
        out.warning = QStringLiteral("invalid perferred content mode cells attribute");
        return;
    }
    // The whiteboard gets no renderer cell. Its cell is passed on still in canvas fractions, not
    // scaled by setCellInfo.
    if (whiteBoard) {
        out.hasWhiteBoardCell = true;
        out.whiteBoardCell = cells->at(0);
    } else {
        setCellInfo(kRemoteContentStreamKey, cells->at(0), out.cells, nullptr, canvas, state);
    }
    // `next` is the position in the table and `site` the index in the indication. They differ once
    // the local video has taken cell 1: site 0 then stands in cell 2 but keeps key 0, the key its
    // frames are routed by.
    int next = 1;
    if (withLocal && next < cells->size())
        setCellInfo(kLocalVideoStreamKey, cells->at(next++), out.cells, nullptr, canvas, state);
    for (int site = 0; next < cells->size() && site < sites; ++next, ++site)
        setCellInfo(site, cells->at(next), out.cells, &indication.sites[site], canvas, state);
    out.drawn = true;
}

// Picks the floating people from the first four sites, leaving out local ones without renumbering.
// If site 2 is local, the keys are 0, 1 and 3, or just 1 and 3 when site 0 is pinned on the
// canvas.
void CLayoutPlacement::drawFloatingPeopleLayout(const ZVLayoutIndication &indication, const LayoutState &state,
                                                LayoutPlacement &out)
{
    const int n = qMin(validSites(indication), 4);
    const enums::LayoutModeType mode = state.currentMode;
    // Site 0 is the pinned participant on the canvas.
    const bool pinnedOnCanvas =
        state.pinned && (mode == enums::REMOTE_CONTENT_ONLY_MODE || mode == enums::REMOTE_WHITEBOARD_ONLY_MODE);
    for (int i = pinnedOnCanvas ? 1 : 0; i < n; ++i) {
        if (!indication.sites[i].is_local)
            out.floatingSites.insert(i, indication.sites[i]);
    }
    // With the canvas given to the pinned participant, the content or whiteboard moves to the
    // floating window. In the local sharing modes all three flags stay false.
    out.floatingShowContent = pinnedOnCanvas && mode == enums::REMOTE_CONTENT_ONLY_MODE;
    out.floatingShowWhiteBoard = pinnedOnCanvas && mode == enums::REMOTE_WHITEBOARD_ONLY_MODE;
    out.hideWhiteBoardForLayout = out.floatingShowWhiteBoard;
}

void CLayoutPlacement::drawLayout4RemoteContentAndWhiteBoardOnlyMode(const ZVLayoutIndication &indication,
                                                                     bool whiteBoard, const LayoutCanvas &canvas,
                                                                     const LayoutState &state, LayoutPlacement &out)
{
    // The table is checked before anything is written, so a failed lookup leaves the floating
    // window untouched.
    const QVector<CCellAttribute> *whole = CVideoLayoutConfig::instance()->getCellsAttributeByType(101);
    if (!whole || whole->isEmpty()) {
        out.warning = QStringLiteral("can not get layout cells attribute");
        return;
    }
    // A pin swaps the roles: site 0 takes the canvas and drawFloatingPeopleLayout marks the
    // content or whiteboard for the floating window. The pin itself is kept, as unpin is not set
    // here.
    if (!state.pinned) {
        if (whiteBoard) {
            out.hasWhiteBoardCell = true;
            out.whiteBoardCell = whole->at(0);
        } else {
            setCellInfo(kRemoteContentStreamKey, whole->at(0), out.cells, nullptr, canvas, state);
        }
    } else if (validSites(indication) > 0) {
        setCellInfo(0, whole->at(0), out.cells, &indication.sites[0], canvas, state);
    }
    out.drawn = true;
    out.floating = LayoutPlacement::Floating::Sites;
    drawFloatingPeopleLayout(indication, state, out);
}

// Chooses the drawing step for `mode`, which may differ from state.currentMode. The result starts
// with nothing drawn and the floating window untouched, so whatever a step does not set means no
// change.
LayoutPlacement CLayoutPlacement::redrawLayout(enums::LayoutModeType mode, const ZVLayoutIndication &indication,
                                               const LayoutCanvas &canvas, const LayoutState &state)
{
    LayoutPlacement out;
    if (validSites(indication) == 0) {
        // Everyone has left: the people cells go, the local video and the content stay.
        out.warning = QStringLiteral("Can not draw layout for sites_size is 0");
        out.clearPeople = true;
        return out;
    }
    // An imposed layout type applies just to these three modes; the content and sharing modes
    // ignore it. If the tables lack the type, the switch below draws the mode as usual.
    if (!indication.mode_settable &&
        isOneOf(mode, {enums::GALLERY_MODE, enums::TRADITIONAL_SPEAKER_MODE, enums::NEW_SPEAKER_MODE})) {
        out.serverSet = drawLayout4ServerSettingMode(indication, canvas, state, out);
        qInfo() << "drawn server setting layout:" << out.serverSet;
        if (out.serverSet)
            return out;
    }
    switch (mode) {
    case enums::GALLERY_MODE:
        drawLayout4GalleryMode(indication, canvas, state, out);
        break;
    case enums::TRADITIONAL_SPEAKER_MODE:
    case enums::BALANCE_MODE:
        drawLayout4TraditionalSpeakerMode(indication, canvas, state, out);
        break;
    case enums::NEW_SPEAKER_MODE:
        drawLayout4NewSpeakerMode(indication, canvas, state, out);
        break;
    case enums::PREFERRED_CONTENT_MODE:
        // The two flags are `preferred` (strip below instead of column at the right) and
        // `whiteBoard`.
        drawLayout4RemoteContentAndWhitePreferredBoard(indication, true, false, canvas, state, out);
        break;
    case enums::REMOTE_CONTENT_ONLY_MODE:
        drawLayout4RemoteContentAndWhiteBoardOnlyMode(indication, false, canvas, state, out);
        break;
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
        drawLayout4RemoteContentAndWhitePreferredBoard(indication, true, true, canvas, state, out);
        break;
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        drawLayout4RemoteContentAndWhiteBoardOnlyMode(indication, true, canvas, state, out);
        break;
    case enums::LOCAL_CONTENT_MODE:
    case enums::LOCAL_WHITEBOARD_MODE:
        // Nothing is drawn for the main renderer while sharing locally, so it keeps its cells;
        // only the floating window gets people.
        out.floating = LayoutPlacement::Floating::Detached;
        drawFloatingPeopleLayout(indication, state, out);
        break;
    case enums::AUDIO_ONLY_MODE:
        out.floating = LayoutPlacement::Floating::Hidden;
        break;
    case enums::REMOTE_SELECT_CONTENT_MODE:
        drawLayout4RemoteContentAndWhitePreferredBoard(indication, false, false, canvas, state, out);
        break;
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        drawLayout4RemoteContentAndWhitePreferredBoard(indication, false, true, canvas, state, out);
        break;
    }
    return out;
}

// A pin matters only in the two content-only modes, where it leads to the same request as
// NEW_SPEAKER_MODE. Without it they take the last branch, like the remaining modes.
EngineLayoutParams CLayoutPlacement::getEngineLayoutParams(enums::LayoutModeType mode, bool pinned,
                                                           int maxDisplayedInGallery)
{
    EngineLayoutParams p;
    if (mode == enums::NEW_SPEAKER_MODE ||
        (pinned && (mode == enums::REMOTE_CONTENT_ONLY_MODE || mode == enums::REMOTE_WHITEBOARD_ONLY_MODE))) {
        p.mode = 2;
        p.maxType = 502;
    } else if (mode == enums::GALLERY_MODE) {
        p.mode = 1;
        switch (maxDisplayedInGallery) {
        case 16:
            p.maxType = 1601;
            break;
        case 25:
            p.maxType = 2501;
            break;
        case 30:
            p.maxType = 3002;
            break;
        // A gallery size other than 16, 25 or 30 ends up here, 12 as well as 9.
        default:
            p.maxType = 901;
            break;
        }
    } else {
        p.mode = 2;
        p.maxType = 2901;
    }
    return p;
}

// The order of the tests is the priority: audio-only is never left, then received content or
// whiteboard, then local sharing, and only then the engine and setting modes. A case whose extra
// condition fails, such as sending content without an overlay, falls through to the later tests.
LayoutModeDecision CLayoutPlacement::updateUiLayoutMode(const LayoutModeInputs &in)
{
    LayoutModeDecision d;
    d.mode = in.current;
    if (in.current == enums::AUDIO_ONLY_MODE)
        return d;
    const auto switchTo = [&d](enums::LayoutModeType mode) {
        d.mode = mode;
        d.switched = true;
    };
    // A mode in this list is kept when content is received, so a repeated indication does not undo
    // a change among them.
    const bool alreadyContent = isOneOf(in.current, {enums::PREFERRED_CONTENT_MODE, enums::REMOTE_CONTENT_ONLY_MODE,
                                                     enums::BALANCE_MODE, enums::REMOTE_SELECT_CONTENT_MODE});
    if (in.contentStatus == 1) {
        // The balance flag is tested before the separate window and therefore wins over it. With
        // content in a separate window and no balance flag, neither branch returns and the mode is
        // chosen as if there were no content.
        if (in.balanceMode4PeoplePlusContent) {
            if (!alreadyContent)
                switchTo(enums::BALANCE_MODE);
            return d;
        }
        if (!in.separateWindow4RemoteContent) {
            if (!alreadyContent) {
                // The speaker view leads to content alone on the canvas, other modes to content
                // with people beneath. The pin ends only on this entry, not on later indications.
                switchTo(in.current == enums::NEW_SPEAKER_MODE ? enums::REMOTE_CONTENT_ONLY_MODE
                                                               : enums::PREFERRED_CONTENT_MODE);
                d.unpin = true;
            }
            return d;
        }
    }
    // Mirrors the content case for a received whiteboard, but does not look at the balance flag.
    if (in.contentStatus == 2 && !in.separateWindow4RemoteContent) {
        if (!isOneOf(in.current, {enums::REMOTE_PREFERRED_WHITEBOARD_MODE, enums::REMOTE_WHITEBOARD_ONLY_MODE,
                                  enums::REMOTE_SELECT_WHITEBOARD_MODE})) {
            switchTo(in.current == enums::NEW_SPEAKER_MODE ? enums::REMOTE_WHITEBOARD_ONLY_MODE
                                                           : enums::REMOTE_PREFERRED_WHITEBOARD_MODE);
            d.unpin = true;
        }
        return d;
    }
    if (in.contentStatus == 3 && in.localShareOverlayExists) {
        switchTo(enums::LOCAL_CONTENT_MODE);
        return d;
    }
    if (in.contentStatus == 4 && in.localWhiteBoardExists) {
        switchTo(enums::LOCAL_WHITEBOARD_MODE);
        return d;
    }
    // An engine in mode 1 forces the gallery whatever the setting mode is.
    if (in.engineMode == 1) {
        switchTo(enums::GALLERY_MODE);
    } else if (in.settingMode == 2) {
        switchTo(in.changingLayoutMode == enums::NEW_SPEAKER_MODE ? enums::NEW_SPEAKER_MODE
                                                                  : enums::TRADITIONAL_SPEAKER_MODE);
    } else if (in.settingMode == 0) {
        if (in.presetPinnedVideo && in.changingLayoutMode == enums::NEW_SPEAKER_MODE) {
            switchTo(enums::NEW_SPEAKER_MODE);
        } else {
            switchTo(enums::TRADITIONAL_SPEAKER_MODE);
            // The reset is requested only if a pending choice is being passed over;
            // kNoChangingLayoutMode means there is none to clear.
            d.resetChangingLayoutMode = in.changingLayoutMode != kNoChangingLayoutMode;
        }
    } else if (in.settingMode == 3) {
        // This compares the numeric order of the enum, so reordering LayoutModeType would change
        // which modes return to the preset. A mode up to NEW_SPEAKER_MODE is kept without a
        // switch.
        if (in.current > enums::NEW_SPEAKER_MODE) {
            enums::LayoutModeType target = enums::TRADITIONAL_SPEAKER_MODE;
            // Only the two speaker modes are accepted as a preset. Another value falls back to
            // TRADITIONAL_SPEAKER_MODE and raises presetWarning.
            if (in.presetLayoutMode == enums::TRADITIONAL_SPEAKER_MODE ||
                in.presetLayoutMode == enums::NEW_SPEAKER_MODE)
                target = in.presetLayoutMode;
            else
                d.presetWarning = true;
            switchTo(target);
            d.requestLayout = true;
        }
    }
    // Applied after the engine and setting branches because several of them can yield
    // NEW_SPEAKER_MODE. The early returns above do not pass through here.
    if (in.balanceMode4PeoplePlusContent && d.mode == enums::NEW_SPEAKER_MODE)
        d.mode = enums::TRADITIONAL_SPEAKER_MODE;
    return d;
}

// Sets at most one of the two flags, so a frame never goes to both windows. In AUDIO_ONLY_MODE
// both stay false and the frame goes nowhere. The routes must match where redrawLayout places each
// key.
FrameRoute CLayoutPlacement::routeFrame(enums::LayoutModeType mode, int key, bool pinned)
{
    FrameRoute r;
    switch (mode) {
    case enums::GALLERY_MODE:
    case enums::TRADITIONAL_SPEAKER_MODE:
    case enums::BALANCE_MODE:
        // Only the separate local stream key goes to the floating window; a local participant
        // listed among the sites has a site key and is drawn in the grid.
        r.toMain = key != kLocalVideoStreamKey;
        r.toFloating = key == kLocalVideoStreamKey;
        break;
    case enums::NEW_SPEAKER_MODE:
        r.toMain = key == 0;
        r.toFloating = key != 0;
        break;
    case enums::PREFERRED_CONTENT_MODE:
    case enums::REMOTE_PREFERRED_WHITEBOARD_MODE:
    case enums::REMOTE_SELECT_CONTENT_MODE:
    case enums::REMOTE_SELECT_WHITEBOARD_MODE:
        r.toMain = true;
        break;
    case enums::REMOTE_CONTENT_ONLY_MODE:
        // Content and site 0 trade places with the pin. Unpinned, content goes to the canvas and
        // people float; pinned, site 0 goes to the canvas, and content and the other people float.
        if (key == kRemoteContentStreamKey) {
            r.toMain = !pinned;
            r.toFloating = pinned;
        } else {
            r.toMain = pinned && key == 0;
            r.toFloating = !pinned || key != 0;
        }
        break;
    case enums::REMOTE_WHITEBOARD_ONLY_MODE:
        // The whiteboard holds the canvas unless someone is pinned, so site 0 is the one key that
        // can go to the main renderer.
        r.toMain = pinned && key == 0;
        r.toFloating = !pinned || key != 0;
        break;
    case enums::LOCAL_CONTENT_MODE:
    case enums::LOCAL_WHITEBOARD_MODE:
        r.toFloating = true;
        break;
    case enums::AUDIO_ONLY_MODE:
        break;
    }
    return r;
}

// NEW_SPEAKER_MODE, BALANCE_MODE and the two content-only modes are not in the list and so have no
// pages.
bool CLayoutPlacement::isPagedMode(enums::LayoutModeType mode)
{
    return isOneOf(mode, {enums::GALLERY_MODE, enums::TRADITIONAL_SPEAKER_MODE, enums::PREFERRED_CONTENT_MODE,
                          enums::REMOTE_PREFERRED_WHITEBOARD_MODE, enums::REMOTE_SELECT_CONTENT_MODE,
                          enums::REMOTE_SELECT_WHITEBOARD_MODE});
}

// Both modes must also stay in the list of isPagedMode, since this answer refines that one.
bool CLayoutPlacement::isRightColumnMode(enums::LayoutModeType mode)
{
    return mode == enums::REMOTE_SELECT_CONTENT_MODE || mode == enums::REMOTE_SELECT_WHITEBOARD_MODE;
}

// Covers received content and whiteboards. BALANCE_MODE is not included, although
// updateUiLayoutMode counts it as already showing content, and neither are the local sharing
// modes.
bool CLayoutPlacement::isContentMode(enums::LayoutModeType mode)
{
    return isOneOf(mode, {enums::PREFERRED_CONTENT_MODE, enums::REMOTE_CONTENT_ONLY_MODE,
                          enums::REMOTE_PREFERRED_WHITEBOARD_MODE, enums::REMOTE_WHITEBOARD_ONLY_MODE,
                          enums::REMOTE_SELECT_CONTENT_MODE, enums::REMOTE_SELECT_WHITEBOARD_MODE});
}

} // namespace views
} // namespace zv_app
