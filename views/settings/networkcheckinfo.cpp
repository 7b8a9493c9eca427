/*
 * Turns the JSON text of a network test into an outcome and up to two filled records in a single
 * pass with no kept state, checking the text first, then the error code, and copying values out
 * only when both are good.
 */
#include "views/settings/networkcheckinfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zv_app {
namespace views {

NetworkReportOutcome parseNetworkReport(const QByteArray &json, int *errorCode, NetworkCheckInfo *downLink,
                                        NetworkCheckInfo *upLink)
{
    // Cleared up front so that the caller reads 0, not a stale code, after a parse error or a
    // result.
    if (errorCode)
        *errorCode = 0;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Valid JSON with an array at the top, such as "[]", also counts as a parse error.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return NetworkReportOutcome::ParseError;
    const QJsonObject root = doc.object();
    const int code = root.value(QStringLiteral("err_code")).toInt();
    if (code != 0) {
        if (errorCode)
            *errorCode = code;
        return NetworkReportOutcome::EngineError;
    }
    // A missing or non-array "report" gives an empty array, so the outcome is Result with both
    // records untouched.
    const QJsonArray report = root.value(QStringLiteral("report")).toArray();
    for (const QJsonValue &v : report) {
        const QJsonObject o = v.toObject();
        // Built afresh per element, so a missing key gives 0 instead of a value from the element
        // before.
        NetworkCheckInfo info;
        info.direction = o.value(QStringLiteral("direction")).toString();
        info.lostPackets = o.value(QStringLiteral("lost_packets")).toInt();
        info.packets = o.value(QStringLiteral("packets")).toInt();
        info.jitterMs = o.value(QStringLiteral("jitter_ms")).toDouble();
        info.jitterLevel = o.value(QStringLiteral("jitter_ms_level")).toInt();
        info.outOfOrder = o.value(QStringLiteral("out_of_order")).toInt();
        info.outOfOrderLevel = o.value(QStringLiteral("out_of_order_level")).toInt();
        info.roundTripTime = o.value(QStringLiteral("round_trip_time")).toDouble();
        info.roundTripTimeLevel = o.value(QStringLiteral("round_trip_time_level")).toInt();
        info.lostPercent = o.value(QStringLiteral("lost_percent")).toDouble();
        info.lostPercentLevel = o.value(QStringLiteral("lost_percent_level")).toInt();
        info.bitsPerSecond = o.value(QStringLiteral("bits_per_second")).toInt();
        info.bitsPerSecondLevel = o.value(QStringLiteral("bits_per_second_level")).toInt();
        info.netQuality = o.value(QStringLiteral("net_quality")).toInt();
        NetworkCheckInfo *target = info.direction == QLatin1String("down_link") ? downLink : upLink;
        // Either pointer may be null to skip that direction; of two elements for one direction the
        // later wins.
        if (target)
            *target = info;
    }
    return NetworkReportOutcome::Result;
}

} // namespace views
} // namespace zv_app
