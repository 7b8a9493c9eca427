// Face check-in: configuring the engine's face check on its own queue, and the detection results and check-in
// device list it reports.
#include "models/call/ccallcontroller.h"

#include "models/engine/czvsdkmanager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace zv_app {
namespace models {

// ---------------------------------------------------------------------------------------------------------------
// Face check-in

void CCallController::configureFaceCheck(bool bStart)
{
    qInfo() << "bStart:" << bStart << ", m_bStartFaceSign:" << m_bStartFaceSign;
    {
        // The results are shared with getFaceDetectResults through this lock. The inner block
        // releases it before the rest of the work.
        QWriteLocker locker(&m_faceDetectLock);
        m_faceDetectResults.clear();
    }
    m_checkListData.clear();
    CZVSdkManager *zv = CZVSdkManager::instance();
    // The values are copied into local byte arrays that the tasks below capture by value. A queued
    // task therefore keeps its own text alive for the engine call and is not affected when a new
    // message changes m_faceSignInfo.
    const QByteArray host = m_faceSignInfo.serverAddress.toUtf8();
    // Text that is not a decimal number gives port 0.
    const int port = m_faceSignInfo.serverPort.toInt(nullptr, 10);
    const QByteArray secretId = m_faceSignInfo.secretId.toUtf8();
    const QByteArray signature = m_faceSignInfo.signature.toUtf8();
    const QByteArray taskId = m_faceSignInfo.taskId.toUtf8();
    const QByteArray orgId = m_faceSignInfo.orgId.toUtf8();
    // Every call takes a new serial, stops included, which is how an outdated answer is
    // recognised. If a start takes 5 and a stop then takes 6, the answer carrying 5 no longer
    // matches and is dropped.
    const quint64 serial = ++m_faceCheckSerial;
    // The tasks hold the manager's plain pointer, so finishEngineTasks has to run before the
    // manager is released. The direct connection runs it inside the emit, and the unique one keeps
    // repeated calls from adding further connections.
    if (zv)
        connect(zv, &CZVSdkManager::sigAboutToRelease, this, &CCallController::finishEngineTasks,
                static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::UniqueConnection));
    // A start needs both the request and the flag set by the start_face_sign message. With the
    // flag off, even a start request takes the stop path below.
    if (bStart && m_bStartFaceSign) {
        if (!zv)
            return;
        // The check-in status follows the engine's answer, not the request: a refused configuration leaves
        // the call where it was.
        QPointer<CCallController> self(this);
        QtConcurrent::run(&m_faceCheckQueue, [=]() {
            const bool accepted =
                zv->configureFaceCheck(host.constData(), port, secretId.constData(), signature.constData(),
                                       taskId.constData(), orgId.constData(), true);
            // The answer is posted to the controller's own event loop, so the call status is
            // changed there and not on the worker thread.
            QMetaObject::invokeMethod(
                self.data(),
                [self, accepted, serial]() {
                    if (self)
                        self->onFaceCheckConfigured(accepted, serial);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    if (zv) {
        // The engine's answer to a stop is not used; the status below is put back without waiting
        // for it.
        QtConcurrent::run(&m_faceCheckQueue, [=]() {
            zv->configureFaceCheck(host.constData(), port, secretId.constData(), signature.constData(),
                                   taskId.constData(), orgId.constData(), false);
        });
    }
    // Only a call that actually reached the check-in goes back to its earlier status. A stop that
    // comes before the engine accepted the start leaves the call status untouched.
    if (m_callStatus == enums::FaceCheckIn) {
        setCallStatus(m_preCallStatus);
        if (zv)
            zv->notifyLayoutIndication();
        emit sigOnAttendenceFaceCheckIn(false);
    }
}

void CCallController::onFaceCheckConfigured(bool bAccepted, quint64 serial)
{
    qInfo() << "face check accepted:" << bAccepted;
    // A start answered after a later stop or start no longer speaks for the engine's state.
    if (serial != m_faceCheckSerial || !bAccepted || !m_bStartFaceSign)
        return;
    setCallStatus(enums::FaceCheckIn);
}

QList<CFaceDetectInfo> CCallController::getFaceDetectResults() const
{
    // The list is copied while the read lock is held, so the caller can go on using its copy after
    // later detections replace the member.
    QReadLocker locker(&m_faceDetectLock);
    return m_faceDetectResults;
}

QByteArray CCallController::getCheckListData() const
{
    qInfo() << "zv_app::models::CCallController::getCheckListData";
    return m_checkListData;
}

void CCallController::slotFaceDetectData(std::string data, int len)
{
    Q_UNUSED(len)
    {
        QWriteLocker locker(&m_faceDetectLock);
        // Each report replaces the one before. Emptying the list before the checks means that a
        // report that is refused or cannot be parsed leaves no old faces behind.
        m_faceDetectResults.clear();
    }
    if (!m_bStartFaceSign) {
        qInfo() << "return when m_bStartFaceSign == false";
        return;
    }
    QJsonParseError error;
    // The text is read up to its first null character; the length passed in is not used.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(data.c_str()), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qInfo() << "Failed to parse info json";
        return;
    }
    const QJsonArray users = doc.object().value(QStringLiteral("user_list")).toArray();
    for (const QJsonValue &value : users) {
        if (!value.isObject())
            continue;
        const QJsonObject user = value.toObject();
        auto textOf = [&user](const char *name) { return user.value(QLatin1String(name)).toString().trimmed(); };
        CFaceDetectInfo face;
        // A position that is missing or not a number becomes 0, and a missing text field becomes
        // an empty string, so an incomplete entry is still listed.
        face.left = user.value(QStringLiteral("left")).toInt();
        face.top = user.value(QStringLiteral("top")).toInt();
        face.width = user.value(QStringLiteral("width")).toInt();
        face.height = user.value(QStringLiteral("height")).toInt();
        face.name = textOf("name");
        face.userId = textOf("userId");
        face.dept = textOf("dept");
        face.email = textOf("email");
        face.tel = textOf("tel");
        face.position = textOf("position");
        face.deviceId = textOf("deviceId");
        face.orgId = textOf("orgId");
        face.signInDevice = textOf("signInDevice");
        // The lock is taken only for the append, so readers do not have to wait while an entry is
        // being parsed.
        QWriteLocker locker(&m_faceDetectLock);
        m_faceDetectResults.append(CFaceDetectInfo(face));
    }
}

void CCallController::slotFaceCheckInDeivceList(std::string data, int len)
{
    Q_UNUSED(len)
    qInfo() << "zv_app::models::CCallController::slotFaceCheckInDeivceList";
    // Cleared before the flag is checked, so data arriving after the check-in has stopped leaves
    // getCheckListData empty and emits no signal.
    m_checkListData.clear();
    if (!m_bStartFaceSign) {
        qInfo() << "return when m_bStartFaceSign == false";
        return;
    }
    // The list is kept as received, without parsing, and must be stored before the signal because
    // the signal carries no data and listeners have to fetch it.
    m_checkListData = QByteArray(data.c_str());
    emit sigFaceCheckInDeivceList();
}

} // namespace models
} // namespace zv_app
