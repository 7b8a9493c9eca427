#pragma once

#include <QByteArray>
#include <QMetaType>

#include <cstdint>

namespace structs {

// Who shares content in the current call, and in which direction.
enum ContentStreamStatus {
    ContentStreamStatus_None = 0,
    ContentStreamStatus_ReceivingContentStarted = 1,
    ContentStreamStatus_ReceivingWhiteBoardStarted = 2,
    ContentStreamStatus_SendingContentStarted = 3,
    ContentStreamStatus_SendingWhiteBoardStarted = 4,
};

// One change of the content stream: the status it replaced, the new one and the sending site.
class CContentStreamInfo
{
public:
    CContentStreamInfo() = default;
    CContentStreamInfo(int previousStatus, int currentStatus, const QByteArray &senderName, uint64_t senderDeviceId)
        : m_iPreviousStatus(previousStatus),
          m_iCurrentStatus(currentStatus),
          m_senderName(senderName),
          m_senderDeviceId(senderDeviceId)
    {
    }

    int getPreviousStatus() const { return m_iPreviousStatus; }
    int getCurrentStatus() const { return m_iCurrentStatus; }
    QByteArray getSenderName() const { return m_senderName; }
    uint64_t getSenderDeviceId() const { return m_senderDeviceId; }
    void setSenderName(const QByteArray &name) { m_senderName = name; }

private:
    int m_iPreviousStatus = ContentStreamStatus_None;
    int m_iCurrentStatus = ContentStreamStatus_None;
    QByteArray m_senderName;
    uint64_t m_senderDeviceId = 0;
};

} // namespace structs

Q_DECLARE_METATYPE(structs::CContentStreamInfo)
