#include "models/call/ccallcontroller.h"

#include "helpers/cmeetingframeworkargsparser.h"
#include "helpers/cuserconfigutils.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/cmeetingframeworkcallbackmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "models/login/cloginmanager.h"

#include <QDebug>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace models {

CCallController *CCallController::instance()
{
    static CCallController s_instance;
    return &s_instance;
}

CCallController::CCallController() = default;
CCallController::~CCallController() = default;

void CCallController::initConnect()
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    connect(zv, &CZVSdkManager::eventCallConnected, this, &CCallController::slotOnCallConnected, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventCallEnd, this, &CCallController::slotOnCallEnd, Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventConferenceRoleChanged, this, &CCallController::slotOnConferenceRoleChanged,
            Qt::UniqueConnection);
    connect(zv, &CZVSdkManager::eventVoteInvitation, this, &CCallController::slotOnVoteInvitation,
            Qt::UniqueConnection);
}

void CCallController::slotOnVoteInvitation(QString voteId)
{
    qInfo() << "zv_app::models::CCallController::slotOnVoteInvitation, voteId:" << voteId;
    m_qstrVoteId = voteId;
}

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

bool CCallController::enableMic(bool bEnable)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->enableMic(bEnable);
}

bool CCallController::enableCamera(bool bEnable)
{
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->enableCamera(bEnable);
}

void CCallController::joinConf(const QString &qstrConfNumber, const QString &qstrDisplayName,
                               const QString &qstrPassword, int callType, int confNameType)
{
    qInfo() << "qstrConfNumber:" << qstrConfNumber.section(QLatin1Char('*'), 0, 0)
            << ", qstrDisplayName:" << qstrDisplayName << ", callType:" << callType
            << ", confNameType:" << confNameType;
    // "number*password": the part after the star is the meeting password.
    QString number = qstrConfNumber;
    QString password = qstrPassword;
    const int star = qstrConfNumber.indexOf(QLatin1Char('*'));
    if (star >= 0) {
        number = qstrConfNumber.left(star);
        password = qstrConfNumber.mid(star + 1);
    }
    if (callType != 0)
        m_iCallType = callType;
    m_qstrConfNumber = number;
    m_qstrDisplayName = qstrDisplayName;
    if (m_callStatus != enums::IncomingCall && m_callStatus != enums::IncomingInvitation) {
        m_qstrConfId = number;
        setCallStatus(m_iCallType == 1 ? enums::Calling : enums::Joining);
    }
    if (m_joinTask.isRunning()) {
        qInfo() << "join thread is running";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv) {
        qWarning() << "zv_app::models::CCallController::joinConf"
                   << "the engine is not initialised";
        setCallStatus(enums::Ended);
        return;
    }
    QPointer<CCallController> self(this);
    const QByteArray confNumber = number.toUtf8();
    QByteArray confPassword = password.toUtf8();
    const int type = m_iCallType;
    m_joinTask = QtConcurrent::run(QThreadPool::globalInstance(), [=]() mutable {
        const bool accepted =
            zv->joinConference(confNumber.constData(), confNameType, qstrDisplayName, confPassword.constData(), type);
        confPassword.fill('\0');
        if (self)
            QMetaObject::invokeMethod(
                self,
                [self, accepted]() {
                    if (self)
                        self->onJoinRequestDone(accepted);
                },
                Qt::QueuedConnection);
    });
}

void CCallController::onJoinRequestDone(bool bAccepted)
{
    qInfo() << "zv_app::models::CCallController::onJoinRequestDone, accepted:" << bAccepted;
    if (bAccepted)
        return;
    // The engine refused the request: no call event will follow.
    if (m_callStatus == enums::Joining || m_callStatus == enums::Calling)
        setCallStatus(enums::Ended);
}

void CCallController::leaveConf()
{
    qInfo() << "zv_app::models::CCallController::leaveConf";
    startLeave(false);
}

void CCallController::terminateConference()
{
    qInfo() << "zv_app::models::CCallController::terminateConference";
    startLeave(true);
}

void CCallController::startLeave(bool bTerminate)
{
    if (m_leaveTask.isRunning()) {
        qInfo() << "leave thread is running";
        return;
    }
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return;
    emit sigShowWaiting();
    QPointer<CCallController> self(this);
    m_leaveTask = QtConcurrent::run(QThreadPool::globalInstance(), [self, zv, bTerminate]() {
        const bool accepted = bTerminate ? zv->terminateConference() : zv->leaveConference();
        if (self)
            QMetaObject::invokeMethod(
                self,
                [self, accepted, bTerminate]() {
                    if (self)
                        self->onLeaveRequestDone(accepted, bTerminate);
                },
                Qt::QueuedConnection);
    });
}

void CCallController::onLeaveRequestDone(bool bAccepted, bool bTerminate)
{
    qInfo() << "zv_app::models::CCallController::onLeaveRequestDone, accepted:" << bAccepted
            << ", terminate:" << bTerminate;
    emit sigHideWaiting();
}

bool CCallController::isConferenceHoster()
{
    qInfo() << "zv_app::models::CCallController::isConferenceHoster";
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->isConferenceHoster();
}

void CCallController::slotOnCallConnected(zv::engine::ZVCallInfo info)
{
    m_iConferenceKind = info.conferenceKind;
    m_iConferenceRole = int(info.conferenceRole);
    const QString confId = QString::fromUtf8(info.conference_number);
    if (!confId.isEmpty())
        m_qstrConfId = confId;
    qInfo() << "zv_app::models::CCallController::slotOnCallConnected, conferenceKind:" << m_iConferenceKind
            << ", conferenceRole:" << m_iConferenceRole;
    setCallStatus(enums::Connected);
}

void CCallController::slotOnConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE role)
{
    qInfo() << "zv_app::models::CCallController::slotOnConferenceRoleChanged, role:" << int(role);
    m_iConferenceRole = int(role);
    emit sigConferenceRoleChanged(m_iConferenceRole);
}

void CCallController::slotOnCallEnd(zv::engine::ZVCallInfo info)
{
    qInfo() << "zv_app::models::CCallController::slotOnCallEnd, err type:" << info.err.type
            << ", code:" << info.err.code;
    setCallStatus(enums::Ended);
    m_iConferenceKind = 0;
    m_iConferenceRole = 0;
    // The messaging session leaves with the call (and drops its whiteboard engine).
    CELoginManager::instance()->logout();
}

void CCallController::slotOnPdCloseBtn()
{
    qInfo() << "zv_app::models::CCallController::slotOnPdCloseBtn";
    setCallStatus(enums::Ended);
    emit sigHidePasswordPrompt();
    if (CMeetingFrameWorkArgsParser::instance()->isValid()) {
        if (CZVSdkManager *zv = CZVSdkManager::instance())
            zv->mfwSendMsg(CMeetingFrameWorkCallBackManager::passwordCancelledReply().constData());
    }
    if (CLoginManager::instance()->getLoginStatus() == enums::AnonymousLoggedIn)
        CLoginManager::instance()->logout();
}

} // namespace models
} // namespace zv_app
