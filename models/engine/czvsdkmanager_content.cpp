// Content-sharing operations.
#include "models/engine/czvsdkmanager_p.h"

namespace zv_app {
namespace models {

using namespace zv::engine;

namespace {

// Turns a fixed-size char field into a QString. N is deduced from the array type, so passing a
// plain pointer does not compile and the bound cannot be given wrongly.
template <std::size_t N>
QString arr(const char (&text)[N])
{
    // strnlen stops at the first zero byte or at N, so a completely filled field without a
    // terminator is still read within its bounds. A char[4] holding "ab" and a zero gives length
    // 2; one holding "abcd" gives 4.
    return QString::fromUtf8(text, static_cast<int>(::strnlen(text, N)));
}

} // namespace

// The fields of one content source, as every content wrapper logs them.
#define ZV_SOURCE_FIELDS(s)                                                                                            \
    "type:" << (s).type << ", windowTitle:" << arr((s).windowTitle) << ", windowId" << (s).windowId                    \
            << ", keepRatio:" << (s).keepRatio << ", captureX:" << (s).captureX << ", captureY:" << (s).captureY       \
            << ", captureSize:" << (s).captureSize.width << (s).captureSize.height << ", valid:" << (s).valid

// Builds a list that the caller owns, both the vector and every element in it. Hand it back to
// releaseContentSourceList; deleting just the vector would leak the elements.
std::vector<ZVContentSourceInfo *> *CZVSdkManager::getContentSourceList()
{
    // Allocated before the guard so that the result is never null. No engine, no collection and no
    // sources all give an empty list, which still has to be released.
    auto *list = new std::vector<ZVContentSourceInfo *>();
    ZV_REQUIRE_ENGINE(ZV_FN(getContentSourceList), list);
    qInfo() << ZV_FN(getContentSourceList);
    if (IZVContentSourceInfoCollection *collection = m_pZVEngine->getContentSourceList()) {
        const int32_t count = collection->count();
        // A negative count cast to size_t would become a huge number and make reserve throw. With
        // count -1 the guard reserves 0 and the loop below does not run, so the list stays empty.
        list->reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (int32_t i = 0; i < count; ++i) {
            // Each element is a separate heap object, so its address stays valid while the vector
            // grows or is reordered. The engine's collection fills it in by index, and the list
            // keeps that order.
            auto *source = new ZVContentSourceInfo();
            collection->item(i, *source);
            qInfo().noquote() << ZV_FN(getContentSourceList) << "ContentSourceInfo" << i << ZV_SOURCE_FIELDS(*source);
            list->push_back(source);
        }
        qInfo() << ZV_FN(getContentSourceList) << "size: " << count;
        // Released after the last item() call, since the collection is needed throughout the loop.
        // An early return added above this line would have to release it too.
        collection->release();
    }
    return list;
}

// Counterpart of getContentSourceList. It does not touch the engine, so a list can still be freed
// after the engine is gone. A null list is logged and ignored; an empty one just loses its vector.
void CZVSdkManager::releaseContentSourceList(std::vector<ZVContentSourceInfo *> *list)
{
    if (!list) {
        qWarning() << ZV_FN(releaseContentSourceList) << "no list";
        return;
    }
    // The vector holds raw pointers and does not delete what they point to, so the elements go
    // first. Afterwards no pointer taken from the list may be used.
    for (ZVContentSourceInfo *source : *list)
        delete source;
    delete list;
    ZV_DONE(ZV_FN(releaseContentSourceList));
}

// The engine fills the caller's bitmap, which is later given back through
// releaseContentSourceBitmap. maxWidth and maxHeight are forwarded without checks.
bool CZVSdkManager::getContentSourceBitmap(const ZVContentSourceInfo &source, int bitmapType, int maxWidth,
                                           int maxHeight, ZVBitmap *bitmap)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getContentSourceBitmap), false);
    qInfo().noquote() << ZV_FN(getContentSourceBitmap) << "info:" << ZV_SOURCE_FIELDS(source);
    const int rst = m_pZVEngine->getContentSourceBitmap(source, bitmapType, maxWidth, maxHeight, bitmap);
    // Logged after the call because the data pointer and size are results of it. The check
    // protects only the logging: a null bitmap has already been passed to the engine. The cast
    // prints the address of the pixels rather than their content.
    if (bitmap)
        qInfo() << ZV_FN(getContentSourceBitmap) << "bitmapType:" << bitmapType << ", maxWidth:" << maxWidth
                << ", maxHeight:" << maxHeight << ", bitmap:" << static_cast<const void *>(bitmap->data)
                << bitmap->width << bitmap->height;
    else
        qInfo() << ZV_FN(getContentSourceBitmap) << "bitmapType:" << bitmapType << ", maxWidth:" << maxWidth
                << ", maxHeight:" << maxHeight << ", bitmap:"
                << "(null)";
    ZV_RETURN_OK(ZV_FN(getContentSourceBitmap), rst);
}

