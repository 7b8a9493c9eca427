/*
 * Shows one video stream below a title bar by handing the frames it is given to a render dialog.
 * The constructor builds the widgets and then initWidget() creates the renderer and connects the
 * buttons. Frames, watermark settings and style updates are forwarded unchanged. Rendering runs
 * from showEvent() to hideEvent(), and updateRenderRect() gives the renderer its size and its
 * single cell whenever the window's size or scale changes.
 */
#include "views/annotation/cremotedisplaydlg.h"
#include "views/whiteboard/cwhiteboardresources.h"

#include "helpers/cuserconfigutils.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/render/crendererfactory.h"
#include "views/base/crendercellinfo.h"

#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

using zv_app::helpers::CUserConfigUtils;

namespace zv_app {
namespace views {

CRemoteDisplayDlg::CRemoteDisplayDlg(QWidget *parent)
    : CBaseScaleDlg(parent, false)
{
    CWhiteBoardResources::init();
    setObjectName(QStringLiteral("CRemoteDisplayDlg"));
    resize(1280, 760);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    static const char *const names[5] = {"btnMin", "btnMax", "btnRestore", "btnFullScreen", "btnExitFullScreen"};
    QPushButton *buttons[5] = {};
    m_pTitleBar = CContentTitleButtons::buildTitleBar(this, "TitileBarWdt", names, buttons);
    m_pBtnMin = buttons[0];
    // Follows the field order of CContentTitleButtons: max, restore, fullScreen, exitFullScreen;
    // index 0 goes to m_pBtnMin.
    m_buttons = {buttons[1], buttons[2], buttons[3], buttons[4]};
    column->addWidget(m_pTitleBar);
    m_pVideoArea = new QWidget(this);
    m_pVideoArea->setObjectName(QStringLiteral("widget_2"));
    m_pVideoLayout = new QVBoxLayout(m_pVideoArea);
    m_pVideoLayout->setObjectName(QStringLiteral("vlyVideoDisplay"));
    m_pVideoLayout->setSpacing(0);
    m_pVideoLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_pVideoArea, 1);
    // Has to come last, because it uses the title bar, the buttons, the video area and its layout.
    initWidget();
}

CRemoteDisplayDlg::~CRemoteDisplayDlg()
{
    // The software back-end has no Qt parent; it goes with this window.
    if (m_pRenderDlg && !m_pRenderDlg->parent())
        delete m_pRenderDlg;
}

void CRemoteDisplayDlg::initWidget()
{
    setDragWidget(m_pTitleBar);
    setWindowTitle(tr("PROD_NAME"));
    // Without a configuration object the QImage mode is used, so the window always has a mode to
    // create a renderer with.
    const enums::RenderModeType mode =
        CUserConfigUtils::instance()
            ? enums::renderModeFromIndex(CUserConfigUtils::instance()->getEffectiveRenderMode())
            : enums::RenderModeType::QImage;
    m_pRenderDlg = CRendererFactory::create(mode, m_pVideoArea, CRendererFactory::ImageParent::None);
    qInfo() << "video render:" << m_pRenderDlg;
    m_pVideoLayout->addWidget(m_pRenderDlg);
    m_pBtnMin->hide();
    connect(m_pBtnMin, &QPushButton::clicked, this, &CRemoteDisplayDlg::slotOnWinMin);
    connect(m_buttons.max, &QPushButton::clicked, this, &CRemoteDisplayDlg::slotOnWinMax);
    connect(m_buttons.restore, &QPushButton::clicked, this, &CRemoteDisplayDlg::slotOnWinRestore);
    connect(m_buttons.fullScreen, &QPushButton::clicked, this, &CRemoteDisplayDlg::slotOnFullScreen);
    connect(m_buttons.exitFullScreen, &QPushButton::clicked, this, &CRemoteDisplayDlg::slotOnExitFullScreen);
}

void CRemoteDisplayDlg::enableWatermark(bool enable)
{
    // The forwarding methods use m_pRenderDlg without a check; they rely on initWidget() having
    // created it in the constructor.
    m_pRenderDlg->setWatermarkEnabled(enable);
}

void CRemoteDisplayDlg::setWatermarkText(const QString &text)
{
    m_pRenderDlg->setWatermarkText(text);
}

void CRemoteDisplayDlg::updateSiteNameStyle()
{
    m_pRenderDlg->updateSiteNameStyle();
}

void CRemoteDisplayDlg::onDeliverFrame(int id, zv::engine::ZVFrame &frame)
{
    m_pRenderDlg->deliverFrame(id, frame);
}

void CRemoteDisplayDlg::onDeliverImage(int id, const QImage &image)
{
    m_pRenderDlg->deliverImage(id, image);
}

// Tells the renderer how much room it has and where the stream goes. The size comes from the
// window less the title bar: 1280 x 760 with a 40 pixel bar gives 1280 x 720.
void CRemoteDisplayDlg::updateRenderRect()
{
    if (!m_pRenderDlg)
        return;
    const int w = width();
    const int h = height() - m_pTitleBar->height();
    m_pRenderDlg->setRenderSize(w, h);
    CRenderCellInfo cell;
    // The cell's index and its key in the map must be the same kContentKey. The map holds this one
    // cell, which fills the whole area.
    cell.setIndex(kContentKey);
    cell.setRect(QRectF(0, 0, w, h));
    QMap<int, CRenderCellInfo> cells;
    cells.insert(kContentKey, cell);
    m_pRenderDlg->setIndexToVideoInfoMap(cells);
}

// Returns a maximised or full-screen window to normal and leaves it alone otherwise. Coming from
// full screen, the slot sets just the max and restore buttons; the full-screen pair follows
// through refresh() in changeEvent().
void CRemoteDisplayDlg::restoreWin()
{
    qInfo() << "CRemoteDisplayDlg::restoreWin";
    if (isMaximized() || isFullScreen())
        slotOnWinRestore();
}

void CRemoteDisplayDlg::slotOnWinMin()
{
    showMinimized();
}

void CRemoteDisplayDlg::slotOnWinMax()
{
    CContentTitleButtons::resetHover(m_buttons.max, m_dScaleFactor);
    showMaximized();
    m_buttons.max->hide();
    m_buttons.restore->show();
}

void CRemoteDisplayDlg::slotOnWinRestore()
{
    CContentTitleButtons::resetHover(m_buttons.restore, m_dScaleFactor);
    // The resulting state change runs refresh() as well, which sets the same two buttons and the
    // full-screen pair.
    showNormal();
    m_buttons.max->show();
    m_buttons.restore->hide();
}

void CRemoteDisplayDlg::slotOnFullScreen()
{
    CContentTitleButtons::resetHover(m_buttons.fullScreen, m_dScaleFactor);
    showFullScreen();
    m_buttons.fullScreen->hide();
    m_buttons.exitFullScreen->show();
}

void CRemoteDisplayDlg::slotOnExitFullScreen()
{
    CContentTitleButtons::resetHover(m_buttons.exitFullScreen, m_dScaleFactor);
    // The maximised state is cleared along with full screen, so the window does not return to
    // maximised.
    showNormal();
    m_buttons.fullScreen->show();
    m_buttons.exitFullScreen->hide();
}

// Keeps the buttons right when the state changes without a click on them, for example through
// restoreWin() or the window manager.
void CRemoteDisplayDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_buttons.refresh(windowState());
    CBaseScaleDlg::changeEvent(event);
}

