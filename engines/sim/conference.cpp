/*
 * Models who is in a meeting and computes which sites appear on the current layout page. Joins,
 * leaves, state changes and layout requests update the members, and plan() derives a fresh result
 * from them without changing anything. A layout imposed on the conference takes precedence over
 * the client's request, which is kept underneath. Each changing method takes a new revision first,
 * even when it then refuses the change, so a new revision does not prove a visible difference.
 * There is no locking here apart from the atomic revision counter.
 */
#include "engines/sim/conference.h"

#include <algorithm>
#include <atomic>

namespace zvsim {

namespace {
// Revisions are unique across every conference of the process, so a kept plan never passes for another's.
uint64_t nextRevision()
{
    // Counting starts at 1, so 0 is never handed out as a revision.
    static std::atomic<uint64_t> revisions{0};
    return ++revisions;
}
} // namespace

Conference::Conference(const Meeting &meeting, const std::string &localName, uint64_t localDeviceId,
                       bool includeLocalInSites)
    : m_meeting(meeting),
      m_includeLocal(includeLocalInSites)
{
    m_local.deviceId = localDeviceId;
    m_local.name = localName;
    m_local.isLocal = true;
    m_revision = nextRevision();
    for (const Participant &p : meeting.participants)
        if (p.present)
            join(p);
}

std::vector<int> Conference::defaultTypes(int mode)
{
    if (mode == LayoutModeGallery)
        return {101, 201, 401, 604, 901, 1201, 1601, 2002, 2401, 2501, 3002};
    return {101,  202,  207,  214,  301,  302,  303,  310,  312,  313,  314,  402,  403,  404,  501,
            502,  503,  504,  601,  605,  606,  607,  608,  702,  703,  704,  705,  706,  801,  802,
            803,  804,  902,  903,  904,  906,  1001, 1005, 1006, 1007, 1202, 1301, 1302, 1303, 1304,
            1305, 1306, 1307, 1308, 1309, 1701, 1702, 1704, 2101, 2102, 2104, 2502, 2503, 2901, 2902};
}

const SiteState *Conference::find(uint64_t deviceId) const
{
    if (deviceId == m_local.deviceId)
        return &m_local;
    for (const SiteState &s : m_remote)
        if (s.deviceId == deviceId)
            return &s;
    return nullptr;
}

const SiteState *Conference::findByName(const std::string &name) const
{
    for (const SiteState &s : m_remote)
        if (s.name == name)
            return &s;
    return nullptr;
}

bool Conference::join(const Participant &p)
{
    m_revision = nextRevision();
    SiteState s;
    // A participant without an id gets the next generated one. The check below also covers the
    // local site, so an id already in use is refused.
    s.deviceId = p.deviceId ? p.deviceId : m_nextDeviceId++;
    if (find(s.deviceId))
        return false;
    s.name = p.name;
    s.muted = p.muted;
    s.videoMuted = p.videoMuted;
    s.handRaised = p.handRaised;
    m_remote.push_back(s);
    return true;
}

bool Conference::leave(uint64_t deviceId)
{
    m_revision = nextRevision();
    auto it = std::find_if(m_remote.begin(), m_remote.end(),
                           [deviceId](const SiteState &s) { return s.deviceId == deviceId; });
    if (it == m_remote.end())
        return false;
    m_remote.erase(it);
    // Speaker and pin are stored as ids, so they are reset here rather than left naming a site
    // that is gone. The local site is not in m_remote and cannot leave this way.
    if (m_speaker == deviceId)
        m_speaker = 0;
    if (m_pinned == deviceId)
        m_pinned = 0;
    return true;
}

bool Conference::setSpeaker(uint64_t deviceId)
{
    m_revision = nextRevision();
    // Zero means nobody is speaking and is accepted without a lookup. False covers both an unknown
    // site and a speaker who is already set.
    if (deviceId == m_speaker || (deviceId != 0 && !find(deviceId)))
        return false;
    m_speaker = deviceId;
    return true;
}

namespace {
// Finds the local or remote site and returns what f reports. The setters below return whether the
// value differed, so false means either no such site or no change.
template <typename F>
bool change(std::vector<SiteState> &sites, SiteState &local, uint64_t id, F f)
{
    if (local.deviceId == id)
        return f(local);
    for (SiteState &s : sites)
        if (s.deviceId == id)
            return f(s);
    return false;
}
} // namespace

bool Conference::setMuted(uint64_t deviceId, bool muted)
{
    m_revision = nextRevision();
    return change(m_remote, m_local, deviceId, [muted](SiteState &s) {
        const bool changed = s.muted != muted;
        s.muted = muted;
        return changed;
    });
}

bool Conference::setVideoMuted(uint64_t deviceId, bool muted)
{
    m_revision = nextRevision();
    return change(m_remote, m_local, deviceId, [muted](SiteState &s) {
        const bool changed = s.videoMuted != muted;
        s.videoMuted = muted;
        return changed;
    });
}

bool Conference::rename(uint64_t deviceId, const std::string &name)
{
    m_revision = nextRevision();
    return change(m_remote, m_local, deviceId, [&name](SiteState &s) {
        const bool changed = s.name != name;
        s.name = name;
        return changed;
    });
}

bool Conference::setHandRaised(uint64_t deviceId, bool raised)
{
    m_revision = nextRevision();
    return change(m_remote, m_local, deviceId, [raised](SiteState &s) {
        const bool changed = s.handRaised != raised;
        s.handRaised = raised;
        return changed;
    });
}

bool Conference::setSharing(uint64_t deviceId, bool sharing)
{
    m_revision = nextRevision();
    return change(m_remote, m_local, deviceId, [sharing](SiteState &s) {
        const bool changed = s.sharing != sharing;
        s.sharing = sharing;
        return changed;
    });
}

int Conference::handsUp() const
{
    int n = m_local.handRaised ? 1 : 0;
    for (const SiteState &s : m_remote)
        n += s.handRaised ? 1 : 0;
    return n;
}

void Conference::setCapacity(int mode, const std::vector<int> &types)
{
    m_revision = nextRevision();
    // plan() relies on this order: it takes the last candidate for the page size and the first one
    // that fits for the page shown. An empty result makes it fall back to the default types.
    std::vector<int> sorted;
    for (int t : types)
        if (cellsOf(t) >= 1 && cellsOf(t) <= kMaxSites)
            sorted.push_back(t);
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (mode == LayoutModeGallery)
        m_galleryTypes = sorted;
    else if (mode == LayoutModeSpeaker)
        m_speakerTypes = sorted;
}

void Conference::setLayoutRequest(int mode, int maxType, int page)
{
    m_revision = nextRevision();
    // Mode 0 comes from the engine-drawn layout for every mode other than gallery and speaker: shown as speaker.
    m_requestMode = mode == LayoutModeGallery ? LayoutModeGallery : LayoutModeSpeaker;
    // Remembers whether the client named a real mode. Mode 0 is shown as speaker but leaves this
    // false, so plan() reports the setting as made by the engine.
    m_requestByClient = mode == LayoutModeSpeaker || mode == LayoutModeGallery;
    m_maxType = maxType > 0 ? maxType : 0;
    m_page = page > 0 ? page : 1;
    m_pinned = 0; // a new mode from the client ends a pin
}

bool Conference::setPage(int page)
{
    m_revision = nextRevision();
    if (page < 1)
        return false;
    m_page = page;
    return true;
}

void Conference::pin(uint64_t deviceId)
{
    m_revision = nextRevision();
    // Zero or an unknown id removes the current pin.
    m_pinned = (deviceId != 0 && find(deviceId)) ? deviceId : 0;
}

void Conference::imposeLayout(int mode, int type)
{
    m_revision = nextRevision();
    // A type of zero or less lifts the imposed layout, and the client's own request applies again
    // because it was never overwritten.
    m_imposedMode = type > 0 ? (mode == LayoutModeGallery ? LayoutModeGallery : LayoutModeSpeaker) : 0;
    m_imposedType = type > 0 ? type : 0;
}

int Conference::familyMode() const
{
    return m_imposedType > 0 ? m_imposedMode : m_requestMode;
}

// The pinned site comes first, then the speaker if the mode is speaker, and the other remote sites
// follow in joining order. Sites already placed are skipped so that none takes two cells. In
// gallery mode a remote speaker keeps its usual place, so cells do not jump as people talk.
std::vector<SiteState> Conference::ordered() const
{
    std::vector<SiteState> out;
    const SiteState *pinned = m_pinned ? find(m_pinned) : nullptr;
    if (pinned)
        out.push_back(*pinned);
    if (familyMode() == LayoutModeSpeaker && m_speaker && m_speaker != m_pinned) {
        if (const SiteState *s = find(m_speaker))
            out.push_back(*s);
    }
    if (m_includeLocal && m_local.deviceId != m_pinned && m_local.deviceId != m_speaker)
        out.push_back(m_local);
    for (const SiteState &s : m_remote)
        if (s.deviceId != m_pinned && !(familyMode() == LayoutModeSpeaker && s.deviceId == m_speaker))
            out.push_back(s);
    return out;
}

LayoutPlan Conference::plan(bool contentEnded) const
{
    LayoutPlan p;
    p.mode = familyMode();
    p.modeSettable = m_imposedType == 0;
    // The end of shared content outranks the other reasons. A client request counts only when the
    // resulting mode is speaker.
    p.settingMode = contentEnded
                        ? SettingContentEnded
                        : (m_requestByClient && p.mode == LayoutModeSpeaker ? SettingByClient : SettingByEngine);
    const std::vector<int> &declared = p.mode == LayoutModeGallery ? m_galleryTypes : m_speakerTypes;
    const std::vector<int> family = declared.empty() ? defaultTypes(p.mode) : declared;

    // The candidates: the declared types no larger than the client's cap.
    std::vector<int> candidates;
    // A cap of 0 means no limit. If the cap rules out every type, 101 is used so that
    // candidates.back() always has an element.
    for (int t : family)
        if (m_maxType == 0 || cellsOf(t) <= cellsOf(m_maxType))
            candidates.push_back(t);
    if (candidates.empty())
        candidates.push_back(101);
    // An imposed type sets the page size by itself, regardless of the client's cap. The lower
    // bound of 1 keeps the division below valid.
    int cells = m_imposedType > 0 ? cellsOf(m_imposedType) : cellsOf(candidates.back());
    cells = std::max(1, std::min(cells, kMaxSites));
    p.cellsPerPage = cells;

    const std::vector<SiteState> all = ordered();
    const int n = static_cast<int>(all.size());
    // Rounds up: 10 sites with 4 cells give 13 / 4 = 3 pages. A request for page 9 becomes page 3,
    // which starts at index 8 and holds 2 sites. With no sites there are 0 pages, but the page
    // number is still 1.
    p.pages = (n + cells - 1) / cells;
    p.page = std::max(1, std::min(m_page, std::max(1, p.pages)));
    const int first = (p.page - 1) * cells;
    for (int i = first; i < n && i < first + cells; ++i)
        p.sites.push_back(all[static_cast<size_t>(i)]);

    if (m_imposedType > 0) {
        p.type = m_imposedType;
    } else {
        const int onPage = static_cast<int>(p.sites.size());
        // The first candidate with enough cells wins, so a short last page can use a smaller type
        // than the full pages before it. Paging still follows the largest candidate, and an
        // imposed type stays as it is however few sites there are.
        p.type = candidates.back();
        for (int t : candidates)
            if (cellsOf(t) >= onPage) {
                p.type = t;
                break;
            }
    }
    // The index counts within this page and is left at its default when the speaker is on another
    // page. The name below is filled in either way.
    for (size_t i = 0; i < p.sites.size(); ++i)
        if (m_speaker && p.sites[i].deviceId == m_speaker)
            p.speakerIndex = static_cast<int>(i);
    if (const SiteState *s = m_speaker ? find(m_speaker) : nullptr)
        p.speakerName = s->name;
    return p;
}

} // namespace zvsim
