#pragma once

#include <QString>

namespace zv_app {
namespace views {

// One direction of the engine's network test report.
struct NetworkCheckInfo
{
    QString direction;
    int lostPackets = 0;
    int packets = 0;
    double jitterMs = 0;
    int jitterLevel = 0;
    int outOfOrder = 0;
    int outOfOrderLevel = 0;
    double roundTripTime = 0;
    int roundTripTimeLevel = 0;
    double lostPercent = 0;
    int lostPercentLevel = 0;
    int bitsPerSecond = 0;
    int bitsPerSecondLevel = 0;
    int netQuality = 0;
};

// Outcome of reading a report text.
enum class NetworkReportOutcome { ParseError, EngineError, Result };

// Reads the test tool's JSON report. A parse error or a non-zero "err_code" (given back in errorCode) leaves the
// two records alone; otherwise each "report" element overwrites the reception record when its direction is
// "down_link" and the sending record otherwise, so a direction the report lacks keeps its earlier values.
NetworkReportOutcome parseNetworkReport(const QByteArray &json, int *errorCode, NetworkCheckInfo *downLink,
                                        NetworkCheckInfo *upLink);

} // namespace views
} // namespace zv_app