// Unlike releaseContentSourceList, this needs the engine, because the engine does the releasing.
// Release bitmaps while it still exists; without one the call ends at the guard.
void CZVSdkManager::releaseContentSourceBitmap(ZVBitmap *bitmap)
{
    ZV_REQUIRE_ENGINE(ZV_FN(releaseContentSourceBitmap));
    // The fields are read before the engine call below, while the bitmap's contents are still
    // there to log.
    if (bitmap)
        qInfo() << ZV_FN(releaseContentSourceBitmap) << "bitmap:" << static_cast<const void *>(bitmap->data)
                << bitmap->width << bitmap->height;
    else
        qInfo() << ZV_FN(releaseContentSourceBitmap) << "bitmap:"
                << "(null)";
    m_pZVEngine->releaseContentSourceBitmap(bitmap);
    ZV_DONE(ZV_FN(releaseContentSourceBitmap));
}

// Registers a thumbnail of a source inside the caller's window. left and top give its position and
// are forwarded along with the size limits. Keep the ZVThumbnail, as
// unregisterContentSourceThumbnailContainer takes it back.
bool CZVSdkManager::registerContentSourceThumbnailContainer(const ZVContentSourceInfo &source, void *contain_window,
                                                            int left, int top, int maxWidth, int maxHeight,
                                                            ZVThumbnail *thumbnail)
{
    ZV_REQUIRE_ENGINE(ZV_FN(registerContentSourceThumbnailContainer), false);
    qInfo().noquote() << ZV_FN(registerContentSourceThumbnailContainer) << "info:" << ZV_SOURCE_FIELDS(source);
    const int rst = m_pZVEngine->registerContentSourceThumbnailContainer(source, contain_window, left, top, maxWidth,
                                                                         maxHeight, thumbnail);
    // The reserved fields are read after the call so that the log shows what the engine left in
    // them. They are not interpreted here.
    if (thumbnail)
        qInfo() << ZV_FN(registerContentSourceThumbnailContainer) << "contain_window:" << contain_window
                << ", maxWidth:" << maxWidth << ", maxHeight:" << maxHeight << ", thumbnail:" << thumbnail->reservedInt1
                << thumbnail->reservedInt2 << thumbnail->reservedHandle1;
    else
        qInfo() << ZV_FN(registerContentSourceThumbnailContainer) << "contain_window:" << contain_window
                << ", maxWidth:" << maxWidth << ", maxHeight:" << maxHeight << ", thumbnail:"
                << "(null)";
    ZV_RETURN_OK(ZV_FN(registerContentSourceThumbnailContainer), rst);
}

bool CZVSdkManager::unregisterContentSourceThumbnailContainer(ZVThumbnail *thumbnail)
{
    ZV_REQUIRE_ENGINE(ZV_FN(unregisterContentSourceThumbnailContainer), false);
    // Logs just the address of the thumbnail and does not read its fields, so a null pointer
    // causes no trouble on this line.
    qInfo() << ZV_FN(unregisterContentSourceThumbnailContainer) << "thumbnail:" << static_cast<void *>(thumbnail);
    const int rst = m_pZVEngine->unregisterContentSourceThumbnailContainer(thumbnail);
    ZV_RETURN_OK(ZV_FN(unregisterContentSourceThumbnailContainer), rst);
}

