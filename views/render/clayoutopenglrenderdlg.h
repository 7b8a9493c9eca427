#pragma once

#include "views/render/clayoutselfrenderdlg.h"

#include <QImage>

class QOpenGLWidget;
class QTimer;

namespace zv_app {
namespace views {

class CLayoutOpenGLVideoWidget;

// Draws the engine's decoded YUV 4:2:0 video with OpenGL (desktop OpenGL or OpenGL ES, whichever context it gets):
// on a timer at the render interval it uploads the planes of every stream that has a cell and converts them
// in a shader. Captions, frames and watermark are drawn by the overlay laid over the video. The OpenGL widget is a
// child filling this widget, so owners place and size this one only. GUI thread only.
class CLayoutOpenGLRenderDlg : public CLayoutSelfRenderDlg
{
    Q_OBJECT
public:
    explicit CLayoutOpenGLRenderDlg(QWidget *parent = nullptr);
    ~CLayoutOpenGLRenderDlg() override;

    void startVideoRender() override;
    void stopVideoRender() override;

    // The OpenGL widget that shows the video (for measurements and pictures of it).
    QOpenGLWidget *videoWidget() const;
    // Renders a frame now and returns the picture, as the video widget shows it without the overlay.
    QImage grabVideo();
    int paintCount() const;
    // Whether the context is OpenGL ES (known once the context exists).
    bool usesOpenGLES() const;
    // For measurements: each paint waits for its drawing to finish and records its duration (off by default).
    void setPaintTiming(bool on);
    qint64 lastPaintNs() const;

private:
    friend class CLayoutOpenGLVideoWidget;
    // Called by the video widget once per paint: refreshes the overlay when its inputs changed.
    void refreshOverlay(const QMap<int, CRenderCellInfo> &cells);
    bool extraDebugLog() const { return m_bExtraDebugLog; }

    CLayoutOpenGLVideoWidget *m_pVideoWidget = nullptr;
    QTimer *m_pRepaintTimer = nullptr;
};

} // namespace views
} // namespace zv_app
