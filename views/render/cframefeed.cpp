/*
 * Holds one shared feed that borrows the kept-frames map by pointer, so its owner must set null
 * before destroying it.
 */
#include "views/render/cframefeed.h"

namespace zv_app {
namespace views {

CFrameFeed *CFrameFeed::instance()
{
    static CFrameFeed feed;
    return &feed;
}

const CFrameFeed::FrameMap &CFrameFeed::frames() const
{
    static const FrameMap none;
    return m_keptFrames ? *m_keptFrames : none;
}

void CFrameFeed::setKeptFrames(const FrameMap *frames)
{
    m_keptFrames = frames;
}

} // namespace views
} // namespace zv_app
