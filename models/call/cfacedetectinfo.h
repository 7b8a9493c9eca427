#pragma once

#include <QString>

namespace zv_app {
namespace models {

// One face the engine's face detection found during a check-in. A face without a user id is kept as the
// default record: nobody to name and no rectangle to draw.
class CFaceDetectInfo
{
public:
    CFaceDetectInfo() { clear(); }
    CFaceDetectInfo(const CFaceDetectInfo &other) { *this = other; }
    CFaceDetectInfo &operator=(const CFaceDetectInfo &other)
    {
        if (this == &other)
            return *this;
        name = other.name;
        left = other.left;
        top = other.top;
        width = other.width;
        height = other.height;
        userId = other.userId;
        dept = other.dept;
        email = other.email;
        tel = other.tel;
        position = other.position;
        deviceId = other.deviceId;
        orgId = other.orgId;
        signInDevice = other.signInDevice;
        if (userId.isEmpty())
            clear();
        return *this;
    }

    void clear()
    {
        name.clear();
        left = top = width = height = 0;
        userId = QStringLiteral("-1");
        dept.clear();
        email.clear();
        tel.clear();
        position.clear();
        deviceId.clear();
        orgId.clear();
        signInDevice.clear();
    }

    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QString userId;
    QString dept;
    QString email;
    QString tel;
    QString position;
    QString deviceId;
    QString orgId;
    QString signInDevice;
};

} // namespace models
} // namespace zv_app
