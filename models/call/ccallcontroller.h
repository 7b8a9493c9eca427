#pragma once

#include "models/call/callstatus.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvenums.h"

#include <QFuture>
#include <QObject>
#include <QString>

namespace zv_app {
namespace models {

// The call state machine: joins, leaves and ends conferences through the engine and keeps the facts of the
// current call.
class CCallController : public QObject
{
    Q_OBJECT
public:
    static CCallController *instance();

    // Connects to the engine manager's call events; GUI thread, once the manager exists.
    void initConnect();

    enums::CallStatus getCallStatus() const { return m_callStatus; }
    void setCallStatus(enums::CallStatus status);
    // In a conference: statuses 3 to 7 and 9 to 11.
    bool isInConference() const;
    static bool isInConferenceStatus(int status);
    // Whether the status counts as a running conference for a second instance: 1 to 7, 9 and 11.
    static bool isConfRunningStatus(int status);
    QString getConfId() const { return m_qstrConfId; }
    // The meeting number given to the last join, and the vote of the latest vote invitation.
    QString getConfNumber() const { return m_qstrConfNumber; }
    QString getVoteId() const { return m_qstrVoteId; }
    void setVoteId(const QString &voteId) { m_qstrVoteId = voteId; }
    void setConfId(const QString &confId) { m_qstrConfId = confId; }

    bool enableMic(bool bEnable);
    bool enableCamera(bool bEnable);
    void joinConf(const QString &qstrConfNumber, const QString &qstrDisplayName, const QString &qstrPassword,
                  int callType, int confNameType);
    void leaveConf();
    void terminateConference();
    bool isConferenceHoster();

    // Facts of the current call: the conference kind (7 webinar) and the local user's role in it.
    int getConferenceKind() const { return m_iConferenceKind; }
    int getConferenceRole() const { return m_iConferenceRole; }
    int getCallType() const { return m_iCallType; }
    QString getDisplayName() const { return m_qstrDisplayName; }
    // The running or last join and leave tasks (tests wait on them).
    QFuture<void> joinTask() const { return m_joinTask; }
    QFuture<void> leaveTask() const { return m_leaveTask; }

signals:
    void sigCallStatusChanged(int status);
    void sigShowWaiting();
    void sigHideWaiting();
    void sigHidePasswordPrompt();
    void sigConferenceRoleChanged(int role);

public slots:
    void slotOnCallConnected(zv::engine::ZVCallInfo info);
    void slotOnCallEnd(zv::engine::ZVCallInfo info);
    void slotOnConferenceRoleChanged(zv::engine::ZV_CONFERENCE_ROLE role);
    void slotOnVoteInvitation(QString voteId);
    // The user closed the meeting-password prompt.
    void slotOnPdCloseBtn();

private:
    CCallController();
    ~CCallController() override;

    void onJoinRequestDone(bool bAccepted);
    void onLeaveRequestDone(bool bAccepted, bool bTerminate);
    void startLeave(bool bTerminate);

    enums::CallStatus m_callStatus = enums::Idle;
    QString m_qstrConfId;
    QString m_qstrConfNumber;
    QString m_qstrVoteId;
    QString m_qstrDisplayName;
    int m_iCallType = 0;
    int m_iConferenceKind = 0;
    int m_iConferenceRole = 0;
    QFuture<void> m_joinTask;
    QFuture<void> m_leaveTask;
};

} // namespace models
} // namespace zv_app
