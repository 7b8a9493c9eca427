#include "models/call/ccallcontroller.h"

#include "helpers/cuserconfigutils.h"

#include <QDebug>

namespace zv_app {
namespace models {

CCallController *CCallController::instance()
{
    static CCallController s_instance;
    return &s_instance;
}

CCallController::CCallController() = default;
CCallController::~CCallController() = default;

bool CCallController::isInConferenceStatus(int status)
{
    return (status >= 3 && status <= 7) || (status >= 9 && status <= 11);
}

bool CCallController::isConfRunningStatus(int status)
{
    return (status >= 1 && status <= 7) || status == 9 || status == 11;
}

bool CCallController::isInConference() const
{
    return isInConferenceStatus(m_callStatus);
}

void CCallController::setCallStatus(enums::CallStatus status)
{
    qInfo() << "callStatus:" << int(status);
    if (helpers::CUserConfigUtils *config = helpers::CUserConfigUtils::instance()) {
        const bool running = isConfRunningStatus(status);
        config->setIsConfRunning(running);
        config->setRunningConfId(running ? m_qstrConfId : QString());
    }
    if (status == m_callStatus)
        return;
    m_callStatus = status;
    emit sigCallStatusChanged(int(status));
}

} // namespace models
} // namespace zv_app
