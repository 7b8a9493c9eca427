// Conference control operations.
#include "models/engine/czvsdkmanager_p.h"

namespace zv_app {
namespace models {

using namespace zv::engine;
using zvlog::presence;

// Joins by name and folds the engine's int status into a bool. False covers two cases the caller
// cannot tell apart: the engine refused the call, or there was no engine to ask. The other
// wrappers that end in ZV_RETURN_OK follow the same contract.
bool CZVSdkManager::joinConference(const char *conference_name, int name_type, const QString &qstrDisplayName,
                                   const char *password, int type)
{
    // Keep this guard ahead of the first use of m_pZVEngine. Its second argument is what the
    // caller receives when there is no engine, so it has to match the return type.
    ZV_REQUIRE_ENGINE(ZV_FN(joinConference), false);
    // The password goes to the engine but is left out of the logged values. Keep it that way when
    // adding fields here.
    qInfo() << ZV_FN(joinConference) << "conference_name:" << conference_name << ", name_type:" << name_type
            << ", qstrDisplayName:" << qUtf8Printable(qstrDisplayName) << ", type:" << type;
    // The named local owns the UTF-8 bytes. The engine receives a raw pointer into them, so
    // displayName has to stay alive until the call returns.
    const QByteArray displayName = qstrDisplayName.toUtf8();
    // The nullptr sits between display name and password, the position where launchConference
    // passes universal_id. A join made through this wrapper cannot supply that value.
    const int rst =
        m_pZVEngine->joinConference(conference_name, name_type, displayName.constData(), nullptr, password, type);
    ZV_RETURN_OK(ZV_FN(joinConference), rst);
}

// Takes the location server and port for this one join as arguments, whereas setLocation hands the
// same pair to the engine separately. Unlike joinConference it has no type parameter, so a caller
// cannot choose one on this route.
bool CZVSdkManager::joinConferenceWithLocation(const char *location_server, unsigned int port,
                                               const char *conference_name, int name_type,
                                               const QString &qstrDisplayName, const char *password)
{
    ZV_REQUIRE_ENGINE(ZV_FN(joinConferenceWithLocation), false);
    qInfo() << ZV_FN(joinConferenceWithLocation) << "location_server:" << location_server << ", port" << port
            << ", conference_name:" << conference_name << ", name_type:" << name_type
            << ", qstrDisplayName:" << qUtf8Printable(qstrDisplayName);
    // Same lifetime rule as in joinConference: the converted bytes must outlive the engine call
    // that reads them.
    const QByteArray displayName = qstrDisplayName.toUtf8();
    const int rst = m_pZVEngine->joinConferenceWithLocation(location_server, port, conference_name, name_type,
                                                            displayName.constData(), nullptr, password);
    ZV_RETURN_OK(ZV_FN(joinConferenceWithLocation), rst);
}

// Here the display name arrives as a C string and is passed on without conversion, so the caller
// is responsible for its encoding. The join methods take a QString and do the UTF-8 step
// themselves.
bool CZVSdkManager::launchConference(const char *conference_name, int name_type, const char *display_name,
                                     const char *universal_id, const char *password, int type,
                                     const char *conference_title)
{
    ZV_REQUIRE_ENGINE(ZV_FN(launchConference), false);
    // The password is absent from this line as well, while the other six arguments are logged.
    qInfo() << ZV_FN(launchConference) << "conference_name:" << conference_name << ", name_type" << name_type
            << ", display_name" << display_name << ", universal_id" << universal_id << ", type" << type
            << ", conference_title" << conference_title;
    const int rst = m_pZVEngine->launchConference(conference_name, name_type, display_name, universal_id, password,
                                                  type, conference_title);
    ZV_RETURN_OK(ZV_FN(launchConference), rst);
}

bool CZVSdkManager::leaveConference()
{
    ZV_REQUIRE_ENGINE(ZV_FN(leaveConference), false);
    qInfo() << ZV_FN(leaveConference);
    const int rst = m_pZVEngine->leaveConference();
    ZV_RETURN_OK(ZV_FN(leaveConference), rst);
}

// Goes to a different engine call from leaveConference. Neither method takes arguments or changes
// a member here, so callers must pick the right one themselves.
bool CZVSdkManager::terminateConference()
{
    ZV_REQUIRE_ENGINE(ZV_FN(terminateConference), false);
    qInfo() << ZV_FN(terminateConference);
    const int rst = m_pZVEngine->terminateConference();
    ZV_RETURN_OK(ZV_FN(terminateConference), rst);
}

bool CZVSdkManager::declineIncommingCall(const char *call_id)
{
    ZV_REQUIRE_ENGINE(ZV_FN(declineIncommingCall), false);
    qInfo() << ZV_FN(declineIncommingCall) << call_id;
    const int rst = m_pZVEngine->declineIncommingCall(call_id);
    ZV_RETURN_OK(ZV_FN(declineIncommingCall), rst);
}

// The number of minutes is not range-checked here. Zero or a negative value reaches the engine as
// given, and its status decides the result.
bool CZVSdkManager::prolongConference(int minutes)
{
    ZV_REQUIRE_ENGINE(ZV_FN(prolongConference), false);
    qInfo() << ZV_FN(prolongConference) << "minutes: " << minutes;
    const int rst = m_pZVEngine->prolongConference(minutes);
    ZV_RETURN_OK(ZV_FN(prolongConference), rst);
}

// The engine answers with a bool rather than a status code, so the value is logged and returned by
// hand instead of through ZV_RETURN_OK. False means either not the hoster or no engine.
bool CZVSdkManager::isConferenceHoster()
{
    ZV_REQUIRE_ENGINE(ZV_FN(isConferenceHoster), false);
    qInfo() << ZV_FN(isConferenceHoster);
    const bool hoster = m_pZVEngine->isConferenceHoster();
    qInfo() << ZV_FN(isConferenceHoster) << "done:" << hoster;
    return hoster;
}

// The flag is forwarded unchanged, so one method serves both directions. The result reports the
// status of the request; the current role is read through isConferenceHoster.
bool CZVSdkManager::requestConferenceHoster(bool request)
{
    ZV_REQUIRE_ENGINE(ZV_FN(requestConferenceHoster), false);
    qInfo() << ZV_FN(requestConferenceHoster) << request;
    const int rst = m_pZVEngine->requestConferenceHoster(request);
    ZV_RETURN_OK(ZV_FN(requestConferenceHoster), rst);
}

bool CZVSdkManager::requestRemoteUnmute(bool request)
{
    ZV_REQUIRE_ENGINE(ZV_FN(requestRemoteUnmute), false);
    qInfo() << ZV_FN(requestRemoteUnmute) << request;
    const int rst = m_pZVEngine->requestRemoteUnmute(request);
    ZV_RETURN_OK(ZV_FN(requestRemoteUnmute), rst);
}

bool CZVSdkManager::setInConfDisplayName(const QString &name)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setInConfDisplayName), false);
    qInfo() << ZV_FN(setInConfDisplayName) << qUtf8Printable(name);
    const std::string utf8 = name.toStdString();
    // The length is counted in UTF-8 bytes, not characters. For "Zoë" the QString has 3 characters
    // but utf8.size() is 4, because ë takes two bytes; passing name.size() would cut the text
    // short.
    const int rst = m_pZVEngine->setInConfDisplayName(utf8.c_str(), static_cast<int>(utf8.size()));
    ZV_RETURN_OK(ZV_FN(setInConfDisplayName), rst);
}

