// Video windows, frames and layout operations.
#include "models/engine/czvsdkmanager_p.h"

#include <QStringList>

namespace zv_app {
namespace models {

using namespace zv::engine;

bool CZVSdkManager::setLocalVideoWindow(void *id)
{
    // This guard must stay ahead of the first use of m_pZVEngine, which is dereferenced below with
    // no check of its own. Its second argument follows the method's return type: false here, 0 in
    // videoActive().
    ZV_REQUIRE_ENGINE(ZV_FN(setLocalVideoWindow), false);
    // Logged before the engine is called, so the handle is on record even if the call does not
    // come back. The handle itself goes on as given, with no null check here.
    qInfo() << ZV_FN(setLocalVideoWindow) << "id:" << id;
    const int rst = m_pZVEngine->setLocalVideoWindow(id);
    ZV_RETURN_OK(ZV_FN(setLocalVideoWindow), rst);
}

// Array and count are passed on unchecked, so size must not exceed the number of handles behind
// windows. Only the count is logged, not the handles.
bool CZVSdkManager::setRemoteVideoWindow(void **windows, unsigned int size)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setRemoteVideoWindow), false);
    qInfo() << ZV_FN(setRemoteVideoWindow) << "size:" << size;
    const int rst = m_pZVEngine->setRemoteVideoWindow(windows, size);
    ZV_RETURN_OK(ZV_FN(setRemoteVideoWindow), rst);
}

bool CZVSdkManager::setRemoteContentWindow(void *id)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setRemoteContentWindow), false);
    qInfo() << ZV_FN(setRemoteContentWindow) << "id:" << id;
    const int rst = m_pZVEngine->setRemoteContentWindow(id);
    ZV_RETURN_OK(ZV_FN(setRemoteContentWindow), rst);
}

bool CZVSdkManager::repaintVideo()
{
    ZV_REQUIRE_ENGINE(ZV_FN(repaintVideo), false);
    qInfo() << ZV_FN(repaintVideo);
    const int rst = m_pZVEngine->repaintVideo();
    ZV_RETURN_OK(ZV_FN(repaintVideo), rst);
}

// Frame delivery is switched on per stream: remote video, local video, remote content, in that order. A failed
// stream does not stop the others; the result says whether all three took the format.
#define ZV_VIDEO_RENDER_THREE_CALLS(fn, format)                                                                        \
    do {                                                                                                               \
        const int remoteVideo = m_pZVEngine->enableVideoRender(ZV_STREAM_VIDEO, 1, 1, 1, 1, (format));                 \
        if (remoteVideo != 0)                                                                                          \
            qInfo() << fn << "ZV_STREAM_VIDEO remote Failed, rst:" << remoteVideo;                                     \
        const int localVideo = m_pZVEngine->enableVideoRender(ZV_STREAM_VIDEO, 0, 1, 1, 1, (format));                  \
        if (localVideo != 0)                                                                                           \
            qInfo() << fn << "ZV_STREAM_VIDEO local Failed, rst:" << localVideo;                                       \
        const int remoteContent = m_pZVEngine->enableVideoRender(ZV_STREAM_CONTENT, 1, 1, 1, 1, (format));             \
        if (remoteContent != 0)                                                                                        \
            qInfo() << fn << "ZV_STREAM_CONTENT Failed, rst:" << remoteContent;                                        \
        ZV_DONE(fn);                                                                                                   \
        return remoteVideo == 0 && localVideo == 0 && remoteContent == 0;                                              \
    } while (0)

bool CZVSdkManager::enableBGRA32VideoRender()
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableBGRA32VideoRender), false);
    qInfo() << ZV_FN(enableBGRA32VideoRender);
    // The macro itself returns, so a statement placed after it would not run. With engine results
    // 0, 5 and 0 it logs the local failure, still makes the content call and returns false,
    // although two of the three streams took the format.
    ZV_VIDEO_RENDER_THREE_CALLS(ZV_FN(enableBGRA32VideoRender), ZV_PIX_FMT_BGRA32);
}

// Differs from enableBGRA32VideoRender() only in the pixel format handed to the three calls. As
// there, false can mean a partial switch, so a caller cannot conclude that every stream kept its
// former format.
bool CZVSdkManager::enableYUV420PVideoRender()
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableYUV420PVideoRender), false);
    qInfo() << ZV_FN(enableYUV420PVideoRender);
    ZV_VIDEO_RENDER_THREE_CALLS(ZV_FN(enableYUV420PVideoRender), ZV_PIX_FMT_YUV420P);
}

bool CZVSdkManager::releaseFrame(ZVFrame &frame)
{
    // Once per replaced frame: silent unless the engine refuses.
    ZV_REQUIRE_ENGINE(ZV_FN(releaseFrame), false);
    const int rst = m_pZVEngine->releaseFrame(frame);
    ZV_FAILED_INFO(ZV_FN(releaseFrame), rst);
    // Zero is the engine's success code; any other value, positive or negative, gives false.
    return rst == 0;
}

