#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

using namespace zv::engine;

namespace zvsim {

// What a scenario scripts about the call's state beyond the participants: the recording and live marks, losing and
// regaining the registration, the meeting's sharing information, and the network conditions the statistics show.
//
// Steps (the meeting's "events" or IControl::script with an empty participant):
//   live          "1" streamed live (recording state 1 with the live flag), "0" neither recorded nor live
//   unregister    the client lost its registration (onRegister false); register brings it back
//   sharingInfo   "<meeting name>|<allowToShareConfInfo>": the sharing information arrives again with these
//   statistics    comma-separated key=value: lost (packets), loss (per cent), encrypted (0/1), delay, jitter (ms),
//                 content (1: a received content stream), whiteboard (1: a sent whiteboard stream), count (the
//                 number of entries the engine reports, even beyond the 32 its record holds); "reset" clears all

namespace {

ZVStreamStats streamEntry(ZV_STREAM_TYPE type, int dir, const char *codec, float rate, float fps, int w, int h)
{
    ZVStreamStats s;
    s.type = type;
    s.dir = dir;
    copyText(s.codec, codec);
    s.lineRate = rate;
    s.actualLineRate = rate * 0.96f;
    s.frameRate = fps;
    s.resolution.width = w;
    s.resolution.height = h;
    s.encrypted = true;
    s.delay = 18.0f;
    s.jitter = 2.0f;
    s.bandwidth = rate * 1.2f;
    return s;
}

void append(ZVStats &stats, const ZVStreamStats &entry)
{
    const int at = stats.streams_size < 0 ? 0 : stats.streams_size;
    if (at >= ZV_MAX_STATS_STREAMS)
        return;
    stats.streams[at] = entry;
    stats.streams_size = at + 1;
}

} // namespace

bool ZVSdkEngine::applyStatsStepLocked(const std::string &action, const std::string &value)
{
    if (action == "live") {
        ZVRecordingInfo recording;
        std::memset(&recording, 0, sizeof recording);
        recording.live = std::atoi(value.c_str()) != 0;
        recording.state = recording.live ? 1 : 0;
        deliver([recording](Handler &h) mutable { h.onRecordingIndication(recording); });
        return true;
    }
    if (action == "unregister" || action == "register") {
        const bool registered = action == "register";
        deliver([registered](Handler &h) { h.onRegister(registered); });
        return true;
    }
    if (action == "sharingInfo") {
        const size_t bar = value.find('|');
        ZVConferenceSharingInfo sharing;
        copyText(sharing.confName.value, value.substr(0, bar));
        if (bar != std::string::npos)
            copyText(sharing.allowToShareConfInfo, value.substr(bar + 1));
        deliver([sharing](Handler &h) mutable { h.onConferenceSharingInfo(sharing); });
        return true;
    }
    if (action == "statistics") {
        if (value == "reset") {
            m_statsScript = StatsScript();
            return true;
        }
        std::istringstream pairs(value);
        std::string pair;
        while (std::getline(pairs, pair, ',')) {
            const size_t eq = pair.find('=');
            if (eq == std::string::npos)
                continue;
            const std::string key = pair.substr(0, eq);
            const char *v = pair.c_str() + eq + 1;
            if (key == "lost")
                m_statsScript.lost = std::atoll(v);
            else if (key == "loss")
                m_statsScript.lossRate = static_cast<float>(std::atof(v));
            else if (key == "encrypted")
                m_statsScript.encrypted = std::atoi(v) != 0;
            else if (key == "delay")
                m_statsScript.delay = static_cast<float>(std::atof(v));
            else if (key == "jitter")
                m_statsScript.jitter = static_cast<float>(std::atof(v));
            else if (key == "content")
                m_statsScript.content = std::atoi(v) != 0;
            else if (key == "whiteboard")
                m_statsScript.whiteboard = std::atoi(v) != 0;
            else if (key == "count")
                m_statsScript.reportedCount = std::atoi(v);
        }
        return true;
    }
    return false;
}

void ZVSdkEngine::applyStatsScriptLocked(ZVStats &stats) const
{
    const StatsScript &script = m_statsScript;
    if (script.content)
        append(stats, streamEntry(ZV_STREAM_CONTENT, 1, "H.264", 1200.0f, 15.0f, 1920, 1080));
    if (script.whiteboard)
        append(stats, streamEntry(ZV_STREAM_WHITEBOARD, 0, "H.264", 300.0f, 10.0f, 1366, 768));
    const int real = stats.streams_size < 0 ? 0 : stats.streams_size;
    for (int i = 0; i < real && i < ZV_MAX_STATS_STREAMS; ++i) {
        ZVStreamStats &s = stats.streams[i];
        s.packetsLost = script.lost;
        s.lossRate = script.lossRate;
        s.encrypted = script.encrypted;
        if (script.delay >= 0)
            s.delay = script.delay;
        if (script.jitter >= 0)
            s.jitter = script.jitter;
    }
    if (script.reportedCount >= 0) {
        // A record filled to the brim first, then the count as the engine states it.
        for (int i = real; i < ZV_MAX_STATS_STREAMS && i < script.reportedCount; ++i)
            append(stats, streamEntry(ZV_STREAM_VIDEO, 1, "H.264", 600.0f, kFrameRate, 640, 360));
        stats.streams_size = script.reportedCount;
    }
}

} // namespace zvsim
