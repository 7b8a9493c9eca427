/*
 * Produces the network test report as JSON and fills the diagnosis record from the login and call
 * state. The figures come from m_bandwidth and from constants in the code, not from traffic. Each
 * measure is graded by thresholds, and the worst grade decides the quality of a direction. A
 * report stored through setNetworkTest takes the place of the built one. The methods ending in
 * Locked expect m_mutex to be held.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <cstdio>
#include <string>

using namespace zv::engine;

namespace zvsim {

// Network detection and the diagnosis record: what the engine's network test tool measures on the route the
// client picked, and how the engine grades its connections (levels 1 normal to 5 failed, 0 absent).

namespace {

// Levels of one measure: 1 normal, 2 available, 3 poor, 4 failed.
int gradeUp(double value, double normal, double available, double poor)
{
    // For measures where more is better. The limits are inclusive and must be passed in falling
    // order: a bandwidth of 512 against 1024, 512, 256 misses the first, meets the second and gets
    // level 2.
    if (value >= normal)
        return 1;
    if (value >= available)
        return 2;
    if (value >= poor)
        return 3;
    return 4;
}

int gradeDown(double value, double normal, double available, double poor)
{
    // For measures where less is better, with inclusive limits in rising order: a jitter of 20
    // against 20, 50, 100 is level 1, and 20.1 is level 2.
    if (value <= normal)
        return 1;
    if (value <= available)
        return 2;
    if (value <= poor)
        return 3;
    return 4;
}

std::string direction(const char *name, int bandwidthK, double jitterMs, double rttMs, double lostPercent,
                      int outOfOrder, int packets)
{
    const int bwLevel = gradeUp(bandwidthK, 1024, 512, 256);
    const int jitterLevel = gradeDown(jitterMs, 20, 50, 100);
    const int rttLevel = gradeDown(rttMs, 100, 200, 400);
    const int lostLevel = gradeDown(lostPercent, 1, 3, 8);
    const int orderLevel = gradeDown(outOfOrder, 5, 20, 50);
    // One bad measure is enough to lower the whole direction. A bandwidth of 800 has level 2; with
    // the other four at level 1 the worst is 2, and the quality becomes 1.
    int worst = bwLevel;
    for (int l : {jitterLevel, rttLevel, lostLevel, orderLevel})
        worst = l > worst ? l : worst;
    const int quality = worst <= 1 ? 2 : worst == 2 ? 1 : 0; // 2 normal, 1 available, 0 poor
    // snprintf cuts the text at this size instead of writing past it, so a new field needs the
    // buffer checked: a cut report would no longer parse as JSON. The name is inserted without
    // escaping and has to be plain text.
    char buf[640];
    std::snprintf(buf, sizeof buf,
                  "{\"direction\":\"%s\",\"lost_packets\":%d,\"packets\":%d,\"jitter_ms\":%.1f,"
                  "\"jitter_ms_level\":%d,\"out_of_order\":%d,\"out_of_order_level\":%d,\"round_trip_time\":%.1f,"
                  "\"round_trip_time_level\":%d,\"lost_percent\":%.2f,\"lost_percent_level\":%d,"
                  "\"bits_per_second\":%d,\"bits_per_second_level\":%d,\"net_quality\":%d}",
                  name, static_cast<int>(packets * lostPercent / 100.0), packets, jitterMs, jitterLevel, outOfOrder,
                  orderLevel, rttMs, rttLevel, lostPercent, lostLevel, bandwidthK, bwLevel, quality);
    return buf;
}

void setItem(ZVDiagItem &item, const std::string &value, int level)
{
    copyText(item.reservedText1, value);
    item.reservedInt1 = level;
}

} // namespace

void ZVSdkEngine::setNetworkTest(const std::string &report, int64_t delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty report brings back the built one, because networkTestReportLocked tests for
    // emptiness.
    m_netTestReport = report;
    m_netTestDelayMs = delayMs;
}

std::string ZVSdkEngine::networkTestReportLocked() const
{
    if (!m_netTestReport.empty())
        return m_netTestReport;
    // The route is the local machine: the link is as good as the call rate the client allows.
    const int bw = static_cast<int>(m_bandwidth);
    // The up link gets nine tenths of the rate, so the two directions can be graded differently.
    // At 1024 the down link has level 1 and quality 2, while the up link has 921, level 2 and
    // quality 1.
    const std::string down = direction("down_link", bw, 2.4, 1.2, 0.0, 0, 2400);
    const std::string up = direction("up_link", bw * 9 / 10, 3.1, 1.2, 0.0, 1, 2150);
    return "{\"err_code\":0,\"bw_setting\":" + std::to_string(bw) + ",\"err\":\"\",\"report\":[" + down + "," + up +
           "]}";
}

void ZVSdkEngine::fillDiagLocked(ZVDiag &diag) const
{
    // Starting from a fresh record keeps values of an earlier login or call from remaining in
    // items that are not filled this time.
    diag = ZVDiag();
    if (m_session.loggedIn) {
        setItem(diag.reservedItem1, m_server, 1);
        setItem(diag.reservedItem5, m_server, 1);
    }
    if (m_call == CallState::Connected && m_conf) {
        ZVDiagCall &call = diag.reservedCall1;
        setItem(call.reservedItem1, "In call", 1);
        const int rate = static_cast<int>(m_bandwidth);
        setItem(call.reservedRole1.reservedItem1, std::to_string(rate) + " kbps", rate >= 512 ? 1 : 2);
        setItem(call.reservedRole2.reservedItem1, std::to_string(rate * 9 / 10) + " kbps", rate >= 512 ? 1 : 2);
        // Fills one stream's two media entries, the second on the next port up: 5004 gives 5004
        // and 5005, 5006 gives 5006 and 5007. Both entries get the same fixed good values.
        auto media = [this](ZVDiagStream &s, int port) {
            copyText(s.reservedMedia1.reservedText1, m_server + ":" + std::to_string(port));
            copyText(s.reservedMedia2.reservedText1, "127.0.0.1:" + std::to_string(port + 1));
            for (ZVDiagMedia *m : {&s.reservedMedia1, &s.reservedMedia2}) {
                setItem(m->reservedItem1, "Good", 1);
                setItem(m->reservedItem2, "0.0%", 1);
                setItem(m->reservedItem3, "2 ms", 1);
            }
            setItem(s.reservedItem1, "18 ms", 1);
        };
        media(call.reservedStream1, 5004);
        // The second stream is filled only while the camera is on; otherwise it keeps its default
        // values.
        if (m_cameraOn)
            media(call.reservedStream2, 5006);
    }
    diag.advice = 0;
    copyText(diag.adviceParam, "");
}

} // namespace zvsim
