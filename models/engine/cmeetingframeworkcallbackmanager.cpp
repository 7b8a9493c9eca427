/*
 * Turns command texts in JSON into calls of the program's services. slotMFWMsg() decodes the
 * bytes, and parse() reads the "method" field and picks the matching function from two sets:
 * m_actions, whose functions win where they are set, and the set from defaults(), which fills the
 * gaps. A command that neither set serves is logged and has no effect. The handler keeps nothing
 * between commands.
 */
#include "models/engine/cmeetingframeworkcallbackmanager.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

#define MFW_FN(name) "zv_app::models::CMeetingFrameWorkCallBackManager::" #name
#define MFW_INFO qInfo().noquote()

namespace zv_app {
namespace models {

// Built on the first call and destroyed at program exit; the language makes that first call safe
// from several threads. Callers must not delete the object.
CMeetingFrameWorkCallBackManager *CMeetingFrameWorkCallBackManager::instance()
{
    static CMeetingFrameWorkCallBackManager manager;
    return &manager;
}

CMeetingFrameWorkCallBackManager::CMeetingFrameWorkCallBackManager()
    : QObject(nullptr)
{
}

CMeetingFrameWorkCallBackManager::~CMeetingFrameWorkCallBackManager()
{
    MFW_INFO << MFW_FN(~CMeetingFrameWorkCallBackManager);
}

// Null until the program supplies a function that builds its services. Being static, it serves
// every instance.
CMeetingFrameWorkCallBackManager::Actions (*CMeetingFrameWorkCallBackManager::s_pfnDefaultActions)() = nullptr;

// Asks for a new set at each command, so a function installed later takes effect from the next
// command on. Without one, all the services are empty.
CMeetingFrameWorkCallBackManager::Actions CMeetingFrameWorkCallBackManager::defaults()
{
    return s_pfnDefaultActions ? s_pfnDefaultActions() : Actions();
}

void CMeetingFrameWorkCallBackManager::slotMFWMsg(std::string msg)
{
    // Passing the size keeps a zero byte inside the text from cutting it short. The result of
    // parse() is not used here.
    parse(QString::fromUtf8(msg.data(), int(msg.size())));
}

QByteArray CMeetingFrameWorkCallBackManager::passwordCancelledReply()
{
    return QByteArrayLiteral(R"({"method": "joinMeeting", "code": -6, "msg": "Input Password is cancelled"})");
}

namespace {

// Calls the test's or caller's own function when set, else the program's; a service neither offers leaves
// the command without effect.
template <typename F, typename... Args>
auto run(const F &mine, const F &program, Args &&...args)
{
    using R = decltype(mine(std::forward<Args>(args)...));
    // Both parameters have the same type F, so either function can stand in for the other with the
    // same arguments.
    const F &f = mine ? mine : program;
    if (!f) {
        qWarning().noquote() << MFW_FN(parse) << "no service for the command";
        // For a service without a result this is a plain return; for one returning text, such as
        // signedInDisplayName, it gives an empty string.
        return R();
    }
    return f(std::forward<Args>(args)...);
}

} // namespace

// False means empty text or invalid JSON. True means only that the text could be read: an unknown
// method also returns true and does nothing.
bool CMeetingFrameWorkCallBackManager::parse(const QString &msg)
{
    // The command itself is not logged: a "login" carries the password.
    MFW_INFO << MFW_FN(parse);
    if (msg.isEmpty()) {
        qWarning() << "data is null";
        return false;
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(msg.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "json parse error";
        return false;
    }
    const QJsonObject o = doc.object(); // an array reads as an empty object: no method, ignored
    // A missing field or one that is not a string reads as empty, so {"method": 5} matches no
    // branch below. The comparison is case-sensitive.
    const QString method = o.value(QStringLiteral("method")).toString().trimmed();
    MFW_INFO << MFW_FN(parse) << "method:" << method;
    const Actions p = defaults();
    const Actions &a = m_actions;

    if (method == QLatin1String("login")) {
        QString password = o.value(QStringLiteral("password")).toString().trimmed();
        run(a.login, p.login, o.value(QStringLiteral("username")).toString().trimmed(), password);
        password.clear(); // used and dropped
    } else if (method == QLatin1String("logout")) {
        run(a.logout, p.logout);
    } else if (method == QLatin1String("joinMeeting")) {
        // toBool() gives false unless the value is a real JSON boolean: with "mic_on": 1 or
        // "mic_on": "true" the microphone stays off.
        const bool micOn = o.value(QStringLiteral("mic_on")).toBool();
        const bool cameraOn = o.value(QStringLiteral("camera_on")).toBool();
        QString displayName = o.value(QStringLiteral("user_display_name")).toString().trimmed();
        // Trimming comes first, so a name made of spaces also falls back to the name of the
        // signed-in user.
        if (displayName.isEmpty())
            displayName = run(a.signedInDisplayName, p.signedInDisplayName);
        QString password = o.value(QStringLiteral("password")).toString().trimmed();
        // The meeting number must be sent as a string: "123" arrives as 123, while the bare number
        // 123 reads as empty text.
        run(a.joinMeeting, p.joinMeeting, micOn, cameraOn,
            o.value(QStringLiteral("meeting_number")).toString().trimmed(), displayName, password);
        password.clear(); // used and dropped
    } else if (method == QLatin1String("leaveMeeting")) {
        // Without "end_meeting" the value is false.
        run(a.leaveMeeting, p.leaveMeeting, o.value(QStringLiteral("end_meeting")).toBool());
    } else if (method == QLatin1String("showSettingWindowTime")) {
        run(a.showSettingWindow, p.showSettingWindow);
    } else if (method == QLatin1String("bringInMeetingWindowTop")) {
        run(a.bringInMeetingWindowTop, p.bringInMeetingWindowTop);
    } else if (method == QLatin1String("unInitialize")) {
        run(a.unInitialize, p.unInitialize);
    }
    return true;
}

} // namespace models
} // namespace zv_app
