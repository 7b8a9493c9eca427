/*
 * Backs the cell description with a reference-counted data block, so copying a cell copies one
 * pointer. Getters read through the const pointer and leave the block shared, while a setter first
 * detaches, cloning the block if another copy still holds it. A cell changed after being copied
 * out of a map therefore has to be put back for the map to see the change.
 */
#include "views/render/crendercellinfo.h"

#include <QSharedData>

namespace zv_app {
namespace views {

class CRenderCellInfoData : public QSharedData
{
public:
    int index = -1;
    quint64 deviceId = 0;
    QString displayName;
    QRectF rect;
    bool muted = false;
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
};

CRenderCellInfo::CRenderCellInfo()
    : d(new CRenderCellInfoData)
{
}
// Defaulted here rather than in the header, because QSharedDataPointer needs the complete data
// class to clone or delete the block.
CRenderCellInfo::CRenderCellInfo(const CRenderCellInfo &other) = default;
CRenderCellInfo &CRenderCellInfo::operator=(const CRenderCellInfo &other) = default;
CRenderCellInfo::~CRenderCellInfo() = default;

int CRenderCellInfo::index() const { return d->index; }
void CRenderCellInfo::setIndex(int index) { d->index = index; }
quint64 CRenderCellInfo::deviceId() const { return d->deviceId; }
void CRenderCellInfo::setDeviceId(quint64 id) { d->deviceId = id; }
QString CRenderCellInfo::displayName() const { return d->displayName; }
void CRenderCellInfo::setDisplayName(const QString &name) { d->displayName = name; }
QRectF CRenderCellInfo::rect() const { return d->rect; }
void CRenderCellInfo::setRect(const QRectF &rect) { d->rect = rect; }
bool CRenderCellInfo::isMuted() const { return d->muted; }
void CRenderCellInfo::setMuted(bool muted) { d->muted = muted; }
bool CRenderCellInfo::borderLeft() const { return d->left; }
bool CRenderCellInfo::borderTop() const { return d->top; }
bool CRenderCellInfo::borderRight() const { return d->right; }
bool CRenderCellInfo::borderBottom() const { return d->bottom; }
// Only the first assignment can clone the block; the other three then find it unshared.
void CRenderCellInfo::setBorders(bool left, bool top, bool right, bool bottom)
{
    d->left = left;
    d->top = top;
    d->right = right;
    d->bottom = bottom;
}

} // namespace views
} // namespace zv_app
