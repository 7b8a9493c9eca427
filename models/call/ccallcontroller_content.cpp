// The video windows given to the engine, the number of videos received, and the content stream's status.
#include "models/call/ccallcontroller.h"

#include "helpers/cappconfigutils.h"
#include "models/call/iwindowmanagerhooks.h"
#include "models/engine/czvsdkmanager.h"

#include <QDebug>

namespace zv_app {
namespace models {

// ---------------------------------------------------------------------------------------------------------------
// Video windows, content streams

bool CCallController::setLocalVideoWindow(void *window)
{
    qInfo() << "window:" << window;
    CZVSdkManager *zv = CZVSdkManager::instance();
    // The result is false both when there is no engine manager and when the manager turns the
    // window down, so a caller cannot tell the two apart.
    return zv && zv->setLocalVideoWindow(window);
}

bool CCallController::setRemoteContentWindow(void *window)
{
    qInfo() << "window:" << window;
    CZVSdkManager *zv = CZVSdkManager::instance();
    return zv && zv->setRemoteContentWindow(window);
}

bool CCallController::setRemoteVideoWindow(const QVector<void *> &windows)
{
    qInfo() << "size:" << windows.size();
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (!zv)
        return false;
    // The list arrives const, so it is copied into a local vector whose data() gives a writable
    // array. That array lasts only until this method returns.
    std::vector<void *> copy(windows.begin(), windows.end());
    return zv->setRemoteVideoWindow(copy.data(), static_cast<unsigned int>(copy.size()));
}

// Works in two steps: the limit goes to the engine first, then the window manager is asked which
// layouts fit that limit. Without hooks, or when they give no answer, the engine still has the new
// limit but both stored stream maxima keep their earlier values.
void CCallController::setMaxRecvVideo(unsigned int num)
{
    qInfo() << "num:" << num;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (zv)
        zv->setMaxRecvVideo(num);
    const helpers::CAppConfigUtils *app = helpers::CAppConfigUtils::instance();
    const bool single = app && app->getBalanceMode4PeoplePlusContent();
    LayoutCapacityAnswer answer;
    IWindowManagerHooks *windows = IWindowManagerHooks::installed();
    if (!windows || !windows->layoutCapacity(num, single, answer)) {
        qInfo() << "no layout tables to ask";
        return;
    }
    m_iGalleryMaxStreams = answer.galleryMaxStreams;
    m_iSpeakerMaxStreams = answer.speakerMaxStreams;
    qInfo() << "max recv video:" << num << ", gallery layout capacity count:" << answer.galleryTypes.size()
            << ", speaker layout capacity count:" << answer.speakerTypes.size()
            << ", gallery max streams:" << m_iGalleryMaxStreams << ", speaker max streams:" << m_iSpeakerMaxStreams;
    // Checked only now so that the two maxima above are updated even when there is no engine to
    // receive the layout lists.
    if (!zv)
        return;
    zv->setLayoutCapacity(1, answer.galleryTypes.data(), static_cast<unsigned int>(answer.galleryTypes.size()));
    zv->setLayoutCapacity(2, answer.speakerTypes.data(), static_cast<unsigned int>(answer.speakerTypes.size()));
}

// Tells two kinds of change apart. A new status replaces the whole record, keeping the old status
// beside the new one, and emits sigContentStreamStatusChanged. The same status with another sender
// while receiving, say a second person taking over the sharing, changes only the name and emits
// sigContentSenderNameChanged.
void CCallController::setContentStreamStatus(int status, const QByteArray &senderName, uint64_t senderDeviceId)
{
    const int current = m_contentStreamInfo.getCurrentStatus();
    qInfo() << "current status:" << current << ", change to:" << status;
    if (status != current) {
        qInfo() << "sender name:" << senderName;
        m_contentStreamInfo = structs::CContentStreamInfo(current, status, senderName, senderDeviceId);
        emit sigContentStreamStatusChanged(m_contentStreamInfo);
        return;
    }
    const bool receiving = status == structs::ContentStreamStatus_ReceivingContentStarted ||
                           status == structs::ContentStreamStatus_ReceivingWhiteBoardStarted;
    if (receiving && senderName != m_contentStreamInfo.getSenderName()) {
        qInfo() << "content stream status not changed, but sender name changed";
        m_contentStreamInfo.setSenderName(senderName);
        emit sigContentSenderNameChanged(QString::fromUtf8(senderName));
    }
}

void CCallController::slotOnContent(zv::engine::ZVContentInfo info)
{
    qInfo() << "supportedMode:" << info.supportedMode << "mode:" << info.mode;
    // Both modes are stored before the early returns below, so they follow every content event.
    // slotOnTransferInfo later tests the supported mode before it resends a whiteboard.
    m_iContentSupportedMode = info.supportedMode;
    m_iContentMode = info.mode;
    qInfo() << "enabled:" << info.enabled;
    if (!info.enabled) {
        setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
        return;
    }
    // Status 3 leaves the stream status as it was; only the modes above have been taken over.
    if (info.status == 3)
        return;
    const QByteArray sender(info.senderName);
    // Direction 0 means this side is the sender. For example, type 2 with dir 1 gives
    // ReceivingContentStarted and type 3 with dir 0 gives SendingWhiteBoardStarted, while a type
    // other than 2 or 3 changes no status.
    const bool self = info.dir == 0;
    if (info.type == 2)
        setContentStreamStatus(self ? structs::ContentStreamStatus_SendingContentStarted
                                    : structs::ContentStreamStatus_ReceivingContentStarted,
                               sender, info.senderDeviceId);
    else if (info.type == 3)
        setContentStreamStatus(self ? structs::ContentStreamStatus_SendingWhiteBoardStarted
                                    : structs::ContentStreamStatus_ReceivingWhiteBoardStarted,
                               sender, info.senderDeviceId);
}

void CCallController::stopCurrentContent(bool resetStatus)
{
    const int status = getContentStreamStatus();
    qInfo() << "getContentStreamStatus:" << status;
    CZVSdkManager *zv = CZVSdkManager::instance();
    if (status == structs::ContentStreamStatus_SendingContentStarted ||
        status == structs::ContentStreamStatus_SendingWhiteBoardStarted) {
        if (zv)
            zv->stopContent();
        // A caller that is about to send again, as slotOnTransferInfo is, passes false so the
        // status stays on sending and no change to None is announced in between.
        if (resetStatus)
            setContentStreamStatus(structs::ContentStreamStatus_None, QByteArray(), 0);
    }
    // The local content window is detached even when nothing was being sent.
    if (zv)
        zv->setLocalContentWindow(nullptr, 0);
}

} // namespace models
} // namespace zv_app
