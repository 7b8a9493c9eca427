// What the messaging session reads of the login model and the call controller. Each fact is read through
// the accessor those classes offer; one they do not offer (yet) reads as its default.

#include "models/call/ccallcontroller.h"
#include "models/engine/celoginmanager.h"
#include "models/login/cloginmanager.h"

#include <type_traits>
#include <utility>

namespace zv_app {
namespace models {

namespace {

// Answers false unless the specialization below fits. When the expression inside std::void_t does
// not compile for T, the language drops that specialization quietly instead of reporting an error.
template <typename T, typename = void>
struct HasUserInfo : std::false_type
{
};
// Only the nested morvathGeneration is probed, yet readLogin also takes userId and deviceId on the
// strength of it, so a login class must offer the three together or the build stops.
template <typename T>
struct HasUserInfo<T, std::void_t<decltype(std::declval<T &>().getLoginUserInfo().featureSupport.morvathGeneration)>>
    : std::true_type
{
};

template <typename T, typename = void>
struct HasConferenceKind : std::false_type
{
};
// The functional cast to int lets a scoped enum pass the test as well as a plain number.
template <typename T>
struct HasConferenceKind<T, std::void_t<decltype(int(std::declval<T &>().getConferenceKind()))>> : std::true_type
{
};

template <typename T, typename = void>
struct HasConferenceRole : std::false_type
{
};
template <typename T>
struct HasConferenceRole<T, std::void_t<decltype(int(std::declval<T &>().getConferenceRole()))>> : std::true_type
{
};

template <typename T, typename = void>
struct HasIsHoster : std::false_type
{
};
template <typename T>
struct HasIsHoster<T, std::void_t<decltype(bool(std::declval<T &>().isConferenceHoster()))>> : std::true_type
{
};

// Has to stay a template: if constexpr discards the untaken branch without compiling it only when
// the condition depends on a template parameter.
template <typename L>
void readLogin(L *login, CELoginManager::SessionFacts &facts)
{
    // Without a login model the facts keep their defaults, so loginStatus stays 0, which is not
    // the signed-in value 1.
    if (!login)
        return;
    facts.loginStatus = static_cast<int>(login->getLoginStatus());
    facts.displayName = login->getDisplayName();
    if constexpr (HasUserInfo<L>::value) {
        const auto &user = login->getLoginUserInfo();
        facts.userId = static_cast<quint64>(user.userId);
        facts.deviceId = static_cast<quint64>(user.deviceId);
        facts.morvathGeneration = static_cast<int>(user.featureSupport.morvathGeneration);
    }
}

template <typename C>
void readCall(C *call, CELoginManager::SessionFacts &facts)
{
    if (!call)
        return;
    // Kind and role are probed separately. If the kind cannot be read it stays 0, so the call does
    // not count as a webinar (7).
    if constexpr (HasConferenceKind<C>::value)
        facts.conferenceKind = int(call->getConferenceKind());
    if constexpr (HasConferenceRole<C>::value)
        facts.conferenceRole = int(call->getConferenceRole());
}

template <typename C>
bool askHost(C *call)
{
    // A missing call and a controller without the accessor both answer "not host".
    if constexpr (HasIsHoster<C>::value)
        return call && call->isConferenceHoster();
    else
        return false;
}

} // namespace

CELoginManager::SessionFacts CELoginManager::defaultFacts()
{
    // The two reads fill different fields, so their order does not matter.
    SessionFacts facts;
    readLogin(CLoginManager::instance(), facts);
    readCall(CCallController::instance(), facts);
    return facts;
}

bool CELoginManager::defaultIsHost()
{
    return askHost(CCallController::instance());
}

} // namespace models
} // namespace zv_app
