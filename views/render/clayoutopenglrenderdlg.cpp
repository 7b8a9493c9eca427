#include "views/render/clayoutopenglrenderdlg.h"

#include "views/render/clayoutopenglrendercoverdlg.h"
#include "views/render/clayoutopenglvideowindow.h"
#include "helpers/cpalette.h"

#include <QDebug>
#include <QTimer>
#include <QVBoxLayout>

using zv_app::helpers::CPalette;

namespace zv_app {
namespace views {

CLayoutOpenGLRenderDlg::CLayoutOpenGLRenderDlg(QWidget *parent)
    : CLayoutSelfRenderDlg(parent)
{
    // The video window fills this widget; the mouse reaches this widget, which owners connect to.
    m_pVideoWindow = new CLayoutOpenGLVideoWindow(this);
    m_pVideoContainer = QWidget::createWindowContainer(m_pVideoWindow, this);
    m_pVideoContainer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pVideoContainer);

    // The overlay paints only into the video window's picture of it: on screen, the native video window would
    // hide it.
    m_pCover = new CLayoutOpenGLRenderCoverDlg(this);
    m_pCover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pCover->hide();
    qInfo() << "new m_pCover:" << m_pCover;
    m_pCover->m_colorSpeaker = CPalette::color(CPalette::Amber500);
    m_pCover->m_colorLocalBorder = CPalette::color(CPalette::Blue600);
    m_pCover->m_colorCellBorder = CPalette::color(CPalette::Grey900);
    m_pCover->m_localFrameSize = [this]() {
        const FrameMap *frames = frameMap();
        if (!frames) {
            return QSize();
        }
        const auto it = frames->constFind(kLocalVideoStreamKey);
        return it == frames->constEnd() ? QSize() : QSize(it.value().size.width, it.value().size.height);
    };
    applyBorderAndMargins();
    applySiteNameFont();
    applySiteNameDisplayMode();
    applySiteNameColor();
    applySiteNameBackground();
    applySiteNamePosition();
    applyWatermark();
    applySpeakerIndex();
    applyShowLocalCellBorder();

    m_pRepaintTimer = new QTimer(this);
    // A coarse timer may fire up to 5 % late, which at 33 ms makes 29 paints a second instead of 30.
    m_pRepaintTimer->setTimerType(Qt::PreciseTimer);
    m_pRepaintTimer->setInterval(m_nRenderInterval);
    connect(m_pRepaintTimer, &QTimer::timeout, m_pVideoWindow, QOverload<>::of(&QPaintDeviceWindow::update));
    qInfo() << "zv_app::views::CLayoutOpenGLRenderDlg::CLayoutOpenGLRenderDlg done" << this;
}

CLayoutOpenGLRenderDlg::~CLayoutOpenGLRenderDlg()
{
    qInfo() << "zv_app::views::CLayoutOpenGLRenderDlg::~CLayoutOpenGLRenderDlg" << this;
    m_pRepaintTimer->stop();
    qInfo() << "delete m_pCover:" << m_pCover;
    delete m_pCover;
    m_pCover = nullptr;
    // The video window (the container's) releases its OpenGL resources with its context current.
    delete m_pVideoContainer;
    m_pVideoContainer = nullptr;
    m_pVideoWindow = nullptr;
    qInfo() << "done";
}

QOpenGLWindow *CLayoutOpenGLRenderDlg::videoWindow() const
{
    return m_pVideoWindow;
}

QImage CLayoutOpenGLRenderDlg::grabVideo()
{
    return m_pVideoWindow->grabVideo();
}

int CLayoutOpenGLRenderDlg::paintCount() const
{
    return m_pVideoWindow->paintCount();
}

bool CLayoutOpenGLRenderDlg::usesOpenGLES() const
{
    return m_pVideoWindow->usesOpenGLES();
}

void CLayoutOpenGLRenderDlg::setPaintTiming(bool on)
{
    m_pVideoWindow->setPaintTiming(on);
}

qint64 CLayoutOpenGLRenderDlg::lastPaintNs() const
{
    return m_pVideoWindow->lastPaintNs();
}

qint64 CLayoutOpenGLRenderDlg::lastPaintEndNs() const
{
    return m_pVideoWindow->lastPaintEndNs();
}

void CLayoutOpenGLRenderDlg::startVideoRender()
{
    bool expected = false;
    if (!m_bRendering.compare_exchange_strong(expected, true) || m_pRepaintTimer->isActive()) {
        return;
    }
    qInfo() << "zv_app::views::CLayoutOpenGLRenderDlg::startVideoRender" << this;
    // The count is this run's: an exposure while stopped painted too, but the log's "paint count: 1" marks the
    // first paint after the start.
    m_pVideoWindow->resetPaintCount();
    m_pVideoWindow->update();
    m_pRepaintTimer->start();
}

void CLayoutOpenGLRenderDlg::stopVideoRender()
{
    qInfo() << "zv_app::views::CLayoutOpenGLRenderDlg::stopVideoRender" << this;
    if (!m_bRendering.load()) {
        qInfo() << "not rendering";
        return;
    }
    m_bRendering.store(false);
    if (m_pRepaintTimer->isActive()) {
        m_pRepaintTimer->stop();
    }
    m_pVideoWindow->resetPaintCount();
    CLayoutSelfRenderDlg::stopVideoRender();
    qInfo() << "done";
}

bool CLayoutOpenGLRenderDlg::refreshOverlay(const QMap<int, CRenderCellInfo> &cells)
{
    if (!m_pCover) {
        return false;
    }
    if (m_bOverlaySynced.fetchAndStoreOrdered(1) == 0) {
        m_pCover->setCells(cells, m_dScaleFactor);
        m_bAudioSynced.storeRelaxed(1);
        return true;
    }
    return m_bAudioSynced.fetchAndStoreOrdered(1) == 0;
}

} // namespace views
} // namespace zv_app
