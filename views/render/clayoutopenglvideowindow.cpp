#include "views/render/clayoutopenglvideowindow.h"

#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/clayoutopenglrenderdlg.h"
#include "views/render/cpicturefit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QVector4D>

#include <libyuv/planar_functions.h>

#include <chrono>
#include <cstring>

#ifndef GL_RED
#define GL_RED 0x1903
#endif
#ifndef GL_R8
#define GL_R8 0x8229
#endif

namespace zv_app {
namespace views {

namespace {

// Desktop path, a triangle strip from client-side arrays; the top row of the picture maps to the top.
const GLfloat kDesktopPositions[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
const GLfloat kDesktopTexCoords[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};
// OpenGL ES path, one vertex buffer drawn as a triangle fan: positions, then texture coordinates.
const GLfloat kEsQuad[] = {-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1.0f,
                           0.0f,  1.0f,  0.0f,  0.0f, 1.0f, 0.0f, 1.0f, 1.0f};

const char kPrecision[] = "#ifdef GL_ES\nprecision mediump float;\n#endif\n";

const char kYuvVertexShader[] = "attribute vec4 vertexIn;\n"
                                "attribute vec2 textureIn;\n"
                                "varying vec2 textureOut;\n"
                                "void main(void)\n"
                                "{\n"
                                "    gl_Position = vertexIn;\n"
                                "    textureOut = textureIn;\n"
                                "}\n";

// Limited-range BT.709. Chroma comes from one two-channel texture: U in its first channel, V in its second (green
// of an RG texture, alpha of a luminance-alpha one on OpenGL ES 2), so a pixel samples two textures, not three.
const char kYuvFragmentShader[] = "varying vec2 textureOut;\n"
                                  "uniform sampler2D tex_y;\n"
                                  "uniform sampler2D tex_uv;\n"
                                  "void main(void)\n"
                                  "{\n"
                                  "    vec3 yuv;\n"
                                  "    vec3 rgb;\n"
                                  "    vec4 uv = texture2D(tex_uv, textureOut);\n"
                                  "    yuv.x = texture2D(tex_y, textureOut).r - 0.0627;\n"
                                  "    yuv.y = uv.r - 0.5;\n"
                                  "    yuv.z = uv.SECOND_CHROMA - 0.5;\n"
                                  "    rgb = mat3(1.164, 1.164, 1.164, 0.0, -0.213, 2.114, 1.792, -0.534, 0.0) * yuv;\n"
                                  "    gl_FragColor = vec4(rgb, 1.0);\n"
                                  "}\n";

#ifndef GL_RG
#define GL_RG 0x8227
#endif
#ifndef GL_RG8
#define GL_RG8 0x822B
#endif

// The overlay's picture, premultiplied, copied as it is over the video where it holds something.
const char kOverlayVertexShader[] = "attribute vec2 position;\n"
                                    "attribute vec2 texCoord;\n"
                                    "varying vec2 textureOut;\n"
                                    "void main(void)\n"
                                    "{\n"
                                    "    gl_Position = vec4(position, 0.0, 1.0);\n"
                                    "    textureOut = texCoord;\n"
                                    "}\n";
const char kOverlayFragmentShader[] = "varying vec2 textureOut;\n"
                                      "uniform sampler2D overlay;\n"
                                      "void main(void)\n"
                                      "{\n"
                                      "    gl_FragColor = texture2D(overlay, textureOut);\n"
                                      "}\n";
// The overlay is blended in tiles of this side: names, frames and the watermark cover a small part of the video,
// and a frame two pixels wide blends a quarter of what it would in tiles of 32.
constexpr int kOverlayTile = 8;

qint64 steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr GLfloat kBackgroundGrey = 0x21 / 255.0f;
constexpr GLfloat kLetterboxGrey = 0x31 / 255.0f;

} // namespace

CLayoutOpenGLVideoWindow::CLayoutOpenGLVideoWindow(CLayoutOpenGLRenderDlg *renderer)
    : QOpenGLWindow(QOpenGLWindow::NoPartialUpdate),
      m_pRenderer(renderer)
{
    // The renderer under it takes the mouse, as owners connect to the renderer's mouse signals.
    setFlag(Qt::WindowTransparentForInput);
}

CLayoutOpenGLVideoWindow::~CLayoutOpenGLVideoWindow()
{
    qInfo() << "zv_app::views::CLayoutOpenGLVideoWindow::~CLayoutOpenGLVideoWindow" << this;
    releaseGL();
    // QOpenGLWindow destroys its context after this destructor: the context's last signal must not reach a slot
    // of the part of the object that is already gone.
    if (QOpenGLContext *ctx = context()) {
        disconnect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &CLayoutOpenGLVideoWindow::releaseGL);
    }
}

void CLayoutOpenGLVideoWindow::releaseGL()
{
    if (!m_bInitialized) {
        return;
    }
    makeCurrent();
    m_vbo.destroy();
    delete m_pShaderProgram;
    m_pShaderProgram = nullptr;
    delete m_pOverlayProgram;
    m_pOverlayProgram = nullptr;
    if (m_nOverlayTexture) {
        glDeleteTextures(1, &m_nOverlayTexture);
        m_nOverlayTexture = 0;
    }
    m_overlayTextureSize = QSize();
    m_bOverlayDirty = true;
    qDebug() << "release m_pShaderProgram";
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        glDeleteTextures(2, it.value().ids);
    }
    m_textures.clear();
    qDebug() << "release plane textures";
    doneCurrent();
    m_bInitialized = false;
}

void CLayoutOpenGLVideoWindow::initializeGL()
{
    initializeOpenGLFunctions();
    QOpenGLContext *ctx = context();
    const QSurfaceFormat format = ctx->format();
    qInfo() << "renderdlg: OpenGL Version Major:" << format.majorVersion() << ", Minor:" << format.minorVersion()
            << ", OpenGL ES:" << ctx->isOpenGLES();
    // A new context starts from nothing: drop what belonged to the old one.
    connect(ctx, &QOpenGLContext::aboutToBeDestroyed, this, &CLayoutOpenGLVideoWindow::releaseGL, Qt::UniqueConnection);
    // The flavour is the context's, whatever version number it reports.
    if (ctx->isOpenGLES()) {
        m_nTextureFormat = GL_LUMINANCE;
        m_nTextureInternalFormat = GL_LUMINANCE;
        m_nChromaFormat = GL_LUMINANCE_ALPHA;
        m_nChromaInternalFormat = GL_LUMINANCE_ALPHA;
        initializeGLES20();
    } else {
        m_nTextureFormat = GL_RED;
        m_nTextureInternalFormat = GL_R8;
        m_nChromaFormat = GL_RG;
        m_nChromaInternalFormat = GL_RG8;
        initializeGL46();
    }
    // Plane rows are tightly packed: widths such as 1366 (chroma 683) are not multiples of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Flat 2-D drawing: no depth test, which with a depth buffer would reject every draw after the first.
    glDisable(GL_DEPTH_TEST);
    glClearColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1.0f);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
    qInfo() << "GL_MAX_TEXTURE_SIZE: " << m_nMaxTextureSize;
    qInfo() << "overlay program link:" << buildOverlayProgram(ctx->isOpenGLES());
    m_bInitialized = true;
}

