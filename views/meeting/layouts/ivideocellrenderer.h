#pragma once

#include "zvsdk/zvmediarecords.h"
#include "views/base/crendercellinfo.h"

#include <QMap>

class QImage;
class QPoint;
class QString;
class QWidget;

namespace zv_app {
namespace views {

// What the floating display window needs of a video renderer. The widget returned by rendererWidget()
// declares the signals signalMouseMove(QMouseEvent*), signalMousePress(QMouseEvent*),
// signalMouseRelease(QMouseEvent*) and signalMouseDoubleClick(QMouseEvent*, int).
class IVideoCellRenderer
{
public:
    virtual ~IVideoCellRenderer() = default;

    virtual QWidget *rendererWidget() = 0;
    virtual void setRenderSize(int width, int height) = 0;
    virtual void setIndexToVideoInfoMap(const QMap<int, CRenderCellInfo> &cells) = 0;
    virtual void setCellName(int key, const QString &name) = 0;
    virtual void setCellMicMuted(int key, bool muted) = 0;
    virtual void setSpeakerIndex(int index) = 0;
    virtual void setShowLocalCellBorder(bool show) = 0;
    virtual void startVideoRender() = 0;
    virtual void stopVideoRender() = 0;
    virtual void deliverFrame(int key, zv::engine::ZVFrame &frame) = 0;
    virtual void deliverImage(int key, const QImage &image) = 0;
    virtual void setScaleFactor(double scale) = 0;
    // Places the renderer's overlay window at a screen position.
    virtual void moveCoverDlg(const QPoint &globalPos) = 0;
    // The Direct3D 12 renderer needs one more pixel of width at scale 1.0.
    virtual bool needsExtraPixelAtScaleOne() const { return false; }
};

} // namespace views
} // namespace zv_app
