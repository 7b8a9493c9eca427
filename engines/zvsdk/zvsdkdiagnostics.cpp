/*
 * Reports made-up call statistics and a diagnosis, simulates a network test, and hands feedback
 * files to a server or a local folder. Statistics are rebuilt on each request from the call,
 * camera and conference state. The network test needs nettoolInit first; its result arrives later
 * from a dispatcher task, which stores it for nettoolGetReport and announces it. Feedback is
 * checked during the call, but the transfer runs as a posted task that reports through
 * onUploadFeedback.
 */
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdkfeedbackupload.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

using namespace zv::engine;

namespace zvsim {

// Diagnostics: statistics, the diagnosis, the network test and feedback uploads.

int ZVSdkEngine::getStats(ZVStats &stats)
{
    ZV_SIMPLE(31, getStats)
    std::lock_guard<std::mutex> lock(m_mutex);
    // Cleared before the state check, so that outside a call the client gets success with no
    // streams, not leftovers from its last request.
    stats.streams_size = 0;
    if (m_call != CallState::Connected || !m_conf)
        return 0;
    // Adds one stream and derives the other rates from the given one: 64 becomes an actual rate of
    // 61.44 and a bandwidth of 76.8. Streams beyond the array's size are dropped silently.
    auto add = [&stats](ZV_STREAM_TYPE type, int dir, const char *codec, float rate, float fps, int w, int h) {
        if (stats.streams_size >= ZV_MAX_STATS_STREAMS)
            return;
        ZVStreamStats &s = stats.streams[stats.streams_size++];
        s.clear();
        s.type = type;
        s.dir = dir;
        copyText(s.codec, codec);
        s.lineRate = rate;
        s.actualLineRate = rate * 0.96f;
        s.frameRate = fps;
        s.resolution.width = w;
        s.resolution.height = h;
        s.packetsLost = 0;
        s.lossRate = 0.0f;
        s.encrypted = true;
        s.delay = 18.0f;
        s.jitter = 2.0f;
        s.bandwidth = rate * 1.2f;
    };
    add(ZV_STREAM_AUDIO, 0, "OPUS", 64.0f, 0.0f, 0, 0);
    add(ZV_STREAM_AUDIO, 1, "OPUS", 64.0f, 0.0f, 0, 0);
    if (m_cameraOn)
        add(ZV_STREAM_VIDEO, 0, "H.264", m_hd ? 1500.0f : 800.0f, kFrameRate, m_hd ? 1280 : 640, m_hd ? 720 : 360);
    const LayoutPlan plan = m_conf->plan();
    // Direction 1 is the receiving side, with one stream for each remote site whose video is on.
    // With the camera on and three remote sites, one of them muted, the total is two audio and
    // three video streams.
    for (const SiteState &s : plan.sites)
        if (!s.isLocal && !s.videoMuted)
            add(ZV_STREAM_VIDEO, 1, "H.264", 600.0f, kFrameRate, m_recvWidth, m_recvHeight);
    // Runs last, so that the script works on the finished list.
    applyStatsScriptLocked(stats);
    return 0;
}

int ZVSdkEngine::getDiag(ZVDiag &diag)
{
    ZV_SIMPLE(230, getDiag)
    std::lock_guard<std::mutex> lock(m_mutex);
    fillDiagLocked(diag);
    return 0;
}

int ZVSdkEngine::getDiagString(char *diag)
{
    ZV_SIMPLE(231, getDiagString)
    if (!diag)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string value = std::string("{\"advice\":0,\"inCall\":") +
                              (m_call == CallState::Connected ? "true" : "false") +
                              ",\"bandwidth\":" + std::to_string(m_bandwidth) + "}";
    // The call has no length argument, so the caller's buffer is taken to hold 4096 bytes.
    writeOut(diag, 4096, value);
    return 0;
}

int ZVSdkEngine::nettoolInit(const char *host_ip, int port)
{
    ZV_SIMPLE(232, nettoolInit, str(host_ip), str(port))
    // The test runs against the local machine only.
    if (!host_ip || (std::string(host_ip) != "127.0.0.1" && std::string(host_ip) != "localhost") || port <= 0 ||
        port > 65535)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nettool = true;
    // A new session drops the previous report, so nettoolGetReport fails until the next test is
    // done.
    m_netReport.clear();
    m_netTestServer = host_ip;
    return 0;
}

int ZVSdkEngine::nettoolSetUdpBandwidth(unsigned int bw_k)
{
    ZV_SIMPLE(239, nettoolSetUdpBandwidth, str(bw_k))
    std::lock_guard<std::mutex> lock(m_mutex);
    // The bandwidth is not stored; the call only checks that the tool has been initialised.
    return m_nettool ? 0 : kWrongState;
}

int ZVSdkEngine::nettoolTestStart()
{
    ZV_SIMPLE(234, nettoolTestStart)
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_nettool)
        return kWrongState;
    if (m_netTestDelayMs < 0)
        return 0; // a test that never reports
    m_dispatcher->post(
        [this] {
            std::string report;
            {
                std::lock_guard<std::mutex> l(m_mutex);
                report = networkTestReportLocked();
            }
            {
                std::lock_guard<std::mutex> l(m_mutex);
                // The tool may have been shut down during the delay. The result is then dropped,
                // with neither a stored report nor an event.
                if (!m_nettool)
                    return;
                m_netReport = report;
            }
            // The text is captured by value, so the pointer given to the handler stays valid
            // during the callback.
            deliver([report](Handler &h) { h.onNetworkReport(0, report.c_str()); });
        },
        m_netTestDelayMs);
    return 0;
}

