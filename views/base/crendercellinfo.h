#pragma once

#include <QRectF>
#include <QSharedDataPointer>
#include <QString>
#include <QtGlobal>

namespace zv_app {
namespace views {

class CRenderCellInfoData;

// Stream keys shared by frames, images and cells; any other key is the engine's index of a remote video.
constexpr int kLocalVideoStreamKey = 600;
constexpr int kRemoteContentStreamKey = 601;

// The renderers' implicitly shared description of one video cell, kept in maps keyed by its index (600 the local
// video, 601 the received content). Copies share one block; every setter detaches first.
class CRenderCellInfo
{
public:
    CRenderCellInfo();
    CRenderCellInfo(const CRenderCellInfo &other);
    CRenderCellInfo &operator=(const CRenderCellInfo &other);
    ~CRenderCellInfo();

    int index() const;
    void setIndex(int index);
    // The site's device id as the engine reports it; -1 until set.
    qint64 deviceId() const;
    void setDeviceId(qint64 id);
    bool micMuted() const;
    void setMicMuted(bool muted);
    QString name() const;
    void setName(const QString &name);
    // The cell on the canvas, in canvas pixels (origin top-left).
    QRectF rect() const;
    void setRect(const QRectF &rect);

    // Which edges get a separator line; none by default.
    bool leftEdge() const;
    bool topEdge() const;
    bool rightEdge() const;
    bool bottomEdge() const;
    void setLeftEdge(bool on);
    void setTopEdge(bool on);
    void setRightEdge(bool on);
    void setBottomEdge(bool on);
    // All four at once, in the order left, top, right, bottom.
    void setEdges(bool left, bool top, bool right, bool bottom);

    // True when both share one block (for checks of the sharing itself).
    bool sharesDataWith(const CRenderCellInfo &other) const;

private:
    QSharedDataPointer<CRenderCellInfoData> d;
};

} // namespace views
} // namespace zv_app