bool CLayoutOpenGLVideoWindow::buildOverlayProgram(bool es)
{
    const QByteArray prefix = es ? QByteArray(kPrecision) : QByteArray();
    m_pOverlayProgram = new QOpenGLShaderProgram(this);
    m_pOverlayProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, QByteArray(kOverlayVertexShader));
    m_pOverlayProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, prefix + kOverlayFragmentShader);
    m_pOverlayProgram->bindAttributeLocation("position", 0);
    m_pOverlayProgram->bindAttributeLocation("texCoord", 1);
    if (!m_pOverlayProgram->link() || !m_pOverlayProgram->bind()) {
        return false;
    }
    m_pOverlayProgram->setUniformValue("overlay", 0);
    m_pOverlayProgram->release();
    glGenTextures(1, &m_nOverlayTexture);
    glBindTexture(GL_TEXTURE_2D, m_nOverlayTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

bool CLayoutOpenGLVideoWindow::buildPrograms(bool es)
{
    const QByteArray prefix = es ? QByteArray(kPrecision) : QByteArray();
    const int position = es ? 0 : 3;
    const int texCoord = es ? 1 : 4;

    m_pShaderProgram = new QOpenGLShaderProgram(this);
    m_pShaderProgram->addShaderFromSourceCode(QOpenGLShader::Vertex, QByteArray(kYuvVertexShader));
    const QByteArray second = es ? QByteArray("#define SECOND_CHROMA a\n") : QByteArray("#define SECOND_CHROMA g\n");
    m_pShaderProgram->addShaderFromSourceCode(QOpenGLShader::Fragment, prefix + second + kYuvFragmentShader);
    m_pShaderProgram->bindAttributeLocation("vertexIn", position);
    m_pShaderProgram->bindAttributeLocation("textureIn", texCoord);
    const bool linked = m_pShaderProgram->link();
    qInfo() << "program link:" << linked;
    qInfo() << "program bind:" << m_pShaderProgram->bind();
    m_nTexYLocation = m_pShaderProgram->uniformLocation("tex_y");
    m_nTexUVLocation = m_pShaderProgram->uniformLocation("tex_uv");
    // The samplers read texture units 0 and 1 for good: set once, not per cell.
    m_pShaderProgram->setUniformValue(m_nTexYLocation, 0);
    m_pShaderProgram->setUniformValue(m_nTexUVLocation, 1);
    return linked;
}

void CLayoutOpenGLVideoWindow::initializeGL46()
{
    qInfo() << "zv_app::views::CLayoutOpenGLVideoWindow::initializeGL46" << this;
    m_bUseGLES20 = false;
    buildPrograms(false);
}

void CLayoutOpenGLVideoWindow::initializeGLES20()
{
    qInfo() << "zv_app::views::CLayoutOpenGLVideoWindow::initializeGLES20" << this;
    m_bUseGLES20 = true;
    qInfo() << "vbo create:" << m_vbo.create();
    qInfo() << "vbo bind:" << m_vbo.bind();
    m_vbo.allocate(kEsQuad, static_cast<int>(sizeof(kEsQuad)));
    buildPrograms(true);
}

void CLayoutOpenGLVideoWindow::initializeTextures(PlaneTextures &textures)
{
    glGenTextures(2, textures.ids);
    textures.filter = GL_LINEAR;
    for (GLuint id : textures.ids) {
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
}

void CLayoutOpenGLVideoWindow::resizeGL(int w, int h)
{
    qDebug() << "w:" << w << ", h:" << h << ", m_pCover: " << m_pRenderer->cover();
    if (m_pRenderer->cover()) {
        m_pRenderer->cover()->resize(w, h);
    }
    m_bOverlayDirty = true;
}

bool CLayoutOpenGLVideoWindow::event(QEvent *event)
{
    // Qt delivers a repaint some milliseconds after it is asked for: the one the timer's last tick asked for may
    // arrive after the renderer stopped, and must not paint then. An exposure still paints, stopped or not.
    if (event->type() == QEvent::UpdateRequest && !m_pRenderer->isRendering()) {
        return true;
    }
    return QOpenGLWindow::event(event);
}

void CLayoutOpenGLVideoWindow::paintGL()
{
    ++m_nPaintCount;
    if (m_nPaintCount % 90 == 1) {
        qInfo() << "paint count:" << m_nPaintCount << m_pRenderer;
    }
    if (!m_bPaintTiming) {
        paintVideoPicture();
        return;
    }
    QElapsedTimer timer;
    timer.start();
    paintVideoPicture();
    glFinish();
    m_nLastPaintNs = timer.nsecsElapsed();
    m_nLastPaintEndNs = steadyNs();
}

QImage CLayoutOpenGLVideoWindow::grabVideo()
{
    // The context comes with the window's first expose.
    QElapsedTimer waited;
    waited.start();
    while (!m_bInitialized && isVisible() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (!m_bInitialized || size().isEmpty()) {
        return QImage();
    }
    makeCurrent();
    QImage image;
    {
        QOpenGLFramebufferObject target(size());
        target.bind();
        m_bWithoutOverlay = true;
        paintVideoPicture();
        m_bWithoutOverlay = false;
        image = target.toImage();
        target.release();
    }
    doneCurrent();
    return image;
}

void CLayoutOpenGLVideoWindow::updateOverlayTexture()
{
    CLayoutOpenGLRenderCoverDlg *cover = m_pRenderer->cover();
    const QSize size(width(), height());
    m_bOverlayDirty = false;
    m_overlayQuads.clear();
    if (!cover || size.isEmpty()) {
        return;
    }
    if (m_overlay.size() != size) {
        m_overlay = QImage(size, QImage::Format_RGBA8888_Premultiplied);
    }
    m_overlay.fill(Qt::transparent);
    if (cover->size() != size) {
        cover->resize(size);
    }
    cover->render(&m_overlay, QPoint(), QRegion(), QWidget::DrawChildren);

    // The tiles that hold something, joined along each row of tiles.
    const int w = size.width();
    const int h = size.height();
    auto tileUsed = [this, w, h](int tx, int ty) {
        const int x0 = tx * kOverlayTile;
        const int x1 = qMin(w, x0 + kOverlayTile);
        const int y1 = qMin(h, ty * kOverlayTile + kOverlayTile);
        for (int y = ty * kOverlayTile; y < y1; ++y) {
            const quint32 *row = reinterpret_cast<const quint32 *>(m_overlay.constScanLine(y));
            for (int x = x0; x < x1; ++x) {
                if (row[x] != 0) {
                    return true;
                }
            }
        }
        return false;
    };
    auto addQuad = [this, w, h](int x0, int y0, int x1, int y1) {
        const GLfloat left = 2.0f * x0 / w - 1.0f, right = 2.0f * x1 / w - 1.0f;
        const GLfloat top = 1.0f - 2.0f * y0 / h, bottom = 1.0f - 2.0f * y1 / h;
        const GLfloat s0 = GLfloat(x0) / w, s1 = GLfloat(x1) / w, t0 = GLfloat(y0) / h, t1 = GLfloat(y1) / h;
        // The picture's first row is the texture's first: t grows downwards like the rows.
        const GLfloat quad[] = {left, bottom, s0, t1, right, bottom, s1, t1, right, top, s1, t0,
                                left, bottom, s0, t1, right, top,    s1, t0, left,  top, s0, t0};
        m_overlayQuads.insert(m_overlayQuads.end(), std::begin(quad), std::end(quad));
    };
    const int columns = (w + kOverlayTile - 1) / kOverlayTile;
    const int rows = (h + kOverlayTile - 1) / kOverlayTile;
    // Runs of used tiles in each row; a run that spans the same columns as one in the row above extends it
    // downwards, so a vertical frame is one quad and not one per row.
    struct Run
    {
        int x0, x1, y0, y1;
    };
    QVector<Run> open;
    QVector<Run> next;
    auto close = [&addQuad](const Run &r) { addQuad(r.x0, r.y0, r.x1, r.y1); };
    for (int ty = 0; ty < rows; ++ty) {
        const int y0 = ty * kOverlayTile;
        const int y1 = qMin(h, y0 + kOverlayTile);
        next.clear();
        int runStart = -1;
        for (int tx = 0; tx <= columns; ++tx) {
            const bool used = tx < columns && tileUsed(tx, ty);
            if (used && runStart < 0) {
                runStart = tx;
            } else if (!used && runStart >= 0) {
                Run run{runStart * kOverlayTile, qMin(w, tx * kOverlayTile), y0, y1};
                for (int i = 0; i < open.size(); ++i) {
                    if (open.at(i).x0 == run.x0 && open.at(i).x1 == run.x1) {
                        run.y0 = open.at(i).y0;
                        open.remove(i);
                        break;
                    }
                }
                next.append(run);
                runStart = -1;
            }
        }
        for (const Run &r : qAsConst(open))
            close(r);
        open.swap(next);
    }
    for (const Run &r : qAsConst(open))
        close(r);
    if (m_overlayQuads.empty() || !m_nOverlayTexture) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_nOverlayTexture);
    if (m_overlayTextureSize != size) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, m_overlay.constBits());
        m_overlayTextureSize = size;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, m_overlay.constBits());
    }
}