int ZVSdkEngine::nettoolGetReport(char *report)
{
    ZV_SIMPLE(236, nettoolGetReport)
    if (!report)
        return kBadArgument;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_netReport.empty()) {
        report[0] = '\0';
        return kWrongState;
    }
    return writeOut(report, 2048, m_netReport) ? 0 : kFailed;
}

int ZVSdkEngine::nettoolunInit()
{
    ZV_SIMPLE(237, nettoolunInit)
    std::lock_guard<std::mutex> lock(m_mutex);
    // The last report is left in place and can still be read after this.
    m_nettool = false;
    return 0;
}

int ZVSdkEngine::enableCDRReport(const char *address)
{
    ZV_SIMPLE(222, enableCDRReport, str(address)) return 0;
}

int ZVSdkEngine::uploadFeedbackFiles(ZVFeedbackInfo *info)
{
    ZV_SIMPLE(220, uploadFeedbackFiles)
    if (!info)
        return kBadArgument;
    std::vector<std::string> files;
    for (const auto &p : info->path) {
        // The fields are fixed-size arrays that may be filled to the last byte without a closing
        // zero, so the length search is bounded by the array.
        const std::string path(p, ::strnlen(p, sizeof p));
        if (!path.empty()) {
            // One missing file refuses the whole upload before anything is sent or copied. Empty
            // slots are just skipped.
            if (!QFileInfo(QString::fromStdString(path)).isFile())
                return kBadArgument;
            files.push_back(path);
        }
    }
    if (files.empty())
        return kBadArgument;
    const std::string address(info->address, ::strnlen(info->address, sizeof info->address));
    if (isFeedbackServerAddress(address)) {
        // To the feedback server: the package (first path) with the texts, on the engine thread.
        FeedbackUpload upload{address,
                              files.front(),
                              std::string(info->content, ::strnlen(info->content, sizeof info->content)),
                              std::string(info->contacts, ::strnlen(info->contacts, sizeof info->contacts)),
                              std::string(info->version, ::strnlen(info->version, sizeof info->version)),
                              std::string()};
        {
            // The lock covers only the reading of the certificate path; the task then owns a full
            // copy of the upload and needs nothing from the caller's info.
            std::lock_guard<std::mutex> lock(m_mutex);
            upload.rootCaPath = m_rootCaPath;
        }
        m_dispatcher->post([this, upload] {
            uploadFeedbackPackage(
                upload, [this](int progress) { deliver([progress](Handler &h) { h.onUploadFeedback(progress); }); });
        });
        return 0;
    }
    if (m_scenario.uploadFolder.empty())
        return kWrongState;
    const std::string folder = m_scenario.uploadFolder;
    m_dispatcher->post([this, files, folder] {
        QDir dir(QString::fromStdString(folder));
        dir.mkpath(QStringLiteral("."));
        int copied = 0;
        for (const std::string &f : files) {
            // Only the file's own name is used, so nothing lands outside the upload folder.
            const QString target = dir.filePath(QFileInfo(QString::fromStdString(f)).fileName());
            // QFile::copy does not overwrite, so an earlier file of that name has to go first. If
            // two given files share a name, the later one remains.
            QFile::remove(target);
            copied += QFile::copy(QString::fromStdString(f), target) ? 1 : 0;
        }
        // On this route the number reported is the count of files copied, so 0 means that none
        // was.
        deliver([copied](Handler &h) { h.onUploadFeedback(copied); });
    });
    return 0;
}

} // namespace zvsim
