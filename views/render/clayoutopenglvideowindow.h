#pragma once

#include "views/base/crendercellinfo.h"

#include <QHash>
#include <QRegion>
#include <QVector>
#include <QMap>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QImage>
#include <QOpenGLWindow>
#include <QSize>

#include <vector>

class QOpenGLShaderProgram;

namespace zv_app {
namespace views {

class CLayoutOpenGLRenderDlg;

// The native surface of the OpenGL renderer: shader programs, plane textures and the drawing of every cell, then
// the overlay over them. A window of its own (in a window container), so that its buffer goes straight to the
// screen: a widget's framebuffer would be drawn into the window once more by Qt after every paint, with the
// window's other widgets blended over it, which on a software rasteriser costs more than the paint. Being native, it
// would hide a child widget laid over it, so the overlay (captions, frames, watermark, face boxes) is drawn here:
// the overlay widget paints into a picture whenever it changes, and each paint blends only the tiles of that
// picture that hold something. Each stream keeps its own two textures (luma, and chroma with U and V interleaved),
// re-specified only when the frame size changes and otherwise updated in place. A paint touches each pixel once
// where it can: pictures are drawn over nothing, only the parts no picture covers are cleared, and letterboxes
// fill only their bars. The mouse passes through it to the renderer. Only the renderer's source includes this
// header.
class CLayoutOpenGLVideoWindow : public QOpenGLWindow, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit CLayoutOpenGLVideoWindow(CLayoutOpenGLRenderDlg *renderer);
    ~CLayoutOpenGLVideoWindow() override;

    // Paints since the renderer last started or stopped.
    int paintCount() const { return m_nPaintCount; }
    void resetPaintCount() { m_nPaintCount = 0; }
    bool usesOpenGLES() const { return m_bUseGLES20; }
    // Largest texture side the context takes (0 before it is known).
    int maxTextureSize() const { return m_nMaxTextureSize; }
    // For measurements: when on, each paint waits for the drawing to finish and records how long it took.
    void setPaintTiming(bool on) { m_bPaintTiming = on; }
    qint64 lastPaintNs() const { return m_nLastPaintNs; }
    // When the last timed paint ended (steady clock, nanoseconds), for the time to the swap after it.
    qint64 lastPaintEndNs() const { return m_nLastPaintEndNs; }
    // Paints the video now into a picture of the window's size, without the overlay; a null picture when the
    // window has no context yet.
    QImage grabVideo();

protected:
    bool event(QEvent *event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    struct PlaneTextures
    {
        GLuint ids[2] = {0, 0}; // luma, and chroma (U and V in two channels)
        QSize size;
        GLint filter = 0; // the sampling filter both textures have now
        bool used = false;
    };
    // What one cell draws in this paint: its rectangle, the picture's place in it (OpenGL coordinates, origin
    // bottom left) and the frame.
    struct CellPlan
    {
        int key = 0;
        QRect cell;
        QRect picture;
        int videoW = 0;
        int videoH = 0;
        const uchar *data = nullptr;
        bool letterbox = false;
        bool drawable = false;
    };

    void initializeGL46();
    void initializeGLES20();
    void initializeTextures(PlaneTextures &textures);
    bool buildPrograms(bool es);
    void paintVideoPicture();
    void paintVideoCell(int key, int x, int y, int w, int h, int videoW, int videoH, const uchar *data);
    void fillSolidRect(int x, int y, int w, int h);
    void clearRegion(const QRegion &region, GLfloat grey);
    bool checkTextureSize(int width, int height);
    void bindQuad(int positionLocation, int texCoordLocation);
    void releaseUnusedTextures();
    void releaseGL();
    // The overlay's picture, re-drawn when the overlay changed, and its tiles that hold something blended over the
    // video.
    void paintOverlay(bool changed);
    void updateOverlayTexture();
    bool buildOverlayProgram(bool es);

    CLayoutOpenGLRenderDlg *m_pRenderer;
    QOpenGLShaderProgram *m_pShaderProgram = nullptr;
    QOpenGLBuffer m_vbo{QOpenGLBuffer::VertexBuffer};
    int m_nTexYLocation = 0;
    int m_nTexUVLocation = 0;
    // Whether this paint has bound the program and the quad yet.
    bool m_bQuadBound = false;
    QHash<int, PlaneTextures> m_textures;
    QVector<CellPlan> m_plan; // reused from paint to paint
    int m_nPaintCount = 0;
    bool m_bUseGLES20 = false;
    bool m_bInitialized = false;
    int m_nMaxTextureSize = 0;
    GLenum m_nTextureFormat = 0;
    GLenum m_nTextureInternalFormat = 0;
    GLenum m_nChromaFormat = 0;
    GLenum m_nChromaInternalFormat = 0;
    std::vector<uchar> m_chroma; // the interleaved chroma of the stream being uploaded
    bool m_bPaintTiming = false;
    qint64 m_nLastPaintNs = 0;
    qint64 m_nLastPaintEndNs = 0;

    QOpenGLShaderProgram *m_pOverlayProgram = nullptr;
    GLuint m_nOverlayTexture = 0;
    QSize m_overlayTextureSize;
    QImage m_overlay;                    // the overlay as it shows, premultiplied RGBA
    bool m_bOverlayDirty = true;         // the overlay changed since its picture was drawn
    std::vector<GLfloat> m_overlayQuads; // per vertex: position (x, y), texture (s, t)
    bool m_bWithoutOverlay = false;      // a grab of the video alone
};

} // namespace views
} // namespace zv_app
