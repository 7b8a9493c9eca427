#pragma once

#include "engines/sim/scenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zvsim {

// Layout modes and type codes as the engine and client share them: mode 1 gallery, 2 speaker (0 from the
// client means speaker too). A type is cells x 100 + a two-digit variant (101, 201, 401, 604, ...).
enum LayoutMode { LayoutModeEngine = 0, LayoutModeGallery = 1, LayoutModeSpeaker = 2 };
// Who chose the layout: 0 the engine, 2 the client's request, 3 content ended (one indication).
enum LayoutSettingMode { SettingByEngine = 0, SettingByClient = 2, SettingContentEnded = 3 };

constexpr int kMaxSites = 30;

struct SiteState
{
    uint64_t deviceId = 0;
    std::string name;
    bool isLocal = false;
    bool muted = false;
    bool videoMuted = false;
    bool handRaised = false;
    bool sharing = false;
};

struct LayoutPlan
{
    int mode = LayoutModeSpeaker;
    int settingMode = SettingByEngine;
    int type = 101;
    bool modeSettable = true;
    int speakerIndex = -1; // index of the active speaker in sites, -1 when not on this page
    std::string speakerName;
    int page = 1;  // current page, from 1
    int pages = 0; // ceil(participants / cells per page)
    int cellsPerPage = 1;
    std::vector<SiteState> sites; // this page's sites, at most kMaxSites
};

// One meeting as the local user sees it: who is in it, who speaks, and how the engine lays it out for the
// capacities, page and pin the client asked for. Not thread-safe; the engine guards it.
class Conference
{
public:
    Conference(const Meeting &meeting, const std::string &localName, uint64_t localDeviceId, bool includeLocalInSites);

    const Meeting &meeting() const { return m_meeting; }
    const std::vector<SiteState> &participants() const { return m_remote; }
    SiteState &local() { return m_local; }
    const SiteState *find(uint64_t deviceId) const;
    const SiteState *findByName(const std::string &name) const;
    int participantCount() const { return static_cast<int>(m_remote.size()) + 1; }

    // Participant changes; each returns false when nothing changed.
    bool join(const Participant &p);
    bool leave(uint64_t deviceId);
    bool setSpeaker(uint64_t deviceId);
    bool setMuted(uint64_t deviceId, bool muted);
    bool setVideoMuted(uint64_t deviceId, bool muted);
    bool rename(uint64_t deviceId, const std::string &name);
    bool setHandRaised(uint64_t deviceId, bool raised);
    bool setSharing(uint64_t deviceId, bool sharing);
    uint64_t speaker() const { return m_speaker; }
    int handsUp() const;

    // What the client asked for.
    void setCapacity(int mode, const std::vector<int> &types);
    void setLayoutRequest(int mode, int maxType, int page);
    bool setPage(int page);
    void pin(uint64_t deviceId); // deviceId 0 unpins
    uint64_t pinned() const { return m_pinned; }
    void imposeLayout(int mode, int type); // host-imposed; type 0 lifts it

    LayoutPlan plan(bool contentEnded = false) const;
    // Moves on with every change that can alter the plan, so a plan made earlier can be kept until it does.
    uint64_t revision() const { return m_revision; }

    static std::vector<int> defaultTypes(int mode);
    static int cellsOf(int type) { return type / 100; }

private:
    int familyMode() const;
    std::vector<SiteState> ordered() const;

    Meeting m_meeting;
    SiteState m_local;
    bool m_includeLocal;
    std::vector<SiteState> m_remote; // join order
    uint64_t m_speaker = 0;
    uint64_t m_pinned = 0;
    uint64_t m_nextDeviceId = 1000;
    std::vector<int> m_galleryTypes;
    std::vector<int> m_speakerTypes;
    int m_requestMode = LayoutModeSpeaker;
    bool m_requestByClient = false;
    int m_maxType = 0;
    int m_page = 1;
    int m_imposedMode = 0;
    int m_imposedType = 0;
    uint64_t m_revision = 0;
};

} // namespace zvsim
