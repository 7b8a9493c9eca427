/*
 * Offers window stacking on quintptr ids, either over an X connection or as a fake that records
 * the calls. The X11 version opens its connection on construction, keeps it, and wraps a
 * short-lived CX11Stacker around it for each restacking or input call. The fake appends a line to
 * its journal and touches no window.
 */
#include "platform/x11/iwindowstacker.h"

#include "platform/x11/cx11display.h"
#include "platform/x11/cx11stacker.h"

namespace zv_app {
namespace platform {

CX11WindowStacker::CX11WindowStacker()
    : m_display(std::make_unique<CX11Display>())
{
}
CX11WindowStacker::~CX11WindowStacker() = default;

bool CX11WindowStacker::isWindow(quintptr window)
{
    // The range is tested before the cast, so a wider value is not checked as its low 32 bits.
    return window <= 0xFFFFFFFFu && m_display->isWindow(static_cast<uint32_t>(window));
}

bool CX11WindowStacker::placeBelow(quintptr frame, quintptr sibling)
{
    CX11Stacker stacker(*m_display);
    return stacker.placeBelow(static_cast<uint32_t>(frame), static_cast<uint32_t>(sibling));
}

bool CX11WindowStacker::placeAtBottom(quintptr frame)
{
    CX11Stacker stacker(*m_display);
    return stacker.placeAtBottom(static_cast<uint32_t>(frame));
}

bool CX11WindowStacker::setInputPassThrough(quintptr window, bool passThrough)
{
    CX11Stacker stacker(*m_display);
    return stacker.setInputPassThrough(static_cast<uint32_t>(window), passThrough);
}

bool CFakeWindowStacker::placeBelow(quintptr frame, quintptr sibling)
{
    // Logged before the result is worked out, so a refused call leaves its entry too, such as
    // "below 5 7".
    journal << QStringLiteral("below %1 %2").arg(frame).arg(sibling);
    return !failPlaceBelow && isWindow(sibling);
}

bool CFakeWindowStacker::placeAtBottom(quintptr frame)
{
    journal << QStringLiteral("bottom %1").arg(frame);
    return true;
}

bool CFakeWindowStacker::setInputPassThrough(quintptr window, bool passThrough)
{
    journal << QStringLiteral("input %1 %2").arg(window).arg(passThrough ? 1 : 0);
    return true;
}

} // namespace platform
} // namespace zv_app