// Returns the options by value and has no failure flag. A caller that gets range 1 and subRange 0
// cannot tell whether the engine reported them or they are the presets.
ZVConfChatOptions CZVSdkManager::getInConfChatOptions()
{
    // The presets must be set before the guard, because the guard returns this same object when
    // there is no engine. They also remain in place for any field the engine does not write.
    ZVConfChatOptions options;
    options.range = 1;
    options.subRange = 0;
    ZV_REQUIRE_ENGINE(ZV_FN(getInConfChatOptions), options);
    qInfo() << ZV_FN(getInConfChatOptions);
    m_pZVEngine->getInConfChatOptions(options);
    qInfo() << ZV_FN(getInConfChatOptions) << "range: " << options.range;
    return options;
}

// Passes the whole struct, although only range is logged. To change one field and keep the other,
// start from the result of getInConfChatOptions.
bool CZVSdkManager::setInConfChatOptions(ZVConfChatOptions options)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setInConfChatOptions), false);
    qInfo() << ZV_FN(setInConfChatOptions) << "range: " << options.range;
    const int rst = m_pZVEngine->setInConfChatOptions(options);
    ZV_RETURN_OK(ZV_FN(setInConfChatOptions), rst);
}

bool CZVSdkManager::attendanceCheckIn(std::string attendanceId)
{
    ZV_REQUIRE_ENGINE(ZV_FN(attendanceCheckIn), false);
    qInfo() << ZV_FN(attendanceCheckIn) << "attendanceId: " << attendanceId.c_str();
    // The id is handed over as a C string, so text after an embedded zero byte would not be seen.
    // The by-value parameter keeps the bytes alive during the call.
    const int rst = m_pZVEngine->attendanceCheckIn(attendanceId.c_str());
    ZV_RETURN_OK(ZV_FN(attendanceCheckIn), rst);
}

