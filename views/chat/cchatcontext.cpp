/*
 * Answers the chat's questions about the call and the account at the moment of asking. facts()
 * calls the provider if one is set and otherwise reads the models afresh, so two calls may differ.
 * The content-stream status is a separate stored number that a provider does not affect.
 */
#include "views/chat/cchatcontext.h"

#include "helpers/cappconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/login/cloginmanager.h"

namespace zv_app {
namespace views {

namespace {

CChatContext::Provider &chatFactsProvider()
{
    static CChatContext::Provider p;
    return p;
}

int g_contentStreamStatus = 0;

} // namespace

CChatContext::Facts CChatContext::facts()
{
    return chatFactsProvider() ? chatFactsProvider()() : defaultFacts();
}

void CChatContext::setProvider(Provider p)
{
    chatFactsProvider() = std::move(p);
}

int CChatContext::contentStreamStatus()
{
    return g_contentStreamStatus;
}

void CChatContext::setContentStreamStatus(int status)
{
    g_contentStreamStatus = status;
}

CChatContext::Facts CChatContext::defaultFacts()
{
    Facts f;
    models::CCallController *call = models::CCallController::instance();
    f.webinar = call->isWebinar();
    f.host = call->isConferenceHoster();
    f.webinarAttendeeFlag = call->getConferenceRole();
    f.inConference = call->isInConference();
    models::CLoginManager *login = models::CLoginManager::instance();
    // Any login status other than 1 counts as not signed in.
    f.loggedIn = int(login->getLoginStatus()) == 1;
    f.chatInConference = login->getLoginUserInfo().featureSupport.chatInConference;
    // Without a configuration object the flag keeps its default, false.
    if (helpers::CAppConfigUtils *config = helpers::CAppConfigUtils::instance())
        f.enablePrivateChat = config->getEnablePrivateChat();
    return f;
}

} // namespace views
} // namespace zv_app
