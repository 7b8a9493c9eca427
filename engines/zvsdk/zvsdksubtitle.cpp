#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <cstring>

namespace zvsim {

using namespace zv::engine;

// The subtitle line of the local video: written into every local picture in the font file the client names;
// a file that is not a readable font is refused, as the engine cannot draw with it.
int ZVSdkEngine::setSubtitle(ZVSubtitle &subtitle)
{
    const std::string text(subtitle.reservedText1, strnlen(subtitle.reservedText1, sizeof subtitle.reservedText1));
    const std::string font(subtitle.reservedText2, strnlen(subtitle.reservedText2, sizeof subtitle.reservedText2));
    ZV_SIMPLE(163, setSubtitle, str(subtitle.enable), text, font)
    return m_subtitle.set(subtitle.enable, text, font) ? 0 : -1;
}

} // namespace zvsim