bool CZVSdkManager::setLayout(const ZVLayoutRequest &request)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLayout), false);
    // Only these two fields reach the log, while the engine gets the whole request; a wrong value
    // in another field will not show here.
    qInfo() << ZV_FN(setLayout) << "mode:" << request.mode << ", max_type:" << request.max_type;
    const int rst = m_pZVEngine->setLayout(request);
    ZV_RETURN_OK(ZV_FN(setLayout), rst);
}

bool CZVSdkManager::setLayoutCapacity(int mode, const int *types, unsigned int size)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLayoutCapacity), false);
    QStringList list;
    // Builds text for the log only. The test of types keeps a null array from being read: null
    // with size 2 logs size 2 and an empty pair of brackets, while the values 1 and 2 log as (1,
    // 2).
    for (unsigned int i = 0; types && i < size; ++i)
        list << QString::number(types[i]);
    qInfo().noquote() << ZV_FN(setLayoutCapacity) << "mode:" << mode << ", size:" << size
                      << ", types:" << QStringLiteral("(%1)").arg(list.join(QStringLiteral(", ")));
    // The engine gets the caller's pointer and size unchanged, even a null pointer with a non-zero
    // size; the loop above filters nothing out.
    const int rst = m_pZVEngine->setLayoutCapacity(mode, types, size);
    ZV_RETURN_OK(ZV_FN(setLayoutCapacity), rst);
}

bool CZVSdkManager::setMaxRecvVideo(unsigned int num)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setMaxRecvVideo), false);
    qInfo() << ZV_FN(setMaxRecvVideo) << "num:" << num;
    const int rst = m_pZVEngine->setMaxRecvVideo(num);
    ZV_RETURN_OK(ZV_FN(setMaxRecvVideo), rst);
}

bool CZVSdkManager::setRecvVideoCapacity(const ZVVideoCapacity &capacity)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setRecvVideoCapacity), false);
    qInfo() << ZV_FN(setRecvVideoCapacity) << "max_streams:" << capacity.max_streams
            << ", max_vsize:" << capacity.max_vsize.width << capacity.max_vsize.height;
    const int rst = m_pZVEngine->setRecvVideoCapacity(capacity);
    ZV_RETURN_OK(ZV_FN(setRecvVideoCapacity), rst);
}

// The number is not range-checked here: zero and negative values reach the engine too.
bool CZVSdkManager::setPage(int pageNumber)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setPage), false);
    qInfo() << ZV_FN(setPage) << "pageNumber:" << pageNumber;
    const int rst = m_pZVEngine->setPage(pageNumber);
    ZV_RETURN_OK(ZV_FN(setPage), rst);
}

bool CZVSdkManager::setPageSetting(const ZVPageSetting &setting)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setPageSetting), false);
    qInfo() << ZV_FN(setPageSetting) << "type:" << setting.type;
    const int rst = m_pZVEngine->setPageSetting(setting);
    ZV_RETURN_OK(ZV_FN(setPageSetting), rst);
}

// The engine receives info by non-const reference, to fill it. Read it only after a result of
// true.
bool CZVSdkManager::getPageInfo(ZVPageInfo &info)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getPageInfo), false);
    qInfo() << ZV_FN(getPageInfo);
    const int rst = m_pZVEngine->getPageInfo(info);
    ZV_RETURN_OK(ZV_FN(getPageInfo), rst);
}

bool CZVSdkManager::notifyLayoutIndication()
{
    ZV_REQUIRE_ENGINE(ZV_FN(notifyLayoutIndication), false);
    qInfo() << ZV_FN(notifyLayoutIndication);
    const int rst = m_pZVEngine->notifyLayoutIndication();
    ZV_RETURN_OK(ZV_FN(notifyLayoutIndication), rst);
}

bool CZVSdkManager::setVideoActive(int active)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setVideoActive), false);
    qInfo() << ZV_FN(setVideoActive) << active;
    const int rst = m_pZVEngine->setVideoActive(active);
    ZV_RETURN_OK(ZV_FN(setVideoActive), rst);
}

// Returns the engine's own value, not a success flag as the neighbouring methods do. The guard's
// fallback is 0 as well, so a caller cannot tell a missing engine from one that reports 0.
int CZVSdkManager::videoActive()
{
    ZV_REQUIRE_ENGINE(ZV_FN(videoActive), 0);
    qInfo() << ZV_FN(videoActive);
    const int active = m_pZVEngine->videoActive();
    qInfo() << ZV_FN(videoActive) << "done:" << active;
    return active;
}

} // namespace models
} // namespace zv_app
