/*
 * Turns the conference's layout plan into the site, page and layout records the client receives,
 * and keeps the client's layout requests, receive limits and windows. A request is checked before
 * m_mutex is taken; its values are then stored in the engine and, where the conference needs them,
 * handed to m_conf. sendLayoutLocked then delivers the resulting plan and its page numbers as one
 * event. A change of windows also goes through restartTimersLocked, since the frame timer runs
 * only while there is a window or a frame format to serve. The methods ending in Locked expect the
 * caller to hold m_mutex.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <algorithm>
#include <memory>

using namespace zv::engine;

namespace zvsim {

// Layout: the indication, pages and pins, and the windows the engine draws into.

ZVSite ZVSdkEngine::siteRecord(const SiteState &s, int index) const
{
    // The index is the site's position in the plan with the local site counted in, the same
    // position frameTick uses for m_remoteWindows. An index of -1, or one past the windows given,
    // leaves the window as a fresh record has it.
    ZVSite site;
    if (s.isLocal)
        site.window = m_localWindow;
    else if (index >= 0 && static_cast<size_t>(index) < m_remoteWindows.size())
        site.window = m_remoteWindows[static_cast<size_t>(index)];
    site.is_local = s.isLocal;
    copyText(site.name, s.name);
    site.device_id = s.deviceId;
    site.mic_muted = s.muted;
    site.remote_muted = false;
    return site;
}

void ZVSdkEngine::fillIndication(const LayoutPlan &plan, ZVLayoutIndication &out) const
{
    out.clear();
    out.mode = plan.mode;
    out.setting_mode = plan.settingMode;
    out.type = plan.type;
    out.mode_settable = plan.modeSettable;
    out.warm_up_type = m_warmUp ? 1 : 0;
    copyText(out.speaker_name, plan.speakerName);
    out.speaker_index = plan.speakerIndex;
    // The record has a fixed array, so the count is capped before the loop uses it; sites past
    // ZV_MAX_LAYOUT_SITES are left out.
    out.sites_size = static_cast<int32_t>(std::min<size_t>(plan.sites.size(), ZV_MAX_LAYOUT_SITES));
    for (int i = 0; i < out.sites_size; ++i)
        out.sites[i] = siteRecord(plan.sites[static_cast<size_t>(i)], i);
}

ZVPageInfo ZVSdkEngine::pageInfoLocked() const
{
    ZVPageInfo info;
    // Without a conference the caller gets a default record, not an error, so getPageInfo still
    // returns 0.
    if (!m_conf)
        return info;
    const LayoutPlan plan = m_conf->plan();
    info.current_page = plan.page;
    info.pages_number = plan.pages;
    // A neighbour of 0 means there is no such page. Page 1 of 3 gives previous 0 and next 2; page
    // 3 of 3 gives previous 2 and next 0.
    info.prev_page_number = plan.page > 1 ? plan.page - 1 : 0;
    info.next_page_number = plan.page < plan.pages ? plan.page + 1 : 0;
    return info;
}

// Does nothing outside a connected call, so setters can use it at any time without checking the
// state themselves. contentEnded is passed on to the plan for the moment a share stops.
void ZVSdkEngine::sendLayoutLocked(bool contentEnded)
{
    if (!m_conf || m_call != CallState::Connected)
        return;
    // The indication is large: built once and shared by the event, not copied per hop.
    auto layout = std::make_shared<ZVLayoutIndication>();
    fillIndication(m_conf->plan(contentEnded), *layout);
    // Read under the same lock as the layout, so both callbacks describe one state even though
    // they run later.
    ZVPageInfo page = pageInfoLocked();
    deliver([layout, page](Handler &h) mutable {
        h.onLayoutIndication(*layout);
        h.onPageInfo(page);
    });
}

int ZVSdkEngine::setLayout(const ZVLayoutRequest &request)
{
    ZV_SIMPLE(309, setLayout, str(request.mode), str(request.max_type), str(request.page), str(request.windows_size))
    if (request.mode < 0 || request.mode > 2 || request.windows_size < 0 || request.windows_size > ZV_MAX_LAYOUT_SITES)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The request is stored even when there is no conference; only the hand-over to m_conf below
    // depends on one.
    m_layoutRequested = true;
    m_reqMode = request.mode;
    m_reqMaxType = request.max_type;
    m_reqPage = request.page;
    // A receive capacity belongs to the layout it was set for: a new layout receives every site of its page
    // until the client limits it again.
    m_recvStreams = 0;
    // A request with no windows keeps those given earlier. One with windows replaces the whole
    // list, which can also start the frame timer.
    if (request.windows_size > 0) {
        m_remoteWindows.assign(request.windows, request.windows + request.windows_size);
        restartTimersLocked();
    }
    if (m_conf) {
        m_conf->setLayoutRequest(request.mode, request.max_type, request.page);
        sendLayoutLocked();
    }
    return 0;
}

int ZVSdkEngine::setLayoutCapacity(int mode, const int *types, unsigned int size)
{
    std::vector<std::string> args{str(mode), str(size)};
    std::vector<int> list;
    // Copied only within the limit, so the journal loop below never walks an oversized or null
    // array. The arguments are judged after recording, so a rejected call is still journaled.
    if (types && size <= 256)
        list.assign(types, types + size);
    for (int t : list)
        args.push_back(str(t));
    record(297, "setLayoutCapacity", args);
    if (int rc = takeFailure("setLayoutCapacity"))
        return rc;
    if ((mode != LayoutModeGallery && mode != LayoutModeSpeaker) || (size > 0 && !types) || size > 256)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    (mode == LayoutModeGallery ? m_galleryTypes : m_speakerTypes) = list;
    if (m_conf) {
        m_conf->setCapacity(mode, list);
        sendLayoutLocked();
    }
    return 0;
}

int ZVSdkEngine::setMaxRecvVideo(unsigned int num)
{
    ZV_SIMPLE(295, setMaxRecvVideo, str(num))
    std::lock_guard<std::mutex> lock(m_mutex);
    // The minimum is taken while the value is still unsigned, so a huge number becomes the cap and
    // not a negative int. frameTick reads it at its next run; no layout is sent.
    m_maxRecvVideo = static_cast<int>(std::min<unsigned int>(num, ZV_MAX_LAYOUT_SITES));
    return 0;
}

int ZVSdkEngine::setRecvVideoCapacity(const ZVVideoCapacity &capacity)
{
    ZV_SIMPLE(299, setRecvVideoCapacity, str(capacity.max_streams), str(capacity.max_vsize.width),
              str(capacity.max_vsize.height))
    if (capacity.max_streams < 0 || capacity.max_vsize.width < 0 || capacity.max_vsize.height < 0)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A value of 0 sets no limit of its own: frameTick then uses m_maxRecvVideo alone. Otherwise
    // the smaller of the two applies.
    m_recvStreams = std::min(capacity.max_streams, ZV_MAX_LAYOUT_SITES);
    // A size with a zero side keeps the earlier width and height, so a client can change the
    // stream count alone.
    if (capacity.max_vsize.width > 0 && capacity.max_vsize.height > 0) {
        // Clearing the lowest bit makes the side even, as the half-size colour planes of 4:2:0
        // frames need. A width of 641 becomes 640, 3000 becomes 1920, and 1 becomes 0, which the
        // minimum below lifts to 16.
        m_recvWidth = std::min(1920, capacity.max_vsize.width) & ~1;
        m_recvHeight = std::min(1080, capacity.max_vsize.height) & ~1;
        m_recvWidth = std::max(m_recvWidth, 16);
        m_recvHeight = std::max(m_recvHeight, 16);
    }
    return 0;
}

int ZVSdkEngine::notifyLayoutIndication()
{
    ZV_SIMPLE(300, notifyLayoutIndication)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected)
        return kWrongState;
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::setPageSetting(const ZVPageSetting &setting)
{
    ZV_SIMPLE(311, setPageSetting, str(setting.type), str(static_cast<uint64_t>(setting.deviceIds[0])))
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    // Only the first device id is used, and a type of 0 or below passes id 0 in its place.
    m_conf->pin(setting.type > 0 ? setting.deviceIds[0] : 0);
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::getPageInfo(ZVPageInfo &info)
{
    ZV_SIMPLE(312, getPageInfo)
    std::lock_guard<std::mutex> lock(m_mutex);
    info = pageInfoLocked();
    return 0;
}

int ZVSdkEngine::setPage(int pageNumber)
{
    ZV_SIMPLE(313, setPage, str(pageNumber))
    if (pageNumber < 1)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_call != CallState::Connected || !m_conf)
        return kWrongState;
    // Kept beside the request of setLayout, so the stored page follows the client's latest choice.
    // Unlike setLayout, this needs a connected call.
    m_reqPage = pageNumber;
    m_conf->setPage(pageNumber);
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::setRemoteVideoWindow(void **windows, unsigned int size)
{
    ZV_SIMPLE(315, setRemoteVideoWindow, str(size))
    if ((size > 0 && !windows) || size > 64)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // A size of 0 empties the list, after which the frame timer stays only if another window or a
    // frame format still needs it.
    m_remoteWindows.assign(windows, windows + size);
    restartTimersLocked();
    // Windows given during a call change where each site is painted: the client hears it at once.
    sendLayoutLocked();
    return 0;
}

int ZVSdkEngine::setLocalVideoWindow(void *id)
{
    ZV_SIMPLE(71, setLocalVideoWindow, str(static_cast<const void *>(id)))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_localWindow = id;
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::setRemoteContentWindow(void *id)
{
    ZV_SIMPLE(73, setRemoteContentWindow, str(static_cast<const void *>(id)))
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentWindow = id;
    restartTimersLocked();
    return 0;
}

int ZVSdkEngine::setLocalContentWindow(void *id, int mode)
{
    ZV_SIMPLE(74, setLocalContentWindow, str(static_cast<const void *>(id)), str(mode))
    return 0;
}

// The painting goes through the dispatcher and is not done in the caller. This tick reuses the
// current frame number and delivers no frames, so the frame sequence is not disturbed.
int ZVSdkEngine::repaintVideo()
{
    ZV_SIMPLE(94, repaintVideo)
    m_dispatcher->post([this] { frameTick(true); }); // windows only, at once
    return 0;
}

int ZVSdkEngine::setVideoActive(int active)
{
    ZV_SIMPLE(158, setVideoActive, str(active))
    if (active < 0 || active > 3)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    // With 0, frameTick delivers no frames and paints no windows, shared content included; it
    // treats 1 to 3 alike.
    m_videoActive = active;
    return 0;
}

int ZVSdkEngine::videoActive()
{
    record(159, "videoActive");
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_videoActive;
}

bool ZVSdkEngine::imposeLayout(int mode, int type)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_conf)
        return false;
    // The client's own stored request (m_reqMode, m_reqMaxType) is left as it was. The result is
    // true once a conference has taken the layout, even if no call is connected and nothing is
    // sent.
    m_conf->imposeLayout(mode, type);
    sendLayoutLocked();
    return true;
}

} // namespace zvsim
