#pragma once

#include <QDateTime>
#include <QString>

namespace zv_app {
namespace views {

// A chat message's time as the server writes it, ISO 8601 in UTC with or without milliseconds; invalid when the
// text is neither.
inline QDateTime chatTimeFromIsoUtc(const QString &text)
{
    QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddThh:mm:ss.zZ"));
    if (!t.isValid())
        t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
    t.setTimeSpec(Qt::UTC);
    return t;
}

} // namespace views
} // namespace zv_app
