/*
 * Keeps the values of a cell in a reference-counted block that copies share. Getters read the
 * block as it is; setters reach it through the non-const pointer, which first copies the block if
 * another object holds it too, so a change to one copy does not show in the others.
 */
#include "views/base/crendercellinfo.h"

#include <QSharedData>

namespace zv_app {
namespace views {

class CRenderCellInfoData : public QSharedData
{
public:
    int index = -1;
    qint64 deviceId = -1;
    bool micMuted = false;
    QString name;
    QRectF rect;
    bool leftEdge = false;
    bool topEdge = false;
    bool rightEdge = false;
    bool bottomEdge = false;
};

CRenderCellInfo::CRenderCellInfo()
    : d(new CRenderCellInfoData)
{
    setRect(QRectF(0, 0, 0, 0));
}

// Defaulted here because QSharedDataPointer needs the complete data class to copy or delete a
// block, and the header only declares it.
CRenderCellInfo::CRenderCellInfo(const CRenderCellInfo &other) = default;
CRenderCellInfo &CRenderCellInfo::operator=(const CRenderCellInfo &other) = default;
CRenderCellInfo::~CRenderCellInfo() = default;

int CRenderCellInfo::index() const
{
    return d->index;
}
void CRenderCellInfo::setIndex(int index)
{
    // After b = a on a fresh cell, b.setIndex(3) gives b its own block, and a keeps -1.
    d->index = index;
}
qint64 CRenderCellInfo::deviceId() const
{
    return d->deviceId;
}
void CRenderCellInfo::setDeviceId(qint64 id)
{
    d->deviceId = id;
}
bool CRenderCellInfo::micMuted() const
{
    return d->micMuted;
}
void CRenderCellInfo::setMicMuted(bool muted)
{
    d->micMuted = muted;
}
QString CRenderCellInfo::name() const
{
    return d->name;
}
void CRenderCellInfo::setName(const QString &name)
{
    d->name = name;
}
QRectF CRenderCellInfo::rect() const
{
    return d->rect;
}
void CRenderCellInfo::setRect(const QRectF &rect)
{
    d->rect = rect;
}

bool CRenderCellInfo::leftEdge() const
{
    return d->leftEdge;
}
bool CRenderCellInfo::topEdge() const
{
    return d->topEdge;
}
bool CRenderCellInfo::rightEdge() const
{
    return d->rightEdge;
}
bool CRenderCellInfo::bottomEdge() const
{
    return d->bottomEdge;
}
void CRenderCellInfo::setLeftEdge(bool on)
{
    d->leftEdge = on;
}
void CRenderCellInfo::setTopEdge(bool on)
{
    d->topEdge = on;
}
void CRenderCellInfo::setRightEdge(bool on)
{
    d->rightEdge = on;
}
void CRenderCellInfo::setBottomEdge(bool on)
{
    d->bottomEdge = on;
}

void CRenderCellInfo::setEdges(bool left, bool top, bool right, bool bottom)
{
    // At most this first write copies the block; the next three find it unshared.
    d->leftEdge = left;
    d->topEdge = top;
    d->rightEdge = right;
    d->bottomEdge = bottom;
}

bool CRenderCellInfo::sharesDataWith(const CRenderCellInfo &other) const
{
    // Compares addresses, not values: equal cells with separate blocks give false.
    return d.constData() == other.d.constData();
}

} // namespace views
} // namespace zv_app
