/*
 * Keeps the record of one detected face in a defined "nobody" state, with user id "-1", whenever
 * it is new, cleared or copied from a record without an id.
 */
#include "views/render/cfacedetectinfo.h"

namespace zv_app {
namespace views {

CFaceDetectInfo::CFaceDetectInfo()
{
    clear();
}

CFaceDetectInfo::CFaceDetectInfo(const CFaceDetectInfo &other)
    : left(other.left),
      top(other.top),
      width(other.width),
      height(other.height),
      name(other.name),
      userId(other.userId),
      dept(other.dept),
      email(other.email),
      tel(other.tel),
      position(other.position),
      deviceId(other.deviceId),
      orgId(other.orgId),
      signInDevice(other.signInDevice)
{
    // The whole record is reset, not just the id, so no name or rectangle survives without an id.
    if (userId.isEmpty()) {
        clear();
    }
}

void CFaceDetectInfo::clear()
{
    left = top = width = height = 0;
    name.clear();
    userId = QStringLiteral("-1");
    dept.clear();
    email.clear();
    tel.clear();
    position.clear();
    deviceId.clear();
    orgId.clear();
    signInDevice.clear();
}

bool CFaceDetectInfo::isRecognised() const
{
    bool ok = false;
    // The id " 42 " passes after trimming; "-1" converts but fails the sign test, and an empty id
    // does not convert.
    const qlonglong id = userId.trimmed().toLongLong(&ok);
    return ok && id >= 0;
}

} // namespace views
} // namespace zv_app
