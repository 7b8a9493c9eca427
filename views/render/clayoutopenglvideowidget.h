#pragma once

#include "views/render/crendercellinfo.h"

#include <QHash>
#include <QRegion>
#include <QVector>
#include <QMap>
#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSize>

#include <vector>

class QOpenGLShaderProgram;

namespace zv_app {
namespace views {

class CLayoutOpenGLRenderDlg;

// The OpenGL widget of the OpenGL renderer: shader programs, plane textures and the drawing of every cell.
// Each stream keeps its own two textures (luma, and chroma with U and V interleaved), re-specified only when the frame
// size changes and otherwise updated in place. A paint touches each pixel once where it can: pictures are drawn over
// nothing, only the parts no picture covers are cleared, and letterboxes fill only their bars. Only the renderer's
// source includes this header.
class CLayoutOpenGLVideoWidget : public QOpenGLWidget, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit CLayoutOpenGLVideoWidget(CLayoutOpenGLRenderDlg *renderer);
    ~CLayoutOpenGLVideoWidget() override;

    int paintCount() const { return m_nPaintCount; }
    void resetPaintCount() { m_nPaintCount = 0; }
    bool usesOpenGLES() const { return m_bUseGLES20; }
    // Largest texture side the context takes (0 before it is known).
    int maxTextureSize() const { return m_nMaxTextureSize; }
    // For measurements: when on, each paint waits for the drawing to finish and records how long it took.
    void setPaintTiming(bool on) { m_bPaintTiming = on; }
    qint64 lastPaintNs() const { return m_nLastPaintNs; }

protected:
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
};

} // namespace views
} // namespace zv_app
