/*
 * Collects the facts of the call afresh on every request, from an installed provider if there is
 * one and otherwise from the call controller.
 */
#include "views/whiteboard/cwhiteboardfacts.h"

#include "models/call/ccallcontroller.h"

namespace zv_app {
namespace views {

namespace {

CWhiteBoardFacts::Provider &whiteBoardFactsProvider()
{
    // Created on first use and empty until setProvider is called, which is what current tests for.
    static CWhiteBoardFacts::Provider p;
    return p;
}

} // namespace

CWhiteBoardFacts::Facts CWhiteBoardFacts::current()
{
    if (whiteBoardFactsProvider())
        return whiteBoardFactsProvider()();
    Facts f;
    models::CCallController *call = models::CCallController::instance();
    f.contentMode = call->getContentMode();
    f.contentSupportedMode = call->getContentSupportedMode();
    f.conferenceKind = call->getConferenceKind();
    f.conferenceRole = call->getConferenceRole();
    return f;
}

// An empty provider brings the call controller back as the source.
void CWhiteBoardFacts::setProvider(Provider p)
{
    whiteBoardFactsProvider() = std::move(p);
}

} // namespace views
} // namespace zv_app
