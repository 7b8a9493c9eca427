/*
 * Shows the user's own camera picture during a face check-in, with a title above, Exit below and a
 * separate list window near the top right corner. The owner opens it with toShow and closes it
 * with toHide, as Exit does; the show and hide events then switch the renderer, the engine's
 * preview and the list. Frames arrive from CFrameFeed in slotOnDeliverFrame and go to the renderer
 * under the stream key that updateVideoCell gave the cell. Moves, resizes and scale changes all
 * place the list again, since it is a window and no layout carries it.
 */
#include "views/cards/callcheckinroomwidget.h"

#include "models/settings/clinguist.h"
#include "helpers/cuserconfigutils.h"
#include "models/call/ccallcontroller.h"
#include "models/engine/czvsdkmanager.h"
#include "views/base/cuienvironment.h"
#include "views/cards/ccheckininfowidget.h"
#include "views/render/cframefeed.h"
#include "views/render/clayoutselfrenderdlg.h"
#include "views/render/crendererfactory.h"
#include "views/base/crendercellinfo.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using zv_app::helpers::CUserConfigUtils;
using zv_app::models::CCallController;
using zv_app::models::CZVSdkManager;

namespace zv_app {
namespace views {

namespace {
constexpr int kCheckInRoomBaseWidth = 928;
constexpr int kCheckInRoomBaseHeight = 596;
constexpr double kAspect = 16.0 / 9.0;
} // namespace

CallCheckInRoomWidget::CallCheckInRoomWidget(QWidget *parent)
    : CBaseScaleWgt(parent)
{
    // The form comes first: the renderer created below takes m_pFrame as its parent and goes into
    // that frame's layout.
    setupUi();
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_nRenderMode = CUiEnvironment::effectiveRenderMode();
    m_pRenderDlg = CRendererFactory::create(m_nRenderMode, m_pFrame);
    qInfo() << "checkin room video dlg:" << m_pRenderDlg;
    m_pFrame->layout()->addWidget(m_pRenderDlg);
    slotOnLanguageChanged();
    m_pBtnExit->setIcon(QIcon(QStringLiteral(":/resources/images/checkin/icon-toolbar-back.svg")));
    connect(m_pBtnExit, &QToolButton::clicked, this, &CallCheckInRoomWidget::slotOnExitAction);
    // Direct: a software-mode frame is copied during the emission, before the engine takes its buffer back.
    connect(CFrameFeed::instance(), &CFrameFeed::sigDeliverFrame, this, &CallCheckInRoomWidget::slotOnDeliverFrame,
            Qt::DirectConnection);
    if (models::CLinguist *linguist = models::CLinguist::instance())
        connect(linguist, &models::CLinguist::sigLanguageChanged, this, &CallCheckInRoomWidget::slotOnLanguageChanged);
    // Recorded from the form laid out at its design size, so that every later scale starts from it.
    layout()->activate();
    m_scaleRecorder.recordBaseSize(kCheckInRoomBaseWidth, kCheckInRoomBaseHeight, this);
}

// Rendering stops while the renderer still exists; Qt deletes it later as a child. The list is a
// child too, but deleting it here takes it off the child list, so it is not deleted twice, and a
// list that was never created is null, which delete accepts.
CallCheckInRoomWidget::~CallCheckInRoomWidget()
{
    qInfo() << "zv_app::views::CallCheckInRoomWidget::~CallCheckInRoomWidget";
    m_pRenderDlg->stopVideoRender();
    delete m_pCheckInInfoWidget;
}

void CallCheckInRoomWidget::setupUi()
{
    setObjectName(QStringLiteral("CallCheckInRoomWidget"));
    // A QWidget subclass paints a style sheet background only with this attribute or a paintEvent
    // of its own.
    setAttribute(Qt::WA_StyledBackground);
    resize(kCheckInRoomBaseWidth, kCheckInRoomBaseHeight);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setAttribute(Qt::WA_StyledBackground);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title->setFixedHeight(32);
    auto *titleLayout = new QHBoxLayout(title);
    titleLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleLayout->setSpacing(0);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    m_pLblTitle = new QLabel(title);
    m_pLblTitle->setObjectName(QStringLiteral("label_title"));
    m_pLblTitle->setAlignment(Qt::AlignCenter);
    titleLayout->addWidget(m_pLblTitle);
    column->addWidget(title);
    m_pFrame = new QFrame(this);
    m_pFrame->setObjectName(QStringLiteral("frame"));
    m_pFrame->setFrameShape(QFrame::StyledPanel);
    m_pFrame->setFrameShadow(QFrame::Raised);
    auto *frameLayout = new QHBoxLayout(m_pFrame);
    frameLayout->setObjectName(QStringLiteral("frame_layout"));
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // The only stretching row: it takes what the fixed title and exit rows leave, 596 - 32 - 62 =
    // 502 at the design size.
    column->addWidget(m_pFrame, 1);
    auto *exitRow = new QWidget(this);
    exitRow->setObjectName(QStringLiteral("widget_Exit"));
    exitRow->setAttribute(Qt::WA_StyledBackground);
    exitRow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    exitRow->setFixedHeight(62);
    auto *exitLayout = new QHBoxLayout(exitRow);
    exitLayout->setObjectName(QStringLiteral("horizontalLayout_3"));
    exitLayout->setSpacing(0);
    exitLayout->setContentsMargins(0, 0, 0, 0);
    m_pBtnExit = new QToolButton(exitRow);
    m_pBtnExit->setObjectName(QStringLiteral("m_pBtnExit"));
    m_pBtnExit->setMinimumSize(56, 56);
    m_pBtnExit->setMaximumHeight(56);
    m_pBtnExit->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_pBtnExit->setIconSize(QSize(24, 24));
    m_pBtnExit->setCursor(Qt::PointingHandCursor);
    m_pBtnExit->setFocusPolicy(Qt::NoFocus);
    exitLayout->addStretch(1);
    exitLayout->addWidget(m_pBtnExit);
    exitLayout->addStretch(1);
    column->addWidget(exitRow);
}

// Without a user configuration the setting counts as off, so toShow and toHide then switch the
// engine themselves.
bool CallCheckInRoomWidget::mirrorSettingOn() const
{
    CUserConfigUtils *user = CUserConfigUtils::instance();
    return user && user->getMirrorMyVideo();
}

void CallCheckInRoomWidget::toShow()
{
    qInfo() << "zv_app::views::CallCheckInRoomWidget::toShow, mirrored:" << m_bLocalVideoMirrored;
    if (!m_bLocalVideoMirrored) {
        // A user who mirrors the own video anyway needs no change, and gets none back when the room closes.
        if (!mirrorSettingOn()) {
            if (CZVSdkManager *zv = CZVSdkManager::instance())
                zv->setLocalVideoRenderMode(0, 1, 0);
        }
        // Set even when the user's setting made the engine call unnecessary: it marks the room as
        // opened, so a second toShow changes nothing and the next toHide does its part once.
        m_bLocalVideoMirrored = true;
    }
    show();
}

void CallCheckInRoomWidget::toHide()
{
    qInfo() << "zv_app::views::CallCheckInRoomWidget::toHide, mirrored:" << m_bLocalVideoMirrored;
    if (m_bLocalVideoMirrored) {
        // The setting is read again here, not remembered from toShow: a user who turned mirroring
        // on while the room was open keeps it.
        if (!mirrorSettingOn()) {
            if (CZVSdkManager *zv = CZVSdkManager::instance())
                zv->setLocalVideoRenderMode(0, 0, 0);
        }
        m_bLocalVideoMirrored = false;
    }
    hide();
}

void CallCheckInRoomWidget::slotOnExitAction()
{
    qInfo() << "zv_app::views::CallCheckInRoomWidget::slotOnExitAction";
    // Hidden before the signal, so directly connected receivers find the room closed and the
    // mirroring already handled.
    toHide();
    emit sigExit();
}

// Also called by the constructor for the first text. The title is not set here, because showEvent
// fills it from the sign-in task.
void CallCheckInRoomWidget::slotOnLanguageChanged()
{
    m_pBtnExit->setText(tr("Exit"));
}

// An area wider than 16:9 keeps its height, any other keeps its width, and the rest is split
// evenly. For 928 x 502 the ratio is about 1.85, so w = 502 * 16 / 9 = 892 after truncation and
// the cell starts at x = (928 - 892) / 2 = 18, y = 0. For 800 x 600 the cell is 800 x 450 at y =
// 75. An area without width or height gives a null rectangle.
QRect CallCheckInRoomWidget::videoCellRect(int width, int height)
{
    if (width <= 0 || height <= 0)
        return QRect();
    int w = width, h = height;
    if (static_cast<double>(width) / height > kAspect)
        w = static_cast<int>(height * kAspect);
    else
        h = static_cast<int>(width / kAspect);
    return QRect((width - w) / 2, (height - h) / 2, w, h);
}

// Reads the frame's current size, so the layout must have run before. The renderer gets the area
// first and then a map with a single cell in that area's coordinates.
void CallCheckInRoomWidget::updateVideoCell()
{
    const QSize area = m_pFrame->size();
    CRenderCellInfo cell;
    cell.setIndex(kLocalVideoStreamKey);
    cell.setRect(videoCellRect(area.width(), area.height()));
    QMap<int, CRenderCellInfo> cells;
    cells.insert(kLocalVideoStreamKey, cell);
    m_pRenderDlg->setRenderSize(area);
    m_pRenderDlg->setIndexToVideoInfoMap(cells);
}

// Runs in the emitting thread because of the direct connection. Remote frames and frames that come
// while the room is hidden are dropped. A GPU mode gets the frame as it is; otherwise the pixels
// are checked and copied into a QImage. A 1280 x 720 picture needs at least 1280 * 720 * 4 =
// 3686400 bytes, and the product is computed in 64 bits so that large sizes cannot overflow it.
void CallCheckInRoomWidget::slotOnDeliverFrame(zv::engine::ZVFrame frame)
{
    if (!isVisible() || frame.isRemote)
        return;
    if (enums::isGpuDrawn(m_nRenderMode)) {
        m_pRenderDlg->deliverFrame(kLocalVideoStreamKey, frame);
        return;
    }
    const int w = frame.size.width, h = frame.size.height;
    // Only a whole 32-bit picture can be wrapped; anything shorter would be read past its end.
    if (frame.pixFmt != zv::engine::ZV_PIX_FMT_BGRA32 || !frame.data || w <= 0 || h <= 0 ||
        static_cast<qint64>(frame.dataLength) < static_cast<qint64>(w) * h * 4)
        return;
    // This QImage constructor only wraps the engine's buffer; copy() gives the renderer pixels
    // that outlive it.
    const QImage image = QImage(frame.data, w, h, w * 4, QImage::Format_RGB32).copy();
    m_pRenderDlg->deliverImage(kLocalVideoStreamKey, image);
}

// A scale of zero or less counts as 1.0. The style sheet and the recorded sizes are applied before
// the layouts run again, so that these work with the new sizes, and the list is placed last.
void CallCheckInRoomWidget::updateQss(double scale)
{
    m_dScale = scale > 0 ? scale : 1.0;
    qInfo() << "zv_app::views::CallCheckInRoomWidget::updateQss, scale:" << m_dScale;
    m_dScaleFactor = m_dScale;
    setStyleSheet(QString());
    // Truncated to whole pixels: 24 * 1.25 gives 30, 24 * 1.1 gives 26.
    const int icon = static_cast<int>(24 * m_dScale);
    m_pBtnExit->setIconSize(QSize(icon, icon));
    loadStyleSheet(QStringLiteral(":/resources/qss/call-checkinroom-widget.qss"));
    m_scaleRecorder.applyScaleOptionalResize(m_dScale, this, false);
    // The card keeps the size its owner gave it: the scaled form is laid out again inside it, inner panels too,
    // whose own size may not have changed.
    const QList<QWidget *> panels = findChildren<QWidget *>();
    layout()->invalidate();
    layout()->activate();
    for (QWidget *panel : panels) {
        // findChildren also returns the list, a child that is a window; its layout is left alone.
        if (panel->layout() && !panel->isWindow()) {
            panel->layout()->invalidate();
            panel->layout()->activate();
        }
    }
    m_pRenderDlg->setScaleFactor(m_dScale);
    // The list's distance from the room's edges follows the scale.
    updateCheckInInfoWidgetPos();
}

// Created on first use and kept, so later shows reuse the same list.
void CallCheckInRoomWidget::showCheckInInfoWidget()
{
    if (!m_pCheckInInfoWidget) {
        m_pCheckInInfoWidget = new CCheckInInfoWidget(nullptr);
        // A window of its own that belongs to the card and follows it.
        m_pCheckInInfoWidget->setParent(this, Qt::SplashScreen | Qt::FramelessWindowHint);
        // The list grows with its scale: it keeps its distance from the room's right edge.
        m_pCheckInInfoWidget->installEventFilter(this);
    }
    // Needed after creation too, because setParent leaves a widget hidden.
    m_pCheckInInfoWidget->show();
}

void CallCheckInRoomWidget::hideCheckInInfoWidget()
{
    if (m_pCheckInInfoWidget)
        m_pCheckInInfoWidget->hide();
}

// Puts the list 32 scaled pixels from the room's right edge and 60 below its top, in global
// coordinates because the list is a window. With the room at (100, 50) and 1160 wide, a list 300
// wide and scale 1.25, x = 100 + 1160 - 300 - 40 = 920 and y = 75 + 50 = 125. Does nothing before
// the first show.
void CallCheckInRoomWidget::updateCheckInInfoWidgetPos()
{
    if (!m_pCheckInInfoWidget)
        return;
    const QPoint g = mapToGlobal(QPoint(0, 0));
    const int x = static_cast<int>(g.x() + width() - m_pCheckInInfoWidget->width() - 32 * m_dScale);
    const int y = static_cast<int>(60 * m_dScale + g.y());
    m_pCheckInInfoWidget->move(x, y);
}

void CallCheckInRoomWidget::showEvent(QShowEvent *event)
{
    qInfo() << "zv_app::views::CallCheckInRoomWidget::showEvent";
    m_pLblTitle->setText(CCallController::instance()->getFaceSignInfo().name);
    // The cell is set before rendering starts and before the preview can bring frames for it.
    updateVideoCell();
    m_pRenderDlg->startVideoRender();
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enablePreview(true);
    showCheckInInfoWidget();
    updateCheckInInfoWidgetPos();
    CBaseScaleWgt::showEvent(event);
}

void CallCheckInRoomWidget::hideEvent(QHideEvent *event)
{
    qInfo() << "zv_app::views::CallCheckInRoomWidget::hideEvent";
    // Hidden explicitly, since Qt does not hide a child that is a window together with its parent.
    hideCheckInInfoWidget();
    if (CZVSdkManager *zv = CZVSdkManager::instance())
        zv->enablePreview(false);
    m_pRenderDlg->stopVideoRender();
    CBaseScaleWgt::hideEvent(event);
}

void CallCheckInRoomWidget::resizeEvent(QResizeEvent *event)
{
    CBaseScaleWgt::resizeEvent(event);
    // The frame has its new size only once the layout has run.
    if (layout())
        layout()->activate();
    updateVideoCell();
    updateCheckInInfoWidgetPos();
}

bool CallCheckInRoomWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes are handled: the move made in response sends a Move event, which does not lead
    // back here. The event still goes on to the list.
    if (watched == m_pCheckInInfoWidget && event->type() == QEvent::Resize)
        updateCheckInInfoWidgetPos();
    return CBaseScaleWgt::eventFilter(watched, event);
}

void CallCheckInRoomWidget::moveEvent(QMoveEvent *event)
{
    updateCheckInInfoWidgetPos();
    // A child gets no move event when only its window moves, so in this mode the renderer is told
    // its new global position.
    if (m_nRenderMode == enums::RenderModeType::D3D12)
        m_pRenderDlg->moveCoverDlg(m_pRenderDlg->mapToGlobal(QPoint(0, 0)));
    CBaseScaleWgt::moveEvent(event);
}

} // namespace views
} // namespace zv_app