void CLayoutOpenGLVideoWindow::paintOverlay(bool changed)
{
    if (changed || m_overlay.size() != QSize(width(), height())) {
        m_bOverlayDirty = true;
    }
    if (m_bOverlayDirty) {
        updateOverlayTexture();
    }
    if (m_overlayQuads.empty() || !m_pOverlayProgram || !m_nOverlayTexture) {
        return;
    }
    glViewport(0, 0, width(), height());
    if (!m_bUseGLES20) {
        // The pictures' arrays are the desktop program's; they stay off while the overlay draws.
        glDisableVertexAttribArray(3);
        glDisableVertexAttribArray(4);
    }
    m_pOverlayProgram->bind();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_nOverlayTexture);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    const GLsizei stride = 4 * sizeof(GLfloat);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, m_overlayQuads.data());
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, m_overlayQuads.data() + 2);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(m_overlayQuads.size() / 4));
    glDisable(GL_BLEND);
    // The arrays point into this object's memory: no later draw may read them.
    glDisableVertexAttribArray(0);
    glDisableVertexAttribArray(1);
    m_pOverlayProgram->release();
}

void CLayoutOpenGLVideoWindow::bindQuad(int positionLocation, int texCoordLocation)
{
    if (m_bUseGLES20) {
        m_vbo.bind();
        glVertexAttribPointer(GLuint(positionLocation), 2, GL_FLOAT, GL_FALSE, 2 * sizeof(GLfloat), nullptr);
        glEnableVertexAttribArray(GLuint(positionLocation));
        if (texCoordLocation >= 0) {
            glVertexAttribPointer(GLuint(texCoordLocation), 2, GL_FLOAT, GL_FALSE, 2 * sizeof(GLfloat),
                                  reinterpret_cast<const void *>(8 * sizeof(GLfloat)));
            glEnableVertexAttribArray(GLuint(texCoordLocation));
        }
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(GLuint(positionLocation), 2, GL_FLOAT, GL_FALSE, 0, kDesktopPositions);
    glEnableVertexAttribArray(GLuint(positionLocation));
    if (texCoordLocation >= 0) {
        glVertexAttribPointer(GLuint(texCoordLocation), 2, GL_FLOAT, GL_FALSE, 0, kDesktopTexCoords);
        glEnableVertexAttribArray(GLuint(texCoordLocation));
    }
}

void CLayoutOpenGLVideoWindow::paintVideoPicture()
{
    const QMap<int, CRenderCellInfo> cells = m_pRenderer->indexToVideoInfoMap();
    const CLayoutSelfRenderDlg::FrameMap *frames = m_pRenderer->frameMap();
    const bool debug = m_pRenderer->extraDebugLog();
    if (debug) {
        qDebug() << "##### frames count:" << (frames ? frames->size() : 0)
                 << ", mapIndexToVideoInfo count:" << cells.size();
    }
    const int H = height();
    glViewport(0, 0, width(), height());
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        it.value().used = false;
    }

    // Plan first: where pictures and letterbox bars go. The rest of the widget is cleared to the background,
    // and only the rest: on a software rasteriser a full clear under a full gallery costs a whole extra pass.
    m_plan.clear();
    QRegion background(0, 0, width(), H);
    if (frames) {
        for (auto it = frames->constBegin(); it != frames->constEnd(); ++it) {
            const auto found = cells.constFind(it.key());
            if (found == cells.constEnd()) {
                continue;
            }
            const zv::engine::ZVFrame &frame = it.value();
            CellPlan plan;
            plan.key = it.key();
            plan.videoW = frame.size.width;
            plan.videoH = frame.size.height;
            plan.data = frame.pixFmt == zv::engine::ZV_PIX_FMT_YUV420P ? frame.data : nullptr;
            const QRectF r = found.value().rect();
            const QSize cellSize(static_cast<int>(r.width()), static_cast<int>(r.height()));
            // An empty frame keeps the cell's size so that the size check reports it.
            const QSize fit = (plan.videoW > 0 && plan.videoH > 0)
                                  ? CPictureFit::fittedSize(QSize(plan.videoW, plan.videoH), cellSize)
                                  : cellSize;
            const int dx = static_cast<int>((r.width() - fit.width()) * 0.5);
            const int dy = static_cast<int>((r.height() - fit.height()) * 0.5);
            plan.cell = QRect(static_cast<int>(r.x()), static_cast<int>(H - r.y() - r.height()),
                              static_cast<int>(r.width()), static_cast<int>(r.height()));
            plan.picture = QRect(static_cast<int>(r.x() + dx), static_cast<int>(H - r.y() - r.height() + dy),
                                 fit.width(), fit.height());
            plan.letterbox = dx > 0 || dy > 0;
            bool sizeOk = false;
            if (plan.picture.height() != 0) {
                sizeOk = checkTextureSize(plan.videoW, plan.videoH);
                if (!sizeOk) {
                    qWarning() << "Skipping video render due to invalid texture size:" << plan.videoW << "x"
                               << plan.videoH;
                }
            }
            plan.drawable = sizeOk && plan.data && m_pShaderProgram;
            if (plan.letterbox) {
                background -= QRegion(plan.cell);
            } else if (plan.drawable) {
                background -= QRegion(plan.picture);
            }
            m_plan.append(plan);
        }
    }
    clearRegion(background, kBackgroundGrey);

    // One program and one quad for every cell: bound once per paint, the cells change only viewport and textures.
    m_bQuadBound = false;
    for (const CellPlan &plan : qAsConst(m_plan)) {
        if (plan.letterbox) {
            // The bars only, when the picture covers the rest; a cell whose picture is not drawn is filled whole.
            QRegion fill(plan.cell);
            if (plan.drawable) {
                fill -= QRegion(plan.picture);
            }
            clearRegion(fill, kLetterboxGrey);
        }
        if (debug) {
            qDebug() << "##### viewportX:" << plan.picture.x() << ", viewportY:" << plan.picture.y()
                     << ", viewportW:" << plan.picture.width() << ", viewportH:" << plan.picture.height()
                     << ", videoW:" << plan.videoW << ", videoH:" << plan.videoH;
        }
        if (plan.drawable) {
            paintVideoCell(plan.key, plan.picture.x(), plan.picture.y(), plan.picture.width(), plan.picture.height(),
                           plan.videoW, plan.videoH, plan.data);
        }
    }
    if (m_bQuadBound) {
        m_pShaderProgram->release();
    }
    releaseUnusedTextures();
    const bool overlayChanged = m_pRenderer->refreshOverlay(cells);
    if (overlayChanged) {
        m_bOverlayDirty = true;
    }
    if (!m_bWithoutOverlay) {
        paintOverlay(overlayChanged);
    }
    if (debug) {
        qDebug() << "##### done";
    }
}