bool CZVSdkManager::configureFaceCheck(const char *host, int port, const char *secretId, const char *signature,
                                       const char *taskId, const char *orgId, bool enable)
{
    ZV_REQUIRE_ENGINE(ZV_FN(configureFaceCheck), false);
    // The secret id and signature go through presence() instead of being streamed directly, while
    // host, port, task and organisation ids are logged as they are. Any new credential argument
    // should take the same route.
    qInfo() << ZV_FN(configureFaceCheck) << "host: " << host << ", port: " << port
            << ", sercretId: " << presence(secretId) << ", signature: " << presence(signature) << ", taskId: " << taskId
            << ", orgId: " << orgId << ", enable: " << enable;
    const int rst = m_pZVEngine->configureFaceCheck(host, port, secretId, signature, taskId, orgId, enable);
    ZV_RETURN_OK(ZV_FN(configureFaceCheck), rst);
}

// Results come back through the reference. With no engine the caller's object is left untouched,
// so check the return value before reading info.
bool CZVSdkManager::getConferenceSharingInfo(ZVConferenceSharingInfo &info)
{
    ZV_REQUIRE_ENGINE(ZV_FN(getConferenceSharingInfo), false);
    qInfo() << ZV_FN(getConferenceSharingInfo);
    const int rst = m_pZVEngine->getConferenceSharingInfo(info);
    ZV_RETURN_OK(ZV_FN(getConferenceSharingInfo), rst);
}

// The caller's object is passed to the engine as a whole; the log shows only its enable field.
bool CZVSdkManager::setSubtitle(ZVSubtitle &subtitle)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setSubtitle), false);
    qInfo() << ZV_FN(setSubtitle) << "enable:" << subtitle.enable;
    const int rst = m_pZVEngine->setSubtitle(subtitle);
    ZV_RETURN_OK(ZV_FN(setSubtitle), rst);
}

bool CZVSdkManager::setUserImage(const char *background_file_path, const char *user_image_path)
{
    ZV_REQUIRE_ENGINE(ZV_FN(setUserImage), false);
    qInfo() << ZV_FN(setUserImage) << "background_file_path:" << background_file_path
            << ", user_image_path:" << user_image_path;
    const int rst = m_pZVEngine->setUserImage(background_file_path, user_image_path);
    ZV_RETURN_OK(ZV_FN(setUserImage), rst);
}

} // namespace models
} // namespace zv_app