// Hands the engine the source to share. The struct can come from an entry of getContentSourceList;
// pass it before that list is released.
bool CZVSdkManager::setLocalContentSource(const ZVContentSourceInfo &source)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLocalContentSource), false);
    qInfo().noquote() << ZV_FN(setLocalContentSource) << "info:" << ZV_SOURCE_FIELDS(source);
    const int rst = m_pZVEngine->setLocalContentSource(source);
    ZV_RETURN_OK(ZV_FN(setLocalContentSource), rst);
}

// Takes no source argument: which source is meant has to be told to the engine separately, through
// setLocalContentSource. No check here confirms that this was done.
bool CZVSdkManager::sendContent()
{
    ZV_REQUIRE_ENGINE(ZV_FN(sendContent), false);
    qInfo() << ZV_FN(sendContent);
    const int rst = m_pZVEngine->sendContent();
    ZV_RETURN_OK(ZV_FN(sendContent), rst);
}

bool CZVSdkManager::sendWhiteBoard(int type)
{
    ZV_REQUIRE_ENGINE(ZV_FN(sendWhiteBoard), false);
    qInfo() << ZV_FN(sendWhiteBoard);
    const int rst = m_pZVEngine->sendWhiteBoard(type);
    ZV_RETURN_OK(ZV_FN(sendWhiteBoard), rst);
}

bool CZVSdkManager::stopContent()
{
    ZV_REQUIRE_ENGINE(ZV_FN(stopContent), false);
    qInfo() << ZV_FN(stopContent);
    const int rst = m_pZVEngine->stopContent();
    ZV_RETURN_OK(ZV_FN(stopContent), rst);
}

// Pausing and resuming are separate engine calls and no paused flag is kept in this class. A call
// in the wrong state is not caught here; the engine's status is the only answer.
bool CZVSdkManager::pauseContent()
{
    ZV_REQUIRE_ENGINE(ZV_FN(pauseContent), false);
    qInfo() << ZV_FN(pauseContent);
    const int rst = m_pZVEngine->pauseContent();
    ZV_RETURN_OK(ZV_FN(pauseContent), rst);
}

bool CZVSdkManager::resumeContent()
{
    ZV_REQUIRE_ENGINE(ZV_FN(resumeContent), false);
    qInfo() << ZV_FN(resumeContent);
    const int rst = m_pZVEngine->resumeContent();
    ZV_RETURN_OK(ZV_FN(resumeContent), rst);
}

bool CZVSdkManager::enableContentAudio(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableContentAudio), false);
    qInfo() << ZV_FN(enableContentAudio) << enable;
    const int rst = m_pZVEngine->enableContentAudio(enable);
    ZV_RETURN_OK(ZV_FN(enableContentAudio), rst);
}

// Returns the engine's bool directly. False means content audio is off or there is no engine, so
// it does not prove that the engine has it disabled.
bool CZVSdkManager::contentAudioEnabled()
{
    ZV_REQUIRE_ENGINE(ZV_FN(contentAudioEnabled), false);
    qInfo() << ZV_FN(contentAudioEnabled);
    const bool enabled = m_pZVEngine->contentAudioEnabled();
    qInfo() << ZV_FN(contentAudioEnabled) << "done:" << enabled;
    return enabled;
}

bool CZVSdkManager::enableContentHighFPS(bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(enableContentHighFPS), false);
    qInfo() << ZV_FN(enableContentHighFPS) << enable;
    const int rst = m_pZVEngine->enableContentHighFPS(enable);
    ZV_RETURN_OK(ZV_FN(enableContentHighFPS), rst);
}

// The window id is an opaque pointer that is passed on and logged as an address, never
// dereferenced here.
bool CZVSdkManager::setLocalContentWindow(void *id, int mode)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setLocalContentWindow), false);
    qInfo() << ZV_FN(setLocalContentWindow) << "id:" << id << ", mode:" << mode;
    const int rst = m_pZVEngine->setLocalContentWindow(id, mode);
    ZV_RETURN_OK(ZV_FN(setLocalContentWindow), rst);
}

} // namespace models
} // namespace zv_app
