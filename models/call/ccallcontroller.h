#pragma once

#include "models/call/callstatus.h"

#include <QObject>
#include <QString>

namespace zv_app {
namespace models {

// The call state machine.
class CCallController : public QObject
{
    Q_OBJECT
public:
    static CCallController *instance();

    enums::CallStatus getCallStatus() const { return m_callStatus; }
    void setCallStatus(enums::CallStatus status);
    // In a conference: statuses 3 to 7 and 9 to 11.
    bool isInConference() const;
    static bool isInConferenceStatus(int status);
    // Whether the status counts as a running conference for a second instance: 1 to 7, 9 and 11.
    static bool isConfRunningStatus(int status);
    QString getConfId() const { return m_qstrConfId; }
    void setConfId(const QString &confId) { m_qstrConfId = confId; }

signals:
    void sigCallStatusChanged(int status);

private:
    CCallController();
    ~CCallController() override;

    enums::CallStatus m_callStatus = enums::Idle;
    QString m_qstrConfId;
};

} // namespace models
} // namespace zv_app
