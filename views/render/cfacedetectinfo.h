#pragma once

#include <QString>
#include <QtGlobal>

namespace zv_app {
namespace views {

// One face the engine's face recognition found in the local camera frame during face check-in.
class CFaceDetectInfo
{
public:
    CFaceDetectInfo();
    // Copies every field; a copy whose user id is empty is cleared.
    CFaceDetectInfo(const CFaceDetectInfo &other);
    CFaceDetectInfo &operator=(const CFaceDetectInfo &other) = default;

    // Zero rectangle, empty texts, user id "-1".
    void clear();
    // Recognised only when the user id reads as a whole number of 0 or more; text that is no number is not.
    bool isRecognised() const;

    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    QString name;
    QString userId = QStringLiteral("-1");
    QString dept;
    QString email;
    QString tel;
    QString position;
    QString deviceId;
    QString orgId;
    QString signInDevice;
};

} // namespace views
} // namespace zv_app
