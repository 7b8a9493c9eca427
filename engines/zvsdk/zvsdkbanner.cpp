#include "engines/zvsdk/zvsdkengine.h"
#include "engines/zvsdk/zvsdksupport.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

namespace zvsim {

// The server's message banner with its full styling, as an administrator sets it up:
// {"text": ..., "textColor": "#rrggbb", "backgroundColor": "#rrggbb", "fontSize": points, "speed": level,
//  "repeat": passes, "position": percent from the bottom, "transparency": percent}. An empty text switches the
// banner off; a value that is not a JSON object is taken as the text alone.
void ZVSdkEngine::sendBannerLocked(const std::string &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    QJsonObject o = doc.object();
    if (!doc.isObject())
        o.insert(QStringLiteral("text"), QString::fromStdString(json));
    ZVMessageOverlay overlay;
    std::memset(&overlay, 0, sizeof overlay);
    const std::string text = o.value(QStringLiteral("text")).toString().toStdString();
    overlay.enable = !text.empty();
    copyText(overlay.content, text);
    overlay.displayRepetitions = o.value(QStringLiteral("repeat")).toInt(3);
    overlay.displaySpeed = o.value(QStringLiteral("speed")).toInt(2);
    overlay.verticalBorder = o.value(QStringLiteral("position")).toInt(0);
    overlay.transparency = o.value(QStringLiteral("transparency")).toInt(0);
    overlay.fontSize = o.value(QStringLiteral("fontSize")).toInt(24);
    copyText(overlay.reservedText1, o.value(QStringLiteral("textColor")).toString().toStdString());
    copyText(overlay.reservedText2, o.value(QStringLiteral("backgroundColor")).toString().toStdString());
    deliver([overlay](Handler &h) mutable { h.onMessageOverlay(overlay); });
}

} // namespace zvsim