void CRemoteDisplayDlg::showEvent(QShowEvent *event)
{
    m_buttons.refresh(windowState());
    // Records the size the window has now, whereas the natively drawn content window records a
    // fixed 1280 x 760.
    m_recorder.recordBaseSize(width(), height(), this);
    CBaseScaleDlg::showEvent(event);
    centerWindowOnScreen();
    m_pRenderDlg->startVideoRender();
}

void CRemoteDisplayDlg::hideEvent(QHideEvent *event)
{
    // Counterpart of startVideoRender() in showEvent(): a hidden window does not keep the renderer
    // running.
    m_pRenderDlg->stopVideoRender();
    CBaseScaleDlg::hideEvent(event);
}

void CRemoteDisplayDlg::resizeEvent(QResizeEvent *event)
{
    CBaseScaleDlg::resizeEvent(event);
    updateRenderRect();
}

void CRemoteDisplayDlg::onScreenChanged()
{
    loadStyleSheet(QStringLiteral(":/resources/qss/remote-display-dlg.qss"));
    m_recorder.applyScale(m_dScaleFactor > 0 ? m_dScaleFactor : 1.0, this);
    // Comes after the scaling, because the title bar's height enters the calculation and scaling
    // may change it.
    updateRenderRect();
}

} // namespace views
} // namespace zv_app