void CLayoutOpenGLVideoWindow::paintVideoCell(int key, int x, int y, int w, int h, int videoW, int videoH,
                                              const uchar *data)
{
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        it = m_textures.insert(key, PlaneTextures());
        initializeTextures(it.value());
    }
    PlaneTextures &textures = it.value();
    textures.used = true;
    const QSize size(videoW, videoH);
    const bool sameSize = textures.size == size;
    // A picture shown at its size or smaller takes the nearest texel, as the software renderer picks columns and
    // libyuv repeats chroma: a software rasteriser filters the planes for every pixel otherwise, the largest
    // part of a paint. An enlarged picture is filtered, so that it does not show blocks.
    const GLint filter = (w > videoW || h > videoH) ? GL_LINEAR : GL_NEAREST;
    const int cw = videoW / 2;
    const int ch = videoH / 2;
    // U and V side by side in one buffer for the chroma texture (reused from stream to stream).
    const size_t chromaBytes = static_cast<size_t>(cw) * ch * 2;
    if (m_chroma.size() < chromaBytes) {
        m_chroma.resize(chromaBytes);
    }
    const uchar *u = data + videoW * videoH;
    libyuv::MergeUVPlane(u, cw, u + cw * ch, cw, m_chroma.data(), cw * 2, cw, ch);
    const uchar *planes[2] = {data, m_chroma.data()};
    const int widths[2] = {videoW, cw};
    const int heights[2] = {videoH, ch};
    const GLenum formats[2] = {m_nTextureFormat, m_nChromaFormat};
    const GLint internals[2] = {GLint(m_nTextureInternalFormat), GLint(m_nChromaInternalFormat)};
    for (int i = 0; i < 2; ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, textures.ids[i]);
        if (textures.filter != filter) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        }
        if (sameSize) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, widths[i], heights[i], formats[i], GL_UNSIGNED_BYTE, planes[i]);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, internals[i], widths[i], heights[i], 0, formats[i], GL_UNSIGNED_BYTE,
                         planes[i]);
        }
    }
    textures.filter = filter;
    textures.size = size;

    if (!m_bQuadBound) {
        m_pShaderProgram->bind();
        bindQuad(m_bUseGLES20 ? 0 : 3, m_bUseGLES20 ? 1 : 4);
        m_bQuadBound = true;
    }
    glViewport(x, y, w, h);
    glDrawArrays(m_bUseGLES20 ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, 0, 4);
}

