// The meeting facts behind the client's call cards: the invitation record (name, time range, number, password,
// links, live stream) and the face check-in texts, all taken from the scenario's meeting.
#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <cstdio>

using namespace zv::engine;

namespace zvsim {

namespace {

std::string compactJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QJsonArray arrayOf(const std::string &json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
}

} // namespace

std::string ZVSdkEngine::meetingLinkLocked(const std::string &path) const
{
    // A meeting's links lead to the server the meeting was reached through, spoken to as the client asked
    // (enableSecure): a guest's join server, else the sign-in's, else the configured location. The port is
    // written unless it is the scheme's own.
    std::string host = m_anonymous ? m_guestServer : m_signInServer;
    unsigned int port = m_anonymous ? m_guestPort : m_signInPort;
    if (host.empty()) {
        host = m_server;
        port = m_port;
    }
    if (host.empty())
        host = "127.0.0.1";
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    std::string link = (m_secure ? "https://" : "http://") + host;
    if (port != 0 && port != (m_secure ? 443u : 80u))
        link += ":" + std::to_string(port);
    return link + path;
}

void ZVSdkEngine::fillSharingInfoLocked(ZVConferenceSharingInfo &info) const
{
    info.clear();
    if (!m_conf)
        return;
    const Meeting &m = m_conf->meeting();
    const std::string link = meetingLinkLocked("/join/" + m.number);
    copyText(info.confName.value, m.title.empty() ? m.number : m.title);
    copyText(info.confTime.value, m_timeRange);
    copyText(info.numericId.value, m.number);
    copyText(info.reservedItem2.value, m.password);
    // Without a password there is nothing to show; a hidden one stays in the record, flagged.
    info.reservedItem2.reservedFlag1 = !m.password.empty() && m.passwordVisible;
    if (m.webinar) {
        // A webinar's app link item is the attendees' link; the panelists' link has a field of its own.
        copyText(info.appJoinUrl.value, meetingLinkLocked("/webinar/" + m.number));
        copyText(info.reservedText6, meetingLinkLocked("/webinar/" + m.number + "/panelist"));
    } else {
        copyText(info.appJoinUrl.value, link);
    }
    copyText(info.webJoinUrls.value, link);
    copyText(info.reservedText1, m.description);
    copyText(info.allowToShareConfInfo, m.shareEnabled);
    info.livingItem.reservedFlag1 = !m.liveUrl.empty();
    copyText(info.livingItem.reservedText2, m.liveUrl);
    copyText(info.livingItem.reservedText3, m.livePassword);
    // The endpoint entries have no counterpart in the simulated world.
    info.hardEndpoint.reservedItem1.reservedFlag1 = false;
    info.hardEndpoint.reservedItem2.reservedFlag1 = false;
    info.hardEndpoint.sipEndpointJoinUrl.reservedFlag1 = false;
}

void ZVSdkEngine::extendTimeRangeLocked(int minutes)
{
    // "2023-07-17 15:26 - 23:26": the end time moves on, the start stays.
    const size_t dash = m_timeRange.rfind(" - ");
    int hours = 0, mins = 0;
    if (dash == std::string::npos || m_timeRange.size() != dash + 8 ||
        std::sscanf(m_timeRange.c_str() + dash + 3, "%2d:%2d", &hours, &mins) != 2)
        return;
    const int end = ((hours * 60 + mins + minutes) % (24 * 60) + 24 * 60) % (24 * 60);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", end / 60, end % 60);
    m_timeRange = m_timeRange.substr(0, dash + 3) + text;
    ZVConferenceSharingInfo sharing;
    fillSharingInfoLocked(sharing);
    deliver([sharing](Handler &h) mutable { h.onConferenceSharingInfo(sharing); });
}

std::string ZVSdkEngine::faceCheckInListLocked() const
{
    const QJsonArray records = m_conf ? arrayOf(m_conf->meeting().faceCheckInRecords) : QJsonArray();
    QJsonObject list;
    list.insert(QStringLiteral("code"), QStringLiteral("0"));
    list.insert(QStringLiteral("total"), records.size());
    list.insert(QStringLiteral("start"), 0);
    list.insert(QStringLiteral("pageSize"), records.size());
    list.insert(QStringLiteral("result_list"), records);
    return compactJson(list);
}

std::string ZVSdkEngine::faceDetectDataLocked() const
{
    QJsonArray faces = m_conf ? arrayOf(m_conf->meeting().faceCheckInFaces) : QJsonArray();
    if (faces.isEmpty()) {
        // Without scripted faces the camera shows the user alone, recognised by name only.
        QJsonObject self;
        self.insert(QStringLiteral("name"), QString::fromStdString(m_displayName));
        faces.append(self);
    }
    QJsonObject data;
    data.insert(QStringLiteral("code"), QStringLiteral("0"));
    data.insert(QStringLiteral("total"), faces.size());
    data.insert(QStringLiteral("user_list"), faces);
    return compactJson(data);
}

} // namespace zvsim
