#include "views/whiteboard/cwhiteboardfacts.h"

#include "models/call/ccallcontroller.h"

namespace zv_app {
namespace views {

namespace {

CWhiteBoardFacts::Provider &whiteBoardFactsProvider()
{
    static CWhiteBoardFacts::Provider p;
    return p;
}

int g_contentMode = 0;
int g_contentSupportedMode = 0;

} // namespace

CWhiteBoardFacts::Facts CWhiteBoardFacts::current()
{
    if (whiteBoardFactsProvider())
        return whiteBoardFactsProvider()();
    Facts f;
    f.contentMode = g_contentMode;
    f.contentSupportedMode = g_contentSupportedMode;
    models::CCallController *call = models::CCallController::instance();
    f.conferenceKind = call->getConferenceKind();
    f.conferenceRole = call->getConferenceRole();
    return f;
}

void CWhiteBoardFacts::setProvider(Provider p)
{
    whiteBoardFactsProvider() = std::move(p);
}

void CWhiteBoardFacts::noteContentModes(int mode, int supportedMode)
{
    g_contentMode = mode;
    g_contentSupportedMode = supportedMode;
}

} // namespace views
} // namespace zv_app
