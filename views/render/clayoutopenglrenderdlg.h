#pragma once

#include "views/render/clayoutselfrenderdlg.h"

#include <QImage>

class QOpenGLWindow;
class QTimer;

namespace zv_app {
namespace views {

class CLayoutOpenGLVideoWindow;

// Draws the engine's decoded YUV 4:2:0 video with OpenGL (desktop OpenGL or OpenGL ES, whichever context it gets):
// on a timer at the render interval it uploads the planes of every stream that has a cell and converts them
// in a shader. The video goes into a native window of its own (in a window container filling this widget, so
// owners place and size this one only), which the mouse passes through to this widget. Captions, frames and
// watermark come from the overlay widget, which never shows itself: the video window draws its picture over the
// video. Anything else laid over the video must be a window of its own, as a native window hides the child widgets
// of the window it is in. GUI thread only.
class CLayoutOpenGLRenderDlg : public CLayoutSelfRenderDlg
{
    Q_OBJECT
public:
    explicit CLayoutOpenGLRenderDlg(QWidget *parent = nullptr);
    ~CLayoutOpenGLRenderDlg() override;

    void startVideoRender() override;
    void stopVideoRender() override;

    // The OpenGL window that shows the video (for measurements and pictures of it).
    QOpenGLWindow *videoWindow() const;
    // Renders a frame now and returns the picture, as the video window shows it without the overlay.
    QImage grabVideo();
    int paintCount() const;
    // Whether the context is OpenGL ES (known once the context exists).
    bool usesOpenGLES() const;
    // For measurements: each paint waits for its drawing to finish and records its duration (off by default).
    void setPaintTiming(bool on);
    qint64 lastPaintNs() const;
    // When the last timed paint ended (steady clock, nanoseconds): the swap after it takes the rest.
    qint64 lastPaintEndNs() const;

private:
    friend class CLayoutOpenGLVideoWindow;
    // Called by the video window once per paint: refreshes the overlay when its inputs changed; true when it did.
    bool refreshOverlay(const QMap<int, CRenderCellInfo> &cells);
    bool extraDebugLog() const { return m_bExtraDebugLog; }

    CLayoutOpenGLVideoWindow *m_pVideoWindow = nullptr;
    QWidget *m_pVideoContainer = nullptr; // owns the video window
    QTimer *m_pRepaintTimer = nullptr;
};

} // namespace views
} // namespace zv_app