void CLayoutOpenGLVideoWindow::fillSolidRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0) {
        return;
    }
    // A scissored clear: no second program to switch to and back for every letterboxed cell.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void CLayoutOpenGLVideoWindow::clearRegion(const QRegion &region, GLfloat grey)
{
    if (region.isEmpty()) {
        return;
    }
    glClearColor(grey, grey, grey, 1.0f);
    for (const QRect &r : region) {
        fillSolidRect(r.x(), r.y(), r.width(), r.height());
    }
    glClearColor(kBackgroundGrey, kBackgroundGrey, kBackgroundGrey, 1.0f);
}

bool CLayoutOpenGLVideoWindow::checkTextureSize(int width, int height)
{
    if (width < 1 || height < 1) {
        qWarning() << "Invalid texture size:" << width << "x" << height;
        return false;
    }
    if (m_nMaxTextureSize <= 0) {
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &m_nMaxTextureSize);
        qInfo() << "GL_MAX_TEXTURE_SIZE: " << m_nMaxTextureSize;
    }
    if (width <= m_nMaxTextureSize && height <= m_nMaxTextureSize) {
        return true;
    }
    qCritical() << "Texture size " << width << "x" << height << " exceeds maximum " << m_nMaxTextureSize;
    return false;
}

void CLayoutOpenGLVideoWindow::releaseUnusedTextures()
{
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        if (it.value().used) {
            ++it;
            continue;
        }
        glDeleteTextures(2, it.value().ids);
        it = m_textures.erase(it);
    }
}

} // namespace views
} // namespace zv_app
