#pragma once

#include <QRectF>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

namespace zv_app {
namespace views {

class CRenderCellInfoData;

// The renderers' implicitly shared description of one video cell, kept in maps keyed by cell index
// (600 the local video, 601 the shared content).
class CRenderCellInfo
{
public:
    CRenderCellInfo();
    CRenderCellInfo(const CRenderCellInfo &other);
    CRenderCellInfo &operator=(const CRenderCellInfo &other);
    ~CRenderCellInfo();

    int index() const;
    void setIndex(int index);
    quint64 deviceId() const;
    void setDeviceId(quint64 id);
    QString displayName() const;
    void setDisplayName(const QString &name);
    QRectF rect() const;
    void setRect(const QRectF &rect);
    bool isMuted() const;
    void setMuted(bool muted);
    // Border edges in the order left, top, right, bottom.
    bool borderLeft() const;
    bool borderTop() const;
    bool borderRight() const;
    bool borderBottom() const;
    void setBorders(bool left, bool top, bool right, bool bottom);

private:
    QSharedDataPointer<CRenderCellInfoData> d;
};

} // namespace views
} // namespace zv_app
